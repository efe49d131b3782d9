#pragma once
// TQzDbLabel: a label that shows the value of one field of a data set. Its
// value always comes from the field, never from the form file.
#include "lib/controls/label.h"
#include "lib/data_aware/field_control.h"

using TQzDbLabelBase = TQzFieldControl<TQzLabel>;

class TQzDbLabel : public TQzDbLabelBase {
    QZ_OBJECT(TQzDbLabel, TQzDbLabelBase)
public:
    explicit TQzDbLabel(TComponent* owner);

    void ConfigureFromField();
    void LoadFromField();

protected:
    void FieldAssigned() override;
    bool GetDisplayText(String& text) override;

private:
    void ShowBlob();

    // Set while the text of a painted copy is formatted.
    bool FFormattingCopy = false;
    // The field was named while no field or definition could configure the label.
    bool FDecimalsPending = false;
};
