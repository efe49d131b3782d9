// Drawing the band headers: each band's cell with its frame, image and caption,
// and the cell above the indicator column.
#include "lib/drawing/draw_background.h"
#include "lib/drawing/draw_images.h"
#include "lib/drawing/draw_text.h"
#include "lib/foundation/references/set_references.h"
#include "lib/grid/grid.h"
#include "lib/grid/grid_bands.h"
#include "lib/grid/grid_caption_fit.h"
#include "lib/grid/grid_lines.h"
#include "lib/grid/grid_settings.h"
#include "platform/graphics/canvas.h"

void TQzCustomGrid::PaintBandCorner(TCanvas& canvas, const TRect& rect) {
    TQzGridBandsCfg& bands = *BandsCfg();
    FillBackGround(canvas, rect, bands.SetBackGround());
    DrawGridLines(canvas, rect, bands.LinesStyle(), bands.SetColLines(), nullptr, bands.VertLines(), bands.HorzLines(),
                  TQzGridEdges{});
}

void TQzCustomGrid::PaintBandHeader(TQzGridBand* band, TCanvas& canvas, const TRect& rect) {
    TQzGridBandsCfg& bands = *BandsCfg();
    FillBackGround(canvas, rect, band->SetBackGround()->IsDefined() ? band->SetBackGround() : bands.SetBackGround());
    const TQzGridBandGeometry& g = band->Geometry();
    const bool dragImage = PaintingDragImage();
    // A band's left line is its left neighbour's right one, except where a run starts.
    TQzGridEdges edges;
    edges.Left = dragImage || g.IsFirst || g.IsFirstScroll || g.IsFirstRightFixed;
    const bool held = FMouse.Tracking && FMouse.Col == band->Index() &&
                      (FMouse.DragKind == gdkBand || (FMouse.DragKind == gdkNone && FMouse.Area == ghaBand));
    DrawGridLines(canvas, rect, bands.LinesStyle(), bands.SetColLines(), nullptr, bands.VertLines(), bands.HorzLines(),
                  edges, held || dragImage);
    const bool lines = bands.LinesStyle() != glsNone;
    const Integer vert = lines && bands.VertLines() ? 2 : 1;
    const Integer horz = lines && bands.HorzLines() ? 2 : 1;
    TRect area{rect.Left + vert, rect.Top + horz, rect.Right - vert, rect.Bottom - horz};
    if (const Integer image = band->BandImageWidth(); image > 0) {
        TRect drawn;
        DrawMemoryImage(canvas, TRect{area.Left, area.Top, area.Left + image, area.Bottom}, band->Image(), drawn, false,
                        0, 0, false, true, istUp, false);
        area.Left += image + 2;
    }
    const String caption = band->ShownCaption();
    TFont* font = bands.SetFont()->GetFont();
    const TColor color = (band->SetColText()->IsDefined() ? band->SetColText() : bands.SetColText())->GetColor();
    TRect drawn;
    if (band->Angle() <= 0) {
        // A word wider than a narrow band shows its beginning, as a column
        // title does, instead of being cut on both sides.
        const TQzAlignment alignment =
            AlignmentShowingStart(canvas, area, caption, font, band->Alignment(), bands.WordWrap());
        DrawCaptionText(canvas, area, caption, drawn, font, color, false, alignment, layCenter, bands.WordWrap(), false,
                        true, false, 0);
        return;
    }
    TQzTextOptions options;
    options.Angle = band->Angle();
    options.Alignment = band->Alignment();
    options.ShowAccelChar = false;
    DrawRotatedText(canvas, area, caption, drawn, font, color, color, false, options);
}
