#pragma once
// TDialogList: the plain owner-drawn list the common dialogs show their
// files, folders and file types in. One row per item; a click selects,
// Ctrl+click adds to the selection when MultiSelect is on, the arrow keys
// move, a double click fires OnChoose.
#include <vector>

#include "platform/controls/core/custom_control.h"

class TDialogList : public TCustomControl {
    QZ_OBJECT(TDialogList, TCustomControl)
public:
    explicit TDialogList(TComponent* owner);

    void SetItems(std::vector<String> items);
    const std::vector<String>& Items() const { return FItems; }
    int Count() const { return int(FItems.size()); }

    // -1: none. Setting it selects that item alone.
    int ItemIndex() const { return FItemIndex; }
    void SetItemIndex(int value);
    bool Selected(int index) const;
    // The selected items in list order.
    std::vector<int> SelectedIndexes() const;

    bool MultiSelect() const { return FMultiSelect; }
    void SetMultiSelect(bool value) { FMultiSelect = value; }

    int RowHeight() const { return FRowHeight; }
    // The client rectangle of row `index` as shown now.
    TRect RowRect(int index) const;
    int TopIndex() const { return FTopIndex; }
    // The width a row needs to show the longest item whole, margins included.
    int ItemsWidth() const;

    // The selection changed (by the user).
    TNotifyEvent OnSelect;
    // An item was double-clicked.
    TNotifyEvent OnChoose;

protected:
    void Paint() override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void KeyDown(Word& key, TShiftState shift) override;
    void DblClick() override;
    void Dispatch(TMessage& message) override;

private:
    int RowAt(int y) const;
    int VisibleRows() const;
    void ScrollIntoView(int index);
    void UserSelected();

    std::vector<String> FItems;
    std::vector<bool> FSelected;
    int FItemIndex = -1;
    int FTopIndex = 0;
    int FRowHeight = 18;
    bool FMultiSelect = false;
};
