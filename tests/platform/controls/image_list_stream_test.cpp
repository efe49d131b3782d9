// Image lists in text form files: the published properties and the images
// themselves in the binary property "Bitmap".
#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <vector>

#include "form_file_text.h"
#include "platform/controls/data_module.h"
#include "platform/controls/image_list.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/rtl/exceptions.h"

namespace {

// The block of one 2 x 1 image: a red pixel drawn, then a blue one left out.
std::vector<Byte> RedAndHiddenBlue() {
    return {
        'Q', 'Z', 'I', 'L',        // magic
        1,   0,                    // version
        2,   0,   0,   0,          // width
        1,   0,   0,   0,          // height
        1,   0,   0,   0,          // count
        0xFF, 0,  0,   0,          // pixel (0, 0): red
        0,   0,   0xFF, 0,         // pixel (1, 0): blue
        0,   1,                    // mask: drawn, left out
    };
}

// Two digits for each byte, high half first and in upper case: 0x7F becomes 7F. The layout test
// compares this text with the writer's digits exactly, so letter case is part of what it checks.
String Hex(const std::vector<Byte>& bytes) {
    static const char digits[] = "0123456789ABCDEF";
    String text;
    for (Byte b : bytes) {
        text += digits[b >> 4];
        text += digits[b & 15];
    }
    return text;
}

// The text sets nothing but Bitmap, neither Width nor Height, so a size that changes on reading it
// comes from the block. An empty block gives Bitmap = {}.
String ListText(const std::vector<Byte>& block) {
    return "object ImageList1: TImageList\n  Bitmap = {" + Hex(block) + "}\nend\n";
}

// The hexadecimal digits of the first binary value of a text form file.
String BinaryDigits(const String& text) {
    const auto open = text.find('{');
    // When there is no opening brace, open is npos; a search from there finds nothing either, so
    // the one check below covers both braces.
    const auto close = text.find('}', open);
    if (open == String::npos || close == String::npos) return String();
    String digits;
    for (char c : text.substr(open + 1, close - open - 1))
        if (!std::isspace(static_cast<unsigned char>(c))) digits += c;
    return digits;
}

std::unique_ptr<TBitmap> Filled(int width, int height, TColor color) {
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetSize(width, height);
    bitmap->Canvas()->Brush()->SetColor(color);
    bitmap->Canvas()->FillRect({0, 0, width, height});
    return bitmap;
}

// What image `index` of `list` leaves on a target of `background`.
std::vector<TColor> Drawn(TCustomImageList& list, int index, TColor background) {
    // The target is exactly one image in size and the result runs row by row, so pixel (x, y) is
    // at y * width + x. A left-out pixel shows up as the background colour.
    auto target = Filled(list.Width(), list.Height(), background);
    list.Draw(target->Canvas(), 0, 0, index);
    std::vector<TColor> pixels;
    for (int y = 0; y < list.Height(); ++y)
        for (int x = 0; x < list.Width(); ++x) pixels.push_back(target->Canvas()->Pixels(x, y));
    return pixels;
}

TEST(ImageListStream, TheImagesAreWrittenInTheDocumentedLayout) {
    TImageList list(nullptr);
    list.SetName("ImageList1");
    list.SetWidth(2);
    list.SetHeight(1);
    auto image = Filled(2, 1, clRed);
    image->Canvas()->SetPixels(1, 0, clBlue);
    // Blue is the key colour, so pixel (1, 0) gets mask byte 1, yet the expected block still holds
    // its blue: the colour of a left-out pixel is stored too.
    list.AddMasked(image.get(), clBlue);
    EXPECT_EQ(BinaryDigits(WriteFormText(&list)), Hex(RedAndHiddenBlue()));
}

TEST(ImageListStream, AHandMadeBlockReadsAsItSays) {
    TImageList list(nullptr);
    int changes = 0;
    list.OnChange = [&](TObject*) { ++changes; };
    ReadFormText(&list, ListText(RedAndHiddenBlue()));
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Width(), 2);
    EXPECT_EQ(list.Height(), 1);
    EXPECT_EQ(Drawn(list, 0, clLime), (std::vector<TColor>{clRed, clLime}));
    // How many notices a read sends is left open; it must send at least one.
    EXPECT_GT(changes, 0);
}

// A list with masked images goes into a form file and comes back with the
// same pixels drawn and the same pixels left out.
TEST(ImageListStream, MaskedImagesComeBackTheSame) {
    TDataModule form(nullptr);
    form.SetName("Form1");
    auto* list = new TImageList(&form);
    list->SetName("Images");
    list->SetWidth(4);
    list->SetHeight(3);
    list->SetBkColor(clYellow);
    list->SetBlendColor(clNavy);
    list->SetDrawingStyle(dsTransparent);
    // Keyed out by colour: a white square with a fuchsia corner.
    auto keyed = Filled(4, 3, clWhite);
    keyed->Canvas()->SetPixels(0, 0, clFuchsia);
    list->AddMasked(keyed.get(), clFuchsia);
    // Two images side by side, masked by a bitmap that hides the middle column of each.
    auto pair = Filled(8, 3, clGreen);
    // Column 5 of the 8-wide pair is column 1 of its second image, which becomes image 2 of the
    // list; the check on element 4 + 1 below looks for this pixel.
    pair->Canvas()->SetPixels(5, 1, clMaroon);
    auto mask = Filled(8, 3, clBlack);
    for (int y = 0; y < 3; ++y) {
        // White in a mask leaves a pixel out, black draws it. Columns 1 and 6 are column 1 of the
        // first image and column 2 of the second (6 - 4), so the two masks differ and a swap would
        // show.
        mask->Canvas()->SetPixels(1, y, clWhite);
        mask->Canvas()->SetPixels(6, y, clWhite);
    }
    list->Add(pair.get(), mask.get());
    ASSERT_EQ(list->Count(), 3);

    const String written = WriteFormText(&form);
    for (const char* line : {"object Images: TImageList", "Width = 4", "Height = 3", "BkColor = clYellow",
                             "BlendColor = clNavy", "DrawingStyle = dsTransparent", "Bitmap = {"})
        EXPECT_NE(written.find(line), String::npos) << line << "\n" << written;

    TDataModule copy(nullptr);
    ReadFormText(&copy, written);
    auto* read = As<TImageList>(copy.FindComponent("Images"));
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(read->Count(), 3);
    EXPECT_EQ(read->BkColor(), clYellow);
    EXPECT_EQ(read->DrawingStyle(), dsTransparent);
    // Two backgrounds tell a left-out pixel from one drawn in the background's colour: the first
    // changes with the background, the second does not.
    for (int i = 0; i < 3; ++i)
        for (TColor background : {clLime, clBlack})
            EXPECT_EQ(Drawn(*read, i, background), Drawn(*list, i, background)) << "image " << i;
    EXPECT_EQ(Drawn(*read, 0, clLime)[0], clLime) << "the keyed corner is left out";
    EXPECT_EQ(Drawn(*read, 2, clLime)[2], clLime) << "the masked column is left out";
    EXPECT_EQ(Drawn(*read, 2, clLime)[4 + 1], clMaroon);
    // Writing the copy again also covers what is not compared above, such as BlendColor and the
    // names.
    EXPECT_EQ(WriteFormText(&copy), written);
}

TEST(ImageListStream, AnEmptyListWritesNoBlock) {
    TImageList list(nullptr);
    list.SetName("ImageList1");
    EXPECT_EQ(WriteFormText(&list).find("Bitmap"), String::npos);
}

// A list written against the list it descends from carries its images only
// when they differ.
TEST(ImageListStream, ADescendantWritesItsImagesOnlyWhenTheyDiffer) {
    auto newList = [] {
        auto list = std::make_unique<TImageList>(nullptr);
        list->SetName("ImageList1");
        list->SetWidth(2);
        list->SetHeight(1);
        // The temporary bitmap is gone after this statement, so the list has to keep the pixels
        // itself. With clNone as the key no pixel is left out.
        list->AddMasked(Filled(2, 1, clRed).get(), clNone);
        return list;
    };
    auto ancestor = newList();
    auto same = newList();
    EXPECT_EQ(WriteDescendentFormText(same.get(), ancestor.get()).find("Bitmap"), String::npos);
    auto other = newList();
    other->AddMasked(Filled(2, 1, clBlue).get(), clNone);
    EXPECT_NE(WriteDescendentFormText(other.get(), ancestor.get()).find("Bitmap"), String::npos);
}

// Every damaged block raises the stream's error and leaves the list holding
// what it held.
TEST(ImageListStream, ADamagedBlockIsRefusedAndChangesNothing) {
    using Bytes = std::vector<Byte>;
    // Overwrites bytes in place from offset `at`. The copy does not grow the block, so `at` plus
    // the number of bytes must stay within its 28 bytes.
    auto with = [](size_t at, std::initializer_list<Byte> bytes) {
        Bytes block = RedAndHiddenBlue();
        std::copy(bytes.begin(), bytes.end(), block.begin() + long(at));
        return block;
    };
    auto cut = [](size_t size) {
        Bytes block = RedAndHiddenBlue();
        block.resize(size);
        return block;
    };
    Bytes longer = RedAndHiddenBlue();
    longer.push_back(0);
    struct Case {
        const char* what;
        Bytes block;
    };
    // Offsets in the block: magic 0, version 4, width 6, height 10, count 14, pixels 18, mask 26.
    // So cut(17) is one byte short of a header, 21 is the fourth byte of the red pixel and 27 the
    // last mask byte. With width and height both 0x7FFFFFFF, four colour bytes and a mask byte for
    // each pixel exceed even 64 bits.
    const Case cases[] = {
        {"no bytes", {}},
        {"the header cut short", cut(17)},
        {"another magic", with(0, {'X'})},
        {"an unknown version", with(4, {2})},
        {"no width", with(6, {0, 0, 0, 0})},
        {"a negative height", with(10, {0xFF, 0xFF, 0xFF, 0xFF})},
        {"a negative count", with(14, {0xFF, 0xFF, 0xFF, 0xFF})},
        {"one image more than there is", with(14, {2})},
        {"no images but bytes for one", with(14, {0})},
        {"the count at its largest", with(14, {0xFF, 0xFF, 0xFF, 0x7F})},
        {"sizes whose product overflows", with(6, {0xFF, 0xFF, 0xFF, 0x7F, 0xFF, 0xFF, 0xFF, 0x7F})},
        {"the last mask byte missing", cut(RedAndHiddenBlue().size() - 1)},
        {"a byte after the last image", longer},
        {"a pixel that is not a plain colour", with(21, {0x80})},
        {"a mask byte that is neither 0 nor 1", with(27, {2})},
    };
    for (const Case& c : cases) {
        TImageList list(nullptr);
        // The list starts at 3 x 3, unlike the block's 2 x 1, so a size taken over before the
        // block is refused would be seen below.
        list.SetWidth(3);
        list.SetHeight(3);
        list.AddMasked(Filled(3, 3, clPurple).get(), clNone);
        int changes = 0;
        // Attached after the list is filled, so the count covers the read alone.
        list.OnChange = [&](TObject*) { ++changes; };
        try {
            ReadFormText(&list, ListText(c.block));
            ADD_FAILURE() << c.what << ": read";
        } catch (const EReadError& e) {
            EXPECT_NE(e.Message().find("Invalid stream format"), String::npos) << c.what << ": " << e.Message();
        }
        EXPECT_EQ(list.Count(), 1) << c.what;
        EXPECT_EQ(list.Width(), 3) << c.what;
        // Element 4 is the centre of the 3 x 3 image: row 1 * 3 + column 1.
        EXPECT_EQ(Drawn(list, 0, clLime)[4], clPurple) << c.what;
        EXPECT_EQ(changes, 0) << c.what;
    }
}

}  // namespace
