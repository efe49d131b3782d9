#pragma once
// The main menu page: a menu bar of sixteen checkable options on the page
// itself, docked to any side, with its banner, lines, pictures, texts and
// shadow switched by the options beside it.
#include <functional>
#include <vector>

#include "programs/controltour/pages/cont_page.h"

class TQzCheckBox;
class TQzComboBox;
class TQzMainMenu;
class TQzMenuItem;
class TQzMenuSubMenu;
class TQzPanel;
class TQzRadioGroup;

class TFrMainMenu1 : public TContPage {
    QZ_OBJECT(TFrMainMenu1, TContPage)
public:
    explicit TFrMainMenu1(TComponent* owner);

    TQzMainMenu* MainMenuEx;
    // The options, beside whichever side the menu is docked to.
    TQzPanel* PanelOptions;
    TQzRadioGroup* RGAlignMainMenu;
    TQzRadioGroup* RGAlignBanner;
    TQzCheckBox* CBScroll;
    TQzCheckBox* CBVisibleImages;
    TQzCheckBox* CBItemsLines;
    TQzCheckBox* CBItemsVisibles;
    TQzComboBox* CBBorder;
    TQzCheckBox* CBImageShadow;
    TQzCheckBox* CBShadow;

    const std::vector<TQzMenuItem*>& Options() const { return FOptions; }
    void QzMenuItem32Click(TObject* sender);

private:
    void RGAlignMainMenuValidate(Integer item);
    // The menu's own group and that of every top-level item's drop-down.
    void ForEachSubMenu(const std::function<void(TQzMenuSubMenu&)>& apply);

    std::vector<TQzMenuItem*> FOptions;
};
