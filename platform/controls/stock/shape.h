#pragma once
// TShape: a rectangle, square, rounded rectangle, ellipse or circle drawn
// with its own pen and brush; shadows and simple figures on forms.
#include <memory>

#include "platform/controls/core/graphic_control.h"

enum TShapeType { stRectangle, stSquare, stRoundRect, stRoundSquare, stEllipse, stCircle };
QZ_ENUM_NAMES(TShapeType, stRectangle, stSquare, stRoundRect, stRoundSquare, stEllipse, stCircle)

class TShape : public TGraphicControl {
    QZ_OBJECT(TShape, TGraphicControl)
public:
    explicit TShape(TComponent* owner);
    ~TShape() override;

    TShapeType Shape() const { return FShape; }
    void SetShape(TShapeType value);
    TPen* Pen() const { return FPen.get(); }
    void SetPen(TPen* value) { FPen->Assign(value); }
    TBrush* Brush() const { return FBrush.get(); }
    void SetBrush(TBrush* value) { FBrush->Assign(value); }

    // The figure inside the bounds (client coordinates): the pen's line lies
    // wholly inside, and a square or circle is centred on the longer side.
    TRect ShapeRect() const;

protected:
    void Paint() override;

private:
    void StyleChanged(TObject* sender);

    TShapeType FShape = stRectangle;
    std::unique_ptr<TPen> FPen;
    std::unique_ptr<TBrush> FBrush;
};
