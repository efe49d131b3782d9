// ControlTour run as its program runs it: the main window moved and
// resized, closed with its window's close, and started again where it was
// left, on the same folder.
#include "lib/application/application_sources.h"
#include "platform/controls/core/application.h"
#include "platform/windows/windows.h"
#include "programs/controltour/forms/wd_demo_main.h"
#include "shell_program.h"
#include "support/fresh_application.h"

namespace {

class ControlTourRestart : public ControlTourProgram {
protected:
    // One run, from CreateForm to the end of Run; `use` acts while the main
    // window is shown, and its bounds as it is closed are answered.
    template <class F>
    TRect RunTour(const F& use) {
        const TFreshApplication fresh;
        ResetApplicationLoadSequence();
        RegisterDemoMainForm(ProgramFolder.string(), 0);
        Application->CreateForm(FrDemoMain);
        FrDemoMain->Show();
        TDriver::Settle();
        use(*FrDemoMain);
        TDriver::Settle();
        const TRect bounds = FrDemoMain->BoundsRect();
        PostMessage(FrDemoMain->Handle(), WM_CLOSE, 0, 0);
        Application->Run();
        EXPECT_EQ(Application->ComponentCount(), 0);
        FrDemoMain = nullptr;
        return bounds;
    }
};

TEST_F(ControlTourRestart, TheMainWindowStartsAgainWhereItWasClosed) {
    const TRect left = RunTour([](TFrDemoMain& main) {
        main.SetBounds(main.Left() + 23, main.Top() + 17, main.Width() + 40, main.Height() + 30);
    });
    const TRect started = RunTour([](TFrDemoMain&) {});
    EXPECT_EQ(started, left);
    EXPECT_TRUE(Messages.empty());
}

}  // namespace
