/*
 * Implements a tabbed control whose active tab is derived from a stored value. SetValue converts
 * the value, asks OnChanging, looks up the shown tab with that text and passes it to SetActiveTab,
 * which redraws the strip, creates the tab's page if it has none and swaps the pages. A tab and
 * its page are tied only by a number, PageId on the item and Id on the page. FActiveTab, FHotTab,
 * FVisibleTabs and FRowStarts are plain pointers to items, so ForgetTab has to run before an item
 * goes away. UpdateState lays out the strip first and then finds the active tab again from the
 * value.
 */
#include "lib/foundation/runtime/system_ids.h"
#include "lib/panels/page_control.h"

#include <algorithm>
#include <cctype>

#include "lib/application/application_services.h"
#include "lib/application/form_companion.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/foundation/privileges/privileges_reference.h"
#include "lib/foundation/references/default_sets.h"
#include "lib/foundation/references/set_references.h"
#include "lib/foundation/runtime/errors.h"
#include "lib/foundation/runtime/link_objects.h"
#include "lib/foundation/runtime/master_messages.h"
#include "lib/foundation/values/data_type_conversions.h"
#include "lib/foundation/values/stored_value_property.h"
#include "lib/foundation/values/text_utils.h"
#include "lib/foundation/values/variant_utils.h"
#include "lib/groups/control_text_groups.h"
#include "lib/groups/group_support.h"
#include "lib/panels/tab_items.h"
#include "lib/panels/tab_sheet.h"
#include "platform/classes/filer.h"
#include "platform/classes/properties.h"
#include "platform/controls/core/form.h"
#include "platform/controls/core/menus.h"
#include "platform/controls/core/screen.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/scope_exit.h"

QZ_DEFINE_CLASS(TQzCustomPageControl)

QZ_PUBLISHED(TQzPageControl, TQzCustomPageControl) {
    // The def values of the settings kept in this class match what a new control starts with: the
    // sheet margins start at 3, FDataType at dtyInteger, and the constructor calls
    // SetTabStop(true). Change one side and the other has to follow.
    prop("InternalBuffer", &T::InternalBuffer, &T::SetInternalBuffer).def(true);
    prop("Style", &T::Style, &T::SetStyle).def(pcsNormal);
    prop("Mode", &T::Mode, &T::SetMode).def(pmoPages);
    prop("TabsPosition", &T::TabsPosition, &T::SetTabsPosition).def(tapTop);
    prop("MultiLine", &T::MultiLine, &T::SetMultiLine).def(false);
    prop("TabsVisible", &T::TabsVisible, &T::SetTabsVisible).def(true);
    prop("RectFocus", &T::RectFocus, &T::SetRectFocus).def(true);
    prop("BorderStyle", &T::BorderStyle, &T::SetBorderStyle).def(bos3D);
    prop("SetBGTabs", &T::SetBGTabs, &T::SetSetBGTabs);
    prop("SetColBoxTabs", &T::SetColBoxTabs, &T::SetSetColBoxTabs);
    prop("ScrollButtons", &T::ScrollButtons, &T::SetScrollButtons);
    prop("Images", &T::Images, &T::SetImages);
    prop("Texts", &T::Texts, &T::SetTexts);
    prop("Buttons", &T::Buttons, &T::SetButtons);
    prop("MarginTabLeftRight", &T::MarginTabLeftRight, &T::SetMarginTabLeftRight).def(0);
    prop("MarginTabTopBottom", &T::MarginTabTopBottom, &T::SetMarginTabTopBottom).def(0);
    prop("MarginTabSheetLeftRight", &T::MarginTabSheetLeftRight, &T::SetMarginTabSheetLeftRight).def(3);
    prop("MarginTabSheetTopBottom", &T::MarginTabSheetTopBottom, &T::SetMarginTabSheetTopBottom).def(3);
    prop("Tabs", &T::Tabs, &T::SetTabs);
    prop("DataType", &T::DataType, &T::SetDataType).def(dtyInteger);
    // Form files hold the value as "xValue".
    prop("Value", &T::Value, &T::SetValue).stored(false);
    prop("Required", &T::Required, &T::SetRequired).def(false);
    prop("CheckValuesPending", &T::CheckValuesPending, &T::SetCheckValuesPending).def(true);
    prop("TabTrack", &T::TabTrack, &T::SetTabTrack).def(false);
    prop("TabRotation", &T::TabRotation, &T::SetTabRotation).def(false);
    prop("TabFirst", &T::TabFirst, &T::SetTabFirst).def(false);
    prop("TabStop", &T::TabStop, &T::SetTabStop).def(true);
    prop("Align", &T::Align, &T::SetAlign).def(alNone);
    prop("AlignHor", &T::AlignHor, &T::SetAlignHor).def(alhLeft);
    prop("AlignVer", &T::AlignVer, &T::SetAlignVer).def(alvTop);
    prop("Shadow", &T::Shadow, &T::SetShadow).def(false);
    prop("SetBackGround", &T::SetBackGround, &T::SetSetBackGround);
    prop("SetColBox", &T::SetColBox, &T::SetSetColBox);
    prop("ILabel", &T::ILabel, &T::SetILabel);
    prop("CaptionId", &T::CaptionId, &T::SetCaptionId);
    prop("Transparent", &T::Transparent, &T::SetTransparent).def(false);
    prop("Hint", &T::Hint, &T::SetHint);
    prop("PopupMenu", &T::PopupMenu, &T::SetPopupMenu);
    prop("ShowHint", &T::ShowHint, &T::SetShowHint);
    prop("Privilege", &T::Privilege, &T::SetPrivilege);
    prop("ReadOnly", &T::ReadOnly, &T::SetReadOnly).def(false);
    prop("Enabled", &T::Enabled, &T::SetEnabled).def(true);
    prop("Visible", &T::Visible, &T::SetVisible).def(true);
    prop("DragCursor", &T::DragCursor, &T::SetDragCursor).def(crDrag);
    prop("DragMode", &T::DragMode, &T::SetDragMode).def(dmManual);
    prop("TabOrder", &T::TabOrder, &T::SetTabOrder).def(-1);
    prop("OnChange", &T::OnChange);
    prop("OnChanging", &T::OnChanging);
    prop("OnShowPage", &T::OnShowPage);
    prop("OnValidate", &T::OnValidate);
    prop("OnCanModify", &T::OnCanModify);
    prop("OnStartEdit", &T::OnStartEdit);
    prop("OnLabelClick", &T::OnLabelClick);
    prop("OnLabelDblClick", &T::OnLabelDblClick);
    prop("OnClick", &T::OnClick);
    prop("OnDblClick", &T::OnDblClick);
    prop("OnDragDrop", &T::OnDragDrop);
    prop("OnDragOver", &T::OnDragOver);
    prop("OnEndDrag", &T::OnEndDrag);
    prop("OnEnter", &T::OnEnter);
    prop("OnExit", &T::OnExit);
    prop("OnMouseDown", &T::OnMouseDown);
    prop("OnMouseMove", &T::OnMouseMove);
    prop("OnMouseUp", &T::OnMouseUp);
    prop("OnResize", &T::OnResize);
    prop("OnStartDrag", &T::OnStartDrag);
    prop("OnKeyPress", &T::OnKeyPress);
    prop("OnKeyDown", &T::OnKeyDown);
    prop("OnKeyUp", &T::OnKeyUp);
}

namespace {

// A control without a parent form counts as not showing, so TakeFocus leaves the focus where it
// is.
bool ParentFormShowing(const TControl* control) {
    const TCustomForm* form = FindParentForm(control);
    return form && form->Visible();
}

// The control takes the focus when it can and its form is on screen.
void TakeFocus(TWinControl* control) {
    if (control->CanFocus() && ParentFormShowing(control)) control->SetFocus();
}

}  // namespace

// ---------------------------------------------------------------- life

TQzCustomPageControl::TQzCustomPageControl(TComponent* owner) : TQzCustomPanel(owner) {
    // One handler serves all the settings objects below; each gets it only after it has been
    // built, so building one reports nothing.
    const TNotifyEvent changed = [this](TObject* sender) { Link().Changed(sender); };
    FTabs = std::make_unique<TQzTabsControl>(this);
    FSetBGTabs = std::make_unique<TQzSetBackGround>(FindDefaultSetBackGround("Dft_BackGround"));
    FSetBGTabs->OnChange = changed;
    FSetColBoxTabs = std::make_unique<TQzSetColor>(FindDefaultSetColor("Dft_ColBox"));
    FSetColBoxTabs->OnChange = changed;
    FScrollButtons = std::make_unique<TQzScrollButtons>();
    FScrollButtons->OnChange = changed;
    FImages = std::make_unique<TQzPageControlImages>(this);
    FImages->OnChange = changed;
    FTexts = std::make_unique<TQzTabsTexts>(this);
    FTexts->OnChange = changed;
    FButtons = std::make_unique<TQzTabsButtons>();
    FButtons->OnChange = changed;
    SetTabStop(true);
    SetBevelOuter(besNone);
    SetBounds(Left(), Top(), 289, 193);
    // SetMode(pmoPages) would return at once, as FMode already has that value, so the flag that
    // suits page mode has to be set here.
    TControlStyle style = ControlStyle();
    style.Exclude(csAcceptsControls);
    SetControlStyle(style);
}

TQzCustomPageControl::~TQzCustomPageControl() {
    // Pages and items check this state and leave each other alone. Pages
    // read into a control in tab mode forget it too: they outlive it as
    // its children for a moment.
    Destroying();
    for (TQzTabSheet* page : FPages) page->FPageControl = nullptr;
    FPages.clear();
    FActiveTab = nullptr;
    FHotTab = nullptr;
    FVisibleTabs.clear();
    FRowStarts.clear();
    // FTabs is the first member declared, so if left to member destruction it would go last, after
    // the vectors that ForgetTab works on. Resetting it here lets the items go while those vectors
    // still exist.
    FTabs.reset();
}

// ---------------------------------------------------------------- settings

void TQzCustomPageControl::SetTabs(TQzTabsControl* value) { FTabs->Assign(value); }

// Changed() runs only when StoreChanged returns true, so storing an equal value has no further
// effect. The plain setters down to SetMarginTabSheetTopBottom follow the same pattern.
void TQzCustomPageControl::SetStyle(TQzPageControlStyle value) {
    if (StoreChanged(FStyle, value)) Changed();
}

void TQzCustomPageControl::SetTabsPosition(TQzTabsPosition value) {
    if (StoreChanged(FTabsPosition, value)) Changed();
}

void TQzCustomPageControl::SetMultiLine(bool value) {
    if (StoreChanged(FMultiLine, value)) Changed();
}

void TQzCustomPageControl::SetBorderStyle(TQzBorderStyle value) {
    if (StoreChanged(FBorderStyle, value)) Changed();
}

void TQzCustomPageControl::SetTabsVisible(bool value) {
    if (StoreChanged(FTabsVisible, value)) Changed();
}

void TQzCustomPageControl::SetRectFocus(bool value) {
    if (StoreChanged(FRectFocus, value)) Changed();
}

void TQzCustomPageControl::SetMarginTabLeftRight(Integer value) {
    if (StoreChanged(FMarginTabLeftRight, value)) Changed();
}

void TQzCustomPageControl::SetMarginTabTopBottom(Integer value) {
    if (StoreChanged(FMarginTabTopBottom, value)) Changed();
}

void TQzCustomPageControl::SetMarginTabSheetLeftRight(Integer value) {
    if (StoreChanged(FMarginTabSheetLeftRight, value)) Changed();
}

void TQzCustomPageControl::SetMarginTabSheetTopBottom(Integer value) {
    if (StoreChanged(FMarginTabSheetTopBottom, value)) Changed();
}

// These setters pass the argument to Assign and keep the control's own object, so the pointer is
// not stored here. They do not call Changed() themselves, because the constructor hooked each
// object's OnChange to it.
void TQzCustomPageControl::SetSetBGTabs(TQzSetBackGround* value) { FSetBGTabs->Assign(value); }
void TQzCustomPageControl::SetSetColBoxTabs(TQzSetColor* value) { FSetColBoxTabs->Assign(value); }
void TQzCustomPageControl::SetScrollButtons(TQzScrollButtons* value) { FScrollButtons->Assign(value); }
void TQzCustomPageControl::SetImages(TQzPageControlImages* value) { FImages->Assign(value); }
void TQzCustomPageControl::SetTexts(TQzTabsTexts* value) { FTexts->Assign(value); }
void TQzCustomPageControl::SetButtons(TQzTabsButtons* value) { FButtons->Assign(value); }

void TQzCustomPageControl::SetMode(TQzPageControlMode value) {
    if (value == FMode) return;
    // While updating, the mode is only stored and existing pages stay. Otherwise the design-time
    // check raises before anything is changed, and at run time the pages are freed without asking.
    if (!IsUpdating()) {
        if (Designing() && !IsEmpty()) RaiseError(Name(), "To change mode it must be empty");
        ClearPages();
    }
    FMode = value;
    TControlStyle style = ControlStyle();
    // In tab mode controls are placed straight on this control; in page mode they belong on the
    // pages, so the control itself must refuse them.
    if (FMode == pmoTabs) style.Include(csAcceptsControls);
    else style.Exclude(csAcceptsControls);
    SetControlStyle(style);
    Changed();
}

// ---------------------------------------------------------------- pages

bool TQzCustomPageControl::IsEmpty() const {
    // Scroll buttons are children of this control too, but they do not count as content. In page
    // mode pages may exist and the control is still empty, as long as no page holds a control.
    if (FMode == pmoTabs) {
        for (int i = 0; i < ControlCount(); ++i)
            if (!IsScrollButton(Controls(i))) return false;
        return true;
    }
    for (const TQzTabSheet* page : FPages)
        if (page->ControlCount() > 0) return false;
    return true;
}

void TQzCustomPageControl::ClearPages() {
    // The loop runs over a copy, because RemovePage erases from FPages and would upset an
    // iteration over the list itself.
    const std::vector<TQzTabSheet*> pages = FPages;
    for (TQzTabSheet* page : pages) {
        // Written directly: the setters keep Ids at 0 or more, and a page
        // with an Id frees its tab item as it goes. The item forgets the
        // page too, so that it gets a new one in page mode.
        if (TQzTabControl* item = FindTabByPageId(page->FId)) item->FPageId = -1;
        page->FId = -1;
        delete page;
    }
    // Counting down keeps the remaining indexes valid as each deletion shortens the list of
    // children. In tab mode this is what frees the controls placed on the control.
    for (int i = ControlCount() - 1; i >= 0; --i) {
        TControl* child = Controls(i);
        if (!IsScrollButton(child)) delete child;
    }
}

// Searches the child controls, not FPages. A negative number means "no page", so an item still at
// -1 matches nothing.
TQzTabSheet* TQzCustomPageControl::FindPage(Integer pageId) const {
    if (pageId < 0) return nullptr;
    for (int i = ControlCount() - 1; i >= 0; --i)
        if (auto* page = As<TQzTabSheet>(Controls(i)); page && page->Id() == pageId) return page;
    return nullptr;
}

TQzTabControl* TQzCustomPageControl::FindTabByPageId(Integer pageId) const {
    // FTabs is already null while the reset() in the destructor deletes the old object, so a
    // lookup made at that time must end here.
    if (pageId < 0 || !FTabs) return nullptr;
    for (Integer i = 0; i < FTabs->Count(); ++i)
        if (FTabs->Items(i)->PageId() == pageId) return FTabs->Items(i);
    return nullptr;
}

// This lookup can create: an item with a negative PageId gets a new page and takes over its Id. An
// item whose PageId matches no page gives null, and no replacement is made.
TControl* TQzCustomPageControl::GetTabPage(TQzTabControl* item) {
    if (FMode == pmoTabs || !item) return nullptr;
    if (item->PageId() >= 0) return FindPage(item->PageId());
    TQzTabSheet* page = CreatePage();
    item->SetPageId(page->Id());
    return page;
}

TQzTabSheet* TQzCustomPageControl::CreatePage() {
    // The page is owned by this control's Owner, not by the control. Its Id is set before it is
    // attached, because AddPage compares that Id with the PageId of the value's tab.
    auto* page = new TQzTabSheet(Owner());
    page->SetId(PageIdFromName(page->Name()));
    page->SetPageControl(this);
    page->SetBoundsRect(GetSheetRect());
    return page;
}

Integer TQzCustomPageControl::NextPageId() const {
    // Starting from -1 makes the first number 0. Items with PageIds 0, 4 and -1 give 5; gaps are
    // not filled.
    Integer largest = -1;
    for (Integer i = 0; i < FTabs->Count(); ++i) largest = std::max(largest, FTabs->Items(i)->PageId());
    return largest + 1;
}

Integer TQzCustomPageControl::PageIdFromName(const String& name) const {
    // Walks back over the digits at the end of the name: "Sheet12" stops at 5 and gives 12, or
    // NextPageId() if a tab already uses 12. A name without final digits also gets NextPageId().
    // The cast is needed because std::isdigit is undefined for negative char values.
    size_t first = name.size();
    while (first > 0 && std::isdigit(static_cast<unsigned char>(name[first - 1]))) --first;
    // Nine digits always fit an Integer.
    if (first == name.size() || name.size() - first > 9) return NextPageId();
    const Integer id = std::stoi(name.substr(first));
    return FindTabByPageId(id) ? NextPageId() : id;
}

void TQzCustomPageControl::AddPage(TQzTabSheet* sheet) {
    // Adding the same page twice leaves a single entry. A page that arrives after the value is
    // set, and belongs to the value's tab, is shown at once by the lines below.
    if (std::find(FPages.begin(), FPages.end(), sheet) == FPages.end()) FPages.push_back(sheet);
    sheet->FPageControl = this;
    if (VarIsNull(FValue)) return;
    const TQzTabControl* item = ShownTabOfValue();
    if (item && item->PageId() == sheet->Id()) sheet->ShowPage(true);
}

// Only cuts the link: the page is not deleted, and its tab item keeps its PageId.
void TQzCustomPageControl::RemovePage(TQzTabSheet* sheet) {
    sheet->FPageControl = nullptr;
    FPages.erase(std::remove(FPages.begin(), FPages.end(), sheet), FPages.end());
}

TRect TQzCustomPageControl::GetSheetRect() const {
    TRect rect = FPageRect;
    // Negative amounts shrink the rectangle on both sides: with margins of 3, (1, 24, 288, 192)
    // becomes (4, 27, 285, 189).
    InflateRect(rect, -FMarginTabSheetLeftRight, -FMarginTabSheetTopBottom);
    return rect;
}

void TQzCustomPageControl::AlignControls(TControl* control, TRect& rect) {
    // The rectangle passed in is replaced, so aligned children are placed within the page area and
    // its margins, not over the whole client area. FPageRect must be up to date before a Realign.
    rect = GetSheetRect();
    inherited::AlignControls(control, rect);
}

void TQzCustomPageControl::GetChildren(const TGetChildProc& proc, TComponent* root) {
    if (FMode == pmoTabs) {
        inherited::GetChildren(proc, root);
        return;
    }
    // Page mode reports only the pages, in FPages order, which keeps the scroll buttons out.
    for (TQzTabSheet* page : FPages) proc(page);
}

void TQzCustomPageControl::ShowControl(TControl* control) {
    if (auto* page = As<TQzTabSheet>(control); page && page->PageControl() == this) {
        // The tab is activated first; the page is then shown and raised directly, so a page
        // without a tab item appears as well.
        if (TQzTabControl* item = page->GetTabItem()) item->SetActive(true);
        page->ShowPage(true);
        page->BringToFront();
    }
    inherited::ShowControl(control);
}

// ---------------------------------------------------------------- selection

void TQzCustomPageControl::SelectTab(TQzTabControl* item) { SetValue(item ? Variant(item->Value()) : Null()); }

// Moves towards the end without wrapping round. With A active, B not selectable and C selectable,
// B is skipped and C is tried.
bool TQzCustomPageControl::SelectNextTab() {
    if (!FActiveTab) return false;
    auto at = std::find(FVisibleTabs.begin(), FVisibleTabs.end(), FActiveTab);
    if (at == FVisibleTabs.end()) return false;
    TQzTabControl* old = FActiveTab;
    for (++at; at != FVisibleTabs.end(); ++at) {
        if (!(*at)->IsSelectable()) continue;
        SelectTab(*at);
        // SelectTab may leave things as they were, for instance when OnChanging refuses the value.
        // The active tab is therefore compared, and the next candidate is tried if it has not
        // moved.
        if (FActiveTab != old) return true;
    }
    return false;
}

bool TQzCustomPageControl::SelectPrevTab() {
    if (!FActiveTab) return false;
    // Reverse iterators make ++at step towards the first tab, so the loop mirrors SelectNextTab.
    auto at = std::find(FVisibleTabs.rbegin(), FVisibleTabs.rend(), FActiveTab);
    if (at == FVisibleTabs.rend()) return false;
    TQzTabControl* old = FActiveTab;
    for (++at; at != FVisibleTabs.rend(); ++at) {
        if (!(*at)->IsSelectable()) continue;
        SelectTab(*at);
        if (FActiveTab != old) return true;
    }
    return false;
}

// True means that a selectable tab was found and tried. Unlike SelectNextTab, this does not check
// whether the active tab really changed.
bool TQzCustomPageControl::SelectFirstTab() {
    for (TQzTabControl* item : FVisibleTabs)
        if (item->IsSelectable()) {
            SelectTab(item);
            return true;
        }
    return false;
}

bool TQzCustomPageControl::SelectLastTab() {
    for (auto at = FVisibleTabs.rbegin(); at != FVisibleTabs.rend(); ++at)
        if ((*at)->IsSelectable()) {
            SelectTab(*at);
            return true;
        }
    return false;
}

bool TQzCustomPageControl::HasSelectableTab() const {
    // With the strip hidden the answer is false, even if the items themselves could be selected.
    if (!FTabsVisible) return false;
    return std::any_of(FVisibleTabs.begin(), FVisibleTabs.end(),
                       [](const TQzTabControl* item) { return item->IsSelectable(); });
}

TQzTabControl* TQzCustomPageControl::TabAtPos(TPoint point) const {
    if (!FTabsVisible) return nullptr;
    for (TQzTabControl* item : FVisibleTabs)
        if (PtInRect(GetTabRect(item), point)) return item;
    return nullptr;
}

// Goes through GetTabPage, so asking for the active page can create it.
TControl* TQzCustomPageControl::GetActivePage() { return FMode == pmoPages ? GetTabPage(FActiveTab) : nullptr; }

bool TQzCustomPageControl::ActivePageHasFocus() {
    if (FMode != pmoPages || !FActiveTab) return false;
    auto* page = As<TWinControl>(GetTabPage(FActiveTab));
    TWinControl* focused = Screen->ActiveControl();
    if (!page || !focused) return false;
    // Climbs from the focused control through its parents; the page itself counts, and so does any
    // control nested in it at any depth.
    for (TWinControl* c = focused; c; c = c->Parent())
        if (c == page) return true;
    return false;
}

// Drops every plain pointer to the item that this control keeps. FValue stays, so the control can
// hold a value that no tab carries.
void TQzCustomPageControl::ForgetTab(TQzTabControl* item) {
    if (FActiveTab == item) FActiveTab = nullptr;
    if (FHotTab == item) FHotTab = nullptr;
    FVisibleTabs.erase(std::remove(FVisibleTabs.begin(), FVisibleTabs.end(), item), FVisibleTabs.end());
    FRowStarts.erase(std::remove(FRowStarts.begin(), FRowStarts.end(), item), FRowStarts.end());
}

// ---------------------------------------------------------------- value

bool TQzCustomPageControl::IsNull() const { return VarIsNull(FValue); }

// Compares as text, so an Integer value of 2 matches the tab whose Value is "2". If the item found
// is hidden the result is null; later items with the same text are not tried.
TQzTabControl* TQzCustomPageControl::ShownTabOfValue() const {
    if (VarIsNull(FValue)) return nullptr;
    const Integer index = FTabs->IndexOfValue(VarToStrInvariant(FValue));
    if (index < 0) return nullptr;
    TQzTabControl* item = FTabs->Items(index);
    return item->IsShown() ? item : nullptr;
}

// Skips StartEdit, OnChanging and OnValidate. If the active tab changes, SetActiveTab still runs
// with its DoShowPage and DoChange calls. While updating only the value is stored.
void TQzCustomPageControl::SetValueQuiet(const Variant& value) {
    if (VariantsEqual(value, FValue)) return;
    FValue = VarToDataType(value, FDataType);
    if (!IsUpdating()) UpdateActiveTab();
}

void TQzCustomPageControl::SetValue(const Variant& value) {
    // A handler that sets Value during OnChanging or OnValidate takes the quiet path, so those
    // events are not raised again from within themselves. An equal value simply returns there.
    if (FInSetValue || VariantsEqual(value, FValue)) {
        SetValueQuiet(value);
        return;
    }
    // Noted before any handler runs or any page is hidden, since both can move the focus.
    // SetActiveTab and ShowActivePage use it to decide where the focus goes.
    FFocusWasInPage = ActivePageHasFocus();
    FInSetValue = true;
    TScopeExit undo([&] { FInSetValue = false; });
    StartEdit();
    const Variant old = FValue;
    TQzTabControl* oldActive = FActiveTab;
    // Set up before the conversion, so a value that cannot be converted, or an exception from
    // OnChanging or OnValidate, brings back the old value and the tab that belongs to it.
    TScopeFail undoOnError([&] {
        FValue = old;
        FActiveTab = ShownTabOfValue();
    });
    FValue = VarToDataType(value, FDataType);
    if (!DoChanging(old, FValue)) {
        FValue = old;
    } else {
        // The new tab is put in place early so that an OnValidate handler reading ActiveTab sees
        // the tab of the new value.
        FActiveTab = ShownTabOfValue();
        DoValidate();
        ValueChanged();
        TQzTabControl* newActive = FActiveTab;
        // The old tab is put back because SetActiveTab returns early when the item is already
        // active; without this the strip would not be redrawn and the page not swapped. While
        // updating, the old tab stays until UpdateState runs.
        FActiveTab = oldActive;
        if (!IsUpdating()) SetActiveTab(newActive);
    }
}

void TQzCustomPageControl::SetDataType(TQzDataType value) {
    if (value == FDataType) return;
    // While updating, the type is stored without the blob check and the value is not converted.
    if (IsUpdating()) {
        FDataType = value;
        return;
    }
    if (IsBlobDataType(value)) RaiseErrorId(Name(), "System", SystemMessageId::DataTypeIncorrect);
    FDataType = value;
    try {
        // A value that VarToDataType cannot convert becomes null, and UpdateActiveTab then leaves
        // no tab active.
        FValue = VarToDataType(FValue, FDataType);
    } catch (const Exception&) {
        FValue = Null();
    }
    UpdateActiveTab();
}

void TQzCustomPageControl::UpdateActiveTab() {
    try {
        SetActiveTab(ShownTabOfValue());
    } catch (const Exception&) {
        // The tab follows the value when it can; a value without one is kept.
    }
}

// Design time always allows changes. At run time the handler can forbid a change but cannot lift
// read-only, as both conditions must hold.
bool TQzCustomPageControl::CanModify() {
    if (Designing()) return true;
    bool allowModify = true;
    if (OnCanModify) OnCanModify(this, allowModify);
    return allowModify && !IsReadOnly();
}

void TQzCustomPageControl::CheckRequired() {
    if (!FRequired || !VarIsNull(FValue)) return;
    const String context = CaptionLabel() ? CaptionLabel()->Control()->Caption() : String();
    RaiseErrorId(context, "System", SystemMessageId::RequiredValue);
}

void TQzCustomPageControl::StartEdit() {
    if (!FEditStarted) {
        const TCustomForm* form = FindParentForm(this);
        if (!(form && ChecksLocked(form)) && OnStartEdit) OnStartEdit(this);
    }
    // Set even when locked checks kept OnStartEdit from firing, so the event is not caught up
    // later while the flag stands. If the handler raises, this line is not reached and the next
    // call fires it again.
    FEditStarted = true;
}

bool TQzCustomPageControl::DoChanging(const Variant& oldValue, const Variant& newValue) {
    // The form's active control commits first, so OnChanging is asked after that edit is in. An
    // exception from here reaches the undo in SetValue. OnChanging does not depend on
    // EventsAllowed, unlike the three events below.
    if (FCheckValuesPending)
        if (const TCustomForm* form = FindParentForm(this))
            if (TQzCForm* companion = GetCForm(form)) companion->CommitActiveControl();
    bool allowChange = true;
    if (OnChanging) OnChanging(this, oldValue, newValue, allowChange);
    return allowChange;
}

namespace {
bool EventsAllowed(const TControl* control) {
    const TCustomForm* form = FindParentForm(control);
    // Only a form with locked checks holds the events back; a control without a form still fires
    // them.
    return !(form && ChecksLocked(form));
}
}  // namespace

void TQzCustomPageControl::DoValidate() {
    if (OnValidate && EventsAllowed(this)) OnValidate(this);
}

void TQzCustomPageControl::DoChange() {
    if (OnChange && EventsAllowed(this)) OnChange(this);
}

void TQzCustomPageControl::DoShowPage() {
    if (OnShowPage && EventsAllowed(this)) OnShowPage(this);
}

// ---------------------------------------------------------------- active tab and page

void TQzCustomPageControl::SetActiveTab(TQzTabControl* item) {
    // Selecting the active tab again raises no event and touches no page; it only scrolls a
    // single-line strip until the tab can be seen.
    if (item == FActiveTab) {
        if (!FMultiLine && item && item->IsShown()) ScrollTabIntoView(item);
        return;
    }
    TQzTabControl* old = FActiveTab;
    {
        // The undo covers this block alone: redrawing the strip, moving rows and creating the
        // page. Once the block is left, an exception from ShowActivePage or OnChange no longer
        // triggers it.
        TScopeFail undoOnError([&] {
            FActiveTab = old;
            InvalidateTabRow(0);
            if (FMultiLine) MoveRowToFront(RowOfTab(old));
        });
        if (old && old->IsShown()) InvalidateTab(old);
        FActiveTab = item;
        if (item && item->IsShown()) {
            const int row = RowOfTab(item);
            // The front row is the last one. With three rows, a tab in row 0 brings its row
            // forward, while a tab in row 2 only needs redrawing. Row -1, a tab in no row, is
            // excluded, and button rows keep their places.
            if (FMultiLine && !RowsStayInPlace() && row >= 0 && row != int(FRowStarts.size()) - 1) {
                InvalidateTabRow(row);
                MoveRowToFront(row);
            } else {
                InvalidateTab(item);
            }
        }
        if (!FMultiLine && item) ScrollTabIntoView(item);
        InvalidatePageArea();
        // Called for its side effect: a tab without a page gets one here, where a failure still
        // brings back the old tab.
        GetTabPage(FActiveTab);
    }
    ShowActivePage(true);
    // If the focus was inside the old page, it goes on to the first control of the new page that
    // can be reached with the Tab key.
    if (!Designing() && FFocusWasInPage)
        if (auto* page = As<TWinControl>(GetActivePage()))
            if (TWinControl* first = page->FindNextControl(nullptr, true, true, false)) TakeFocus(first);
    // Comes last, so OnShowPage has already fired and the new page is in place when OnChange runs.
    DoChange();
}

void TQzCustomPageControl::ShowActivePage(bool fireShowPage) {
    if (FMode == pmoPages) {
        auto hideOthers = [this](const TControl* keep) {
            // A copy again, because hiding a page can run code that adds or removes pages.
            for (TQzTabSheet* page : std::vector<TQzTabSheet*>(FPages)) {
                if (page == keep || !page->PageShown()) continue;
                SendCancelMode(page);
                page->ShowPage(false);
            }
        };
        if (FActiveTab) {
            // Aligns before the page is shown, so that it appears at its proper size.
            Realign();
            auto* page = As<TQzTabSheet>(GetTabPage(FActiveTab));
            if (page) {
                const bool hadFocus = Focused();
                // The control itself holds the focus during the swap, so that it is not lost with
                // the page being hidden. It passes to the new page below, unless the control had
                // it to begin with. During AdjustLayout the focus is left alone.
                if (FFocusWasInPage && !FAdjusting) TakeFocus(this);
                page->BringToFront();
                // The new page is shown before the others are hidden, so the empty panel does not
                // show through between them.
                page->ShowPage(true);
                hideOthers(page);
                page->BringToFront();
                page->ApplyPageState();
                if (FFocusWasInPage && !FAdjusting && !hadFocus) TakeFocus(page);
            } else {
                if (FFocusWasInPage) TakeFocus(this);
                // The active tab has a PageId but no such page exists, so every page is hidden.
                hideOthers(nullptr);
            }
        } else {
            hideOthers(nullptr);
        }
    }
    Realign();
    if (fireShowPage) DoShowPage();
}

void TQzCustomPageControl::SyncActiveFromValue() {
    // Sets the field directly, with no redraw, page change or event. It searches only
    // FVisibleTabs, and the first match wins; with none the active tab stays null.
    FActiveTab = nullptr;
    if (VarIsNull(FValue)) return;
    const String text = VarToStrInvariant(FValue);
    for (TQzTabControl* item : FVisibleTabs)
        if (TextEquals(item->Value(), text)) {
            FActiveTab = item;
            return;
        }
}

void TQzCustomPageControl::UpdateState() {
    inherited::UpdateState();
    // Must come before UpdateActiveTab, because SetActiveTab works with the rows and tab positions
    // that the layout produces.
    Layout();
    UpdateActiveTab();
    Invalidate();
    InvalidateVisiblePages();
}

void TQzCustomPageControl::AdjustLayout() {
    inherited::AdjustLayout();
    // Tells ShowActivePage not to move the focus while the layout runs; the scope guard clears it
    // even if Layout raises.
    FAdjusting = true;
    {
        TScopeExit undo([&] { FAdjusting = false; });
        Layout();
    }
    Invalidate();
}

// ---------------------------------------------------------------- "xValue"

void TQzCustomPageControl::DefineProperties(TFiler& filer) {
    inherited::DefineProperties(filer);
    const auto* control = As<TQzCustomPageControl>(filer.Ancestor());
    // The data type is passed as a function, so it is read when it is needed and not when the
    // property is defined. The ancestor's value goes along only if the ancestor is a control of
    // this class.
    DefineStoredValueProperty(
        filer, FValue, control ? &control->FValue : nullptr, [this] { return FDataType; },
        [this](const Variant& value) {
            // While loading, the value is stored without events or a tab change, as the tabs and
            // pages may not all be there yet; UpdateState finds the tab afterwards.
            if (IsLoading()) FValue = value;
            else SetValue(value);
        });
}
