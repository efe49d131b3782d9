/*
 * Reads rich text into a TRichDocument with ReadRichText and checks its text, paragraph and
 * character formats, pictures and errors, then writes documents with WriteRichText and reads them
 * back. The reader tests compare against values worked out by hand from short literal inputs. The
 * writer tests rely on the reader instead: a document must equal what comes back from its own
 * written form, so a change to one side usually needs the matching change on the other. Positions
 * count characters, where a paragraph break takes two and a picture one.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/controls/rich/rich_objects.h"
#include "platform/controls/rich/rtf_reader.h"
#include "platform/controls/rich/rtf_writer.h"
#include "platform/graphics/font_enum.h"
#include "platform/graphics/graphics_objects.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/unicode.h"
#include "rich_picture_data.h"
#include "tests/platform/controls/rich/document_text.h"

namespace {

// The kind of file a common word processor writes for a short note.
const char* const EditorRtf =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1031{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}"
    "{\\f1\\froman\\fprq2\\fcharset0 Times New Roman;}{\\f2\\fnil\\fcharset2 Symbol;}}\r\n"
    "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}\r\n"
    "{\\*\\generator Some Editor 5.1;}\\viewkind4\\uc1\\pard\\qc\\f0\\fs20 Caf\\'e9 \\b bold\\b0  "
    "\\cf1\\i red\\cf0\\i0\\par\r\n"
    "\\pard{\\pntext\\f2\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf2\\pnindent0{\\pntxtb\\'B7}}\\fi-200\\li200\\tx720 "
    "\\f1\\fs28\\ul one\\ulnone\\tab \\u8364?x\\par\r\n"
    "\\pard\\cf2\\strike\\protect z\\protect0\\strike0\\par\r\n}\r\n";

}  // namespace

TEST(RichTextReader, ReadsTheFormattingEditorsWrite) {
    const TRichDocument doc = ReadRichText(EditorRtf);
    EXPECT_EQ(TextOf(doc),
              "Caf\xC3\xA9 bold red\r\none\t\xE2\x82\xAC"
              "x\r\nz")
        << "the closing mark adds no paragraph";
    ASSERT_EQ(doc.ParagraphCount(), 3);

    EXPECT_EQ(doc.ParaFormat(0).Alignment, taCenter);
    EXPECT_EQ(doc.ParaFormat(0).Numbering, nsNone);
    const TRichParaFormat& bullet = doc.ParaFormat(1);
    EXPECT_EQ(bullet.Numbering, nsBullet);
    // Indents and tabs are given in twips, 20 to the point: \fi-200 becomes -10, \li200 becomes 10
    // and \tx720 becomes 36.
    EXPECT_EQ(bullet.FirstIndent, -10);
    EXPECT_EQ(bullet.LeftIndent, 10);
    EXPECT_EQ(bullet.Tabs, std::vector<int>{36});
    EXPECT_EQ(doc.ParaFormat(2).Numbering, nsNone) << "\\pard ends the list";

    const TRichCharFormat& plain = doc.CharFormatAt(0);
    EXPECT_EQ(plain.Name, "Arial");
    // \fs counts half points, so \fs20 is size 10 and \fs28 further down is size 14.
    EXPECT_EQ(plain.Size, 10);
    EXPECT_TRUE(plain.Style.Empty());
    EXPECT_TRUE(doc.CharFormatAt(5).Style.Contains(fsBold));
    // The first space after \b0 only ends the control word. The second one is text, at position 9,
    // and is no longer bold.
    EXPECT_FALSE(doc.CharFormatAt(9).Style.Contains(fsBold));
    // \cf1 is the first colour after the empty entry 0. The red byte is the lowest in a colour
    // value, so red is 0x0000FF and the blue of \cf2 is 0xFF0000.
    EXPECT_EQ(doc.CharFormatAt(10).Color, 0x0000FF) << "red";
    EXPECT_TRUE(doc.CharFormatAt(10).Style.Contains(fsItalic));

    const int one = 15;  // "one" after "...red\r\n"
    EXPECT_EQ(doc.CharFormatAt(one).Name, "Times New Roman");
    EXPECT_EQ(doc.CharFormatAt(one).Pitch, fpVariable);
    EXPECT_EQ(doc.CharFormatAt(one).Size, 14);
    EXPECT_TRUE(doc.CharFormatAt(one).Style.Contains(fsUnderline));
    EXPECT_FALSE(doc.CharFormatAt(one + 3).Style.Contains(fsUnderline));

    const TRichCharFormat& z = doc.CharFormatAt(doc.Length() - 1);
    EXPECT_EQ(z.Color, 0xFF0000);
    EXPECT_TRUE(z.Protected);
    EXPECT_TRUE(z.Style.Contains(fsStrikeOut));
}

// \'hh bytes are characters of the font's character set, else of \ansicpg;
// \ucN says how many fallback characters follow each \u.
TEST(RichTextReader, DecodesCodePagesAndUnicodeFallbacks) {
    struct TCase {
        const char* rtf;
        const char* text;
    } cases[] = {
        {"{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset204 Arial;}}\\f0 \\'c0\\'e1}", "\xD0\x90\xD0\xB1"},
        {"{\\rtf1\\ansi\\ansicpg1251 \\'c0}", "\xD0\x90"},
        {"{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset128 MS Gothic;}}\\f0 \\'82\\'a0}", "\xE3\x81\x82"},
        {"{\\rtf1\\uc2 \\u1040 XYz}", "\xD0\x90z"},
        {"{\\rtf1\\uc1 \\u1040\\'c0z}", "\xD0\x90z"},
        {"{\\rtf1 {\\uc3 \\u1040 ab}c}",
         "\xD0\x90"
         "c"},
        {"{\\rtf1\\uc0 \\u-10179\\u-8704 !}", "\xF0\x9F\x98\x80!"},
        {"{\\rtf1\\uc0 \\u-10179 a\\u-8704 b}",
         "\xEF\xBF\xBD"
         "a\xEF\xBF\xBD"
         "b"},  // halves without partners
        {"{\\rtf1 a\\{b\\}c\\\\d\\~e\\tab f}",
         "a{b}c\\d\xC2\xA0"
         "e\tf"},
        {"{\\rtf1 {\\*\\unknown skipped {nested}}kept\\unknownword  too}", "kept too"},
    };
    for (const TCase& c : cases) EXPECT_EQ(TextOf(ReadRichText(c.rtf)), c.text) << c.rtf;
}

// Damage of any kind raises the parser error, never a partial document.
TEST(RichTextReader, DamagedTextRaisesTheParserError) {
    // 601 groups are opened and 601 closed, so the braces balance and the nesting depth alone must
    // raise the error.
    const std::string deep = "{\\rtf1 " + std::string(600, '{') + std::string(601, '}');
    // Each input breaks one thing, such as a missing header, an unclosed group, a bad or cut \'hh,
    // a number out of range, an odd count of hex digits, or a \bin length that is negative or runs
    // past the end.
    const char* cases[] = {
        "",
        "plain text",
        "{\\rtf1 unclosed",
        "{\\rtf1 {\\b bold}",
        "{\\rtf1 \\'4",
        "{\\rtf1 \\'zz}",
        "{\\rtf1 \\fs99999999999}",
        "{\\rtf1 \\",
        "{\\rtf1{\\pict\\pngblip 89504e4}}",
        "{\\rtf1{\\pict\\pngblip 89504g47}}",
        "{\\rtf1{\\pict\\pngblip\\bin999 ab}}",
        "{\\rtf1 \\bin-5 }",
    };
    for (const char* rtf : cases) EXPECT_THROW(ReadRichText(rtf), EParserError) << rtf;
    EXPECT_THROW(ReadRichText(deep), EParserError);
}

// The rich text around the picture is well formed here, so the error comes from the picture data
// and is EInvalidGraphic, not EParserError.
TEST(RichTextReader, PictureDataThatDoesNotDecodeRaisesThePictureError) {
    EXPECT_THROW(ReadRichText("{\\rtf1{\\pict\\pngblip\\picw4\\pich4 0102030405060708}}"), EInvalidGraphic);
    EXPECT_THROW(ReadRichText("{\\rtf1{\\pict\\jpegblip }}"), EInvalidGraphic) << "no data at all";
}

TEST(RichTextReader, ReadsPicturesInHexAndBinary) {
    const std::string png = MakePngBytes(8, 6);
    std::string hex;
    for (unsigned char b : png) {
        static const char digits[] = "0123456789ABCDEF";
        hex += digits[b >> 4];
        hex += digits[b & 15];
        // Breaks the hex into lines, which the reader must skip. The length includes the breaks
        // already added: the first comes at 80 digits, making 82, and the next at 160 after 78
        // more.
        if (hex.size() % 80 == 0) hex += "\r\n";
    }
    const TRichDocument fromHex =
        ReadRichText("{\\rtf1 a{\\pict\\pngblip\\picw8\\pich6\\picwgoal300\\pichgoal150 " + hex + "}b}");
    // The single space after the \bin number ends the control word. Exactly png.size() raw bytes
    // follow, and braces or backslashes among them must not be read as rich text.
    const TRichDocument fromBin =
        ReadRichText("{\\rtf1 a{\\pict\\pngblip\\picw8\\pich6\\picwgoal300\\pichgoal150\\bin" +
                     std::to_string(png.size()) + " " + png + "}b}");
    for (const TRichDocument* doc : {&fromHex, &fromBin}) {
        ASSERT_EQ(doc->Length(), 3);
        const TRichObject* picture = doc->ObjectAt(1);
        ASSERT_NE(picture, nullptr);
        EXPECT_FALSE(picture->IsObject());
        EXPECT_EQ(picture->Picture().Data, png);
        // The size comes from the goal, not from the 8 x 6 pixels: 300 twips / 1440 * 96 = 20, and
        // 150 gives 10.
        EXPECT_EQ(picture->DisplaySize(), (TSize{20, 10})) << "goal size in twips, at 96 dpi";
    }
}

// Whatever the document holds, the writer writes rich text the reader reads
// back to the same document.
TEST(RichTextWriter, DocumentsRoundTripEqual) {
    TRichDocument doc;
    TRichCharFormat plain;
    TRichCharFormat fancy;
    fancy.Name = "Courier New";
    fancy.Size = 15;
    fancy.Style = {fsBold, fsUnderline};
    fancy.Color = 0x123456;
    fancy.BackColor = 0x00FFFF;
    fancy.Charset = 204;
    fancy.Pitch = fpFixed;
    fancy.Protected = true;
    TRichCharFormat symbol;
    // Braces, a semicolon and a backslash all have a meaning in the font table, so the name
    // survives only if the writer escapes them.
    symbol.Name = "Sp{ec}ial;\\ Font";
    symbol.Style = {fsItalic, fsStrikeOut};

    doc.Append(U"Head {braces} \\ back\tslash", plain);
    doc.Append(U" \u00E9\u20AC\U0001F600\u0410", fancy);
    TRichParaFormat centred;
    centred.Alignment = taCenter;
    centred.RightIndent = 12;
    // This formats the paragraph that is last at the moment of the call, so it has to come before
    // the next "\r\n" is appended.
    doc.SetLastParaFormat(centred);
    doc.Append(U"\r\nitem", symbol);
    TRichParaFormat bullet;
    bullet.Numbering = nsBullet;
    bullet.FirstIndent = -9;
    bullet.LeftIndent = 18;
    bullet.Tabs = {36, 72};
    doc.SetLastParaFormat(bullet);
    doc.Append(U"\r\n", plain);
    TRichParaFormat justified;
    justified.Justify = true;
    doc.SetLastParaFormat(justified);

    TRichPicture picture;
    picture.Kind = rpkPng;
    picture.Data = MakePngBytes(5, 4);
    picture.Width = 5;
    picture.Height = 4;
    picture.GoalWidth = 150;
    picture.GoalHeight = 120;
    picture.ScaleX = 50;
    doc.AppendObject(std::make_shared<TRichObject>(picture), plain);
    // The explicit length 6 keeps the leading zero byte. Built from the bare literal, the string
    // would end there and be empty.
    doc.AppendObject(std::make_shared<TRichObject>("Package", std::string("\0file\xFF", 6), picture), fancy);
    doc.Append(U"\r\n", plain);  // an empty last paragraph

    const std::string rtf = WriteRichText(doc);
    const TRichDocument back = ReadRichText(rtf);
    EXPECT_EQ(Utf32ToUtf8(back.Text()), Utf32ToUtf8(doc.Text()));
    EXPECT_TRUE(back == doc) << rtf;
    // Writing the document that was read back must give the same bytes, so repeated saving does
    // not change the file.
    EXPECT_EQ(WriteRichText(back), rtf);
    // The object is followed only by the two characters of the last paragraph break, so it stands
    // at Length() - 3.
    ASSERT_NE(back.ObjectAt(back.Length() - 3), nullptr);
    EXPECT_EQ(back.ObjectAt(back.Length() - 3)->ObjectData(), std::string("\0file\xFF", 6));
}

// Text typed into a rich edit with the control's untouched font: the file
// names the family the text was drawn with, not the classic face nobody
// chose, and every colour number it uses stands in its colour table.
TEST(RichTextWriter, TheTablesNameWhatTheTextUses) {
    const TFont untouched;
    TRichDocument doc;
    TRichCharFormat plain;
    plain.Name = untouched.Name();
    plain.Color = untouched.Color();
    doc.SetDefaultFormat(plain);
    doc.Append(U"typed ", plain);
    TRichCharFormat red = plain;
    red.Color = clRed;
    doc.Append(U"red", red);

    const std::string rtf = WriteRichText(doc);
    const String drawn = InstalledFamilyOf(untouched.Name());
    // The font's own name may appear in the file exactly when it is also the installed family;
    // otherwise only the drawn family is named.
    EXPECT_EQ(rtf.find(untouched.Name()) != std::string::npos, drawn == untouched.Name()) << rtf;
    EXPECT_NE(rtf.find("{\\f0\\fnil\\fcharset" + std::to_string(plain.Charset) + " " + drawn + ";}"), std::string::npos)
        << rtf;

    const size_t table = rtf.find("{\\colortbl ;");
    ASSERT_NE(table, std::string::npos) << rtf;
    // Each colour entry ends with a semicolon, the empty first one included, so their count is the
    // number of entries. A table with one colour has two, and then \cf0 and \cf1 are the only
    // valid numbers.
    const size_t entries = static_cast<size_t>(
        std::count(rtf.begin() + static_cast<long>(table), rtf.begin() + static_cast<long>(rtf.find('}', table)), ';'));
    for (size_t at = rtf.find("\\cf"); at != std::string::npos; at = rtf.find("\\cf", at + 1))
        EXPECT_LT(static_cast<size_t>(std::stoi(rtf.substr(at + 3))), entries) << rtf;

    const TRichDocument back = ReadRichText(rtf);
    EXPECT_EQ(back.CharFormatAt(0).Name, drawn);
    // "typed " takes positions 0..5, so 6 is the first red letter.
    EXPECT_EQ(back.CharFormatAt(6).Color, clRed);
}

TEST(RichTextWriter, EmptyDocumentRoundTrips) {
    TRichDocument empty;
    const TRichDocument back = ReadRichText(WriteRichText(empty));
    // Even with no text a document has one paragraph, and its default format must survive as well.
    EXPECT_EQ(back.Length(), 0);
    EXPECT_EQ(back.ParagraphCount(), 1);
    EXPECT_EQ(back.DefaultFormat(), empty.DefaultFormat());
}

// A picture keeps only what its own kind says, so that writing it says all
// it holds.
TEST(RichTextWriter, WordsOfAnotherKindOfPictureDoNotStopTheRoundTrip) {
    std::string png;
    for (unsigned char b : MakePngBytes(2, 2)) {
        static const char digits[] = "0123456789abcdef";
        png += digits[b >> 4];
        png += digits[b & 15];
    }
    const std::string dib = "28000000010000000100000001001800000000000400000000000000000000000000000000000000ff000000";
    // The first picture is a \dibitmap that carries \wbm words, which belong to \wbitmap pictures;
    // the second names two kinds, \wmetafile4 and then \pngblip. A value kept from a stray word
    // but not written for the final kind would make the two documents differ.
    for (const std::string& rtf :
         {"{\\rtf1{\\pict\\dibitmap0\\wbmwidthbytes2\\wbmbitspixel8\\picw1\\pich1 " + dib + "}}",
          "{\\rtf1{\\pict\\wmetafile4\\pngblip\\picw2\\pich2 " + png + "}}"}) {
        const TRichDocument read = ReadRichText(rtf);
        EXPECT_TRUE(ReadRichText(WriteRichText(read)) == read) << rtf;
    }
}
