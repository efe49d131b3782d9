// The edit's parts and their life, the refresh from packages and privileges,
// the display of the value through the mask, and "xValue".
#include "lib/entry/edit.h"

#include "lib/application/application.h"
#include "lib/application/application_services.h"
#include "lib/application/form_companion.h"
#include "lib/controls/label.h"
#include "lib/controls/label_basic.h"
#include "lib/controls/label_caption.h"
#include "lib/controls/speed_button.h"
#include "lib/drawing/draw_images.h"
#include "lib/drawing/draw_parent_background.h"
#include "lib/entry/edit_button_down.h"
#include "lib/foundation/masks/mask_convert.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/foundation/privileges/privileges_package.h"
#include "lib/foundation/privileges/privileges_reference.h"
#include "lib/foundation/references/default_sets.h"
#include "lib/foundation/references/set_references.h"
#include "lib/foundation/runtime/errors.h"
#include "lib/foundation/runtime/link_objects.h"
#include "lib/foundation/runtime/master_messages.h"
#include "lib/foundation/runtime/system_ids.h"
#include "lib/foundation/values/data_type_conversions.h"
#include "lib/foundation/values/variant_utils.h"
#include "lib/groups/control_text_groups.h"
#include "lib/groups/image_groups.h"
#include "platform/classes/filer.h"
#include "platform/classes/properties.h"
#include "platform/controls/core/form.h"
#include "platform/controls/stock/shape.h"
#include "platform/rtl/numeric.h"
#include "platform/rtl/scope_exit.h"
#include "platform/windows/windows.h"

QZ_DEFINE_CLASS(TQzMaskEdit)
QZ_DEFINE_CLASS(TQzCustomEdit)

QZ_PUBLISHED(TQzEdit, TQzCustomEdit) {
    prop("AlignHor", &T::AlignHor, &T::SetAlignHor).def(alhLeft);
    prop("AlignVer", &T::AlignVer, &T::SetAlignVer).def(alvTop);
    prop("DataType", &T::DataType, &T::SetDataType).def(dtyString);
    prop("Mask", &T::Mask, &T::SetMask);
    prop("ValueId", &T::ValueId, &T::SetValueId);
    prop("EnterApply", &T::EnterApply, &T::SetEnterApply).def(false);
    prop("TimeChange", &T::TimeChange, &T::SetTimeChange).def(0);
    prop("ILabel", &T::ILabel, &T::SetILabel);
    prop("CaptionId", &T::CaptionId, &T::SetCaptionId);
    prop("Buttons", &T::Buttons, &T::SetButtons);
    // The published "Text" is the group of look settings in FText, not the characters shown. The
    // value is stored separately, as "xValue".
    prop("Text", &T::EditText, &T::SetEditTextGroup);
    prop("Image", &T::Image, &T::SetImage);
    prop("RefValue", &T::RefValue, &T::SetRefValue).def("");
    prop("SetBackGround", &T::SetBackGround, &T::SetSetBackGround);
    prop("SetColBox", &T::SetColBox, &T::SetSetColBox);
    prop("SetColSelBox", &T::SetColSelBox, &T::SetSetColSelBox);
    prop("BorderStyle", &T::BorderStyle, &T::SetBorderStyle).def(ebs3D);
    prop("Borders", &T::Borders, &T::SetBorders);
    prop("EditLines", &T::EditLines, &T::SetEditLines).def(1);
    prop("Transparent", &T::Transparent, &T::SetTransparent).def(false);
    prop("Shadow", &T::Shadow, &T::SetShadow).def(false);
    prop("Hint", &T::Hint, &T::SetHint);
    prop("ButtonDown", &T::ButtonDown, &T::SetButtonDown);
    prop("Margin", &T::Margin, &T::SetMargin).def(2);
    prop("ActionEnter", &T::ActionEnter, &T::SetActionEnter).def(true);
    prop("Privilege", &T::Privilege, &T::SetPrivilege);
    prop("ReadOnly", &T::ReadOnly, &T::SetReadOnly).def(false);
    prop("Visible", &T::Visible, &T::SetVisible).def(true);
    prop("Enabled", &T::Enabled, &T::SetEnabled).def(true);
    prop("Required", &T::Required, &T::SetRequired).def(false);
    prop("RequiredText", &T::RequiredText, &T::SetRequiredText).def("");
    prop("RequiredName", &T::RequiredName, &T::SetRequiredName).def(true);
    prop("RequiredTextId", &T::RequiredTextId, &T::SetRequiredTextId);
    prop("RequiredOnExit", &T::RequiredOnExit, &T::SetRequiredOnExit).def(true);
    prop("DateTimeNavigation", &T::DateTimeNavigation, &T::SetDateTimeNavigation).def(true);
    prop("AutoSelect", &T::AutoSelect, &T::SetAutoSelect).def(true);
    prop("ShowHint", &T::ShowHint, &T::SetShowHint);
    prop("TabStop", &T::TabStop, &T::SetTabStop).def(true);
    prop("TabOrder", &T::TabOrder, &T::SetTabOrder).def(-1);
    prop("OnChange", &T::OnChange);
    prop("OnStartEdit", &T::OnStartEdit);
    prop("OnValidate", &T::OnValidate);
    prop("AfterValidate", &T::AfterValidate);
    prop("OnCanModify", &T::OnCanModify);
    prop("OnButtons", &T::OnButtons);
    prop("OnDownClick", &T::OnDownClick);
    prop("OnCurrencyFormat", &T::OnCurrencyFormat);
    prop("OnDrawImage", &T::OnDrawImage);
    prop("OnMeasureImage", &T::OnMeasureImage);
    prop("OnLabelClick", &T::OnLabelClick);
    prop("OnLabelDblClick", &T::OnLabelDblClick);
    prop("OnEnter", &T::OnEnter);
    prop("OnExit", &T::OnExit);
    prop("OnKeyDown", &T::OnKeyDown);
    prop("OnKeyPress", &T::OnKeyPress);
    prop("OnKeyUp", &T::OnKeyUp);
    prop("OnClick", &T::OnClick);
    prop("OnDblClick", &T::OnDblClick);
    prop("OnMouseDown", &T::OnMouseDown);
    prop("OnMouseMove", &T::OnMouseMove);
    prop("OnMouseUp", &T::OnMouseUp);
}

// ---------------------------------------------------------------- mask

TQzMaskEdit::TQzMaskEdit(TQzCustomEdit& edit) : TQzMask(&edit), FEdit(edit) {}

// The mask counts as loading for as long as the edit is updating, so both hold back together.
bool TQzMaskEdit::IsLoading() const { return FEdit.IsUpdating(); }

TQzDataType TQzMaskEdit::GetDataType() const { return FEdit.DataType(); }

void TQzMaskEdit::SetDataType(TQzDataType value) { FEdit.SetDataType(value); }

// The order matters. ApplyMask raises on a mask that does not suit, before the base has taken the
// new settings over, so the old ones stay. MaskApplied comes last because displaying the value
// reads the year format and the decimals back from the mask.
void TQzMaskEdit::Apply(const String& text, Integer size, TQzDateYear dateYear, Integer decimals) {
    FEdit.ApplyMask(text, size, dateYear, decimals);
    TQzMask::Apply(text, size, dateYear, decimals);
    FEdit.MaskApplied();
}

// ---------------------------------------------------------------- life

TQzCustomEdit::TQzCustomEdit(TComponent* owner) : TCustomEdit(owner), FValue(Null()) {
    // Made before the other parts: their change handlers go through the link, and IsUpdating
    // answers true as long as there is none.
    FLink = std::make_unique<TQzLinkEvt>(this, lnkControl);
    FLink->OnChange = [this](TObject*) { PropertyChanged(); };
    FLink->OnLoaded = [this](TObject*) { AfterLoaded(); };
    FLink->OnNotify = [this](Integer code, void*) {
        if (code == mmcLanguageChanged) {
            // The mask's details were built with the format locale of the old language; applying
            // the mask again builds them anew and shows the value in the new format.
            ReapplyMask();
            // The standing side buttons' hints are "System" labels read when
            // they were placed.
            for (size_t i = 0; i < FSideButtons.size(); ++i)
                if (FSideButtons[i]) ConfigureSideButton(static_cast<TQzEditButton>(i), *FSideButtons[i]);
        } else if (code == mmcRefAdjustChanged) ApplyPackages();
    };
    FLink->OnMouse = [this](TControl* control, Cardinal msg) { DesignMouseDown(control, msg); };
    // Shared by most parts. PartChanged passes the change to the link, whose OnChange leads to
    // PropertyChanged and so to a full refresh.
    const TNotifyEvent changed = [this](TObject* sender) { PartChanged(sender); };

    FCaptionLabel = new TQzSingleLabel(this);
    FCaptionLabel->OnClick = [this](TObject*) {
        if (OnLabelClick) OnLabelClick(this);
    };
    FCaptionLabel->OnDblClick = [this](TObject*) {
        if (OnLabelDblClick) OnLabelDblClick(this);
    };
    FILabel = std::make_unique<TQzILabel>(this, FCaptionLabel);
    // The label has a handler of its own: a change there needs the label placed again, not the
    // whole edit refreshed.
    FILabel->OnChange = [this](TObject*) { LabelChanged(); };
    FButtons = std::make_unique<TQzEditBtns>();
    FButtons->ChangeCallback = changed;
    FText = std::make_unique<TQzEditText>(this);
    FText->OnChange = changed;
    FImage = std::make_unique<TQzEditImage>(this);
    FImage->OnChange = changed;
    FButtonDown = std::make_unique<TQzEditButtonDown>(this, false);
    FButtonDown->OnChange = changed;
    FRequiredTextId = std::make_unique<TQzMemoryMessage>("", false, -1);
    FMask = std::make_unique<TQzMaskEdit>(*this);
    FCaptionId = std::make_unique<TQzMemoryLabel>("", false, -1);
    FCaptionId->OnChange = changed;
    FPrivilege = std::make_unique<TQzPrivilege>();
    FPrivilege->OnChange = changed;
    FSetBackGround = std::make_unique<TQzSetBackGround>(FindDefaultSetBackGround("Dft_EdBackGround"));
    FSetBackGround->OnChange = changed;
    FSetColBox = std::make_unique<TQzSetColor>(FindDefaultSetColor("Dft_ColBox"));
    FSetColBox->OnChange = changed;
    FSetColSelBox = std::make_unique<TQzSetColor>(FindDefaultSetColor("Dft_ColBox"));
    FSetColSelBox->OnChange = changed;
    FValueId = std::make_unique<TQzMemoryLabel>("", false, -1);
    FValueId->OnChange = changed;
    // Gives FMaskInfo a usable state from the start, since ApplyMask does nothing while the edit
    // is being loaded.
    BuildMaskInfo(this, FMaskInfo, dtyString, "", dyeYear4, ActiveFormatLocale());

    // The qualified name reaches the base class's border. The edit's own style is in FBorderStyle,
    // and its frame is painted in PaintNonClient.
    TCustomEdit::SetBorderStyle(bsNone);
    SetParentColor(false);
    SetParentFont(false);
    SetParentShowHint(false);
    SetShowHint(true);
    TControlStyle style = ControlStyle();
    style.Include(csCaptureMouse);
    style.Include(csReplicatable);
    // With csSetCaption the edit's text would follow its component name. Here the caption label
    // does that instead, in SetName.
    style.Exclude(csSetCaption);
    style.Exclude(csOpaque);
    SetControlStyle(style);
}

TQzCustomEdit::~TQzCustomEdit() {
    // The owner is told while the edit is still whole. The field is cleared first, so nothing run
    // by the message finds an owner to report to again.
    if (TControl* owner = FInplaceOwner) {
        FInplaceOwner = nullptr;
        SendMasterMessage(owner, mmcDesignControlDestroyed, reinterpret_cast<LPARAM>(this));
    }
    // The change timer is shared between edits; it is let go only if this edit is the one it
    // holds.
    if (ChangeTimerEdit() == this) StartChangeTimer(nullptr);
    GiveInsertModeBack();
    // These parts go before the link, because a change one of them reports on its way out would be
    // passed to FLink.
    FMask.reset();
    FRequiredTextId.reset();
    FButtonDown.reset();
    FImage.reset();
    FText.reset();
    FButtons.reset();
    // The caption label is one of the edit's components and goes with them.
    FILabel.reset();
    FLink.reset();
}

void TQzCustomEdit::BeginUpdate() { FLink->BeginUpdate(); }

void TQzCustomEdit::EndUpdate() { FLink->EndUpdate(); }

// True while refreshing would be too early: before the link exists or after it is gone, inside
// BeginUpdate, and while the edit or its owner is being read. Setters then store their value and
// leave windows and display alone; the refresh afterwards catches up.
bool TQzCustomEdit::IsUpdating() const {
    if (!FLink || FLink->UpdateCount() > 0 || ComponentState().Contains(csLoading)) return true;
    const auto* owner = Owner();
    return owner && owner->ComponentState().Contains(csLoading);
}

void TQzCustomEdit::PropertyChanged() {
    // Without a parent there is nothing to refresh. SetParent works out the enabled and read-only
    // states once there is one.
    if (IsUpdating() || !Parent()) return;
    ApplyPackages();
    if (ComponentState().Contains(csDesigning) && FInplaceOwner)
        SendMasterMessage(FInplaceOwner, mmcDesignControlChanged, reinterpret_cast<LPARAM>(this));
}

void TQzCustomEdit::PartChanged(TObject* sender) { FLink->Changed(sender); }

// The inherited call comes first because it takes csLoading off; with that still set,
// ApplyPackages would return at once.
void TQzCustomEdit::Loaded() {
    inherited::Loaded();
    FLink->Loaded();
}

void TQzCustomEdit::AfterLoaded() {
    ApplyPackages();
    SaveAlignInfo(this, FAlignInfo);
}

// Whether the caption follows is decided before the inherited call, while Name() is still the old
// name. Renaming Edit1 to Edit2 changes a caption that reads "Edit1" and leaves one that reads
// "Customer". FCaptionLabel can still be null, as a name may be set before the constructor has
// made it. While the owner loads, the caption is left as it is.
void TQzCustomEdit::SetName(const String& value) {
    const auto* ownerControl = As<TControl>(Owner());
    const bool ownerLoading = ownerControl && ownerControl->ComponentState().Contains(csLoading);
    const bool follow = FCaptionLabel && !ownerLoading && FCaptionLabel->Value() == Variant(Name());
    inherited::SetName(value);
    // A new edit shows its name until it gets a caption.
    if (follow) FILabel->SetCaption(value);
}

// ---------------------------------------------------------------- setters

void TQzCustomEdit::SetMask(TQzMask* value) {
    // A null or the edit's own mask is passed over, so handing back what the getter gave does
    // nothing.
    if (value && value != FMask.get()) FMask->Assign(value);
}
// This setter and those below copy into the object the edit owns. The object handed in stays the
// caller's, and the edit's own keeps its change handler.
void TQzCustomEdit::SetValueId(TQzMemoryLabel* value) { FValueId->Assign(value); }
void TQzCustomEdit::SetRequiredTextId(TQzMemoryMessage* value) { FRequiredTextId->Assign(value); }
void TQzCustomEdit::SetILabel(TQzILabel* value) { FILabel->Assign(value); }
void TQzCustomEdit::SetCaptionId(TQzMemoryLabel* value) { FCaptionId->Assign(value); }
void TQzCustomEdit::SetButtons(TQzEditBtns* value) { FButtons->Assign(value); }
void TQzCustomEdit::SetEditTextGroup(TQzEditText* value) { FText->Assign(value); }
void TQzCustomEdit::SetImage(TQzEditImage* value) { FImage->Assign(value); }
void TQzCustomEdit::SetPrivilege(TQzPrivilege* value) { FPrivilege->Assign(value); }
void TQzCustomEdit::SetSetBackGround(TQzSetBackGround* value) { FSetBackGround->Assign(value); }
void TQzCustomEdit::SetSetColBox(TQzSetColor* value) { FSetColBox->Assign(value); }
void TQzCustomEdit::SetSetColSelBox(TQzSetColor* value) { FSetColSelBox->Assign(value); }

// An existing window is made again at once, then PropertyChanged refreshes the rest. During an
// update just the field changes, and ApplyPackages later has the frame measured again.
void TQzCustomEdit::SetBorderStyle(TQzEditBorderStyle value) {
    if (value == FBorderStyle) return;
    FBorderStyle = value;
    if (!IsUpdating() && HandleAllocated()) RecreateEditWindow();
    PropertyChanged();
}

void TQzCustomEdit::SetBorders(TQzBordersCustom value) {
    if (value == FBorders) return;
    FBorders = value;
    if (!IsUpdating() && HandleAllocated()) RecreateEditWindow();
    PropertyChanged();
}

void TQzCustomEdit::SetInplaceTextShift(Integer value) {
    if (value == FInplaceTextShift) return;
    FInplaceTextShift = value;
    // Nothing moves or changes size: SWP_FRAMECHANGED makes Windows ask for the client area again,
    // which is when a new shift can take effect. PropertyChanged is not called, so the in-place
    // owner hears nothing of it.
    if (!IsUpdating() && HandleAllocated())
        SetWindowPos(Handle(), nullptr, 0, 0, 0, 0,
                     SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_FRAMECHANGED | SWP_NOACTIVATE);
}

void TQzCustomEdit::SetMargin(Integer value) {
    if (value == FMargin) return;
    FMargin = std::max<Integer>(0, value);
    // The window measures its frame again and keeps its text.
    if (!IsUpdating() && HandleAllocated())
        SetWindowPos(Handle(), nullptr, 0, 0, 0, 0,
                     SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_FRAMECHANGED | SWP_NOACTIVATE);
    PropertyChanged();
}

void TQzCustomEdit::SetEditLines(Integer value) {
    // Limited before the comparison, so 0 or -2 on an edit of one line counts as no change.
    value = std::max<Integer>(1, value);
    if (value == FEditLines) return;
    FEditLines = value;
    // The number of lines decides word wrap: going to 3 lines turns it on, going back to 1 turns
    // it off, whatever was set in the text group before.
    FText->SetWordWrap(value > 1);
    if (!IsUpdating() && HandleAllocated()) RecreateEditWindow();
    PropertyChanged();
}

void TQzCustomEdit::SetTransparent(bool value) {
    if (value == FTransparent) return;
    FTransparent = value;
    if (!IsUpdating() && HandleAllocated()) RecreateEditWindow();
    PropertyChanged();
}

void TQzCustomEdit::SetShadow(bool value) {
    if (value == FShadow) return;
    FShadow = value;
    // The shadow is a control of its own beside the edit, so placing it is enough and no refresh
    // is needed.
    if (!IsUpdating()) PlaceShadow();
}

// The shadow is a shape on the same parent, as large as the edit and 3 pixels further right and
// down: an edit at (10, 20) has it at (13, 23). It is made when first needed and afterwards hidden
// rather than freed. The test uses the control's actual visibility, not FVisible, so an edit
// hidden by its privilege shows no shadow.
void TQzCustomEdit::PlaceShadow() {
    const bool shown = FShadow && Parent() && TControl::Visible();
    if (!shown) {
        if (FShadowShape) FShadowShape->SetVisible(false);
        return;
    }
    if (!FShadowShape) {
        FShadowShape = new TShape(this);
        // The parent may free it first, with the form it lies on.
        FShadowShape->FreeNotification(this);
        const TColor shadow = FindDefaultSetColor("Dft_ColShadow")->GetColor();
        FShadowShape->Brush()->SetColor(shadow);
        FShadowShape->Pen()->SetColor(shadow);
    }
    FShadowShape->SetParent(Parent());
    FShadowShape->SetBounds(Left() + 3, Top() + 3, Width(), Height());
    FShadowShape->SendToBack();
    FShadowShape->SetVisible(true);
}

void TQzCustomEdit::SetAttachedControl(TControl* control) {
    if (control == FAttached) return;
    // The attached control belongs to someone else. The free notification lets Notification clear
    // the pointer when it goes, and is withdrawn from the control that is let go.
    if (FAttached) FAttached->RemoveFreeNotification(this);
    FAttached = control;
    if (FAttached) FAttached->FreeNotification(this);
    PlaceAttached();
}

// Puts the control one pixel right of the edit, centred on its height: with Top 10, Height 21 and
// a control 15 high, its top is 10 + 6 / 2 = 13. SetBounds is called just when the place differs,
// so repeated calls cause no needless moves.
void TQzCustomEdit::PlaceAttached() {
    if (!FAttached) return;
    const int left = Left() + Width() + 1;
    const int top = Top() + (Height() - FAttached->Height()) / 2;
    if (FAttached->Left() != left || FAttached->Top() != top)
        FAttached->SetBounds(left, top, FAttached->Width(), FAttached->Height());
}

void TQzCustomEdit::Notification(TComponent* component, TOperation operation) {
    inherited::Notification(component, operation);
    // Each pointer here is to a component that can be freed without the edit's doing. Clearing it
    // keeps later placing and painting from using a dead object, and lets the shadow shape be made
    // again.
    if (operation != opRemove) return;
    if (component == FAttached) FAttached = nullptr;
    if (component == FShadowShape) FShadowShape = nullptr;
    if (component == FDropDownWindow) FDropDownWindow = nullptr;
    for (TQzCustomSpeedButton*& button : FSideButtons)
        if (component == button) button = nullptr;
}

void TQzCustomEdit::ChangeScaleInternal(int m, int d) {
    // The height follows the scaled font, not lines of the old one.
    const Integer lines = FEditLines;
    inherited::ChangeScaleInternal(m, d);
    FEditLines = lines;
    // The font comes from a set, so the scale is kept beside it as a fraction and not written into
    // its size. UpdateLook applies it to the original size, so rounding does not add up: 120/96
    // followed by 96/120 multiplies out to 1 and gives the first size exactly.
    FText->SetFont()->SetScaleNum(FText->SetFont()->ScaleNum() * m);
    FText->SetFont()->SetScaleDen(FText->SetFont()->ScaleDen() * d);
}

void TQzCustomEdit::SetAlignHor(TQzAlignHor value) {
    FAlignHor = value;
    // ApplyAlign works from the saved information, so it is taken afresh from where the edit
    // stands when its alignment is set.
    if (!IsUpdating()) SaveAlignInfo(this, FAlignInfo);
}

void TQzCustomEdit::SetAlignVer(TQzAlignVer value) {
    FAlignVer = value;
    if (!IsUpdating()) SaveAlignInfo(this, FAlignInfo);
}

void TQzCustomEdit::SetRefValue(const String& value) {
    if (value == FRefValue) return;
    FRefValue = value;
    // The reference value is shown in the designer alone; at run time DisplayValue passes it over.
    if (ComponentState().Contains(csDesigning) && !IsUpdating()) DisplayValue();
}

void TQzCustomEdit::SetVisible(bool value) {
    // FVisible holds what was asked for, the control's own property what the privilege allows of
    // it. Kept apart, an edit hidden for lack of a privilege comes back by itself once the
    // privilege is there. SetEnabled and SetReadOnly work the same way.
    FVisible = value;
    if (!IsUpdating()) TControl::SetVisible(IsEffectivelyVisible());
    PropertyChanged();
}

void TQzCustomEdit::SetEnabled(bool value) {
    FEnabled = value;
    if (!IsUpdating()) TControl::SetEnabled(IsEffectivelyEnabled());
    PropertyChanged();
}

// The enabled state needs the parent: worked out before the edit was placed,
// it came out disabled.
void TQzCustomEdit::SetParent(TWinControl* value) {
    TCustomEdit::SetParent(value);
    // A null parent means the edit is being taken off its form; there is no state to work out
    // then.
    if (!value || IsUpdating()) return;
    TControl::SetEnabled(IsEffectivelyEnabled());
    TCustomEdit::SetReadOnly(IsEffectivelyReadOnly());
}

void TQzCustomEdit::SetReadOnly(bool value) {
    FReadOnly = value;
    if (!IsUpdating()) TCustomEdit::SetReadOnly(IsEffectivelyReadOnly());
    PropertyChanged();
}

void TQzCustomEdit::SetDefaultMaxLength(Integer value) {
    FDefaultMaxLength = value;
    // A size in the mask wins over the default: with mask size 8 and default 20 the limit is 8,
    // with mask size 0 it is 20.
    SetMaxLength(FMask->Size() > 0 ? FMask->Size() : FDefaultMaxLength);
}

void TQzCustomEdit::SetEditText(const String& text) {
    // Marks the text change as made by the program. It is a count, so a nested call does not lift
    // the mark early, and the scope exit lowers it even when SetText throws.
    ++FSetTextGuard;
    TScopeExit undo([&] { --FSetTextGuard; });
    SetText(text);
}

// ---------------------------------------------------------------- effective states

bool TQzCustomEdit::IsEffectivelyVisible() const {
    // At run time the privilege's level decides with FVisible. Level 2 gives an edit that is shown
    // and can be changed; level 1 one that is shown but read-only, and disabled too if the
    // application says so; level 0 hides it. The designer ignores the level, so that a hidden edit
    // can still be worked on.
    if (ComponentState().Contains(csDesigning)) return FVisible;
    return FVisible && (FPrivilege->Level() == 1 || FPrivilege->Level() == 2);
}

bool TQzCustomEdit::IsEffectivelyEnabled() {
    // A nonzero answer from the parent means it is disabled itself, and the edit follows it. An
    // edit without a parent counts as disabled.
    if (!FEnabled || !Parent() || SendMasterMessage(Parent(), mmcParentDisabled, 0) != 0) return false;
    if (FPrivilege->Level() >= 2) return true;
    TQzCApplication* application = GetCApplication();
    // Reached below level 2. With no application or no privileges object to ask, the edit is
    // disabled.
    return application && application->Privileges() && !application->Privileges()->ReadStateDisableControl();
}

bool TQzCustomEdit::IsEffectivelyReadOnly() { return FReadOnly || FPrivilege->Level() < 2 || IsDataReadOnly(); }

// ---------------------------------------------------------------- data type and mask

void TQzCustomEdit::SetDataType(TQzDataType value) {
    if (value == FDataType) return;
    // While properties are read, the type may arrive before the mask that belongs to it. They are
    // matched in the refresh after loading, not here.
    if (IsUpdating()) {
        FDataType = value;
        return;
    }
    // Raised before the field is written, so a refused type leaves the edit as it was.
    if (IsBlobDataType(value)) RaiseErrorId(Name(), "System", SystemMessageId::DataTypeIncorrect);
    FDataType = value;
    try {
        ReapplyMask();
    } catch (const Exception&) {
        // The mask does not suit the new type: the type's default mask applies.
        FMask->SetText("");
    }
    ApplyPackages();
}

// Hands the mask its own settings again. This goes through TQzMaskEdit::Apply and so rebuilds
// FMaskInfo for the present data type and locale, then shows the value.
void TQzCustomEdit::ReapplyMask() { FMask->Apply(FMask->Text(), FMask->Size(), FMask->DateYear(), FMask->Decimals()); }

void TQzCustomEdit::ApplyMask(const String& text, Integer size, TQzDateYear dateYear, Integer decimals) {
    if (IsUpdating()) return;
    const TQzFormatLocale locale = ActiveFormatLocale();
    try {
        BuildMaskInfo(this, FMaskInfo, FDataType, text, dateYear, locale);
    } catch (const Exception&) {
        // The failed build may have left FMaskInfo half changed. FMask still has the former
        // settings at this point, so building from them restores it before the error goes on to
        // the caller.
        BuildMaskInfo(this, FMaskInfo, FDataType, FMask->Text(), FMask->DateYear(), locale);
        throw;
    }
    FTextAlignment = FMaskInfo.Align == '%' ? taCenter : FMaskInfo.Align == '>' ? taRightJustify : taLeftJustify;
    SetMaxLength(size > 0 ? size : FDefaultMaxLength);
    SetPasswordChar(FMaskInfo.Password ? '*' : char(0));
    if (VarIsNull(FValue)) return;
    try {
        // The formatted text is thrown away: this is a trial whether the value fits the new mask
        // and type. If it or the conversion below raises, the edit becomes empty instead of
        // holding a value it cannot show.
        FormatMaskValue(FMaskInfo, FValue, size, dateYear, decimals, locale);
        FValue = VarToDataType(FValue, FDataType);
    } catch (const Exception&) {
        FValue = Null();
    }
}

void TQzCustomEdit::MaskApplied() {
    if (IsUpdating()) return;
    DisplayValue();
    Invalidate();
}

// ---------------------------------------------------------------- refresh

void TQzCustomEdit::ApplyPackages() {
    // The full refresh, run after loading and after changes to properties or packages. States come
    // first; the mask comes before the value, which is formatted with it; and the window is made
    // again, where needed, before the text is put in. Label, shadow and side buttons follow last,
    // as their places depend on the edit's.
    if (IsUpdating()) return;
    TControl::SetVisible(IsEffectivelyVisible());
    TCustomEdit::SetReadOnly(IsEffectivelyReadOnly());
    TControl::SetEnabled(IsEffectivelyEnabled());
    ReapplyMask();
    RecreateIfNeeded();
    // A frame style or margin read while the window existed takes effect now.
    if (HandleAllocated())
        SetWindowPos(Handle(), nullptr, 0, 0, 0, 0,
                     SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_FRAMECHANGED | SWP_NOACTIVATE);
    if (FValueId->IsDefined()) {
        try {
            FValue = VarToDataType(Variant(FValueId->GetCaption()), FDataType);
        } catch (const Exception&) {
            // A package text the type cannot take leaves the edit empty rather than showing a zero.
            FValue = Null();
        }
    }
    DisplayValue();
    if (FCaptionId->IsDefined()) {
        FCaptionLabel->SetValue(Variant(FCaptionId->GetCaption()));
        SetHint(FCaptionId->GetHint());
    }
    if (ShowHint()) FCaptionLabel->SetHint(Hint());
    PlaceCompanions();
    UpdateLook();
    Invalidate();
    FCaptionLabel->SetEnabled(IsEffectivelyEnabled());
    FCaptionLabel->SetReadOnly(IsEffectivelyReadOnly());
}

void TQzCustomEdit::PlaceCompanions() {
    PlaceLabel();
    PlaceShadow();
    PlaceSideButtons();
}

void TQzCustomEdit::LabelChanged() {
    if (IsUpdating()) {
        // The link is told, so the change is not lost while the edit is updating.
        FLink->Change();
        return;
    }
    PlaceLabel();
}

void TQzCustomEdit::PlaceLabel() {
    if (!FCaptionLabel) return;
    // In the designer the label shows even for an edit whose Visible is off; at run time it goes
    // with the edit.
    const bool shown = FILabel->Visible() && (ComponentState().Contains(csDesigning) || IsEffectivelyVisible());
    if (!shown || !Parent()) {
        FCaptionLabel->SetVisible(false);
        // A label without the edit's parent is taken off altogether, so it does not stay behind on
        // the old form when the edit moves.
        FCaptionLabel->SetParent(nullptr);
        return;
    }
    FCaptionLabel->UpdateState();
    FCaptionLabel->SetParent(Parent());
    FCaptionLabel->SetVisible(true);
    FILabel->Place();
}

void TQzCustomEdit::ApplyAlign() { ApplyAlignHorVer(this, FAlignInfo, FAlignHor, FAlignVer, false, false); }

// Windows lets the text rectangle be set for multiline edits only, so room for an image or a
// button needs one even when there is a single line. A password edit is left out because its mask
// character works in single-line edits alone.
bool TQzCustomEdit::NeedsFormatRect() const {
    return PasswordChar() == 0 && (HasImage() || FButtonDown->Visible() || FText->WordWrap() || FEditLines > 1);
}

void TQzCustomEdit::RecreateIfNeeded() {
    if (!HandleAllocated()) return;
    // Windows fixes the multiline and wrapping styles when an edit is created. So the state noted
    // in CreateParams is compared with the present one, and the window is replaced just when they
    // differ.
    if (FMadeWithWordWrap != FText->WordWrap() || FMadeWithFormatRect != NeedsFormatRect()) RecreateEditWindow();
}

void TQzCustomEdit::CreateParams(TCreateParams& params) {
    inherited::CreateParams(params);
    // Noted for RecreateIfNeeded. They must be set whenever a window is made, or it would compare
    // with an older window.
    FMadeWithWordWrap = FText->WordWrap();
    FMadeWithFormatRect = NeedsFormatRect();
    params.Style |= WS_CLIPCHILDREN;
    if (FMadeWithFormatRect) {
        params.Style |= ES_MULTILINE;
        // A multiline edit wraps its lines when it does not scroll sideways, so that style is
        // taken off for word wrap. An edit that is multiline merely for its image or button keeps
        // the style it came with.
        if (FMadeWithWordWrap) params.Style = (params.Style | ES_AUTOVSCROLL) & ~DWORD(ES_AUTOHSCROLL);
    }
}

void TQzCustomEdit::CreateWnd() {
    inherited::CreateWnd();
    // A window made anew gets its text from the value here. During loading AfterLoaded does it,
    // once mask and type are known.
    if (!IsUpdating()) DisplayValue();
}

bool TQzCustomEdit::HasImage() const { return FImage->Visible() && FImage->Image()->IsDefined(); }

void TQzCustomEdit::MeasureImage(Integer& width, Integer& height) {
    width = FImage->Visible() ? FImage->Width() : 0;
    height = FImage->Visible() ? FImage->Height() : 0;
    // The handler has the last word and is asked even when the image is hidden; it then starts
    // from 0 x 0.
    if (OnMeasureImage) OnMeasureImage(this, width, height);
}

void TQzCustomEdit::DrawImage(TCanvas& canvas, const TRect& rect) {
    Integer width = 0, height = 0;
    MeasureImage(width, height);
    // Centred on the height: in a rectangle from 2 and 20 high, an image 16 high starts at 4. One
    // 24 high starts at 0, above the rectangle, as the offset turns negative.
    const int top = rect.Top + (rect.Height() - height) / 2;
    TRect drawn;
    DrawMemoryImage(canvas, TRect{rect.Left, top, rect.Left + width, top + height}, FImage->Image(), drawn, false,
                    height, width, FImage->Stretch(), FImage->Transparent(),
                    IsEffectivelyEnabled() ? istUp : istDisabled, false);
}

// ---------------------------------------------------------------- display

void TQzCustomEdit::DisplayValue() {
    // What is shown has two sources: in the designer, the reference value if the form's companion
    // has RefAdjust on and there is one; otherwise the value through the mask. Text the user has
    // modified is not overwritten, though the look and the frame are still renewed.
    const TQzCForm* companion = ComponentState().Contains(csDesigning) ? FindCForm(GetParentForm(this)) : nullptr;
    if (companion && companion->RefAdjust() && !FRefValue.empty()) {
        SetEditText(FRefValue);
    } else if (!FModified) {
        String text;
        FormatValue(FValue, text);
        // Setting a window's text again moves the caret to the start, so equal text is left alone.
        if (text != Text()) SetEditText(text);
    }
    UpdateLook();
    RedrawFrame();
    Invalidate();
}

void TQzCustomEdit::DoCurrencyFormat(String& currencyString, Byte& currencyFormat) {
    if (OnCurrencyFormat) OnCurrencyFormat(this, currencyString, currencyFormat);
}

void TQzCustomEdit::FormatValue(const Variant& value, String& text) {
    // A focused edit shows the form meant for typing, any other the form meant for reading. A copy
    // being painted counts as not focused, so it shows the finished format even while the user is
    // typing.
    const bool editing = FFocused && !PaintingCopy();
    if (VarIsNull(value)) {
        // Custom text comes first, for null as for other values. Without it a null shows the
        // mask's blank text, not a zero.
        if (!GetCustomText(text, !editing)) text = MaskBlankText(FMaskInfo);
        return;
    }
    const Variant typed = VarToDataType(value, FDataType);
    if (GetCustomText(text, !editing)) return;
    const TQzFormatLocale locale = ActiveFormatLocale();
    if (editing) {
        text = FormatMaskEdit(FMaskInfo, typed, MaxLength(), FMask->DateYear(), FMask->Decimals(), locale);
        return;
    }
    // Copies, so that the event can change the currency for this one text without touching the
    // locale.
    String currencyString = locale.CurrencyString;
    Byte currencyFormat = locale.CurrencyFormat;
    DoCurrencyFormat(currencyString, currencyFormat);
    text = FormatMaskCurrency(FMaskInfo, typed, MaxLength(), currencyFormat, currencyString, FMask->DateYear(),
                              FMask->Decimals(), locale);
}

void TQzCustomEdit::GetDisplayText(String& text) { text = Text(); }

// Picks text colour and background separately. Disabled comes before read-only, read-only before
// focused, and a state whose set is not defined is passed over: a disabled, read-only edit with
// only the read-only colour defined uses that one. For number types the sets for the sign then win
// over all of these, also on a disabled edit. Zero counts as positive.
void TQzCustomEdit::UpdateLook() {
    const bool enabled = IsEffectivelyEnabled();
    const bool readOnly = IsEffectivelyReadOnly();
    TQzSetColor* color = FText->SetColText();
    TQzSetBackGround* background = FSetBackGround.get();
    if (!enabled && FText->SetColDisabled()->IsDefined()) color = FText->SetColDisabled();
    else if (readOnly && FText->SetColReadOnly()->IsDefined()) color = FText->SetColReadOnly();
    else if (FFocused && FText->SetColFocused()->IsDefined()) color = FText->SetColFocused();
    if (!enabled && FText->SetBGDisabled()->IsDefined()) background = FText->SetBGDisabled();
    else if (readOnly && FText->SetBGReadOnly()->IsDefined()) background = FText->SetBGReadOnly();
    else if (FFocused && FText->SetBGFocused()->IsDefined()) background = FText->SetBGFocused();
    if (IsNumberDataType(FDataType) && !VarIsNull(FValue)) {
        const bool negative = double(VarToDataType(FValue, dtyDouble)) < 0;
        TQzSetColor* signColor = negative ? FText->SetColNegatives() : FText->SetColPositives();
        TQzSetBackGround* signBackground = negative ? FText->SetBGNegatives() : FText->SetBGPositives();
        if (signColor->IsDefined()) color = signColor;
        if (signBackground->IsDefined()) background = signBackground;
    }
    TFont* setFont = FText->SetFont()->GetFont();
    if (setFont) {
        const Integer num = FText->SetFont()->ScaleNum(), den = FText->SetFont()->ScaleDen();
        // MulDiv rounds to the nearest: size 10 at 120/96 is 12.5 and becomes 13. A denominator of
        // 0 leaves the size unscaled.
        const Integer size = den > 0 ? MulDiv(setFont->Size(), num, den) : setFont->Size();
        // Setting a font property makes the control take the font anew and repaint. This method
        // runs on every display, so properties are set just when something differs. The same goes
        // for both colours below.
        if (Font()->Name() != setFont->Name() || Font()->Style() != setFont->Style() || Font()->Size() != size) {
            Font()->SetName(setFont->Name());
            Font()->SetStyle(setFont->Style());
            Font()->SetSize(size);
        }
    }
    if (Font()->Color() != color->GetColor()) Font()->SetColor(color->GetColor());
    FLookBackGround = background;
    if (Color() != background->GetColor()) SetColor(background->GetColor());
}

Integer TQzCustomEdit::GetLineHeight() { return LineHeight(); }

// The tallest of text, image and button decides, and the frame is added on request. One line of 13
// with an image of 16, a button of 17 and insets of 2 above and below gives 17 + 4 = 21.
Integer TQzCustomEdit::CalcEditHeight(Integer lines, bool withFrame) {
    Integer height = lines * GetLineHeight();
    if (HasImage()) {
        Integer imageWidth = 0, imageHeight = 0;
        MeasureImage(imageWidth, imageHeight);
        height = std::max(height, imageHeight);
    }
    if (FButtonDown->Visible()) height = std::max<Integer>(height, FButtonDown->Image()->Height());
    if (withFrame) {
        // The rectangle holds thicknesses, not coordinates, so top and bottom are added up.
        const TRect insets = FrameInsets();
        height += insets.Top + insets.Bottom;
    }
    return height;
}

// ---------------------------------------------------------------- value

Variant TQzCustomEdit::GetTypedValue() const {
    Variant typed;
    // Works on a copy: FValue stays as it is, null included, so IsEmpty still tells an empty edit
    // from one holding a zero.
    NullToZero(typed, FValue, FDataType);
    return typed;
}

// Stores without showing. A conversion that raises does so before the assignment, so the former
// value stays.
void TQzCustomEdit::PutValue(const Variant& value) { FValue = VarToDataType(value, FDataType); }

// Unlike PutValue it shows the value as well, and an equal value returns before any conversion or
// repaint.
void TQzCustomEdit::LoadValue(const Variant& value) {
    if (VariantsEqual(value, FValue)) return;
    FValue = VarToDataType(value, FDataType);
    if (!IsUpdating()) DisplayValue();
}

void TQzCustomEdit::Clear() { SetValue(Null()); }

bool TQzCustomEdit::IsEmpty() const { return VarIsNull(FValue); }

// ---------------------------------------------------------------- look messages

bool TQzCustomEdit::HandleLookMessage(TMessage& message) {
    // WParam holds the code, and LParam an argument whose meaning depends on it. True means the
    // message was dealt with here, false leaves it to the caller.
    switch (static_cast<Integer>(message.WParam)) {
        case mmcBackGroundQuery:
            if (auto* query = reinterpret_cast<TQzBackGroundQuery*>(message.LParam)) {
                // The answer is written into the sender's own structure. The background pointer
                // still belongs to the edit.
                query->SetBackGround = FSetBackGround.get();
                query->Control = this;
                query->WindowRect = true;
            }
            return true;
        case mmcBackGroundChanged:
            // What lies behind matters to a transparent edit only; others need no repaint.
            if (FTransparent) {
                RedrawFrame();
                Invalidate();
            }
            return true;
        case mmcParentResized: ApplyAlign(); return true;
        case mmcPaintNonClient: PaintNonClient(reinterpret_cast<HDC>(message.LParam)); return true;
        case mmcReapplyState: ApplyPackages(); return true;
        // Null when the edit is not standing in for another control.
        case mmcFocusStandIn: message.Result = reinterpret_cast<LRESULT>(FInplaceOwner); return true;
        // A paint into a copy includes the frame unless LParam is 1.
        case mmcPaintToDCMode: FCopyFrame = message.LParam != 1; return true;
        default: return false;
    }
}

// ---------------------------------------------------------------- "xValue"

void TQzCustomEdit::DefineProperties(TFiler& filer) {
    inherited::DefineProperties(filer);
    // The value is a variant whose type depends on DataType, so it is stored by hand as text and
    // not as a published property.
    filer.DefineProperty(
        "xValue", [this](TReader& reader) { ReadXValue(reader); }, [this](TWriter& writer) { WriteXValue(writer); },
        XValueStored(filer.Ancestor()));
}

// Decides whether the value is written. Without an ancestor, as on a plain form, it is written
// unless null. With an inherited edit it is written only if it differs, so an ancestor's 5 cleared
// to null here is still stored. An ancestor of another class has no value to compare with.
bool TQzCustomEdit::XValueStored(const TPersistent* ancestor) const {
    if (!ancestor) return !VarIsNull(FValue);
    if (const auto* edit = As<TQzCustomEdit>(ancestor)) return !VariantsEqual(edit->Value(), FValue);
    return true;
}

void TQzCustomEdit::WriteXValue(TWriter& writer) { writer.WriteString(StoredValueText(FValue)); }

void TQzCustomEdit::ReadXValue(TReader& reader) {
    const String text = reader.ReadString();
    try {
        // The text is read by the data type set at this time; published properties come before
        // defined ones in a stream, so DataType is already there. The value is not displayed here;
        // the refresh after loading does that.
        FValue = StoredValueOf(text, FDataType);
    } catch (const Exception&) {
        // A value that does not read leaves the one there.
    }
}
