#pragma once
// The groups that describe a vector shape, its outline and its fill. Like
// every appearance group they only hold values: a setter stores a different
// value and fires OnChange, an owned reference or group is copied into with
// Assign and reports its own change through the group.
#include <memory>

#include "lib/drawing/draw_shape_painters.h"
#include "lib/drawing/draw_shape_types.h"
#include "platform/classes/persistent.h"
#include "platform/rtl/events.h"

class TQzSetBackGround;
class TQzSetColor;

class TQzBasicShape : public TPersistent {
    QZ_OBJECT(TQzBasicShape, TPersistent)
public:
    TQzBasicShape() = default;

    TQzShapes Shape() const { return FShape; }
    void SetShape(TQzShapes value);
    bool Reflection() const { return FReflection; }
    void SetReflection(bool value);
    TQzShapeOrientation Orientation() const { return FOrientation; }
    void SetOrientation(TQzShapeOrientation value);

    // From another shape: one OnChange when Shape, Reflection or Orientation differed.
    void Assign(const TPersistent* source) override;
    void Changed();

    TNotifyEvent OnChange;

private:
    TQzShapes FShape = shaRectangle;
    bool FReflection = false;
    TQzShapeOrientation FOrientation = sorDefault;
};

// The fill of a shape.
class TQzBrush : public TPersistent {
    QZ_OBJECT(TQzBrush, TPersistent)
public:
    TQzBrush();
    ~TQzBrush() override;

    TQzSetBackGround* SetBackGround() const { return FSetBackGround.get(); }
    void SetSetBackGround(TQzSetBackGround* value);
    TQzBrushStyle Style() const { return FStyle; }
    void SetStyle(TQzBrushStyle value);

    // Copies and reports once when the style or the set's name (any letter
    // case) differs; nothing otherwise.
    void Assign(const TPersistent* source) override;
    void Changed();
    TQzBrushLook Look() const { return {FSetBackGround.get(), FStyle}; }

    TNotifyEvent OnChange;

private:
    std::unique_ptr<TQzSetBackGround> FSetBackGround;
    TQzBrushStyle FStyle = brsSolid;
};

// The outline of a shape.
class TQzPen : public TPersistent {
    QZ_OBJECT(TQzPen, TPersistent)
public:
    TQzPen();
    ~TQzPen() override;

    TQzSetColor* SetColor() const { return FSetColor.get(); }
    void SetSetColor(TQzSetColor* value);
    TQzPenStyle Style() const { return FStyle; }
    void SetStyle(TQzPenStyle value);
    Integer Width() const { return FWidth; }
    // Below 1 means 1.
    void SetWidth(Integer value);

    // Copies and reports once when the style, the width or the colour set's
    // name (any letter case) differs; nothing otherwise.
    void Assign(const TPersistent* source) override;
    void Changed();
    TQzPenLook Look() const { return {FSetColor.get(), FStyle, FWidth}; }

    TNotifyEvent OnChange;

protected:
    // The main pen of the configuration starts solid.
    explicit TQzPen(TQzPenStyle style);

private:
    std::unique_ptr<TQzSetColor> FSetColor;
    TQzPenStyle FStyle = pesClear;
    Integer FWidth = 1;
};

// A framed shape that can be shown pressed.
class TQzFullShape : public TQzBasicShape {
    QZ_OBJECT(TQzFullShape, TQzBasicShape)
public:
    TQzFullShape();
    ~TQzFullShape() override;

    bool Visible() const { return FVisible; }
    void SetVisible(bool value);
    TQzBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TQzBorderStyle value);
    Integer BorderWidth() const { return FBorderWidth; }
    void SetBorderWidth(Integer value);
    bool Down() const { return FDown; }
    void SetDown(bool value);
    TQzBrush* Brush() const { return FBrush.get(); }
    void SetBrush(TQzBrush* value);
    TQzPen* Pen() const { return FPen.get(); }
    void SetPen(TQzPen* value);

    // From a full shape the frame, state, brush and pen are copied without a
    // report; then the shape's own Assign reports a changed figure.
    void Assign(const TPersistent* source) override;

private:
    bool FVisible = false;
    TQzBorderStyle FBorderStyle = bosSingle;
    Integer FBorderWidth = 1;
    bool FDown = false;
    std::unique_ptr<TQzBrush> FBrush;
    std::unique_ptr<TQzPen> FPen;
};

// The face of a button.
class TQzButtonShape : public TQzBasicShape {
    QZ_OBJECT(TQzButtonShape, TQzBasicShape)
public:
    TQzButtonShape();
    ~TQzButtonShape() override;

    TQzBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TQzBorderStyle value);
    Integer BorderWidth() const { return FBorderWidth; }
    void SetBorderWidth(Integer value);
    TQzBrush* Brush() const { return FBrush.get(); }
    void SetBrush(TQzBrush* value);
    TQzPen* Pen() const { return FPen.get(); }
    void SetPen(TQzPen* value);
    Integer MarginLeftRight() const { return FMarginLeftRight; }
    void SetMarginLeftRight(Integer value);
    Integer MarginTopBottom() const { return FMarginTopBottom; }
    void SetMarginTopBottom(Integer value);

    // As the full shape's; the margins stay the target's own.
    void Assign(const TPersistent* source) override;

private:
    TQzBorderStyle FBorderStyle = bos3D;
    Integer FBorderWidth = 1;
    std::unique_ptr<TQzBrush> FBrush;
    std::unique_ptr<TQzPen> FPen;
    Integer FMarginLeftRight = 0;
    Integer FMarginTopBottom = 0;
};

// A check mark drawn as a shape.
class TQzCheckShape : public TQzBasicShape {
    QZ_OBJECT(TQzCheckShape, TQzBasicShape)
public:
    TQzCheckShape();
    ~TQzCheckShape() override;

    Integer Width() const { return FWidth; }
    void SetWidth(Integer value);
    Integer Height() const { return FHeight; }
    void SetHeight(Integer value);
    TQzBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TQzBorderStyle value);
    TQzSetBackGround* SetBGGrayed() const { return FSetBGGrayed.get(); }
    void SetSetBGGrayed(TQzSetBackGround* value);
    TQzSetBackGround* SetBGChecked() const { return FSetBGChecked.get(); }
    void SetSetBGChecked(TQzSetBackGround* value);
    TQzSetBackGround* SetBGUnChecked() const { return FSetBGUnChecked.get(); }
    void SetSetBGUnChecked(TQzSetBackGround* value);
    TQzPen* Pen() const { return FPen.get(); }
    void SetPen(TQzPen* value);

    // As the full shape's.
    void Assign(const TPersistent* source) override;

private:
    Integer FWidth = 14;
    Integer FHeight = 14;
    TQzBorderStyle FBorderStyle = bosSingle;
    std::unique_ptr<TQzSetBackGround> FSetBGGrayed;
    std::unique_ptr<TQzSetBackGround> FSetBGChecked;
    std::unique_ptr<TQzSetBackGround> FSetBGUnChecked;
    std::unique_ptr<TQzPen> FPen;
};
