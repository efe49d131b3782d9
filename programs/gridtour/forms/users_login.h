#pragma once
// TFrUsers1T: the login list, the only form on screen while GridTour waits
// for someone to log in. Choosing a person asks for his password; an
// administrator's right password leads on to the keeping of his users, and
// the super-user button to the keeping of the administrators, for which an
// administrator's password is asked as well.
#include "programs/gridtour/forms/gt_form.h"

class TDataSource;
class TFrUsers1DM;
class TQzDbGrid;
class TQzRadioButton;

class TFrUsers1T : public TGtForm {
    QZ_OBJECT(TFrUsers1T, TGtForm)
public:
    explicit TFrUsers1T(TComponent* owner);

    TFrUsers1DM* Module() const { return FModule; }
    TQzDbGrid* Grid() const { return FGrid; }
    // What a click on a row of the list does: asks the password of the
    // person on that row.
    void UserCellClick();

protected:
    void DoCreate() override;
    void WndProc(TMessage& message) override;

private:
    void BuildGrid();
    void GridClick();
    void ShowPeople();
    void SuperUserClick();
    void NextCForm(TQzCForm* closed);
    void EndSuperUserVisit();

    TFrUsers1DM* FModule = nullptr;
    TDataSource* FDSUsers = nullptr;
    TQzRadioButton* FRBUsers;
    TQzRadioButton* FRBAdmins;
    // The super-user button lists the administrators for its password only:
    // a super-user visit that ends without a choice lists the users again.
    bool FUsersBeforeSuperUser = false;
    TQzLabel* FTitle;
    TQzDbGrid* FGrid;
};
