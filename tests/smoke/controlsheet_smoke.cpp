// ControlSheet on a real X server through the SDL back end, under a window
// manager: the sheet comes up, a real click on the "Edits1" tab shows that
// sheet, and a real click on the panel menu's close item ends the program.
// The screen around the window is saved as controlsheet_smoke.png. Exit code
// 0 passes, 77 skips, 1 fails.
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
    SetBackend(std::move(sdl));
    // The form saves where it stood into the program's variables file.
    const TKeptFile variables(TKeptFile::BesideProgram("ControlSheet.pva"));
    InitializeQzMain();
    Application->CreateForm(Form1);
    Form1->Show();

    TQzPageControl& pages = *Form1->PageControl;
    const TRect tab = pages.GetTabRect(pages.Tabs()->Items(2));
    if (!ClickSampleUntil(
            pages.ClientToScreen(TPoint{(tab.Left + tab.Right) / 2, (tab.Top + tab.Bottom) / 2}),
            [&] { return pages.Value().AsInteger() == 2; }, 10000))
        return SampleSmokeFails(program, "a click on the Edits1 tab did not show its sheet");
    PumpUntil([] { return false; }, 300);
    SaveSampleScreen(Form1->Handle(), "controlsheet_smoke.png");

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
