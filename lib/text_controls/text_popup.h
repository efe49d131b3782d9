#pragma once
// What the automatic popup menus of the memo and the rich edit, and their
// bars, share: the menu built from a list of entries, the confirmation
// before the text is erased, and the open and save dialogs with their
// remembered folder.
#include <functional>
#include <vector>

#include "platform/rtl/types.h"

class TComponent;
class TQzBlob;
class TQzPopupMenu;

// The "System" label numbers that name the entries; the popup action is
// chosen by them.
enum TQzTextMenuLabel : Integer {
    tmlCut = 37,
    tmlCopy = 38,
    tmlPaste = 40,
    tmlDelete = 106,
    tmlOpen = 30,
    tmlSave = 33,
    tmlEditor = 39,
    tmlPreview = 108,
};

struct TQzTextMenuEntry {
    // 0: a separator.
    Integer Label = 0;
    Integer Image = 0;
    bool Enabled = true;
};

// A new popup menu owned by `owner` with the entries, its images shown at
// 16 x 16 and the application's popup look; a chosen entry runs `run` with
// its label number.
TQzPopupMenu* CreateTextPopupMenu(TComponent* owner, const std::vector<TQzTextMenuEntry>& entries,
                                  const std::function<void(Integer label)>& run);

// The files a control opens and saves, and the question before it is erased.
struct TQzTextFiles {
    const char* OpenFilter;
    const char* SaveFilter;
    // Put on a name chosen without one.
    const char* Extension;
    Integer EraseMessage;
};
// The memo's plain-text files; the rich edit's rich-text ones.
const TQzTextFiles& MemoTextFiles();
const TQzTextFiles& RichTextFiles();

// Asks with the "System" message of `files`; true when the user answered OK.
bool ConfirmTextErase(const TQzTextFiles& files);

// The open dialog (the file must exist), then the chosen file into `blob`;
// or the save dialog (a new name is welcome; an existing one is confirmed),
// then `blob` into the chosen file. The folder comes from the user variable
// at `registryDirectory` and goes back to it, whatever the user did; nothing
// is remembered when it is empty.
void OpenTextFile(TQzBlob& blob, const String& registryDirectory, const TQzTextFiles& files);
void SaveTextFile(TQzBlob& blob, const String& registryDirectory, const TQzTextFiles& files);
