// How a status bar paints its panels: frame, background by sign for numbers,
// content clipped to the panel, and the size grip drawn last over it all.
#include "lib/bars/status_bar.h"
#include "lib/drawing/draw_background.h"
#include "lib/drawing/draw_frames.h"
#include "lib/foundation/references/default_sets.h"
#include "lib/foundation/references/set_references.h"
#include "lib/foundation/values/data_type_conversions.h"
#include "lib/groups/control_text_groups.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/dc.h"
#include "platform/graphics/gdi_handles.h"

namespace {

constexpr int SizeGripSize = 12;

void DrawSunkenFrame(TCanvas& canvas, const TRect& rect) {
    DrawFrame3D(canvas, rect, DefaultColor("Dft_3DShadow"), DefaultColor("Dft_3DLight"), false);
}

// The text group's background for the sign of a number, or nil.
TQzSetBackGround* SignBackGround(const TQzStatusBarPanel& panel) {
    // Nil sends the caller on to the panel's own background; a null value has no sign.
    if (!IsNumberDataType(panel.DataType()) || panel.IsNull()) return nullptr;
    TQzStatusBarTexts& texts = *panel.EffectiveText();
    // Going through a double lets one comparison serve the number types. Zero counts as positive.
    const bool negative = VarToDataTypeOrZero(panel.Value(), dtyDouble).AsDouble() < 0;
    TQzSetBackGround* set = negative ? texts.SetBGNegatives() : texts.SetBGPositives();
    return set->IsDefined() ? set : nullptr;
}

}  // namespace

void TQzCustomStatusBar::Paint() {
    inherited::Paint();
    TCanvas& canvas = *Canvas();
    const TRect grip = SizeGripRect();
    const TRect client = ContentRect();
    bool painted = false;
    for (Integer i = 0; i < FPanels->Count(); ++i) {
        TQzStatusBarPanel& panel = *FPanels->Items(i);
        if (!panel.IsShown() || !RectVisible(canvas.Handle(), panel.PanelRect())) continue;
        PaintPanel(canvas, panel, client, grip);
        painted = true;
    }
    // With no panel to paint, the content area gets a single sunken frame.
    if (!painted) DrawSunkenFrame(canvas, client);
    if (FSizeGrip && RectVisible(canvas.Handle(), grip)) DrawSizeGrip(canvas);
}

TRect TQzCustomStatusBar::SizeGripRect() const {
    return TRect{Width() - SizeGripSize, Height() - SizeGripSize, Width(), Height()};
}

void TQzCustomStatusBar::PaintPanel(TCanvas& canvas, TQzStatusBarPanel& panel, const TRect& client, const TRect& grip) {
    TRect rect;
    // Panels wider in total than the bar run past the content area. With its right edge at 300, a
    // panel from 250 to 350 is painted from 250 to 300.
    IntersectRect(rect, panel.PanelRect(), client);
    {
        // The saved state ends with this block, so the grip's corner is cut out for the frame only
        // and not for the content below.
        TSavedDC frameState(canvas.Handle());
        if (FSizeGrip) ExcludeClipRect(canvas.Handle(), grip.Left, grip.Top, grip.Right, grip.Bottom);
        switch (panel.BorderStyle()) {
            case bosSingle: {
                const TColor color = panel.SetColBox()->GetColor();
                DrawFrame3D(canvas, rect, color, color, false);
                break;
            }
            case bos3D: DrawSunkenFrame(canvas, rect); break;
            case bosNone: break;
        }
    }
    // Panels without a frame shrink too, which keeps the contents of all panels level. A 100 by 20
    // panel leaves 98 by 18.
    if (FBordered) InflateRect(rect, -1, -1);
    // A progress panel paints its whole inside itself, so it skips the background and the internal
    // margins.
    if (panel.Style() == spsProgressBar) {
        panel.PaintProgress(canvas, rect);
        return;
    }
    // Filled before the internal margins are taken off, so the margins show the panel's background
    // as well.
    FillPanelBackground(canvas, panel, rect);
    InflateRect(rect, -FInternalLeftRight, -FInternalTopBottom);
    TSavedDC contentState(canvas.Handle());
    IntersectClipRect(canvas.Handle(), rect.Left, rect.Top, rect.Right, rect.Bottom);
    panel.PaintContent(canvas, rect);
}

void TQzCustomStatusBar::FillPanelBackground(TCanvas& canvas, TQzStatusBarPanel& panel, const TRect& rect) {
    // The sign's background goes before the panel's own. With neither defined nothing is filled,
    // and what the inherited Paint drew stays visible.
    TQzSetBackGround* set = SignBackGround(panel);
    if (!set && panel.SetBackGround()->IsDefined()) set = panel.SetBackGround();
    if (set) FillBackGround(canvas, rect, set);
}

void TQzCustomStatusBar::DrawSizeGrip(TCanvas& canvas) {
    const int x = Width() - 1, y = Height() - 1;
    TPen* pen = canvas.Pen();
    pen->SetStyle(psSolid);
    pen->SetWidth(1);
    const TColor shadow = DefaultColor("Dft_3DShadow"), light = DefaultColor("Dft_3DLight");
    // Each step draws a diagonal ridge of two shadow lines and one light line. The last starts at
    // x - 11, the left edge of the 12-pixel grip square. The lines end at x + 1 because LineTo
    // leaves out its end point.
    for (int a : {1, 5, 9}) {
        pen->SetColor(shadow);
        canvas.MoveTo(x - a, y);
        canvas.LineTo(x + 1, y - a - 1);
        canvas.MoveTo(x - a - 1, y);
        canvas.LineTo(x + 1, y - a - 2);
        pen->SetColor(light);
        canvas.MoveTo(x - a - 2, y);
        canvas.LineTo(x + 1, y - a - 3);
    }
}
