/*
 * Turns a mask text into a TQzMaskInfo record. BuildMaskInfo clears the record, falls back to the
 * default mask for a blank text, puts a default alignment in front and runs a TMaskReader over the
 * result. The reader splits the text at ';' and takes the first section as flags; strings may add
 * a picture and a blank character, while dates get a picture built from their flags and the
 * locale. Fields are filled as the reading goes, so a mask that fails halfway leaves the record
 * partly set.
 */
#include "lib/foundation/masks/mask_info.h"

#include <algorithm>

#include "lib/foundation/masks/mask_chars.h"
#include "lib/foundation/runtime/errors.h"
#include "lib/foundation/values/default_mask.h"
#include "lib/foundation/values/tokenizer.h"
#include "platform/classes/component.h"
#include "platform/classes/string_list.h"
#include "platform/rtl/text.h"

namespace {

constexpr Integer BadMaskMessage = 5;

// Reads one mask. It keeps references to the record, the prefixed text and the locale, so these
// must outlive it, and it counts on a freshly cleared record: the picture is appended to, and
// absent flags are not written.
class TMaskReader {
public:
    TMaskReader(const TComponent* owner, TQzMaskInfo& info, const String& prefixed, TQzDateYear dateYear,
                const TQzFormatLocale& locale)
        : FOwner(owner), FInfo(info), FPrefixed(prefixed), FDateYear(dateYear), FLocale(locale) {}

    void Read() {
        for (const String& c : SplitChars(FPrefixed))
            if (IsMalformedChar(c)) Fail();
        TStringList sections;
        SplitTokens(FPrefixed, sections, ';');
        const Integer count = sections.Count();
        if (IsTextDataType(FInfo.DataType)) {
            if (count < 1 || count > 3) Fail();
            ReadStringFlags(sections[0]);
            if (count > 1) ReadPicture(sections[1]);
            if (count > 2) ReadBlankChar(sections[2]);
        } else if (IsNumberDataType(FInfo.DataType)) {
            if (count != 1) Fail();
            ReadNumberFlags(sections[0]);
        } else {
            if (count != 1) Fail();
            ReadDateFlags(sections[0]);
            FInfo.BlankChar = "_";
            BuildDatePicture();
        }
    }

private:
    [[noreturn]] void Fail() const {
        RaiseErrorIdFmt(FOwner ? FOwner->Name() : String(), "System", BadMaskMessage, {FPrefixed});
    }

    // The cast keeps bytes from 0x80 up from comparing as negative and passing for blanks. Code 0
    // is no blank, so among flags it is malformed.
    static bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' ' && c != '\0'; }

    // A later alignment replaces an earlier one: the mask "%d" arrives here as "<%d" and ends with
    // '%'.
    bool ReadAlign(char c) {
        if (c != '<' && c != '%' && c != '>') return false;
        FInfo.Align = c;
        return true;
    }

    // Read byte by byte. Flags that share a field replace one another, so "lu" leaves 'u' in
    // CaseRule. Anything outside the list fails, which includes the bytes of a non-ASCII
    // character.
    void ReadStringFlags(const String& section) {
        for (char c : section) {
            if (IsBlank(c) || ReadAlign(c)) continue;
            switch (c) {
                case 's': FInfo.AllowSymbols = c; break;
                case 'a': FInfo.AllowLetters = c; break;
                case 'd': FInfo.AllowDigits = c; break;
                case 'w': FInfo.AllowSpaces = c; break;
                case 'f':
                case 'l':
                case 'u': FInfo.CaseRule = c; break;
                case 'm': FInfo.KeepLiterals = c; break;
                case 't': FInfo.KeepSpaces = c; break;
                case 'r': FInfo.FillFromRight = c; break;
                case '$': FInfo.StrMustFill = c; break;
                case '*': FInfo.Password = c; break;
                default: Fail();
            }
        }
        // A blank in a must-fill value would read as an unfilled slot, so the
        // must-fill flag refuses blanks wherever 'w' stands.
        if (FInfo.StrMustFill) FInfo.AllowSpaces = 0;
    }

    void AddSlots(Integer count) {
        // Comparing with the room left, instead of adding first, cannot overflow; FPictureLength
        // never passes MaxPictureLength, so the room is never negative.
        if (count > MaxPictureLength - FPictureLength) Fail();
        FPictureLength += count;
        for (Integer i = 0; i < count; ++i) FInfo.Picture += SlotChar;
    }

    void AddLiteral(const String& c) {
        if (FPictureLength >= MaxPictureLength) Fail();
        ++FPictureLength;
        FInfo.Picture += c;
    }

    void ReadPicture(const String& section) {
        const TQzCharList chars = SplitChars(section);
        const auto skipBlanks = [&](size_t& i) {
            while (i < chars.size() && chars[i].size() == 1 && IsBlank(chars[i][0])) ++i;
        };
        for (size_t i = 0; i < chars.size(); ++i) {
            const String& c = chars[i];
            // '~' makes the next character a literal, so "~#" puts a '#' into the picture instead
            // of a slot. A '~' at the very end adds nothing.
            if (c == "~") {
                if (i + 1 < chars.size()) AddLiteral(chars[++i]);
                continue;
            }
            if (c != "#") {
                AddLiteral(c);
                continue;
            }
            size_t next = i + 1;
            skipBlanks(next);
            // Without a parenthesis only the '#' is used up. As i has not moved, blanks after it
            // become literals: "# -" gives a slot, a blank and a dash.
            if (next >= chars.size() || chars[next] != "(") {
                AddSlots(1);
                continue;
            }
            ++next;
            skipBlanks(next);
            Integer count = 0;
            bool hasDigits = false;
            while (next < chars.size() && IsDigitChar(chars[next])) {
                count = count * 10 + (chars[next][0] - '0');
                // Checked at each digit, so that a long run of digits fails before count can
                // overflow.
                if (count > MaxPictureLength) Fail();
                hasDigits = true;
                ++next;
            }
            skipBlanks(next);
            if (!hasDigits || next >= chars.size() || chars[next] != ")") Fail();
            AddSlots(count);
            // Leaves i on the closing parenthesis, which the loop's own step then passes: "#(3)-"
            // reads like "###-".
            i = next;
        }
    }

    // The first character above the blanks counts and the rest is ignored. A section of blanks
    // alone keeps the record's default, a blank.
    void ReadBlankChar(const String& section) {
        for (const String& c : SplitChars(section)) {
            if (c.size() == 1 && static_cast<unsigned char>(c[0]) <= ' ') continue;
            FInfo.BlankChar = c;
            return;
        }
    }

    void ReadNumberFlags(const String& section) {
        for (char c : section) {
            if (IsBlank(c) || ReadAlign(c)) continue;
            switch (c) {
                case '+':
                case '-': FInfo.Sign = c; break;
                case '*': FInfo.SignAfter = c; break;
                case '.': FInfo.Grouping = c; break;
                case '0': FInfo.ZeroPad = c; break;
                case '&': FInfo.TrimZeros = c; break;
                case 'z': FInfo.BlankZero = c; break;
                case '@': FInfo.ShowCurrency = c; break;
                case '$': FInfo.NumMustFill = c; break;
                case 'k': FInfo.LimitIntegers = c; break;
                case '1':
                case '2':
                case '3':
                case '4': FInfo.FloatFormat = c; break;
                default: Fail();
            }
        }
    }

    void ReadDateFlags(const String& section) {
        for (char c : section) {
            if (IsBlank(c) || ReadAlign(c)) continue;
            switch (c) {
                case 'd': FInfo.Day = c; break;
                case '1':
                case 'D': FInfo.DayName = c; break;
                case 'm':
                case '2':
                case 'M': FInfo.Month = c; break;
                case 'y': FInfo.Year = c; break;
                case 'h': FInfo.Hour = c; break;
                case 'n': FInfo.Minute = c; break;
                case 's': FInfo.Second = c; break;
                case 'o': FInfo.TwelveHour = c; break;
                case 'a': FInfo.ShowDesignator = c; break;
                case 'k': FInfo.AnyHour = c; break;
                case 'z':
                case 'x':
                case 'c':
                case 'v':
                case 'b':
                case 'p': FInfo.ElapsedStyle = c; break;
                default: Fail();
            }
        }
    }

    void BuildDatePicture() {
        String& picture = FInfo.Picture;
        const auto slots = [](Integer n) { return String(static_cast<size_t>(n), '\x01'); };
        if (FInfo.ElapsedStyle) {
            const char parts[] = {FInfo.Hour, FInfo.Minute, FInfo.Second};
            for (char part : parts) {
                if (!part) continue;
                if (picture.empty()) {
                    // The first part present takes the width of the style and later ones two
                    // slots: style 'c' with hour and minute gives 3 slots, a separator and 2
                    // slots. Each style has at least one digit, so an empty picture does mean the
                    // first part.
                    picture = slots(ElapsedDigits(FInfo.ElapsedStyle));
                } else {
                    picture += FLocale.TimeSeparator + slots(2);
                }
            }
            return;
        }
        // With a setting other than dyeYear2 or dyeYear4 the year gets no slots, and the loop
        // below then leaves out its separator too.
        const Integer yearSlots = FInfo.Year ? (FDateYear == dyeYear2 ? 2 : FDateYear == dyeYear4 ? 4 : 0) : 0;
        const Integer monthSlots = FInfo.Month ? 2 : 0;
        const Integer daySlots = FInfo.Day || FInfo.DayName ? 2 : 0;
        Integer order[3] = {daySlots, monthSlots, yearSlots};
        if (FLocale.DateOrder == 1) {
            order[0] = monthSlots;
            order[1] = daySlots;
        } else if (FLocale.DateOrder == 2) {
            order[0] = yearSlots;
            order[2] = daySlots;
        }
        String datePart;
        for (Integer count : order) {
            if (count == 0) continue;
            if (!datePart.empty()) datePart += FLocale.DateSeparator;
            datePart += slots(count);
        }
        String timePart;
        const char timeFlags[] = {FInfo.Hour, FInfo.Minute, FInfo.Second};
        for (char flag : timeFlags) {
            if (!flag) continue;
            if (!timePart.empty()) timePart += FLocale.TimeSeparator;
            timePart += slots(2);
        }
        if (!timePart.empty() && FInfo.TwelveHour) {
            // Wide enough for the longer designator, in characters. These slots must stay the last
            // of the picture, because FilterMaskChar accepts designator letters only within that
            // many characters of its end.
            const Integer designator = std::max(CharCount(FLocale.TimeAMString), CharCount(FLocale.TimePMString));
            if (designator > 0) timePart += " " + slots(designator);
        }
        picture = datePart;
        if (!datePart.empty() && !timePart.empty()) picture += " ";
        picture += timePart;
    }

    static Integer CharCount(const String& text) { return static_cast<Integer>(SplitChars(text).size()); }

    const TComponent* FOwner;
    TQzMaskInfo& FInfo;
    const String& FPrefixed;
    TQzDateYear FDateYear;
    const TQzFormatLocale& FLocale;
    Integer FPictureLength = 0;
};

}  // namespace

Integer ElapsedDigits(char style) {
    switch (style) {
        case 'z': return 1;
        case 'x': return 2;
        case 'c': return 3;
        case 'v': return 4;
        case 'b': return 5;
        case 'p': return 6;
        default: return 0;
    }
}

bool HasDateParts(const TQzMaskInfo& info) { return info.Day || info.DayName || info.Month || info.Year; }

bool HasTimeParts(const TQzMaskInfo& info) { return info.Hour || info.Minute || info.Second; }

void BuildMaskInfo(const TComponent* owner, TQzMaskInfo& info, TQzDataType dataType, const String& maskText,
                   TQzDateYear dateYear, const TQzFormatLocale& locale) {
    // The record is cleared before maskText is read, so maskText must not refer to a string inside
    // info.
    info = TQzMaskInfo{};
    info.Text = Trim(maskText);
    info.DataType = dataType;
    if (info.Text.empty()) {
        if (dataType == dtyBinary) return;
        // The default mask must itself hold more than blanks, or this call would repeat without
        // end.
        BuildMaskInfo(owner, info, dataType, DefaultMask(dataType), dateYear, locale);
        return;
    }
    if (dataType == dtyBinary) return;
    // The prefix is the default alignment. It stands first, so an alignment given in the mask
    // itself overrides it.
    const String prefixed = (IsNumberDataType(dataType) ? ">" : "<") + info.Text;
    TMaskReader(owner, info, prefixed, dateYear, locale).Read();
}
