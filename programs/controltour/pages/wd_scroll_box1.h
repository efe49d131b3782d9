#pragma once
// The first two scroll-box pages: the box's border, shadow and bars, and a
// form embedded in a second box in place of the first.
#include "programs/controltour/pages/cont_page.h"

class TQzCheckBox;
class TQzComboBox;
class TQzScrollBox;
class TQzSpeedButton;

class TFrScrollBox1 : public TContPage {
    QZ_OBJECT(TFrScrollBox1, TContPage)
public:
    explicit TFrScrollBox1(TComponent* owner);

    TQzScrollBox* QzScrollBox1;
    TQzScrollBox* QzScrollBox2;
    TQzCheckBox* CBShadow;
    TQzComboBox* CBBorderStyle;
    TQzSpeedButton* SBFormE;

    // The example form QzScrollBox2 hosts; nil while the first box shows.
    TCustomForm* Example() const { return FExample; }
    void SBFormEClick();

protected:
    void DoDestroy() override;

private:
    TCustomForm* FExample = nullptr;
};

// The form the first scroll-box page embeds: edits of several kinds.
class TFrExample1 : public TContPage {
    QZ_OBJECT(TFrExample1, TContPage)
public:
    explicit TFrExample1(TComponent* owner);
};

class TFrScrollBox2 : public TContPage {
    QZ_OBJECT(TFrScrollBox2, TContPage)
public:
    explicit TFrScrollBox2(TComponent* owner);

    TQzScrollBox* QzScrollBox1;
    TQzComboBox* CBBorderStyle;
};
