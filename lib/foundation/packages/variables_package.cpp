/*
 * Looks up, creates, loads and saves values in a tree of named nodes, and finds the package
 * holding them by its name. Reads go through FindPath and fall back to a default; writes go
 * through ForcePath, which adds missing nodes, and then the node's own setter. The free functions
 * first resolve the package with FindVarsPackage and then call the same members. Packages stand in
 * one shared list from constructor to destructor, and its order decides which of two packages with
 * the same name is found.
 */
#include "lib/foundation/packages/variables_package.h"

#include <algorithm>

#include "lib/foundation/packages/package_lock.h"
#include "lib/foundation/runtime/application_errors.h"
#include "lib/foundation/runtime/errors.h"
#include "lib/foundation/runtime/link_objects.h"
#include "lib/foundation/runtime/master_messages.h"
#include "lib/foundation/values/string_value.h"
#include "platform/classes/filer.h"
#include "platform/classes/properties.h"
#include "platform/controls/core/form.h"
#include "platform/rtl/files.h"
#include "platform/rtl/text.h"

QZ_PUBLISHED(TQzPkgVars, TQzPkgInfo) { prop("PkgName", &T::PkgName, &T::SetPkgName).def(""); }

namespace {

// "System" messages.
constexpr Integer BlankPathMsgId = 29;
constexpr Integer BadPathMsgId = 30;
constexpr Integer BadPkgNameMsgId = 67;

// Holds plain pointers and owns none of them; the constructor adds a package and the destructor
// takes it out.
std::vector<TQzPkgVars*>& Packages() {
    static std::vector<TQzPkgVars*> packages;
    return packages;
}

TQzAppVarsSource& AppVarsSource() {
    static TQzAppVarsSource source;
    return source;
}

// Asks the source anew on each call, so a change of active application takes effect at once. No
// source installed counts as no active application.
std::optional<TQzAppVarsSettings> AppVarsSettings() {
    const TQzAppVarsSource& source = AppVarsSource();
    return source ? source() : std::nullopt;
}

// Keeps the package's update open for a scope.
class TUpdateScope {
public:
    // Pairs BeginUpdate with EndUpdate even when an exception leaves the scope. Copying is barred
    // because a copy would end the same update twice.
    explicit TUpdateScope(TQzPkgInfo& package) : FPackage(package) { FPackage.BeginUpdate(); }
    ~TUpdateScope() { FPackage.EndUpdate(); }
    TUpdateScope(const TUpdateScope&) = delete;
    TUpdateScope& operator=(const TUpdateScope&) = delete;

private:
    TQzPkgInfo& FPackage;
};

// Moves one entry and keeps the order of the others: A, B, C with A given becomes B, C, A. A
// package not in the list changes nothing.
void MoveToEnd(TQzPkgVars* package) {
    std::vector<TQzPkgVars*>& packages = Packages();
    const auto it = std::find(packages.begin(), packages.end(), package);
    if (it != packages.end()) std::rotate(it, it + 1, packages.end());
}

}  // namespace

TQzPkgVars::TQzPkgVars(TComponent* owner) : TQzPkgInfo(owner) {
    // The application component puts its own package back among the packages
    // it loads itself.
    Link().SetKind(lnkVariables);
    SetDefaultExt("pva");
    Packages().push_back(this);
    if (ComponentState().Contains(csDesigning))
        NotifyAllForms(mmcVariablesPackageChanged, reinterpret_cast<LPARAM>(this));
}

TQzPkgVars::~TQzPkgVars() {
    FFirst.reset();
    // The package leaves the list before the forms are notified, so a form that then walks
    // VarsPackages no longer meets it.
    std::erase(Packages(), this);
    if (ComponentState().Contains(csDesigning))
        NotifyAllForms(mmcVariablesPackageChanged, reinterpret_cast<LPARAM>(this));
}

TQzPkgVarsItem* TQzPkgVars::FindPath(const String& path) const {
    if (Trim(path).empty()) RaiseErrorId(Name(), "System", BlankPathMsgId);
    TQzPkgVarsItem* chain = FFirst.get();
    TQzPkgVarsItem* found = nullptr;
    // Each element is searched in one sibling chain, and the node found supplies the chain for the
    // next element.
    for (const String& element : SplitVarsPath(path)) {
        // "A//B" ends here, whereas a blank but not empty element, as in "A/ /B", is searched for
        // as a name.
        if (element.empty()) return nullptr;
        found = nullptr;
        for (TQzPkgVarsItem* node = chain; node; node = node->Next()) {
            const int order = AnsiCompareText(element, node->Name());
            // Relies on siblings sorted by AnsiCompareText, the order ForcePath inserts in. With
            // Alpha, Beta, Delta, a search for Charlie stops at Delta.
            if (order < 0) break;
            if (order == 0) {
                found = node;
                break;
            }
        }
        if (!found) return nullptr;
        chain = found->FirstChild();
    }
    return found;
}

TQzPkgVarsItem* TQzPkgVars::ForcePath(const String& path, TQzPkgVarType valueType) {
    if (Trim(path).empty()) RaiseErrorId(Name(), "System", BlankPathMsgId);
    const std::vector<String> elements = SplitVarsPath(path);
    // All elements are checked first, so that a bad path creates nothing.
    for (const String& element : elements)
        if (Trim(element).empty()) RaiseErrorIdFmt(Name(), "System", BadPathMsgId, {path});
    TQzPkgVarsItem* parent = nullptr;
    // Points at the owning pointer rather than at a node, so that inserting at the head of a
    // chain, in the middle or at its end is the same step.
    std::unique_ptr<TQzPkgVarsItem>* slot = &FFirst;
    for (size_t i = 0; i < elements.size(); ++i) {
        // "Forms/Main/Left" with pvtInteger makes Forms and Main folders and Left an Integer.
        const TQzPkgVarType wanted = i + 1 < elements.size() ? pvtFolder : valueType;
        // The slot holding the first node whose name is not below the element.
        while (*slot && AnsiCompareText(elements[i], (*slot)->Name()) > 0) slot = &(*slot)->FNext;
        if (!*slot || AnsiCompareText(elements[i], (*slot)->Name()) != 0) {
            auto item = std::make_unique<TQzPkgVarsItem>(this, parent, wanted, elements[i]);
            // The new node takes over the rest of the chain before it goes into the slot; storing
            // it first would free the nodes that follow.
            item->FNext = std::move(*slot);
            *slot = std::move(item);
            Changed();
        }
        TQzPkgVarsItem* node = slot->get();
        // Does nothing for a new node or a matching type. An existing value node on the way loses
        // its value to become a Folder, and a Folder at the end loses its children if a value type
        // is wanted.
        node->SetValueType(wanted);
        parent = node;
        slot = &node->FFirstChild;
    }
    // Not null: a path that passed the blank check has at least one element.
    return parent;
}

bool TQzPkgVars::ReadBool(const String& path, bool defaultValue) const {
    const TQzPkgVarsItem* node = FindPath(path);
    return node ? node->AsBoolean() : defaultValue;
}

Integer TQzPkgVars::ReadInteger(const String& path, Integer defaultValue) const {
    const TQzPkgVarsItem* node = FindPath(path);
    return node ? node->AsInteger() : defaultValue;
}

Extended TQzPkgVars::ReadFloat(const String& path, Extended defaultValue) const {
    const TQzPkgVarsItem* node = FindPath(path);
    return node ? node->AsFloat() : defaultValue;
}

String TQzPkgVars::ReadString(const String& path, const String& defaultValue) const {
    const TQzPkgVarsItem* node = FindPath(path);
    return node ? node->AsString() : defaultValue;
}

// The write methods use the result of ForcePath unchecked, since it either returns a node or
// raises. Naming the setter's type there avoids a second type change in the setter.
void TQzPkgVars::WriteBool(const String& path, bool value) { ForcePath(path, pvtBoolean)->SetAsBoolean(value); }

void TQzPkgVars::WriteInteger(const String& path, Integer value) { ForcePath(path, pvtInteger)->SetAsInteger(value); }

void TQzPkgVars::WriteFloat(const String& path, Extended value) { ForcePath(path, pvtFloat)->SetAsFloat(value); }

void TQzPkgVars::WriteString(const String& path, const String& value) {
    ForcePath(path, pvtString)->SetAsString(value);
}

void TQzPkgVars::DeletePath(const String& path) {
    if (TQzPkgVarsItem* node = FindPath(path)) DestroyItem(node);
}

// The item must belong to this package, as the walk has no test for the end of the chain.
std::unique_ptr<TQzPkgVarsItem>& TQzPkgVars::OwningSlot(TQzPkgVarsItem* item) {
    std::unique_ptr<TQzPkgVarsItem>* slot = item->Parent() ? &item->Parent()->FFirstChild : &FFirst;
    while (slot->get() != item) slot = &(*slot)->FNext;
    return *slot;
}

void TQzPkgVars::DestroyItem(TQzPkgVarsItem* item) {
    std::unique_ptr<TQzPkgVarsItem>& slot = OwningSlot(item);
    std::unique_ptr<TQzPkgVarsItem> removed = std::move(slot);
    // A node's destructor frees the rest of its chain, so the next sibling is moved out first.
    // Deleting B from A, B, C puts C into A's FNext and then frees B with its children alone.
    // Pointers to the removed nodes are invalid afterwards.
    slot = std::move(removed->FNext);
    removed.reset();
    Changed();
}

void TQzPkgVars::Clear() {
    if (!FFirst) return;
    FFirst.reset();
    Changed();
}

void TQzPkgVars::SetPkgName(const String& value) {
    // The comparison is exact, so a change of letter case alone counts as a new name.
    if (value == FPkgName) return;
    // While loading, the stored name is taken unchecked and the package keeps its place in the
    // list.
    if (!IsPkgLoading(this)) {
        const bool onForm = Is<TCustomForm>(Owner());
        if ((onForm && SameText(value, "System")) || SameText(value, "User"))
            RaiseErrorId(Name(), "System", BadPkgNameMsgId);
        MoveToEnd(this);
    }
    FPkgName = value;
    Changed();
}

void TQzPkgVars::LoadInitial() {
    const std::optional<TQzAppVarsSettings> app = AppVarsSettings();
    if (InitMode() == rimFILE && app && app->RegisterVars && !FileName().empty()) {
        const TUpdateScope update(*this);
        try {
            // A user who never saved has no file yet.
            if (FileExists(GetFullFileName(FileName()))) LoadFile();
        } catch (...) {
            // A failed read is reported here and goes no further, so the caller carries on and the
            // modified flag below is still cleared.
            HandleApplicationException(this);
        }
    }
    // Runs in every init mode and after the update scope has closed, so that loading does not
    // count as a change by the user.
    SetModified(false);
}

String TQzPkgVars::GetPath() const {
    const std::optional<TQzAppVarsSettings> app = AppVarsSettings();
    const String programFolder = ExtractFilePath(ParamStr(0));
    if (!app || Trim(app->PathPkgVars).empty()) return programFolder;
    const String path = NormalizePathDelimiters(app->PathPkgVars);
    // With the program in /opt/app/ and the setting "vars" the folder is /opt/app/vars/; a setting
    // that begins with the delimiter is not put under the program's folder.
    return IncludeTrailingPathDelimiter(ExpandFileName(path.front() == PathDelim ? path : programFolder + path));
}

void TQzPkgVars::ReadData(TReader& reader) {
    const TPackageLockGuard lock;
    String description;
    std::unique_ptr<TQzPkgVarsItem> first;
    // Everything is read into locals and stored after ReadPackage returns, so an exception midway
    // leaves the package as it was. Starting from the present values lets an older version keep
    // the numbers it lacks: version 3 replaces the four but not the fifth.
    std::array<Integer, 4> reserved = FReserved;
    Integer reserved5 = FReserved5;
    ReadPackage(reader, Format, [&](Word version) {
        description = reader.ReadString();
        first = ReadVarsNodes(reader, this);
        if (version >= 3)
            for (Integer& value : reserved) value = reader.ReadInteger();
        if (version >= 4) reserved5 = reader.ReadInteger();
    });
    FDescription = std::move(description);
    FFirst = std::move(first);
    FReserved = reserved;
    FReserved5 = reserved5;
    Changed();
}

// The order of fields must match ReadData. All five reserved numbers are written, whatever version
// was read.
void TQzPkgVars::WriteData(TWriter& writer) {
    WritePackageHeader(writer, Format);
    WriteStringValue(writer, Description());
    WriteVarsNodes(writer, FFirst.get());
    for (const Integer value : FReserved) writer.WriteInteger(value);
    writer.WriteInteger(FReserved5);
}

const std::vector<TQzPkgVars*>& VarsPackages() { return Packages(); }

void SetAppVarsSource(TQzAppVarsSource source) { AppVarsSource() = std::move(source); }

TQzPkgVars* FindVarsPackage(const String& pkgName) {
    if (SameText(pkgName, "System")) return nullptr;
    if (SameText(pkgName, "User")) {
        const std::optional<TQzAppVarsSettings> app = AppVarsSettings();
        return app ? app->PkgVars : nullptr;
    }
    if (Trim(pkgName).empty()) return nullptr;
    std::vector<TQzPkgVars*>& packages = Packages();
    const auto it = std::find_if(packages.begin(), packages.end(), [&](const TQzPkgVars* package) {
        // A package under destruction can still be in the list and must not be handed out.
        return !package->ComponentState().Contains(csDestroying) && SameText(package->PkgName(), pkgName);
    });
    if (it == packages.end()) return nullptr;
    // A, B, C with C found becomes C, A, B, so C also wins the next search among packages of the
    // same name. Code that loops over VarsPackages should not call this inside the loop, as
    // entries shift under it.
    std::rotate(packages.begin(), it, it + 1);
    return packages.front();
}

// Even a read can reorder the package list, through FindVarsPackage.
bool GetPkgVarBool(const String& pkgName, const String& path, bool defaultValue) {
    const TQzPkgVars* package = FindVarsPackage(pkgName);
    return package ? package->ReadBool(path, defaultValue) : defaultValue;
}

Integer GetPkgVarInteger(const String& pkgName, const String& path, Integer defaultValue) {
    const TQzPkgVars* package = FindVarsPackage(pkgName);
    return package ? package->ReadInteger(path, defaultValue) : defaultValue;
}

String GetPkgVarString(const String& pkgName, const String& path, const String& defaultValue) {
    const TQzPkgVars* package = FindVarsPackage(pkgName);
    return package ? package->ReadString(path, defaultValue) : defaultValue;
}

// A blank path raises only if the package is found, because the package is what checks the path.
void SetPkgVarBool(const String& pkgName, const String& path, bool value) {
    if (TQzPkgVars* package = FindVarsPackage(pkgName)) package->WriteBool(path, value);
}

void SetPkgVarInteger(const String& pkgName, const String& path, Integer value) {
    if (TQzPkgVars* package = FindVarsPackage(pkgName)) package->WriteInteger(path, value);
}

void SetPkgVarString(const String& pkgName, const String& path, const String& value) {
    if (TQzPkgVars* package = FindVarsPackage(pkgName)) package->WriteString(path, value);
}

void DeletePkgVar(const String& pkgName, const String& path) {
    if (TQzPkgVars* package = FindVarsPackage(pkgName)) package->DeletePath(path);
}
