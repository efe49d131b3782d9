// What makes a form with a skinned frame behave like a bordered window (hit
// tests, cursors, double-click maximising, the maximised size, the swap of
// the Maximize and Restore caption buttons), drop-down ("palette") forms with
// their own message loop, and the MDI client kept on the frame's client
// rectangle and painted with the form's background.
#include <algorithm>
#include <vector>

#include "lib/application/application_services.h"
#include "lib/application/form_companion.h"
#include "lib/application/form_companion_partners.h"
#include "lib/foundation/runtime/master_messages.h"
#include "platform/controls/core/application.h"
#include "platform/controls/core/screen.h"
#include "platform/rtl/scope_exit.h"
#include "platform/windows/windows.h"

namespace {

// Answers the mouse for skinned forms from two lookups, the move handle under the pointer and then
// the frame's border zones; hit testing turns the result into Windows hit codes, on which the
// double click relies in turn. Palette runs share one process-wide stack, made by the first
// RunPalette and deleted when the last one unwinds, and its order decides whether a click lies
// outside a drop-down. The MDI client is subclassed so that any move of it is corrected to the
// frame's client rectangle. Caption buttons are updated by comparing the window state with the
// last one handled.
std::vector<TCustomForm*>*& PaletteStack() {
    static std::vector<TCustomForm*>* stack = nullptr;
    return stack;
}

// A corner is reached within 5 pixels of one edge and 13 of the adjoining one, which makes it
// easier to hit than a 5 by 5 square.
constexpr int CornerZone = 13;
constexpr int EdgeZone = 5;

// The zones of a borderless form's edges: corners first, then the edges.
TQzMoveDirection BorderlessDirectionAt(const TRect& bounds, TPoint p) {
    if (!PtInRect(bounds, p)) return mvdNone;
    // Right and bottom are exclusive: in a window from 0 to 100 the left zone is 0 to 4 and the
    // right zone 95 to 99.
    const bool left = p.X < bounds.Left + EdgeZone, right = p.X >= bounds.Right - EdgeZone;
    const bool top = p.Y < bounds.Top + EdgeZone, bottom = p.Y >= bounds.Bottom - EdgeZone;
    const bool nearLeft = p.X < bounds.Left + CornerZone, nearRight = p.X >= bounds.Right - CornerZone;
    const bool nearTop = p.Y < bounds.Top + CornerZone, nearBottom = p.Y >= bounds.Bottom - CornerZone;
    // In a 100 by 100 window at the origin, (10, 2) is in the top zone and near the left, so it
    // sizes the corner; (20, 2) is past the 13 pixels and sizes the top edge only.
    if ((top && nearLeft) || (left && nearTop)) return mvdUpLeft;
    if ((top && nearRight) || (right && nearTop)) return mvdUpRight;
    if ((bottom && nearLeft) || (left && nearBottom)) return mvdDownLeft;
    if ((bottom && nearRight) || (right && nearBottom)) return mvdDownRight;
    if (top) return mvdUp;
    if (bottom) return mvdDown;
    if (left) return mvdLeft;
    if (right) return mvdRight;
    return mvdNone;
}

// Windows itself sizes or moves a window whose hit test answers with these codes, so no dragging
// code is needed; mvdMove poses as the caption.
LRESULT SizingHitCode(TQzMoveDirection direction) {
    switch (direction) {
        case mvdUp: return HTTOP;
        case mvdDown: return HTBOTTOM;
        case mvdLeft: return HTLEFT;
        case mvdRight: return HTRIGHT;
        case mvdUpLeft: return HTTOPLEFT;
        case mvdUpRight: return HTTOPRIGHT;
        case mvdDownLeft: return HTBOTTOMLEFT;
        case mvdDownRight: return HTBOTTOMRIGHT;
        case mvdMove: return HTCAPTION;
        default: return HTNOWHERE;
    }
}

// The frame's client rectangle in the form's client coordinates, where the
// MDI client window lives.
TRect FrameClientInForm(TCustomForm* form, TQzFormFrame* frame) {
    TRect area = frame->FrameClientRect();
    TRect window{};
    GetWindowRect(form->Handle(), &window);
    TPoint origin{0, 0};
    ClientToScreen(form->Handle(), &origin);
    // The frame's rectangle counts from the window's corner, not from its client area. With the
    // window at 100 and its client origin at 104, a left of 10 becomes 10 + 100 - 104 = 6.
    OffsetRect(area, window.Left - origin.X, window.Top - origin.Y);
    return area;
}

// Shows or hides a caption button with its parent's alignment held.
void ShowCaptionButton(TControl* button, bool visible) {
    TWinControl* parent = button->Parent();
    if (parent) parent->DisableAlign();
    // A registered partner routine takes precedence over the control's plain Visible.
    if (const auto& setVisible = CompanionPartners().SetCaptionButtonVisible) setVisible(button, visible);
    else button->SetVisible(visible);
    if (parent) parent->EnableAlign();
}

}  // namespace

// ---------------------------------------------------------------- hit testing

void TQzCForm::WMNCHitTest(TMessage& message) {
    const TPoint point = LParamToPoint(message.LParam);
    FLastHitPoint = point;
    TQzFormFrame* frame = FindFormFrame(FForm);
    const bool embedded = AsFormHost(FForm->Parent()) != nullptr;
    if (frame) {
        TRect window{};
        GetWindowRect(FForm->Handle(), &window);
        TRect client = frame->FrameClientRect();
        OffsetRect(client, window.Left, window.Top);
        // Without a window region the form keeps its real border, so points outside the frame's
        // client rectangle belong to the previous window procedure.
        if (!frame->UsesWindowRegion() && !PtInRect(client, point)) {
            PassOn(message);
            return;
        }
        TQzMoveDirection direction = mvdNone;
        if (TQzFormMoveHandle* handle = FindMoveHandleAt(FForm, point)) {
            // On a frame that cannot be sized every handle merely moves the form, whatever
            // direction it carries.
            direction = frame->Sizeable() ? handle->Direction() : mvdMove;
        } else {
            direction = frame->BorderDirectionAt(point);
            // A border zone gives way when an enabled handle serves the same direction, so that
            // sizing is left to the handle.
            if (direction != mvdNone && HasEnabledMoveHandle(FForm, direction)) direction = mvdNone;
        }
        // A form with a real border is sized by that border; the skin contributes only the moving.
        if (!frame->UsesWindowRegion() && FForm->BorderStyle() != bsNone && direction != mvdMove) direction = mvdNone;
        // Embedded forms, and palette forms without PaletteResize, can be neither moved nor sized
        // with the mouse.
        if ((FIsPalette && !FPaletteResize) || embedded) direction = mvdNone;
        // A minimised form can be dragged anywhere as by its caption; for an MDI child the
        // previous procedure decides.
        if (IsIconic(FForm->Handle())) {
            if (FForm->FormStyle() == fsMDIChild) PassOn(message);
            else message.Result = HTCAPTION;
            return;
        }
        if (IsZoomed(FForm->Handle())) {
            // A maximised form must not be dragged, so its move zone counts as client area; a
            // double click there then arrives as WM_LBUTTONDBLCLK.
            message.Result = direction == mvdMove ? HTCLIENT : HTNOWHERE;
            return;
        }
        if (direction == mvdNone) {
            PassOn(message);
            return;
        }
        message.Result = SizingHitCode(direction);
        return;
    }
    // A palette form without a frame has no zones of its own, so they are worked out from the
    // window's rectangle.
    if (FIsPalette && FPaletteResize) {
        TRect window{};
        GetWindowRect(FForm->Handle(), &window);
        if (const TQzMoveDirection direction = BorderlessDirectionAt(window, point); direction != mvdNone) {
            message.Result = SizingHitCode(direction);
            return;
        }
    }
    PassOn(message);
}

void TQzCForm::WMSetCursor(TMessage& message) {
    TQzFormFrame* frame = FindFormFrame(FForm);
    const HWND over = reinterpret_cast<HWND>(message.WParam);
    // Handle is read only when a window exists, since asking for it would create one.
    const HWND frameWindow = frame->FrameControl()->HandleAllocated() ? frame->FrameControl()->Handle() : nullptr;
    // WParam names the window under the pointer; over any other child the message is passed on, so
    // that the child keeps its own cursor.
    if (over == FForm->Handle() || over == frameWindow) {
        TPoint point{};
        GetCursorPos(&point);
        const bool zoomed = IsZoomed(FForm->Handle());
        TCursor cursor = crDefault;
        bool found = false;
        // While the form is maximised only move handles count, as sizing is off then.
        if (TQzFormMoveHandle* handle = FindMoveHandleAt(FForm, point);
            handle && (!zoomed || handle->Direction() == mvdMove)) {
            cursor = handle->HandleControl()->Cursor();
            found = true;
        } else {
            const TQzMoveDirection direction = frame->BorderDirectionAt(point);
            // Over a sizing zone nothing is found here, and the message passed on lets Windows
            // pick the sizing cursor from the hit code.
            if (direction == mvdMove || direction == mvdNone || zoomed) {
                cursor = frame->FrameControl()->Cursor();
                found = true;
            }
        }
        if (found) {
            SetCursor(Screen->Cursors(cursor));
            // A result of 1 tells Windows that the cursor is set and ends the processing.
            message.Result = 1;
            return;
        }
    }
    PassOn(message);
}

void TQzCForm::WMDblClick(TMessage& message) {
    TQzFormFrame* frame = FindFormFrame(FForm);
    if (!frame || !frame->AutoMax()) {
        PassOn(message);
        return;
    }
    const HWND window = FForm->Handle();
    if (IsZoomed(window)) {
        PassOn(message);
        // Posted, so that both messages are handled after this double click: first the button is
        // let go, then the form is restored.
        PostMessage(window, WM_LBUTTONUP, 0, 0);
        PostMessage(window, WM_SYSCOMMAND, SC_RESTORE, 0);
        return;
    }
    TPoint point = LParamToPoint(message.LParam);
    // The client message carries client coordinates and the non-client one screen coordinates; the
    // hit test expects screen coordinates.
    if (message.Msg == WM_LBUTTONDBLCLK) ClientToScreen(window, &point);
    // Goes through WMNCHitTest, so a move handle counts as the caption. It is asked before the
    // message is passed on, because handlers may change the form.
    const bool caption = SendMessage(window, WM_NCHITTEST, 0, PointToLParam(point)) == HTCAPTION;
    PassOn(message);
    if (!IsIconic(window) && FForm->BorderIcons().Contains(biMaximize) && caption && frame->Sizeable() &&
        FForm->FormStyle() != fsMDIChild)
        PostMessage(window, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
}

void TQzCForm::WMNCCalcSize(TMessage& message) {
    TQzFormFrame* frame = FindFormFrame(FForm);
    if (frame && FForm->FormStyle() == fsMDIChild && frame->UsesWindowRegion() && !IsIconic(FForm->Handle())) {
        // Answering 0 with the rectangle unchanged makes the whole window client area, so Windows
        // leaves no room for its own border around the MDI child.
        message.Result = 0;
        return;
    }
    PassOn(message);
}

TWinControl* TQzCForm::UpdateCaptionButtons() {
    // With no new state nothing is touched, yet an MDI form still gets its frame back; other forms
    // get nil.
    if (FWindowState == FHandledWindowState) {
        TQzFormFrame* frame = MDIForm() ? FindFormFrame(FForm) : nullptr;
        return frame ? frame->FrameControl() : nullptr;
    }
    TQzFormFrame* frame = nullptr;
    if (!Designing() && !FormDestroying()) {
        frame = FindFormFrame(FForm);
        const TQzCompanionPartners& partners = CompanionPartners();
        TControl* maximize = partners.CaptionButton ? partners.CaptionButton(FForm, false) : nullptr;
        TControl* restore = partners.CaptionButton ? partners.CaptionButton(FForm, true) : nullptr;
        if (FWindowState == 2) {
            // Both buttons are required: hiding one without its counterpart would leave the
            // caption with neither.
            if (maximize && restore) {
                ShowCaptionButton(maximize, false);
                // Restore takes over Maximize's place while both are hidden or about to change,
                // and is shown only afterwards.
                if (partners.TakeCaptionButtonPlace) partners.TakeCaptionButtonPlace(maximize, restore);
                ShowCaptionButton(restore, true);
                if (frame) frame->FrameControl()->Realign();
            }
        } else if (FHandledWindowState == 2) {
            // Leaving state 2 swaps the buttons back, whichever state follows; a change from 0 to
            // 1 touches neither button.
            if (maximize && restore) {
                ShowCaptionButton(restore, false);
                ShowCaptionButton(maximize, true);
            }
            if (frame && FWindowState == 0) frame->FrameControl()->Realign();
        }
        if (frame) {
            frame->FrameControl()->Realign();
            frame->UpdateRegion(FWindowState);
        }
    }
    // Recorded also when designing or destroying kept the change from being applied, so it is not
    // tried again.
    FHandledWindowState = FWindowState;
    return frame ? frame->FrameControl() : nullptr;
}

// ---------------------------------------------------------------- palette forms

bool IsPaletteForm(const TCustomForm* form) {
    const auto* stack = PaletteStack();
    return form && stack && std::find(stack->begin(), stack->end(), form) != stack->end();
}

bool IsInPaletteChain(const TControl* control, const TCustomForm* form) {
    const auto* stack = PaletteStack();
    if (!control || !stack) return false;
    // The search starts at the form's own place. With A, B and C opened in that order, a control
    // in C is in B's chain, but one in A is not.
    auto it = std::find(stack->begin(), stack->end(), form);
    if (it == stack->end()) return false;
    const TCustomForm* controlForm = GetParentForm(control);
    return std::find(it, stack->end(), controlForm) != stack->end();
}

TCustomForm* TopPaletteForm() {
    const auto* stack = PaletteStack();
    return stack && !stack->empty() ? stack->back() : nullptr;
}

Integer TQzCForm::RunPalette(bool focusActiveControl) {
    // Handed back when the form is gone or going at the end, because its own result cannot be read
    // then.
    const TModalResult remembered = FForm->ModalResult();
    // Kept in a local, since the companion and its fields may vanish during the run.
    TCustomForm* const form = FForm;
    auto*& stack = PaletteStack();
    if (!stack) stack = new std::vector<TCustomForm*>;
    stack->push_back(form);
    FIsPalette = true;
    // A drop-down opens beside its control, on whichever monitor that is.
    form->SetDefaultMonitor(dmDesktop);
    bool freed = false;
    // The flag lives on this call's stack and so outlives the companion, which reports the freeing
    // through the pointer.
    FPaletteFreed.push_back(&freed);
    // Runs also when the form (and this companion with it) was freed meanwhile.
    auto unwind = [&] {
        // After a freeing the members are gone and only the shared stack may be touched.
        if (!freed) {
            FPaletteFreed.pop_back();
            // An outer run on the same form may still be waiting, and the form stays a palette
            // form until that one ends too.
            FIsPalette = !FPaletteFreed.empty();
        }
        auto*& current = PaletteStack();
        // Runs nest, so the last entry is the one this run pushed.
        if (current && !current->empty()) current->pop_back();
        if (current && current->empty()) {
            delete current;
            current = nullptr;
        }
    };
    {
        TScopeExit unwindOnExit([&] { unwind(); });
        form->SetVisible(true);
        if (focusActiveControl && !freed)
            if (TWinControl* active = form->ActiveControl(); active && active->HandleAllocated())
                SetFocus(active->Handle());
        // Showing or focusing runs the program's handlers, which may free the form.
        if (!freed) form->SetModalResult(mrNone);
        while (!freed && form->ModalResult() == mrNone) {
            Application->HandleMessage();
            // Has to come before FormDestroying, which is a call on the companion itself.
            if (freed) break;
            // Termination cancels the run, as the loop would otherwise keep waiting for a result.
            if (FormDestroying() || Application->Terminated()) form->SetModalResult(mrCancel);
        }
    }
    if (freed || FormDestroying()) return remembered;
    try {
        form->Close();
    } catch (...) {
        // An error while closing is reported here, so the caller still receives a result.
        Application->HandleException(this);
    }
    return form->ModalResult();
}

void TQzCForm::PaletteMouse(TControl* control, Cardinal msg) {
    if (!FIsPalette) return;
    // Only button presses can close a drop-down; moves, releases and the wheel leave it open.
    if (msg != WM_LBUTTONDOWN && msg != WM_RBUTTONDOWN && msg != WM_MBUTTONDOWN && msg != WM_NCLBUTTONDOWN &&
        msg != WM_NCRBUTTONDOWN && msg != WM_NCMBUTTONDOWN)
        return;
    // A press in the form or in a palette form opened from it later keeps it open; one elsewhere,
    // or on no known control, cancels it. If A opened B, a click in A cancels B but not A.
    if (!control || !IsInPaletteChain(control, FForm)) CloseForm(mrCancel);
}

void TQzCForm::PaletteShowingChanged() {
    if (FormDestroying()) return;
    const bool showing = FForm->Showing();
    SetWindowPos(FForm->Handle(), nullptr, 0, 0, 0, 0, showing ? 0x57 : 0x97);
    // Posted rather than sent, so its handlers run after the current change of showing is
    // finished.
    PostMessage(FForm->Handle(), WM_SHOWWINDOW, showing, 0);
}

TModalResult ShowDropDownForm(TComponent* owner, TCustomForm*& formVar, TClass formClass,
                              TQzExternalControlLayout layout, const TRect& rect, TControl* control) {
    CreateModalForm(owner, formVar, formClass, ceoNone);
    TQzCForm* companion = FindCForm(formVar);
    // Without a companion there is no palette run: the form has been created but is not shown
    // here.
    if (!companion) return mrNone;
    if (!FindFormFrame(formVar) && companion->Style() != fmsNoBorder) {
        // Taken before the border goes, as the style change can alter the client size; the same
        // size then becomes the minimum.
        const int width = formVar->ClientWidth(), height = formVar->ClientHeight();
        companion->SetStyle(fmsNoBorder);
        formVar->SetClientWidth(width);
        formVar->SetClientHeight(height);
        companion->SetMinWidth(width);
        companion->SetMinHeight(height);
    }
    // A stored position would compete with the place beside the control, so only the rest of the
    // settings stays in use; centring is switched off for the same reason.
    if (companion->RegisterOptions() == reoAll) companion->SetRegisterOptions(reoAllNoPos);
    companion->SetCenterOptions(ceoNone);
    PlaceControlAtRect(control, rect, formVar, layout);
    // Remembered before the run, because closing the drop-down can leave no active window or a
    // hidden one.
    const HWND previous = GetActiveWindow();
    SetWindowPos(formVar->Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    const TModalResult result = companion->RunPalette(formVar->ActiveControl() != nullptr);
    const HWND now = GetActiveWindow();
    // Activation is repaired only when needed, and only if the earlier window survived the run.
    if ((!now || !IsWindowVisible(now)) && previous && IsWindow(previous)) SetActiveWindow(previous);
    return result;
}

TModalResult ShowDropDownFormAt(TComponent* owner, TCustomForm*& formVar, TClass formClass,
                                TQzExternalControlLayout layout, TControl* button) {
    // The rectangle is in the button's own coordinates: a button of 75 by 25 gives 0, 0, 75, 25.
    return ShowDropDownForm(owner, formVar, formClass, layout, TRect{0, 0, button->Width(), button->Height()}, button);
}

// ---------------------------------------------------------------- the MDI client

void TQzCForm::SubclassMDIClient() {
    // A second call must do nothing: it would store the companion's own procedure as the old one,
    // and the two would call each other without end.
    if (!MDIForm() || FMDIClientInstance) return;
    const HWND client = FForm->ClientHandle();
    if (!client || !IsWindow(client)) return;
    FMDIClient = client;
    FMDIClientOldProc = reinterpret_cast<WNDPROC>(GetWindowLongPtr(client, GWL_WNDPROC));
    FMDIClientInstance = MakeObjectInstance(TWndMethod(this, &TQzCForm::MDIClientWndProc));
    SetWindowLongPtr(client, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(FMDIClientInstance));
}

void TQzCForm::UnsubclassMDIClient() {
    if (!FMDIClientInstance) return;
    // The old procedure goes back before the instance is freed, or the window would call into
    // released memory. A window already gone is skipped.
    if (IsWindow(FMDIClient)) SetWindowLongPtr(FMDIClient, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(FMDIClientOldProc));
    FreeObjectInstance(FMDIClientInstance);
    FMDIClientInstance = nullptr;
    FMDIClientOldProc = nullptr;
    FMDIClient = nullptr;
}

void TQzCForm::MDIClientWndProc(TMessage& message) {
    // Copied first, because WM_DESTROY clears both fields below while the final call still needs
    // them.
    const HWND client = FMDIClient;
    const WNDPROC old = FMDIClientOldProc;
    switch (message.Msg) {
        case WM_DESTROY:
            UnsubclassMDIClient();
            if (!ComponentState().Contains(csDestroying) && FPrivateWindow)
                PostMessage(FPrivateWindow, MasterMessage(), mmcCompanionDeferred, 0);
            break;
        case WM_SIZE:
        case WM_HSCROLL:
        case WM_VSCROLL:
            // The whole client is repainted, since scrolling moves the pixels already drawn and
            // would shift the background with them.
            if (!Designing() && !IsUpdating()) InvalidateRect(client, nullptr, true);
            break;
        case WM_ERASEBKGND:
            PaintBackground(reinterpret_cast<HDC>(message.WParam));
            // Reports the background as erased and skips the old procedure, whose own erasing
            // would cover what was painted.
            message.Result = 1;
            return;
        case WM_WINDOWPOSCHANGING:
            if (TQzFormFrame* frame = FindFormFrame(FForm)) {
                auto* position = reinterpret_cast<WINDOWPOS*>(message.LParam);
                const TRect area = FrameClientInForm(FForm, frame);
                position->x = area.Left;
                position->y = area.Top;
                position->cx = area.Width();
                position->cy = area.Height();
                // With these flags left set Windows would ignore the rectangle just written.
                position->flags &= ~UINT(SWP_NOMOVE | SWP_NOSIZE);
            }
            break;
        default: break;
    }
    message.Result = CallWindowProc(old, client, message.Msg, message.WParam, message.LParam);
}

void TQzCForm::PlaceMDIClient() {
    TQzFormFrame* frame = MDIForm() ? FindFormFrame(FForm) : nullptr;
    if (!frame || !FForm->ClientHandle()) return;
    // The same calculation as in the client's WM_WINDOWPOSCHANGING, so the request and its
    // correction agree.
    const TRect area = FrameClientInForm(FForm, frame);
    SetWindowPos(FForm->ClientHandle(), nullptr, area.Left, area.Top, area.Width(), area.Height(),
                 SWP_SHOWWINDOW | SWP_NOZORDER | SWP_NOACTIVATE);
}
