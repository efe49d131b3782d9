/*
 * Connects the bars of a scrolling container, and their buttons and thumbs, to the engine that
 * draws and moves them. A change in a part climbs through OnChange to its bar and ends in the
 * engine's UpdateBars, as do changes of range, page and visibility. Position takes a different
 * path while the container is updating or loading: it is then only recorded with the engine. The
 * Assign methods take over configuration views, and the predicates at the end decide which
 * properties a form file holds.
 */
#include "lib/panels/scroll_bar_settings.h"

#include <algorithm>

#include "lib/groups/group_support.h"
#include "lib/groups/scroll_bar_published.h"
#include "lib/drawing/scroll_bar_arrow_images.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/references/set_references.h"
#include "lib/foundation/runtime/folders.h"
#include "lib/panels/scroll_bars.h"
#include "lib/panels/single_panel.h"
#include "platform/classes/properties.h"

QZ_PUBLISHED(TQzScrollBarBGs, TQzScrollBarPartBGs) {}

QZ_PUBLISHED(TQzScrollBarImages, TQzScrollBarPartImages) {}

QZ_PUBLISHED(TQzScrollBarButton, TQzScrollBarPartShape) { PublishScrollBarButtonProperties(*this); }

QZ_PUBLISHED(TQzScrollBarButtonDec, TQzScrollBarButton) {}
QZ_PUBLISHED(TQzScrollBarButtonInc, TQzScrollBarButton) {}

QZ_PUBLISHED(TQzScrollBarThumb, TQzScrollBarPartShape) { PublishScrollBarThumbProperties(*this); }

QZ_DEFINE_CLASS(TQzScrollBar)
QZ_DEFINE_CLASS(TQzVertScrollBar)
QZ_DEFINE_CLASS(TQzHorzScrollBar)

// Background views.

void TQzScrollBarBGs::Assign(const TPersistent* source) {
    if (const auto* config = As<TQzCfgScrollBarBGs>(source)) {
        SetSetBGUp(config->SetBGUp());
        SetSetBGDown(config->SetBGDown());
        SetSetBGOver(config->SetBGOver());
        return;
    }
    inherited::Assign(source);
}

// Arrow images.

void TQzScrollBarImages::Assign(const TPersistent* source) {
    if (const auto* config = As<TQzCfgScrollBarImages>(source)) {
        SetImageUp(config->ImageUp());
        SetImageDown(config->ImageDown());
        SetImageOver(config->ImageOver());
        return;
    }
    inherited::Assign(source);
}

// Buttons.

TQzScrollBarButton::TQzScrollBarButton(TQzScrollBar* bar, bool decrement)
    : TQzScrollBarPartShape(*bar->Engine(), bar->Kind(), decrement ? spkButtonDec : spkButtonInc),
      FBar(bar),
      FDecrement(decrement),
      FSetBGs(std::make_unique<TQzScrollBarBGs>(this)) {
    const TArrowImages images = ArrowImages(bar->IsVertical(), decrement);
    FImages = std::make_unique<TQzScrollBarImages>(this, images.Up, images.Down, images.Over);
    // Hooked once the images exist, so making them reports nothing; later changes are passed on as
    // changes of the button itself.
    FImages->OnChange = [this](TObject*) { Changed(); };
}

TQzScrollBarButton::~TQzScrollBarButton() = default;

void TQzScrollBarButton::SetImages(TQzScrollBarImages* value) { FImages->Assign(value); }
void TQzScrollBarButton::SetSetBGs(TQzScrollBarBGs* value) { FSetBGs->Assign(value); }

void TQzScrollBarButton::Assign(const TPersistent* source) {
    inherited::Assign(source);
    const auto* config = As<TQzCfgScrollBarButton>(source);
    if (!config) return;
    FImages->Assign(config->Images());
    FSetBGs->Assign(config->SetBGs());
    SetSetColBox(config->SetColBox());
    SetSetColSelBox(config->SetColSelBox());
    SetBorderStyle(config->BorderStyle());
    SetBoxWidth(config->BoxWidth());
}

// Thumb.

TQzScrollBarThumb::TQzScrollBarThumb(TQzScrollBar* bar)
    : TQzScrollBarPartShape(*bar->Engine(), bar->Kind(), spkThumb),
      FBar(bar),
      FSetBGs(std::make_unique<TQzScrollBarBGs>(this)) {}

TQzScrollBarThumb::~TQzScrollBarThumb() = default;

void TQzScrollBarThumb::SetSetBGs(TQzScrollBarBGs* value) { FSetBGs->Assign(value); }

void TQzScrollBarThumb::Assign(const TPersistent* source) {
    inherited::Assign(source);
    const auto* config = As<TQzCfgScrollBarThumb>(source);
    if (!config) return;
    FSetBGs->Assign(config->SetBGs());
    SetBorderStyle(config->BorderStyle());
    SetSetColBox(config->SetColBox());
    SetSetColSelBox(config->SetColSelBox());
    SetBoxWidth(config->BoxWidth());
}

// Bars.

TQzScrollBar::TQzScrollBar(TQzScrollBars* engine, TScrollBarKind kind) : FEngine(engine), FKind(kind) {
    // The parts read Engine() and Kind() from this bar while they are built, so both are set in
    // the initializer list. The hooks come next and registration last, when the engine can already
    // reach every part.
    FButtonInc = std::make_unique<TQzScrollBarButtonInc>(this);
    FButtonDec = std::make_unique<TQzScrollBarButtonDec>(this);
    FThumb = std::make_unique<TQzScrollBarThumb>(this);
    const TNotifyEvent changed(this, &TQzScrollBar::PartChanged);
    FButtonInc->OnChange = changed;
    FButtonDec->OnChange = changed;
    FThumb->OnChange = changed;
    FEngine->RegisterBar(this);
}

// Runs before the members are destroyed, so the engine is told while the parts still exist.
TQzScrollBar::~TQzScrollBar() { FEngine->UnregisterBar(this); }

void TQzScrollBar::PartChanged(TObject*) { Changed(); }

void TQzScrollBar::Changed() { FEngine->UpdateBars(); }

bool TQzScrollBar::ContainerUpdating() const {
    const TQzSinglePanel* control = FEngine->Owner()->ScrollControl();
    return control->IsUpdating() || control->ComponentState().Contains(csLoading);
}

void TQzScrollBar::SetIncrement(Integer value) { FIncrement = std::max(value, 0); }

void TQzScrollBar::SetPosition(Integer value) {
    // With Min 0, Range 100 and Page 20 the highest position is 0 + 100 - 20 = 80 with page clamp
    // on and 0 + 100 - 1 = 99 with it off, so a request for 95 gives 80 or 95. The outer max lets
    // Min win: with Range 0 the upper limit is -1, and the position becomes 0.
    const Integer page = FPageClamp && FPage >= 2 ? FPage : 1;
    value = std::max(std::min(value, FMin + FRange - page), FMin);
    if (value == FPosition) return;
    FPosition = value;
    // During an update or while loading, the engine is only given the new position as its last
    // one, and its bars are not updated. Outside of that, UpdateBars carries the change to the
    // content.
    if (ContainerUpdating()) {
        FEngine->SetLastPos(FKind, value);
        return;
    }
    TQzSinglePanel* control = FEngine->Owner()->ScrollControl();
    if (control->ComponentState().Contains(csDesigning)) NotifyDesignerModified(control);
    FEngine->UpdateBars();
}

void TQzScrollBar::SetRange(Integer value) {
    // AutoScroll goes off first, since the container would otherwise go on computing the range
    // itself; that computation uses SetAutoRange, which leaves the switch alone.
    FEngine->Owner()->SetAutoScroll(false);
    SetAutoRange(value);
}

void TQzScrollBar::SetAutoRange(Integer value) {
    // A negative range is stored as 0, and only a real change reaches the engine.
    if (StoreChanged(FRange, std::max(value, 0))) Changed();
}

void TQzScrollBar::SetPage(Integer value) {
    if (!StoreChanged(FPage, std::max(value, 0))) return;
    // The large change follows before the engine is told, so UpdateBars finds it in step with the
    // page.
    if (FSyncLargeChange) FLargeChange = FPage;
    Changed();
}

void TQzScrollBar::SetMin(Integer value) { FMin = value; }

void TQzScrollBar::SetLargeChange(Integer value) {
    if (!FSyncLargeChange) FLargeChange = value;
}

void TQzScrollBar::SetSyncLargeChange(bool value) {
    if (!StoreChanged(FSyncLargeChange, value)) return;
    // Switching on takes over the current page at once; switching off keeps the last value until
    // SetLargeChange replaces it.
    if (value) FLargeChange = FPage;
}

void TQzScrollBar::SetVisible(bool value) {
    if (StoreChanged(FVisible, value)) Changed();
}

void TQzScrollBar::SetMargin(Integer value) {
    // A margin enters the range that the container computes, so the container is asked for a new
    // range instead of the engine for a refresh.
    if (StoreChanged(FMargin, value)) FEngine->Owner()->UpdateRange();
}

void TQzScrollBar::SetParams(Integer min, Integer max, Integer page, Integer position) {
    if (min == FMin && max == FMin + FRange - 1 && page == FPage && position == FPosition) return;
    FMin = min;
    // Both ends count as positions: 0 to 99 gives a range of 100. A max below min still leaves one
    // position, as with 5 and 3, where -1 becomes 1.
    FRange = max - min + 1 > 0 ? max - min + 1 : 1;
    FPage = std::max(page, 0);
    if (FSyncLargeChange) FLargeChange = FPage;
    // The page limits the position here whatever FPageClamp says: max 99 with page 20 allows up to
    // 99 - 20 + 1 = 80. Page 0 is taken apart because the same formula would give 100, one past
    // max. The lower limit is applied last, so min wins when the page is larger than the range.
    const Integer highest = FPage == 0 ? max : max - FPage + 1;
    FPosition = std::max(std::min(position, highest), min);
    // The engine learns the position as its last one before it updates, so it finds no difference
    // to scroll by.
    FEngine->SetLastPos(FKind, FPosition);
    FEngine->UpdatePositions();
}

Integer TQzScrollBar::GetBarSize() const { return FEngine->GetBarSize(FKind); }

Integer TQzScrollBar::GetTrackPosition() const { return FVisible ? FEngine->GetTrackPos(FKind) : 0; }

// The part setters copy the contents; the bar keeps its own part objects, so pointers to them and
// their OnChange hooks stay valid.
void TQzScrollBar::SetButtonDec(TQzScrollBarButtonDec* value) { FButtonDec->Assign(value); }
void TQzScrollBar::SetButtonInc(TQzScrollBarButtonInc* value) { FButtonInc->Assign(value); }
void TQzScrollBar::SetThumb(TQzScrollBarThumb* value) { FThumb->Assign(value); }

TQzScrollBarStyle TQzScrollBar::Style() const { return FEngine->Style(); }
void TQzScrollBar::SetStyle(TQzScrollBarStyle value) { FEngine->SetStyle(value); }
Integer TQzScrollBar::ButtonsWidth() const { return FEngine->ButtonsWidth(FKind); }
void TQzScrollBar::SetButtonsWidth(Integer value) { FEngine->SetButtonsWidth(FKind, value); }
Integer TQzScrollBar::ButtonsHeight() const { return FEngine->ButtonsHeight(FKind); }
void TQzScrollBar::SetButtonsHeight(Integer value) { FEngine->SetButtonsHeight(FKind, value); }

TQzSetBackGround* TQzScrollBar::SetBackGround() const { return FEngine->SetBackGround(SyncBGs() ? sbVertical : FKind); }

void TQzScrollBar::SetSetBackGround(TQzSetBackGround* value) { FEngine->SetBackGround(FKind)->Assign(value); }

TQzSetBackGround* TQzScrollBar::SetBGPages() const { return FEngine->SetBGPages(SyncBGs() ? sbVertical : FKind); }

void TQzScrollBar::SetSetBGPages(TQzSetBackGround* value) { FEngine->SetBGPages(FKind)->Assign(value); }

TQzSetColor* TQzScrollBar::SetColBox() const { return FEngine->SetColBox(); }
void TQzScrollBar::SetSetColBox(TQzSetColor* value) { FEngine->SetColBox()->Assign(value); }
TQzBorderStyle TQzScrollBar::BorderStyle() const { return FEngine->BorderStyle(); }
void TQzScrollBar::SetBorderStyle(TQzBorderStyle value) { FEngine->SetBorderStyle(value); }
bool TQzScrollBar::SyncBGs() const { return FEngine->SyncBGs(); }
void TQzScrollBar::SetSyncBGs(bool value) { FEngine->SetSyncBGs(value); }
bool TQzScrollBar::SyncWidths() const { return FEngine->SyncWidths(); }
void TQzScrollBar::SetSyncWidths(bool value) { FEngine->SetSyncWidths(value); }

void TQzScrollBar::Assign(const TPersistent* source) {
    const auto* config = As<TQzCfgScrollBar>(source);
    if (!config) {
        inherited::Assign(source);
        return;
    }
    // The getters choose the target, so while the engine's SyncBGs is on, a horizontal bar copies
    // into the vertical kind's backgrounds. The configuration's own SyncBGs is taken over only at
    // the end.
    SetBackGround()->Assign(config->SetBackGround());
    SetBGPages()->Assign(config->SetBGPages());
    SetColBox()->Assign(config->SetColBox());
    SetBorderStyle(config->BorderStyle());
    FButtonDec->Assign(config->ButtonDec());
    FButtonInc->Assign(config->ButtonInc());
    FThumb->Assign(config->Thumb());
    if (FSyncButtonsSize) {
        SetButtonsWidth(config->ButtonsWidth());
        SetButtonsHeight(config->ButtonsHeight());
    }
    SetStyle(config->Style());
    SetSyncBGs(config->SyncBGs());
    SetSyncWidths(config->SyncWidths());
}

// The vertical bar writes its sizes whenever they are not the default. The
// horizontal one writes them whenever SyncWidths is off, also at the
// default: the vertical bar, read first, has passed its sizes on to it
// while SyncWidths was still on.
bool TQzScrollBar::ButtonsWidthStored() const {
    return IsVertical() ? ButtonsWidth() != DefaultButtonSize : !SyncWidths();
}

bool TQzScrollBar::ButtonsHeightStored() const {
    return IsVertical() ? ButtonsHeight() != DefaultButtonSize : !SyncWidths();
}

// With SyncBGs on, the horizontal bar's getters return the vertical bar's backgrounds, and writing
// them would only repeat those.
bool TQzScrollBar::BackGroundsStored() const { return IsVertical() || !SyncBGs(); }

// Reading a stored range calls SetRange, which switches AutoScroll off, so a range written with
// AutoScroll on would turn it off when the form is loaded.
bool TQzScrollBar::RangeStored() const { return !FEngine->Owner()->AutoScroll(); }
