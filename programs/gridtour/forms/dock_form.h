#pragma once
// TFrDockForm: a floating form that takes one windows list out of the main
// form, so that two lists can be seen at once. It lives until its last
// list is closed or docked back, or until the session ends; its windows-list
// menu is the main form's, from wherever it is opened.
#include <vector>

#include "programs/gridtour/forms/gt_form.h"

class TQzMoveForm;
class TQzPopupMenu;
class TQzScrollBox;
class TQzSpeedButton;

class TFrDockForm : public TGtForm {
    QZ_OBJECT(TFrDockForm, TGtForm)
public:
    explicit TFrDockForm(TComponent* owner);
    ~TFrDockForm() override;

    TQzScrollBox* ScrollBoxDock() const { return FScrollBoxDock; }
    TQzPopupMenu* PMWindowsList() const { return FPMWindowsList; }
    // What SBDockList does: the active list goes back into the main form.
    void DockListClick();
    // The path label shows the captions of the active list again, as after
    // a change of language.
    void ShowActivePath();

protected:
    void Resize() override;

private:
    void BuildFrame();
    void LayOut();
    void ShowPath(const String& captions);

    // Made last of the frame's parts: until then there is nothing to lay out.
    TQzScrollBox* FScrollBoxDock = nullptr;
    TQzLabel* FLaPathW = nullptr;
    TQzLabel* FLabOrvanta = nullptr;
    TQzSpeedButton* FSBWindowsList = nullptr;
    TQzSpeedButton* FSBDockList = nullptr;
    TQzMoveForm* FMoveHandle = nullptr;
    std::vector<TQzSpeedButton*> FCaptionButtons;
    TQzPopupMenu* FPMWindowsList = nullptr;
    // While its own close asks the lists to close.
    bool FClosingLists = false;
};

// The dock forms on the screen, in screen order.
std::vector<TFrDockForm*> DockFormsOnScreen();
// `menu` filled with the main form's windows lists and the floating lists.
void FillWindowsListMenu(TQzPopupMenu* menu);
// A popup menu for the windows lists, headed "Active Lists".
TQzPopupMenu* NewWindowsListMenu(TComponent* owner);
