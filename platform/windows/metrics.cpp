/*
 * Answers system parameter queries and finds the monitor for a point, a rectangle or a window.
 * Points and window rectangles go through MonitorFromRect, which picks the largest overlap and
 * leaves a miss to Fallback. The monitor list is fetched afresh from the back end by each call
 * that needs it, and a handle is no more than a list position plus one, so GetMonitorInfo reads it
 * against the list of that moment. The wheel line count is the only state kept here.
 */
#include "platform/windows/metrics.h"

#include <algorithm>
#include <vector>

#include "platform/windows/backend.h"

namespace {

UINT wheelScrollLines = 3;

// The list must not be empty, as front() is undefined there; callers check first. Without a
// flagged monitor the first one stands in. The result refers into the list, so callers can compare
// addresses.
const TMonitor& PrimaryOf(const std::vector<TMonitor>& monitors) {
    auto found = std::find_if(monitors.begin(), monitors.end(), [](const TMonitor& m) { return m.Primary; });
    return found != monitors.end() ? *found : monitors.front();
}

// The + 1 keeps monitor 0 apart from the null handle. The pointer only carries a number and must
// not be dereferenced.
HMONITOR HandleOf(size_t index) { return reinterpret_cast<HMONITOR>(uintptr_t(index + 1)); }

// The index a handle names, or -1.
int MonitorIndexOf(HMONITOR monitor, size_t count) {
    const uintptr_t value = reinterpret_cast<uintptr_t>(monitor);
    return value >= 1 && value <= count ? int(value - 1) : -1;
}

int64_t OverlapArea(const TRect& a, const TRect& b) {
    TRect common;
    if (!IntersectRect(common, a, b)) return 0;
    return int64_t(common.Width()) * common.Height();
}

// Squared distance between the rectangles (0 when they touch or overlap).
int64_t Gap(const TRect& a, const TRect& b) {
    // Right and Bottom lie one past the last pixel, so + 1 measures from pixel to pixel: a.Right
    // 100 and b.Left 110 give 11.
    const int64_t dx = std::max<int64_t>({0, int64_t(b.Left) - a.Right + 1, int64_t(a.Left) - b.Right + 1});
    const int64_t dy = std::max<int64_t>({0, int64_t(b.Top) - a.Bottom + 1, int64_t(a.Top) - b.Bottom + 1});
    return dx * dx + dy * dy;
}

HMONITOR Fallback(const std::vector<TMonitor>& monitors, const TRect& rect, DWORD flags) {
    if (flags == MONITOR_DEFAULTTOPRIMARY) return HandleOf(size_t(&PrimaryOf(monitors) - monitors.data()));
    if (flags != MONITOR_DEFAULTTONEAREST) return nullptr;
    size_t best = 0;
    for (size_t i = 1; i < monitors.size(); ++i)
        if (Gap(rect, monitors[i].Bounds) < Gap(rect, monitors[best].Bounds)) best = i;
    return HandleOf(best);
}

void TellTopLevelWindows(UINT action) {
    // The handles are gathered first because a handler may open or destroy windows during the
    // sends; IsWindow then skips those already gone.
    std::vector<HWND> windows;
    EnumWindows([&](HWND w) {
        windows.push_back(w);
        return true;
    });
    for (HWND w : windows)
        if (IsWindow(w)) SendMessage(w, WM_SETTINGCHANGE, action, 0);
}

}  // namespace

bool SystemParametersInfo(UINT action, UINT uiParam, void* pvParam, UINT fWinIni) {
    switch (action) {
        case SPI_GETDRAGFULLWINDOWS:
            if (!pvParam) return false;
            *static_cast<bool*>(pvParam) = true;
            return true;
        case SPI_GETWORKAREA: {
            if (!pvParam) return false;
            const std::vector<TMonitor> monitors = Backend().Monitors();
            if (monitors.empty()) return false;
            *static_cast<TRect*>(pvParam) = PrimaryOf(monitors).WorkArea;
            return true;
        }
        case SPI_GETWHEELSCROLLLINES:
            if (!pvParam) return false;
            *static_cast<UINT*>(pvParam) = wheelScrollLines;
            return true;
        case SPI_SETWHEELSCROLLLINES:
            wheelScrollLines = uiParam;
            // The new count is stored first, so a window that asks while handling the message
            // reads it.
            if (fWinIni & SPIF_SENDCHANGE) TellTopLevelWindows(action);
            return true;
        default: return false;
    }
}

HMONITOR MonitorFromPoint(TPoint point, DWORD flags) { return MonitorFromRect(Bounds(point.X, point.Y, 1, 1), flags); }

HMONITOR MonitorFromRect(const TRect& rect, DWORD flags) {
    const std::vector<TMonitor> monitors = Backend().Monitors();
    if (monitors.empty()) return nullptr;
    // An empty rectangle still has a place: its top-left corner.
    const TRect probe = IsRectEmpty(rect) ? Bounds(rect.Left, rect.Top, 1, 1) : rect;
    int64_t bestArea = 0;
    size_t best = 0;
    for (size_t i = 0; i < monitors.size(); ++i) {
        const int64_t area = OverlapArea(probe, monitors[i].Bounds);
        if (area > bestArea) {
            bestArea = area;
            best = i;
        }
    }
    return bestArea > 0 ? HandleOf(best) : Fallback(monitors, probe, flags);
}

HMONITOR MonitorFromWindow(HWND window, DWORD flags) {
    TRect rect;
    if (!GetWindowRect(window, &rect)) {
        if (flags == MONITOR_DEFAULTTONULL) return nullptr;
        // Without a rectangle even MONITOR_DEFAULTTONEAREST ends at the monitor holding the
        // origin, or else the primary.
        return MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY);
    }
    return MonitorFromRect(rect, flags);
}

bool GetMonitorInfo(HMONITOR monitor, MONITORINFO* info) {
    if (!info) return false;
    const std::vector<TMonitor> monitors = Backend().Monitors();
    const int index = MonitorIndexOf(monitor, monitors.size());
    if (index < 0) return false;
    const TMonitor& m = monitors[size_t(index)];
    info->rcMonitor = m.Bounds;
    info->rcWork = m.WorkArea;
    // Comparing addresses flags exactly one monitor, even when none or several are marked Primary.
    info->dwFlags = &m == &PrimaryOf(monitors) ? DWORD(MONITORINFOF_PRIMARY) : 0u;
    return true;
}

bool EnumDisplayMonitors(const TRect* clip, const MONITORENUMPROC& callback) {
    if (!callback) return false;
    const std::vector<TMonitor> monitors = Backend().Monitors();
    for (size_t i = 0; i < monitors.size(); ++i) {
        TRect area = monitors[i].Bounds;
        if (clip && !IntersectRect(area, area, *clip)) continue;
        // Stopping early still counts as success.
        if (!callback(HandleOf(i), area)) break;
    }
    return true;
}
