#pragma once
// A folder of its own for one test, holding a freshly written Biolife table,
// removed with everything in it when the test ends.
#include <unistd.h>

#include <atomic>
#include <filesystem>

#include "programs/controltour/builder/biolife_table.h"

class TBiolifeFolder {
public:
    TBiolifeFolder() {
        static std::atomic<int> serial{0};
        FPath = std::filesystem::temp_directory_path() /
                ("ct-biolife-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
        std::filesystem::remove_all(FPath);
        std::filesystem::create_directories(FPath);
        WriteBiolifeTable(FPath.string());
    }
    ~TBiolifeFolder() {
        std::error_code ec;
        std::filesystem::remove_all(FPath, ec);
    }
    TBiolifeFolder(const TBiolifeFolder&) = delete;
    TBiolifeFolder& operator=(const TBiolifeFolder&) = delete;

    String Path() const { return FPath.string(); }

private:
    std::filesystem::path FPath;
};
