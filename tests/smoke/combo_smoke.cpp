// A combo box's drop-down on a real X server through the SDL back end, under
// a window manager (openbox, started here): a click on the combo box opens
// the list over the form without taking the activation from it, a click on a
// row applies that row, and a click outside closes the list without applying.
// The screen with the open list is saved as combo_smoke.png (QZ_TEST_OUTPUT,
// else the temporary folder). Exit code 0 passes, 77 skips (no openbox or
// xdotool, or the window manager does not come up), 1 fails.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "lib/foundation/runtime/library_startup.h"
#include "lib/lists/combo_box.h"
#include "platform/controls/core/application.h"
#include "platform/controls/core/form.h"
#include "platform/windows/sdl_backend.h"
#include "platform/windows/windows.h"
#include "screen_smoke.h"
#include "x11_screen.h"

namespace {

bool Run(const std::string& command) { return std::system(command.c_str()) == 0; }

int Fail(const char* what) {
    std::fprintf(stderr, "combo_smoke: %s\n", what);
    Run("openbox --exit >/dev/null 2>&1");
    return 1;
}

bool ClickAt(TPoint screen) {
    return Run("xdotool mousemove " + std::to_string(screen.X) + " " + std::to_string(screen.Y) +
               " click 1 >/dev/null 2>&1");
}

}  // namespace

int main() {
    if (!Run("command -v openbox >/dev/null 2>&1 && command -v xdotool >/dev/null 2>&1")) {
        std::puts("combo_smoke: openbox or xdotool is not installed; skipped");
        return 77;
    }
    if (!OpenX11Screen()) return Fail("no X display");
    Run("openbox --sm-disable </dev/null >/dev/null 2>&1 &");
    bool announced = false;
    for (int i = 0; i < 500 && !announced; ++i) {
        announced = X11WindowManagerRuns();
        if (!announced) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (!announced || !X11WindowManagerTakesNewWindows(5000)) {
        Run("openbox --exit >/dev/null 2>&1");
        std::puts("combo_smoke: openbox did not come up in time; skipped");
        return 77;
    }
    std::unique_ptr<TSdlBackend> sdl = TSdlBackend::Create();
    if (!sdl) return Fail("the SDL back end did not start");
    SetBackend(std::move(sdl));
    InitializeQzMain();

    TForm* form = nullptr;
    Application->CreateForm(form);
    form->SetBounds(100, 100, 320, 260);
    form->Show();
    auto* combo = new TQzComboBox(form);
    combo->SetParent(form);
    combo->SetBounds(20, 20, 180, 24);
    combo->Items()->BeginUpdate();
    for (const char* name : {"North", "East", "South", "West"}) combo->Items()->Add()->SetDescription(name);
    combo->Items()->EndUpdate();
    if (!PumpUntil([&] { return GetActiveWindow() == form->Handle(); }, 5000)) {
        // The window manager decides; ask it for the form.
        ClickAt(form->ClientToScreen(TPoint{300, 240}));
        if (!PumpUntil([&] { return GetActiveWindow() == form->Handle(); }, 5000))
            return Fail("the form never became active");
    }

    if (!ClickAt(combo->ClientToScreen(TPoint{40, 10}))) return Fail("xdotool failed");
    if (!PumpUntil([&] { return combo->IsDroppedDown(); }, 5000)) return Fail("a click did not open the drop-down");
    TxListBox* list = combo->DropDownList();
    PumpUntil([] { return false; }, 300);
    if (GetActiveWindow() != form->Handle()) return Fail("the drop-down took the activation from the form");
    SaveScreenPart(TRect{100, 100, 420, 360}, "combo_smoke.png");

    const TRect row = list->ItemRect(2);
    if (!ClickAt(list->ClientToScreen(TPoint{row.Left + 10, (row.Top + row.Bottom) / 2})))
        return Fail("xdotool failed");
    if (!PumpUntil([&] { return !combo->IsDroppedDown(); }, 5000)) return Fail("a click on a row left the list open");
    if (VarToStr(combo->Value()) != "2") return Fail("the clicked row was not applied");

    if (!ClickAt(combo->ClientToScreen(TPoint{40, 10}))) return Fail("xdotool failed");
    if (!PumpUntil([&] { return combo->IsDroppedDown(); }, 5000)) return Fail("a second click did not open the list");
    if (!ClickAt(form->ClientToScreen(TPoint{280, 220}))) return Fail("xdotool failed");
    if (!PumpUntil([&] { return !combo->IsDroppedDown(); }, 5000)) return Fail("a click outside left the list open");
    if (VarToStr(combo->Value()) != "2") return Fail("a click outside changed the value");
    if (GetActiveWindow() != form->Handle()) return Fail("the form lost the activation");
    delete form;
    CloseX11Screen();
    Run("openbox --exit >/dev/null 2>&1");
    std::puts("combo_smoke: passed");
    return 0;
}
