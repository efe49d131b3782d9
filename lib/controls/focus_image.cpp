/*
 * Keeps the edit state of a focusable picture control and ties it to focus, keyboard, clipboard
 * and the in-place owner. A change enters through StartEdit, which sets FEditing and FModified;
 * PostEdit, called when focus leaves, runs the required check and UpdateData before it clears
 * FEditing. WndProc sends focus and clipboard messages to the matching methods and passes most
 * others to the panel. UpdateState reruns the panel's state, the automatic size, the picture and
 * the image bar in that order, and size and picture area share one inset rule so that they agree.
 */
#include "lib/controls/focus_image.h"

#include "lib/application/application.h"
#include "lib/application/application_services.h"
#include "lib/controls/image_bar.h"
#include "lib/controls/image_menu.h"
#include "lib/controls/picture_control_methods.h"
#include "lib/controls/label_caption.h"
#include "lib/controls/menu_components.h"
#include "lib/foundation/privileges/privileges_reference.h"
#include "lib/foundation/references/set_references.h"
#include "lib/foundation/runtime/link_objects.h"
#include "lib/foundation/runtime/master_messages.h"
#include "platform/classes/class_registry.h"
#include "platform/classes/properties.h"
#include "platform/controls/core/form.h"
#include "platform/rtl/scope_exit.h"
#include "platform/windows/windows.h"

template class TQzPictureControl<TQzCustomPanel, TQzCustomFocusImage>;

QZ_DEFINE_CLASS(TQzCustomFocusImage)

// AutoDetect and GraphicClass come before Picture: they decide how its data reads.
QZ_PUBLISHED(TQzFocusImage, TQzCustomFocusImage) {
    PublishPictureSettings(*this);
    prop("SetColSelBox", &T::SetColSelBox, &T::SetSetColSelBox);
    PublishPictureLook(*this);
    // The def values here agree with the constructor and the field initializers. Change both
    // together, because a property equal to its declared default is normally left out of a saved
    // form and comes back as whatever the constructor sets.
    prop("RequiredOnExit", &T::RequiredOnExit, &T::SetRequiredOnExit).def(true);
    prop("Privilege", &T::Privilege, &T::SetPrivilege);
    prop("Visible", &T::Visible, &T::SetVisible).def(true);
    prop("Enabled", &T::Enabled, &T::SetEnabled).def(true);
    prop("ReadOnly", &T::ReadOnly, &T::SetReadOnly).def(false);
    prop("BevelInner", &T::BevelInner, &T::SetBevelInner).def(besNone);
    prop("BevelOuter", &T::BevelOuter, &T::SetBevelOuter).def(bes3DBottom);
    prop("BorderWidth", &T::BorderWidth, &T::SetBorderWidth).def(0);
    prop("MarginLeftRight", &T::MarginLeftRight, &T::SetMarginLeftRight).def(0);
    prop("MarginTopBottom", &T::MarginTopBottom, &T::SetMarginTopBottom).def(0);
    prop("PaintFocus", &T::PaintFocus, &T::SetPaintFocus).def(false);
    prop("TabStop", &T::TabStop, &T::SetTabStop).def(true);
    prop("TabOrder", &T::TabOrder, &T::SetTabOrder);
    prop("PopupMenu", &T::PopupMenu, &T::SetPopupMenu);
    prop("PopupMenuAct", &T::PopupMenuAct, &T::SetPopupMenuAct).def(true);
    prop("Locked", &T::Locked, &T::SetLocked).def(false);
    prop("Constraints", &T::Constraints, &T::SetConstraints);
    prop("DragKind", &T::DragKind, &T::SetDragKind).def(dkDrag);
    prop("DragCursor", &T::DragCursor, &T::SetDragCursor).idents("TCursor").def(crDrag);
    prop("DragMode", &T::DragMode, &T::SetDragMode).def(dmManual);
    prop("Cursor", &T::Cursor, &T::SetCursor).idents("TCursor").def(crDefault);
    PublishPictureEvents(*this);
    prop("OnEnter", &T::OnEnter);
    prop("OnExit", &T::OnExit);
    prop("OnResize", &T::OnResize);
    prop("OnKeyPress", &T::OnKeyPress);
    prop("OnKeyDown", &T::OnKeyDown);
    prop("OnMouseDown", &T::OnMouseDown);
    prop("OnMouseMove", &T::OnMouseMove);
    prop("OnMouseUp", &T::OnMouseUp);
    prop("OnDragDrop", &T::OnDragDrop);
    prop("OnDragOver", &T::OnDragOver);
    prop("OnEndDock", &T::OnEndDock);
    prop("OnEndDrag", &T::OnEndDrag);
    prop("OnStartDock", &T::OnStartDock);
    prop("OnStartDrag", &T::OnStartDrag);
}

namespace {
// The constant exists for its initializer, which registers the class during static initialization
// so that forms can create it by name.
const bool focusImagesRegistered = [] {
    RegisterClass(TQzFocusImage::StaticClass());
    return true;
}();

// Ctrl with a letter arrives as the letter's place in the alphabet: C is 3, V is 22, X is 24.
constexpr char32_t CtrlC = 3, CtrlV = 22, CtrlX = 24;
}  // namespace

// ---------------------------------------------------------------- life

TQzCustomFocusImage::TQzCustomFocusImage(TComponent* owner) : TQzPictureControl(owner, 2, false, true, true) {
    FImage = std::make_unique<TQzFocusImageImage>(this);
    FImage->OnChange = [this](TObject* sender) { Link().Changed(sender); };
    FBlob = std::make_unique<TQzFocusImageBlob>(*this);
    MakePicture();
    SetParentColor(false);
    SetParentFont(false);
    SetParentShowHint(false);
    SetShowHint(true);
    SetTabStop(true);
    SetBevelOuter(bes3DBottom);
    SetBevelInner(besNone);
    SetBounds(Left(), Top(), 105, 105);
    TControlStyle style = ControlStyle();
    // Replicatable lets the control be painted into another canvas, and without csAcceptsControls
    // the designer puts no children into this panel.
    style.Include(csReplicatable);
    style.Exclude(csAcceptsControls);
    SetControlStyle(style);
}

TQzCustomFocusImage::~TQzCustomFocusImage() {
    // The bar must not ask a half-destroyed image about its picture.
    DetachImageBar();
    // The owner pointer is cleared before the message goes out, so a call back into Changed finds
    // no owner and sends nothing about a dying control.
    if (TControl* owner = FInplaceOwner) {
        FInplaceOwner = nullptr;
        SendMasterMessage(owner, mmcDesignControlDestroyed, reinterpret_cast<LPARAM>(this));
    }
    delete FAutoMenu;
    FAutoMenu = nullptr;
    // FPicture belongs to the base class and would otherwise outlive the blob and the image
    // settings declared here, so it is released first by hand.
    FPicture.reset();
    FBlob.reset();
    FImage.reset();
}

// ---------------------------------------------------------------- settings

void TQzCustomFocusImage::SetImage(TQzFocusImageImage* value) { FImage->Assign(value); }

void TQzCustomFocusImage::SetAutoSize(bool value) {
    if (value == AutoSize()) return;
    TQzCustomPanel::SetAutoSize(value);
    Changed();
}

void TQzCustomFocusImage::SetPaintFocus(bool value) {
    if (value == FPaintFocus) return;
    FPaintFocus = value;
    Invalidate();
}

// ---------------------------------------------------------------- edit state

void TQzCustomFocusImage::LoadFrom(const TPersistent* source) { FBlob->Assign(source); }

// The handler can withhold permission but not grant it: setting canModify to true does not open a
// disabled or read-only control.
bool TQzCustomFocusImage::CanModify() {
    bool canModify = true;
    if (OnCanModify) OnCanModify(this, canModify);
    return Enabled() && !IsReadOnly() && canModify;
}

void TQzCustomFocusImage::StartEdit() {
    // A grid loading a cell's picture is not the user editing it: no events,
    // and nothing to post when the control is left.
    if (FInplaceLoading) {
        NotifyImageBar();
        return;
    }
    // The start events fire once per edit, and not at all while the form has its checks locked,
    // though the flags below are set either way. FEditing is set after the handlers, so one that
    // raises an exception leaves no edit open.
    if (!FEditing) {
        TCustomForm* form = GetParentForm(this);
        if (!(form && ChecksLocked(form))) {
            if (OnStartEdit) OnStartEdit(this);
            if (OnInplaceStartEdit) OnInplaceStartEdit(this);
        }
    }
    FEditing = true;
    // Outlives the edit: PostEdit and CancelEdit clear FEditing but leave this flag alone.
    FModified = true;
    NotifyImageBar();
}

void TQzCustomFocusImage::CheckRequired() {
    // With an in-place owner set, the check is skipped here. The label's caption is passed on only
    // if FRequiredName is set; otherwise the context stays empty.
    if (FInplaceOwner || !FRequired || !IsEmpty()) return;
    String context;
    if (FRequiredName)
        if (auto* label = As<TQzCustomILabel>(ILabel())) context = label->Caption();
    RaiseRequired(context);
}

// FPosting blocks a nested post, for example when UpdateData moves the focus and Exit runs. If the
// check or UpdateData throws, the scope guard clears FPosting while FEditing stays true, so the
// edit can be posted again.
void TQzCustomFocusImage::PostEdit() {
    if (!FEditing || FPosting) return;
    FPosting = true;
    TScopeExit undo([&] { FPosting = false; });
    if (FRequiredOnExit) CheckRequired();
    UpdateData();
    FEditing = false;
}

void TQzCustomFocusImage::CancelEdit() {
    if (!FEditing) return;
    // FEditing is still true while the data is reset, so a StartEdit caused by the reset raises no
    // new start events.
    ResetData();
    FEditing = false;
}

void TQzCustomFocusImage::NotifyImageBar() {
    if (!IsUpdating() && ImageBar()) ImageBar()->UpdateState();
}

// ---------------------------------------------------------------- state and layout

void TQzCustomFocusImage::UpdateState() {
    TQzCustomPanel::UpdateState();
    DoAutoSize();
    PictureChanged();
    NotifyImageBar();
}

void TQzCustomFocusImage::Changed() {
    TQzCustomPanel::Changed();
    if (Designing() && !IsUpdating() && HandleAllocated() && FInplaceOwner)
        SendMasterMessage(FInplaceOwner, mmcDesignControlChanged, reinterpret_cast<LPARAM>(this));
}

void TQzCustomFocusImage::AdjustLayout() {
    DoAutoSize();
    Invalidate();
}

// Automatic size fixes the dimensions only for an unaligned control; with an alignment the parent
// decides them.
bool TQzCustomFocusImage::IsFixedWidth() { return AutoSize() && Align() == alNone; }
bool TQzCustomFocusImage::IsFixedHeight() { return AutoSize() && Align() == alNone; }

void TQzCustomFocusImage::DoAutoSize() {
    if (!AutoSize() || Align() != alNone) return;
    int width = 0, height = 0;
    // Explicit dimensions win, but only when both are positive; otherwise the graphic's own size
    // counts. With neither, the bounds stay as they are.
    if (FImage->Width() > 0 && FImage->Height() > 0) {
        width = FImage->Width();
        height = FImage->Height();
    } else if (FPicture->Graphic()) {
        width = FPicture->Width();
        height = FPicture->Height();
    } else {
        return;
    }
    // Adds the inset plus 2 pixels on each side, the same margin GetImageRect takes off. With
    // insets of 3, a 100 by 50 picture gives 110 by 60.
    SetBounds(Left(), Top(), width + 2 * (GetInsetX() + 2), height + 2 * (GetInsetY() + 2));
}

TRect TQzCustomFocusImage::GetImageRect() {
    TRect inner = ClientRect();
    InflateRect(inner, -(GetInsetX() + 2), -(GetInsetY() + 2));
    return FitPicture(inner);
}

// ---------------------------------------------------------------- painting

void TQzCustomFocusImage::Paint() {
    TQzCustomPanel::Paint();
    PaintPicture();
    // Drawn after the picture so that the picture cannot cover the focus frame.
    if (FocusedFrame() && FPaintFocus) {
        TRect r = ClientRect();
        InflateRect(r, -2, -2);
        Canvas()->DrawFocusRect(r);
    }
}

// ---------------------------------------------------------------- keys and messages

void TQzCustomFocusImage::KeyPress(char32_t& key) {
    // The panel sees the key first and may change it through the reference; a key set to 0 matches
    // no case below.
    TQzCustomPanel::KeyPress(key);
    switch (key) {
        case CtrlC: CopyImageToClipboard(*this); break;
        case CtrlX: CutImageToClipboard(*this); break;
        case CtrlV: PasteImageFromClipboard(*this); break;
        default: break;
    }
}

void TQzCustomFocusImage::Enter(TMessage& message) {
    if (TQzCApplication* application = GetCApplication(); application && application->FocusModified())
        FModified = false;
    TQzCustomPanel::WndProc(message);
    if (FPaintFocus) Invalidate();
}

void TQzCustomFocusImage::Exit(TMessage& message) {
    if (FEditing && !FPosting) {
        // If posting fails, the focus returns here while the exception travels on. The lines after
        // this block are then skipped, so FEditing stays set and the panel does not see the exit.
        TScopeFail undoOnError([&] { SetFocus(); });
        PostEdit();
    }
    FEditing = false;
    TQzCustomPanel::WndProc(message);
    if (FPaintFocus) Invalidate();
}

void TQzCustomFocusImage::WndProc(TMessage& message) {
    if (message.Msg == MasterMessage()) {
        switch (Integer(message.WParam)) {
            case mmcValidate: CheckRequired(); break;
            case mmcFocusStandIn: message.Result = reinterpret_cast<LRESULT>(FInplaceOwner); return;
            default: break;
        }
    }
    switch (message.Msg) {
        case WM_CUT: CutImageToClipboard(*this); return;
        case WM_COPY: CopyImageToClipboard(*this); return;
        case WM_PASTE: PasteImageFromClipboard(*this); return;
        case WM_GETDLGCODE:
            TQzCustomPanel::WndProc(message);
            // Added to the panel's answer rather than replacing it, so arrow keys reach this
            // control instead of moving the focus in a dialog.
            message.Result |= DLGC_WANTARROWS;
            return;
        // Enter and Exit pass the message to the panel themselves; falling through would deliver
        // it twice.
        case CM_ENTER: Enter(message); return;
        case CM_EXIT: Exit(message); return;
        default: break;
    }
    TQzCustomPanel::WndProc(message);
}
