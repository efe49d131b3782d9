/*
 * Groups of settings that controls publish as sub-objects: radio and button shapes, images, edit
 * buttons, checks and radio marks. A setter stores its value and reports only a real difference,
 * while a sub-object is never replaced, just assigned to, and reports through a handler bound in
 * the constructor of its group. All reports of a group run through its Changed. The Assign methods
 * write the fields directly instead of using the setters, so that a copy does not report value by
 * value, and leave the rest to their base class.
 */
#include "lib/groups/control_groups.h"

#include "lib/groups/group_support.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/references/set_references.h"
#include "lib/foundation/packages/text_references.h"
#include "platform/classes/properties.h"

QZ_PUBLISHED(TQzRadioShape, TQzBasicShape) {
    // The defaults in these tables must match the values a new object starts with. A value at its
    // default is not written, so a mismatch would make it come back different after loading.
    prop("Width", &T::Width, &T::SetWidth).def(10);
    prop("Height", &T::Height, &T::SetHeight).def(10);
    prop("BorderStyle", &T::BorderStyle, &T::SetBorderStyle).def(bos3D);
    prop("SetBGChecked", &T::SetBGChecked, &T::SetSetBGChecked);
    prop("SetBGUnChecked", &T::SetBGUnChecked, &T::SetSetBGUnChecked);
    prop("SetBGDisabled", &T::SetBGDisabled, &T::SetSetBGDisabled);
    prop("Pen", &T::Pen, &T::SetPen);
}

QZ_PUBLISHED(TQzBitBtnShape, TQzBasicShape) {
    prop("BorderStyle", &T::BorderStyle, &T::SetBorderStyle).def(bos3D);
    prop("SetBackGround", &T::SetBackGround, &T::SetSetBackGround);
    prop("Pen", &T::Pen, &T::SetPen);
}

QZ_PUBLISHED(TQzGroupImages, TQzBasicImage) {
    prop("Layout", &T::Layout, &T::SetLayout).def(iclLeft);
    prop("Spacing", &T::Spacing, &T::SetSpacing).def(2);
    prop("Visible", &T::Visible, &T::SetVisible).def(false);
}

QZ_PUBLISHED(TQzButtonRepeats, TPersistent) {
    prop("Active", &T::Active, &T::SetActive).def(false);
    prop("StartTime", &T::StartTime, &T::SetStartTime).def(400);
    prop("NextTime", &T::NextTime, &T::SetNextTime).def(80);
}

QZ_PUBLISHED(TQzEditBtns, TPersistent) {
    // The default is an empty set, so a new group names no buttons.
    prop("Buttons", &T::Buttons, &T::SetButtons).def(TQzEditButtons());
    prop("ExtLayout", &T::ExtLayout, &T::SetExtLayout).def(eclRightCenter);
    prop("ExtSpacing", &T::ExtSpacing, &T::SetExtSpacing).def(3);
    prop("Width", &T::Width, &T::SetWidth).def(18);
    prop("Height", &T::Height, &T::SetHeight).def(18);
    prop("Spacing", &T::Spacing, &T::SetSpacing).def(2);
    prop("Shape", &T::Shape, &T::SetShape);
    prop("Flat", &T::Flat, &T::SetFlat).def(true);
    prop("Image1", &T::Image1, &T::SetImage1);
    prop("Image2", &T::Image2, &T::SetImage2);
    prop("Key1", &T::Key1, &T::SetKey1).def(0);
    prop("Key2", &T::Key2, &T::SetKey2).def(0);
    prop("Hint1", &T::Hint1, &T::SetHint1);
    prop("Hint2", &T::Hint2, &T::SetHint2);
    prop("CaptionId1", &T::CaptionId1, &T::SetCaptionId1);
    prop("CaptionId2", &T::CaptionId2, &T::SetCaptionId2);
    prop("Enabled1", &T::Enabled1, &T::SetEnabled1).def(true);
    prop("Enabled2", &T::Enabled2, &T::SetEnabled2).def(true);
    prop("EnabledRelation", &T::EnabledRelation, &T::SetEnabledRelation).def(true);
    prop("EnabledMaint", &T::EnabledMaint, &T::SetEnabledMaint).def(true);
    prop("EnabledCalculator", &T::EnabledCalculator, &T::SetEnabledCalculator).def(true);
    prop("EnabledCalendar", &T::EnabledCalendar, &T::SetEnabledCalendar).def(true);
    prop("AutoEnabled", &T::AutoEnabled, &T::SetAutoEnabled).def(false);
    prop("AutoEnabledStd", &T::AutoEnabledStd, &T::SetAutoEnabledStd).def(true);
    prop("Margin", &T::Margin, &T::SetMargin).def(-1);
    prop("Cursor", &T::Cursor, &T::SetCursor).idents("TCursor").def(crDefault);
}

// Only the two placement values are added here; the others come from the table of the base class.
QZ_PUBLISHED(TQzGroupChecks, TQzSingleCheck) {
    prop("Layout", &T::Layout, &T::SetLayout).def(iclLeft);
    prop("Spacing", &T::Spacing, &T::SetSpacing).def(2);
}

QZ_PUBLISHED(TQzSingleRadio, TPersistent) {
    prop("Style", &T::Style, &T::SetStyle).def(rasImage);
    prop("Image", &T::Image, &T::SetImage);
    prop("Shape", &T::Shape, &T::SetShape);
}

// Style, Image and Shape are inherited from the table above, so a change there also alters what
// this group publishes.
QZ_PUBLISHED(TQzGroupRadios, TQzSingleRadio) {
    prop("Layout", &T::Layout, &T::SetLayout).def(iclLeft);
    prop("Spacing", &T::Spacing, &T::SetSpacing).def(2);
}

// Radio shape.

TQzRadioShape::TQzRadioShape()
    : FSetBGChecked(NewGroupSetBackGround("Dft_CkCheckedBG", false, [this](TObject*) { Changed(); })),
      FSetBGUnChecked(NewGroupSetBackGround("Dft_CkUnCheckedBG", false, [this](TObject*) { Changed(); })),
      FSetBGDisabled(NewGroupSetBackGround("Dft_CkUnCheckedBG", false, [this](TObject*) { Changed(); })),
      FPen(std::make_unique<TQzPen>()) {
    // The pen has to exist before its handler can be bound. The handlers capture this object,
    // which must therefore keep its address for as long as they can be called.
    FPen->OnChange = [this](TObject*) { Changed(); };
}

TQzRadioShape::~TQzRadioShape() = default;

void TQzRadioShape::SetWidth(Integer value) {
    // StoreChanged stores the value and tells whether it differed, so setting the same width twice
    // reports once. The other simple setters in these groups follow the same pattern.
    if (StoreChanged(FWidth, value)) Changed();
}

void TQzRadioShape::SetHeight(Integer value) {
    if (StoreChanged(FHeight, value)) Changed();
}

void TQzRadioShape::SetBorderStyle(TQzBorderStyle value) {
    if (StoreChanged(FBorderStyle, value)) Changed();
}

// Only the contents change. Pointers handed out by the getter stay valid, the handler stays bound,
// and the report comes from the set rather than from this setter.
void TQzRadioShape::SetSetBGChecked(TQzSetBackGround* value) { FSetBGChecked->Assign(value); }
void TQzRadioShape::SetSetBGUnChecked(TQzSetBackGround* value) { FSetBGUnChecked->Assign(value); }
void TQzRadioShape::SetSetBGDisabled(TQzSetBackGround* value) { FSetBGDisabled->Assign(value); }
void TQzRadioShape::SetPen(TQzPen* value) { FPen->Assign(value); }

void TQzRadioShape::Assign(const TPersistent* source) {
    // A source of another type leaves these fields alone and goes straight to the base class.
    if (const auto* shape = As<TQzRadioShape>(source)) {
        // Four sub-objects are assigned below, and each could report by itself through Changed.
        // The hold keeps OnChange quiet until the end of this block.
        TQzChangeHold hold(OnChange);
        FWidth = shape->FWidth;
        FHeight = shape->FHeight;
        FBorderStyle = shape->FBorderStyle;
        FSetBGChecked->Assign(shape->FSetBGChecked.get());
        FSetBGUnChecked->Assign(shape->FSetBGUnChecked.get());
        FSetBGDisabled->Assign(shape->FSetBGDisabled.get());
        FPen->Assign(shape->FPen.get());
    }
    // Stands outside the block on purpose: the hold has ended, so a report made by the base class
    // can reach OnChange, and by then all the fields have their new values.
    TQzBasicShape::Assign(source);
}

// Bit button shape.

TQzBitBtnShape::TQzBitBtnShape()
    : FSetBackGround(NewGroupSetBackGround("Dft_BBBackGround", true, [this](TObject*) { Changed(); })),
      FPen(std::make_unique<TQzPen>()) {
    // The pen is changed in place by its users, so without this handler a new colour or width
    // would go unnoticed by the shape.
    FPen->OnChange = [this](TObject*) { Changed(); };
}

TQzBitBtnShape::~TQzBitBtnShape() = default;

void TQzBitBtnShape::SetBorderStyle(TQzBorderStyle value) {
    if (StoreChanged(FBorderStyle, value)) Changed();
}

void TQzBitBtnShape::SetSetBackGround(TQzSetBackGround* value) { FSetBackGround->Assign(value); }
void TQzBitBtnShape::SetPen(TQzPen* value) { FPen->Assign(value); }

void TQzBitBtnShape::Assign(const TPersistent* source) {
    if (const auto* shape = As<TQzBitBtnShape>(source)) {
        // Covers the background and the pen, the two parts that could report during the copy. The
        // border style is a plain field and reports nothing when written directly.
        TQzChangeHold hold(OnChange);
        FBorderStyle = shape->FBorderStyle;
        FSetBackGround->Assign(shape->FSetBackGround.get());
        FPen->Assign(shape->FPen.get());
    }
    TQzBasicShape::Assign(source);
}

// Group images.

TQzGroupImages::TQzGroupImages(TObject* owner) : TQzBasicImage(owner) {}

void TQzGroupImages::SetLayout(TQzInternalControlLayout value) {
    if (StoreChanged(FLayout, value)) Changed();
}

void TQzGroupImages::SetSpacing(Integer value) {
    if (StoreChanged(FSpacing, value)) Changed();
}

void TQzGroupImages::SetVisible(bool value) {
    if (StoreChanged(FVisible, value)) Changed();
}

void TQzGroupImages::Assign(const TPersistent* source) {
    if (const auto* images = As<TQzGroupImages>(source)) {
        // Written without the setters, which would call Changed for each value and show a listener
        // a half-copied group, for instance the new layout with the old spacing.
        FLayout = images->FLayout;
        FSpacing = images->FSpacing;
        FVisible = images->FVisible;
    }
    // Comes last so that anything the base class reports already finds layout, spacing and
    // visibility in place.
    TQzBasicImage::Assign(source);
}

// Edit buttons.

TQzEditBtns::TQzEditBtns()
    : FShape(std::make_unique<TQzButtonShape>()),
      FImage1(NewGroupImage(-1, [this](TObject*) { Changed(); })),
      FImage2(NewGroupImage(-1, [this](TObject*) { Changed(); })),
      FCaptionId1(NewGroupLabel(-1, [this](TObject*) { Changed(); })),
      FCaptionId2(NewGroupLabel(-1, [this](TObject*) { Changed(); })) {
    // The shape takes its handler here, while the images and captions were given theirs when they
    // were made. All five lead to the same Changed, so a listener cannot tell from the call which
    // part was altered.
    FShape->OnChange = [this](TObject*) { Changed(); };
}

TQzEditBtns::~TQzEditBtns() = default;

void TQzEditBtns::SetButtons(TQzEditButtons value) {
    // The buttons are compared and stored as one set; adding two buttons in one assignment gives
    // one report.
    if (StoreChanged(FButtons, value)) Changed();
}

void TQzEditBtns::SetExtLayout(TQzExternalControlLayout value) {
    if (StoreChanged(FExtLayout, value)) Changed();
}

void TQzEditBtns::SetExtSpacing(Integer value) {
    if (StoreChanged(FExtSpacing, value)) Changed();
}

void TQzEditBtns::SetWidth(Integer value) {
    // The value is stored as given, with no lower limit, so whoever uses it has to cope with a
    // zero or negative size. Setting width and height one after the other reports twice.
    if (StoreChanged(FWidth, value)) Changed();
}

void TQzEditBtns::SetHeight(Integer value) {
    if (StoreChanged(FHeight, value)) Changed();
}

void TQzEditBtns::SetSpacing(Integer value) {
    if (StoreChanged(FSpacing, value)) Changed();
}

// Reports through the handler bound in the constructor, which is why no Changed follows here.
void TQzEditBtns::SetShape(TQzButtonShape* value) { FShape->Assign(value); }

void TQzEditBtns::SetFlat(bool value) {
    if (StoreChanged(FFlat, value)) Changed();
}

// The image object belongs to this group for its whole life; the value passed in is only a source
// to assign from.
void TQzEditBtns::SetImage1(TQzMemoryImage* value) { FImage1->Assign(value); }
void TQzEditBtns::SetImage2(TQzMemoryImage* value) { FImage2->Assign(value); }

void TQzEditBtns::SetCursor(TCursor value) {
    if (StoreChanged(FCursor, value)) Changed();
}

void TQzEditBtns::SetHint1(const String& value) {
    // A hint equal to the stored one is dropped without a report.
    if (StoreChanged(FHint1, value)) Changed();
}

void TQzEditBtns::SetHint2(const String& value) {
    if (StoreChanged(FHint2, value)) Changed();
}

// Captions are label objects like the images, not plain strings like the hints, so they are
// assigned to and not compared here.
void TQzEditBtns::SetCaptionId1(TQzMemoryLabel* value) { FCaptionId1->Assign(value); }
void TQzEditBtns::SetCaptionId2(TQzMemoryLabel* value) { FCaptionId2->Assign(value); }

void TQzEditBtns::SetEnabled1(bool value) {
    // Each enabled flag is stored alone; changing one never touches another, nor the automatic
    // flags below.
    if (StoreChanged(FEnabled1, value)) Changed();
}

void TQzEditBtns::SetEnabled2(bool value) {
    if (StoreChanged(FEnabled2, value)) Changed();
}

void TQzEditBtns::SetEnabledRelation(bool value) {
    if (StoreChanged(FEnabledRelation, value)) Changed();
}

void TQzEditBtns::SetEnabledMaint(bool value) {
    if (StoreChanged(FEnabledMaint, value)) Changed();
}

void TQzEditBtns::SetEnabledCalculator(bool value) {
    if (StoreChanged(FEnabledCalculator, value)) Changed();
}

void TQzEditBtns::SetEnabledCalendar(bool value) {
    if (StoreChanged(FEnabledCalendar, value)) Changed();
}

void TQzEditBtns::SetAutoEnabled(bool value) {
    // Only records the choice. The enabled flags keep their values, so turning this off again
    // loses nothing.
    if (StoreChanged(FAutoEnabled, value)) Changed();
}

void TQzEditBtns::SetAutoEnabledStd(bool value) {
    if (StoreChanged(FAutoEnabledStd, value)) Changed();
}

void TQzEditBtns::SetMargin(Integer value) {
    if (StoreChanged(FMargin, value)) Changed();
}

void TQzEditBtns::Changed() {
    // The listener is told through ChangeCallback, unlike the OnChange used by the radio group
    // below, and gets this group as the sender. With no callback set, changes are stored silently.
    if (ChangeCallback) ChangeCallback(this);
}

// Group checks.

void TQzGroupChecks::SetLayout(TQzInternalControlLayout value) {
    if (StoreChanged(FLayout, value)) Changed();
}

void TQzGroupChecks::SetSpacing(Integer value) {
    if (StoreChanged(FSpacing, value)) Changed();
}

void TQzGroupChecks::Assign(const TPersistent* source) {
    if (const auto* checks = As<TQzGroupChecks>(source)) {
        // Set before the base class runs, for the same reason as in the group images. A source
        // that is only a single check has no placement, so layout and spacing keep their values.
        FLayout = checks->FLayout;
        FSpacing = checks->FSpacing;
    }
    TQzSingleCheck::Assign(source);
}

// Radio marks.

TQzSingleRadio::TQzSingleRadio(TObject* owner)
    : FOwner(owner), FImage(std::make_unique<TQzRadioImage>(owner)), FShape(std::make_unique<TQzRadioShape>()) {
    // Bound after both parts exist. The owner is kept as a bare pointer and also passed to the
    // image; this class does not delete it.
    FImage->OnChange = [this](TObject*) { Changed(); };
    FShape->OnChange = [this](TObject*) { Changed(); };
}

TQzSingleRadio::~TQzSingleRadio() = default;

void TQzSingleRadio::SetStyle(TQzRadioStyle value) {
    if (StoreChanged(FStyle, value)) Changed();
}

// The image and the shape can both be set whatever the style is; switching the style does not
// clear the other one.
void TQzSingleRadio::SetImage(TQzRadioImage* value) { FImage->Assign(value); }
void TQzSingleRadio::SetShape(TQzRadioShape* value) { FShape->Assign(value); }

void TQzSingleRadio::Assign(const TPersistent* source) {
    const auto* radio = As<TQzSingleRadio>(source);
    // There is nothing to copy from a source of another type, so TPersistent decides what happens
    // and no change is reported from here.
    if (!radio) {
        TPersistent::Assign(source);
        return;
    }
    {
        // The inner block exists to end this hold before the Changed below; in one scope with it,
        // the final report would be held back too.
        TQzChangeHold hold(OnChange);
        FStyle = radio->FStyle;
        FImage->Assign(radio->FImage.get());
        FShape->Assign(radio->FShape.get());
    }
    // Sent after each copy, even when the source held the same values, so a listener must not take
    // it as proof of a difference.
    Changed();
}

void TQzSingleRadio::Changed() {
    // The test allows a radio mark to be used without a listener, as during its own construction.
    if (OnChange) OnChange(this);
}

void TQzGroupRadios::SetLayout(TQzInternalControlLayout value) {
    if (StoreChanged(FLayout, value)) Changed();
}

void TQzGroupRadios::SetSpacing(Integer value) {
    if (StoreChanged(FSpacing, value)) Changed();
}

void TQzGroupRadios::Assign(const TPersistent* source) {
    if (const auto* radios = As<TQzGroupRadios>(source)) {
        // For example, assigning a group with spacing 5 to one with spacing 2 stores the 5 first;
        // TQzSingleRadio::Assign then copies style, image and shape and reports once, with
        // everything new. Calling the base first would send that report while the spacing was
        // still 2.
        FLayout = radios->FLayout;
        FSpacing = radios->FSpacing;
    }
    // Also the whole copy when the source is a plain TQzSingleRadio: its style, image and shape
    // are taken, and the layout and spacing here stay.
    TQzSingleRadio::Assign(source);
}
