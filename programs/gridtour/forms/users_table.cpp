#include "programs/gridtour/forms/users_table.h"

#include "platform/data/fields.h"
#include "programs/gridtour/data/unit_table.h"
#include "programs/gridtour/data/users_module.h"
#include "programs/gridtour/forms/gt_db_grid.h"
#include "programs/gridtour/forms/keeper_mode.h"

QZ_DEFINE_CLASS(TFrUsers2T)

TFrUsers2T::TFrUsers2T(TComponent* owner)
    : TGtPeopleTableForm(owner, "FrUsers2T", "Users Table",
                         {{1, "IMAGE", "", -1},
                          {5, "CODE", "User", 220},
                          {6, "COMPLETENAME", "Name", 69},
                          {2, "GROUPDESC", "Group", 215}}) {
    Grid()->GetColumns()->ColumnById(1)->SetInplaceType(gitImage);
}

TGtTable* TFrUsers2T::Table() const { return Module()->TaUsers(); }

Variant TFrUsers2T::CurrentCode() const {
    TField* code = Table()->FieldByName("CODE");
    return code->IsNull() ? Variant() : Variant(code->AsString());
}

void TFrUsers2T::Enter(const Variant& offered) {
    EnterKeeperMode(*Module(), Table(), CForm(), Title(), OfferedElement(offered, 0).AsString(),
                    {218, "Administrators Table", 219, "Users Table"});
    Table()->Open();
    const Variant code = OfferedElement(offered, 1);
    if (!VarIsNull(code) && !VarIsEmpty(code)) Table()->FindNearest({Variant(Module()->NewAdmin), code});
}
