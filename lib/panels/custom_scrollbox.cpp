/*
 * Scrolls child controls inside a panel, with the two bars run by a shared engine, FBars. Aligning
 * the children calls UpdateRange, which measures them, sets each bar's range and page, and so
 * gives the area in which they are laid out. ScrollContent then moves the children by the change
 * in position and fires OnChange. Messages go through the panel first and the engine second,
 * except that non-client painting reaches the engine through PaintNonClient. Calls to
 * DisableAutoRange and EnableAutoRange must be paired, since they hold back both the range
 * calculation and the engine's updates.
 */
#include "lib/panels/custom_scrollbox.h"

#include <algorithm>

#include "lib/application/application.h"
#include "lib/foundation/references/default_sets.h"
#include "lib/foundation/references/set_references.h"
#include "lib/foundation/runtime/link_objects.h"
#include "lib/foundation/runtime/master_messages.h"
#include "platform/rtl/numeric.h"
#include "platform/rtl/scope_exit.h"
#include "platform/windows/scroll_bars.h"
#include "platform/windows/windows.h"

QZ_DEFINE_CLASS(TQzCustomScrollbox)

TQzCustomScrollbox::TQzCustomScrollbox(TComponent* owner, TQzScrollBarClass vertBarClass,
                                       TQzScrollBarClass horzBarClass, Integer labelKind, bool ncBorders,
                                       bool editBackground, bool focusFrame)
    : TQzCustomPanel(owner, labelKind, ncBorders, editBackground, focusFrame) {
    // Runs before FBars exists. Code that a size change may reach, such as AlignControls and
    // WndProc, therefore has to test FBars first.
    SetBounds(Left(), Top(), 185, 125);
    SetControlStyle(TControlStyle{csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks});
    // The engine has to exist before the bars, as both are constructed with a pointer to it.
    FBars = std::make_unique<TQzScrollBars>(this);
    FVertScrollBar = vertBarClass(FBars.get());
    FHorzScrollBar = horzBarClass(FBars.get());
    FVertScrollBar->SetPageClamp(true);
    FHorzScrollBar->SetPageClamp(true);
    BeginUpdate();
    SetBevelOuter(bes3DBottom);
    EndUpdate();
    FSetBGCorner = std::make_unique<TQzSetBackGround>(FindDefaultSetBackGround("Dft_BackGround"), true);
    FSetBGCorner->OnChange = [this](TObject* sender) { Link().Changed(sender); };
}

TQzCustomScrollbox::~TQzCustomScrollbox() = default;

// ---------------------------------------------------------------- settings

void TQzCustomScrollbox::SetAutoScroll(bool value) {
    if (value == FAutoScroll) return;
    // Stored before UpdateRange is called, because UpdateRange tests this flag. Without a window
    // handle nothing more happens here.
    FAutoScroll = value;
    if (!HandleAllocated()) return;
    if (value) {
        UpdateRange();
        return;
    }
    // Groups both range changes into one engine update, which the scope exit closes even if a call
    // throws.
    FBars->BeginUpdate();
    TScopeExit endUpdate([&] { FBars->EndUpdate(); });
    FVertScrollBar->SetAutoRange(0);
    FHorzScrollBar->SetAutoRange(0);
}

void TQzCustomScrollbox::SetSetBGCorner(TQzSetBackGround* value) { FSetBGCorner->Assign(value); }

void TQzCustomScrollbox::SetSyncScrollBars(bool value) {
    if (value == FSyncScrollBars) return;
    FSyncScrollBars = value;
    Changed();
}

void TQzCustomScrollbox::SetSyncScrollBarsEnabled(bool value) {
    if (value == FSyncScrollBarsEnabled) return;
    FSyncScrollBarsEnabled = value;
    // While synchronised, the bars follow the control's Enabled state. Switching that off enables
    // them again, so a disabled box does not keep dead bars.
    EnableScrollBars(value ? TControl::Enabled() : true);
    Changed();
}

void TQzCustomScrollbox::EnableScrollBars(bool enable) {
    // EnableScrollBar works on a window's standard scroll bars, so it has no use for the other
    // styles or before the handle exists.
    if (FBars->Style() != sbsWindows || !HandleAllocated()) return;
    EnableScrollBar(Handle(), SB_BOTH, enable ? ESB_ENABLE_BOTH : ESB_DISABLE_BOTH);
}

void TQzCustomScrollbox::DoChange() {
    if (OnChange) OnChange(this);
}

void TQzCustomScrollbox::ApplyConfiguration() {
    if (TQzCApplication* application = GetCApplication()) FBars->Assign(application->CfgScrollBars());
}

void TQzCustomScrollbox::UpdateState() {
    // The application's settings win when synchronising is on and an application object exists.
    // Otherwise the Windows style is forced if FWindowsStyleUnlessSynced is set, and failing that
    // the bars keep the style they have.
    if (FSyncScrollBars && GetCApplication()) ApplyConfiguration();
    else if (FWindowsStyleUnlessSynced) FBars->SetStyle(sbsWindows);
    inherited::UpdateState();
}

// ---------------------------------------------------------------- ranges

void TQzCustomScrollbox::UpdateRange() {
    // Skipped while loading, with AutoScroll off, or while DisableAutoRange holds a lock. The
    // message to the children at the end is sent regardless.
    if (!ComponentState().Contains(csLoading) && FAutoScroll && FAutoRangeLock < 1) {
        Integer maxRight = 0, maxBottom = 0, rightSum = 0, bottomSum = 0;
        for (int i = 0; i < ControlCount(); ++i) {
            TControl* child = Controls(i);
            if (!child->Visible()) continue;
            // Children move as the box scrolls, so adding the position gives their place in the
            // unscrolled content: a child at Left -50 with the bar at 80 lies at 30.
            TRect extent{child->Left() + FHorzScrollBar->Position(), child->Top() + FVertScrollBar->Position(),
                         child->Width(), child->Height()};
            AdjustChildExtent(child, extent);
            // The extent's right and bottom fields hold the child's size.
            const Integer width = extent.Right, height = extent.Bottom;
            // Right and bottom aligned children sit at the far edge of the range itself, so their
            // sizes are summed instead of their positions being measured. A free child at Top 20
            // with height 300 and a bottom child of height 40 give 320 + 40 = 360, plus the
            // margin.
            switch (child->Align()) {
                case alNone:
                    maxRight = std::max(maxRight, extent.Left + width);
                    maxBottom = std::max(maxBottom, extent.Top + height);
                    break;
                case alTop: maxBottom = std::max(maxBottom, extent.Top + height); break;
                case alBottom: bottomSum += height; break;
                case alRight: rightSum += width; break;
                default: break;  // left, client and custom alignment fill what there is
            }
        }
        FBars->BeginUpdate();
        TScopeExit endUpdate([&] { FBars->EndUpdate(); });
        FHorzScrollBar->SetAutoRange(maxRight + rightSum + FHorzScrollBar->Margin());
        FVertScrollBar->SetAutoRange(maxBottom + bottomSum + FVertScrollBar->Margin());
        FHorzScrollBar->SetPage(Width() - 2 * GetInsetX());
        FVertScrollBar->SetPage(Height() - 2 * GetInsetY());
        // A bar that appears takes room from the other direction, which
        // may make the other bar appear too: twice settles both.
        for (int pass = 0; pass < 2; ++pass) {
            // Take a 100 by 100 box without insets, 17-pixel bars and ranges 150 wide and 90 high.
            // In the first pass the height fits, but the width does not, so the vertical page
            // drops to 83. That is now below 90, and the second pass cuts the horizontal page to
            // 83 as well.
            if (FVertScrollBar->Page() < FVertScrollBar->Range())
                FHorzScrollBar->SetPage(Width() - GetInsetX() - FBars->GetBarSize(sbVertical));
            if (FHorzScrollBar->Page() < FHorzScrollBar->Range())
                FVertScrollBar->SetPage(Height() - GetInsetY() - FBars->GetBarSize(sbHorizontal));
        }
    }
    // Hidden children are told too, unlike in the measuring loop above.
    for (int i = 0; i < ControlCount(); ++i) SendMasterMessage(Controls(i), mmcParentResized, 0);
}

void TQzCustomScrollbox::DisableAutoRange() {
    // A counter, so that calls can nest; the range is worked out again when the outermost pair
    // ends.
    ++FAutoRangeLock;
    FBars->BeginUpdate();
}

void TQzCustomScrollbox::EnableAutoRange() {
    FBars->EndUpdate();
    if (FAutoRangeLock <= 0) return;
    // When neither bar is visible, the last unlock does not recalculate, and the ranges wait for
    // the next call to UpdateRange.
    if (--FAutoRangeLock == 0 && (FVertScrollBar->Visible() || FHorzScrollBar->Visible())) UpdateRange();
}

void TQzCustomScrollbox::AlignControls(TControl* control, TRect& rect) {
    if (FBars) {
        UpdateRange();
        // Replaces the caller's rectangle with the whole scrollable area, shifted by the scroll
        // position. With position 30, range 400 and a client width of 200 it runs from -30 to 370,
        // so aligned children fill the content and not just the visible part. UpdateRange comes
        // first because these values depend on it.
        rect = TRect{-FHorzScrollBar->Position(), -FVertScrollBar->Position(), 0, 0};
        rect.Right = rect.Left + std::max(FHorzScrollBar->Range(), ClientWidth());
        rect.Bottom = rect.Top + std::max(ClientHeight(), FVertScrollBar->Range());
    }
    inherited::AlignControls(control, rect);
}

void TQzCustomScrollbox::ChangeScaleInternal(int m, int d) {
    if (m != d) {
        // The range first, so that a scaled position is not cut to the old one.
        for (TQzScrollBar* bar : {FVertScrollBar.get(), FHorzScrollBar.get()}) {
            // With AutoScroll on, the range comes from the children, so only the position is
            // scaled here. Going from 96 to 120, a position of 100 becomes 125.
            if (!FAutoScroll) bar->SetRange(MulDiv(bar->Range(), m, d));
            bar->SetPosition(MulDiv(bar->Position(), m, d));
        }
    }
    inherited::ChangeScaleInternal(m, d);
}

// ---------------------------------------------------------------- scrolling

bool TQzCustomScrollbox::DoScroll(TScrollBarKind, Integer, Integer) { return false; }

// At least 1, so that paging still moves when LargeChange is 0. The line steps below have no such
// minimum.
Integer TQzCustomScrollbox::GetPageUpStep(bool vertical) { return std::max(1, Bar(vertical)->LargeChange()); }

Integer TQzCustomScrollbox::GetPageDownStep(bool vertical) { return std::max(1, Bar(vertical)->LargeChange()); }

Integer TQzCustomScrollbox::GetLineUpStep(bool vertical) { return Bar(vertical)->Increment(); }

Integer TQzCustomScrollbox::GetLineDownStep(bool vertical) { return Bar(vertical)->Increment(); }

void TQzCustomScrollbox::ScrollContent(bool vertical, Integer oldPos, Integer newPos) {
    // A gradient or an image cannot be moved by copying pixels.
    if (HandleAllocated() && (Designing() || Transparent() || !SetBackGround()->IsPlain()))
        InvalidateRect(Handle(), nullptr, false);
    // Each child window that moves asks for alignment; the ranges are worked
    // out once, when all of them have moved.
    DisableAlign();
    {
        TScopeExit enableAlign([&] { EnableAlign(); });
        // The children move against the bar: going from position 10 to 30 shifts them by -20,
        // which is upwards.
        if (vertical) ScrollBy(0, oldPos - newPos);
        else ScrollBy(oldPos - newPos, 0);
    }
    // Outside the block above, so alignment is enabled again before OnChange runs.
    DoChange();
}

void TQzCustomScrollbox::ScrollInView(TControl* control) {
    if (!control) return;
    // Holds the ranges still while both positions change; the scope exit releases them on leaving.
    DisableAutoRange();
    TScopeExit enableAutoRange([&] { EnableAutoRange(); });
    TRect r{0, 0, control->ClientWidth(), control->ClientHeight()};
    InflateRect(r, FHorzScrollBar->Margin(), FVertScrollBar->Margin());
    // Converting through screen coordinates lets the control be nested at any depth, not just a
    // direct child.
    const TPoint topLeft = ScreenToClient(control->ClientToScreen(TPoint{r.Left, r.Top}));
    const TPoint bottomRight = ScreenToClient(control->ClientToScreen(TPoint{r.Right, r.Bottom}));
    r = TRect{topLeft.X, topLeft.Y, bottomRight.X, bottomRight.Y};
    // When the control is larger than the client area its left or top
    // edge wins.
    if (r.Left < 0) {
        FHorzScrollBar->SetPosition(FHorzScrollBar->Position() + r.Left);
    } else if (r.Right > ClientWidth()) {
        // Cuts an oversized control to the client width. With a client width of 200 and a control
        // from 50 to 350, Right becomes 250 and the position grows by 50, which brings the left
        // edge to 0. The vertical case below works the same way.
        if (r.Right - r.Left > ClientWidth()) r.Right = ClientWidth() + r.Left;
        FHorzScrollBar->SetPosition(FHorzScrollBar->Position() + r.Right - ClientWidth());
    }
    if (r.Top < 0) {
        FVertScrollBar->SetPosition(FVertScrollBar->Position() + r.Top);
    } else if (r.Bottom > ClientHeight()) {
        if (r.Bottom - r.Top > ClientHeight()) r.Bottom = ClientHeight() + r.Top;
        FVertScrollBar->SetPosition(FVertScrollBar->Position() + r.Bottom - ClientHeight());
    }
}

// ---------------------------------------------------------------- messages

bool TQzCustomScrollbox::HandleMasterMessage(TMessage& message) {
    switch (static_cast<Integer>(message.WParam)) {
        case mmcScrollBarSkinChanged:
            // Returns false even after applying the settings, so the message still goes on to the
            // panel and the engine.
            if (FSyncScrollBars) ApplyConfiguration();
            return false;
        case mmcScrollBarVisible:
            // LParam 1 asks about the vertical bar and 0 about the horizontal one. Other values
            // leave Result untouched, yet the message still counts as handled.
            if (message.LParam == 1) message.Result = FVertScrollBar->Visible();
            else if (message.LParam == 0) message.Result = FHorzScrollBar->Visible();
            return true;
        case mmcScrollBarStyle: message.Result = FBars->Style() == sbsCustom ? 1 : 0; return true;
        default: return false;
    }
}

bool TQzCustomScrollbox::IsBarMouseMessage(const TMessage& message) {
    // A release belongs to the bars when the press began on one of their parts, wherever the mouse
    // is by now.
    if (message.Msg == WM_LBUTTONUP) return FBars->PressPart() != sbpNone;
    if (message.Msg != WM_LBUTTONDOWN && message.Msg != WM_LBUTTONDBLCLK) return false;
    // Asks the engine whether the point is on a bar. A separate message is used so that the real
    // one keeps its own Result.
    TMessage test{CM_DESIGNHITTEST, message.WParam, message.LParam, 0};
    FBars->WndProc(test);
    return test.Result == 1;
}

// Lets the panel process a mouse message meant for a bar without raising its own click and mouse
// events. The old style and state are put back as whole sets, even if the handling throws.
void TQzCustomScrollbox::DispatchSilently(TMessage& message) {
    const TControlStyle oldStyle = ControlStyle();
    const TControlState oldState = ControlState();
    TControlStyle style = oldStyle;
    style.Include(csNoStdEvents);
    style.Exclude(csClickEvents);
    TControlState state = oldState;
    state.Exclude(csClicked);
    SetControlStyle(style);
    SetControlState(state);
    TScopeExit undo([&] {
        SetControlStyle(oldStyle);
        SetControlState(oldState);
    });
    inherited::WndProc(message);
}

void TQzCustomScrollbox::WndProc(TMessage& message) {
    if (message.Msg == MasterMessage() && FBars && HandleMasterMessage(message)) return;
    // The panel paints the bars with its frame (PaintNonClient): the engine
    // is not asked to paint them a second time.
    const bool toEngine = FBars && message.Msg != WM_NCPAINT;
    // At design time without live bars, each point counts as client area, so the bars do not react
    // to the mouse. The engine still gets the two messages about position and frame size, which
    // keep its layout right.
    if (Designing() && !FBarsAtDesignTime) {
        inherited::WndProc(message);
        if (message.Msg == WM_NCHITTEST) {
            message.Result = HTCLIENT;
            return;
        }
        if (toEngine && (message.Msg == WM_WINDOWPOSCHANGED || message.Msg == WM_NCCALCSIZE)) FBars->WndProc(message);
        return;
    }
    if (FBars && IsBarMouseMessage(message)) DispatchSilently(message);
    else inherited::WndProc(message);
    // FBars is tested again because handling the message may have changed it since toEngine was
    // worked out.
    if (toEngine && FBars) FBars->WndProc(message);
}

void TQzCustomScrollbox::Dispatch(TMessage& message) {
    switch (message.Msg) {
        case WM_NCCALCSIZE:
            // The engine takes off the bars and the frame insets together.
            if (FBars) TCustomPanel::Dispatch(message);
            else inherited::Dispatch(message);
            return;
        case CM_MOUSEENTER:
            // The inherited handling comes first, so the event handler sees the control in its new
            // state.
            inherited::Dispatch(message);
            if (OnMouseEnter) OnMouseEnter(this);
            return;
        case CM_MOUSELEAVE:
            inherited::Dispatch(message);
            if (OnMouseLeave) OnMouseLeave(this);
            return;
        case CM_ENABLEDCHANGED:
            inherited::Dispatch(message);
            if (FSyncScrollBarsEnabled) EnableScrollBars(TControl::Enabled());
            return;
        default: inherited::Dispatch(message);
    }
}

void TQzCustomScrollbox::PaintNonClient() {
    inherited::PaintNonClient();
    if (!FBars || !HandleAllocated()) return;
    // WndProc holds WM_NCPAINT back from the engine, so one is made here and handed to it
    // directly. It follows the inherited call so that the bars are drawn over the frame.
    TMessage paint{WM_NCPAINT, 0, 0, 0};
    FBars->WndProc(paint);
}
