/*
 * Implements the string routines in two families. The plain ones work byte by byte and fold only
 * ASCII letters, which keeps lengths and offsets unchanged; the Ansi casing and comparison ones go
 * through ICU, using root collators cached per thread. Quoting, replacing and searching also work
 * on bytes.
 */
#include "platform/rtl/text.h"

#include <algorithm>
#include <memory>

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/stringpiece.h>
#include <unicode/unistr.h>

#include "platform/rtl/ascii_chars.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/root_collator.h"

namespace {

char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// String compare promises only the sign of its result; this brings it to the -1, 0 or 1 that
// collation gives.
int Sign(int value) { return (value > 0) - (value < 0); }

}  // namespace

// Each thread creates a collator on first use and keeps it until the thread ends, so no lock is
// needed and the reference must stay on the calling thread. There are two slots, and a slot's
// strength is set only at creation, so pass just SECONDARY or TERTIARY.
const icu::Collator& RootCollator(icu::Collator::ECollationStrength strength) {
    struct TCollators {
        std::unique_ptr<icu::Collator> Secondary, Tertiary;
    };
    thread_local TCollators collators;
    auto& slot = strength == icu::Collator::SECONDARY ? collators.Secondary : collators.Tertiary;
    if (!slot) {
        UErrorCode status = U_ZERO_ERROR;
        slot.reset(icu::Collator::createInstance(icu::Locale::getRoot(), status));
        if (U_FAILURE(status) || !slot) throw Exception("Text collation is not available");
        slot->setStrength(strength);
    }
    return *slot;
}

namespace {

int Collate(const String& a, const String& b, icu::Collator::ECollationStrength strength) {
    UErrorCode status = U_ZERO_ERROR;
    const UCollationResult result =
        RootCollator(strength).compareUTF8(icu::StringPiece(a.data(), static_cast<int32_t>(a.size())),
                                           icu::StringPiece(b.data(), static_cast<int32_t>(b.size())), status);
    // If ICU reports an error, byte order decides instead of an exception.
    return U_FAILURE(status) ? Sign(a.compare(b)) : static_cast<int>(result);
}

String ToUtf8(const icu::UnicodeString& text) {
    String out;
    text.toUTF8String(out);
    return out;
}

icu::UnicodeString FromUtf8(const String& s) {
    return icu::UnicodeString::fromUTF8(icu::StringPiece(s.data(), static_cast<int32_t>(s.size())));
}

}  // namespace

String Trim(const String& s) { return TrimLeft(TrimRight(s)); }

String TrimLeft(const String& s) { return String(std::find_if_not(s.begin(), s.end(), IsBlank), s.end()); }

// The reverse search stops at the last character to keep, and base() points just past it. Text of
// blanks alone gives begin(), hence an empty string.
String TrimRight(const String& s) { return String(s.begin(), std::find_if_not(s.rbegin(), s.rend(), IsBlank).base()); }

String UpperCase(const String& s) {
    String out = s;
    std::transform(out.begin(), out.end(), out.begin(), AsciiUpper);
    return out;
}

String LowerCase(const String& s) {
    String out = s;
    std::transform(out.begin(), out.end(), out.begin(), AsciiLower);
    return out;
}

int CompareStr(const String& a, const String& b) { return Sign(a.compare(b)); }

int CompareText(const String& a, const String& b) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        // Unsigned, so that bytes from 0x80 up rank after ASCII even where char is signed. Folding
        // upwards also puts '_' (0x5F) after every letter.
        const auto x = static_cast<unsigned char>(AsciiUpper(a[i]));
        const auto y = static_cast<unsigned char>(AsciiUpper(b[i]));
        if (x != y) return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

bool SameText(const String& a, const String& b) { return a.size() == b.size() && CompareText(a, b) == 0; }

// Full Unicode mapping may change the length: "ß" becomes "SS". The root locale keeps the result
// independent of the user's language.
String AnsiUpperCase(const String& s) { return ToUtf8(FromUtf8(s).toUpper(icu::Locale::getRoot())); }

String AnsiLowerCase(const String& s) { return ToUtf8(FromUtf8(s).toLower(icu::Locale::getRoot())); }

int AnsiCompareStr(const String& a, const String& b) {
    const int order = Collate(a, b, icu::Collator::TERTIARY);
    // Texts the collation cannot tell apart still differ; keep the order total.
    return order != 0 ? order : Sign(a.compare(b));
}

// Secondary strength ignores case but still tells accents apart. A result of 0 does not mean equal
// bytes, as AnsiCompareStr's tie-break would require.
int AnsiCompareText(const String& a, const String& b) { return Collate(a, b, icu::Collator::SECONDARY); }

bool AnsiSameText(const String& a, const String& b) { return AnsiCompareText(a, b) == 0; }

String QuotedStr(const String& s) { return AnsiQuotedStr(s, '\''); }

String AnsiQuotedStr(const String& s, char quote) {
    String out;
    out.reserve(s.size() + 2);
    out += quote;
    for (char c : s) {
        out += c;
        if (c == quote) out += quote;
    }
    out += quote;
    return out;
}

String AnsiExtractQuotedStr(String& s, char quote) {
    if (s.empty() || s[0] != quote) return String();
    String text;
    size_t i = 1;
    while (i < s.size()) {
        if (s[i] == quote) {
            // In 'it''s',x the quotes at 3 and 4 form a pair and add one quote; the quote at 6 is
            // followed by a comma, so it closes. The result is it's, and s keeps ,x.
            if (i + 1 < s.size() && s[i + 1] == quote) {
                text += quote;
                i += 2;
                continue;
            }
            ++i;  // the closing quote
            break;
        }
        text += s[i++];
    }
    s.erase(0, i);
    return text;
}

String StringReplace(const String& s, const String& oldPattern, const String& newPattern, TReplaceFlags flags) {
    // With rfReplaceAll an empty pattern would match at from without advancing it, and the loop
    // would never end.
    if (oldPattern.empty()) return s;
    const bool ignoreCase = flags.Contains(rfIgnoreCase);
    // A-Z folding keeps byte offsets, so positions found in the folded copies hold in s.
    const String haystack = ignoreCase ? UpperCase(s) : String();
    const String needle = ignoreCase ? UpperCase(oldPattern) : String();
    const String& searchIn = ignoreCase ? haystack : s;
    const String& searchFor = ignoreCase ? needle : oldPattern;
    String out;
    size_t from = 0;
    while (from <= s.size()) {
        const size_t at = searchIn.find(searchFor, from);
        if (at == String::npos) break;
        out.append(s, from, at - from);
        out += newPattern;
        // Continues after the old text in s, so inserted text is not searched again: replacing
        // every "a" by "aa" in "aba" gives "aabaa".
        from = at + oldPattern.size();
        if (!flags.Contains(rfReplaceAll)) break;
    }
    out.append(s, std::min(from, s.size()), String::npos);
    return out;
}

int Pos(const String& substr, const String& s) {
    if (substr.empty()) return 0;
    const size_t at = s.find(substr);
    // Counts bytes, so a multi-byte character before the match moves the position by more than
    // one.
    return at == String::npos ? 0 : static_cast<int>(at) + 1;
}
