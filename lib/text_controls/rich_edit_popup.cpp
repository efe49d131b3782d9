// The entries of the rich edit's automatic popup menu, picked by
// PopupOptions, and its editor.
#include "lib/text_controls/rich_edit.h"

// Builds the popup entries afresh from the options and the control's present state, for
// GetPopupMenu to turn into a menu. Clipboard, file and editor entries form groups parted by empty
// entries, whose label is 0. With only rppCut and rppEditor set the result is cut, separator,
// editor; with rppCut alone the trailing separator is taken off again.
std::vector<TQzTextMenuEntry> TQzCustomRichEdit::PopupEntries() {
    const TQzRichPopupMenuOptions options = FPopupOptions;
    const bool hasLines = Lines()->Count() > 0;
    const bool canEdit = CanEdit();
    std::vector<TQzTextMenuEntry> entries;
    if (options.Contains(rppCut)) entries.push_back({tmlCut, 55, CanCut()});
    if (options.Contains(rppCopy)) entries.push_back({tmlCopy, 56, CanCopy()});
    if (options.Contains(rppPaste)) entries.push_back({tmlPaste, 57, CanPaste()});
    if (options.Contains(rppDelete)) entries.push_back({tmlDelete, 116, hasLines && canEdit});
    const bool clipboardPart = !entries.empty();
    if (clipboardPart) entries.push_back({});
    if (options.Contains(rppOpen)) entries.push_back({tmlOpen, 49, canEdit});
    if (options.Contains(rppSaveAs)) entries.push_back({tmlSave, 51, hasLines});
    const bool filePart = options.Contains(rppOpen) || options.Contains(rppSaveAs);
    if (options.Contains(rppEditor)) {
        if (filePart) entries.push_back({});
        // Only with rppSyncEditor set does a control that cannot be modified offer the preview
        // entry in place of the editor.
        const bool editor = CanModify() || !options.Contains(rppSyncEditor);
        entries.push_back(editor ? TQzTextMenuEntry{tmlEditor, 68, true} : TQzTextMenuEntry{tmlPreview, 117, true});
    }
    // A separator never ends the menu.
    if (!entries.empty() && entries.back().Label == 0) entries.pop_back();
    return entries;
}

void TQzCustomRichEdit::OpenEditor() { ExecuteEditor(FPopupOptions.Contains(rppSyncEditor)); }
