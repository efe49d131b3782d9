#pragma once
// The skinned form: TFrImageForm1 explains it and opens the about box, a form
// made with it; TFrImageForm2 opens the skins window, which changes its skin.
#include "programs/controltour/pages/component_page.h"

class TFrImageForm1 : public TCtComponentPage {
    QZ_OBJECT(TFrImageForm1, TCtComponentPage)
public:
    explicit TFrImageForm1(TComponent* owner);

    void SBAboutClick(TObject* sender);
};

class TFrImageForm2 : public TCtComponentPage {
    QZ_OBJECT(TFrImageForm2, TCtComponentPage)
public:
    explicit TFrImageForm2(TComponent* owner);

    void SBDemoClick(TObject* sender);
};

// The about box through the program's main part, owned by `page`.
void ShowAboutBox(TCtComponentPage* page);
