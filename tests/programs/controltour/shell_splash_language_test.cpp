// The splash comes up in the language the user's last session chose: its
// notice and credits are the texts of that language's package, not the
// English ones the form is made with.
#include "lib/application/application.h"
#include "lib/controls/label.h"
#include "lib/foundation/packages/setup_package.h"
#include "programs/common/wd_splash.h"
#include "programs/controltour/builder/page_texts.h"
#include "programs/controltour/builder/shell_texts.h"
#include "programs/controltour/forms/wd_demo_main.h"
#include "shell_program.h"

namespace {

struct TCase {
    const char* Language;
    // Its column in the builder's tables of texts.
    int Column;
};

const TCase Cases[] = {{"English", 0}, {"Spanish", 1}, {"French", 2}, {"German", 3}, {"Italian", 4}};

// The text the builder writes for "User" label `id` in column `column`.
String BuiltText(Integer id, int column) {
    for (const std::vector<TCtUserText>* table : {&ShellTexts(), &OptionPageTexts()})
        for (const TCtUserText& entry : *table)
            if (entry.Id == id) return entry.Texts[column];
    ADD_FAILURE() << "no text " << id;
    return String();
}

class ControlTourSplashLanguage : public ControlTourProgram {
protected:
    // A session that ended in `language`: the setup file names it.
    void ChooseAndEnd(const char* language) {
        Start();
        Main->CApplication->PkgSetup()->SetLanguageFileName(language);
        Main->CApplication->PkgSetup()->SaveFile();
        Stop();
    }
    void ReadSplash(const TCase& row) {
        ChooseAndEnd(row.Language);
        Create();
        auto* splash = dynamic_cast<TFrSplash*>(Main->FindComponent("FrSplash"));
        ASSERT_NE(splash, nullptr) << "the splash is up while the program starts";
        EXPECT_EQ(splash->LabVersion->Value().AsString(), DemoVersionText);
        const char* const names[] = {"LabNotice", "LabCredits1", "LabCredits2"};
        for (size_t i = 0; i < SplashTextLabels.size(); ++i) {
            SCOPED_TRACE(names[i]);
            auto* label = dynamic_cast<TQzLabel*>(splash->FindComponent(names[i]));
            ASSERT_NE(label, nullptr);
            const String expected = BuiltText(SplashTextLabels[i], row.Column);
            EXPECT_EQ(label->GetCaptionText(), expected);
            if (row.Column != 0) {
                EXPECT_NE(expected, BuiltText(SplashTextLabels[i], 0)) << "a text of its own language";
            }
        }
        // A language read later (the one chosen could not be) is followed.
        Main->CApplication->PkgSetup()->SetLanguageFileName("Italian");
        for (size_t i = 0; i < SplashTextLabels.size(); ++i) {
            auto* label = dynamic_cast<TQzLabel*>(splash->FindComponent(names[i]));
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->GetCaptionText(), BuiltText(SplashTextLabels[i], 4)) << names[i];
        }
        Stop();
    }
};

TEST_F(ControlTourSplashLanguage, TheSplashSpeaksTheLanguageTheProgramStartsIn) {
    for (const TCase& row : Cases) {
        SCOPED_TRACE(row.Language);
        ReadSplash(row);
    }
}

}  // namespace
