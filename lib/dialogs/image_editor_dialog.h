#pragma once
// TFrImageE: the picture editor of the image controls. A resizable skinned
// dialog filled by a focusable image on which the user works on a copy of a
// control's picture with that image's own menu and clipboard keys. A changed
// copy goes back into the control however the dialog is closed (OK, Escape,
// the close box); only Cancel drops it.
#include "platform/controls/core/form.h"

class TQzBitBtn;
class TQzCForm;
class TQzFocusImage;
class TQzImageForm;
class TQzPanel;

class TFrImageE : public TForm {
    QZ_OBJECT(TFrImageE, TForm)
public:
    explicit TFrImageE(TComponent* owner);

    // Shows the dialog modally with `caption` as its title on a copy of the
    // picture of `control` (an image or focusable image; nil edits a new
    // picture). True when the changed copy was written back.
    bool Execute(const String& caption, TControl* control);

    TQzCForm* CForm() const { return FCForm; }
    TQzFocusImage* Image() const { return FImage; }
    TQzBitBtn* BtOk() const { return FBtOk; }
    TQzBitBtn* BtCancel() const { return FBtCancel; }

private:
    void FormKeyDown(TObject* sender, Word& key, TShiftState shift);
    void PlaceButtons();

    TQzCForm* FCForm = nullptr;
    TQzImageForm* FFrame = nullptr;
    TQzFocusImage* FImage = nullptr;
    TQzPanel* FButtonsPanel = nullptr;
    TQzBitBtn* FBtOk = nullptr;
    TQzBitBtn* FBtCancel = nullptr;
    bool FDropped = false;
};
