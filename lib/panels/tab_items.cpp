/*
 * Holds the state of a page control's tabs and turns edits to it into change notices. A tab owns
 * its privilege, image, label, background and texts, and their OnChange handlers lead to the same
 * NotifyChange that its plain setters use. The collection's Update passes changes on to the page
 * control's link until that control is being destroyed. Selection is not kept here: a tab asks the
 * page control which tab is active, and when it is destroyed it takes its page with it. The button
 * groups at the end report through an OnChange of their own, which they hold back while they are
 * being copied.
 */
#include "lib/panels/tab_items.h"

#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/foundation/privileges/privileges_reference.h"
#include "lib/foundation/references/default_sets.h"
#include "lib/foundation/references/set_references.h"
#include "lib/foundation/runtime/link_objects.h"
#include "lib/groups/control_text_groups.h"
#include "lib/groups/group_support.h"
#include "lib/panels/page_control.h"
#include "lib/panels/tab_sheet.h"
#include "platform/classes/filer.h"
#include "platform/classes/properties.h"
#include "platform/classes/string_list.h"
#include "platform/rtl/conversions.h"
#include "platform/rtl/scope_exit.h"

// The def values repeat the field initialisers in the class, such as -1 for PageId, so the two
// must be changed together. Value is missing here because DefineProperties handles it.
QZ_PUBLISHED(TQzTabControl, TQzCollectionItem) {
    prop("Visible", &T::Visible, &T::SetVisible).def(true);
    prop("Enabled", &T::Enabled, &T::SetEnabled).def(true);
    prop("ReadOnly", &T::ReadOnly, &T::SetReadOnly).def(false);
    prop("Privilege", &T::Privilege, &T::SetPrivilege);
    prop("Image", &T::Image, &T::SetImage);
    prop("Description", &T::Description, &T::SetDescription).def("");
    prop("DescriptionId", &T::DescriptionId, &T::SetDescriptionId);
    prop("SetBackGround", &T::SetBackGround, &T::SetSetBackGround);
    prop("PageId", &T::PageId, &T::SetPageId).def(-1);
    prop("Text", &T::Text, &T::SetText);
    prop("ParentText", &T::ParentText, &T::SetParentText).def(true);
    prop("ParentTextColor", &T::ParentTextColor, &T::SetParentTextColor).def(true);
}

QZ_DEFINE_CLASS(TQzTabsControl)

QZ_PUBLISHED(TQzPageControlImages, TQzGroupImages) { prop("FocusBox", &T::FocusBox, &T::SetFocusBox).def(true); }

QZ_PUBLISHED(TQzTabsButtons, TQzBasicShape) {
    prop("Pen", &T::Pen, &T::SetPen);
    prop("Flat", &T::Flat, &T::SetFlat).def(false);
    prop("BorderStyle", &T::BorderStyle, &T::SetBorderStyle).def(bos3D);
    prop("Margin", &T::Margin, &T::SetMargin).def(0);
}

QZ_PUBLISHED(TQzScrollButtons, TPersistent) {
    prop("BorderStyle", &T::BorderStyle, &T::SetBorderStyle).def(bos3D);
    prop("SetBackGround", &T::SetBackGround, &T::SetSetBackGround);
    prop("Pen", &T::Pen, &T::SetPen);
    prop("DefaultDraw", &T::DefaultDraw, &T::SetDefaultDraw).def(true);
    prop("Flat", &T::Flat, &T::SetFlat).def(false);
    prop("Width", &T::Width, &T::SetWidth).def(14);
    prop("Height", &T::Height, &T::SetHeight).def(14);
    prop("ButtonUp", &T::ButtonUp, &T::SetButtonUp);
    prop("ButtonDown", &T::ButtonDown, &T::SetButtonDown);
    prop("ButtonLeft", &T::ButtonLeft, &T::SetButtonLeft);
    prop("ButtonRight", &T::ButtonRight, &T::SetButtonRight);
}

namespace {

// Letters A to Z in any case; every other character exactly.
bool AsciiTextEquals(const String& a, const String& b) {
    // Leaving on unequal lengths also keeps b[i] in range in the loop, which counts by the size of
    // a.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'a' && x <= 'z') x = char(x - 'a' + 'A');
        if (y >= 'a' && y <= 'z') y = char(y - 'a' + 'A');
        if (x != y) return false;
    }
    return true;
}

}  // namespace

// ---------------------------------------------------------------- TQzTabControl

TQzTabControl::TQzTabControl(TCollection* collection) : TQzCollectionItem(nullptr) {
    // This is null when no collection is given or it is of another kind, and the update bracket is
    // then skipped.
    auto* tabs = As<TQzCollection>(collection);
    if (tabs) tabs->BeginUpdate();
    // Runs on every way out, an exception included, so BeginUpdate can't be left without its
    // EndUpdate.
    TScopeExit undo([&] {
        if (tabs) tabs->EndUpdate();
    });
    FPrivilege = std::make_unique<TQzPrivilege>();
    FImage = std::make_unique<TQzMemoryImage>("", false, -1);
    FDescriptionId = std::make_unique<TQzMemoryLabel>("", false, -1);
    FSetBackGround = std::make_unique<TQzSetBackGround>(FindDefaultSetBackGround("Dft_BackGround"));
    FText = std::make_unique<TQzTabsTexts>(this);
    // One handler serves all five parts, so an edit inside any of them is reported as a state
    // change of the tab.
    const TNotifyEvent changed = [this](TObject*) { Changed(); };
    FPrivilege->OnChange = changed;
    FImage->OnChange = changed;
    FDescriptionId->OnChange = changed;
    FSetBackGround->OnChange = changed;
    FText->OnChange = changed;
    // The base was given no collection, so that the tab joins only here, when its parts and
    // handlers exist. Joining earlier would let the collection reach a tab whose pointers are
    // still null.
    SetCollection(collection);
}

TQzTabControl::~TQzTabControl() {
    NotifyDestroying();
    // The handlers point back at this tab, so they are cut before the teardown goes on; otherwise
    // a late change in a part would call Changed on a tab that is going away.
    FPrivilege->OnChange = nullptr;
    FImage->OnChange = nullptr;
    FDescriptionId->OnChange = nullptr;
    FSetBackGround->OnChange = nullptr;
    FText->OnChange = nullptr;
    TQzCustomPageControl* control = PageControl();
    // With no page control, or one that is itself being destroyed, the tab leaves the page alone.
    // Only a tab removed from a living control deletes its page.
    if (!control || control->IsDestroying()) return;
    control->ForgetTab(this);
    if (FPageId < 0) return;
    if (TQzTabSheet* page = control->FindPage(FPageId)) {
        // The page must not free this item a second time; the field is
        // written directly because the setter keeps Ids at 0 or more.
        page->FId = -1;
        // The tab's side of the link is cut as well, so during the delete this tab no longer
        // carries the page's Id.
        FPageId = -1;
        delete page;
    }
}

// Null for a tab without a collection or in one of another kind, so callers that may run on a
// loose tab have to test the result.
TQzCustomPageControl* TQzTabControl::PageControl() const {
    auto* tabs = As<TQzTabsControl>(Collection());
    return tabs ? tabs->PageControl() : nullptr;
}

bool TQzTabControl::PageControlUpdating() const {
    TQzCustomPageControl* control = PageControl();
    return control && control->IsUpdating();
}

void TQzTabControl::Changed() { NotifyChange(qckStateChanged); }

// The fallback follows the tab's position: the third tab without a text of its own gives "2", and
// another number once it is moved.
String TQzTabControl::Value() const { return FValue.empty() ? IntToStr(Index()) : FValue; }

// The notice depends on StoreChanged, so setting the text it already has reports nothing. The
// other plain setters work the same way.
void TQzTabControl::SetValue(const String& value) {
    if (StoreChanged(FValue, value)) NotifyChange(qckValueChanged);
}

void TQzTabControl::SetVisible(bool value) {
    if (!StoreChanged(FVisible, value)) return;
    NotifyChange(qckVisibleChanged);
    TQzCustomPageControl* control = PageControl();
    // While the control is updating, loading or being destroyed, the selection is left alone,
    // since the other tabs may not be in their final state.
    if (!control || control->IsUpdating() || control->IsLoading() || control->IsDestroying()) return;
    TQzTabControl* active = control->ActiveTab();
    // As long as the active tab is shown and not read-only, changing another tab's visibility
    // never moves the selection.
    if (active && !active->IsReadOnly() && active->IsShown()) return;
    // The next usable tab after this one, else the nearest before it.
    TQzTabsControl* tabs = control->Tabs();
    for (Integer i = Index() + 1; i < tabs->Count(); ++i)
        if (!tabs->Items(i)->IsReadOnly() && tabs->Items(i)->IsShown()) {
            control->SelectTab(tabs->Items(i));
            return;
        }
    // With five tabs and index 2 being hidden, the order tried is 3, 4, 1, 0. If none of them is
    // usable, no tab is selected and the selection stays as it was.
    for (Integer i = Index() - 1; i >= 0; --i)
        if (!tabs->Items(i)->IsReadOnly() && tabs->Items(i)->IsShown()) {
            control->SelectTab(tabs->Items(i));
            return;
        }
}

// Unlike SetVisible, this doesn't look for another tab to select, although a disabled tab counts
// as read-only.
void TQzTabControl::SetEnabled(bool value) {
    if (StoreChanged(FEnabled, value)) NotifyChange(qckEnabledChanged);
}

void TQzTabControl::SetReadOnly(bool value) {
    if (StoreChanged(FReadOnly, value)) Changed();
}

void TQzTabControl::SetParentText(bool value) {
    if (StoreChanged(FParentText, value)) Changed();
}

void TQzTabControl::SetParentTextColor(bool value) {
    if (StoreChanged(FParentTextColor, value)) Changed();
}

// These five setters copy into the part the tab owns and never replace the pointer, so the
// handlers set in the constructor stay in place. Any notice comes from the part's OnChange.
void TQzTabControl::SetPrivilege(TQzPrivilege* value) { FPrivilege->Assign(value); }
void TQzTabControl::SetImage(TQzMemoryImage* value) { FImage->Assign(value); }
void TQzTabControl::SetDescriptionId(TQzMemoryLabel* value) { FDescriptionId->Assign(value); }
void TQzTabControl::SetSetBackGround(TQzSetBackGround* value) { FSetBackGround->Assign(value); }
void TQzTabControl::SetText(TQzTabsTexts* value) { FText->Assign(value); }

void TQzTabControl::SetDescription(const TQzMultiLine& value) {
    if (StoreChanged(FDescription, value)) NotifyChange(qckDescriptionChanged);
}

// Id 0 already names a label; the -1 set in the constructor doesn't. While a label is named,
// Description can still be changed but isn't what the tab shows.
String TQzTabControl::GetDescription() const {
    return FDescriptionId->Id() >= 0 ? FDescriptionId->GetCaption() : FDescription;
}

bool TQzTabControl::Active() const {
    TQzCustomPageControl* control = PageControl();
    return control && control->ActiveTab() == this;
}

// Selection belongs to the page control, so a tab outside one ignores the request.
void TQzTabControl::SetActive(bool value) {
    if (!value || Active()) return;
    if (TQzCustomPageControl* control = PageControl()) control->SelectTab(this);
}

// A value of -1 set during an update is kept and reported by nobody here. Set outside one, it
// becomes 0 and is reported if the stored Id was different.
void TQzTabControl::SetPageId(Integer value) {
    const bool updating = PageControlUpdating();
    if (!updating && value < 0) value = 0;
    if (StoreChanged(FPageId, value) && !updating) Changed();
}

// Enabled plays no part, so a disabled tab still takes its place in the strip.
bool TQzTabControl::IsShown() const { return FVisible && (FPrivilege->Level() == 1 || FPrivilege->Level() == 2); }

// Visible isn't looked at, so a hidden tab can be selectable; ask IsShown as well where that
// matters.
bool TQzTabControl::IsSelectable() const { return FEnabled && (FPrivilege->Level() == 1 || FPrivilege->Level() == 2); }

// Level 1 makes a tab shown but read-only, and level 2 gives full use. A level of 3 would pass
// this test on an enabled tab and yet not be shown, so the search in SetVisible needs both checks.
bool TQzTabControl::IsReadOnly() const { return FReadOnly || !FEnabled || FPrivilege->Level() < 2; }

// A tab outside a page control falls back on its own texts, whatever ParentText says.
TQzTabsTexts* TQzTabControl::LayoutTexts() const {
    TQzCustomPageControl* control = PageControl();
    return FParentText && control ? control->Texts() : FText.get();
}

// The parent's colours need both flags. With ParentText True and ParentTextColor False, the layout
// comes from the page control and the colours from the tab; with ParentText False, both come from
// the tab.
TQzTabsTexts* TQzTabControl::ColorTexts() const {
    TQzCustomPageControl* control = PageControl();
    return FParentText && FParentTextColor && control ? control->Texts() : FText.get();
}

void TQzTabControl::Assign(const TPersistent* source) {
    const auto* tab = As<TQzTabControl>(source);
    if (!tab) {
        inherited::Assign(source);
        return;
    }
    // The update bracket gathers the notices of the setters below, and the scope exit closes it
    // even if one of them throws.
    auto* tabs = As<TQzCollection>(Collection());
    if (tabs) tabs->BeginUpdate();
    TScopeExit undo([&] {
        if (tabs) tabs->EndUpdate();
    });
    SetPageId(tab->FPageId);
    SetValue(tab->FValue);
    SetEnabled(tab->FEnabled);
    SetVisible(tab->FVisible);
    // The owned parts are copied by content through their setters, so the two tabs don't share an
    // object.
    SetPrivilege(tab->FPrivilege.get());
    SetImage(tab->FImage.get());
    SetDescription(tab->FDescription);
    SetDescriptionId(tab->FDescriptionId.get());
    SetSetBackGround(tab->FSetBackGround.get());
}

String TQzTabControl::GetDisplayName() const {
    const String description = GetDescription();
    return description.empty() ? inherited::GetDisplayName() : description;
}

void TQzTabControl::DefineProperties(TFiler& filer) {
    inherited::DefineProperties(filer);
    const auto* ancestor = As<TQzTabControl>(filer.Ancestor());
    // Against an ancestor any difference counts, so an empty text over an ancestor's "a" is
    // written too and can override it. Without an ancestor only a text that isn't empty is
    // written.
    const bool stored = ancestor ? ancestor->FValue != FValue : !FValue.empty();
    // Works on FValue and not on Value(), which would write the index of a tab without a text as
    // if it had been set. Reading fills the field directly and sends no notice.
    filer.DefineProperty(
        "Value", [this](TReader& reader) { FValue = reader.ReadString(); },
        [this](TWriter& writer) { writer.WriteString(FValue); }, stored);
}

// ---------------------------------------------------------------- TQzTabsControl

TQzTabsControl::TQzTabsControl(TQzCustomPageControl* owner)
    : TQzCollection(owner, TQzTabControl::StaticClass()), FPageControl(owner) {}

TQzTabControl* TQzTabsControl::Add() {
    // The bracket puts the creation and the caption into one update of the collection.
    BeginUpdate();
    TQzTabControl* item = nullptr;
    TScopeExit endUpdate([&] { EndUpdate(); });
    item = static_cast<TQzTabControl*>(TQzCollection::Add());
    // The index is known only once the item is in the collection, so the first tab becomes
    // "TQzTabsControl0". While loading, the caption is left for the loaded data to set.
    if (!FPageControl->IsLoading()) item->SetDescription(GetItemBaseName() + IntToStr(item->Index()));
    return item;
}

// Compares with Value(), so "2" finds the third tab if its text is empty, unless an earlier tab
// has "2" as its text.
Integer TQzTabsControl::IndexOfValue(const String& text) const {
    for (Integer i = 0; i < Count(); ++i)
        if (AsciiTextEquals(Items(i)->Value(), text)) return i;
    return -1;
}

void TQzTabsControl::Assign(const TPersistent* source) {
    const auto* lines = As<TStrings>(source);
    if (!lines) {
        inherited::Assign(source);
        return;
    }
    BeginUpdate();
    TScopeExit endUpdate([&] { EndUpdate(); });
    // Destroying the old tabs also deletes the pages they are linked to, as long as the page
    // control itself isn't being destroyed.
    Clear();
    // The inherited Add is called so that a tab gets its line as the caption without first being
    // given a default one. An empty list leaves no tabs.
    for (Integer i = 0; i < lines->Count(); ++i)
        static_cast<TQzTabControl*>(TQzCollection::Add())->SetDescription(lines->Strings(i));
}

void TQzTabsControl::Update(TCollectionItem* item) {
    inherited::Update(item);
    // Tabs may still be removed while the page control is being destroyed, and its link must not
    // be used then.
    if (!FPageControl->IsDestroying()) FPageControl->Link().Changed(this);
}

// ---------------------------------------------------------------- groups

void TQzPageControlImages::SetFocusBox(bool value) {
    if (StoreChanged(FFocusBox, value)) Changed();
}

void TQzPageControlImages::Assign(const TPersistent* source) {
    // The field is set before the inherited copy, so a notice sent from there already finds the
    // new value. A source of another kind leaves it unchanged.
    if (const auto* images = As<TQzPageControlImages>(source)) FFocusBox = images->FFocusBox;
    inherited::Assign(source);
}

TQzTabsButtons::TQzTabsButtons() : FPen(std::make_unique<TQzPen>()) {
    // An edit made directly on the pen is reported as a change of the whole group.
    FPen->OnChange = [this](TObject*) { Changed(); };
}

TQzTabsButtons::~TQzTabsButtons() = default;

void TQzTabsButtons::SetPen(TQzPen* value) { FPen->Assign(value); }

void TQzTabsButtons::SetFlat(bool value) {
    if (StoreChanged(FFlat, value)) Changed();
}

void TQzTabsButtons::SetBorderStyle(TQzBorderStyle value) {
    if (StoreChanged(FBorderStyle, value)) Changed();
}

void TQzTabsButtons::SetMargin(Integer value) {
    if (StoreChanged(FMargin, value)) Changed();
}

void TQzTabsButtons::Assign(const TPersistent* source) {
    const auto* buttons = As<TQzTabsButtons>(source);
    if (!buttons) {
        inherited::Assign(source);
        return;
    }
    // The handler is put aside while the base and the pen are copied; otherwise its owner could be
    // called while Flat, BorderStyle and Margin still hold their old values.
    const TNotifyEvent onChange = OnChange;
    OnChange = nullptr;
    {
        // Restores the handler at the end of the inner block, before the closing Changed, and also
        // when a copy throws.
        TScopeExit undo([&] { OnChange = onChange; });
        inherited::Assign(source);
        FPen->Assign(buttons->FPen.get());
    }
    FFlat = buttons->FFlat;
    FBorderStyle = buttons->FBorderStyle;
    FMargin = buttons->FMargin;
    Changed();
}

TQzScrollButtons::TQzScrollButtons()
    : FSetBackGround(std::make_unique<TQzSetBackGround>(FindDefaultSetBackGround("Dft_BackGround"))),
      FPen(std::make_unique<TQzPen>()),
      FButtonUp(std::make_unique<TQzBasicShape>()),
      FButtonDown(std::make_unique<TQzBasicShape>()),
      FButtonLeft(std::make_unique<TQzBasicShape>()),
      FButtonRight(std::make_unique<TQzBasicShape>()) {
    // All six parts share this handler, so the listener learns that the group changed but not
    // which part did.
    const TNotifyEvent changed = [this](TObject*) { Changed(); };
    FSetBackGround->OnChange = changed;
    FPen->OnChange = changed;
    FButtonUp->OnChange = changed;
    FButtonDown->OnChange = changed;
    FButtonLeft->OnChange = changed;
    FButtonRight->OnChange = changed;
}

// Defined here because the header only declares TQzSetBackGround, and unique_ptr needs the
// complete type to delete it.
TQzScrollButtons::~TQzScrollButtons() = default;

void TQzScrollButtons::Changed() {
    // The handler is empty until an owner sets it, and again during Assign, so it is tested first.
    if (OnChange) OnChange(this);
}

void TQzScrollButtons::Assign(const TPersistent* source) {
    const auto* buttons = As<TQzScrollButtons>(source);
    if (!buttons) {
        inherited::Assign(source);
        return;
    }
    // Same scheme as in TQzTabsButtons: the six parts are copied in silence, and one notice
    // follows when the plain fields are in.
    const TNotifyEvent onChange = OnChange;
    OnChange = nullptr;
    {
        TScopeExit undo([&] { OnChange = onChange; });
        FSetBackGround->Assign(buttons->FSetBackGround.get());
        FPen->Assign(buttons->FPen.get());
        FButtonUp->Assign(buttons->FButtonUp.get());
        FButtonDown->Assign(buttons->FButtonDown.get());
        FButtonLeft->Assign(buttons->FButtonLeft.get());
        FButtonRight->Assign(buttons->FButtonRight.get());
    }
    // Written directly and not through the setters, each of which would send a notice of its own.
    FBorderStyle = buttons->FBorderStyle;
    FDefaultDraw = buttons->FDefaultDraw;
    FFlat = buttons->FFlat;
    FWidth = buttons->FWidth;
    FHeight = buttons->FHeight;
    Changed();
}

void TQzScrollButtons::SetBorderStyle(TQzBorderStyle value) {
    if (StoreChanged(FBorderStyle, value)) Changed();
}

void TQzScrollButtons::SetSetBackGround(TQzSetBackGround* value) { FSetBackGround->Assign(value); }
void TQzScrollButtons::SetPen(TQzPen* value) { FPen->Assign(value); }

void TQzScrollButtons::SetDefaultDraw(bool value) {
    if (StoreChanged(FDefaultDraw, value)) Changed();
}

void TQzScrollButtons::SetFlat(bool value) {
    if (StoreChanged(FFlat, value)) Changed();
}

// Setting 14 on a new group stops at the comparison and sends no notice; 16 is stored first and
// then reported, so a listener reads the new width.
void TQzScrollButtons::SetWidth(Integer value) {
    if (StoreChanged(FWidth, value)) Changed();
}

void TQzScrollButtons::SetHeight(Integer value) {
    if (StoreChanged(FHeight, value)) Changed();
}
