// Program files from outside whose version information is asked for: a file
// that is no sound ELF file or has a damaged table has none, never a crash.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/rtl/version_info.h"
#include "tests/support/scoped_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Gone with the file in it when the run ends.
    static const TScopedFolder folder;
    static const std::string file = (folder.Path() / "program").string();
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), size);
    const uint32_t length = GetFileVersionInfoSize(file.c_str(), nullptr);
    if (length == 0) return 0;
    std::vector<char> block(length);
    if (!GetFileVersionInfo(file.c_str(), 0, length, block.data())) return 0;
    void* value = nullptr;
    uint32_t valueLength = 0;
    VerQueryValue(block.data(), "\\VarFileInfo\\Translation", &value, &valueLength);
    VerQueryValue(block.data(), "\\StringFileInfo\\040904e4\\FileVersion", &value, &valueLength);
    return 0;
}
