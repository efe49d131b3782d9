// How the rich edit's content changes: keys, clipboard messages, the edit
// cycle, the focus, the mouse, the required check, its frame and the skinned
// bars kept in step.
#include <algorithm>

#include "lib/application/application.h"
#include "lib/application/application_services.h"
#include "lib/controls/label_caption.h"
#include "lib/foundation/references/set_references.h"
#include "lib/foundation/runtime/errors.h"
#include "lib/foundation/runtime/master_messages.h"
#include "lib/text_controls/rich_edit.h"
#include "lib/text_controls/text_frame.h"
#include "platform/controls/core/form.h"
#include "platform/rtl/keys.h"
#include "platform/windows/windows.h"
#include "platform/rtl/scope_exit.h"

namespace {

bool RichKeyHeld(Word key) { return GetKeyState(key) < 0; }

}  // namespace

// ---------------------------------------------------------------- edit cycle

void TQzCustomRichEdit::StartEdit() {
    if (FResetting) return;
    const TCustomForm* form = GetParentForm(this);
    if (!FEditing && !(form && ChecksLocked(form)) && !FHostLoading) {
        if (OnStartEdit) OnStartEdit(this);
        if (HostStartEdit) HostStartEdit(*this);
    }
    FEditing = true;
    FModified = true;
    FEmpty = false;
    FollowBars();
    SyncBar();
}

void TQzCustomRichEdit::Change() {
    inherited::Change();
    if (HostChange) HostChange(*this);
    FEmpty = false;
    FollowBars();
    SyncBar();
}

void TQzCustomRichEdit::CommitChanges() {
    if (FCommitting || !FEditing) return;
    FCommitting = true;
    {
        const TScopeExit restore([&] { FCommitting = false; });
        UpdateData();
    }
    FEditing = false;
}

void TQzCustomRichEdit::DiscardChanges() {
    if (!FEditing) return;
    ResetData();
    FEditing = false;
}

void TQzCustomRichEdit::Clear() {
    TCustomEdit::Clear();
    FEmpty = true;
    SyncBar();
}

void TQzCustomRichEdit::ResetContent() {
    FResetting = true;
    {
        const TScopeExit restore([&] { FResetting = false; });
        Lines()->Clear();
        Paragraph()->SetAlignment(taLeftJustify);
        Paragraph()->SetTabCount(0);
        ApplyFont(*Font());
    }
}

void TQzCustomRichEdit::CheckRequired() {
    // The text itself decides: typing and deleting everything leaves it empty.
    if (!FRequired || Document().Length() > 0 || !IsEffectivelyVisible()) return;
    RaiseErrorId(FILabel->Caption(), "System", 93);
}

// ---------------------------------------------------------------- keys

void TQzCustomRichEdit::KeyDown(Word& key, TShiftState shift) {
    inherited::KeyDown(key, shift);
    if (key == 0) return;
    const bool ctrl = shift.Contains(ssCtrl);
    const bool clipboardKey = ctrl && (key == 'V' || key == 'X');
    if (CanEdit()) {
        const bool tab = key == VK_TAB && (ctrl || WantTabs());
        if (FLoadedText && (key == VK_DELETE || key == VK_BACK || tab || clipboardKey)) StartEdit();
    } else if (key == VK_DELETE || key == VK_BACK || clipboardKey) {
        key = 0;
        return;
    }
    PostBarRefresh();
}

void TQzCustomRichEdit::KeyPress(char32_t& key) {
    inherited::KeyPress(key);
    PostBarRefresh();
    if (key == 0) return;
    if (!CanEdit()) {
        if (key != 3) key = 0;
        return;
    }
    if (key == 27) {
        DiscardChanges();
        key = 0;
        return;
    }
    if (!GetInsertMode() && SelLength() == 0 && key >= 32) SetSelLength(1);
    const bool ctrl = RichKeyHeld(VK_CONTROL);
    if (((key == 13 || key == 10) && (ctrl || WantReturns())) || key >= 32) StartEdit();
}

// ---------------------------------------------------------------- focus

void TQzCustomRichEdit::Entering(TMessage& message) {
    TQzCApplication* application = GetCApplication();
    if (application && application->FocusModified()) FModified = false;
    inherited::WndProc(message);
    FFocused = true;
    if (FSetColSelBox->IsDefined()) RedrawTextFrame(*this);
}

void TQzCustomRichEdit::Leaving(TMessage& message) {
    FFocused = false;
    if (FEditing && !FCommitting) {
        TScopeFail undoOnError([&] {
            if (CanFocus()) SetFocus();
            FEditing = false;
        });
        CommitChanges();
    }
    FEditing = false;
    if (FSetColSelBox->IsDefined()) RedrawTextFrame(*this);
    inherited::WndProc(message);
}

// ---------------------------------------------------------------- frame and bars

int TQzCustomRichEdit::Inset() const { return TextBorderInset(FBorderStyle); }

void TQzCustomRichEdit::CalcNonClient(TMessage& message) {
    inherited::WndProc(message);
    TRect* rect = message.WParam ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(message.LParam)->rgrc[0]
                                 : reinterpret_cast<TRect*>(message.LParam);
    if (!rect) return;
    const int inset = Inset();
    rect->Left += inset;
    rect->Top += inset;
    rect->Right = std::max(rect->Left, rect->Right - inset);
    rect->Bottom = std::max(rect->Top, rect->Bottom - inset);
}

void TQzCustomRichEdit::PaintNonClient() {
    PaintTextFrame(*this, nullptr, FBorderStyle, FSetColBox.get(), FSetColSelBox.get(), FHovered || FFocused);
    PaintTextCorner(*this, nullptr, Inset(), FSetBackGroundCorner.get());
}

void TQzCustomRichEdit::RebuildBars() {
    FBars.Rebuild(FSyncScrollBars, ScrollBars());
    FBars.Place(Inset(), false);
    FollowBars();
}

void TQzCustomRichEdit::FollowBars() {
    FBars.FollowScrollRange(Lines()->Count() > 0);
    // The window repaints its bars, and the square between them, whenever
    // their state changes.
    PaintTextCorner(*this, nullptr, Inset(), FSetBackGroundCorner.get());
}

// ---------------------------------------------------------------- messages

void TQzCustomRichEdit::WndProc(TMessage& message) {
    if (message.Msg == MasterMessage()) {
        if (HandleBusMessage(message)) return;
        inherited::WndProc(message);
        return;
    }
    const bool designing = ComponentState().Contains(csDesigning);
    switch (message.Msg) {
        case CM_ENTER: Entering(message); return;
        case CM_EXIT: Leaving(message); return;
        case CM_WANTSPECIALKEY: {
            inherited::WndProc(message);
            const Word key = static_cast<Word>(message.WParam);
            if ((key == VK_RETURN && WantReturns()) || (key == VK_TAB && WantTabs())) message.Result = 1;
            return;
        }
        case WM_CUT:
        case WM_PASTE:
        case WM_CLEAR:
        case WM_UNDO:
            // Content the user may not change stays as it is, whatever asks.
            if (!CanEdit()) return;
            if (message.Msg == WM_CUT || message.Msg == WM_PASTE) StartEdit();
            inherited::WndProc(message);
            FollowBars();
            return;
        case WM_SETTEXT:
        case WM_CHAR:
        case WM_KEYDOWN:
        case WM_VSCROLL:
        case WM_HSCROLL:
            inherited::WndProc(message);
            FollowBars();
            return;
        case WM_NCCALCSIZE: CalcNonClient(message); return;
        case WM_NCHITTEST: DefaultHandler(message); return;
        case WM_NCPAINT:
            inherited::WndProc(message);
            PaintNonClient();
            return;
        case WM_SIZE:
        case WM_MOVE:
            inherited::WndProc(message);
            FBars.Place(Inset(), false);
            FollowBars();
            return;
        case WM_WINDOWPOSCHANGED:
            inherited::WndProc(message);
            if (!IsUpdating() && !ComponentState().Contains(csDestroying)) {
                SizeToLines();
                ApplyAlignHorVer(this, FAlignInfo, FAlignHor, FAlignVer, false, false);
                PlaceLabel();
                PlaceShadow();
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
