/*
 * Presents the text of a multi-line edit as a list of lines without keeping a second copy:
 * counting or finding a line scans the memo's buffer afresh, so a loop over the lines costs a full
 * scan per step. Edits by index become a character range that Replace selects and overwrites
 * through edit messages, and offsets taken before such a call are stale after it. The memo's
 * settings reach the window as style bits in CreateParams; scroll bars and wrapping need a new
 * window for that, while alignment is changed on the existing one.
 */
#include "platform/controls/stock/memo.h"

#include <vector>

#include "platform/classes/class_registry.h"
#include "platform/classes/properties.h"
#include "platform/controls/stock/edit_buffer.h"
#include "platform/rtl/exceptions.h"
#include "platform/windows/windows.h"

namespace {

const bool memoRegistered = [] {
    RegisterClass(TMemo::StaticClass());
    return true;
}();

// Where each line of the text starts; a final line break starts no line.
std::vector<int> LineStarts(const std::u32string& text) {
    // For "a\r\nb\n" this gives 0 and 3: the pair counts as one break, and the scan ends before a
    // third start is added. Empty text has no lines, but a lone break makes one empty line.
    std::vector<int> starts;
    const int length = static_cast<int>(text.size());
    int position = 0;
    while (position < length) {
        starts.push_back(position);
        while (position < length && !IsBreak(text[position])) ++position;
        if (position < length)
            position += (text[position] == '\r' && position + 1 < length && text[position + 1] == '\n') ? 2 : 1;
    }
    return starts;
}

}  // namespace

// ---------------------------------------------------------------- lines

QZ_DEFINE_CLASS(TMemoStrings)

Integer TMemoStrings::GetCount() const { return static_cast<Integer>(LineStarts(FMemo->Buffer().Chars()).size()); }

// An index outside the list raises before start and end are set; an empty line gives start equal
// to end.
void TMemoStrings::LineRange(Integer index, int& start, int& end) const {
    const std::u32string& text = FMemo->Buffer().Chars();
    const std::vector<int> starts = LineStarts(text);
    if (index < 0 || index >= static_cast<Integer>(starts.size()))
        throw EStringListError("List index out of bounds (" + std::to_string(index) + ")");
    start = end = starts[index];
    while (end < static_cast<int>(text.size()) && !IsBreak(text[end])) ++end;
}

String TMemoStrings::Get(Integer index) const {
    int start = 0, end = 0;
    LineRange(index, start, end);
    return EncodeEditText(std::u32string_view(FMemo->Buffer().Chars()).substr(start, end - start));
}

void TMemoStrings::Replace(int start, int end, const String& text) {
    // Lines changed by code are no edit of the user's.
    const bool modified = FMemo->Modified();
    // The replacement acts on the current selection, so the range must be selected first; a
    // selection the user had is lost.
    FMemo->Perform(EM_SETSEL, WPARAM(start), LPARAM(end));
    FMemo->Perform(EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(text.c_str()));
    FMemo->SetModified(modified);
}

// The range stops before the line's break, which therefore survives; a break inside s turns the
// one line into several.
void TMemoStrings::Put(Integer index, const String& s) {
    int start = 0, end = 0;
    LineRange(index, start, end);
    Replace(start, end, s);
}

// An index equal to the count appends. The object argument is ignored.
void TMemoStrings::InsertObject(Integer index, const String& s, TObject*) {
    const std::u32string& text = FMemo->Buffer().Chars();
    const Integer count = GetCount();
    if (index < 0 || index > count) throw EStringListError("List index out of bounds (" + std::to_string(index) + ")");
    if (index < count) {
        int start = 0, end = 0;
        LineRange(index, start, end);
        // Inserting "x" at 1 in "a\r\nb" puts "x\r\n" at offset 3, so the old line moves down
        // whole.
        Replace(start, start, s + "\r\n");
        return;
    }
    const int length = static_cast<int>(text.size());
    // Text that ends in a break already offers a fresh line; another break in front of s would
    // leave a blank line between.
    const bool atLineStart = length == 0 || IsBreak(text.back());
    Replace(length, length, atLineStart ? s : "\r\n" + s);
}

void TMemoStrings::Delete(Integer index) {
    int start = 0, end = 0;
    LineRange(index, start, end);
    const std::u32string& text = FMemo->Buffer().Chars();
    const int length = static_cast<int>(text.size());
    int next = end;
    if (next < length) next += (text[next] == '\r' && next + 1 < length && text[next + 1] == '\n') ? 2 : 1;
    // The last line without a break of its own takes the break before it along.
    if (end == length && start > 0) {
        start -= (start >= 2 && text[start - 2] == '\r' && text[start - 1] == '\n') ? 2 : 1;
    }
    Replace(start, next, String());
}

void TMemoStrings::Clear() { FMemo->Clear(); }

String TMemoStrings::GetTextStr() const { return FMemo->Text(); }

void TMemoStrings::SetTextStr(const String& text) { FMemo->SetText(text); }

// ---------------------------------------------------------------- memo

QZ_DEFINE_CLASS(TCustomMemo)

QZ_PUBLISHED(TMemo, TCustomMemo) {
    prop("Alignment", &T::Alignment, &T::SetAlignment).def(taLeftJustify);
    prop("BorderStyle", &T::BorderStyle, &T::SetBorderStyle).def(bsSingle);
    prop("Color", &T::Color, &T::SetColor).idents("TColor").def(clWindow);
    prop("ParentColor", &T::ParentColor, &T::SetParentColor).def(false);
    prop("HideSelection", &T::HideSelection, &T::SetHideSelection).def(true);
    prop("Lines", &T::Lines, &T::SetLines);
    prop("MaxLength", &T::MaxLength, &T::SetMaxLength).def(0);
    prop("ReadOnly", &T::ReadOnly, &T::SetReadOnly).def(false);
    prop("ScrollBars", &T::ScrollBars, &T::SetScrollBars).def(ssNone);
    prop("TabStop", &T::TabStop, &T::SetTabStop).def(true);
    prop("WantReturns", &T::WantReturns, &T::SetWantReturns).def(true);
    prop("WantTabs", &T::WantTabs, &T::SetWantTabs).def(false);
    prop("WordWrap", &T::WordWrap, &T::SetWordWrap).def(true);
    prop("OnChange", &T::OnChange);
}

TCustomMemo::TCustomMemo(TComponent* owner) : TCustomEdit(owner), FLines(std::make_unique<TMemoStrings>(this)) {
    FControlStyle.Exclude(csFixedHeight);
    SetBounds(0, 0, 185, 89);
    SetAutoSelect(false);
}

TCustomMemo::~TCustomMemo() = default;

void TCustomMemo::CreateParams(TCreateParams& params) {
    inherited::CreateParams(params);
    params.Style |= ES_MULTILINE;
    // A multi-line edit with this style scrolls sideways instead of wrapping.
    if (FWordWrap) params.Style &= ~DWORD(ES_AUTOHSCROLL);
    if (FAlignment == taCenter) params.Style |= ES_CENTER;
    if (FAlignment == taRightJustify) params.Style |= ES_RIGHT;
    if (FScrollBars == ssVertical || FScrollBars == ssBoth) params.Style |= WS_VSCROLL;
    if (FScrollBars == ssHorizontal || FScrollBars == ssBoth) params.Style |= WS_HSCROLL;
}

void TCustomMemo::SetAlignment(TAlignment value) {
    if (value == FAlignment) return;
    FAlignment = value;
    // ES_LEFT is zero, so the mask has to clear both other bits or left alignment could not be
    // restored.
    ChangeEditStyle(value == taCenter         ? DWORD(ES_CENTER)
                    : value == taRightJustify ? DWORD(ES_RIGHT)
                                              : DWORD(ES_LEFT),
                    ES_CENTER | ES_RIGHT);
    TextLayoutChanged();
}

void TCustomMemo::SetScrollBars(TScrollStyle value) {
    if (value == FScrollBars) return;
    FScrollBars = value;
    RecreateEditWindow();
}

void TCustomMemo::SetWordWrap(bool value) {
    if (value == FWordWrap) return;
    FWordWrap = value;
    // CreateParams reads the field when the new window is made, so it is assigned before this
    // call.
    RecreateEditWindow();
}

void TCustomMemo::Dispatch(TMessage& message) {
    // The base class answers first because the lines below edit the bits in its Result.
    inherited::Dispatch(message);
    if (message.Msg != WM_GETDLGCODE) return;
    if (!FWantReturns) message.Result &= ~LRESULT(DLGC_WANTALLKEYS);
    if (FWantTabs) message.Result |= DLGC_WANTTAB;
}

void TCustomMemo::KeyPress(char32_t& key) {
    inherited::KeyPress(key);
    // Ctrl+Enter arrives as a line feed, not '\r', so it is not stopped here.
    if (key == '\r' && !FWantReturns) key = 0;
}
