/*
 * Runs the main window: a menu, a path row and a scroll box in which forms open as stacks, the
 * windows lists, told apart by key. RegisterDemoMainForm registers the form's text, whose
 * CApplication events drive the start: the splash and the data module are made before DoCreate
 * opens the database, and login mode begins after loading. In login mode the tools are hidden and
 * the login list takes the whole area; when that list is deleted with LoggedIn set, the menu
 * returns, and CloseSession leads back to login. LayOut places the controls again at each resize.
 */
#include "programs/gridtour/forms/demo_main.h"

#include <utility>
#include <vector>

#include "lib/application/application.h"
#include "lib/application/application_services.h"
#include "lib/application/windows_lists.h"
#include "lib/bars/status_bar.h"
#include "lib/bars/status_panel.h"
#include "lib/controls/label.h"
#include "lib/controls/menu_components.h"
#include "lib/controls/menu_engine.h"
#include "lib/controls/menu_item.h"
#include "lib/controls/speed_button.h"
#include "lib/foundation/packages/image_package.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/packages/setup_package.h"
#include "lib/foundation/packages/type_info_values.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/foundation/packages/variables_package.h"
#include "lib/foundation/privileges/privileges_reference.h"
#include "lib/foundation/references/set_references.h"
#include "lib/groups/image_groups.h"
#include "lib/groups/panel_skins.h"
#include "lib/foundation/masks/mask.h"
#include "lib/foundation/runtime/folders.h"
#include "lib/panels/image_form.h"
#include "lib/panels/image_form_header.h"
#include "lib/panels/move_form.h"
#include "lib/panels/scroll_box.h"
#include "platform/classes/class_registry.h"
#include "platform/classes/properties.h"
#include "platform/rtl/keys.h"
#include "platform/windows/messages.h"
#include "platform/windows/windows.h"
#include "programs/common/package_recovery.h"
#include "programs/common/system_menu.h"
#include "programs/common/wd_splash.h"
#include "programs/gridtour/data/data_connection.h"
#include "programs/gridtour/data/gridtour_privileges.h"
#include "programs/gridtour/builder/gridtour_packages.h"
#include "programs/gridtour/builder/shell_image_ids.h"
#include "programs/gridtour/builder/user_strings.h"
#include "programs/gridtour/forms/about_box.h"
#include "programs/gridtour/forms/caption_buttons.h"
#include "programs/gridtour/forms/dock_form.h"
#include "programs/gridtour/forms/gt_form.h"
#include "programs/gridtour/forms/module_forms_registration.h"
#include "programs/gridtour/forms/options_form.h"
#include "programs/gridtour/forms/pickers.h"
#include "programs/gridtour/forms/users_login.h"

TFrDemoMain* FrDemoMain = nullptr;

// The form text in RegisterDemoMainForm refers to these members by name, so a member renamed here
// has to be renamed there too, or its event finds no method.
QZ_PUBLISHED(TFrDemoMain, TForm) {
    field("CApplication", &T::CApplication);
    method("CApplicationBeforeLoaded", &T::CApplicationBeforeLoaded);
    method("CApplicationAfterLoaded", &T::CApplicationAfterLoaded);
}

namespace {

// The key of the login list among the windows lists.
constexpr Integer LoginListKey = 20;
// The menu entries use the keys 0 to 13, 15 to 18 and 21 to 24, which leaves 14, 19 and 20 to the
// about, options and login lists. A new entry must not take one of these, or its forms would share
// that list.
constexpr Integer AboutListKey = 14;
constexpr Integer OptionsListKey = 19;
constexpr Integer MenuWidth = 136;
constexpr Integer TopMargin = 58;
constexpr Integer PathRowHeight = 21;
constexpr Integer BottomMargin = 9;
// Private to this window: EndLoginListSoon posts it and WndProc handles it.
constexpr UINT EndLoginListMessage = WM_APP + 1;
constexpr Integer StatusBarHeight = 22;

// The menu: each entry opens its form class in the windows list of its key;
// an entry that starts a group names the group first.
struct TGtMenuEntry {
    // Null in an entry that continues the group above it. The first entry therefore has to name a
    // group, since BuildMenu adds each entry to the latest one.
    const char* GroupName;
    const char* GroupCaption;
    Integer GroupLabel;
    const char* Name;
    const char* Caption;
    // The caption's label in "User"; with -1 the caption stays as written in the table.
    Integer Label;
    Integer Key;
    const char* FormClass;
    bool KeepFormSize;
    // Of the "FixImages" package: the group's, then the entry's.
    Integer GroupImage;
    Integer Image;
    // The entry belongs to the customers' sub-group of its group.
    bool InCustomers = false;
    // A separator stands before the entry.
    bool AfterSeparator = false;
};

// The groups have to keep the order of GroupPrivileges in BuildMenu, which takes the next
// privilege at each group name: DbGrid, Grid, Tree, DbLookup, Example forms. A group added here
// needs its privilege added there at the same place.
constexpr TGtMenuEntry GtMenuEntries[] = {
    {"miTQzDbGrid", "DbGrid", -1, "miExDbGrid1", "Example 1 (Customers)", 24, 7, "TFrExDbGrid1", false, 17, 27},
    {nullptr, nullptr, -1, "miExDbGrid2", "Example 2 (Customers Invoicing)", 25, 8, "TFrExDbGrid2", false, -1, 27},
    {nullptr, nullptr, -1, "miExDbGrid3", "Example 3 (Products Invoicing)", 26, 9, "TFrExDbGrid3", false, -1, 27},
    {nullptr, nullptr, -1, "miExDbGrid4", "Example 4 (Annual Invoicing)", 27, 10, "TFrExDbGrid4", false, -1, 27},
    {nullptr, nullptr, -1, "miExDbGrid5", "Example 5 (Multiselection)", 190, 18, "TFrExDbGrid5", false, -1, 27},
    {nullptr, nullptr, -1, "miExDbGrid6", "Example 6 (RichEdit)", 255, 24, "TFrExDbGrid6", false, -1, 27},
    {"miTQzGrid", "Grid", 602, "miExGrid1", "Example 1 TQzGrid", 31, 13, "TFrExGrid1", false, 18, 27},
    {nullptr, nullptr, -1, "miExGrid2", "Example 2 TQzGrid", 32, 15, "TFrExGrid2", false, -1, 27},
    {nullptr, nullptr, -1, "miExGrid3", "Example 3 TQzGrid", 246, 21, "TFrExGrid3", false, -1, 27},
    {nullptr, nullptr, -1, "miExGrid4", "Example 4 TQzGrid", 251, 22, "TFrExGrid4", false, -1, 27},
    {"miTQzTree", "Tree", 603, "miExTree1", "Example 1 TQzTree", 178, 16, "TFrExTree1", false, 75, 27},
    {nullptr, nullptr, -1, "miExTree2", "Example 2 TQzTree", 179, 17, "TFrExTree2", false, -1, 27},
    {nullptr, nullptr, -1, "miExTreePrivileges1", "TQzTreePrivileges", -1, 23, "TFrTreePrivileges1", false, -1, 27},
    {"miTQzDbLookupComboBox", "DbLookupCB", -1, "miExDbLookup1", "Example 1 TQzDbLookupComboBox", 130, 11,
     "TFrExDbLookup1", false, 30, 27},
    {nullptr, nullptr, -1, "miExDbLookup2", "Example 2 TQzDbLookupComboBox", 123, 12, "TFrExDbLookup2", false, -1, 27},
    {"miForm", "Example forms", 28, "miExample1", "Example1", -1, 0, "TFrCustomer1", false, 19, 27, true},
    {nullptr, nullptr, -1, "miExample2", "Example2", -1, 6, "TFrCustomer2", false, -1, 27, true},
    {nullptr, nullptr, -1, "miCities", "Cities", 20, 1, "TFrCities1", true, -1, 22},
    {nullptr, nullptr, -1, "miCountries", "Countries", 21, 2, "TFrCountries1", true, -1, 23},
    {nullptr, nullptr, -1, "miPayments", "Payment Type", 157, 3, "TFrPayments1", true, -1, 24},
    {nullptr, nullptr, -1, "miInvoicing", "Invoicing", 158, 5, "TFrInvoicing1", false, -1, 25, false, true},
    {nullptr, nullptr, -1, "miProducts", "Products", 159, 4, "TFrProducts1", false, -1, 26},
};

constexpr Integer SystemMenuButtonHeight = 21;
constexpr Integer CustomersLabel = 19;
constexpr Integer DemoGridLabel = 600;
constexpr Integer CustomersImage = 21;
constexpr Integer CloseSessionImage = 104;
constexpr Integer FrameRightMargin = 8;
// Beyond the frame's sizing corners.
constexpr Integer MoveHandleInset = 13;
constexpr Integer StatusVersionWidth = 90;

// The status bar: the lock keys, the date and time, the insert mode, the
// version, the user logged in and a last empty panel.
struct TGtStatusPanel {
    TQzTypeInfo Kind;
    const char* Mask;
    Integer Width;
};

// The key panels are as wide as their longest text in any of the languages
// ("Bloc Maiusc", "Remplacement") needs with the room the others leave.
constexpr TGtStatusPanel GtStatusPanels[] = {
    {timCapsLock, "", 76},
    {timNumLock, "", 60},
    {timDateTime, "%dmyhns", 130},
    {timInsertMode, "", 90},
    {timProductVersion, "", StatusVersionWidth},
    {timDefault, "", 124},
    {timDefault, "", 60},
};

void SetUserCaption(TQzMenuItem* item, Integer labelId) {
    if (labelId < 0) return;
    TQzMemoryLabel text(String(), false, -1);
    text.SetLabel("User", labelId);
    item->SetCaptionId(&text);
}

}  // namespace

// The order matters: BuildFrame moves the controls that BuildControls made onto the frame,
// BuildMenu fills the panel made there, and LayOut needs them all. FBuilt stays false until then,
// so a resize during the build does not reach controls that do not exist yet.
TFrDemoMain::TFrDemoMain(TComponent* owner) : TForm(owner) {
    SetName("FrDemoMain");
    BuildControls();
    BuildFrame();
    BuildMenu();
    FBuilt = true;
    LayOut();
}

TFrDemoMain::~TFrDemoMain() {
    // The global may point to another form by now, so it is cleared only if it is this one.
    if (FrDemoMain == this) FrDemoMain = nullptr;
    // The companion's own procedure again, for as long as the companion lives.
    if (FCompanionWndProc) SetWindowProc(FCompanionWndProc);
    // The lists close with the scroll box after this form has gone.
    FScrollBox->OnDeleteList = {};
    FScrollBox->OnAddList = {};
    FScrollBox->OnAddForm = {};
    FScrollBox->OnCloseForm = {};
    FScrollBox->OnActiveListChange = {};
}

void TFrDemoMain::BuildFrame() {
    FImageForm = new TQzImageForm(this);
    FImageForm->SetName("QzImageFormMain");
    FImageForm->SetParent(this);
    FImageForm->BeginUpdate();
    FImageForm->SetBackGround()->SetName("sb03");
    FImageForm->Skin()->ImageActivate()->SetImage("User", ShellFrameSkinImage);
    FImageForm->Skin()->ImageDeactivate()->SetImage("User", ShellInactiveFrameSkinImage);
    FImageForm->SetMarginLeft(8);
    FImageForm->SetMarginTop(TopMargin);
    FImageForm->SetMarginRight(8);
    FImageForm->SetMarginBottom(BottomMargin);
    // The form draws its own title and caption buttons.
    FImageForm->Header()->SetVisible(false);
    FImageForm->EndUpdate();
    // Every control of the form lives on the frame.
    while (ControlCount() > 1) {
        // Each control moved leaves this form's list, so the count falls by one until the frame
        // alone is left. The frame must be skipped, wherever it stands, because it cannot become
        // its own parent.
        TControl* control = Controls(0) == FImageForm ? Controls(1) : Controls(0);
        control->SetParent(FImageForm);
    }
    FStatusBar->SetAlign(alBottom);

    // 662 is the client width in the form text, so the buttons first end at 654; LayOut places
    // them again for the real width.
    FCaptionButtons = AddCaptionButtons(this, FImageForm, 662 - FrameRightMargin);
    FMenuButton = new TQzSpeedButton(this);
    FMenuButton->SetName("QzSpeedButton5");
    FMenuButton->SetParent(FImageForm);
    FMenuButton->SetDefaultAction(btaMenu);
    FMenuButton->CaptionId()->SetLabel("User", 529);
    FMenuButton->SetPopupMenu(NewSystemMenu(this, "QzPopupMenu1"));
    // Placed disabled: the frame's own areas move the window by its band and
    // size it by its edges and corners.
    FMoveHandle = new TQzMoveForm(this);
    FMoveHandle->SetName("QzMoveForm1");
    FMoveHandle->SetParent(FImageForm);
    FMoveHandle->SetDirection(mvdMove);
    FMoveHandle->SetEnabled(false);
}

void TFrDemoMain::Resize() {
    TForm::Resize();
    LayOut();
}

void TFrDemoMain::LayOut() {
    // The tools stand at the right edge and the menu, the path and the form
    // area stretch with the window, maximised or resized.
    if (!FBuilt) return;
    const Integer right = ClientWidth() - FrameRightMargin;
    // The value returned is the left edge of the caption buttons, and the menu button ends 6
    // pixels before it (116 - 110).
    const Integer buttonsLeft = PlaceCaptionButtons(FCaptionButtons, right);
    FMenuButton->SetBounds(buttonsLeft - 116, 6, 110, SystemMenuButtonHeight);
    FMoveHandle->SetBoundsRect({MoveHandleInset, MoveHandleInset, ClientWidth() - MoveHandleInset, TopMargin});
    // At a client width of 662, `right` is 654: About spans 584 to 654, the language 494 to 580,
    // the schemes 404 to 490 and the options 324 to 400. BuildControls starts from the same
    // offsets, so change them in both places.
    FSBAbout->SetBoundsRect({right - 70, 30, right, 52});
    FSBLanguage->SetBoundsRect({right - 160, 30, right - 74, 52});
    FSBConfig->SetBoundsRect({right - 250, 30, right - 164, 52});
    FSBOptions->SetBoundsRect({right - 330, 30, right - 254, 52});
    FSBCloseSession->SetBoundsRect({right - 358, 30, right - 334, 52});
    FLabCloseSession->SetBoundsRect({right - 460, 34, right - 362, 52});
    FLaPathW->SetBoundsRect({MenuWidth + 13, TopMargin, right - 70, TopMargin + PathRowHeight});
    // The list buttons end where the path's text does, above the form area.
    const Integer pathBottom = TopMargin + FLaPathW->Height();
    FSBWindowsList->SetBoundsRect({right - 21, pathBottom - 21, right, pathBottom});
    FSBCloseListActive->SetBoundsRect({right - 41, pathBottom - 19, right - 24, pathBottom - 2});
    FSBUnDockActiveList->SetBoundsRect({right - 62, pathBottom - 20, right - 44, pathBottom - 2});
    FPanelMenu->SetHeight(MenuBottom() - TopMargin);
    PlaceScrollBox();
    // Comes after the bounds above because it shifts the close and undock buttons from the
    // windows-list button's new place.
    UpdateListButtons();
}

void TFrDemoMain::PlaceScrollBox() {
    if (LoginMode) {
        // The login list takes the place of the menu and the form area together.
        FScrollBox->SetBounds(FPanelMenu->Left(), FPanelMenu->Top(), ClientWidth() - 2 * FPanelMenu->Left(),
                              MenuBottom() - FPanelMenu->Top());
        return;
    }
    // With the menu 136 wide at 8, the area starts at 149 (8 + 136 + 5), in line with the path
    // label at MenuWidth + 13. The label's actual height is read, so with 21 the area's top is 81
    // (58 + 21 + 2).
    const Integer left = FPanelMenu->Left() + FPanelMenu->Width() + 5;
    const Integer top = FLaPathW->Top() + FLaPathW->Height() + 2;
    FScrollBox->SetBounds(left, top, ClientWidth() - left - 10, MenuBottom() - top);
}

// A picker freed while its pointer is still held here clears that pointer, so that DropDownPicker
// does not delete it a second time.
void TFrDemoMain::Notification(TComponent* component, TOperation operation) {
    TForm::Notification(component, operation);
    if (operation != opRemove) return;
    if (component == FTool1) FTool1 = nullptr;
    if (component == FTool2) FTool2 = nullptr;
}

void TFrDemoMain::BuildControls() {
    NewGtLabel(this, "LaTitle", "Lumatrix Library Suite", {8, 6, 260, 26});
    NewGtLabel(this, "LaSubTitle", "( Grid )", {8, 28, 260, 46});
    // Tools, right-aligned along the top.
    const Integer right = 662 - 8;
    FSBAbout = NewGtButton(this, "SBAbout", "About", 160, {right - 70, 30, right, 52});
    FSBLanguage = NewGtButton(this, "SBLanguage", "English", 17, {right - 160, 30, right - 74, 52});
    FSBConfig = NewGtButton(this, "SBConfig", "Schemes", 7, {right - 250, 30, right - 164, 52});
    FSBOptions = NewGtButton(this, "SBOptions", "Options", 201, {right - 330, 30, right - 254, 52});
    FSBCloseSession = NewGtButton(this, "SBCloseSession", "", -1, {right - 358, 30, right - 334, 52});
    FSBCloseSession->Image()->Image()->SetImage("FixImages", CloseSessionImage);
    SetGtHint(FSBCloseSession, 245, "Close session");
    FLabCloseSession = NewGtLabel(this, "LabCloseSession", "Close session", {right - 460, 34, right - 362, 52}, 245);
    FLabCloseSession->Mask()->SetText(">sadw");
    FSBCloseSession->OnClick = [this](TObject*) { CloseSession(); };
    FSBConfig->OnClick = [this](TObject*) { PickScheme(); };
    FSBOptions->OnClick = [this](TObject*) {
        FScrollBox->WindowsLists()->ShowForm(OptionsListKey, nullptr, TFrOptions1::StaticClass(), true, 0, bttSelect);
    };
    FSBAbout->OnClick = [this](TObject*) {
        FScrollBox->WindowsLists()->ShowForm(AboutListKey, nullptr, TFrAbout1::StaticClass(), true, 0, bttNoSelect);
    };
    FSBLanguage->OnClick = [this](TObject*) { PickLanguage(); };
    // The arrow beside these two buttons does what the button does. The loop copies OnClick, so it
    // has to stay below the lines that set it.
    for (TQzSpeedButton* tool : {FSBConfig, FSBLanguage}) {
        tool->ButtonDown()->SetVisible(true);
        tool->ButtonDown()->Image()->Image()->SetImage("User", ShellDropArrowImage);
        tool->OnDownClick = tool->OnClick;
    }
    FLabCloseSession->OnClick = [this](TObject*) { CloseSession(); };

    // The path row: the captions of the active list and the list buttons.
    FLaPathW = NewGtLabel(this, "LaPathW", "", {MenuWidth + 13, TopMargin, right - 70, TopMargin + PathRowHeight});
    // Too small for their captions, the list buttons show pictures and tell
    // what they do in their hints.
    FSBWindowsList = NewGtPictureButton(this, "SBWindowsList", ShellWindowsListImage, 197, "Active Lists");
    FSBCloseListActive = NewGtPictureButton(this, "SBCloseListActive", ShellCloseListImage, 200, "Close Active List");
    FSBUnDockActiveList =
        NewGtPictureButton(this, "SBUnDockActiveList", ShellUndockListImage, 257, "Undocking current list of windows.");
    FSBCloseListActive->OnClick = [this](TObject*) { FScrollBox->WindowsLists()->CloseActiveList(); };
    FSBUnDockActiveList->OnClick = [this](TObject*) { UnDockActiveList(); };
    FPMWindowsList = NewWindowsListMenu(this);
    // The menu is filled at each click, because lists come and go between two clicks.
    FSBWindowsList->OnClick = [this](TObject*) {
        FillWindowsListMenu(FPMWindowsList);
        FSBWindowsList->DropDownMenu(FPMWindowsList, eclBottomRight);
    };

    FPanelMenu = new TQzPanelMenu(this);
    FPanelMenu->SetName("PanelMenu");
    FPanelMenu->SetParent(this);
    // 464 is the client height in the form text, so the menu starts 375 high (464 - 58 - 9 - 22),
    // which is what LayOut works out from MenuBottom at that size.
    FPanelMenu->SetBounds(8, TopMargin, MenuWidth, 464 - TopMargin - BottomMargin - StatusBarHeight);
    FPanelMenu->SetAlignMenu(almLeft);
    FPanelMenu->Banner()->SetVisible(true);
    FPanelMenu->Banner()->SetText("Demo Grid");
    FPanelMenu->Banner()->TextId()->SetLabel("User", DemoGridLabel);
    // The menu widens to its longest caption in another language: the form
    // area beside it moves over.
    FPanelMenu->OnResize = [this](TObject*) {
        // The panel may resize while it is still being set up, before the scroll box exists;
        // FBuilt holds the call back until then.
        if (FBuilt) PlaceScrollBox();
    };

    FScrollBox = new TQzScrollBox(this);
    FScrollBox->SetName("ScrollBox");
    FScrollBox->SetParent(this);
    FScrollBox->SetUniqueForm(false);
    FScrollBox->OnDeleteList = [this](TObject* sender, TQzWindowsList* list) { ScrollBoxDeleteList(sender, list); };
    FScrollBox->OnAddList = [this](TObject*, TQzWindowsList*) { UpdateListButtons(); };
    FScrollBox->OnAddForm = [this](TObject*, TQzCForm* companion) {
        if (companion->WindowsList()) ShowPath(companion->WindowsList()->GetCaptions(" / "));
    };
    // Adding and closing a form both read the path afresh from the form's own list; a form that is
    // in no list leaves the path as it is.
    FScrollBox->OnCloseForm = FScrollBox->OnAddForm;
    // Without an active list the path is emptied, so that the captions of a closed list do not
    // stay behind.
    FScrollBox->OnActiveListChange = [this](TObject*) {
        ShowPath(FScrollBox->WindowsLists()->ActiveList() ? FScrollBox->WindowsLists()->GetCaptions(" / ") : String());
    };

    FStatusBar = new TQzStatusBar(this);
    FStatusBar->SetName("QzStatusBar1");
    FStatusBar->SetParent(this);
    FStatusBar->SetAlign(alBottom);
    for (const TGtStatusPanel& entry : GtStatusPanels) {
        TQzStatusBarPanel* panel = FStatusBar->Panels()->Add();
        panel->SetTypeInfo(entry.Kind);
        panel->SetWidth(entry.Width);
        // An empty mask is not passed on, which leaves the panel with the one it has for its kind.
        if (*entry.Mask) panel->Mask()->SetText(entry.Mask);
    }
}

void TFrDemoMain::BuildMenu() {
    FPanelMenu->SetScroll(true);
    // Each group's picture stands above its text.
    FPanelMenu->Images()->SetVisible(true);
    FPanelMenu->Images()->SetLayout(iclTop);
    // Each group of the menu shows as its privilege allows.
    constexpr TGtPrivilege GroupPrivileges[] = {gpvDbGrid, gpvGrid, gpvTree, gpvDbLookup, gpvExampleForms};
    const TGtPrivilege* groupPrivilege = GroupPrivileges;
    TQzMenuItem* group = nullptr;
    TQzMenuItem* customers = nullptr;
    for (const TGtMenuEntry& entry : GtMenuEntries) {
        if (entry.GroupName) {
            group = new TQzMenuItem(this);
            group->Privilege()->SetId(*groupPrivilege++);
            group->SetName(entry.GroupName);
            group->SetCaption(entry.GroupCaption);
            SetUserCaption(group, entry.GroupLabel);
            group->Image()->SetImage("FixImages", entry.GroupImage);
            FPanelMenu->Items()->Add(group);
        }
        // The sub-group is made at the first entry that belongs to it and so takes that entry's
        // place in the group: Example1 creates it, Example2 joins it. It is made once, so all such
        // entries have to belong to the same group.
        if (entry.InCustomers && !customers) {
            customers = new TQzMenuItem(this);
            customers->SetName("MiCustomers");
            customers->SetCaption("Customers");
            SetUserCaption(customers, CustomersLabel);
            customers->Image()->SetImage("FixImages", CustomersImage);
            group->Add(customers);
        }
        if (entry.AfterSeparator) {
            auto* separator = new TQzMenuItem(this);
            // The caption "-" is what makes a menu item a separator line, so it needs neither name
            // nor handler.
            separator->SetCaption("-");
            group->Add(separator);
        }
        auto* item = new TQzMenuItem(this);
        item->SetName(entry.Name);
        item->SetCaption(entry.Caption);
        SetUserCaption(item, entry.Label);
        item->Image()->SetImage("FixImages", entry.Image);
        // Each handler captures its own copies, and the class is looked up by name only at the
        // click.
        const String formClass = entry.FormClass;
        const Integer key = entry.Key;
        const bool keepFormSize = entry.KeepFormSize;
        item->OnClick = [this, formClass, key, keepFormSize](TObject*) { OpenMenuForm(key, formClass, keepFormSize); };
        (entry.InCustomers ? customers : group)->Add(item);
    }
}

void TFrDemoMain::OpenMenuForm(Integer key, const String& formClass, bool keepFormSize) {
    // A module whose form is not part of the program yet has no class to make.
    if (TClass found = GetClass(formClass))
        FScrollBox->WindowsLists()->ShowForm(key, nullptr, found, keepFormSize, 0, bttNoSelect);
}

// Relies on CApplicationBeforeLoaded having made FDataMod, which OpenDemoDatabase dereferences.
// The settings are read only if there is a CApplication.
void TFrDemoMain::DoCreate() {
    LoginMode = SuperUser = LoggedIn = false;
    if (CApplication) {
        // Precedes the ReadBool calls below, since the options they read come from the variables
        // package, one of those resumed here. Both options count as on if nothing is stored.
        ResumeUnreadPackages(*CApplication, {GridTourDisplayFiles, GridTourLanguages, GridTourVariablesFile});
        DefineGridTourPrivileges(*CApplication->Privileges());
        FScrollBox->SetMultiList(CApplication->PkgVars()->ReadBool("General/Options1/MultiList", true));
        EmbeddedNivel = CApplication->PkgVars()->ReadBool("General/Options1/EmbeddedNivel", true);
    }
    UpdateListButtons();
    OpenDemoDatabase(*FDataMod, GetDataFolder());
    // The procedure installed at this moment is kept and wrapped: QuitGuardWndProc passes messages
    // on to it, and the destructor puts it back. Saving it after the SetWindowProc call would make
    // the guard call itself without end.
    FCompanionWndProc = WindowProc();
    SetWindowProc(TWndMethod(this, &TFrDemoMain::QuitGuardWndProc));
    TForm::DoCreate();
}

void TFrDemoMain::QuitGuardWndProc(TMessage& message) {
    // Returning without passing WM_CLOSE on keeps the window open, as nothing behind this guard
    // learns of the request. Other messages go through unchanged.
    if (message.Msg == WM_CLOSE && !EveryListMayClose()) return;
    FCompanionWndProc(message);
}

// This window's lists come first, then those of the dock forms; the first refusal ends the check,
// and the later holders are not asked.
bool TFrDemoMain::EveryListMayClose() {
    if (!ListsMayClose(this, FScrollBox->WindowsLists())) return false;
    for (TFrDockForm* dock : DockFormsOnScreen())
        if (!ListsMayClose(dock, dock->ScrollBoxDock()->WindowsLists())) return false;
    return true;
}

bool TFrDemoMain::ListsMayClose(TCustomForm* holder, TQzWindowsLists* lists, Integer keptKey) {
    for (Integer i = 0; i < lists->Count(); ++i) {
        TQzWindowsList* list = lists->GetList(i);
        // Lets a caller leave one list out of the check by its key.
        if (list->Key() == keptKey) continue;
        for (Integer j = list->Count() - 1; j >= 0; --j) {
            TQzCForm* companion = list->Items(j);
            // Passed over without a question: an empty place in the list, a companion whose form
            // is gone, and a form with nothing pending.
            if (!companion || !companion->Form() || !companion->HasPendingChanges()) continue;
            // Where the user sees what the question is about.
            if (j == list->Count() - 1 && !companion->Floating()) {
                holder->BringToFront();
                lists->SetActiveList(list->Key());
            }
            return companion->Form()->CloseQuery();
        }
    }
    return true;
}

void TFrDemoMain::CApplicationBeforeLoaded(TObject*, bool&) {
    FSplash = nullptr;
    // The splash shows before the form's creation, which would set its look
    // too late.
    SetSplashLook({253, 238, "sb0119", false, "FixImages", ShellSplashImage});
    ShowModelessForm(this, FSplash, TFrSplash::StaticClass(), ceoPriorWindow);
    // Made this early because DoCreate opens the database through it.
    FDataMod = new TFrDataMod1(this);
}

void TFrDemoMain::CApplicationAfterLoaded(TObject*, bool&) {
    // The splash goes before the login list appears; the pointer is cleared so that it does not
    // refer to a deleted form.
    delete FSplash;
    FSplash = nullptr;
    EnterLoginMode();
}

// The undock button is not among these: EnterLoginMode hides it itself, and UpdateListButtons
// shows it again when there is a list to undock.
void TFrDemoMain::SetToolsVisible(bool visible) {
    // Buttons and labels through their own setters: they keep the wish their
    // privilege is applied to, which a later UpdateListButtons compares with.
    for (TQzSpeedButton* button :
         {FSBOptions, FSBConfig, FSBLanguage, FSBAbout, FSBCloseSession, FSBCloseListActive, FSBWindowsList})
        button->SetVisible(visible);
    for (TQzLabel* label : {FLaPathW, FLabCloseSession}) label->SetVisible(visible);
    FPanelMenu->SetVisible(visible);
}

void TFrDemoMain::EnterLoginMode() {
    // Set before the other steps because they depend on it: PlaceScrollBox then gives the login
    // list the whole area, and UpdateListButtons returns at once, so a resize during login does
    // not bring the hidden list buttons back.
    LoginMode = true;
    SetToolsVisible(false);
    FSBUnDockActiveList->SetVisible(false);
    PlaceScrollBox();
    FScrollBox->WindowsLists()->ShowForm(LoginListKey, nullptr, TFrUsers1T::StaticClass(), false, 0, bttNone);
}

// Called for each list deleted from the scroll box. Only the login list, and only with LoggedIn
// set, ends login mode; if it closes without a login, the tools stay hidden.
void TFrDemoMain::ScrollBoxDeleteList(TObject*, TQzWindowsList* list) {
    UpdateListButtons();
    if (list->Key() != LoginListKey || !LoggedIn) return;
    SetToolsVisible(true);
    LoginMode = false;
    // LoginMode has to be false by now, as both calls test it; the UpdateListButtons call at the
    // top returned early for that reason. The second one also hides the close button that
    // SetToolsVisible has just shown, if no list is open.
    PlaceScrollBox();
    UpdateListButtons();
    // Item 5 is the sixth row of GtStatusPanels, the user's panel. If the rows are reordered, this
    // index and the one in CloseSession have to follow.
    FStatusBar->Panels()->Items(5)->SetValue(Variant(UserCode));
}

void TFrDemoMain::UpdateListButtons() {
    if (LoginMode || !FScrollBox) return;
    const bool anyList = FScrollBox->WindowsLists()->Count() > 0;
    // The button is needed when several lists are allowed and at least one is open, or when there
    // is a dock form, even if this window holds no list itself.
    FSBWindowsList->SetVisible((FScrollBox->MultiList() && anyList) ||
                               TQzWindowsLists::CountFormsOfClass(TFrDockForm::StaticClass()) > 0);
    // The row closes up when the windows-list button is hidden. At a client width of 662 that
    // button stands at 633, the close button at 613 (633 - 17 - 3) and the undock button at 592
    // (613 - 18 - 3); without it the close button moves to 633 and the undock button to 612.
    FSBCloseListActive->SetLeft(FSBWindowsList->Visible() ? FSBWindowsList->Left() - FSBCloseListActive->Width() - 3
                                                          : FSBWindowsList->Left());
    FSBUnDockActiveList->SetLeft(FSBCloseListActive->Left() - FSBUnDockActiveList->Width() - 3);
    FSBCloseListActive->SetVisible(anyList);
    FSBUnDockActiveList->SetVisible(anyList);
}

void TFrDemoMain::OpenFormInList(TQzScrollBox* scrollBox, TClass formClass, bool keepFormSize, Integer returnField,
                                 TQzButtonsType stateButtons, TQzCForm* callerCompanion) {
    TQzWindowsLists* lists = scrollBox->WindowsLists();
    // The new form joins the list only if its caller sits in one, is not floating and
    // EmbeddedNivel is on. In every other case, a null caller included, it opens modally, and
    // `keepFormSize` is not used.
    const bool callerEmbedded = callerCompanion && callerCompanion->WindowsList() && !callerCompanion->Floating();
    if (!callerEmbedded || !EmbeddedNivel) lists->ShowFormModal(-1, nullptr, formClass, returnField, stateButtons);
    else lists->ShowForm(-1, nullptr, formClass, keepFormSize, returnField, stateButtons);
}

// Null for a null companion, for one without windows lists and for lists held by something other
// than a TQzScrollBox, so callers have to test the result.
TQzScrollBox* TFrDemoMain::FormScrollBox(const TQzCForm* companion) {
    TQzWindowsLists* lists = companion ? companion->GetWindowsLists() : nullptr;
    return lists ? dynamic_cast<TQzScrollBox*>(lists->ScrollBox()) : nullptr;
}

void TFrDemoMain::EndLoginListSoon() {
    // The password form is still closing inside the login list's stack; the
    // list ends once that close is over.
    PostMessage(Handle(), EndLoginListMessage, 0, 0);
}

void TFrDemoMain::WndProc(TMessage& message) {
    if (message.Msg != EndLoginListMessage) return TForm::WndProc(message);
    // Looked up again on arrival, because the list may have gone between the posting and the
    // handling of the message.
    if (TQzWindowsList* login = FScrollBox->WindowsLists()->FindList(LoginListKey)) login->CloseAll();
}

void TFrDemoMain::UnDockActiveList() {
    TQzWindowsLists* lists = FScrollBox->WindowsLists();
    if (!lists->ActiveList()) return;
    // Owned by this form, so that a dock form left at the end goes with it.
    lists->UndockActiveList(CreateNewForm<TFrDockForm>(this), TFrDockForm::StaticClass());
    // This window now has one list less and there is one dock form more, so the windows-list
    // button may have to show although no list is left here.
    UpdateListButtons();
}

// The dock forms' lists close first, then this window's. A refusal stops it at once: the session
// goes on, but whatever was closed before stays closed. Login mode therefore starts only when all
// the lists have agreed to close.
void TFrDemoMain::CloseSession() {
    for (TFrDockForm* dock : DockFormsOnScreen()) {
        if (!dock->ScrollBoxDock()->WindowsLists()->CloseAll()) return;
        // The dock form closes itself with its last list; one that had
        // none closes here.
        if (!dock->ComponentState().Contains(csDestroying) && dock->Visible()) dock->CForm()->CloseForm(mrOk);
    }
    if (!FScrollBox->WindowsLists()->CloseAll()) return;
    EnterLoginMode();
    FStatusBar->Panels()->Items(5)->ClearValue();
}

// `picker` refers to the member itself, FTool1 or FTool2. If the form is freed while it is dropped
// down, Notification sets that member to null, and the delete below then does nothing.
TModalResult TFrDemoMain::DropDownPicker(TCustomForm*& picker, TClass pickerClass, TControl* button) {
    const TModalResult result = ShowDropDownFormAt(this, picker, pickerClass, eclBottomLeft, button);
    // A picker is made for each drop-down: one left over would keep its
    // name from the next.
    delete picker;
    picker = nullptr;
    return result;
}

void TFrDemoMain::PickScheme() {
    // Anything but mrOk leaves the caption buttons as they are; otherwise they are styled again to
    // match the display file now in use.
    if (DropDownPicker(FTool1, TFrTool1::StaticClass(), FSBConfig) != mrOk || !CApplication) return;
    StyleCaptionButtons(FCaptionButtons, CApplication->PkgSetup()->DisplayFileName());
}

void TFrDemoMain::PickLanguage() {
    // The list takes a language as soon as it is highlighted, so the path
    // follows whichever key closed it.
    DropDownPicker(FTool2, TFrTool2::StaticClass(), FSBLanguage);
    ShowPath(FScrollBox->WindowsLists()->ActiveList() ? FScrollBox->WindowsLists()->GetCaptions(" / ") : String());
    // Each dock form shows a path of its own, which has to be written again in the new language
    // too.
    for (TFrDockForm* dock : DockFormsOnScreen()) dock->ShowActivePath();
}

// At a client height of 464 this is 433 (464 - 9 - 22), which gives the menu 375 from its top at
// 58.
Integer TFrDemoMain::MenuBottom() const {
    // The menu sizes itself to its entries; the area it heads reaches the status bar.
    return ClientHeight() - BottomMargin - StatusBarHeight;
}

void TFrDemoMain::ShowPath(const String& captions) { FLaPathW->SetValue(Variant(captions)); }

// Has to run before the form is created, as its text names the classes registered here. The data
// folder serves as both the application's path and the path of its variables.
void RegisterDemoMainForm(const String& dataFolder, Integer minTimeLoad) {
    RegisterClasses({TQzCApplication::StaticClass(), TQzCForm::StaticClass(), TQzPkgImages::StaticClass()});
    RegisterModuleForms();
    // Doubles each quote inside the text, as form text requires: a folder named D'Or becomes
    // 'D''Or'. Without this the quote would end the string early and the rest of the form could
    // not be read.
    const auto quoted = [](const String& text) {
        String result = "'";
        for (char c : text) result += c == '\'' ? String("''") : String(1, c);
        return result + "'";
    };
    // The client size of 662 by 464 is repeated as plain numbers in BuildFrame and BuildControls,
    // so it has to be changed there as well. The two event names have to match those published at
    // the top.
    RegisterFormText(TFrDemoMain::StaticClass(),
                     "object FrDemoMain: TFrDemoMain\n"
                     "  Caption = 'DemoMain'\n"
                     "  ClientWidth = 662\n"
                     "  ClientHeight = 464\n"
                     "  KeyPreview = True\n"
                     "  ShowHint = True\n"
                     "  object CApplication: TQzCApplication\n"
                     "    Path = " +
                         quoted(dataFolder) + "\n    PathPkgVars = " + quoted(dataFolder) +
                         "\n"
                         "    MinTimeLoad = " +
                         std::to_string(minTimeLoad) +
                         "\n"
                         "    PkgSetupInitMode = rimFILE\n"
                         "    PkgLanguageInitMode = rimFILE\n"
                         "    PkgDisplayInitMode = rimFILE\n"
                         "    PkgVarsInitMode = rimFILE\n"
                         "    PkgSetupFileName = 'Setup.stp'\n"
                         "    OnBeforeLoaded = CApplicationBeforeLoaded\n"
                         "    OnAfterLoaded = CApplicationAfterLoaded\n"
                         "  end\n"
                         // The companion keeps the form's place and size for the next start.
                         "  object CForm: TQzCForm\n"
                         "    PkgVars = 'User'\n"
                         "    Style = fmsSizeable\n"
                         "    Caption = 'DemoMain'\n"
                         "  end\n"
                         "  object PkgImages: TQzPkgImages\n"
                         "    PkgName = 'FixImages'\n"
                         "    DefaultExt = 'pim'\n"
                         "    InitMode = rimFILE\n"
                         "    FileName = 'FixImages'\n"
                         "  end\n"
                         "end\n");
}
