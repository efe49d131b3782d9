#pragma once
// The scalar types and records that window procedures, messages and hooks
// pass around. Handles are opaque: a window handle is never dereferenced, the
// window system looks it up, so a stale one is simply not a window.
#include <cstdint>

#include "platform/rtl/geometry.h"
#include "platform/rtl/types.h"

using UINT = uint32_t;
using DWORD = uint32_t;
using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;
using LONG_PTR = intptr_t;
using UINT_PTR = uintptr_t;
using ATOM = uint16_t;

struct TWindowHandle;
struct TCursorHandle;
struct THookHandle;
using HWND = TWindowHandle*;
using HCURSOR = TCursorHandle*;
using HICON = HCURSOR;
using HHOOK = THookHandle*;

// Window procedures. A procedure made by MakeObjectInstance is not a function
// the caller may jump to: every call goes through CallWindowProc, as it must
// for any procedure taken from GetWindowLongPtr(GWL_WNDPROC).
using WNDPROC = LRESULT (*)(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

constexpr Word LOWORD(uintptr_t value) { return Word(value & 0xFFFF); }
constexpr Word HIWORD(uintptr_t value) { return Word((value >> 16) & 0xFFFF); }
constexpr DWORD MAKELONG(Word low, Word high) { return DWORD(low) | (DWORD(high) << 16); }
constexpr WPARAM MAKEWPARAM(Word low, Word high) { return MAKELONG(low, high); }
constexpr LPARAM MAKELPARAM(Word low, Word high) { return LPARAM(MAKELONG(low, high)); }
// Coordinates packed into an lParam are signed 16-bit values.
constexpr int GET_X_LPARAM(LPARAM value) { return int16_t(value & 0xFFFF); }
constexpr int GET_Y_LPARAM(LPARAM value) { return int16_t((value >> 16) & 0xFFFF); }
constexpr LPARAM PointToLParam(TPoint p) { return MAKELPARAM(Word(int16_t(p.X)), Word(int16_t(p.Y))); }
constexpr TPoint LParamToPoint(LPARAM value) { return {GET_X_LPARAM(value), GET_Y_LPARAM(value)}; }

// A message as a window procedure of the component layer sees it.
struct TMessage {
    UINT Msg = 0;
    WPARAM WParam = 0;
    LPARAM LParam = 0;
    LRESULT Result = 0;

    Word WParamLo() const { return LOWORD(WParam); }
    Word WParamHi() const { return HIWORD(WParam); }
    Word LParamLo() const { return LOWORD(uintptr_t(LParam)); }
    Word LParamHi() const { return HIWORD(uintptr_t(LParam)); }
    Word ResultLo() const { return LOWORD(uintptr_t(Result)); }
    Word ResultHi() const { return HIWORD(uintptr_t(Result)); }
};

// A message taken from the queue.
struct MSG {
    HWND hwnd = nullptr;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    DWORD time = 0;  // GetTickCount when it was queued
    TPoint pt;       // cursor position (screen) when it was queued
};
