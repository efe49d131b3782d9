#pragma once
// TFrExTree2: the products and the customers who bought each as a tree,
// with quantities and amounts summed up it and the product's picture.
#include "programs/gridtour/forms/gt_form.h"

class TFrExTreeDM;
class TQzSetsGroup;
class TQzTree;

class TFrExTree2 : public TGtForm {
    QZ_OBJECT(TFrExTree2, TGtForm)
public:
    explicit TFrExTree2(TComponent* owner);
    TQzTree* Tree() const { return FTree; }

protected:
    void DoCreate() override;

private:
    TQzTree* FTree;
    TQzSetsGroup* FSetsGroup;
    TFrExTreeDM* FModule = nullptr;
};
