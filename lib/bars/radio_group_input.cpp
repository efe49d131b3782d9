// Input of the radio group: a press shows the pressed item checked until the
// release decides; arrow keys move only the focus rectangle, Space and Enter
// choose; accelerators of the descriptions choose too; hints follow the item
// under the mouse.
#include "lib/application/application.h"
#include "lib/bars/radio_group_element.h"
#include "lib/foundation/packages/setup_keys.h"
#include "lib/foundation/packages/setup_package.h"
#include "lib/foundation/runtime/master_messages.h"
#include "lib/groups/control_text_groups.h"
#include "platform/controls/core/application.h"
#include "platform/controls/stock/label.h"
#include "platform/rtl/keys.h"
#include "platform/windows/windows.h"
#include "platform/rtl/scope_exit.h"

namespace {

// Gives false when there is no application object or it has no setup package, so Enter then
// chooses an item just as Space does.
bool RadioGroupEnterAsTab() {
    const TQzCApplication* application = GetCApplication();
    return application && application->PkgSetup() && application->PkgSetup()->Keys().EnterAsTab();
}

}  // namespace

// Starts one step past `from` and does not wrap around: it gives -1 once the index leaves 0 to
// VisibleCount() - 1. From -1, a step of 1 begins at item 0, while a step of -1 finds nothing.
Integer TQzCustomRadioGroup::NextFocusable(Integer from, Integer step) {
    for (Integer i = from + step; i >= 0 && i < VisibleCount(); i += step)
        if (IsItemFocusable(i)) return i;
    return -1;
}

void TQzCustomRadioGroup::KeyDown(Word& key, TShiftState shift) {
    if (CanModify()) {
        switch (key) {
            case VK_LEFT:
            case VK_UP:
            case VK_RIGHT:
            case VK_DOWN: {
                // Left acts as Up and Right as Down, in index order. As items fill a column before
                // the next one starts, Right goes from item 2 to item 3 even where item 3 stands
                // below it.
                const Integer step = key == VK_LEFT || key == VK_UP ? -1 : 1;
                if (const Integer next = NextFocusable(FFocusIndex, step); next >= 0) SetFocusIndex(next);
                // The key is used up even when no further item can take the focus, so the
                // inherited handler below gets 0.
                key = 0;
                break;
            }
            case VK_RETURN:
                // With Enter standing for Tab the key stays as it is, for the inherited handler to
                // see.
                if (RadioGroupEnterAsTab()) break;
                [[fallthrough]];
            case VK_SPACE:
                // WM_SETFOCUS asks for the checked item or item 0 without testing whether it can
                // be focused, hence the test before choosing.
                if (FFocusIndex >= 0 && IsItemFocusable(FFocusIndex))
                    SetValue(Variant(VisibleItem(FFocusIndex)->Value()));
                key = 0;
                break;
            default: break;
        }
    }
    TQzCustomGroupBox::KeyDown(key, shift);
}

void TQzCustomRadioGroup::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    TQzCustomGroupBox::MouseDown(button, shift, x, y);
    FPressedIndex = ItemAt(TPoint{x, y});
    if (CanFocus() && !Focused()) SetFocus();
    // Focus is tested a second time because SetFocus may not have brought it here. Leaving at this
    // point keeps FPressed false, so the index stored above has no effect on Click or MouseUp.
    if (!Focused() || button != mbLeft || !CanModify() || !IsItemFocusable(FPressedIndex)) return;
    // Taken before ShowChecked moves the mark, since this is the index that a cancelled or failed
    // press goes back to.
    FCheckedBeforePress = FCheckedIndex;
    ShowChecked(FPressedIndex);
    SetFocusIndex(FPressedIndex);
    FPressed = true;
}

void TQzCustomRadioGroup::MouseMove(TShiftState shift, int x, int y) {
    TQzCustomGroupBox::MouseMove(shift, x, y);
    const Integer under = ItemAt(TPoint{x, y});
    // During a press the mark follows the mouse and hints stand still. With item 1 checked and
    // item 3 pressed, moving over item 2 shows 1 again, and coming back to 3 shows 3.
    if (FPressed) ShowChecked(under == FPressedIndex ? FPressedIndex : FCheckedBeforePress);
    else UpdateHint(under);
}

void TQzCustomRadioGroup::Click() {
    if (!FPressed) {
        TQzCustomGroupBox::Click();
        return;
    }
    // Cleared before anything can raise or return, so a MouseUp that comes after the click leaves
    // the outcome alone.
    FPressed = false;
    TPoint cursor{};
    // Click carries no coordinates, so the place of release is read from the cursor.
    GetCursorPos(&cursor);
    const TPoint point = ScreenToClient(cursor);
    if (ItemAt(point) != FPressedIndex) {
        ShowChecked(FCheckedBeforePress);
        // If nothing was checked before the press, the focus rectangle stays on the pressed item.
        if (FCheckedBeforePress >= 0) SetFocusIndex(FCheckedBeforePress);
        return;
    }
    {
        // Runs only when SetValue raises. The old mark comes back and the control gets a button-up
        // message; FPressed is already false, so MouseUp does nothing beyond its inherited call.
        TScopeFail undoOnError([&] {
            ShowChecked(FCheckedBeforePress);
            Perform(WM_LBUTTONUP, 0, 0);
        });
        SetValue(Variant(VisibleItem(FPressedIndex)->Value()));
    }
    // Comes after the value is stored, so click handlers see the new choice. A cancelled press
    // returns earlier and a raising one never gets here.
    TQzCustomGroupBox::Click();
}

void TQzCustomRadioGroup::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    TQzCustomGroupBox::MouseUp(button, shift, x, y);
    if (!FPressed) return;
    // Released outside the group: no click follows, so the press ends here.
    FPressed = false;
    ShowChecked(FCheckedBeforePress);
    if (FCheckedBeforePress >= 0) SetFocusIndex(FCheckedBeforePress);
}

void TQzCustomRadioGroup::UpdateHint(Integer index) {
    if (!ShowHint() || index == FHintIndex) return;
    if (index < 0) {
        SetHint(FGroupHint);
    } else {
        // The group's own hint is saved only when coming from no item. Going from item 0 to item 2
        // must not save, or the hint of item 0 would replace it.
        if (FHintIndex < 0) FGroupHint = Hint();
        SetHint(VisibleItem(index)->Hint());
    }
    if (Application) {
        Application->SetHint(Hint());
        Application->CancelHint();
    }
    FHintIndex = index;
}

bool TQzCustomRadioGroup::HandleDialogChar(TMessage& message) {
    const char32_t key = char32_t(message.WParam);
    // The title's accelerator is tested first: it moves only the focus, works even when the value
    // may not change, and wins over an item with the same letter.
    if (IsAccel(key, Title()->Caption())) {
        if (CanFocus()) SetFocus();
        return true;
    }
    if (!CanModify()) return false;
    bool handled = false;
    // The loop goes on after a match, so among items sharing an accelerator the last one ends with
    // the value and the focus.
    for (Integer i = 0; i < VisibleCount(); ++i) {
        if (!IsItemFocusable(i) || !IsAccel(key, VisibleItem(i)->Description())) continue;
        SetValue(Variant(VisibleItem(i)->Value()));
        if (CanFocus()) SetFocus();
        SetFocusIndex(i);
        handled = true;
    }
    return handled;
}

void TQzCustomRadioGroup::WndProc(TMessage& message) {
    // The message is not used up here; it still goes on to the inherited WndProc.
    if (message.Msg == MasterMessage() && Integer(message.WParam) == mmcValidate) Validate();
    switch (message.Msg) {
        case CM_DIALOGCHAR:
            if (HandleDialogChar(message)) {
                message.Result = 1;
                return;
            }
            break;
        case CM_WANTSPECIALKEY:
            switch (Word(message.WParam)) {
                case VK_LEFT:
                case VK_RIGHT:
                case VK_UP:
                case VK_DOWN:
                    // A result of 1 claims the arrow keys for KeyDown, where they would otherwise
                    // serve dialog navigation. With Ctrl held the inherited handler decides.
                    if (!KeyboardShiftState().Contains(ssCtrl)) {
                        message.Result = 1;
                        return;
                    }
                    break;
                default: break;
            }
            break;
        case CM_ENTER:
            FFocused = true;
            if (TQzCApplication* application = GetCApplication(); application && application->FocusModified())
                FModified = false;
            break;
        case CM_EXIT:
            // PaintSelection reads FFocused, so leaving needs a repaint to drop the selection
            // fill. On the way in, the repaint comes with WM_SETFOCUS.
            FFocused = false;
            FEditing = false;
            Invalidate();
            break;
        case WM_SETFOCUS:
            // The checked item gets the focus rectangle, else the first item, else none. MouseDown
            // sets its own index after SetFocus and so overrides this one.
            SetFocusIndex(FCheckedIndex >= 0 ? FCheckedIndex : (VisibleCount() > 0 ? 0 : -1));
            Invalidate();
            break;
        case WM_KILLFOCUS: SetFocusIndex(-1); break;
        default: break;
    }
    TQzCustomGroupBox::WndProc(message);
}
