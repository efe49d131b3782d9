/*
 * Builds a popup menu from a list of entries, and moves a blob's content to and from files the
 * user picks. The menu knows no actions itself: a click hands the entry's label number to the
 * caller's function. Opening and saving both choose a file first and touch the blob only once a
 * name was chosen. Their two choosers differ in dialog, filter and options, then share
 * RunTextFileDialog, which takes care of the remembered folder.
 */
#include "lib/text_controls/text_popup.h"

#include <memory>

#include "lib/application/application.h"
#include "lib/controls/menu_components.h"
#include "lib/controls/menu_groups.h"
#include "lib/controls/menu_item.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/foundation/runtime/message_boxes.h"
#include "lib/foundation/values/blob.h"
#include "platform/controls/dialogs/file_dialogs.h"
#include "platform/rtl/scope_exit.h"
#include "platform/rtl/files.h"

namespace {

constexpr const char* PlainTextFileFilter = "Text Files (*.txt)|*.txt|All Files (*.*)|*.*";

void AddTextMenuEntry(TQzPopupMenu& menu, const TQzTextMenuEntry& entry,
                      const std::function<void(Integer label)>& run) {
    auto* item = new TQzMenuItem(&menu);
    // A separator leaves here, so its image, its enabled flag and the run function go unused.
    if (entry.Label == 0) {
        item->SetCaption("-");
        menu.Items()->Add(item);
        return;
    }
    TQzMemoryLabel caption("", false, -1);
    caption.SetLabel("System", entry.Label);
    item->SetCaptionId(&caption);
    TQzMemoryImage image("", false, -1);
    image.SetImage("System", entry.Image);
    item->SetImage(&image);
    item->SetCheckRequireds(false);
    // The handler outlives this call and the caller's entry list, so it captures its own copies of
    // the number and of the function, not a reference to the entry.
    const Integer label = entry.Label;
    item->OnClick = [run, label](TObject*) { run(label); };
    menu.Items()->Add(item);
    item->SetEnabled(entry.Enabled);
}

// Runs the dialog between taking the remembered folder and writing the
// folder the user ended in back, also when the dialog fails.
bool RunTextFileDialog(TOpenDialog& dialog, const String& registryDirectory, String& fileName) {
    // A null application switches off both the reading and the writing below. That happens when
    // the directory is empty, and also when there is no application. The dialog then keeps its own
    // initial folder.
    TQzCApplication* application = registryDirectory.empty() ? nullptr : GetCApplication();
    if (application) dialog.SetInitialDir(application->ReadUserString(registryDirectory, GetCurrentDir()));
    bool chosen = false;
    {
        // The guard's block ends before the result is looked at, so the folder is written after a
        // choice, a cancel or an exception alike. What is stored is the process's current folder
        // at that moment, not the path part of the chosen file.
        TScopeExit rememberFolder([&] {
            if (application) application->WriteUserString(registryDirectory, GetCurrentDir());
        });
        chosen = dialog.Execute();
    }
    // After a cancel the caller's name stays as it was; the result tells the two cases apart.
    if (chosen) fileName = dialog.FileName();
    return chosen;
}

void PrepareTextFileDialog(TOpenDialog& dialog, const String& filter, const String& defaultExt,
                           std::initializer_list<TOpenOption> options) {
    // The options are added to those the dialog starts with, none of which is taken away.
    TOpenOptions set = dialog.Options();
    for (const TOpenOption option : options) set.Include(option);
    dialog.SetOptions(set);
    dialog.SetFilter(filter);
    dialog.SetDefaultExt(defaultExt);
}

bool ChooseTextFileToOpen(const String& registryDirectory, const TQzTextFiles& files, String& fileName) {
    TOpenDialog dialog(nullptr);
    PrepareTextFileDialog(dialog, files.OpenFilter, files.Extension, {ofPathMustExist, ofFileMustExist});
    return RunTextFileDialog(dialog, registryDirectory, fileName);
}

bool ChooseTextFileToSave(const String& registryDirectory, const TQzTextFiles& files, String& fileName) {
    TSaveDialog dialog(nullptr);
    // A file that must exist already would refuse every new name.
    PrepareTextFileDialog(dialog, files.SaveFilter, files.Extension, {ofOverwritePrompt, ofPathMustExist});
    return RunTextFileDialog(dialog, registryDirectory, fileName);
}

}  // namespace

TQzPopupMenu* CreateTextPopupMenu(TComponent* owner, const std::vector<TQzTextMenuEntry>& entries,
                                  const std::function<void(Integer label)>& run) {
    auto* menu = new TQzPopupMenu(owner);
    menu->Images()->SetVisible(true);
    menu->Images()->SetWidth(16);
    menu->Images()->SetHeight(16);
    for (const TQzTextMenuEntry& entry : entries) AddTextMenuEntry(*menu, entry, run);
    menu->ApplySkin();
    return menu;
}

const TQzTextFiles& MemoTextFiles() {
    static const TQzTextFiles files{PlainTextFileFilter, PlainTextFileFilter, "txt", 69};
    return files;
}

// A name without extension is saved as a ".rtf" file: the content is rich text.
const TQzTextFiles& RichTextFiles() {
    static const TQzTextFiles files{"Rich Files (*.rtf)|*.rtf|Text Files (*.txt)|*.txt|All Files (*.*)|*.*",
                                    "Rich Files (*.rtf)|*.rtf|All Files (*.*)|*.*", "rtf", 71};
    return files;
}

bool ConfirmTextErase(const TQzTextFiles& files) {
    // Any answer other than OK counts as a refusal.
    return MessageBoxId(3, "System", files.EraseMessage, {bkiOK, bkiCancel}, bkiCancel) == bkiOK;
}

void OpenTextFile(TQzBlob& blob, const String& registryDirectory, const TQzTextFiles& files) {
    String fileName;
    if (ChooseTextFileToOpen(registryDirectory, files, fileName)) blob.LoadFromFile(fileName);
}

void SaveTextFile(TQzBlob& blob, const String& registryDirectory, const TQzTextFiles& files) {
    String fileName;
    if (ChooseTextFileToSave(registryDirectory, files, fileName)) blob.SaveToFile(fileName);
}
