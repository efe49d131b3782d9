#pragma once
// A data link that writes down what it hears, with the window it sees then.
#include <vector>

#include "platform/data/data_link.h"
#include "platform/rtl/conversions.h"

class TRecordingLink : public TDataLink {
public:
    std::vector<String> Log;
    bool LogWindow = false;
    // Every move asks the links to check for browse mode first.
    bool LogChecks = false;

    void Clear() { Log.clear(); }

protected:
    void ActiveChanged() override { Note(Active() ? "active" : "inactive"); }
    void DataSetChanged() override { Note("changed"); }
    void DataSetScrolled(Integer distance) override { Note("scrolled " + IntToStr(distance)); }
    void LayoutChanged() override { Note("layout"); }
    void RecordChanged(TField* field) override { Note(field ? "record " + field->FieldName() : String("record")); }
    void EditingChanged() override { Note(Editing() ? "editing" : "not editing"); }
    void CheckBrowseMode() override {
        if (LogChecks) Note("check");
    }
    void UpdateData() override { Note("update"); }

private:
    void Note(const String& what) {
        Log.push_back(LogWindow && Active()
                          ? what + " [" + IntToStr(ActiveRecord()) + "/" + IntToStr(RecordCount()) + "]"
                          : what);
    }
};
