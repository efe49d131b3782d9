#pragma once
// TWinControl: a control with a window of its own, made on demand, that can
// hold other controls, take the focus and receive keys. It aligns its
// children, paints its windowless children inside its own WM_PAINT and hands
// them the mouse messages that fall on them.
#include <vector>

#include "platform/controls/core/control.h"

// What CreateParams fills in before the window is made.
struct TCreateParams {
    String Caption;
    DWORD Style = 0;
    DWORD ExStyle = 0;
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;
    HWND WndParent = nullptr;
    void* Param = nullptr;
    UINT WindowClassStyle = 0;  // class styles (CS_...)
    String WinClassName;
};

class TWinControl : public TControl {
    QZ_OBJECT(TWinControl, TControl)
public:
    explicit TWinControl(TComponent* owner);
    ~TWinControl() override;

    // The window, made when first asked for. Raises EInvalidOperation
    // "Control '%s' has no parent window" for a child control without a parent.
    HWND Handle();
    bool HandleAllocated() const { return FHandle != nullptr; }
    void HandleNeeded();
    // Destroys the window and makes it again with fresh CreateParams.
    void RecreateWnd();
    // The window a control without a parent control is made inside (a form
    // embedded in a foreign window).
    HWND ParentWindow() const { return FParentWindow; }
    void SetParentWindow(HWND value);

    // ---- children ----
    int ControlCount() const { return static_cast<int>(FControls.size() + FWinControls.size()); }
    // All children, windowless ones first, each group from bottom to top.
    TControl* Controls(int index) const;
    void InsertControl(TControl* control);
    void RemoveControl(TControl* control);
    bool ContainsControl(const TControl* control) const;
    // The child at `pos` (client coordinates): visible, enabled unless
    // `allowDisabled`, windowless ones only unless `allowWinControls`.
    TControl* ControlAtPos(TPoint pos, bool allowDisabled, bool allowWinControls = false) const;
    // Sends the message to every child until one answers non-zero.
    void Broadcast(TMessage& message);
    void NotifyControls(UINT msg);

    // ---- alignment ----
    void DisableAlign();
    void EnableAlign();
    void Realign();
    bool AlignDisabled() const { return FAlignLevel > 0; }

    // ---- focus and tabbing ----
    int TabOrder() const;
    void SetTabOrder(int value);
    bool TabStop() const { return FTabStop; }
    void SetTabStop(bool value);
    virtual bool CanFocus() const;
    virtual void SetFocus();
    virtual bool Focused() const;
    // The windowed descendants, each followed by its own, in tab order.
    void GetTabOrderList(std::vector<TWinControl*>& list) const;
    TWinControl* FindNextControl(TWinControl* current, bool goForward, bool checkTabStop, bool checkParent) const;
    void SelectNext(TWinControl* current, bool goForward, bool checkTabStop);

    // Makes `control` (a child) seen: by default the parents are asked in
    // turn to show this control; containers of pages bring the page forward.
    virtual void ShowControl(TControl* control);

    // Paints this control and its children into `dc` at (x, y).
    void PaintTo(HDC dc, int x, int y);
    // Moves the picture and the children by (dx, dy).
    void ScrollBy(int dx, int dy);

    void SetBounds(int left, int top, int width, int height) override;
    TRect ClientRect() const override;
    TPoint ClientOrigin() const override;
    bool Showing() const override { return FShowing; }
    void Invalidate() override;
    void Update() override;
    void Repaint() override;
    void Dispatch(TMessage& message) override;
    void DefaultHandler(TMessage& message) override;

    TBrush* Brush() const { return FBrush.get(); }

    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;
    // Docking members, kept for the controls that publish them.
    bool DockSite() const { return FDockSite; }
    void SetDockSite(bool value) { FDockSite = value; }
    bool UseDockManager() const { return FUseDockManager; }
    void SetUseDockManager(bool value) { FUseDockManager = value; }
    TDockDropEvent OnDockDrop;
    TDockOverEvent OnDockOver;
    TGetSiteInfoEvent OnGetSiteInfo;
    TUnDockEvent OnUnDock;
    TEvent<void(TObject* Sender, Word& Key, TShiftState Shift)> OnKeyDown;
    TEvent<void(TObject* Sender, char32_t& Key)> OnKeyPress;
    TEvent<void(TObject* Sender, Word& Key, TShiftState Shift)> OnKeyUp;

protected:
    void WndProc(TMessage& message) override;
    // The procedure the window system calls: WindowProc, with exceptions
    // handed to the application.
    void MainWndProc(TMessage& message);
    void SetTextBuf(const String& value) override;

    virtual void CreateParams(TCreateParams& params);
    virtual void CreateWnd();
    virtual void CreateWindowHandle(const TCreateParams& params);
    virtual void CreateHandle();
    virtual void DestroyWnd();
    virtual void DestroyWindowHandle();
    virtual void DestroyHandle();

    // The rectangle children are aligned in.
    virtual void AdjustClientRect(TRect& rect);
    virtual void AlignControls(TControl* control, TRect& rect);
    // Places an alCustom child.
    virtual void CustomAlignPosition(TControl* control, int& newLeft, int& newTop, int& newWidth, int& newHeight,
                                     TRect& alignRect) {}
    void ChangeScaleInternal(int m, int d) override;
    void SetChildOrder(TComponent* child, int order) override;
    void GetChildren(const TGetChildProc& proc, TComponent* root) override;
    void Loaded() override;

    // Painting: the background, then PaintWindow, then the windowless children.
    virtual void PaintWindow(HDC dc);
    void PaintControls(HDC dc, TControl* first);
    void PaintHandler(TMessage& message);

    virtual void DoEnter();
    virtual void DoExit();
    virtual void KeyDown(Word& key, TShiftState shift);
    virtual void KeyUp(Word& key, TShiftState shift);
    virtual void KeyPress(char32_t& key);
    // The form's key preview, then OnKeyDown; true when the key was used up.
    bool DoKeyDown(TMessage& message);
    bool DoKeyUp(TMessage& message);
    bool DoKeyPress(TMessage& message);
    // The dialog navigation a key asks for (CM_CHILDKEY, CM_DIALOGKEY) before
    // the control itself sees it; true when it was used up.
    bool PreviewKey(TMessage& message);
    // The shortcuts of the popup menus of this control and its parents, then
    // the form's (TCustomForm::IsShortCut); true when one used the key.
    bool IsMenuKey(TMessage& message);
    bool PreviewChar(TMessage& message);

    // Whether the mouse message falls on a windowless child, which then got it.
    bool IsControlMouseMsg(TMessage& message);
    void UpdateShowing();
    void UpdateControlState();

    HWND FHandle = nullptr;

private:
    friend class TControl;
    friend LRESULT InitWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void Insert(TControl* control);
    void Remove(TControl* control);
    void AlignControl(TControl* control);
    void DoAlign(TControl* control, TRect& rect);
    void SetZOrder(TControl* control, bool topMost);
    void TrackMouse(TControl* target);
    void UpdateBoundsFromWindow();
    void WMPaint(TMessage& message);
    void WMEraseBkgnd(TMessage& message);
    void WMSize(TMessage& message);
    void WMMove(TMessage& message);
    void WMSetFocus(TMessage& message);
    void WMNCDestroy(TMessage& message);

    // Windowless children, then windowed ones; each list bottom to top.
    std::vector<TControl*> FControls;
    std::vector<TWinControl*> FWinControls;
    std::vector<TWinControl*> FTabList;
    int FAlignLevel = 0;
    bool FTabStop = false;
    bool FDockSite = false;
    bool FUseDockManager = false;
    bool FShowing = false;
    HWND FParentWindow = nullptr;
    WNDPROC FObjectInstance = nullptr;
    WNDPROC FDefWndProc = nullptr;
    std::unique_ptr<TBrush> FBrush;
};

// Hands a notification a child window sent its parent (WM_COMMAND,
// WM_DRAWITEM) back to that child's control as CN_COMMAND, CN_DRAWITEM;
// false when the window is not a control's.
bool ReflectToChild(TMessage& message);

// The form a control sits in; null when none of its parents is a form.
class TCustomForm;
TCustomForm* GetParentForm(const TControl* control);
// The windowed control under a screen point, or null.
TWinControl* FindVCLWindow(TPoint screenPos);
