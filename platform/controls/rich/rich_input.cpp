// Where the caret and the mouse stand in a rich edit's own layout (lines of
// mixed fonts and heights), the keys that move the caret by those lines, and
// the user's edits kept off protected text.
#include <algorithm>

#include "platform/controls/rich/rich_edit.h"
#include "platform/controls/rich/rich_layout.h"
#include "platform/controls/stock/edit_buffer.h"
#include "platform/controls/stock/edit_keys.h"
#include "platform/windows/windows.h"

int TCustomRichEdit::CharFromPoint(TPoint point) const {
    const TRichLayout& layout = ShownLayout();
    if (layout.Lines().empty()) return 0;
    const TRect rect = FormatRect();
    const int y = point.Y - rect.Top + FScrollY;
    return layout.PositionAt(layout.LineAt(y), point.X - rect.Left + FScrollX);
}

TPoint TCustomRichEdit::PointFromChar(int position) const {
    const TRichLayout& layout = ShownLayout();
    const TRect rect = FormatRect();
    if (layout.Lines().empty()) return rect.TopLeft();
    const TRichLine& line = layout.Lines()[layout.LineOf(position)];
    return TPoint{rect.Left + layout.XOf(position) - FScrollX, rect.Top + line.Y - FScrollY};
}

bool TCustomRichEdit::MoveCaretByKey(Word key) {
    if (key != VK_UP && key != VK_DOWN && key != VK_PRIOR && key != VK_NEXT && key != VK_HOME && key != VK_END)
        return false;
    // Ctrl+Home and Ctrl+End go to the ends of the text: the edit's own.
    if ((key == VK_HOME || key == VK_END) && IsKeyHeld(VK_CONTROL)) return false;
    const TRichLayout& layout = ShownLayout();
    const auto& lines = layout.Lines();
    if (lines.empty()) return false;
    const int last = static_cast<int>(lines.size()) - 1;
    const int caret = Buffer().Caret();
    const int current = layout.LineOf(caret);
    int target = caret;
    if (key == VK_HOME || key == VK_END) {
        const TRichLine& line = lines[current];
        // The end of a wrapped line is the next one's start: stay before its hanging blank.
        const bool wrapped = current < last && lines[current + 1].Start == line.End;
        target = key == VK_HOME ? line.Start : wrapped ? std::max(line.Start, line.End - 1) : line.End;
        FDesiredX = -1;
    } else {
        if (FDesiredCaret != caret || FDesiredX < 0) FDesiredX = layout.XOf(caret);
        int to = current;
        if (key == VK_UP) to = std::max(0, current - 1);
        else if (key == VK_DOWN) to = std::min(last, current + 1);
        else {
            // A page is the height of the format rectangle, and at least a line.
            const int page = std::max(1, FormatRect().Height());
            const int step = key == VK_PRIOR ? -1 : 1;
            to = layout.LineAt(lines[current].Y + step * page);
            if (to == current) to = std::clamp(current + step, 0, last);
        }
        target = layout.PositionAt(to, FDesiredX);
    }
    const int desiredX = FDesiredX;
    Perform(EM_SETSEL, WPARAM(IsKeyHeld(VK_SHIFT) ? Buffer().Anchor() : target), LPARAM(target));
    FDesiredX = desiredX;
    FDesiredCaret = Buffer().Caret();
    return true;
}

bool TCustomRichEdit::FormatByKey(Word key) {
    if (ReadOnly() || !IsKeyHeld(VK_CONTROL) || IsKeyHeld(VK_SHIFT) || IsKeyHeld(VK_MENU)) return false;
    DWORD effect = 0;
    switch (key) {
        case 'B': effect = CFE_BOLD; break;
        case 'I': effect = CFE_ITALIC; break;
        case 'U': effect = CFE_UNDERLINE; break;
        case 'L': Paragraph()->SetAlignment(taLeftJustify); return true;
        case 'E': Paragraph()->SetAlignment(taCenter); return true;
        case 'R': Paragraph()->SetAlignment(taRightJustify); return true;
        default: return false;
    }
    // The effect bits and their mask bits are the same.
    const CHARFORMAT current = GetCharFormat(true);
    const bool everywhere = (current.dwMask & effect) && (current.dwEffects & effect);
    CHARFORMAT format;
    format.dwMask = effect;
    format.dwEffects = everywhere ? 0 : effect;
    SetCharFormat(format, SCF_SELECTION);
    return true;
}

bool TCustomRichEdit::RangeChangedBy(const TMessage& message, int& start, int& end) const {
    const TEditBuffer& buffer = Buffer();
    start = buffer.SelStart();
    end = buffer.SelEnd();
    switch (message.Msg) {
        case WM_CHAR: {
            const auto c = static_cast<char32_t>(message.WParam);
            if (c == 8) {
                if (start == end) start = buffer.PrevChar(buffer.Caret());
                return start < end;
            }
            // Typing replaces the selection, or inserts at the caret.
            return c == '\r' || c == '\n' || c == '\t' || (c >= 32 && c != 127);
        }
        case WM_KEYDOWN:
            // Shift+Delete cuts: it comes back as WM_CUT.
            if (message.WParam != VK_DELETE || IsKeyHeld(VK_SHIFT)) return false;
            if (start == end)
                end = IsKeyHeld(VK_CONTROL) ? buffer.NextWord(buffer.Caret()) : buffer.NextChar(buffer.Caret());
            return start < end;
        case WM_CUT:
        case WM_CLEAR: return start < end;
        case WM_PASTE: return true;
        default: return false;
    }
}

bool TCustomRichEdit::MayChange(const TMessage& message) {
    int start = 0;
    int end = 0;
    if (ReadOnly() || !RangeChangedBy(message, start, end)) return true;
    bool touchesProtected = false;
    if (start < end) {
        for (int i = start; i < end && !touchesProtected; ++i) touchesProtected = FDocument.CharFormatAt(i).Protected;
    } else {
        // What is inserted takes the typing format: protected text would grow.
        touchesProtected = TypingFormat().Protected;
    }
    return !touchesProtected || ProtectChange(start, end);
}

bool TCustomRichEdit::ProtectChange(int startPos, int endPos) {
    bool allow = false;
    if (OnProtectChange) OnProtectChange(this, startPos, endPos, allow);
    return allow;
}

void TCustomRichEdit::DefaultHandler(TMessage& message) {
    if (PixelScrollMessage(message)) return;
    if (message.Msg == WM_KEYDOWN && FormatByKey(static_cast<Word>(message.WParam))) {
        // The key formats: the control character it typed (a Tab for Ctrl+I) goes with it.
        TakeTypedChars(Handle());
        message.Result = 0;
        return;
    }
    if ((message.Msg == WM_KEYDOWN && MoveCaretByKey(static_cast<Word>(message.WParam))) || !MayChange(message)) {
        message.Result = 0;
        return;
    }
    inherited::DefaultHandler(message);
}
