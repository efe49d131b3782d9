// Mouse and keyboard of the list box, the auto-scroll while the mouse is held
// outside the rows, and the popup the list becomes as a combo box's drop-down.
#include <algorithm>

#include "lib/application/application.h"
#include "lib/foundation/runtime/master_messages.h"
#include "lib/foundation/runtime/timers.h"
#include "lib/lists/list_box.h"
#include "platform/controls/core/controls_messages.h"
#include "platform/controls/core/form.h"
#include "platform/rtl/keys.h"
#include "platform/rtl/text.h"
#include "platform/rtl/unicode.h"
#include "platform/windows/messages.h"
#include "platform/windows/windows.h"
#include "platform/rtl/scope_exit.h"

// A drop-down list becomes a popup window of its own. Style and ExStyle are assigned, not or-ed,
// so whatever the base class put there, child style included, is dropped. WS_DISABLED and
// WS_EX_NOACTIVATE keep the popup from taking activation away from the window that opened it.
void TQzCustomListBox::CreateParams(TCreateParams& params) {
    TQzCustomScrollbox::CreateParams(params);
    if (!FDropDown) return;
    params.Style = WS_POPUP | WS_DISABLED;
    params.ExStyle = WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE;
    params.WindowClassStyle |= CS_SAVEBITS;
    params.WndParent = nullptr;
}

void TQzCustomListBox::WndProc(TMessage& message) {
    switch (message.Msg) {
        case CM_ENTER:
            if (TQzCApplication* application = GetCApplication(); application && application->FocusModified())
                FModified = false;
            TQzCustomScrollbox::WndProc(message);
            FFocused = true;
            // FItemIndex is set directly and not through SetCurrentRow, so merely entering the
            // list gives it a focus row without raising Click.
            if ((FModeSelection == lmsMulti || FModeSelection == lmsCheck) && FItemIndex < 0 && Count() > 0)
                FItemIndex = 0;
            InvalidateFocusRow();
            return;
        case CM_EXIT:
            TQzCustomScrollbox::WndProc(message);
            FEditStarted = false;
            FFocused = false;
            InvalidateFocusRow();
            return;
        case CM_WANTSPECIALKEY:
            TQzCustomScrollbox::WndProc(message);
            switch (message.WParam) {
                case VK_LEFT:
                case VK_RIGHT:
                case VK_UP:
                case VK_DOWN:
                    // A result of 1 claims the arrow for KeyDown; otherwise the form would use it
                    // to move the focus. With Ctrl held, the answer of the base class stands.
                    if (!KeyboardShiftState().Contains(ssCtrl)) message.Result = 1;
                    break;
                default: break;
            }
            return;
        case WM_GETDLGCODE: message.Result = DLGC_WANTCHARS | DLGC_WANTARROWS; return;
        default: break;
    }
    if (FDropDown) {
        switch (message.Msg) {
            case WM_MOUSEACTIVATE: message.Result = MA_NOACTIVATE; return;
            case CM_HINTSHOW:
            case CM_DESIGNHITTEST: message.Result = 1; return;
            default: break;
        }
    }
    if (message.Msg == MasterMessage() && message.WParam == WPARAM(mmcValidate)) {
        CheckRequired();
        return;
    }
    TQzCustomScrollbox::WndProc(message);
}

// ---------------------------------------------------------------- mouse

Integer TQzCustomListBox::ItemAtPos(TPoint point, bool existing) {
    const TRect area = ClientArea(true);
    // Rows before FTopRow are scrolled out of view, so the search starts at the first one shown;
    // the lower bound of 0 covers a top row of -1.
    for (Integer row = std::max<Integer>(FTopRow, 0); row < Count(); ++row) {
        TRect rect;
        if (!IntersectRect(rect, ItemRect(row), area)) {
            if (FScrollMode != 1) break;
            continue;
        }
        if (PtInRect(rect, point)) return row;
    }
    // A miss gives -1, or, when the caller does not insist on an existing row, Count(), the slot
    // after the last row.
    return existing ? -1 : Count();
}

Integer TQzCustomListBox::IndexAtPos(TPoint point) {
    const Integer row = ItemAtPos(point, true);
    // Rows count what is shown, so the hit is translated to the item's own Index().
    return row >= 0 ? ShownItem(row)->Index() : -1;
}

void TQzCustomListBox::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    TQzCustomScrollbox::MouseDown(button, shift, x, y);
    if (!Designing() && !shift.Contains(ssDouble) && !FDropDown && CanFocus() && !Focused()) SetFocus();
    if (!CanModify()) return;
    // MouseUp goes back to this row when the button is released outside the rows. FTracking is set
    // before the row changes below, because SetCurrentRow raises Click only while it is false.
    FRowAtMouseDown = FItemIndex;
    FTracking = true;
    const Integer row = ItemAtPos(TPoint{x, y}, true);
    if (row >= 0) {
        TQzListBoxItem* item = ShownItem(row);
        if (FModeSelection == lmsCheck && button == mbLeft && item->Enabled()) {
            TRect check;
            GetCheckRect(row, check);
            // A press inside the check mark toggles at once, without waiting for the release; a
            // press beside it only makes the row current.
            if (PtInRect(check, TPoint{x, y})) {
                if (FAlignValues == alvNone) SetValue(item->Value());
                ToggleState(row);
            }
        }
        // A press without Shift starts a new range here; with Shift the old anchor stays, so the
        // range can grow from it.
        if (FModeSelection == lmsExtended && !shift.Contains(ssShift)) FAnchor = row;
        // No scrolling on the press, so the row stays under the pointer; MouseUp scrolls it into
        // view.
        SetCurrentRow(row, false);
    }
    // The second press of a double click ends tracking at once, so the release that follows leaves
    // MouseUp early, except in a drop-down.
    if (shift.Contains(ssDouble)) FTracking = false;
}

void TQzCustomListBox::MouseMove(TShiftState shift, int x, int y) {
    TQzCustomScrollbox::MouseMove(shift, x, y);
    // A drop-down follows the pointer with no button held; an ordinary list does so only while
    // dragging.
    if (!FTracking && !FDropDown) return;
    const Integer row = ItemAtPos(TPoint{x, y}, true);
    if (row >= 0) {
        FHoverSeen = true;
        StopAutoScroll();
        SetCurrentRow(row, true);
    } else if (FTracking) {
        // Once the pointer is off the rows there may be no further mouse moves, so the timer
        // drives AutoScrollTick until a row is hit or the button is released.
        FAutoScrollTimer->SetEnabled(true);
    }
}

void TQzCustomListBox::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    TQzCustomScrollbox::MouseUp(button, shift, x, y);
    if (!FTracking && !FDropDown) return;
    // Cleared before the row can change below, so that SetCurrentRow raises Click again.
    FTracking = false;
    StopAutoScroll();
    if (!CanModify()) return;
    const Integer row = ItemAtPos(TPoint{x, y}, true);
    // If selecting throws, a list in normal mode returns to the row it had at the press, so the
    // current row does not stay on a value that was not taken.
    TScopeFail undoOnError([&] {
        if (FModeSelection == lmsNormal) SetCurrentRow(FRowAtMouseDown, true);
    });
    if (row >= 0) SelectAt(row);
    else if (FModeSelection == lmsNormal) SetCurrentRow(FRowAtMouseDown, true);
    ScrollIntoView();
}

void TQzCustomListBox::StopAutoScroll() { FAutoScrollTimer->SetEnabled(false); }

// Each tick moves the current row one step towards the pointer, whose position is asked from the
// system because no mouse message brings it. A pointer level with the row leaves the target
// unchanged, and SetCurrentRow then does nothing.
void TQzCustomListBox::AutoScrollTick() {
    const Integer row = FItemIndex;
    if (row < 0 || !HandleAllocated()) return;
    TPoint cursor;
    GetCursorPos(&cursor);
    cursor = ScreenToClient(cursor);
    const TRect rect = ItemRect(row);
    Integer target = row;
    const bool columns = FColumns > 0 && FIntegralHeight;
    // Vertical steps stay inside the current column. With 5 rows per column, 9 items and row 7,
    // the column runs from row 5 to min(10, 9) - 1 = 8; sideways steps jump 5 rows.
    const Integer columnFirst = columns ? row - row % FRowsPerColumn : 0;
    const Integer columnLast = columns ? std::min<Integer>(columnFirst + FRowsPerColumn, Count()) - 1 : Count() - 1;
    if (cursor.Y < rect.Top && row > columnFirst) target = row - 1;
    else if (cursor.Y >= rect.Bottom && row < columnLast) target = row + 1;
    else if (columns && cursor.X < rect.Left && row - FRowsPerColumn >= 0) target = row - FRowsPerColumn;
    else if (columns && cursor.X >= rect.Right && row + FRowsPerColumn < Count()) target = row + FRowsPerColumn;
    SetCurrentRow(target, true);
}

// ---------------------------------------------------------------- keys

void TQzCustomListBox::KeyDown(Word& key, TShiftState shift) {
    TQzCustomScrollbox::KeyDown(key, shift);
    if (FModeSelection == lmsNormal && !CanModify()) return;
    const Integer previous = FItemIndex;
    const bool navigation = key == VK_LEFT || key == VK_UP || key == VK_RIGHT || key == VK_DOWN || key == VK_PRIOR ||
                            key == VK_NEXT || key == VK_HOME || key == VK_END || key == VK_SPACE;
    // SetValue at the end may throw after the row has moved; in normal mode the row then returns
    // to where the key found it.
    TScopeFail undoOnError([&] {
        if (FModeSelection == lmsNormal) SetCurrentRow(previous, true);
    });
    if (navigation) {
        const bool shiftAlone = shift.Contains(ssShift) && !shift.Contains(ssCtrl) && !shift.Contains(ssAlt);
        // The anchor is taken before the move, so the range includes the row where Shift was first
        // used. Any navigation key without Shift alone drops it again below.
        if (FModeSelection == lmsExtended && shiftAlone && FAnchor < 0) FAnchor = FItemIndex;
        const Integer current = std::max<Integer>(FItemIndex, 0);
        // Left and right cross a whole column when there are columns, else they act like up and
        // down.
        const Integer step = FColumns > 0 && FIntegralHeight ? FRowsPerColumn : 1;
        Integer target = FItemIndex;
        switch (key) {
            case VK_SPACE:
                if ((FModeSelection == lmsMulti || FModeSelection == lmsCheck) && FItemIndex >= 0 && CanModify())
                    ToggleState(FItemIndex);
                break;
            case VK_PRIOR: target = PageUpFrom(current); break;
            case VK_NEXT: target = PageDownFrom(FItemIndex); break;
            case VK_HOME: target = 0; break;
            case VK_END: target = Count() - 1; break;
            case VK_DOWN: target = FItemIndex + 1; break;
            case VK_UP: target = current - 1; break;
            case VK_RIGHT: target = FItemIndex < 0 ? 0 : FItemIndex + step; break;
            case VK_LEFT: target = current - step; break;
            default: break;
        }
        // Targets may overshoot and are cut here: with 10 rows and a step of 4, right from row 8
        // asks for 12 and gets 9. Space is left out because it toggles and must not move.
        if (Count() > 0 && key != VK_SPACE) SetCurrentRow(std::clamp<Integer>(target, 0, Count() - 1), true);
        if (FModeSelection == lmsExtended) {
            ExtendSelection(shift, FItemIndex);
            if (!shiftAlone) FAnchor = -1;
        }
    }
    // In normal mode the value follows the current row; in the other modes it does so only when
    // the list holds a single value.
    const bool takesValue = FModeSelection == lmsNormal ? CanModify() : FAlignValues == alvNone;
    if (takesValue && FItemIndex >= 0 && navigation) SetValue(ShownItem(FItemIndex)->Value());
}

// Searches from the row after the current one to the end, then again from the top, so pressing a
// letter repeatedly cycles through its matches. With Ash, Birch, Alder and row 0 current, "a"
// finds row 2 and the next "a" row 0. Case is ignored; disabled items and empty descriptions are
// skipped.
Integer TQzCustomListBox::FirstLetterRow(char32_t key) {
    const String wanted = AnsiUpperCase(Utf32ToUtf8(std::u32string(1, key)));
    auto matches = [&](Integer row) {
        TQzListBoxItem* item = ShownItem(row);
        const String description = item->Description();
        return item->Enabled() && !description.empty() && AnsiUpperCase(CopyChars(description, 0, 1)) == wanted;
    };
    for (Integer row = FItemIndex + 1; row < Count(); ++row)
        if (matches(row)) return row;
    for (Integer row = 0; row < Count(); ++row)
        if (matches(row)) return row;
    return -1;
}

void TQzCustomListBox::KeyPress(char32_t& key) {
    TQzCustomScrollbox::KeyPress(key);
    if (FDropDown && key == 13) {
        // Enter belongs to the owning combo box. It is posted, not sent, so this handler has
        // returned before the combo box acts on it.
        if (TWinControl* combo = dynamic_cast<TWinControl*>(Owner()); combo && combo->HandleAllocated())
            PostMessage(combo->Handle(), WM_CHAR, 13, 0);
        return;
    }
    if (!IsCharAlphaNumeric(key)) return;
    const Integer row = FirstLetterRow(key);
    if (row < 0) return;
    switch (FModeSelection) {
        case lmsNormal:
            if (!CanModify()) return;
            SetCurrentRow(row, true);
            SetValue(ShownItem(row)->Value());
            break;
        case lmsMulti:
        case lmsExtended:
            SetCurrentRow(row, true);
            if (FAlignValues == alvNone) SetValue(ShownItem(row)->Value());
            break;
        case lmsCheck: break;
    }
}
