/*
 * Checks which data type each dataset field type maps to, and how values pass between fields and
 * variants. The mapping is tested from a table; reading and writing share a fixture that creates a
 * real one-record table on disk and leaves it open after Post. A test that writes has to call Edit
 * first and ends with Cancel. Where a field has a text handler, the value goes through the handler
 * in both directions.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "lib/foundation/values/field_types.h"
#include "platform/data/field_defs.h"
#include "platform/data/table.h"

namespace {

TEST(FieldTypes, EveryFieldTypeHasItsDataType) {
    const struct {
        TFieldType fieldType;
        TQzDataType dataType;
    } cases[] = {
        {ftUnknown, dtyBinary},     {ftString, dtyString},      {ftSmallint, dtyInteger}, {ftInteger, dtyInteger},
        {ftWord, dtyInteger},       {ftBoolean, dtyInteger},    {ftFloat, dtyDouble},     {ftCurrency, dtyCurrency},
        {ftBCD, dtyCurrency},       {ftDate, dtyDateTime},      {ftTime, dtyDateTime},    {ftDateTime, dtyDateTime},
        {ftBytes, dtyBinary},       {ftVarBytes, dtyBinary},    {ftAutoInc, dtyInteger},  {ftBlob, dtyBinary},
        {ftMemo, dtyMemo},          {ftGraphic, dtyBinary},     {ftFmtMemo, dtyBinary},   {ftParadoxOle, dtyBinary},
        {ftDBaseOle, dtyBinary},    {ftTypedBinary, dtyBinary}, {ftCursor, dtyBinary},    {ftFixedChar, dtyString},
        {ftWideString, dtyString},  {ftLargeint, dtyInteger},   {ftADT, dtyBinary},       {ftArray, dtyBinary},
        {ftReference, dtyBinary},   {ftDataSet, dtyBinary},     {ftOraBlob, dtyMemo},     {ftOraClob, dtyMemo},
        {ftVariant, dtyString},     {ftInterface, dtyBinary},   {ftIDispatch, dtyBinary}, {ftGuid, dtyString},
        {ftTimeStamp, dtyDateTime}, {ftFMTBcd, dtyCurrency},
    };
    // Ties the number of rows to the size of the enumeration, so a newly added field type fails
    // here until it gets a row.
    EXPECT_EQ(std::size(cases), static_cast<size_t>(EnumInfo<TFieldType>().Count()));
    for (const auto& c : cases) EXPECT_EQ(FieldTypeToDataType(c.fieldType), c.dataType) << GetEnumName(c.fieldType);
}

// One record of a table in a folder of its own: BIG 1234567890123456789,
// NAME "Ann", AMOUNT Null.
class FieldValues : public ::testing::Test {
protected:
    // The process id and the test name make the folder unique, so that tests running at the same
    // time do not meet in one table.
    FieldValues()
        : FFolder(std::filesystem::temp_directory_path() /
                  ("qz_fields_" + std::to_string(getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        std::filesystem::create_directories(FFolder);
        FTable.SetDatabaseName(FFolder.string());
        FTable.SetTableName("values");
        // The definitions must be complete before CreateTable, which builds the table from them.
        FTable.FieldDefs().Add("BIG", ftLargeint);
        FTable.FieldDefs().Add("NAME", ftString, 20);
        FTable.FieldDefs().Add("AMOUNT", ftFloat);
        FTable.CreateTable();
        FTable.Open();
        FTable.Append();
        FTable.FieldByName("BIG")->SetAsLargeInt(1234567890123456789);
        FTable.FieldByName("NAME")->SetAsString("Ann");
        FTable.Post();
    }
    ~FieldValues() override {
        // The table is closed first, so that its files are no longer in use when the folder goes.
        FTable.Close();
        std::filesystem::remove_all(FFolder);
    }

    TField* Field(const char* name) { return FTable.FieldByName(name); }

    std::filesystem::path FFolder;
    TTable FTable{nullptr};
};

TEST_F(FieldValues, ReadingFields) {
    EXPECT_EQ(FieldDataType(*Field("BIG")), dtyInteger);
    // The value has more digits than a double holds, so an exact result shows that the field is
    // read as a 64-bit integer.
    const Variant big = FieldToVariant(Field("BIG"));
    EXPECT_EQ(VarType(big), varInt64);
    EXPECT_EQ(big.AsInt64(), 1234567890123456789);
    EXPECT_EQ(FieldToVariant(Field("NAME")).AsString(), "Ann");
    EXPECT_TRUE(VarIsNull(FieldToVariant(Field("AMOUNT"))));
    // No field at all reads as Null, like an empty one.
    EXPECT_TRUE(VarIsNull(FieldToVariant(nullptr)));

    // A handler for the text wins, also over a null value.
    Field("AMOUNT")->OnGetText = [](TField*, String& text, bool displayText) {
        text = displayText ? "shown" : "edited";
    };
    // The handler answers "edited" because the conversion asks for the text with displayText
    // false, the form meant for editing.
    EXPECT_EQ(FieldToVariant(Field("AMOUNT")).AsString(), "edited");
}

TEST_F(FieldValues, WritingFields) {
    FTable.Edit();
    // The text is beyond 32 bits, so it has to reach the field as a 64-bit number.
    VariantToField(Field("BIG"), Variant("9000000000"));
    EXPECT_EQ(Field("BIG")->AsLargeInt(), 9000000000);
    VariantToField(Field("BIG"), Null());
    EXPECT_TRUE(Field("BIG")->IsNull());
    VariantToField(Field("AMOUNT"), Variant(2.5));
    EXPECT_EQ(Field("AMOUNT")->AsFloat(), 2.5);
    // A missing field is accepted; this passes as long as the call returns without raising.
    VariantToField(nullptr, Variant(1));

    std::vector<String> texts;
    // With a handler set, the value arrives there as text and is not stored: Null comes as the
    // empty text and 2.5 as "2.5". The field still holds "Ann" afterwards because this handler
    // assigns nothing.
    Field("NAME")->OnSetText = [&](TField*, const String& text) { texts.push_back(text); };
    VariantToField(Field("NAME"), Null());
    VariantToField(Field("NAME"), Variant(2.5));
    EXPECT_EQ(texts, (std::vector<String>{"", "2.5"}));
    EXPECT_EQ(Field("NAME")->AsString(), "Ann");
    FTable.Cancel();
}

}  // namespace
