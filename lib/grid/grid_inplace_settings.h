#pragma once
// The per-kind settings of a column's cells and in-place editor. A setter
// given a different value stores it and reports the change to the column.
#include <functional>

#include "platform/classes/persistent.h"

// The values a check-box cell stores for its three states.
class TQzGridInpCheckBox : public TPersistent {
    QZ_OBJECT(TQzGridInpCheckBox, TPersistent)
public:
    TQzGridInpCheckBox() = default;

    bool AllowGrayed() const { return FAllowGrayed; }
    void SetAllowGrayed(bool value) { Store(FAllowGrayed, value); }
    const String& ValueChecked() const { return FValueChecked; }
    void SetValueChecked(const String& value) { Store(FValueChecked, value); }
    const String& ValueUnChecked() const { return FValueUnChecked; }
    void SetValueUnChecked(const String& value) { Store(FValueUnChecked, value); }
    const String& ValueGrayed() const { return FValueGrayed; }
    void SetValueGrayed(const String& value) { Store(FValueGrayed, value); }
    // Stored by a double click on the cell; keeps the first ValueChecked.
    const String& ValueDblClick() const { return FValueDblClick; }
    void SetValueDblClick(const String& value) { Store(FValueDblClick, value); }

    // Copies the values of another check-box group, then reports once.
    void Assign(const TPersistent* source) override;
    std::function<void()> OnChange;

private:
    template <class T>
    void Store(T& field, const T& value) {
        if (field == value) return;
        field = value;
        if (OnChange) OnChange();
    }

    bool FAllowGrayed = false;
    String FValueChecked = "1";
    String FValueUnChecked = "0";
    String FValueGrayed = "2";
    String FValueDblClick = "1";
};
