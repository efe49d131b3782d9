// The login as a person uses it from the keyboard: the password page opens
// with its edit focused, and one Enter takes one form.
#include "gridtour_program.h"
#include "lib/dialogs/library_dialogs.h"
#include "lib/entry/edit.h"
#include "lib/foundation/runtime/message_boxes.h"
#include "lib/panels/scroll_box.h"
#include "platform/controls/core/application.h"
#include "platform/controls/core/screen.h"
#include "platform/rtl/keys.h"
#include "platform/windows/headless_backend.h"
#include "programs/gridtour/data/sample_data.h"
#include "programs/gridtour/forms/demo_main.h"
#include "programs/gridtour/forms/password_form.h"
#include "programs/gridtour/forms/users_form.h"
#include "programs/gridtour/forms/users_login.h"

namespace {

// Sends keys through the driver without naming a target control, then checks which form the scroll
// box hosts and which control is the screen's active one. The tests begin with ChoosePerson, which
// leads from the login list to the password page, and the key helpers settle the program so that
// the checks see the finished result. The last test puts real message boxes in place of the test's
// handlers and answers from the idle handler while Enter is still being processed.
class GridTourLoginKeys : public GridTourProgram {
protected:
    TCustomForm* Hosted() const { return Main->ScrollBox()->HostedForm(); }
    // Keys typed as a person types them: to whatever has the focus.
    void TypeKeys(const String& text) {
        Driver->Display().TypeText(text);
        TDriver::Settle();
    }
    void PressEnter() {
        Driver->Press(VK_RETURN);
        TDriver::Settle();
    }
};

TEST_F(GridTourLoginKeys, ThePasswordPageOpensWithItsEditFocused) {
    // The second round chooses its person from the login list again, so Cancel has to bring that
    // list back first.
    for (const bool administrator : {false, true}) {
        ChoosePerson(administrator ? SampleAdminCode : SampleUserCode, administrator);
        ASSERT_EQ(Hosted()->ClassType(), TFrPassword1::StaticClass());
        EXPECT_EQ(Screen->ActiveControl(), &Driver->FindControl("FrPassword1/EdPassword"))
            << administrator << " " << (Screen->ActiveControl() ? Screen->ActiveControl()->Name() : String("none"));
        Driver->Click("FrPassword1/BtnCancel");
        TDriver::Settle();
        ASSERT_EQ(Hosted()->ClassType(), TFrUsers1T::StaticClass());
    }
}

TEST_F(GridTourLoginKeys, AUserTypesHisPasswordAndEnterLogsHimIn) {
    ChoosePerson(SampleUserCode);
    TypeKeys(SampleUserPassword);
    PressEnter();
    EXPECT_TRUE(Messages.empty()) << (Messages.empty() ? String() : Messages[0]);
    EXPECT_TRUE(Main->LoggedIn);
}

TEST_F(GridTourLoginKeys, OneEnterOnAnAdministratorsPasswordOpensHisUsersAndNoMore) {
    ChoosePerson(SampleAdminCode, true);
    TypeKeys(SampleAdminPassword);
    PressEnter();
    EXPECT_TRUE(Messages.empty()) << (Messages.empty() ? String() : Messages[0]);
    ASSERT_NE(Hosted(), nullptr);
    // If the same Enter were also taken by the form it opened, another form could stand here.
    EXPECT_EQ(Hosted()->ClassType(), TFrUsers2::StaticClass()) << "the users form waits for the next key";
}

TEST_F(GridTourLoginKeys, EnterOnTheWrongPasswordBoxClosesItAndSubmitsNothingAgain) {
    // The program's own message box, answered from the keyboard.
    SetMessageDialogs(nullptr, nullptr, nullptr);
    // A message now opens a form that waits for a key, so Messages cannot be used to count it.
    InstallLibraryMessageDialogs();
    ChoosePerson(SampleAdminCode, true);
    TypeKeys("wrong");
    Integer boxesShown = 0;
    TCustomForm* shown = nullptr;
    Application->OnIdle = [&](TObject*, bool&) {
        TCustomForm* active = Screen->ActiveForm();
        // Idle comes repeatedly while the box is up: shown gives one form a single Enter, and
        // boxesShown stops the answers after three boxes, at counts 0, 1 and 2.
        if (!active || active == Main || active == shown || boxesShown > 2) return;
        shown = active;
        ++boxesShown;
        Driver->Display().KeyDown(VK_RETURN);
        Driver->Display().KeyUp(VK_RETURN);
    };
    PressEnter();
    TDriver::Settle();
    // The handler refers to this test's locals, so it must go before they do.
    Application->OnIdle = nullptr;
    EXPECT_EQ(boxesShown, 1) << "the box comes once";
    EXPECT_EQ(Hosted()->ClassType(), TFrPassword1::StaticClass());
    EXPECT_EQ(Screen->ActiveControl(), &Driver->FindControl("FrPassword1/EdPassword")) << "the password can be typed again";
}

}  // namespace
