/*
 * Drives the ControlSheet form through the fixture's Sheet and Driver and checks what its controls
 * report or paint afterwards. The helpers turn a component name into a menu item, find the tab
 * sheet being shown, and gather the set names a configuration hands out. The tests click menu
 * items, drag with the mouse or resize the form, and many call TDriver::Settle before they read
 * the outcome. They then compare values, bounds or pixels with fixed expectations, and some save
 * PNG pictures for a person to look at.
 */
#include "control_sheet_fixture.h"

#include "lib/application/application.h"
#include "lib/application/common_windows.h"
#include "lib/bars/progress_bar.h"
#include "lib/bars/status_bar.h"
#include "lib/bars/status_panel.h"
#include "lib/controls/label.h"
#include "lib/controls/menu_components.h"
#include "lib/controls/menu_item.h"
#include "lib/controls/page_scroll_button.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/foundation/references/set_references.h"
#include "lib/groups/config_groups.h"
#include "lib/groups/config_scroll_bars.h"
#include "lib/groups/control_text_groups.h"
#include "lib/groups/shape_groups.h"
#include "lib/groups/text_groups.h"
#include "lib/panels/image_form.h"
#include "lib/panels/page_control.h"
#include "lib/panels/tab_items.h"
#include "lib/panels/tab_sheet.h"
#include "platform/graphics/bitmap.h"
#include "platform/rtl/keys.h"
#include "platform/rtl/shortcuts.h"

namespace {

// A null from FindComponent and a component of another type both end as null after the
// dynamic_cast, so a wrong name stops the test with that name in the message instead of a crash at
// the dereference.
TQzMenuItem& MenuItem(TForm1& form, const char* name) {
    auto* item = dynamic_cast<TQzMenuItem*>(form.FindComponent(name));
    if (!item) throw Exception(String("no menu item ") + name);
    return *item;
}

// Gives the first sheet, in Pages order, that reports itself shown, and null when none does, so
// callers assert on the pointer before they read its Id.
TQzTabSheet* ShownSheet(TQzPageControl& pages) {
    for (TQzTabSheet* sheet : pages.Pages())
        if (sheet->PageShown()) return sheet;
    return nullptr;
}

// The seven set names a configuration gives, read back from the controls.
std::vector<String> ConfigurationNames(TForm1& form) {
    // The last panel is addressed as Count() - 1, so the status bar needs at least one panel. The
    // order of the returned names is fixed by the expected lists in the configuration test; a
    // target added or moved here must change in both lists too.
    TQzStatusBarPanels& panels = *form.StatusBar->Panels();
    return {form.ImageForm->SetBackGround()->Name(),
            panels.Items(panels.Count() - 1)->SetBackGround()->Name(),
            form.PageControl->ScrollButtons()->SetBackGround()->Name(),
            form.PageControl->SetBGTabs()->Name(),
            form.Label2->Text()->SetColText()->Name(),
            form.Label3->Text()->SetColText()->Name(),
            form.QzPopupMenu1->SetBackGround()->Name()};
}

}  // namespace

// Value is the tab's position, ShownId the Id of the sheet that then appears, and the two need not
// agree. miPageAbout sets value 0 and shows sheet 2, while miPageEdits1 sets value 2 and shows
// sheet 0. Code that looked up a sheet by Id with the value would swap these two pages.
TEST_F(ControlSheetTest, PageItemsSelectTabsInTabOrderNotBySheetId) {
    struct TCase {
        const char* Item;
        Integer Value;
        Integer ShownId;
    };
    // The About and Edits1 rows are the ones that tell position and Id apart; in the other four
    // both numbers are equal, so dropping these two would empty the test of its point.
    const TCase cases[] = {{"miPageAbout", 0, 2},  {"miPageLabels", 1, 1},       {"miPageEdits1", 2, 0},
                           {"miPageEdits2", 3, 3}, {"miPageProgressBars", 5, 5}, {"miPageMore", 7, 7}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Item);
        MenuItem(*Sheet, c.Item).Click();
        TDriver::Settle();
        EXPECT_EQ(Sheet->PageControl->Value().AsInteger(), c.Value);
        TQzTabSheet* shown = ShownSheet(*Sheet->PageControl);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->Id(), c.ShownId);
    }
}

// Nothing is clicked first, so sheet 2, which miPageAbout reaches through value 0, must already be
// showing after set-up, and both bars must already stand at position 1.
TEST_F(ControlSheetTest, StartsOnTheAboutSheetWithTheIndeterminateBarsRunning) {
    TQzTabSheet* shown = ShownSheet(*Sheet->PageControl);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->Id(), 2);
    EXPECT_EQ(Sheet->Indeterminate1->Position(), 1);
    EXPECT_EQ(Sheet->Indeterminate2->Position(), 1);
}

// The two lists follow the order of ConfigurationNames and differ in all seven places, so a target
// that a switch fails to reach keeps its old name and breaks the comparison.
TEST_F(ControlSheetTest, ConfigurationsRestyleAllSevenTargetsAndComeBack) {
    const std::vector<String> first = {"sb10", "sb09", "sb09", "sb01", "sc03", "sc18", "sb10"};
    const std::vector<String> second = {"sb09", "sb10", "sb10", "sb04", "sc01", "sc14", "sb09"};
    EXPECT_EQ(ConfigurationNames(*Sheet), first);

    TQzMenuItem& configuration1 = MenuItem(*Sheet, "QzMenuItem10");
    TQzMenuItem& configuration2 = MenuItem(*Sheet, "QzMenuItem11");
    // The form already carries the names of the first configuration, so this click must change no
    // name and still leave its item checked.
    configuration1.Click();
    EXPECT_EQ(ConfigurationNames(*Sheet), first);
    EXPECT_TRUE(configuration1.Checked());

    configuration2.Click();
    EXPECT_EQ(ConfigurationNames(*Sheet), second);
    EXPECT_TRUE(configuration2.Checked());
    // The two items exclude each other: checking the second must clear the first, and the click
    // back must do the reverse.
    EXPECT_FALSE(configuration1.Checked());

    configuration1.Click();
    EXPECT_EQ(ConfigurationNames(*Sheet), first);
    EXPECT_FALSE(configuration2.Checked());
}

TEST_F(ControlSheetTest, AnotherConfigurationRepaintsTheFrame) {
    // Left of the page control, below the panel menu, lies the frame's own background.
    const TPoint probe{20, 300};
    // The captured bitmap is a temporary that lives until the end of this statement, so the colour
    // is copied out here. It has to be read before the click, as the second capture shows the new
    // look.
    const TColor before = Driver->Capture("Form1/ImageForm")->Canvas()->Pixels(probe.X, probe.Y);
    MenuItem(*Sheet, "QzMenuItem11").Click();
    TDriver::Settle();
    const TColor after = Driver->Capture("Form1/ImageForm")->Canvas()->Pixels(probe.X, probe.Y);
    EXPECT_NE(before, after);
}

// A larger window keeps the caption buttons at its right edge and gives the
// page control the room it gains; back at its size everything is as before.
TEST_F(ControlSheetTest, TheCaptionButtonsAndThePagesFollowTheWindowsSize) {
    const char* buttons[] = {"QzSpeedButton1", "QzSpeedButton2", "QzSpeedButton3", "QzSpeedButton4"};
    // Reads the buttons' left edges in the order of the names, so index i means the same button in
    // before, after and the failure message. The static_cast makes no check, so the names must
    // belong to controls of the form.
    const auto place = [&] {
        std::vector<Integer> lefts;
        for (const char* name : buttons) lefts.push_back(static_cast<TControl*>(Sheet->FindComponent(name))->Left());
        return lefts;
    };
    const std::vector<Integer> before = place();
    const TRect pages = Sheet->PageControl->BoundsRect();
    // Buttons tied to the right edge shift by the whole gain: one at 500 must land at 800. The
    // page control instead keeps its place and grows by 300 by 200.
    Sheet->SetBounds(Sheet->Left(), Sheet->Top(), Sheet->Width() + 300, Sheet->Height() + 200);
    TDriver::Settle();
    const std::vector<Integer> after = place();
    for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(after[i], before[i] + 300) << buttons[i];
    EXPECT_EQ(Sheet->PageControl->Width(), pages.Width() + 300);
    EXPECT_EQ(Sheet->PageControl->Height(), pages.Height() + 200);
    // Takes the same amounts off the current size, so the form is back where it began and any
    // rounding or drift left over from the layout shows up against the first readings.
    Sheet->SetBounds(Sheet->Left(), Sheet->Top(), Sheet->Width() - 300, Sheet->Height() - 200);
    TDriver::Settle();
    EXPECT_EQ(place(), before);
    EXPECT_EQ(Sheet->PageControl->BoundsRect(), pages);
}

// A user moves the window by its caption and sizes it by the grip at the
// foot of its status bar.
TEST_F(ControlSheetTest, TheWindowMovesByItsCaptionAndSizesByItsGrip) {
    const auto* minimize = static_cast<TControl*>(Sheet->FindComponent("QzSpeedButton1"));
    const TRect before = Sheet->BoundsRect();
    // The point lies 30 pixels left of the button and 4 below its top, so the drag starts on the
    // caption beside the button and does not press it.
    const TPoint caption = Sheet->ClientToScreen(TPoint{minimize->Left() - 30, minimize->Top() + 4});
    Driver->DragOnScreen(caption, TPoint{caption.X + 40, caption.Y + 30});
    EXPECT_EQ(Sheet->BoundsRect(), (TRect{before.Left + 40, before.Top + 30, before.Right + 40, before.Bottom + 30}));

    // The bounds are read again because the form has moved. A move shifts both corners alike,
    // whereas the grip must leave Left and Top alone and carry just Right and Bottom, here by 60
    // and 50.
    const TRect moved = Sheet->BoundsRect();
    const TPoint grip =
        Sheet->StatusBar->ClientToScreen(TPoint{Sheet->StatusBar->Width() - 3, Sheet->StatusBar->Height() - 3});
    Driver->DragOnScreen(grip, TPoint{grip.X + 60, grip.Y + 50});
    EXPECT_EQ(Sheet->BoundsRect(), (TRect{moved.Left, moved.Top, moved.Right + 60, moved.Bottom + 50}));
}

TEST_F(ControlSheetTest, CloseItemClosesTheForm) {
    ASSERT_TRUE(Sheet->Visible());
    MenuItem(*Sheet, "QzMenuItem3").Click();
    TDriver::Settle();
    EXPECT_FALSE(Sheet->Visible());
}

// The frame's menu button opens the window menu: each system command with
// its "System" label, Alt+F4 on Close, and Restore off while the form is not
// maximized.
TEST_F(ControlSheetTest, TheWindowMenuHoldsTheSystemCommands) {
    struct TCase {
        const char* Name;
        TQzMenuItemDefaultAction Action;
        Integer Label;  // -1: the separator
    };
    const TCase cases[] = {{"miRestore", mdaRestore, 96},    {"miMove", mdaMove, 97},
                           {"miSize", mdaSize, 98},          {"miMinimize", mdaMinimize, 99},
                           {"miMaximize", mdaMaximize, 100}, {"miSeparator", mdaClick, -1},
                           {"miClose", mdaClose, 101}};
    TQzMenuItem& items = *Sheet->QzPopupMenu1->Items();
    // An assertion rather than an expectation, because the loop below indexes seven items and must
    // not run on a shorter menu.
    ASSERT_EQ(items.Count(), 7);
    for (int i = 0; i < 7; ++i) {
        const TCase& c = cases[i];
        SCOPED_TRACE(c.Name);
        TQzMenuItem& item = *items.Items(i);
        EXPECT_EQ(item.Name(), c.Name);
        EXPECT_EQ(item.DefaultAction(), c.Action);
        // The label -1 marks the separator row, so one comparison demands a separator there and
        // forbids one elsewhere. The captions are checked by package and Id, not by wording, which
        // keeps the test independent of the language.
        EXPECT_EQ(item.IsSeparator(), c.Label < 0);
        if (c.Label >= 0) {
            EXPECT_EQ(item.CaptionId()->PkgName(), "System");
            EXPECT_EQ(item.CaptionId()->Id(), c.Label);
        }
        EXPECT_EQ(item.ShortCut(), c.Action == mdaClose ? ShortCut(VK_F4, TShiftState{ssAlt}) : 0);
    }
    EXPECT_FALSE(items.Items(0)->Enabled());
}

TEST_F(ControlSheetTest, PictureOfTheMainWindow) {
    // Pictures to look at; each page item shows a page of its own.
    Driver->SavePng("Form1", OutputFile("controlsheet_main.png"));
    MenuItem(*Sheet, "miPageEdits1").Click();
    Driver->SavePng("Form1", OutputFile("controlsheet_edits1.png"));
    std::unique_ptr<TBitmap> edits = Driver->Capture("Form1/PageControl");
    MenuItem(*Sheet, "miPageProgressBars").Click();
    Driver->SavePng("Form1", OutputFile("controlsheet_progressbars.png"));
    std::unique_ptr<TBitmap> bars = Driver->Capture("Form1/PageControl");
    for (const char* page : {"Labels", "Edits2", "Bars", "Buttons", "More"}) {
        MenuItem(*Sheet, ("miPage" + String(page)).c_str()).Click();
        Driver->SavePng("Form1", OutputFile(("controlsheet_" + String(page) + ".png").c_str()));
    }
    MenuItem(*Sheet, "QzMenuItem11").Click();
    Driver->SavePng("Form1", OutputFile("controlsheet_configuration2.png"));
    // Both pictures show the same control at the same size, so one pair of loops fits both. Rows 0
    // to 39 are left out, so more than 1000 pixels must differ below them; a page that failed to
    // switch would give none.
    int differing = 0;
    for (int y = 40; y < edits->Height(); ++y)
        for (int x = 0; x < edits->Width(); ++x)
            differing += edits->Canvas()->Pixels(x, y) != bars->Canvas()->Pixels(x, y);
    EXPECT_GT(differing, 1000);
}

TEST_F(ControlSheetTest, TheApplicationGivesTheLibrarysOwnWindowsTheSheetsLook) {
    TQzCApplication& application = *Sheet->QzCApplication1;
    EXPECT_EQ(application.CfgPopupMenus()->SetBackGround()->Name(), "sb10");
    TQzCfgVertScrollBar& bar = *application.CfgScrollBars()->VertScrollBar();
    EXPECT_EQ(bar.Style(), sbsCustom);
    EXPECT_EQ(bar.ButtonDec()->Shape(), shaEllipse);
    EXPECT_EQ(bar.ButtonInc()->Shape(), shaEllipse);
    const TQzCheckText& texts = *application.CfgCommonWnds()->CheckBoxes()->Check()->Text();
    EXPECT_EQ((std::vector<String>{texts.Checked(), texts.UnChecked(), texts.Grayed()}),
              (std::vector<String>{"Active", "Inactive", "Undefine"}));
}

TEST_F(ControlSheetTest, TabsThatDoNotFitScrollWithTriangleButtons) {
    TQzPageControl& pages = *Sheet->PageControl;
    // Narrows the page control so that its tabs no longer fit, which is the state in which the
    // scroll buttons are needed; their size is read once this has settled.
    pages.SetWidth(220);
    TDriver::Settle();
    struct TCase {
        TControl* Button;
        TQzShapeOrientation Orientation;
    };
    for (const TCase& c : {TCase{pages.ScrollBackButton(), sorLeft}, TCase{pages.ScrollForwardButton(), sorRight}}) {
        auto* button = dynamic_cast<TQzSB*>(c.Button);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->Shape()->Shape(), shaTriangle);
        EXPECT_EQ(button->Shape()->Orientation(), c.Orientation);
        EXPECT_EQ(button->Width(), 32);
        EXPECT_EQ(button->Height(), 22);
    }
    Driver->SavePng("Form1/PageControl", OutputFile("controlsheet_scrolled_tabs.png"));
}
