/*
 * Runs ShellExecute against a small opener script and checks both what the script receives and
 * what the call returns. SetUp writes the script into a folder named after the process id and puts
 * that folder at the front of PATH, and the script leaves its arguments in a file that
 * RecordedArguments reads back. PATH belongs to the whole process, so TearDown puts the old value
 * back before it deletes the folder.
 */
#include "platform/controls/core/shell_execute.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace fs = std::filesystem;

namespace {

// Puts a fake xdg-open first on PATH that writes each argument it gets on a
// line of its own, so the test sees exactly what the opener was given.
class ShellExecuteTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("qz_shell_" + std::to_string(getpid()));
        fs::create_directories(folder);
        record = folder / "arguments.txt";
        const fs::path opener = folder / "xdg-open";
        // The arguments go to a .part file that mv then renames, so the record exists only once it
        // is complete and the poll cannot read half of it.
        std::ofstream(opener) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" << record.string()
                              << ".part\"\nmv \"" << record.string() << ".part\" \"" << record.string() << "\"\n";
        fs::permissions(opener, fs::perms::owner_all);
        const char* path = std::getenv("PATH");
        // Copied into a string because the setenv below may invalidate the pointer that getenv
        // returned.
        savedPath = path ? path : "";
        setenv("PATH", (folder.string() + ":" + savedPath).c_str(), 1);
    }
    void TearDown() override {
        setenv("PATH", savedPath.c_str(), 1);
        fs::remove_all(folder);
    }
    // The opener runs on its own; its record appears once it has finished.
    std::string RecordedArguments() {
        // Waits at most 500 times 10 ms, about 5 seconds. If no record appears, the stream does
        // not open and the result is an empty string.
        for (int i = 0; i < 500 && !fs::exists(record); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(record);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path folder, record;
    std::string savedPath;
};

}  // namespace

TEST_F(ShellExecuteTest, AnAddressReachesTheOpenerAsOneUntouchedArgument) {
    // A shell would split this at the space and the semicolon and run the $(touch x) part, which
    // would leave the file x that the last check looks for.
    const char* address = "https://example.org/a b;$(touch x)'\"";
    EXPECT_GT(ShellExecute(nullptr, "open", address, nullptr, nullptr, 5), 32);
    EXPECT_EQ(RecordedArguments(), std::string(address) + "\n");
    EXPECT_FALSE(fs::exists("x"));
}

TEST_F(ShellExecuteTest, ARelativeFileIsTakenAgainstTheDirectory) {
    std::ofstream(folder / "doc.txt") << "x";
    EXPECT_GT(ShellExecute(nullptr, nullptr, "doc.txt", "", folder.c_str(), 5), 32);
    EXPECT_EQ(RecordedArguments(), (folder / "doc.txt").string() + "\n");
}

TEST_F(ShellExecuteTest, FailuresAnswerValuesBelow33) {
    EXPECT_EQ(ShellExecute(nullptr, "open", (folder / "missing.txt").c_str(), nullptr, nullptr, 5),
              ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(ShellExecute(nullptr, "open", "", nullptr, nullptr, 5), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(ShellExecute(nullptr, "print", "mailto:a@b.c", nullptr, nullptr, 5), SE_ERR_NOASSOC);
    EXPECT_EQ(ShellExecute(nullptr, "open", "mailto:a@b.c", "-x", nullptr, 5), SE_ERR_NOASSOC);
    // Replaces PATH entirely instead of adding to it, so the script from SetUp can't be found
    // either. TearDown brings the saved value back.
    setenv("PATH", (folder / "empty").c_str(), 1);  // no opener anywhere
    EXPECT_EQ(ShellExecute(nullptr, "open", "mailto:a@b.c", nullptr, nullptr, 5), SE_ERR_NOASSOC);
}
