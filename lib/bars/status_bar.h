#pragma once
// TQzCustomStatusBar: the row of typed panels at the foot of a form. It lays
// its panels out (fixed ones at their width, the others sharing what the bar
// gained or lost since it was loaded), paints their frames, backgrounds,
// images and values or progress bars, follows the mouse for hot panels,
// hints and clicks, and in the form designer lets panel borders be dragged.
// TQzStatusBar is the published bar.
#include <functional>
#include <memory>

#include "lib/controls/lock_key_watch.h"
#include "lib/bars/status_panel.h"
#include "lib/panels/custom_panel.h"

class TQzGroupImages;

using TQzStatusBarNotifyOnClickPanel = TEvent<void(TObject* Sender, TQzStatusBarPanel* APanel)>;

class TQzCustomStatusBar : public TQzCustomPanel {
    QZ_OBJECT(TQzCustomStatusBar, TQzCustomPanel)
public:
    explicit TQzCustomStatusBar(TComponent* owner);
    ~TQzCustomStatusBar() override;
    // The panels' animation workers read the bar's state on each tick.
    void StopWorkers() override;

    // ---- parts ----
    TQzStatusBarPanels* Panels() const { return FPanels.get(); }
    void SetPanels(TQzStatusBarPanels* value);
    TQzGroupImages* Images() const { return FImages.get(); }
    void SetImages(TQzGroupImages* value);
    TQzStatusBarTexts* Texts() const { return FTexts.get(); }
    void SetTexts(TQzStatusBarTexts* value);
    // The bar's own caption reference, whose hint becomes the bar's Hint.
    TQzMemoryLabel* CaptionId() const { return FBarCaptionId.get(); }
    void SetCaptionId(TQzMemoryLabel* value);

    // ---- settings ----
    // The bar's own margins around the panels, apart from the panel base's.
    Integer MarginLeft() const { return FBarMarginLeft; }
    void SetMarginLeft(Integer value);
    Integer MarginTop() const { return FBarMarginTop; }
    void SetMarginTop(Integer value);
    Integer MarginRight() const { return FBarMarginRight; }
    void SetMarginRight(Integer value);
    Integer MarginBottom() const { return FBarMarginBottom; }
    void SetMarginBottom(Integer value);
    Integer Spacing() const { return FSpacing; }
    void SetSpacing(Integer value);
    Integer InternalLeftRight() const { return FInternalLeftRight; }
    void SetInternalLeftRight(Integer value);
    Integer InternalTopBottom() const { return FInternalTopBottom; }
    void SetInternalTopBottom(Integer value);
    bool SizeGrip() const { return FSizeGrip; }
    void SetSizeGrip(bool value);
    // The bar's own hint, shown while the mouse is over no panel with one.
    const TQzMultiLine& Hint() const { return FBarHint; }
    void SetHint(const TQzMultiLine& value);

    // ---- layout and state ----
    // Places every shown panel; hidden panels keep their old rectangle.
    void Relayout();
    // The first shown panel whose rectangle holds `point`; nil when none.
    TQzStatusBarPanel* PanelAt(const TPoint& point) const;
    TQzStatusBarPanel* HotPanel() const { return FHotPanel; }
    // A panel has a frame: every panel's content is then 1 pixel smaller.
    bool Bordered() const { return FBordered; }
    // The width the bar had when its load ended; 0 before.
    Integer DesignWidth() const { return FDesignWidth; }
    // Fetches the live values of the panels that show the key `virtualKey`
    // (Caps, Num and Scroll Lock, and Insert for the insert mode).
    void LockKeyChanged(Integer virtualKey);
    void UpdateState() override;
    bool IsDesigning() const { return Designing(); }
    // A panel going away is no longer hot or pressed.
    void ForgetPanel(TQzStatusBarPanel* panel);

    TQzStatusBarNotifyOnClickPanel OnClickPanel;

protected:
    void LinkLoaded() override;
    void LinkNotify(Integer code, void* data) override;
    void AdjustLayout() override;
    void WndProc(TMessage& message) override;
    void Paint() override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void WMNCHitTest(TMessage& message) override;
    virtual void DoClickPanel(TQzStatusBarPanel* panel);

private:
    TRect ContentRect() const;
    void PaintPanel(TCanvas& canvas, TQzStatusBarPanel& panel, const TRect& client, const TRect& grip);
    void FillPanelBackground(TCanvas& canvas, TQzStatusBarPanel& panel, const TRect& rect);
    void DrawSizeGrip(TCanvas& canvas);
    // The square of the size grip in the bottom-right corner, in client coordinates.
    TRect SizeGripRect() const;
    void RefreshAutoHints();
    void SetHotPanel(TQzStatusBarPanel* panel);
    void DialogChar(TMessage& message);
    // Design-time dragging of the border between two panels.
    struct TBorderHit {
        Integer Index = -1;
        Integer Right = 0;
        Integer Offset = 0;
    };
    TBorderHit BorderAt(const TPoint& point) const;
    void MoveDragLine(Integer position);
    void DrawDragLine(Integer position);
    void EndBorderDrag(int x);

    std::unique_ptr<TQzStatusBarPanels> FPanels;
    std::unique_ptr<TQzGroupImages> FImages;
    std::unique_ptr<TQzStatusBarTexts> FTexts;
    std::unique_ptr<TQzMemoryLabel> FBarCaptionId;
    // Never read: a new language package refreshes the key panels through them.
    std::unique_ptr<TQzMemoryLabel> FKeyLabels[5];
    Integer FBarMarginLeft = 0;
    Integer FBarMarginTop = 2;
    Integer FBarMarginRight = 0;
    Integer FBarMarginBottom = 0;
    Integer FSpacing = 2;
    Integer FInternalLeftRight = 0;
    Integer FInternalTopBottom = 0;
    bool FSizeGrip = true;
    TQzMultiLine FBarHint;

    Integer FDesignWidth = 0;
    bool FBordered = false;
    TQzStatusBarPanel* FHotPanel = nullptr;
    TQzStatusBarPanel* FPressedPanel = nullptr;
    Integer FDragIndex = -1;
    Integer FDragOffset = 0;
    Integer FDragLine = -1;
    TPoint FLastMouse{};
    TQzLockKeyWatcher FLockKeyWatcher;
};

class TQzStatusBar : public TQzCustomStatusBar {
    QZ_OBJECT(TQzStatusBar, TQzCustomStatusBar)
public:
    explicit TQzStatusBar(TComponent* owner) : TQzCustomStatusBar(owner) {}
};
