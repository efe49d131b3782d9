// A column's masks and the texts of its values: edit texts, display texts
// by the mask, plain texts and the texts of combo-box cells.
#include "grid_fixture.h"
#include "lib/foundation/masks/value_format.h"
#include "lib/foundation/values/format_locale.h"
#include "lib/grid/grid_masks.h"
#include "lib/lists/combo_box.h"
#include "lib/lists/list_box_items.h"
#include "platform/rtl/datetime.h"
#include "platform/rtl/exceptions.h"

namespace {

// Checks how a column turns a cell's value into text: through its mask, through the parsed form of
// that mask, plainly, or through the items of a combo box. A test takes a grid from the fixture
// with columns of the given types, sets a mask or an editor on the first column, and then asks the
// column or a row for the text. Masks are also read back as text, alignment letter and parsed
// info, since these have to agree after a change of type, of summary or of alignment.
TEST_F(GridTest, EditTextsFollowTheMaskAndCurrencyIsFormattedAsANumber) {
    const TQzFormatLocale locale = ActiveFormatLocale();
    struct TTextCase {
        TQzDataType Type;
        Variant Value;
        String Expected;
    };
    // The expected texts come from the formatting functions themselves, called with the mask a
    // column without its own mask should use. The table thus holds under whatever locale is
    // active. Double and currency share the mask "&>.-".
    const TTextCase cases[] = {
        {dtyInteger, Variant(Int64(1234)), FormatFloatEdit(1234, ">", 0, 0, locale)},
        {dtyDouble, Variant(2.5), FormatFloatEdit(2.5, "&>.-", 0, 0, locale)},
        // Left as passed, currency reached searches, hints and texts by Id
        // as an empty text.
        {dtyCurrency, Variant(Currency(12.5)), FormatFloatEdit(12.5, "&>.-", 0, 0, locale)},
        {dtyString, Variant("abc"), FormatTextEdit("abc", "<sadw")},
        {dtyDateTime, Variant(EncodeDate(2024, 2, 29)),
         FormatDateTimeEdit("<dmy", dyeYear4, EncodeDate(2024, 2, 29), locale)},
    };
    for (const TTextCase& c : cases) {
        TQzGrid* grid = GridWithColumns({c.Type});
        TQzGridColumn* column = grid->Columns()->Items(0);
        // A start value that no case expects, so a FormatValue that leaves its output alone fails
        // the comparison.
        String text = "unchanged";
        column->FormatValue(c.Value, text);
        EXPECT_EQ(text, c.Expected) << "type " << int(c.Type);
        EXPECT_FALSE(text.empty()) << "type " << int(c.Type);
        // text still holds the formatted value here, so the empty result shows that Null
        // overwrites the output.
        column->FormatValue(Null(), text);
        EXPECT_EQ(text, "") << "type " << int(c.Type) << ": Null";

        // The same text must come out of a row, where the cell is addressed by the column's Id and
        // not by its index.
        TQzGridNode* row = grid->Root()->AddChild();
        row->SetValue(column->Id(), c.Value);
        EXPECT_EQ(row->GetDisplayText(column->Id()), c.Expected) << "type " << int(c.Type) << " by Id";
    }
}

// A cell never set shows "0" formatted by the integer mask, whereas FormatValue turns Null into an
// empty text.
TEST_F(GridTest, ANullCellShowsTheZeroOfItsType) {
    TQzGrid* grid = GridWithColumns({dtyInteger});
    TQzGridNode* row = grid->Root()->AddChild();
    EXPECT_EQ(row->GetDisplayText(0), FormatFloatEdit(0, ">", 0, 0, ActiveFormatLocale()));
}

// For a memo column FormatValue does not write its output at all, so a caller has to give the text
// a meaningful start value.
TEST_F(GridTest, ABlobsEditTextIsLeftAsPassed) {
    TQzGridColumn* column = GridWithColumns({dtyMemo})->Columns()->Items(0);
    String text = "kept";
    column->FormatValue("lines", text);
    EXPECT_EQ(text, "kept");
}

TEST_F(GridTest, AMaskThatDoesNotParseLeavesTheOldOneInForce) {
    TQzGridColumn* column = GridWithColumns({dtyInteger})->Columns()->Items(0);
    column->Mask()->SetText("%");
    EXPECT_EQ(column->CellAlignment(), aliCenter);
    // The failed call must change nothing: the text, the alignment and the parsed info are all
    // read again below and still belong to "%".
    EXPECT_THROW(column->Mask()->SetText("x"), Exception);
    EXPECT_EQ(column->Mask()->Text(), "%");
    EXPECT_EQ(column->CellAlignment(), aliCenter);
    EXPECT_EQ(column->MaskInfo().Align, '%');
}

TEST_F(GridTest, AMaskThatNoLongerSuitsTheTypeIsDropped) {
    TQzGridColumn* column = GridWithColumns({dtyString})->Columns()->Items(0);
    column->Mask()->SetText("d;##-##;_");
    // Choosing this editor turns the string column into an integer one, and the string mask set
    // before goes with the old type.
    column->SetInplaceType(gitPkgImage);
    EXPECT_EQ(column->DataType(), dtyInteger);
    EXPECT_EQ(column->Mask()->Text(), "");
}

TEST_F(GridTest, TheSummaryMaskOfACountIsReadForIntegers) {
    TQzGrid* grid = GridWithColumns({dtyDateTime});
    TQzGridColumn* column = grid->Columns()->Items(0);
    column->SetGroupSummary(true);
    // A count is an integer whatever the column holds, so the summary mask changes its type here
    // while the column's own mask stays with dates.
    column->SetSummaryType(gstCount);
    EXPECT_EQ(column->MaskSummary()->GetDataType(), dtyInteger);
    column->MaskSummary()->SetText("&");
    EXPECT_EQ(column->SummaryMaskInfo().DataType, dtyInteger);
    EXPECT_EQ(column->Mask()->GetDataType(), dtyDateTime);
}

TEST_F(GridTest, TheSummaryAlignmentAndItsMaskLetterFollowEachOther) {
    TQzGridColumn* column = GridWithColumns({dtyDouble})->Columns()->Items(0);
    column->SetTotalSummary(true);
    column->MaskSummary()->SetText("<.-");
    EXPECT_EQ(column->SummaryAlign(), aliLeft);
    // The alignment rewrites just the leading letter: "<.-" becomes "%.-" and then ">.-", with the
    // rest of the mask kept.
    column->SetSummaryAlign(aliCenter);
    EXPECT_EQ(column->MaskSummary()->Text(), "%.-");
    column->SetSummaryAlign(aliRight);
    EXPECT_EQ(column->MaskSummary()->Text(), ">.-");
    column->MaskSummary()->SetText("");
    // Going to the left first makes the next call a real change of alignment and not a repeat of
    // the current one.
    column->SetSummaryAlign(aliLeft);
    column->SetSummaryAlign(aliRight);
    EXPECT_EQ(column->MaskSummary()->Text(), "") << "no letter on an empty mask for the right";
}

TEST_F(GridTest, DisplayTextsGoThroughTheParsedMask) {
    TQzGridColumn* column = GridWithColumns({dtyString})->Columns()->Items(0);
    EXPECT_EQ(column->MaskValueText("abc"), "abc");
    column->Mask()->SetText("*");
    // Three characters give three password characters, so the length of the value still shows.
    EXPECT_EQ(column->MaskValueText("abc"), String(3, column->MaskInfo().Password));
    // Null is "0" as a plain text even in a string column, unlike the empty text a combo box
    // column gives for it below.
    EXPECT_EQ(column->PlainValueText(Null()), "0");
    EXPECT_EQ(column->PlainValueText(Variant(Int64(7))), "7");
}

TEST_F(GridTest, ComboTextsAreTheDescriptionsOfTheEditorsItems) {
    TQzGrid* grid = GridWithColumns({dtyString});
    TQzGridColumn* column = grid->Columns()->Items(0);
    auto* combo = new TQzComboBox(Form.get());
    combo->SetParent(Form.get());
    TQzStateItem* item = combo->Items()->Add();
    item->SetValue("1");
    item->SetDescription("One");
    column->SetInplaceEdit(combo);
    EXPECT_EQ(column->ComboValueText("1"), "One");
    EXPECT_EQ(column->ComboValueText("9"), "9") << "a value without item is its own text";
    EXPECT_EQ(column->ComboValueText(Null()), "");
    // Ordering by the value field would sort by "1" while the user sees "One", so a separate field
    // carries the order.
    EXPECT_NE(column->OrderField(), column->ValueField()) << "the rows order by the descriptions";
    // With values shown, text and value are the same again, and after the rebuild the column
    // orders by its value field.
    combo->SetShowValues(true);
    EXPECT_EQ(column->ComboValueText("1"), "1");
    grid->Rebuild();
    EXPECT_EQ(column->OrderField(), column->ValueField());
}

}  // namespace
