// The colour pickers list the standard colours with their "System" texts,
// and the list box's "[Custom]" item takes a colour from the colour dialog.
#include "lib/lists/colour_pickers.h"
#include "platform/controls/dialogs/color_dialog_form.h"
#include "tests/lib/lists/pickers_fixture.h"

namespace {

using ColourPickers = PickersTest;

// Follows a picker's value from text to colour and back, then drives real list and combo boxes
// with mouse and keyboard. ListItemColor answers white for a text that names no colour, while
// TryListItemColor tells the caller so. In the window tests, input goes to Display and Settle lets
// it be handled before anything is read. What the colour dialog should do is registered with
// WhenActive before the double click that opens it, since the dialog runs within that click's
// handling.
TEST(ColourPickerTexts, AColourTextThatNamesNoColourShowsWhite) {
    struct TCase {
        const char* value;
        TColor color;
    };
    // A value may be a colour name, a bare $ number, or a number in brackets after "[Custom]". The
    // last five rows fit none of these forms completely and fall back to white.
    const TCase cases[] = {
        {"clRed", clRed},      {"$00FF00", TColor(0x00FF00)}, {"[Custom] ($0000FF)", TColor(0x0000FF)},
        {"[Custom]", clWhite}, {"[Custom] ()", clWhite},      {"Reddish", clWhite},
        {"", clWhite},         {"[Custom] (xyz)", clWhite},
    };
    for (const TCase& c : cases) EXPECT_EQ(ListItemColor(c.value), c.color) << c.value;
    // The digits are those of the TColor number, which keeps red in its lowest byte: clRed is
    // written 0000FF, not FF0000.
    EXPECT_EQ(CustomColourValue(clRed), "[Custom] ($0000FF)");
}

// A program colouring with the list's value learns that "[Custom]" before
// the colour dialog gave it a colour names none, rather than meeting an
// error about a number.
TEST(ColourPickerTexts, OnlyAValueThatNamesAColourGivesOne) {
    struct TCase {
        const char* value;
        bool names;
        TColor color;
    };
    // The "[Other]" row shows that a readable number in brackets is not enough; the text before it
    // has to be "[Custom]".
    const TCase cases[] = {
        {"clRed", true, clRed},
        {"[Custom] ($0000FF)", true, TColor(0x0000FF)},
        {"[Custom]", false, clNone},
        {"[Custom] ()", false, clNone},
        {"[Custom] (xyz)", false, clNone},
        {"[Other] ($0000FF)", false, clNone},
        {"Reddish", false, clNone},
        {"", false, clNone},
    };
    for (const TCase& c : cases) {
        // Starts at clNone, the colour a failing row expects, so a failed call must not leave some
        // half-read number here.
        TColor color = clNone;
        EXPECT_EQ(TryListItemColor(c.value, color), c.names) << c.value;
        EXPECT_EQ(color, c.color) << c.value;
    }
    // Three different bytes make a swap visible: with red and blue exchanged the round trip would
    // give 0x563412.
    EXPECT_EQ(ListItemColor(CustomColourValue(TColor(0x123456))), TColor(0x123456));
}

TEST_F(ColourPickers, TheListHoldsTheStandardColoursThenCustom) {
    TForm* form = NewForm();
    auto* list = NewPicker<TQzLBColors>(form, 10, 10, 200, 150);
    auto* combo = NewPicker<TQzCBColors>(form, 220, 10, 150, 22);
    // Rows 0 to 51 are the standard colours and row 52 is "[Custom]", hence 53 here and 52 in the
    // combo box, which has no custom item. It is an assertion because the rows below index up to
    // 52.
    ASSERT_EQ(list->Items()->Count(), 53);
    EXPECT_EQ(combo->Items()->Count(), 52);
    EXPECT_TRUE(combo->Edition());
    const struct {
        Integer index;
        const char* value;
        const char* text;
    } rows[] = {{0, "clBlack", "Black"},
                {16, "clMoneyGreen", "Green (Money) Style"},
                {24, "clBtnFace", "Button face (System)"},
                {51, "clWindowText", "Windows text (Systems)"},
                {52, "[Custom]", "[Custom]"}};
    for (const auto& row : rows) {
        EXPECT_EQ(Item(*list, row.index)->Value(), row.value);
        EXPECT_EQ(String(Item(*list, row.index)->Description()), row.text) << row.value;
    }
    // The label table is asked past the last list row, 52: index 53 still has a label, and 54
    // gives -1.
    EXPECT_EQ(ColourLabelAt(53), 184);
    EXPECT_EQ(ColourLabelAt(54), -1);
}

TEST_F(ColourPickers, ADoubleClickOnCustomTakesTheDialogsColour) {
    TForm* form = NewForm();
    auto* list = NewPicker<TQzLBColors>(form, 10, 10, 200, 150);
    // These digits are read in the order red, green, blue, as the RGB check below shows, unlike
    // the number in a "[Custom]" value, where red comes last.
    list->ColorDialog()->CustomColors()->Add("ColorA=112233");
    // The custom item is the last of 53 and must be scrolled into view before its rectangle is
    // taken, or the click would miss it.
    list->SetTopIndex(52);
    Settle();
    const TRect rect = list->ItemRect(list->RowOf(Item(*list, 52)));
    auto doubleClickCustom = [&] {
        const TPoint at = At(*list, rect.Left + 60, rect.Top + rect.Height() / 2);
        Display->MouseMove(at.X, at.Y);
        // Two presses follow with no Settle between them, so that they arrive as a double click.
        for (int i = 0; i < 2; ++i) {
            Display->MouseDown();
            Display->MouseUp();
        }
        Settle();
    };
    TColor firstCustom = clNone;
    // The dialog's first custom colour is read before anything is changed, so it shows what the
    // list handed over.
    WhenActive<TColorDialogForm>([&](TColorDialogForm& dialog) {
        firstCustom = dialog.CustomColors()[0];
        dialog.StartOn(clRed);
        dialog.SetModalResult(mrOk);
    });
    doubleClickCustom();
    EXPECT_EQ(firstCustom, TColor(RGB(0x11, 0x22, 0x33))) << "the dialog starts on the list's custom colours";
    EXPECT_EQ(Item(*list, 52)->Value(), "[Custom] ($0000FF)");
    EXPECT_EQ(ListItemColor(Item(*list, 52)->Value()), clRed);

    // A cancelled dialog changes no value but keeps the colours defined in it.
    WhenActive<TColorDialogForm>([](TColorDialogForm& dialog) {
        TCustomColors colors = dialog.CustomColors();
        colors[1] = clLime;
        dialog.SetCustomColors(colors);
        dialog.SetModalResult(mrCancel);
    });
    doubleClickCustom();
    EXPECT_EQ(Item(*list, 52)->Value(), "[Custom] ($0000FF)");
    // The dialog's colours are written back to the list's text lines. The second slot is read
    // here, as the first was filled before the dialog opened.
    EXPECT_EQ(ReadCustomColors(*list->ColorDialog()->CustomColors())[1], clLime);
}

// Sorting or a hidden item puts the custom item on another row than its
// collection index: the double click must still open the dialog for it.
TEST_F(ColourPickers, ADoubleClickTakesTheItemOnItsRowInASortedOrFilteredList) {
    struct TCase {
        const char* name;
        bool sorted;
        Integer hidden;
    };
    // A hidden index of -1 hides nothing. With item 0 hidden and no sorting, the items after it
    // move up, which takes the custom item from row 52 to row 51.
    const TCase cases[] = {{"sorted", true, -1}, {"first item hidden", false, 0}, {"sorted, one hidden", true, 3}};
    for (const TCase& c : cases) {
        TForm* form = NewForm();
        auto* list = NewPicker<TQzLBColors>(form, 10, 10, 200, 150);
        list->SetSorted(c.sorted);
        if (c.hidden >= 0) Item(*list, c.hidden)->SetVisible(false);
        // Brings the rows up to date with the sorting and the hidden item before RowOf is asked.
        list->UpdateState();
        // Index 52 counts in the collection, which sorting the rows leaves alone; the pointer also
        // serves to check the value at the end.
        TQzStateItem* custom = Item(*list, 52);
        const Integer row = list->RowOf(custom);
        ASSERT_GE(row, 0) << c.name;
        ASSERT_NE(row, 52) << c.name << ": the custom item must sit on another row than its index";
        list->SetTopIndex(row);
        Settle();
        const TRect rect = list->ItemRect(row);
        const TPoint at = At(*list, rect.Left + 60, rect.Top + rect.Height() / 2);
        bool opened = false;
        WhenActive<TColorDialogForm>([&](TColorDialogForm& dialog) {
            opened = true;
            dialog.StartOn(clRed);
            dialog.SetModalResult(mrOk);
        });
        Display->MouseMove(at.X, at.Y);
        for (int i = 0; i < 2; ++i) {
            Display->MouseDown();
            Display->MouseUp();
        }
        Settle();
        EXPECT_TRUE(opened) << c.name;
        EXPECT_EQ(custom->Value(), "[Custom] ($0000FF)") << c.name;
        // Takes this form off the screen, so that the next case's clicks reach its own form.
        form->Hide();
    }
}

}  // namespace

namespace {

TEST_F(ColourPickers, TheComboSwatchFollowsTheValueAndTheTyping) {
    TForm* form = NewForm();
    auto* combo = NewPicker<TQzCBColors>(form, 10, 10, 200, 24);
    NewPicker<TQzCBColors>(form, 10, 60, 200, 24);
    const int swatchX = 10, swatchY = combo->ClientHeight() / 2;
    // Pixels are written with red in the highest byte, the reverse of TColor: clRed is 0x0000FF as
    // a colour and 0xFF0000 as a pixel.
    EXPECT_EQ(ControlPixel(*combo, swatchX, swatchY), 0xFFFFFFu) << "an empty combo leaves its swatch unfilled";
    combo->SetValue(String("clLime"));
    EXPECT_EQ(ControlPixel(*combo, swatchX, swatchY), 0x00FF00u);

    // With values shown, the edit holds names such as "clRed", so what is typed can be read as a
    // value.
    combo->SetShowValues(true);
    combo->SetFocus();
    Settle();
    combo->SelectAll();
    Display->TypeText("clRed");
    Settle();
    EXPECT_EQ(combo->EditColor(), clRed);
    EXPECT_EQ(ControlPixel(*combo, swatchX, swatchY), 0xFF0000u) << "the swatch follows the typing";
    combo->SelectAll();
    Display->TypeText("reddish");
    Settle();
    // The pixel alone cannot tell a white swatch from an unfilled one, so the colour the edit
    // works with is checked as well.
    EXPECT_EQ(combo->EditColor(), clWhite);
    EXPECT_EQ(ControlPixel(*combo, swatchX, swatchY), 0xFFFFFFu);
}

}  // namespace
