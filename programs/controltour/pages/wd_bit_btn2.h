#pragma once
// The second bit-button page: how a button shows that it has the focus or is
// the default one, and the shadow of all of them.
#include <vector>

#include "programs/controltour/pages/cont_page.h"

class TQzBitBtn;
class TQzCheckBox;
class TQzComboBox;

class TFrBitBtn2 : public TContPage {
    QZ_OBJECT(TFrBitBtn2, TContPage)
public:
    explicit TFrBitBtn2(TComponent* owner);

    TQzBitBtn* QzBitBtn10;
    TQzBitBtn* QzBitBtn17;
    TQzComboBox* CBFocusStyle;
    TQzComboBox* CBDefaultStyle;
    TQzCheckBox* CBShadow;

    // Every bit button of the page, in creation order.
    std::vector<TQzBitBtn*> BitButtons() const;
};
