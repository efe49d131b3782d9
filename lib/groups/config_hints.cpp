/*
 * Keeps the look of hint windows in one persistent object made of a skin, four set references and
 * two plain values. A change inside a part comes back through PartChanged to the virtual Changed,
 * which posts a reset message to the active application's form and then fires OnChange. Assign
 * silences the parts while it copies them, so a whole copy ends in a single Changed.
 */
#include "lib/groups/config_hints.h"

#include "lib/foundation/references/set_references.h"
#include "lib/foundation/runtime/master_messages.h"
#include "lib/groups/group_support.h"
#include "lib/groups/groups_application.h"
#include "platform/classes/properties.h"
#include "platform/controls/core/application.h"
#include "platform/controls/core/form.h"
#include "platform/rtl/scope_exit.h"
#include "platform/windows/windows.h"

QZ_PUBLISHED(TQzCfgHints, TPersistent) {
    prop("Skin", &T::Skin, &T::SetSkin);
    prop("SetBackGround", &T::SetBackGround, &T::SetSetBackGround);
    prop("SetFont", &T::SetFont, &T::SetSetFont);
    prop("SetColText", &T::SetColText, &T::SetSetColText);
    prop("SetColShadow", &T::SetColShadow, &T::SetSetColShadow);
    // The defaults given here have to equal the initial values of FFontStyle and FSpacing3D, since
    // a value at its default is left out when the object is written.
    prop("FontStyle", &T::FontStyle, &T::SetFontStyle).def(hfsNormal);
    prop("Spacing3D", &T::Spacing3D, &T::SetSpacing3D).def(1);
    prop("OnChange", &T::OnChange);
}

TQzCfgHints::TQzCfgHints(TQzCApplication* application)
    : FApplication(application), FSkin(std::make_unique<TQzCfgHintsSkin>()) {
    const TNotifyEvent changed(this, &TQzCfgHints::PartChanged);
    FSkin->OnChange = changed;
    FSetBackGround = NewGroupSetBackGround("Dft_HintBG", true, changed);
    FSetFont = NewGroupSetFont("Dft_Font", true, changed);
    FSetColText = NewGroupSetColor("Dft_ColText", true, changed);
    FSetColShadow = NewGroupSetColor("Dft_ColShadow", true, changed);
}

// Defined here because the header only declares the set classes, and unique_ptr needs the full
// types to delete them.
TQzCfgHints::~TQzCfgHints() = default;

void TQzCfgHints::SetSkin(TQzCfgHintsSkin* value) { FSkin->Assign(value); }
void TQzCfgHints::SetSetBackGround(TQzSetBackGround* value) { FSetBackGround->Assign(value); }
void TQzCfgHints::SetSetFont(TQzSetFont* value) { FSetFont->Assign(value); }
void TQzCfgHints::SetSetColText(TQzSetColor* value) { FSetColText->Assign(value); }
void TQzCfgHints::SetSetColShadow(TQzSetColor* value) { FSetColShadow->Assign(value); }

void TQzCfgHints::Assign(const TPersistent* source) {
    const auto* hints = As<TQzCfgHints>(source);
    if (!hints) {
        TPersistent::Assign(source);
        return;
    }
    {
        TQzChangeHold hold(OnChange);
        // The parts report to the virtual Changed, which posts; one post
        // follows below.
        const TNotifyEvent quiet([](TObject*) {});
        // The same binding as in the constructor, kept at hand to put the handlers back. Holding
        // OnChange alone would not be enough: five parts could still cause five posts.
        const TNotifyEvent changed(this, &TQzCfgHints::PartChanged);
        TQzSetReference* refs[] = {FSetBackGround.get(), FSetFont.get(), FSetColText.get(), FSetColShadow.get()};
        for (TQzSetReference* ref : refs) ref->OnChange = quiet;
        FSkin->OnChange = quiet;
        {
            // Restores the handlers even when one of the copies below throws; otherwise the parts
            // would stay silent for good.
            TScopeExit undo([&] {
                for (TQzSetReference* ref : refs) ref->OnChange = changed;
                FSkin->OnChange = changed;
            });
            FSkin->Assign(hints->FSkin.get());
            FSetBackGround->Assign(hints->FSetBackGround.get());
            FSetFont->Assign(hints->FSetFont.get());
            FSetColText->Assign(hints->FSetColText.get());
            FSetColShadow->Assign(hints->FSetColShadow.get());
        }
        FSpacing3D = hints->FSpacing3D;
        FFontStyle = hints->FFontStyle;
    }
    // Runs after the hold has ended, so OnChange can fire here.
    Changed();
}

void TQzCfgHints::Changed() {
    const TComponentState state = GroupsApplicationState(FApplication);
    const bool quiet = state.Contains(csLoading) || state.Contains(csDesigning);
    TQzCApplication* active = ActiveGroupsApplication();
    // The global is qualified because a plain Application would name the method of this class.
    if (!quiet && active && ::Application && ::Application->ShowHint()) {
        TCustomForm* form = GroupsApplicationOwnerForm(active);
        // Posting returns at once, so the form handles the reset later. A form without a window is
        // skipped.
        if (form && form->HandleAllocated()) PostMessage(form->Handle(), MasterMessage(), mmcHintSettingsReset, 0);
    }
    // Fires while loading or designing too; only the post is left out then.
    if (OnChange) OnChange(this);
}
