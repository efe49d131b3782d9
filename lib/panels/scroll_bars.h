#pragma once
// TQzScrollBars: the scroll-bar engine of a scrolling container. One engine
// serves both bars of its container: it keeps their look settings, computes
// the rectangles of the bars and their parts, and either drives the
// window's own scroll bars (sbsWindows) or hides them and draws its own in
// the non-client area (sbsCustom), where it also does the mouse work:
// hit test, button and page clicks with auto-repeat, thumb drags. In both
// styles it turns the container's WM_VSCROLL and WM_HSCROLL into new bar
// positions and tells the container to move its content.
#include <memory>

#include "lib/panels/scroll_bar_settings.h"
#include "platform/graphics/gdi_types.h"
#include "platform/windows/window_types.h"

class TCanvas;
class TQzSinglePanel;
class TQzTimer;

// The non-client hit-test code of the engine's bars: the window system then
// sends the bars' mouse messages to the container as non-client messages.
constexpr LRESULT HTQZSCROLLBARS = 200;

// The parts of the two bars, as PressPart, PressedPart and HoverPart count them.
enum TQzScrollBarPart : Integer {
    sbpNone = 0,
    sbpVertDec = 1,
    sbpVertInc = 2,
    sbpVertThumb = 3,
    sbpVertPageDec = 4,
    sbpVertPageInc = 5,
    sbpHorzDec = 6,
    sbpHorzInc = 7,
    sbpHorzThumb = 8,
    sbpHorzPageInc = 9,
    sbpHorzPageDec = 10,
};

// The rectangles of one bar in window coordinates (origin at the window
// rectangle's top-left corner); an empty rectangle is not shown.
struct TQzBarGeometry {
    TRect BarRect;
    TRect DecRect;
    TRect IncRect;
    TRect ThumbRect;
    TRect PageDecRect;
    TRect PageIncRect;
    friend bool operator==(const TQzBarGeometry&, const TQzBarGeometry&) = default;
};

// What the engine needs of its scrolling container. The container is a
// panel (ScrollControl) that also provides these operations; the content
// hooks are the container's virtual operations, which descendants refine.
class TQzScrollBarsHost {
public:
    // The container's window control.
    virtual TQzSinglePanel* ScrollControl() = 0;

    // True when a descendant handled the scroll request itself.
    virtual bool DoScroll(TScrollBarKind kind, Integer scrollCode, Integer trackPos) = 0;
    virtual Integer GetPageUpStep(bool vertical) = 0;
    virtual Integer GetPageDownStep(bool vertical) = 0;
    virtual Integer GetLineUpStep(bool vertical) = 0;
    virtual Integer GetLineDownStep(bool vertical) = 0;
    // Moves the content after a bar position changed from OldPos to NewPos.
    virtual void ScrollContent(bool vertical, Integer oldPos, Integer newPos) = 0;
    // Recomputes the automatic scroll ranges.
    virtual void UpdateRange() = 0;

    virtual bool AutoScroll() const = 0;
    virtual void SetAutoScroll(bool value) = 0;
    // The bars are enabled and disabled with the container.
    virtual bool SyncScrollBarsEnabled() const = 0;
    // The window is updated at once after the content moved.
    virtual bool ImmediateRepaint() const = 0;
    // The background of the square between two bars.
    virtual TQzSetBackGround* SetBGCorner() const = 0;
    // Called after the bars were recomputed, for a container whose thickness
    // follows its bar (the stand-alone scroll bar).
    virtual void AdjustThickness() {}

protected:
    ~TQzScrollBarsHost() = default;
};

class TQzScrollBars : public TPersistent, public TQzScrollBarPartStore {
    QZ_OBJECT(TQzScrollBars, TPersistent)
public:
    // Creates the sets, the repeat timer and, at design time, the hover timer.
    explicit TQzScrollBars(TQzScrollBarsHost* owner);
    // Frees the sets and timers, not the bars (the container owns them).
    ~TQzScrollBars() override;

    TQzScrollBarsHost* Owner() const { return FOwner; }
    TQzScrollBar* VertBar() const { return FVertBar; }
    TQzScrollBar* HorzBar() const { return FHorzBar; }
    TQzScrollBar* Bar(TScrollBarKind kind) const { return kind == sbVertical ? FVertBar : FHorzBar; }
    // The bar constructors register here; a bar that goes unregisters.
    void RegisterBar(TQzScrollBar* bar);
    void UnregisterBar(TQzScrollBar* bar);

    // From the application's TQzCfgScrollBars: each bar takes its view.
    void Assign(const TPersistent* source) override;

    void BeginUpdate();
    // The last EndUpdate updates the bars.
    void EndUpdate();
    Integer UpdateCount() const { return FUpdateCount; }

    // ---- look settings (each change updates the bars) ----
    TQzScrollBarStyle Style() const { return FStyle; }
    void SetStyle(TQzScrollBarStyle value);
    // A negative size stores 0. With SyncWidths the partner size of the
    // other kind (vertical width and horizontal height, vertical height and
    // horizontal width) follows.
    Integer ButtonsWidth(TScrollBarKind kind) const;
    void SetButtonsWidth(TScrollBarKind kind, Integer value);
    Integer ButtonsHeight(TScrollBarKind kind) const;
    void SetButtonsHeight(TScrollBarKind kind, Integer value);
    TQzBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TQzBorderStyle value);
    // The kind's own reference, whatever SyncBGs says.
    TQzSetBackGround* SetBackGround(TScrollBarKind kind) const;
    TQzSetBackGround* SetBGPages(TScrollBarKind kind) const;
    TQzSetColor* SetColBox() const { return FSetColBox.get(); }
    bool SyncBGs() const override { return FSyncBGs; }
    // Switched outside loading: the horizontal backgrounds take the vertical ones.
    void SetSyncBGs(bool value);
    bool SyncWidths() const { return FSyncWidths; }
    // Switched outside loading: the horizontal sizes take the vertical ones.
    void SetSyncWidths(bool value);

    // ---- state ----
    const TQzBarGeometry& Geometry(TScrollBarKind kind) const {
        return kind == sbVertical ? FVertGeometry : FHorzGeometry;
    }
    bool ThumbTracking() const { return FThumbTracking; }
    Integer PressPart() const { return FPressPart; }
    Integer PressedPart() const { return FPressedPart; }
    Integer HoverPart() const { return FHoverPart; }
    Integer TrackPos() const { return FTrackPos; }
    TQzTimer* RepeatTimer() const { return FRepeatTimer.get(); }
    TQzTimer* HoverTimer() const { return FHoverTimer.get(); }
    // The position last reported to the container for a kind: a position
    // set while the container loads or updates, or by SetParams, counts as
    // reported so the content does not move for it.
    Integer LastPos(TScrollBarKind kind) const { return kind == sbVertical ? FLastVertPos : FLastHorzPos; }
    void SetLastPos(TScrollBarKind kind, Integer position);

    // ---- operations ----
    // Recomputes and applies the bars, then reports moved content.
    void UpdateBars();
    // The same after a change of the bars' ranges and positions alone: the
    // frame is painted again only when the bars look different.
    void UpdatePositions();
    // The room a bar of the kind takes across, with the container's inset
    // when it has non-client borders.
    Integer GetBarSize(TScrollBarKind kind) const;
    // The container passes every message here after its own handling.
    void WndProc(TMessage& message);
    // One scroll request (SB_ code) for a bar.
    void Scroll(TScrollBarKind kind, Integer scrollCode, Integer trackPos);
    // The custom style's TrackPos, or the window bar's track position.
    Integer GetTrackPos(TScrollBarKind kind) const;
    // Redraws the non-client area at once; the client area's pending update
    // region stays pending.
    void RepaintFrame();
    void SetPressedPart(Integer part);
    void SetHoverPart(Integer part);
    void RepeatTick(TObject* sender);
    void HoverTick(TObject* sender);

    // ---- non-client entry points (WndProc calls them) ----
    // WM_NCCALCSIZE: the proposed client rectangle loses the custom bars at
    // the right and bottom, then, with non-client borders, the container's
    // insets on every side. The container leaves its insets to the engine.
    void NCCalcSize(TRect& rect) const;
    // Paints the bars and the corner on a canvas on the whole window.
    void NCPaint(TCanvas& canvas);
    // The part under a point in window coordinates, as the hover test sees it.
    Integer HoverHitTest(TPoint windowPoint) const;

protected:
    void PartsChanged() override { UpdateBars(); }

private:
    void SetChanged(TObject*);
    TQzSinglePanel* Control() const;
    bool ContainerLoading() const;
    bool HasNCBorders() const;
    Integer InsetX() const;
    Integer InsetY() const;
    // The rectangles of the custom style; returns the room left to the
    // client area (empty in the Windows style).
    TSize ComputeGeometry();
    // UpdateBars' work; the frame is painted when the look changed or the
    // geometry differs from the one painted last.
    void ApplyBars();
    void ApplyWindowsStyle();
    void ReportMovedContent();
    TPoint ClientToWindow(TPoint clientPoint) const;
    TPoint ScreenToWindow(TPoint screenPoint) const;
    bool InBar(TPoint windowPoint) const;
    Integer PressHitTest(TPoint windowPoint) const;
    void PerformPartMessage(Integer part, bool withPosition);
    void PressPartAt(TPoint windowPoint);
    void DragThumb(TPoint windowPoint);
    // The position a thumb dragged to the pointer stands for, and the
    // thumb's leading edge there.
    Integer DragTrackPos(TScrollBarKind kind, TPoint windowPoint, Integer* leadingEdge) const;
    void Release(TPoint windowPoint);
    void Hover(TPoint windowPoint);
    void MouseMoved(TPoint windowPoint);
    void Wheel(Integer delta);
    void WindowPosChanged(const TMessage& message);
    void PaintNonClient(TMessage& message);
    void PaintBar(TCanvas& canvas, TScrollBarKind kind);
    void PaintCorner(TCanvas& canvas, const TRect& corner);

    TQzScrollBarsHost* FOwner;
    Integer FUpdateCount = 0;
    TQzScrollBar* FVertBar = nullptr;
    TQzScrollBar* FHorzBar = nullptr;
    TQzBarGeometry FVertGeometry;
    TQzBarGeometry FHorzGeometry;
    // What the frame was last painted with, and whether a look setting
    // changed since.
    TQzBarGeometry FShownVertGeometry;
    TQzBarGeometry FShownHorzGeometry;
    bool FLookChanged = true;
    TQzScrollBarStyle FStyle = sbsWindows;
    Integer FVertButtonWidth = 15;
    Integer FVertButtonHeight = 15;
    Integer FHorzButtonWidth = 15;
    Integer FHorzButtonHeight = 15;
    TQzBorderStyle FBorderStyle = bosNone;
    std::unique_ptr<TQzSetBackGround> FVertSetBackGround;
    std::unique_ptr<TQzSetBackGround> FHorzSetBackGround;
    std::unique_ptr<TQzSetBackGround> FVertSetBGPages;
    std::unique_ptr<TQzSetBackGround> FHorzSetBGPages;
    std::unique_ptr<TQzSetColor> FSetColBox;
    bool FSyncBGs = true;
    bool FSyncWidths = true;
    bool FThumbTracking = false;
    Integer FPressPart = sbpNone;
    Integer FPressedPart = sbpNone;
    Integer FHoverPart = sbpNone;
    Integer FGrabOffset = 0;
    Integer FThumbStart = 0;
    Integer FTrackPos = 0;
    std::unique_ptr<TQzTimer> FRepeatTimer;
    std::unique_ptr<TQzTimer> FHoverTimer;
    Integer FLastWidth = 0;
    Integer FLastHeight = 0;
    Integer FLastVertPos = 0;
    Integer FLastHorzPos = 0;
    // Copying the vertical backgrounds into the horizontal ones updates once.
    bool FCopyingBGs = false;
    // What the window's own bars were last given in the Windows style: while
    // the window, the look and every bar's range and page stay as they were,
    // a change of position alone cannot show, hide or resize a bar.
    struct TAppliedBar {
        bool Scrollable = false;
        Integer Min = 0;
        Integer Max = 0;
        Integer Page = 0;
        bool operator==(const TAppliedBar&) const = default;
    };
    HWND FAppliedHandle = nullptr;
    TAppliedBar FAppliedVert;
    TAppliedBar FAppliedHorz;
};
