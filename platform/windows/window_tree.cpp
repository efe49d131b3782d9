// Windows coming and going, the tree they form, and the values they keep.
#include <algorithm>
#include <cstring>

#include "platform/graphics/dc.h"
#include "platform/graphics/gdi_objects.h"
#include "platform/windows/window_system.h"
#include "platform/windows/window_tree.h"

namespace wnd {

// Creates, links, searches and destroys windows. One system record owns every window through a map
// from handle to unique pointer, while the raw Parent, Children and Owner pointers form the tree,
// with the front of Children at the top of the z-order. A sent message can run a procedure that
// destroys windows, so handles are kept across sends and looked up again with Find before the work
// goes on. Creation registers and links a window before its first message; destruction marks the
// whole subtree, sends WM_DESTROY from the top down, then frees from the bottom up.
std::shared_ptr<TWindowClass> FindClass(const String& name);

namespace {

// Default places for windows created with CW_USEDEFAULT step down and right.
int cascadeStep = 0;

// Appends w before its children, depth first. Handles are stored instead of pointers, so the list
// stays usable when windows on it are destroyed.
void CollectSubtree(TWindow* w, std::vector<HWND>& out) {
    out.push_back(w->Handle);
    for (TWindow* c : w->Children) CollectSubtree(c, out);
}

// The order is fixed before the first send. A handler may destroy windows further down the list,
// so each handle is looked up again and skipped when it is gone.
void SendDestroy(TWindow* w) {
    std::vector<HWND> order;
    CollectSubtree(w, order);
    for (HWND h : order)
        if (TWindow* x = Find(h)) Send(x, WM_DESTROY, 0, 0);
}

// Callers set Destroying on w first, so a DestroyWindow on it from its own WM_NCDESTROY handler
// returns false and leaves the freeing to this call.
void FreeWindow(TWindow* w) {
    // Children go first; a child whose WM_NCDESTROY destroyed others is skipped safely.
    std::vector<HWND> children;
    // Freeing a child unlinks it from w->Children, so the loop below runs over a copy.
    for (TWindow* c : w->Children) children.push_back(c->Handle);
    for (HWND h : children)
        if (TWindow* c = Find(h)) FreeWindow(c);
    // Sent while the window is still in the map and the tree, so the handler can still use its
    // handle.
    Send(w, WM_NCDESTROY, 0, 0);
    TSystem& s = System();
    KillTimersOf(w->Handle);
    RemovePostedFor(w->Handle);
    ForgetWindowInput(w);
    FreeWindowPaintState(w);
    DetachPaintCount(w);
    if (w->IsTopLevel()) CurrentBackend().DestroyNativeWindow(w->Handle);
    // Windows still owned by w, as after a refused creation, would otherwise keep a pointer to
    // freed memory.
    for (TWindow* other : s.Desktop->Children)
        if (other->Owner == w) other->Owner = nullptr;
    Unlink(w);
    if (w->Class) --w->Class->WindowCount;
    if (s.Focus == w->Handle) s.Focus = nullptr;
    if (s.Active == w->Handle) s.Active = nullptr;
    // Declared outside the locked block, so the window's destructor runs only after WindowsLock
    // has been released.
    std::unique_ptr<TWindow> owned;
    {
        std::lock_guard guard(s.WindowsLock);
        auto it = s.Windows.find(reinterpret_cast<uintptr_t>(w->Handle));
        owned = std::move(it->second);
        s.Windows.erase(it);
    }
}

}  // namespace

// Leaves w->Parent as it was; LinkAtTop overwrites it when the window moves to another parent.
void Unlink(TWindow* w) {
    if (!w->Parent) return;
    auto& siblings = w->Parent->Children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), w), siblings.end());
    w->Parent->PaintlessChildren = 0;
    LayoutChanged();
}

void LinkAtTop(TWindow* w, TWindow* parent) {
    w->Parent = parent;
    auto& siblings = parent->Children;
    auto it = siblings.begin();
    // Among top-level windows an ordinary one goes below the topmost ones: adding B to [T1, T2,
    // A], where T1 and T2 are topmost, gives [T1, T2, B, A]. In other cases the window goes to the
    // very front.
    if (parent->IsDesktop() && !(w->ExStyle & WS_EX_TOPMOST))
        while (it != siblings.end() && ((*it)->ExStyle & WS_EX_TOPMOST)) ++it;
    siblings.insert(it, w);
    parent->PaintlessChildren = 0;
    LayoutChanged();
}

// Gives the limits a procedure sees in WM_GETMINMAXINFO before it changes them. A child is
// measured against its parent's client area, a top-level window against a monitor's work area.
MINMAXINFO DefaultMinMax(const TWindow* w) {
    MINMAXINFO info;
    const TRect insets = FrameInsets(w->Style, w->ExStyle);
    const int f = insets.Left;
    TRect area;
    if (w->Parent && !w->Parent->IsDesktop()) {
        area = {0, 0, w->Parent->Client.Width(), w->Parent->Client.Height()};
    } else {
        const std::vector<TMonitor> monitors = CurrentBackend().Monitors();
        // The first monitor is the fallback; the loop below replaces it with the one whose bounds
        // contain the window's centre.
        area = monitors.empty() ? TRect{} : monitors.front().WorkArea;
        const TPoint centre{w->Rect.Left + w->Width() / 2, w->Rect.Top + w->Height() / 2};
        for (const TMonitor& m : monitors)
            if (PtInRect(m.Bounds, centre)) area = m.WorkArea;
    }
    // A maximized window is larger than the area by one frame width on each side, so its frame
    // lies outside. With f = 4 and an area of 1920 x 1040 at (0, 0), the size is 1928 x 1048 and
    // the position (-4, -4).
    info.ptMaxSize = {area.Width() + 2 * f, area.Height() + 2 * f};
    info.ptMaxPosition = {area.Left - f, area.Top - f};
    info.ptMinTrackSize = {GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
    info.ptMaxTrackSize = {GetSystemMetrics(SM_CXMAXTRACK), GetSystemMetrics(SM_CYMAXTRACK)};
    return info;
}

void NotifyRestack() { CurrentBackend().RestackNativeWindows(VisibleTopLevelWindows()); }

}  // namespace wnd

using namespace wnd;

// Class, parent and owner are checked before anything is made, so those failures need no cleanup.
// From the first message on, the procedure may destroy the window, hence the Find after each send.
HWND CreateWindowEx(DWORD exStyle, const String& className, const String& windowName, DWORD style, int x, int y,
                    int width, int height, HWND parent, uintptr_t id, void* param) {
    TPaintGuard paintGuard(PaintLock());
    std::shared_ptr<TWindowClass> cls = FindClass(className);
    if (!cls) return nullptr;
    TSystem& s = System();
    TWindow* parentWindow = s.Desktop.get();
    TWindow* owner = nullptr;
    if (style & WS_CHILD) {
        parentWindow = Find(parent);
        if (!parentWindow) return nullptr;
    } else if (parent) {
        // An unknown owner handle makes the creation fail, but the desktop as owner simply means
        // no owner.
        TWindow* p = Find(parent);
        if (!p) return nullptr;
        owner = p->IsDesktop() ? nullptr : TopLevelOf(p);
    }

    auto created = std::make_unique<TWindow>();
    TWindow* w = created.get();
    w->Handle = reinterpret_cast<HWND>(s.NextHandle++);
    w->Class = cls;
    w->Proc = cls->Proc;
    // WS_VISIBLE is held back until ShowWindow at the end, so the creation messages run on a
    // window that is not yet visible.
    w->Style = style & ~WS_VISIBLE;
    // With neither WS_CHILD nor WS_POPUP the window is an overlapped one, which has a caption and
    // clips its siblings even when the caller did not ask.
    if (!(style & (WS_CHILD | WS_POPUP))) w->Style |= WS_CLIPSIBLINGS | WS_CAPTION;
    w->ExStyle = exStyle;
    w->Id = id;
    w->Owner = owner;
    const bool topLevel = parentWindow->IsDesktop();

    if (topLevel) {
        const std::vector<TMonitor> monitors = CurrentBackend().Monitors();
        const TRect work = monitors.empty() ? TRect{} : monitors.front().WorkArea;
        // A default x decides y as well, whatever y was. Step 3 places the window 78 pixels right
        // of and below the work area's corner; after step 9 the cascade starts again at 0.
        if (x == CW_USEDEFAULT) {
            x = work.Left + 26 * cascadeStep;
            y = work.Top + 26 * cascadeStep;
            cascadeStep = (cascadeStep + 1) % 10;
        }
        if (width == CW_USEDEFAULT) {
            width = work.Width() * 3 / 4;
            height = work.Height() * 3 / 4;
        }
    } else {
        if (x == CW_USEDEFAULT) x = y = 0;
        if (width == CW_USEDEFAULT) width = height = 0;
    }
    // Clamping follows the defaults because CW_USEDEFAULT is the lowest int. Passed for height
    // alone it ends as 0, and for y alone as -MaxWindowSide.
    width = std::clamp(width, 0, MaxWindowSide);
    height = std::clamp(height, 0, MaxWindowSide);
    x = std::clamp(x, -MaxWindowSide, MaxWindowSide);
    y = std::clamp(y, -MaxWindowSide, MaxWindowSide);
    w->Rect = Bounds(x, y, width, height);
    w->NormalRect = w->Rect;

    {
        // The map takes ownership here; w stays valid because moving the unique pointer does not
        // move the window.
        std::lock_guard guard(s.WindowsLock);
        s.Windows.emplace(reinterpret_cast<uintptr_t>(w->Handle), std::move(created));
    }
    ++cls->WindowCount;
    LinkAtTop(w, parentWindow);
    if (topLevel) {
        ResizeBuffer(w, width, height);
        CurrentBackend().CreateNativeWindow(w->Handle);
        CurrentBackend().MoveNativeWindow(w->Handle, w->Rect);
    }
    const HWND handle = w->Handle;

    if (topLevel) {
        MINMAXINFO info = DefaultMinMax(w);
        Send(w, WM_GETMINMAXINFO, 0, LPARAM(&info));
        if (!(w = Find(handle))) return nullptr;
        // Only the maximum tracking size, which the procedure may have changed, is applied here.
        // The top left corner stays and the right and bottom edges move in.
        if (w->Width() > info.ptMaxTrackSize.X || w->Height() > info.ptMaxTrackSize.Y) {
            w->Rect.Right = w->Rect.Left + std::min(w->Width(), info.ptMaxTrackSize.X);
            w->Rect.Bottom = w->Rect.Top + std::min(w->Height(), info.ptMaxTrackSize.Y);
            w->NormalRect = w->Rect;
            ResizeBuffer(w, w->Width(), w->Height());
        }
    }

    // Position and size are the final ones after defaults and limits, but style and parent are
    // what the caller passed, so WS_VISIBLE shows up here although w->Style lacks it.
    CREATESTRUCT cs;
    cs.lpCreateParams = param;
    cs.hwndParent = parent;
    cs.id = id;
    cs.x = w->Rect.Left;
    cs.y = w->Rect.Top;
    cs.cx = w->Width();
    cs.cy = w->Height();
    cs.style = style;
    cs.lpszName = windowName;
    cs.lpszClass = cls->Name;
    cs.dwExStyle = exStyle;
    // A refusal goes straight to FreeWindow: the window gets WM_NCDESTROY but no WM_DESTROY.
    // Destroying is set first, as FreeWindow expects.
    if (!Send(w, WM_NCCREATE, 0, LPARAM(&cs))) {
        if ((w = Find(handle))) {
            w->Destroying = true;
            FreeWindow(w);
        }
        return nullptr;
    }
    if (!(w = Find(handle))) return nullptr;
    TRect client = w->Rect;
    Send(w, WM_NCCALCSIZE, 0, LPARAM(&client));
    if (!(w = Find(handle))) return nullptr;
    // A frame larger than the window can turn the rectangle inside out; it then becomes empty
    // instead of negative.
    client.Right = std::max(client.Right, client.Left);
    client.Bottom = std::max(client.Bottom, client.Top);
    // The procedure answers in the parent's coordinates, while Client is kept relative to the
    // window's corner. For a window at (100, 50), a client corner of (104, 80) is stored as (4,
    // 30).
    OffsetRect(client, -w->Rect.Left, -w->Rect.Top);
    w->Client = client;
    LayoutChanged();

    // Unlike a refused WM_NCCREATE, this takes the full DestroyWindow path, so WM_DESTROY is sent
    // too.
    if (Send(w, WM_CREATE, 0, LPARAM(&cs)) == -1) {
        DestroyWindow(handle);
        return nullptr;
    }
    if (!(w = Find(handle))) return nullptr;
    // Read from w->Style, not the parameter, since the handlers so far may have changed it.
    const WPARAM sizeKind = (w->Style & WS_MINIMIZE)   ? SIZE_MINIMIZED
                            : (w->Style & WS_MAXIMIZE) ? SIZE_MAXIMIZED
                                                       : SIZE_RESTORED;
    Send(w, WM_SIZE, sizeKind, MAKELPARAM(Word(w->Client.Width()), Word(w->Client.Height())));
    if (!(w = Find(handle))) return nullptr;
    TPoint clientOrigin{w->Rect.Left + w->Client.Left, w->Rect.Top + w->Client.Top};
    Send(w, WM_MOVE, 0, PointToLParam(clientOrigin));
    if (!(w = Find(handle))) return nullptr;
    if ((w->Style & WS_CHILD) && !(w->ExStyle & WS_EX_NOPARENTNOTIFY) && !w->IsTopLevel()) {
        Send(w->Parent, WM_PARENTNOTIFY, MAKEWPARAM(WM_CREATE, Word(id)), LPARAM(handle));
        if (!(w = Find(handle))) return nullptr;
    }
    // Minimized wins over maximized, and both win over WS_EX_NOACTIVATE. The two state bits are
    // cleared first, so ShowWindow starts from a restored window and makes the change itself.
    if (style & WS_VISIBLE) {
        int command = SW_SHOW;
        if (style & WS_MINIMIZE) command = SW_SHOWMINIMIZED;
        else if (style & WS_MAXIMIZE) command = SW_SHOWMAXIMIZED;
        else if (exStyle & WS_EX_NOACTIVATE) command = SW_SHOWNA;
        w->Style &= ~(WS_MINIMIZE | WS_MAXIMIZE);
        LayoutChanged();
        ShowWindow(handle, command);
    }
    // Showing sends messages as well, so the window may be gone by now.
    return IsWindow(handle) ? handle : nullptr;
}

// Returns false for an unknown window, the desktop or a window already being destroyed. When a
// handler finishes the job on the way, the later lookups fail and the answer is still true.
bool DestroyWindow(HWND window) {
    TPaintGuard paintGuard(PaintLock());
    TWindow* w = Find(window);
    if (!w || w->IsDesktop() || w->Destroying) return false;
    std::vector<HWND> subtree;
    CollectSubtree(w, subtree);
    // The whole subtree is marked before any message goes out, so a nested DestroyWindow on one of
    // its windows is refused. Find cannot fail here because nothing has run since the handles were
    // collected.
    for (HWND h : subtree) Find(h)->Destroying = true;

    if ((w->Style & WS_CHILD) && !(w->ExStyle & WS_EX_NOPARENTNOTIFY) && !w->IsTopLevel()) {
        Send(w->Parent, WM_PARENTNOTIFY, MAKEWPARAM(WM_DESTROY, Word(w->Id)), LPARAM(window));
        if (!(w = Find(window))) return true;
    }
    if (w->Style & WS_VISIBLE) {
        SetWindowPos(window, nullptr, 0, 0, 0, 0,
                     SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        if (!(w = Find(window))) return true;
    }
    if (w->IsTopLevel()) {
        // Each DestroyWindow below changes the desktop's child list, so the owned windows are
        // collected first. One that disappears meanwhile just makes its call return false.
        std::vector<HWND> owned;
        for (TWindow* other : System().Desktop->Children)
            if (other->Owner == w) owned.push_back(other->Handle);
        for (HWND h : owned) DestroyWindow(h);
        if (!(w = Find(window))) return true;
    }
    MoveActivationAwayFrom(w);
    DropFocusWithin(w);
    TSystem& s = System();
    if (s.Capture && IsDescendantOrSelf(w, Find(s.Capture))) ReleaseCapture();
    if (!(w = Find(window))) return true;
    // Two passes: every window of the subtree is still in place when WM_DESTROY reaches the first,
    // and freeing begins only after the last has had it.
    SendDestroy(w);
    if ((w = Find(window))) FreeWindow(w);
    return true;
}

bool IsWindow(HWND window) { return Find(window) != nullptr; }

HWND GetDesktopWindow() { return System().Desktop->Handle; }

HWND GetParent(HWND window) {
    TWindow* w = Find(window);
    if (!w || w->IsDesktop()) return nullptr;
    if (w->IsTopLevel()) return H(w->Owner);
    return H(w->Parent);
}

// Null is returned on failure, but also when the old parent was the desktop. A target inside the
// window's own subtree is refused, as it would close the tree into a loop.
HWND SetParent(HWND window, HWND newParent) {
    TPaintGuard paintGuard(PaintLock());
    TWindow* w = Find(window);
    TWindow* target = FindOrDesktop(newParent);
    if (!w || w->IsDesktop() || !target || IsDescendantOrSelf(w, target)) return nullptr;
    TWindow* old = w->Parent;
    const HWND oldHandle = old->IsDesktop() ? nullptr : old->Handle;
    if (old == target) return oldHandle;
    const bool wasTopLevel = w->IsTopLevel();
    if (wasTopLevel) {
        MoveActivationAwayFrom(w);
    } else if (IsVisibleChain(w)) {
        // Done while the window is still linked, so that the old parent repaints the place it
        // leaves.
        InvalidateInParent(w, w->Rect);
    }
    if (!(w = Find(window))) return oldHandle;
    // The paint count is detached while the old parent is still linked and attached again under
    // the new one, so this order must stay.
    DetachPaintCount(w);
    Unlink(w);
    LinkAtTop(w, target);
    AttachPaintCount(w);
    // Only top-level windows have a native window and an owner, so both go when the window becomes
    // a child. In the other direction the buffer and native window are made anew, and the
    // unchanged Rect now counts as screen coordinates: (10, 20) in the parent becomes (10, 20) on
    // the screen.
    if (wasTopLevel && !target->IsDesktop()) {
        CurrentBackend().DestroyNativeWindow(w->Handle);
        FreeWindowPaintState(w);
        w->Owner = nullptr;
        NotifyRestack();
    } else if (!wasTopLevel && target->IsDesktop()) {
        ResizeBuffer(w, w->Width(), w->Height());
        CurrentBackend().CreateNativeWindow(w->Handle);
        CurrentBackend().MoveNativeWindow(w->Handle, w->Rect);
        if (w->Style & WS_VISIBLE) CurrentBackend().ShowNativeWindow(w->Handle, true);
        NotifyRestack();
    }
    if (IsVisibleChain(w)) InvalidateWhole(w, RDW_FRAME | RDW_ERASE | RDW_ALLCHILDREN);
    return oldHandle;
}

// A top-level window is nobody's child here, not even the desktop's, and a window is not its own
// child.
bool IsChild(HWND parent, HWND window) {
    TWindow* p = Find(parent);
    TWindow* w = Find(window);
    return p && w && p != w && !w->IsTopLevel() && IsDescendantOrSelf(p, w);
}

HWND GetWindow(HWND window, UINT relation) {
    TWindow* w = Find(window);
    if (!w) return nullptr;
    if (relation == GW_CHILD) return w->Children.empty() ? nullptr : w->Children.front()->Handle;
    if (relation == GW_OWNER) return H(w->Owner);
    // GW_CHILD and GW_OWNER are answered above because they work for the desktop too; the
    // relations below need a parent with a sibling list.
    if (w->IsDesktop()) return nullptr;
    const auto& siblings = w->Parent->Children;
    const auto it = std::find(siblings.begin(), siblings.end(), w);
    switch (relation) {
        case GW_HWNDFIRST: return siblings.front()->Handle;
        case GW_HWNDLAST: return siblings.back()->Handle;
        case GW_HWNDNEXT: return it + 1 == siblings.end() ? nullptr : (*(it + 1))->Handle;
        case GW_HWNDPREV: return it == siblings.begin() ? nullptr : (*(it - 1))->Handle;
        default: return nullptr;
    }
}

HWND GetTopWindow(HWND window) {
    TWindow* w = FindOrDesktop(window);
    return w && !w->Children.empty() ? w->Children.front()->Handle : nullptr;
}

HWND GetAncestor(HWND window, UINT kind) {
    TWindow* w = Find(window);
    if (!w || w->IsDesktop()) return nullptr;
    switch (kind) {
        // For a top-level window this is the desktop, where GetParent gives the owner.
        case GA_PARENT: return w->Parent->Handle;
        case GA_ROOT: return TopLevelOf(w)->Handle;
        // Climbs from owner to owner. The walk ends because SetWindowLongPtr refuses owner loops.
        case GA_ROOTOWNER: {
            TWindow* r = TopLevelOf(w);
            while (r->Owner) r = r->Owner;
            return r->Handle;
        }
        default: return nullptr;
    }
}

// Works on a list taken beforehand: windows the callback destroys are skipped and ones it creates
// are not visited. False means a stop by the callback, an unknown parent or an empty callback.
bool EnumChildWindows(HWND parent, const WNDENUMPROC& callback) {
    TWindow* p = FindOrDesktop(parent);
    if (!p || !callback) return false;
    std::vector<HWND> order;
    if (p->IsDesktop()) {
        for (TWindow* c : p->Children) order.push_back(c->Handle);
    } else {
        for (TWindow* c : p->Children) CollectSubtree(c, order);
    }
    for (HWND h : order)
        if (IsWindow(h) && !callback(h)) return false;
    return true;
}

bool EnumWindows(const WNDENUMPROC& callback) { return EnumChildWindows(nullptr, callback); }

LONG_PTR GetWindowLongPtr(HWND window, int index) {
    TWindow* w = Find(window);
    if (!w) return 0;
    switch (index) {
        case GWL_WNDPROC: return reinterpret_cast<LONG_PTR>(w->Proc);
        case GWL_HWNDPARENT: return reinterpret_cast<LONG_PTR>(w->IsTopLevel() ? H(w->Owner) : H(w->Parent));
        case GWL_ID: return LONG_PTR(w->Id);
        case GWL_STYLE: return LONG_PTR(w->Style);
        case GWL_EXSTYLE: return LONG_PTR(w->ExStyle);
        case GWL_USERDATA: return w->UserData;
        default: return 0;
    }
}

LONG_PTR SetWindowLongPtr(HWND window, int index, LONG_PTR value) {
    TPaintGuard paintGuard(PaintLock());
    TWindow* w = Find(window);
    if (!w || w->IsDesktop()) return 0;
    switch (index) {
        case GWL_WNDPROC: {
            if (!value) return 0;
            const LONG_PTR old = reinterpret_cast<LONG_PTR>(w->Proc);
            w->Proc = reinterpret_cast<WNDPROC>(value);
            return old;
        }
        case GWL_HWNDPARENT: {
            if (!w->IsTopLevel()) return 0;
            const LONG_PTR old = reinterpret_cast<LONG_PTR>(H(w->Owner));
            // Null, an unknown handle or the desktop clears the owner; a child is replaced by its
            // top-level window.
            TWindow* owner = Find(reinterpret_cast<HWND>(value));
            owner = owner && !owner->IsDesktop() ? TopLevelOf(owner) : nullptr;
            if (owner && IsDescendantOrSelf(w, owner)) return 0;
            // If A is owned by B, making A the owner of B is refused: the walk goes from A to B,
            // which is w.
            for (TWindow* o = owner; o; o = o->Owner)
                if (o == w) return 0;  // no owner loops
            w->Owner = owner;
            return old;
        }
        case GWL_ID: return LONG_PTR(std::exchange(w->Id, uintptr_t(value)));
        case GWL_USERDATA: return std::exchange(w->UserData, value);
        case GWL_STYLE:
        case GWL_EXSTYLE: {
            DWORD& field = index == GWL_STYLE ? w->Style : w->ExStyle;
            // The handler of WM_STYLECHANGING may edit styleNew, and that edited value is what
            // gets stored.
            STYLESTRUCT change{field, DWORD(value)};
            Send(w, WM_STYLECHANGING, WPARAM(index), LPARAM(&change));
            if (!(w = Find(window))) return 0;
            // The first reference may point into a freed window after the send, so it is taken
            // again. The old value is read again too, since the handler may itself have set the
            // style.
            DWORD& target = index == GWL_STYLE ? w->Style : w->ExStyle;
            const DWORD old = target;
            target = change.styleNew;
            LayoutChanged();
            change.styleOld = old;
            Send(w, WM_STYLECHANGED, WPARAM(index), LPARAM(&change));
            return LONG_PTR(old);
        }
        default: return 0;
    }
}

bool SetWindowText(HWND window, const String& text) {
    TWindow* w = Find(window);
    if (!w) return false;
    return Send(w, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str())) != 0;
}

String GetWindowText(HWND window) {
    TWindow* w = Find(window);
    if (!w) return {};
    const LRESULT length = Send(w, WM_GETTEXTLENGTH, 0, 0);
    if (length <= 0 || !(w = Find(window))) return {};
    // One extra character leaves room for the terminator: a length of 5 gives a buffer of 6.
    // Longer texts are cut at MaxWindowTextLength.
    String buffer(size_t(std::min<LRESULT>(length, MaxWindowTextLength)) + 1, '\0');
    const LRESULT copied = Send(w, WM_GETTEXT, buffer.size(), reinterpret_cast<LPARAM>(buffer.data()));
    // The procedure's count is not taken on faith: with a buffer of 6, an answer of 9 becomes 5
    // and a negative one gives an empty string.
    buffer.resize(size_t(std::clamp<LRESULT>(copied, 0, LRESULT(buffer.size() - 1))));
    return buffer;
}
