/*
 * Converts forms between their binary stream and a readable text, in both directions. Towards
 * text, a recursive walk takes tagged values from a TReader and appends their text to one string,
 * passing the indentation level down. Towards binary, a recursive descent over the parser's tokens
 * writes values through a TWriter into a memory stream. Either way the caller's output is written
 * only after the whole conversion has succeeded, so malformed input leaves it untouched. Objects,
 * lists and collections count themselves in a depth with a fixed limit, which bounds the
 * recursion.
 */
#include "platform/classes/form_text.h"

#include <unicode/utf16.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <limits>

#include "platform/classes/extended.h"
#include "platform/classes/filer.h"
#include "platform/classes/little_endian.h"
#include "platform/classes/parser.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/streams.h"
#include "platform/rtl/unicode.h"

namespace {

// Deeper nesting than any form has; it keeps hostile input off the stack's end.
constexpr int MaxNesting = 100;
// Characters of a string per line, and bytes of binary data per line.
constexpr size_t StringLineLength = 64;
constexpr size_t BinaryLineBytes = 32;
const char* const LineBreak = "\r\n";

String Indent(int level) { return String(static_cast<size_t>(level) * 2, ' '); }

// The shortest text that reads back as the same number; it always shows that
// it is a float (a point or an exponent), even with a suffix to come.
template <class F>
String FloatText(F value) {
    // Infinities and NaN have no spelling in the text form, so they are refused.
    if (!std::isfinite(value)) throw EReadError("Invalid property value");
    char text[64];
    // Without a format, to_chars takes the shorter of plain and exponent notation, so even extreme
    // values stay well within the array.
    const auto result = std::to_chars(text, text + sizeof text, value);
    String s(text, result.ptr);
    for (char& c : s)
        if (c == 'e') c = 'E';
    // to_chars writes 5.0 as 5, which would read back as an integer, so .0 is added; 1E+20 is left
    // alone.
    if (s.find_first_of(".E") == String::npos) s += ".0";
    return s;
}

// The raw value counts ten-thousandths: -12500 gives -1.25c, and 30000 gives 3c with no point at
// all.
String CurrencyText(Int64 raw) {
    const bool negative = raw < 0;
    // Negating in unsigned arithmetic also works for the smallest Int64, whose magnitude does not
    // fit in Int64.
    const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(raw) : static_cast<uint64_t>(raw);
    String s = (negative ? "-" : "") + std::to_string(magnitude / 10000);
    // Adding 10000 and dropping the first digit keeps leading zeros: a remainder of 25 becomes
    // 10025 and then 0025.
    String fraction = std::to_string(magnitude % 10000 + 10000).substr(1);
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    if (!fraction.empty()) s += "." + fraction;
    return s + "c";
}

// One piece of a string: printable ASCII inside quotes, everything else as
// character codes (the Windows-1252 byte where there is one, so that the text
// stays ASCII). The few C1 controls without a byte stay inside the quotes.
String StringPiece(const std::u16string& units, size_t begin, size_t end) {
    // The loop would produce nothing here, yet an empty string still needs a token.
    if (begin == end) return "''";
    String out;
    bool quoted = false;
    // Emits a quote only when the state changes, so neighbouring characters share one pair: A, a
    // line feed and B give 'A'#10'B'.
    auto quote = [&](bool on) {
        if (quoted != on) out += '\'';
        quoted = on;
    };
    const auto length = static_cast<int32_t>(end);
    for (auto i = static_cast<int32_t>(begin); i < length;) {
        UChar32 c = 0;
        // Advances i itself, by two units for a surrogate pair, which it joins into one code
        // point. A surrogate without its partner comes back as its own value.
        U16_NEXT(units.data(), i, length, c);
        if (c >= 32 && c < 127) {
            quote(true);
            out += static_cast<char>(c);
            // A quote inside quotes is doubled: It's becomes 'It''s'.
            if (c == '\'') out += '\'';
            continue;
        }
        // The euro sign has the byte 128 and is written #128. Code points above FFFF have no byte
        // and go by their own number: U+1F600 becomes #128512.
        const int ansi = c <= 0xFFFF ? WideCharToAnsi(static_cast<char16_t>(c)) : -1;
        // This keeps each number below 256 in the output a Windows-1252 byte; characters without
        // one are numbered only from 256 up.
        if (ansi < 0 && c < 256) {
            quote(true);
            AppendUtf8(out, char32_t(c));
            continue;
        }
        quote(false);
        out += '#' + std::to_string(ansi >= 0 ? ansi : c);
    }
    quote(false);
    return out;
}

// Turns one binary object tree into text. The level passed between the methods is only
// indentation; FDepth counts the open objects, lists and collections, and the two can differ,
// since an item's properties are indented two levels but add nothing to the depth.
class TBinaryToText {
public:
    explicit TBinaryToText(TStream& input) : FReader(input) {}

    String Convert() {
        FReader.ReadSignature();
        ConvertObject(0);
        // A member is not moved out by a plain return, so the move saves copying the whole text.
        // The converter is used up afterwards.
        return std::move(FText);
    }

private:
    // The outermost object counts as 1, so 100 levels pass and the next one raises. Each construct
    // lowers the count when it closes; after an exception that is skipped, but the conversion is
    // over anyway.
    void Enter() {
        if (++FDepth > MaxNesting) throw EReadError("Invalid stream format");
    }

    // Called before a buffer is sized by a length from the stream, and before binary data is
    // converted.
    void CheckLength(Int64 count) {
        if (count > FReader.BytesLeft()) throw EReadError("Stream read error");
    }

    Int64 ReadLength32() {
        Byte b[4];
        FReader.Read(b, 4);
        return FromLittleEndian<uint32_t>(b);
    }

    // The stream holds an optional prefix, the class name, the object's name, the properties with
    // an end mark, then the child objects with another.
    void ConvertObject(int level) {
        Enter();
        TFilerFlags flags;
        Integer childPos = 0;
        FReader.ReadPrefix(flags, childPos);
        // The class comes first in the stream, but the text puts the name in front: object
        // Button1: TButton.
        const String className = FReader.ReadStr();
        const String name = FReader.ReadStr();
        FText += Indent(level);
        // The text has room for one keyword, so inline takes precedence over inherited.
        FText += flags.Contains(ffInline) ? "inline " : flags.Contains(ffInherited) ? "inherited " : "object ";
        if (!name.empty()) FText += name + ": ";
        FText += className;
        if (flags.Contains(ffChildPos)) FText += " [" + std::to_string(childPos) + "]";
        FText += LineBreak;
        while (!FReader.EndOfList()) ConvertProperty(level + 1);
        // EndOfList only peeks, so the mark must be consumed before the children can be read. The
        // test also suits names, because a zero length byte equals vaNull.
        FReader.ReadListEnd();
        while (!FReader.EndOfList()) ConvertObject(level + 1);
        FReader.ReadListEnd();
        FText += Indent(level) + "end" + LineBreak;
        --FDepth;
    }

    void ConvertProperty(int level) {
        FText += Indent(level) + FReader.ReadStr() + " =";
        ConvertValue(level, false);
        FText += LineBreak;
    }

    // The value goes on after "Name =" (a blank first), or, in a list, where
    // the item's line begins.
    void ConvertValue(int level, bool listItem) {
        const char* const lead = listItem ? "" : " ";
        const TValueType kind = FReader.ReadValue();
        switch (kind) {
            case vaList: {
                Enter();
                FText += lead;
                FText += '(';
                // Each item starts a line of its own one level deeper, and the closing parenthesis
                // follows the last item directly. An empty list gives ().
                while (!FReader.EndOfList()) {
                    FText += LineBreak + Indent(level + 1);
                    ConvertValue(level + 1, true);
                }
                FReader.ReadListEnd();
                FText += ')';
                --FDepth;
                break;
            }
            case vaInt8:
            case vaInt16:
            case vaInt32:
            case vaInt64: {
                // The kind byte is already consumed, so ReadInt64, which expects to take it
                // itself, cannot be used.
                Byte b[8];
                const size_t size = kind == vaInt8 ? 1 : kind == vaInt16 ? 2 : kind == vaInt32 ? 4 : 8;
                FReader.Read(b, static_cast<Int64>(size));
                const Int64 value = size == 1   ? FromLittleEndian<int8_t>(b)
                                    : size == 2 ? FromLittleEndian<int16_t>(b)
                                    : size == 4 ? FromLittleEndian<int32_t>(b)
                                                : FromLittleEndian<int64_t>(b);
                FText += lead + std::to_string(value);
                break;
            }
            case vaExtended: {
                TExtended80 bytes;
                FReader.Read(bytes.data(), 10);
                FText += lead + FloatText(Extended80ToExtended(bytes));
                break;
            }
            case vaSingle: {
                Byte b[4];
                FReader.Read(b, 4);
                // Formatted as a float and not widened first, so 0.1 stays 0.1s instead of showing
                // the longer digits of the nearest double. The suffix lets the way back choose
                // vaSingle again.
                FText += lead + FloatText(std::bit_cast<float>(FromLittleEndian<uint32_t>(b))) + "s";
                break;
            }
            case vaDate: {
                Byte b[8];
                FReader.Read(b, 8);
                FText += lead + FloatText(std::bit_cast<double>(FromLittleEndian<uint64_t>(b))) + "d";
                break;
            }
            case vaCurrency: {
                Byte b[8];
                FReader.Read(b, 8);
                FText += lead + CurrencyText(FromLittleEndian<int64_t>(b));
                break;
            }
            case vaString:
            case vaLString:
            case vaWString:
            case vaUTF8String: ConvertString(kind, level, listItem); break;
            case vaIdent: FText += lead + FReader.ReadStr(); break;
            // lead and a literal are both char pointers, which cannot be added, so one side is
            // made a String.
            case vaFalse: FText += lead + String("False"); break;
            case vaTrue: FText += lead + String("True"); break;
            case vaNil: FText += lead + String("nil"); break;
            case vaNull: FText += lead + String("Null"); break;
            case vaBinary: ConvertBinary(level, lead); break;
            case vaSet: {
                FText += lead + String("[");
                // The separator is empty for the first name only. An empty name ends the set, so a
                // set without names gives [].
                for (String name = FReader.ReadStr(), separator; !name.empty(); name = FReader.ReadStr()) {
                    FText += separator + name;
                    separator = ", ";
                }
                FText += ']';
                break;
            }
            case vaCollection: ConvertCollection(level, lead); break;
            default: throw EReadError("Invalid property value");
        }
    }

    // Brings all string kinds to UTF-16, so that cutting lines and choosing character codes work
    // on the same units.
    std::u16string ReadStringUnits(TValueType kind) {
        std::u16string units;
        if (kind == vaWString) {
            const Int64 count = ReadLength32();
            // The count is in units of two bytes, and it is checked before the buffer grows to
            // that size.
            CheckLength(count * 2);
            units.resize(static_cast<size_t>(count));
            for (auto& unit : units) {
                Byte b[2];
                FReader.Read(b, 2);
                unit = FromLittleEndian<uint16_t>(b);
            }
            return units;
        }
        Int64 length;
        if (kind == vaString) {
            Byte b;
            FReader.Read(&b, 1);
            length = b;
        } else {
            length = ReadLength32();
        }
        CheckLength(length);
        std::string bytes(static_cast<size_t>(length), '\0');
        FReader.Read(bytes.data(), length);
        if (kind == vaUTF8String) return Utf8ToUtf16(bytes);
        // Each byte gives one unit. The cast matters because char may be signed, which would make
        // bytes from 128 up negative.
        for (char b : bytes) units.push_back(AnsiCharToWide(static_cast<Byte>(b)));
        return units;
    }

    // A long string is cut into lines of 64 characters joined by " +"; the
    // first line of a property's string starts below the property's name.
    void ConvertString(TValueType kind, int level, bool listItem) {
        const std::u16string units = ReadStringUnits(kind);
        if (units.size() <= StringLineLength) {
            FText += (listItem ? "" : " ") + StringPiece(units, 0, units.size());
            return;
        }
        // A list item already stands at the start of its line, so its later lines keep that level;
        // a property's string goes one level below the name.
        const String continuation = LineBreak + Indent(listItem ? level : level + 1);
        if (!listItem) FText += continuation;
        // 150 characters give lines of 64, 64 and 22.
        for (size_t begin = 0; begin < units.size();) {
            size_t end = std::min(begin + StringLineLength, units.size());
            // A cut between the halves of a surrogate pair moves back one unit, so that line has
            // 63. Otherwise each half would be written as a character of its own.
            if (end < units.size() && U16_IS_LEAD(units[end - 1]) && U16_IS_TRAIL(units[end])) --end;
            if (begin > 0) FText += " +" + continuation;
            FText += StringPiece(units, begin, end);
            begin = end;
        }
    }

    void ConvertBinary(int level, const char* lead) {
        static const char hexDigits[] = "0123456789ABCDEF";
        Int64 count = ReadLength32();
        CheckLength(count);
        FText += lead + String("{");
        // 40 bytes give one line of 64 hex digits and one of 16; the brace closes right behind the
        // last digit, and an empty block gives {}.
        while (count > 0) {
            Byte line[BinaryLineBytes];
            const Int64 n = std::min<Int64>(count, BinaryLineBytes);
            FReader.Read(line, n);
            FText += LineBreak + Indent(level + 1);
            for (Int64 i = 0; i < n; ++i) {
                FText += hexDigits[line[i] >> 4];
                FText += hexDigits[line[i] & 15];
            }
            count -= n;
        }
        FText += '}';
    }

    void ConvertCollection(int level, const char* lead) {
        Enter();
        FText += lead + String("<");
        while (!FReader.EndOfList()) {
            FText += LineBreak + Indent(level + 1) + "item";
            // The integer before an item's list is optional. The kind is only peeked at, so a
            // vaList is still there for ReadListBegin.
            const TValueType next = FReader.NextValue();
            if (next == vaInt8 || next == vaInt16 || next == vaInt32)
                FText += " [" + std::to_string(FReader.ReadInteger()) + "]";
            FReader.ReadListBegin();
            FText += LineBreak;
            while (!FReader.EndOfList()) ConvertProperty(level + 2);
            FReader.ReadListEnd();
            // No line break follows: the next item begins with its own, and after the last one the
            // closing bracket stands right behind end.
            FText += Indent(level + 1) + "end";
        }
        FReader.ReadListEnd();
        FText += '>';
        --FDepth;
    }

    TReader FReader;
    String FText;
    int FDepth = 0;
};

// Parses the text and writes the binary form as it goes. The methods for objects, sets, lists and
// collections are entered on the construct's first token and leave the parser on the token behind
// it, so callers can test Token() at once.
class TTextToBinary {
public:
    explicit TTextToBinary(TStream& input) : FParser(input), FWriter(FOutput) {}

    // The binary form, in a stream of its own until it is complete.
    TMemoryStream& Convert() {
        FWriter.WriteSignature();
        ConvertObject();
        // The writer is still alive when the caller reads FOutput, so without this flush the bytes
        // left in its buffer would be missing there.
        FWriter.FlushBuffer();
        return FOutput;
    }

private:
    // Counts the same constructs as the other converter, so nesting accepted in one direction is
    // accepted in the other.
    void Enter() {
        if (++FDepth > MaxNesting) FParser.Error("Nesting too deep");
    }

    // Names are short strings in the binary form.
    void WriteName(const String& name) {
        // Tested before WriteStr applies its own limit, so the error is raised through the parser.
        if (name.size() > 255) FParser.Error("Identifier too long");
        FWriter.WriteStr(name);
    }

    String Identifier() {
        FParser.CheckToken(toSymbol);
        String name = FParser.TokenString();
        FParser.NextToken();
        return name;
    }

    // A name with dots in it (Font.Name, Form2.Table1).
    String DottedIdentifier() {
        String name = Identifier();
        while (FParser.Token() == '.') {
            FParser.NextToken();
            name += "." + Identifier();
        }
        return name;
    }

    // Entered on the opening bracket itself and left behind the closing one. It serves child
    // positions and the numbers of collection items.
    Integer BracketedInteger() {
        FParser.NextToken();
        FParser.CheckToken(toInteger);
        const Int64 value = FParser.TokenInt();
        // Without this test the cast below would wrap: 4294967296 would turn into 0.
        if (value < std::numeric_limits<Integer>::min() || value > std::numeric_limits<Integer>::max())
            FParser.Error("Integer out of range");
        FParser.NextToken();
        FParser.CheckToken(']');
        FParser.NextToken();
        return static_cast<Integer>(value);
    }

    // Nothing separates an object's properties from its children, so one of these words ends the
    // properties. A property name therefore cannot begin with one of them.
    bool AtObject() const {
        return FParser.TokenSymbolIs("object") || FParser.TokenSymbolIs("inherited") || FParser.TokenSymbolIs("inline");
    }

    void ConvertObject() {
        Enter();
        TFilerFlags flags;
        if (FParser.TokenSymbolIs("inherited")) {
            flags.Include(ffInherited);
        } else if (FParser.TokenSymbolIs("inline")) {
            flags.Include(ffInline);
        } else {
            FParser.CheckTokenSymbol("object");
        }
        FParser.NextToken();
        String name;
        // The first identifier is the class unless a colon follows; then it was the object's name
        // and the class comes next.
        String className = Identifier();
        if (FParser.Token() == ':') {
            FParser.NextToken();
            name = std::move(className);
            className = Identifier();
        }
        Integer childPos = 0;
        if (FParser.Token() == '[') {
            childPos = BracketedInteger();
            flags.Include(ffChildPos);
        }
        // The prefix comes first in the binary form, but the child position stands last in the
        // heading, so the heading is parsed completely before anything is written.
        FWriter.WritePrefix(flags, childPos);
        WriteName(className);
        WriteName(name);
        while (!FParser.TokenSymbolIs("end") && !AtObject()) ConvertProperty();
        FWriter.WriteListEnd();
        while (!FParser.TokenSymbolIs("end")) {
            // At the end of the input this check fails, so the missing end is what gets reported;
            // ConvertObject would ask for an object instead.
            if (FParser.Token() == toEOF) FParser.CheckTokenSymbol("end");
            ConvertObject();
        }
        FWriter.WriteListEnd();
        FParser.NextToken();
        --FDepth;
    }

    void ConvertProperty() {
        WriteName(DottedIdentifier());
        FParser.CheckToken('=');
        FParser.NextToken();
        ConvertValue();
    }

    // The token decides the kind, so stored widths are not kept: a 5 that was Int64 in a binary
    // form returns as Int8.
    void ConvertValue() {
        switch (FParser.Token()) {
            case toInteger:
                FWriter.WriteInteger(FParser.TokenInt());
                FParser.NextToken();
                break;
            case toFloat: ConvertFloat(); break;
            case toString:
            case toWString: ConvertString(); break;
            case toSymbol: {
                // Booleans and nil arrive as ordinary symbols; WriteIdent gives them their own
                // kinds.
                const String ident = DottedIdentifier();
                if (ident.size() > 255) FParser.Error("Identifier too long");
                FWriter.WriteIdent(ident);
                break;
            }
            case '[': ConvertSet(); break;
            case '(': ConvertList(); break;
            case '{': {
                // The digits are gathered first because the block's length is written before its
                // bytes.
                TMemoryStream data;
                FParser.HexToBinary(data);
                FWriter.WriteBinary(data.Memory(), data.Size());
                break;
            }
            case '<': ConvertCollection(); break;
            default: FParser.Error("Invalid property value");
        }
    }

    void ConvertFloat() {
        // 1.5s becomes a Single, 1.5d a date and 1.5c a currency; a number with no suffix is
        // written as vaExtended.
        switch (FParser.FloatType()) {
            case 's': FWriter.WriteSingle(static_cast<Single>(FParser.TokenFloat())); break;
            case 'd': FWriter.WriteDate(static_cast<TDateTime>(FParser.TokenFloat())); break;
            case 'c': FWriter.WriteCurrency(Currency::FromRaw(ParseCurrency())); break;
            default: FWriter.WriteFloat(FParser.TokenFloat()); break;
        }
        FParser.NextToken();
    }

    // Currency is exact in decimal, so it is read digit by digit; digits
    // beyond the fourth decimal round to the nearest, ties to even.
    Int64 ParseCurrency() const {
        // The result counts ten-thousandths. For 1.25c the digits give 125 with two decimals, and
        // the padding loop multiplies by 10 twice to reach 12500.
        const String text = FParser.TokenString();
        size_t i = 0;
        const bool negative = text[i] == '-';
        if (negative) ++i;
        uint64_t raw = 0;
        // -1 means no point has been seen, so whole digits are not counted as decimals.
        int decimals = -1;
        bool above = false, half = false, beyondHalf = false;
        // The magnitude of the smallest Int64; positive amounts stop one below it.
        const uint64_t limit = uint64_t{1} << 63;
        for (; i < text.size() && (text[i] == '.' || (text[i] >= '0' && text[i] <= '9')); ++i) {
            if (text[i] == '.') {
                decimals = 0;
                continue;
            }
            const int digit = text[i] - '0';
            if (decimals >= 4) {
                // The fifth decimal decides the rounding; later ones only tell an exact half from
                // more than half. 0.00005 gives 0, 0.00015 gives 2 and 0.000051 gives 1
                // ten-thousandth.
                if (decimals++ == 4) {
                    above = digit > 5;
                    half = digit == 5;
                } else if (digit != 0) {
                    beyondHalf = true;
                }
                continue;
            }
            // Dividing the limit instead of multiplying raw finds the overflow before it can
            // happen.
            if (raw > (limit - static_cast<uint64_t>(digit)) / 10) FParser.Error("Number out of range");
            raw = raw * 10 + static_cast<uint64_t>(digit);
            if (decimals >= 0) ++decimals;
        }
        // Exactly one character, the suffix, may be left after the digits.
        if (i + 1 != text.size()) FParser.Error("Invalid property value");  // an exponent
        // A whole number still has -1 decimals here; it is treated as 0 and gets all four
        // multiplications.
        for (int d = std::max(decimals, 0); d < 4; ++d) {
            if (raw > limit / 10) FParser.Error("Number out of range");
            raw *= 10;
        }
        if (above || (half && (beyondHalf || (raw & 1) != 0))) ++raw;
        // Comes after the rounding, because adding one can step over the limit.
        if (raw > (negative ? limit : limit - 1)) FParser.Error("Number out of range");
        // Negating in unsigned arithmetic gives the right bit pattern even for 2 to the 63rd, the
        // smallest Int64.
        return negative ? static_cast<Int64>(0 - raw) : static_cast<Int64>(raw);
    }

    // Joins the pieces of `'...' + '...'`; the string is written as bytes when
    // Windows-1252 holds every character, else as UTF-16.
    void ConvertString() {
        // The pieces are joined before a kind is chosen, so how the text was split has no effect
        // on the binary form.
        std::u16string units = FParser.TokenWideString();
        FParser.NextToken();
        while (FParser.Token() == '+') {
            FParser.NextToken();
            if (FParser.Token() != toWString) FParser.CheckToken(toString);
            units += FParser.TokenWideString();
            FParser.NextToken();
        }
        std::string bytes;
        bytes.reserve(units.size());
        for (char16_t unit : units) {
            const int ansi = WideCharToAnsi(unit);
            if (ansi < 0) {
                // One character without a byte sends the whole string as UTF-16. Nothing has been
                // written yet, so changing course here is still possible.
                WriteWideString(units);
                return;
            }
            bytes += static_cast<char>(ansi);
        }
        if (bytes.size() < 256) {
            FWriter.WriteValue(vaString);
            const Byte length = static_cast<Byte>(bytes.size());
            FWriter.Write(&length, 1);
        } else {
            FWriter.WriteValue(vaLString);
            WriteLength32(bytes.size());
        }
        FWriter.Write(bytes.data(), static_cast<Int64>(bytes.size()));
    }

    void WriteWideString(const std::u16string& units) {
        FWriter.WriteValue(vaWString);
        WriteLength32(units.size());
        for (char16_t unit : units) {
            // Low byte first, as ReadStringUnits puts them together again.
            const Byte b[2] = {static_cast<Byte>(unit), static_cast<Byte>(unit >> 8)};
            FWriter.Write(b, 2);
        }
    }

    // The number counts bytes after vaLString but 16-bit units after vaWString.
    void WriteLength32(size_t length) {
        if (length > std::numeric_limits<uint32_t>::max()) FParser.Error("String too long");
        const auto n = static_cast<uint32_t>(length);
        const Byte b[4] = {static_cast<Byte>(n), static_cast<Byte>(n >> 8), static_cast<Byte>(n >> 16),
                           static_cast<Byte>(n >> 24)};
        FWriter.Write(b, 4);
    }

    void ConvertSet() {
        FParser.NextToken();
        std::vector<String> names;
        // An empty set has no name to read, so it is told apart first; after a comma, however, a
        // name must follow.
        if (FParser.Token() != ']') {
            for (;;) {
                names.push_back(Identifier());
                if (names.back().size() > 255) FParser.Error("Identifier too long");
                if (FParser.Token() != ',') break;
                FParser.NextToken();
            }
        }
        FParser.CheckToken(']');
        FParser.NextToken();
        FWriter.WriteSet(names);
    }

    void ConvertList() {
        Enter();
        FParser.NextToken();
        FWriter.WriteListBegin();
        // Items follow one another without a separator, each found by its first token.
        while (FParser.Token() != ')') {
            if (FParser.Token() == toEOF) FParser.CheckToken(')');
            ConvertValue();
        }
        FWriter.WriteListEnd();
        FParser.NextToken();
        --FDepth;
    }

    void ConvertCollection() {
        Enter();
        FParser.NextToken();
        FWriter.WriteValue(vaCollection);
        while (FParser.Token() != '>') {
            FParser.CheckTokenSymbol("item");
            FParser.NextToken();
            // The number is written before the item's list begins, the order in which
            // ConvertCollection on the other side looks for it.
            if (FParser.Token() == '[') FWriter.WriteInteger(BracketedInteger());
            FWriter.WriteListBegin();
            while (!FParser.TokenSymbolIs("end")) ConvertProperty();
            FWriter.WriteListEnd();
            FParser.NextToken();
        }
        // Closes the collection itself; each item's list has already had its own end mark.
        FWriter.WriteListEnd();
        FParser.NextToken();
        --FDepth;
    }

    TParser FParser;
    // Must stay declared before FWriter, which keeps a reference to it and flushes into it on
    // destruction: members are destroyed in reverse order.
    TMemoryStream FOutput;
    TWriter FWriter;
    int FDepth = 0;
};

}  // namespace

void ObjectBinaryToText(TStream& input, TStream& output) {
    String text;
    {
        // Leaving this block destroys the converter, whose reader moves the input back over what
        // it read ahead, so the input stands just behind the form before any output is written.
        TBinaryToText converter(input);
        text = converter.Convert();
    }
    output.WriteBuffer(text.data(), static_cast<Int64>(text.size()));
}

void ObjectTextToBinary(TStream& input, TStream& output) {
    TTextToBinary converter(input);
    // Refers to a stream inside the converter, which therefore has to live until the write is
    // done.
    const TMemoryStream& binary = converter.Convert();
    output.WriteBuffer(binary.Memory(), binary.Size());
}
