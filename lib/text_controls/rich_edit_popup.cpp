// The rich edit's automatic popup menu, its entries picked by PopupOptions,
// and the actions of its entries.
#include "lib/controls/menu_components.h"
#include "lib/text_controls/rich_edit.h"
#include "lib/text_controls/text_popup.h"
#include "platform/windows/windows.h"

namespace {

constexpr const char* RichOpenFilter = "Rich Files (*.rtf)|*.rtf|Text Files (*.txt)|*.txt|All Files (*.*)|*.*";
constexpr const char* RichSaveFilter = "Rich Files (*.rtf)|*.rtf|All Files (*.*)|*.*";

}  // namespace

TPopupMenu* TQzCustomRichEdit::GetPopupMenu() const {
    if (ComponentState().Contains(csDesigning) || (PopupMenu() && PopupMenu() != FAutoMenu))
        return inherited::GetPopupMenu();
    delete FAutoMenu;
    FAutoMenu = nullptr;
    FAutoMenu = const_cast<TQzCustomRichEdit*>(this)->BuildPopupMenu();
    return FAutoMenu;
}

TQzPopupMenu* TQzCustomRichEdit::BuildPopupMenu() {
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
        const bool editor = CanModify() || !options.Contains(rppSyncEditor);
        entries.push_back(editor ? TQzTextMenuEntry{tmlEditor, 68, true} : TQzTextMenuEntry{tmlPreview, 117, true});
    }
    // A separator never ends the menu.
    if (!entries.empty() && entries.back().Label == 0) entries.pop_back();
    auto* menu = CreateTextPopupMenu(this, entries, [this](Integer label) { RunPopupAction(label); });
    menu->FreeNotification(this);
    return menu;
}

void TQzCustomRichEdit::RunPopupAction(Integer label) {
    // The state may have changed since the menu was built.
    const bool changesText = label == tmlCut || label == tmlPaste || label == tmlDelete || label == tmlOpen;
    if (changesText && !CanEdit()) return;
    String fileName;
    switch (label) {
        case tmlCut: Perform(WM_CUT, 0, 0); break;
        case tmlCopy: Perform(WM_COPY, 0, 0); break;
        case tmlPaste: Perform(WM_PASTE, 0, 0); break;
        case tmlDelete:
            if (ConfirmTextErase(71)) FBlob->Clear();
            break;
        case tmlOpen:
            if (ChooseTextFileToOpen(FRegistryDirectory, RichOpenFilter, "rtf", fileName))
                FBlob->LoadFromFile(fileName);
            break;
        case tmlSave:
            if (ChooseTextFileToSave(FRegistryDirectory, RichSaveFilter, "rtf", fileName)) FBlob->SaveToFile(fileName);
            break;
        case tmlEditor:
        case tmlPreview: ExecuteEditor(FPopupOptions.Contains(rppSyncEditor)); break;
        default: break;
    }
}
