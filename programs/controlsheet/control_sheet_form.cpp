/*
 * Builds the main window of a sample program in code and switches it between two colour
 * configurations. The constructor runs the Create methods in a fixed order, because later ones use
 * objects that earlier ones made. Menu items carry a Tag that the click handlers turn into a page
 * or a configuration index. The companion's registry events load and save the chosen
 * configuration, and while the program runs the check mark of QzMenuItem11 is what tells which one
 * is active. Resizing works from distances measured once, at the end of construction.
 */
#include "programs/controlsheet/control_sheet_form.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "lib/application/application.h"
#include "lib/application/common_windows.h"
#include "lib/application/form_companion.h"
#include "lib/bars/progress_bar.h"
#include "lib/bars/status_bar.h"
#include "lib/bars/status_panel.h"
#include "lib/controls/label.h"
#include "lib/controls/menu_components.h"
#include "lib/controls/menu_item.h"
#include "lib/controls/speed_button.h"
#include "lib/foundation/packages/display_package.h"
#include "lib/foundation/packages/image_package.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/packages/language_package.h"
#include "lib/foundation/packages/setup_package.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/foundation/packages/variables_package.h"
#include "lib/foundation/privileges/privileges_package.h"
#include "lib/foundation/references/set_references.h"
#include "lib/groups/config_groups.h"
#include "lib/groups/config_scroll_bars.h"
#include "lib/groups/control_text_groups.h"
#include "lib/groups/panel_skins.h"
#include "lib/groups/shape_groups.h"
#include "lib/groups/text_groups.h"
#include "lib/panels/image_form.h"
#include "lib/panels/page_control.h"
#include "lib/panels/tab_items.h"
#include "platform/classes/class_registry.h"
#include "programs/common/system_menu.h"
#include "programs/controlsheet/control_sheet_pages.h"
#include "programs/samples/stored_packages.h"

const TStoredPackages& ControlSheetStoredPackages();

QZ_DEFINE_CLASS(TForm1)

TForm1* Form1 = nullptr;

namespace {

// The seven set names a colour configuration gives, by the item's Tag.
struct TSheetConfiguration {
    const char* FormBackGround;
    const char* LastPanelBackGround;
    const char* ScrollButtonsBackGround;
    const char* TabsBackGround;
    const char* Label2Color;
    const char* Label3Color;
    const char* PopupBackGround;
};

// Where the chosen configuration is kept in the variables package: 0 or 1.
const char* const ConfigurationPath = "General/Configuration";

// Row 0 repeats the set names the Create methods give, so starting with it needs no call to
// ApplyConfiguration. A name changed in one place has to change in the other, or going back to
// Configuration 1 would not restore the starting look.
constexpr TSheetConfiguration SheetConfigurations[] = {
    {"sb10", "sb09", "sb09", "sb01", "sc03", "sc18", "sb10"},
    {"sb09", "sb10", "sb10", "sb04", "sc01", "sc14", "sb09"},
};

// Needs form.ImageForm, so the frame must exist before the call. The labels span x 8 to 72, inside
// the frame's left margin of 74; with a height of 60 the two run from 190 to 250 and from 255 to
// 315 and do not overlap.
TQzLabel* NewSloganLabel(TForm1& form, const char* name, const String& text, const char* color, int top) {
    auto* label = new TQzLabel(&form);
    label->SetName(name);
    label->SetParent(form.ImageForm);
    // A column of the frame's left margin: the lines wrap in it.
    label->SetAutoSize(false);
    label->SetBounds(8, top, 64, 60);
    label->Mask()->SetText("%sadw");
    label->SetValue(text);
    label->Text()->SetWordWrap(true);
    label->Text()->SetFontStyle(fos3D);
    label->Text()->SetColText()->SetName(color);
    label->Text()->SetColShadow()->SetName("sc10");
    return label;
}

// The form is passed as owner so that FindComponent can reach the item by name later; the parent
// decides which submenu it stands in.
TQzMenuItem* NewMenuItem(TComponent* owner, TQzMenuItem* parent, const char* name, const String& caption) {
    auto* item = new TQzMenuItem(owner);
    item->SetName(name);
    item->SetCaption(caption);
    parent->Add(item);
    return item;
}

}  // namespace

TForm1::TForm1(TComponent* owner) : TForm(owner) {
    SetName("Form1");
    SetCaption("Form1");
    SetClientWidth(508);
    SetClientHeight(338);
    SetKeyPreview(true);
    SetBorderIcons(TBorderIcons{biSystemMenu, biMinimize, biMaximize, biHelp});
    // The caption buttons of the skinned frame are speed buttons.
    if (!ImageFormPartners().CreateCaptionButton) InstallSpeedButtonPartners();
    // The order matters: CreatePackages sets QzCApplication1 and CForm, and CreateFrame makes
    // ImageForm, the parent of the panel menu, the pages and the status bar. It also makes
    // QzSpeedButton5, to which CreatePopupMenu attaches its menu.
    CreatePackages();
    CreateFrame();
    CreatePopupMenu();
    CreatePanelMenu();
    CreatePageControl();
    CreateStatusBar();
    // As loading the form would: the frame takes the form's border away for its skin.
    ImageForm->UpdateState();
    // Comes after UpdateState, because the distances it stores must be taken from the frame as it
    // stands once the border is settled.
    FollowTheFrame();
    OnCreate = [this](TObject* sender) { FormCreate(sender); };
}

TForm1::~TForm1() {
    // The companion keeps the chosen configuration when the window goes: it
    // goes while this form still exists to be asked.
    Destroying();
    // Once this body ends the object is no longer a TForm1, so the companion's handlers, which
    // call its methods, have to run before that. The test skips a form that has no window.
    if (HandleAllocated()) DestroyHandle();
}

void TForm1::CreatePackages() {
    const TStoredPackages& stored = ControlSheetStoredPackages();
    QzCApplication1 = NewStoredApplication(this, stored, "ControlSheet");
    QzPkgImages1 = NewStoredImages(this, stored);
    ConfigureCommonLook();
    CForm = new TQzCForm(this);
    CForm->SetName("CForm");
    CForm->SetPkgVars("User");
    CForm->SetStyle(fmsSizeable);
    CForm->SetIdentInt(0);
    // The handlers are only attached here. Both look up QzMenuItem11 without a null test, so they
    // must not fire before CreatePanelMenu has made it.
    CForm->OnLoadRegistry = [this](TObject* sender) { CFormLoadRegistry(sender); };
    CForm->OnSaveRegistry = [this](TObject* sender) { CFormSaveRegistry(sender); };
}

// The look the library's own windows, menus and scroll bars take from the application.
void TForm1::ConfigureCommonLook() {
    QzCApplication1->CfgPopupMenus()->SetBackGround()->SetName("sb10");
    TQzCfgVertScrollBar& bar = *QzCApplication1->CfgScrollBars()->VertScrollBar();
    bar.SetStyle(sbsCustom);
    bar.ButtonDec()->SetShape(shaEllipse);
    bar.ButtonInc()->SetShape(shaEllipse);
    TQzCheckText& texts = *QzCApplication1->CfgCommonWnds()->CheckBoxes()->Check()->Text();
    texts.SetChecked("Active");
    texts.SetUnChecked("Inactive");
    texts.SetGrayed("Undefine");
}

void TForm1::CreateFrame() {
    ImageForm = new TQzImageForm(this);
    ImageForm->SetName("ImageForm");
    ImageForm->SetParent(this);
    ImageForm->BeginUpdate();
    ImageForm->SetBackGround()->SetName("sb10");
    ImageForm->Skin()->ImageActivate()->SetImage("User", 10);
    ImageForm->SetMarginLeft(74);
    ImageForm->SetMarginRight(4);
    ImageForm->SetMarginBottom(4);
    ImageForm->EndUpdate();

    Label1 = new TQzLabel(this);
    Label1->SetName("Label1");
    Label1->SetParent(ImageForm);
    Label1->SetBounds(80, 4, 300, 22);
    Label1->SetValue("Lumatrix Library Suite");
    Label1->Text()->SetFontStyle(fos3D);
    Label1->Text()->SetColText()->SetName("sc01");
    Label1->Text()->SetColShadow()->SetName("sc10");
    Label2 = NewSloganLabel(*this, "Label2", "Skins, sets and texts from packages", "sc03", 190);
    Label3 = NewSloganLabel(*this, "Label3", "One library, every control", "sc18", 255);

    struct TCaptionButton {
        const char* Name;
        TQzDefaultAction Action;
        Integer Image;
        Integer Caption;
    };
    static constexpr TCaptionButton CaptionButtons[] = {
        {"QzSpeedButton1", btaMinimize, 93, 99},
        {"QzSpeedButton2", btaMaximize, 95, 100},
        {"QzSpeedButton3", btaClose, 96, 101},
        {"QzSpeedButton4", btaRestore, 94, 96},
    };
    // Each button is 18 wide and the step is 19, which leaves one pixel between them: they stand
    // at 430, 449, 468 and 487, the last ending at 505 in a client width of 508. FollowTheFrame
    // finds them by the names in the table, so a renamed or added button must be changed there as
    // well.
    int left = 430;
    for (const TCaptionButton& entry : CaptionButtons) {
        auto* button = new TQzSpeedButton(this);
        button->SetName(entry.Name);
        button->SetParent(ImageForm);
        button->SetBounds(left, 4, 18, 18);
        button->SetDefaultAction(entry.Action);
        button->Image()->Image()->SetImage("System", entry.Image);
        button->CaptionId()->SetLabel("System", entry.Caption);
        // An 18-pixel button has room for its picture only; the caption stays its name for hints.
        button->Text()->SetVisible(false);
        button->SetColBox()->SetName("sc01");
        left += 19;
    }
    QzSpeedButton5 = new TQzSpeedButton(this);
    QzSpeedButton5->SetName("QzSpeedButton5");
    QzSpeedButton5->SetParent(ImageForm);
    QzSpeedButton5->SetBounds(4, 4, 64, 22);
    QzSpeedButton5->SetDefaultAction(btaMenu);
    QzSpeedButton5->CaptionId()->SetLabel("User", 529);
    QzSpeedButton5->SetCursor(crHandPoint);
}

void TForm1::CreatePopupMenu() {
    QzPopupMenu1 = NewSystemMenu(this, "QzPopupMenu1");
    QzPopupMenu1->SetBorderStyle(bos3D);
    QzPopupMenu1->SetBackGround()->SetName("sb10");
    QzSpeedButton5->SetPopupMenu(QzPopupMenu1);
}

void TForm1::CreatePanelMenu() {
    QzPanelMenu1 = new TQzPanelMenu(this);
    QzPanelMenu1->SetName("QzPanelMenu1");
    QzPanelMenu1->SetParent(ImageForm);
    QzPanelMenu1->SetBounds(4, 30, 64, 150);
    // The items stand in a column; the panel keeps its place in the frame's left margin.
    QzPanelMenu1->SetAlignMenu(almLeft);
    QzPanelMenu1->SetBackGround()->SetName("sb06");
    QzPanelMenu1->Texts()->SetVisible(false);
    QzPanelMenu1->Images()->SetVisible(true);
    QzPanelMenu1->Images()->SetWidth(40);
    QzPanelMenu1->Images()->SetHeight(40);
    // The items show pictures alone: their hints say what each one does.
    QzPanelMenu1->SetShowHint(true);

    TQzMenuItem* pages = NewMenuItem(this, QzPanelMenu1->Items(), "QzMenuItem1", "Pages");
    pages->SetHint("Pages");
    pages->Image()->SetImage("Images", 3);
    static const char* const PageNames[] = {"About", "Labels",       "Edits1",  "Edits2",
                                            "Bars",  "ProgressBars", "Buttons", "More"};
    // Tags run from 0 for About to 7 for More, and QzMenuItem4Click passes them straight to the
    // page control as its value, so the names must stay in the order of the pages.
    Integer tag = 0;
    for (const char* caption : PageNames) {
        TQzMenuItem* item = NewMenuItem(this, pages, ("miPage" + String(caption)).c_str(), caption);
        item->SetTag(tag++);
        item->OnClick = [this](TObject* sender) { QzMenuItem4Click(sender); };
    }

    TQzMenuItem* configurations = NewMenuItem(this, QzPanelMenu1->Items(), "QzMenuItem2", "Configurations");
    configurations->SetHint("Colour configurations");
    configurations->Image()->SetImage("Images", 4);
    for (Integer index = 0; index < 2; ++index) {
        // The name QzMenuItem11 is looked up when the configuration is loaded and saved, so it has
        // to stay with index 1.
        TQzMenuItem* item = NewMenuItem(this, configurations, index == 0 ? "QzMenuItem10" : "QzMenuItem11",
                                        "Configuration " + std::to_string(index + 1));
        item->SetTag(index);
        item->SetRadioItem(true);
        item->SetGroupIndex(1);
        // Matches the look the window is built with; loading a stored 1 moves the mark afterwards.
        item->SetChecked(index == 0);
        item->OnClick = [this](TObject* sender) { QzMenuItem10Click(sender); };
    }

    TQzMenuItem* close = NewMenuItem(this, QzPanelMenu1->Items(), "QzMenuItem3", "Close");
    close->SetHint("Close the program");
    close->Image()->SetImage("Images", 5);
    close->OnClick = [this](TObject* sender) { QzMenuItem3Click(sender); };
}

void TForm1::CreatePageControl() {
    PageControl = new TQzPageControl(this);
    PageControl->SetName("PageControl");
    PageControl->SetParent(ImageForm);
    PageControl->SetBounds(80, 30, 420, 280);
    PageControl->BeginUpdate();
    PageControl->SetStyle(pcsButton);
    PageControl->SetBGTabs()->SetName("sb01");
    PageControl->ScrollButtons()->SetWidth(32);
    PageControl->ScrollButtons()->SetHeight(22);
    PageControl->ScrollButtons()->SetBackGround()->SetName("sb09");
    PageControl->ScrollButtons()->ButtonLeft()->SetShape(shaTriangle);
    PageControl->ScrollButtons()->ButtonLeft()->SetOrientation(sorLeft);
    PageControl->ScrollButtons()->ButtonRight()->SetShape(shaTriangle);
    PageControl->ScrollButtons()->ButtonRight()->SetOrientation(sorRight);
    FillControlSheetPages(*this, *PageControl);
    PageControl->EndUpdate();
    // Selects the first page only once the pages have been filled in and the update block is
    // closed.
    PageControl->SetValue(0);
}

void TForm1::CreateStatusBar() {
    StatusBar = new TQzStatusBar(this);
    StatusBar->SetName("StatusBar");
    StatusBar->SetParent(ImageForm);
    StatusBar->SetAlign(alBottom);
    StatusBar->SetTransparent(true);
    struct TLivePanel {
        TQzTypeInfo Kind;
        const char* Mask;
        Integer Width;
    };
    static constexpr TLivePanel LivePanels[] = {
        {timCapsLock, "", 73}, {timNumLock, "", 76}, {timDateTime, "%dmy", 79}, {timDateTime, "%hns", 71}};
    for (const TLivePanel& entry : LivePanels) {
        TQzStatusBarPanel* panel = StatusBar->Panels()->Add();
        panel->SetTypeInfo(entry.Kind);
        panel->SetWidth(entry.Width);
        if (*entry.Mask) panel->Mask()->SetText(entry.Mask);
        panel->SetBackGround()->SetName("sb01");
    }
    // Must stay the last panel added: ApplyConfiguration finds it at Count() - 1, here index 4, to
    // give it the configuration's background.
    TQzStatusBarPanel* last = StatusBar->Panels()->Add();
    last->SetBackGround()->SetName("sb09");
    last->ClearValue();
}

// Sized or maximised, the window keeps its caption buttons at the right
// edge and gives the page control the room it gains.
void TForm1::FollowTheFrame() {
    // Pairs each button with the distance from its left side to the frame's right edge. In a frame
    // 508 wide the button at 430 keeps 78, so at a width of 608 it moves to 530.
    std::vector<std::pair<TControl*, Integer>> fromRight;
    for (const char* name : {"QzSpeedButton1", "QzSpeedButton2", "QzSpeedButton3", "QzSpeedButton4"}) {
        auto* button = static_cast<TControl*>(FindComponent(name));
        fromRight.emplace_back(button, ImageForm->Width() - button->Left());
    }
    // With bounds that end at 500 and 310 in a frame of 508 by 338, the gaps are 8 and 28;
    // widening the frame to 608 then gives the pages 608 - 8 - 80 = 520.
    const Integer rightGap = ImageForm->Width() - PageControl->BoundsRect().Right;
    const Integer bottomGap = ImageForm->Height() - PageControl->BoundsRect().Bottom;
    // The list and the gaps are captured by copy, because these locals are gone when the event
    // comes. The lower limit of 0 keeps the size from going negative in a frame smaller than the
    // gaps and the page control's offset.
    ImageForm->OnResize = [this, fromRight, rightGap, bottomGap](TObject*) {
        for (const auto& [button, distance] : fromRight) button->SetLeft(ImageForm->Width() - distance);
        PageControl->SetBounds(PageControl->Left(), PageControl->Top(),
                               std::max<Integer>(ImageForm->Width() - rightGap - PageControl->Left(), 0),
                               std::max<Integer>(ImageForm->Height() - bottomGap - PageControl->Top(), 0));
    };
}

void TForm1::FormCreate(TObject*) {
    Indeterminate1->SetPosition(1);
    Indeterminate2->SetPosition(1);
}

// The cast is unchecked, so only menu items may be wired to this handler.
void TForm1::QzMenuItem4Click(TObject* sender) { PageControl->SetValue(static_cast<TQzMenuItem*>(sender)->Tag()); }

void TForm1::QzMenuItem10Click(TObject* sender) {
    auto* item = static_cast<TQzMenuItem*>(sender);
    // Choosing the marked item again does nothing. The mark must therefore not be set ahead of
    // this call, or the handler would return before the colours are applied.
    if (item->Checked()) return;
    item->SetChecked(true);
    // Every tag but 0 counts as 1, which keeps the index inside the two-row table.
    ApplyConfiguration(item->Tag() == 0 ? 0 : 1);
}

// The configuration chosen last is the one the window starts with.
void TForm1::CFormLoadRegistry(TObject*) {
    TQzPkgVars* vars = QzCApplication1->PkgVars();
    // Without a variables package, or with a value other than 1, the look built at construction
    // stays. A stored 1 goes through the click handler, so the mark and the colours change
    // together.
    if (!vars || vars->ReadInteger(ConfigurationPath, 0) != 1) return;
    QzMenuItem10Click(FindComponent("QzMenuItem11"));
}

void TForm1::CFormSaveRegistry(TObject*) {
    TQzPkgVars* vars = QzCApplication1->PkgVars();
    const auto* second = static_cast<TQzMenuItem*>(FindComponent("QzMenuItem11"));
    // Saves what the menu's mark says, so a change of configuration that bypassed the mark would
    // be lost at the next start.
    if (vars) vars->WriteInteger(ConfigurationPath, second->Checked() ? 1 : 0);
}

// The index is not checked here: callers must pass 0 or 1. It writes to the frame, the status bar,
// the page control, both slogan labels and the popup menu, so all of them must have been made
// first.
void TForm1::ApplyConfiguration(Integer index) {
    const TSheetConfiguration& configuration = SheetConfigurations[index];
    ImageForm->SetBackGround()->SetName(configuration.FormBackGround);
    StatusBar->Panels()
        ->Items(StatusBar->Panels()->Count() - 1)
        ->SetBackGround()
        ->SetName(configuration.LastPanelBackGround);
    PageControl->ScrollButtons()->SetBackGround()->SetName(configuration.ScrollButtonsBackGround);
    PageControl->SetBGTabs()->SetName(configuration.TabsBackGround);
    Label2->Text()->SetColText()->SetName(configuration.Label2Color);
    Label3->Text()->SetColText()->SetName(configuration.Label3Color);
    QzPopupMenu1->SetBackGround()->SetName(configuration.PopupBackGround);
}

void TForm1::QzMenuItem3Click(TObject*) { CForm->CloseForm(mrOk); }
