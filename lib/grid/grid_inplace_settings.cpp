#include "lib/grid/grid_inplace_settings.h"

#include "platform/classes/properties.h"

QZ_PUBLISHED(TQzGridInpCheckBox, TPersistent) {
    prop("AllowGrayed", &T::AllowGrayed, &T::SetAllowGrayed).def(false);
    prop("ValueChecked", &T::ValueChecked, &T::SetValueChecked).def("1");
    prop("ValueUnChecked", &T::ValueUnChecked, &T::SetValueUnChecked).def("0");
    prop("ValueGrayed", &T::ValueGrayed, &T::SetValueGrayed).def("2");
    prop("ValueDblClick", &T::ValueDblClick, &T::SetValueDblClick).def("1");
}

void TQzGridInpCheckBox::Assign(const TPersistent* source) {
    const auto* other = dynamic_cast<const TQzGridInpCheckBox*>(source);
    if (!other) {
        TPersistent::Assign(source);
        return;
    }
    FAllowGrayed = other->FAllowGrayed;
    FValueChecked = other->FValueChecked;
    FValueUnChecked = other->FValueUnChecked;
    FValueGrayed = other->FValueGrayed;
    FValueDblClick = other->FValueDblClick;
    if (OnChange) OnChange();
}
