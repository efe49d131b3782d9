/*
 * Stores one set of scroll bar settings and offers it through a vertical and a horizontal view. A
 * view forwards its getters and setters to the storage, while its two buttons and its thumb are
 * objects of its own. Changes arrive by three routes: the setters of the storage, the handlers of
 * the background and colour sets, and the parts of the views; each ends in Changed, which
 * broadcasts to the forms. Two switches tie the horizontal values to the vertical ones, and both
 * hold their copying back while the application loads.
 */
#include "lib/groups/config_scroll_bars.h"

#include "lib/groups/config_broadcast.h"
#include "lib/groups/group_support.h"
#include "lib/groups/scroll_bar_published.h"
#include "lib/groups/groups_application.h"
#include "lib/drawing/scroll_bar_arrow_images.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/references/set_references.h"
#include "lib/foundation/runtime/master_messages.h"
#include "platform/classes/properties.h"

QZ_PUBLISHED(TQzCfgScrollBarBGs, TQzScrollBarPartBGs) {}

QZ_PUBLISHED(TQzCfgScrollBarImages, TQzScrollBarPartImages) {}

QZ_PUBLISHED(TQzCfgScrollBarButton, TQzScrollBarPartShape) { PublishScrollBarButtonProperties(*this); }

QZ_PUBLISHED(TQzCfgScrollBarButtonDec, TQzCfgScrollBarButton) {}
QZ_PUBLISHED(TQzCfgScrollBarButtonInc, TQzCfgScrollBarButton) {}

QZ_PUBLISHED(TQzCfgScrollBarThumb, TQzScrollBarPartShape) { PublishScrollBarThumbProperties(*this); }

QZ_PUBLISHED(TQzCfgScrollBar, TPersistent) {
    prop("ButtonDec", &T::ButtonDec, &T::SetButtonDec);
    prop("ButtonInc", &T::ButtonInc, &T::SetButtonInc);
    prop("Thumb", &T::Thumb, &T::SetThumb);
    // Both views publish the shared values, but SharedStored lets only the vertical one write
    // them, so a saved file holds each of them once.
    prop("Style", &T::Style, &T::SetStyle).def(sbsWindows).stored(&T::SharedStored);
    prop("ButtonsWidth", &T::ButtonsWidth, &T::SetButtonsWidth).def(15).stored(&T::SizesStored);
    prop("ButtonsHeight", &T::ButtonsHeight, &T::SetButtonsHeight).def(15).stored(&T::SizesStored);
    prop("SetBackGround", &T::SetBackGround, &T::SetSetBackGround).stored(&T::SharedStored);
    prop("SetBGPages", &T::SetBGPages, &T::SetSetBGPages).stored(&T::SharedStored);
    prop("SetColBox", &T::SetColBox, &T::SetSetColBox).stored(&T::SharedStored);
    prop("BorderStyle", &T::BorderStyle, &T::SetBorderStyle).def(bosNone).stored(&T::SharedStored);
    prop("SyncBGs", &T::SyncBGs, &T::SetSyncBGs).def(true).stored(&T::SharedStored);
    prop("SyncWidths", &T::SyncWidths, &T::SetSyncWidths).def(true).stored(&T::SharedStored);
}

QZ_PUBLISHED(TQzCfgVertScrollBar, TQzCfgScrollBar) {}

QZ_PUBLISHED(TQzCfgHorzScrollBar, TQzCfgScrollBar) {
    // Published again without a default so that 15 is written as well. Say the vertical width is
    // 20 and the horizontal height 15: reading the vertical width while SyncWidths is still on
    // puts 20 into the horizontal height, and a 15 left out as a default would never correct it.
    prop("ButtonsWidth", &T::ButtonsWidth, &T::SetButtonsWidth).stored(&T::SizesStored);
    prop("ButtonsHeight", &T::ButtonsHeight, &T::SetButtonsHeight).stored(&T::SizesStored);
}

QZ_PUBLISHED(TQzCfgScrollBars, TPersistent) {
    // The vertical view has to stay first. Read the other way round, its sizes would overwrite the
    // horizontal ones that had just been loaded.
    prop("VertScrollBar", &T::VertScrollBar, &T::SetVertScrollBar);
    prop("HorzScrollBar", &T::HorzScrollBar, &T::SetHorzScrollBar);
}

// Buttons.

TQzCfgScrollBarButton::TQzCfgScrollBarButton(TQzCfgScrollBar* view, bool decrement)
    : TQzScrollBarPartShape(*view->Storage(), view->Kind(), decrement ? spkButtonDec : spkButtonInc),
      FView(view),
      FDecrement(decrement),
      FSetBGs(std::make_unique<TQzCfgScrollBarBGs>(this)) {
    // The default images depend on both orientation and direction, so they are looked up first and
    // the images object is made in the body.
    const TArrowImages images = ArrowImages(view->IsVertical(), decrement);
    FImages = std::make_unique<TQzCfgScrollBarImages>(this, images.Up, images.Down, images.Over);
    // A changed image counts as a change of the button.
    FImages->OnChange = [this](TObject*) { Changed(); };
}

TQzCfgScrollBarButton::~TQzCfgScrollBarButton() = default;

void TQzCfgScrollBarButton::SetImages(TQzCfgScrollBarImages* value) { FImages->Assign(value); }
void TQzCfgScrollBarButton::SetSetBGs(TQzCfgScrollBarBGs* value) { FSetBGs->Assign(value); }

// Thumb.

TQzCfgScrollBarThumb::TQzCfgScrollBarThumb(TQzCfgScrollBar* view)
    : TQzScrollBarPartShape(*view->Storage(), view->Kind(), spkThumb),
      FView(view),
      FSetBGs(std::make_unique<TQzCfgScrollBarBGs>(this)) {}

TQzCfgScrollBarThumb::~TQzCfgScrollBarThumb() = default;

void TQzCfgScrollBarThumb::SetSetBGs(TQzCfgScrollBarBGs* value) { FSetBGs->Assign(value); }

// Views.

TQzCfgScrollBar::TQzCfgScrollBar(TQzCfgScrollBars* storage, TScrollBarKind kind) : FStorage(storage), FKind(kind) {
    // The parts ask the view for its storage and kind while they are built, so both must be set
    // before this point, as the initialiser list does.
    FButtonInc = std::make_unique<TQzCfgScrollBarButtonInc>(this);
    FButtonDec = std::make_unique<TQzCfgScrollBarButtonDec>(this);
    FThumb = std::make_unique<TQzCfgScrollBarThumb>(this);
    const TNotifyEvent changed(this, &TQzCfgScrollBar::PartChanged);
    FButtonInc->OnChange = changed;
    FButtonDec->OnChange = changed;
    FThumb->OnChange = changed;
}

TQzCfgScrollBar::~TQzCfgScrollBar() = default;

// Shape and image changes go straight to the storage's Changed and do not pass the FCopyingBGs
// test in SetChanged.
void TQzCfgScrollBar::PartChanged(TObject*) { FStorage->Changed(); }

void TQzCfgScrollBar::SetButtonDec(TQzCfgScrollBarButtonDec* value) { FButtonDec->Assign(value); }
void TQzCfgScrollBar::SetButtonInc(TQzCfgScrollBarButtonInc* value) { FButtonInc->Assign(value); }
void TQzCfgScrollBar::SetThumb(TQzCfgScrollBarThumb* value) { FThumb->Assign(value); }
TQzScrollBarStyle TQzCfgScrollBar::Style() const { return FStorage->Style(); }
void TQzCfgScrollBar::SetStyle(TQzScrollBarStyle value) { FStorage->SetStyle(value); }
Integer TQzCfgScrollBar::ButtonsWidth() const { return FStorage->ButtonWidth(FKind); }
void TQzCfgScrollBar::SetButtonsWidth(Integer value) { FStorage->SetButtonWidth(FKind, value); }
Integer TQzCfgScrollBar::ButtonsHeight() const { return FStorage->ButtonHeight(FKind); }
void TQzCfgScrollBar::SetButtonsHeight(Integer value) { FStorage->SetButtonHeight(FKind, value); }
TQzSetBackGround* TQzCfgScrollBar::SetBackGround() const { return FStorage->SetBackGround(); }
// The set object in the storage stays the same and only takes new contents; the change is reported
// by the set's own handler, not from here.
void TQzCfgScrollBar::SetSetBackGround(TQzSetBackGround* value) { FStorage->SetBackGround()->Assign(value); }
TQzSetBackGround* TQzCfgScrollBar::SetBGPages() const { return FStorage->SetBGPages(); }
void TQzCfgScrollBar::SetSetBGPages(TQzSetBackGround* value) { FStorage->SetBGPages()->Assign(value); }
TQzSetColor* TQzCfgScrollBar::SetColBox() const { return FStorage->SetColBox(); }
void TQzCfgScrollBar::SetSetColBox(TQzSetColor* value) { FStorage->SetColBox()->Assign(value); }
TQzBorderStyle TQzCfgScrollBar::BorderStyle() const { return FStorage->BorderStyle(); }
void TQzCfgScrollBar::SetBorderStyle(TQzBorderStyle value) { FStorage->SetBorderStyle(value); }
bool TQzCfgScrollBar::SyncBGs() const { return FStorage->SyncBGs(); }
void TQzCfgScrollBar::SetSyncBGs(bool value) { FStorage->SetSyncBGs(value); }
bool TQzCfgScrollBar::SyncWidths() const { return FStorage->SyncWidths(); }
void TQzCfgScrollBar::SetSyncWidths(bool value) { FStorage->SetSyncWidths(value); }

// With SyncWidths on, the horizontal sizes are left out because the vertical ones supply them on
// loading.
bool TQzCfgScrollBar::SizesStored() const { return IsVertical() || !FStorage->SyncWidths(); }

// Storage.

TQzCfgScrollBars::TQzCfgScrollBars(TQzCApplication* application)
    : FApplication(application),
      FVertScrollBar(std::make_unique<TQzCfgVertScrollBar>(this)),
      FHorzScrollBar(std::make_unique<TQzCfgHorzScrollBar>(this)) {
    // The views already exist here, but the sets do not until the lines below have run. View and
    // part constructors may therefore keep a pointer to the storage but must not use its sets.
    const TNotifyEvent changed(this, &TQzCfgScrollBars::SetChanged);
    FSetBackGround = NewGroupSetBackGround("Dft_SBGeneralBG", true, changed);
    FSetBGPages = NewGroupSetBackGround("Dft_SBPagesBG", true, changed);
    FSetColBox = NewGroupSetColor("Dft_SBGeneralColBox", true, changed);
    // The horizontal buttons' backgrounds are not shown while SyncBGs is on.
    CreatePartSets(changed, TNotifyEvent([this](TObject* sender) {
                       // The switch is read when a set reports, not when the handler is made, so
                       // turning SyncBGs on or off takes effect without binding anything again.
                       if (!FSyncBGs) SetChanged(sender);
                   }));
}

TQzCfgScrollBars::~TQzCfgScrollBars() = default;

void TQzCfgScrollBars::SetVertScrollBar(TQzCfgVertScrollBar* value) { FVertScrollBar->Assign(value); }
void TQzCfgScrollBars::SetHorzScrollBar(TQzCfgHorzScrollBar* value) { FHorzScrollBar->Assign(value); }

TQzCfgScrollBar* TQzCfgScrollBars::View(TScrollBarKind kind) const {
    if (kind == sbVertical) return FVertScrollBar.get();
    return FHorzScrollBar.get();
}

void TQzCfgScrollBars::SetStyle(TQzScrollBarStyle value) {
    if (StoreChanged(FStyle, value)) Changed();
}

Integer TQzCfgScrollBars::ButtonWidth(TScrollBarKind kind) const {
    return kind == sbVertical ? FVertButtonWidth : FHorzButtonWidth;
}

Integer TQzCfgScrollBars::ButtonHeight(TScrollBarKind kind) const {
    return kind == sbVertical ? FVertButtonHeight : FHorzButtonHeight;
}

void TQzCfgScrollBars::SetButtonWidth(TScrollBarKind kind, Integer value) {
    if (value < 0) value = 0;
    const bool vertical = kind == sbVertical;
    // An unchanged size returns before the partner is touched, so setting the same value again
    // does not bring a differing partner into line.
    if (!StoreChanged(vertical ? FVertButtonWidth : FHorzButtonWidth, value)) return;
    // Width pairs with height because the bars are turned by a quarter. With SyncWidths on,
    // setting the vertical width to 20 also makes the horizontal height 20 and leaves the other
    // two sizes alone. It works in both directions, and during loading too.
    if (FSyncWidths) (vertical ? FHorzButtonHeight : FVertButtonHeight) = value;
    Changed();
}

void TQzCfgScrollBars::SetButtonHeight(TScrollBarKind kind, Integer value) {
    if (value < 0) value = 0;
    const bool vertical = kind == sbVertical;
    // The mirror of SetButtonWidth: a vertical height of 18 gives a horizontal width of 18.
    if (!StoreChanged(vertical ? FVertButtonHeight : FHorzButtonHeight, value)) return;
    if (FSyncWidths) (vertical ? FHorzButtonWidth : FVertButtonWidth) = value;
    Changed();
}

void TQzCfgScrollBars::SetBorderStyle(TQzBorderStyle value) {
    if (StoreChanged(FBorderStyle, value)) Changed();
}

void TQzCfgScrollBars::SetSyncBGs(bool value) {
    if (!StoreChanged(FSyncBGs, value)) return;
    if (!ApplicationLoading()) {
        // The new switch value is already stored. When it has just gone off, the horizontal
        // handlers no longer filter their reports, so this flag is what keeps the copied sets from
        // broadcasting one by one.
        FCopyingBGs = true;
        CopyVertPartBGs();
        FCopyingBGs = false;
    }
    // Needed during loading as well, where nothing was copied but the switch itself has changed.
    Changed();
}

void TQzCfgScrollBars::SetSyncWidths(bool value) {
    if (!StoreChanged(FSyncWidths, value)) return;
    // While loading, the sizes stay as they were read.
    if (ApplicationLoading()) return;
    // The sizes cross over as in SetButtonWidth: vertical 20 wide and 16 high gives horizontal 16
    // wide and 20 high.
    FHorzButtonWidth = FVertButtonHeight;
    FHorzButtonHeight = FVertButtonWidth;
}

void TQzCfgScrollBars::SetChanged(TObject*) {
    // Drops reports only during the copy in SetSyncBGs, which calls Changed itself afterwards.
    if (!FCopyingBGs) Changed();
}

void TQzCfgScrollBars::Changed() { BroadcastConfigChange(FApplication, mmcScrollBarSkinChanged); }

bool TQzCfgScrollBars::ApplicationLoading() const { return GroupsApplicationState(FApplication).Contains(csLoading); }
