/*
 * Gives a bit button and a speed button the behaviour of one data-set action. Both classes join a
 * visual base with TQzDbButtonActions, and the code here supplies what differs between the two,
 * above all when a new action may be applied. SetDbAction stores the value first, then runs
 * ApplyActionLook and UpdateDataState unless the button is settling or holds a form role. Clicks
 * go to RunClick, removed components to DataSourceRemoved, and LinkLoaded works out the data state
 * once more after loading.
 */
#include "lib/data_aware/db_buttons.h"

#include "lib/application/application_services.h"
#include "lib/application/form_companion.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/foundation/privileges/privileges_reference.h"
#include "lib/foundation/runtime/master_messages.h"
#include "lib/groups/control_groups.h"
#include "lib/groups/control_text_groups.h"
#include "lib/groups/image_groups.h"
#include "platform/classes/class_registry.h"
#include "platform/classes/properties.h"
#include "platform/data/data_source.h"

namespace {

// The constant exists for the side effect of its initialiser, which registers both classes during
// static initialisation, so that they can be found by class name.
const bool dbButtonsRegistered = [] {
    RegisterClass(TQzDbBitBtn::StaticClass());
    RegisterClass(TQzDbSpeedButton::StaticClass());
    return true;
}();

// Auto-repeat interval of a speed button that steps through records.
const Integer DbStepRepeatTime = 50;

// A button shows when its own flag is set and the privilege level is 1 or 2; level 0 or 3 hides it
// even with the flag set. Once visible is true the privilege is dereferenced, so it must not be
// null.
bool VisibleByPrivilege(bool visible, const TQzPrivilege* privilege) {
    return visible && (privilege->Level() == 1 || privilege->Level() == 2);
}

}  // namespace

// The published properties both buttons add, declared once for either class.
template <class T, class B>
void PublishDbButton(B& b) {
    b.prop("DataSource", &T::DataSource, &T::SetDataSource);
    b.prop("DataSources", &T::DataSources, &T::SetDataSources);
    b.prop("DbAction", &T::DbAction, &T::SetDbAction).def(dbaPost);
    b.prop("CancelAllDSources", &T::CancelAllDSources, &T::SetCancelAllDSources).def(true);
    b.prop("ConfirmDelete", &T::ConfirmDelete, &T::SetConfirmDelete).def(true);
    b.prop("ConfirmCancel", &T::ConfirmCancel, &T::SetConfirmCancel).def(true);
    b.prop("InaCaptionId", &T::InaCaptionId, &T::SetInaCaptionId);
    b.prop("InaCaption", &T::InaCaption, &T::SetInaCaption).def("");
    b.prop("InaImage", &T::InaImage, &T::SetInaImage);
    b.prop("InaState", &T::InaState, &T::SetInaState).def(InactiveState::istDisabled);
    b.prop("DisableReasons", &T::DisableReasons, &T::SetDisableReasons).def(TQzDisableReasons{});
    b.prop("OnDisableReasons", &T::OnDisableReasons);
}

QZ_PUBLISHED(TQzDbBitBtn, TQzCustomBitBtn) { PublishDbButton<T>(*this); }
QZ_PUBLISHED(TQzDbSpeedButton, TQzCustomSpeedButton) { PublishDbButton<T>(*this); }

// ---------------------------------------------------------------- bit button

TQzDbBitBtn::TQzDbBitBtn(TComponent* owner) : TQzCustomBitBtn(owner), TQzDbButtonActions(this) {
    // Both bases are complete when this body runs, so virtual calls made from here reach this
    // class's own overrides, which a base constructor could not do.
    InitFace();
    SetHeight(37);
}

TQzMemoryImage* TQzDbBitBtn::FaceImage() const { return Image()->Image(); }

void TQzDbBitBtn::SetDbAction(TQzDbAction value) {
    // Under a form role the value is dropped, not kept for later. The speed button differs here:
    // it stores the value and skips just the look.
    if (value == DbAction() || FFormRole != 0) return;
    StoreDbAction(value);
    // The test comes after the store, so an action set while the button settles is kept though its
    // look is not applied here.
    if (Settling()) return;
    ApplyActionLook(value);
    UpdateDataState();
}

// A value still being typed is committed first, so that the check of required controls sees it.
// Without a parent form neither step runs; without a companion just the commit is left out.
void TQzDbBitBtn::RunPostChecks() {
    TCustomForm* form = GetParentForm(this);
    TQzCForm* companion = form ? FindCForm(form) : nullptr;
    if (companion && CheckValuesPending()) companion->CommitActiveControl();
    if (form && CheckRequireds()) ValidateFormControls(form);
}

void TQzDbBitBtn::Click() { RunClick(); }

bool TQzDbBitBtn::IsVisibleEffective() const { return VisibleByPrivilege(Visible(), Privilege()); }

// A yes from the base is final. Otherwise the answer is yes for dbaCancel alone, and then just
// while CheckValuesPending is false.
bool TQzDbBitBtn::DropsTypedValues() const {
    if (TQzCustomBitBtn::DropsTypedValues()) return true;
    // A delete the user may still decline is no reason to lose what was typed.
    return !CheckValuesPending() && DbAction() == dbaCancel;
}

void TQzDbBitBtn::ApplyFormRoleSkin() {
    ApplyRoleLook();
    UpdateState();
}

bool TQzDbBitBtn::ExecuteAction(TBasicAction* action) {
    // The base has the first claim: the short circuit hands the action to the data link just when
    // the base has not taken it, so the two do not both run it.
    return TQzCustomBitBtn::ExecuteAction(action) || OwnDataLink()->ExecuteAction(action);
}

bool TQzDbBitBtn::UpdateAction(TBasicAction* action) {
    return TQzCustomBitBtn::UpdateAction(action) || OwnDataLink()->UpdateAction(action);
}

void TQzDbBitBtn::Notification(TComponent* component, TOperation operation) {
    TQzCustomBitBtn::Notification(component, operation);
    // Insertions are of no interest here. A removal is passed on so that a data source about to go
    // is not kept as a stale pointer.
    if (operation == opRemove) DataSourceRemoved(component);
}

void TQzDbBitBtn::LinkLoaded() {
    TQzCustomBitBtn::LinkLoaded();
    UpdateDataState();
}

// ---------------------------------------------------------------- speed button

TQzDbSpeedButton::TQzDbSpeedButton(TComponent* owner) : TQzCustomSpeedButton(owner), TQzDbButtonActions(this) {
    InitFace();
    // Comes after InitFace, so a new speed button starts with its caption hidden.
    Text()->SetVisible(false);
}

TQzMemoryImage* TQzDbSpeedButton::FaceImage() const { return Image()->Image(); }

void TQzDbSpeedButton::SetDbAction(TQzDbAction value) {
    if (value == DbAction()) return;
    StoreDbAction(value);
    // The action is already stored at this point; an update block, settling or a form role holds
    // back just the look and the data state.
    if (IsUpdating() || Settling() || FormRole() != 0) return;
    Repeats()->SetActive(false);
    ApplyActionLook(value);
    UpdateDataState();
}

void TQzDbSpeedButton::ApplyActionLook(TQzDbAction action) {
    // Repeating is switched off for any action and then on again for Prior and Next, so a change
    // from dbaNext to dbaPost leaves no repeat running.
    Repeats()->SetActive(false);
    if (action == dbaPrior || action == dbaNext) {
        Repeats()->SetActive(true);
        Repeats()->SetNextTime(DbStepRepeatTime);
    }
    TQzDbButtonActions::ApplyActionLook(action);
}

void TQzDbSpeedButton::Click() { RunClick(); }

bool TQzDbSpeedButton::IsVisibleEffective() const { return VisibleByPrivilege(Visible(), Privilege()); }

void TQzDbSpeedButton::ApplyFormRoleSkin() {
    ApplyRoleLook();
    // Inside an update block the state is not worked out again here. The bit button needs no such
    // test, since it reports FaceUpdating as false throughout.
    if (!IsUpdating()) UpdateState();
}

bool TQzDbSpeedButton::ExecuteAction(TBasicAction* action) {
    return TQzCustomSpeedButton::ExecuteAction(action) || OwnDataLink()->ExecuteAction(action);
}

bool TQzDbSpeedButton::UpdateAction(TBasicAction* action) {
    return TQzCustomSpeedButton::UpdateAction(action) || OwnDataLink()->UpdateAction(action);
}

void TQzDbSpeedButton::Notification(TComponent* component, TOperation operation) {
    TQzCustomSpeedButton::Notification(component, operation);
    if (operation == opRemove) DataSourceRemoved(component);
}

void TQzDbSpeedButton::LinkLoaded() {
    TQzCustomSpeedButton::LinkLoaded();
    UpdateDataState();
}
