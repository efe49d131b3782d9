// ControlSheet on a real X server through the SDL back end, under a window
// manager (openbox, started here on the X server xvfb-run gives): the sheet
// comes up, a real click on the "Edits1" tab shows that sheet, and a real
// click on the panel menu's close item ends the program. The screen around the
// window is saved as controlsheet_smoke.png (QZ_TEST_OUTPUT, else the
// temporary folder). Exit code 0 passes, 77 skips (openbox or xdotool
// missing, or openbox does not come up), 1 fails.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "lib/controls/menu_components.h"
#include "lib/controls/menu_grid.h"
#include "lib/foundation/runtime/library_startup.h"
#include "lib/panels/page_control.h"
#include "lib/panels/tab_items.h"
#include "platform/controls/core/application.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/png_snapshot.h"
#include "platform/windows/sdl_backend.h"
#include "platform/windows/windows.h"
#include "programs/controlsheet/control_sheet_form.h"
#include "tests/support/kept_file.h"
#include "x11_screen.h"

namespace {

bool PumpSheetUntil(const std::function<bool()>& done, int ms) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
        ProcessPendingMessages();
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return done();
}

int SheetFails(const char* what) {
    std::fprintf(stderr, "controlsheet_smoke: %s\n", what);
    std::system("openbox --exit >/dev/null 2>&1");
    return 1;
}

bool ClickOnScreen(TPoint at) {
    const std::string command =
        "xdotool mousemove " + std::to_string(at.X) + " " + std::to_string(at.Y) + " click 1 >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

void SaveSheetScreen(const TRect& part) {
    TBitmap picture;
    picture.SetPixelFormat(pf24bit);
    picture.SetSize(part.Width(), part.Height());
    for (int y = 0; y < part.Height(); ++y)
        for (int x = 0; x < part.Width(); ++x)
            picture.ScanLine(y)[x] = static_cast<uint32_t>(X11ScreenPixel(part.Left + x, part.Top + y) & 0xFFFFFF);
    const char* folder = std::getenv("QZ_TEST_OUTPUT");
    const auto path =
        (folder ? std::filesystem::path(folder) : std::filesystem::temp_directory_path()) / "controlsheet_smoke.png";
    SaveBitmapAsPng(picture.Handle(), path.string());
}

}  // namespace

int main() {
    if (std::system("command -v openbox >/dev/null 2>&1 && command -v xdotool >/dev/null 2>&1") != 0) {
        std::puts("controlsheet_smoke: openbox or xdotool is not installed; skipped");
        return 77;
    }
    if (!OpenX11Screen()) return SheetFails("no X display");
    // Its own streams: an openbox left behind must not keep a test runner waiting.
    std::system("openbox --sm-disable </dev/null >/dev/null 2>&1 &");
    // Waited for without the window system, which would start a back end of its own.
    bool announced = false;
    for (int i = 0; i < 500 && !announced; ++i) {
        announced = X11WindowManagerRuns();
        if (!announced) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (!announced || !X11WindowManagerTakesNewWindows(5000)) {
        std::system("openbox --exit >/dev/null 2>&1");
        std::puts("controlsheet_smoke: openbox did not come up in time; skipped");
        return 77;
    }
    std::unique_ptr<TSdlBackend> sdl = TSdlBackend::Create();
    if (!sdl) return SheetFails("the SDL back end did not start");
    SetBackend(std::move(sdl));
    // The form saves where it stood into the program's variables file.
    const TKeptFile variables(TKeptFile::BesideProgram("ControlSheet.pva"));
    InitializeQzMain();
    Application->CreateForm(Form1);
    Form1->Show();

    TQzPageControl& pages = *Form1->PageControl;
    TQzTabControl* edits = pages.Tabs()->Items(2);
    const auto tabCentre = [&] {
        const TRect tab = pages.GetTabRect(edits);
        return pages.ClientToScreen(TPoint{(tab.Left + tab.Right) / 2, (tab.Top + tab.Bottom) / 2});
    };
    // Clicked until the window takes it: the window manager maps it when it will.
    const bool switched = PumpSheetUntil(
        [&] {
            if (pages.Value().AsInteger() == 2) return true;
            ClickOnScreen(tabCentre());
            PumpSheetUntil([] { return false; }, 200);
            return pages.Value().AsInteger() == 2;
        },
        10000);
    if (!switched) return SheetFails("a click on the Edits1 tab did not show its sheet");
    PumpSheetUntil([] { return false; }, 300);
    TRect window;
    GetWindowRect(Form1->Handle(), &window);
    SaveSheetScreen(
        TRect{std::max(window.Left - 20, 0), std::max(window.Top - 40, 0), window.Right + 20, window.Bottom + 20});

    // The panel menu's last item is the close command.
    TQzMenuItem* root = Form1->QzPanelMenu1->Items();
    const TRect item = ShiftedItemRect(root, 2);
    const TPoint closeAt =
        Form1->QzPanelMenu1->ClientToScreen(TPoint{(item.Left + item.Right) / 2, (item.Top + item.Bottom) / 2});
    // Closing the main form asks the program's loop to end.
    const auto closed = [] {
        MSG quit;
        return PeekMessage(&quit, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE);
    };
    const bool ended = PumpSheetUntil(
        [&] {
            if (closed()) return true;
            ClickOnScreen(closeAt);
            PumpSheetUntil(closed, 500);
            return closed();
        },
        10000);
    if (!ended) return SheetFails("the close item did not end the program");
    delete Form1;
    CloseX11Screen();
    std::system("openbox --exit >/dev/null 2>&1");
    std::puts("controlsheet_smoke: passed");
    return 0;
}
