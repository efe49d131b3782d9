#pragma once
// TFrUsers2: the record form of the people. The super user keeps the
// administrators; an administrator keeps his own users. A person's group is
// chosen among the groups of the same keeper, and kept (with its privileges)
// in the group form opened from the group's box.
#include "programs/gridtour/forms/gt_form.h"

class TDataSource;
class TFrUsers1DM;
class TQzDbBitBtn;
class TQzDbEdit;
class TQzDbLookupComboBox;
class TQzEdit;

class TFrUsers2 : public TGtForm {
    QZ_OBJECT(TFrUsers2, TGtForm)
public:
    explicit TFrUsers2(TComponent* owner);

    TFrUsers1DM* Module() const { return FModule; }
    // What the group box's maintenance button does: opens the group form
    // on the person's group.
    void OpenGroupForm();
    // What the group box's relation button does: lists the groups to choose one.
    void OpenGroupTable();
    // The people listed, to move to the one chosen there.
    void OpenTable();

protected:
    void DoCreate() override;

private:
    void BuildEdits();
    void PrevCForm(TQzCForm* below);
    void NextCForm(TQzCForm* closed);
    // The group form closed may have renumbered groups: the people are read
    // again, and the one being edited or entered keeps what was typed and
    // takes his group's new number.
    void FollowRenumberedGroups(const TGtForm* closed);
    // (NewAdmin, NewCreateAdmin, the person's group) offered to a group form.
    void OfferGroup();
    void OkClick();
    void CheckClose(bool& canClose);

    TFrUsers1DM* FModule = nullptr;
    TDataSource* FDSUsers;
    TQzLabel* FTitle;
    TQzDbEdit* FEdCodeName;
    TQzDbEdit* FEdName;
    TQzDbEdit* FEdPassword;
    TQzEdit* FEdPasswordRe;
    TQzDbLookupComboBox* FLCBGroup;
    TQzDbBitBtn* FBtOk;
    TQzDbBitBtn* FBtCancel;
};
