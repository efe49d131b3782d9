// The edit's value outside typing: "xValue" in form files, the data type
// and its mask, Up and Down on the parts of a date, and the frame that
// surrounds the text.
#include "lib/controls/label_caption.h"
#include "lib/foundation/values/data_type_conversions.h"
#include "lib/foundation/values/variant_utils.h"
#include "platform/classes/filer.h"
#include "platform/classes/form_text.h"
#include "platform/rtl/datetime.h"
#include "platform/rtl/streams.h"
#include "tests/lib/controls/form_text_fixture.h"
#include "tests/lib/entry/edit_fixture.h"

namespace {

// Turns the text of an object into the binary form and reads that into a component that already
// exists, so a test can prepare the component first and see what reading changes.
void ReadRootFormText(const String& text, TComponent* component) {
    TStringStream input(text);
    TMemoryStream binary;
    ObjectTextToBinary(input, binary);
    // The conversion leaves the stream at its end, and the reader starts from the current
    // position.
    binary.SetPosition(0);
    // Read as a root, so that its loading ends as a form's would.
    TReader reader(binary);
    reader.ReadRootComponent(component);
}

// The "xValue" line of the form text; empty when none is written.
String XValueLine(const String& text) {
    const size_t at = text.find("xValue = ");
    if (at == String::npos) return String();
    // Without a line end after it, the count becomes larger than the rest of the text, and substr
    // then takes everything up to the end.
    return text.substr(at, text.find_first_of("\r\n", at) - at);
}

using EditValueTest = EditTest;

TEST_F(EditValueTest, TheValueIsWrittenAsXValueInTheInvariantForm) {
    struct TCase {
        TQzDataType dataType;
        Variant value;
        const char* line;
    };
    // A null value writes no line at all. A text that happens to read {NULL} is stored with its
    // first brace doubled, which keeps it apart from the mark for null. A date at midnight is
    // stored without a time.
    const TCase cases[] = {
        {dtyString, Null(), ""},
        {dtyInteger, Variant(Int64(5)), "xValue = '5'"},
        {dtyDouble, Variant(-2.5), "xValue = '-2.5'"},
        {dtyDateTime, Variant(EncodeDate(2026, 3, 7)), "xValue = '03/07/2026'"},
        {dtyDateTime, Variant(EncodeDate(2026, 3, 7) + EncodeTime(9, 5, 0, 0)), "xValue = '03/07/2026 09:05:00'"},
        {dtyString, Variant(String("{NULL}")), "xValue = '{{NULL}'"},
    };
    for (const TCase& c : cases) {
        TForm* form = NewForm();
        TQzEdit* edit = NewEdit(form, c.dataType);
        edit->SetName("Edit1");
        edit->SetValue(c.value);
        EXPECT_EQ(XValueLine(FormText(edit)), c.line) << VarToStr(c.value);
    }
}

// Reading is tried on an edit that already holds a value, so a row that expects null shows that
// the mark empties the edit, and a row with an unusable text shows that the old value survives.
TEST_F(EditValueTest, XValueReadsBackAndTheNullMarkInAnyCase) {
    struct TCase {
        TQzDataType dataType;
        // Holds the quotes of the form text too, as it is pasted into the line unchanged.
        const char* stored;
        Variant value;
    };
    const TCase cases[] = {
        {dtyInteger, "'42'", Variant(Int64(42))},
        {dtyInteger, "'{null}'", Null()},
        {dtyString, "'{NULL}'", Null()},
        {dtyDouble, "''", Null()},
        {dtyDateTime, "'12/31/1999 23:59:58'", Variant(EncodeDate(1999, 12, 31) + EncodeTime(23, 59, 58, 0))},
        // A text the type cannot take leaves the value that was there.
        {dtyInteger, "'12x'", Variant(Int64(7))},
        {dtyDouble, "'1,5'", Variant(7.0)},
        {dtyDateTime, "'no date'", VarFromDateTime(7)},
    };
    for (const TCase& c : cases) {
        TForm* form = NewForm();
        TQzEdit* edit = NewEdit(form, c.dataType);
        edit->SetName("Edit1");
        // The integer 7 goes into edits of every type and is kept in the form of that type, which
        // is why the last rows expect 7, 7.0 and the date with day number 7.
        edit->SetValue(Variant(Int64(7)));
        // The form text needs the enumerator's name. A type not listed here would be written as
        // dtyString, so a row with a new type needs a branch of its own.
        const String dataType = c.dataType == dtyInteger    ? "dtyInteger"
                                : c.dataType == dtyDouble   ? "dtyDouble"
                                : c.dataType == dtyDateTime ? "dtyDateTime"
                                                            : "dtyString";
        ReadRootFormText("object Edit1: TQzEdit\n  DataType = " + dataType + "\n  xValue = " + c.stored + "\nend\n",
                         edit);
        EXPECT_TRUE(VariantsEqual(edit->Value(), c.value)) << c.stored << " gave " << VarToStr(edit->Value());
    }
}

// Goes once around: settings on one edit, their form text, and a second edit that reads this text.
// A new published setting belongs in both halves.
TEST_F(EditValueTest, ThePublishedSettingsReadBackFromTheFormText) {
    TForm* form = NewForm();
    TQzEdit* edit = NewEdit(form, dtyCurrency, "&>.-");
    edit->SetName("Price");
    edit->Mask()->SetSize(9);
    edit->Mask()->SetDecimals(2);
    edit->SetBorderStyle(ebsNone);
    edit->SetBorders(TQzBordersCustom{bocLeft, bocBottom});
    edit->SetMargin(4);
    edit->SetRequired(true);
    edit->SetRequiredText("Give a price");
    edit->SetTimeChange(300);
    edit->SetEnterApply(true);
    edit->SetDateTimeNavigation(false);
    edit->ILabel()->SetCaption("Price");
    edit->SetValue(Variant(Currency(12.5)));
    const String text = FormText(edit);

    // The copy starts as a string edit without a mask, so the currency type and the mask found on
    // it later can only come from the text.
    TQzEdit* copy = NewEdit(form, dtyString, "", 100, 80);
    ReadRootFormText(text, copy);
    copy->ApplyPackages();
    EXPECT_EQ(copy->DataType(), dtyCurrency);
    EXPECT_EQ(copy->Mask()->Text(), "&>.-");
    EXPECT_EQ(copy->Mask()->Size(), 9);
    EXPECT_EQ(copy->Mask()->Decimals(), 2);
    EXPECT_EQ(copy->BorderStyle(), ebsNone);
    EXPECT_EQ(copy->Borders(), (TQzBordersCustom{bocLeft, bocBottom}));
    EXPECT_EQ(copy->Margin(), 4);
    EXPECT_TRUE(copy->Required());
    EXPECT_EQ(copy->RequiredText(), "Give a price");
    EXPECT_EQ(copy->TimeChange(), 300);
    EXPECT_TRUE(copy->EnterApply());
    EXPECT_FALSE(copy->DateTimeNavigation());
    EXPECT_EQ(copy->ILabel()->Caption(), "Price");
    EXPECT_TRUE(VariantsEqual(copy->Value(), Variant(Currency(12.5)))) << text;
    // The limit follows from the mask size of 9 that was read, not from a call on the copy.
    EXPECT_EQ(copy->MaxLength(), 9);
    // The frame read while the window existed: no box, the left and bottom edges, margin 4.
    Settle();
    // One pixel for the left edge and a margin of 4 on either side, 9 in all.
    EXPECT_EQ(copy->Width() - copy->ClientWidth(), 1 + 4 + 4);
    // The same sum for the height, with the bottom edge as the single pixel.
    EXPECT_EQ(copy->Height() - copy->ClientHeight(), 1 + 4 + 4);
}

TEST_F(EditValueTest, BlobDataTypesAreRefusedAndTheTypeStays) {
    TForm* form = NewForm();
    TQzEdit* edit = NewEdit(form, dtyInteger);
    edit->SetName("Amount");
    // The message begins with the component's name in brackets, which is why the edit is named
    // first. After each refusal the edit must still be an integer edit.
    for (TQzDataType refused : {dtyMemo, dtyBinary}) {
        EXPECT_EQ(RaisedBy([&] { edit->SetDataType(refused); }), "(Amount) Data type incorrect.");
        EXPECT_EQ(edit->DataType(), dtyInteger);
    }
}

TEST_F(EditValueTest, AMaskThatDoesNotSuitTheNewTypeIsCleared) {
    TForm* form = NewForm();
    TQzEdit* edit = NewEdit(form, dtyString, "d;##-####;_");
    // The value is stored as text under the old type. The change of type then has to convert it to
    // a number as well as drop the mask.
    edit->SetValue(Variant(String("123456")));
    edit->SetDataType(dtyInteger);
    EXPECT_EQ(edit->Mask()->Text(), "");
    EXPECT_EQ(edit->DataType(), dtyInteger);
    EXPECT_TRUE(VariantsEqual(edit->Value(), Variant(Int64(123456))));
    EXPECT_EQ(edit->Text(), "123456");
}

TEST_F(EditValueTest, UpAndDownStepThePartOfTheDateAtTheCaret) {
    // Month-day-year: "01/31/2024 10:59" with the caret in each part.
    const TDateTime start = EncodeDate(2024, 1, 31) + EncodeTime(10, 59, 0, 0);
    struct TCase {
        int caret;
        Word key;
        TDateTime expected;
    };
    // The caret right behind a part still belongs to it: 2 steps the month and 10 the year, while
    // 3 and 11 start the day and the hour. January 31 plus a month would be February 31, so the
    // day is cut to 29, the last in the leap year 2024. At caret 15, minute 59 goes to 0 and the
    // hour to 11.
    const TCase cases[] = {
        {0, VK_UP, EncodeDate(2024, 2, 29) + EncodeTime(10, 59, 0, 0)},     // month, day cut to February
        {2, VK_DOWN, EncodeDate(2023, 12, 31) + EncodeTime(10, 59, 0, 0)},  // month, back a year
        {3, VK_UP, EncodeDate(2024, 2, 1) + EncodeTime(10, 59, 0, 0)},      // day
        {6, VK_UP, EncodeDate(2025, 1, 31) + EncodeTime(10, 59, 0, 0)},     // year
        {10, VK_DOWN, EncodeDate(2023, 1, 31) + EncodeTime(10, 59, 0, 0)},  // end of the year
        {11, VK_UP, EncodeDate(2024, 1, 31) + EncodeTime(11, 59, 0, 0)},    // hour
        {15, VK_UP, EncodeDate(2024, 1, 31) + EncodeTime(11, 0, 0, 0)},     // minute, into the next hour
    };
    for (const TCase& c : cases) {
        TForm* form = NewForm();
        TQzEdit* edit = NewEdit(form, dtyDateTime, "dmy hn");
        edit->SetValue(Variant(start));
        Focus(edit);
        // The caret positions of the table are offsets into exactly this text, so the test stops
        // here if it differs.
        ASSERT_EQ(edit->Text(), "01/31/2024 10:59");
        edit->SetSelStart(c.caret);
        // Leaves a bare caret, so the part is chosen by position and not by a selection.
        edit->SetSelLength(0);
        Press(c.key);
        EXPECT_TRUE(VariantsEqual(edit->Value(), Variant(c.expected))) << c.caret << ": " << VarToStr(edit->Value());
        EXPECT_EQ(edit->SelStart(), c.caret);
        // The key stores the new date at once, without Enter, so nothing is left pending.
        EXPECT_FALSE(edit->Modified());
    }
}

TEST_F(EditValueTest, UpAndDownLeaveAnEmptyDateAndPendingTextGoesForTheStoredValue) {
    TForm* form = NewForm();
    TQzEdit* edit = NewEdit(form, dtyDateTime, "dmy");
    Focus(edit);
    // There is no date to count from, and the key must not invent one.
    Press(VK_UP);
    EXPECT_TRUE(IsNullVariant(edit->Value()));

    edit->SetValue(Variant(EncodeDate(2024, 5, 5)));
    Focus(edit);
    edit->SetSelStart(3);
    Type("9");  // the day typed, not applied
    // Typing moves the caret, so it is put back into the day before the key.
    edit->SetSelStart(3);
    Press(VK_UP);
    // The step starts from the stored 5 May and gives 6 May; the typed 9 is discarded, and the
    // text is shown anew from the value.
    EXPECT_TRUE(VariantsEqual(edit->Value(), Variant(EncodeDate(2024, 5, 6))));
    EXPECT_EQ(edit->Text(), "05/06/2024");

    // With navigation off the same key leaves the date alone.
    edit->SetDateTimeNavigation(false);
    Press(VK_UP);
    EXPECT_TRUE(VariantsEqual(edit->Value(), Variant(EncodeDate(2024, 5, 6))));
}

TEST_F(EditValueTest, TheFrameStyleAndMarginDecideTheClientArea) {
    struct TCase {
        TQzEditBorderStyle style;
        TQzBordersCustom borders;
        int margin;
        // Used as four separate widths, one for each side, and not as the corners of a rectangle.
        TRect insets;  // left, top, right, bottom
    };
    // Each inset is the edge drawn on that side plus the margin: ebs3D with margin 2 gives 1 + 2 =
    // 3. With ebsNone only the sides listed in the borders get an edge, so left and bottom with
    // margin 1 give 2 there and 1 elsewhere.
    const TCase cases[] = {
        {ebs3D, {}, 2, TRect{3, 3, 3, 3}},           {ebsSingle, {}, 0, TRect{1, 1, 1, 1}},
        {ebsNone, {}, 2, TRect{2, 2, 2, 2}},         {ebsNone, {bocLeft, bocBottom}, 1, TRect{2, 1, 1, 2}},
        {ebsLine, {}, 2, TRect{2, 2, 2, 4}},         {ebs3DTopLine, {}, 0, TRect{0, 0, 0, 3}},
        {ebs3DBottomLine, {}, 1, TRect{1, 1, 1, 4}},
    };
    for (const TCase& c : cases) {
        TForm* form = NewForm();
        TQzEdit* edit = NewEdit(form);
        edit->SetBorderStyle(c.style);
        edit->SetBorders(c.borders);
        edit->SetMargin(c.margin);
        Settle();
        const TPoint origin = edit->ClientToScreen(TPoint{0, 0});
        // Left and Top are in the parent's coordinates, so the parent turns them into screen
        // coordinates; the difference to the client origin is the left and top inset.
        const TPoint corner = edit->Parent()->ClientToScreen(TPoint{edit->Left(), edit->Top()});
        EXPECT_EQ(origin.X - corner.X, c.insets.Left) << int(c.style);
        EXPECT_EQ(origin.Y - corner.Y, c.insets.Top) << int(c.style);
        // The right inset is what remains of the width after the client area and the left inset.
        EXPECT_EQ(edit->Width() - edit->ClientWidth() - c.insets.Left, c.insets.Right) << int(c.style);
        EXPECT_EQ(edit->Height() - edit->ClientHeight() - c.insets.Top, c.insets.Bottom) << int(c.style);
    }
}

}  // namespace
