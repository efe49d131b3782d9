/*
 * Checks image packages from their stream format up to the pixels they give. The first group feeds
 * hand-made streams to a package and compares what it writes back, then covers the Id table,
 * change reports, refused input and the lookup of packages by name. The ImageFiles group loads
 * pictures from files and streams into single images and checks the stored data, the bitmap
 * derived from it, copies and regions. Many tests set up state first and attach the OnChange
 * counter afterwards, so that the count covers just the step under test.
 */
#include <cstdlib>

#include "image_fixture.h"
#include "lib/foundation/packages/display_package.h"
#include "lib/foundation/packages/single_image.h"
#include "lib/foundation/runtime/link_objects.h"
#include "platform/controls/core/data_module.h"
#include "platform/controls/core/form.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/colors.h"
#include "platform/graphics/gdi_handles.h"
#include "platform/graphics/jpeg_image.h"
#include "platform/graphics/png_image.h"
#include "platform/graphics/png_snapshot.h"
#include "platform/graphics/regions.h"
#include "platform/rtl/files.h"
#include "platform/windows/headless_backend.h"
#include "support/scoped_folder.h"

namespace {

using ImagePackage = ImageTest;

TEST_F(ImagePackage, ReadsEveryVersionAndWritesVersion7ByteForByte) {
    const std::vector<TEntry> entries = {TEntry::Full(3), TEntry::Full(0)};
    // Each version gets a fresh package, so a field the stream lacks must show its default and not
    // a value left by the round before.
    for (int version = 0; version <= 7; ++version) {
        const String where = "version " + std::to_string(version);
        TQzPkgImages package(&FForm);
        Read(package, Body(version, entries));

        ASSERT_EQ(package.Images().GetCount(), 2) << where;
        EXPECT_EQ(package.Description(), "Pictures") << where;
        ExpectImage(*package.Images().GetItem(0), entries[0].At(version), true, where);
        ExpectImage(*package.Images().GetItem(1), entries[1].At(version), true, where);
        EXPECT_EQ(package.Images().FindById(3), package.Images().GetItem(0)) << where;

        TPkgBytes expected;
        expected.Header("QzPkgImages", 7).Str("Pictures").Int(2);
        // Whatever version was read, version 7 is written, so the entry is first cut down to what
        // that version carried. From version 4, for example, Skin stays true while the eight
        // corners become 1.
        for (const TEntry& e : entries) e.At(version).WriteTo(expected, 7);
        WriteSettingsAfter(expected, version);
        EXPECT_EQ(Written(package), expected.Result()) << where;
    }
}

TEST_F(ImagePackage, EmptyPackageWritesDefaults) {
    TQzPkgImages package(&FForm);
    TPkgBytes expected;
    expected.Header("QzPkgImages", 7).Str("").Int(0);
    // Version 0 carries no settings, so passing it here asks for the defaults of a package that
    // has read nothing.
    WriteSettingsAfter(expected, 0);
    EXPECT_EQ(Written(package), expected.Result());
    EXPECT_EQ(package.DefaultExt(), "pim");
}

TEST_F(ImagePackage, AVersion2StreamKeepsTheEditorSettingsItHasNot) {
    TQzPkgImages package(&FForm);
    Read(package, Body(7, {}));
    // Version 2 ends after the entries. The settings from the first stream must therefore remain,
    // the two False values included, which is why the expected bytes are those that follow version
    // 7.
    Read(package, Body(2, {}));
    TPkgBytes expected;
    expected.Header("QzPkgImages", 7).Str("Pictures").Int(0);
    WriteSettingsAfter(expected, 7);
    EXPECT_EQ(Written(package), expected.Result());
}

// Stand-alone packages load with the image packages; a display package's own
// images load with it.
TEST_F(ImagePackage, LinkKindDependsOnTheOwner) {
    TQzPkgImages standAlone(&FForm);
    EXPECT_EQ(standAlone.Link().Kind(), lnkImages);
    TQzPkgDisplay display(nullptr);
    EXPECT_EQ(display.SystemImages().Link().Kind(), lnkPackage);
    EXPECT_EQ(display.UserImages().Link().Kind(), lnkPackage);
}

TEST_F(ImagePackage, GetFreeIdIsTheLowestUnusedId) {
    struct TCase {
        std::vector<Integer> ids;
        Integer free;
    };
    // The cases are a gap, an unbroken run, no images, and a lowest Id above zero. In the last one
    // 0 is free even though 5 is the only Id in use.
    const TCase cases[] = {{{0, 1, 3}, 2}, {{0, 1, 2}, 3}, {{}, 0}, {{5}, 0}};
    for (const TCase& c : cases) {
        TQzPkgImages package(&FForm);
        for (Integer id : c.ids) package.Images().Add(id);
        EXPECT_EQ(package.Images().GetFreeId(), c.free) << c.ids.size();
    }
}

TEST_F(ImagePackage, AddRefusesBadIdsAlsoWhileLoading) {
    TQzPkgImages package(&FForm);
    package.SetName("Images1");
    package.Images().Add(4);
    // The second round runs between BeginUpdate and EndUpdate and expects the same refusals, so
    // loading does not loosen the checks on Add.
    for (bool loading : {false, true}) {
        if (loading) package.BeginUpdate();
        // The message gets the package name in front and ends in one dot, whether the looked-up
        // text brings its own, as number 22 does, or not, as number 23.
        EXPECT_EQ(RaisedText([&] { package.Images().Add(10000); }), "(Images1) Id number '10000' too high.");
        EXPECT_EQ(RaisedText([&] { package.Images().Add(-1); }), "(Images1) Id number '-1' incorrect.");
        EXPECT_EQ(RaisedText([&] { package.Images().Add(4); }), "(Images1) Id number '4' already exists.");
        EXPECT_EQ(package.Images().GetCount(), 1);
    }
    package.EndUpdate();
    // 9999 is the highest Id that Add accepts; 10000 was refused above.
    EXPECT_EQ(package.Images().Add(9999)->Id(), 9999);
}

TEST_F(ImagePackage, RenumberingMovesTheImageInTheIdTable) {
    TQzPkgImages package(&FForm);
    TQzPkgImagesImage* image = package.Images().Add(2);
    int changes = 0;
    package.OnChange = [&](TObject*) { ++changes; };
    // Renumbering must empty slot 2 as well as fill slot 7, and counts as a single change.
    image->SetId(7);
    EXPECT_EQ(package.Images().FindById(2), nullptr);
    EXPECT_EQ(package.Images().FindById(7), image);
    EXPECT_EQ(changes, 1);
    // 20000 is above the limit, and a refused SetId must leave the image under its old Id.
    EXPECT_NE(RaisedText([&] { image->SetId(20000); }), "(nothing raised)");
    EXPECT_EQ(image->Id(), 7);
}

// Files may hold two images of one Id; the later one holds the slot.
TEST_F(ImagePackage, DuplicateIdsKeepBothAndTheLaterOneIsFound) {
    TQzPkgImages package(&FForm);
    // Add refuses an Id in use, but reading a stream accepts it: the list keeps both images while
    // the Id table has room for one of them.
    Read(package, Body(7, {TEntry::Full(3), TEntry::Full(3)}));
    ASSERT_EQ(package.Images().GetCount(), 2);
    TQzPkgImagesImage* later = package.Images().GetItem(1);
    EXPECT_EQ(package.Images().FindById(3), later);

    TQzPkgImagesImage* earlier = package.Images().GetItem(0);
    earlier->SetId(5);  // the earlier one leaves slot 3 to the later
    EXPECT_EQ(package.Images().FindById(3), later);
    EXPECT_EQ(package.Images().FindById(5), earlier);
}

// The format numbers images with 16 bits; Ids beyond those programs give
// are kept, found and written back.
TEST_F(ImagePackage, FileIdsUpTo65535AreKept) {
    TQzPkgImages package(&FForm);
    // 10000 and 65535 lie above the 9999 that Add allows, and 65535 is the largest number 16 bits
    // hold. As the stream already has version 7 and carries every setting, writing must return the
    // same bytes.
    const TBytes stored = Body(7, {TEntry::Full(1), TEntry::Full(10000), TEntry::Full(65535)});
    Read(package, stored);
    ASSERT_EQ(package.Images().GetCount(), 3);
    EXPECT_EQ(package.Images().FindById(10000), package.Images().GetItem(1));
    EXPECT_EQ(package.Images().FindById(65535), package.Images().GetItem(2));
    EXPECT_EQ(Written(package), stored);
}

TEST_F(ImagePackage, DeletingTheEarlierDuplicateKeepsTheLaterInItsSlot) {
    TQzPkgImages package(&FForm);
    Read(package, Body(7, {TEntry::Full(3), TEntry::Full(3)}));
    // Taken before the deletion, because the later image moves from index 0 + 1 to index 0 once
    // the earlier one is gone.
    TQzPkgImagesImage* later = package.Images().GetItem(1);
    package.Images().Delete(0);
    // Deleting the earlier image may clear slot 3 only if the slot still points to that image;
    // here it belongs to the later one.
    EXPECT_EQ(package.Images().FindById(3), later);
    package.Images().Delete(0);
    EXPECT_EQ(package.Images().FindById(3), nullptr);
    EXPECT_EQ(package.Images().GetCount(), 0);
}

// A refused stream leaves the package exactly as it was.
TEST_F(ImagePackage, BadStreamsAreRefusedAndThePackageKept) {
    TBytes truncated = Body(7, {TEntry::Full(1)});
    // The body ends in 02 11 08 08, the setting 17 and two Booleans. Without the last three bytes,
    // a kind byte remains whose value is missing, so the fault shows up after all the images have
    // been read.
    truncated.resize(truncated.size() - 3);
    TPkgBytes hugeCount;
    // Announces 2147483647 images and then ends.
    hugeCount.Header("QzPkgImages", 7).Str("x").Int(0x7FFFFFFF);
    TPkgBytes longBlock;
    // One entry of 1 x 1 pixel whose data block claims 268435456 bytes, with none of them present.
    longBlock.Header("QzPkgImages", 7)
        .Str("x")
        .Int(1)
        .U16(1)
        .U16(0)
        .U16(1)
        .U16(1)
        .Str("TBitmap")
        .Bool(false)
        .Int(0x10000000);
    // A text stands where the number of images belongs.
    TPkgBytes wrongKind;
    wrongKind.Header("QzPkgImages", 7).Str("x").Str("one");
    struct TCase {
        const char* what;
        TBytes bytes;
        String message;
    };
    // The packages below have no name, so the messages carry the name of the owning form.
    const String badFile = "(Form1) File Id '' incorrect. (PkgImages).";
    const TCase cases[] = {
        {"wrong tag", TPkgBytes().Header("QzPkgStrings", 7).Str("x").Int(0).Result(), badFile},
        {"newer version", Body(8, {}), "(Form1) File version '' incorrect. (PkgImages)."},
        {"ends early", truncated, badFile},
        {"count beyond the stream", hugeCount.Result(), badFile},
        {"block beyond the stream", longBlock.Result(), badFile},
        {"integer expected", wrongKind.Result(), badFile},
        {"empty", {}, badFile},
    };
    for (const TCase& c : cases) {
        TQzPkgImages package(&FForm);
        // The package starts with an image, a description and settings of its own. Comparing all
        // its written bytes before and after reveals even a partly applied stream, and the counter
        // shows that a refused read reports no change.
        Read(package, Body(5, {TEntry::Full(2)}, "Kept"));
        const TBytes before = Written(package);
        int changes = 0;
        package.OnChange = [&](TObject*) { ++changes; };
        EXPECT_EQ(RaisedText([&] { Read(package, c.bytes); }), c.message) << c.what;
        EXPECT_EQ(Written(package), before) << c.what;
        EXPECT_EQ(changes, 0) << c.what;
    }
}

TEST_F(ImagePackage, ReadingReportsOneChangeAndNoneWhileLoading) {
    TQzPkgImages package(&FForm);
    int changes = 0;
    package.OnChange = [&](TObject*) { ++changes; };
    Read(package, Body(7, {TEntry::Full(1), TEntry::Full(2)}));
    // Two images arrive, but the read as a whole reports once.
    EXPECT_EQ(changes, 1);
    package.BeginUpdate();
    Read(package, Body(7, {TEntry::Full(1)}));
    package.EndUpdate();
    // EndUpdate does not make up for the change held back during loading; the new content is there
    // all the same, as the count of 1 shows.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(package.Images().GetCount(), 1);
    package.Clear();
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(package.Images().GetCount(), 0);
    EXPECT_EQ(package.Images().FindById(1), nullptr);
}

// "System" is refused only on a form; "User" everywhere.
TEST_F(ImagePackage, ReservedNamesAreRefused) {
    // Selected before the form is created, so that the form is built on this backend.
    UseHeadlessBackend();
    std::unique_ptr<TForm> form(CreateNewForm<TForm>(nullptr));
    TQzPkgImages onForm(form.get());
    onForm.SetName("Images1");
    EXPECT_EQ(RaisedText([&] { onForm.SetPkgName("user"); }), "(Images1) Package name incorrect.");
    // Reserved names are compared without regard to letter case, and a refused name leaves the
    // previous one in place.
    EXPECT_EQ(RaisedText([&] { onForm.SetPkgName("SYSTEM"); }), "(Images1) Package name incorrect.");
    EXPECT_EQ(onForm.PkgName(), "");

    TDataModule dataModule(nullptr);
    TQzPkgImages elsewhere(&dataModule);
    elsewhere.SetPkgName("System");
    EXPECT_EQ(elsewhere.PkgName(), "System");
    // Neither this package nor its owner has a name, so the text comes without a prefix and
    // without the added dot.
    EXPECT_EQ(RaisedText([&] { elsewhere.SetPkgName("User"); }), "Package name incorrect");
    EXPECT_EQ(elsewhere.PkgName(), "System");

    onForm.BeginUpdate();  // the application names its display package's images so
    onForm.SetPkgName("User");
    // The reserved name is accepted between BeginUpdate and EndUpdate, and it stays after loading
    // ends.
    onForm.EndUpdate();
    EXPECT_EQ(onForm.PkgName(), "User");
}

TEST_F(ImagePackage, LookUpByNameFindsTheMostRecentlyUsedFirst) {
    TQzPkgImages first(&FForm), second(&FForm), other(&FForm);
    first.SetPkgName("Icons");
    second.SetPkgName("icons");
    other.SetPkgName("Other");
    // Both "Icons" and "icons" match, as letter case does not count; the package that took the
    // name first is returned.
    EXPECT_EQ(FindListedImagePackage("ICONS"), &first);
    first.SetPkgName("Gone");
    EXPECT_EQ(FindListedImagePackage("icons"), &second);
    first.SetPkgName("Icons");  // a rename goes to the end of the list
    EXPECT_EQ(FindListedImagePackage("Icons"), &second);
    EXPECT_EQ(FindListedImagePackage(" "), nullptr);
    // Apart from letter case the name must match exactly: a trailing space is not trimmed.
    EXPECT_EQ(FindListedImagePackage("Icons "), nullptr);
    EXPECT_EQ(FindListedImagePackage("Missing"), nullptr);
}

// GoogleTest builds a new fixture object for each test, so FFolder lives as long as one test and
// files of different tests do not meet in it.
class ImageFiles : public ImageTest {
protected:
    String PathOf(const String& name) const { return (FFolder.Path() / name).string(); }
    void WriteFile(const String& path, const TBytes& bytes) { StreamOf(bytes)->SaveToFile(path); }

private:
    TScopedFolder FFolder;
};

TEST_F(ImageFiles, LoadFromFileRefusesNamesWithoutTypeOrKnownExtension) {
    TQzPkgImages package(&FForm);
    package.SetName("Images1");
    TQzPkgImagesImage* image = package.Images().Add(0);
    // Three checks on the name in turn: blank, without an extension, and with an extension no
    // format is registered for. No such files were created, so the messages must come from the
    // name alone.
    EXPECT_EQ(RaisedText([&] { image->LoadFromFile("  "); }), "(Images1) It lacks to specify the file type.");
    EXPECT_EQ(RaisedText([&] { image->LoadFromFile("picture"); }), "(Images1) It lacks to specify the extension.");
    EXPECT_EQ(RaisedText([&] { image->LoadFromFile("picture.xyz"); }), "(Images1) Extension '.xyz' not supported.");
    EXPECT_TRUE(image->IsEmpty());
}

TEST_F(ImageFiles, ABitmapIsStoredByteForByteAndNeedsNoConversion) {
    auto bitmap = StripBitmap(6, 3, 3, {0xFF0000, 0x0000FF});
    const TBytes bmp = BmpBytes(*bitmap);
    const String path = PathOf("image_package_plain.bmp");
    WriteFile(path, bmp);
    TQzPkgImages package(&FForm);
    TQzPkgImagesImage* image = package.Images().Add(1);
    // Set before loading so that the reset at the end has something to undo, and before the
    // counter is attached so that it is not counted.
    image->SetSkin(true);
    int changes = 0;
    package.OnChange = [&](TObject*) { ++changes; };
    image->LoadFromFile(path);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(image->GetGraphicClassName(), "TBitmap");
    EXPECT_EQ(BytesOf(image->GetData()), bmp);
    // The same pointer, not merely equal bytes: a bitmap serves as its own bitmap stream and no
    // second copy is made.
    EXPECT_EQ(image->GetBitmapStream(), image->GetData());
    EXPECT_EQ(image->Width(), 6);
    EXPECT_EQ(image->Height(), 3);
    EXPECT_FALSE(image->Skin());  // loading resets the options
    DeleteFile(path);
}

TEST_F(ImageFiles, AJpegIsConvertedToABitmapOnceOnFirstDemand) {
    auto bitmap = StripBitmap(8, 8, 8, {0x00FF00});
    TJPEGImage jpeg;
    jpeg.Assign(bitmap.get());
    // The upper-case extension also checks that formats are found regardless of letter case.
    const String path = PathOf("image_package_photo.JPG");
    jpeg.SaveToFile(path);
    TQzPkgImages package(&FForm);
    TQzPkgImagesImage* image = package.Images().Add(1);
    image->LoadFromFile(path);
    EXPECT_EQ(image->GetGraphicClassName(), "TJPEGImage");
    EXPECT_EQ(image->Width(), 8);
    // The first call converts the JPEG into a separate stream. The image owns that stream and
    // hands out the same pointer on the next call, so callers must not free it.
    TMemoryStream* converted = image->GetBitmapStream();
    ASSERT_NE(converted, nullptr);
    EXPECT_NE(converted, image->GetData());
    EXPECT_EQ(image->GetBitmapStream(), converted);
    TBitmap decoded;
    decoded.LoadFromStream(*converted);
    EXPECT_EQ(decoded.Width(), 8);
    // JPEG is lossy, so the upper four bits of each channel are compared: a decoded 0x00FE01 still
    // gives 0x00F000.
    EXPECT_EQ(decoded.ScanLine(4)[4] & 0xF0F0F0, 0x00F000u);
    DeleteFile(path);
}

// The platform's pictures come as PNG files: one is kept as it is and
// shown through its bitmap, as a JPEG is.
TEST_F(ImageFiles, APngIsKeptAsItIsAndShownThroughItsBitmap) {
    auto bitmap = StripBitmap(8, 6, 8, {0x00FF00});
    TPNGImage png;
    png.Assign(bitmap.get());
    const String path = PathOf("image_package_icon.png");
    png.SaveToFile(path);
    TQzPkgImages package(&FForm);
    TQzPkgImagesImage* image = package.Images().Add(1);
    image->LoadFromFile(path);
    EXPECT_EQ(image->GetGraphicClassName(), "TPNGImage");
    EXPECT_EQ(image->Width(), 8);
    EXPECT_EQ(image->Height(), 6);
    TMemoryStream* converted = image->GetBitmapStream();
    ASSERT_NE(converted, nullptr);
    TBitmap decoded;
    decoded.LoadFromStream(*converted);
    // PNG keeps colors exactly, so all 24 color bits are compared and just the top byte is masked
    // off.
    EXPECT_EQ(decoded.ScanLine(3)[4] & 0xFFFFFF, 0x00FF00u);
    DeleteFile(path);
}

TEST_F(ImageFiles, AnImqzFileInAnyLetterCaseIsASingleImage) {
    auto bitmap = StripBitmap(4, 2, 2, {0x123456});
    TQzImageIMQZ single;
    // The temporary stream is gone after this statement, so the image must hold its own copy of
    // the bytes for the save below.
    single.Image().LoadFromGraphicStream(StreamOf(BmpBytes(*bitmap)).get(), TBitmap::StaticClass());
    const String path = PathOf("image_package_single.ImQz");
    single.SaveToFile(path);
    TQzPkgImages package(&FForm);
    TQzPkgImagesImage* image = package.Images().Add(6);
    image->LoadFromFile(path);
    // The image takes the content of the file but keeps the Id it was added with.
    EXPECT_EQ(image->Id(), 6);
    EXPECT_EQ(BytesOf(image->GetData()), BmpBytes(*bitmap));
    EXPECT_EQ(image->Width(), 4);
    DeleteFile(path);
}

TEST_F(ImageFiles, AnUnregisteredClassKeepsItsDataButGivesNoPixels) {
    TEntry e = TEntry::Full(1);
    e.ClassName = "TUnknownGraphic";
    TQzPkgImages package(&FForm);
    Read(package, Body(7, {e}));
    TQzPkgImagesImage* image = package.Images().GetItem(0);
    EXPECT_EQ(image->GraphicClass(), nullptr);
    EXPECT_EQ(image->GetGraphicClassName(), "TUnknownGraphic");
    // The width comes from the stored field, not from the data, which no registered class can
    // decode. The class name and data are kept so that the package can be written back unchanged.
    EXPECT_EQ(image->Width(), 300);
    EXPECT_EQ(image->GetBitmapStream(), nullptr);
    EXPECT_EQ(Written(package), Body(7, {e}));
}

TEST_F(ImageFiles, CopyPkgImageCopiesAllButIdAndProtection) {
    TQzPkgImages package(&FForm);
    // The target is an entry with default values, so each copied field shows as a difference from
    // what it held before.
    Read(package, Body(7, {TEntry::Full(1), TEntry()}));
    TQzPkgImagesImage* source = package.Images().GetItem(0);
    TQzPkgImagesImage* dest = package.Images().GetItem(1);
    TQzPkgImagesImage::CopyPkgImage(*dest, *source);
    TEntry expected = TEntry::Full(1);
    // Id and Protected belong to the target and keep the values it had.
    expected.Id = 0;
    expected.Protected = false;
    ExpectImage(*dest, expected, true, "copy");
    // The copy has its own data stream, so changing or deleting one image leaves the other intact.
    EXPECT_NE(dest->GetData(), source->GetData());
}

// The frames of a strip are cut at multiples of the state width.
TEST_F(ImageFiles, FramesCutFromAStripShowTheirOwnState) {
    const std::vector<uint32_t> colors = {0xE03030, 0x30A030, 0x3030E0, 0xE0C020};
    auto strip = StripBitmap(64, 16, 16, colors);
    // Marks each frame with its number in black dots, at column 8 of the frame and rows 2, 5, 8
    // and 11. State 2 gets dots at x = 40 in rows 2, 5 and 8.
    for (int state = 0; state < 4; ++state)
        for (int i = 0; i <= state; ++i) strip->ScanLine(2 + 3 * i)[state * 16 + 8] = 0;  // state + 1 dots
    TQzPkgImages package(&FForm);
    TQzPkgImagesImage* image = package.Images().Add(0);
    image->LoadFromGraphicStream(StreamOf(BmpBytes(*strip)).get(), TBitmap::StaticClass());
    TBitmap pixels;
    pixels.LoadFromStream(*image->GetBitmapStream());
    for (int state = 0; state < 4; ++state) {
        TBitmap frame;
        frame.SetSize(16, 16);
        // State 2 is cut from x = 32 up to, but not including, 48.
        frame.Canvas()->CopyRect(Rect(0, 0, 16, 16), pixels.Canvas(), Rect(state * 16, 0, state * 16 + 16, 16));
        // The first and last pixels are checked because a cut that is off by one to either side
        // would show the color of the neighbouring frame, or nothing, at one of them.
        EXPECT_EQ(frame.ScanLine(0)[0], colors[static_cast<size_t>(state)]) << state;
        EXPECT_EQ(frame.ScanLine(15)[15], colors[static_cast<size_t>(state)]) << state;
        // Checks all four rows, so a missing dot fails as well as one too many.
        for (int i = 0; i < 4; ++i) EXPECT_EQ(frame.ScanLine(2 + 3 * i)[8] == 0, i <= state) << state << " dot " << i;
        // A picture to look at, where the test run keeps its pictures.
        const char* dir = std::getenv("QZ_TEST_OUTPUT");
        // Without the environment variable no picture is written, and the checks above do not
        // depend on it.
        if (state == 2 && dir) SaveBitmapAsPng(frame.Handle(), String(dir) + "/image_package_state2.png");
    }
}

TEST_F(ImageFiles, RegionsSetOnAnImageTravelWithItsStreamAndCanBeDropped) {
    TQzPkgImages package(&FForm);
    TQzPkgImagesImage* image = package.Images().Add(2);
    const TBytes bmp = BmpBytes(*StripBitmap(20, 10, 10, {0x00FF00}));
    image->LoadFromGraphicStream(StreamOf(bmp).get(), TBitmap::StaticClass());
    // The handles stay with the test, which still uses them for comparison at the end, so the
    // image must take a copy of each region and not the handle itself.
    const TRegionHandle outline(CreateRoundRectRgn(0, 0, 20, 10, 8, 8));
    const TRegionHandle inner(CreateRectRgn(3, 3, 17, 7));
    int changes = 0;
    package.OnChange = [&](TObject*) { ++changes; };
    image->SetRegion(outline.Get());
    image->SetInnerRegion(inner.Get());
    EXPECT_EQ(changes, 2);

    TMemoryStream stream;
    image->SaveToStream(stream);
    // Back to the start, since saving left the position behind the image.
    stream.SetPosition(0);
    // An image without a package is enough to read the stream back.
    TQzPkgImagesImage copy(nullptr);
    copy.LoadFromStream(&stream);
    // CreateRegion returns a new region that the caller must release, which the handle object does
    // here.
    const TRegionHandle outlineBack(copy.CreateRegion());
    const TRegionHandle innerBack(copy.CreateInnerRegion());
    // Stops the test here if either region is missing, as EqualRgn needs two valid handles.
    ASSERT_TRUE(outlineBack.Get() && innerBack.Get());
    EXPECT_TRUE(EqualRgn(outlineBack.Get(), outline.Get()));
    EXPECT_TRUE(EqualRgn(innerBack.Get(), inner.Get()));

    // Null drops the outer region alone; the inner one is independent of it and stays.
    image->SetRegion(nullptr);
    EXPECT_FALSE(image->HasRegion());
    EXPECT_TRUE(image->HasInnerRegion());
}

}  // namespace
