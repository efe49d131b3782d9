// The progress settings of a status panel, and how a progress panel paints
// and animates its indeterminate band from a worker thread.
#include "lib/bars/status_panel_progress.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "lib/bars/progress_bar_tick.h"
#include "lib/bars/status_bar.h"
#include "lib/drawing/draw_background.h"
#include "lib/foundation/references/default_sets.h"
#include "lib/foundation/references/set_references.h"
#include "lib/foundation/runtime/link_objects.h"
#include "lib/foundation/runtime/thread_timer.h"
#include "lib/foundation/values/data_type_conversions.h"
#include "lib/groups/group_support.h"
#include "platform/classes/properties.h"
#include "platform/controls/core/application.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/canvas_lock.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/scope_exit.h"

// The defaults repeat the field initializers in the class; change both together, or a new object
// no longer starts at its declared defaults.
QZ_PUBLISHED(TQzStatusPanelProgressBar, TPersistent) {
    prop("Min", &T::Min, &T::SetMin).def(0);
    prop("Max", &T::Max, &T::SetMax).def(100);
    prop("TypeBar", &T::TypeBar, &T::SetTypeBar).def(tbaBlock);
    prop("SetBackGround", &T::SetBackGround, &T::SetSetBackGround);
    prop("WidthBlock", &T::WidthBlock, &T::SetWidthBlock).def(4);
    prop("SpacingBlock", &T::SpacingBlock, &T::SetSpacingBlock).def(2);
    prop("Margin", &T::Margin, &T::SetMargin).def(2);
}

// ---------------------------------------------------------------- the settings

TQzStatusPanelProgressBar::TQzStatusPanelProgressBar()
    : FSetBackGround(std::make_unique<TQzSetBackGround>(FindDefaultSetBackGround("Dft_EdSelectedBG"))) {
    // A change made inside the fill object is reported just like a change of a plain setting.
    FSetBackGround->OnChange = [this](TObject*) { Changed(); };
}

// The handler captures this, so it is detached before the fill is destroyed and cannot call into
// an object that is going away.
TQzStatusPanelProgressBar::~TQzStatusPanelProgressBar() { FSetBackGround->OnChange = nullptr; }

void TQzStatusPanelProgressBar::Changed() {
    if (OnChange) OnChange(this);
}

// Storing the value already held is not reported, which spares the owner needless work.
void TQzStatusPanelProgressBar::SetMin(Integer value) {
    if (StoreChanged(FMin, value)) Changed();
}

void TQzStatusPanelProgressBar::SetMax(Integer value) {
    if (StoreChanged(FMax, value)) Changed();
}

void TQzStatusPanelProgressBar::SetTypeBar(TQzTypeBar value) {
    if (StoreChanged(FTypeBar, value)) Changed();
}

// Copies into the owned fill and keeps the object itself, so the handler set in the constructor
// stays attached and does the reporting.
void TQzStatusPanelProgressBar::SetSetBackGround(TQzSetBackGround* value) { FSetBackGround->Assign(value); }

void TQzStatusPanelProgressBar::SetWidthBlock(Integer value) {
    // The value is raised to 1 before it is compared with the field: 0 on a width of 4 stores 1
    // and reports, and a second 0 finds 1 already stored and stays silent.
    if (value != FWidthBlock && StoreChanged(FWidthBlock, std::max(value, 1))) Changed();
}

void TQzStatusPanelProgressBar::SetSpacingBlock(Integer value) {
    if (value != FSpacingBlock && StoreChanged(FSpacingBlock, std::max(value, 1))) Changed();
}

// Limited in the same way, but at 0: -3 is stored as 0.
void TQzStatusPanelProgressBar::SetMargin(Integer value) {
    if (value != FMargin && StoreChanged(FMargin, std::max(value, 0))) Changed();
}

void TQzStatusPanelProgressBar::Assign(const TPersistent* source) {
    const auto* group = As<TQzStatusPanelProgressBar>(source);
    if (!group) {
        inherited::Assign(source);
        return;
    }
    // Parks the handler while the fields are copied. The fill's own change would otherwise reach
    // the owner halfway through, followed by the final report.
    TNotifyEvent callback = std::move(OnChange);
    // Cleared explicitly, since moving from a handler need not leave it empty.
    OnChange = nullptr;
    // Runs on every way out, also when copying the fill raises, so the handler is put back and the
    // owner hears of the fields already copied.
    TScopeExit report([&] {
        OnChange = std::move(callback);
        Changed();
    });
    FMin = group->FMin;
    FMax = group->FMax;
    FTypeBar = group->FTypeBar;
    FWidthBlock = group->FWidthBlock;
    FSpacingBlock = group->FSpacingBlock;
    FMargin = group->FMargin;
    FSetBackGround->Assign(group->FSetBackGround.get());
}

// ---------------------------------------------------------------- the panel

void TQzStatusBarPanel::FreeProgressCache() {
    // An animation worker may be copying from the cache: it holds this lock.
    std::optional<TCanvasLock> lock;
    // The lock has to be held before the reset. A panel without a bar has no canvas to lock and
    // just drops its cache.
    if (TQzCustomStatusBar* bar = GetStatusBar()) lock.emplace(*bar->Canvas());
    FProgressCache.reset();
}

// Takes the bar's inner spacing plus the margin off each side: spacing 1 and margin 2 make a width
// of 60 into 54. PaintProgress and AnimateTick both use it, so the cached fill fits both.
TRect TQzStatusBarPanel::ProgressRect(const TRect& inner) const {
    const TQzCustomStatusBar& bar = *GetStatusBar();
    TRect rect = inner;
    InflateRect(rect, -(bar.InternalLeftRight() + FProgressBar->Margin()),
                -(bar.InternalTopBottom() + FProgressBar->Margin()));
    return rect;
}

void TQzStatusBarPanel::PaintProgress(TCanvas& canvas, const TRect& rect) {
    if (FSetBackGround->IsDefined()) FillBackGround(canvas, rect, FSetBackGround.get());
    const TQzStatusPanelProgressBar& settings = *FProgressBar;
    const bool running = settings.TypeBar() == tbaIndeterminate;
    // An indeterminate bar without a timer shows only the background; RestartLiveValue drops the
    // timer when the value is 0.
    if (running && !FTimer) return;
    // The band's place is kept in FAnimationPosition, apart from the value, which only decides
    // whether the animation runs.
    int position = running ? FAnimationPosition : ProgressPosition();
    DrawProgressBar(canvas, ProgressRect(rect), FProgressCache, settings.Min(), settings.Max(), position, 0,
                    settings.TypeBar(), settings.SetBackGround(), settings.WidthBlock(), settings.SpacingBlock(),
                    pboRight);
    // Keeps the position for the next frame of the band; a normal bar reads its value afresh at
    // each paint.
    if (settings.TypeBar() == tbaIndeterminate) FAnimationPosition = position;
}

// Never raises, as it is called while painting. A value outside the int range is held at its end:
// 3000000000 becomes 2147483647.
int TQzStatusBarPanel::ProgressPosition() const {
    try {
        const Variant position = VarToDataType(FValue, dtyInteger);
        if (VarIsNull(position)) return 0;
        return static_cast<int>(std::clamp<Int64>(position.AsInt64(), INT32_MIN, INT32_MAX));
    } catch (const Exception&) {
        return 0;
    }
}

void TQzStatusBarPanel::StartAnimation() {
    // A worker timer already there is used again, so a repeated call only makes sure that it is
    // enabled.
    if (!As<TQzThreadTimer>(FTimer.get())) {
        // A clock on the GUI thread gives way to the animation's worker.
        auto timer = std::make_unique<TQzThreadTimer>(nullptr);
        timer->Link().SetActive(false);
        // The tick is not handed over to the GUI thread: AnimateTick runs on the worker and must
        // reach the canvas through PaintAnimationFrame.
        timer->SetSynchronize(false);
        timer->SetInterval(10);
        timer->OnTimer = [this](TObject*) { AnimateTick(); };
        FTimer = std::move(timer);
    }
    // Enabled last, when the handler and the interval are in place.
    FTimer->SetEnabled(true);
}

void TQzStatusBarPanel::AnimateTick() {
    TQzCustomStatusBar* bar = GetStatusBar();
    if (!bar) return;
    // Gives no window while the bar or the application is being destroyed, or before the bar has a
    // handle, so Handle is read only when a window exists.
    const auto ready = [bar]() -> HWND {
        const bool gone = bar->ComponentState().Contains(csDestroying) ||
                          (Application && Application->ComponentState().Contains(csDestroying));
        return gone || !bar->HandleAllocated() ? nullptr : bar->Handle();
    };
    PaintAnimationFrame(*bar->Canvas(), ready, [&](TCanvas& canvas) {
        TRect inner = FRect;
        // Takes off the same frame as the normal paint. If the two rectangles differed, the size
        // test below would turn down the cache and the band would stand still.
        if (bar->Bordered()) InflateRect(inner, -1, -1);
        const TRect rect = ProgressRect(inner);
        // The fill is resolved on the GUI thread; until it has painted the
        // panel at this size there is nothing to copy.
        if (!FProgressCache || FProgressCache->Width() != rect.Width() || FProgressCache->Height() != rect.Height())
            return;
        const TQzStatusPanelProgressBar& settings = *FProgressBar;
        DrawProgressBar(canvas, rect, FProgressCache, settings.Min(), settings.Max(), FAnimationPosition, 3,
                        tbaIndeterminate, settings.SetBackGround(), settings.WidthBlock(), settings.SpacingBlock(),
                        pboRight);
    });
}
