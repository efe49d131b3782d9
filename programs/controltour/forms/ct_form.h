#pragma once
// TCtForm: what ControlTour's own windows share: a companion, and the labels
// and buttons they make the same way.
#include "lib/application/form_companion.h"
#include "platform/controls/core/form.h"

class TQzLabel;

class TCtForm : public TForm {
    QZ_OBJECT(TCtForm, TForm)
public:
    explicit TCtForm(TComponent* owner);
    void AfterConstruction() override;

    TQzCForm* CForm;

protected:
    // A label on `parent` named and placed; `labelId` >= 0 takes its value
    // from that "User" label of the language.
    TQzLabel* NewCtLabel(TWinControl* parent, const String& name, const String& text, Integer labelId, TRect bounds);
    // Escape closes the form with OK.
    void CloseOnEscape();
};
