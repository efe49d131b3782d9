// Key routing of the combo box before the edit sees the keys: arrows step
// through the items, typed characters search the descriptions (type-ahead,
// first letter, or completion of editable text), Enter, Escape and Alt+arrows
// close the drop-down. Texts are compared and stepped by characters.
#include "lib/foundation/values/data_type_conversions.h"
#include "lib/lists/combo_box.h"
#include "lib/lists/combo_box_history.h"
#include "platform/controls/core/application.h"
#include "platform/rtl/keys.h"
#include "platform/rtl/text.h"
#include "platform/rtl/unicode.h"
#include "platform/windows/messages.h"
#include "platform/windows/windows.h"
#include "platform/rtl/scope_exit.h"

namespace {

// Bit 29 of a key message's LParam is set while Alt is held down.
bool AltInKeyData(LPARAM keyData) { return (keyData & (LPARAM(1) << 29)) != 0; }

// Relies on the key messages having consecutive numbers, from WM_KEYDOWN through the character
// messages to WM_SYSDEADCHAR.
bool IsKeyMessage(UINT msg) { return msg >= WM_KEYDOWN && msg <= WM_SYSDEADCHAR; }

String CharText(char32_t c) { return Utf32ToUtf8(std::u32string(1, c)); }

bool StartsWithIgnoringCase(const String& text, const String& prefix) {
    // An empty prefix matches nothing; otherwise a search with no text would pick the first row.
    if (prefix.empty()) return false;
    const String upperText = AnsiUpperCase(text), upperPrefix = AnsiUpperCase(prefix);
    return upperText.compare(0, upperPrefix.size(), upperPrefix) == 0;
}

}  // namespace

// True means the key is used up and WndProc keeps it from the edit; false lets the edit handle it.
// History searching has its own routing, whether the list is open or not.
bool TQzCustomComboBox::RouteKey(TMessage& message) {
    if (!IsKeyMessage(message.Msg)) return false;
    if (HistorySearching()) return RouteHistoryKey(message);
    return FList ? RouteKeyOpen(message) : RouteKeyClosed(message);
}

// The capture is released first because CloseUp returns early when the latch of a failed apply is
// set. The applied value is then displayed again, which replaces text that was typed but not
// applied.
void TQzCustomComboBox::CloseByKey(bool accept) {
    if (GetCapture() == Handle()) ReleaseCapture();
    CloseUp(accept);
    DisplayValue();
    DropDownChanged();
}

bool TQzCustomComboBox::RouteHistoryKey(TMessage& message) {
    const bool alt = AltInKeyData(message.LParam);
    if (!FList) {
        // With empty text there is nothing to filter by, so Down is the key that opens the whole
        // history. Other typing goes to the edit and opens the list through Change.
        if (message.Msg == WM_KEYDOWN && message.WParam == VK_DOWN && Text().empty()) DropDown();
        return false;
    }
    // Tab closes the list without applying its row, and the character is not passed on.
    if (message.Msg == WM_CHAR && message.WParam == VK_TAB) {
        if (GetCapture() == Handle()) ReleaseCapture();
        CloseUp(false);
        return true;
    }
    if (message.Msg == WM_KEYDOWN && (message.WParam == VK_UP || message.WParam == VK_DOWN)) {
        // The list moves its own row; the edit then only shows that row's description, and the
        // value waits for Enter.
        FList->Perform(WM_KEYDOWN, message.WParam, message.LParam);
        if (FList->ItemIndex() >= 0) {
            // Text from the list, not typed: it does not filter the list again.
            FTextFromList = true;
            {
                const TScopeExit restore([&] { FTextFromList = false; });
                SetEditText(FList->ShownItem(FList->ItemIndex())->Description());
            }
            SelectAll();
        }
        return true;
    }
    const bool altArrow = message.Msg == WM_SYSKEYDOWN && (message.WParam == VK_UP || message.WParam == VK_DOWN);
    const bool closeChar = message.Msg == WM_CHAR && !alt && (message.WParam == 13 || message.WParam == 27);
    if (altArrow || closeChar) {
        CloseByKey(message.Msg == WM_CHAR && message.WParam == 13);
        // Enter is also left to the edit after the list has closed, while Escape and Alt+arrows
        // end here.
        return message.WParam != 13;
    }
    return false;
}

bool TQzCustomComboBox::RouteKeyClosed(TMessage& message) {
    const bool alt = AltInKeyData(message.LParam);
    const Word key = Word(message.WParam);
    // Arrows and Delete are handled here only when rows are shown, which SelectPrevious and
    // SelectNext rely on when they take row 0.
    if (message.Msg == WM_KEYDOWN && !alt && !FShown.empty()) {
        if (!CanModify()) return false;
        // In the other selection modes a closed combo box swallows these keys, since a single row
        // does not stand for the value.
        if (FModeSelection != lmsNormal) return true;
        switch (key) {
            case VK_UP: SelectPrevious(); return true;
            case VK_DOWN: SelectNext(); return true;
            case VK_DELETE:
                if (IsTextEditable()) {
                    if (!FIncSearch) return false;
                    // The edit deletes first, so that IncrementalSearch sees the remaining text.
                    // It gets false, because completing would put the deleted characters back.
                    TQzCustomEdit::WndProc(message);
                    IncrementalSearch(false);
                    return true;
                }
                ClearByKey();
                return true;
            default: return false;
        }
    }
    const bool keyOfDelete = (message.Msg == WM_KEYDOWN || message.Msg == WM_KEYUP || message.Msg == WM_SYSKEYDOWN ||
                              message.Msg == WM_SYSKEYUP) &&
                             key == VK_DELETE;
    // A required value cannot be deleted, so both the press and the release of the key are
    // swallowed, with or without Alt.
    if (keyOfDelete && FModeSelection == lmsNormal && Required()) return true;
    if (message.Msg != WM_CHAR || key == 27 || !CanModify()) return false;
    const char32_t character = char32_t(message.WParam);
    if (FModeSelection != lmsNormal) {
        FireKeyPress(character);
        return true;
    }
    if (IsTextEditable()) {
        if (!FIncSearch) return false;
        const String before = Text();
        TQzCustomEdit::WndProc(message);
        // A key that left the text unchanged starts no search. Backspace, character 8, searches
        // without completing.
        if (Text() != before) IncrementalSearch(character != 8);
        return true;
    }
    if (FIncSearch) {
        if (character == 8 && SelLength() == 0 && !Required()) ClearByKey();
        else TypeSearch(character);
    } else if (character == 8) {
        ClearByKey();
    } else if (character >= 32) {
        const Integer match = ShownRowOfValue(Value());
        // The search starts below the current row and then again from the top, so repeating a
        // letter walks through its rows: with matches at rows 1 and 4 and the value at 4, the
        // search from 5 fails and the one from 0 finds 1.
        const Integer found = FirstLetterSearch(character, match + 1);
        const Integer row = found >= 0 ? found : FirstLetterSearch(character, 0);
        if (row >= 0) {
            SetValue(FShown[size_t(row)]->Value());
            SelectAll();
        }
    }
    FireKeyPress(character);
    return true;
}

// Alt+arrows and Escape close without applying, Enter applies. Other keys act on the list and the
// value together, so that both show the same row.
bool TQzCustomComboBox::RouteKeyOpen(TMessage& message) {
    const bool alt = AltInKeyData(message.LParam);
    const Word key = Word(message.WParam);
    const bool altArrow = message.Msg == WM_SYSKEYDOWN && (key == VK_UP || key == VK_DOWN);
    const bool closeChar = message.Msg == WM_CHAR && !alt && (key == 13 || key == 27);
    if (altArrow || closeChar) {
        const bool enter = message.Msg == WM_CHAR && key == 13;
        CloseByKey(enter);
        // Only Enter counts as choosing from the list; the event follows the close, when the value
        // has been applied.
        if (enter) FireSelectItemList();
        return !enter;
    }
    if (message.Msg == WM_KEYDOWN && !FShown.empty()) {
        if (!CanModify()) return false;
        if (FModeSelection != lmsNormal) {
            // In the other modes the open list handles the key itself, and the value is taken from
            // it when it closes.
            FList->Perform(WM_KEYDOWN, message.WParam, message.LParam);
            return true;
        }
        if (alt) return false;
        switch (key) {
            case VK_UP:
            case VK_DOWN:
                // The list steps first and the value follows it, so each step applies at once and
                // Escape later does not bring back the earlier value.
                FList->Perform(WM_KEYDOWN, message.WParam, message.LParam);
                SetValue(FList->Value());
                SelectAll();
                return true;
            case VK_DELETE:
                if (IsTextEditable()) {
                    if (!FIncSearch) return false;
                    TQzCustomEdit::WndProc(message);
                    IncrementalSearch(false);
                    return true;
                }
                if (FIncSearch) {
                    if (!Required()) {
                        ClearByKey();
                        FList->SetItemIndex(-1);
                    }
                    return false;
                }
                ClearByKey();
                return true;
            default: return false;
        }
    }
    if (message.Msg == WM_CHAR && key != 27 && CanModify() && FModeSelection == lmsNormal) {
        const char32_t character = char32_t(message.WParam);
        if (FIncSearch) {
            if (IsTextEditable()) {
                const String before = Text();
                TQzCustomEdit::WndProc(message);
                if (Text() != before) IncrementalSearch(character != 8);
                return true;
            }
            if (character == 8 && SelLength() == 0 && !Required()) ClearByKey();
            else TypeSearch(character);
            FireKeyPress(character);
            return true;
        }
        // Without incremental search, editable text is left to the edit, and the list does not
        // react to the typing here.
        if (IsTextEditable()) return false;
        if (character == 8) {
            ClearByKey();
        } else {
            FList->Perform(WM_CHAR, message.WParam, message.LParam);
            SetValue(FList->Value());
            SelectAll();
        }
        FireKeyPress(character);
        return true;
    }
    return false;
}

void TQzCustomComboBox::FireKeyPress(char32_t character) {
    if (!OnKeyPress) return;
    // The handler gets a copy, so a change it makes to the character does not reach the routing.
    char32_t key = character;
    OnKeyPress(this, key);
}

void TQzCustomComboBox::ClearByKey() {
    if (Required()) return;
    Clear();
}

// Goes to the nearest enabled row above; at the top the value stays as it is. Modified text or a
// null value is not looked up: the display is restored and row 0 is taken.
void TQzCustomComboBox::SelectPrevious() {
    Integer match = -1;
    if (Modified() || VarIsNull(Value())) DisplayValue();
    else match = ShownRowOfValue(Value());
    Integer target = -1;
    if (match < 0) target = 0;
    else
        for (Integer row = match - 1; row >= 0 && target < 0; --row)
            if (FShown[size_t(row)]->Enabled()) target = row;
    if (target >= 0) SetValue(FShown[size_t(target)]->Value());
    SelectAll();
}

void TQzCustomComboBox::SelectNext() {
    Integer match = -1;
    if (Modified() || VarIsNull(Value())) DisplayValue();
    else match = ShownRowOfValue(Value());
    Integer target = -1;
    if (match < 0) target = 0;
    else
        for (Integer row = match + 1; row < Integer(FShown.size()) && target < 0; ++row)
            if (FShown[size_t(row)]->Enabled()) target = row;
    if (target >= 0) SetValue(FShown[size_t(target)]->Value());
    SelectAll();
}

// Returns the first visible, enabled row at or after from whose description begins with the
// character, ignoring case, or -1. A negative from starts at row 0.
Integer TQzCustomComboBox::FirstLetterSearch(char32_t character, Integer from) const {
    const String wanted = AnsiUpperCase(CharText(character));
    for (Integer row = std::max<Integer>(from, 0); row < Integer(FShown.size()); ++row) {
        const TQzListBoxItem* item = FShown[size_t(row)];
        const String description = item->Description();
        if (item->Visible() && item->Enabled() && !description.empty() &&
            AnsiUpperCase(CopyChars(description, 0, 1)) == wanted)
            return row;
    }
    return -1;
}

Integer TQzCustomComboBox::PrefixMatch(const String& text) const {
    for (Integer row = 0; row < Integer(FShown.size()); ++row) {
        const TQzListBoxItem* item = FShown[size_t(row)];
        if (item->Visible() && item->Enabled() && StartsWithIgnoringCase(item->Description(), text)) return row;
    }
    return -1;
}

// Type-ahead for text that is not edited directly: FTypePrefix holds the characters typed so far,
// and the selection marks them at the start of the description shown.
void TQzCustomComboBox::TypeSearch(char32_t character) {
    const Integer prefixLength = Utf8CharCount(FTypePrefix);
    // The prefix holds only while exactly its characters are selected from the start. A click or
    // another key that moves the selection begins a new search.
    if (SelStart() != 0 || SelLength() != prefixLength) FTypePrefix.clear();
    if (character == 27) {
        SetSelStart(0);
        SetSelLength(0);
        FTypePrefix.clear();
        return;
    }
    if (character < 32 && character != 8) return;
    if (!CanModify()) return;
    String text;
    if (character == 8 && SelStart() == 0 && SelLength() > 0 && SelLength() == Utf8CharCount(FTypePrefix)) {
        // Backspace shortens the prefix by one character, so "Apr" searches again as "Ap". When
        // nothing is left, the selection is cleared and the value stays.
        text = CopyChars(FTypePrefix, 0, Utf8CharCount(FTypePrefix) - 1);
        if (text.empty()) {
            SetSelStart(0);
            SetSelLength(0);
            FTypePrefix.clear();
            return;
        }
    } else if (character == 8) {
        text = FTypePrefix;
    } else {
        text = FTypePrefix + CharText(character);
    }
    const Integer match = PrefixMatch(text);
    // Without a match FTypePrefix keeps its old content, so a mistyped character is dropped: "Ap"
    // followed by "x" remains "Ap".
    if (match < 0) {
        if (FList && IsTextEditable()) FList->ClearValue();
        return;
    }
    TQzListBoxItem* item = FShown[size_t(match)];
    FTypeMatch = match;
    StartEdit();
    SetEditText(item->Description());
    // Without a delay the value is applied at once. Otherwise the timer is started and
    // DelayedChange applies the row kept in FTypeMatch.
    if (TimeChange() == 0) SetValue(item->Value());
    else StartChangeTimer(this);
    SetSelStart(0);
    SetSelLength(Utf8CharCount(text));
    if (FList) FList->SetValue(item->Value());
    FTypePrefix = text;
}

// Searches by the text the edit already holds, so the edit must have handled the key first.
void TQzCustomComboBox::IncrementalSearch(bool autoComplete) {
    if (!CanModify()) return;
    const String typed = Text();
    const Integer typedLength = Utf8CharCount(typed);
    const bool atEnd = autoComplete && SelStart() >= typedLength;
    const Integer match = PrefixMatch(typed);
    if (match < 0) {
        if (FList) FList->ClearValue();
        return;
    }
    TQzListBoxItem* item = FShown[size_t(match)];
    // Completion needs the caret at the end of the text. Elsewhere the value changes only when the
    // text is exactly that of an item's value.
    if (atEnd || typed == item->Value()) {
        SetValue(item->Value());
        if (FList) FList->SetValue(item->Value());
    }
    if (atEnd) {
        // The completed part is selected, so the next character replaces it: after "Ap" has become
        // "April", the 3 characters from position 2 are selected.
        SetSelStart(typedLength);
        SetSelLength(Utf8CharCount(Text()) - typedLength);
    }
}

void TQzCustomComboBox::DelayedChange() {
    TQzCustomEdit::DelayedChange();
    // FShown may have been rebuilt since the key was typed, so the remembered row is checked
    // against its current size.
    if (!FEdition && FIncSearch && FTypeMatch >= 0 && FTypeMatch < Integer(FShown.size()))
        SetValue(FShown[size_t(FTypeMatch)]->Value());
}

void TQzCustomComboBox::Change() {
    TQzCustomEdit::Change();
    if (!HistorySearching() || FOpening || FTextFromList) return;
    FHistoryFilter = Text();
    if (FHistoryFilter.empty()) {
        CloseUp(false);
        return;
    }
    // The list must close first, because DropDown returns at once while one is open. The new list
    // is then built with the new filter.
    CloseUp(false);
    DropDown();
}
