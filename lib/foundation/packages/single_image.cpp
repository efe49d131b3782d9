/*
 * Wraps one package image as a graphic; drawing, palette and bitmap copies go through a bitmap
 * decoded from that image on demand. Loading and assigning change the image first and then call
 * ImageReplaced, which drops the decoded bitmap and reports the change. The next call of
 * CachedBitmap decodes it again.
 */
#include "lib/foundation/packages/single_image.h"

#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/runtime/library_startup.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/streams.h"

QZ_DEFINE_CLASS(TQzImageIMQZ)

// A single image may be the first of the library that a program uses; its
// pictures and clipboard formats come with the library's start-up.
TQzImageIMQZ::TQzImageIMQZ() : FImage(std::make_unique<TQzPkgImagesImage>(nullptr)) { InitializeQzMain(); }

// References to the image must forget it here, while FImage still exists; the member is freed
// after this body.
TQzImageIMQZ::~TQzImageIMQZ() { InvalidateImageRefsOfImage(FImage.get()); }

void TQzImageIMQZ::Assign(const TPersistent* source) {
    const auto* other = As<TQzImageIMQZ>(source);
    if (!other) {
        TGraphic::Assign(source);
        return;
    }
    if (other == this) return;
    TMemoryStream data;
    other->FImage->SaveToStream(data);
    // A source that writes no bytes leaves nothing to load, so a new entry replaces the old one,
    // once references to the old one are dropped.
    if (data.Size() == 0) {
        InvalidateImageRefsOfImage(FImage.get());
        FImage = std::make_unique<TQzPkgImagesImage>(nullptr);
    } else {
        data.SetPosition(0);
        FImage->LoadFromStream(&data);
    }
    ImageReplaced();
}

void TQzImageIMQZ::SetWidth(int) { throw EAbstractError("Abstract Error"); }

void TQzImageIMQZ::SetHeight(int) { throw EAbstractError("Abstract Error"); }

void TQzImageIMQZ::LoadFromStream(TStream& stream) {
    FImage->LoadFromStream(&stream);
    ImageReplaced();
}

void TQzImageIMQZ::SaveToStream(TStream& stream) { FImage->SaveToStream(stream); }

void TQzImageIMQZ::AssignTo(TPersistent* dest) const {
    if (auto* bitmap = As<TBitmap>(dest)) {
        bitmap->Assign(CachedBitmap());
        return;
    }
    TPersistent::AssignTo(dest);
}

void TQzImageIMQZ::Draw(TCanvas& canvas, const TRect& rect) {
    if (TBitmap* bitmap = CachedBitmap()) canvas.StretchDraw(rect, bitmap);
}

// Compares the entries by address, so a copy made by Assign does not equal its source.
bool TQzImageIMQZ::Equals(TGraphic* graphic) {
    const auto* other = As<TQzImageIMQZ>(graphic);
    return other && other->FImage.get() == FImage.get();
}

HPALETTE TQzImageIMQZ::GetPalette() const {
    const TBitmap* bitmap = CachedBitmap();
    return bitmap ? bitmap->Palette() : nullptr;
}

void TQzImageIMQZ::ReadData(TStream& stream) { LoadFromStream(stream); }

void TQzImageIMQZ::WriteData(TStream& stream) { SaveToStream(stream); }

// The bitmap is kept only once it is fully loaded, so an exception leaves the cache empty. The
// pointer returned is valid until ImageReplaced.
TBitmap* TQzImageIMQZ::CachedBitmap() const {
    if (FBitmap) return FBitmap.get();
    TMemoryStream* data = FImage->GetBitmapStream();
    if (!data) return nullptr;
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->LoadFromStream(*data);
    bitmap->SetHandleType(bmDDB);
    FBitmap = std::move(bitmap);
    return FBitmap.get();
}

// The old bitmap goes before Changed, so that a redraw set off by it uses the new pixels.
void TQzImageIMQZ::ImageReplaced() {
    FBitmap.reset();
    Changed(this);
}
