#pragma once
// The first page-control page: the look of the tabs (style, lines, border,
// side, pictures, texts) and of the scroll and tab buttons, switched on the
// first of two page controls.
#include "lib/drawing/draw_shape_types.h"
#include "programs/controltour/pages/cont_page.h"

class TQzCheckBox;
class TQzComboBox;
class TQzEdit;
class TQzPageControl;

class TFrPageControl1 : public TContPage {
    QZ_OBJECT(TFrPageControl1, TContPage)
public:
    explicit TFrPageControl1(TComponent* owner);

    TQzPageControl* QzPageControl1;
    TQzPageControl* QzPageControl2;
    TQzComboBox* CBStyle;
    TQzCheckBox* CBMultiLine;
    TQzComboBox* CBBorderStyle;
    TQzComboBox* CBTabsPosition;
    TQzComboBox* CBImLayout;
    TQzCheckBox* CBTransparent;
    TQzComboBox* CBTextAlign;
    TQzEdit* EdAngle;
    TQzCheckBox* CBDefaultDraw;
    TQzComboBox* CBSBShapes;
    TQzComboBox* CBSBBorderStyle;
    TQzComboBox* CBBBorderStyle;
    TQzCheckBox* CBBFlat;
    TQzComboBox* CBBShapes;
    TQzCheckBox* CBBPen;

private:
    void SetScrollButtonsShape(TQzShapes shape);
};
