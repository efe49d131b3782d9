/*
 * Checks the GIF decoder and encoder on rasters, and the image class that loads, draws, saves and
 * pastes such files. A small file written byte by byte serves as the fixed reference, so that
 * decoding is not judged by the encoder alone; generated gradients supply more colours than a
 * palette can hold. The damaged-file test patches that reference at fixed byte offsets, so its
 * layout and those offsets must change together.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "image_fixture.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/clipboard_formats.h"
#include "platform/graphics/gdi_objects.h"
#include "platform/graphics/gif_image.h"
#include "platform/graphics/global_memory.h"
#include "surface_fixture.h"

namespace {

// A 2 x 1 GIF written field by field: a red and a see-through pixel.
std::vector<Byte> HandMadeGif() {
    // The layout is 13 bytes of header and screen, 6 of colour table, 8 of control block, then the
    // frame from byte 27. The screen size sits at bytes 6 to 9 and the frame size at 32 to 35.
    TFileBytes f;
    f.Text("GIF89a").U16(2).U16(1).U8(0x80).U8(0).U8(0);  // screen 2 x 1, a table of 2 colours
    f.Bytes({255, 0, 0, 0, 0, 255});                      // red, blue
    f.Bytes({0x21, 0xF9, 4, 0x01, 0, 0, 1, 0});           // control: index 1 is transparent
    f.U8(0x2C).U16(0).U16(0).U16(2).U16(1).U8(0);         // the frame: 2 x 1 at 0, 0
    // LZW, 2-bit codes growing to 3: clear (4), 0, 1, end (5) -> 100 000 001 101
    f.U8(2).U8(2).Bytes({0x44, 0x0A}).U8(0);
    f.U8(0x3B);
    return f.data();
}

// Red grows with x and green with y, each from 0 to 255, over a constant blue. Both sides must be
// at least 2, as the code divides by the side minus 1.
TRaster Gradient(int width, int height) {
    TRaster image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.Row(y)[x] =
                0xFF000000 | uint32_t(x * 255 / (width - 1)) << 16 | uint32_t(y * 255 / (height - 1)) << 8 | 0x40;
    return image;
}

TEST(GifFile, AHandMadeFileDecodesWithItsTransparentIndex) {
    const std::vector<Byte> file = HandMadeGif();
    const TGifDecoded gif = DecodeGif(TByteView(file.data(), file.size(), InvalidGif));
    ASSERT_EQ(gif.Image.Width, 2);
    EXPECT_EQ(gif.Image.At(0, 0), 0xFFFF0000u);
    // The alpha is 0, yet the table's blue is kept beneath it, which lets the image be shown
    // opaque later.
    EXPECT_EQ(gif.Image.At(1, 0), 0x000000FFu);  // blue, see-through
    EXPECT_TRUE(gif.Transparent);
}

TEST(GifFile, AFewColoursAndTransparencyRoundTripExactly) {
    TRaster image(3, 2, 0xFF112233);
    image.Row(0)[1] = 0xFFFF0000;
    image.Row(1)[2] = 0x00000000;
    const std::vector<Byte> file = EncodeGif(image);
    const TGifDecoded back = DecodeGif(TByteView(file.data(), file.size(), InvalidGif));
    EXPECT_TRUE(back.Transparent);
    EXPECT_EQ(back.Image.At(0, 0), 0xFF112233u);
    EXPECT_EQ(back.Image.At(1, 0), 0xFFFF0000u);
    // Just the alpha is compared, as a see-through pixel's colour is not part of what must
    // survive.
    EXPECT_EQ(back.Image.At(2, 1) >> 24, 0u);
}

TEST(GifFile, MoreThan256ColoursAreReducedCloseToTheOriginal) {
    const TRaster image = Gradient(64, 64);  // 4096 colours
    const std::vector<Byte> file = EncodeGif(image);
    const TGifDecoded back = DecodeGif(TByteView(file.data(), file.size(), InvalidGif));
    std::set<uint32_t> colours(back.Image.Pixels.begin(), back.Image.Pixels.end());
    EXPECT_LE(colours.size(), 256u);
    EXPECT_FALSE(back.Transparent);
    double error = 0;
    // Sums the differences of blue, green and red; shift stops before 24, so alpha is left out.
    for (size_t i = 0; i < image.Pixels.size(); ++i)
        for (int shift = 0; shift < 24; shift += 8)
            error += std::abs(int((image.Pixels[i] >> shift) & 0xFF) - int((back.Image.Pixels[i] >> shift) & 0xFF));
    // The mean over 4096 pixels with 3 channels each, so the 12288 differences may add up to just
    // under 98304.
    EXPECT_LT(error / (image.Pixels.size() * 3), 8.0);
    // The rest checks nothing: it stores the reduced picture for someone to look at.
    TGIFImage gif;
    LoadBytes(gif, file);
    TBitmap reduced;
    reduced.Assign(&gif);
    SaveForViewing(reduced.Handle(), "gif_reduced_gradient");
}

TEST(GIFImage, LoadsTheFirstFrameAndSavesTheFileUnchanged) {
    TGIFImage gif;
    const std::vector<Byte> file = HandMadeGif();
    LoadBytes(gif, file);
    EXPECT_EQ(gif.Width(), 2);
    EXPECT_EQ(gif.Height(), 1);
    EXPECT_TRUE(gif.Transparent());
    // Saving returns the loaded bytes themselves, not a fresh encoding that might differ.
    EXPECT_EQ(SavedBytes(gif), file);
    // The size comes from the file and cannot be set.
    EXPECT_THROW(gif.SetHeight(3), EAbstractError);
}

TEST(GIFImage, DrawLeavesTheTransparentIndexOut) {
    TGIFImage gif;
    LoadBytes(gif, HandMadeGif());
    // A green background tells a pixel left out, which stays green, from one drawn in the table's
    // blue.
    TTestSurface surface(2, 1, sfRGB, 0x00FF00);
    TCanvas canvas;
    canvas.SetHandle(surface.DC());
    canvas.Draw(0, 0, &gif);
    EXPECT_EQ(surface.Pixel(0, 0), 0xFF0000u);
    EXPECT_EQ(surface.Pixel(1, 0), 0x00FF00u);
    gif.SetTransparent(false);  // now the index shows its colour
    canvas.Draw(0, 0, &gif);
    EXPECT_EQ(surface.Pixel(1, 0), 0x0000FFu);
    // The context belongs to the surface, so the canvas gives it up before both go away.
    canvas.SetHandle(nullptr);
}

TEST(GIFImage, AnAssignedBitmapIsWrittenAsAGif) {
    TBitmap bitmap;
    bitmap.SetSize(2, 2);
    bitmap.ScanLine(1)[1] = 0x0000FF;
    TGIFImage gif;
    gif.Assign(&bitmap);
    const std::vector<Byte> file = SavedBytes(gif);
    // Guards the next line, which reads six bytes from the start.
    ASSERT_GE(file.size(), 6u);
    EXPECT_EQ(std::string(file.begin(), file.begin() + 6), "GIF89a");
    TGIFImage back;
    LoadBytes(back, file);
    TBitmap drawn;
    drawn.Assign(&back);
    EXPECT_EQ(drawn.ScanLine(1)[1], 0x0000FFu);
    // A pixel the test did not set comes back white, the new bitmap's ground.
    EXPECT_EQ(drawn.ScanLine(0)[0], 0xFFFFFFu);
}

TEST(GIFImage, TheClipboardCarriesTheFileInAGlobalBlock) {
    const Word gifFormat = GIFClipboardFormat();
    // Format names are matched without regard to case, so this spelling yields the same number and
    // not a second format.
    EXPECT_EQ(RegisterClipboardFormat("gif image"), gifFormat);
    EXPECT_EQ(GetClipboardFormatName(GIFClipboardFormat()), "GIF Image");
    TGIFImage gif;
    LoadBytes(gif, HandMadeGif());
    Word format = 0;
    uintptr_t data = 0;
    HPALETTE palette = nullptr;
    gif.SaveToClipboardFormat(format, data, palette);
    EXPECT_EQ(format, GIFClipboardFormat());
    // The block is exactly as long as the file, with no padding that would end up in the pasted
    // bytes.
    EXPECT_EQ(GlobalSize(data), HandMadeGif().size());
    TGIFImage pasted;
    pasted.LoadFromClipboardFormat(format, data, palette);
    EXPECT_EQ(SavedBytes(pasted), HandMadeGif());
    // The test frees the block itself; loading from it did not take it over.
    GlobalFree(data);
    EXPECT_THROW(pasted.LoadFromClipboardFormat(CF_BITMAP, 0, nullptr), EInvalidGraphic);
}

TEST(GIFImage, DamagedFilesAreRefused) {
    std::vector<Byte> huge = HandMadeGif();
    // Sizes are stored low byte first, so FF 7F is 32767. That claims over a billion pixels for a
    // file of 43 bytes, and it must be refused.
    huge[6] = 0xFF, huge[7] = 0x7F, huge[8] = 0xFF, huge[9] = 0x7F;      // a screen of 32767 x 32767
    huge[32] = 0xFF, huge[33] = 0x7F, huge[34] = 0xFF, huge[35] = 0x7F;  // and a frame as large
    std::vector<Byte> noImage = HandMadeGif();
    // 27 bytes keep the header, colour table and control block and drop the frame, so the file
    // ends properly but holds no picture.
    noImage.resize(27);  // the trailer right after the control block
    noImage.push_back(0x3B);
    for (const auto& file : {huge, noImage, std::vector<Byte>{'G', 'I', 'F'}}) {
        TGIFImage gif;
        // Another exception type would pass the handler by and fail the test, so damage has to
        // surface as EInvalidGraphic with this wording.
        try {
            LoadBytes(gif, file);
            ADD_FAILURE() << "a damaged file loaded";
        } catch (const EInvalidGraphic& e) {
            EXPECT_NE(std::string(e.what()).find("GIF image is not valid"), std::string::npos) << e.what();
        }
    }
}

TEST(GIFImage, EveryTruncationIsRefusedOrLoads) {
    // The hand-made file and an encoded gradient trade places between the two calls. The 8 x 8
    // gradient has 64 colours and fits a palette, while the 20 x 20 one has 400 and has to be
    // reduced first.
    CheckEveryPrefix<TGIFImage>(HandMadeGif(), EncodeGif(Gradient(8, 8)));
    CheckEveryPrefix<TGIFImage>(EncodeGif(Gradient(20, 20)), HandMadeGif());
}

}  // namespace
