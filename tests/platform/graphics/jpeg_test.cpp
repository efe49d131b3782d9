/*
 * Builds small JPEG files in memory from a picture of four flat colours and checks them through
 * the codec functions and through TJPEGImage. Compression is lossy, so decoded colours are
 * compared by their worst channel against a tolerance, while sizes and saved bytes must match
 * exactly. Damaged input is made from the same samples by patching the frame header or cutting the
 * file short, and loading it must raise EInvalidGraphic.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "image_fixture.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/jpeg_image.h"

namespace {

// Four flat quadrants, so that a decoded pixel away from the edges has a known colour.
TRaster Quadrants(int width, int height) {
    TRaster image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // At 64 x 48 the right half starts at x = 32 and the bottom half at y = 24; an odd
            // size gives the extra column or row to the right or bottom.
            const bool right = x >= width / 2, bottom = y >= height / 2;
            image.Row(y)[x] = !right && !bottom  ? 0xFFE02020
                              : right && !bottom ? 0xFF20E020
                              : !right           ? 0xFF2020E0
                                                 : 0xFFF0F0F0;
        }
    return image;
}

// Largest difference in any one colour channel. The shifts stop at 16, so alpha is ignored and
// expected colours may be written without it: 0xFFDC2325 against 0xE02020 differs by 4, 3 and 5,
// giving 5.
int Distance(uint32_t a, uint32_t b) {
    int d = 0;
    for (int shift = 0; shift < 24; shift += 8)
        d = std::max(d, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
    return d;
}

std::vector<Byte> Sample(int width = 64, int height = 48, int quality = 90) {
    return EncodeJpeg(Quadrants(width, height), quality, false);
}

TEST(JpegFile, DecodesCloseToWhatWasEncoded) {
    const TRaster original = Quadrants(64, 48);
    const std::vector<Byte> file = Sample();
    const TRaster back = DecodeJpeg(TByteView(file.data(), file.size(), InvalidJpeg), {});
    ASSERT_EQ(back.Width, 64);
    ASSERT_EQ(back.Height, 48);
    long total = 0;
    // Averaging over all 3072 pixels leaves room for larger errors along the quadrant edges.
    for (size_t i = 0; i < original.Pixels.size(); ++i) total += Distance(original.Pixels[i], back.Pixels[i]);
    EXPECT_LT(double(total) / original.Pixels.size(), 6.0);
    EXPECT_LE(Distance(back.At(8, 8), 0xE02020), 8);
}

TEST(JPEGImage, EachScaleDecodesAtItsSize) {
    struct TCase {
        TJPEGScale Scale;
        int Width, Height;
    };
    const TCase cases[] = {{jsFullSize, 64, 48}, {jsHalf, 32, 24}, {jsQuarter, 16, 12}, {jsEighth, 8, 6}};
    TJPEGImage jpeg;
    LoadBytes(jpeg, Sample());
    for (const TCase& c : cases) {
        // One object goes through all the scales, so pixels decoded for an earlier scale must not
        // be handed out for a later one.
        jpeg.SetScale(c.Scale);
        EXPECT_EQ(jpeg.Width(), c.Width) << c.Scale;
        EXPECT_EQ(jpeg.Height(), c.Height) << c.Scale;
        TBitmap bitmap;
        bitmap.Assign(&jpeg);
        ASSERT_EQ(bitmap.Width(), c.Width) << c.Scale;
        SaveForViewing(bitmap.Handle(), "jpeg_scale_" + std::to_string(c.Width));
        // The bottom right and top right corners stay inside their quadrants at every scale, even
        // at 8 x 6, where they are (7, 5) and (7, 0).
        EXPECT_LE(Distance(bitmap.ScanLine(c.Height - 1)[c.Width - 1], 0xF0F0F0), 10) << c.Scale;
        EXPECT_LE(Distance(bitmap.ScanLine(0)[c.Width - 1], 0x20E020), 10) << c.Scale;
    }
}

TEST(JPEGImage, GrayscaleAndEightBitDecoding) {
    TJPEGImage jpeg;
    LoadBytes(jpeg, Sample());
    jpeg.SetGrayscale(true);
    TBitmap grey;
    grey.Assign(&jpeg);
    const uint32_t p = grey.ScanLine(5)[5];
    EXPECT_EQ(p & 0xFF, (p >> 8) & 0xFF);
    EXPECT_EQ(p & 0xFF, (p >> 16) & 0xFF);
    jpeg.SetGrayscale(false);
    jpeg.SetPixelFormat(jf8Bit);
    TBitmap palette;
    palette.Assign(&jpeg);
    EXPECT_EQ(palette.PixelFormat(), pf8bit);
    std::set<uint32_t> colours;
    for (int y = 0; y < palette.Height(); ++y)
        for (int x = 0; x < palette.Width(); ++x) colours.insert(palette.ScanLine(y)[x]);
    EXPECT_LE(colours.size(), 256u);
    // Twice the tolerance used for full colour, since reducing to a palette adds its own error.
    EXPECT_LE(Distance(palette.ScanLine(8)[8], 0xE02020), 16);
}

TEST(JPEGImage, TheFileIsSavedUnchangedAndPixelsAreCompressedWithTheQuality) {
    const std::vector<Byte> file = Sample();
    TJPEGImage jpeg;
    LoadBytes(jpeg, file);
    jpeg.SetScale(jsHalf);  // decoding settings leave the data alone
    EXPECT_EQ(SavedBytes(jpeg), file);

    TBitmap bitmap;
    // The half scale is still set, so the bitmap is 32 x 24, which is the width expected of the
    // recompressed image below.
    bitmap.Assign(&jpeg);
    TJPEGImage low, high;
    low.SetCompressionQuality(10);
    low.Assign(&bitmap);
    high.SetCompressionQuality(100);
    high.Assign(&bitmap);
    const std::vector<Byte> lowFile = SavedBytes(low), highFile = SavedBytes(high);
    // FF D8 is the marker that starts a JPEG stream.
    EXPECT_EQ(lowFile[0], 0xFF);
    EXPECT_EQ(lowFile[1], 0xD8);
    EXPECT_LT(lowFile.size(), highFile.size());
    EXPECT_EQ(low.Width(), 32);
}

TEST(JPEGImage, SettingTheSizeRaises) {
    TJPEGImage jpeg;
    EXPECT_THROW(jpeg.SetWidth(3), EAbstractError);
}

TEST(JPEGImage, DamagedFilesAreRefusedWithLibjpegsMessage) {
    std::vector<Byte> huge = Sample(16, 16);
    // The frame header (FF C0): height and width follow its length and precision.
    for (size_t i = 0; i + 8 < huge.size(); ++i)
        if (huge[i] == 0xFF && huge[i + 1] == 0xC0) {
            // Both dimensions are big-endian and become 32767. Were no FF C0 found, the sample
            // would stay intact, load, and fail the test below.
            huge[i + 5] = 0x7F, huge[i + 6] = 0xFF, huge[i + 7] = 0x7F, huge[i + 8] = 0xFF;
            break;
        }
    std::vector<Byte> garbage = Sample(16, 16);
    for (size_t i = 0; i + 4 < garbage.size(); ++i)
        if (garbage[i] == 0xFF && garbage[i + 1] == 0xC0) {
            garbage[i + 4] = 3;  // a sample precision of 3 bits
            break;
        }
    for (const auto& file : {huge, garbage, std::vector<Byte>{0xFF, 0xD8}}) {
        TJPEGImage jpeg;
        try {
            LoadBytes(jpeg, file);
            ADD_FAILURE() << "a damaged file loaded";
        } catch (const EInvalidGraphic& e) {
            EXPECT_NE(std::string(e.what()).find("JPEG image is not valid"), std::string::npos) << e.what();
        }
    }
}

TEST(JPEGImage, EveryTruncationIsRefused) {
    const std::vector<Byte> sample = Sample(16, 16, 50);
    // The longest prefix lacks just the last byte, so zero means even that is refused. The 8 x 8
    // picture loaded beforehand must survive each failure.
    EXPECT_EQ(CheckEveryPrefix<TJPEGImage>(sample, Sample(8, 8)), 0);
}

}  // namespace
