#pragma once
// The operations an image control offers its user through its automatic
// popup menu, its keys and its image bar: clipboard, erase, the file dialogs
// with their remembered folder, and the picture editor.
#include <functional>

#include "platform/rtl/types.h"

class TControl;
class TQzImageHost;
class TQzMenuItem;
class TQzPopupMenu;

// The caption label numbers that name the items of the automatic menu.
enum TQzImageMenuLabel : Integer {
    imlCut = 37,
    imlCopy = 38,
    imlPaste = 40,
    imlDelete = 106,
    imlLoad = 30,
    imlSave = 33,
    imlEdit = 108,
};

// A new automatic popup menu owned by the host's control, its items set up
// and its look taken from the application. The editor item (and the
// separator before it) only when withEditItem.
TQzPopupMenu* CreateImagePopupMenu(TQzImageHost& host, bool withEditItem);
void UpdateImagePopupItems(TQzImageHost& host, TQzPopupMenu& menu);
// The action of an item of that menu, told by its caption label number.
void RunImagePopupItem(TQzImageHost& host, TQzMenuItem& item);

// Each only under its condition: copy with a picture; cut with a picture the
// user may change; paste when the user may change it and the clipboard holds
// a bitmap.
void CopyImageToClipboard(TQzImageHost& host);
void CutImageToClipboard(TQzImageHost& host);
void PasteImageFromClipboard(TQzImageHost& host);
// Whether the clipboard holds a bitmap.
bool ClipboardHasBitmap();

// After the user confirmed it, the picture is erased. The bar asks through
// the library's own message box, the menu through the one a design host may replace.
bool ConfirmImageErase(bool styled);

// The open and save dialogs. The folder is taken from and written back to the
// host's RegistryDirectory, also when the dialog is cancelled or fails. A
// saved name without extension gets the extension of the picture's class.
bool ChoosePictureToLoad(TQzImageHost& host, String& fileName);
bool ChoosePictureFileToSave(TQzImageHost& host, String& fileName);

// The picture editor dialog, shown modally with its caption for the image
// control; nothing is shown while none is installed.
using TQzImageEditorDialog = std::function<void(const String& caption, TControl* image)>;
void SetImageEditorDialog(TQzImageEditorDialog dialog);
