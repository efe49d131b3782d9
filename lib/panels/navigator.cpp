/*
 * Builds a bar from an indexed list of elements and keeps them positioned. CreateElements asks the
 * descendant for each control, puts a TBreak where it gets none, and fills the list that gives
 * every element its index. LayoutElements then works in three steps: Slots refreshes and measures
 * the elements, a layout function computes their bounds from plain numbers, and Place writes the
 * bounds back to the controls. Visibility, enabling and click routing go through one access table
 * shared by all bars, whose slots may be empty. Its routing slot must know an element class before
 * a bar creates elements of that class.
 */
#include "lib/panels/navigator.h"

#include "lib/drawing/draw_frames.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/foundation/privileges/privileges_reference.h"
#include "lib/foundation/references/default_sets.h"
#include "lib/foundation/references/set_references.h"
#include "lib/foundation/runtime/link_objects.h"
#include "lib/groups/panel_skins.h"
#include "platform/classes/properties.h"
#include "platform/controls/core/menus.h"

QZ_PUBLISHED(TQzNavigatorBreaks, TPersistent) {
    prop("SetColor", &T::SetColor, &T::SetSetColor);
    prop("Style", &T::Style, &T::SetStyle).def(brs3DBottom);
}
QZ_DEFINE_CLASS(TBreak)

QZ_PUBLISHED(TQzNavigator, TQzCustomPanel) {
    prop("Align", &T::Align, &T::SetAlign).def(alNone);
    prop("AlignHor", &T::AlignHor, &T::SetAlignHor);
    prop("AlignVer", &T::AlignVer, &T::SetAlignVer);
    prop("BevelInner", &T::BevelInner, &T::SetBevelInner).def(besNone);
    prop("BevelOuter", &T::BevelOuter, &T::SetBevelOuter).def(bes3DTop);
    prop("BorderWidth", &T::BorderWidth, &T::SetBorderWidth).def(0);
    // The defaults stated for the margins repeat the values set in the constructor, and those for
    // Spacing, ElementsSize and ElementsAutoSize repeat the field initialisers. Change both places
    // together.
    prop("MarginLeftRight", &T::MarginLeftRight, &T::SetMarginLeftRight).def(2);
    prop("MarginTopBottom", &T::MarginTopBottom, &T::SetMarginTopBottom).def(2);
    prop("Shadow", &T::Shadow, &T::SetShadow).def(false);
    prop("SetBackGround", &T::SetBackGround, &T::SetSetBackGround);
    prop("ILabel", &T::ILabel, &T::SetILabel);
    prop("CaptionId", &T::CaptionId, &T::SetCaptionId);
    prop("Spacing", &T::Spacing, &T::SetSpacing).def(2);
    prop("ElementsAutoSize", &T::ElementsAutoSize, &T::SetElementsAutoSize).def(nasNone);
    prop("ElementsSize", &T::ElementsSize, &T::SetElementsSize).def(22);
    prop("Hint", &T::Hint, &T::SetHint);
    prop("Transparent", &T::Transparent, &T::SetTransparent).def(false);
    prop("PopupMenu", &T::PopupMenu, &T::SetPopupMenu);
    prop("Skin", &T::Skin, &T::SetSkin);
    prop("Privilege", &T::Privilege, &T::SetPrivilege);
    prop("Enabled", &T::Enabled, &T::SetEnabled).def(true);
    prop("Visible", &T::Visible, &T::SetVisible).def(true);
    prop("DragCursor", &T::DragCursor, &T::SetDragCursor).def(crDrag);
    prop("DragMode", &T::DragMode, &T::SetDragMode).def(dmManual);
    prop("Locked", &T::Locked, &T::SetLocked).def(false);
    prop("TabStop", &T::TabStop, &T::SetTabStop).def(false);
    prop("TabOrder", &T::TabOrder, &T::SetTabOrder).def(-1);
    prop("Constraints", &T::Constraints, &T::SetConstraints);
    prop("DragKind", &T::DragKind, &T::SetDragKind).def(dkDrag);
    prop("OnStartDock", &T::OnStartDock);
    prop("OnEndDock", &T::OnEndDock);
    prop("OnClick", &T::OnClick);
    prop("OnDblClick", &T::OnDblClick);
    prop("OnDragDrop", &T::OnDragDrop);
    prop("OnDragOver", &T::OnDragOver);
    prop("OnEndDrag", &T::OnEndDrag);
    prop("OnEnter", &T::OnEnter);
    prop("OnExit", &T::OnExit);
    prop("OnMouseDown", &T::OnMouseDown);
    prop("OnMouseMove", &T::OnMouseMove);
    prop("OnMouseUp", &T::OnMouseUp);
    prop("OnResize", &T::OnResize);
    prop("OnStartDrag", &T::OnStartDrag);
    prop("OnKeyPress", &T::OnKeyPress);
    prop("OnKeyDown", &T::OnKeyDown);
    prop("OnPaint", &T::OnPaint);
}

namespace {

// The table is a local static, built on first use, so code that fills it during start-up does not
// depend on the order in which globals are initialised.
TQzNavigatorElementAccess& ElementAccess() {
    static TQzNavigatorElementAccess access;
    return access;
}

}  // namespace

// Replaces the whole table. To add one element class, pass the result of
// NavigatorElementAccessFor, which keeps the slots filled earlier as a fallback.
void SetNavigatorElementAccess(TQzNavigatorElementAccess access) { ElementAccess() = std::move(access); }
const TQzNavigatorElementAccess& NavigatorElementAccess() { return ElementAccess(); }

// ---------------------------------------------------------------- separators

TQzNavigatorBreaks::TQzNavigatorBreaks() : FSetColor(std::make_unique<TQzSetColor>(FindDefaultSetColor("Dft_ColBox"))) {
    // OnChange is read when the colour changes, not when this hook is made, so the owner may set
    // its handler after construction.
    FSetColor->OnChange = [this](TObject*) {
        if (OnChange) OnChange(this);
    };
}

TQzNavigatorBreaks::~TQzNavigatorBreaks() = default;

void TQzNavigatorBreaks::SetSetColor(TQzSetColor* value) { FSetColor->Assign(value); }

void TQzNavigatorBreaks::SetStyle(TQzBreakStyle value) {
    if (value == FStyle) return;
    FStyle = value;
    if (OnChange) OnChange(this);
}

void TBreak::Paint() {
    // The look comes from the owner, not the parent; CreateElements passes the bar as owner. A
    // separator owned by anything else paints nothing.
    auto* bar = dynamic_cast<TQzNavigator*>(Owner());
    if (!bar) return;
    const TRect rect = ClientRect();
    switch (bar->Breaks()->Style()) {
        case brsNone: break;
        case brsLine: {
            const TColor color = bar->Breaks()->SetColor()->GetColor();
            // The same colour for both edges turns the 3D frame into a flat one.
            DrawFrame3D(*Canvas(), rect, color, color, false);
            break;
        }
        case brs3DTop:
            DrawFrame3D(*Canvas(), rect, DefaultColor("Dft_3DLight"), DefaultColor("Dft_3DShadow"), false);
            break;
        case brs3DBottom:
            DrawFrame3D(*Canvas(), rect, DefaultColor("Dft_3DLight"), DefaultColor("Dft_3DShadow"), true);
            break;
    }
}

// ---------------------------------------------------------------- the bar

TQzNavigator::TQzNavigator(TComponent* owner) : TQzCustomPanel(owner) {
    // Setting the margins can ask for a layout, which ends at once because FElements is still
    // empty.
    SetKeepClientSize(true);
    SetMarginLeftRight(2);
    SetMarginTopBottom(2);
    FBreaks = std::make_unique<TQzNavigatorBreaks>();
    // A new separator look needs no layout, since the space a separator takes does not depend on
    // its style.
    FBreaks->OnChange = [this](TObject* sender) { Link().Changed(sender); };
    TControlStyle style = ControlStyle();
    style.Exclude(csAcceptsControls);
    style.Exclude(csSetCaption);
    SetControlStyle(style);
    SetFullRepaint(true);
}

TQzNavigator::~TQzNavigator() { FBreaks.reset(); }

void TQzNavigator::SetBreaks(TQzNavigatorBreaks* value) {
    FBreaks->SetStyle(value->Style());
    FBreaks->SetSetColor(value->SetColor());
}

void TQzNavigator::SetSpacing(Integer value) {
    // During an update the value is only stored; the next LayoutElements reads it.
    if (value == FSpacing) return;
    FSpacing = value;
    if (!IsUpdating()) LayoutElements();
}

// Only the wrapping layout uses this value, as the height of a row; the stretched layouts take
// their thickness from the bar itself.
void TQzNavigator::SetElementsSize(Integer value) {
    if (value == FElementsSize) return;
    FElementsSize = value;
    if (!IsUpdating()) LayoutElements();
}

void TQzNavigator::SetElementsAutoSize(TQzNavigatorAutoSize value) {
    if (value == FElementsAutoSize) return;
    FElementsAutoSize = value;
    if (!IsUpdating()) LayoutElements();
}

void TQzNavigator::SetAlign(TAlign value) {
    TControl::SetAlign(value);
    // During an update the alignment leaves ElementsAutoSize alone, so a value set for it
    // separately is kept.
    if (IsUpdating()) return;
    // Other alignments leave the mode as it is: a bar moved from alTop to alNone still stretches
    // along its width.
    if (value == alTop || value == alBottom) SetElementsAutoSize(nasHorz);
    else if (value == alLeft || value == alRight) SetElementsAutoSize(nasVert);
}

bool TQzNavigator::GetElementVisible(int index) const {
    // An element the table does not know counts as hidden, so Place gives it empty bounds. The
    // index must lie within 0 to ElementCount() - 1.
    if (!ElementAccess().RequestedVisible) return false;
    return ElementAccess().RequestedVisible(GetElement(index)).value_or(false);
}

void TQzNavigator::SetElementVisible(int index, bool value) {
    // Lays out only when the table accepted the element; otherwise nothing has changed.
    if (ElementAccess().SetVisible && ElementAccess().SetVisible(GetElement(index), value)) LayoutElements();
}

void TQzNavigator::SetElementEnabled(int index, bool value) {
    if (ElementAccess().SetEnabled) ElementAccess().SetEnabled(GetElement(index), value);
}

void TQzNavigator::CreateElements() {
    FElements.clear();
    // One handler serves all elements and finds the index in the sender's Tag, so a descendant
    // must not use Tag for anything else.
    const TNotifyEvent route = [this](TObject* sender) {
        if (auto* element = dynamic_cast<TControl*>(sender)) ElementClick(element->Tag(), sender);
    };
    for (int index = 0; index < GetElementCount(); ++index) {
        TControl* element = CreateElement(index);
        if (!element) element = new TBreak(this);
        // Starts at zero size, so nothing shows at a stray position before the layout. The size a
        // descendant gave in CreateElement is lost here; UpdateElement has to supply it.
        element->SetBounds(0, 0, 0, 0);
        element->SetTag(index);
        element->SetParent(this);
        // Keeps windowed elements such as edits out of the tab order.
        if (auto* windowed = dynamic_cast<TWinControl*>(element)) windowed->SetTabStop(false);
        // The route is handed over only here, so filling the table later does not connect elements
        // that already exist.
        if (ElementAccess().RouteClick) ElementAccess().RouteClick(element, route);
        FElements.push_back(element);
    }
    LayoutElements();
}

std::vector<TQzElementSlot> TQzNavigator::Slots() {
    std::vector<TQzElementSlot> slots;
    for (int index = 0; index < ElementCount(); ++index) {
        TControl* element = GetElement(index);
        TQzElementSlot slot;
        if (dynamic_cast<TBreak*>(element)) {
            // Separators need no size or visibility: the layout functions give them a fixed
            // thickness and decide whether they appear.
            slot.Kind = ekSeparator;
        } else {
            // Must come before the size is read. Place shrinks hidden elements to zero, so an
            // element shown again has only the size UpdateElement gives it.
            UpdateElement(index, element);
            const bool button = ElementAccess().IsSpeedButton && ElementAccess().IsSpeedButton(element);
            slot.Kind = button ? ekSpeedButton : ekOther;
            slot.Shown = GetElementVisible(index);
            slot.Width = element->Width();
            slot.Height = element->Height();
        }
        slots.push_back(slot);
    }
    return slots;
}

void TQzNavigator::Place(const std::vector<TQzElementSlot>& slots) {
    for (size_t i = 0; i < slots.size(); ++i) {
        TControl* element = FElements[i];
        const TRect& r = slots[i].Bounds;
        // Separators are placed whatever their Shown flag says; one the layout dropped arrives
        // with an empty rectangle and disappears that way.
        if (slots[i].Kind == ekSeparator || slots[i].Shown) element->SetBoundsRect(r);
        else element->SetBounds(0, 0, 0, 0);
    }
}

void TQzNavigator::LayoutElements() {
    // Layout requests that arrive before CreateElements has filled the list, or during an update,
    // end here.
    if (IsUpdating() || FElements.empty()) return;
    std::vector<TQzElementSlot> slots = Slots();
    // A snapshot of the bar: the layout functions see only these numbers, so it has to be
    // refreshed after the bar is resized.
    TQzBarMetrics bar{Width(), Height(), GetInsetX(), GetInsetY(), FSpacing, FElementsSize};
    switch (FElementsAutoSize) {
        case nasNone: {
            TSize extent = FlowElements(slots, bar);
            // With an inset of 2, a single element 50 wide gives an extent of 54, so a bar 200
            // wide shrinks to 54. With no element shown the extent is 0 by 0.
            if (extent.cx != Width() || extent.cy != Height()) {
                // The rows depend on the width: lay out again at the new width.
                SetBounds(Left(), Top(), extent.cx, extent.cy);
                // Reads the size back instead of using the extent, because the bar may not have
                // taken exactly the size asked for.
                bar.Width = Width();
                bar.Height = Height();
                extent = FlowElements(slots, bar);
                Place(slots);
                SetBounds(Left(), Top(), extent.cx, extent.cy);
                return;
            }
            Place(slots);
            return;
        }
        case nasHorz: {
            const int width = StretchElementsInRow(slots, bar);
            Place(slots);
            // The width differs when no speed button takes up the slack or when the buttons are
            // held at their minimum. Three buttons in a bar 40 wide, with inset and spacing 2,
            // need 53.
            if (width != Width()) SetWidth(width);
            return;
        }
        case nasVert: {
            const int height = StretchElementsInColumn(slots, bar);
            Place(slots);
            if (height != Height()) SetHeight(height);
            return;
        }
    }
}

void TQzNavigator::UpdateState() {
    // The inherited update runs first, so the elements are measured and placed after the panel has
    // brought its own state up to date.
    inherited::UpdateState();
    LayoutElements();
}
