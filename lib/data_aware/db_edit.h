#pragma once
// TQzDbEdit: the data edit bound to one field of a data set.
#include "lib/data_aware/field_edit.h"

class TQzDbEditDataLink : public TQzFieldNotifyLink {
    QZ_OBJECT(TQzDbEditDataLink, TQzFieldNotifyLink)
public:
    TQzDbEditDataLink() = default;
};

using TQzDbEditBase = TQzFieldEdit<TQzEdit, TQzDbEditDataLink>;

class TQzDbEdit : public TQzDbEditBase {
    QZ_OBJECT(TQzDbEdit, TQzDbEditBase)
public:
    explicit TQzDbEdit(TComponent* owner) : TQzDbEditBase(owner) {}
};
