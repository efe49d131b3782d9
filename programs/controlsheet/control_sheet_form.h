#pragma once
// ControlSheet's one form: a skinned window with a page control of eight
// sheets chosen from a panel menu, two colour configurations and a close
// command. Everything but the four handlers is set up when the form is made.
#include "platform/controls/core/form.h"

class TQzCApplication;
class TQzCForm;
class TQzImageForm;
class TQzLabel;
class TQzMenuItem;
class TQzPageControl;
class TQzPanelMenu;
class TQzPkgImages;
class TQzPopupMenu;
class TQzProgressBar;
class TQzSpeedButton;
class TQzStatusBar;

class TForm1 : public TForm {
    QZ_OBJECT(TForm1, TForm)
public:
    explicit TForm1(TComponent* owner);
    ~TForm1() override;

    TQzCApplication* QzCApplication1 = nullptr;
    TQzCForm* CForm = nullptr;
    TQzPkgImages* QzPkgImages1 = nullptr;
    TQzImageForm* ImageForm = nullptr;
    TQzLabel* Label1 = nullptr;
    TQzLabel* Label2 = nullptr;
    TQzLabel* Label3 = nullptr;
    TQzSpeedButton* QzSpeedButton5 = nullptr;
    TQzPageControl* PageControl = nullptr;
    TQzStatusBar* StatusBar = nullptr;
    TQzPanelMenu* QzPanelMenu1 = nullptr;
    TQzPopupMenu* QzPopupMenu1 = nullptr;
    TQzProgressBar* Indeterminate1 = nullptr;
    TQzProgressBar* Indeterminate2 = nullptr;

    void FormCreate(TObject* sender);
    void QzMenuItem4Click(TObject* sender);
    void QzMenuItem10Click(TObject* sender);
    void QzMenuItem3Click(TObject* sender);
    void CFormLoadRegistry(TObject* sender);
    void CFormSaveRegistry(TObject* sender);

private:
    void ApplyConfiguration(Integer index);
    void CreatePackages();
    void ConfigureCommonLook();
    void CreateFrame();
    void CreatePopupMenu();
    void CreatePanelMenu();
    void CreatePageControl();
    void CreateStatusBar();
    void FollowTheFrame();
};

// The program's global form reference.
extern TForm1* Form1;
