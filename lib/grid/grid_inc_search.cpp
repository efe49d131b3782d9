// Incremental search: typed characters find the next row whose text in the
// focused column starts with them, compared by whole characters and without
// letter case, collapsed rows included.
#include "lib/application/application.h"
#include "lib/application/application_services.h"
#include "lib/entry/edit.h"
#include "lib/grid/grid.h"
#include "lib/grid/grid_column.h"
#include "lib/text_controls/memo.h"
#include "platform/rtl/text.h"
#include "platform/rtl/unicode.h"
#include "platform/windows/windows.h"

namespace {

// Children first, then the following siblings, then those of the ancestors.
TQzCustomGridNode* NextInTree(TQzCustomGridNode* node) {
    // Given the root, this yields the first row, which SearchFrom uses as its starting point after
    // a wrap.
    if (node->Count() > 0) return node->Items(0);
    while (node->Parent()) {
        TQzCustomGridNode* parent = node->Parent();
        if (node->Index() + 1 < parent->Count()) return parent->Items(node->Index() + 1);
        node = parent;
    }
    return nullptr;
}

// A node without children is its own answer.
TQzCustomGridNode* LastBelow(TQzCustomGridNode* node) {
    while (node->Count() > 0) node = node->Items(node->Count() - 1);
    return node;
}

// The previous sibling's deepest last descendant, or the parent.
TQzCustomGridNode* PriorInTree(TQzCustomGridNode* node) {
    TQzCustomGridNode* parent = node->Parent();
    if (!parent) return nullptr;
    if (node->Index() > 0) return LastBelow(parent->Items(node->Index() - 1));
    // The root is no row, so the first top-level node has no predecessor and gives null.
    return parent->Parent() ? parent : nullptr;
}

// The leading characters of `text` that `prefix` stands for.
String LeadingChars(const String& text, const String& prefix) { return CopyChars(text, 0, Utf8CharCount(prefix)); }

}  // namespace

// Answers false for an index out of range, so a focused column of -1 needs no check by the caller.
bool TQzCustomGrid::IsIncSearchColumn(Integer col) {
    if (col < 0 || col >= FColumns->Count()) return false;
    TQzCustomGridColumn* column = FColumns->Items(col);
    const TQzGridInplaceType kind = column->InplaceType();
    return column->IncSearch() && column->DataType() != dtyBinary &&
           (kind == gitEdit || kind == gitLookup || kind == gitMemo);
}

bool TQzCustomGrid::IsIncSearchActive() { return FFocus.Searching && IsIncSearchColumn(FFocusedColumn); }

bool TQzCustomGrid::RowTextStarts(TQzCustomGridNode* node, const String& text) {
    // The text as displayed is compared, not the stored value. It is first cut to the typed
    // length: for "be", "Berlin" becomes "Be" and matches. An empty search text matches every row.
    String display;
    FColumns->Items(FFocusedColumn)->GetDisplayText(node, display);
    return AnsiCompareText(LeadingChars(display, text), text) == 0;
}

// Mode 0 searches for a changed text, 2 goes backwards and other values go forwards to the next
// match. The walk wraps round once and ends at the start node.
TQzCustomGridNode* TQzCustomGrid::SearchFrom(TQzCustomGridNode* start, Integer mode, const String& text) {
    const bool backwards = mode == 2;
    auto step = [backwards](TQzCustomGridNode* node) { return backwards ? PriorInTree(node) : NextInTree(node); };
    TQzCustomGridNode* wrapStart = backwards ? LastBelow(FRoot.get()) : NextInTree(FRoot.get());
    TQzCustomGridNode* node = step(start);
    bool wrapped = false;
    while (true) {
        if (!node) {
            // Running off the end a second time stops the loop even if the start node was never
            // met.
            if (wrapped) return nullptr;
            wrapped = true;
            node = wrapStart;
            if (!node) return nullptr;
        }
        // A new text may keep the row it started on; the next match never does.
        if (node == start) return mode == 0 && RowTextStarts(node, text) ? node : nullptr;
        // Group rows are passed over, but the walk still goes into their children.
        if (!node->IsGroupNode() && RowTextStarts(node, text)) return node;
        node = step(node);
    }
}

bool TQzCustomGrid::IncrementalSearch(Integer mode) {
    TQzCustomGridNode* focused = FocusedNode();
    if (!focused || FFocusedColumn < 0) return false;
    const String text = FFocus.SearchText;
    TQzCustomGridNode* found = SearchFrom(focused, mode, text);
    if (!found) return false;
    // The focus moves first, because ShowEditor then reads the focused row. If nothing was found,
    // focus and search text stay as they were.
    FocusNode(found);
    ShowEditor(FFocusedColumn, FFocusedRow);
    String display;
    FColumns->Items(FFocusedColumn)->GetDisplayText(found, display);
    // The search text takes over the letters of the row found: "be" becomes "Be" on "Berlin".
    FFocus.SearchText = LeadingChars(display, text);
    FFocus.Searching = true;
    SelectSearchText();
    return true;
}

void TQzCustomGrid::SelectSearchText() {
    TWinControl* control = EditorControl();
    // Counted in characters, not bytes, to match the selection. Editors other than these two get
    // no selection.
    const Integer length = Utf8CharCount(FFocus.SearchText);
    if (auto* edit = As<TQzCustomEdit>(control)) {
        edit->SetSelStart(0);
        edit->SetSelLength(length);
    } else if (auto* memo = As<TQzCustomMemo>(control)) {
        memo->SetSelStart(0);
        memo->SetSelLength(length);
    }
}

// Kind 2 clears the text, kind 1 drops its last character and any other appends the key. Answers
// the length of the search text, or -1 when the search moved the focus and has already set the
// selection.
Integer TQzCustomGrid::IncSearchKey(const String& key, Integer kind) {
    if (kind == 2) {
        FFocus.SearchText.clear();
        return 0;
    }
    if (kind == 1) {
        const Integer length = Utf8CharCount(FFocus.SearchText);
        if (length > 0) DeleteChars(FFocus.SearchText, length - 1, 1);
        return Utf8CharCount(FFocus.SearchText);
    }
    String typed = key;
    const TQzDataType type = FColumns->Items(FFocusedColumn)->DataType();
    // In number columns comma and point both stand for the decimal separator in use, so either key
    // finds the displayed text.
    if ((type == dtyCurrency || type == dtyDouble) && (typed == "," || typed == ".") && GetCApplication())
        typed = String(1, GetDecimalSeparator());
    const String previous = FFocus.SearchText;
    FFocus.SearchText += typed;
    TQzCustomGridNode* focused = FocusedNode();
    // While the focused row still fits the longer text, the focus stays there.
    if (focused && RowTextStarts(focused, FFocus.SearchText)) return Utf8CharCount(FFocus.SearchText);
    if (IncrementalSearch(0)) return -1;
    // No row fits, so the key is taken back: "ber" with an "x" typed stays "ber" and gives 3.
    FFocus.SearchText = previous;
    return Utf8CharCount(previous);
}

void TQzCustomGrid::StartTypedEdit(const String& text) {
    if (!FocusedNode() || FFocusedColumn < 0) return;
    if (IsIncSearchColumn(FFocusedColumn) && !FEditor.Open) {
        FFocus.SearchText = text;
        // Set before the search, so the search mode and its text remain even when no row matches.
        FFocus.Searching = true;
        IncrementalSearch(0);
        return;
    }
    // The editor is shown even in a cell that may not be edited, but the typed text is then not
    // passed on.
    const bool allowed = CanEditCell(FFocusedColumn, FFocusedRow);
    if (allowed && !FEditor.Open) StartEditing(GetFocusedColumn());
    ShowEditorAtFocus();
    TWinControl* control = EditorControl();
    if (!allowed || !control) return;
    FEditor.Modified = true;
    InternalEdit();
    // The characters are queued, not sent, so the editor receives them after this method has
    // returned.
    for (const char32_t c : Utf8ToUtf32(text)) PostMessage(control->Handle(), WM_CHAR, c, 0);
}
