#pragma once
// TQzCForm: the companion every form of a program has. It stands in front of
// the form's window procedure to paint the form double-buffered from a named
// background, to restore the form's placement when it is first shown and
// save it when its window goes, to run the form's close protocol, its keys,
// its skinned frame, drop-down ("palette") runs and its MDI client, and to
// hold the program back at start until MinTimeLoad has passed.
#include <memory>
#include <vector>

#include "lib/foundation/masks/mask.h"
#include "lib/foundation/runtime/placement.h"
#include "platform/classes/component.h"
#include "platform/controls/core/form.h"
#include "platform/rtl/events.h"
#include "platform/rtl/variant.h"

class TCollection;
class TDataLink;
class TDataSource;
class TQzLinkEvt;
class TQzMemoryImage;
class TQzMemoryLabel;
class TQzSetBackGround;
class TQzWindowsList;
class TQzWindowsLists;
struct TMenuHandle;

enum TQzFormStyle {
    fmsNone,
    fmsNoBorder,
    fmsNoBorderMax,
    fmsSingle,
    fmsDialog,
    fmsMenuDialog,
    fmsSizeable,
    fmsNoSizeable,
    fmsMDIForm,
    fmsMDIChildSize,
    fmsMDIChildNoSize,
    fmsToolWindow,
    fmsSizeToolWin
};
QZ_ENUM_NAMES(TQzFormStyle, fmsNone, fmsNoBorder, fmsNoBorderMax, fmsSingle, fmsDialog, fmsMenuDialog, fmsSizeable,
              fmsNoSizeable, fmsMDIForm, fmsMDIChildSize, fmsMDIChildNoSize, fmsToolWindow, fmsSizeToolWin)

enum TQzRegisterOptions { reoNone, reoAll, reoAllNoPos };
QZ_ENUM_NAMES(TQzRegisterOptions, reoNone, reoAll, reoAllNoPos)

enum TQzButtonsType : int { bttNone, bttSelect, bttNoSelect };
QZ_ENUM_NAMES(TQzButtonsType, bttNone, bttSelect, bttNoSelect)

enum TQzSpecialKeyPress { skpTab, skpEnter, skpCursorUp, skpCursorDown, skpInsert, skpEsc };
QZ_ENUM_NAMES(TQzSpecialKeyPress, skpTab, skpEnter, skpCursorUp, skpCursorDown, skpInsert, skpEsc)

class TQzCForm;
using TQzNotifyCForm = TEvent<void(TObject* Sender, TQzCForm* ACForm)>;
using TQzFormDestroyEvent = TEvent<void(TObject* Sender)>;
using TQzFocusChangedEvent = TEvent<void(TObject* Sender, TControl* Control)>;
using TQzSpecialKeyEvent = TEvent<void(TObject* Sender, TControl* Control, TQzSpecialKeyPress KeyPress, bool& Handled)>;
using TQzSpecialKeyExEvent =
    TEvent<void(TObject* Sender, TControl* Control, TQzSpecialKeyPress KeyPress, bool& Handled, bool& CancelKey)>;
using TQzClickMoveFormEvent = TEvent<void(TObject* Sender, TControl* MoveForm)>;
using TQzActiveQueryCloseEvent = TEvent<void(TObject* Sender, bool& AQuery)>;
using TQzActiveDataSourceEvent = TEvent<void(TObject* Sender, TDataSource* ADataSource)>;

class TQzCForm : public TComponent, public TQzMaskFormSettings {
    QZ_OBJECT(TQzCForm, TComponent)
public:
    explicit TQzCForm(TComponent* owner);
    ~TQzCForm() override;

    // The form given at creation; nil when the owner is no form.
    TCustomForm* Form() const { return FForm; }

    bool InternalBuffer() const { return FInternalBuffer; }
    void SetInternalBuffer(bool value) { FInternalBuffer = value; }
    Integer IdentInt() const { return FIdentInt; }
    void SetIdentInt(Integer value) { FIdentInt = value; }
    const String& IdentName() const { return FIdentName; }
    void SetIdentName(const String& value) { FIdentName = value; }
    TQzRegisterOptions RegisterOptions() const { return FRegisterOptions; }
    void SetRegisterOptions(TQzRegisterOptions value) { FRegisterOptions = value; }
    TQzCenterOptions CenterOptions() const { return FCenterOptions; }
    void SetCenterOptions(TQzCenterOptions value) { FCenterOptions = value; }
    const String& PkgVars() const { return FPkgVars; }
    void SetPkgVars(const String& value) { FPkgVars = value; }
    TQzFormStyle Style() const { return FStyle; }
    void SetStyle(TQzFormStyle value);
    bool AutoScroll() const;
    void SetAutoScroll(bool value);
    TBorderIcons BorderIcons() const;
    void SetBorderIcons(TBorderIcons value);
    TQzSetBackGround* SetBackGround() const { return FSetBackGround.get(); }
    void SetSetBackGround(TQzSetBackGround* value);
    String Caption() const;
    void SetCaption(const String& value);
    String Hint() const;
    void SetHint(const String& value);
    TQzMemoryLabel* CaptionId() const { return FCaptionId.get(); }
    void SetCaptionId(TQzMemoryLabel* value);
    TQzMemoryImage* Icon() const { return FIcon.get(); }
    void SetIcon(TQzMemoryImage* value);
    bool FormDestroy() const { return FFormDestroy; }
    void SetFormDestroy(bool value) { FFormDestroy = value; }
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool value);
    bool IsPalette() const { return FIsPalette; }
    bool RequiresLeaving() const { return FRequiresLeaving; }
    void SetRequiresLeaving(bool value) { FRequiresLeaving = value; }
    bool CheckCloseQuerys() const { return FCheckCloseQuerys; }
    void SetCheckCloseQuerys(bool value) { FCheckCloseQuerys = value; }
    bool RefAdjust() const { return FRefAdjust; }
    void SetRefAdjust(bool value);
    Integer MinWidth() const { return FMinWidth; }
    void SetMinWidth(Integer value) { FMinWidth = value; }
    Integer MaxWidth() const { return FMaxWidth; }
    void SetMaxWidth(Integer value) { FMaxWidth = value; }
    Integer MinHeight() const { return FMinHeight; }
    void SetMinHeight(Integer value) { FMinHeight = value; }
    Integer MaxHeight() const { return FMaxHeight; }
    void SetMaxHeight(Integer value) { FMaxHeight = value; }
    TWindowState InitState() const { return FInitState; }
    void SetInitState(TWindowState value) { FInitState = value; }
    Integer MaskDecimals() const override { return FMaskDecimals; }
    void SetMaskDecimals(Integer value);
    TQzDateYear MaskDateYear() const override { return FMaskDateYear; }
    void SetMaskDateYear(TQzDateYear value);
    Integer MaskDateYearFix() const override { return FMaskDateYearFix; }
    void SetMaskDateYearFix(Integer value) { FMaskDateYearFix = value; }
    TControl* BtnOk() const { return FBtnOk; }
    void SetBtnOk(TControl* value);
    TControl* BtnCancel() const { return FBtnCancel; }
    void SetBtnCancel(TControl* value);
    TQzButtonsType StateButtons() const { return FStateButtons; }
    void SetStateButtons(TQzButtonsType value);
    bool ConfirmCancel() const { return FConfirmCancel; }
    void SetConfirmCancel(bool value) { FConfirmCancel = value; }
    bool CancelAllDSources() const { return FCancelAllDSources; }
    void SetCancelAllDSources(bool value) { FCancelAllDSources = value; }
    bool ConfirmDelete() const { return FConfirmDelete; }
    void SetConfirmDelete(bool value) { FConfirmDelete = value; }
    // The data sources whose pending edits closing cancels; nil until the
    // data-aware controls provide their list.
    TCollection* DataSources() const { return FDataSources; }
    // Copies into the list, when the data-aware controls have made one.
    void SetDataSources(TCollection* value);
    bool ActiveEscape() const { return FActiveEscape; }
    void SetActiveEscape(bool value) { FActiveEscape = value; }
    bool StayOnTop() const { return FStayOnTop; }
    void SetStayOnTop(bool value);
    bool PaletteResize() const { return FPaletteResize; }
    void SetPaletteResize(bool value) { FPaletteResize = value; }
    bool ShowInTaskBar() const { return FShowInTaskBar; }
    void SetShowInTaskBar(bool value);

    // ---- what the windows lists keep on the companion ----
    TQzWindowsList* WindowsList() const { return FWindowsList; }
    void SetWindowsList(TQzWindowsList* value) { FWindowsList = value; }
    Integer ListTag() const { return FListTag; }
    void SetListTag(Integer value) { FListTag = value; }
    // The tag a stacked form was given, read by the program as the index of
    // the field of the form below that takes the value handed back; -1 none.
    Integer ReturnField() const { return FListTag; }
    // What the form offers the form stacked over it, or hands back to the
    // form below it when it closes.
    const Variant& ReturnValue() const { return FReturnValue; }
    void SetReturnValue(const Variant& value) { FReturnValue = value; }
    bool KeepFormSize() const { return FKeepFormSize; }
    void SetKeepFormSize(bool value) { FKeepFormSize = value; }
    bool Floating() const { return FFloating; }
    void SetFloating(bool value) { FFloating = value; }
    bool Closing() const { return FClosing; }
    // A form stacked again starts out of any earlier close.
    void ResetClosing() { FClosing = false; }
    TWinControl* SavedFocus() const { return FSavedFocus; }
    // Watched, so that a freed control is forgotten.
    void SetSavedFocus(TWinControl* value);
    // The set of the stack that holds the form; nil when it is not stacked.
    TQzWindowsLists* GetWindowsLists() const;

    // ---- state ----
    bool Shown() const { return FShown; }
    // The form was shown modally the last time it was shown.
    bool Modal() const { return FModal; }
    // Posts the first activation (OnInitExec) once. An embedded form gets no
    // activation of its own: the scroll box that hosts it signals it.
    void SignalFirstActivation();
    bool CommitOnClose() const { return FCommitOnClose; }
    void SetCommitOnClose(bool value) { FCommitOnClose = value; }
    // True while the companion is changing its form's style or its link updates.
    bool IsUpdating() const;
    TQzLinkEvt& Link() const { return *FLink; }
    void LockChecks() { ++FCheckLocks; }
    void UnlockChecks() { --FCheckLocks; }
    Integer CheckLockCount() const { return FCheckLocks; }

    // ---- appearance ----
    void PaintBackground(HDC dc);
    void BackgroundChanged();
    void Resized();
    void ApplyCaption();
    void ApplyIcon();

    // ---- closing and data sources ----
    void CloseForm(TModalResult modalResult);
    void CommitActiveControl();
    bool HasPendingChanges();
    bool CancelPendingEdits();
    void ActiveDataSourceChanged();

    // ---- settings store ----
    String FormKey() const;
    String KeyPath(bool shared) const;
    bool ReadBoolean(bool shared, const String& name, bool defaultValue) const;
    Integer ReadInteger(bool shared, const String& name, Integer defaultValue) const;
    String ReadString(bool shared, const String& name, const String& defaultValue) const;
    void WriteBoolean(bool shared, const String& name, bool value) const;
    void WriteInteger(bool shared, const String& name, Integer value) const;
    void WriteString(bool shared, const String& name, const String& value) const;
    void SaveSettings();
    void RestoreSettings();

    // ---- keys ----
    void TabNavigate(bool forward);

    // ---- skinned frame, palette forms, MDI client ----
    // The frame when it was touched; nil when there is none or nothing applied.
    TWinControl* UpdateCaptionButtons();
    // With focusActiveControl the form's active control takes the focus once
    // the form is on screen: a hidden window cannot take it earlier.
    Integer RunPalette(bool focusActiveControl = false);
    void PaletteMouse(TControl* control, Cardinal msg);
    void PlaceMDIClient();
    void SubclassMDIClient();
    void UnsubclassMDIClient();

    TNotifyEvent OnInitExec;
    TQzFormDestroyEvent OnFormDestroy;
    TNotifyEvent OnLoadRegistry;
    TNotifyEvent OnSaveRegistry;
    TNotifyEvent OnActivate;
    TNotifyEvent OnDeactivate;
    TQzFocusChangedEvent OnFocusChanged;
    TQzSpecialKeyEvent OnSpecialKeyPress;
    TQzSpecialKeyExEvent OnSpecialKeyPressEx;
    TNotifyEvent OnCommit;
    TNotifyEvent OnRollBack;
    TQzClickMoveFormEvent OnClickMoveForm;
    TQzNotifyCForm OnNextCForm;
    TQzNotifyCForm OnPrevCForm;
    TQzActiveQueryCloseEvent OnActiveQueryClose;
    TQzActiveDataSourceEvent OnActiveDataSource;

protected:
    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;
    void ReadState(TReader& reader) override;

public:
    void SetParentComponent(TComponent* value) override;
    // The deferred load made this companion for a form read without one; its
    // run-time set-up then runs when the load reaches it.
    void MarkMadeByLoad() { FMadeByLoad = true; }

private:
    friend class TQzCFormWindow;

    bool Designing() const;
    bool FormDestroying() const;
    bool MDIForm() const;
    // The style's mapping onto the form's border, style and position.
    void ApplyStyle();
    void RunTimeSetUp();
    void SetUpBuiltForm();
    void RecordNormalPlacement();
    void LinkChanged(TObject* sender);
    void LinkLoaded(TObject* sender);
    void ReferenceChanged(TObject* sender) const;
    void RoleButton(TControl* button, Byte role) const;

    // The window procedures.
    void WndProc(TMessage& message);
    void DesignWndProc(TMessage& message);
    void PassOn(TMessage& message) const;
    bool HandleMasterMessage(TMessage& message);
    void PrivateWndProc(TMessage& message);
    void WMDestroy(TMessage& message);
    void WMSizeMove(TMessage& message);
    void WMActivate(TMessage& message);
    void WMPaint(TMessage& message);
    void WMEraseBkgnd(TMessage& message);
    void WMGetMinMaxInfo(TMessage& message);
    void WMWindowPosChanged(TMessage& message);
    void WMSysCommand(TMessage& message);
    void WMScroll(TMessage& message);
    void CMFocusChanged(TMessage& message);
    void CMVisibleChanged(TMessage& message);
    void CMShowingChanged(TMessage& message);
    // False when the wait was ended by a termination.
    bool StartUpWait();

    // Closing.
    void WMClose(TMessage& message);
    void DoFormClose(TObject* sender, TCloseAction& action);
    void DoFormCloseQuery(TObject* sender, bool& canClose);
    void DoFormDestroy(TObject* sender);
    void SaveVarsPackagesOfForm();

    // Keys.
    void CMDialogKey(TMessage& message);
    void CMChildKey(TMessage& message);
    bool FireSpecialKey(TQzSpecialKeyPress key);
    void RunDataShortcuts(TMessage& message, TWinControl* sender);

    // The taskbar menu of the application window.
    void TakeApplicationMenus();
    void BuildApplicationMenu();
    void AppWindowProc(TMessage& message);
    void ShowApplicationMenuState(Integer state, bool keepMaximized);
    void ReleaseApplicationWindow();

    // The skinned frame.
    void WMNCHitTest(TMessage& message);
    void WMSetCursor(TMessage& message);
    void WMDblClick(TMessage& message);
    void WMNCCalcSize(TMessage& message);
    void PaletteShowingChanged();
    void MDIClientWndProc(TMessage& message);

    TCustomForm* FForm = nullptr;
    TWndMethod FOldWindowProc;
    TCloseEvent FOldOnClose;
    TCloseQueryEvent FOldOnCloseQuery;
    TNotifyEvent FOldOnDestroy;
    bool FTookOverHandlers = false;
    std::unique_ptr<TQzLinkEvt> FLink;
    HWND FPrivateWindow = nullptr;
    bool FMadeByLoad = false;
    bool FSetUpDone = false;

    bool FInternalBuffer = true;
    Integer FIdentInt = 0;
    String FIdentName;
    TQzRegisterOptions FRegisterOptions = reoAll;
    TQzCenterOptions FCenterOptions = ceoPriorWindow;
    String FPkgVars = "User";
    TQzFormStyle FStyle = fmsNone;
    std::unique_ptr<TQzSetBackGround> FSetBackGround;
    std::unique_ptr<TQzMemoryLabel> FCaptionId;
    std::unique_ptr<TQzMemoryImage> FIcon;
    bool FFormDestroy = false;
    bool FTransparent = false;
    bool FIsPalette = false;
    // One for each palette run waiting on the form, the innermost last: each
    // run learns that its form was freed, also when a run over it ended.
    std::vector<bool*> FPaletteFreed;
    bool FRequiresLeaving = true;
    bool FCheckCloseQuerys = true;
    bool FRefAdjust = false;
    Integer FMinWidth = -1;
    Integer FMaxWidth = -1;
    Integer FMinHeight = -1;
    Integer FMaxHeight = -1;
    TWindowState FInitState = wsNormal;
    Integer FMaskDecimals = 0;
    TQzDateYear FMaskDateYear = dyeYear4;
    Integer FMaskDateYearFix = 0;
    TControl* FBtnOk = nullptr;
    TControl* FBtnCancel = nullptr;
    TQzButtonsType FStateButtons = bttSelect;
    bool FConfirmCancel = false;
    bool FCancelAllDSources = false;
    bool FConfirmDelete = false;
    TCollection* FDataSources = nullptr;  // owned
    bool FActiveEscape = true;
    bool FStayOnTop = false;
    bool FPaletteResize = false;
    bool FShowInTaskBar = false;

    TQzWindowsList* FWindowsList = nullptr;
    Integer FListTag = -1;
    Variant FReturnValue;
    bool FKeepFormSize = true;
    bool FFloating = true;
    bool FClosing = false;
    TWinControl* FSavedFocus = nullptr;

    // The placement while the window state was normal.
    struct TNormalPlacement {
        Integer Left = 0;
        Integer Top = 0;
        Integer ClientWidth = 0;
        Integer ClientHeight = 0;
    };
    TNormalPlacement FNormalPlacement;
    Integer FWindowState = 0;
    Integer FHandledWindowState = 0;
    bool FShown = false;
    bool FModal = false;
    bool FFirstActivationPosted = false;
    bool FInternalResize = false;
    bool FChangingStyle = false;
    bool FCommitOnClose = true;
    bool FEscClosing = false;
    Integer FCheckLocks = 0;
    TPoint FLastHitPoint{};

    HWND FMDIClient = nullptr;
    WNDPROC FMDIClientOldProc = nullptr;
    WNDPROC FMDIClientInstance = nullptr;

    HWND FAppWindow = nullptr;
    WNDPROC FAppOldProc = nullptr;
    WNDPROC FAppInstance = nullptr;
    TMenuHandle* FAppMenu = nullptr;
    TMenuHandle* FFormMenu = nullptr;
    bool FMenuMinimized = false;
    bool FMenuMaximized = false;
};

// Gives a form read without a companion one of its own (FormDestroy False);
// the deferred load calls it for every form it reads at run time.
void EnsureFormCompanion(TCustomForm* form);

// Whether the companion of some form is handling WM_CLOSE now: edits skip
// their value checks then.
bool FormClosing();

// Drop-down ("palette") forms, in the order they were opened.
bool IsPaletteForm(const TCustomForm* form);
// `control` lies in `form` or in a palette form opened after it.
bool IsInPaletteChain(const TControl* control, const TCustomForm* form);
// The most recently opened palette form; nil when none runs.
TCustomForm* TopPaletteForm();

// A form shown beside `rect` (in `control`'s client coordinates) as a
// palette form; returns its modal result (0 without a companion).
TModalResult ShowDropDownForm(TComponent* owner, TCustomForm*& formVar, TClass formClass,
                              TQzExternalControlLayout layout, const TRect& rect, TControl* control);
TModalResult ShowDropDownFormAt(TComponent* owner, TCustomForm*& formVar, TClass formClass,
                                TQzExternalControlLayout layout, TControl* button);
