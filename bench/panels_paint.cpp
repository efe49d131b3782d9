// A full-HD skinned form of 200 library panels (gradients, images, tiles, plain
// fills, bevels and borders) painted into its back buffer, in frames per
// second, alone and with a label and a bit button on every panel. A display
// refreshing 120 times a second is the goal; the drawing primitives' floors
// are in bench_drawing_primitives.
#include <benchmark/benchmark.h>

#include <memory>

#include "lib/application/application.h"
#include "lib/controls/button.h"
#include "lib/controls/label.h"
#include "lib/groups/panel_skins.h"
#include "lib/foundation/packages/display_package.h"
#include "lib/foundation/packages/image_package.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/packages/set_lists.h"
#include "lib/foundation/references/set_references.h"
#include "lib/foundation/runtime/library_startup.h"
#include "lib/panels/image_form.h"
#include "lib/panels/single_panel.h"
#include "platform/controls/core/form.h"
#include "platform/graphics/bitmap.h"
#include "platform/rtl/streams.h"
#include "platform/windows/headless_backend.h"
#include "platform/windows/windows.h"

namespace {

constexpr int FormWidth = 1920;
constexpr int FormHeight = 1080;
constexpr int PanelColumns = 20;
constexpr int PanelRows = 10;

// A 64 x 64 picture of soft diagonal bands in the User images.
void AddImage(TQzPkgDisplay& display, Integer id) {
    TBitmap bitmap;
    bitmap.SetSize(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            bitmap.ScanLine(y)[x] = static_cast<uint32_t>(((x + y) * 2) << 16 | (y * 3) << 8 | 0x90);
    TMemoryStream stream;
    bitmap.SaveToStream(stream);
    stream.SetPosition(0);
    display.UserImages().Images().Add(id)->LoadFromGraphicStream(&stream, TBitmap::StaticClass());
}

// The sets the panels take turns with: eight gradients, a stretched and a
// tiled image, a plain colour.
const char* const BackGroundSets[] = {"G1", "G2", "G3", "G4", "G5", "G6", "G7", "G8", "Stretch", "Tile", "Plain"};

void FillDisplay(TQzPkgDisplay& display) {
    AddImage(display, 1);
    for (int style = 1; style <= 8; ++style) {
        TQzPkgDisplaySetBackGround* set = display.SetsBackGround().Add(BackGroundSets[style - 1]);
        set->SetStyle(Byte(style));
        set->SetColor1(RGB(250, 250, 255));
        set->SetColor2(RGB(40 + style * 20, 80, 160));
    }
    for (Byte style : {Byte(9), Byte(10)}) {
        TQzPkgDisplaySetBackGround* set = display.SetsBackGround().Add(style == 9 ? "Stretch" : "Tile");
        set->SetStyle(style);
        set->Image().SetImage("User", 1);
    }
    display.SetsBackGround().Add("Plain")->SetColor(RGB(200, 210, 190));
    // The frame's skin: a nine-part image with 16-pixel corners.
    AddImage(display, 2);
    TQzPkgImagesImage* skin = display.UserImages().Images().FindById(2);
    skin->SetSkin(true);
    for (int i = 0; i < TQzPkgImagesImage::SkinCornerCount; ++i)
        skin->SetSkinCorner(static_cast<TQzPkgImagesImage::TSkinCorner>(i), 16);
}

// The application's packages stay until the benchmark ends, the form is
// freed with it.
class TSkinnedForm {
public:
    explicit TSkinnedForm(bool withControls) {
        UseHeadlessBackend();
        InitializeQzMain();
        FApplicationForm = CreateNewForm<TForm>(nullptr);
        auto* application = new TQzCApplication(FApplicationForm);
        FillDisplay(*application->PkgDisplay());

        FForm = CreateNewForm<TForm>(nullptr);
        FForm->SetBorderStyle(bsNone);
        FForm->SetBounds(0, 0, FormWidth, FormHeight);
        auto* frame = new TQzImageForm(FForm);
        frame->SetParent(FForm);
        frame->Skin()->ImageActivate()->SetImage("User", 2);
        const int w = (FormWidth - 4) / PanelColumns, h = (FormHeight - 4) / PanelRows;
        for (int i = 0; i < PanelColumns * PanelRows; ++i) {
            auto* panel = new TQzSinglePanel(FForm);
            panel->SetParent(frame);
            panel->SetBounds((i % PanelColumns) * w, (i / PanelColumns) * h, w, h);
            panel->SetBevelOuter(TQzBevelStyle(1 + i % 3));
            if (i % 4 == 0) {
                panel->SetBevelInner(bes3DBottom);
                panel->SetBorderWidth(2);
            }
            panel->SetBackGround()->SetName(BackGroundSets[i % std::size(BackGroundSets)]);
            if (withControls) AddLabelAndButton(panel, i);
        }
        FForm->Show();
        ProcessPendingMessages();
    }
    ~TSkinnedForm() {
        delete FForm;
        delete FApplicationForm;
        ProcessPendingMessages();
    }

    void Repaint() {
        RedrawWindow(FForm->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    }

private:
    void AddLabelAndButton(TQzSinglePanel* panel, int i) {
        auto* label = new TQzLabel(FForm);
        label->SetParent(panel);
        label->SetBounds(6, 8, panel->Width() - 12, 18);
        label->SetCaption("Label " + std::to_string(i + 1));
        auto* button = new TQzBitBtn(FForm);
        button->SetParent(panel);
        button->SetBounds(6, panel->Height() - 36, panel->Width() - 12, 28);
        button->SetCaption("Button " + std::to_string(i + 1));
        button->UpdateState();
    }

    TForm* FApplicationForm;
    TForm* FForm;
};

void RepaintForm(benchmark::State& state, bool withControls) {
    TSkinnedForm form(withControls);
    for (auto _ : state) form.Repaint();
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void PaintFullHDSkinnedFormOf200Panels(benchmark::State& state) { RepaintForm(state, false); }
BENCHMARK(PaintFullHDSkinnedFormOf200Panels)->Unit(benchmark::kMillisecond);

// Each label and button shows a caption of its own.
void PaintFullHDSkinnedFormOf200PanelsLabelsAndButtons(benchmark::State& state) { RepaintForm(state, true); }
BENCHMARK(PaintFullHDSkinnedFormOf200PanelsLabelsAndButtons)->Unit(benchmark::kMillisecond);

}  // namespace
