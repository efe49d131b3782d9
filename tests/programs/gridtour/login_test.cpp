// GridTour from its start to a logged-in user and back: the login list is
// all there is until someone gives the right password, a wrong one is
// refused, no stored password is ever shown, and the administrators are
// reached only through an administrator's password.
#include "gridtour_program.h"
#include "lib/application/windows_lists.h"
#include "lib/bars/status_bar.h"
#include "lib/bars/status_panel.h"
#include "lib/controls/label.h"
#include "lib/controls/radio_button.h"
#include "lib/foundation/packages/image_entry.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/groups/image_groups.h"
#include "lib/groups/panel_skins.h"
#include "lib/panels/custom_panel.h"
#include "lib/panels/scroll_box.h"
#include "programs/gridtour/data/passwords.h"
#include "programs/gridtour/data/sample_data.h"
#include "programs/gridtour/data/unit_table.h"
#include "programs/gridtour/data/users_module.h"
#include "programs/gridtour/forms/demo_main.h"
#include "programs/gridtour/forms/password_form.h"
#include "programs/gridtour/forms/users_login.h"

namespace {

// Goes through the login by clicking the program's controls and reads the outcome from the main
// form's flags, its user code, the hosted form and the collected messages. ChoosePerson leads to
// the password page and GivePassword answers it, in that order. Whether these tools are visible
// tells a running session from the login, so several tests check them together with LoginMode.
// Messages keeps growing within a test, which lets a count stand for the number of refusals so
// far.
const char* const ToolNames[] = {"SBOptions", "SBConfig", "SBLanguage",     "SBAbout",
                                 "PanelMenu", "LaPathW",  "SBCloseSession", "LabCloseSession"};

class GridTourLogin : public GridTourProgram {
protected:
    bool ToolsShown() const {
        // One flag gathers with or, the other with and. If seven of the eight tools were visible,
        // anyShown would be true and allShown false, and the check below would fail; with all or
        // none visible they agree, and either could be returned.
        bool anyShown = false, allShown = true;
        for (const char* name : ToolNames) {
            const bool shown = Driver->FindControl(String("FrDemoMain/") + name).Visible();
            anyShown = anyShown || shown;
            allShown = allShown && shown;
        }
        EXPECT_EQ(anyShown, allShown) << "the tools show and hide together";
        return allShown;
    }
    TCustomForm* Hosted() const { return Main->ScrollBox()->HostedForm(); }
    String UserPanel() const {
        // The panel at index 5 is the one that holds the logged-in user's code.
        return Driver->Find<TQzStatusBar>("FrDemoMain/QzStatusBar1").Panels()->Items(5)->Value().AsString();
    }
};

TEST_F(GridTourLogin, TheProgramStartsWithTheLoginListAlone) {
    EXPECT_TRUE(Main->LoginMode);
    EXPECT_FALSE(ToolsShown());
    ASSERT_NE(Hosted(), nullptr);
    EXPECT_EQ(Hosted()->ClassType(), TFrUsers1T::StaticClass());
    EXPECT_EQ(Main->ScrollBox()->WindowsLists()->ActiveKey(), 20);
    // Only ordinary users are offered at first.
    auto& list = Driver->Find<TFrUsers1T>("FrUsers1T");
    EXPECT_TRUE(Driver->Find<TQzRadioButton>("FrUsers1T/RBUsers").Checked());
    // The lookup uses the form's own table, so it answers for the people the list offers at this
    // moment and not for everybody stored.
    EXPECT_TRUE(list.Module()->TaUsers()->Locate("CODE", Variant(SampleUserCode), {}));
    EXPECT_FALSE(list.Module()->TaUsers()->Locate("CODE", Variant(SampleAdminCode), {}));
}

TEST_F(GridTourLogin, TheChoicesStandOnTheSkinAndTheTitleShowsWhomItLists) {
    const TQzPkgImagesImage* skin = ResolvedImage(Driver->Find<TQzPanel>("FrUsers1T/PanelChoices").Skin()->Image());
    ASSERT_NE(skin, nullptr);
    EXPECT_TRUE(skin->Skin()) << "a frame stretched over the panel, not an icon in its corner";
    struct TCase {
        const char* Radio;
        const char* Title;
        Integer Image;
    };
    // The administrators come first because the users are already chosen at the start; in this
    // order both clicks have something to change.
    for (const TCase& entry : {TCase{"RBAdmins", "Select Administrator", 21}, TCase{"RBUsers", "Select User", 68}}) {
        Driver->Click(String("FrUsers1T/") + entry.Radio);
        TDriver::Settle();
        auto& title = Driver->Find<TQzLabel>("FrUsers1T/QzLabel2");
        EXPECT_EQ(title.Value().AsString(), entry.Title);
        EXPECT_EQ(title.Image()->Image()->PkgName(), "FixImages") << entry.Radio;
        EXPECT_EQ(title.Image()->Image()->Id(), entry.Image) << entry.Radio;
    }
}

TEST_F(GridTourLogin, AWrongPasswordIsRefusedAndNoStoredPasswordIsShown) {
    ChoosePerson(SampleUserCode);
    ASSERT_NE(Hosted(), nullptr);
    ASSERT_EQ(Hosted()->ClassType(), TFrPassword1::StaticClass());
    auto& password = Driver->Find<TFrPassword1>("FrPassword1");
    // The stored value comes from the record the page itself works on. It has to belong to a
    // person with a password: an empty text is found at position 0 of any caption, and the search
    // below would then fail for no reason.
    const String stored = password.Module()->TaUsers()->FieldByName("PASSWORD")->AsString();
    ASSERT_TRUE(PasswordMatches(stored, SampleUserPassword));
    const String shown = Driver->Find<TQzLabel>("FrPassword1/LabPassword").Value().AsString();
    EXPECT_EQ(shown.find(stored), String::npos) << shown;
    EXPECT_EQ(shown.find(SampleUserPassword), String::npos) << shown;
    EXPECT_EQ(Driver->Find<TQzLabel>("FrPassword1/LabUser").Value().AsString(), SampleUserCode);

    // The prefix makes the text differ from the right password whatever the sample password is.
    GivePassword("not-" + String(SampleUserPassword));
    ASSERT_EQ(Messages.size(), 1u);
    // Searching for message 2 inside the shown text leaves room for other words around it.
    EXPECT_NE(Messages[0].find(UserMessage(2)), String::npos) << Messages[0];
    // This compares addresses, so a new form of the same class would not pass.
    EXPECT_EQ(Hosted(), &password) << "the password form stays";
    EXPECT_FALSE(Main->LoggedIn);
    EXPECT_TRUE(Main->LoginMode);
}

TEST_F(GridTourLogin, TheRightPasswordLogsTheUserInAndShowsTheMenu) {
    ChoosePerson(SampleUserCode);
    GivePassword(SampleUserPassword);
    EXPECT_TRUE(Messages.empty());
    EXPECT_TRUE(Main->LoggedIn);
    EXPECT_FALSE(Main->LoginMode);
    EXPECT_TRUE(ToolsShown());
    EXPECT_EQ(Main->ScrollBox()->WindowsLists()->Count(), 0) << "the login list is gone";
    EXPECT_EQ(Main->UserCode, SampleUserCode);
    EXPECT_EQ(UserPanel(), SampleUserCode);
    // The scroll box stands beside the menu again, under the path row.
    const TControl& menu = Driver->FindControl("FrDemoMain/PanelMenu");
    EXPECT_GE(Main->ScrollBox()->Left(), menu.Left() + menu.Width());

    // Ending the session brings the login list back, and nobody is shown as logged in.
    Driver->Click("FrDemoMain/SBCloseSession");
    TDriver::Settle();
    EXPECT_TRUE(Main->LoginMode);
    EXPECT_FALSE(ToolsShown());
    ASSERT_NE(Hosted(), nullptr);
    EXPECT_EQ(Hosted()->ClassType(), TFrUsers1T::StaticClass());
    // The panel may be emptied to null or to an empty text. Null is tested first, so the value is
    // read as text only when there is one.
    EXPECT_TRUE(VarIsNull(Driver->Find<TQzStatusBar>("FrDemoMain/QzStatusBar1").Panels()->Items(5)->Value()) ||
                UserPanel().empty());
}

TEST_F(GridTourLogin, TheListButtonsShowOnlyOnceAListIsOpen) {
    // Joins the names of the visible buttons with spaces, in the order listed, so one comparison
    // also shows that no other of the three is visible. With none visible the result is an empty
    // text.
    const auto listButtonsShown = [this] {
        String shown;
        for (const char* name : {"SBWindowsList", "SBCloseListActive", "SBUnDockActiveList"})
            if (Driver->FindControl(String("FrDemoMain/") + name).Visible())
                shown += String(shown.empty() ? "" : " ") + name;
        return shown;
    };
    LogIn(SampleUserCode, SampleUserPassword);
    ASSERT_FALSE(Main->LoginMode);
    EXPECT_EQ(listButtonsShown(), "") << "no list is open after the login";
    Driver->Click("FrDemoMain/SBAbout");
    TDriver::Settle();
    EXPECT_EQ(listButtonsShown(), "SBWindowsList SBCloseListActive SBUnDockActiveList");
    // The about box is the only list open here, so closing it has to hide the buttons again.
    Driver->Click("FrDemoMain/SBCloseListActive");
    TDriver::Settle();
    EXPECT_EQ(listButtonsShown(), "");
}

TEST_F(GridTourLogin, AnAdministratorsLoginKeepsTheProgramInLoginMode) {
    ChoosePerson(SampleAdminCode, true);
    ASSERT_EQ(Hosted()->ClassType(), TFrPassword1::StaticClass());
    GivePassword(SampleAdminPassword);
    EXPECT_TRUE(Messages.empty());
    // An administrator's right password starts no session: there is no message, but the flags stay
    // as they were and the tools stay hidden.
    EXPECT_FALSE(Main->LoggedIn);
    EXPECT_TRUE(Main->LoginMode);
    // This login came through the list; the super user button is what sets this flag, as the next
    // test shows.
    EXPECT_FALSE(Main->SuperUser);
    EXPECT_FALSE(ToolsShown());
}

TEST_F(GridTourLogin, TheSuperUserButtonAsksForAnAdministratorsPassword) {
    Driver->Click("FrUsers1T/SBSuperUser");
    TDriver::Settle();
    EXPECT_TRUE(Driver->Find<TQzRadioButton>("FrUsers1T/RBAdmins").Checked()) << "the administrators are listed";
    ASSERT_NE(Hosted(), nullptr);
    ASSERT_EQ(Hosted()->ClassType(), TFrPassword1::StaticClass()) << "nothing opens without a password";
    // No row was clicked, so the button itself has to settle on an administrator.
    EXPECT_EQ(Driver->Find<TQzLabel>("FrPassword1/LabUser").Value().AsString(), SampleAdminCode);
    // The flag is already set while the password is still being asked. It tells how the login was
    // begun, not that it succeeded.
    EXPECT_TRUE(Main->SuperUser);

    GivePassword("");
    ASSERT_EQ(Messages.size(), 1u) << "an empty password does not open the administrators";
    EXPECT_EQ(Hosted()->ClassType(), TFrPassword1::StaticClass());
    GivePassword("wrong");
    // The first refusal is still in the list, so the second one brings the count to two.
    EXPECT_EQ(Messages.size(), 2u);
    EXPECT_EQ(Hosted()->ClassType(), TFrPassword1::StaticClass());
    EXPECT_FALSE(Main->LoggedIn);
}

}  // namespace
