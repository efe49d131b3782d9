/*
 * Checks the byte format of a package stream and how old, foreign and damaged streams are treated.
 * Input and expected bytes are put together by hand with Header and Join, then compared with what
 * Written returns or passed to Read, so writer and reader are held to literal bytes as well as to
 * each other. A stream is a 34-byte header followed by values that start with a type byte. A
 * refused stream must raise a message and leave the package as it was.
 */
#include "package_fixture.h"

#include "lib/foundation/packages/package_header.h"

namespace {

using PackageStream = PackageTest;

// Lays out a length byte, the signature, zeros up to offset 32 and the version, low byte first.
// The length counts both 0x01 marks: for QzSamplePkg it is 1 + 9 + 1 + 11 = 22, or 0x16. The tag
// starts at offset 12 and must end before 32, so it can have 20 characters at most.
TBytes Header(const char* tag, Word version) {
    TBytes header(34, 0);
    // The pieces must stay separate: a hex escape takes in all hex digits that follow, so
    // "\x01123456789" would be read as one escape.
    const String signature = String("\x01") + "123456789" + "\x01" + tag;
    header[0] = static_cast<Byte>(signature.size());
    std::copy(signature.begin(), signature.end(), header.begin() + 1);
    header[32] = static_cast<Byte>(version);
    header[33] = static_cast<Byte>(version >> 8);
    return header;
}

TBytes Join(TBytes a, const TBytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Each expected byte says what it is.
TEST_F(PackageStream, HeaderAndValuesByteForByte) {
    TSamplePkg package(&FForm);
    package.SetDescription("Test");
    package.SetItems({{300, "\xC3\xA9", true, 1.5L, 'x', {1, 2, 3}}});
    // Integers use the smallest type that fits: the count 1 and the block length 3 take one byte
    // after 0x02, while 300 = 0x012C takes two after 0x03, low byte first. The two UTF-8 bytes C3
    // A9 become the single byte E9.
    const TBytes expected =
        Join({0x16, 0x01, '1', '2', '3', '4', '5', '6', '7', '8', '9', 0x01, 'Q', 'z', 'S', 'a', 'm', 'p', 'l', 'e',
              'P', 'k', 'g', 0, 0, 0, 0, 0, 0, 0, 0, 0,                 // signature of 22 characters,
                                                                        // zero padding to 32
              0x02, 0x00},                                              // version 2
             {0x06, 4,    'T',  'e', 's', 't',                          // Description: String
              0x02, 1,                                                  // item count: Int8
              0x03, 0x2C, 0x01,                                         // 300: Int16
              0x06, 1,    0xE9,                                         // "é" as one Windows-1252 byte
              0x09,                                                     // True
              0x05, 0,    0,    0,   0,   0,   0, 0, 0xC0, 0xFF, 0x3F,  // 1.5: Extended
              0x06, 1,    'x',                                          // a character: String of one
              0x02, 3,    1,    2,   3});                               // a block: its length, then the bytes
    EXPECT_EQ(Written(package), expected);
    // The other tests build their input with Header, so it is itself checked against the literal
    // bytes.
    EXPECT_EQ(Header("QzSamplePkg", 2), TBytes(expected.begin(), expected.begin() + 34));
}

TEST_F(PackageStream, AWrittenPackageReadsBackEqual) {
    TSamplePkg written(&FForm);
    // 256 characters are one more than the one-byte length after 0x06 can express, so this needs
    // the longer string form.
    written.SetDescription(String(256, 'D'));
    written.SetItems(SomeItems());
    TSamplePkg read(&FForm);
    Read(read, Written(written));
    EXPECT_EQ(read.Description(), written.Description());
    EXPECT_EQ(read.Items(), written.Items());
}

// Fields a version introduced are read only from streams of that version.
TEST_F(PackageStream, OlderVersionsReadWithTheirDefaults) {
    // Description "d", then two items of a number and a text only: 7 with "a", and 80000 =
    // 0x00013880 with an empty text. The flag, number, character and block are absent, so the
    // items keep false, 0, a blank and an empty block.
    const TBytes body = {
        0x06, 1, 'd', 0x02, 2, 0x02, 7, 0x06, 1, 'a', 0x04, 0x80, 0x38, 0x01, 0x00, 0x06, 0,
    };
    for (Word version : {0, 1}) {
        TSamplePkg package(&FForm);
        Read(package, Join(Header("QzSamplePkg", version), body));
        EXPECT_EQ(package.Description(), "d");
        EXPECT_EQ(package.Items(),
                  (std::vector<TSampleItem>{{7, "a", false, 0, ' ', {}}, {80000, "", false, 0, ' ', {}}}))
            << version;
    }
}

TEST_F(PackageStream, TheTagIsComparedInAnyLetterCase) {
    TSamplePkg package(&FForm);
    Read(package, Join(Header("QZSAMPLEpkg", 2), {0x06, 1, 'd', 0x02, 0}));
    EXPECT_EQ(package.Description(), "d");
}

TEST_F(PackageStream, AnotherKindOrANewerVersionIsRefusedWithoutChange) {
    TSamplePkg package(&FForm);
    package.SetDescription("kept");
    package.SetItems(SomeItems());
    const TBytes body = {0x06, 1, 'x', 0x02, 0};
    EXPECT_EQ(RaisedText([&] { Read(package, Join(Header("QzSamplePkg", 3), body)); }),
              "(Form1) File version '' incorrect. (Sample).");
    // QzPkgImages has 11 characters like QzSamplePkg, so the length byte matches and only the text
    // gives it away.
    EXPECT_EQ(RaisedText([&] { Read(package, Join(Header("QzPkgImages", 2), body)); }),
              "(Form1) File Id '' incorrect. (Sample).");
    TBytes overlong = Join(Header("QzSamplePkg", 2), body);
    // Offsets 1 to 31 have room for 31 characters; 32 would reach into the version.
    overlong[0] = 32;  // longer than a signature can be
    EXPECT_EQ(RaisedText([&] { Read(package, overlong); }), "(Form1) File Id '' incorrect. (Sample).");
    EXPECT_EQ(package.Description(), "kept");
    EXPECT_EQ(package.Items(), SomeItems());

    // Without an owner the message has neither the name in front nor the closing full stop.
    TSamplePkg ownerless(nullptr);
    EXPECT_EQ(RaisedText([&] { Read(ownerless, Join(Header("QzSamplePkg", 9), body)); }),
              "File version '' incorrect. (Sample)");
}

// Whatever a damaged or hostile stream holds, the reader raises the bad-file
// message and the package keeps what it had.
TEST_F(PackageStream, DamagedStreamsRaiseTheBadFileMessage) {
    TSamplePkg source(&FForm);
    source.SetItems(SomeItems());
    const TBytes valid = Written(source);

    TSamplePkg package(&FForm);
    package.SetDescription("kept");
    const String badFile = "(Form1) File Id '' incorrect. (Sample).";
    // Cuts are tried at each length up to 40, which covers the whole header and the start of the
    // body, and then every 97 bytes. No shortened stream may pass as complete.
    for (size_t length = 0; length < valid.size(); length += length < 40 ? 1 : 97)
        ASSERT_EQ(RaisedText([&] { Read(package, TBytes(valid.begin(), valid.begin() + length)); }), badFile) << length;

    // The headers are valid, so the failure comes from the body. FF after 0x02 is -1 because Int8
    // is signed, and FF FF FF 7F after 0x04 is 2^31-1, low byte first. The last entry is followed
    // by 24 zero bytes, so that it fails on the wrong type and not merely because the stream ends.
    const TBytes hostile[] = {
        Join(Header("QzSamplePkg", 2), {0x06, 0, 0x04, 0xFF, 0xFF, 0xFF, 0x7F}),  // 2^31-1 items
        Join(Header("QzSamplePkg", 2), {0x06, 0, 0x02, 0xFF}),                    // -1 items
        Join(Header("QzSamplePkg", 2),
             {0x06, 0, 0x02, 1,    0x02, 1,    0x06, 0, 0x08, 0x05, 0,    0,    0,    0,
              0,    0, 0,    0x80, 0xFF, 0x3F, 0x06, 1, 'm',  0x04, 0xFF, 0xFF, 0xFF, 0x7F}),  // a 2 GB block
        Join(Header("QzSamplePkg", 2), {0x0C, 0xFF, 0xFF, 0xFF, 0xFF}),                        // a 4 GB string
        Join(Header("QzSamplePkg", 2), {0x02, 5}),                                             // a number for a string
        Join(Join(Header("QzSamplePkg", 2), {0x06, 0, 0x02, 1, 0x02, 1, 0x06, 0, 0x02, 0}),
             TBytes(24, 0)),  // a number for a Boolean
    };
    for (const TBytes& bytes : hostile) EXPECT_EQ(RaisedText([&] { Read(package, bytes); }), badFile);
    EXPECT_EQ(package.Description(), "kept");
    // This package never had items, so any left over from a half-read stream would show here.
    EXPECT_TRUE(package.Items().empty());
}

TEST(PackageHeader, ATagTooLongForTheSignatureIsNotWritten) {
    TMemoryStream stream;
    TWriter writer(stream);
    // The signature needs 11 characters before the tag, which leaves 20; this tag has 27, so the
    // writer raises instead of cutting it short.
    EXPECT_THROW(WritePkgHeader(writer, {"QzATagOfMoreThanTwentyChars", 1, 0, 0}), EWriteError);
}

}  // namespace
