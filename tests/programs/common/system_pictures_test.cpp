// The message boxes' pictures the builders write into the "System" images:
// one for each kind of message, each a mark of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "lib/foundation/packages/image_entry.h"
#include "lib/foundation/packages/image_package.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/rtl/streams.h"
#include "programs/common/system_pictures.h"

namespace {

struct TIconCase {
    const char* Kind;
    Integer Id;
};

// Image 2 + the message type, as the boxes ask for them.
constexpr TIconCase MessageIcons[] = {{"caution", 2}, {"error", 3}, {"information", 4}, {"confirmation", 5}};

struct TPicture {
    std::vector<TColor> Pixels;
    // The bottom-left pixel: the ground a picture leaves transparent.
    TColor Ground = TColor(0);
};

TPicture PictureOf(TQzPkgImages& package, const TIconCase& icon) {
    TPicture picture;
    const auto* image = package.Images().FindById(icon.Id);
    if (!image) return picture;
    TMemoryStream* stream = const_cast<TQzPkgImagesImage*>(image)->GetBitmapStream();
    if (!stream) return picture;
    stream->Seek(0, soBeginning);
    TBitmap bitmap;
    bitmap.LoadFromStream(*stream);
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x) picture.Pixels.push_back(bitmap.Canvas()->Pixels(x, y));
    if (bitmap.Height() > 0) picture.Ground = bitmap.Canvas()->Pixels(0, bitmap.Height() - 1);
    return picture;
}

TEST(SystemPictures, EveryKindOfMessageHasAPictureOfItsOwn) {
    TQzPkgImages package(nullptr);
    AddSystemPictures(package);
    std::vector<std::vector<TColor>> seen;
    for (const TIconCase& icon : MessageIcons) {
        const TPicture picture = PictureOf(package, icon);
        ASSERT_FALSE(picture.Pixels.empty()) << icon.Kind << " has no picture";
        size_t marked = 0;
        for (const TColor pixel : picture.Pixels) marked += pixel != picture.Ground;
        EXPECT_GT(marked, picture.Pixels.size() / 4) << icon.Kind << " shows too little";
        EXPECT_LT(marked, picture.Pixels.size()) << icon.Kind << " leaves no ground";
        for (const std::vector<TColor>& other : seen)
            EXPECT_NE(picture.Pixels, other) << icon.Kind << " repeats a picture";
        seen.push_back(picture.Pixels);
    }
}

// A disabled button shows the silhouette of its picture's marked pixels: a
// picture that marks its whole box then reads as a blank square.
TEST(SystemPictures, TheBarButtonsKeepTheirShapeWhenDisabled) {
    TQzPkgImages package(nullptr);
    AddSystemPictures(package);
    for (const TIconCase& icon : {TIconCase{"load", 43}, TIconCase{"save", 44}, TIconCase{"clear", 45}}) {
        const TPicture picture = PictureOf(package, icon);
        ASSERT_EQ(picture.Pixels.size(), 16u * 16u) << icon.Kind;
        int left = 16, top = 16, right = -1, bottom = -1, marked = 0;
        for (int index = 0; index < 16 * 16; ++index) {
            if (picture.Pixels[static_cast<size_t>(index)] == picture.Ground) continue;
            ++marked;
            left = std::min(left, index % 16);
            right = std::max(right, index % 16);
            top = std::min(top, index / 16);
            bottom = std::max(bottom, index / 16);
        }
        ASSERT_GT(marked, 0) << icon.Kind;
        EXPECT_LT(marked * 10, (right - left + 1) * (bottom - top + 1) * 9) << icon.Kind << " is a filled square";
    }
}

}  // namespace
