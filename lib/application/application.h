#pragma once
// TQzCApplication: the component that owns an application's packages (setup,
// language, display, variables, privileges), its icon and the events that
// frame the program's start. The first one created is the active
// application, through which every look-up of the library goes; while it is
// active it also reports the program's unhandled exceptions and chooses its
// hint windows.
#include <functional>
#include <memory>

#include "platform/classes/component.h"
#include "platform/rtl/events.h"
#include "platform/rtl/exceptions.h"

class TCustomForm;
class TQzCfgCalculator;
class TQzCfgCalendar;
class TQzCfgCommonWndsSkin;
class TQzCfgHelps;
class TQzCfgHints;
class TQzCfgImageEditor;
class TQzCfgMainBtnsForm;
class TQzCfgMemoEditor;
class TQzCfgMessages;
class TQzCfgPopupMenus;
class TQzCfgRichEdit;
class TQzCfgScrollBars;
class TQzLinkEvt;
class TQzMemoryImage;
class TQzPkgDisplay;
class TQzPkgInfo;
class TQzPkgLanguage;
class TQzPkgPrivileges;
class TQzPkgSetup;
class TQzPkgVars;
class TTimer;
class TWinControl;
struct THintInfo;

using TQzApplicationLoadEvent = TEvent<void(TObject* Sender, bool& Terminate)>;
using TQzApplicationCalendarEvent = TEvent<void(TObject* Sender, bool& Result, TDateTime& ADate)>;
using TQzApplicationCalculatorEvent = TEvent<void(TObject* Sender, bool& Result, Integer ADecimals, Extended& AValue)>;
using TQzApplicationFocusEvent = TEvent<void(TObject* Sender, TWinControl* Control)>;
using TQzApplicationExceptionEvent = TEvent<void(TObject* Sender, Exception* E, String& Msg)>;

class TQzCApplication : public TComponent {
    QZ_OBJECT(TQzCApplication, TComponent)
public:
    explicit TQzCApplication(TComponent* owner);
    ~TQzCApplication() override;

    bool Scaled() const { return FScaled; }
    void SetScaled(bool value);
    Integer MinTimeLoad() const { return FMinTimeLoad; }
    void SetMinTimeLoad(Integer value) { FMinTimeLoad = value; }
    bool Admin() const { return FAdmin; }
    void SetAdmin(bool value) { FAdmin = value; }
    bool RegisterVars() const { return FRegisterVars; }
    void SetRegisterVars(bool value) { FRegisterVars = value; }

    TQzPkgDisplay* PkgDisplay() const { return FPkgDisplay; }
    TQzPkgLanguage* PkgLanguage() const { return FPkgLanguage; }
    TQzPkgSetup* PkgSetup() const { return FPkgSetup; }
    TQzPkgVars* PkgVars() const { return FPkgVars; }
    TQzPkgPrivileges* Privileges() const { return FPrivileges; }

    const String& PrivilegesKey() const { return FPrivilegesKey; }
    void SetPrivilegesKey(const String& value) { FPrivilegesKey = value; }
    TQzMemoryImage* Icon() const { return FIcon.get(); }
    // Copies the reference.
    void SetIcon(TQzMemoryImage* value);
    const String& Path() const { return FPath; }
    void SetPath(const String& value) { FPath = value; }
    const String& PathPkgVars() const { return FPathPkgVars; }
    void SetPathPkgVars(const String& value) { FPathPkgVars = value; }
    const String& PathPrivileges() const { return FPathPrivileges; }
    void SetPathPrivileges(const String& value) { FPathPrivileges = value; }
    bool HandleExceptions() const { return FHandleExceptions; }
    void SetHandleExceptions(bool value);
    bool HandleHints() const { return FHandleHints; }
    void SetHandleHints(bool value);
    Integer MDIMargin() const { return FMDIMargin; }
    void SetMDIMargin(Integer value) { FMDIMargin = value; }
    bool FocusModified() const { return FFocusModified; }
    void SetFocusModified(bool value) { FFocusModified = value; }

    // The skin configuration: the look of the library's built-in dialogs,
    // popup menus, scroll bars, caption bars and hints. The groups are filled
    // in place; their setters copy with the groups' own Assign.
    TQzCfgMessages* CfgMessages() const { return FCfgMessages.get(); }
    void SetCfgMessages(TQzCfgMessages* value);
    TQzCfgHelps* CfgHelps() const { return FCfgHelps.get(); }
    void SetCfgHelps(TQzCfgHelps* value);
    TQzCfgCalculator* CfgCalculator() const { return FCfgCalculator.get(); }
    void SetCfgCalculator(TQzCfgCalculator* value);
    TQzCfgCalendar* CfgCalendar() const { return FCfgCalendar.get(); }
    void SetCfgCalendar(TQzCfgCalendar* value);
    TQzCfgRichEdit* CfgRichEdit() const { return FCfgRichEdit.get(); }
    void SetCfgRichEdit(TQzCfgRichEdit* value);
    TQzCfgMemoEditor* CfgMemoEditor() const { return FCfgMemoEditor.get(); }
    void SetCfgMemoEditor(TQzCfgMemoEditor* value);
    TQzCfgImageEditor* CfgImageEditor() const { return FCfgImageEditor.get(); }
    void SetCfgImageEditor(TQzCfgImageEditor* value);
    TQzCfgPopupMenus* CfgPopupMenus() const { return FCfgPopupMenus.get(); }
    void SetCfgPopupMenus(TQzCfgPopupMenus* value);
    TQzCfgScrollBars* CfgScrollBars() const { return FCfgScrollBars.get(); }
    void SetCfgScrollBars(TQzCfgScrollBars* value);
    TQzCfgMainBtnsForm* CfgMainBtnsForm() const { return FCfgMainBtnsForm.get(); }
    void SetCfgMainBtnsForm(TQzCfgMainBtnsForm* value);
    TQzCfgCommonWndsSkin* CfgCommonWnds() const { return FCfgCommonWnds.get(); }
    void SetCfgCommonWnds(TQzCfgCommonWndsSkin* value);
    TQzCfgHints* CfgHints() const { return FCfgHints.get(); }
    void SetCfgHints(TQzCfgHints* value);

    // The form given at creation; nil when the owner is no form.
    TCustomForm* OwnerForm() const { return FOwnerForm; }
    // Screen.PixelsPerInch at creation, or the one the form was designed at.
    Integer DesignPixelsPerInch() const { return FDesignPixelsPerInch; }
    TWinControl* FocusedControl() const { return FFocusedControl; }
    // Watched, so that a freed control is forgotten.
    void SetFocusedControl(TWinControl* value);
    TQzLinkEvt& Link() const { return *FLink; }
    bool ExceptionHandlerInstalled() const { return FExceptionHandlerInstalled; }
    bool HintHandlerInstalled() const { return FHintHandlerInstalled; }

    void BeginUpdate();
    void EndUpdate();
    bool IsUpdating() const;
    // The whole load of the packages is running.
    bool IsLoadingPackages() const { return FLoadingPackages > 0; }
    // The package whose file ended the last load of the packages at run
    // time (the setup, language or display package); nil when none did.
    TQzPkgInfo* UnreadPackage() const { return FUnreadPackage; }

    void SetParentComponent(TComponent* value) override;

    // The link's load callback: the packages in their order, then the icon.
    void LoadPackages();
    // The link's change callback.
    void DeferredChange();
    // The program's icon from the Icon image when it is an icon.
    void ApplyIcon();

    // Application.OnException and Application.OnShowHint, for the active
    // application at run time, each under its property.
    void InstallExceptionHandler();
    void RemoveExceptionHandler();
    void InstallHintHandler();
    void RemoveHintHandler();
    // What the exception handler does: OnException may change the text, then
    // the styled message box shows it.
    void ReportException(TObject* sender, Exception* error);

    // The user variables, scaling and dialog services.
    Integer ReadUserInteger(const String& path, Integer defaultValue) const;
    String ReadUserString(const String& path, const String& defaultValue) const;
    void WriteUserInteger(const String& path, Integer value);
    void WriteUserString(const String& path, const String& value);
    void DeleteUserVar(const String& path);
    bool ExecuteCalendar(TDateTime& aDate, const String& format);
    bool ExecuteCalculator(Integer aDecimals, Extended& aValue);
    Integer ScaleSize(Integer value) const;
    Integer ScaleSizeFrom(Integer value, Integer fromPixelsPerInch) const;

    // Design time only: the package update from the library's installation.
    void FillFromInstallation();
    void CheckDisplayUpdate(const String& fileName, bool ask);
    void CheckLanguageUpdate(const String& fileName, bool ask);
    String FindInstalledLanguageFile(TQzPkgLanguage* languagePackage) const;
    void MarkDesignerModified();

    TQzApplicationLoadEvent OnInitLoaded;
    TQzApplicationLoadEvent OnBeforeLoaded;
    TQzApplicationLoadEvent OnAfterLoaded;
    TQzApplicationCalendarEvent OnCalendar;
    TQzApplicationCalculatorEvent OnCalculator;
    TQzApplicationFocusEvent OnFocusChanged;
    TQzApplicationExceptionEvent OnException;

protected:
    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;
    void DefineProperties(TFiler& filer) override;

private:
    void LoadPackage(TQzPkgInfo& package, bool allowed, bool* loaded);
    void ApplicationException(TObject* sender, Exception* error);
    void ShowHintHandler(String& hintStr, bool& canShow, THintInfo& hintInfo);
    void DesignTimerTick(TObject* sender);
    void CreateConfiguration();
    void FreeConfiguration();
    bool IsActive() const;
    bool Designing() const;
    bool ActiveAtRunTime() const;

    TCustomForm* FOwnerForm = nullptr;
    std::unique_ptr<TQzLinkEvt> FLink;
    TQzPkgDisplay* FPkgDisplay = nullptr;  // owned as components
    TQzPkgLanguage* FPkgLanguage = nullptr;
    TQzPkgSetup* FPkgSetup = nullptr;
    TQzPkgVars* FPkgVars = nullptr;
    TQzPkgPrivileges* FPrivileges = nullptr;
    std::unique_ptr<TQzMemoryImage> FIcon;
    bool FScaled = false;
    Integer FMinTimeLoad = 0;
    bool FAdmin = false;
    bool FRegisterVars = true;
    String FPrivilegesKey;
    String FPath;
    String FPathPkgVars;
    String FPathPrivileges;
    bool FHandleExceptions = true;
    bool FHandleHints = true;
    Integer FMDIMargin = 1;
    bool FFocusModified = false;
    std::unique_ptr<TQzCfgMessages> FCfgMessages;
    std::unique_ptr<TQzCfgHelps> FCfgHelps;
    std::unique_ptr<TQzCfgCalculator> FCfgCalculator;
    std::unique_ptr<TQzCfgCalendar> FCfgCalendar;
    std::unique_ptr<TQzCfgRichEdit> FCfgRichEdit;
    std::unique_ptr<TQzCfgMemoEditor> FCfgMemoEditor;
    std::unique_ptr<TQzCfgImageEditor> FCfgImageEditor;
    std::unique_ptr<TQzCfgPopupMenus> FCfgPopupMenus;
    std::unique_ptr<TQzCfgScrollBars> FCfgScrollBars;
    std::unique_ptr<TQzCfgMainBtnsForm> FCfgMainBtnsForm;
    std::unique_ptr<TQzCfgCommonWndsSkin> FCfgCommonWnds;
    std::unique_ptr<TQzCfgHints> FCfgHints;
    Integer FDesignPixelsPerInch = 96;
    TWinControl* FFocusedControl = nullptr;
    bool FExceptionHandlerInstalled = false;
    bool FHintHandlerInstalled = false;
    Integer FLoadingPackages = 0;
    TQzPkgInfo* FUnreadPackage = nullptr;
    TTimer* FDesignTimer = nullptr;
};

// The active application: the first one created that still exists; nil
// when there is none.
TQzCApplication* GetCApplication();
// Makes `newActive` the source of every look-up in place of `old` (either
// may be nil), under the package lock.
void SwitchActiveApplication(TQzCApplication* newActive, TQzCApplication* old);

// What is shown for a hint when the active application's display asks for
// skinned hints: the skinned hint window class, installed by the hint window
// when it comes; nil gives the platform's own hint window.
using TQzSkinnedHintClassSource = std::function<TClass()>;
void SetSkinnedHintClassSource(TQzSkinnedHintClassSource source);
