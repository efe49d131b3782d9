/*
 * Keeps a text control's window in line with its settings. The constructor makes the parts and
 * sends most of their changes through FLink, whose OnChange runs UpdateState; the control's own
 * setters store the request and call UpdateState themselves unless IsUpdating holds them back.
 * UpdateState then writes the effective values to the window, the caption label, the shadow and
 * the bound bar. On request GetPopupMenu builds a menu from the derived control's entries, and a
 * chosen entry comes back through RunPopupAction, which needs the adapter that MakeBlob creates.
 */
#pragma once
// The methods of TQzTextControl. Only the source that instantiates it for a
// control includes this: the others see the declarations alone.
#include "lib/controls/label_basic.h"
#include "lib/controls/label_caption.h"
#include "lib/controls/menu_components.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/foundation/privileges/privileges_reference.h"
#include "lib/foundation/references/default_sets.h"
#include "lib/foundation/references/set_references.h"
#include "lib/foundation/runtime/link_objects.h"
#include "lib/foundation/runtime/master_messages.h"
#include "lib/text_controls/text_bar.h"
#include "lib/text_controls/text_control.h"
#include "lib/text_controls/text_frame.h"
#include "lib/text_controls/text_popup.h"
#include "platform/classes/component.h"
#include "platform/controls/stock/shape.h"
#include "platform/windows/windows.h"

// ---------------------------------------------------------------- life

template <class TBase, class TSelf, class TTextGroup, class TBlob>
TQzTextControl<TBase, TSelf, TTextGroup, TBlob>::TQzTextControl(TComponent* owner) : TInput(owner), FBars(*this) {
    FLink = std::make_unique<TQzLinkEvt>(this, lnkControl);
    FLink->OnChange = [this](TObject*) { UpdateState(); };
    // Self is resolved when the event fires and not here, where the derived control is not yet
    // constructed.
    FLink->OnLoaded = [this](TObject*) { Self().AfterLoaded(); };
    FLink->OnNotify = [this](Integer code, void*) {
        if (code == mmcRefAdjustChanged) UpdateState();
    };
    // Each part below gets a copy of this handler, which looks up FLink when it runs; the link
    // therefore has to exist before a part reports a change.
    const TNotifyEvent changed = [this](TObject* sender) { FLink->Changed(sender); };

    // Owned by the control as a component, hence the plain pointer. Its click handlers read the
    // control's events at the time of the click and pass the control, not the label, as sender.
    FCaptionLabel = new TQzSingleLabel(this);
    FCaptionLabel->OnClick = [this](TObject*) {
        if (OnLabelClick) OnLabelClick(this);
    };
    FCaptionLabel->OnDblClick = [this](TObject*) {
        if (OnLabelDblClick) OnLabelDblClick(this);
    };
    FILabel = std::make_unique<TQzTopILabel>(this, FCaptionLabel);
    // Label changes go straight to LabelChanged and do not pass through the link as the other
    // parts' changes do.
    FILabel->OnChange = [this](TObject*) { this->LabelChanged(); };
    FText = std::make_unique<TTextGroup>(this);
    FText->OnChange = changed;
    FCaptionId = std::make_unique<TQzMemoryLabel>("", false, -1);
    FCaptionId->OnChange = changed;
    FSetBackGround = std::make_unique<TQzSetBackGround>(FindDefaultSetBackGround("Dft_EdBackGround"));
    FSetBackGround->OnChange = changed;
    FSetBackGroundCorner = std::make_unique<TQzSetBackGround>(FindDefaultSetBackGround("Dft_BackGround"));
    FSetBackGroundCorner->OnChange = changed;
    FSetColBox = std::make_unique<TQzSetColor>(FindDefaultSetColor("Dft_ColBox"));
    FSetColBox->OnChange = changed;
    FSetColSelBox = std::make_unique<TQzSetColor>(FindDefaultSetColor("Dft_ColBox"));
    FSetColSelBox->OnChange = changed;
    FPrivilege = std::make_unique<TQzPrivilege>();
    FPrivilege->OnChange = changed;

    // The platform's own border stays off, since the style in use is kept in FBorderStyle. The
    // qualified call is needed because this class has a SetBorderStyle of its own with another
    // type.
    this->TCustomEdit::SetBorderStyle(bsNone);
    this->SetParentColor(false);
    this->SetParentFont(false);
    this->SetParentShowHint(false);
    this->SetShowHint(true);
    TControlStyle style = this->ControlStyle();
    // Without this the platform would put the control's name into its text when the control is
    // named.
    style.Exclude(csSetCaption);
    this->SetControlStyle(style);
}

template <class TBase, class TSelf, class TTextGroup, class TBlob>
TQzTextControl<TBase, TSelf, TTextGroup, TBlob>::~TQzTextControl() {
    // The bar goes first, while the parts still exist. The TSelf part is already destroyed here,
    // so LetGoOfControl must not call into it.
    if (FBar) FBar->LetGoOfControl();
    FBar = nullptr;
    // An assigned menu belongs to someone else; only the automatic one is unhooked and deleted.
    if (FAutoMenu && this->PopupMenu() == FAutoMenu) this->SetPopupMenu(nullptr);
    delete FAutoMenu;
    FAutoMenu = nullptr;
    FPrivilege.reset();
    FBlob.reset();
    // The caption label is one of the control's components and goes with them.
    FILabel.reset();
    // Once the link is gone IsUpdating answers true, so a late setter call no longer runs
    // UpdateState.
    FLink.reset();
}

template <class TBase, class TSelf, class TTextGroup, class TBlob>
void TQzTextControl<TBase, TSelf, TTextGroup, TBlob>::BeginUpdate() {
    // Must be paired with EndUpdate: as long as the link's count is above zero the setters leave
    // out their refresh.
    FLink->BeginUpdate();
}

template <class TBase, class TSelf, class TTextGroup, class TBlob>
void TQzTextControl<TBase, TSelf, TTextGroup, TBlob>::EndUpdate() {
    FLink->EndUpdate();
}

template <class TBase, class TSelf, class TTextGroup, class TBlob>
bool TQzTextControl<TBase, TSelf, TTextGroup, TBlob>::IsUpdating() const {
    // A control without its link counts as updating, which covers the time before the constructor
    // has made it and after the destructor has dropped it.
    if (!FLink || FLink->UpdateCount() > 0 || this->ComponentState().Contains(csLoading)) return true;
    const auto* owner = this->Owner();
    return owner && owner->ComponentState().Contains(csLoading);
}

template <class TBase, class TSelf, class TTextGroup, class TBlob>
void TQzTextControl<TBase, TSelf, TTextGroup, TBlob>::Loaded() {
    // The inherited step comes first because it ends the loading state, which IsUpdating would
    // otherwise still report to the steps after it.
    TInput::Loaded();
    FLink->Loaded();
    this->RebuildBars();
}

template <class TBase, class TSelf, class TTextGroup, class TBlob>
void TQzTextControl<TBase, TSelf, TTextGroup, TBlob>::SetName(const String& value) {
    const auto* ownerControl = As<TControl>(this->Owner());
    const bool ownerLoading = ownerControl && ownerControl->ComponentState().Contains(csLoading);
    // Decided before the name changes, as it compares the caption with the old name. Renaming
    // Memo1 to Notes turns the caption "Memo1" into "Notes" but leaves "Remarks" alone. While the
    // owner loads, the caption is left as it is.
    const bool follow = FCaptionLabel && !ownerLoading && FILabel->Caption() == this->Name();
    TInput::SetName(value);
    if (follow) FILabel->SetCaption(value);
}

template <class TBase, class TSelf, class TTextGroup, class TBlob>
void TQzTextControl<TBase, TSelf, TTextGroup, TBlob>::Notification(TComponent* component, TOperation operation) {
    TInput::Notification(component, operation);
    // The control holds these components by plain pointer, so it has to forget one that is freed
    // elsewhere. The bar is no component to this class and must leave through DetachBar.
    if (operation != opRemove) return;
    if (component == FShadowShape) FShadowShape = nullptr;
    if (component == FAutoMenu) FAutoMenu = nullptr;
    FBars.Forget(component);
}

template <class TBase, class TSelf, class TTextGroup, class TBlob>
void TQzTextControl<TBase, TSelf, TTextGroup, TBlob>::AttachBar(TQzTextBar* bar) {
    // The old bar lets go before the new one is stored, so a DetachBar it calls on the way cannot
    // wipe out the new binding. Attaching the same bar twice changes nothing, and null just
    // releases the old one.
    if (FBar && FBar != bar) FBar->LetGoOfControl();
    FBar = bar;
}

template <class TBase, class TSelf, class TTextGroup, class TBlob>
void TQzTextControl<TBase, TSelf, TTextGroup, TBlob>::SyncBar() {
    if (FBar) FBar->RefreshFromControl();
}

// ---------------------------------------------------------------- setters

template <class TBase, class TSelf, class TTextGroup, class TBlob>
void TQzTextControl<TBase, TSelf, TTextGroup, TBlob>::SetTextGroup(TTextGroup* value) {
    // The control keeps its own object, with its change handler, and never holds on to the
    // caller's pointer. The other setters that use Assign work the same way.
    FText->Assign(value);
}

template <class TBase, class TSelf, class TTextGroup, class TBlob>
void TQzTextControl<TBase, TSelf, TTextGroup, TBlob>::SetILabel(TQzILabel* value) {
    FILabel->Assign(value);
}

template <class TBase, class TSelf, class TTextGroup, class TBlob>
void TQzTextControl<TBase, TSelf, TTextGroup, TBlob>::SetCaptionId(TQzMemoryLabel* value) {
    FCaptionId->Assign(value);
}

template <class TBase, class TSelf, class TTextGroup, class TBlob>
void TQzTextControl<TBase, TSelf, TTextGroup, TBlob>::SetSetBackGround(TQzSetBackGround* value) {
    FSetBackGround->Assign(value);
}

template <class TBase, class TSelf, class TTextGroup, class TBlob>
void TQzTextControl<TBase, TSelf, TTextGroup, TBlob>::SetSetBackGroundCorner(TQzSetBackGround* value) {
    FSetBackGroundCorner->Assign(value);
}

template <class TBase, class TSelf, class TTextGroup, class TBlob>
void TQzTextControl<TBase, TSelf, TTextGroup, TBlob>::SetSetColBox(TQzSetColor* value) {
    FSetColBox->Assign(value);
}

template <class TBase, class TSelf, class TTextGroup, class TBlob>
void TQzTextControl<TBase, TSelf, TTextGroup, TBlob>::SetSetColSelBox(TQzSetColor* value) {
    FSetColSelBox->Assign(value);
}

template <class TBase, class TSelf, class TTextGroup, class TBlob>
void TQzTextControl<TBase, TSelf, TTextGroup, TBlob>::SetPrivilege(TQzPrivilege* value) {
    FPrivilege->Assign(value);
}

template <class TBase, class TSelf, class TTextGroup, class TBlob>
void TQzTextControl<TBase, TSelf, TTextGroup, TBlob>::SetVisible(bool value) {
    FVisible = value;
    // The window gets the effective state at once, even during an update; only the full refresh
    // waits. A request for true can leave the window hidden while FVisible remembers it.
    this->TControl::SetVisible(this->IsEffectivelyVisible());
    if (!IsUpdating()) UpdateState();
}

template <class TBase, class TSelf, class TTextGroup, class TBlob>
void TQzTextControl<TBase, TSelf, TTextGroup, TBlob>::SetEnabled(bool value) {
    FEnabled = value;
    this->TControl::SetEnabled(this->IsAllowed());
    if (!IsUpdating()) UpdateState();
}

template <class TBase, class TSelf, class TTextGroup, class TBlob>
void TQzTextControl<TBase, TSelf, TTextGroup, TBlob>::SetReadOnly(bool value) {
    FReadOnly = value;
    // Unlike visibility and enabling, a read-only request made during an update reaches the window
    // only with the next UpdateState.
    if (!IsUpdating()) UpdateState();
}

template <class TBase, class TSelf, class TTextGroup, class TBlob>
void TQzTextControl<TBase, TSelf, TTextGroup, TBlob>::SetShadow(bool value) {
    FShadow = value;
    if (!IsUpdating()) UpdateState();
}

template <class TBase, class TSelf, class TTextGroup, class TBlob>
void TQzTextControl<TBase, TSelf, TTextGroup, TBlob>::SetEditLines(Integer value) {
    FEditLines = value;
    if (!IsUpdating()) UpdateState();
}

template <class TBase, class TSelf, class TTextGroup, class TBlob>
void TQzTextControl<TBase, TSelf, TTextGroup, TBlob>::SetBorderStyle(TQzBorderStyle value) {
    if (value == FBorderStyle) return;
    FBorderStyle = value;
    // An existing window is made again to show the new border; without one, storing the value is
    // enough.
    if (this->HandleAllocated()) this->RecreateEditWindow();
}

// ---------------------------------------------------------------- refresh

template <class TBase, class TSelf, class TTextGroup, class TBlob>
void TQzTextControl<TBase, TSelf, TTextGroup, TBlob>::UpdateState() {
    // The order matters: states and caption are settled first, then the size, then the label and
    // shadow that are placed around it, and the bar is told when the values it shows are final.
    const TQzAlignment alignment = FText->Alignment();
    // Whatever is neither centred nor right-aligned is shown left-aligned.
    const TAlignment windowAlignment = alignment == aliCenter  ? taCenter
                                       : alignment == aliRight ? taRightJustify
                                                               : taLeftJustify;
    // Alignment and word wrap are written only when they differ, as the platform may have to
    // rebuild the window for either.
    if (this->Alignment() != windowAlignment) this->SetAlignment(windowAlignment);
    if (this->WordWrap() != FText->WordWrap()) this->SetWordWrap(FText->WordWrap());
    // These calls name the platform's class on purpose: the control's own setters would overwrite
    // the requested states and call UpdateState again without end.
    this->TControl::SetVisible(this->IsEffectivelyVisible());
    this->TCustomEdit::SetReadOnly(this->IsEffectivelyReadOnly());
    this->TControl::SetEnabled(this->IsAllowed());
    // A defined caption id replaces caption and hint on every refresh, so values set by hand last
    // only while none is defined.
    if (FCaptionId->IsDefined()) {
        FCaptionLabel->SetValue(Variant(FCaptionId->GetCaption()));
        this->SetHint(FCaptionId->GetHint());
    }
    if (this->ShowHint()) FCaptionLabel->SetHint(this->Hint());
    Self().ApplyTextSets();
    this->SizeToLines();
    FCaptionLabel->UpdateState();
    this->PlaceLabel();
    this->PlaceShadow();
    SyncBar();
    FCaptionLabel->SetEnabled(this->IsAllowed());
    FCaptionLabel->SetReadOnly(this->IsEffectivelyReadOnly());
    RedrawTextFrame(*this);
}

// ---------------------------------------------------------------- popup menu

template <class TBase, class TSelf, class TTextGroup, class TBlob>
TPopupMenu* TQzTextControl<TBase, TSelf, TTextGroup, TBlob>::GetPopupMenu() const {
    // A menu assigned to the control takes precedence, and at design time no automatic one is
    // made.
    if (this->ComponentState().Contains(csDesigning) || this->PopupMenu()) return TInput::GetPopupMenu();
    // The entries depend on the state of the moment, so the previous menu is thrown away. A caller
    // must not keep the returned pointer beyond the next request.
    delete FAutoMenu;
    // Cleared before the new menu is built, so that an exception on the way leaves no pointer to
    // the deleted one.
    FAutoMenu = nullptr;
    auto& self = const_cast<TSelf&>(static_cast<const TSelf&>(*this));
    auto* menu =
        CreateTextPopupMenu(&self, self.PopupEntries(), [&self](Integer label) { self.RunPopupAction(label); });
    // Lets Notification clear FAutoMenu if the menu is freed by someone else.
    menu->FreeNotification(&self);
    FAutoMenu = menu;
    return FAutoMenu;
}

template <class TBase, class TSelf, class TTextGroup, class TBlob>
void TQzTextControl<TBase, TSelf, TTextGroup, TBlob>::RunPopupAction(Integer label) {
    // The state may have changed since the menu was built.
    const bool changesText = label == tmlCut || label == tmlPaste || label == tmlDelete || label == tmlOpen;
    // Copying, saving and opening the editor or preview skip this check and so work in a read-only
    // control too.
    if (changesText && !Self().ChangeAllowed()) return;
    switch (label) {
        case tmlCut: this->Perform(WM_CUT, 0, 0); break;
        case tmlCopy: this->Perform(WM_COPY, 0, 0); break;
        case tmlPaste: this->Perform(WM_PASTE, 0, 0); break;
        case tmlDelete:
            // Erases the whole content, not just the selection. Going through the adapter starts
            // an edit first and refreshes the bar afterwards.
            if (ConfirmTextErase(Self().Files())) FBlob->Clear();
            break;
        case tmlOpen: OpenTextFile(*FBlob, FRegistryDirectory, Self().Files()); break;
        case tmlSave: SaveTextFile(*FBlob, FRegistryDirectory, Self().Files()); break;
        case tmlEditor:
        // Both labels lead to the same call; the derived control settles how the editor opens.
        case tmlPreview: Self().OpenEditor(); break;
        default: break;
    }
}
