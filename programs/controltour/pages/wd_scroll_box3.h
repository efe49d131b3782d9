#pragma once
// The third scroll-box page: every menu item opens its form in a stack of
// its own inside the scroll box, and the menu narrows to make room for the
// stack buttons while any stack is open.
#include <vector>

#include "programs/controltour/pages/cont_page.h"

class TQzMenuItem;
class TQzPanelMenu;
class TQzPopupMenu;
class TQzScrollBox;
class TQzSpeedButton;

class TFrScrollBox3 : public TContPage {
    QZ_OBJECT(TFrScrollBox3, TContPage)
public:
    explicit TFrScrollBox3(TComponent* owner);

    TQzPanelMenu* PanelMenu;
    TQzScrollBox* SB1;
    TQzSpeedButton* SBWindowsList;
    TQzSpeedButton* SBCloseListActive;
    TQzPopupMenu* PMWindowsList;

    // The menu item that opens the stack of `key`; nil for an unknown key.
    TQzMenuItem* StackItem(Integer key) const;
    bool MenuIsWide() const { return FMenuIsWide; }
    void FitPanelMenu();
    void SBWindowsListClick();
    void SBCloseListActiveClick();

protected:
    void DoShow() override;

private:
    // A drop-down item of the menu and the items below it.
    TQzMenuItem* AddGroup(const String& name, const String& caption, Integer labelId);
    // An item that opens the form of `className` in stack `key`; the form
    // is looked up when clicked, so pages not built into the program open nothing.
    void AddStackItem(TQzMenuItem* group, Integer key, const String& caption, Integer labelId, const String& className,
                      Integer stateButtons);
    void OpenStack(Integer key, const String& className, Integer stateButtons);
    void OpenBiolife();
    void SetMenuWidth(Integer width);

    bool FMenuIsWide = true;
    std::vector<TQzMenuItem*> FStackItems;
};
