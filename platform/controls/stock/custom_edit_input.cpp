// What the edit window does with keys, characters, the mouse and the clipboard.
#include <algorithm>
#include <cstring>

#include "platform/controls/stock/custom_edit.h"
#include "platform/controls/stock/edit_buffer.h"
#include "platform/controls/stock/edit_keys.h"
#include "platform/controls/stock/edit_layout.h"
#include "platform/rtl/ansi.h"
#include "platform/rtl/unicode.h"
#include "platform/windows/clipboard.h"
#include "platform/windows/windows.h"

namespace {

// Turns key, character and mouse messages into caret moves, selections and text replacements, and
// carries text to and from the clipboard. Caret moves and selections change the buffer first and
// then call SelectionChanged, which scrolls, updates the bars and repaints. Edits select what is
// to go and pass through ReplaceSel, so case, line breaks, undo and the change notification are
// handled in one place. FDesiredX links the handlers: VerticalMove keeps it from row to row, while
// the other moves reset it to -1. Clipboard shortcuts are performed as WM_ messages, so they meet
// the same checks as a message sent from outside.
HANDLE Block(const void* bytes, size_t size) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
    if (!block) return 0;
    std::memcpy(GlobalLock(block), bytes, size);
    GlobalUnlock(block);
    return block;
}

// The text of a CF_TEXT block, up to its 0 or its end.
std::string AnsiBlockText(HANDLE block) {
    const char* bytes = static_cast<const char*>(GlobalLock(block));
    if (!bytes) return {};
    // GlobalSize can be larger than the size asked for, so the text ends at its 0; the size still
    // bounds the search when the block has none.
    const std::string text(bytes, strnlen(bytes, GlobalSize(block)));
    GlobalUnlock(block);
    return text;
}

// Works in whole 16-bit units, so an odd last byte is left out. Without a 0 in the block, find
// gives npos and substr takes all the units.
std::u32string UnicodeBlockText(HANDLE block) {
    const auto* units = static_cast<const char16_t*>(GlobalLock(block));
    if (!units) return {};
    const std::u16string_view all(units, GlobalSize(block) / sizeof(char16_t));
    std::u32string text = DecodeEditText(Utf16ToUtf8(all.substr(0, all.find(u'\0'))));
    GlobalUnlock(block);
    return text;
}

// The clipboard's text. The Unicode form keeps every character, but another
// program may have replaced only the CF_TEXT form since: the Unicode form
// counts only while it still says the same.
bool ClipboardText(HWND owner, std::u32string& text) {
    // Once this has succeeded, every path must reach CloseClipboard, or other programs stay locked
    // out of the clipboard.
    if (!OpenClipboard(owner)) return false;
    const HANDLE ansi = GetClipboardData(CF_TEXT);
    const HANDLE unicode = GetClipboardData(CF_UNICODETEXT);
    bool found = false;
    if (unicode) {
        text = UnicodeBlockText(unicode);
        // Compares in the ANSI form because that conversion can lose characters. CopySelection
        // makes its CF_TEXT block by the same conversion, so text it wrote matches here and keeps
        // its full Unicode form.
        found = !ansi || Utf8ToAnsi(EncodeEditText(text)) == AnsiBlockText(ansi);
    }
    // Reached with no Unicode form or with one that no longer agrees; the ANSI text then
    // overwrites what was decoded above.
    if (!found && ansi) {
        text = DecodeEditText(AnsiToUtf8(AnsiBlockText(ansi)));
        found = true;
    }
    CloseClipboard();
    return found;
}

}  // namespace

// ---------------------------------------------------------------- keys

void TCustomEdit::KeyDownMessage(TMessage& message) {
    const bool shift = IsKeyHeld(VK_SHIFT), ctrl = IsKeyHeld(VK_CONTROL);
    const TEditBuffer& b = *FBuffer;
    const int caret = b.Caret();
    // With Shift the anchor stays and the selection grows or shrinks; without it the selection
    // collapses at the new position. A sideways move also forgets the column kept for up and down.
    auto moveTo = [&](int position) {
        FBuffer->MoveCaret(position, shift);
        FDesiredX = -1;
        SelectionChanged();
    };
    auto rowEnd = [&]() {
        const TEditLayout& layout = Layout();
        const int row = layout.RowOf(caret);
        const TEditRow& r = layout.Row(row);
        // The end of a wrapped row is the start of the next: stay before its hanging blank.
        const bool wrapped = row + 1 < layout.RowCount() && layout.Row(row + 1).Start == r.End;
        // For a row 0 to 6 whose successor starts at 6, End goes to 5, because position 6 would
        // show at the start of the next row. After a real line break the next row starts beyond
        // r.End, so End goes to r.End itself. The max keeps an empty row from giving a position
        // before its start.
        return wrapped ? std::max(r.Start, r.End - 1) : r.End;
    };
    const Word key = static_cast<Word>(message.WParam);
    switch (key) {
        case VK_LEFT:
            // Without Shift, a selection of 3 to 7 collapses to 3 and the caret goes no further,
            // even with Ctrl held.
            moveTo(!shift && b.SelLength() ? b.SelStart() : ctrl ? b.PrevWord(caret) : b.PrevChar(caret));
            break;
        case VK_RIGHT:
            moveTo(!shift && b.SelLength() ? b.SelEnd() : ctrl ? b.NextWord(caret) : b.NextChar(caret));
            break;
        case VK_UP:
        case VK_DOWN:
            if (MultiLine()) VerticalMove(key == VK_UP ? -1 : 1, shift);
            else moveTo(key == VK_UP ? b.PrevChar(caret) : b.NextChar(caret));
            break;
        case VK_PRIOR:
        // In a single-line edit the paging keys do nothing but still count as handled.
        case VK_NEXT:
            if (MultiLine()) VerticalMove(key == VK_PRIOR ? -VisibleRows() : VisibleRows(), shift);
            break;
        case VK_HOME: moveTo(ctrl || !MultiLine() ? 0 : Layout().Row(Layout().RowOf(caret)).Start); break;
        case VK_END: moveTo(ctrl || !MultiLine() ? b.Length() : rowEnd()); break;
        case VK_DELETE:
            if (shift) {
                Perform(WM_CUT);
            } else if (CanChange()) {
                // With nothing selected, the next character or word is selected first, so that one
                // ReplaceSel call serves both cases and can be undone.
                if (!b.SelLength()) FBuffer->Select(caret, ctrl ? b.NextWord(caret) : b.NextChar(caret));
                ReplaceSel(std::u32string(), true, false);
            }
            break;
        case VK_INSERT:
            if (ctrl) Perform(WM_COPY);
            else if (shift) Perform(WM_PASTE);
            break;
        // Returns before the Result below is set, leaving the answer to the inherited handler.
        default: inherited::DefaultHandler(message); return;
    }
    message.Result = 0;
}

// Moves by rows of the layout, so a wrapped line counts as several. The target row is found first,
// then the position in it nearest to the kept column.
void TCustomEdit::VerticalMove(int rows, bool extend) {
    const TEditLayout& layout = Layout();
    const int caret = FBuffer->Caret();
    const int row = layout.RowOf(caret);
    // Adding FScrollX makes the column independent of horizontal scrolling. It is taken only at
    // the first of several vertical moves, so passing a short row does not lose it.
    if (FDesiredX < 0) FDesiredX = PointFromChar(caret).X + FScrollX;
    const int target = std::clamp(row + rows, 0, layout.RowCount() - 1);
    // Paging moves the view with the caret.
    if (std::abs(rows) > 1) FTopRow += target - row;
    const int desired = FDesiredX;
    // Turns the kept column back into an offset within the target row. With the rectangle's left
    // at 1, FScrollX 20 and no alignment offset, RowX is -19, and a column of 50 gives 50 - 20 +
    // 19 = 49.
    FBuffer->MoveCaret(layout.PositionAt(target, desired - FScrollX - RowX(target)), extend);
    SelectionChanged();
    FDesiredX = desired;
}

// WM_CHAR delivers Ctrl with a letter as that letter's place in the alphabet: 1 is Ctrl+A, 3 is
// Ctrl+C, 22 is Ctrl+V, 24 is Ctrl+X and 26 is Ctrl+Z. Backspace arrives as 8.
void TCustomEdit::CharMessage(TMessage& message) {
    const auto c = static_cast<char32_t>(message.WParam);
    message.Result = 0;
    switch (c) {
        case 1:
            FBuffer->Select(0, FBuffer->Length());
            FDesiredX = -1;
            SelectionChanged();
            return;
        case 3: Perform(WM_COPY); return;
        case 22: Perform(WM_PASTE); return;
        case 24: Perform(WM_CUT); return;
        case 26: Perform(WM_UNDO); return;
        case 8:
            if (!CanChange()) return;
            if (!FBuffer->SelLength()) FBuffer->Select(FBuffer->Caret(), FBuffer->PrevChar(FBuffer->Caret()));
            ReplaceSel(std::u32string(), true, false);
            return;
        case '\r':
        case '\n':
            // Both halves of the break go in with one call, since positions count CR LF as two
            // characters.
            if (MultiLine() && CanChange()) ReplaceSel(U"\r\n", true, true);
            return;
        case '\t':
            if (MultiLine() && CanChange()) ReplaceSel(U"\t", true, true);
            return;
        default:
            // Control codes without a case above are dropped here, as is 127, so they never become
            // text.
            if (c < 32 || c == 127 || !CanChange()) return;
            ReplaceSel(std::u32string(1, c), true, true);
            return;
    }
}

// ---------------------------------------------------------------- mouse

void TCustomEdit::MouseMessage(TMessage& message) {
    const TPoint point = LParamToPoint(message.LParam);
    switch (message.Msg) {
        case WM_LBUTTONDOWN: {
            FMouseSelecting = true;
            FWordSelecting = false;
            if (!Focused() && CanFocus()) SetFocus();
            FBuffer->MoveCaret(CharFromPoint(point), (message.WParam & MK_SHIFT) != 0);
            FDesiredX = -1;
            SelectionChanged();
            break;
        }
        case WM_LBUTTONDBLCLK: {
            int start = 0, end = 0;
            FBuffer->WordAt(CharFromPoint(point), start, end);
            FBuffer->Select(start, end);
            // The double-clicked word is kept as the anchor that word selection grows from in
            // either direction.
            FWordAnchorStart = start;
            FWordAnchorEnd = end;
            FMouseSelecting = true;
            FWordSelecting = true;
            FDesiredX = -1;
            SelectionChanged();
            break;
        }
        case WM_MOUSEMOVE: {
            if (!FMouseSelecting || !(message.WParam & MK_LBUTTON)) break;
            const int at = CharFromPoint(point);
            if (FWordSelecting) {
                int start = 0, end = 0;
                FBuffer->WordAt(at, start, end);
                // With the anchor word at 10 to 15, moving to a word at 4 to 7 selects from 15
                // back to 4, and moving to one at 20 to 25 selects 10 to 25. The anchor word stays
                // selected throughout.
                if (start < FWordAnchorStart) FBuffer->Select(FWordAnchorEnd, start);
                else FBuffer->Select(FWordAnchorStart, std::max(end, FWordAnchorEnd));
            } else {
                FBuffer->MoveCaret(at, true);
            }
            FDesiredX = -1;
            SelectionChanged();
            break;
        }
        case WM_LBUTTONUP:
            FMouseSelecting = false;
            FWordSelecting = false;
            break;
        default: break;
    }
    inherited::DefaultHandler(message);
}

// ---------------------------------------------------------------- clipboard

void TCustomEdit::CopySelection() {
    // What a password hides stays off the clipboard.
    if (!FBuffer->SelLength() || FShownPasswordChar || FPasswordChar) return;
    const std::u32string selected = FBuffer->SelectedChars();
    if (!OpenClipboard(FHandle)) return;
    // Emptying also makes this window the clipboard's owner, which must come before
    // SetClipboardData.
    EmptyClipboard();
    const std::u16string units = Utf8ToUtf16(EncodeEditText(selected));
    // The extra unit carries the terminating 0. Once SetClipboardData succeeds the system owns the
    // block, so it is freed here only on failure.
    if (HANDLE block = Block(units.c_str(), (units.size() + 1) * sizeof(char16_t)))
        if (!SetClipboardData(CF_UNICODETEXT, block)) GlobalFree(block);
    const std::string ansi = Utf8ToAnsi(EncodeEditText(selected));
    if (HANDLE block = Block(ansi.c_str(), ansi.size() + 1))
        if (!SetClipboardData(CF_TEXT, block)) GlobalFree(block);
    CloseClipboard();
}

// An empty or unreadable clipboard leaves the selection alone; replacing it with nothing would
// delete it.
void TCustomEdit::Paste() {
    std::u32string text;
    if (ClipboardText(FHandle, text) && !text.empty()) ReplaceSel(std::move(text), true, false);
}
