#include <gtest/gtest.h>

#include "image_fixture.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/codecs/ico_codec.h"
#include "platform/graphics/gdi_objects.h"
#include "platform/graphics/icon.h"
#include "surface_fixture.h"

namespace {

constexpr uint32_t OpaqueRed = 0xFFFF0000, OpaqueBlue = 0xFF0000FF, Clear = 0x00000000;

// A 2 x 2 icon of one bit per pixel, written field by field: the top row is
// red and blue, the bottom row red and see-through.
std::vector<Byte> HandMadeIcon() {
    TFileBytes f;
    f.U16(0).U16(1).U16(1);                                  // an icon file with one image
    f.U8(2).U8(2).U8(2).U8(0).U16(1).U16(1).U32(0).U32(22);  // 2 x 2, 2 colours, size patched, at 22
    const size_t start = f.size();
    f.U32(40).I32(2).I32(4).U16(1).U16(1).U32(0).U32(0).I32(0).I32(0).U32(2).U32(0);  // height counts both masks
    f.Bytes({0, 0, 255, 0, 255, 0, 0, 0});                                            // red, blue
    f.Bytes({0x00, 0, 0, 0});                                                         // XOR, bottom row: red red
    f.Bytes({0x40, 0, 0, 0});                                                         // XOR, top row: red blue
    f.Bytes({0x40, 0, 0, 0});  // AND, bottom row: the right pixel is see-through
    f.Bytes({0x00, 0, 0, 0});  // AND, top row: opaque
    f.Patch32(14, uint32_t(f.size() - start));
    return f.data();
}

TRaster Filled(int width, int height, uint32_t pixel) { return TRaster(width, height, pixel); }

// Three images: 16 x 16 at 8 bits with a mask, 32 x 32 with alpha, 48 x 48 as PNG.
std::vector<Byte> ThreeSizes() {
    TIconImage small{Filled(16, 16, OpaqueRed), 8, false};
    small.Image.Row(0)[0] = Clear;  // masked out
    TIconImage middle{Filled(32, 32, OpaqueBlue), 32, false};
    middle.Image.Row(0)[0] = 0x80FFFFFF;  // half transparent white
    TIconImage large{Filled(48, 48, 0xFF00FF00), 32, true};
    return EncodeIco({small, middle, large});
}

TEST(IconFile, AHandMadeIconDecodesWithItsMask) {
    const std::vector<Byte> file = HandMadeIcon();
    const std::vector<TIconImage> images = DecodeIco(TByteView(file.data(), file.size(), InvalidIcon));
    ASSERT_EQ(images.size(), 1u);
    const TRaster& image = images[0].Image;
    ASSERT_EQ(image.Width, 2);
    ASSERT_EQ(image.Height, 2);
    EXPECT_EQ(image.At(0, 0), OpaqueRed);
    EXPECT_EQ(image.At(1, 0), OpaqueBlue);
    EXPECT_EQ(image.At(0, 1), OpaqueRed);
    EXPECT_EQ(image.At(1, 1) >> 24, 0u);
    EXPECT_EQ(images[0].BitCount, 1);
}

TEST(IconFile, SeveralSizesDepthsAndPngEntriesRoundTrip) {
    const std::vector<Byte> file = ThreeSizes();
    const std::vector<TIconImage> images = DecodeIco(TByteView(file.data(), file.size(), InvalidIcon));
    ASSERT_EQ(images.size(), 3u);
    EXPECT_EQ(images[0].Image.Width, 16);
    EXPECT_EQ(images[0].BitCount, 8);
    EXPECT_EQ(images[0].Image.At(0, 0) >> 24, 0u);  // from the AND mask
    EXPECT_EQ(images[0].Image.At(1, 0), OpaqueRed);
    EXPECT_EQ(images[1].Image.At(0, 0), 0x80FFFFFFu);  // alpha kept
    EXPECT_EQ(images[1].Image.At(5, 5), OpaqueBlue);
    EXPECT_TRUE(images[2].Png);
    EXPECT_EQ(images[2].Image.At(47, 47), 0xFF00FF00u);
}

TEST(Icon, SizeIsTheLargestImageUntilAnotherIsAskedFor) {
    TIcon icon;
    LoadBytes(icon, ThreeSizes());
    EXPECT_EQ(icon.ImageCount(), 3);
    EXPECT_EQ(icon.Width(), 48);
    icon.SetSize(16, 16);
    EXPECT_EQ(icon.Width(), 16);
    icon.SetSize(20, 20);  // the smallest larger one
    EXPECT_EQ(icon.Height(), 32);
    icon.SetSize(100, 100);  // none that large: the largest
    EXPECT_EQ(icon.Height(), 48);
    EXPECT_TRUE(icon.Transparent());
    EXPECT_THROW(icon.SetWidth(10), EAbstractError);
}

TEST(Icon, DrawPicksTheImageOfTheSizeDrawnAndKeepsTheBackgroundUnderTheMask) {
    TIcon icon;
    LoadBytes(icon, ThreeSizes());
    TTestSurface surface(40, 40, sfRGB, 0x808080);
    TCanvas canvas;
    canvas.SetHandle(surface.DC());
    canvas.StretchDraw(Rect(0, 0, 16, 16), &icon);
    EXPECT_EQ(surface.Pixel(0, 0), 0x808080u);  // masked
    EXPECT_EQ(surface.Pixel(1, 0), 0xFF0000u);  // the red 16 x 16 image
    canvas.StretchDraw(Rect(0, 0, 32, 32), &icon);
    EXPECT_EQ(surface.Pixel(0, 0), 0xC0C0C0u);  // half white over grey
    EXPECT_EQ(surface.Pixel(31, 31), 0x0000FFu);
    canvas.SetHandle(nullptr);
    SaveForViewing(surface.Bitmap(), "icon_draw");
}

TEST(Icon, TheFileBytesAreSavedUnchanged) {
    TIcon icon;
    const std::vector<Byte> file = HandMadeIcon();
    LoadBytes(icon, file);
    EXPECT_EQ(SavedBytes(icon), file);
    TIcon copy;
    copy.Assign(&icon);
    EXPECT_EQ(SavedBytes(copy), file);
}

TEST(Icon, DamagedFilesAreRefused) {
    struct TCase {
        const char* Name;
        std::vector<Byte> File;
        const char* Reason;
    };
    std::vector<Byte> noImages = HandMadeIcon();
    noImages[4] = 0;
    std::vector<Byte> outside = HandMadeIcon();
    outside[18] = 200;  // the image starts beyond the file
    std::vector<Byte> noMask = HandMadeIcon();
    noMask.resize(noMask.size() - 8);
    noMask[14] = Byte(noMask.size() - 22);
    const TCase cases[] = {
        {"no images", noImages, "no image"},
        {"image outside", outside, "truncated"},
        {"mask missing", noMask, "truncated"},
        {"not an icon", {1, 0, 1, 0, 1, 0}, "not an icon"},
    };
    for (const TCase& c : cases) {
        TIcon icon;
        try {
            LoadBytes(icon, c.File);
            ADD_FAILURE() << c.Name << " loaded";
        } catch (const EInvalidGraphic& e) {
            EXPECT_NE(std::string(e.what()).find("Icon image is not valid"), std::string::npos) << c.Name;
            EXPECT_NE(std::string(e.what()).find(c.Reason), std::string::npos) << c.Name << ": " << e.what();
        }
    }
}

TEST(Icon, EveryTruncationIsRefusedOrLoads) {
    CheckEveryPrefix<TIcon>(HandMadeIcon(), ThreeSizes());
    const std::vector<Byte> three = ThreeSizes();
    EXPECT_EQ(CheckEveryPrefix<TIcon>(three, HandMadeIcon()), 0);
}

TEST(Icon, TheClipboardCarriesNoIcons) {
    TIcon icon;
    Word format = 0;
    uintptr_t data = 0;
    HPALETTE palette = nullptr;
    EXPECT_THROW(icon.SaveToClipboardFormat(format, data, palette), EInvalidGraphic);
}

}  // namespace
