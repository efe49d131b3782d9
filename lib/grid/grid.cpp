// The grid core: what the grid owns, its defaults and its update state.
#include "lib/grid/grid.h"

#include "lib/application/application_services.h"

#include "lib/foundation/references/default_sets.h"
#include "lib/foundation/runtime/errors.h"
#include "lib/foundation/runtime/link_objects.h"
#include "lib/foundation/values/format_locale.h"
#include "lib/grid/grid_bands.h"
#include "lib/grid/grid_cell_draw.h"
#include "lib/grid/grid_column.h"
#include "lib/grid/grid_records_link.h"
#include "lib/grid/grid_data.h"
#include "lib/grid/grid_filter_drop_down.h"
#include "lib/grid/grid_filter_settings.h"
#include "lib/grid/grid_grouping_panel.h"
#include "lib/grid/grid_inplace_settings.h"
#include "lib/grid/grid_key_fields.h"
#include "lib/grid/grid_order_list.h"
#include "lib/grid/grid_painted_row.h"
#include "lib/grid/grid_settings.h"
#include "lib/grid/grid_summary_settings.h"
#include "lib/grid/grid_text_settings.h"
#include "lib/groups/group_support.h"
#include "lib/groups/sets_group.h"
#include "lib/lists/combo_box.h"
#include "lib/panels/navigator.h"
#include "lib/record_store/memory_data.h"
#include "lib/panels/scroll_bar_settings.h"
#include "platform/classes/properties.h"
#include "platform/data/data_source.h"
#include "platform/data/dataset.h"
#include "platform/rtl/scope_exit.h"

QZ_PUBLISHED(TQzGridVertScrollBar, TQzVertScrollBar) { PublishScrollBarLook(*this); }
QZ_PUBLISHED(TQzGridHorzScrollBar, TQzHorzScrollBar) { PublishScrollBarLook(*this); }
QZ_DEFINE_CLASS_EX(TQzCustomGrid, nullptr, nullptr)

namespace {

const TQzGridOptions DefaultGridOptions{gopEditing,      gopCancelOnExit,  gopCanAppend, gopCanInsert,
                                        gopCanDelete,    gopConfirmDelete, gopTracking,  gopTrackHints,
                                        gopExpandedKeys, gopEscapeCancel};
const TQzGridOptionsEx DefaultGridOptionsEx{gopCancelNoModified,  gopSyncScrollDataSet, gopSyncEditDataSet,
                                            gopSyncDeleteDataSet, gopSyncPostDataSet,   gopSyncStateDataSet};

// A settings group of the grid reporting to it.
template <class TGroup>
std::unique_ptr<TGroup> MakeSettings(TQzCustomGrid* grid, const std::function<void()>& changed) {
    auto group = std::make_unique<TGroup>(grid);
    group->OnChange = changed;
    return group;
}

// The node whose row index is the given one, anywhere below node.
TQzCustomGridNode* NodeAtRow(TQzCustomGridNode* node, Integer rowIndex) {
    for (Integer i = 0; i < node->Count(); ++i) {
        TQzCustomGridNode* child = node->Items(i);
        if (child->RowIndex() == rowIndex) return child;
        if (TQzCustomGridNode* found = NodeAtRow(child, rowIndex)) return found;
    }
    return nullptr;
}

}  // namespace

TQzCustomGrid::TQzCustomGrid(TComponent* owner, TQzGridNodeClass nodeClass, TClass columnClass,
                             TQzGridColumnsClass columnsClass)
    : TQzCustomScrollbox(owner, MakeScrollBar<TQzGridVertScrollBar>, MakeScrollBar<TQzGridHorzScrollBar>, 0, true,
                         false, false),
      FNodeClass(nodeClass),
      FRowData(std::make_unique<TQzGridData>(this)),
      FSummaryData(std::make_unique<TQzGridSummaryData>(this)),
      FOptions(DefaultGridOptions),
      FOptionsEx(DefaultGridOptionsEx) {
    // A field taken in among the owner's components is unbound from the
    // columns too, as one that goes.
    ListenForInserts();
    auto changed = [this] { Link().Change(); };
    FSetBGBorder = NewGroupSetBackGround("Dft_BGMLight", false, TNotifyEvent([this](TObject*) { Link().Change(); }));
    FTree = MakeSettings<TQzGridTree>(this, changed);
    FText = MakeSettings<TQzGridText>(this, changed);
    FTextEmpty = MakeSettings<TQzGridTextEmpty>(this, changed);
    FOrder = MakeSettings<TQzGridOrder>(this, changed);
    FLocators = MakeSettings<TQzGridLocators>(this, changed);
    FFilter = MakeSettings<TQzGridFilter>(this, changed);
    FBandsCfg = MakeSettings<TQzGridBandsCfg>(this, changed);
    FBands = std::make_unique<TQzGridBands>(this);
    FHeaderCfg = MakeSettings<TQzGridHeaderCfg>(this, changed);
    FColumns = columnsClass(this, columnClass);
    FRowsCfg = MakeSettings<TQzGridRowsCfg>(this, changed);
    FRoot.reset(nodeClass(this, gnfGroup | gnfNoRecord));
    FNotes = MakeSettings<TQzGridNotes>(this, changed);
    FGroupSummary = MakeSettings<TQzGridGroupSummary>(this, changed);
    FTotalSummary = MakeSettings<TQzGridTotalSummary>(this, changed);
    FIndicator = MakeSettings<TQzGridIndicator>(this, changed);
    FInplaceEdit = MakeSettings<TQzGridInplaceEdit>(this, changed);
    FGrouping = MakeSettings<TQzGridGrouping>(this, changed);
    FKeyFields = std::make_unique<TQzGridKeyFields>(this);
    FRecordsLink = std::make_unique<TQzGridRecordsLink>(this);
    FInpImage = std::make_unique<TQzGridInpImage>(this, nullptr);
    FInpImage->OnChange = changed;
    FInpMemo = std::make_unique<TQzGridInpMemo>(this);
    FInpMemo->OnChange = changed;
    FInpRichEdit = std::make_unique<TQzGridInpRichEdit>(this);
    FInpRichEdit->OnChange = changed;
    SetAutoScroll(false);
    SetBevelOuter(besSingle);
    // The grid's own look: a dark frame round a light ground.
    SetColBox()->SetDefaultSet(FindDefaultSetColor("Dft_ColDark"));
    SetBackGround()->SetDefaultSet(FindDefaultSetBackGround("Dft_BGLight"));
    SetTabStop(true);
    // The grid paints every pixel of its window itself, each area and row
    // through a buffer of its own or clipped to itself: a bitmap of the
    // whole update region would only be whitened and copied once more.
    SetBufferedPaint(false);
    if (Designing()) MakeHotTrackingTimer();
}

TQzCustomGrid::~TQzCustomGrid() {
    Destroying();
    // A data set changed from here on has no grid to tell.
    FRecordsLink.reset();
    // An editor still open counts among the program's drop-downs.
    if (FEditor.Open) EndDropDown();
    if (FSetsGroup) FSetsGroup->RemoveLink(&Link());
    while (!FNavigators.empty()) DetachNavigator(FNavigators.back());
    // Nodes give their records back to the stores, and columns take their
    // fields out of them, while the stores still stand.
    FSavedRecord.reset();
    FRoot.reset();
    FColumns.reset();
    FBands.reset();
    FLabelField = nullptr;
}

void TQzCustomGrid::SetColumns(TQzCustomGridColumns* value) {
    if (value) FColumns->Assign(value);
}

void TQzCustomGrid::SetGroupSummary(TQzGridGroupSummary* value) {
    if (value) FGroupSummary->Assign(value);
}

void TQzCustomGrid::SetTotalSummary(TQzGridTotalSummary* value) {
    if (value) FTotalSummary->Assign(value);
}

void TQzCustomGrid::SetIndicator(TQzGridIndicator* value) {
    if (value) FIndicator->Assign(value);
}

void TQzCustomGrid::SetText(TQzGridText* value) {
    if (value) FText->Assign(value);
}

void TQzCustomGrid::SetTextEmpty(TQzGridTextEmpty* value) {
    if (value) FTextEmpty->Assign(value);
}

void TQzCustomGrid::SetNotes(TQzGridNotes* value) {
    if (value) FNotes->Assign(value);
}

void TQzCustomGrid::SetLocators(TQzGridLocators* value) {
    if (value) FLocators->Assign(value);
}

void TQzCustomGrid::SetTree(TQzGridTree* value) {
    if (value) FTree->Assign(value);
}

void TQzCustomGrid::SetInplaceEdit(TQzGridInplaceEdit* value) {
    if (value) FInplaceEdit->Assign(value);
}

void TQzCustomGrid::SetInpImage(TQzGridInpImage* value) {
    if (value) FInpImage->Assign(value);
}

void TQzCustomGrid::SetInpMemo(TQzGridInpMemo* value) {
    if (value) FInpMemo->Assign(value);
}

void TQzCustomGrid::SetInpRichEdit(TQzGridInpRichEdit* value) {
    if (value) FInpRichEdit->Assign(value);
}

void TQzCustomGrid::SetSetBGBorder(TQzSetBackGround* value) {
    if (value) FSetBGBorder->Assign(value);
}

void TQzCustomGrid::SetBands(TQzGridBands* value) {
    if (value) FBands->Assign(value);
}

void TQzCustomGrid::SetHeaderCfg(TQzGridHeaderCfg* value) {
    if (value) FHeaderCfg->Assign(value);
}

void TQzCustomGrid::SetBandsCfg(TQzGridBandsCfg* value) {
    if (value) FBandsCfg->Assign(value);
}

void TQzCustomGrid::SetOrder(TQzGridOrder* value) {
    if (value) FOrder->Assign(value);
}

void TQzCustomGrid::SetRowsCfg(TQzGridRowsCfg* value) {
    if (value) FRowsCfg->Assign(value);
}

void TQzCustomGrid::SetDataSource(TDataSource* value) {
    if (value == FDataSource) return;
    if (FDataSource) FDataSource->RemoveFreeNotification(this);
    FDataSource = value;
    if (value) value->FreeNotification(this);
    FRecordBeforeChange.clear();
    if (FRecordsLink) FRecordsLink->SetDataSource(value);
    DataSourceChanged();
}

void TQzCustomGrid::DataSourceChanged() {
    if (IsLoadingForm() || IsDestroying()) return;
    // Layouts saved for the old data set no longer apply, and the columns
    // take the new data set's fields.
    IncParamsVersion();
    Changed();
}

TDataSet* TQzCustomGrid::GetDataSet() const { return FDataSource ? FDataSource->DataSet() : nullptr; }

const String& TQzCustomGrid::KeyFields() const { return FKeyFields->KeyFields(); }

void TQzCustomGrid::SetKeyFields(const String& value) { FKeyFields->SetKeyFields(value); }

void TQzCustomGrid::Notification(TComponent* component, TOperation operation) {
    TQzCustomScrollbox::Notification(component, operation);
    if (!FColumns) return;
    // Even a grid on its way out must not reach an editor that went first.
    if (operation == opRemove) {
        std::erase_if(FNavigators, [component](TQzNavigator* bar) { return bar == component; });
        ForgetEditorControl(component);
        for (Integer i = 0; i < FColumns->Count(); ++i) FColumns->Items(i)->ForgetInplaceEdit(component);
    }
    if (IsDestroying()) return;
    if (operation == opRemove) {
        // A group on its way out keeps no links to take back.
        if (component == FSetsGroup) {
            FSetsGroup = nullptr;
            Changed();
        }
        if (component == FDataSource) SetDataSource(nullptr);
    }
    // A field that goes is unbound from its columns, with one rebuild.
    bool bound = false;
    for (Integer i = 0; i < FColumns->Count() && !bound; ++i) bound = FColumns->Items(i)->Field() == component;
    if (!bound) return;
    {
        BeginGridUpdate();
        TScopeExit endUpdate([this] { EndGridUpdate(); });
        for (Integer i = 0; i < FColumns->Count(); ++i)
            if (FColumns->Items(i)->Field() == component) FColumns->Items(i)->SetField(nullptr);
    }
    Invalidate();
}

bool TQzCustomGrid::CanEdit() {
    if (!FOptions.Contains(gopEditing) || IsReadOnly()) return false;
    if (!FOptionsEx.Contains(gopSyncStateDataSet)) return true;
    const TDataSet* dataSet = GetDataSet();
    return !dataSet || dataSet->CanModify();
}

void TQzCustomGrid::SetOptions(TQzGridOptions value) {
    if (value == FOptions) return;
    FOptions = value;
    Changed();
}

void TQzCustomGrid::SetOptionsEx(TQzGridOptionsEx value) {
    if (value == FOptionsEx) return;
    FOptionsEx = value;
    Changed();
}

void TQzCustomGrid::SetVertScrollBarVis(bool value) {
    if (value == FVertScrollBarVis) return;
    FVertScrollBarVis = value;
    VertScrollBar()->SetVisible(value);
    Changed();
}

void TQzCustomGrid::SetHorzScrollBarVis(bool value) {
    if (value == FHorzScrollBarVis) return;
    FHorzScrollBarVis = value;
    HorzScrollBar()->SetVisible(value);
    Changed();
}

void TQzCustomGrid::SetAdjustGrid(bool value) {
    if (value == FAdjustGrid) return;
    FAdjustGrid = value;
    Changed();
}

void TQzCustomGrid::IncParamsVersion() { FParamsVersion = FParamsVersion == INT32_MAX ? 0 : FParamsVersion + 1; }

// ---- updates ----

void TQzCustomGrid::BeginGridUpdate() {
    // Whatever moves inside the update, the focus stays on this row and
    // this column.
    if (FGridUpdateCount == 0 && !IsLoadingForm()) RememberFocus();
    ++FGridUpdateCount;
}

void TQzCustomGrid::EndGridUpdate() {
    if (FGridUpdateCount == 0) return;
    if (--FGridUpdateCount > 0) return;
    Rebuild();
    // Nothing changed inside the update was painted as it happened, and the
    // rebuild repaints no row that keeps its place, though its texts may be
    // another record's now.
    Invalidate();
}

void TQzCustomGrid::Changed() {
    // A grid with a window rebuilds when the panel refreshes its state
    // below: a rebuild here too would lay everything out twice.
    if (!IsDestroying() && FGridUpdateCount == 0 && !HandleAllocated()) Rebuild();
    TQzCustomScrollbox::Changed();
}

void TQzCustomGrid::PrepareModel() {
    // The locale is read once; a column parses again only the masks whose
    // text, type or year setting changed, or all of them once the locale did.
    const TQzGridPaintLocale locale(PaintState());
    if (const TQzFormatLocale* held = HeldFormatLocale(); !FMaskLocale || !(*FMaskLocale == *held)) {
        FMaskLocale = std::make_unique<TQzFormatLocale>(*held);
        ++FMaskLocaleStamp;
    }
    CreateFields();
    for (Integer i = 0; i < FColumns->Count(); ++i) FColumns->Items(i)->ReapplyMasks();
    FBands->EnsureBandIds();
    FColumns->NormalizePositions();
    FColumns->RenumberIds();
    FColumns->UpdateBandIds();
}

void TQzCustomGrid::CreateFields() {
    for (Integer i = 0; i < FColumns->Count(); ++i) {
        TQzCustomGridColumn* column = FColumns->Items(i);
        column->CreateValueFields();
        column->RetypeFilterOperands();
        column->CreateSummaryField();
    }
    CreateNodeFields();
}

void TQzCustomGrid::ApplyFilter() {
    RaiseRefilter();
    RaiseMakeVisible();
    Rebuild();
    DoFilterChanged();
}

void TQzCustomGrid::CopyGroupValues(TQzRecordBuffer target, TQzRecordBuffer source) {
    if (!target || !source) return;
    for (Integer i = 0; i < FColumns->Count(); ++i) {
        TQzCustomGridColumn* column = FColumns->Items(i);
        if (column->GroupIndex() < 0 || !column->ValueField()) continue;
        FRowData->SetCurrentRecord(target);
        column->ValueField()->CopyFrom(source);
    }
}

// ---- focus ----

TQzCustomGridNode* TQzCustomGrid::FocusedNode() const { return NodeAtRowIndex(FFocusedRow); }

TQzCustomGridNode* TQzCustomGrid::NodeAtRowIndex(Integer row) const {
    if (row < 0) return nullptr;
    if (TQzCustomGridNode* painted = TQzGridPaintedRow::Find(this, row)) return painted;
    return NodeAtRow(FRoot.get(), row);
}

bool TQzCustomGrid::IsLastRow() const {
    if (!FLoadAllRecords) return GetDataSet() && GetDataSet()->Eof();
    return FRoot->Count() == FFocusedRow + 1;
}

void TQzCustomGrid::RememberFocus() {
    if (!FRememberedNode) FRememberedNode = FocusedNode();
    RememberFocusedColumn();
}

void TQzCustomGrid::RememberFocusedColumn() {
    if (!FRememberedColumn) FRememberedColumn = GetFocusedColumn();
}

void TQzCustomGrid::ForgetRememberedColumn(const TQzCustomGridColumn* column) {
    if (FRememberedColumn == column) FRememberedColumn = nullptr;
}

// ---- columns ----

TQzCustomGridColumn* TQzCustomGrid::ColumnById(Integer id) const { return FColumns->ColumnById(id); }

TQzCustomGridColumn* TQzCustomGrid::CheckedColumnById(Integer id) const {
    TQzCustomGridColumn* column = FColumns->ColumnById(id);
    if (!column) RaiseError(Name(), "Column Id not found");
    return column;
}

// ---- dispatchers ----

bool TQzCustomGrid::DoGetValue(Integer col, Integer row, Variant& value) {
    bool handled = true;
    if (OnGetValue) OnGetValue(this, col, row, value, handled);
    else handled = false;
    return handled;
}

bool TQzCustomGrid::DoSetValue(Integer col, Integer row, Variant& value) {
    bool handled = true;
    if (OnSetValue) OnSetValue(this, col, row, value, handled);
    else handled = false;
    return handled;
}

void TQzCustomGrid::DoCalcFields(TQzCustomGridNode*) {
    if (OnCalcFields) OnCalcFields(this);
}

void TQzCustomGrid::CalcFieldsGuarded(TQzCustomGridNode* node) {
    if (FCalcFieldsRunning) return;
    FCalcFieldsRunning = true;
    struct TEndCalc {
        bool& Running;
        ~TEndCalc() { Running = false; }
    } endCalc{FCalcFieldsRunning};
    DoCalcFields(node);
}

// ---- answers of the settings groups and the column bindings ----

bool TQzCustomGrid::GroupSummaryVisible() const { return FGroupSummary->Visible(); }

bool TQzCustomGrid::TotalSummaryVisible() const { return FTotalSummary->Visible(); }

bool TQzCustomGrid::TotalSummaryOnlyVisibles() const { return FTotalSummary->OnlyVisibles(); }

void TQzCustomGrid::ComboItems(TQzCustomGridColumn* column, std::vector<TNodeOrder>& items) {
    auto* combo = As<TQzCustomComboBox>(column->InplaceEdit());
    if (!combo || combo->ShowValues()) return;
    for (Integer i = 0; i < combo->Items()->Count(); ++i) {
        const TQzStateItem* item = combo->Items()->Items(i);
        items.push_back({item->Value(), item->Description()});
    }
}

void TQzCustomGrid::AddColumnsForFields(TDataSet* dataSet) { FColumns->AddFieldColumns(dataSet); }

String TQzCustomGrid::ColumnRequiredText(TQzCustomGridColumn* column) const { return column->RequiredText(); }
