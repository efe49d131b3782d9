// GridTour run as its program runs it: the main window moved and resized,
// closed with its window's close, and started again where it was left, on
// the same folder.
#include "programs/gridtour/forms/demo_main.h"
#include "support/program_run.h"
#include "gridtour_program.h"

namespace {

class GridTourRestart : public GridTourProgram {
protected:
    // One run as the program's main() makes it; `use` acts while the main
    // window is shown.
    template <class F>
    TRect RunTour(const F& use) {
        return RunProgramOnce(
            FrDemoMain, [this] { RegisterDemoMainForm(ProgramFolder.string(), 0); }, use);
    }
};

TEST_F(GridTourRestart, TheMainWindowStartsAgainWhereItWasClosed) {
    // The fixture's own start is not a run of the program.
    Driver.reset();
    delete Main;
    Main = nullptr;
    FrDemoMain = nullptr;
    const TRect left = RunTour([](TFrDemoMain& main) {
        main.SetBounds(main.Left() + 23, main.Top() + 17, main.Width() + 40, main.Height() + 30);
    });
    const TRect started = RunTour([](TFrDemoMain&) {});
    EXPECT_EQ(started, left);
}

}  // namespace
