#pragma once
// TFrGridFilter: the modal dialog in which the user states a custom filter
// of one grid column: one or two conditions, each an operator and an
// operand, joined by AND or OR. It is built in code from the library's own
// controls and skinned by the grid's Filter.FilterDlg settings.
#include "lib/grid/grid_types.h"
#include "platform/controls/core/form.h"

class TQzBitBtn;
class TQzCForm;
class TQzComboBox;
class TQzCustomEdit;
class TQzCustomGridColumn;
class TQzImageForm;
class TQzLabel;
class TQzPanel;
class TQzRadioGroup;

class TFrGridFilter : public TForm {
    QZ_OBJECT(TFrGridFilter, TForm)
public:
    explicit TFrGridFilter(TComponent* owner);

    // Fills the dialog from the column, shows it modally and, with OK, sets
    // the column's filter; true when it closed with OK.
    bool Execute(TQzCustomGridColumn* column);

    TQzLabel* LaColumn() const { return FLaColumn; }
    TQzComboBox* CbOperator1() const { return FCbOperator1; }
    TQzComboBox* CbOperator2() const { return FCbOperator2; }
    TQzRadioGroup* RgJoiner() const { return FRgJoiner; }
    TQzBitBtn* BtOk() const { return FBtOk; }
    TQzBitBtn* BtCancel() const { return FBtCancel; }
    // Made by Execute for the column's kind; nil before.
    TQzCustomEdit* EdOperand1() const { return FEdOperand1; }
    TQzCustomEdit* EdOperand2() const { return FEdOperand2; }

protected:
    // The first operand is the active control.
    void DoShow() override;

private:
    TQzComboBox* NewOperatorCombo(const char* name, Integer top, bool second);
    TQzCustomEdit* NewOperandEditor(const char* name, Integer top);
    void FillFromColumn();
    void ApplyLook();
    void AddSideButtons();
    void UpdateEnabled();
    void ApplyToColumn();

    TQzCForm* FCForm = nullptr;
    TQzImageForm* FFrame = nullptr;
    TQzPanel* FPanel = nullptr;
    TQzLabel* FLaColumn = nullptr;
    TQzComboBox* FCbOperator1 = nullptr;
    TQzComboBox* FCbOperator2 = nullptr;
    TQzRadioGroup* FRgJoiner = nullptr;
    TQzBitBtn* FBtOk = nullptr;
    TQzBitBtn* FBtCancel = nullptr;
    TQzCustomEdit* FEdOperand1 = nullptr;
    TQzCustomEdit* FEdOperand2 = nullptr;
    TQzCustomGridColumn* FColumn = nullptr;
};
