// The look of the up-down's four buttons: images of their own, backgrounds
// in two triples and box values shared through the up-down.
#include "lib/bars/up_down.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/foundation/privileges/privileges_reference.h"
#include "lib/foundation/references/set_references.h"
#include "lib/foundation/runtime/link_objects.h"
#include "lib/groups/config_scroll_bars.h"
#include "lib/groups/group_support.h"
#include "lib/groups/panel_skins.h"
#include "platform/classes/properties.h"

QZ_PUBLISHED(TQzUpDownButtonImages, TPersistent) {
    prop("ImageUp", &T::ImageUp, &T::SetImageUp);
    prop("ImageDown", &T::ImageDown, &T::SetImageDown);
    prop("ImageOver", &T::ImageOver, &T::SetImageOver);
}

QZ_PUBLISHED(TQzUpDownButtonBGs, TPersistent) {
    prop("SetBGUp", &T::SetBGUp, &T::SetSetBGUp);
    prop("SetBGDown", &T::SetBGDown, &T::SetSetBGDown);
    prop("SetBGOver", &T::SetBGOver, &T::SetSetBGOver);
}

QZ_PUBLISHED(TQzUpDownButton, TQzBasicShape) {
    prop("Images", &T::Images, &T::SetImages);
    prop("SetBGs", &T::SetBGs, &T::SetSetBGs).stored(&T::BGsStored);
    prop("SetColBox", &T::SetColBox, &T::SetSetColBox).stored(&T::SharedStored);
    prop("SetColSelBox", &T::SetColSelBox, &T::SetSetColSelBox).stored(&T::SharedStored);
    // The two defaults here repeat the up-down's initial values, bos3D and 1, so change them
    // together.
    prop("BorderStyle", &T::BorderStyle, &T::SetBorderStyle).def(bos3D).stored(&T::SharedStored);
    prop("BoxWidth", &T::BoxWidth, &T::SetBoxWidth).def(1).stored(&T::SharedStored);
}

QZ_DEFINE_CLASS(TQzUpDownButtonUp)
QZ_DEFINE_CLASS(TQzUpDownButtonDown)
QZ_DEFINE_CLASS(TQzUpDownButtonLeft)
QZ_DEFINE_CLASS(TQzUpDownButtonRight)

namespace {

// The "System" images of each button: its up state, then its down and hot states.
constexpr Integer UpDownUpImages[] = {157, 158, 159, 160};
// Both tables are indexed by TQzUpDownButtonKind, so their order must stay up, down, left, right:
// udkLeft, with the value 2, gets 159 for its up state and 163 for down and hot.
constexpr Integer UpDownDownImages[] = {161, 162, 163, 164};

// Copies into the existing image instead of taking over the pointer, so the caller keeps its
// object and the target keeps its own. Null and self-assignment change nothing.
void AssignUpDownImage(TQzMemoryImage& target, TQzMemoryImage* source) {
    if (source && source != &target) target.Assign(source);
}

// The same rule for backgrounds. Here the identity test also covers two buttons on one triple:
// assigning the right button to the up button arrives with source and target equal.
void AssignUpDownSet(TQzSetBackGround& target, TQzSetBackGround* source) {
    if (source && source != &target) target.Assign(source);
}

// Up, down and hot images, or backgrounds, from a group that has the three.
template <class TTarget, class TSource>
void CopyUpDownImages(TTarget& target, const TSource& source) {
    // Goes through the target's setters, so a null image in the source leaves the target's image
    // as it was.
    target.SetImageUp(source.ImageUp());
    target.SetImageDown(source.ImageDown());
    target.SetImageOver(source.ImageOver());
}

template <class TTarget, class TSource>
void CopyUpDownBackGrounds(TTarget& target, const TSource& source) {
    target.SetSetBGUp(source.SetBGUp());
    target.SetSetBGDown(source.SetBGDown());
    target.SetSetBGOver(source.SetBGOver());
}

}  // namespace

// ---------------------------------------------------------------- images

TQzUpDownButtonImages::TQzUpDownButtonImages(TQzUpDownButtonKind kind, const TNotifyEvent& changed)
    : FImageUp(NewGroupImage(UpDownUpImages[kind], changed)),
      FImageDown(NewGroupImage(UpDownDownImages[kind], changed)),
      FImageOver(NewGroupImage(UpDownDownImages[kind], changed)) {}

// Defined here because the header merely forward-declares TQzMemoryImage, and unique_ptr needs the
// complete type to delete it.
TQzUpDownButtonImages::~TQzUpDownButtonImages() = default;

void TQzUpDownButtonImages::SetImageUp(TQzMemoryImage* value) { AssignUpDownImage(*FImageUp, value); }
void TQzUpDownButtonImages::SetImageDown(TQzMemoryImage* value) { AssignUpDownImage(*FImageDown, value); }
void TQzUpDownButtonImages::SetImageOver(TQzMemoryImage* value) { AssignUpDownImage(*FImageOver, value); }

void TQzUpDownButtonImages::Assign(const TPersistent* source) {
    if (const auto* images = As<TQzUpDownButtonImages>(source)) CopyUpDownImages(*this, *images);
    // The application's scroll-bar buttons lend their arrows too.
    else if (const auto* arrows = As<TQzCfgScrollBarImages>(source)) CopyUpDownImages(*this, *arrows);
    else TPersistent::Assign(source);
}

// ---------------------------------------------------------------- backgrounds

void TQzUpDownButtonBGs::SetSetBGUp(TQzSetBackGround* value) { AssignUpDownSet(*FSets.Up, value); }
void TQzUpDownButtonBGs::SetSetBGDown(TQzSetBackGround* value) { AssignUpDownSet(*FSets.Down, value); }
void TQzUpDownButtonBGs::SetSetBGOver(TQzSetBackGround* value) { AssignUpDownSet(*FSets.Over, value); }

// The view owns nothing: the copy lands in the up-down's triple and so also shows in the other
// button that uses it. Copying from down therefore changes both up and right.
void TQzUpDownButtonBGs::Assign(const TPersistent* source) {
    if (const auto* sets = As<TQzUpDownButtonBGs>(source)) CopyUpDownBackGrounds(*this, *sets);
    else if (const auto* scrollSets = As<TQzCfgScrollBarBGs>(source)) CopyUpDownBackGrounds(*this, *scrollSets);
    else TPersistent::Assign(source);
}

// ---------------------------------------------------------------- button

TQzUpDownButton::TQzUpDownButton(TQzUpDown* upDown, TQzUpDownButtonKind kind) : FUpDown(upDown), FKind(kind) {
    // Reports changes of the button's shape and images to the up-down's link. The raw pointer
    // stays valid because the up-down owns its buttons.
    const TNotifyEvent changed = [upDown](TObject* sender) { upDown->Link().Changed(sender); };
    OnChange = changed;
    FImages = std::make_unique<TQzUpDownButtonImages>(kind, changed);
    // Up and right increment and share triple 0; down and left share triple 1. The view binds a
    // reference, so the triples must outlive the buttons: FBackGrounds is declared before FButtons
    // in the up-down and is destroyed after it.
    FSetBGs = std::make_unique<TQzUpDownButtonBGs>(upDown->FBackGrounds[kind == udkUp || kind == udkRight ? 0 : 1]);
}

TQzUpDownButton::~TQzUpDownButton() = default;

void TQzUpDownButton::SetImages(TQzUpDownButtonImages* value) {
    if (value && value != FImages.get()) FImages->Assign(value);
}

void TQzUpDownButton::SetSetBGs(TQzUpDownButtonBGs* value) {
    if (value && value != FSetBGs.get()) FSetBGs->Assign(value);
}

TQzSetColor* TQzUpDownButton::SetColBox() const { return FUpDown->FSetColBox.get(); }

// Writes into the up-down's own colour set, so setting it through one button recolours all four.
// The identity test catches an assignment between buttons of one up-down.
void TQzUpDownButton::SetSetColBox(TQzSetColor* value) {
    if (value && value != SetColBox()) SetColBox()->Assign(value);
}

TQzSetColor* TQzUpDownButton::SetColSelBox() const { return FUpDown->FSetColSelBox.get(); }

void TQzUpDownButton::SetSetColSelBox(TQzSetColor* value) {
    if (value && value != SetColSelBox()) SetColSelBox()->Assign(value);
}

TQzBorderStyle TQzUpDownButton::BorderStyle() const { return FUpDown->FBorderStyle; }

// The field belongs to the up-down, so the new border applies to all four buttons.
void TQzUpDownButton::SetBorderStyle(TQzBorderStyle value) {
    if (StoreChanged(FUpDown->FBorderStyle, value)) FUpDown->Changed();
}

Integer TQzUpDownButton::BoxWidth() const { return FUpDown->FBoxWidth; }

void TQzUpDownButton::SetBoxWidth(Integer value) {
    if (StoreChanged(FUpDown->FBoxWidth, value)) FUpDown->Changed();
}

// True for the up button when vertical and for the right button when horizontal; the other three
// answer false.
bool TQzUpDownButton::SharedStored() const {
    return FKind == (FUpDown->Orientation() == udoVertical ? udkUp : udkRight);
}

// With a vertical up-down and SyncBGs off, up and down both answer true, since they hold different
// triples. With SyncBGs on, up alone does.
bool TQzUpDownButton::BGsStored() const {
    return SharedStored() ||
           (!FUpDown->SyncBGs() && FKind == (FUpDown->Orientation() == udoVertical ? udkDown : udkLeft));
}

// Between buttons of different up-downs this also overwrites the target's shared colours, border
// and box width, and so affects its other three buttons. Within one up-down those steps change
// nothing.
void TQzUpDownButton::Assign(const TPersistent* source) {
    if (const auto* button = As<TQzUpDownButton>(source)) {
        SetImages(button->Images());
        SetSetBGs(button->SetBGs());
        SetSetColBox(button->SetColBox());
        SetSetColSelBox(button->SetColSelBox());
        SetBorderStyle(button->BorderStyle());
        SetBoxWidth(button->BoxWidth());
    }
    // Runs for a button source too, to copy the shape part; a source of another type is left
    // entirely to the base.
    TQzBasicShape::Assign(source);
}
