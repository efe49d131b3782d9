/*
 * Pins down the binary form of property values from both sides: what TWriter puts out, byte for
 * byte, and what TReader accepts, converts, skips or refuses. Written runs a lambda on a writer
 * and gives back the bytes, and Load puts bytes into a memory stream for a reader, so tests can
 * chain the two or feed in hand-made input. A value is a kind byte followed by its data, with
 * numbers stored low byte first. Both classes buffer, so the tests also fix when the underlying
 * stream changes: a writer's bytes may arrive only on flush or destruction, and a reader returns
 * what it took too early when it is destroyed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "platform/classes/filer.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/streams.h"
#include "tests/platform/classes/stream_bytes.h"

namespace {

void Load(TMemoryStream& s, const TBytes& bytes) {
    s.Clear();
    s.WriteBuffer(bytes.data(), static_cast<Int64>(bytes.size()));
    // The write leaves the position at the end, where a reader would find nothing.
    s.SetPosition(0);
}

TBytes Concat(TBytes head, const TBytes& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

// Runs `read` over the bytes and returns the message it raised ("" for none).
template <class E = EReadError>
String ReadError(const TBytes& bytes, const std::function<void(TReader&)>& read) {
    TMemoryStream s;
    Load(s, bytes);
    // Only E is caught. An exception of another type leaves the function and fails the test, so a
    // wrong exception class can't pass for a wrong message.
    try {
        TReader r(s);
        read(r);
    } catch (const E& e) {
        return e.Message();
    }
    return "";
}

TEST(Writer, IntegersTakeTheSmallestKind) {
    struct TCase {
        Int64 value;
        TBytes bytes;
    };
    // Values on both sides of each limit: kind 0x02 holds one byte, 0x03 two, 0x04 four and 0x13
    // eight, all in two's complement. -129 no longer fits one byte, so it becomes 0xFF7F, stored
    // as 7F FF.
    const TCase cases[] = {
        {0, {0x02, 0x00}},
        {127, {0x02, 0x7F}},
        {-128, {0x02, 0x80}},
        {128, {0x03, 0x80, 0x00}},
        {-129, {0x03, 0x7F, 0xFF}},
        {32767, {0x03, 0xFF, 0x7F}},
        {-32768, {0x03, 0x00, 0x80}},
        {32768, {0x04, 0x00, 0x80, 0x00, 0x00}},
        {-32769, {0x04, 0xFF, 0x7F, 0xFF, 0xFF}},
        {INT32_MIN, {0x04, 0x00, 0x00, 0x00, 0x80}},
        {INT32_MAX, {0x04, 0xFF, 0xFF, 0xFF, 0x7F}},
        {Int64{INT32_MAX} + 1, {0x13, 0x00, 0x00, 0x00, 0x80, 0x00, 0x00, 0x00, 0x00}},
        {Int64{INT32_MIN} - 1, {0x13, 0xFF, 0xFF, 0xFF, 0x7F, 0xFF, 0xFF, 0xFF, 0xFF}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Written([&](TWriter& w) { w.WriteInteger(c.value); }), c.bytes) << c.value;
        TMemoryStream s;
        Load(s, c.bytes);
        TReader r(s);
        EXPECT_EQ(r.ReadInt64(), c.value);
        // The 32-bit overload must choose the same kind as the 64-bit one, and it can only be
        // given values that fit.
        if (c.value >= INT32_MIN && c.value <= INT32_MAX) {
            EXPECT_EQ(Written([&](TWriter& w) { w.WriteInteger(static_cast<Integer>(c.value)); }), c.bytes);
        }
    }
}

// Every other kind, byte for byte.
TEST(Writer, EachValueKindHasItsBytes) {
    struct TCase {
        const char* what;
        std::function<void(TWriter&)> write;
        TBytes bytes;
    };
    // Kinds differ in how they store a number. Currency is an integer count of ten-thousandths, so
    // 1.5 is 15000 = 0x3A98. A date is a plain double, and a float takes the ten-byte extended
    // form. String lengths count stored bytes: the seven UTF-8 bytes of the accented sample become
    // three. WriteIdent turns false, true, nil and null, in whatever case, into kinds of their own
    // with no text.
    const TCase cases[] = {
        {"False", [](TWriter& w) { w.WriteBoolean(false); }, {0x08}},
        {"True", [](TWriter& w) { w.WriteBoolean(true); }, {0x09}},
        {"char", [](TWriter& w) { w.WriteChar('/'); }, {0x06, 0x01, '/'}},
        {"empty string", [](TWriter& w) { w.WriteString(""); }, {0x06, 0x00}},
        {"string", [](TWriter& w) { w.WriteString("Ab"); }, {0x06, 0x02, 'A', 'b'}},
        {"1252 string",
         [](TWriter& w) { w.WriteString("\xC3\xA9\xE2\x82\xAC\xC2\xA3"); },  // é € £
         {0x06, 0x03, 0xE9, 0x80, 0xA3}},
        {"float 1", [](TWriter& w) { w.WriteFloat(1.0L); }, {0x05, 0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F}},
        {"float -2.5", [](TWriter& w) { w.WriteFloat(-2.5L); }, {0x05, 0, 0, 0, 0, 0, 0, 0, 0xA0, 0x00, 0xC0}},
        {"single 1.5", [](TWriter& w) { w.WriteSingle(1.5f); }, {0x0F, 0x00, 0x00, 0xC0, 0x3F}},
        {"currency 1.5",
         [](TWriter& w) { w.WriteCurrency(Currency::FromRaw(15000)); },
         {0x10, 0x98, 0x3A, 0, 0, 0, 0, 0, 0}},
        {"date 2.5", [](TWriter& w) { w.WriteDate(2.5); }, {0x11, 0, 0, 0, 0, 0, 0, 0x04, 0x40}},
        {"ident", [](TWriter& w) { w.WriteIdent("clRed"); }, {0x07, 0x05, 'c', 'l', 'R', 'e', 'd'}},
        {"ident false", [](TWriter& w) { w.WriteIdent("FALSE"); }, {0x08}},
        {"ident true", [](TWriter& w) { w.WriteIdent("true"); }, {0x09}},
        {"ident nil", [](TWriter& w) { w.WriteIdent("Nil"); }, {0x0D}},
        {"ident null", [](TWriter& w) { w.WriteIdent("null"); }, {0x00}},
        {"set",
         [](TWriter& w) {
             // Each name is a length byte and its text, so a zero length can mark the end of the
             // set.
             w.WriteSet({"a", "bc"});
         },
         {0x0B, 0x01, 'a', 0x02, 'b', 'c', 0x00}},
        {"empty set", [](TWriter& w) { w.WriteSet({}); }, {0x0B, 0x00}},
        {"list",
         [](TWriter& w) {
             // A list has no count in front. The 0x00 from WriteListEnd closes it, so each begin
             // needs its end.
             w.WriteListBegin();
             w.WriteInteger(1);
             w.WriteListEnd();
         },
         {0x01, 0x02, 0x01, 0x00}},
        {"binary",
         [](TWriter& w) {
             // The data follows a four-byte length, here 2.
             const Byte d[] = {0xDE, 0xAD};
             w.WriteBinary(d, 2);
         },
         {0x0A, 0x02, 0x00, 0x00, 0x00, 0xDE, 0xAD}},
        {"signature", [](TWriter& w) { w.WriteSignature(); }, {'T', 'P', 'F', '0'}},
        {"str", [](TWriter& w) { w.WriteStr("Left"); }, {0x04, 'L', 'e', 'f', 't'}},
        {"raw", [](TWriter& w) { w.Write("xy", 2); }, {'x', 'y'}},
        {"no prefix", [](TWriter& w) { w.WritePrefix({}, 7); }, {}},
        {"inherited", [](TWriter& w) { w.WritePrefix({ffInherited}, 7); }, {0xF1}},
        {"child pos", [](TWriter& w) { w.WritePrefix({ffChildPos}, 5); }, {0xF2, 0x02, 0x05}},
        {"inline child",
         [](TWriter& w) {
             // The prefix byte is 0xF0 plus the flags, inherited 1, child position 2 and inline 4,
             // so these two give 0xF6. The position follows as an ordinary integer value with its
             // kind byte: 300 = 0x012C becomes 03 2C 01.
             w.WritePrefix({ffInline, ffChildPos}, 300);
         },
         {0xF6, 0x03, 0x2C, 0x01}},
        {"prop path",
         [](TWriter& w) {
             // The path is put in front of the name and both share one length byte: 5 + 4 = 9.
             w.SetPropPath("Font.");
             w.WritePropName("Name");
         },
         {0x09, 'F', 'o', 'n', 't', '.', 'N', 'a', 'm', 'e'}},
    };
    for (const auto& c : cases) EXPECT_EQ(Written(c.write), c.bytes) << c.what;
}

TEST(Writer, StringsOf256BytesTakeTheLongKind) {
    const TBytes at255 = Written([](TWriter& w) { w.WriteString(String(255, 'x')); });
    ASSERT_EQ(at255.size(), 2u + 255);
    // 255 is the most a single length byte can hold. One byte more moves to kind 0x0C with a
    // four-byte length, so the header grows from 2 bytes to 5.
    EXPECT_EQ(TBytes(at255.begin(), at255.begin() + 2), (TBytes{0x06, 0xFF}));

    const TBytes at256 = Written([](TWriter& w) { w.WriteString(String(256, 'x')); });
    ASSERT_EQ(at256.size(), 5u + 256);
    EXPECT_EQ(TBytes(at256.begin(), at256.begin() + 5), (TBytes{0x0C, 0x00, 0x01, 0x00, 0x00}));

    // The limit counts bytes of the stored form: 200 "é" are 400 UTF-8 bytes
    // but 200 Windows-1252 ones.
    String accents;
    for (int i = 0; i < 200; ++i) accents += "\xC3\xA9";
    EXPECT_EQ(Written([&](TWriter& w) { w.WriteString(accents); })[0], vaString);

    for (const auto* text : {&at255, &at256}) {
        TMemoryStream s;
        Load(s, *text);
        TReader r(s);
        // Taking the header off the total size gives the text length again: 257 - 2 = 255 and 261
        // - 5 = 256.
        EXPECT_EQ(r.ReadString(), String(text->size() - (text == &at255 ? 2 : 5), 'x'));
    }
}

// Text outside Windows-1252 keeps every character: it is written as UTF-16.
TEST(Writer, TextBeyondWindows1252IsWrittenAsWideString) {
    const String text = "\xE6\x97\xA5\xE6\x9C\xAC \xF0\x9D\x84\x9E";  // two CJK, space, G clef
    const TBytes bytes = Written([&](TWriter& w) { w.WriteString(text); });
    // The count 5 is in UTF-16 units, not characters or bytes: two CJK characters, a space, and
    // the clef as the surrogate pair D834 DD1E.
    EXPECT_EQ(bytes, (TBytes{vaWString, 5, 0, 0, 0, 0xE5, 0x65, 0x2C, 0x67, 0x20, 0, 0x34, 0xD8, 0x1E, 0xDD}));
    TMemoryStream s;
    Load(s, bytes);
    EXPECT_EQ(TReader(s).ReadString(), text);
    EXPECT_EQ(Written([](TWriter& w) { w.WriteString("caf\xC3\xA9 \xE2\x82\xAC"); })[0], vaString)
        << "text that Windows-1252 holds stays a plain string";
}

TEST(Writer, WritesNothingUntilFlushedOrFreed) {
    TMemoryStream s;
    {
        // The inner block ends the writer's life before the last size check, because its
        // destructor sends out what is still buffered.
        TWriter w(s);
        w.WriteInteger(1);
        EXPECT_EQ(s.Size(), 0);
        w.FlushBuffer();
        EXPECT_EQ(s.Size(), 2);
        w.WriteString(String(5000, 'a'));  // longer than the buffer
    }
    // The flushed integer takes 2 bytes. The string has a 5-byte header, being longer than 255,
    // and 5000 bytes of text.
    EXPECT_EQ(s.Size(), 2 + 5 + 5000);
}

TEST(Writer, NamesLongerThanAShortStringRaise) {
    TMemoryStream s;
    TWriter w(s);
    // WriteStr has no kind byte and no long form, only a one-byte length, so 255 is its limit and
    // 256 has to raise instead of being cut.
    EXPECT_NO_THROW(w.WriteStr(String(255, 'n')));
    EXPECT_THROW(w.WriteStr(String(256, 'n')), EWriteError);
}

TEST(Reader, ReadsEveryKindItAccepts) {
    TMemoryStream s;
    // Values carry no names here, so the reads below must follow this order exactly.
    Load(s, Written([](TWriter& w) {
             w.WriteInteger(-5);
             w.WriteInteger(1000);
             w.WriteInteger(100000);
             w.WriteBoolean(true);
             w.WriteChar('.');
             w.WriteString("\xE2\x82\xAC 5");
             w.WriteFloat(0.1L);
             w.WriteSingle(0.25f);
             w.WriteCurrency(Currency::FromRaw(-12345));
             w.WriteDate(45000.75);
             w.WriteIdent("alClient");
             w.WriteIdent("nil");
             w.WriteSet({"fsBold", "fsItalic"});
         }));
    TReader r(s);
    EXPECT_EQ(r.ReadInteger(), -5);
    EXPECT_EQ(r.ReadInteger(), 1000);
    EXPECT_EQ(r.ReadInteger(), 100000);
    EXPECT_TRUE(r.ReadBoolean());
    EXPECT_EQ(r.ReadChar(), '.');
    EXPECT_EQ(r.ReadString(), "\xE2\x82\xAC 5");
    EXPECT_EQ(r.ReadFloat(), 0.1L);
    // Single, Currency and Date values all read back as floats.
    EXPECT_EQ(r.ReadFloat(), 0.25L);
    // -1.2345 has no exact binary form, so the expected value goes through the same kind of
    // conversion instead of being a literal.
    EXPECT_EQ(r.ReadFloat(), static_cast<Extended>(Currency::FromRaw(-12345)));
    EXPECT_EQ(r.ReadFloat(), 45000.75L);
    EXPECT_EQ(r.ReadIdent(), "alClient");
    EXPECT_EQ(r.ReadIdent(), "nil");
    EXPECT_EQ(r.ReadSet(), (std::vector<String>{"fsBold", "fsItalic"}));
    // Nothing left over shows that each read took exactly its own bytes.
    EXPECT_EQ(r.BytesLeft(), 0);
}

TEST(Reader, StringsOfEveryStringKind) {
    struct TCase {
        const char* what;
        TBytes bytes;
        String text;
    };
    // Whatever the stored form, the result is UTF-8. Kinds 0x06 and 0x0C hold Windows-1252, 0x12
    // holds UTF-16 units and 0x14 UTF-8. Input that isn't valid is replaced, not refused: a lone
    // surrogate gives one U+FFFD, and the overlong pair C0 80 gives two, one for each bad byte.
    const TCase cases[] = {
        {"String",
         {0x06, 0x02, 0xE9, 'a'},
         "\xC3\xA9"
         "a"},
        {"LString",
         {0x0C, 0x03, 0, 0, 0, 'a', 0x80, 'b'},
         "a\xE2\x82\xAC"
         "b"},
        {"WString with a pair", {0x12, 0x03, 0, 0, 0, 0x41, 0x00, 0x3D, 0xD8, 0x00, 0xDE}, "A\xF0\x9F\x98\x80"},
        {"WString lone surrogate", {0x12, 0x01, 0, 0, 0, 0x00, 0xD8}, "\xEF\xBF\xBD"},
        {"UTF8String", {0x14, 0x02, 0, 0, 0, 0xC3, 0xA9}, "\xC3\xA9"},
        {"UTF8String overlong",
         {0x14, 0x03, 0, 0, 0, 0xC0, 0x80, 'a'},
         "\xEF\xBF\xBD\xEF\xBF\xBD"
         "a"},
    };
    for (const auto& c : cases) {
        TMemoryStream s;
        Load(s, c.bytes);
        TReader r(s);
        EXPECT_EQ(r.ReadString(), c.text) << c.what;
    }
}

TEST(Reader, FloatsFromTheOtherNumberKinds) {
    struct TCase {
        TBytes bytes;
        Extended value;
    };
    // ReadFloat widens the integer kinds as well, with their sign: 0xFE is -2. Currency is scaled
    // back, 15000 / 10000 = 1.5.
    const TCase cases[] = {
        {{0x02, 0xFE}, -2},
        {{0x03, 0x00, 0x01}, 256},
        {{0x04, 0x00, 0x00, 0x01, 0x00}, 65536},
        {{0x13, 0, 0, 0, 0, 1, 0, 0, 0}, 4294967296.0L},
        {{0x0F, 0x00, 0x00, 0xC0, 0x3F}, 1.5},
        {{0x10, 0x98, 0x3A, 0, 0, 0, 0, 0, 0}, 1.5},
        {{0x11, 0, 0, 0, 0, 0, 0, 0x04, 0x40}, 2.5},
    };
    for (const auto& c : cases) {
        TMemoryStream s;
        Load(s, c.bytes);
        TReader r(s);
        EXPECT_EQ(r.ReadFloat(), c.value) << static_cast<double>(c.value);
    }
}

TEST(Reader, AWrongKindIsAnInvalidPropertyValue) {
    struct TCase {
        const char* what;
        TBytes bytes;
        std::function<void(TReader&)> read;
    };
    // The kind byte decides, not whether the data could be converted: a Boolean is not read from
    // the integer 1. ReadInteger also refuses the eight-byte kind, whose value here is 2^32 and
    // has no place in 32 bits.
    const TCase cases[] = {
        {"Int64 as Integer", {0x13, 0, 0, 0, 0, 1, 0, 0, 0}, [](TReader& r) { r.ReadInteger(); }},
        {"string as Integer", {0x06, 0x00}, [](TReader& r) { r.ReadInteger(); }},
        {"ident as string", {0x07, 0x01, 'a'}, [](TReader& r) { r.ReadString(); }},
        {"integer as Boolean", {0x02, 0x01}, [](TReader& r) { r.ReadBoolean(); }},
        {"string as float", {0x06, 0x00}, [](TReader& r) { r.ReadFloat(); }},
        {"two characters as a char", {0x06, 0x02, 'a', 'b'}, [](TReader& r) { r.ReadChar(); }},
        {"string as ident", {0x06, 0x01, 'a'}, [](TReader& r) { r.ReadIdent(); }},
        {"list as set", {0x01, 0x00}, [](TReader& r) { r.ReadSet(); }},
        {"not a list", {0x02, 0x00}, [](TReader& r) { r.ReadListBegin(); }},
        {"not a list end", {0x02, 0x00}, [](TReader& r) { r.ReadListEnd(); }},
        {"unknown kind skipped", {0x15}, [](TReader& r) { r.SkipValue(); }},
    };
    for (const auto& c : cases) EXPECT_EQ(ReadError(c.bytes, c.read), "Invalid property value") << c.what;
}

TEST(Reader, TruncatedOrOverlongInputIsAStreamReadError) {
    struct TCase {
        const char* what;
        TBytes bytes;
        std::function<void(TReader&)> read;
    };
    // Several of the lengths would be negative as signed 32-bit numbers, and a count of UTF-16
    // units doubles when turned into bytes, so the check against the remaining input has to hold
    // for those too. The unended list opens three levels and then runs out, which must end the
    // skip with an error, not a loop.
    const TCase cases[] = {
        {"empty", {}, [](TReader& r) { r.ReadInteger(); }},
        {"short Int32", {0x04, 0x01, 0x02}, [](TReader& r) { r.ReadInteger(); }},
        {"short extended", {0x05, 0, 0, 0}, [](TReader& r) { r.ReadFloat(); }},
        {"short string", {0x06, 0x05, 'a'}, [](TReader& r) { r.ReadString(); }},
        // Lengths far beyond the input must fail before anything is allocated.
        {"huge LString", {0x0C, 0xFF, 0xFF, 0xFF, 0xFF, 'a'}, [](TReader& r) { r.ReadString(); }},
        {"huge WString", {0x12, 0xFF, 0xFF, 0xFF, 0x7F, 'a', 0}, [](TReader& r) { r.ReadString(); }},
        {"huge UTF8String", {0x14, 0x00, 0x00, 0x00, 0xF0}, [](TReader& r) { r.ReadString(); }},
        {"huge binary skipped", {0x0A, 0xFF, 0xFF, 0xFF, 0xFF}, [](TReader& r) { r.SkipValue(); }},
        {"unended list skipped", {0x01, 0x01, 0x01, 0x02, 0x05}, [](TReader& r) { r.SkipValue(); }},
        {"unended set", {0x0B, 0x01, 'a'}, [](TReader& r) { r.ReadSet(); }},
        {"raw beyond the end",
         {0x01, 0x02},
         [](TReader& r) {
             // Three bytes are asked for and two exist: a raw read is all or nothing.
             char b[3];
             r.Read(b, 3);
         }},
    };
    for (const auto& c : cases) EXPECT_EQ(ReadError(c.bytes, c.read), "Stream read error") << c.what;
}

TEST(Reader, SignatureMustBeTPF0) {
    EXPECT_EQ(ReadError({'T', 'P', 'F', '0'}, [](TReader& r) { r.ReadSignature(); }), "");
    // A wrong signature is reported differently from running out of input, so callers can tell a
    // foreign stream from a cut one.
    EXPECT_EQ(ReadError({'T', 'P', 'F', '1'}, [](TReader& r) { r.ReadSignature(); }), "Invalid stream format");
}

TEST(Reader, PrefixGivesFlagsAndChildPosition) {
    struct TCase {
        TBytes bytes;
        TFilerFlags flags;
        Integer childPos;
    };
    // A byte whose high half is F is a prefix. Any other byte is already the length of the class
    // name, so it has to stay unread.
    const TCase cases[] = {
        {{0x06}, {}, -1},  // a class name follows at once: no prefix
        {{0xF1}, {ffInherited}, -1},
        {{0xF4}, {ffInline}, -1},
        {{0xF3, 0x03, 0x2C, 0x01}, {ffInherited, ffChildPos}, 300},
    };
    for (const auto& c : cases) {
        TMemoryStream s;
        Load(s, c.bytes);
        TReader r(s);
        // Starting with a flag set shows that ReadPrefix replaces the flags instead of adding to
        // them. The child position is different: it keeps its -1 unless the prefix carries one.
        TFilerFlags flags{ffInline};
        Integer childPos = -1;
        r.ReadPrefix(flags, childPos);
        EXPECT_EQ(flags, c.flags);
        EXPECT_EQ(childPos, c.childPos);
        // With no prefix the single byte must still be there for the next read.
        EXPECT_EQ(r.BytesLeft(), c.flags.Empty() ? 1 : 0);
    }
}

TEST(Reader, SkipValueSkipsWholeNestedValues) {
    const std::function<void(TWriter&)> values[] = {
        [](TWriter& w) { w.WriteInteger(Int64{1} << 40); },
        [](TWriter& w) { w.WriteFloat(3.0L); },
        [](TWriter& w) { w.WriteString(String(300, 's')); },
        [](TWriter& w) {
            w.WriteSet({"a", "b"});
        },
        [](TWriter& w) {
            const Byte d[3] = {};
            w.WriteBinary(d, 3);
        },
        [](TWriter& w) {
            // An inner list closes with the same 0x00 as the outer one, so the skip has to follow
            // the nesting and not stop at the first end.
            w.WriteListBegin();
            w.WriteIdent("x");
            w.WriteListBegin();
            w.WriteIdent("nil");
            w.WriteListEnd();
            w.WriteSingle(1);
            w.WriteListEnd();
        },
        [](TWriter& w) {
            // A collection is its kind byte, then the items, then a list end. Each item is a list
            // of names and values and may have an integer before it. The names are bare
            // length-prefixed text without a kind byte, so skipping an item differs from skipping
            // a plain list.
            w.WriteValue(vaCollection);
            w.WriteListBegin();
            w.WriteStr("Width");
            w.WriteInteger(5);
            w.WriteStr("Items");
            w.WriteListBegin();
            w.WriteString("a");
            // These two ends close the "Items" list and then the first item. The collection itself
            // stays open until the last end below.
            w.WriteListEnd();
            w.WriteListEnd();
            w.WriteInteger(3);  // an item with its order value
            w.WriteListBegin();
            w.WriteListEnd();
            w.WriteListEnd();
        },
        [](TWriter& w) {
            // WriteString would store this text as Windows-1252, so the wide form is written by
            // hand. The count 2 means units, which take four bytes.
            w.WriteValue(vaWString);
            const Byte units[] = {2, 0, 0, 0, 'h', 0, 'i', 0};
            w.Write(units, sizeof units);
        },
    };
    for (size_t i = 0; i < std::size(values); ++i) {
        TMemoryStream s;
        Load(s, Written([&](TWriter& w) {
                 values[i](w);
                 // A marker after the value: skipping a byte too few or too many would make the
                 // next read fail or give another number.
                 w.WriteInteger(42);
             }));
        TReader r(s);
        r.SkipValue();
        EXPECT_EQ(r.ReadInteger(), 42) << "value " << i;
    }
}

TEST(Reader, GivesBackWhatItReadAheadWhenFreed) {
    TMemoryStream s;
    Load(s, Written([](TWriter& w) {
             w.WriteInteger(7);
             w.Write("rest", 4);
         }));
    {
        // The block destroys the reader before the position is checked again, and destruction is
        // what moves the stream back.
        TReader r(s);
        EXPECT_EQ(r.ReadInteger(), 7);
        EXPECT_EQ(s.Position(), s.Size());  // the buffer took it all
    }
    // The integer took a kind byte and one data byte, so the unread text starts at 2.
    EXPECT_EQ(s.Position(), 2);
    char rest[4];
    s.ReadBuffer(rest, 4);
    EXPECT_EQ(String(rest, 4), "rest");
}

// A small buffer makes values straddle refills.
TEST(Reader, ValuesAcrossBufferRefills) {
    TMemoryStream s;
    Load(s, Written([](TWriter& w) {
             for (int i = 0; i < 100; ++i) {
                 w.WriteInteger(i * 1000);
                 w.WriteString(String(static_cast<size_t>(i), 'q'));
             }
         }));
    // With 16 bytes of buffer, both the short integers and the strings of up to 99 characters
    // cross its end, at offsets that shift with each round.
    TReader r(s, 16);
    for (int i = 0; i < 100; ++i) {
        ASSERT_EQ(r.ReadInteger(), i * 1000);
        ASSERT_EQ(r.ReadString(), String(static_cast<size_t>(i), 'q'));
    }
}

TEST(DefineProperty, ReaderCallsTheProcedureOfTheNameBeingRead) {
    TMemoryStream s;
    Load(s, Written([](TWriter& w) {
             w.WriteString("data.pkg");
             const Byte block[] = {1, 2, 3};
             w.WriteBinary(block, 3);
         }));
    TReader r(s);
    String fileName;
    int otherCalls = 0;
    // Upper case on purpose: the match with "FileName" below ignores case.
    r.SetPropName("FILENAME");
    // A name that doesn't match must leave the stream alone, as the value still belongs to the
    // property that was read.
    r.DefineProperty(
        "InitMode", [&](TReader&) { ++otherCalls; }, nullptr, true);
    EXPECT_FALSE(r.PropHandled());
    // The last argument says whether there is data to write and has no effect on reading, so false
    // still calls the procedure.
    r.DefineProperty(
        "FileName", [&](TReader& reader) { fileName = reader.ReadString(); }, nullptr, false);
    EXPECT_TRUE(r.PropHandled());
    // The value is already consumed, so a second call would read the binary block that follows as
    // if it belonged to this property.
    r.DefineProperty(
        "FileName", [&](TReader&) { ++otherCalls; }, nullptr, true);  // already handled
    EXPECT_EQ(fileName, "data.pkg");
    EXPECT_EQ(otherCalls, 0);

    TBytes data;
    // Setting a new name also clears the handled mark, otherwise the next definition would be
    // passed over.
    r.SetPropName("Data");
    EXPECT_FALSE(r.PropHandled());
    r.DefineBinaryProperty(
        "Data",
        [&](TStream& stream) {
            // The procedure gets a stream of its own holding just the block, already at its start,
            // so Size gives the data length without the header.
            EXPECT_EQ(stream.Position(), 0);
            data.resize(static_cast<size_t>(stream.Size()));
            stream.ReadBuffer(data.data(), stream.Size());
        },
        nullptr, true);
    EXPECT_TRUE(r.PropHandled());
    EXPECT_EQ(data, (TBytes{1, 2, 3}));
}

TEST(DefineProperty, WriterWritesNameAndValueOnlyWithData) {
    const TBytes bytes = Written([](TWriter& w) {
        // Without data not even the name is written, since a name with no value would throw the
        // reader out of step.
        w.DefineProperty(
            "Skipped", nullptr, [](TWriter& writer) { writer.WriteInteger(1); }, false);
        w.DefineProperty(
            "Mode", nullptr, [](TWriter& writer) { writer.WriteIdent("rimFILE"); }, true);
        w.DefineBinaryProperty(
            "Data", nullptr, [](TStream& stream) { stream.WriteBuffer("\x01\x02", 2); }, true);
        w.DefineBinaryProperty(
            "None", nullptr, [](TStream& stream) { stream.WriteBuffer("x", 1); }, false);
    });
    // Each property is its name with a length byte, then the value: an identifier (0x07) for Mode,
    // and for Data a binary block (0x0A) with a four-byte length of 2.
    const TBytes expected = {0x04, 'M',  'o', 'd', 'e', 0x07, 0x07, 'r',  'i',  'm',  'F',  'I',  'L',
                             'E',  0x04, 'D', 'a', 't', 'a',  0x0A, 0x02, 0x00, 0x00, 0x00, 0x01, 0x02};
    EXPECT_EQ(bytes, expected);
}

TEST(DefineProperty, BinaryOfTheWrongKindOrLengthRaises) {
    auto readData = [](TReader& r) {
        r.SetPropName("Data");
        r.DefineBinaryProperty(
            "Data", [](TStream&) {}, nullptr, true);
    };
    EXPECT_EQ(ReadError({0x06, 0x00}, readData), "Invalid property value");
    // The block claims 16 bytes and has one, so it must fail before the procedure could see
    // partial data.
    EXPECT_EQ(ReadError({0x0A, 0x10, 0x00, 0x00, 0x00, 0x01}, readData), "Stream read error");
    // The same data with a matching length raises nothing, even though the procedure reads none of
    // it.
    EXPECT_EQ(ReadError(Concat({0x0A, 0x01, 0x00, 0x00, 0x00}, {0x01}), readData), "");
}

}  // namespace
