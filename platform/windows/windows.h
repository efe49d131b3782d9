#pragma once
// The window system: a tree of windows on one GUI thread, their classes and
// procedures, the message queue, hooks, timers, input, focus and activation,
// painting and window regions. Everything here runs on the GUI thread (the
// runtime's main thread) except PostMessage, which any thread may call. A handle of a destroyed window is no window:
// IsWindow says false and every call on it fails without harm.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/graphics/gdi_types.h"
#include "platform/rtl/events.h"
#include "platform/rtl/geometry.h"
#include "platform/rtl/types.h"
#include "platform/windows/messages.h"
#include "platform/windows/window_types.h"

// ---------------------------------------------------------------- styles

enum : DWORD {
    WS_OVERLAPPED = 0x00000000,
    WS_TABSTOP = 0x00010000,
    WS_MAXIMIZEBOX = 0x00010000,
    WS_GROUP = 0x00020000,
    WS_MINIMIZEBOX = 0x00020000,
    WS_THICKFRAME = 0x00040000,
    WS_SYSMENU = 0x00080000,
    WS_HSCROLL = 0x00100000,
    WS_VSCROLL = 0x00200000,
    WS_DLGFRAME = 0x00400000,
    WS_BORDER = 0x00800000,
    WS_CAPTION = 0x00C00000,  // WS_BORDER | WS_DLGFRAME
    WS_MAXIMIZE = 0x01000000,
    WS_CLIPCHILDREN = 0x02000000,
    WS_CLIPSIBLINGS = 0x04000000,
    WS_DISABLED = 0x08000000,
    WS_VISIBLE = 0x10000000,
    WS_MINIMIZE = 0x20000000,
    WS_CHILD = 0x40000000,
    WS_POPUP = 0x80000000,
    WS_OVERLAPPEDWINDOW = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX,
    WS_POPUPWINDOW = WS_POPUP | WS_BORDER | WS_SYSMENU,
};

enum : DWORD {
    WS_EX_DLGMODALFRAME = 0x00000001,
    WS_EX_NOPARENTNOTIFY = 0x00000004,
    WS_EX_TOPMOST = 0x00000008,
    WS_EX_TRANSPARENT = 0x00000020,
    WS_EX_MDICHILD = 0x00000040,
    WS_EX_TOOLWINDOW = 0x00000080,
    WS_EX_WINDOWEDGE = 0x00000100,
    WS_EX_CLIENTEDGE = 0x00000200,
    WS_EX_CONTROLPARENT = 0x00010000,
    WS_EX_STATICEDGE = 0x00020000,
    WS_EX_APPWINDOW = 0x00040000,
    WS_EX_NOACTIVATE = 0x08000000,
};

// Class styles.
enum : UINT {
    CS_VREDRAW = 0x0001,
    CS_HREDRAW = 0x0002,
    CS_DBLCLKS = 0x0008,
    CS_SAVEBITS = 0x0800,
};

// ---------------------------------------------------------------- classes

// hbrBackground may also be a system colour index + 1 cast to HBRUSH
// (`reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1)`): the class then erases in
// the current value of that colour.
struct WNDCLASS {
    UINT style = 0;
    WNDPROC lpfnWndProc = nullptr;
    HICON hIcon = nullptr;
    HCURSOR hCursor = nullptr;
    HBRUSH hbrBackground = nullptr;
    String lpszClassName;
};
struct WNDCLASSEX : WNDCLASS {
    HICON hIconSm = nullptr;
};

// The class atom, or 0 when the name is empty, already registered, or the
// procedure is missing. Class names ignore case.
ATOM RegisterClass(const WNDCLASS& windowClass);
ATOM RegisterClassEx(const WNDCLASSEX& windowClass);
bool GetClassInfo(const String& className, WNDCLASS& windowClass);
String GetClassName(HWND window);

// ---------------------------------------------------------------- creation

// What WM_NCCREATE and WM_CREATE carry in lParam.
struct CREATESTRUCT {
    void* lpCreateParams = nullptr;
    HWND hwndParent = nullptr;
    uintptr_t id = 0;
    int cy = 0;
    int cx = 0;
    int y = 0;
    int x = 0;
    DWORD style = 0;
    String lpszName;
    String lpszClass;
    DWORD dwExStyle = 0;
};

// Use for x and y (and cx) to let the window system choose.
constexpr int CW_USEDEFAULT = int(0x80000000);

// `parent` is the parent of a WS_CHILD window and the owner of any other
// (owners are always top-level: a child given as owner names its top-level
// window). `id` is a child's control identifier. Returns null when the class
// is unknown, a child has no parent, or WM_NCCREATE answers 0 or WM_CREATE
// answers -1. Messages, in order: WM_GETMINMAXINFO (top-level windows),
// WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE, WM_PARENTNOTIFY
// to the parent, then the messages of ShowWindow(SW_SHOW) for WS_VISIBLE.
HWND CreateWindowEx(DWORD exStyle, const String& className, const String& windowName, DWORD style, int x, int y,
                    int width, int height, HWND parent, uintptr_t id = 0, void* param = nullptr);
// Hides and deactivates the window, destroys the windows it owns, then sends
// WM_DESTROY to it and its descendants (parents first) and WM_NCDESTROY
// (children first). Also what DefWindowProc does for WM_CLOSE.
bool DestroyWindow(HWND window);
bool IsWindow(HWND window);

// ---------------------------------------------------------------- procedures

using TWndMethod = TEvent<void(TMessage&)>;

// What a window does with the messages its procedure leaves alone: the frame
// (hit test, painting, caption and border clicks, system commands), WM_CLOSE
// destroying, WM_SETCURSOR asking the parent and then setting the class
// cursor, WM_MOUSEACTIVATE and WM_MOUSEWHEEL going to the parent, erasing
// with the class brush, the window text, and WM_WINDOWPOSCHANGED sending
// WM_SIZE and WM_MOVE.
LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Calls `procedure` (a function or an object instance) with the message.
LRESULT CallWindowProc(WNDPROC procedure, HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// A window procedure that hands each message to `method` as a TMessage and
// answers its Result. Free it with FreeObjectInstance once no window uses it.
WNDPROC MakeObjectInstance(TWndMethod method);
void FreeObjectInstance(WNDPROC procedure);
// A hidden window whose messages all go to `method`; the method calls
// DefWindowProc itself for the messages it leaves alone.
HWND AllocateHWnd(TWndMethod method);
void DeallocateHWnd(HWND window);

enum : int {
    GWL_WNDPROC = -4,
    GWL_HWNDPARENT = -8,
    GWL_ID = -12,
    GWL_STYLE = -16,
    GWL_EXSTYLE = -20,
    GWL_USERDATA = -21,
    GWLP_WNDPROC = GWL_WNDPROC,
    GWLP_HWNDPARENT = GWL_HWNDPARENT,
    GWLP_ID = GWL_ID,
    GWLP_USERDATA = GWL_USERDATA,
};
// 0 for an unknown window or index. Setting GWL_STYLE or GWL_EXSTYLE sends
// WM_STYLECHANGING and WM_STYLECHANGED and changes only the bits: showing,
// enabling and frames follow through ShowWindow, EnableWindow and
// SetWindowPos(SWP_FRAMECHANGED). GWL_HWNDPARENT sets a top-level's owner.
LONG_PTR GetWindowLongPtr(HWND window, int index);
LONG_PTR SetWindowLongPtr(HWND window, int index, LONG_PTR value);
inline LONG_PTR GetWindowLong(HWND window, int index) { return GetWindowLongPtr(window, index); }
inline LONG_PTR SetWindowLong(HWND window, int index, LONG_PTR value) { return SetWindowLongPtr(window, index, value); }

// What WM_STYLECHANGING and WM_STYLECHANGED point to (wParam GWL_STYLE or GWL_EXSTYLE).
struct STYLESTRUCT {
    DWORD styleOld = 0;
    DWORD styleNew = 0;
};

// ---------------------------------------------------------------- text

// Through WM_SETTEXT and WM_GETTEXT, so a window procedure may answer them.
bool SetWindowText(HWND window, const String& text);
String GetWindowText(HWND window);

// ---------------------------------------------------------------- the tree

HWND GetDesktopWindow();
// The parent of a child window, the owner of a top-level one.
HWND GetParent(HWND window);
// Makes `window` a child of `newParent` (null: a top-level window) at the top
// of its new siblings, keeping its coordinates. Returns the old parent.
HWND SetParent(HWND window, HWND newParent);
bool IsChild(HWND parent, HWND window);

enum : UINT { GW_HWNDFIRST = 0, GW_HWNDLAST = 1, GW_HWNDNEXT = 2, GW_HWNDPREV = 3, GW_OWNER = 4, GW_CHILD = 5 };
// Siblings run from the top of the z-order (first) to the bottom (last).
HWND GetWindow(HWND window, UINT relation);
// The topmost child, or the topmost top-level window for null.
HWND GetTopWindow(HWND window);

enum : UINT { GA_PARENT = 1, GA_ROOT = 2, GA_ROOTOWNER = 3 };
HWND GetAncestor(HWND window, UINT kind);

// Callbacks return false to stop. EnumChildWindows visits all descendants,
// each parent before its children, siblings from the top; a null parent
// enumerates the top-level windows (as EnumWindows).
using WNDENUMPROC = std::function<bool(HWND)>;
bool EnumChildWindows(HWND parent, const WNDENUMPROC& callback);
bool EnumWindows(const WNDENUMPROC& callback);

// ---------------------------------------------------------------- state

enum : int {
    SW_HIDE = 0,
    SW_SHOWNORMAL = 1,
    SW_NORMAL = 1,
    SW_SHOWMINIMIZED = 2,
    SW_SHOWMAXIMIZED = 3,
    SW_MAXIMIZE = 3,
    SW_SHOWNOACTIVATE = 4,
    SW_SHOW = 5,
    SW_MINIMIZE = 6,
    SW_SHOWMINNOACTIVE = 7,
    SW_SHOWNA = 8,
    SW_RESTORE = 9,
};
// Returns whether the window was visible before.
bool ShowWindow(HWND window, int command);
// The window and all its ancestors have WS_VISIBLE.
bool IsWindowVisible(HWND window);
// Sends WM_ENABLE when the state changes; disabling the focus window (or one
// of its ancestors) takes the focus away. Returns whether it was disabled before.
bool EnableWindow(HWND window, bool enable);
bool IsWindowEnabled(HWND window);
bool IsIconic(HWND window);
bool IsZoomed(HWND window);

// ---------------------------------------------------------------- geometry

// Window rectangles are in screen coordinates; client rectangles start at (0, 0).
bool GetWindowRect(HWND window, TRect* rect);
bool GetClientRect(HWND window, TRect* rect);
bool ClientToScreen(HWND window, TPoint* point);
bool ScreenToClient(HWND window, TPoint* point);
// From the client coordinates of `from` to those of `to` (null: the screen).
// Returns the offset added, x in the low word and y in the high word.
int MapWindowPoints(HWND from, HWND to, TPoint* points, int count);
int MapWindowPoints(HWND from, HWND to, TRect* rect);
// The window rectangle that gives `rect` as client rectangle for the style.
bool AdjustWindowRectEx(TRect* rect, DWORD style, bool menu, DWORD exStyle);

// The insert-after values of SetWindowPos.
inline HWND const HWND_TOP = nullptr;
inline HWND const HWND_BOTTOM = reinterpret_cast<HWND>(1);
inline HWND const HWND_TOPMOST = reinterpret_cast<HWND>(-1);
inline HWND const HWND_NOTOPMOST = reinterpret_cast<HWND>(-2);

enum : UINT {
    SWP_NOSIZE = 0x0001,
    SWP_NOMOVE = 0x0002,
    SWP_NOZORDER = 0x0004,
    SWP_NOREDRAW = 0x0008,
    SWP_NOACTIVATE = 0x0010,
    SWP_FRAMECHANGED = 0x0020,
    SWP_SHOWWINDOW = 0x0040,
    SWP_HIDEWINDOW = 0x0080,
    SWP_NOCOPYBITS = 0x0100,
    SWP_NOOWNERZORDER = 0x0200,
    SWP_NOSENDCHANGING = 0x0400,
    // Set by the window system in WM_WINDOWPOSCHANGED when the client area
    // kept its size or its place: DefWindowProc then sends no WM_SIZE or WM_MOVE.
    SWP_NOCLIENTSIZE = 0x0800,
    SWP_NOCLIENTMOVE = 0x1000,
};

// What WM_WINDOWPOSCHANGING (changeable) and WM_WINDOWPOSCHANGED point to.
// x and y are in the parent's client coordinates (screen for top-level windows).
struct WINDOWPOS {
    HWND hwnd = nullptr;
    HWND hwndInsertAfter = nullptr;
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
    UINT flags = 0;
};

// Messages: WM_WINDOWPOSCHANGING (unless SWP_NOSENDCHANGING), WM_NCCALCSIZE
// when the size or the frame changes, the activation of a top-level window
// (unless SWP_NOACTIVATE), then WM_WINDOWPOSCHANGED, whose default sends
// WM_SIZE and WM_MOVE. Showing and hiding this way send no WM_SHOWWINDOW.
bool SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags);
bool BringWindowToTop(HWND window);

// What WM_GETMINMAXINFO points to.
// WM_HELP, lParam: what the user asked help for.
enum : int { HELPINFO_WINDOW = 1, HELPINFO_MENUITEM = 2 };
struct HELPINFO {
    UINT cbSize = sizeof(HELPINFO);
    int iContextType = HELPINFO_WINDOW;
    int iCtrlId = 0;
    HWND hItemHandle = nullptr;
    uintptr_t dwContextId = 0;
    TPoint MousePos;  // screen
};

struct MINMAXINFO {
    TPoint ptReserved;
    TPoint ptMaxSize;
    TPoint ptMaxPosition;
    TPoint ptMinTrackSize;
    TPoint ptMaxTrackSize;
};

// What WM_NCCALCSIZE points to: with wParam 0 a TRect (the window rectangle
// in the parent's coordinates in, the client rectangle out); with wParam 1
// this record, whose rgrc[0] is the new window rectangle in and the new
// client rectangle out, rgrc[1] the old window and rgrc[2] the old client rectangle.
struct NCCALCSIZE_PARAMS {
    TRect rgrc[3];
    WINDOWPOS* lppos = nullptr;
};

// ---------------------------------------------------------------- hit testing

// The deepest visible, enabled window under the screen point, asking
// WM_NCHITTEST so that HTTRANSPARENT windows let the point through to the
// window below them.
HWND WindowFromPoint(TPoint point);
enum : UINT { CWP_ALL = 0, CWP_SKIPINVISIBLE = 1, CWP_SKIPDISABLED = 2, CWP_SKIPTRANSPARENT = 4 };
// The child of `parent` at the point (client coordinates of parent), the
// parent itself when no child is there, null outside the parent. Window
// regions count; no messages are sent.
HWND ChildWindowFromPointEx(HWND parent, TPoint point, UINT flags);

// ---------------------------------------------------------------- regions

// The window takes the region (window coordinates) and deletes it later;
// null removes the shape. Outside the region the window neither paints nor
// is hit.
int SetWindowRgn(HWND window, HRGN region, bool redraw);
// Copies the shape into `region`; returns its type, or ERROR when the window has none.
int GetWindowRgn(HWND window, HRGN region);

// ---------------------------------------------------------------- messages

// Calls the window procedure at once (after the WH_CALLWNDPROC hooks).
LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Queues the message; a null window makes it a thread message. Any thread.
bool PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);
DWORD GetCurrentThreadId();

enum : UINT { PM_NOREMOVE = 0x0000, PM_REMOVE = 0x0001 };
// A null window takes messages of every window and thread messages; the
// filter range [first, last] (both 0: everything) applies to the message
// number. Order: posted messages, input, WM_QUIT once the posted messages
// are gone, WM_PAINT (parents before children), WM_TIMER. WM_PAINT stays
// until the window is validated, even with PM_REMOVE.
bool PeekMessage(MSG* message, HWND window, UINT first, UINT last, UINT remove);
// Waits (letting the back end deliver events, with the next timer as time-out)
// until a message is there. Returns 0 for WM_QUIT, else 1.
int GetMessage(MSG* message, HWND window, UINT first, UINT last);
// Waits until a message is there without taking it.
bool WaitMessage();
// Posts WM_CHAR (WM_SYSCHAR) for a WM_KEYDOWN (WM_SYSKEYDOWN) whose key
// gives a character under the shift state of that moment.
bool TranslateMessage(const MSG* message);
// The characters the last TranslateMessage posted for a key press of
// `window`, while they still wait at the front of the queue, taken out of
// it: a key that serves another purpose (a dialog key) must type nothing,
// in whatever window a loop run meanwhile would hand them to.
std::vector<MSG> TakeTypedChars(HWND window);
// Puts characters taken back at the front of the queue, when their key
// typed after all.
void PutBackTypedChars(const std::vector<MSG>& chars);
// Calls the window procedure of the message's window (or the timer
// procedure of a WM_TIMER whose lParam names one).
LRESULT DispatchMessage(const MSG* message);
// The same name (ignoring case) gives the same number, 0xC000..0xFFFF; 0
// for an empty name or when the range is used up.
UINT RegisterWindowMessage(const String& name);
// Time of the last message taken from the queue.
DWORD GetMessageTime();
// Dispatches everything that waits (posted messages, input, due timers,
// paints) without blocking, then presents the painted windows; returns the
// number of messages dispatched. Tests use it to let the system settle.
int ProcessPendingMessages();

// ---------------------------------------------------------------- hooks

enum : int { WH_KEYBOARD = 2, WH_GETMESSAGE = 3, WH_CALLWNDPROC = 4 };
// WH_GETMESSAGE: every message GetMessage or PeekMessage(PM_REMOVE) takes,
// lParam a MSG* the hook may change (an emptied message becomes WM_NULL).
// WH_CALLWNDPROC: every message SendMessage delivers, lParam a CWPSTRUCT*.
// WH_KEYBOARD: every key message the keyboard produces before it reaches the
// queue, wParam the virtual key, lParam the key-message lParam; non-zero
// swallows it. Hooks chain newest first; each calls CallNextHookEx.
using HOOKPROC = std::function<LRESULT(int code, WPARAM wParam, LPARAM lParam)>;
// Only the GUI thread has hooks: threadId 0 or that thread's id.
HHOOK SetWindowsHookEx(int hookId, HOOKPROC procedure, DWORD threadId);
bool UnhookWindowsHookEx(HHOOK hook);
LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam);

// ---------------------------------------------------------------- timers

using TIMERPROC = std::function<void(HWND window, UINT message, UINT_PTR id, DWORD time)>;
constexpr UINT USER_TIMER_MINIMUM = 10;
// With a window: WM_TIMER (wParam the id) comes at most once per elapse and
// never piles up. Without: a new id, and `procedure` runs when DispatchMessage
// meets its WM_TIMER (hwnd null). Setting an existing timer restarts it.
// Returns the id, 0 on failure.
UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT elapseMs, TIMERPROC procedure = nullptr);
bool KillTimer(HWND window, UINT_PTR id);

// ---------------------------------------------------------------- input

HWND SetCapture(HWND window);
bool ReleaseCapture();
HWND GetCapture();

enum : DWORD { TME_LEAVE = 0x00000002, TME_CANCEL = 0x80000000 };
struct TRACKMOUSEEVENT {
    DWORD dwFlags = 0;
    HWND hwndTrack = nullptr;
};
// TME_LEAVE: WM_MOUSELEAVE once the mouse leaves the window's client area
// (or the window stops being under it); one request gives one message.
bool TrackMouseEvent(TRACKMOUSEEVENT* request);

bool GetCursorPos(TPoint* point);
// Moves the pointer as if the user did: the windows see a mouse move.
bool SetCursorPos(int x, int y);

// Cursor shapes for LoadCursor: the standard ones and the component layer's.
enum : int {
    IDC_ARROW = 32512,
    IDC_IBEAM = 32513,
    IDC_WAIT = 32514,
    IDC_CROSS = 32515,
    IDC_UPARROW = 32516,
    IDC_SIZENWSE = 32642,
    IDC_SIZENESW = 32643,
    IDC_SIZEWE = 32644,
    IDC_SIZENS = 32645,
    IDC_SIZEALL = 32646,
    IDC_NO = 32648,
    IDC_HAND = 32649,
    IDC_APPSTARTING = 32650,
    IDC_HELP = 32651,
    IDC_HSPLIT = 32700,
    IDC_VSPLIT = 32701,
    IDC_DRAG = 32702,
    IDC_NODROP = 32703,
    IDC_MULTIDRAG = 32704,
    IDC_SQLWAIT = 32705,
};
// The shared cursor of a shape (never freed); null for an unknown id.
HCURSOR LoadCursor(int cursorId);
// The shape id of a cursor LoadCursor gave; 0 for anything else.
int CursorShape(HCURSOR cursor);
// Returns the previous cursor; the back end shows the new one.
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();

// High bit: down (as of the message being processed); low bit: toggled on
// (meaningful for VK_CAPITAL, VK_NUMLOCK, VK_SCROLL). VK_SHIFT, VK_CONTROL
// and VK_MENU stand for either side.
SmallInt GetKeyState(int virtualKey);
// The state this moment, ahead of the queue: high bit down.
SmallInt GetAsyncKeyState(int virtualKey);

// Double clicks: a second press of the same button on the same window within
// this time and within SM_CXDOUBLECLK x SM_CYDOUBLECLK of the first, for
// windows whose class has CS_DBLCLKS (the non-client area always).
UINT GetDoubleClickTime();

// Sounds are left to a hook; without one MessageBeep is silent.
bool MessageBeep(UINT type);
void SetMessageBeepHook(std::function<void(UINT)> hook);

// ---------------------------------------------------------------- focus and activation

// WM_KILLFOCUS (wParam the new focus) to the old focus window, then
// WM_SETFOCUS (wParam the old one); activates the top-level window first.
// Refused (null, nothing changes) for a disabled or hidden window.
HWND SetFocus(HWND window);
HWND GetFocus();
// WM_NCACTIVATE and WM_ACTIVATE (WA_INACTIVE) to the old active window,
// WM_ACTIVATEAPP to every top-level window when the program gains the
// activation, then WM_NCACTIVATE and WM_ACTIVATE (WA_ACTIVE) to the new one,
// whose default takes the focus. Returns the previously active window.
HWND SetActiveWindow(HWND window);
HWND GetActiveWindow();

// ---------------------------------------------------------------- painting

struct PAINTSTRUCT {
    HDC hdc = nullptr;
    bool fErase = false;  // WM_ERASEBKGND was not answered non-zero: erase yourself
    TRect rcPaint;        // bounds of the update region, client coordinates
};

// Rectangles are in client coordinates; null means the whole client area.
bool InvalidateRect(HWND window, const TRect* rect, bool erase);
bool InvalidateRgn(HWND window, HRGN region, bool erase);
bool ValidateRect(HWND window, const TRect* rect);
// The bounds of the client part of the update region; with `erase` a
// pending erase is done now. False when nothing is invalid.
bool GetUpdateRect(HWND window, TRect* rect, bool erase);
int GetUpdateRgn(HWND window, HRGN region, bool erase);
// Sends WM_PAINT now when the window is invalid (and then to its invalid children).
bool UpdateWindow(HWND window);

enum : UINT {
    RDW_INVALIDATE = 0x0001,
    RDW_INTERNALPAINT = 0x0002,
    RDW_ERASE = 0x0004,
    RDW_VALIDATE = 0x0008,
    RDW_NOINTERNALPAINT = 0x0010,
    RDW_NOERASE = 0x0020,
    RDW_NOCHILDREN = 0x0040,
    RDW_ALLCHILDREN = 0x0080,
    RDW_UPDATENOW = 0x0100,
    RDW_ERASENOW = 0x0200,
    RDW_FRAME = 0x0400,
    RDW_NOFRAME = 0x0800,
};
// Without RDW_ALLCHILDREN or RDW_NOCHILDREN, children take part unless the
// window has WS_CLIPCHILDREN (then its painting cannot cover them).
bool RedrawWindow(HWND window, const TRect* rect, HRGN region, UINT flags);

// Sends WM_NCPAINT when the frame is invalid and WM_ERASEBKGND when an erase
// is pending, validates the update region and gives a DC clipped to it.
HDC BeginPaint(HWND window, PAINTSTRUCT* paint);
bool EndPaint(HWND window, const PAINTSTRUCT* paint);

enum : DWORD {
    DCX_WINDOW = 0x00000001,
    DCX_CACHE = 0x00000002,
    DCX_CLIPCHILDREN = 0x00000008,
    DCX_CLIPSIBLINGS = 0x00000010,
    DCX_PARENTCLIP = 0x00000020,
    DCX_EXCLUDERGN = 0x00000040,
    DCX_INTERSECTRGN = 0x00000080,
    DCX_LOCKWINDOWUPDATE = 0x00000400,
    DCX_USESTYLE = 0x00010000,
};
// Client area DC (GetDC) or whole-window DC (GetWindowDC); null window: a
// screen DC that measures and draws nothing. Release each with ReleaseDC.
HDC GetDC(HWND window);
HDC GetWindowDC(HWND window);
// DCX_INTERSECTRGN / DCX_EXCLUDERGN use `clip` (client or window coordinates
// as the DC; the call takes ownership of it). Children and siblings are
// clipped as the flags ask, or with DCX_USESTYLE as the window's own
// WS_CLIPCHILDREN and WS_CLIPSIBLINGS styles say too (GetDC, GetWindowDC and
// BeginPaint do that).
HDC GetDCEx(HWND window, HRGN clip, DWORD flags);
int ReleaseDC(HWND window, HDC dc);

// A window's client-area DC for a thread other than the GUI thread. The GUI
// thread holds the window system's paint lock while it paints, sizes, moves,
// shows or presents windows and while it holds a window DC; a worker takes
// the lock only when it is free, so a busy GUI thread makes it skip a tick
// instead of waiting. Handle() is null when the lock was busy or the window
// is gone or hidden. The painted part is presented by the GUI thread, which
// is woken for it.
class TWorkerWindowDC {
public:
    explicit TWorkerWindowDC(HWND window);
    ~TWorkerWindowDC();
    TWorkerWindowDC(const TWorkerWindowDC&) = delete;
    TWorkerWindowDC& operator=(const TWorkerWindowDC&) = delete;

    HDC Handle() const { return FDC; }
    explicit operator bool() const { return FDC != nullptr; }

private:
    HWND FWindow;
    HDC FDC = nullptr;
    bool FLocked = false;
};

enum : UINT { SW_SCROLLCHILDREN = 0x0001, SW_INVALIDATE = 0x0002, SW_ERASE = 0x0004 };
// Moves the pixels of `scroll` (client coordinates; null: the client area)
// inside `clip` (null: the client area); the part uncovered goes to `update`
// and `updateRect`, and with SW_INVALIDATE into the update region. Pending
// invalid areas move with the pixels. SW_SCROLLCHILDREN moves the children
// too (those intersecting `scroll`, all when it is null). Returns the type
// of the uncovered region.
int ScrollWindowEx(HWND window, int dx, int dy, const TRect* scroll, const TRect* clip, HRGN update, TRect* updateRect,
                   UINT flags);
// ScrollWindowEx with SW_INVALIDATE | SW_ERASE, and the children moved when
// `scroll` is null.
bool ScrollWindow(HWND window, int dx, int dy, const TRect* scroll, const TRect* clip);

// ---------------------------------------------------------------- metrics

enum : int {
    SM_CXSCREEN = 0,
    SM_CYSCREEN = 1,
    SM_CXVSCROLL = 2,
    SM_CYHSCROLL = 3,
    SM_CYCAPTION = 4,
    SM_CXBORDER = 5,
    SM_CYBORDER = 6,
    SM_CXDLGFRAME = 7,
    SM_CYDLGFRAME = 8,
    SM_CYVTHUMB = 9,
    SM_CXHTHUMB = 10,
    SM_CXICON = 11,
    SM_CYICON = 12,
    SM_CXCURSOR = 13,
    SM_CYCURSOR = 14,
    SM_CYMENU = 15,
    SM_CYVSCROLL = 20,
    SM_CXHSCROLL = 21,
    SM_SWAPBUTTON = 23,
    SM_CXMIN = 28,
    SM_CYMIN = 29,
    SM_CXSIZE = 30,
    SM_CYSIZE = 31,
    SM_CXFRAME = 32,
    SM_CYFRAME = 33,
    SM_CXMINTRACK = 34,
    SM_CYMINTRACK = 35,
    SM_CXDOUBLECLK = 36,
    SM_CYDOUBLECLK = 37,
    SM_CXEDGE = 45,
    SM_CYEDGE = 46,
    SM_CXSMICON = 49,
    SM_CYSMICON = 50,
    SM_CYSMCAPTION = 51,
    SM_CXSMSIZE = 52,
    SM_CYSMSIZE = 53,
    SM_CXMINIMIZED = 57,
    SM_CYMINIMIZED = 58,
    SM_CXMAXTRACK = 59,
    SM_CYMAXTRACK = 60,
    SM_CXMAXIMIZED = 61,
    SM_CYMAXIMIZED = 62,
    SM_CXDRAG = 68,
    SM_CYDRAG = 69,
    SM_MOUSEWHEELPRESENT = 75,
    SM_XVIRTUALSCREEN = 76,
    SM_YVIRTUALSCREEN = 77,
    SM_CXVIRTUALSCREEN = 78,
    SM_CYVIRTUALSCREEN = 79,
    SM_CMONITORS = 80,
};
// 0 for an unknown index.
int GetSystemMetrics(int index);
