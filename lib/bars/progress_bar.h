#pragma once
// TQzCustomProgressBar: a panel that shows how far a piece of work got, in
// blocks, as a solid bar or, while the length of the work is unknown, as a
// band running across it, animated from a worker thread of its own. Nested
// ranges let a part of the work count from 0 to its own maximum over a
// span of the enclosing positions. TQzProgressBar is the published bar.
#include <memory>
#include <vector>

#include "lib/drawing/draw_progress.h"
#include "lib/panels/custom_panel.h"

class TBitmap;
class TQzSetBackGround;
class TQzThreadTimer;

class TQzCustomProgressBar : public TQzCustomPanel {
    QZ_OBJECT(TQzCustomProgressBar, TQzCustomPanel)
public:
    explicit TQzCustomProgressBar(TComponent* owner);
    ~TQzCustomProgressBar() override;

    Integer Min() const { return FMin; }
    void SetMin(Integer value);
    Integer Max() const { return FMax; }
    void SetMax(Integer value);
    // The innermost range's position while ranges are open.
    Integer Position() const;
    void SetPosition(Integer value);
    // The bar's own position: capped at Max, never below (a position under
    // Min draws an empty bar).
    Integer BarPosition() const { return FBarPosition; }
    void SetBarPosition(Integer value);
    TQzTypeBar TypeBar() const { return FTypeBar; }
    void SetTypeBar(TQzTypeBar value);
    TQzSetBackGround* SetBGProgress() const { return FSetBGProgress.get(); }
    void SetSetBGProgress(TQzSetBackGround* value);
    // Below 1 counts as 1.
    Integer WidthBlock() const { return FWidthBlock; }
    void SetWidthBlock(Integer value);
    Integer SpacingBlock() const { return FSpacingBlock; }
    void SetSpacingBlock(Integer value);
    // Turning between across and upright swaps width and height.
    TQzProgressBarOrientation Orientation() const { return FOrientation; }
    void SetOrientation(TQzProgressBarOrientation value);

    // Opens a range inside the current one (or the bar): its positions 0 to
    // `maximum` cover `span` positions of the enclosing one from where it
    // stands now. A maximum below 1 counts as 1.
    void BeginRange(Integer span, Integer maximum);
    // Closes the innermost range; nothing when none is open.
    void EndRange();
    Integer RangeCount() const { return static_cast<Integer>(FRanges.size()); }

    // Whether the indeterminate band is running.
    bool Animating() const { return FTimer != nullptr; }
    // One frame of the running band, as the worker paints it every 10 ms;
    // dropped while the canvas or the packages are held.
    void AnimateTick();
    void UpdateState() override;

protected:
    void Paint() override;

private:
    struct TRange {
        Integer Base = 0;
        Integer Span = 0;
        Integer Maximum = 1;
        Integer Position = 0;
    };

    void SetRangePosition(size_t index, Integer value);
    void UpdateAnimation();
    TRect BarRect() const;

    Integer FMin = 0;
    Integer FMax = 100;
    Integer FBarPosition = 0;
    TQzTypeBar FTypeBar = tbaBlock;
    std::unique_ptr<TQzSetBackGround> FSetBGProgress;
    Integer FWidthBlock = 4;
    Integer FSpacingBlock = 2;
    TQzProgressBarOrientation FOrientation = pboRight;
    // Outermost first.
    std::vector<TRange> FRanges;
    std::unique_ptr<TBitmap> FCache;
    int FAnimationPosition = 0;
    // Last, so that its worker stops before the fields it reads go.
    std::unique_ptr<TQzThreadTimer> FTimer;
};

class TQzProgressBar : public TQzCustomProgressBar {
    QZ_OBJECT(TQzProgressBar, TQzCustomProgressBar)
public:
    explicit TQzProgressBar(TComponent* owner) : TQzCustomProgressBar(owner) {}
};
