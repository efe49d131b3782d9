#pragma once
// TFrDemoMain: GridTour's shell. The tools, the menu of modules and the
// scroll box in which the forms live in windows lists, one list per menu
// entry; the login mode that leaves only the login list on screen; and the
// operations through which the other forms open one another.
#include <vector>

#include "lib/application/form_companion.h"
#include "platform/controls/core/form.h"

class TFrDataMod1;
class TQzCApplication;
class TQzImageForm;
class TQzLabel;
class TQzMoveForm;
class TQzPanelMenu;
class TQzPopupMenu;
class TQzScrollBox;
class TQzSpeedButton;
class TQzStatusBar;
class TQzWindowsList;
class TQzWindowsLists;

class TFrDemoMain : public TForm {
    QZ_OBJECT(TFrDemoMain, TForm)
public:
    explicit TFrDemoMain(TComponent* owner);
    ~TFrDemoMain() override;

    bool LoginMode = false;
    bool EmbeddedNivel = true;
    bool SuperUser = false;
    bool LoggedIn = false;
    String UserCode;

    void UpdateListButtons();
    void EnterLoginMode();
    // Opens `formClass` on top of the caller's windows list: embedded, or
    // modally when the caller itself is not embedded or EmbeddedNivel is off.
    void OpenFormInList(TQzScrollBox* scrollBox, TClass formClass, bool keepFormSize, Integer returnField,
                        TQzButtonsType stateButtons, TQzCForm* callerCompanion);
    static TQzScrollBox* FormScrollBox(const TQzCForm* companion);
    // Ends the session: every list closes, then the login list comes back;
    // a form that refuses to close keeps the user logged in.
    void CloseSession();
    // Whether the lists of `lists`, held by `holder`, other than the one of
    // `keptKey`, may all close: the first form among them that would refuse
    // is shown and asked before any has closed.
    static bool ListsMayClose(TCustomForm* holder, TQzWindowsLists* lists, Integer keptKey = -1);
    // The active list moves into a dock form of its own.
    void UnDockActiveList();
    // Ends the login list once the form closing over it has gone.
    void EndLoginListSoon();

    TQzCApplication* CApplication = nullptr;
    void CApplicationBeforeLoaded(TObject* sender, bool& terminate);
    void CApplicationAfterLoaded(TObject* sender, bool& terminate);
    TQzScrollBox* ScrollBox() const { return FScrollBox; }
    TFrDataMod1* DataMod() const { return FDataMod; }

protected:
    void DoCreate() override;
    void WndProc(TMessage& message) override;
    void Resize() override;
    void Notification(TComponent* component, TOperation operation) override;

private:
    void BuildControls();
    void BuildFrame();
    void BuildMenu();
    void OpenMenuForm(Integer key, const String& formClass, bool keepFormSize);
    void SetToolsVisible(bool visible);
    void LayOut();
    void PlaceScrollBox();
    // Drops a new picker down under `button`, and frees it once closed.
    TModalResult DropDownPicker(TCustomForm*& picker, TClass pickerClass, TControl* button);
    void PickScheme();
    void PickLanguage();
    void ShowPath(const String& captions);
    Integer MenuBottom() const;
    void ScrollBoxDeleteList(TObject* sender, TQzWindowsList* list);
    // Ahead of the companion, which closes the lists one by one as the
    // window closes.
    void QuitGuardWndProc(TMessage& message);
    // Whether the lists here and in the dock forms may all close.
    bool EveryListMayClose();

    bool FBuilt = false;
    TWndMethod FCompanionWndProc;
    std::vector<TQzSpeedButton*> FCaptionButtons;
    TQzSpeedButton* FMenuButton = nullptr;
    TQzMoveForm* FMoveHandle = nullptr;
    // The pickers, while one is dropped down.
    TCustomForm* FTool1 = nullptr;
    TCustomForm* FTool2 = nullptr;
    TQzSpeedButton* FSBOptions;
    TQzSpeedButton* FSBConfig;
    TQzSpeedButton* FSBLanguage;
    TQzSpeedButton* FSBAbout;
    TQzSpeedButton* FSBCloseSession;
    TQzLabel* FLabCloseSession;
    TQzSpeedButton* FSBWindowsList;
    TQzSpeedButton* FSBCloseListActive;
    TQzSpeedButton* FSBUnDockActiveList;
    TQzPopupMenu* FPMWindowsList;
    TQzLabel* FLaPathW;
    TQzPanelMenu* FPanelMenu;
    TQzScrollBox* FScrollBox;
    TQzStatusBar* FStatusBar;
    TQzImageForm* FImageForm;
    TFrDataMod1* FDataMod = nullptr;
    // Only between the start and the end of loading.
    TCustomForm* FSplash = nullptr;
};

// The main form, once the program has made it.
extern TFrDemoMain* FrDemoMain;

// The form text of the main form: its application component reads the
// packages from `dataFolder` ("" for the program's own folder) and keeps the
// splash `minTimeLoad` seconds.
void RegisterDemoMainForm(const String& dataFolder, Integer minTimeLoad);
