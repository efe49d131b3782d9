/*
 * Gives a button its texts, image, flags, privilege and form role, and turns them into the real
 * caption, hint, visibility and enabled state of the control. A setter stores what was asked for
 * and calls Refresh on the concrete class, reached through Self(); ApplyStates then combines those
 * wishes with privilege and role. MakeTextGroups has to run before the groups are used, and the
 * concrete class creates FPrivilege itself. Writes made through TControl:: bypass the button's own
 * setters, so applying the state does not ask for another refresh.
 */
#pragma once
// The methods of TQzSkinnedButton. Only the source that instantiates it for
// a button includes this: the others see the declarations alone.
#include <algorithm>

#include "lib/application/application.h"
#include "lib/application/application_services.h"
#include "lib/controls/skinned_button.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/foundation/privileges/privileges_reference.h"
#include "lib/foundation/references/set_references.h"
#include "lib/foundation/runtime/link_objects.h"
#include "lib/foundation/runtime/master_messages.h"
#include "lib/groups/config_dialogs.h"
#include "lib/groups/control_text_groups.h"
#include "lib/groups/image_groups.h"
#include "platform/controls/core/actions.h"

template <class TBase, class TSelf>
TQzSkinnedButton<TBase, TSelf>::~TQzSkinnedButton() = default;

template <class TBase, class TSelf>
void TQzSkinnedButton<TBase, TSelf>::MakeTextGroups(const TNotifyEvent& changed) {
    // Handlers are attached after construction, so nothing a group does while it is being built
    // can reach the half-made button.
    FCaptionId = std::make_unique<TQzMemoryLabel>("", false, -1);
    FCaptionId->OnChange = changed;
    FText = std::make_unique<TQzButtonText>(this);
    FText->OnChange = changed;
    FImage = std::make_unique<TQzButtonImage>(this);
    FImage->OnChange = changed;
}

template <class TBase, class TSelf>
void TQzSkinnedButton<TBase, TSelf>::GroupChanged(TObject*) {
    Self().Refresh();
}

template <class TBase, class TSelf>
void TQzSkinnedButton<TBase, TSelf>::ColBoxChanged(TObject* sender) {
    // Naming a frame colour asks for a single frame in it.
    if (!Self().IsUpdating() && !Self().FSetColBox->Name().empty()) Self().FShape->SetBorderStyle(bosSingle);
    GroupChanged(sender);
}

template <class TBase, class TSelf>
void TQzSkinnedButton<TBase, TSelf>::Loaded() {
    TBase::Loaded();
    Self().FLink->Loaded();
}

template <class TBase, class TSelf>
void TQzSkinnedButton<TBase, TSelf>::LinkLoaded() {
    // The state goes first because updating it may resize the button to a fixed skin size; the
    // alignment is then saved from the settled bounds.
    Self().UpdateState();
    SaveAlignInfo(this, FAlignInfo);
}

// ---------------------------------------------------------------- setters

template <class TBase, class TSelf>
void TQzSkinnedButton<TBase, TSelf>::SetCaptionId(TQzMemoryLabel* value) {
    // The value is copied into the button's own label and the pointer is not kept. Null and
    // self-assignment do nothing.
    if (value && value != FCaptionId.get()) FCaptionId->Assign(value);
}

template <class TBase, class TSelf>
void TQzSkinnedButton<TBase, TSelf>::SetHint(const String& value) {
    if (value == FHint) return;
    FHint = value;
    // The hint shown is the control's own, which the button's look writes
    // only when it is remade: a hint given while the button's changes are
    // held back would otherwise wait, unseen, for some later change.
    this->TControl::SetHint(value);
    Self().Refresh();
}

template <class TBase, class TSelf>
void TQzSkinnedButton<TBase, TSelf>::SetText(TQzButtonText* value) {
    if (value && value != FText.get()) FText->Assign(value);
}

template <class TBase, class TSelf>
void TQzSkinnedButton<TBase, TSelf>::SetImage(TQzButtonImage* value) {
    if (value && value != FImage.get()) FImage->Assign(value);
}

template <class TBase, class TSelf>
void TQzSkinnedButton<TBase, TSelf>::SetMargin(Integer value) {
    // Clamping comes before the comparison: with a margin of -1, a request for -5 becomes -1 and
    // causes no refresh.
    value = std::max<Integer>(value, -1);
    if (value == FMargin) return;
    FMargin = value;
    Self().Refresh();
}

template <class TBase, class TSelf>
void TQzSkinnedButton<TBase, TSelf>::SetShadow(bool value) {
    if (value == FShadow) return;
    FShadow = value;
    Self().Refresh();
}

template <class TBase, class TSelf>
void TQzSkinnedButton<TBase, TSelf>::SetFlat(bool value) {
    if (value == FFlat) return;
    FFlat = value;
    Self().Refresh();
}

template <class TBase, class TSelf>
void TQzSkinnedButton<TBase, TSelf>::SetPrivilege(TQzPrivilege* value) {
    if (value && value != FPrivilege.get()) FPrivilege->Assign(value);
}

template <class TBase, class TSelf>
void TQzSkinnedButton<TBase, TSelf>::SetVisible(bool value) {
    if (value == FVisible) return;
    FVisible = value;
    Self().Refresh();
}

// ---------------------------------------------------------------- state

template <class TBase, class TSelf>
bool TQzSkinnedButton<TBase, TSelf>::IsVisibleEffective() const {
    // Privilege levels 1 and 2 let the button show. With a role and state bttNoSelect, a forCancel
    // button stays and a forOk button disappears; bttSelect shows both.
    if (!FVisible) return false;
    const Byte level = FPrivilege->Level();
    if (level != 1 && level != 2) return false;
    const Byte role = Self().FFormRole;
    if (role == forNone || FFormButtonsState == bttSelect) return true;
    return role == forCancel && FFormButtonsState == bttNoSelect;
}

template <class TBase, class TSelf>
void TQzSkinnedButton<TBase, TSelf>::ApplyStates() {
    const bool enabled = Self().IsEnabledEffective();
    this->TControl::SetVisible(IsVisibleEffective());
    this->TControl::SetEnabled(enabled);
    this->TControl::SetHint(FHint);
    // A disabled button shows no hint.
    this->SetShowHint(enabled);
    // A defined label wins over the plain texts. Its hint also replaces FHint, so later
    // comparisons with FHint see the text in use.
    if (FCaptionId->IsDefined()) {
        this->TControl::SetCaption(FCaptionId->GetCaption());
        FHint = FCaptionId->GetHint();
        this->TControl::SetHint(FHint);
    }
}

// ---------------------------------------------------------------- form roles

template <class TBase, class TSelf>
void TQzSkinnedButton<TBase, TSelf>::SetFormButtonsState(TQzButtonsType state) {
    FFormButtonsState = state;
    Self().ApplyFormRoleSkin();
}

template <class TBase, class TSelf>
void TQzSkinnedButton<TBase, TSelf>::FollowAction(const TCustomAction& action, bool checkDefaults) {
    // With checkDefaults, the action fills in just what still looks untouched. A button named
    // Button1 with caption "Button1" takes the action's caption, while one captioned "Save" keeps
    // its own.
    const String caption = this->Caption();
    if (!checkDefaults || caption.empty() || caption == this->Name()) Self().SetCaption(action.Caption());
    if (!checkDefaults || FEnabled) Self().SetEnabled(action.Enabled());
    if (!checkDefaults || FHint.empty()) SetHint(action.Hint());
    if (!checkDefaults || FVisible) SetVisible(action.Visible());
}

template <class TBase, class TSelf>
void TQzSkinnedButton<TBase, TSelf>::ApplyRoleTexts() {
    TQzCApplication* application = GetCApplication();
    const Byte role = Self().FFormRole;
    if (!application || role == forNone) return;
    TQzCfgMainBtnsForm* config = application->CfgMainBtnsForm();
    TQzLinkEvt& link = *Self().FLink;
    // The label and the image report their changes one by one; while the link is held, Refresh
    // ignores these reports.
    link.BeginUpdate();
    if (role == forOk) {
        FCaptionId->Assign(config->BtnOk()->StrOkId());
        // The plain caption counts when the label is not defined, since ApplyStates then leaves
        // the control's caption as it is.
        this->TControl::SetCaption(config->BtnOk()->StrOk());
        FImage->Image()->Assign(config->BtnOk()->ImageOk());
    } else if (FFormButtonsState == bttSelect) {
        FCaptionId->Assign(config->BtnCancel()->StrCancelId());
        this->TControl::SetCaption(config->BtnCancel()->StrCancel());
        FImage->Image()->Assign(config->BtnCancel()->ImageCancel());
    } else if (FFormButtonsState == bttNoSelect) {
        // With nothing to select, the cancel button takes the close texts and image.
        FCaptionId->Assign(config->BtnCancel()->StrCloseId());
        this->TControl::SetCaption(config->BtnCancel()->StrClose());
        FImage->Image()->Assign(config->BtnCancel()->ImageClose());
    }
    link.EndUpdate();
}
