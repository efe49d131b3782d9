#include "lib/controls/button.h"

#include "lib/appearance/application.h"
#include "lib/appearance/application_services.h"
#include "lib/appearance/config_dialogs.h"
#include "lib/appearance/control_groups.h"
#include "lib/appearance/control_text_groups.h"
#include "lib/appearance/draw_images.h"
#include "lib/appearance/draw_shape_painters.h"
#include "lib/appearance/draw_text.h"
#include "lib/appearance/image_groups.h"
#include "lib/appearance/image_text_layout.h"
#include "lib/appearance/shape_groups.h"
#include "lib/controls/control_action_links.h"
#include "lib/controls/speed_button.h"
#include "lib/foundation/default_sets.h"
#include "lib/foundation/image_references.h"
#include "lib/foundation/link_objects.h"
#include "lib/foundation/master_messages.h"
#include "lib/foundation/privileges_reference.h"
#include "lib/foundation/set_references.h"
#include "lib/foundation/text_references.h"
#include "lib/foundation/text_utils.h"
#include "platform/classes/properties.h"
#include "platform/controls/application.h"
#include "platform/controls/form.h"
#include "platform/controls/label.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/gdi_objects.h"
#include "platform/rtl/keys.h"
#include "platform/windows/windows.h"

QZ_DEFINE_CLASS(TQzButton)
QZ_DEFINE_CLASS(TQzCustomBitBtn)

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
    prop("Shape", &T::Shape, &T::SetShape);
    prop("Caption", &T::Caption, &T::SetCaption).def("");
    prop("CaptionId", &T::CaptionId, &T::SetCaptionId);
    prop("Hint", &T::Hint, &T::SetHint).def("");
    prop("Privilege", &T::Privilege, &T::SetPrivilege);
    prop("Visible", &T::Visible, &T::SetVisible).def(true);
    prop("Enabled", &T::Enabled, &T::SetEnabled).def(true);
    prop("TabStop", &T::TabStop, &T::SetTabStop).def(true);
    prop("OnClick", &T::OnClick);
    prop("OnPaint", &T::OnPaint);
}

namespace {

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
    if (!form || form->ModalResult() == mrNone) return;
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
    params.Style = (params.Style & ~DWORD(BS_TYPEMASK)) | (FDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
}

void TQzButton::CreateWnd() {
    TButtonControl::CreateWnd();
    FActiveDefault = FDefault;
}

void TQzButton::SetDefault(bool value) {
    FDefault = value;
    if (!HandleAllocated()) return;
    if (TCustomForm* form = GetParentForm(this))
        form->Perform(CM_FOCUSCHANGED, 0, reinterpret_cast<LPARAM>(form->ActiveControl()));
}

void TQzButton::SetModalResult(TModalResult value) {
    if (FFormRole == forNone) FModalResult = value;
}

void TQzButton::SetButtonStyle(bool isDefault) {
    if (!HandleAllocated()) return;
    const DWORD style = isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
    if ((static_cast<DWORD>(GetWindowLongPtr(Handle(), GWL_STYLE)) & BS_TYPEMASK) != style)
        SendMessage(Handle(), BM_SETSTYLE, style, 1);
}

void TQzButton::Click() {
    // A button on no form has no modal result to give and no form to close.
    TCustomForm* form = GetParentForm(this);
    if (form) form->SetModalResult(FModalResult);
    try {
        TButtonControl::Click();
    } catch (...) {
        if (form) form->SetModalResult(mrNone);
        throw;
    }
    CloseWithModalResult(form);
}

void TQzButton::CMDialogKey(TMessage& message) {
    const Word key = static_cast<Word>(message.WParam);
    const TShiftState shift = KeyboardShiftState();
    const bool noShift = !shift.Contains(ssShift) && !shift.Contains(ssCtrl) && !shift.Contains(ssAlt);
    if (((key == VK_RETURN && FActiveDefault) || (key == VK_ESCAPE && FCancel)) && noShift && CanFocus()) {
        Click();
        message.Result = 1;
        return;
    }
    TButtonControl::Dispatch(message);
}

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
        case WM_ERASEBKGND: message.Result = 1; break;
        default: TButtonControl::Dispatch(message); break;
    }
}

// ---------------------------------------------------------------- bit button

TQzCustomBitBtn::TQzCustomBitBtn(TComponent* owner) : TQzButton(owner) {
    FLink = std::make_unique<TQzLinkEvt>(this, lnkControl);
    FLink->OnChange = [this](TObject*) { UpdateState(); };
    FLink->OnLoaded = [this](TObject*) { LinkLoaded(); };
    const TNotifyEvent changed = [this](TObject* sender) { GroupChanged(sender); };
    FCaptionId = std::make_unique<TQzMemoryLabel>("", false, -1);
    FCaptionId->OnChange = changed;
    FText = std::make_unique<TQzButtonText>(this);
    FText->OnChange = changed;
    FImage = std::make_unique<TQzButtonImage>(this);
    FImage->OnChange = changed;
    FShape = std::make_unique<TQzBitBtnShape>();
    FShape->OnChange = changed;
    FPrivilege = std::make_unique<TQzPrivilege>();
    FPrivilege->OnChange = changed;
    SetParentShowHint(false);
    SetParentFont(false);
    SetShowHint(true);
    TControlStyle style = ControlStyle();
    style.Exclude(csOpaque);
    SetControlStyle(style);
    FConstructed = true;
}

TQzCustomBitBtn::~TQzCustomBitBtn() {
    FPrivilege.reset();
    FLink.reset();
}

bool TQzCustomBitBtn::IsUpdating() const {
    return FLink->IsUpdating() || ComponentState().Contains(csLoading);
}

void TQzCustomBitBtn::Refresh() {
    if (!FConstructed || IsUpdating() || ComponentState().Contains(csDestroying)) return;
    UpdateState();
}

void TQzCustomBitBtn::GroupChanged(TObject*) { Refresh(); }

void TQzCustomBitBtn::Loaded() {
    TQzButton::Loaded();
    FLink->Loaded();
}

void TQzCustomBitBtn::LinkLoaded() { UpdateState(); }

void TQzCustomBitBtn::SetKind(TQzButtonKind value) {
    if (value == FKind) return;
    if (value != bkiNone && !IsUpdating()) {
        const bool accepts = value == bkiOK || value == bkiYes || value == bkiCommit;
        FDefault = accepts;
        FCheckRequireds = accepts;
        FCheckValuesPending = accepts;
        FCancel = value == bkiCancel || value == bkiNo || value == bkiClose || value == bkiRollBack;
        SetModalResult(KindModalResult(value, FModalResult));
    }
    FKind = value;
    if (!IsUpdating() && !ComponentState().Contains(csDestroying)) {
        FLink->BeginUpdate();
        if (value == bkiNone) {
            FCaptionId->SetPkgName("System");
            FImage->Image()->SetPkgName("System");
        } else {
            FCaptionId->SetLabel("System", Integer(value) + 2);
            FImage->Image()->SetImage("System", Integer(value) + 8);
        }
        FLink->EndUpdate();
    }
    Refresh();
}

void TQzCustomBitBtn::SetCaption(const String& value) {
    if (FKind != bkiNone || value == Caption()) return;
    TControl::SetCaption(value);
    Refresh();
}

void TQzCustomBitBtn::SetCaptionId(TQzMemoryLabel* value) {
    if (value && value != FCaptionId.get()) FCaptionId->Assign(value);
}
void TQzCustomBitBtn::SetHint(const String& value) {
    if (value == FHint) return;
    FHint = value;
    Refresh();
}
void TQzCustomBitBtn::SetStyle(TQzButtonStyle value) {
    if (value == FStyle) return;
    FStyle = value;
    if (value == btsImage) FShape->SetBorderStyle(bosNone);
    Refresh();
}
void TQzCustomBitBtn::SetText(TQzButtonText* value) {
    if (value && value != FText.get()) FText->Assign(value);
}
void TQzCustomBitBtn::SetImage(TQzButtonImage* value) {
    if (value && value != FImage.get()) FImage->Assign(value);
}
void TQzCustomBitBtn::SetShape(TQzBitBtnShape* value) {
    if (value && value != FShape.get()) FShape->Assign(value);
}
void TQzCustomBitBtn::SetPrivilege(TQzPrivilege* value) {
    if (value && value != FPrivilege.get()) FPrivilege->Assign(value);
}
void TQzCustomBitBtn::SetVisible(bool value) {
    if (value == FVisible) return;
    FVisible = value;
    Refresh();
}
void TQzCustomBitBtn::SetEnabled(bool value) {
    if (value == FEnabled) return;
    FEnabled = value;
    Refresh();
}

bool TQzCustomBitBtn::IsEnabledEffective() const {
    return FEnabled && Parent() && SendMasterMessage(Parent(), mmcParentDisabled, 0) == 0 &&
           FPrivilege->Level() == 2;
}

bool TQzCustomBitBtn::IsVisibleEffective() const {
    if (!FVisible) return false;
    const Byte level = FPrivilege->Level();
    if (level != 1 && level != 2) return false;
    if (FFormRole == forNone || FFormButtonsState == bttSelect) return true;
    return FFormRole == forCancel && FFormButtonsState == bttNoSelect;
}

void TQzCustomBitBtn::UpdateState() {
    if (!FConstructed || ComponentState().Contains(csDestroying)) return;
    const bool enabled = IsEnabledEffective();
    TControl::SetVisible(IsVisibleEffective());
    TWinControl::SetEnabled(enabled);
    TControl::SetHint(FHint);
    SetShowHint(enabled);
    if (FCaptionId->IsDefined()) {
        TControl::SetCaption(FCaptionId->GetCaption());
        FHint = FCaptionId->GetHint();
        TControl::SetHint(FHint);
    }
    if (RemoveAccelMarks(Caption(), false) == FHint) TControl::SetHint("");
    if (FStyle == btsImage) {
        TQzMemoryImage* up = FImage->Image();
        if (up && up->GetImage()) {
            const int border = FShape->BorderStyle() != bosNone ? 2 : 0;
            SetBounds(Left(), Top(), std::max(4, up->GetWidth() + border), std::max(4, up->GetHeight() + border));
        }
    }
    Invalidate();
    ApplyWindowRegion();
}

void TQzCustomBitBtn::SetFormRole(Byte role) {
    FFormRole = 0;
    if (role == forOk) {
        FModalResult = mrOk;
        SetDefault(true);
    } else if (role == forCancel) {
        FModalResult = mrCancel;
        FCancel = true;
    }
    FFormRole = role;
    ApplyFormRoleSkin();
}

void TQzCustomBitBtn::SetFormButtonsState(TQzButtonsType state) {
    FFormButtonsState = state;
    ApplyFormRoleSkin();
}

void TQzCustomBitBtn::ApplyFormRoleSkin() {
    TQzCApplication* application = GetCApplication();
    if (application && FFormRole != forNone) {
        TQzCfgMainBtnsForm* config = application->CfgMainBtnsForm();
        FLink->BeginUpdate();
        if (FFormRole == forOk) {
            FCaptionId->Assign(config->BtnOk()->StrOkId());
            TControl::SetCaption(config->BtnOk()->StrOk());
            FImage->Image()->Assign(config->BtnOk()->ImageOk());
        } else if (FFormButtonsState == bttSelect) {
            FCaptionId->Assign(config->BtnCancel()->StrCancelId());
            TControl::SetCaption(config->BtnCancel()->StrCancel());
            FImage->Image()->Assign(config->BtnCancel()->ImageCancel());
        } else if (FFormButtonsState == bttNoSelect) {
            FCaptionId->Assign(config->BtnCancel()->StrCloseId());
            TControl::SetCaption(config->BtnCancel()->StrClose());
            FImage->Image()->Assign(config->BtnCancel()->ImageClose());
        }
        FLink->EndUpdate();
    }
    Refresh();
}

void TQzCustomBitBtn::Click() {
    TCustomForm* form = GetParentForm(this);
    TQzCForm* companion = form ? FindCForm(form) : nullptr;
    if (FCheckValuesPending && companion) companion->CommitActiveControl();
    else if (CanFocus()) SetFocus();
    if (FCheckRequireds && companion) ValidateFormControls(form);
    if (FKind == bkiHelp) {
        for (const TControl* control = this; control; control = control->Parent()) {
            if (control->HelpContext() == 0) continue;
            if (Application) Application->HelpContext(control->HelpContext());
            return;
        }
    }
    TQzButton::Click();
}

TClass TQzCustomBitBtn::GetActionLinkClass() const { return TQzBitBtnActionLink::StaticClass(); }

void TQzCustomBitBtn::ActionChange(TObject* sender, bool checkDefaults) {
    auto* action = dynamic_cast<TCustomAction*>(sender);
    if (!action) return;
    if (!checkDefaults || Caption().empty() || Caption() == Name()) SetCaption(action->Caption());
    if (!checkDefaults || FEnabled) SetEnabled(action->Enabled());
    if (!checkDefaults || FHint.empty()) SetHint(action->Hint());
    if (!checkDefaults || FVisible) SetVisible(action->Visible());
    if (!checkDefaults || !OnClick) OnClick = action->OnExecute();
}

// ---------------------------------------------------------------- window and painting

void TQzCustomBitBtn::CreateParams(TCreateParams& params) {
    TQzButton::CreateParams(params);
    params.Style = (params.Style & ~DWORD(BS_TYPEMASK)) | BS_OWNERDRAW;
}

void TQzCustomBitBtn::CreateWnd() {
    TQzButton::CreateWnd();
    ApplyWindowRegion();
}

void TQzCustomBitBtn::SetButtonStyle(bool isDefault) {
    if (ComponentState().Contains(csDestroying)) return;
    if (isDefault != FActiveDefault) FActiveDefault = isDefault;
    Invalidate();
}

void TQzCustomBitBtn::ApplyWindowRegion() {
    if (FApplyingRegion || !HandleAllocated()) return;
    FApplyingRegion = true;
    HRGN region = nullptr;
    if (FStyle == btsImage || FShape->Shape() != shaRectangle) {
        const TQzPenLook pen = FShape->Pen()->Look();
        DrawShapedButtonFace(nullptr, ClientRect(), FStyle, &region, &pen, nullptr, FShape->SetBackGround(),
                             FShape->Orientation(), FShape->Reflection(), FShape->Shape(), FImage->Image(), false,
                             false, FShape->BorderStyle());
    }
    SetWindowRgn(Handle(), region, true);
    FApplyingRegion = false;
}

void TQzCustomBitBtn::DrawItem(const DRAWITEMSTRUCT& item) {
    if (ComponentState().Contains(csDestroying)) return;
    TCanvas canvas;
    canvas.SetHandle(item.hDC);
    const bool pressed = (item.itemState & ODS_SELECTED) != 0;
    const bool enabled = IsEnabledEffective();
    const TRect rect = ClientRect();
    const TQzPenLook pen = FShape->Pen()->Look();
    TRect face = rect;
    if (FShape->Shape() == shaRectangle && (FActiveDefault || Focused())) {
        const TColor color = FindDefaultSetColor("Dft_BBColDefault")->GetColor();
        canvas.Brush()->SetColor(color);
        canvas.FrameRect(face);
        face = TRect{face.Left + 1, face.Top + 1, face.Right - 1, face.Bottom - 1};
    }
    if (FShape->Shape() == shaRectangle && FStyle == btsShape) {
        const TQzBrushLook brush{FShape->SetBackGround(), brsSolid};
        DrawPenBrushShape(canvas, face, FShape->BorderStyle(), 1, shaRectangle, false, sorDefault, pressed,
                          FShape->SetBackGround(), nullptr, &brush, &pen, enabled, 0);
    } else {
        DrawShapedButtonFace(&canvas, rect, FStyle, nullptr, &pen, nullptr, FShape->SetBackGround(),
                             FShape->Orientation(), FShape->Reflection(), FShape->Shape(), FImage->Image(), false,
                             pressed, FShape->BorderStyle());
    }
    TRect content = FShape->BorderStyle() != bosNone ? TRect{face.Left + 1, face.Top + 1, face.Right - 1, face.Bottom - 1}
                                                     : face;
    if (pressed) content = TRect{content.Left + 1, content.Top + 1, content.Right + 1, content.Bottom + 1};
    const bool hasGlyph = FStyle == btsShape && FImage->Visible() && FImage->Image()->GetImage();
    const bool hasText = FText->Visible() && !Caption().empty();
    TQzTextOptions options;
    options.Alignment = FText->Alignment();
    options.Layout = FText->Layout();
    options.WordWrap = true;
    TRect textRect{0, 0, 0, 0};
    if (hasText)
        DrawCaption(canvas, content, FText->FontStyle(), textRect, Caption(), FText->SetFont(), FText->SetColText(),
                    FText->SetColShadow(), FText->SetColAccelChar(), true, FText->Spacing3D(), true, false, options);
    TRect imageRect{0, 0, hasGlyph ? FImage->Width() : 0, hasGlyph ? FImage->Height() : 0};
    PlaceImageAndText(FImage->Layout(), content, imageRect, FImage->Spacing(), hasText, hasGlyph, textRect);
    if (hasGlyph) {
        TRect drawn;
        DrawMemoryImage(canvas, imageRect, FImage->Image(), drawn, false, FImage->Height(), FImage->Width(),
                        FImage->Stretch(), FImage->Transparent(),
                        !enabled ? istDisabled : pressed ? istDown : istUp, false);
    }
    if (hasText) {
        TRect drawn;
        DrawCaption(canvas, textRect, FText->FontStyle(), drawn, Caption(), FText->SetFont(), FText->SetColText(),
                    FText->SetColShadow(), FText->SetColAccelChar(), false, FText->Spacing3D(), enabled, false,
                    options);
    }
    if (OnPaint) OnPaint(this);
    canvas.SetHandle(nullptr);
}

void TQzCustomBitBtn::Dispatch(TMessage& message) {
    if (message.Msg == MasterMessage()) {
        switch (Integer(message.WParam)) {
            case mmcMainButtonsSkinChanged:
                if (FFormRole != forNone) ApplyFormRoleSkin();
                return;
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
            TQzButton::Dispatch(message);
            ApplyWindowRegion();
            return;
        case CM_DIALOGCHAR:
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
