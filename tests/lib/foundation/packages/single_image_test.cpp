/*
 * Pins down how a single image is read, written, copied, drawn and passed on through streams,
 * forms, pictures and the clipboard. Many cases start alike: an entry is turned into the bytes of
 * a chosen version, an image loads them, and its saved bytes are compared, since saving gives
 * version 7 whatever was read. The refusal cases save the image before and after a bad load to
 * show that nothing of it was taken. The last test needs a process where the library has not
 * started, so it stands outside the fixture and runs its cases in child processes.
 */
#include "lib/foundation/packages/image_fixture.h"

#include <cstdio>
#include <functional>
#include "lib/foundation/graphics/graphic_formats.h"
#include "lib/foundation/graphics/picture_holder.h"
#include "lib/foundation/packages/single_image.h"
#include "lib/foundation/runtime/clip_formats.h"
#include "lib/foundation/runtime/library_startup.h"
#include "platform/classes/filer.h"
#include "platform/classes/properties.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/clipboard_formats.h"
#include "platform/windows/clipboard.h"

namespace {

using SingleImage = ImageTest;

// The header and the entry get the same version number, because the header is what tells a reader
// which layout of the entry follows.
TBytes SingleImageBytes(int version, const TEntry& entry) {
    TPkgBytes w;
    w.Header("QzPkgImage", static_cast<Word>(version));
    entry.WriteTo(w, version);
    return w.Result();
}

// An entry with data a graphic class can read: the size comes from the data.
TEntry BitmapEntry(int width, int height, uint32_t color) {
    TEntry e = TEntry::Full(0);
    e.Width = width;
    e.Height = height;
    // One strip as wide as the whole picture gives a single colour throughout, so a test may check
    // a pixel at either corner.
    e.Data = BmpBytes(*StripBitmap(width, height, width, {color}));
    return e;
}

void LoadSingle(TQzImageIMQZ& image, const TBytes& bytes) { image.LoadFromStream(*StreamOf(bytes)); }

TBytes SavedSingle(TQzImageIMQZ& image) {
    TMemoryStream stream;
    image.SaveToStream(stream);
    return BytesOf(stream);
}

TEST_F(SingleImage, ReadsEveryVersionKeepsItsIdAndWritesVersion7) {
    const TEntry entry = BitmapEntry(5, 3, 0x336699);
    for (int version = 0; version <= 7; ++version) {
        const String where = "version " + std::to_string(version);
        TQzImageIMQZ image;
        LoadSingle(image, SingleImageBytes(version, entry));
        // The image is compared with the entry as this version can hold it, not with the original,
        // because an older layout need not carry all fields.
        const TEntry expected = entry.At(version);
        ExpectImage(image.Image(), expected, false, where);
        EXPECT_EQ(image.Image().Id(), -1) << where;  // an entry's Id is not taken
        EXPECT_EQ(image.Width(), 5) << where;
        EXPECT_EQ(image.Height(), 3) << where;

        TEntry written = expected;
        // The image's own Id is -1, which cut to 16 bits is 0xFFFF. The bytes below are of version
        // 7 whichever version came in.
        written.Id = 0xFFFF;
        EXPECT_EQ(SavedSingle(image), SingleImageBytes(7, written)) << where;
    }
}

TEST_F(SingleImage, TheSizeComesFromTheDataWhenTheClassIsKnown) {
    TEntry entry = BitmapEntry(5, 3, 0x336699);
    // 999 by 1 contradicts the 5 by 3 bitmap in Data, so the resulting size shows which of the two
    // the image went by.
    entry.Width = 999;
    entry.Height = 1;
    TQzImageIMQZ image;
    LoadSingle(image, SingleImageBytes(7, entry));
    EXPECT_EQ(image.Width(), 5);
    EXPECT_EQ(image.Height(), 3);
}

TEST_F(SingleImage, AnEmptyImageWritesNothing) {
    TQzImageIMQZ image;
    EXPECT_TRUE(image.Empty());
    // Not even a header comes out, and the result cannot be loaded again: an empty stream is among
    // the refused ones further down.
    EXPECT_TRUE(SavedSingle(image).empty());
}

// A picture's form data puts other bytes before and after the graphic.
TEST_F(SingleImage, IsReadAndWrittenInTheMiddleOfAStream) {
    TQzImageIMQZ image;
    LoadSingle(image, SingleImageBytes(7, BitmapEntry(4, 4, 0xAA0000)));
    const TBytes single = SavedSingle(image);

    TMemoryStream stream;
    stream.WriteBuffer("HEAD", 4);
    // Saving has to start at the current position, here 4, and must neither rewind the stream nor
    // cut it.
    image.SaveToStream(stream);
    stream.WriteBuffer("TAIL", 4);
    TBytes expected = {'H', 'E', 'A', 'D'};
    expected.insert(expected.end(), single.begin(), single.end());
    expected.insert(expected.end(), {'T', 'A', 'I', 'L'});
    EXPECT_EQ(BytesOf(stream), expected);

    TQzImageIMQZ copy;
    stream.SetPosition(4);
    copy.LoadFromStream(stream);
    // Loading must stop right behind the image's last byte, where TAIL begins. A reader that ran
    // on to the end of the stream would swallow data belonging to whatever follows.
    EXPECT_EQ(stream.Position(), 4 + static_cast<Int64>(single.size()));
    EXPECT_EQ(SavedSingle(copy), single);
}

// A component whose published picture goes into its form data.
class TPictureOwner : public TComponent {
    QZ_OBJECT(TPictureOwner, TComponent)
public:
    using TComponent::TComponent;
    TPicture* Picture() const { return FPicture.get(); }

private:
    std::unique_ptr<TPicture> FPicture = std::make_unique<TPicture>();
};
// Just a getter is published, so reading a form fills the picture the owner already holds. That is
// why one is made together with the component.
QZ_PUBLISHED(TPictureOwner, TComponent) { prop("Picture", &T::Picture); }

// The picture's "Data" puts the class name before the single image.
TEST_F(SingleImage, APicturePropertyHoldsOneInsideAFormStream) {
    TQzImageIMQZ image;
    LoadSingle(image, SingleImageBytes(7, BitmapEntry(3, 2, 0x00AA00)));
    TPictureOwner owner(nullptr);
    owner.SetName("Holder");
    owner.Picture()->SetGraphic(&image);
    TMemoryStream stream;
    {
        // The block destroys the writer before the stream is read, so bytes it may still buffer
        // have reached the stream by then.
        TWriter writer(stream);
        writer.WriteDescendent(&owner, nullptr);
    }

    TPictureOwner read(nullptr);
    stream.SetPosition(0);
    {
        TReader reader(stream);
        reader.ReadRootComponent(&read);
    }
    auto* graphic = As<TQzImageIMQZ>(read.Picture()->Graphic());
    ASSERT_NE(graphic, nullptr);
    EXPECT_EQ(SavedSingle(*graphic), SavedSingle(image));
    EXPECT_EQ(read.Picture()->Width(), 3);
}

TEST_F(SingleImage, APictureWithItsClassNameReadsItBack) {
    TQzPicture picture;
    // Both sides must agree on this setting: the name is put before the graphic when saving, and a
    // reader without the setting would take the name for image data.
    picture.SetStoreClassName(true);
    TQzImageIMQZ image;
    LoadSingle(image, SingleImageBytes(7, BitmapEntry(3, 2, 0x00AA00)));
    picture.SetGraphic(&image);
    TMemoryStream stream;
    picture.SaveToStream(stream);

    TQzPicture read;
    read.SetStoreClassName(true);
    stream.SetPosition(0);
    read.LoadFromStream(stream);
    auto* graphic = As<TQzImageIMQZ>(read.Graphic());
    ASSERT_NE(graphic, nullptr);
    EXPECT_EQ(SavedSingle(*graphic), SavedSingle(image));
}

TEST_F(SingleImage, AssignCopiesAndAnEmptySourceClearsTheTarget) {
    TQzImageIMQZ source, target;
    LoadSingle(source, SingleImageBytes(7, BitmapEntry(2, 2, 0x0000AA)));
    target.Assign(&source);
    EXPECT_EQ(SavedSingle(target), SavedSingle(source));
    // Equal bytes at different addresses: the target has a copy of its own and does not share the
    // source's buffer.
    EXPECT_NE(target.Image().GetData(), source.Image().GetData());

    TQzImageIMQZ empty;
    int changes = 0;
    // Set after the first Assign, so the count covers the clearing alone.
    target.OnChange = [&](TObject*) { ++changes; };
    target.Assign(&empty);
    EXPECT_TRUE(target.Empty());
    EXPECT_EQ(target.Width(), 0);
    EXPECT_EQ(changes, 1);
}

TEST_F(SingleImage, BadStreamsAreRefusedAndTheImageKept) {
    TBytes truncated = SingleImageBytes(7, BitmapEntry(2, 2, 0x0000AA));
    // Losing two bytes at the end leaves a good header and a cut entry, so the failure comes late,
    // when part of the entry has already been read.
    truncated.resize(truncated.size() - 2);
    TEntry badData = TEntry::Full(0);  // "TBitmap" with bytes that are no bitmap
    struct TCase {
        const char* what;
        TBytes bytes;
        String message;
    };
    // QzPkgImages is the right tag plus one letter, so comparing by prefix would let it through.
    // Version 8 is one past the newest, 7, and has a message of its own, while cut and empty
    // streams report the same text as a wrong tag.
    const TCase cases[] = {
        {"package tag", TPkgBytes().Header("QzPkgImages", 7).Result(),
         "(TQzImageIMQZ) File Id 'Stream' incorrect. (PkgImages)."},
        {"newer version", SingleImageBytes(8, BitmapEntry(2, 2, 0)),
         "(TQzImageIMQZ) File version 'Stream' incorrect. (PkgImages)."},
        {"ends early", truncated, "(TQzImageIMQZ) File Id 'Stream' incorrect. (PkgImages)."},
        {"empty", {}, "(TQzImageIMQZ) File Id 'Stream' incorrect. (PkgImages)."},
    };
    for (const TCase& c : cases) {
        TQzImageIMQZ image;
        LoadSingle(image, SingleImageBytes(7, BitmapEntry(3, 3, 0x445566)));
        const TBytes before = SavedSingle(image);
        EXPECT_EQ(RaisedText([&] { LoadSingle(image, c.bytes); }), c.message) << c.what;
        EXPECT_EQ(SavedSingle(image), before) << c.what;
    }
    TQzImageIMQZ image;
    LoadSingle(image, SingleImageBytes(7, BitmapEntry(3, 3, 0x445566)));
    const TBytes before = SavedSingle(image);
    // The package bytes are well formed here and the failure comes from the picture data inside.
    // Its wording is left open; the test asks just that something was raised.
    EXPECT_NE(RaisedText([&] { LoadSingle(image, SingleImageBytes(7, badData)); }), "(nothing raised)");
    EXPECT_EQ(SavedSingle(image), before);
}

TEST_F(SingleImage, AnImageInsideASingleImageIsNotDecoded) {
    TEntry nested = TEntry::Full(0);
    nested.ClassName = "TQzImageIMQZ";
    nested.Data = SingleImageBytes(7, BitmapEntry(2, 2, 0));
    TQzImageIMQZ image;
    LoadSingle(image, SingleImageBytes(7, nested));
    // With no class to measure the data, the width is the one stored in the entry, the 300 that
    // TEntry::Full set.
    EXPECT_EQ(image.Image().GraphicClass(), nullptr);
    EXPECT_EQ(image.Width(), 300);
}

TEST_F(SingleImage, DrawsItsPixelsAndCannotBeResized) {
    TQzImageIMQZ image;
    LoadSingle(image, SingleImageBytes(7, BitmapEntry(4, 4, 0x20C040)));
    TBitmap canvas;
    canvas.SetSize(8, 8);
    canvas.Canvas()->StretchDraw(Rect(0, 0, 8, 8), &image);
    // The 4 by 4 picture is stretched to 8 by 8, so the last pixel of the last row shows that the
    // drawing reached the far corner.
    EXPECT_EQ(canvas.ScanLine(7)[7], 0x20C040u);
    TBitmap copy;
    copy.Assign(&image);
    EXPECT_EQ(copy.Width(), 4);
    EXPECT_EQ(copy.ScanLine(0)[0], 0x20C040u);
    EXPECT_THROW(image.SetWidth(10), EAbstractError);
    EXPECT_THROW(image.SetHeight(10), EAbstractError);
}

TEST_F(SingleImage, IsRegisteredAsAGraphicFormatAndAClipboardFormat) {
    // Here the extension has its dot and is in capitals; the first-use test passes plain "imqz" to
    // the same function. Both forms must find the class.
    EXPECT_EQ(FindGraphicClassByExt(".IMQZ"), TQzImageIMQZ::StaticClass());
    EXPECT_EQ(GetGraphicDescription(TQzImageIMQZ::StaticClass()), "QzImage");
    EXPECT_EQ(TPicture::FindGraphicClassByExtension("imqz"), TQzImageIMQZ::StaticClass());
    EXPECT_NE(GraphicFilter(TQzImageIMQZ::StaticClass()).find("Lumatrix Image File (*.imqz)"), String::npos);
    EXPECT_EQ(GetClipboardFormatName(QzImageClipboardFormat()), "QZ_IMAGE");
    EXPECT_TRUE(TPicture::SupportsClipboardFormat(QzImageClipboardFormat()));
    const TQzClipFormats& formats = ClipFormats();
    EXPECT_EQ(formats.Formats(formats.Count() - 1), QzImageClipboardFormat());
    EXPECT_EQ(formats.GraphicClasses(formats.Count() - 1), TQzImageIMQZ::StaticClass());
}

TEST_F(SingleImage, TravelsThroughTheClipboard) {
    TQzImageIMQZ image;
    LoadSingle(image, SingleImageBytes(7, BitmapEntry(3, 5, 0x778899)));
    Word format = 0;
    uintptr_t data = 0;
    HPALETTE palette = nullptr;
    // Nothing in the test hands the data to the clipboard, yet the format must be available
    // afterwards: saving places it there itself.
    image.SaveToClipboardFormat(format, data, palette);
    EXPECT_EQ(format, QzImageClipboardFormat());
    ASSERT_NE(data, 0u);
    EXPECT_TRUE(IsClipboardFormatAvailable(format));

    // A handle of 0 is the clipboard's own, which only an open clipboard gives.
    TQzImageIMQZ pasted;
    ASSERT_TRUE(OpenClipboard(nullptr));
    pasted.LoadFromClipboardFormat(format, 0, nullptr);
    CloseClipboard();
    EXPECT_EQ(SavedSingle(pasted), SavedSingle(image));

    TPicture picture;
    ASSERT_TRUE(OpenClipboard(nullptr));
    // The handle belongs to the clipboard and may be used just while it is open, so the picture
    // has to load before CloseClipboard.
    picture.LoadFromClipboardFormat(format, GetClipboardData(format), nullptr);
    CloseClipboard();
    ASSERT_NE(As<TQzImageIMQZ>(picture.Graphic()), nullptr);
    EXPECT_EQ(picture.Width(), 3);
}

TEST_F(SingleImage, ClipboardDataOfAnotherFormatIsIgnored) {
    TQzImageIMQZ image;
    LoadSingle(image, SingleImageBytes(7, BitmapEntry(3, 5, 0x778899)));
    // 1 is no real handle. The format must be compared before the handle is touched.
    image.LoadFromClipboardFormat(CF_BITMAP, 1, nullptr);
    EXPECT_EQ(image.Width(), 3);
}

}  // namespace

namespace {

// Each case runs in a process of its own in which nothing of the library has
// been made yet: the first thing it does must find the library started.
TEST(SingleImageFirstUse, ReadingBeforeAnyComponentExistsFindsTheLibraryStarted) {
    // In this style the child starts the test program afresh and runs this test alone, so nothing
    // that earlier tests started is carried over.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const TBytes bytes = SingleImageBytes(7, BitmapEntry(4, 4, 0x20C040));
    const struct {
        const char* what;
        std::function<bool()> firstUse;
    } cases[] = {
        {"an imqz image read and shown",
         [&] {
             TQzImageIMQZ image;
             image.LoadFromStream(*StreamOf(bytes));
             TBitmap copy;
             copy.Assign(&image);
             return copy.Width() == 4 && copy.ScanLine(0)[0] == 0x20C040u;
         }},
        {"the format of an extension looked up",
         [] { return FindGraphicClassByExt("imqz") == TQzImageIMQZ::StaticClass(); }},
    };
    for (const auto& c : cases) {
        // The child notes whether the library was still unstarted before it makes the first use,
        // and exits with 0 when both that and the use hold. Its line on stderr tells the two
        // failures apart. _Exit leaves without running static destructors.
        EXPECT_EXIT(
            {
                const bool fresh = !QzMainInitialized();
                const bool works = c.firstUse();
                std::fprintf(stderr, "fresh %d, works %d\n", fresh, works);
                std::_Exit(fresh && works ? 0 : 1);
            },
            ::testing::ExitedWithCode(0), "")
            << c.what;
    }
}

}  // namespace
