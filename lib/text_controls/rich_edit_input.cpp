// How the rich edit's input differs from the memo's: the edit that waits
// while the content is reset, the required check of the document itself,
// the clipboard keys and the skinned bars kept in step. The rest
// of its input is TQzTextInput's.
#include "lib/controls/label_caption.h"
#include "lib/foundation/references/set_references.h"
#include "lib/foundation/runtime/errors.h"
#include "lib/text_controls/rich_edit.h"
#include "lib/text_controls/text_frame.h"
#include "lib/text_controls/text_input_methods.h"
#include "platform/rtl/keys.h"
#include "platform/rtl/scope_exit.h"
#include "platform/rtl/streams.h"

template class TQzTextInput<TQzCustomRichEditOle, TQzCustomRichEdit>;

// ---------------------------------------------------------------- edit cycle

void TQzCustomRichEdit::StartEdit() {
    if (FResetting) return;
    BeginEdit();
    FollowBars();
    SyncBar();
}

void TQzCustomRichEdit::ResetContent() {
    FResetting = true;
    {
        const TScopeExit restore([&] { FResetting = false; });
        // Loading builds a fresh document: no alignment, indent, bullet or
        // tab stop of the old first paragraph survives, as clearing would keep them.
        TMemoryStream empty;
        Lines()->LoadFromStream(empty);
        ApplyFont(*Font());
    }
}

void TQzCustomRichEdit::CheckRequired() {
    // The text itself decides: typing and deleting everything leaves it empty.
    if (!FRequired || Document().Length() > 0 || !IsEffectivelyVisible()) return;
    RaiseErrorId(FILabel->Caption(), "System", 93);
}

// ---------------------------------------------------------------- keys

bool TQzCustomRichEdit::IsEditKey(Word key, TShiftState shift) {
    const bool clipboardKey = shift.Contains(ssCtrl) && (key == 'V' || key == 'X');
    // The window's own formatting keys change the content as typing does.
    const bool formatKey = shift.Contains(ssCtrl) && !shift.Contains(ssShift) && !shift.Contains(ssAlt) &&
                           (key == 'B' || key == 'I' || key == 'U' || key == 'L' || key == 'E' || key == 'R');
    return key == VK_DELETE || key == VK_BACK || clipboardKey || formatKey;
}

bool TQzCustomRichEdit::WantsSpecialKey(Word key) const {
    // Home and End move the caret, Ctrl with them to the text's start or
    // end: no record shortcut of the form may take them from the text.
    return (key == VK_RETURN && WantReturns()) || (key == VK_TAB && WantTabs()) || key == VK_HOME || key == VK_END;
}

// ---------------------------------------------------------------- skinned bars

void TQzCustomRichEdit::PlaceBars() { FBars.Place(Inset(), false); }

void TQzCustomRichEdit::FollowBars() {
    FBars.FollowScrollRange(Lines()->Count() > 0);
    // The window repaints its bars, and the square between them, whenever
    // their state changes.
    PaintTextCorner(*this, nullptr, Inset(), FSetBackGroundCorner.get());
}
