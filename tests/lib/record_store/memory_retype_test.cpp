/*
 * Checks what happens to stored values when a field's type changes after records exist. The store
 * converts the cell in each held record, and a value that doesn't fit becomes 0 instead of
 * raising, while changes to or from blobs and object references end in Null. Cells that were Null
 * stay Null, and neighbouring fields keep their values.
 */
#include <gtest/gtest.h>

#include <functional>

#include "lib/record_store/memory_data.h"
#include "record_holder.h"

namespace {

// Describes one change of type. Null has its own member because a Null cell also reads as an empty
// text, so stored can't tell the two apart.
struct TRetypeCase {
    TQzDataType from;
    std::function<void(TQzMemoryField&)> store;
    TQzDataType to;
    bool null;
    String stored;  // read back with AsString
};

TEST(MemoryRetype, ValuesConvertToTheNewType) {
    // Retyping is more lenient than the setters: "abc", 1e300 as an integer and a 19-digit integer
    // as currency all give 0, where a direct write would raise. Day 0 prints as 12/30/1899, so
    // unreadable text becomes that date. From there 3.75 days lead to 01/02/1900 at 18:00 and 7
    // days to 01/06/1900. Text and memo don't convert into each other, although both hold text.
    const TRetypeCase cases[] = {
        {dtyString, [](auto& f) { f.SetAsString("abc"); }, dtyInteger, false, "0"},  // no number: 0, not Null
        {dtyString, [](auto& f) { f.SetAsString(""); }, dtyInteger, false, "0"},
        {dtyString, [](auto& f) { f.SetAsString("-12"); }, dtyInteger, false, "-12"},
        {dtyString, [](auto& f) { f.SetAsString("2.5"); }, dtyCurrency, false, "2.5"},
        {dtyString, [](auto& f) { f.SetAsString("2.5"); }, dtyDouble, false, "2.5"},
        {dtyString, [](auto& f) { f.SetAsString("01/02/2000"); }, dtyDateTime, false, "01/02/2000"},
        {dtyString, [](auto& f) { f.SetAsString("x"); }, dtyDateTime, false, "12/30/1899"},
        {dtyDouble, [](auto& f) { f.Clear(); }, dtyString, true, ""},
        {dtyDouble, [](auto& f) { f.SetAsFloat(3.75); }, dtyCurrency, false, "3.75"},
        {dtyDouble, [](auto& f) { f.SetAsFloat(3.75); }, dtyInteger, false, "3"},
        {dtyDouble, [](auto& f) { f.SetAsFloat(-3.75); }, dtyString, false, "-3.75"},
        {dtyDouble, [](auto& f) { f.SetAsFloat(3.75); }, dtyDateTime, false, "01/02/1900 18:00:00"},
        {dtyDouble, [](auto& f) { f.SetAsFloat(1e300); }, dtyInteger, false, "0"},
        {dtyCurrency, [](auto& f) { f.SetAsCurrency(123456); }, dtyInteger, false, "12"},
        {dtyCurrency, [](auto& f) { f.SetAsCurrency(123456); }, dtyDouble, false, "12.3456"},
        {dtyCurrency, [](auto& f) { f.SetAsCurrency(123456); }, dtyString, false, "12.3456"},
        {dtyInteger, [](auto& f) { f.SetAsLargeInt(1234567890123456789); }, dtyString, false, "1234567890123456789"},
        {dtyInteger, [](auto& f) { f.SetAsLargeInt(1234567890123456789); }, dtyCurrency, false, "0"},
        {dtyInteger, [](auto& f) { f.SetAsLargeInt(7); }, dtyDateTime, false, "01/06/1900"},
        {dtyDateTime, [](auto& f) { f.SetAsDateTime(36526.5); }, dtyInteger, false, "36526"},
        {dtyDateTime, [](auto& f) { f.SetAsDateTime(36526.5); }, dtyString, false, "01/01/2000 12:00:00"},
        {dtyMemo, [](auto& f) { f.SetAsString("text"); }, dtyString, true, ""},
        {dtyString, [](auto& f) { f.SetAsString("text"); }, dtyMemo, true, ""},
        {dtyBinary, [](auto& f) { f.CreateBlobStream(); }, dtyInteger, true, ""},
    };
    for (const TRetypeCase& c : cases) {
        // A new store per row, because the change of type stays with the field.
        TRecordHolder data;
        // Neighbours on both sides reveal a conversion that writes outside its own cell.
        TQzMemoryField* before = data.Fields().Add(dtyInteger);
        TQzMemoryField* field = data.Fields().Add(c.from);
        TQzMemoryField* after = data.Fields().Add(dtyString);
        data.Append();  // stays Null throughout
        TQzRecordBuffer record = data.Append();
        before->SetAsLargeInt(1);
        c.store(*field);
        after->SetAsString("kept");

        field->SetDataType(c.to);
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(field->DataType(), c.to);
        // The same buffer stays current, so the pointer returned by Append is still good after the
        // change.
        EXPECT_EQ(data.CurrentRecord(), record);
        EXPECT_EQ(field->IsNull(), c.null);
        EXPECT_EQ(field->AsString(), c.stored);
        EXPECT_EQ(before->AsLargeInt(), 1);
        EXPECT_EQ(after->AsString(), "kept");
        // The first record never got a value; the conversion must pass over it and not turn Null
        // into 0.
        data.SetCurrentRecord(data.Records[0]);
        EXPECT_TRUE(field->IsNull());
    }
}

// Switching between value and object field counts as a change even if the data type stays the
// same.
TEST(MemoryRetype, ObjectFieldsDropTheirValues) {
    TRecordHolder data;
    TQzMemoryField* field = data.Fields().Add(dtyInteger);
    data.Append();
    field->SetAsLargeInt(5);
    field->ChangeType(dtyInteger, true);
    EXPECT_TRUE(field->IsObject());
    EXPECT_TRUE(field->IsNull());
    // The stored 5 must not survive as a reference, or it would be used as an address.
    EXPECT_EQ(field->AsObject(), nullptr);

    field->SetOwnsObject(true);
    const int alive = TCountedObject::Alive;
    field->SetAsObject(new TCountedObject);
    // The owned object is deleted as part of the change, since the new text cell can no longer
    // refer to it.
    field->ChangeType(dtyString, false);
    EXPECT_EQ(TCountedObject::Alive, alive);
    EXPECT_FALSE(field->IsObject());
    EXPECT_TRUE(field->IsNull());
}

// Setting the same type again is a no-op. A bad type is refused before any cell is converted, so
// the text is still there.
TEST(MemoryRetype, SameTypeOrBadTypeChangesNothing) {
    TRecordHolder data;
    TQzMemoryField* field = data.Fields().Add(dtyString);
    data.Append();
    field->SetAsString("abc");
    field->SetDataType(dtyString);
    EXPECT_EQ(field->AsString(), "abc");
    EXPECT_THROW(field->SetDataType(static_cast<TQzDataType>(9)), Exception);
    EXPECT_EQ(field->DataType(), dtyString);
    EXPECT_EQ(field->AsString(), "abc");
}

}  // namespace
