// The rich edit's parts and their life, the refresh from packages and
// privileges, the caption label, the shadow, the bus codes and "Data".
#include "lib/text_controls/rich_edit.h"

#include "lib/application/application.h"
#include "lib/controls/label_basic.h"
#include "lib/controls/label_caption.h"
#include "lib/controls/menu_components.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/foundation/privileges/privileges_package.h"
#include "lib/foundation/privileges/privileges_reference.h"
#include "lib/foundation/references/default_sets.h"
#include "lib/foundation/references/set_references.h"
#include "lib/foundation/runtime/link_objects.h"
#include "lib/foundation/runtime/master_messages.h"
#include "lib/foundation/runtime/qz_screen.h"
#include "lib/groups/control_text_groups.h"
#include "lib/text_controls/text_bar.h"
#include "lib/text_controls/text_frame.h"
#include "lib/text_controls/text_parts.h"
#include "platform/classes/class_registry.h"
#include "platform/classes/filer.h"
#include "platform/classes/properties.h"
#include "platform/controls/core/application.h"
#include "platform/controls/stock/shape.h"
#include "platform/graphics/dc.h"
#include "platform/graphics/text_output.h"
#include "platform/rtl/streams.h"
#include "platform/rtl/text.h"
#include "platform/windows/windows.h"

QZ_DEFINE_CLASS(TQzRichEditBlob)
QZ_DEFINE_CLASS(TQzCustomRichEdit)

QZ_PUBLISHED(TQzRichEdit, TQzCustomRichEdit) {
    prop("Align", &T::Align, &T::SetAlign).def(alNone);
    prop("AlignHor", &T::AlignHor, &T::SetAlignHor).def(alhLeft);
    prop("AlignVer", &T::AlignVer, &T::SetAlignVer).def(alvTop);
    prop("Text", &T::TextGroup, &T::SetTextGroup);
    prop("ILabel", &T::ILabel, &T::SetILabel);
    prop("CaptionId", &T::CaptionId, &T::SetCaptionId);
    prop("EditLines", &T::EditLines, &T::SetEditLines).def(0);
    prop("SetBackGround", &T::SetBackGround, &T::SetSetBackGround);
    prop("SetBackGroundCorner", &T::SetBackGroundCorner, &T::SetSetBackGroundCorner);
    prop("SetColBox", &T::SetColBox, &T::SetSetColBox);
    prop("SetColSelBox", &T::SetColSelBox, &T::SetSetColSelBox);
    prop("BorderStyle", &T::BorderStyle, &T::SetBorderStyle).def(bos3D);
    prop("Shadow", &T::Shadow, &T::SetShadow).def(false);
    prop("ScrollBars", &T::ScrollBars, &T::SetScrollBars).def(ssBoth);
    prop("SyncScrollBars", &T::SyncScrollBars, &T::SetSyncScrollBars).def(false);
    prop("Hint", &T::Hint, &T::SetHint).def("");
    prop("RegistryDirectory", &T::RegistryDirectory, &T::SetRegistryDirectory).def("");
    prop("EditorOptions", &T::EditorOptions, &T::SetEditorOptions).def(AllRichEditorOptions());
    prop("PopupOptions", &T::PopupOptions, &T::SetPopupOptions).def(AllRichPopupMenuOptions());
    prop("Required", &T::Required, &T::SetRequired).def(false);
    prop("Privilege", &T::Privilege, &T::SetPrivilege);
    prop("Visible", &T::Visible, &T::SetVisible).def(true);
    prop("Enabled", &T::Enabled, &T::SetEnabled).def(true);
    prop("ReadOnly", &T::ReadOnly, &T::SetReadOnly).def(false);
    prop("WantTabs", &T::WantTabs, &T::SetWantTabs).def(false);
    prop("WantReturns", &T::WantReturns, &T::SetWantReturns).def(true);
    prop("HideSelection", &T::HideSelection, &T::SetHideSelection).def(true);
    prop("HideScrollBars", &T::HideScrollBars, &T::SetHideScrollBars).def(true);
    prop("PlainText", &T::PlainText, &T::SetPlainText).def(false);
    prop("MaxLength", &T::MaxLength, &T::SetMaxLength).def(0);
    prop("ShowHint", &T::ShowHint, &T::SetShowHint);
    prop("TabStop", &T::TabStop, &T::SetTabStop).def(true);
    prop("TabOrder", &T::TabOrder, &T::SetTabOrder).def(-1);
    prop("PopupMenu", &T::PopupMenu, &T::SetPopupMenu);
    prop("OnChange", &T::OnChange);
    prop("OnProtectChange", &T::OnProtectChange);
    prop("OnResizeRequest", &T::OnResizeRequest);
    prop("OnSaveClipboard", &T::OnSaveClipboard);
    prop("OnSelectionChange", &T::OnSelectionChange);
    prop("OnLabelClick", &T::OnLabelClick);
    prop("OnLabelDblClick", &T::OnLabelDblClick);
    prop("OnStartEdit", &T::OnStartEdit);
    prop("OnCanModify", &T::OnCanModify);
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

namespace {

const bool qzRichEditRegistered = [] {
    RegisterClass(TQzRichEdit::StaticClass());
    return true;
}();

TQzRichEditorDialog& RichEditorDialog() {
    static TQzRichEditorDialog dialog;
    return dialog;
}

std::string RichContentBytes(const TCustomRichEdit& edit) {
    TMemoryStream stream;
    edit.Lines()->SaveToStream(stream);
    return std::string(static_cast<const char*>(stream.Memory()), static_cast<size_t>(stream.Size()));
}

}  // namespace

TQzRichEditorOptions AllRichEditorOptions() {
    TQzRichEditorOptions options;
    for (int option = repBtnNew; option <= repBtnBullets; ++option) options.Include(TQzRichEditorOption(option));
    return options;
}

TQzRichPopupMenuOptions AllRichPopupMenuOptions() {
    TQzRichPopupMenuOptions options;
    for (int option = rppCut; option <= rppSyncEditor; ++option) options.Include(TQzRichPopupMenuOption(option));
    return options;
}

void SetRichEditorDialog(TQzRichEditorDialog dialog) { RichEditorDialog() = std::move(dialog); }

// ---------------------------------------------------------------- life

TQzCustomRichEdit::TQzCustomRichEdit(TComponent* owner)
    : TQzTextInput(owner),
      FBars(*this),
      FEditorOptions(AllRichEditorOptions()),
      FPopupOptions(AllRichPopupMenuOptions()) {
    FLink = std::make_unique<TQzLinkEvt>(this, lnkControl);
    FLink->OnChange = [this](TObject*) { UpdateState(); };
    FLink->OnLoaded = [this](TObject*) { AfterLoaded(); };
    FLink->OnNotify = [this](Integer code, void*) {
        if (code == mmcRefAdjustChanged) UpdateState();
    };
    const TNotifyEvent changed = [this](TObject* sender) { FLink->Changed(sender); };

    FCaptionLabel = new TQzSingleLabel(this);
    FCaptionLabel->OnClick = [this](TObject*) {
        if (OnLabelClick) OnLabelClick(this);
    };
    FCaptionLabel->OnDblClick = [this](TObject*) {
        if (OnLabelDblClick) OnLabelDblClick(this);
    };
    FILabel = std::make_unique<TQzTopILabel>(this, FCaptionLabel);
    FILabel->OnChange = [this](TObject*) { LabelChanged(); };
    FText = std::make_unique<TQzRichEditText>(this);
    FText->OnChange = changed;
    FCaptionId = std::make_unique<TQzMemoryLabel>("", false, -1);
    FCaptionId->OnChange = changed;
    FSetBackGround = std::make_unique<TQzSetBackGround>(FindDefaultSetBackGround("Dft_EdBackGround"));
    FSetBackGround->OnChange = changed;
    FSetBackGroundCorner = std::make_unique<TQzSetBackGround>(FindDefaultSetBackGround("Dft_BackGround"));
    FSetBackGroundCorner->OnChange = changed;
    FSetColBox = std::make_unique<TQzSetColor>(FindDefaultSetColor("Dft_ColBox"));
    FSetColBox->OnChange = changed;
    FSetColSelBox = std::make_unique<TQzSetColor>(FindDefaultSetColor("Dft_ColBox"));
    FSetColSelBox->OnChange = changed;
    FBlob = std::make_unique<TQzRichEditBlob>(*this);
    FPrivilege = std::make_unique<TQzPrivilege>();
    FPrivilege->OnChange = changed;

    TCustomMemo::SetScrollBars(ssBoth);
    TCustomEdit::SetBorderStyle(bsNone);
    SetParentColor(false);
    SetParentFont(false);
    SetParentShowHint(false);
    SetShowHint(true);
    TControlStyle style = ControlStyle();
    style.Exclude(csSetCaption);
    SetControlStyle(style);
}

TQzCustomRichEdit::~TQzCustomRichEdit() {
    if (FBar) FBar->LetGoOfControl();
    FBar = nullptr;
    if (FAutoMenu && PopupMenu() == FAutoMenu) SetPopupMenu(nullptr);
    delete FAutoMenu;
    FAutoMenu = nullptr;
    FPrivilege.reset();
    FBlob.reset();
    FILabel.reset();
    FLink.reset();
}

void TQzCustomRichEdit::BeginUpdate() { FLink->BeginUpdate(); }

void TQzCustomRichEdit::EndUpdate() { FLink->EndUpdate(); }

bool TQzCustomRichEdit::IsUpdating() const {
    if (!FLink || FLink->UpdateCount() > 0 || ComponentState().Contains(csLoading)) return true;
    const auto* owner = Owner();
    return owner && owner->ComponentState().Contains(csLoading);
}

void TQzCustomRichEdit::Loaded() {
    inherited::Loaded();
    FLink->Loaded();
    RebuildBars();
}

void TQzCustomRichEdit::AfterLoaded() {
    SaveAlignInfo(this, FAlignInfo);
    FEmpty = Lines()->Count() == 0;
    UpdateState();
}

void TQzCustomRichEdit::SetName(const String& value) {
    const auto* ownerControl = As<TControl>(Owner());
    const bool ownerLoading = ownerControl && ownerControl->ComponentState().Contains(csLoading);
    const bool follow = FCaptionLabel && !ownerLoading && FILabel->Caption() == Name();
    inherited::SetName(value);
    if (follow) FILabel->SetCaption(value);
}

void TQzCustomRichEdit::Notification(TComponent* component, TOperation operation) {
    inherited::Notification(component, operation);
    if (operation != opRemove) return;
    if (component == FShadowShape) FShadowShape = nullptr;
    if (component == FAutoMenu) FAutoMenu = nullptr;
    FBars.Forget(component);
}

void TQzCustomRichEdit::AttachBar(TQzTextBar* bar) {
    if (FBar && FBar != bar) FBar->LetGoOfControl();
    FBar = bar;
}

void TQzCustomRichEdit::SyncBar() {
    if (FBar) FBar->RefreshFromControl();
}

void TQzCustomRichEdit::ExecuteEditor(bool syncReadOnly) {
    LoadContent();
    if (RichEditorDialog()) RichEditorDialog()("RichEdit", *this, syncReadOnly);
}

// ---------------------------------------------------------------- setters

void TQzCustomRichEdit::SetTextGroup(TQzRichEditText* value) { FText->Assign(value); }
void TQzCustomRichEdit::SetILabel(TQzILabel* value) { FILabel->Assign(value); }
void TQzCustomRichEdit::SetCaptionId(TQzMemoryLabel* value) { FCaptionId->Assign(value); }
void TQzCustomRichEdit::SetSetBackGround(TQzSetBackGround* value) { FSetBackGround->Assign(value); }
void TQzCustomRichEdit::SetSetBackGroundCorner(TQzSetBackGround* value) { FSetBackGroundCorner->Assign(value); }
void TQzCustomRichEdit::SetSetColBox(TQzSetColor* value) { FSetColBox->Assign(value); }
void TQzCustomRichEdit::SetSetColSelBox(TQzSetColor* value) { FSetColSelBox->Assign(value); }
void TQzCustomRichEdit::SetPrivilege(TQzPrivilege* value) { FPrivilege->Assign(value); }

void TQzCustomRichEdit::SetVisible(bool value) {
    FVisible = value;
    TControl::SetVisible(IsEffectivelyVisible());
    if (!IsUpdating()) UpdateState();
}

void TQzCustomRichEdit::SetEnabled(bool value) {
    FEnabled = value;
    TControl::SetEnabled(IsAllowed());
    if (!IsUpdating()) UpdateState();
}

void TQzCustomRichEdit::SetReadOnly(bool value) {
    FReadOnly = value;
    if (!IsUpdating()) UpdateState();
}

void TQzCustomRichEdit::SetShadow(bool value) {
    FShadow = value;
    if (!IsUpdating()) UpdateState();
}

void TQzCustomRichEdit::SetEditLines(Integer value) {
    FEditLines = value;
    if (!IsUpdating()) UpdateState();
}

void TQzCustomRichEdit::SetBorderStyle(TQzBorderStyle value) {
    if (value == FBorderStyle) return;
    FBorderStyle = value;
    if (HandleAllocated()) RecreateEditWindow();
}

// ---------------------------------------------------------------- effective states

bool TQzCustomRichEdit::CanModify() {
    if (!FEnabled || IsEffectivelyReadOnly()) return false;
    bool canModify = true;
    if (OnCanModify) OnCanModify(this, canModify);
    return canModify;
}

bool TQzCustomRichEdit::CanEdit() { return CanModify() && FLoadedText; }

// ---------------------------------------------------------------- refresh

void TQzCustomRichEdit::UpdateState() {
    const TQzAlignment alignment = FText->Alignment();
    const TAlignment windowAlignment = alignment == aliCenter  ? taCenter
                                       : alignment == aliRight ? taRightJustify
                                                               : taLeftJustify;
    if (Alignment() != windowAlignment) SetAlignment(windowAlignment);
    if (WordWrap() != FText->WordWrap()) SetWordWrap(FText->WordWrap());
    TControl::SetVisible(IsEffectivelyVisible());
    TCustomEdit::SetReadOnly(IsEffectivelyReadOnly());
    TControl::SetEnabled(IsAllowed());
    if (FCaptionId->IsDefined()) {
        FCaptionLabel->SetValue(Variant(FCaptionId->GetCaption()));
        SetHint(FCaptionId->GetHint());
    }
    if (ShowHint()) FCaptionLabel->SetHint(Hint());
    ApplyTextSets();
    SizeToLines();
    FCaptionLabel->UpdateState();
    PlaceLabel();
    PlaceShadow();
    SyncBar();
    FCaptionLabel->SetEnabled(IsAllowed());
    FCaptionLabel->SetReadOnly(IsEffectivelyReadOnly());
    RedrawTextFrame(*this);
}

void TQzCustomRichEdit::ApplyTextSets() {
    if (TFont* setFont = FText->SetFont()->GetFont()) {
        TFont font;
        font.Assign(setFont);
        font.SetColor(FText->SetColText()->GetColor());
        // A control with formatted text keeps its formatting.
        if (PlainText()) {
            Font()->Assign(&font);
        } else if (Document().Length() == 0) {
            Font()->Assign(&font);
            DefAttributes()->Assign(&font);
            SelAttributes()->Assign(&font);
        }
    }
    SetColor(FSetBackGround->GetColor());
}

bool TQzCustomRichEdit::HandleBusMessage(TMessage& message) {
    switch (static_cast<Integer>(message.WParam)) {
        case mmcValidate: CheckRequired(); return false;
        case mmcParentResized: ApplyAlignHorVer(this, FAlignInfo, FAlignHor, FAlignVer, false, false); return true;
        case mmcEditorDeferred: SyncBar(); return true;
        case mmcReapplyState: UpdateState(); return false;
        default: return false;
    }
}

// ---------------------------------------------------------------- "Data"

void TQzCustomRichEdit::DefineProperties(TFiler& filer) {
    inherited::DefineProperties(filer);
    filer.DefineBinaryProperty(
        "Data", [this](TStream& stream) { ReadData(stream); }, [this](TStream& stream) { WriteData(stream); },
        DataStored(filer.Ancestor()));
}

bool TQzCustomRichEdit::DataStored(const TPersistent* ancestor) {
    const auto* edit = As<TQzCustomRichEdit>(ancestor);
    if (!edit) return true;
    return RichContentBytes(*edit) != RichContentBytes(*this);
}

void TQzCustomRichEdit::ReadData(TStream& stream) {
    try {
        Lines()->LoadFromStream(stream);
    } catch (const Exception&) {
        // A content that does not read is reported; the form loads on.
        Application->HandleException(this);
    }
}

void TQzCustomRichEdit::WriteData(TStream& stream) {
    try {
        Lines()->SaveToStream(stream);
    } catch (const Exception&) {
        Application->HandleException(this);
    }
}
