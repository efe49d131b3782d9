/*
 * Keeps a ruler's settings and fits its thickness to its bands. A setter typically stores its
 * value, clamped or converted where needed, and then asks for a repaint or reports a change.
 * AdjustLayout and UpdateState both end in AutoSize, which measures the label font and sets the
 * width of a side ruler or the height of a top or bottom one. Painting places the bands by the
 * label height stored there, so sizing has to come first. The hair line goes its own way: moving
 * it inverts pixels on screen without a repaint.
 */
#include "lib/bars/ruler.h"

#include <algorithm>

#include "lib/bars/ruler_scale.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/foundation/privileges/privileges_reference.h"
#include "lib/foundation/references/message_texts.h"
#include "lib/foundation/references/set_references.h"
#include "lib/foundation/runtime/link_objects.h"
#include "lib/groups/group_support.h"
#include "lib/groups/panel_skins.h"
#include "lib/groups/text_groups.h"
#include "platform/classes/class_registry.h"
#include "platform/classes/properties.h"
#include "platform/controls/core/menus.h"
#include "platform/controls/core/screen.h"
#include "platform/graphics/canvas.h"
#include "platform/rtl/numeric.h"

QZ_DEFINE_CLASS(TQzCustomRuler)

QZ_PUBLISHED(TQzRuler, TQzCustomRuler) {
    // The defaults of the ruler's own settings repeat the field initialisers in the header, such
    // as 100 for Zoom and -1 for HairLinePos, so change both together.
    prop("Units", &T::Units, &T::SetUnits).def(ruuCentimeter);
    prop("Zoom", &T::Zoom, &T::SetZoom).def(100);
    prop("Offset", &T::Offset, &T::SetOffset).def(0.0);
    prop("ScaleMargin", &T::ScaleMargin, &T::SetScaleMargin).def(0);
    prop("Position", &T::Position, &T::SetPosition).def(rupTop);
    prop("TopZoneHeight", &T::TopZoneHeight, &T::SetTopZoneHeight).def(10);
    prop("TickZoneHeight", &T::TickZoneHeight, &T::SetTickZoneHeight).def(7);
    prop("TickZoneMarginBottom", &T::TickZoneMarginBottom, &T::SetTickZoneMarginBottom).def(0);
    prop("ScaleBackGround", &T::ScaleBackGround, &T::SetScaleBackGround);
    prop("TickColor", &T::TickColor, &T::SetTickColor);
    prop("TickScaleColor", &T::TickScaleColor, &T::SetTickScaleColor);
    prop("Text", &T::Text, &T::SetText);
    prop("Options", &T::Options, &T::SetOptions);
    prop("HairLine", &T::HairLine, &T::SetHairLine).def(false);
    prop("HairLinePos", &T::HairLinePos, &T::SetHairLinePos).def(-1);
    prop("HairLineStyle", &T::HairLineStyle, &T::SetHairLineStyle).def(hlsLine);
    prop("Align", &T::Align, &T::SetAlign);
    prop("AlignHor", &T::AlignHor, &T::SetAlignHor).def(alhLeft);
    prop("AlignVer", &T::AlignVer, &T::SetAlignVer).def(alvTop);
    prop("MarginTopBottom", &T::MarginTopBottom, &T::SetMarginTopBottom).def(0);
    prop("MarginLeftRight", &T::MarginLeftRight, &T::SetMarginLeftRight).def(0);
    prop("BevelInner", &T::BevelInner, &T::SetBevelInner).def(besNone);
    prop("BevelOuter", &T::BevelOuter, &T::SetBevelOuter).def(bes3DTop);
    prop("BorderWidth", &T::BorderWidth, &T::SetBorderWidth).def(0);
    prop("SetBackGround", &T::SetBackGround, &T::SetSetBackGround);
    prop("CaptionId", &T::CaptionId, &T::SetCaptionId);
    prop("FullRepaint", &T::FullRepaint, &T::SetFullRepaint).def(false);
    prop("Transparent", &T::Transparent, &T::SetTransparent).def(false);
    prop("Hint", &T::Hint, &T::SetHint);
    prop("PopupMenu", &T::PopupMenu, &T::SetPopupMenu);
    prop("Skin", &T::Skin, &T::SetSkin);
    prop("Privilege", &T::Privilege, &T::SetPrivilege);
    prop("Enabled", &T::Enabled, &T::SetEnabled).def(true);
    prop("Visible", &T::Visible, &T::SetVisible).def(true);
    prop("Locked", &T::Locked, &T::SetLocked).def(false);
    prop("TabStop", &T::TabStop, &T::SetTabStop).def(false);
    prop("TabOrder", &T::TabOrder, &T::SetTabOrder).def(-1);
    prop("Constraints", &T::Constraints, &T::SetConstraints);
    prop("DragCursor", &T::DragCursor, &T::SetDragCursor).def(crDrag);
    prop("DragMode", &T::DragMode, &T::SetDragMode).def(dmManual);
    prop("DragKind", &T::DragKind, &T::SetDragKind).def(dkDrag);
    prop("OnClick", &T::OnClick);
    prop("OnDblClick", &T::OnDblClick);
    prop("OnEnter", &T::OnEnter);
    prop("OnExit", &T::OnExit);
    prop("OnMouseDown", &T::OnMouseDown);
    prop("OnMouseMove", &T::OnMouseMove);
    prop("OnMouseUp", &T::OnMouseUp);
    prop("OnResize", &T::OnResize);
    prop("OnDragDrop", &T::OnDragDrop);
    prop("OnDragOver", &T::OnDragOver);
    prop("OnEndDrag", &T::OnEndDrag);
    prop("OnStartDrag", &T::OnStartDrag);
}

namespace {

// Static initialisation runs this lambda for its side effect, the registration of TQzRuler; the
// bool only gives it something to initialise.
const bool rulerRegistered = [] {
    RegisterClasses({TQzRuler::StaticClass()});
    return true;
}();

// The "System" labels of the units' names, in the order of TQzUnit.
constexpr Integer RulerUnitLabels[] = {124, 125, 123, 122};

}  // namespace

TQzCustomRuler::TQzCustomRuler(TComponent* owner) : TQzBasePanelSkin(owner) {
    // One handler serves all four setting groups, so a change in any of them reaches
    // Link().Changed. It captures this, which holds because the ruler owns the groups.
    const TNotifyEvent changed = [this](TObject* sender) { Link().Changed(sender); };
    FScaleBackGround = NewGroupSetBackGround("Dft_EdBackGround", true, changed);
    FTickColor = NewGroupSetColor("Dft_ColText", true, changed);
    FTickScaleColor = NewGroupSetColor("Dft_ColText", true, changed);
    FText = std::make_unique<TQzBasicText>(this);
    FText->OnChange = changed;
    TControlStyle style = ControlStyle();
    style.Exclude(csAcceptsControls);
    style.Exclude(csSetCaption);
    SetControlStyle(style);
}

// Defined here because the header only forward-declares the group types, and unique_ptr needs them
// complete to delete them.
TQzCustomRuler::~TQzCustomRuler() = default;

// ---------------------------------------------------------------- settings

void TQzCustomRuler::SetUnits(TQzUnit value) {
    if (value == FUnits) return;
    // Convert while FUnits still names the old unit: an offset of 2.54 centimetres becomes 1 inch,
    // so the scale stays where it was.
    FOffset = double(ConvertUnits(FUnits, value, FOffset));
    FUnits = value;
    Invalidate();
}

void TQzCustomRuler::SetZoom(Integer value) {
    // A zoom of 0 or less would run the ticks backwards without end.
    FZoom = value <= 0 ? 100 : value;
    Invalidate();
}

void TQzCustomRuler::SetOffset(double value) {
    FOffset = value;
    Invalidate();
}

void TQzCustomRuler::SetScaleMargin(Integer value) {
    FScaleMargin = value;
    Invalidate();
}

void TQzCustomRuler::SetPosition(TQzRulerPosition value) {
    FPosition = value;
    // The position decides whether width or height is the thickness, so the ruler is resized
    // before it repaints. During an update this step is left to a later AdjustLayout or
    // UpdateState.
    if (!IsUpdating()) AutoSize();
    Invalidate();
}

void TQzCustomRuler::SetTopZoneHeight(Integer value) {
    // Negative heights become 0, which keeps the band edges in ascending order for the painter.
    FTopZoneHeight = std::max<Integer>(value, 0);
    Changed();
}

void TQzCustomRuler::SetTickZoneHeight(Integer value) {
    FTickZoneHeight = std::max<Integer>(value, 0);
    Changed();
}

void TQzCustomRuler::SetTickZoneMarginBottom(Integer value) {
    FTickZoneMarginBottom = std::max<Integer>(value, 0);
    Changed();
}

void TQzCustomRuler::SetScaleBackGround(TQzSetBackGround* value) {
    // The owned object stays and takes the settings through Assign, so pointers handed out by
    // ScaleBackGround() remain valid. Null and the object itself are ignored.
    if (value && value != FScaleBackGround.get()) FScaleBackGround->Assign(value);
}

void TQzCustomRuler::SetTickColor(TQzSetColor* value) {
    if (value && value != FTickColor.get()) FTickColor->Assign(value);
}

void TQzCustomRuler::SetTickScaleColor(TQzSetColor* value) {
    if (value && value != FTickScaleColor.get()) FTickScaleColor->Assign(value);
}

void TQzCustomRuler::SetText(TQzBasicText* value) {
    if (value && value != FText.get()) FText->Assign(value);
}

void TQzCustomRuler::SetOptions(TQzRulerOptions value) {
    FOptions = value;
    Changed();
}

void TQzCustomRuler::SetHairLine(bool value) {
    FHairLine = value;
    Invalidate();
}

void TQzCustomRuler::SetHairLineStyle(TQzHairLineStyle value) {
    // A line on screen was inverted in the old shape. The repaint clears it and resets the
    // position, so the next move starts in the new style.
    FHairLineStyle = value;
    Invalidate();
}

void TQzCustomRuler::SetHairLinePos(Integer value) {
    if (value == FHairLinePos) return;
    // During an update or without a window nothing is inverted; only the number is kept.
    if (IsUpdating() || !HandleAllocated()) {
        FHairLinePos = value;
        return;
    }
    // Inverting the same pixels twice restores them: the first call removes the old line while
    // FHairLinePos still holds its place, the second draws the new one. After a paint the old
    // position is -1 and the first call does nothing.
    DrawHairLine();
    FHairLinePos = value;
    DrawHairLine();
}

// ---------------------------------------------------------------- scale

Extended TQzCustomRuler::PixelsToUnits(Integer pixels) const {
    // This measures a distance, not a place on the scale, so Offset and ScaleMargin play no part.
    // Trunc turns 12.7 pixels into 12.
    const Extended units = PixelsToRulerUnits(pixels, FUnits, FZoom, 0);
    return FUnits == ruuPixel ? Extended(Trunc(units)) : units;
}

Extended TQzCustomRuler::TickStep() const {
    return RulerTickStep(FUnits, FZoom, Screen ? Screen->PixelsPerInch() : 96);
}

Extended TQzCustomRuler::OffsetPixels() const {
    // The offset is a length at 100 percent and grows with the zoom: one that converts to 100
    // pixels scrolls by 150 at zoom 150.
    return ConvertUnits(FUnits, ruuPixel, FOffset) * Extended(FZoom) / 100;
}

String TQzCustomRuler::GetUnitCaption() const { return SystemLabelCaption(RulerUnitLabels[FUnits]); }

// ---------------------------------------------------------------- thickness

void TQzCustomRuler::AutoSize() {
    // Should a setter below lead back here through AdjustLayout, the flag makes the nested call
    // return at once. TSizingEnd clears it on every way out, exceptions included.
    if (FSizing) return;
    FSizing = true;
    struct TSizingEnd {
        bool& Flag;
        ~TSizingEnd() { Flag = false; }
    } sizingEnd{FSizing};
    if (Align() == alClient) SetAlign(alTop);
    // TextHeight measures with the canvas font, so the label font must be assigned first.
    Canvas()->Font()->Assign(FText->SetFont()->GetFont());
    FLabelZoneHeight = Canvas()->TextHeight("0") + 1;
    // With a text height of 13 the label band is 14 and the default bands total 10 + 14 + 7 = 31;
    // an inset of 1 and no margin then give a thickness of 33.
    const Integer bands = FTopZoneHeight + FLabelZoneHeight + FTickZoneHeight;
    if (Vertical()) {
        // The test relies on enum order: alhLeftRight and every value after it fall back to
        // alhLeft.
        if (AlignHor() >= alhLeftRight) SetAlignHor(alhLeft);
        const Integer width = 2 * GetInsetX() + bands + MarginLeftRight();
        if (width != Width()) SetWidth(width);
    } else {
        if (AlignVer() >= alvTopBottom) SetAlignVer(alvTop);
        const Integer height = 2 * GetInsetY() + bands + MarginTopBottom();
        if (height != Height()) SetHeight(height);
    }
}

void TQzCustomRuler::AdjustLayout() {
    TQzBasePanelSkin::AdjustLayout();
    AutoSize();
}

void TQzCustomRuler::UpdateState() {
    TQzBasePanelSkin::UpdateState();
    AutoSize();
}
