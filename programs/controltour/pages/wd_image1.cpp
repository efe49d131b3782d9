/*
 * Builds a page around one image control with a drawn sample picture, and adds checks, combos and
 * number edits that change it at run time. The constructor creates the image first, because
 * several options read their starting values from it; each option then hands its new value to the
 * image through its own lambda. Settings go to two objects: Image is the control, while
 * Image->Image() holds the picture's size, stretch and quality.
 */
#include "programs/controltour/pages/wd_image1.h"

#include "lib/controls/check_box.h"
#include "lib/controls/image.h"
#include "lib/controls/image_host.h"
#include "lib/entry/edit.h"
#include "lib/foundation/graphics/picture_holder.h"
#include "lib/lists/combo_box.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"

QZ_DEFINE_CLASS(TFrImage1)

namespace {

constexpr int ImagePictureWidth = 120;
constexpr int ImagePictureHeight = 90;

// Bands of colour, so that stretching and clipping show.
void DrawImageSample(TQzPicture& picture) {
    TBitmap bitmap;
    bitmap.SetSize(ImagePictureWidth, ImagePictureHeight);
    static const TColor Bands[] = {RGB(48, 80, 160), RGB(64, 160, 224), RGB(96, 192, 96)};
    int top = 0;
    for (TColor band : Bands) {
        bitmap.Canvas()->Brush()->SetColor(band);
        // A third of 90 is 30, so the bands start at 0, 30 and 60 and fill the bitmap exactly. A
        // height that three does not divide would leave rows at the bottom unpainted.
        bitmap.Canvas()->FillRect({0, top, ImagePictureWidth, top + ImagePictureHeight / 3});
        top += ImagePictureHeight / 3;
    }
    // The bitmap is local and gone on return, so its address must not be used after this call.
    picture.SetGraphic(&bitmap);
}

}  // namespace

TFrImage1::TFrImage1(TComponent* owner) : TContPage(owner, "FrImage1", "TQzImage", 560, 330) {
    Image = Add<TQzImage>(this, "Image", {16, 16, 276, 236});
    DrawImageSample(*Image->Picture());

    CBShadow = AddCheck(this, "CBShadow", {300, 16, 316, 32}, "Shadow", 90, Image->Shadow(),
                        [this](bool c) { Image->SetShadow(c); });
    CBTransparent = AddCheck(this, "CBTransparent", {300, 44, 316, 60}, "Transparent", 120, false,
                             [this](bool c) { Image->SetTransparent(c); });
    CBBorderStyle =
        AddEnumCombo(this, "CBBorderStyle", {420, 72, 552, 96}, "BorderStyle", TQzImage::StaticClass(), "BorderStyle",
                     Image->BorderStyle(), [this](Integer v) { Image->SetBorderStyle(TQzImageBorderStyle(v)); });
    CBImageQuality = AddEnumCombo(this, "CBImageQuality", {420, 104, 552, 128}, "Quality", TQzImageImage::StaticClass(),
                                  "Quality", Image->Image()->Quality(),
                                  [this](Integer v) { Image->Image()->SetQuality(TQzQualityGraphic(v)); });
    EdWidth = AddNumberEdit(this, "EdWidth", {420, 136, 552, 160}, "Width", ImagePictureWidth,
                            [this](Integer v) { Image->Image()->SetWidth(v); });
    EdHeight = AddNumberEdit(this, "EdHeight", {420, 168, 552, 192}, "Height", ImagePictureHeight,
                             [this](Integer v) { Image->Image()->SetHeight(v); });
    CBStretch = AddCheck(this, "CBStretch", {300, 204, 316, 220}, "Stretch", -1, false,
                         [this](bool c) { Image->Image()->SetStretch(c); });
    CBImageTransparent = AddCheck(this, "CBImageTransparent", {300, 232, 316, 248}, "Image transparent", -1, false,
                                  [this](bool c) { Image->Image()->SetTransparent(c); });
    // The two edits and these two checks were given fixed starting values, not ones read from the
    // image, so the image is now set to agree with them: 120 by 90, with both checks off.
    Image->Image()->SetWidth(ImagePictureWidth);
    Image->Image()->SetHeight(ImagePictureHeight);
    Image->Image()->SetStretch(CBStretch->Checked());
    Image->SetTransparent(CBTransparent->Checked());
}
