#include "lib/grid/memory_grid.h"

#include "lib/foundation/references/privileges_reference.h"
#include "lib/grid/grid_bands.h"
#include "lib/grid/grid_inplace_settings.h"
#include "lib/grid/grid_settings.h"
#include "platform/classes/properties.h"
#include "platform/data/data_source.h"

QZ_DEFINE_CLASS_EX(TQzGridNode, nullptr, nullptr)
QZ_PUBLISHED(TQzGridColumn, TQzCustomGridColumn) {
    prop("Caption", &T::Caption, &T::SetCaption).def("");
    prop("Hint", &T::Hint, &T::SetHint).def("");
    prop("DataType", &T::DataType, &T::SetDataType).def(dtyString);
    prop("IncSearch", &T::IncSearch, &T::SetIncSearch).def(false);
    prop("InplaceType", &T::InplaceType, &T::SetInplaceType).def(gitEdit);
    prop("InpCheckBox", &T::InpCheckBox, &T::SetInpCheckBox);
    prop("Width", &T::Width, &T::SetWidth);
    prop("MinWidth", &T::MinWidth, &T::SetMinWidth).def(0);
    prop("BandIndex", &T::BandIndex, &T::SetBandIndex);
    prop("RowIndex", &T::RowIndex, &T::SetRowIndex).def(0);
    prop("ColIndex", &T::ColIndex, &T::SetColIndex).def(0);
    prop("GroupIndex", &T::StoredGroupIndex, &T::SetGroupIndex).def(-1);
    prop("Visible", &T::Visible, &T::SetVisible).def(true);
    prop("Fixed", &T::Fixed, &T::SetFixed).def(false);
    prop("Moveable", &T::Moveable, &T::SetMoveable).def(true);
    prop("Selectable", &T::Selectable, &T::SetSelectable).def(true);
    prop("Angle", &T::Angle, &T::SetAngle).def(0);
    prop("Grouping", &T::Grouping, &T::SetGrouping).def(true);
    prop("Filter", &T::Filter, &T::SetFilter).def(true);
    prop("FilterAct", &T::FilterAct, &T::SetFilterAct).def(false);
    prop("FilterVisible", &T::FilterVisible, &T::SetFilterVisible).def(true);
    prop("FilterOperator", &T::FilterOperator, &T::SetFilterOperator).def(gfxAnd);
    prop("FilterOperator1", &T::FilterOperator1, &T::SetFilterOperator1).def(gfoEqual);
    prop("FilterOperator2", &T::FilterOperator2, &T::SetFilterOperator2).def(gfoNone);
    prop("FilterShowblanks", &T::FilterShowblanks, &T::SetFilterShowblanks).def(true);
    prop("Order", &T::Order, &T::SetOrder).def(true);
    prop("OrderAct", &T::OrderAct, &T::SetOrderAct).def(false);
    prop("OrderType", &T::OrderType, &T::SetOrderType).def(gotAscending);
    prop("TabStop", &T::TabStop, &T::SetTabStop).def(true);
    prop("ReadOnly", &T::ReadOnly, &T::SetReadOnly).def(false);
    prop("Required", &T::Required, &T::SetRequired).def(false);
    prop("MarginLeft", &T::MarginLeft, &T::SetMarginLeft).def(2);
    prop("MarginRight", &T::MarginRight, &T::SetMarginRight).def(2);
    prop("TitleAlign", &T::TitleAlign, &T::SetTitleAlign).def(aliLeft);
    prop("SummaryAlign", &T::SummaryAlign, &T::SetSummaryAlign).def(aliRight);
    prop("SummaryText", &T::SummaryText, &T::SetSummaryText).def("");
    prop("Privilege", &T::Privilege, &T::SetPrivilege);
    prop("SummaryType", &T::SummaryType, &T::SetSummaryType).def(gstSum);
    prop("GroupSummary", &T::GroupSummary, &T::SetGroupSummary).def(false);
    prop("TotalSummary", &T::TotalSummary, &T::SetTotalSummary).def(false);
    prop("TextSummary", &T::TextSummary, &T::SetTextSummary).def(true);
    prop("VirtualValue", &T::VirtualValue, &T::SetVirtualValue).def(false);
    prop("Tag", &T::Tag, &T::SetTag).def(0);
}

QZ_DEFINE_CLASS_EX(TQzGridColumns, nullptr, nullptr)

QZ_PUBLISHED(TQzGrid, TQzCustomGrid) {
    prop("Align", &T::Align, &T::SetAlign).def(alNone);
    prop("BevelOuter", &T::BevelOuter, &T::SetBevelOuter).def(besSingle);
    prop("BevelInner", &T::BevelInner, &T::SetBevelInner).def(besNone);
    prop("BorderWidth", &T::BorderWidth, &T::SetBorderWidth).def(0);
    prop("Enabled", &T::Enabled, &T::SetEnabled).def(true);
    prop("ReadOnly", &T::ReadOnly, &T::SetReadOnly).def(false);
    prop("Visible", &T::Visible, &T::SetVisible).def(true);
    prop("Privilege", &T::Privilege, &T::SetPrivilege);
    prop("TabStop", &T::TabStop, &T::SetTabStop).def(true);
    prop("TabOrder", &T::TabOrder, &T::SetTabOrder).def(-1);
    prop("ShowHint", &T::ShowHint, &T::SetShowHint);
    prop("BandsCfg", &T::BandsCfg, &T::SetBandsCfg);
    prop("Bands", &T::Bands, &T::SetBands);
    prop("HeaderCfg", &T::HeaderCfg, &T::SetHeaderCfg);
    prop("Columns", &T::Columns, &T::SetColumns);
    prop("RowsCfg", &T::RowsCfg, &T::SetRowsCfg);
    prop("Order", &T::Order, &T::SetOrder);
    prop("AdjustGrid", &T::AdjustGrid, &T::SetAdjustGrid).def(false);
    prop("DataSource", &T::GetDataSource, &T::SetDataSource);
    prop("KeyFields", &T::KeyFields, &T::SetKeyFields).def("");
    prop("Options", &T::Options, &T::SetOptions);
    prop("OptionsEx", &T::OptionsEx, &T::SetOptionsEx);
    prop("TimerInplaceInterval", &T::TimerInplaceInterval, &T::SetTimerInplaceInterval).def(250);
    prop("ActiveRegistry", &T::ActiveRegistry, &T::SetActiveRegistry).def(true);
    prop("ActionEnter", &T::ActionEnter, &T::SetActionEnter).def(true);
    prop("OnGetValue", &T::OnGetValue);
    prop("OnSetValue", &T::OnSetValue);
    prop("OnCalcFields", &T::OnCalcFields);
    prop("OnFilterChanged", &T::OnFilterChanged);
    prop("OnInpValidate", &T::OnInpValidate);
    prop("OnRowChanged", &T::OnRowChanged);
    prop("OnSelectedRows", &T::OnSelectedRows);
    prop("OnSelectChanged", &T::OnSelectChanged);
    prop("BeforeScroll", &T::BeforeScroll);
    prop("AfterScroll", &T::AfterScroll);
    prop("OnExpanded", &T::OnExpanded);
    prop("OnCollapsed", &T::OnCollapsed);
    prop("OnExpanding", &T::OnExpanding);
    prop("OnCollapsing", &T::OnCollapsing);
    prop("OnClick", &T::OnClick);
    prop("OnDblClick", &T::OnDblClick);
    prop("OnEnter", &T::OnEnter);
    prop("OnExit", &T::OnExit);
    prop("OnResize", &T::OnResize);
}

namespace {

TQzCustomGridNode* MakeGridNode(TQzCustomGrid* grid, Byte flags) {
    return new TQzGridNode(grid, flags);
}

std::unique_ptr<TQzCustomGridColumns> MakeGridColumns(TQzCustomGrid* grid, TClass columnClass) {
    return std::make_unique<TQzGridColumns>(grid, columnClass);
}

}  // namespace

TQzGrid::TQzGrid(TComponent* owner)
    : TQzCustomGrid(owner, MakeGridNode, TQzGridColumn::StaticClass(), MakeGridColumns) {}
