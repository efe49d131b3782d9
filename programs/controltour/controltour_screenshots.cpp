// Fills ControlTour's "DisplayApp" package, in the folder the builder wrote,
// with screenshots of its own pages, taken headless on a copy of the folder
// (the program writes its variables when it ends).
//   controltour_screenshots FILES_FOLDER
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <string>

#include "lib/foundation/runtime/library_startup.h"
#include "platform/rtl/exceptions.h"
#include "platform/windows/headless_backend.h"
#include "programs/controltour/builder/package_names.h"
#include "programs/controltour/forms/page_screenshots.h"

namespace {

struct TScreenshotFolder {
    explicit TScreenshotFolder(const std::filesystem::path& files)
        : Path(std::filesystem::temp_directory_path() / ("controltour-screenshots-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(Path);
        std::filesystem::copy(files, Path, std::filesystem::copy_options::recursive);
    }
    ~TScreenshotFolder() { std::filesystem::remove_all(Path); }
    std::filesystem::path Path;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: controltour_screenshots FILES_FOLDER\n";
        return 2;
    }
    try {
        UseHeadlessBackend();
        InitializeQzMain();
        const std::filesystem::path files = argv[1];
        const TScreenshotFolder copy(files);
        WritePageScreenshots(copy.Path, files / (String(DisplayAppFile) + ".pim"));
    } catch (const Exception& e) {
        std::cerr << argv[1] << ": " << e.Message() << "\n";
        return 1;
    } catch (const std::exception& e) {
        std::cerr << argv[1] << ": " << e.what() << "\n";
        return 1;
    }
    return 0;
}
