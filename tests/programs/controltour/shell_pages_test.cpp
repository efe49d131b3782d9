// Pages seen in the program itself, on its own theme files: what only the
// shipped sets and pictures make visible.
#include <chrono>
#include <thread>
#include <vector>

#include "lib/controls/menu_item.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "programs/controltour/forms/page_menu.h"
#include "programs/controltour/forms/wd_demo_main.h"
#include "shell_program.h"

namespace {

class ControlTourPages : public ControlTourProgram {
protected:
    void SetUp() override {
        ControlTourProgram::SetUp();
        Start();
    }
    void OpenPageOf(const String& pageClass) {
        for (Integer index = 0; index < CtPageCount; ++index)
            if (CtPageEntries[index].PageClass == pageClass) Main->PageList()[static_cast<size_t>(index)]->Click();
        TDriver::Settle();
        ASSERT_NE(Main->PageForm(), nullptr);
        ASSERT_EQ(Main->PageForm()->ClassName(), pageClass);
    }
    std::vector<TColor> Pixels(const String& path) {
        std::unique_ptr<TBitmap> picture = Driver->Capture(path);
        std::vector<TColor> pixels;
        for (int y = 0; y < picture->Height(); ++y)
            for (int x = 0; x < picture->Width(); ++x) pixels.push_back(picture->Canvas()->Pixels(x, y));
        return pixels;
    }
};

// The indeterminate bar runs: its picture moves on while the page is shown.
TEST_F(ControlTourPages, TheIndeterminateBarMoves) {
    OpenPageOf("TFrProgressBar1");
    const std::vector<TColor> first = Pixels("FrProgressBar1/PBIn");
    bool moved = false;
    for (int wait = 0; wait < 100 && !moved; ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        TDriver::Settle();
        moved = Pixels("FrProgressBar1/PBIn") != first;
    }
    EXPECT_TRUE(moved);
}

}  // namespace
