/*
 * Lists people in a four-column table whose rows come from the module's users table. On entry, the
 * first offered element sets the keeper mode, then the groups and the people are opened, and the
 * second element places the cursor.
 */
#include "programs/gridtour/forms/users_table.h"

#include "platform/data/fields.h"
#include "programs/gridtour/data/unit_table.h"
#include "programs/gridtour/data/users_module.h"
#include "programs/gridtour/forms/gt_db_grid.h"
#include "programs/gridtour/forms/keeper_mode.h"

QZ_DEFINE_CLASS(TFrUsers2T)

namespace {

constexpr Integer UserPictureColumn = 1;

}  // namespace

TFrUsers2T::TFrUsers2T(TComponent* owner)
    : TGtPeopleTableForm(owner, "FrUsers2T", "Users Table",
                         {{UserPictureColumn, "IMAGE", "", -1, 44},
                          {5, "CODE", "User", 220, 110},
                          {6, "COMPLETENAME", "Name", 69, 230},
                          {2, "GROUPDESC", "Group", 215, 170}}) {
    Grid()->GetColumns()->ColumnById(UserPictureColumn)->SetInplaceType(gitImage);
    LeaveEmptyPicturesBlank(*Grid(), UserPictureColumn, "IMAGE");
}

TGtTable* TFrUsers2T::Table() const { return Module()->TaUsers(); }

// A null CODE comes back as a Variant without a value, not as empty text, the case Enter tests for
// before it searches.
Variant TFrUsers2T::CurrentCode() const {
    TField* code = Table()->FieldByName("CODE");
    return code->IsNull() ? Variant() : Variant(code->AsString());
}

void TFrUsers2T::Enter(const Variant& offered) {
    EnterKeeperMode(*Module(), Table(), CForm(), Title(), OfferedElement(offered, 0).AsString(),
                    {218, "Administrators Table", 219, "Users Table"});
    // The source of the group each person's row names.
    Module()->TaUsersGroups1()->Open();
    Table()->Open();
    const Variant code = OfferedElement(offered, 1);
    // The key is NewAdmin followed by the code; without an exact match the cursor lands on a
    // nearby row.
    if (!VarIsNull(code) && !VarIsEmpty(code)) Table()->FindNearest({Variant(Module()->NewAdmin), code});
}
