#pragma once
// System parameters and monitors. The screen is what the back end describes:
// its monitors, their work areas and the virtual desktop around them all.
// GetSystemMetrics and its SM_ values are with the window system (windows.h).
#include <functional>

#include "platform/windows/windows.h"

// ---------------------------------------------------------------- parameters

enum : UINT {
    SPI_GETDRAGFULLWINDOWS = 0x0026,   // bool*: windows move and size live, not as an outline
    SPI_GETWORKAREA = 0x0030,          // TRect*: the primary monitor's work area
    SPI_GETWHEELSCROLLLINES = 0x0068,  // UINT*: lines per wheel notch
    SPI_SETWHEELSCROLLLINES = 0x0069,  // uiParam: the new number
};
// fWinIni of the setters: SPIF_SENDCHANGE tells every top-level window with
// WM_SETTINGCHANGE (wParam the SPI_ value).
enum : UINT { SPIF_UPDATEINIFILE = 0x0001, SPIF_SENDCHANGE = 0x0002 };
// Lines per notch that mean "scroll a page".
constexpr UINT WHEEL_PAGESCROLL = 65535;

// False for an unknown action or a null pvParam where one is read.
bool SystemParametersInfo(UINT action, UINT uiParam, void* pvParam, UINT fWinIni);

// ---------------------------------------------------------------- monitors

struct TMonitorHandle;
using HMONITOR = TMonitorHandle*;

enum : DWORD { MONITOR_DEFAULTTONULL = 0, MONITOR_DEFAULTTOPRIMARY = 1, MONITOR_DEFAULTTONEAREST = 2 };
enum : DWORD { MONITORINFOF_PRIMARY = 0x0001 };

struct MONITORINFO {
    DWORD cbSize = sizeof(MONITORINFO);
    TRect rcMonitor;  // screen coordinates
    TRect rcWork;
    DWORD dwFlags = 0;
};

// The monitor that holds the point (the rectangle's largest part, the
// window's rectangle); when none does, `flags` says whether the answer is
// null, the primary monitor or the nearest one.
HMONITOR MonitorFromPoint(TPoint point, DWORD flags);
HMONITOR MonitorFromRect(const TRect& rect, DWORD flags);
HMONITOR MonitorFromWindow(HWND window, DWORD flags);
// False for a handle that names no monitor (any more).
bool GetMonitorInfo(HMONITOR monitor, MONITORINFO* info);

// Called for each monitor that meets `clip` (screen; null: every monitor),
// primary first, with the part of it inside `clip`; false stops.
using MONITORENUMPROC = std::function<bool(HMONITOR monitor, const TRect& area)>;
bool EnumDisplayMonitors(const TRect* clip, const MONITORENUMPROC& callback);
