// A skinned form on a real X server through the SDL back end: the window takes
// the shape of its skin, so that the rounded corners of the skin show what
// lies behind the window; its title bar with the caption buttons reaches the
// screen; dragged with real X input by its title it moves and by its edges
// it grows, and its close button, clicked, closes it. The
// screen around the form is saved as skinned_form_smoke.png (QZ_TEST_OUTPUT,
// else the temporary folder). Run under xvfb-run; exit code 0 passes, 77
// skips, 1 fails.
#include <cstdio>
#include <cstdlib>

#include "lib/application/application.h"
#include "lib/application/form_companion.h"
#include "lib/controls/speed_button.h"
#include "lib/foundation/packages/display_package.h"
#include "lib/foundation/packages/image_package.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/runtime/library_startup.h"
#include "lib/panels/image_form.h"
#include "platform/classes/class_registry.h"
#include "platform/controls/core/application.h"
#include "platform/controls/core/form.h"
#include "platform/windows/sdl_backend.h"
#include "platform/windows/windows.h"
#include "tests/lib/panels/skin_image.h"
#include "screen_smoke.h"
#include "x11_screen.h"

namespace {

class TSmokeForm : public TForm {
    QZ_OBJECT(TSmokeForm, TForm)
public:
    explicit TSmokeForm(TComponent* owner) : TForm(owner) {}
};
QZ_DEFINE_CLASS(TSmokeForm)

constexpr unsigned long SkinEdge = 0x8090C0;

int ReportFailure(const char* what, unsigned long pixel) {
    std::fprintf(stderr, "skinned_form_smoke: %s (screen pixel 0x%06lx)\n", what, pixel);
    return 1;
}

// A 64 x 64 skin: dark blue, a light 4-pixel edge, corners cut round
// (radius 12), stretched as nine parts with 16-pixel corners.
void UseSkin(TQzCApplication* application, TQzImageForm* frame) {
    TQzPkgImagesImage* image = application->PkgDisplay()->UserImages().Images().Add(1);
    TBitmap bitmap;
    bitmap.SetSize(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const bool edge = x < 4 || y < 4 || x >= 60 || y >= 60;
            bitmap.ScanLine(y)[x] = edge ? uint32_t(SkinEdge) : 0x203060u + static_cast<uint32_t>(y);
        }
    HRGN outline = CreateRoundRectRgn(0, 0, 65, 65, 24, 24);
    StoreSkin(*image, bitmap, 16, outline);
    DeleteObject(outline);
    frame->Skin()->ImageActivate()->SetImage("User", 1);
    frame->UpdateState();
}

// Black glyphs on white (the transparent colour) for the caption buttons.
void UseCaptionGlyphs(TQzCApplication* application) {
    auto glyph = [application](Integer id, auto&& ink) {
        TBitmap bitmap;
        bitmap.SetSize(12, 12);
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 12; ++x) bitmap.ScanLine(y)[x] = ink(x, y) ? 0x000000u : 0xFFFFFFu;
        TMemoryStream picture;
        bitmap.SaveToStream(picture);
        picture.SetPosition(0);
        application->PkgDisplay()->SystemImages().Images().Add(id)->LoadFromGraphicStream(&picture,
                                                                                          TBitmap::StaticClass());
    };
    glyph(88, [](int x, int y) { return y >= 8 && y <= 9 && x >= 2 && x <= 8; });
    glyph(90, [](int x, int y) {
        return x >= 1 && x <= 10 && y >= 1 && y <= 10 && (y <= 2 || y == 10 || x == 1 || x == 10);
    });
    glyph(91, [](int x, int y) { return x >= 2 && x <= 9 && (x == y || x == y + 1 || x + y == 11 || x + y == 12); });
}

}  // namespace

int main() {
    if (std::system("command -v xdotool >/dev/null 2>&1") != 0) {
        std::puts("skinned_form_smoke: xdotool is not installed; skipped");
        return 77;
    }
    std::unique_ptr<TSdlBackend> sdl = TSdlBackend::Create();
    if (!sdl) return ReportFailure("the SDL back end did not start", 0);
    SetBackend(std::move(sdl));
    if (!OpenX11Screen()) return ReportFailure("no X display to look at", 0);
    InitializeQzMain();
    InstallSpeedButtonPartners();
    RegisterClasses({TQzCApplication::StaticClass(), TQzCForm::StaticClass(), TQzImageForm::StaticClass()});

    RegisterFormText(TSmokeForm::StaticClass(),
                     "object SmokeForm: TSmokeForm\n  Left = 100\n  Top = 80\n  Width = 400\n  Height = 300\n"
                     "  Caption = 'Lumatrix - skinned form'\n  object App: TQzCApplication\n  end\n"
                     "  object CForm: TQzCForm\n    Style = fmsSizeable\n  end\n"
                     "  object Frame: TQzImageForm\n    Header.Visible = True\n  end\nend\n");
    TSmokeForm* form = nullptr;
    Application->CreateForm(form);
    auto* application = static_cast<TQzCApplication*>(form->FindComponent("App"));
    auto* frame = static_cast<TQzImageForm*>(form->FindComponent("Frame"));
    UseCaptionGlyphs(application);
    UseSkin(application, frame);
    bool closing = false;
    form->OnCloseQuery = [&closing](TObject*, bool& canClose) {
        closing = true;
        canClose = true;
    };
    form->Show();

    // The form is placed where the program puts it; the probes follow its window.
    TRect window{};
    const auto edgeShown = [&] {
        GetWindowRect(form->Handle(), &window);
        return X11ScreenPixel(window.Left + 1, (window.Top + window.Bottom) / 2) == SkinEdge;
    };
    if (!PumpUntil(edgeShown, 10000)) {
        SaveScreenPart(TRect{0, 0, 800, 600}, "skinned_form_smoke.png");
        return ReportFailure("the skin never reached the screen",
                             X11ScreenPixel(window.Left + 1, (window.Top + window.Bottom) / 2));
    }
    TRect close;
    SaveScreenPart(TRect{window.Left - 20, window.Top - 20, window.Right + 20, window.Bottom + 20},
                   "skinned_form_smoke.png");

    // Outside the window the screen shows its background, as it does in the
    // cut-away corners.
    const unsigned long behind = X11ScreenPixel(window.Left - 5, window.Top - 5);
    struct TProbe {
        int X, Y;
        bool Skin;
        const char* Where;
    };
    const TProbe probes[] = {
        {window.Left + 1, window.Top + 1, false, "top-left corner, cut away"},
        {window.Right - 2, window.Top + 1, false, "top-right corner, cut away"},
        {window.Left + 1, window.Bottom - 2, false, "bottom-left corner, cut away"},
        {window.Right - 2, window.Bottom - 2, false, "bottom-right corner, cut away"},
        {window.Left + 1, (window.Top + window.Bottom) / 2, true, "left edge"},
        {(window.Left + window.Right) / 2, window.Bottom - 2, true, "bottom edge"},
        {window.Right - 2, (window.Top + window.Bottom) / 2, true, "right edge"},
    };
    for (const TProbe& p : probes) {
        const unsigned long pixel = X11ScreenPixel(p.X, p.Y);
        if (p.Skin && pixel != SkinEdge) return ReportFailure(p.Where, pixel);
        if (!p.Skin && pixel != behind) return ReportFailure(p.Where, pixel);
    }

    // Dragged by its title, the form follows the pointer; dragged by an edge,
    // it grows with it.
    const auto drag = [](TPoint from, TPoint by) {
        const String command = "xdotool mousemove " + std::to_string(from.X) + " " + std::to_string(from.Y) +
                               " mousedown 1 mousemove " + std::to_string(from.X + by.X / 2) + " " +
                               std::to_string(from.Y + by.Y / 2) + " mousemove " + std::to_string(from.X + by.X) + " " +
                               std::to_string(from.Y + by.Y) + " mouseup 1";
        return std::system(command.c_str()) == 0;
    };
    TRect title;
    frame->GetHeaderRect(hrkTitle, title);
    const TPoint titleCentre =
        frame->ClientToScreen(TPoint{(title.Left + title.Right) / 2, (title.Top + title.Bottom) / 2});
    const TRect before = window;
    if (!drag(titleCentre, TPoint{60, 40})) return ReportFailure("xdotool failed", 0);
    if (!PumpUntil(
            [&] {
                GetWindowRect(form->Handle(), &window);
                return window.Left == before.Left + 60 && window.Top == before.Top + 40;
            },
            10000))
        return ReportFailure("dragging the title did not move the form", 0);
    // The corners are cut away: the right and bottom edges size it.
    if (!drag(TPoint{window.Right - 2, (window.Top + window.Bottom) / 2}, TPoint{50, 0}))
        return ReportFailure("xdotool failed", 0);
    if (!PumpUntil(
            [&] {
                GetWindowRect(form->Handle(), &window);
                return window.Width() == before.Width() + 50;
            },
            10000))
        return ReportFailure("dragging the right edge did not widen the form", 0);
    if (!drag(TPoint{(window.Left + window.Right) / 2, window.Bottom - 2}, TPoint{0, 30}))
        return ReportFailure("xdotool failed", 0);
    if (!PumpUntil(
            [&] {
                GetWindowRect(form->Handle(), &window);
                return window.Height() == before.Height() + 30;
            },
            10000))
        return ReportFailure("dragging the bottom edge did not heighten the form", 0);
    if (!PumpUntil([&] { return X11ScreenPixel(window.Right - 2, (window.Top + window.Bottom) / 2) == SkinEdge; },
                   10000))
        return ReportFailure("the sized form's skin is not on the screen",
                             X11ScreenPixel(window.Right - 2, (window.Top + window.Bottom) / 2));

    frame->GetHeaderRect(hrkClose, close);
    const TPoint closeAt =
        frame->ClientToScreen(TPoint{(close.Left + close.Right) / 2, (close.Top + close.Bottom) / 2});
    const String command =
        "xdotool mousemove " + std::to_string(closeAt.X) + " " + std::to_string(closeAt.Y) + " click 1";
    if (std::system(command.c_str()) != 0) return ReportFailure("xdotool failed", 0);
    if (!PumpUntil([&] { return closing; }, 10000)) return ReportFailure("the close button never closed the form", 0);
    delete form;
    CloseX11Screen();
    std::puts("skinned_form_smoke: passed");
    return 0;
}
