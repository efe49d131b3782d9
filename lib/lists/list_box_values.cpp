// The value rules of the list box: Value against the chosen or checked
// items in each selection mode, and the one routine every change of it goes
// through.
#include "lib/foundation/values/data_type_conversions.h"
#include "lib/foundation/values/variant_utils.h"
#include "lib/foundation/runtime/errors.h"
#include "lib/lists/list_box.h"
#include "platform/controls/core/control.h"
#include "platform/rtl/scope_exit.h"

void TQzCustomListBox::SetValue(const Variant& value) {
    if (VariantsEqual(value, FValue)) return;
    // A handler that sets the value during a running change gets it converted and shown, but no
    // second round of validation starts.
    if (FChanging) {
        FValue = VarToDataType(value, FDataType);
        if (!IsUpdating()) ShowValue();
        return;
    }
    ChangeValue(value);
    if (!IsUpdating()) ShowValue();
}

Variant TQzCustomListBox::GetTypedValue() const {
    Variant result;
    NullToZero(result, FValue, FDataType);
    return result;
}

// Converts, shows, validates and announces a new value as one step that either succeeds or is
// undone. A nested call, or one with an equal value, only stores the converted value.
void TQzCustomListBox::ChangeValue(const Variant& value) {
    if (FChanging || VariantsEqual(value, FValue)) {
        FValue = VarToDataType(value, FDataType);
        return;
    }
    FChanging = true;
    // Declared outside the inner block, so the flag is cleared last: while a failed change is
    // being undone, ShowValue still runs with it set and cannot start another change.
    TScopeExit endChanging([this] { FChanging = false; });
    const Variant old = FValue;
    {
        // Covers everything from StartEdit to ValueChanged, so an exception from any of them
        // restores the old value and its selection, then travels on to the caller.
        TScopeFail undoOnError([&] {
            FValue = old;
            if (!IsUpdating()) ShowValue();
        });
        StartEdit();
        FValue = VarToDataType(value, FDataType);
        // The selection follows before OnValidate runs, so the handler finds the list already
        // showing the new value.
        if (!IsUpdating()) ShowValue();
        if (EventsAllowed() && OnValidate) OnValidate(this);
        ValueChanged();
    }
    FEditStarted = false;
}

// Makes the value follow the current row, or Null when there is none. It does nothing where
// several items form the value.
void TQzCustomListBox::RefreshValue(bool flag) {
    if (!flag || MultiValued()) return;
    try {
        ChangeValue(FItemIndex >= 0 ? Variant(ShownItem(FItemIndex)->Value()) : Null());
    } catch (const Exception&) {
        // A value that cannot be converted or is refused by a handler must not leave the old one
        // standing for a row that may be gone, so Null is tried instead.
        SetValue(Null());
    }
    ShowValue();
}

// Built from the shown rows, so items that are hidden or filtered out contribute nothing.
String TQzCustomListBox::CurrentMultiValue() const {
    return BuildMultiValue(FShown, FModeSelection, PieceWidth(FAlignValues), FAllowGrayed, Name());
}

void TQzCustomListBox::ApplyMultiValue(const String& text, Integer row) {
    if (!MultiValued()) {
        if (row >= 0) ValidateState(ShownItem(row));
        return;
    }
    const Variant old = FValue;
    // ChangeValue has finished its own undo by the time the state is validated, so a refusal by
    // ValidateState needs this second one.
    TScopeFail undoOnError([&] { FValue = old; });
    ChangeValue(text);
    if (row >= 0) ValidateState(ShownItem(row));
}

// Returns the matching row for a single value. For a joint value it sets the states of the shown
// items instead, and the -1 carries no meaning.
Integer TQzCustomListBox::SelectFromValue(const Variant& value) {
    if (SingleValued()) {
        if (VarIsNull(value)) return -1;
        return FindShownValue(FShown, VarToStrInvariant(value));
    }
    const String text = VarIsNull(value) ? String() : VarToStrInvariant(value);
    const std::vector<TQzCheckState> states =
        StatesFromMultiValue(FShown, text, FModeSelection, PieceWidth(FAlignValues), FAllowGrayed);
    // The states are paired with the shown rows by position.
    for (size_t i = 0; i < FShown.size(); ++i) SetStateQuietly(FShown[i], states[i]);
    return -1;
}

void TQzCustomListBox::ShowValue() {
    const Integer row = SelectFromValue(FValue);
    // The states are already set, so a repaint is enough and the current row stays where it is.
    if (MultiValued()) {
        InvalidateAll();
        return;
    }
    SetCurrentRow(row, true);
}

// For states that are derived from the value. If they were reported like a user's change,
// HandleItemChange would build the value from half updated states.
void TQzCustomListBox::SetStateQuietly(TQzStateItem* item, TQzCheckState state) {
    // A lock keeps the collection from reporting the change.
    FItems->Lock();
    item->SetState(state);
    FItems->Unlock();
}

// Takes an index into the collection, not a row. An index out of range, or an item that is not
// shown, clears both the selection and the value.
void TQzCustomListBox::SelectItem(Integer index) {
    if (!SingleValued()) return;
    TQzStateItem* item = index >= 0 && index < FItems->Count() ? FItems->Items(index) : nullptr;
    const Integer row = item ? RowOf(item) : -1;
    if (row < 0) {
        SetCurrentRow(-1, false);
        ChangeValue(Null());
        return;
    }
    SetCurrentRow(row, true);
    ChangeValue(ShownItem(row)->Value());
}

Integer TQzCustomListBox::ItemIndexToCollectionIndex() const {
    return FItemIndex >= 0 ? ShownItem(FItemIndex)->Index() : -1;
}

// ---------------------------------------------------------------- selection operations

void TQzCustomListBox::SelectAt(Integer row) {
    if (row < 0 || row >= Count() || !CanModify()) return;
    TQzListBoxItem* item = ShownItem(row);
    // Without alignment the value is that of the chosen row alone, so it is assigned directly in
    // the modes below.
    const bool single = FAlignValues == alvNone;
    switch (FModeSelection) {
        case lmsNormal: SetValue(item->Value()); break;
        case lmsMulti:
            if (single) SetValue(item->Value());
            ToggleState(row);
            break;
        case lmsCheck:
            if (single) SetValue(item->Value());
            break;
        case lmsExtended:
            // The states are settled first; the value of the row is assigned afterwards.
            ExtendSelection(KeyboardShiftState(), row);
            if (single) SetValue(item->Value());
            break;
    }
    ScrollIntoView();
}

// With grayed allowed in check mode the cycle is unchecked, grayed, checked, unchecked; elsewhere
// the grayed step is left out.
void TQzCustomListBox::ToggleState(Integer row) {
    TQzStateItem* item = ShownItem(row);
    switch (item->State()) {
        case cksUnChecked: item->SetState(FModeSelection == lmsCheck && FAllowGrayed ? cksGrayed : cksChecked); break;
        case cksGrayed: item->SetState(cksChecked); break;
        case cksChecked: item->SetState(cksUnChecked); break;
    }
}

void TQzCustomListBox::UncheckAll(bool enabledOnly) {
    if (FModeSelection == lmsNormal) return;
    // Goes through the collection rather than the rows, so items that are not shown are unchecked
    // too.
    for (Integer i = 0; i < FItems->Count(); ++i) {
        TQzStateItem* item = FItems->Items(i);
        if (!enabledOnly || item->Enabled()) item->SetState(cksUnChecked);
    }
}

// Plain selects one row, Shift a range from the anchor, Ctrl toggles one row. Combinations of
// these keys, or Alt, change nothing.
void TQzCustomListBox::ExtendSelection(TShiftState shift, Integer row) {
    if (row < 0) return;
    const bool shiftKey = shift.Contains(ssShift), ctrlKey = shift.Contains(ssCtrl), altKey = shift.Contains(ssAlt);
    if (!shiftKey && !ctrlKey && !altKey) {
        // If the row is already the only checked item, nothing is touched and no change is
        // reported.
        bool alone = ShownItem(row)->State() == cksChecked;
        for (Integer i = 0; alone && i < FItems->Count(); ++i)
            if (FItems->Items(i) != ShownItem(row) && FItems->Items(i)->State() == cksChecked) alone = false;
        if (alone) return;
        FItems->BeginUpdate();
        {
            // Ends the update even when a state change throws; otherwise the collection would stay
            // locked in it.
            const TScopeExit restore([&] { FItems->EndUpdate(); });
            UncheckAll(false);
            ShownItem(row)->SetState(cksChecked);
        }
    } else if (shiftKey && !ctrlKey && !altKey) {
        if (FAnchor < 0) return;
        // The range works in both directions: anchor 5 and row 2 give rows 2 to 5. Shown rows
        // outside it are unchecked.
        const Integer from = std::min(FAnchor, row), to = std::max(FAnchor, row);
        FItems->BeginUpdate();
        {
            const TScopeExit restore([&] { FItems->EndUpdate(); });
            for (Integer i = 0; i < Count(); ++i)
                ShownItem(i)->SetState(i >= from && i <= to ? cksChecked : cksUnChecked);
        }
    } else if (ctrlKey && !shiftKey && !altKey) {
        TQzStateItem* item = ShownItem(row);
        item->SetState(item->State() == cksChecked ? cksUnChecked : cksChecked);
    }
}

// ---------------------------------------------------------------- setters of the value rules

void TQzCustomListBox::SetDataType(TQzDataType value) {
    if (value == FDataType) return;
    // During an update the type is stored without checks, and the value is not converted.
    if (IsUpdating()) {
        FDataType = value;
        return;
    }
    // The other modes keep their joint value as text, so the type cannot be changed there.
    if (FModeSelection != lmsNormal) return;
    // Raised before anything is assigned, so a refused type leaves the list unchanged.
    if (IsBlobDataType(value)) RaiseErrorId(Name(), "System", 1);
    FDataType = value;
    // A value the new type cannot hold is dropped rather than kept beside a
    // type it does not match.
    try {
        FValue = VarToDataType(FValue, FDataType);
    } catch (const Exception&) {
        FValue = Null();
    }
    ShowValue();
}

void TQzCustomListBox::SetModeSelection(TQzListModeSelection value) {
    if (value == FModeSelection) return;
    // Has to come before the mode is stored, because SetDataType ignores the call once the mode is
    // no longer lmsNormal.
    if (value != lmsNormal && !IsUpdating()) SetDataType(dtyString);
    FModeSelection = value;
    Changed();
}

void TQzCustomListBox::SetAlignValues(TQzAlignValues value) {
    if (value == FAlignValues) return;
    FAlignValues = value;
    Changed();
}

void TQzCustomListBox::SetAllowGrayed(bool value) {
    if (value == FAllowGrayed) return;
    FAllowGrayed = value;
    Changed();
}

void TQzCustomListBox::SetSorted(bool value) {
    if (value == FSorted) return;
    FSorted = value;
    Changed();
}
