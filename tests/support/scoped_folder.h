#pragma once
// A fresh folder of the system's temporary folder for the files a test writes
// and reads back, removed with everything in it when the scope ends.
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

class TScopedFolder {
public:
    TScopedFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "qz-test-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
        FPath = pattern;
    }
    ~TScopedFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(FPath, ignored);
    }
    TScopedFolder(const TScopedFolder&) = delete;
    TScopedFolder& operator=(const TScopedFolder&) = delete;

    const std::filesystem::path& Path() const { return FPath; }

private:
    std::filesystem::path FPath;
};
