/*
 * Keeps the ordered page list of the bar, lays out the captions around the active page and
 * switches between pages. FPages in the bar and FBar in each page are two ends of one link, which
 * AddPage and RemovePage change together. Layout is lazy: a change calls InvalidateLayout, which
 * drops the cached rectangle and extents, and the next GetPageRect works out the caption positions
 * and the page area again. Switches of the active page run through ChangeActivePage, which places
 * and shows the new page before it hides the old one.
 */
#include "lib/bars/outlook_bar.h"

#include <algorithm>

#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/foundation/privileges/privileges_reference.h"
#include "lib/foundation/references/set_references.h"
#include "lib/foundation/runtime/folders.h"
#include "lib/foundation/runtime/link_objects.h"
#include "lib/groups/group_support.h"
#include "lib/groups/panel_skins.h"
#include "platform/classes/class_registry.h"
#include "platform/classes/filer.h"
#include "platform/classes/properties.h"
#include "platform/controls/core/form.h"
#include "platform/controls/core/menus.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/format.h"

QZ_PUBLISHED(TQzOutLookBarTexts, TQzTabsTexts) { prop("SetBGSelected", &T::SetBGSelected, &T::SetSetBGSelected); }
QZ_DEFINE_CLASS(TQzOutLookBarImages)
QZ_DEFINE_CLASS(TQzOutLookBarShapes)

QZ_PUBLISHED(TQzOutLookBarPage, TQzCustomPanel) {
    prop("Caption", &T::Caption, &T::SetCaption).def("");
    prop("Image", &T::Image, &T::SetImage);
    prop("TabVisible", &T::TabVisible, &T::SetTabVisible).def(true);
    // Not stored, because the index is just the position in FPages, and the order in which pages
    // are read back restores it.
    prop("PageIndex", &T::PageIndex, &T::SetPageIndex).stored(false);
    prop("BevelInner", &T::BevelInner, &T::SetBevelInner).def(besNone);
    prop("BevelOuter", &T::BevelOuter, &T::SetBevelOuter).def(bes3DTop);
    prop("BorderWidth", &T::BorderWidth, &T::SetBorderWidth).def(0);
    prop("MarginLeftRight", &T::MarginLeftRight, &T::SetMarginLeftRight).def(0);
    prop("MarginTopBottom", &T::MarginTopBottom, &T::SetMarginTopBottom).def(0);
    prop("SetBackGround", &T::SetBackGround, &T::SetSetBackGround);
    prop("CaptionId", &T::CaptionId, &T::SetCaptionId);
    prop("Skin", &T::Skin, &T::SetSkin);
    prop("Privilege", &T::Privilege, &T::SetPrivilege);
    prop("Enabled", &T::Enabled, &T::SetEnabled).def(true);
    prop("OnClick", &T::OnClick);
    prop("OnDblClick", &T::OnDblClick);
    prop("OnEnter", &T::OnEnter);
    prop("OnExit", &T::OnExit);
    prop("OnMouseDown", &T::OnMouseDown);
    prop("OnMouseMove", &T::OnMouseMove);
    prop("OnMouseUp", &T::OnMouseUp);
    prop("OnResize", &T::OnResize);
}

QZ_PUBLISHED(TQzOutLookBar, TQzCustomPanel) {
    prop("ActivePage", &T::ActivePage, &T::SetActivePage);
    // The def values of the bar's own properties repeat the initial values of its fields; change
    // both together.
    prop("Animation", &T::Animation, &T::SetAnimation).def(true);
    prop("AnimationStyle", &T::AnimationStyle, &T::SetAnimationStyle).def(assIncrementalDes);
    prop("AnimationTimer", &T::AnimationTimer, &T::SetAnimationTimer).def(150);
    prop("Orientation", &T::Orientation, &T::SetOrientation).def(oloVertical);
    prop("Texts", &T::Texts, &T::SetTexts);
    prop("Images", &T::Images, &T::SetImages);
    prop("Shapes", &T::Shapes, &T::SetShapes);
    prop("SetBGTabs", &T::SetBGTabs, &T::SetSetBGTabs);
    prop("InternalLeftRight", &T::InternalLeftRight, &T::SetInternalLeftRight).def(0);
    prop("InternalTopBottom", &T::InternalTopBottom, &T::SetInternalTopBottom).def(0);
    prop("Align", &T::Align, &T::SetAlign);
    prop("AlignHor", &T::AlignHor, &T::SetAlignHor).def(alhLeft);
    prop("AlignVer", &T::AlignVer, &T::SetAlignVer).def(alvTop);
    prop("BevelInner", &T::BevelInner, &T::SetBevelInner).def(besNone);
    prop("BevelOuter", &T::BevelOuter, &T::SetBevelOuter).def(bes3DBottom);
    prop("BorderWidth", &T::BorderWidth, &T::SetBorderWidth).def(0);
    prop("MarginLeftRight", &T::MarginLeftRight, &T::SetMarginLeftRight).def(0);
    prop("MarginTopBottom", &T::MarginTopBottom, &T::SetMarginTopBottom).def(0);
    prop("MarginLeft", &T::MarginLeft, &T::SetMarginLeft).def(0);
    prop("MarginTop", &T::MarginTop, &T::SetMarginTop).def(0);
    prop("MarginRight", &T::MarginRight, &T::SetMarginRight).def(0);
    prop("MarginBottom", &T::MarginBottom, &T::SetMarginBottom).def(0);
    prop("Shadow", &T::Shadow, &T::SetShadow).def(false);
    prop("SetBackGround", &T::SetBackGround, &T::SetSetBackGround);
    prop("SetColBox", &T::SetColBox, &T::SetSetColBox);
    prop("ILabel", &T::ILabel, &T::SetILabel);
    prop("CaptionId", &T::CaptionId, &T::SetCaptionId);
    prop("FullRepaint", &T::FullRepaint, &T::SetFullRepaint).def(false);
    prop("Transparent", &T::Transparent, &T::SetTransparent).def(false);
    prop("Hint", &T::Hint, &T::SetHint);
    prop("Skin", &T::Skin, &T::SetSkin);
    prop("PopupMenu", &T::PopupMenu, &T::SetPopupMenu);
    prop("ShowHint", &T::ShowHint, &T::SetShowHint);
    prop("Privilege", &T::Privilege, &T::SetPrivilege);
    prop("Enabled", &T::Enabled, &T::SetEnabled).def(true);
    prop("Visible", &T::Visible, &T::SetVisible).def(true);
    prop("Locked", &T::Locked, &T::SetLocked).def(false);
    prop("TabStop", &T::TabStop, &T::SetTabStop).def(false);
    prop("TabOrder", &T::TabOrder, &T::SetTabOrder).def(-1);
    prop("OnChange", &T::OnChange);
    prop("OnChanging", &T::OnChanging);
    prop("OnMeasureItem", &T::OnMeasureItem);
    prop("OnDrawItem", &T::OnDrawItem);
    prop("OnClick", &T::OnClick);
    prop("OnDblClick", &T::OnDblClick);
    prop("OnEnter", &T::OnEnter);
    prop("OnExit", &T::OnExit);
    prop("OnMouseDown", &T::OnMouseDown);
    prop("OnMouseMove", &T::OnMouseMove);
    prop("OnMouseUp", &T::OnMouseUp);
    prop("OnResize", &T::OnResize);
}

namespace {

// The constant exists for its initialiser, which registers both classes at program start so that a
// form stream can create them by name.
const bool outLookBarRegistered = [] {
    RegisterClasses({TQzOutLookBar::StaticClass(), TQzOutLookBarPage::StaticClass()});
    return true;
}();

// The images' layout turned with the bar: to horizontal, and back.
TQzInternalControlLayout OutLookLayoutTurned(TQzInternalControlLayout layout, bool toHorizontal) {
    // Each side moves a quarter turn counterclockwise on the way to horizontal and clockwise on
    // the way back, so a round trip restores the layout: iclLeft becomes iclBottom, and iclBottom
    // turned back is iclLeft.
    switch (layout) {
        case iclLeft: return toHorizontal ? iclBottom : iclTop;
        case iclRight: return toHorizontal ? iclTop : iclBottom;
        case iclTop: return toHorizontal ? iclLeft : iclRight;
        case iclBottom: return toHorizontal ? iclRight : iclLeft;
        case iclOverlay: return iclOverlay;
    }
    return layout;
}

}  // namespace

// ---------------------------------------------------------------- groups

TQzOutLookBarTexts::TQzOutLookBarTexts(TObject* owner)
    : TQzTabsTexts(owner),
      FSetBGSelected(NewGroupSetBackGround("Dft_BackGround", false, [this](TObject*) { Changed(); })) {}

// Defined here because the header only forward-declares TQzSetBackGround, and unique_ptr needs the
// complete type to delete it.
TQzOutLookBarTexts::~TQzOutLookBarTexts() = default;

// Copies the settings into the object already owned, so the caller keeps value. Null and
// self-assignment do nothing.
void TQzOutLookBarTexts::SetSetBGSelected(TQzSetBackGround* value) {
    if (value && value != FSetBGSelected.get()) FSetBGSelected->Assign(value);
}

void TQzOutLookBarTexts::Assign(const TPersistent* source) {
    // A source of another class skips the selected background and is left to the base class.
    if (const auto* texts = As<TQzOutLookBarTexts>(source)) SetSetBGSelected(texts->SetBGSelected());
    TQzTabsTexts::Assign(source);
}

// ---------------------------------------------------------------- page

TQzOutLookBarPage::TQzOutLookBarPage(TComponent* owner) : TQzCustomPanel(owner) {
    // A changed image can change the size of the caption, so the measured extent is dropped. FBar
    // is null until the page joins a bar.
    FImage = NewGroupImage(-1, [this](TObject*) {
        FExtent = -1;
        if (FBar) FBar->InvalidateLayout();
    });
    SetAlign(alClient);
    // A page starts hidden; ChangeActivePage shows it once it is active. csNoDesignVisible below
    // makes the designer respect that too, or inactive pages would cover the active one there.
    SetControlVisible(false);
    TControlStyle style = ControlStyle();
    style.Include(csAcceptsControls);
    style.Include(csNoDesignVisible);
    SetControlStyle(style);
}

TQzOutLookBarPage::~TQzOutLookBarPage() {
    // Takes the page out of the list so that the bar keeps no dangling pointer. If the bar died
    // first, its destructor has already cleared FBar.
    if (FBar) FBar->RemovePage(this);
}

void TQzOutLookBarPage::SetOutLookBar(TQzOutLookBar* value) {
    if (value == FBar) return;
    // The old bar is left first, since RemovePage clears FBar and AddPage then sets it to the new
    // one. The parent is set before AddPage, whose realign then already finds the page among the
    // bar's children.
    if (FBar) FBar->RemovePage(this);
    if (value) {
        SetParent(value);
        value->AddPage(this);
    }
}

void TQzOutLookBarPage::SetCaption(const TQzMultiLine& value) {
    if (value == FCaption) return;
    FCaption = value;
    FExtent = -1;
    // While the bar is updating, just this page's extent is dropped; the bar's own UpdateState
    // later drops the page rectangle.
    if (FBar && !FBar->IsUpdating()) FBar->InvalidateLayout();
}

void TQzOutLookBarPage::SetImage(TQzMemoryImage* value) {
    if (value && value != FImage.get()) FImage->Assign(value);
}

void TQzOutLookBarPage::SetTabVisible(bool value) {
    if (value == FTabVisible) return;
    FTabVisible = value;
    // TabChanged also deselects this page if it was active and has just lost its tab.
    if (FBar) FBar->TabChanged(this);
}

Integer TQzOutLookBarPage::PageIndex() const { return FBar ? FBar->IndexOfPage(this) : -1; }

void TQzOutLookBarPage::SetPageIndex(Integer value) {
    if (!FBar) return;
    // MovePage relies on an index from 0 to last. With three pages last is 2, so 3 raises the
    // first error and -1 the second. Without a bar the call is ignored.
    const Integer last = FBar->PageCount() - 1;
    if (value > last)
        throw EListError(Format("%d is an invalid PageIndex value.  PageIndex must be between 0 and %d",
                                {TVarRec(value), TVarRec(last)}));
    if (value < 0) throw EListError(Format("List index out of bounds (%d)", {TVarRec(value)}));
    FBar->MovePage(this, value);
}

bool TQzOutLookBarPage::HasTab() const { return FBar && FTabVisible && Privilege()->Level() > 0; }

void TQzOutLookBarPage::UpdateState() {
    // The bar shows and hides its pages through the window's own state,
    // which the panel's rule would otherwise take from Visible.
    const bool shown = GetControlVisible();
    // A defined CaptionId overrides the Caption set by hand each time the state updates.
    // SetCaption returns early on equal text, so an unchanged caption costs no new layout.
    if (CaptionId()->IsDefined()) SetCaption(CaptionId()->GetCaption());
    TQzCustomPanel::UpdateState();
    if (!Designing()) SetControlVisible(shown);
}

void TQzOutLookBarPage::ReadState(TReader& reader) {
    TQzCustomPanel::ReadState(reader);
    // Pages join in the order they are read, each at the end of the list, which is how page
    // indexes survive loading.
    if (auto* bar = As<TQzOutLookBar>(reader.Parent())) SetOutLookBar(bar);
}

void TQzOutLookBarPage::AccessChanged() {
    TQzCustomPanel::AccessChanged();
    // HasTab depends on the privilege level, so a change of access can make the caption appear or
    // vanish.
    if (FBar) FBar->TabChanged(this);
}

// ---------------------------------------------------------------- bar

TQzOutLookBar::TQzOutLookBar(TComponent* owner) : TQzCustomPanel(owner) {
    // Texts, images and shapes affect the size of captions, so they share a handler that lays out
    // again. The tab background further down affects painting alone and just reports its change.
    const TNotifyEvent changed = [this](TObject* sender) { LayoutGroupChanged(sender); };
    FTexts = std::make_unique<TQzOutLookBarTexts>(this);
    FTexts->OnChange = changed;
    FImages = std::make_unique<TQzOutLookBarImages>(this);
    FImages->OnChange = changed;
    FShapes = std::make_unique<TQzOutLookBarShapes>();
    FShapes->OnChange = changed;
    FSetBGTabs = NewGroupSetBackGround("Dft_BackGround", false, [this](TObject* sender) { Link().Changed(sender); });
    // Replaces the inherited style set as a whole. csAcceptsControls is left out, so the designer
    // drops controls onto pages and not onto the bar itself.
    SetControlStyle(TControlStyle{csCaptureMouse, csOpaque, csDoubleClicks});
    BeginUpdate();
    SetBevelOuter(bes3DBottom);
    EndUpdate();
    SetHeight(169);
}

TQzOutLookBar::~TQzOutLookBar() {
    FDestroying = true;
    // Pages can outlive this point, as the list does not own them. With FBar cleared, their
    // destructors do not call back into a bar that is gone.
    for (TQzOutLookBarPage* page : FPages) page->FBar = nullptr;
    FPages.clear();
    FActivePage = nullptr;
}

void TQzOutLookBar::LayoutGroupChanged(TObject* sender) {
    InvalidateLayout();
    Link().Changed(sender);
}

void TQzOutLookBar::SetTexts(TQzOutLookBarTexts* value) {
    if (value && value != FTexts.get()) FTexts->Assign(value);
}

void TQzOutLookBar::SetImages(TQzOutLookBarImages* value) {
    if (value && value != FImages.get()) FImages->Assign(value);
}

void TQzOutLookBar::SetShapes(TQzOutLookBarShapes* value) {
    if (value && value != FShapes.get()) FShapes->Assign(value);
}

void TQzOutLookBar::SetSetBGTabs(TQzSetBackGround* value) {
    if (value && value != FSetBGTabs.get()) FSetBGTabs->Assign(value);
}

void TQzOutLookBar::SetInternalLeftRight(Integer value) {
    if (StoreChanged(FInternalLeftRight, value)) InvalidateLayout();
}

void TQzOutLookBar::SetInternalTopBottom(Integer value) {
    if (StoreChanged(FInternalTopBottom, value)) InvalidateLayout();
}

void TQzOutLookBar::SetOrientation(TQzOutLookBarOrientation value) {
    if (value == FOrientation) return;
    FOrientation = value;
    // During loading or an update just the value is stored. In loading, the image layout and text
    // angle arrive as properties of their own, and turning them here would turn them a second
    // time.
    if (IsUpdating() || ComponentState().Contains(csLoading)) return;
    const bool toHorizontal = value == oloHorizontal;
    // Both setters below would otherwise report through OnChange and lay out the bar separately;
    // the one InvalidateLayout at the end covers both.
    TQzChangeHold textsHold(FTexts->OnChange);
    TQzChangeHold imagesHold(FImages->OnChange);
    FImages->SetLayout(OutLookLayoutTurned(FImages->Layout(), toHorizontal));
    // An angle of 0 becomes 90 in a horizontal bar and returns to 0 in a vertical one.
    FTexts->SetAngle(FTexts->Angle() + (toHorizontal ? 90 : -90));
    InvalidateLayout();
}

// ---------------------------------------------------------------- pages

Integer TQzOutLookBar::IndexOfPage(const TQzOutLookBarPage* page) const {
    const auto at = std::find(FPages.begin(), FPages.end(), page);
    return at == FPages.end() ? -1 : Integer(at - FPages.begin());
}

void TQzOutLookBar::AddPage(TQzOutLookBarPage* page) {
    // There is no check for duplicates: SetOutLookBar, the caller, has already returned if the
    // page belongs to this bar. Joining does not make the page active.
    page->FBar = this;
    FPages.push_back(page);
    InvalidateLayout();
}

void TQzOutLookBar::RemovePage(TQzOutLookBarPage* page) {
    page->FBar = nullptr;
    // During destruction the list is left alone, and no layout is started on a half-destroyed bar.
    if (FDestroying) return;
    FPages.erase(std::remove(FPages.begin(), FPages.end(), page), FPages.end());
    // No neighbour takes over: the bar is left without an active page and fires no event.
    if (page == FActivePage) FActivePage = nullptr;
    // Pages() does not check its index, so an index past the end must not remain. With three pages
    // and FHotIndex 2, removing one leaves a count of 2, and all three indexes go back to -1.
    if (FPressedIndex >= PageCount() || FHotIndex >= PageCount()) FPressedIndex = FHotIndex = FPressHoverIndex = -1;
    InvalidateLayout();
}

void TQzOutLookBar::MovePage(TQzOutLookBarPage* page, Integer index) {
    // Erasing first makes index the final position. Moving A to 2 in A, B, C gives B, C after the
    // erase and B, C, A after the insert. FActivePage is a pointer, so a move does not change
    // which page is active.
    FPages.erase(std::remove(FPages.begin(), FPages.end(), page), FPages.end());
    FPages.insert(FPages.begin() + index, page);
    InvalidateLayout();
}

void TQzOutLookBar::TabChanged(TQzOutLookBarPage* page) {
    if (page == FActivePage && !page->HasTab()) ChangeActivePage(nullptr, false);
    // Needed even if the active page stays, because a caption that comes or goes shifts the others
    // in its stack.
    InvalidateLayout();
}

void TQzOutLookBar::GetChildren(const TGetChildProc& proc, TComponent*) {
    // Hands out the pages in index order, the order ReadState relies on when they are loaded
    // again.
    for (TQzOutLookBarPage* page : FPages) proc(page);
}

void TQzOutLookBar::SetChildOrder(TComponent* child, int order) {
    if (auto* page = As<TQzOutLookBarPage>(child); page && page->OutLookBar() == this) page->SetPageIndex(order);
}

void TQzOutLookBar::InvalidateLayout() {
    // The caches are dropped even while the component is being destroyed; repainting and
    // realigning are skipped then. Realign comes last, so AlignControls already works with a fresh
    // page rectangle.
    FPageRectValid = false;
    for (TQzOutLookBarPage* page : FPages) page->FExtent = -1;
    if (ComponentState().Contains(csDestroying)) return;
    Invalidate();
    Realign();
}

void TQzOutLookBar::UpdateState() {
    // Dropped before the base call, so that a layout started from there does not use the old
    // rectangle. Measured caption extents are kept.
    FPageRectValid = false;
    TQzCustomPanel::UpdateState();
}

// ---------------------------------------------------------------- layout

Integer TQzOutLookBar::StartInset() const {
    return FOrientation == oloVertical ? GetInsetY() + MarginTop() : GetInsetX() + MarginLeft();
}

Integer TQzOutLookBar::EndInset() const {
    // A coordinate from the bar's origin, not a distance from the far edge: height 169, inset 2
    // and bottom margin 0 give 167.
    return FOrientation == oloVertical ? Height() - GetInsetY() - MarginBottom()
                                       : Width() - GetInsetX() - MarginRight();
}

TRect TQzOutLookBar::InnerRect() const {
    return TRect{GetInsetX() + MarginLeft(), GetInsetY() + MarginTop(), Width() - GetInsetX() - MarginRight(),
                 Height() - GetInsetY() - MarginBottom()};
}

Integer TQzOutLookBar::ExtentsOf(Integer first, Integer last) {
    Integer sum = 0;
    // Both ends are clamped, and first greater than last gives 0. AnimatePageChange needs this
    // when it asks for the captions after the last page.
    for (Integer i = std::max<Integer>(first, 0); i <= last && i < PageCount(); ++i)
        if (Pages(i)->HasTab()) sum += MeasureCaption(Pages(i));
    return sum;
}

TRect TQzOutLookBar::GetPageRect() {
    if (FPageRectValid) return FPageRect;
    // The last page that stacks at the start. Without an active page that is the final one, so no
    // caption goes to the end; without pages it is -1, both loops are skipped and the page area is
    // the whole inner rectangle.
    const Integer key = FActivePage ? IndexOfPage(FActivePage) : PageCount() - 1;
    Integer start = StartInset();
    for (Integer i = 0; i <= key; ++i) {
        TQzOutLookBarPage* page = Pages(i);
        if (!page->HasTab()) continue;
        // Four captions of 20 with page 1 active, StartInset 0 and EndInset 167: pages 0 and 1
        // start at 0 and 20, and start ends at 40.
        page->FCaptionPos = start;
        start += MeasureCaption(page);
    }
    Integer end = EndInset();
    // Runs backwards from the outer edge: in the same example page 3 lands at 147 and page 2 at
    // 127, which leaves 40 to 127 for the page. If the captions need more room than there is, end
    // falls below start and the rectangle has a negative size.
    for (Integer i = PageCount() - 1; i > key; --i) {
        TQzOutLookBarPage* page = Pages(i);
        if (!page->HasTab()) continue;
        end -= MeasureCaption(page);
        page->FCaptionPos = end;
    }
    const TRect inner = InnerRect();
    FPageRect = FOrientation == oloVertical ? TRect{inner.Left, start, inner.Right, end}
                                            : TRect{start, inner.Top, end, inner.Bottom};
    FPageRectValid = true;
    return FPageRect;
}

TRect TQzOutLookBar::CaptionRect(TQzOutLookBarPage* page) {
    // Called for its side effect: it fills FCaptionPos if the layout is stale. Pages without a tab
    // get no position there, so ask just for pages with one.
    GetPageRect();
    const TRect inner = InnerRect();
    const Integer extent = MeasureCaption(page);
    return FOrientation == oloVertical ? TRect{inner.Left, page->FCaptionPos, inner.Right, page->FCaptionPos + extent}
                                       : TRect{page->FCaptionPos, inner.Top, page->FCaptionPos + extent, inner.Bottom};
}

Integer TQzOutLookBar::CaptionAt(TPoint point) {
    // PtInRect leaves out the right and bottom edges, so a point on the border of two adjoining
    // captions belongs to the later one.
    for (Integer i = 0; i < PageCount(); ++i)
        if (Pages(i)->HasTab() && PtInRect(CaptionRect(Pages(i)), point)) return i;
    return -1;
}

void TQzOutLookBar::AlignControls(TControl* control, TRect& rect) {
    // Replaces the rectangle passed in, so a client-aligned page fills the space between the
    // stacks and not the whole bar.
    rect = GetPageRect();
    TQzCustomPanel::AlignControls(control, rect);
}

void TQzOutLookBar::WMWindowPosChanged(TMessage& message) {
    // A new size moves the end stack and the page area, but not the caption extents, which stay
    // cached. The flag is cleared before the base call because that may realign.
    FPageRectValid = false;
    TQzCustomPanel::WMWindowPosChanged(message);
    Invalidate();
}

// ---------------------------------------------------------------- active page

void TQzOutLookBar::SetActivePage(TQzOutLookBarPage* value) {
    // Null passes this test and deselects the active page.
    if (value && value->OutLookBar() != this) return;
    // Animation draws on the screen, so it needs a window handle, and it is left out while the bar
    // is loading or updating.
    ChangeActivePage(value, !IsUpdating() && FAnimation && HandleAllocated() && !ComponentState().Contains(csLoading));
}

void TQzOutLookBar::ShowControl(TControl* control) {
    // Switches without animation, so the page is in place before the base class goes on to show
    // the control.
    if (auto* page = As<TQzOutLookBarPage>(control); page && page->OutLookBar() == this) ChangeActivePage(page, false);
    TQzCustomPanel::ShowControl(control);
}

void TQzOutLookBar::ChangeActivePage(TQzOutLookBarPage* page, bool animate) {
    if (page == FActivePage) return;
    FPageRectValid = false;
    TQzOutLookBarPage* old = FActivePage;
    // FActivePage still names the old page here: AnimatePageChange takes its starting positions
    // from it, and the old caption is invalidated where it now stands.
    if (animate && page && page->HasTab()) AnimatePageChange(page);
    else if (old) InvalidateCaption(IndexOfPage(old));
    FActivePage = page;
    // Dropped a second time, because the steps above may have computed the rectangle for the old
    // active page.
    FPageRectValid = false;
    if (page) {
        InvalidateCaption(IndexOfPage(page));
        const TRect rect = GetPageRect();
        page->BringToFront();
        // AnimatePageChange leaves the page unaligned at negative coordinates; this and SetBounds
        // bring it back. Both come before it is made visible, so it does not flash up in the wrong
        // place.
        page->SetAlign(alClient);
        page->SetBounds(rect.Left, rect.Top, rect.Width(), rect.Height());
        // A page without a tab, or with no room between the stacks, becomes active but stays
        // hidden.
        page->SetControlVisible(page->HasTab() && rect.Width() > 0 && rect.Height() > 0);
    }
    // Hidden after the new page is shown, so the bar's bare background does not appear between the
    // two.
    if (old && old != page) old->SetControlVisible(false);
    Invalidate();
    Realign();
}

void TQzOutLookBar::Change() {
    // In the designer the new ActivePage is an unsaved change of the form.
    if (Designing()) NotifyDesignerModified(GetParentForm(this));
    if (OnChange) OnChange(this);
}

bool TQzOutLookBar::CanChange() {
    // Without a handler the change is allowed; a handler vetoes it by setting the flag to false.
    bool allowChange = true;
    if (OnChanging) OnChanging(this, allowChange);
    return allowChange;
}
