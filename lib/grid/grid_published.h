/*
 * Registers the properties and events of a grid and its columns with a builder: for each entry a
 * name, the member pointers that reach it and, where one is stated, a default. The builder's B::T
 * is the class being published, and the member pointers are taken from that class. Only the grid's
 * list can be shortened, by WithGroups; the column's list has no such switch, so its grouping,
 * summary and filter entries are registered for whichever column class uses it. The functions keep
 * no state of their own: what comes out is what the builder collects from the calls.
 */
#pragma once
// The published properties the in-memory grid and the tree share, declared
// once for both: the tree leaves out what it has no use for (grouping,
// summaries, notes, filtering).
#include "lib/foundation/privileges/privileges_reference.h"
#include "lib/grid/grid.h"
#include "lib/grid/grid_bands.h"
#include "lib/grid/grid_column.h"
#include "lib/grid/grid_filter_settings.h"
#include "lib/grid/grid_grouping_panel.h"
#include "lib/grid/grid_inplace_settings.h"
#include "lib/grid/grid_masks.h"
#include "lib/grid/grid_progress_settings.h"
#include "lib/grid/grid_settings.h"
#include "platform/controls/core/menus.h"
#include "lib/grid/grid_summary_settings.h"
#include "lib/grid/grid_text_settings.h"
#include "lib/groups/sets_group.h"
#include "platform/classes/properties.h"
#include "platform/data/data_source.h"

// B must offer the type T and a prop whose result takes def. As the names are looked up in T only
// when the template is instantiated, a column class lacking one of these members fails to compile
// at the call that publishes it. An overloaded getter or setter can fail there too, since prop
// cannot tell from the name alone which one is meant.
template <class B>
void PublishGridColumnProperties(B& b) {
    using T = typename B::T;
    // Read through StoredCaption, not through a getter named like the property. The name
    // registered here and the member behind it are separate things, so renaming one does not
    // rename the other, and the default of "" is held against what StoredCaption returns.
    b.prop("Caption", &T::StoredCaption, &T::SetCaption).def("");
    b.prop("CaptionId", &T::CaptionId, &T::SetCaptionId);
    b.prop("Hint", &T::Hint, &T::SetHint).def("");
    b.prop("Mask", &T::Mask, &T::SetMask);
    b.prop("MaskSummary", &T::MaskSummary, &T::SetMaskSummary);
    b.prop("DataType", &T::DataType, &T::SetDataType).def(dtyString);
    b.prop("IncSearch", &T::IncSearch, &T::SetIncSearch).def(false);
    // This picks the kind of editor, but the Inp settings below are registered whatever it says,
    // the ones for other kinds included.
    b.prop("InplaceType", &T::InplaceType, &T::SetInplaceType).def(gitEdit);
    b.prop("InplaceEdit", &T::InplaceEdit, &T::SetInplaceEdit);
    b.prop("InpCheckBox", &T::InpCheckBox, &T::SetInpCheckBox);
    b.prop("InpImage", &T::InpImage, &T::SetInpImage);
    b.prop("InpMemo", &T::InpMemo, &T::SetInpMemo);
    b.prop("InpRichEdit", &T::InpRichEdit, &T::SetInpRichEdit);
    b.prop("InpPkgImage", &T::InpPkgImage, &T::SetInpPkgImage);
    b.prop("InpLookup", &T::InpLookup, &T::SetInpLookup);
    b.prop("InpButton", &T::InpButton, &T::SetInpButton);
    // The settings object that ProgressLookOf reads when a cell is painted. It has published
    // properties with defaults of its own, so none is stated here.
    b.prop("InpProgressBar", &T::InpProgressBar, &T::SetInpProgressBar);
    b.prop("Width", &T::Width, &T::SetWidth);
    b.prop("MinWidth", &T::MinWidth, &T::SetMinWidth).def(0);
    b.prop("BandIndex", &T::BandIndex, &T::SetBandIndex);
    b.prop("RowIndex", &T::RowIndex, &T::SetRowIndex).def(0);
    b.prop("ColIndex", &T::ColIndex, &T::SetColIndex).def(0);
    // Read through StoredGroupIndex. The default -1 means not grouped: BuildRows takes the largest
    // GroupIndex plus one as the number of group levels, so columns with -1, 0 and 1 give 2
    // levels, and a grid whose columns are all at -1 gives 0.
    b.prop("GroupIndex", &T::StoredGroupIndex, &T::SetGroupIndex).def(-1);
    b.prop("Visible", &T::Visible, &T::SetVisible).def(true);
    b.prop("Fixed", &T::Fixed, &T::SetFixed).def(false);
    b.prop("Moveable", &T::Moveable, &T::SetMoveable).def(true);
    b.prop("Selectable", &T::Selectable, &T::SetSelectable).def(true);
    b.prop("Angle", &T::Angle, &T::SetAngle).def(0);
    b.prop("Grouping", &T::Grouping, &T::SetGrouping).def(true);
    b.prop("Filter", &T::Filter, &T::SetFilter).def(true);
    b.prop("FilterAct", &T::FilterAct, &T::SetFilterAct).def(false);
    b.prop("FilterVisible", &T::FilterVisible, &T::SetFilterVisible).def(true);
    // The default here is a gfx value, while the two numbered operators below default to gfo
    // values. The second of those starts as gfoNone, so a fresh column names one comparison,
    // gfoEqual, and no second one.
    b.prop("FilterOperator", &T::FilterOperator, &T::SetFilterOperator).def(gfxAnd);
    b.prop("FilterOperator1", &T::FilterOperator1, &T::SetFilterOperator1).def(gfoEqual);
    b.prop("FilterOperator2", &T::FilterOperator2, &T::SetFilterOperator2).def(gfoNone);
    b.prop("FilterShowblanks", &T::FilterShowblanks, &T::SetFilterShowblanks).def(true);
    b.prop("Order", &T::Order, &T::SetOrder).def(true);
    b.prop("OrderAct", &T::OrderAct, &T::SetOrderAct).def(false);
    b.prop("OrderType", &T::OrderType, &T::SetOrderType).def(gotAscending);
    b.prop("TabStop", &T::TabStop, &T::SetTabStop).def(true);
    b.prop("ReadOnly", &T::ReadOnly, &T::SetReadOnly).def(false);
    b.prop("Required", &T::Required, &T::SetRequired).def(false);
    // Read through StoredRequiredText, in the same way as Caption; SummaryText further down has an
    // id beside it as well but uses the getter of its own name.
    b.prop("RequiredText", &T::StoredRequiredText, &T::SetRequiredText).def("");
    b.prop("RequiredTextId", &T::RequiredTextId, &T::SetRequiredTextId);
    b.prop("TitleImage", &T::TitleImage, &T::SetTitleImage);
    b.prop("SetBGTitle", &T::SetBGTitle, &T::SetSetBGTitle);
    b.prop("SetBGColumn", &T::SetBGColumn, &T::SetSetBGColumn);
    b.prop("SetBGGroupSummary", &T::SetBGGroupSummary, &T::SetSetBGGroupSummary);
    b.prop("SetBGTotalSummary", &T::SetBGTotalSummary, &T::SetSetBGTotalSummary);
    b.prop("SetColTextTitle", &T::SetColTextTitle, &T::SetSetColTextTitle);
    b.prop("SetColTextColumn", &T::SetColTextColumn, &T::SetSetColTextColumn);
    b.prop("SetColTextGpSummary", &T::SetColTextGpSummary, &T::SetSetColTextGpSummary);
    b.prop("SetColTextTtSummary", &T::SetColTextTtSummary, &T::SetSetColTextTtSummary);
    b.prop("MarginLeft", &T::MarginLeft, &T::SetMarginLeft).def(2);
    b.prop("MarginRight", &T::MarginRight, &T::SetMarginRight).def(2);
    // Titles start on the left and summaries on the right, so the two do not line up until one of
    // them is changed.
    b.prop("TitleAlign", &T::TitleAlign, &T::SetTitleAlign).def(aliLeft);
    b.prop("SummaryAlign", &T::SummaryAlign, &T::SetSummaryAlign).def(aliRight);
    b.prop("SummaryText", &T::SummaryText, &T::SetSummaryText).def("");
    b.prop("SummaryTextId", &T::SummaryTextId, &T::SetSummaryTextId);
    b.prop("Privilege", &T::Privilege, &T::SetPrivilege);
    // A default type of gstSum does not by itself make a column show a sum: GroupSummary and
    // TotalSummary below both start as false.
    b.prop("SummaryType", &T::SummaryType, &T::SetSummaryType).def(gstSum);
    b.prop("GroupSummary", &T::GroupSummary, &T::SetGroupSummary).def(false);
    // One column with this set is enough for BuildRows to calculate dirty summaries, even when the
    // grid's group summary is not visible.
    b.prop("TotalSummary", &T::TotalSummary, &T::SetTotalSummary).def(false);
    b.prop("TextSummary", &T::TextSummary, &T::SetTextSummary).def(true);
    b.prop("VirtualValue", &T::VirtualValue, &T::SetVirtualValue).def(false);
    b.prop("Tag", &T::Tag, &T::SetTag).def(0);
}

// WithGroups adds the group and total summaries, the notes and the filter
// events too.
template <bool WithGroups, class B>
void PublishGridProperties(B& b) {
    using T = typename B::T;
    // The members must be accessible from this free function, so a grid class that inherits one as
    // protected has to make it public first. For a member that T only inherits, &T::Name has the
    // type of a pointer into the base class, which prop has to accept as well.
    b.prop("Align", &T::Align, &T::SetAlign).def(alNone);
    b.prop("AlignHor", &T::AlignHor, &T::SetAlignHor).def(alhLeft);
    b.prop("AlignVer", &T::AlignVer, &T::SetAlignVer).def(alvTop);
    b.prop("MarginLeftRight", &T::MarginLeftRight, &T::SetMarginLeftRight).def(0);
    b.prop("MarginTopBottom", &T::MarginTopBottom, &T::SetMarginTopBottom).def(0);
    b.prop("SetBackGround", &T::SetBackGround, &T::SetSetBackGround);
    b.prop("SetBGCorner", &T::SetBGCorner, &T::SetSetBGCorner);
    b.prop("SetColBox", &T::SetColBox, &T::SetSetColBox);
    b.prop("Transparent", &T::Transparent, &T::SetTransparent).def(false);
    b.prop("CaptionId", &T::CaptionId, &T::SetCaptionId);
    b.prop("ILabel", &T::ILabel, &T::SetILabel);
    b.prop("Shadow", &T::Shadow, &T::SetShadow).def(false);
    b.prop("PopupMenu", &T::PopupMenu, &T::SetPopupMenu);
    b.prop("Constraints", &T::Constraints, &T::SetConstraints);
    b.prop("DragCursor", &T::DragCursor, &T::SetDragCursor).def(crDrag);
    b.prop("DragMode", &T::DragMode, &T::SetDragMode).def(dmManual);
    b.prop("DragKind", &T::DragKind, &T::SetDragKind).def(dkDrag);
    b.prop("DockSite", &T::DockSite, &T::SetDockSite).def(false);
    b.prop("UseDockManager", &T::UseDockManager, &T::SetUseDockManager).def(false);
    // TQzCustomGrid's getters for both bars call EnsureLayout first. Reading these properties of a
    // grid that uses them can therefore run a layout that an earlier rebuild without rows had put
    // off.
    b.prop("VertScrollBar", &T::VertScrollBar, &T::SetVertScrollBar);
    b.prop("HorzScrollBar", &T::HorzScrollBar, &T::SetHorzScrollBar);
    b.prop("VertScrollBarVis", &T::VertScrollBarVis, &T::SetVertScrollBarVis).def(true);
    b.prop("HorzScrollBarVis", &T::HorzScrollBarVis, &T::SetHorzScrollBarVis).def(true);
    b.prop("SyncScrollBars", &T::SyncScrollBars, &T::SetSyncScrollBars).def(false);
    b.prop("BevelOuter", &T::BevelOuter, &T::SetBevelOuter).def(besSingle);
    b.prop("BevelInner", &T::BevelInner, &T::SetBevelInner).def(besNone);
    b.prop("BorderWidth", &T::BorderWidth, &T::SetBorderWidth).def(0);
    b.prop("Enabled", &T::Enabled, &T::SetEnabled).def(true);
    b.prop("ReadOnly", &T::ReadOnly, &T::SetReadOnly).def(false);
    b.prop("Visible", &T::Visible, &T::SetVisible).def(true);
    b.prop("Privilege", &T::Privilege, &T::SetPrivilege);
    b.prop("TabStop", &T::TabStop, &T::SetTabStop).def(true);
    b.prop("TabOrder", &T::TabOrder, &T::SetTabOrder).def(-1);
    b.prop("ShowHint", &T::ShowHint, &T::SetShowHint);
    b.prop("BandsCfg", &T::BandsCfg, &T::SetBandsCfg);
    b.prop("Bands", &T::Bands, &T::SetBands);
    b.prop("HeaderCfg", &T::HeaderCfg, &T::SetHeaderCfg);
    b.prop("Columns", &T::Columns, &T::SetColumns);
    b.prop("RowsCfg", &T::RowsCfg, &T::SetRowsCfg);
    // With WithGroups false the statement is discarded and never instantiated, so T need not have
    // the member at all; a plain if would still have to compile the name. Each entry carries its
    // own test instead of sharing one block, which keeps it at its place in the order of
    // registration.
    if constexpr (WithGroups) b.prop("GroupSummary", &T::GroupSummary, &T::SetGroupSummary);
    if constexpr (WithGroups) b.prop("TotalSummary", &T::TotalSummary, &T::SetTotalSummary);
    if constexpr (WithGroups) b.prop("Notes", &T::Notes, &T::SetNotes);
    b.prop("Indicator", &T::Indicator, &T::SetIndicator);
    b.prop("InpImage", &T::InpImage, &T::SetInpImage);
    b.prop("InpMemo", &T::InpMemo, &T::SetInpMemo);
    b.prop("InpRichEdit", &T::InpRichEdit, &T::SetInpRichEdit);
    b.prop("InplaceEdit", &T::InplaceEdit, &T::SetInplaceEdit);
    // Order, Grouping and Filter also exist on a column, where they are flags that default to
    // true. Here they are entries of the grid class and state no default, so one must not be
    // copied from the other list.
    b.prop("Order", &T::Order, &T::SetOrder);
    if constexpr (WithGroups) b.prop("Grouping", &T::Grouping, &T::SetGrouping);
    b.prop("AdjustGrid", &T::AdjustGrid, &T::SetAdjustGrid).def(false);
    // The getter is GetDataSource, not DataSource as the pattern of the other entries suggests.
    b.prop("DataSource", &T::GetDataSource, &T::SetDataSource);
    // Published as a text that defaults to empty, while the grid works with an FKeyFields object,
    // updated at the end of each BuildRows run before the events are fired.
    b.prop("KeyFields", &T::KeyFields, &T::SetKeyFields).def("");
    b.prop("SetsGroup", &T::SetsGroup, &T::SetSetsGroup);
    b.prop("SetBGBorder", &T::SetBGBorder, &T::SetSetBGBorder);
    b.prop("Tree", &T::Tree, &T::SetTree);
    b.prop("Text", &T::Text, &T::SetText);
    b.prop("TextEmpty", &T::TextEmpty, &T::SetTextEmpty);
    b.prop("Locators", &T::Locators, &T::SetLocators);
    if constexpr (WithGroups) b.prop("Filter", &T::Filter, &T::SetFilter);
    b.prop("Options", &T::Options, &T::SetOptions);
    b.prop("OptionsEx", &T::OptionsEx, &T::SetOptionsEx);
    b.prop("TimerInplaceInterval", &T::TimerInplaceInterval, &T::SetTimerInplaceInterval).def(250);
    b.prop("ActiveRegistry", &T::ActiveRegistry, &T::SetActiveRegistry).def(true);
    b.prop("ActionEnter", &T::ActionEnter, &T::SetActionEnter).def(true);
    // From here on the entries are events. They are bound by one pointer, to the member itself, so
    // no setter is named and no default stated. Handlers may be left empty: the rebuild tests
    // OnCellExit and OnCellEnter before calling them, and new code that fires an event needs the
    // same test.
    b.prop("OnGetValue", &T::OnGetValue);
    b.prop("OnSetValue", &T::OnSetValue);
    b.prop("OnCalcFields", &T::OnCalcFields);
    // BuildRows calls DoFilterChanged last, after the scroll and cell events. It clears the flag
    // before the call, so a rebuild started from inside it does not repeat the notice.
    if constexpr (WithGroups) b.prop("OnFilterChanged", &T::OnFilterChanged);
    b.prop("OnInpValidate", &T::OnInpValidate);
    b.prop("OnRowChanged", &T::OnRowChanged);
    b.prop("OnSelectedRows", &T::OnSelectedRows);
    b.prop("OnSelectChanged", &T::OnSelectChanged);
    b.prop("BeforeScroll", &T::BeforeScroll);
    b.prop("AfterScroll", &T::AfterScroll);
    b.prop("OnInpChange", &T::OnInpChange);
    b.prop("OnEndEditing", &T::OnEndEditing);
    b.prop("OnRowHeightsChanged", &T::OnRowHeightsChanged);
    b.prop("OnColumnWidthsChanged", &T::OnColumnWidthsChanged);
    b.prop("OnBandWidthsChanged", &T::OnBandWidthsChanged);
    b.prop("OnBandMoved", &T::OnBandMoved);
    b.prop("OnGroupMoved", &T::OnGroupMoved);
    b.prop("OnColumnMoved", &T::OnColumnMoved);
    b.prop("OnCellAttributes", &T::OnCellAttributes);
    b.prop("OnCellAttributesC", &T::OnCellAttributesC);
    b.prop("OnSelectCell", &T::OnSelectCell);
    b.prop("OnCanEditCell", &T::OnCanEditCell);
    b.prop("OnChanging", &T::OnChanging);
    b.prop("OnFilterDialog", &T::OnFilterDialog);
    if constexpr (WithGroups) b.prop("OnFilterMask", &T::OnFilterMask);
    b.prop("OnDrawCell", &T::OnDrawCell);
    b.prop("OnDrawFooter", &T::OnDrawFooter);
    b.prop("OnItemHeight", &T::OnItemHeight);
    b.prop("OnCellHint", &T::OnCellHint);
    b.prop("OnCellDblClick", &T::OnCellDblClick);
    b.prop("OnCellClick", &T::OnCellClick);
    b.prop("OnOrderChanged", &T::OnOrderChanged);
    b.prop("OnCurrencyFormat", &T::OnCurrencyFormat);
    b.prop("OnVisibleButton", &T::OnVisibleButton);
    b.prop("OnClickButton", &T::OnClickButton);
    b.prop("OnInplaceType", &T::OnInplaceType);
    b.prop("OnExpanded", &T::OnExpanded);
    b.prop("OnCollapsed", &T::OnCollapsed);
    b.prop("OnExpanding", &T::OnExpanding);
    b.prop("OnCollapsing", &T::OnCollapsing);
    b.prop("OnCalcSummaries", &T::OnCalcSummaries);
    b.prop("OnInpStartEdit", &T::OnInpStartEdit);
    // After a rebuild this can come without an OnCellExit before it: when no row was focused and
    // one is now, in the same column, there is no old cell to leave. When both are due, the exit
    // comes first. Neither is fired by the rebuild while scroll events are disabled.
    b.prop("OnCellEnter", &T::OnCellEnter);
    b.prop("OnCellExit", &T::OnCellExit);
    b.prop("OnTopRowChanged", &T::OnTopRowChanged);
    b.prop("BeforeCancel", &T::BeforeCancel);
    b.prop("AfterCancel", &T::AfterCancel);
    b.prop("BeforeDelete", &T::BeforeDelete);
    b.prop("AfterDelete", &T::AfterDelete);
    b.prop("BeforeEdit", &T::BeforeEdit);
    b.prop("AfterEdit", &T::AfterEdit);
    b.prop("BeforeInsert", &T::BeforeInsert);
    b.prop("AfterInsert", &T::AfterInsert);
    b.prop("BeforePost", &T::BeforePost);
    b.prop("AfterPost", &T::AfterPost);
    if constexpr (WithGroups) b.prop("OnNewRecord", &T::OnNewRecord);
    // The entries from here to the end are outside the WithGroups switch, so both forms of the
    // grid register them and T must have each of these members.
    b.prop("OnDataSetScroll", &T::OnDataSetScroll);
    b.prop("OnDataSetCancel", &T::OnDataSetCancel);
    b.prop("OnDataSetDelete", &T::OnDataSetDelete);
    b.prop("OnDataSetEdit", &T::OnDataSetEdit);
    b.prop("OnDataSetInsert", &T::OnDataSetInsert);
    b.prop("OnDataSetAppend", &T::OnDataSetAppend);
    b.prop("OnDataSetPost", &T::OnDataSetPost);
    b.prop("BeforeLoadRecord", &T::BeforeLoadRecord);
    b.prop("AfterLoadRecord", &T::AfterLoadRecord);
    b.prop("OnLabelClick", &T::OnLabelClick);
    b.prop("OnLabelDblClick", &T::OnLabelDblClick);
    b.prop("OnClick", &T::OnClick);
    b.prop("OnDblClick", &T::OnDblClick);
    b.prop("OnEnter", &T::OnEnter);
    b.prop("OnExit", &T::OnExit);
    b.prop("OnResize", &T::OnResize);
    b.prop("OnMouseDown", &T::OnMouseDown);
    b.prop("OnMouseMove", &T::OnMouseMove);
    b.prop("OnMouseUp", &T::OnMouseUp);
    b.prop("OnKeyDown", &T::OnKeyDown);
    b.prop("OnKeyPress", &T::OnKeyPress);
    b.prop("OnKeyUp", &T::OnKeyUp);
    b.prop("OnDragDrop", &T::OnDragDrop);
    b.prop("OnDragOver", &T::OnDragOver);
    b.prop("OnEndDrag", &T::OnEndDrag);
    b.prop("OnStartDock", &T::OnStartDock);
    b.prop("OnEndDock", &T::OnEndDock);
    b.prop("OnDockDrop", &T::OnDockDrop);
    b.prop("OnDockOver", &T::OnDockOver);
    b.prop("OnGetSiteInfo", &T::OnGetSiteInfo);
    b.prop("OnUnDock", &T::OnUnDock);
    b.prop("OnConstrainedResize", &T::OnConstrainedResize);
}
