#pragma once
// TButtonControl and TButton: the push button. TButtonControl is the button
// window itself: pressed while the left button (or the space bar) is held
// on it, and when released there it tells its parent with WM_COMMAND
// BN_CLICKED, which the parent hands back to it as CN_COMMAND. It draws a
// push button, or, with BS_OWNERDRAW, has its parent send it CN_DRAWITEM to
// draw itself. TButton adds the dialog roles: the default button (Enter),
// the cancel button (Escape) and the modal result a click gives its form.
#include "platform/controls/core/win_control.h"

// Button window styles (the low four bits of the window style).
enum : DWORD { BS_PUSHBUTTON = 0x0, BS_DEFPUSHBUTTON = 0x1, BS_OWNERDRAW = 0xB, BS_TYPEMASK = 0xF };

// Messages a button window answers.
enum : UINT {
    BM_GETSTATE = 0x00F2,
    BM_SETSTATE = 0x00F3,  // wParam: pressed or not
    BM_SETSTYLE = 0x00F4,  // wParam: the BS_ style; lParam: redraw
    BM_CLICK = 0x00F5,
};
// BM_GETSTATE bits.
enum : LRESULT { BST_PUSHED = 0x0004, BST_FOCUS = 0x0008 };
// The notification code in the high word of the WM_COMMAND wParam.
enum : Word { BN_CLICKED = 0 };

// What a WM_DRAWITEM (CN_DRAWITEM) carries in lParam.
enum : UINT { ODT_BUTTON = 4 };
enum : UINT { ODA_DRAWENTIRE = 0x1, ODA_SELECT = 0x2, ODA_FOCUS = 0x4 };
enum : UINT { ODS_SELECTED = 0x1, ODS_GRAYED = 0x2, ODS_DISABLED = 0x4, ODS_CHECKED = 0x8, ODS_FOCUS = 0x10 };
struct DRAWITEMSTRUCT {
    UINT CtlType = 0;
    UINT CtlID = 0;
    UINT itemID = 0;
    UINT itemAction = 0;
    UINT itemState = 0;
    HWND hwndItem = nullptr;
    HDC hDC = nullptr;
    TRect rcItem;
    UINT_PTR itemData = 0;
};

class TButtonControl : public TWinControl {
    QZ_OBJECT(TButtonControl, TWinControl)
public:
    explicit TButtonControl(TComponent* owner);

    // Shown pressed (the mouse or the space bar is down on it).
    bool Pressed() const { return FPressed; }

    void DefaultHandler(TMessage& message) override;

protected:
    void CreateParams(TCreateParams& params) override;
    void PaintWindow(HDC dc) override;
    void Dispatch(TMessage& message) override;

private:
    DWORD ButtonStyle() const;
    void SetPressed(bool value);
    // Tells the parent the button was clicked.
    void NotifyClicked();
    void DrawPushButton(HDC dc);

    bool FPressed = false;
    bool FSpaceDown = false;
};

class TButton : public TButtonControl {
    QZ_OBJECT(TButton, TButtonControl)
public:
    explicit TButton(TComponent* owner);

    // Enter clicks the default button unless another button has the focus
    // (that one is then the default).
    bool Default() const { return FDefault; }
    void SetDefault(bool value);
    // Escape clicks a cancel button.
    bool Cancel() const { return FCancel; }
    void SetCancel(bool value) { FCancel = value; }
    // What clicking sets the form's ModalResult to.
    TModalResult ModalResult() const { return FModalResult; }
    void SetModalResult(TModalResult value) { FModalResult = value; }
    // Whether the button shows the default look now.
    bool ActiveDefault() const { return FActive; }

    // Sets the form's ModalResult, then OnClick or the action; when either
    // raises, the form's ModalResult goes back to mrNone.
    void Click() override;

    void Dispatch(TMessage& message) override;

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    // Gives the window the default (or plain) push-button style.
    virtual void SetButtonStyle(bool isDefault);

private:
    void CMDialogKey(TMessage& message);
    void CMDialogChar(TMessage& message);
    void CMFocusChanged(TMessage& message);

    bool FDefault = false;
    bool FCancel = false;
    bool FActive = false;
    TModalResult FModalResult = mrNone;
};
