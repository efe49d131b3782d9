// The login as a person uses it from the keyboard: the password page opens
// with its edit focused, and one Enter takes one form.
#include "gridtour_program.h"
#include "lib/entry/edit.h"
#include "lib/panels/scroll_box.h"
#include "platform/controls/core/screen.h"
#include "platform/rtl/keys.h"
#include "platform/windows/headless_backend.h"
#include "programs/gridtour/data/sample_data.h"
#include "programs/gridtour/forms/demo_main.h"
#include "programs/gridtour/forms/password_form.h"
#include "programs/gridtour/forms/users_form.h"
#include "programs/gridtour/forms/users_login.h"

namespace {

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
    EXPECT_EQ(Hosted()->ClassType(), TFrUsers2::StaticClass()) << "the users form waits for the next key";
}

TEST_F(GridTourLoginKeys, OneEnterOnAWrongPasswordShowsTheBoxOnceAndTheEditWaitsForAnother) {
    ChoosePerson(SampleAdminCode, true);
    TypeKeys("wrong");
    PressEnter();
    EXPECT_EQ(Messages.size(), 1u) << "one Enter, one box";
    EXPECT_EQ(Hosted()->ClassType(), TFrPassword1::StaticClass());
    EXPECT_EQ(Screen->ActiveControl(), &Driver->FindControl("FrPassword1/EdPassword"));
    // The right password then goes through at the next Enter.
    Driver->TypeInto("FrPassword1/EdPassword", String("\b").append(4, '\b') + SampleAdminPassword);
    PressEnter();
    EXPECT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Hosted()->ClassType(), TFrUsers2::StaticClass());
}

}  // namespace
