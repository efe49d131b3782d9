/*
 * Fills two panel menus with the same sample groups, one as a bar and one as a left-aligned column
 * with a banner, and collects the options of both in one list.
 */
#include "programs/controltour/pages/wd_panel_menu1.h"

#include "lib/controls/menu_components.h"
#include "lib/controls/menu_groups.h"
#include "lib/controls/menu_item.h"
#include "programs/controltour/pages/sample_menus.h"

QZ_DEFINE_CLASS(TFrPanelMenu1)

TFrPanelMenu1::TFrPanelMenu1(TComponent* owner) : TContPage(owner, "FrPanelMenu1", "TQzPanelMenu", 560, 330) {
    QzPanelMenu1 = Add<TQzPanelMenu>(this, "QzPanelMenu1", {16, 16, 400, 40});
    FOptions = AddSampleMenuGroups(this, QzPanelMenu1->Items(), "QzMenuItem");
    QzPanelMenu1->Images()->SetVisible(true);

    QzPanelMenu2 = Add<TQzPanelMenu>(this, "QzPanelMenu2", {16, 64, 176, 300});
    QzPanelMenu2->SetAlignMenu(almLeft);
    QzPanelMenu2->Banner()->SetVisible(true);
    QzPanelMenu2->Banner()->SetText("TQzPanelMenu");
    QzPanelMenu2->Images()->SetVisible(true);
    // The second name prefix keeps the column's items apart from the bar's. They are appended
    // last, which keeps the order that Options() promises.
    const std::vector<TQzMenuItem*> column = AddSampleMenuGroups(this, QzPanelMenu2->Items(), "QzMenuItemSide");
    FOptions.insert(FOptions.end(), column.begin(), column.end());
}
