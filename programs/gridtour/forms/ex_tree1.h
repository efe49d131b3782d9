#pragma once
// TFrExTree1: the products, the customers who bought each and their invoice
// lines as a tree, with the amounts summed up it; the switches of the
// tree's look are kept between runs.
#include "programs/gridtour/forms/gt_form.h"

class TFrExTreeDM;
class TQzComboBox;
class TQzSetsGroup;
class TQzTree;

class TFrExTree1 : public TGtForm {
    QZ_OBJECT(TFrExTree1, TGtForm)
public:
    explicit TFrExTree1(TComponent* owner);
    TQzTree* Tree() const { return FTree; }

protected:
    void DoCreate() override;

private:
    TQzTree* FTree;
    TQzComboBox* FCBPayments;
    TQzSetsGroup* FSetsGroup;
    TFrExTreeDM* FModule = nullptr;
};
