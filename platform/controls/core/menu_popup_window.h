#pragma once
// The plain window a popup menu (or one of its submenus) shows its items in:
// one row per visible item, the check or radio mark on the left, the
// shortcut on the right, separators as grooves, disabled items grey.
#include <vector>

#include "platform/controls/core/custom_control.h"

class TMenuItem;

class TMenuPopupWindow : public TCustomControl {
    QZ_OBJECT(TMenuPopupWindow, TCustomControl)
public:
    explicit TMenuPopupWindow(TComponent* owner);

    // Lays out the visible children of `parent`; MenuSize is known after it.
    void SetItems(TMenuItem* parent);
    // Shows the window with its top left corner at the screen point, kept on the monitor.
    void ShowAt(TPoint topLeft);
    // The item at a screen point, or null.
    TMenuItem* ItemAt(TPoint screenPos) const;
    // An item's row, in screen coordinates.
    TRect ItemScreenRect(const TMenuItem* item) const;
    TMenuItem* HotItem() const { return FHot; }
    void SetHotItem(TMenuItem* item);
    // The next (previous) enabled, non-separator item after the hot one.
    void MoveHot(bool down);
    // The size the rows need.
    TSize MenuSize() const;

    void Dispatch(TMessage& message) override;

protected:
    void CreateParams(TCreateParams& params) override;
    void Paint() override;

private:
    struct TRow {
        TMenuItem* Item;
        int Top;
        int Height;
    };
    void Layout();

    TMenuItem* FParentItem = nullptr;
    TMenuItem* FHot = nullptr;
    std::vector<TRow> FRows;
    int FTextWidth = 0;
    int FShortCutWidth = 0;
};

// Whether an item can be chosen: enabled, visible and not a separator.
bool IsSelectableItem(const TMenuItem* item);
