#pragma once
// The state of the window system, shared by the files of platform/windows.
// Everything here belongs to the GUI thread, except what the queue's lock
// guards (see message_queue.cpp).
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/windows/backend.h"
#include "platform/windows/region.h"
#include "platform/windows/windows.h"

namespace wnd {

struct TWindowClass {
    String Name;
    ATOM Atom = 0;
    UINT Style = 0;
    WNDPROC Proc = nullptr;
    HICON Icon = nullptr;
    HICON IconSm = nullptr;
    HCURSOR Cursor = nullptr;
    HBRUSH Background = nullptr;
    int WindowCount = 0;
};

struct TWindow {
    HWND Handle = nullptr;
    std::shared_ptr<TWindowClass> Class;
    WNDPROC Proc = nullptr;
    DWORD Style = 0;
    DWORD ExStyle = 0;
    uintptr_t Id = 0;
    LONG_PTR UserData = 0;
    String Text;

    TWindow* Parent = nullptr;       // the desktop for top-level windows; null for the desktop
    TWindow* Owner = nullptr;        // top-level windows only
    std::vector<TWindow*> Children;  // topmost first

    TRect Rect;                   // parent's client coordinates (screen for top-level windows)
    TRect Client;                 // window coordinates
    TRect NormalRect;             // where SW_RESTORE puts it back
    std::unique_ptr<TRgn> Shape;  // window region, window coordinates

    // Painting. The update region is in window coordinates and covers the
    // frame too; FrameInvalid asks for WM_NCPAINT.
    TRgn Update;
    bool HasUpdate = false;  // the update region is not empty
    bool EraseNeeded = false;
    bool FrameInvalid = false;
    bool InternalPaint = false;
    // How many windows below this one want paint, so the search for the next
    // WM_PAINT passes over the subtrees where none does.
    int PaintBelow = 0;
    // How many children, from the bottom, have none wanting paint at or
    // below them: the search starts past them.
    size_t PaintlessChildren = 0;
    bool CaptionActive = false;  // as WM_NCACTIVATE last set it

    // Top-level windows: the back buffer (window coordinates) and the part
    // of it drawn since it was last presented.
    HBITMAP Buffer = nullptr;
    TRect Dirty;

    // Counts BeginPaint and validations, so a WM_PAINT nobody validated is noticed.
    unsigned Validations = 0;

    // The visible regions worked out since the windows last changed
    // (VisibleRegion): a repaint asks for the same ones window by window.
    struct TKeptVisible {
        unsigned Kind = 0;
        TRgn Region;
    };
    mutable std::vector<TKeptVisible> KeptVisible;
    mutable uint64_t KeptVisibleVersion = 0;

    bool Destroying = false;

    bool IsDesktop() const { return Parent == nullptr; }
    // A window moved to the desktop with the child style (a pop-up menu of
    // the library) floats above the others but never becomes active.
    bool NeverActivates() const { return (Style & WS_CHILD) && Parent && Parent->IsDesktop(); }
    bool IsTopLevel() const { return Parent && Parent->IsDesktop(); }
    int Width() const { return Rect.Width(); }
    int Height() const { return Rect.Height(); }
};

struct THook {
    uintptr_t Id = 0;
    int Kind = 0;
    HOOKPROC Proc;
    bool Alive = true;
};

struct TTimer {
    HWND Window = nullptr;
    UINT_PTR Id = 0;
    UINT Elapse = 0;
    TIMERPROC Proc;
    UInt64 Due = 0;
    LPARAM Token = 0;  // what WM_TIMER carries in lParam when there is a procedure
};

enum TRawKind { rkMove, rkButton, rkWheel, rkKey, rkText };

struct TRawEvent {
    TRawKind Kind = rkMove;
    TPoint Pos;
    DWORD Time = 0;
    TRawMouseButton Button = rmbLeft;
    bool Down = false;
    int Delta = 0;
    Word Key = 0;
    Word Scan = 0;
    String Text;
};

struct TDcRecord {
    HWND Window = nullptr;
    TRect Bounds;            // what it may draw, in its top-level window's coordinates
    std::thread::id Holder;  // the thread that took it, which holds the paint lock for it
};

// The whole state; SetBackend starts a fresh one.
struct TSystem {
    std::unique_ptr<TWindow> Desktop;
    std::unordered_map<uintptr_t, std::unique_ptr<TWindow>> Windows;
    std::mutex WindowsLock;  // held while Windows changes; other threads look up under it
    uintptr_t NextHandle = 0x1000;

    // Focus, activation, capture.
    HWND Focus = nullptr;
    HWND Active = nullptr;
    bool AppActive = false;
    HWND Capture = nullptr;

    // Input.
    TPoint CursorPos;
    std::deque<TRawEvent> RawInput;
    std::deque<MSG> InputMessages;
    // Key and button states: as the raw input arrived, as of the input being
    // turned into messages, and as of the message last taken from the queue.
    Byte AsyncKeys[256] = {};
    Byte InputKeys[256] = {};
    Byte SyncKeys[256] = {};
    String KeyText[256];  // what the last press of each key types
    HWND TrackLeave = nullptr;
    HWND LastClickWindow = nullptr;
    UINT LastClickMessage = 0;
    DWORD LastClickTime = 0;
    TPoint LastClickPos;
    bool LastClickValid = false;
    HCURSOR Cursor = nullptr;

    // Queue.
    std::deque<MSG> Posted;  // under PostedLock
    std::mutex PostedLock;
    // The characters the last TranslateMessage put at the front of the
    // queue, for the key press of that window; under PostedLock.
    HWND TypedWindow = nullptr;
    size_t TypedCount = 0;
    bool QuitPosted = false;
    int QuitCode = 0;
    DWORD LastMessageTime = 0;
    TPoint LastMessagePos;
    // The window a wheel turn taken from the queue has reached, by dispatch or
    // by going up to the parents unanswered; only there may the default
    // procedure scroll, not in a window a control hands the turn to itself.
    HWND WheelRoute = nullptr;
    // A wheel turn that a message hook already scrolled a window for as it
    // was read (its window and time): dispatched, it scrolls nothing more.
    HWND WheelTakenWindow = nullptr;
    DWORD WheelTakenTime = 0;

    std::vector<std::shared_ptr<THook>> Hooks;  // newest first
    uintptr_t NextHook = 1;

    std::vector<TTimer> Timers;
    UINT_PTR NextTimerId = 0x7F00;
    LPARAM NextTimerToken = 1;

    std::unordered_map<HDC, TDcRecord> DCs;
    int PaintPending = 0;  // windows with something to paint (a hint, never too low)
    // Counts changes of the windows' places, sizes, shapes, styles and stacking.
    uint64_t LayoutVersion = 1;
};

TSystem& System();
// Starts a fresh state (SetBackend): destroys every window first.
void ResetSystem();

// Handles.
TWindow* Find(HWND handle);
// The window, or the desktop for null.
TWindow* FindOrDesktop(HWND handle);
inline HWND H(const TWindow* w) { return w ? w->Handle : nullptr; }

// Geometry.
TWindow* TopLevelOf(TWindow* w);
// Where the window's top-left corner lies in its top-level window's buffer.
TPoint BufferOrigin(const TWindow* w);
TPoint ScreenOrigin(const TWindow* w);  // of the window rectangle
TPoint ClientScreenOrigin(const TWindow* w);
bool IsVisibleChain(const TWindow* w);
// Says that a window moved, was sized, shown, hidden, restacked, reshaped,
// restyled, made or taken away: every kept visible region goes. Called after
// the change, before anything can ask for a region again.
inline void LayoutChanged() { ++System().LayoutVersion; }
bool IsDescendantOrSelf(const TWindow* ancestor, const TWindow* w);
// The window's pixels in its top-level buffer (buffer coordinates): its
// rectangle or client area cut by its ancestors' client areas and shapes, by
// the siblings above it and above its ancestors where WS_CLIPSIBLINGS says
// so, and by its children when `clipChildren`.
TRgn VisibleRegion(const TWindow* w, bool clientOnly, bool clipChildren, bool clipSiblings);
// The window's rectangle as a region in its own window coordinates, cut by its shape.
TRgn ShapeRegion(const TWindow* w);
// Cuts `region` (window coordinates) to the window's rectangle and shape.
void ClipToShape(TRgn& region, const TWindow* w);

// Messages.
LRESULT Send(TWindow* w, UINT message, WPARAM wParam, LPARAM lParam);
void PostInput(const MSG& message);
void RemovePostedFor(HWND window);
void WakeQueue();

// Hooks (hooks.cpp).
bool HasHooks(int kind);
LRESULT CallHooks(int kind, int code, WPARAM wParam, LPARAM lParam);

// Timers (timers.cpp).
bool NextTimerMessage(HWND filter, MSG* message, bool remove);
// Milliseconds until the next timer is due (0: one is due), -1 without timers.
int MillisecondsToNextTimer();
void KillTimersOf(HWND window);
bool DispatchTimerProc(const MSG& message);

// Input (input.cpp).
bool NextInputMessage(HWND filter, UINT first, UINT last, MSG* message, bool remove);
void UpdateSyncKeyState(const MSG& message);
void ForgetWindowInput(TWindow* w);  // capture, tracking, last click of a window going away

// Focus and activation (focus_activation.cpp).
void Activate(TWindow* w, Word how);
// The active window or the focus lies in `w`, which is hiding or going away.
void MoveActivationAwayFrom(TWindow* w);
void DropFocusWithin(TWindow* w);

// Painting (painting.cpp).
// The paint lock: the GUI thread holds it while it changes the window tree,
// geometry, styles or back buffers, presents them, or holds a window device
// context; another thread reaches windows only under it (TWorkerWindowDC).
std::recursive_mutex& PaintLock();
using TPaintGuard = std::lock_guard<std::recursive_mutex>;
void InvalidateWindow(TWindow* w, TRgn area, UINT flags);  // area in window coordinates
void InvalidateWhole(TWindow* w, UINT flags);
void InvalidateInParent(TWindow* w, const TRect& rectInParentClient);
void InvalidateFrame(TWindow* w);
bool NeedsPaint(const TWindow* w);
void SetFrameInvalid(TWindow* w);
// A window leaving its parent takes its own paint count and those of the
// windows below it out of its ancestors'; one given a parent puts them in.
void DetachPaintCount(TWindow* w);
void AttachPaintCount(TWindow* w);
// After a WM_PAINT handler returned: paints a frame it left invalid, and
// clears the paint state of a window that neither painted nor validated.
void FinishPaintMessage(HWND window, unsigned validationsBefore);
void ClearPaintState(TWindow* w);
bool NextPaintMessage(HWND filter, MSG* message);
void PresentDirtyWindows();
void ResizeBuffer(TWindow* w, int width, int height);
void FreeWindowPaintState(TWindow* w);
void MarkDirty(TWindow* top, const TRect& bufferRect);

// Frame (nonclient.cpp).
TRect FrameInsets(DWORD style, DWORD exStyle);
TRect DefaultClientRect(const TWindow* w, const TRect& windowRect);  // both in the same coordinates
LRESULT DefaultHitTest(TWindow* w, TPoint screen);
void PaintFrame(TWindow* w);

// Standard window classes (edit_class.cpp).
void RegisterEditClass();

// Back end.
TBackend& CurrentBackend();
bool HasBackend();

}  // namespace wnd
