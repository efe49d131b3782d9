/*
 * Applies typed, deleted and pasted characters to an edit that follows a mask. The text is split
 * into characters, changed in a copy and written back by SetText, then SetSelection. MaskKeyDown
 * prepares or swallows Backspace and Delete, PlaceMaskChar filters and places one character, and
 * MaskPasteText sends a text through it character by character. With a picture, the primitives at
 * the end fill and clear slots around fixed literals. They ask for the picture from the current
 * text, since an elapsed time can widen it.
 */
#include "lib/foundation/masks/mask_typing.h"

#include <algorithm>

#include "lib/foundation/masks/mask_chars.h"
#include "lib/foundation/masks/mask_convert.h"
#include "platform/rtl/keys.h"

namespace {

// The edit's text as characters and its selection clamped to it.
struct TEditChars {
    // A snapshot: later changes to the edit do not show here. Negative positions count as 0 and
    // both ends stop at the end of the text, so Start <= End <= Chars.size() holds and the
    // iterators built from them are valid.
    explicit TEditChars(const TQzMaskEditState& edit) : Chars(SplitChars(edit.Text())) {
        const size_t count = Chars.size();
        Start = std::min(static_cast<size_t>(std::max<Integer>(edit.SelStart(), 0)), count);
        End = std::min(Start + static_cast<size_t>(std::max<Integer>(edit.SelLength(), 0)), count);
    }
    // The text with the selection taken out; the caret is then at Start.
    TQzCharList Outside() const {
        TQzCharList outside(Chars.begin(), Chars.begin() + static_cast<std::ptrdiff_t>(Start));
        outside.insert(outside.end(), Chars.begin() + static_cast<std::ptrdiff_t>(End), Chars.end());
        return outside;
    }
    TQzCharList Chars;
    size_t Start = 0;
    size_t End = 0;
};

size_t Find(const TQzCharList& chars, const String& c) {
    const auto at = std::find(chars.begin(), chars.end(), c);
    return at == chars.end() ? String::npos : static_cast<size_t>(at - chars.begin());
}

// Characters of the integer part, its sign aside.
Integer IntegerLength(const TQzCharList& chars, const String& decimalSeparator) {
    // Without a decimal separator the whole text is the integer part. Thousand separators count
    // too: "-1,234.5" has length 5.
    const size_t end = std::min(Find(chars, decimalSeparator), chars.size());
    return static_cast<Integer>(std::count_if(chars.begin(), chars.begin() + static_cast<std::ptrdiff_t>(end),
                                              [](const String& c) { return c != "-"; }));
}

// What the decimals, the decimal separator and a possible sign leave of the maximum length: 10
// characters with 2 decimals and a sign leave 10 - 2 - 1 - 1 = 6. The result can be zero or
// negative; LimitsIntegers then sets no limit.
Integer IntegerRoom(const TQzMaskInfo& info, Integer decimals, Integer maxLength) {
    return maxLength - decimals - 1 - (info.Sign ? 1 : 0);
}

bool LimitsIntegers(const TQzMaskInfo& info, Integer maxLength, Integer room) {
    return info.LimitIntegers && maxLength > 0 && room > 0;
}

// The characters padded to the picture: literals where the picture has
// them, the blank character in slots.
void PadToPicture(TQzCharList& chars, const TQzCharList& picture, const TQzMaskInfo& info) {
    // Adds at the end and never cuts, so afterwards each position of the picture is a valid index
    // into chars.
    for (size_t i = chars.size(); i < picture.size(); ++i)
        chars.push_back(IsSlotChar(picture[i]) ? info.BlankChar : picture[i]);
}

size_t NextSlot(const TQzCharList& picture, size_t from) {
    for (size_t i = from; i < picture.size(); ++i)
        if (IsSlotChar(picture[i])) return i;
    return String::npos;
}

// A slot holds nothing: past the text, or the blank character (padding
// blanks count alike, as the value reads them).
bool IsFreeSlot(const TQzCharList& chars, size_t at, const TQzMaskInfo& info) {
    return at >= chars.size() || chars[at] == info.BlankChar || chars[at] == " ";
}

size_t FirstFreeSlot(const TQzCharList& chars, const TQzCharList& picture, const TQzMaskInfo& info) {
    for (size_t i = NextSlot(picture, 0); i != String::npos; i = NextSlot(picture, i + 1))
        if (IsFreeSlot(chars, i, info)) return i;
    return String::npos;
}

// Refusals of numbers by the place of the caret and what is typed already.
bool RefusesNumberChar(const TQzMaskInfo& info, const TEditChars& edit, Integer decimals, Integer maxLength,
                       const String& key, const String& decimalSeparator) {
    // Judged without the selection, which the new character replaces: a selected decimal separator
    // may be typed over with another.
    const TQzCharList outside = edit.Outside();
    const size_t caret = edit.Start;
    const size_t decimalAt = Find(outside, decimalSeparator);
    const Integer room = IntegerRoom(info, decimals, maxLength);
    if (LimitsIntegers(info, maxLength, room) && key != decimalSeparator && key != "-" &&
        IntegerLength(outside, decimalSeparator) >= room && (decimalAt == String::npos || caret <= decimalAt))
        return true;
    if (key == decimalSeparator && decimalAt != String::npos) return true;
    if (key == "-" && (Find(outside, "-") != String::npos || caret != 0)) return true;
    // A separator typed among digits turns those to its right into decimals. With 2 decimals and
    // "1234", a caret after the 1 leaves 3 and is refused; after the 2 it leaves 2 and gives
    // "12.34".
    if (key == decimalSeparator && outside.size() - caret > static_cast<size_t>(decimals)) return true;
    // The decimals are full: "1.25" has 4 - 1 - 1 = 2 characters behind the separator, so with 2
    // decimals nothing more goes there.
    return decimals > 0 && decimalAt != String::npos && caret > decimalAt &&
           outside.size() - decimalAt - 1 >= static_cast<size_t>(decimals);
}

// Removing the selection, or the character before (Backspace) or after
// (Delete) the caret, would leave an integer part wider than its room.
bool RemovalOverflowsIntegers(const TQzMaskInfo& info, const TQzMaskEditState& state, Integer decimals,
                              Integer maxLength, bool before, const TQzFormatLocale& locale) {
    // A removal can lengthen the integer part when it takes the decimal separator. With room for
    // 4, "1234.56" without its '.' would be "123456", 6 characters wide, so that removal is
    // refused.
    const Integer room = IntegerRoom(info, decimals, maxLength);
    if (!LimitsIntegers(info, maxLength, room)) return false;
    const TEditChars edit(state);
    TQzCharList after = edit.Chars;
    if (edit.End > edit.Start) {
        after = edit.Outside();
    } else if (before && edit.Start > 0) {
        after.erase(after.begin() + static_cast<std::ptrdiff_t>(edit.Start) - 1);
    } else if (!before && edit.Start < after.size()) {
        after.erase(after.begin() + static_cast<std::ptrdiff_t>(edit.Start));
    }
    return IntegerLength(after, locale.DecimalSeparator) > room;
}

bool IsDateSkipKey(const String& key, const TQzFormatLocale& locale) {
    return key == locale.DateSeparator || key == locale.TimeSeparator || key == "." || key == "/";
}

bool IsDatePictureSeparator(const String& p, const TQzFormatLocale& locale) {
    return !IsSlotChar(p) && (p == locale.DateSeparator || p == locale.TimeSeparator || p == " ");
}

// Ends the paste on every way out, an exception included. Copying is barred, as a second
// destructor would end the same paste twice.
class TPasteBracket {
public:
    explicit TPasteBracket(TQzMaskEditState& edit) : FEdit(edit) { FEdit.BeginPaste(); }
    ~TPasteBracket() { FEdit.EndPaste(); }
    TPasteBracket(const TPasteBracket&) = delete;
    TPasteBracket& operator=(const TPasteBracket&) = delete;

private:
    TQzMaskEditState& FEdit;
};

}  // namespace

// ---- TQzMaskTextState ---------------------------------------------------------

TQzMaskTextState::TQzMaskTextState(const String& text, Integer selStart, Integer selLength, bool insertMode)
    : FText(text), FInsertMode(insertMode) {
    SetSelection(selStart, selLength);
}

void TQzMaskTextState::SetSelection(Integer start, Integer length) {
    const Integer count = static_cast<Integer>(SplitChars(FText).size());
    FSelStart = std::clamp<Integer>(start, 0, count);
    // Clamped against the start just stored, so the order matters: in a text of 5, start 4 and
    // length 3 become 4 and 1.
    FSelLength = std::clamp<Integer>(length, 0, count - FSelStart);
}

void TQzMaskTextState::EndPaste() {
    // Only the end that brings the depth to 0 counts as a change, so nested pastes count once; an
    // end without an open paste does nothing.
    if (FPasteDepth > 0 && --FPasteDepth == 0) ++FPasteChanges;
}

// ---- filtering and placing ------------------------------------------------------

bool FilterMaskChar(const TQzMaskInfo& info, Integer decimals, const String& key, const TQzMaskEditState& edit,
                    const TQzFormatLocale& locale) {
    decimals = EffectiveMaskDecimals(decimals);
    if (IsMalformedChar(key)) return false;
    if (IsNumberDataType(info.DataType)) {
        if (info.FloatFormat) return true;
        if (key == "-" && !info.Sign) return false;
        // '.' stands for the decimal separator in every locale. Only this copy changes;
        // PlaceMaskChar replaces the key itself later.
        const String c = key == "." ? locale.DecimalSeparator : key;
        if (decimals == 0 && c == locale.DecimalSeparator) return false;
        // The thousand separator stays as typed: the value read from the
        // text takes it only between groups of three digits, so "12,5"
        // typed for twelve and a half is told to be no number, where a
        // dropped comma would have made it 125.
        const bool thousands = !locale.ThousandSeparator.empty() && c == locale.ThousandSeparator;
        return c == "\b" || c == "-" || IsDigitChar(c) || c == locale.DecimalSeparator || thousands;
    }
    if (IsTextDataType(info.DataType)) {
        // Control characters pass for the sake of Backspace; PlaceMaskChar drops the others.
        if (IsControlChar(key)) return true;
        if (IsDigitChar(key)) return info.AllowDigits;
        if (key == " ") return info.AllowSpaces;
        if (IsLetterChar(key)) return info.AllowLetters;
        return info.AllowSymbols;
    }
    if (info.DataType != dtyDateTime) return false;
    if (info.TwelveHour) {
        const TQzCharList designators = SplitChars(UpperChars(locale.TimeAMString + locale.TimePMString));
        if (Find(designators, UpperChars(key)) != String::npos) {
            const Integer area = std::max(static_cast<Integer>(SplitChars(locale.TimeAMString).size()),
                                          static_cast<Integer>(SplitChars(locale.TimePMString).size()));
            const Integer pictureLength =
                static_cast<Integer>(SplitChars(PictureFor(info, edit.Text(), locale)).size());
            // The caret must be in the closing designator slots. With "AM" and "PM", hour and
            // minute make a picture of 5 + 1 + 2 = 8 characters and the area is 2, so letters pass
            // from position 6 on.
            return edit.SelStart() >= pictureLength - area;
        }
    }
    return key == "\b" || IsDigitChar(key);
}

void PlaceMaskChar(const TQzMaskInfo& info, TQzMaskEditState& edit, Integer decimals, Integer maxLength, String& key,
                   const TQzFormatLocale& locale) {
    // On return an empty key means that the character was dealt with, be it placed or refused. A
    // Backspace without a picture can come back unchanged, which leaves the removal to the caller.
    // Date separators are handled ahead of the filter because it would normally refuse them.
    decimals = EffectiveMaskDecimals(decimals);
    const bool number = IsNumberDataType(info.DataType);
    const TQzCharList picture = SplitChars(PictureFor(info, edit.Text(), locale));
    if (info.DataType == dtyDateTime && !picture.empty() && IsDateSkipKey(key, locale)) {
        // A full part has already stepped the caret past its separator: the
        // one typed after it is that one, not the next, or "05/03/2024"
        // would put the month into the year.
        const size_t caret = static_cast<size_t>(std::max<Integer>(edit.SelStart(), 0));
        if (caret > 0 && caret <= picture.size() && IsDatePictureSeparator(picture[caret - 1], locale)) {
            key.clear();
            return;
        }
        // A separator typed moves on to the next part of the date or time.
        for (size_t i = caret; i < picture.size(); ++i) {
            if (IsDatePictureSeparator(picture[i], locale)) {
                edit.SetSelection(static_cast<Integer>(i) + 1, 0);
                key.clear();
                return;
            }
        }
    }
    if (!FilterMaskChar(info, decimals, key, edit, locale)) {
        key.clear();
        return;
    }
    if (key == "\b" && number && edit.SelStart() > 0 &&
        RemovalOverflowsIntegers(info, edit, decimals, maxLength, true, locale)) {
        key.clear();
        return;
    }
    if (number && key != "\b") {
        if (key == ".") key = locale.DecimalSeparator;
        if (!info.FloatFormat &&
            RefusesNumberChar(info, TEditChars(edit), decimals, maxLength, key, locale.DecimalSeparator)) {
            key.clear();
            return;
        }
    }
    if (IsControlChar(key) && key != "\b") {
        key.clear();
        return;
    }
    if (info.DataType == dtyString && info.CaseRule == 'u') key = UpperChars(key);
    if (info.DataType == dtyString && info.CaseRule == 'l') key = LowerChars(key);
    if (!picture.empty()) {
        // Blanking comes first and leaves the caret at the start of the selection, where
        // MaskPutChar goes on. For Backspace the blanking is all there is to do, as MaskKeyDown
        // has already selected the slot. The picture bounds the text here, not maxLength.
        MaskBlankSelection(info, edit, locale);
        if (key != "\b") MaskPutChar(info, edit, key, locale);
        key.clear();
        return;
    }
    if (key == "\b") return;
    TEditChars chars(edit);
    // Replacing a selection by one character cannot lengthen the text, so the limit is tested for
    // an insertion only. A maxLength of 0 sets none.
    if (chars.Start == chars.End) {
        if (edit.InsertMode()) {
            if (maxLength > 0 && static_cast<Integer>(chars.Chars.size()) >= maxLength) {
                key.clear();
                return;
            }
        } else if (chars.Start < chars.Chars.size()) {
            // Overtyping treats the next character as selected: an 'x' typed at caret 1 of "abc"
            // gives "axc" with the caret at 2.
            chars.End = chars.Start + 1;
        }
    }
    TQzCharList text = chars.Outside();
    text.insert(text.begin() + static_cast<std::ptrdiff_t>(chars.Start), key);
    edit.SetText(JoinChars(text));
    edit.SetSelection(static_cast<Integer>(chars.Start) + 1, 0);
    key.clear();
}

void MaskKeyDown(const TQzMaskInfo& info, TQzMaskEditState& edit, Integer decimals, Integer maxLength, Word& keyCode,
                 const TQzFormatLocale& locale) {
    decimals = EffectiveMaskDecimals(decimals);
    const TQzCharList picture = SplitChars(PictureFor(info, edit.Text(), locale));
    if (keyCode == VK_BACK && !picture.empty()) {
        const TEditChars chars(edit);
        // Selects the nearest slot to the left and leaves the blanking to PlaceMaskChar. In "12-3"
        // under two slots, a dash and a slot, a caret at 3 passes the dash and selects position 1.
        // An existing selection stays as it is.
        if (chars.Start == chars.End && chars.Start > 0) {
            for (size_t i = std::min(chars.Start, picture.size()); i-- > 0;)
                if (IsSlotChar(picture[i])) {
                    edit.SetSelection(static_cast<Integer>(i), 1);
                    break;
                }
        }
        keyCode = 0;
    } else if (keyCode == VK_DELETE && !picture.empty()) {
        // A bare caret takes the character after it. If that is a literal, nothing is blanked.
        // Later characters do not move up, unlike in MaskDeleteSelection.
        if (edit.SelLength() <= 0) edit.SetSelection(edit.SelStart(), 1);
        MaskBlankSelection(info, edit, locale);
        keyCode = 0;
    } else if (keyCode == VK_DELETE && IsNumberDataType(info.DataType) &&
               RemovalOverflowsIntegers(info, edit, decimals, maxLength, false, locale)) {
        keyCode = 0;
    }
}

void MaskPasteText(const TQzMaskInfo& info, TQzMaskEditState& edit, Integer decimals, Integer maxLength,
                   const String& text, const TQzFormatLocale& locale) {
    TPasteBracket bracket(edit);
    const bool datePicture = info.DataType == dtyDateTime && !info.Picture.empty();
    for (const String& c : SplitChars(text)) {
        // Placing digits already steps over the picture's separators, so the pasted ones are
        // dropped: "05/03/2024" goes in as 05032024.
        if (datePicture && IsDateSkipKey(c, locale)) continue;
        String key = c;
        PlaceMaskChar(info, edit, decimals, maxLength, key, locale);
    }
}

void MaskDeleteSelection(const TQzMaskInfo& info, TQzMaskEditState& edit, const TQzFormatLocale& locale) {
    const TEditChars chars(edit);
    const TQzCharList picture = SplitChars(PictureFor(info, edit.Text(), locale));
    if (picture.empty()) {
        edit.SetText(JoinChars(chars.Outside()));
        edit.SetSelection(static_cast<Integer>(chars.Start), 0);
        return;
    }
    // Counted beforehand, since the selection is collapsed before the deletions. Each call then
    // closes one slot at the same place: "12-3456" with "2-3" selected has 2 slots to delete and
    // becomes "13-456_", then "14-56__", if the blank character is '_'.
    size_t slots = 0;
    for (size_t i = chars.Start; i < chars.End && i < picture.size(); ++i) slots += IsSlotChar(picture[i]);
    edit.SetSelection(static_cast<Integer>(chars.Start), 0);
    for (size_t i = 0; i < slots; ++i) MaskDeleteChar(info, edit, locale);
    // MaskDeleteChar leaves the caret on a slot, which lies further right when the selection began
    // on a literal.
    edit.SetSelection(static_cast<Integer>(chars.Start), 0);
}

Integer MaskClickCaret(const TQzMaskInfo& info, const String& text, Integer caret, const TQzFormatLocale& locale) {
    const TQzCharList picture = SplitChars(PictureFor(info, text, locale));
    const TQzCharList chars = SplitChars(text);
    // Start of the run of free slots that ends the picture; a filled slot resets it, so gaps
    // further left do not count. In "12-____" it is 3: a click at 6 goes to 3, one at 1 stays.
    size_t freeFrom = String::npos;
    for (size_t i = NextSlot(picture, 0); i != String::npos; i = NextSlot(picture, i + 1)) {
        if (!IsFreeSlot(chars, i, info)) freeFrom = String::npos;
        else if (freeFrom == String::npos) freeFrom = i;
    }
    if (freeFrom == String::npos || caret <= static_cast<Integer>(freeFrom)) return caret;
    return static_cast<Integer>(freeFrom);
}

// ---- picture primitives ------------------------------------------------------------

void MaskPutChar(const TQzMaskInfo& info, TQzMaskEditState& edit, const String& c, const TQzFormatLocale& locale) {
    const TQzCharList picture = SplitChars(PictureFor(info, edit.Text(), locale));
    TEditChars chars(edit);
    size_t slot = NextSlot(picture, chars.Start);
    // A caret left behind the picture would lose every character typed.
    if (slot == String::npos) slot = FirstFreeSlot(chars.Chars, picture, info);
    if (slot == String::npos) return;
    // The slot may lie past the end of a short text, so padding must precede the write. A '2'
    // typed at caret 1 of "1" pads it to "1_-____", makes "12-____" and moves the caret to 3, past
    // the dash.
    PadToPicture(chars.Chars, picture, info);
    chars.Chars[slot] = c;
    const size_t next = NextSlot(picture, slot + 1);
    edit.SetText(JoinChars(chars.Chars));
    // Set after the text, because TQzMaskTextState clamps the caret to the text it holds at that
    // moment.
    edit.SetSelection(static_cast<Integer>(next == String::npos ? slot + 1 : next), 0);
}

void MaskDeleteChar(const TQzMaskInfo& info, TQzMaskEditState& edit, const TQzFormatLocale& locale) {
    const TQzCharList picture = SplitChars(PictureFor(info, edit.Text(), locale));
    TEditChars chars(edit);
    const size_t first = NextSlot(picture, chars.Start);
    if (first == String::npos) return;
    PadToPicture(chars.Chars, picture, info);
    size_t at = first;
    for (size_t next = NextSlot(picture, at + 1); next != String::npos; next = NextSlot(picture, at + 1)) {
        chars.Chars[at] = chars.Chars[next];
        at = next;
    }
    // The characters have moved up from slot to slot, which frees the last one. Cutting blanks off
    // the end below keeps the slots free: IsFreeSlot takes positions past the text as free, and
    // PadToPicture fills them again.
    chars.Chars[at] = info.BlankChar;
    while (!chars.Chars.empty() && chars.Chars.back() == " ") chars.Chars.pop_back();
    edit.SetText(JoinChars(chars.Chars));
    edit.SetSelection(static_cast<Integer>(first), 0);
}

void MaskBlankSelection(const TQzMaskInfo& info, TQzMaskEditState& edit, const TQzFormatLocale& locale) {
    const TQzCharList picture = SplitChars(PictureFor(info, edit.Text(), locale));
    TEditChars chars(edit);
    if (picture.empty()) {
        edit.SetText(JoinChars(chars.Outside()));
        edit.SetSelection(static_cast<Integer>(chars.Start), 0);
        return;
    }
    if (chars.End > chars.Start) {
        PadToPicture(chars.Chars, picture, info);
        // Slots are cleared in place, so literals inside the selection stay and nothing behind it
        // shifts.
        for (size_t i = chars.Start; i < chars.End && i < picture.size(); ++i)
            if (IsSlotChar(picture[i])) chars.Chars[i] = info.BlankChar;
        edit.SetText(JoinChars(chars.Chars));
    }
    edit.SetSelection(static_cast<Integer>(chars.Start), 0);
}
