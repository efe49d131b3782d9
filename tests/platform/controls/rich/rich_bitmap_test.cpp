// Device-dependent bitmaps in rich text (\wbitmap), as early editors wrote
// them: decoded to their pixels, drawn, and refused when damaged.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/controls/rich/rich_bitmap.h"
#include "platform/controls/rich/rich_edit.h"
#include "platform/controls/rich/rich_objects.h"
#include "platform/controls/rich/rtf_reader.h"
#include "platform/controls/rich/rtf_writer.h"
#include "platform/graphics/bitmap.h"
#include "platform/rtl/exceptions.h"
#include "tests/platform/controls/edit_fixture.h"

namespace {

std::string Bytes(const char* hex) {
    std::string out;
    for (const char* p = hex; p[0] && p[1]; p += 2) out += static_cast<char>(std::stoi(std::string(p, 2), nullptr, 16));
    return out;
}

TRichPicture DeviceBitmap(int width, int height, int bits, int widthBytes, const char* hex) {
    TRichPicture picture;
    picture.Kind = rpkBitmap;
    picture.Width = width;
    picture.Height = height;
    picture.BitsPerPixel = bits;
    picture.BitmapWidthBytes = widthBytes;
    picture.Data = Bytes(hex);
    return picture;
}

// The pixels row by row, as 0x00RRGGBB.
std::vector<uint32_t> PixelsOf(TBitmap& bitmap) {
    std::vector<uint32_t> pixels;
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x) pixels.push_back(bitmap.ScanLine(y)[x] & 0xFFFFFF);
    return pixels;
}

TEST(RichDeviceBitmap, DecodesEachDepthOldEditorsWrote) {
    struct TCase {
        const char* name;
        TRichPicture picture;
        std::vector<uint32_t> pixels;
    };
    const TCase cases[] = {
        // Top row first; blue, green, red bytes.
        {"24-bit", DeviceBitmap(2, 2, 24, 6, "0000ff00ff00ff0000ffffff"), {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF}},
        // A set bit is white; rows padded to a word.
        {"monochrome", DeviceBitmap(2, 2, 1, 2, "80004000"), {0xFFFFFF, 0x000000, 0x000000, 0xFFFFFF}},
        {"monochrome, width from the bits",
         DeviceBitmap(9, 1, 1, 0, "ff00"),
         {0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0x000000}},
        // The standard sixteen colours: 9 red, 12 blue; the high nibble first.
        {"4-bit", DeviceBitmap(3, 1, 4, 2, "9cf0"), {0xFF0000, 0x0000FF, 0xFFFFFF}},
        // The standard 256: black first, white last.
        {"8-bit", DeviceBitmap(2, 1, 8, 2, "00ff"), {0x000000, 0xFFFFFF}},
        // Rows longer than their pixels: the rest of each row is skipped.
        {"wide rows", DeviceBitmap(1, 2, 24, 4, "0000ff00ff000000"), {0xFF0000, 0x0000FF}},
    };
    for (const TCase& c : cases) {
        std::shared_ptr<TBitmap> bitmap = DecodeDeviceBitmap(c.picture);
        ASSERT_NE(bitmap, nullptr) << c.name;
        EXPECT_EQ(bitmap->Width(), c.picture.Width) << c.name;
        EXPECT_EQ(bitmap->Height(), c.picture.Height) << c.name;
        EXPECT_EQ(PixelsOf(*bitmap), c.pixels) << c.name;
    }
}

TEST(RichDeviceBitmap, DamagedBitmapsRaiseThePictureError) {
    const char* const damaged[] = {
        "\\wbmbitspixel24\\wbmwidthbytes6 0000ff00ff00ff0000ff",      // a row short
        "\\wbmbitspixel24\\wbmwidthbytes4 0000ff00ff00ff0000ffffff",  // rows shorter than their pixels
        "\\wbmbitspixel16\\wbmwidthbytes4 0000000000000000",          // no such depth here
        "\\wbmbitspixel1\\wbmplanes4\\wbmwidthbytes2 00000000",       // planes
        "\\wbmbitspixel1\\wbmwidthbytes-2 00000000",
    };
    for (const char* words : damaged) {
        const std::string rtf = std::string("{\\rtf1 a{\\pict\\wbitmap0\\picw2\\pich2") + words + "}b}";
        EXPECT_THROW(ReadRichText(rtf), EInvalidGraphic) << words;
    }
    for (const char* size : {"\\picw0\\pich2", "\\picw2\\pich-1", "\\picw2000000000\\pich2000000000"})
        EXPECT_THROW(ReadRichText(std::string("{\\rtf1{\\pict\\wbitmap0") + size + " 00000000}}"), EInvalidGraphic)
            << size;
}

std::string SampleFile(const char* name) {
    const char* folder = std::getenv("QZ_TEST_DATA");
    const std::filesystem::path data =
        folder ? std::filesystem::path(folder)
               : std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "data";
    std::ifstream in(data / "rich" / name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

TEST(RichDeviceBitmap, TheSampleFileGoesThroughWritingUnchanged) {
    const TRichDocument read = ReadRichText(SampleFile("old_bitmaps.rtf"));
    const TRichObject* mono = nullptr;
    for (int i = 0; i < read.Length() && !mono; ++i) mono = read.ObjectAt(i);
    ASSERT_NE(mono, nullptr);
    EXPECT_EQ(mono->Picture().Kind, rpkBitmap);
    EXPECT_EQ(mono->Picture().Data, Bytes("80004000"));
    EXPECT_TRUE(ReadRichText(WriteRichText(read)) == read);
}

class TRichBitmapEditTest : public TEditTest {};

TEST_F(TRichBitmapEditTest, AFileOfOldBitmapsShowsTheirPixels) {
    const std::string rtf = SampleFile("old_bitmaps.rtf");
    ASSERT_FALSE(rtf.empty()) << "the sample file";
    TRichEdit* edit = NewEdit<TRichEdit>("", 300, 180);
    edit->LoadRichText(rtf);
    Settle();
    Display->SaveWindowPng(Form->Handle(), TestOutputFile("rich_old_bitmaps.png"));

    std::vector<int> pictures;
    for (int i = 0; i < edit->Document().Length(); ++i)
        if (edit->Document().ObjectAt(i)) pictures.push_back(i);
    ASSERT_EQ(pictures.size(), 4u);

    // The middle of each quarter of the 32 x 32 colour picture.
    // The picture is the highest thing on its line: its top is the line's.
    const TPoint corner = LParamToPoint(edit->Perform(EM_POSFROMCHAR, WPARAM(pictures[1])));
    struct TQuarter {
        int x, y;
        COLORREF color;
    };
    const TQuarter quarters[] = {{8, 8, 0x0000FF}, {24, 8, 0x00FF00}, {8, 24, 0xFF0000}, {24, 24, 0xFFFFFF}};
    for (const TQuarter& q : quarters) {
        const TPoint screen = edit->ClientToScreen(TPoint{corner.X + q.x, corner.Y + q.y});
        EXPECT_EQ(Display->GetScreenPixel(screen.X, screen.Y), q.color) << q.x << "," << q.y;
    }

    // A damaged one leaves the content as it was.
    const String text = edit->Text();
    EXPECT_THROW(edit->LoadRichText("{\\rtf1{\\pict\\wbitmap0\\picw2\\pich2\\wbmbitspixel24\\wbmwidthbytes6 0000ff}}"),
                 EInvalidGraphic);
    EXPECT_EQ(edit->Text(), text);
}

}  // namespace
