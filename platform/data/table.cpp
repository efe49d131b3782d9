/*
 * Serves one stored table as a dataset by building SQL around row ids. OpenSource reads the
 * columns and indexes, fixes the key order in FOrder and takes the master's values. Loading,
 * paging, counting and seeking then join CursorCondition, made of the master link, the range and
 * the filter, with an ORDER BY from that order. Keys typed in the dsSetKey state go to key
 * buffers, which the searches and ranges read back by order position. Statement texts are kept
 * between calls, so a change of order, link or filter has to drop the texts made from the old one.
 */
#include "platform/data/table.h"

#include <algorithm>
#include <limits>
#include <map>

#include "platform/classes/class_registry.h"
#include "platform/classes/properties.h"
#include "platform/classes/string_list.h"
#include "platform/data/data_link.h"
#include "platform/data/data_source.h"
#include "platform/data/database.h"
#include "platform/data/engine_errors.h"
#include "platform/data/field_defs.h"
#include "platform/data/field_names.h"
#include "platform/data/filter_expression.h"
#include "platform/data/keyset_order.h"
#include "platform/rtl/scope_exit.h"
#include "platform/rtl/text.h"

QZ_PUBLISHED(TTable, TDBDataSet) {
    prop("Exclusive", &T::Exclusive, &T::SetExclusive).def(false);
    prop("IndexFieldNames", &T::IndexFieldNames, &T::SetIndexFieldNames).def("");
    prop("IndexName", &T::IndexName, &T::SetIndexName).def("");
    prop("MasterFields", &T::MasterFields, &T::SetMasterFields).def("");
    prop("MasterSource", &T::MasterSource, &T::SetMasterSource);
    prop("ReadOnly", &T::ReadOnly, &T::SetReadOnly).def(false);
    prop("TableName", &T::TableName, &T::SetTableName).def("");
    prop("TableType", &T::TableType, &T::SetTableType).def(ttDefault);
}

namespace {

// The registration is a side effect of initialising this constant: the comma operator discards
// what RegisterClass gives and leaves true as the value.
const bool TableRegistered = (RegisterClass(TTable::StaticClass()), true);

// Rows one read-ahead fetches, and how many of them lie behind the one asked for.
constexpr Integer ChunkRows = 64;
constexpr Integer ChunkRowsBehind = 8;
// Statements kept prepared at most; past that they are made anew.
constexpr size_t MaxCachedStatements = 32;
// A cursor of fewer rows is counted when its count is estimated.
constexpr Integer TableCountedRows = 4096;

// How many cursors of the program have each table open, and how.
struct TTableUse {
    // RegisterUse lets an exclusive cursor in only when both counts are zero and a shared one only
    // when Exclusive is zero, so the two are not above zero together.
    int Shared = 0;
    int Exclusive = 0;
};

// The map is built on the first call, so it is ready even when a table is opened while other
// static objects are still being set up.
std::map<String, TTableUse>& TableUses() {
    static std::map<String, TTableUse> uses;
    return uses;
}

// The name is lowered so that cursors opened on "Orders" and "ORDERS" in one storage share an
// entry. The storage's identity keeps tables of the same name in different databases apart.
String UseKey(const TStorageDatabase& storage, const String& table) {
    return storage.Identity() + "|" + LowerCase(table);
}

}  // namespace

// Keeps a detail table on the records of its master's current record.
class TTable::TMasterLink : public TDataLink {
public:
    // The link holds a plain reference. The table owns the link and drops it in its destructor, so
    // the reference stays valid for as long as the link exists.
    explicit TMasterLink(TTable& table) : FTable(table) {}

protected:
    void ActiveChanged() override { FTable.MasterChanged(); }
    // A null field stands for a change of the whole record, so the link is checked at once. A
    // single field matters only when it is one of the master fields; edits to other fields leave
    // the detail rows alone.
    void RecordChanged(TField* field) override {
        if (!field) {
            FTable.MasterChanged();
            return;
        }
        for (const String& name : FTable.FMasterFieldList)
            if (SameText(name, field->FieldName())) {
                FTable.MasterChanged();
                return;
            }
    }
    // The master moves on: a detail record being edited is posted first.
    void CheckBrowseMode() override {
        if (FTable.Active()) FTable.CheckBrowseMode();
    }

private:
    TTable& FTable;
};

TTable::TTable(TComponent* owner)
    : TDBDataSet(owner),
      FIndexDefs(std::make_unique<TIndexDefs>(this)),
      FMasterLink(std::make_unique<TMasterLink>(*this)) {}

// Closing is done here because virtual calls no longer reach TTable's own methods once this
// destructor has finished. The link goes after the close, since it refers back to this table.
TTable::~TTable() {
    Destroying();
    Close();
    FMasterLink.reset();
}

// Setting the same name again returns before the check and is accepted on an open table. A new
// name marks both definition lists as out of date, because they describe the former table.
void TTable::SetTableName(const String& value) {
    if (value == FTableName) return;
    CheckInactive();
    FTableName = value;
    FieldDefs().SetUpdated(false);
    FIndexDefs->SetUpdated(false);
}

void TTable::SetTableType(TTableType value) {
    CheckInactive();
    FTableType = value;
}

void TTable::SetReadOnly(bool value) {
    CheckInactive();
    FReadOnly = value;
}

// The flag must stay fixed while the table is open: UnregisterUse reads it to decide which of the
// two counts to lower.
void TTable::SetExclusive(bool value) {
    CheckInactive();
    FExclusive = value;
}

bool TTable::GetCanModify() const { return !FReadOnly && TDBDataSet::GetCanModify(); }

// Gives the name as the storage holds it and raises an error when there is no such table, so
// callers can quote the result without testing it. It asks Storage(), so callers on a closed table
// take a TDatabaseUse first.
String TTable::StoredName() {
    const String name = Storage().FindTableName(FTableName);
    if (name.empty()) DBEngineError(eeTableNotFound, "Table: " + FTableName);
    return name;
}

// An open table needs no query. Otherwise FindTableName is asked directly and not through
// StoredName, because a missing table is an answer here and not an error.
bool TTable::Exists() {
    if (Active()) return true;
    TDatabaseUse use(*this);
    return !Storage().FindTableName(FTableName).empty();
}

// ---- schema ----

void TTable::InternalInitFieldDefs() {
    TDatabaseUse use(*this);
    const std::vector<TColumnInfo> columns = Storage().TableColumns(StoredName());
    TFieldDefs& defs = FieldDefs();
    defs.BeginUpdate();
    // EndUpdate runs even when adding a definition raises; without it the list would be left in
    // its updating state.
    TScopeExit endUpdate([&] { defs.EndUpdate(); });
    defs.Clear();
    for (const TColumnInfo& c : columns) {
        TColumnType type = ColumnTypeFromDecl(c.DeclType);
        if (type.DataType == ftUnknown) type.DataType = ftMemo;  // a column without a type holds anything
        TFieldDef* def = defs.Add(c.Name, type.DataType, type.Size, c.NotNull);
        if (type.DataType == ftBCD) def->SetPrecision(type.Precision);
    }
}

void TTable::UpdateIndexDefs() {
    TDatabaseUse use(*this);
    // The indexes are read before the list is touched, so a table that is not found raises with
    // the old definitions still in place.
    const std::vector<TIndexInfo> indexes = Storage().TableIndexes(StoredName());
    FIndexDefs->BeginUpdate();
    FIndexDefs->Clear();
    for (const TIndexInfo& info : indexes) {
        String fields;
        TIndexOptions options;
        if (info.Primary) options.Include(ixPrimary);
        if (info.Unique) options.Include(ixUnique);
        // Options belong to the whole definition, so one column is enough to set them: an index on
        // A and B DESC is listed with fields "A;B" and ixDescending.
        for (const TIndexColumn& c : info.Columns) {
            if (!fields.empty()) fields += ';';
            fields += c.Name;
            if (c.Descending) options.Include(ixDescending);
            if (c.CaseInsensitive) options.Include(ixCaseInsensitive);
        }
        FIndexDefs->Add(info.Name, fields, options);
    }
    FIndexDefs->EndUpdate();
}

// ---- opening ----

void TTable::RegisterUse() {
    // An entry exists in the map just while some cursor is counted in it, which DeleteTable relies
    // on. A refusal below leaves no empty entry, since it happens only when another cursor is
    // already counted.
    const String key = UseKey(Storage(), FStoredName);
    TTableUse& use = TableUses()[key];
    if (FExclusive) {
        if (use.Shared + use.Exclusive > 0) DBEngineError(eeTableInUse, "Table: " + FTableName);
        ++use.Exclusive;
    } else {
        if (use.Exclusive > 0) DBEngineError(eeTableExclusive, "Table: " + FTableName);
        ++use.Shared;
    }
    // Set last, so an open refused above leaves the key empty and a later UnregisterUse takes
    // nothing off the counts.
    FUseKey = key;
}

// Works from the key kept at registration and clears it at the end, so a second call, or one after
// a refused open, does nothing.
void TTable::UnregisterUse() {
    if (FUseKey.empty()) return;
    auto& uses = TableUses();
    if (auto it = uses.find(FUseKey); it != uses.end()) {
        TTableUse& use = it->second;
        if (FExclusive) --use.Exclusive;
        else --use.Shared;
        if (use.Shared <= 0 && use.Exclusive <= 0) uses.erase(it);
    }
    FUseKey.clear();
}

void TTable::OpenSource() {
    InternalInitFieldDefs();
    FStoredName = StoredName();
    RegisterUse();
    const TFieldDefs& defs = FieldDefs();
    // Entry i belongs to field definition i and to stored column i. The reading, binding and
    // comparing code indexes by that shared number, so the lists must keep the same order.
    FColumnTypes.clear();
    String columns;
    std::vector<String> writeColumns;
    for (Integer i = 0; i < defs.Count(); ++i) {
        FColumnTypes.push_back(defs[i]->DataType());
        if (i > 0) columns += ", ";
        columns += QuoteName(defs[i]->Name());
        writeColumns.push_back(defs[i]->Name());
    }
    FPrimaryKey.clear();
    const std::vector<TIndexInfo> indexes = Storage().TableIndexes(FStoredName);
    // The primary key is looked for only in the first index the storage lists. Its columns are
    // kept as field definition indexes, and the list stays empty when the table has no primary
    // key.
    if (!indexes.empty() && indexes[0].Primary)
        for (const TIndexColumn& c : indexes[0].Columns) FPrimaryKey.push_back(defs.IndexOf(c.Name));
    const std::vector<TColumnInfo> stored = Storage().TableColumns(FStoredName);
    // Holds the field index of a primary key column that is the row id itself, or -1. Only a key
    // of one column can qualify, and the storage decides from that column's declaration.
    FRowIdColumn = -1;
    if (FPrimaryKey.size() == 1 && FPrimaryKey[0] >= 0 &&
        Storage().KeyIsRowId(stored[static_cast<size_t>(FPrimaryKey[0])]))
        FRowIdColumn = FPrimaryKey[0];
    // Without triggers, and with text kept as written, a written row is known
    // without reading it back.
    FWritesKnown = !Storage().HasTriggers(FStoredName);
    // One column that the storage would not keep exactly as bound is enough: StoredRow then reads
    // written rows back instead of trusting the values it sent.
    for (size_t i = 0; i < stored.size() && i < FColumnTypes.size(); ++i)
        if (!Storage().StoresAsBound(FColumnTypes[i], stored[i].DeclType)) FWritesKnown = false;
    // BuildOrder compares the master fields with the order and also reads FStoredName and
    // FRowIdColumn, so those are set before it runs. The master's values come after, one for each
    // name in this list.
    FMasterFieldList = FMasterSource ? SplitFieldNames(FMasterFields) : std::vector<String>();
    BuildOrder();
    FMasterValues = Linked() ? CurrentMasterValues() : std::vector<Variant>();
    // The leading comma lets the list follow "rowid" directly: columns Id and Name give the quoted
    // form of ", Id, Name". RowsSelect cuts these two characters off when the row id is itself a
    // listed column.
    FColumnList = columns.empty() ? String() : ", " + columns;
    // This statement does not select the row id, so its columns count from 0 in ReadRowById, while
    // ReadColumns starts at 1.
    FReadStatement = Storage().Prepare("SELECT " + columns + " FROM " + QuoteName(FStoredName) + " WHERE rowid = ?1");
    SetWriteTable(FStoredName, std::move(writeColumns));
}

void TTable::CloseSource() {
    UnregisterUse();
    FReadStatement.reset();
    FChunkStatement.reset();
    FStatements.Clear();
    FColumnList.clear();
    FLoadText.clear();
    ForgetBesideTexts();
    FSeekTexts.clear();
    FLinkCondition.clear();
    FRowCache.clear();
    // With -2 the first read at position 0 is not taken for a step, since it is neither -2 + 1 nor
    // -2 - 1. With -1 it would count as a move forwards and fetch a whole chunk.
    FLastReadPosition = -2;
    FOrder.clear();
    FColumnTypes.clear();
    FPrimaryKey.clear();
    FMasterValues.clear();
    FStoredName.clear();
    // A range and a filter taken over by SQL last for one opening. The key buffers keep their
    // contents, but without this flag they do not restrict the rows.
    FRangeActive = false;
    FSourceFilter = nullptr;
}

namespace {

struct TNamedOrder {
    String Field;
    bool Descending = false;
};

// "Name DESC" orders a field downwards and "Name ASC" upwards; a field whose
// own name ends so is still taken whole, so no stored name stops working.
TNamedOrder ParseOrderEntry(const TFieldDefs& defs, const String& entry) {
    if (defs.IndexOf(entry) >= 0) return {entry, false};
    for (const auto& [suffix, descending] : {std::pair<const char*, bool>{" DESC", true}, {" ASC", false}}) {
        const size_t length = std::char_traits<char>::length(suffix);
        // "City DESC" has nine characters: the last five match the suffix and "City" is left, with
        // further spaces before the suffix trimmed. The strict size test keeps an entry that is
        // nothing but a suffix from becoming an empty name.
        if (entry.size() > length && SameText(entry.substr(entry.size() - length), suffix))
            return {TrimRight(entry.substr(0, entry.size() - length)), descending};
    }
    return {entry, false};
}

}  // namespace

// Takes the order from IndexFieldNames if set, else from the index named by IndexName, else from
// the primary key; without a primary key it stays empty. An unknown field or index raises.
void TTable::BuildOrder() {
    const TFieldDefs& defs = FieldDefs();
    auto defIndex = [&](const String& name) {
        const Integer index = defs.IndexOf(name);
        if (index < 0) DatabaseErrorFmt(SFieldNotFound, {name}, this);
        return index;
    };
    std::vector<TOrderColumn> order;
    const std::vector<TColumnInfo> stored = Storage().TableColumns(FStoredName);
    // A window steps from a row by its keys; a key that holds no NULL steps within one index range.
    auto notNull = [&](Integer def) {
        return def == FRowIdColumn ||
               (static_cast<size_t>(def) < stored.size() && stored[static_cast<size_t>(def)].NotNull);
    };
    if (!FIndexFieldNames.empty()) {
        for (const String& entry : SplitFieldNames(FIndexFieldNames)) {
            const TNamedOrder named = ParseOrderEntry(defs, entry);
            const Integer def = defIndex(named.Field);
            // Fields named directly compare with case, as only an index column can ask for case to
            // be ignored. The last two values tell the keyset code that the column holds no NULL
            // and that it is the row id.
            order.push_back({def, defs[def]->Name(), named.Descending, false, notNull(def), def == FRowIdColumn});
        }
    } else {
        const std::vector<TIndexInfo> indexes = Storage().TableIndexes(FStoredName);
        const TIndexInfo* chosen = nullptr;
        for (const TIndexInfo& info : indexes) {
            // Without an IndexName only the primary index fits. A given name is matched against
            // the other indexes alone, so the primary key is chosen by leaving IndexName empty.
            if (FIndexName.empty() ? info.Primary : (!info.Primary && SameText(info.Name, FIndexName))) {
                chosen = &info;
                break;
            }
        }
        if (!chosen && !FIndexName.empty()) DatabaseErrorFmt(SIndexNotFound, {FIndexName}, this);
        if (chosen)
            for (const TIndexColumn& c : chosen->Columns) {
                // The name goes through the field definitions, so an index column without a
                // definition raises here instead of producing an order entry with a negative
                // index.
                const Integer def = defIndex(c.Name);
                order.push_back({def, defs[def]->Name(), c.Descending, c.CaseInsensitive, notNull(def),
                                 def == FRowIdColumn && !c.CaseInsensitive});
            }
    }
    // Master fields pair with the order by position: with "Country;City" the first two order
    // columns are compared with the master's Country and City. An order shorter than the list
    // would leave a master field without a partner.
    if (FMasterFieldList.size() > order.size()) DatabaseErrorFmt(SNoIndexForFields, {FMasterFields}, this);
    // The order was built in a local list, so an error above leaves the old one in use. The texts
    // cleared next contain the old columns or ORDER BY and would otherwise be run for the new
    // order.
    FOrder = std::move(order);
    FLoadText.clear();
    ForgetBesideTexts();
    FSeekTexts.clear();
    FLinkCondition.clear();
}

// The result can be null when the order column has no field object, a case AssignKey handles by
// writing to the key buffer itself.
TField* TTable::IndexFields(Integer index) const {
    if (index < 0 || index >= IndexFieldCount()) DatabaseError(SFieldIndexError, this);
    return FindField(FieldDefs()[FOrder[static_cast<size_t>(index)].Def]->Name());
}

// ---- rows ----

String TTable::CursorCondition(TBoundValues& params) const {
    // Placeholders are numbered by their place in params, so the link and range come first, then
    // the filter, then whatever the caller appends. An empty text means that nothing restricts the
    // cursor, and callers then leave out the WHERE.
    String text = KeyCondition(params);
    if (!FSourceFilter) return text;
    // The result is used without a test because SourceTakesFilter keeps a filter only after this
    // same translation has succeeded.
    const std::optional<String> filter = FilterCondition(*FSourceFilter, params);
    return text.empty() ? *filter : text + " AND " + *filter;
}

// Hands the filter a set of callbacks through which it asks for column names, parameters and the
// storage's own way of writing comparisons. An empty optional means that the filter has no SQL
// form and records must be tested one by one.
std::optional<String> TTable::FilterCondition(const TFilterExpression& filter, TBoundValues& params) const {
    const TFieldDefs& defs = FieldDefs();
    const TStorageDatabase& storage = Storage();
    TFilterExpression::TSQLTarget target;
    target.Column = [&](Integer index) {
        const TField* field = Fields(index);
        const Integer def = field->FieldKind() == fkData ? defs.IndexOf(field->FieldName()) : -1;
        // Calculated and lookup fields have no column in the table. They are answered with an
        // empty name, as is a data field without a definition.
        return def < 0 ? String() : QuoteName(defs[def]->Name());
    };
    target.Param = [&](const Variant& value, TFieldType type) {
        // The value is appended before the number is taken, so numbers start at 1: with three
        // values already in params the next one becomes ?4.
        params.emplace_back(value, type);
        return "?" + std::to_string(params.size());
    };
    target.CaseSensitiveLike = [&](const String& text, const String& likePattern) {
        return storage.CaseSensitiveLike(
            text, likePattern, [&](const String& pattern) { return target.Param(Variant(pattern), ftString); });
    };
    target.LocaleCollated = [&](const String& text, bool caseInsensitive) {
        return storage.LocaleCollated(text, caseInsensitive);
    };
    target.LocaleLower = [&](const String& text) { return storage.LocaleLower(text); };
    target.DateTimeValue = [&](const String& value, TFieldType type) { return storage.DateTimeValue(value, type); };
    return filter.ToSQL(target);
}

// Returns true when the database does the filtering from now on, and false when it is left to the
// caller. Passing null takes an earlier filter out of the SQL again.
bool TTable::SourceTakesFilter(const TFilterExpression* filter) {
    // Only the success of the translation matters here, so the values bound in this trial are
    // thrown away.
    TBoundValues probe;
    // Cached changes are not where SQL sees them: their records are tested here.
    const TFilterExpression* taken = filter && !CachedUpdates() && FilterCondition(*filter, probe) ? filter : nullptr;
    // SQL filtered nothing before and will filter nothing now, so the loaded rows still stand and
    // no reload is needed.
    if (!taken && !FSourceFilter) return false;
    FSourceFilter = taken;
    FLoadText.clear();
    FSeekTexts.clear();
    ReloadRows(0);
    return taken != nullptr;
}

String TTable::KeyCondition(TBoundValues& params) const {
    // A detail table asks on every move of its master: only the values change.
    if (!FRangeActive && Linked() && !FLinkCondition.empty()) {
        // The kept text names ?1 upwards, so this path needs params to be empty on entry, and the
        // values must be added in the order in which the text was built. Callers of
        // CursorCondition start with a fresh list for that reason.
        for (size_t i = 0; i < FMasterFieldList.size(); ++i)
            params.emplace_back(FMasterValues[i], FColumnTypes[static_cast<size_t>(FOrder[i].Def)]);
        return FLinkCondition;
    }
    std::vector<String> conditions;
    // In SQL an equality with NULL is true for no row, so a null master value gives an empty
    // detail table. RowBelongs returns the same answer for a record tested in memory.
    if (Linked())
        for (size_t i = 0; i < FMasterFieldList.size(); ++i)
            conditions.push_back(OrderColumnText(i) + " = " + OrderParam(i, FMasterValues[i], params));
    if (FRangeActive) {
        const std::vector<Variant> start = KeyValues(kiCurRangeStart);
        const std::vector<Variant> end = KeyValues(kiCurRangeEnd);
        // An empty key leaves its side of the range open, so a range may have a start, an end,
        // both or neither.
        if (!start.empty()) conditions.push_back(KeyBound(start, true, params));
        if (!end.empty()) conditions.push_back(KeyBound(end, false, params));
    }
    String text;
    for (const String& condition : conditions) text += (text.empty() ? "" : " AND ") + condition;
    // Kept only for a link without a range. That text depends on the order and the master fields
    // but not on the values, whereas a range's text changes with its nulls and its number of key
    // parts. The methods that change the link or the order clear it.
    if (!FRangeActive && Linked()) FLinkCondition = text;
    return text;
}

String TTable::OrderColumnText(size_t i) const { return KeysetColumnText(Storage(), FOrder[i]); }

String TTable::OrderParam(size_t i, const Variant& value, TBoundValues& params) const {
    params.emplace_back(value, FColumnTypes[static_cast<size_t>(FOrder[i].Def)]);
    return "?" + std::to_string(params.size());
}

// Builds the bound from the last key part inwards. A lower bound of (1, 2) on ascending A and B
// starts as B >= ?1 and becomes (A > ?2 OR (A = ?2 AND B >= ?1)). A key shorter than the order
// bounds its leading columns only, and an empty key gives an empty text.
String TTable::KeyBound(const std::vector<Variant>& key, bool lower, TBoundValues& params) const {
    String text;
    for (size_t k = key.size(); k-- > 0;) {
        // Rows after a key have larger values in an ascending column but smaller ones in a
        // descending column, so the direction turns when exactly one of the two flags is set.
        const bool upward = lower != FOrder[k].Descending;
        const bool last = k + 1 == key.size();
        const String column = OrderColumnText(k);
        String strict, inclusive, equal;
        // Comparison operators give no truth value for NULL, so a null key part is written out
        // without a parameter. Upwards everything is at or after null; downwards nothing lies
        // strictly beyond it and only nulls are level with it.
        if (VarIsNull(key[k])) {
            // Null sorts first.
            strict = upward ? column + " IS NOT NULL" : "FALSE";
            inclusive = upward ? "TRUE" : column + " IS NULL";
            equal = column + " IS NULL";
        } else {
            const String p = OrderParam(k, key[k], params);
            strict = column + (upward ? " > " : " < ") + p;
            inclusive = column + (upward ? " >= " : " <= ") + p;
            equal = column + " = " + p;
        }
        text = last ? inclusive : "(" + strict + " OR (" + equal + " AND " + text + "))";
    }
    return text;
}

String TTable::OrderClause(bool reversed) const { return KeysetOrderBy(Storage(), FOrder, reversed); }

String TTable::RowsSelect() const {
    // A key column that is the row id is read once, as itself (see ReadRows).
    const String columns = FRowIdColumn >= 0 ? FColumnList.substr(2) : "rowid" + FColumnList;
    return "SELECT " + columns + " FROM " + QuoteName(FStoredName);
}

String TTable::LoadStatementText(const String& condition) {
    // A detail table reloads on every move of its master, always with the same text.
    if (!FLoadText.empty() && condition == FLoadCondition) return FLoadText;
    String sql = RowsSelect();
    if (!condition.empty()) sql += " WHERE " + condition;
    FLoadCondition = condition;
    FLoadText = sql + OrderClause();
    return FLoadText;
}

TStorageStatement& TTable::CachedStatement(const String& sql) { return FStatements.Get(Storage(), sql); }

// Expects the row id in column 0, hence the shift by one, and values already sized to hold the
// stored columns.
void TTable::ReadColumns(TStorageStatement& stmt, std::vector<Variant>& values, const TStorageLock& held) const {
    for (size_t c = 0; c < FColumnTypes.size(); ++c)
        values[c] = stmt.Column(static_cast<Integer>(c + 1), FColumnTypes[c], held);
}

void TTable::LoadRowIds(std::vector<Int64>& ids, TKeptRows& kept) {
    // Reading the rows anew reads their values anew too.
    FRowCache.clear();
    TBoundValues params;
    const String condition = CursorCondition(params);
    ReadRows(BoundStatement(LoadStatementText(condition), params), ids, kept, MaxKeptBytes);
}

TStorageStatement& TTable::BoundStatement(const String& sql, const TBoundValues& params) {
    return FStatements.Bound(Storage(), sql, params);
}

void TTable::ReadRows(TStorageStatement& stmt, std::vector<Int64>& ids, TKeptRows& kept, size_t maxKeptBytes) {
    ReadKeptRows(Storage(), stmt, FColumnTypes, FRowIdColumn, ids, kept, maxKeptBytes);
}

// ---- paging ----

String TTable::KeysetCondition(const std::vector<Variant>& anchor, Int64 id, bool after, bool inclusive,
                               TBoundValues& params) const {
    // The leading :: picks the free function; inside the class the plain name would find this
    // method instead.
    return ::KeysetCondition(Storage(), FOrder, anchor, FColumnTypes, id, after, inclusive, params);
}

// Widens values where needed but does not shrink it, so room for other record slots is kept. False
// means that the row is gone or lies outside the link or range; the filter is not tested here.
bool TTable::ReadCursorRow(Int64 id, std::vector<Variant>& values) {
    values.resize(std::max(values.size(), FColumnTypes.size()));
    return ReadRowById(id, values) && RowBelongs(values);
}

Integer TTable::CountSourceRows() {
    TBoundValues params;
    const String condition = CursorCondition(params);
    Int64 count = 0;
    StepFirstInt64(BoundStatement("SELECT count(*) FROM " + QuoteName(FStoredName) +
                                      (condition.empty() ? "" : " WHERE " + condition),
                                  params),
                   count);
    return static_cast<Integer>(count);
}

Integer TTable::EstimateSourceRows() {
    TBoundValues params;
    const String condition = CursorCondition(params);
    const String where = condition.empty() ? "" : " WHERE " + condition;
    // Up to a few thousand rows are counted: as cheap as an estimate, and exact.
    Int64 count = 0;
    StepFirstInt64(BoundStatement("SELECT count(*) FROM (SELECT 1 FROM " + QuoteName(FStoredName) + where + " LIMIT " +
                                      std::to_string(TableCountedRows) + ") AS counted",
                                  params),
                   count);
    // The inner LIMIT stops the scan at 4096 rows, so a smaller count is the exact total, while
    // 4096 itself only says that there are at least that many.
    if (count < TableCountedRows) return static_cast<Integer>(count);
    // A limited cursor has no cheap bound.
    if (!condition.empty()) return CountSourceRows();
    // Each row has a row id of its own, so the span of the ids bounds the
    // count, and equals it while no row has been deleted from between; each
    // end is one seek.
    const String table = QuoteName(FStoredName);
    // With ids running from 11 to 10010 the span is 10010 - 11 + 1 = 10000, and it stays so when
    // 200 rows between them have been deleted.
    Int64 span = 0;
    StepFirstInt64(
        CachedStatement("SELECT (SELECT max(rowid) FROM " + table + ") - (SELECT min(rowid) FROM " + table + ") + 1"),
        span);
    // The estimate is kept from falling below the rows already counted and from exceeding what an
    // Integer holds, as row ids are 64 bits wide.
    return static_cast<Integer>(std::clamp<Int64>(span, count, std::numeric_limits<Integer>::max()));
}

// Reads the row first because the window is placed by its key values, not by a row number. Returns
// false without touching ids when that row no longer belongs to the cursor, so the caller has to
// choose another place.
bool TTable::LoadRowsFrom(Int64 firstId, Integer limit, std::vector<Int64>& ids, TKeptRows& kept) {
    FRowCache.clear();
    std::vector<Variant> anchor;
    if (!ReadCursorRow(firstId, anchor)) return false;
    TBoundValues params;
    String condition = CursorCondition(params);
    // The bound includes the anchor, so the row firstId opens the window. Its values are appended
    // after those of the cursor condition, which keeps the placeholders in step with params.
    condition += (condition.empty() ? "" : " AND ") + KeysetCondition(anchor, firstId, true, true, params);
    const String sql = RowsSelect() + " WHERE " + condition + OrderClause() + " LIMIT " + std::to_string(limit);
    ReadRows(BoundStatement(sql, params), ids, kept, MaxKeptBytes);
    return true;
}

// Reads up to limit rows next to the given one, without that row itself. Before the row the order
// is reversed, as LIMIT would otherwise keep the first rows of the cursor and not the nearest; ids
// then arrive nearest first.
bool TTable::LoadRowsBeside(Int64 id, const std::vector<Variant>& values, bool after, Integer limit,
                            std::vector<Int64>& ids, TKeptRows& kept) {
    FRowCache.clear();
    TBoundValues params;
    String condition = CursorCondition(params);
    condition += (condition.empty() ? "" : " AND ") + KeysetCondition(values, id, after, false, params);
    // A walk reads window after window with the same text, only the values bound change.
    TBesideText& known = FBesideTexts[after ? 1 : 0];
    if (known.Sql.empty() || known.Limit != limit || known.Condition != condition) {
        known.Sql = RowsSelect() + " WHERE " + condition + OrderClause(!after) + " LIMIT " + std::to_string(limit);
        // The condition is moved away only after the text above has been made from it. It is kept
        // for the comparison, so a change of filter, range or null pattern builds a new text.
        known.Condition = std::move(condition);
        known.Limit = limit;
    }
    ReadRows(BoundStatement(known.Sql, params), ids, kept, MaxKeptBytes);
    return true;
}

void TTable::ForgetBesideTexts() {
    for (TBesideText& known : FBesideTexts) known = TBesideText();
}

// Counting from the end reverses the order, so offset 0 with fromEnd gives the last row, which
// SeekKey uses when nothing lies at or after its key.
bool TTable::RowAtOffset(Integer offset, bool fromEnd, Int64& id) {
    TBoundValues params;
    const String condition = CursorCondition(params);
    // The offset is bound as the last parameter and not written into the text, so the same
    // statement serves other offsets.
    params.emplace_back(Variant(static_cast<Int64>(offset)), ftLargeint);
    const String sql = "SELECT rowid FROM " + QuoteName(FStoredName) +
                       (condition.empty() ? "" : " WHERE " + condition) + OrderClause(fromEnd) + " LIMIT 1 OFFSET ?" +
                       std::to_string(params.size());
    return StepFirstInt64(BoundStatement(sql, params), id);
}

// The number of rows strictly before the given one is its position counted from zero. The result
// is -1 when the row is not in the cursor.
Integer TTable::CountRowsBefore(Int64 id) {
    std::vector<Variant> anchor;
    if (!ReadCursorRow(id, anchor)) return -1;
    TBoundValues params;
    String condition = CursorCondition(params);
    condition += (condition.empty() ? "" : " AND ") + KeysetCondition(anchor, id, false, false, params);
    Int64 count = -1;
    StepFirstInt64(BoundStatement("SELECT count(*) FROM " + QuoteName(FStoredName) + " WHERE " + condition, params),
                   count);
    return static_cast<Integer>(count);
}

// Seeks the first row at or after the key in the cursor's order. With nearest set it falls back to
// the last row when the key lies past the end. An id of 0 stands for no row.
Int64 TTable::SeekKey(const std::vector<Variant>& key, bool nearest) {
    TBoundValues params;
    String condition = CursorCondition(params);
    const String atOrAfter = KeyBound(key, true, params);
    if (!atOrAfter.empty()) condition += (condition.empty() ? "" : " AND ") + atOrAfter;
    Int64 id = 0;
    {
        TStorageStatement& stmt =
            BoundStatement("SELECT rowid FROM " + QuoteName(FStoredName) +
                               (condition.empty() ? "" : " WHERE " + condition) + OrderClause() + " LIMIT 1",
                           params);
        // The statement is kept for reuse, so it is reset when this block ends, before the queries
        // below run and also when stepping raises.
        TScopeExit reset([&] { stmt.Reset(); });
        if (stmt.Step()) id = stmt.ColumnInt64(0);
    }
    if (nearest && id == 0) RowAtOffset(0, true, id);
    if (nearest) return id;
    std::vector<Variant> row;
    // The seek promises only a row at or after the key: looking for 5 may land on 7. The row is
    // read and compared, and a key with fewer parts than the order matches on those parts alone.
    return id != 0 && ReadCursorRow(id, row) && CompareKey(row, key) == 0 ? id : 0;
}

int TTable::CompareRows(const Variant* a, Int64 idA, const Variant* b, Int64 idB) const {
    return CompareKeysetRows(FOrder, a, idA, b, idB);
}

// Tries to find a record with one query. With seeks true, an id of 0 means that there is no such
// record; with seeks false nothing was decided and the caller has to scan.
Int64 TTable::SeekRecord(const String& keyFields, const Variant& keyValues, TLocateOptions options,
                         const std::vector<Integer>& columns, std::vector<Variant>& values, bool postFirst,
                         bool& seeks) {
    seeks = false;
    // SQL may answer only when it sees the same records as the cursor: no locate options, no
    // filter that is tested record by record, no pending updates and no edit or insert under way.
    if (!options.Empty() || (FilterActive() && (!FSourceFilter || OnFilterRecord())) || UpdatesPending() ||
        State() != dsBrowse)
        return 0;
    std::vector<TField*> fields;
    GetFieldList(fields, keyFields);
    std::vector<Variant> keys;
    // Several key fields take an array with one value each, and a plain value counts as a list of
    // one. When the numbers differ, the search is left to the scan.
    if (VarIsArray(keyValues)) {
        for (Integer i = VarArrayLowBound(keyValues, 1); i <= VarArrayHighBound(keyValues, 1); ++i)
            keys.push_back(VarArrayGet(keyValues, i));
    } else {
        keys.push_back(keyValues);
    }
    if (keys.size() != fields.size()) return 0;
    // The key fields must be stored columns that are not blobs. FieldNo counts from 1, so the
    // definitions are indexed with one less further down.
    for (const TField* field : fields)
        if (field->FieldKind() != fkData || field->FieldNo() <= 0 || field->IsBlob()) return 0;
    // As the scan does, an edit in progress is posted before the search.
    if (postFirst) CheckBrowseMode();

    TBoundValues params;
    const String cursorCondition = CursorCondition(params);
    // Seeks repeat with other values: the text is made once per shape.
    String shape = cursorCondition + '\x1f' + keyFields + '\x1f';
    // A null key is written as IS NULL and another as a parameter, so the pattern is part of the
    // shape: the keys 'Rome' and null add "VN". The order is not part of it, which is why
    // BuildOrder clears these texts.
    for (const Variant& key : keys) shape += VarIsNull(key) || VarIsEmpty(key) ? 'N' : 'V';
    for (const Integer column : columns) shape += '\x1f' + std::to_string(column);
    auto known = FSeekTexts.find(shape);
    if (known == FSeekTexts.end()) {
        String condition = cursorCondition;
        // Numbering goes on after the cursor's own parameters: with two of them the first key that
        // is not null becomes ?3, the place its value takes in params below.
        Integer slot = static_cast<Integer>(params.size());
        for (size_t i = 0; i < fields.size(); ++i) {
            if (!condition.empty()) condition += " AND ";
            const String name = QuoteName(FieldDefs()[fields[i]->FieldNo() - 1]->Name());
            if (VarIsNull(keys[i]) || VarIsEmpty(keys[i])) condition += name + " IS NULL";
            else condition += name + " = ?" + std::to_string(++slot);
        }
        String list = "SELECT rowid";
        for (const Integer column : columns) list += ", " + QuoteName(FieldDefs()[column]->Name());
        // At the limit the whole map is emptied. The iterator known is set anew by the emplace
        // that follows, so clearing leaves nothing pointing into the old contents.
        if (FSeekTexts.size() >= MaxCachedStatements) FSeekTexts.clear();
        known = FSeekTexts
                    .emplace(shape, list + " FROM " + QuoteName(FStoredName) + " WHERE " + condition + OrderClause() +
                                        " LIMIT 1")
                    .first;
    }
    // Null keys are skipped because IS NULL has no placeholder. The order and the test must match
    // the loop that wrote the text, or values would be bound to the wrong columns.
    for (size_t i = 0; i < fields.size(); ++i)
        if (!VarIsNull(keys[i]) && !VarIsEmpty(keys[i])) params.emplace_back(keys[i], fields[i]->DataType());
    Int64 id = 0;
    TStorageStatement& stmt = CachedStatement(known->second);
    // The kept statement is ready for its next use however this one ends.
    const TScopeExit reset([&stmt] { stmt.Reset(); });
    try {
        for (size_t i = 0; i < params.size(); ++i)
            stmt.Bind(static_cast<Integer>(i + 1), params[i].first, params[i].second);
        if (stmt.Step()) {
            id = stmt.ColumnInt64(0);
            for (size_t i = 0; i < columns.size(); ++i)
                values[static_cast<size_t>(columns[i])] =
                    stmt.Column(static_cast<Integer>(i + 1), FColumnTypes[static_cast<size_t>(columns[i])]);
        }
    } catch (const EVariantError&) {
        return 0;  // a key that is no value of its field is compared as the scan compares
    } catch (const EConvertError&) {
        return 0;
    }
    // Set only after the query has run through, so the earlier returns leave it false and send the
    // caller to the scan.
    seeks = true;
    return id;
}

bool TTable::LocateRecord(const String& keyFields, const Variant& keyValues, TLocateOptions options, bool syncCursor) {
    // The record is read with its id, so showing it reads nothing more.
    std::vector<Integer> columns(FColumnTypes.size());
    for (size_t i = 0; i < columns.size(); ++i) columns[i] = static_cast<Integer>(i);
    std::vector<Variant> values(FColumnTypes.size());
    bool seeks = false;
    const Int64 id = SeekRecord(keyFields, keyValues, options, columns, values, !syncCursor, seeks);
    // A paging cursor reads its window at the row found.
    const Integer position = id == 0 ? -1 : PagedRows() ? MoveToRow(id) : PositionOf(id);
    // The base class scans when no seek was possible or when the row found has no position in the
    // cursor. A seek that ran and found nothing is final, so the next line can answer without a
    // scan.
    if (!seeks || (id != 0 && position < 0)) return TDBDataSet::LocateRecord(keyFields, keyValues, options, syncCursor);
    if (id == 0) return false;
    KeepRowValues(position, values);
    // Without syncCursor the record is only fetched at the position found, and the resync that
    // makes it the current one on display is left out.
    if (!syncCursor) {
        SetCursorIndex(position);
        return FetchLocateRecord();
    }
    // SeekRecord was told not to post in this case, so it is done here, before the cursor moves to
    // the record found.
    CheckBrowseMode();
    SetCursorIndex(position);
    Resync({rmExact, rmCenter});
    return true;
}

bool TTable::LocateForLookup(const String& keyFields, const Variant& keyValues, const String& resultFields) {
    // Calculated results need the whole record; stored ones are read alone.
    std::vector<TField*> results;
    GetFieldList(results, resultFields);
    std::vector<Integer> columns;
    for (const TField* field : results) {
        if (field->FieldKind() != fkData || field->FieldNo() <= 0)
            return TDBDataSet::LocateForLookup(keyFields, keyValues, resultFields);
        columns.push_back(field->FieldNo() - 1);
    }
    TRecordBuffer& buffer = LocateBuffer();
    // The buffer gets a slot for each field, all null, and the seek fills just the columns of the
    // result fields. The others stay null, so this buffer must not be taken for a full record.
    buffer.Values.assign(static_cast<size_t>(RecordSlotCount()), Null());
    bool seeks = false;
    const Int64 id = SeekRecord(keyFields, keyValues, {}, columns, buffer.Values, true, seeks);
    // A paging cursor's seek asks the database, which holds no row the cursor lacks.
    if (!seeks || (id != 0 && !PagedRows() && PositionOf(id) < 0))
        return TDBDataSet::LocateForLookup(keyFields, keyValues, resultFields);
    if (id == 0) return false;
    buffer.Bookmark = BookmarkOf(id);
    buffer.BookmarkFlag = bfCurrent;
    return true;
}

// Fetches a block of up to 64 rows around the position in one statement and keeps them by row id,
// since an IN list returns rows in no promised order. WindowStart is subtracted because Rows holds
// only the loaded window.
void TTable::FillRowCache(Integer position, bool backwards) {
    const std::vector<Int64>& rows = Rows();
    // Most of the block lies in the direction of travel. At position 100 of a window starting at
    // 0, forwards reads rows 92 to 155 and backwards rows 44 to 107.
    const Integer behind = backwards ? ChunkRows - ChunkRowsBehind : ChunkRowsBehind;
    const Integer first = std::max(0, position - WindowStart() - behind);
    const Integer last = std::min(static_cast<Integer>(rows.size()), first + ChunkRows);
    if (!FChunkStatement) {
        String sql = "SELECT rowid" + FColumnList + " FROM " + QuoteName(FStoredName) + " WHERE rowid IN (";
        for (Integer i = 1; i <= ChunkRows; ++i) sql += (i > 1 ? ", ?" : "?") + std::to_string(i);
        FChunkStatement = Storage().Prepare(sql + ")");
    }
    TStorageStatement& stmt = *FChunkStatement;
    // The statement has a fixed 64 slots so that it is prepared once. Near the end of the window
    // the spare slots are bound to null, which matches no row id.
    for (Integer i = 0; i < ChunkRows; ++i)
        stmt.Bind(i + 1, first + i < last ? Variant(rows[static_cast<size_t>(first + i)]) : Null(), ftLargeint);
    FRowCache.clear();
    {
        // A failure part way through drops the rows already read, so no half-filled block is left
        // behind, and resets the statement for its next use.
        TScopeFail undo([&] {
            stmt.Reset();
            FRowCache.clear();
        });
        const TStorageLock lock(Storage());
        while (stmt.Step(lock)) {
            std::vector<Variant> row(FColumnTypes.size());
            ReadColumns(stmt, row, lock);
            FRowCache.emplace(stmt.ColumnInt64(0, lock), std::move(row));
        }
    }
    stmt.Reset();
    // Remembers the storage's change count at this moment; ReadSourceRow compares it to learn
    // whether the block may be out of date.
    FRowCacheChanges = Storage().TotalChanges();
}

// Delivers the row as the table holds it after a write. When triggers or changed storage forms are
// possible it is read back, and false then means that it was not found.
bool TTable::StoredRow(Int64 id, std::vector<Variant>& written, std::vector<Variant>& stored) {
    if (!FWritesKnown) {
        stored.resize(FColumnTypes.size());
        return ReadRowById(id, stored);
    }
    // The written values become the stored ones in place: a run of posts copies no text.
    for (size_t i = 0; i < FColumnTypes.size(); ++i) {
        // An INTEGER key column holds the row id it got, given or not.
        if (static_cast<Integer>(i) == FRowIdColumn) written[i].SetOrdinal(varInt64, id);
        AssignStoredValue(written[i], written[i], FColumnTypes[i]);
    }
    // After the swap, written holds what stored held before, so the caller has to go on with
    // stored.
    std::swap(written, stored);
    return true;
}

bool TTable::ReadSourceRow(Int64 id, std::vector<Variant>& values) {
    // A change made through this storage may have touched a cached row, so the block is dropped as
    // soon as the counts differ.
    if (FRowCacheChanges != Storage().TotalChanges()) FRowCache.clear();
    // A walk from record to record reads ahead; a jump reads one row.
    const Integer position = PositionOf(id);
    // Reading position 10 and then 11 counts as a walk and fetches a block; going from 10 to 40
    // reads the one row. A row without a position counts as neither direction.
    const bool forwards = position >= 0 && position == FLastReadPosition + 1;
    const bool backwards = position >= 0 && position == FLastReadPosition - 1;
    FLastReadPosition = position;
    auto cached = FRowCache.find(id);
    if (cached == FRowCache.end() && (forwards || backwards)) {
        try {
            FillRowCache(position, backwards);
        } catch (const EDBEngineError&) {
            // A value that cannot be read is its own record's error, not its neighbours'.
            return ReadRowById(id, values);
        }
        cached = FRowCache.find(id);
        // The block was read around this very row, so an id that is missing from it is no longer
        // in the table.
        if (cached == FRowCache.end()) return false;
    }
    if (cached != FRowCache.end()) {
        // Only the stored columns are copied, to the front of values, which must be at least that
        // long; slots beyond them keep what they had.
        std::copy(cached->second.begin(), cached->second.end(), values.begin());
        return true;
    }
    return ReadRowById(id, values);
}

// Goes past the read-ahead: the cached copy is dropped first, so a later ReadSourceRow cannot
// return the older values either.
bool TTable::ReadStoredRow(Int64 id, std::vector<Variant>& values) {
    FRowCache.erase(id);
    return ReadRowById(id, values);
}

// Needs values to be sized for the stored columns already. Returns false when no row has this id,
// and values is then left as it was.
bool TTable::ReadRowById(Int64 id, std::vector<Variant>& values) {
    TStorageStatement& stmt = *FReadStatement;
    stmt.Bind(1, Variant(id), ftLargeint);
    TScopeExit reset([&] { stmt.Reset(); });
    if (!stmt.Step()) {
        stmt.Reset();
        return false;
    }
    for (size_t i = 0; i < FColumnTypes.size(); ++i) values[i] = stmt.Column(static_cast<Integer>(i), FColumnTypes[i]);
    return true;
}

// Compares as many leading order columns as the key has parts, so a row for Rome equals the key
// (Rome) whatever its other columns hold. The row is indexed by field, the key by order position.
// A negative result places the row before the key, with the sign turned for descending columns.
int TTable::CompareKey(const std::vector<Variant>& row, const std::vector<Variant>& key) const {
    for (size_t i = 0; i < key.size() && i < FOrder.size(); ++i) {
        int c = CompareStoredValues(row[static_cast<size_t>(FOrder[i].Def)], key[i], FOrder[i].CaseInsensitive);
        if (FOrder[i].Descending) c = -c;
        if (c != 0) return c;
    }
    return 0;
}

// Applies in memory the same link and range that KeyCondition writes in SQL, so the two must
// change together. An empty range key compares as equal and so sets no bound.
bool TTable::RowBelongs(const std::vector<Variant>& values) const {
    if (Linked())
        for (size_t i = 0; i < FMasterFieldList.size(); ++i) {
            if (VarIsNull(FMasterValues[i])) return false;
            if (CompareStoredValues(values[static_cast<size_t>(FOrder[i].Def)], FMasterValues[i],
                                    FOrder[i].CaseInsensitive) != 0)
                return false;
        }
    if (FRangeActive) {
        const std::vector<Variant> start = KeyValues(kiCurRangeStart);
        const std::vector<Variant> end = KeyValues(kiCurRangeEnd);
        if (CompareKey(values, start) < 0 || CompareKey(values, end) > 0) return false;
    }
    return true;
}

// Compares with case even where the order ignores it, so changing "rome" to "Rome" is reported as
// a move although the row may keep its place.
bool TTable::ChangeMovesRow(const std::vector<Variant>& oldValues, const std::vector<Variant>& newValues) const {
    for (const TOrderColumn& c : FOrder) {
        const size_t def = static_cast<size_t>(c.Def);
        if (CompareStoredValues(oldValues[def], newValues[def], false) != 0) return true;
    }
    return false;
}

// Finds the row by its primary key values, which are taken from values by field index. The result
// is 0 both for a table without a primary key and when no row matches.
Int64 TTable::FindRowId(const std::vector<Variant>& values) {
    if (FPrimaryKey.empty()) return 0;
    String sql = "SELECT rowid FROM " + QuoteName(FStoredName) + " WHERE ";
    for (size_t i = 0; i < FPrimaryKey.size(); ++i) {
        if (i > 0) sql += " AND ";
        sql += QuoteName(FieldDefs()[FPrimaryKey[i]]->Name()) + " = ?" + std::to_string(i + 1);
    }
    const auto stmt = Storage().Prepare(sql);
    for (size_t i = 0; i < FPrimaryKey.size(); ++i)
        stmt->Bind(static_cast<Integer>(i + 1), values[static_cast<size_t>(FPrimaryKey[i])],
                   FColumnTypes[static_cast<size_t>(FPrimaryKey[i])]);
    return stmt->Step() ? stmt->ColumnInt64(0) : 0;
}

void TTable::InternalInitRecord(TRecordBuffer& buffer) {
    TDBDataSet::InternalInitRecord(buffer);
    // A new detail record belongs to the master's record.
    if (Linked())
        for (size_t i = 0; i < FMasterFieldList.size() && i < FMasterValues.size(); ++i)
            buffer.Values[static_cast<size_t>(FOrder[i].Def)] = FMasterValues[i];
}

// While a key is being entered, field writes go to the key buffer chosen by StartKey. This is how
// AssignKey can fill a key through ordinary fields.
TRecordBuffer* TTable::StateBuffer(TDataSetState state) const {
    if (state == dsSetKey) return const_cast<TRecordBuffer*>(&FKeyBuffers[FKeyIndex]);
    return TDBDataSet::StateBuffer(state);
}

// Used when the set of rows itself changes, as with a new master value or range: an edit in
// progress is settled first, then the rows are reloaded and the first one becomes current.
void TTable::RefreshFirst() {
    CheckBrowseMode();
    ReloadRows(0);
    First();
}

// ---- order ----

void TTable::Reorder() {
    // An edit is settled before the order changes, while FOrder still matches the loaded rows.
    CheckBrowseMode();
    BuildOrder();
    // Range keys are read by order position, so under another order they would bound the wrong
    // columns. A new index therefore ends the range.
    FRangeActive = false;
    // The id of the current row is handed to the reload, or 0 when there is none.
    ReloadRows(IsEmpty() ? 0 : RowIdOf(ActiveBuffer()));
    Resync({});
}

void TTable::SetIndexName(const String& value) {
    if (value == FIndexName && FIndexFieldNames.empty()) return;
    const String oldName = FIndexName, oldFields = FIndexFieldNames;
    FIndexName = value;
    FIndexFieldNames.clear();
    if (!Active()) return;
    // An unknown name raises inside Reorder. Both names are then put back and the old order is
    // rebuilt, so the table stays usable as it was.
    TScopeFail undo([&] {
        FIndexName = oldName;
        FIndexFieldNames = oldFields;
        BuildOrder();
    });
    Reorder();
}

void TTable::SetIndexFieldNames(const String& value) {
    // Each of the two setters clears the other's value. Setting an already empty IndexFieldNames
    // to empty returns here, so it does not wipe an IndexName that is in use.
    if (value == FIndexFieldNames && (value.empty() || FIndexName.empty())) return;
    const String oldName = FIndexName, oldFields = FIndexFieldNames;
    FIndexFieldNames = value;
    FIndexName.clear();
    if (!Active()) return;
    TScopeFail undo([&] {
        FIndexName = oldName;
        FIndexFieldNames = oldFields;
        BuildOrder();
    });
    Reorder();
}

// ---- master and detail ----

void TTable::SetMasterSource(TDataSource* value) {
    if (value == FMasterSource) return;
    // A source that already depends on this table would make it its own master, and a move would
    // then set off reloads in a circle.
    if (value && IsLinkedTo(value)) DatabaseError(SCircularDataLink, this);
    // The notification is moved from the old source to the new one, so that Notification can clear
    // the pointer when the source is destroyed first.
    if (FMasterSource) FMasterSource->RemoveFreeNotification(this);
    FMasterSource = value;
    if (value) value->FreeNotification(this);
    FMasterFieldList = value ? SplitFieldNames(FMasterFields) : std::vector<String>();
    FLinkCondition.clear();
    // The source and the field list are set before the link is attached, because the link's
    // callbacks lead to MasterChanged, which reads them.
    FMasterLink->SetDataSource(value);
    if (Active()) {
        BuildOrder();
        FMasterValues = Linked() ? CurrentMasterValues() : std::vector<Variant>();
        RefreshFirst();
    }
}

void TTable::SetMasterFields(const String& value) {
    if (value == FMasterFields) return;
    FMasterFields = value;
    // Without a source the names are only stored as text. SetMasterSource splits them once a
    // source is assigned, so the two properties may be set in either order.
    FMasterFieldList = FMasterSource ? SplitFieldNames(value) : std::vector<String>();
    FLinkCondition.clear();
    if (Active()) {
        BuildOrder();
        FMasterValues = Linked() ? CurrentMasterValues() : std::vector<Variant>();
        RefreshFirst();
    }
}

std::vector<Variant> TTable::CurrentMasterValues() const {
    std::vector<Variant> values(FMasterFieldList.size(), Null());
    TDataSet* master = FMasterSource ? FMasterSource->DataSet() : nullptr;
    // Without an open master that has a record, the values stay null and the detail shows no rows.
    // An empty master in insert counts as having a record, namely the one being entered. The list
    // has one entry for each master field in either case.
    if (!master || !master->Active() || (master->IsEmpty() && master->State() != dsInsert)) return values;
    for (size_t i = 0; i < FMasterFieldList.size(); ++i)
        values[i] = master->FieldByName(FMasterFieldList[i])->AsVariant();
    return values;
}

// Link events can arrive without the linking values having changed, so they are compared first. A
// master moving between two records with the same key values costs no reload and leaves the
// detail's current record in place.
void TTable::MasterChanged() {
    if (!Active() || !Linked()) return;
    std::vector<Variant> values = CurrentMasterValues();
    bool same = values.size() == FMasterValues.size();
    for (size_t i = 0; same && i < values.size(); ++i)
        same = CompareStoredValues(values[i], FMasterValues[i], false) == 0;
    if (same) return;
    FMasterValues = std::move(values);
    RefreshFirst();
}

void TTable::Notification(TComponent* component, TOperation operation) {
    TDBDataSet::Notification(component, operation);
    if (operation == opRemove && component == FMasterSource) {
        // The source is going away, so the pointer is cleared without calling into it, and the
        // field list and link text that depended on it go too.
        FMasterSource = nullptr;
        FMasterFieldList.clear();
        FLinkCondition.clear();
    }
}

// ---- keys ----

void TTable::StartKey(TKeyIndex index, bool clear) {
    CheckBrowseMode();
    FKeyIndex = index;
    TRecordBuffer& buffer = FKeyBuffers[index];
    // The former key and its part count are saved before anything is changed, so that Cancel can
    // restore them.
    FKeyBefore = buffer;
    FKeyCountBefore = FKeyFieldCount[index];
    const size_t slots = static_cast<size_t>(RecordSlotCount());
    if (clear) {
        buffer.Values.assign(slots, Null());
        FKeyFieldCount[index] = 0;
    } else {
        buffer.Values.resize(slots, Null());
    }
    SetState(dsSetKey);
}

// In the dsSetKey state this ends the entry of a key and stores no record: UpdateRecord brings
// pending field input into the key buffer before the state is left.
void TTable::Post() {
    if (State() != dsSetKey) {
        TDBDataSet::Post();
        return;
    }
    UpdateRecord();
    EndKey();
}

// During key entry this puts back the key as it was before StartKey; in other states it is the
// usual cancelling of an edit.
void TTable::Cancel() {
    if (State() != dsSetKey) {
        TDBDataSet::Cancel();
        return;
    }
    FKeyBuffers[FKeyIndex] = FKeyBefore;
    FKeyFieldCount[FKeyIndex] = FKeyCountBefore;
    EndKey();
}

void TTable::EndKey() {
    if (State() == dsSetKey) SetState(dsBrowse);
}

void TTable::SetKey() { StartKey(kiLookup, true); }
void TTable::EditKey() { StartKey(kiLookup, false); }
void TTable::SetRangeStart() { StartKey(kiRangeStart, true); }
void TTable::SetRangeEnd() { StartKey(kiRangeEnd, true); }

// Reads a key buffer in index order. With an order of Country, City, Street and only Italy set,
// the key is (Italy); with a part count of 2 it is (Italy, null), because an explicit count keeps
// its nulls. A null before a filled part is kept in both cases.
std::vector<Variant> TTable::KeyValues(TKeyIndex index) const {
    const TRecordBuffer& buffer = FKeyBuffers[index];
    size_t count = FOrder.size();
    const bool explicitCount = FKeyFieldCount[index] > 0;
    if (explicitCount) count = std::min(count, static_cast<size_t>(FKeyFieldCount[index]));
    std::vector<Variant> key;
    for (size_t i = 0; i < count; ++i) {
        const size_t def = static_cast<size_t>(FOrder[i].Def);
        key.push_back(def < buffer.Values.size() ? buffer.Values[def] : Null());
    }
    // Fields left unset at the end make a partial key.
    if (!explicitCount)
        while (!key.empty() && VarIsNull(key.back())) key.pop_back();
    return key;
}

void TTable::AssignKey(const std::vector<Variant>& keyValues) {
    if (keyValues.size() > FOrder.size()) DatabaseError("Too many key values", this);
    for (size_t i = 0; i < keyValues.size(); ++i) {
        // With a field object the value is set through the field and reaches the key buffer by way
        // of StateBuffer, so the dsSetKey state must be active. An order column without one is
        // written to its slot directly.
        if (TField* field = IndexFields(static_cast<Integer>(i))) field->SetAsVariant(keyValues[i]);
        else FKeyBuffers[FKeyIndex].Values[static_cast<size_t>(FOrder[i].Def)] = keyValues[i];
    }
    FKeyFieldCount[FKeyIndex] = static_cast<Integer>(keyValues.size());
}

Int64 TTable::SearchKey(const std::vector<Variant>& key, bool nearest) {
    if (PagedRows()) return SeekKey(key, nearest);
    const std::vector<Int64>& rows = Rows();
    if (rows.empty()) return 0;
    std::vector<Variant> row(std::max(static_cast<size_t>(RecordSlotCount()), FColumnTypes.size()));
    const size_t size = rows.size();
    size_t position = size;
    if (!UpdatesPending()) {
        // The rows are in key order: a binary search reads few of them.
        size_t low = 0, high = size;
        // Narrows down to the first row that is not before the key. When the rows all come before
        // it, low ends at size, which the code below takes as past the end.
        while (low < high) {
            const size_t mid = low + (high - low) / 2;
            if (ReadRow(rows[mid], row) && CompareKey(row, key) < 0) low = mid + 1;
            else high = mid;
        }
        position = low;
    } else {
        // Cached records need not be in order.
        for (size_t i = 0; i < size; ++i) {
            if (!ReadRow(rows[i], row)) continue;
            const int c = CompareKey(row, key);
            // An exact search goes on past larger rows, since an equal one may still follow in an
            // unsorted list. A nearest search stops at the first row equal to or beyond the key.
            if (c == 0 || (nearest && c > 0)) {
                position = i;
                break;
            }
        }
    }
    if (nearest) return position < size ? rows[position] : rows.back();
    // The binary search yields a row at or after the key, which need not be equal to it, so the
    // row is read again and compared.
    if (position < size && ReadRow(rows[position], row) && CompareKey(row, key) == 0) return rows[position];
    return 0;
}

bool TTable::GotoKey() {
    CheckActive();
    // Leaves the key state before the cursor moves. The key buffer keeps its values, so KeyValues
    // can still read them below.
    EndKey();
    if (FOrder.empty()) DatabaseError("No index is active", this);
    const Int64 id = SearchKey(KeyValues(kiLookup), false);
    if (id == 0) return false;
    GotoBookmark(BookmarkOf(id));
    return true;
}

void TTable::GotoNearest() {
    CheckActive();
    EndKey();
    if (FOrder.empty()) DatabaseError("No index is active", this);
    const Int64 id = SearchKey(KeyValues(kiLookup), true);
    if (id != 0) GotoBookmark(BookmarkOf(id));
}

bool TTable::FindKey(const std::vector<Variant>& keyValues) {
    CheckActive();
    SetKey();
    {
        // When a value cannot be assigned, Cancel brings back the former key and the browse state;
        // otherwise the table would be left in key entry.
        TScopeFail undo([&] { Cancel(); });
        AssignKey(keyValues);
    }
    return GotoKey();
}

void TTable::FindNearest(const std::vector<Variant>& keyValues) {
    CheckActive();
    SetKey();
    {
        TScopeFail undo([&] { Cancel(); });
        AssignKey(keyValues);
    }
    GotoNearest();
}

// ---- ranges ----

void TTable::ApplyRange() {
    CheckActive();
    EndKey();
    // The entered keys are copied to buffers of their own, so later changes to the range keys have
    // no effect on the rows until ApplyRange is called again.
    FKeyBuffers[kiCurRangeStart] = FKeyBuffers[kiRangeStart];
    FKeyBuffers[kiCurRangeEnd] = FKeyBuffers[kiRangeEnd];
    FKeyFieldCount[kiCurRangeStart] = FKeyFieldCount[kiRangeStart];
    FKeyFieldCount[kiCurRangeEnd] = FKeyFieldCount[kiRangeEnd];
    FRangeActive = true;
    RefreshFirst();
}

void TTable::CancelRange() {
    CheckActive();
    if (!FRangeActive) return;
    FRangeActive = false;
    RefreshFirst();
}

// An empty list leaves its side open: with start (5) and no end values the range holds the rows
// from 5 onwards. The undo covers the assigning of keys, and ApplyRange runs only once both have
// been accepted.
void TTable::SetRange(const std::vector<Variant>& startValues, const std::vector<Variant>& endValues) {
    CheckActive();
    {
        TScopeFail undo([&] { Cancel(); });
        SetRangeStart();
        AssignKey(startValues);
        SetRangeEnd();
        AssignKey(endValues);
    }
    ApplyRange();
}

// ---- the stored table ----

void TTable::EmptyTable() {
    if (Active()) {
        CheckBrowseMode();
        // Cached changes belong to rows that are about to be deleted, so they are dropped instead
        // of being applied later.
        CancelUpdates();
    }
    TDatabaseUse use(*this);
    const String name = StoredName();
    // The savepoint is released only after the statement has succeeded, so an error in between
    // leaves this scope with it unreleased.
    TStorageSavepoint savepoint(Storage());
    Storage().Exec("DELETE FROM " + QuoteName(name));
    savepoint.Release();
    if (Active()) RefreshFirst();
}

// The whole design is put together and checked before the database is used, so a bad field or
// index definition raises without anything having been created.
void TTable::CreateTable() {
    CheckInactive();
    TTableDesign design;
    design.Name = BareTableName(FTableName);
    if (design.Name.empty()) DBEngineError(eeTableNotFound, "Table: " + FTableName);
    const TFieldDefs& defs = FieldDefs();
    if (defs.Count() == 0) DatabaseError("Table has no fields", this);
    for (Integer i = 0; i < defs.Count(); ++i) {
        const TFieldDef* def = defs[i];
        const TColumnType type{def->DataType(), def->Size(), def->Precision()};
        // Checked here, so that no engine sees a kind it cannot store.
        DeclFromColumnType(type, def->Name());
        design.Columns.push_back({def->Name(), type, def->Required()});
    }
    bool havePrimary = false;
    for (Integer i = 0; i < FIndexDefs->Count(); ++i) {
        const TIndexDef& index = *(*FIndexDefs)[i];
        TIndexInfo info;
        info.Name = index.Name();
        // The unnamed index is the primary key, as is the one marked so.
        info.Primary = index.Options().Contains(ixPrimary) || index.Name().empty();
        // A primary key is unique by nature, so it is marked so even when the definition lacks
        // ixUnique.
        info.Unique = info.Primary || index.Options().Contains(ixUnique);
        if (info.Primary) {
            if (havePrimary) DatabaseError("Table has more than one primary key", this);
            havePrimary = true;
        }
        for (const String& field : SplitFieldNames(index.Fields())) {
            const Integer def = defs.IndexOf(field);
            if (def < 0) DatabaseErrorFmt(SFieldNotFound, {field}, this);
            // A definition has one set of options for the whole index, so its columns share the
            // same direction and the same treatment of case.
            info.Columns.push_back({defs[def]->Name(), index.Options().Contains(ixDescending),
                                    index.Options().Contains(ixCaseInsensitive)});
        }
        if (info.Columns.empty()) DatabaseErrorFmt(SNoIndexForFields, {index.Fields()}, this);
        design.Indexes.push_back(std::move(info));
    }
    TDatabaseUse use(*this);
    if (!Storage().FindTableName(design.Name).empty()) DBEngineError(eeTableExists, "Table: " + design.Name);
    Storage().CreateTable(design);
}

void TTable::DeleteTable() {
    CheckInactive();
    TDatabaseUse use(*this);
    const String name = StoredName();
    // An entry in the map means that at least one cursor of this program has the table open,
    // shared or exclusive, and dropping is then refused.
    if (TableUses().count(UseKey(Storage(), name))) DBEngineError(eeTableInUse, "Table: " + FTableName);
    TStorageSavepoint savepoint(Storage());
    Storage().Exec("DROP TABLE " + QuoteName(name));
    savepoint.Release();
}
