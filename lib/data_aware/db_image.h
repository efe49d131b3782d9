#pragma once
// TQzDbImage: the image control bound to a picture field.
#include "lib/controls/image.h"
#include "lib/data_aware/field_picture.h"

using TQzDbImageBase = TQzFieldPicture<TQzImage>;

class TQzDbImage : public TQzDbImageBase {
    QZ_OBJECT(TQzDbImage, TQzDbImageBase)
public:
    explicit TQzDbImage(TComponent* owner) : TQzDbImageBase(owner) {}

    void LoadPicture() override;
    void UpdateState() override;
};
