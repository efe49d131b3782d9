// The lookup combo box's keys while its list is closed, the incremental
// search of each typed character and the text search of Edition, entering
// and leaving the control, and new records for texts that name none.
#include "lib/data_aware/lookup_combo_box.h"

#include "lib/data_aware/lookup_down_list.h"
#include "lib/foundation/values/characters.h"
#include "lib/foundation/values/field_types.h"
#include "platform/data/fields.h"
#include "platform/rtl/clock.h"
#include "platform/rtl/keys.h"
#include "platform/rtl/scope_exit.h"
#include "platform/rtl/text.h"
#include "platform/rtl/unicode.h"
#include "platform/windows/messages.h"
#include "platform/windows/windows.h"

namespace {

// One search for the whole program: a key typed into any lookup continues it
// while it comes within that lookup's TimeIncSearch of the last one.
String LookupSearchBuffer;
// Tick of the last character that got as far as the time check, whether or not it found a record.
UInt64 LookupSearchTick = 0;
constexpr Integer MaxLookupSearchLength = 32;

String LookupKeyText(char32_t key) { return Utf32ToUtf8(std::u32string(1, key)); }

bool IsNumericLookupField(const TField& field) {
    const TQzDataType type = FieldDataType(field);
    return type == dtyInteger || type == dtyCurrency || type == dtyDouble;
}

}  // namespace

// ---------------------------------------------------------------- searching

String TQzDbLookupComboBox::LocateFieldNames() const {
    // With one fixed key on list field Country and display field Name this gives "Country;Name".
    // LocateValues has to deliver its values in the same order. FDisplayField must be set, which
    // both searches check first.
    String names;
    for (Integer i = 0; i < DataFixed() && i < Integer(FListKeys.size()); ++i)
        names += FListKeys[size_t(i)]->FieldName() + ";";
    return names + FDisplayField->FieldName();
}

Variant TQzDbLookupComboBox::LocateValues(const Variant& last) const {
    // Without fixed keys there is a single field name, so the value goes in plain and not as an
    // array.
    if (DataFixed() <= 0) return last;
    std::vector<Variant> values;
    for (Integer i = 0; i < DataFixed(); ++i) values.push_back(FKeys->Items(i)->GetValue());
    values.push_back(last);
    return VarArrayOf(values);
}

// Searches for the buffer plus the new character and lets the buffer grow on a hit. After "ab" was
// found, an "x" that matches nothing is dropped, and a following "c" searches for "abc". Numeric
// display fields keep the character even without a hit.
void TQzDbLookupComboBox::IncrementalSearch(char32_t key) {
    if (!FDisplayField || FDisplayField->FieldKind() != fkData) return;
    if (key == 8 || key == 13 || key == 27) {
        LookupSearchBuffer.clear();
        if (FieldDataType(*FDisplayField) == dtyString) SetSelLength(0);
        return;
    }
    if (key < 32 || !CanModify()) return;
    const UInt64 now = GetTickCount64();
    // With a limit of 1000 a gap of 1000 ms continues the search and 1001 ms starts a new one. A
    // negative limit counts as 0.
    if (now - LookupSearchTick > UInt64(std::max(FTimeIncSearch, 0))) LookupSearchBuffer.clear();
    LookupSearchTick = now;
    // A full buffer ignores further characters, yet each of them has already renewed the tick, so
    // it empties only after a pause or one of the three keys above.
    if (CharCount(LookupSearchBuffer) >= MaxLookupSearchLength) return;
    const String candidate = LookupSearchBuffer + LookupKeyText(key);
    if (ListDataSet()->Locate(LocateFieldNames(), LocateValues(Variant(candidate)),
                              {loCaseInsensitive, loPartialKey})) {
        // An open list first marks the record found; with the list closed this does nothing.
        ReselectListRecord();
        AssignKeysFromList();
        LookupSearchBuffer = candidate;
        SetSelStart(0);
        // Selects the part matched so far: after "be" finds Berlin, the first two characters are
        // selected. The count is in characters, not in UTF-8 bytes.
        SetSelLength(CharCount(candidate));
    } else if (IsNumericLookupField(*FDisplayField)) {
        // The start of a number need not match a record, so the digits stay in the edit and no
        // list record is taken.
        LookupSearchBuffer = candidate;
        SetEditText(candidate);
        SetSelStart(CharCount(candidate));
    }
}

void TQzDbLookupComboBox::TextSearch(bool complete, Integer caretBefore, Integer lengthBefore) {
    if (!FDisplayField || FDisplayField->FieldKind() != fkData || !CanModify()) return;
    // Text is completed only if the caret stood at the end before the key; typing in the middle
    // must not add a tail.
    complete = complete && caretBefore >= lengthBefore;
    const String typed = Text();
    if (typed.empty()) {
        ClearKeysKeepingText();
        return;
    }
    if (!ListDataSet()->Locate(LocateFieldNames(), LocateValues(Variant(typed)), {loCaseInsensitive, loPartialKey})) {
        ClearKeysKeepingText();
        return;
    }
    // Typing "Ber" with Berlin found shows the whole name with "lin" selected, so the next
    // character typed replaces the completed tail.
    if (complete) {
        AssignKeysFromList();
        SetSelStart(CharCount(typed));
        SetSelLength(CharCount(Text()) - CharCount(typed));
    } else if (FDisplayField->AsString() == typed) {
        // The search also accepts beginnings and other letter case, so without completion the keys
        // are taken only when the record's text equals the typed text exactly.
        AssignKeysFromList();
    }
    // Keys must not outlive a text that doesn't name their record, as when a deletion leaves "Ber"
    // while the list stands on Berlin.
    if (FDisplayField->AsString() != Text()) ClearKeysKeepingText();
}

// ---------------------------------------------------------------- keys of the open list

namespace {

bool LookupKeyHeld(Word key) { return GetKeyState(key) < 0; }

}  // namespace

// CloseUp comes before DisplayValue, because on acceptance it is what takes the keys that are then
// shown.
void TQzDbLookupComboBox::CloseListByKey(bool accept) {
    if (GetCapture() == Handle()) ReleaseCapture();
    CloseUp(accept);
    DisplayValue();
    DropDownChanged();
}

// True means the message is used up; on false WndProc passes it to the inherited handling.
bool TQzDbLookupComboBox::HandleOpenListMessage(TMessage& message) {
    const auto key = Word(message.WParam);
    switch (message.Msg) {
        case WM_SYSKEYDOWN:
            if (key != VK_UP && key != VK_DOWN) return false;
            CloseListByKey(false);
            return true;
        case WM_KEYDOWN:
            switch (key) {
                case VK_ESCAPE:
                    CloseUp(false);
                    DropDownChanged();
                    return true;
                case VK_PRIOR:
                case VK_NEXT:
                case VK_UP:
                case VK_DOWN:
                    // The list window does the moving, and the selection is then set anew on the
                    // record it arrived at.
                    DropDownWindow()->Perform(WM_KEYDOWN, message.WParam, message.LParam);
                    ReselectListRecord();
                    return true;
                case VK_HOME:
                case VK_END:
                    if (TDataSet* list = ListDataSet()) {
                        if (key == VK_HOME) list->First();
                        else list->Last();
                    }
                    ReselectListRecord();
                    return true;
                case VK_LEFT:
                // In Edition the arrows go on to the edit to move the caret; otherwise they are
                // swallowed.
                case VK_RIGHT: return !FEdition;
                case VK_DELETE:
                    if (!CanModify()) return true;
                    // False turns completion off, or the deleted tail would come straight back.
                    if (FEdition) EditionKey(message, false);
                    else if (!Required()) ClearKeys();
                    return true;
                // Swallowing the key press loses no typing, since characters arrive separately as
                // WM_CHAR.
                default: return true;
            }
        case WM_CHAR: {
            // Ctrl+M also arrives as character 13, so Enter and Escape count only with no modifier
            // held.
            const bool plain = !LookupKeyHeld(VK_SHIFT) && !LookupKeyHeld(VK_CONTROL) && !LookupKeyHeld(VK_MENU);
            if ((key == 13 || key == 27) && plain) {
                CloseListByKey(key == 13);
                return true;
            }
            if (FEdition) {
                if (key != 27) EditionKey(message, key != 8);
                return true;
            }
            if (key == 8) {
                if (!Required()) ClearKeys();
                return true;
            }
            IncrementalSearch(char32_t(key));
            return true;
        }
        default: return false;
    }
}

// ---------------------------------------------------------------- keys of the closed list

void TQzDbLookupComboBox::StepList(bool forward) {
    // The list data set may stand anywhere while the list is closed, so the step has to start from
    // the record of the current keys.
    PositionListOnKeys();
    TDataSet* list = ListDataSet();
    if (!list) return;
    if (forward) list->Next();
    else list->Prior();
    AssignKeysFromList();
    SelectAll();
}

// The edit handles the key first, and a search follows only if the text changed. Caret and length
// are taken beforehand because TextSearch judges by the state before the key.
void TQzDbLookupComboBox::EditionKey(TMessage& message, bool complete) {
    const String before = Text();
    const Integer caret = SelStart();
    inherited::WndProc(message);
    if (Text() != before) TextSearch(complete, caret, CharCount(before));
}

bool TQzDbLookupComboBox::HandleClosedKey(TMessage& message) {
    switch (Word(message.WParam)) {
        case VK_UP:
        case VK_DOWN:
            // The arrows are used up even when the lookup can't be modified.
            if (CanModify()) StepList(message.WParam == VK_DOWN);
            return true;
        case VK_DELETE:
            if (!FEdition || !CanModify()) return false;
            EditionKey(message, false);
            return true;
        default: return false;
    }
}

bool TQzDbLookupComboBox::HandleClosedChar(TMessage& message) {
    // While the owner's query answers true, the character goes to the inherited handling and
    // starts no search here.
    if (OwnerHooks().SearchQuery && OwnerHooks().SearchQuery(*this)) return false;
    auto key = char32_t(message.WParam);
    if (FEdition) {
        if (key == 13 && NewRecordOnEnter()) return true;
        EditionKey(message, key != 8);
        return true;
    }
    IncrementalSearch(key);
    if (OnKeyPress) OnKeyPress(this, key);
    return true;
}

bool TQzDbLookupComboBox::NewRecordOnEnter() {
    TQzDbLookupComboBoxDataField* last = FKeys->Last();
    if (!OnNewRecord || !last || !last->Field()) return false;
    // A new record is offered only for a text that isn't blank and has no key.
    if (!VarIsNull(Value()) || Trim(Text()).empty()) return false;
    FireNewRecord(Text());
    // The handler may have changed the key in the data set, so the value is read back before it is
    // displayed.
    LoadValueFromDataSet();
    RedisplayKeys();
    return true;
}

void TQzDbLookupComboBox::KeyDown(Word& key, TShiftState shift) {
    const bool searching = OwnerHooks().SearchQuery && OwnerHooks().SearchQuery(*this);
    if (!searching && !FEdition && (key == VK_DELETE || key == VK_BACK) && CanModify()) {
        // Zeroed so that the inherited handling doesn't see the deletion; outside Edition these
        // keys clear the whole key, unless one is required.
        key = 0;
        if (!Required()) ClearKeys();
    }
    inherited::KeyDown(key, shift);
}

void TQzDbLookupComboBox::KeyPress(char32_t& key) {
    // Outside Edition typed characters serve the search and must not enter the text; 3 is let
    // through because Ctrl+C arrives as that character.
    if (!FEdition && CanModify() && key != 3) key = 0;
    inherited::KeyPress(key);
}

// ---------------------------------------------------------------- window procedure

void TQzDbLookupComboBox::WndProc(TMessage& message) {
    switch (message.Msg) {
        case CM_GETDATALINK: message.Result = reinterpret_cast<LRESULT>(FDataLink.get()); return;
        case CM_ENTER:
            FOldValue = Value();
            inherited::WndProc(message);
            // Tabbing in opens the list; a click into the closed edit does not.
            if (FDownList->AutoFocus() && !FocusFromPress() && !DropGuard() && !DropDownWindow()) {
                ToggleDropDown();
                // Mouse input now comes to the lookup wherever the click is made, until CloseUp
                // gives the capture back.
                if (DropDownWindow()) SetCapture(Handle());
            }
            return;
        case CM_EXIT: {
            // Read before the inherited exit handling, which could replace the text.
            const String typed = Trim(Text());
            inherited::WndProc(message);
            if (VarIsNull(Value()) && !typed.empty() && OnNewRecord) FireNewRecord(typed);
            return;
        }
        case WM_SYSKEYDOWN:
            if (DropDownWindow() && HandleOpenListMessage(message)) return;
            break;
        case WM_KEYDOWN:
            if (DropDownWindow() ? HandleOpenListMessage(message) : HandleClosedKey(message)) return;
            break;
        case WM_CHAR:
            if (DropDownWindow() ? HandleOpenListMessage(message) : HandleClosedChar(message)) return;
            break;
        case WM_LBUTTONUP:
            // The list goes once the release has reached it, not while it handles it.
            FListRecordClicked = false;
            inherited::WndProc(message);
            // This ends in CloseUp, which deletes the list window, so the inherited call must have
            // returned first.
            if (FListRecordClicked) TakeClickedListRecord();
            return;
        default: break;
    }
    inherited::WndProc(message);
}
