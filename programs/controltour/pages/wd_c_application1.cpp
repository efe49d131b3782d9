/*
 * Lays out one row per package, a button beside its explanation, and hangs drop-down menus on the
 * first three. Both the buttons and the menu items end in ShowScreenshot, each with its own
 * screenshot record. The constructor wires the handlers before it makes the menus, which works
 * because the handlers read the menu members only when clicked. The configuration button is apart
 * from this: it calls a hook of the shell.
 */
#include "programs/controltour/pages/wd_c_application1.h"

#include "lib/controls/label.h"
#include "lib/controls/menu_components.h"
#include "lib/controls/menu_groups.h"
#include "lib/controls/menu_item.h"
#include "lib/controls/speed_button.h"
#include "lib/foundation/runtime/placement.h"
#include "programs/controltour/pages/shell_calls.h"

QZ_DEFINE_CLASS(TFrCApplication1)

namespace {

// These three are named constants because each is used twice, by the package button and by the
// first item of its menu, and both must show the same picture.
constexpr TCtScreenshot SetupShot{"PkgSetup", 0, 359};
constexpr TCtScreenshot DisplayShot{"PkgDisplay", 1, 360};
constexpr TCtScreenshot LanguageShot{"PkgLanguage", 2, 364};

}  // namespace

TFrCApplication1::TFrCApplication1(TComponent* owner) : TCtComponentPage(owner, "FrCApplication1", "TQzCApplication") {
    AddText("LabHeadline", 20, {20, 10, 600, 50});
    SBPkgSetup = AddPackageButton("SBPkgSetup", 356, 21, 60);
    SBPkgDisplay = AddPackageButton("SBPkgDisplay", 357, 22, 120);
    SBPkgLanguage = AddPackageButton("SBPkgLanguage", 361, 23, 180);
    SBPkgVars = AddPackageButton("SBPkgVars", 362, 24, 240);
    SBPrivileges = AddPackageButton("SBPrivileges", 363, 25, 300);
    SBConfiguration = AddButton("SBConfiguration", "Configuration", 13, {20, 380, 170, 408});

    SBPkgSetup->OnClick = [this](TObject* sender) { SBPkgSetupClick(sender); };
    SBPkgDisplay->OnClick = [this](TObject* sender) { SBPkgDisplayClick(sender); };
    SBPkgLanguage->OnClick = [this](TObject* sender) { SBPkgLanguageClick(sender); };
    SBPkgVars->OnClick = [this](TObject* sender) { SBPkgVarsClick(sender); };
    SBPrivileges->OnClick = [this](TObject* sender) { SBPrivilegesClick(sender); };
    SBConfiguration->OnClick = [this](TObject* sender) { SBConfigurationClick(sender); };
    SBPkgSetup->OnDownClick = [this](TObject* sender) { SBPkgSetupDownClick(sender); };
    SBPkgDisplay->OnDownClick = [this](TObject* sender) { SBPkgDisplayDownClick(sender); };
    SBPkgLanguage->OnDownClick = [this](TObject* sender) { SBPkgLanguageDownClick(sender); };
    // Only these three buttons have a menu, so only they show the drop-down part; a further one
    // needs an OnDownClick handler and a menu as well.
    for (TQzSpeedButton* button : {SBPkgSetup, SBPkgDisplay, SBPkgLanguage}) button->ButtonDown()->SetVisible(true);

    PMSetup = AddShotMenu("PMSetup", "Screen\nShoot");
    AddShotItem(PMSetup->Items(), "MISetupShot", SetupShot);
    AddShotItem(PMSetup->Items(), "MIKeys", {"Keys", 9, 374});

    PMDisplay = AddShotMenu("PMDisplay", "ScreenShoot");
    AddShotItem(PMDisplay->Items(), "MIDisplayShot", DisplayShot);
    AddShotItem(PMDisplay->Items(), "MISetsColor", {"PkgSetsColor", 6, 371});
    AddShotItem(PMDisplay->Items(), "MISetsFont", {"PkgSetsFont", 7, 372});
    AddShotItem(PMDisplay->Items(), "MISetsBackGround", {"PkgSetsBackGround", 8, 373});

    PMLanguage = AddShotMenu("PMLanguage", "Screen\nShoot");
    AddShotItem(PMLanguage->Items(), "MILanguageShot", LanguageShot);
    // Built by hand and not with AddShotItem, since this item shows no screenshot: it has no
    // OnClick and only carries the three items added to it below.
    auto* locale = new TQzMenuItem(this);
    locale->SetName("MILocale");
    locale->SetCaption("Locale");
    PMLanguage->Items()->Add(locale);
    AddShotItem(locale, "MIDate", {"Date", 10, 375});
    AddShotItem(locale, "MITime", {"Time", 11, 376});
    AddShotItem(locale, "MINumber", {"Number", 12, 377});
}

// The name must begin with a two-character prefix, which is cut off for the caption and the text's
// name. "SBPkgSetup" with top 60 gives a button captioned "PkgSetup" from 68 to 96, and a text
// "LabPkgSetup" from 60 to 112. Callers step top by 60, which leaves 8 between the texts.
TQzSpeedButton* TFrCApplication1::AddPackageButton(const String& name, Integer labelId, Integer textLabelId, int top) {
    AddText("Lab" + name.substr(2), textLabelId, {200, top, 600, top + 52});
    return AddButton(name, name.substr(2), labelId, {20, top + 8, 170, top + 36});
}

// The page is the menu's owner; the caller keeps the pointer only to fill the menu and to drop it
// down later.
TQzPopupMenu* TFrCApplication1::AddShotMenu(const String& name, const String& banner) {
    auto* menu = new TQzPopupMenu(this);
    menu->SetName(name);
    menu->Banner()->SetVisible(true);
    menu->Banner()->SetText(banner);
    return menu;
}

TQzMenuItem* TFrCApplication1::AddShotItem(TQzMenuItem* parent, const String& name, const TCtScreenshot& shot) {
    auto* item = new TQzMenuItem(this);
    item->SetName(name);
    item->SetCaption(shot.Caption);
    // The record is captured by value because most callers pass a temporary that is gone once this
    // call returns, long before the click.
    item->OnClick = [this, shot](TObject*) { ShowScreenshot(shot); };
    parent->Add(item);
    return item;
}

void TFrCApplication1::SBPkgSetupClick(TObject*) { ShowScreenshot(SetupShot); }
void TFrCApplication1::SBPkgDisplayClick(TObject*) { ShowScreenshot(DisplayShot); }
void TFrCApplication1::SBPkgLanguageClick(TObject*) { ShowScreenshot(LanguageShot); }
void TFrCApplication1::SBPkgVarsClick(TObject*) { ShowScreenshot({"PkgVars", 3, 365}); }
void TFrCApplication1::SBPrivilegesClick(TObject*) { ShowScreenshot({"Privileges", 14, 494}); }

// The menu opens from the button whose drop-down part was pressed, so each handler must pair a
// button with its own menu.
void TFrCApplication1::SBPkgSetupDownClick(TObject*) { SBPkgSetup->DropDownMenu(PMSetup, eclBottomLeft); }
void TFrCApplication1::SBPkgDisplayDownClick(TObject*) { SBPkgDisplay->DropDownMenu(PMDisplay, eclBottomLeft); }
void TFrCApplication1::SBPkgLanguageDownClick(TObject*) { SBPkgLanguage->DropDownMenu(PMLanguage, eclBottomLeft); }

void TFrCApplication1::SBConfigurationClick(TObject*) {
    // The hook is looked up at each click, so it may be set after the page is built; while it is
    // empty the click does nothing.
    if (const auto& show = CtShellCalls().ShowConfiguration) show(this);
}
