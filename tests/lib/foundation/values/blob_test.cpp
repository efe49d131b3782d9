/*
 * Checks saving a blob to a file and loading it back, using a small text holder as the blob. The
 * holder overrides the stream methods, and the inherited SaveToFile and LoadFromFile reach the
 * text through them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "lib/foundation/values/blob.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/streams.h"

namespace {

// A text content holder, as the memo's.
class TTextBlob : public TQzBlob {
    QZ_OBJECT(TTextBlob, TQzBlob)
public:
    String Text;
    bool FailSaving = false;

    void Clear() override { Text.clear(); }
    bool IsEmpty() const override { return Text.empty(); }
    void LoadFromStream(TStream& stream) override {
        // Takes what is left from the current position, so a load may start in the middle of a
        // stream.
        Text.assign(static_cast<size_t>(stream.Size() - stream.Position()), '\0');
        stream.ReadBuffer(Text.data(), static_cast<Int64>(Text.size()));
    }
    void SaveToStream(TStream& stream) override {
        stream.WriteBuffer(Text.data(), static_cast<Int64>(Text.size()));
        // Raises after the bytes are written, when a save straight into the target would already
        // have destroyed the old content.
        if (FailSaving) throw EWriteError("Stream write error");
    }
};

TEST(Blob, FilesRoundTripAndAFailedSaveKeepsTheOldFile) {
    const auto folder = std::filesystem::temp_directory_path() / ("qz_blob_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const String file = (folder / "memo.txt").string();

    TTextBlob blob;
    blob.Text = "first";
    blob.SaveToFile(file);
    TTextBlob read;
    read.LoadFromFile(file);
    EXPECT_EQ(read.Text, "first");

    blob.Text = "second, longer";
    blob.FailSaving = true;
    EXPECT_THROW(blob.SaveToFile(file), EWriteError);
    read.LoadFromFile(file);
    EXPECT_EQ(read.Text, "first");
    // One entry means that the failed save left no second file beside memo.txt.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 1);

    EXPECT_THROW(read.LoadFromFile((folder / "missing.txt").string()), EFOpenError);
    EXPECT_EQ(read.Text, "first");
    std::filesystem::remove_all(folder);
}

}  // namespace
QZ_DEFINE_CLASS(TTextBlob)
