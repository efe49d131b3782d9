/*
 * Declares the property tables of combo boxes through templates, so that one list of names serves
 * each class built on them. PublishComboBoxProperties adds the combo box's own properties and
 * events and ends by calling PublishComboEditProperties, which can also be called alone. Both take
 * the class from the builder's T, and every &T::Name is looked up in that class when the template
 * is instantiated, so a class that lacks one of the members does not compile.
 */
#pragma once
// The published properties of the combo box, shared by the combo boxes built
// on it (the font combo box) so that each publishes all of them.
#include "lib/entry/edit_button_down.h"
#include "lib/lists/combo_box_history.h"
#include "platform/classes/properties.h"
#include "platform/controls/core/menus.h"

// The edit's own published properties that the combo boxes and their pickers
// publish as the edit does, beside those of their lists.
template <class TBuilder>
void PublishComboEditProperties(TBuilder& builder) {
    using T = typename TBuilder::T;
    // None of the names declared here appears in PublishComboBoxProperties, which calls this
    // function; a name added to one must stay out of the other, or a combo box would declare it
    // twice.
    builder.prop("ValueId", &T::ValueId, &T::SetValueId);
    builder.prop("Buttons", &T::Buttons, &T::SetButtons);
    builder.prop("RefValue", &T::RefValue, &T::SetRefValue).def("");
    builder.prop("Borders", &T::Borders, &T::SetBorders);
    builder.prop("EditLines", &T::EditLines, &T::SetEditLines).def(1);
    builder.prop("ButtonDown", &T::ButtonDown, &T::SetButtonDown);
    builder.prop("ActionEnter", &T::ActionEnter, &T::SetActionEnter).def(true);
    builder.prop("RequiredText", &T::RequiredText, &T::SetRequiredText).def("");
    builder.prop("RequiredTextId", &T::RequiredTextId, &T::SetRequiredTextId);
    builder.prop("RequiredOnExit", &T::RequiredOnExit, &T::SetRequiredOnExit).def(true);
    builder.prop("DateTimeNavigation", &T::DateTimeNavigation, &T::SetDateTimeNavigation).def(true);
    builder.prop("AutoSelect", &T::AutoSelect, &T::SetAutoSelect).def(true);
    builder.prop("ShowHint", &T::ShowHint, &T::SetShowHint);
    // From here on the entries are events: they name the member itself and have neither a setter
    // nor a default.
    builder.prop("AfterValidate", &T::AfterValidate);
    builder.prop("OnButtons", &T::OnButtons);
    builder.prop("OnDownClick", &T::OnDownClick);
    builder.prop("OnCurrencyFormat", &T::OnCurrencyFormat);
    builder.prop("OnDrawImage", &T::OnDrawImage);
    builder.prop("OnMeasureImage", &T::OnMeasureImage);
    builder.prop("OnMouseDown", &T::OnMouseDown);
    builder.prop("OnMouseMove", &T::OnMouseMove);
    builder.prop("OnMouseUp", &T::OnMouseUp);
}

// Declares them in `builder`, the table of a font list (sorted by default,
// items not stored) or of another TQzCustomComboBox descendant.
template <class TBuilder>
void PublishComboBoxProperties(TBuilder& builder, bool fontList) {
    using T = typename TBuilder::T;
    // The defaults are written out here apart from the classes that hold the values, so changing
    // an initial value there means checking the matching entry.
    builder.prop("AlignHor", &T::AlignHor, &T::SetAlignHor).def(alhLeft);
    builder.prop("AlignVer", &T::AlignVer, &T::SetAlignVer).def(alvTop);
    builder.prop("DataType", &T::DataType, &T::SetDataType).def(dtyString);
    builder.prop("Mask", &T::Mask, &T::SetMask);
    builder.prop("EnterApply", &T::EnterApply, &T::SetEnterApply).def(false);
    builder.prop("TimeChange", &T::TimeChange, &T::SetTimeChange).def(0);
    builder.prop("ILabel", &T::ILabel, &T::SetILabel);
    builder.prop("CaptionId", &T::CaptionId, &T::SetCaptionId);
    // The published name differs from the accessors: "Text" goes through EditText and
    // SetEditTextGroup, not through the Text() that the key handling reads as the typed text.
    builder.prop("Text", &T::EditText, &T::SetEditTextGroup);
    builder.prop("Image", &T::Image, &T::SetImage);
    // The property itself is called SetBackGround, so the member of that name is the getter and
    // the setter is SetSetBackGround. SetColBox and SetColSelBox are built the same way.
    builder.prop("SetBackGround", &T::SetBackGround, &T::SetSetBackGround);
    builder.prop("SetColBox", &T::SetColBox, &T::SetSetColBox);
    builder.prop("SetColSelBox", &T::SetColSelBox, &T::SetSetColSelBox);
    builder.prop("BorderStyle", &T::BorderStyle, &T::SetBorderStyle).def(ebs3D);
    builder.prop("Transparent", &T::Transparent, &T::SetTransparent).def(false);
    builder.prop("Shadow", &T::Shadow, &T::SetShadow).def(false);
    builder.prop("Hint", &T::Hint, &T::SetHint);
    builder.prop("Margin", &T::Margin, &T::SetMargin).def(2);
    builder.prop("Privilege", &T::Privilege, &T::SetPrivilege);
    builder.prop("ReadOnly", &T::ReadOnly, &T::SetReadOnly).def(false);
    builder.prop("Visible", &T::Visible, &T::SetVisible).def(true);
    builder.prop("Enabled", &T::Enabled, &T::SetEnabled).def(true);
    builder.prop("Required", &T::Required, &T::SetRequired).def(false);
    builder.prop("RequiredName", &T::RequiredName, &T::SetRequiredName).def(true);
    builder.prop("TabStop", &T::TabStop, &T::SetTabStop).def(true);
    builder.prop("TabOrder", &T::TabOrder, &T::SetTabOrder).def(-1);
    // A font list fills its items from the device each time: none are stored.
    builder.prop("Items", &T::Items, &T::SetItems).stored(!fontList);
    // The default follows the kind of list: true for a font list, false for the others. The flag
    // only declares the default here; it does not sort anything.
    builder.prop("Sorted", &T::Sorted, &T::SetSorted).def(fontList);
    builder.prop("AllowGrayed", &T::AllowGrayed, &T::SetAllowGrayed).def(false);
    builder.prop("ModeSelection", &T::ModeSelection, &T::SetModeSelection).def(lmsNormal);
    builder.prop("AlignValues", &T::AlignValues, &T::SetAlignValues).def(alv1Byte);
    // Typed text is accepted through this property, and switching on the history's Active calls
    // ActivateEdition on the combo box, so the two are linked.
    builder.prop("Edition", &T::Edition, &T::SetEdition).def(false);
    builder.prop("ToggleValues", &T::ToggleValues, &T::SetToggleValues).def(false);
    builder.prop("DefaultImage", &T::DefaultImage, &T::SetDefaultImage);
    // This is the combo box's own search, which completes or selects items while typing. The
    // property of the same name inside HistoryList filters the drop-down list instead, and takes
    // precedence in RouteKey when the history is active.
    builder.prop("IncSearch", &T::IncSearch, &T::SetIncSearch).def(false);
    builder.prop("ShowValues", &T::ShowValues, &T::SetShowValues).def(false);
    // These are the settings that ConfigureList copies to the list made at each drop, so a change
    // to them shows at the next drop.
    builder.prop("DownList", &T::DownList, &T::SetDownList);
    builder.prop("HistoryList", &T::HistoryList, &T::SetHistoryList);
    builder.prop("DropDownCount", &T::DropDownCount, &T::SetDropDownCount).def(10);
    builder.prop("OnChange", &T::OnChange);
    builder.prop("OnStartEdit", &T::OnStartEdit);
    builder.prop("OnValidate", &T::OnValidate);
    builder.prop("OnCanModify", &T::OnCanModify);
    builder.prop("OnDrawItem", &T::OnDrawItem);
    builder.prop("OnMeasureItem", &T::OnMeasureItem);
    builder.prop("OnMeasureItemWidth", &T::OnMeasureItemWidth);
    builder.prop("OnDefaultMeasureItem", &T::OnDefaultMeasureItem);
    builder.prop("OnValidateState", &T::OnValidateState);
    // Raised at the start of a drop, before the shown rows are built, which makes it the place to
    // fill Items on demand. OnSelectItemList comes at the other end, after a choice by mouse or
    // Enter.
    builder.prop("OnDownList", &T::OnDownList);
    builder.prop("OnSelectItemList", &T::OnSelectItemList);
    builder.prop("OnLabelClick", &T::OnLabelClick);
    builder.prop("OnLabelDblClick", &T::OnLabelDblClick);
    builder.prop("OnEnter", &T::OnEnter);
    builder.prop("OnExit", &T::OnExit);
    builder.prop("OnKeyDown", &T::OnKeyDown);
    builder.prop("OnKeyPress", &T::OnKeyPress);
    builder.prop("OnKeyUp", &T::OnKeyUp);
    builder.prop("OnClick", &T::OnClick);
    builder.prop("OnDblClick", &T::OnDblClick);
    PublishComboEditProperties(builder);
}
