#pragma once
// What a test reads back from a printed PDF: its bytes, its page count and
// the size of its first page.
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

inline std::string ReadPdfFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Page objects, not the page tree ("/Type /Pages").
inline long PdfPageCount(const std::string& pdf) {
    const auto isWordChar = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
    long pages = 0;
    for (size_t at = pdf.find("/Type"); at != std::string::npos; at = pdf.find("/Type", at + 1)) {
        size_t name = at + 5;
        while (name < pdf.size() && std::isspace(static_cast<unsigned char>(pdf[name]))) ++name;
        if (pdf.compare(name, 5, "/Page") != 0) continue;
        if (name + 5 < pdf.size() && isWordChar(pdf[name + 5])) continue;
        ++pages;
    }
    return pages;
}

struct TPdfPageSize {
    double Width = 0;
    double Height = 0;
};

// The first page's MediaBox in points; zeros when there is none.
inline TPdfPageSize PdfFirstPageSize(const std::string& pdf) {
    const std::string boxStart = "/MediaBox [ 0 0 ";
    const size_t start = pdf.find(boxStart);
    if (start == std::string::npos) return {};
    std::istringstream box(pdf.substr(start + boxStart.size(), 40));
    TPdfPageSize size;
    if (!(box >> size.Width >> size.Height)) return {};
    return size;
}
