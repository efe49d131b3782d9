/*
 * Builds two trees of products and their customers from joined queries over the invoice lines.
 * Both go through BuildProductLevels, which walks the sorted rows once and leaves it to two
 * callbacks to make the nodes and to take in each row. The callbacks read the current record of
 * the query being walked, so they must use the same query that is passed in. Sums grow as the rows
 * go by: each amount is added to the customer node and to the product node above it.
 */
#include "programs/gridtour/data/tree_example_module.h"

#include <functional>

#include "lib/foundation/packages/image_references.h"
#include "lib/grid/tree.h"
#include "platform/data/fields.h"
#include "platform/data/query.h"
#include "platform/data/table.h"
#include "platform/rtl/scope_exit.h"
#include "programs/gridtour/data/example_cells.h"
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
// Holds quantities in the product and customer tree only; on the line nodes of BuildProductTree
// column 3 is the payment type, and column 1, the picture column, is the invoice.
constexpr Integer TreeQuantityColumn = 3;
constexpr Integer TreePictureColumn = 1;

TQzTreeNode* AddTreeNode(TQzTreeNode* parent, Integer image) {
    TQzTreeNode* node = parent->AddChild();
    const TQzMemoryImage picture("FixImages", true, image);
    node->SetImage(&picture);
    return node;
}

// An empty cell counts as 0, so a node needs no starting value for the sum to be right.
void AddToColumn(TQzTreeNode* node, Integer column, double amount) {
    const Variant current = node->GetValue(column);
    node->SetValue(column, Variant((VarIsNull(current) ? 0.0 : current.AsDouble()) + amount));
}

void AddToAmount(TQzTreeNode* node, double amount) { AddToColumn(node, TreeAmountColumn, amount); }

// A row's quantity and amount added to a customer and to its product.
void AddRowToCustomer(TDataSet* row, TQzTreeNode* customer) {
    const double amount = FieldAmount(row, "Price");
    const double quantity = FieldAmount(row, "Qty");
    // Relies on the customer node standing directly below its product; with a level between them
    // the sum would go to the wrong node.
    for (TQzTreeNode* node : {customer, customer->GetParent()}) {
        AddToColumn(node, TreeAmountColumn, amount);
        AddToColumn(node, TreeQuantityColumn, quantity);
    }
}

TQzTreeNode* AddSummedNode(TQzTreeNode* parent, Integer image, const String& name) {
    TQzTreeNode* node = AddTreeNode(parent, image);
    node->SetValue(0, Variant(name));
    node->SetValue(TreeQuantityColumn, Variant(0.0));
    node->SetValue(TreeAmountColumn, Variant(0.0));
    return node;
}

// The rows of `query`, in the order of product and customer, under the
// root of `tree`: `addNode` makes a product node whenever the product
// changes and a customer node below it whenever the customer (or the
// product) changes; `addRow` then takes each row with its customer node.
void BuildProductLevels(TQzTree* tree, TQuery* query,
                        const std::function<TQzTreeNode*(TQzTreeNode* parent, bool isProduct)>& addNode,
                        const std::function<void(TQzTreeNode* customer)>& addRow) {
    query->Open();
    TScopeExit closeQuery([query] { query->Close(); });
    tree->BeginGridUpdate();
    // On leaving, the grid update ends before the query closes, also when a callback throws.
    TScopeExit endUpdate([tree] { tree->EndGridUpdate(); });
    // A null node, not a special code, marks that none has been made yet, so a first row with code
    // 0 still gets its nodes.
    TQzTreeNode* product = nullptr;
    TQzTreeNode* customer = nullptr;
    Integer productCode = 0;
    Integer customerCode = 0;
    // The query has just been opened and stands on its first row. Rows with product and customer
    // (1,2), (1,2), (1,5), (2,5) give product 1 with customers 2 and 5, and product 2 with
    // customer 5. Unsorted rows would give the same product several nodes.
    for (; !query->Eof(); query->Next()) {
        const Integer rowProduct = query->FieldByName("CodeProduct")->AsInteger();
        const Integer rowCustomer = query->FieldByName("CodeCustomer")->AsInteger();
        if (!product || rowProduct != productCode) {
            productCode = rowProduct;
            product = addNode(tree->Root(), true);
            // Forces a new customer node even when the code stays the same: if product 1 ends with
            // customer 5 and product 2 begins with customer 5, the row would otherwise be added
            // below product 1.
            customer = nullptr;
        }
        if (!customer || rowCustomer != customerCode) {
            customerCode = rowCustomer;
            customer = addNode(product, false);
        }
        addRow(customer);
    }
}

}  // namespace

// The order by clauses are what BuildProductLevels depends on; the invoice code comes last and
// only sorts the lines within a customer. The joins keep matching rows only, so a line whose
// invoice, customer or product is missing appears in neither tree.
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
      FQuProducts1(MakeGridTourQuery(this, "QuProducts1",
                                     "Select d.Code as CodeProduct, d.Name as NameProduct, \n"
                                     "c.Code as CodeCustomer, c.Name as NameCustomer, \n"
                                     "a.Code as Invoicing, a.ExtPrice as Price, a.Qty as Qty\n"
                                     "from InvoicingL.db a, Invoicing.db b, Customers.db c, Products.db d\n"
                                     "where b.Code = a.Code and c.Code = b.Customer and d.Code = a.Product\n"
                                     "order by d.Code, c.Code, a.Code")),
      FQuPictureProduct(
          MakeGridTourQuery(this, "QuPictureProduct", "Select Picture from Products.db where Code = :Code")),
      FTaPayments(MakeGridTourTable(this, "TaPayments", "Payments.DB")) {}

// The leading :: is needed: inside the class the plain name finds this method, which hides the
// free function.
void TFrExTreeDM::FillPaymentItems(TQzCustomComboBox* comboBox) { ::FillPaymentItems(FTaPayments, comboBox); }

void TFrExTreeDM::BuildProductTree(TQzTree* tree) {
    BuildProductLevels(
        tree, FQuProducts,
        [this](TQzTreeNode* parent, bool isProduct) {
            TQzTreeNode* node = AddTreeNode(parent, isProduct ? ProductImage : CustomerImage);
            node->SetValue(0,
                           Variant(FQuProducts->FieldByName(isProduct ? "NameProduct" : "NameCustomer")->AsString()));
            node->SetValue(TreeAmountColumn, Variant(0.0));
            return node;
        },
        [this](TQzTreeNode* customer) {
            TQzTreeNode* line = AddTreeNode(customer, LineImage);
            // The caption of a line is set by label id from "User", while products and customers
            // get their name as the value of column 0.
            line->SetLabelId("User", LineCaptionLabel);
            line->SetValue(1, Variant(FQuProducts->FieldByName("Invoicing")->AsInteger()));
            line->SetValue(2, FQuProducts->FieldByName("DateInvoicing")->AsVariant());
            line->SetValue(3, Variant(FQuProducts->FieldByName("Payment")->AsInteger()));
            const double amount = FieldAmount(FQuProducts, "Price");
            line->SetValue(TreeAmountColumn, Variant(amount));
            // Two lines of 20 and 30 for one customer and one of 50 for another leave 50 on each
            // customer and 100 on the product.
            AddToAmount(customer, amount);
            AddToAmount(customer->GetParent(), amount);
        });
}

// Uses a query of its own, so the walk through FQuProducts1 keeps its place. The parameter is set
// before Open, and closing on exit lets the next product open it with another code.
void TFrExTreeDM::LoadProductPicture(TQzTreeNode* product, Integer code) {
    FQuPictureProduct->ParamByName("Code")->SetAsInteger(code);
    FQuPictureProduct->Open();
    TScopeExit closeQuery([this] { FQuPictureProduct->Close(); });
    if (!FQuPictureProduct->Eof()) LoadBlobCell(FQuPictureProduct, "Picture", product, TreePictureColumn);
}

// Makes no nodes for single lines: a customer's rows only add to the sums on its node and on the
// product.
void TFrExTreeDM::BuildProductCustomerTree(TQzTree* tree) {
    BuildProductLevels(
        tree, FQuProducts1,
        [this](TQzTreeNode* parent, bool isProduct) {
            TQzTreeNode* node =
                AddSummedNode(parent, isProduct ? ProductImage : CustomerImage,
                              FQuProducts1->FieldByName(isProduct ? "NameProduct" : "NameCustomer")->AsString());
            // Runs once per product, while the query stands on the first row of that product.
            if (isProduct) LoadProductPicture(node, FQuProducts1->FieldByName("CodeProduct")->AsInteger());
            return node;
        },
        [this](TQzTreeNode* customer) { AddRowToCustomer(FQuProducts1, customer); });
}
