#pragma once
// The panel menu page: the same menu as a bar across the page and as a
// column at its side, each a panel of its own that lies where it is put.
#include <vector>

#include "programs/controltour/pages/cont_page.h"

class TQzMenuItem;
class TQzPanelMenu;

class TFrPanelMenu1 : public TContPage {
    QZ_OBJECT(TFrPanelMenu1, TContPage)
public:
    explicit TFrPanelMenu1(TComponent* owner);

    TQzPanelMenu* QzPanelMenu1;
    TQzPanelMenu* QzPanelMenu2;

    // The options of the bar across the page, then those of the column.
    const std::vector<TQzMenuItem*>& Options() const { return FOptions; }

private:
    std::vector<TQzMenuItem*> FOptions;
};
