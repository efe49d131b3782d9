// What a person reads beside each control: a caption the program gave it,
// never the name the control was made under, on every page and in the
// windows of the Configuration menu.
#include <vector>

#include "lib/application/application.h"
#include "lib/controls/label.h"
#include "lib/controls/label_caption.h"
#include "lib/foundation/packages/setup_package.h"
#include "lib/controls/menu_item.h"
#include "lib/groups/control_text_groups.h"
#include "programs/controltour/forms/wd_config1.h"
#include "programs/controltour/forms/wd_demo_main.h"
#include "programs/controltour/forms/wd_sel_conf.h"
#include "programs/controltour/forms/wd_sel_lang.h"
#include "programs/controltour/pages/name_captions.h"
#include "shell_program.h"

namespace {

// Opens each page and the three configuration windows and compares their visible texts with
// component names. NamesShown gathers every match into one string, so an empty string is a pass
// and a failure prints the offending names. It reads whatever form the test has just opened, which
// is why each test opens a page or dialog before calling it. The label test needs two passes
// instead: it keeps the English texts and expects the Italian ones to differ.
class ControlTourCaptions : public ControlTourProgram {
protected:
    void SetUp() override {
        ControlTourProgram::SetUp();
        Start();
    }
    // The controls of `form` whose caption shows their component name.
    static String NamesShown(TComponent& form) {
        String names;
        for (int index = 0; index < form.ComponentCount(); ++index) {
            TComponent* component = form.Components(index);
            const TQzCustomILabel* caption = AttachedCaptionOf(component);
            // A hidden caption may still equal the name, since nobody reads it. A component
            // without an attached caption gives null and is passed over.
            if (caption && caption->Visible() && caption->Caption() == component->Name())
                names += component->Name() + " ";
            if (const TQzBoxText* title = GroupTitleOf(component); title && title->Caption() == component->Name())
                names += component->Name() + " ";
        }
        return names;
    }
};

TEST_F(ControlTourCaptions, NoPageShowsAControlsComponentName) {
    for (size_t index = 0; index < Main->PageList().size(); ++index) {
        Main->PageList()[index]->Click();
        TDriver::Settle();
        ASSERT_NE(Main->PageForm(), nullptr) << index;
        EXPECT_EQ(NamesShown(*Main->PageForm()), "") << Main->PageForm()->ClassName();
    }
}

// The sample labels read in the language chosen, as the other pages' texts do.
TEST_F(ControlTourCaptions, TheSampleLabelsFollowTheLanguage) {
    struct TCase {
        const char* Page;
        std::vector<const char*> Labels;
    };
    const TCase cases[] = {{"TFrLabel1", {"QzLabel1", "QzLabel2", "QzLabel3", "QzLabel4"}},
                           {"TFrGroupBox1", {"QzLabel1"}}};
    for (const TCase& c : cases) {
        // Starts empty for each case, so one page's texts are not compared with another's.
        std::vector<String> english;
        for (const char* language : {"English", "Italian"}) {
            Main->CApplication->PkgSetup()->SetLanguageFileName(language);
            TDriver::Settle();
            // Clicks through the list until the wanted class is open. If none matches, the last
            // page stays open and the class check below fails.
            for (TQzMenuItem* entry : Main->PageList()) {
                entry->Click();
                TDriver::Settle();
                if (Main->PageForm() && Main->PageForm()->ClassName() == c.Page) break;
            }
            ASSERT_EQ(Main->PageForm()->ClassName(), c.Page);
            for (size_t i = 0; i < c.Labels.size(); ++i) {
                const auto* label = dynamic_cast<TQzLabel*>(Main->PageForm()->FindComponent(c.Labels[i]));
                ASSERT_NE(label, nullptr) << c.Page << "/" << c.Labels[i];
                const String shown = VarToStr(label->Value());
                // Relies on English coming first. For TFrLabel1 the size grows from 0 to 4 during
                // the English pass, so the Italian pass finds 4 and compares label by label.
                if (english.size() < c.Labels.size()) english.push_back(shown);
                else EXPECT_NE(shown, english[i]) << c.Page << "/" << c.Labels[i];
            }
        }
    }
}

TEST_F(ControlTourCaptions, NoConfigurationWindowShowsAControlsComponentName) {
    // Each window is read while open and closed before the next one opens.
    EXPECT_EQ(NamesShown(OpenDialog<TFrSelConf>()), "");
    CloseDialog(mrCancel);
    EXPECT_EQ(NamesShown(OpenDialog<TFrSelLang>()), "");
    CloseDialog(mrCancel);
    EXPECT_EQ(NamesShown(OpenDialog<TFrConfig1>()), "");
    CloseDialog(mrCancel);
}

}  // namespace
