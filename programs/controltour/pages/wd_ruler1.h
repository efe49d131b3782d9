#pragma once
// The ruler page: four rulers round a scroll box with a picture. The
// options apply to all four; the hair lines follow the mouse over the
// picture, the scales follow the scroll box, and the picture follows the
// zoom from the size it had when the page was made.
#include "programs/controltour/pages/edit_page_kit.h"

class TQzCheckBox;
class TQzComboBox;
class TQzEdit;
class TQzLabel;
class TQzPkgImage;
class TQzRuler;
class TQzScrollBox;

class TFrRuler1 : public TCtEditPage {
    QZ_OBJECT(TFrRuler1, TCtEditPage)
public:
    explicit TFrRuler1(TComponent* owner);

    TQzRuler* QzRulerTop;
    TQzRuler* QzRulerBottom;
    TQzRuler* QzRulerLeft;
    TQzRuler* QzRulerRight;
    TQzScrollBox* QzScrollBox1;
    TQzPkgImage* Image;
    TQzComboBox* CBUnits = nullptr;
    TQzComboBox* CBBevelOuter = nullptr;
    TQzComboBox* CBHairLineStyle = nullptr;
    TQzComboBox* CBZoom;
    TQzCheckBox* CBTransparent;
    TQzCheckBox* CBHairLine;
    TQzEdit* EdTopZoneHeight;
    TQzEdit* EdTickZoneHeight;
    TQzEdit* EdScaleMargin;
    TQzLabel* QzLabelPos1;
    TQzLabel* QzLabelPos2;

protected:
    void DoCreate() override;

private:
    void EachRuler(void (*apply)(TQzRuler& ruler, Integer value), Integer value);
    void ImageMouseMove(int x, int y);
    void ScrollBoxChange();
    void ZoomPicture(Integer zoom);

    Integer FBaseWidth = 0;
    Integer FBaseHeight = 0;
};
