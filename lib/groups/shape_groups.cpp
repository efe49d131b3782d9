/*
 * Holds the look of shapes, buttons and check boxes as values that report their own changes. A
 * setter stores a value and calls Changed only when it differs, and Changed fires OnChange.
 * Brushes and pens owned by a shape are hooked to that shape's Changed, so an edit deep inside
 * climbs from the set reference to the brush or pen, then to the shape, then to whoever listens.
 * Assign holds OnChange while it copies, to keep a copy of many fields from firing once per field.
 */
#include "lib/groups/shape_groups.h"

#include "lib/groups/group_support.h"
#include "lib/foundation/references/set_references.h"
#include "lib/foundation/values/text_utils.h"
#include "platform/classes/properties.h"

QZ_PUBLISHED(TQzBasicShape, TPersistent) {
    prop("Shape", &T::Shape, &T::SetShape).def(shaRectangle);
    prop("Reflection", &T::Reflection, &T::SetReflection).def(false);
    prop("Orientation", &T::Orientation, &T::SetOrientation).def(sorDefault);
}

QZ_PUBLISHED(TQzBrush, TPersistent) {
    prop("SetBackGround", &T::SetBackGround, &T::SetSetBackGround);
    prop("Style", &T::Style, &T::SetStyle).def(brsSolid);
}

QZ_PUBLISHED(TQzPen, TPersistent) {
    prop("SetColor", &T::SetColor, &T::SetSetColor);
    // The default equals the style that the constructor without arguments passes on. A pen built
    // with another style starts away from this default.
    prop("Style", &T::Style, &T::SetStyle).def(pesClear);
    prop("Width", &T::Width, &T::SetWidth).def(1);
}

QZ_PUBLISHED(TQzFullShape, TQzBasicShape) {
    prop("Visible", &T::Visible, &T::SetVisible).def(false);
    prop("BorderStyle", &T::BorderStyle, &T::SetBorderStyle).def(bosSingle);
    prop("BorderWidth", &T::BorderWidth, &T::SetBorderWidth).def(1);
    prop("Down", &T::Down, &T::SetDown).def(false);
    prop("Brush", &T::Brush, &T::SetBrush);
    prop("Pen", &T::Pen, &T::SetPen);
}

QZ_PUBLISHED(TQzButtonShape, TQzBasicShape) {
    // A button's border defaults to bos3D, where the full shape and the check shape use bosSingle.
    prop("BorderStyle", &T::BorderStyle, &T::SetBorderStyle).def(bos3D);
    prop("BorderWidth", &T::BorderWidth, &T::SetBorderWidth).def(1);
    prop("Brush", &T::Brush, &T::SetBrush);
    prop("Pen", &T::Pen, &T::SetPen);
    prop("MarginLeftRight", &T::MarginLeftRight, &T::SetMarginLeftRight).def(0);
    prop("MarginTopBottom", &T::MarginTopBottom, &T::SetMarginTopBottom).def(0);
}

QZ_PUBLISHED(TQzCheckShape, TQzBasicShape) {
    prop("Width", &T::Width, &T::SetWidth).def(14);
    prop("Height", &T::Height, &T::SetHeight).def(14);
    prop("BorderStyle", &T::BorderStyle, &T::SetBorderStyle).def(bosSingle);
    prop("SetBGGrayed", &T::SetBGGrayed, &T::SetSetBGGrayed);
    prop("SetBGChecked", &T::SetBGChecked, &T::SetSetBGChecked);
    prop("SetBGUnChecked", &T::SetBGUnChecked, &T::SetSetBGUnChecked);
    prop("Pen", &T::Pen, &T::SetPen);
}

// Basic shape.

void TQzBasicShape::SetShape(TQzShapes value) {
    // The setters in this file share this pattern: storing the value already held raises no
    // notice, so a handler may set the same value again without starting a loop.
    if (StoreChanged(FShape, value)) Changed();
}

void TQzBasicShape::SetReflection(bool value) {
    if (StoreChanged(FReflection, value)) Changed();
}

void TQzBasicShape::SetOrientation(TQzShapeOrientation value) {
    if (StoreChanged(FOrientation, value)) Changed();
}

// Accepts any shape derived from TQzBasicShape, so these three values can be copied between
// different shape classes. A source of another kind is left to TPersistent.
void TQzBasicShape::Assign(const TPersistent* source) {
    const auto* shape = As<TQzBasicShape>(source);
    if (!shape) {
        TPersistent::Assign(source);
        return;
    }
    // Declared outside the block because the hold ends with it, while the answer is needed
    // afterwards.
    bool changed;
    {
        // The setters call Changed as usual, but the hold catches it and remembers that it came.
        // If Shape and Orientation both differ, the listener gets one notice after the block
        // instead of two; if nothing differs, it gets none.
        TQzChangeHold hold(OnChange);
        SetShape(shape->FShape);
        SetReflection(shape->FReflection);
        SetOrientation(shape->FOrientation);
        changed = hold.Changed();
    }
    if (changed) Changed();
}

void TQzBasicShape::Changed() {
    if (OnChange) OnChange(this);
}

// Brush.

TQzBrush::TQzBrush()
    : FSetBackGround(NewGroupSetBackGround("Dft_BackGround", false, [this](TObject*) { Changed(); })) {}

TQzBrush::~TQzBrush() = default;

// Copies the content and does not call Changed itself: the callback given to the reference in the
// constructor does that.
void TQzBrush::SetSetBackGround(TQzSetBackGround* value) { FSetBackGround->Assign(value); }

void TQzBrush::SetStyle(TQzBrushStyle value) {
    if (StoreChanged(FStyle, value)) Changed();
}

void TQzBrush::Assign(const TPersistent* source) {
    const auto* brush = As<TQzBrush>(source);
    if (!brush) {
        TPersistent::Assign(source);
        return;
    }
    // Two backgrounds count as equal when their names match. With the same style and the same name
    // nothing is copied and no notice is sent.
    if (FStyle == brush->FStyle && TextEquals(FSetBackGround->Name(), brush->FSetBackGround->Name())) return;
    {
        // Copying the background can raise Changed through its callback, which would come on top
        // of the call after the block. The hold leaves just that last one, sent when both fields
        // are already in place.
        TQzChangeHold hold(OnChange);
        FStyle = brush->FStyle;
        FSetBackGround->Assign(brush->FSetBackGround.get());
    }
    Changed();
}

void TQzBrush::Changed() {
    if (OnChange) OnChange(this);
}

// Pen.

TQzPen::TQzPen() : TQzPen(pesClear) {}

// The colour starts as the Dft_ColBox set, whatever the style.
TQzPen::TQzPen(TQzPenStyle style)
    : FSetColor(NewGroupSetColor("Dft_ColBox", false, [this](TObject*) { Changed(); })), FStyle(style) {}

TQzPen::~TQzPen() = default;

void TQzPen::SetSetColor(TQzSetColor* value) { FSetColor->Assign(value); }

void TQzPen::SetStyle(TQzPenStyle value) {
    if (StoreChanged(FStyle, value)) Changed();
}

// Widths below 1 are raised to 1 before the comparison, so 0 or -3 on a pen of width 1 changes
// nothing and stays silent.
void TQzPen::SetWidth(Integer value) {
    if (StoreChanged(FWidth, value < 1 ? 1 : value)) Changed();
}

void TQzPen::Assign(const TPersistent* source) {
    const auto* pen = As<TQzPen>(source);
    if (!pen) {
        TPersistent::Assign(source);
        return;
    }
    // The width needs no clamp when copied below, since the other pen's setter has already applied
    // it.
    if (FStyle == pen->FStyle && FWidth == pen->FWidth && TextEquals(FSetColor->Name(), pen->FSetColor->Name())) return;
    {
        TQzChangeHold hold(OnChange);
        FStyle = pen->FStyle;
        FWidth = pen->FWidth;
        FSetColor->Assign(pen->FSetColor.get());
    }
    Changed();
}

void TQzPen::Changed() {
    if (OnChange) OnChange(this);
}

// Full shape.

TQzFullShape::TQzFullShape() : FBrush(std::make_unique<TQzBrush>()), FPen(std::make_unique<TQzPen>()) {
    // Hooked once, for the shape's whole life: SetBrush and SetPen copy into these two objects and
    // never replace them, so the callbacks stay in place. A new background in the brush thus
    // reaches the shape's own OnChange.
    FBrush->OnChange = [this](TObject*) { Changed(); };
    FPen->OnChange = [this](TObject*) { Changed(); };
}

TQzFullShape::~TQzFullShape() = default;

void TQzFullShape::SetVisible(bool value) {
    if (StoreChanged(FVisible, value)) Changed();
}

void TQzFullShape::SetBorderStyle(TQzBorderStyle value) {
    if (StoreChanged(FBorderStyle, value)) Changed();
}

// The width is kept as given, without the lower limit of 1 that TQzPen sets.
void TQzFullShape::SetBorderWidth(Integer value) {
    if (StoreChanged(FBorderWidth, value)) Changed();
}

void TQzFullShape::SetDown(bool value) {
    if (StoreChanged(FDown, value)) Changed();
}

void TQzFullShape::SetBrush(TQzBrush* value) { FBrush->Assign(value); }

void TQzFullShape::SetPen(TQzPen* value) { FPen->Assign(value); }

// Copies what this class adds and then always goes on to the base, which takes Shape, Reflection
// and Orientation. A source that is some other basic shape gives only those three.
void TQzFullShape::Assign(const TPersistent* source) {
    if (const auto* shape = As<TQzFullShape>(source)) {
        TQzChangeHold hold(OnChange);
        FVisible = shape->FVisible;
        FBorderStyle = shape->FBorderStyle;
        FBorderWidth = shape->FBorderWidth;
        FDown = shape->FDown;
        FBrush->Assign(shape->FBrush.get());
        FPen->Assign(shape->FPen.get());
    }
    TQzBasicShape::Assign(source);
}

// Button shape.

TQzButtonShape::TQzButtonShape() : FBrush(std::make_unique<TQzBrush>()), FPen(std::make_unique<TQzPen>()) {
    // As in the full shape, the brush and pen report to this shape, so their edits are heard
    // through its OnChange.
    FBrush->OnChange = [this](TObject*) { Changed(); };
    FPen->OnChange = [this](TObject*) { Changed(); };
}

TQzButtonShape::~TQzButtonShape() = default;

void TQzButtonShape::SetBorderStyle(TQzBorderStyle value) {
    if (StoreChanged(FBorderStyle, value)) Changed();
}

void TQzButtonShape::SetBorderWidth(Integer value) {
    if (StoreChanged(FBorderWidth, value)) Changed();
}

void TQzButtonShape::SetBrush(TQzBrush* value) { FBrush->Assign(value); }

void TQzButtonShape::SetPen(TQzPen* value) { FPen->Assign(value); }

// Both margins are stored as given, negative values included.
void TQzButtonShape::SetMarginLeftRight(Integer value) {
    if (StoreChanged(FMarginLeftRight, value)) Changed();
}

void TQzButtonShape::SetMarginTopBottom(Integer value) {
    if (StoreChanged(FMarginTopBottom, value)) Changed();
}

void TQzButtonShape::Assign(const TPersistent* source) {
    if (const auto* shape = As<TQzButtonShape>(source)) {
        TQzChangeHold hold(OnChange);
        FBorderStyle = shape->FBorderStyle;
        FBorderWidth = shape->FBorderWidth;
        FBrush->Assign(shape->FBrush.get());
        FPen->Assign(shape->FPen.get());
    }
    TQzBasicShape::Assign(source);
}

// Check shape.

TQzCheckShape::TQzCheckShape()
    : FSetBGGrayed(NewGroupSetBackGround("Dft_CkGrayedBG", false, [this](TObject*) { Changed(); })),
      FSetBGChecked(NewGroupSetBackGround("Dft_CkCheckedBG", false, [this](TObject*) { Changed(); })),
      FSetBGUnChecked(NewGroupSetBackGround("Dft_CkUnCheckedBG", false, [this](TObject*) { Changed(); })),
      FPen(std::make_unique<TQzPen>()) {
    // The three backgrounds got their callbacks when they were made, with a default set of their
    // own for each check state; the pen is made without one and is hooked here.
    FPen->OnChange = [this](TObject*) { Changed(); };
}

TQzCheckShape::~TQzCheckShape() = default;

void TQzCheckShape::SetWidth(Integer value) {
    if (StoreChanged(FWidth, value)) Changed();
}

void TQzCheckShape::SetHeight(Integer value) {
    if (StoreChanged(FHeight, value)) Changed();
}

void TQzCheckShape::SetBorderStyle(TQzBorderStyle value) {
    if (StoreChanged(FBorderStyle, value)) Changed();
}

// Each of the three setters copies into the shape's own reference, and the notice comes from that
// reference's callback.
void TQzCheckShape::SetSetBGGrayed(TQzSetBackGround* value) { FSetBGGrayed->Assign(value); }

void TQzCheckShape::SetSetBGChecked(TQzSetBackGround* value) { FSetBGChecked->Assign(value); }

void TQzCheckShape::SetSetBGUnChecked(TQzSetBackGround* value) { FSetBGUnChecked->Assign(value); }

void TQzCheckShape::SetPen(TQzPen* value) { FPen->Assign(value); }

// The sizes and border are written directly, while the backgrounds and the pen are copied through
// their own Assign, so this shape never shares an object with the source.
void TQzCheckShape::Assign(const TPersistent* source) {
    if (const auto* shape = As<TQzCheckShape>(source)) {
        TQzChangeHold hold(OnChange);
        FWidth = shape->FWidth;
        FHeight = shape->FHeight;
        FBorderStyle = shape->FBorderStyle;
        FSetBGGrayed->Assign(shape->FSetBGGrayed.get());
        FSetBGChecked->Assign(shape->FSetBGChecked.get());
        FSetBGUnChecked->Assign(shape->FSetBGUnChecked.get());
        FPen->Assign(shape->FPen.get());
    }
    TQzBasicShape::Assign(source);
}
