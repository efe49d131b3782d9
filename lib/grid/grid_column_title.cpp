// Drawing a column's title: background, lines, image, filter button, order
// arrow and caption.
#include "lib/drawing/draw_background.h"
#include "lib/drawing/draw_images.h"
#include "lib/drawing/draw_text.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/references/set_references.h"
#include "lib/foundation/values/text_utils.h"
#include "lib/grid/grid.h"
#include "lib/grid/grid_cell_draw.h"
#include "lib/grid/grid_column.h"
#include "lib/grid/grid_lines.h"
#include "lib/grid/grid_settings.h"

namespace {

// Paints one column title by narrowing a single rectangle from both sides. The title image takes
// its width from the left, the filter button and then the order arrow take theirs from the right,
// and the caption gets what remains. Background and lines are drawn first over the full rectangle,
// so the other parts lie on top of them. Changing the order of the steps changes both the places
// and the overlaps.
Integer TitleImageWidth(TQzMemoryImage* image) { return image && !image->IsEmpty() ? image->GetStateWidth() : 0; }

}  // namespace

void TQzCustomGridColumn::DrawTitle(TCanvas& canvas, const TRect& rect) {
    TQzCustomGrid* grid = GetGrid();
    TQzGridHeaderCfg* header = grid->HeaderCfg();
    TQzGridOrder* order = grid->Order();
    const bool ordering = CanOrder();
    // The first defined background wins: the header's one for ordering titles when CanOrder()
    // holds, then the column's own, then the header's general one.
    TQzSetBackGround* background = ordering && header->SetBGOrdAct()->IsDefined() ? header->SetBGOrdAct()
                                   : FSetBGTitle->IsDefined()                     ? FSetBGTitle.get()
                                                                                  : header->SetBackGround();
    FillBackGround(canvas, rect, background);

    const TQzGridLinesStyle style = header->LinesStyle();
    const bool style3D = style == gls3DTop || style == gls3DBottom;
    const bool dragImage = grid->PaintingDragImage();
    const TQzGridBandGeometry& band = grid->BandGeometry(FBandIndex);
    // A run starts at the first column of a row, and only in a band that is first overall, first
    // of the scrolling ones or first of those fixed on the right.
    const bool startsRun = Geometry().IsFirstInRow && (band.IsFirst || band.IsFirstScroll || band.IsFirstRightFixed);
    TQzGridEdges edges;
    edges.Top = dragImage || style3D || FRowIndex == 0;
    edges.Left = dragImage || style3D || startsRun;
    // The ordering column's title looks pressed.
    DrawGridLines(canvas, rect, style, header->SetColLines(), nullptr, header->VertLines(), header->HorzLines(), edges,
                  ordering && order->Swap3D());

    TRect area{rect.Left + TitleMarginX(), rect.Top + TitleMarginY(), rect.Right - TitleMarginX(),
               rect.Bottom - TitleMarginY()};
    if (const Integer width = TitleImageWidth(FTitleImage.get()); width > 0) {
        TRect drawn;
        DrawMemoryImage(canvas, TRect{area.Left, area.Top, area.Left + width, area.Bottom}, FTitleImage.get(), drawn,
                        false, 0, 0, false, true, istUp, false);
        // Two pixels part the image from what follows: with the area starting at 3 and an image 16
        // wide, the rest starts at 21.
        area.Left += width + 2;
    }
    if (CanFilter()) {
        const Integer size = grid->FilterButtonSize();
        if (TQzGridButton* look = grid->FilterButtonLook())
            DrawGridButton(grid, canvas, TRect{area.Right - size, area.Top, area.Right, area.Bottom}, look, -1, Index(),
                           ghaFilterButton);
        // The button's room is taken even when there is no look to draw it with.
        area.Right -= size + 2;
    }
    // The ascending image sets the width for both directions, and the arrow is left out when the
    // remaining area is narrower than that.
    const Integer arrowWidth = TitleImageWidth(order->ImageAsc());
    if (ordering && arrowWidth > 0 && area.Right - arrowWidth >= area.Left) {
        TQzMemoryImage* arrow = FOrderType == gotDescending ? order->ImageDes() : order->ImageAsc();
        TRect drawn;
        DrawMemoryImage(canvas, TRect{area.Right - arrowWidth, area.Top, area.Right, area.Bottom}, arrow, drawn, false,
                        0, 0, false, true, istUp, false);
        area.Right -= arrowWidth + 2;
    }

    // The text colour is chosen in the same order as the background.
    TQzSetColor* color = ordering && header->SetColOrdAct()->IsDefined() ? header->SetColOrdAct()
                         : FSetColTextTitle->IsDefined()                 ? FSetColTextTitle.get()
                                                                         : header->SetColText();
    const String caption = header->FirstUpper() ? ProperCase(Caption()) : Caption();
    TRect textRect;
    // Only a positive angle takes the rotated path below, which passes no word wrap on.
    if (FAngle <= 0) {
        DrawCaptionText(canvas, area, caption, textRect, header->SetFont()->GetFont(), color->GetColor(), false,
                        FTitleAlign, layCenter, header->WordWrap(), false, true, false, 0);
        return;
    }
    TQzTextOptions options;
    options.Angle = FAngle;
    options.Alignment = FTitleAlign;
    options.ShowAccelChar = false;
    DrawRotatedText(canvas, area, caption, textRect, header->SetFont()->GetFont(), color->GetColor(), color->GetColor(),
                    false, options);
}
