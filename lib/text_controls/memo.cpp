// The memo's parts and their life, the refresh from packages and privileges,
// the caption label, the shadow, the bus codes and "Data".
#include "lib/text_controls/memo.h"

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
#include "platform/controls/stock/shape.h"
#include "platform/graphics/dc.h"
#include "platform/graphics/text_output.h"
#include "platform/rtl/text.h"
#include "platform/windows/windows.h"

QZ_DEFINE_CLASS(TQzMemoBlob)
QZ_DEFINE_CLASS(TQzCustomMemo)

QZ_PUBLISHED(TQzMemo, TQzCustomMemo) {
    prop("SyncScrollBars", &T::SyncScrollBars, &T::SetSyncScrollBars).def(false);
    prop("Align", &T::Align, &T::SetAlign).def(alNone);
    prop("AlignHor", &T::AlignHor, &T::SetAlignHor).def(alhLeft);
    prop("AlignVer", &T::AlignVer, &T::SetAlignVer).def(alvTop);
    prop("ValueId", &T::ValueId, &T::SetValueId);
    prop("RegistryDirectory", &T::RegistryDirectory, &T::SetRegistryDirectory).def("");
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
    prop("ScrollBars", &T::ScrollBars, &T::SetScrollBars).def(ssVertical);
    prop("Transparent", &T::Transparent, &T::SetTransparent).def(false);
    prop("Hint", &T::Hint, &T::SetHint).def("");
    prop("Required", &T::Required, &T::SetRequired).def(false);
    prop("RequiredOnExit", &T::RequiredOnExit, &T::SetRequiredOnExit).def(true);
    prop("RequiredName", &T::RequiredName, &T::SetRequiredName).def(true);
    prop("RequiredText", &T::RequiredText, &T::SetRequiredText).def("");
    prop("RequiredTextId", &T::RequiredTextId, &T::SetRequiredTextId);
    prop("Privilege", &T::Privilege, &T::SetPrivilege);
    prop("Visible", &T::Visible, &T::SetVisible).def(true);
    prop("Enabled", &T::Enabled, &T::SetEnabled).def(true);
    prop("ReadOnly", &T::ReadOnly, &T::SetReadOnly).def(false);
    prop("WantTabs", &T::WantTabs, &T::SetWantTabs).def(false);
    prop("WantReturns", &T::WantReturns, &T::SetWantReturns).def(true);
    prop("HideSelection", &T::HideSelection, &T::SetHideSelection).def(true);
    prop("MaxLength", &T::MaxLength, &T::SetMaxLength).def(0);
    prop("OEMConvert", &T::OEMConvert, &T::SetOEMConvert).def(false);
    prop("ShowHint", &T::ShowHint, &T::SetShowHint);
    prop("TabStop", &T::TabStop, &T::SetTabStop).def(true);
    prop("TabOrder", &T::TabOrder, &T::SetTabOrder).def(-1);
    prop("PopupMenu", &T::PopupMenu, &T::SetPopupMenu);
    prop("OnChange", &T::OnChange);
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

const bool qzMemoRegistered = [] {
    RegisterClass(TQzMemo::StaticClass());
    return true;
}();

TAlignment WindowAlignment(TQzAlignment alignment) {
    return alignment == aliCenter ? taCenter : alignment == aliRight ? taRightJustify : taLeftJustify;
}

}  // namespace

// ---------------------------------------------------------------- life

TQzCustomMemo::TQzCustomMemo(TComponent* owner) : TQzTextInput(owner), FBars(*this) {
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
    FText = std::make_unique<TQzMemoText>(this);
    FText->OnChange = changed;
    FCaptionId = std::make_unique<TQzMemoryLabel>("", false, -1);
    FCaptionId->OnChange = changed;
    FValueId = std::make_unique<TQzMemoryText>("", false, -1);
    FValueId->OnChange = [this](TObject*) {
        if (!IsUpdating() && FValueId->IsDefined()) Lines()->SetText(FValueId->GetText());
    };
    FSetBackGround = std::make_unique<TQzSetBackGround>(FindDefaultSetBackGround("Dft_EdBackGround"));
    FSetBackGround->OnChange = changed;
    FSetBackGroundCorner = std::make_unique<TQzSetBackGround>(FindDefaultSetBackGround("Dft_BackGround"));
    FSetBackGroundCorner->OnChange = changed;
    FSetColBox = std::make_unique<TQzSetColor>(FindDefaultSetColor("Dft_ColBox"));
    FSetColBox->OnChange = changed;
    FSetColSelBox = std::make_unique<TQzSetColor>(FindDefaultSetColor("Dft_ColBox"));
    FSetColSelBox->OnChange = changed;
    FRequiredTextId = std::make_unique<TQzMemoryMessage>("", false, -1);
    FBlob = std::make_unique<TQzMemoBlob>(*this);
    FPrivilege = std::make_unique<TQzPrivilege>();
    FPrivilege->OnChange = changed;

    TCustomMemo::SetScrollBars(ssVertical);
    TCustomEdit::SetBorderStyle(bsNone);
    SetParentColor(false);
    SetParentFont(false);
    SetParentShowHint(false);
    SetShowHint(true);
    TControlStyle style = ControlStyle();
    style.Exclude(csSetCaption);
    style.Include(csReplicatable);
    SetControlStyle(style);
}

TQzCustomMemo::~TQzCustomMemo() {
    if (FBar) FBar->LetGoOfControl();
    FBar = nullptr;
    delete FAutoMenu;
    FAutoMenu = nullptr;
    FPrivilege.reset();
    FBlob.reset();
    // The caption label is one of the memo's components and goes with them.
    FILabel.reset();
    FLink.reset();
}

void TQzCustomMemo::BeginUpdate() { FLink->BeginUpdate(); }

void TQzCustomMemo::EndUpdate() { FLink->EndUpdate(); }

bool TQzCustomMemo::IsUpdating() const {
    if (!FLink || FLink->UpdateCount() > 0 || ComponentState().Contains(csLoading)) return true;
    const auto* owner = Owner();
    return owner && owner->ComponentState().Contains(csLoading);
}

void TQzCustomMemo::Loaded() {
    inherited::Loaded();
    FLink->Loaded();
    RebuildBars();
}

void TQzCustomMemo::AfterLoaded() {
    if (FValueId->IsDefined()) Lines()->SetText(FValueId->GetText());
    FEmpty = Lines()->Count() == 0;
    UpdateState();
    SaveAlignInfo(this, FAlignInfo);
}

void TQzCustomMemo::SetName(const String& value) {
    const auto* ownerControl = As<TControl>(Owner());
    const bool ownerLoading = ownerControl && ownerControl->ComponentState().Contains(csLoading);
    const bool follow = FCaptionLabel && !ownerLoading && FILabel->Caption() == Name();
    inherited::SetName(value);
    if (follow) FILabel->SetCaption(value);
}

void TQzCustomMemo::Notification(TComponent* component, TOperation operation) {
    inherited::Notification(component, operation);
    if (operation != opRemove) return;
    if (component == FShadowShape) FShadowShape = nullptr;
    if (component == FAutoMenu) FAutoMenu = nullptr;
    FBars.Forget(component);
}

void TQzCustomMemo::AttachBar(TQzTextBar* bar) {
    if (FBar && FBar != bar) FBar->LetGoOfControl();
    FBar = bar;
}

void TQzCustomMemo::SyncBar() {
    if (FBar) FBar->RefreshFromControl();
}

void TQzCustomMemo::PostBarRefresh() {
    if (HandleAllocated()) PostMessage(Handle(), MasterMessage(), WPARAM(mmcEditorDeferred), 0);
}

String TQzCustomMemo::GetLocationText() const {
    auto* self = const_cast<TQzCustomMemo*>(this);
    const int selStart = SelStart();
    const LRESULT line = self->Perform(EM_LINEFROMCHAR, WPARAM(selStart), 0);
    const LRESULT lineStart = self->Perform(EM_LINEINDEX, WPARAM(line), 0);
    return "(" + std::to_string(Lines()->Count()) + ") " + std::to_string(line + 1) + ":" +
           std::to_string(selStart - lineStart + 1);
}

// ---------------------------------------------------------------- setters

void TQzCustomMemo::SetValueId(TQzMemoryText* value) { FValueId->Assign(value); }
void TQzCustomMemo::SetTextGroup(TQzMemoText* value) { FText->Assign(value); }
void TQzCustomMemo::SetILabel(TQzILabel* value) { FILabel->Assign(value); }
void TQzCustomMemo::SetCaptionId(TQzMemoryLabel* value) { FCaptionId->Assign(value); }
void TQzCustomMemo::SetSetBackGround(TQzSetBackGround* value) { FSetBackGround->Assign(value); }
void TQzCustomMemo::SetSetBackGroundCorner(TQzSetBackGround* value) { FSetBackGroundCorner->Assign(value); }
void TQzCustomMemo::SetSetColBox(TQzSetColor* value) { FSetColBox->Assign(value); }
void TQzCustomMemo::SetSetColSelBox(TQzSetColor* value) { FSetColSelBox->Assign(value); }
void TQzCustomMemo::SetRequiredTextId(TQzMemoryMessage* value) { FRequiredTextId->Assign(value); }
void TQzCustomMemo::SetPrivilege(TQzPrivilege* value) { FPrivilege->Assign(value); }

void TQzCustomMemo::SetVisible(bool value) {
    FVisible = value;
    TControl::SetVisible(IsEffectivelyVisible());
    if (!IsUpdating()) UpdateState();
}

void TQzCustomMemo::SetEnabled(bool value) {
    FEnabled = value;
    TControl::SetEnabled(IsAllowed());
    if (!IsUpdating()) UpdateState();
}

void TQzCustomMemo::SetReadOnly(bool value) {
    FReadOnly = value;
    if (!IsUpdating()) UpdateState();
}

void TQzCustomMemo::SetShadow(bool value) {
    FShadow = value;
    if (!IsUpdating()) UpdateState();
}

void TQzCustomMemo::SetEditLines(Integer value) {
    FEditLines = value;
    if (!IsUpdating()) UpdateState();
}

void TQzCustomMemo::SetBorderStyle(TQzBorderStyle value) {
    if (value == FBorderStyle) return;
    FBorderStyle = value;
    if (HandleAllocated()) RecreateEditWindow();
}

void TQzCustomMemo::SetTransparent(bool value) {
    FTransparent = value;
    Invalidate();
}

// ---------------------------------------------------------------- refresh

void TQzCustomMemo::UpdateState() {
    const TAlignment alignment = WindowAlignment(FText->Alignment());
    if (Alignment() != alignment) SetAlignment(alignment);
    if (WordWrap() != FText->WordWrap()) SetWordWrap(FText->WordWrap());
    TControl::SetVisible(IsEffectivelyVisible());
    TCustomEdit::SetReadOnly(IsEffectivelyReadOnly());
    TControl::SetEnabled(IsAllowed());
    if (FCaptionId->IsDefined()) {
        FCaptionLabel->SetValue(Variant(FCaptionId->GetCaption()));
        SetHint(FCaptionId->GetHint());
    }
    if (ShowHint()) FCaptionLabel->SetHint(Hint());
    if (TFont* setFont = FText->SetFont()->GetFont()) {
        if (!SameText(Font()->Name(), setFont->Name()) || Font()->Style() != setFont->Style() ||
            Font()->Size() != setFont->Size())
            Font()->Assign(setFont);
    }
    SetColor(FSetBackGround->GetColor());
    Font()->SetColor(FText->SetColText()->GetColor());
    SizeToLines();
    FCaptionLabel->UpdateState();
    PlaceLabel();
    PlaceShadow();
    SyncBar();
    FCaptionLabel->SetEnabled(IsAllowed());
    FCaptionLabel->SetReadOnly(IsEffectivelyReadOnly());
    RedrawTextFrame(*this);
}

// ---------------------------------------------------------------- bus codes

bool TQzCustomMemo::HandleBusMessage(TMessage& message) {
    switch (static_cast<Integer>(message.WParam)) {
        case mmcBackGroundChanged:
            if (FTransparent) Invalidate();
            return true;
        case mmcValidate: CheckRequired(); return false;
        case mmcParentResized: ApplyAlignHorVer(this, FAlignInfo, FAlignHor, FAlignVer, false, false); return true;
        case mmcEditorDeferred: SyncBar(); return true;
        case mmcPaintToDCMode: FPaintToDC = message.LParam == 1; return true;
        case mmcPaintNonClient: PaintNonClient(reinterpret_cast<HDC>(message.LParam)); return true;
        case mmcReapplyState: UpdateState(); return false;
        default: return false;
    }
}

// ---------------------------------------------------------------- "Data"

void TQzCustomMemo::DefineProperties(TFiler& filer) {
    inherited::DefineProperties(filer);
    filer.DefineProperty(
        "Data", [this](TReader& reader) { ReadData(reader); }, [this](TWriter& writer) { WriteData(writer); },
        DataStored(filer.Ancestor()));
}

bool TQzCustomMemo::DataStored(const TPersistent* ancestor) const {
    if (FValueId->IsDefined()) return false;
    if (ancestor) {
        const auto* memo = As<TQzCustomMemo>(ancestor);
        return !memo || memo->Lines()->Text() != Lines()->Text();
    }
    return !Lines()->Text().empty();
}

void TQzCustomMemo::ReadData(TReader& reader) {
    const String text = reader.ReadString();
    try {
        Lines()->SetText(text);
    } catch (const Exception&) {
        // A text the lines cannot take leaves them as they were.
    }
}

void TQzCustomMemo::WriteData(TWriter& writer) {
    String text;
    try {
        text = Lines()->Text();
    } catch (const Exception&) {
        text.clear();
    }
    writer.WriteString(text);
}
