// The journeys skip (exit code 77) only where openbox or xdotool is missing.
#include <gtest/gtest.h>

#include <cstdio>

#include "journeys/journey_display.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (!JourneyToolsInstalled()) {
        std::puts("journeys: openbox or xdotool is not installed; skipped");
        return 77;
    }
    return RUN_ALL_TESTS();
}
