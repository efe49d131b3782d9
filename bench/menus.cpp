// Opening and painting a 40-item popup with images and a submenu: the work
// behind every right click. One opening must fit a display refresh (16 ms).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "lib/controls/menu_components.h"
#include "lib/controls/menu_grid.h"
#include "lib/foundation/packages/display_package.h"
#include "lib/foundation/packages/image_entry.h"
#include "lib/foundation/packages/image_package.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/packages/set_names.h"
#include "lib/foundation/runtime/library_startup.h"
#include "platform/controls/core/form.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/rtl/shortcuts.h"
#include "platform/rtl/streams.h"
#include "platform/windows/headless_backend.h"
#include "platform/windows/windows.h"

namespace {

// Measures a popup menu being opened, painted and closed again without a full application around
// it. The host takes the application's place: it is the active display host while it lives, hands
// out the package display that the benchmark fills with plain coloured images, and leaves sizes
// unscaled. The menu items then refer to those images by package name and number. Locals are
// destroyed in reverse order, so the host unregisters before `packages`, the display's owner, goes
// away; the form is deleted before either.
class TBenchDisplayHost : public TQzDisplayHost {
public:
    explicit TBenchDisplayHost(TQzPkgDisplay* display) : FDisplay(display) { SetActiveDisplayHost(this); }
    ~TBenchDisplayHost() override { SetActiveDisplayHost(nullptr); }
    TQzPkgDisplay* PkgDisplay() const override { return FDisplay; }
    Integer ScaleSizeFrom(Integer size, Integer) const override { return size; }
    Integer ScaleSize(Integer size) const override { return size; }

private:
    TQzPkgDisplay* FDisplay;
};

void AddImage(TQzPkgDisplay* display, Integer id, TColor color) {
    TBitmap bitmap;
    bitmap.SetSize(16, 16);
    bitmap.Canvas()->Brush()->SetColor(color);
    bitmap.Canvas()->FillRect(TRect{0, 0, 16, 16});
    TMemoryStream stream;
    bitmap.SaveToStream(stream);
    // Saving leaves the stream at its end, so it is rewound for the load to find the bitmap.
    stream.SetPosition(0);
    display->SystemImages().Images().Add(id)->LoadFromGraphicStream(&stream, TBitmap::StaticClass());
}

void OpenFortyItemPopup(benchmark::State& state) {
    UseHeadlessBackend();
    InitializeQzMain();
    TComponent packages(nullptr);
    auto* display = new TQzPkgDisplay(&packages);
    TBenchDisplayHost host(display);
    AddImage(display, 6, RGB(40, 160, 60));
    AddImage(display, 200, RGB(230, 180, 40));
    AddImage(display, 201, RGB(200, 60, 60));
    TForm* form = CreateNewForm<TForm>(nullptr);
    form->SetBounds(0, 0, 400, 300);
    form->Show();
    auto* popup = new TQzPopupMenu(form);
    popup->SetAnimated(false);
    TQzMenuItem* root = popup->Items();
    for (int i = 0; i < 40; ++i) {
        auto* item = new TQzMenuItem(form);
        item->SetCaption("Menu item number " + std::to_string(i));
        // Two items in three get an image, 200 for even and 201 for odd numbers: item 4 shows 200,
        // while item 5 shows none because 5 % 3 is 2.
        if (i % 3 != 2) item->Image()->SetImage("System", 200 + i % 2);
        // Eight items get a shortcut, and the remainder keeps the letter within A to Z: item 30
        // gets Ctrl+E.
        if (i % 5 == 0) item->SetShortCut(ShortCut('A' + i % 26, TShiftState{ssCtrl}));
        if (i % 7 == 6) item->SetChecked(true);
        root->Add(item);
    }
    auto* sub = new TQzMenuItem(form);
    sub->SetCaption("More");
    // Item 20 has no image, but it combines a shortcut, Ctrl+U, and a check mark with this
    // submenu.
    root->Items(20)->Add(sub);
    ProcessPendingMessages();
    for (auto _ : state) {
        // An empty rectangle, set again on each pass so that every opening starts from the same
        // point.
        root->Layout().ItemRect = TRect{100, 50, 100, 50};
        OpenBar(popup->Engine(), -1);
        ProcessPendingMessages();  // the window paints
        CloseMenu(popup->Engine(), false);
        // The menu state outlives a single opening, so the flag is cleared before the next pass.
        MenuState().PopupClosed = false;
    }
    state.counters["opens per second"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    delete form;
}
BENCHMARK(OpenFortyItemPopup)->Unit(benchmark::kMillisecond);

}  // namespace
