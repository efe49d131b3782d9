/*
 * Keeps a tree of keys, with text and integer values, in one settings file per program. An
 * operation loads the whole file into a TStore and works on that copy; one that changes something
 * then writes the whole store back. Between calls a TRegistry holds just the path of its open key,
 * so other instances see a change at their next call. Keys and names are matched in lower case but
 * keep a written spelling. TRegIniFile adds sections and default values on top, treating each
 * section as a key below its own.
 */
#include "platform/classes/registry.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "platform/rtl/files.h"
#include "platform/rtl/safe_save.h"
#include "platform/rtl/streams.h"

namespace fs = std::filesystem;

// The file: a line "[path]" opens a key; each of its values follows as
// "s:name=text" or "i:name=number". In names and texts "\" escapes "\", "=",
// and stands before "n" and "r" for line breaks.
namespace {

struct TStoredValue {
    char Type = 's';
    String Data;
};

struct TStoredKey {
    String Path;                                               // as first written
    std::map<String, std::pair<String, TStoredValue>> Values;  // by lower-case name: the name as written, the value
};

using TStore = std::map<String, TStoredKey>;  // by lower-case path

// The parameter is unsigned char because tolower is undefined for negative values. The text keeps
// its length, byte for byte, which GetKeyNames relies on.
String Lower(String text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

String Escape(const String& text) {
    String out;
    for (char c : text) {
        switch (c) {
            case '\\': out += "\\\\"; break;
            case '=': out += "\\="; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            default: out += c;
        }
    }
    return out;
}

[[noreturn]] void Damaged(const String& file) {
    throw ERegistryException("The settings file \"" + file + "\" is damaged");
}

// Unescapes text up to the first bare "=" (or the end when `stopAtEquals`
// is False) and answers where it stopped.
size_t Unescape(const String& line, size_t from, bool stopAtEquals, String& out, const String& file) {
    size_t i = from;
    for (; i < line.size(); ++i) {
        char c = line[i];
        // Only an unescaped "=" gets here, since the escape branch below consumes the character
        // after a backslash.
        if (c == '=' && stopAtEquals) return i;
        if (c == '\\') {
            if (++i == line.size()) Damaged(file);
            switch (line[i]) {
                case '\\': c = '\\'; break;
                case '=': c = '='; break;
                case 'n': c = '\n'; break;
                case 'r': c = '\r'; break;
                default: Damaged(file);
            }
        }
        out += c;
    }
    if (stopAtEquals) Damaged(file);
    return i;
}

bool IsNumber(const String& text) {
    Integer number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The whole text must be consumed and fit an Integer: "12x" stops early and an overflow sets
    // the error, so both fail. ReadInteger can therefore convert loaded data without checking
    // again.
    return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

TStore Load() {
    const String file = TRegistry::StoreFileName();
    TStore store;
    std::error_code missing;
    // A file that does not exist yet counts as an empty store; the error_code form keeps the test
    // from throwing.
    if (!fs::exists(file, missing)) return store;
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ERegistryException("Cannot read the settings file \"" + file + "\"");
    TStoredKey* current = nullptr;
    String line;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        if (line.front() == '[') {
            if (line.back() != ']' || line.size() < 3) Damaged(file);
            String path;
            Unescape(line.substr(1, line.size() - 2), 0, false, path, file);
            // A path that occurs twice continues the same entry. The pointer stays valid as
            // further keys are added, because map nodes do not move.
            current = &store[Lower(path)];
            current->Path = path;
            continue;
        }
        // A value needs an open key above it. The shortest valid line is three characters, "s:=",
        // with an empty name and empty text.
        if (!current || line.size() < 3 || (line[0] != 's' && line[0] != 'i') || line[1] != ':') Damaged(file);
        String name, data;
        // For "s:a\=b=c" the scan starts at 2, takes the escaped "=" into the name and stops at 6,
        // giving the name "a=b" and, from 7 on, the text "c".
        const size_t equals = Unescape(line, 2, true, name, file);
        Unescape(line, equals + 1, false, data, file);
        if (line[0] == 'i' && !IsNumber(data)) Damaged(file);
        current->Values[Lower(name)] = {name, TStoredValue{line[0], data}};
    }
    // The loop ends on a read error just as at the end of the file. Without this test a partly
    // read store could be saved over the full one.
    if (in.bad()) throw ERegistryException("Cannot read the settings file \"" + file + "\"");
    return store;
}

void Save(const TStore& store) {
    const String file = TRegistry::StoreFileName();
    std::error_code error;
    // The error is not examined, so a folder that cannot be made does not raise here; reporting is
    // left to the write below.
    fs::create_directories(fs::path(file).parent_path(), error);
    std::ostringstream text;
    for (const auto& [lower, key] : store) {
        text << '[' << Escape(key.Path) << "]\n";
        for (const auto& [lowerName, entry] : key.Values)
            text << entry.second.Type << ':' << Escape(entry.first) << '=' << Escape(entry.second.Data) << '\n';
    }
    const String contents = text.str();
    try {
        WriteFileReplacing(
            file, [&](TStream& stream) { stream.WriteBuffer(contents.data(), static_cast<Int64>(contents.size())); });
    } catch (const Exception&) {
        // Turns any write error into the registry's own exception class, so callers have a single
        // type to catch.
        throw ERegistryException("Cannot write the settings file \"" + file + "\"");
    }
}

// "a\\b\" and "\a\b" both become "a\b".
String Normalize(const String& path) {
    String out, part;
    std::istringstream parts(path);
    while (std::getline(parts, part, '\\')) {
        // Skipping empty parts drops leading, trailing and doubled backslashes. The root comes out
        // as an empty path.
        if (part.empty()) continue;
        if (!out.empty()) out += '\\';
        out += part;
    }
    return out;
}

bool Exists(const TStore& store, const String& path) {
    // The root exists even when the store is empty.
    if (path.empty()) return true;
    const String lower = Lower(path);
    const auto found = store.lower_bound(lower);
    if (found == store.end()) return false;
    return found->first == lower || found->first.rfind(lower + '\\', 0) == 0;
}

// The result points into `store`, so the caller must keep that store alive while using it.
const TStoredValue* FindValue(const TStore& store, const String& path, const String& name) {
    const auto key = store.find(Lower(path));
    if (key == store.end()) return nullptr;
    const auto value = key->second.Values.find(Lower(name));
    return value == key->second.Values.end() ? nullptr : &value->second.second;
}

TStoredKey& MakeKey(TStore& store, const String& path) {
    TStoredKey& key = store[Lower(path)];
    // An existing key keeps its first spelling; only a new entry takes the caller's.
    if (key.Path.empty()) key.Path = path;
    return key;
}

}  // namespace

TRegistry::TRegistry() = default;

String TRegistry::StoreFileName() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    fs::path folder;
    // An empty variable counts as unset. With HOME "/home/u" and a program "demo" the file is
    // "/home/u/.config/demo/registry"; without HOME the path is relative to the working directory.
    if (config && *config) {
        folder = config;
    } else {
        const char* home = std::getenv("HOME");
        folder = fs::path(home ? home : ".") / ".config";
    }
    String program = fs::path(ParamStr(0)).filename().string();
    if (program.empty()) program = "program";
    return (folder / program / "registry").string();
}

String TRegistry::ResolvePath(const String& key) const {
    // A leading backslash makes the key absolute; otherwise it is below the open key. From "a\b",
    // "c" gives "a\b\c", "\c" gives "c", and an empty key gives "a\b" itself.
    if (!key.empty() && key.front() == '\\') return Normalize(key);
    return Normalize(FCurrentPath + '\\' + key);
}

bool TRegistry::OpenKey(const String& key, bool canCreate) {
    const String path = ResolvePath(key);
    TStore store = Load();
    if (!Exists(store, path)) {
        if (!canCreate) return false;
        MakeKey(store, path);
        Save(store);
    }
    // Set last, so a key that is missing or fails to save leaves the previous one open.
    FCurrentPath = path;
    return true;
}

bool TRegistry::KeyExists(const String& key) const { return Exists(Load(), ResolvePath(key)); }

bool TRegistry::DeleteKey(const String& key) {
    const String path = ResolvePath(key);
    // The root cannot be deleted.
    if (path.empty()) return false;
    TStore store = Load();
    const String lower = Lower(path);
    const size_t before = store.size();
    // Removes the key and everything below it. The added backslash keeps "ab" from being taken for
    // a child of "a". The open path is not changed, so a later write there makes the key again.
    std::erase_if(store,
                  [&](const auto& entry) { return entry.first == lower || entry.first.rfind(lower + '\\', 0) == 0; });
    if (store.size() == before) return false;
    Save(store);
    return true;
}

bool TRegistry::ValueExists(const String& name) const {
    const TStore store = Load();
    return FindValue(store, FCurrentPath, name) != nullptr;
}

void TRegistry::GetKeyNames(TStrings* strings) const {
    strings->Clear();
    const TStore store = Load();
    const String prefix = FCurrentPath.empty() ? String() : Lower(FCurrentPath) + '\\';
    std::set<String> seen;
    for (const auto& [lower, key] : store) {
        if (lower.rfind(prefix, 0) != 0 || lower.size() == prefix.size()) continue;
        const size_t end = lower.find('\\', prefix.size());
        // The position was found in the lower-case path but fits the written one, as both have
        // equal length. With "a" open, "A\Sub\X" has a prefix of 2 and an end of 5, which gives
        // "Sub".
        const String child = key.Path.substr(prefix.size(), end == String::npos ? String::npos : end - prefix.size());
        // A child appears once for itself and once for each key below it, so repeats are dropped.
        if (seen.insert(Lower(child)).second) strings->Add(child);
    }
}

void TRegistry::GetValueNames(TStrings* strings) const {
    strings->Clear();
    const TStore store = Load();
    const auto key = store.find(Lower(FCurrentPath));
    // A key known only through its subkeys has no entry of its own, and so no values.
    if (key == store.end()) return;
    for (const auto& [lower, entry] : key->second.Values) strings->Add(entry.first);
}

String TRegistry::ReadString(const String& name) const {
    const TStore store = Load();
    const TStoredValue* value = FindValue(store, FCurrentPath, name);
    // The type is not checked, so an integer reads as its digits. A missing value gives an empty
    // string; ValueExists tells the two apart.
    return value ? value->Data : String();
}

void TRegistry::WriteString(const String& name, const String& value) {
    TStore store = Load();
    // Replaces the old value along with its type and the spelling of its name; after this
    // ReadInteger raises for the name.
    MakeKey(store, FCurrentPath).Values[Lower(name)] = {name, TStoredValue{'s', value}};
    Save(store);
}

Integer TRegistry::ReadInteger(const String& name) const {
    const TStore store = Load();
    const TStoredValue* value = FindValue(store, FCurrentPath, name);
    if (!value || value->Type != 'i') throw ERegistryException("Invalid data type for '" + name + "'");
    Integer number = 0;
    std::from_chars(value->Data.data(), value->Data.data() + value->Data.size(), number);
    return number;
}

void TRegistry::WriteInteger(const String& name, Integer value) {
    TStore store = Load();
    MakeKey(store, FCurrentPath).Values[Lower(name)] = {name, TStoredValue{'i', std::to_string(value)}};
    Save(store);
}

// Opening creates the key if needed, so constructing the object can already write the settings
// file.
TRegIniFile::TRegIniFile(const String& fileName) : FFileName(fileName) { OpenKey("\\" + fileName, true); }

String TRegIniFile::SectionPath(const String& section) const {
    // The result has no leading backslash, so callers add one to make it absolute for their fresh
    // registry. An empty section means the file's own key.
    return section.empty() ? CurrentPath() : ResolvePath(section);
}

// Each section call works on a registry of its own, so the key this file
// stands for stays open.
String TRegIniFile::ReadString(const String& section, const String& ident, const String& defaultValue) const {
    TRegistry key;
    // Opens without creating, so reading an absent section adds nothing to the store.
    if (!key.OpenKey("\\" + SectionPath(section), false) || !key.ValueExists(ident)) return defaultValue;
    return key.ReadString(ident);
}

void TRegIniFile::WriteString(const String& section, const String& ident, const String& value) {
    TRegistry key;
    key.OpenKey("\\" + SectionPath(section), true);
    key.WriteString(ident, value);
}

Integer TRegIniFile::ReadInteger(const String& section, const String& ident, Integer defaultValue) const {
    TRegistry key;
    if (!key.OpenKey("\\" + SectionPath(section), false) || !key.ValueExists(ident)) return defaultValue;
    try {
        return key.ReadInteger(ident);
    } catch (const ERegistryException&) {
        // Reached for a value stored as text, which then counts as absent.
        return defaultValue;
    }
}

void TRegIniFile::WriteInteger(const String& section, const String& ident, Integer value) {
    TRegistry key;
    key.OpenKey("\\" + SectionPath(section), true);
    key.WriteInteger(ident, value);
}

bool TRegIniFile::ReadBool(const String& section, const String& ident, bool defaultValue) const {
    // Any number other than zero reads as True, not just the 1 that WriteBool stores.
    return ReadInteger(section, ident, defaultValue ? 1 : 0) != 0;
}

void TRegIniFile::WriteBool(const String& section, const String& ident, bool value) {
    WriteInteger(section, ident, value ? 1 : 0);
}
