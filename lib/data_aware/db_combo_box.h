#pragma once
// TQzDbComboBox: the combo box bound to one field of a data set. Only a text
// field limits the length of what is typed.
#include "lib/data_aware/field_edit.h"
#include "lib/lists/combo_box.h"

class TQzDbComboBoxDataLink : public TQzFieldNotifyLink {
    QZ_OBJECT(TQzDbComboBoxDataLink, TQzFieldNotifyLink)
public:
    TQzDbComboBoxDataLink() = default;
};

using TQzDbComboBoxBase = TQzFieldEdit<TQzComboBox, TQzDbComboBoxDataLink>;

class TQzDbComboBox : public TQzDbComboBoxBase {
    QZ_OBJECT(TQzDbComboBox, TQzDbComboBoxBase)
public:
    explicit TQzDbComboBox(TComponent* owner) : TQzDbComboBoxBase(owner) {}

protected:
    Integer FieldMaxLength(const TField& field, TQzDataType type) const override {
        return type == dtyString ? field.Size() : 0;
    }
};
