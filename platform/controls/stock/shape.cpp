/*
 * Draws one of six figures with a pen and brush the control owns. ShapeRect works out where the
 * figure goes from the bounds and the pen width, and Paint copies both tools to the canvas before
 * drawing there. A change made to either tool in place reaches StyleChanged, which asks for a
 * repaint.
 */
#include "platform/controls/stock/shape.h"

#include <algorithm>

#include "platform/classes/class_registry.h"
#include "platform/classes/properties.h"

namespace {

const bool shapeClassRegistered = (RegisterClass(TShape::StaticClass()), true);

}  // namespace

QZ_PUBLISHED(TShape, TGraphicControl) {
    prop("Brush", &T::Brush, &T::SetBrush);
    prop("Pen", &T::Pen, &T::SetPen);
    prop("Shape", &T::Shape, &T::SetShape).def(stRectangle);
}

TShape::TShape(TComponent* owner)
    : TGraphicControl(owner), FPen(std::make_unique<TPen>()), FBrush(std::make_unique<TBrush>()) {
    FControlStyle.Include(csReplicatable);
    SetBounds(Left(), Top(), 65, 65);
    FPen->OnChange = TNotifyEvent(this, &TShape::StyleChanged);
    FBrush->OnChange = TNotifyEvent(this, &TShape::StyleChanged);
}

TShape::~TShape() = default;

void TShape::SetShape(TShapeType value) {
    if (value == FShape) return;
    FShape = value;
    Invalidate();
}

void TShape::StyleChanged(TObject*) { Invalidate(); }

TRect TShape::ShapeRect() const {
    // At 65 wide with a pen of 3, x is 1 and w is 63, so the right edge is 64; the line centres on
    // pixel 63 and covers 62 to 64, the last one inside.
    const int penWidth = FPen->Width();
    int x = penWidth / 2, y = x;
    // The figure's right and bottom edges are exclusive; a wide pen's line is
    // centred on them, so it needs its width less one inside.
    int w = Width() - penWidth + 1, h = Height() - penWidth + 1;
    // A pen of width 0 still draws one pixel wide, so this gives the same rectangle as width 1.
    if (penWidth == 0) {
        --w;
        --h;
    }
    if (FShape == stSquare || FShape == stRoundSquare || FShape == stCircle) {
        if (w < h) {
            y += (h - w) / 2;
            h = w;
        } else {
            // At 101 by 65 with a pen of 1, x becomes 18 and the figure spans 18 to 83.
            x += (w - h) / 2;
            w = h;
        }
    }
    return TRect{x, y, x + w, y + h};
}

void TShape::Paint() {
    TCanvas* canvas = Canvas();
    canvas->Pen()->Assign(FPen.get());
    canvas->Brush()->Assign(FBrush.get());
    const TRect r = ShapeRect();
    switch (FShape) {
        case stRectangle:
        case stSquare: canvas->Rectangle(r); break;
        case stRoundRect:
        case stRoundSquare: {
            const int corner = std::min(r.Width(), r.Height()) / 4;
            canvas->RoundRect(r.Left, r.Top, r.Right, r.Bottom, corner, corner);
            break;
        }
        case stEllipse:
        case stCircle: canvas->Ellipse(r); break;
    }
}
