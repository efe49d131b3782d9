/*
 * Runs the main window of the demo: a menu of example pages, a scroll box that hosts one page at a
 * time, and the dialogs for hints, themes, language and product information. RegisterDemoMainForm
 * supplies the form text that adds the application and picture packages to what the constructor
 * builds in code; DoCreate then registers the pages and opens the database. The left menu is
 * generated from CtPageEntries, and its page items are also kept in FPageList. Menu, Start,
 * Previous and Next all end in ShowExamplePage, with FPageIndex marking the place in that list.
 */
#include "programs/controltour/forms/wd_demo_main.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "lib/application/application.h"
#include "lib/application/application_services.h"
#include "lib/application/common_windows.h"
#include "lib/application/form_companion.h"
#include "lib/bars/status_bar.h"
#include "lib/bars/status_panel.h"
#include "lib/controls/label.h"
#include "lib/controls/menu_components.h"
#include "lib/controls/menu_item.h"
#include "lib/controls/speed_button.h"
#include "lib/foundation/packages/image_package.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/foundation/privileges/privileges_package.h"
#include "lib/foundation/references/set_references.h"
#include "lib/foundation/runtime/folders.h"
#include "lib/foundation/runtime/library_startup.h"
#include "lib/groups/config_groups.h"
#include "lib/groups/control_groups.h"
#include "lib/groups/control_text_groups.h"
#include "lib/groups/shape_groups.h"
#include "lib/groups/text_groups.h"
#include "lib/panels/custom_panel.h"
#include "lib/panels/image_form.h"
#include "lib/panels/scroll_box.h"
#include "platform/classes/class_registry.h"
#include "platform/classes/properties.h"
#include "platform/controls/core/application.h"
#include "platform/controls/core/screen.h"
#include "platform/data/database.h"
#include "platform/data/session.h"
#include "platform/rtl/scope_exit.h"
#include "programs/common/package_recovery.h"
#include "programs/common/wd_splash.h"
#include "programs/controltour/builder/package_names.h"
#include "programs/controltour/forms/hint_style.h"
#include "programs/controltour/forms/page_menu.h"
#include "programs/controltour/forms/page_shell_calls.h"
#include "programs/controltour/forms/skinned_frame.h"
#include "programs/controltour/forms/wd_about.h"
#include "programs/controltour/forms/wd_config1.h"
#include "programs/controltour/forms/wd_sel_conf.h"
#include "programs/controltour/forms/wd_sel_lang.h"
#include "programs/controltour/pages/page_registration.h"

TFrDemoMain* FrDemoMain = nullptr;

// The form text in RegisterDemoMainForm refers to these fields and handlers by name, so the
// strings here and there must agree.
QZ_PUBLISHED(TFrDemoMain, TForm) {
    field("CApplication", &T::CApplication);
    field("QzPkgImages1", &T::QzPkgImages1);
    field("QzPkgImages2", &T::QzPkgImages2);
    method("CApplicationBeforeLoaded", &T::CApplicationBeforeLoaded);
    method("CApplicationAfterLoaded", &T::CApplicationAfterLoaded);
}

namespace {

constexpr Integer DemoMenuWidth = 190;
constexpr Integer CaptionStripHeight = 37;
constexpr Integer PageButtonSize = 22;
// Only regions below this many square pixels paint through an off-screen
// bitmap: the program's large panels paint straight to the window.
constexpr Integer DemoDoubleBufferAreaLimit = 400'000;

// The "User" labels of the items "Page: n of m", by m.
Integer PageOfLabel(Integer page, Integer pages) {
    // The page counts from 0 and must be below the number of pages: the second page of three is
    // index 1 and gets label 155.
    static constexpr Integer OfTwo[] = {406, 407};
    static constexpr Integer OfThree[] = {154, 155, 156};
    static constexpr Integer OfFive[] = {115, 116, 117, 127, 489};
    switch (pages) {
        case 2: return OfTwo[page];
        case 3: return OfThree[page];
        case 5: return OfFive[page];
        // Other page counts have no labels. With -1 NewDemoMenuItem sets no label, and the item
        // keeps its English caption.
        default: return -1;
    }
}

// Counts the run of neighbouring entries that share the caption of the first, so the result is at
// least 1. The pages of one control must stand together in the table: split up, they would become
// separate menu entries. The end of the table is tested before the next entry is read, and one
// side is made a String so that texts are compared and not pointers.
Integer PagesOfControl(Integer first) {
    Integer pages = 1;
    while (first + pages < CtPageCount &&
           String(CtPageEntries[first + pages].ControlCaption) == CtPageEntries[first].ControlCaption)
        ++pages;
    return pages;
}

// Makes a component name from a caption by dropping everything but letters and digits: "Group Data
// Edit" becomes "opGroupDataEdit". Captions that differ only in spaces or punctuation give the
// same name, so they must differ in more than that. The cast is needed because isalnum is
// undefined for negative char values.
String ItemNameOf(const String& caption) {
    String name = "op";
    for (char c : caption)
        if (std::isalnum(static_cast<unsigned char>(c))) name += c;
    return name;
}

// A negative label leaves the plain caption in place, which suits separators and control names
// that are not translated.
TQzMenuItem* NewDemoMenuItem(TComponent* owner, TQzMenuItem* parent, const String& name, const String& caption,
                             Integer labelId) {
    auto* item = new TQzMenuItem(owner);
    item->SetName(name);
    item->SetCaption(caption);
    if (labelId >= 0) item->CaptionId()->SetLabel("User", labelId);
    parent->Add(item);
    return item;
}

// The button takes PanelMain as its parent, so that panel must exist before the first call.
TQzSpeedButton* NewPageButton(TFrDemoMain& form, const char* name, TQzShapes shape, TQzShapeOrientation orientation,
                              const char* hint, Integer hintLabel, Integer left) {
    auto* button = new TQzSpeedButton(&form);
    button->SetName(name);
    button->SetParent(form.PanelMain);
    button->SetBounds(left, 2, PageButtonSize, PageButtonSize);
    button->Shape()->SetShape(shape);
    button->Shape()->SetOrientation(orientation);
    // Filled, so that it reads as a button on the panel of its own colour.
    button->Shape()->Brush()->SetBackGround()->SetName("sb0014");
    button->SetHint(hint);
    // The label gives the hint in the language; the shape says the rest.
    button->Text()->SetVisible(false);
    button->CaptionId()->SetLabel("User", hintLabel);
    return button;
}

}  // namespace

TFrDemoMain::TFrDemoMain(TComponent* owner) : TForm(owner) {
    SetName("FrDemoMain");
    SetCaption("Lumatrix Demo Standard");
    SetClientWidth(610);
    SetClientHeight(415);
    SetKeyPreview(true);
    SetShowHint(true);
    MainCForm = new TQzCForm(this);
    MainCForm->SetName("MainCForm");
    MainCForm->SetPkgVars("User");
    MainCForm->SetStyle(fmsSizeable);
    MainCForm->SetAutoScroll(true);
    MainCForm->SetBackGround()->SetName("sb30");
    MainCForm->SetCaption(Caption());
    MainCForm->OnFormDestroy = [this](TObject* sender) { MainCFormFormDestroy(sender); };
    Database1 = new TDatabase(this);
    Database1->SetName("Database1");
    // The database is only described here; OpenDemoDatabase gives it an alias and opens it once
    // the form is created.
    Database1->SetDatabaseName(DemoDatabaseName);
    Database1->SetLoginPrompt(false);
    // The frame comes first, because the page area and the status bar take it as their parent.
    BuildFrame();
    BuildPageArea();
    BuildStatusBar();
    BuildPanelMenu();
    BuildLeftMenu();
}

TFrDemoMain::~TFrDemoMain() {
    // The global is cleared only when it points to this form, so that destroying another instance
    // leaves it alone.
    if (FrDemoMain == this) FrDemoMain = nullptr;
    // The pages go with the scroll box after this form's handlers are gone.
    MainCForm->OnFormDestroy = {};
}

void TFrDemoMain::BuildFrame() {
    QzImageForm1 = AddSkinnedFrame(*this, {"sb0015", true});
    // The margins keep the aligned children, the status bar and the page panel, off the caption
    // strip and the border.
    QzImageForm1->SetMarginTop(CaptionStripHeight);
    QzImageForm1->SetMarginLeft(6);
    QzImageForm1->SetMarginRight(6);
    QzImageForm1->SetMarginBottom(6);
}

void TFrDemoMain::BuildPageArea() {
    // Start lies under the page area: it shows only while no page does.
    SBInitial = new TQzSpeedButton(this);
    SBInitial->SetName("SBInitial");
    SBInitial->SetParent(QzImageForm1);
    SBInitial->SetBounds(DemoMenuWidth + 140, 150, 120, 60);
    SBInitial->Shape()->SetShape(shaKite);
    SBInitial->Shape()->Brush()->SetBackGround()->SetName("sb0014");
    SBInitial->SetCaption("Start");
    SBInitial->CaptionId()->SetLabel("User", 378);
    SBInitial->OnClick = [this](TObject* sender) { SBInitialClick(sender); };
    // Start keeps its distance from the middle of the window, so that it
    // stays in the page area as the window is sized or maximised.
    const TRect designed = SBInitial->BoundsRect();
    const Integer designedWidth = QzImageForm1->Width(), designedHeight = QzImageForm1->Height();
    // The handler already on the frame is kept and called first. Replacing it outright would drop
    // whatever the frame itself does when it is sized.
    TNotifyEvent frameResize = QzImageForm1->OnResize;
    QzImageForm1->OnResize = [this, frameResize, designed, designedWidth, designedHeight](TObject* sender) {
        if (frameResize) frameResize(sender);
        // Half of the growth goes to each side: a frame 100 wider and 60 higher moves Start by 50
        // and 30. The position is worked out from the designed one and not from the last, so
        // rounding does not add up over many resizes.
        SBInitial->SetBounds(designed.Left + (QzImageForm1->Width() - designedWidth) / 2,
                             designed.Top + (QzImageForm1->Height() - designedHeight) / 2, designed.Width(),
                             designed.Height());
    };

    PanelMain = new TQzPanel(this);
    PanelMain->SetName("PanelMain");
    PanelMain->SetParent(QzImageForm1);
    PanelMain->SetAlign(alClient);
    // Hidden until PreparePage shows it, which leaves Start in view.
    PanelMain->SetVisible(false);

    SBPrior = NewPageButton(*this, "SBPrior", shaArrow, sorLeft, "Previous page", 17, 4);
    SBNext = NewPageButton(*this, "SBNext", shaArrow, sorRight, "Next page", 18, 4 + PageButtonSize + 2);
    SBClose = NewPageButton(*this, "SBClose", shaCancel, sorDefault, "Close page", 19, 4 + 2 * (PageButtonSize + 2));
    // Holding Previous or Next steps on through the pages; the close button does not repeat.
    for (TQzSpeedButton* button : {SBPrior, SBNext}) {
        button->Repeats()->SetActive(true);
        button->Repeats()->SetStartTime(700);
        button->Repeats()->SetNextTime(200);
    }
    SBPrior->OnClick = [this](TObject* sender) { SBPriorClick(sender); };
    SBNext->OnClick = [this](TObject* sender) { SBNextClick(sender); };
    SBClose->OnClick = [this](TObject* sender) { SBCloseClick(sender); };

    LabComp = new TQzLabel(this);
    LabComp->SetName("LabComp");
    LabComp->SetParent(PanelMain);
    // The left edge is 4 + 3 * 24 + 6 = 82, clear of the close button, which ends at 74.
    LabComp->SetBounds(4 + 3 * (PageButtonSize + 2) + 6, 0, 320, 26);
    LabComp->Image()->SetVisible(true);
    LabComp->Image()->SetWidth(24);
    LabComp->Image()->SetHeight(24);

    PanelForm = new TQzScrollBox(this);
    PanelForm->SetName("PanelForm");
    PanelForm->SetParent(PanelMain);
    // The page fills what the title row leaves.
    PanelMain->SetMarginTop(PageButtonSize + 6);
    PanelForm->SetAlign(alClient);
}

void TFrDemoMain::BuildStatusBar() {
    QzStatusBar1 = new TQzStatusBar(this);
    QzStatusBar1->SetName("QzStatusBar1");
    QzStatusBar1->SetParent(QzImageForm1);
    QzStatusBar1->SetAlign(alBottom);
    // The first panel and the clock show their pictures, fitted to the bar.
    QzStatusBar1->Images()->SetVisible(true);
    QzStatusBar1->Images()->SetStretch(true);
    struct TCtStatusPanel {
        TQzTypeInfo Kind;
        const char* Package;
        Integer Image;
        const char* Mask;
        Integer Width;
    };
    // The lock-key and insert-mode panels are as wide as their longest
    // translation ("Remplacement", "Bloc Maiusc").
    static constexpr TCtStatusPanel StatusPanels[] = {
        {timDefault, "User", 61, "", 26},      {timCapsLock, nullptr, -1, "", 68},
        {timNumLock, nullptr, -1, "", 60},     {timScrollLock, nullptr, -1, "", 64},
        {timInsertMode, nullptr, -1, "", 84},  {timDateTime, "FixImages", 97, "%dmyhns", 150},
        {timFileVersion, nullptr, -1, "", 80}, {timDefault, nullptr, -1, "", 40},
    };
    for (const TCtStatusPanel& entry : StatusPanels) {
        TQzStatusBarPanel* panel = QzStatusBar1->Panels()->Add();
        panel->SetTypeInfo(entry.Kind);
        panel->SetWidth(entry.Width);
        if (entry.Package) panel->Image()->SetImage(entry.Package, entry.Image);
        // A panel without a mask has an empty string here and not null, because the first
        // character is read. Package, in contrast, may be null.
        if (*entry.Mask) panel->Mask()->SetText(entry.Mask);
    }
}

void TFrDemoMain::BuildPanelMenu() {
    QzPanelMenu1 = new TQzPanelMenu(this);
    QzPanelMenu1->SetName("QzPanelMenu1");
    QzPanelMenu1->SetParent(this);
    QzPanelMenu1->SetBounds(30, 8, 360, 22);
    struct TCtCommand {
        // Only whether this is null matters: the name is not looked up, and a command goes under
        // the last top-level row before it.
        const char* Parent;
        const char* Name;
        const char* Caption;
        Integer Label;
        Integer Image;
        void (TFrDemoMain::*Click)(TObject*);
    };
    static constexpr TCtCommand Commands[] = {
        {nullptr, "opDemo", "Demo", 11, 53, nullptr},
        {"opDemo", "opExit", "Exit", 12, 54, &TFrDemoMain::opExit1Click},
        {nullptr, "opConfig", "Configuration", 13, 55, nullptr},
        {"opConfig", "opMConfig", "Hints Configuration", 340, 56, &TFrDemoMain::opMConfigClick},
        {"opConfig", "opSeparator", "-", -1, -1, nullptr},
        {"opConfig", "opThemes", "Colors configuration (Themes)", 339, 57, &TFrDemoMain::opThemes1Click},
        {"opConfig", "opLanguage", "Language selection", 338, 58, &TFrDemoMain::opLanguage1Click},
        {nullptr, "OpHelp", "Help", 14, 59, nullptr},
        {"OpHelp", "opAbout", "About of...", 16, 61, &TFrDemoMain::opAbout1Click},
    };
    // Holds the latest top-level item. The order of the table therefore decides the menu: a row
    // moved below another heading changes its menu even if its Parent text stays the same.
    TQzMenuItem* parent = nullptr;
    for (const TCtCommand& entry : Commands) {
        TQzMenuItem* item = NewDemoMenuItem(this, entry.Parent ? parent : QzPanelMenu1->Items(), entry.Name,
                                            entry.Caption, entry.Label);
        if (entry.Image >= 0) item->Image()->SetImage("FixImages", entry.Image);
        if (!entry.Parent) parent = item;
        // Headings and the separator have no method and get no handler.
        if (entry.Click) item->OnClick = [this, click = entry.Click](TObject* sender) { (this->*click)(sender); };
        // The separator of the configuration menu is kept hidden.
        if (String(entry.Caption) == "-") item->SetVisible(false);
    }
}

// Builds three levels from the page table: group, control, page. A control with one page skips the
// middle level and sits in the group under its own caption. One with three pages gets an item such
// as "opGrid" holding "opGrid1" to "opGrid3", captioned "Page: 1 of 3" and so on.
void TFrDemoMain::BuildLeftMenu() {
    QzLeftMenu = new TQzMainMenu(this);
    QzLeftMenu->SetName("QzLeftMenu");
    QzLeftMenu->SetAlignMenu(almLeft);
    QzLeftMenu->Banner()->SetVisible(true);
    QzLeftMenu->Banner()->SetText("Components");
    QzLeftMenu->Banner()->TextId()->SetLabel("User", 506);
    TQzMenuItem* group = nullptr;
    // The loop has no step of its own: the inner loop moves the index past all the pages of a
    // control. It ends because PagesOfControl returns at least 1.
    for (Integer index = 0; index < CtPageCount;) {
        const TCtPageEntry& first = CtPageEntries[index];
        // A group caption opens a new group, and entries without one join the group before. The
        // very first entry must have one, as there is no group to add to until then.
        if (first.GroupCaption) {
            group = NewDemoMenuItem(this, QzLeftMenu->Items(), ItemNameOf("Group " + String(first.GroupCaption)),
                                    first.GroupCaption, first.GroupLabel);
            group->Image()->SetImage("FixImages", first.GroupImage);
            group->SubMenu()->Images()->SetWidth(24);
            group->SubMenu()->Images()->SetHeight(24);
        }
        const Integer pages = PagesOfControl(index);
        TQzMenuItem* control = group;
        if (pages > 1) {
            control = NewDemoMenuItem(this, group, ItemNameOf(first.ControlCaption), first.ControlCaption, -1);
            control->Image()->SetImage("FixImages", first.Image);
        }
        for (Integer page = 0; page < pages; ++page, ++index) {
            const TCtPageEntry& entry = CtPageEntries[index];
            const String caption = pages > 1 ? "Page: " + std::to_string(page + 1) + " of " + std::to_string(pages)
                                             : String(entry.ControlCaption);
            const String name = ItemNameOf(entry.ControlCaption) + (pages > 1 ? std::to_string(page + 1) : "");
            TQzMenuItem* item = NewDemoMenuItem(this, control, name, caption,
                                                pages > 1 ? PageOfLabel(page, pages) : entry.ControlLabel);
            item->Image()->SetImage("FixImages", entry.Image);
            // Items are added in table order, so position n in the list belongs to
            // CtPageEntries[n]. Previous, Next and Start depend on this match.
            FPageList.push_back(item);
            // The class is kept by name and looked up at the click, because the menu is built in
            // the constructor while the pages are registered later, in DoCreate.
            const String pageClass = entry.PageClass;
            const bool keepFormSize = entry.KeepFormSize;
            item->OnClick = [this, pageClass, keepFormSize](TObject* sender) {
                // A page not registered raises the class-not-found error once
                // the position has moved to it, so that Previous and Next go on from there.
                ShowExamplePage(GetClass(pageClass), keepFormSize, dynamic_cast<TQzMenuItem*>(sender), pageClass);
            };
        }
    }
}

// Named as a handler in the form text; it puts up the splash window that CApplicationAfterLoaded
// deletes.
void TFrDemoMain::CApplicationBeforeLoaded(TObject*, bool&) {
    FSplash = nullptr;
    ShowModelessForm(this, FSplash, TFrSplash::StaticClass(), ceoPriorWindow);
    // No page is current yet. From -1, one step forward would land on the first page.
    FPageIndex = -1;
}

void TFrDemoMain::CApplicationAfterLoaded(TObject*, bool&) {
    delete FSplash;
    FSplash = nullptr;
}

// Pages are registered and the shell calls installed before the user can reach the menu. The
// application is null when the form was made without its form text, and its settings are then
// skipped.
void TFrDemoMain::DoCreate() {
    SetDoubleBufferAreaLimit(DemoDoubleBufferAreaLimit);
    RegisterExamplePages();
    InstallPageShellCalls();
    if (CApplication) {
        // One table holds the theme names at its front and the language names from
        // LanguageNamesStart on; the two spans pick them out. The stored hint style is applied
        // further down, after this call, because the choice is kept in the variables package.
        ResumeUnreadPackages(
            *CApplication,
            {std::span(ThemeLanguageNames).first(ThemeNamesCount),
             std::span(ThemeLanguageNames).subspan(LanguageNamesStart, LanguageNamesCount), ControlTourVariablesFile});
        CApplication->Privileges()->SetReadStateDisableControl(true);
        CApplication->Icon()->SetImage("FixImages", 174);
        // The built-in dialogs' check boxes name their three states.
        TQzCheckText* states = CApplication->CfgCommonWnds()->CheckBoxes()->Check()->Text();
        states->SetUnChecked("Inactive");
        states->SetGrayed("Undefine");
        states->SetChecked("Active");
        ApplyStoredHintStyle(*CApplication);
    }
    // Without its database the program runs on: only the data pages miss it.
    try {
        OpenDemoDatabase();
    } catch (Exception&) {
        // The error is reported and goes no further, so the base class still completes the
        // creation below.
        Application->HandleException(this);
    }
    TForm::DoCreate();
}

// Points the alias at the demo folder under the current data folder and opens the database through
// it. An exception passes to DoCreate, while the scope guards put the cursor and the configuration
// mode back on that path too.
void TFrDemoMain::OpenDemoDatabase() {
    TSession* session = Session();
    // In session mode the alias belongs to this session and is not meant for the shared
    // configuration.
    session->SetConfigMode(cmSession);
    TScopeExit restoreMode([session] { session->SetConfigMode(cmAll); });
    // An alias left under this name could point to another folder, so it is replaced and not
    // reused.
    if (session->IsAlias(DemoAlias)) session->DeleteAlias(DemoAlias);
    session->AddStandardAlias(DemoAlias, (std::filesystem::path(GetDataFolder()) / DemoDatabaseFolder).string(),
                              "PARADOX");
    TScreen* screen = Screen;
    if (screen) screen->SetCursor(crHourGlass);
    TScopeExit restoreCursor([screen] {
        if (screen) screen->SetCursor(crDefault);
    });
    // The alias name can be changed only while the database is closed.
    Database1->Close();
    Database1->SetAliasName(DemoAlias);
    Database1->Open();
}

// Replaces the page on show. The order matters: the place in the list is moved first, the old page
// is closed and loses its name, and the buttons and an empty title are set before anything that
// can fail. The new page's caption and picture are shown once it exists.
void TFrDemoMain::ShowExamplePage(TClass formClass, bool keepFormSize, TQzMenuItem* sender, const String& className) {
    const auto found = std::find(FPageList.begin(), FPageList.end(), sender);
    // A sender outside the list, or null, leaves the position unchanged. After Previous or Next
    // this finds the index they have just set.
    if (found != FPageList.end()) FPageIndex = static_cast<Integer>(found - FPageList.begin());
    PanelForm->CloseForm();
    FPageForm = nullptr;
    ForgetClosedPages();
    PreparePage(formClass);
    // A page that cannot be made leaves an empty page view, not the title of the page before.
    ShowPageTitle(nullptr, -1);
    // With a null class this lookup by name raises the error that names the missing class. It
    // stands after PreparePage so that the buttons already match the new position.
    if (!formClass) FindClass(className);
    PanelForm->ShowForm(nullptr, formClass, keepFormSize);
    FPageForm = PanelForm->HostedForm();
    ShowPageTitle(FPageForm, sender ? sender->Image()->Id() : -1);
}

void TFrDemoMain::ForgetClosedPages() {
    // A closed page lives on until its release comes round; without its name
    // it no longer stands in the way of the fresh page of its class.
    for (int index = 0; index < PanelForm->ComponentCount(); ++index) {
        // Components that are not forms are passed over, and the page on show keeps its name.
        // Clearing a name removes nothing from the list, so walking by index stays valid.
        auto* page = dynamic_cast<TCustomForm*>(PanelForm->Components(index));
        if (page && page != PanelForm->HostedForm()) page->SetName(String());
    }
}

// Showing the panel covers Start. The class may be null here, as the check for that comes later in
// ShowExamplePage.
void TFrDemoMain::PreparePage(TClass formClass) {
    if (!PanelMain->Visible()) PanelMain->SetVisible(true);
    FPageClass = formClass;
    UpdatePageButtons();
}

void TFrDemoMain::UpdatePageButtons() {
    // The size is made signed before 1 is taken off: an empty list gives -1 and both buttons are
    // disabled, where unsigned arithmetic would wrap to a huge number. With ten pages, Previous is
    // off at index 0 and Next at index 9.
    const Integer last = static_cast<Integer>(FPageList.size()) - 1;
    SBPrior->SetEnabled(FPageIndex > 0);
    SBNext->SetEnabled(FPageIndex < last);
}

// Called with null and -1 it blanks the title, which ShowExamplePage does before it makes a page.
void TFrDemoMain::ShowPageTitle(TCustomForm* pageForm, Integer imageId) {
    LabComp->Image()->Image()->SetImage("FixImages", imageId);
    LabComp->SetValue(pageForm ? Variant(pageForm->Caption()) : Null());
    LabComp->Invalidate();
}

// Steps by clicking the menu item of the neighbouring page, so a page opens the same way from the
// buttons as from the menu. The guard keeps the index within the list whatever state the button is
// in.
void TFrDemoMain::SBPriorClick(TObject*) {
    if (FPageIndex <= 0) return;
    FPageList[static_cast<size_t>(--FPageIndex)]->Click();
}

void TFrDemoMain::SBNextClick(TObject*) {
    if (FPageIndex >= static_cast<Integer>(FPageList.size()) - 1) return;
    FPageList[static_cast<size_t>(++FPageIndex)]->Click();
}

// Returns to the start view. FPageIndex is left as it is, since the next page opened from the menu
// or by Start sets it again.
void TFrDemoMain::SBCloseClick(TObject*) {
    PanelMain->SetVisible(false);
    PanelForm->CloseForm();
    FPageForm = nullptr;
    ForgetClosedPages();
}

// The first table entry and the front of the list are the same page, so passing that item sets the
// position to 0. The list must not be empty.
void TFrDemoMain::SBInitialClick(TObject*) {
    const TCtPageEntry& first = CtPageEntries[0];
    ShowExamplePage(GetClass(first.PageClass), first.KeepFormSize, FPageList.front(), first.PageClass);
}

// The sender is compared with the hosted page, so that the end of other forms does not disturb the
// page area.
void TFrDemoMain::MainCFormFormDestroy(TObject* sender) {
    // A page that closed itself returns the main form to the start view.
    if (!PanelForm || !sender || sender != PanelForm->HostedForm()) return;
    PanelMain->SetVisible(false);
    // The page is already on its way out, so the box hides it here and is not asked to close it.
    PanelForm->HideForm();
    FPageForm = nullptr;
}

void TFrDemoMain::opExit1Click(TObject*) { MainCForm->CloseForm(mrOk); }

// The dialog needs no member to hold it, unlike the splash window: it is modal, and no other
// method has to reach it. The three commands below work the same way.
void TFrDemoMain::opMConfigClick(TObject*) {
    TCustomForm* form = nullptr;
    ShowModalForm(this, form, TFrConfig1::StaticClass(), ceoPriorWindow);
}

void TFrDemoMain::opThemes1Click(TObject*) {
    TCustomForm* form = nullptr;
    ShowModalForm(this, form, TFrSelConf::StaticClass(), ceoPriorWindow);
}

void TFrDemoMain::opLanguage1Click(TObject*) {
    TCustomForm* form = nullptr;
    ShowModalForm(this, form, TFrSelLang::StaticClass(), ceoPriorWindow);
}

void TFrDemoMain::opAbout1Click(TObject*) {
    TCustomForm* form = nullptr;
    ShowModalForm(this, form, TFrAbout::StaticClass(), ceoPriorWindow);
}

// Prepares what the main form needs before it is created: the classes its text names, the look of
// the splash window and the text itself. Calling it after the form is made would be too late,
// since the packages and the load handlers come from that text.
void RegisterDemoMainForm(const String& dataFolder, Integer minTimeLoad) {
    // The objects in the text are made from their class names, so both component classes must be
    // registered.
    RegisterClasses({TQzCApplication::StaticClass(), TQzPkgImages::StaticClass()});
    // Set ahead of the form because CApplicationBeforeLoaded shows the splash while the
    // application loads.
    SetSplashLook({364, 174, "sb0018", true, "User", 3, SplashTextLabels});
    // Writes a string as a literal of the form text, doubling each quote inside it: it's becomes
    // 'it''s'. Without this a folder name with an apostrophe would end the literal early.
    const auto quoted = [](const String& text) {
        String result = "'";
        for (char c : text) result += c == '\'' ? String("''") : String(1, c);
        return result + "'";
    };
    // The PkgName of QzPkgImages1 is the "FixImages" that the SetImage calls ask for, so the two
    // must stay the same. The event lines name methods published at the top.
    RegisterFormText(TFrDemoMain::StaticClass(),
                     "object FrDemoMain: TFrDemoMain\n"
                     "  object CApplication: TQzCApplication\n"
                     "    Path = " +
                         quoted(dataFolder) + "\n    PathPkgVars = " + quoted(dataFolder) +
                         "\n    MinTimeLoad = " + std::to_string(minTimeLoad) +
                         "\n"
                         "    Scaled = False\n"
                         "    PkgSetupInitMode = rimFILE\n"
                         "    PkgLanguageInitMode = rimFILE\n"
                         "    PkgDisplayInitMode = rimFILE\n"
                         "    PkgVarsInitMode = rimFILE\n"
                         "    PkgSetupFileName = '" +
                         String(ControlTourSetupFile) +
                         ".stp'\n"
                         "    OnBeforeLoaded = CApplicationBeforeLoaded\n"
                         "    OnAfterLoaded = CApplicationAfterLoaded\n"
                         "  end\n"
                         "  object QzPkgImages1: TQzPkgImages\n"
                         "    PkgName = 'FixImages'\n"
                         "    DefaultExt = 'pim'\n"
                         "    InitMode = rimFILE\n"
                         "    FileName = '" +
                         String(FixImagesFile) +
                         "'\n"
                         "  end\n"
                         "  object QzPkgImages2: TQzPkgImages\n"
                         "    PkgName = 'DisplayApp'\n"
                         "    DefaultExt = 'pim'\n"
                         "    InitMode = rimFILE\n"
                         "    FileName = '" +
                         String(DisplayAppFile) +
                         "'\n"
                         "  end\n"
                         "end\n");
}
