/*
 * Turns a TRichDocument into one string of RTF in two passes. The first gathers the distinct fonts
 * and colours, because the tables stand ahead of the text and formats refer to them by number. The
 * second walks the characters, writes a format whenever it changes and a paragraph's settings at
 * its start, and puts pictures and objects where they stand. All output goes to one member string,
 * so the order of calls is the order in the file.
 */
#include "platform/controls/rich/rtf_writer.h"

#include <algorithm>
#include <tuple>

#include <unicode/utf16.h>

#include "platform/controls/rich/rich_objects.h"
#include "platform/graphics/font_enum.h"
#include "platform/graphics/graphics_objects.h"
#include "platform/rtl/text.h"
#include "platform/rtl/unicode.h"

namespace {

// Fonts are the same entry only if name, character set and pitch all match; one face with two
// character sets gets two numbers.
struct TFontKey {
    String Name;
    TFontCharset Charset;
    TFontPitch Pitch;
    bool operator==(const TFontKey&) const = default;
};

class TRtfWriter {
public:
    explicit TRtfWriter(const TRichDocument& document) : FDocument(document) {}
    std::string Write();

private:
    int FontNumber(const TRichCharFormat& format) const;
    int ColorNumber(TColor color) const;
    void CollectTables();
    void WriteTables();
    void WriteCharFormat(const TRichCharFormat& format);
    void WriteParaFormat(const TRichParaFormat& para);
    void WriteChar(char32_t c, bool inSymbolFont = false);
    void WritePicture(const TRichPicture& picture);
    void WriteObject(const TRichObject& object);
    void WriteHex(const std::string& bytes);

    const TRichDocument& FDocument;
    std::vector<TFontKey> FFonts;
    std::vector<TColor> FColors;  // table entries from 1
    std::string FOut;
};

// A control's untouched font names a classic face that is drawn with an
// installed family in its place; the file names that family, the one the
// user saw, not a face nobody chose.
String WrittenFaceName(const String& name) {
    // Worked out once and kept for later calls.
    static const String untouchedFace = TFont().Name();
    return name == untouchedFace ? InstalledFamilyOf(name) : name;
}

TFontKey KeyOf(const TRichCharFormat& format) { return {format.Name, format.Charset, format.Pitch}; }

int TRtfWriter::FontNumber(const TRichCharFormat& format) const {
    // An index into FFonts. The font must have been collected: a missing one would give a number
    // one past the table.
    return static_cast<int>(std::find(FFonts.begin(), FFonts.end(), KeyOf(format)) - FFonts.begin());
}

int TRtfWriter::ColorNumber(TColor color) const {
    // Numbers start at 1, since 0 is the empty entry that stands for the automatic colour.
    return 1 + static_cast<int>(std::find(FColors.begin(), FColors.end(), color) - FColors.begin());
}

void TRtfWriter::CollectTables() {
    auto add = [&](const TRichCharFormat& format) {
        if (std::find(FFonts.begin(), FFonts.end(), KeyOf(format)) == FFonts.end()) FFonts.push_back(KeyOf(format));
        // Negative values, a system colour or no background, get no entry.
        for (TColor color : {format.Color, format.BackColor})
            if (color >= 0 && std::find(FColors.begin(), FColors.end(), color) == FColors.end())
                FColors.push_back(color);
    };
    // Added first, so the document's default font becomes number 0, the one \deff0 names.
    add(FDocument.DefaultFormat());
    // Runs of one format are looked at once.
    for (int i = 0; i < FDocument.Length(); ++i)
        if (i == 0 || FDocument.FormatIndexAt(i) != FDocument.FormatIndexAt(i - 1)) add(FDocument.CharFormatAt(i));
}

void TRtfWriter::WriteTables() {
    FOut += "{\\fonttbl";
    for (size_t i = 0; i < FFonts.size(); ++i) {
        FOut += "{\\f" + std::to_string(i) + "\\fnil\\fcharset" + std::to_string(FFonts[i].Charset);
        if (FFonts[i].Pitch != fpDefault) FOut += FFonts[i].Pitch == fpFixed ? "\\fprq1" : "\\fprq2";
        FOut += ' ';
        // A semicolon ends the name, so one inside it goes as a byte.
        for (char32_t c : Utf8ToUtf32(WrittenFaceName(FFonts[i].Name))) {
            if (c == U';') FOut += "\\'3b";
            else if (c >= 0x20) WriteChar(c);
        }
        FOut += ";}";
    }
    // The lone semicolon makes the empty entry 0, so that FColors[0] is number 1.
    FOut += "}\r\n{\\colortbl ;";
    // Red is the lowest byte: 0x0080FF is written as \red255\green128\blue0.
    for (TColor color : FColors)
        FOut += "\\red" + std::to_string(color & 0xFF) + "\\green" + std::to_string((color >> 8) & 0xFF) + "\\blue" +
                std::to_string((color >> 16) & 0xFF) + ";";
    FOut += "}\r\n";
}

void TRtfWriter::WriteCharFormat(const TRichCharFormat& format) {
    // \plain clears the format before it, so styles that are off need no word. Font and size
    // follow it because \plain resets them too. Sizes go out in half points: 12 becomes \fs24.
    FOut += "\\plain\\f" + std::to_string(FontNumber(format)) + "\\fs" + std::to_string(format.Size * 2);
    if (format.Style.Contains(fsBold)) FOut += "\\b";
    if (format.Style.Contains(fsItalic)) FOut += "\\i";
    if (format.Style.Contains(fsUnderline)) FOut += "\\ul";
    if (format.Style.Contains(fsStrikeOut)) FOut += "\\strike";
    if (format.Protected) FOut += "\\protect";
    // A system colour (the window's text colour) is the reader's own: "auto".
    FOut += "\\cf" + std::to_string(format.Color >= 0 ? ColorNumber(format.Color) : 0);
    if (format.BackColor >= 0) FOut += "\\highlight" + std::to_string(ColorNumber(format.BackColor));
    // The blank ends the last control word, which would otherwise run into the text after it.
    FOut += ' ';
}

void TRtfWriter::WriteParaFormat(const TRichParaFormat& para) {
    // Must come before the bullet, since \pard takes numbering away along with the other settings.
    FOut += "\\pard";
    // The groups come first: a blank after them would be text.
    if (para.Numbering == nsBullet) FOut += "{\\pntext\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnindent0{\\pntxtb\\'B7}}";
    // Tested first, because a justified paragraph also has an alignment, left in the reader's
    // case.
    if (para.Justify) FOut += "\\qj";
    else if (para.Alignment == taCenter) FOut += "\\qc";
    else if (para.Alignment == taRightJustify) FOut += "\\qr";
    else FOut += "\\ql";
    // Points become twentieths: 36 is written as 720. Zero is left out, being what \pard sets.
    if (para.FirstIndent) FOut += "\\fi" + std::to_string(para.FirstIndent * 20);
    if (para.LeftIndent) FOut += "\\li" + std::to_string(para.LeftIndent * 20);
    if (para.RightIndent) FOut += "\\ri" + std::to_string(para.RightIndent * 20);
    for (int tab : para.Tabs) FOut += "\\tx" + std::to_string(tab * 20);
    FOut += ' ';
}

// Readers take the bytes of text in the Symbol font as the font's own codes
// ("a" for alpha), so every character in it but the tab goes as \u, which
// names the character itself.
void TRtfWriter::WriteChar(char32_t c, bool inSymbolFont) {
    if (c == U'\t') {
        FOut += "\\tab ";
    } else if (!inSymbolFont && (c == U'\\' || c == U'{' || c == U'}')) {
        FOut += '\\';
        FOut += static_cast<char>(c);
    } else if (!inSymbolFont && c >= 0x20 && c < 0x80) {
        FOut += static_cast<char>(c);
    } else if (c < 0x10000) {
        // A signed 16-bit number, then the one character readers without Unicode show.
        FOut += "\\u" + std::to_string(c < 0x8000 ? static_cast<int>(c) : static_cast<int>(c) - 65536) + "?";
    } else {
        WriteChar(U16_LEAD(c));
        WriteChar(U16_TRAIL(c));
    }
}

void TRtfWriter::WriteHex(const std::string& bytes) {
    static const char HexDigits[] = "0123456789abcdef";
    for (size_t i = 0; i < bytes.size(); ++i) {
        // The break also comes before the first byte, where it keeps the digits apart from the
        // control word: without it \pich10 followed by 89 would read as \pich1089.
        if (i % 64 == 0) FOut += "\r\n";
        // The cast keeps bytes from 0x80 up from giving a negative index.
        FOut += HexDigits[static_cast<Byte>(bytes[i]) >> 4];
        FOut += HexDigits[static_cast<Byte>(bytes[i]) & 0xF];
    }
}

void TRtfWriter::WritePicture(const TRichPicture& p) {
    FOut += "{\\pict";
    switch (p.Kind) {
        case rpkDib: FOut += "\\dibitmap0"; break;
        case rpkBitmap:
            FOut += "\\wbitmap" + std::to_string(p.BitmapType) + "\\wbmbitspixel" + std::to_string(p.BitsPerPixel) +
                    "\\wbmplanes" + std::to_string(p.Planes) + "\\wbmwidthbytes" + std::to_string(p.BitmapWidthBytes);
            break;
        case rpkWmf: FOut += "\\wmetafile" + std::to_string(p.MapMode); break;
        case rpkEmf: FOut += "\\emfblip"; break;
        case rpkPng: FOut += "\\pngblip"; break;
        case rpkJpeg: FOut += "\\jpegblip"; break;
    }
    FOut += "\\picw" + std::to_string(p.Width) + "\\pich" + std::to_string(p.Height);
    // Goals of 0 and scales of 100 are left out, and the reader does not set those fields then.
    if (p.GoalWidth) FOut += "\\picwgoal" + std::to_string(p.GoalWidth);
    if (p.GoalHeight) FOut += "\\pichgoal" + std::to_string(p.GoalHeight);
    if (p.ScaleX != 100) FOut += "\\picscalex" + std::to_string(p.ScaleX);
    if (p.ScaleY != 100) FOut += "\\picscaley" + std::to_string(p.ScaleY);
    WriteHex(p.Data);
    FOut += "}";
}

void TRtfWriter::WriteObject(const TRichObject& object) {
    if (!object.IsObject()) {
        WritePicture(object.Picture());
        return;
    }
    // The class name goes through WriteChar, so braces and backslashes in it cannot upset the
    // groups; control characters are dropped.
    FOut += "{\\object\\objemb{\\*\\objclass ";
    for (char32_t c : Utf8ToUtf32(object.ClassName()))
        if (c >= 0x20) WriteChar(c);
    FOut += "}{\\*\\objdata";
    WriteHex(object.ObjectData());
    FOut += "}{\\result";
    // The picture is what an object shows, and the reader drops an object that comes without one.
    WritePicture(object.Picture());
    FOut += "}}";
}

std::string TRtfWriter::Write() {
    CollectTables();
    FOut = "{\\rtf1\\ansi\\ansicpg1252\\deff0";
    WriteTables();
    const std::u32string& text = FDocument.Text();
    WriteParaFormat(FDocument.ParaFormat(0));
    WriteCharFormat(FDocument.DefaultFormat());
    int paragraph = 0;
    // No format has been written for a character yet, so the first one writes its own.
    int lastFormat = -1;
    bool inSymbolFont = false;
    for (int i = 0; i < FDocument.Length(); ++i) {
        const char32_t c = text[i];
        // The LF ends the paragraph and steps to the settings of the next one. The CR before it
        // writes nothing but has passed the format check below, so \par stands in the right
        // format.
        if (c == U'\n') {
            FOut += "\\par\r\n";
            WriteParaFormat(FDocument.ParaFormat(++paragraph));
            continue;
        }
        // A paragraph mark has the format of its CR.
        if (FDocument.FormatIndexAt(i) != lastFormat) {
            lastFormat = FDocument.FormatIndexAt(i);
            WriteCharFormat(FDocument.CharFormatAt(i));
            // Worked out again only when the format changes, as the font cannot change without it.
            inSymbolFont = SameText(FDocument.CharFormatAt(i).Name, "Symbol");
        }
        if (c == U'\r') continue;
        if (const TRichObject* object = FDocument.ObjectAt(i)) WriteObject(*object);
        else WriteChar(c, inSymbolFont);
    }
    // The mark that ends the text makes no paragraph of its own; an empty
    // last paragraph needs one more.
    if (paragraph > 0 && FDocument.Length() > 0 && text.back() == U'\n') FOut += "\\par";
    FOut += "}\r\n";
    return FOut;
}

}  // namespace

std::string WriteRichText(const TRichDocument& document) { return TRtfWriter(document).Write(); }
