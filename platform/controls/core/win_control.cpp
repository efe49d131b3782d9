/*
 * Ties a control to a window of the window system and keeps the two in step. Handle and
 * UpdateShowing make the window on demand: CreateWnd builds it from CreateParams, InitWndProc
 * claims it at its first message, and later messages reach WindowProc through MainWndProc. While a
 * window exists the bounds are read back from it in WMSize and WMMove; without one the fields
 * stand alone. Children live in two lists, windowless and windowed, whose order decides stacking,
 * hit testing and painting; windowless ones are drawn into the parent's device context.
 */
#include "platform/controls/core/win_control.h"

#include <algorithm>
#include <unordered_map>

#include "platform/classes/properties.h"
#include "platform/controls/core/graphic_control.h"
#include "platform/controls/core/mouse_tracking.h"
#include "platform/controls/core/screen.h"
#include "platform/graphics/dc.h"
#include "platform/graphics/frames.h"
#include "platform/graphics/gdi_handles.h"
#include "platform/graphics/gdi_objects.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/scope_exit.h"
#include "platform/windows/windows.h"

// Hands an exception a window procedure let out to the application.
void HandleWindowProcException(TObject* sender);

namespace {

// Built on first use, so it does not depend on the order in which static objects are set up.
// InitWndProc adds a window; WMNCDestroy, or DestroyWindowHandle when that message never came,
// takes it out.
std::unordered_map<HWND, TWinControl*>& WindowControls() {
    static std::unordered_map<HWND, TWinControl*> map;
    return map;
}

// The control whose window CreateWindowEx is making; its first message claims it.
TWinControl* creationControl = nullptr;

}  // namespace

TWinControl* FindControl(HWND window) {
    auto& map = WindowControls();
    auto it = map.find(window);
    return it == map.end() ? nullptr : it->second;
}

// Climbs from the window under the point through its parents, so a foreign window nested inside a
// control still leads to that control.
TWinControl* FindVCLWindow(TPoint screenPos) {
    for (HWND window = WindowFromPoint(screenPos); window; window = GetParent(window))
        if (TWinControl* control = FindControl(window)) return control;
    return nullptr;
}

// The first message of a control's window ties the window to the control and
// puts the control's own procedure in place.
LRESULT InitWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    TWinControl* control = creationControl;
    if (!control) return DefWindowProc(window, message, wParam, lParam);
    // Cleared before the message is passed on, so another window made while it is handled cannot
    // be claimed for this control. The handle and the map entry are set first too, because the
    // control's own procedure may need them during this very message.
    creationControl = nullptr;
    control->FHandle = window;
    WindowControls()[window] = control;
    SetWindowLongPtr(window, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(control->FObjectInstance));
    return CallWindowProc(control->FObjectInstance, window, message, wParam, lParam);
}

QZ_PUBLISHED(TWinControl, TControl) {
    prop("TabOrder", &T::TabOrder, &T::SetTabOrder).def(-1);
    prop("TabStop", &T::TabStop, &T::SetTabStop).def(false);
    prop("OnEnter", &T::OnEnter);
    prop("OnExit", &T::OnExit);
    prop("OnKeyDown", &T::OnKeyDown);
    prop("OnKeyPress", &T::OnKeyPress);
    prop("OnKeyUp", &T::OnKeyUp);
}

TWinControl::TWinControl(TComponent* owner) : TControl(owner), FBrush(std::make_unique<TBrush>()) {
    FObjectInstance = MakeObjectInstance(TWndMethod(this, &TWinControl::MainWndProc));
    FBrush->SetColor(Color());
}

TWinControl::~TWinControl() {
    Destroying();
    Screen->ControlDestroyed(this);
    // Leaves the parent while still known as a windowed control.
    if (FParent) FParent->RemoveControl(this);
    if (FHandle) DestroyHandle();
    // Each child is taken out of its list before it is deleted. Its FParent is then null, so its
    // destructor does not call RemoveControl on this half-destroyed parent, and the loop is sure
    // to get shorter.
    while (!FControls.empty() || !FWinControls.empty()) {
        TControl* child = FWinControls.empty() ? FControls.back() : static_cast<TControl*>(FWinControls.back());
        Remove(child);
        delete child;
    }
    // Freed only after the window is gone, since the window calls through this procedure until its
    // last message.
    FreeObjectInstance(FObjectInstance);
}

void TWinControl::ShowControl(TControl*) {
    if (FParent) FParent->ShowControl(this);
}

void TWinControl::MainWndProc(TMessage& message) {
    try {
        WindowProc()(message);
    } catch (...) {
        HandleWindowProcException(this);
    }
    FreeDeviceContexts();
}

// ---------------------------------------------------------------- the window

HWND TWinControl::Handle() {
    HandleNeeded();
    return FHandle;
}

// Making the parent's window also makes those of its windowed children, this one among them.
// FHandle may therefore be set by the time CreateHandle is called, which is why CreateHandle
// checks it again.
void TWinControl::HandleNeeded() {
    if (FHandle) return;
    if (FParent) FParent->HandleNeeded();
    CreateHandle();
}

void TWinControl::SetParentWindow(HWND value) {
    if (FParent || value == FParentWindow) return;
    if (FHandle) DestroyHandle();
    FParentWindow = value;
    UpdateControlState();
}

void TWinControl::CreateParams(TCreateParams& params) {
    params.Caption = FText;
    params.Style = WS_CHILD | WS_CLIPSIBLINGS;
    if (FControlStyle.Contains(csAcceptsControls)) params.Style |= WS_CLIPCHILDREN;
    if (FTabStop) params.Style |= WS_TABSTOP;
    if (!Enabled()) params.Style |= WS_DISABLED;
    if (Visible()) params.Style |= WS_VISIBLE;
    params.X = FLeft;
    params.Y = FTop;
    params.Width = FWidth;
    params.Height = FHeight;
    // Reads the parent's field rather than calling Handle(), because ClientRect also calls this
    // method just to learn the styles and must not cause a window to be made.
    params.WndParent = FParent ? FParent->FHandle : FParentWindow;
    params.WindowClassStyle = CS_VREDRAW | CS_HREDRAW;
    if (FControlStyle.Contains(csDoubleClicks)) params.WindowClassStyle |= CS_DBLCLKS;
    params.WinClassName = ClassName();
}

void TWinControl::CreateWnd() {
    TCreateParams params;
    CreateParams(params);
    if ((params.Style & WS_CHILD) && !params.WndParent)
        throw EInvalidOperation("Control '" + Name() + "' has no parent window");
    WNDCLASS existing;
    // The class is registered by the first control of that name. Later ones find it and share it,
    // so their WindowClassStyle is not applied.
    if (!GetClassInfo(params.WinClassName, existing)) {
        WNDCLASS windowClass;
        windowClass.style = params.WindowClassStyle;
        windowClass.lpfnWndProc = &InitWndProc;
        windowClass.hCursor = LoadCursor(IDC_ARROW);
        windowClass.lpszClassName = params.WinClassName;
        if (!RegisterClass(windowClass)) throw EOutOfResources("Error creating window class");
    }
    CreateWindowHandle(params);
}

void TWinControl::CreateWindowHandle(const TCreateParams& params) {
    FDefWndProc = &DefWindowProc;
    // Messages arrive before CreateWindowEx returns, so the control is handed to InitWndProc
    // through this variable, and FHandle is set there rather than from the result. It is cleared
    // again afterwards in case no message claimed it.
    creationControl = this;
    HWND window = CreateWindowEx(params.ExStyle, params.WinClassName, params.Caption, params.Style, params.X, params.Y,
                                 params.Width, params.Height, params.WndParent, 0, params.Param);
    creationControl = nullptr;
    if (!window) throw EOutOfResources("Error creating window");
}

void TWinControl::CreateHandle() {
    if (FHandle) return;
    CreateWnd();
    for (TWinControl* child : FWinControls) child->HandleNeeded();
    // The window may have taken another size than asked (a frame too small).
    if (FHandle) Realign();
}

void TWinControl::DestroyWindowHandle() {
    FControlState.Include(csDestroyingHandle);
    {
        TScopeExit exclude([&] { FControlState.Exclude(csDestroyingHandle); });
        DestroyWindow(FHandle);
    }
    // A window the window system already dropped (a fresh back end) sent no
    // WM_NCDESTROY; its handle must not stay tied to this control.
    if (FHandle) WindowControls().erase(FHandle);
    FHandle = nullptr;
}

void TWinControl::DestroyWnd() { DestroyWindowHandle(); }

void TWinControl::DestroyHandle() {
    if (!FHandle) return;
    // Hidden before its children go, as its window would be anyway: a child
    // of a hidden window leaves nothing behind it to repaint.
    if (!FWinControls.empty() && IsWindowVisible(FHandle))
        SetWindowPos(FHandle, nullptr, 0, 0, 0, 0,
                     SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Children go first, each through its own DestroyHandle, so their overrides run and FShowing
    // is reset. Left to the window system, the child windows would simply vanish along with this
    // one.
    for (TWinControl* child : FWinControls) child->DestroyHandle();
    DestroyWnd();
    FShowing = false;
}

void TWinControl::RecreateWnd() {
    if (!FHandle) return;
    // DestroyHandle clears FShowing, so for a control that should show UpdateControlState sees a
    // change and makes the window again. A hidden control sees no change there, and HandleNeeded
    // has to make its window.
    DestroyHandle();
    UpdateControlState();
    if (!FHandle) HandleNeeded();
}

void TWinControl::UpdateControlState() { UpdateShowing(); }

void TWinControl::UpdateShowing() {
    const bool showing = Visible() && (FParent ? FParent->FShowing : true);
    if (showing == FShowing) return;
    // Set before the children are visited, since each of them reads its parent's FShowing. A child
    // with Visible true under a hidden parent thus gets false. When showing, the children are told
    // before this control; when hiding, this control is told first.
    FShowing = showing;
    if (showing) {
        HandleNeeded();
        for (TWinControl* child : FWinControls) child->UpdateShowing();
        Perform(CM_SHOWINGCHANGED);
    } else {
        Perform(CM_SHOWINGCHANGED);
        for (TWinControl* child : FWinControls) child->UpdateShowing();
    }
}

void TWinControl::SetTextBuf(const String& value) {
    inherited::SetTextBuf(value);
    if (FHandle) SetWindowText(FHandle, value);
}

void TWinControl::WMNCDestroy(TMessage& message) {
    // The default handling runs while FHandle still names the window. Clearing it afterwards
    // matters to DestroyWindowHandle, which takes a handle that is still set as a sign that this
    // message was never sent.
    DefaultHandler(message);
    WindowControls().erase(FHandle);
    FHandle = nullptr;
    FShowing = false;
}

// ---------------------------------------------------------------- children

TControl* TWinControl::Controls(int index) const {
    const int windowless = static_cast<int>(FControls.size());
    if (index < 0 || index >= ControlCount())
        throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    // With 2 windowless and 3 windowed children, index 1 is FControls[1] and index 3 is
    // FWinControls[1].
    return index < windowless ? FControls[index] : FWinControls[index - windowless];
}

void TWinControl::Insert(TControl* control) {
    if (auto* window = As<TWinControl>(control)) {
        FWinControls.push_back(window);
        FTabList.push_back(window);
    } else {
        FControls.push_back(control);
    }
    control->FParent = this;
}

namespace {

// A control is in each list once; looked for from the end, where a parent
// freeing its children, last first, finds each at once.
template <typename T>
void EraseLast(std::vector<T*>& list, const T* item) {
    // A reverse iterator's base() lies one element further on. In {a, b, c} with b found,
    // it.base() points at c, so the iterator is advanced once to make base() point at b, the
    // element to erase. An item not in the list changes nothing.
    const auto it = std::find(list.rbegin(), list.rend(), item);
    if (it != list.rend()) list.erase(std::next(it).base());
}

}  // namespace

void TWinControl::Remove(TControl* control) {
    if (auto* window = As<TWinControl>(control)) {
        EraseLast(FWinControls, window);
        EraseLast(FTabList, window);
    } else {
        EraseLast(FControls, control);
    }
    control->FParent = nullptr;
}

void TWinControl::InsertControl(TControl* control) {
    if (control->FParent == this) return;
    // Leaving the old parent destroys a windowed child's handle there, so the window made below
    // gets this control as its parent.
    if (control->FParent) control->FParent->RemoveControl(control);
    Insert(control);
    if (!control->ComponentState().Contains(csReading)) {
        control->Perform(CM_PARENTCOLORCHANGED);
        control->Perform(CM_PARENTFONTCHANGED);
        control->Perform(CM_PARENTSHOWHINTCHANGED);
    }
    if (auto* window = As<TWinControl>(control)) {
        // A child gets its window as soon as the parent has one, even while hidden.
        // UpdateControlState then works out whether it shows, and sends CM_SHOWINGCHANGED if that
        // changed.
        if (FHandle) window->HandleNeeded();
        window->UpdateControlState();
    } else {
        control->Invalidate();
    }
    if (control->Align() != alNone) AlignControl(control);
    Perform(CM_CONTROLCHANGE, reinterpret_cast<WPARAM>(control), 1);
}

void TWinControl::RemoveControl(TControl* control) {
    if (control->FParent != this) return;
    // Sent while the control is still in the list, whereas InsertControl sends its notice after
    // adding; listeners find the child present in both cases.
    Perform(CM_CONTROLCHANGE, reinterpret_cast<WPARAM>(control), 0);
    if (auto* window = As<TWinControl>(control)) {
        // Focus inside the departing window, or in one nested in it, moves to this control before
        // that window is destroyed; otherwise it would be lost with the window.
        if (window->Focused() || (window->HandleAllocated() && IsChild(window->FHandle, GetFocus())))
            if (FHandle) ::SetFocus(FHandle);
        window->DestroyHandle();
    } else {
        control->Invalidate();
    }
    Remove(control);
    if (MouseControl() == control) SetMouseControl(nullptr);
    if (!ComponentState().Contains(csDestroying)) Realign();
}

bool TWinControl::ContainsControl(const TControl* control) const {
    for (const TControl* c = control; c; c = c->FParent)
        if (c == this) return true;
    return false;
}

TControl* TWinControl::ControlAtPos(TPoint pos, bool allowDisabled, bool allowWinControls) const {
    auto hit = [&](TControl* c) {
        const TRect bounds = c->BoundsRect();
        if (!PtInRect(bounds, pos)) return false;
        if (!c->Visible() || (!allowDisabled && !c->Enabled())) return false;
        // The child is asked in its own coordinates: for a child at (10, 20), the point (15, 26)
        // becomes (5, 6). A child answering zero to CM_HITTEST is passed over, and the search goes
        // on to those beneath it.
        const TPoint local{pos.X - c->Left(), pos.Y - c->Top()};
        return c->Perform(CM_HITTEST, 0, PointToLParam(local)) != 0;
    };
    // Windowed children lie above the windowless ones; each list's top is its end.
    if (allowWinControls)
        for (auto it = FWinControls.rbegin(); it != FWinControls.rend(); ++it)
            if (hit(*it)) return *it;
    for (auto it = FControls.rbegin(); it != FControls.rend(); ++it)
        if (hit(*it)) return *it;
    return nullptr;
}

void TWinControl::Broadcast(TMessage& message) {
    for (int i = 0; i < ControlCount(); ++i) {
        Controls(i)->WindowProc()(message);
        if (message.Result != 0) return;
    }
}

void TWinControl::NotifyControls(UINT msg) {
    TMessage message{msg, 0, 0, 0};
    // A notified child may not answer; every one of them hears it.
    for (int i = 0; i < ControlCount(); ++i) {
        message.Result = 0;
        Controls(i)->WindowProc()(message);
    }
}

// The end of a list is the top, so bringing to front appends and sending to back inserts at the
// beginning. A child moves only within its own list, and FTabList is left alone, so the tab order
// does not follow the stacking.
void TWinControl::SetZOrder(TControl* control, bool topMost) {
    if (auto* window = As<TWinControl>(control)) {
        auto it = std::find(FWinControls.begin(), FWinControls.end(), window);
        if (it == FWinControls.end()) return;
        FWinControls.erase(it);
        if (topMost) FWinControls.push_back(window);
        else FWinControls.insert(FWinControls.begin(), window);
        if (window->FHandle)
            SetWindowPos(window->FHandle, topMost ? HWND_TOP : HWND_BOTTOM, 0, 0, 0, 0,
                         SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    } else {
        auto it = std::find(FControls.begin(), FControls.end(), control);
        if (it == FControls.end()) return;
        FControls.erase(it);
        if (topMost) FControls.push_back(control);
        else FControls.insert(FControls.begin(), control);
        control->Invalidate();
    }
    if (control->Align() != alNone) Realign();
}

void TWinControl::ChangeScaleInternal(int m, int d) {
    // Holds alignment back while the children are scaled one by one, so none is realigned against
    // a parent still at its old size. The guard lifts the hold even if scaling throws.
    DisableAlign();
    TScopeExit enableAlign([&] { EnableAlign(); });
    for (int i = 0; i < ControlCount(); ++i) Controls(i)->ChangeScaleInternal(m, d);
    inherited::ChangeScaleInternal(m, d);
}

void TWinControl::SetChildOrder(TComponent* child, int order) {
    auto* control = As<TControl>(child);
    if (!control || control->FParent != this) return;
    auto move = [order](auto& list, auto* item) {
        auto it = std::find(list.begin(), list.end(), item);
        if (it == list.end()) return;
        list.erase(it);
        // The range is taken after the item has been removed. In a list of 3, two remain, so order
        // 5 becomes 2 and the item goes last, while a negative order puts it first. The place
        // counts within the child's own list, not as an index into Controls.
        const auto place = std::clamp<std::ptrdiff_t>(order, 0, static_cast<std::ptrdiff_t>(list.size()));
        list.insert(list.begin() + place, item);
    };
    if (auto* window = As<TWinControl>(control)) move(FWinControls, window);
    else move(FControls, control);
}

void TWinControl::GetChildren(const TGetChildProc& proc, TComponent* root) {
    for (int i = 0; i < ControlCount(); ++i) {
        TControl* control = Controls(i);
        if (control->Owner() == root) proc(control);
    }
}

void TWinControl::Loaded() {
    inherited::Loaded();
    Realign();
}

// ---------------------------------------------------------------- bounds

void TWinControl::SetBounds(int left, int top, int width, int height) {
    DoConstrainSize(width, height);
    if (left == FLeft && top == FTop && width == FWidth && height == FHeight) return;
    // A refused resize drops only the new size; the move to the new left and top still goes ahead.
    if ((width != FWidth || height != FHeight) && !CanResize(width, height)) {
        width = FWidth;
        height = FHeight;
    }
    // With a live window the fields are not written here: SetWindowPos brings WM_SIZE and WM_MOVE,
    // whose handlers read back what the window really got. A minimized or missing window reports
    // no usable place, so the fields are set directly below and the realigning and Resize that
    // WMSize would do are done here.
    if (FHandle && !IsIconic(FHandle)) {
        SetWindowPos(FHandle, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
        RequestAlign();
        return;
    }
    const bool resized = width != FWidth || height != FHeight;
    FLeft = left;
    FTop = top;
    FWidth = width;
    FHeight = height;
    RequestAlign();
    if (resized && !ComponentState().Contains(csLoading)) {
        Realign();
        Resize();
    }
}

TRect TWinControl::ClientRect() const {
    if (FHandle) {
        TRect r;
        GetClientRect(FHandle, &r);
        return r;
    }
    // Without a window yet: the size less the frame the window will have.
    TCreateParams params;
    const_cast<TWinControl*>(this)->CreateParams(params);
    // Adjusting an empty rectangle leaves just the frame. A border of 1 on each side gives (-1,
    // -1, 1, 1), 2 wide, so a control 100 wide has a client width of 98. The result never drops
    // below zero.
    TRect frame{0, 0, 0, 0};
    AdjustWindowRectEx(&frame, params.Style, false, params.ExStyle);
    return TRect{0, 0, std::max(0, FWidth - frame.Width()), std::max(0, FHeight - frame.Height())};
}

TPoint TWinControl::ClientOrigin() const {
    if (FHandle) {
        TPoint p{0, 0};
        ::ClientToScreen(FHandle, &p);
        return p;
    }
    return inherited::ClientOrigin();
}

// Reads the window's place back after the window system moved or sized it.
void TWinControl::WMSize(TMessage& message) {
    // The fields must hold the new size before Realign and Resize run, as those work from it.
    UpdateBoundsFromWindow();
    DefaultHandler(message);
    if (!ComponentState().Contains(csLoading)) {
        Realign();
        Resize();
    }
}

void TWinControl::WMMove(TMessage& message) {
    UpdateBoundsFromWindow();
    DefaultHandler(message);
}

void TWinControl::UpdateBoundsFromWindow() {
    if (!FHandle || IsIconic(FHandle)) return;
    TRect r;
    GetWindowRect(FHandle, &r);
    // GetWindowRect answers in screen coordinates, but a child's Left and Top count from its
    // parent's client area. The style is tested as well because a top-level window's ancestor is
    // the desktop, and its place should stay in screen coordinates.
    if (HWND parent = GetAncestor(FHandle, GA_PARENT); parent && (GetWindowLongPtr(FHandle, GWL_STYLE) & WS_CHILD))
        MapWindowPoints(nullptr, parent, &r);
    FLeft = r.Left;
    FTop = r.Top;
    FWidth = r.Width();
    FHeight = r.Height();
}

// ---------------------------------------------------------------- painting

void TWinControl::Invalidate() {
    // The last argument asks for the background to be erased first; opaque controls cover their
    // whole area, so they go without it.
    if (FHandle) InvalidateRect(FHandle, nullptr, !FControlStyle.Contains(csOpaque));
}

void TWinControl::Update() {
    if (FHandle) UpdateWindow(FHandle);
}

void TWinControl::Repaint() {
    Invalidate();
    Update();
}

void TWinControl::WMPaint(TMessage& message) {
    // A device context in WParam means the caller wants the picture drawn there, so BeginPaint and
    // EndPaint are left out. Otherwise the context from BeginPaint is put into WParam, where
    // PaintHandler looks for it, and removed again once it is no longer valid.
    if (message.WParam) {
        PaintHandler(message);
        return;
    }
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(FHandle, &paint);
    message.WParam = reinterpret_cast<WPARAM>(dc);
    const TScopeExit endPaint([this, &paint] { EndPaint(FHandle, &paint); });
    PaintHandler(message);
    message.WParam = 0;
}

void TWinControl::PaintHandler(TMessage& message) {
    HDC dc = reinterpret_cast<HDC>(message.WParam);
    PaintWindow(dc);
    PaintControls(dc, nullptr);
}

void TWinControl::PaintWindow(HDC) {}

void TWinControl::PaintControls(HDC dc, TControl* first) {
    auto it = FControls.begin();
    if (first) {
        it = std::find(FControls.begin(), FControls.end(), first);
        // A starting child that is not in the list means painting them all.
        if (it == FControls.end()) it = FControls.begin();
    }
    TPoint origin;
    GetViewportOrgEx(dc, &origin);
    for (; it != FControls.end(); ++it) {
        TControl* control = *it;
        if (!control->Visible() || ComponentState().Contains(csDestroying)) continue;
        const TRect bounds = control->BoundsRect();
        if (!RectVisible(dc, bounds)) continue;
        // Restores origin and clipping at the end of each pass, so the next child's RectVisible
        // test is again made in the parent's coordinates. With the origin at (5, 5), a child at
        // (10, 20) draws from (15, 25) and cannot draw outside its bounds.
        TSavedDC saved(dc);
        SetViewportOrgEx(dc, origin.X + bounds.Left, origin.Y + bounds.Top, nullptr);
        IntersectClipRect(dc, 0, 0, bounds.Width(), bounds.Height());
        control->Perform(WM_PAINT, reinterpret_cast<WPARAM>(dc), 0);
    }
}

void TWinControl::WMEraseBkgnd(TMessage& message) {
    HDC dc = reinterpret_cast<HDC>(message.WParam);
    TRect client;
    GetClientRect(FHandle, &client);
    FillRect(dc, client, FBrush->Handle());
    // A non-zero answer tells the window system that the background is done.
    message.Result = 1;
}

void TWinControl::PaintTo(HDC dc, int x, int y) {
    const int saved = SaveDC(dc);
    TPoint origin;
    GetViewportOrgEx(dc, &origin);
    SetViewportOrgEx(dc, origin.X + x, origin.Y + y, nullptr);
    const TRect client = ClientRect();
    IntersectClipRect(dc, 0, 0, client.Width(), client.Height());
    // No WM_ERASEBKGND comes on this path, so the background is filled here before PaintHandler
    // draws over it.
    FillRect(dc, client, FBrush->Handle());
    TMessage paint{WM_PAINT, reinterpret_cast<WPARAM>(dc), 0, 0};
    PaintHandler(paint);
    // The origin already stands at this control's corner.
    for (TWinControl* child : FWinControls)
        if (child->Visible()) child->PaintTo(dc, child->Left(), child->Top());
    RestoreDC(dc, saved);
}

void TWinControl::ScrollBy(int dx, int dy) {
    // The window copies its pixels and invalidates only what comes into view.
    if (FHandle) ScrollWindow(FHandle, dx, dy, nullptr, nullptr);
    DisableAlign();
    // Lowers the level directly instead of calling EnableAlign, so finishing a scroll does not
    // itself realign the children back to where they were.
    TScopeExit undo([&] { FAlignLevel--; });
    for (TControl* control : FControls) {
        control->FLeft += dx;
        control->FTop += dy;
    }
    // Without a window the offsets are simply added. With one, the windowed children's places are
    // read back from their windows, so a move that WMMove has already recorded is not counted
    // twice.
    if (!FHandle)
        for (TWinControl* child : FWinControls) {
            child->FLeft += dx;
            child->FTop += dy;
        }
    else
        for (TWinControl* child : FWinControls) child->UpdateBoundsFromWindow();
}
