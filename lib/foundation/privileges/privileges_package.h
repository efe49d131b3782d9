#pragma once
// TQzPkgPrivileges: a privileges package. It holds a tree of privilege
// definitions (TQzPkgPrivilegesItem) and either their access levels
// (InfoType pitAccess) or their visibility flags (pitVisibles). The active
// application's package holds the definitions in its form data and the
// levels of the current user; packages on forms copy those definitions and
// hold the levels or flags of one user or group, typically kept in a BLOB
// field. Its files: access ("QzAccess", extension "acc"), visibility
// ("QzVisibles", "vis") and definitions ("QzPrivileges"), each behind the
// package header.
#include <functional>
#include <memory>
#include <vector>

#include "lib/foundation/packages/package_base.h"
#include "lib/foundation/privileges/privileges_item.h"
#include "lib/foundation/privileges/privileges_operation.h"

class TControl;
class TDataSource;
class TField;
class TFieldDataLink;

using TQzPkgPrivilegesNotifyPrivilegesChanged =
    TEvent<void(TObject* Sender, TQzPkgPrivilegesItem* AItem, TQzOperation AOperation)>;

class TQzPkgPrivileges;

// A viewer leaves the package it showed for another (either may be nil):
// from then on it hears the new one's changes and end, and not the old one's.
void SwitchPrivilegesViewer(TControl* viewer, TQzPkgPrivileges* from, TQzPkgPrivileges* to);

class TQzPkgPrivileges : public TQzPkgInfo {
    QZ_OBJECT(TQzPkgPrivileges, TQzPkgInfo)
public:
    explicit TQzPkgPrivileges(TComponent* owner);
    ~TQzPkgPrivileges() override;

    // The items in the order they were made, which every file keeps.
    Integer Count() const { return static_cast<Integer>(FItems.size()); }
    // Raises EListError "List index out of bounds (%d)" for a bad index.
    TQzPkgPrivilegesItem* Items(Integer index) const;
    // Null for an Id without an item.
    TQzPkgPrivilegesItem* FindById(Integer id) const;
    // A new root item with that Id (checked by CheckNewId).
    TQzPkgPrivilegesItem* AddItem(Integer id);
    // "System" message 22 for an Id below 0, 23 above 9999, 24 when taken.
    void CheckNewId(Integer id) const;
    // Frees the item with its descendants.
    void DeleteItem(TQzPkgPrivilegesItem* item);

    // The changes between these reach the viewers as one notification: the
    // change itself when there was one, a rebuild when there were several.
    void BeginItemsUpdate();
    void EndItemsUpdate();
    // Every change of the package and its items passes here.
    void NotifyChange(TQzPkgPrivilegesItem* item, TQzOperation operation);

    void Clear() override;
    // Another package's definitions and values (not its description, Key
    // or file settings); anything else as TPersistent does.
    void Assign(const TPersistent* source) override;
    // The levels, or the flags of the items without children, of the items
    // whose Id both packages have; the others get level 0, or are hidden.
    void CopyAccess(const TQzPkgPrivileges& source);
    void CopyVisibles(const TQzPkgPrivileges& source);
    // Every level 0; every root hidden; the one that InfoType holds.
    void ResetAccess();
    void ResetVisibles();
    void ResetValues();
    // Set while the end of a change that touched only levels or flags is
    // told, so that the packages that follow this one copy only those.
    bool ValuesOnly() const { return FValuesOnly; }

    // The definitions: the application's form data.
    void LoadDefinitionsFromStream(TStream& stream);
    void SaveDefinitionsToStream(TStream& stream);
    const String& DefinitionsDescription() const { return FDefinitionsDescription; }
    void SetDefinitionsDescription(const String& value) { FDefinitionsDescription = value; }
    // Only for a package of an application component: the definitions.
    // Errors are reported to the application.
    void LoadFromStream(TStream& stream) override;
    void SaveToStream(TStream& stream) override;

    // The visibility format. A blank file name raises "System" message 3.
    void LoadVisiblesFromStream(TStream& stream);
    void SaveVisiblesToStream(TStream& stream);
    void LoadVisiblesFromFile(const String& fileName);
    void SaveVisiblesToFile(const String& fileName);

    // The bound field (a BLOB field of the current record). Loading from a
    // null field, or none, resets the values.
    void LoadAccessFromField(TField* field);
    void SaveAccessToField(TField* field);
    void LoadVisiblesFromField(TField* field);
    void SaveVisiblesToField(TField* field);
    void LoadFromField(TField* field);
    void SaveToField(TField* field);
    TDataSource* DataSource() const;
    void SetDataSource(TDataSource* value);
    const String& DataField() const;
    void SetDataField(const String& value);
    // The binding to that field; the privilege editors answer it to whoever
    // asks for their data link.
    TFieldDataLink* FieldDataLink() const { return FDataLink.get(); }

    // The privilege editors that show the package; they hear master codes
    // 50 (attach, detach) and 51 (a change).
    void AddViewer(TControl* control);
    void RemoveViewer(TControl* control);
    void NotifyViewers(TQzPkgPrivilegesItem* item, TQzOperation operation);

    const String& Key() const { return FKey; }
    void SetKey(const String& value) { FKey = value; }
    // Whether read-only controls are shown disabled.
    bool ReadStateDisableControl() const { return FReadStateDisableControl; }
    void SetReadStateDisableControl(bool value) { FReadStateDisableControl = value; }
    TQzPkgPrivilegesInfoType InfoType() const { return FInfoType; }
    // Outside loading, DefaultExt follows ("acc", "vis") and the values are
    // read again from the bound field.
    void SetInfoType(TQzPkgPrivilegesInfoType value);

    // The folder of the privileges files: the application's PathPrivileges
    // against the program's folder, or the program's folder.
    String GetPath() const override;
    void LoadInitial() override;
    // Master code 31: the application's privileges changed.
    void Notify(Integer code, void* param) override;
    void DeferredChange() override;
    void SetParentComponent(TComponent* value) override;

    TQzPkgPrivilegesNotifyPrivilegesChanged OnPrivilegesChanged;

protected:
    // The access format, the package's own file.
    void ReadData(TReader& reader) override;
    void WriteData(TWriter& writer) override;
    void Notification(TComponent* component, TOperation operation) override;

private:
    friend class TQzPkgPrivilegesItem;

    void ReadAccess(TReader& reader, const String& fileName);
    void WriteAccess(TWriter& writer, const String& fileName);
    void ReadVisibles(TReader& reader, const String& fileName);
    void WriteVisibles(TWriter& writer, const String& fileName);
    void ReadDefinitions(TReader& reader);
    void WriteDefinitions(TWriter& writer);
    // The checks of the access and visibility readers: "System" message 90.
    [[noreturn]] void RaiseInvalidKey() const;
    void CheckStoredFileName(const String& storedFileName, const String& fileName) const;
    void CheckStoredAppKey(const String& storedAppKey) const;
    // The head both access and visibility files start with: description,
    // application key, file name and (from version 2) the package key. The
    // reader checks the stored names as it goes; `key` keeps its value for
    // version 1.
    void ReadFileHead(TReader& reader, Word version, const String& fileName, String& description, String& key) const;
    void WriteFileHead(TWriter& writer, const TQzPkgFormat& format, const String& fileName) const;
    // `body` inside an items update; the closing notification is values-only
    // when asked. The update closes in every case.
    void InItemsUpdate(bool valuesOnly, const std::function<void()>& body);
    // Recomputes a parent's flag from its children, and so on upwards.
    void UpdateVisible(TQzPkgPrivilegesItem* parent);
    bool OwnedByApplication() const;
    bool OwnedByActiveApplication() const;
    void FieldDataChange(TObject* Sender);
    void FieldUpdateData(TObject* Sender);

    std::vector<std::unique_ptr<TQzPkgPrivilegesItem>> FItems;
    std::vector<TQzPkgPrivilegesItem*> FIdTable;
    Integer FItemsUpdateCount = 0;
    Integer FPendingCount = 0;
    TQzPkgPrivilegesItem* FPendingItem = nullptr;
    TQzOperation FPendingOperation = opeRebuild;
    String FDefinitionsDescription;
    std::unique_ptr<TFieldDataLink> FDataLink;
    String FKey;
    std::vector<TControl*> FViewers;
    bool FReadStateDisableControl = true;
    Integer FChildrenReleaseCount = 0;
    TQzPkgPrivilegesInfoType FInfoType = pitAccess;
    bool FValuesOnly = false;
    bool FFieldLoading = false;
};
