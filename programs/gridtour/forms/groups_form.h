#pragma once
// TFrGroups1: the record form of the groups. The super user keeps the
// groups of administrators and which privilege items exist for their
// members; an administrator keeps the groups of his own users and their
// access levels, among the items that his own group may see. The privileges
// are stored with the group when it is posted.
#include "programs/gridtour/forms/gt_form.h"

class TDataSource;
class TFrUsers1DM;
class TQzDbBitBtn;
class TQzDbEdit;
class TQzPkgPrivileges;
class TQzTreePrivileges;

class TFrGroups1 : public TGtForm {
    QZ_OBJECT(TFrGroups1, TGtForm)
public:
    explicit TFrGroups1(TComponent* owner);
    // A group's code shows in six digits, padded with zeros.
    static constexpr Integer CodeDigits = 6;

    TFrUsers1DM* Module() const { return FModule; }
    TQzPkgPrivileges* PkgPri() const { return FPkgPri; }

protected:
    void DoCreate() override;

private:
    void BuildEdits();
    void PrevCForm(TQzCForm* below);
    // The items the administrator's own group may see are the only ones offered.
    void TakeAdministratorsVisibles();
    // The group table opened over this form, to move to the group chosen there.
    void OpenTable();
    void OkClick();
    void CheckClose(bool& canClose);

    TFrUsers1DM* FModule = nullptr;
    TDataSource* FDSGroups;
    TQzPkgPrivileges* FPkgPri;
    TQzLabel* FTitle;
    TQzDbEdit* FEdGroup;
    TQzDbEdit* FEdName;
    TQzTreePrivileges* FTree;
    TQzDbBitBtn* FBtOk;
    TQzDbBitBtn* FBtCancel;
};
