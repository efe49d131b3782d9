/*
 * Checks the bytes that record fields write to a stream and how fields read them back, including
 * from damaged data. The fixture keeps one record with a field for each type in AllTypes. Values
 * follow one another with no names or count between them, so a reader has to visit the fields in
 * the order the writer used. WriteAll turns the record into bytes, StreamOf turns bytes into a
 * stream ready for reading, and a second holder receives them. Where a read fails, the tests
 * expect an exception and the field's earlier value.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "lib/record_store/memory_data.h"
#include "platform/classes/filer.h"
#include "platform/rtl/streams.h"
#include "record_holder.h"

namespace {

// Takes the whole content whatever the stream's position is; an empty stream gives an empty
// vector.
std::vector<Byte> Bytes(const TMemoryStream& stream) {
    const auto* p = static_cast<const Byte*>(stream.Memory());
    return std::vector<Byte>(p, p + stream.Size());
}

std::unique_ptr<TMemoryStream> StreamOf(const std::vector<Byte>& bytes) {
    auto stream = std::make_unique<TMemoryStream>();
    stream->WriteBuffer(bytes.data(), static_cast<Int64>(bytes.size()));
    // Writing leaves the position at the end, where a reader would find nothing.
    stream->SetPosition(0);
    return stream;
}

// A record with one field of each type.
class MemoryStream : public ::testing::Test {
protected:
    MemoryStream() {
        for (TQzDataType type : AllTypes) Data.Fields().Add(type);
        Data.Append();
    }
    // Finds the field by its type, not by an index. This is unambiguous because AllTypes names
    // each type once.
    TQzMemoryField& Field(TQzDataType type) { return *Data.Fields().Items(type); }

    // A value in every field, the blob holding every byte value.
    void FillSample() {
        // Below the Int32 minimum of -2147483648, so the value needs the Int64 form.
        Field(dtyInteger).SetAsLargeInt(-5000000000);
        // The number counts ten-thousandths: 123456 stands for 12.3456.
        Field(dtyCurrency).SetAsCurrency(123456);
        Field(dtyDouble).SetAsFloat(-0.1);
        // The short string form has a one-byte length, which ends at 255, so 300 characters need a
        // longer form.
        Field(dtyString).SetAsString(String(300, 'x'));
        Field(dtyDateTime).SetAsDateTime(36526.75);
        TMemoryStream* blob = Field(dtyBinary).CreateBlobStream();
        // Writes the first byte of the int, which is its low byte on a little-endian machine.
        for (int b = 0; b < 256; ++b) blob->WriteBuffer(&b, 1);
        Field(dtyMemo).SetAsString("one\r\ntwo");
    }

    std::vector<Byte> WriteAll() {
        TMemoryStream stream;
        {
            // The writer goes out of scope before the stream is looked at, because it may hold
            // buffered bytes until it is destroyed.
            TWriter writer(stream);
            for (TQzDataType type : AllTypes) Field(type).WriteValue(writer);
        }
        return Bytes(stream);
    }

    TRecordHolder Data;
};

TEST_F(MemoryStream, EncodingOfEachType) {
    struct TCase {
        TQzDataType type;
        std::function<void(TQzMemoryField&)> store;
        std::vector<Byte> bytes;
    };
    // The first byte tells the kind, and numbers follow with the low byte first. An integer takes
    // the narrowest width that holds it: 128 is past the Int8 maximum of 127, so it becomes 0x03,
    // 0x80, 0x00. A blob is its size written as an integer and then its raw bytes, so null and
    // empty blobs look the same.
    const TCase cases[] = {
        {dtyInteger, [](auto& f) { f.SetAsLargeInt(127); }, {0x02, 0x7F}},                            // Int8
        {dtyInteger, [](auto& f) { f.SetAsLargeInt(128); }, {0x03, 0x80, 0x00}},                      // Int16
        {dtyInteger, [](auto& f) { f.SetAsLargeInt(-32769); }, {0x04, 0xFF, 0x7F, 0xFF, 0xFF}},       // Int32
        {dtyInteger, [](auto& f) { f.SetAsLargeInt(0x100000000); }, {0x13, 0, 0, 0, 0, 1, 0, 0, 0}},  // Int64
        {dtyInteger, [](auto& f) { f.Clear(); }, {0x02, 0x00}},  // Null is written as its zero
        {dtyCurrency,
         [](auto& f) { f.SetAsCurrency(15000); },  // Extended 1.5
         {0x05, 0, 0, 0, 0, 0, 0, 0, 0xC0, 0xFF, 0x3F}},
        {dtyString, [](auto& f) { f.SetAsString("ab"); }, {0x06, 2, 'a', 'b'}},
        {dtyMemo, [](auto& f) { f.SetAsString("m"); }, {0x06, 1, 'm'}},
        {dtyBinary, [](auto& f) { f.CreateBlobStream()->WriteBuffer("xy", 2); }, {0x02, 2, 'x', 'y'}},
        {dtyBinary, [](auto& f) { f.CreateBlobStream(); }, {0x02, 0}},
        {dtyBinary, [](auto& f) { f.Clear(); }, {0x02, 0}},
    };
    for (const TCase& c : cases) {
        // The cases share one record, so each store must fully replace what the case before it
        // left. The empty blob after "xy" relies on CreateBlobStream starting with no content.
        c.store(Field(c.type));
        TMemoryStream stream;
        {
            TWriter writer(stream);
            Field(c.type).WriteValue(writer);
        }
        EXPECT_EQ(Bytes(stream), c.bytes) << c.type;
    }
}

TEST_F(MemoryStream, RoundTripKeepsEveryValue) {
    FillSample();
    const auto stream = StreamOf(WriteAll());
    TRecordHolder copy;
    for (TQzDataType type : AllTypes) copy.Fields().Add(type);
    copy.Append();
    {
        TReader reader(*stream);
        for (TQzDataType type : AllTypes) copy.Fields().Items(type)->ReadValue(reader);
    }
    // Every byte must be used up: a field that took one too few or too many would shift all fields
    // after it.
    EXPECT_EQ(stream->Position(), stream->Size());
    for (TQzDataType type : AllTypes) {
        if (type == dtyBinary) continue;
        EXPECT_EQ(copy.Fields().Items(type)->AsString(), Field(type).AsString()) << type;
    }
    EXPECT_EQ(copy.Fields().Items(dtyCurrency)->AsCurrency(), 123456);
    EXPECT_EQ(Bytes(*copy.Fields().Items(dtyBinary)->GetBlobStream()), Bytes(*Field(dtyBinary).GetBlobStream()));
}

TEST_F(MemoryStream, IntegersOfEveryWidthAreRead) {
    // The first three fit in one byte, 30000 needs two, -2000000000 needs four, and the last two
    // are the Int64 limits.
    const Int64 values[] = {0, -128, 127, 30000, -2000000000, INT64_MIN, INT64_MAX};
    for (Int64 value : values) {
        TMemoryStream stream;
        {
            TWriter writer(stream);
            writer.WriteInteger(value);
        }
        stream.SetPosition(0);
        TReader reader(stream);
        Field(dtyInteger).ReadValue(reader);
        EXPECT_EQ(Field(dtyInteger).AsLargeInt(), value);
    }
}

TEST_F(MemoryStream, EveryTruncationRaisesAndLeavesTheFailingFieldAsItWas) {
    FillSample();
    const std::vector<Byte> full = WriteAll();
    // Stops one short of the full size, since the complete data would read without an error.
    for (size_t length = 0; length < full.size(); ++length) {
        TRecordHolder target;
        for (TQzDataType type : AllTypes) target.Fields().Add(type);
        target.Append();
        // These old values differ from the sample's, so a field changed by a failed read shows up.
        for (TQzDataType type : {dtyInteger, dtyCurrency, dtyDouble, dtyDateTime})
            target.Fields().Items(type)->SetAsLargeInt(77);
        target.Fields().Items(dtyString)->SetAsString("old");
        target.Fields().Items(dtyMemo)->SetAsString("old");
        target.Fields().Items(dtyBinary)->CreateBlobStream()->WriteBuffer("old", 3);

        const auto stream = StreamOf(std::vector<Byte>(full.begin(), full.begin() + length));
        // Counts the completed reads, so after the exception it is the index of the failing field.
        // The integer takes nine bytes: cut at 5 it fails with read at 0, cut at 9 it succeeds and
        // the currency fails with read at 1.
        size_t read = 0;
        try {
            TReader reader(*stream);
            for (TQzDataType type : AllTypes) {
                target.Fields().Items(type)->ReadValue(reader);
                ++read;
            }
            ADD_FAILURE() << "no error at length " << length;
        } catch (const Exception&) {}
        // Guards the index below: if nothing was thrown, read equals the number of types.
        ASSERT_LT(read, std::size(AllTypes));
        TQzMemoryField* failed = target.Fields().Items(AllTypes[read]);
        if (failed->DataType() == dtyBinary) EXPECT_EQ(failed->GetBlobStream()->Size(), 3) << length;
        else if (failed->DataType() == dtyString || failed->DataType() == dtyMemo)
            EXPECT_EQ(failed->AsString(), "old") << length;
        else EXPECT_EQ(failed->AsLargeInt(), 77) << length;
    }
}

TEST_F(MemoryStream, BlobSizesBeyondTheDataRaiseBeforeAnyAllocation) {
    // The size comes from the data and may be far larger than what follows it, or negative: 0xFF
    // as an Int8 is -1.
    const std::vector<Byte> streams[] = {
        {0x04, 0xFF, 0xFF, 0xFF, 0x7F},          // 2 GB announced, nothing there
        {0x13, 0, 0, 0, 0, 0, 0, 0, 0x40, 'a'},  // 2^62 announced
        {0x02, 0xFF},                            // a negative size
        {0x02, 0x05, 'a', 'b'},                  // five announced, two there
    };
    Field(dtyBinary).CreateBlobStream()->WriteBuffer("old", 3);
    for (const auto& bytes : streams) {
        const auto stream = StreamOf(bytes);
        TReader reader(*stream);
        EXPECT_THROW(Field(dtyBinary).ReadValue(reader), EReadError);
        // The old three bytes must outlast each failure, which also gives the next case the same
        // start.
        EXPECT_EQ(Field(dtyBinary).GetBlobStream()->Size(), 3);
    }
}

TEST_F(MemoryStream, AValueOfTheWrongKindRaises) {
    Field(dtyInteger).SetAsLargeInt(9);
    // A string holding a digit is still a string; it is not converted to 5.
    const auto stream = StreamOf({0x06, 1, '5'});
    TReader reader(*stream);
    EXPECT_THROW(Field(dtyInteger).ReadValue(reader), EReadError);
    EXPECT_EQ(Field(dtyInteger).AsLargeInt(), 9);
}

// Null and empty blobs are both written as size zero, so reading cannot tell them apart and
// settles on null, even over old content.
TEST_F(MemoryStream, AZeroSizedBlobReadsAsNull) {
    Field(dtyBinary).CreateBlobStream()->WriteBuffer("old", 3);
    const auto stream = StreamOf({0x02, 0x00});
    TReader reader(*stream);
    Field(dtyBinary).ReadValue(reader);
    EXPECT_TRUE(Field(dtyBinary).IsNull());
}

}  // namespace
