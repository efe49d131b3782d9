/*
 * Shows a live main menu docked to one side of the page, with a panel of options filling the rest.
 * The constructor builds the menu and its sample items first, then the panel, whose controls
 * mostly start from the menu's current settings and write changes straight to it. Two options go
 * through ForEachSubMenu, because selection looks are kept per menu group. Changing the docking
 * side goes through RGAlignMainMenuValidate, which also has to resize the bar.
 */
#include "programs/controltour/pages/wd_main_menu1.h"

#include "lib/bars/radio_group.h"
#include "lib/controls/check_box.h"
#include "lib/controls/menu_components.h"
#include "lib/controls/menu_groups.h"
#include "lib/controls/menu_item.h"
#include "lib/lists/combo_box.h"
#include "lib/panels/custom_panel.h"
#include "programs/controltour/pages/sample_menus.h"

QZ_DEFINE_CLASS(TFrMainMenu1)

namespace {

// The radio items 0 to 3 read Up, Left, Down, Right.
constexpr TQzAlignMenu MenuSides[] = {almTop, almLeft, almBottom, almRight};
// Both tables are indexed by the radio item's number, so their order must match the captions in
// the constructor.
constexpr TQzAlignmentBanner BannerSides[] = {albTop, albLeft, albBottom, albRight};

}  // namespace

TFrMainMenu1::TFrMainMenu1(TComponent* owner) : TContPage(owner, "FrMainMenu1", "TQzMainMenu", 560, 360) {
    MainMenuEx = new TQzMainMenu(this);
    MainMenuEx->SetName("MainMenuEx");
    MainMenuEx->Banner()->SetVisible(true);
    MainMenuEx->Banner()->SetText("TQzMainMenu");
    FOptions = AddSampleMenuGroups(this, MainMenuEx->Items(), "QzMenuItem");
    // One handler serves all the sample items; it finds the clicked one through sender.
    for (TQzMenuItem* item : FOptions) item->OnClick = [this](TObject* sender) { QzMenuItem32Click(sender); };
    MainMenuEx->Images()->SetVisible(true);

    PanelOptions = Add<TQzPanel>(this, "PanelOptions", {0, 0, 560, 330});
    // Client alignment gives the panel whatever the docked menu leaves free, so its bounds above
    // are just a start.
    PanelOptions->SetAlign(alClient);
    const char* const sides[] = {"Up", "Left", "Down", "Right"};
    RGAlignMainMenu =
        AddRadioGroup(PanelOptions, "RGAlignMainMenu", {16, 16, 176, 140}, "Align MainMenu",
                      {sides[0], sides[1], sides[2], sides[3]}, 0, [this](Integer v) { RGAlignMainMenuValidate(v); });
    RGAlignBanner = AddRadioGroup(PanelOptions, "RGAlignBanner", {192, 16, 352, 140}, "Align Banner MainMenu",
                                  {sides[0], sides[1], sides[2], sides[3]}, 0,
                                  [this](Integer v) { MainMenuEx->Banner()->SetAlignment(BannerSides[v]); });
    // Along the bar at the top: beside a bar one line high its text is cut.
    MainMenuEx->Banner()->SetAlignment(BannerSides[0]);
    CBScroll = AddCheck(PanelOptions, "CBScroll", {16, 156, 32, 172}, "Scroll", -1, MainMenuEx->Scroll(),
                        [this](bool c) { MainMenuEx->SetScroll(c); });
    CBVisibleImages =
        AddCheck(PanelOptions, "CBVisibleImages", {16, 180, 32, 196}, "Images", -1, MainMenuEx->Images()->Visible(),
                 [this](bool c) { MainMenuEx->Images()->SetVisible(c); });
    // The check knows two styles: solid shows as checked and anything else as unchecked, while
    // clearing it sets pesClear.
    CBItemsLines = AddCheck(PanelOptions, "CBItemsLines", {16, 204, 32, 220}, "Lines", -1,
                            MainMenuEx->Lines()->Style() == pesSolid,
                            [this](bool c) { MainMenuEx->Lines()->SetStyle(c ? pesSolid : pesClear); });
    CBItemsVisibles = AddCheck(PanelOptions, "CBItemsVisibles", {16, 228, 32, 244}, "Texts", -1,
                               MainMenuEx->Texts()->Visible(), [this](bool c) { MainMenuEx->Texts()->SetVisible(c); });
    CBShadow = AddCheck(PanelOptions, "CBShadow", {16, 252, 32, 268}, "Shadow", 90, MainMenuEx->Shadow(),
                        [this](bool c) { MainMenuEx->SetShadow(c); });
    // Starts unchecked without asking the menu. Shadow and bevel exclude each other here: checking
    // turns the shadow on and the bevel off, unchecking brings back the 3D bevel.
    CBImageShadow =
        AddCheck(PanelOptions, "CBImageShadow", {192, 156, 208, 172}, "Image shadow", -1, false, [this](bool c) {
            ForEachSubMenu([c](TQzMenuSubMenu& menu) {
                menu.Images()->SetSelBvStyle(c ? besNone : bes3DTop);
                menu.Images()->SetSelShadow(c);
            });
        });
    CBBorder =
        AddEnumCombo(PanelOptions, "CBBorder", {300, 184, 450, 208}, "Selection border", TQzMenuImages::StaticClass(),
                     "SelBvStyle", MainMenuEx->Texts()->SelBvStyle(), [this](Integer v) {
                         // Sets the selection bevel of the texts in each group; the check above
                         // does the same for the pictures.
                         ForEachSubMenu([v](TQzMenuSubMenu& menu) { menu.Texts()->SetSelBvStyle(TQzBevelStyle(v)); });
                     });
}

void TFrMainMenu1::RGAlignMainMenuValidate(Integer item) {
    // The item indexes the table unchecked, so it must be 0 to 3.
    const TQzAlignMenu side = MenuSides[item];
    const auto across = [](TQzAlignMenu align) { return align == almTop || align == almBottom; };
    // Only a change between a horizontal and a vertical bar needs the detour. From top to left,
    // the bar first goes to the right, is made 1 wide there and then moves left, growing to what
    // its items need. From top to bottom the last line alone is enough.
    if (across(side) != across(MainMenuEx->AlignMenu())) {
        // The bar takes the size its items need, measured from the size it
        // has: turned, it would keep the whole width (or height) of the page.
        MainMenuEx->SetAlignMenu(across(side) ? (side == almTop ? almBottom : almTop)
                                              : (side == almLeft ? almRight : almLeft));
        // A horizontal bar is measured by its height and a vertical one by its width, so only that
        // side is shrunk.
        if (across(side)) MainMenuEx->BarWindow()->SetHeight(1);
        else MainMenuEx->BarWindow()->SetWidth(1);
    }
    MainMenuEx->SetAlignMenu(side);
}

void TFrMainMenu1::QzMenuItem32Click(TObject* sender) {
    // A sender that is not a menu item is ignored.
    if (auto* item = As<TQzMenuItem>(sender)) item->SetChecked(!item->Checked());
}

// Reaches the bar's own group and one level below it; groups nested deeper are not visited.
// SubMenu() is dereferenced without a test, so each top-level item must have one.
void TFrMainMenu1::ForEachSubMenu(const std::function<void(TQzMenuSubMenu&)>& apply) {
    TQzMenuItem* root = MainMenuEx->Items();
    apply(*root->SubMenu());
    for (int i = 0; i < root->Count(); ++i) apply(*root->Items(i)->SubMenu());
}
