#pragma once
// TFrImagesView: a screenshot and a text that explains it, under the title
// its opener gives.
#include "programs/controltour/forms/ct_form.h"

class TQzLabel;

class TFrImagesView : public TCtForm {
    QZ_OBJECT(TFrImagesView, TCtForm)
public:
    explicit TFrImagesView(TComponent* owner);

    TQzLabel* Title;
    TQzLabel* LabImage;
    TQzLabel* LabText;

    void CFormActivate(TObject* sender);
    // Spreads the picture and the text over the window's client area.
    void PlaceContent();
};
