#pragma once
// The image page: the picture's size, stretch, transparency and quality,
// and the control's border, shadow and transparency.
#include "programs/controltour/pages/cont_page.h"

class TQzCheckBox;
class TQzComboBox;
class TQzEdit;
class TQzImage;

class TFrImage1 : public TContPage {
    QZ_OBJECT(TFrImage1, TContPage)
public:
    explicit TFrImage1(TComponent* owner);

    TQzImage* Image;
    TQzCheckBox* CBShadow;
    TQzCheckBox* CBTransparent;
    TQzComboBox* CBBorderStyle;
    TQzComboBox* CBImageQuality;
    TQzEdit* EdWidth;
    TQzEdit* EdHeight;
    TQzCheckBox* CBStretch;
    TQzCheckBox* CBImageTransparent;
};
