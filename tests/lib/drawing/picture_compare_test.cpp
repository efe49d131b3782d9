// The reference comparison itself: within tolerance it passes, beyond it fails
// and leaves the actual picture and a difference picture behind.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include "picture_compare.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/png_snapshot.h"

namespace {

// Gives each test its own data and output folders and a reference named probe that equals
// FPicture. Tests then alter FPicture or ask for another name.
class PictureCompareTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's
        // folders.
        FRoot = std::filesystem::temp_directory_path() / ("qz_picture_compare_" + std::to_string(::getpid()));
        std::filesystem::create_directories(FRoot / "data" / "appearance");
        std::filesystem::create_directories(FRoot / "out");
        const char* data = std::getenv("QZ_TEST_DATA");
        const char* out = std::getenv("QZ_TEST_OUTPUT");
        // The values are copied because the pointers from getenv may not survive the setenv calls
        // below.
        FOldData = data ? data : "";
        FOldOut = out ? out : "";
        // Kept apart from the text, since an unset variable and an empty one both give an empty
        // string but must be restored differently.
        FHadData = data != nullptr;
        FHadOut = out != nullptr;
        setenv("QZ_TEST_DATA", (FRoot / "data").c_str(), 1);
        setenv("QZ_TEST_OUTPUT", (FRoot / "out").c_str(), 1);
        FPicture.SetSize(8, 8);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) FPicture.ScanLine(y)[x] = 0x406080;
        // The reference is written from the unchanged picture, so a later mismatch comes only from
        // what a test alters.
        SaveBitmapAsPng(FPicture.Handle(), (FRoot / "data" / "appearance" / "probe.png").string());
    }
    void TearDown() override {
        if (FHadData) setenv("QZ_TEST_DATA", FOldData.c_str(), 1);
        else unsetenv("QZ_TEST_DATA");
        if (FHadOut) setenv("QZ_TEST_OUTPUT", FOldOut.c_str(), 1);
        else unsetenv("QZ_TEST_OUTPUT");
        // Removes the reference together with everything the comparison wrote.
        std::filesystem::remove_all(FRoot);
    }
    std::filesystem::path FRoot;
    std::string FOldData, FOldOut;
    bool FHadData = false, FHadOut = false;
    TBitmap FPicture;
};

TEST_F(PictureCompareTest, WithinToleranceMatches) {
    FPicture.ScanLine(3)[3] = 0x446484;  // 4 per channel
    EXPECT_TRUE(MatchesReferencePicture(FPicture, "probe", 6));
    EXPECT_FALSE(std::filesystem::exists(FRoot / "out" / "probe-diff.png"));
}

TEST_F(PictureCompareTest, BeyondToleranceFailsAndWritesActualAndDifference) {
    // Only the red channel moves, from 0x40 to 0xFF, a distance of 191 in a single pixel; hence
    // the count of 1 in the message.
    FPicture.ScanLine(3)[3] = 0xFF6080;
    const ::testing::AssertionResult result = MatchesReferencePicture(FPicture, "probe", 6);
    EXPECT_FALSE(result);
    EXPECT_NE(std::string(result.message()).find("1 pixels differ"), std::string::npos) << result.message();
    EXPECT_TRUE(std::filesystem::exists(FRoot / "out" / "probe-actual.png"));
    EXPECT_TRUE(std::filesystem::exists(FRoot / "out" / "probe-diff.png"));
}

TEST_F(PictureCompareTest, MissingReferenceFails) {
    // The plain picture is expected even though the comparison fails, because it is saved before
    // the reference is looked up.
    EXPECT_FALSE(MatchesReferencePicture(FPicture, "absent", 6));
    EXPECT_TRUE(std::filesystem::exists(FRoot / "out" / "absent.png"));
}

}  // namespace
