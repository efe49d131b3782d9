/*
 * Ties the basic label to its link, its caption label and form streaming. Changes of the
 * sub-objects go to the link, whose OnChange leads back to UpdateState; that refreshes the label
 * itself first and the caption label after it. Changes of the caption settings take a shorter way
 * through CaptionChanged, unless an update is running, when they too go to the link. Notifications
 * arrive in LinkNotify, which refreshes the label just for the events its TypeInfo or mask depends
 * on.
 */
#include "lib/controls/label.h"

#include "lib/controls/lock_key_watch.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/foundation/privileges/privileges_reference.h"
#include "lib/foundation/references/set_references.h"
#include "lib/foundation/runtime/link_objects.h"
#include "lib/foundation/runtime/master_messages.h"
#include "lib/foundation/runtime/qz_screen.h"
#include "lib/foundation/runtime/timers.h"
#include "lib/foundation/values/data_type_conversions.h"
#include "lib/groups/control_text_groups.h"
#include "lib/groups/shape_groups.h"
#include "platform/classes/class_registry.h"
#include "platform/classes/filer.h"
#include "platform/classes/properties.h"
#include "platform/controls/core/menus.h"
#include "platform/controls/core/shell_execute.h"
#include "platform/controls/core/win_control.h"
#include "platform/rtl/text.h"
#include "platform/windows/windows.h"

QZ_DEFINE_CLASS(TQzCustomLabel)

QZ_PUBLISHED(TQzLabel, TQzCustomLabel) {
    // The value is missing from this list because DefineProperties streams it separately, as
    // "xValue".
    prop("Align", &T::Align, &T::SetAlign).def(alNone);
    prop("AlignHor", &T::AlignHor, &T::SetAlignHor).def(alhLeft);
    prop("AlignVer", &T::AlignVer, &T::SetAlignVer).def(alvTop);
    prop("ValueId", &T::ValueId, &T::SetValueId);
    prop("MessageId", &T::MessageId, &T::SetMessageId);
    prop("TextId", &T::TextId, &T::SetTextId);
    prop("DataType", &T::DataType, &T::SetDataType).def(dtyString);
    prop("Mask", &T::Mask, &T::SetMask);
    prop("TypeInfo", &T::TypeInfo, &T::SetTypeInfo).def(timDefault);
    prop("AutoSize", &T::AutoSize, &T::SetAutoSize).def(true);
    prop("Text", &T::Text, &T::SetText);
    prop("Shape", &T::Shape, &T::SetShape);
    prop("Image", &T::Image, &T::SetImage);
    prop("Selected", &T::Selected, &T::SetSelected).def(false);
    prop("MarginLeftRight", &T::MarginLeftRight, &T::SetMarginLeftRight).def(0);
    prop("MarginTopBottom", &T::MarginTopBottom, &T::SetMarginTopBottom).def(0);
    prop("ILabel", &T::ILabel, &T::SetILabel);
    prop("Shadow", &T::Shadow, &T::SetShadow).def(false);
    prop("SetBackGround", &T::SetBackGround, &T::SetSetBackGround);
    prop("RefValue", &T::RefValue, &T::SetRefValue).def("");
    prop("CaptionId", &T::CaptionId, &T::SetCaptionId);
    prop("Hint", &T::Hint, &T::SetHint).def("");
    prop("Execute", &T::Execute, &T::SetExecute).def("");
    prop("ShowHint", &T::ShowHint, &T::SetShowHint);
    prop("Privilege", &T::Privilege, &T::SetPrivilege);
    prop("Enabled", &T::Enabled, &T::SetEnabled).def(true);
    prop("ReadOnly", &T::ReadOnly, &T::SetReadOnly).def(false);
    prop("Visible", &T::Visible, &T::SetVisible).def(true);
    prop("DragCursor", &T::DragCursor, &T::SetDragCursor).idents("TCursor").def(crDrag);
    prop("DragMode", &T::DragMode, &T::SetDragMode).def(dmManual);
    prop("Constraints", &T::Constraints, &T::SetConstraints);
    prop("DragKind", &T::DragKind, &T::SetDragKind).def(dkDrag);
    prop("FocusControl", &T::FocusControl, &T::SetFocusControl);
    prop("PopupMenu", &T::PopupMenu, &T::SetPopupMenu);
    prop("BiDiMode", &T::BiDiMode, &T::SetBiDiMode).stored(&T::IsBiDiModeStored);
    prop("ParentBiDiMode", &T::ParentBiDiMode, &T::SetParentBiDiMode).def(true);
    prop("OnStartDock", &T::OnStartDock);
    prop("OnEndDock", &T::OnEndDock);
    prop("OnLabelClick", &T::OnLabelClick);
    prop("OnLabelDblClick", &T::OnLabelDblClick);
    prop("OnCurrencyFormat", &T::OnCurrencyFormat);
    prop("OnClick", &T::OnClick);
    prop("OnDblClick", &T::OnDblClick);
    prop("OnDragDrop", &T::OnDragDrop);
    prop("OnDragOver", &T::OnDragOver);
    prop("OnEndDrag", &T::OnEndDrag);
    prop("OnMouseDown", &T::OnMouseDown);
    prop("OnMouseMove", &T::OnMouseMove);
    prop("OnMouseUp", &T::OnMouseUp);
    prop("OnStartDrag", &T::OnStartDrag);
    prop("OnMouseEnter", &T::OnMouseEnter);
    prop("OnMouseLeave", &T::OnMouseLeave);
}

namespace {

// The constant exists for the side effect of its initializer: the class is registered during
// static initialisation, so that form streaming can find it by name.
const bool labelsRegistered = [] {
    RegisterClass(TQzLabel::StaticClass());
    return true;
}();

}  // namespace

// ---------------------------------------------------------------- life

TQzCustomLabel::TQzCustomLabel(TComponent* owner) : TQzBasicLabel(owner) {
    FLink = std::make_unique<TQzLinkEvt>(this, lnkControl);
    FLink->OnChange = [this](TObject*) { UpdateState(); };
    FLink->OnLoaded = [this](TObject*) {
        UpdateState();
        // SetAlignHor and SetAlignVer skip this save while the form loads, so it is made up for
        // here, after UpdateState has settled the label.
        SaveAlignInfo(this, AlignInfo());
    };
    FLink->OnNotify = [this](Integer code, void* param) { LinkNotify(code, param); };
    // The label is passed as the owner, which is why the destructor does not delete this raw
    // pointer. Clicks on the caption are reported with the main label as sender.
    FCaptionLabel = new TQzSingleLabel(this);
    FCaptionLabel->OnClick = [this](TObject*) {
        if (OnLabelClick) OnLabelClick(this);
    };
    FCaptionLabel->OnDblClick = [this](TObject*) {
        if (OnLabelDblClick) OnLabelDblClick(this);
    };
    FILabel = std::make_unique<TQzLabelILabel>(this, FCaptionLabel);
    FILabel->OnChange = [this](TObject*) { CaptionChanged(); };
}

TQzCustomLabel::~TQzCustomLabel() {
    // Unregistered first, so that no hint reaches a label already being taken apart. The link is
    // released last because a change of FILabel leads to CaptionChanged, which uses the link.
    if (FHintListener) UnregisterHintListener(this);
    FKeyText2.reset();
    FKeyText1.reset();
    FTimer.reset();
    FILabel.reset();
    FLink.reset();
}

void TQzCustomLabel::Loaded() {
    inherited::Loaded();
    // Comes after the inherited call, which ends the component's loading state; before that,
    // IsLinkUpdating would still report an update.
    FLink->Loaded();
}

// Replaces the direct refresh of the basic label: the link receives the change even during an
// update.
void TQzCustomLabel::SubObjectChanged(TObject* sender) { FLink->Changed(sender); }

void TQzCustomLabel::BeginLinkUpdate() { FLink->BeginUpdate(); }
void TQzCustomLabel::EndLinkUpdate() { FLink->EndUpdate(); }
bool TQzCustomLabel::IsLinkUpdating() const { return FLink->IsUpdating() || ComponentState().Contains(csLoading); }

void TQzCustomLabel::SetILabel(TQzILabel* value) { FILabel->Assign(value); }

// ---------------------------------------------------------------- state

void TQzCustomLabel::UpdateState() {
    // The inherited part comes first because it settles the label's own value, mask and text, on
    // which the rest builds.
    TQzBasicLabel::UpdateState();
    // A defined CaptionId overrides the caption label's value and the label's own hint at each
    // refresh, so texts set by hand do not last beside it.
    if (CaptionId()->IsDefined()) {
        FCaptionLabel->SetValue(CaptionId()->GetCaption());
        SetHint(CaptionId()->GetHint());
    }
    if (ShowHint()) FCaptionLabel->SetHint(Hint());
    FCaptionLabel->UpdateState();
    if (CaptionShown()) ShowCaption();
    else HideCaption();
    ApplyTypeInfo();
    FCaptionLabel->SetEnabled(IsEnabledByPrivilege());
    FCaptionLabel->SetReadOnly(IsReadOnly());
}

bool TQzCustomLabel::CaptionShown() const { return FILabel->Visible() && (Designing() || IsVisibleByPrivilege()); }

void TQzCustomLabel::ShowCaption() {
    // The caption label becomes a sibling, not a child, since a label is no window and cannot hold
    // controls. Place follows once it has its parent.
    FCaptionLabel->SetParent(Parent());
    // The qualified call switches the control itself and leaves the caption label's own Visible
    // wish alone, without starting another refresh.
    FCaptionLabel->TControl::SetVisible(true);
    FILabel->Place();
}

void TQzCustomLabel::HideCaption() {
    FCaptionLabel->TControl::SetVisible(false);
    FCaptionLabel->SetParent(nullptr);
}

void TQzCustomLabel::CaptionChanged() {
    if (IsLinkUpdating() || (QzScreen && !QzScreen->CanUpdate())) {
        // Nothing is drawn or placed now; the link's OnChange does the work through UpdateState.
        FLink->Changed(nullptr);
        return;
    }
    // The handler is taken off while the caption is set, since SetCaption would otherwise come
    // straight back into this method.
    TNotifyEvent handler = std::move(FILabel->OnChange);
    FILabel->OnChange = nullptr;
    if (CaptionId()->IsDefined()) FILabel->SetCaption(CaptionId()->GetCaption());
    FILabel->OnChange = std::move(handler);
    if (CaptionShown()) {
        FCaptionLabel->UpdateState();
        ShowCaption();
    } else {
        HideCaption();
    }
}

void TQzCustomLabel::BoundsChanged() {
    TQzBasicLabel::BoundsChanged();
    // The caption label does not move with its sibling by itself, so it is placed again after each
    // change of bounds.
    if (CaptionShown()) FILabel->Place();
}

void TQzCustomLabel::SetName(const String& value) {
    const String oldName = Name();
    const auto* owner = As<TControl>(Owner());
    const bool follows =
        ControlStyle().Contains(csSetCaption) && !(owner && owner->ComponentState().Contains(csLoading));
    // Both comparisons need the old name, so they are made before the inherited call. A label
    // "Label1" whose value is still "Label1" becomes "Total" in both when renamed to "Total"; with
    // the value "Price" just the name changes. While the owner loads, neither text follows.
    const bool valueFollows = follows && VarToStrInvariant(Value()) == oldName;
    const bool captionFollows = follows && FILabel->Caption() == oldName;
    inherited::SetName(value);
    if (valueFollows) SetValue(value);
    if (captionFollows) FILabel->SetCaption(value);
}

// ---------------------------------------------------------------- notifications

void TQzCustomLabel::LinkNotify(Integer code, void* param) {
    // For mmcLockKeyToggled the pointer carries a virtual key code and must not be dereferenced.
    const auto key = reinterpret_cast<intptr_t>(param);
    switch (code) {
        case mmcSetupChanged:
            if (TypeInfo() == timInsertMode) UpdateState();
            break;
        // Masks are built with the active format locale, so a new language needs the mask info
        // rebuilt and the text formatted again.
        case mmcLanguageChanged: ReapplyMask(); break;
        case mmcLockKeyToggled:
            // Each lock key refreshes just the label that shows it: Caps Lock leaves a timNumLock
            // label untouched.
            if ((key == VK_CAPITAL && TypeInfo() == timCapsLock) || (key == VK_INSERT && TypeInfo() == timInsertMode) ||
                (key == VK_NUMLOCK && TypeInfo() == timNumLock) || (key == VK_SCROLL && TypeInfo() == timScrollLock))
                UpdateState();
            break;
        case mmcRefAdjustChanged: UpdateState(); break;
        default: break;
    }
}

// ---------------------------------------------------------------- Execute

void TQzCustomLabel::Click() {
    TQzBasicLabel::Click();
    // Tested after the inherited click, so the conditions reflect whatever that click changed.
    if (IsReadOnly() || !IsEnabledByPrivilege() || FExecute.empty()) return;
    HWND owner = nullptr;
    // The handle is asked for when it already exists, because reading Handle would otherwise
    // create the window. Without one the desktop gets no owner window.
    if (auto* window = As<TWinControl>(Owner()); window && window->HandleAllocated()) owner = window->Handle();
    // The desktop reports its own failures; the label has nothing to add.
    ShellExecute(owner, "open", FExecute.c_str(), nullptr, nullptr, SW_SHOW);
}

// A label with something to execute must take the mouse even where the basic label would let it
// pass, or Click would not be reached.
bool TQzCustomLabel::TakesMouse() { return !FExecute.empty() || TQzBasicLabel::TakesMouse(); }

// ---------------------------------------------------------------- "xValue"

void TQzCustomLabel::DefineProperties(TFiler& filer) {
    inherited::DefineProperties(filer);
    filer.DefineProperty(
        "xValue", [this](TReader& reader) { ReadStoredValue(reader); },
        [this](TWriter& writer) { WriteStoredValue(writer); }, StoredValueWritten(filer.Ancestor()));
}

bool TQzCustomLabel::StoredValueWritten(const TPersistent* ancestor) const {
    const auto* ancestorLabel = As<TQzCustomLabel>(ancestor);
    // Outside an inherited form the reference is the empty string, so a label with an empty text
    // writes no "xValue". With an ancestor label, a value equal to the ancestor's is left out.
    const Variant reference = ancestorLabel ? ancestorLabel->Value() : Variant(String());
    try {
        return Value() != reference;
    } catch (const Exception&) {
        // Values that cannot be compared count as different, so the value is written rather than
        // lost.
        return true;
    }
}

void TQzCustomLabel::WriteStoredValue(TWriter& writer) { writer.WriteString(StoredValueText(Value())); }

void TQzCustomLabel::ReadStoredValue(TReader& reader) {
    // Read before any decision, because the reader must move past the text even when it is then
    // ignored.
    const String text = reader.ReadString();
    // Cleared first, so that an ignored or unconvertible text leaves no earlier value behind.
    StoreValue(Null());
    if (IgnoreStoredValue()) return;
    try {
        // The conversion depends on the data type already being loaded; published properties
        // precede defined ones in the stream.
        StoreValue(StoredValueOf(text, DataType()));
    } catch (const Exception&) {
        // A stored text the type cannot take leaves the label without a value.
    }
}
