/*
 * Gives image controls their popup menu, clipboard commands, erase question and file dialogs, all
 * working through TQzImageHost so that either kind of control can use them. CreateImagePopupMenu
 * builds the items; opening the menu runs UpdateImagePopupItems, and a click runs
 * RunImagePopupItem. Both recognise an item by its caption's label id, so that id is also the
 * command code. Changes to the picture go through the host's blob adapter, and both file dialogs
 * share RunPictureDialog, which remembers the last folder.
 */
#include "lib/controls/image_menu.h"

#include <memory>

#include "lib/application/application.h"
#include "lib/controls/image_host.h"
#include "lib/controls/menu_components.h"
#include "lib/controls/menu_groups.h"
#include "lib/controls/menu_item.h"
#include "lib/foundation/graphics/graphic_formats.h"
#include "lib/foundation/graphics/picture_holder.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/foundation/runtime/message_boxes.h"
#include "lib/foundation/runtime/system_ids.h"
#include "platform/controls/core/clipboard_object.h"
#include "platform/controls/core/control.h"
#include "platform/controls/dialogs/picture_dialogs.h"
#include "platform/rtl/files.h"
#include "platform/rtl/scope_exit.h"

namespace {

// Label serves both as the caption's id in the "System" package and as the command the item stands
// for.
struct TItemLook {
    TQzImageMenuLabel Label;
    Integer ImageId;
};

// One editor callback for all images, created on first use, which avoids depending on the order in
// which global objects are initialised.
TQzImageEditorDialog& EditorDialog() {
    static TQzImageEditorDialog dialog;
    return dialog;
}

void AddItem(TQzPopupMenu& menu, TQzImageHost& host, const TItemLook& look) {
    auto* item = new TQzMenuItem(&menu);
    TQzMemoryLabel caption("", false, -1);
    caption.SetLabel("System", look.Label);
    item->SetCaptionId(&caption);
    TQzMemoryImage image("", false, -1);
    image.SetImage("System", look.ImageId);
    item->SetImage(&image);
    item->SetCheckRequireds(false);
    // The handler holds a reference to the host, not a copy, so the host must outlive the menu
    // item.
    item->OnClick = [&host](TObject* sender) { RunImagePopupItem(host, *static_cast<TQzMenuItem*>(sender)); };
    menu.Items()->Add(item);
}

void AddSeparator(TQzPopupMenu& menu) {
    auto* item = new TQzMenuItem(&menu);
    item->SetCaption("-");
    menu.Items()->Add(item);
}

// The folder the dialogs of this image open in, and the one the user ended in.
class TRememberedFolder {
public:
    explicit TRememberedFolder(const String& path) : FPath(path) {}
    void Apply(TOpenDialog& dialog) const {
        // The current directory is the fallback when no folder has been stored under the path yet.
        if (TQzCApplication* application = Remembering())
            dialog.SetInitialDir(application->ReadUserString(FPath, GetCurrentDir()));
    }
    void Keep() const {
        // What is stored is the process's current directory after the dialog, not the folder part
        // of the chosen file name. It is written after a cancel too.
        if (TQzCApplication* application = Remembering()) application->WriteUserString(FPath, GetCurrentDir());
    }

private:
    // An empty path or a missing application object turns remembering off, for reading and writing
    // alike.
    TQzCApplication* Remembering() const { return FPath.empty() ? nullptr : GetCApplication(); }
    String FPath;
};

// Runs the dialog between the folder steps; the dialog is gone before the
// folder is written back, whatever happened.
bool RunPictureDialog(std::unique_ptr<TOpenPictureDialog> dialog, const TRememberedFolder& folder, String& fileName) {
    bool chosen = false;
    // Set up before Apply, so the folder step also runs if reading the folder or the dialog itself
    // raises.
    TScopeExit undo([&] {
        dialog.reset();
        folder.Keep();
    });
    folder.Apply(*dialog);
    chosen = dialog->Execute();
    // On cancel the caller's name is left untouched.
    if (chosen) fileName = dialog->FileName();
    return chosen;
}

// Null comes from a host with AutoDetect and an empty picture; the base class then stands for
// every graphic format.
TGraphicClass FilterClass(TGraphicClass graphicClass) { return graphicClass ? graphicClass : TGraphic::StaticClass(); }

}  // namespace

// ---------------------------------------------------------------- the menu

TQzPopupMenu* CreateImagePopupMenu(TQzImageHost& host, bool withEditItem) {
    auto* menu = new TQzPopupMenu(host.HostControl());
    // The items are refreshed at each opening, since the picture, the right to modify and the
    // clipboard may have changed since the last one.
    menu->OnPopup = [&host, menu](TObject*) { UpdateImagePopupItems(host, *menu); };
    menu->Images()->SetVisible(true);
    menu->Images()->SetWidth(16);
    menu->Images()->SetHeight(16);
    AddItem(*menu, host, {imlCut, 55});
    AddItem(*menu, host, {imlCopy, 56});
    AddItem(*menu, host, {imlPaste, 57});
    AddItem(*menu, host, {imlDelete, 116});
    AddSeparator(*menu);
    AddItem(*menu, host, {imlLoad, 49});
    AddItem(*menu, host, {imlSave, 51});
    if (withEditItem) {
        AddSeparator(*menu);
        AddItem(*menu, host, {imlEdit, 117});
    }
    menu->ApplySkin();
    return menu;
}

void UpdateImagePopupItems(TQzImageHost& host, TQzPopupMenu& menu) {
    const bool filled = !host.IsEmpty();
    const bool canModify = host.CanModify();
    TQzMenuItem* root = menu.Items();
    for (int i = 0; i < root->Count(); ++i) {
        TQzMenuItem* item = root->Items(i);
        // Separators and the edit item match no case and keep their enabled state.
        switch (item->CaptionId()->Id()) {
            case imlCut: item->SetEnabled(filled && canModify); break;
            case imlCopy: item->SetEnabled(filled); break;
            // Pasting depends on the clipboard and not on the present picture, so an empty image
            // can be pasted into.
            case imlPaste: item->SetEnabled(canModify && ClipboardHasBitmap()); break;
            case imlDelete: item->SetEnabled(filled && canModify); break;
            case imlLoad: item->SetEnabled(canModify); break;
            case imlSave: item->SetEnabled(filled); break;
            default: break;
        }
    }
}

void RunImagePopupItem(TQzImageHost& host, TQzMenuItem& item) {
    String fileName;
    switch (item.CaptionId()->Id()) {
        case imlCut:
            // The copy must come before Clear, which removes the graphic from the picture.
            Clipboard()->Assign(host.GetPicture()->Graphic());
            host.Blob()->Clear();
            break;
        case imlCopy: Clipboard()->Assign(host.GetPicture()->Graphic()); break;
        case imlPaste: host.Blob()->Assign(Clipboard()); break;
        case imlDelete:
            // Only deleting asks first; cutting leaves the picture on the clipboard.
            if (ConfirmImageErase(false)) host.Blob()->Clear();
            break;
        case imlLoad:
            if (ChoosePictureToLoad(host, fileName)) host.Blob()->LoadFromFile(fileName);
            break;
        case imlSave:
            if (ChoosePictureFileToSave(host, fileName)) host.Blob()->SaveToFile(fileName);
            break;
        case imlEdit:
            // The first pair of brackets fetches the stored callback, the second calls it. With no
            // editor set, the item does nothing.
            if (EditorDialog()) EditorDialog()("Image Editor", host.HostControl());
            break;
        default: break;
    }
}

// ---------------------------------------------------------------- clipboard

bool ClipboardHasBitmap() { return Clipboard()->HasFormat(CF_BITMAP); }

void CopyImageToClipboard(TQzImageHost& host) {
    // With an empty picture the clipboard keeps what it had.
    if (TGraphic* graphic = host.GetPicture()->Graphic()) Clipboard()->Assign(graphic);
}

void CutImageToClipboard(TQzImageHost& host) {
    // The same conditions that enable the menu's cut item, repeated here because this function can
    // be called without the menu.
    if (host.IsEmpty() || !host.CanModify()) return;
    CopyImageToClipboard(host);
    host.Blob()->Clear();
}

void PasteImageFromClipboard(TQzImageHost& host) {
    if (host.CanModify() && ClipboardHasBitmap()) host.Blob()->Assign(Clipboard());
}

bool ConfirmImageErase(bool styled) {
    const std::vector<TQzButtonKind> buttons{bkiOK, bkiCancel};
    const TQzButtonKind answer =
        styled ? StyledMessageBoxId(3, "System", SystemMessageId::EraseImageQuestion, buttons, bkiCancel)
               : MessageBoxId(3, "System", SystemMessageId::EraseImageQuestion, buttons, bkiCancel);
    // Any answer other than OK counts as a refusal.
    return answer == bkiOK;
}

// ---------------------------------------------------------------- file dialogs

bool ChoosePictureToLoad(TQzImageHost& host, String& fileName) {
    // Created without an owner, so the unique pointer alone decides when the dialog is destroyed.
    auto dialog = std::make_unique<TOpenPictureDialog>(nullptr);
    TOpenOptions options = dialog->Options();
    options.Include(ofPathMustExist);
    options.Include(ofFileMustExist);
    dialog->SetOptions(options);
    // With AutoDetect any known format may be loaded, whatever is shown now; otherwise only the
    // host's fixed class is offered.
    dialog->SetFilter(
        GraphicFilter(host.AutoDetect() ? TGraphic::StaticClass() : FilterClass(host.DialogGraphicClass())));
    return RunPictureDialog(std::move(dialog), TRememberedFolder(host.RegistryDirectory()), fileName);
}

bool ChoosePictureFileToSave(TQzImageHost& host, String& fileName) {
    const TGraphicClass graphicClass = host.DialogGraphicClass();
    // Held as the open dialog's type, so that RunPictureDialog can run both kinds.
    std::unique_ptr<TOpenPictureDialog> dialog = std::make_unique<TSavePictureDialog>(nullptr);
    TOpenOptions options = dialog->Options();
    // A file that must already exist would refuse every new name.
    options.Include(ofOverwritePrompt);
    options.Include(ofPathMustExist);
    dialog->SetOptions(options);
    // Unlike loading, saving offers just the class of the graphic shown even with AutoDetect,
    // because the file is written in the graphic's own format.
    dialog->SetFilter(GraphicFilter(FilterClass(graphicClass)));
    // The dialog completes a bare name itself, so that the file it asks
    // about before replacing is the one written.
    if (graphicClass) dialog->SetDefaultExt(GetGraphicExtension(graphicClass));
    return RunPictureDialog(std::move(dialog), TRememberedFolder(host.RegistryDirectory()), fileName);
}

// Replaces the callback for every image at once; an empty one switches the edit command off.
void SetImageEditorDialog(TQzImageEditorDialog dialog) { EditorDialog() = std::move(dialog); }
