#pragma once
// TControl: anything that sits in a parent window and takes part in its
// layout, painting and mouse input. A control without a window of its own
// (TGraphicControl) lives in its parent's window: the parent paints it in its
// WM_PAINT and hands it the mouse messages that fall on it.
#include <memory>

#include "platform/classes/component.h"
#include "platform/classes/type_names.h"
#include "platform/controls/core/controls_messages.h"
#include "platform/graphics/colors.h"
#include "platform/graphics/graphics_objects.h"
#include "platform/rtl/events.h"
#include "platform/rtl/geometry.h"
#include "platform/rtl/keys.h"
#include "platform/rtl/set.h"
#include "platform/windows/window_types.h"

class TControl;
class TWinControl;
class TPopupMenu;
class TBasicAction;
class TControlActionLink;

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom };
QZ_ENUM_NAMES(TAlign, alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom)
using TAlignSet = TSet<TAlign>;

enum TMouseButton { mbLeft, mbRight, mbMiddle };
QZ_ENUM_NAMES(TMouseButton, mbLeft, mbRight, mbMiddle)

enum TDragMode { dmManual, dmAutomatic };
QZ_ENUM_NAMES(TDragMode, dmManual, dmAutomatic)
// Whether dragging a control moves it as a drag-and-drop source or docks it.
enum TDragKind { dkDrag, dkDock };
QZ_ENUM_NAMES(TDragKind, dkDrag, dkDock)
// The reading order of a control's text.
enum TBiDiMode { bdLeftToRight, bdRightToLeft, bdRightToLeftNoAlign, bdRightToLeftReadingOnly };
QZ_ENUM_NAMES(TBiDiMode, bdLeftToRight, bdRightToLeft, bdRightToLeftNoAlign, bdRightToLeftReadingOnly)
enum TDragState { dsDragEnter, dsDragLeave, dsDragMove };
QZ_ENUM_NAMES(TDragState, dsDragEnter, dsDragLeave, dsDragMove)

enum TControlStyleItem {
    csAcceptsControls,
    csCaptureMouse,
    csDesignInteractive,
    csClickEvents,
    csFramed,
    csSetCaption,
    csOpaque,
    csDoubleClicks,
    csFixedWidth,
    csFixedHeight,
    csNoDesignVisible,
    csReplicatable,
    csNoStdEvents,
    csDisplayDragImage,
    csReflector,
    csActionClient,
    csMenuEvents
};
QZ_ENUM_NAMES(TControlStyleItem, csAcceptsControls, csCaptureMouse, csDesignInteractive, csClickEvents, csFramed,
              csSetCaption, csOpaque, csDoubleClicks, csFixedWidth, csFixedHeight, csNoDesignVisible, csReplicatable,
              csNoStdEvents, csDisplayDragImage, csReflector, csActionClient, csMenuEvents)
using TControlStyle = TSet<TControlStyleItem>;

enum TControlStateItem {
    csLButtonDown,
    csClicked,
    csPalette,
    csReadingState,
    csAlignmentNeeded,
    csFocusing,
    csCreating,
    csPaintCopy,
    csCustomPaint,
    csDestroyingHandle,
    csDocking
};
QZ_ENUM_NAMES(TControlStateItem, csLButtonDown, csClicked, csPalette, csReadingState, csAlignmentNeeded, csFocusing,
              csCreating, csPaintCopy, csCustomPaint, csDestroyingHandle, csDocking)
using TControlState = TSet<TControlStateItem>;

// Mouse pointer shapes. Negative values are the stock shapes; form files
// name them ("crHourGlass").
using TCursor = int;
enum : TCursor {
    crDefault = 0,
    crNone = -1,
    crArrow = -2,
    crCross = -3,
    crIBeam = -4,
    crSizeNESW = -6,
    crSizeNS = -7,
    crSizeNWSE = -8,
    crSizeWE = -9,
    crUpArrow = -10,
    crHourGlass = -11,
    crDrag = -12,
    crNoDrop = -13,
    crHSplit = -14,
    crVSplit = -15,
    crMultiDrag = -16,
    crSQLWait = -17,
    crNo = -18,
    crAppStart = -19,
    crHelp = -20,
    crHandPoint = -21,
    crSizeAll = -22,
    crSize = crSizeAll,
};
// The window-system cursor of a shape (Screen->Cursors); null for crNone.
HCURSOR CursorHandle(TCursor cursor);
// The window system's own cursor of a stock shape; the arrow for any other number.
HCURSOR StockCursorHandle(TCursor cursor);

using TWndMethod = TEvent<void(TMessage&)>;
using TMouseEvent = TEvent<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = TEvent<void(TObject* Sender, TShiftState Shift, int X, int Y)>;
using TDragOverEvent = TEvent<void(TObject* Sender, TObject* Source, int X, int Y, TDragState State, bool& Accept)>;
using TDragDropEvent = TEvent<void(TObject* Sender, TObject* Source, int X, int Y)>;
using TEndDragEvent = TEvent<void(TObject* Sender, TObject* Target, int X, int Y)>;
using TStartDragEvent = TEvent<void(TObject* Sender, TObject*& DragObject)>;
// Docking: the events a control publishes for it. The window system docks
// nothing itself; the events are kept and streamed with their handlers.
using TStartDockEvent = TEvent<void(TObject* Sender, TObject*& DragObject)>;
using TDockDropEvent = TEvent<void(TObject* Sender, TObject* Source, int X, int Y)>;
using TDockOverEvent = TEvent<void(TObject* Sender, TObject* Source, int X, int Y, TDragState State, bool& Accept)>;
using TGetSiteInfoEvent =
    TEvent<void(TObject* Sender, TControl* DockClient, TRect& InfluenceRect, TPoint MousePos, bool& CanDock)>;
using TUnDockEvent = TEvent<void(TObject* Sender, TControl* Client, TWinControl* NewTarget, bool& Allow)>;
// Asked each time the size limits apply; the handler may change them.
using TConstrainedResizeEvent =
    TEvent<void(TObject* Sender, int& MinWidth, int& MinHeight, int& MaxWidth, int& MaxHeight)>;

// The shift state a mouse message carries in wParam (plus Alt from the keyboard).
TShiftState MouseShiftState(WPARAM keys);
// The shift state of the keyboard at the message being processed.
TShiftState KeyboardShiftState();

// The smallest and largest size a control may take; 0 means no limit.
class TSizeConstraints : public TPersistent {
    QZ_OBJECT(TSizeConstraints, TPersistent)
public:
    TSizeConstraints() = default;
    void Assign(const TPersistent* source) override;

    int MinWidth() const { return FMinWidth; }
    void SetMinWidth(int value);
    int MaxWidth() const { return FMaxWidth; }
    void SetMaxWidth(int value);
    int MinHeight() const { return FMinHeight; }
    void SetMinHeight(int value);
    int MaxHeight() const { return FMaxHeight; }
    void SetMaxHeight(int value);

    TNotifyEvent OnChange;

private:
    void Change();
    int FMinWidth = 0;
    int FMaxWidth = 0;
    int FMinHeight = 0;
    int FMaxHeight = 0;
};

// Frees a control's action link where the link's class is known.
struct TControlActionLinkDeleter {
    void operator()(TControlActionLink* link) const;
};

class TControl : public TComponent {
    QZ_OBJECT(TControl, TComponent)
public:
    explicit TControl(TComponent* owner);
    ~TControl() override;

    TWinControl* Parent() const { return FParent; }
    virtual void SetParent(TWinControl* value);
    TComponent* GetParentComponent() const override;
    bool HasParent() const override { return true; }
    void SetParentComponent(TComponent* value) override;

    // ---- bounds (in the parent's client coordinates) ----
    int Left() const { return FLeft; }
    void SetLeft(int value) { SetBounds(value, FTop, FWidth, FHeight); }
    int Top() const { return FTop; }
    void SetTop(int value) { SetBounds(FLeft, value, FWidth, FHeight); }
    int Width() const { return FWidth; }
    void SetWidth(int value) { SetBounds(FLeft, FTop, value, FHeight); }
    int Height() const { return FHeight; }
    void SetHeight(int value) { SetBounds(FLeft, FTop, FWidth, value); }
    TRect BoundsRect() const { return TRect{FLeft, FTop, FLeft + FWidth, FTop + FHeight}; }
    void SetBoundsRect(const TRect& r) { SetBounds(r.Left, r.Top, r.Width(), r.Height()); }
    // Applies the constraints, moves the control and has its parent realign.
    virtual void SetBounds(int left, int top, int width, int height);
    virtual TRect ClientRect() const;
    int ClientWidth() const { return ClientRect().Width(); }
    void SetClientWidth(int value);
    int ClientHeight() const { return ClientRect().Height(); }
    void SetClientHeight(int value);
    virtual TPoint ClientOrigin() const;
    TPoint ClientToScreen(TPoint point) const;
    TPoint ScreenToClient(TPoint point) const;

    TAlign Align() const { return FAlign; }
    void SetAlign(TAlign value);
    TSizeConstraints* Constraints() const { return FConstraints.get(); }
    void SetConstraints(TSizeConstraints* value) { FConstraints->Assign(value); }
    bool AutoSize() const { return FAutoSize; }
    virtual void SetAutoSize(bool value);

    // ---- state ----
    bool Visible() const { return FVisible; }
    void SetVisible(bool value);
    // The parents show this control first (a page control brings the page
    // holding it to the front), then it becomes visible.
    void Show();
    void Hide() { SetVisible(false); }
    // Ends the mouse action going on in this control's form (see TCustomForm).
    void SendCancelMode(TControl* sender);
    // Visible, and so are the parents up to a shown window.
    virtual bool Showing() const;
    bool Enabled() const { return FEnabled; }
    virtual void SetEnabled(bool value);

    TColor Color() const { return FColor; }
    void SetColor(TColor value);
    bool ParentColor() const { return FParentColor; }
    void SetParentColor(bool value);
    TFont* Font() const { return FFont.get(); }
    void SetFont(TFont* value) { FFont->Assign(value); }
    bool ParentFont() const { return FParentFont; }
    void SetParentFont(bool value);

    // Caption and Text are the same string.
    String Text() const { return GetText(); }
    void SetText(const String& value);
    void SetName(const String& newName) override;
    String Caption() const { return GetText(); }
    void SetCaption(const String& value) { SetText(value); }

    const String& Hint() const { return FHint; }
    void SetHint(const String& value) { FHint = value; }
    bool ShowHint() const { return FShowHint; }
    void SetShowHint(bool value);
    bool ParentShowHint() const { return FParentShowHint; }
    void SetParentShowHint(bool value);
    // The control's help topic; 0 leaves help to its parents.
    int HelpContext() const { return FHelpContext; }
    void SetHelpContext(int value) { FHelpContext = value; }

    TPopupMenu* PopupMenu() const { return FPopupMenu; }
    void SetPopupMenu(TPopupMenu* value);
    virtual TPopupMenu* GetPopupMenu() const { return FPopupMenu; }

    TCursor Cursor() const { return FCursor; }
    void SetCursor(TCursor value);

    TControlStyle ControlStyle() const { return FControlStyle; }
    void SetControlStyle(TControlStyle value) { FControlStyle = value; }
    TControlState ControlState() const { return FControlState; }
    void SetControlState(TControlState value) { FControlState = value; }

    TDragMode DragMode() const { return FDragMode; }
    void SetDragMode(TDragMode value) { FDragMode = value; }
    TDragKind DragKind() const { return FDragKind; }
    void SetDragKind(TDragKind value) { FDragKind = value; }
    // The parent's reading order unless set (ParentBiDiMode).
    TBiDiMode BiDiMode() const;
    void SetBiDiMode(TBiDiMode value);
    bool ParentBiDiMode() const { return FParentBiDiMode; }
    void SetParentBiDiMode(bool value) { FParentBiDiMode = value; }
    // A form file holds the reading order only where it is the control's own.
    bool IsBiDiModeStored() const { return !FParentBiDiMode; }
    // The pointer while this control is dragged over a control that accepts it.
    TCursor DragCursor() const { return FDragCursor; }
    void SetDragCursor(TCursor value) { FDragCursor = value; }
    bool Dragging() const;
    // Starts dragging this control: at once, or once the mouse has moved
    // `threshold` pixels (-1: the system's drag distance) with the button down.
    void BeginDrag(bool immediate, int threshold = -1);
    void EndDrag(bool drop);

    // ---- messages ----
    // The procedure messages go through first; replace it to watch or answer
    // messages, and pass on the rest to the procedure it replaced.
    const TWndMethod& WindowProc() const { return FWindowProc; }
    void SetWindowProc(TWndMethod value) { FWindowProc = std::move(value); }
    LRESULT Perform(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);
    // The message handlers of this class and its parents, by message number;
    // what nobody handles goes to DefaultHandler.
    virtual void Dispatch(TMessage& message);
    virtual void DefaultHandler(TMessage& message);

    // ---- painting and order ----
    virtual void Invalidate();
    virtual void Update();
    virtual void Repaint();
    void Refresh() { Repaint(); }
    void BringToFront();
    void SendToBack();
    // Multiplies position, size and font by m/d.
    void ChangeScale(int m, int d);

    // OnClick; a control linked to an action runs the action instead,
    // unless it has an OnClick of its own.
    virtual void Click();
    virtual void DblClick();

    // ---- actions ----
    TBasicAction* Action() const;
    // Links the control to the action and copies the action's properties.
    void SetAction(TBasicAction* value);
    TControlActionLink* ActionLink() const { return FActionLink.get(); }
    // Lets the linked action update itself (the application does it when idle).
    virtual void InitiateAction();
    // Acts on an action that handles this control as its target; true when it did.
    virtual bool ExecuteAction(TBasicAction* action);
    virtual bool UpdateAction(TBasicAction* action);

    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TMouseEvent OnMouseDown;
    TMouseMoveEvent OnMouseMove;
    TMouseEvent OnMouseUp;
    TNotifyEvent OnResize;
    TDragOverEvent OnDragOver;
    TDragDropEvent OnDragDrop;
    TEndDragEvent OnEndDrag;
    TStartDragEvent OnStartDrag;
    TConstrainedResizeEvent OnConstrainedResize;
    TStartDockEvent OnStartDock;
    TEndDragEvent OnEndDock;

    // True while the mouse is over the control (between CM_MOUSEENTER and CM_MOUSELEAVE).
    bool MouseInControl() const { return FMouseInControl; }

protected:
    virtual void WndProc(TMessage& message);
    virtual String GetText() const { return FText; }
    // Stores the text; a windowed control also sets its window's text.
    virtual void SetTextBuf(const String& value) { FText = value; }

    virtual bool CanResize(int& newWidth, int& newHeight);
    virtual bool CanAutoSize(int& newWidth, int& newHeight);
    // Brings the size inside the constraints.
    virtual void ConstrainedResize(int& minWidth, int& minHeight, int& maxWidth, int& maxHeight);
    void DoConstrainSize(int& width, int& height);
    virtual void Resize();
    void AdjustSize();
    // The parent realigns its controls (this one has moved or changed).
    void RequestAlign();
    virtual void ChangeScaleInternal(int m, int d);

    virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
    virtual void MouseMove(TShiftState shift, int x, int y);
    virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
    virtual void DoStartDrag(TObject*& dragObject);
    virtual void DragOver(TObject* source, int x, int y, TDragState state, bool& accept);
    virtual void DoEndDrag(TObject* target, int x, int y);
    void DragDrop(TObject* source, int x, int y);

    void Loaded() override;
    void ReadState(TReader& reader) override;
    void Notification(TComponent* component, TOperation operation) override;
    // Copies the action's properties; with checkDefaults only into those
    // still at their defaults.
    virtual void ActionChange(TObject* sender, bool checkDefaults);
    // The class of link SetAction makes (a TControlActionLink).
    virtual TClass GetActionLinkClass() const;
    // Properties that mirror a linked action are not stored.
    bool IsCaptionStored() const;
    bool IsEnabledStored() const;
    bool IsHintStored() const;
    bool IsVisibleStored() const;
    bool IsOnClickStored() const;
    bool MouseCapture() const;
    void SetMouseCapture(bool value);
    void FontChanged(TObject* sender);
    void ConstraintsChanged(TObject* sender);
    bool IsColorStored() const { return !FParentColor; }
    bool IsFontStored() const { return !FParentFont; }
    bool IsShowHintStored() const { return !FParentShowHint; }

    TWinControl* FParent = nullptr;
    int FLeft = 0;
    int FTop = 0;
    int FWidth = 0;
    int FHeight = 0;
    TControlStyle FControlStyle;
    TControlState FControlState;

private:
    friend class TWinControl;
    friend struct TDragManager;
    void MouseButtonMessage(TMessage& message, TMouseButton button, bool down, bool doubleClick);
    void WMContextMenu(TMessage& message);
    void UpdateMouseInControl(bool inside);
    void ParentColorChanged();
    void ParentFontChanged();
    void ParentShowHintChanged();

    TAlign FAlign = alNone;
    std::unique_ptr<TSizeConstraints> FConstraints;
    bool FAutoSize = false;
    bool FVisible = true;
    bool FEnabled = true;
    TColor FColor = clWindow;
    bool FParentColor = true;
    std::unique_ptr<TFont> FFont;
    bool FParentFont = true;
    // Set while the font is copied from the parent, which does not make it
    // the control's own.
    bool FTakingParentFont = false;
    String FText;
    String FHint;
    bool FShowHint = false;
    bool FParentShowHint = true;
    int FHelpContext = 0;
    TPopupMenu* FPopupMenu = nullptr;
    TCursor FCursor = crDefault;
    TDragMode FDragMode = dmManual;
    TDragKind FDragKind = dkDrag;
    TBiDiMode FBiDiMode = bdLeftToRight;
    bool FParentBiDiMode = true;
    TCursor FDragCursor = crDrag;
    bool FMouseInControl = false;
    TWndMethod FWindowProc;
    std::unique_ptr<TControlActionLink, TControlActionLinkDeleter> FActionLink;
};

// The control (windowed) that owns `window`, or null.
TWinControl* FindControl(HWND window);
