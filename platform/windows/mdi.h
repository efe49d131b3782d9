#pragma once
// Multiple-document windows. A frame window holds a client window, and the
// client holds the document windows: children with WS_EX_MDICHILD and a
// caption of their own, one of them active. The frame drives its client
// with these messages (wParam / lParam / answer):
//   WM_MDIACTIVATE    child / 0 / 0: brings the child up and makes it the
//                     active one. The child losing and the child gaining the
//                     activation each get WM_NCACTIVATE and then
//                     WM_MDIACTIVATE (wParam the one losing, lParam the one
//                     gaining); the gaining one takes the focus when the
//                     frame is the active window. A maximised active child
//                     hands its maximised state on.
//   WM_MDIGETACTIVE   0 / bool* maximised (may be null) / the active child
//   WM_MDIDESTROY     child / 0 / 0: destroys the child; the next child
//                     (in z-order) becomes the active one
//   WM_MDINEXT        child (null: the active one) / non-zero for the
//                     previous instead of the next / 0
//   WM_MDIMAXIMIZE, WM_MDIRESTORE   child / 0 / 0
//   WM_MDITILE        MDITILE_VERTICAL or MDITILE_HORIZONTAL / 0 / 0: the
//                     visible children that are not minimised share the
//                     client above the row of icons, side by side in
//                     columns (vertical) or stacked in rows (horizontal)
//   WM_MDICASCADE     0 / 0 / 0: the same children overlap from the top
//                     left, each one caption lower and further right, the
//                     active one on top
//   WM_MDIICONARRANGE 0 / 0 / 0: the minimised children line up again
// A press anywhere in a child (WM_PARENTNOTIFY) activates it. Minimised
// children line up along the bottom of the client, left to right, rows
// upwards.
//
// A maximised child fills its client window, its own caption included, so
// its caption buttons (minimise, restore, close) stay where the user sees them.
#include "platform/windows/windows.h"

inline constexpr WPARAM MDITILE_VERTICAL = 0;
inline constexpr WPARAM MDITILE_HORIZONTAL = 1;

// The window class of client windows.
inline constexpr const char* MDICLIENT_CLASS = "MDICLIENT";

// Makes the client window of `frame` at `bounds` (the frame's client
// coordinates). Null when the frame is no window.
HWND CreateMDIClientWindow(HWND frame, const TRect& bounds, DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                           DWORD exStyle = WS_EX_CLIENTEDGE);

// What the procedure of a document window leaves to the system instead of
// DefWindowProc: maximising inside the client, activation through the client
// on WM_SETFOCUS, WM_CLOSE as WM_MDIDESTROY, SC_NEXTWINDOW / SC_PREVWINDOW
// as WM_MDINEXT, and minimised children lined up as icons.
LRESULT DefMDIChildProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// For the message loop, before it dispatches `message`: Ctrl+F6 and
// Ctrl+Shift+F6 pressed in the frame of `client` while it has an active
// document go to that document as SC_NEXTWINDOW and SC_PREVWINDOW, Ctrl+F4
// as SC_CLOSE. True when the key was taken.
bool TranslateMDISysAccel(HWND client, const MSG& message);
