#pragma once
// TCustomForm and TForm: a top-level window (or a form embedded in another
// control) with a caption and a frame, the control that has the focus inside
// it, dialog navigation, closing with its close actions, and modal showing.
// A form class reads its own text form file (see RegisterFormText) when made
// through TApplication::CreateForm or CreateNewForm.
#include <memory>
#include <vector>

#include "platform/controls/core/graphic_control.h"
#include "platform/controls/core/scroll_box.h"

class TScreenMonitor;
class TIcon;

enum TFormStyle { fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop };
QZ_ENUM_NAMES(TFormStyle, fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop)
// How Tile lays out the children of an fsMDIForm: stacked in rows, or side by side.
enum TTileMode { tbHorizontal, tbVertical };
QZ_ENUM_NAMES(TTileMode, tbHorizontal, tbVertical)

enum TBorderIcon { biSystemMenu, biMinimize, biMaximize, biHelp };
QZ_ENUM_NAMES(TBorderIcon, biSystemMenu, biMinimize, biMaximize, biHelp)
using TBorderIcons = TSet<TBorderIcon>;

// Where a form is centred or placed by default: on the whole desktop, the
// primary monitor, or the monitor of the main form or of the active form.
enum TDefaultMonitor { dmDesktop, dmPrimary, dmMainForm, dmActiveForm };
QZ_ENUM_NAMES(TDefaultMonitor, dmDesktop, dmPrimary, dmMainForm, dmActiveForm)

enum TPosition {
    poDesigned,
    poDefault,
    poDefaultPosOnly,
    poDefaultSizeOnly,
    poScreenCenter,
    poDesktopCenter,
    poMainFormCenter,
    poOwnerFormCenter
};
QZ_ENUM_NAMES(TPosition, poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly, poScreenCenter, poDesktopCenter,
              poMainFormCenter, poOwnerFormCenter)

enum TWindowState { wsNormal, wsMinimized, wsMaximized };
QZ_ENUM_NAMES(TWindowState, wsNormal, wsMinimized, wsMaximized)

enum TCloseAction { caNone, caHide, caFree, caMinimize };
QZ_ENUM_NAMES(TCloseAction, caNone, caHide, caFree, caMinimize)

enum TFormStateItem { fsCreating, fsVisible, fsShowing, fsModal, fsCreatedMDIChild, fsActivated };
using TFormState = TSet<TFormStateItem>;

using TCloseEvent = TEvent<void(TObject* Sender, TCloseAction& Action)>;
using TCloseQueryEvent = TEvent<void(TObject* Sender, bool& CanClose)>;
using TShortCutEvent = TEvent<void(TMessage& Msg, bool& Handled)>;

class TCustomForm : public TScrollingWinControl {
    QZ_OBJECT(TCustomForm, TScrollingWinControl)
public:
    explicit TCustomForm(TComponent* owner);
    ~TCustomForm() override;

    // Reads the form's text form files (its class's and its ancestors') and
    // runs OnCreate. CreateNewForm and TApplication::CreateForm call it once
    // the whole object is made.
    virtual void AfterConstruction();
    // Fires OnDestroy while the form's own class still exists.
    void BeforeDestruction() override;

    TFormBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TFormBorderStyle value);
    TBorderIcons BorderIcons() const { return FBorderIcons; }
    void SetBorderIcons(TBorderIcons value);
    TFormStyle FormStyle() const { return FFormStyle; }
    void SetFormStyle(TFormStyle value);
    TPosition Position() const { return FPosition; }
    void SetPosition(TPosition value) { FPosition = value; }
    TDefaultMonitor DefaultMonitor() const { return FDefaultMonitor; }
    void SetDefaultMonitor(TDefaultMonitor value) { FDefaultMonitor = value; }
    TWindowState WindowState() const { return FWindowState; }
    void SetWindowState(TWindowState value);
    bool KeyPreview() const { return FKeyPreview; }
    void SetKeyPreview(bool value) { FKeyPreview = value; }
    TFormState FormState() const { return FFormState; }
    // The resolution the form was designed at and the height of its font's
    // text then, as form files carry them.
    int PixelsPerInch() const { return FPixelsPerInch; }
    void SetPixelsPerInch(int value) { FPixelsPerInch = value; }
    int TextHeight() const { return FTextHeight; }
    void SetTextHeight(int value) { FTextHeight = value; }
    // A form whose file says it was designed at another resolution than the
    // screen's has its controls, fonts and client size scaled to the screen
    // when it is made; PixelsPerInch then is the screen's.
    bool Scaled() const { return FScaled; }
    void SetScaled(bool value) { FScaled = value; }
    // Read from form files for their sake; OnCreate always runs once the form is read.
    bool OldCreateOrder() const { return FOldCreateOrder; }
    void SetOldCreateOrder(bool value) { FOldCreateOrder = value; }
    // The form's own icon (empty: the application's).
    TIcon* Icon() const { return FIcon.get(); }
    void SetIcon(TIcon* value);
    // The help file of the form's topics (empty: the application's).
    const String& HelpFile() const { return FHelpFile; }
    void SetHelpFile(const String& value) { FHelpFile = value; }

    // The control that has (or gets, once the form is active) the focus.
    TWinControl* ActiveControl() const { return FActiveControl; }
    void SetActiveControl(TWinControl* value);
    bool Active() const { return FActive; }
    // Moves the focus to `control` (a control of this form).
    void FocusControl(TWinControl* control);
    // Called when a control of this form got the focus: CM_EXIT to the
    // controls that lost it, innermost first, CM_ENTER to those that gained
    // it, outermost first, then CM_FOCUSCHANGED.
    void SetFocusedControl(TWinControl* control);

    TModalResult ModalResult() const { return FModalResult; }
    void SetModalResult(TModalResult value) { FModalResult = value; }

    TCanvas* Canvas() const { return FCanvas.get(); }

    // ---- shortcuts and actions ----
    // A key (WM_KEYDOWN, WM_SYSKEYDOWN) of this form's controls: OnShortCut,
    // then the actions of the form's action lists; true when one of them
    // used it.
    virtual bool IsShortCut(TMessage& message);
    // Lets the actions of the form and of its visible controls update
    // themselves.
    void UpdateActions();
    // The active control, then the form itself.
    bool ExecuteAction(TBasicAction* action) override;
    bool UpdateAction(TBasicAction* action) override;

    // The monitor the form lies on (most of it), the nearest one when none.
    TScreenMonitor* Monitor() const;

    // ---- MDI ----
    // The client window of an fsMDIForm (it fills the client area the aligned
    // controls leave); null for other forms or before the window exists.
    HWND ClientHandle() const { return FClientHandle; }
    // The active child of an fsMDIForm, or null.
    TCustomForm* ActiveMDIChild() const;
    // The children of an fsMDIForm from the top of the z-order down (the
    // active one first).
    int MDIChildCount() const;
    // Activates the next (previous) MDI child.
    void Next();
    void Previous();
    // The children that are neither hidden nor minimised share the client
    // area (Tile, by TileMode) or overlap from its top left (Cascade);
    // ArrangeIcons lines the minimised ones up again at the bottom.
    void Tile();
    void Cascade();
    void ArrangeIcons();
    TTileMode TileMode() const { return FTileMode; }
    void SetTileMode(TTileMode value) { FTileMode = value; }

    void Show();
    void Hide() { SetVisible(false); }
    // Shows the form and runs the messages until ModalResult is set (or the
    // application ends: mrCancel); returns ModalResult. Raises
    // EInvalidOperation "Cannot make a visible window modal" for a visible form.
    TModalResult ShowModal();
    // Asks OnCloseQuery, then OnClose for the close action, and acts on it.
    // A modal form only sets ModalResult to mrCancel; the main form ends the program.
    void Close();
    virtual bool CloseQuery();
    // Frees the form once the messages queued now are handled.
    void Release();
    // Ends what a mouse action of the form's active control or of the window
    // holding the mouse is doing (a drag, a pressed button): CM_CANCELMODE to
    // the active control with `sender`, WM_CANCELMODE to the capture window.
    void SendCancelMode(TControl* sender);

    bool CanFocus() const override;
    void SetFocus() override;
    void SetParent(TWinControl* value) override;
    void Dispatch(TMessage& message) override;
    void DefaultHandler(TMessage& message) override;

    TNotifyEvent OnCreate;
    TNotifyEvent OnShow;
    TNotifyEvent OnHide;
    TNotifyEvent OnActivate;
    TNotifyEvent OnDeactivate;
    TNotifyEvent OnDestroy;
    TNotifyEvent OnPaint;
    TCloseEvent OnClose;
    TCloseQueryEvent OnCloseQuery;
    TShortCutEvent OnShortCut;

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    void DestroyWindowHandle() override;
    void AlignControls(TControl* control, TRect& rect) override;
    void PaintWindow(HDC dc) override;
    virtual void Paint();
    virtual void DoCreate();
    virtual void DoDestroy();
    virtual void DoShow();
    virtual void DoHide();
    virtual void Activate();
    virtual void Deactivate();
    virtual void DoClose(TCloseAction& action);
    void Notification(TComponent* component, TOperation operation) override;
    // The controls, then (when the form itself is written) the components it
    // owns that no control holds: menus, action lists, timers.
    void GetChildren(const TGetChildProc& proc, TComponent* root) override;

private:
    friend class TWinControl;
    // False when the form's class has no form file.
    bool ReadFormText();
    void ScaleToScreen();
    void ShowingChanged();
    void PlaceByWindowSystem();
    void PlaceForShowing();
    // The work area a form is placed in (DefaultMonitor), and for centring on
    // the screen the area centred on.
    TRect DefaultArea(bool workArea) const;
    void WMActivate(TMessage& message);
    // wParam a window with lParam set, else 0 the next control, 1 the previous one.
    void WMNextDlgCtl(TMessage& message);
    void CMDialogKey(TMessage& message);
    void CloseModal();
    void MDIChildParams(TCreateParams& params);
    void WMMDIActivate(TMessage& message);
    void ActivateAsMDIChild();
    std::vector<HWND> MDIChildWindows() const;

    std::unique_ptr<TControlCanvas> FCanvas;
    TFormBorderStyle FBorderStyle = bsSizeable;
    TBorderIcons FBorderIcons = TBorderIcons{biSystemMenu, biMinimize, biMaximize};
    TFormStyle FFormStyle = fsNormal;
    TPosition FPosition = poDesigned;
    bool FPlacedByWindowSystem = false;
    TDefaultMonitor FDefaultMonitor = dmActiveForm;
    TWindowState FWindowState = wsNormal;
    bool FKeyPreview = false;
    bool FActive = false;
    TFormState FFormState;
    int FPixelsPerInch = 96;
    int FTextHeight = 13;
    bool FScaled = true;
    bool FOldCreateOrder = false;
    std::unique_ptr<TIcon> FIcon;
    String FHelpFile;
    TWinControl* FActiveControl = nullptr;
    TWinControl* FFocusedControl = nullptr;
    TModalResult FModalResult = mrNone;
    HWND FClientHandle = nullptr;
    TTileMode FTileMode = tbHorizontal;
};

class TForm : public TCustomForm {
    QZ_OBJECT(TForm, TCustomForm)
public:
    explicit TForm(TComponent* owner) : TCustomForm(owner) {}
};

// The text form file of a form class, which forms of that class (and of
// classes derived from it) read when they are made.
void RegisterFormText(TClass formClass, String text);

// Makes a form (or data module) of class F and reads its form files.
template <class F>
F* CreateNewForm(TComponent* owner) {
    F* form = new F(owner);
    try {
        form->AfterConstruction();
    } catch (...) {
        delete form;
        throw;
    }
    return form;
}
