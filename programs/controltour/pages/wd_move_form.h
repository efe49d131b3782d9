#pragma once
// The move handles of a borderless form: TFrMoveForm1 explains them and
// opens the about box, which is moved by one; TFrMoveForm2 tells more.
#include "programs/controltour/pages/component_page.h"

class TFrMoveForm1 : public TCtComponentPage {
    QZ_OBJECT(TFrMoveForm1, TCtComponentPage)
public:
    explicit TFrMoveForm1(TComponent* owner);

    void SBAboutClick(TObject* sender);
};

class TFrMoveForm2 : public TCtComponentPage {
    QZ_OBJECT(TFrMoveForm2, TCtComponentPage)
public:
    explicit TFrMoveForm2(TComponent* owner);
};
