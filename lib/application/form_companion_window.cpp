// The companion's window procedure: master messages, painting through one
// off-screen bitmap, the first show with its settings, the start-up wait and
// the window messages the form's placement and activation follow.
#include "lib/application/application.h"
#include "lib/application/application_services.h"
#include "lib/application/application_sources.h"
#include "lib/application/form_companion.h"
#include "lib/application/form_companion_partners.h"
#include "lib/drawing/draw_palette.h"
#include "lib/drawing/draw_parent_background.h"
#include "lib/foundation/packages/set_lists.h"
#include "lib/foundation/references/set_references.h"
#include "lib/foundation/runtime/library_startup.h"
#include "lib/foundation/runtime/link_objects.h"
#include "lib/foundation/runtime/master_messages.h"
#include "lib/foundation/runtime/mouse_wheel.h"
#include "platform/controls/core/application.h"
#include "platform/controls/core/screen.h"
#include "platform/graphics/bitmap_surface.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/dc.h"
#include "platform/graphics/gdi_objects.h"
#include "platform/graphics/raster_ops.h"
#include "platform/rtl/clock.h"
#include "platform/rtl/scope_exit.h"
#include "platform/windows/scroll_bars.h"
#include "platform/windows/windows.h"

namespace {

// Counts only for a timer on FPrivateWindow. Without a window SetTimer picks an id of its own,
// which is why StartUpWait kills the timer by the returned value.
constexpr UINT_PTR StartUpTimerId = 1;

// Fill styles 0 (plain) and 10 paint the same wherever the window's edge is.
bool BackgroundFollowsSize(TQzSetBackGround* set) {
    // No set, or one that resolves to nothing, has no background that could depend on the size.
    if (!set) return false;
    const TQzPkgDisplaySetBackGround* resolved = set->GetSet();
    if (!resolved) return false;
    return resolved->Style() != 0 && resolved->Style() != 10;
}

// Unlike BackgroundFollowsSize this does not exempt style 10: that style looks the same at each
// size, yet WMScroll still has to repaint it.
bool BackgroundPlain(TQzSetBackGround* set) {
    const TQzPkgDisplaySetBackGround* resolved = set ? set->GetSet() : nullptr;
    return !resolved || resolved->Style() == 0;
}

}  // namespace

// Hands the message to the procedure the form had before; with none stored, the message ends here
// and its Result stays as it was.
void TQzCForm::PassOn(TMessage& message) const {
    if (FOldWindowProc) FOldWindowProc(message);
}

// The reduced procedure for design time: it looks after the palette and the frame's caption and
// leaves the rest to the old procedure.
void TQzCForm::DesignWndProc(TMessage& message) {
    HPALETTE oldPalette = nullptr;
    switch (message.Msg) {
        case WM_PAINT:
            // A palette is selected only into a DC the sender supplied in WParam; with 0 there is
            // no DC yet to select it into.
            if (message.WParam && IsPaletteDisplay())
                oldPalette = SelectHalftonePalette(reinterpret_cast<HDC>(message.WParam));
            PassOn(message);
            if (oldPalette) RestorePalette(reinterpret_cast<HDC>(message.WParam), oldPalette);
            return;
        case WM_QUERYNEWPALETTE:
            if (IsPaletteDisplay()) FForm->Invalidate();
            break;
        case WM_PALETTECHANGED:
            // The window that changed the palette is named in WParam. Skipping the form's own
            // change keeps its repaint from setting off the next one.
            if (IsPaletteDisplay() && reinterpret_cast<HWND>(message.WParam) != FForm->Handle()) FForm->Invalidate();
            break;
        case CM_TEXTCHANGED:
            if (TQzFormFrame* frame = FindFormFrame(FForm); frame && frame->UsesWindowRegion())
                frame->FrameControl()->Invalidate();
            break;
        default: break;
    }
    PassOn(message);
}

// The code travels in WParam. True means the message is answered and WndProc stops; false lets it
// run on to the old procedure, as for a background change on a form that is not transparent.
bool TQzCForm::HandleMasterMessage(TMessage& message) {
    if (message.Msg != MasterMessage()) return false;
    switch (static_cast<Integer>(message.WParam)) {
        case mmcBackGroundChanged:
            if (!FTransparent) break;
            FForm->Invalidate();
            BackgroundChanged();
            return true;
        case mmcBackGroundQuery: {
            // A transparent form shows what lies behind it, so the parent gets the same message
            // and fills the caller's record in its place.
            if (FTransparent && FForm->Parent()) {
                FForm->Parent()->WindowProc()(message);
                return true;
            }
            auto* query = reinterpret_cast<TQzBackGroundQuery*>(message.LParam);
            query->SetBackGround = FSetBackGround.get();
            query->Control = FForm;
            query->WindowRect = false;
            return true;
        }
        case mmcHintSettingsReset:
            if (Application) {
                // Switching off and on again makes the application see a change even when hints
                // were already on. Hints are on afterwards, whatever they were before.
                Application->SetShowHint(false);
                Application->SetShowHint(true);
            }
            return true;
        default: break;
    }
    return false;
}

// Receives work that was posted so that it runs after the message that asked for it. Exceptions go
// to the application's handler, as they must not travel out through the Windows code that called
// the procedure.
void TQzCForm::PrivateWndProc(TMessage& message) {
    try {
        if (message.Msg == MasterMessage() && message.WParam == WPARAM(mmcCompanionDeferred)) {
            SubclassMDIClient();
            return;
        }
        if (message.Msg == MasterMessage() && message.WParam == WPARAM(mmcFirstActivation)) {
            if (OnInitExec) OnInitExec(this);
            return;
        }
        message.Result = DefWindowProc(FPrivateWindow, message.Msg, message.WParam, message.LParam);
    } catch (...) {
        if (Application) Application->HandleException(this);
    }
}

// A case that breaks goes on to PassOn at the end. A case that returns has left passing on to its
// handler, or withholds the message on purpose, as WM_MOUSEACTIVATE does for a palette.
void TQzCForm::WndProc(TMessage& message) {
    SetUpBuiltForm();
    if (HandleMasterMessage(message)) return;
    switch (message.Msg) {
        case WM_CREATE:
            // The extended style gives a secondary form its own taskbar button; the main form is
            // left out.
            if (Application && Application->MainForm() && Application->MainForm() != FForm && FShowInTaskBar &&
                FForm->HandleAllocated()) {
                const HWND window = FForm->Handle();
                SetWindowLongPtr(window, GWL_EXSTYLE, GetWindowLongPtr(window, GWL_EXSTYLE) | WS_EX_APPWINDOW);
            }
            break;
        case WM_DESTROY: WMDestroy(message); return;
        case WM_SIZE:
        case WM_MOVE: WMSizeMove(message); return;
        case WM_ACTIVATE: WMActivate(message); return;
        case WM_PAINT: WMPaint(message); return;
        case WM_CLOSE: WMClose(message); return;
        case WM_QUERYENDSESSION:
            // A refusal leaves Result at 0 and is not passed on, so that the old procedure cannot
            // overwrite it. Without a form nothing objects to the session's end.
            message.Result = FForm ? FForm->CloseQuery() : 1;
            if (message.Result) PassOn(message);
            return;
        case WM_ERASEBKGND: WMEraseBkgnd(message); return;
        case WM_SHOWWINDOW:
            if (MDIForm() && FindFormFrame(FForm)) PlaceMDIClient();
            break;
        case WM_SETTINGCHANGE:
            if (FForm == GetMainForm()) UpdateWheelSupport();
            break;
        case WM_SETCURSOR:
            if (FindFormFrame(FForm)) {
                WMSetCursor(message);
                return;
            }
            break;
        case WM_MOUSEACTIVATE:
            // A click on a palette still arrives, but the window that was active stays active.
            if (FIsPalette) {
                message.Result = MA_NOACTIVATE;
                return;
            }
            break;
        case WM_GETMINMAXINFO: WMGetMinMaxInfo(message); return;
        case WM_WINDOWPOSCHANGED: WMWindowPosChanged(message); return;
        case WM_NCCALCSIZE: WMNCCalcSize(message); return;
        case WM_NCHITTEST: WMNCHitTest(message); return;
        case WM_NCLBUTTONDBLCLK:
        case WM_LBUTTONDBLCLK: WMDblClick(message); return;
        case WM_CHAR:
            if (FIsPalette && message.WParam == VK_ESCAPE) CloseForm(mrCancel);
            break;
        case WM_SYSCOMMAND: WMSysCommand(message); return;
        case WM_HSCROLL:
        case WM_VSCROLL: WMScroll(message); return;
        case WM_EXITSIZEMOVE:
            if (TQzFormFrame* frame = FindFormFrame(FForm)) frame->FrameControl()->Invalidate();
            break;
        case WM_QUERYNEWPALETTE:
            if (IsPaletteDisplay()) FForm->Invalidate();
            break;
        case WM_PALETTECHANGED:
            if (IsPaletteDisplay() && reinterpret_cast<HWND>(message.WParam) != FForm->Handle()) FForm->Invalidate();
            break;
        case CM_ACTIVATE:
        case CM_FOCUSCHANGED: CMFocusChanged(message); return;
        case CM_DIALOGKEY: CMDialogKey(message); return;
        case CM_CHILDKEY: CMChildKey(message); return;
        case CM_VISIBLECHANGED: CMVisibleChanged(message); return;
        case CM_SHOWINGCHANGED: CMShowingChanged(message); return;
        case CM_TEXTCHANGED:
            if (TQzFormFrame* frame = FindFormFrame(FForm); frame && frame->UsesWindowRegion())
                frame->FrameControl()->Invalidate();
            break;
        default: break;
    }
    PassOn(message);
}

// A window is also destroyed when its handle is only being recreated, so saving waits for
// csDestroying and is skipped while FChangingStyle is set.
void TQzCForm::WMDestroy(TMessage& message) {
    if (ComponentState().Contains(csDestroying) && !Designing() && !FChangingStyle) {
        // Only a form that was shown has a placement worth keeping: one never
        // shown would overwrite the stored one with its design values.
        if (FShown) {
            // The settings go into the package first, because SaveVarsPackagesOfForm below writes
            // the packages to their files and does not call SaveSettings for this companion again.
            SaveSettings();
            FShown = false;
        }
        const TQzCApplication* application = GetCApplication();
        if (application && application->RegisterVars()) SaveVarsPackagesOfForm();
        ReleaseApplicationWindow();
    }
    PassOn(message);
}

void TQzCForm::WMSizeMove(TMessage& message) {
    const HWND window = FForm->HandleAllocated() ? FForm->Handle() : nullptr;
    // 0 is normal, 1 minimised and 2 maximised, the same numbers ShowApplicationMenuState takes
    // and SaveSettings stores.
    FWindowState = window && IsIconic(window) ? 1 : window && IsZoomed(window) ? 2 : 0;
    if (FAppMenu) {
        // A move that comes with maximising leaves the window maximised: the
        // menu follows the window's state, not the kind of message.
        const Integer type = message.Msg == WM_MOVE ? FWindowState : static_cast<Integer>(message.WParam);
        // The form's own message tells its true state, so a 0 here also clears FMenuMaximized,
        // unlike the WM_SIZE of the application window.
        if (type >= 0 && type <= 2) ShowApplicationMenuState(type, false);
    }
    FForm->DisableAlign();
    {
        // Alignment is switched on again even if the old procedure throws; a disable left open
        // would keep the controls from being aligned.
        TScopeExit enableAlign([&] { FForm->EnableAlign(); });
        UpdateCaptionButtons();
        PassOn(message);
    }
    // Only the normal state is recorded, so SaveSettings stores the size to return to and not that
    // of a maximised or minimised window.
    if (FWindowState == 0) RecordNormalPlacement();
    if (message.Msg == WM_SIZE && !FInternalResize) Resized();
    if (MDIForm() && FForm->ClientHandle() && FindFormFrame(FForm) && window) SetParent(FForm->ClientHandle(), window);
}

// Posted, not sent, so OnInitExec runs from PrivateWndProc after the current activation is done.
// The flag is set before posting and limits this to one time.
void TQzCForm::SignalFirstActivation() {
    if (FFirstActivationPosted) return;
    FFirstActivationPosted = true;
    if (FPrivateWindow) PostMessage(FPrivateWindow, MasterMessage(), mmcFirstActivation, 0);
}

void TQzCForm::WMActivate(TMessage& message) {
    // Only the low word is the state; the high word says whether the window is minimised.
    const Word state = LOWORD(message.WParam);
    if (state == WA_ACTIVE && MDIForm()) SubclassMDIClient();
    const bool active = state == WA_ACTIVE || state == WA_CLICKACTIVE;
    if (active) SignalFirstActivation();
    if (!FormDestroying())
        if (TQzFormFrame* frame = FindFormFrame(FForm)) frame->ShowActive(active);
    if (active) {
        if (OnActivate) OnActivate(this);
    } else if (OnDeactivate) {
        OnDeactivate(this);
    }
    PassOn(message);
}

// With FInternalBuffer set, the background and the old procedure's drawing go into one bitmap the
// size of the clip box, which is then copied to the window in a single step. MDI main forms and
// forms without the flag paint the ordinary way.
void TQzCForm::WMPaint(TMessage& message) {
    if (!FInternalBuffer || MDIForm()) {
        PassOn(message);
        return;
    }
    TCanvas* canvas = FForm->Canvas();
    canvas->Lock();
    const WPARAM givenDC = message.WParam;
    PAINTSTRUCT paint;
    // A DC that came with the message belongs to its sender, so BeginPaint and EndPaint are used
    // only when none was given.
    HDC dc = givenDC ? reinterpret_cast<HDC>(givenDC) : BeginPaint(FForm->Handle(), &paint);
    const HPALETTE oldPalette = IsPaletteDisplay() ? SelectHalftonePalette(dc) : nullptr;
    // WParam is put back because both painting paths replace it with their own DC. Running this
    // from a scope exit also ends the paint and unlocks the canvas after an exception.
    auto finish = [&] {
        if (oldPalette) RestorePalette(dc, oldPalette);
        if (!givenDC) EndPaint(FForm->Handle(), &paint);
        message.WParam = givenDC;
        canvas->Unlock();
    };
    {
        TScopeExit finishOnExit([&] { finish(); });
        TRect clip{};
        GetClipBox(dc, &clip);
        if (CanDoubleBuffer(dc)) {
            HDC bufferDC = CreateCompatibleDC(dc);
            HBITMAP buffer = CreateCompatibleBitmap(dc, clip.Width(), clip.Height());
            const HGDIOBJ oldBitmap = SelectObject(bufferDC, buffer);
            const HPALETTE bufferPalette = IsPaletteDisplay() ? SelectHalftonePalette(bufferDC) : nullptr;
            // Moves the origin so that drawing in form coordinates lands in the small bitmap. With
            // a clip box at 100, 50 and 200 by 80 in size, the form's point 100, 50 falls on the
            // bitmap's pixel 0, 0. BitBlt reads through the same origin, hence clip.Left and
            // clip.Top as its source.
            SetViewportOrgEx(bufferDC, -clip.Left, -clip.Top, nullptr);
            // The old bitmap is selected back before the deletions, since GDI does not delete a
            // bitmap that is still selected into a DC.
            TScopeExit releaseBuffer([&] {
                if (bufferPalette) RestorePalette(bufferDC, bufferPalette);
                SelectObject(bufferDC, oldBitmap);
                DeleteDC(bufferDC);
                DeleteObject(buffer);
            });
            PaintBackground(bufferDC);
            // The old procedure takes a DC in WParam as the one to draw on, which steers its
            // output into the bitmap.
            message.WParam = reinterpret_cast<WPARAM>(bufferDC);
            PassOn(message);
            BitBlt(dc, clip.Left, clip.Top, clip.Width(), clip.Height(), bufferDC, clip.Left, clip.Top, SRCCOPY);
        } else {
            // fErase is set when the background is still to be erased; a background already
            // painted in WMEraseBkgnd is not drawn again.
            if (!givenDC && paint.fErase) PaintBackground(dc);
            message.WParam = reinterpret_cast<WPARAM>(dc);
            PassOn(message);
        }
    }
    message.Result = 0;
}

// Result 0 tells Windows the background is still missing, 1 that it is done. Only a form that
// cannot use the bitmap paints it here.
void TQzCForm::WMEraseBkgnd(TMessage& message) {
    if (!FInternalBuffer) {
        PassOn(message);
        return;
    }
    message.Result = 0;
    if (MDIForm()) return;
    HDC dc = reinterpret_cast<HDC>(message.WParam);
    // The paint that follows draws the background into its bitmap.
    if (CanDoubleBuffer(dc)) return;
    PaintBackground(dc);
    message.Result = 1;
}

void TQzCForm::WMGetMinMaxInfo(TMessage& message) {
    auto* info = reinterpret_cast<MINMAXINFO*>(message.LParam);
    TQzFormFrame* frame = FindFormFrame(FForm);
    if (info && frame && FForm->HandleAllocated()) {
        if (TScreenMonitor* monitor = Screen->MonitorFromWindow(FForm->Handle())) {
            const TRect work = monitor->WorkareaRect();
            const TRect bounds = monitor->BoundsRect();
            // Windows wants the maximised position relative to the monitor. For a monitor starting
            // at 1920, 0 whose work area starts at 1920, 40, this gives 0, 40.
            info->ptMaxPosition = TPoint{work.Left - bounds.Left, work.Top - bounds.Top};
            info->ptMaxSize = TPoint{work.Width(), work.Height()};
        }
    }
    // A negative limit means none and leaves the value Windows proposed; 0 is taken as a real
    // limit. With a frame, the limits wait until it reports them ready.
    if (info && (!frame || frame->LimitsReady())) {
        if (FMinWidth >= 0) info->ptMinTrackSize.X = FMinWidth;
        if (FMinHeight >= 0) info->ptMinTrackSize.Y = FMinHeight;
        if (FMaxWidth >= 0) info->ptMaxTrackSize.X = FMaxWidth;
        if (FMaxHeight >= 0) info->ptMaxTrackSize.Y = FMaxHeight;
    }
    PassOn(message);
}

void TQzCForm::WMWindowPosChanged(TMessage& message) {
    const auto* position = reinterpret_cast<const WINDOWPOS*>(message.LParam);
    const bool sized = position && !(position->flags & SWP_NOSIZE);
    // A background that depends on the size is wrong over the whole window after a resize, not
    // just in the newly exposed strip, so all of it is invalidated once the old procedure has
    // finished.
    if (sized && !IsUpdating() && BackgroundFollowsSize(FSetBackGround.get())) {
        PassOn(message);
        if (FForm->HandleAllocated()) InvalidateRect(FForm->Handle(), nullptr, false);
        return;
    }
    PassOn(message);
    PlaceMDIClient();
}

void TQzCForm::WMSysCommand(TMessage& message) {
    // Windows uses the low four bits of the command itself: 0xF012, sent when the caption is
    // dragged, becomes 0xF010, which is SC_MOVE.
    const WPARAM command = message.WParam & 0xFFF0;
    // Minimising a modal form minimises the whole program; alone it would leave the disabled main
    // form standing behind it.
    if (command == SC_MINIMIZE && FModal && FForm != GetMainForm() && Application) {
        Application->Minimize();
        return;
    }
    if (command == SC_MOVE && OnClickMoveForm) {
        TQzFormMoveHandle* handle = FindMoveHandleAt(FForm, FLastHitPoint);
        OnClickMoveForm(this, handle ? handle->HandleControl() : nullptr);
    }
    PassOn(message);
}

void TQzCForm::WMScroll(TMessage& message) {
    // LParam is 0 for the form's own scroll bars and names the control otherwise. Over a
    // background that is not plain, tracking steps are dropped and the form scrolls when the thumb
    // is released, with a full repaint.
    if (message.LParam == 0 && !BackgroundPlain(FSetBackGround.get())) {
        if (LOWORD(message.WParam) == SB_THUMBTRACK) return;
        if (FForm->HandleAllocated()) InvalidateRect(FForm->Handle(), nullptr, false);
    }
    PassOn(message);
}

// Serves CM_ACTIVATE too, so LParam is read as a control only for CM_FOCUSCHANGED.
void TQzCForm::CMFocusChanged(TMessage& message) {
    if (message.Msg == CM_FOCUSCHANGED)
        if (auto* focused = reinterpret_cast<TControl*>(message.LParam))
            if (TQzFormHost* host = FindParentScrollBox(focused)) host->ScrollInView(focused);
    if (TQzCApplication* application = GetCApplication(); application && Screen) {
        TWinControl* active = Screen->ActiveControl();
        // The comparison keeps the event to real changes of focus. SetFocusedControl comes after
        // it, so a handler can still find the previous control in the application.
        if (application->FocusedControl() != active) {
            if (OnFocusChanged)
                if (TQzCForm* activeCompanion = GetControlCForm(active)) OnFocusChanged(activeCompanion, active);
            SetFocusedControl(application, active);
        }
    }
    PassOn(message);
}

void TQzCForm::CMShowingChanged(TMessage& message) {
    if (FForm->Showing() && !Designing()) {
        TCustomForm* const mainForm = GetMainForm();
        // A disabled main form is taken as the sign of a modal show. This has to precede
        // RestoreSettings, because KeyPath chooses between "__Modal__/" and "__Show__/" by FModal.
        FModal = !mainForm || (mainForm->HandleAllocated() && !IsWindowEnabled(mainForm->Handle()));
        if (!FShown) RestoreSettings();
        // RestoreSettings returns early for reoNone without placing the form, so centring and the
        // initial state are applied here, at each show and not only the first.
        if (!AsFormHost(FForm->Parent()) && FRegisterOptions == reoNone && FCenterOptions != ceoNone) {
            CenterForm(FForm, FCenterOptions);
            FForm->SetWindowState(FInitState);
        }
        FShown = true;
    }
    if (FIsPalette) {
        PaletteShowingChanged();
        return;
    }
    PassOn(message);
}

void TQzCForm::CMVisibleChanged(TMessage& message) {
    TQzCApplication* application = GetCApplication();
    // BeginStartUpWait stands last so that it is called only when the other conditions hold: the
    // application's own form is being shown, outside design time and not during destruction.
    const bool waits = message.WParam != 0 && application && application->OwnerForm() == FForm &&
                       !ComponentState().Contains(csDestroying) && !Designing() && BeginStartUpWait();
    // When the wait ended in termination the message is dropped, and the old procedure never shows
    // the form.
    if (waits && !StartUpWait()) return;
    PassOn(message);
    if (MDIForm() && FindFormFrame(FForm)) PlaceMDIClient();
}

// Holds back the main form until the minimum load time has passed, handling messages meanwhile.
// False means the program was ended during the wait; a request to terminate found before or after
// it hides the form but still returns true.
bool TQzCForm::StartUpWait() {
    TQzCApplication* application = GetCApplication();
    bool terminate = LoadTerminateRequested();
    if (!terminate && Application) {
        const HWND window = FForm->Handle();
        // Messages are dispatched during the wait, so the form is disabled to keep the user's
        // input from it.
        EnableWindow(window, false);
        // The finish tick counts in a 32-bit tick that wraps; the time already
        // gone is taken from it once, and the rest waited on the 64-bit clock.
        const UInt64 needed = UInt64(std::max<Integer>(application->MinTimeLoad(), 0)) * 1000;
        // The 32-bit subtraction stays right across a wrap: a finish at 0xFFFFFF00 and a tick of
        // 0x100 give 0x200, or 512 ms.
        const UInt64 gone = Cardinal(GetTickCount() - LoadFinishTick());
        // With a minimum of 3 seconds and 1200 ms gone, 1800 ms remain; once the minimum is used
        // up, the deadline is now and the loop does not run.
        const UInt64 deadline = GetTickCount64() + (gone < needed ? needed - gone : 0);
        UINT_PTR timer = 0;
        // The timer only wakes HandleMessage; the loop's own test decides when the wait is over.
        // The cap keeps a long wait within what a timer accepts. Without a private window, the
        // empty callback takes the tick.
        if (GetTickCount64() < deadline)
            timer = SetTimer(FPrivateWindow, StartUpTimerId,
                             UINT(std::min<UInt64>(deadline - GetTickCount64(), 0x7FFFFFFF)),
                             FPrivateWindow ? TIMERPROC() : TIMERPROC([](HWND, UINT, UINT_PTR, DWORD) {}));
        bool ended = false;
        {
            // Leaving the block kills the timer and enables the form again, before Terminate or
            // RunAfterLoaded is called and also when a message handler throws.
            TScopeExit undo([&] {
                if (timer) KillTimer(FPrivateWindow, timer);
                EnableWindow(window, true);
            });
            while (GetTickCount64() < deadline) {
                // Blocks until a message comes; the timer brings one at the deadline.
                Application->HandleMessage();
                if (Application->Terminated() || LoadTerminateRequested()) {
                    ended = true;
                    break;
                }
            }
        }
        if (ended) {
            Application->Terminate();
            return false;
        }
        // Runs only after a wait that went to its end, and its result can still ask for the
        // program to terminate.
        terminate = RunAfterLoaded();
    }
    if (terminate) {
        FForm->SetVisible(false);
        if (Application) Application->Terminate();
    }
    return true;
}
