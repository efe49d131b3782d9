// A package file that is being replaced survives whatever happens to the
// writer: killed in the middle of writing, or failing part-way.
#include <gtest/gtest.h>

#include <filesystem>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "package_test_base.h"
#include "lib/foundation/packages/setup_package.h"
#include "lib/foundation/packages/variables_package.h"
#include "platform/classes/filer.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/files.h"
#include "platform/rtl/streams.h"

namespace {

// Writes the whole body into the temporary file, then tells the test through
// `ready` and waits, before the file could be renamed over the old one.
class TStalledVars : public TQzPkgVars {
public:
    TStalledVars(TComponent* owner, int ready) : TQzPkgVars(owner), FReady(ready) {}

protected:
    void WriteData(TWriter& writer) override {
        TQzPkgVars::WriteData(writer);
        writer.FlushBuffer();
        const char signal = 'w';
        if (write(FReady, &signal, 1) != 1) _exit(2);
        for (;;) pause();
    }

private:
    int FReady;
};

// A package of kind P whose writer fails once its body is written.
template <class P>
class TFailingWrite : public P {
public:
    using P::P;

protected:
    void WriteData(TWriter& writer) override {
        P::WriteData(writer);
        writer.FlushBuffer();
        throw EWriteError("Stream write error");
    }
};

class WriteSafety : public ::testing::Test {
protected:
    WriteSafety() {
        const char* output = std::getenv("QZ_TEST_OUTPUT");
        FFolder = (std::filesystem::path(output ? output : std::filesystem::temp_directory_path().string()) /
                   ("write_safety_" + std::to_string(getpid()) + "_" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name()))
                      .string() +
                  "/";
        std::filesystem::remove_all(FFolder);
        ForceDirectories(FFolder);
    }
    ~WriteSafety() override { std::filesystem::remove_all(FFolder); }

    TBytes TFileBytes(const String& name) const {
        TMemoryStream stream;
        stream.LoadFromFile(FFolder + name);
        const Byte* p = static_cast<const Byte*>(stream.Memory());
        return TBytes(p, p + stream.Size());
    }
    // The files of the folder other than `name`, with their sizes.
    std::vector<std::pair<String, uintmax_t>> OtherFiles(const String& name) const {
        std::vector<std::pair<String, uintmax_t>> files;
        for (const auto& entry : std::filesystem::directory_iterator(FFolder))
            if (entry.path().filename() != name)
                files.emplace_back(entry.path().filename().string(), entry.file_size());
        return files;
    }

    String FFolder;
};

TEST_F(WriteSafety, AWriterKilledInTheMiddleOfABigPackageLeavesTheOldFileIntact) {
    {
        TQzPkgVars old(nullptr);
        old.WriteString("Forms/Main/Left", "old");
        old.SaveToFile(FFolder + "User.pva");
    }
    const TBytes before = TFileBytes("User.pva");

    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(ready[0]);
        alarm(60);  // never outlives a test that went wrong
        try {
            TStalledVars big(nullptr, ready[1]);
            for (int i = 0; i < 2000; ++i)
                big.WriteString("Grid/Col" + std::to_string(i) + "/Layout", String(300, 'w'));
            big.SaveToFile(FFolder + "User.pva");
        } catch (...) {}
        _exit(1);
    }
    close(ready[1]);
    pollfd wait{ready[0], POLLIN, 0};
    const bool writing = poll(&wait, 1, 30000) == 1;
    char signal = 0;
    const bool told = writing && read(ready[0], &signal, 1) == 1;
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(ready[0]);
    ASSERT_TRUE(told) << "the child never reached the middle of its write";
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    // The new contents were on their way, in a file of their own.
    const auto others = OtherFiles("User.pva");
    ASSERT_EQ(others.size(), 1u);
    EXPECT_GT(others[0].second, before.size() * 100);

    EXPECT_EQ(TFileBytes("User.pva"), before);
    TQzPkgVars reread(nullptr);
    reread.LoadFromFile(FFolder + "User.pva");
    EXPECT_EQ(reread.ReadString("forms/main/left", ""), "old");
    EXPECT_EQ(reread.FindPath("Grid"), nullptr);
}

TEST_F(WriteSafety, AWriteThatFailsPartWayKeepsTheOldFileAndLeavesNothingBehind) {
    {
        TQzPkgVars vars(nullptr);
        vars.WriteInteger("kept", 1);
        vars.SaveToFile(FFolder + "Old.pva");
        TQzPkgSetup setup(nullptr);
        setup.SetDescription("kept");
        setup.SaveToFile(FFolder + "Old.stp");
    }
    const TBytes varsBefore = TFileBytes("Old.pva");
    const TBytes setupBefore = TFileBytes("Old.stp");

    TFailingWrite<TQzPkgVars> vars(nullptr);
    vars.WriteInteger("new", 2);
    EXPECT_THROW(vars.SaveToFile(FFolder + "Old.pva"), EWriteError);
    TFailingWrite<TQzPkgSetup> setup(nullptr);
    setup.SetDescription("new");
    EXPECT_THROW(setup.SaveToFile(FFolder + "Old.stp"), EWriteError);

    EXPECT_EQ(TFileBytes("Old.pva"), varsBefore);
    EXPECT_EQ(TFileBytes("Old.stp"), setupBefore);
    EXPECT_EQ(OtherFiles("Old.pva").size(), 1u);  // Old.stp only
}

}  // namespace
