#pragma once
// The popup menu page: a button drops the menu down at itself, in the
// placement chosen; the menu's items check and uncheck themselves.
#include "lib/foundation/runtime/placement.h"
#include "programs/controltour/pages/cont_page.h"

class TQzComboBox;
class TQzMenuItem;
class TQzPopupMenu;
class TQzSpeedButton;

class TFrPopupMenu1 : public TContPage {
    QZ_OBJECT(TFrPopupMenu1, TContPage)
public:
    explicit TFrPopupMenu1(TComponent* owner);

    TQzPopupMenu* PopupMenu1;
    TQzSpeedButton* QzSpeedButton1;
    TQzComboBox* CBAlignPMenu;

    TQzExternalControlLayout Placement() const { return FPlacement; }
    void QzMenuItem32Click(TObject* sender);
    void QzSpeedButton1Click();

private:
    TQzExternalControlLayout FPlacement;
};
