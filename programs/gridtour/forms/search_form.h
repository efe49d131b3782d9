#pragma once
// TFrSearch1: asks for a code. The form below names what the code is (its
// label) and offers the code it stands on; OK hands the typed code back
// when the form below has a record with it.
#include "programs/gridtour/forms/gt_form.h"

class TQzBitBtn;
class TQzEdit;
class TTable;

class TFrSearch1 : public TGtForm {
    QZ_OBJECT(TFrSearch1, TGtForm)
public:
    explicit TFrSearch1(TComponent* owner);
    TQzEdit* EdCode() const { return FEdCode; }

protected:
    void DoCreate() override;

private:
    void PrevCForm(TQzCForm* below);
    // The code edit focused with its text selected, so that typing replaces it.
    void FocusCode();
    // False, after "User" message 9, when closing with OK for a code that no
    // record of the form below has.
    bool CodeExists();

    TQzEdit* FEdCode;
    TQzBitBtn* FBtOk;
    TQzBitBtn* FBtCancel;
    // The master table of the form below, which the code is looked up in.
    TTable* FSearched = nullptr;
};
