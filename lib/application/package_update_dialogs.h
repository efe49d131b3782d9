#pragma once
// The two small dialogs of the design-time package update: the question
// whether to update now, and the progress of the update.
#include "platform/controls/core/form.h"
#include "platform/controls/core/graphic_control.h"

class TButton;
class TLabel;
class TPanel;

class TFrUpdateBox : public TForm {
    QZ_OBJECT(TFrUpdateBox, TForm)
public:
    explicit TFrUpdateBox(TComponent* owner);

    TPanel* Panel = nullptr;
    TLabel* ii = nullptr;
    TLabel* ll = nullptr;
    TButton* NowButton = nullptr;
    TButton* LaterButton = nullptr;
};

// True when the box was closed with "Now".
bool ExecuteUpdateBox(TFrUpdateBox* box);

// A plain bar filled in proportion to Position between 0 and Max.
class TUpdateProgressBar : public TGraphicControl {
    QZ_OBJECT(TUpdateProgressBar, TGraphicControl)
public:
    explicit TUpdateProgressBar(TComponent* owner);
    Integer Max() const { return FMax; }
    void SetMax(Integer value);
    Integer Position() const { return FPosition; }
    void SetPosition(Integer value);

protected:
    void Paint() override;

private:
    Integer FMax = 100;
    Integer FPosition = 0;
};

class TFrUpdatePkgs : public TForm {
    QZ_OBJECT(TFrUpdatePkgs, TForm)
public:
    explicit TFrUpdatePkgs(TComponent* owner);

    TLabel* ll = nullptr;
    TUpdateProgressBar* pp = nullptr;
};
