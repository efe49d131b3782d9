/*
 * Keeps the typed value apart from the state on screen: FValue holds the data, FDrawnState is what
 * Paint draws, and ValueToState and StateToValue translate between them through the configured
 * texts. SetState, the space key, a mouse release and a label double-click all end in SetValue,
 * which opens the edit period, stores, validates and redraws. A held mouse button changes only the
 * drawn state. While the control is updating, value changes are not shown until UpdateState
 * derives the drawn state again.
 */
#include "lib/controls/check_box.h"

#include "lib/application/application.h"
#include "lib/application/application_services.h"
#include "lib/controls/control_action_links.h"
#include "lib/controls/label.h"
#include "lib/controls/label_basic.h"
#include "lib/controls/label_caption.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/foundation/privileges/privileges_reference.h"
#include "lib/foundation/runtime/errors.h"
#include "lib/foundation/runtime/link_objects.h"
#include "lib/foundation/runtime/master_messages.h"
#include "lib/foundation/runtime/system_ids.h"
#include "lib/foundation/values/data_type_conversions.h"
#include "lib/foundation/values/stored_value_property.h"
#include "lib/foundation/values/text_utils.h"
#include "lib/foundation/values/variant_utils.h"
#include "lib/groups/image_groups.h"
#include "lib/groups/shape_groups.h"
#include "lib/groups/text_groups.h"
#include "platform/classes/filer.h"
#include "platform/classes/properties.h"
#include "platform/controls/core/actions.h"
#include "platform/controls/core/form.h"
#include "platform/controls/core/menus.h"
#include "platform/rtl/keys.h"
#include "platform/rtl/scope_exit.h"
#include "platform/windows/windows.h"

QZ_DEFINE_CLASS(TQzCustomCheckBox)

QZ_PUBLISHED(TQzCheckBox, TQzCustomCheckBox) { PublishCheckProperties(*this, true); }

namespace {
// Works in both directions: ValueToState compares Null as this text, and StateToValue turns the
// text back into Null. With ValueUnChecked set to it, unchecking a required box stores Null, which
// CheckRequired rejects.
const char* const NullText = "{NULL}";
}

TQzSingleCheckLook CheckLookOf(TQzSingleCheck& check, TQzPenLook& pen) {
    TQzSingleCheckLook look;
    look.Style = check.Style();
    TQzCheckImage& image = *check.Image();
    look.Image = TQzMarkImageLook{image.Width(), image.Height(), image.Stretch(), image.Transparent()};
    look.UnChecked = image.UnChecked();
    look.Grayed = image.Grayed();
    look.Checked = image.Checked();
    look.DisUnChecked = image.DisUnChecked();
    look.DisGrayed = image.DisGrayed();
    look.DisChecked = image.DisChecked();
    TQzCheckText& text = *check.Text();
    look.TextUnChecked = text.UnChecked();
    look.TextGrayed = text.Grayed();
    look.TextChecked = text.Checked();
    look.SetColUnChecked = text.SetColUnChecked();
    look.SetColGrayed = text.SetColGrayed();
    look.SetColChecked = text.SetColChecked();
    look.SetColText = text.SetColText();
    look.SetFont = text.SetFont();
    look.Box = text.Box();
    TQzCheckShape& shape = *check.Shape();
    // The look keeps only a pointer to this pen, so the caller owns the pen and must keep it alive
    // as long as the look.
    pen = shape.Pen()->Look();
    look.Shape = TQzMarkShapeLook{shape.Shape(), shape.Orientation(), shape.Reflection(),
                                  shape.Width(), shape.Height(),      shape.BorderStyle(),
                                  &pen};
    look.SetBGUnChecked = shape.SetBGUnChecked();
    look.SetBGGrayed = shape.SetBGGrayed();
    look.SetBGChecked = shape.SetBGChecked();
    return look;
}

// ---------------------------------------------------------------- construction

TQzCustomCheckBox::TQzCustomCheckBox(TComponent* owner) : TQzCustomPanel(owner, 1, false, false, false) {
    MakeCheck();
    FRequiredTextId = std::make_unique<TQzMemoryMessage>("", false, -1);
    if (CaptionLabel())
        if (auto* label = dynamic_cast<TQzBasicLabel*>(CaptionLabel()->Control())) label->SetFocusFrame(true);
    SetTabStop(true);
    SetDragMode(dmManual);
    SetTransparent(true);
    SetBevelOuter(besNone);
    TControlStyle style = ControlStyle();
    style.Exclude(csAcceptsControls);
    style.Exclude(csDoubleClicks);
    SetControlStyle(style);
}

TQzCustomCheckBox::~TQzCustomCheckBox() = default;

// A second call destroys the earlier mark with its settings, so it has to come before anything
// configures the mark or keeps the pointer from Check().
void TQzCustomCheckBox::MakeCheck() {
    FCheck = std::make_unique<TQzSingleCheck>(this);
    FCheck->OnChange = [this](TObject* sender) { Link().Changed(sender); };
}

void TQzCustomCheckBox::SetCheck(TQzSingleCheck* value) {
    if (value && value != FCheck.get()) FCheck->Assign(value);
}

void TQzCustomCheckBox::SetRequiredTextId(TQzMemoryMessage* value) {
    if (value && value != FRequiredTextId.get()) FRequiredTextId->Assign(value);
}

String TQzCustomCheckBox::RequiredText() const {
    return FRequiredTextId->IsDefined() ? FRequiredTextId->GetText() : FRequiredText;
}

// ---------------------------------------------------------------- states and values

TQzCheckState TQzCustomCheckBox::TextToState(const String& text) const {
    // The order decides when texts coincide: checked wins over unchecked, and unchecked over
    // grayed. A text that matches none counts as unchecked, so the initial Null shows as unchecked
    // under the default texts "1", "0" and "2".
    if (TextEquals(text, FValueChecked)) return cksChecked;
    if (TextEquals(text, FValueUnChecked)) return cksUnChecked;
    if (TextEquals(text, FValueGrayed)) return cksGrayed;
    return cksUnChecked;
}

TQzCheckState TQzCustomCheckBox::ValueToState(const Variant& value) const {
    return TextToState(VarIsNull(value) ? String(NullText) : VarToStrInvariant(value));
}

Variant TQzCustomCheckBox::StateToValue(TQzCheckState state) const {
    const String& text = state == cksChecked ? FValueChecked : state == cksGrayed ? FValueGrayed : FValueUnChecked;
    if (TextEquals(text, NullText)) return Null();
    return VarToDataType(Variant(text), FDataType);
}

// With AllowGrayed the default values run "0", "2", "1" and back to "0"; without it "0" and "1"
// alternate. Grayed needs a way on even then, because a stored value can match ValueGrayed
// whatever the flag says.
TQzCheckState TQzCustomCheckBox::NextState(TQzCheckState state) const {
    switch (state) {
        case cksUnChecked: return FAllowGrayed ? cksGrayed : cksChecked;
        case cksGrayed: return cksChecked;
        case cksChecked: return cksUnChecked;
    }
    return cksUnChecked;
}

bool TQzCustomCheckBox::Checked() const { return State() == cksChecked; }

void TQzCustomCheckBox::SetChecked(bool value) { SetState(value ? cksChecked : cksUnChecked); }

void TQzCustomCheckBox::SetState(TQzCheckState value) { SetValue(StateToValue(value)); }

void TQzCustomCheckBox::SetDrawnState(TQzCheckState state) {
    if (state == FDrawnState) return;
    FDrawnState = state;
    Invalidate();
}

void TQzCustomCheckBox::InternalSetValue(const Variant& value) {
    const Variant converted = VarToDataType(value, FDataType);
    if (!VariantsEqual(converted, FValue)) FValue = converted;
    if (!IsUpdating()) SetDrawnState(ValueToState(FValue));
}

void TQzCustomCheckBox::SetValue(const Variant& value) {
    // A call made from an OnStartEdit or OnValidate handler lands here because FSettingValue is
    // set, so the handler can replace the value without starting the events again. An equal value
    // neither opens the edit period nor validates.
    if (FSettingValue || VariantsEqual(value, FValue)) {
        InternalSetValue(value);
        return;
    }
    FSettingValue = true;
    // Declared before undoOnError so that it runs after it: on a failure the old value is back in
    // FValue before the drawn state is taken from it.
    TScopeExit undo([&] {
        FSettingValue = false;
        if (!IsUpdating()) SetDrawnState(ValueToState(FValue));
    });
    StartEdit();
    // Read after StartEdit, so a value stored by an OnStartEdit handler is the one a failed
    // validation returns to.
    const Variant old = FValue;
    TScopeFail undoOnError([&] { FValue = old; });
    FValue = VarToDataType(value, FDataType);
    TCustomForm* form = GetParentForm(this);
    // The handler already sees the new value and rejects it by raising. ValueChanged runs under
    // the same rollback.
    if (OnValidate && !(form && ChecksLocked(form))) OnValidate(this);
    ValueChanged();
}

void TQzCustomCheckBox::SetDataType(TQzDataType value) {
    if (value == FDataType) return;
    if (IsUpdating()) {
        FDataType = value;
        return;
    }
    if (IsBlobDataType(value)) RaiseErrorId(Name(), "System", SystemMessageId::DataTypeIncorrect);
    FDataType = value;
    try {
        FValue = VarToDataType(FValue, FDataType);
    } catch (const Exception&) {
        // A value that cannot be converted becomes Null, which shows as unchecked unless the
        // checked or grayed text is "{NULL}".
        FValue = Null();
    }
    SetDrawnState(ValueToState(FValue));
}

// Changes how the value is read, not the value: if FValue is "Y" and this text goes from "1" to
// "Y", the box turns from unchecked to checked without events. The other two text setters work
// alike.
void TQzCustomCheckBox::SetValueChecked(const String& value) {
    if (value == FValueChecked) return;
    FValueChecked = value;
    if (!IsUpdating()) SetDrawnState(ValueToState(FValue));
}

void TQzCustomCheckBox::SetValueUnChecked(const String& value) {
    if (value == FValueUnChecked) return;
    FValueUnChecked = value;
    if (!IsUpdating()) SetDrawnState(ValueToState(FValue));
}

void TQzCustomCheckBox::SetValueGrayed(const String& value) {
    if (value == FValueGrayed) return;
    FValueGrayed = value;
    if (!IsUpdating()) SetDrawnState(ValueToState(FValue));
}

void TQzCustomCheckBox::SetAllowGrayed(bool value) {
    FAllowGrayed = value;
    Changed();
}

// ---------------------------------------------------------------- edit period and checks

void TQzCustomCheckBox::StartEdit() {
    // OnStartEdit comes once per edit period, which lasts until CM_EXIT. If the handler raises,
    // the period stays closed and the next change asks again. Locked checks skip the event but
    // still open the period.
    if (!FEditing) {
        TCustomForm* form = GetParentForm(this);
        if (OnStartEdit && !(form && ChecksLocked(form))) OnStartEdit(this);
    }
    FEditing = true;
    FModified = true;
}

bool TQzCustomCheckBox::CanModify() {
    bool canModify = true;
    if (OnCanModify) OnCanModify(this, canModify);
    return canModify && !IsReadOnly();
}

void TQzCustomCheckBox::CheckRequired() {
    // Tests the stored value, not the state: with the default texts a Null box looks unchecked yet
    // fails here, while one holding "0" passes.
    if (!FRequired || !VarIsNull(FValue)) return;
    const String context = FRequiredName && CaptionLabel() ? CaptionLabel()->Control()->Caption() : String();
    const String text = RequiredText();
    if (!text.empty()) RaiseError(context, text);
    RaiseErrorId(context, "System", SystemMessageId::RequiredValue);
}

void TQzCustomCheckBox::UserToggle() {
    // Steps from the state on screen rather than from FValue. If validation raises, Click is not
    // reached.
    SetValue(StateToValue(NextState(GetDisplayState())));
    Click();
}

// ---------------------------------------------------------------- layout and painting

void TQzCustomCheckBox::AdjustLayout() {
    TQzPenLook pen;
    const TQzSingleCheckLook look = CheckLookOf(*FCheck, pen);
    TRect mark{0, 0, 0, 0};
    // Measures with a fixed checked state, so the size does not depend on the value. An empty mark
    // of 0 by 0 still gives a 1 by 1 box, and an unchanged size makes no SetBounds call.
    DrawSingleCheck(*Canvas(), ClientRect(), look, mark, true, true, nullptr, FAllowGrayed, cksChecked);
    const int width = std::max(mark.Width(), 1), height = std::max(mark.Height(), 1);
    if (width != Width() || height != Height()) SetBounds(Left(), Top(), width, height);
}

void TQzCustomCheckBox::UpdateState() {
    TQzCustomPanel::UpdateState();
    AdjustLayout();
    SetDrawnState(ValueToState(FValue));
}

void TQzCustomCheckBox::Paint() {
    TQzCustomPanel::Paint();
    TQzPenLook pen;
    const TQzSingleCheckLook look = CheckLookOf(*FCheck, pen);
    TRect mark{0, 0, 0, 0};
    // Draws FDrawnState rather than State(), which lets a press preview a change that is not
    // stored yet.
    DrawSingleCheck(*Canvas(), ClientRect(), look, mark, false, IsAllowed(), nullptr, FAllowGrayed, FDrawnState);
}

// ---------------------------------------------------------------- input

void TQzCustomCheckBox::SetCaptionFocused(bool value) {
    if (!CaptionLabel()) return;
    if (auto* label = dynamic_cast<TQzBasicLabel*>(CaptionLabel()->Control())) label->SetFocused(value);
}

bool TQzCustomCheckBox::HandleMouse(TMessage& message) {
    if (Designing()) return false;
    const TPoint point = LParamToPoint(message.LParam);
    const bool inside = PtInRect(ClientRect(), point);
    switch (message.Msg) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            if (!CanModify() || !CanFocus() || !IsAllowed()) return false;
            SetFocus();
            // Both ends of the preview are fixed at the press: from unchecked without grayed, the
            // previous state is unchecked and the target checked. Dragging out draws the former,
            // dragging back the latter, and only a release inside stores the value.
            FPreviousState = GetDisplayState();
            FTargetState = NextState(FPreviousState);
            SetDrawnState(FTargetState);
            FTracking = true;
            return false;
        case WM_MOUSEMOVE:
            if (FTracking) SetDrawnState(inside ? FTargetState : FPreviousState);
            return false;
        case WM_LBUTTONUP: {
            if (!FTracking) return false;
            FTracking = false;
            if (!inside) {
                SetDrawnState(FPreviousState);
                return false;
            }
            // Needed besides the rollback in SetValue: StateToValue runs first and may raise while
            // converting, and then only this guard takes the preview back.
            TScopeFail undoOnError([&] { SetDrawnState(FPreviousState); });
            SetValue(StateToValue(FTargetState));
            return false;
        }
        default: return false;
    }
}

void TQzCustomCheckBox::WndProc(TMessage& message) {
    if (message.Msg == MasterMessage()) {
        switch (Integer(message.WParam)) {
            case mmcLabelDblClick:
                if (CanModify()) {
                    if (CanFocus()) SetFocus();
                    UserToggle();
                }
                return;
            case mmcValidate: CheckRequired(); return;
            default: break;
        }
    }
    switch (message.Msg) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
        case WM_MOUSEMOVE:
        // Runs before the panel's own handling, so the new value is stored by the time the panel
        // gets the release. If SetValue raises, the panel does not get it.
        case WM_LBUTTONUP: HandleMouse(message); break;
        case WM_SETFOCUS: SetCaptionFocused(true); break;
        case WM_KILLFOCUS: SetCaptionFocused(false); break;
        case CM_ENTER:
            // FModified is cleared on entry only when the application's FocusModified is on;
            // otherwise it stays set after the first change.
            if (TQzCApplication* application = GetCApplication(); application && application->FocusModified())
                FModified = false;
            break;
        case CM_EXIT: FEditing = false; break;
        default: break;
    }
    TQzCustomPanel::WndProc(message);
}

void TQzCustomCheckBox::KeyDown(Word& key, TShiftState shift) {
    if (key == VK_SPACE && CanModify()) {
        // Zeroed before the toggle, so the space counts as handled even when validation raises.
        key = 0;
        UserToggle();
        return;
    }
    TQzCustomPanel::KeyDown(key, shift);
}

// ---------------------------------------------------------------- action

TClass TQzCustomCheckBox::GetActionLinkClass() const { return TQzCheckBoxActionLink::StaticClass(); }

void TQzCustomCheckBox::ActionChange(TObject* sender, bool checkDefaults) {
    auto* action = dynamic_cast<TCustomAction*>(sender);
    if (!action) return;
    if (auto* caption = dynamic_cast<TQzCustomILabel*>(ILabel());
        caption && (!checkDefaults || caption->Caption().empty()))
        caption->SetCaption(action->Caption());
    // With checkDefaults the action fills in only what is still at its default, so a checked box
    // stays checked. SetChecked goes through SetValue: under the default texts, a Null box given
    // an unchecked action comes to hold "0", with the usual events.
    if (!checkDefaults || !Checked()) SetChecked(action->Checked());
    if (!checkDefaults || Enabled()) SetEnabled(action->Enabled());
    if (!checkDefaults || Hint().empty()) SetHint(action->Hint());
    if (!checkDefaults || Visible()) SetVisible(action->Visible());
    if (!checkDefaults || !OnClick) OnClick = action->OnExecute();
}

// ---------------------------------------------------------------- "xValue"

void TQzCustomCheckBox::DefineProperties(TFiler& filer) {
    TQzCustomPanel::DefineProperties(filer);
    const auto* box = As<TQzCustomCheckBox>(filer.Ancestor());
    // Checked and State are published as not stored, so the value itself is saved here. The type
    // comes from a lambda and is read when asked for, not at this call. Reading assigns FValue
    // directly, without events or a redraw.
    DefineStoredValueProperty(
        filer, FValue, box ? &box->FValue : nullptr, [this] { return FDataType; },
        [this](const Variant& value) { FValue = value; });
}
