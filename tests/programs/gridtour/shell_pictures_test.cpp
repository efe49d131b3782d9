// The shell's forms as a person sees them, written as pictures to look at:
// the login list, the password form, the keeping of users and groups, the
// options, the about box, the two pickers and the splash.
#include "gridtour_program.h"
#include "lib/foundation/packages/image_entry.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/panels/image_form.h"
#include "lib/panels/scroll_box.h"
#include "lib/groups/panel_skins.h"
#include "platform/controls/core/application.h"
#include "platform/controls/core/screen.h"
#include "platform/rtl/keys.h"
#include "platform/windows/headless_backend.h"
#include "programs/common/wd_splash.h"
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

// The splash shows while the program loads, before its main form is made:
// it wears its picture from the first moment, not the plain default look.
TEST_F(GridTourShellLook, TheSplashWearsItsPictureWhileTheProgramLoads) {
    SetSplashLook({253, 238, "sb0119", false});
    String skinPackage;
    bool seen = false, resolved = false;
    Screen->OnActiveFormChange = [&](TObject*) {
        for (Integer i = 0; i < Screen->FormCount(); ++i)
            if (auto* splash = dynamic_cast<TFrSplash*>(Screen->Forms(i))) {
                seen = true;
                skinPackage = splash->QzImageForm1->Skin()->Image()->PkgName();
                resolved = splash->QzImageForm1->Skin()->Image()->GetImage() != nullptr;
            }
    };
    Restart();
    Screen->OnActiveFormChange = {};
    ASSERT_TRUE(seen);
    EXPECT_EQ(skinPackage, "FixImages");
    EXPECT_TRUE(resolved);
}

// The splash wears a picture of its own size, not an icon stretched over it.
TEST_F(GridTourShellLook, PictureOfTheSplashWithItsSkin) {
    std::unique_ptr<TFrSplash> splash(CreateNewForm<TFrSplash>(nullptr));
    splash->CForm->SetFormDestroy(false);
    TDriver splashDriver(*splash);
    TDriver::Settle();
    EXPECT_EQ(splash->ClientWidth(), 253);
    TQzMemoryImage* skin = splash->QzImageForm1->Skin()->Image();
    EXPECT_EQ(skin->PkgName(), "FixImages");
    ASSERT_NE(skin->GetImage(), nullptr);
    EXPECT_EQ(skin->GetImage()->Width(), 253);
    EXPECT_EQ(skin->GetImage()->Height(), 238);
    splashDriver.SavePng("FrSplash", PictureFile("gridtour_splash.png"));
}
