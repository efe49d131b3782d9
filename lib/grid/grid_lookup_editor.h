#pragma once
// What a lookup column needs of the lookup combo box that edits it: the
// key fields it carries (each naming a column of the grid by its Id in
// decimal) and its list. The data-aware lookup combo box implements it.
#include <functional>

#include "platform/classes/type_names.h"
#include "platform/rtl/set.h"
#include "platform/rtl/types.h"
#include "platform/rtl/variant.h"

class TDataSet;
class TDataSource;
class TField;
class TQzCustomGrid;
class TQzGridInpLookup;
class TWinControl;

// How the lookup combo box refreshes its list when it drops it down; a
// lookup column hands its own to the lookup that edits it.
enum TQzDbLookupOption { looRefresh, looAutoHeight, looRefreshQuery };
QZ_ENUM_NAMES(TQzDbLookupOption, looRefresh, looAutoHeight, looRefreshQuery)
using TQzDbLookupOptions = TSet<TQzDbLookupOption>;

class TQzGridLookupEditor {
public:
    virtual ~TQzGridLookupEditor() = default;

    // The items of DataFields: their FieldName and the value each holds.
    virtual Integer LookupKeyCount() const = 0;
    virtual String LookupKeyName(Integer index) const = 0;
    virtual Variant LookupKeyValue(Integer index) const = 0;
    virtual void SetLookupKeyValue(Integer index, const Variant& value) = 0;
    // The list data set, nil without one, with its key fields and the
    // field whose text is shown.
    virtual TDataSet* LookupListDataSet() const = 0;
    virtual String LookupListKeyFields() const = 0;
    virtual String LookupListDisplayField() const = 0;
    // No border, no caption label, side buttons that are not flat.
    virtual void RemoveLookupChrome() = 0;

    // Opening as the editor of a cell bound to a lookup field of the grid's
    // data source: the field's keys are the editor's, and its list comes
    // from listSource, which stays alive while the editor is open. An
    // editor that keeps its own list and settings leaves both.
    virtual void BindLookupField(TDataSource* dataSource, TDataSource* listSource, TField* lookupField) {}
    virtual void ApplyInplaceSettings(const TQzGridInpLookup& settings, bool readOnly) {}
    // Bound to a lookup field: writes the chosen keys into the record now,
    // so that the application validates the record holding them.
    virtual void StoreLookupKeys() {}

    // Runs before the editor writes keys into the record of its data
    // source: the grid puts its data set on the record of the row edited.
    std::function<void()> BeforeKeysWritten;
};

// Makes the lookup combo box a lookup column edits with when it names none
// of its own, owned by the grid; set by the data-aware controls.
using TQzGridLookupEditorMaker = std::function<TWinControl*(TQzCustomGrid* grid)>;
void SetGridLookupEditorMaker(TQzGridLookupEditorMaker maker);
const TQzGridLookupEditorMaker& GridLookupEditorMaker();
