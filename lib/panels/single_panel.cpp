/*
 * Keeps a windowed panel's look, access and placement in step with its properties, its privilege
 * and its parent. Setters store a value and call Changed; reference objects get there through the
 * link. Outside an update and with a window present, Changed runs UpdateState, which recomputes
 * enabled and visible state, frame, shadow and layout, then tells children and descendants.
 * FEnabled and FVisible hold what was asked for, while the inherited properties hold what
 * privilege and parent allow. The panel also keeps a list of paint elements, which it frees at its
 * end.
 */
#include "lib/panels/single_panel.h"

#include <algorithm>

#include "lib/application/application.h"
#include "lib/drawing/draw_parent_background.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/foundation/privileges/privileges_package.h"
#include "lib/foundation/privileges/privileges_reference.h"
#include "lib/foundation/references/default_sets.h"
#include "lib/foundation/references/set_references.h"
#include "lib/foundation/runtime/link_objects.h"
#include "lib/foundation/runtime/master_messages.h"
#include "platform/classes/properties.h"
#include "platform/controls/core/form.h"
#include "platform/controls/stock/shape.h"
#include "platform/windows/windows.h"

QZ_DEFINE_CLASS(TQzSinglePanel)

TQzSinglePanel::TQzSinglePanel(TComponent* owner) : TCustomPanel(owner) { Construct(); }

// The flags must be set in the initialiser list, since Construct already reads FEditBackground to
// pick the default background.
TQzSinglePanel::TQzSinglePanel(TComponent* owner, bool ncBorders, bool editBackground, bool focusFrame)
    : TCustomPanel(owner), FEditBackground(editBackground), FNCBorders(ncBorders), FFocusFrame(focusFrame) {
    Construct();
}

void TQzSinglePanel::Construct() {
    // The link starts the library, which makes the default sets the
    // references below fall back on.
    FLink = std::make_unique<TQzLinkEvt>(this, lnkControl);
    SetParentColor(false);
    SetParentFont(false);
    SetParentShowHint(false);
    SetBorderStyle(bsNone);
    // The qualified call turns off the inherited bevel; the panel's own SetBevelOuter stores a
    // different bevel field, which counts in the insets.
    TCustomPanel::SetBevelOuter(bvNone);
    SetShowHint(true);
    TControlStyle style = ControlStyle();
    // Without csOpaque the parent's area below is not taken as fully covered, which a transparent
    // panel depends on.
    style.Exclude(csOpaque);
    style.Include(csSetCaption);
    SetControlStyle(style);

    const TNotifyEvent changed = [this](TObject* sender) { FLink->Changed(sender); };
    FSetBackGround = std::make_unique<TQzSetBackGround>(
        FindDefaultSetBackGround(FEditBackground ? "Dft_EdBackGround" : "Dft_BackGround"), true);
    FSetBackGround->OnChange = changed;
    FPrivilege = std::make_unique<TQzPrivilege>();
    // The privilege has a handler of its own because its change must also reach AccessChanged.
    FPrivilege->OnChange = [this](TObject*) { PrivilegeChanged(); };
    FCaptionId = std::make_unique<TQzMemoryLabel>("", false, -1);
    FCaptionId->OnChange = changed;
    FSetColBox = std::make_unique<TQzSetColor>(FindDefaultSetColor("Dft_ColBox"));
    FSetColBox->OnChange = changed;
    // Both box colours fall back on the same default set, so they differ only once one of them is
    // given another.
    FSetColSelBox = std::make_unique<TQzSetColor>(FindDefaultSetColor("Dft_ColBox"));
    FSetColSelBox->OnChange = changed;

    // The link's handlers come last, as they lead to UpdateState, which reads the references made
    // above.
    FLink->OnChange = [this](TObject*) { LinkChange(); };
    FLink->OnNotify = [this](Integer code, void* data) { LinkNotify(code, data); };
    FLink->OnLoaded = [this](TObject*) { LinkLoaded(); };
}

TQzSinglePanel::~TQzSinglePanel() {
    // RemovePaintControl drops the whole list together with its last element, so the loop has to
    // test the pointer again on each round.
    if (FPaintControls) {
        // Each element leaves the list as it is freed.
        while (FPaintControls && !FPaintControls->empty()) delete FPaintControls->back();
    }
    FPaintControls.reset();
    // The references go before the link, because their change handlers use FLink without testing
    // it.
    FSetColSelBox.reset();
    FSetColBox.reset();
    FCaptionId.reset();
    FPrivilege.reset();
    FSetBackGround.reset();
    // Children still being freed by the inherited destructor may ask this
    // panel for its state; without a link they get plain answers.
    FLink.reset();
}

// ---------------------------------------------------------------- update protocol

void TQzSinglePanel::BeginUpdate() { FLink->BeginUpdate(); }
void TQzSinglePanel::EndUpdate() { FLink->EndUpdate(); }
// Asks through a helper that is handed the pointer, not through FLink itself, since the link may
// already be gone during destruction. BeginUpdate and EndUpdate do need a live link.
bool TQzSinglePanel::IsUpdating() const { return IsLinkUpdating(FLink.get()); }

// During an update, or before the window exists, nothing is refreshed and this method keeps no
// note of the call.
void TQzSinglePanel::Changed() {
    if (!IsUpdating() && HandleAllocated()) UpdateState();
}

void TQzSinglePanel::LinkChange() { Changed(); }

void TQzSinglePanel::LinkLoaded() {
    // Called directly and not through Changed, so the state is set after loading even when there
    // is no window yet. The alignment is noted afterwards, from the resulting place.
    UpdateState();
    SaveAlignInfo(this, FAlignInfo);
}

// A privilege alters the answers of IsAllowed, IsReadOnly and IsVisibleByPrivilege, so
// AccessChanged is called besides the refresh, as it is for Enabled and ReadOnly.
void TQzSinglePanel::PrivilegeChanged() {
    FLink->Change();
    AccessChanged();
}

void TQzSinglePanel::Loaded() {
    inherited::Loaded();
    FLink->Loaded();
}

// ---------------------------------------------------------------- setters

void TQzSinglePanel::SetAlignHor(TQzAlignHor value) {
    // Equal values are not filtered out: setting the alignment again outside an update notes the
    // panel's current place anew.
    FAlignHor = value;
    if (!IsUpdating()) SaveAlignInfo(this, FAlignInfo);
}

void TQzSinglePanel::SetAlignVer(TQzAlignVer value) {
    FAlignVer = value;
    if (!IsUpdating()) SaveAlignInfo(this, FAlignInfo);
}

// Keeps the inner width when the inset changes. The inset lies on both sides, so the difference
// counts twice: going from 2 to 5 widens a panel of 100 to 106.
void TQzSinglePanel::ChangeInsetX(int oldInset) {
    if (FKeepClientSize && !IsUpdating()) SetWidth(Width() + 2 * (GetInsetX() - oldInset));
}

void TQzSinglePanel::ChangeInsetY(int oldInset) {
    if (FKeepClientSize && !IsUpdating()) SetHeight(Height() + 2 * (GetInsetY() - oldInset));
}

void TQzSinglePanel::SetBevelInner(TQzBevelStyle value) {
    if (value == FBevelInner) return;
    // The old inset has to be read before the field is stored, as ChangeInsetX compares it with
    // the new one.
    const int oldInset = GetInsetX();
    FBevelInner = value;
    ChangeInsetX(oldInset);
    Changed();
}

void TQzSinglePanel::SetBevelOuter(TQzBevelStyle value) {
    if (value == FBevelOuter) return;
    const int oldInset = GetInsetX();
    FBevelOuter = value;
    ChangeInsetX(oldInset);
    Changed();
}

// The border width enters the inset only with an inner bevel; without one the difference is zero
// and the panel keeps its width.
void TQzSinglePanel::SetBorderWidth(int value) {
    if (value == FBorderWidth) return;
    const int oldInset = GetInsetX();
    FBorderWidth = value;
    ChangeInsetX(oldInset);
    Changed();
}

void TQzSinglePanel::SetMarginLeftRight(int value) {
    // Clamped before the comparison, so a negative value on a zero margin counts as no change.
    value = std::max(value, 0);
    if (value == FMarginLeftRight) return;
    const int oldInset = GetInsetX();
    FMarginLeftRight = value;
    ChangeInsetX(oldInset);
    Changed();
}

void TQzSinglePanel::SetMarginTopBottom(int value) {
    value = std::max(value, 0);
    if (value == FMarginTopBottom) return;
    const int oldInset = GetInsetY();
    FMarginTopBottom = value;
    ChangeInsetY(oldInset);
    Changed();
}

namespace {
// Margins are never negative.
bool StoreMargin(int& field, int value) {
    // The result tells whether a refresh is due. With a field of 0, a value of -3 becomes 0 and
    // gives false.
    value = std::max(value, 0);
    if (value == field) return false;
    field = value;
    return true;
}
}  // namespace

// The four one-sided margins are not part of GetInsetX or GetInsetY. They only move the edges in
// AdjustInnerRect, so FKeepClientSize never resizes the panel for them.
void TQzSinglePanel::SetMarginLeft(int value) {
    if (StoreMargin(FMarginLeft, value)) Changed();
}
void TQzSinglePanel::SetMarginTop(int value) {
    if (StoreMargin(FMarginTop, value)) Changed();
}
void TQzSinglePanel::SetMarginRight(int value) {
    if (StoreMargin(FMarginRight, value)) Changed();
}
void TQzSinglePanel::SetMarginBottom(int value) {
    if (StoreMargin(FMarginBottom, value)) Changed();
}

void TQzSinglePanel::SetShadow(bool value) {
    if (value == FShadow) return;
    FShadow = value;
    Changed();
}

void TQzSinglePanel::SetTransparent(bool value) {
    if (value == FTransparent) return;
    FTransparent = value;
    Changed();
}

// These setters keep the panel's own objects and store no pointer passed in; a refresh comes from
// the OnChange handlers set in Construct.
void TQzSinglePanel::SetSetBackGround(TQzSetBackGround* value) { FSetBackGround->Assign(value); }
void TQzSinglePanel::SetPrivilege(TQzPrivilege* value) { FPrivilege->Assign(value); }
void TQzSinglePanel::SetCaptionId(TQzMemoryLabel* value) { FCaptionId->Assign(value); }
void TQzSinglePanel::SetSetColBox(TQzSetColor* value) { FSetColBox->Assign(value); }
void TQzSinglePanel::SetSetColSelBox(TQzSetColor* value) { FSetColSelBox->Assign(value); }

void TQzSinglePanel::SetVisible(bool value) {
    if (value == FVisible) return;
    FVisible = value;
    // At design time the value is passed straight on, because IsVisibleByPrivilege answers true
    // there whatever FVisible says.
    TControl::SetVisible(Designing() ? value : IsVisibleByPrivilege());
    Changed();
}

void TQzSinglePanel::SetEnabled(bool value) {
    if (value == FEnabled) return;
    FEnabled = value;
    // The inherited state gets the combined answer, so setting True may still leave the control
    // disabled by its parent or privilege.
    TControl::SetEnabled(IsAllowed());
    Changed();
    if (!IsUpdating()) AccessChanged();
}

void TQzSinglePanel::SetReadOnly(bool value) {
    if (value == FReadOnly) return;
    FReadOnly = value;
    Changed();
    // AccessChanged is held back during an update, here as in SetEnabled.
    if (!IsUpdating()) AccessChanged();
}

// ---------------------------------------------------------------- derived values

int TQzSinglePanel::GetInsetX() const {
    // With both bevels, a border width of 2 and a margin of 4 the inset is 1 + 3 + 4 = 8; without
    // the inner bevel the border width drops out and 5 remains.
    return (FBevelOuter != besNone ? 1 : 0) + (FBevelInner != besNone ? FBorderWidth + 1 : 0) + FMarginLeftRight;
}

int TQzSinglePanel::GetInsetY() const {
    return (FBevelOuter != besNone ? 1 : 0) + (FBevelInner != besNone ? FBorderWidth + 1 : 0) + FMarginTopBottom;
}

// A transparent panel asks its parent what to paint. The query starts with the global default,
// which stays the answer when no parent is asked or none fills in another. It lives on the stack,
// so the receiver must answer during the call and not keep its address.
TQzSetBackGround* TQzSinglePanel::GetEffectiveBackGround() {
    if (!FTransparent) return FSetBackGround.get();
    TQzBackGroundQuery query{GlobalDefaultSetBackGround(), Parent(), false};
    // A panel lying directly on a form in the designer does not ask the form and shows the default
    // background.
    const bool designedOnForm = Designing() && dynamic_cast<TCustomForm*>(Parent());
    if (Parent() && !designedOnForm) SendMasterMessage(Parent(), mmcBackGroundQuery, reinterpret_cast<LPARAM>(&query));
    return query.SetBackGround;
}

// A panel without a parent is never allowed, nor is one whose parent answers that it is disabled.
// From privilege level 2 up nothing more is asked. Below that the application's privileges must
// exist and must not demand that read-only controls be disabled.
bool TQzSinglePanel::IsAllowed() {
    if (!FEnabled || !Parent() || SendMasterMessage(Parent(), mmcParentDisabled, 0) != 0) return false;
    if (FPrivilege->Level() >= 2) return true;
    TQzCApplication* application = GetCApplication();
    return application && application->Privileges() && !application->Privileges()->ReadStateDisableControl();
}

// Being allowed does not mean being writable: at level 1 IsAllowed can be true, yet the panel is
// still read-only.
bool TQzSinglePanel::IsReadOnly() { return FReadOnly || !IsAllowed() || FPrivilege->Level() < 2; }

bool TQzSinglePanel::IsVisibleByPrivilege() const {
    if (Designing()) return true;
    // Levels other than 1 and 2 hide the panel at run time even when FVisible is set.
    return FVisible && (FPrivilege->Level() == 1 || FPrivilege->Level() == 2);
}

bool TQzSinglePanel::NeedsShadow() const { return FShadow && (Designing() || FVisible); }

// ---------------------------------------------------------------- state

void TQzSinglePanel::UpdateState() {
    // In the designer the inherited states are left alone, so that a disabled or hidden panel can
    // still be worked on.
    if (!Designing()) {
        TControl::SetEnabled(IsAllowed());
        TControl::SetVisible(IsVisibleByPrivilege());
    }
    // While a deferred load runs, the frame, the children and SizeChanged are left out. The
    // notified size is then not updated either, so NotifySize still sees a difference later.
    const bool loadRunning = !Designing() && DeferredLoadRunning();
    // Borders in the non-client area are recalculated by Windows only when SWP_FRAMECHANGED asks
    // for it; the other flags keep size, position, order and activation as they are.
    if (!loadRunning && HandleAllocated() && FNCBorders)
        SetWindowPos(Handle(), nullptr, 0, 0, 0, 0,
                     SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_FRAMECHANGED | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
    if (NeedsShadow()) UpdateShadow();
    else FreeShadow();
    Realign();
    Invalidate();
    if (loadRunning) return;
    NotifyTransparentChildren();
    // Called even at an unchanged size, since insets may have changed. The size is noted
    // afterwards, so one altered by SizeChanged itself counts as already told.
    SizeChanged(Width(), Height());
    FNotifiedWidth = Width();
    FNotifiedHeight = Height();
}

void TQzSinglePanel::UpdateShadow() {
    // A shadow already in place is left untouched. It has the panel's size and lies 3 pixels right
    // and below: a panel at (10,20) has it at (13,23).
    if (FShadowShape && FShadowShape->Left() == Left() + 3 && FShadowShape->Top() == Top() + 3 &&
        FShadowShape->Width() == Width() && FShadowShape->Height() == Height())
        return;
    if (!FShadowShape) {
        // The panel owns the shape, but its parent is the panel's parent: inside the panel it
        // would be clipped to the panel's area.
        FShadowShape = new TShape(this);
        FShadowShape->SendToBack();
        const TColor shadow = FindDefaultSetColor("Dft_ColShadow")->GetColor();
        FShadowShape->Brush()->SetColor(shadow);
        FShadowShape->Pen()->SetColor(shadow);
    }
    FShadowShape->SetBounds(Left() + 3, Top() + 3, Width(), Height());
    FShadowShape->SetParent(Parent());
    FShadowShape->SendToBack();
    FShadowShape->SetVisible(true);
}

void TQzSinglePanel::FreeShadow() {
    delete FShadowShape;
    // Cleared so that UpdateShadow makes a new shape when the shadow is wanted again.
    FShadowShape = nullptr;
}

void TQzSinglePanel::NotifyTransparentChildren() {
    // Each windowed child gets the message, transparent or not. Children without a window are
    // painted by the panel and so follow its own repaint.
    for (int i = 0; i < ControlCount(); ++i)
        if (auto* child = dynamic_cast<TWinControl*>(Controls(i))) SendMasterMessage(child, mmcBackGroundChanged, 0);
}

void TQzSinglePanel::ApplyAlign() {
    ApplyAlignHorVer(this, FAlignInfo, FAlignHor, FAlignVer, IsFixedWidth(), IsFixedHeight());
}

void TQzSinglePanel::NotifySize(int width, int height) {
    if (!HandleAllocated() || (width == FNotifiedWidth && height == FNotifiedHeight)) return;
    // Noted before the call, so that a nested NotifySize with the same size returns at once.
    FNotifiedWidth = width;
    FNotifiedHeight = height;
    SizeChanged(width, height);
}

void TQzSinglePanel::AdjustInnerRect(TRect& rect) {
    // The insets apply to both sides, the single margins to one. From (0,0,100,50), insets of 5
    // and 3 and a left margin of 2 give (7,3,95,47).
    InflateRect(rect, -GetInsetX(), -GetInsetY());
    rect.Left += FMarginLeft;
    rect.Top += FMarginTop;
    rect.Right -= FMarginRight;
    rect.Bottom -= FMarginBottom;
}

bool TQzSinglePanel::NeedsFullRepaint() { return FFullRepaint; }

// ---------------------------------------------------------------- paint elements

void TQzSinglePanel::AddPaintControl(TQzPaintControl* element) {
    // Nil and elements already listed are ignored, so no element is freed twice by the destructor,
    // which deletes those still listed.
    if (!element) return;
    if (!FPaintControls) FPaintControls = std::make_unique<std::vector<TQzPaintControl*>>();
    auto& list = *FPaintControls;
    if (std::find(list.begin(), list.end(), element) != list.end()) return;
    list.push_back(element);
    element->SetParentPanel(this);
}

void TQzSinglePanel::RemovePaintControl(TQzPaintControl* element) {
    if (FPaintControls) {
        auto& list = *FPaintControls;
        list.erase(std::remove(list.begin(), list.end(), element), list.end());
        // An empty list is given up entirely; the local reference is invalid after that.
        if (list.empty()) FPaintControls.reset();
    }
    // The link back is cleared only if it still points here, so an element that has moved to
    // another panel keeps its new one.
    if (element && element->ParentPanel() == this) element->SetParentPanel(nullptr);
}
