/*
 * Makes the result of a SQL statement with named parameters usable as a dataset, and also runs
 * statements that return no rows. Prepare translates the text and decides how a select is read: by
 * paging, where windows are fetched with SELECTs built from the statement's parts, or by
 * streaming, where the prepared statement is stepped on demand and its rows are kept in FResult.
 * Methods such as LoadRowsFrom and RowBefore branch on that choice. A streamed result and ExecSQL
 * share FStatement, so ExecSQL reads an open result to its end before it resets the statement.
 * Parameter values come from Params or from the master dataset.
 */
#include "platform/data/query.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "platform/classes/class_registry.h"
#include "platform/classes/properties.h"
#include "platform/classes/string_list.h"
#include "platform/data/data_link.h"
#include "platform/data/data_source.h"
#include "platform/data/engine_errors.h"
#include "platform/data/field_defs.h"
#include "platform/data/storage.h"
#include "platform/rtl/scope_exit.h"
#include "platform/rtl/text.h"

QZ_PUBLISHED(TParam, TCollectionItem) {
    prop("Name", &T::Name, &T::SetName).def("");
    prop("DataType", &T::DataType, &T::SetDataType).def(ftUnknown);
    prop("ParamType", &T::ParamType, &T::SetParamType).def(ptUnknown);
}
QZ_DEFINE_CLASS_EX(TParams, nullptr, nullptr)
QZ_PUBLISHED(TQuery, TDBDataSet) {
    prop("DataSource", &T::DataSource, &T::SetDataSource);
    prop("ParamCheck", &T::ParamCheck, &T::SetParamCheck).def(true);
    prop("RequestLive", &T::RequestLive, &T::SetRequestLive).def(false);
    prop(
        "SQL", [](const TQuery* q) { return &q->SQL(); },
        [](TQuery* q, TStrings* const& value) { q->SQL().Assign(value); });
    prop(
        "Params", [](const TQuery* q) { return &q->Params(); },
        [](TQuery* q, TParams* const& value) { q->Params().Assign(value); });
}

namespace {

const bool QueryRegistered = (RegisterClass(TQuery::StaticClass()), true);

// The rows of a result read on demand that its opening reads, the kinds of
// its computed columns taken from them; and the rows read at a time while
// looking for a row id.
constexpr size_t TypeSampleRows = 500;
// A result read on demand keeps every row it read, so a window of it costs
// a copy only; a small one lets the first page read no further than it shows.
constexpr Integer StreamWindowRows = 64;

// Whether a column's kind comes from the values of the first rows: columns
// of a table have theirs already.
bool NeedsTypeSample(const std::vector<TResultColumn>& columns) {
    return std::any_of(columns.begin(), columns.end(),
                       [](const TResultColumn& c) { return c.Type.DataType == ftUnknown; });
}
constexpr size_t SearchedRows = 500;

// Answers the translator's questions about tables and columns from the open database. It holds a
// mere reference, and Prepare keeps it just long enough for the call to TranslateSQL.
class TEngineSchema : public TSQLSchema {
public:
    explicit TEngineSchema(TStorageDatabase& storage) : FStorage(storage) {}
    String ResolveTable(const String& name) const override { return FStorage.FindTableName(name); }
    std::vector<TColumnInfo> Columns(const String& table) const override { return FStorage.TableColumns(table); }
    String DatePart(const String& part, const String& value) const override { return FStorage.DatePart(part, value); }
    String CaseInsensitive(const String& column) const override { return FStorage.CaseInsensitive(column); }

private:
    TStorageDatabase& FStorage;
};

// The kind of a result column the schema does not tell, from its values.
// `values` holds the rows one after another, `width` values each.
TColumnType TypeFromValues(const std::vector<Variant>& values, size_t width, size_t column) {
    bool text = false, real = false, integer = false, bytes = false, wide = false;
    size_t length = 1;
    // Walks one column of the flat row list: with width 3, column 1 sits at 1, 4, 7 and so on.
    // Nulls are skipped because they tell nothing about the kind.
    for (size_t at = column; at < values.size(); at += width) {
        const Variant& v = values[at];
        if (VarIsNull(v)) continue;
        if (VarIsStr(v)) {
            text = true;
            length = std::max(length, v.AsString().size());
        } else if (VarIsFloat(v)) {
            real = true;
        } else if (VarIsOrdinal(v)) {
            integer = true;
            const Int64 n = v.AsInt64();
            wide = wide || n < INT32_MIN || n > INT32_MAX;
        } else {
            bytes = true;
        }
    }
    // The most general kind seen wins: a column with 1 and 2.5 becomes Float, one with 5 and abc a
    // String of size 3, since numbers do not count towards the length. A column without values, or
    // with nothing but Nulls, becomes a String of 20.
    if (bytes) return {ftBlob, 0, 0};
    if (text) return length > 255 ? TColumnType{ftMemo, 0, 0} : TColumnType{ftString, static_cast<Integer>(length), 0};
    if (real) return {ftFloat, 0, 0};
    if (integer) return {wide ? ftLargeint : ftInteger, 0, 0};
    return {ftString, 20, 0};
}

}  // namespace

// ---- TParam ----

TParam::TParam(TCollection* collection) : TCollectionItem(collection) {}

void TParam::SetName(const String& value) {
    if (value == FName) return;
    FName = value;
    Changed(false);
}

void TParam::Set(TFieldType type, const Variant& value) {
    FDataType = type;
    FValue = value;
    FBound = true;
}

// The kind is taken from the value only while none is set, so a later value of another type does
// not change it. Null matches no case and leaves the kind unknown, yet the parameter counts as
// bound.
void TParam::SetValue(const Variant& value) {
    if (FDataType == ftUnknown) {
        switch (VarType(value) & varTypeMask) {
            case varSmallint:
            case varShortInt:
            case varByte: FDataType = ftSmallint; break;
            case varInteger:
            case varWord:
            case varLongWord: FDataType = ftInteger; break;
            case varInt64: FDataType = ftLargeint; break;
            case varSingle:
            case varDouble: FDataType = ftFloat; break;
            case varCurrency: FDataType = ftCurrency; break;
            case varDate: FDataType = ftDateTime; break;
            case varBoolean: FDataType = ftBoolean; break;
            case varString:
            case varOleStr: FDataType = ftString; break;
            default: break;
        }
    }
    FValue = value;
    FBound = true;
}

// Binds Null rather than unbinding: ParamValues then sends Null and does not look for a field of
// the master dataset.
void TParam::Clear() {
    FValue = Null();
    FBound = true;
}

void TParam::Assign(const TPersistent* source) {
    if (const auto* param = As<TParam>(source)) {
        FName = param->FName;
        FDataType = param->FDataType;
        FParamType = param->FParamType;
        FValue = param->FValue;
        FBound = param->FBound;
        return;
    }
    if (const auto* field = As<TField>(source)) {
        FDataType = field->DataType();
        FValue = field->AsVariant();
        FBound = true;
        return;
    }
    TCollectionItem::Assign(source);
}

// ---- TParams ----

TParams::TParams(TPersistent* owner) : TOwnedCollection(owner, TParam::StaticClass()) {}

TParam* TParams::Items(Integer index) const { return static_cast<TParam*>(TCollection::Items(index)); }

TParam* TParams::CreateParam(TFieldType dataType, const String& name, TParamType paramType) {
    auto* param = static_cast<TParam*>(Add());
    param->SetName(name);
    param->SetDataType(dataType);
    param->SetParamType(paramType);
    return param;
}

TParam* TParams::FindParam(const String& name) const {
    for (Integer i = 0; i < Count(); ++i)
        if (SameText(Items(i)->Name(), name)) return Items(i);
    return nullptr;
}

TParam* TParams::ParamByName(const String& name) const {
    TParam* param = FindParam(name);
    if (!param) DatabaseErrorFmt("Parameter '%s' not found", {name}, As<TComponent>(GetOwner()));
    return param;
}

void TParams::AssignValues(const TParams& source) {
    // Matching goes by name, not position. A source parameter without a namesake here is skipped,
    // and a match takes over the kind and the bound state along with the value.
    for (Integer i = 0; i < source.Count(); ++i)
        if (TParam* param = FindParam(source[i]->Name())) param->Assign(source[i]);
}

// ---- TQuery ----

// Reads the rest of the query's open result before the connection writes.
class TQuery::TRestReader final : public TOpenResult {
public:
    explicit TRestReader(TQuery& query) : FQuery(query) {}
    void ReadRest() override {
        // A live result runs again instead, when it is next read.
        if (FQuery.Live()) FQuery.StopResult();
        else FQuery.ReadResultRows(std::numeric_limits<size_t>::max());
    }

private:
    TQuery& FQuery;
};

// Reopens the query when the dataset its parameters come from moves.
class TQuery::TParamLink : public TDataLink {
public:
    explicit TParamLink(TQuery& query) : FQuery(query) {}

protected:
    void ActiveChanged() override { FQuery.MasterChanged(); }
    // A null field stands for the record as a whole, as after a move; a change to a single field
    // of the master does not reopen the query.
    void RecordChanged(TField* field) override {
        if (!field) FQuery.MasterChanged();
    }

private:
    TQuery& FQuery;
};

TQuery::TQuery(TComponent* owner)
    : TDBDataSet(owner),
      FSQL(std::make_unique<TStringList>()),
      FParams(std::make_unique<TParams>(this)),
      FParamLink(std::make_unique<TParamLink>(*this)),
      FRestReader(std::make_unique<TRestReader>(*this)) {
    FSQL->OnChange = TNotifyEvent(this, &TQuery::SQLChanged);
}

TQuery::~TQuery() {
    Destroying();
    // The result is closed and the statement given back while the members they use still exist.
    // The list is then cut off from SQLChanged, which would act on a query being destroyed.
    Close();
    UnPrepare();
    FSQL->OnChange = nullptr;
    FParamLink.reset();
}

TStrings& TQuery::SQL() const { return *FSQL; }

String TQuery::Text() const { return FSQL->Text(); }

// A changed text makes the prepared statement useless, so the query closes and drops it. With
// ParamCheck off the parameters stay as they are.
void TQuery::SQLChanged(TObject*) {
    Close();
    UnPrepare();
    if (!FParamCheck) return;
    // The old parameters are set aside so that their values survive an edit: when a text that used
    // a comes to use a and b, a keeps its value and b is new.
    TParams old(nullptr);
    old.Assign(FParams.get());
    FParams->BeginUpdate();
    FParams->Clear();
    for (const String& name : SQLParamNames(Text())) FParams->CreateParam(ftUnknown, name, ptInput);
    FParams->AssignValues(old);
    FParams->EndUpdate();
}

void TQuery::SetDataSource(TDataSource* value) {
    if (value == FDataSource) return;
    // A source that itself depends on this query would make the two reopen each other without end;
    // it is refused before anything is changed.
    if (value && IsLinkedTo(value)) DatabaseError(SCircularDataLink, this);
    if (FDataSource) FDataSource->RemoveFreeNotification(this);
    FDataSource = value;
    if (value) value->FreeNotification(this);
    FParamLink->SetDataSource(value);
}

void TQuery::SetRequestLive(bool value) {
    if (value == FRequestLive) return;
    CheckInactive();
    UnPrepare();
    FRequestLive = value;
}

void TQuery::Notification(TComponent* component, TOperation operation) {
    TDBDataSet::Notification(component, operation);
    if (operation == opRemove && component == FDataSource) FDataSource = nullptr;
}

void TQuery::Prepare() {
    // An explicit Prepare on a query that was prepared by its opening takes the statement over:
    // with FPreparedHere off, CloseSource leaves it prepared.
    if (FPrepared) {
        FPreparedHere = false;
        return;
    }
    if (Trim(Text()).empty()) DatabaseError("No SQL statement available", this);
    AcquireDatabase();
    {
        // On an exception the statement and the hold on the database are given back, so a failed
        // Prepare leaves the query unprepared and can be tried again.
        TScopeFail undo([&] {
            FStatement.reset();
            ReleaseDatabase();
        });
        TEngineSchema schema(Storage());
        FTranslated = TranslateSQL(Text(), schema, FRequestLive);
        FStatement = Storage().Prepare(FTranslated.Text);
        // A statement the translator could not see into (a union ...) is named by SQLite.
        const Integer first = Live() ? 1 : 0;
        // When the counts differ, the translator's columns cannot be matched to the result and are
        // replaced by the statement's own names. Having no type and no source column, the new ones
        // rule out paging (CanPage) and get their kinds from sampled values.
        if (FTranslated.Kind == skSelect &&
            FStatement->ColumnCount() - first != static_cast<Integer>(FTranslated.Columns.size())) {
            FTranslated.Columns.clear();
            FTranslated.Updatable = false;
            for (Integer c = 0; c < FStatement->ColumnCount(); ++c) {
                // Names have to differ even when case is ignored: with three columns called id,
                // the second becomes id_1 and the third id_2.
                String name = FStatement->ColumnName(c);
                const String base = name;
                for (int k = 1; std::any_of(FTranslated.Columns.begin(), FTranslated.Columns.end(),
                                            [&](const TResultColumn& r) { return SameText(r.Name, name); });
                     ++k)
                    name = base + "_" + std::to_string(k);
                FTranslated.Columns.push_back({name, {}, {}});
            }
        }
        FPages = CanPage();
        FStreams = FTranslated.Kind == skSelect && !FPages;
        // CompareRows is given the shown values, so FRowOrder keeps the leading order columns that
        // are in the result, with Def as their position in the row. It stops at the first one not
        // shown: with an order of a, b, c and b hidden, c may not decide before b and is left out
        // too.
        FRowOrder.clear();
        for (const TKeysetColumn& c : FTranslated.Order) {
            const auto shown = std::find_if(FTranslated.Columns.begin(), FTranslated.Columns.end(),
                                            [&](const TResultColumn& r) { return SameText(r.SourceColumn, c.Name); });
            if (shown == FTranslated.Columns.end()) break;
            FRowOrder.push_back(c);
            FRowOrder.back().Def = static_cast<Integer>(shown - FTranslated.Columns.begin());
        }
    }
    FPrepared = true;
    FPreparedHere = false;
}

void TQuery::UnPrepare() {
    // Closing comes first because it resets the statement through StopResult. It may also have
    // unprepared the query already, where the opening had prepared it; the test below then
    // prevents a second release of the database.
    Close();
    if (!FPrepared) return;
    FStatement.reset();
    FPages = false;
    FStreams = false;
    FPrepared = false;
    FPreparedHere = false;
    ReleaseDatabase();
}

// Values come in the order of FTranslated.Params, which BindParams uses as the positions, counted
// from 1. A bound parameter wins, then the field of the same name in the open master dataset; a
// name found in neither raises.
TBoundValues TQuery::ParamValues() const {
    TDataSet* master = FDataSource ? FDataSource->DataSet() : nullptr;
    TBoundValues values;
    for (const String& name : FTranslated.Params) {
        const TParam* param = FParams->FindParam(name);
        if (param && param->Bound()) {
            values.emplace_back(param->Value(), param->DataType());
            continue;
        }
        TField* field = master && master->Active() ? master->FindField(name) : nullptr;
        if (!field) DatabaseErrorFmt("No value for parameter '%s'", {name}, const_cast<TQuery*>(this));
        values.emplace_back(field->AsVariant(), field->DataType());
    }
    return values;
}

void TQuery::BindParams() {
    const TBoundValues values = ParamValues();
    for (size_t i = 0; i < values.size(); ++i)
        FStatement->Bind(static_cast<Integer>(i + 1), values[i].first, values[i].second);
}

void TQuery::ExecSQL() {
    // A statement prepared just for this call is given back on leaving, also after an exception;
    // one prepared earlier stays for the next call.
    const bool here = !FPrepared;
    if (here) Prepare();
    TScopeExit undo([&] {
        if (here) UnPrepare();
    });
    // The statement is the open result's too.
    if (FResultOpen) ReadResultRows(std::numeric_limits<size_t>::max());
    // Resetting ends a running result, which is why its remaining rows had to be moved into
    // FResult first.
    FStatement->Reset();
    BindParams();
    while (FStatement->Step()) {}
    FStatement->Reset();
    const bool changes = FTranslated.Kind == skInsert || FTranslated.Kind == skUpdate || FTranslated.Kind == skDelete;
    FRowsAffected = changes ? Storage().Changes() : 0;
}

void TQuery::DefineFields() {
    TFieldDefs& defs = FieldDefs();
    FColumnTypes.clear();
    defs.BeginUpdate();
    TScopeExit endUpdate([&] { defs.EndUpdate(); });
    defs.Clear();
    for (size_t c = 0; c < FTranslated.Columns.size(); ++c) {
        const TResultColumn& column = FTranslated.Columns[c];
        TColumnType type = column.Type;
        if (type.DataType == ftUnknown) {
            // Works on the rows already in FResult, so a query with unknown kinds must have read
            // its sample before this call.
            type = TypeFromValues(FResult, FTranslated.Columns.size(), c);
            // The rows not read yet may hold longer text.
            if (type.DataType == ftString && !FResultDone) type.Size = 255;
        }
        if (type.DataType == ftString && type.Size <= 0) type.Size = 255;
        TFieldDef* def = defs.Add(column.Name, type.DataType, type.Size, false);
        if (type.DataType == ftBCD) def->SetPrecision(type.Precision);
        // ReadSourceRow and LoadRowsFrom read table rows by these kinds, one for each result
        // column and in the same order.
        FColumnTypes.push_back(type.DataType);
    }
}

void TQuery::InternalInitFieldDefs() {
    if (IsCursorOpen()) return;
    // The kinds of computed columns come from the values, so the query runs.
    const bool here = !FPrepared;
    if (here) Prepare();
    // The rows read for the definitions are dropped again. The result is stopped before UnPrepare
    // destroys the statement that stopping resets.
    TScopeExit undo([&] {
        StopResult();
        FResult.clear();
        FResultRows = 0;
        FLiveIds.clear();
        FLiveIndex.clear();
        FResultDone = false;
        if (here) UnPrepare();
    });
    if (!FPages) {
        RunResult();
        ReadResultRows(TypeSampleRows);
    }
    DefineFields();
}

void TQuery::OpenSource() {
    if (!FPrepared) {
        Prepare();
        // Marks the statement as belonging to this opening, so that CloseSource gives it back. Set
        // after the call because Prepare clears it.
        FPreparedHere = true;
    }
    if (FTranslated.Kind != skSelect) DatabaseError("The statement returns no records", this);
    if (FStreams) {
        RunResult();
        // Tells LoadRowIds and RereadSource that the result just started is still unused, so the
        // first of them takes it instead of running the query a second time.
        FResultFresh = true;
        if (NeedsTypeSample(FTranslated.Columns)) ReadResultRows(TypeSampleRows);
    }
    DefineFields();
    // A streamed result that is not live is served from FResult; the others read single rows from
    // the table by rowid through FLiveRead.
    if (!Live() && !FPages) return;
    std::vector<String> columns;
    for (const TResultColumn& column : FTranslated.Columns) columns.push_back(column.SourceColumn);
    const String& table = FTranslated.Tables[0];
    FLiveRead = Storage().Prepare("SELECT " + SourceColumnList() + " FROM " + QuoteName(table) + " WHERE rowid = ?1");
    if (Live()) SetWriteTable(table, std::move(columns));
}

Integer TQuery::WindowSize() const { return FStreams ? StreamWindowRows : TDBDataSet::WindowSize(); }

void TQuery::CloseSource() {
    // Has to precede the release of FStatement, which StopResult resets.
    ForgetResult();
    FLiveRead.reset();
    FPageStatements.Clear();
    if (!FPreparedHere) return;
    FStatement.reset();
    FPrepared = false;
    FPreparedHere = false;
    ReleaseDatabase();
}

void TQuery::LoadRowIds(std::vector<Int64>& ids, TKeptRows&) {
    if (!std::exchange(FResultFresh, false)) RunResult();
    ReadResultRows(std::numeric_limits<size_t>::max());
    ids.resize(FResultRows);
    for (size_t i = 0; i < ids.size(); ++i) ids[i] = ResultRowId(i);
}

bool TQuery::ReadSourceRow(Int64 id, std::vector<Variant>& values) {
    // A result that is neither live nor paged has its row copied from FResult, reading on until
    // the row is reached. Otherwise the row is read anew from the table and shows its current
    // values; false then means that no row has this id.
    if (!Live() && (FStreams || !PagedRows())) {
        size_t index = 0;
        if (!ResultIndexOf(id, index)) return false;
        const size_t width = FTranslated.Columns.size();
        const auto row = FResult.begin() + static_cast<std::ptrdiff_t>(index * width);
        std::copy(row, row + static_cast<std::ptrdiff_t>(width), values.begin());
        return true;
    }
    TStorageStatement& stmt = *FLiveRead;
    stmt.Bind(1, Variant(id), ftLargeint);
    const TScopeExit reset([&] { stmt.Reset(); });
    if (!stmt.Step()) return false;
    for (size_t c = 0; c < FColumnTypes.size(); ++c) values[c] = stmt.Column(static_cast<Integer>(c), FColumnTypes[c]);
    return true;
}

void TQuery::InternalPost() {
    // The query runs again to place the row it wrote, so the rest of its
    // result is not read before the write.
    if (FStreams && Live()) StopResult();
    TDBDataSet::InternalPost();
}

void TQuery::InternalDelete() {
    // Stopping a result not yet read to its end leaves it neither open nor done, which makes
    // ReadResultRows run the query again when rows are next wanted.
    if (FStreams && Live()) StopResult();
    TDBDataSet::InternalDelete();
}

// ---- the result read on demand ----

void TQuery::ForgetResult() {
    StopResult();
    FResult.clear();
    FResultRows = 0;
    FLiveIds.clear();
    FLiveIndex.clear();
    FResultDone = false;
    FResultFresh = false;
}

void TQuery::RunResult() {
    ForgetResult();
    FStatement->Reset();
    BindParams();
    // The change count is noted before the first row is read, so CurrentResult also notices a
    // write made while the result is being read.
    FResultChanges = Storage().TotalChanges();
    Storage().AddOpenResult(*FRestReader);
    FResultOpen = true;
}

void TQuery::StopResult() {
    if (!FResultOpen) return;
    FResultOpen = false;
    Storage().RemoveOpenResult(*FRestReader);
    FStatement->Reset();
}

// Returns whether that many rows exist. New rows are appended to those already kept and lie flat,
// so row r starts at r times the width. Callers that want the whole result pass the largest size_t
// and ignore the answer, which is then false.
bool TQuery::ReadResultRows(size_t rows) {
    // A result cut short (a write of its own, a failure) runs again.
    if (!FResultOpen && !FResultDone) RunResult();
    if (FResultRows < rows && !FResultDone) {
        TStorageStatement& stmt = *FStatement;
        const TStorageLock lock(Storage());
        // A failed read stops the result, so the next call starts the query over instead of going
        // on from an uncertain position.
        TScopeFail stop([&] { StopResult(); });
        const size_t width = FTranslated.Columns.size();
        // A live statement carries the row id as column 0, ahead of the columns shown.
        const Integer first = Live() ? 1 : 0;
        while (FResultRows < rows) {
            if (!stmt.Step(lock)) {
                // Done but not open tells later calls that FResult is complete; without this mark
                // they would run the query again.
                FResultDone = true;
                StopResult();
                break;
            }
            if (Live()) {
                FLiveIndex.emplace(stmt.ColumnInt64(0, lock), FLiveIds.size());
                FLiveIds.push_back(stmt.ColumnInt64(0, lock));
            }
            for (size_t c = 0; c < width; ++c)
                FResult.push_back(
                    stmt.Column(first + static_cast<Integer>(c), FTranslated.Columns[c].Type.DataType, lock));
            ++FResultRows;
        }
    }
    return FResultRows >= rows;
}

void TQuery::CurrentResult() {
    // A live result runs again once the connection has made a change, so its windows show the
    // table as it now is. Other results stay as they were read: their ids are positions, which a
    // new run could give to different rows.
    if (Live() && FResultChanges != Storage().TotalChanges()) RunResult();
}

Int64 TQuery::ResultRowId(size_t index) const { return Live() ? FLiveIds[index] : static_cast<Int64>(index + 1); }

bool TQuery::ResultIndexOf(Int64 id, size_t& index) {
    if (!Live()) {
        // Ids of a result that is not live are positions counted from 1: id 7 needs seven rows
        // read and has index 6.
        if (id < 1 || !ReadResultRows(static_cast<size_t>(id))) return false;
        index = static_cast<size_t>(id - 1);
        return true;
    }
    // Where a row id stands is unknown until it is read, so reading goes on in steps of
    // SearchedRows until the id appears or the result ends.
    for (;;) {
        if (const auto found = FLiveIndex.find(id); found != FLiveIndex.end()) {
            index = found->second;
            return true;
        }
        if (FResultDone) return false;
        ReadResultRows(FResultRows + SearchedRows);
    }
}

bool TQuery::KeepResultRow(size_t index, TKeptRows& kept) {
    const size_t width = kept.Width();
    // False leaves the row's id listed without kept values; ReadSourceRow can still fetch the row
    // by that id.
    if (width == 0 || kept.Bytes() > MaxKeptBytes) return false;
    FKeptViews.resize(width);
    FKeptText.resize(width);
    const Variant* row = FResult.data() + index * FTranslated.Columns.size();
    for (size_t c = 0; c < width; ++c) {
        if (!IsViewable(VarType(row[c]))) return false;
        FKeptViews[c] = ViewOf(row[c], FKeptText[c]);
    }
    return kept.AppendRow(FKeptViews.data());
}

void TQuery::RereadSource() {
    if (FStreams && !std::exchange(FResultFresh, false)) RunResult();
}

// ---- paging ----

bool TQuery::CanPage() const {
    if (FTranslated.Kind != skSelect || !FTranslated.Pageable) return false;
    // The kinds of the fields must be known without reading the result.
    return std::all_of(FTranslated.Columns.begin(), FTranslated.Columns.end(),
                       [](const TResultColumn& c) { return c.Type.DataType != ftUnknown && !c.SourceColumn.empty(); });
}

String TQuery::SourceColumnList() const {
    String list;
    for (const TResultColumn& column : FTranslated.Columns)
        list += (list.empty() ? "" : ", ") + QuoteName(column.SourceColumn);
    return list;
}

String TQuery::PageCondition(TBoundValues& params) const {
    // The query's own values come first in params, and placeholders added later are numbered after
    // them. The parentheses hold an OR in the original WHERE together: without them, a OR b
    // followed by AND c would mean a OR (b AND c).
    params = ParamValues();
    return FTranslated.Where.empty() ? String() : "(" + FTranslated.Where + ")";
}

String TQuery::PageSelect(const String& what, const String& condition) const {
    return "SELECT " + what + " FROM " + FTranslated.From + (condition.empty() ? "" : " WHERE " + condition);
}

// Builds the condition for the rows on one side of a given row. That row's order values are
// fetched first and handed to KeysetCondition, so a page starts at its place without stepping over
// the rows ahead. False when the row is gone or no longer meets the query's WHERE.
bool TQuery::KeysetFrom(Int64 id, bool after, bool inclusive, String& condition, TBoundValues& params) {
    condition = PageCondition(params);
    std::vector<Variant> anchor;
    {
        String what = "rowid";
        for (const TKeysetColumn& c : FTranslated.Order) what += ", " + QuoteName(c.Name);
        // A copy, because the id is needed just for this lookup: with two query parameters it is
        // ?3 here, while params itself goes on with two.
        TBoundValues probe = params;
        probe.emplace_back(Variant(id), ftLargeint);
        const String at = "rowid = ?" + std::to_string(probe.size()) + (condition.empty() ? "" : " AND " + condition);
        TStorageStatement& stmt = FPageStatements.Bound(Storage(), PageSelect(what, at), probe);
        TScopeExit reset([&] { stmt.Reset(); });
        if (!stmt.Step()) return false;
        for (size_t k = 0; k < FTranslated.Order.size(); ++k)
            anchor.push_back(stmt.Column(static_cast<Integer>(k + 1), FTranslated.OrderTypes[k]));
    }
    condition +=
        (condition.empty() ? "" : " AND ") +
        KeysetCondition(Storage(), FTranslated.Order, anchor, FTranslated.OrderTypes, id, after, inclusive, params);
    return true;
}

Integer TQuery::CountSourceRows() {
    if (FStreams) {
        CurrentResult();
        ReadResultRows(std::numeric_limits<size_t>::max());
        return static_cast<Integer>(FResultRows);
    }
    TBoundValues params;
    const String condition = PageCondition(params);
    Int64 count = 0;
    StepFirstInt64(FPageStatements.Bound(Storage(), PageSelect("count(*)", condition), params), count);
    return static_cast<Integer>(count);
}

Integer TQuery::EstimateSourceRows() {
    // Where the result has not been read to its end, the rows read so far.
    return FStreams ? static_cast<Integer>(FResultRows) : CountSourceRows();
}

bool TQuery::LoadRowsFrom(Int64 firstId, Integer limit, std::vector<Int64>& ids, TKeptRows& kept) {
    if (FStreams) {
        CurrentResult();
        size_t index = 0;
        if (!ResultIndexOf(firstId, index)) return false;
        const size_t end = index + static_cast<size_t>(std::max(limit, 0));
        ReadResultRows(end);
        // Once a row could not be kept, the later ones are not tried, so the kept rows match the
        // first entries added to ids without gaps.
        bool keeping = true;
        for (size_t row = index; row < std::min(end, FResultRows); ++row) {
            ids.push_back(ResultRowId(row));
            keeping = keeping && KeepResultRow(row, kept);
        }
        return true;
    }
    String condition;
    TBoundValues params;
    if (!KeysetFrom(firstId, true, true, condition, params)) return false;
    const String sql = PageSelect("rowid, " + SourceColumnList(), condition) +
                       KeysetOrderBy(Storage(), FTranslated.Order) + " LIMIT " + std::to_string(limit);
    ReadKeptRows(Storage(), FPageStatements.Bound(Storage(), sql, params), FColumnTypes, -1, ids, kept, MaxKeptBytes);
    return true;
}

bool TQuery::RowBefore(Int64 id, Integer count, Int64& first, Integer& moved) {
    moved = 0;
    first = id;
    if (FStreams) {
        CurrentResult();
        size_t index = 0;
        if (!ResultIndexOf(id, index)) return false;
        // Fewer rows than asked for may lie before: from index 3 with a count of 10 it moves 3, to
        // the first row.
        const size_t before = std::min(index, static_cast<size_t>(std::max(count, 0)));
        first = ResultRowId(index - before);
        moved = static_cast<Integer>(before);
        return true;
    }
    String condition;
    TBoundValues params;
    if (!KeysetFrom(id, false, false, condition, params)) return false;
    if (count <= 0) return true;
    // The reversed order starts next to id, so the limit takes the rows nearest to it rather than
    // the first ones of the result.
    const String sql = PageSelect("rowid", condition) + KeysetOrderBy(Storage(), FTranslated.Order, true) + " LIMIT " +
                       std::to_string(count);
    moved = StepRowIds(FPageStatements.Bound(Storage(), sql, params), first);
    return true;
}

bool TQuery::RowAtOffset(Integer offset, bool fromEnd, Int64& id) {
    if (FStreams) {
        CurrentResult();
        if (offset < 0) return false;
        const auto steps = static_cast<size_t>(offset);
        // From the end the length must be known, so the whole result is read; from the start,
        // offset + 1 rows are enough. With 10 rows, offset 0 from the end is index 9.
        ReadResultRows(fromEnd ? std::numeric_limits<size_t>::max() : steps + 1);
        if (steps >= FResultRows) return false;
        id = ResultRowId(fromEnd ? FResultRows - 1 - steps : steps);
        return true;
    }
    TBoundValues params;
    const String condition = PageCondition(params);
    params.emplace_back(Variant(static_cast<Int64>(offset)), ftLargeint);
    const String sql = PageSelect("rowid", condition) + KeysetOrderBy(Storage(), FTranslated.Order, fromEnd) +
                       " LIMIT 1 OFFSET ?" + std::to_string(params.size());
    return StepFirstInt64(FPageStatements.Bound(Storage(), sql, params), id);
}

Integer TQuery::CountRowsBefore(Int64 id) {
    if (FStreams) {
        CurrentResult();
        size_t index = 0;
        // The index from 0 equals the number of rows ahead; -1 says that the row is not in the
        // result.
        return ResultIndexOf(id, index) ? static_cast<Integer>(index) : -1;
    }
    String condition;
    TBoundValues params;
    if (!KeysetFrom(id, false, false, condition, params)) return -1;
    Int64 count = -1;
    StepFirstInt64(FPageStatements.Bound(Storage(), PageSelect("count(*)", condition), params), count);
    return static_cast<Integer>(count);
}

int TQuery::CompareRows(const Variant* a, Int64 idA, const Variant* b, Int64 idB) const {
    return CompareKeysetRows(FRowOrder, a, idA, b, idB);
}

void TQuery::MasterChanged() {
    if (!Active()) return;
    TDataSet* master = FDataSource ? FDataSource->DataSet() : nullptr;
    if (!master || !master->Active()) return;
    // Controls are held off so that they do not show the closed state in between, and are released
    // even when Open raises. Opening anew makes ParamValues read the master's current record.
    DisableControls();
    TScopeExit enableControls([&] { EnableControls(); });
    Close();
    Open();
}
