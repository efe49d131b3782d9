// What a status panel shows: its value converted to the data type and read
// through the mask, a package label in its place, or a live value (key
// states, clock, program file) kept current by a timer or by notifications.
#include "lib/bars/status_bar.h"
#include "lib/controls/label_clock.h"
#include "lib/foundation/masks/mask_convert.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/foundation/runtime/errors.h"
#include "lib/foundation/runtime/link_objects.h"
#include "lib/foundation/runtime/system_ids.h"
#include "lib/foundation/runtime/timers.h"
#include "lib/foundation/values/data_type_conversions.h"
#include "lib/foundation/values/format_locale.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/canvas_lock.h"
#include "platform/rtl/exceptions.h"

// ---------------------------------------------------------------- mask

TQzMaskStatusBar::TQzMaskStatusBar(TQzStatusBarPanel& panel, TComponent* bar) : TQzMask(bar), FPanel(panel) {}

// The panel is the owner as a persistent object, although the base class was given the bar as
// component.
TPersistent* TQzMaskStatusBar::GetOwner() const { return &FPanel; }

bool TQzMaskStatusBar::IsLoading() const { return FPanel.BarUpdating(); }

// The type is kept in the panel alone, so mask and panel cannot disagree about it.
TQzDataType TQzMaskStatusBar::GetDataType() const { return FPanel.DataType(); }

void TQzMaskStatusBar::SetDataType(TQzDataType value) { FPanel.SetDataType(value); }

void TQzMaskStatusBar::Apply(const String& text, Integer size, TQzDateYear dateYear, Integer decimals) {
    FPanel.ApplyMask(text, size, dateYear, decimals);
    TQzMask::Apply(text, size, dateYear, decimals);
    // Has to follow the base call, because it parses the mask again from the stored text. It also
    // gives a running clock the interval that suits the new mask.
    FPanel.RestartLiveValue();
    FPanel.InvalidatePanel();
}

// ---------------------------------------------------------------- value

void TQzStatusBarPanel::SetValue(const Variant& value) {
    // A copy, because the argument may refer to FValue itself, which is set to Null below before
    // the conversion.
    Variant shown = value;
    // The style is tested first, so a progress panel takes the given value or the ValueId caption
    // whatever its TypeInfo.
    if (FStyle == spsProgressBar || FTypeInfo == timDefault || FTypeInfo == timAutoHint) {
        if (FValueId->IsDefined()) shown = FValueId->GetCaption();
    } else if (FTypeInfo == timDateTime) {
        shown = Variant(double(LabelClockNow()));
    } else {
        shown = GetTypeInfoValue(FTypeInfo);
    }
    FValue = Null();
    FValue = VarToDataType(shown, FDataType);
    // The animation runs only for a position other than 0, so a new value may have to start or
    // stop it.
    if (FStyle == spsProgressBar && FProgressBar->TypeBar() == tbaIndeterminate) RestartLiveValue();
    if (!BarUpdating()) InvalidatePanel();
}

// Clears only a panel without a source of its own: a live kind or a defined ValueId fills the
// value again at once.
void TQzStatusBarPanel::ClearValue() { SetValue(Null()); }

void TQzStatusBarPanel::SetDataType(TQzDataType value) {
    // A progress panel asked for a string type still gets dtyInteger. During an update the type is
    // taken as given, since style and TypeInfo may not be set yet.
    if (!BarUpdating()) value = FStyle == spsProgressBar ? dtyInteger : TypeInfoDataType(FTypeInfo, value);
    if (value == FDataType) return;
    if (BarUpdating()) {
        FDataType = value;
        return;
    }
    TQzCustomStatusBar* bar = GetStatusBar();
    // Checked before the type is stored, so a refused type leaves the panel as it was.
    if (!IsSimpleDataType(value)) RaiseErrorId(bar->Name(), "System", SystemMessageId::DataTypeIncorrect);
    FDataType = value;
    try {
        ApplyMaskOfMask();
        bar->UpdateState();
    } catch (const Exception&) {
        // The old mask does not suit the new type: the panel goes on without one.
        FMask->SetText("");
    }
}

void TQzStatusBarPanel::SetTypeInfo(TQzTypeInfo value) {
    if (value == FTypeInfo) return;
    FTypeInfo = value;
    if (!BarUpdating()) RestartLiveValue();
}

void TQzStatusBarPanel::ApplyMaskOfMask() {
    ApplyMask(FMask->Text(), FMask->Size(), FMask->DateYear(), FMask->Decimals());
}

void TQzStatusBarPanel::ApplyMask(const String& text, Integer size, TQzDateYear dateYear, Integer decimals) {
    // During an update the type and the mask may not match yet, so nothing is parsed.
    if (BarUpdating()) return;
    const TQzCustomStatusBar* bar = GetStatusBar();
    const TQzFormatLocale locale = ActiveFormatLocale();
    try {
        BuildMaskInfo(bar, FMaskInfo, FDataType, text, dateYear, locale);
    } catch (const Exception&) {
        // The failed call may have left FMaskInfo half filled, so it is built again from the
        // stored mask before the error goes on to the caller.
        BuildMaskInfo(bar, FMaskInfo, FDataType, FMask->Text(), FMask->DateYear(), locale);
        throw;
    }
    // A mask without one of these three marks leaves the alignment as it was.
    if (FMaskInfo.Align == '%') FTextAlignment = aliCenter;
    else if (FMaskInfo.Align == '<') FTextAlignment = aliLeft;
    else if (FMaskInfo.Align == '>') FTextAlignment = aliRight;
    if (VarIsNull(FValue)) return;
    try {
        // A trial run whose result is dropped: a value that the mask cannot format becomes Null
        // here, so that DisplayText does not raise during a paint.
        FormatMaskValue(FMaskInfo, FValue, size, dateYear, decimals, locale);
    } catch (const Exception&) {
        FValue = Null();
    }
}

// ---------------------------------------------------------------- live values

void TQzStatusBarPanel::StopTimer() { FTimer.reset(); }

// Brings cache, mask, data type, value and timer into line with the current settings; called after
// changes of mask or TypeInfo, and for new values of an indeterminate bar.
void TQzStatusBarPanel::RestartLiveValue() {
    TQzCustomStatusBar* bar = GetStatusBar();
    if (!bar) return;
    // Held to the end, so an animation worker cannot draw while cache and timer are being
    // replaced. FreeProgressCache locks the same canvas again, so the lock must allow nesting on
    // one thread.
    TCanvasLock lock(*bar->Canvas());
    FreeProgressCache();
    // A hidden panel keeps neither cache nor timer.
    if (!IsShown()) {
        FTimer.reset();
        return;
    }
    ApplyMaskOfMask();
    if (FStyle == spsProgressBar) {
        SetDataType(dtyInteger);
        if (FProgressBar->TypeBar() == tbaIndeterminate && ProgressPosition() != 0) StartAnimation();
        else FTimer.reset();
        return;
    }
    switch (FTypeInfo) {
        case timDefault:
        case timAutoHint:
            FTimer.reset();
            if (FValueId->IsDefined()) ShowValueIdCaption();
            return;
        case timDateTime:
            // The type comes first, so that the clock value is converted to a date and time.
            // SetValue ignores its argument here and reads the clock.
            SetDataType(dtyDateTime);
            SetValue(String());
            StartClock();
            return;
        default:
            FTimer.reset();
            // These kinds have no timer: their value is fetched once here and again whenever the
            // panel is refreshed or set.
            SetDataType(TypeInfoDataType(FTypeInfo, FDataType));
            SetValue(String());
            return;
    }
}

// Callers make sure that ValueId is defined; SetValue then takes its caption and not the argument.
void TQzStatusBarPanel::ShowValueIdCaption() {
    try {
        SetValue(String());
    } catch (const Exception&) {
        SetDataType(dtyString);
        SetValue(String());
    }
}

void TQzStatusBarPanel::StartClock() {
    if (!As<TQzTimer>(FTimer.get())) {
        // An animation's worker gives way to a clock on the GUI thread.
        FTimer = std::make_unique<TQzTimer>(nullptr);
        FTimer->Link().SetActive(false);
        FTimer->OnTimer = [this](TObject*) { ClockTick(); };
    }
    // Set at each start, also for a clock already running, because the mask may have gained or
    // lost its seconds.
    FTimer->SetInterval(ClockTickInterval(FMaskInfo.Second));
    FTimer->SetEnabled(true);
}

void TQzStatusBarPanel::ClockTick() {
    // Without seconds the interval is worked out anew at each tick; with seconds the one from
    // StartClock stays.
    if (!FMaskInfo.Second) FTimer->SetInterval(ClockTickInterval(false));
    SetValue(String());
}

// A ValueId that becomes undefined changes nothing here: the last value stays until another is
// set.
void TQzStatusBarPanel::ValueIdChanged() {
    if (!BarUpdating() && FValueId->IsDefined()) ShowValueIdCaption();
}

void TQzStatusBarPanel::CaptionIdChanged() {
    if (!BarUpdating() && FCaptionId->IsDefined()) TakeCaptionId();
}

// Replaces both caption and hint, so texts set by hand are lost while CaptionId is defined.
void TQzStatusBarPanel::TakeCaptionId() {
    FCaption = FCaptionId->GetCaption();
    FHint = FCaptionId->GetHint();
}

void TQzStatusBarPanel::RefreshFromPackages() {
    if (FValueId->IsDefined()) ShowValueIdCaption();
    if (FCaptionId->IsDefined()) TakeCaptionId();
    // Other data types are left alone, as the hint is text. A defined ValueId still wins, because
    // SetValue prefers its caption.
    if (FTypeInfo == timAutoHint && FDataType == dtyString) SetValue(FDefaultAutoHint);
}
