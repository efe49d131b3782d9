// A status panel's parts and settings, its copy, its "xValue" in form files,
// and the panel collection that reports every change to the bar.
#include "lib/bars/status_panel.h"

#include "lib/bars/status_bar.h"
#include "lib/controls/label.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/foundation/privileges/privileges_reference.h"
#include "lib/foundation/references/default_sets.h"
#include "lib/foundation/references/set_references.h"
#include "lib/foundation/runtime/link_objects.h"
#include "lib/foundation/runtime/timers.h"
#include "lib/foundation/values/data_type_conversions.h"
#include "lib/groups/control_text_groups.h"
#include "lib/groups/group_support.h"
#include "platform/classes/filer.h"
#include "platform/classes/properties.h"
#include "platform/graphics/bitmap.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/scope_exit.h"
#include "platform/windows/windows.h"

QZ_DEFINE_CLASS(TQzMaskStatusBar)

QZ_PUBLISHED(TQzStatusBarPanel, TQzCollectionItem) {
    // The def values are the ones a form file leaves out. They must match what a new panel starts
    // with, or a panel loaded without the entry would differ from the one saved.
    prop("Text", &T::Text, &T::SetText);
    prop("SyncText", &T::SyncText, &T::SetSyncText).def(true);
    prop("Width", &T::Width, &T::SetWidth).def(60);
    prop("Image", &T::Image, &T::SetImage);
    prop("DataType", &T::DataType, &T::SetDataType).def(dtyString);
    prop("ValueId", &T::ValueId, &T::SetValueId);
    prop("Caption", &T::Caption, &T::SetCaption).def("");
    prop("CaptionId", &T::CaptionId, &T::SetCaptionId);
    prop("CaptionVisible", &T::CaptionVisible, &T::SetCaptionVisible).def(false);
    prop("Mask", &T::Mask, &T::SetMask);
    prop("Fixed", &T::Fixed, &T::SetFixed).def(true);
    prop("BorderStyle", &T::BorderStyle, &T::SetBorderStyle).def(bos3D);
    prop("Visible", &T::Visible, &T::SetVisible).def(true);
    prop("Enabled", &T::Enabled, &T::SetEnabled).def(true);
    prop("Privilege", &T::Privilege, &T::SetPrivilege);
    prop("Hint", &T::Hint, &T::SetHint).def("");
    prop("SetBackGround", &T::SetBackGround, &T::SetSetBackGround);
    prop("SetColBox", &T::SetColBox, &T::SetSetColBox);
    prop("RefValue", &T::RefValue, &T::SetRefValue).def("");
    prop("TypeInfo", &T::TypeInfo, &T::SetTypeInfo).def(timDefault);
    prop("Style", &T::Style, &T::SetStyle).def(spsNormal);
    prop("ProgressBar", &T::ProgressBar, &T::SetProgressBar);
    prop("DefaultAutoHint", &T::DefaultAutoHint, &T::SetDefaultAutoHint).def("");
}

QZ_DEFINE_CLASS(TQzStatusBarPanels)

// ---------------------------------------------------------------- life

TQzStatusBarPanel::TQzStatusBarPanel(TCollection* collection) : TQzCollectionItem(nullptr) {
    auto* panels = As<TQzCollection>(collection);
    // Holds back the collection's report until the panel is complete. The scope exit ends the
    // update even when a part's constructor throws.
    if (panels) panels->BeginUpdate();
    TScopeExit endUpdate([&] {
        if (panels) panels->EndUpdate();
    });
    // The handlers capture this panel, so the destructor has to take them off again.
    const TNotifyEvent changed = [this](TObject*) { PanelChanged(); };
    FText = std::make_unique<TQzStatusBarTexts>(this);
    FText->OnChange = changed;
    FImage = std::make_unique<TQzMemoryImage>("", false, -1);
    FImage->OnChange = changed;
    FValueId = std::make_unique<TQzMemoryLabel>("", false, -1);
    FValueId->OnChange = [this](TObject*) { ValueIdChanged(); };
    FCaptionId = std::make_unique<TQzMemoryLabel>("", false, -1);
    FCaptionId->OnChange = [this](TObject*) { CaptionIdChanged(); };
    // A new panel holds an empty string, not Null. ValueStored relies on this to leave untouched
    // values out of form files.
    FValue = String();
    // The panel has not joined its collection yet, so GetStatusBar would find nothing here; the
    // bar is taken from the argument. Another kind of collection gives the mask no bar.
    auto* owner = As<TQzStatusBarPanels>(collection);
    FMask = std::make_unique<TQzMaskStatusBar>(*this, owner ? owner->StatusBar() : nullptr);
    FPrivilege = std::make_unique<TQzPrivilege>();
    FPrivilege->OnChange = changed;
    FSetBackGround = std::make_unique<TQzSetBackGround>(FindDefaultSetBackGround("Dft_BackGround"));
    FSetBackGround->OnChange = changed;
    FSetColBox = std::make_unique<TQzSetColor>(FindDefaultSetColor("Dft_ColBox"));
    FSetColBox->OnChange = changed;
    FProgressBar = std::make_unique<TQzStatusPanelProgressBar>();
    FProgressBar->OnChange = changed;
    // The mask info starts out for dtyString, the same type DataType has by default.
    BuildMaskInfo(nullptr, FMaskInfo, dtyString, "", dyeYear4, ActiveFormatLocale());
    // Joining comes last, so the collection never holds a panel whose parts are still missing.
    SetCollection(collection);
}

TQzStatusBarPanel::~TQzStatusBarPanel() {
    // The animation worker stops before anything it reads goes.
    FTimer.reset();
    NotifyDestroying();
    // The parts are destroyed only after this body. With their handlers gone, a late change cannot
    // call into a panel that is being taken down.
    FText->OnChange = nullptr;
    FImage->OnChange = nullptr;
    FValueId->OnChange = nullptr;
    FCaptionId->OnChange = nullptr;
    FPrivilege->OnChange = nullptr;
    FSetBackGround->OnChange = nullptr;
    FSetColBox->OnChange = nullptr;
    FProgressBar->OnChange = nullptr;
    // The bar keeps plain pointers to its hot and pressed panels, which would otherwise dangle.
    if (TQzCustomStatusBar* bar = GetStatusBar()) bar->ForgetPanel(this);
}

TQzCustomStatusBar* TQzStatusBarPanel::GetStatusBar() const {
    const auto* panels = As<TQzStatusBarPanels>(Collection());
    return panels ? panels->StatusBar() : nullptr;
}

bool TQzStatusBarPanel::BarUpdating() const {
    const TQzCustomStatusBar* bar = GetStatusBar();
    // A panel without a bar counts as updating. Setters that test this first may therefore use
    // GetStatusBar() without a nil check, as SetRefValue does.
    return !bar || bar->IsUpdating();
}

// False reports a change of this item alone. It reaches TQzStatusBarPanels::Update, which passes
// it to the bar's link.
void TQzStatusBarPanel::PanelChanged() { Changed(false); }

// ---------------------------------------------------------------- settings

void TQzStatusBarPanel::SetText(TQzStatusBarTexts* value) { FText->Assign(value); }
// Like the other part setters, this copies into the panel's own object: the caller keeps what it
// passed, and the pointer from Image() stays valid.
void TQzStatusBarPanel::SetImage(TQzMemoryImage* value) { FImage->Assign(value); }
void TQzStatusBarPanel::SetPrivilege(TQzPrivilege* value) { FPrivilege->Assign(value); }
void TQzStatusBarPanel::SetSetBackGround(TQzSetBackGround* value) { FSetBackGround->Assign(value); }
void TQzStatusBarPanel::SetSetColBox(TQzSetColor* value) { FSetColBox->Assign(value); }
void TQzStatusBarPanel::SetProgressBar(TQzStatusPanelProgressBar* value) { FProgressBar->Assign(value); }
void TQzStatusBarPanel::SetValueId(TQzMemoryLabel* value) { FValueId->Assign(value); }
void TQzStatusBarPanel::SetCaptionId(TQzMemoryLabel* value) { FCaptionId->Assign(value); }
void TQzStatusBarPanel::SetMask(TQzMask* value) { FMask->Assign(value); }

void TQzStatusBarPanel::SetSyncText(bool value) {
    if (StoreChanged(FSyncText, value)) PanelChanged();
}

void TQzStatusBarPanel::SetWidth(Integer value) {
    // Goes through the full change report because a new width moves the panels after it.
    if (StoreChanged(FWidth, value)) PanelChanged();
}

void TQzStatusBarPanel::SetFixed(bool value) {
    if (StoreChanged(FFixed, value)) PanelChanged();
}

void TQzStatusBarPanel::SetBorderStyle(TQzBorderStyle value) {
    if (StoreChanged(FBorderStyle, value)) PanelChanged();
}

void TQzStatusBarPanel::SetVisible(bool value) {
    if (StoreChanged(FVisible, value)) PanelChanged();
}

void TQzStatusBarPanel::SetEnabled(bool value) {
    if (StoreChanged(FEnabled, value)) PanelChanged();
}

void TQzStatusBarPanel::SetStyle(TQzStatusPanelStyle value) {
    if (StoreChanged(FStyle, value)) PanelChanged();
}

void TQzStatusBarPanel::SetCaption(const TQzMultiLine& value) {
    // The caption has no part in Relayout, so repainting this one panel is enough. During an
    // update nothing is marked here.
    if (StoreChanged(FCaption, value) && !BarUpdating()) InvalidatePanel();
}

void TQzStatusBarPanel::SetCaptionVisible(bool value) {
    if (StoreChanged(FCaptionVisible, value) && !BarUpdating()) InvalidatePanel();
}

void TQzStatusBarPanel::SetRefValue(const String& value) {
    // The reference value triggers a repaint only in the form designer.
    if (StoreChanged(FRefValue, value) && !BarUpdating() && GetStatusBar()->IsDesigning()) InvalidatePanel();
}

// ---------------------------------------------------------------- what the bar uses

bool TQzStatusBarPanel::IsShown() const { return FVisible && FPrivilege->Level() >= 1; }

// With SyncText on, the panel follows the bar's shared text settings and its own are kept but
// unused. Without a bar it falls back to its own.
TQzStatusBarTexts* TQzStatusBarPanel::EffectiveText() const {
    TQzCustomStatusBar* bar = GetStatusBar();
    return FSyncText && bar ? bar->Texts() : FText.get();
}

bool TQzStatusBarPanel::IsHot() const {
    const TQzCustomStatusBar* bar = GetStatusBar();
    return bar && bar->HotPanel() == this;
}

// Null is not the same as empty: a new panel holds an empty string and is not null.
bool TQzStatusBarPanel::IsNull() const { return VarIsNull(FValue); }

// Never fails: a null value, or one that cannot be turned into text, gives an empty string. The
// accelerator search and the designer's panel name can thus call it for any value.
String TQzStatusBarPanel::GetValueText() const {
    try {
        const Variant text = VarToDataType(FValue, dtyString);
        return VarIsNull(text) ? String() : text.AsString();
    } catch (const Exception&) {
        return String();
    }
}

void TQzStatusBarPanel::InvalidatePanel() {
    TQzCustomStatusBar* bar = GetStatusBar();
    // The handle is tested first because asking for Handle() would create the window. FRect is the
    // rectangle of the last layout, so the panel must have been placed before this marks the right
    // spot.
    if (bar && bar->HandleAllocated()) InvalidateRect(bar->Handle(), &FRect, true);
}

String TQzStatusBarPanel::GetDisplayName() const {
    const String text = GetValueText();
    return text.empty() ? inherited::GetDisplayName() : text;
}

// ---------------------------------------------------------------- copy

void TQzStatusBarPanel::Assign(const TPersistent* source) {
    const auto* panel = As<TQzStatusBarPanel>(source);
    if (!panel) {
        inherited::Assign(source);
        return;
    }
    TCollection* panels = Collection();
    // The setters below can each report a change; the update gathers these into one report at the
    // end.
    if (panels) panels->BeginUpdate();
    TScopeExit endUpdate([&] {
        if (panels) panels->EndUpdate();
    });
    SetTypeInfo(panel->FTypeInfo);
    SetWidth(panel->FWidth);
    // Takes the source's own text settings even when it shows the bar's through SyncText, so
    // switching SyncText off later gives the same look in both panels.
    SetText(panel->FText.get());
    SetSyncText(panel->FSyncText);
    SetImage(panel->FImage.get());
    SetDataType(panel->FDataType);
    SetMask(panel->FMask.get());
    SetValueId(panel->FValueId.get());
    SetValue(panel->FValue);
    SetCaptionId(panel->FCaptionId.get());
    SetCaption(panel->FCaption);
    SetCaptionVisible(panel->FCaptionVisible);
    SetFixed(panel->FFixed);
    SetBorderStyle(panel->FBorderStyle);
    SetVisible(panel->FVisible);
    SetEnabled(panel->FEnabled);
    SetPrivilege(panel->FPrivilege.get());
    SetHint(panel->FHint);
    SetSetBackGround(panel->FSetBackGround.get());
    SetRefValue(panel->FRefValue);
    SetProgressBar(panel->FProgressBar.get());
    SetStyle(panel->FStyle);
}

// ---------------------------------------------------------------- "xValue"

void TQzStatusBarPanel::DefineProperties(TFiler& filer) {
    inherited::DefineProperties(filer);
    // ValueStored decides only whether the entry is written; reading takes an entry whenever the
    // form file has one.
    filer.DefineProperty(
        "xValue", [this](TReader& reader) { ReadValue(reader); }, [this](TWriter& writer) { WriteValue(writer); },
        ValueStored(filer));
}

bool TQzStatusBarPanel::ValueStored(const TFiler& filer) const {
    // Without an ancestor form the empty string of a new panel is left out. Null is written, since
    // a loaded panel would otherwise come back with an empty string instead.
    if (!filer.Ancestor()) return !(VarIsStr(FValue) && FValue.AsString().empty());
    // In an inherited form only a value that differs from the ancestor's is written. An ancestor
    // of another class offers nothing to compare with, so the value is stored.
    const auto* ancestor = As<TQzStatusBarPanel>(filer.Ancestor());
    if (!ancestor) return true;
    try {
        return ancestor->FValue != FValue;
    } catch (const Exception&) {
        // Values that cannot be compared count as different: a needless entry does no harm, a
        // missing one would lose the value.
        return true;
    }
}

void TQzStatusBarPanel::ReadValue(TReader& reader) {
    String text;
    try {
        text = reader.ReadString();
    } catch (const Exception&) {
        // An unreadable entry leaves the value as it was.
        return;
    }
    // Cleared before the conversion, so a failure below leaves Null and not the earlier value.
    FValue = Null();
    try {
        // FDataType must already be loaded. It is, because published properties come before
        // defined ones in a form file. The field is set directly, so reading reports no change
        // from here.
        FValue = StoredValueOf(text, FDataType);
    } catch (const Exception&) {
        // A stored text the type cannot take leaves the panel without a value.
    }
}

void TQzStatusBarPanel::WriteValue(TWriter& writer) {
    String text;
    try {
        // The value is written as text whatever its type, and ReadValue turns it back using the
        // panel's data type. A value with no text form is written as Null, so the entry can still
        // be read.
        text = StoredValueText(VarToDataType(FValue, dtyString));
    } catch (const Exception&) {
        text = StoredValueText(Null());
    }
    writer.WriteString(text);
}

// ---------------------------------------------------------------- the collection

TQzStatusBarPanels::TQzStatusBarPanels(TQzCustomStatusBar* owner)
    : TQzCollection(owner, TQzStatusBarPanel::StaticClass()), FStatusBar(owner) {}

void TQzStatusBarPanels::Update(TCollectionItem* item) {
    inherited::Update(item);
    // While the bar is being destroyed its panels still report changes as they go; these must not
    // start a layout on a bar that is coming apart.
    if (!FStatusBar->ComponentState().Contains(csDestroying)) FStatusBar->Link().Change();
}

void TQzStatusBarPanels::Assign(const TPersistent* source) {
    const auto* panels = As<TQzStatusBarPanels>(source);
    if (!panels) {
        inherited::Assign(source);
        return;
    }
    // Removing the old panels and adding the new ones reaches the bar as one change, so it lays
    // itself out once.
    BeginUpdate();
    TScopeExit endUpdate([&] { EndUpdate(); });
    // The old panels are freed here, so pointers to them taken earlier are no longer valid. Their
    // destructors clear the bar's hot and pressed panel.
    Clear();
    // Add creates the panel inside this collection first, so it already knows its bar when the
    // settings are copied into it.
    for (Integer i = 0; i < panels->Count(); ++i) Add()->Assign(panels->Items(i));
}
