// ControlTour on a real display where only the screen shows what goes wrong:
// a splitter's drag line followed while the button is held.
#include <cstdint>
#include <string>
#include <vector>

#include "journeys/controltour_steps.h"
#include "journeys/journey_fixture.h"
#include "smoke/x11_screen.h"

namespace {

class ControlTourLiveJourney : public JourneyTest {
protected:
    void SetUp() override {
        Open("QZ_JOURNEY_CONTROLTOUR", "controltour");
        Program->Start("FrDemoMain");
    }

    std::string OpenPage(const std::vector<std::string>& entries, const std::string& pageClass) {
        return OpenControlTourPage(*Program, entries, pageClass);
    }
};

std::vector<uint32_t> ScreenRow(int y) { return X11ScreenPixels(0, y, TJourneyDisplay::ScreenWidth, 1); }

// The columns of the row that differ from `before`.
std::vector<int> ChangedColumns(const std::vector<uint32_t>& before, int y) {
    const std::vector<uint32_t> now = ScreenRow(y);
    std::vector<int> changed;
    for (size_t x = 0; x < now.size() && x < before.size(); ++x)
        if (now[x] != before[x]) changed.push_back(int(x));
    return changed;
}

// Held after a move, the inverted line stands where the pointer put the bar,
// however far it went; let go, the bar goes there.
TEST_F(ControlTourLiveJourney, TheSplittersLineFollowsThePointerWhileHeld) {
    const std::string page = OpenPage({"opGroupOthersvisiblecomponents", "opTQzSplitter"}, "TFrSplitter1");
    const std::string splitter = page + "/QzSplitter1";
    const TJourneyRect bar = Program->Control(splitter).Rect;
    ASSERT_GT(bar.Width, 0);
    const int y = bar.Top + 40;
    const int pressX = bar.CentreX();
    const std::vector<uint32_t> before = ScreenRow(y);
    Program->PressAt(pressX, y);
    const auto lineFollows = [&](int offset) {
        const std::vector<int> changed = ChangedColumns(before, y);
        if (changed.empty()) return false;
        for (int x : changed)
            if (x < bar.Left + offset || x >= bar.Left + offset + bar.Width) return false;
        return true;
    };
    for (int offset : {-20, -60, -100}) Program->MoveTo(pressX + offset, y);
    Program->WaitFor(
        "the line 100 pixels left of the bar", [&] { return lineFollows(-100); }, 5000);
    Program->Step("held_100_left");
    Program->MoveTo(pressX - 60, y);
    Program->WaitFor(
        "the line back to 60 pixels left of the bar", [&] { return lineFollows(-60); }, 5000);
    Program->Step("held_60_left");
    Program->Release();
    Program->WaitFor(
        "the bar moved where it was let go", [&] { return Program->Control(splitter).Rect.Left == bar.Left - 60; },
        5000);
    Program->Step("let_go");
}

}  // namespace
