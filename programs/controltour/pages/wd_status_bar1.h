#pragma once
// The status bar page: five panels (calendar, calculator, a multi-line text
// with a picture, a progress bar, system information), each shown or hidden
// by a check box; the information panel shows the kind chosen in CBTypeInfo.
#include "programs/controltour/pages/edit_page_kit.h"

class TQzCheckBox;
class TQzComboBox;
class TQzStatusBar;
class TQzStatusBarPanel;

class TFrStatusBar1 : public TCtEditPage {
    QZ_OBJECT(TFrStatusBar1, TCtEditPage)
public:
    explicit TFrStatusBar1(TComponent* owner);

    TQzStatusBar* SB;
    TQzCheckBox* CBPanel[5];
    TQzCheckBox* CBProgressBarON;
    TQzComboBox* CBTypeInfo = nullptr;

protected:
    void DoCreate() override;

private:
    TQzStatusBarPanel& Panel(Integer index) const;
    void CBTypeInfoValidate();
    void SBClickPanel(TQzStatusBarPanel* panel);
};
