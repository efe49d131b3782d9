#pragma once
// TQuery: a dataset over the result of one SQL statement in the programs'
// local dialect (see sql_translate.h), and TParams, its typed ":name"
// parameters.
//
// A select of plain columns of one table, without LIMIT, OFFSET or
// compound and ordered (if at all) by plain columns of that table, is read a
// window of rows at a time as a table is, its bookmarks the rows' ids. Any
// other select keeps its statement open and steps it only as far as the
// cursor needs, keeping the rows read so far: opening and showing the first
// records cost the same whatever the result's size, and what needs the end
// (Last, RecordCount, a filter, Locate past the rows read) reads on to it.
// Its bookmarks are the rows' places in the result. Such a result is the
// database as it was when the query ran (a write through the same database
// has it read its rest first) until Refresh. The kinds of computed columns
// come from the first rows. With RequestLive, a select of plain columns of
// one table is live: its records are the table's rows and can be edited,
// inserted and deleted, and a write through the database runs it again as
// it is next read. A parameter without a value takes the value of the field
// of that name of DataSource's dataset, and the query reopens when that
// dataset moves to another record.
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/classes/collection.h"
#include "platform/classes/string_list.h"
#include "platform/classes/type_names.h"
#include "platform/data/db_dataset.h"
#include "platform/data/sql_translate.h"

class TDataSource;

enum TParamType { ptUnknown, ptInput, ptOutput, ptInputOutput, ptResult };
QZ_ENUM_NAMES(TParamType, ptUnknown, ptInput, ptOutput, ptInputOutput, ptResult)

class TParam : public TCollectionItem {
    QZ_OBJECT(TParam, TCollectionItem)
public:
    explicit TParam(TCollection* collection);

    const String& Name() const { return FName; }
    void SetName(const String& value);
    // The kind the value is stored as; the typed setters set it.
    TFieldType DataType() const { return FDataType; }
    void SetDataType(TFieldType value) { FDataType = value; }
    TParamType ParamType() const { return FParamType; }
    void SetParamType(TParamType value) { FParamType = value; }
    // A value was given (Null included, by Clear).
    bool Bound() const { return FBound; }
    void SetBound(bool value) { FBound = value; }
    bool IsNull() const { return VarIsNull(FValue) || VarIsEmpty(FValue); }

    const Variant& Value() const { return FValue; }
    // Takes the kind of the value when the parameter has none yet.
    void SetValue(const Variant& value);
    // Null, and bound.
    void Clear();

    String AsString() const { return VarToStr(FValue); }
    void SetAsString(const String& value) { Set(ftString, Variant(value)); }
    Integer AsInteger() const { return IsNull() ? 0 : FValue.AsInteger(); }
    void SetAsInteger(Integer value) { Set(ftInteger, Variant(value)); }
    void SetAsSmallInt(Integer value) { Set(ftSmallint, Variant(value)); }
    double AsFloat() const { return IsNull() ? 0 : FValue.AsDouble(); }
    void SetAsFloat(double value) { Set(ftFloat, Variant(value)); }
    Currency AsCurrency() const { return IsNull() ? Currency() : FValue.AsCurrency(); }
    void SetAsCurrency(Currency value) { Set(ftCurrency, Variant(value)); }
    void SetAsBCD(Currency value) { Set(ftBCD, Variant(value)); }
    TDateTime AsDateTime() const { return IsNull() ? 0 : FValue.AsDateTime(); }
    void SetAsDate(TDateTime value) { Set(ftDate, VarFromDateTime(value)); }
    void SetAsTime(TDateTime value) { Set(ftTime, VarFromDateTime(value)); }
    void SetAsDateTime(TDateTime value) { Set(ftDateTime, VarFromDateTime(value)); }
    bool AsBoolean() const { return !IsNull() && FValue.AsBoolean(); }
    void SetAsBoolean(bool value) { Set(ftBoolean, Variant(value)); }
    void SetAsMemo(const String& value) { Set(ftMemo, Variant(value)); }
    void SetAsBlob(const String& bytes) { Set(ftBlob, Variant(bytes)); }

    // The value and kind of a field (of a TField), or of another parameter.
    void Assign(const TPersistent* source) override;

protected:
    String GetDisplayName() const override { return FName; }

private:
    void Set(TFieldType type, const Variant& value);

    String FName;
    TFieldType FDataType = ftUnknown;
    TParamType FParamType = ptUnknown;
    Variant FValue;
    bool FBound = false;
};

class TParams : public TOwnedCollection {
    QZ_OBJECT(TParams, TOwnedCollection)
public:
    explicit TParams(TPersistent* owner);

    TParam* Items(Integer index) const;
    TParam* operator[](Integer index) const { return Items(index); }
    TParam* CreateParam(TFieldType dataType, const String& name, TParamType paramType);
    // Null when there is none (names in any letter case).
    TParam* FindParam(const String& name) const;
    // Raises EDatabaseError "Parameter '%s' not found".
    TParam* ParamByName(const String& name) const;
    // Copies the values of the parameters of `source` that have a name here.
    void AssignValues(const TParams& source);
};

class TQuery : public TDBDataSet {
    QZ_OBJECT(TQuery, TDBDataSet)
public:
    explicit TQuery(TComponent* owner);
    ~TQuery() override;

    // Changing the text closes and unprepares the query and, with
    // ParamCheck, makes the parameters anew (values kept by name).
    TStrings& SQL() const;
    String Text() const;
    TParams& Params() const { return *FParams; }
    Integer ParamCount() const { return FParams->Count(); }
    TParam* ParamByName(const String& name) const { return FParams->ParamByName(name); }
    bool ParamCheck() const { return FParamCheck; }
    void SetParamCheck(bool value) { FParamCheck = value; }
    TDataSource* DataSource() const { return FDataSource; }
    // Raises EDatabaseError "Circular datalinks are not allowed".
    void SetDataSource(TDataSource* value);
    bool RequestLive() const { return FRequestLive; }
    void SetRequestLive(bool value);

    // Translates and compiles the statement, which then stays ready for
    // repeated use until UnPrepare or a change of the text.
    void Prepare();
    void UnPrepare();
    bool Prepared() const { return FPrepared; }
    // Runs a statement that returns no rows (INSERT, UPDATE, DELETE ...).
    // Raises EDatabaseError "No value for parameter '%s'" for a parameter
    // that has none.
    void ExecSQL();
    // Rows the last ExecSQL inserted, changed or deleted; -1 before one ran.
    Integer RowsAffected() const { return FRowsAffected; }

protected:
    void InternalInitFieldDefs() override;
    void OpenSource() override;
    void CloseSource() override;
    void LoadRowIds(std::vector<Int64>& ids, TKeptRows& kept) override;
    bool ReadSourceRow(Int64 id, std::vector<Variant>& values) override;
    bool PagesRows() const override { return FPages || FStreams; }
    Integer WindowSize() const override;
    Integer CountSourceRows() override;
    Integer EstimateSourceRows() override;
    bool LoadRowsFrom(Int64 firstId, Integer limit, std::vector<Int64>& ids, TKeptRows& kept) override;
    bool RowBefore(Int64 id, Integer count, Int64& first, Integer& moved) override;
    bool RowAtOffset(Integer offset, bool fromEnd, Int64& id) override;
    Integer CountRowsBefore(Int64 id) override;
    void RereadSource() override;
    void InternalPost() override;
    void InternalDelete() override;
    bool KnowsRowOrder() const override { return FPages && FRowOrder.size() == FTranslated.Order.size(); }
    int CompareRows(const Variant* a, Int64 idA, const Variant* b, Int64 idB) const override;
    TDataSource* GetDataSource() const override { return FDataSource; }
    void Notification(TComponent* component, TOperation operation) override;
    // The rows of a result read on demand read so far.
    size_t ResultRowsRead() const { return FResultRows; }

private:
    class TParamLink;
    friend class TParamLink;
    class TRestReader;

    void SQLChanged(TObject* sender);
    // The parameters' values in the order the statement binds them.
    TBoundValues ParamValues() const;
    void BindParams();
    // ---- paging ----
    // Whether the query can be read a window at a time.
    bool CanPage() const;
    // The condition of the rows read ("" for none), binding the parameters' values first.
    String PageCondition(TBoundValues& params) const;
    // The rows after (before unless `after`) row `id`, and it too with `inclusive`;
    // false when the row is not among the query's rows.
    bool KeysetFrom(Int64 id, bool after, bool inclusive, String& condition, TBoundValues& params);
    // "SELECT <what> FROM ... WHERE <condition>".
    String PageSelect(const String& what, const String& condition) const;
    // ---- the result read on demand ----
    // Runs the statement anew; its rows are read as they are needed.
    void RunResult();
    // Reads on until `rows` rows are read or the result ends; false when it has fewer.
    bool ReadResultRows(size_t rows);
    // Stops stepping the statement, keeping the rows read.
    void StopResult();
    // Stops it and lets the rows read go.
    void ForgetResult();
    // A live result runs again after a write through the database.
    void CurrentResult();
    // The id of the row read at `index`, and the index of a row id,
    // reading on to it; false when the result has no such row.
    Int64 ResultRowId(size_t index) const;
    bool ResultIndexOf(Int64 id, size_t& index);
    // Appends the values of the row read at `index` to `kept`; false when
    // they cannot be kept (a value no cell holds, or the memory is used up).
    bool KeepResultRow(size_t index, TKeptRows& kept);
    void DefineFields();
    void MasterChanged();
    bool Live() const { return FRequestLive && FTranslated.Updatable; }
    // ", "-separated: the table column of each result column.
    String SourceColumnList() const;

    std::unique_ptr<TStringList> FSQL;
    std::unique_ptr<TParams> FParams;
    bool FParamCheck = true;
    bool FRequestLive = false;
    TDataSource* FDataSource = nullptr;
    std::unique_ptr<TParamLink> FParamLink;
    Integer FRowsAffected = -1;

    bool FPrepared = false;
    // Prepared by Open or ExecSQL rather than by Prepare, so undone after.
    bool FPreparedHere = false;
    TTranslatedSQL FTranslated;
    std::unique_ptr<TStorageStatement> FStatement;

    // A select that does not page: it keeps its statement open and reads
    // its result on demand.
    bool FStreams = false;
    // The rows read so far, one after another, a value per result column,
    // and for a live query their row ids and the index of each.
    std::vector<Variant> FResult;
    size_t FResultRows = 0;
    std::vector<Int64> FLiveIds;
    std::unordered_map<Int64, size_t> FLiveIndex;
    // The statement is stepping the result; every row has been read.
    bool FResultOpen = false;
    bool FResultDone = false;
    // Run by opening, and not yet taken by the cursor's first read of its rows.
    bool FResultFresh = false;
    // The connection's count of changes when the result ran.
    Int64 FResultChanges = -1;
    std::unique_ptr<TRestReader> FRestReader;
    // Kept text of the values of a row given to a TKeptRows.
    std::vector<TValueView> FKeptViews;
    std::vector<String> FKeptText;
    std::vector<TFieldType> FColumnTypes;
    std::unique_ptr<TStorageStatement> FLiveRead;
    bool FPages = false;
    // The order as the result's fields hold it; shorter than the order when
    // the result shows not every column it is ordered by.
    std::vector<TKeysetColumn> FRowOrder;
    TStatementCache FPageStatements;
};
