// The entries of the memo's automatic popup menu, and its editor.
#include <memory>

#include "lib/text_controls/memo.h"
#include "lib/text_controls/memo_editor.h"
#include "platform/controls/core/clipboard_object.h"
#include "platform/windows/windows.h"

// Delete needs only some lines while Cut needs a selection, so with text but nothing selected
// Delete is enabled and Cut is not.
std::vector<TQzTextMenuEntry> TQzCustomMemo::PopupEntries() {
    const bool canModify = CanModify();
    const bool selected = SelLength() > 0;
    const bool hasLines = Lines()->Count() > 0;
    std::vector<TQzTextMenuEntry> entries{
        {tmlCut, 55, selected && canModify},
        {tmlCopy, 56, selected},
        {tmlPaste, 57, canModify && Clipboard()->HasFormat(CF_TEXT)},
        {tmlDelete, 116, hasLines && canModify},
        {},
        {tmlOpen, 49, canModify},
        {tmlSave, 51, hasLines},
    };
    if (FEditorEntry) {
        entries.push_back({});
        // Either entry is enabled: a memo that refuses changes can still be opened for reading.
        entries.push_back(canModify ? TQzTextMenuEntry{tmlEditor, 68, true} : TQzTextMenuEntry{tmlPreview, 117, true});
    }
    return entries;
}

// The content is loaded first because Edit copies it from this memo. The form has no owner, so the
// unique_ptr alone frees it once the modal run ends.
void TQzCustomMemo::OpenEditor() {
    LoadContent();
    const std::unique_ptr<TFrMemoE> editor(new TFrMemoE(nullptr));
    editor->Edit("Memo Editor", this);
}
