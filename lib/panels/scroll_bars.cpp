/*
 * Keeps two scroll bars consistent with their container: settings and window sizes go in, bar
 * rectangles or native bar settings come out, and scroll messages become positions. Changes funnel
 * into ApplyBars, which waits for a window handle, the end of loading and the last EndUpdate. It
 * runs ComputeGeometry first, because the hit tests and NCCalcSize only read the rectangles stored
 * there. Scroll changes a bar's position, and ReportMovedContent later compares positions with the
 * last reported ones to tell the host what moved. FThumbTracking freezes the layout during a drag,
 * while content is still reported.
 */
#include "lib/panels/scroll_bars.h"

#include <algorithm>

#include "lib/foundation/references/set_references.h"
#include "lib/foundation/runtime/mouse_wheel.h"
#include "lib/foundation/runtime/timers.h"
#include "lib/groups/group_support.h"
#include "lib/panels/single_panel.h"
#include "platform/classes/properties.h"
#include "platform/rtl/scope_exit.h"
#include "platform/windows/messages.h"
#include "platform/windows/scroll_bars.h"
#include "platform/windows/windows.h"

QZ_DEFINE_CLASS(TQzScrollBars)

TQzScrollBars::TQzScrollBars(TQzScrollBarsHost* owner) : FOwner(owner) {
    // Shared by all the general and page sets, so a change in one of them ends in a full
    // UpdateBars through SetChanged.
    const TNotifyEvent changed(this, &TQzScrollBars::SetChanged);
    // The horizontal button backgrounds are not shown while SyncBGs is on.
    const TNotifyEvent horzButtonChanged([this](TObject* sender) {
        if (!FSyncBGs) SetChanged(sender);
    });
    FVertSetBackGround = NewGroupSetBackGround("Dft_SBGeneralBG", true, changed);
    FHorzSetBackGround = NewGroupSetBackGround("Dft_SBGeneralBG", true, changed);
    FVertSetBGPages = NewGroupSetBackGround("Dft_SBPagesBG", true, changed);
    FHorzSetBGPages = NewGroupSetBackGround("Dft_SBPagesBG", true, changed);
    FSetColBox = NewGroupSetColor("Dft_SBGeneralColBox", true, changed);
    CreatePartSets(changed, horzButtonChanged);

    FRepeatTimer = std::make_unique<TQzTimer>(nullptr);
    FRepeatTimer->SetEnabled(false);
    FRepeatTimer->OnTimer = TNotifyEvent(this, &TQzScrollBars::RepeatTick);
    // The host is asked for its control during construction, so it must already be able to return
    // it, with csDesigning set. A flag set later would leave FHoverTimer null.
    if (Control()->ComponentState().Contains(csDesigning)) {
        FHoverTimer = std::make_unique<TQzTimer>(nullptr);
        FHoverTimer->SetEnabled(false);
        FHoverTimer->SetInterval(100);
        FHoverTimer->OnTimer = TNotifyEvent(this, &TQzScrollBars::HoverTick);
    }
}

// Defined here because the header only forward-declares TQzTimer, and unique_ptr needs the
// complete type to delete it.
TQzScrollBars::~TQzScrollBars() = default;

// Bars are held as plain pointers. A second bar of the same orientation replaces the first without
// freeing it.
void TQzScrollBars::RegisterBar(TQzScrollBar* bar) { (bar->IsVertical() ? FVertBar : FHorzBar) = bar; }

// Matching by address means that a bar already replaced by a later registration does not clear its
// successor.
void TQzScrollBars::UnregisterBar(TQzScrollBar* bar) {
    if (FVertBar == bar) FVertBar = nullptr;
    if (FHorzBar == bar) FHorzBar = nullptr;
}

void TQzScrollBars::Assign(const TPersistent* source) {
    const auto* config = As<TQzCfgScrollBars>(source);
    if (!config) {
        inherited::Assign(source);
        return;
    }
    BeginUpdate();
    // Both bars are assigned inside one update block, so the layout is applied once. The scope
    // guard also lowers the count if an Assign throws; otherwise the bars would stay frozen.
    TScopeExit endUpdate([&] { EndUpdate(); });
    if (FVertBar) FVertBar->Assign(config->VertScrollBar());
    if (FHorzBar) FHorzBar->Assign(config->HorzScrollBar());
}

// Blocks nest: each call needs its own EndUpdate, and the bars wait for the outermost one.
void TQzScrollBars::BeginUpdate() { ++FUpdateCount; }

void TQzScrollBars::EndUpdate() {
    // A surplus EndUpdate is ignored instead of driving the count below zero. ApplyBars is enough
    // here: a look change made inside the block left FLookChanged set, since the blocked call
    // returned before clearing it.
    if (FUpdateCount > 0 && --FUpdateCount == 0) ApplyBars();
}

// ---- look settings ----

void TQzScrollBars::SetChanged(TObject*) {
    if (!FCopyingBGs) UpdateBars();
}

void TQzScrollBars::SetStyle(TQzScrollBarStyle value) {
    // The look flag set by UpdateBars matters here: the custom style hides the native bars, and
    // without the flag ApplyWindowsStyle could take its position-only shortcut and leave them
    // hidden.
    if (StoreChanged(FStyle, value)) UpdateBars();
}

Integer TQzScrollBars::ButtonsWidth(TScrollBarKind kind) const {
    return kind == sbVertical ? FVertButtonWidth : FHorzButtonWidth;
}

Integer TQzScrollBars::ButtonsHeight(TScrollBarKind kind) const {
    return kind == sbVertical ? FVertButtonHeight : FHorzButtonHeight;
}

void TQzScrollBars::SetButtonsWidth(TScrollBarKind kind, Integer value) {
    // Clamped before the comparison, so -5 on a stored 0 is no change.
    value = std::max(value, 0);
    const bool vertical = kind == sbVertical;
    if (!StoreChanged(vertical ? FVertButtonWidth : FHorzButtonWidth, value)) return;
    // Width is the thickness of a vertical bar but the button length of a horizontal one, hence
    // the crossed partner. Setting the vertical width to 20 also makes the horizontal bar's
    // buttons 20 high. The field is written directly, so one update covers both.
    if (FSyncWidths) (vertical ? FHorzButtonHeight : FVertButtonHeight) = value;
    UpdateBars();
}

void TQzScrollBars::SetButtonsHeight(TScrollBarKind kind, Integer value) {
    value = std::max(value, 0);
    const bool vertical = kind == sbVertical;
    if (!StoreChanged(vertical ? FVertButtonHeight : FHorzButtonHeight, value)) return;
    if (FSyncWidths) (vertical ? FHorzButtonWidth : FVertButtonWidth) = value;
    UpdateBars();
}

void TQzScrollBars::SetBorderStyle(TQzBorderStyle value) {
    if (StoreChanged(FBorderStyle, value)) UpdateBars();
}

TQzSetBackGround* TQzScrollBars::SetBackGround(TScrollBarKind kind) const {
    return (kind == sbVertical ? FVertSetBackGround : FHorzSetBackGround).get();
}

TQzSetBackGround* TQzScrollBars::SetBGPages(TScrollBarKind kind) const {
    return (kind == sbVertical ? FVertSetBGPages : FHorzSetBGPages).get();
}

void TQzScrollBars::SetSyncBGs(bool value) {
    if (!StoreChanged(FSyncBGs, value)) return;
    // While loading, the horizontal backgrounds keep the values being read. Otherwise the copy
    // happens on switching either way, so turning the option off leaves the horizontal sets
    // starting from the vertical look.
    if (!ContainerLoading()) {
        FCopyingBGs = true;
        // The flag silences SetChanged for each copied set and drops again even if an Assign
        // throws. The call after this block then does the single update.
        TScopeExit undo([&] { FCopyingBGs = false; });
        FHorzSetBackGround->Assign(FVertSetBackGround.get());
        FHorzSetBGPages->Assign(FVertSetBGPages.get());
        CopyVertPartBGs();
    }
    UpdateBars();
}

void TQzScrollBars::SetSyncWidths(bool value) {
    if (!StoreChanged(FSyncWidths, value)) return;
    if (!ContainerLoading()) {
        // The sizes cross over: a vertical bar with buttons 20 wide and 12 high gives horizontal
        // buttons 20 high and 12 wide.
        FHorzButtonHeight = FVertButtonWidth;
        FHorzButtonWidth = FVertButtonHeight;
    }
    UpdateBars();
}

void TQzScrollBars::SetLastPos(TScrollBarKind kind, Integer position) {
    (kind == sbVertical ? FLastVertPos : FLastHorzPos) = position;
}

// ---- the container ----

TQzSinglePanel* TQzScrollBars::Control() const { return FOwner->ScrollControl(); }

bool TQzScrollBars::ContainerLoading() const { return Control()->ComponentState().Contains(csLoading); }

bool TQzScrollBars::HasNCBorders() const { return Control()->NCBorders(); }

Integer TQzScrollBars::InsetX() const { return HasNCBorders() ? Control()->GetInsetX() : 0; }

Integer TQzScrollBars::InsetY() const { return HasNCBorders() ? Control()->GetInsetY() : 0; }

// Answers whether or not the bar is showing. The 2 extra pixels match those in ComputeGeometry, so
// the default button size of 15 gives 17 plus any inset; the two places must change together.
Integer TQzScrollBars::GetBarSize(TScrollBarKind kind) const {
    if (kind == sbVertical)
        return InsetX() + (FStyle == sbsCustom ? FVertButtonWidth + 2 : GetSystemMetrics(SM_CXVSCROLL));
    return InsetY() + (FStyle == sbsCustom ? FHorzButtonHeight + 2 : GetSystemMetrics(SM_CYHSCROLL));
}

// ---- geometry ----

namespace {

// Where a bar's thumb and page areas lie along its track, in pixels from the
// track's start; Length 0 when there is no room for a thumb.
struct TThumbPlace {
    Integer Offset = 0;
    Integer Length = 0;
};

// The range must exceed the larger of page and 1, since that difference is a divisor; callers ask
// only for bars that report IsScrollable. With min 0, range 1000, page 200, position 400 and a
// track of 100, the thumb is 200*100/1000 = 20 long and starts at 400*80/800 = 40.
TThumbPlace PlaceThumb(const TQzScrollBar& bar, Integer track) {
    const Integer range = bar.Range(), page = bar.Page(), min = bar.Min();
    const Integer pageOrOne = std::max(page, 1);
    // A bar without page clamping may stand beyond its last page. Drawing it at the last page
    // keeps the thumb on the track: range 100, page 20 and position 99 are drawn as 80.
    const Integer drawn = std::max(std::min(bar.Position(), min + range - pageOrOne), min);
    // Without a page there is no proportion to show, so the thumb gets a fixed 20 pixels. The
    // 64-bit product keeps large pages from overflowing.
    Integer length = page < 1 ? 20 : Integer(Int64(page) * track / range);
    length = std::max(length, 10);
    // A thumb filling the track could not move, so none is shown; with the minimum of 10, a track
    // of 10 pixels or less has no thumb.
    if (length >= track) return {};
    return {Integer(Int64(drawn - min) * (track - length) / (range - pageOrOne)), length};
}

}  // namespace

// Also corrects the bars themselves, in both styles, by writing their fields directly. A position
// pulled back here reaches the host through ReportMovedContent.
TSize TQzScrollBars::ComputeGeometry() {
    for (TQzScrollBar* bar : {FVertBar, FHorzBar}) {
        if (!bar) continue;
        if (bar->FPage > bar->FRange) {
            bar->FPage = bar->FRange;
            if (bar->FSyncLargeChange) bar->FLargeChange = bar->FPage;
        }
        // A container made larger, or contents made smaller, scroll back as
        // far as they fit now: past its last page a bar that is gone could
        // not bring the contents cut off at the start back into sight.
        const Integer page = bar->FPageClamp && bar->FPage >= 2 ? bar->FPage : 1;
        // With min 0, range 100 and page 20, the highest position is 80 under page clamping and 99
        // without it. The outer max wins for an empty range and leaves the position at min.
        bar->FPosition = std::max(std::min(bar->FPosition, bar->FMin + bar->FRange - page), bar->FMin);
    }
    // Cleared before the style test, so the Windows style and bars that do not scroll leave empty
    // rectangles, which hit tests cannot match.
    FVertGeometry = {};
    FHorzGeometry = {};
    if (FStyle != sbsCustom) return {};

    const bool vertical = FVertBar && FVertBar->IsScrollable();
    const bool horizontal = FHorzBar && FHorzBar->IsScrollable();
    const Integer ix = InsetX(), iy = InsetY();
    TRect window;
    GetWindowRect(Control()->Handle(), &window);
    // Measured from the whole window, because the client size is itself a result of this layout. A
    // window 300 wide with insets of 2 and a 15-pixel vertical bar leaves 300 - 17 - 4 = 279.
    const Integer aw = std::max(window.Width() - (vertical ? FVertButtonWidth + 2 : 0) - 2 * ix, 0);
    const Integer ah = std::max(window.Height() - (horizontal ? FHorzButtonHeight + 2 : 0) - 2 * iy, 0);
    const bool disabled = FOwner->SyncScrollBarsEnabled() && !Control()->Enabled();

    if (vertical) {
        TQzBarGeometry& g = FVertGeometry;
        g.BarRect = {aw + ix, iy, aw + ix + FVertButtonWidth + 2, iy + ah};
        g.DecRect = g.BarRect;
        g.DecRect.Bottom = g.BarRect.Top + FVertButtonHeight + 2;
        g.IncRect = g.BarRect;
        g.IncRect.Top = g.BarRect.Bottom - FVertButtonHeight - 2;
        // Too short for both buttons: they meet in the middle of the bar,
        // which starts below the top inset.
        if (g.IncRect.Top < g.DecRect.Bottom) g.DecRect.Bottom = g.IncRect.Top = iy + ah / 2;
        const TThumbPlace thumb = PlaceThumb(*FVertBar, g.IncRect.Top - g.DecRect.Bottom);
        if (thumb.Length > 0) {
            const Integer top = g.DecRect.Bottom + thumb.Offset;
            g.ThumbRect = {g.BarRect.Left, top, g.BarRect.Right, top + thumb.Length};
            // The page areas run from the bar's ends across the buttons and the thumb, and overlap
            // each other over the thumb. A point inside one therefore does not identify the part
            // until the buttons and thumb are ruled out.
            g.PageDecRect = {g.BarRect.Left, g.DecRect.Top, g.BarRect.Right, g.ThumbRect.Bottom};
            g.PageIncRect = {g.BarRect.Left, g.ThumbRect.Top, g.BarRect.Right, g.IncRect.Bottom};
            // Emptied only now because the page areas above are derived from the thumb's edges.
            if (disabled) g.ThumbRect = {};
        }
    }
    if (horizontal) {
        TQzBarGeometry& g = FHorzGeometry;
        // Spans only the width left beside a vertical bar, so with both bars shown a corner square
        // remains outside either one.
        g.BarRect = {ix, iy + ah, ix + aw, iy + ah + FHorzButtonHeight + 2};
        g.DecRect = g.BarRect;
        g.DecRect.Right = g.BarRect.Left + FHorzButtonWidth + 2;
        g.IncRect = g.BarRect;
        g.IncRect.Left = g.BarRect.Right - FHorzButtonWidth - 2;
        if (g.IncRect.Left < g.DecRect.Right) g.DecRect.Right = g.IncRect.Left = ix + aw / 2;
        const TThumbPlace thumb = PlaceThumb(*FHorzBar, g.IncRect.Left - g.DecRect.Right);
        if (thumb.Length > 0) {
            const Integer left = g.DecRect.Right + thumb.Offset;
            g.ThumbRect = {left, g.BarRect.Top, left + thumb.Length, g.BarRect.Bottom};
            g.PageDecRect = {g.DecRect.Left, g.BarRect.Top, g.ThumbRect.Right, g.BarRect.Bottom};
            g.PageIncRect = {g.ThumbRect.Left, g.BarRect.Top, g.IncRect.Right, g.BarRect.Bottom};
            if (disabled) g.ThumbRect = {};
        }
    }
    return TSize{aw, ah};
}

// ---- applying the bars ----

void TQzScrollBars::UpdateBars() {
    // Stays set if ApplyBars has to return early, so a later call, even from UpdatePositions,
    // still repaints the new look.
    FLookChanged = true;
    ApplyBars();
}

void TQzScrollBars::UpdatePositions() { ApplyBars(); }

void TQzScrollBars::ApplyBars() {
    TQzSinglePanel* control = Control();
    if (!control->HandleAllocated() || FUpdateCount > 0 || ContainerLoading()) return;
    // During a thumb drag the layout is left alone and only the content follows. The release in
    // Scroll clears the flag and calls UpdateBars to catch up.
    if (!FThumbTracking) {
        const TSize available = ComputeGeometry();
        if (FStyle == sbsCustom) {
            const HWND handle = control->Handle();
            // Hidden before the client area is measured, since a native bar still showing would
            // take room of its own.
            ShowScrollBar(handle, SB_BOTH, false);
            TRect client;
            GetClientRect(handle, &client);
            // A wrong client size needs SWP_FRAMECHANGED, which makes the system send
            // WM_NCCALCSIZE; NCCalcSize then uses the rectangles just computed. With the right
            // size, a repaint is enough, and only if something visible changed.
            if (client.Width() != available.cx || client.Height() != available.cy)
                SetWindowPos(
                    handle, nullptr, 0, 0, 0, 0,
                    SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED | SWP_NOOWNERZORDER);
            else if (FLookChanged || FVertGeometry != FShownVertGeometry || FHorzGeometry != FShownHorzGeometry)
                RepaintFrame();
            FShownVertGeometry = FVertGeometry;
            FShownHorzGeometry = FHorzGeometry;
        } else {
            ApplyWindowsStyle();
        }
        FLookChanged = false;
    }
    // Comes after the layout, so the host moves its content with the new bars in place.
    ReportMovedContent();
    FOwner->AdjustThickness();
}

namespace {

// Marks the strip beside the client area where a Windows-style bar lies,
// given in client coordinates so that only the frame is marked and the
// client keeps its own update region.
void InvalidateWindowsBar(HWND handle, int kind) {
    TRect window, client;
    GetWindowRect(handle, &window);
    GetClientRect(handle, &client);
    TPoint origin{0, 0};
    ClientToScreen(handle, &origin);
    // Client coordinates of the frame can be negative: a window at 100 whose client starts at 102
    // gives a strip starting at -2.
    TRect strip{window.Left - origin.X, window.Top - origin.Y, window.Right - origin.X, window.Bottom - origin.Y};
    if (kind == SB_VERT) strip.Left = client.Right;
    else strip.Top = client.Bottom;
    // The strip is empty when the frame takes no room on that side. Without an update flag this
    // only marks the area and paints nothing yet.
    if (!IsRectEmpty(strip)) RedrawWindow(handle, &strip, nullptr, RDW_FRAME | RDW_INVALIDATE);
}

}  // namespace

void TQzScrollBars::ApplyWindowsStyle() {
    const HWND handle = Control()->Handle();
    const bool vertical = FVertBar && FVertBar->IsScrollable();
    const bool horizontal = FHorzBar && FHorzBar->IsScrollable();
    const auto appliedOf = [](const TQzScrollBar* bar) {
        // Bars that do not scroll all yield the same empty record, so a changed range on a hidden
        // bar does not force the slow path.
        if (!bar || !bar->IsScrollable()) return TAppliedBar{};
        // The native maximum is inclusive: min 0 and range 100 give 99.
        return TAppliedBar{true, bar->Min(), bar->Min() + bar->Range() - 1, bar->Page()};
    };
    const TAppliedBar vert = appliedOf(FVertBar), horz = appliedOf(FHorzBar);
    // The shortcut for plain scrolling sends positions only. The handle is compared too, because a
    // recreated window has none of the settings given to the old one.
    if (!FLookChanged && handle == FAppliedHandle && vert == FAppliedVert && horz == FAppliedHorz) {
        for (TQzScrollBar* bar : {FVertBar, FHorzBar}) {
            if (!bar || !bar->IsScrollable()) continue;
            SCROLLINFO info;
            info.fMask = SIF_POS;
            info.nPos = bar->Position();
            SetScrollInfo(handle, bar->IsVertical() ? SB_VERT : SB_HORZ, &info, true);
        }
        return;
    }
    FAppliedHandle = handle;
    FAppliedVert = vert;
    FAppliedHorz = horz;
    for (TQzScrollBar* bar : {FVertBar, FHorzBar}) {
        if (!bar || !bar->IsScrollable()) continue;
        SCROLLINFO info;
        info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        info.nMin = bar->Min();
        info.nMax = bar->Min() + bar->Range() - 1;
        info.nPage = UINT(bar->Page());
        info.nPos = bar->Position();
        const int kind = bar->IsVertical() ? SB_VERT : SB_HORZ;
        // A new range or page redraws the whole bar: marking it for the next
        // paint lets a run of changes, such as columns added one by one,
        // paint it once. A moved thumb alone is still drawn at once.
        SCROLLINFO shown;
        shown.fMask = SIF_RANGE | SIF_PAGE;
        // What the window reports decides this, not the stored record, so a look change alone does
        // not count as a resize. A failed query does, which leads to the full repaint.
        const bool resized = !GetScrollInfo(handle, kind, &shown) || shown.nMin != info.nMin ||
                             shown.nMax != info.nMax || shown.nPage != info.nPage;
        SetScrollInfo(handle, kind, &info, !resized);
        if (resized) InvalidateWindowsBar(handle, kind);
    }
    // Visibility is settled last, because SetScrollInfo can itself show or hide a bar when its
    // range or page changes.
    if (vertical && horizontal) {
        ShowScrollBar(handle, SB_BOTH, true);
    } else if (vertical) {
        ShowScrollBar(handle, SB_VERT, true);
        ShowScrollBar(handle, SB_HORZ, false);
    } else if (horizontal) {
        ShowScrollBar(handle, SB_HORZ, true);
        ShowScrollBar(handle, SB_VERT, false);
    } else {
        ShowScrollBar(handle, SB_BOTH, false);
    }
}

void TQzScrollBars::ReportMovedContent() {
    bool moved = false;
    if (FVertBar && FVertBar->Position() != FLastVertPos) {
        const Integer old = FLastVertPos;
        // Stored before the host is called, so a nested update from ScrollContent does not report
        // the same move again. Going from 40 to 60 calls ScrollContent(true, 40, 60).
        FLastVertPos = FVertBar->Position();
        FOwner->ScrollContent(true, old, FLastVertPos);
        moved = true;
    }
    if (FHorzBar && FHorzBar->Position() != FLastHorzPos) {
        const Integer old = FLastHorzPos;
        FLastHorzPos = FHorzBar->Position();
        FOwner->ScrollContent(false, old, FLastHorzPos);
        moved = true;
    }
    // One window update serves moves in both directions.
    if (moved && FOwner->ImmediateRepaint() && Control()->HandleAllocated()) UpdateWindow(Control()->Handle());
}

// ---- scroll requests ----

Integer TQzScrollBars::GetTrackPos(TScrollBarKind kind) const {
    // One field serves both custom bars. The native branch asks the window instead, because the
    // scroll message carries only 16 bits of position.
    if (FStyle == sbsCustom) return FTrackPos;
    if (!Control()->HandleAllocated()) return 0;
    SCROLLINFO info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS;
    GetScrollInfo(Control()->Handle(), kind == sbVertical ? SB_VERT : SB_HORZ, &info);
    return info.nTrackPos;
}

void TQzScrollBars::Scroll(TScrollBarKind kind, Integer scrollCode, Integer trackPos) {
    // The host has first refusal: true ends the request with no bar touched. The trackPos argument
    // goes only to this call; the thumb codes below ask the bar for its track position.
    if (FOwner->DoScroll(kind, scrollCode, trackPos)) return;
    TQzScrollBar* bar = Bar(kind);
    if (!bar) return;
    const bool vertical = kind == sbVertical;
    Integer position = bar->Position();
    bool refreshAfter = false;
    switch (scrollCode) {
        case SB_LINEUP: position -= FOwner->GetLineUpStep(vertical); break;
        case SB_LINEDOWN: position += FOwner->GetLineDownStep(vertical); break;
        case SB_PAGEUP: position -= FOwner->GetPageUpStep(vertical); break;
        case SB_PAGEDOWN: position += FOwner->GetPageDownStep(vertical); break;
        case SB_THUMBPOSITION:
            // Cleared before the position is set, so the layout frozen by the drag can be
            // recomputed. The extra refresh is needed only for a tracking bar, since the others
            // did not freeze it.
            FThumbTracking = false;
            position = bar->GetTrackPosition();
            refreshAfter = bar->Tracking();
            break;
        case SB_THUMBTRACK:
            // A bar without tracking ignores the drag until SB_THUMBPOSITION arrives on release.
            if (!bar->Tracking()) return;
            FThumbTracking = true;
            position = bar->GetTrackPosition();
            break;
        case SB_TOP: position = bar->Min(); break;
        // The start of the last page: min 0, range 100 and page 20 give 80, while page 0 counts as
        // 1 and gives 99.
        case SB_BOTTOM: position = bar->Min() + bar->Range() - std::max(bar->Page(), 1); break;
        // Other codes, such as SB_ENDSCROLL, change nothing.
        default: return;
    }
    // Set first, so the code is already in place while SetPosition runs.
    bar->SetScrollCode(Byte(scrollCode));
    bar->SetPosition(position);
    if (refreshAfter) UpdateBars();
}

// ---- messages ----

void TQzScrollBars::NCCalcSize(TRect& rect) const {
    if (FStyle == sbsCustom) {
        if (FVertBar && FVertBar->IsScrollable() && !IsRectEmpty(FVertGeometry.BarRect))
            rect.Right -= FVertGeometry.BarRect.Width();
        if (FHorzBar && FHorzBar->IsScrollable() && !IsRectEmpty(FHorzGeometry.BarRect))
            rect.Bottom -= FHorzGeometry.BarRect.Height();
    }
    InflateRect(rect, -InsetX(), -InsetY());
    // In a very small window the subtractions could cross the edges; the result is then empty
    // instead of inverted.
    rect.Right = std::max(rect.Right, rect.Left);
    rect.Bottom = std::max(rect.Bottom, rect.Top);
}

void TQzScrollBars::WindowPosChanged(const TMessage& message) {
    if (ContainerLoading()) return;
    const auto* position = reinterpret_cast<const WINDOWPOS*>(message.LParam);
    // A mere move skips the range work. The new size is stored before UpdateRange, so a nested
    // message with the same size does not start it again.
    if (position && (position->cx != FLastWidth || position->cy != FLastHeight)) {
        FLastWidth = position->cx;
        FLastHeight = position->cy;
        FOwner->UpdateRange();
    }
    if (!Control()->IsUpdating()) UpdateBars();
}

void TQzScrollBars::WndProc(TMessage& message) {
    const bool custom = FStyle == sbsCustom;
    // Tested outside the switch because the number comes from a call, and a case label needs a
    // constant.
    if (message.Msg == MouseWheelMessage()) {
        // The cast restores the sign: a high word of 0xFF88 becomes -120, a turn in the opposite
        // direction to 120.
        Wheel(int16_t(message.WParamHi()));
        return;
    }
    switch (message.Msg) {
        case WM_VSCROLL: Scroll(sbVertical, message.WParamLo(), GetTrackPos(sbVertical)); return;
        case WM_HSCROLL: Scroll(sbHorizontal, message.WParamLo(), GetTrackPos(sbHorizontal)); return;
        case WM_NCCALCSIZE: {
            // The message has two forms: with WParam set, the proposed rectangle is the first in a
            // larger structure; otherwise LParam points to the rectangle itself.
            TRect* rect = message.WParam ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(message.LParam)->rgrc[0]
                                         : reinterpret_cast<TRect*>(message.LParam);
            if (rect) NCCalcSize(*rect);
            return;
        }
        case WM_NCHITTEST:
            // A held part claims the pointer even outside the bars. In other cases the result
            // already in the message stands. This message carries screen coordinates, unlike the
            // design-time one below, which uses client ones.
            if (custom && (FPressPart != sbpNone || InBar(ScreenToWindow(LParamToPoint(message.LParam)))))
                message.Result = HTQZSCROLLBARS;
            return;
        case CM_DESIGNHITTEST:
            if (custom && (FPressPart != sbpNone || InBar(ClientToWindow(LParamToPoint(message.LParam)))))
                message.Result = 1;
            return;
        case WM_NCPAINT: PaintNonClient(message); return;
        case WM_NCLBUTTONDOWN:
        case WM_NCLBUTTONDBLCLK:
            // Each press starts from a clean state, even if the previous release did not arrive.
            // Double-clicks take the same path, so the second of two quick clicks also acts on a
            // button.
            FRepeatTimer->SetEnabled(false);
            FPressPart = sbpNone;
            FGrabOffset = 0;
            if (custom) PressPartAt(ScreenToWindow(LParamToPoint(message.LParam)));
            return;
        case WM_MOUSEMOVE: MouseMoved(ClientToWindow(LParamToPoint(message.LParam))); return;
        // Over the bars themselves the pointer moves in the non-client area;
        // without this the bars would turn hot only under a held button.
        case WM_NCMOUSEMOVE:
            if (FPressPart == sbpNone) Hover(ScreenToWindow(LParamToPoint(message.LParam)));
            return;
        case WM_LBUTTONUP: Release(ClientToWindow(LParamToPoint(message.LParam))); return;
        case CM_MOUSELEAVE: SetHoverPart(sbpNone); return;
        case WM_WINDOWPOSCHANGED: WindowPosChanged(message); return;
        default: return;
    }
}

// ---- coordinates ----

TPoint TQzScrollBars::ClientToWindow(TPoint clientPoint) const {
    const HWND handle = Control()->Handle();
    TPoint origin{0, 0};
    ClientToScreen(handle, &origin);
    TRect window;
    GetWindowRect(handle, &window);
    return {clientPoint.X + origin.X - window.Left, clientPoint.Y + origin.Y - window.Top};
}

TPoint TQzScrollBars::ScreenToWindow(TPoint screenPoint) const {
    ScreenToClient(Control()->Handle(), &screenPoint);
    return ClientToWindow(screenPoint);
}

// Covers the whole bar, page areas included. IsScrollable is asked again because a bar may have
// changed since its rectangle was computed.
bool TQzScrollBars::InBar(TPoint windowPoint) const {
    return (FVertBar && FVertBar->IsScrollable() && PtInRect(FVertGeometry.BarRect, windowPoint)) ||
           (FHorzBar && FHorzBar->IsScrollable() && PtInRect(FHorzGeometry.BarRect, windowPoint));
}

// The first match wins, and empty rectangles match nothing. Page areas are not in the table, so a
// point there gives sbpNone even though InBar accepts it.
Integer TQzScrollBars::HoverHitTest(TPoint windowPoint) const {
    const std::pair<const TRect*, Integer> parts[] = {
        {&FVertGeometry.DecRect, sbpVertDec},     {&FVertGeometry.IncRect, sbpVertInc},
        {&FVertGeometry.ThumbRect, sbpVertThumb}, {&FHorzGeometry.DecRect, sbpHorzDec},
        {&FHorzGeometry.IncRect, sbpHorzInc},     {&FHorzGeometry.ThumbRect, sbpHorzThumb},
    };
    for (const auto& [rect, part] : parts)
        if (PtInRect(*rect, windowPoint)) return part;
    return sbpNone;
}
