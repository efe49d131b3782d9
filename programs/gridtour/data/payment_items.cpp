/*
 * Copies the rows of a payments table into a combo box, one state item per row in table order.
 */
#include "programs/gridtour/data/payment_items.h"

#include "lib/foundation/packages/image_references.h"
#include "lib/lists/combo_box.h"
#include "platform/data/fields.h"
#include "platform/data/table.h"
#include "platform/rtl/scope_exit.h"

void FillPaymentItems(TTable* payments, TQzCustomComboBox* comboBox) {
    payments->Open();
    TScopeExit closePayments([payments] { payments->Close(); });
    TQzComboBoxItems* items = comboBox->Items();
    items->BeginUpdate();
    // Guards run in reverse order, also when reading a field throws: the combo box ends its update
    // first, then the table closes.
    TScopeExit endUpdate([items] { items->EndUpdate(); });
    items->Clear();
    for (payments->First(); !payments->Eof(); payments->Next()) {
        TQzStateItem* item = items->Add();
        item->SetValue(payments->FieldByName("Code")->AsString());
        item->Image()->SetImage("ImPayments", payments->FieldByName("Picture")->AsInteger());
        item->SetDescription(payments->FieldByName("Name")->AsString());
    }
}
