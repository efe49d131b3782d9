/*
 * Draws the hint text over a skin or a background and measures the window for it. CalcHintRect
 * adds the side margins that Paint later takes off, so the two must change together. When the skin
 * asks for a region, Dispatch answers each new size by growing the window to at least the image's
 * size, and UpdateRegion cuts it to shape.
 */
#include "lib/panels/hint_window.h"

#include <algorithm>

#include "lib/application/application.h"
#include "lib/groups/config_hints.h"
#include "lib/drawing/draw_background.h"
#include "lib/drawing/draw_skins.h"
#include "lib/drawing/draw_text.h"
#include "lib/foundation/packages/display_package.h"
#include "lib/foundation/references/default_sets.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/references/set_references.h"
#include "platform/windows/windows.h"

QZ_DEFINE_CLASS(TQzHintWindow)

TQzHintWindow::TQzHintWindow(TComponent* owner)
    : THintWindow(owner),
      FSkin(std::make_unique<TQzPanelSkin>()),
      FSetBackGround(std::make_unique<TQzSetBackGround>(FindDefaultSetBackGround("Dft_HintBG"))),
      FSetFont(std::make_unique<TQzSetFont>(FindDefaultSetFont("Dft_Font"))),
      FSetColText(std::make_unique<TQzSetColor>(FindDefaultSetColor("Dft_ColText"))),
      FSetColShadow(std::make_unique<TQzSetColor>(FindDefaultSetColor("Dft_ColShadow"))) {
    TQzCApplication* application = GetCApplication();
    // Without an application the default sets named above and the zero margins stay in force.
    if (!application) return;
    TQzCfgHints* hints = application->CfgHints();
    FSkin->Assign(hints->Skin());
    TQzPkgDisplay* display = application->PkgDisplay();
    // Set after the Assign, so that the display package's flag stands whatever the assigned skin
    // carries.
    FSkin->SetWinRgn(display->HintWinRgn());
    FSetBackGround->Assign(hints->SetBackGround());
    FSetFont->Assign(hints->SetFont());
    FSetColText->Assign(hints->SetColText());
    FSetColShadow->Assign(hints->SetColShadow());
    FSpacing3D = hints->Spacing3D();
    FFontStyle = hints->FontStyle();
    FMarginTop = display->HintMarginTop();
    FMarginBottom = display->HintMarginBottom();
    FMarginLeft = display->HintMarginLeft();
    FMarginRight = display->HintMarginRight();
}

TQzHintWindow::~TQzHintWindow() {
    FSetColShadow.reset();
    FSetColText.reset();
    FSetFont.reset();
    FSetBackGround.reset();
    FSkin.reset();
}

void TQzHintWindow::CreateParams(TCreateParams& params) {
    inherited::CreateParams(params);
    if (FSkin->WinRgn()) params.Style &= ~DWORD(WS_BORDER);
}

// The region goes away with the window handle. No real size equals -1, so the next window builds
// its region even when it has the old size.
void TQzHintWindow::DestroyWnd() {
    inherited::DestroyWnd();
    FRegionWidth = FRegionHeight = -1;
}

// FRegionSet remembers that a region was given to the window, so the plain shape is restored once
// and windows that never had a region are left alone. Windows owns a region after SetWindowRgn, so
// it is not deleted here.
void TQzHintWindow::UpdateRegion() {
    if (ComponentState().Contains(csDesigning) || !HandleAllocated()) return;
    if (FSkin->WinRgn()) {
        FRegionSet = true;
        SetWindowRgn(Handle(), CreateSkinRegion(TRect{0, 0, Width(), Height()}, FSkin->Image(), true), true);
    } else if (FRegionSet) {
        FRegionSet = false;
        SetWindowRgn(Handle(), nullptr, true);
    }
}

void TQzHintWindow::Dispatch(TMessage& message) {
    if (message.Msg == WM_ERASEBKGND && FSkin->WinRgn()) {
        // Paint covers everything.
        message.Result = 1;
        return;
    }
    // The inherited handler goes first, because it brings Width and Height up to date for the
    // checks below.
    inherited::Dispatch(message);
    if (message.Msg != WM_WINDOWPOSCHANGED || !FSkin->WinRgn()) return;
    if (Width() == FRegionWidth && Height() == FRegionHeight) return;
    // Never smaller than the skin image.
    const int width = std::max(Width(), static_cast<int>(FSkin->Image()->GetWidth()));
    const int height = std::max(Height(), static_cast<int>(FSkin->Image()->GetHeight()));
    // Recorded before SetBounds, whose own WM_WINDOWPOSCHANGED comes back here. A 50 by 20 hint
    // over an 80 by 30 image records 80 by 30, and the nested message then returns at the size
    // check instead of cutting the region a second time.
    FRegionWidth = width;
    FRegionHeight = height;
    if (width != Width() || height != Height()) SetBounds(Left(), Top(), width, height);
    UpdateRegion();
}

void TQzHintWindow::Paint() {
    TCanvas& canvas = *Canvas();
    TRect text = ClientRect();
    if (FSkin->WinRgn()) {
        text = TRect{FMarginLeft, FMarginTop, ClientWidth() - FMarginRight, ClientHeight() - FMarginBottom};
        if (FSkin->Image()->IsEmpty()) FillBackGround(canvas, ClientRect(), FSetBackGround.get());
        else
            DrawSkin(ClientRect(), canvas, FSkin->Image(), nullptr, FSetBackGround.get(), FSkin->Shadow(),
                     FSkin->SmoothSh(), FSkin->MarginSh());
    }
    InflateRect(text, -2, -2);
    TRect drawn;
    TQzTextOptions options;
    options.WordWrap = true;
    DrawCaption(canvas, text, FFontStyle == hfs3D ? fos3D : fosNormal, drawn, Caption(), FSetFont.get(),
                FSetColText.get(), FSetColShadow.get(), nullptr, false, FSpacing3D, true, false, options);
}

// Measures the wrapped text, then adds the borders back. With a region and side margins of 5, a
// maxWidth of 200 leaves 186 for the text; text 100 wide gives a result 114 wide, from which Paint
// takes 5 and 2 on each side.
TRect TQzHintWindow::CalcHintRect(int maxWidth, const String& hint, void*) {
    const bool region = FSkin->WinRgn();
    maxWidth -= region ? FMarginLeft + FMarginRight + 4 : 6;
    TQzTextOptions options;
    options.WordWrap = true;
    TRect result;
    DrawCaption(*Canvas(), TRect{0, 0, maxWidth, 0}, fosNormal, result, hint, FSetFont.get(), FSetColText.get(),
                FSetColShadow.get(), nullptr, true, FSpacing3D, true, false, options);
    if (region) {
        result.Right += FMarginLeft + FMarginRight + 4;
        result.Bottom += FMarginTop + FMarginBottom;
    } else {
        result.Right += 6;
        result.Bottom += 2;
    }
    return result;
}
