/*
 * Turns the settings of a windowless picture control into its visible state: visibility, size,
 * caption label and picture. Most setters only store a value and call Refresh, while the owned
 * setting objects report to FLink; both ways lead to UpdateState, which derives everything again
 * from the stored fields. The caption is a separate label placed in the same parent, so
 * UpdateState and SetBounds must show, place or hide it along with the image. While the link is
 * updating, this work is held back, and FPlacing keeps the sizing code from re-entering itself
 * through SetBounds.
 */
#include "lib/controls/image.h"

#include "lib/application/application.h"
#include "lib/controls/image_bar.h"
#include "lib/controls/picture_control_methods.h"
#include "lib/controls/label_basic.h"
#include "lib/controls/menu_components.h"
#include "lib/foundation/privileges/privileges_package.h"
#include "lib/foundation/privileges/privileges_reference.h"
#include "lib/foundation/references/default_sets.h"
#include "lib/foundation/references/set_references.h"
#include "lib/foundation/runtime/link_objects.h"
#include "lib/foundation/runtime/master_messages.h"
#include "lib/foundation/runtime/qz_screen.h"
#include "lib/groups/group_support.h"
#include "platform/classes/class_registry.h"
#include "platform/classes/properties.h"
#include "platform/controls/core/form.h"
#include "platform/rtl/scope_exit.h"
#include "platform/windows/windows.h"

template class TQzPictureControl<TGraphicControl, TQzCustomImage>;

QZ_DEFINE_CLASS(TQzCustomImage)

// AutoDetect and GraphicClass come before Picture: they decide how its data reads.
QZ_PUBLISHED(TQzImage, TQzCustomImage) {
    PublishPictureSettings(*this);
    // Matches the initializer of FBorderStyle; the two have to change together.
    prop("BorderStyle", &T::BorderStyle, &T::SetBorderStyle).def(ibs3DTopBottom);
    PublishPictureLook(*this);
    prop("Privilege", &T::Privilege, &T::SetPrivilege);
    prop("Visible", &T::Visible, &T::SetVisible).def(true);
    prop("Enabled", &T::Enabled, &T::SetEnabled).def(true);
    prop("ReadOnly", &T::ReadOnly, &T::SetReadOnly).def(false);
    prop("Constraints", &T::Constraints, &T::SetConstraints);
    prop("DragKind", &T::DragKind, &T::SetDragKind).def(dkDrag);
    prop("DragCursor", &T::DragCursor, &T::SetDragCursor).idents("TCursor").def(crDrag);
    prop("DragMode", &T::DragMode, &T::SetDragMode).def(dmManual);
    prop("PopupMenu", &T::PopupMenu, &T::SetPopupMenu);
    prop("PopupMenuAct", &T::PopupMenuAct, &T::SetPopupMenuAct).def(false);
    prop("Cursor", &T::Cursor, &T::SetCursor).idents("TCursor").def(crDefault);
    PublishPictureEvents(*this);
    prop("OnDragDrop", &T::OnDragDrop);
    prop("OnDragOver", &T::OnDragOver);
    prop("OnEndDock", &T::OnEndDock);
    prop("OnEndDrag", &T::OnEndDrag);
    prop("OnMouseDown", &T::OnMouseDown);
    prop("OnMouseMove", &T::OnMouseMove);
    prop("OnMouseUp", &T::OnMouseUp);
    prop("OnStartDock", &T::OnStartDock);
    prop("OnStartDrag", &T::OnStartDrag);
}

namespace {
const bool imagesRegistered = [] {
    RegisterClass(TQzImage::StaticClass());
    return true;
}();
}  // namespace

// ---------------------------------------------------------------- life

TQzCustomImage::TQzCustomImage(TComponent* owner) : TQzPictureControl(owner) {
    FLink = std::make_unique<TQzLinkEvt>(this, lnkControl);
    FLink->OnChange = [this](TObject*) { UpdateState(); };
    FLink->OnNotify = [this](Integer code, void*) {
        if (code == mmcRefAdjustChanged) UpdateState();
    };
    // Alignment data is saved after UpdateState, since that call may still change the size.
    FLink->OnLoaded = [this](TObject*) {
        UpdateState();
        SaveAlignInfo(this, FAlignInfo);
    };
    const TNotifyEvent changed = [this](TObject* sender) { FLink->Changed(sender); };
    // Owned as a component of this control, which is why the destructor does not delete it.
    FCaptionLabel = new TQzSingleLabel(this);
    // Label clicks are passed on with the image as sender, not the label.
    FCaptionLabel->OnClick = [this](TObject*) {
        if (OnLabelClick) OnLabelClick(this);
    };
    FCaptionLabel->OnDblClick = [this](TObject*) {
        if (OnLabelDblClick) OnLabelDblClick(this);
    };
    FILabel = std::make_unique<TQzTopILabel>(this, FCaptionLabel);
    // The label settings get their own handler instead of the shared one, so a caption change need
    // not rerun the whole state.
    FILabel->OnChange = [this](TObject*) { ILabelChanged(); };
    FImage = std::make_unique<TQzImageImage>(this);
    FImage->OnChange = changed;
    FCaptionId = std::make_unique<TQzMemoryLabel>("", false, -1);
    FCaptionId->OnChange = changed;
    FSetBackGround = std::make_unique<TQzSetBackGround>(FindDefaultSetBackGround("Dft_BackGround"));
    FSetBackGround->OnChange = changed;
    FSetColBox = std::make_unique<TQzSetColor>(FindDefaultSetColor("Dft_ColBox"));
    FSetColBox->OnChange = changed;
    FBlob = std::make_unique<TQzImageBlob>(*this);
    FPrivilege = std::make_unique<TQzPrivilege>();
    FPrivilege->OnChange = changed;
    MakePicture();
    // Has to agree with the default of false published for PopupMenuAct.
    FPopupMenuAct = false;
    SetParentColor(false);
    SetParentFont(false);
    SetParentShowHint(false);
    SetShowHint(true);
    // Runs this class's SetBounds, which can reach the label, the privilege and the picture, so it
    // must come after they are created.
    SetBounds(Left(), Top(), 105, 105);
    TControlStyle style = ControlStyle();
    style.Include(csReplicatable);
    SetControlStyle(style);
}

TQzCustomImage::~TQzCustomImage() {
    // The bar must not ask a half-destroyed image about its picture.
    DetachImageBar();
    delete FAutoMenu;
    FAutoMenu = nullptr;
    // The link goes last because the change handlers of the other objects call through FLink; a
    // change reported during their release still finds it.
    FPicture.reset();
    FPrivilege.reset();
    FBlob.reset();
    FSetColBox.reset();
    FSetBackGround.reset();
    FCaptionId.reset();
    FImage.reset();
    FILabel.reset();
    FLink.reset();
}

void TQzCustomImage::Loaded() {
    // The base ends the loading state first; the link's loaded handler then works on a control
    // with all its properties read.
    TGraphicControl::Loaded();
    FLink->Loaded();
}

bool TQzCustomImage::IsUpdating() const { return FLink->IsUpdating(); }

void TQzCustomImage::Refresh() {
    if (!IsUpdating()) UpdateState();
}

// ---------------------------------------------------------------- settings

void TQzCustomImage::SetAlignHor(TQzAlignHor value) {
    // Stores the choice and the data for it but does not move the control; Realign applies it on
    // the next change of bounds or when the parent is resized.
    FAlignHor = value;
    if (!IsUpdating()) SaveAlignInfo(this, FAlignInfo);
}

void TQzCustomImage::SetAlignVer(TQzAlignVer value) {
    FAlignVer = value;
    if (!IsUpdating()) SaveAlignInfo(this, FAlignInfo);
}

// These setters copy into the owned object rather than replace it, so its change handler and
// pointers to it stay valid.
void TQzCustomImage::SetILabel(TQzTopILabel* value) { FILabel->Assign(value); }
void TQzCustomImage::SetImage(TQzImageImage* value) { FImage->Assign(value); }
void TQzCustomImage::SetCaptionId(TQzMemoryLabel* value) { FCaptionId->Assign(value); }
void TQzCustomImage::SetSetBackGround(TQzSetBackGround* value) { FSetBackGround->Assign(value); }
void TQzCustomImage::SetSetColBox(TQzSetColor* value) { FSetColBox->Assign(value); }
void TQzCustomImage::SetPrivilege(TQzPrivilege* value) { FPrivilege->Assign(value); }

void TQzCustomImage::SetShadow(bool value) {
    if (StoreChanged(FShadow, value)) Refresh();
}

void TQzCustomImage::SetBorderStyle(TQzImageBorderStyle value) {
    if (StoreChanged(FBorderStyle, value)) Refresh();
}

void TQzCustomImage::SetVisible(bool value) {
    // FVisible is the wish of the caller. What the platform control gets is IsShown, which also
    // asks the privilege, and UpdateState passes it on.
    if (StoreChanged(FVisible, value)) Refresh();
}

void TQzCustomImage::SetEnabled(bool value) {
    if (StoreChanged(FEnabled, value)) Refresh();
}

void TQzCustomImage::SetReadOnly(bool value) {
    if (StoreChanged(FReadOnly, value)) Refresh();
}

void TQzCustomImage::SetTransparent(bool value) {
    if (StoreChanged(FTransparent, value)) Refresh();
}

void TQzCustomImage::SetAutoSize(bool value) {
    if (value == AutoSize()) return;
    TGraphicControl::SetAutoSize(value);
    Refresh();
}

// ---------------------------------------------------------------- queries

bool TQzCustomImage::IsShown() const { return FVisible && (FPrivilege->Level() == 1 || FPrivilege->Level() == 2); }

// Below level 2 the application decides, and without an application or its privileges the answer
// is no. Level 1 can therefore be allowed here and still be read-only, as IsReadOnly asks for at
// least 2.
bool TQzCustomImage::IsAllowed() {
    if (!FEnabled || !Parent() || SendMasterMessage(Parent(), mmcParentDisabled, 0) != 0) return false;
    if (FPrivilege->Level() >= 2) return true;
    TQzCApplication* application = GetCApplication();
    return application && application->Privileges() && !application->Privileges()->ReadStateDisableControl();
}

bool TQzCustomImage::IsReadOnly() const { return FReadOnly || !FEnabled || FPrivilege->Level() < 2; }

bool TQzCustomImage::CanModify() {
    bool canModify = true;
    if (OnCanModify) OnCanModify(this, canModify);
    return FEnabled && !IsReadOnly() && canModify;
}

void TQzCustomImage::StartEdit() {
    // No edit flag is kept in this class, so the event fires on every call, not just on the first
    // change.
    if (OnStartEdit) OnStartEdit(this);
    NotifyImageBar();
}

void TQzCustomImage::CheckRequired() {
    if (!FRequired || !IsEmpty()) return;
    RaiseRequired(FRequiredName ? FILabel->Caption() : String());
}

void TQzCustomImage::PostEdit() {
    // Stops UpdateData from posting again from inside itself; the scope guard clears the flag even
    // when it throws.
    if (FPosting) return;
    FPosting = true;
    TScopeExit undo([&] { FPosting = false; });
    UpdateData();
}

void TQzCustomImage::NotifyImageBar() {
    if (ImageBar()) ImageBar()->UpdateState();
}

// ---------------------------------------------------------------- state

void TQzCustomImage::UpdateState() {
    // Parts of the control may already be released by then.
    if (Destroying()) return;
    // The qualified calls set the platform's state directly. This class's own setters would
    // overwrite the stored wishes and call Refresh, leading back here.
    TControl::SetVisible(IsShown());
    TControl::SetEnabled(FEnabled);
    // A defined caption reference overrides both the label's caption and the hint.
    if (FCaptionId->IsDefined()) {
        FILabel->SetCaption(FCaptionId->GetCaption());
        TControl::SetHint(FCaptionId->GetHint());
    }
    if (ShowHint()) FCaptionLabel->SetHint(Hint());
    // Sizing comes before the caption, so the label is placed against the final bounds.
    DoAutoSize();
    FCaptionLabel->UpdateState();
    if (CaptionShown()) ShowCaption();
    else HideCaption();
    PictureChanged();
    NotifyImageBar();
    FCaptionLabel->SetEnabled(IsAllowed());
    FCaptionLabel->SetReadOnly(IsReadOnly());
}

// In the designer the caption stays visible even if the privilege or FVisible hides the image.
bool TQzCustomImage::CaptionShown() const { return FILabel->Visible() && (Designing() || IsShown()); }

void TQzCustomImage::ShowCaption() {
    // A graphic control has no window to hold children, so the label becomes a sibling in the same
    // parent. It needs that parent before it is placed.
    FCaptionLabel->SetParent(Parent());
    FCaptionLabel->TControl::SetVisible(true);
    FILabel->Place();
}

void TQzCustomImage::HideCaption() {
    FCaptionLabel->TControl::SetVisible(false);
    FCaptionLabel->SetParent(nullptr);
}

void TQzCustomImage::ILabelChanged() {
    // During an update the change is only handed to the link, and the label is left untouched for
    // now.
    if (IsUpdating() || (QzScreen && !QzScreen->CanUpdate())) {
        FLink->Changed(nullptr);
        return;
    }
    // The handler is taken out while the caption is set, because SetCaption would otherwise call
    // this method again. Clearing it explicitly matters, as a moved-from object need not be empty.
    TNotifyEvent handler = std::move(FILabel->OnChange);
    FILabel->OnChange = nullptr;
    if (FCaptionId->IsDefined()) FILabel->SetCaption(FCaptionId->GetCaption());
    FILabel->OnChange = std::move(handler);
    if (CaptionShown()) {
        FCaptionLabel->UpdateState();
        ShowCaption();
    } else {
        HideCaption();
    }
}

void TQzCustomImage::SetName(const String& value) {
    const String old = Name();
    // The caption follows the name only while it still equals the old one: renaming Image1 to
    // Image2 changes a caption of Image1 but leaves Photo alone. During loading the stored caption
    // is kept.
    const bool follows = FCaptionLabel->Value() == Variant(old);
    TGraphicControl::SetName(value);
    const auto* ownerControl = As<TControl>(Owner());
    if (follows && !(ownerControl && ownerControl->ComponentState().Contains(csLoading))) FILabel->SetCaption(value);
}

void TQzCustomImage::SetBounds(int left, int top, int width, int height) {
    const TRect old = BoundsRect();
    TGraphicControl::SetBounds(left, top, width, height);
    // FLink is null early in construction. Nested calls from DoAutoSize or Realign stop here after
    // the base has moved the control, so they neither recurse nor place the label twice.
    if (BoundsRect() == old || FPlacing || !FLink || IsUpdating() || Destroying()) return;
    FPlacing = true;
    TScopeExit undo([&] { FPlacing = false; });
    DoAutoSize();
    Realign();
    if (CaptionShown()) ShowCaption();
    else HideCaption();
    Invalidate();
}

void TQzCustomImage::Realign() {
    // True under the same condition in which DoAutoSize may set the size, so alignment and
    // automatic size do not compete.
    const bool keep = AutoSize() && Align() == alNone;
    ApplyAlignHorVer(this, FAlignInfo, FAlignHor, FAlignVer, keep, keep);
}

void TQzCustomImage::DoAutoSize() {
    if (!AutoSize() || Align() != alNone) return;
    // Frame and one spare pixel count on both sides, the shadow once. A frame of 2 with a shadow
    // of 2 adds 2 * 3 + 2 = 8, so a 100 by 50 picture needs 108 by 58.
    const int extra = 2 * (FrameWidth() + 1) + ShadowWidth();
    if (FImage->Width() > 0 && FImage->Height() > 0)
        SetBounds(Left(), Top(), FImage->Width() + extra, FImage->Height() + extra);
    else if (FPicture->Graphic()) SetBounds(Left(), Top(), FPicture->Width() + extra, FPicture->Height() + extra);
}

// ---------------------------------------------------------------- messages

void TQzCustomImage::WndProc(TMessage& message) {
    if (message.Msg == MasterMessage()) {
        switch (Integer(message.WParam)) {
            // Handled completely here, while validation and reapplying the state also go on to the
            // base class.
            case mmcParentResized: Realign(); return;
            case mmcValidate: CheckRequired(); break;
            case mmcReapplyState: UpdateState(); break;
            default: break;
        }
    }
    TGraphicControl::WndProc(message);
}
