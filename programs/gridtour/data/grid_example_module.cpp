#include "programs/gridtour/data/grid_example_module.h"

#include "lib/grid/memory_grid.h"
#include "platform/data/fields.h"
#include "platform/data/query.h"
#include "platform/data/table.h"
#include "platform/rtl/scope_exit.h"
#include "programs/gridtour/data/module_parts.h"
#include "programs/gridtour/data/payment_items.h"
#include "programs/gridtour/data/unit_table.h"

QZ_DEFINE_CLASS(TFrExGridDM)

TFrExGridDM::TFrExGridDM(TComponent* owner)
    : TDataModule(owner),
      FQuCustProd(MakeGridTourQuery(this, "QuCustProd",
                                    "Select a.Code, a.DateI, b.Payment, c.Name, d.Name, a.ExtPrice\n"
                                    "from InvoicingL.db a, Invoicing.db b, Customers.db c, Products d\n"
                                    "where b.Code = a.Code and\n"
                                    "c.Code = b.Customer and\n"
                                    "d.Code = a.Product")),
      FTaPayments(MakeGridTourTable(this, "TaPayments", "Payments.DB")) {}

void TFrExGridDM::FillPaymentItems(TQzCustomComboBox* comboBox) { ::FillPaymentItems(FTaPayments, comboBox); }

void TFrExGridDM::FillInvoiceLines(TQzGrid* grid) {
    FQuCustProd->Open();
    TScopeExit closeQuery([this] { FQuCustProd->Close(); });
    {
        grid->BeginGridUpdate();
        TScopeExit endUpdate([grid] { grid->EndGridUpdate(); });
        for (; !FQuCustProd->Eof(); FQuCustProd->Next()) {
            TQzGridNode* node = grid->Root()->AddChild();
            node->SetValue(0, Variant(FQuCustProd->FieldByName("Code")->AsInteger()));
            node->SetValue(1, FQuCustProd->FieldByName("DateI")->AsVariant());
            node->SetValue(2, Variant(FQuCustProd->FieldByName("Name")->AsString()));
            node->SetValue(3, Variant(FQuCustProd->FieldByName("Name_1")->AsString()));
            node->SetValue(4, Variant(FQuCustProd->FieldByName("ExtPrice")->AsFloat()));
            node->SetValue(5, Variant(FQuCustProd->FieldByName("Payment")->AsInteger()));
        }
    }
    grid->Rebuild();
}
