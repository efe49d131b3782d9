// A language chosen while a page is open: every text of the page that the
// language changes reads as on a page opened fresh in that language.
#include <algorithm>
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
#include "programs/controltour/pages/wd_radio_groups.h"
#include "programs/controltour/pages/wd_scroll_box3.h"
#include "programs/controltour/pages/wd_scroll_box_simple_da.h"
#include "programs/controltour/pages/wd_status_bar1.h"
#include "programs/controltour/forms/wd_config1.h"
#include "programs/controltour/forms/page_menu.h"
#include "lib/bars/status_bar.h"
#include "lib/bars/status_panel.h"
#include "lib/controls/radio_button.h"
#include "lib/panels/scroll_box.h"
#include "lib/data_aware/db_rich_edit.h"
#include "platform/data/fields.h"
#include "platform/data/table.h"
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

// Texts given in code once the page or form is made, each written again as
// the language changes while it is open: the third radio-group page's radio
// buttons, the status bar page's hints, the Biolife record's notes (whose
// caption its field gives as the table opens) and the hint styles.
TEST_F(ControlTourLanguageSwitch, TextsGivenInCodeFollowALanguageChosenWhileOpen) {
    struct TCase {
        const char* Language;
        const char* BigRadios;
        const char* HelpHint;
        const char* InformationHint;
        const char* Notes;
        const char* Skin1;
    };
    const TCase cases[] = {
        {"Spanish", "Botones de opci\u00f3n grandes", "Pulse el bot\u00f3n para obtener ayuda",
         "Informaci\u00f3n del sistema", "Notas", "Piel 1"},
        {"German", "Gro\u00dfe Optionsfelder", "Dr\u00fccken Sie die Schaltfl\u00e4che, um Hilfe zu erhalten",
         "Systeminformationen", "Notizen", "Oberfl\u00e4che 1"},
        {"English", "Big radios", "Press on the button to obtain help", "System information", "Notes", "Skin 1"},
    };
    TFrRadioGroup3 radios(nullptr);
    TFrStatusBar1 statusBar(nullptr);
    auto* help = dynamic_cast<TControl*>(statusBar.FindComponent("SBHelp"));
    ASSERT_NE(help, nullptr);
    const auto stacked = std::find_if(std::begin(CtPageEntries), std::end(CtPageEntries),
                                      [](const TCtPageEntry& e) { return String(e.PageClass) == "TFrScrollBox3"; });
    ASSERT_NE(stacked, std::end(CtPageEntries));
    Main->PageList()[static_cast<size_t>(stacked - std::begin(CtPageEntries))]->Click();
    TDriver::Settle();
    auto* stack = dynamic_cast<TFrScrollBox3*>(Main->PageForm());
    ASSERT_NE(stack, nullptr);
    stack->StackItem(2)->Click();
    TDriver::Settle();
    auto* records = dynamic_cast<TFrScrollBoxSimple1da*>(stack->SB1->HostedForm());
    ASSERT_NE(records, nullptr);
    auto& hints = OpenDialog<TFrConfig1>();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Language);
        UseLanguage(c.Language);
        const TQzCustomILabel* big = AttachedCaptionOf(radios.QzRadioButton1);
        ASSERT_NE(big, nullptr);
        EXPECT_EQ(big->Caption(), c.BigRadios);
        EXPECT_EQ(help->Hint(), c.HelpHint);
        EXPECT_EQ(statusBar.SB->Panels()->Items(4)->Hint(), c.InformationHint);
        EXPECT_EQ(records->RENotes->ILabel()->Caption(), c.Notes);
        EXPECT_EQ(records->Table1->FieldByName("Notes")->DisplayLabel(), c.Notes);
        EXPECT_EQ(hints.RGHint->Items()->Items(1)->Description(), c.Skin1);
    }
}

}  // namespace
