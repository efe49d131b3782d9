/*
 * Builds and refreshes a text bar's elements: a location label and buttons that load, save, edit
 * or clear the text of one bound control. Derived classes decide through KindAt, LookOf and
 * ShowsElement what each index is, and reach the control through the Control hooks. UpdateElement
 * reads hints, button looks and control state afresh on each run, while clicks travel from
 * ElementClick to the control or the file helpers. Hints are kept per element kind, with the enum
 * value as array index.
 */
#include "lib/bars/text_bar_base.h"

#include "lib/controls/image_bar.h"
#include "lib/controls/label.h"
#include "lib/controls/speed_button.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/packages/strings_package.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/foundation/references/set_references.h"
#include "lib/foundation/runtime/link_objects.h"
#include "lib/foundation/values/blob.h"
#include "lib/groups/image_groups.h"
#include "lib/groups/text_groups.h"
#include "lib/panels/navigator_groups.h"
#include "lib/text_controls/text_popup.h"
#include "platform/classes/properties.h"
#include "platform/data/fields.h"

namespace {

// Captions from the "System" package that LocationText puts in brackets while the control's text
// is not loaded: this one for an empty field, the next for a field with content.
constexpr Integer TextBarEmptyLabel = 78;
constexpr Integer TextBarTextLabel = 81;
// The widest location the label is measured for.
constexpr const char* TextBarLocationSample = "(999) 999:999";

}  // namespace

QZ_PUBLISHED(TQzCustomTextBar, TQzNavigator) {
    prop("Buttons", &T::Buttons, &T::SetButtons);
    prop("Labels", &T::Labels, &T::SetLabels);
    prop("LocationWidth", &T::LocationWidth, &T::SetLocationWidth).def(75);
    prop("SyncState", &T::SyncState, &T::SetSyncState).def(true);
    prop("ShowHint", &T::ShowHint, &T::SetShowHint);
    prop("HintLoad", &T::HintLoad, &T::SetHintLoad).def("");
    prop("HintLoadId", &T::HintLoadId, &T::SetHintLoadId);
    prop("HintSave", &T::HintSave, &T::SetHintSave).def("");
    prop("HintSaveId", &T::HintSaveId, &T::SetHintSaveId);
    prop("HintClear", &T::HintClear, &T::SetHintClear).def("");
    prop("HintClearId", &T::HintClearId, &T::SetHintClearId);
    prop("SetColBox", &T::SetColBox, &T::SetSetColBox);
}

// ---------------------------------------------------------------- life

TQzCustomTextBar::TQzCustomTextBar(TComponent* owner) : TQzNavigator(owner) {
    const TNotifyEvent changed = [this](TObject* sender) { Link().Changed(sender); };
    FButtons = std::make_unique<TQzNavigatorButtons>();
    FButtons->OnChange = changed;
    FLabels = std::make_unique<TQzNavigatorLabels>();
    FLabels->OnChange = changed;
    // Every kind gets a slot, even the location and edit kinds that have no published hint id, so
    // UpdateButton can test FHintIds[kind] without a null check.
    for (auto& hintId : FHintIds) {
        hintId = std::make_unique<TQzMemoryLabel>("", false, -1);
        hintId->OnChange = changed;
    }
    SetWidth(200);
}

// Defined here, where the button, label and hint-id types are complete; the header only
// forward-declares them, and unique_ptr needs the full type to delete.
TQzCustomTextBar::~TQzCustomTextBar() = default;

// Moves only the free notifications and does not store the new pointer; that is left to the
// derived class behind Control(). Either side may be null, for a first binding or an unbinding.
void TQzCustomTextBar::Rebind(TComponent* current, TComponent* control) {
    if (current) current->RemoveFreeNotification(this);
    if (control) control->FreeNotification(this);
    if (!IsUpdating()) LayoutElements();
}

void TQzCustomTextBar::RefreshFromControl() {
    if (!IsUpdating() && !ComponentState().Contains(csDestroying)) LayoutElements();
}

void TQzCustomTextBar::LetGoOfControl() {
    // Control() has to be read before DropControl, which makes the bar forget the pointer the
    // notification was registered on.
    if (TComponent* control = Control()) control->RemoveFreeNotification(this);
    DropControl();
    RefreshFromControl();
}

void TQzCustomTextBar::Notification(TComponent* component, TOperation operation) {
    TQzNavigator::Notification(component, operation);
    // The component is being freed, so the bar just forgets it. The null test keeps a null
    // component from matching an unbound bar, whose Control() is null too.
    if (operation == opRemove && component && component == Control()) DropControl();
}

// ---------------------------------------------------------------- settings

void TQzCustomTextBar::SetButtons(TQzNavigatorButtons* value) {
    // The bar keeps its own object and takes over the settings through Assign, so pointers handed
    // out by Buttons() stay valid; null is ignored.
    if (value) FButtons->Assign(value);
}

void TQzCustomTextBar::SetLabels(TQzNavigatorLabels* value) {
    if (value) FLabels->Assign(value);
}

void TQzCustomTextBar::SetLocationWidth(Integer value) {
    if (value == FLocationWidth) return;
    FLocationWidth = value;
    Changed();
}

void TQzCustomTextBar::SetSyncState(bool value) {
    if (value == FSyncState) return;
    FSyncState = value;
    Changed();
}

void TQzCustomTextBar::SetHintOf(TQzTextBarElementKind kind, const String& value) {
    if (value == FHints[kind]) return;
    FHints[kind] = value;
    Changed();
}

void TQzCustomTextBar::SetHintLoadId(TQzMemoryLabel* value) { FHintIds[tekLoad]->Assign(value); }
void TQzCustomTextBar::SetHintSaveId(TQzMemoryLabel* value) { FHintIds[tekSave]->Assign(value); }
void TQzCustomTextBar::SetHintClearId(TQzMemoryLabel* value) { FHintIds[tekClear]->Assign(value); }

// ---------------------------------------------------------------- elements

void TQzCustomTextBar::UpdateState() {
    for (int index = 0; index < ElementCount(); ++index) SetElementVisible(index, ShowsElement(index));
    TQzNavigator::UpdateState();
}

TControl* TQzCustomTextBar::CreateElement(int index) {
    const TQzTextBarElementKind kind = KindAt(index);
    if (kind == tekLocation) {
        auto* label = new TQzLabel(this);
        label->BeginUpdate();
        label->SetAutoSize(false);
        label->Mask()->SetText("%");
        label->EndUpdate();
        return label;
    }
    const TQzTextBarButtonLook& look = LookOf(kind);
    auto* button = new TQzSpeedButton(this);
    button->BeginUpdate();
    button->Image()->Image()->SetImage("System", look.ImageId);
    button->CaptionId()->SetLabel("System", look.LabelId);
    button->Text()->SetVisible(false);
    button->Image()->SetVisible(true);
    button->EndUpdate();
    return button;
}

void TQzCustomTextBar::UpdateElement(int index, TControl* element) {
    const TQzTextBarElementKind kind = KindAt(index);
    if (kind == tekLocation) UpdateLocation(element);
    else UpdateButton(kind, index, element);
}

bool TQzCustomTextBar::ButtonEnabled(TQzTextBarElementKind kind) {
    if (!Control()) return false;
    // A read-only bar blocks every button. Otherwise SyncState decides whether the control has a
    // say: with ControlMayChange() false, Load is disabled when SyncState is true and enabled when
    // it is false.
    const bool mayChange = !IsReadOnly() && (ControlMayChange() || !FSyncState);
    switch (kind) {
        case tekLoad:
        case tekEdit: return mayChange;
        case tekSave: return mayChange && ControlLoaded();
        case tekClear: return mayChange && ControlHasLines() && ControlLoaded();
        default: return false;
    }
}

void TQzCustomTextBar::UpdateButton(TQzTextBarElementKind kind, int index, TControl* element) {
    auto* button = dynamic_cast<TQzCustomSpeedButton*>(element);
    if (!button) return;
    if (ElementsAutoSize() == nasNone) button->SetBounds(button->Left(), button->Top(), ElementsSize(), ElementsSize());
    button->BeginUpdate();
    button->SetImagesButton(FButtons->ImagesButton());
    button->SetShape(FButtons->Shape());
    button->SetSetColBox(FButtons->SetColBox());
    button->SetStyle(FButtons->Style());
    button->SetFlat(FButtons->Flat());
    button->SetBorderStyle(FButtons->BorderStyle());
    // A defined hint id wins over a hint string, and the string over the default label. The last
    // branch also matters after a change: when HintLoad goes from "Open" back to "", it restores
    // the label that the middle branch had replaced with id -1.
    if (FHintIds[kind]->IsDefined()) {
        button->SetCaptionId(FHintIds[kind].get());
    } else if (!FHints[kind].empty()) {
        button->CaptionId()->SetLabel("", -1);
        button->SetHint(FHints[kind]);
    } else {
        button->CaptionId()->SetLabel("System", LookOf(kind).LabelId);
    }
    button->EndUpdate();
    SetElementEnabled(index, ButtonEnabled(kind));
    button->UpdateState();
}

String TQzCustomTextBar::LocationText() {
    // No control gives the plain word, loaded text gives the control's own location, and unloaded
    // text gives a bracketed caption. A ControlField() that is null or not a TField counts as
    // empty, because the cast then yields null.
    if (!Control()) return "Location";
    if (ControlLoaded()) return ControlLocation();
    const auto* field = dynamic_cast<const TField*>(ControlField());
    const Integer labelId = !field || field->IsNull() ? TextBarEmptyLabel : TextBarTextLabel;
    return "(" + GetPkgLabelCaption("System", labelId) + ")";
}

void TQzCustomTextBar::UpdateLocation(TControl* element) {
    if (auto* label = dynamic_cast<TQzBasicLabel*>(element))
        DressElementBarLabel(*label, *FLabels, LocationText(), Control() != nullptr, FLocationWidth, ElementsSize(),
                             TextBarLocationSample);
}

// ---------------------------------------------------------------- clicks

void TQzCustomTextBar::ElementClick(int index, TObject*) {
    // The load and save handlers dereference ControlBlob(), so a click on a bar with no control
    // must stop here.
    if (!Control()) return;
    switch (KindAt(index)) {
        case tekLoad: LoadClick(); break;
        case tekSave: SaveClick(); break;
        case tekEdit: EditControl(); break;
        case tekClear: ClearClick(); break;
        default: break;
    }
}

void TQzCustomTextBar::LoadClick() { OpenTextFile(*ControlBlob(), ControlRegistryDirectory(), Files()); }

void TQzCustomTextBar::SaveClick() { SaveTextFile(*ControlBlob(), ControlRegistryDirectory(), Files()); }

void TQzCustomTextBar::ClearClick() {
    if (ConfirmTextErase(Files())) ClearControl();
}
