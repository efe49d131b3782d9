/*
 * Checks the library's wheel message, its wheel-present flag and the lines it scrolls per notch.
 * The last is read from a system-wide setting, so the fixture saves that before each test and
 * restores it afterwards.
 */
#include <gtest/gtest.h>

#include "lib/foundation/runtime/mouse_wheel.h"
#include "platform/windows/metrics.h"
#include "platform/windows/windows.h"

namespace {

// The system's lines per notch, put back after each test.
class MouseWheel : public ::testing::Test {
protected:
    MouseWheel() { SystemParametersInfo(SPI_GETWHEELSCROLLLINES, 0, &FSaved, 0); }
    ~MouseWheel() override {
        SystemParametersInfo(SPI_SETWHEELSCROLLLINES, FSaved, nullptr, 0);
        // Must follow the restore, so that the library reads the old value again.
        UpdateWheelSupport();
    }
    static void SetLines(UINT lines) { SystemParametersInfo(SPI_SETWHEELSCROLLLINES, lines, nullptr, 0); }

    UINT FSaved = 3;
};

TEST_F(MouseWheel, TheLibrarysMessageIsRegisteredByName) {
    EXPECT_NE(MouseWheelMessage(), 0u);
    EXPECT_EQ(MouseWheelMessage(), RegisterWindowMessage("__qz_mousewheelmessage__"));
}

TEST_F(MouseWheel, LinesPerNotchComeFromTheSystem) {
    EXPECT_TRUE(WheelPresent());
    SetLines(5);
    UpdateWheelSupport();
    EXPECT_EQ(WheelScrollLines(), 5);
    EXPECT_FALSE(WheelPageScroll());
    SetLines(WHEEL_PAGESCROLL);
    RefreshWheelScrollLines();
    // The system's page-scroll value is the largest UINT; the library reports it as 65535.
    EXPECT_EQ(WheelScrollLines(), 65535);
    EXPECT_TRUE(WheelPageScroll());
}

TEST_F(MouseWheel, TheHookCanNoteAWheel) {
    // Cleared first so that setting it is seen to work.
    SetWheelPresent(false);
    EXPECT_FALSE(WheelPresent());
    SetWheelPresent(true);
    EXPECT_TRUE(WheelPresent());
}

}  // namespace
