// Pages seen in the program itself, on its own theme files: what only the
// shipped sets and pictures make visible.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <thread>
#include <vector>

#include "lib/application/application.h"
#include "lib/bars/radio_group.h"
#include "lib/bars/status_bar.h"
#include "lib/bars/status_panel.h"
#include "lib/controls/button.h"
#include "lib/controls/check_box.h"
#include "lib/controls/label.h"
#include "lib/controls/label_caption.h"
#include "lib/controls/radio_button.h"
#include "lib/entry/edit.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/groups/image_groups.h"
#include "lib/lists/combo_box.h"
#include "lib/lists/list_box.h"
#include "lib/controls/menu_item.h"
#include "lib/drawing/draw_text.h"
#include "lib/foundation/packages/strings_package.h"
#include "lib/foundation/packages/setup_package.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/panels/group_box.h"
#include "lib/panels/page_control.h"
#include "lib/panels/scroll_box.h"
#include "lib/panels/tab_items.h"
#include "lib/text_controls/memo.h"
#include "lib/text_controls/rich_edit.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "programs/controltour/forms/page_menu.h"
#include "programs/controltour/forms/wd_demo_main.h"
#include "programs/controltour/pages/wd_page_control1.h"
#include "programs/controltour/pages/wd_panel_menu1.h"
#include "programs/controltour/pages/wd_popup_menu1.h"
#include "programs/controltour/pages/wd_scroll_box_simple_da.h"
#include "lib/controls/menu_components.h"
#include "modal_actor.h"
#include "shell_program.h"

namespace {

// The tests open a page of the running program by its class name and judge it by captured pixels
// or by the captions its controls hold. OpenPageOf does the opening, and Pixels takes a snapshot
// that can be compared with a later one after a change. Controls are found by paths that begin
// with the name of the page's form. Where the language matters it is set and settled before the
// page is opened, and where a page needs the room the main form is enlarged first.
class ControlTourPages : public ControlTourProgram {
protected:
    void SetUp() override {
        ControlTourProgram::SetUp();
        Start();
    }
    // The rows of CtPageEntries and the items of PageList share one order, so the row's index
    // picks the item to click. A class without a row clicks nothing, and the checks at the end
    // then fail unless that page is already shown. A failed ASSERT leaves this helper only, and
    // the calling test goes on.
    void OpenPageOf(const String& pageClass) {
        for (Integer index = 0; index < CtPageCount; ++index)
            if (CtPageEntries[index].PageClass == pageClass) Main->PageList()[static_cast<size_t>(index)]->Click();
        TDriver::Settle();
        ASSERT_NE(Main->PageForm(), nullptr);
        ASSERT_EQ(Main->PageForm()->ClassName(), pageClass);
    }
    // The pixels are listed row by row from the top left, so two snapshots of a control that kept
    // its size can be compared as plain vectors.
    std::vector<TColor> Pixels(const String& path) {
        std::unique_ptr<TBitmap> picture = Driver->Capture(path);
        std::vector<TColor> pixels;
        for (int y = 0; y < picture->Height(); ++y)
            for (int x = 0; x < picture->Width(); ++x) pixels.push_back(picture->Canvas()->Pixels(x, y));
        return pixels;
    }
};

// The indeterminate bar runs: its picture moves on while the page is shown.
TEST_F(ControlTourPages, TheIndeterminateBarMoves) {
    OpenPageOf("TFrProgressBar1");
    const std::vector<TColor> first = Pixels("FrProgressBar1/PBIn");
    bool moved = false;
    // At most 100 rounds of 20 milliseconds, so a bar that stands still fails after about two
    // seconds, while a moving one ends the loop at the first picture that differs.
    for (int wait = 0; wait < 100 && !moved; ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        TDriver::Settle();
        moved = Pixels("FrProgressBar1/PBIn") != first;
    }
    EXPECT_TRUE(moved);
}

// The status bars show their panels' pictures: the main form's first panel,
// and the status bar page's calendar and calculator panels.
TEST_F(ControlTourPages, TheStatusBarPanelsShowTheirPictures) {
    // Dark pixels inside a panel: its bevel is lighter, a picture's lines are not.
    const auto inked = [this](const String& path, int from, int to) {
        // Columns run from the first bound up to but not including the second, measured in the
        // status bar's own picture.
        std::unique_ptr<TBitmap> picture = Driver->Capture(path);
        int count = 0;
        // The three rows at the top and at the bottom are left out, as they belong to the edge and
        // not to a picture.
        for (int y = 3; y < picture->Height() - 3; ++y)
            for (int x = from; x < to; ++x) {
                const auto rgb = static_cast<uint32_t>(picture->Canvas()->Pixels(x, y));
                // All three channels must be below 0x50, so a strong colour does not count as ink:
                // 0, 0, 200 is dark in two channels but fails on the third.
                if ((rgb & 0xFF) < 0x50 && ((rgb >> 8) & 0xFF) < 0x50 && ((rgb >> 16) & 0xFF) < 0x50) ++count;
            }
        return count;
    };
    EXPECT_GT(inked("FrDemoMain/QzStatusBar1", 3, 23), 10) << "the main form's first panel";
    // Room for the whole page, its status bar in view.
    Main->SetClientWidth(1000);
    // The size is set before the page opens, so that the column ranges below meet a bar laid out
    // at full width.
    Main->SetClientHeight(720);
    OpenPageOf("TFrStatusBar1");
    EXPECT_GT(inked("FrStatusBar1/SB", 3, 38), 10) << "the calendar panel";
    // The ranges 3 to 38 and 46 to 76 do not overlap, so one panel's picture cannot satisfy both
    // checks.
    EXPECT_GT(inked("FrStatusBar1/SB", 46, 76), 10) << "the calculator panel";
}

// The group box page's title is said in the chosen language.
TEST_F(ControlTourPages, TheGroupBoxTitleFollowsTheLanguage) {
    // The switch comes before the page is opened, so the title is read from a page opened under
    // German.
    Main->CApplication->PkgSetup()->SetLanguageFileName("German");
    TDriver::Settle();
    OpenPageOf("TFrGroupBox1");
    auto& group = Driver->Find<TQzGroupBox>("FrGroupBox1/QzGroupBox1");
    EXPECT_EQ(group.Title()->Caption(), "GroupBox-Demo");
}

// The sample contents of the list, combo, memo, rich-edit and set pages are
// said in the chosen language.
TEST_F(ControlTourPages, TheSampleContentsFollowTheLanguage) {
    Main->CApplication->PkgSetup()->SetLanguageFileName("German");
    TDriver::Settle();
    Main->SetClientWidth(1000);
    Main->SetClientHeight(720);
    // Some of the table's lambdas hold this one by reference, so it has to be declared before the
    // table and live as long as it does.
    const auto labelValue = [this](const char* path) { return Driver->Find<TQzLabel>(path).Value().AsString(); };
    // Shown is a function and not a ready text because the table is built before its pages are
    // open. It is called only after OpenPageOf has brought up the page whose control it looks for.
    struct TCase {
        const char* PageClass;
        std::function<String()> Shown;
        const char* Expected;
    };
    // Item positions count from 0, so Items(2) is the entry with number 3 in its text. A page with
    // two things to check has two rows and is opened once for each.
    const TCase cases[] = {
        {"TFrListBox1",
         [this] { return Driver->Find<TQzListBox>("FrListBox1/QzListBox1").Items()->Items(2)->Description(); },
         "Beispieleintrag 3"},
        {"TFrComboBox1",
         [this] { return Driver->Find<TQzComboBox>("FrComboBox1/QzComboBox1").Items()->Items(0)->Description(); },
         "Beispieleintrag 1"},
        {"TFrMemo1", [this] { return Driver->Find<TQzMemo>("FrMemo1/QzMemo1").Lines()->Strings(0); },
         "Ein Memo enthält mehrere Textzeilen."},
        {"TFrRichEdit1", [this] { return Driver->Find<TQzRichEdit>("FrRichEdit1/QzRichEdit1").Lines()->Strings(0); },
         "Ein Rich-Text-Feld enthält formatierten Text; seine Leiste öffnet den Editor."},
        {"TFrEdit1",
         [this] {
             auto& edit = Driver->Find<TQzEdit>("FrEdit1/EdDateTime");
             // The text stands in the label that belongs to the edit, and Caption is reached
             // through TQzCustomILabel. The cast is to a reference, so a label of another kind
             // throws instead of giving a null pointer.
             return dynamic_cast<TQzCustomILabel&>(*edit.ILabel()).Caption();
         },
         "Datum und Uhrzeit"},
        {"TFrCheckBox1",
         [this] {
             auto& check = Driver->Find<TQzCheckBox>("FrCheckBox1/QzCheckBox6");
             return dynamic_cast<TQzCustomILabel&>(*check.ILabel()).Caption();
         },
         "Kontrollkästchen Nummer 6"},
        {"TFrImageBar1",
         [this] { return Driver->Find<TQzListBox>("FrImageBar1/LBEleShow").Items()->Items(2)->Description(); },
         "Bilder speichern"},
        {"TFrImageBar1",
         [this] {
             auto& edit = Driver->Find<TQzEdit>("FrImageBar1/EdSize");
             return dynamic_cast<TQzCustomILabel&>(*edit.ILabel()).Caption();
         },
         "Größe"},
        {"TFrPanel2",
         [this] {
             auto& check = Driver->Find<TQzCheckBox>("FrPanel2/QzCheckBox2");
             return dynamic_cast<TQzCustomILabel&>(*check.ILabel()).Caption();
         },
         "Fensterbereich"},
        {"TFrSpeedButton5",
         [this] {
             auto& check = Driver->Find<TQzCheckBox>("FrSpeedButton5/CBMouseRgn");
             return dynamic_cast<TQzCustomILabel&>(*check.ILabel()).Caption();
         },
         "Mausbereich"},
        {"TFrScrollBox3",
         [this] { return Driver->Find<TQzMenuItem>("FrScrollBox3/opSamples").CaptionId()->GetCaption(); }, "Muster"},
        {"TFrCBSetsColor1", [&] { return labelValue("FrCBSetsColor1/QzLabel1"); }, "Farbbeispiel"},
        {"TFrLBColors1", [&] { return labelValue("FrLBColors1/QzLabel1"); }, "Farbbeispiel"},
        {"TFrCBSetsFont1", [&] { return labelValue("FrCBSetsFont1/QzLabel1"); }, "Schriftbeispiel"},
        {"TFrRadioGroup1",
         [this] { return Driver->Find<TQzRadioGroup>("FrRadioGroup1/QzRadioGroup2").Items()->Items(7)->Description(); },
         "Option Nummer 8"},
        {"TFrRadioButton1",
         [this] {
             auto& radio = Driver->Find<TQzRadioButton>("FrRadioButton1/QzRadioButton10");
             return dynamic_cast<TQzCustomILabel&>(*radio.ILabel()).Caption();
         },
         "Option Nummer 10"},
        {"TFrPageControl1",
         [this] {
             return Driver->Find<TQzPageControl>("FrPageControl1/QzPageControl1").Tabs()->Items(1)->GetDescription();
         },
         "Rechnungen"},
        {"TFrPopupMenu1",
         [this] {
             // The menu is reached through the page's own member instead of a path. The cast
             // relies on OpenPageOf having checked that this very class is shown.
             return dynamic_cast<TFrPopupMenu1&>(*Main->PageForm())
                 .PopupMenu1->Items()
                 ->Items(2)
                 ->CaptionId()
                 ->GetCaption();
         },
         "Dritte Option"},
        {"TFrPanelMenu1",
         [this] {
             return dynamic_cast<TFrPanelMenu1&>(*Main->PageForm())
                 .QzPanelMenu1->Items()
                 ->Items(3)
                 ->CaptionId()
                 ->GetCaption();
         },
         "Extras"},
    };
    for (const TCase& c : cases) {
        // Adds the page's class to each failure message of this round, those raised inside
        // OpenPageOf included.
        SCOPED_TRACE(c.PageClass);
        OpenPageOf(c.PageClass);
        EXPECT_EQ(c.Shown(), c.Expected);
    }
}

// The Biolife search confirms with the library's OK, said in the chosen
// language.
TEST_F(ControlTourPages, TheBiolifeSearchConfirmsInTheLanguage) {
    Main->CApplication->PkgSetup()->SetLanguageFileName("German");
    TDriver::Settle();
    Main->SetClientWidth(1000);
    Main->SetClientHeight(720);
    OpenPageOf("TFrCompoDB1");
    String caption;
    // Both actors must exist before the click below. The click opens the records dialog, whose
    // actor presses SBSearch, and that opens the search dialog for this actor. The inner dialog is
    // therefore cancelled first and the outer one after it.
    TModalActor<TFrScrollBoxSimple2da> search([&](TFrScrollBoxSimple2da& form) {
        // The caption is copied out while the form is open, since the checks run after it has
        // closed.
        caption = form.BtOk->CaptionId()->GetCaption();
        form.SetModalResult(mrCancel);
    });
    TModalActor<TFrScrollBoxSimple1da> records([&](TFrScrollBoxSimple1da& form) {
        form.SBSearch->Click();
        form.SetModalResult(mrCancel);
    });
    Driver->Click("FrCompoDB1/SBBiolife");
    ASSERT_TRUE(records.Acted());
    ASSERT_TRUE(search.Acted());
    // The search stores nothing: it confirms with the language's OK.
    EXPECT_EQ(caption, GetPkgLabelCaption("System", 3));
    // "Speichern" is German for "save", a caption that would promise storing something.
    EXPECT_NE(caption, "Speichern");
}

// The up-down buttons beside the edits carry their arrows.
TEST_F(ControlTourPages, TheUpDownButtonsShowTheirArrows) {
    Main->SetClientWidth(1000);
    Main->SetClientHeight(720);
    OpenPageOf("TFrUpDown1");
    for (const char* name : {"FrUpDown1/QzUpDown1", "FrUpDown1/QzUpDown2", "FrUpDown1/QzUpDown3"}) {
        std::unique_ptr<TBitmap> picture = Driver->Capture(name);
        // An arrow's dark pixels in each half; the bevels are lighter.
        int upper = 0, lower = 0;
        // Two rows and three columns along the edges are skipped to keep the bevel out of the
        // count.
        for (int y = 2; y < picture->Height() - 2; ++y)
            for (int x = 3; x < picture->Width() - 3; ++x) {
                const auto rgb = static_cast<uint32_t>(picture->Canvas()->Pixels(x, y));
                // The conditional picks the counter itself, and the increment then applies to it.
                // In a picture 20 pixels high, rows 2 to 9 count as upper and rows 10 to 17 as
                // lower.
                if ((rgb & 0xFF) < 0x50 && ((rgb >> 8) & 0xFF) < 0x50 && ((rgb >> 16) & 0xFF) < 0x50)
                    ++(y < picture->Height() / 2 ? upper : lower);
            }
        // The halves are checked separately, so that one arrow alone, however dark, does not pass
        // for two.
        EXPECT_GT(upper, 4) << name << " up";
        EXPECT_GT(lower, 4) << name << " down";
    }
}

// The second bit-button page's samples wear their kinds' pictures and say
// their captions in the chosen language.
TEST_F(ControlTourPages, TheBitButtonSamplesSpeakTheLanguageWithPictures) {
    Main->CApplication->PkgSetup()->SetLanguageFileName("German");
    TDriver::Settle();
    OpenPageOf("TFrBitBtn2");
    struct TCase {
        const char* Button;
        const char* Caption;
    };
    // The ampersand marks the access key and is part of the stored caption, so "A&bbrechen" on one
    // button and "Abbrechen" on another are two different expectations.
    const TCase cases[] = {{"QzBitBtn10", "&Ja"},          {"QzBitBtn11", "&Nein"},       {"QzBitBtn12", "A&bbrechen"},
                           {"QzBitBtn13", "&Wiederholen"}, {"QzBitBtn14", "&Ignorieren"}, {"QzBitBtn15", "&Hilfe"},
                           {"QzBitBtn16", "Abbrechen"},    {"QzBitBtn17", "OK"}};
    for (const TCase& c : cases) {
        auto& button = Driver->Find<TQzBitBtn>(String("FrBitBtn2/") + c.Button);
        EXPECT_EQ(button.CaptionId()->GetCaption(), c.Caption) << c.Button;
        // Only the presence of a picture is checked, not which one it is.
        EXPECT_NE(button.Image()->Image()->GetImage(), nullptr) << c.Button << " has no picture";
    }
}

// On the first speed-button page each brush choice gives the shapes a look of
// their own: a plain colour, a gradient and a picture.
TEST_F(ControlTourPages, EachBrushBackgroundPaintsTheShapesDifferently) {
    OpenPageOf("TFrSpeedButton1");
    auto& group = Driver->Find<TQzRadioGroup>("FrSpeedButton1/RGBackGround");
    std::vector<std::vector<TColor>> looks;
    // The first choice is clicked as well, so its look does not depend on what the page has
    // selected when it opens.
    for (Integer item = 0; item < 3; ++item) {
        const TRect rect = group.ItemRect(item);
        // The click goes to the middle of the item: edges at 10 and 90 give 50.
        Driver->Click("FrSpeedButton1/RGBackGround", {(rect.Left + rect.Right) / 2, (rect.Top + rect.Bottom) / 2});
        TDriver::Settle();
        looks.push_back(Pixels("FrSpeedButton1/SBShape2"));
    }
    // All three pairs are needed: the first and the third look could be equal although both differ
    // from the second.
    EXPECT_NE(looks[0], looks[1]) << "the gradient looks like the plain colour";
    EXPECT_NE(looks[1], looks[2]) << "the picture looks like the gradient";
    EXPECT_NE(looks[0], looks[2]) << "the picture looks like the plain colour";
}

// The multi-line bit button carries a picture, which its image layout moves.
TEST_F(ControlTourPages, TheImageLayoutMovesTheBitButtonsPicture) {
    OpenPageOf("TFrBitBtn1");
    auto& button = Driver->Find<TQzBitBtn>("FrBitBtn1/QzBitBtn2");
    // Without a picture a change of layout would have nothing to move, and the comparison below
    // would say nothing.
    ASSERT_NE(button.Image()->Image()->GetImage(), nullptr) << "the button has no picture";
    const std::vector<TColor> before = Pixels("FrBitBtn1/QzBitBtn2");
    // Picks a layout that is sure to differ from the present one: a picture at the top goes to the
    // left, and a picture anywhere else goes to the top.
    const TQzInternalControlLayout other = button.Image()->Layout() == iclTop ? iclLeft : iclTop;
    button.Image()->SetLayout(other);
    TDriver::Settle();
    EXPECT_NE(Pixels("FrBitBtn1/QzBitBtn2"), before);
}

// The second page control's tabs wear their picture beside their captions:
// taking the pictures away changes how the tabs look.
TEST_F(ControlTourPages, TheSecondPageControlsTabsShowTheirPicture) {
    OpenPageOf("TFrPageControl2");
    auto& tabs = Driver->Find<TQzPageControl>("FrPageControl2/PC");
    const std::vector<TColor> shown = Pixels("FrPageControl2/PC");
    // Only the pictures change between the two snapshots, so a difference in the pixels must come
    // from them.
    tabs.Images()->SetVisible(false);
    TDriver::Settle();
    EXPECT_TRUE(Pixels("FrPageControl2/PC") != shown) << "the tabs look the same without their pictures";
}

// In every language the second page control's four tabs lie side by side
// in view, none of them under the scroll arrows.
TEST_F(ControlTourPages, TheSecondPageControlsTabsFitInEveryLanguage) {
    // The page is opened again in each round, after the switch, so the tabs are measured with that
    // language's captions.
    for (const char* language : {"English", "Spanish", "French", "German", "Italian"}) {
        Main->CApplication->PkgSetup()->SetLanguageFileName(language);
        TDriver::Settle();
        OpenPageOf("TFrPageControl2");
        auto& tabs = Driver->Find<TQzPageControl>("FrPageControl2/PC");
        // The tabs lie in a row, so the right edge of the last one speaks for all of them. With
        // four tabs that is index 3.
        const TRect last = tabs.GetTabRect(tabs.Tabs()->Items(tabs.Tabs()->Count() - 1));
        EXPECT_LE(last.Right, tabs.ClientWidth()) << language;
    }
}

// The ruler page's picture is stretched over the whole of its scroll box,
// not drawn at its own small size in a corner.
TEST_F(ControlTourPages, TheRulerPagesPictureFillsItsScrollBox) {
    Main->SetClientWidth(1000);
    Main->SetClientHeight(720);
    OpenPageOf("TFrRuler1");
    auto& box = Driver->Find<TQzScrollBox>("FrRuler1/QzScrollBox1");
    // A control's colour may be a system colour constant, which no captured pixel would equal.
    // ColorToRGB turns it into the actual colour, so that the count finds it.
    const TColor plain = ColorToRGB(box.Color());
    const std::vector<TColor> pixels = Pixels("FrRuler1/QzScrollBox1");
    const auto bare = std::count(pixels.begin(), pixels.end(), plain);
    // Less than a tenth of the pixels may show the bare box: of 60000 fewer than 6000. The limit
    // is cast because std::count returns a signed number.
    EXPECT_LT(bare, std::ptrdiff_t(pixels.size() / 10)) << "of " << pixels.size() << " pixels, the box's own colour";
}

// The main form's lock-key and insert-mode panels hold each of their texts
// whole in every language.
TEST_F(ControlTourPages, TheLockKeyPanelsHoldTheirTextsInEveryLanguage) {
    // Panel is the position in the status bar, and Labels are the numbers of the "System" texts it
    // has to hold. The panel at 4 has two texts, and each must fit by itself.
    struct TCase {
        Integer Panel;
        std::vector<Integer> Labels;
    };
    const TCase cases[] = {{1, {74}}, {2, {73}}, {3, {77}}, {4, {75, 76}}};
    // The bar belongs to the main form, which stays open through all the languages, so one lookup
    // is enough. The panels' widths and texts are read anew in every round.
    auto& bar = Driver->Find<TQzStatusBar>("FrDemoMain/QzStatusBar1");
    // Lends a canvas to measure on. Its single pixel sets no limit, because the rectangle to lay
    // the text out in is passed separately.
    TBitmap scratch;
    scratch.SetSize(1, 1);
    for (const char* language : {"English", "Spanish", "French", "German", "Italian"}) {
        Main->CApplication->PkgSetup()->SetLanguageFileName(language);
        TDriver::Settle();
        for (const TCase& entry : cases) {
            TQzStatusBarPanel& panel = *bar.Panels()->Items(entry.Panel);
            TQzStatusBarTexts& texts = *panel.EffectiveText();
            // The width left for the text: the panel less two pixels if the bar is bordered, less
            // the inner margin on both sides. A panel 60 wide with a border and a margin of 3
            // leaves 60 - 2 - 6 = 52.
            const int room = panel.PanelRect().Width() - (bar.Bordered() ? 2 : 0) - 2 * int(bar.InternalLeftRight());
            for (Integer label : entry.Labels) {
                const String text = GetPkgLabelCaption("System", label);
                TRect measured;
                TQzTextOptions options;
                // The text is measured with the panel's own font, style and spacing. The rectangle
                // is far wider than a panel, so the result is the width the text wants and not the
                // width it was given.
                DrawCaption(*scratch.Canvas(), TRect{0, 0, 1000, 100}, texts.FontStyle(), measured, text,
                            texts.SetFont(), nullptr, nullptr, nullptr, true, texts.Spacing3D(), true, false, options);
                EXPECT_LE(measured.Width(), room) << language << ": \"" << text << "\"";
            }
        }
    }
}

}  // namespace
