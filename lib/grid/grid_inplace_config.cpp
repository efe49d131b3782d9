// Making and setting up the editor control of a cell: its class by the
// column's kind and type, its look, its hooks back into the grid and the
// cell's value loaded into it.
#include "lib/controls/focus_image.h"
#include "lib/controls/label_caption.h"
#include "lib/entry/edit.h"
#include "lib/grid/grid.h"
#include "lib/grid/grid_column.h"
#include "lib/grid/grid_inplace_kinds.h"
#include "lib/grid/grid_inplace_settings.h"
#include "lib/grid/grid_lookup_editor.h"
#include "lib/grid/grid_masks.h"
#include "lib/grid/grid_settings.h"
#include "lib/groups/control_text_groups.h"
#include "lib/lists/combo_box.h"
#include "lib/text_controls/memo.h"
#include "lib/text_controls/rich_edit.h"
#include "platform/controls/core/form.h"
#include "platform/data/data_source.h"
#include "platform/data/dataset.h"
#include "platform/data/fields.h"
#include "platform/controls/stock/custom_edit.h"
#include "lib/foundation/values/field_types.h"
#include "lib/foundation/values/variant_utils.h"
#include "platform/rtl/scope_exit.h"
#include "platform/rtl/text.h"
#include "platform/rtl/unicode.h"

namespace {

TQzGridLookupEditorMaker& LookupEditorMaker() {
    static TQzGridLookupEditorMaker maker;
    return maker;
}

void HideEditorCaption(TPersistent* label) {
    if (auto* caption = As<TQzCustomILabel>(label)) caption->SetVisible(false);
}

// Null shows as an empty text in a combo box, whose items never hold Null.
Variant EditorValueOf(const TQzCustomGridColumn& column, const Variant& value) {
    if (column.InplaceType() == gitComboBox && VarIsNull(value)) return String();
    return value;
}

// The grid's editor look: an editor the grid made takes all of it, a
// column's own control keeps each set it defines itself.
struct TGridEditorLook {
    const TQzGridInplaceEdit& Look;
    TQzSetFont* Font;
    bool External;

    template <class TSet, class TSetter>
    void Give(TSet* own, TSet* grids, TSetter setter) const {
        if (!External || !own->IsDefined()) setter(grids);
    }
    template <class TEditor, class TText>
    void GiveText(TEditor& editor, TText& text) const {
        Give(editor.SetBackGround(), Look.SetBackGround(),
             [&](TQzSetBackGround* set) { editor.SetSetBackGround(set); });
        Give(text.SetColText(), Look.SetColText(), [&](TQzSetColor* set) { text.SetSetColText(set); });
        Give(text.SetFont(), Font, [&](TQzSetFont* set) { text.SetSetFont(set); });
    }
};

// Memos and rich edits alike.
template <class TTextEditor>
void ConfigureTextEditor(TTextEditor& editor, const TQzGridInpText& settings, bool required, bool readOnly,
                         const TGridEditorLook& look, bool tree) {
    editor.SetAlignHor(alhLeft);
    editor.SetAlignVer(alvTop);
    HideEditorCaption(editor.ILabel());
    editor.SetEditLines(0);
    editor.SetRequired(required);
    editor.SetReadOnly(readOnly);
    editor.SetWantTabs(settings.WantTabs());
    editor.SetWantReturns(settings.WantReturns());
    look.GiveText(editor, *editor.TextGroup());
    if (!look.External) editor.SetBorderStyle(tree ? bosSingle : bosNone);
}

// The fields of the record whose values a lookup field looks up.
std::vector<TField*> LookupKeyFieldsOf(TField* lookupField) {
    std::vector<TField*> keys;
    TDataSet* dataSet = lookupField->DataSet();
    if (!dataSet) return keys;
    String rest = lookupField->KeyFields();
    while (!rest.empty()) {
        const size_t end = rest.find(';');
        if (TField* key = dataSet->FindField(Trim(rest.substr(0, end)))) keys.push_back(key);
        rest = end == String::npos ? String() : rest.substr(end + 1);
    }
    return keys;
}

// The column shows a lookup field of the grid's data set: its lookup editor
// is bound to that data source and keys the record itself.
bool EditsLookupField(const TQzCustomGrid& grid, TQzCustomGridColumn* column) {
    TField* field = grid.GetDataSource() ? grid.BoundField(column, grid.GetDataSet()) : nullptr;
    return field && field->FieldKind() == fkLookup;
}

}  // namespace

void SetGridLookupEditorMaker(TQzGridLookupEditorMaker maker) { LookupEditorMaker() = std::move(maker); }

const TQzGridLookupEditorMaker& GridLookupEditorMaker() { return LookupEditorMaker(); }

std::optional<TQzGridInplaceType> EditorKindOf(const TQzCustomGridColumn& column) {
    const TQzDataType type = column.DataType();
    const TQzGridInplaceType kind = column.InplaceType();
    switch (kind) {
        case gitEdit:
        case gitComboBox:
        case gitLookup:
            if (type != dtyBinary && type != dtyMemo) return kind;
            return std::nullopt;
        case gitMemo:
            if (type == dtyString || type == dtyMemo) return kind;
            return std::nullopt;
        case gitRichEdit:
        case gitImage:
            if (type == dtyBinary) return kind;
            return std::nullopt;
        default: return std::nullopt;
    }
}

bool IsEditorClassFor(const TWinControl& control, TQzGridInplaceType kind) {
    switch (kind) {
        // A lookup is an edit too, but one that writes keys: never a plain
        // cell's editor.
        case gitEdit: return Is<TQzEdit>(&control) && !dynamic_cast<const TQzGridLookupEditor*>(&control);
        case gitComboBox: return Is<TQzComboBox>(&control);
        case gitLookup: return dynamic_cast<const TQzGridLookupEditor*>(&control) != nullptr;
        case gitMemo: return Is<TQzMemo>(&control);
        case gitRichEdit: return Is<TQzRichEdit>(&control);
        case gitImage: return Is<TQzFocusImage>(&control);
        default: return false;
    }
}

void HideEditorControl(TWinControl& control) {
    if (auto* edit = As<TQzCustomEdit>(&control)) edit->SetVisible(false);
    else if (auto* memo = As<TQzCustomMemo>(&control)) memo->SetVisible(false);
    else if (auto* rich = As<TQzCustomRichEdit>(&control)) rich->SetVisible(false);
    else if (auto* image = As<TQzCustomFocusImage>(&control)) image->SetVisible(false);
    else control.SetVisible(false);
}

void ShowEditorControl(TWinControl& control) {
    if (auto* edit = As<TQzCustomEdit>(&control)) edit->SetVisible(true);
    else if (auto* memo = As<TQzCustomMemo>(&control)) memo->SetVisible(true);
    else if (auto* rich = As<TQzCustomRichEdit>(&control)) rich->SetVisible(true);
    else if (auto* image = As<TQzCustomFocusImage>(&control)) image->SetVisible(true);
    else control.SetVisible(true);
}

TQzBlob* EditorBlob(TWinControl& control) {
    if (auto* rich = As<TQzCustomRichEdit>(&control)) return rich->Blob();
    if (auto* image = As<TQzCustomFocusImage>(&control)) return image->Blob();
    return nullptr;
}

TWinControl* TQzCustomGrid::CreateEditorControl(TQzCustomGridColumn* column, TQzGridInplaceType kind) {
    switch (kind) {
        case gitEdit: return new TQzEdit(this);
        case gitComboBox: return new TQzComboBox(this);
        case gitLookup: return GridLookupEditorMaker() ? GridLookupEditorMaker()(this) : nullptr;
        case gitMemo: return new TQzMemo(this);
        case gitRichEdit: return new TQzRichEdit(this);
        case gitImage: return new TQzFocusImage(this);
        default: return nullptr;
    }
}

void TQzCustomGrid::ConfigureEditor(TQzCustomGridColumn* column, TQzCustomGridNode* node, TQzGridInplaceType kind,
                                    bool canEditCell, const TRect& rect) {
    auto* external = As<TWinControl>(column->InplaceEdit());
    auto* chosen = FEditor.ChosenColumn == column ? As<TWinControl>(FEditor.ChosenEdit) : nullptr;
    if (chosen && IsEditorClassFor(*chosen, kind)) external = chosen;
    TWinControl* control = external;
    for (Integer i = 0; !control && i < Integer(FEditor.OwnControls.size()); ++i)
        if (IsEditorClassFor(*FEditor.OwnControls[size_t(i)], kind)) control = FEditor.OwnControls[size_t(i)];
    if (!control) {
        control = CreateEditorControl(column, kind);
        if (control) FEditor.OwnControls.push_back(control);
    }
    FEditor.Control = control;
    if (!control) return;
    ReplaceEditorWndProc(control);
    control->SetParent(this);
    HideEditorControl(*control);
    const bool readOnly = !(IsColumnEditable(column->Index()) && canEditCell);
    const TGridEditorLook look{*FInplaceEdit, FRowsCfg->SetFont(), external != nullptr};
    TRect bounds = rect;
    if (auto* edit = As<TQzCustomEdit>(control)) {
        edit->BeginUpdate();
        TScopeExit endUpdate([edit] { edit->EndUpdate(); });
        edit->SetAlignHor(alhLeft);
        edit->SetAlignVer(alvTop);
        HideEditorCaption(edit->ILabel());
        edit->SetEditLines(0);
        if (!external) {
            // A tree's rows have no lines of their own to frame the editor.
            edit->SetBorderStyle(IsTreeGrid() ? ebsSingle : ebsNone);
            edit->SetMargin(IsTreeGrid() ? 1 : FInplaceEdit->Margin());
            // The inner rectangle leaves out the line left of a row's first
            // cell, which the cell's text does not step aside for.
            edit->SetInplaceTextShift(column->GetContentRect(node).Left - bounds.Left);
        }
        TQzEditText& text = *edit->EditText();
        look.GiveText(*edit, text);
        look.Give(text.SetColDisabled(), FInplaceEdit->SetColText(),
                  [&](TQzSetColor* set) { text.SetSetColDisabled(set); });
        look.Give(text.SetBGDisabled(), FInplaceEdit->SetBackGround(),
                  [&](TQzSetBackGround* set) { text.SetSetBGDisabled(set); });
        edit->SetDataType(column->DataType());
        edit->SetMask(column->Mask());
        edit->SetRequired(column->Required());
        edit->SetReadOnly(readOnly);
        edit->SetInplaceOwner(this);
        TQzEditBtns& buttons = *edit->Buttons();
        if (!buttons.Buttons().Empty()) {
            buttons.SetSpacing(0);
            buttons.SetExtLayout(eclRightCenter);
            buttons.SetExtSpacing(0);
            for (Integer i = edbRelation; i <= edbCustom2; ++i)
                if (buttons.Buttons().Contains(TQzEditButton(i))) bounds.Right -= buttons.Width();
            bounds.Right = std::max(bounds.Right, bounds.Left);
        }
    } else if (auto* memo = As<TQzCustomMemo>(control)) {
        ConfigureTextEditor(*memo, *column->InpMemo(), column->Required(), readOnly, look, IsTreeGrid());
    } else if (auto* rich = As<TQzCustomRichEdit>(control)) {
        ConfigureTextEditor(*rich, *column->InpRichEdit(), column->Required(), readOnly, look, IsTreeGrid());
    } else if (auto* image = As<TQzCustomFocusImage>(control)) {
        HideEditorCaption(image->ILabel());
        if (!external) {
            image->SetBevelInner(besNone);
            image->SetBevelOuter(besNone);
        }
        // A picture shows on the ground every editor of the grid shows.
        look.Give(image->SetBackGround(), FInplaceEdit->SetBackGround(),
                  [&](TQzSetBackGround* set) { image->SetSetBackGround(set); });
        image->SetRequired(column->Required());
        const TQzGridInpImage& settings = *column->InpImage();
        image->SetAutoDetect(settings.AutoDetect());
        image->SetGraphicClass(settings.GraphicClass());
        image->Image()->SetQuality(settings.Quality());
        image->Image()->SetTransparent(settings.Transparent());
        image->SetReadOnly(readOnly);
        image->SetInplaceOwner(this);
    }
    if (auto* lookup = dynamic_cast<TQzGridLookupEditor*>(control)) {
        lookup->BeforeKeysWritten = nullptr;
        if (EditsLookupField(*this, column)) {
            // The lookup reads and writes the keys of the data set's current
            // record: a row held in memory is edited in its own record, also
            // when another control moved the data set off it since the row
            // was focused, or since the lookup opened.
            MoveDataSetToRow(node);
            lookup->BeforeKeysWritten = [this] {
                if (FEditor.Open) MoveDataSetToRow(NodeAtRowIndex(FEditor.Row));
            };
            TField* field = BoundField(column, GetDataSet());
            if (!FEditor.LookupSource) FEditor.LookupSource = std::make_unique<TDataSource>(nullptr);
            FEditor.LookupSource->SetDataSet(field->LookupDataSet());
            lookup->BindLookupField(FDataSource, FEditor.LookupSource.get(), field);
        }
        lookup->ApplyInplaceSettings(*column->InpLookup(), !(GetCanEdit() && canEditCell));
    }
    InstallEditorHooks(kind);
    LoadIntoEditor(column, node, kind);
    control->SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
    ShowEditorControl(*control);
    if (Designing()) return;
    if (control->CanFocus()) control->SetFocus();
    if (TCustomForm* form = GetParentForm(this)) form->SetActiveControl(control);
}

void TQzCustomGrid::InstallEditorHooks(TQzGridInplaceType kind) {
    TWinControl* control = FEditor.Control;
    auto startEditing = [this] { StartEditing(FEditor.Col >= 0 ? FColumns->Items(FEditor.Col) : nullptr); };
    if (auto* edit = As<TQzCustomEdit>(control)) {
        TQzEditOwnerHooks& hooks = edit->OwnerHooks();
        hooks.Start = [startEditing](TQzCustomEdit&) { startEditing(); };
        hooks.SearchQuery = [this](TQzCustomEdit&) { return IsIncSearchActive(); };
        hooks.SearchKey = [this](TQzCustomEdit&, const String& key, Integer mode) { return IncSearchKey(key, mode); };
        // The handler reads the row with the new value, or the chosen keys,
        // in it: inside the grid's own commit the value goes into the cell
        // first, and a choice the editor takes by itself (from its list, or a
        // value the program sets) is stored and validated the same way.
        hooks.Validate = [this, kind](TQzCustomEdit& validated) {
            if (FEditor.Committing) {
                if (FEditor.CommitColumn && FEditor.CommitNode && !FEditor.CommitStored)
                    ValidateInRow(kind, validated, FEditor.CommitColumn, FEditor.CommitNode);
                else DoInpValidate();
                return true;
            }
            TQzCustomGridNode* node = NodeAtRowIndex(FEditor.Row);
            if (!FEditor.Open || FEditor.Col < 0 || !node || !EditorOnItsRecord()) {
                DoInpValidate();
                return true;
            }
            FEditor.Committing = true;
            TScopeExit unguard([this] {
                FEditor.Committing = false;
                FEditor.CommitStored = false;
            });
            ValidateInRow(kind, validated, FColumns->Items(FEditor.Col), node);
            FEditor.Modified = false;
            return true;
        };
    } else if (auto* memo = As<TQzCustomMemo>(control)) {
        memo->HostStartEdit = [startEditing](TQzCustomMemo&) { startEditing(); };
        memo->HostChange = [this](TQzCustomMemo&) { DoInpChange(); };
    } else if (auto* rich = As<TQzCustomRichEdit>(control)) {
        rich->HostStartEdit = [startEditing](TQzCustomRichEdit&) { startEditing(); };
        rich->HostChange = [this](TQzCustomRichEdit&) { DoInpChange(); };
    } else if (auto* image = As<TQzCustomFocusImage>(control)) {
        // A picture pasted or loaded is an edit the grid saves when the editor closes.
        image->OnInplaceStartEdit = [startEditing](TObject*) { startEditing(); };
    }
}

void TQzCustomGrid::StoreEditorValue(TQzGridInplaceType kind, TQzCustomEdit& edit, TQzCustomGridColumn* column,
                                     TQzCustomGridNode* node) {
    if (kind != gitLookup) {
        column->SetValue(node, edit.Value());
        return;
    }
    TField* field = BoundField(column, GetDataSet());
    auto* lookup = dynamic_cast<TQzGridLookupEditor*>(&edit);
    if (field && field->FieldKind() == fkLookup && FDataSource && lookup) {
        // The editor writes its keys into the record. A row held in memory
        // takes them as edits of its key cells, which its post writes into
        // its own record, and shows the name they look up as the record does.
        lookup->StoreLookupKeys();
        if (FLoadAllRecords) TakeRecordLookupKeys(column, field, node);
    } else if (FLoadAllRecords) {
        column->StoreLookupKeys(node);
    }
}

void TQzCustomGrid::TakeRecordLookupKeys(TQzCustomGridColumn* column, TField* lookupField, TQzCustomGridNode* node) {
    for (TField* key : LookupKeyFieldsOf(lookupField))
        for (Integer i = 0; i < FColumns->Count(); ++i) {
            TQzCustomGridColumn* cell = FColumns->Items(i);
            if (BoundField(cell, GetDataSet()) != key) continue;
            Variant held;
            cell->GetValue(node, held);
            const Variant value = FieldToVariant(key);
            if (!VarEqualsSafe(held, value)) cell->SetValue(node, value);
        }
    ++FLoadingRecords;
    TScopeExit loaded([this] { --FLoadingRecords; });
    column->SetValue(node, FieldToVariant(lookupField));
}

void TQzCustomGrid::CommitLookupOfHeldRow(TQzCustomGridColumn* column, TQzCustomGridNode* node) {
    TField* field = EditedLookupField(column);
    // Off its row's record a lookup field's editor shows another record's
    // keys: nothing it holds is the row's, whose key cells took its pick
    // when it was made.
    if (field && !DataSetOnRowRecord(node)) return;
    if (auto* edit = As<TQzCustomEdit>(FEditor.Control)) edit->CheckValuePending();
    if (!FEditor.Open || FEditor.CommitColumn != column || FEditor.CommitNode != node || FEditor.CommitStored) return;
    // The editor shows the keys of the row's record, which a Cancel by
    // another control may have given back since the row took a pick: the
    // row keeps what the editor shows, as a pick of the city the record
    // holds writes nothing into the record. An editor keyed by the row's
    // columns then gives them its own keys.
    if (field) TakeRecordLookupKeys(column, field, node);
    column->StoreLookupKeys(node);
}

TField* TQzCustomGrid::EditedLookupField(TQzCustomGridColumn* column) const {
    return EditsLookupField(*this, column) ? BoundField(column, GetDataSet()) : nullptr;
}

bool TQzCustomGrid::DataSetOnRowRecord(TQzCustomGridNode* node) {
    TDataSet* dataSet = GetDataSet();
    if (!dataSet || !node) return false;
    if (FState == gesInsert && node == FocusedNode()) return dataSet->State() == dsInsert;
    return node == FocusedNode() && IsFocusedRowOnRecord();
}

void TQzCustomGrid::FollowDataSetMove() {
    if (!FLoadAllRecords || FMovingToRows > 0 || !FEditor.Open || FEditor.Col < 0 || FEditor.Col >= FColumns->Count())
        return;
    TQzCustomGridColumn* column = FColumns->Items(FEditor.Col);
    if (column->InplaceType() != gitLookup || !EditedLookupField(column)) return;
    if (!DataSetOnRowRecord(NodeAtRowIndex(FEditor.Row))) CloseEditor();
}

void TQzCustomGrid::ValidateInRow(TQzGridInplaceType kind, TQzCustomEdit& edit, TQzCustomGridColumn* column,
                                  TQzCustomGridNode* node) {
    // What the row and, for a lookup field, its record held before: a
    // refused value must not stay where a later post would store it.
    std::vector<std::pair<TQzCustomGridColumn*, Variant>> cells;
    for (Integer i = 0; i < FColumns->Count(); ++i) {
        TQzCustomGridColumn* cell = FColumns->Items(i);
        if (cell->IsBlob() || !(cell == column || kind == gitLookup)) continue;
        TField* field = BoundField(cell, GetDataSet());
        if (field && field->FieldKind() != fkData && cell != column) continue;
        Variant value;
        cell->GetValue(node, value);
        cells.emplace_back(cell, value);
    }
    std::vector<std::pair<TField*, Variant>> keys;
    if (TField* field = kind == gitLookup ? BoundField(column, GetDataSet()) : nullptr;
        field && field->FieldKind() == fkLookup)
        for (TField* key : LookupKeyFieldsOf(field)) keys.emplace_back(key, FieldToVariant(key));
    TScopeFail restore([&] {
        try {
            for (auto& [key, value] : keys) VariantToField(key, value);
            for (auto& [cell, value] : cells) {
                Variant now;
                cell->GetValue(node, now);
                if (!VarEqualsSafe(now, value)) cell->SetValue(node, value);
            }
        } catch (const Exception&) {}
        if (FEditor.Committing) FEditor.CommitStored = false;
    });
    StoreEditorValue(kind, edit, column, node);
    if (FEditor.Committing) FEditor.CommitStored = true;
    DoInpValidate();
}

void TQzCustomGrid::ReloadEditorOf(TQzCustomGridColumn* column, TQzCustomGridNode* node) {
    if (!FEditor.Open || !FEditor.Control || FEditor.Col != column->Index() || NodeAtRowIndex(FEditor.Row) != node)
        return;
    const std::optional<TQzGridInplaceType> kind = EditorKindOf(*column);
    if (!kind) return;
    auto* text = As<TCustomEdit>(FEditor.Control);
    const bool wholeText = text && text->SelLength() >= Utf8CharCount(text->Text());
    const int selStart = text ? text->SelStart() : 0;
    const int selLength = text ? text->SelLength() : 0;
    LoadIntoEditor(column, node, *kind);
    if (!text || wholeText) return;
    // Typing goes on where it was, not over the whole reloaded text.
    const int length = Utf8CharCount(text->Text());
    text->SetSelStart(std::min(selStart, length));
    text->SetSelLength(std::min(selLength, length - text->SelStart()));
}

void TQzCustomGrid::LoadIntoEditor(TQzCustomGridColumn* column, TQzCustomGridNode* node, TQzGridInplaceType kind) {
    TWinControl* control = FEditor.Control;
    if (!control) return;
    // A value the editor cannot show leaves it empty or as it was.
    try {
        // A lookup bound to the grid's data source reads its keys from the
        // record; one keyed by the grid's columns takes them from the row.
        const bool keysInRecord =
            kind == gitLookup && FDataSource && (!FLoadAllRecords || EditsLookupField(*this, column));
        if (auto* edit = As<TQzCustomEdit>(control)) {
            if (keysInRecord) return;
            if (kind == gitLookup && FLoadAllRecords) {
                column->LoadLookupKeys(node);
                return;
            }
            Variant value;
            column->GetValue(node, value);
            edit->LoadValue(EditorValueOf(*column, value));
            // A control used again may still show text typed into it before.
            edit->DisplayValue();
        } else if (auto* memo = As<TQzCustomMemo>(control)) {
            Variant value;
            column->GetValue(node, value);
            memo->SetHostLoading(true);
            TScopeExit loaded([memo] { memo->SetHostLoading(false); });
            memo->SetText(VarIsNull(value) ? String() : value.AsString());
            memo->SelectAll();
        } else if (TQzBlob* blob = EditorBlob(*control)) {
            auto* image = As<TQzCustomFocusImage>(control);
            auto* rich = As<TQzCustomRichEdit>(control);
            if (image) image->SetInplaceLoading(true);
            if (rich) rich->SetHostLoading(true);
            TScopeExit loaded([image, rich] {
                if (image) image->SetInplaceLoading(false);
                if (rich) rich->SetHostLoading(false);
            });
            TStream* stream = column->GetBlobStream(node);
            TScopeExit close([column] { column->CloseBlobStream(); });
            if (stream) blob->LoadFromStream(*stream);
            else blob->Clear();
        } else if (kind == gitLookup && FLoadAllRecords && !keysInRecord) {
            column->LoadLookupKeys(node);
        }
    } catch (const Exception&) {}
}
