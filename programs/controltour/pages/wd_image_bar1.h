#pragma once
// The image bar page: which elements the bar shows, its width, its buttons'
// shape and look, and a help window about the bar.
#include "programs/controltour/pages/cont_page.h"

class TQzCheckBox;
class TQzComboBox;
class TQzEdit;
class TQzImage;
class TQzImageBar;
class TQzListBox;
class TQzSpeedButton;
class TQzStateItem;

class TFrImageBar1 : public TContPage {
    QZ_OBJECT(TFrImageBar1, TContPage)
public:
    explicit TFrImageBar1(TComponent* owner);

    TQzImage* Image;
    TQzImageBar* ImageBar;
    TQzListBox* LBEleShow;
    TQzEdit* EdSize;
    TQzComboBox* CBShape;
    TQzCheckBox* CBShadow;
    TQzCheckBox* CBFlat;
    TQzSpeedButton* SBHelp;

private:
    void LBEleShowValidateState(TQzStateItem* item);
    void EdSizeValidate();
    void ShowBarWidth();
};
