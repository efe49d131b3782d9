// A column's creation, identity, place in the bands, rules and copying.
#include "lib/grid/grid_column.h"

#include <algorithm>

#include "lib/foundation/graphics/picture_holder.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/foundation/privileges/privileges_reference.h"
#include "lib/foundation/references/set_references.h"
#include "lib/grid/grid.h"
#include "lib/grid/grid_bands.h"
#include "lib/grid/grid_inplace_settings.h"
#include "lib/grid/grid_key_fields.h"
#include "lib/grid/grid_masks.h"
#include "lib/grid/grid_progress_settings.h"
#include "lib/grid/grid_settings.h"
#include "lib/record_store/memory_field.h"
#include "platform/classes/properties.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/scope_exit.h"

QZ_PUBLISHED(TQzCustomGridColumn, TQzCollectionItem) {
    prop("Id", &T::Id, &T::SetId);
    prop("FieldName", &T::FieldName, &T::SetFieldName).def("");
}

namespace {

TQzCustomGrid* GridOfCollection(TCollection* collection) {
    // The cast is unchecked: a column can only be created in a TQzCustomGridColumns collection.
    return static_cast<TQzCustomGridColumns*>(collection)->Grid();
}

// The column joins its collection first; what that change sets off waits
// until the column stands. Held as a lock, whose end signals the change
// once: the end of an update signals it once more as the update's end.
TCollection* HoldColumnUpdates(TCollection* collection) {
    static_cast<TQzCollection*>(collection)->Lock();
    return collection;
}

}  // namespace

TQzCustomGridColumn::TQzCustomGridColumn(TCollection* collection)
    : TQzCollectionItem(HoldColumnUpdates(collection)),
      FPrivilege(std::make_unique<TQzPrivilege>()),
      FFilterOperand1(Null()),
      FFilterOperand2(Null()),
      FTotalValue(0) {
    // Declared before the rest of the body, so it is destroyed last: the collection is unlocked
    // only once the column has its place, and also when a step below raises.
    struct TEndUpdate {
        TCollection* Collection;
        ~TEndUpdate() { static_cast<TQzCollection*>(Collection)->Unlock(); }
    } endUpdate{collection};
    // Adding a band below rebuilds the grid, which reaches this column.
    CreateOwnedObjects();
    TQzCustomGrid* grid = GridOfCollection(collection);
    TQzGridBands* bands = grid->Bands();
    // Outside loading the column brings its own width to the band. With a first band of 200 and a
    // default width of 64, the band becomes 264.
    if (!grid->IsLoadingForm() && !grid->IsComponentUpdating()) {
        FWidth = grid->HeaderCfg()->DefaultWidth();
        // The band makes room quietly: the column's own change, when it
        // stands, rebuilds the grid once for both.
        bands->SetAdding(true);
        // Ends the quiet adding when this block is left, even by an exception.
        const TScopeExit added([bands] { bands->SetAdding(false); });
        if (bands->Count() > 0) {
            TQzGridBand* first = bands->Items(0);
            first->SetWidth(first->Width() + FWidth);
            FBandIndex = 0;
        } else {
            TQzGridBand* band = bands->Add();
            band->SetWidth(FWidth);
            FBandIndex = band->Index();
        }
    } else {
        if (bands->Count() == 0) bands->Add();
        // Band widths are left alone here. The count is asked again, and -1 leaves the column
        // without a band if there is still none.
        FBandIndex = bands->Count() > 0 ? 0 : -1;
    }
    FPrivilege->OnChange = [this](TObject*) { NotifyChanged(); };
    // A column added outside loading goes to the end of its band's first
    // line: at place 0 the next build would sort it before the columns there.
    if (!grid->IsLoadingForm() && !grid->IsComponentUpdating()) {
        auto* columns = static_cast<TQzCustomGridColumns*>(collection);
        for (Integer i = 0; i < columns->Count(); ++i) {
            const TQzCustomGridColumn* other = columns->Items(i);
            // Others at places 0, 1 and 4 give this column place 5: it goes after the largest one
            // and gaps are not filled.
            if (other != this && other->FBandIndex == FBandIndex && other->FRowIndex == 0)
                FColIndex = std::max(FColIndex, other->FColIndex + 1);
        }
    }
}

TQzCustomGridColumn::~TQzCustomGridColumn() {
    NotifyDestroying();
    // GetGrid() goes through the collection, so a column already taken out of it must not ask.
    TQzCustomGrid* grid = Collection() ? GetGrid() : nullptr;
    if (grid) {
        // The Id map, the key fields, the remembered column, the in-place control and the open
        // editor let go of the column while its fields still exist.
        Columns()->Forget(this);
        grid->KeyFieldsObject().Forget(this);
        grid->ForgetRememberedColumn(this);
        UnlinkInplaceEdit();
        grid->CloseEditorOf(this);
        grid->RaiseLayoutChanged();
        const bool quiet = grid->IsDestroying() || grid->IsModelUpdating() || grid->GridUpdateCount() > 0;
        // IsShown() also proves that FBandIndex names an existing band, which the next line relies
        // on. A band of 200 losing a column of 64 shrinks to 136; the width never goes below 0.
        if (!quiet && IsShown()) {
            TQzGridBand* band = grid->Bands()->Items(FBandIndex);
            band->SetWidth(std::max(0, band->Width() - FWidth));
        }
    }
    // The fields leave their stores before the column leaves its collection.
    FSummaryField.reset();
    FOrderField.reset();
    FValueField.reset();
}

bool TQzCustomGridColumn::ModelUpdating() const { return GetGrid()->IsModelUpdating(); }

void TQzCustomGridColumn::NotifyChanged() {
    // The collection is tested first because GetGrid() dereferences it.
    if (Collection() && GetGrid()->GridUpdateCount() == 0) Changed(false);
}

String TQzCustomGridColumn::GetDisplayName() const {
    // Uses the stored caption, not the label that CaptionId may put in its place.
    return FCaption.empty() ? TQzCollectionItem::GetDisplayName() : FCaption;
}

void TQzCustomGridColumn::SetPrivilege(TQzPrivilege* value) {
    // The settings are copied into the column's own object. The caller keeps the one it passed,
    // and null changes nothing.
    if (value) FPrivilege->Assign(value);
}

void TQzCustomGridColumn::SetInpCheckBox(TQzGridInpCheckBox* value) {
    if (value) FInpCheckBox->Assign(value);
}

// ---- identity ----

void TQzCustomGridColumn::SetId(Integer value) {
    if (value == FId) return;
    Columns()->IdsMoved();
    TQzCustomGrid* grid = GetGrid();
    if (grid->IsLoadingForm()) {
        // The renumbering of the next build gives a stored Id that is out of
        // range a free one.
        FId = value;
        return;
    }
    // The two columns swap Ids: when this one holds 3 and asks for 5, the holder of 5 gets 3. The
    // lookup has to come before FId changes.
    if (TQzCustomGridColumn* holder = Columns()->ColumnById(value); holder && holder != this) holder->FId = FId;
    FId = value;
    // Renumbering may replace the value just stored, so the Id read back can differ from the one
    // asked for.
    Columns()->RenumberIds();
    grid->IncParamsVersion();
}

// ---- place ----

void TQzCustomGridColumn::MoveToEnd() { Columns()->MoveQuietly(this, Columns()->Count() - 1); }

void TQzCustomGridColumn::SetBandIndex(Integer value) {
    TQzCustomGrid* grid = GetGrid();
    const bool loading = grid->IsModelUpdating();
    // Outside an update an index without a band becomes -1, which hides the column. During an
    // update it is stored as given.
    if (!loading && (value < 0 || value >= grid->Bands()->Count())) value = -1;
    if (value == FBandIndex) return;
    FBandIndex = value;
    if (!loading) {
        // Sorting settles equal places by collection position, so from the end the column comes
        // after those that share its place in the new band.
        MoveToEnd();
        grid->IncParamsVersion();
    }
    NotifyChanged();
}

void TQzCustomGridColumn::SetRowIndex(Integer value) {
    if (value == FRowIndex) return;
    FRowIndex = value;
    if (!ModelUpdating()) {
        // As for a change of band, the column yields to those already at the same place in the new
        // line.
        MoveToEnd();
        GetGrid()->IncParamsVersion();
    }
    NotifyChanged();
}

void TQzCustomGridColumn::SetColIndex(Integer value) {
    if (value == FColIndex) return;
    if (!ModelUpdating()) {
        TQzCustomGridColumns* columns = Columns();
        TQzCustomGridColumn* holder = nullptr;
        for (Integer i = 0; i < columns->Count(); ++i) {
            TQzCustomGridColumn* other = columns->Items(i);
            // Only columns of the same band and line compete for a place.
            if (other == this || other->FBandIndex != FBandIndex || other->FRowIndex != FRowIndex) continue;
            // This test must precede the increment, after which no column holds the value any
            // more. With A, B and C at 0, 1 and 2, moving C to 1 finds B as holder, pushes it to 2
            // and leaves A alone.
            if (other->FColIndex == value) holder = other;
            if (other->FColIndex >= value) ++other->FColIndex;
        }
        FColIndex = value;
        if (holder) columns->MoveQuietly(this, holder->Index());
        GetGrid()->IncParamsVersion();
    } else {
        // During an update nothing is shifted, so columns may share a place until the positions
        // are sorted.
        FColIndex = value;
    }
    NotifyChanged();
}

void TQzCustomGridColumn::PlaceFromLayout(Integer bandIndex, Integer rowIndex, Integer colIndex, Integer width) {
    FBandIndex = bandIndex;
    FRowIndex = rowIndex;
    FColIndex = colIndex;
    FWidth = width;
}

// The stored index survives while the grid does not hold all records, and shows again once it
// does.
Integer TQzCustomGridColumn::GroupIndex() const { return GetGrid()->LoadAllRecords() ? FGroupIndex : -1; }

void TQzCustomGridColumn::SetGroupIndex(Integer value) {
    // All negative values mean "not grouped", so -5 and -1 compare equal below.
    if (value < 0) value = -1;
    if (value == FGroupIndex) return;
    // Here the index is only stored: no other column is shifted and no regrouping is raised.
    if (ModelUpdating() || IsBlob()) {
        FGroupIndex = value;
        return;
    }
    if (value >= 0) {
        // Makes room for the new level. With A at 0 and B at 1, giving C index 1 moves B to 2. The
        // loop may raise this column's own index too, which the assignment after it overwrites.
        TQzCustomGridColumns* columns = Columns();
        for (Integer i = 0; i < columns->Count(); ++i)
            if (columns->Items(i)->FGroupIndex >= value) ++columns->Items(i)->FGroupIndex;
    }
    FGroupIndex = value;
    GetGrid()->RaiseRegroup();
    NotifyChanged();
}

void TQzCustomGridColumn::SetGrouping(bool value) {
    // A blob column refuses grouping, except during an update, when the value is stored as it
    // comes.
    if (value && IsBlob() && !ModelUpdating()) value = false;
    Store(FGrouping, value);
}

// ---- rules ----

bool TQzCustomGridColumn::IsShown() const {
    const TQzCustomGrid* grid = GetGrid();
    const Byte level = FPrivilege->Level();
    // Privilege level 1 shows the column without allowing changes, as CanModify asks for level 2.
    // GroupIndex() rather than the stored index is used, so grouping hides nothing while the grid
    // lacks some records.
    return FVisible && (level == 1 || level == 2) && FBandIndex >= 0 && FBandIndex < grid->Bands()->Count() &&
           (!grid->GroupingHidesColumns() || GroupIndex() < 0);
}

bool TQzCustomGridColumn::CanGroup() const {
    const TQzCustomGrid* grid = GetGrid();
    return grid->GroupingVisible() && grid->HeaderCfg()->Grouping() && FGrouping && !IsBlob();
}

bool TQzCustomGridColumn::IsFocusedColumn() const { return Index() == GetGrid()->FocusedColumnIndex(); }

bool TQzCustomGridColumn::CanModify() {
    const TQzGridBands* bands = GetGrid()->Bands();
    // Only an existing band can forbid changes; a column without a band passes this test.
    if (FBandIndex >= 0 && FBandIndex < bands->Count() && !bands->Items(FBandIndex)->IsWritable()) return false;
    return GetGrid()->CanEdit() && !FReadOnly && FPrivilege->Level() == 2;
}

bool TQzCustomGridColumn::CanFocus() {
    TQzCustomGrid* grid = GetGrid();
    if (!CanModify() || !FTabStop) return false;
    // FSelectable is not tested directly: it is handed to DoSelectCell, whose answer decides.
    if (!grid->DoSelectCell(Index(), grid->FocusedRowIndex(), FSelectable)) return false;
    // Columns of these two types take the focus only where the focused row shows its button.
    if (FInplaceType == gitButton || FInplaceType == gitProgressBar) return IsButtonVisible(grid->FocusedNode());
    return true;
}

bool TQzCustomGridColumn::CanOrder() {
    return GetGrid()->Order()->Visible() && FOrder && FOrderAct && !IsBlob() && FInplaceType != gitButton;
}

bool TQzCustomGridColumn::CanFilter() {
    return GetGrid()->FilterVisible() && FFilterVisible && !IsBlob() && FInplaceType != gitLookup &&
           FInplaceType != gitButton;
}

bool TQzCustomGridColumn::IsButtonVisible(TQzCustomGridNode* node) {
    // Without a node the question is asked for row -1.
    return GetGrid()->DoVisibleButton(Index(), node ? node->RowIndex() : -1);
}

// ---- copying ----

void TQzCustomGridColumn::Assign(const TPersistent* source) {
    const auto* other = dynamic_cast<const TQzCustomGridColumn*>(source);
    if (!other) {
        TQzCollectionItem::Assign(source);
        return;
    }
    TQzCustomGrid* grid = GetGrid();
    FFieldName = other->FFieldName;
    // The field is looked up in this column's own grid instead of being copied, since the source
    // may belong to another grid with another data set.
    FField = FieldOfGridDataSet(grid, FFieldName);
    grid->BeginGridUpdate();
    struct TEndUpdate {
        TQzCustomGrid* Grid;
        // Ends the update even when one of the setters raises, so the grid is not left inside it.
        ~TEndUpdate() { Grid->EndGridUpdate(); }
    } endUpdate{grid};
    SetCaption(other->FCaption);
    FMask->Assign(other->FMask.get());
    // The data type goes before the group index and the grouping flag, whose setters ask whether
    // the column is a blob.
    SetDataType(other->FDataType);
    SetInplaceType(other->FInplaceType);
    SetInplaceEdit(other->FInplaceEdit);
    FInpCheckBox->Assign(other->FInpCheckBox.get());
    FInpImage->Assign(other->FInpImage.get());
    FInpMemo->Assign(other->FInpMemo.get());
    FInpRichEdit->Assign(other->FInpRichEdit.get());
    FInpPkgImage->Assign(other->FInpPkgImage.get());
    FInpLookup->Assign(other->FInpLookup.get());
    FInpButton->Assign(other->FInpButton.get());
    SetWidth(other->FWidth);
    // Band and line come before the place, because SetColIndex looks for neighbours to shift in
    // the column's current band and line.
    SetBandIndex(other->FBandIndex);
    SetRowIndex(other->FRowIndex);
    SetColIndex(other->FColIndex);
    SetGroupIndex(other->FGroupIndex);
    SetVisible(other->FVisible);
    SetFixed(other->FFixed);
    SetSelectable(other->FSelectable);
    SetMoveable(other->FMoveable);
    SetGrouping(other->FGrouping);
    SetFilter(other->FFilter);
    SetFilterAct(other->FFilterAct);
    SetOrder(other->FOrder);
    SetOrderAct(other->FOrderAct);
    SetOrderType(other->FOrderType);
    SetTabStop(other->FTabStop);
    SetReadOnly(other->FReadOnly);
    SetRequired(other->FRequired);
    AssignAppearance(*other);
    SetTitleAlign(other->FTitleAlign);
    SetSummaryAlign(other->FSummaryAlign);
    SetSummaryText(other->FSummaryText);
    FSummaryTextId->Assign(other->FSummaryTextId.get());
    FCaptionId->Assign(other->FCaptionId.get());
    FPrivilege->Assign(other->FPrivilege.get());
    SetSummaryType(other->FSummaryType);
    SetGroupSummary(other->FGroupSummary);
    SetTotalSummary(other->FTotalSummary);
    SetFilterOperator(other->FFilterOperator);
    SetFilterOperand1(other->FFilterOperand1);
    SetFilterOperator1(other->FFilterOperator1);
    SetFilterOperand2(other->FFilterOperand2);
    SetFilterOperator2(other->FFilterOperator2);
    // Ids are copied only while the component is updating. Otherwise the column keeps its own, as
    // a copy within one grid would give two columns the same Id.
    if (grid->IsComponentUpdating()) {
        FBandId = other->FBandId;
        FId = other->FId;
        // FId was written without its setter, so the next renumbering has to be told to look
        // again.
        Columns()->IdsMoved();
    }
}
