#pragma once
// TGtRecordForm: one master record at a time in data-aware edits, with the
// table form of the same master a button away. Opened for choosing, it
// hands its current code back on OK.
#include "programs/gridtour/forms/module_form.h"

class TQzDbEdit;

class TGtRecordForm : public TGtModuleForm {
    QZ_OBJECT(TGtRecordForm, TGtModuleForm)
public:
    TQzDbEdit* EdCode() const { return FEdCode; }
    TQzDbEdit* EdName() const { return FEdName; }
    // The table form of the master opened over this one.
    void TableClick();

protected:
    // Without a `nameField` the form has no EdName and says where the
    // focus goes when a close is refused.
    TGtRecordForm(TComponent* owner, const TGtModuleLook& look, const char* tableFormClass,
                  const char* nameField = "Name");
    TWinControl* CloseFocus() const override;
    bool NothingToReturn() const override;
    // A data-aware edit of `field` of the master, its caption beside it, on
    // `parent` (the form itself when nil).
    TQzDbEdit* NewFieldEdit(const String& name, const String& field, const String& caption, TRect bounds,
                            TWinControl* parent = nullptr);
    // The same for an amount: the form's decimals, shown whole (39.90, not
    // 39.9).
    TQzDbEdit* NewAmountEdit(const String& name, const String& field, const String& caption, TRect bounds,
                             TWinControl* parent = nullptr);
    // Where the controls of a form of its own start below the code and name.
    static constexpr Integer FieldsTop = ToolsBottom + 60;

private:
    const char* FTableFormClass;
    TQzDbEdit* FEdCode;
    TQzDbEdit* FEdName;
};
