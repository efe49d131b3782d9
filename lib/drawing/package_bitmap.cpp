/*
 * Decodes a package image into a bitmap the caller owns; the overload for a reference resolves it
 * first and passes the result on, null included.
 */
#include "lib/drawing/package_bitmap.h"

#include <exception>

#include "lib/foundation/packages/image_entry.h"
#include "lib/foundation/packages/image_references.h"
#include "platform/graphics/bitmap.h"
#include "platform/rtl/streams.h"

std::unique_ptr<TBitmap> LoadPackageBitmap(TQzPkgImagesImage* image) {
    if (!image || image->IsEmpty()) return nullptr;
    try {
        TMemoryStream* stream = image->GetBitmapStream();
        if (!stream) return nullptr;
        auto bitmap = std::make_unique<TBitmap>();
        bitmap->LoadFromStream(*stream);
        // A load can end without an exception and still leave no picture; callers need to test for
        // null alone.
        if (bitmap->Empty()) return nullptr;
        return bitmap;
    } catch (const std::exception&) {
        // Undecodable bytes: the image is drawn as missing.
        return nullptr;
    }
}

std::unique_ptr<TBitmap> LoadPackageBitmap(TQzMemoryImage* image) {
    if (!image) return nullptr;
    return LoadPackageBitmap(image->GetImage());
}
