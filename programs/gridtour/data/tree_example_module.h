#pragma once
// TFrExTreeDM: the invoice lines as a tree of products, the customers who
// bought each, and their lines, with the amounts (and quantities) summed up
// the tree.
#include "platform/controls/core/data_module.h"

class TQuery;
class TQzCustomComboBox;
class TQzTree;
class TQzTreeNode;
class TTable;

class TFrExTreeDM : public TDataModule {
    QZ_OBJECT(TFrExTreeDM, TDataModule)
public:
    explicit TFrExTreeDM(TComponent* owner);

    void FillPaymentItems(TQzCustomComboBox* comboBox);
    // Products, their customers and their lines under the root: column 0 the
    // product's or customer's name, a line's invoice, date and payment type
    // in columns 1 to 3, and the amounts in column 4, a customer's and a
    // product's the sum of the lines below.
    void BuildProductTree(TQzTree* tree);
    // Products and the customers who bought each under the root: column 0
    // the name, a product's picture in column 1, and the quantities and
    // amounts of the lines in columns 3 and 4, a product's the sum of its
    // customers'.
    void BuildProductCustomerTree(TQzTree* tree);

private:
    // The product's picture into its column 1; none leaves it empty.
    void LoadProductPicture(TQzTreeNode* product, Integer code);

    TQuery* FQuProducts;
    TQuery* FQuProducts1;
    TQuery* FQuPictureProduct;
    TTable* FTaPayments;
};
