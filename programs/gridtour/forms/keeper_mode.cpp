#include "programs/gridtour/forms/keeper_mode.h"

#include "lib/controls/label.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/groups/image_groups.h"
#include "programs/gridtour/data/users_module.h"
#include "programs/gridtour/forms/demo_main.h"
#include "programs/gridtour/forms/gt_form.h"

namespace {

constexpr Integer SuperUserTitleImage = 21;
constexpr Integer AdministratorTitleImage = 68;

}  // namespace

bool EnterKeeperMode(TFrUsers1DM& module, TDataSet* table, TQzLabel* title, const String& adminCode,
                     const TGtKeeperTitles& titles) {
    const bool superUser = FrDemoMain && FrDemoMain->SuperUser;
    module.NewAdmin = superUser ? "Y" : "N";
    module.NewCreateAdmin = superUser ? String("*") : adminCode;
    if (superUser) {
        SetGtUserLabel(title, titles.SuperCaption, titles.SuperLabel);
    } else {
        // The administrator's code follows the caption, so the title no
        // longer follows its label alone.
        TQzMemoryLabel none(String(), false, -1);
        title->SetValueId(&none);
        title->SetValue(Variant(GtUserLabel(titles.AdminLabel, titles.AdminCaption) + " (Admin: " + adminCode + ")"));
    }
    title->Image()->Image()->SetImage("FixImages", superUser ? SuperUserTitleImage : AdministratorTitleImage);
    module.FilterByKeeper(table);
    return superUser;
}
