/*
 * Setters of the plain look store their value and call Changed, which hands the event to the link;
 * the link's OnChange runs UpdateState, which refreshes the hint and asks for a repaint. Brush,
 * pen, colour, background and hint objects report their own changes to the same link. Paint then
 * reads everything afresh and draws background, shadow and figure in that order. Placement takes a
 * separate path: the alignment is noted after loading or when it is set, and applied when the
 * parent announces a new size.
 */
#include "lib/panels/shape.h"

#include "lib/drawing/draw_background.h"
#include "lib/drawing/draw_shape_painters.h"
#include "lib/drawing/draw_shapes.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/foundation/references/default_sets.h"
#include "lib/foundation/references/set_references.h"
#include "lib/foundation/runtime/link_objects.h"
#include "lib/foundation/runtime/master_messages.h"
#include "lib/groups/group_support.h"
#include "lib/groups/shape_groups.h"
#include "platform/classes/properties.h"
#include "platform/controls/core/menus.h"
#include "platform/graphics/canvas.h"

QZ_DEFINE_CLASS(TQzCustomShape)

QZ_PUBLISHED(TQzShape, TQzCustomShape) {
    // The defaults given here repeat the initial values of the fields in the class declaration, so
    // the two must be changed together.
    prop("Shape", &T::Shape, &T::SetShape).def(shaRoundRect);
    prop("Reflection", &T::Reflection, &T::SetReflection).def(false);
    prop("Orientation", &T::Orientation, &T::SetOrientation).def(sorDefault);
    prop("BorderStyle", &T::BorderStyle, &T::SetBorderStyle).def(bosSingle);
    prop("BorderWidth", &T::BorderWidth, &T::SetBorderWidth).def(1);
    prop("Down", &T::Down, &T::SetDown).def(false);
    prop("Brush", &T::Brush, &T::SetBrush);
    prop("Pen", &T::Pen, &T::SetPen);
    prop("Shadow", &T::Shadow, &T::SetShadow).def(false);
    prop("SetBackGround", &T::SetBackGround, &T::SetSetBackGround);
    prop("SetColBox", &T::SetColBox, &T::SetSetColBox);
    prop("AlignHor", &T::AlignHor, &T::SetAlignHor).def(alhLeft);
    prop("AlignVer", &T::AlignVer, &T::SetAlignVer).def(alvTop);
    prop("HintId", &T::HintId, &T::SetHintId);
    prop("PopupMenu", &T::PopupMenu, &T::SetPopupMenu);
}

// The link is made first because the border colour's handler is bound to it directly, and the
// other handlers reach it through Changed.
TQzCustomShape::TQzCustomShape(TComponent* owner)
    : TGraphicControl(owner), FLink(std::make_unique<TQzLinkEvt>(this, lnkControl)) {
    const TNotifyEvent changed([this](TObject*) { Changed(); });
    FSetBackGround = NewGroupSetBackGround("Dft_BackGround", false, changed);
    FSetColBox = NewGroupSetColor("Dft_ColBox", false, TNotifyEvent(FLink.get(), &TQzLinkEvt::Changed));
    FBrush = std::make_unique<TQzBrush>();
    FBrush->OnChange = changed;
    FPen = std::make_unique<TQzPen>();
    FPen->OnChange = changed;
    FHintId = NewGroupLabel(-1, changed);
    // Set after the references exist, since UpdateState reads FHintId.
    FLink->OnChange = [this](TObject*) { UpdateState(); };
    // The alignment setters skip SaveAlignInfo while loading, so the place is noted here, once
    // position and size have been read.
    FLink->OnLoaded = [this](TObject*) {
        UpdateState();
        SaveAlignInfo(this, FAlignInfo);
    };
    SetBounds(Left(), Top(), 100, 50);
}

// The references go before the link they report to.
TQzCustomShape::~TQzCustomShape() {
    FHintId.reset();
    FPen.reset();
    FBrush.reset();
    FSetColBox.reset();
    FSetBackGround.reset();
    FLink.reset();
}

// A value for which StoreChanged reports no change causes no refresh; the other plain look setters
// work the same way.
void TQzCustomShape::SetShape(TQzShapes value) {
    if (StoreChanged(FShape, value)) Changed();
}

void TQzCustomShape::SetReflection(bool value) {
    if (StoreChanged(FReflection, value)) Changed();
}

void TQzCustomShape::SetOrientation(TQzShapeOrientation value) {
    if (StoreChanged(FOrientation, value)) Changed();
}

void TQzCustomShape::SetBorderStyle(TQzBorderStyle value) {
    if (StoreChanged(FBorderStyle, value)) Changed();
}

void TQzCustomShape::SetBorderWidth(Integer value) {
    if (StoreChanged(FBorderWidth, value)) Changed();
}

void TQzCustomShape::SetDown(bool value) {
    if (StoreChanged(FDown, value)) Changed();
}

// The shape keeps its own brush and pen for life and stores no pointer to the one passed in. The
// refresh comes from their OnChange, not from the setter.
void TQzCustomShape::SetBrush(TQzBrush* value) { FBrush->Assign(value); }
void TQzCustomShape::SetPen(TQzPen* value) { FPen->Assign(value); }

void TQzCustomShape::SetShadow(bool value) {
    if (StoreChanged(FShadow, value)) Changed();
}

void TQzCustomShape::SetSetBackGround(TQzSetBackGround* value) { FSetBackGround->Assign(value); }
void TQzCustomShape::SetSetColBox(TQzSetColor* value) { FSetColBox->Assign(value); }

// There is no test for an equal value: setting the same alignment again notes the current place
// anew. Nothing is repainted, as the look does not depend on it.
void TQzCustomShape::SetAlignHor(TQzAlignHor value) {
    FAlignHor = value;
    if (!IsLoading()) SaveAlignInfo(this, FAlignInfo);
}

void TQzCustomShape::SetAlignVer(TQzAlignVer value) {
    FAlignVer = value;
    if (!IsLoading()) SaveAlignInfo(this, FAlignInfo);
}

void TQzCustomShape::SetHintId(TQzMemoryLabel* value) { FHintId->Assign(value); }

bool TQzCustomShape::IsLoading() const {
    if (ComponentState().Contains(csLoading)) return true;
    // An owner that is not a control is left out, and then only the shape's own state counts.
    const auto* owner = As<TControl>(Owner());
    return owner && owner->ComponentState().Contains(csLoading);
}

void TQzCustomShape::Changed() { FLink->Changed(this); }

// An undefined HintId leaves Hint as it is, so a text set by hand stays.
void TQzCustomShape::UpdateState() {
    if (FHintId->IsDefined()) SetHint(FHintId->GetHint());
    Invalidate();
}

void TQzCustomShape::Loaded() {
    // The inherited part goes first, so that the link's OnLoaded handler meets a component whose
    // own loading is finished.
    TGraphicControl::Loaded();
    FLink->Loaded();
}

void TQzCustomShape::WndProc(TMessage& message) {
    // The message is fully handled here and not passed on. The two false arguments say that
    // neither width nor height is fixed; TQzSinglePanel passes IsFixedWidth and IsFixedHeight in
    // their place.
    if (message.Msg == MasterMessage() && static_cast<Integer>(message.WParam) == mmcParentResized) {
        ApplyAlignHorVer(this, FAlignInfo, FAlignHor, FAlignVer, false, false);
        return;
    }
    TGraphicControl::WndProc(message);
}

void TQzCustomShape::Paint() {
    TCanvas& canvas = *Canvas();
    TRect r = ClientRect();
    if (FSetBackGround->IsDefined()) FillBackGround(canvas, r, FSetBackGround.get());
    // Both looks are taken once, so the shadow and the figure are drawn from the same brush and
    // pen settings.
    const TQzBrushLook brush = FBrush->Look();
    const TQzPenLook pen = FPen->Look();
    if (FShadow) {
        // Makes room for both figures inside the client area. With 100 by 50 pixels the rectangle
        // becomes (1,1,99,49), then (2,2,100,50) for the shadow; the later shift by -2 gives
        // (0,0,98,48) for the figure.
        InflateRect(r, -1, -1);
        OffsetRect(r, 1, 1);
        const TColor shadow = FindDefaultSetColor("Dft_ColShadow")->GetColor();
        // Only a solid or grid brush gets a filled shadow; under the other brush styles just the
        // outline is drawn in the shadow colour.
        const TQzBrushStyle shadowBrush = brush.Style == brsSolid || brush.Style == brsGrid ? brsSolid : brsClear;
        DrawShape(canvas, r, smoFill, FShape, FReflection, FOrientation, shadowBrush, shadow, pesSolid, shadow,
                  pen.Width);
        OffsetRect(r, -2, -2);
    }
    // Comes last so that the figure covers its shadow. Without a shadow the rectangle is still the
    // whole client area.
    DrawPenBrushShape(canvas, r, FBorderStyle, FBorderWidth, FShape, FReflection, FOrientation, FDown, nullptr,
                      FSetColBox.get(), &brush, &pen, true, pen.Width);
}
