// How the memo's input differs from the rich edit's: the required check with
// its own texts, the modify check, the special keys and the skinned bars kept
// in step with the text. The rest of its input is TQzTextInput's.
#include "lib/controls/label_caption.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/foundation/runtime/errors.h"
#include "lib/text_controls/memo.h"
#include "lib/text_controls/text_frame.h"
#include "lib/text_controls/text_input_methods.h"
#include "platform/rtl/keys.h"
#include "platform/windows/windows.h"

template class TQzTextInput<TCustomMemo, TQzCustomMemo>;

// ---------------------------------------------------------------- edit cycle

bool TQzCustomMemo::CanModify() {
    bool canModify = true;
    if (OnCanModify) OnCanModify(this, canModify);
    return canModify && !IsEffectivelyReadOnly();
}

void TQzCustomMemo::StartEdit() {
    BeginEdit();
    SyncBar();
}

void TQzCustomMemo::CheckRequired() {
    if (!FRequired || Lines()->Count() > 0 || !IsEffectivelyVisible()) return;
    const String context = FRequiredName ? FILabel->Caption() : String();
    const String text = FRequiredTextId->IsDefined() ? FRequiredTextId->GetText() : FRequiredText;
    if (text.empty()) RaiseErrorId(context, "System", 93);
    RaiseError(context, text);
}

// ---------------------------------------------------------------- keys

bool TQzCustomMemo::WantsSpecialKey(Word key) const {
    const bool ctrl = GetKeyState(VK_CONTROL) < 0;
    if (key == VK_RETURN) return ctrl || WantReturns();
    if (key == VK_TAB) return ctrl || WantTabs();
    if (key == VK_UP || key == VK_DOWN) return GetKeyState(VK_SHIFT) >= 0;
    // Home and End move the caret, Ctrl with them to the text's start or
    // end: no record shortcut of the form may take them from the text.
    return key == VK_HOME || key == VK_END;
}

// ---------------------------------------------------------------- skinned bars

void TQzCustomMemo::PlaceBars() { FBars.Place(Inset(), true); }

void TQzCustomMemo::FollowBars() {
    FBars.FollowScrollInfo(FEnabled);
    // The window repaints its bars, and the square between them, whenever
    // their state changes.
    PaintTextCorner(*this, nullptr, Inset(), FSetBackGroundCorner.get());
}
