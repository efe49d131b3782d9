// The files the builder writes, read back with the library's readers.
#include <filesystem>

#include "lib/foundation/packages/display_package.h"
#include "lib/foundation/packages/image_package.h"
#include "lib/foundation/packages/language_package.h"
#include "lib/foundation/packages/setup_package.h"
#include "lib/foundation/packages/variables_package.h"
#include "lib/foundation/privileges/privileges_item.h"
#include "lib/foundation/privileges/privileges_package.h"
#include "lib/foundation/references/set_lists.h"
#include "lib/foundation/runtime/library_startup.h"
#include "platform/windows/headless_backend.h"
#include "programs/controltour/builder/controltour_packages.h"
#include "programs/controltour/builder/package_names.h"
#include "programs/controltour/builder/page_texts.h"
#include "programs/controltour/builder/shell_texts.h"
#include <gtest/gtest.h>

namespace {

class ControlTourBuiltFiles : public ::testing::Test {
protected:
    void SetUp() override {
        UseHeadlessBackend();
        InitializeQzMain();
    }
    static String File(const String& name) { return (std::filesystem::path(QZ_CONTROLTOUR_FILES) / name).string(); }
};

TEST_F(ControlTourBuiltFiles, TheSetupNamesTheFirstThemeTheFirstLanguageAndTheVariables) {
    TQzPkgSetup setup(nullptr);
    setup.LoadFromFile(File("Setup.stp"));
    EXPECT_EQ(setup.DisplayFileName(), "Display1");
    EXPECT_EQ(setup.LanguageFileName(), "English");
    EXPECT_EQ(setup.VarsFileName(), "Variables");
    TQzPkgVars variables(nullptr);
    variables.LoadFromFile(File("Variables.pva"));
    EXPECT_EQ(variables.ReadInteger("General/HintId", -1), 171);
}

TEST_F(ControlTourBuiltFiles, EveryThemeHoldsTheSetsTheFormsName) {
    String descriptions;
    for (int theme = 0; theme < ThemeNamesCount; ++theme) {
        TQzPkgDisplay display(nullptr);
        display.LoadFromFile(File(String(ThemeLanguageNames[theme]) + ".dis"));
        descriptions += display.Description() + ";";
        for (const char* name : {"sb30", "sb0015", "sb0018"})
            EXPECT_NE(display.SetsBackGround().FindByName(name), nullptr) << theme << " " << name;
        EXPECT_NE(display.UserImages().Images().FindById(3), nullptr) << "the splash's skin";
        EXPECT_NE(display.UserImages().Images().FindById(61), nullptr) << "the status bar's picture";
    }
    EXPECT_EQ(descriptions, "Blue;Sand;Green;Gray;");
}

TEST_F(ControlTourBuiltFiles, EveryLanguageHoldsEveryLabelInItsOwnWords) {
    std::vector<String> groupCaptions;
    for (int language = 0; language < LanguageNamesCount; ++language) {
        TQzPkgLanguage package(nullptr);
        package.LoadFromFile(File(String(ThemeLanguageNames[LanguageNamesStart + language]) + ".lan"));
        for (const auto* table : {&ShellTexts(), &ComponentPageTexts(), &ContainerPageTexts(), &EditPageTexts()}) {
            for (const TCtUserText& text : *table) {
                const auto* label = package.UserStrings().Labels().FindById(text.Id);
                ASSERT_NE(label, nullptr) << language << " " << text.Id;
            }
        }
        groupCaptions.push_back(package.UserStrings().Labels().FindById(2)->Caption());
        EXPECT_NE(package.SystemStrings().Labels().GetCount(), 0) << "the library's own texts";
    }
    EXPECT_EQ(groupCaptions[0], "Control components");
    EXPECT_EQ(groupCaptions[1], "Componentes de control");
    EXPECT_EQ(groupCaptions[3], "Steuerkomponenten");
}

TEST_F(ControlTourBuiltFiles, TheImagePackagesHoldThePicturesTheFormsName) {
    struct TShellImageCase {
        const char* File;
        const char* Description;
        Integer Ids[3];
    };
    for (const TShellImageCase& entry : {TShellImageCase{"DisplayFix.pim", "FixImages", {0, 174, 221}},
                                         TShellImageCase{"DisplayApp.pim", "DisplayApp", {0, 10, 39}},
                                         TShellImageCase{"DisplayC.pim", "DisplayC", {0, 1, 2}}}) {
        TQzPkgImages images(nullptr);
        images.LoadFromFile(File(entry.File));
        EXPECT_EQ(images.Description(), entry.Description);
        for (Integer id : entry.Ids) EXPECT_NE(images.Images().FindById(id), nullptr) << entry.File << " " << id;
    }
}

TEST_F(ControlTourBuiltFiles, EachSampleUserHasAPrivilegesFileOfItsLevels) {
    for (const TCtSampleUser& user : ControlTourSampleUsers()) {
        // A privileges file holds the levels of the privileges its reader defines.
        TQzPkgPrivileges privileges(nullptr);
        for (Integer id = 0; id < 8; ++id) privileges.AddItem(id);
        privileges.LoadFromFile(File(String(user.Name) + ".acc"));
        for (Integer id = 0; id < 8; ++id) {
            const TQzPkgPrivilegesItem* item = privileges.FindById(id);
            ASSERT_NE(item, nullptr) << user.Name << " " << id;
            EXPECT_EQ(item->Level(), user.Levels[id]) << user.Name << " " << id;
        }
    }
    EXPECT_TRUE(std::filesystem::is_directory(File(DemoDatabaseFolder)));
}

}  // namespace
