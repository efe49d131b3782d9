#pragma once
// The payment types as the state items of a combo box: value the code,
// image the payment's picture of "ImPayments", description its name.
class TQzCustomComboBox;
class TTable;

// Fills `comboBox` afresh from `payments`, which is open only meanwhile.
void FillPaymentItems(TTable* payments, TQzCustomComboBox* comboBox);
