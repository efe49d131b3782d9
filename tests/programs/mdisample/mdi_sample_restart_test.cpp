// MdiSample run as its program runs it: moved and resized, closed with
// its window's close, and started again where it was left.
#include <gtest/gtest.h>

#include "lib/foundation/runtime/library_startup.h"
#include "platform/controls/core/application.h"
#include "platform/windows/headless_backend.h"
#include "platform/windows/windows.h"
#include "programs/mdisample/mdi_main_form.h"
#include "support/driver.h"
#include "support/fresh_application.h"
#include "support/kept_file.h"

namespace {

// One run of the program, from CreateForm to the end of Run; `use` acts
// while the form is shown, and its bounds as it is closed are answered.
template <class F>
TRect RunMdiSample(const F& use) {
    const TFreshApplication fresh;
    TForm1* main = nullptr;
    Application->CreateForm(main);
    main->Show();
    TDriver::Settle();
    use(*main);
    TDriver::Settle();
    const TRect bounds = main->BoundsRect();
    PostMessage(main->Handle(), WM_CLOSE, 0, 0);
    Application->Run();
    EXPECT_EQ(Application->ComponentCount(), 0);
    return bounds;
}

TEST(MdiSampleRestart, TheFormStartsAgainWhereItWasClosed) {
    UseHeadlessBackend();
    InitializeQzMain();
    const TKeptFile variables(TKeptFile::BesideProgram("MdiSample.pva"));
    const TRect left = RunMdiSample(
        [](TForm1& form) { form.SetBounds(form.Left() + 37, form.Top() + 21, form.Width() + 40, form.Height() + 30); });
    const TRect started = RunMdiSample([](TForm1&) {});
    EXPECT_EQ(started, left);
}

// Started maximised, with a child opened before the window is restored:
// restoring gives back the size the window had before, not the whole screen.
TEST(MdiSampleRestart, AWindowStartedMaximisedRestoresToItsOwnSize) {
    UseHeadlessBackend();
    InitializeQzMain();
    const TKeptFile variables(TKeptFile::BesideProgram("MdiSample.pva"));
    const TRect normal = RunMdiSample([](TForm1&) {});
    RunMdiSample([](TForm1& form) { form.SetWindowState(wsMaximized); });
    TRect restored;
    RunMdiSample([&](TForm1& form) {
        ASSERT_EQ(form.WindowState(), wsMaximized);
        form.miSuppliersClick(nullptr);
        TDriver::Settle();
        SendMessage(form.Handle(), WM_SYSCOMMAND, SC_RESTORE, 0);
        TDriver::Settle();
        restored = form.BoundsRect();
    });
    EXPECT_EQ(restored, normal);
}

}  // namespace
