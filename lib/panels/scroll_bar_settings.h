#pragma once
// The two bar objects of a scrolling container and their parts. A bar holds
// the scrolling state of one bar (position, range, page, steps) and is a view
// of the look settings that its engine (TQzScrollBars) stores for both bars,
// exactly as the configuration views of the application are views of
// TQzCfgScrollBars. Only each button's shape and arrow images and each
// thumb's shape belong to the part itself.
#include <memory>

#include "lib/groups/config_scroll_bars.h"

class TQzScrollBar;
class TQzScrollBars;
class TQzSetBackGround;
class TQzSetColor;

// The backgrounds of a button or thumb of a bar.
class TQzScrollBarBGs : public TQzScrollBarPartBGs {
    QZ_OBJECT(TQzScrollBarBGs, TQzScrollBarPartBGs)
public:
    using TQzScrollBarPartBGs::TQzScrollBarPartBGs;

    // From the configuration's background view; anything else as TPersistent.
    void Assign(const TPersistent* source) override;
};

class TQzScrollBarButton;

// The arrow images of one button; each button has its own.
class TQzScrollBarImages : public TQzScrollBarPartImages {
    QZ_OBJECT(TQzScrollBarImages, TQzScrollBarPartImages)
public:
    TQzScrollBarImages(TQzScrollBarButton* button, Integer up, Integer down, Integer over)
        : TQzScrollBarPartImages(up, down, over), FButton(button) {}

    TQzScrollBarButton* Button() const { return FButton; }

    void Assign(const TPersistent* source) override;

private:
    TQzScrollBarButton* FButton;
};

// An arrow button: its own shape and images; backgrounds, colours and border
// from the engine.
class TQzScrollBarButton : public TQzScrollBarPartShape {
    QZ_OBJECT(TQzScrollBarButton, TQzScrollBarPartShape)
public:
    ~TQzScrollBarButton() override;

    TQzScrollBar* Bar() const { return FBar; }
    // The button that decreases the position (up or left).
    bool IsDecrement() const { return FDecrement; }
    TQzScrollBarImages* Images() const { return FImages.get(); }
    void SetImages(TQzScrollBarImages* value);
    TQzScrollBarBGs* SetBGs() const { return FSetBGs.get(); }
    void SetSetBGs(TQzScrollBarBGs* value);

    // From a configuration button everything it shows; from any other shape
    // only the shape.
    void Assign(const TPersistent* source) override;

protected:
    TQzScrollBarButton(TQzScrollBar* bar, bool decrement);

private:
    TQzScrollBar* FBar;
    bool FDecrement;
    std::unique_ptr<TQzScrollBarImages> FImages;
    std::unique_ptr<TQzScrollBarBGs> FSetBGs;
};

class TQzScrollBarButtonDec : public TQzScrollBarButton {
    QZ_OBJECT(TQzScrollBarButtonDec, TQzScrollBarButton)
public:
    explicit TQzScrollBarButtonDec(TQzScrollBar* bar) : TQzScrollBarButton(bar, true) {}
};

class TQzScrollBarButtonInc : public TQzScrollBarButton {
    QZ_OBJECT(TQzScrollBarButtonInc, TQzScrollBarButton)
public:
    explicit TQzScrollBarButtonInc(TQzScrollBar* bar) : TQzScrollBarButton(bar, false) {}
};

// The thumb: its own shape; the rest from the engine.
class TQzScrollBarThumb : public TQzScrollBarPartShape {
    QZ_OBJECT(TQzScrollBarThumb, TQzScrollBarPartShape)
public:
    explicit TQzScrollBarThumb(TQzScrollBar* bar);
    ~TQzScrollBarThumb() override;

    TQzScrollBar* Bar() const { return FBar; }
    TQzScrollBarBGs* SetBGs() const { return FSetBGs.get(); }
    void SetSetBGs(TQzScrollBarBGs* value);

    void Assign(const TPersistent* source) override;

private:
    TQzScrollBar* FBar;
    std::unique_ptr<TQzScrollBarBGs> FSetBGs;
};

// One bar of a container. Position counts from Min; Range is the number of
// positions; Page the visible part, in positions.
class TQzScrollBar : public TPersistent {
    QZ_OBJECT(TQzScrollBar, TPersistent)
public:
    static constexpr Integer DefaultButtonSize = 15;

    ~TQzScrollBar() override;

    TQzScrollBars* Engine() const { return FEngine; }
    TScrollBarKind Kind() const { return FKind; }
    bool IsVertical() const { return FKind == sbVertical; }

    // ---- scrolling state ----
    Integer Increment() const { return FIncrement; }
    void SetIncrement(Integer value);
    Integer Position() const { return FPosition; }
    // Clamped to [Min, Min + Range - page]; page is Page with page clamp on
    // and Page >= 2, else 1. A change scrolls the content unless the
    // container is updating or loading.
    void SetPosition(Integer value);
    Integer Range() const { return FRange; }
    // The published setter: switches the container's AutoScroll off first.
    void SetRange(Integer value);
    // The container's own range computation: leaves AutoScroll alone.
    void SetAutoRange(Integer value);
    Integer Page() const { return FPage; }
    void SetPage(Integer value);
    Integer Min() const { return FMin; }
    // Stores; no refresh.
    void SetMin(Integer value);
    Integer LargeChange() const { return FLargeChange; }
    // Ignored while SyncLargeChange is on.
    void SetLargeChange(Integer value);
    bool SyncLargeChange() const { return FSyncLargeChange; }
    void SetSyncLargeChange(bool value);
    bool Tracking() const { return FTracking; }
    void SetTracking(bool value) { FTracking = value; }
    bool Visible() const { return FVisible; }
    void SetVisible(bool value);
    Integer Margin() const { return FMargin; }
    void SetMargin(Integer value);
    // The last scroll request the engine handled for this bar (SB_ code).
    Byte ScrollCode() const { return FScrollCode; }
    void SetScrollCode(Byte value) { FScrollCode = value; }
    // Position limited by Min + Range - Page instead of Min + Range - 1.
    bool PageClamp() const { return FPageClamp; }
    void SetPageClamp(bool value) { FPageClamp = value; }
    // While off, Assign from the configuration keeps this bar's button sizes.
    bool SyncButtonsSize() const { return FSyncButtonsSize; }
    void SetSyncButtonsSize(bool value) { FSyncButtonsSize = value; }

    // Min, Range (Max - Min + 1, at least 1), Page and Position at once; the
    // position counts as already reported, so the content is not scrolled.
    void SetParams(Integer min, Integer max, Integer page, Integer position);

    bool IsScrollable() const { return FVisible && FRange > 1 && FPage < FRange; }
    Integer GetBarSize() const;
    // 0 when not Visible, else the engine's track position of this kind.
    Integer GetTrackPosition() const;

    // ---- parts ----
    TQzScrollBarButtonDec* ButtonDec() const { return FButtonDec.get(); }
    void SetButtonDec(TQzScrollBarButtonDec* value);
    TQzScrollBarButtonInc* ButtonInc() const { return FButtonInc.get(); }
    void SetButtonInc(TQzScrollBarButtonInc* value);
    TQzScrollBarThumb* Thumb() const { return FThumb.get(); }
    void SetThumb(TQzScrollBarThumb* value);

    // ---- views of the engine's look settings ----
    TQzScrollBarStyle Style() const;
    void SetStyle(TQzScrollBarStyle value);
    Integer ButtonsWidth() const;
    void SetButtonsWidth(Integer value);
    Integer ButtonsHeight() const;
    void SetButtonsHeight(Integer value);
    // The vertical bar's reference while SyncBGs is on; a write always goes
    // into this bar's own kind.
    TQzSetBackGround* SetBackGround() const;
    void SetSetBackGround(TQzSetBackGround* value);
    TQzSetBackGround* SetBGPages() const;
    void SetSetBGPages(TQzSetBackGround* value);
    TQzSetColor* SetColBox() const;
    void SetSetColBox(TQzSetColor* value);
    TQzBorderStyle BorderStyle() const;
    void SetBorderStyle(TQzBorderStyle value);
    bool SyncBGs() const;
    void SetSyncBGs(bool value);
    bool SyncWidths() const;
    void SetSyncWidths(bool value);

    // From a configuration bar (TQzCfgScrollBar); anything else as TPersistent.
    void Assign(const TPersistent* source) override;
    // Asks the engine to update its bars.
    void Changed();

    // Form-file predicates of the published properties.
    bool SharedStored() const { return IsVertical(); }
    bool ButtonsWidthStored() const;
    bool ButtonsHeightStored() const;
    bool BackGroundsStored() const;
    bool RangeStored() const;

protected:
    // Registers the bar as the engine's bar of its kind.
    TQzScrollBar(TQzScrollBars* engine, TScrollBarKind kind);

private:
    // The engine cuts a page larger than the range without a refresh.
    friend class TQzScrollBars;

    void PartChanged(TObject*);
    bool ContainerUpdating() const;

    TQzScrollBars* FEngine;
    TScrollBarKind FKind;
    Integer FIncrement = 8;
    Integer FPosition = 0;
    Integer FRange = 0;
    Integer FPage = 0;
    Integer FMin = 0;
    Integer FLargeChange = 0;
    bool FSyncLargeChange = true;
    bool FTracking = false;
    bool FVisible = true;
    std::unique_ptr<TQzScrollBarButtonDec> FButtonDec;
    std::unique_ptr<TQzScrollBarButtonInc> FButtonInc;
    std::unique_ptr<TQzScrollBarThumb> FThumb;
    Integer FMargin = 0;
    Byte FScrollCode = 0;
    bool FPageClamp = false;
    bool FSyncButtonsSize = true;
};

class TQzVertScrollBar : public TQzScrollBar {
    QZ_OBJECT(TQzVertScrollBar, TQzScrollBar)
public:
    explicit TQzVertScrollBar(TQzScrollBars* engine) : TQzScrollBar(engine, sbVertical) {}
};

class TQzHorzScrollBar : public TQzScrollBar {
    QZ_OBJECT(TQzHorzScrollBar, TQzScrollBar)
public:
    explicit TQzHorzScrollBar(TQzScrollBars* engine) : TQzScrollBar(engine, sbHorizontal) {}
};

// The class of bar a container makes for one orientation, made with the engine.
using TQzScrollBarClass = std::unique_ptr<TQzScrollBar> (*)(TQzScrollBars* engine);
template <class B>
std::unique_ptr<TQzScrollBar> MakeScrollBar(TQzScrollBars* engine) {
    return std::make_unique<B>(engine);
}

// The published look settings of a bar class, declared from the class's
// QZ_PUBLISHED block: PublishScrollBarLook(*this).
template <class Builder>
void PublishScrollBarLook(Builder& b) {
    using T = typename Builder::T;
    b.prop("SetBackGround", &T::SetBackGround, &T::SetSetBackGround).stored(&T::BackGroundsStored);
    b.prop("SetBGPages", &T::SetBGPages, &T::SetSetBGPages).stored(&T::BackGroundsStored);
    b.prop("SetColBox", &T::SetColBox, &T::SetSetColBox).stored(&T::SharedStored);
    b.prop("BorderStyle", &T::BorderStyle, &T::SetBorderStyle).def(bosNone).stored(&T::SharedStored);
    b.prop("ButtonDec", &T::ButtonDec, &T::SetButtonDec);
    b.prop("ButtonInc", &T::ButtonInc, &T::SetButtonInc);
    b.prop("Thumb", &T::Thumb, &T::SetThumb);
    b.prop("ButtonsWidth", &T::ButtonsWidth, &T::SetButtonsWidth).stored(&T::ButtonsWidthStored);
    b.prop("ButtonsHeight", &T::ButtonsHeight, &T::SetButtonsHeight).stored(&T::ButtonsHeightStored);
    b.prop("Style", &T::Style, &T::SetStyle).def(sbsWindows).stored(&T::SharedStored);
    b.prop("SyncBGs", &T::SyncBGs, &T::SetSyncBGs).def(true).stored(&T::SharedStored);
    b.prop("SyncWidths", &T::SyncWidths, &T::SetSyncWidths).def(true).stored(&T::SharedStored);
}

// The published scrolling state of a scroll box's bar class.
template <class Builder>
void PublishScrollBarState(Builder& b) {
    using T = typename Builder::T;
    b.prop("Margin", &T::Margin, &T::SetMargin).def(0);
    b.prop("Increment", &T::Increment, &T::SetIncrement).def(8);
    b.prop("Position", &T::Position, &T::SetPosition).def(0);
    b.prop("Range", &T::Range, &T::SetRange).def(0).stored(&T::RangeStored);
    b.prop("Page", &T::Page, &T::SetPage).def(-1);
    b.prop("Tracking", &T::Tracking, &T::SetTracking).def(false);
    b.prop("Visible", &T::Visible, &T::SetVisible).def(true);
}
