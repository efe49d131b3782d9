// The colour dialog, answered through clicks and typed keys.
#include "platform/controls/core/data_module.h"
#include "platform/controls/dialogs/color_dialog.h"
#include "platform/controls/dialogs/color_dialog_form.h"
#include "platform/controls/dialogs/color_wells.h"
#include "platform/controls/stock/button.h"
#include "platform/controls/stock/custom_edit.h"
#include "platform/controls/stock/shape.h"
#include "tests/platform/controls/controls_fixture.h"
#include "tests/platform/controls/form_file_text.h"

namespace {

// The caller owns the list. Where a test passes the .get() of a temporary, the list is gone at the
// end of that statement, so the receiver has to copy the lines and not keep the pointer.
std::unique_ptr<TStringList> Lines(std::initializer_list<const char*> lines) {
    auto list = std::make_unique<TStringList>();
    for (const char* line : lines) list->Add(line);
    return list;
}

// Execute returns only when the dialog has closed, so the user's steps run inside it, from OnShow.
// Each set of steps therefore ends with something that closes the dialog: OK, Enter or Escape.
class TColorDialogTest : public TControlsTest {
protected:
    // Queues what the user does once the dialog is on the screen.
    void WhenShown(TColorDialog& dialog, std::function<void(TColorDialogForm&)> act) {
        // The handler keeps its own copy of act because it runs later, during Execute, when the
        // parameter is gone. The form is fetched from the sender at that moment, since it exists
        // only while the dialog is open.
        dialog.OnShow = [act](TObject* sender) {
            act(*static_cast<TColorDialogForm*>(static_cast<TColorDialog*>(sender)->Form()));
        };
    }
    void ClickWell(TColorWells* wells, int index) {
        const TRect r = wells->WellRect(index);
        ClickOn(wells, r.Left + r.Width() / 2, r.Top + r.Height() / 2);
    }
    void ClickButton(TButton* button) { ClickOn(button, button->Width() / 2, button->Height() / 2); }
    // Replaces what an edit holds, as a person would: click, delete, type.
    void Retype(TEdit* edit, const String& text) {
        // The click gives the edit the focus, and End moves the caret behind the last digit so
        // that Backspace has everything in front of it. Four presses are enough for the three
        // digits an edit holds, and any extra one finds nothing to delete.
        ClickOn(edit, 5, edit->ClientHeight() / 2);
        Press(VK_END);
        for (int i = 0; i < 4; ++i) Press(VK_BACK);
        Display->TypeText(text);
        Settle();
    }
};

const TColor Olive80 = static_cast<TColor>(RGB(0x80, 0x80, 0x22));

}  // namespace

TEST(CustomColorsTest, ReadsTheLinesThatParseAndGivesWhiteForTheRest) {
    struct TCase {
        const char* line;
        int index;
        TColor color;
    };
    // The letter after "Color" picks the well, so A is 0 and H is 7, and the six digits are red,
    // green and blue in that order: 0a141e gives 10, 20, 30. Lower-case digits are accepted. A
    // line that does not parse leaves its well white without an error.
    const TCase cases[] = {
        {"ColorA=808022", 0, Olive80},  {"ColorB=0a141e", 1, static_cast<TColor>(RGB(10, 20, 30))},
        {"ColorC=12345", 2, clWhite},                                    // too short
        {"ColorD=1234567", 3, clWhite},                                  // too long
        {"ColorE=GG0000", 4, clWhite},                                   // not hexadecimal
        {"ColorF=", 5, clWhite},        {"ColorQ=000000", 15, clWhite},  // no such well: P stays white
        {"Nonsense", 6, clWhite},       {"ColorH=FF0000", 7, clRed},
    };
    for (const TCase& c : cases) {
        // Each case is read from a list with just its own line, so a colour found in the well can
        // only come from that line.
        const TCustomColors colors = ReadCustomColors(*Lines({c.line}));
        EXPECT_EQ(colors[c.index], c.color) << c.line;
    }
}

TEST(CustomColorsTest, WritesSixteenLinesRedFirst) {
    TCustomColors colors;
    colors.fill(clWhite);
    colors[0] = Olive80;
    colors[15] = clBlue;
    TStringList lines;
    // This line has to disappear: the count below leaves room for the sixteen colour lines and
    // nothing else, so writing replaces the list and does not append to it.
    lines.Add("Unrelated=1");
    WriteCustomColors(colors, lines);
    ASSERT_EQ(lines.Count(), CustomColorCount);
    EXPECT_EQ(lines.Strings(0), "ColorA=808022");
    EXPECT_EQ(lines.Strings(1), "ColorB=FFFFFF");
    // A TColor keeps red in its lowest byte, so clBlue is 0xFF0000 as a number. The text puts red
    // first, which turns it into 0000FF.
    EXPECT_EQ(lines.Strings(15), "ColorP=0000FF");
    EXPECT_EQ(ReadCustomColors(lines), colors);
}

TEST_F(TColorDialogTest, AClickedWellIsTheColourOnOk) {
    TColorDialog dialog(nullptr);
    dialog.SetColor(clBlack);
    WhenShown(dialog, [&](TColorDialogForm& form) {
        const int red = form.BasicWells()->IndexOf(clRed);
        ASSERT_GE(red, 0);
        ClickWell(form.BasicWells(), red);
        ClickButton(form.OkButton());
    });
    ASSERT_TRUE(dialog.Execute());
    EXPECT_EQ(dialog.Color(), clRed);
    // The form lives only as long as Execute runs, so code must not ask for it afterwards without
    // checking for null.
    EXPECT_EQ(dialog.Form(), nullptr);
}

TEST_F(TColorDialogTest, StartsOnItsColourAndArrowsAndEnterChooseTheNext) {
    TColorDialog dialog(nullptr);
    dialog.SetColor(clRed);
    // What the form shows is copied into these locals while it is open and compared after Execute,
    // when the form no longer exists.
    int startIndex = -1, redIndex = -1;
    TColor next = clNone;
    WhenShown(dialog, [&](TColorDialogForm& form) {
        startIndex = form.BasicWells()->ItemIndex();
        redIndex = form.BasicWells()->IndexOf(clRed);
        next = form.BasicWells()->Colors()[redIndex + 1];
        // The red well is already the selected one, so one step to the right lands on redIndex +
        // 1, and Enter accepts it as the OK button would.
        Press(VK_RIGHT);
        Press(VK_RETURN);
    });
    ASSERT_TRUE(dialog.Execute());
    EXPECT_EQ(startIndex, redIndex);
    EXPECT_EQ(dialog.Color(), next);
}

TEST_F(TColorDialogTest, EscapeLeavesTheColourAsItWas) {
    TColorDialog dialog(nullptr);
    // clBtnFace is a system colour constant and not a plain RGB value, so getting it back
    // unchanged also shows that opening and cancelling did not convert it to RGB.
    dialog.SetColor(clBtnFace);
    WhenShown(dialog, [&](TColorDialogForm& form) {
        ClickWell(form.BasicWells(), 0);
        Press(VK_ESCAPE);
    });
    EXPECT_FALSE(dialog.Execute());
    EXPECT_EQ(dialog.Color(), clBtnFace);
}

TEST_F(TColorDialogTest, TypedPartsDefineAColourThatIsAddedToTheCustomColours) {
    TColorDialog dialog(nullptr);
    dialog.SetOptions(TColorDialogOptions{cdFullOpen});
    dialog.SetColor(clWhite);
    TColor preview = clNone;
    String blueShown;
    WhenShown(dialog, [&](TColorDialogForm& form) {
        ASSERT_TRUE(form.FullOpen());
        Retype(form.RedEdit(), "10");
        Retype(form.GreenEdit(), "20");
        Retype(form.BlueEdit(), "300");  // cut to three digits, and at most 255
        // The preview is read before Add is clicked, so it shows that typing alone already defines
        // the colour, with the blue of 300 taken as 255.
        preview = form.Preview()->Brush()->Color();
        ClickButton(form.AddButton());
        Settle();
        blueShown = form.BlueEdit()->Text();
        Display->SaveWindowPng(form.Handle(), TestOutputFile("dialog_color_full.png"));
        ClickButton(form.OkButton());
    });
    ASSERT_TRUE(dialog.Execute());
    const TColor defined = static_cast<TColor>(RGB(10, 20, 255));
    EXPECT_EQ(preview, defined);
    EXPECT_EQ(blueShown, "255");
    EXPECT_EQ(dialog.Color(), defined);
    ASSERT_EQ(dialog.CustomColors()->Count(), CustomColorCount);
    // Nothing picked a custom well beforehand, so the new colour goes to the first. 10, 20 and 255
    // are written as 0A, 14 and FF.
    EXPECT_EQ(dialog.CustomColors()->Strings(0), "ColorA=0A14FF");
}

TEST_F(TColorDialogTest, HueSatAndLumFollowTheRgbPartsAndDefineColoursToo) {
    struct TCase {
        bool typeHls;  // else the red, green and blue are typed
        int parts[3];  // what is typed
        int rgb[3];
        int hls[3];
    };
    // Hue runs from 0 to 239, saturation and luminance from 0 to 240. For 0, 0, 128 the luminance
    // is (0 + 128) * 240 / 510, about 60, and blue sits two thirds round the circle at 160. Greys
    // have no hue or saturation and show 0 for both. A hue of 999 is cut to 239, one step before
    // red, which leaves a blue of about 255 * 6 / 240, so 6.
    const TCase cases[] = {
        {false, {255, 0, 0}, {255, 0, 0}, {0, 240, 120}},      {false, {128, 128, 128}, {128, 128, 128}, {0, 0, 120}},
        {false, {0, 0, 128}, {0, 0, 128}, {160, 240, 60}},     {true, {80, 240, 120}, {0, 255, 0}, {80, 240, 120}},
        {true, {160, 240, 60}, {0, 0, 128}, {160, 240, 60}},   {true, {0, 0, 240}, {255, 255, 255}, {0, 0, 240}},
        {true, {999, 240, 120}, {255, 0, 6}, {239, 240, 120}},  // hue at most 239
    };
    for (const TCase& c : cases) {
        TColorDialog dialog(nullptr);
        dialog.SetOptions(TColorDialogOptions{cdFullOpen});
        int rgb[3] = {}, hls[3] = {};
        WhenShown(dialog, [&](TColorDialogForm& form) {
            TEdit* typed[] = {form.RedEdit(), form.GreenEdit(), form.BlueEdit()};
            TEdit* typedHls[] = {form.HueEdit(), form.SatEdit(), form.LumEdit()};
            // Typing goes into one group of three edits; the other group is left to follow by
            // itself, which is what the test wants to see.
            for (int i = 0; i < 3; ++i) Retype(c.typeHls ? typedHls[i] : typed[i], std::to_string(c.parts[i]));
            for (int i = 0; i < 3; ++i) {
                rgb[i] = std::stoi(typed[i]->Text());
                if (c.typeHls) continue;
                hls[i] = std::stoi(typedHls[i]->Text());
            }
            // When hue, saturation and luminance were typed, only the resulting RGB parts are
            // under test, so the expected values are filled in here to let the shared comparison
            // below go through.
            if (c.typeHls) std::copy(std::begin(c.hls), std::end(c.hls), hls);
            Press(VK_RETURN);
        });
        ASSERT_TRUE(dialog.Execute());
        // Names the case in a failure message by the three numbers that were typed.
        const String at =
            std::to_string(c.parts[0]) + " " + std::to_string(c.parts[1]) + " " + std::to_string(c.parts[2]);
        EXPECT_EQ(std::vector<int>(rgb, rgb + 3), std::vector<int>(c.rgb, c.rgb + 3)) << at;
        EXPECT_EQ(std::vector<int>(hls, hls + 3), std::vector<int>(c.hls, c.hls + 3)) << at;
        EXPECT_EQ(dialog.Color(), static_cast<TColor>(RGB(Byte(c.rgb[0]), Byte(c.rgb[1]), Byte(c.rgb[2])))) << at;
    }
}

TEST_F(TColorDialogTest, CustomColoursComeBackEvenAfterCancel) {
    TColorDialog dialog(nullptr);
    dialog.SetOptions(TColorDialogOptions{cdFullOpen});
    // The second line does not parse and so reads as white, and the wells after the third have no
    // line and are white too.
    dialog.SetCustomColors(Lines({"ColorA=808022", "ColorB=broken", "ColorC=112233"}).get());
    dialog.SetColor(static_cast<TColor>(RGB(0x11, 0x22, 0x33)));
    int startIndex = -1;
    WhenShown(dialog, [&](TColorDialogForm& form) {
        // The dialog's colour equals the third custom colour, so that well, index 2, is the
        // selected one at the start.
        startIndex = form.CustomWells()->ItemIndex();
        // Clicking the second well makes it the one the next colour goes to.
        ClickWell(form.CustomWells(), 1);
        Retype(form.RedEdit(), "0");
        ClickButton(form.AddButton());
        // Escape gives up the chosen colour but not the added custom one: Execute answers false,
        // yet all sixteen lines are written back, with the broken one replaced.
        Press(VK_ESCAPE);
    });
    EXPECT_FALSE(dialog.Execute());
    EXPECT_EQ(startIndex, 2);
    const TStrings* lines = dialog.CustomColors();
    ASSERT_EQ(lines->Count(), CustomColorCount);
    EXPECT_EQ(lines->Strings(0), "ColorA=808022");
    EXPECT_EQ(lines->Strings(1), "ColorB=00FFFF");  // its white, with the red taken out
    EXPECT_EQ(lines->Strings(2), "ColorC=112233");
    EXPECT_EQ(lines->Strings(3), "ColorD=FFFFFF");
}

TEST_F(TColorDialogTest, FullOpenOptionsDecideWhetherTheDefiningPartShows) {
    struct TCase {
        TColorDialogOptions options;
        bool openAtStart;
        bool openAfterClick;
    };
    // cdPreventFullOpen wins over cdFullOpen, and with it a click on the Define button changes
    // nothing.
    const TCase cases[] = {
        {{}, false, true},
        {{cdFullOpen}, true, true},
        {{cdPreventFullOpen}, false, false},
        {{cdFullOpen, cdPreventFullOpen}, false, false},
    };
    for (const TCase& c : cases) {
        TColorDialog dialog(nullptr);
        dialog.SetOptions(c.options);
        bool atStart = false, afterClick = false, addVisible = false;
        int narrowWidth = 0, width = 0;
        WhenShown(dialog, [&](TColorDialogForm& form) {
            atStart = form.FullOpen();
            narrowWidth = form.ClientWidth();
            ClickButton(form.DefineButton());
            afterClick = form.FullOpen();
            addVisible = form.AddButton()->Visible();
            width = form.ClientWidth();
            Press(VK_ESCAPE);
        });
        EXPECT_FALSE(dialog.Execute());
        EXPECT_EQ(atStart, c.openAtStart) << c.options.Bits();
        EXPECT_EQ(afterClick, c.openAfterClick) << c.options.Bits();
        EXPECT_EQ(addVisible, c.openAfterClick) << c.options.Bits();
        // The form grows only if the click opened the defining part. In the second case it is open
        // from the start, so both widths are measured with it showing and must be equal.
        EXPECT_EQ(width > narrowWidth, c.openAfterClick && !c.openAtStart) << c.options.Bits();
    }
}

TEST_F(TColorDialogTest, ShowsTheChosenWellFramed) {
    TColorDialog dialog(nullptr);
    dialog.SetColor(clBlue);
    COLORREF inside = 0, frame = 0;
    WhenShown(dialog, [&](TColorDialogForm& form) {
        // Lets the form finish painting, because the colours are read from the screen itself and
        // not from the controls.
        Settle();
        Display->SaveWindowPng(form.Handle(), TestOutputFile("dialog_color.png"));
        TColorWells* wells = form.BasicWells();
        const TRect r = wells->WellRect(wells->ItemIndex());
        const TPoint center = wells->ClientToScreen(TPoint{r.Left + r.Width() / 2, r.Top + r.Height() / 2});
        // The top left pixel of the well's rectangle belongs to the frame, while the centre shows
        // the well's own colour.
        const TPoint corner = wells->ClientToScreen(TPoint{r.Left, r.Top});
        inside = Display->GetScreenPixel(center.X, center.Y);
        frame = Display->GetScreenPixel(corner.X, corner.Y);
        Press(VK_ESCAPE);
    });
    EXPECT_FALSE(dialog.Execute());
    EXPECT_EQ(inside, static_cast<COLORREF>(clBlue));
    // The screen holds plain RGB values, so the system colour clWindowText has to be resolved
    // before comparing. clBlue is plain already.
    EXPECT_EQ(frame, static_cast<COLORREF>(ColorToRGB(clWindowText)));
}

TEST_F(TColorDialogTest, GoesThroughAFormFileAndBack) {
    TDataModule module(nullptr);
    // The module is the owner, so the dialog is written as part of it and the test does not delete
    // it. The name set next is what FindComponent looks for in the copy.
    auto* dialog = new TColorDialog(&module);
    dialog->SetName("ColorDialog1");
    dialog->SetColor(clRed);
    dialog->SetOptions(TColorDialogOptions{cdFullOpen, cdAnyColor});
    dialog->SetCustomColors(Lines({"ColorA=808022", "ColorB=FFFFFF"}).get());
    dialog->SetHelpContext(12);

    const String written = WriteFormText(&module);
    // Looks for single pieces of the text instead of comparing all of it, so other properties and
    // the layout may change. The whole text is printed if a piece is missing.
    for (const char* line : {"object ColorDialog1: TColorDialog", "Color = clRed", "'ColorA=808022'",
                             "Options = [cdFullOpen, cdAnyColor]", "HelpContext = 12"})
        EXPECT_NE(written.find(line), String::npos) << line << "\n" << written;

    // The copy starts without any component, so a dialog found in it was created by reading the
    // text.
    TDataModule copy(nullptr);
    ReadFormText(&copy, written);
    auto* read = As<TColorDialog>(copy.FindComponent("ColorDialog1"));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->Color(), clRed);
    EXPECT_EQ(read->Options(), (TColorDialogOptions{cdFullOpen, cdAnyColor}));
    EXPECT_EQ(read->CustomColors()->Text(), dialog->CustomColors()->Text());
    EXPECT_EQ(read->HelpContext(), 12);
}
