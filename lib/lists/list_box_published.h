/*
 * Describes the properties and events of a list class to a builder, which names that class as its
 * T. The entries go to the builder one after another as member pointers, with a default chained on
 * where one is given; no component is touched and no state is kept here. The font list flag
 * changes two entries, the storing of the items and the default of the sorting. Values and looks
 * come first, the events close the list.
 */
#pragma once
// The published properties of the list box, shared by the lists built on it
// (the font list box) so that each publishes all of them.
#include "platform/classes/properties.h"
#include "platform/controls/core/menus.h"

// Declares them in `builder`, the table of a font list (sorted by default,
// items not stored) or of another TQzCustomListBox descendant.
template <class TBuilder>
void PublishListBoxProperties(TBuilder& builder, bool fontList) {
    using T = typename TBuilder::T;
    // Each member is taken through T, so a class that lacks one of them, or hides it from this
    // function, fails to compile as soon as the template is used with it.
    builder.prop("DataType", &T::DataType, &T::SetDataType).def(dtyString);
    // A font list fills its items from the device each time: none are stored.
    builder.prop("Items", &T::Items, &T::SetItems).stored(!fontList);
    // The flag itself serves as the default: true for a font list, false for another list.
    builder.prop("Sorted", &T::Sorted, &T::SetSorted).def(fontList);
    builder.prop("AllowGrayed", &T::AllowGrayed, &T::SetAllowGrayed).def(false);
    // Not independent of DataType: outside an update, choosing a mode other than lmsNormal first
    // switches the data type to string.
    builder.prop("ModeSelection", &T::ModeSelection, &T::SetModeSelection).def(lmsNormal);
    // With alvNone, SelectAt assigns the value of the chosen row even in the modes with several
    // checked items.
    builder.prop("AlignValues", &T::AlignValues, &T::SetAlignValues).def(alv1Byte);
    // Decides whether most item changes carry the value along with the current row. A row that
    // leaves the list refreshes the value whatever this says.
    builder.prop("AdjustValue", &T::AdjustValue, &T::SetAdjustValue).def(false);
    builder.prop("Required", &T::Required, &T::SetRequired).def(false);
    builder.prop("Texts", &T::Texts, &T::SetTexts);
    builder.prop("Images", &T::Images, &T::SetImages);
    builder.prop("Checks", &T::Checks, &T::SetChecks);
    builder.prop("IntegralHeight", &T::IntegralHeight, &T::SetIntegralHeight).def(true);
    builder.prop("DropDownCount", &T::DropDownCount, &T::SetDropDownCount).def(0);
    builder.prop("MinItemHeight", &T::MinItemHeight, &T::SetMinItemHeight).def(0);
    // Taken off both sides by the standard drawing, so 3 makes the content 6 narrower.
    builder.prop("InternalLeftRight", &T::InternalLeftRight, &T::SetInternalLeftRight).def(0);
    builder.prop("InternalTopBottom", &T::InternalTopBottom, &T::SetInternalTopBottom).def(0);
    builder.prop("Columns", &T::Columns, &T::SetColumns).def(0);
    builder.prop("ColumnWidth", &T::ColumnWidth, &T::SetColumnWidth).def(0);
    builder.prop("ThumbTrack", &T::ThumbTrack, &T::SetThumbTrack).def(true);
    // When off, the selection is painted only with the focus, or in a drop-down list that shows
    // it.
    builder.prop("AlwaysShowSelection", &T::AlwaysShowSelection, &T::SetAlwaysShowSelection).def(true);
    // Changes the displayed text only; sorting and filtering go on using the description.
    builder.prop("ShowValues", &T::ShowValues, &T::SetShowValues).def(false);
    // The property name itself begins with Set, hence the doubled prefix of its setter.
    // SetBackGround, SetColBox and SetColSelBox follow the same pattern.
    builder.prop("SetColItem", &T::SetColItem, &T::SetSetColItem);
    // Marks the selection with a ring instead of a fill, which costs each row two pixels on every
    // side.
    builder.prop("SelectBorder", &T::SelectBorder, &T::SetSelectBorder).def(false);
    builder.prop("Align", &T::Align, &T::SetAlign).def(alNone);
    builder.prop("AlignHor", &T::AlignHor, &T::SetAlignHor).def(alhLeft);
    builder.prop("AlignVer", &T::AlignVer, &T::SetAlignVer).def(alvTop);
    builder.prop("CaptionId", &T::CaptionId, &T::SetCaptionId);
    builder.prop("ILabel", &T::ILabel, &T::SetILabel);
    builder.prop("Hint", &T::Hint, &T::SetHint);
    builder.prop("MarginLeftRight", &T::MarginLeftRight, &T::SetMarginLeftRight).def(0);
    builder.prop("MarginTopBottom", &T::MarginTopBottom, &T::SetMarginTopBottom).def(0);
    builder.prop("Shadow", &T::Shadow, &T::SetShadow).def(false);
    builder.prop("SetBackGround", &T::SetBackGround, &T::SetSetBackGround);
    builder.prop("BevelInner", &T::BevelInner, &T::SetBevelInner).def(besNone);
    builder.prop("BevelOuter", &T::BevelOuter, &T::SetBevelOuter).def(bes3DBottom);
    builder.prop("BorderWidth", &T::BorderWidth, &T::SetBorderWidth).def(0);
    builder.prop("Transparent", &T::Transparent, &T::SetTransparent).def(false);
    builder.prop("SetColBox", &T::SetColBox, &T::SetSetColBox);
    builder.prop("SetColSelBox", &T::SetColSelBox, &T::SetSetColSelBox);
    builder.prop("SyncScrollBars", &T::SyncScrollBars, &T::SetSyncScrollBars).def(false);
    builder.prop("Privilege", &T::Privilege, &T::SetPrivilege);
    builder.prop("Visible", &T::Visible, &T::SetVisible).def(true);
    builder.prop("Enabled", &T::Enabled, &T::SetEnabled).def(true);
    builder.prop("ReadOnly", &T::ReadOnly, &T::SetReadOnly).def(false);
    builder.prop("TabOrder", &T::TabOrder, &T::SetTabOrder).def(-1);
    builder.prop("TabStop", &T::TabStop, &T::SetTabStop).def(true);
    builder.prop("PopupMenu", &T::PopupMenu, &T::SetPopupMenu);
    builder.prop("ShowHint", &T::ShowHint, &T::SetShowHint);
    builder.prop("Constraints", &T::Constraints, &T::SetConstraints);
    builder.prop("DragCursor", &T::DragCursor, &T::SetDragCursor).def(crDrag);
    builder.prop("DragMode", &T::DragMode, &T::SetDragMode).def(dmManual);
    // From here on the entries are events, given by their member alone, without setter or default.
    builder.prop("OnCanModify", &T::OnCanModify);
    builder.prop("OnStartEdit", &T::OnStartEdit);
    // Raised while a value change is under way; an exception from the handler brings the old value
    // back.
    builder.prop("OnValidate", &T::OnValidate);
    builder.prop("OnValidateState", &T::OnValidateState);
    // Replaces the mark, image and text of a row. The background and the focus rectangle are still
    // painted around it.
    builder.prop("OnDrawItem", &T::OnDrawItem);
    builder.prop("OnMeasureItem", &T::OnMeasureItem);
    builder.prop("OnDefaultMeasureItem", &T::OnDefaultMeasureItem);
    builder.prop("OnDisplayText", &T::OnDisplayText);
    builder.prop("OnLabelClick", &T::OnLabelClick);
    builder.prop("OnLabelDblClick", &T::OnLabelDblClick);
    builder.prop("OnClick", &T::OnClick);
    builder.prop("OnDblClick", &T::OnDblClick);
    builder.prop("OnEnter", &T::OnEnter);
    builder.prop("OnExit", &T::OnExit);
    builder.prop("OnKeyDown", &T::OnKeyDown);
    builder.prop("OnKeyPress", &T::OnKeyPress);
    builder.prop("OnKeyUp", &T::OnKeyUp);
    builder.prop("OnMouseDown", &T::OnMouseDown);
    builder.prop("OnMouseMove", &T::OnMouseMove);
    builder.prop("OnMouseUp", &T::OnMouseUp);
    builder.prop("OnDragDrop", &T::OnDragDrop);
    builder.prop("OnDragOver", &T::OnDragOver);
    builder.prop("OnEndDrag", &T::OnEndDrag);
    builder.prop("OnStartDrag", &T::OnStartDrag);
}
