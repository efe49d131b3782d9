#pragma once
// The progress bar page: a counter stepped by two buttons drives the bars
// whose check boxes are checked; a bar let go returns to the middle.
#include "programs/controltour/pages/edit_page_kit.h"

class TQzCheckBox;
class TQzLabel;
class TQzProgressBar;
class TQzSpeedButton;

class TFrProgressBar1 : public TCtEditPage {
    QZ_OBJECT(TFrProgressBar1, TCtEditPage)
public:
    explicit TFrProgressBar1(TComponent* owner);

    TQzProgressBar* PB[5];
    TQzProgressBar* PBIn;
    TQzCheckBox* CB[5];
    TQzCheckBox* CBIndeterminate;
    TQzLabel* LabPos;
    TQzSpeedButton* SBDec;
    TQzSpeedButton* SBInc;
    Integer Counter = 50;

protected:
    void DoCreate() override;

private:
    void SBDecClick();
    void SBIncClick();
    void UpdateBars();
    void CBValidate(TObject* sender);
};
