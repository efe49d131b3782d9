// The font dialog, answered through clicks and typed keys.
#include <algorithm>
#include <strings.h>

#include "platform/controls/core/data_module.h"
#include "platform/controls/dialogs/color_wells.h"
#include "platform/controls/dialogs/dialog_list.h"
#include "platform/controls/dialogs/font_dialog.h"
#include "platform/controls/dialogs/font_dialog_form.h"
#include "platform/controls/stock/button.h"
#include "platform/controls/stock/choice_box.h"
#include "platform/controls/stock/custom_edit.h"
#include "tests/platform/controls/controls_fixture.h"
#include "tests/platform/controls/form_file_text.h"

namespace {

// Drives a dialog whose Execute does not return until it has been answered. What the user does
// must therefore be set up through WhenShown before Execute is called, and must end with a step
// that closes the dialog.
class TFontDialogTest : public TControlsTest {
protected:
    // Queues what the user does once the dialog is on the screen.
    void WhenShown(TFontDialog& dialog, std::function<void(TFontDialogForm&)> act) {
        // Keeps its own copy of `act`, since it runs after WhenShown has returned. The actions may
        // refer to locals of the test, because Execute finishes before those go out of scope.
        dialog.OnShow = [act](TObject* sender) {
            act(*static_cast<TFontDialogForm*>(static_cast<TFontDialog*>(sender)->Form()));
        };
    }
    // Clicks 5 pixels from the left edge, which falls on the mark of a check box and also works
    // for a button.
    void ClickControl(TControl* control) { ClickOn(control, 5, control->Height() / 2); }
    void ClickRow(TDialogList* list, const String& item) {
        const auto& items = list->Items();
        // For an item not in the list, find gives the end, so `row` equals the item count and the
        // assertion below stops the helper before it clicks.
        const int row = int(std::find(items.begin(), items.end(), item) - items.begin());
        ASSERT_LT(row, int(items.size())) << item;
        list->SetItemIndex(row);  // scrolled into view, as a person would scroll to it
        // Asked for only after the row is selected, because scrolling it into view changes where
        // it lies.
        const TRect r = list->RowRect(row);
        ClickOn(list, r.Left + 10, r.Top + r.Height() / 2);
    }
    // Queued, not waited for: a notice the first key brings up takes the next.
    void Keys(std::initializer_list<Word> keys) {
        for (Word key : keys) {
            Display->KeyDown(key);
            Display->KeyUp(key);
        }
    }
    // Replaces what an edit holds, as a person would: click, delete, type.
    void Retype(TEdit* edit, const String& text) {
        ClickOn(edit, 5, edit->ClientHeight() / 2);
        Press(VK_END);
        // The length is read once at the start, since the text gets shorter with every Backspace.
        // End comes first so that each press has a character before it to delete.
        for (size_t i = 0, n = edit->Text().size(); i < n; ++i) Press(VK_BACK);
        Display->TypeText(text);
        Settle();
    }
};

// Compares the exact spelling, case included.
bool Listed(const std::vector<TFontFamilyInfo>& families, const char* name) {
    return std::any_of(families.begin(), families.end(),
                       [name](const TFontFamilyInfo& family) { return family.Name == name; });
}

}  // namespace

TEST(FontDialogFamiliesTest, FixedPitchOnlyListsOnlyFixedPitchFamilies) {
    const auto all = FontDialogFamilies(fdScreen, false);
    const auto fixed = FontDialogFamilies(fdScreen, true);
    // Without this check an empty list would pass the loop below without testing anything.
    ASSERT_FALSE(fixed.empty());
    EXPECT_LT(fixed.size(), all.size());
    for (const TFontFamilyInfo& family : fixed) EXPECT_TRUE(family.FixedPitch) << family.Name;
    EXPECT_TRUE(Listed(fixed, "Liberation Mono"));
    EXPECT_FALSE(Listed(fixed, "Liberation Sans"));
}

TEST(FontDialogFamiliesTest, BothDevicesListEachFamilyOnceInOrder) {
    const auto both = FontDialogFamilies(fdBoth, false);
    // The list for both devices must hold whatever either device offers alone.
    for (TFontDialogDevice device : {fdScreen, fdPrinter})
        for (const TFontFamilyInfo& family : FontDialogFamilies(device, false))
            EXPECT_TRUE(Listed(both, family.Name.c_str())) << family.Name;
    // Strictly rising order covers two rules at once: the names are sorted without regard to case,
    // and a family listed twice would compare equal and fail.
    for (size_t i = 1; i < both.size(); ++i)
        EXPECT_LT(strcasecmp(both[i - 1].Name.c_str(), both[i].Name.c_str()), 0) << both[i].Name;
}

TEST_F(TFontDialogTest, TypedFamilyClickedStyleAndSizeAreTheFontOnOk) {
    TFontDialog dialog(nullptr);
    dialog.Font()->SetName("Liberation Sans");
    dialog.Font()->SetSize(10);
    // Starts at -1, so the check after Execute fails unless the list really picked a row.
    int listedFamily = -1;
    WhenShown(dialog, [&](TFontDialogForm& form) {
        // Part of a name is enough for the list to select a row while the user is still typing.
        // The rest of the name follows after the index has been noted.
        Retype(form.FamilyEdit(), "liberation se");
        listedFamily = form.FamilyList()->ItemIndex();
        Display->TypeText("rif");
        ClickRow(form.StyleList(), "Bold Italic");
        ClickRow(form.SizeList(), "14");
        Settle();
        Display->SaveWindowPng(form.Handle(), TestOutputFile("dialog_font.png"));
        ClickControl(form.OkButton());
    });
    ASSERT_TRUE(dialog.Execute());
    EXPECT_GE(listedFamily, 0);
    // The typed name was "liberation serif" in lower case; the font gets the list's spelling.
    EXPECT_EQ(dialog.Font()->Name(), "Liberation Serif");  // as the list spells it
    EXPECT_EQ(dialog.Font()->Size(), 14);
    EXPECT_EQ(dialog.Font()->Style(), (TFontStyles{fsBold, fsItalic}));
}

TEST_F(TFontDialogTest, AClickedFamilyFillsTheEditAndEnterAccepts) {
    TFontDialog dialog(nullptr);
    // The style is not touched in the dialog, so italic must come through the change of family.
    dialog.Font()->SetStyle(TFontStyles{fsItalic});
    String edited;
    WhenShown(dialog, [&](TFontDialogForm& form) {
        ClickRow(form.FamilyList(), "Liberation Mono");
        // Copied while the form is up, since the form cannot be relied on once Execute has
        // returned.
        edited = form.FamilyEdit()->Text();
        Press(VK_RETURN);
    });
    ASSERT_TRUE(dialog.Execute());
    EXPECT_EQ(edited, "Liberation Mono");
    EXPECT_EQ(dialog.Font()->Name(), "Liberation Mono");
    EXPECT_EQ(dialog.Font()->Style(), TFontStyles{fsItalic});
}

TEST_F(TFontDialogTest, EscapeLeavesTheFontAsItWas) {
    TFontDialog dialog(nullptr);
    dialog.Font()->SetName("Liberation Sans");
    dialog.Font()->SetSize(11);
    // Both choices are made in the form and then given up. Nothing may reach the dialog's Font
    // before it is accepted.
    WhenShown(dialog, [&](TFontDialogForm& form) {
        ClickRow(form.FamilyList(), "Liberation Serif");
        ClickRow(form.SizeList(), "36");
        Press(VK_ESCAPE);
    });
    EXPECT_FALSE(dialog.Execute());
    EXPECT_EQ(dialog.Font()->Name(), "Liberation Sans");
    EXPECT_EQ(dialog.Font()->Size(), 11);
}

TEST_F(TFontDialogTest, TypedSizesAreCheckedAgainstTheLimits) {
    struct TCase {
        // `typed` is what goes into the size box, and `taken` says whether Enter accepts it.
        TFontDialogOptions options;
        const char* typed;
        bool taken;
    };
    // A refused size shows a notice: Enter closes it, and Escape then gives up.
    const TCase cases[] = {
        {{fdLimitSize}, "10", true},
        {{fdLimitSize}, "20", false},
        {{fdLimitSize}, "6", false},
        {{fdLimitSize}, "ten", false},
        {{}, "20", true},
        {{}, "0", false},
        {{}, "5000", false},
    };
    for (const TCase& c : cases) {
        TFontDialog dialog(nullptr);
        dialog.SetOptions(c.options);
        // The limits are 8 to 12 in every case but count only with fdLimitSize: "20" is refused
        // with it and taken without it. Even without the option, 0 and 5000 are refused.
        dialog.SetMinFontSize(8);
        dialog.SetMaxFontSize(12);
        dialog.Font()->SetSize(9);
        std::vector<String> sizes;
        WhenShown(dialog, [&](TFontDialogForm& form) {
            sizes = form.SizeList()->Items();
            Retype(form.SizeEdit(), c.typed);
            // A taken size needs one Enter. A refused one needs three keys: Enter to try it, Enter
            // to close the notice, and Escape to leave the dialog, which makes Execute return
            // false.
            if (c.taken) Keys({VK_RETURN});
            else Keys({VK_RETURN, VK_RETURN, VK_ESCAPE});
        });
        EXPECT_EQ(dialog.Execute(), c.taken) << c.typed;
        // The number is converted only for a taken size, so "ten" does not reach std::stoi. After
        // a refusal the font still has its starting size of 9.
        EXPECT_EQ(dialog.Font()->Size(), c.taken ? std::stoi(c.typed) : 9) << c.typed;
        // With the limits on, the list offers just the sizes from 8 to 12; otherwise it has as
        // many entries as the standard list.
        if (c.options.Contains(fdLimitSize)) EXPECT_EQ(sizes, (std::vector<String>{"8", "9", "10", "11", "12"}));
        else EXPECT_EQ(sizes.size(), TFontDialogForm::StandardSizes().size());
        Settle();
    }
}

TEST_F(TFontDialogTest, ForceFontExistRefusesAnUnknownFamily) {
    struct TCase {
        TFontDialogOptions options;
        bool taken;
    };
    const TCase cases[] = {{{fdForceFontExist}, false}, {{}, true}};
    for (const TCase& c : cases) {
        TFontDialog dialog(nullptr);
        dialog.SetOptions(c.options);
        dialog.Font()->SetName("Liberation Sans");
        WhenShown(dialog, [&](TFontDialogForm& form) {
            // A family that is not in the list. Without fdForceFontExist the typed name is taken
            // as it stands; with it, a notice comes up and the old name remains.
            Retype(form.FamilyEdit(), "No Such Face");
            if (c.taken) Keys({VK_RETURN});
            else Keys({VK_RETURN, VK_RETURN, VK_ESCAPE});
        });
        EXPECT_EQ(dialog.Execute(), c.taken);
        EXPECT_EQ(dialog.Font()->Name(), c.taken ? "No Such Face" : "Liberation Sans");
        Settle();
    }
}

TEST_F(TFontDialogTest, EffectsAreOfferedAndTakenOnlyWithTheEffectsOption) {
    struct TCase {
        TFontDialogOptions options;
        TColor startColor;
        bool touch;  // untick underline, tick strike-out, choose red
        TFontStyles style;
        TColor color;
    };
    // The font starts underlined. In the first case underline is unticked and strike-out ticked,
    // which leaves strike-out alone, in red. In the third the controls are not there, so the touch
    // flag has no effect and both underline and navy remain.
    const TCase cases[] = {
        {{fdEffects}, clNavy, true, TFontStyles{fsStrikeOut}, clRed},
        {{fdEffects}, clWindowText, false, TFontStyles{fsUnderline}, clWindowText},  // not made plain black
        {{}, clNavy, true, TFontStyles{fsUnderline}, clNavy},  // nothing to tick: the font's own stay
    };
    for (const TCase& c : cases) {
        TFontDialog dialog(nullptr);
        dialog.SetOptions(c.options);
        dialog.Font()->SetStyle(TFontStyles{fsUnderline});
        dialog.Font()->SetColor(c.startColor);
        bool offered = false;
        WhenShown(dialog, [&](TFontDialogForm& form) {
            // Without fdEffects the form has no underline box at all, and its accessor gives null.
            offered = form.UnderlineCheck() != nullptr;
            if (offered) {
                EXPECT_TRUE(form.UnderlineCheck()->Checked());
                TColorWells* wells = form.ColorWells();
                EXPECT_EQ(wells->ItemIndex(), wells->IndexOf(c.startColor));
                // Needed beside the comparison above: if the colour were missing from the wells,
                // both sides there could be -1 and still agree.
                EXPECT_GE(wells->ItemIndex(), 0);
            }
            if (offered && c.touch) {
                ClickControl(form.UnderlineCheck());
                ClickControl(form.StrikeOutCheck());
                TColorWells* wells = form.ColorWells();
                const TRect r = wells->WellRect(wells->IndexOf(clRed));
                ClickOn(wells, r.Left + 5, r.Top + 5);
                // The sample follows the clicks straight away, before OK is pressed.
                EXPECT_TRUE(form.Sample()->Font()->Style().Contains(fsStrikeOut));
                EXPECT_EQ(form.Sample()->Font()->Color(), clRed);
            }
            ClickControl(form.OkButton());
        });
        ASSERT_TRUE(dialog.Execute());
        EXPECT_EQ(offered, c.options.Contains(fdEffects));
        EXPECT_EQ(dialog.Font()->Style(), c.style) << c.startColor;
        EXPECT_EQ(dialog.Font()->Color(), c.color) << c.startColor;
    }
}

TEST_F(TFontDialogTest, FixedPitchOnlyListsOnlyFixedPitchFamilies) {
    TFontDialog dialog(nullptr);
    dialog.SetOptions(TFontDialogOptions{fdFixedPitchOnly});
    std::vector<String> listed;
    WhenShown(dialog, [&](TFontDialogForm& form) {
        // A copy of the list, because the checks run after the dialog has closed.
        listed = form.FamilyList()->Items();
        Press(VK_ESCAPE);
    });
    EXPECT_FALSE(dialog.Execute());
    EXPECT_NE(std::find(listed.begin(), listed.end(), "Liberation Mono"), listed.end());
    EXPECT_EQ(std::find(listed.begin(), listed.end(), "Liberation Sans"), listed.end());
}

TEST_F(TFontDialogTest, NoSelectionOptionsStartEmptyAndKeepTheFontsOwn) {
    TFontDialog dialog(nullptr);
    // These options leave the family, style and size unselected at the start. Accepting such an
    // empty field means "no change", so OK must hand back the font's own values and not blanks or
    // zero.
    dialog.SetOptions(TFontDialogOptions{fdNoFaceSel, fdNoStyleSel, fdNoSizeSel});
    dialog.Font()->SetName("Liberation Serif");
    dialog.Font()->SetSize(13);
    dialog.Font()->SetStyle(TFontStyles{fsBold});
    String family, size;
    // Starts at 0 so that the -1 expected below can only have come from the form.
    int style = 0;
    WhenShown(dialog, [&](TFontDialogForm& form) {
        family = form.FamilyEdit()->Text();
        size = form.SizeEdit()->Text();
        style = form.StyleList()->ItemIndex();
        ClickControl(form.OkButton());
    });
    ASSERT_TRUE(dialog.Execute());
    EXPECT_EQ(family, "");
    EXPECT_EQ(size, "");
    EXPECT_EQ(style, -1);
    EXPECT_EQ(dialog.Font()->Name(), "Liberation Serif");
    EXPECT_EQ(dialog.Font()->Size(), 13);
    EXPECT_EQ(dialog.Font()->Style(), TFontStyles{fsBold});
}

TEST_F(TFontDialogTest, PitchAndCharsetStayUnlessTheFamilyChanges) {
    struct TCase {
        const char* family;
        TFontPitch pitch;
        TFontCharset charset;
    };
    // The first case picks the family the font already has, so its fixed pitch and symbol charset
    // stay. The second picks another family, and both go back to their defaults.
    const TCase cases[] = {{"Liberation Mono", fpFixed, SYMBOL_CHARSET}, {"Liberation Sans", fpDefault, ANSI_CHARSET}};
    for (const TCase& c : cases) {
        TFontDialog dialog(nullptr);
        dialog.Font()->SetName("Liberation Mono");
        dialog.Font()->SetPitch(fpFixed);
        dialog.Font()->SetCharset(SYMBOL_CHARSET);
        WhenShown(dialog, [&](TFontDialogForm& form) {
            ClickRow(form.FamilyList(), c.family);
            // Changes the size in both cases, which shows that a new size alone does not reset
            // pitch or charset.
            ClickRow(form.SizeList(), "12");
            ClickControl(form.OkButton());
        });
        ASSERT_TRUE(dialog.Execute());
        EXPECT_EQ(dialog.Font()->Pitch(), c.pitch) << c.family;
        EXPECT_EQ(dialog.Font()->Charset(), c.charset) << c.family;
        EXPECT_EQ(dialog.Font()->Size(), 12);
    }
}

TEST_F(TFontDialogTest, ApplyHandsOverTheChoiceAndKeepsTheDialogOpen) {
    TFontDialog dialog(nullptr);
    dialog.SetOptions(TFontDialogOptions{fdApplyButton});
    dialog.Font()->SetStyle(TFontStyles{});
    HWND formWindow = nullptr, applied = nullptr;
    TFontStyles styleAtApply;
    bool stillShown = false;
    // By the time this fires, the dialog's Font already holds the choice, so a handler can read it
    // from there. The window passed in is the dialog form's own.
    dialog.OnApply = [&](TObject*, HWND wnd) {
        applied = wnd;
        styleAtApply = dialog.Font()->Style();
    };
    WhenShown(dialog, [&](TFontDialogForm& form) {
        formWindow = form.Handle();
        ClickRow(form.StyleList(), "Bold");
        ClickControl(form.ApplyButton());
        // Read after the Apply click and before Escape, to show that Apply did not close the form.
        stillShown = dialog.Form() == &form;
        Press(VK_ESCAPE);
    });
    // False here means only that the dialog ended with Escape. The font has still changed, because
    // Apply had already handed it over, so a caller using Apply cannot take false for "nothing
    // changed".
    EXPECT_FALSE(dialog.Execute());
    EXPECT_EQ(applied, formWindow);
    EXPECT_TRUE(stillShown);
    EXPECT_EQ(styleAtApply, TFontStyles{fsBold});
    EXPECT_EQ(dialog.Font()->Style(), TFontStyles{fsBold});  // what was applied stays
}

TEST_F(TFontDialogTest, GoesThroughAFormFileAndBack) {
    // The module owns the dialog and frees it, and writing the module writes the dialog as a
    // nested object.
    TDataModule module(nullptr);
    auto* dialog = new TFontDialog(&module);
    dialog->SetName("FontDialog1");
    dialog->Font()->SetName("Liberation Serif");
    dialog->Font()->SetSize(14);
    dialog->Font()->SetStyle(TFontStyles{fsBold});
    dialog->SetDevice(fdBoth);
    dialog->SetMinFontSize(8);
    dialog->SetMaxFontSize(24);
    dialog->SetOptions(TFontDialogOptions{fdEffects, fdLimitSize});

    const String written = WriteFormText(&module);
    // Looks for each piece of text on its own, so the order of the properties does not matter
    // here. On a failure the whole written text is printed.
    for (const char* line : {"object FontDialog1: TFontDialog", "Font.Name = 'Liberation Serif'", "Device = fdBoth",
                             "MinFontSize = 8", "MaxFontSize = 24", "Options = [fdEffects, fdLimitSize]"})
        EXPECT_NE(written.find(line), String::npos) << line << "\n" << written;

    TDataModule copy(nullptr);
    ReadFormText(&copy, written);
    // The copy is found by the name it was given before writing, and comes back as null if the
    // reader made no font dialog under that name.
    auto* read = As<TFontDialog>(copy.FindComponent("FontDialog1"));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->Font()->Name(), "Liberation Serif");
    EXPECT_EQ(read->Font()->Size(), 14);
    EXPECT_EQ(read->Font()->Style(), TFontStyles{fsBold});
    EXPECT_EQ(read->Device(), fdBoth);
    EXPECT_EQ(read->MinFontSize(), 8);
    EXPECT_EQ(read->MaxFontSize(), 24);
    EXPECT_EQ(read->Options(), (TFontDialogOptions{fdEffects, fdLimitSize}));
}
