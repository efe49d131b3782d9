#pragma once
// What poppler's tools read from a printed PDF: the text of a page as a
// reader would select it, and a page rendered into pixels.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

inline bool PdfToolsInstalled() {
    return std::system("command -v pdftotext >/dev/null 2>&1 && command -v pdftoppm >/dev/null 2>&1") == 0;
}

inline std::string QuotedPath(const std::filesystem::path& path) {
    std::string quoted = "'";
    for (char c : path.string()) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// The text of page `page` (1-based); empty when the tool fails.
inline std::string PdfPageText(const std::filesystem::path& pdf, int page) {
    const std::string command =
        "pdftotext -q -f " + std::to_string(page) + " -l " + std::to_string(page) + " " + QuotedPath(pdf) + " -";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) return {};
    std::string text;
    char buffer[4096];
    for (size_t read; (read = std::fread(buffer, 1, sizeof buffer, pipe.get())) > 0;) text.append(buffer, read);
    return text;
}

// A rendered page: 0x00RRGGBB pixels, rows top to bottom.
struct TPdfPicture {
    int Width = 0;
    int Height = 0;
    std::vector<uint32_t> Pixels;
    uint32_t At(int x, int y) const { return Pixels[static_cast<size_t>(y) * Width + x]; }
};

// Page `page` rendered at `dotsPerInch`; empty when the tool fails.
inline TPdfPicture RenderPdfPage(const std::filesystem::path& pdf, int page, int dotsPerInch) {
    const std::filesystem::path root = pdf.string() + "-page" + std::to_string(page);
    const std::string command = "pdftoppm -q -r " + std::to_string(dotsPerInch) + " -f " + std::to_string(page) +
                                " -l " + std::to_string(page) + " -singlefile " + QuotedPath(pdf) + " " +
                                QuotedPath(root);
    if (std::system(command.c_str()) != 0) return {};
    std::ifstream in(root.string() + ".ppm", std::ios::binary);
    std::string magic;
    int width = 0, height = 0, maximum = 0;
    if (!(in >> magic >> width >> height >> maximum) || magic != "P6" || maximum != 255) return {};
    in.get();
    std::vector<unsigned char> bytes(static_cast<size_t>(width) * height * 3);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) return {};
    TPdfPicture picture{width, height, std::vector<uint32_t>(static_cast<size_t>(width) * height)};
    for (size_t i = 0; i < picture.Pixels.size(); ++i)
        picture.Pixels[i] = (uint32_t(bytes[3 * i]) << 16) | (uint32_t(bytes[3 * i + 1]) << 8) | bytes[3 * i + 2];
    return picture;
}
