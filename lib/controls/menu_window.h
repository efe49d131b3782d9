#pragma once
// TWindowMenu: the borderless top-level window of an open popup menu or
// submenu. It floats above the program's windows, never takes the
// activation, and paints the grid of the item it holds.
#include "platform/controls/core/custom_control.h"

class TQzMenuItem;

class TWindowMenu : public TCustomControl {
    QZ_OBJECT(TWindowMenu, TCustomControl)
public:
    TWindowMenu(TComponent* owner, TQzMenuItem* item);
    ~TWindowMenu() override;

    TQzMenuItem* Item() const { return FItem; }
    void Dispatch(TMessage& message) override;

protected:
    void CreateParams(TCreateParams& params) override;
    void Paint() override;

private:
    TQzMenuItem* FItem;
};

// The grid item a window shows: the item of a menu window, the root of a
// main menu's bar or of a panel menu; nil for any other window.
TQzMenuItem* GridOfWindow(TWinControl* window);
