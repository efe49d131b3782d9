#pragma once
// Storing a bitmap as a package's nine-part skin image, as a package file
// keeps it: the skinned-form tests and the skinned-form smoke program share it.
#include <vector>

#include "lib/foundation/packages/image_entry.h"
#include "platform/classes/filer.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/gdi_objects.h"
#include "platform/graphics/regions.h"
#include "platform/rtl/streams.h"

// Stores `bitmap` in `image` as a nine-part skin with `corner`-pixel corners
// whose outline is `outline` (image coordinates), as a package keeps it.
inline void StoreSkin(TQzPkgImagesImage& image, TBitmap& bitmap, int corner, HRGN outline) {
    TMemoryStream picture;
    bitmap.SaveToStream(picture);
    picture.SetPosition(0);
    image.LoadFromGraphicStream(&picture, TBitmap::StaticClass());
    std::vector<Byte> region(GetRegionData(outline, 0, nullptr));
    GetRegionData(outline, static_cast<uint32_t>(region.size()), region.data());
    TMemoryStream entry;
    {
        TWriter w(entry);
        const int width = image.Width(), height = image.Height();
        const Byte head[8] = {1, 0, 0, 0, Byte(width), Byte(width >> 8), Byte(height), Byte(height >> 8)};
        w.Write(head, 8);
        w.WriteString("TBitmap");
        w.WriteBoolean(false);
        TMemoryStream* data = image.GetData();
        w.WriteInteger(static_cast<Integer>(data->Size()));
        w.Write(data->Memory(), data->Size());
        w.WriteInteger(static_cast<Integer>(region.size()));
        w.Write(region.data(), static_cast<Int64>(region.size()));
        w.WriteBoolean(true);
        w.WriteBoolean(true);
        w.WriteBoolean(true);
        for (int i = 0; i < TQzPkgImagesImage::SkinCornerCount; ++i) w.WriteInteger(corner);
        w.WriteInteger(0);
        w.WriteBoolean(false);
    }
    entry.SetPosition(0);
    TReader reader(entry);
    image.ReadEntry(reader, 7, true);
}
