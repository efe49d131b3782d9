/*
 * Converts edit text between UTF-8 and code points, and edits, undoes and navigates it. Bytes come
 * in through DecodeEditText, live as characters in the buffer, and leave through EncodeEditText,
 * or through DisplayEditText for showing. Edits go through ReplaceSelection, which saves the state
 * that Undo swaps back, while Snap keeps positions in range and out of CR LF pairs. The word
 * functions share ClassOf and only compute positions; Select is what moves the caret.
 */
#include "platform/controls/stock/edit_buffer.h"

#include <algorithm>

#include <unicode/uchar.h>

#include "platform/rtl/unicode.h"

namespace {

// The range lies among the surrogates, which well-formed UTF-8 never encodes, so a kept byte
// cannot be mistaken for a real character. Byte 0xE9 becomes 0xDC80 + 0x69 = 0xDCE9, and
// EncodeEditText turns that back into 0x80 | 0x69 = 0xE9.
constexpr char32_t RawByteBase = 0xDC80;

bool IsRawByte(char32_t c) { return c >= RawByteBase && c <= RawByteBase + 0x7F; }

// Blanks, word characters and punctuation: a word is a run of one class.
enum TCharClass { ccBlank, ccWord, ccPunctuation, ccBreak };

// Breaks are tested first because u_isspace also accepts CR and LF. A combining accent counts as a
// word character, so a letter followed by its mark stays in one word.
TCharClass ClassOf(char32_t c) {
    if (IsBreak(c)) return ccBreak;
    if (c == ' ' || c == '\t' || u_isspace(UChar32(c))) return ccBlank;
    if (c == '_' || u_isalnum(UChar32(c)) || u_charType(UChar32(c)) == U_NON_SPACING_MARK) return ccWord;
    return ccPunctuation;
}

}  // namespace

std::u32string DecodeEditText(std::string_view utf8) {
    std::u32string out;
    out.reserve(utf8.size());
    for (size_t at = 0; at < utf8.size();) {
        const size_t start = at;
        const int32_t c = NextUtf8Char(utf8, at);
        // Only bytes from 0x80 up are ill-formed; the mark keeps the byte.
        out += c < 0 ? char32_t(RawByteBase + (static_cast<unsigned char>(utf8[start]) & 0x7F)) : char32_t(c);
    }
    return out;
}

String EncodeEditText(std::u32string_view chars) {
    String out;
    out.reserve(chars.size());
    for (char32_t c : chars) {
        if (IsRawByte(c)) out += char(0x80 | (c - RawByteBase));
        else AppendUtf8(out, c);
    }
    return out;
}

String DisplayEditText(std::u32string_view chars) {
    String out;
    out.reserve(chars.size());
    for (char32_t c : chars) AppendUtf8(out, IsRawByte(c) ? char32_t(0xFFFD) : c);
    return out;
}

// ---------------------------------------------------------------- selection

void TEditBuffer::Assign(std::u32string chars) {
    FChars = std::move(chars);
    if (FMaxLength > 0 && Length() > FMaxLength) {
        FChars.resize(FMaxLength);
        // A line break cut in two would leave a lone CR.
        if (FChars.back() == '\r') FChars.pop_back();
    }
    FAnchor = FCaret = 0;
    FHasUndo = false;
    FTyping = false;
}

int TEditBuffer::Snap(int position, bool forward) const {
    position = std::clamp(position, 0, Length());
    // In "a\r\nb" position 2 lies inside the break: forward gives 3, backward gives 1.
    if (position > 0 && position < Length() && FChars[position - 1] == '\r' && FChars[position] == '\n')
        return forward ? position + 1 : position - 1;
    return position;
}

void TEditBuffer::Select(int anchor, int caret) {
    FAnchor = Snap(anchor, false);
    // The old FCaret tells which way the caret travels, so a step right into a break lands after
    // it and a step left lands before it.
    FCaret = Snap(caret, caret > FCaret);
    FTyping = false;
}

bool TEditBuffer::ReplaceSelection(std::u32string_view text, bool undoable, TEditChange kind) {
    const int start = SelStart();
    const int removed = SelLength();
    if (FMaxLength > 0) {
        // With a limit of 10 and 8 characters, 3 of them selected, room is 10 - (8 - 3) = 5. The
        // floor of 0 matters because SetMaxLength does not shorten text that is already longer.
        const int room = std::max(0, FMaxLength - (Length() - removed));
        if (static_cast<int>(text.size()) > room) {
            text = text.substr(0, room);
            // Never half a line break at the end of what fits.
            if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
        }
    }
    if (removed == 0 && text.empty()) return false;
    const bool joinsTyping = kind == ecTyping && FTyping && removed == 0 && start == FTypingEnd && FHasUndo;
    // A joined keystroke keeps the snapshot taken before the run began, so one Undo removes the
    // whole run. Select ends a run by clearing FTyping.
    if (undoable && !joinsTyping) {
        FUndoChars = FChars;
        FUndoAnchor = FAnchor;
        FUndoCaret = FCaret;
        FHasUndo = true;
    }
    FChars.replace(start, removed, text);
    // A CR that now meets an LF makes one break with it: the caret goes past both.
    FAnchor = FCaret = Snap(start + static_cast<int>(text.size()), true);
    FTyping = undoable && kind == ecTyping;
    FTypingEnd = FCaret;
    return true;
}

bool TEditBuffer::Undo() {
    if (!FHasUndo) return false;
    // Swapping keeps the undone state as the next snapshot, which is how a second call brings the
    // change back.
    std::swap(FChars, FUndoChars);
    std::swap(FAnchor, FUndoAnchor);
    std::swap(FCaret, FUndoCaret);
    FTyping = false;
    return true;
}

// ---------------------------------------------------------------- navigation

int TEditBuffer::NextChar(int position) const {
    if (position >= Length()) return Length();
    return Snap(position + 1, true);
}

int TEditBuffer::PrevChar(int position) const {
    if (position <= 0) return 0;
    return Snap(position - 1, false);
}

// Skips the run under the position and then the blanks after it: in "foo  bar" both 0 and 3 lead
// to 5. Blanks stop at a line break, which takes a step of its own.
int TEditBuffer::NextWord(int position) const {
    const int length = Length();
    if (position >= length) return length;
    if (IsBreak(FChars[position])) return NextChar(position);
    const TCharClass first = ClassOf(FChars[position]);
    if (first != ccBlank)
        while (position < length && ClassOf(FChars[position]) == first) ++position;
    while (position < length && ClassOf(FChars[position]) == ccBlank) ++position;
    return position;
}

int TEditBuffer::PrevWord(int position) const {
    if (position <= 0) return 0;
    if (IsBreak(FChars[position - 1])) return PrevChar(position);
    while (position > 0 && ClassOf(FChars[position - 1]) == ccBlank) --position;
    // Blanks at the start of a line end the move there, so it does not run on into the line above.
    if (position == 0 || IsBreak(FChars[position - 1])) return position;
    const TCharClass kind = ClassOf(FChars[position - 1]);
    while (position > 0 && ClassOf(FChars[position - 1]) == kind) --position;
    return position;
}

void TEditBuffer::WordAt(int position, int& start, int& end) const {
    const int length = Length();
    position = std::clamp(position, 0, length);
    // At the end of a word the word before counts.
    if (position == length || (IsBreak(FChars[position]) && position > 0 && !IsBreak(FChars[position - 1])))
        position = std::max(0, position - 1);
    if (length == 0 || IsBreak(FChars[position])) {
        start = end = Snap(position, false);
        return;
    }
    const TCharClass kind = ClassOf(FChars[position]);
    start = end = position;
    while (start > 0 && ClassOf(FChars[start - 1]) == kind) --start;
    while (end < length && ClassOf(FChars[end]) == kind) ++end;
}
