// The edit's own popup menu, built anew on each right click when the program
// gave the edit none: undo, the clipboard commands, delete and select all,
// enabled by the state of the text when the menu comes up.
#include "lib/controls/menu_components.h"
#include "lib/controls/menu_item.h"
#include "lib/entry/edit.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/packages/text_references.h"
#include "platform/controls/core/clipboard_object.h"
#include "platform/rtl/unicode.h"
#include "platform/windows/windows.h"

namespace {

// "System" label and image of each command; image 0 for none.
struct TEditMenuCommand {
    TQzEditMenuItem Item;
    Integer Label;
    Integer Image;
};

// The menu shows its commands in the order of this table. Select all has image 0 and so gets none.
constexpr TEditMenuCommand EditMenuCommands[] = {
    {emiUndo, 41, 58},  {emiSeparator, 0, 0},  {emiCut, 37, 55},     {emiCopy, 38, 56},
    {emiPaste, 40, 57}, {emiDelete, 106, 116}, {emiSeparator, 0, 0}, {emiSelectAll, 107, 0},
};

}  // namespace

// Each call deletes the menu built by the one before, so the returned pointer is good only until
// the next call. In the designer, or with a menu set by the program, the inherited choice applies.
TPopupMenu* TQzCustomEdit::GetPopupMenu() const {
    if (ComponentState().Contains(csDesigning) || PopupMenu()) return inherited::GetPopupMenu();
    auto* self = const_cast<TQzCustomEdit*>(this);
    delete FAutoMenu;
    // Cleared before the new menu is built: if building throws, the next call does not delete the
    // old menu a second time.
    FAutoMenu = nullptr;
    FAutoMenu = self->BuildPopupMenu();
    return FAutoMenu;
}

TQzPopupMenu* TQzCustomEdit::BuildPopupMenu() {
    auto* menu = new TQzPopupMenu(this);
    menu->Images()->SetVisible(true);
    menu->Images()->SetWidth(16);
    menu->Images()->SetHeight(16);
    for (const TEditMenuCommand& command : EditMenuCommands) {
        auto* item = new TQzMenuItem(menu);
        // The tag carries the command. UpdateMenuCommands and the click handler both read it back,
        // so it must be set on separators too.
        item->SetTag(command.Item);
        if (command.Item == emiSeparator) {
            item->SetCaption("-");
        } else {
            TQzMemoryLabel caption("", false, -1);
            caption.SetLabel("System", command.Label);
            item->SetCaptionId(&caption);
            if (command.Image) {
                TQzMemoryImage image("", false, -1);
                image.SetImage("System", command.Image);
                item->SetImage(&image);
            }
            // Undo takes back the typing; every other command works on it committed.
            item->SetCheckValuesPending(command.Item != emiUndo);
            item->SetCheckRequireds(false);
            item->OnClick = [this](TObject* sender) {
                RunMenuCommand(static_cast<TQzEditMenuItem>(static_cast<TQzMenuItem*>(sender)->Tag()));
            };
        }
        menu->Items()->Add(item);
    }
    // The states are worked out when the menu opens, because selection, clipboard and text may
    // have changed since it was built.
    menu->OnPopup = [this, menu](TObject*) { UpdateMenuCommands(*menu); };
    menu->ApplySkin();
    return menu;
}

void TQzCustomEdit::UpdateMenuCommands(TQzPopupMenu& menu) {
    const bool selected = SelLength() > 0;
    // Asked once for the whole menu, so the program's OnCanModify handler runs a single time here.
    const bool canModify = CanModify();
    // The selection counts characters, not bytes: "é1" has three bytes but is fully selected at
    // length 2. An empty text counts as selected, as 0 >= 0, which disables Select all.
    const bool allSelected = SelStart() == 0 && SelLength() >= Utf8CharCount(Text());
    for (int i = 0; i < menu.Items()->Count(); ++i) {
        TQzMenuItem* item = menu.Items()->Items(i);
        bool enabled = true;
        switch (static_cast<TQzEditMenuItem>(item->Tag())) {
            // There is something to undo only while an edit period is open.
            case emiUndo: enabled = FModified; break;
            case emiCut:
            case emiDelete: enabled = selected && canModify; break;
            case emiCopy: enabled = selected; break;
            case emiPaste: enabled = canModify && Clipboard()->HasFormat(CF_TEXT); break;
            case emiSelectAll: enabled = !allSelected; break;
            case emiSeparator: break;
        }
        item->SetEnabled(enabled);
    }
}

void TQzCustomEdit::RunMenuCommand(TQzEditMenuItem command) {
    switch (command) {
        case emiUndo: CancelEdit(); break;
        case emiCut: CutText(); break;
        // Copying changes nothing, so it goes to the window as a message and works in a read-only
        // edit too.
        case emiCopy: Perform(WM_COPY, 0, 0); break;
        case emiPaste: PasteText(); break;
        case emiDelete:
            // DeleteSelection checks nothing itself, so the test and the start of the edit are
            // made here. CutText and PasteText do both on their own.
            if (!CanModify()) break;
            StartEdit();
            DeleteSelection();
            break;
        case emiSelectAll: SelectAll(); break;
        case emiSeparator: break;
    }
}
