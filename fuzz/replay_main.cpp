// Runs a fuzz target's entry point once on every file it is given (the files
// of a folder, in name order), so the seed corpus and every crash a target
// ever found are checked by each ordinary build, with or without libFuzzer.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

std::vector<std::filesystem::path> InputFiles(const std::filesystem::path& path) {
    std::vector<std::filesystem::path> files;
    if (std::filesystem::is_directory(path)) {
        for (const auto& entry : std::filesystem::directory_iterator(path))
            if (entry.is_regular_file()) files.push_back(entry.path());
        std::sort(files.begin(), files.end());
    } else if (std::filesystem::exists(path)) {
        files.push_back(path);
    }
    return files;
}

void Replay(const std::vector<uint8_t>& bytes) {
    // A copy of exactly the input's size, so a read past its end is caught.
    std::vector<uint8_t> input(bytes);
    LLVMFuzzerTestOneInput(input.data(), input.size());
}

}  // namespace

int main(int argc, char** argv) {
    Replay({});
    int replayed = 1;
    for (int i = 1; i < argc; ++i) {
        for (const auto& file : InputFiles(argv[i])) {
            std::ifstream in(file, std::ios::binary);
            if (!in) {
                std::cerr << "cannot read " << file << '\n';
                return 1;
            }
            std::cout << "replaying " << file.filename().string() << std::endl;
            Replay(std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {}));
            ++replayed;
        }
    }
    std::cout << replayed << " inputs replayed\n";
    return 0;
}
