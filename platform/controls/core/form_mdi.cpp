// Multiple-document forms: the client window of an fsMDIForm, and fsMDIChild
// forms as document windows inside the main form's client window.
#include <algorithm>

#include "platform/controls/core/application.h"
#include "platform/controls/core/form.h"
#include "platform/rtl/exceptions.h"
#include "platform/windows/mdi.h"
#include "platform/windows/windows.h"

void TCustomForm::MDIChildParams(TCreateParams& params) {
    // A document window needs the main form to be an fsMDIForm other than this one, as its window
    // is made inside that form's client window. In all other cases the call throws before params
    // is touched.
    TCustomForm* frame = Application->MainForm();
    if (!frame || frame->FormStyle() != fsMDIForm || frame == this)
        throw EInvalidOperation("Cannot create form. No MDI forms are currently active");
    // Creating the frame's window also creates its client window (see CreateWnd), so ClientHandle
    // below has a value.
    frame->HandleNeeded();
    // A child window cannot be a popup as well, and without WS_VISIBLE it is created hidden.
    params.Style &= ~DWORD(WS_VISIBLE | WS_POPUP);
    params.Style |= WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_CAPTION;
    if (BorderStyle() != bsSingle && BorderStyle() != bsDialog && BorderStyle() != bsToolWindow)
        params.Style |= WS_THICKFRAME;
    // Windows shows the minimize and maximize boxes only beside a system menu, so without
    // biSystemMenu both are left out, whatever else BorderIcons holds.
    if (BorderIcons().Contains(biSystemMenu)) {
        params.Style |= WS_SYSMENU;
        if (BorderIcons().Contains(biMinimize)) params.Style |= WS_MINIMIZEBOX;
        if (BorderIcons().Contains(biMaximize)) params.Style |= WS_MAXIMIZEBOX;
    }
    params.ExStyle |= WS_EX_MDICHILD;
    params.WndParent = frame->ClientHandle();
}

void TCustomForm::CreateWnd() {
    inherited::CreateWnd();
    PlaceByWindowSystem();
    // Only an MDI form that stands by itself gets a client window; one placed inside another
    // control does not.
    if (FFormStyle != fsMDIForm || Parent()) return;
    // CreateHandle realigns next, which puts the client in its place.
    FClientHandle = CreateMDIClientWindow(FHandle, ClientRect());
    if (!FClientHandle) throw EOutOfResources("Error creating window");
}

void TCustomForm::DestroyWindowHandle() {
    // The client hears of a document window going, so it can hand the activation on.
    if (FFormStyle == fsMDIChild && FHandle)
        if (HWND client = GetParent(FHandle)) SendMessage(client, WM_MDIDESTROY, WPARAM(FHandle), 0);
    // Cleared before the window goes, so that an AlignControls or Tile reached during destruction
    // finds no client to work on.
    FClientHandle = nullptr;
    inherited::DestroyWindowHandle();
}

// The client takes what the inherited call leaves in rect: if that is (0, 30) to (800, 600), it
// sits at 0, 30 and measures 800 by 570. HWND_BOTTOM keeps it behind the form's controls.
void TCustomForm::AlignControls(TControl* control, TRect& rect) {
    inherited::AlignControls(control, rect);
    if (FClientHandle && IsWindow(FClientHandle))
        SetWindowPos(FClientHandle, HWND_BOTTOM, rect.Left, rect.Top, rect.Width(), rect.Height(), SWP_NOACTIVATE);
}

void TCustomForm::DefaultHandler(TMessage& message) {
    // Windows requires DefMDIChildProc as the default procedure of a document window. Messages
    // that come before FHandle is set, and forms placed in a parent control, take the inherited
    // way.
    if (FFormStyle == fsMDIChild && FHandle && !Parent())
        message.Result = DefMDIChildProc(FHandle, message.Msg, message.WParam, message.LParam);
    else inherited::DefaultHandler(message);
}

// FActive is not touched here: the client answers with WM_MDIACTIVATE to the windows concerned,
// and WMMDIActivate records the change. A window already active is not activated again.
void TCustomForm::ActivateAsMDIChild() {
    if (!FHandle) return;
    HWND client = GetParent(FHandle);
    if (client && HWND(SendMessage(client, WM_MDIGETACTIVE, 0, 0)) != FHandle)
        SendMessage(client, WM_MDIACTIVATE, WPARAM(FHandle), 0);
}

// Sent to the document windows that lose (wParam) and gain (lParam) the activation.
void TCustomForm::WMMDIActivate(TMessage& message) {
    DefaultHandler(message);
    if (HWND(message.LParam) == FHandle) {
        // Set before CM_ACTIVATE goes out, so its handlers already see the new state; the same
        // holds for deactivation.
        FActive = true;
        Perform(CM_ACTIVATE);
    } else if (HWND(message.WParam) == FHandle) {
        FActive = false;
        Perform(CM_DEACTIVATE);
    }
}

std::vector<HWND> TCustomForm::MDIChildWindows() const {
    std::vector<HWND> list;
    if (!FClientHandle) return list;
    // GetWindow walks from the top of the Z order down. The list is a copy, so a caller may close
    // forms while going through it.
    for (HWND w = GetWindow(FClientHandle, GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT))
        if ((GetWindowLongPtr(w, GWL_EXSTYLE) & WS_EX_MDICHILD) && As<TCustomForm>(FindControl(w))) list.push_back(w);
    return list;
}

TCustomForm* TCustomForm::ActiveMDIChild() const {
    if (!FClientHandle) return nullptr;
    return As<TCustomForm>(FindControl(HWND(SendMessage(FClientHandle, WM_MDIGETACTIVE, 0, 0))));
}

// Each call walks the client's windows again, so a loop that closes children should not use it as
// a fixed bound.
int TCustomForm::MDIChildCount() const { return static_cast<int>(MDIChildWindows().size()); }

void TCustomForm::Next() {
    // A wParam of 0 means counting from the active child; lParam picks the direction, 0 for next
    // and 1 for previous.
    if (FClientHandle) SendMessage(FClientHandle, WM_MDINEXT, 0, 0);
}

void TCustomForm::Previous() {
    if (FClientHandle) SendMessage(FClientHandle, WM_MDINEXT, 0, 1);
}

void TCustomForm::Tile() {
    if (FClientHandle)
        SendMessage(FClientHandle, WM_MDITILE, FTileMode == tbHorizontal ? MDITILE_HORIZONTAL : MDITILE_VERTICAL, 0);
}

void TCustomForm::Cascade() {
    if (FClientHandle) SendMessage(FClientHandle, WM_MDICASCADE, 0, 0);
}

void TCustomForm::ArrangeIcons() {
    if (FClientHandle) SendMessage(FClientHandle, WM_MDIICONARRANGE, 0, 0);
}
