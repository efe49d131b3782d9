// The custom filter dialog: two operator combo boxes, two operand editors of
// the column's kind, the AND/OR joiner, OK and Cancel. The operand editors
// are made per use, as the column decides what they are.
#include "lib/grid/grid_filter_dialog.h"

#include "lib/application/form_companion.h"
#include "lib/bars/radio_group.h"
#include "lib/controls/button.h"
#include "lib/controls/label.h"
#include "lib/dialogs/dialog_frame.h"
#include "lib/entry/edit.h"
#include "lib/entry/edit_button_down.h"
#include "lib/foundation/masks/mask_info.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/grid/grid.h"
#include "lib/grid/grid_column.h"
#include "lib/grid/grid_filter_list.h"
#include "lib/grid/grid_filter_settings.h"
#include "lib/grid/grid_inplace_settings.h"
#include "lib/grid/grid_masks.h"
#include "lib/groups/control_text_groups.h"
#include "lib/groups/shape_groups.h"
#include "lib/lists/combo_box.h"
#include "lib/panels/custom_panel.h"
#include "lib/panels/image_form.h"
#include "platform/rtl/scope_exit.h"

QZ_DEFINE_CLASS(TFrGridFilter)

namespace {

// The operator items of the two combo boxes, in the order they appear.
struct TFilterOperatorItem {
    // The item's value in the combo box, by which operators are looked up; LabelId picks its text
    // from the "System" labels.
    const char* Value;
    Integer LabelId;
    TQzGridFilterOperator Operator;
};

// The order here is only the order on screen. "8" stands before "6" and "7", so look items up by
// value and never by position.
const TFilterOperatorItem FilterOperatorItems[] = {
    {"0", 109, gfoEqual},     {"1", 110, gfoNotEqual}, {"2", 111, gfoLess},
    {"3", 112, gfoLessEqual}, {"4", 113, gfoGreater},  {"5", 114, gfoGreaterEqual},
    {"8", 220, gfoContains},  {"6", 117, gfoBlanks},   {"7", 118, gfoNonBlanks},
};

// The second combo's "6" stands for no second condition.
const char* const NoSecondCondition = "6";
// Execute finds the item by this value to show or hide it.
const char* const ContainsItem = "8";

// The way back from an operator to an item's value. No operator becomes "6" in the second combo
// but "0" in the first, so a column without a filter opens the dialog on the equal operator.
String OperatorItemValue(TQzGridFilterOperator op, bool second) {
    if (second && op == gfoNone) return NoSecondCondition;
    if (op == gfoNone) return "0";
    for (const TFilterOperatorItem& item : FilterOperatorItems)
        if (item.Operator == op) return item.Value;
    // An operator missing from the table selects no item.
    return String();
}

// The inverse of OperatorItemValue for what the user picked. "8" gives gfoContains in both combos,
// while "6" gives gfoBlanks in the first and gfoNone in the second. A null or unknown value gives
// gfoNone.
TQzGridFilterOperator OperatorOfItem(const Variant& value, bool second) {
    const String text = VarIsNull(value) ? String() : VarToStr(value);
    // Has to come before the table search, which would read "6" as gfoBlanks.
    if (second && text == NoSecondCondition) return gfoNone;
    for (const TFilterOperatorItem& item : FilterOperatorItems)
        if (text == item.Value) return item.Operator;
    return gfoNone;
}

bool NeedsNoOperand(TQzGridFilterOperator op) { return op == gfoBlanks || op == gfoNonBlanks; }

// The operators that leave one end of a range open. UpdateEnabled offers a second condition for
// these alone.
bool IsRangeOperator(TQzGridFilterOperator op) {
    return op == gfoLess || op == gfoLessEqual || op == gfoGreater || op == gfoGreaterEqual;
}

void CopyComboItems(TQzComboBox& target, const TQzCustomComboBox& source) {
    TQzComboBoxItems* items = target.Items();
    items->BeginUpdate();
    // Ends the update even if copying an item throws, so the list is not left locked.
    const TScopeExit endUpdate([items] { items->EndUpdate(); });
    for (Integer i = 0; i < source.Items()->Count(); ++i) items->Add()->Assign(source.Items()->Items(i));
}

void AddCheckItem(TQzComboBox& target, const String& value, TQzMemoryLabel* text) {
    TQzStateItem* item = target.Items()->Add();
    item->SetValue(value);
    item->DescriptionId()->Assign(text);
}

}  // namespace

// Builds every control that does not depend on the column. They are owned by the form and go with
// it. The operand editors stay null until Execute knows the column, which is why UpdateEnabled and
// DoShow test for them.
TFrGridFilter::TFrGridFilter(TComponent* owner) : TForm(owner) {
    SetName("FrGridFilter");
    SetCaption("Custom Filter");
    SetBorderIcons(TBorderIcons{biSystemMenu});
    SetBorderStyle(bsSingle);
    SetClientWidth(354);
    SetClientHeight(112);
    SetKeyPreview(true);
    SetScaled(false);
    SetShowHint(true);
    SetPixelsPerInch(96);

    const TQzDialogFrame parts = CreateDialogFrame(*this, "Custom Filter");
    FCForm = parts.CForm;
    FCForm->SetStyle(fmsSingle);
    FCForm->SetBorderIcons(TBorderIcons{biSystemMenu});
    FFrame = parts.Frame;
    FFrame->Header()->SetMarginAfterTitle(0);
    FFrame->Header()->SetTitleHeight(0);
    FFrame->SetSyncCommonWnds(true);
    FPanel = parts.Panel;

    FLaColumn = new TQzLabel(this);
    FLaColumn->SetName("LaColumn");
    FLaColumn->BeginUpdate();
    FLaColumn->SetAutoSize(false);
    FLaColumn->SetBounds(4, 4, 345, 21);
    FLaColumn->Shape()->SetVisible(true);
    FLaColumn->Shape()->SetBorderStyle(bos3D);
    FLaColumn->Shape()->SetDown(true);
    FLaColumn->Shape()->Brush()->SetStyle(brsClear);
    FLaColumn->SetMarginLeftRight(5);
    FLaColumn->SetShowHint(true);
    FLaColumn->SetParent(FPanel);
    FLaColumn->EndUpdate();

    FCbOperator1 = NewOperatorCombo("CbOperator1", 32, false);
    FCbOperator2 = NewOperatorCombo("CbOperator2", 56, true);

    FRgJoiner = new TQzRadioGroup(this);
    FRgJoiner->SetName("RgJoiner");
    FRgJoiner->Title()->SetCaption("");
    FRgJoiner->SetParent(FPanel);
    FRgJoiner->SetBounds(20, 84, 97, 25);
    FRgJoiner->SetColumns(2);
    FRgJoiner->SetBorderStyle(bbsNone);
    FRgJoiner->SetTransparent(true);
    FRgJoiner->SetShowHint(true);
    for (const char* joiner : {"AND", "OR"}) {
        TQzRadioGroupItem* item = FRgJoiner->Items()->Add();
        // AND is stored as "0" and OR as "1". FillFromColumn and ApplyToColumn rely on these
        // values, not on the captions.
        item->SetValue(joiner[0] == 'A' ? "0" : "1");
        item->SetDescription(joiner);
    }
    // Provisional, like the other tab orders set during construction: Execute numbers the combos
    // again once the operand editors exist.
    FRgJoiner->SetTabOrder(2);

    FBtOk = new TQzBitBtn(this);
    FBtOk->SetName("BtOk");
    FBtOk->SetParent(FPanel);
    FBtOk->SetBounds(184, 84, 81, 25);
    FBtOk->SetKind(bkiOK);
    // Closes the modal form with the one result on which Execute applies the filter.
    FBtOk->SetModalResult(mrOk);
    FBtOk->SetDefault(true);
    FBtOk->Image()->SetVisible(false);
    FBtOk->CaptionId()->SetLabel("System", 3);
    FBtOk->SetTabStop(true);
    FBtOk->SetTabOrder(3);
    FBtCancel = new TQzBitBtn(this);
    FBtCancel->SetName("BtCancel");
    FBtCancel->SetParent(FPanel);
    FBtCancel->SetBounds(268, 84, 81, 25);
    FBtCancel->SetKind(bkiCancel);
    FBtCancel->SetModalResult(mrCancel);
    FBtCancel->SetCancel(true);
    FBtCancel->Image()->SetVisible(false);
    FBtCancel->CaptionId()->SetLabel("System", 4);
    FBtCancel->SetTabOrder(4);
}

// Makes one of the two operator combos. The second differs in its item for "6", in lacking the
// non-blanks item and in its tab order.
TQzComboBox* TFrGridFilter::NewOperatorCombo(const char* name, Integer top, bool second) {
    auto* combo = new TQzComboBox(this);
    combo->SetName(name);
    combo->BeginUpdate();
    combo->SetBounds(4, top, 133, 19);
    combo->ILabel()->SetVisible(false);
    combo->DownList()->Checks()->Text()->SetUnChecked("Inactive");
    combo->DownList()->Checks()->Text()->SetGrayed("Undefine");
    combo->DownList()->Checks()->Text()->SetChecked("Active");
    combo->DownList()->SetBevelOuter(bes3DBottom);
    combo->DownList()->SetSyncScrollBars(false);
    combo->DownList()->SetMarginLeftRight(1);
    combo->DownList()->SetMarginTopBottom(1);
    combo->SetShowHint(true);
    for (const TFilterOperatorItem& entry : FilterOperatorItems) {
        const bool noSecond = String(entry.Value) == NoSecondCondition;
        // A second condition cannot test for blanks: the non-blanks item is left out, and "6",
        // which would be blanks, is kept as "-" for no condition.
        if (second && entry.Operator == gfoNonBlanks) continue;
        TQzStateItem* item = combo->Items()->Add();
        item->SetValue(entry.Value);
        if (second && noSecond) item->SetDescription("-");
        else item->DescriptionId()->SetLabel("System", entry.LabelId);
    }
    // Every new choice updates which controls are usable. Capturing the form is sound because the
    // form owns the combo.
    combo->OnValidate = [this](TObject*) { UpdateEnabled(); };
    combo->SetParent(FPanel);
    combo->EndUpdate();
    combo->SetTabOrder(second ? 1 : 0);
    return combo;
}

// Makes an operand editor that fits the column: a combo for check box and combo box columns, a
// plain edit for the rest. It reads FColumn, so Execute sets that first.
TQzCustomEdit* TFrGridFilter::NewOperandEditor(const char* name, Integer top) {
    TQzCustomEdit* editor = nullptr;
    const TQzGridInplaceType kind = FColumn->InplaceType();
    if (kind == gitCheckBox || kind == gitComboBox) {
        auto* combo = new TQzComboBox(this);
        if (kind == gitCheckBox) {
            // Offers the column's own stored values under its own texts, so the operand compares
            // with what the cells hold. The grayed state is listed only when the column allows it.
            TQzGridInpCheckBox* values = FColumn->InpCheckBox();
            AddCheckItem(*combo, values->ValueUnChecked(), values->DisUnCheckedId());
            if (values->AllowGrayed()) AddCheckItem(*combo, values->ValueGrayed(), values->DisGrayedId());
            AddCheckItem(*combo, values->ValueChecked(), values->DisCheckedId());
        } else if (const auto* source = dynamic_cast<const TQzCustomComboBox*>(FColumn->InplaceEdit())) {
            // The items are copied because the column's editor stays in use by the grid. A combo
            // column whose editor is of another class gets an empty list.
            CopyComboItems(*combo, *source);
        }
        editor = combo;
    } else {
        editor = new TQzEdit(this);
    }
    editor->SetName(name);
    editor->BeginUpdate();
    editor->SetBounds(144, top, 205, 19);
    editor->ILabel()->SetVisible(false);
    // Data type and mask are set before any value, so that the operand is read and shown the way
    // the column does it.
    editor->SetDataType(FColumn->DataType());
    editor->SetMask(FColumn->Mask());
    editor->PutValue(Null());
    editor->SetParent(FPanel);
    editor->EndUpdate();
    return editor;
}

// Adds a calendar or calculator button to both operands where the column's type calls for one.
// Testing the first editor is enough, as both are made by the same rule.
void TFrGridFilter::AddSideButtons() {
    if (!dynamic_cast<TQzEdit*>(FEdOperand1)) return;
    const TQzDataType type = FColumn->DataType();
    TQzEditButtons buttons;
    // A date and time column whose mask shows no date parts gets no calendar.
    if (type == dtyDateTime && HasDateParts(FEdOperand1->MaskInfo())) buttons.Include(edbCalendar);
    else if (type == dtyInteger || type == dtyCurrency || type == dtyDouble) buttons.Include(edbCalculator);
    if (buttons.Empty()) return;
    TQzEditBtns* sides = FEdOperand1->Buttons();
    sides->SetButtons(buttons);
    // The editor gives up the room its button takes, so the right edge stays in place. The button
    // set comes first because the width of the sides is read here: 205 with sides of 18 and a
    // spacing of 2 leaves 185.
    FEdOperand1->SetWidth(FEdOperand1->Width() - sides->Width() - sides->Spacing());
    FEdOperand2->SetWidth(FEdOperand1->Width());
    FEdOperand2->Buttons()->SetButtons(buttons);
}

void TFrGridFilter::FillFromColumn() {
    // Any joiner other than gfxOr is shown as AND.
    FRgJoiner->SetValue(Variant(FColumn->FilterOperator() == gfxOr ? "1" : "0"));
    FCbOperator1->SetValue(Variant(OperatorItemValue(FColumn->FilterOperator1(), false)));
    FEdOperand1->PutValue(FColumn->FilterOperand1());
    const TQzGridFilterOperator op2 = FColumn->FilterOperator2();
    // The second combo has no items for blanks and non-blanks, and its "6" would wrongly read as
    // no condition, so such an operator leaves the combo empty.
    FCbOperator2->SetValue(NeedsNoOperand(op2) ? Null() : Variant(OperatorItemValue(op2, true)));
    FEdOperand2->PutValue(FColumn->FilterOperand2());
}

// Copies the grid's dialog settings onto the controls. The button widths are set in the loop,
// before the places below are worked out from them.
void TFrGridFilter::ApplyLook() {
    TQzGridFilterDlg* look = FColumn->GetGrid()->Filter()->FilterDlg();
    FFrame->SetSetBackGround(look->SetBackGround());
    FLaColumn->SetSetBackGround(look->SetBGTitle());
    FLaColumn->Text()->SetSetColText(look->SetColTitle());
    for (TQzBitBtn* button : {FBtOk, FBtCancel}) {
        button->SetSetBackGround(look->SetBGButtons());
        button->Text()->SetSetColText(look->SetColBtnsText());
        button->Shape()->SetShape(look->ButtonsShape()->Shape());
        button->Shape()->SetReflection(look->ButtonsShape()->Reflection());
        button->Shape()->SetOrientation(look->ButtonsShape()->Orientation());
        button->SetFlat(look->ButtonsFlat());
        button->SetWidth(look->ButtonsWidth());
    }
    for (TQzComboBox* combo : {FCbOperator1, FCbOperator2}) combo->ButtonDown()->SetSetBackGround(look->SetBGButtons());
    FRgJoiner->Texts()->SetSetColText(look->SetColText());
    // Cancel is placed first, as OK is placed from its left edge. With a client width of 354 and
    // buttons of 81, Cancel lands at 268 and OK at 182.
    FBtCancel->SetLeft(FPanel->ClientWidth() - 5 - FBtCancel->Width());
    FBtOk->SetLeft(FBtCancel->Left() - 5 - FBtOk->Width());
}

// Derives what is usable from the two operators. With "greater" first and "-" second, the second
// combo is enabled while its operand and the joiner are not; with "equal" first, the whole second
// condition is disabled.
void TFrGridFilter::UpdateEnabled() {
    // The combos exist before the operand editors do, so a validation may arrive when there is
    // nothing to enable yet.
    if (!FEdOperand1) return;
    const TQzGridFilterOperator op1 = OperatorOfItem(FCbOperator1->Value(), false);
    const bool secondAsked = IsRangeOperator(op1);
    const bool secondOperand = secondAsked && VarToStr(FCbOperator2->Value()) != NoSecondCondition;
    FEdOperand1->SetEnabled(!NeedsNoOperand(op1));
    FCbOperator2->SetEnabled(secondAsked);
    FEdOperand2->SetEnabled(secondOperand);
    FRgJoiner->SetEnabled(secondOperand);
}

// Runs once per dialog object, as each call makes new operand editors under fixed names. FColumn
// is set first because the steps that follow read it.
bool TFrGridFilter::Execute(TQzCustomGridColumn* column) {
    FColumn = column;
    FCForm->CaptionId()->SetLabel("System", 121);
    FLaColumn->SetValue(Variant(column->Caption()));
    FEdOperand1 = NewOperandEditor("EdOperand1", 32);
    FEdOperand2 = NewOperandEditor("EdOperand2", 56);
    TQzCustomGrid* grid = column->GetGrid();
    // "Contains" is offered only for text columns, and only when all records are loaded or the
    // setup asks for SQL syntax.
    const bool contains = column->DataType() == dtyString && (grid->LoadAllRecords() || SetupWantsSqlSyntax());
    // The item is hidden, not removed. It must be present in both combos, since the result of the
    // search is used unchecked.
    for (TQzComboBox* combo : {FCbOperator1, FCbOperator2})
        combo->Items()->FindByValue(ContainsItem)->SetVisible(contains);
    // Tab now runs condition by condition: operator, operand, then the second pair.
    FCbOperator1->SetTabOrder(0);
    FEdOperand1->SetTabOrder(1);
    FCbOperator2->SetTabOrder(2);
    FEdOperand2->SetTabOrder(3);
    // Filling comes before UpdateEnabled, which decides from the combos' values.
    FillFromColumn();
    ApplyLook();
    AddSideButtons();
    UpdateEnabled();
    // Closing in any other way leaves the column's filter untouched.
    if (ShowModal() != mrOk) return false;
    ApplyToColumn();
    return true;
}

// Turns the controls back into a filter. On the early return the column keeps the filter it had,
// though Execute still returns true.
void TFrGridFilter::ApplyToColumn() {
    const TQzGridFilterOperator op1 = OperatorOfItem(FCbOperator1->Value(), false);
    // Blanks and non-blanks need no operand; any other condition without one
    // would keep no row, so it is not applied.
    if (VarIsNull(FEdOperand1->Value()) && !NeedsNoOperand(op1)) return;
    const TQzGridFilterOperatorEx joiner = VarToStr(FRgJoiner->Value()) == "1" ? gfxOr : gfxAnd;
    const Variant operand2 = FEdOperand2->Value();
    // A second operator without an operand is dropped, whatever the combo says.
    const TQzGridFilterOperator op2 = VarIsNull(operand2) ? gfoNone : OperatorOfItem(FCbOperator2->Value(), true);
    SetColumnFilter(*FColumn->GetGrid(), *FColumn, {joiner, op1, FEdOperand1->Value(), op2, operand2, true});
}

void TFrGridFilter::DoShow() {
    TForm::DoShow();
    // The form may be shown without Execute, and then it has no operands.
    if (!FEdOperand1) return;
    // The side buttons of the operands and the focus come only once the
    // form is on the screen.
    for (TQzCustomEdit* operand : {FEdOperand1, FEdOperand2}) operand->PropertyChanged();
    // A blanks condition disables the first operand, which then cannot take the focus.
    if (FEdOperand1->CanFocus()) SetActiveControl(FEdOperand1);
}

// ---- the grid's side ----

void TQzCustomGrid::ShowCustomFilter(TQzCustomGridColumn* column) {
    // An application that shows its own dialog replaces this one. Otherwise a dialog is made for
    // this one use, without an owner, so that the unique_ptr alone destroys it.
    if (DoFilterDialog(column)) return;
    const std::unique_ptr<TFrGridFilter> dialog = std::make_unique<TFrGridFilter>(nullptr);
    dialog->Execute(column);
}
