/*
 * Lists the groups in a grid for the form that edits them, showing codes in six digits and
 * pictures by name. Enter sets the keeper mode, opens the table and moves to the offered group, in
 * that order, while CurrentCode reads the code of the current record.
 */
#include "programs/gridtour/forms/groups_table.h"

#include "lib/grid/grid_masks.h"
#include "lib/lists/combo_box.h"
#include "platform/data/fields.h"
#include "programs/gridtour/data/unit_table.h"
#include "programs/gridtour/data/users_module.h"
#include "programs/gridtour/forms/gt_db_grid.h"
#include "programs/gridtour/forms/group_pictures.h"
#include "programs/gridtour/forms/groups_form.h"
#include "programs/gridtour/forms/keeper_mode.h"

QZ_DEFINE_CLASS(TFrGroups1T)

namespace {

constexpr Integer GroupCodeColumn = 3;
constexpr Integer GroupImageColumn = 4;

}  // namespace

TFrGroups1T::TFrGroups1T(TComponent* owner)
    : TGtPeopleTableForm(owner, "FrGroups1T", "Groups Table",
                         {{GroupCodeColumn, "CODE", "Group", 215, 80},
                          {0, "DESCRIPTION", "Description", 81, 260},
                          {GroupImageColumn, "IMAGE", "Image", 98, 200}}) {
    // The group's picture shows with the name the group form gives it.
    auto* pictures = new TQzComboBox(this);
    pictures->SetName("CBImage");
    pictures->SetParent(this);
    pictures->SetVisible(false);
    FillGroupPictures(*pictures->Items());
    // Hidden on the form itself, the combo box works as the column's cell editor.
    Grid()->GetColumns()->ColumnById(GroupImageColumn)->SetInplaceEdit(pictures);
    // A number's mask before the field is known: the codes padded with zeros.
    TQzDbGridColumn* code = Grid()->GetColumns()->ColumnById(GroupCodeColumn);
    code->SetDataType(dtyInteger);
    code->Mask()->SetText(">0");
}

TGtTable* TFrGroups1T::Table() const { return Module()->TaUsersGroups(); }

// An empty table has a null CODE, so it yields an empty value instead of group 0, which AsInteger
// would make of it.
Variant TFrGroups1T::CurrentCode() const {
    TField* code = Table()->FieldByName("CODE");
    return code->IsNull() ? Variant() : Variant(code->AsInteger());
}

void TFrGroups1T::Enter(const Variant& offered) {
    EnterKeeperMode(*Module(), Table(), CForm(), Title(), OfferedElement(offered, 1).AsString(),
                    {242, "Groups of Administrators Table", 243, "Groups of Users Table"});
    Table()->Open();
    // Six digits, as the group form shows them, not the field's width.
    Grid()->GetColumns()->ColumnById(GroupCodeColumn)->Mask()->SetSize(TFrGroups1::CodeDigits);
    const Variant admin = OfferedElement(offered, 0), keeper = OfferedElement(offered, 1),
                  code = OfferedElement(offered, 2);
    // FindNearest needs the table open and the whole key; with one part Null the record stays
    // where it is.
    if (!VarIsNull(admin) && !VarIsNull(keeper) && !VarIsNull(code)) Table()->FindNearest({admin, keeper, code});
}
