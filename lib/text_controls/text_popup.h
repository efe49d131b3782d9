#pragma once
// What the automatic popup menus of the memo and the rich edit share: the
// menu built from a list of entries, the confirmation before the text is
// erased, and the open and save dialogs with their remembered folder.
#include <functional>
#include <vector>

#include "platform/rtl/types.h"

class TComponent;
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

// Asks with the "System" message; true when the user answered OK.
bool ConfirmTextErase(Integer messageId);

// The open dialog (the file must exist) or the save dialog (a new name is
// welcome; an existing one is confirmed). The folder comes from the user
// variable at `registryDirectory` and goes back to it, whatever the user did;
// nothing is remembered when it is empty.
bool ChooseTextFileToOpen(const String& registryDirectory, const String& filter, const String& defaultExt,
                          String& fileName);
bool ChooseTextFileToSave(const String& registryDirectory, const String& filter, const String& defaultExt,
                          String& fileName);
