// Package files, the registry's settings file and saved pictures are
// replaced through one safe save: whichever step fails, the old file stays
// whole, nothing is left beside it and the failure is reported.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <unistd.h>

#include "lib/foundation/packages/variables_package.h"
#include "platform/classes/registry.h"
#include "platform/graphics/bitmap.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/files.h"
#include "platform/rtl/safe_save.h"
#include "platform/rtl/streams.h"

namespace {

// What the seam saw, in order: "write", "sync" and "rename" with its names.
std::vector<String> calls;

// Each recorder notes the call and then passes it on to the real system call, so a recorded save
// still produces a real file.
ssize_t RecordWrite(int handle, const void* buffer, size_t count) {
    calls.push_back("write");
    return ::write(handle, buffer, count);
}
// Only the kind of call is noted, not the handle. The sync of the file and that of the folder
// therefore look alike and are told apart by their place before or after the rename.
int RecordSync(int handle) {
    calls.push_back("sync");
    return ::fsync(handle);
}
// The paths are joined by single spaces and later cut apart at the first space after "rename ", so
// the temporary path must not hold a space.
int RecordRename(const char* oldName, const char* newName) {
    calls.push_back(String("rename ") + oldName + " " + newName);
    return ::rename(oldName, newName);
}

// Gives each test a folder of its own, named after the process and the test, and points
// XDG_CONFIG_HOME at it so that the registry's settings file lies there too.
class SafeSave : public ::testing::Test {
protected:
    SafeSave() {
        FFolder =
            (std::filesystem::temp_directory_path() / ("qz_safe_save_" + std::to_string(getpid()) + "_" +
                                                       ::testing::UnitTest::GetInstance()->current_test_info()->name()))
                .string();
        // Leftovers of an earlier run with the same process id would otherwise turn up in Files().
        std::filesystem::remove_all(FFolder);
        ForceDirectories(FFolder);
        const char* config = std::getenv("XDG_CONFIG_HOME");
        // An unset variable differs from an empty one, so the destructor needs this flag as well
        // as the text.
        FHadConfig = config != nullptr;
        if (config) FConfig = config;
        setenv("XDG_CONFIG_HOME", FFolder.c_str(), 1);
        // Put writes the settings file itself, before a TRegistry exists, so the folder has to be
        // there already.
        ForceDirectories(std::filesystem::path(TRegistry::StoreFileName()).parent_path().string());
        calls.clear();
    }
    ~SafeSave() override {
        // The seam outlives the fixture; a save that throws out of a test would leave that test's
        // replacements in it.
        SafeSaveCalls() = FSystemCalls;
        if (FHadConfig) setenv("XDG_CONFIG_HOME", FConfig.c_str(), 1);
        else unsetenv("XDG_CONFIG_HOME");
        std::filesystem::remove_all(FFolder);
    }

    static void Put(const String& fileName, const String& text) {
        TMemoryStream stream;
        stream.WriteBuffer(text.data(), static_cast<Int64>(text.size()));
        stream.SaveToFile(fileName);
    }
    static String Contents(const String& fileName) {
        TMemoryStream stream;
        stream.LoadFromFile(fileName);
        return String(static_cast<const char*>(stream.Memory()), static_cast<size_t>(stream.Size()));
    }
    // Every file under the folder, the registry's folder included.
    std::vector<String> Files() const {
        std::vector<String> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(FFolder))
            if (entry.is_regular_file()) files.push_back(entry.path().string());
        // A directory is walked in no fixed order; sorting lets two lists be compared with ==.
        std::sort(files.begin(), files.end());
        return files;
    }

    // The three savers, each replacing its file.
    struct TSaver {
        const char* what;
        std::function<String(const String& folder)> fileName;
        std::function<void(const String& fileName)> save;
    };
    static std::vector<TSaver> Savers() {
        return {
            {"a package file", [](const String& folder) { return folder + "/User.pva"; },
             [](const String& fileName) {
                 TQzPkgVars vars(nullptr);
                 vars.WriteInteger("Forms/Main/Left", 120);
                 vars.SaveToFile(fileName);
             }},
            {"the registry's settings", [](const String&) { return TRegistry::StoreFileName(); },
             [](const String&) {
                 // OpenKey may not create the key here, so this saver needs the "[Old]" section
                 // that Put has written to the settings file beforehand.
                 TRegistry registry;
                 if (!registry.OpenKey("Old", false)) throw Exception("The key \"Old\" is missing");
                 registry.WriteString("Theme", "Dark");
             }},
            {"a saved picture", [](const String& folder) { return folder + "/picture.bmp"; },
             [](const String& fileName) {
                 TBitmap bitmap;
                 bitmap.SetSize(3, 2);
                 bitmap.SaveToFile(fileName);
             }},
        };
    }

    String FFolder;
    String FConfig;
    bool FHadConfig = false;
    // A copy, taken before a test can replace anything in the seam.
    const TSafeSaveCalls FSystemCalls = SafeSaveCalls();
};

// A registry file as well as the contents of the other files.
const String OldContents = "[Old]\n";

// Runs three savers against three failing steps. Each step swaps one call for a failing one and
// keeps the other two real, so the save gets exactly as far as that step.
TEST_F(SafeSave, AFailureAtAnyStepKeepsTheOldFileAndIsReported) {
    struct TStep {
        const char* what;
        TSafeSaveCalls calls;
    };
    const TSafeSaveCalls system = SafeSaveCalls();
    const TStep steps[] = {
        {"write",
         {[](int, const void*, size_t) -> ssize_t {
              // A failing system call returns -1 and leaves the reason in errno; the replacement
              // has to do both.
              errno = ENOSPC;
              return -1;
          },
          system.Sync, system.Rename}},
        {"flush",
         {system.Write,
          [](int) {
              errno = EIO;
              return -1;
          },
          system.Rename}},
        {"rename",
         {system.Write, system.Sync,
          [](const char*, const char*) {
              errno = EACCES;
              return -1;
          }}},
    };
    for (const TSaver& saver : Savers()) {
        const String fileName = saver.fileName(FFolder);
        for (const TStep& step : steps) {
            const String where = String(saver.what) + ", failing " + step.what;
            Put(fileName, OldContents);
            // Taken after Put, so the list already holds the old file and a difference can only
            // come from the failed save.
            const std::vector<String> before = Files();
            SafeSaveCalls() = step.calls;
            // This text contains no file name, so a failure that is swallowed makes the check of
            // the message fail.
            String message = "(nothing raised)";
            try {
                saver.save(fileName);
            } catch (const Exception& e) {
                message = e.Message();
            }
            SafeSaveCalls() = system;
            EXPECT_NE(message.find(fileName), String::npos) << where << ": " << message;
            EXPECT_EQ(Contents(fileName), OldContents) << where;
            EXPECT_EQ(Files(), before) << where;  // no temporary file left behind
        }
        // Also proves that the saver does write something other than OldContents; without that the
        // checks above would hold for a saver that does nothing.
        saver.save(fileName);  // without a failure the file is replaced
        EXPECT_NE(Contents(fileName), OldContents) << saver.what;
    }
}

// The new contents reach the disk before the rename, and the rename before
// the save returns; each save has a temporary name of its own beside the file.
TEST_F(SafeSave, FlushesTheFileBeforeTheRenameAndTheFolderAfterIt) {
    for (const TSaver& saver : Savers()) {
        const String fileName = saver.fileName(FFolder);
        Put(fileName, OldContents);
        Put(fileName + ".tmp", "another program's temporary file");
        std::vector<String> renames;
        // Two saves of the same file are needed to see that their temporary names differ.
        for (int save = 0; save < 2; ++save) {
            calls.clear();
            SafeSaveCalls() = {RecordWrite, RecordSync, RecordRename};
            saver.save(fileName);
            SafeSaveCalls() = FSystemCalls;
            // Other files (the registry reads its file first) add nothing here.
            std::vector<String> steps;
            // Runs of the same call count once, since the number of writes is not fixed: write,
            // write, sync, rename, sync becomes write, sync, rename, sync. Six characters keep
            // "write" and "sync" whole and cut the names off "rename".
            for (const String& call : calls)
                if (steps.empty() || steps.back() != call.substr(0, 6)) steps.push_back(call.substr(0, 6));
            EXPECT_EQ(steps, (std::vector<String>{"write", "sync", "rename", "sync"})) << saver.what;
            for (const String& call : calls)
                if (call.rfind("rename ", 0) == 0) renames.push_back(call);
        }
        // Stops here on a wrong count, because the next line indexes both elements.
        ASSERT_EQ(renames.size(), 2u) << saver.what;
        EXPECT_NE(renames[0], renames[1]) << saver.what;
        for (const String& rename : renames) {
            // "rename " is 7 characters long. In "rename /d/x.1 /d/x" the next space is at 13, so
            // 13 - 7 = 6 characters give "/d/x.1", and what follows position 13 is the new name.
            const String temporary = rename.substr(7, rename.find(' ', 7) - 7);
            // A rename replaces a file in one step only within one file system, hence the same
            // folder.
            EXPECT_EQ(ExtractFilePath(temporary), ExtractFilePath(fileName)) << rename;
            EXPECT_NE(temporary, fileName + ".tmp") << rename;
            EXPECT_EQ(rename.substr(rename.find(' ', 7) + 1), fileName) << rename;
        }
        EXPECT_EQ(Contents(fileName + ".tmp"), "another program's temporary file") << saver.what;
        std::filesystem::remove(fileName + ".tmp");
    }
}

}  // namespace
