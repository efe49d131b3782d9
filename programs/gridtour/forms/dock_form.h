#pragma once
// TFrDockForm: a floating form that takes one windows list out of the main
// form, so that two lists can be seen at once. It lives until its last
// list is closed or docked back, or until the session ends; its windows-list
// menu is the main form's, from wherever it is opened.
#include <vector>

#include "programs/gridtour/forms/gt_form.h"

class TQzPopupMenu;
class TQzScrollBox;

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

private:
    void BuildFrame();
    void ShowPath(const String& captions);

    TQzScrollBox* FScrollBoxDock;
    TQzLabel* FLaPathW;
    TQzPopupMenu* FPMWindowsList;
    // While its own close asks the lists to close.
    bool FClosingLists = false;
};

// The dock forms on the screen, in screen order.
std::vector<TFrDockForm*> DockFormsOnScreen();
// `menu` filled with the main form's windows lists and the floating lists.
void FillWindowsListMenu(TQzPopupMenu* menu);
// A popup menu for the windows lists, headed "Active Lists".
TQzPopupMenu* NewWindowsListMenu(TComponent* owner);
