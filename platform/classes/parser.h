#pragma once
// TParser: the tokens of a text form file. The text is UTF-8 (plain ASCII as
// the converter writes it). A string token joins quoted runs ('it''s') and
// character codes (#13) written next to each other; #0..#255 stand for the
// Windows-1252 bytes of binary form streams, larger codes for the Unicode
// characters themselves.
#include <string>

#include "platform/rtl/types.h"

class TStream;

// The kinds of Token(); any other token is the character itself.
constexpr char toEOF = 0;
constexpr char toSymbol = 1;  // an identifier
constexpr char toString = 2;  // every character has a Windows-1252 byte
constexpr char toInteger = 3;
constexpr char toFloat = 4;    // a fraction or an exponent, or a suffix s, c or d
constexpr char toWString = 5;  // some character has no Windows-1252 byte

class TParser {
public:
    // Takes the text from the stream's position to its end, and reads the
    // first token.
    explicit TParser(TStream& stream);

    char Token() const { return FToken; }
    char NextToken();
    // The line (from 1) of the current token.
    int SourceLine() const { return FTokenLine; }

    // The token as written; for strings, the characters as UTF-8.
    String TokenString() const;
    // The characters of a string token, as UTF-16.
    const std::u16string& TokenWideString() const { return FWide; }
    Int64 TokenInt() const;
    // The number as its suffix's type reads it (a Single, a double for dates
    // and currency), so that converting it to that type loses nothing.
    Extended TokenFloat() const;
    // The suffix of a toFloat token: 's' (Single), 'c' (Currency), 'd' (date)
    // or 0 (Extended).
    char FloatType() const { return FFloatType; }
    bool TokenSymbolIs(const String& symbol) const;  // any letter case

    // Raise EParserError "<message> on line <n>" unless the token fits.
    void CheckToken(char token) const;
    void CheckTokenSymbol(const String& symbol) const;
    [[noreturn]] void Error(const String& message) const;

    // After a '{' token: the hexadecimal digits up to the closing '}' (blanks
    // and line breaks between them allowed), as bytes; then the next token.
    void HexToBinary(TStream& stream);

private:
    void SkipBlanks();
    void ReadSymbol();
    void ReadNumber();
    void ReadStringToken();
    void ReadQuoted();
    void ReadCharCode();

    String FText;
    size_t FPos = 0;
    int FLine = 1;
    char FToken = toEOF;
    int FTokenLine = 1;
    size_t FTokenStart = 0;
    String FTokenText;
    std::u16string FWide;
    char FFloatType = 0;
};

// Windows-1252 and UTF-16 code units, one character at a time.
char16_t AnsiCharToWide(Byte ansi);
// -1 when 1252 has no byte for the character.
int WideCharToAnsi(char16_t wide);
