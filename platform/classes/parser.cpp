/*
 * Splits the whole text of a form file into tokens, one ahead of the caller. The constructor loads
 * the stream into FText and reads the first token; NextToken then skips blanks, picks a reader by
 * the first character and leaves the kind, line, raw text and, for strings, UTF-16 characters in
 * fields that the Token... accessors convert on demand. Binary data bypasses the tokens:
 * HexToBinary reads FText directly from FPos, so it must be called while '{' is the current token.
 * Errors carry FTokenLine, which is why the readers keep it current.
 */
#include "platform/classes/parser.h"

#include <unicode/utf16.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <locale.h>

#include "platform/rtl/ascii_chars.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/streams.h"
#include "platform/rtl/text.h"
#include "platform/rtl/unicode.h"

namespace {

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool IsIdentChar(char c) { return IsLetter(c) || IsDigit(c); }

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// The Unicode character of each Windows-1252 byte, and the same pairs sorted
// by character for the way back.
struct TAnsiTable {
    // Indexed by byte, while ByWide is searched by character; both are filled once, on the first
    // call of AnsiTable.
    std::array<char16_t, 256> Wide{};
    std::array<std::pair<char16_t, Byte>, 256> ByWide{};

    TAnsiTable() {
        for (int b = 0; b < 256; ++b) {
            Wide[b] = static_cast<char16_t>(CodePageToUtf32(std::string(1, static_cast<char>(b)), 1252).at(0));
            ByWide[b] = {Wide[b], static_cast<Byte>(b)};
        }
        std::sort(ByWide.begin(), ByWide.end());
    }
};

const TAnsiTable& AnsiTable() {
    static const TAnsiTable table;
    return table;
}

// Characters above U+FFFF become a surrogate pair: U+1F600 is stored as D83D DE00.
void AppendCodePoint(std::u16string& out, UChar32 c) {
    if (c <= 0xFFFF) {
        out.push_back(static_cast<char16_t>(c));
    } else {
        out.push_back(static_cast<char16_t>(U16_LEAD(c)));
        out.push_back(static_cast<char16_t>(U16_TRAIL(c)));
    }
}

// Numbers in form files always use '.', whatever the process locale says.
locale_t CLocale() {
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

}  // namespace

char16_t AnsiCharToWide(Byte ansi) { return AnsiTable().Wide[ansi]; }

// Returns the byte, or -1. ASCII skips the search. Byte 0 in the search key sorts before any other
// pair of the same character, so lower_bound lands on the character's entry if there is one.
int WideCharToAnsi(char16_t wide) {
    if (wide < 0x80) return wide;
    const auto& pairs = AnsiTable().ByWide;
    const auto it = std::lower_bound(pairs.begin(), pairs.end(), std::pair<char16_t, Byte>{wide, 0});
    return it != pairs.end() && it->first == wide ? it->second : -1;
}

TParser::TParser(TStream& stream) {
    char chunk[4096];
    for (Int64 n; (n = stream.Read(chunk, sizeof chunk)) > 0;) FText.append(chunk, static_cast<size_t>(n));
    NextToken();
}

void TParser::Error(const String& message) const {
    throw EParserError(message + " on line " + std::to_string(FTokenLine));
}

void TParser::SkipBlanks() {
    while (FPos < FText.size() && IsBlank(FText[FPos])) {
        if (FText[FPos] == '\n') ++FLine;
        ++FPos;
    }
}

// FFloatType and FWide are cleared first, so no suffix or characters of the previous token survive
// into this one.
char TParser::NextToken() {
    SkipBlanks();
    FTokenStart = FPos;
    FTokenLine = FLine;
    FFloatType = 0;
    FWide.clear();
    if (FPos >= FText.size()) {
        FToken = toEOF;
    } else {
        const char c = FText[FPos];
        // A minus belongs to the number only when a digit follows directly: "-5" is one token, "-
        // 5" is two.
        const bool negativeNumber = c == '-' && FPos + 1 < FText.size() && IsDigit(FText[FPos + 1]);
        if (IsLetter(c)) {
            ReadSymbol();
        } else if (IsDigit(c) || negativeNumber) {
            ReadNumber();
        } else if (c == '\'' || c == '#') {
            ReadStringToken();
        } else {
            FToken = c;
            ++FPos;
        }
    }
    // The raw slice keeps quotes and number suffixes; TokenString therefore uses FWide for
    // strings.
    FTokenText.assign(FText, FTokenStart, FPos - FTokenStart);
    return FToken;
}

void TParser::ReadSymbol() {
    while (FPos < FText.size() && IsIdentChar(FText[FPos])) ++FPos;
    FToken = toSymbol;
}

void TParser::ReadNumber() {
    auto digits = [this] {
        while (FPos < FText.size() && IsDigit(FText[FPos])) ++FPos;
    };
    // Yields '\0' past the end, so the lookahead below needs no bounds checks.
    auto at = [this](size_t pos) { return pos < FText.size() ? FText[pos] : '\0'; };
    FToken = toInteger;
    if (FText[FPos] == '-') ++FPos;
    digits();
    if (at(FPos) == '.' && IsDigit(at(FPos + 1))) {
        ++FPos;
        digits();
        FToken = toFloat;
    }
    if (at(FPos) == 'e' || at(FPos) == 'E') {
        // The exponent is taken only if a digit follows the optional sign. "1e+5" is one float,
        // but "1e" gives the integer 1 and leaves "e" for the next token.
        const size_t sign = at(FPos + 1) == '+' || at(FPos + 1) == '-' ? 1 : 0;
        if (IsDigit(at(FPos + 1 + sign))) {
            FPos += 1 + sign;
            digits();
            FToken = toFloat;
        }
    }
    // Setting bit 0x20 folds the suffix to lower case. It counts only at the end of the word: "5d"
    // is a float with suffix d, "5day" is the integer 5 and then a symbol.
    const char suffix = static_cast<char>(at(FPos) | 0x20);
    if ((suffix == 's' || suffix == 'c' || suffix == 'd') && !IsIdentChar(at(FPos + 1))) {
        FFloatType = suffix;
        FToken = toFloat;
        ++FPos;
    }
}

void TParser::ReadStringToken() {
    while (FPos < FText.size() && (FText[FPos] == '\'' || FText[FPos] == '#')) {
        if (FText[FPos] == '\'') {
            ReadQuoted();
        } else {
            ReadCharCode();
        }
    }
    // An empty string passes this test and is a toString.
    const bool ansi = std::all_of(FWide.begin(), FWide.end(), [](char16_t c) { return WideCharToAnsi(c) >= 0; });
    FToken = ansi ? toString : toWString;
}

void TParser::ReadQuoted() {
    ++FPos;
    for (;;) {
        if (FPos >= FText.size() || FText[FPos] == '\n' || FText[FPos] == '\r') {
            FTokenLine = FLine;
            Error("Unterminated string");
        }
        if (FText[FPos] == '\'') {
            // A second quote right after the first stands for one quote character; anything else
            // ends the run.
            ++FPos;
            if (FPos >= FText.size() || FText[FPos] != '\'') return;
            FWide.push_back(u'\'');
            ++FPos;
            continue;
        }
        size_t next = FPos;
        UChar32 c = NextUtf8Char(FText, next);
        // Not UTF-8: the byte is taken as Windows-1252, as older files hold.
        if (c < 0) c = AnsiCharToWide(static_cast<Byte>(FText[FPos]));
        AppendCodePoint(FWide, c);
        FPos = next;
    }
}

void TParser::ReadCharCode() {
    const size_t start = ++FPos;
    // The loop stops once the code passes 0x10FFFF, so a long row of digits cannot overflow it.
    UChar32 code = 0;
    while (FPos < FText.size() && IsDigit(FText[FPos]) && code <= 0x10FFFF) code = code * 10 + (FText[FPos++] - '0');
    if (FPos == start || code > 0x10FFFF) {
        FTokenLine = FLine;
        Error("Invalid character code");
    }
    // Codes up to 255 are bytes, larger ones characters: #128 and #8364 both give the euro sign,
    // U+20AC.
    if (code <= 0xFF) {
        FWide.push_back(AnsiCharToWide(static_cast<Byte>(code)));
    } else {
        AppendCodePoint(FWide, code);
    }
}

String TParser::TokenString() const {
    if (FToken == toString || FToken == toWString) return Utf16ToUtf8(FWide);
    return FTokenText;
}

// The whole token must be consumed, so "1.5" raises "Number expected" instead of yielding 1.
Int64 TParser::TokenInt() const {
    Int64 value = 0;
    const char* end = FTokenText.data() + FTokenText.size();
    const auto result = std::from_chars(FTokenText.data(), end, value);
    if (result.ec == std::errc::result_out_of_range) Error("Integer out of range");
    if (result.ec != std::errc() || result.ptr != end) Error("Number expected");
    return value;
}

Extended TParser::TokenFloat() const {
    if (FToken != toFloat && FToken != toInteger) Error("Number expected");
    char* end = nullptr;
    Extended value;
    // Parsing stops at the suffix letter, which is still in FTokenText.
    if (FFloatType == 's') {
        value = strtof_l(FTokenText.c_str(), &end, CLocale());
    } else if (FFloatType != 0) {
        value = strtod_l(FTokenText.c_str(), &end, CLocale());
    } else {
        value = strtold_l(FTokenText.c_str(), &end, CLocale());
    }
    if (std::isinf(value)) Error("Number out of range");
    return value;
}

bool TParser::TokenSymbolIs(const String& symbol) const { return FToken == toSymbol && SameText(FTokenText, symbol); }

void TParser::CheckToken(char token) const {
    if (FToken == token) return;
    // No case needs a break, because Error does not return.
    switch (token) {
        case toSymbol: Error("Identifier expected");
        case toString:
        case toWString: Error("String expected");
        case toInteger:
        case toFloat: Error("Number expected");
        default: Error(String("'") + token + "' expected");
    }
}

void TParser::CheckTokenSymbol(const String& symbol) const {
    if (!TokenSymbolIs(symbol)) Error("'" + symbol + "' expected");
}

void TParser::HexToBinary(TStream& stream) {
    Byte chunk[1024];
    size_t filled = 0;
    // Holds the first digit of a pair until the second arrives, -1 when none is waiting: "4F"
    // stores 4, then writes 0x4F.
    int high = -1;
    for (;;) {
        SkipBlanks();
        FTokenLine = FLine;
        if (FPos >= FText.size()) Error("Invalid binary value");
        const char c = FText[FPos++];
        if (c == '}') break;
        const int digit = HexValue(c);
        if (digit < 0) Error("Invalid binary value");
        if (high < 0) {
            high = digit;
            continue;
        }
        chunk[filled++] = static_cast<Byte>(high << 4 | digit);
        high = -1;
        if (filled == sizeof chunk) {
            stream.WriteBuffer(chunk, static_cast<Int64>(filled));
            filled = 0;
        }
    }
    // An odd number of digits is an error. Full chunks written before an error stay in the stream.
    if (high >= 0) Error("Invalid binary value");
    stream.WriteBuffer(chunk, static_cast<Int64>(filled));
    NextToken();
}
