/*
 * Cuts a text into tokens with one cursor that moves forward through a 0-terminated text.
 * SplitTokens alternates ReadToken, which takes a token, and SkipToSeparator, which drops what is
 * left before the next separator, then steps over the separator itself. Escapes are decoded last,
 * after quotes and blanks have been dealt with.
 */
#include "lib/foundation/values/tokenizer.h"

#include "platform/classes/string_list.h"
#include "platform/rtl/text.h"

namespace {

// Zero is left out so that skipping blanks stops at the terminator. Bytes above 127 are no blanks
// whether char is signed or not.
bool IsBlank(char c) { return c >= 1 && c <= ' '; }

String DecodeEscapes(const String& token) {
    String decoded;
    decoded.reserve(token.size());
    for (size_t i = 0; i < token.size(); ++i) {
        // A backslash at the very end has nothing to escape and is copied as it stands.
        if (token[i] == '\\' && i + 1 < token.size()) {
            switch (token[i + 1]) {
                case '\\':
                    decoded += '\\';
                    ++i;
                    continue;
                case 'n':
                    decoded += '\n';
                    ++i;
                    continue;
                case 'r':
                    decoded += '\r';
                    ++i;
                    continue;
                case 't':
                    decoded += '\t';
                    ++i;
                    continue;
                default: break;
            }
        }
        decoded += token[i];
    }
    return decoded;
}

}  // namespace

void SkipBlanks(const char*& cursor) {
    while (IsBlank(*cursor)) ++cursor;
}

String ReadToken(const char*& cursor, char separator) {
    // Taken before the blanks are skipped; Trim removes them again from an unquoted token.
    const char* start = cursor;
    SkipBlanks(cursor);
    const char quote = *cursor;
    if (quote == '"' || quote == '\'') {
        // The extraction shortens this copy from the front, and the lost length tells how far the
        // cursor has to move.
        String rest(cursor);
        const size_t before = rest.size();
        const String token = AnsiExtractQuotedStr(rest, quote);
        cursor += before - rest.size();
        // Not trimmed, so blanks inside the quotes survive.
        return DecodeEscapes(token);
    }
    while (*cursor != '\0' && *cursor != separator) ++cursor;
    return DecodeEscapes(Trim(String(start, cursor)));
}

// For "'a'b;c" the cursor stands on b after the quoted token; b is read and dropped, which leaves
// it on the ';'.
void SkipToSeparator(const char*& cursor, char separator) {
    while (*cursor != '\0' && *cursor != separator) {
        if (*cursor == '/') {
            ++cursor;
            continue;
        }
        // Reading a token always moves the cursor: it starts on a character
        // that is neither the separator nor the end.
        ReadToken(cursor, separator);
    }
}

void SplitTokens(const String& text, TStrings& list, char separator) {
    list.Clear();
    if (Trim(text).empty()) return;
    const char* cursor = text.c_str();
    const char* const end = cursor + text.size();
    for (;;) {
        list.Add(ReadToken(cursor, separator));
        SkipToSeparator(cursor, separator);
        // A zero inside the text ends it as the terminator does.
        if (*cursor == '\0' || cursor >= end) return;
        // Another token is read even if nothing follows: "a;" gives "a" and an empty one, "a;;b"
        // gives three.
        ++cursor;
    }
}
