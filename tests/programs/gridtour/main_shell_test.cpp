// The main form as a logged-in user finds it: its tools stay at the right
// edge and its menu and form area follow the window, the status bar shows
// the keyboard's state, the date and the version, the menu groups the
// customers' forms, and the users form shows its own captions.
#include "gridtour_program.h"
#include "lib/application/application.h"
#include "lib/bars/status_bar.h"
#include "lib/bars/status_panel.h"
#include "lib/controls/label.h"
#include "lib/controls/menu_components.h"
#include "lib/controls/menu_groups.h"
#include "lib/controls/menu_item.h"
#include "lib/controls/speed_button.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/packages/setup_package.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/foundation/references/set_references.h"
#include "lib/groups/image_groups.h"
#include "lib/data_aware/lookup_combo_box.h"
#include "lib/entry/edit.h"
#include "lib/foundation/packages/type_info_values.h"
#include "lib/application/windows_lists.h"
#include "lib/panels/scroll_box.h"
#include "programs/gridtour/data/unit_table.h"
#include "programs/gridtour/data/users_module.h"
#include "programs/gridtour/data/sample_data.h"
#include "programs/gridtour/forms/demo_main.h"
#include "programs/gridtour/forms/users_form.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/windows/windows.h"

namespace {

// Nobody is logged in by the fixture itself, because some tests look at the window before login
// and others enter as the administrator. The rest call LogInAsUser first.
class GridTourShell : public GridTourProgram {
protected:
    void LogInAsUser() {
        LogIn(SampleUserCode, SampleUserPassword);
        ASSERT_TRUE(Main->LoggedIn);
    }
    // Gives the position just past the control's last column, to be compared with the window's
    // client width.
    Integer RightEdge(const String& name) const {
        const TControl& control = Driver->FindControl("FrDemoMain/" + name);
        return control.Left() + control.Width();
    }
};

TEST_F(GridTourShell, TheToolsAndTheFormAreaFollowTheWindowsSize) {
    LogInAsUser();
    struct TCase {
        Integer Width;
        Integer Height;
    };
    // The window grows, shrinks and grows again, so controls that follow it in one direction only
    // are caught.
    for (const TCase& size : {TCase{900, 640}, TCase{662, 464}, TCase{1200, 700}}) {
        Main->SetClientWidth(size.Width);
        Main->SetClientHeight(size.Height);
        // Lets the layout catch up with both size changes before positions are read.
        TDriver::Settle();
        for (const char* name : {"SBAbout", "SBClose", "SBWindowsList"})
            EXPECT_EQ(RightEdge(name), size.Width - 8) << name << " at " << size.Width;
        const TControl& area = *Main->ScrollBox();
        // The form area keeps 10 from the right edge where the tools keep 8: at a width of 900 it
        // ends at 890 and the tools at 892.
        EXPECT_EQ(area.Left() + area.Width(), size.Width - 10) << size.Width;
        const TControl& menu = Driver->FindControl("FrDemoMain/PanelMenu");
        EXPECT_EQ(menu.Top() + menu.Height(), area.Top() + area.Height()) << "the menu reaches as low as the area";
        const TControl& status = Driver->FindControl("FrDemoMain/QzStatusBar1");
        // The area may touch the status bar but not run under it.
        EXPECT_LE(area.Top() + area.Height(), status.Top()) << size.Height;
        // Guards against an area that stays clear of the status bar by being far too low: at a
        // height of 464 it must be more than 314 high.
        EXPECT_GT(area.Height(), size.Height - 150) << size.Height;
    }
}

// Maximised, the window shows its restore button where the maximize button
// stood, between the minimize and the close buttons; restored, the maximize
// button is back in its place.
TEST_F(GridTourShell, TheRestoreButtonOfAMaximisedWindowStandsInTheMaximizeButtonsPlace) {
    // The four references are taken once and used in both states, since the buttons are shown and
    // hidden rather than made anew.
    const TControl& minimize = Driver->FindControl("FrDemoMain/SBMinimize");
    const TControl& maximize = Driver->FindControl("FrDemoMain/SBMaximize");
    const TControl& restore = Driver->FindControl("FrDemoMain/SBRestore");
    const TControl& close = Driver->FindControl("FrDemoMain/SBClose");
    // The order matters: the window has to be maximised first for SW_RESTORE to bring the maximize
    // button back.
    for (const int show : {SW_MAXIMIZE, SW_RESTORE}) {
        SCOPED_TRACE(show);
        ShowWindow(Main->Handle(), show);
        TDriver::Settle();
        const TControl& shown = show == SW_MAXIMIZE ? restore : maximize;
        EXPECT_TRUE(shown.Visible());
        EXPECT_FALSE((show == SW_MAXIMIZE ? maximize : restore).Visible());
        // The shown button must fill the gap exactly, starting where the minimize button ends and
        // ending where the close button starts.
        EXPECT_EQ(shown.Left(), minimize.Left() + minimize.Width());
        EXPECT_EQ(shown.Left() + shown.Width(), close.Left());
    }
}

TEST_F(GridTourShell, TheSmallButtonsShowPicturesAndSayWhatTheyDoInTheirHints) {
    LogInAsUser();
    struct TCase {
        const char* Button;
        const char* Hint;
    };
    const TCase cases[] = {{"SBWindowsList", "Active Lists"},
                           {"SBCloseListActive", "Close Active List"},
                           {"SBUnDockActiveList", "Undocking current list of windows."},
                           {"SBCloseSession", "Close session"}};
    for (const TCase& entry : cases) {
        const auto& button = Driver->Find<TQzSpeedButton>(String("FrDemoMain/") + entry.Button);
        EXPECT_EQ(button.Caption(), "") << entry.Button << ": no caption cut to a few letters";
        EXPECT_EQ(button.Image()->Image()->PkgName(), "FixImages") << entry.Button;
        // The package name alone would also pass for an id that has no picture, so the image
        // itself is fetched.
        EXPECT_NE(button.Image()->Image()->GetImage(), nullptr) << entry.Button << ": the picture exists";
        EXPECT_EQ(button.Hint(), entry.Hint) << entry.Button;
    }
}

// No login here: before it the form area has the whole width, with 8 left free on both sides, so
// at 1000 it is 984 wide.
TEST_F(GridTourShell, TheLoginListFillsTheWindowAsItGrows) {
    Main->SetClientWidth(1000);
    TDriver::Settle();
    const TControl& area = *Main->ScrollBox();
    EXPECT_EQ(area.Left(), 8);
    EXPECT_EQ(area.Left() + area.Width(), 1000 - 8);
}

TEST_F(GridTourShell, TheStatusBarShowsTheKeyboardTheDateTheVersionAndTheUser) {
    LogInAsUser();
    const TQzStatusBarPanels& panels = *Driver->Find<TQzStatusBar>("FrDemoMain/QzStatusBar1").Panels();
    // The order is part of the check, as panels are reached by position: 2 for the date and 5 for
    // the user below, and 0, 1 and 3 in the keyboard test.
    const TQzTypeInfo expected[] = {timCapsLock,       timNumLock, timDateTime, timInsertMode,
                                    timProductVersion, timDefault, timDefault};
    // Has to stop the test, because the loop below indexes `expected` by the bar's own count and
    // would read past its end if there were more than seven panels.
    ASSERT_EQ(panels.Count(), Integer(std::size(expected)));
    for (Integer i = 0; i < panels.Count(); ++i) EXPECT_EQ(panels.Items(i)->TypeInfo(), expected[i]) << i;
    // The text changes with the clock, so it is only required to be there.
    EXPECT_FALSE(panels.Items(2)->Value().AsString().empty()) << "the date and time";
    EXPECT_EQ(panels.Items(5)->Value().AsString(), SampleUserCode);
}

// The keyboard panels show their longest texts, the Italian "Inserimento" and
// "Sostituzione" and the German "Überschreiben" too, with room on both
// sides as the other panels leave.
TEST_F(GridTourShell, TheKeyboardPanelsHoldTheirTextsInEveryLanguage) {
    LogInAsUser();
    auto& bar = Driver->Find<TQzStatusBar>("FrDemoMain/QzStatusBar1");
    // A panel's position in the bar and the ids of the two texts it can show.
    struct TCase {
        Integer Panel;
        Integer Labels[2];
    };
    constexpr TCase panels[] = {{0, {74, 74}}, {1, {73, 73}}, {3, {75, 76}}};
    // Room on each side of the text: one 60 wide needs a panel of at least 68.
    constexpr Integer SideRoom = 4;
    // Never drawn on; it only lends a canvas to measure text with, so one pixel is enough.
    TBitmap paper;
    paper.SetSize(1, 1);
    for (const char* language : {"English", "Spanish", "French", "German", "Italian"}) {
        // The language is set on the setup directly, without the picker, and Settle lets the bar
        // take it up before its panels are measured.
        Main->CApplication->PkgSetup()->SetLanguageFileName(language);
        TDriver::Settle();
        // Assigned again for each language, so that the measuring uses the font the bar has at
        // that moment.
        paper.Canvas()->Font()->Assign(bar.Texts()->SetFont()->GetFont());
        for (const TCase& c : panels)
            for (const Integer id : c.Labels) {
                TQzMemoryLabel label("System", true, id);
                const String text = label.GetCaption();
                // An empty text would fit any panel and hide a missing translation.
                ASSERT_FALSE(text.empty()) << id;
                EXPECT_LE(paper.Canvas()->TextWidth(text) + 2 * SideRoom,
                          bar.Panels()->Items(c.Panel)->PanelRect().Width())
                    << language << ": " << text;
            }
    }
    // Puts English back after the last language of the loop.
    Main->CApplication->PkgSetup()->SetLanguageFileName("English");
    TDriver::Settle();
}

TEST_F(GridTourShell, TheMenuCarriesItsBanner) {
    LogIn(SampleUserCode, SampleUserPassword);
    auto& menu = Driver->Find<TQzPanelMenu>("FrDemoMain/PanelMenu");
    EXPECT_TRUE(menu.Banner()->Visible());
    EXPECT_EQ(menu.Banner()->Text(), "Demo Grid");
}

TEST_F(GridTourShell, TheCustomersFormsStandInASubGroupAndASeparatorLeadsToTheInvoices) {
    const auto& customers = Driver->Find<TQzMenuItem>("FrDemoMain/MiCustomers");
    // Must hold before Items(1) is asked for.
    ASSERT_EQ(customers.Count(), 2);
    EXPECT_EQ(customers.Items(0)->Name(), "miExample1");
    EXPECT_EQ(customers.Items(1)->Name(), "miExample2");
    const auto& forms = Driver->Find<TQzMenuItem>("FrDemoMain/miForm");
    // The items are listed by name, which does not depend on the language; a separator is known by
    // its caption and stands as "-".
    String order;
    for (int i = 0; i < forms.Count(); ++i)
        order += (i ? " " : "") + (forms.Items(i)->Caption() == "-" ? String("-") : forms.Items(i)->Name());
    EXPECT_EQ(order, "MiCustomers miCities miCountries miPayments - miInvoicing miProducts");
}

TEST_F(GridTourShell, TheUsersFormShowsItsCaptionsNotItsControlsNames) {
    ChoosePerson(SampleAdminCode, true);
    GivePassword(SampleAdminPassword);
    // The administrator's password leads to the users form, which the edits below are looked up
    // in.
    ASSERT_NE(dynamic_cast<TFrUsers2*>(Main->ScrollBox()->HostedForm()), nullptr);
    struct TCase {
        const char* Edit;
        const char* Caption;
    };
    const TCase cases[] = {{"EdCodeName", "Code"},
                           {"EdName", "Name"},
                           {"EdPassword", "Password"},
                           {"EdPasswordRe", "Password (Type again)"},
                           {"LCBGroup", "Group"}};
    for (const TCase& entry : cases) {
        // The group's lookup box is found through the same base class as the plain edits, so one
        // loop serves all five.
        const auto& edit = Driver->Find<TQzCustomEdit>(String("FrUsers2/") + entry.Edit);
        EXPECT_EQ(edit.CaptionLabel()->Value().AsString(), entry.Caption) << entry.Edit;
    }
    EXPECT_TRUE(Driver->Find<TQzCustomEdit>("FrUsers2/EdName").Required());
    EXPECT_EQ(Driver->FindControl("FrUsers2/BtOk").Caption(), "Ok") << "nothing edited: the button closes";
    // One typed letter is enough to put the record into editing, and both buttons must then say
    // what they do to it.
    Driver->TypeInto("FrUsers2/EdName", "x");
    EXPECT_EQ(Driver->FindControl("FrUsers2/BtOk").Caption(), "Update record");
    EXPECT_EQ(Driver->FindControl("FrUsers2/BtCancel").Caption(), "Cancel changes");
}

TEST_F(GridTourShell, TheUsersFormShowsThePersonsGroup) {
    ChoosePerson(SampleAdminCode, true);
    GivePassword(SampleAdminPassword);
    auto* users = dynamic_cast<TFrUsers2*>(Main->ScrollBox()->HostedForm());
    ASSERT_NE(users, nullptr);
    // Moves the form's own table to the sample user, so the controls show that record and not the
    // one the form opened on.
    ASSERT_TRUE(users->Module()->TaUsers()->Locate("CODE", Variant(String(SampleUserCode)), {}));
    TDriver::Settle();
    // The field is checked before the edit, so a failure tells wrong data from data wrongly shown.
    EXPECT_EQ(users->Module()->TaUsers()->FieldByName("GROUPDESC")->AsString(), "Accounting");
    EXPECT_EQ(Driver->Find<TQzCustomEdit>("FrUsers2/LCBGroup").Text(), "Accounting");

    // Its drop-down opens on the administrator's groups, four rows high.
    auto& group = Driver->Find<TQzDbLookupComboBox>("FrUsers2/LCBGroup");
    EXPECT_EQ(group.DropDownCount(), 4);
    const TRect arrow = group.DropButtonRect();
    // Clicks the middle of the arrow: with edges at 100 and 116 that is 108.
    Driver->Click("FrUsers2/LCBGroup", {(arrow.Left + arrow.Right) / 2, (arrow.Top + arrow.Bottom) / 2});
    EXPECT_NE(group.DropDownWindow(), nullptr) << "the Group drop-down opens";
    // Closes the list again, so that no open drop-down is left for the teardown.
    group.ToggleDropDown();
    TDriver::Settle();
}

TEST_F(GridTourShell, TheAboutBoxClosesThroughItsOwnButton) {
    LogInAsUser();
    Driver->Click("FrDemoMain/SBAbout");
    TDriver::Settle();
    ASSERT_NE(Main->ScrollBox()->HostedForm(), nullptr);
    // The main form has a button of the same name; this one belongs to the about box, and the last
    // check makes sure the main window stayed.
    Driver->Click("FrAbout1/SBClose");
    TDriver::Settle();
    EXPECT_EQ(Main->ScrollBox()->HostedForm(), nullptr);
    // The closed form must leave the lists of windows as well as the form area.
    EXPECT_EQ(Main->ScrollBox()->WindowsLists()->Count(), 0);
    EXPECT_TRUE(Main->Visible()) << "only the about box closed";
}

}  // namespace
