// The small pictures the build writes for the grid and tree examples: every
// one the grids ask for is there, fits a row or a title, and shows a mark.
#include <gtest/gtest.h>

#include <filesystem>

#include "lib/drawing/draw_images.h"
#include "lib/foundation/packages/display_package.h"
#include "lib/foundation/packages/image_entry.h"
#include "lib/foundation/packages/image_package.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/rtl/streams.h"

namespace {

const std::filesystem::path GlyphsFolder = QZ_GRIDTOUR_FILES;

// The tallest picture a grid row of the examples holds whole.
constexpr int RowPictureSize = 16;

struct TGlyphCase {
    const char* Use;
    Integer Id;
};

// "System" pictures the grids take by default.
constexpr TGlyphCase SystemGlyphs[] = {
    {"row indicator", 105},  {"row being added", 118},      {"row being edited", 119},
    {"selected row", 124},   {"focused selected row", 126}, {"expand box", 108},
    {"collapse box", 109},   {"ascending mark", 110},       {"descending mark", 111},
    {"unchecked box", 148},  {"grayed box", 149},           {"checked box", 150},
    {"no access", 151},      {"read access", 152},          {"read and write access", 153},
    {"relation button", 22}, {"maintenance button", 23},    {"calculator button", 24},
    {"calendar button", 25}};
// "FixImages" pictures the examples and their pickers choose.
constexpr TGlyphCase FixGlyphs[] = {
    {"custom row indicator", 37}, {"custom ascending", 46}, {"custom descending", 47}, {"expand 1", 53},
    {"collapse 1", 54},           {"expand 2", 55},         {"collapse 2", 56},        {"indicator 1", 57},
    {"indicator 2", 58},          {"descending 1", 61},     {"descending 2", 62},      {"ascending 1", 63},
    {"ascending 2", 64},          {"product", 66},          {"invoice line", 67},      {"customer", 68}};

// The picture fits a row and is neither empty nor one filled square.
void ExpectRowGlyph(const TQzPkgImages& package, const TGlyphCase& glyph) {
    const auto* image = package.Images().FindById(glyph.Id);
    ASSERT_NE(image, nullptr) << glyph.Use;
    TMemoryStream* stream = const_cast<TQzPkgImagesImage*>(image)->GetBitmapStream();
    ASSERT_NE(stream, nullptr) << glyph.Use;
    stream->Seek(0, soBeginning);
    TBitmap bitmap;
    bitmap.LoadFromStream(*stream);
    // A picture with its disabled look beside it shows one frame at a time.
    EXPECT_LE(bitmap.Width() / ImageFrameCount(bitmap.Width(), bitmap.Height()), RowPictureSize) << glyph.Use;
    EXPECT_LE(bitmap.Height(), RowPictureSize) << glyph.Use;
    const TColor ground = bitmap.Canvas()->Pixels(0, bitmap.Height() - 1);
    int marked = 0;
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x) marked += bitmap.Canvas()->Pixels(x, y) != ground;
    EXPECT_GT(marked, 4) << glyph.Use;
    EXPECT_LT(marked, bitmap.Width() * bitmap.Height()) << glyph.Use;
}

TEST(BuiltGridGlyphs, BothSchemesHoldTheGridsOwnPicturesInRowSize) {
    for (const char* scheme : {"Display1.dis", "Display2.dis"}) {
        SCOPED_TRACE(scheme);
        TQzPkgDisplay display(nullptr);
        display.LoadFromFile((GlyphsFolder / scheme).string());
        for (const TGlyphCase& glyph : SystemGlyphs) ExpectRowGlyph(display.SystemImages(), glyph);
    }
}

TEST(BuiltGridGlyphs, TheExamplesPicturesFitTheirRows) {
    TQzPkgImages fixImages(nullptr);
    fixImages.LoadFromFile((GlyphsFolder / "FixImages.pim").string());
    for (const TGlyphCase& glyph : FixGlyphs) ExpectRowGlyph(fixImages, glyph);
}

}  // namespace
