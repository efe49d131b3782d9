// A language chosen while a page is open: every text of the page that the
// language changes reads as on a page opened fresh in that language.
#include <cctype>
#include <vector>

#include "lib/application/application.h"
#include "lib/controls/label_basic.h"
#include "lib/controls/label_caption.h"
#include "lib/controls/menu_item.h"
#include "lib/foundation/packages/setup_package.h"
#include "lib/groups/control_text_groups.h"
#include "programs/controltour/forms/wd_demo_main.h"
#include "programs/controltour/pages/name_captions.h"
#include "lib/panels/group_box.h"
#include "programs/controltour/pages/wd_group_box1.h"
#include "programs/controltour/pages/wd_page_control2.h"
#include "programs/controltour/pages/wd_panel1.h"
#include "programs/controltour/pages/wd_scroll_box1.h"
#include "programs/controltour/pages/wd_skins1.h"
#include "lib/bars/radio_group.h"
#include "lib/controls/label.h"
#include "shell_program.h"

namespace {

struct TShownText {
    String Where;
    String Text;
};

void CollectShown(TControl& control, const String& where, std::vector<TShownText>& shown) {
    if (!control.Visible()) return;
    const String path = where + "/" + (control.Name().empty() ? control.ClassName() : control.Name());
    if (auto* label = dynamic_cast<TQzBasicLabel*>(&control)) shown.push_back({path, VarToStr(label->Value())});
    else shown.push_back({path, control.Caption()});
    if (const TQzBoxText* title = GroupTitleOf(&control)) shown.push_back({path + "#title", title->Caption()});
    if (auto* parent = dynamic_cast<TWinControl*>(&control))
        for (int index = 0; index < parent->ControlCount(); ++index)
            CollectShown(*parent->Controls(index), path, shown);
}

// Words, not numbers, dates or times: what a language says.
bool HasLetters(const String& text) {
    for (unsigned char c : text)
        if (std::isalpha(c) || c >= 0x80) return true;
    return false;
}

// A clock or counter changes its digits by itself between two reads; only
// what is left without them belongs to a language.
String WithoutDigits(const String& text) {
    String words;
    for (const char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c))) words += c;
    return words;
}

class ControlTourLanguageSwitch : public ControlTourProgram {
protected:
    void SetUp() override {
        ControlTourProgram::SetUp();
        Start();
    }
    void UseLanguage(const char* name) {
        Main->CApplication->PkgSetup()->SetLanguageFileName(name);
        TDriver::Settle();
    }
    std::vector<TShownText> OpenAndRead(size_t index) {
        Main->PageList()[index]->Click();
        TDriver::Settle();
        return Shown();
    }
    std::vector<TShownText> Shown() const {
        std::vector<TShownText> shown;
        CollectShown(*Main->PageForm(), "", shown);
        return shown;
    }
};

TEST_F(ControlTourLanguageSwitch, EveryPageFollowsALanguageChosenWhileItIsOpen) {
    struct TCase {
        const char* From;
        const char* To;
    };
    const TCase cases[] = {{"German", "English"}, {"English", "Italian"}};
    for (const TCase& c : cases) {
        for (size_t index = 0; index < Main->PageList().size(); ++index) {
            UseLanguage(c.To);
            const std::vector<TShownText> fresh = OpenAndRead(index);
            UseLanguage(c.From);
            const std::vector<TShownText> before = OpenAndRead(index);
            UseLanguage(c.To);
            const std::vector<TShownText> after = Shown();
            const String page = Main->PageForm()->ClassName();
            ASSERT_EQ(after.size(), fresh.size()) << page;
            ASSERT_EQ(before.size(), fresh.size()) << page;
            for (size_t i = 0; i < fresh.size(); ++i) {
                if (WithoutDigits(before[i].Text) == WithoutDigits(fresh[i].Text) || !HasLetters(before[i].Text))
                    continue;
                EXPECT_EQ(WithoutDigits(after[i].Text), WithoutDigits(fresh[i].Text))
                    << page << after[i].Where << " after " << c.From << " -> " << c.To;
            }
        }
    }
}

// Texts the page walk above does not reach or cannot tell from a fresh page:
// the skins window, the panel page's note, the group box's title, the kite
// label of the second page-control page's third form and the captions of
// the form the first scroll-box page embeds, in the language chosen and
// after each switch.
TEST_F(ControlTourLanguageSwitch, TextsBesideThePageListSpeakTheChosenLanguage) {
    struct TCase {
        const char* Language;
        const char* SkinChoice;
        const char* PanelNote;
        const char* GroupBoxTitle;
        const char* KiteLabel;
        const char* NumberCaption;
    };
    const TCase cases[] = {
        {"German", "Skin-Auswahl", "Der Schatten des gestalteten Panels unten ist an.", "GroupBox-Demo", "Formular",
         "Zahl"},
        {"Italian", "Scelta della skin", "L'ombra del pannello con skin qui sotto \u00e8 attiva.", "Demo di GroupBox",
         "Forma", "Numero"},
        {"English", "Skin choice", "The shadow of the skinned panel below is on.", "GroupBox demo", "Form", "Number"},
    };
    auto& skins = OpenDialog<TFrSkins1>();
    TFrGroupBox1 groupBox(nullptr);
    TFrFE3 kitePage(nullptr);
    TFrExample1 embedded(nullptr);
    TFrPanel2 panel(nullptr);
    for (const TCase& c : cases) {
        UseLanguage(c.Language);
        EXPECT_EQ(skins.RG->Title()->Caption(), c.SkinChoice);
        const auto* note = dynamic_cast<TQzLabel*>(panel.FindComponent("QzLabel1"));
        ASSERT_NE(note, nullptr);
        EXPECT_EQ(VarToStr(note->Value()), c.PanelNote) << c.Language;
        EXPECT_EQ(groupBox.QzGroupBox1->Title()->Caption(), c.GroupBoxTitle);
        const auto* kite = dynamic_cast<TQzLabel*>(kitePage.FindComponent("QzLabel1"));
        ASSERT_NE(kite, nullptr);
        EXPECT_EQ(VarToStr(kite->Value()), c.KiteLabel) << c.Language;
        const TQzCustomILabel* number = AttachedCaptionOf(embedded.FindComponent("QzEdit2"));
        ASSERT_NE(number, nullptr);
        EXPECT_EQ(number->Caption(), c.NumberCaption) << c.Language;
    }
}

}  // namespace
