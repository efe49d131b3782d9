// ControlSheet on a real X server through the SDL back end, under a window
// manager: the sheet comes up, a real click on the "Edits1" tab shows that
// sheet, the caption buttons maximise onto the work area and restore, and a real click on the panel menu's close item
// ends the program. The screen around the window is saved as controlsheet_smoke.png. Exit code 0 passes, 77 skips, 1
// fails.
#include "lib/controls/menu_components.h"
#include "lib/controls/menu_grid.h"
#include "lib/foundation/runtime/library_startup.h"
#include "lib/panels/page_control.h"
#include "lib/panels/tab_items.h"
#include "platform/controls/core/application.h"
#include "platform/windows/sdl_backend.h"
#include "programs/controlsheet/control_sheet_form.h"
#include "sample_smoke.h"
#include "tests/support/kept_file.h"

int main() {
    const char* const program = "controlsheet_smoke";
    if (const int started = StartSampleWindowManager(program)) return started;
    std::unique_ptr<TSdlBackend> sdl = TSdlBackend::Create();
    if (!sdl) return SampleSmokeFails(program, "the SDL back end did not start");
    TSdlBackend* backend = sdl.get();
    SetBackend(std::move(sdl));
    // The form saves where it stood into the program's variables file.
    const TKeptFile variables(TKeptFile::BesideProgram("ControlSheet.pva"));
    InitializeQzMain();
    Application->CreateForm(Form1);
    Form1->Show();
    // Clicks go where the window system has the window once the window
    // manager has it there too.
    const auto x11Place = [&] {
        int left = 0, top = 0, width = 0, height = 0;
        const unsigned long window = X11WindowOfSdl(backend->NativeWindowId(Form1->Handle()));
        return window && X11WindowPlace(window, left, top, width, height) ? Bounds(left, top, width, height) : TRect{};
    };
    if (!PumpUntil([&] { return x11Place() == Form1->BoundsRect(); }, 5000))
        return SampleSmokeFails(program, "the window is not where the window system has it");

    TQzPageControl& pages = *Form1->PageControl;
    const TRect tab = pages.GetTabRect(pages.Tabs()->Items(2));
    if (!ClickSampleUntil(
            pages.ClientToScreen(TPoint{(tab.Left + tab.Right) / 2, (tab.Top + tab.Bottom) / 2}),
            [&] { return pages.Value().AsInteger() == 2; }, 10000))
        return SampleSmokeFails(program, "a click on the Edits1 tab did not show its sheet");
    PumpUntil([] { return false; }, 300);
    SaveSampleScreen(Form1->Handle(), "controlsheet_smoke.png");

    // The skinned caption buttons: maximise covers the work area, on the
    // screen, and the restore button in its place brings the window back.
    const TRect normal = Form1->BoundsRect();
    const TRect workArea = Backend().Monitors().front().WorkArea;
    const auto captionButton = [](const char* name) {
        return dynamic_cast<TControl&>(*Form1->FindComponent(name)).ClientToScreen(TPoint{9, 9});
    };
    if (!ClickSampleUntil(
            captionButton("QzSpeedButton2"),
            [&] { return Form1->WindowState() == wsMaximized && x11Place() == workArea; }, 10000))
        return SampleSmokeFails(program, "maximised, the window does not cover the work area");
    if (!ClickSampleUntil(
            captionButton("QzSpeedButton4"), [&] { return Form1->WindowState() == wsNormal && x11Place() == normal; },
            10000))
        return SampleSmokeFails(program, "the restore button did not bring the window back");

    // The panel menu's last item is the close command.
    const TRect item = ShiftedItemRect(Form1->QzPanelMenu1->Items(), 2);
    if (!ClickSampleUntil(
            Form1->QzPanelMenu1->ClientToScreen(TPoint{(item.Left + item.Right) / 2, (item.Top + item.Bottom) / 2}),
            SampleQuitAsked, 10000))
        return SampleSmokeFails(program, "the close item did not end the program");
    delete Form1;
    EndSampleWindowManager();
    std::puts("controlsheet_smoke: passed");
    return 0;
}
