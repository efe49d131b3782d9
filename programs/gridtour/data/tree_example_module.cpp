#include "programs/gridtour/data/tree_example_module.h"

#include "lib/foundation/references/image_references.h"
#include "lib/grid/tree.h"
#include "platform/data/fields.h"
#include "platform/data/query.h"
#include "platform/data/table.h"
#include "platform/rtl/scope_exit.h"
#include "programs/gridtour/data/module_parts.h"
#include "programs/gridtour/data/payment_items.h"
#include "programs/gridtour/data/unit_table.h"

QZ_DEFINE_CLASS(TFrExTreeDM)

namespace {

constexpr Integer ProductImage = 66;
constexpr Integer CustomerImage = 68;
constexpr Integer LineImage = 67;
constexpr Integer LineCaptionLabel = 182;
constexpr Integer TreeAmountColumn = 4;

TQzTreeNode* AddTreeNode(TQzTreeNode* parent, Integer image) {
    TQzTreeNode* node = parent->AddChild();
    const TQzMemoryImage picture("FixImages", true, image);
    node->SetImage(&picture);
    return node;
}

void AddToAmount(TQzTreeNode* node, double amount) {
    const Variant current = node->GetValue(TreeAmountColumn);
    node->SetValue(TreeAmountColumn, Variant((VarIsNull(current) ? 0.0 : current.AsDouble()) + amount));
}

}  // namespace

TFrExTreeDM::TFrExTreeDM(TComponent* owner)
    : TDataModule(owner),
      FQuProducts(MakeGridTourQuery(this, "QuProducts",
                                    "Select d.Code as CodeProduct, d.Name as NameProduct, \n"
                                    "c.Code as CodeCustomer, c.Name as NameCustomer, \n"
                                    "a.Code as Invoicing, a.DateI as DateInvoicing, \n"
                                    "b.Payment as Payment, a.ExtPrice as Price\n"
                                    "from InvoicingL.db a, Invoicing.db b, Customers.db c, Products.db d\n"
                                    "where b.Code = a.Code and c.Code = b.Customer and d.Code = a.Product\n"
                                    "order by d.Code, c.Code, a.Code")),
      FTaPayments(MakeGridTourTable(this, "TaPayments", "Payments.DB")) {}

void TFrExTreeDM::FillPaymentItems(TQzCustomComboBox* comboBox) { ::FillPaymentItems(FTaPayments, comboBox); }

void TFrExTreeDM::BuildProductTree(TQzTree* tree) {
    FQuProducts->Open();
    TScopeExit closeQuery([this] { FQuProducts->Close(); });
    tree->BeginGridUpdate();
    TScopeExit endUpdate([tree] { tree->EndGridUpdate(); });
    TQzTreeNode* product = nullptr;
    TQzTreeNode* customer = nullptr;
    Integer productCode = 0;
    Integer customerCode = 0;
    for (; !FQuProducts->Eof(); FQuProducts->Next()) {
        const Integer rowProduct = FQuProducts->FieldByName("CodeProduct")->AsInteger();
        const Integer rowCustomer = FQuProducts->FieldByName("CodeCustomer")->AsInteger();
        if (!product || rowProduct != productCode) {
            productCode = rowProduct;
            product = AddTreeNode(tree->Root(), ProductImage);
            product->SetValue(0, Variant(FQuProducts->FieldByName("NameProduct")->AsString()));
            product->SetValue(TreeAmountColumn, Variant(0.0));
            customer = nullptr;
        }
        if (!customer || rowCustomer != customerCode) {
            customerCode = rowCustomer;
            customer = AddTreeNode(product, CustomerImage);
            customer->SetValue(0, Variant(FQuProducts->FieldByName("NameCustomer")->AsString()));
            customer->SetValue(TreeAmountColumn, Variant(0.0));
        }
        TQzTreeNode* line = AddTreeNode(customer, LineImage);
        line->SetLabelId("User", LineCaptionLabel);
        line->SetValue(1, Variant(FQuProducts->FieldByName("Invoicing")->AsInteger()));
        line->SetValue(2, FQuProducts->FieldByName("DateInvoicing")->AsVariant());
        line->SetValue(3, Variant(FQuProducts->FieldByName("Payment")->AsInteger()));
        const double amount =
            FQuProducts->FieldByName("Price")->IsNull() ? 0.0 : FQuProducts->FieldByName("Price")->AsFloat();
        line->SetValue(TreeAmountColumn, Variant(amount));
        AddToAmount(customer, amount);
        AddToAmount(product, amount);
    }
}
