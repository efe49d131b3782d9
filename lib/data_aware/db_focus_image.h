#pragma once
// TQzDbFocusImage: the focusable image bound to a picture field; Enter loads
// a picture not read yet.
#include "lib/controls/focus_image.h"
#include "lib/data_aware/field_picture.h"

using TQzDbFocusImageBase = TQzFieldPicture<TQzFocusImage>;

class TQzDbFocusImage : public TQzDbFocusImageBase {
    QZ_OBJECT(TQzDbFocusImage, TQzDbFocusImageBase)
public:
    explicit TQzDbFocusImage(TComponent* owner);

    void LoadPicture() override;
    void UpdateState() override;
    void UpdatePopupItems() override;

protected:
    void KeyDown(Word& key, TShiftState shift) override;
    void WndProc(TMessage& message) override;
};
