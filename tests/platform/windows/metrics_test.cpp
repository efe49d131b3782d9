/*
 * Puts two monitors of unequal size on the headless backend and checks what the monitor and
 * metrics functions say of them. The fixture replaces the backend before each test, so the
 * expected values follow from the two constants here: one monitor at the origin, the other at
 * negative x. Monitor handles are mostly compared through the bounds that GetMonitorInfo reports,
 * not by value. The wheel test changes a system setting and puts it back.
 */
#include <gtest/gtest.h>

#include "frame_fixture.h"
#include "platform/windows/metrics.h"

namespace {

// The primary monitor with a taskbar at the bottom, a second one to its
// left, lower and smaller.
const TMonitor PrimaryMonitor{Bounds(0, 0, 1920, 1080), Bounds(0, 0, 1920, 1040), true};
// Covers x from -1280 up to 0 and y from 100 up to 1124, so it leaves a gap above its top, beside
// the primary, where no monitor lies. Its work area is its whole bounds.
const TMonitor LeftMonitor{Bounds(-1280, 100, 1280, 1024), Bounds(-1280, 100, 1280, 1024), false};

class Monitors : public TFrameTest {
protected:
    void SetUp() override {
        TFrameTest::SetUp();
        // Comes after the base set-up, so that this backend with its two monitors is the one in
        // use and Screen points to it.
        Screen = &UseHeadlessBackend({PrimaryMonitor, LeftMonitor});
    }
    static TRect BoundsOf(HMONITOR monitor) {
        MONITORINFO info;
        EXPECT_TRUE(GetMonitorInfo(monitor, &info));
        return info.rcMonitor;
    }
};

}  // namespace

TEST_F(Monitors, APointBelongsToTheMonitorThatHoldsIt) {
    struct TCase {
        TPoint Point;
        DWORD Flags;
        const TMonitor* Expected;  // null: no monitor
    };
    // The point (-100, 50) lies in the gap: 50 above the left monitor but 100 beside the primary,
    // so the nearest is the left one.
    const TCase cases[] = {
        {{10, 10}, MONITOR_DEFAULTTONULL, &PrimaryMonitor},
        {{1919, 1079}, MONITOR_DEFAULTTONULL, &PrimaryMonitor},
        {{-1, 500}, MONITOR_DEFAULTTONULL, &LeftMonitor},
        {{-1280, 100}, MONITOR_DEFAULTTONULL, &LeftMonitor},
        {{-100, 50}, MONITOR_DEFAULTTONULL, nullptr},  // above the left monitor
        {{-100, 50}, MONITOR_DEFAULTTOPRIMARY, &PrimaryMonitor},
        {{-100, 50}, MONITOR_DEFAULTTONEAREST, &LeftMonitor},
        {{-2000, 700}, MONITOR_DEFAULTTONEAREST, &LeftMonitor},
        {{5000, 700}, MONITOR_DEFAULTTONEAREST, &PrimaryMonitor},
        {{1920, 0}, MONITOR_DEFAULTTONULL, nullptr},  // right edge excluded
    };
    for (const TCase& c : cases) {
        const HMONITOR monitor = MonitorFromPoint(c.Point, c.Flags);
        SCOPED_TRACE(testing::Message() << c.Point.X << "," << c.Point.Y << " flags " << c.Flags);
        if (!c.Expected) {
            EXPECT_EQ(monitor, nullptr);
            continue;
        }
        EXPECT_EQ(BoundsOf(monitor), c.Expected->Bounds);
    }
}

TEST_F(Monitors, ARectangleOrWindowBelongsWhereMostOfItLies) {
    // From -300 to 100, 300 columns lie on the left monitor and 100 on the primary; the next
    // rectangle turns the shares round.
    EXPECT_EQ(BoundsOf(MonitorFromRect(Rect(-300, 200, 100, 400), MONITOR_DEFAULTTONULL)), LeftMonitor.Bounds);
    EXPECT_EQ(BoundsOf(MonitorFromRect(Rect(-100, 200, 300, 400), MONITOR_DEFAULTTONULL)), PrimaryMonitor.Bounds);
    EXPECT_EQ(MonitorFromRect(Rect(-500, -500, -400, -400), MONITOR_DEFAULTTONULL), nullptr);

    HWND window = MakeWindow(WS_OVERLAPPEDWINDOW, Bounds(-900, 300, 400, 300));
    EXPECT_EQ(BoundsOf(MonitorFromWindow(window, MONITOR_DEFAULTTONULL)), LeftMonitor.Bounds);
    SetWindowPos(window, nullptr, 800, 300, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    EXPECT_EQ(BoundsOf(MonitorFromWindow(window, MONITOR_DEFAULTTONULL)), PrimaryMonitor.Bounds);
    DestroyWindow(window);
    // A destroyed window lies nowhere, so the flag alone decides the answer.
    EXPECT_EQ(MonitorFromWindow(window, MONITOR_DEFAULTTONULL), nullptr);
    EXPECT_EQ(BoundsOf(MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY)), PrimaryMonitor.Bounds);
}

TEST_F(Monitors, InfoCarriesTheWorkAreaAndThePrimaryFlag) {
    MONITORINFO info;
    ASSERT_TRUE(GetMonitorInfo(MonitorFromPoint({5, 5}, MONITOR_DEFAULTTONULL), &info));
    EXPECT_EQ(info.rcWork, PrimaryMonitor.WorkArea);
    EXPECT_EQ(info.dwFlags, DWORD(MONITORINFOF_PRIMARY));
    ASSERT_TRUE(GetMonitorInfo(MonitorFromPoint({-5, 500}, MONITOR_DEFAULTTONULL), &info));
    EXPECT_EQ(info.dwFlags, 0u);
    EXPECT_FALSE(GetMonitorInfo(nullptr, &info));
    EXPECT_FALSE(GetMonitorInfo(reinterpret_cast<HMONITOR>(uintptr_t(3)), &info));
}

TEST_F(Monitors, EnumerationGoesPrimaryFirstAndClips) {
    std::vector<TRect> areas;
    auto collect = [&](HMONITOR, const TRect& area) {
        areas.push_back(area);
        return true;
    };
    ASSERT_TRUE(EnumDisplayMonitors(nullptr, collect));
    EXPECT_EQ(areas, (std::vector<TRect>{PrimaryMonitor.Bounds, LeftMonitor.Bounds}));

    areas.clear();
    // The clip cuts the primary to x 0 to 10 over its full 1080 rows, and the left monitor to x
    // -10 to 0 from row 100 to 1124; the callback gets the cut areas.
    const TRect clip = Rect(-10, 0, 10, 2000);
    ASSERT_TRUE(EnumDisplayMonitors(&clip, collect));
    EXPECT_EQ(areas, (std::vector<TRect>{Rect(0, 0, 10, 1080), Rect(-10, 100, 0, 1124)}));

    int calls = 0;
    EnumDisplayMonitors(nullptr, [&](HMONITOR, const TRect&) { return ++calls < 1; });
    EXPECT_EQ(calls, 1) << "false stops";
}

TEST_F(Monitors, TheVirtualDesktopSpansThemAll) {
    EXPECT_EQ(GetSystemMetrics(SM_CMONITORS), 2);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1920);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 1080);
    EXPECT_EQ(GetSystemMetrics(SM_XVIRTUALSCREEN), -1280);
    EXPECT_EQ(GetSystemMetrics(SM_YVIRTUALSCREEN), 0);
    // From -1280 to 1920 is 3200 wide; the lowest edge is the left monitor's, 100 + 1024 = 1124,
    // below the primary's 1080.
    EXPECT_EQ(GetSystemMetrics(SM_CXVIRTUALSCREEN), 3200);
    EXPECT_EQ(GetSystemMetrics(SM_CYVIRTUALSCREEN), 1124);
    TRect work;
    ASSERT_TRUE(SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0));
    EXPECT_EQ(work, PrimaryMonitor.WorkArea);
}

TEST_F(Monitors, TheWheelSettingIsKeptAndAnnounced) {
    UINT lines = 0;
    ASSERT_TRUE(SystemParametersInfo(SPI_GETWHEELSCROLLLINES, 0, &lines, 0));
    EXPECT_EQ(lines, 3u);
    EXPECT_EQ(GetSystemMetrics(SM_MOUSEWHEELPRESENT), 1);

    HWND window = MakeWindow(WS_OVERLAPPEDWINDOW, Bounds(0, 0, 100, 100));
    ASSERT_TRUE(SystemParametersInfo(SPI_SETWHEELSCROLLLINES, WHEEL_PAGESCROLL, nullptr, SPIF_SENDCHANGE));
    ASSERT_TRUE(SystemParametersInfo(SPI_GETWHEELSCROLLLINES, 0, &lines, 0));
    // Put back before the ASSERT that counts messages could leave the test, and without
    // SPIF_SENDCHANGE, so that one WM_SETTINGCHANGE is on record, from the first change.
    SystemParametersInfo(SPI_SETWHEELSCROLLLINES, 3, nullptr, 0);
    EXPECT_EQ(lines, 65535u) << "a page per notch";
    const std::vector<TRecorded> told = Sent(WM_SETTINGCHANGE);
    ASSERT_EQ(told.size(), 1u) << "only the announced change is told";
    EXPECT_EQ(told[0].Window, window);
    EXPECT_EQ(told[0].WParam, WPARAM(SPI_SETWHEELSCROLLLINES));
}

TEST_F(Monitors, OtherParameters) {
    bool full = false;
    EXPECT_TRUE(SystemParametersInfo(SPI_GETDRAGFULLWINDOWS, 0, &full, 0));
    EXPECT_TRUE(full);
    // A null target and an unknown parameter are both refused with false.
    EXPECT_FALSE(SystemParametersInfo(SPI_GETWORKAREA, 0, nullptr, 0));
    EXPECT_FALSE(SystemParametersInfo(0xFFFF, 0, &full, 0));
}
