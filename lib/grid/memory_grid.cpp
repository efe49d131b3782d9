#include "lib/grid/memory_grid.h"

#include "lib/foundation/references/privileges_reference.h"
#include "lib/grid/grid_bands.h"
#include "lib/grid/grid_grouping_panel.h"
#include "lib/grid/grid_inplace_settings.h"
#include "lib/grid/grid_masks.h"
#include "lib/grid/grid_settings.h"
#include "lib/grid/grid_summary_settings.h"
#include "lib/grid/grid_text_settings.h"
#include "lib/groups/sets_group.h"
#include "platform/classes/properties.h"
#include "platform/data/data_source.h"

QZ_DEFINE_CLASS_EX(TQzGridNode, nullptr, nullptr)
QZ_PUBLISHED(TQzGridColumn, TQzCustomGridColumn) {
    prop("Caption", &T::StoredCaption, &T::SetCaption).def("");
    prop("CaptionId", &T::CaptionId, &T::SetCaptionId);
    prop("Hint", &T::Hint, &T::SetHint).def("");
    prop("Mask", &T::Mask, &T::SetMask);
    prop("MaskSummary", &T::MaskSummary, &T::SetMaskSummary);
    prop("DataType", &T::DataType, &T::SetDataType).def(dtyString);
    prop("IncSearch", &T::IncSearch, &T::SetIncSearch).def(false);
    prop("InplaceType", &T::InplaceType, &T::SetInplaceType).def(gitEdit);
    prop("InplaceEdit", &T::InplaceEdit, &T::SetInplaceEdit);
    prop("InpCheckBox", &T::InpCheckBox, &T::SetInpCheckBox);
    prop("InpImage", &T::InpImage, &T::SetInpImage);
    prop("InpMemo", &T::InpMemo, &T::SetInpMemo);
    prop("InpRichEdit", &T::InpRichEdit, &T::SetInpRichEdit);
    prop("InpPkgImage", &T::InpPkgImage, &T::SetInpPkgImage);
    prop("InpLookup", &T::InpLookup, &T::SetInpLookup);
    prop("InpButton", &T::InpButton, &T::SetInpButton);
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
    prop("RequiredText", &T::StoredRequiredText, &T::SetRequiredText).def("");
    prop("RequiredTextId", &T::RequiredTextId, &T::SetRequiredTextId);
    prop("TitleImage", &T::TitleImage, &T::SetTitleImage);
    prop("SetBGTitle", &T::SetBGTitle, &T::SetSetBGTitle);
    prop("SetBGColumn", &T::SetBGColumn, &T::SetSetBGColumn);
    prop("SetBGGroupSummary", &T::SetBGGroupSummary, &T::SetSetBGGroupSummary);
    prop("SetBGTotalSummary", &T::SetBGTotalSummary, &T::SetSetBGTotalSummary);
    prop("SetColTextTitle", &T::SetColTextTitle, &T::SetSetColTextTitle);
    prop("SetColTextColumn", &T::SetColTextColumn, &T::SetSetColTextColumn);
    prop("SetColTextGpSummary", &T::SetColTextGpSummary, &T::SetSetColTextGpSummary);
    prop("SetColTextTtSummary", &T::SetColTextTtSummary, &T::SetSetColTextTtSummary);
    prop("MarginLeft", &T::MarginLeft, &T::SetMarginLeft).def(2);
    prop("MarginRight", &T::MarginRight, &T::SetMarginRight).def(2);
    prop("TitleAlign", &T::TitleAlign, &T::SetTitleAlign).def(aliLeft);
    prop("SummaryAlign", &T::SummaryAlign, &T::SetSummaryAlign).def(aliRight);
    prop("SummaryText", &T::SummaryText, &T::SetSummaryText).def("");
    prop("SummaryTextId", &T::SummaryTextId, &T::SetSummaryTextId);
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
    prop("GroupSummary", &T::GroupSummary, &T::SetGroupSummary);
    prop("TotalSummary", &T::TotalSummary, &T::SetTotalSummary);
    prop("Notes", &T::Notes, &T::SetNotes);
    prop("Indicator", &T::Indicator, &T::SetIndicator);
    prop("InpImage", &T::InpImage, &T::SetInpImage);
    prop("InpMemo", &T::InpMemo, &T::SetInpMemo);
    prop("InpRichEdit", &T::InpRichEdit, &T::SetInpRichEdit);
    prop("InplaceEdit", &T::InplaceEdit, &T::SetInplaceEdit);
    prop("Order", &T::Order, &T::SetOrder);
    prop("Grouping", &T::Grouping, &T::SetGrouping);
    prop("AdjustGrid", &T::AdjustGrid, &T::SetAdjustGrid).def(false);
    prop("DataSource", &T::GetDataSource, &T::SetDataSource);
    prop("KeyFields", &T::KeyFields, &T::SetKeyFields).def("");
    prop("SetsGroup", &T::SetsGroup, &T::SetSetsGroup);
    prop("SetBGBorder", &T::SetBGBorder, &T::SetSetBGBorder);
    prop("Tree", &T::Tree, &T::SetTree);
    prop("Text", &T::Text, &T::SetText);
    prop("TextEmpty", &T::TextEmpty, &T::SetTextEmpty);
    prop("Locators", &T::Locators, &T::SetLocators);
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
    prop("OnInpChange", &T::OnInpChange);
    prop("OnEndEditing", &T::OnEndEditing);
    prop("OnRowHeightsChanged", &T::OnRowHeightsChanged);
    prop("OnColumnWidthsChanged", &T::OnColumnWidthsChanged);
    prop("OnBandWidthsChanged", &T::OnBandWidthsChanged);
    prop("OnBandMoved", &T::OnBandMoved);
    prop("OnGroupMoved", &T::OnGroupMoved);
    prop("OnColumnMoved", &T::OnColumnMoved);
    prop("OnCellAttributes", &T::OnCellAttributes);
    prop("OnCellAttributesC", &T::OnCellAttributesC);
    prop("OnSelectCell", &T::OnSelectCell);
    prop("OnCanEditCell", &T::OnCanEditCell);
    prop("OnChanging", &T::OnChanging);
    prop("OnFilterDialog", &T::OnFilterDialog);
    prop("OnFilterMask", &T::OnFilterMask);
    prop("OnDrawFooter", &T::OnDrawFooter);
    prop("OnItemHeight", &T::OnItemHeight);
    prop("OnCellHint", &T::OnCellHint);
    prop("OnCellDblClick", &T::OnCellDblClick);
    prop("OnCellClick", &T::OnCellClick);
    prop("OnOrderChanged", &T::OnOrderChanged);
    prop("OnCurrencyFormat", &T::OnCurrencyFormat);
    prop("OnVisibleButton", &T::OnVisibleButton);
    prop("OnClickButton", &T::OnClickButton);
    prop("OnInplaceType", &T::OnInplaceType);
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

TQzCustomGridNode* MakeGridNode(TQzCustomGrid* grid, Byte flags) { return new TQzGridNode(grid, flags); }

std::unique_ptr<TQzCustomGridColumns> MakeGridColumns(TQzCustomGrid* grid, TClass columnClass) {
    return std::make_unique<TQzGridColumns>(grid, columnClass);
}

}  // namespace

TQzGrid::TQzGrid(TComponent* owner)
    : TQzCustomGrid(owner, MakeGridNode, TQzGridColumn::StaticClass(), MakeGridColumns) {}
