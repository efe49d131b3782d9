// The shell's forms as a person sees them, written as pictures to look at:
// the login list, the password form, the keeping of users and groups, the
// options, the about box and the two pickers.
#include "gridtour_program.h"
#include "lib/panels/scroll_box.h"
#include "platform/controls/core/application.h"
#include "platform/rtl/keys.h"
#include "platform/windows/headless_backend.h"
#include "programs/gridtour/data/sample_data.h"
#include "programs/gridtour/forms/demo_main.h"
#include "programs/gridtour/forms/pickers.h"
#include "programs/gridtour/forms/users_form.h"

namespace {

class GridTourShellLook : public GridTourProgram {
protected:
    void TearDown() override {
        Application->OnIdle = nullptr;
        GridTourProgram::TearDown();
    }
    void Save(const String& form, const String& name) { Driver->SavePng(form, PictureFile(name + ".png")); }
    // The picker of `button` dropped down, pictured and left with Escape.
    void SavePicker(const String& button, const String& name) {
        bool saved = false;
        Application->OnIdle = [&](TObject*, bool&) {
            auto* picker = dynamic_cast<TGtPicker*>(TopPaletteForm());
            if (!picker || saved) return;
            saved = true;
            Save("FrDemoMain", name + "_main");
            Save(picker->Name(), name);
            picker->CForm()->CloseForm(mrCancel);
        };
        Driver->Click("FrDemoMain/" + button);
        Application->OnIdle = nullptr;
        TDriver::Settle();
        EXPECT_TRUE(saved) << button;
    }
};

TEST_F(GridTourShellLook, PictureOfTheAdministratorsForms) {
    ChoosePerson(SampleAdminCode, true);
    Save("FrDemoMain", "gridtour_shell_password");
    GivePassword(SampleAdminPassword);
    Save("FrDemoMain", "gridtour_shell_users");
    auto* users = dynamic_cast<TFrUsers2*>(Main->ScrollBox()->HostedForm());
    ASSERT_NE(users, nullptr);
    users->OpenGroupForm();
    TDriver::Settle();
    Save("FrDemoMain", "gridtour_shell_groups");
}

TEST_F(GridTourShellLook, PictureOfTheOptionsAboutAndPickers) {
    LogIn(SampleUserCode, SampleUserPassword);
    ASSERT_TRUE(Main->LoggedIn);
    Driver->Click("FrDemoMain/SBOptions");
    TDriver::Settle();
    Save("FrDemoMain", "gridtour_shell_options");
    Driver->Click("FrDemoMain/SBAbout");
    TDriver::Settle();
    Save("FrDemoMain", "gridtour_shell_about");
    SavePicker("SBConfig", "gridtour_shell_schemes");
    SavePicker("SBLanguage", "gridtour_shell_languages");
}

}  // namespace
