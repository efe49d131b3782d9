#pragma once
// The second speed-button page: two arrow buttons that step a number and
// repeat while held, with their repeat times set at run time.
#include "programs/controltour/pages/cont_page.h"

class TQzCheckBox;
class TQzEdit;
class TQzLabel;
class TQzSpeedButton;

class TFrSpeedButton2 : public TContPage {
    QZ_OBJECT(TFrSpeedButton2, TContPage)
public:
    explicit TFrSpeedButton2(TComponent* owner);

    TQzSpeedButton* SB1;
    TQzSpeedButton* SB2;
    TQzLabel* QzLabel1;
    TQzCheckBox* CBRepeats;
    TQzEdit* EdStartTime;
    TQzEdit* EdNextTime;

    void SB1Click();
    void SB2Click();

private:
    void Step(Integer delta);
};
