#pragma once
// The current user's registry keys, kept in the file "registry" of the
// program's folder in the user's configuration folder ($XDG_CONFIG_HOME, else
// ~/.config; the folder is named after the program file). Key paths use "\"
// and compare without regard to case. Every call reads the file afresh and
// every change rewrites it whole under a temporary name before it takes the
// place of the old one, so a crash never leaves half a file; a damaged file
// raises ERegistryException and is left as it is.
#include <cstdint>
#include <vector>

#include "platform/classes/string_list.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/types.h"

QZ_DECLARE_EXCEPTION(ERegistryException, Exception);

using HKEY = uintptr_t;
constexpr HKEY HKEY_CURRENT_USER = 0x80000001u;

class TRegistry {
public:
    TRegistry();
    virtual ~TRegistry() = default;

    // Only the current user's keys are kept.
    HKEY RootKey() const { return HKEY_CURRENT_USER; }
    // The open key's path; empty for the root.
    const String& CurrentPath() const { return FCurrentPath; }

    // A path starting with "\" is taken from the root, any other from the
    // open key. Answers whether the key exists (or was made, with `canCreate`).
    bool OpenKey(const String& key, bool canCreate);
    void CloseKey() { FCurrentPath.clear(); }
    bool KeyExists(const String& key) const;
    // The key, its values and all its subkeys.
    bool DeleteKey(const String& key);
    bool DeleteValue(const String& name);
    bool ValueExists(const String& name) const;
    void GetKeyNames(TStrings* strings) const;
    void GetValueNames(TStrings* strings) const;

    // A missing value reads as the empty string; a number as its digits.
    String ReadString(const String& name) const;
    void WriteString(const String& name, const String& value);
    // A missing value or one that is no number raises ERegistryException.
    Integer ReadInteger(const String& name) const;
    void WriteInteger(const String& name, Integer value);
    bool ReadBool(const String& name) const { return ReadInteger(name) != 0; }
    void WriteBool(const String& name, bool value) { WriteInteger(name, value ? 1 : 0); }

    // The file the keys are kept in.
    static String StoreFileName();

protected:
    String ResolvePath(const String& key) const;

private:
    String FCurrentPath;
};

// Sections are subkeys of the key given at creation; an empty section is that
// key itself. Reads answer the default for a missing key or value.
class TRegIniFile : public TRegistry {
public:
    explicit TRegIniFile(const String& fileName);

    const String& FileName() const { return FFileName; }
    String ReadString(const String& section, const String& ident, const String& defaultValue) const;
    void WriteString(const String& section, const String& ident, const String& value);
    Integer ReadInteger(const String& section, const String& ident, Integer defaultValue) const;
    void WriteInteger(const String& section, const String& ident, Integer value);
    bool ReadBool(const String& section, const String& ident, bool defaultValue) const;
    void WriteBool(const String& section, const String& ident, bool value);

private:
    String SectionPath(const String& section) const;

    String FFileName;
};
