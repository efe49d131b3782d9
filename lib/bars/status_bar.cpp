/*
 * Runs a status bar's settings and keeps its panels in step with outside events. Changes in the
 * owned image, text and key-label objects go to Link().Changed, while the bar's own numeric
 * settings call Changed. Layout and state passes run the inherited work first and finish in
 * Relayout. Notifications about lock keys restart the live value of matching panels, and the
 * application hint is copied into panels that follow it. The bar is a registered hint listener
 * from the end of its constructor to the start of its destructor.
 */
#include "lib/bars/status_bar.h"

#include "lib/controls/lock_key_watch.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/foundation/privileges/privileges_reference.h"
#include "lib/foundation/references/set_references.h"
#include "lib/foundation/runtime/link_objects.h"
#include "lib/foundation/runtime/master_messages.h"
#include "lib/groups/control_groups.h"
#include "lib/groups/control_text_groups.h"
#include "lib/groups/group_support.h"
#include "platform/classes/properties.h"
#include "platform/controls/core/application.h"
#include "platform/controls/core/menus.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/canvas_lock.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/keys.h"

QZ_DEFINE_CLASS(TQzCustomStatusBar)

QZ_PUBLISHED(TQzStatusBar, TQzCustomStatusBar) {
    // The defaults for Align and BevelOuter agree with what the constructor sets; change them
    // together.
    prop("Align", &T::Align, &T::SetAlign).def(alBottom);
    prop("AlignHor", &T::AlignHor, &T::SetAlignHor).def(alhLeft);
    prop("AlignVer", &T::AlignVer, &T::SetAlignVer).def(alvTop);
    prop("Images", &T::Images, &T::SetImages);
    prop("Texts", &T::Texts, &T::SetTexts);
    prop("Panels", &T::Panels, &T::SetPanels);
    prop("MarginLeft", &T::MarginLeft, &T::SetMarginLeft).def(0);
    prop("MarginTop", &T::MarginTop, &T::SetMarginTop).def(2);
    prop("MarginRight", &T::MarginRight, &T::SetMarginRight).def(0);
    prop("MarginBottom", &T::MarginBottom, &T::SetMarginBottom).def(0);
    prop("Spacing", &T::Spacing, &T::SetSpacing).def(2);
    prop("InternalLeftRight", &T::InternalLeftRight, &T::SetInternalLeftRight).def(0);
    prop("InternalTopBottom", &T::InternalTopBottom, &T::SetInternalTopBottom).def(0);
    prop("SizeGrip", &T::SizeGrip, &T::SetSizeGrip).def(true);
    prop("SetBackGround", &T::SetBackGround, &T::SetSetBackGround);
    prop("Transparent", &T::Transparent, &T::SetTransparent).def(false);
    prop("Hint", &T::Hint, &T::SetHint).def("");
    prop("ShowHint", &T::ShowHint, &T::SetShowHint);
    prop("CaptionId", &T::CaptionId, &T::SetCaptionId);
    prop("BevelInner", &T::BevelInner, &T::SetBevelInner).def(besNone);
    prop("BevelOuter", &T::BevelOuter, &T::SetBevelOuter).def(besNone);
    prop("BorderWidth", &T::BorderWidth, &T::SetBorderWidth).def(0);
    prop("PopupMenu", &T::PopupMenu, &T::SetPopupMenu);
    prop("Privilege", &T::Privilege, &T::SetPrivilege);
    prop("Visible", &T::Visible, &T::SetVisible).def(true);
    prop("Enabled", &T::Enabled, &T::SetEnabled).def(true);
    prop("ReadOnly", &T::ReadOnly, &T::SetReadOnly).def(false);
    prop("Locked", &T::Locked, &T::SetLocked).def(false);
    prop("DragCursor", &T::DragCursor, &T::SetDragCursor).def(crDrag);
    prop("DragMode", &T::DragMode, &T::SetDragMode).def(dmManual);
    prop("TabStop", &T::TabStop, &T::SetTabStop).def(false);
    prop("TabOrder", &T::TabOrder, &T::SetTabOrder).def(-1);
    prop("Constraints", &T::Constraints, &T::SetConstraints);
    prop("DragKind", &T::DragKind, &T::SetDragKind).def(dkDrag);
    prop("OnStartDock", &T::OnStartDock);
    prop("OnEndDock", &T::OnEndDock);
    prop("OnClickPanel", &T::OnClickPanel);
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
}

namespace {

// The "System" labels the lock-key and insert-mode panels show: insert,
// replace, scroll, caps and num lock.
constexpr Integer StatusKeyLabelIds[] = {75, 76, 77, 74, 73};

}  // namespace

TQzCustomStatusBar::TQzCustomStatusBar(TComponent* owner) : TQzCustomPanel(owner) {
    const TNotifyEvent changed = [this](TObject* sender) { Link().Changed(sender); };
    FPanels = std::make_unique<TQzStatusBarPanels>(this);
    FImages = std::make_unique<TQzGroupImages>(this);
    // The image settings are made before OnChange is attached, so they do not report changes from
    // a bar still under construction.
    FImages->SetLayout(iclLeft);
    FImages->SetSpacing(2);
    FImages->SetVisible(false);
    FImages->SetWidth(16);
    FImages->SetHeight(16);
    FImages->SetStretch(false);
    FImages->SetTransparent(true);
    FImages->OnChange = changed;
    FTexts = std::make_unique<TQzStatusBarTexts>(this);
    FTexts->OnChange = changed;
    FBarCaptionId = std::make_unique<TQzMemoryLabel>("", false, -1);
    // Each label takes the slot of its id in StatusKeyLabelIds, so FKeyLabels follows that order:
    // insert, replace, scroll, caps, num. Reordering the ids changes what each slot says.
    for (size_t i = 0; i < std::size(StatusKeyLabelIds); ++i) {
        FKeyLabels[i] = std::make_unique<TQzMemoryLabel>("System", true, StatusKeyLabelIds[i]);
        FKeyLabels[i]->OnChange = changed;
    }
    // These setters follow the creation of the owned objects because a layout or state pass they
    // set off would use FPanels and FBarCaptionId.
    SetAlign(alBottom);
    SetBevelOuter(besNone);
    SetHeight(19);
    TControlStyle style = ControlStyle();
    style.Exclude(csAcceptsControls);
    style.Exclude(csSetCaption);
    SetControlStyle(style);
    // Registration comes last, when the panels that RefreshAutoHints walks through exist.
    RegisterHintListener(this);
}

// Stops the timer of each panel without removing the panel, as the destructor also does.
void TQzCustomStatusBar::StopWorkers() {
    for (Integer i = 0; i < FPanels->Count(); ++i) FPanels->Items(i)->StopTimer();
}

TQzCustomStatusBar::~TQzCustomStatusBar() {
    // Leaving the hint listeners first keeps a hint from reaching a bar that is being taken apart.
    UnregisterHintListener(this);
    // The handlers captured this. Clearing them means that nothing the objects do while being
    // destroyed calls back into the bar.
    FImages->OnChange = nullptr;
    FTexts->OnChange = nullptr;
    for (auto& label : FKeyLabels) label->OnChange = nullptr;
    // The animation workers stop while the bar and its panels stand.
    for (Integer i = 0; i < FPanels->Count(); ++i) FPanels->Items(i)->StopTimer();
}

// ---------------------------------------------------------------- settings

void TQzCustomStatusBar::SetPanels(TQzStatusBarPanels* value) { FPanels->Assign(value); }
void TQzCustomStatusBar::SetImages(TQzGroupImages* value) { FImages->Assign(value); }
void TQzCustomStatusBar::SetTexts(TQzStatusBarTexts* value) { FTexts->Assign(value); }
void TQzCustomStatusBar::SetCaptionId(TQzMemoryLabel* value) { FBarCaptionId->Assign(value); }

void TQzCustomStatusBar::SetMarginLeft(Integer value) {
    // Changed runs only when StoreChanged reports true; the setters below follow the same pattern.
    if (StoreChanged(FBarMarginLeft, value)) Changed();
}

void TQzCustomStatusBar::SetMarginTop(Integer value) {
    if (StoreChanged(FBarMarginTop, value)) Changed();
}

void TQzCustomStatusBar::SetMarginRight(Integer value) {
    if (StoreChanged(FBarMarginRight, value)) Changed();
}

void TQzCustomStatusBar::SetMarginBottom(Integer value) {
    if (StoreChanged(FBarMarginBottom, value)) Changed();
}

void TQzCustomStatusBar::SetSpacing(Integer value) {
    if (StoreChanged(FSpacing, value)) Changed();
}

void TQzCustomStatusBar::SetInternalLeftRight(Integer value) {
    if (StoreChanged(FInternalLeftRight, value)) Changed();
}

void TQzCustomStatusBar::SetInternalTopBottom(Integer value) {
    if (StoreChanged(FInternalTopBottom, value)) Changed();
}

void TQzCustomStatusBar::SetSizeGrip(bool value) {
    if (StoreChanged(FSizeGrip, value)) Changed();
}

void TQzCustomStatusBar::SetHint(const TQzMultiLine& value) {
    // The bar's own hint is always remembered, but a hot panel with a hint of its own keeps the
    // control's current hint. If that panel's hint is empty, or no panel is hot, the new text
    // shows at once. The call names TControl explicitly, so it does not come back to this
    // override.
    FBarHint = value;
    if (!FHotPanel || FHotPanel->Hint().empty()) TControl::SetHint(value);
}

// ---------------------------------------------------------------- state

void TQzCustomStatusBar::LinkLoaded() {
    // Taken before the inherited call, so that a resize made there is not recorded as the design
    // width.
    FDesignWidth = Width();
    inherited::LinkLoaded();
}

void TQzCustomStatusBar::LinkNotify(Integer code, void* data) {
    inherited::LinkNotify(code, data);
    switch (code) {
        // A setup change is treated like a press of the insert key, so insert-mode panels restart
        // their live value.
        case mmcSetupChanged: LockKeyChanged(VK_INSERT); break;
        // The pointer itself carries the key code and is never dereferenced. Going through
        // intptr_t allows the narrowing to Integer where pointers are wider.
        case mmcLockKeyToggled: LockKeyChanged(static_cast<Integer>(reinterpret_cast<intptr_t>(data))); break;
        case mmcRefAdjustChanged: UpdateState(); break;
        default: break;
    }
}

void TQzCustomStatusBar::AdjustLayout() {
    inherited::AdjustLayout();
    Relayout();
}

void TQzCustomStatusBar::UpdateState() {
    // The canvas stays locked for the whole refresh and is released on return, also after an
    // exception.
    TCanvasLock lock(*Canvas());
    inherited::UpdateState();
    // A defined caption id overrides the hint set before, on every state pass.
    if (FBarCaptionId->IsDefined()) SetHint(FBarCaptionId->GetHint());
    for (Integer i = 0; i < FPanels->Count(); ++i) {
        TQzStatusBarPanel* panel = FPanels->Items(i);
        // Hidden panels are skipped. Relayout waits until all shown panels are refreshed, as it
        // then sees their new content.
        if (panel->IsShown()) panel->RefreshFromPackages();
    }
    Relayout();
}

// Translates a virtual key into the kind of panel that shows it, then restarts every panel of that
// kind, since a bar may hold several. VK_CAPITAL, for example, reaches the timCapsLock panels. Any
// other key returns before kind is read.
void TQzCustomStatusBar::LockKeyChanged(Integer virtualKey) {
    TQzTypeInfo kind;
    switch (virtualKey) {
        case VK_CAPITAL: kind = timCapsLock; break;
        case VK_INSERT: kind = timInsertMode; break;
        case VK_NUMLOCK: kind = timNumLock; break;
        case VK_SCROLL: kind = timScrollLock; break;
        default: return;
    }
    for (Integer i = 0; i < FPanels->Count(); ++i)
        if (FPanels->Items(i)->TypeInfo() == kind) FPanels->Items(i)->RestartLiveValue();
}

// Drops the bar's plain pointers to a panel. It has to run before the panel is destroyed, because
// SetHint reads through FHotPanel. Neither the hint nor the layout is touched.
void TQzCustomStatusBar::ForgetPanel(TQzStatusBarPanel* panel) {
    if (FHotPanel == panel) FHotPanel = nullptr;
    if (FPressedPanel == panel) FPressedPanel = nullptr;
}

void TQzCustomStatusBar::RefreshAutoHints() {
    // With no Application the hint counts as empty, so panels fall back to their default text.
    const String hint = Application ? Application->Hint() : String();
    for (Integer i = 0; i < FPanels->Count(); ++i) {
        TQzStatusBarPanel* panel = FPanels->Items(i);
        // The hint is text, so only auto-hint panels that hold strings receive it.
        if (panel->TypeInfo() != timAutoHint || panel->DataType() != dtyString) continue;
        try {
            // A hint of "Save" is shown as it is. An empty hint gives way to the panel's default,
            // say "Ready"; if that is empty too, the panel is set to the empty string, which
            // removes the previous hint.
            panel->SetValue(!hint.empty() || panel->DefaultAutoHint().empty() ? hint : panel->DefaultAutoHint());
        } catch (const Exception&) {
            // One panel's refusal leaves the others to follow the hint.
        }
    }
}
