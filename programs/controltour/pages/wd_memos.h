#pragma once
// The memo and rich edit pages, each control with its bar.
#include "programs/controltour/pages/edit_page_kit.h"

class TQzCheckBox;
class TQzComboBox;
class TQzMemo;

class TFrMemo1 : public TCtEditPage {
    QZ_OBJECT(TFrMemo1, TCtEditPage)
public:
    explicit TFrMemo1(TComponent* owner);

    TQzMemo* QzMemo1;
    TQzComboBox* CBBorderStyle = nullptr;
    TQzCheckBox* CBShadow;

protected:
    void DoCreate() override;
};

class TFrRichEdit1 : public TCtEditPage {
    QZ_OBJECT(TFrRichEdit1, TCtEditPage)
public:
    explicit TFrRichEdit1(TComponent* owner);
};
