#pragma once
// TFrExTreeDM: the invoice lines as a tree of products, the customers who
// bought each, and their lines, with the amounts summed up the tree.
#include "platform/controls/core/data_module.h"

class TQuery;
class TQzCustomComboBox;
class TQzTree;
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

private:
    TQuery* FQuProducts;
    TTable* FTaPayments;
};
