/*
 * Three function templates register the published properties that the pickers share, one prop call
 * per name, on the property table handed in as b. The member pointers are taken from T, the class
 * the table belongs to, so a class that lacks one of the named members does not compile. A list
 * picker's table calls the selection template and the general list template, whose names do not
 * overlap. The combo template covers the selection settings itself and then passes the table on to
 * PublishComboEditProperties. A list that needs other selection defaults registers those names in
 * its own table and calls the general template alone.
 */
#pragma once
// The published properties the pickers take over from the list box and the
// combo box, without the caption label's click events; each picker's table
// adds its data type, its selection settings and its own properties.
#include "lib/controls/label_caption.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/foundation/privileges/privileges_reference.h"
#include "lib/foundation/references/set_references.h"
#include "lib/lists/combo_box.h"
#include "lib/lists/combo_box_published.h"
#include "lib/lists/combo_box_history.h"
#include "lib/lists/list_box.h"
#include "platform/classes/properties.h"
#include "platform/controls/core/menus.h"

// Everything of TQzListBox but DataType, ModeSelection, AllowGrayed,
// AlignValues, Required, AlwaysShowSelection, SelectBorder, OnDisplayText and the label's
// click events.
template <class B>
void PublishListPickerProperties(B& b) {
    using T = typename B::T;
    b.prop("Items", &T::Items, &T::SetItems);
    b.prop("Sorted", &T::Sorted, &T::SetSorted).def(false);
    b.prop("AdjustValue", &T::AdjustValue, &T::SetAdjustValue).def(false);
    b.prop("Texts", &T::Texts, &T::SetTexts);
    b.prop("Images", &T::Images, &T::SetImages);
    b.prop("Checks", &T::Checks, &T::SetChecks);
    b.prop("IntegralHeight", &T::IntegralHeight, &T::SetIntegralHeight).def(true);
    // The list template gives 0 here, while the combo template gives 10 under the same name, so
    // the two entries cannot be merged into one shared helper as they stand.
    b.prop("DropDownCount", &T::DropDownCount, &T::SetDropDownCount).def(0);
    b.prop("MinItemHeight", &T::MinItemHeight, &T::SetMinItemHeight).def(0);
    b.prop("InternalLeftRight", &T::InternalLeftRight, &T::SetInternalLeftRight).def(0);
    b.prop("InternalTopBottom", &T::InternalTopBottom, &T::SetInternalTopBottom).def(0);
    b.prop("Columns", &T::Columns, &T::SetColumns).def(0);
    b.prop("ColumnWidth", &T::ColumnWidth, &T::SetColumnWidth).def(0);
    b.prop("ThumbTrack", &T::ThumbTrack, &T::SetThumbTrack).def(true);
    b.prop("ShowValues", &T::ShowValues, &T::SetShowValues).def(false);
    // The property's own name begins with Set, so the member that looks like a setter is the
    // getter, and the setter carries the word twice. SetBackGround, SetColBox and SetColSelBox
    // follow the same pattern; swapping the two pointers is an easy slip.
    b.prop("SetColItem", &T::SetColItem, &T::SetSetColItem);
    b.prop("Align", &T::Align, &T::SetAlign).def(alNone);
    b.prop("AlignHor", &T::AlignHor, &T::SetAlignHor).def(alhLeft);
    b.prop("AlignVer", &T::AlignVer, &T::SetAlignVer).def(alvTop);
    b.prop("CaptionId", &T::CaptionId, &T::SetCaptionId);
    // The label is published as an object here. Its click events are left to the tables that want
    // them, as the privileges list does with OnLabelClick and OnLabelDblClick.
    b.prop("ILabel", &T::ILabel, &T::SetILabel);
    b.prop("Hint", &T::Hint, &T::SetHint);
    b.prop("MarginLeftRight", &T::MarginLeftRight, &T::SetMarginLeftRight).def(0);
    b.prop("MarginTopBottom", &T::MarginTopBottom, &T::SetMarginTopBottom).def(0);
    b.prop("Shadow", &T::Shadow, &T::SetShadow).def(false);
    b.prop("SetBackGround", &T::SetBackGround, &T::SetSetBackGround);
    b.prop("BevelInner", &T::BevelInner, &T::SetBevelInner).def(besNone);
    b.prop("BevelOuter", &T::BevelOuter, &T::SetBevelOuter).def(bes3DBottom);
    b.prop("BorderWidth", &T::BorderWidth, &T::SetBorderWidth).def(0);
    b.prop("Transparent", &T::Transparent, &T::SetTransparent).def(false);
    b.prop("SetColBox", &T::SetColBox, &T::SetSetColBox);
    b.prop("SetColSelBox", &T::SetColSelBox, &T::SetSetColSelBox);
    b.prop("SyncScrollBars", &T::SyncScrollBars, &T::SetSyncScrollBars).def(false);
    b.prop("Privilege", &T::Privilege, &T::SetPrivilege);
    b.prop("Visible", &T::Visible, &T::SetVisible).def(true);
    b.prop("Enabled", &T::Enabled, &T::SetEnabled).def(true);
    b.prop("ReadOnly", &T::ReadOnly, &T::SetReadOnly).def(false);
    b.prop("TabOrder", &T::TabOrder, &T::SetTabOrder).def(-1);
    b.prop("TabStop", &T::TabStop, &T::SetTabStop).def(true);
    b.prop("PopupMenu", &T::PopupMenu, &T::SetPopupMenu);
    b.prop("ShowHint", &T::ShowHint, &T::SetShowHint);
    b.prop("Constraints", &T::Constraints, &T::SetConstraints);
    b.prop("DragCursor", &T::DragCursor, &T::SetDragCursor).def(crDrag);
    b.prop("DragMode", &T::DragMode, &T::SetDragMode).def(dmManual);
    // From here on the entries are events: a single member pointer stands for the handler, with no
    // setter and no default beside it.
    b.prop("OnCanModify", &T::OnCanModify);
    b.prop("OnStartEdit", &T::OnStartEdit);
    b.prop("OnValidate", &T::OnValidate);
    b.prop("OnValidateState", &T::OnValidateState);
    b.prop("OnDrawItem", &T::OnDrawItem);
    b.prop("OnMeasureItem", &T::OnMeasureItem);
    b.prop("OnDefaultMeasureItem", &T::OnDefaultMeasureItem);
    b.prop("OnClick", &T::OnClick);
    b.prop("OnDblClick", &T::OnDblClick);
    b.prop("OnEnter", &T::OnEnter);
    b.prop("OnExit", &T::OnExit);
    b.prop("OnKeyDown", &T::OnKeyDown);
    b.prop("OnKeyPress", &T::OnKeyPress);
    b.prop("OnKeyUp", &T::OnKeyUp);
    b.prop("OnMouseDown", &T::OnMouseDown);
    b.prop("OnMouseMove", &T::OnMouseMove);
    b.prop("OnMouseUp", &T::OnMouseUp);
}

// The list pickers' selection settings, with the list box's defaults.
template <class B>
void PublishListPickerSelection(B& b, TQzDataType dataType) {
    using T = typename B::T;
    // The caller chooses the default because the pickers differ in it. It has to agree with the
    // type the picker's constructor sets: the image list passes dtyInteger here and calls
    // SetDataType(dtyInteger) when it is made.
    b.prop("DataType", &T::DataType, &T::SetDataType).def(dataType);
    // These defaults suit a list with plain selection. The privileges list works with lmsCheck,
    // grayed states and alv4Byte, so it does not call this template and names the settings in its
    // own table.
    b.prop("ModeSelection", &T::ModeSelection, &T::SetModeSelection).def(lmsNormal);
    b.prop("AllowGrayed", &T::AllowGrayed, &T::SetAllowGrayed).def(false);
    b.prop("AlignValues", &T::AlignValues, &T::SetAlignValues).def(alv1Byte);
    b.prop("Required", &T::Required, &T::SetRequired).def(false);
    b.prop("AlwaysShowSelection", &T::AlwaysShowSelection, &T::SetAlwaysShowSelection).def(true);
    b.prop("SelectBorder", &T::SelectBorder, &T::SetSelectBorder).def(true);
    b.prop("OnDisplayText", &T::OnDisplayText);
}

// Everything of TQzComboBox but DataType, Edition, OnMeasureItemWidth and
// the label's click events.
template <class B>
void PublishComboPickerProperties(B& b, TQzDataType dataType) {
    using T = typename B::T;
    b.prop("AlignHor", &T::AlignHor, &T::SetAlignHor).def(alhLeft);
    b.prop("AlignVer", &T::AlignVer, &T::SetAlignVer).def(alvTop);
    // DataType and the selection settings further down are part of this template, so a combo's
    // table must not call PublishListPickerSelection as well, or it would register the same names
    // twice.
    b.prop("DataType", &T::DataType, &T::SetDataType).def(dataType);
    b.prop("Mask", &T::Mask, &T::SetMask);
    b.prop("EnterApply", &T::EnterApply, &T::SetEnterApply).def(false);
    b.prop("TimeChange", &T::TimeChange, &T::SetTimeChange).def(0);
    b.prop("ILabel", &T::ILabel, &T::SetILabel);
    b.prop("CaptionId", &T::CaptionId, &T::SetCaptionId);
    // The published name differs from the members behind it: Text reads EditText and writes
    // through SetEditTextGroup. Renaming either member must leave the string as it is, since the
    // string is the name the property is known by.
    b.prop("Text", &T::EditText, &T::SetEditTextGroup);
    b.prop("Image", &T::Image, &T::SetImage);
    b.prop("SetBackGround", &T::SetBackGround, &T::SetSetBackGround);
    b.prop("SetColBox", &T::SetColBox, &T::SetSetColBox);
    b.prop("SetColSelBox", &T::SetColSelBox, &T::SetSetColSelBox);
    b.prop("BorderStyle", &T::BorderStyle, &T::SetBorderStyle).def(ebs3D);
    b.prop("Transparent", &T::Transparent, &T::SetTransparent).def(false);
    b.prop("Shadow", &T::Shadow, &T::SetShadow).def(false);
    b.prop("Hint", &T::Hint, &T::SetHint);
    // The combo has one margin with a default of 2, where the list template has a horizontal and a
    // vertical one, both with 0.
    b.prop("Margin", &T::Margin, &T::SetMargin).def(2);
    b.prop("Privilege", &T::Privilege, &T::SetPrivilege);
    b.prop("ReadOnly", &T::ReadOnly, &T::SetReadOnly).def(false);
    b.prop("Visible", &T::Visible, &T::SetVisible).def(true);
    b.prop("Enabled", &T::Enabled, &T::SetEnabled).def(true);
    b.prop("Required", &T::Required, &T::SetRequired).def(false);
    // This default is true although Required itself defaults to false, so the two flags must not
    // be taken for a pair with equal defaults.
    b.prop("RequiredName", &T::RequiredName, &T::SetRequiredName).def(true);
    b.prop("TabStop", &T::TabStop, &T::SetTabStop).def(true);
    b.prop("TabOrder", &T::TabOrder, &T::SetTabOrder).def(-1);
    b.prop("Items", &T::Items, &T::SetItems);
    b.prop("Sorted", &T::Sorted, &T::SetSorted).def(false);
    b.prop("AllowGrayed", &T::AllowGrayed, &T::SetAllowGrayed).def(false);
    b.prop("ModeSelection", &T::ModeSelection, &T::SetModeSelection).def(lmsNormal);
    b.prop("AlignValues", &T::AlignValues, &T::SetAlignValues).def(alv1Byte);
    b.prop("ToggleValues", &T::ToggleValues, &T::SetToggleValues).def(false);
    b.prop("DefaultImage", &T::DefaultImage, &T::SetDefaultImage);
    b.prop("IncSearch", &T::IncSearch, &T::SetIncSearch).def(false);
    b.prop("ShowValues", &T::ShowValues, &T::SetShowValues).def(false);
    b.prop("HistoryList", &T::HistoryList, &T::SetHistoryList);
    // Ten here against 0 in the list template.
    b.prop("DropDownCount", &T::DropDownCount, &T::SetDropDownCount).def(10);
    b.prop("OnChange", &T::OnChange);
    b.prop("OnStartEdit", &T::OnStartEdit);
    b.prop("OnValidate", &T::OnValidate);
    b.prop("OnCanModify", &T::OnCanModify);
    b.prop("OnDrawItem", &T::OnDrawItem);
    b.prop("OnMeasureItem", &T::OnMeasureItem);
    b.prop("OnDefaultMeasureItem", &T::OnDefaultMeasureItem);
    b.prop("OnValidateState", &T::OnValidateState);
    b.prop("OnDownList", &T::OnDownList);
    b.prop("OnSelectItemList", &T::OnSelectItemList);
    b.prop("OnEnter", &T::OnEnter);
    b.prop("OnExit", &T::OnExit);
    b.prop("OnKeyDown", &T::OnKeyDown);
    b.prop("OnKeyPress", &T::OnKeyPress);
    b.prop("OnKeyUp", &T::OnKeyUp);
    b.prop("OnClick", &T::OnClick);
    b.prop("OnDblClick", &T::OnDblClick);
    // The last group comes from a template shared through combo_box_published.h. It receives the
    // same table, so T must offer the members named there too, and a name registered above should
    // not be added there again.
    PublishComboEditProperties(b);
}
