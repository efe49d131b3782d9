#pragma once
// The fourth speed-button page: buttons with a drop-down part. One drops a
// menu of options down; three open a picker (colour, shape, pen width) and
// show what was picked; a click on the face tells what the button holds.
#include <memory>

#include "platform/classes/string_list.h"
#include "platform/graphics/colors.h"
#include "programs/controltour/pages/cont_page.h"

class TQzMenuItem;
class TQzPopupMenu;
class TQzSpeedButton;

class TFrSpeedButton4 : public TContPage {
    QZ_OBJECT(TFrSpeedButton4, TContPage)
public:
    explicit TFrSpeedButton4(TComponent* owner);

    TQzSpeedButton* QzSpeedButton1;
    TQzSpeedButton* QzSpeedButton2;
    TQzSpeedButton* QzSpeedButton3;
    TQzSpeedButton* QzSpeedButton4;
    TQzPopupMenu* PopupOptions;

    TColor ChosenColor = clBlack;
    Integer PenWidth = 1;

    // The caption of the first checked option; empty when none is.
    String CheckedOption() const;
    // The name of a shape of the third button.
    String ShapeName(Integer shape) const;

private:
    void OptionClick(TObject* sender);
    void QzSpeedButton1Click();
    void QzSpeedButton2DownClick();
    void QzSpeedButton3DownClick();
    void QzSpeedButton4DownClick();

    TStringList FShapeNames;
};
