#pragma once
// The in-memory record store: a list of typed fields and the raw records they
// lay out. The store owns its fields; whoever holds a record owns it and gives
// it back with FreeRecord. A holder that keeps records reports where it keeps
// them (GetRecordCells), so that adding, removing or retyping a field can
// rewrite every record in place.
#include <memory>
#include <span>
#include <vector>

#include "lib/record_store/memory_field.h"
#include "platform/rtl/events.h"

class TQzMemoryData;

class TQzMemoryFields : public TObject {
    QZ_OBJECT(TQzMemoryFields, TObject)
public:
    explicit TQzMemoryFields(TQzMemoryData* data);
    // Destroys every field.
    ~TQzMemoryFields() override;

    TQzMemoryData* Data() const { return FData; }
    Integer Count() const { return static_cast<Integer>(FItems.size()); }
    // Raises EListError "List index out of bounds (%d)" for a bad index.
    TQzMemoryField* Items(Integer index) const;

    // Appends a value field, Null in every record; a type outside the seven
    // raises "Invalid DataType".
    TQzMemoryField* Add(TQzDataType dataType);
    // Appends an object field (of type dtyInteger), nil in every record.
    TQzMemoryField* AddObject();
    // Destroys every field.
    void Clear();
    // Clears every field of the current record.
    void ClearValues();

private:
    friend class TQzMemoryField;
    TQzMemoryField* AddField(TQzDataType dataType, bool isObject);
    // Takes a destroyed field out of every record and out of the list.
    void Remove(TQzMemoryField* field);
    void Retype(TQzMemoryField* field, TQzDataType dataType, bool isObject);
    void Renumber();

    TQzMemoryData* FData;
    std::vector<TQzMemoryField*> FItems;
};

// A level of a tree of records: each entry holds a record and the level below it.
struct TQzRecordTreeEntry;
using TQzRecordTree = std::vector<TQzRecordTreeEntry>;
struct TQzRecordTreeEntry {
    TQzRecordBuffer Record = nullptr;
    TQzRecordTree Children;
};

class TQzMemoryData : public TObject {
    QZ_OBJECT(TQzMemoryData, TObject)
public:
    TQzMemoryData();
    ~TQzMemoryData() override;

    // A store with one value field per field of source, of the same data type.
    static std::unique_ptr<TQzMemoryData> CreateLike(const TQzMemoryData& source);

    // The record the fields work on. A transient cursor: set it before using a
    // field, and rely on nothing about it afterwards.
    TQzRecordBuffer CurrentRecord() const { return FCurrentRecord; }
    void SetCurrentRecord(TQzRecordBuffer value) { FCurrentRecord = value; }
    TQzMemoryFields& Fields() const { return *FFields; }
    Integer RecordSize() const { return FRecordSize; }

    // Fired by AllocRecord with the new record as the current one.
    TNotifyEvent OnInitRecord;

    // A new record with every field Null.
    TQzRecordBuffer AllocRecord();
    // Frees what the record owns and the record itself; nil is ignored.
    void FreeRecord(TQzRecordBuffer record);

    // Orders records by the keys (fields of this store, first key first),
    // keeping the order of records equal on every key. Null comes before any
    // value, and after every value for a key that is not Ascending; texts
    // compare by the locale without regard to case; Binary and Memo keys
    // never decide.
    void Sort(std::span<TQzRecordBuffer> records, std::span<TQzMemoryField* const> keys) const;
    // Sorts every level of the tree the same way.
    void SortTree(TQzRecordTree& tree, std::span<TQzMemoryField* const> keys) const;

    // Where the holder keeps every record of this store (each cell may be
    // rewritten with a re-allocated record); none by default.
    virtual std::vector<TQzRecordBuffer*> GetRecordCells();

private:
    friend class TQzMemoryFields;

    TQzRecordBuffer FCurrentRecord = nullptr;
    std::unique_ptr<TQzMemoryFields> FFields;
    Integer FRecordSize = 0;
};
