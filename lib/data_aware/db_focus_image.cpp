/*
 * Reads a field's picture on demand: plain Enter or the popup menu calls LoadPicture, which marks
 * the picture loaded so that it is not read twice. When the link leaves editing, the image's own
 * edit is cancelled.
 */
#include "lib/data_aware/db_focus_image.h"

#include "platform/classes/properties.h"
#include "platform/rtl/keys.h"

QZ_PUBLISHED(TQzDbFocusImage, TQzDbFocusImageBase) { PublishFieldPictureProperties(*this); }

TQzDbFocusImage::TQzDbFocusImage(TComponent* owner) : TQzDbFocusImageBase(owner) {
    DataLink()->OnEditingChange = [this](TObject*) {
        if (!DataLink()->Editing()) CancelEdit();
    };
}

void TQzDbFocusImage::LoadPicture() {
    TField* field = Field();
    // A non-blob field is neither read nor marked; a missing field passes and ends up marked as
    // loaded.
    if (PictureLoaded() || (field && !field->IsBlob())) return;
    ReadPicture();
    MarkLoaded();
}

void TQzDbFocusImage::UpdateState() {
    inherited::UpdateState();
    if (DataLink()) DataChanged();
}

void TQzDbFocusImage::UpdatePopupItems() {
    try {
        LoadPicture();
    } catch (const Exception&) {
        // The menu still opens on a picture that cannot be read.
    }
    inherited::UpdatePopupItems();
}

void TQzDbFocusImage::KeyDown(Word& key, TShiftState shift) {
    inherited::KeyDown(key, shift);
    if (key == VK_RETURN && !shift.Contains(ssShift) && !shift.Contains(ssCtrl) && !shift.Contains(ssAlt))
        LoadPicture();
}

void TQzDbFocusImage::WndProc(TMessage& message) {
    // Claims Enter while a picture waits, so that a dialog's default button does not take the key.
    // Once loaded, Enter follows the inherited path.
    if (message.Msg == CM_WANTSPECIALKEY && message.WParam == VK_RETURN && !PictureLoaded()) {
        message.Result = 1;
        return;
    }
    inherited::WndProc(message);
}
