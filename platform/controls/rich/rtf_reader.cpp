/*
 * Reads a string of RTF bytes into a TRichDocument in one forward pass, with no token list in
 * between. The main loop hands braces, backslashes and plain bytes to their handlers, and a stack
 * of group states holds the current destination and formats, so closing a group brings back what
 * held before it. Bytes of text wait in a buffer until something that may change their font or
 * order arrives, and are then decoded together. Paragraph marks and cell ends are held back in the
 * same spirit, until more content follows. Pictures and objects are gathered in members of the
 * reader and appended when their group closes.
 */
#include "platform/controls/rich/rtf_reader.h"

#include <algorithm>
#include <map>
#include <memory>
#include <unicode/utf16.h>

#include "platform/controls/rich/rich_objects.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/symbol_encoding.h"
#include "platform/rtl/text.h"
#include "platform/rtl/unicode.h"

namespace {

const char* const InvalidRichText = "Invalid rich text format";

// Does not return, so callers use it as a guard: the code after a failed test may rely on the
// condition, such as a stack that is not empty.
[[noreturn]] void FailInvalidRtf() { throw EParserError(InvalidRichText); }

// Deeper nesting than any editor writes is taken as damage.
constexpr size_t MaxDepth = 512;

// What the words and text of a group are taken for. Inner groups inherit the value, and
// Destinations replaces it; once it is Skip, it stays so for the group and those opened inside it.
enum class TDestination {
    Text,
    FontTable,
    ColorTable,
    Skip,
    Picture,
    Numbering,
    Object,
    ObjectClass,
    ObjectData,
    Result
};

// One font table entry, filled in steps: \f makes it, \fcharset and \fprq amend it, and the name
// grows from the text between them.
struct TFontEntry {
    String Name;
    TFontCharset Charset = 0;
    bool CharsetGiven = false;  // without \fcharset the document's code page holds
    TFontPitch Pitch = fpDefault;
};

// Everything a closing brace undoes. OpenGroup copies the state of the outer group and CloseGroup
// drops the copy, so a \b inside braces ends with them.
struct TGroupState {
    TDestination Dest = TDestination::Text;
    TRichCharFormat Format;
    TRichParaFormat Para;
    // Stays -1 until a \f is read; CurrentFont then falls back to the default font.
    int FontNumber = -1;
    int SkipPerUnicode = 1;   // \ucN
    bool BulletSeen = false;  // inside a \pn group
};

// The code page of a font's character set; 0 for the document's own.
int CodePageOf(TFontCharset charset) {
    switch (charset) {
        case 0: return 1252;  // ANSI means Windows-1252, whatever the document's own code page
        case 77: return 10000;
        case 78: return 10001;
        case 79: return 10003;
        case 80: return 10008;
        case 81: return 10002;
        case 83: return 10005;
        case 84: return 10004;
        case 85: return 10006;
        case 86: return 10081;
        case 87: return 10021;
        case 88: return 10029;
        case 89: return 10007;
        case 128: return 932;
        case 129: return 949;
        case 134: return 936;
        case 136: return 950;
        case 161: return 1253;
        case 162: return 1254;
        case 163: return 1258;
        case 177: return 1255;
        case 178: return 1256;
        case 186: return 1257;
        case 204: return 1251;
        case 222: return 874;
        case 238: return 1250;
        // Character sets without a case, 1 and 2 among them, leave the choice to the document's
        // code page.
        default: return 0;
    }
}

// Gives -1 for anything but a hex digit, so callers test the sign before they combine two halves.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Blanks may stand anywhere, even between the two digits of a byte: "4 1 42" gives "AB". An odd
// digit left at the end, or any other character, fails.
std::string HexToBytes(const std::string& hex) {
    std::string bytes;
    // The first digit of a byte waits here; -1 means that none is waiting, since 0 is a valid
    // digit.
    int high = -1;
    for (char c : hex) {
        if (c == ' ' || c == '\r' || c == '\n' || c == '\t') continue;
        const int v = HexValue(c);
        if (v < 0) FailInvalidRtf();
        if (high < 0) {
            high = v;
        } else {
            bytes += static_cast<char>(high << 4 | v);
            high = -1;
        }
    }
    if (high >= 0) FailInvalidRtf();
    return bytes;
}

// Names (of fonts, of object classes) hold no control characters and stop
// growing at a length no real name reaches.
void AppendToName(String& name, char32_t c) {
    // The length is tested before the character is added, so one that takes several bytes may
    // carry the name slightly past 256.
    if (c >= 0x20 && name.size() < 256) name += Utf32ToUtf8(std::u32string(1, c));
}

// An object being read: its class and data, and the picture of its \result.
struct TPendingObject {
    String ClassName;
    // Digits as they were read, blanks included; FinishObject decodes them.
    std::string DataHex;
    std::shared_ptr<const TRichObject> Shown;
};

// Good for one document: Read moves the result out and does not reset the other members.
class TRtfReader {
public:
    explicit TRtfReader(std::string_view rtf) : FIn(rtf) {}
    TRichDocument Read();

private:
    void ControlWord();
    void ControlSymbol(char c);
    void Word(const std::string& word, bool hasParam, int param);
    // True means the word is dealt with and Word must do nothing more with it.
    bool Destinations(const std::string& word);
    void CharFormatWord(const std::string& word, bool hasParam, int param);
    void ParaWord(const std::string& word, bool hasParam, int param);
    void PictureWord(const std::string& word, bool hasParam, int param);
    void OpenGroup();
    void CloseGroup();
    void Text(char c);
    void Char(char32_t c);
    void FlushBytes();
    void AddText(std::u32string_view text);
    void ParagraphBreak();
    void CellEnd();
    void EmitPendingBreak();
    void FinishPicture(TGroupState& closing);
    void FinishObject();
    int CodePage() const;
    const TFontEntry* CurrentFont() const;
    bool InSymbolFont() const;
    // The innermost group. The stack must not be empty, which Read checks before it handles
    // anything but an opening brace. The reference must not be kept across OpenGroup or
    // CloseGroup.
    TGroupState& State() { return FStack.back(); }

    // A view, not a copy: the caller's bytes must stay in place until Read returns.
    std::string_view FIn;
    size_t FPos = 0;
    std::vector<TGroupState> FStack;
    // Keyed by the number given with \f, since the numbers in a file may have gaps.
    std::map<int, TFontEntry> FFonts;
    std::vector<TColor> FColors;
    // Red, green and blue of the colour being read, until its semicolon stores them.
    int FColorPart[3] = {0, 0, 0};
    int FDefaultFont = 0;
    int FAnsiCodePage = 1252;
    std::string FBytes;  // \'hh bytes waiting for their code page
    int FSkipChars = 0;
    char32_t FHighSurrogate = 0;  // waiting for its low half
    bool FIgnorable = false;      // \* seen: the next word opens a destination or a skipped group
    TRichDocument FDocument;
    bool FPendingBreak = false;
    // A table cell ended: a tab separates it from what follows in its row.
    bool FPendingCell = false;
    int FFootnoteMarks = 0;        // automatic footnote numbers shown so far
    TRichCharFormat FBreakFormat;  // the format where the pending break was marked
    TRichParaFormat FLastPara;     // of the outermost group, for the last paragraph
    // False until something is appended. Whatever comes first also sets the document's default
    // format, so each place that appends tests this.
    bool FHasContent = false;
    TRichPicture FPicture;
    std::string FPictureHex;
    std::unique_ptr<TPendingObject> FObject;
};

TRichDocument TRtfReader::Read() {
    size_t start = 0;
    while (start < FIn.size() && (FIn[start] == ' ' || FIn[start] == '\r' || FIn[start] == '\n' || FIn[start] == '\t'))
        ++start;
    // The prefix test also proves that the first character is a brace, so the stack is filled
    // before anything else is handled.
    if (!IsRichText(FIn.substr(start))) FailInvalidRtf();
    FPos = start;
    bool finished = false;
    while (FPos < FIn.size() && !finished) {
        const char c = FIn[FPos++];
        switch (c) {
            case '{': OpenGroup(); break;
            case '}':
                if (FStack.empty()) FailInvalidRtf();
                CloseGroup();
                // The brace that closes the outermost group ends the document, and bytes after it
                // are not looked at. Running out of input before it is an error.
                finished = FStack.empty();
                break;
            case '\\':
                if (FStack.empty()) FailInvalidRtf();
                ControlWord();
                break;
            // Line ends in the file are mere layout. They are dropped here for each destination
            // and do not count as fallback characters.
            case '\r':
            case '\n': break;
            default:
                if (FStack.empty()) FailInvalidRtf();
                Text(c);
        }
    }
    if (!finished) FailInvalidRtf();
    // With a mark still pending, ParagraphBreak has already given the last paragraph its format.
    // Otherwise the text ends without a mark, and that paragraph takes the format the outermost
    // group had at its end.
    if (!FPendingBreak) FDocument.SetLastParaFormat(FLastPara);
    // A plain return would copy a member, so the move is spelled out.
    return std::move(FDocument);
}

void TRtfReader::OpenGroup() {
    // Bytes read so far come before whatever the new group brings, so they are written out first.
    FlushBytes();
    FSkipChars = 0;
    if (FStack.size() >= MaxDepth) FailInvalidRtf();
    if (FStack.empty()) {
        FStack.emplace_back();
    } else {
        TGroupState inner = State();
        // Not inherited, so a \pnlvlblt counts where it stands directly in the \pn group and not
        // in a group nested there.
        inner.BulletSeen = false;
        FStack.push_back(std::move(inner));
    }
    FIgnorable = false;
}

void TRtfReader::CloseGroup() {
    // Must come before the pop: the waiting bytes are decoded with the font of the closing group
    // and carry its format.
    FlushBytes();
    FSkipChars = 0;
    FIgnorable = false;
    TGroupState closing = std::move(FStack.back());
    FStack.pop_back();
    if (FStack.empty()) {
        // The last state is about to go, so its paragraph format is kept for the end of Read.
        FLastPara = closing.Para;
        return;
    }
    // Inner groups inherit the destination, so a case acts only if the parent has a different one.
    // In "{\pict{\pngblip}89}" the first closing brace leaves a picture inside a picture and
    // finishes nothing; the second one does.
    switch (closing.Dest) {
        case TDestination::Picture:
            if (State().Dest != TDestination::Picture) FinishPicture(closing);
            break;
        case TDestination::Numbering:
            // The bullet belongs to the paragraph around the \pn group, so it is set on the
            // parent, whose state lives on.
            if (State().Dest != TDestination::Numbering && closing.BulletSeen) State().Para.Numbering = nsBullet;
            break;
        case TDestination::Object:
            if (State().Dest != TDestination::Object) FinishObject();
            break;
        default: break;
    }
}

// Entered with FPos just past the backslash. Reads the letters, an optional signed number and one
// closing blank, then passes the word on.
void TRtfReader::ControlWord() {
    if (FPos >= FIn.size()) FailInvalidRtf();
    const char first = FIn[FPos];
    if (!((first >= 'a' && first <= 'z') || (first >= 'A' && first <= 'Z'))) {
        ++FPos;
        ControlSymbol(first);
        return;
    }
    std::string word;
    while (FPos < FIn.size() && ((FIn[FPos] >= 'a' && FIn[FPos] <= 'z') || (FIn[FPos] >= 'A' && FIn[FPos] <= 'Z'))) {
        if (word.size() >= 32) FailInvalidRtf();
        word += FIn[FPos++];
    }
    bool hasParam = false;
    bool negative = false;
    long long param = 0;
    if (FPos < FIn.size() && FIn[FPos] == '-') {
        negative = true;
        ++FPos;
    }
    int digits = 0;
    while (FPos < FIn.size() && FIn[FPos] >= '0' && FIn[FPos] <= '9') {
        // Ten digits cannot overflow a long long, so the sum needs no check of its own: 9999999999
        // is read whole and then limited to 2147483647.
        if (++digits > 10) FailInvalidRtf();
        param = param * 10 + (FIn[FPos++] - '0');
        hasParam = true;
    }
    // A minus sign must have digits after it, so "\li-" followed by text is damage.
    if (negative && !hasParam) FailInvalidRtf();
    if (negative) param = -param;
    param = std::clamp<long long>(param, -2147483647LL, 2147483647LL);
    // One blank belongs to the word and is no text; a second one is, so "\b  x" shows " x".
    if (FPos < FIn.size() && FIn[FPos] == ' ') ++FPos;

    // A whole control word counts as one fallback character. \bin is let through, so that Word
    // gets to jump over the raw bytes that follow it.
    if (word != "bin" && FSkipChars > 0) {
        --FSkipChars;
        return;
    }
    Word(word, hasParam, static_cast<int>(param));
}

void TRtfReader::ControlSymbol(char c) {
    if (c == '\'') {
        // Both digits must be there before they are read, since the input may end right after the
        // quote.
        if (FPos + 2 > FIn.size()) FailInvalidRtf();
        const int high = HexValue(FIn[FPos]);
        const int low = HexValue(FIn[FPos + 1]);
        if (high < 0 || low < 0) FailInvalidRtf();
        FPos += 2;
        if (FSkipChars > 0) {
            --FSkipChars;
            return;
        }
        // The byte is stored and not decoded yet, because in a code page such as 932 one character
        // can take two of them.
        if (State().Dest == TDestination::Text || State().Dest == TDestination::Result ||
            State().Dest == TDestination::FontTable)
            FBytes += static_cast<char>(high << 4 | low);
        return;
    }
    // \* shows no character, so it uses up no fallback.
    if (FSkipChars > 0 && c != '*') {
        --FSkipChars;
        return;
    }
    switch (c) {
        case '*': FIgnorable = true; return;
        // An escaped brace or backslash goes in as text and has no effect on the group stack.
        case '\\':
        case '{':
        case '}': Text(c); return;
        case '~': Char(0x00A0); return;
        case '_': Char(0x2011); return;
        // A backslash before a line end means the same as \par.
        case '\r':
        case '\n': Word("par", false, 0); return;
        default: return;  // \- and other symbols show nothing
    }
}

// Sets the destination of the current group if the word names one. False leaves the word to Word;
// true covers words in the table, \shppict and groups to be skipped.
bool TRtfReader::Destinations(const std::string& word) {
    // \field and \fldrslt stand for plain text and \fldinst is skipped, so a field shows its
    // result and not its instruction.
    static const std::map<std::string, TDestination> Known = {{"fonttbl", TDestination::FontTable},
                                                              {"colortbl", TDestination::ColorTable},
                                                              {"pict", TDestination::Picture},
                                                              {"pn", TDestination::Numbering},
                                                              {"object", TDestination::Object},
                                                              {"objclass", TDestination::ObjectClass},
                                                              {"objdata", TDestination::ObjectData},
                                                              {"result", TDestination::Result},
                                                              {"pntext", TDestination::Skip},
                                                              {"stylesheet", TDestination::Skip},
                                                              {"info", TDestination::Skip},
                                                              {"header", TDestination::Skip},
                                                              {"footer", TDestination::Skip},
                                                              {"footnote", TDestination::Skip},
                                                              {"field", TDestination::Text},
                                                              {"fldinst", TDestination::Skip},
                                                              {"fldrslt", TDestination::Text},
                                                              {"listtable", TDestination::Skip},
                                                              {"listoverridetable", TDestination::Skip},
                                                              {"nonshppict", TDestination::Skip},
                                                              {"nonesttables", TDestination::Skip},
                                                              {"themedata", TDestination::Skip}};
    // Taken and cleared at once, because \* speaks for the next word alone.
    const bool ignorable = FIgnorable;
    FIgnorable = false;
    const TDestination current = State().Dest;
    // The picture a word processor writes for readers of shapes: its \pict
    // is read where the group stands, the \nonshppict fallback is skipped.
    if (word == "shppict") {
        if (current != TDestination::Text && current != TDestination::Result) State().Dest = TDestination::Skip;
        return true;
    }
    auto found = Known.find(word);
    if (found == Known.end()) {
        // After \* a word missing from the table closes the whole group to reading, even one Word
        // would understand. Without \* it is an ordinary word.
        if (ignorable) State().Dest = TDestination::Skip;
        return ignorable;
    }
    // A skipped group cannot be reopened from inside: the \pict within a \nonshppict stays unread.
    if (current == TDestination::Skip) return true;
    TDestination next = found->second;
    // Objects nest only their own parts; a part outside its object is skipped.
    const bool objectPart =
        next == TDestination::ObjectClass || next == TDestination::ObjectData || next == TDestination::Result;
    if (objectPart && current != TDestination::Object) next = TDestination::Skip;
    // An object starts from plain text only, so one written straight into a \result is passed
    // over.
    if (next == TDestination::Object && current != TDestination::Text) next = TDestination::Skip;
    if (next == TDestination::Object) {
        // Done before the destination changes, because AddText would drop the waiting text once it
        // is no longer Text.
        FlushBytes();
        FObject = std::make_unique<TPendingObject>();
    }
    if (next == TDestination::Picture) {
        if (current != TDestination::Text && current != TDestination::Result) next = TDestination::Skip;
        FPicture = TRichPicture{};
        // Holds for a picture whose words name no kind.
        FPicture.Kind = rpkWmf;
        FPictureHex.clear();
    }
    State().Dest = next;
    return true;
}

// Destination words go first, then the words a special destination handles itself, and what is
// left acts on the text, its formats or the document.
void TRtfReader::Word(const std::string& word, bool hasParam, int param) {
    if (Destinations(word)) return;
    TGroupState& state = State();
    switch (state.Dest) {
        case TDestination::ObjectClass:
            if (word == "u" || word == "uc") break;
            return;
        case TDestination::Skip:
        case TDestination::ObjectData: return;
        case TDestination::Numbering:
            if (word == "pnlvlblt") state.BulletSeen = true;
            return;
        case TDestination::Picture: PictureWord(word, hasParam, param); return;
        case TDestination::FontTable:
            // Names may hold Unicode characters with their fallbacks.
            if (word == "u" || word == "uc") break;
            // Name bytes still waiting belong to the entry of the current number, so they are
            // stored before \f can change it.
            FlushBytes();
            if (word == "f") {
                state.FontNumber = param;
                // Starts from scratch, so a number defined twice keeps the later definition.
                FFonts[param] = TFontEntry{};
            } else if (word == "fcharset" && FFonts.count(state.FontNumber)) {
                // The count test above keeps a \fcharset that comes before any \f from creating an
                // entry through the index operator.
                FFonts[state.FontNumber].Charset = static_cast<TFontCharset>(param);
                FFonts[state.FontNumber].CharsetGiven = true;
            } else if (word == "fprq" && FFonts.count(state.FontNumber)) {
                FFonts[state.FontNumber].Pitch = param == 1 ? fpFixed : param == 2 ? fpVariable : fpDefault;
            }
            return;
        case TDestination::ColorTable:
            // Each part is held to one byte, so that it cannot run into its neighbour when Text
            // shifts the three together.
            if (word == "red") FColorPart[0] = std::clamp(param, 0, 255);
            if (word == "green") FColorPart[1] = std::clamp(param, 0, 255);
            if (word == "blue") FColorPart[2] = std::clamp(param, 0, 255);
            return;
        default: break;
    }

    if (word == "ansicpg") {
        FAnsiCodePage = param;
    } else if (word == "mac") {
        FAnsiCodePage = 10000;
    } else if (word == "deff") {
        FDefaultFont = param;
    } else if (word == "uc") {
        state.SkipPerUnicode = std::clamp(param, 0, 16);
    } else if (word == "u") {
        FlushBytes();
        const char32_t unit = static_cast<char32_t>(param < 0 ? param + 65536 : param) & 0xFFFF;
        const int skip = state.SkipPerUnicode;
        // Characters beyond 16 bits come as two \u of a surrogate pair.
        if (FHighSurrogate && U16_IS_TRAIL(unit)) {
            const auto c = static_cast<char32_t>(U16_GET_SUPPLEMENTARY(FHighSurrogate, unit));
            // Cleared before Char, or AddText would take the high half for a lone one and show
            // U+FFFD ahead of the character.
            FHighSurrogate = 0;
            Char(c);
        } else if (U16_IS_LEAD(unit)) {
            // Empty text adds nothing itself but makes AddText report an earlier high half that
            // never found its low one.
            AddText(U"");
            FHighSurrogate = unit;
        } else {
            // A low half with no high one before it cannot be a character and shows as U+FFFD.
            Char(U_IS_SURROGATE(unit) ? U'\uFFFD' : unit);
        }
        FSkipChars = skip;
    } else if (word == "par" || word == "line") {
        // \line is read as a paragraph mark too.
        ParagraphBreak();
    } else if (word == "cell" || word == "nestcell") {
        CellEnd();
    } else if (word == "row" || word == "nestrow") {
        FPendingCell = false;  // the last cell of a row needs no separator
        ParagraphBreak();
    } else if (word == "chftn") {
        // The number is added as text in the current format, so what stands before it has to go in
        // first. The count starts at 1.
        FlushBytes();
        AddText(Utf8ToUtf32(std::to_string(++FFootnoteMarks)));
    } else if (word == "tab") {
        Char(U'\t');
    } else if (word == "bullet") {
        Char(0x2022);
    } else if (word == "emdash") {
        Char(0x2014);
    } else if (word == "endash") {
        Char(0x2013);
    } else if (word == "lquote") {
        Char(0x2018);
    } else if (word == "rquote") {
        Char(0x2019);
    } else if (word == "ldblquote") {
        Char(0x201C);
    } else if (word == "rdblquote") {
        Char(0x201D);
    } else if (word == "bin") {
        // FPos never passes the end of the input, so the subtraction cannot wrap, and a count
        // beyond the remaining bytes is refused.
        if (param < 0 || static_cast<size_t>(param) > FIn.size() - FPos) FailInvalidRtf();
        FPos += param;  // binary data outside a picture means nothing here
        // Raw bytes end any fallback that was still being skipped.
        FSkipChars = 0;
    } else {
        // The waiting bytes were read under the old format and must be added before it changes. A
        // word neither function knows has no effect.
        FlushBytes();
        CharFormatWord(word, hasParam, param);
        ParaWord(word, hasParam, param);
    }
}

void TRtfReader::CharFormatWord(const std::string& word, bool hasParam, int param) {
    TRichCharFormat& format = State().Format;
    // A bare \b or \b1 switches on, \b0 switches off.
    const bool on = !hasParam || param != 0;
    auto setStyle = [&](TFontStyle style, bool set) {
        if (set) format.Style.Include(style);
        else format.Style.Exclude(style);
    };
    if (word == "b") {
        setStyle(fsBold, on);
    } else if (word == "i") {
        setStyle(fsItalic, on);
    } else if (word == "ul") {
        setStyle(fsUnderline, on);
    } else if (word == "ulnone") {
        setStyle(fsUnderline, false);
    } else if (word == "strike") {
        setStyle(fsStrikeOut, on);
    } else if (word == "protect") {
        format.Protected = on;
    } else if (word == "fs") {
        // Sizes come in half points and are cut to whole ones: \fs25 gives 12. Without a number
        // the size is 12, and \fs0 is raised to 1.
        format.Size = std::clamp(hasParam ? param / 2 : 12, 1, 1638);
    } else if (word == "f") {
        auto font = FFonts.find(param);
        if (font != FFonts.end()) {
            // The values are copied, so the format does not follow later changes to the font
            // table.
            format.Name = font->second.Name;
            format.Charset = font->second.Charset;
            format.Pitch = font->second.Pitch;
        }
        // Kept even when the table lacks the font; CodePage then finds no entry and uses the
        // document's code page.
        State().FontNumber = param;
    } else if (word == "cf") {
        // Entry 0 and numbers past the table give colour 0; for the background the same cases give
        // -1, which means none.
        format.Color = param > 0 && param < static_cast<int>(FColors.size()) ? FColors[param] : 0;
    } else if (word == "highlight" || word == "cb") {
        format.BackColor = param > 0 && param < static_cast<int>(FColors.size()) ? FColors[param] : -1;
    } else if (word == "plain") {
        format = TRichCharFormat{};
        format.Size = 12;
        // The default font is applied through the same path as a written \f, so name, character
        // set and pitch come together.
        CharFormatWord("f", true, FDefaultFont);
    }
}

void TRtfReader::ParaWord(const std::string& word, bool hasParam, int param) {
    TRichParaFormat& para = State().Para;
    // Measures come in twentieths of a point: \li720 gives 36. Division cuts toward zero, so
    // \fi-199 gives -9.
    const int points = param / 20;
    if (word == "pard") {
        // Takes tab stops and the bullet back to their defaults along with the indents.
        para = TRichParaFormat{};
    } else if (word == "ql") {
        para.Alignment = taLeftJustify;
        // Justify is kept apart from Alignment, so each alignment word sets both and the last one
        // wins.
        para.Justify = false;
    } else if (word == "qr") {
        para.Alignment = taRightJustify;
        para.Justify = false;
    } else if (word == "qc") {
        para.Alignment = taCenter;
        para.Justify = false;
    } else if (word == "qj") {
        para.Alignment = taLeftJustify;
        para.Justify = true;
    } else if (word == "li") {
        para.LeftIndent = points;
    } else if (word == "ri") {
        para.RightIndent = points;
    } else if (word == "fi") {
        para.FirstIndent = points;
    } else if (word == "tx") {
        // Thirty-two stops are as many as a paragraph keeps.
        if (para.Tabs.size() < 32) para.Tabs.push_back(points);
    }
}

void TRtfReader::PictureWord(const std::string& word, bool hasParam, int param) {
    TRichPicture& p = FPicture;
    if (word == "dibitmap") p.Kind = rpkDib;
    else if (word == "wbitmap") {
        p.Kind = rpkBitmap;
        p.BitmapType = param;
    } else if (word == "wmetafile") {
        p.Kind = rpkWmf;
        // The mapping mode is 1 when \wmetafile has no number.
        p.MapMode = hasParam ? param : 1;
    } else if (word == "emfblip") p.Kind = rpkEmf;
    else if (word == "pngblip") p.Kind = rpkPng;
    else if (word == "jpegblip") p.Kind = rpkJpeg;
    else if (word == "picw") p.Width = param;
    else if (word == "pich") p.Height = param;
    else if (word == "picwgoal") p.GoalWidth = param;
    else if (word == "pichgoal") p.GoalHeight = param;
    else if (word == "picscalex") p.ScaleX = std::clamp(param, 1, 1000);
    else if (word == "picscaley") p.ScaleY = std::clamp(param, 1, 1000);
    else if (word == "wbmwidthbytes") p.BitmapWidthBytes = param;
    else if (word == "wbmbitspixel") p.BitsPerPixel = param;
    else if (word == "wbmplanes") p.Planes = param;
    else if (word == "bin") {
        if (param < 0 || static_cast<size_t>(param) > FIn.size() - FPos) FailInvalidRtf();
        if (!FPictureHex.empty()) FailInvalidRtf();  // hex and binary data mixed
        // Binary data goes straight into the picture, and a second \bin adds to the first.
        p.Data.append(FIn.substr(FPos, param));
        FPos += param;
    }
}

void TRtfReader::Text(char c) {
    if (FSkipChars > 0) {
        --FSkipChars;
        return;
    }
    // Text after \* cancels it, so a later word is not taken for a destination to skip.
    FIgnorable = false;
    switch (State().Dest) {
        case TDestination::Text:
        case TDestination::Result:
            if (c == '\t') {
                // Goes through Char, which first writes out the bytes before it and so keeps the
                // order.
                Char(U'\t');
            } else {
                // Plain bytes join those from \'hh in one buffer, since a two-byte character may
                // have one half written each way.
                FBytes += c;
            }
            return;
        case TDestination::FontTable:
            // Here the semicolon ends a name and is dropped. One written as \'3b does not come
            // this way and stays in the name.
            if (c == ';') {
                FlushBytes();
            } else {
                FBytes += c;
            }
            return;
        case TDestination::ColorTable:
            if (c == ';') {
                // Red sits in the lowest byte: \red255\green128\blue0 gives 255 + 128 * 256 =
                // 33023.
                FColors.push_back(static_cast<TColor>(FColorPart[0] | FColorPart[1] << 8 | FColorPart[2] << 16));
                // A part the next entry leaves out counts as 0.
                FColorPart[0] = FColorPart[1] = FColorPart[2] = 0;
            }
            return;
        // Digits are only collected here; HexToBytes checks them when the picture is finished.
        case TDestination::Picture: FPictureHex += c; return;
        case TDestination::ObjectClass:
            if (FObject)
                for (char32_t u : CodePageToUtf32(std::string(1, c), FAnsiCodePage))
                    AppendToName(FObject->ClassName, u);
            return;
        case TDestination::ObjectData:
            if (FObject) FObject->DataHex += c;
            return;
        default: return;
    }
}

// Text before any \f is in the default font.
const TFontEntry* TRtfReader::CurrentFont() const {
    // Inside the font table only the entry being defined counts, even if its number is still -1;
    // the default font stands in elsewhere. Null means that the table has no such number.
    const TGroupState& state = FStack.back();
    auto font =
        FFonts.find(state.FontNumber >= 0 || state.Dest == TDestination::FontTable ? state.FontNumber : FDefaultFont);
    return font == FFonts.end() ? nullptr : &font->second;
}

// A font's character set has the last word, unless ICU has no converter for it.
int TRtfReader::CodePage() const {
    const TFontEntry* font = CurrentFont();
    // Character set 204 gives 1251, for example, and 0 gives 1252 even in a document marked \mac.
    const int own = font && font->CharsetGiven ? CodePageOf(font->Charset) : 0;
    return own && IsKnownCodePage(own) ? own : FAnsiCodePage;
}

// Text in the Symbol font holds the font's own codes (Greek letters and
// mathematical signs at Latin positions), whatever its character set says.
// The font the text is given is the one it shows in: a \f of a font the
// table lacks keeps the font before it, and so does the recoding.
bool TRtfReader::InSymbolFont() const {
    // In the font table the bytes spell a font's name and are not its codes, so recoding does not
    // apply there.
    return FStack.back().Dest != TDestination::FontTable && SameText(FStack.back().Format.Name, "Symbol");
}

// Decodes the waiting bytes as one run and sends them where the current destination wants them.
// Callers run it before they change a format, a font number or the group stack.
void TRtfReader::FlushBytes() {
    if (FBytes.empty() || FStack.empty()) return;
    const std::string bytes = std::move(FBytes);
    // A moved-from string may hold anything, so it is emptied explicitly.
    FBytes.clear();
    std::u32string text;
    if (InSymbolFont()) {
        for (char byte : bytes) text += SymbolCharToUnicode(static_cast<uint8_t>(byte));
    } else {
        text = CodePageToUtf32(bytes, CodePage());
    }
    if (State().Dest == TDestination::FontTable) {
        auto font = FFonts.find(State().FontNumber);
        // Control characters are no part of a font's name.
        if (font != FFonts.end())
            for (char32_t c : text) AppendToName(font->second.Name, c);
        return;
    }
    AddText(text);
}

// Takes a character that is already Unicode, past the code page, and routes it by destination to a
// font name, a class name or the text.
void TRtfReader::Char(char32_t c) {
    const TDestination dest = State().Dest;
    if (dest == TDestination::FontTable) {
        auto font = FFonts.find(State().FontNumber);
        if (font != FFonts.end()) AppendToName(font->second.Name, c);
        return;
    }
    if (dest == TDestination::ObjectClass) {
        if (FObject) AppendToName(FObject->ClassName, c);
        return;
    }
    if (dest != TDestination::Text && dest != TDestination::Result) return;
    // Bytes read earlier stand before this character.
    FlushBytes();
    // Writers give Symbol characters as \u of the private-use block F020-F0FF.
    if (c >= 0xF020 && c <= 0xF0FF && InSymbolFont()) c = SymbolCharToUnicode(static_cast<uint8_t>(c & 0xFF));
    AddText(std::u32string(1, c));
}

void TRtfReader::AddText(std::u32string_view text) {
    if (State().Dest != TDestination::Text && State().Dest != TDestination::Result) return;
    if (State().Dest == TDestination::Result && FObject) return;  // an object shows its picture only
    // A high surrogate that anything but its low half follows is still a
    // character, shown as U+FFFD.
    if (FHighSurrogate) {
        // Cleared before the nested call, which would otherwise arrive here again without end.
        FHighSurrogate = 0;
        AddText(U"\uFFFD");
    }
    if (text.empty()) return;
    // Now that text follows, the mark or tab held back takes its place in front of it.
    EmitPendingBreak();
    if (!FHasContent) FDocument.SetDefaultFormat(State().Format);
    FHasContent = true;
    FDocument.Append(text, State().Format);
}

void TRtfReader::ParagraphBreak() {
    if (State().Dest != TDestination::Text) return;
    FlushBytes();
    // A mark already waiting is written now, so two \par in a row leave an empty paragraph between
    // them.
    EmitPendingBreak();
    // The new mark is not in the text yet, so the last paragraph is still the one it ends.
    FDocument.SetLastParaFormat(State().Para);
    FPendingBreak = true;
    // The mark is written later, when the current format may be another one.
    FBreakFormat = State().Format;
}

// Without table layout a row reads as a paragraph of cells separated by tabs,
// as plain-text views show tables.
void TRtfReader::CellEnd() {
    if (State().Dest != TDestination::Text) return;
    FlushBytes();
    // Writes the tab of an earlier cell, so empty cells keep their place: "a\cell\cell b" becomes
    // a, two tabs, b.
    EmitPendingBreak();
    FPendingCell = true;
}

// A paragraph mark ends a paragraph; only what follows it makes a new one,
// so the mark that ends the text adds no empty paragraph.
void TRtfReader::EmitPendingBreak() {
    // A tab and a mark never wait together, because CellEnd and ParagraphBreak each call this
    // before they set their own flag.
    if (FPendingCell) {
        FPendingCell = false;
        if (!FHasContent) FDocument.SetDefaultFormat(State().Format);
        FHasContent = true;
        FDocument.Append(U"\t", State().Format);
    }
    if (!FPendingBreak) return;
    FPendingBreak = false;
    if (!FHasContent) FDocument.SetDefaultFormat(FBreakFormat);
    FHasContent = true;
    // The mark is two characters long, and both take the format saved when it was read.
    FDocument.Append(U"\r\n", FBreakFormat);
}

void TRtfReader::FinishPicture(TGroupState& closing) {
    // Without digits, Data already holds what \bin brought.
    if (!FPictureHex.empty()) FPicture.Data = HexToBytes(FPictureHex);
    FPictureHex.clear();
    // Words that belong to another kind of picture are not kept: writing
    // would not say them again.
    const TRichPicture defaults;
    if (FPicture.Kind != rpkBitmap) {
        FPicture.BitmapType = defaults.BitmapType;
        FPicture.BitmapWidthBytes = defaults.BitmapWidthBytes;
        FPicture.BitsPerPixel = defaults.BitsPerPixel;
        FPicture.Planes = defaults.Planes;
    }
    if (FPicture.Kind != rpkWmf) FPicture.MapMode = defaults.MapMode;
    auto picture = std::make_shared<const TRichObject>(std::move(FPicture));
    FPicture = TRichPicture{};
    // A picture inside a \result becomes the object's appearance and does not enter the text; if
    // there are several, the last one stays.
    if (State().Dest == TDestination::Result) {
        if (FObject) FObject->Shown = std::move(picture);
        return;
    }
    EmitPendingBreak();
    // The picture's own group has been popped, so its format comes from the closing state and not
    // from State().
    if (!FHasContent) FDocument.SetDefaultFormat(closing.Format);
    FHasContent = true;
    FDocument.AppendObject(std::move(picture), closing.Format);
}

void TRtfReader::FinishObject() {
    // Leaves FObject null, so AddText no longer holds back text on its account.
    std::unique_ptr<TPendingObject> object = std::move(FObject);
    // An object with nothing to show it by cannot stand in the text.
    if (!object || !object->Shown) return;
    // The data is decoded only here, so bad digits fail only for an object that has a picture.
    auto made =
        std::make_shared<const TRichObject>(object->ClassName, HexToBytes(object->DataHex), object->Shown->Picture());
    // The object's group is closed by now, so the object takes the format of the text around it.
    EmitPendingBreak();
    if (!FHasContent) FDocument.SetDefaultFormat(State().Format);
    FHasContent = true;
    FDocument.AppendObject(std::move(made), State().Format);
}

}  // namespace

// Tests the very first bytes and skips no blanks, while Read passes over leading ones before it
// asks. Data shorter than five bytes gives false.
bool IsRichText(std::string_view data) { return data.substr(0, 5) == "{\\rtf"; }

TRichDocument ReadRichText(std::string_view rtf) { return TRtfReader(rtf).Read(); }
