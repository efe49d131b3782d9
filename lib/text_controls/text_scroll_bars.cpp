/*
 * Lays custom scroll bars over those of a control's window and keeps the two in step in both
 * directions. Rebuild makes the bars the configuration asks for, and either pointer may stay null,
 * which the other methods check before using a bar. Place sets the bounds, while FollowScrollInfo
 * or FollowScrollRange copies the window's scroll state into the bars. In the other direction a
 * bar's OnChange reaches BarChanged, which sends the control a scroll message.
 */
#include "lib/text_controls/text_scroll_bars.h"

#include <algorithm>

#include "lib/application/application.h"
#include "lib/groups/config_scroll_bars.h"
#include "lib/panels/ext_scroll_bar.h"
#include "platform/controls/core/win_control.h"
#include "platform/windows/scroll_bars.h"
#include "platform/windows/windows.h"

namespace {

bool ShowsWindowBar(TWinControl& control, bool vertical) {
    // Without a window there is no style to read, and the bar counts as not shown.
    if (!control.HandleAllocated()) return false;
    return (GetWindowLong(control.Handle(), GWL_STYLE) & (vertical ? WS_VSCROLL : WS_HSCROLL)) != 0;
}

// The bar's own wishes: it applies them to its window with its privilege.
void ShowBar(TQzExtScrollBar& bar, bool shown) {
    if (bar.Visible() != shown) bar.SetVisible(shown);
}

void EnableBar(TQzExtScrollBar& bar, bool enabled) {
    if (bar.Enabled() != enabled) bar.SetEnabled(enabled);
}

}  // namespace

// The old bars go first, whatever the arguments, so every early return below leaves both pointers
// null. A control without a parent gets no bars, because MakeBar needs the parent to place them
// on.
void TQzTextScrollBars::Rebuild(bool sync, TScrollStyle scrollBars) {
    delete FVertical;
    FVertical = nullptr;
    delete FHorizontal;
    FHorizontal = nullptr;
    if (!sync || FControl.ComponentState().Contains(csDesigning)) return;
    TQzCApplication* application = GetCApplication();
    if (!application || !FControl.Parent()) return;
    const TQzCfgScrollBars* config = application->CfgScrollBars();
    if (config->VertScrollBar()->Style() == sbsCustom && (scrollBars == ssVertical || scrollBars == ssBoth))
        FVertical = MakeBar(true);
    if (config->HorzScrollBar()->Style() == sbsCustom && (scrollBars == ssHorizontal || scrollBars == ssBoth))
        FHorizontal = MakeBar(false);
}

TQzExtScrollBar* TQzTextScrollBars::MakeBar(bool vertical) {
    auto* bar = new TQzExtScrollBar(&FControl);
    // The control owns the bar but the parent holds it as a child, so the parent can free it
    // first. The notification lets the control learn of that and call Forget before a dangling
    // pointer is used.
    bar->FreeNotification(&FControl);
    bar->SetParent(FControl.Parent());
    bar->BeginUpdate();
    bar->SetSyncScrollBars(true);
    bar->SetSyncScrollBarsEnabled(true);
    bar->SetKind(vertical ? sbVertical : sbHorizontal);
    const Integer size = bar->InnerSize(GetSystemMetrics(vertical ? SM_CXVSCROLL : SM_CYHSCROLL));
    bar->Bars()->SetButtonsWidth(vertical ? sbVertical : sbHorizontal, size);
    bar->Bars()->SetButtonsHeight(vertical ? sbVertical : sbHorizontal, size);
    bar->OnChange = [this, bar, vertical](TObject*) { BarChanged(*bar, vertical); };
    bar->EndUpdate();
    bar->UpdateState();
    bar->BringToFront();
    return bar;
}

void TQzTextScrollBars::BarChanged(TQzExtScrollBar& bar, bool vertical) {
    const Byte code = bar.GetScrollCode();
    // Line, page and end steps are passed on as they are, and the window works out the new
    // position. Any other code becomes a thumb position carrying the bar's own position in the
    // high word of wParam.
    const bool step = code == SB_LINEUP || code == SB_LINEDOWN || code == SB_PAGEUP || code == SB_PAGEDOWN ||
                      code == SB_TOP || code == SB_BOTTOM;
    const WPARAM wParam = step ? WPARAM(code) : MAKEWPARAM(SB_THUMBPOSITION, bar.Position());
    FControl.Perform(vertical ? WM_VSCROLL : WM_HSCROLL, wParam, 0);
}

void TQzTextScrollBars::Place(int inset, bool followWindow) {
    if (FControl.ComponentState().Contains(csDesigning)) return;
    // Both styles are read before either bar is placed, since each bar's length depends on whether
    // the window shows the other one.
    const bool windowVertical = ShowsWindowBar(FControl, true);
    const bool windowHorizontal = ShowsWindowBar(FControl, false);
    const int left = FControl.Left(), top = FControl.Top(), width = FControl.Width(), height = FControl.Height();
    // For a control at (10, 20) of 200 x 100 with inset 2, both window bars shown and both custom
    // bars 17 thick, the vertical bar gets x = 191, y = 22 and height 100 - 4 - 17 = 79. It ends
    // at 101, where the horizontal bar begins with x = 12 and width 179. The corner between them
    // stays free.
    if (FVertical) {
        int barHeight = height - 2 * inset;
        // Without a skinned horizontal bar the window's own takes the room.
        if (windowHorizontal)
            barHeight -= FHorizontal ? FHorizontal->RequiredThickness() : GetSystemMetrics(SM_CYHSCROLL);
        const int barWidth = FVertical->RequiredThickness();
        FVertical->SetBounds(left + width - barWidth - inset, top + inset, barWidth, std::max(0, barHeight));
        if (followWindow) ShowBar(*FVertical, windowVertical);
    }
    if (FHorizontal) {
        int barWidth = width - 2 * inset;
        if (windowVertical) barWidth -= FVertical ? FVertical->RequiredThickness() : GetSystemMetrics(SM_CXVSCROLL);
        const int barHeight = FHorizontal->RequiredThickness();
        FHorizontal->SetBounds(left + inset, top + height - barHeight - inset, std::max(0, barWidth), barHeight);
        if (followWindow) ShowBar(*FHorizontal, windowHorizontal);
    }
}

void TQzTextScrollBars::FollowScrollInfo(bool enabled) {
    for (const bool vertical : {true, false}) {
        TQzExtScrollBar* bar = vertical ? FVertical : FHorizontal;
        if (!bar) continue;
        if (!enabled || !FControl.HandleAllocated()) {
            EnableBar(*bar, false);
            continue;
        }
        SCROLLINFO info;
        info.fMask = SIF_ALL;
        GetScrollInfo(FControl.Handle(), vertical ? SB_VERT : SB_HORZ, &info);
        // The maximum is the last position, not a count: with a range of 0 to 99, a page of 100
        // fits and a page of 30 does not. When everything fits, the bar gets a minimal range of
        // its own and is disabled rather than hidden.
        const bool fits = int(info.nPage) > info.nMax;
        if (fits) bar->SetParams(0, 1, 1, 0);
        else bar->SetParams(info.nMin, info.nMax, Integer(info.nPage), info.nPos);
        EnableBar(*bar, !fits);
    }
}

void TQzTextScrollBars::FollowScrollRange(bool hasLines) {
    // Without a window the bars keep their state, where FollowScrollInfo would disable them.
    if (!FControl.HandleAllocated()) return;
    for (const bool vertical : {true, false}) {
        TQzExtScrollBar* bar = vertical ? FVertical : FHorizontal;
        if (!bar) continue;
        const int kind = vertical ? SB_VERT : SB_HORZ;
        int minimum = 0, maximum = 0;
        GetScrollRange(FControl.Handle(), kind, &minimum, &maximum);
        const int page = vertical ? FControl.ClientHeight() : FControl.ClientWidth();
        // With a page of 300, a range of 0 to 250 hides the bar, while 0 to 500 goes on to the
        // window's own style, which has the last word. A hidden bar keeps its earlier parameters.
        if (minimum >= maximum || maximum < page || !hasLines) {
            ShowBar(*bar, false);
            continue;
        }
        bar->SetParams(minimum, maximum, page, GetScrollPos(FControl.Handle(), kind));
        ShowBar(*bar, ShowsWindowBar(FControl, vertical));
    }
}

void TQzTextScrollBars::Forget(TComponent* component) {
    // Only the pointer is dropped here; the component is already being freed by someone else.
    if (component == FVertical) FVertical = nullptr;
    if (component == FHorizontal) FHorizontal = nullptr;
}
