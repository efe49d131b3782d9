// The road of a label's value to its caption: converted to the data type,
// formatted through the mask, and what stays in force when a step fails.
#include <gtest/gtest.h>

#include "label_fixture.h"
#include "lib/groups/control_text_groups.h"
#include "lib/foundation/values/data_type_conversions.h"
#include "platform/rtl/currency.h"
#include "platform/rtl/exceptions.h"
#include "tests/lib/controls/moments.h"

namespace {

// One row of the table: the type, mask and decimals to set, the value to assign, and the caption
// expected from them.
struct TValueCase {
    TQzDataType Type;
    const char* Mask;
    Integer Decimals;
    Variant Value;
    const char* Caption;
};

}  // namespace

TEST_F(LabelTest, EveryDataTypeShowsItsValueThroughTheMask) {
    TForm* form = NewForm();
    // The digit mask "##-####" is filled from the left and shows "_" for places left over: "12345"
    // gives "12-345_", and Null gives "__-____". A Null integer with no mask gives an empty
    // caption, not "0". Several rows assign a string to a number type, so the conversion is tested
    // along with the mask.
    const TValueCase cases[] = {
        {dtyString, "", 0, String("plain"), "plain"},
        {dtyString, "u", 0, String("abc"), "ABC"},
        {dtyString, "d;##-####;_", 0, String("12345"), "12-345_"},
        {dtyString, "*", 0, String("secret"), "******"},
        {dtyString, "d;##-####;_", 0, Null(), "__-____"},
        {dtyInteger, "&>.-", 0, Int64(-1234567), "-1,234,567"},
        {dtyInteger, "0", 0, String("42"), "42"},
        {dtyInteger, "", 0, Null(), ""},
        {dtyDouble, ">.-", 2, 1234.5, "1,234.50"},
        {dtyDouble, "", 1, String("2.5"), "2.5"},
        {dtyCurrency, ">.-", 2, Currency(-1234.5), "-1,234.50"},
        {dtyDateTime, "dmy", 0, VarFromDateTime(At(2024, 3, 5)), "03/05/2024"},
        {dtyDateTime, "dmy hns", 0, VarFromDateTime(At(2024, 3, 5, 14, 7, 9)), "03/05/2024 14:07:09"},
        {dtyDateTime, "hno", 0, VarFromDateTime(At(2024, 3, 5, 14, 7)), "02:07 PM"},
    };
    for (const TValueCase& c : cases) {
        TQzLabel* label = NewLabel(form);
        // The type is set before the mask because a change of type clears a mask that does not
        // suit it.
        label->SetDataType(c.Type);
        label->Mask()->SetDecimals(c.Decimals);
        label->Mask()->SetText(c.Mask);
        label->SetValue(c.Value);
        EXPECT_EQ(label->Caption(), c.Caption) << c.Mask;
        // The value is held in the type's own form.
        if (!VarIsNull(c.Value)) EXPECT_EQ(label->Value(), VarToDataType(c.Value, c.Type)) << c.Mask;
        else EXPECT_TRUE(VarIsNull(label->Value())) << c.Mask;
    }
}

// An explicit "%" centres the text. Without an alignment sign in the mask the data type decides:
// left for the default string type, right for an integer.
TEST_F(LabelTest, TheMaskDecidesTheTextAlignment) {
    TForm* form = NewForm();
    TQzLabel* label = NewLabel(form);
    EXPECT_EQ(label->TextAlignment(), aliLeft);
    label->Mask()->SetText("%");
    EXPECT_EQ(label->TextAlignment(), aliCenter);
    label->SetDataType(dtyInteger);
    label->Mask()->SetText("");
    EXPECT_EQ(label->TextAlignment(), aliRight);  // numbers lean right by default
}

// A digit mask without the leading "d;" is refused. The old mask has to survive both as text and
// in effect, so a new value is assigned afterwards: "xyz" still comes out as "XYZ".
TEST_F(LabelTest, ABadMaskRaisesAndLeavesTheOldMaskInForce) {
    TForm* form = NewForm();
    TQzLabel* label = NewLabel(form);
    label->SetName("Total");
    label->Mask()->SetText("u");
    label->SetValue(String("abc"));
    EXPECT_THROW(label->Mask()->SetText("##-####"), Exception);
    EXPECT_EQ(label->Mask()->Text(), "u");
    label->SetValue(String("xyz"));
    EXPECT_EQ(label->Caption(), "XYZ");
}

// Assigning a bad mask raises, but here the mask was valid until the type changed. The new type
// wins, the mask is emptied without an exception, and 7 is shown unformatted.
TEST_F(LabelTest, ANewDataTypeThatTheMaskDoesNotSuitClearsTheMaskSilently) {
    TForm* form = NewForm();
    TQzLabel* label = NewLabel(form);
    label->Mask()->SetText("d;##-####;_");
    EXPECT_NO_THROW(label->SetDataType(dtyInteger));
    EXPECT_EQ(label->DataType(), dtyInteger);
    EXPECT_EQ(label->Mask()->Text(), "");
    label->SetValue(Int64(7));
    EXPECT_EQ(label->Caption(), "7");
}

// The refusal has to name the label in brackets, so that the message tells which control on a form
// caused it. The type stays dtyString after each attempt.
TEST_F(LabelTest, BlobDataTypesAreRefusedNamingTheLabel) {
    TForm* form = NewForm();
    TQzLabel* label = NewLabel(form);
    label->SetName("Notes");
    for (TQzDataType type : {dtyBinary, dtyMemo}) {
        try {
            label->SetDataType(type);
            // Reached only when SetDataType did not throw, so a silent acceptance counts as a
            // failure.
            ADD_FAILURE() << "no error";
        } catch (const Exception& e) {
            EXPECT_NE(e.Message().find("(Notes)"), String::npos) << e.Message();
        }
        EXPECT_EQ(label->DataType(), dtyString);
    }
}

// The kind fixes the type to dtyDateTime. A later SetDataType has no effect and raises nothing,
// and an assigned integer does not replace the date value.
TEST_F(LabelTest, ALiveKindKeepsItsOwnDataType) {
    TForm* form = NewForm();
    TQzLabel* label = NewLabel(form);
    label->SetTypeInfo(timDateTime);
    EXPECT_EQ(label->DataType(), dtyDateTime);
    label->SetDataType(dtyInteger);
    EXPECT_EQ(label->DataType(), dtyDateTime);
    // Whatever is assigned, the live value is shown.
    label->SetValue(Int64(5));
    EXPECT_EQ(VarType(label->Value()), varDate);
}

// Between BeginUpdate and EndUpdate the caption stays empty although both a mask and a value have
// been set. The final "ABC" shows that neither was lost: the stored value went through the stored
// mask.
TEST_F(LabelTest, SettersOnlyStoreWhileUpdating) {
    TForm* form = NewForm();
    TQzLabel* label = NewLabel(form);
    label->BeginUpdate();
    label->Mask()->SetText("u");
    label->SetValue(String("abc"));
    EXPECT_EQ(label->Caption(), "");
    label->EndUpdate();
    label->UpdateState();
    EXPECT_EQ(label->Caption(), "ABC");
}
