#pragma once
// TQzSinglePanel: the root of nearly every windowed control of the library.
// It paints its background set, bevels and frame through an off-screen
// bitmap (or shows what lies behind it when transparent), draws its frame in
// the client or the non-client area, derives the window's enabled and
// visible state from the requested state, the privilege and the parents,
// follows its parent by the AlignHor/AlignVer rule, and draws the light
// windowless elements (TQzPaintControl) that live inside it.
#include <memory>
#include <vector>

#include "lib/foundation/graphics/align_info.h"
#include "lib/foundation/graphics/bevel_style.h"
#include "platform/classes/type_names.h"
#include "platform/controls/stock/panel.h"

class TControlCanvas;
class TQzLinkEvt;
class TQzMemoryLabel;
class TQzPrivilege;
class TQzSetBackGround;
class TQzSetColor;
class TQzSinglePanel;
class TShape;

// A windowless element painted by its panel into the panel's window.
class TQzPaintControl : public TComponent {
    QZ_OBJECT(TQzPaintControl, TComponent)
public:
    explicit TQzPaintControl(TComponent* owner);
    // An element freed before its panel leaves the panel's list first.
    ~TQzPaintControl() override;

    int Left() const { return FLeft; }
    int Top() const { return FTop; }
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    TRect BoundsRect() const { return TRect{FLeft, FTop, FLeft + FWidth, FTop + FHeight}; }
    // Stores the bounds; repaints nothing.
    void SetBounds(int left, int top, int width, int height);
    bool Visible() const { return FVisible; }
    void SetVisible(bool value) { FVisible = value; }
    bool Hot() const { return FHot; }
    // The new hot element makes every other element of its panel cold.
    void SetHot(bool value);
    TQzSinglePanel* ParentPanel() const { return FParentPanel; }
    // Leaves the old panel's list and joins the new one's.
    void SetParentPanel(TQzSinglePanel* panel);
    TControlCanvas* Canvas() const { return FCanvas.get(); }

    // The element's rectangle in its panel's window.
    void Invalidate(bool erase);

    // Paints on Canvas, whose origin is the element's top-left corner and
    // whose clip is the element.
    virtual void Paint() {}
    virtual void GetClientRect(TRect& rect) const;

private:
    int FLeft = 0;
    int FTop = 0;
    int FWidth = 0;
    int FHeight = 0;
    bool FVisible = true;
    bool FHot = false;
    TQzSinglePanel* FParentPanel = nullptr;
    std::unique_ptr<TControlCanvas> FCanvas;
};

class TQzSinglePanel : public TCustomPanel {
    QZ_OBJECT(TQzSinglePanel, TCustomPanel)
public:
    explicit TQzSinglePanel(TComponent* owner);
    // The three construction options are stored before anything else is
    // built: the background set's fallback depends on EditBackground.
    TQzSinglePanel(TComponent* owner, bool ncBorders, bool editBackground, bool focusFrame);
    ~TQzSinglePanel() override;

    // ---- update protocol ----
    void BeginUpdate();
    void EndUpdate();
    bool IsUpdating() const;
    TQzLinkEvt& Link() const { return *FLink; }

    // ---- appearance ----
    TQzAlignHor AlignHor() const { return FAlignHor; }
    void SetAlignHor(TQzAlignHor value);
    TQzAlignVer AlignVer() const { return FAlignVer; }
    void SetAlignVer(TQzAlignVer value);
    TQzBevelStyle BevelInner() const { return FBevelInner; }
    void SetBevelInner(TQzBevelStyle value);
    TQzBevelStyle BevelOuter() const { return FBevelOuter; }
    void SetBevelOuter(TQzBevelStyle value);
    int BorderWidth() const { return FBorderWidth; }
    void SetBorderWidth(int value);
    bool Shadow() const { return FShadow; }
    void SetShadow(bool value);
    TQzSetBackGround* SetBackGround() const { return FSetBackGround.get(); }
    void SetSetBackGround(TQzSetBackGround* value);
    TQzPrivilege* Privilege() const { return FPrivilege.get(); }
    void SetPrivilege(TQzPrivilege* value);
    TQzMemoryLabel* CaptionId() const { return FCaptionId.get(); }
    void SetCaptionId(TQzMemoryLabel* value);
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool value);
    bool FullRepaint() const { return FFullRepaint; }
    void SetFullRepaint(bool value) { FFullRepaint = value; }
    bool BufferedPaint() const { return FBufferedPaint; }
    void SetBufferedPaint(bool value) { FBufferedPaint = value; }
    TQzSetColor* SetColBox() const { return FSetColBox.get(); }
    void SetSetColBox(TQzSetColor* value);
    TQzSetColor* SetColSelBox() const { return FSetColSelBox.get(); }
    void SetSetColSelBox(TQzSetColor* value);
    bool FocusedFrame() const { return FFocused; }
    bool Hovered() const { return FHovered; }
    int MarginLeft() const { return FMarginLeft; }
    void SetMarginLeft(int value);
    int MarginTop() const { return FMarginTop; }
    void SetMarginTop(int value);
    int MarginRight() const { return FMarginRight; }
    void SetMarginRight(int value);
    int MarginBottom() const { return FMarginBottom; }
    void SetMarginBottom(int value);
    int MarginLeftRight() const { return FMarginLeftRight; }
    void SetMarginLeftRight(int value);
    int MarginTopBottom() const { return FMarginTopBottom; }
    void SetMarginTopBottom(int value);
    bool InternalBuffer() const { return FInternalBuffer; }
    void SetInternalBuffer(bool value) { FInternalBuffer = value; }
    bool EditBackground() const { return FEditBackground; }
    bool NCBorders() const { return FNCBorders; }
    bool FocusFrame() const { return FFocusFrame; }
    bool KeepClientSize() const { return FKeepClientSize; }
    void SetKeepClientSize(bool value) { FKeepClientSize = value; }
    bool ShowDesignName() const { return FShowDesignName; }
    void SetShowDesignName(bool value) { FShowDesignName = value; }
    bool ImmediateLabelUpdate() const { return FImmediateLabelUpdate; }
    void SetImmediateLabelUpdate(bool value) { FImmediateLabelUpdate = value; }
    bool EraseOnInvalidate() const { return FEraseOnInvalidate; }
    void SetEraseOnInvalidate(bool value) { FEraseOnInvalidate = value; }
    bool PaintToDC() const { return FPaintToDC; }

    // ---- requested state (the window's own state is derived from it) ----
    bool Visible() const { return FVisible; }
    void SetVisible(bool value);
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool value) override;
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool value);

    // ---- derived values ----
    // The frame width on each side: outer bevel, inner bevel with the
    // border, and the margins inside the frame.
    int GetInsetX() const;
    int GetInsetY() const;
    TQzSetBackGround* GetEffectiveBackGround();
    // May the user operate the control.
    virtual bool IsAllowed();
    bool IsReadOnly();
    bool IsVisibleByPrivilege() const;

    // ---- paint elements ----
    void AddPaintControl(TQzPaintControl* element);
    void RemovePaintControl(TQzPaintControl* element);
    int PaintControlCount() const { return static_cast<int>(FPaintControls ? FPaintControls->size() : 0); }
    TQzPaintControl* GetPaintControl(int index) const { return (*FPaintControls)[size_t(index)]; }

    void NotifyTransparentChildren();
    void ApplyAlign();
    void NotifySize(int width, int height);
    // The drop shadow, while one is shown.
    TShape* ShadowShape() const { return FShadowShape; }

    void Invalidate() override;

    // Re-apply state and appearance.
    virtual void UpdateState();
    TNotifyEvent OnPaint;

protected:
    // The end of every appearance setter.
    virtual void Changed();
    virtual void LinkChange();
    virtual void LinkLoaded();
    virtual void LinkNotify(Integer code, void* data) {}
    virtual bool NeedsHotTrack() { return false; }
    virtual void PaintBackground(TCanvas& canvas);
    virtual void AdjustLayout() {}
    virtual bool IsFixedWidth() { return false; }
    virtual bool IsFixedHeight() { return false; }
    virtual bool NeedsFullRepaint();
    virtual void UpdateRegion() {}
    virtual void PaintNonClient();
    virtual void AdjustInnerRect(TRect& rect);
    virtual void AccessChanged() {}
    // Once per new window size.
    virtual void SizeChanged(int width, int height) {}

    void PaintBevels(TCanvas& canvas);
    void PaintDesignName(TCanvas& canvas);
    void PaintBackgroundToDC(HDC dc);
    bool CanPaintBuffered(HDC dc) const;
    void PaintElements(HDC dc);

    // For the page control: the window's own visibility, and its enabled
    // state set from IsAllowed.
    bool GetControlVisible() const { return TControl::Visible(); }
    void SetControlVisible(bool value) { TControl::SetVisible(value); }
    void ApplyAllowed() { TControl::SetEnabled(IsAllowed()); }

    bool TitleHovered() const { return FTitleHover; }
    void SetTitleHovered(bool value) { FTitleHover = value; }
    bool Designing() const { return ComponentState().Contains(csDesigning); }
    // The size notified last; 0 x 0 until the window exists.
    TSize LastNotifiedSize() const { return TSize{FNotifiedWidth, FNotifiedHeight}; }

    void Loaded() override;
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    void DestroyWindowHandle() override;
    void AlignControls(TControl* control, TRect& rect) override;
    void Paint() override;
    void WndProc(TMessage& message) override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void Dispatch(TMessage& message) override;
    // The window position changed: size notification, alignment, repaint
    // of the uncovered strips, layout.
    virtual void WMWindowPosChanged(TMessage& message);
    virtual void WMNCHitTest(TMessage& message);

private:
    void Construct();
    void PrivilegeChanged();
    void UpdateShadow();
    void FreeShadow();
    bool NeedsShadow() const;
    void ChangeInsetX(int oldInset);
    void ChangeInsetY(int oldInset);
    void HandleMasterMessage(TMessage& message);
    void WMPaint(TMessage& message);
    void WMEraseBkgnd(TMessage& message);
    void WMNCCalcSize(TMessage& message);
    void WMLButtonDown(TMessage& message);
    void RepaintAfterResize();

    TQzAlignInfo FAlignInfo;
    TQzAlignHor FAlignHor = alhLeft;
    TQzAlignVer FAlignVer = alvTop;
    TQzBevelStyle FBevelInner = besNone;
    TQzBevelStyle FBevelOuter = bes3DTop;
    int FBorderWidth = 0;
    TShape* FShadowShape = nullptr;
    bool FShadow = false;
    std::unique_ptr<TQzSetBackGround> FSetBackGround;
    std::unique_ptr<TQzPrivilege> FPrivilege;
    std::unique_ptr<TQzMemoryLabel> FCaptionId;
    bool FVisible = true;
    bool FEnabled = true;
    bool FReadOnly = false;
    bool FTransparent = false;
    int FPaintedWidth = 0;
    int FPaintedHeight = 0;
    int FNotifiedWidth = 0;
    int FNotifiedHeight = 0;
    std::unique_ptr<std::vector<TQzPaintControl*>> FPaintControls;
    int FPositionNesting = 0;
    bool FBufferedPaint = true;
    std::unique_ptr<TQzSetColor> FSetColBox;
    std::unique_ptr<TQzSetColor> FSetColSelBox;
    bool FFocused = false;
    bool FHovered = false;
    int FMarginLeft = 0;
    int FMarginTop = 0;
    int FMarginRight = 0;
    int FMarginBottom = 0;
    bool FTitleHover = false;
    bool FInternalBuffer = true;
    bool FEditBackground = false;
    int FMarginLeftRight = 0;
    int FMarginTopBottom = 0;
    std::unique_ptr<TQzLinkEvt> FLink;
    bool FKeepClientSize = false;
    bool FShowDesignName = true;
    bool FImmediateLabelUpdate = false;
    bool FEraseOnInvalidate = true;
    bool FPaintToDC = false;
    bool FNCBorders = false;
    bool FFocusFrame = false;
    bool FFullRepaint = false;
};
