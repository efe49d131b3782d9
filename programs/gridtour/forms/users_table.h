#pragma once
// TFrUsers2T: the people kept in the record form below, listed: the
// administrators for the super user, an administrator's own users for him.
#include "programs/gridtour/forms/people_table_form.h"

class TFrUsers2T : public TGtPeopleTableForm {
    QZ_OBJECT(TFrUsers2T, TGtPeopleTableForm)
public:
    explicit TFrUsers2T(TComponent* owner);

protected:
    TGtTable* Table() const override;
    Variant CurrentCode() const override;
    void Enter(const Variant& offered) override;
};
