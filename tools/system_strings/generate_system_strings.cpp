// Turns the readable list of the standard System strings into the C++ tables
// of the library:
//   generate_system_strings LIST OUTPUT.cpp
// A list that does not follow its format stops the build with the line at fault.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// HasHint tells an explicitly empty hint from a missing one; only a missing one is replaced by the
// caption when the tables are written.
struct Entry {
    int Id = 0;
    std::string Text;
    std::string Hint;
    bool HasHint = false;
};

// None is the state before the first header, in which ReadList refuses entries.
enum class Section { None, Labels, Messages, Texts };

struct ListError : std::runtime_error {
    ListError(int line, const std::string& what) : std::runtime_error("line " + std::to_string(line) + ": " + what) {}
};

// A doubled mark becomes one '&' and a single one is dropped, even at the end: "&Save && E&xit"
// gives "Save & Exit".
std::string WithoutAccelMarks(const std::string& caption) {
    std::string result;
    for (size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&' && i + 1 < caption.size() && caption[i + 1] == '&') {
            result += '&';
            ++i;
        } else if (caption[i] != '&') {
            result += caption[i];
        }
    }
    return result;
}

// A C++ string literal of the bytes; octal escapes, which never take in the
// character that follows them beyond three digits.
std::string Literal(const std::string& text) {
    std::string out = "\"";
    // The bytes are taken as unsigned: with a signed char, those from 0x80 up would be negative
    // and print as long octal numbers. The UTF-8 bytes C3 A9 come out as \303\251, a line break as
    // \015\012.
    for (const unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c >= 0x7F) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\%03o", c);
            out += escape;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

int ParseId(const std::string& digits, int line) {
    // Four digits at most keep stoi within range, and the digit check refuses signs and spaces.
    // Leading zeros pass: "0012" is 12.
    if (digits.empty() || digits.size() > 4 || digits.find_first_not_of("0123456789") != std::string::npos)
        throw ListError(line, "a number from 0 to 9999 expected, not \"" + digits + "\"");
    return std::stoi(digits);
}

// Reads line by line, keeping the current section as state. The first column decides the kind of
// line: '[' opens a section, a space continues the last entry, anything else starts a new entry.
std::map<Section, std::vector<Entry>> ReadList(std::istream& in) {
    std::map<Section, std::vector<Entry>> sections;
    Section section = Section::None;
    std::string text;
    for (int lineNo = 1; std::getline(in, text); ++lineNo) {
        // The file is opened in binary mode, so lists with CRLF line ends still carry the '\r'
        // here.
        if (!text.empty() && text.back() == '\r') text.pop_back();
        const size_t first = text.find_first_not_of(' ');
        // Indented '#' lines are comments too, so a continuation whose text starts with '#' is
        // written "+ #...".
        if (first == std::string::npos || text[first] == '#') continue;
        if (text[0] == '[') {
            if (text == "[labels]") section = Section::Labels;
            else if (text == "[messages]") section = Section::Messages;
            else if (text == "[texts]") section = Section::Texts;
            else throw ListError(lineNo, "unknown section " + text);
            if (!sections[section].empty()) throw ListError(lineNo, "section given twice");
            continue;
        }
        if (section == Section::None) throw ListError(lineNo, "an entry before the first section");
        std::vector<Entry>& entries = sections[section];
        const std::string rest = text.substr(first);
        if (first > 0) {
            if (entries.empty()) throw ListError(lineNo, "a continuation without an entry");
            Entry& entry = entries.back();
            if (rest == "+") {
                // A lone "+" adds an empty line: "12 = One" followed by " + Two" and " +" gives
                // "One\r\nTwo\r\n".
                entry.Text += "\r\n";
            } else if (rest.rfind("+ ", 0) == 0) {
                entry.Text += "\r\n" + rest.substr(2);
            } else if (rest.rfind("hint = ", 0) == 0 && section == Section::Labels && !entry.HasHint) {
                entry.Hint = rest.substr(7);
                // Once set, a second hint for the same label falls through to the error below.
                entry.HasHint = true;
            } else {
                throw ListError(lineNo, "\"+ \", \"+\" or a label's \"hint = \" expected");
            }
            continue;
        }
        // The first " = " splits the line, so the text may contain more of them: "7 = a = b" is
        // entry 7 with the text "a = b".
        const size_t equals = text.find(" = ");
        if (equals == std::string::npos) throw ListError(lineNo, "\"NUMBER = TEXT\" expected");
        Entry entry;
        entry.Id = ParseId(text.substr(0, equals), lineNo);
        entry.Text = text.substr(equals + 3);
        // Strictly increasing numbers also rule out duplicates. Each section counts on its own, so
        // the same number may appear in two sections.
        if (!entries.empty() && entry.Id <= entries.back().Id)
            throw ListError(lineNo, "numbers must increase within a section");
        entries.push_back(entry);
    }
    return sections;
}

// The map is not const because operator[] is used to look up the sections.
void WriteTables(std::ostream& out, std::map<Section, std::vector<Entry>>& sections) {
    out << "// Generated from the list of the standard System strings; edit the list, not this file.\n"
           "#include \"lib/foundation/runtime/system_strings.h\"\n\nnamespace {\n\nconstexpr TQzStandardLabel Labels[] "
           "= {\n";
    for (const Entry& entry : sections[Section::Labels])
        out << "    {" << entry.Id << ", " << Literal(entry.Text) << ", "
            << Literal(entry.HasHint ? entry.Hint : WithoutAccelMarks(entry.Text)) << "},\n";
    const auto strings = [&out](const char* name, const std::vector<Entry>& entries) {
        // Closes the table before it and opens its own, so Labels must be written first and the
        // final "};" after the last call.
        out << "};\n\nconstexpr TQzStandardString " << name << "[] = {\n";
        for (const Entry& entry : entries) out << "    {" << entry.Id << ", " << Literal(entry.Text) << "},\n";
    };
    strings("Messages", sections[Section::Messages]);
    strings("Texts", sections[Section::Texts]);
    out << "};\n\n}  // namespace\n\n"
           "std::span<const TQzStandardLabel> StandardSystemLabels() { return Labels; }\n"
           "std::span<const TQzStandardString> StandardSystemMessages() { return Messages; }\n"
           "std::span<const TQzStandardString> StandardSystemTexts() { return Texts; }\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: generate_system_strings LIST OUTPUT.cpp\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << argv[1] << ": cannot be read\n";
        return 1;
    }
    try {
        auto sections = ReadList(in);
        // An empty table would be an array without elements, which standard C++ does not allow.
        // This also catches a section whose header is absent, since operator[] then makes an empty
        // one.
        for (const Section section : {Section::Labels, Section::Messages, Section::Texts})
            if (sections[section].empty()) throw std::runtime_error("a section of labels, messages or texts is empty");
        // The tables are built in memory first, so an error in the list leaves an existing output
        // file untouched.
        std::ostringstream tables;
        WriteTables(tables, sections);
        std::ofstream out(argv[2], std::ios::binary);
        out << tables.str();
        if (!out) throw std::runtime_error(std::string(argv[2]) + ": cannot be written");
    } catch (const std::exception& e) {
        std::cerr << argv[1] << ": " << e.what() << "\n";
        return 1;
    }
    return 0;
}
