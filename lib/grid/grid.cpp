// The grid core: what the grid owns, its defaults and its update state.
#include "lib/grid/grid.h"

#include "lib/foundation/references/link_objects.h"
#include "lib/foundation/runtime/errors.h"
#include "lib/grid/grid_bands.h"
#include "lib/grid/grid_column.h"
#include "lib/grid/grid_data.h"
#include "lib/grid/grid_key_fields.h"
#include "lib/grid/grid_settings.h"
#include "lib/record_store/memory_data.h"
#include "platform/classes/properties.h"
#include "platform/data/data_source.h"

QZ_DEFINE_CLASS(TQzGridVertScrollBar)
QZ_DEFINE_CLASS(TQzGridHorzScrollBar)
QZ_DEFINE_CLASS_EX(TQzCustomGrid, nullptr, nullptr)

namespace {

const TQzGridOptions DefaultGridOptions{gopEditing,      gopCancelOnExit,  gopCanAppend, gopCanInsert,
                                        gopCanDelete,    gopConfirmDelete, gopTracking,  gopTrackHints,
                                        gopExpandedKeys, gopEscapeCancel};
const TQzGridOptionsEx DefaultGridOptionsEx{gopCancelNoModified,  gopSyncScrollDataSet, gopSyncEditDataSet,
                                            gopSyncDeleteDataSet, gopSyncPostDataSet,   gopSyncStateDataSet};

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
    auto changed = [this] { Link().Change(); };
    FHeaderCfg = std::make_unique<TQzGridHeaderCfg>(this);
    FHeaderCfg->OnChange = changed;
    FBandsCfg = std::make_unique<TQzGridBandsCfg>(this);
    FBandsCfg->OnChange = changed;
    FOrder = std::make_unique<TQzGridOrder>(this);
    FOrder->OnChange = changed;
    FRowsCfg = std::make_unique<TQzGridRowsCfg>(this);
    FRowsCfg->OnChange = changed;
    FBands = std::make_unique<TQzGridBands>(this);
    FColumns = columnsClass(this, columnClass);
    FRoot.reset(nodeClass(this, gnfGroup | gnfNoRecord));
    FKeyFields = std::make_unique<TQzGridKeyFields>(this);
    SetAutoScroll(false);
    SetBevelOuter(besSingle);
    SetTabStop(true);
}

TQzCustomGrid::~TQzCustomGrid() {
    Destroying();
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
}

TDataSet* TQzCustomGrid::GetDataSet() const {
    return FDataSource ? FDataSource->DataSet() : nullptr;
}

const String& TQzCustomGrid::KeyFields() const {
    return FKeyFields->KeyFields();
}

void TQzCustomGrid::SetKeyFields(const String& value) {
    FKeyFields->SetKeyFields(value);
}

void TQzCustomGrid::Notification(TComponent* component, TOperation operation) {
    TQzCustomScrollbox::Notification(component, operation);
    if (operation == opRemove && component == FDataSource && !IsDestroying()) SetDataSource(nullptr);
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

void TQzCustomGrid::SetAdjustGrid(bool value) {
    if (value == FAdjustGrid) return;
    FAdjustGrid = value;
    Changed();
}

void TQzCustomGrid::IncParamsVersion() {
    FParamsVersion = FParamsVersion == INT32_MAX ? 0 : FParamsVersion + 1;
}

// ---- updates ----

void TQzCustomGrid::BeginGridUpdate() {
    ++FGridUpdateCount;
}

void TQzCustomGrid::EndGridUpdate() {
    if (FGridUpdateCount == 0) return;
    if (--FGridUpdateCount == 0) Rebuild();
}

void TQzCustomGrid::Changed() {
    if (!IsDestroying() && FGridUpdateCount == 0) Rebuild();
    TQzCustomScrollbox::Changed();
}

void TQzCustomGrid::PrepareModel() {
    CreateFields();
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

TQzCustomGridNode* TQzCustomGrid::FocusedNode() const {
    return FFocusedRow < 0 ? nullptr : NodeAtRow(FRoot.get(), FFocusedRow);
}

void TQzCustomGrid::RememberFocus() {
    if (!FRememberedNode) FRememberedNode = FocusedNode();
}

// ---- columns ----

TQzCustomGridColumn* TQzCustomGrid::ColumnById(Integer id) const {
    return FColumns->ColumnById(id);
}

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
