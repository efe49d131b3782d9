#pragma once
// "System" images for the pictures of the edit's buttons: a coloured disc
// with a white letter for each side button and a dark arrow for the
// drop-down button, so that a person looking sees which is which.
#include "lib/application/application.h"
#include "lib/foundation/packages/display_package.h"
#include "lib/foundation/packages/image_entry.h"
#include "lib/foundation/packages/image_package.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/rtl/streams.h"

inline void AddEditButtonIcon(TQzPkgImagesImages& images, Integer id, TColor color, int width, int height,
                              const char* mark) {
    TBitmap bitmap;
    bitmap.SetSize(width, height);
    TCanvas* canvas = bitmap.Canvas();
    canvas->Brush()->SetColor(clWhite);
    canvas->FillRect(TRect{0, 0, width, height});
    canvas->Brush()->SetColor(color);
    canvas->Pen()->SetColor(color);
    if (*mark) {
        canvas->Ellipse(0, 0, width, height);
        canvas->Font()->SetColor(clWhite);
        canvas->Font()->SetName("Arial");
        canvas->Font()->SetHeight(-height * 3 / 4);
        canvas->Font()->SetStyle(TFontStyles{fsBold});
        canvas->Brush()->SetStyle(bsClear);
        const TSize size = canvas->TextExtent(mark);
        canvas->TextOut((width - size.cx) / 2, (height - size.cy) / 2, mark);
    } else {
        const TPoint arrow[3] = {{3, 4}, {width - 4, 4}, {width / 2, height - 4}};
        canvas->Polygon(arrow);
    }
    TMemoryStream picture;
    bitmap.SaveToStream(picture);
    picture.SetPosition(0);
    TQzPkgImagesImage* image = images.FindById(id) ? images.FindById(id) : images.Add(id);
    image->LoadFromGraphicStream(&picture, TBitmap::StaticClass());
}

// Images 22 to 27 of the six side buttons and 8 of the drop-down arrow.
inline void AddEditButtonIcons(TQzCApplication& application) {
    TQzPkgImagesImages& images = application.PkgDisplay()->SystemImages().Images();
    const char* const marks[6] = {"R", "M", "+", "D", "1", "2"};
    const TColor colors[6] = {TColor(0x2060C0), TColor(0x208040), TColor(0x3030B0),
                              TColor(0xA05020), TColor(0x808000), TColor(0x800080)};
    for (int i = 0; i < 6; ++i) AddEditButtonIcon(images, 22 + i, colors[i], 16, 16, marks[i]);
    AddEditButtonIcon(images, 8, TColor(0x404040), 15, 13, "");
}
