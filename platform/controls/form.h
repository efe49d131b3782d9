#pragma once
// TCustomForm and TForm: a top-level window (or a form embedded in another
// control) with a caption and a frame, the control that has the focus inside
// it, dialog navigation, closing with its close actions, and modal showing.
// A form class reads its own text form file (see RegisterFormText) when made
// through TApplication::CreateForm or CreateNewForm.
#include <memory>

#include "platform/controls/graphic_control.h"
#include "platform/controls/scroll_box.h"

enum TFormStyle { fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop };
QZ_ENUM_NAMES(TFormStyle, fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop)

enum TBorderIcon { biSystemMenu, biMinimize, biMaximize, biHelp };
QZ_ENUM_NAMES(TBorderIcon, biSystemMenu, biMinimize, biMaximize, biHelp)
using TBorderIcons = TSet<TBorderIcon>;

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

class TCustomForm : public TScrollingWinControl {
    QZ_OBJECT(TCustomForm, TScrollingWinControl)
public:
    explicit TCustomForm(TComponent* owner);
    ~TCustomForm() override;

    // Reads the form's text form files (its class's and its ancestors') and
    // runs OnCreate. CreateNewForm and TApplication::CreateForm call it once
    // the whole object is made.
    virtual void AfterConstruction();

    TFormBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TFormBorderStyle value);
    TBorderIcons BorderIcons() const { return FBorderIcons; }
    void SetBorderIcons(TBorderIcons value);
    TFormStyle FormStyle() const { return FFormStyle; }
    void SetFormStyle(TFormStyle value);
    TPosition Position() const { return FPosition; }
    void SetPosition(TPosition value) { FPosition = value; }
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

    bool CanFocus() const override;
    void SetFocus() override;
    void SetParent(TWinControl* value) override;
    void Dispatch(TMessage& message) override;

    TNotifyEvent OnCreate;
    TNotifyEvent OnShow;
    TNotifyEvent OnHide;
    TNotifyEvent OnActivate;
    TNotifyEvent OnDeactivate;
    TNotifyEvent OnDestroy;
    TNotifyEvent OnPaint;
    TCloseEvent OnClose;
    TCloseQueryEvent OnCloseQuery;

protected:
    void CreateParams(TCreateParams& params) override;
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

private:
    friend class TWinControl;
    void ReadFormText();
    void ShowingChanged();
    void PlaceForShowing();
    void WMActivate(TMessage& message);
    void CMDialogKey(TMessage& message);
    void CloseModal();

    std::unique_ptr<TControlCanvas> FCanvas;
    TFormBorderStyle FBorderStyle = bsSizeable;
    TBorderIcons FBorderIcons = TBorderIcons{biSystemMenu, biMinimize, biMaximize};
    TFormStyle FFormStyle = fsNormal;
    TPosition FPosition = poDesigned;
    TWindowState FWindowState = wsNormal;
    bool FKeyPreview = false;
    bool FActive = false;
    TFormState FFormState;
    int FPixelsPerInch = 96;
    int FTextHeight = 13;
    TWinControl* FActiveControl = nullptr;
    TWinControl* FFocusedControl = nullptr;
    TModalResult FModalResult = mrNone;
};

class TForm : public TCustomForm {
    QZ_OBJECT(TForm, TCustomForm)
public:
    explicit TForm(TComponent* owner) : TCustomForm(owner) {}
};

// The text form file of a form class, which forms of that class (and of
// classes derived from it) read when they are made.
void RegisterFormText(TClass formClass, String text);

// Makes a form of class F and reads its form files.
template <class F> F* CreateNewForm(TComponent* owner) {
    F* form = new F(owner);
    try {
        form->AfterConstruction();
    } catch (...) {
        delete form;
        throw;
    }
    return form;
}
