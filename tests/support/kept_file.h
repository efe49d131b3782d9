#pragma once
// Puts a file back as it was when the scope began: a test whose program
// saves its settings into a file beside the test binary leaves that file
// unchanged for the tests after it.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

class TKeptFile {
public:
    explicit TKeptFile(std::filesystem::path path) : FPath(std::move(path)) {
        std::ifstream in(FPath, std::ios::binary);
        if (in) FBytes.emplace(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    ~TKeptFile() {
        if (!FBytes) {
            std::error_code ignored;
            std::filesystem::remove(FPath, ignored);
            return;
        }
        std::ofstream out(FPath, std::ios::binary | std::ios::trunc);
        out.write(FBytes->data(), static_cast<std::streamsize>(FBytes->size()));
    }
    TKeptFile(const TKeptFile&) = delete;
    TKeptFile& operator=(const TKeptFile&) = delete;

    // The file of that name beside the running test program.
    static std::filesystem::path BesideProgram(const char* name) {
        return std::filesystem::read_symlink("/proc/self/exe").parent_path() / name;
    }

private:
    std::filesystem::path FPath;
    std::optional<std::string> FBytes;
};
