#pragma once
// TDataSet: a cursor over records with a state machine (browse, edit, insert
// ...), typed fields, bookmarks, Locate, filters and the record-buffer window
// that data links show.
//
// ---- The engine contract --------------------------------------------------
//
// A concrete dataset (an engine) supplies records through the protected
// virtual methods below; TDataSet does everything else: states, events,
// fields, calculated and lookup fields, filters, the buffer window, Locate
// and Lookup, required and read-only checks.
//
// Record buffers. A TRecordBuffer holds one record: Values[i] is the value of
// FieldDefs()[i] (Null when the record has none), followed by slots that
// TDataSet keeps for calculated and lookup fields. The engine fills and reads
// only the first FieldDefs().Count() slots; it may store any Variant type a
// field can convert (fields normalise what they write). Bookmark identifies
// the record to the engine (any string that CompareBookmarks orders);
// BookmarkFlag is TDataSet's.
//
// The cursor. The engine keeps one cursor, on a record or on one of the two
// cracks before the first and after the last record:
//   InternalFirst / InternalLast   go to the crack before the first / after the last.
//   GetRecord(buffer, gmNext)      moves one record on and fills buffer; grEOF
//                                  (cursor on the crack after the last) when none.
//   GetRecord(buffer, gmPrior)     the same backwards; grBOF at the start.
//   GetRecord(buffer, gmCurrent)   fills buffer from the record under the cursor
//                                  without moving; grError when the cursor is on a
//                                  crack or its record is gone.
//   InternalGotoBookmark(b)        puts the cursor on the record of b.
//   InternalSetToRecord(buffer)    on the record of a buffer (by its Bookmark by default).
// TDataSet remembers which buffer the cursor is on and repositions it before
// it fetches again, so an engine never has to.
//
// Opening and closing. InternalInitFieldDefs fills FieldDefs() from the
// engine's schema (also used by FieldDefs().Update() on a closed dataset).
// InternalOpen opens the cursor and must leave FieldDefs() filled (usually by
// calling InternalInitFieldDefs); TDataSet then creates or binds the fields.
// InternalClose closes it; IsCursorOpen says whether it is open. A concrete
// dataset calls Close() in its own destructor: by the time TDataSet's
// destructor runs, the engine's part of the object is gone.
//
// Changes. InternalPost writes ActiveBuffer() (State() is dsInsert or dsEdit)
// and leaves the cursor on the written record. For an insert TDataSet first
// puts the cursor on the record the new one goes before, or, when it goes at
// the end (Append; BookmarkFlag bfEOF), after the last record. InternalDelete deletes the record under the cursor and
// leaves the cursor on the next record (or after the last). InternalRefresh
// rereads the data; TDataSet then rebuilds the window around the active
// record. InternalEdit, InternalInsert, InternalCancel are hooks (locks,
// bookkeeping) with empty defaults. InternalInitRecord fills a new record
// (all Null by default). Errors raised by InternalPost, InternalDelete and
// InternalEdit that are EDatabaseErrors go through OnPostError, OnDeleteError
// and OnEditError.
//
// Optional answers. GetRecordCount and GetRecNo answer -1 when the engine
// cannot tell (TDataSet then counts by walking the cursor); InternalGotoRecNo
// positions the cursor on a record number (false: TDataSet walks).
// GetRecordCountEstimate may answer an estimate where the count is dear.
// GetIsSequenced says record numbers are cheap and stable. While a filter is
// active TDataSet never asks these and counts accepted records itself.
// LocateRecord has a default that scans; an engine may override it to seek.
// CreateBlobStream has a default that reads and writes the buffer's value.
#include <memory>
#include <vector>

#include "platform/classes/component.h"
#include "platform/data/db_errors.h"
#include "platform/data/fields.h"
#include "platform/rtl/events.h"
#include "platform/rtl/set.h"
#include "platform/rtl/variant.h"

class TBasicAction;
class TDataSet;
class TDataSource;
class TFieldDefs;
class TFilterExpression;
class TStream;
class TStrings;

// The order matters: code compares states ("beyond dsBrowse").
enum TDataSetState {
    dsInactive,
    dsBrowse,
    dsEdit,
    dsInsert,
    dsSetKey,
    dsCalcFields,
    dsFilter,
    dsNewValue,
    dsOldValue,
    dsCurValue,
    dsBlockRead,
    dsInternalCalc,
    dsOpening
};
QZ_ENUM_NAMES(TDataSetState, dsInactive, dsBrowse, dsEdit, dsInsert, dsSetKey, dsCalcFields, dsFilter, dsNewValue,
              dsOldValue, dsCurValue, dsBlockRead, dsInternalCalc, dsOpening)

// What a dataset tells its data sources and links. The info that goes with
// each is listed at TDataLink::DataEvent.
enum TDataEvent {
    deFieldChange,
    deRecordChange,
    deDataSetChange,
    deDataSetScroll,
    deLayoutChange,
    deUpdateRecord,
    deUpdateState,
    deCheckBrowseMode,
    dePropertyChange,
    deFieldListChange,
    deFocusControl
};

enum TGetMode { gmCurrent, gmNext, gmPrior };
enum TGetResult { grOK, grBOF, grEOF, grError };
enum TBookmarkFlag { bfCurrent, bfBOF, bfEOF, bfInserted };
enum TResyncModeItem { rmExact, rmCenter };
using TResyncMode = TSet<TResyncModeItem, 8>;

enum TLocateOption { loCaseInsensitive, loPartialKey };
QZ_ENUM_NAMES(TLocateOption, loCaseInsensitive, loPartialKey)
using TLocateOptions = TSet<TLocateOption, 8>;

enum TFilterOption { foCaseInsensitive, foNoPartialCompare };
QZ_ENUM_NAMES(TFilterOption, foCaseInsensitive, foNoPartialCompare)
using TFilterOptions = TSet<TFilterOption, 8>;

enum TDataAction { daFail, daAbort, daRetry };
QZ_ENUM_NAMES(TDataAction, daFail, daAbort, daRetry)

// Cached updates (kept by engines that offer them).
enum TUpdateKind { ukModify, ukInsert, ukDelete };
QZ_ENUM_NAMES(TUpdateKind, ukModify, ukInsert, ukDelete)
enum TUpdateAction { uaFail, uaAbort, uaSkip, uaRetry, uaApplied };
QZ_ENUM_NAMES(TUpdateAction, uaFail, uaAbort, uaSkip, uaRetry, uaApplied)
enum TUpdateStatus { usUnmodified, usModified, usInserted, usDeleted };
QZ_ENUM_NAMES(TUpdateStatus, usUnmodified, usModified, usInserted, usDeleted)

// A bookmark is the engine's string for a record; empty means none.
using TBookmarkStr = String;
using TBookmark = TBookmarkStr;

struct TRecordBuffer {
    std::vector<Variant> Values;
    TBookmarkStr Bookmark;
    TBookmarkFlag BookmarkFlag = bfCurrent;
};

using TDataSetNotifyEvent = TEvent<void(TDataSet* DataSet)>;
using TDataSetErrorEvent = TEvent<void(TDataSet* DataSet, EDatabaseError& E, TDataAction& Action)>;
using TFilterRecordEvent = TEvent<void(TDataSet* DataSet, bool& Accept)>;
using TUpdateRecordEvent = TEvent<void(TDataSet* DataSet, TUpdateKind UpdateKind, TUpdateAction& UpdateAction)>;
using TUpdateErrorEvent =
    TEvent<void(TDataSet* DataSet, EDatabaseError& E, TUpdateKind UpdateKind, TUpdateAction& UpdateAction)>;

class TDataSet : public TComponent {
    QZ_OBJECT(TDataSet, TComponent)
public:
    explicit TDataSet(TComponent* owner);
    // Detaches its data sources and frees its fields (a concrete dataset
    // closes itself first, see the engine contract).
    ~TDataSet() override;

    // ---- opening and state ----
    bool Active() const { return FState != dsInactive && FState != dsOpening; }
    // While the form is loading the value is kept and applied when it is loaded.
    void SetActive(bool value);
    void Open() { SetActive(true); }
    void Close() { SetActive(false); }
    TDataSetState State() const { return FState; }
    // Raises EDatabaseError "Cannot perform this operation on a closed dataset".
    void CheckActive() const;
    // Raises EDatabaseError "Cannot perform this operation on an open dataset".
    void CheckInactive() const;

    // ---- navigation ----
    void First();
    void Last();
    void Next() { MoveBy(1); }
    void Prior() { MoveBy(-1); }
    // Moves up to `distance` records; returns how far it moved. Bof or Eof is
    // set when it hit the start or the end.
    Integer MoveBy(Integer distance);
    bool Bof() const { return FBOF; }
    bool Eof() const { return FEOF; }
    bool IsEmpty() const;
    // 1-based; -1 when there is no current record (empty, or inserting).
    Integer RecNo() const;
    void SetRecNo(Integer value);
    Integer RecordCount() const;
    // RecordCount, or an estimate where counting would read every record; it
    // is never below the records the cursor has passed.
    Integer RecordCountEstimate() const;
    // Record numbers are cheap and stable (no filter is active and the engine
    // says so).
    bool IsSequenced() const;

    // ---- bookmarks ----
    TBookmarkStr Bookmark() const;
    // Raises EDatabaseError "Record not found" when the record is gone.
    void SetBookmark(const TBookmarkStr& value);
    TBookmark GetBookmark() const { return Bookmark(); }
    // An empty bookmark does nothing.
    void GotoBookmark(const TBookmark& bookmark);
    void FreeBookmark(TBookmark& bookmark) { bookmark.clear(); }
    // <0, 0, >0; an empty bookmark sorts before every other.
    Integer CompareBookmarks(const TBookmarkStr& a, const TBookmarkStr& b) const;
    bool BookmarkValid(const TBookmarkStr& bookmark) const;

    // ---- searching ----
    // keyFields "A;B"; keyValues a single value or a VarArrayOf with one value
    // per key field. Moves to the first matching record and answers true, or
    // stays and answers false.
    bool Locate(const String& keyFields, const Variant& keyValues, TLocateOptions options);
    // The resultFields value(s) (one, or an array for "A;B") of the first
    // record matching the keys, without moving; Null when there is none.
    Variant Lookup(const String& keyFields, const Variant& keyValues, const String& resultFields);

    // ---- filtering ----
    const String& Filter() const { return FFilterText; }
    // Raises EDatabaseError with the parse error (the old filter stays) when
    // the dataset is open and filtered and the text cannot be read.
    void SetFilter(const String& value);
    bool Filtered() const { return FFiltered; }
    void SetFiltered(bool value);
    TFilterOptions FilterOptions() const { return FFilterOptions; }
    void SetFilterOptions(TFilterOptions value);
    const TFilterRecordEvent& OnFilterRecord() const { return FOnFilterRecord; }
    void SetOnFilterRecord(const TFilterRecordEvent& value);
    // Filtered, with a filter text or OnFilterRecord.
    bool FilterActive() const;

    // ---- controls ----
    // Counted. While disabled the data links hear nothing; the last
    // EnableControls tells them the state if it changed and then sends one
    // DataSetChanged (LayoutChanged when the layout changed meanwhile).
    void DisableControls();
    void EnableControls();
    bool ControlsDisabled() const { return FDisableCount != 0; }
    // Whether `dataSource` leads (through master links) to this dataset.
    bool IsLinkedTo(TDataSource* dataSource) const;

    // ---- editing ----
    void Edit();
    void Insert();
    void Append();
    // Virtual for engines with a key-editing state (dsSetKey), which end it here.
    virtual void Post();
    virtual void Cancel();
    // Virtual for datasets that store a delete together with what their
    // events write.
    virtual void Delete();
    void Refresh();
    // Posts an edit or insert in progress; in other states does nothing.
    void CheckBrowseMode();
    // Lets the data links write pending control values into the fields.
    void UpdateRecord();
    bool Modified() const { return FModified; }
    void SetModified(bool value) { FModified = value; }
    bool CanModify() const { return GetCanModify(); }
    // Rebuilds the window around the cursor's record. rmExact raises "Record
    // not found" when it is gone; rmCenter puts it in the middle of the window.
    void Resync(TResyncMode mode);
    // Lets an action that handles this dataset act on it; false otherwise.
    virtual bool ExecuteAction(TBasicAction* action);
    virtual bool UpdateAction(TBasicAction* action);
    // Puts the cursor on the active record.
    void UpdateCursorPos();
    // Forgets where the cursor is, so that it is positioned before the next fetch.
    void CursorPosChanged() { FCurrentRecord = -1; }

    // ---- fields ----
    Integer FieldCount() const { return static_cast<Integer>(FFields.size()); }
    // Raises EDatabaseError "Field index out of range".
    TField* Fields(Integer index) const;
    TField* FindField(const String& fieldName) const;
    // Raises EDatabaseError "<name>: Field '%s' not found".
    TField* FieldByName(const String& fieldName) const;
    // The fields named in "A;B", in that order; raises for a missing name.
    void GetFieldList(std::vector<TField*>& list, const String& fieldNames) const;
    // One value, or an array for "A;B".
    Variant FieldValues(const String& fieldNames) const;
    void SetFieldValues(const String& fieldNames, const Variant& value);
    TFieldDefs& FieldDefs() const { return *FFieldDefs; }
    // The fields were made from the definitions at Open (no persistent fields).
    bool DefaultFields() const { return FDefaultFields; }
    bool AutoCalcFields() const { return FAutoCalcFields; }
    void SetAutoCalcFields(bool value) { FAutoCalcFields = value; }
    // A stream over the blob value of the current record. Raises
    // EDatabaseError "Field '%s' is not a blob field", and for bmWrite or
    // bmReadWrite "Dataset not in edit or insert mode" / "Field '%s' cannot
    // be modified". A writing stream stores its bytes when it is freed.
    virtual std::unique_ptr<TStream> CreateBlobStream(TField* field, TBlobStreamMode mode);

    // Cached updates are an engine's; without them every record is unmodified.
    virtual TUpdateStatus UpdateStatus() const { return usUnmodified; }

    // ---- events ----
    TDataSetNotifyEvent BeforeOpen, AfterOpen, BeforeClose, AfterClose;
    TDataSetNotifyEvent BeforeInsert, AfterInsert, BeforeEdit, AfterEdit;
    TDataSetNotifyEvent BeforePost, AfterPost, BeforeCancel, AfterCancel;
    TDataSetNotifyEvent BeforeDelete, AfterDelete, BeforeScroll, AfterScroll;
    TDataSetNotifyEvent BeforeRefresh, AfterRefresh;
    TDataSetNotifyEvent OnNewRecord, OnCalcFields;
    TDataSetErrorEvent OnPostError, OnDeleteError, OnEditError;

    void GetChildren(const TGetChildProc& proc, TComponent* root) override;

    // What a field reads and writes (TField's side of the value path).
    bool GetFieldData(const TField* field, Variant& value) const;
    // The value GetFieldData reads, in place; nullptr when it is Null.
    const Variant* FieldData(const TField* field) const;
    // The slot FieldData reads, in place, whatever it holds (Null too); an
    // empty value when the current state has no record for the field.
    const Variant& FieldSlot(const TField* field) const;
    void SetFieldData(TField* field, const Variant& value);
    Variant OldFieldValue(const TField* field) const;
    // Raised when a data link asks a field to be focused.
    void FocusField(TField* field);

protected:
    // ---- engine ----
    virtual void InternalInitFieldDefs() = 0;
    virtual void InternalOpen() = 0;
    virtual void InternalClose() = 0;
    virtual bool IsCursorOpen() const = 0;
    virtual void InternalFirst() = 0;
    virtual void InternalLast() = 0;
    // doCheck: raise on a failure instead of answering grError.
    virtual TGetResult GetRecord(TRecordBuffer& buffer, TGetMode mode, bool doCheck) = 0;
    virtual void InternalGotoBookmark(const TBookmarkStr& bookmark) = 0;
    virtual void InternalSetToRecord(const TRecordBuffer& buffer) { InternalGotoBookmark(buffer.Bookmark); }
    // Both bookmarks are non-empty.
    virtual Integer InternalCompareBookmarks(const TBookmarkStr& a, const TBookmarkStr& b) const = 0;
    virtual bool InternalBookmarkValid(const TBookmarkStr& bookmark) const = 0;
    virtual void InternalInitRecord(TRecordBuffer& buffer);
    virtual void InternalEdit() {}
    virtual void InternalInsert() {}
    virtual void InternalPost() = 0;
    virtual void InternalCancel() {}
    virtual void InternalDelete() = 0;
    virtual void InternalRefresh() = 0;
    virtual Integer GetRecordCount() const { return -1; }
    virtual Integer GetRecordCountEstimate() const { return GetRecordCount(); }
    // The number of the active record.
    virtual Integer GetRecNo() const { return -1; }
    // Whether the active record is record `value`; an engine that numbers
    // some records only by counting may answer false for them without counting.
    virtual bool ActiveIsRecNo(Integer value) const { return value == RecNo(); }
    virtual bool InternalGotoRecNo(Integer value) { return false; }
    virtual bool GetIsSequenced() const { return false; }
    virtual bool GetCanModify() const { return true; }
    // Finds the first record whose keyFields match; with syncCursor makes it
    // the active record, without it leaves the record in LocateBuffer() for
    // Lookup. The default scans from the first record.
    virtual bool LocateRecord(const String& keyFields, const Variant& keyValues, TLocateOptions options,
                              bool syncCursor);
    // Finds the record Lookup answers from and leaves at least its
    // `resultFields` in LocateBuffer(); by default LocateRecord without moving.
    virtual bool LocateForLookup(const String& keyFields, const Variant& keyValues, const String& resultFields) {
        return LocateRecord(keyFields, keyValues, {}, false);
    }
    // The master data source of a detail dataset, for IsLinkedTo.
    virtual TDataSource* GetDataSource() const { return nullptr; }
    // Fills IndexDefs of engines that have them (TIndexDefs::Update).
    virtual void UpdateIndexDefs() {}
    // Asked whenever the filter of an open dataset changes, with nil when
    // none is active: whether the engine's cursor now holds only the records
    // `filter` accepts, so that they are counted and numbered there and not
    // tested again here. An engine that takes it reads its rows anew.
    virtual bool SourceTakesFilter(const TFilterExpression* filter) { return false; }
    // The record buffer fields use in `state`; engines with a key buffer
    // (dsSetKey) answer it and leave the others to TDataSet. An engine that
    // answers dsBrowse too, for a while, says so with
    // SetBrowseBufferReplaced for as long: otherwise reading a field while
    // browsing does not ask.
    virtual TRecordBuffer* StateBuffer(TDataSetState state) const;
    void SetBrowseBufferReplaced(bool value) {
        FBrowseBufferReplaced = value;
        ForgetBrowseRecord();
    }

    // ---- for engines ----
    TRecordBuffer& ActiveBuffer() { return *Slot(FActiveRecord); }
    const TRecordBuffer& ActiveBuffer() const { return *Slot(FActiveRecord); }
    TRecordBuffer& LocateBuffer() { return FLocateBuffer; }
    // Slots every record buffer has (definitions plus calculated fields).
    Integer RecordSlotCount() const { return FSlotCount; }
    // Asked in GetRecord: this fetch follows the last of its run (a move, the
    // window filled up) with nothing run in between, no event, calculated
    // field or filter in memory, so that what the engine checked then holds.
    bool FetchFollows() const { return FFetchFollows; }
    // Enters a state (dsSetKey ...) and tells the data sources.
    void SetState(TDataSetState value);
    // Reads the record under the cursor into LocateBuffer(), with its
    // calculated fields; false when it is gone.
    bool FetchLocateRecord();
    // Whether the record in `buffer` passes Filter and OnFilterRecord.
    bool FilterAccepts(TRecordBuffer& buffer);
    void DataEvent(TDataEvent event, intptr_t info);
    // Makes and binds the fields as Open does (after InternalOpen).
    void CreateFields();
    void BindFields(bool binding);

    void Loaded() override;
    void SetChildOrder(TComponent* child, int order) override;

private:
    friend class TField;
    friend class TFieldDefs;
    friend class TIndexDefs;
    friend class TDataSource;
    friend class TDataLink;
    friend class TDataSetBlobStream;
    class TStateSaver;
    class TFetchRun;

    // opening
    void OpenCursor();
    void CloseCursor();
    // Everything of closing but the engine's part.
    void ReleaseCursor();
    // fields
    void AddField(TField* field);
    void RemoveField(TField* field);
    void MoveField(TField* field, Integer index);
    void DestroyDefaultFields();
    void CheckFieldName(const String& name) const;
    // buffers and the window
    void SetBufferCount(Integer value);
    void UpdateBufferCount();
    void ClearBuffers();
    void SetCurrentRecord(Integer index);
    TRecordBuffer& Buffer(Integer index) { return *Slot(index); }
    // Gives the window `count` buffers (new ones empty); the ones that leave it are freed.
    void ResizeBuffers(Integer count);
    // Fetches through the engine, computes calculated fields and skips the
    // records the filter rejects.
    TGetResult FetchRecord(TRecordBuffer& buffer, TGetMode mode);
    bool GetNextRecord();
    bool GetPriorRecord();
    Integer GetNextRecords();
    Integer GetPriorRecords();
    void InitRecord(TRecordBuffer& buffer);
    void CalculateFields(TRecordBuffer& buffer);
    // Tells the links of the calculated and lookup fields that their values changed.
    void CalculatedFieldsChanged();
    void CalculateLookupFields(TRecordBuffer& buffer);
    void ClearCalcFields(TRecordBuffer& buffer);
    // Accepted records from the first, up to the one of `upTo` (-1 when it
    // is not there) or all of them.
    Integer CountAcceptedRecords(const TBookmarkStr* upTo);
    void WalkToRecNo(Integer value);
    // editing
    void BeginInsertAppend();
    void EndInsertAppend();
    // Puts the cursor where a cancelled insert was going.
    void RemoveInsertedRecord();
    void CheckCanModify() const;
    void CheckRequiredFields();
    void CheckOperation(void (TDataSet::*operation)(), TDataSetErrorEvent& errorEvent);
    void DoInternalEdit();
    void DoInternalPost();
    void DoInternalDelete();
    // Before a refresh: another cursor may have deleted the active record
    // since it was read. The nearest record of the window that is still
    // stored, a following one before a preceding one, becomes active; with
    // none left the window is emptied.
    void StandOnStoredRecord();
    // filtering
    std::unique_ptr<TFilterExpression> ParseFilter(const String& text, TFilterOptions options) const;
    void UpdateFilterExpression();
    void FilterChanged();
    // Filtered, with records the engine's cursor does not test.
    bool FilterInMemory() const { return FilterActive() && (!FFilterInSource || FOnFilterRecord); }
    void PassFilterToSource();
    // events
    void DoAfterScroll();
    void DoBeforeScroll();
    void NotifyDataSources(TDataEvent event, intptr_t info);
    void AddDataSource(TDataSource* dataSource);
    void RemoveDataSource(TDataSource* dataSource);

    TDataSetState FState = dsInactive;
    TDataSetState FSavedState = dsInactive;
    bool FStreamedActive = false;
    bool FBOF = true;
    bool FEOF = true;
    bool FModified = false;
    bool FDefaultFields = false;
    bool FAutoCalcFields = true;
    bool FHasCalcFields = false;
    bool FFiltered = false;
    String FFilterText;
    TFilterOptions FFilterOptions;
    TFilterRecordEvent FOnFilterRecord;
    std::unique_ptr<TFilterExpression> FFilterExpression;
    bool FFilterInSource = false;
    Integer FDisableCount = 0;
    // A layout change (or a close) happened while controls were disabled.
    bool FDisabledLayout = false;

    std::unique_ptr<TFieldDefs> FFieldDefs;
    std::vector<TField*> FFields;
    Integer FSlotCount = 0;

    // The window: FBufferCount buffers, the first FRecordCount of them hold
    // records; FActiveRecord is the current one and FCurrentRecord the one
    // the engine's cursor is on (-1 unknown).
    // Plain pointers into FBufferStore, kept as a ring that starts at
    // FFirstSlot, so that sliding the window by one moves nothing.
    std::vector<TRecordBuffer*> FBuffers;
    size_t FFirstSlot = 0;
    TRecordBuffer*& Slot(Integer index) {
        const size_t at = FFirstSlot + static_cast<size_t>(index);
        return FBuffers[at < FBuffers.size() ? at : at - FBuffers.size()];
    }
    TRecordBuffer* Slot(Integer index) const { return const_cast<TDataSet*>(this)->Slot(index); }
    // The buffer field reads take while browsing (the active record's), as
    // the last read found it; nullptr until the next read finds it again.
    // Whatever changes the state, the ring or the active record forgets it
    // right after the change, before anything could read a field.
    mutable const TRecordBuffer* FBrowseRecord = nullptr;
    void ForgetBrowseRecord() { FBrowseRecord = nullptr; }
    bool FBrowseBufferReplaced = false;
    // Turns the ring so that the window starts at FBuffers[0], for the
    // changes that move buffers within it.
    void StraightenBuffers();
    // Owns the window's buffers and the fetch buffer.
    std::vector<std::unique_ptr<TRecordBuffer>> FBufferStore;
    Integer FBufferCount = 0;
    Integer FRecordCount = 0;
    Integer FActiveRecord = 0;
    Integer FCurrentRecord = -1;
    // Record buffers of the passing states.
    TRecordBuffer* FCalcBuffer = nullptr;
    TRecordBuffer* FFilterBuffer = nullptr;
    // The active record as it was when Edit started.
    TRecordBuffer FOldBuffer;
    TRecordBuffer FLocateBuffer;
    // Where the next record is fetched; it changes places with the buffer it replaces.
    TRecordBuffer* FFetchBuffer = nullptr;
    // A run of fetches with nothing else run between them is going on
    // (TFetchRun), and has fetched; what FetchFollows answers.
    bool FFetchRun = false;
    bool FRunFetched = false;
    bool FFetchFollows = false;
    // The record an Insert goes before; empty for an append.
    TBookmarkStr FInsertBefore;

    std::vector<TDataSource*> FDataSources;
    // What FieldSlot answers without a record: it stays empty.
    inline static const Variant NoFieldSlot{};
};

// Inline: every field read of every record shown comes here.
inline const Variant& TDataSet::FieldSlot(const TField* field) const {
    const auto slotIn = [field](const TRecordBuffer& buffer) -> const Variant& {
        // Compared in bytes, which spares a division by the size of a
        // Variant; a field without a slot (-1) wraps past every size.
        const size_t slot = static_cast<size_t>(field->FSlot);
        if (slot * sizeof(Variant) >= buffer.Values.size() * sizeof(Variant)) return NoFieldSlot;
        return buffer.Values[slot];
    };
    if (FBrowseRecord) return slotIn(*FBrowseRecord);
    if (FState == dsBrowse && !FBrowseBufferReplaced) {
        if (FRecordCount == 0) return NoFieldSlot;
        FBrowseRecord = Slot(FActiveRecord);
        return slotIn(*FBrowseRecord);
    }
    const TRecordBuffer* buffer = StateBuffer(FState);
    return buffer ? slotIn(*buffer) : NoFieldSlot;
}

inline const Variant* TDataSet::FieldData(const TField* field) const {
    const Variant& value = FieldSlot(field);
    // Every field read asks this: a value that is no reference answers by its own type.
    const TVarType type = value.VType();
    const bool blank =
        type == (varByRef | varVariant) ? VarIsNull(value) || VarIsEmpty(value) : type == varNull || type == varEmpty;
    return blank ? nullptr : &value;
}
