/*
 * Holds the image and background settings of controls and tells the owning control when one
 * changes. Plain values go through setters that report only a real difference, while owned
 * references report through the handler their group gave them. Both paths end in Changed, which
 * calls OnChange. In the image classes Assign copies its own part under a TQzChangeHold, then
 * passes the source up to TQzBasicImage, which reports once. The two button-state groups have no
 * such base and send their report themselves after the hold has ended.
 */
#include "lib/groups/image_groups.h"

#include <cstring>

#include "lib/groups/group_support.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/references/set_references.h"
#include "platform/classes/properties.h"

namespace {

// The published size of an image group, with the class's own defaults.
template <class B>
void PublishSize(B& b, Integer width, Integer height) {
    using T = typename B::T;
    // The two sizes have to equal those the class's constructor passes to TQzBasicImage. With a
    // mismatch, a new object would not start at its declared default.
    b.prop("Width", &T::Width, &T::SetWidth).def(width);
    b.prop("Height", &T::Height, &T::SetHeight).def(height);
    b.prop("Stretch", &T::Stretch, &T::SetStretch).def(false);
    b.prop("Transparent", &T::Transparent, &T::SetTransparent).def(true);
}

}  // namespace

QZ_PUBLISHED(TQzBasicImage, TPersistent) { PublishSize(*this, 16, 16); }

QZ_PUBLISHED(TQzCheckImage, TQzBasicImage) {
    // Declares the inherited size properties again, because a check image starts at 14 by 14 and
    // not at the 16 by 16 of its base.
    PublishSize(*this, 14, 14);
    prop("UnChecked", &T::UnChecked, &T::SetUnChecked);
    prop("Grayed", &T::Grayed, &T::SetGrayed);
    prop("Checked", &T::Checked, &T::SetChecked);
    prop("DisUnChecked", &T::DisUnChecked, &T::SetDisUnChecked);
    prop("DisGrayed", &T::DisGrayed, &T::SetDisGrayed);
    prop("DisChecked", &T::DisChecked, &T::SetDisChecked);
}

QZ_PUBLISHED(TQzRadioImage, TQzBasicImage) {
    // Has no PublishSize call since its constructor keeps the 16 by 16 of TQzBasicImage.
    prop("UnChecked", &T::UnChecked, &T::SetUnChecked);
    prop("Checked", &T::Checked, &T::SetChecked);
    prop("Disabled", &T::Disabled, &T::SetDisabled);
}

QZ_PUBLISHED(TQzStaticImage, TQzBasicImage) { prop("Image", &T::Image, &T::SetImage); }

QZ_PUBLISHED(TQzEditImage, TQzStaticImage) { prop("Visible", &T::Visible, &T::SetVisible).def(false); }

// 15 by 13 matches the TQzDownImage constructor, just as the 13 by 13 below matches that of
// TQzSpeedDownImage.
QZ_PUBLISHED(TQzDownImage, TQzStaticImage) { PublishSize(*this, 15, 13); }

QZ_PUBLISHED(TQzSpeedDownImage, TQzStaticImage) { PublishSize(*this, 13, 13); }

QZ_PUBLISHED(TQzFullImage, TQzBasicImage) {
    prop("Visible", &T::Visible, &T::SetVisible).def(false);
    prop("Image", &T::Image, &T::SetImage);
    prop("Layout", &T::Layout, &T::SetLayout).def(iclLeft);
    prop("Spacing", &T::Spacing, &T::SetSpacing).def(2);
}

QZ_PUBLISHED(TQzButtonImage, TQzFullImage) {
    PublishSize(*this, 18, 18);
    // Overrides the default declared by TQzFullImage, since the constructor of a button image
    // passes true for visible.
    prop("Visible", &T::Visible, &T::SetVisible).def(true);
    prop("SelShadow", &T::SelShadow, &T::SetSelShadow).def(false);
}

QZ_PUBLISHED(TQzImagesButton, TPersistent) {
    prop("ImageUp", &T::ImageUp, &T::SetImageUp);
    prop("ImageDown", &T::ImageDown, &T::SetImageDown);
    prop("ImageOver", &T::ImageOver, &T::SetImageOver);
    prop("ImageExclusive", &T::ImageExclusive, &T::SetImageExclusive);
    prop("ImageDisabled", &T::ImageDisabled, &T::SetImageDisabled);
}

QZ_PUBLISHED(TQzBGsButton, TPersistent) {
    prop("SetBGUp", &T::SetBGUp, &T::SetSetBGUp);
    prop("SetBGDown", &T::SetBGDown, &T::SetSetBGDown);
    prop("SetBGOver", &T::SetBGOver, &T::SetSetBGOver);
    prop("SetBGExclusive", &T::SetBGExclusive, &T::SetSetBGExclusive);
    prop("SetBGDisabled", &T::SetBGDisabled, &T::SetSetBGDisabled);
}

// Walks from the object's own class up through its parents and compares names exactly, including
// letter case. Going by name spares this file the headers of the control classes, but the compiler
// will not notice when such a class is renamed. A null object gives false.
bool InheritsFromClassName(const TObject* object, const char* className) {
    if (!object) return false;
    for (TClass c = object->ClassType(); c; c = c->Parent)
        if (std::strcmp(c->Name, className) == 0) return true;
    return false;
}

// Basic image.

TQzBasicImage::TQzBasicImage(TObject* owner) : TQzBasicImage(owner, 16, 16) {}

TQzBasicImage::TQzBasicImage(TObject* owner, Integer width, Integer height)
    : FOwner(owner), FWidth(width), FHeight(height) {}

void TQzBasicImage::SetWidth(Integer value) {
    // Setting the value already held is silent, so a control does not react to a change that did
    // not happen. The other setters built on StoreChanged behave the same way.
    if (StoreChanged(FWidth, value)) Changed();
}

void TQzBasicImage::SetHeight(Integer value) {
    if (StoreChanged(FHeight, value)) Changed();
}

void TQzBasicImage::SetStretch(bool value) {
    if (StoreChanged(FStretch, value)) Changed();
}

void TQzBasicImage::SetTransparent(bool value) {
    if (StoreChanged(FTransparent, value)) Changed();
}

void TQzBasicImage::Assign(const TPersistent* source) {
    // A source that is not a basic image goes to TPersistent::Assign, and nothing is copied here.
    const auto* image = As<TQzBasicImage>(source);
    if (!image) {
        TPersistent::Assign(source);
        return;
    }
    // Writes the fields directly, not through the setters, which would report up to four times.
    // The owner and OnChange are left alone: they belong to this object, not to its contents.
    FWidth = image->FWidth;
    FHeight = image->FHeight;
    FStretch = image->FStretch;
    FTransparent = image->FTransparent;
    // Reports even when the four values were equal. The derived classes rely on this, because
    // changes to their references were held back before this call.
    Changed();
}

void TQzBasicImage::Changed() {
    if (OnChange) OnChange(this);
}

// Check image.

namespace {

struct TCheckImageIds {
    Integer UnChecked, Grayed, Checked;
};

TCheckImageIds CheckImageIds(const TObject* owner) {
    // Descendants of the named classes match too. An owner derived from TQzLBPrivileges gets 104,
    // 103 and 102 for unchecked, grayed and checked; an unrelated or null owner falls through to
    // 28, 29 and 30.
    if (InheritsFromClassName(owner, "TQzLBPrivileges")) return {104, 103, 102};
    // Differs from the general case in the unchecked and checked ids only; 29 for grayed is the
    // same in both.
    if (InheritsFromClassName(owner, "TQzRadioButton")) return {31, 29, 32};
    return {28, 29, 30};
}

}  // namespace

TQzCheckImage::TQzCheckImage(TObject* owner) : TQzBasicImage(owner, 14, 14) {
    const TCheckImageIds ids = CheckImageIds(owner);
    // The one handler is given to all six references, so the group learns that an image changed
    // but not which one.
    const TNotifyEvent changed(this, &TQzCheckImage::ReferenceChanged);
    FUnChecked = NewGroupImage(ids.UnChecked, changed);
    FGrayed = NewGroupImage(ids.Grayed, changed);
    FChecked = NewGroupImage(ids.Checked, changed);
    // The disabled images do not depend on the owner, unlike the three above. Their ids run
    // downwards: 174, 173, 172.
    FDisUnChecked = NewGroupImage(174, changed);
    FDisGrayed = NewGroupImage(173, changed);
    FDisChecked = NewGroupImage(172, changed);
}

TQzCheckImage::~TQzCheckImage() = default;

// The value is passed to the owned reference's Assign, and the pointer is not taken over. The
// reference object stays the same, so pointers from the getter remain valid and its OnChange stays
// connected. The other image setters work alike.
void TQzCheckImage::SetUnChecked(TQzMemoryImage* value) { FUnChecked->Assign(value); }
void TQzCheckImage::SetGrayed(TQzMemoryImage* value) { FGrayed->Assign(value); }
void TQzCheckImage::SetChecked(TQzMemoryImage* value) { FChecked->Assign(value); }
void TQzCheckImage::SetDisUnChecked(TQzMemoryImage* value) { FDisUnChecked->Assign(value); }
void TQzCheckImage::SetDisGrayed(TQzMemoryImage* value) { FDisGrayed->Assign(value); }
void TQzCheckImage::SetDisChecked(TQzMemoryImage* value) { FDisChecked->Assign(value); }

void TQzCheckImage::Assign(const TPersistent* source) {
    if (const auto* image = As<TQzCheckImage>(source)) {
        // Catches the reports of the six references. The hold ends with this block, and it must:
        // TQzBasicImage::Assign below sends the one report through OnChange, and a hold still in
        // place would swallow it.
        TQzChangeHold hold(OnChange);
        FUnChecked->Assign(image->FUnChecked.get());
        FGrayed->Assign(image->FGrayed.get());
        FChecked->Assign(image->FChecked.get());
        FDisUnChecked->Assign(image->FDisUnChecked.get());
        FDisGrayed->Assign(image->FDisGrayed.get());
        FDisChecked->Assign(image->FDisChecked.get());
    }
    // Runs for other sources too. A basic image that is not a check image passes on its size and
    // flags, and the six references stay as they were.
    TQzBasicImage::Assign(source);
}

// Radio image.

TQzRadioImage::TQzRadioImage(TObject* owner) : TQzBasicImage(owner) {
    const TNotifyEvent changed(this, &TQzRadioImage::ReferenceChanged);
    FUnChecked = NewGroupImage(31, changed);
    FChecked = NewGroupImage(32, changed);
    // Starts from the same default as the unchecked image, id 31, but is a reference of its own
    // and can be changed separately.
    FDisabled = NewGroupImage(31, changed);
}

TQzRadioImage::~TQzRadioImage() = default;

void TQzRadioImage::SetUnChecked(TQzMemoryImage* value) { FUnChecked->Assign(value); }
void TQzRadioImage::SetChecked(TQzMemoryImage* value) { FChecked->Assign(value); }
void TQzRadioImage::SetDisabled(TQzMemoryImage* value) { FDisabled->Assign(value); }

void TQzRadioImage::Assign(const TPersistent* source) {
    if (const auto* image = As<TQzRadioImage>(source)) {
        // Same pattern as in TQzCheckImage: copy silently inside the block, then let the base
        // report after the handler is back.
        TQzChangeHold hold(OnChange);
        FUnChecked->Assign(image->FUnChecked.get());
        FChecked->Assign(image->FChecked.get());
        FDisabled->Assign(image->FDisabled.get());
    }
    TQzBasicImage::Assign(source);
}

// Static images.

TQzStaticImage::TQzStaticImage(TObject* owner, Integer defaultId, const String& defaultPkgName, Integer width,
                               Integer height)
    : TQzBasicImage(owner, width, height), FImage(std::make_unique<TQzMemoryImage>(defaultPkgName, true, defaultId)) {
    // Built directly and not with NewGroupImage, because the package name is a parameter here
    // while that function uses a fixed one. The handler therefore has to be connected by hand.
    FImage->OnChange = TNotifyEvent(this, &TQzStaticImage::ReferenceChanged);
}

TQzStaticImage::~TQzStaticImage() = default;

void TQzStaticImage::SetImage(TQzMemoryImage* value) { FImage->Assign(value); }

TQzEditImage::TQzEditImage(TObject* owner) : TQzStaticImage(owner, 0, "", 16, 16) {}

void TQzEditImage::SetVisible(bool value) {
    if (StoreChanged(FVisible, value)) Changed();
}

TQzDownImage::TQzDownImage(TObject* owner) : TQzStaticImage(owner, 8, "System", 15, 13) {}

TQzSpeedDownImage::TQzSpeedDownImage(TObject* owner) : TQzStaticImage(owner, 36, "System", 13, 13) {}

// Full image.

TQzFullImage::TQzFullImage(TObject* owner) : TQzFullImage(owner, false, 16, 16) {}

TQzFullImage::TQzFullImage(TObject* owner, bool visible, Integer width, Integer height)
    : TQzBasicImage(owner, width, height),
      FVisible(visible),
      FImage(NewGroupImage(-1, TNotifyEvent(this, &TQzFullImage::ReferenceChanged))) {}

TQzFullImage::~TQzFullImage() = default;

void TQzFullImage::SetVisible(bool value) {
    if (StoreChanged(FVisible, value)) Changed();
}

void TQzFullImage::SetImage(TQzMemoryImage* value) { FImage->Assign(value); }

void TQzFullImage::SetLayout(TQzInternalControlLayout value) {
    if (StoreChanged(FLayout, value)) Changed();
}

void TQzFullImage::SetSpacing(Integer value) {
    if (StoreChanged(FSpacing, value)) Changed();
}

void TQzFullImage::Assign(const TPersistent* source) {
    if (const auto* image = As<TQzFullImage>(source)) {
        TQzChangeHold hold(OnChange);
        // The setters can be used here since their reports end in the hold. If Visible, Layout and
        // Spacing all differ, OnChange still fires just once, from TQzBasicImage::Assign.
        SetVisible(image->FVisible);
        FImage->Assign(image->FImage.get());
        SetLayout(image->FLayout);
        SetSpacing(image->FSpacing);
    }
    TQzBasicImage::Assign(source);
}

TQzButtonImage::TQzButtonImage(TObject* owner) : TQzFullImage(owner, true, 18, 18) {}

void TQzButtonImage::SetSelShadow(bool value) {
    if (StoreChanged(FSelShadow, value)) Changed();
}

void TQzButtonImage::Assign(const TPersistent* source) {
    if (const auto* image = As<TQzButtonImage>(source)) {
        // Covers SelShadow alone. TQzFullImage::Assign then sets up its own hold for its part, and
        // TQzBasicImage::Assign sends the single report for all three levels. The holds follow one
        // another and do not nest.
        TQzChangeHold hold(OnChange);
        SetSelShadow(image->FSelShadow);
    }
    TQzFullImage::Assign(source);
}

// Images by button state.

TQzImagesButton::TQzImagesButton() {
    // A lambda, because Changed takes no sender while the event passes one. It captures this, so
    // the references must not outlive the group; owning them ensures that.
    const TNotifyEvent changed([this](TObject*) { Changed(); });
    FImageUp = NewGroupImage(-1, changed);
    FImageDown = NewGroupImage(-1, changed);
    FImageOver = NewGroupImage(-1, changed);
    FImageExclusive = NewGroupImage(-1, changed);
    FImageDisabled = NewGroupImage(-1, changed);
}

TQzImagesButton::~TQzImagesButton() = default;

void TQzImagesButton::SetImageUp(TQzMemoryImage* value) { FImageUp->Assign(value); }
void TQzImagesButton::SetImageDown(TQzMemoryImage* value) { FImageDown->Assign(value); }
void TQzImagesButton::SetImageOver(TQzMemoryImage* value) { FImageOver->Assign(value); }
void TQzImagesButton::SetImageExclusive(TQzMemoryImage* value) { FImageExclusive->Assign(value); }
void TQzImagesButton::SetImageDisabled(TQzMemoryImage* value) { FImageDisabled->Assign(value); }

void TQzImagesButton::Assign(const TPersistent* source) {
    const auto* images = As<TQzImagesButton>(source);
    if (!images) {
        TPersistent::Assign(source);
        return;
    }
    // Declared outside the block because the hold is gone by the time the value is needed.
    bool changed;
    {
        TQzChangeHold hold(OnChange);
        FImageUp->Assign(images->FImageUp.get());
        FImageDown->Assign(images->FImageDown.get());
        FImageOver->Assign(images->FImageOver.get());
        FImageExclusive->Assign(images->FImageExclusive.get());
        FImageDisabled->Assign(images->FImageDisabled.get());
        // Has to be read while the hold still exists, after the last copy. The report waits until
        // the block has closed and the real handler is back.
        changed = hold.Changed();
    }
    // Unlike TQzBasicImage and TQzBGsButton, this group stays silent when none of its references
    // reported a change during the copy.
    if (changed) Changed();
}

void TQzImagesButton::Changed() {
    if (OnChange) OnChange(this);
}

// Backgrounds by button state.

TQzBGsButton::TQzBGsButton() {
    const TNotifyEvent changed([this](TObject*) { Changed(); });
    // The five states start on the same named default set, but each has its own reference, so
    // assigning one leaves the others alone. The false leaves the reference's name empty instead
    // of "<Default>".
    FSetBGUp = NewGroupSetBackGround("Dft_BackGround", false, changed);
    FSetBGDown = NewGroupSetBackGround("Dft_BackGround", false, changed);
    FSetBGOver = NewGroupSetBackGround("Dft_BackGround", false, changed);
    FSetBGExclusive = NewGroupSetBackGround("Dft_BackGround", false, changed);
    FSetBGDisabled = NewGroupSetBackGround("Dft_BackGround", false, changed);
}

TQzBGsButton::~TQzBGsButton() = default;

void TQzBGsButton::SetSetBGUp(TQzSetBackGround* value) { FSetBGUp->Assign(value); }
void TQzBGsButton::SetSetBGDown(TQzSetBackGround* value) { FSetBGDown->Assign(value); }
void TQzBGsButton::SetSetBGOver(TQzSetBackGround* value) { FSetBGOver->Assign(value); }
void TQzBGsButton::SetSetBGExclusive(TQzSetBackGround* value) { FSetBGExclusive->Assign(value); }
void TQzBGsButton::SetSetBGDisabled(TQzSetBackGround* value) { FSetBGDisabled->Assign(value); }

void TQzBGsButton::Assign(const TPersistent* source) {
    const auto* sets = As<TQzBGsButton>(source);
    if (!sets) {
        TPersistent::Assign(source);
        return;
    }
    {
        // Up to five reports from the sets are dropped here, and the call after the block replaces
        // them.
        TQzChangeHold hold(OnChange);
        FSetBGUp->Assign(sets->FSetBGUp.get());
        FSetBGDown->Assign(sets->FSetBGDown.get());
        FSetBGOver->Assign(sets->FSetBGOver.get());
        FSetBGExclusive->Assign(sets->FSetBGExclusive.get());
        FSetBGDisabled->Assign(sets->FSetBGDisabled.get());
    }
    // Reports without asking the hold, so assigning equal sets also reaches OnChange. It must stay
    // outside the block, where the original handler is in place again.
    Changed();
}

void TQzBGsButton::Changed() {
    if (OnChange) OnChange(this);
}
