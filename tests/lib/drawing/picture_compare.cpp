/*
 * Writes a drawn bitmap to disk as a PNG and checks it pixel by pixel against a stored reference.
 * The picture is saved first, then the reference is located, loaded and checked for size, and only
 * then are the pixels compared. One pass over the rows both counts the differences and paints the
 * difference picture, which is saved only when the comparison fails. Two environment variables
 * choose the folders for output and references.
 */
#include "picture_compare.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/png_image.h"
#include "platform/graphics/png_snapshot.h"

namespace {

// Returns the largest difference of the three low bytes, not their sum, so the tolerance applies
// to each channel separately. 0x406080 against 0x446484 gives 4. The top byte is never looked at.
int ChannelDistance(uint32_t a, uint32_t b) {
    int worst = 0;
    for (int shift = 0; shift < 24; shift += 8)
        worst = std::max(worst, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
    return worst;
}

// Decodes through a PNG object into a bitmap, because the comparison reads rows with ScanLine. The
// caller owns the result.
std::unique_ptr<TBitmap> LoadReference(const std::filesystem::path& file) {
    TPNGImage png;
    png.LoadFromFile(file.string());
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->Assign(&png);
    return bitmap;
}

}  // namespace

String PictureOutputFile(const String& name) {
    const char* folder = std::getenv("QZ_TEST_OUTPUT");
    const std::filesystem::path dir = folder ? std::filesystem::path(folder) : std::filesystem::temp_directory_path();
    // An existing folder is no error here, so callers can save to the returned path at once.
    std::filesystem::create_directories(dir);
    return (dir / name).string();
}

::testing::AssertionResult MatchesReferencePicture(TBitmap& picture, const String& name, int tolerance) {
    // Saved before any check, so a run without reference data or with a missing reference still
    // leaves a picture to look at.
    SaveBitmapAsPng(picture.Handle(), PictureOutputFile(name + ".png"));
    const char* data = std::getenv("QZ_TEST_DATA");
    if (!data) return ::testing::AssertionSuccess() << "no QZ_TEST_DATA: picture written, not compared";
    const std::filesystem::path reference = std::filesystem::path(data) / "appearance" / (name + ".png");
    if (!std::filesystem::exists(reference))
        return ::testing::AssertionFailure() << "no reference picture " << reference.string()
                                             << "; look at the new one and run scripts/pictures --accept";
    std::unique_ptr<TBitmap> expected = LoadReference(reference);
    // The loop below walks both bitmaps with the picture's width and height, so unequal sizes must
    // return before it; a smaller reference would be read past its end.
    if (expected->Width() != picture.Width() || expected->Height() != picture.Height()) {
        SaveBitmapAsPng(picture.Handle(), PictureOutputFile(name + "-actual.png"));
        return ::testing::AssertionFailure() << name << ": size " << picture.Width() << "x" << picture.Height()
                                             << ", reference " << expected->Width() << "x" << expected->Height();
    }
    TBitmap diff;
    diff.SetSize(picture.Width(), picture.Height());
    int differing = 0, worst = 0, firstX = -1, firstY = -1;
    for (int y = 0; y < picture.Height(); ++y) {
        const uint32_t* a = picture.ScanLine(y);
        const uint32_t* b = expected->ScanLine(y);
        uint32_t* d = diff.ScanLine(y);
        for (int x = 0; x < picture.Width(); ++x) {
            const int distance = ChannelDistance(a[x] & 0xFFFFFF, b[x] & 0xFFFFFF);
            worst = std::max(worst, distance);
            // A distance equal to the tolerance still passes.
            const bool bad = distance > tolerance;
            // Differences in red over a faded copy of the picture.
            d[x] = bad ? 0xFF0000u : ((a[x] & 0xFEFEFE) >> 1) | 0x808080u;
            // The counter is raised only for bad pixels, and its old value of 0 marks the first
            // one in row order.
            if (bad && differing++ == 0) {
                firstX = x;
                firstY = y;
            }
        }
    }
    if (differing == 0) return ::testing::AssertionSuccess();
    SaveBitmapAsPng(picture.Handle(), PictureOutputFile(name + "-actual.png"));
    SaveBitmapAsPng(diff.Handle(), PictureOutputFile(name + "-diff.png"));
    return ::testing::AssertionFailure() << name << ": " << differing << " pixels differ by more than " << tolerance
                                         << " (worst " << worst << ", first at " << firstX << "," << firstY << "); see "
                                         << name << "-diff.png";
}
