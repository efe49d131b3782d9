#pragma once
// The pages of the graphic group and the up-down and first outlook-bar
// pages: sample controls to look at, with no options.
#include "programs/controltour/pages/cont_page.h"

class TFrLabel1 : public TContPage {
    QZ_OBJECT(TFrLabel1, TContPage)
public:
    explicit TFrLabel1(TComponent* owner);
};

class TFrPkgImage1 : public TContPage {
    QZ_OBJECT(TFrPkgImage1, TContPage)
public:
    explicit TFrPkgImage1(TComponent* owner);
};

class TFrShape1 : public TContPage {
    QZ_OBJECT(TFrShape1, TContPage)
public:
    explicit TFrShape1(TComponent* owner);
};

class TFrUpDown1 : public TContPage {
    QZ_OBJECT(TFrUpDown1, TContPage)
public:
    explicit TFrUpDown1(TComponent* owner);
};

class TFrOutLookBar1 : public TContPage {
    QZ_OBJECT(TFrOutLookBar1, TContPage)
public:
    explicit TFrOutLookBar1(TComponent* owner);
};
