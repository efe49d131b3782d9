#pragma once
// The drop-down pickers of the fourth speed-button page: a colour, a shape
// with its orientation, and a pen width. Each button's Tag carries what it
// picks; closing without a choice reports cancel.
#include <vector>

#include "lib/drawing/draw_shape_types.h"
#include "platform/graphics/colors.h"
#include "programs/controltour/pages/cont_page.h"

class TQzSpeedButton;

class TToolPicker : public TContPage {
    QZ_OBJECT(TToolPicker, TContPage)
public:
    TToolPicker(TComponent* owner, const String& name, Integer width, Integer height);

    const std::vector<TQzSpeedButton*>& Buttons() const { return FButtons; }

protected:
    void DoCreate() override;
    TQzSpeedButton* AddPickButton(Integer index, TRect bounds, Integer tag);
    // Takes the button's choice and closes with OK.
    virtual void Pick(TQzSpeedButton& button) = 0;

private:
    std::vector<TQzSpeedButton*> FButtons;
};

class TFrTool1 : public TToolPicker {
    QZ_OBJECT(TFrTool1, TToolPicker)
public:
    explicit TFrTool1(TComponent* owner);
    TColor ChosenColor = clBlack;

protected:
    void Pick(TQzSpeedButton& button) override;
};

class TFrTool2 : public TToolPicker {
    QZ_OBJECT(TFrTool2, TToolPicker)
public:
    explicit TFrTool2(TComponent* owner);
    TQzShapes ChosenShape = shaRectangle;
    TQzShapeOrientation ChosenOrientation = sorDefault;

protected:
    void Pick(TQzSpeedButton& button) override;

private:
    // The button the mouse is over lends it no shadow; the one it left gets it back.
    void ButtonEntered(TQzSpeedButton& button);

    TQzSpeedButton* FUnshadowed = nullptr;
};

class TFrTool3 : public TToolPicker {
    QZ_OBJECT(TFrTool3, TToolPicker)
public:
    explicit TFrTool3(TComponent* owner);
    Integer ChosenWidth = 1;

protected:
    void Pick(TQzSpeedButton& button) override;
};

// The fill of a colour button and the line of a width button, inside `rect`.
void PaintColorSwatch(TCanvas& canvas, const TRect& rect, TColor color);
void PaintWidthLine(TCanvas& canvas, const TRect& rect, Integer width);
