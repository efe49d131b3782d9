#pragma once
// TColorWells: a grid of colour wells the colour and font dialogs choose a
// colour from. A click selects a well, the arrow keys move the selection,
// and the selected well is framed.
#include <vector>

#include "platform/controls/core/custom_control.h"

class TColorWells : public TCustomControl {
    QZ_OBJECT(TColorWells, TCustomControl)
public:
    explicit TColorWells(TComponent* owner);

    // The wells, row by row, `columns` to a row, each in a cell of the given
    // size; sizes the control to fit.
    void SetColors(std::vector<TColor> colors, int columns, int cellWidth = DefaultCellWidth,
                   int cellHeight = DefaultCellHeight);
    const std::vector<TColor>& Colors() const { return FColors; }
    int Count() const { return int(FColors.size()); }
    // Changes one well's colour, keeping the selection.
    void SetWellColor(int index, TColor color);

    // -1: none.
    int ItemIndex() const { return FItemIndex; }
    void SetItemIndex(int value);
    // The first well showing `color` (compared as RGB), or -1.
    int IndexOf(TColor color) const;

    // The client rectangle of well `index` (its cell, frame included).
    TRect WellRect(int index) const;

    static constexpr int DefaultCellWidth = 26;
    static constexpr int DefaultCellHeight = 22;

    // The selection changed by the user.
    TNotifyEvent OnSelect;

protected:
    void Paint() override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void KeyDown(Word& key, TShiftState shift) override;
    void DoEnter() override;
    void DoExit() override;
    void Dispatch(TMessage& message) override;

private:
    int WellAt(int x, int y) const;
    void UserSelected(int index);

    std::vector<TColor> FColors;
    int FColumns = 1;
    int FCellWidth = DefaultCellWidth;
    int FCellHeight = DefaultCellHeight;
    int FItemIndex = -1;
};
