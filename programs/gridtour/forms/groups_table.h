#pragma once
// TFrGroups1T: the groups kept in the form below, listed: the groups of
// administrators for the super user, an administrator's groups of users
// for him.
#include "programs/gridtour/forms/people_table_form.h"

class TQzComboBox;

class TFrGroups1T : public TGtPeopleTableForm {
    QZ_OBJECT(TFrGroups1T, TGtPeopleTableForm)
public:
    explicit TFrGroups1T(TComponent* owner);

protected:
    TGtTable* Table() const override;
    Variant CurrentCode() const override;
    void Enter(const Variant& offered) override;
};
