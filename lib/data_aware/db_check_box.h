#pragma once
// TQzDbCheckBox: a check box bound to one field of a data set. A Boolean
// field is stored as "1" and "0", and its null value shows grayed.
#include "lib/controls/check_box.h"
#include "lib/data_aware/field_binding.h"
#include "lib/data_aware/field_control.h"

class TQzDbCheckBoxDataLink : public TQzFieldNotifyLink {
    QZ_OBJECT(TQzDbCheckBoxDataLink, TQzFieldNotifyLink)
public:
    TQzDbCheckBoxDataLink() = default;
};

using TQzDbCheckBoxBase = TQzFieldEditor<TQzCheckBox, TQzDbCheckBoxDataLink>;

class TQzDbCheckBox : public TQzDbCheckBoxBase {
    QZ_OBJECT(TQzDbCheckBox, TQzDbCheckBoxBase)
public:
    explicit TQzDbCheckBox(TComponent* owner);

    void ConfigureFromField();
    void LoadFromField();

    TQzCheckState GetDisplayState() const override;

protected:
    void FieldAssigned() override;
    void ValueChanged() override;

private:
    // The type a field gives the box, with the texts a Boolean field stores.
    void TakeDataType(TQzDataType type, TFieldType fieldType);
};
