#pragma once
// The second page-control page: each tab embeds a form of its own in the
// scroll box below, the one shown before being closed first.
#include "programs/controltour/pages/cont_page.h"

class TQzPageControl;
class TQzScrollBox;

class TFrPageControl2 : public TContPage {
    QZ_OBJECT(TFrPageControl2, TContPage)
public:
    explicit TFrPageControl2(TComponent* owner);

    TQzPageControl* PC;
    TQzScrollBox* SBox;

    // The form the chosen tab embedded; nil when none.
    TCustomForm* Embedded() const { return FEmbedded; }
    void PCValidate();

private:
    TCustomForm* FEmbedded = nullptr;
};

// The four embedded forms.
class TFrFE1 : public TContPage {
    QZ_OBJECT(TFrFE1, TContPage)
public:
    explicit TFrFE1(TComponent* owner);
};

class TFrFE2 : public TContPage {
    QZ_OBJECT(TFrFE2, TContPage)
public:
    explicit TFrFE2(TComponent* owner);
};

class TFrFE3 : public TContPage {
    QZ_OBJECT(TFrFE3, TContPage)
public:
    explicit TFrFE3(TComponent* owner);
};

class TFrFE4 : public TContPage {
    QZ_OBJECT(TFrFE4, TContPage)
public:
    explicit TFrFE4(TComponent* owner);
};
