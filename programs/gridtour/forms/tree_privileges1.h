#pragma once
// TFrTreePrivileges1: the privileges tree example. The program's privilege
// items are edited in one of two modes, which items are visible and which
// access level each has, each mode kept in a file of its own in the data
// folder; every switch of mode stores the mode left, every close the mode
// shown.
#include "programs/gridtour/forms/gt_form.h"

class TQzPkgPrivileges;
class TQzRadioButton;
class TQzTreePrivileges;

class TFrTreePrivileges1 : public TGtForm {
    QZ_OBJECT(TFrTreePrivileges1, TGtForm)
public:
    explicit TFrTreePrivileges1(TComponent* owner);

    TQzPkgPrivileges* PkgPri() const { return FPkgPri; }
    TQzTreePrivileges* TreePri() const { return FTreePri; }
    // What the save button does: the file of the mode shown is written.
    void SaveShownMode();

protected:
    void DoCreate() override;

private:
    void BuildTree();
    void SwitchMode();
    // Each loads its file, or writes it from the package when it is missing.
    void LoadVisibility();
    void LoadAccess();

    TQzPkgPrivileges* FPkgPri;
    TQzTreePrivileges* FTreePri;
    TQzRadioButton* FRBVisibles;
    TQzRadioButton* FRBAccess;
};

// Where the example keeps its two files.
String PrivilegesVisiblesFile();
String PrivilegesAccessFile();
