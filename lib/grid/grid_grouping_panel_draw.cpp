// Painting the grouping panel and its boxes.
#include "lib/drawing/draw_background.h"
#include "lib/drawing/draw_frames.h"
#include "lib/drawing/draw_images.h"
#include "lib/drawing/draw_shapes.h"
#include "lib/drawing/draw_text.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/references/default_sets.h"
#include "lib/grid/grid.h"
#include "lib/grid/grid_column.h"
#include "lib/grid/grid_grouping_panel.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/gdi_handles.h"
#include "platform/graphics/shapes.h"

namespace {

// Shared by the panel and its boxes. Only besSingle uses the given pen width and colour; the two
// 3D styles take the default light and shadow colours, and besBottom merely sinks the edges. Other
// styles draw nothing.
void DrawGroupingFrame(TCanvas& canvas, const TRect& rect, TQzBevelStyle style, Integer penWidth, TQzSetColor* color) {
    switch (style) {
        case besSingle:
            DrawShape(canvas, rect, smoOutline, shaRectangle, false, sorDefault, brsClear, clBlack, pesSolid,
                      color->GetColor(), penWidth);
            break;
        case bes3DTop:
        case bes3DBottom:
            DrawFrame3D(canvas, rect, DefaultColor("Dft_3DMLight"), DefaultColor("Dft_3DShadow"), style == bes3DBottom);
            break;
        default: break;
    }
}

}  // namespace

void TQzGridGroupingGroup::DrawBox(TCanvas& canvas, const TRect& rect) const {
    // The box is painted 2 pixels in from each side of its place: a place from 0 to 100 is painted
    // from 2 to 98.
    const TRect box{rect.Left + 2, rect.Top, rect.Right - 2, rect.Bottom};
    FillBackGround(canvas, box, FOwner->SetBackGround());
    DrawGroupingFrame(canvas, box, FOwner->Style(), FOwner->BoxWidth(), FOwner->SetColBox());
    TRect inner = InnerBox(rect);
    TQzCustomGridColumn* column = Column();
    const TRect arrow = ArrowBox(inner);
    // An empty arrow rectangle means no room for the arrow, and the caption then keeps the whole
    // inner width.
    if (!IsRectEmpty(arrow)) {
        TQzGridOrder* order = FOwner->Grid()->Order();
        // A level without a column gets the ascending image and, below, an empty caption.
        TQzMemoryImage* image = column && column->OrderType() == gotDescending ? order->ImageDes() : order->ImageAsc();
        TRect drawn;
        DrawMemoryImage(canvas, arrow, image, drawn, false, 0, 0, false, true, istUp, false);
        inner.Right = arrow.Left - 2;
    }
    TRect textRect;
    DrawCaptionText(canvas, inner, column ? column->Caption() : String(), textRect, FOwner->SetFont()->GetFont(),
                    FOwner->SetColText()->GetColor(), false, aliLeft, layCenter, true, true, true, false, 0);
}

void TQzGridGrouping::DrawPanel(TCanvas& canvas, const TRect& rect) const {
    FillBackGround(canvas, rect, FSetBackGround.get());
    DrawGroupingFrame(canvas, rect, FStyle, FBoxWidth, FSetColBox.get());
    const Integer count = FGroups->Count();
    // The joining lines need a right neighbour, so three boxes get two lines. They follow the
    // places kept by the layout, not `rect`.
    if (count >= 2) {
        TPenHandle pen(CreatePen(PS_SOLID, 1, FSetColUnion->GetColor()));
        // Declared after the pen, so it is destroyed first: the DC lets go of the pen before the
        // pen is deleted.
        TSavedDC saved(canvas.Handle());
        SelectObject(canvas.Handle(), pen.Get());
        for (Integer i = 0; i + 1 < count; ++i) {
            const TRect left = FGroups->Items(i)->GetBoxRect();
            const Integer y = left.Top + left.Height() / 2;
            // Both ends take the same 2 pixel inset as DrawBox, so the line spans just the gap
            // between two painted boxes.
            MoveToEx(canvas.Handle(), left.Right - 2, y, nullptr);
            LineTo(canvas.Handle(), FGroups->Items(i + 1)->Left() + 2, y);
        }
    }
    // The prompt shows only without levels, inside the margin on all four sides.
    if (count == 0) {
        const Integer margin = PanelMargin();
        const TRect area{rect.Left + margin, rect.Top + margin, rect.Right - margin, rect.Bottom - margin};
        TRect textRect;
        DrawCaptionText(canvas, area, FText, textRect, FSetFont->GetFont(), FSetColText->GetColor(), false, aliLeft,
                        layCenter, true, true, true, false, 0);
    }
}
