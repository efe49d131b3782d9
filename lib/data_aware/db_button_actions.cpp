/*
 * Runs one data-set action from a button and keeps the button's face in step with the data. Data
 * link events and changed settings lead to UpdateDataState, which enables the button and, for post
 * and cancel, moves it between an active and an inactive look. The active face is saved on the way
 * into the inactive look and put back on the way out, so code that replaces the active face has to
 * leave the inactive look first. RunClick then acts on the same target link that the state tests
 * use.
 */
#include "lib/data_aware/db_button_actions.h"

#include "lib/application/application.h"
#include "lib/application/application_services.h"
#include "lib/application/form_companion.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/foundation/runtime/message_boxes.h"
#include "lib/foundation/runtime/numbered_texts.h"
#include "lib/groups/config_dialogs.h"
#include "platform/controls/core/application.h"
#include "platform/controls/core/control.h"
#include "platform/data/data_source.h"
#include "platform/data/dataset.h"

namespace {

// "System" message of the delete question; the cancel question is 86.
const Integer DbDeleteQuestion = 79;
const Integer DbCancelQuestion = 86;
// The pictures and captions of dbaFirst to dbaRefresh follow these numbers.
const Integer DbActionImageBase = 74;
// Both bases take the same action value as offset, so an action's caption number is its picture
// number plus 7. Reordering the actions would give the buttons other pictures and captions.
const Integer DbActionLabelBase = 81;

// Relies on the order of the states: dsInactive and dsBrowse do not pass, dsEdit and dsInsert do.
// A null data set does not pass either.
bool IsBeyondBrowsing(const TDataSet* dataSet) { return dataSet && dataSet->State() > dsBrowse; }

// A configured reference on its default is taken as that default's own
// package and number, so that the button keeps it when the setting changes.
void CopyConfiguredLabel(TQzMemoryLabel& target, const TQzMemoryLabel* source) {
    if (source->Id() == -2) target.SetLabel(source->DefaultPkgName(), source->DefaultId());
    else target.Assign(source);
}

}  // namespace

TQzDbButtonActions::TQzDbButtonActions(TComponent* button)
    : FDataLink(std::make_unique<TQzDbButtonDataLink>([this] { UpdateDataState(); })),
      FDataSources(std::make_unique<TQzButtonListDataSources>(button, *this)),
      FInaCaptionId(std::make_unique<TQzMemoryLabel>("", false, -1)),
      FInaImage(std::make_unique<TQzMemoryImage>("", false, -1)),
      FSavedCaptionId(std::make_unique<TQzMemoryLabel>("", false, -1)),
      FSavedImage(std::make_unique<TQzMemoryImage>("", false, -1)) {
    // Each change to the inactive caption reference or picture re-evaluates the button at once,
    // which is why ApplyRoleLook holds UpdateDataState off while it fills them.
    FInaCaptionId->OnChange = [this](TObject*) { UpdateDataState(); };
    FInaImage->OnChange = [this](TObject*) { UpdateDataState(); };
}

TQzDbButtonActions::~TQzDbButtonActions() {
    // Must come first. Releasing the links can still call UpdateDataState, and the derived class
    // that supplies ButtonControl is already destroyed here; the flag makes UpdateDataState return
    // before it asks for the control.
    FGone = true;
    FDataSources.reset();
    FDataLink.reset();
}

// Cannot be called from this class's constructor, since the face functions it uses are pure
// virtual until the derived button exists.
void TQzDbButtonActions::InitFace() {
    BeginFaceUpdate();
    FaceImage()->SetDefault("System", DbActionImageBase + dbaPost);
    FaceCaptionId()->SetDefault("System", DbActionLabelBase + dbaPost);
    if (FaceCaptionId()->IsDefined()) SetFaceCaption(FaceCaptionId()->GetCaption());
    EndFaceUpdate();
}

// A button without a form, or on a form without a companion, is treated as bttSelect.
TQzButtonsType TQzDbButtonActions::FaceButtonsState() {
    TCustomForm* form = GetParentForm(&ButtonControl());
    TQzCForm* companion = form ? FindCForm(form) : nullptr;
    return companion ? companion->StateButtons() : bttSelect;
}

bool TQzDbButtonActions::Settling() const {
    const TComponentState state = const_cast<TQzDbButtonActions*>(this)->ButtonControl().ComponentState();
    return state.Contains(csLoading) || state.Contains(csDestroying);
}

// ---------------------------------------------------------------- setters

void TQzDbButtonActions::SetDataSource(TDataSource* value) {
    FDataLink->SetDataSource(value);
    // Asks for the button to be told when the source is destroyed, so that DataSourceRemoved can
    // let go of it.
    if (value) value->FreeNotification(&ButtonControl());
}

void TQzDbButtonActions::SetDataSources(TQzButtonListDataSources* value) {
    // The value is copied into the button's own list, which is never replaced. Null and the list
    // itself are ignored.
    if (value && value != FDataSources.get()) FDataSources->Assign(value);
}

void TQzDbButtonActions::SetConfirmDelete(bool value) {
    if (value == FConfirmDelete) return;
    FConfirmDelete = value;
    UpdateDataState();
}

void TQzDbButtonActions::SetConfirmCancel(bool value) {
    if (value == FConfirmCancel) return;
    FConfirmCancel = value;
    UpdateDataState();
}

void TQzDbButtonActions::SetInaCaptionId(TQzMemoryLabel* value) { FInaCaptionId->Assign(value); }

void TQzDbButtonActions::SetInaCaption(const TQzMultiLine& value) {
    if (value == FInaCaption) return;
    FInaCaption = value;
    UpdateDataState();
}

void TQzDbButtonActions::SetInaImage(TQzMemoryImage* value) { FInaImage->Assign(value); }

void TQzDbButtonActions::SetInaState(TQzInactiveState value) {
    if (value == FInaState) return;
    FInaState = value;
    UpdateDataState();
}

void TQzDbButtonActions::SetDisableReasons(TQzDisableReasons value) {
    FDisableReasons = value;
    // While the face is being updated or the form is loading, the new reasons are just stored; a
    // later UpdateDataState applies them.
    if (!FaceUpdating() && !Settling()) UpdateDataState();
}

void TQzDbButtonActions::DataSourceRemoved(TComponent* component) {
    auto* source = dynamic_cast<TDataSource*>(component);
    if (!source) return;
    // One source can be both the button's own and an entry of the list, so both places are
    // cleared.
    if (source == DataSource()) SetDataSource(nullptr);
    FDataSources->RemoveDataSource(source);
}

// ---------------------------------------------------------------- state

bool TQzDbButtonActions::PassesDisableReasons(TDataLink* link) {
    const bool active = link->Active();
    const TDataSet* dataSet = link->DataSet();
    // A closed link may have no data set, so its state is taken as dsInactive without asking, and
    // the tests below check active before they touch the data set.
    const TDataSetState state = active ? dataSet->State() : dsInactive;
    const auto has = [this](TQzDisableReason reason) { return FDisableReasons.Contains(reason); };
    if (has(dreBOF) && active && dataSet->Bof()) return false;
    if (has(dreEOF) && active && dataSet->Eof()) return false;
    if (has(dreReadOnly) && active && !dataSet->CanModify()) return false;
    if (has(dreInactive) && !active) return false;
    if (has(dreBrowse) && active && state == dsBrowse) return false;
    if (has(dreEdit) && active && state == dsEdit) return false;
    if (has(dreInsert) && active && state == dsInsert) return false;
    if (has(dreSetKey) && active && state == dsSetKey) return false;
    // Standing at both ends at once means that there are no records.
    if (has(dreEmpty) && active && dataSet->Eof() && dataSet->Bof()) return false;
    // The event is asked last, when no built-in reason has disabled the button. Its flag starts as
    // false, so a handler can add a reason but cannot lift one.
    if (has(dreEvent) && OnDisableReasons) {
        bool disabled = false;
        OnDisableReasons(&ButtonControl(), disabled);
        if (disabled) return false;
    }
    return true;
}

void TQzDbButtonActions::UpdateDataState() {
    if (FGone || Settling() || !Application || Application->ComponentState().Contains(csDestroying)) return;
    TDataLink* link = GetTargetLink();
    const bool active = link->Active();
    const TDataSet* dataSet = link->DataSet();
    // These three are false for a closed link, so the actions that need a position or a writable
    // data set end up disabled without the data set being touched.
    const bool notBof = active && !dataSet->Bof();
    const bool notEof = active && !dataSet->Eof();
    const bool canModify = active && dataSet->CanModify();
    switch (FDbAction) {
        case dbaNone: return;
        case dbaFirst:
        case dbaPrior: SetFaceEnabled(PassesDisableReasons(link) && notBof); return;
        case dbaNext:
        case dbaLast: SetFaceEnabled(PassesDisableReasons(link) && notEof); return;
        case dbaInsert:
        case dbaRefresh: SetFaceEnabled(PassesDisableReasons(link) && canModify); return;
        case dbaDelete:
            // canModify is true only with an active link, so it has to stand before the Bof and
            // Eof calls.
            SetFaceEnabled(PassesDisableReasons(link) && canModify && !(dataSet->Bof() && dataSet->Eof()));
            return;
        case dbaEdit: SetFaceEnabled(PassesDisableReasons(link) && canModify && !link->Editing()); return;
        case dbaPost:
        case dbaCancel:
            // In the designer the button keeps its active face, so the inactive caption and
            // picture do not overwrite the designed ones.
            if (ButtonControl().ComponentState().Contains(csDesigning)) return;
            // The look is settled before the enabled state, because a change of look sets
            // visibility and may itself set the enabled state. A closed data set and one that is
            // merely browsed both give the inactive look.
            SetLookState(!active || dataSet->State() <= dsBrowse ? lksInactive : lksActive);
            if (FLookState == lksActive) SetFaceEnabled(PassesDisableReasons(link) && canModify && link->Editing());
            // An inactive state set while the button already looks inactive
            // must show too.
            else ApplyInactiveState();
            return;
        case dbaCustom: SetFaceEnabled(PassesDisableReasons(link)); return;
    }
}

// ---------------------------------------------------------------- looks

void TQzDbButtonActions::RestoreSavedLook() {
    TQzMemoryLabel* captionId = FaceCaptionId();
    // A plain caption is put back only if no reference was saved; a saved reference brings its own
    // text. The inactive reference is cleared first, so that it does not stay defined beside the
    // plain caption.
    if (!FSavedCaptionId->IsDefined() && !FSavedCaption.empty()) {
        captionId->SetLabel("", -1);
        SetFaceCaption(FSavedCaption);
    }
    if (FSavedCaptionId->IsDefined()) captionId->Assign(FSavedCaptionId.get());
    if (FSavedImage->IsDefined()) FaceImage()->Assign(FSavedImage.get());
    // The saved copies are emptied so that a second restore, or a first switch to the active look
    // with nothing saved, changes no caption or picture.
    FSavedCaption.clear();
    FSavedCaptionId->SetLabel("", -1);
    FSavedImage->SetImage("", -1);
}

void TQzDbButtonActions::SetLookState(TLookState value) {
    // Without this return a second switch to the inactive look would save the inactive face over
    // the active one.
    if (value == FLookState) return;
    FLookState = value;
    if (value == lksInactive) {
        // The active face must be saved before anything below overwrites it. Parts without an
        // inactive counterpart stay on the face as they are.
        FSavedCaption = ButtonControl().Caption();
        FSavedCaptionId->Assign(FaceCaptionId());
        FSavedImage->Assign(FaceImage());
        if (!FInaCaptionId->IsDefined() && !FInaCaption.empty()) {
            FaceCaptionId()->SetLabel("", -1);
            SetFaceCaption(FInaCaption);
        }
        if (FInaCaptionId->IsDefined()) FaceCaptionId()->Assign(FInaCaptionId.get());
        if (FInaImage->IsDefined()) FaceImage()->Assign(FInaImage.get());
        ApplyInactiveState();
    } else if (value == lksActive) {
        RestoreSavedLook();
        SetFaceVisible(true);
    }
}

// istEnabled gives an enabled, visible button, istDisabled a disabled, visible one, and
// istNoVisible a disabled, hidden one.
void TQzDbButtonActions::ApplyInactiveState() {
    SetFaceEnabled(FInaState == InactiveState::istEnabled);
    SetFaceVisible(FInaState != InactiveState::istNoVisible);
}

void TQzDbButtonActions::ApplyActionLook(TQzDbAction action) {
    // Without an action the button gets its active face back if the inactive one is showing.
    // lksNone makes the next UpdateDataState of a post or cancel button choose its look afresh.
    if (action == dbaNone) {
        if (FLookState == lksInactive) RestoreSavedLook();
        FLookState = lksNone;
        return;
    }
    if (action == dbaCustom) return;
    // A post or cancel button with a form role takes its look from ApplyRoleLook instead.
    if ((action == dbaPost || action == dbaCancel) && FaceFormRole() != 0) return;
    FaceImage()->SetImage("System", DbActionImageBase + action);
    FaceCaptionId()->SetLabel("System", DbActionLabelBase + action);
}

void TQzDbButtonActions::ApplyRoleLook() {
    TQzCApplication* application = GetCApplication();
    const Byte role = FaceFormRole();
    if (!application || role == 0) return;
    // Role 8 posts; any other role but 0 cancels.
    const TQzDbAction roleAction = role == 8 ? dbaPost : dbaCancel;
    if (roleAction != FDbAction) {
        FDbAction = roleAction;
        UpdateDataState();
    }
    const TQzButtonsType state = FaceButtonsState();
    // With bttNone the action is still matched to the role, but the face is left alone.
    if (state == bttNone) return;
    TQzCfgMainBtnsForm* config = application->CfgMainBtnsForm();
    TQzCfgBtnOk* ok = config->BtnOk();
    TQzCfgBtnCancel* cancel = config->BtnCancel();
    const bool isOk = role == 8;
    const bool closes = !isOk && state == bttNoSelect;
    const TQzDbAction kept = FDbAction;
    // With dbaNone in place, the UpdateDataState calls set off by the assignments below return
    // without effect, so a half-filled look never shows. ApplyActionLook then leaves the inactive
    // look, so that the captions set below become the active face and are not lost to an older
    // saved one.
    FDbAction = dbaNone;
    ApplyActionLook(dbaNone);
    // The inactive look is the plain form button and the active look the record button. With
    // bttNoSelect an OK button is hidden until a record is edited, and a Cancel button reads as
    // Close; in other states they show the OK and Cancel settings.
    FInaState = isOk && state == bttNoSelect ? InactiveState::istNoVisible : InactiveState::istEnabled;
    CopyConfiguredLabel(*FInaCaptionId, isOk ? ok->StrOkId() : closes ? cancel->StrCloseId() : cancel->StrCancelId());
    FInaCaption = isOk ? ok->StrOk() : closes ? cancel->StrClose() : cancel->StrCancel();
    FInaImage->Assign(isOk ? ok->ImageOk() : closes ? cancel->ImageClose() : cancel->ImageCancel());
    CopyConfiguredLabel(*FaceCaptionId(), isOk ? ok->StrSaveRecordId() : cancel->StrCancelChangesId());
    SetFaceCaption(isOk ? ok->StrSaveRecord() : cancel->StrCancelChanges());
    FaceImage()->Assign(isOk ? ok->ImageSaveRecord() : cancel->ImageCancelChanges());
    FDbAction = kept;
    // The look is still lksNone here, so this call saves the new active face before it shows the
    // inactive one.
    UpdateDataState();
}

// ---------------------------------------------------------------- click

String TQzDbButtonActions::CancelQuestion(TDataLink* link) const {
    String text;
    // If the text is not found the question is left empty, and at most the description prefix
    // remains.
    if (!FindMessageText("System", DbCancelQuestion, text)) text.clear();
    const Integer index = FDataSources->FindByLink(link);
    // A description is added only when one listed source is to be cancelled. An entry described as
    // Orders gives "[Orders] " before the question; when all sources are cancelled, naming one
    // would mislead.
    if (FCancelAllDSources || index < 0) return text;
    const TQzListDataSource* item = FDataSources->Items(index);
    if (!item->DataSource() || !item->DataSource()->DataSet()) return text;
    const String description = item->DescriptionText();
    return description.empty() ? text : "[" + description + "] " + text;
}

void TQzDbButtonActions::CancelAllDataSources() {
    for (Integer i = FDataSources->Count() - 1; i >= 0; --i) {
        TDataSource* source = FDataSources->ItemDataSource(i);
        // The state is read just before each cancel, so a data set that is listed twice, or is
        // also the button's own, is not cancelled again once it is back to browsing.
        if (TDataSet* dataSet = source ? source->DataSet() : nullptr; IsBeyondBrowsing(dataSet)) dataSet->Cancel();
    }
    if (TDataSet* own = FDataLink->DataSet(); IsBeyondBrowsing(own)) own->Cancel();
}

void TQzDbButtonActions::RunClick() {
    TDataSource* own = DataSource();
    // The button's own source decides whether this is a data click at all; without an open one the
    // button acts as a plain button.
    if (FDbAction == dbaNone || FDbAction == dbaCustom || !own || own->State() == dsInactive) {
        InheritedClick();
        return;
    }
    TDataLink* link = GetTargetLink();
    TDataSet* dataSet = link->DataSet();
    switch (FDbAction) {
        case dbaFirst: dataSet->First(); break;
        case dbaPrior: dataSet->Prior(); break;
        case dbaNext: dataSet->Next(); break;
        case dbaLast: dataSet->Last(); break;
        case dbaInsert: dataSet->Insert(); break;
        case dbaEdit: dataSet->Edit(); break;
        case dbaRefresh: dataSet->Refresh(); break;
        case dbaDelete:
            // Any answer but OK leaves the record alone.
            if (FConfirmDelete && StyledMessageBoxId(3, "System", DbDeleteQuestion, {bkiOK, bkiCancel}, bkiOK) != bkiOK)
                return;
            dataSet->Delete();
            break;
        case dbaPost:
            // The checks run whether or not there is something to post, and before the state is
            // read. A check that raises stops both the post and the plain click.
            RunPostChecks();
            if (IsBeyondBrowsing(dataSet)) dataSet->Post();
            else InheritedClick();
            break;
        case dbaCancel:
            if (!IsBeyondBrowsing(dataSet)) {
                InheritedClick();
                break;
            }
            // The question is asked only if the target data set has been modified; an edit without
            // changes is cancelled at once.
            if (FConfirmCancel && dataSet->Modified() &&
                StyledMessageBoxText(3, CancelQuestion(link), {bkiOK, bkiCancel}, bkiOK) != bkiOK)
                return;
            // By default this cancels every listed data set under edit as well as the button's
            // own, not just the target.
            if (FCancelAllDSources) CancelAllDataSources();
            else dataSet->Cancel();
            break;
        default: break;
    }
}

// The cast is made at run time because the actions are a separate base from the control. Null,
// like a control without these actions, gives null.
TQzDbButtonActions* AsDbButton(TControl* control) { return dynamic_cast<TQzDbButtonActions*>(control); }

void InstallDataSourceListPartners() {
    // Changes a copy of the current partners, so the caption button slots set elsewhere survive in
    // whichever order the installers run.
    TQzCompanionPartners partners = CompanionPartners();
    partners.MakeDataSources = [](TQzCForm* companion) -> TCollection* { return new TQzListDataSources(companion); };
    partners.ButtonTargetLink = [](TControl* button) -> TDataLink* {
        TQzDbButtonActions* actions = AsDbButton(button);
        return actions ? actions->GetTargetLink() : nullptr;
    };
    partners.ButtonDataSources = [](TControl* button) -> TQzDataSourceList* {
        TQzDbButtonActions* actions = AsDbButton(button);
        return actions ? actions->DataSources() : nullptr;
    };
    SetCompanionPartners(partners);
}
