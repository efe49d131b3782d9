#pragma once
// TFrDemoMain: ControlTour's shell. A left menu of example pages in groups,
// the scroll box in which exactly one page lives at a time, Previous and
// Next through the pages in menu order, and the panel menu of the program's
// commands (exit, the pickers, the about box).
#include <array>
#include <vector>

#include "platform/controls/core/form.h"

class TDatabase;
class TQzCApplication;
class TQzCForm;
class TQzImageForm;
class TQzLabel;
class TQzMainMenu;
class TQzMenuItem;
class TQzPanel;
class TQzPanelMenu;
class TQzPkgImages;
class TQzScrollBox;
class TQzSpeedButton;
class TQzStatusBar;

class TFrDemoMain : public TForm {
    QZ_OBJECT(TFrDemoMain, TForm)
public:
    explicit TFrDemoMain(TComponent* owner);
    ~TFrDemoMain() override;

    // Made by the form text, which loads the packages.
    TQzCApplication* CApplication = nullptr;
    TQzCForm* MainCForm;
    TQzImageForm* QzImageForm1;
    TQzPkgImages* QzPkgImages1 = nullptr;
    // The screenshots the example pages explain packages by.
    TQzPkgImages* QzPkgImages2 = nullptr;
    TQzMainMenu* QzLeftMenu;
    TQzPanelMenu* QzPanelMenu1;
    TQzSpeedButton* SBInitial;
    TQzPanel* PanelMain;
    TQzSpeedButton* SBPrior;
    TQzSpeedButton* SBNext;
    TQzSpeedButton* SBClose;
    TQzLabel* LabComp;
    TQzScrollBox* PanelForm;
    TQzStatusBar* QzStatusBar1;
    TDatabase* Database1;

    // The page items in menu order, from the first load to the form's end.
    const std::vector<TQzMenuItem*>& PageList() const { return FPageList; }
    Integer PageIndex() const { return FPageIndex; }
    TClass PageClass() const { return FPageClass; }
    TCustomForm* PageForm() const { return FPageForm; }

    // Opens a new page of `formClass` in place of the one shown; `sender`,
    // when it is in the page list, becomes the current position, whether
    // the page opens or not. A null class raises the class-not-found error
    // for `className`.
    void ShowExamplePage(TClass formClass, bool keepFormSize, TQzMenuItem* sender, const String& className = {});
    void UpdatePageButtons();
    void OpenDemoDatabase();

    void CApplicationBeforeLoaded(TObject* sender, bool& terminate);
    void CApplicationAfterLoaded(TObject* sender, bool& terminate);
    void SBPriorClick(TObject* sender);
    void SBNextClick(TObject* sender);
    void SBCloseClick(TObject* sender);
    void SBInitialClick(TObject* sender);
    void MainCFormFormDestroy(TObject* sender);
    void opExit1Click(TObject* sender);
    void opMConfigClick(TObject* sender);
    void opThemes1Click(TObject* sender);
    void opLanguage1Click(TObject* sender);
    void opAbout1Click(TObject* sender);

protected:
    void DoCreate() override;

private:
    void BuildFrame();
    void BuildPageArea();
    void BuildStatusBar();
    void BuildPanelMenu();
    void BuildLeftMenu();
    void ForgetClosedPages();
    void PreparePage(TClass formClass);
    void ShowPageTitle(TCustomForm* pageForm, Integer imageId);
    void ApplyHintStyle();

    std::vector<TQzMenuItem*> FPageList;
    Integer FPageIndex = -1;
    TClass FPageClass = nullptr;
    TCustomForm* FPageForm = nullptr;
    // Only between the start and the end of loading.
    TCustomForm* FSplash = nullptr;
};

// The main form, once the program has made it.
extern TFrDemoMain* FrDemoMain;

// Seconds the splash stays at least, so that it can be read.
inline constexpr Integer DemoMinTimeLoad = 2;
// The "User" labels of the splash's notice and its two credits.
inline constexpr std::array<Integer, 3> SplashTextLabels = {848, 822, 849};

// The form text of the main form: its application component reads the
// packages from `dataFolder` ("" for the program's own folder) and keeps the
// splash `minTimeLoad` seconds.
void RegisterDemoMainForm(const String& dataFolder, Integer minTimeLoad);
