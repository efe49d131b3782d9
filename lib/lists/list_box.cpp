/*
 * Builds and tears down the list box, guards its edit cycle and keeps its value in the form file.
 * Both constructors end in Construct, which makes the look groups and the timer; they differ in
 * whether the items are the list's own or borrowed from a combo box. FDropDown records that
 * choice, and the permission checks depend on it because a drop-down has no parent to ask. The
 * value travels through the form file as text under "xValue" and is converted back by the data
 * type.
 */
#include "lib/lists/list_box.h"

#include "lib/application/application.h"
#include "lib/application/application_services.h"
#include "lib/controls/label.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/foundation/privileges/privileges_reference.h"
#include "lib/foundation/references/set_references.h"
#include "lib/foundation/runtime/errors.h"
#include "lib/foundation/runtime/link_objects.h"
#include "lib/foundation/runtime/timers.h"
#include "lib/foundation/values/data_type_conversions.h"
#include "lib/foundation/values/variant_utils.h"
#include "lib/groups/group_support.h"
#include "lib/lists/list_box_published.h"
#include "platform/classes/class_registry.h"
#include "platform/classes/filer.h"
#include "platform/classes/properties.h"
#include "platform/controls/core/form.h"
#include "platform/controls/core/menus.h"

QZ_DEFINE_CLASS(TQzCustomListBox)

QZ_PUBLISHED(TQzListBox, TQzCustomListBox) { PublishListBoxProperties(*this, false); }

namespace {

// Runs during static initialization, so the class is registered before main starts.
const bool listBoxRegistered = [] {
    RegisterClass(TQzListBox::StaticClass());
    return true;
}();

}  // namespace

// ---------------------------------------------------------------- construction

TQzCustomListBox::TQzCustomListBox(TComponent* owner)
    : TQzCustomScrollbox(owner, MakeScrollBar<TQzVertScrollBar>, MakeScrollBar<TQzHorzScrollBar>, 2, false, true,
                         true) {
    // The list owns these items, but the other methods reach them through FItems, which serves
    // both kinds of list.
    FOwnedItems = std::make_unique<TQzListBoxItems>(this);
    FItems = FOwnedItems.get();
    Construct();
}

// FOwnedItems stays empty here, so the combo box's items must outlive this list. FDropDown has to
// be set before Construct, which reads it to choose the control style.
TQzCustomListBox::TQzCustomListBox(TComponent* owner, TQzStateItems* comboItems)
    : TQzCustomScrollbox(owner, MakeScrollBar<TQzVertScrollBar>, MakeScrollBar<TQzHorzScrollBar>, 2, false, true,
                         false),
      FItems(comboItems),
      FDropDown(true),
      FShowFocus(true) {
    Construct();
}

void TQzCustomListBox::Construct() {
    // One handler serves all the groups, so a change in any of them reaches Changed through the
    // link. It captures this, which is sound because the list owns the groups.
    const TNotifyEvent changed = [this](TObject* sender) { Link().Changed(sender); };
    FTexts = std::make_unique<TQzListBoxTexts>(this);
    FTexts->OnChange = changed;
    FImages = std::make_unique<TQzListBoxImages>(this);
    FImages->OnChange = changed;
    FChecks = std::make_unique<TQzListBoxChecks>(this);
    FChecks->OnChange = changed;
    FSetColItem = NewGroupSetColor("Dft_ColMLight", false, changed);
    // The timer has no owner component; the unique_ptr alone decides its lifetime. It starts
    // disabled and ticks only once something enables it.
    FAutoScrollTimer = std::make_unique<TQzTimer>(nullptr);
    FAutoScrollTimer->SetEnabled(false);
    FAutoScrollTimer->SetInterval(60);
    FAutoScrollTimer->OnTimer = [this](TObject*) { AutoScrollTick(); };
    // The checks for a missing value test for Null, so the list has to start with exactly that.
    FValue = Null();
    SetAutoScroll(false);
    SetBarsAtDesignTime(false);
    for (TQzScrollBar* bar : {Bar(true), Bar(false)}) {
        // The bars count in rows, so one step is one row, matching GetLineUpStep and
        // GetLineDownStep.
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
    // The timer's handler calls into this object, so it goes first.
    FAutoScrollTimer.reset();
    // The rows go before the items they point at.
    FShown.clear();
    // For a drop-down this does nothing, and the combo box's items live on.
    FOwnedItems.reset();
}

void TQzCustomListBox::SetItems(TQzStateItems* value) {
    // The contents are assigned and the collection object stays the same. In a drop-down this
    // writes to the combo box's own items. Null and self-assignment are ignored, as in the setters
    // below.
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
    // A list with no parent form has nothing to lock its events, so they are allowed.
    const TCustomForm* form = GetParentForm(this);
    return !(form && ChecksLocked(form));
}

bool TQzCustomListBox::CanModify() {
    bool canModify = true;
    // The handler can only forbid: leaving the flag true does not override a read-only list.
    if (OnCanModify) OnCanModify(this, canModify);
    // A drop-down has no parent of its own: its combo box asked already.
    return canModify && (FDropDown || !IsReadOnly());
}

// The enabled state needs the parent: worked out before the list was placed,
// it came out disabled.
void TQzCustomListBox::SetParent(TWinControl* value) {
    TQzCustomScrollbox::SetParent(value);
    // Removing the parent passes null and skips this, as do updates and design time.
    if (value && !IsUpdating() && !Designing()) ApplyAllowed();
}

// A drop-down answers from its own Enabled, since it has no parent to take a state from.
bool TQzCustomListBox::IsAllowed() { return FDropDown ? Enabled() : TQzCustomScrollbox::IsAllowed(); }

void TQzCustomListBox::StartEdit() {
    // The event comes once per edit, on the first call. If the handler throws, neither flag is
    // set, so the next attempt raises the event again. If events are locked, the edit still counts
    // as started and the event is not made up later.
    if (!FEditStarted && EventsAllowed() && OnStartEdit) OnStartEdit(this);
    FEditStarted = true;
    FModified = true;
}

void TQzCustomListBox::ValidateState(TQzStateItem* item) {
    if (EventsAllowed() && OnValidateState) OnValidateState(this, item);
}

void TQzCustomListBox::CheckRequired() {
    // Only Null counts as missing in this test.
    if (!FRequired || !VarIsNull(FValue)) return;
    // The label's caption tells the user which field the error is about; without a label the
    // context is empty.
    const String context = CaptionLabel() ? CaptionLabel()->Control()->Caption() : String();
    RaiseErrorId(context, "System", 93);
}

// ---------------------------------------------------------------- "xValue"

void TQzCustomListBox::DefineProperties(TFiler& filer) {
    TQzCustomScrollbox::DefineProperties(filer);
    // The last argument decides whether the property is written at all.
    filer.DefineProperty(
        "xValue", [this](TReader& reader) { ReadXValue(reader); }, [this](TWriter& writer) { WriteXValue(writer); },
        XValueStored(filer.Ancestor()));
}

bool TQzCustomListBox::XValueStored(const TPersistent* ancestor) const {
    // On an inherited form the value is written only when it differs from the ancestor's. If the
    // ancestor holds 3 and this list Null, the Null is written too, or loading would bring the 3
    // back. Without such an ancestor any value but Null is stored.
    if (const auto* box = As<TQzCustomListBox>(ancestor)) return !VariantsEqual(box->Value(), FValue);
    return !VarIsNull(FValue);
}

void TQzCustomListBox::WriteXValue(TWriter& writer) { writer.WriteString(StoredValueText(FValue)); }

void TQzCustomListBox::ReadXValue(TReader& reader) {
    // Reading stays outside the try block, so an error in the stream itself is still reported.
    const String text = reader.ReadString();
    // A text that does not convert leaves the value as it was.
    try {
        // The text is converted by FDataType as it stands now, so the data type has to be loaded
        // before the value. The field is set directly, not through SetValue, so no row is selected
        // at this point.
        FValue = StoredValueOf(text, FDataType);
    } catch (const Exception&) {}
}
