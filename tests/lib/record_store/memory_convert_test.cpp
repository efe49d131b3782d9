/*
 * Checks how a memory field converts between its own type and the form a caller reads or writes,
 * and what it does with Null, failed conversions, streams, owned objects and copies. Fields hold
 * no value themselves: they read and write the store's current record, so appending or switching
 * records changes what the same field returns. Currency values pass through SetAsCurrency and
 * AsCurrency as integers scaled by 10000, so 123456 stands for 12.3456. Dates are day counts with
 * the time as the fraction, where 36526.5 is noon on 1 January 2000.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>

#include "lib/record_store/memory_data.h"
#include "platform/classes/string_list.h"
#include "platform/rtl/format_settings.h"
#include "platform/rtl/streams.h"
#include "record_holder.h"

namespace {

// One store with one field of each type and one record to work on.
class MemoryConvert : public ::testing::Test {
protected:
    // The order of the list matters, because Field uses the type's value as a position in it. The
    // record is appended once all fields exist and becomes the current one, so a test can start
    // storing values at once.
    MemoryConvert() {
        for (TQzDataType type : {dtyInteger, dtyCurrency, dtyDouble, dtyString, dtyDateTime, dtyBinary, dtyMemo})
            Data.Fields().Add(type);
        Data.Append();
    }
    // The enum value doubles as the list index, which holds only while the constructor adds one
    // field per type in enum order. Fields added later by a test, such as object fields, land
    // behind these and don't disturb the lookup.
    TQzMemoryField& Field(TQzDataType type) { return *Data.Fields().Items(type); }

    TRecordHolder Data;
};

// Returns the message of the raised Exception, or an empty text when the action ends normally. A
// call that wrongly succeeds therefore shows up as a mismatch with the expected message.
// Exceptions outside the Exception hierarchy pass through to the test framework.
String ErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const Exception& e) {
        return e.Message();
    }
    return "";
}

// Each row stores a value with the setter of the field's own type and then reads it back through
// the other getters, so only the read side converts.
TEST_F(MemoryConvert, ReadsConvertFromTheFieldsType) {
    struct TCase {
        TQzDataType type;
        std::function<void(TQzMemoryField&)> store;
        Int64 asLargeInt;
        std::optional<Int64> asCurrency;  // none: beyond the currency range, raises
        double asFloat;
        String asString;
    };
    // Reading as an integer cuts toward zero, while reading as currency rounds to four decimals:
    // -3.99999 gives -3 and -40000, and 1e-7 gives 0 in both. The large integer has no currency
    // form because times 10000 it is about -1.2e21, past the 64-bit range. A date without a
    // fraction prints no time. The empty text reads as zero, yet the field isn't Null.
    const TCase cases[] = {
        {dtyInteger, [](auto& f) { f.SetAsLargeInt(7); }, 7, 70000, 7.0, "7"},
        {dtyInteger,
         [](auto& f) { f.SetAsLargeInt(-123456789012345678); },
         -123456789012345678,
         {},
         -123456789012345678.0,
         "-123456789012345678"},
        {dtyCurrency, [](auto& f) { f.SetAsCurrency(123456); }, 12, 123456, 12.3456, "12.3456"},
        {dtyCurrency, [](auto& f) { f.SetAsCurrency(-129000); }, -12, -129000, -12.9, "-12.9"},
        {dtyDouble, [](auto& f) { f.SetAsFloat(2.5); }, 2, 25000, 2.5, "2.5"},
        {dtyDouble, [](auto& f) { f.SetAsFloat(-3.99999); }, -3, -40000, -3.99999, "-3.99999"},
        {dtyDouble, [](auto& f) { f.SetAsFloat(1e-7); }, 0, 0, 1e-7, "1E-7"},
        {dtyDateTime, [](auto& f) { f.SetAsDateTime(36526.5); }, 36526, 365265000, 36526.5, "01/01/2000 12:00:00"},
        {dtyDateTime, [](auto& f) { f.SetAsDateTime(36526); }, 36526, 365260000, 36526.0, "01/01/2000"},
        {dtyString, [](auto& f) { f.SetAsString("42"); }, 42, 420000, 42.0, "42"},
        {dtyString, [](auto& f) { f.SetAsString(""); }, 0, 0, 0.0, ""},
    };
    for (const TCase& c : cases) {
        // Rows of the same type share one cell, so each store simply replaces the value of the row
        // before.
        TQzMemoryField& field = Field(c.type);
        c.store(field);
        SCOPED_TRACE(c.asString);
        EXPECT_FALSE(field.IsNull());
        EXPECT_EQ(field.AsLargeInt(), c.asLargeInt);
        if (c.asCurrency) {
            EXPECT_EQ(field.AsCurrency(), *c.asCurrency);
        } else {
            // The same value still reads as an integer, a float and a text; only the scaled form
            // overflows.
            EXPECT_THROW(field.AsCurrency(), EMathError);
        }
        EXPECT_DOUBLE_EQ(field.AsFloat(), c.asFloat);
        // Text is left out because AsDateTime parses it as a date instead of taking the number as
        // a day count.
        if (c.type != dtyString) {
            EXPECT_DOUBLE_EQ(field.AsDateTime(), c.asFloat);
        }
        EXPECT_EQ(field.AsString(), c.asString);
    }
}

// Month first makes this 1 February: 36526 for 1 January plus 31 days is 36557, and six hours add
// 0.25. Day first would give 36527.25. The same text is no number, so AsFloat raises instead of
// falling back to the date.
TEST_F(MemoryConvert, TextReadsAsDateParsesMonthFirst) {
    Field(dtyString).SetAsString("02/01/2000 06:00:00");
    EXPECT_DOUBLE_EQ(Field(dtyString).AsDateTime(), 36557.25);
    EXPECT_THROW(Field(dtyString).AsFloat(), EConvertError);
}

// The counterpart for setters: the value is converted when it is written, and AsString shows what
// the cell then holds.
TEST_F(MemoryConvert, WritesConvertIntoTheFieldsType) {
    struct TCase {
        TQzDataType type;
        std::function<void(TQzMemoryField&)> write;
        String stored;  // read back with AsString
    };
    // Integers cut the fraction toward zero, so raw 129999 (12.9999) becomes 12 and -3.75 becomes
    // -3. Currency rounds at the fourth decimal, so 0.123456 becomes 0.1235. Raw -50 is -0.005,
    // which checks the sign and the leading zeros of a small amount. The 19-digit integer must
    // reach the text digit for digit, which a detour through a double would lose. The memo keeps
    // its line break unchanged.
    const TCase cases[] = {
        {dtyInteger, [](auto& f) { f.SetAsCurrency(129999); }, "12"},
        {dtyInteger, [](auto& f) { f.SetAsFloat(-3.75); }, "-3"},
        {dtyInteger, [](auto& f) { f.SetAsDateTime(36526.75); }, "36526"},
        {dtyInteger, [](auto& f) { f.SetAsString("-9000000000"); }, "-9000000000"},
        {dtyCurrency, [](auto& f) { f.SetAsLargeInt(5); }, "5"},
        {dtyCurrency, [](auto& f) { f.SetAsFloat(3.75); }, "3.75"},
        {dtyCurrency, [](auto& f) { f.SetAsFloat(0.123456); }, "0.1235"},
        {dtyCurrency, [](auto& f) { f.SetAsString("2.5"); }, "2.5"},
        {dtyDouble, [](auto& f) { f.SetAsLargeInt(-5); }, "-5"},
        {dtyDouble, [](auto& f) { f.SetAsCurrency(123456); }, "12.3456"},
        {dtyDouble, [](auto& f) { f.SetAsString("1.5E3"); }, "1500"},
        {dtyString, [](auto& f) { f.SetAsLargeInt(1234567890123456789); }, "1234567890123456789"},
        {dtyString, [](auto& f) { f.SetAsCurrency(-50); }, "-0.005"},
        {dtyString, [](auto& f) { f.SetAsFloat(0.1); }, "0.1"},
        {dtyString, [](auto& f) { f.SetAsDateTime(36526.25); }, "01/01/2000 06:00:00"},
        {dtyDateTime, [](auto& f) { f.SetAsString("12/31/1999"); }, "12/31/1999"},
        {dtyDateTime, [](auto& f) { f.SetAsFloat(36526.5); }, "01/01/2000 12:00:00"},
        {dtyMemo, [](auto& f) { f.SetAsString("one\r\ntwo"); }, "one\r\ntwo"},
    };
    for (const TCase& c : cases) {
        TQzMemoryField& field = Field(c.type);
        // Without this, the flag left by an earlier row of the same type would hide a setter that
        // forgets to mark the cell as filled.
        field.Clear();
        c.write(field);
        EXPECT_FALSE(field.IsNull()) << c.stored;
        EXPECT_EQ(field.AsString(), c.stored);
    }
}

// Covers three kinds of refusal: a value that can't be converted, a type without the requested
// form, and a blob call on a field that isn't a blob. A failed write has to convert or check
// before it touches the cell.
TEST_F(MemoryConvert, WrongKindsRaiseAndLeaveTheRecordAsItWas) {
    // Both cells get a known value first, so that a failed write which clears or changes them is
    // noticed below.
    Field(dtyInteger).SetAsLargeInt(5);
    Field(dtyCurrency).SetAsLargeInt(5);
    struct TCase {
        std::function<void()> action;
        String message;
    };
    // 1e300 is beyond the 64-bit integers and NAN has no currency value. INT64_MAX / 1000 fits as
    // an integer but is about ten times too large once scaled by 10000. A memo accepts text but no
    // numbers, while the binary field refuses text as well. The blob calls have a message of their
    // own, but AsObject on a plain integer field reports the data type.
    const TCase cases[] = {
        {[&] { Field(dtyInteger).SetAsString("abc"); }, "'abc' is not a valid integer value"},
        {[&] { Field(dtyInteger).SetAsFloat(1e300); }, "Invalid floating point operation"},
        {[&] { Field(dtyCurrency).SetAsFloat(NAN); }, "Invalid floating point operation"},
        {[&] { Field(dtyCurrency).SetAsLargeInt(INT64_MAX / 1000); }, "Invalid floating point operation"},
        {[&] { Field(dtyMemo).SetAsLargeInt(1); }, "Invalid DataType"},
        {[&] { Field(dtyMemo).AsFloat(); }, "Invalid DataType"},
        {[&] { Field(dtyBinary).SetAsString("x"); }, "Invalid DataType"},
        {[&] { Field(dtyBinary).AsString(); }, "Invalid DataType"},
        {[&] { Field(dtyBinary).Value(); }, "Invalid DataType"},
        {[&] { Field(dtyString).GetBlobStream(); }, "Invalid BlobType"},
        {[&] { Field(dtyInteger).CreateBlobStream(); }, "Invalid BlobType"},
        {[&] { Field(dtyInteger).AsObject(); }, "Invalid DataType"},
    };
    for (const TCase& c : cases) EXPECT_EQ(ErrorOf(c.action), c.message);
    // The refused writes left both fives in place; 50000 is the raw form of 5. The memo and binary
    // cells were never filled, so their flags must still say Null.
    EXPECT_EQ(Field(dtyInteger).AsLargeInt(), 5);
    EXPECT_EQ(Field(dtyCurrency).AsCurrency(), 50000);
    EXPECT_TRUE(Field(dtyMemo).IsNull());
    EXPECT_TRUE(Field(dtyBinary).IsNull());

    // A text field takes any text without complaint, so the error comes only when the text is read
    // as a number.
    Field(dtyString).SetAsString("abc");
    EXPECT_THROW(Field(dtyString).AsLargeInt(), EConvertError);
}

// An object field reports dtyInteger as its data type, so a check of the type alone would let the
// integer accessors through to the object reference. The refusal also covers calls that look
// harmless, such as loading a null stream or copying from the current record.
TEST_F(MemoryConvert, ObjectFieldsRefuseEveryValueAccessor) {
    TQzMemoryField* field = Data.Fields().AddObject();
    const std::function<void()> actions[] = {
        [&] { field->AsLargeInt(); }, [&] { field->SetAsString("1"); }, [&] { field->Value(); },
        [&] { field->SetValue(1); },  [&] { field->GetBlobStream(); },  [&] { field->LoadFromStream(nullptr); },
        [&] { field->AsDateTime(); }, [&] { field->SetAsDateTime(1); }, [&] { field->CopyFrom(Data.CurrentRecord()); },
    };
    for (const auto& action : actions) EXPECT_EQ(ErrorOf(action), "Invalid DataType");
}

// Null is kept as a flag beside the value, not derived from it, so an empty text counts as a value
// until Clear resets the flag. Value follows the flag too.
TEST_F(MemoryConvert, EmptyTextIsNotNullUntilCleared) {
    TQzMemoryField& field = Field(dtyString);
    field.SetAsString("");
    EXPECT_FALSE(field.IsNull());
    EXPECT_FALSE(VarIsNull(field.Value()));
    field.Clear();
    EXPECT_TRUE(field.IsNull());
}

TEST_F(MemoryConvert, TextsKeepEveryByte) {
    // The length is passed explicitly because construction from the bare literal would stop at the
    // zero byte and leave only "a".
    const String text("a\0b", 3);
    Field(dtyString).SetAsString(text);
    EXPECT_EQ(Field(dtyString).AsString(), text);
}

// Callers can tell the field's type from the variant alone, so dates and currency must not arrive
// as plain doubles.
TEST_F(MemoryConvert, ValueGivesTheVariantOfTheType) {
    // Too large for 32 bits, so a narrowing on the way into the variant would change the number.
    Field(dtyInteger).SetAsLargeInt(5000000000);
    Field(dtyCurrency).SetAsCurrency(15);
    Field(dtyDouble).SetAsFloat(0.5);
    Field(dtyString).SetAsString("x");
    Field(dtyDateTime).SetAsDateTime(2.25);
    Field(dtyMemo).SetAsString("m");
    EXPECT_EQ(VarType(Field(dtyInteger).Value()), varInt64);
    EXPECT_EQ(Field(dtyInteger).Value().AsInt64(), 5000000000);
    EXPECT_EQ(VarType(Field(dtyCurrency).Value()), varCurrency);
    // Raw 15 is 0.0015; comparing the raw amount avoids any rounding through a double.
    EXPECT_EQ(Field(dtyCurrency).Value().AsCurrency().Raw(), 15);
    EXPECT_EQ(VarType(Field(dtyDouble).Value()), varDouble);
    EXPECT_EQ(VarType(Field(dtyString).Value()), varString);
    EXPECT_EQ(VarType(Field(dtyDateTime).Value()), varDate);
    EXPECT_EQ(Field(dtyDateTime).Value().AsDateTime(), 2.25);
    EXPECT_EQ(Field(dtyMemo).Value().AsString(), "m");
}

// SetValue converts the variant to the field's type before storing, and a Null variant clears the
// cell.
TEST_F(MemoryConvert, ValueWritesConvertThroughTheDataTypesVariantForm) {
    struct TCase {
        TQzDataType type;
        Variant value;
        bool null;
        String stored;
    };
    // The double 7.9 is cut to 7 for an integer field, and true becomes 1. Blank text makes a
    // number field Null, whereas an empty text written to a text field is stored as a value. A
    // date variant turns into date text in a text field, not into its day count.
    const TCase cases[] = {
        {dtyInteger, Variant("12"), false, "12"},
        {dtyInteger, Variant(7.9), false, "7"},
        {dtyInteger, Variant(true), false, "1"},
        {dtyInteger, Variant("   "), true, ""},  // a blank text is no number: Null
        {dtyString, Variant(Int64{1234567890123456789}), false, "1234567890123456789"},
        {dtyString, Variant(2.5), false, "2.5"},
        {dtyString, VarFromDateTime(36526), false, "01/01/2000"},
        {dtyString, Variant(""), false, ""},
        {dtyCurrency, Variant(Currency::FromRaw(12345)), false, "1.2345"},
        {dtyDouble, Variant(3), false, "3"},
        {dtyDateTime, VarFromDateTime(36526.5), false, "01/01/2000 12:00:00"},
        {dtyMemo, Variant(5), false, "5"},
        {dtyDouble, Null(), true, ""},
    };
    for (const TCase& c : cases) {
        TQzMemoryField& field = Field(c.type);
        // A filled cell to start with proves that Null results come from SetValue and not from the
        // fresh record. The date field gets a date because it parses text as one.
        field.SetAsString(c.type == dtyDateTime ? "01/01/1990" : "1");
        field.SetValue(c.value);
        EXPECT_EQ(field.IsNull(), c.null) << c.stored;
        EXPECT_EQ(field.AsString(), c.stored);
    }
    // A binary field has no variant form, so even a simple number is refused.
    EXPECT_THROW(Field(dtyBinary).SetValue(1), Exception);
    // Text that is no number is refused and the record keeps what it had.
    Field(dtyInteger).SetAsString("1");
    // Unlike the blank text above, which means Null, other text that doesn't parse raises.
    EXPECT_THROW(Field(dtyInteger).SetValue(Variant("x")), EConvertError);
    EXPECT_EQ(Field(dtyInteger).AsString(), "1");
}

// Stored texts must not depend on the user's settings, or data written under one locale would read
// differently under another.
TEST_F(MemoryConvert, TextsReadTheSameUnderAnyLocale) {
    TFormatSettings german;
    german.DecimalSeparator = ',';
    german.ThousandSeparator = '.';
    german.DateSeparator = '.';
    german.ShortDateFormat = "dd.mm.yyyy";
    // The foreign settings apply while this object lives, so it has to stay in scope until the
    // last check.
    TFormatSettingsSwap swap(german);
    Field(dtyDouble).SetAsFloat(1.5);
    EXPECT_EQ(Field(dtyDouble).AsString(), "1.5");
    Field(dtyDateTime).SetAsString("02/01/2000");
    // Under the German order this would be 2 January, 36527; the fixed month-first order gives 1
    // February.
    EXPECT_EQ(Field(dtyDateTime).AsDateTime(), 36557);
    EXPECT_EQ(Field(dtyDateTime).AsString(), "02/01/2000");
}

// An owning field deletes its object when the reference is replaced or set to null, but must not
// when the same pointer is assigned again.
TEST_F(MemoryConvert, ObjectReferencesAndOwnership) {
    TQzMemoryField* field = Data.Fields().AddObject();
    field->SetOwnsObject(true);
    // Counting from a baseline keeps the checks independent of objects alive elsewhere.
    const int alive = TCountedObject::Alive;
    auto* first = new TCountedObject;
    field->SetAsObject(first);
    EXPECT_FALSE(field->IsNull());
    field->SetAsObject(first);  // the same object again stays alive
    EXPECT_EQ(field->AsObject(), first);
    EXPECT_EQ(TCountedObject::Alive, alive + 1);
    // One object is created and the replaced one is deleted, so the count stays at one above the
    // baseline; first is dangling from here on.
    field->SetAsObject(new TCountedObject);
    EXPECT_EQ(TCountedObject::Alive, alive + 1);
    field->SetAsObject(nullptr);
    EXPECT_TRUE(field->IsNull());
    EXPECT_EQ(TCountedObject::Alive, alive);
}

// Follows one binary cell through its states: filled by writing, reloaded from itself, saved, and
// finally filled but without a stream.
TEST_F(MemoryConvert, BlobStreams) {
    TQzMemoryField& blob = Field(dtyBinary);
    // The field keeps the new stream and only lends the pointer, so the test doesn't delete it.
    TMemoryStream* stream = blob.CreateBlobStream();
    stream->WriteBuffer("abcdef", 6);
    EXPECT_FALSE(blob.IsNull());
    // Writing left the position at 6; fetching the stream through the field rewinds it, so that
    // readers start at the first byte.
    EXPECT_EQ(blob.GetBlobStream()->Position(), 0);

    // Loading the field's own stream into it copies before the old one goes.
    blob.LoadFromStream(blob.GetBlobStream());
    ASSERT_NE(blob.GetBlobStream(), nullptr);
    EXPECT_EQ(blob.GetBlobStream()->Size(), 6);

    TMemoryStream out;
    // The leading character shows that saving appends at the target's position and doesn't
    // overwrite or rewind it.
    out.WriteBuffer("<", 1);
    blob.SaveToStream(&out);
    EXPECT_EQ(String(static_cast<const char*>(out.Memory()), out.Size()), "<abcdef");
    // A null target is accepted and does nothing.
    blob.SaveToStream(nullptr);

    // A null source drops the stream but leaves the cell marked as filled, so IsNull alone doesn't
    // tell a caller whether there is a stream to read.
    blob.LoadFromStream(nullptr);
    EXPECT_FALSE(blob.IsNull());
    EXPECT_EQ(blob.GetBlobStream(), nullptr);
}

// Loading from a list ends each line with CR LF, the last one included. Saving back also splits at
// a bare line feed, so text from elsewhere still gives separate lines.
TEST_F(MemoryConvert, MemoThroughStringLists) {
    TStringList lines;
    lines.Add("first");
    lines.Add("second");
    Field(dtyMemo).LoadFromStrings(&lines);
    EXPECT_EQ(Field(dtyMemo).AsString(), "first\r\nsecond\r\n");

    Field(dtyMemo).SetAsString("a\nb");
    TStringList back;
    Field(dtyMemo).SaveToStrings(&back);
    ASSERT_EQ(back.Count(), 2);
    EXPECT_EQ(back[1], "b");
}

// CopyFrom reads the same field in the given record and writes to the current one. It must carry
// over the Null flag, and streams have to be duplicated because each record frees its own.
TEST_F(MemoryConvert, CopyFromTakesTheValueOfAnotherRecord) {
    // This is the fixture's record, still current, so the setters below fill the source.
    TQzRecordBuffer source = Data.CurrentRecord();
    Field(dtyInteger).SetAsLargeInt(-4);
    Field(dtyCurrency).SetAsCurrency(7);
    Field(dtyDouble).SetAsFloat(0.25);
    Field(dtyString).SetAsString("text");
    Field(dtyDateTime).SetAsDateTime(100.5);
    Field(dtyMemo).SetAsString("memo");
    Field(dtyBinary).CreateBlobStream()->WriteBuffer("\x01\x02", 2);

    // Append switches the current record, which makes the new one the destination of the copies.
    TQzRecordBuffer target = Data.Append();
    for (Integer i = 0; i < Data.Fields().Count(); ++i) Data.Fields().Items(i)->CopyFrom(source);
    EXPECT_EQ(Field(dtyInteger).AsLargeInt(), -4);
    EXPECT_EQ(Field(dtyCurrency).AsCurrency(), 7);
    EXPECT_EQ(Field(dtyDouble).AsFloat(), 0.25);
    EXPECT_EQ(Field(dtyString).AsString(), "text");
    EXPECT_EQ(Field(dtyDateTime).AsDateTime(), 100.5);
    EXPECT_EQ(Field(dtyMemo).AsString(), "memo");
    // Checked fatally, since the next line would otherwise go through a null pointer.
    ASSERT_NE(Field(dtyBinary).GetBlobStream(), nullptr);
    EXPECT_EQ(Field(dtyBinary).GetBlobStream()->Size(), 2);
    // The copy owns its own stream.
    EXPECT_NE(Field(dtyBinary).GetBlobStream(), TQzMemoryFieldB(Field(dtyBinary), source).GetBlobStream());

    // Copying a record back over the one it came from restores Nulls too: an
    // edit that is cancelled must not turn an empty cell into 0.
    TQzRecordBuffer empty = Data.Append();
    // Appending the empty record made it current, so the filled target has to be selected again
    // before it is overwritten.
    Data.SetCurrentRecord(target);
    for (Integer i = 0; i < Data.Fields().Count(); ++i) {
        Data.Fields().Items(i)->CopyFrom(empty);
        EXPECT_TRUE(Data.Fields().Items(i)->IsNull()) << i;
    }
    // The stream copied earlier must be gone, not merely hidden behind the Null flag.
    EXPECT_EQ(Field(dtyBinary).GetBlobStream(), nullptr);

    // A record copied onto itself keeps its value.
    Data.SetCurrentRecord(source);
    // Source and destination share one stream here, so freeing the old value before copying would
    // lose the text.
    Field(dtyMemo).CopyFrom(source);
    EXPECT_EQ(Field(dtyMemo).AsString(), "memo");
}

}  // namespace
