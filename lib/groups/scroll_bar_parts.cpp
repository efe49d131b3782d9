/*
 * Lets the buttons and thumbs of both scroll bars read and write one shared store instead of
 * holding these settings themselves. A part picks the store's button or thumb values by its kind
 * on each call, and the background views go through their part, so they follow a change of SyncBGs
 * at once. CreatePartSets has to run before colours or backgrounds are used, since their pointers
 * are null until then. A new border style or box width reaches PartsChanged, while the sets report
 * through the events given at their creation.
 */
#include "lib/groups/scroll_bar_parts.h"

#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/references/set_references.h"
#include "lib/groups/group_support.h"
#include "platform/classes/properties.h"

QZ_DEFINE_CLASS(TQzScrollBarPartShape)

QZ_PUBLISHED(TQzScrollBarPartBGs, TPersistent) {
    prop("SetBGUp", &T::SetBGUp, &T::SetSetBGUp);
    prop("SetBGDown", &T::SetBGDown, &T::SetSetBGDown);
    prop("SetBGOver", &T::SetBGOver, &T::SetSetBGOver);
}

QZ_PUBLISHED(TQzScrollBarPartImages, TPersistent) {
    prop("ImageUp", &T::ImageUp, &T::SetImageUp);
    prop("ImageDown", &T::ImageDown, &T::SetImageDown);
    prop("ImageOver", &T::ImageOver, &T::SetImageOver);
}

// The store.

TQzScrollBarPartStore::TQzScrollBarPartStore() = default;
TQzScrollBarPartStore::~TQzScrollBarPartStore() = default;

void TQzScrollBarPartStore::CreatePartSets(const TNotifyEvent& changed, const TNotifyEvent& horzButtonChanged) {
    // The order up, over, down has to match TQzScrollBarPartState, because the loop index is later
    // looked up by state: spsOver is 1 and must find the Over set. Both orientations take the same
    // names, so they start from the same defaults.
    const char* const buttonBGs[3] = {"Dft_SBButtonsBGUp", "Dft_SBButtonsBGOver", "Dft_SBButtonsBGDown"};
    const char* const thumbBGs[3] = {"Dft_SBThumbsBGUp", "Dft_SBThumbsBGOver", "Dft_SBThumbsBGDown"};
    for (int state = 0; state < 3; ++state) {
        FVertButtonBGs[state] = NewGroupSetBackGround(buttonBGs[state], true, changed);
        FHorzButtonBGs[state] = NewGroupSetBackGround(buttonBGs[state], true, horzButtonChanged);
        FVertThumbBGs[state] = NewGroupSetBackGround(thumbBGs[state], true, changed);
        FHorzThumbBGs[state] = NewGroupSetBackGround(thumbBGs[state], true, changed);
    }
    FButtonsColBox = NewGroupSetColor("Dft_SBButtonsColBox", true, changed);
    FButtonsColSelBox = NewGroupSetColor("Dft_SBButtonsColSelBox", true, changed);
    FThumbsColBox = NewGroupSetColor("Dft_SBThumbsColBox", true, changed);
    FThumbsColSelBox = NewGroupSetColor("Dft_SBThumbsColSelBox", true, changed);
}

// Copies contents into the existing horizontal sets, so pointers to them stay valid and their
// change events stay attached. The sets must have been created first.
void TQzScrollBarPartStore::CopyVertPartBGs() {
    for (int state = 0; state < 3; ++state) {
        FHorzButtonBGs[state]->Assign(FVertButtonBGs[state].get());
        FHorzThumbBGs[state]->Assign(FVertThumbBGs[state].get());
    }
}

TQzSetBackGround* TQzScrollBarPartStore::ButtonBG(TScrollBarKind kind, TQzScrollBarPartState state) const {
    return (kind == sbVertical ? FVertButtonBGs : FHorzButtonBGs)[state].get();
}

TQzSetBackGround* TQzScrollBarPartStore::ThumbBG(TScrollBarKind kind, TQzScrollBarPartState state) const {
    return (kind == sbVertical ? FVertThumbBGs : FHorzThumbBGs)[state].get();
}

void TQzScrollBarPartStore::SetButtonsBorderStyle(TQzBorderStyle value) {
    if (StoreChanged(FButtonsBorderStyle, value)) PartsChanged();
}

void TQzScrollBarPartStore::SetButtonsBoxWidth(Integer value) {
    if (StoreChanged(FButtonsBoxWidth, value)) PartsChanged();
}

void TQzScrollBarPartStore::SetThumbsBorderStyle(TQzBorderStyle value) {
    if (StoreChanged(FThumbsBorderStyle, value)) PartsChanged();
}

void TQzScrollBarPartStore::SetThumbsBoxWidth(Integer value) {
    if (StoreChanged(FThumbsBoxWidth, value)) PartsChanged();
}

// Parts.

TQzScrollBarPartShape::TQzScrollBarPartShape(TQzScrollBarPartStore& store, TScrollBarKind kind,
                                             TQzScrollBarPartKind part)
    : FStore(store), FKind(kind), FPart(part) {}

TQzSetColor* TQzScrollBarPartShape::SetColBox() const {
    return IsButton() ? FStore.ButtonsColBox() : FStore.ThumbsColBox();
}

// Writes into the store's set, so one button's frame colour changes for the buttons of both bars,
// and likewise for thumbs.
void TQzScrollBarPartShape::SetSetColBox(TQzSetColor* value) { SetColBox()->Assign(value); }

TQzSetColor* TQzScrollBarPartShape::SetColSelBox() const {
    return IsButton() ? FStore.ButtonsColSelBox() : FStore.ThumbsColSelBox();
}

void TQzScrollBarPartShape::SetSetColSelBox(TQzSetColor* value) { SetColSelBox()->Assign(value); }

TQzBorderStyle TQzScrollBarPartShape::BorderStyle() const {
    return IsButton() ? FStore.ButtonsBorderStyle() : FStore.ThumbsBorderStyle();
}

void TQzScrollBarPartShape::SetBorderStyle(TQzBorderStyle value) {
    if (IsButton()) FStore.SetButtonsBorderStyle(value);
    else FStore.SetThumbsBorderStyle(value);
}

Integer TQzScrollBarPartShape::BoxWidth() const {
    return IsButton() ? FStore.ButtonsBoxWidth() : FStore.ThumbsBoxWidth();
}

void TQzScrollBarPartShape::SetBoxWidth(Integer value) {
    if (IsButton()) FStore.SetButtonsBoxWidth(value);
    else FStore.SetThumbsBoxWidth(value);
}

TQzSetBackGround* TQzScrollBarPartShape::BackGround(TQzScrollBarPartState state) const {
    // The orientation is resolved on every call rather than kept. With SyncBGs on, a horizontal
    // thumb asked for spsOver gets FVertThumbBGs[1], so a write through that part's view changes
    // the vertical bar's set too.
    const TScrollBarKind kind = FStore.SyncBGs() ? sbVertical : FKind;
    return IsButton() ? FStore.ButtonBG(kind, state) : FStore.ThumbBG(kind, state);
}

// True for the vertical bar's spkButtonDec and spkThumb in either mode, and for the horizontal
// pair only while SyncBGs is off. spkButtonInc never qualifies, as it shows the same sets as
// spkButtonDec.
bool TQzScrollBarPartShape::SetBGsStored() const {
    return IsFirstOfKind() && (FKind == sbVertical || !FStore.SyncBGs());
}

// SyncBGs plays no role here: border, colours and box width exist once for both bars, whatever the
// backgrounds do.
bool TQzScrollBarPartShape::SharedStored() const { return IsFirstOfKind() && FKind == sbVertical; }

// Background views.

void TQzScrollBarPartBGs::Put(TQzScrollBarPartState state, TQzSetBackGround* value) {
    FPart->BackGround(state)->Assign(value);
}

// Arrow images.

TQzScrollBarPartImages::TQzScrollBarPartImages(Integer up, Integer down, Integer over) {
    const TNotifyEvent changed([this](TObject*) { Changed(); });
    FImageUp = NewGroupImage(up, changed);
    FImageDown = NewGroupImage(down, changed);
    FImageOver = NewGroupImage(over, changed);
}

TQzScrollBarPartImages::~TQzScrollBarPartImages() = default;

void TQzScrollBarPartImages::SetImageUp(TQzMemoryImage* value) { FImageUp->Assign(value); }
void TQzScrollBarPartImages::SetImageDown(TQzMemoryImage* value) { FImageDown->Assign(value); }
void TQzScrollBarPartImages::SetImageOver(TQzMemoryImage* value) { FImageOver->Assign(value); }

void TQzScrollBarPartImages::Changed() {
    if (OnChange) OnChange(this);
}
