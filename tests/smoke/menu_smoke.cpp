// A library popup menu on a real X server through the SDL back end: it opens
// above its form without taking the activation, its selection shows on the
// screen, and an item clicked with real X input runs. The screen around the
// popup is saved as menu_smoke.png (QZ_TEST_OUTPUT, else the temporary
// folder). Run under xvfb-run; exit code 0 passes, 77 skips, 1 fails.
#include <cstdio>
#include <cstdlib>

#include "lib/controls/menu_components.h"
#include "lib/controls/menu_grid.h"
#include "lib/foundation/references/default_sets.h"
#include "lib/foundation/references/set_references.h"
#include "lib/foundation/runtime/library_startup.h"
#include "platform/controls/core/application.h"
#include "platform/controls/core/form.h"
#include "platform/windows/sdl_backend.h"
#include "platform/windows/windows.h"
#include "screen_smoke.h"
#include "x11_screen.h"

namespace {

int clicked = 0;

int ReportFailure(const char* what, unsigned long pixel) {
    std::fprintf(stderr, "menu_smoke: %s (screen pixel 0x%06lx)\n", what, pixel);
    return 1;
}

}  // namespace

int main() {
    if (std::system("command -v xdotool >/dev/null 2>&1") != 0) {
        std::puts("menu_smoke: xdotool is not installed; skipped");
        return 77;
    }
    std::unique_ptr<TSdlBackend> sdl = TSdlBackend::Create();
    if (!sdl) return ReportFailure("the SDL back end did not start", 0);
    SetBackend(std::move(sdl));
    if (!OpenX11Screen()) return ReportFailure("no X display to look at", 0);
    InitializeQzMain();

    // The program's main form: the menus' hooks serve it.
    TForm* form = nullptr;
    Application->CreateForm(form);
    form->SetBorderStyle(bsNone);
    form->SetBounds(50, 50, 400, 300);
    form->Show();
    auto* popup = new TQzPopupMenu(form);
    popup->SetAnimated(false);
    for (const char* caption : {"&Cut", "&Copy", "&Paste", "-", "Select &all"}) {
        auto* item = new TQzMenuItem(form);
        item->SetCaption(caption);
        item->OnClick = [](TObject*) { ++clicked; };
        popup->Items()->Add(item);
    }
    TQzMenuItem* root = popup->Items();
    root->Layout().ItemRect = TRect{150, 120, 150, 120};
    OpenBar(popup->Engine(), -1);
    SetHotIndex(root, 1, false);
    const unsigned long selection = ScreenRgb(FindDefaultSetBackGround("Dft_EdSelectedBG")->GetColor());
    const TRect copy = ShiftedItemRect(root, 1);
    const TPoint probe = root->Grid().GridWindow->ClientToScreen(TPoint{copy.Right - 3, copy.Top + 2});
    if (!PumpUntil([&] { return X11ScreenPixel(probe.X, probe.Y) == selection; }, 10000))
        return ReportFailure("the selected item never reached the screen", X11ScreenPixel(probe.X, probe.Y));
    if (GetActiveWindow() != form->Handle()) return ReportFailure("the popup took the activation", 0);
    SaveScreenPart(TRect{100, 80, 400, 300}, "menu_smoke.png");

    const TRect paste = ShiftedItemRect(root, 2);
    const TPoint target =
        root->Grid().GridWindow->ClientToScreen(TPoint{(paste.Left + paste.Right) / 2, (paste.Top + paste.Bottom) / 2});
    const String command =
        "xdotool mousemove " + std::to_string(target.X) + " " + std::to_string(target.Y) + " click 1";
    if (std::system(command.c_str()) != 0) return ReportFailure("xdotool failed", 0);
    if (!PumpUntil([] { return clicked > 0; }, 10000)) return ReportFailure("the clicked item never ran", 0);
    if (root->Grid().GridWindow) return ReportFailure("the popup stayed open after its item ran", 0);
    delete form;
    CloseX11Screen();
    std::puts("menu_smoke: passed");
    return 0;
}
