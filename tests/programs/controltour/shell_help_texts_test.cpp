// The pages' help buttons and the "User" texts behind them, in every
// language the program ships, on the files the build writes.
#include <map>
#include <vector>

#include "lib/application/application.h"
#include "lib/controls/menu_item.h"
#include "lib/controls/speed_button.h"
#include "lib/foundation/packages/setup_package.h"
#include "lib/foundation/runtime/message_boxes.h"
#include "programs/controltour/builder/package_names.h"
#include "programs/controltour/forms/wd_demo_main.h"
#include "shell_program.h"

namespace {

// Presses the "?" buttons of the pages in one language after another and checks the text each
// press brings up. SetUp swaps the message dialogs for handlers that sort what the program shows:
// message boxes go to Messages and are answered with OK, help texts go to HelpShown. The test
// first walks all pages to note which have a help button, then reopens just those for each
// language. The first language's texts are the yardstick for the later ones.
class ControlTourHelpTexts : public ControlTourProgram {
protected:
    void SetUp() override {
        ControlTourProgram::SetUp();
        // Installed before Start, so a box raised while the program starts is already answered and
        // recorded.
        SetMessageDialogs(
            [this](const TQzMessageBoxRequest& request) {
                Messages.push_back(request.Text);
                return bkiOK;
            },
            nullptr, [this](const String&, Integer, const String& text) { HelpShown.push_back(text); });
        Start();
    }

    // The help buttons of the page open now: speed buttons captioned "?".
    std::vector<TQzSpeedButton*> HelpButtons() const {
        std::vector<TQzSpeedButton*> buttons;
        TCustomForm* page = Main->PageForm();
        // With no page open the loop ends at once and the result is empty.
        for (int index = 0; page && index < page->ComponentCount(); ++index)
            if (auto* button = dynamic_cast<TQzSpeedButton*>(page->Components(index));
                button && button->Caption() == "?")
                buttons.push_back(button);
        return buttons;
    }

    void OpenPage(size_t index) {
        Main->PageList()[index]->Click();
        TDriver::Settle();
    }

    std::vector<String> HelpShown;
};

TEST_F(ControlTourHelpTexts, EveryHelpButtonShowsARealTextInEveryLanguage) {
    // The pages with a help button, found on the pages themselves.
    std::vector<size_t> pagesWithHelp;
    for (size_t index = 0; index < Main->PageList().size(); ++index) {
        OpenPage(index);
        if (!HelpButtons().empty()) pagesWithHelp.push_back(index);
    }
    // With an empty list the loops below would run zero times and the test would pass without
    // checking a single text.
    ASSERT_FALSE(pagesWithHelp.empty());

    std::map<String, String> english;
    for (int language = 0; language < LanguageNamesCount; ++language) {
        // The language names sit together in the table: language 0 reads entry LanguageNamesStart,
        // language 1 the entry after it.
        const String name = ThemeLanguageNames[LanguageNamesStart + language];
        Main->CApplication->PkgSetup()->SetLanguageFileName(name);
        TDriver::Settle();
        for (size_t index : pagesWithHelp) {
            OpenPage(index);
            const String page = Main->PageForm()->ClassName();
            for (TQzSpeedButton* button : HelpButtons()) {
                // Emptied before each click, so a size of 1 means this click gave exactly one
                // text.
                HelpShown.clear();
                button->Click();
                TDriver::Settle();
                ASSERT_EQ(HelpShown.size(), 1u) << page << " " << name;
                const String& text = HelpShown.front();
                EXPECT_FALSE(text.empty()) << page << " " << name;
                EXPECT_EQ(text.find("Message Unknown"), String::npos) << page << " " << name << ": " << text;
                // Each language says it in its own words.
                if (language == 0) english[page] = text;
                else EXPECT_NE(text, english[page]) << page << " " << name;
            }
        }
    }
    // The streamed front() is evaluated only when the expectation fails, so it is not called on an
    // empty Messages.
    EXPECT_TRUE(Messages.empty()) << Messages.front();
}

}  // namespace
