// Rich text files as word processors and converters write them, each read and
// checked by its text.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/controls/rich/rich_objects.h"
#include "platform/controls/rich/rtf_reader.h"
#include "platform/controls/rich/rtf_writer.h"
#include "platform/rtl/unicode.h"
#include "tests/platform/controls/rich/document_text.h"

namespace {

std::string RichFile(const char* name) {
    const char* folder = std::getenv("QZ_TEST_DATA");
    const std::filesystem::path data =
        folder ? std::filesystem::path(folder)
               : std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "data";
    std::ifstream in(data / "rich" / name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    EXPECT_FALSE(bytes.str().empty()) << name;
    return bytes.str();
}

}  // namespace

// Without table layout a cell ends with a tab and a row with a paragraph
// break; the last cell of a row adds no tab, an empty cell keeps its place,
// and the fallback of a nested table is skipped.
TEST(RichTextFiles, TableCellsAndRowsAreSeparated) {
    const TRichDocument doc = ReadRichText(RichFile("table.rtf"));
    EXPECT_EQ(TextOf(doc), "Table:\r\nA\tB\tC\r\nD\t\tF\r\nG\tH1\tH2\tI\r\nAfter.");
    EXPECT_EQ(doc.ParagraphCount(), 5);
}

// The shape picture is read once, its fallback for older readers is not.
TEST(RichTextFiles, ShapePicturesAreReadAndTheirFallbacksSkipped) {
    const TRichDocument doc = ReadRichText(RichFile("shape_picture.rtf"));
    EXPECT_EQ(TextOf(doc), "Logo: \xEF\xBF\xBC and a bare one \xEF\xBF\xBC end.");
    for (int at : {6, 23}) {
        const TRichObject* picture = doc.ObjectAt(at);
        ASSERT_NE(picture, nullptr) << at;
        EXPECT_EQ(picture->Picture().Kind, rpkPng) << at;
        EXPECT_EQ(picture->Picture().Width, 2) << at;
    }
    EXPECT_EQ(doc.ObjectAt(0), nullptr);
}

// A font of character set 0 is Windows-1252 in a document whose own code
// page is 932; the Japanese font next to it still reads Shift-JIS, and text
// in the default font follows that font's character set.
TEST(RichTextFiles, AnsiFontsAreWindows1252WhateverTheDocumentCodePage) {
    const TRichDocument doc = ReadRichText(RichFile("ansi_font_in_japanese_document.rtf"));
    EXPECT_EQ(TextOf(doc), "espa\xC3\xB1ola, m\xC3\xBCnchen\r\n\xE6\x97\xA5\xE6\x9C\xAC\r\ncaf\xC3\xA9");
    EXPECT_EQ(TextOf(ReadRichText("{\\rtf1\\ansi\\ansicpg932\\deff0{\\fonttbl{\\f0\\fcharset0 Arial;}}\\'e9}")),
              "\xC3\xA9")
        << "text before any \\f is in the default font";
    EXPECT_EQ(TextOf(ReadRichText("{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0 Arial;}}\\f0 \\'c0}")), "\xD0\x90")
        << "a font without \\fcharset keeps the document's code page";
}

// Text in the Symbol font shows the font's Greek letters and signs, given as
// bytes or as private-use \u characters; the other fonts keep their letters.
TEST(RichTextFiles, SymbolFontTextIsRecodedToTheCharactersItShows) {
    const TRichDocument doc = ReadRichText(RichFile("symbol_font.rtf"));
    EXPECT_EQ(TextOf(doc), "Area \xCF\x80r, \xCE\x94x \xE2\x89\xA5 0\r\n\xCE\xA3\xCE\xB1 end");
}

// A font number the font table lacks keeps the Symbol font before it, for
// the letters and for their recoding alike, so the text writes and reads back
// unchanged.
TEST(RichTextFiles, AnUnknownFontAfterSymbolKeepsSymbolAndItsRecoding) {
    const TRichDocument doc = ReadRichText("{\\rtf1\\ansi{\\fonttbl{\\f1\\fcharset2 Symbol;}}\\f1 p\\f7 r}");
    EXPECT_EQ(TextOf(doc), "\xCF\x80\xCF\x81");
    EXPECT_TRUE(ReadRichText(WriteRichText(doc)) == doc);
}

// Characters given by number in the Symbol font are those characters, not
// the font's codes: they write so that they read back as themselves, plain
// letters and the characters rich text escapes alike.
TEST(RichTextFiles, SymbolFontCharactersGivenByNumberReadBackAsThemselves) {
    for (const char* number : {"\\u97?", "\\u92?", "\\u123?", "\\u32?"}) {
        const TRichDocument doc =
            ReadRichText(std::string("{\\rtf1\\ansi{\\fonttbl{\\f1\\fcharset2 Symbol;}}\\f1 p") + number + "}");
        EXPECT_TRUE(ReadRichText(WriteRichText(doc)) == doc) << number << ": " << WriteRichText(doc);
    }
}

// \mac documents, Mac code pages and Mac character sets go through their own
// converters.
TEST(RichTextFiles, MacDocumentsAndCharacterSets) {
    const TRichDocument doc = ReadRichText(RichFile("mac_charsets.rtf"));
    EXPECT_EQ(TextOf(doc),
              "Caf\xC3\xA9 cr\xC3\xA8me br\xC3\xBBl\xC3\xA9"
              "e \xE2\x80\xA2 \xE2\x80\x9Cquoted\xE2\x80\x9D\r\n"     // Café crème brûlée • “quoted”
              "\xE3\x81\x82\xE6\x97\xA5\r\n"                          // あ日
              "\xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0\r\n"  // Москва
              "\xC4\x85");                                            // ą
    EXPECT_EQ(TextOf(ReadRichText("{\\rtf1\\ansi\\ansicpg10001 \\'82\\'a0}")), "\xE3\x81\x82");
    EXPECT_EQ(TextOf(ReadRichText("{\\rtf1\\ansi\\ansicpg10000 \\'8e}")), "\xC3\xA9");
}

// An automatic footnote reference shows its number; the note itself is not
// part of the text, and a mark typed by hand stays as it was.
TEST(RichTextFiles, FootnoteReferenceMarksStayInTheText) {
    const TRichDocument doc = ReadRichText(RichFile("footnotes.rtf"));
    EXPECT_EQ(TextOf(doc), "Water boils at 100 degrees1 and freezes at zero2.\r\nA note with its own mark*.");
}
