#pragma once
// The second outlook-bar page: its pages hold one group of option buttons,
// and the labels beside the bar press the button of their number.
#include "programs/controltour/pages/cont_page.h"

class TQzOutLookBar;

class TFrOutLookBar2 : public TContPage {
    QZ_OBJECT(TFrOutLookBar2, TContPage)
public:
    explicit TFrOutLookBar2(TComponent* owner);

    TQzOutLookBar* OutLookBar1;

    void QzLabel2Click(TObject* sender);
};
