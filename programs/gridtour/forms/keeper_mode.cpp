#include "programs/gridtour/forms/keeper_mode.h"

#include "lib/application/form_companion.h"
#include "lib/controls/label.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/groups/image_groups.h"
#include "programs/common/language_follower.h"
#include "programs/gridtour/data/users_module.h"
#include "programs/gridtour/forms/demo_main.h"
#include "programs/gridtour/forms/gt_form.h"

namespace {

constexpr Integer SuperUserTitleImage = 21;
constexpr Integer AdministratorTitleImage = 68;

}  // namespace

bool EnterKeeperMode(TFrUsers1DM& module, TDataSet* table, TQzCForm* companion, TQzLabel* title,
                     const String& adminCode, const TGtKeeperTitles& titles) {
    const bool superUser = FrDemoMain && FrDemoMain->SuperUser;
    // The window's title and the path of open forms name the mode in the
    // language of the moment; the administrator's code is the title label's.
    companion->CaptionId()->SetLabel("User", superUser ? titles.SuperLabel : titles.AdminLabel);
    module.NewAdmin = String(1, superUser ? 'Y' : 'N');
    module.NewCreateAdmin = superUser ? String("*") : adminCode;
    if (superUser) {
        SetGtUserLabel(title, titles.SuperCaption, titles.SuperLabel);
    } else {
        // The administrator's code follows the caption, so the title no
        // longer follows its label alone.
        TQzMemoryLabel none(String(), false, -1);
        title->SetValueId(&none);
        const auto show = [title, adminLabel = titles.AdminLabel, caption = String(titles.AdminCaption), adminCode] {
            title->SetValue(Variant(GtUserLabel(adminLabel, caption) + " (Admin: " + adminCode + ")"));
        };
        if (auto* form = As<TCustomForm>(title->Owner())) FollowLanguage(*form, show);
        else show();
    }
    title->Image()->Image()->SetImage("FixImages", superUser ? SuperUserTitleImage : AdministratorTitleImage);
    module.FilterByKeeper(table);
    return superUser;
}
