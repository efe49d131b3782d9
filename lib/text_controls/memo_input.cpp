// How the memo's text changes: keys, clipboard messages, the edit cycle from
// StartEdit to CommitChanges, the focus, the mouse, the required check, and
// the skinned bars kept in step with all of it.
#include "lib/application/application.h"
#include "lib/application/application_services.h"
#include "lib/controls/label_basic.h"
#include "lib/controls/label_caption.h"
#include "lib/foundation/references/set_references.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/foundation/runtime/errors.h"
#include "lib/foundation/runtime/master_messages.h"
#include "lib/text_controls/memo.h"
#include "lib/text_controls/text_frame.h"
#include "platform/controls/core/form.h"
#include "platform/rtl/keys.h"
#include "platform/windows/windows.h"
#include "platform/rtl/scope_exit.h"

namespace {

bool MemoKeyHeld(Word key) { return GetKeyState(key) < 0; }

}  // namespace

// ---------------------------------------------------------------- edit cycle

bool TQzCustomMemo::CanModify() {
    bool canModify = true;
    if (OnCanModify) OnCanModify(this, canModify);
    return canModify && !IsEffectivelyReadOnly();
}

void TQzCustomMemo::StartEdit() {
    const TCustomForm* form = GetParentForm(this);
    if (!FEditing && !(form && ChecksLocked(form)) && !FHostLoading) {
        if (OnStartEdit) OnStartEdit(this);
        if (HostStartEdit) HostStartEdit(*this);
    }
    FEditing = true;
    FModified = true;
    FEmpty = false;
    SyncBar();
}

void TQzCustomMemo::Change() {
    if (!IsUpdating()) {
        inherited::Change();
        if (HostChange) HostChange(*this);
    }
    FEmpty = false;
    FollowBars();
    SyncBar();
}

void TQzCustomMemo::CommitChanges() {
    if (FCommitting || !FEditing) return;
    FCommitting = true;
    {
        const TScopeExit restore([&] { FCommitting = false; });
        if (FRequiredOnExit) CheckRequired();
        UpdateData();
    }
    FEditing = false;
}

void TQzCustomMemo::DiscardChanges() {
    if (!FEditing) return;
    ResetData();
    FEditing = false;
}

void TQzCustomMemo::Clear() {
    TCustomEdit::Clear();
    FEmpty = true;
    SyncBar();
}

void TQzCustomMemo::CheckRequired() {
    if (!FRequired || Lines()->Count() > 0 || !IsEffectivelyVisible()) return;
    const String context = FRequiredName ? FILabel->Caption() : String();
    const String text = FRequiredTextId->IsDefined() ? FRequiredTextId->GetText() : FRequiredText;
    if (text.empty()) RaiseErrorId(context, "System", 93);
    RaiseError(context, text);
}

// ---------------------------------------------------------------- keys

void TQzCustomMemo::KeyDown(Word& key, TShiftState shift) {
    inherited::KeyDown(key, shift);
    if (key == 0) return;
    if (CanModify()) {
        const bool tab = key == VK_TAB && (shift.Contains(ssCtrl) || WantTabs());
        if (FLoadedText && (key == VK_DELETE || key == VK_BACK || tab)) StartEdit();
    } else if (key == VK_DELETE || key == VK_BACK) {
        key = 0;
        return;
    }
    PostBarRefresh();
}

void TQzCustomMemo::KeyPress(char32_t& key) {
    inherited::KeyPress(key);
    PostBarRefresh();
    if (key == 0) return;
    if (!(CanModify() && FLoadedText)) {
        if (key != 3) key = 0;
        return;
    }
    if (key == 27) {
        DiscardChanges();
        key = 0;
        return;
    }
    // Overwrite typing replaces the character after the caret.
    if (!GetInsertMode() && SelLength() == 0 && key >= 32) SetSelLength(1);
    const bool ctrl = MemoKeyHeld(VK_CONTROL);
    if (((key == 13 || key == 10) && (ctrl || WantReturns())) || key >= 32) StartEdit();
}

bool TQzCustomMemo::WantsSpecialKey(Word key) const {
    const bool ctrl = MemoKeyHeld(VK_CONTROL);
    if (key == VK_RETURN) return ctrl || WantReturns();
    if (key == VK_TAB) return ctrl || WantTabs();
    if (key == VK_UP || key == VK_DOWN) return !MemoKeyHeld(VK_SHIFT);
    return false;
}

// ---------------------------------------------------------------- focus

void TQzCustomMemo::Entering(TMessage& message) {
    TQzCApplication* application = GetCApplication();
    if (application && application->FocusModified()) FModified = false;
    inherited::WndProc(message);
    FFocused = true;
    Invalidate();
    if (FSetColSelBox->IsDefined()) RedrawTextFrame(*this);
}

void TQzCustomMemo::Leaving(TMessage& message) {
    FFocused = false;
    if (FEditing && !FCommitting) {
        TScopeFail undoOnError([&] {
            // The memo keeps the focus until its text is acceptable.
            if (CanFocus()) SetFocus();
            FEditing = false;
        });
        CommitChanges();
    }
    FEditing = false;
    Invalidate();
    if (FSetColSelBox->IsDefined()) RedrawTextFrame(*this);
    inherited::WndProc(message);
}

// ---------------------------------------------------------------- skinned bars

void TQzCustomMemo::RebuildBars() {
    FBars.Rebuild(FSyncScrollBars, ScrollBars());
    FBars.Place(Inset(), true);
    FollowBars();
}

void TQzCustomMemo::FollowBars() {
    FBars.FollowScrollInfo(FEnabled);
    // The window repaints its bars, and the square between them, whenever
    // their state changes.
    PaintTextCorner(*this, nullptr, Inset(), FSetBackGroundCorner.get());
}

// ---------------------------------------------------------------- messages

void TQzCustomMemo::WndProc(TMessage& message) {
    if (message.Msg == MasterMessage()) {
        if (HandleBusMessage(message)) return;
        inherited::WndProc(message);
        return;
    }
    const bool designing = ComponentState().Contains(csDesigning);
    switch (message.Msg) {
        case CM_ENTER: Entering(message); return;
        case CM_EXIT: Leaving(message); return;
        case CM_WANTSPECIALKEY:
            inherited::WndProc(message);
            if (WantsSpecialKey(static_cast<Word>(message.WParam))) message.Result = 1;
            return;
        case WM_CUT:
        case WM_PASTE:
        case WM_CLEAR:
        case WM_UNDO:
            // Text the user may not change stays as it is, whatever asks.
            if (!CanModify()) return;
            if (message.Msg != WM_CLEAR && message.Msg != WM_UNDO) StartEdit();
            inherited::WndProc(message);
            FollowBars();
            return;
        case WM_SETTEXT:
        case WM_CHAR:
        case WM_KEYDOWN:
            inherited::WndProc(message);
            FollowBars();
            return;
        case WM_VSCROLL:
        case WM_HSCROLL: Scrolling(message); return;
        case WM_NCCALCSIZE: CalcNonClient(message); return;
        case WM_NCHITTEST: DefaultHandler(message); return;
        case WM_NCPAINT:
            inherited::WndProc(message);
            PaintNonClient(nullptr);
            return;
        case WM_ERASEBKGND: message.Result = 1; return;
        case WM_SIZE:
        case WM_MOVE:
            inherited::WndProc(message);
            FBars.Place(Inset(), true);
            FollowBars();
            return;
        case WM_WINDOWPOSCHANGED:
            inherited::WndProc(message);
            if (!IsUpdating() && !ComponentState().Contains(csDestroying)) {
                SizeToLines();
                ApplyAlignHorVer(this, FAlignInfo, FAlignHor, FAlignVer, false, false);
                PlaceLabel();
                PlaceShadow();
                Invalidate();
            }
            return;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            if (!designing) PostBarRefresh();
            FButtonPressed = true;
            break;
        case WM_RBUTTONDOWN:
            if (!designing && CanFocus() && !Focused()) SetFocus();
            break;
        case WM_MOUSEMOVE:
            inherited::WndProc(message);
            if (FButtonPressed) FollowBars();
            return;
        case WM_LBUTTONUP:
            inherited::WndProc(message);
            FollowBars();
            FButtonPressed = false;
            return;
        case CM_MOUSEENTER:
            if (!designing && !IsEffectivelyReadOnly() && FSetColSelBox->IsDefined() && !FFocused) {
                FHovered = true;
                RedrawTextFrame(*this);
            }
            break;
        case CM_MOUSELEAVE:
            if (FHovered) {
                FHovered = false;
                RedrawTextFrame(*this);
            }
            break;
        case CM_ENABLEDCHANGED:
            inherited::WndProc(message);
            FollowBars();
            return;
        default: break;
    }
    inherited::WndProc(message);
}
