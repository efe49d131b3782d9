// The data edit's calendar on a real X server through the SDL back end: a
// real click on the edit's calendar button opens the library's calendar,
// whose picked day reaches the screen; Right and Enter pressed with real X
// input take the next day into the edit. Run under xvfb-run; exit code 0 passes, 77 skips,
// 1 fails.
#include <cstdio>
#include <cstdlib>

#include "lib/application/application.h"
#include "lib/controls/speed_button.h"
#include "lib/dialogs/calendar_dialog.h"
#include "lib/entry/edit.h"
#include "lib/foundation/references/set_references.h"
#include "lib/foundation/runtime/library_startup.h"
#include "lib/groups/config_dialogs.h"
#include "platform/controls/core/application.h"
#include "platform/controls/core/form.h"
#include "platform/controls/core/screen.h"
#include "platform/controls/core/timer.h"
#include "platform/rtl/datetime.h"
#include "platform/windows/sdl_backend.h"
#include "platform/windows/windows.h"
#include "screen_smoke.h"
#include "x11_screen.h"

namespace {

int EditSmokeFailure(const char* what) {
    std::fprintf(stderr, "edit_drop_down_smoke: %s\n", what);
    return 1;
}

}  // namespace

int main() {
    if (std::system("command -v xdotool >/dev/null 2>&1") != 0) {
        std::puts("edit_drop_down_smoke: xdotool is not installed; skipped");
        return 77;
    }
    std::unique_ptr<TSdlBackend> sdl = TSdlBackend::Create();
    if (!sdl) return EditSmokeFailure("the SDL back end did not start");
    SetBackend(std::move(sdl));
    if (!OpenX11Screen()) return EditSmokeFailure("no X display to look at");
    InitializeQzMain();

    TForm* form = nullptr;
    Application->CreateForm(form);
    form->SetBorderStyle(bsNone);
    form->SetBounds(50, 50, 400, 300);
    auto* application = new TQzCApplication(form);
    form->Show();
    auto* edit = new TQzEdit(form);
    edit->SetParent(form);
    edit->SetBounds(40, 40, 160, 21);
    edit->SetDataType(dtyDateTime);
    edit->Mask()->SetText("dmy");
    edit->Buttons()->SetButtons(TQzEditButtons{edbCalendar});
    edit->SetValue(VarFromDateTime(EncodeDate(2025, 3, 12)));
    edit->ApplyPackages();
    PumpUntil([] { return false; }, 300);

    // Once the calendar is up: its picked day must reach the screen, then
    // Enter takes it.
    bool dayShown = false;
    auto* watcher = new TTimer(form);
    watcher->SetInterval(50);
    watcher->OnTimer = [&](TObject*) {
        auto* calendar = dynamic_cast<TFrCalen*>(Screen->ActiveForm());
        if (!calendar || calendar->Grids().empty()) return;
        watcher->SetEnabled(false);
        TQzxGridCalen* grid = calendar->Grids()[0];
        const TRect cell = grid->CellRect(grid->Col(), grid->Row());
        const TPoint probe = grid->ClientToScreen(TPoint{cell.Left + 2, cell.Top + 2});
        const unsigned long selected = ScreenRgb(application->CfgCalendar()->Calendar()->SetBGSelected()->GetColor());
        dayShown = PumpUntil([&] { return X11ScreenPixel(probe.X, probe.Y) == selected; }, 10000);
        // Keys go to the window under the pointer on a bare X server.
        const String keys =
            "xdotool mousemove " + std::to_string(probe.X) + " " + std::to_string(probe.Y) + " key Right key Return";
        if (std::system(keys.c_str()) != 0) dayShown = false;
    };
    watcher->SetEnabled(true);

    const TQzCustomSpeedButton* button = edit->SideButton(edbCalendar);
    if (!button) return EditSmokeFailure("the edit has no calendar button");
    const TPoint target = button->ClientToScreen(TPoint{button->Width() / 2, button->Height() / 2});
    const String command =
        "xdotool mousemove " + std::to_string(target.X) + " " + std::to_string(target.Y) + " click 1";
    if (std::system(command.c_str()) != 0) return EditSmokeFailure("xdotool failed");
    const Variant taken = VarFromDateTime(EncodeDate(2025, 3, 13));
    if (!PumpUntil([&] { return edit->Value() == taken; }, 20000)) {
        if (!dayShown) return EditSmokeFailure("the calendar's picked day never reached the screen");
        return EditSmokeFailure("the day picked in the calendar never reached the edit");
    }
    if (!dayShown) return EditSmokeFailure("the calendar's picked day never reached the screen");
    delete form;
    CloseX11Screen();
    std::puts("edit_drop_down_smoke: passed");
    return 0;
}
