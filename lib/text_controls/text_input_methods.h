/*
 * Runs the edit cycle of a text control and routes its window messages. BeginEdit opens the cycle,
 * CommitChanges or DiscardChanges closes it, and losing the focus commits it. WndProc hands
 * messages to the handlers here or to TBase, and after those that can move the text it lets the
 * bars follow. Whatever depends on the control is asked through Self(), bound at compile time.
 * While the control is updating, the setters only store their value and leave the bars and
 * alignment data alone.
 */
#pragma once
// The methods of TQzTextInput. Only the source that instantiates it for a
// control includes this: the others see the declarations alone.
#include <algorithm>
#include <string>

#include "lib/application/application.h"
#include "lib/application/application_services.h"
#include "lib/foundation/graphics/align_info.h"
#include "lib/foundation/privileges/privileges_package.h"
#include "lib/foundation/privileges/privileges_reference.h"
#include "lib/foundation/references/set_references.h"
#include "lib/foundation/runtime/link_objects.h"
#include "lib/foundation/runtime/master_messages.h"
#include "lib/foundation/runtime/qz_screen.h"
#include "lib/text_controls/text_frame.h"
#include "lib/text_controls/text_input.h"
#include "lib/text_controls/text_parts.h"
#include "platform/controls/core/form.h"
#include "platform/controls/stock/custom_edit.h"
#include "platform/controls/stock/edit_buffer.h"
#include "platform/rtl/keys.h"
#include "platform/rtl/scope_exit.h"
#include "platform/windows/windows.h"

// ---------------------------------------------------------------- edit cycle

template <class TBase, class TSelf>
void TQzTextInput<TBase, TSelf>::BeginEdit() {
    const TCustomForm* form = GetParentForm(this);
    // The events fire only for the first change of a cycle, and not while the form is locked or a
    // host is filling the control. They run before FEditing is set, so a handler that throws
    // leaves the cycle unopened.
    if (!FEditing && !(form && ChecksLocked(form)) && !FHostLoading) {
        if (OnStartEdit) OnStartEdit(this);
        if (HostStartEdit) HostStartEdit(Self());
    }
    // The flags are set on each call, also when the events were skipped.
    FEditing = true;
    FModified = true;
    FEmpty = false;
}

template <class TBase, class TSelf>
void TQzTextInput<TBase, TSelf>::Change() {
    // A suppressed notification silences only the events; the empty flag and the bars are still
    // brought up to date.
    if (Self().NotifiesChange()) {
        TBase::Change();
        if (HostChange) HostChange(Self());
    }
    FEmpty = false;
    Self().FollowBars();
    Self().SyncBar();
}

template <class TBase, class TSelf>
void TQzTextInput<TBase, TSelf>::CommitChanges() {
    // FCommitting stops a second commit from starting when the check or the write leads back here.
    if (FCommitting || !FEditing) return;
    FCommitting = true;
    {
        // Restores the flag on an exception too. The exception then skips the line that clears
        // FEditing, so a failed check or write leaves the cycle open to be committed again.
        const TScopeExit restore([&] { FCommitting = false; });
        if (Self().ChecksRequiredOnCommit()) Self().CheckRequired();
        Self().UpdateData();
    }
    FEditing = false;
}

template <class TBase, class TSelf>
void TQzTextInput<TBase, TSelf>::DiscardChanges() {
    if (!FEditing) return;
    Self().ResetData();
    FEditing = false;
}

template <class TBase, class TSelf>
void TQzTextInput<TBase, TSelf>::Clear() {
    // The qualified name is needed: a plain Clear() would call this method again without end.
    this->TCustomEdit::Clear();
    // Set after the base call, since a Change raised by it would mark the text as not empty.
    FEmpty = true;
    Self().SyncBar();
}

// ---------------------------------------------------------------- keys

template <class TBase, class TSelf>
void TQzTextInput<TBase, TSelf>::KeyDown(Word& key, TShiftState shift) {
    // The base goes first, so that a handler can consume the key by setting it to 0.
    TBase::KeyDown(key, shift);
    if (key == 0) return;
    const bool editKey = Self().IsEditKey(key, shift);
    if (Self().ChangeAllowed()) {
        // Tab counts as typing only with Ctrl held or when the control wants tabs; otherwise it
        // moves the focus and must not open an edit.
        const bool tab = key == VK_TAB && (shift.Contains(ssCtrl) || this->WantTabs());
        if (FLoadedText && (editKey || tab)) Self().StartEdit();
    } else if (editKey) {
        // Swallows a key that would alter text that may not change. Other keys, such as the
        // arrows, go on and still refresh the bars.
        key = 0;
        return;
    }
    Self().PostBarRefresh();
}

template <class TBase, class TSelf>
void TQzTextInput<TBase, TSelf>::KeyPress(char32_t& key) {
    TBase::KeyPress(key);
    Self().PostBarRefresh();
    if (key == 0) return;
    // A Tab that moves the focus, or that a refused exit kept here, types nothing.
    if (key == '\t' && !Self().WantsSpecialKey(VK_TAB)) {
        key = 0;
        return;
    }
    if (!(Self().ChangeAllowed() && FLoadedText)) {
        // Ctrl+C arrives as character 3 and is let through, because copying changes nothing.
        if (key != 3) key = 0;
        return;
    }
    // Escape gives up the edit and is consumed, so it is not typed into the text.
    if (key == 27) {
        DiscardChanges();
        key = 0;
        return;
    }
    // Overwrite typing replaces the character after the caret; at a line
    // break or the end of the text it adds, so lines never run together.
    if (!GetInsertMode() && this->SelLength() == 0 && key >= 32) {
        const std::u32string& chars = this->Buffer().Chars();
        const size_t caret = static_cast<size_t>(this->SelStart());
        // Selecting one character makes the ordinary insertion replace it: in "abc" with the caret
        // at 1, typing X selects b and gives "aXc". With the caret at 3 the size test fails and X
        // is appended.
        if (caret < chars.size() && !IsBreak(chars[caret])) this->SetSelLength(1);
    }
    // GetKeyState returns a negative value while the key is down.
    const bool ctrl = GetKeyState(VK_CONTROL) < 0;
    // Enter, as 13 or 10, starts an edit only if it will add a line. Other characters below 32,
    // such as backspace, start none here.
    if (((key == 13 || key == 10) && (ctrl || this->WantReturns())) || key >= 32) Self().StartEdit();
}

// ---------------------------------------------------------------- focus

template <class TBase, class TSelf>
void TQzTextInput<TBase, TSelf>::Entering(TMessage& message) {
    TQzCApplication* application = GetCApplication();
    // Cleared before the base handles the entry, so what runs there already sees the flag reset.
    if (application && application->FocusModified()) FModified = false;
    TBase::WndProc(message);
    // Must be set before the frame is redrawn, since PaintNonClient picks the highlight from it.
    FFocused = true;
    if (Self().PaintsOwnBackground()) this->Invalidate();
    if (Self().SetColSelBox()->IsDefined()) RedrawTextFrame(*this);
}

template <class TBase, class TSelf>
void TQzTextInput<TBase, TSelf>::Leaving(TMessage& message) {
    FFocused = false;
    // When a commit under way has itself moved the focus, it is not started a second time.
    if (FEditing && !FCommitting) {
        TScopeFail undoOnError([&] {
            // The control keeps the focus, and its edit cycle stays open, until
            // its text is acceptable: the next exit checks and writes again.
            if (this->CanFocus()) this->SetFocus();
        });
        // If this throws, the rest is skipped: FEditing stays true and the base does not handle
        // the exit.
        CommitChanges();
    }
    FEditing = false;
    if (Self().PaintsOwnBackground()) this->Invalidate();
    if (Self().SetColSelBox()->IsDefined()) RedrawTextFrame(*this);
    // The base comes last, so that its exit handling runs after the data has been written.
    TBase::WndProc(message);
}

// ---------------------------------------------------------------- effective states

template <class TBase, class TSelf>
bool TQzTextInput<TBase, TSelf>::IsEffectivelyVisible() const {
    const TSelf& self = Self();
    // In the designer the privilege is ignored, so that a control cannot vanish from the form
    // being edited.
    if (this->ComponentState().Contains(csDesigning)) return self.FVisible;
    return self.FVisible && (self.FPrivilege->Level() == 1 || self.FPrivilege->Level() == 2);
}

template <class TBase, class TSelf>
bool TQzTextInput<TBase, TSelf>::IsEffectivelyReadOnly() const {
    const TSelf& self = Self();
    // Read with IsEffectivelyVisible, level 1 shows the text but keeps it read-only, and level 2
    // also allows editing.
    return self.FReadOnly || !self.FEnabled || self.FPrivilege->Level() < 2;
}

template <class TBase, class TSelf>
bool TQzTextInput<TBase, TSelf>::IsAllowed() {
    const TSelf& self = Self();
    // A control without a parent is refused, and so is one whose parent answers the message with
    // anything but 0.
    if (!self.FEnabled || !this->Parent() || SendMasterMessage(this->Parent(), mmcParentDisabled, 0) != 0) return false;
    if (self.FPrivilege->Level() >= 2) return true;
    TQzCApplication* application = GetCApplication();
    // Below level 2 the control is allowed only if the privileges package says that the read state
    // does not disable controls. Without an application or a package the answer is no.
    return application && application->Privileges() && !application->Privileges()->ReadStateDisableControl();
}

// ---------------------------------------------------------------- bars and placement

template <class TBase, class TSelf>
void TQzTextInput<TBase, TSelf>::SetSyncScrollBars(bool value) {
    TSelf& self = Self();
    if (value == self.FSyncScrollBars) return;
    self.FSyncScrollBars = value;
    if (!self.IsUpdating()) RebuildBars();
}

template <class TBase, class TSelf>
void TQzTextInput<TBase, TSelf>::SetScrollBars(TScrollStyle value) {
    if (value == this->ScrollBars()) return;
    TCustomMemo::SetScrollBars(value);
    // Comes after the base call, because RebuildBars reads ScrollBars() again.
    if (!Self().IsUpdating()) RebuildBars();
}

template <class TBase, class TSelf>
void TQzTextInput<TBase, TSelf>::SetAlignHor(TQzAlignHor value) {
    TSelf& self = Self();
    self.FAlignHor = value;
    // Stores the alignment data that WM_WINDOWPOSCHANGED later passes to ApplyAlignHorVer.
    if (!self.IsUpdating()) SaveAlignInfo(this, self.FAlignInfo);
}

template <class TBase, class TSelf>
void TQzTextInput<TBase, TSelf>::SetAlignVer(TQzAlignVer value) {
    TSelf& self = Self();
    self.FAlignVer = value;
    if (!self.IsUpdating()) SaveAlignInfo(this, self.FAlignInfo);
}

// ---------------------------------------------------------------- caption, shadow, height

template <class TBase, class TSelf>
void TQzTextInput<TBase, TSelf>::SizeToLines() {
    TSelf& self = Self();
    if (self.FEditLines <= 0 || !this->ComponentState().Contains(csDesigning) || this->Align() != alNone) return;
    const int height = TextLinesClientHeight(*this->Font(), self.FEditLines, self.FBorderStyle);
    // The comparison ends a loop: setting the height raises WM_WINDOWPOSCHANGED, which calls this
    // method again.
    if (this->ClientHeight() != height) this->SetClientHeight(height);
}

template <class TBase, class TSelf>
void TQzTextInput<TBase, TSelf>::LabelChanged() {
    TSelf& self = Self();
    // While updates are held back, the change goes to the link instead of touching the label now.
    if (self.IsUpdating() || (QzScreen && !QzScreen->CanUpdate())) {
        self.FLink->Change();
        return;
    }
    TakeTextCaption(*self.FILabel, *self.FCaptionId);
    PlaceLabel();
}

template <class TBase, class TSelf>
void TQzTextInput<TBase, TSelf>::PlaceLabel() {
    TSelf& self = Self();
    if (!self.FCaptionLabel) return;
    PlaceTextCaptionLabel(
        self, *self.FCaptionLabel, *self.FILabel,
        self.FILabel->Visible() && (this->ComponentState().Contains(csDesigning) || IsEffectivelyVisible()));
}

template <class TBase, class TSelf>
void TQzTextInput<TBase, TSelf>::PlaceShadow() {
    TSelf& self = Self();
    // FShadowShape is passed by reference, as the call may create or delete the shape. If a single
    // condition fails, an existing shadow is deleted.
    PlaceTextShadow(self, self.FShadowShape,
                    self.FShadow && this->Parent() &&
                        (this->ComponentState().Contains(csDesigning) || IsEffectivelyVisible()) && !self.IsUpdating());
}

// ---------------------------------------------------------------- frame

template <class TBase, class TSelf>
int TQzTextInput<TBase, TSelf>::Inset() const {
    return TextBorderInset(Self().FBorderStyle);
}

template <class TBase, class TSelf>
void TQzTextInput<TBase, TSelf>::PaintNonClient(HDC dc) {
    TSelf& self = Self();
    PaintTextFrame(*this, dc, self.FBorderStyle, self.FSetColBox.get(), self.FSetColSelBox.get(), FHovered || FFocused);
    // The corner is drawn inside the inset, so it does not paint over the frame.
    PaintTextCorner(*this, dc, Inset(), self.FSetBackGroundCorner.get());
}

template <class TBase, class TSelf>
void TQzTextInput<TBase, TSelf>::CalcNonClient(TMessage& message) {
    // The base first takes off the room for the window's scroll bars; the inset then comes off
    // what is left.
    TBase::WndProc(message);
    // With a nonzero WParam, LParam points to NCCALCSIZE_PARAMS, whose first rectangle is the one
    // to adjust; otherwise it points to a plain rectangle.
    TRect* rect = message.WParam ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(message.LParam)->rgrc[0]
                                 : reinterpret_cast<TRect*>(message.LParam);
    if (!rect) return;
    const int inset = Inset();
    rect->Left += inset;
    rect->Top += inset;
    // Keeps a tiny window from getting a negative width: with left 10, right 11 and an inset of 1,
    // both edges end at 11.
    rect->Right = std::max(rect->Left, rect->Right - inset);
    rect->Bottom = std::max(rect->Top, rect->Bottom - inset);
}

template <class TBase, class TSelf>
void TQzTextInput<TBase, TSelf>::RebuildBars() {
    Self().FBars.Rebuild(Self().FSyncScrollBars, this->ScrollBars());
    // New bars need their place before they can follow the text.
    Self().PlaceBars();
    Self().FollowBars();
}

// ---------------------------------------------------------------- messages

template <class TBase, class TSelf>
void TQzTextInput<TBase, TSelf>::WndProc(TMessage& message) {
    if (message.Msg == MasterMessage()) {
        if (Self().HandleBusMessage(message)) return;
        TBase::WndProc(message);
        return;
    }
    const bool designing = this->ComponentState().Contains(csDesigning);
    switch (message.Msg) {
        case CM_ENTER: Entering(message); return;
        case CM_EXIT: Leaving(message); return;
        case CM_WANTSPECIALKEY:
            TBase::WndProc(message);
            // Set after the base call, so that the base's own answer cannot overwrite it.
            if (Self().WantsSpecialKey(static_cast<Word>(message.WParam))) message.Result = 1;
            return;
        case WM_CUT:
        case WM_PASTE:
        case WM_CLEAR:
        case WM_UNDO:
            // Text the user may not change stays as it is, whatever asks.
            if (!Self().ChangeAllowed()) return;
            // The edit must open before the base changes the text.
            if (message.Msg == WM_CUT || message.Msg == WM_PASTE) Self().StartEdit();
            TBase::WndProc(message);
            Self().FollowBars();
            return;
        case WM_VSCROLL:
        case WM_HSCROLL:
            if (!Self().PrepareScroll(message)) return;
            TBase::WndProc(message);
            Self().FollowBars();
            return;
        case WM_SETTEXT:
        case WM_CHAR:
        case WM_KEYDOWN:
        case CM_ENABLEDCHANGED:
            TBase::WndProc(message);
            Self().FollowBars();
            return;
        case WM_NCCALCSIZE: CalcNonClient(message); return;
        // Goes straight to the default handler, past the message handling of TBase.
        case WM_NCHITTEST: this->DefaultHandler(message); return;
        case WM_NCPAINT:
            TBase::WndProc(message);
            // Drawn after the base has painted its non-client area, which could otherwise cover
            // the frame. Null selects the window DC.
            PaintNonClient(nullptr);
            return;
        case WM_ERASEBKGND:
            if (!Self().PaintsOwnBackground()) break;
            // A nonzero result tells Windows that the background is done, so it is not erased
            // before the control paints it.
            message.Result = 1;
            return;
        case WM_SIZE:
        case WM_MOVE:
            TBase::WndProc(message);
            Self().PlaceBars();
            Self().FollowBars();
            return;
        case WM_WINDOWPOSCHANGED:
            TBase::WndProc(message);
            if (!Self().IsUpdating() && !this->ComponentState().Contains(csDestroying)) {
                TSelf& self = Self();
                // The height is settled first, then the alignment, and the label and shadow last,
                // since they are placed by the control's final bounds.
                self.SizeToLines();
                ApplyAlignHorVer(this, self.FAlignInfo, self.FAlignHor, self.FAlignVer, false, false);
                self.PlaceLabel();
                self.PlaceShadow();
                if (Self().PaintsOwnBackground()) this->Invalidate();
            }
            return;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            if (!designing) Self().PostBarRefresh();
            // Lets WM_MOUSEMOVE know that a drag may be selecting and scrolling text, until the
            // button is released.
            FButtonPressed = true;
            break;
        case WM_RBUTTONDOWN:
            if (!designing && this->CanFocus() && !this->Focused()) this->SetFocus();
            break;
        case WM_MOUSEMOVE:
            TBase::WndProc(message);
            if (FButtonPressed) Self().FollowBars();
            return;
        case WM_LBUTTONUP:
            TBase::WndProc(message);
            Self().FollowBars();
            FButtonPressed = false;
            return;
        case CM_MOUSEENTER:
            // A focused control already shows the highlight, so hovering would change nothing.
            if (!designing && !Self().IsEffectivelyReadOnly() && Self().SetColSelBox()->IsDefined() && !FFocused) {
                FHovered = true;
                RedrawTextFrame(*this);
            }
            break;
        case CM_MOUSELEAVE:
            // Tests only the flag, so the highlight also goes away if the control became read-only
            // in the meantime.
            if (FHovered) {
                FHovered = false;
                RedrawTextFrame(*this);
            }
            break;
        default: break;
    }
    TBase::WndProc(message);
}
