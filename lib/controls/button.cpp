/*
 * Implements a plain push button and, on top of it, a skinned owner-drawn one. A click arrives as
 * a BN_CLICKED notification, a dialog key or an accelerator and ends in Click: the skinned button
 * first commits or takes the focus, validates and handles help, then the plain one hands its modal
 * result to the form, runs the click handler and lets the form's companion close it. Property
 * setters of the skinned button store their value and call Refresh, which does nothing during
 * construction, loading or a batch of updates; otherwise UpdateState recomputes texts, size, paint
 * box and window region. FFormRole locks the modal result of a button that serves as its form's OK
 * or Cancel.
 */
#include "lib/controls/button.h"

#include <algorithm>

#include "lib/application/application.h"
#include "lib/application/application_services.h"
#include "lib/controls/button_content.h"
#include "lib/controls/control_action_links.h"
#include "lib/controls/skinned_button_methods.h"
#include "lib/controls/speed_button.h"
#include "lib/foundation/packages/image_entry.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/foundation/privileges/privileges_reference.h"
#include "lib/foundation/references/default_sets.h"
#include "lib/foundation/references/message_texts.h"
#include "lib/foundation/references/set_references.h"
#include "lib/foundation/runtime/link_objects.h"
#include "lib/foundation/runtime/master_messages.h"
#include "lib/foundation/values/text_utils.h"
#include "lib/groups/config_dialogs.h"
#include "lib/groups/control_groups.h"
#include "lib/groups/control_text_groups.h"
#include "lib/groups/image_groups.h"
#include "lib/groups/shape_groups.h"
#include "platform/classes/properties.h"
#include "platform/controls/core/actions.h"
#include "platform/controls/core/application.h"
#include "platform/controls/core/form.h"
#include "platform/controls/core/menus.h"
#include "platform/controls/stock/label.h"
#include "platform/rtl/keys.h"
#include "platform/rtl/scope_exit.h"
#include "platform/windows/windows.h"

// Instantiates the template for this pair of classes here, where its method definitions have been
// included.
template class TQzSkinnedButton<TQzButton, TQzCustomBitBtn>;

QZ_DEFINE_CLASS(TQzButton)
QZ_DEFINE_CLASS(TQzCustomBitBtn)
QZ_DEFINE_CLASS(TBitbtnPaintBox)

QZ_PUBLISHED(TQzImagesBitBtn, TQzImagesButtonDown) {}
QZ_PUBLISHED(TQzBGsBitBtn, TQzBGsButtonDown) {}

QZ_PUBLISHED(TQzBitBtn, TQzCustomBitBtn) {
    prop("Kind", &T::Kind, &T::SetKind).def(bkiNone);
    prop("ModalResult", &T::ModalResult, &T::SetModalResult).def(0);
    prop("Default", &T::Default, &T::SetDefault).def(false);
    prop("Cancel", &T::Cancel, &T::SetCancel).def(false);
    prop("CheckValuesPending", &T::CheckValuesPending, &T::SetCheckValuesPending).def(true);
    prop("CheckRequireds", &T::CheckRequireds, &T::SetCheckRequireds).def(false);
    prop("Style", &T::Style, &T::SetStyle).def(btsShape);
    prop("Text", &T::Text, &T::SetText);
    prop("Image", &T::Image, &T::SetImage);
    prop("ImagesButton", &T::ImagesButton, &T::SetImagesButton);
    prop("BGsButton", &T::BGsButton, &T::SetBGsButton);
    prop("Shape", &T::Shape, &T::SetShape);
    // BorderStyle and SetBackGround merely forward to Shape, which is published above, so they are
    // not stored a second time.
    prop("BorderStyle", &T::BorderStyle, &T::SetBorderStyle).stored(false);
    prop("SetBackGround", &T::SetBackGround, &T::SetSetBackGround).stored(false);
    prop("Shadow", &T::Shadow, &T::SetShadow).def(false);
    prop("Margin", &T::Margin, &T::SetMargin).def(-1);
    prop("Caption", &T::Caption, &T::SetCaption).def("");
    prop("CaptionId", &T::CaptionId, &T::SetCaptionId);
    prop("Hint", &T::Hint, &T::SetHint).def("");
    prop("Grid", &T::Grid, &T::SetGrid).def(true);
    prop("FocusStyle", &T::FocusStyle, &T::SetFocusStyle).def(fcsNone);
    prop("DefaultStyle", &T::DefaultStyle, &T::SetDefaultStyle).def(fcsNone);
    prop("SetColFocus", &T::SetColFocus, &T::SetSetColFocus);
    prop("SetColDefault", &T::SetColDefault, &T::SetSetColDefault);
    prop("SetColBox", &T::SetColBox, &T::SetSetColBox);
    prop("Flat", &T::Flat, &T::SetFlat).def(false);
    prop("Privilege", &T::Privilege, &T::SetPrivilege);
    prop("Visible", &T::Visible, &T::SetVisible).def(true);
    prop("Enabled", &T::Enabled, &T::SetEnabled).def(true);
    prop("TabStop", &T::TabStop, &T::SetTabStop).def(true);
    prop("TabOrder", &T::TabOrder, &T::SetTabOrder).def(-1);
    PublishButtonPlacement(*this);
    prop("DragCursor", &T::DragCursor, &T::SetDragCursor).def(crDrag);
    prop("DragMode", &T::DragMode, &T::SetDragMode).def(dmManual);
    prop("OnPaint", &T::OnPaint);
    prop("OnMouseEnter", &T::OnMouseEnter);
    prop("OnMouseLeave", &T::OnMouseLeave);
    prop("OnClick", &T::OnClick);
    prop("OnEnter", &T::OnEnter);
    prop("OnExit", &T::OnExit);
    prop("OnKeyDown", &T::OnKeyDown);
    prop("OnKeyPress", &T::OnKeyPress);
    prop("OnKeyUp", &T::OnKeyUp);
    prop("OnMouseDown", &T::OnMouseDown);
    prop("OnMouseMove", &T::OnMouseMove);
    prop("OnMouseUp", &T::OnMouseUp);
    prop("OnDragDrop", &T::OnDragDrop);
    prop("OnDragOver", &T::OnDragOver);
    prop("OnEndDrag", &T::OnEndDrag);
    prop("OnStartDrag", &T::OnStartDrag);
}

namespace {

// A button without a kind keeps the result it has. Kinds with no case here, such as bkiHelp,
// bkiCommit and bkiRollBack, get mrNone, so their click does not close the form by itself.
TModalResult KindModalResult(TQzButtonKind kind, TModalResult current) {
    switch (kind) {
        case bkiNone: return current;
        case bkiOK: return mrOk;
        case bkiCancel: return mrCancel;
        case bkiYes: return mrYes;
        case bkiNo: return mrNo;
        // Close gives OK: the dialogs read it as an accepted end.
        case bkiClose: return mrOk;
        case bkiAbort: return mrAbort;
        case bkiRetry: return mrRetry;
        case bkiIgnore: return mrIgnore;
        case bkiAll: return mrAll;
        default: return mrNone;
    }
}

// The form's companion closes it with the modal result the click left.
void CloseWithModalResult(TCustomForm* form) {
    // Reads the form's result, not the button's: a click handler that resets it to mrNone keeps
    // the form open.
    if (!form || form->ModalResult() == mrNone) return;
    // A form without a companion is not closed here; the result just stays on it.
    if (TQzCForm* companion = FindCForm(form)) companion->CloseForm(form->ModalResult());
}

}  // namespace

// ---------------------------------------------------------------- push button

TQzButton::TQzButton(TComponent* owner) : TButtonControl(owner) {
    TControlStyle style;
    style.Include(csSetCaption);
    style.Include(csOpaque);
    style.Include(csDoubleClicks);
    SetControlStyle(style);
    SetBounds(0, 0, 81, 25);
    SetTabStop(true);
}

void TQzButton::CreateParams(TCreateParams& params) {
    TButtonControl::CreateParams(params);
    // The button types are numbers within BS_TYPEMASK, not independent flags, so the old type has
    // to be cleared before the new one is put in.
    params.Style = (params.Style & ~DWORD(BS_TYPEMASK)) | (FDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
}

void TQzButton::CreateWnd() {
    TButtonControl::CreateWnd();
    // A new window starts from the Default property; CM_FOCUSCHANGED adjusts it from then on.
    FActiveDefault = FDefault;
}

// Does not touch FActiveDefault itself. The form is made to announce its current focus again, and
// CMFocusChanged then works out which button answers Enter. Before there is a window, CreateWnd
// picks the value up.
void TQzButton::SetDefault(bool value) {
    FDefault = value;
    if (!HandleAllocated()) return;
    if (TCustomForm* form = GetParentForm(this))
        form->Perform(CM_FOCUSCHANGED, 0, reinterpret_cast<LPARAM>(form->ActiveControl()));
}

// Ignored for a button with a form role, whose result SetFormRole writes straight into the field.
void TQzButton::SetModalResult(TModalResult value) {
    if (FFormRole == forNone) FModalResult = value;
}

void TQzButton::SetButtonStyle(bool isDefault) {
    if (!HandleAllocated()) return;
    const DWORD style = isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
    // BM_SETSTYLE is sent just when the type bits differ, because its last argument asks for a
    // redraw.
    if ((static_cast<DWORD>(GetWindowLongPtr(Handle(), GWL_STYLE)) & BS_TYPEMASK) != style)
        SendMessage(Handle(), BM_SETSTYLE, style, 1);
}

void TQzButton::Click() {
    // A button on no form has no modal result to give and no form to close;
    // one on a form hosted inside another gives it to its own form, which
    // closes alone.
    TCustomForm* form = FindParentForm(this);
    // Set before the handler runs, so that OnClick can read the form's result, replace it or clear
    // it.
    if (form) form->SetModalResult(FModalResult);
    {
        // If the handler throws, the form's result is taken back and the exception goes on;
        // otherwise a failed OK click would leave mrOk behind and the form could end as accepted.
        TScopeFail undoOnError([&] {
            if (form) form->SetModalResult(mrNone);
        });
        TButtonControl::Click();
    }
    // Only a result of its own closes the form: a click that closed the form
    // itself, or was refused, is not repeated.
    if (FModalResult != mrNone) CloseWithModalResult(form);
}

// Enter is tested against FActiveDefault, not FDefault, so a focused button takes it away from the
// form's default button. Escape goes by FCancel wherever the focus is. Shift, Ctrl or Alt rules
// out both, and a button that cannot take the focus does not answer.
void TQzButton::CMDialogKey(TMessage& message) {
    const Word key = static_cast<Word>(message.WParam);
    const TShiftState shift = KeyboardShiftState();
    const bool noShift = !shift.Contains(ssShift) && !shift.Contains(ssCtrl) && !shift.Contains(ssAlt);
    if (((key == VK_RETURN && FActiveDefault) || (key == VK_ESCAPE && FCancel)) && noShift && CanFocus()) {
        Click();
        message.Result = 1;
        return;
    }
    // Calls the base's Dispatch directly: TQzButton::Dispatch would route CM_DIALOGKEY back here
    // without end.
    TButtonControl::Dispatch(message);
}

// While some button has the focus, that one alone is the active default; when the focus is
// elsewhere, the Default property decides. With OK as default and Cancel focused, Enter presses
// Cancel; once an edit gets the focus, OK answers Enter again.
void TQzButton::CMFocusChanged(TMessage& message) {
    auto* focused = reinterpret_cast<TWinControl*>(message.LParam);
    const bool isButton = Is<TButton>(focused) || Is<TQzButton>(focused);
    FActiveDefault = isButton ? focused == this : FDefault;
    SetButtonStyle(FActiveDefault);
}

void TQzButton::Dispatch(TMessage& message) {
    switch (message.Msg) {
        case CM_DIALOGKEY: CMDialogKey(message); break;
        case CM_FOCUSCHANGED: CMFocusChanged(message); break;
        case CN_COMMAND:
            if (HIWORD(message.WParam) == BN_CLICKED) Click();
            break;
        // Claims the background as erased, so it is not filled before the button paints and does
        // not flicker.
        case WM_ERASEBKGND: message.Result = 1; break;
        default: TButtonControl::Dispatch(message); break;
    }
}

// ---------------------------------------------------------------- bit button

TQzCustomBitBtn::TQzCustomBitBtn(TComponent* owner) : TQzSkinnedButton(owner) {
    FLink = std::make_unique<TQzLinkEvt>(this, lnkControl);
    // The link and the groups created below may report changes while the constructor is still
    // running; UpdateState ignores them until FConstructed is set.
    FLink->OnChange = [this](TObject*) { UpdateState(); };
    FLink->OnLoaded = [this](TObject*) { LinkLoaded(); };
    const TNotifyEvent changed = [this](TObject* sender) { GroupChanged(sender); };
    MakeTextGroups(changed);
    FImagesButton = std::make_unique<TQzImagesBitBtn>();
    FImagesButton->OnChange = changed;
    FBGsButton = std::make_unique<TQzBGsBitBtn>();
    FBGsButton->OnChange = changed;
    FShape = std::make_unique<TQzBitBtnShape>();
    FShape->OnChange = changed;
    FSetColFocus = std::make_unique<TQzSetColor>(FindDefaultSetColor("Dft_BBColFocus"), true);
    FSetColFocus->OnChange = changed;
    FSetColDefault = std::make_unique<TQzSetColor>(FindDefaultSetColor("Dft_BBColDefault"), true);
    FSetColDefault->OnChange = changed;
    FSetColBox = std::make_unique<TQzSetColor>(FindDefaultSetColor("Dft_BBColBox"));
    FSetColBox->OnChange = [this](TObject* sender) { ColBoxChanged(sender); };
    FPrivilege = std::make_unique<TQzPrivilege>();
    FPrivilege->OnChange = changed;
    SetParentShowHint(false);
    SetParentFont(false);
    SetShowHint(true);
    TControlStyle style = ControlStyle();
    style.Exclude(csOpaque);
    SetControlStyle(style);
    // Must stay last: UpdateState uses the shape, the images and the texts, which all have to
    // exist by then.
    FConstructed = true;
}

TQzCustomBitBtn::~TQzCustomBitBtn() {
    // Released ahead of the other members, while the objects that their handlers reach through
    // this are still alive.
    FPrivilege.reset();
    FLink.reset();
}

bool TQzCustomBitBtn::IsUpdating() const { return FLink->IsUpdating() || ComponentState().Contains(csLoading); }

// The gate for property setters. UpdateState does not test IsUpdating itself, so the link's
// OnChange and mmcReapplyState reach it without this check.
void TQzCustomBitBtn::Refresh() {
    if (!FConstructed || IsUpdating() || Destroying()) return;
    UpdateState();
}

void TQzCustomBitBtn::SetKind(TQzButtonKind value) {
    if (value == FKind) return;
    // While loading, the kind is merely recorded, so that it does not overwrite the Default,
    // Cancel and ModalResult values read from the form file.
    if (value != bkiNone && !IsUpdating()) {
        // For example, bkiYes turns on Default and both checks, turns off Cancel and gives mrYes.
        // bkiClose turns on Cancel, yet its result is mrOk.
        const bool accepts = value == bkiOK || value == bkiYes || value == bkiCommit;
        FDefault = accepts;
        FCheckRequireds = accepts;
        FCheckValuesPending = accepts;
        FCancel = value == bkiCancel || value == bkiNo || value == bkiClose || value == bkiRollBack;
        SetModalResult(KindModalResult(value, FModalResult));
    }
    FKind = value;
    if (!IsUpdating() && !Destroying()) {
        // Changing the caption and image references would otherwise refresh the button at every
        // step; in the batch those calls to Refresh return at once.
        FLink->BeginUpdate();
        if (value == bkiNone) {
            FCaptionId->SetPkgName("System");
            FImage->Image()->SetPkgName("System");
        } else {
            // The kind's caption comes from the package; until it resolves the
            // button shows the kind's own name, never the name it was placed with.
            if (Caption().empty() || Caption() == Name()) TControl::SetCaption(ButtonKindCaption(value));
            // Label and image numbers are derived from the kind's ordinal: ordinal 1 gives label 3
            // and image 9. Reordering the enumeration would therefore show the wrong texts and
            // pictures.
            FCaptionId->SetLabel("System", Integer(value) + 2);
            FImage->Image()->SetImage("System", Integer(value) + 8);
        }
        FLink->EndUpdate();
    }
    Refresh();
}

// A button with a kind refuses other captions. SetKind and UpdateState go through
// TControl::SetCaption to get past this test.
void TQzCustomBitBtn::SetCaption(const String& value) {
    if (FKind != bkiNone || value == Caption()) return;
    TControl::SetCaption(value);
    Refresh();
}

void TQzCustomBitBtn::SetStyle(TQzButtonStyle value) {
    if (value == FStyle) return;
    FStyle = value;
    // An image button starts without a border, which also keeps UpdateState from adding border
    // pixels to its size. Going back to another style does not bring the old border back.
    if (value == btsImage) FShape->SetBorderStyle(bosNone);
    Refresh();
}
// The group setters copy the contents and keep the button's own object, whose OnChange handler
// stays attached. Null and the object itself are ignored.
void TQzCustomBitBtn::SetImagesButton(TQzImagesBitBtn* value) {
    if (value && value != FImagesButton.get()) FImagesButton->Assign(value);
}
void TQzCustomBitBtn::SetBGsButton(TQzBGsBitBtn* value) {
    if (value && value != FBGsButton.get()) FBGsButton->Assign(value);
}
void TQzCustomBitBtn::SetShape(TQzBitBtnShape* value) {
    if (value && value != FShape.get()) FShape->Assign(value);
}
TQzBorderStyle TQzCustomBitBtn::BorderStyle() const { return FShape->BorderStyle(); }
void TQzCustomBitBtn::SetBorderStyle(TQzBorderStyle value) { FShape->SetBorderStyle(value); }
TQzSetBackGround* TQzCustomBitBtn::SetBackGround() const { return FShape->SetBackGround(); }
void TQzCustomBitBtn::SetSetBackGround(TQzSetBackGround* value) { FShape->SetSetBackGround(value); }
void TQzCustomBitBtn::SetGrid(bool value) {
    if (value == FGrid) return;
    FGrid = value;
    Refresh();
}
void TQzCustomBitBtn::SetFocusStyle(TQzFocusStyle value) {
    if (value == FFocusStyle) return;
    FFocusStyle = value;
    Refresh();
}
void TQzCustomBitBtn::SetDefaultStyle(TQzFocusStyle value) {
    if (value == FDefaultStyle) return;
    FDefaultStyle = value;
    Refresh();
}
void TQzCustomBitBtn::SetSetColFocus(TQzSetColor* value) {
    if (value && value != FSetColFocus.get()) FSetColFocus->Assign(value);
}
void TQzCustomBitBtn::SetSetColDefault(TQzSetColor* value) {
    if (value && value != FSetColDefault.get()) FSetColDefault->Assign(value);
}
void TQzCustomBitBtn::SetSetColBox(TQzSetColor* value) {
    if (value && value != FSetColBox.get()) FSetColBox->Assign(value);
}
// Stores the button's own wish. Whether it really is enabled also depends on the parent and the
// privilege, as IsEnabledEffective works out.
void TQzCustomBitBtn::SetEnabled(bool value) {
    if (value == FEnabled) return;
    FEnabled = value;
    Refresh();
}
void TQzCustomBitBtn::SetAlignHor(TQzAlignHor value) {
    if (value == FAlignHor) return;
    FAlignHor = value;
    // Skipped during loading or a batch; a later mmcParentResized message applies the alignment
    // again.
    if (!IsUpdating()) ApplyAlignHorVer(this, FAlignInfo, FAlignHor, FAlignVer, FixedToImage(), FixedToImage());
}
void TQzCustomBitBtn::SetAlignVer(TQzAlignVer value) {
    if (value == FAlignVer) return;
    FAlignVer = value;
    if (!IsUpdating()) ApplyAlignHorVer(this, FAlignInfo, FAlignHor, FAlignVer, FixedToImage(), FixedToImage());
}

// The flag, the parent and the privilege must all agree, and a button without a parent counts as
// disabled. The parent is tested first because the message is sent to it.
bool TQzCustomBitBtn::IsEnabledEffective() const {
    return FEnabled && Parent() && SendMasterMessage(Parent(), mmcParentDisabled, 0) == 0 && FPrivilege->Level() == 2;
}

// True when the button's size is dictated by its picture: image style, with an up image that is
// loaded and is not a skin. A skin leaves the size to the user.
bool TQzCustomBitBtn::FixedToImage() const {
    TQzMemoryImage* up = FImagesButton->ImageUp();
    TQzPkgImagesImage* pixels = up ? up->GetImage() : nullptr;
    return FStyle == btsImage && pixels && !pixels->Skin();
}

void TQzCustomBitBtn::UpdateState() {
    if (!FConstructed || Destroying()) return;
    ApplyStates();
    // A language without the kind's text leaves the kind's own name, not a blank button.
    if (FKind != bkiNone && Caption().empty()) TControl::SetCaption(ButtonKindCaption(FKind));
    // A hint that just repeats the caption is not shown: for "&Save" with the hint "Save" the
    // control's hint becomes empty. FHint keeps its value, so the hint can return when the caption
    // changes.
    if (RemoveAccelMarks(Caption(), false) == FHint) TControl::SetHint("");
    if (FixedToImage()) {
        TQzMemoryImage* up = FImagesButton->ImageUp();
        const int border = FShape->BorderStyle() != bosNone ? 2 : 0;
        // A 16 by 16 image with a border gives an 18 by 18 button; a 3 by 3 one without a border
        // is raised to 4 by 4.
        const int width = std::max(4, up->GetWidth() + border), height = std::max(4, up->GetHeight() + border);
        // The size is set just when it differs, since moving the window brings
        // WM_WINDOWPOSCHANGED, which rebuilds the region and the paint box again.
        if (width != Width() || height != Height()) SetBounds(Left(), Top(), width, height);
    }
    Invalidate();
    UpdatePaintBox();
    // Comes after the resizing, because the region is cut from the current client rectangle.
    ApplyWindowRegion();
}

void TQzCustomBitBtn::SetFormRole(Byte role) {
    FFormRole = 0;
    if (role == forOk) {
        // Written to the field directly, not through SetModalResult, which refuses changes once a
        // role is set. Roles other than OK and Cancel leave result and flags alone.
        FModalResult = mrOk;
        SetDefault(true);
    } else if (role == forCancel) {
        FModalResult = mrCancel;
        FCancel = true;
    }
    FFormRole = role;
    ApplyFormRoleSkin();
}

void TQzCustomBitBtn::ApplyFormRoleSkin() {
    ApplyRoleTexts();
    Refresh();
}

void TQzCustomBitBtn::Click() {
    TCustomForm* form = FindParentForm(this);
    TQzCForm* companion = form ? FindCForm(form) : nullptr;
    // Enter or an accelerator can press the button while an edit still has the focus, so its typed
    // value is committed first. Without that check, or without a companion, the button takes the
    // focus instead, and a refusal ends the click.
    if (FCheckValuesPending && companion) companion->CommitActiveControl();
    else if (!TakeFocus()) return;
    // Has to follow the commit, so that the required fields are checked against the values just
    // typed.
    if (FCheckRequireds && companion) ValidateFormControls(form);
    if (FKind == bkiHelp) {
        // The nearest help context wins: with 0 on the button and its panel and 120 on the form,
        // 120 is opened and OnClick does not run. If no control up to the top has one, the click
        // goes on as usual.
        for (const TControl* control = this; control; control = control->Parent()) {
            if (control->HelpContext() == 0) continue;
            if (Application) Application->HelpContext(control->HelpContext());
            return;
        }
    }
    TQzButton::Click();
}

// False when the control that had the focus keeps it, refusing the value
// typed into it: it has told the user why, and the press or the click that
// wanted the focus goes no further.
bool TQzCustomBitBtn::TakeFocus() {
    // A button that cannot take the focus counts as a success, so its click is not held back.
    if (!CanFocus() || Focused()) return true;
    SetFocus();
    const TCustomForm* form = GetParentForm(this);
    // SetFocus returns even when the previous control took the focus back, so the form's active
    // control is asked who really has it. Without a form there is nobody to refuse.
    return !form || form->ActiveControl() == this;
}

bool TQzCustomBitBtn::DropsTypedValues() const {
    if (CheckValuesPending()) return false;
    switch (FKind) {
        case bkiCancel:
        case bkiNo:
        case bkiAbort:
        case bkiRollBack: return true;
        default: break;
    }
    // Covers buttons whose kind does not tell: a bkiNone button with the result mrCancel drops
    // typed values, while bkiClose, with mrOk, does not.
    const TModalResult result = ModalResult();
    return result == mrCancel || result == mrNo || result == mrAbort;
}

TClass TQzCustomBitBtn::GetActionLinkClass() const { return TQzBitBtnActionLink::StaticClass(); }

void TQzCustomBitBtn::ActionChange(TObject* sender, bool checkDefaults) {
    auto* action = dynamic_cast<TCustomAction*>(sender);
    if (!action) return;
    FollowAction(*action, checkDefaults);
    // With checkDefaults set, a click handler that is already assigned is kept; without it the
    // action's OnExecute replaces whatever was there.
    if (!checkDefaults || !OnClick) OnClick = action->OnExecute();
}

void TQzCustomBitBtn::ChangeScaleInternal(int m, int d) {
    ScaleButtonFont(*FText, m, d);
    TQzButton::ChangeScaleInternal(m, d);
}

// ---------------------------------------------------------------- mouse and focus

void TQzCustomBitBtn::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (CanFocus() && !Focused()) SetFocus();
    if (!shift.Contains(ssRight)) {
        FMousePressed = true;
        RefreshPaintBox();
    }
    TQzButton::MouseDown(button, shift, x, y);
}

// Any button's release ends the pressed look, whichever one started it.
void TQzCustomBitBtn::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    if (FMousePressed) {
        FMousePressed = false;
        RefreshPaintBox();
    }
    TQzButton::MouseUp(button, shift, x, y);
}

void TQzCustomBitBtn::MouseEnter() {
    if (!Designing() && IsEnabledEffective()) {
        FHovering = true;
        const TQzFontStyle style = FText->FontStyle();
        // The text turns hot just for the light font styles; others merely get the hover repaint.
        FHotText = style == fosLight || style == fos3DLight || style == fos3DLight1;
        Invalidate();
    }
    // The event is raised even when the button is disabled and shows no hover state.
    if (OnMouseEnter) OnMouseEnter(this);
}

void TQzCustomBitBtn::MouseLeave() {
    if (FHovering) {
        FHovering = false;
        FHotText = false;
        Invalidate();
    }
    // Raised whether or not the hover state had been set.
    if (OnMouseLeave) OnMouseLeave(this);
}

// Passes the focus to the form's next control when the focused button is hidden or disabled, since
// the keyboard would otherwise be left with a control that cannot be used.
void TQzCustomBitBtn::MoveFocusAway() {
    if (Designing() || IsUpdating() || !Focused()) return;
    if (TCustomForm* form = GetParentForm(this)) form->Perform(WM_NEXTDLGCTL, 0, 0);
}

// ---------------------------------------------------------------- window

void TQzCustomBitBtn::CreateParams(TCreateParams& params) {
    TQzButton::CreateParams(params);
    // Replaces the push button type set by the base, so Windows asks for the painting through
    // WM_DRAWITEM, which arrives here as CN_DRAWITEM.
    params.Style = (params.Style & ~DWORD(BS_TYPEMASK)) | BS_OWNERDRAW;
}

void TQzCustomBitBtn::CreateWnd() {
    TQzButton::CreateWnd();
    // A recreated window starts without a region, so the shape has to be applied again.
    ApplyWindowRegion();
}

// Keeps the state and repaints without sending BM_SETSTYLE: that would overwrite the BS_OWNERDRAW
// type and end the skinned drawing.
void TQzCustomBitBtn::SetButtonStyle(bool isDefault) {
    if (Destroying()) return;
    FActiveDefault = isDefault;
    Invalidate();
    RefreshPaintBox();
}

void TQzCustomBitBtn::ApplyWindowRegion() {
    // SetWindowRgn itself causes WM_WINDOWPOSCHANGED, whose handler calls this method again; the
    // flag stops that recursion.
    if (FApplyingRegion || !HandleAllocated()) return;
    FApplyingRegion = true;
    HRGN region = nullptr;
    // A region is needed just for image buttons and shapes other than a rectangle. In the designer
    // with Grid on, the full rectangle is kept.
    if (!(Designing() && FGrid) && (FStyle == btsImage || FShape->Shape() != shaRectangle)) {
        const TQzPenLook pen = FShape->Pen()->Look();
        DrawShapedButtonFace(nullptr, ClientRect(), FStyle, &region, &pen, nullptr, FShape->SetBackGround(),
                             FShape->Orientation(), FShape->Reflection(), FShape->Shape(), FImagesButton->ImageUp(),
                             false, false, FShape->BorderStyle());
    }
    // A null region restores the whole rectangle. Once set, the region belongs to the system and
    // must not be deleted here.
    SetWindowRgn(Handle(), region, true);
    FApplyingRegion = false;
}

void TQzCustomBitBtn::Dispatch(TMessage& message) {
    if (message.Msg == MasterMessage()) {
        switch (Integer(message.WParam)) {
            case mmcParentResized:
                ApplyAlignHorVer(this, FAlignInfo, FAlignHor, FAlignVer, FixedToImage(), FixedToImage());
                return;
            case mmcMainButtonsSkinChanged:
                if (FFormRole != forNone) ApplyFormRoleSkin();
                return;
            // Unlike the two cases above, this one goes on to the base class after updating.
            case mmcReapplyState: UpdateState(); break;
            default: break;
        }
    }
    switch (message.Msg) {
        case CN_DRAWITEM:
            DrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(message.LParam));
            message.Result = 1;
            return;
        case WM_WINDOWPOSCHANGED:
            // The base goes first so that the new size is in place when the region and the paint
            // box are rebuilt.
            TQzButton::Dispatch(message);
            ApplyWindowRegion();
            UpdatePaintBox();
            return;
        case WM_LBUTTONDOWN:
            // Returning before the base sees the press keeps Windows from starting a click, so no
            // BN_CLICKED follows.
            if (!TakeFocus()) return;
            break;
        case WM_LBUTTONDBLCLK:
            if (!TakeFocus()) return;
            // A double click presses the button a second time.
            message.Msg = WM_LBUTTONDOWN;
            TQzButton::Dispatch(message);
            return;
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            // The base handles the change first; the repaint then shows the new focus state.
            TQzButton::Dispatch(message);
            Invalidate();
            RefreshPaintBox();
            return;
        case CM_VISIBLECHANGED:
            // Asks TControl, whose state has just changed, and not the button's own property.
            if (!TControl::Visible()) MoveFocusAway();
            break;
        case CM_ENABLEDCHANGED:
            if (!TControl::Enabled()) MoveFocusAway();
            break;
        case CM_MOUSEENTER:
            TQzButton::Dispatch(message);
            MouseEnter();
            return;
        case CM_MOUSELEAVE:
            TQzButton::Dispatch(message);
            MouseLeave();
            return;
        case CM_DIALOGCHAR:
            // The accelerator counts just while the caption is shown and the button can take the
            // focus; otherwise the character goes on to the base.
            if (FText->Visible() && IsAccel(char32_t(message.WParam), Caption()) && CanFocus()) {
                Click();
                message.Result = 1;
                return;
            }
            break;
        default: break;
    }
    TQzButton::Dispatch(message);
}
