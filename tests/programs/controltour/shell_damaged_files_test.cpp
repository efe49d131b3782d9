// A start on a damaged setup, language or display file: the program names
// that file once and still starts with its captions and a theme, taken from
// the first of its files of that kind that reads.
#include <filesystem>
#include <fstream>

#include "lib/application/application.h"
#include "lib/controls/speed_button.h"
#include "lib/foundation/packages/display_package.h"
#include "lib/foundation/packages/language_package.h"
#include "lib/foundation/packages/set_lists.h"
#include "lib/foundation/packages/setup_package.h"
#include "lib/foundation/packages/variables_package.h"
#include "platform/rtl/text.h"
#include "programs/controltour/forms/wd_demo_main.h"
#include "shell_program.h"

namespace {

class ControlTourDamagedFiles : public ControlTourProgram {
protected:
    // Bytes no package holds over the start of the body, behind the header
    // that names the kind of package.
    void Damage(const char* file) const {
        constexpr std::streamoff HeaderSize = 34;
        std::fstream stream(ProgramFolder / file, std::ios::in | std::ios::out | std::ios::binary);
        stream.seekp(HeaderSize);
        const std::string garbage(64, '\xFF');
        stream.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
    }
};

}  // namespace

TEST_F(ControlTourDamagedFiles, TheProgramNamesTheFileOnceAndStartsWithItsCaptionsAndATheme) {
    struct TCase {
        const char* File;
        // The descriptions of the language and theme read in their place.
        const char* Language;
        const char* Theme;
        const char* Start;
    };
    const TCase cases[] = {{"Setup.stp", "English", "Blue", "Start"},
                           {"English.lan", "Spanish", "Blue", "Empezar"},
                           {"Display1.dis", "English", "Sand", "Start"}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.File);
        TearDown();
        Messages.clear();
        SetUp();
        Damage(c.File);
        Start();
        ASSERT_EQ(Messages.size(), 1u);
        EXPECT_NE(Messages[0].find(c.File), String::npos) << Messages[0];
        TQzCApplication& application = *Main->CApplication;
        EXPECT_EQ(application.PkgLanguage()->Description(), c.Language);
        EXPECT_EQ(application.PkgDisplay()->Description(), c.Theme);
        // The setup still names the files chosen, for the pickers and the next start.
        EXPECT_EQ(CompareText(application.PkgSetup()->LanguageFileName(), "English"), 0);
        EXPECT_EQ(CompareText(application.PkgSetup()->DisplayFileName(), "Display1"), 0);
        EXPECT_GT(application.PkgDisplay()->SetsBackGround().Count(), 0);
        EXPECT_EQ(Main->SBInitial->Caption(), c.Start);
        EXPECT_NE(application.PkgVars()->FindPath("General/HintId"), nullptr) << "the variables were not read";
    }
}
