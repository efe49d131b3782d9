/*
 * Checks how a picture is saved to a stream and read back, with and without the class name in
 * front of its data, and what is left of it when reading fails. Small graphics of several classes
 * are built in memory and passed through the fixture's helpers, which turn a picture into bytes
 * and bytes into a picture. Damaged or unknown data must empty the picture silently, while lack of
 * memory and an unusable default class raise and leave it as it was. The last tests cover the
 * change events and a blob that hands over its picture.
 */
#include <gtest/gtest.h>

#include "lib/foundation/graphics/format_graphics.h"
#include "lib/foundation/graphics/picture_holder.h"
#include "lib/foundation/values/blob.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/codecs/gif_codec.h"
#include "platform/graphics/codecs/ico_codec.h"
#include "platform/graphics/codecs/jpeg_codec.h"
#include "platform/graphics/gif_image.h"
#include "platform/graphics/icon.h"
#include "platform/graphics/jpeg_image.h"
#include "platform/graphics/metafile.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/streams.h"
#include "tests/lib/foundation/packages/memory_bytes.h"

namespace {

void Load(TGraphic& graphic, const TBytes& bytes) {
    TMemoryStream stream;
    stream.WriteBuffer(bytes.data(), static_cast<Int64>(bytes.size()));
    // Writing leaves the position at the end, and the graphic reads from where the stream stands.
    stream.SetPosition(0);
    graphic.LoadFromStream(stream);
}

// Two marked pixels, the first of the upper row and the last of the lower, make a mix-up of rows
// or columns visible after a round trip.
std::unique_ptr<TBitmap> SampleBitmap() {
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetSize(3, 2);
    bitmap->ScanLine(0)[0] = 0xFF0000;
    bitmap->ScanLine(1)[2] = 0x00FF00;
    return bitmap;
}

// Little-endian fields, one after the other.
class TLittleEndian {
public:
    // Takes the low 16 bits and ignores the rest, which lets U32 pass its value unmasked.
    // U32(0x9AC6CDD7) writes D7 CD C6 9A.
    TLittleEndian& U16(uint32_t v) {
        FBytes.push_back(Byte(v));
        FBytes.push_back(Byte(v >> 8));
        return *this;
    }
    TLittleEndian& U32(uint32_t v) { return U16(v).U16(v >> 16); }
    const TBytes& data() const { return FBytes; }

private:
    TBytes FBytes;
};

// A placeable metafile of 3 x 2 pixels holding only its end record.
TBytes WmfSample() {
    TLittleEndian f;
    // The bounds run from (0, 0) to (3, 2) at 96 units to the inch, which gives 3 x 2 pixels.
    f.U32(0x9AC6CDD7).U16(0).U16(0).U16(0).U16(3).U16(2).U16(96).U32(0).U16(0);
    // Sizes count in words of 16 bits: a header of 9 and an end record of 3 make the 12 stated for
    // the file.
    f.U16(1).U16(9).U16(0x0300).U32(12).U16(0).U32(3).U16(0).U32(3).U16(0);
    return f.data();
}

// An enhanced metafile holding only its header and end record.
TBytes EmfSample() {
    TLittleEndian f;
    f.U32(1).U32(88).U32(0).U32(0).U32(9).U32(9).U32(0).U32(0).U32(264).U32(264);
    // The file length of 108 is the header of 88 bytes plus the end record of 20, and the count of
    // records is 2. A record added below changes both.
    f.U32(0x464D4520).U32(0x10000).U32(108).U32(2).U16(1).U16(0).U32(0).U32(0).U32(0);
    f.U32(960).U32(960).U32(254).U32(254);
    f.U32(14).U32(20).U32(0).U32(16).U32(20);
    return f.data();
}

// A graphic of every class the registry holds.
std::vector<std::unique_ptr<TGraphic>> Samples() {
    // One colour throughout, as these samples are compared by class, size and saved bytes and not
    // by single pixels.
    const TRaster pixels(3, 2, 0xFF336699);
    std::vector<std::unique_ptr<TGraphic>> samples;
    samples.push_back(SampleBitmap());
    auto icon = std::make_unique<TIcon>();
    Load(*icon, EncodeIco({{pixels, 32, false}}));
    samples.push_back(std::move(icon));
    auto wmf = std::make_unique<TMetafile>();
    Load(*wmf, WmfSample());
    samples.push_back(std::move(wmf));
    auto emf = std::make_unique<TMetafile>();
    Load(*emf, EmfSample());
    samples.push_back(std::move(emf));
    auto jpeg = std::make_unique<TJPEGImage>();
    Load(*jpeg, EncodeJpeg(pixels, 80, false));
    samples.push_back(std::move(jpeg));
    auto gif = std::make_unique<TGIFImage>();
    Load(*gif, EncodeGif(pixels));
    samples.push_back(std::move(gif));
    return samples;
}

class PictureHolder : public ::testing::Test {
protected:
    // A class name read from a stream is looked up in the registry, so the formats must be there
    // before the first read.
    static void SetUpTestSuite() { RegisterGraphicFormats(); }

    static TBytes Saved(TQzPicture& picture) {
        TMemoryStream stream;
        picture.SaveToStream(stream);
        return BytesOf(stream);
    }
    static void Read(TQzPicture& picture, const TBytes& bytes) {
        TMemoryStream stream;
        // An empty array has nothing to write and may have no data pointer; the stream then simply
        // stays empty.
        if (!bytes.empty()) stream.WriteBuffer(bytes.data(), static_cast<Int64>(bytes.size()));
        stream.SetPosition(stream.Size());  // reading starts at the beginning whatever the position
        picture.LoadFromStream(stream);
    }
    // Set up to write the class name in front of the data, with TBitmap as the default class.
    // Tests that need the bare data turn the name off again.
    static std::unique_ptr<TQzPicture> ImagePicture() {
        auto picture = std::make_unique<TQzPicture>();
        picture->SetStoreClassName(true);
        picture->SetDefaultGraphicClass(TBitmap::StaticClass());
        return picture;
    }
};

TEST_F(PictureHolder, EveryRegisteredFormatTravelsWithItsClassName) {
    for (const auto& sample : Samples()) {
        SCOPED_TRACE(sample->ClassName());
        auto written = ImagePicture();
        // The sample keeps its owner: the picture gets a plain pointer, and the sample is still
        // used for comparison further down.
        written->SetGraphic(sample.get());
        const TBytes bytes = Saved(*written);
        const String name = sample->ClassName();
        // Guards the indexing below, which reads the length byte and the whole name.
        ASSERT_GT(bytes.size(), name.size() + 1);
        // The name is stored as a length byte and its letters. For TBitmap that is a 7 and seven
        // letters, and the data starts at byte 8.
        EXPECT_EQ(bytes[0], name.size());
        EXPECT_EQ(String(bytes.begin() + 1, bytes.begin() + 1 + name.size()), name);

        auto read = ImagePicture();
        Read(*read, bytes);
        ASSERT_NE(read->Graphic(), nullptr);
        EXPECT_EQ(read->Graphic()->ClassType(), sample->ClassType());
        // Two empty pictures would also have equal sizes, so the width must be above zero first.
        EXPECT_GT(read->Width(), 0);
        EXPECT_EQ(read->Width(), sample->Width());
        EXPECT_EQ(read->Height(), sample->Height());
        EXPECT_EQ(Saved(*read), bytes);  // and the same bytes again
    }
}

TEST_F(PictureHolder, ABitmapCarriesAHeaderWithItsSize) {
    auto picture = ImagePicture();
    picture->SetStoreClassName(false);
    const auto bitmap = SampleBitmap();
    picture->SetGraphic(bitmap.get());
    const TBytes bytes = Saved(*picture);
    TMemoryStream plain;
    bitmap->SaveToStream(plain);
    const Int64 size = plain.Size();
    // Eight bytes in front of the bitmap's own data: four fixed ones and the data size, lowest
    // byte first.
    ASSERT_EQ(static_cast<Int64>(bytes.size()), size + 8);
    EXPECT_EQ(TBytes(bytes.begin(), bytes.begin() + 8),
              (TBytes{1, 0, 0, 1, Byte(size), Byte(size >> 8), Byte(size >> 16), Byte(size >> 24)}));
    EXPECT_EQ(TBytes(bytes.begin() + 8, bytes.end()), BytesOf(plain));

    auto read = ImagePicture();
    // Reader and writer need the same setting, as this stream starts with the header and has no
    // class name before it.
    read->SetStoreClassName(false);
    Read(*read, bytes);
    ASSERT_NE(read->Bitmap(), nullptr);
    // The top byte of a scan line pixel is not part of the colour and is masked off.
    EXPECT_EQ(read->Bitmap()->ScanLine(1)[2] & 0xFFFFFF, 0x00FF00u);
}

TEST_F(PictureHolder, ABitmapWithoutItsHeaderIsReadFromItsFirstByte) {
    TMemoryStream plain;
    SampleBitmap()->SaveToStream(plain);
    TBytes bytes = BytesOf(plain);
    auto picture = ImagePicture();
    picture->SetStoreClassName(false);
    Read(*picture, bytes);
    EXPECT_EQ(picture->Width(), 3);

    // A header whose size does not match what follows is no header either:
    // the bytes are read from the start, and they are no bitmap.
    TBytes wrongSize = {1, 0, 0, 1, 5, 0, 0, 0};
    wrongSize.insert(wrongSize.end(), bytes.begin(), bytes.end());
    Read(*picture, wrongSize);
    EXPECT_EQ(picture->Graphic(), nullptr);
}

TEST_F(PictureHolder, DamagedStreamsEmptyThePicture) {
    auto written = ImagePicture();
    const auto bitmap = SampleBitmap();
    written->SetGraphic(bitmap.get());
    const TBytes good = Saved(*written);

    // The cut at 20 keeps the length byte, the seven letters, the eight header bytes and four
    // bytes of the bitmap. The last row has a readable name, but its header announces 9 bytes and
    // one follows.
    const TBytes damaged[] = {
        TBytes{64, 'T'},                          // a class name longer than 63
        TBytes(good.begin(), good.begin() + 20),  // cut short
        TBytes{},                                 // nothing at all
        TBytes{7, 'T', 'B', 'i', 't', 'm', 'a', 'p', 1, 0, 0, 1, 9, 0, 0, 0, 'x'},
    };
    for (const TBytes& bytes : damaged) {
        auto picture = ImagePicture();
        // Filled beforehand, as an empty picture would pass the check without reading anything.
        picture->SetGraphic(bitmap.get());
        Read(*picture, bytes);
        EXPECT_EQ(picture->Graphic(), nullptr) << bytes.size();
    }
}

// A stored name that no registered class answers to is as unreadable as a
// damaged stream: the picture does not go on showing the one before.
TEST_F(PictureHolder, AClassItDoesNotKnowEmptiesThePictureAsDamageDoes) {
    auto picture = ImagePicture();
    const auto bitmap = SampleBitmap();
    picture->SetGraphic(bitmap.get());
    // The name has the nine letters its length byte announces, so the stream is well formed up to
    // there and only the lookup of the class fails.
    Read(*picture, {9, 'T', 'P', 'N', 'G', 'I', 'm', 'a', 'g', 'e', 0x89, 'P', 'N', 'G'});
    EXPECT_EQ(picture->Graphic(), nullptr);

    // Without a class name and without a default class nothing is read.
    picture->SetGraphic(bitmap.get());
    // Has neither a default class nor stored names, so it cannot tell what the bytes are and keeps
    // its own bitmap.
    TQzPicture plain;
    plain.SetGraphic(bitmap.get());
    Read(plain, Saved(*picture));
    EXPECT_EQ(plain.Width(), 3);
}

// A bitmap class whose reading runs out of memory.
class TStarvedBitmap : public TBitmap {
    QZ_OBJECT(TStarvedBitmap, TBitmap)
public:
    void LoadFromStream(TStream&) override { throw EOutOfMemory("Out of memory"); }
};

// These failures lie in the memory or in the setup and not in the data, so they reach the caller
// instead of emptying the picture.
TEST_F(PictureHolder, OutOfMemoryAndAnInvalidDefaultClassAreRaised) {
    const auto bitmap = SampleBitmap();
    // Written without a class name, so the default class set below decides what is created for
    // reading.
    const TBytes saved = [&] {
        TQzPicture written;
        written.SetGraphic(bitmap.get());
        return Saved(written);
    }();
    struct TCase {
        const char* what;
        TGraphicClass defaultClass;
        String message;
    };
    // TGraphic is abstract and TQzPicture does not derive from a graphic; both give the same
    // message.
    const TCase cases[] = {
        {"out of memory", TStarvedBitmap::StaticClass(), "Out of memory"},
        {"an abstract class", TGraphic::StaticClass(), "Invalid graphic class"},
        {"no graphic class", TQzPicture::StaticClass(), "Invalid graphic class"},
    };
    for (const TCase& c : cases) {
        TQzPicture picture;
        // The setter stands outside the try block: an unsuitable class is accepted here and
        // refused only when the picture is read.
        picture.SetDefaultGraphicClass(c.defaultClass);
        picture.SetGraphic(bitmap.get());
        // Stays in place when no exception comes, so the comparison fails with a readable text.
        String message = "(nothing raised)";
        try {
            Read(picture, saved);
        } catch (const Exception& e) {
            message = e.Message();
        }
        EXPECT_EQ(message, c.message) << c.what;
        EXPECT_EQ(picture.Width(), 3) << c.what;  // the picture as it was
    }
}

// Setting a graphic raises both events. Drawing on the graphic that is already there raises only
// OnChange, so the first counter stays at 1 and the second goes above 1.
TEST_F(PictureHolder, OnPictureChangedFollowsThePictureNotItsContent) {
    auto picture = ImagePicture();
    int pictureChanges = 0;
    int allChanges = 0;
    picture->OnPictureChanged = [&](TObject* sender) {
        EXPECT_EQ(sender, picture.get());
        ++pictureChanges;
    };
    picture->OnChange = [&](TObject*) { ++allChanges; };
    const auto bitmap = SampleBitmap();
    picture->SetGraphic(bitmap.get());
    EXPECT_EQ(pictureChanges, 1);
    picture->Bitmap()->Canvas()->Rectangle(0, 0, 2, 2);
    EXPECT_EQ(pictureChanges, 1);
    EXPECT_GT(allChanges, 1);
}

// A content holder that hands a picture over through AssignTo.
class TTestImageBlob : public TQzBlob {
    QZ_OBJECT(TTestImageBlob, TQzBlob)
public:
    void Clear() override { FPicture.SetGraphic(nullptr); }
    bool IsEmpty() const override { return FPicture.Graphic() == nullptr; }
    void LoadFromStream(TStream& stream) override { FPicture.LoadFromStream(stream); }
    void SaveToStream(TStream& stream) override { FPicture.SaveToStream(stream); }
    TQzPicture& Picture() { return FPicture; }

protected:
    // Knows how to fill a picture and leaves other destinations to the base class.
    void AssignTo(TPersistent* dest) const override {
        if (auto* picture = As<TPicture>(dest)) picture->SetGraphic(FPicture.Graphic());
        else TQzBlob::AssignTo(dest);
    }

private:
    TQzPicture FPicture;
};

TEST_F(PictureHolder, ABlobAssignsItselfToThePicture) {
    TTestImageBlob blob;
    const auto bitmap = SampleBitmap();
    blob.Picture().SetGraphic(bitmap.get());
    TQzPicture picture;
    // The picture does not read the blob itself; the blob's AssignTo does the work and sets the
    // graphic.
    picture.Assign(&blob);
    ASSERT_NE(picture.Graphic(), nullptr);
    EXPECT_EQ(picture.Width(), 3);
    // Clearing sets the blob's graphic to null, and that is what IsEmpty asks for.
    blob.Clear();
    EXPECT_TRUE(blob.IsEmpty());
}

}  // namespace
QZ_DEFINE_CLASS(TTestImageBlob)
QZ_DEFINE_CLASS(TStarvedBitmap)
