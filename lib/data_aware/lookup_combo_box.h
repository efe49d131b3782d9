#pragma once
// TQzDbLookupComboBox: an edit that shows the text of the record of a list
// data set (ListSource) that its keys select, and writes the keys of the
// record the user chooses into the fields of another data set (DataSource,
// DataFields). Typing searches the list, or with Edition searches as the text
// is typed. It is also the in-place editor of the grid's lookup columns.
#include <functional>
#include <memory>
#include <vector>

#include "lib/data_aware/lookup_display_fields.h"
#include "lib/data_aware/lookup_keys.h"
#include "lib/entry/edit.h"
#include "lib/grid/grid_lookup_editor.h"
#include "platform/data/data_link.h"

class TDataSource;
class TQzDbLookupComboBox;
class TQzDbLookupComboBoxDownList;

using TQzNewRecordEvent = TEvent<void(TObject* Sender, const String& AInputText)>;

// Makes and places the drop-down of a lookup over its list, hidden (the
// lookup shows it once OnDownList has run), and answers it (nil when it
// shows nothing). MakeLookupListGrid, the data-aware
// grid over the list, unless another maker is set; nil sets it back.
using TQzLookupListMaker = std::function<TWinControl*(TQzDbLookupComboBox& lookup)>;
void SetLookupListMaker(TQzLookupListMaker maker);
TWinControl* MakeLookupListGrid(TQzDbLookupComboBox& lookup);
// A grid's lookup column that names no editor of its own edits with a lookup
// combo box, unless a program gave its grids another maker first.
void InstallLookupColumnEditor();

// The link on DataSource: every notification goes to the lookup.
class TQzDataDataLink : public TDataLink {
    QZ_OBJECT(TQzDataDataLink, TDataLink)
public:
    explicit TQzDataDataLink(TQzDbLookupComboBox& lookup);

protected:
    void ActiveChanged() override;
    void DataSetChanged() override;
    void DataSetScrolled(Integer distance) override;
    void LayoutChanged() override;
    void RecordChanged(TField* field) override;
    void EditingChanged() override;
    void UpdateData() override;

private:
    TQzDbLookupComboBox& FLookup;
};

// The link on ListSource: only its activation matters.
class TQzListDataLink : public TDataLink {
    QZ_OBJECT(TQzListDataLink, TDataLink)
public:
    explicit TQzListDataLink(TQzDbLookupComboBox& lookup);

protected:
    void ActiveChanged() override;
    void DataSetChanged() override {}

private:
    TQzDbLookupComboBox& FLookup;
};

class TQzDbLookupComboBox : public TQzEdit, public TQzGridLookupEditor {
    QZ_OBJECT(TQzDbLookupComboBox, TQzEdit)
public:
    explicit TQzDbLookupComboBox(TComponent* owner);
    ~TQzDbLookupComboBox() override;

    // ---- keys and list ----
    TQzDbLookupComboBoxDataFields* Keys() const { return FKeys.get(); }
    const String& DataFields() const;
    void SetDataFields(const String& value);
    Integer DataFixed() const;
    void SetDataFixed(Integer value);
    TDataSource* DataSource() const;
    void SetDataSource(TDataSource* value);
    // Nil while the list of a lookup field is in use.
    TDataSource* ListSource() const;
    void SetListSource(TDataSource* value);
    const String& ListKeyFields() const { return FListKeyFields; }
    void SetListKeyFields(const String& value);
    TQzDbLookupComboBoxListDisplayFields* ListDisplayFields() const { return FDisplayFields.get(); }
    void SetListDisplayFields(TQzDbLookupComboBoxListDisplayFields* value);
    // The list field whose text the edit shows; nil when none is bound.
    TField* DisplayField() const { return FDisplayField; }
    // The list key fields, in the order of ListKeyFields.
    const std::vector<TField*>& ListKeyFieldList() const { return FListKeys; }
    // Display fields bound to a list field and allowed to show.
    Integer ShownDisplayFields() const { return FShownCount; }
    TQzDataDataLink* DataLink() const { return FDataLink.get(); }
    TQzListDataLink* ListLink() const { return FListLink.get(); }
    // The data set of the list: the internal source's in lookup-field mode.
    TDataSet* ListDataSet() const;

    // ---- settings ----
    TQzDbLookupComboBoxDownList* DownList() const { return FDownList.get(); }
    void SetDownList(TQzDbLookupComboBoxDownList* value);
    Integer DropDownCount() const { return FDropDownCount; }
    void SetDropDownCount(Integer value) { FDropDownCount = std::max(value, 1); }
    TQzDbLookupOptions Options() const { return FOptions; }
    void SetOptions(TQzDbLookupOptions value) { FOptions = value; }
    Integer TimeIncSearch() const { return FTimeIncSearch; }
    void SetTimeIncSearch(Integer value) { FTimeIncSearch = value; }
    bool Edition() const { return FEdition; }
    void SetEdition(bool value) { FEdition = value; }
    bool ReadOnlyOnEdit() const { return FReadOnlyOnEdit; }
    void SetReadOnlyOnEdit(bool value);
    const Variant& OldValue() const { return FOldValue; }

    // ---- what the Parts call by name ----
    void RebuildFields();
    void UpdateLabelCaption();
    void PositionListOnKeys();
    void AssignKeysFromList();
    void ClearKeys();
    void RefreshDisplayText();
    // A record of the open list was clicked: once the release is handled,
    // the list closes and takes it.
    void ListRecordClicked() { FListRecordClicked = true; }
    // The open list's selection is its current record alone.
    void ReselectListRecord();
    const String& DisplayText() const { return FDisplayText; }
    // The list stood on the keys at the last refresh.
    bool ListPositioned() const { return FListPositioned; }
    // Keys may be written: at design time, or every key bound to a field that
    // can be modified on a link that is not read-only, with AutoEdit or an
    // edit under way.
    bool MayEdit() const;
    // While the lookup applies a value (keys other than the last then answer
    // the list's fields).
    bool ApplyingValue() const { return FApplyingValue; }
    bool AssigningFromList() const { return FAssigning; }
    void RedisplayKeys();

    void SetValue(const Variant& value) override;
    bool CanModify() override;
    void StartEdit() override;
    void CheckRequired() override;
    void DisplayValue() override;
    void ApplyText() override {}
    bool ExecuteAction(TBasicAction* action) override;
    bool UpdateAction(TBasicAction* action) override;

    // ---- the data link's notifications ----
    void DataLinkActiveChanged();
    void DataChange();
    void DataEditingChanged();
    void DataLayoutChanged();
    void DataRecordChanged(TField* field);
    void DataScrolled();
    void ListLinkActiveChanged();

    // ---- the drop-down ----
    // "F1 = literal AND F2 = literal" of the first DataFixed keys.
    String FixedKeysFilter() const;

    // ---- searching as the user types ----
    // A character of the incremental search (without Edition).
    void IncrementalSearch(char32_t key);
    // The text search of Edition after the window text changed.
    void TextSearch(bool complete, Integer caretBefore, Integer lengthBefore);

    // ---- the grid's lookup editor ----
    Integer LookupKeyCount() const override;
    String LookupKeyName(Integer index) const override;
    Variant LookupKeyValue(Integer index) const override;
    void SetLookupKeyValue(Integer index, const Variant& value) override;
    TDataSet* LookupListDataSet() const override { return ListDataSet(); }
    String LookupListKeyFields() const override { return FListKeyFields; }
    String LookupListDisplayField() const override;
    void RemoveLookupChrome() override;
    void BindLookupField(TDataSource* dataSource, TDataSource* listSource, TField* lookupField) override;
    void StoreLookupKeys() override;
    void ApplyInplaceSettings(const TQzGridInpLookup& settings, bool readOnly) override;

    TNotifyEvent OnDownList;
    TNotifyEvent OnHideList;
    TNotifyEvent OnSelectItemList;
    TQzNewRecordEvent OnNewRecord;

protected:
    void DropDown() override;
    void CloseUp(bool accept) override;
    bool CapturesWithDropDown() const override { return const_cast<TQzDbLookupComboBox*>(this)->CanModify(); }
    // It shows a list record's text, not its key: a numeric key's alignment
    // is no rule for it.
    bool PaintsOwnText() const override { return true; }
    void DropDownChanged() override;
    void ValueApplied() override;
    bool GetCustomText(String& text, bool display) override;
    bool IsDataReadOnly() const override;
    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;
    void WndProc(TMessage& message) override;
    void KeyDown(Word& key, TShiftState shift) override;
    void KeyPress(char32_t& key) override;

private:
    friend class TQzDbLookupComboBoxDataField;

    bool Loading() const { return ComponentState().Contains(csLoading); }
    bool Designing() const { return ComponentState().Contains(csDesigning); }
    bool KeysMatchList() const { return FKeys->Count() == Integer(FListKeys.size()); }
    // Runs `apply` with the new value, rebuilding the fields; when that raises,
    // `undo` puts the old value back and the fields are rebuilt again.
    template <class FApply, class FUndo>
    void ChangeWithRollback(FApply apply, FUndo undo);
    void ConfigureFromDataField();
    void RebuildFieldsOnce();
    void LoadValueFromDataSet();
    void FireNewRecord(const String& text);
    // Enter of Edition on a text that names no record.
    bool NewRecordOnEnter();
    bool HandleOpenListMessage(TMessage& message);
    void CloseListByKey(bool accept);
    void TakeClickedListRecord();
    bool HandleClosedKey(TMessage& message);
    bool HandleClosedChar(TMessage& message);
    void EditionKey(TMessage& message, bool complete);
    void StepList(bool forward);
    void ClearKeysKeepingText();
    String LocateFieldNames() const;
    Variant LocateValues(const Variant& last) const;

    std::unique_ptr<TQzDataDataLink> FDataLink;
    std::unique_ptr<TQzListDataLink> FListLink;
    std::unique_ptr<TQzDbLookupComboBoxDataFields> FKeys;
    String FListKeyFields;
    std::vector<TField*> FListKeys;
    std::unique_ptr<TQzDbLookupComboBoxListDisplayFields> FDisplayFields;
    TField* FDisplayField = nullptr;
    TField* FDisplayNamesake = nullptr;
    Integer FShownCount = 0;
    // The list of the lookup field DataFields names, while it has no ListSource.
    std::unique_ptr<TDataSource> FInternalSource;
    String FDisplayText;
    bool FListPositioned = false;
    std::unique_ptr<TQzDbLookupComboBoxDownList> FDownList;
    Integer FDropDownCount = 7;
    bool FListRecordClicked = false;
    TQzDbLookupOptions FOptions;
    Integer FTimeIncSearch = 1000;
    bool FEdition = false;
    bool FReadOnlyOnEdit = false;
    Variant FOldValue;
    bool FOpeningList = false;
    bool FAssigning = false;
    bool FKeepTypedText = false;
    bool FRebuilding = false;
    bool FApplyingValue = false;
    bool FDestroying = false;
};
