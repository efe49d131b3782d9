/*
 * Writes a graphic to a stream and rebuilds it from one, building the class named in front of the
 * data or else the default class. Saving and loading mirror each other: an optional name, an
 * eight-byte header for bitmaps, then the graphic's own data, so a change to one side needs the
 * same change to the other. StoreClassName must be set alike on both sides, because nothing in the
 * stream tells whether a name is there. Form files go through the same two methods.
 */
#include "lib/foundation/graphics/picture_holder.h"

#include <memory>

#include "lib/foundation/graphics/graphic_formats.h"
#include "platform/classes/filer.h"
#include "platform/graphics/bitmap.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/streams.h"

QZ_DEFINE_CLASS(TQzPicture)

namespace {

// The length byte could say up to 255; writer and reader both hold to this lower limit.
constexpr size_t MaxClassNameLength = 63;
constexpr Word BitmapHeaderWord1 = 1;
constexpr Word BitmapHeaderWord2 = 256;
constexpr Int64 BitmapHeaderSize = 8;

bool IsBitmapClass(TGraphicClass graphicClass) { return graphicClass->InheritsFrom(TBitmap::StaticClass()); }

void WriteBitmapHeader(TStream& stream, Int64 size) {
    const auto s = static_cast<uint32_t>(size);
    // Low byte first, whatever the machine's byte order; the two words come out as the bytes 1, 0,
    // 0, 1.
    const Byte header[BitmapHeaderSize] = {
        BitmapHeaderWord1 & 0xFF, BitmapHeaderWord1 >> 8,    BitmapHeaderWord2 & 0xFF,   BitmapHeaderWord2 >> 8,
        static_cast<Byte>(s),     static_cast<Byte>(s >> 8), static_cast<Byte>(s >> 16), static_cast<Byte>(s >> 24)};
    stream.WriteBuffer(header, BitmapHeaderSize);
}

// Leaves the stream after a header that describes the rest of it, or where
// it was when there is none.
void SkipBitmapHeader(TStream& stream) {
    const Int64 start = stream.Position();
    const Int64 remaining = stream.Size() - start;
    if (remaining < BitmapHeaderSize) return;
    Byte h[BitmapHeaderSize];
    stream.ReadBuffer(h, BitmapHeaderSize);
    const Word word1 = static_cast<Word>(h[0] | h[1] << 8);
    const Word word2 = static_cast<Word>(h[2] | h[3] << 8);
    // Read as signed: a size with the top bit set turns negative and cannot match below, where 108
    // remaining bytes need a size of exactly 100.
    const Int64 size = static_cast<Integer>(h[4] | h[5] << 8 | h[6] << 16 | static_cast<uint32_t>(h[7]) << 24);
    if (word1 != BitmapHeaderWord1 || word2 != BitmapHeaderWord2 || remaining != size + BitmapHeaderSize)
        stream.SetPosition(start);
}

// The class named at the start of the stream; null when the name is cut
// short, longer than a name can be, or not registered.
TGraphicClass ReadStoredClass(TStream& stream) {
    Byte length = 0;
    if (stream.Read(&length, 1) != 1 || length > MaxClassNameLength) return nullptr;
    String name(length, '\0');
    if (stream.Read(name.data(), length) != length) return nullptr;
    return FindGraphicClass(name);
}

}  // namespace

TQzPicture::TQzPicture() = default;

TQzPicture::~TQzPicture() = default;

void TQzPicture::Changed(TObject* sender) {
    TPicture::Changed(sender);
    if (sender == this && OnPictureChanged) OnPictureChanged(this);
}

void TQzPicture::SaveToStream(TStream& stream) {
    TGraphic* graphic = Graphic();
    if (!graphic) return;
    if (FStoreClassName) {
        const String name = graphic->ClassName().substr(0, MaxClassNameLength);
        const Byte length = static_cast<Byte>(name.size());
        stream.WriteBuffer(&length, 1);
        stream.WriteBuffer(name.data(), length);
    }
    const Int64 start = stream.Position();
    const bool bitmap = IsBitmapClass(graphic->ClassType());
    // The size is unknown until the graphic has written itself, so a zero holds its place. With
    // start 10 and 100 bytes of graphic, end is 118 and the header is rewritten with 118 - 10 - 8
    // = 100.
    if (bitmap) WriteBitmapHeader(stream, 0);
    graphic->SaveToStream(stream);
    if (bitmap) {
        const Int64 end = stream.Position();
        stream.SetPosition(start);
        WriteBitmapHeader(stream, end - start - BitmapHeaderSize);
        // Back to the end, so that whatever is written next follows the graphic.
        stream.SetPosition(end);
    }
}

void TQzPicture::LoadFromStream(TStream& stream) {
    stream.SetPosition(0);
    TGraphicClass graphicClass = FDefaultGraphicClass;
    if (FStoreClassName) {
        graphicClass = ReadStoredClass(stream);
        // A name that is damaged or names no registered class leaves nothing
        // to show for this stream, like damaged contents.
        if (!graphicClass) {
            SetGraphic(nullptr);
            return;
        }
    }
    if (!graphicClass) return;
    if (!graphicClass->InheritsFrom(TGraphic::StaticClass()) || !graphicClass->Construct)
        throw EInvalidGraphic("Invalid graphic class");
    // The unique_ptr still owns the graphic after SetGraphic and frees it on every way out.
    std::unique_ptr<TGraphic> graphic(static_cast<TGraphic*>(graphicClass->Construct(nullptr)));
    try {
        if (IsBitmapClass(graphicClass)) SkipBitmapHeader(stream);
        graphic->LoadFromStream(stream);
    } catch (const EOutOfMemory&) {
        // This handler stands before the general one, which would otherwise turn a lack of memory
        // into an empty picture.
        throw;
    } catch (const Exception&) {
        // Damaged contents: the picture must not go on showing another one.
        SetGraphic(nullptr);
        return;
    }
    SetGraphic(graphic.get());
}

void TQzPicture::DefineProperties(TFiler& filer) {
    filer.DefineBinaryProperty(
        "Data", [this](TStream& s) { LoadFromStream(s); }, [this](TStream& s) { SaveToStream(s); },
        Graphic() != nullptr && !Graphic()->Empty());
}
