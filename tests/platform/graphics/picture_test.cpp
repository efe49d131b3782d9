/*
 * Drives TPicture through loading, saving, copying, clipboard transfer, class registration and
 * property streaming, and checks which graphic class it holds afterwards. The sample builders make
 * one tiny file per format in memory; Formats() pairs each with its extension and expected class,
 * and both load tests walk that table. The registry of graphic classes is shared by the whole
 * process, so a test that registers or unregisters a class puts things back before it ends. The
 * filter test depends on this, as it compares the complete list, order included.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <unistd.h>

#include "image_fixture.h"
#include "platform/classes/filer.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/clipboard_formats.h"
#include "platform/graphics/codecs/gif_codec.h"
#include "platform/graphics/codecs/ico_codec.h"
#include "platform/graphics/codecs/jpeg_codec.h"
#include "platform/graphics/codecs/png_codec.h"
#include "platform/graphics/gdi_objects.h"
#include "platform/graphics/gif_image.h"
#include "platform/graphics/icon.h"
#include "platform/graphics/jpeg_image.h"
#include "platform/graphics/metafile.h"
#include "platform/graphics/picture.h"
#include "platform/graphics/png_image.h"

// A graphic class of the tests' own, to register and unregister.
class TTestGraphic : public TBitmap {
    // The parent matters: the registration test expects the file mask for TBitmap to pick this
    // class up as a descendant.
    QZ_OBJECT(TTestGraphic, TBitmap)
};
QZ_DEFINE_CLASS(TTestGraphic)

namespace {

// Other tests rely on the details: the red pixel at the top left shows that a copy kept its
// pixels, and the width of 2 that a failed load changed nothing.
std::vector<Byte> BmpSample() {
    TBitmap bitmap;
    bitmap.SetSize(2, 2);
    bitmap.ScanLine(0)[0] = 0xFF0000;
    return SavedBytes(bitmap);
}

// Sizes in this format count 16-bit words: the header is 9 words and the single end record 3,
// which gives the total of 12 and a largest record of 3.
std::vector<Byte> WmfSample(bool placeable) {
    TFileBytes f;
    // The optional 22-byte prefix gives a 10 by 10 box at 96 units per inch. It changes the first
    // bytes of the file, so both variants have to be recognised separately.
    if (placeable) f.U32(0x9AC6CDD7).U16(0).I16(0).I16(0).I16(10).I16(10).U16(96).U32(0).U16(0);
    f.U16(1).U16(9).U16(0x0300).U32(12).U16(0).U32(3).U16(0).U32(3).U16(0);
    return f.data();
}

// An 88-byte header followed by a 20-byte end record. The bounds 0 to 9 are inclusive, so 10
// pixels; the frame is in hundredths of a millimetre, and at 960 pixels over 254 mm those 10
// pixels come to 264.
std::vector<Byte> EmfSample() {
    TFileBytes f;
    f.U32(1).U32(88).I32(0).I32(0).I32(9).I32(9).I32(0).I32(0).I32(264).I32(264);
    // 108 is the whole file, 88 + 20 bytes, and 2 the number of records, header included. A record
    // added here must change both.
    f.U32(0x464D4520).U32(0x10000).U32(108).U32(2).U16(1).U16(0).U32(0).U32(0).U32(0);
    f.I32(960).I32(960).I32(254).I32(254);
    f.U32(14).U32(20).U32(0).U32(16).U32(20);
    return f.data();
}

// Extension has no dot, and Class is the exact class a picture must hold once Sample is loaded.
struct TFormat {
    const char* Extension;
    std::vector<Byte> Sample;
    TClass Class;
};

// "wmf" appears twice, with and without the prefix, so an extension is not a unique key into this
// table.
std::vector<TFormat> Formats() {
    const TRaster pixels(3, 2, 0xFF336699);
    return {
        {"bmp", BmpSample(), TBitmap::StaticClass()},
        {"ico", EncodeIco({{pixels, 32, false}}), TIcon::StaticClass()},
        {"wmf", WmfSample(true), TMetafile::StaticClass()},
        {"wmf", WmfSample(false), TMetafile::StaticClass()},
        {"emf", EmfSample(), TMetafile::StaticClass()},
        {"jpg", EncodeJpeg(pixels, 80, false), TJPEGImage::StaticClass()},
        {"gif", EncodeGif(pixels), TGIFImage::StaticClass()},
        {"png", EncodePng(pixels), TPNGImage::StaticClass()},
    };
}

// Only reserves a name; nothing is created until Write or a save fills it, and the destructor
// removes whatever is there. The process id keeps test programs running at the same time apart,
// but two live objects with the same name in one process would share a file.
class TTempFile {
public:
    explicit TTempFile(const std::string& name)
        : FName((std::filesystem::temp_directory_path() / ("qz_picture_" + std::to_string(getpid()) + "_" + name))
                    .string()) {}
    ~TTempFile() { std::remove(FName.c_str()); }
    const std::string& Name() const { return FName; }
    void Write(const std::vector<Byte>& bytes) const {
        FILE* f = std::fopen(FName.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }

private:
    std::string FName;
};

TEST(Picture, LoadFromStreamTellsTheFormatByItsFirstBytes) {
    for (const TFormat& format : Formats()) {
        // A new picture for each sample, so that the class left by the previous one can't hide a
        // failed detection.
        TPicture picture;
        LoadBytes(picture, format.Sample);
        ASSERT_NE(picture.Graphic(), nullptr) << format.Extension;
        EXPECT_EQ(picture.Graphic()->ClassType(), format.Class) << format.Extension;
    }
    TPicture picture;
    // Bytes that fit no format must throw and leave the new picture without a graphic.
    EXPECT_THROW(LoadBytes(picture, {'?', '?', '?', '?'}), EInvalidGraphic);
    EXPECT_EQ(picture.Graphic(), nullptr);
}

TEST(Picture, LoadFromFileGoesByTheExtensionInAnyCase) {
    for (const TFormat& format : Formats()) {
        // Gives names such as "sample.JPG", while the formats are registered in lower case.
        std::string upper = format.Extension;
        for (char& c : upper) c = char(toupper(c));
        TTempFile file("sample." + upper);
        file.Write(format.Sample);
        TPicture picture;
        picture.LoadFromFile(file.Name());
        EXPECT_EQ(picture.Graphic()->ClassType(), format.Class) << upper;
    }
    // The content is a valid bitmap, so this also shows that loading from a file does not fall
    // back to looking at the first bytes.
    TTempFile unknown("sample.xyz");
    unknown.Write(BmpSample());
    TPicture picture;
    // Caught by hand because the message is compared too; the ADD_FAILURE covers the case where
    // nothing is thrown.
    try {
        picture.LoadFromFile(unknown.Name());
        ADD_FAILURE() << "an unknown extension loaded";
    } catch (const EInvalidGraphic& e) {
        EXPECT_STREQ(e.what(), "Unknown picture file extension (.xyz)");
    }
}

TEST(Picture, AFailedLoadKeepsTheGraphic) {
    TTempFile broken("broken.bmp");
    // The extension and the "BM" signature are right, so the bitmap class is chosen and the
    // failure comes only while it reads the rest.
    broken.Write({'B', 'M', 0, 0});
    TPicture picture;
    LoadBytes(picture, BmpSample());
    TGraphic* before = picture.Graphic();
    EXPECT_THROW(picture.LoadFromFile(broken.Name()), EInvalidGraphic);
    // The same pointer and the old width together show that the graphic was neither replaced nor
    // partly overwritten.
    EXPECT_EQ(picture.Graphic(), before);
    EXPECT_EQ(picture.Width(), 2);
}

TEST(Picture, SaveToFileWritesTheGraphicInItsOwnFormat) {
    TPicture picture;
    // A metafile makes the test strict: a picture that went through a bitmap on its way to the
    // file could not give back the same bytes.
    LoadBytes(picture, WmfSample(true));
    TTempFile saved("saved.wmf");
    picture.SaveToFile(saved.Name());
    TPicture back;
    back.LoadFromFile(saved.Name());
    EXPECT_EQ(SavedBytes(back), WmfSample(true));
}

TEST(Picture, TheGraphicSetterCopiesAndTheKindAccessorsReplace) {
    TBitmap bitmap;
    bitmap.SetSize(4, 3);
    TPicture picture;
    picture.SetGraphic(&bitmap);
    ASSERT_NE(picture.Graphic(), &bitmap);
    EXPECT_EQ(picture.Width(), 4);
    // The picture must keep its height of 3 while the source shrinks, which a shared pixel buffer
    // would not allow.
    bitmap.SetSize(1, 1);
    EXPECT_EQ(picture.Height(), 3);
    EXPECT_EQ(picture.Bitmap(), picture.Graphic());  // already a bitmap: kept
    // Asking for a kind the picture does not hold discards the present graphic and puts an empty
    // one of that kind in its place, so these accessors are not plain reads.
    TIcon* icon = picture.Icon();
    EXPECT_EQ(picture.Graphic(), icon);
    EXPECT_TRUE(icon->Empty());
    // The result is not needed: the call alone turns the icon into a metafile.
    picture.Metafile();
    EXPECT_TRUE(Is<TMetafile>(picture.Graphic()));
    picture.SetGraphic(nullptr);
    EXPECT_EQ(picture.Width(), 0);
}

TEST(Picture, OnChangeFollowsThePictureAndItsGraphic) {
    TPicture picture;
    std::vector<TObject*> senders;
    picture.OnChange = [&](TObject* sender) { senders.push_back(sender); };
    TBitmap* bitmap = picture.Bitmap();
    bitmap->SetSize(5, 5);
    bitmap->Canvas()->FillRect(Rect(0, 0, 2, 2));
    // One notification each for creating the bitmap, resizing it and painting on it. The bound is
    // a minimum, so a step may notify more than once.
    ASSERT_GE(senders.size(), 3u);
    // The sender has to be the picture, even for changes made directly on the bitmap or its
    // canvas.
    for (TObject* sender : senders) EXPECT_EQ(sender, &picture);
}

TEST(Picture, OnProgressPassesTheGraphicsProgressOn) {
    TPicture picture;
    std::vector<TProgressStage> stages;
    picture.OnProgress = [&](TObject*, TProgressStage stage, Byte, bool, const TRect&, const String&) {
        stages.push_back(stage);
    };
    // The handler is already set, so the list covers loading, the change of scale and decoding.
    // Exactly one start and one end are expected over all three.
    LoadBytes(picture, EncodeJpeg(TRaster(8, 8, 0xFF000000), 80, false));
    static_cast<TJPEGImage*>(picture.Graphic())->SetScale(jsHalf);
    // Forces the decoding at the new scale; the cast is valid because JPEG bytes were loaded just
    // above.
    static_cast<TJPEGImage*>(picture.Graphic())->DIBNeeded();
    EXPECT_EQ(stages, (std::vector<TProgressStage>{psStarting, psEnding}));
}

TEST(Picture, AssignTakesPicturesAndGraphicsAndGivesItsGraphic) {
    TPicture source;
    LoadBytes(source, BmpSample());
    TPicture picture;
    picture.Assign(&source);
    EXPECT_TRUE(Is<TBitmap>(picture.Graphic()));
    // Assigning a picture copies its graphic, so each picture has an object of its own.
    EXPECT_NE(picture.Graphic(), source.Graphic());
    TBitmap bitmap;
    bitmap.Assign(&picture);
    // The red pixel of the sample has come through two copies, from source to picture and from
    // picture to bitmap.
    EXPECT_EQ(bitmap.ScanLine(0)[0], 0xFF0000u);
    picture.Assign(nullptr);
    EXPECT_EQ(picture.Graphic(), nullptr);
}

TEST(Picture, TheFilterListsEveryRegisteredFormat) {
    // The first entry joins every mask, once as label and once as pattern; then each extension has
    // an entry of its own, which is why JPEG appears twice. A class left registered by another
    // test would break this comparison.
    EXPECT_EQ(GraphicFilter(TGraphic::StaticClass()),
              "All (*.bmp;*.ico;*.wmf;*.emf;*.jpg;*.jpeg;*.gif;*.png)|*.bmp;*.ico;*.wmf;*.emf;*.jpg;*.jpeg;*.gif;*.png"
              "|Bitmaps (*.bmp)|*.bmp|Icons (*.ico)|*.ico|Metafiles (*.wmf)|*.wmf|Enhanced Metafiles (*.emf)|*.emf"
              "|JPEG Image File (*.jpg)|*.jpg|JPEG Image File (*.jpeg)|*.jpeg|GIF Image (*.gif)|*.gif"
              "|Portable Network Graphics (*.png)|*.png");
    EXPECT_EQ(GraphicFilter(TMetafile::StaticClass()),
              "All (*.wmf;*.emf)|*.wmf;*.emf|Metafiles (*.wmf)|*.wmf|Enhanced Metafiles (*.emf)|*.emf");
    EXPECT_EQ(GraphicFileMask(TIcon::StaticClass()), "*.ico");
    // For a class registered under two extensions, the answer is the first one in the list.
    EXPECT_EQ(GraphicExtension(TJPEGImage::StaticClass()), "jpg");
    EXPECT_EQ(GraphicExtension(TTestGraphic::StaticClass()), "");
}

TEST(Picture, RegisteringAndUnregisteringAClass) {
    TPicture::RegisterFileFormat("tst", "Test pictures", TTestGraphic::StaticClass());
    // Registering a clipboard format name again returns the same number, so the later calls with
    // this name refer to the same format.
    TPicture::RegisterClipboardFormat(RegisterClipboardFormat("Test picture"), TTestGraphic::StaticClass());
    // Spaces around the extension, its leading dot and its case are all ignored in the lookup.
    EXPECT_EQ(TPicture::FindGraphicClassByExtension(" .TST "), TTestGraphic::StaticClass());
    EXPECT_EQ(TPicture::FindGraphicClassByName("ttestgraphic"), TTestGraphic::StaticClass());
    EXPECT_EQ(GraphicExtension(TTestGraphic::StaticClass()), "tst");
    EXPECT_TRUE(TPicture::SupportsClipboardFormat(RegisterClipboardFormat("Test picture")));
    // A bitmap filter now lists the descendant too.
    EXPECT_EQ(GraphicFileMask(TBitmap::StaticClass()), "*.bmp;*.tst");
    // One call has to drop both the extension and the clipboard format of the class, and the
    // built-in classes must still be found afterwards.
    TPicture::UnregisterGraphicClass(TTestGraphic::StaticClass());
    EXPECT_EQ(TPicture::FindGraphicClassByExtension("tst"), nullptr);
    EXPECT_FALSE(TPicture::SupportsClipboardFormat(RegisterClipboardFormat("Test picture")));
    EXPECT_EQ(GraphicFileMask(TBitmap::StaticClass()), "*.bmp");
    EXPECT_EQ(TPicture::FindGraphicClassByExtension(".JPG "), TJPEGImage::StaticClass());
    EXPECT_EQ(TPicture::FindGraphicClassByName("TJPEGIMAGE"), TJPEGImage::StaticClass());
}

TEST(Picture, UnregisteringAFormatStopsItsDetection) {
    // The last registered format, so that registering it again restores the list.
    TPicture::UnregisterGraphicClass(TPNGImage::StaticClass());
    TPicture picture;
    // EXPECT_THROW does not end the test when it fails, so the format is registered again below in
    // either case.
    EXPECT_THROW(LoadBytes(picture, EncodePng(TRaster(1, 1, 0xFF000000))), EInvalidGraphic);
    // The description must match the built-in one letter for letter, as the filter test compares
    // it.
    TPicture::RegisterFileFormat("png", "Portable Network Graphics", TPNGImage::StaticClass());
    LoadBytes(picture, EncodePng(TRaster(1, 1, 0xFF000000)));
    EXPECT_TRUE(Is<TPNGImage>(picture.Graphic()));
}

TEST(Picture, TheClipboardGoesByTheRegisteredFormats) {
    TPicture source;
    LoadBytes(source, BmpSample());
    Word format = 0;
    uintptr_t data = 0;
    HPALETTE palette = nullptr;
    source.SaveToClipboardFormat(format, data, palette);
    TPicture pasted;
    pasted.LoadFromClipboardFormat(format, data, palette);
    // The handle still belongs to the caller after the save and the load, so it is deleted here,
    // and only once the paste has used it.
    DeleteObject(reinterpret_cast<HBITMAP>(data));
    EXPECT_TRUE(Is<TBitmap>(pasted.Graphic()));
    // A format number nobody registered is refused.
    EXPECT_THROW(pasted.LoadFromClipboardFormat(0x1234, 0, nullptr), EInvalidGraphic);
}

// Catches the "Data" property a picture defines.
class TCaptureFiler : public TFiler {
public:
    explicit TCaptureFiler(TStream& stream) : TFiler(stream, 16) {}
    void DefineProperty(const String&, std::function<void(TReader&)>, std::function<void(TWriter&)>, bool) override {}
    // Keeps the two callbacks instead of running them, so that a test can call them later with a
    // stream of its own. A second binary property would overwrite the first.
    void DefineBinaryProperty(const String& name, std::function<void(TStream&)> read,
                              std::function<void(TStream&)> write, bool hasData) override {
        Name = name;
        Read = std::move(read);
        Write = std::move(write);
        HasData = hasData;
    }
    void FlushBuffer() override {}
    String Name;
    std::function<void(TStream&)> Read, Write;
    bool HasData = false;
};

struct TPictureAccess : TPicture {
    // Naming the method through the derived class satisfies the check on protected access, while
    // the pointer's type stays that of the base. It can therefore be applied to any TPicture, and
    // no TPictureAccess object is ever made.
    static void Define(TPicture& p, TFiler& filer) { (p.*(&TPictureAccess::DefineProperties))(filer); }
};

TEST(Picture, DataIsTheClassNameThenTheGraphicsData) {
    TPicture picture;
    LoadBytes(picture, BmpSample());
    // The filer's base class wants a stream, but the data goes to the stream handed to the
    // callback.
    TMemoryStream unused;
    TCaptureFiler filer(unused);
    TPictureAccess::Define(picture, filer);
    EXPECT_EQ(filer.Name, "Data");
    EXPECT_TRUE(filer.HasData);
    TMemoryStream data;
    filer.Write(data);
    const std::vector<Byte> bytes = BytesOf(data);
    // Stops here if the data is too short, because the checks below index up to byte 12.
    ASSERT_GT(bytes.size(), 12u);
    // A length byte of 7 and the seven letters of the class name fill bytes 0 to 7.
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 8), "\x07TBitmap");
    // The length starts at byte 8, lowest byte first, and the bitmap's own data at byte 12. Two
    // bytes are enough to compare for so small a sample.
    EXPECT_EQ(bytes[8] | bytes[9] << 8, int(BmpSample().size()));  // the bitmap's length
    EXPECT_EQ(bytes[12], 'B');

    TPicture back;
    TCaptureFiler reader(unused);
    TPictureAccess::Define(back, reader);
    // An empty picture has nothing to store but must still hand over a reader, or it could not be
    // loaded.
    EXPECT_FALSE(reader.HasData);
    // Writing left the position at the end, where the reader would find nothing.
    data.SetPosition(0);
    reader.Read(data);
    EXPECT_TRUE(Is<TBitmap>(back.Graphic()));
    EXPECT_EQ(SavedBytes(back), BmpSample());
}

}  // namespace
