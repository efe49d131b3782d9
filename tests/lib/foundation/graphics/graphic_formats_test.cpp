/*
 * Checks the registry that ties file extensions, descriptions and clipboard formats to graphic
 * classes, and the scale at which JPEG images are decoded. The fixture fills the registry once
 * before its tests, which then look classes up by extension or name, take the filter of a file
 * dialog apart, and walk the clipboard formats. The order of registration is part of what is
 * tested, as the filter and the clipboard list repeat it.
 */
#include <gtest/gtest.h>

#include "lib/foundation/graphics/format_graphics.h"
#include "lib/foundation/graphics/graphic_formats.h"
#include "lib/foundation/packages/image_clipboard.h"
#include "lib/foundation/packages/single_image.h"
#include "lib/foundation/runtime/clip_formats.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/clipboard_formats.h"
#include "platform/graphics/gif_image.h"
#include "platform/graphics/icon.h"
#include "platform/graphics/jpeg_image.h"
#include "platform/graphics/metafile.h"
#include "platform/graphics/png_image.h"
#include "platform/rtl/exceptions.h"

namespace {

// The registry is shared by the whole process, so it is filled once for the suite and not before
// each test.
class GraphicFormats : public ::testing::Test {
protected:
    // As start-up registers them: the single image comes last.
    static void SetUpTestSuite() {
        RegisterGraphicFormats();
        RegisterSingleImageFormats();
    }
};

TEST_F(GraphicFormats, TheLibrarysFormats) {
    const struct {
        const char* extension;
        TClass graphicClass;
    } formats[] = {
        {"bmp", TBitmap::StaticClass()},   {"ico", TIcon::StaticClass()},       {"wmf", TMetafile::StaticClass()},
        {"emf", TMetafile::StaticClass()}, {"jpeg", TJPEGImage::StaticClass()}, {"jpg", TJPEGImage::StaticClass()},
        {"gif", TGIFImage::StaticClass()}, {"png", TPNGImage::StaticClass()},   {"imqz", TQzImageIMQZ::StaticClass()},
    };
    for (const auto& f : formats) EXPECT_EQ(FindGraphicClassByExt(f.extension), f.graphicClass) << f.extension;
    // Spaces around the extension, a leading dot and the case of the letters do not count.
    EXPECT_EQ(FindGraphicClassByExt(" .JPG "), TJPEGImage::StaticClass());
    EXPECT_EQ(FindGraphicClassByExt("tif"), nullptr);
    EXPECT_EQ(FindGraphicClassByExt(""), nullptr);

    EXPECT_EQ(GetGraphicDescription(TBitmap::StaticClass()), "Bitmap");
    EXPECT_EQ(GetGraphicDescription(TIcon::StaticClass()), "Icon");
    EXPECT_EQ(GetGraphicDescription(TMetafile::StaticClass()), "Metafile");
    EXPECT_EQ(GetGraphicDescription(TJPEGImage::StaticClass()), "JPeg");
    EXPECT_EQ(GetGraphicDescription(TGIFImage::StaticClass()), "Gif");
    EXPECT_EQ(GetGraphicDescription(TPNGImage::StaticClass()), "Png");
    EXPECT_EQ(GetGraphicDescription(TQzImageIMQZ::StaticClass()), "QzImage");
    EXPECT_EQ(GetGraphicDescription(TObject::StaticClass()), "");

    // Lookup by class name ignores case as well. TPicture holds a graphic but is none, so it is
    // not found.
    EXPECT_EQ(FindGraphicClass("tjpegimage"), TJPEGImage::StaticClass());
    EXPECT_EQ(FindGraphicClass("TGIFImage"), TGIFImage::StaticClass());
    EXPECT_EQ(FindGraphicClass("TPicture"), nullptr);

    EXPECT_EQ(GetGraphicExtension(TBitmap::StaticClass()), "bmp");
    // Only classes derived from TGraphic can be registered; TObject is refused with an exception.
    EXPECT_THROW(RegisterGraphicFormat("obj", "Object", TObject::StaticClass()), EInvalidGraphic);
}

// A file dialog offers every registered format and nothing else, so that a
// file chosen in it is one the library reads.
TEST_F(GraphicFormats, TheFilterOffersExactlyTheRegisteredFormats) {
    const String filter = GraphicFormatsFilter();
    const String all = "*.bmp;*.ico;*.wmf;*.emf;*.jpeg;*.jpg;*.gif;*.png;*.imqz";
    // The second bar ends the first entry, which is a description and a pattern list. The same
    // list appears in both.
    EXPECT_EQ(filter.substr(0, filter.find('|', filter.find('|') + 1)), "All (" + all + ")|" + all);
    std::vector<String> parts;
    // Splits at each bar. The last piece has no bar behind it and ends the loop after it has been
    // added.
    for (size_t start = 0;;) {
        const size_t bar = filter.find('|', start);
        parts.push_back(filter.substr(start, bar == String::npos ? String::npos : bar - start));
        if (bar == String::npos) break;
        start = bar + 1;
    }
    // Ten entries of two parts each: the one for all formats and one for each of the nine
    // extensions. The loop and the index below rely on this count.
    ASSERT_EQ(parts.size(), 2u * 10u);
    // Patterns stand at the odd places. Place 1 holds the joined list, so the single patterns
    // start at 3.
    for (size_t i = 3; i < parts.size(); i += 2) {
        ASSERT_TRUE(parts[i].starts_with("*.")) << parts[i];
        EXPECT_NE(FindGraphicClassByExt(parts[i].substr(2)), nullptr) << parts[i];
    }
    // Entry 0 is the one for all formats and png is the eighth extension, so its description
    // stands at 2 * 8 = 16.
    EXPECT_EQ(parts[16], "Png (*.png)");
}

TEST_F(GraphicFormats, ClipboardFormats) {
    RegisterGraphicFormats();  // a second time adds nothing
    RegisterSingleImageFormats();
    const TQzClipFormats& formats = ClipFormats();
    ASSERT_EQ(formats.Count(), 5);
    // Registering a clipboard format under a known name returns the number it already has, so the
    // two named formats can be compared by number.
    const struct {
        Word format;
        TClass graphicClass;
    } expected[] = {{CF_METAFILEPICT, TMetafile::StaticClass()},
                    {CF_ENHMETAFILE, TMetafile::StaticClass()},
                    {CF_BITMAP, TBitmap::StaticClass()},
                    {RegisterClipboardFormat("GIF Image"), TGIFImage::StaticClass()},
                    {RegisterClipboardFormat("QZ_IMAGE"), TQzImageIMQZ::StaticClass()}};
    for (Integer i = 0; i < 5; ++i) {
        EXPECT_EQ(formats.Formats(i), expected[i].format) << i;
        EXPECT_EQ(formats.GraphicClasses(i), expected[i].graphicClass) << i;
    }
    // A new list starts with three entries of its own, so the added one is the fourth, at index 3.
    // The two named formats were added to the shared list alone.
    TQzClipFormats own;
    own.Add(0xC123, TIcon::StaticClass());
    EXPECT_EQ(own.Count(), 4);
    EXPECT_EQ(own.GraphicClasses(3), TIcon::StaticClass());
}

// The four qualities map to an eighth, a quarter, half and full size.
TEST(JpegQuality, SetsTheDecodingScaleOfJpegImagesOnly) {
    const struct {
        TQzQualityGraphic quality;
        TJPEGScale scale;
    } cases[] = {{qugVeryLow, jsEighth}, {qugLow, jsQuarter}, {qugMiddle, jsHalf}, {qugHigh, jsFullSize}};
    TJPEGImage jpeg;
    for (const auto& c : cases) {
        SetJpegQuality(&jpeg, c.quality);
        EXPECT_EQ(jpeg.Scale(), c.scale) << c.quality;
    }
    TBitmap bitmap;
    // A graphic that is no JPEG and a null pointer are accepted and ignored; the test only needs
    // both calls to return.
    SetJpegQuality(&bitmap, qugLow);
    SetJpegQuality(nullptr, qugLow);
}

}  // namespace
