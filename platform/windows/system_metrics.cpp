// The sizes the window system draws and measures with, and the screen's.
#include "platform/windows/internal/window_system.h"

namespace {

// The rectangle round all monitors, in screen coordinates. Its corner need not be 0, 0: with one
// monitor from 0 to 1920 and another from -1280 to 0, Left is -1280 and the width 3200.
TRect VirtualScreen() {
    TRect all;
    for (const TMonitor& m : wnd::CurrentBackend().Monitors()) UnionRect(all, all, m.Bounds);
    return all;
}

// Without a monitor marked primary the first one stands in; with no monitors at all the rectangle
// is empty, and the screen sizes come out as 0.
TRect PrimaryScreen() {
    const std::vector<TMonitor> monitors = wnd::CurrentBackend().Monitors();
    for (const TMonitor& m : monitors)
        if (m.Primary) return m.Bounds;
    return monitors.empty() ? TRect{} : monitors.front().Bounds;
}

}  // namespace

// Frame, icon and button sizes are fixed pixel counts. The screen sizes are asked of the back end
// at each call, so nothing has to be refreshed here when the monitors change.
int GetSystemMetrics(int index) {
    switch (index) {
        case SM_CXSCREEN: return PrimaryScreen().Width();
        case SM_CYSCREEN: return PrimaryScreen().Height();
        case SM_CXVSCROLL:
        case SM_CYHSCROLL:
        case SM_CYVSCROLL:
        case SM_CXHSCROLL:
        case SM_CYVTHUMB:
        case SM_CXHTHUMB: return 16;
        case SM_CYCAPTION: return 20;
        case SM_CYSMCAPTION: return 16;
        case SM_CXBORDER:
        case SM_CYBORDER: return 1;
        case SM_CXDLGFRAME:
        case SM_CYDLGFRAME: return 3;
        case SM_CXFRAME:
        case SM_CYFRAME: return 4;
        case SM_CXEDGE:
        case SM_CYEDGE: return 2;
        case SM_CXICON:
        case SM_CYICON:
        case SM_CXCURSOR:
        case SM_CYCURSOR: return 32;
        case SM_CXSMICON:
        case SM_CYSMICON: return 16;
        case SM_CYMENU: return 20;
        case SM_SWAPBUTTON: return 0;
        case SM_CXMIN: return 112;
        case SM_CYMIN: return 27;
        case SM_CXSIZE:
        case SM_CYSIZE: return 18;
        case SM_CXSMSIZE:
        case SM_CYSMSIZE: return 14;
        case SM_CXMINTRACK: return 112;
        case SM_CYMINTRACK: return 27;
        case SM_CXDOUBLECLK:
        case SM_CYDOUBLECLK: return 4;
        case SM_CXMINIMIZED: return 160;
        case SM_CYMINIMIZED: return 24;
        // The largest tracking size goes by all monitors together, so a window may be dragged out
        // across them: a width of 3200 gives 3212.
        case SM_CXMAXTRACK: return VirtualScreen().Width() + 12;
        case SM_CYMAXTRACK: return VirtualScreen().Height() + 12;
        // The maximized size goes by the primary monitor alone, plus twice the SM_CXFRAME of 4:
        // 1920 gives 1928.
        case SM_CXMAXIMIZED: return PrimaryScreen().Width() + 8;
        case SM_CYMAXIMIZED: return PrimaryScreen().Height() + 8;
        case SM_CXDRAG:
        case SM_CYDRAG: return 4;
        case SM_MOUSEWHEELPRESENT: return 1;
        case SM_XVIRTUALSCREEN: return VirtualScreen().Left;
        case SM_YVIRTUALSCREEN: return VirtualScreen().Top;
        case SM_CXVIRTUALSCREEN: return VirtualScreen().Width();
        case SM_CYVIRTUALSCREEN: return VirtualScreen().Height();
        case SM_CMONITORS: return int(wnd::CurrentBackend().Monitors().size());
        // An unknown index also gives 0, which a caller cannot tell from a real 0 such as that of
        // SM_SWAPBUTTON.
        default: return 0;
    }
}
