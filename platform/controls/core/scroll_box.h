#pragma once
// TScrollingWinControl: a windowed control whose contents can be larger than
// it and scroll under its scroll bars; TScrollBox: the placeable one.
#include <memory>

#include "platform/controls/core/win_control.h"

enum TScrollBarKind { sbHorizontal, sbVertical };
QZ_ENUM_NAMES(TScrollBarKind, sbHorizontal, sbVertical)

enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
QZ_ENUM_NAMES(TFormBorderStyle, bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin)
using TBorderStyle = TFormBorderStyle;

class TScrollingWinControl;

// One scroll bar of a scrolling control: the extent of the contents (Range),
// how far they are scrolled (Position) and by how much a line scrolls.
class TControlScrollBar : public TPersistent {
    QZ_OBJECT(TControlScrollBar, TPersistent)
public:
    TControlScrollBar(TScrollingWinControl* control, TScrollBarKind kind);
    void Assign(const TPersistent* source) override;

    TScrollBarKind Kind() const { return FKind; }
    int Range() const { return FRange; }
    void SetRange(int value);
    int Position() const { return FPosition; }
    void SetPosition(int value);
    int Increment() const { return FIncrement; }
    void SetIncrement(int value);
    bool Visible() const { return FVisible; }
    void SetVisible(bool value);
    // Visible and the range exceeds the client size.
    bool IsScrollBarVisible() const;
    // The part of the range that fits the client area.
    int ControlSize() const;

private:
    friend class TScrollingWinControl;
    // A range that follows the children is worked out again, not stored:
    // reading one back would turn AutoScroll off.
    bool IsRangeStored() const;
    void CalcAutoRange(int range);
    void Update();
    bool IsNeeded(int clientSize) const;
    void KeepPositionInRange();
    void ShowInWindow(bool show);
    void SendScrollInfo();
    void ScrollMessage(Word code, int thumb);

    TScrollingWinControl* FControl;
    TScrollBarKind FKind;
    int FRange = 0;
    int FPosition = 0;
    int FIncrement = 8;
    bool FVisible = true;
};

class TScrollingWinControl : public TWinControl {
    QZ_OBJECT(TScrollingWinControl, TWinControl)
public:
    explicit TScrollingWinControl(TComponent* owner);
    ~TScrollingWinControl() override;

    TControlScrollBar* HorzScrollBar() const { return FHorzScrollBar.get(); }
    void SetHorzScrollBar(TControlScrollBar* value) { FHorzScrollBar->Assign(value); }
    TControlScrollBar* VertScrollBar() const { return FVertScrollBar.get(); }
    void SetVertScrollBar(TControlScrollBar* value) { FVertScrollBar->Assign(value); }
    // Ranges follow the children's extent.
    bool AutoScroll() const { return FAutoScroll; }
    void SetAutoScroll(bool value);
    // Scrolls until the control is in sight.
    void ScrollInView(TControl* control);
    void Dispatch(TMessage& message) override;

protected:
    void CreateWnd() override;
    void AlignControls(TControl* control, TRect& rect) override;
    void UpdateScrollBars();

private:
    friend class TControlScrollBar;
    void ShowNeededScrollBars();
    std::unique_ptr<TControlScrollBar> FHorzScrollBar;
    std::unique_ptr<TControlScrollBar> FVertScrollBar;
    bool FAutoScroll = true;
    bool FUpdatingScrollBars = false;
};

class TScrollBox : public TScrollingWinControl {
    QZ_OBJECT(TScrollBox, TScrollingWinControl)
public:
    explicit TScrollBox(TComponent* owner);

    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle value);

protected:
    void CreateParams(TCreateParams& params) override;

private:
    TBorderStyle FBorderStyle = bsSingle;
};
