// The privileges tree example keeps each of its two modes in a file of its
// own in the data folder: the visibility file at once, the access file at
// the first switch to access mode, and the edits of both across switches
// and closes.
#include <filesystem>

#include "lib/application/application.h"
#include "lib/application/windows_lists.h"
#include "lib/foundation/packages/setup_package.h"
#include "lib/panels/custom_panel.h"
#include "lib/controls/radio_button.h"
#include "lib/foundation/privileges/privileges_item.h"
#include "lib/foundation/privileges/privileges_package.h"
#include "lib/grid/tree_privileges.h"
#include "lib/panels/scroll_box.h"
#include "module_forms_fixture.h"
#include "programs/gridtour/data/gridtour_privileges.h"
#include "programs/gridtour/forms/demo_main.h"
#include "programs/gridtour/forms/tree_privileges1.h"

namespace {

// Works the example as a user does, by the menu and the two radio buttons, and looks at the two
// files from outside to see which mode has been stored.
class GridTourTreePrivileges : public GridTourModuleForms {
protected:
    // Whatever a run of the program left beside the copied files goes.
    void SetUp() override {
        GridTourModuleForms::SetUp();
        // remove only returns false for a file that is not there, so a folder without these files
        // is no error. It follows the base SetUp, and without it the test for a missing access
        // file could meet a leftover.
        std::filesystem::remove(VisFile());
        std::filesystem::remove(AccFile());
    }
    TFrTreePrivileges1& OpenExample() {
        ChooseMenu("miExTreePrivileges1");
        auto* example = dynamic_cast<TFrTreePrivileges1*>(Hosted());
        EXPECT_NE(example, nullptr);
        // 23 is the key of the example's windows list; the test that closes the example looks for
        // the same key to see that it has gone.
        EXPECT_EQ(Main->ScrollBox()->WindowsLists()->ActiveKey(), 23);
        return *example;
    }
    // Takes the name of the radio button, "RBVisibles" or "RBAccess", and lets the switch finish
    // before the test goes on.
    void ChooseMode(const char* radio) {
        Driver->Click(String("FrTreePrivileges1/") + radio);
        TDriver::Settle();
    }
    std::filesystem::path VisFile() const { return ProgramFolder / "Privileges.vis"; }
    std::filesystem::path AccFile() const { return ProgramFolder / "Privileges.acc"; }
};

TEST_F(GridTourTreePrivileges, TheModesAreCaptionedInTheLanguageChosen) {
    OpenExample();
    // Finds the button and reads its label anew at each call, so the same helper serves before and
    // after the change of language.
    const auto caption = [this](const char* radio) {
        return Driver->Find<TQzRadioButton>(String("FrTreePrivileges1/") + radio).CaptionLabel()->Value().AsString();
    };
    EXPECT_EQ(caption("RBVisibles"), "Visibles");
    EXPECT_EQ(caption("RBAccess"), "Access");
    // The language changes while the example stays open, so the caption has to follow without the
    // form being opened again.
    Main->CApplication->PkgSetup()->SetLanguageFileName("Spanish");
    TDriver::Settle();
    EXPECT_EQ(caption("RBAccess"), "Acceso") << "the library's own label follows the language";
}

TEST_F(GridTourTreePrivileges, TheVisibilityFileComesAtOnceAndTheAccessFileAtTheFirstSwitch) {
    TFrTreePrivileges1& example = OpenExample();
    EXPECT_TRUE(std::filesystem::exists(VisFile()));
    // Opening the example must not create the access file; only the switch further down may.
    EXPECT_FALSE(std::filesystem::exists(AccFile()));
    EXPECT_EQ(example.PkgPri()->InfoType(), pitVisibles);
    EXPECT_NE(example.TreePri()->NodeOfId(gpvGrid), nullptr) << "the program's items are shown";

    ChooseMode("RBAccess");
    EXPECT_EQ(example.PkgPri()->InfoType(), pitAccess);
    EXPECT_TRUE(std::filesystem::exists(AccFile()));
}

TEST_F(GridTourTreePrivileges, EachModeKeepsItsEditsInItsOwnFileAcrossSwitchesAndCloses) {
    TFrTreePrivileges1& example = OpenExample();
    // The two modes get edits of different items and different properties, visibility for gpvGrid
    // and level for gpvTree, so neither file can pass for the other. Items are looked up again
    // after each switch, since the package is then read from a file.
    example.PkgPri()->FindById(gpvGrid)->SetVisible(false);
    ChooseMode("RBAccess");
    example.PkgPri()->FindById(gpvTree)->SetLevel(1);
    ChooseMode("RBVisibles");
    EXPECT_FALSE(example.PkgPri()->FindById(gpvGrid)->Visible()) << "read back from the visibility file";
    ChooseMode("RBAccess");
    EXPECT_EQ(example.PkgPri()->FindById(gpvTree)->Level(), 1) << "read back from the access file";
    // The last switch had stored level 1. No switch follows this edit, so the 0 found after
    // reopening can only have been stored by the close.
    example.PkgPri()->FindById(gpvTree)->SetLevel(0);

    // Closing stores the mode shown; the example opens again in visibility mode.
    Main->ScrollBox()->WindowsLists()->CloseActiveList();
    TDriver::Settle();
    // The list must be gone, or the menu could lead back to the same form and nothing would have
    // been read from the files.
    ASSERT_EQ(Main->ScrollBox()->WindowsLists()->FindList(23), nullptr);
    TFrTreePrivileges1& again = OpenExample();
    EXPECT_TRUE(Driver->Find<TQzRadioButton>("FrTreePrivileges1/RBVisibles").Checked());
    EXPECT_FALSE(again.PkgPri()->FindById(gpvGrid)->Visible());
    ChooseMode("RBAccess");
    EXPECT_EQ(again.PkgPri()->FindById(gpvTree)->Level(), 0);
}

}  // namespace
