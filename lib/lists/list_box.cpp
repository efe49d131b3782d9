#include "lib/lists/list_box.h"

#include "lib/application/application.h"
#include "lib/application/application_services.h"
#include "lib/groups/group_support.h"
#include "lib/controls/label.h"
#include "lib/foundation/references/link_objects.h"
#include "lib/foundation/references/privileges_reference.h"
#include "lib/foundation/references/text_references.h"
#include "lib/foundation/references/set_references.h"
#include "lib/foundation/runtime/errors.h"
#include "lib/foundation/runtime/timers.h"
#include "lib/foundation/values/data_type_conversions.h"
#include "lib/foundation/values/variant_utils.h"
#include "platform/classes/class_registry.h"
#include "platform/classes/filer.h"
#include "platform/classes/properties.h"
#include "platform/controls/core/form.h"
#include "platform/controls/core/menus.h"

QZ_DEFINE_CLASS(TQzCustomListBox)

QZ_PUBLISHED(TQzListBox, TQzCustomListBox) {
    prop("DataType", &T::DataType, &T::SetDataType).def(dtyString);
    prop("Items", &T::Items, &T::SetItems);
    prop("Sorted", &T::Sorted, &T::SetSorted).def(false);
    prop("AllowGrayed", &T::AllowGrayed, &T::SetAllowGrayed).def(false);
    prop("ModeSelection", &T::ModeSelection, &T::SetModeSelection).def(lmsNormal);
    prop("AlignValues", &T::AlignValues, &T::SetAlignValues).def(alv1Byte);
    prop("AdjustValue", &T::AdjustValue, &T::SetAdjustValue).def(false);
    prop("Required", &T::Required, &T::SetRequired).def(false);
    prop("Texts", &T::Texts, &T::SetTexts);
    prop("Images", &T::Images, &T::SetImages);
    prop("Checks", &T::Checks, &T::SetChecks);
    prop("IntegralHeight", &T::IntegralHeight, &T::SetIntegralHeight).def(true);
    prop("DropDownCount", &T::DropDownCount, &T::SetDropDownCount).def(0);
    prop("MinItemHeight", &T::MinItemHeight, &T::SetMinItemHeight).def(0);
    prop("InternalLeftRight", &T::InternalLeftRight, &T::SetInternalLeftRight).def(0);
    prop("InternalTopBottom", &T::InternalTopBottom, &T::SetInternalTopBottom).def(0);
    prop("Columns", &T::Columns, &T::SetColumns).def(0);
    prop("ColumnWidth", &T::ColumnWidth, &T::SetColumnWidth).def(0);
    prop("ThumbTrack", &T::ThumbTrack, &T::SetThumbTrack).def(true);
    prop("AlwaysShowSelection", &T::AlwaysShowSelection, &T::SetAlwaysShowSelection).def(true);
    prop("ShowValues", &T::ShowValues, &T::SetShowValues).def(false);
    prop("SetColItem", &T::SetColItem, &T::SetSetColItem);
    prop("SelectBorder", &T::SelectBorder, &T::SetSelectBorder).def(false);
    prop("Align", &T::Align, &T::SetAlign).def(alNone);
    prop("AlignHor", &T::AlignHor, &T::SetAlignHor).def(alhLeft);
    prop("AlignVer", &T::AlignVer, &T::SetAlignVer).def(alvTop);
    prop("CaptionId", &T::CaptionId, &T::SetCaptionId);
    prop("ILabel", &T::ILabel, &T::SetILabel);
    prop("Hint", &T::Hint, &T::SetHint);
    prop("MarginLeftRight", &T::MarginLeftRight, &T::SetMarginLeftRight).def(0);
    prop("MarginTopBottom", &T::MarginTopBottom, &T::SetMarginTopBottom).def(0);
    prop("Shadow", &T::Shadow, &T::SetShadow).def(false);
    prop("SetBackGround", &T::SetBackGround, &T::SetSetBackGround);
    prop("BevelInner", &T::BevelInner, &T::SetBevelInner).def(besNone);
    prop("BevelOuter", &T::BevelOuter, &T::SetBevelOuter).def(bes3DBottom);
    prop("BorderWidth", &T::BorderWidth, &T::SetBorderWidth).def(0);
    prop("Transparent", &T::Transparent, &T::SetTransparent).def(false);
    prop("SetColBox", &T::SetColBox, &T::SetSetColBox);
    prop("SetColSelBox", &T::SetColSelBox, &T::SetSetColSelBox);
    prop("SyncScrollBars", &T::SyncScrollBars, &T::SetSyncScrollBars).def(false);
    prop("Privilege", &T::Privilege, &T::SetPrivilege);
    prop("Visible", &T::Visible, &T::SetVisible).def(true);
    prop("Enabled", &T::Enabled, &T::SetEnabled).def(true);
    prop("ReadOnly", &T::ReadOnly, &T::SetReadOnly).def(false);
    prop("TabOrder", &T::TabOrder, &T::SetTabOrder).def(-1);
    prop("TabStop", &T::TabStop, &T::SetTabStop).def(true);
    prop("PopupMenu", &T::PopupMenu, &T::SetPopupMenu);
    prop("ShowHint", &T::ShowHint, &T::SetShowHint);
    prop("Constraints", &T::Constraints, &T::SetConstraints);
    prop("DragCursor", &T::DragCursor, &T::SetDragCursor).def(crDrag);
    prop("DragMode", &T::DragMode, &T::SetDragMode).def(dmManual);
    prop("OnCanModify", &T::OnCanModify);
    prop("OnStartEdit", &T::OnStartEdit);
    prop("OnValidate", &T::OnValidate);
    prop("OnValidateState", &T::OnValidateState);
    prop("OnDrawItem", &T::OnDrawItem);
    prop("OnMeasureItem", &T::OnMeasureItem);
    prop("OnDefaultMeasureItem", &T::OnDefaultMeasureItem);
    prop("OnDisplayText", &T::OnDisplayText);
    prop("OnLabelClick", &T::OnLabelClick);
    prop("OnLabelDblClick", &T::OnLabelDblClick);
    prop("OnClick", &T::OnClick);
    prop("OnDblClick", &T::OnDblClick);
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

const bool listBoxRegistered = [] {
    RegisterClass(TQzListBox::StaticClass());
    return true;
}();

}  // namespace

// ---------------------------------------------------------------- construction

TQzCustomListBox::TQzCustomListBox(TComponent* owner)
    : TQzCustomScrollbox(owner, MakeScrollBar<TQzVertScrollBar>, MakeScrollBar<TQzHorzScrollBar>, 2, false, true,
                         true) {
    FOwnedItems = std::make_unique<TQzListBoxItems>(this);
    FItems = FOwnedItems.get();
    Construct();
}

TQzCustomListBox::TQzCustomListBox(TComponent* owner, TQzStateItems* comboItems)
    : TQzCustomScrollbox(owner, MakeScrollBar<TQzVertScrollBar>, MakeScrollBar<TQzHorzScrollBar>, 2, false, true,
                         false),
      FItems(comboItems),
      FDropDown(true),
      FShowFocus(true) {
    Construct();
}

void TQzCustomListBox::Construct() {
    const TNotifyEvent changed = [this](TObject* sender) { Link().Changed(sender); };
    FTexts = std::make_unique<TQzListBoxTexts>(this);
    FTexts->OnChange = changed;
    FImages = std::make_unique<TQzListBoxImages>(this);
    FImages->OnChange = changed;
    FChecks = std::make_unique<TQzListBoxChecks>(this);
    FChecks->OnChange = changed;
    FSetColItem = NewGroupSetColor("Dft_ColMLight", false, changed);
    FAutoScrollTimer = std::make_unique<TQzTimer>(nullptr);
    FAutoScrollTimer->SetEnabled(false);
    FAutoScrollTimer->SetInterval(60);
    FAutoScrollTimer->OnTimer = [this](TObject*) { AutoScrollTick(); };
    FValue = Null();
    SetAutoScroll(false);
    SetBarsAtDesignTime(false);
    for (TQzScrollBar* bar : {Bar(true), Bar(false)}) {
        bar->SetIncrement(1);
        bar->SetSyncLargeChange(false);
        bar->SetTracking(FThumbTrack);
    }
    SetTabStop(true);
    SetBevelOuter(bes3DBottom);
    TControlStyle style = ControlStyle();
    style.Exclude(csAcceptsControls);
    // A drop-down gets the mouse through its combo box, which keeps the capture.
    if (FDropDown) style.Exclude(csCaptureMouse);
    SetControlStyle(style);
}

TQzCustomListBox::~TQzCustomListBox() {
    FAutoScrollTimer.reset();
    // The rows go before the items they point at.
    FShown.clear();
    FOwnedItems.reset();
}

void TQzCustomListBox::SetItems(TQzStateItems* value) {
    if (value && value != FItems) FItems->Assign(value);
}

void TQzCustomListBox::SetTexts(TQzListBoxTexts* value) {
    if (value && value != FTexts.get()) FTexts->Assign(value);
}

void TQzCustomListBox::SetImages(TQzListBoxImages* value) {
    if (value && value != FImages.get()) FImages->Assign(value);
}

void TQzCustomListBox::SetChecks(TQzListBoxChecks* value) {
    if (value && value != FChecks.get()) FChecks->Assign(value);
}

void TQzCustomListBox::SetSetColItem(TQzSetColor* value) {
    if (value && value != FSetColItem.get()) FSetColItem->Assign(value);
}

// ---------------------------------------------------------------- the edit cycle

bool TQzCustomListBox::EventsAllowed() const {
    const TCustomForm* form = GetParentForm(this);
    return !(form && ChecksLocked(form));
}

bool TQzCustomListBox::CanModify() {
    bool canModify = true;
    if (OnCanModify) OnCanModify(this, canModify);
    // A drop-down has no parent of its own: its combo box asked already.
    return canModify && (FDropDown || !IsReadOnly());
}

bool TQzCustomListBox::IsAllowed() { return FDropDown ? Enabled() : TQzCustomScrollbox::IsAllowed(); }

void TQzCustomListBox::StartEdit() {
    if (!FEditStarted && EventsAllowed() && OnStartEdit) OnStartEdit(this);
    FEditStarted = true;
    FModified = true;
}

void TQzCustomListBox::ValidateState(TQzStateItem* item) {
    if (EventsAllowed() && OnValidateState) OnValidateState(this, item);
}

void TQzCustomListBox::CheckRequired() {
    if (!FRequired || !VarIsNull(FValue)) return;
    const String context = CaptionLabel() ? CaptionLabel()->Control()->Caption() : String();
    RaiseErrorId(context, "System", 93);
}

// ---------------------------------------------------------------- "xValue"

void TQzCustomListBox::DefineProperties(TFiler& filer) {
    TQzCustomScrollbox::DefineProperties(filer);
    filer.DefineProperty(
        "xValue", [this](TReader& reader) { ReadXValue(reader); }, [this](TWriter& writer) { WriteXValue(writer); },
        XValueStored(filer.Ancestor()));
}

bool TQzCustomListBox::XValueStored(const TPersistent* ancestor) const {
    if (const auto* box = As<TQzCustomListBox>(ancestor)) return !VariantsEqual(box->Value(), FValue);
    return !VarIsNull(FValue);
}

void TQzCustomListBox::WriteXValue(TWriter& writer) { writer.WriteString(StoredValueText(FValue)); }

void TQzCustomListBox::ReadXValue(TReader& reader) {
    const String text = reader.ReadString();
    // A text that does not convert leaves the value as it was.
    try {
        FValue = StoredValueOf(text, FDataType);
    } catch (const Exception&) {
    }
}
