// Lookup columns: their key lies in other columns of the grid, named by Id
// in the key fields of the lookup combo box that edits them, and their text
// comes from that combo box's list.
#include "lib/foundation/values/variant_utils.h"
#include "lib/grid/grid.h"
#include "lib/grid/grid_column.h"
#include "lib/grid/grid_lookup_editor.h"
#include "platform/data/dataset.h"
#include "platform/data/fields.h"
#include "platform/rtl/conversions.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/scope_exit.h"

namespace {

TQzGridLookupEditor* LookupEditorOf(TComponent* control) { return dynamic_cast<TQzGridLookupEditor*>(control); }

// The column a key field names by its Id; nil for a name that is no number
// or no column's Id.
TQzCustomGridColumn* KeyColumn(const TQzCustomGrid* grid, const String& keyName) {
    Integer id = 0;
    return TryStrToInt(keyName, id) ? grid->ColumnById(id) : nullptr;
}

// The node's key: one value, or an array of all in key order. A key that
// names no column or cannot be read is Null.
Variant LookupKey(const TQzCustomGrid* grid, const TQzGridLookupEditor& editor, TQzCustomGridNode* node) {
    std::vector<Variant> values;
    for (Integer i = 0; i < editor.LookupKeyCount(); ++i) {
        Variant value = Null();
        if (TQzCustomGridColumn* column = KeyColumn(grid, editor.LookupKeyName(i))) {
            try {
                column->GetValue(node, value);
            } catch (const Exception&) {
                value = Null();
            }
        }
        values.push_back(value);
    }
    if (values.size() == 1) return values.front();
    return MakeVarArray(values);
}

}  // namespace

void TQzCustomGridColumn::RefreshLookupText(TQzCustomGridNode* node, bool force) {
    TQzGridLookupEditor* editor = LookupEditorOf(FInplaceEdit);
    if (!editor) return;
    Variant current;
    GetValue(node, current);
    if (!VarIsNull(current) && !force) return;
    SetValue(node, String());
    TDataSet* list = editor->LookupListDataSet();
    const String displayField = editor->LookupListDisplayField();
    if (!list || displayField.empty()) return;
    const Variant key = LookupKey(GetGrid(), *editor, node);
    if (!list->Locate(editor->LookupListKeyFields(), key, {})) return;
    if (TField* field = list->FindField(displayField)) SetValue(node, field->AsString());
}

void TQzCustomGridColumn::RefreshDependentLookups(TQzCustomGridNode* node) {
    // Lookup columns keyed on one another would otherwise refresh each
    // other without end.
    if (FRefreshingLookups) return;
    FRefreshingLookups = true;
    TScopeExit done([this] { FRefreshingLookups = false; });
    TQzCustomGridColumns* columns = Columns();
    for (Integer i = 0; i < columns->Count(); ++i) {
        TQzCustomGridColumn* lookup = columns->Items(i);
        TQzGridLookupEditor* editor = LookupEditorOf(lookup->FInplaceEdit);
        if (lookup == this || lookup->FInplaceType != gitLookup || !editor) continue;
        for (Integer key = 0; key < editor->LookupKeyCount(); ++key) {
            if (KeyColumn(GetGrid(), editor->LookupKeyName(key)) != this) continue;
            lookup->RefreshLookupText(node, true);
            break;
        }
    }
}

void TQzCustomGridColumn::LoadLookupKeys(TQzCustomGridNode* node) {
    TQzGridLookupEditor* editor = LookupEditorOf(FInplaceEdit);
    if (!editor) return;
    for (Integer i = 0; i < editor->LookupKeyCount(); ++i) {
        TQzCustomGridColumn* column = KeyColumn(GetGrid(), editor->LookupKeyName(i));
        if (!column) continue;
        // One key the editor refuses leaves the others to load.
        try {
            Variant value;
            column->GetValue(node, value);
            editor->SetLookupKeyValue(i, value);
        } catch (const Exception&) {}
    }
}

bool TQzCustomGridColumn::LookupKeysEqual(TQzCustomGridNode* node) {
    TQzGridLookupEditor* editor = LookupEditorOf(FInplaceEdit);
    if (!editor) return false;
    for (Integer i = 0; i < editor->LookupKeyCount(); ++i) {
        TQzCustomGridColumn* column = KeyColumn(GetGrid(), editor->LookupKeyName(i));
        if (!column) continue;
        try {
            Variant value;
            column->GetValue(node, value);
            if (!VariantsEqual(editor->LookupKeyValue(i), value)) return false;
        } catch (const Exception&) {}
    }
    return true;
}

void TQzCustomGridColumn::StoreLookupKeys(TQzCustomGridNode* node) {
    TQzGridLookupEditor* editor = LookupEditorOf(FInplaceEdit);
    if (!editor) return;
    for (Integer i = 0; i < editor->LookupKeyCount(); ++i)
        if (TQzCustomGridColumn* column = KeyColumn(GetGrid(), editor->LookupKeyName(i)))
            column->SetValue(node, editor->LookupKeyValue(i));
}
