// The edit window's own behaviour: its text and selection messages, the
// formatting rectangle, scrolling and the change notification.
#include <algorithm>
#include <cstring>

#include "platform/controls/stock/custom_edit.h"
#include "platform/controls/stock/edit_buffer.h"
#include "platform/controls/stock/edit_layout.h"
#include "platform/rtl/text.h"
#include "platform/rtl/unicode.h"
#include "platform/windows/caret.h"
#include "platform/windows/scroll_bars.h"
#include "platform/windows/windows.h"

namespace {

// Every line break becomes CR LF.
std::u32string WithCrLf(const std::u32string& text) {
    std::u32string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // A CR LF pair is taken as one break and its LF skipped, so text that already has CR LF
        // comes out unchanged: "a\nb\r\nc" becomes "a\r\nb\r\nc".
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            out += U"\r\n";
            ++i;
        } else if (IsBreak(text[i])) {
            out += U"\r\n";
        } else {
            out += text[i];
        }
    }
    return out;
}

// A single line keeps what comes before the first line break.
std::u32string FirstLine(const std::u32string& text) {
    // Without a break find_if returns the end, and the whole text is kept.
    const auto end = std::find_if(text.begin(), text.end(), IsBreak);
    return std::u32string(text.begin(), end);
}

constexpr int WheelRows = 3;
// RestartCaretBlink starts this timer and WM_KILLFOCUS stops it; WM_TIMER passes other ids on.
constexpr UINT_PTR CaretTimer = 0xED17;

}  // namespace

// ---------------------------------------------------------------- state

const TEditLayout& TCustomEdit::Layout() const {
    // Whatever changes the text, font, style or formatting rectangle must clear FLayoutValid, or
    // positions are answered from the old rows. The shown characters are measured, not the real
    // ones, so the caret fits a password's replacement characters.
    if (!FLayoutValid) {
        FMeasure->SetFont(Font()->Handle());
        FLayout->Build(ShownChars(), MultiLine(), WordWrapping(), FormatRect().Width(), *FMeasure);
        FLayoutValid = true;
    }
    return *FLayout;
}

// The font's cell alone: laying the text out is not needed for it.
int TCustomEdit::LineHeight() const {
    FMeasure->SetFont(Font()->Handle());
    // At least 1, because VisibleRows and CharFromPoint divide by it.
    return std::max(1, FMeasure->LineHeight());
}

void TCustomEdit::TextLayoutChanged() {
    FLayoutValid = false;
    Invalidate();
}

TRect TCustomEdit::FormatRect() const {
    // A rectangle set by EM_SETRECT wins over the margins until ResetFormatRect drops it.
    if (FFormatRectSet) return FFormatRect;
    TRect rect = ClientRect();
    rect.Left += FLeftMargin;
    rect.Right -= FRightMargin;
    // Margins wider than the window give an empty rectangle, not a negative width: 10 on each side
    // of a 15 pixel client area gives left 10 and right 10.
    if (rect.Right < rect.Left) rect.Right = rect.Left;
    return rect;
}

// Does not touch the layout; its callers here also mark that as invalid, since wrapping depends on
// the width.
void TCustomEdit::ResetFormatRect() { FFormatRectSet = false; }

// The result has one character for each in the buffer, so positions mean the same in both. Line
// breaks are left unmasked, so they can still be told from text.
std::u32string TCustomEdit::ShownChars() const {
    const char32_t password =
        FHasWindowStyle ? FShownPasswordChar : char32_t(static_cast<unsigned char>(FPasswordChar));
    if (!password) return FBuffer->Chars();
    std::u32string shown = FBuffer->Chars();
    for (char32_t& c : shown)
        if (!IsBreak(c)) c = password;
    return shown;
}

// The case functions work on a UTF-8 String, hence the way there and back. Line breaks are
// adjusted for multi-line text only; cutting a single line is left to ReplaceSel.
std::u32string TCustomEdit::AdjustedText(std::u32string text) const {
    const DWORD style = EditStyle();
    if (style & (ES_UPPERCASE | ES_LOWERCASE)) {
        const String utf8 = EncodeEditText(text);
        text = DecodeEditText((style & ES_UPPERCASE) ? AnsiUpperCase(utf8) : AnsiLowerCase(utf8));
    }
    return MultiLine() ? WithCrLf(text) : text;
}

bool TCustomEdit::CanChange() const { return !(EditStyle() & ES_READONLY); }

// Counts whole rows: a height of 100 with rows of 16 gives 6. The minimum of 1 keeps paging moving
// in a very low window.
int TCustomEdit::VisibleRows() const { return std::max(1, FormatRect().Height() / LineHeight()); }

// The left edge of a row's text in client coordinates.
int TCustomEdit::RowX(int row) const {
    const TEditLayout& layout = Layout();
    const TRect rect = FormatRect();
    int offset = 0;
    // One pixel is held back for the caret after the last character. In a width of 100, a row of
    // 59 leaves 40: centred text moves by 20, right-aligned text by 40 and ends at 99.
    const int spare = rect.Width() - layout.Row(row).Width - 1;
    if (spare > 0) {
        if (EditStyle() & ES_CENTER) offset = spare / 2;
        else if (EditStyle() & ES_RIGHT) offset = spare;
    }
    return rect.Left - FScrollX + offset;
}

int TCustomEdit::CharFromPoint(TPoint point) const {
    const TEditLayout& layout = Layout();
    const TRect rect = FormatRect();
    const int dy = point.Y - rect.Top;
    // Rounds down above the rectangle too, where plain division would round towards zero. With
    // rows of 16, a dy of -1 gives -1 and -17 gives -2.
    const int rowOffset = dy >= 0 ? dy / LineHeight() : -((-dy + LineHeight() - 1) / LineHeight());
    // A point above the first row or below the last is taken to that row, so every point yields a
    // position.
    const int row = std::clamp(FTopRow + rowOffset, 0, layout.RowCount() - 1);
    return layout.PositionAt(row, point.X - RowX(row));
}

// The opposite of CharFromPoint. The point can lie outside the rectangle when the position is
// scrolled out of view; ScrollCaret relies on that.
TPoint TCustomEdit::PointFromChar(int position) const {
    const TEditLayout& layout = Layout();
    const int row = layout.RowOf(position);
    return TPoint{RowX(row) + layout.XOf(position), FormatRect().Top + (row - FTopRow) * LineHeight()};
}

// ---------------------------------------------------------------- changes

void TCustomEdit::SetWindowTextOf(const String& text) {
    // Goes straight to the buffer, not through ReplaceSel, so a single-line text is not cut at its
    // first break here.
    FBuffer->Assign(AdjustedText(DecodeEditText(text)));
    FModified = false;
    // Back to the start before TextChanged, whose ScrollCaret then scrolls from there if the caret
    // needs it.
    FTopRow = 0;
    FScrollX = 0;
    TextChanged(false);
}

bool TCustomEdit::ReplaceSel(std::u32string text, bool undoable, bool typing) {
    // Pasting "ab", a line break and "cd" into a single line inserts "ab".
    if (!MultiLine()) text = FirstLine(text);
    text = AdjustedText(std::move(text));
    // The buffer decides whether anything changed; if not, there is no notification and Modified
    // stays as it was.
    if (!FBuffer->ReplaceSelection(text, undoable, typing ? ecTyping : ecOther)) return false;
    TextChanged(true);
    return true;
}

void TCustomEdit::TextChanged(bool byUser) {
    // Must come first: the scrolling and caret steps below ask for the layout and would otherwise
    // use the old text's rows.
    FLayoutValid = false;
    if (byUser) FModified = true;
    FDesiredX = -1;
    ScrollCaret();
    UpdateScrollBars();
    Invalidate();
    RestartCaretBlink();
    // Sent last, and for text set by code too, so that whoever answers EN_CHANGE finds the layout,
    // scroll position and caret already up to date.
    Perform(CN_COMMAND, MAKEWPARAM(0, EN_CHANGE), reinterpret_cast<LPARAM>(FHandle));
}

void TCustomEdit::RestartCaretBlink() {
    FCaretOn = true;
    if (!FHandle || !Focused()) return;
    const TPoint place = PointFromChar(FBuffer->Caret());
    SetCaretPos(place.X, place.Y);
    // Setting a timer with an id already in use restarts it, so the caret stays visible for a full
    // interval after each move.
    SetTimer(FHandle, CaretTimer, GetCaretBlinkTime());
}

// Scrolling comes first because the bars and the caret's place are both worked out from the new
// scroll position.
void TCustomEdit::SelectionChanged() {
    ScrollCaret();
    UpdateScrollBars();
    Invalidate();
    RestartCaretBlink();
}

// ---------------------------------------------------------------- scrolling

void TCustomEdit::ScrollCaret() {
    // A control that scrolls itself lays its text out in its own way.
    if (ScrollsItself()) return;
    const TEditLayout& layout = Layout();
    const int caret = FBuffer->Caret();
    const int row = layout.RowOf(caret);
    if (MultiLine()) {
        const int visible = VisibleRows();
        if (row < FTopRow) FTopRow = row;
        else if (row >= FTopRow + visible) FTopRow = row - visible + 1;
    } else {
        FTopRow = 0;
    }
    if (WordWrapping()) {
        FScrollX = 0;
    } else {
        const int width = FormatRect().Width();
        const int x = PointFromChar(caret).X - FormatRect().Left;
        // Jumps by a quarter of the width, so that typing on does not scroll at every key.
        if (x < 0) FScrollX = std::max(0, FScrollX + x - width / 4);
        else if (x >= width) FScrollX += x - width + 1 + width / 4;
    }
    ClampScroll();
}

void TCustomEdit::ClampScroll() {
    const TEditLayout& layout = Layout();
    // The last page stays full: 10 rows with 4 visible allow a top row of at most 6. Text shorter
    // than the window always starts at row 0.
    FTopRow = std::clamp(FTopRow, 0, std::max(0, layout.RowCount() - VisibleRows()));
    // The extra pixel leaves room for the caret after the widest row.
    FScrollX = std::clamp(FScrollX, 0, std::max(0, layout.MaxWidth() + 1 - FormatRect().Width()));
}

void TCustomEdit::UpdateScrollBars() {
    if (!FHandle || FUpdatingScrollBars || ScrollsItself()) return;
    const LONG_PTR style = GetWindowLongPtr(FHandle, GWL_STYLE);
    if (!(style & (WS_VSCROLL | WS_HSCROLL))) return;
    // SetScrollInfo can lead back here, for instance through a WM_SIZE; the flag makes such a
    // nested call return at once.
    FUpdatingScrollBars = true;
    const TEditLayout& layout = Layout();
    SCROLLINFO info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
    if (style & WS_VSCROLL) {
        info.nMin = 0;
        // The bar's last reachable position is nMax - nPage + 1, which for 10 rows and 4 visible
        // is 9 - 4 + 1 = 6, the same limit as in ClampScroll. The horizontal bar follows the same
        // rule.
        info.nMax = std::max(0, layout.RowCount() - 1);
        info.nPage = UINT(VisibleRows());
        info.nPos = FTopRow;
        SetScrollInfo(FHandle, SB_VERT, &info, true);
    }
    if (style & WS_HSCROLL) {
        info.nMin = 0;
        info.nMax = std::max(0, layout.MaxWidth());
        info.nPage = UINT(std::max(1, FormatRect().Width()));
        info.nPos = FScrollX;
        SetScrollInfo(FHandle, SB_HORZ, &info, true);
    }
    FUpdatingScrollBars = false;
}

void TCustomEdit::ScrollMessage(TMessage& message, bool vertical) {
    const int page = vertical ? VisibleRows() : std::max(1, FormatRect().Width());
    const int line = vertical ? 1 : std::max(1, LineHeight() / 2);
    // A reference, so the cases below change FTopRow or FScrollX itself. They may overshoot in
    // either direction, as SB_BOTTOM does on purpose; ClampScroll brings the value back into
    // range.
    int& position = vertical ? FTopRow : FScrollX;
    switch (message.WParamLo()) {
        case SB_LINEUP: position -= line; break;
        case SB_LINEDOWN: position += line; break;
        case SB_PAGEUP: position -= page; break;
        case SB_PAGEDOWN: position += page; break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: position = message.WParamHi(); break;
        case SB_TOP: position = 0; break;
        case SB_BOTTOM: position = vertical ? Layout().RowCount() : Layout().MaxWidth(); break;
        default: return;
    }
    ClampScroll();
    UpdateScrollBars();
    Invalidate();
    RestartCaretBlink();
    message.Result = 0;
}

// ---------------------------------------------------------------- messages

void TCustomEdit::DefaultHandler(TMessage& message) {
    // A case that returns has answered the message completely; one that breaks passes it on to the
    // inherited handler after the edit's own work.
    switch (message.Msg) {
        case WM_SETTEXT:
            SetWindowTextOf(message.LParam ? String(reinterpret_cast<const char*>(message.LParam)) : String());
            message.Result = 1;
            return;
        case WM_GETTEXT: {
            if (!message.WParam || !message.LParam) {
                message.Result = 0;
                return;
            }
            const String text = GetText();
            // One byte of the caller's buffer is kept for the terminating 0. WParam is at least 1
            // here, so the subtraction cannot wrap.
            size_t n = std::min<size_t>(message.WParam - 1, text.size());
            // A buffer too small for the text takes whole characters only.
            if (n < text.size()) n = size_t(CharToByteIndex(text, ByteToCharIndex(text, Integer(n) + 1) - 1));
            char* out = reinterpret_cast<char*>(message.LParam);
            std::memcpy(out, text.data(), n);
            out[n] = '\0';
            message.Result = LRESULT(n);
            return;
        }
        case WM_GETTEXTLENGTH: message.Result = LRESULT(GetText().size()); return;
        case WM_GETDLGCODE:
            // A multi-line edit asks for all keys, so that in a dialog Enter and Tab reach
            // CharMessage instead of pressing the default button or moving the focus.
            message.Result =
                DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS | (MultiLine() ? LRESULT(DLGC_WANTALLKEYS) : 0);
            return;
        case WM_KEYDOWN: KeyDownMessage(message); return;
        case WM_CHAR: CharMessage(message); return;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
        case WM_LBUTTONUP:
        case WM_MOUSEMOVE: MouseMessage(message); return;
        case WM_SETFOCUS:
            FMouseSelecting = false;
            // The caret is as tall as a row and is put in place by RestartCaretBlink before
            // ShowCaret, so it does not appear at a wrong spot first.
            CreateCaret(FHandle, nullptr, 1, LineHeight());
            RestartCaretBlink();
            ShowCaret(FHandle);
            Invalidate();
            break;
        case WM_KILLFOCUS:
            FMouseSelecting = false;
            KillTimer(FHandle, CaretTimer);
            DestroyCaret();
            Invalidate();
            break;
        case WM_TIMER: {
            if (message.WParam != CaretTimer) break;
            FCaretOn = !FCaretOn;
            TRect area;
            // Repaints just the caret's area, without erasing; PaintWindow then draws the caret or
            // leaves it out.
            if (CaretShownIn(FHandle, &area)) InvalidateRect(FHandle, &area, false);
            return;
        }
        case WM_SIZE:
            // A new size drops a rectangle set by EM_SETRECT as well. Rectangle and layout must be
            // reset before ClampScroll, which works from both.
            ResetFormatRect();
            FLayoutValid = false;
            ClampScroll();
            UpdateScrollBars();
            Invalidate();
            RestartCaretBlink();
            break;
        case WM_STYLECHANGED:
            if (message.WParam == WPARAM(GWL_STYLE) && message.LParam && FHasWindowStyle) {
                // Styles such as wrapping or alignment shape the rows, so the text has to be laid
                // out again with the new bits.
                FStyle = reinterpret_cast<const STYLESTRUCT*>(message.LParam)->styleNew;
                TextLayoutChanged();
            }
            break;
        case WM_SETCURSOR:
            if (reinterpret_cast<HWND>(message.WParam) == FHandle && message.LParamLo() == HTCLIENT) {
                ::SetCursor(LoadCursor(IDC_IBEAM));
                // A result of 1 ends the cursor handling, so the text cursor is not replaced by
                // the default one.
                message.Result = 1;
                return;
            }
            break;
        case WM_VSCROLL: ScrollMessage(message, true); return;
        case WM_HSCROLL: ScrollMessage(message, false); return;
        case WM_MOUSEWHEEL:
            if (!MultiLine()) break;
            // A positive delta scrolls towards the top: 240 / 120 * 3 takes 6 rows off FTopRow.
            FTopRow -= GET_WHEEL_DELTA_WPARAM(message.WParam) / WHEEL_DELTA * WheelRows;
            ClampScroll();
            UpdateScrollBars();
            Invalidate();
            message.Result = 0;
            return;
        case WM_COPY: CopySelection(); return;
        case WM_CUT:
            if (CanChange() && !FShownPasswordChar && FBuffer->SelLength() > 0) {
                CopySelection();
                ReplaceSel(std::u32string(), true, false);
            }
            return;
        case WM_PASTE:
            if (CanChange()) Paste();
            return;
        case WM_CLEAR:
            if (CanChange()) ReplaceSel(std::u32string(), true, false);
            return;
        case WM_UNDO:
        case EM_UNDO:
            // Undo is tried only when the text may change. A step taken back counts as a change by
            // the user, so it sets Modified and notifies.
            message.Result = CanChange() && FBuffer->Undo();
            if (message.Result) TextChanged(true);
            return;
        default:
            // Messages in this range that EditMessage does not know still reach the inherited
            // handler from there.
            if (message.Msg >= EM_GETSEL && message.Msg <= EM_CHARFROMPOS) {
                EditMessage(message);
                return;
            }
            break;
    }
    inherited::DefaultHandler(message);
}

void TCustomEdit::EditMessage(TMessage& message) {
    const TEditLayout& layout = Layout();
    const int length = FBuffer->Length();
    // Here -1 stands for the start of the selection; other values are brought into the text, so
    // the layout is never asked about a position outside it.
    auto position = [&](WPARAM w) { return w == WPARAM(-1) ? FBuffer->SelStart() : std::clamp(int(w), 0, length); };
    switch (message.Msg) {
        case EM_GETSEL: {
            const int start = FBuffer->SelStart(), end = FBuffer->SelEnd();
            if (message.WParam) *reinterpret_cast<int*>(message.WParam) = start;
            if (message.LParam) *reinterpret_cast<int*>(message.LParam) = end;
            // The result has 16 bits for each end, so they are capped: a selection of 10 to 70000
            // returns 10 and 65535. The pointers receive the exact values.
            message.Result = LRESULT(MAKELONG(Word(std::min(start, 0xFFFF)), Word(std::min(end, 0xFFFF))));
            break;
        }
        case EM_SETSEL: {
            // A caret of -1 means the end of the text, so 0 and -1 select everything. An anchor of
            // -1 drops the selection and leaves the caret where it is.
            const int anchor = int(message.WParam), caret = int(message.LParam);
            const int end = caret < 0 ? length : caret;
            if (anchor < 0) FBuffer->Select(FBuffer->Caret(), FBuffer->Caret());
            else FBuffer->Select(anchor, end);
            FDesiredX = -1;
            SelectionChanged();
            break;
        }
        case EM_GETRECT:
            if (message.LParam) *reinterpret_cast<TRect*>(message.LParam) = FormatRect();
            break;
        case EM_SETRECT:
        // Both set the rectangle, and a null pointer brings back the one made from the margins;
        // EM_SETRECTNP leaves out the Invalidate.
        case EM_SETRECTNP:
            if (message.LParam) {
                FFormatRect = *reinterpret_cast<const TRect*>(message.LParam);
                FFormatRectSet = true;
            } else {
                ResetFormatRect();
            }
            FLayoutValid = false;
            ClampScroll();
            UpdateScrollBars();
            if (message.Msg == EM_SETRECT) Invalidate();
            break;
        case EM_SCROLLCARET: SelectionChanged(); break;
        case EM_GETMODIFY: message.Result = FModified; break;
        case EM_SETMODIFY: FModified = message.WParam != 0; break;
        case EM_GETLINECOUNT: message.Result = layout.RowCount(); break;
        case EM_LINEINDEX: {
            // Rows are those of the layout, so wrapped rows count. Asking for -1 means the caret's
            // row, and a row that does not exist answers -1.
            const int row = message.WParam == WPARAM(-1) ? layout.RowOf(FBuffer->Caret()) : int(message.WParam);
            message.Result = row >= 0 && row < layout.RowCount() ? layout.Row(row).Start : -1;
            break;
        }
        case EM_LINELENGTH: {
            const TEditRow& row = layout.Row(layout.RowOf(position(message.WParam)));
            message.Result = row.End - row.Start;
            break;
        }
        case EM_LINEFROMCHAR: message.Result = layout.RowOf(position(message.WParam)); break;
        case EM_REPLACESEL:
            // A null pointer counts as empty text, which deletes the selection. CanChange guards
            // the keys and the clipboard but is not asked here, so code can replace text in a
            // read-only edit.
            message.Result = 0;
            ReplaceSel(DecodeEditText(message.LParam ? reinterpret_cast<const char*>(message.LParam) : ""),
                       message.WParam != 0, false);
            break;
        case EM_LIMITTEXT: FBuffer->SetMaxLength(int(message.WParam)); break;
        case EM_GETLIMITTEXT: message.Result = FBuffer->MaxLength(); break;
        case EM_CANUNDO: message.Result = FBuffer->CanUndo(); break;
        case EM_EMPTYUNDOBUFFER: FBuffer->EmptyUndo(); break;
        case EM_GETFIRSTVISIBLELINE: message.Result = FTopRow; break;
        case EM_SETREADONLY:
            FReadOnly = message.WParam != 0;
            // The style bit has to follow the field, because CanChange reads the style.
            ChangeEditStyle(FReadOnly ? DWORD(ES_READONLY) : 0, FReadOnly ? 0 : DWORD(ES_READONLY));
            Invalidate();
            message.Result = 1;
            break;
        case EM_SETPASSWORDCHAR: {
            const auto shown = static_cast<char32_t>(message.WParam);
            // FPasswordChar is a single char and takes ASCII only. A wider character is held in
            // FShownPasswordChar while the window has its style, and that is the one ShownChars
            // then uses.
            if (shown < 0x80) FPasswordChar = char(shown);
            if (FHasWindowStyle) FShownPasswordChar = shown;
            ChangeEditStyle(shown ? DWORD(ES_PASSWORD) : 0, shown ? 0 : DWORD(ES_PASSWORD));
            TextLayoutChanged();
            break;
        }
        case EM_GETPASSWORDCHAR:
            message.Result =
                LRESULT(FHasWindowStyle ? FShownPasswordChar : char32_t(static_cast<unsigned char>(FPasswordChar)));
            break;
        case EM_SETMARGINS:
            // Each flag in WParam picks one margin, and the other keeps its value. New margins
            // also drop a rectangle set by EM_SETRECT.
            if (message.WParam & EC_LEFTMARGIN) FLeftMargin = message.LParamLo();
            if (message.WParam & EC_RIGHTMARGIN) FRightMargin = message.LParamHi();
            ResetFormatRect();
            TextLayoutChanged();
            break;
        case EM_GETMARGINS: message.Result = LRESULT(MAKELONG(Word(FLeftMargin), Word(FRightMargin))); break;
        case EM_CHARFROMPOS: {
            const int at = CharFromPoint(LParamToPoint(message.LParam));
            // The low word is the character, capped at 65535, and the high word its row, looked up
            // from the uncapped position.
            message.Result = LRESULT(MAKELONG(Word(std::min(at, 0xFFFF)), Word(layout.RowOf(at))));
            break;
        }
        case EM_POSFROMCHAR: message.Result = PointToLParam(PointFromChar(position(message.WParam))); break;
        default: inherited::DefaultHandler(message); break;
    }
}
