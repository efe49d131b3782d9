#pragma once
// The title bar settings of a skinned form frame: the common caption-bar
// look (title text and band, five caption buttons) plus its own sizes, its
// visibility and the system menu the icon opens.
#include "lib/application/common_windows.h"

class TComponent;
class TPopupMenu;

class TQzImageFormHeader : public TQzCfgCommonWnds {
    QZ_OBJECT(TQzImageFormHeader, TQzCfgCommonWnds)
public:
    explicit TQzImageFormHeader(TComponent* owner);

    // Cleared when that menu goes.
    TPopupMenu* SystemMenu() const { return FSystemMenu; }
    void SetSystemMenu(TPopupMenu* value);
    Integer MarginAfterTitle() const { return FMarginAfterTitle; }
    void SetMarginAfterTitle(Integer value);
    Integer TitleHeight() const { return FTitleHeight; }
    void SetTitleHeight(Integer value);
    Integer ButtonsWidth() const { return FButtonsWidth; }
    void SetButtonsWidth(Integer value);
    Integer ButtonsHeight() const { return FButtonsHeight; }
    void SetButtonsHeight(Integer value);
    Integer ButtonsSpacing() const { return FButtonsSpacing; }
    void SetButtonsSpacing(Integer value);
    Integer ButtonsMargin() const { return FButtonsMargin; }
    void SetButtonsMargin(Integer value);
    bool Visible() const { return FVisible; }
    void SetVisible(bool value);

private:
    void Store(Integer& field, Integer value);

    Integer FMarginAfterTitle = 2;
    Integer FTitleHeight = 28;
    Integer FButtonsWidth = 16;
    Integer FButtonsHeight = 16;
    Integer FButtonsSpacing = 2;
    Integer FButtonsMargin = 2;
    bool FVisible = false;
    TPopupMenu* FSystemMenu = nullptr;
};
