/*
 * Reads the version table embedded in an ELF program and answers size, load and query calls on it.
 * BuildBlock takes the text found by ReadVersionSection, splits it into keys and values and packs
 * them into one flat block. GetFileVersionInfoSize and GetFileVersionInfo each rebuild that block
 * from the file, with nothing kept between calls. A caller therefore asks for the size, supplies a
 * buffer at least that large, has it filled, and then passes it to VerQueryValue, which hands back
 * pointers into that buffer.
 */
#include "platform/rtl/version_info.h"

#include <elf.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

// The build puts the table into the section ".qz_version" of the program as
// text: a line "Translation=" + eight hex digits, then "Key=Value" lines. The
// block handed to callers is the parsed form:
//   uint32 size, uint16 language, uint16 code page, then per string
//   key '\0' value '\0', the whole block ending with an empty key.
namespace {

constexpr const char* SectionName = ".qz_version";
constexpr size_t MaxSectionSize = 64 * 1024;
constexpr size_t HeaderSize = 8;

// A short read returns false and leaves the stream failed, so later reads on it fail as well;
// callers give up at the first false.
bool ReadAt(std::ifstream& file, uint64_t offset, void* into, size_t size) {
    file.seekg(static_cast<std::streamoff>(offset));
    return file.read(static_cast<char*>(into), static_cast<std::streamsize>(size)) &&
           static_cast<size_t>(file.gcount()) == size;
}

// The bytes of the version section of a 64-bit little-endian ELF file; none
// for any other file, or when a header points outside the file.
std::optional<std::string> ReadVersionSection(const char* fileName) {
    std::ifstream file(fileName, std::ios::binary);
    if (!file) return std::nullopt;
    file.seekg(0, std::ios::end);
    const uint64_t fileSize = static_cast<uint64_t>(file.tellg());
    Elf64_Ehdr header{};
    if (!ReadAt(file, 0, &header, sizeof header)) return std::nullopt;
    // The entry size must match because the table is read straight into Elf64_Shdr objects. The
    // name table's index must be below the section count, which keeps the lookup in sections in
    // range and turns away a file with no sections.
    if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != ELFCLASS64 ||
        header.e_ident[EI_DATA] != ELFDATA2LSB || header.e_shentsize != sizeof(Elf64_Shdr) ||
        header.e_shstrndx >= header.e_shnum)
        return std::nullopt;
    const uint64_t tableSize = uint64_t{header.e_shnum} * sizeof(Elf64_Shdr);
    // Compares with the bytes left after the offset, since adding offset and size could wrap
    // around. With 1000 bytes and an offset of 900, two 64-byte headers need 128 and only 100
    // remain, so the file is refused.
    if (header.e_shoff > fileSize || tableSize > fileSize - header.e_shoff) return std::nullopt;
    std::vector<Elf64_Shdr> sections(header.e_shnum);
    if (!ReadAt(file, header.e_shoff, sections.data(), tableSize)) return std::nullopt;
    auto contents = [&](const Elf64_Shdr& section, size_t limit) -> std::optional<std::string> {
        // A SHT_NOBITS section occupies no bytes in the file. The size is checked before the
        // string is allocated, so a damaged header cannot demand more memory than limit.
        if (section.sh_type == SHT_NOBITS || section.sh_size > limit || section.sh_offset > fileSize ||
            section.sh_size > fileSize - section.sh_offset)
            return std::nullopt;
        std::string bytes(section.sh_size, '\0');
        if (!ReadAt(file, section.sh_offset, bytes.data(), bytes.size())) return std::nullopt;
        return bytes;
    };
    const std::optional<std::string> names = contents(sections[header.e_shstrndx], fileSize);
    if (!names) return std::nullopt;
    for (const Elf64_Shdr& section : sections) {
        // A name offset outside the name table skips just that section. An unterminated last name
        // is still ended by the string's own zero.
        if (section.sh_name >= names->size()) continue;
        if (std::strcmp(names->c_str() + section.sh_name, SectionName) == 0) return contents(section, MaxSectionSize);
    }
    return std::nullopt;
}

std::optional<uint16_t> ParseHexWord(const std::string& text) {
    // Digits are checked first because std::stoul would also accept blanks, a sign or "0x", and
    // throws when it finds no number. "00ff" gives 255.
    if (text.size() != 4 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); }))
        return std::nullopt;
    return static_cast<uint16_t>(std::stoul(text, nullptr, 16));
}

// The parsed block, or none when the table is not in the expected form.
std::optional<std::string> BuildBlock(const char* fileName) {
    std::optional<std::string> section = ReadVersionSection(fileName);
    if (!section) return std::nullopt;
    // Zero padding after the text is cut off here; without a zero, end is npos and substr takes
    // the whole section.
    const size_t end = section->find('\0');
    const std::string text = section->substr(0, end);
    std::vector<std::pair<std::string, std::string>> entries;
    size_t start = 0;
    while (start < text.size()) {
        size_t lineEnd = text.find('\n', start);
        if (lineEnd == std::string::npos) lineEnd = text.size();
        const std::string line = text.substr(start, lineEnd - start);
        start = lineEnd + 1;
        const size_t equals = line.find('=');
        // One malformed line, an empty one included, rejects the whole table; a newline at the
        // very end makes no extra line. The first '=' splits, so "A=b=c" has the key A and the
        // value "b=c".
        if (equals == 0 || equals == std::string::npos) return std::nullopt;
        entries.emplace_back(line.substr(0, equals), line.substr(equals + 1));
    }
    if (entries.empty() || entries[0].first != "Translation" || entries[0].second.size() != 8) return std::nullopt;
    const std::optional<uint16_t> language = ParseHexWord(entries[0].second.substr(0, 4));
    const std::optional<uint16_t> codePage = ParseHexWord(entries[0].second.substr(4));
    if (!language || !codePage) return std::nullopt;

    std::string block(HeaderSize, '\0');
    // Starts at 1 because the Translation entry goes into the header, not among the strings.
    for (size_t i = 1; i < entries.size(); ++i) {
        block += entries[i].first;
        block += '\0';
        block += entries[i].second;
        block += '\0';
    }
    block += '\0';
    // The size is known only once the closing empty key is in place: a single entry "K=V" makes 8
    // + 2 + 2 + 1 = 13 bytes, and a table with no strings 9.
    const uint32_t size = static_cast<uint32_t>(block.size());
    std::memcpy(block.data(), &size, 4);
    std::memcpy(block.data() + 4, &*language, 2);
    std::memcpy(block.data() + 6, &*codePage, 2);
    return block;
}

bool SameAsciiText(const std::string& a, const std::string& b) {
    // Lengths are compared first because std::equal takes b to be at least as long as a. The casts
    // matter since std::tolower is undefined for negative char values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::vector<std::string> SplitPath(const char* subBlock) {
    std::vector<std::string> parts;
    std::string part;
    for (const char* p = subBlock; *p; ++p) {
        // Leading, doubled and trailing backslashes add no empty parts: "\a\\b\" gives "a" and
        // "b".
        if (*p == '\\') {
            if (!part.empty()) parts.push_back(part);
            part.clear();
        } else {
            part += *p;
        }
    }
    if (!part.empty()) parts.push_back(part);
    return parts;
}

}  // namespace

uint32_t GetFileVersionInfoSize(const char* fileName, uint32_t* handle) {
    if (handle) *handle = 0;
    if (!fileName) return 0;
    const std::optional<std::string> block = BuildBlock(fileName);
    return block ? static_cast<uint32_t>(block->size()) : 0;
}

bool GetFileVersionInfo(const char* fileName, uint32_t, uint32_t length, void* data) {
    if (!fileName || !data) return false;
    const std::optional<std::string> block = BuildBlock(fileName);
    // A buffer that is too small is left untouched; a larger one is filled only up to the block's
    // own size.
    if (!block || block->size() > length) return false;
    std::memcpy(data, block->data(), block->size());
    return true;
}

bool VerQueryValue(const void* block, const char* subBlock, void** buffer, uint32_t* length) {
    if (!block || !subBlock || !buffer || !length) return false;
    const char* bytes = static_cast<const char*>(block);
    uint32_t size = 0;
    // The block's length comes from its own first field, so block must be a buffer that
    // GetFileVersionInfo has filled.
    std::memcpy(&size, bytes, 4);
    if (size <= HeaderSize) return false;
    const std::vector<std::string> parts = SplitPath(subBlock);
    // The answer is the four header bytes themselves: the 16-bit language, then the 16-bit code
    // page.
    if (parts.size() == 2 && SameAsciiText(parts[0], "VarFileInfo") && SameAsciiText(parts[1], "Translation")) {
        *buffer = const_cast<char*>(bytes + 4);
        *length = 4;
        return true;
    }
    if (parts.size() != 3 || !SameAsciiText(parts[0], "StringFileInfo")) return false;
    uint16_t language = 0, codePage = 0;
    std::memcpy(&language, bytes + 4, 2);
    std::memcpy(&codePage, bytes + 6, 2);
    char translation[9];
    // Eight hex digits and the closing zero fill the nine bytes exactly. The digits are lower
    // case, but the comparison ignores case.
    std::snprintf(translation, sizeof translation, "%04x%04x", language, codePage);
    if (!SameAsciiText(parts[1], translation)) return false;
    // Every string lies inside the block: its last byte is the empty key.
    const char* p = bytes + HeaderSize;
    const char* end = bytes + size - 1;
    while (p < end && *p) {
        const char* key = p;
        const char* value = key + std::strlen(key) + 1;
        const size_t valueLength = std::strlen(value);
        // The first of duplicate keys wins. The length counts the closing zero, so "1.0" reports
        // 4, and the pointer stays valid only as long as the caller's block.
        if (SameAsciiText(key, parts[2])) {
            *buffer = const_cast<char*>(value);
            *length = static_cast<uint32_t>(valueLength + 1);
            return true;
        }
        p = value + valueLength + 1;
    }
    return false;
}
