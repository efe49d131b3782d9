// A start on a damaged setup, language or display file: GridTour names that
// file once and still starts with its captions and a scheme, taken from the
// first of its files of that kind that reads.
#include <fstream>

#include "gridtour_program.h"
#include "lib/application/application.h"
#include "lib/application/application_sources.h"
#include "lib/foundation/runtime/message_boxes.h"
#include "lib/controls/speed_button.h"
#include "lib/foundation/packages/display_package.h"
#include "lib/foundation/packages/language_package.h"
#include "lib/foundation/packages/set_lists.h"
#include "lib/foundation/packages/setup_package.h"
#include "platform/rtl/text.h"
#include "programs/gridtour/forms/demo_main.h"

namespace {

class GridTourDamagedFiles : public GridTourProgram {
protected:
    // The program ended, `file` damaged, and the program started again: the
    // boxes of its start are written down as the others are.
    void StartOnDamaged(const char* file) {
        Driver.reset();
        delete Main;
        FrDemoMain = nullptr;
        DamagePackage(file);
        ResetApplicationLoadSequence();
        SetMessageDialogs(
            [this](const TQzMessageBoxRequest& request) {
                Messages.push_back(request.Text);
                return bkiOK;
            },
            nullptr, nullptr);
        RegisterDemoMainForm(ProgramFolder.string(), 0);
        Main = CreateNewForm<TFrDemoMain>(nullptr);
        FrDemoMain = Main;
        Driver = std::make_unique<TDriver>(*Main);
        TDriver::Settle();
    }
    // Bytes no package holds over the start of the body, behind the header
    // that names the kind of package.
    void DamagePackage(const char* file) const {
        constexpr std::streamoff PackageHeaderSize = 34;
        std::fstream stream(ProgramFolder / file, std::ios::in | std::ios::out | std::ios::binary);
        ASSERT_TRUE(stream.is_open()) << file;
        stream.seekp(PackageHeaderSize);
        const std::string garbage(64, '\xFF');
        stream.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
    }
};

}  // namespace

TEST_F(GridTourDamagedFiles, TheProgramNamesTheFileOnceAndStartsWithItsCaptionsAndAScheme) {
    struct TCase {
        const char* File;
        // The descriptions of the language and scheme read in their place,
        // and the caption of the schemes' tool in that language.
        const char* Language;
        const char* Scheme;
        const char* Schemes;
    };
    const TCase cases[] = {{"Setup.stp", "English", "Colorful Mode", "Schemes"},
                           {"English.lan", "Spanish", "Colorful Mode", "Esquemas"},
                           {"Display1.dis", "English", "Gray Mode", "Schemes"}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.File);
        Messages.clear();
        StartOnDamaged(c.File);
        ASSERT_EQ(Messages.size(), 1u);
        EXPECT_NE(Messages[0].find(c.File), String::npos) << Messages[0];
        TQzCApplication& application = *Main->CApplication;
        EXPECT_EQ(application.PkgLanguage()->Description(), c.Language);
        EXPECT_EQ(application.PkgDisplay()->Description(), c.Scheme);
        // The setup still names the files chosen, for the pickers and the next start.
        EXPECT_EQ(CompareText(application.PkgSetup()->LanguageFileName(), "English"), 0);
        EXPECT_EQ(CompareText(application.PkgSetup()->DisplayFileName(), "Display1"), 0);
        EXPECT_GT(application.PkgDisplay()->SetsBackGround().Count(), 0);
        EXPECT_EQ(Driver->Find<TQzSpeedButton>("FrDemoMain/SBConfig").Caption(), c.Schemes);
        // The next case damages a file of its own on whole ones.
        TearDown();
        SetUp();
    }
}
