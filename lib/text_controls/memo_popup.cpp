// The memo's automatic popup menu and the actions of its entries.
#include "lib/controls/menu_components.h"
#include "lib/text_controls/memo.h"
#include "lib/text_controls/memo_editor.h"
#include "lib/text_controls/text_popup.h"
#include "platform/controls/core/clipboard_object.h"
#include "platform/windows/windows.h"

namespace {

constexpr const char* MemoFileFilter = "Text Files (*.txt)|*.txt|All Files (*.*)|*.*";

}  // namespace

TPopupMenu* TQzCustomMemo::GetPopupMenu() const {
    if (ComponentState().Contains(csDesigning) || PopupMenu()) return inherited::GetPopupMenu();
    delete FAutoMenu;
    FAutoMenu = nullptr;
    FAutoMenu = const_cast<TQzCustomMemo*>(this)->BuildPopupMenu();
    return FAutoMenu;
}

TQzPopupMenu* TQzCustomMemo::BuildPopupMenu() {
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
        entries.push_back(canModify ? TQzTextMenuEntry{tmlEditor, 68, true} : TQzTextMenuEntry{tmlPreview, 117, true});
    }
    auto* menu = CreateTextPopupMenu(this, entries, [this](Integer label) { RunPopupAction(label); });
    menu->FreeNotification(this);
    return menu;
}

void TQzCustomMemo::RunPopupAction(Integer label) {
    // The state may have changed since the menu was built.
    const bool changesText = label == tmlCut || label == tmlPaste || label == tmlDelete || label == tmlOpen;
    if (changesText && !CanModify()) return;
    String fileName;
    switch (label) {
        case tmlCut: Perform(WM_CUT, 0, 0); break;
        case tmlCopy: Perform(WM_COPY, 0, 0); break;
        case tmlPaste: Perform(WM_PASTE, 0, 0); break;
        case tmlDelete:
            if (ConfirmTextErase(69)) FBlob->Clear();
            break;
        case tmlOpen:
            if (ChooseTextFileToOpen(FRegistryDirectory, MemoFileFilter, "txt", fileName))
                FBlob->LoadFromFile(fileName);
            break;
        case tmlSave:
            if (ChooseTextFileToSave(FRegistryDirectory, MemoFileFilter, "txt", fileName)) FBlob->SaveToFile(fileName);
            break;
        case tmlEditor:
        case tmlPreview: {
            LoadContent();
            const std::unique_ptr<TFrMemoE> editor(new TFrMemoE(nullptr));
            editor->Edit("Memo Editor", this);
            break;
        }
        default: break;
    }
}
