#pragma once
// TQzExtScrollBar: a control that is nothing but one scroll bar, drawn and
// driven by the scroll-bar engine in the same styles and looks as the bars
// of scroll boxes, with the interface of an ordinary scroll bar control
// (Kind, Min, Max, PageSize, Position, LargeChange, SmallChange, Tracking,
// OnChange). The memo and the rich edit put one or two beside their text
// and mirror their own scroll state into them through SetParams.
#include <algorithm>

#include "lib/panels/custom_scrollbox.h"

// The stand-alone bar's bars publish only their look.
class TQzExtScrollBoxVertScrollBar : public TQzVertScrollBar {
    QZ_OBJECT(TQzExtScrollBoxVertScrollBar, TQzVertScrollBar)
public:
    explicit TQzExtScrollBoxVertScrollBar(TQzScrollBars* engine) : TQzVertScrollBar(engine) {}
};

class TQzExtScrollBoxHorzScrollBar : public TQzHorzScrollBar {
    QZ_OBJECT(TQzExtScrollBoxHorzScrollBar, TQzHorzScrollBar)
public:
    explicit TQzExtScrollBoxHorzScrollBar(TQzScrollBars* engine) : TQzHorzScrollBar(engine) {}
};

class TQzExtScrollBar : public TQzCustomScrollbox {
    QZ_OBJECT(TQzExtScrollBar, TQzCustomScrollbox)
public:
    // Vertical, 0 to 100 (101 positions), step 1, page 0, live tracking.
    explicit TQzExtScrollBar(TComponent* owner);
    ~TQzExtScrollBar() override;

    // Which of the two bars is the scroll bar; the other has no range.
    TScrollBarKind Kind() const { return FKind; }
    void SetKind(TScrollBarKind value);
    Integer Min() const { return FMin; }
    void SetMin(Integer value);
    Integer Max() const { return FMax; }
    void SetMax(Integer value);
    Integer PageSize() const { return FPageSize; }
    // At most Max.
    void SetPageSize(Integer value);
    Integer Position() const;
    // Clamped to [Min, Max], then to the bar's own range.
    void SetPosition(Integer value);
    Integer LargeChange() const { return CurrentBar()->LargeChange(); }
    // Ignored while the bar's SyncLargeChange is on.
    void SetLargeChange(Integer value) { CurrentBar()->SetLargeChange(value); }
    Integer SmallChange() const { return CurrentBar()->Increment(); }
    void SetSmallChange(Integer value) { CurrentBar()->SetIncrement(value); }
    bool Tracking() const { return CurrentBar()->Tracking(); }
    void SetTracking(bool value) { CurrentBar()->SetTracking(value); }
    // Read from the current bar, written to both.
    bool SyncLargeChange() const { return CurrentBar()->SyncLargeChange(); }
    void SetSyncLargeChange(bool value);
    bool SyncButtonsSize() const { return CurrentBar()->SyncButtonsSize(); }
    void SetSyncButtonsSize(bool value);
    TQzExtScrollBoxVertScrollBar* VertScrollBar() const;
    TQzExtScrollBoxHorzScrollBar* HorzScrollBar() const;

    // The current bar's Min, Range, Page and Position at once, with no
    // OnChange; Min, Max and PageSize of the control stay as they are.
    void SetParams(Integer min, Integer max, Integer page, Integer position);
    // The last scroll request the current bar handled (SB_ code).
    Byte GetScrollCode() const { return CurrentBar()->ScrollCode(); }

    // The width (vertical) or height (horizontal) the bar needs: the frame
    // and the bar's button width or height.
    Integer RequiredThickness() const;
    void AdjustThickness() override;
    // A length less the frame: the memo and rich edit size the bar against
    // their text area with it.
    Integer InnerSize(Integer size) const { return size - FrameSize(); }

protected:
    void Dispatch(TMessage& message) override;

private:
    TQzScrollBar* CurrentBar() const { return Bar(FKind == sbVertical); }
    Integer FrameSize() const;
    Integer PositionCount() const { return std::max(FMax - FMin + 1, 1); }

    TScrollBarKind FKind = sbVertical;
    Integer FMin = 0;
    Integer FMax = 100;
    Integer FPageSize = 0;
};
