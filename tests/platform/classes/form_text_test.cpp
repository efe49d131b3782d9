/*
 * Checks the conversion of form files between their text and binary forms. One large sample goes
 * through both converters and back, and smaller tests compare text with bytes made directly by a
 * TWriter, so that two matching mistakes in the converters can't cancel out. Further tests cover
 * values whose exact bits must survive as text, and input that is broken, too deep or cut short.
 * On failure the converters must raise and leave the output stream empty.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "platform/classes/filer.h"
#include "platform/classes/form_text.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/streams.h"
#include "tests/platform/classes/stream_bytes.h"

namespace {

// Text in the tests is written with "\n"; the converter writes CR LF.
String Crlf(const String& text) {
    String out;
    for (char c : text) {
        // A CR goes before each LF without looking at what precedes it, so the argument must not
        // contain CR LF already.
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

TBytes TextToBinary(const String& text) {
    TStringStream in(text);
    TMemoryStream out;
    ObjectTextToBinary(in, out);
    return BytesOf(out);
}

String BinaryToText(const TBytes& bytes) {
    TMemoryStream in;
    in.WriteBuffer(bytes.data(), static_cast<Int64>(bytes.size()));
    in.SetPosition(0);
    TStringStream out;
    ObjectBinaryToText(in, out);
    return out.DataString();
}

// A component with the given properties and no children, as a binary form.
TBytes ObjectWith(const std::function<void(TWriter&)>& properties) {
    return Written([&](TWriter& w) {
        w.WriteSignature();
        w.WriteStr("TThing");
        w.WriteStr("Thing1");
        // The callback must write whole pairs of name and value and close the lists it opens,
        // because the two ends below are read by position: the first closes the properties, the
        // second the children.
        properties(w);
        w.WriteListEnd();
        w.WriteListEnd();
    });
}

String Repeat(char c, size_t n) { return String(n, c); }

// Everything the text form can say, written as the converter writes it.
String RichSample() {
    String hex;
    // Each round adds one byte as two digits, 0F, 1E, 2D and so on. 33 bytes are one more than the
    // 32 that fit on a line, so the last byte has to wrap.
    for (int i = 0; i < 33; ++i) hex += "0123456789ABCDEF"[i % 16], hex += "FEDCBA9876543210"[i % 16];
    // The layout matters as much as the values, since the output is compared character by
    // character. Strings break after 64 characters: 300 become four full lines and one of 44. The
    // suffixes s, c and d keep Single, Currency and Date apart from a plain float, and 100.0 keeps
    // its point so that it doesn't come back as an integer. "Widened" is the double nearest 0.1,
    // which differs from the extended value printed as 0.1.
    return Crlf(
        "object Form1: TForm1\n"
        "  Left = 192\n"
        "  Top = -8\n"
        "  Width = 100000\n"
        "  Big = 12345678901\n"
        "  Caption = 'It''s a '#13#10'form'#9'with tabs'\n"
        "  Accents = 'caf'#233' '#128' 5 '#163#0\n"
        "  Wide = 'Cyrillic '#1055#1088#1080' and '#128512' '#128\n"
        "  Empty = ''\n"
        "  Ratio = 0.1\n"
        "  Widened = 0.10000000000000000555\n"
        "  Big2 = 1E+300\n"
        "  Whole = 100.0\n"
        "  Scale = 1.5s\n"
        "  Price = 12.3456c\n"
        "  Debt = -0.0001c\n"
        "  Born = 45000.5d\n"
        "  Enabled = False\n"
        "  Visible = True\n"
        "  Link = nil\n"
        "  Value = Null\n"
        "  Color = clBtnFace\n"
        "  DataSource = Form2.DataSource1\n"
        "  Font.Style = [fsBold, fsItalic]\n"
        "  Anchors = []\n"
        "  Items.Strings = (\n"
        "    'one'\n"
        "    2\n"
        "    (\n"
        "      'nested'\n"
        "      [a])\n"
        "    ()\n"
        "    '" +
        Repeat('c', 64) +
        "' +\n"
        "    'dd')\n"
        "  Long =\n"
        "    '" +
        Repeat('a', 64) +
        "' +\n"
        "    'bbbb'\n"
        "  Longer =\n"
        "    '" +
        Repeat('x', 64) +
        "' +\n"
        "    '" +
        Repeat('x', 64) +
        "' +\n"
        "    '" +
        Repeat('x', 64) +
        "' +\n"
        "    '" +
        Repeat('x', 64) +
        "' +\n"
        "    '" +
        Repeat('x', 44) +
        "'\n"
        "  Data = {\n"
        "    " +
        hex.substr(0, 64) +
        "\n"
        "    " +
        hex.substr(64) +
        "}\n"
        "  NoData = {}\n"
        "  Columns = <\n"
        "    item\n"
        "      Width = 64\n"
        "      Title.Caption = 'Name'\n"
        "    end\n"
        "    item [3]\n"
        "      Width = 10\n"
        "      Sub = <\n"
        "        item\n"
        "        end>\n"
        "    end>\n"
        "  NoColumns = <>\n"
        "  object Panel1: TPanel\n"
        "    Align = alTop\n"
        "    object Button1: TButton\n"
        "      Caption = 'OK'\n"
        "    end\n"
        "  end\n"
        "  inherited Label1: TLabel [2]\n"
        "  end\n"
        "  inline Frame1: TFrame1\n"
        "  end\n"
        "  object TTimer\n"
        "  end\n"
        "end\n");
}

TEST(FormText, RichSampleRoundTripsBothWays) {
    const String text = RichSample();
    const TBytes binary = TextToBinary(text);
    EXPECT_EQ(BinaryToText(binary), text);
    // The binary form must be stable too, since kinds that print alike could otherwise change on
    // the way.
    EXPECT_EQ(TextToBinary(BinaryToText(binary)), binary);
}

// The values mean what they say: the bytes of a small form, piece by piece.
TEST(FormText, TextBecomesTheseBytes) {
    const TBytes expected = Written([](TWriter& w) {
        w.WriteSignature();
        // The position stands at the end of the heading in text but goes into the prefix here,
        // ahead of the class. The class also comes before the name, the reverse of the text.
        w.WritePrefix({ffInherited, ffChildPos}, 4);
        w.WriteStr("TPanel");
        w.WriteStr("P");
        w.WriteStr("Font.Name");
        w.WriteString(
            "\xE2\x82\xAC"
            "1");
        w.WriteStr("Tag");
        w.WriteInteger(300);
        w.WriteStr("Big");
        w.WriteInteger(Int64{1} << 40);
        w.WriteStr("X");
        w.WriteFloat(0.5L);
        w.WriteStr("S");
        w.WriteSingle(0.1f);
        w.WriteStr("C");
        // This is the smallest Int64, -9223372036854775808. It is put together in two steps
        // because the digits alone, without the minus, don't fit the type.
        w.WriteCurrency(Currency::FromRaw(-922337203685477580LL * 10 - 8));
        w.WriteStr("D");
        w.WriteDate(0.1);
        w.WriteStr("Mode");
        w.WriteIdent("rimFILE");
        w.WriteStr("Set");
        w.WriteSet({"a", "b"});
        w.WriteStr("Bin");
        const Byte data[] = {0xAB, 0x01};
        w.WriteBinary(data, 2);
        w.WriteStr("Cols");
        w.WriteValue(vaCollection);
        // The number in "item [7]" goes in front of the item's list.
        w.WriteInteger(7);
        w.WriteListBegin();
        w.WriteStr("W");
        w.WriteInteger(1);
        // Four ends in a row: the item, the collection, the properties and the children.
        w.WriteListEnd();
        w.WriteListEnd();
        w.WriteListEnd();
        w.WriteListEnd();
    });
    // Deliberately untidy, to show what the parser lets pass: keywords in mixed case, several
    // properties on a line, spaces round the dot, lower-case hex digits and a capital S suffix.
    const String text =
        "INHERITED P : TPanel [4]\n"
        "  Font . Name='\xE2\x82\xAC' + '1'\n"  // UTF-8 text becomes a 1252 string
        "  Tag = 300 Big = 1099511627776\n"
        "  X = 0.5 S = 0.1S C = -922337203685477.5808c D = 0.1d\n"
        "  Mode = rimFILE Set = [ a , b ] Bin = { ab 01 }\n"
        "  Cols = < item [7] W = 1 End >\n"
        "End";
    EXPECT_EQ(TextToBinary(text), expected);
}

TEST(FormText, WideCharactersMakeAWideString) {
    const TBytes binary = TextToBinary("object A: T\n  S = 'a' + #1055\nend");
    // One character outside Windows-1252 turns the whole string wide, so the 'a' takes two bytes
    // as well. The count is 2 units, and 1055 = 0x041F is stored as 1F 04.
    const TBytes wide = {0x01, 'S', 0x12, 0x02, 0x00, 0x00, 0x00, 'a', 0x00, 0x1F, 0x04};
    EXPECT_NE(std::search(binary.begin(), binary.end(), wide.begin(), wide.end()), binary.end());
}

// Values that only the binary side can produce exactly: they must come back
// as the same bytes through their text.
TEST(FormText, NumbersComeBackExactlyThroughText) {
    // Each is an edge for the number printer or parser: a sign on zero, the smallest denormals,
    // the largest values, and fractions that need enough digits to find the same bits again.
    const std::function<void(TWriter&)> values[] = {
        [](TWriter& w) { w.WriteFloat(1.0L / 3.0L); },
        [](TWriter& w) { w.WriteFloat(-0.0L); },
        [](TWriter& w) { w.WriteFloat(0.1); },
        [](TWriter& w) { w.WriteFloat(std::numeric_limits<double>::denorm_min()); },
        [](TWriter& w) { w.WriteFloat(std::numeric_limits<Extended>::max()); },
        [](TWriter& w) { w.WriteFloat(std::numeric_limits<Extended>::denorm_min()); },
        [](TWriter& w) { w.WriteFloat(123456789012345678.0L); },
        [](TWriter& w) { w.WriteSingle(std::numeric_limits<float>::denorm_min()); },
        [](TWriter& w) { w.WriteSingle(-3.4e38f); },
        [](TWriter& w) { w.WriteDate(-693593.999988426); },
        [](TWriter& w) { w.WriteDate(std::numeric_limits<double>::max()); },
        [](TWriter& w) { w.WriteCurrency(Currency::FromRaw(INT64_MIN)); },
        [](TWriter& w) { w.WriteCurrency(Currency::FromRaw(INT64_MAX)); },
        [](TWriter& w) { w.WriteCurrency(Currency::FromRaw(0)); },
        [](TWriter& w) { w.WriteInteger(INT64_MIN); },
        [](TWriter& w) {
            // Written raw because WriteString takes UTF-8 and couldn't produce these bytes. The
            // first is the length, 6. 0x81 and 0x8D have no assigned Windows-1252 character, yet
            // must survive as well.
            w.WriteValue(vaString);
            w.Write("\x06\x01\x7F\x80\x81\x8D\xFF", 7);  // 1252 bytes as they are
        },
    };
    for (size_t i = 0; i < std::size(values); ++i) {
        const TBytes binary = ObjectWith([&](TWriter& w) {
            w.WriteStr("V");
            values[i](w);
        });
        const String text = BinaryToText(binary);
        EXPECT_EQ(TextToBinary(text), binary) << text;
    }
}

TEST(FormText, CurrencyTextRoundsBeyondFourDecimals) {
    struct TCase {
        const char* text;
        Int64 raw;
    };
    // The raw value counts ten-thousandths: 1.00005 is 10000.5 and goes to 10000, while 1.00015 is
    // 10001.5 and goes to 10002. The ties must be judged on the decimal digits, as neither number
    // is exact in binary.
    const TCase cases[] = {
        {"1.00005c", 10000},   // tie, to even
        {"1.00015c", 10002},   // tie, to even
        {"1.000051c", 10001},  // above the tie
        {"-2.5c", -25000},    {"7c", 70000},
    };
    for (const auto& c : cases) {
        const TBytes expected = ObjectWith([&](TWriter& w) {
            w.WriteStr("V");
            w.WriteCurrency(Currency::FromRaw(c.raw));
        });
        EXPECT_EQ(TextToBinary(String("object Thing1: TThing V = ") + c.text + " end"), expected) << c.text;
    }
}

TEST(FormText, OtherStringKindsReadAsText) {
    const TBytes binary = ObjectWith([](TWriter& w) {
        w.WriteStr("U");
        w.WriteValue(vaUTF8String);
        // The count 4 is in bytes. The stray 0x80 becomes U+FFFD, printed as #65533.
        const Byte utf8[] = {4, 0, 0, 0, 'c', 0xC3, 0xA9, 0x80};  // the last byte is not UTF-8
        w.Write(utf8, sizeof utf8);
        w.WriteStr("W");
        w.WriteValue(vaWString);
        // Three units: U+0080, the euro sign and a lone surrogate. The surrogate is kept as #55296
        // here, not replaced as in UTF-8 text, so no unit is lost.
        const Byte utf16[] = {3, 0, 0, 0, 0x80, 0x00, 0xAC, 0x20, 0x00, 0xD8};
        w.Write(utf16, sizeof utf16);
    });
    // U+0080 has no 1252 byte (0x80 is the euro), so it stays in the quotes.
    EXPECT_EQ(BinaryToText(binary), Crlf("object Thing1: TThing\n"
                                         "  U = 'c'#233#65533\n"
                                         "  W = '\xC2\x80'#128#55296\n"
                                         "end\n"));
}

TEST(FormText, LeavesTheInputJustAfterTheComponent) {
    TBytes bytes = ObjectWith([](TWriter&) {});
    const size_t end = bytes.size();
    // Bytes after the component stand for whatever a caller has stored next. The converter must
    // leave them for that caller, however far its reader has buffered.
    bytes.insert(bytes.end(), {'m', 'o', 'r', 'e'});
    TMemoryStream in;
    in.WriteBuffer(bytes.data(), static_cast<Int64>(bytes.size()));
    in.SetPosition(0);
    TStringStream out;
    ObjectBinaryToText(in, out);
    EXPECT_EQ(in.Position(), static_cast<Int64>(end));
    EXPECT_EQ(out.DataString(), Crlf("object Thing1: TThing\nend\n"));
}

TEST(FormText, TextErrorsNameTheLine) {
    // Never closed, but the depth limit has to be reported before the parser gets as far as the
    // missing brackets.
    const String deep = "object A: T\n  L = " + String(300, '(');
    // One character more than a length byte can describe.
    const String longName = "object A: T\n  " + String(256, 'n') + " = 1\nend";
    struct TCase {
        String text;
        const char* message;
    };
    const TCase cases[] = {
        {"objekt A: T\nend", "'object' expected on line 1"},
        {"", "'object' expected on line 1"},
        {"object A: 12\nend", "Identifier expected on line 1"},
        {"object A: T\n  Left 5\nend", "'=' expected on line 2"},
        {"object A: T\n  Left = 5\n  = 6\nend", "Identifier expected on line 3"},
        {"object A: T\n  Left = =\nend", "Invalid property value on line 2"},
        {"object A: T\n  S = 'abc' + 5\nend", "String expected on line 2"},
        {"object A: T\n  S = 'abc\nend", "Unterminated string on line 2"},
        {"object A: T\n  S = #x\nend", "Invalid character code on line 2"},
        {"object A: T\n  D = {\n 0A 1\n}\nend", "Invalid binary value on line 4"},
        {"object A: T\n  D = { 0Z }\nend", "Invalid binary value on line 2"},
        {"object A: T\n  L = (1 2\nend", "')' expected on line 3"},
        {"object A: T\n  S = [a b]\nend", "']' expected on line 2"},
        {"object A: T\n  S = [1]\nend", "Identifier expected on line 2"},
        {"object A: T\n  C = <\n    thing\n  >\nend", "'item' expected on line 3"},
        {"object A: T\n  C = <\n    item [x]\n  >\nend", "Number expected on line 3"},
        {"object A: T\n  object B: T\n  end\n", "'end' expected on line 4"},
        {"object A: T\n  object B: T\n  end\n  X = 1\nend", "'object' expected on line 4"},
        {"object A: T [x]\nend", "Number expected on line 1"},
        {"object A: T [99999999999]\nend", "Integer out of range on line 1"},
        {"object A: T\n  I = 99999999999999999999\nend", "Integer out of range on line 2"},
        {"object A: T\n  F = 1E5000\nend", "Number out of range on line 2"},
        {"object A: T\n  P = 1E2c\nend", "Invalid property value on line 2"},
        {"object A: T\n  P = 922337203685477.5808c\nend", "Number out of range on line 2"},
        {"object A: T\n  P = 99999999999999999999c\nend", "Number out of range on line 2"},
        {deep, "Nesting too deep on line 2"},
        {longName, "Identifier too long on line 2"},
    };
    for (const auto& c : cases) {
        TStringStream in(c.text);
        TMemoryStream out;
        try {
            ObjectTextToBinary(in, out);
            ADD_FAILURE() << c.text;
        } catch (const EParserError& e) {
            EXPECT_EQ(e.Message(), c.message) << c.text;
        }
        // Some of these fail after several good properties, so an empty output means nothing is
        // passed on before the whole text has been accepted.
        EXPECT_EQ(out.Size(), 0) << c.text;
    }
}

TEST(FormText, BinaryErrors) {
    TBytes deep = {'T', 'P', 'F', '0', 0x01, 'T', 0x01, 'A', 0x01, 'L'};
    // Three hundred list openings and no end. The message shows that the depth limit stops it, as
    // running out of input would give "Stream read error".
    deep.insert(deep.end(), 300, vaList);
    struct TCase {
        const char* what;
        TBytes bytes;
        const char* message;
    };
    const TCase cases[] = {
        {"signature", {'T', 'P', 'F', '9', 0x01, 'T', 0x00, 0x00, 0x00}, "Invalid stream format"},
        {"nesting", deep, "Invalid stream format"},
        {"unknown kind", ObjectWith([](TWriter& w) {
             w.WriteStr("V");
             w.WriteValue(TValueType(0x15));
         }),
         "Invalid property value"},
        {"infinite float", ObjectWith([](TWriter& w) {
             // Infinity and NaN can be stored in binary but have no spelling in the text form, so
             // the conversion refuses them.
             w.WriteStr("V");
             w.WriteFloat(std::numeric_limits<Extended>::infinity());
         }),
         "Invalid property value"},
        {"NaN single", ObjectWith([](TWriter& w) {
             w.WriteStr("V");
             w.WriteSingle(std::numeric_limits<float>::quiet_NaN());
         }),
         "Invalid property value"},
        {"huge string", ObjectWith([](TWriter& w) {
             w.WriteStr("V");
             w.WriteValue(vaLString);
             // The length is 0x7FFFFFFF with only the two list ends after it.
             w.Write("\xFF\xFF\xFF\x7F", 4);
         }),
         "Stream read error"},
        {"huge binary", ObjectWith([](TWriter& w) {
             w.WriteStr("V");
             w.WriteValue(vaBinary);
             // The explicit 4 is needed because the data starts with zero bytes. The length is
             // 0x10000000, 256 MB.
             w.Write("\x00\x00\x00\x10", 4);
         }),
         "Stream read error"},
    };
    for (const auto& c : cases) {
        TMemoryStream in;
        in.WriteBuffer(c.bytes.data(), static_cast<Int64>(c.bytes.size()));
        in.SetPosition(0);
        TStringStream out;
        try {
            ObjectBinaryToText(in, out);
            ADD_FAILURE() << c.what;
        } catch (const EReadError& e) {
            EXPECT_EQ(e.Message(), c.message) << c.what;
        }
        EXPECT_EQ(out.Size(), 0) << c.what;
    }
}

// Every proper prefix of a valid form must fail cleanly, never crash.
TEST(FormText, TruncatedBinaryAlwaysRaises) {
    const TBytes binary = TextToBinary(RichSample());
    // The full length is left out because it converts. The component ends with the last byte, so
    // any shorter length lacks something, whether it cuts a number, a name or just the final list
    // end.
    for (size_t length = 0; length < binary.size(); ++length) {
        TMemoryStream in;
        in.WriteBuffer(binary.data(), static_cast<Int64>(length));
        in.SetPosition(0);
        TStringStream out;
        EXPECT_THROW(ObjectBinaryToText(in, out), EReadError) << length;
        // ASSERT ends the loop at the first length that leaves partial output, where EXPECT could
        // repeat the same failure for a long run of lengths.
        ASSERT_EQ(out.Size(), 0) << length;
    }
}

}  // namespace
