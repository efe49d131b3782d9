#pragma once
// TQzPkgVars: a persistent tree of named, typed values addressed by paths of
// names separated by '/' or '\' ("Forms/Main/Left"). The application keeps
// the user's state between runs in its "User" package; programs place more on
// their forms. Stored in the form data or in a "pva" file.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "lib/foundation/packages/package_base.h"
#include "lib/foundation/packages/variables_tree.h"

class TQzPkgVars : public TQzPkgInfo {
    QZ_OBJECT(TQzPkgVars, TQzPkgInfo)
public:
    // Its bad-file and bad-version messages are "System" messages 31 and 32.
    static constexpr TQzPkgFormat Format{"QzPkgVars", 4, 31, 32};

    // Kind 4 in the deferred load; an application component, which loads its
    // own package itself, sets that one's link back to kind 0.
    explicit TQzPkgVars(TComponent* owner);
    ~TQzPkgVars() override;

    TQzPkgVarsItem* First() const { return FFirst.get(); }

    // A path blank after trimming raises "System" message 29 in the package's
    // name. FindPath gives nil when a name is missing or an element is empty;
    // a look-up stops at the first sibling whose name sorts after the element.
    TQzPkgVarsItem* FindPath(const String& path) const;
    // Creates what is missing, in sorted place among its siblings; the nodes
    // on the way become Folders and the last one takes `valueType`. An element
    // blank after trimming raises "System" message 30 with the path, before
    // anything is created.
    TQzPkgVarsItem* ForcePath(const String& path, TQzPkgVarType valueType);

    // The value at the path converted (see TQzPkgVarsItem), or `defaultValue`
    // when the path does not exist.
    bool ReadBool(const String& path, bool defaultValue) const;
    Integer ReadInteger(const String& path, Integer defaultValue) const;
    Extended ReadFloat(const String& path, Extended defaultValue) const;
    String ReadString(const String& path, const String& defaultValue) const;
    void WriteBool(const String& path, bool value);
    void WriteInteger(const String& path, Integer value);
    void WriteFloat(const String& path, Extended value);
    void WriteString(const String& path, const String& value);
    // Removes the node of the path with its children; nothing when missing.
    void DeletePath(const String& path);

    void Clear() override;
    // Outside loading, a package on a form may not be named "System" and no
    // package "User" ("System" message 67). A new name moves the package to
    // the end of the list of variables packages.
    void SetPkgName(const String& value) override;
    // Reads the file only in rimFILE mode, when the active application keeps
    // its variables in files; a missing file is no error.
    void LoadInitial() override;
    // The active application's variables folder; the program's folder without one.
    String GetPath() const override;

    // Read and written back unchanged; a file before version 3 leaves the
    // first four as they are, one before version 4 the fifth.
    const std::array<Integer, 4>& Reserved() const { return FReserved; }
    Integer Reserved5() const { return FReserved5; }

protected:
    void ReadData(TReader& reader) override;
    void WriteData(TWriter& writer) override;

private:
    void DestroyItem(TQzPkgVarsItem* item);
    // The slot that owns `item`: its predecessor's Next, its parent's
    // FirstChild or the package's First.
    std::unique_ptr<TQzPkgVarsItem>& OwningSlot(TQzPkgVarsItem* item);

    std::unique_ptr<TQzPkgVarsItem> FFirst;
    static constexpr Integer ReservedUnread = 2147483647;
    std::array<Integer, 4> FReserved{ReservedUnread, ReservedUnread, ReservedUnread, ReservedUnread};
    Integer FReserved5 = 0;
};

// Every variables package, the most recently found first.
const std::vector<TQzPkgVars*>& VarsPackages();

// What the active application component tells the variables packages.
// Nothing while there is no active application.
struct TQzAppVarsSettings {
    TQzPkgVars* PkgVars = nullptr;  // its own package, found by the name "User"
    bool RegisterVars = true;       // variables packages are read from their files
    String PathPkgVars;             // their folder, relative to the program's folder
};
using TQzAppVarsSource = std::function<std::optional<TQzAppVarsSettings>()>;
void SetAppVarsSource(TQzAppVarsSource source);

// "User" is the active application's package; "System" and a blank name none;
// any other name the first package of that PkgName (letter case aside), which
// then moves to the front of the list.
TQzPkgVars* FindVarsPackage(const String& pkgName);
// The package's value at the path, or `defaultValue` when either is missing.
bool GetPkgVarBool(const String& pkgName, const String& path, bool defaultValue);
Integer GetPkgVarInteger(const String& pkgName, const String& path, Integer defaultValue);
String GetPkgVarString(const String& pkgName, const String& path, const String& defaultValue);
// Nothing when the package is missing.
void SetPkgVarBool(const String& pkgName, const String& path, bool value);
void SetPkgVarInteger(const String& pkgName, const String& path, Integer value);
void SetPkgVarString(const String& pkgName, const String& path, const String& value);
void DeletePkgVar(const String& pkgName, const String& path);
