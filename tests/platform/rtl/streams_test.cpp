/*
 * Checks streams kept in memory, in a string and in a file: reading, writing, seeking, resizing,
 * copying and the errors raised. The InMemoryStream tests work through TStream and run once for
 * each kind that Make can build. FileStreamTest starts each test with a file holding "original".
 * Its inner blocks matter, because a stream gives up its file and its lock when it is destroyed,
 * and the checks after a block count on that.
 */
#include "platform/rtl/streams.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <vector>

#include "platform/rtl/exceptions.h"
#include "tests/platform/rtl/rtl_test_support.h"

namespace {

// Takes the bytes from the start of the block whatever the position is, and does not move it.
String Contents(const TMemoryStream& stream) {
    return String(static_cast<const char*>(stream.Memory()), static_cast<size_t>(stream.Size()));
}

// A file that cannot be opened reads as empty text, so the comparison fails instead of throwing.
String FileText(const String& fileName) {
    std::ifstream in(fileName, std::ios::binary);
    return String(std::istreambuf_iterator<char>(in), {});
}

// Memory and string streams share one contract; each test runs on both.
class InMemoryStream : public testing::TestWithParam<const char*> {
protected:
    std::unique_ptr<TStream> Make() {
        // Any parameter but "memory" makes a string stream, so a further kind needs a branch here
        // besides its name in the instantiation.
        if (String(GetParam()) == "memory") return std::make_unique<TMemoryStream>();
        return std::make_unique<TStringStream>();
    }
};

TEST_P(InMemoryStream, ReadsWhatWasWrittenAndStopsAtTheEnd) {
    auto stream = Make();
    stream->WriteBuffer("hello world", 11);
    EXPECT_EQ(stream->Position(), 11);
    EXPECT_EQ(stream->Size(), 11);
    // Offsets from the end are negative to go back: 11 - 5 = 6, the start of "world".
    EXPECT_EQ(stream->Seek(-5, soEnd), 6);
    char buffer[16] = {};
    // Read may deliver less than asked, here 5 of 16, and returns 0 at the end. ReadBuffer below
    // wants the full count and raises otherwise.
    EXPECT_EQ(stream->Read(buffer, 16), 5);
    EXPECT_EQ(String(buffer, 5), "world");
    EXPECT_EQ(stream->Read(buffer, 16), 0);
    EXPECT_EQ(stream->Seek(-6, soCurrent), 5);
    EXPECT_EQ(stream->Read(buffer, 0), 0);
    EXPECT_EQ(stream->Read(buffer, -3), 0);
    stream->SetPosition(0);
    ExpectError<EReadError>([&] { stream->ReadBuffer(buffer, 12); }, "Stream read error");
    // Set again after the failure, so that nothing here depends on where a failed read leaves the
    // position.
    stream->SetPosition(0);
    stream->ReadBuffer(buffer, 11);
    EXPECT_EQ(String(buffer, 11), "hello world");
}

TEST_P(InMemoryStream, WritingPastTheEndFillsTheGapWithZeros) {
    auto stream = Make();
    stream->WriteBuffer("ab", 2);
    EXPECT_EQ(stream->Seek(3, soCurrent), 5);
    EXPECT_EQ(stream->Size(), 2);  // seeking alone does not grow it
    char buffer[8];
    EXPECT_EQ(stream->Read(buffer, 8), 0);
    // One byte written at position 5 makes the size 6, and offsets 2 to 4, never written, must
    // read as zeros.
    stream->WriteBuffer("z", 1);
    EXPECT_EQ(stream->Size(), 6);
    stream->SetPosition(0);
    stream->ReadBuffer(buffer, 6);
    // The explicit length is needed: without it the String would end at the first zero byte.
    EXPECT_EQ(String(buffer, 6), String("ab\0\0\0z", 6));
}

TEST_P(InMemoryStream, SetSizeZeroFillsAndPullsThePositionBack) {
    auto stream = Make();
    stream->WriteBuffer("abcdef", 6);
    stream->SetSize(3);
    // Position 6 lies outside the new size of 3 and moves to the new end.
    EXPECT_EQ(stream->Position(), 3);
    stream->SetPosition(1);
    // The size grows back over the place of the old "de"; those bytes must read as zeros and not
    // reappear.
    stream->SetSize(5);
    EXPECT_EQ(stream->Position(), 1);  // kept while inside
    char buffer[5];
    stream->SetPosition(0);
    stream->ReadBuffer(buffer, 5);
    EXPECT_EQ(String(buffer, 5), String("abc\0\0", 5));
}

TEST_P(InMemoryStream, WildPositionsAndSizesRaise) {
    auto stream = Make();
    stream->WriteBuffer("abc", 3);
    ExpectError<EStreamError>([&] { stream->Seek(-4, soEnd); }, "Invalid stream position");
    ExpectError<EStreamError>([&] { stream->Seek(-1, soBeginning); }, "Invalid stream position");
    // A refused seek leaves the position where it was.
    EXPECT_EQ(stream->Position(), 3);
    ExpectError<EStreamError>([&] { stream->SetSize(-1); }, "Invalid stream size");
    ExpectError<EStreamError>([&] { stream->SetSize(Int64{1} << 40); }, "Out of memory while expanding memory stream");
    // A position far past the end is allowed as long as it fits an Int64; adding 10 to this one
    // would overflow. Writing one byte here would end exactly at INT64_MAX, so that write fails
    // for lack of memory and not because of the position, and the size stays 3.
    stream->Seek(INT64_MAX - 1, soBeginning);
    ExpectError<EStreamError>([&] { stream->Seek(10, soCurrent); }, "Invalid stream position");
    ExpectError<EStreamError>([&] { stream->Write("x", 1); }, "Out of memory while expanding memory stream");
    EXPECT_EQ(stream->Size(), 3);
}

TEST_P(InMemoryStream, CopyFromWithCountZeroCopiesTheWholeSource) {
    TMemoryStream source;
    source.WriteBuffer("0123456789", 10);
    source.SetPosition(4);
    auto target = Make();
    target->WriteBuffer(">", 1);
    // Count 0 rewinds the source first: all 10 bytes come over although its position was 4. Any
    // other count starts at the current position, so 3 bytes from position 2 are "234".
    EXPECT_EQ(target->CopyFrom(source, 0), 10);
    EXPECT_EQ(source.Position(), 10);
    source.SetPosition(2);
    EXPECT_EQ(target->CopyFrom(source, 3), 3);  // from the position on
    EXPECT_EQ(source.Position(), 5);
    // Only 5 bytes are left after position 5.
    ExpectError<EReadError>([&] { target->CopyFrom(source, 6); }, "Stream read error");
    // 14 = 1 + 10 + 3, the bytes of the copies that succeeded. What the failed copy may have added
    // lies behind them and is not checked.
    char buffer[14];
    target->SetPosition(0);
    target->ReadBuffer(buffer, 14);
    EXPECT_EQ(String(buffer, 14), ">0123456789234");
}

INSTANTIATE_TEST_SUITE_P(Streams, InMemoryStream, testing::Values("memory", "string"));

TEST(MemoryStream, CapacityGrowsAheadOfTheSize) {
    TMemoryStream stream;
    EXPECT_EQ(stream.Memory(), nullptr);
    // Collects the distinct capacities, so its size tells how often the block grew. Doubling from
    // one byte would reach a million in about 20 steps.
    std::set<Int64> capacities;
    for (int i = 0; i < 1000000; ++i) {
        stream.WriteBuffer("x", 1);
        capacities.insert(stream.Capacity());
        ASSERT_GE(stream.Capacity(), stream.Size());
    }
    // Growing by a fixed step would take thousands of steps.
    EXPECT_LT(capacities.size(), 40u);
    stream.Clear();
    EXPECT_EQ(stream.Size(), 0);
    // Clear gives up the block too, where setting the size alone would not have to.
    EXPECT_EQ(stream.Capacity(), 0);
    EXPECT_EQ(stream.Position(), 0);
}

TEST(MemoryStream, WritingItsOwnBytesIntoItselfIsSafe) {
    TMemoryStream stream;
    stream.WriteBuffer("abc", 3);
    for (int i = 0; i < 12; ++i) stream.SaveToStream(stream);  // each pass doubles it, moving the block
    // Twelve doublings of 3 bytes: 3 * 4096 = 12288. The source bytes lie in the very block that
    // grows, so they must stay readable while it moves.
    EXPECT_EQ(stream.Size(), 3 << 12);
    EXPECT_EQ(Contents(stream).substr(0, 9), "abcabcabc");
    EXPECT_EQ(Contents(stream).substr((3 << 12) - 3), "abc");

    TStringStream text("xyz");
    // A string stream starts at position 0 even when it is built with text; without this seek the
    // first write would overwrite "xyz".
    text.Seek(0, soEnd);
    for (int i = 0; i < 12; ++i) text.WriteString(text.DataString());
    EXPECT_EQ(text.Size(), 3 << 12);
    EXPECT_EQ(text.DataString().substr((3 << 12) - 6), "xyzxyz");
}

TEST(MemoryStream, LoadFromStreamReplacesAllAndRewinds) {
    TStringStream source("payload");
    // The position of the source must not matter: the load takes "payload" from its first byte.
    // The longer old contents must leave no tail behind.
    source.SetPosition(3);
    TMemoryStream stream;
    stream.WriteBuffer("old contents", 12);
    stream.LoadFromStream(source);
    EXPECT_EQ(Contents(stream), "payload");
    EXPECT_EQ(stream.Position(), 0);
}

TEST(StringStream, ReadsAndWritesStrings) {
    TStringStream stream("abcdef");
    EXPECT_EQ(stream.ReadString(2), "ab");
    // Writes replace at the position and do not insert: "cd" becomes "XY". Only at the end, as
    // with "!" below, does the text grow.
    stream.WriteString("XY");
    EXPECT_EQ(stream.DataString(), "abXYef");
    EXPECT_EQ(stream.ReadString(10), "ef");
    EXPECT_EQ(stream.ReadString(10), "");
    stream.WriteString("!");
    EXPECT_EQ(stream.DataString(), "abXYef!");
}

// ---- files ----

class FileStreamTest : public testing::Test {
protected:
    void SetUp() override {
        // The name is the same for each test, so two of these tests must not run at once on the
        // same folder.
        FFileName = (OutputFolder() / "file_stream_test.bin").string();
        // The temporary stream closes at the end of this statement, which puts the text in the
        // file before the test opens it.
        std::ofstream(FFileName, std::ios::binary) << "original";
    }
    void TearDown() override { std::filesystem::remove(FFileName); }

    String FFileName;
};

TEST_F(FileStreamTest, ReadsWritesSeeksAndResizes) {
    {
        TFileStream stream(FFileName, fmOpenReadWrite | fmShareExclusive);
        EXPECT_EQ(stream.Size(), 8);
        stream.Seek(0, soEnd);
        stream.WriteBuffer(" text", 5);
        EXPECT_EQ(stream.Size(), 13);
        // 13 - 4 = 9, the first byte of "text" after the blank.
        EXPECT_EQ(stream.Seek(-4, soCurrent), 9);
        char buffer[8] = {};
        EXPECT_EQ(stream.Read(buffer, 8), 4);
        EXPECT_EQ(String(buffer, 4), "text");
        ExpectError<EStreamError>([&] { stream.Seek(-1, soBeginning); }, "Invalid stream position");
        // Reading left the position at 13; cutting the file to 4 bytes has to bring it back to 4.
        stream.SetSize(4);
        EXPECT_EQ(stream.Position(), 4);
        EXPECT_EQ(stream.Size(), 4);
    }
    EXPECT_EQ(FileText(FFileName), "orig");
}

TEST_F(FileStreamTest, CreateEmptiesAndWritingAReadOnlyStreamFails) {
    {
        TFileStream stream(FFileName, fmCreate);
        EXPECT_EQ(stream.Size(), 0);
        stream.WriteBuffer("new", 3);
    }
    EXPECT_EQ(FileText(FFileName), "new");
    TFileStream reader(FFileName, fmOpenRead | fmShareDenyNone);
    // The read-only mode shows up at the write, not at the opening.
    ExpectError<EWriteError>([&] { reader.WriteBuffer("x", 1); }, "Stream write error");
}

TEST_F(FileStreamTest, ErrorsNameTheFileAndTheReason) {
    // The parent folder does not exist either, so creating the file fails with the same system
    // reason as opening it. The test relies on nobody making a folder "missing" there.
    const String missing = (OutputFolder() / "missing" / "file.bin").string();
    ExpectError<EFOpenError>([&] { TFileStream(missing, fmOpenRead); },
                             "Cannot open file \"" + missing + "\". No such file or directory");
    ExpectError<EFCreateError>([&] { TFileStream(missing, fmCreate); },
                               "Cannot create file \"" + missing + "\". No such file or directory");
    const String folder = OutputFolder().string();
    // POSIX lets a folder be opened for reading, so this refusal needs a check beyond the plain
    // open.
    ExpectError<EFOpenError>([&] { TFileStream(folder, fmOpenRead); },
                             "Cannot open file \"" + folder + "\". Is a directory");
}

TEST_F(FileStreamTest, ConflictingSharesAreRefusedUntilClosed) {
    // Two streams conflict when the sharing of either one denies the access of the other, so both
    // directions count. A first stream with fmShareDenyWrite stops a second that writes, yet lets
    // one that reads pass. The fmCreate row has to stay last: once the first stream is closed, the
    // creation succeeds and empties the file, and a later conflict row would no longer find
    // "original".
    const struct {
        Word first;
        Word second;
        bool conflict;
    } cases[] = {
        {fmOpenRead, fmOpenRead | fmShareDenyNone, true},  // no sharing mode means exclusive
        {fmOpenRead | fmShareExclusive, fmOpenRead | fmShareDenyNone, true},
        {fmOpenRead | fmShareDenyWrite, fmOpenRead | fmShareDenyWrite, false},
        {fmOpenRead | fmShareDenyWrite, fmOpenReadWrite | fmShareDenyNone, true},
        {fmOpenRead | fmShareDenyWrite, fmOpenRead | fmShareDenyNone, false},
        {fmOpenWrite | fmShareDenyNone, fmOpenRead | fmShareDenyWrite, true},  // the second denies what the first does
        {fmOpenReadWrite | fmShareDenyNone, fmOpenReadWrite | fmShareDenyNone, false},
        {fmOpenRead | fmShareDenyRead, fmOpenWrite | fmShareDenyNone, false},
        {fmOpenRead | fmShareDenyRead, fmOpenRead | fmShareDenyNone, true},
        {fmOpenRead | fmShareDenyNone, fmCreate, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.first << " then " << c.second);
        {
            TFileStream first(FFileName, c.first);
            if (c.conflict) {
                const bool creating = c.second == fmCreate;
                const String message = String(creating ? "Cannot create" : "Cannot open") + " file \"" + FFileName +
                                       "\". Device or resource busy";
                if (creating) ExpectError<EFCreateError>([&] { TFileStream(FFileName, c.second); }, message);
                else ExpectError<EFOpenError>([&] { TFileStream(FFileName, c.second); }, message);
                // The sharing check must come before the emptying; a file truncated while being
                // opened would already be lost here.
                EXPECT_EQ(FileText(FFileName), "original");  // a refused create empties nothing
            } else {
                EXPECT_NO_THROW(TFileStream(FFileName, c.second));
            }
        }
        // The first stream is gone by now, so the same mode has to succeed in each row.
        EXPECT_NO_THROW(TFileStream(FFileName, c.second)) << "released on close";
    }
}

TEST_F(FileStreamTest, OtherProcessesSeeAnAdvisoryLock) {
    // A second open file description stands for another process: flock locks
    // conflict between descriptions.
    const int other = ::open(FFileName.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(other, 0);
    {
        TFileStream stream(FFileName, fmOpenRead | fmShareExclusive);
        // Exclusive sharing holds an exclusive lock, which keeps out even a shared one.
        EXPECT_NE(::flock(other, LOCK_SH | LOCK_NB), 0);
    }
    {
        TFileStream stream(FFileName, fmOpenRead | fmShareDenyWrite);
        // Denying only writers holds a shared lock: further shared locks fit beside it, an
        // exclusive one does not.
        EXPECT_EQ(::flock(other, LOCK_SH | LOCK_NB), 0);
        ::flock(other, LOCK_UN);
        EXPECT_NE(::flock(other, LOCK_EX | LOCK_NB), 0);
    }
    // Succeeds because both streams have released their locks. This descriptor now keeps the
    // exclusive lock until it is closed, and that is what the next opening runs into.
    EXPECT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
    {
        ExpectError<EFOpenError>([&] { TFileStream(FFileName, fmOpenRead | fmShareDenyWrite); },
                                 "Cannot open file \"" + FFileName + "\". Device or resource busy");
        TFileStream unlocked(FFileName, fmOpenRead | fmShareDenyNone);  // asks for no lock
    }
    ::close(other);
}

TEST_F(FileStreamTest, MemoryStreamFilesRoundTrip) {
    TMemoryStream stream;
    stream.LoadFromFile(FFileName);
    EXPECT_EQ(Contents(stream), "original");
    // Loading leaves the position at 0, so "!!" replaces "or" and the size stays 8. SaveToFile
    // writes the whole content, not the part from the position on.
    stream.WriteBuffer("!!", 2);
    stream.SaveToFile(FFileName);
    EXPECT_EQ(FileText(FFileName), "!!iginal");
}

}  // namespace
