#pragma once
// TQzCustomScrollbox: the scrolling base of the library. A custom panel with
// two bars run by the scroll-bar engine: it keeps the scroll ranges in step
// with its children, moves the children when a bar position changes, and
// offers descendants hooks for the scroll steps and for scrolling by
// themselves. List boxes, grids, the form-hosting scroll box and the
// stand-alone scroll bar derive from it.
#include <memory>

#include "lib/panels/custom_panel.h"
#include "lib/panels/scroll_bars.h"

class TQzSetBackGround;

class TQzCustomScrollbox : public TQzCustomPanel, public TQzScrollBarsHost {
    QZ_OBJECT(TQzCustomScrollbox, TQzCustomPanel)
public:
    // The bars are made of the two classes, with the engine, after it.
    TQzCustomScrollbox(TComponent* owner, TQzScrollBarClass vertBarClass, TQzScrollBarClass horzBarClass,
                       Integer labelKind, bool ncBorders, bool editBackground, bool focusFrame);
    ~TQzCustomScrollbox() override;

    // While False, a container at design time treats its bars as inert.
    bool BarsAtDesignTime() const { return FBarsAtDesignTime; }
    void SetBarsAtDesignTime(bool value) { FBarsAtDesignTime = value; }
    bool AutoScroll() const override { return FAutoScroll; }
    void SetAutoScroll(bool value) override;
    // The setters ignore assignments: the bars' own properties stream.
    TQzScrollBar* VertScrollBar() const { return FVertScrollBar.get(); }
    void SetVertScrollBar(TQzScrollBar*) {}
    TQzScrollBar* HorzScrollBar() const { return FHorzScrollBar.get(); }
    void SetHorzScrollBar(TQzScrollBar*) {}
    TQzScrollBar* Bar(bool vertical) const { return vertical ? VertScrollBar() : HorzScrollBar(); }
    TQzScrollBars* Bars() const { return FBars.get(); }
    bool ImmediateRepaint() const override { return FImmediateRepaint; }
    void SetImmediateRepaint(bool value) { FImmediateRepaint = value; }
    TQzSetBackGround* SetBGCorner() const override { return FSetBGCorner.get(); }
    void SetSetBGCorner(TQzSetBackGround* value);
    bool SyncScrollBars() const { return FSyncScrollBars; }
    void SetSyncScrollBars(bool value);
    bool SyncScrollBarsEnabled() const override { return FSyncScrollBarsEnabled; }
    void SetSyncScrollBarsEnabled(bool value);
    bool WindowsStyleUnlessSynced() const { return FWindowsStyleUnlessSynced; }
    void SetWindowsStyleUnlessSynced(bool value) { FWindowsStyleUnlessSynced = value; }

    // Ranges follow the children while AutoScroll is on and no lock is held.
    void UpdateRange() override;
    void DisableAutoRange();
    void EnableAutoRange();
    // Scrolls until the control, with the bars' margins around it, shows.
    void ScrollInView(TControl* control);
    void EnableScrollBars(bool enable);
    void DoChange();

    // ---- what descendants refine ----
    // Extent holds (Left + horizontal Position, Top + vertical Position,
    // Width, Height): the last two are the child's size.
    virtual void AdjustChildExtent(TControl* control, TRect& extent) {}
    bool DoScroll(TScrollBarKind kind, Integer scrollCode, Integer trackPos) override;
    Integer GetPageUpStep(bool vertical) override;
    Integer GetPageDownStep(bool vertical) override;
    Integer GetLineUpStep(bool vertical) override;
    Integer GetLineDownStep(bool vertical) override;
    void ScrollContent(bool vertical, Integer oldPos, Integer newPos) override;
    TQzSinglePanel* ScrollControl() override { return this; }

    void UpdateState() override;

    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;
    TNotifyEvent OnChange;

protected:
    void WndProc(TMessage& message) override;
    void Dispatch(TMessage& message) override;
    void AlignControls(TControl* control, TRect& rect) override;
    void ChangeScaleInternal(int m, int d) override;
    void PaintNonClient() override;

private:
    bool HandleMasterMessage(TMessage& message);
    // A press on a custom bar, or the release of one: the container's own
    // mouse events stay silent for it.
    bool IsBarMouseMessage(const TMessage& message);
    void DispatchSilently(TMessage& message);
    void ApplyConfiguration();

    bool FBarsAtDesignTime = true;
    bool FAutoScroll = true;
    Integer FAutoRangeLock = 0;
    // Freed in reverse order: the bars go before the engine they are
    // registered with.
    std::unique_ptr<TQzScrollBars> FBars;
    std::unique_ptr<TQzScrollBar> FVertScrollBar;
    std::unique_ptr<TQzScrollBar> FHorzScrollBar;
    bool FImmediateRepaint = true;
    std::unique_ptr<TQzSetBackGround> FSetBGCorner;
    bool FSyncScrollBars = false;
    bool FSyncScrollBarsEnabled = false;
    bool FWindowsStyleUnlessSynced = false;
};
