#pragma once
// TQzShape: a windowless control that draws one of the 44 library shapes
// with a pen, a brush or background-set fill, a single or 3D border, an
// optional drop shadow and a pressed look, over an optional background set.
// It keeps its place when its parent is resized (AlignHor, AlignVer) and can
// take its hint from a strings package. TQzCustomShape holds the behaviour;
// TQzShape publishes it.
#include <memory>

#include "lib/drawing/draw_shape_types.h"
#include "lib/foundation/graphics/align_info.h"
#include "platform/controls/core/graphic_control.h"

class TQzBrush;
class TQzLinkEvt;
class TQzMemoryLabel;
class TQzPen;
class TQzSetBackGround;
class TQzSetColor;

class TQzCustomShape : public TGraphicControl {
    QZ_OBJECT(TQzCustomShape, TGraphicControl)
public:
    explicit TQzCustomShape(TComponent* owner);
    ~TQzCustomShape() override;

    TQzShapes Shape() const { return FShape; }
    void SetShape(TQzShapes value);
    bool Reflection() const { return FReflection; }
    void SetReflection(bool value);
    TQzShapeOrientation Orientation() const { return FOrientation; }
    void SetOrientation(TQzShapeOrientation value);
    TQzBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TQzBorderStyle value);
    // Drawn no wider than the pen.
    Integer BorderWidth() const { return FBorderWidth; }
    void SetBorderWidth(Integer value);
    // The pressed look: 3D border colours exchanged, styled fills moved by a pixel.
    bool Down() const { return FDown; }
    void SetDown(bool value);
    TQzBrush* Brush() const { return FBrush.get(); }
    void SetBrush(TQzBrush* value);
    TQzPen* Pen() const { return FPen.get(); }
    void SetPen(TQzPen* value);
    // A drop shadow 2 pixels right and below the figure.
    bool Shadow() const { return FShadow; }
    void SetShadow(bool value);
    // Painted behind the figure only when named; else the parent shows through.
    TQzSetBackGround* SetBackGround() const { return FSetBackGround.get(); }
    void SetSetBackGround(TQzSetBackGround* value);
    // The colour of a single border.
    TQzSetColor* SetColBox() const { return FSetColBox.get(); }
    void SetSetColBox(TQzSetColor* value);
    TQzAlignHor AlignHor() const { return FAlignHor; }
    void SetAlignHor(TQzAlignHor value);
    TQzAlignVer AlignVer() const { return FAlignVer; }
    void SetAlignVer(TQzAlignVer value);
    // While defined, its hint text replaces Hint.
    TQzMemoryLabel* HintId() const { return FHintId.get(); }
    void SetHintId(TQzMemoryLabel* value);

    TQzLinkEvt& Link() const { return *FLink; }
    // Loading itself or its owner control is.
    bool IsLoading() const;
    // Hands a change to the link, which refreshes now or when the open
    // update ends.
    void Changed();
    // The hint from HintId when it is defined, then a repaint.
    virtual void UpdateState();

protected:
    void Loaded() override;
    void WndProc(TMessage& message) override;
    void Paint() override;

private:
    std::unique_ptr<TQzLinkEvt> FLink;
    TQzAlignInfo FAlignInfo;
    TQzShapes FShape = shaRoundRect;
    bool FReflection = false;
    TQzShapeOrientation FOrientation = sorDefault;
    TQzBorderStyle FBorderStyle = bosSingle;
    Integer FBorderWidth = 1;
    bool FDown = false;
    bool FShadow = false;
    TQzAlignHor FAlignHor = alhLeft;
    TQzAlignVer FAlignVer = alvTop;
    std::unique_ptr<TQzSetBackGround> FSetBackGround;
    std::unique_ptr<TQzSetColor> FSetColBox;
    std::unique_ptr<TQzBrush> FBrush;
    std::unique_ptr<TQzPen> FPen;
    std::unique_ptr<TQzMemoryLabel> FHintId;
};

class TQzShape : public TQzCustomShape {
    QZ_OBJECT(TQzShape, TQzCustomShape)
public:
    explicit TQzShape(TComponent* owner) : TQzCustomShape(owner) {}
};
