/*
 * Fills the format registry with the picture classes the library supports and sets the decoding
 * scale of JPEG images. Registration happens once per process, however often it is asked for.
 */
#include "lib/foundation/graphics/format_graphics.h"

#include "lib/foundation/graphics/graphic_formats.h"
#include "lib/foundation/runtime/clip_formats.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/gif_image.h"
#include "platform/graphics/icon.h"
#include "platform/graphics/jpeg_image.h"
#include "platform/graphics/metafile.h"
#include "platform/graphics/png_image.h"

void RegisterGraphicFormats() {
    static bool registered = false;
    if (registered) return;
    // Set before the first registration, so that a call arriving while the list is being filled
    // returns at once and adds nothing twice.
    registered = true;
    RegisterGraphicFormat("bmp", "Bitmap", TBitmap::StaticClass());
    RegisterGraphicFormat("ico", "Icon", TIcon::StaticClass());
    RegisterGraphicFormat("wmf", "Metafile", TMetafile::StaticClass());
    RegisterGraphicFormat("emf", "Metafile", TMetafile::StaticClass());
    RegisterGraphicFormat("jpeg", "JPeg", TJPEGImage::StaticClass());
    RegisterGraphicFormat("jpg", "JPeg", TJPEGImage::StaticClass());
    RegisterGraphicFormat("gif", "Gif", TGIFImage::StaticClass());
    // The platform's own picture format: its pictures come as PNG files.
    RegisterGraphicFormat("png", "Png", TPNGImage::StaticClass());
    RegisterClipFormat(GIFClipboardFormat(), TGIFImage::StaticClass());
}

void SetJpegQuality(TGraphic* graphic, TQzQualityGraphic quality) {
    // The cast gives null for other graphics and for a null pointer.
    auto* jpeg = As<TJPEGImage>(graphic);
    if (!jpeg) return;
    switch (quality) {
        case qugHigh: jpeg->SetScale(jsFullSize); break;
        // At half scale a 1600 x 1200 picture is decoded as 800 x 600.
        case qugMiddle: jpeg->SetScale(jsHalf); break;
        case qugLow: jpeg->SetScale(jsQuarter); break;
        case qugVeryLow: jpeg->SetScale(jsEighth); break;
    }
}
