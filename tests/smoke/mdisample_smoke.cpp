// MdiSample on a real X server through the SDL back end, under a window
// manager: the main window comes up, a real click on the "Customers" button
// opens that child, and Exit ends the program. The screen around the window
// is saved as mdisample_smoke.png. Exit code 0 passes, 77 skips, 1 fails.
#include "lib/controls/menu_item.h"
#include "lib/controls/speed_button.h"
#include "lib/foundation/runtime/library_startup.h"
#include "platform/controls/core/application.h"
#include "platform/windows/sdl_backend.h"
#include "programs/mdisample/mdi_main_form.h"
#include "sample_smoke.h"
#include "tests/support/kept_file.h"

int main() {
    const char* const program = "mdisample_smoke";
    if (const int started = StartSampleWindowManager(program)) return started;
    std::unique_ptr<TSdlBackend> sdl = TSdlBackend::Create();
    if (!sdl) return SampleSmokeFails(program, "the SDL back end did not start");
    SetBackend(std::move(sdl));
    // The children save where they stood into the program's variables file.
    const TKeptFile variables(TKeptFile::BesideProgram("MdiSample.pva"));
    InitializeQzMain();
    TForm1* main = nullptr;
    Application->CreateForm(main);
    main->Show();

    auto& customers = dynamic_cast<TControl&>(*main->FindComponent("QzSpeedButton1"));
    if (!ClickSampleUntil(
            customers.ClientToScreen(TPoint{customers.Width() / 2, customers.Height() / 2}),
            [&] { return main->Form2 && main->ActiveMDIChild() == main->Form2; }, 10000))
        return SampleSmokeFails(program, "a click on Customers did not open its child");
    PumpUntil([] { return false; }, 300);
    SaveSampleScreen(main->Handle(), "mdisample_smoke.png");

    dynamic_cast<TQzMenuItem&>(*main->FindComponent("miExit")).Click();
    if (!PumpUntil(SampleQuitAsked, 10000)) return SampleSmokeFails(program, "Exit did not end the program");
    delete main;
    EndSampleWindowManager();
    std::puts("mdisample_smoke: passed");
    return 0;
}
