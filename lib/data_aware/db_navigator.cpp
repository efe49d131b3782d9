/*
 * Ties the navigator bar to a data set in both directions. Changes reported by the data link lay
 * the bar out again, and updating an element sets the state label or enables a button from the
 * data set's state and position. A click runs the other way, through the event handlers and an
 * optional question, to a call on the data set. Both directions read the same data link, so it has
 * to exist before the elements are created.
 */
#include "lib/data_aware/db_navigator.h"

#include "lib/controls/label.h"
#include "lib/controls/speed_button.h"
#include "lib/foundation/packages/strings_package.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/foundation/references/set_references.h"
#include "lib/foundation/runtime/message_boxes.h"
#include "platform/classes/class_registry.h"
#include "platform/classes/properties.h"
#include "platform/data/data_source.h"
#include "platform/data/dataset.h"

QZ_PUBLISHED(TQzDbNavigator, TQzNavigatorBase) {
    prop("DataSource", &T::DataSource, &T::SetDataSource);
    prop("SetColBox", &T::SetColBox, &T::SetSetColBox);
}

QZ_DEFINE_CLASS(TQzDbNavigatorDataLink)

namespace {
// Kept for its side effect: the class is registered while statics are initialised, with no call
// needed from elsewhere.
const bool dbNavigatorRegistered = [] {
    RegisterClass(TQzDbNavigator::StaticClass());
    return true;
}();

// "System" messages of the navigator's questions.
const Integer DeleteQuestion = 79;
const Integer CancelQuestion = 86;

// dsBrowse has no case of its own and takes 93, as does each state not listed here.
Integer StateLabelOf(TDataSetState state) {
    switch (state) {
        case dsInactive: return 92;
        case dsEdit: return 94;
        case dsInsert: return 95;
        default: return 93;
    }
}
}  // namespace

TQzDbNavigatorDataLink::TQzDbNavigatorDataLink(TQzDbNavigator* navigator) : FNavigator(navigator) {
    SetVisualControl(true);
}

// The link may still report a change while the navigator goes away, for instance when the
// destructor detaches the source, so nothing is laid out once csDestroying is set.
void TQzDbNavigatorDataLink::Refresh() {
    if (!FNavigator->ComponentState().Contains(csDestroying)) FNavigator->LayoutElements();
}

TQzDbNavigator::TQzDbNavigator(TComponent* owner)
    : TQzNavigatorBase(owner), FDataLink(std::make_unique<TQzDbNavigatorDataLink>(this)) {
    // Called here rather than in the base constructor, where virtual calls would not yet reach
    // this class's overrides.
    CreateElements();
}

// Detaches while FDataLink is still alive; the link holds the navigator by a plain pointer.
TQzDbNavigator::~TQzDbNavigator() { FDataLink->SetDataSource(nullptr); }

void TQzDbNavigator::SetDataSource(TDataSource* value) {
    if (value == DataSource()) return;
    FDataLink->SetDataSource(value);
    // Asks to be told when the source is destroyed, so that Notification can drop the pointer.
    if (value) value->FreeNotification(this);
    // While a form loads, the properties arrive one by one, so the layout is not done for this
    // one.
    if (!ComponentState().Contains(csLoading)) LayoutElements();
}

void TQzDbNavigator::Notification(TComponent* component, TOperation operation) {
    TQzNavigatorBase::Notification(component, operation);
    // FDataLink is tested first because DataSource() goes through it.
    if (operation == opRemove && FDataLink && component == DataSource()) SetDataSource(nullptr);
}

bool TQzDbNavigator::ExecuteAction(TBasicAction* action) {
    // The link is asked only when the base class did not handle the action.
    return TQzNavigatorBase::ExecuteAction(action) || FDataLink->ExecuteAction(action);
}

bool TQzDbNavigator::UpdateAction(TBasicAction* action) {
    return TQzNavigatorBase::UpdateAction(action) || FDataLink->UpdateAction(action);
}

String TQzDbNavigator::StateText() const {
    const TDataSet* dataSet = FDataLink->DataSet();
    // "State" stands in when there is no data set at all; a closed one still gets its own caption,
    // label 92.
    return dataSet ? GetPkgLabelCaption("System", StateLabelOf(dataSet->State())) : String("State");
}

bool TQzDbNavigator::ElementEnabled(TQzDbNavigatorButton button) {
    const bool active = FDataLink->Active();
    const bool free = active && !IsReadOnly();
    const TDataSet* dataSet = FDataLink->DataSet();
    // Every use of dataSet below hangs on free, which needs an active link, so a missing data set
    // is not dereferenced. A read-only navigator makes free false, which disables the move buttons
    // as well.
    const bool notBof = free && !dataSet->Bof();
    const bool notEof = free && !dataSet->Eof();
    const bool modify = free && dataSet->CanModify();
    switch (button) {
        case dnbFirst:
        case dnbPrior: return active && notBof;
        case dnbNext:
        case dnbLast: return active && notEof;
        case dnbInsert:
        case dnbAppend: return modify;
        // Bof and Eof both true mean an empty data set: there Insert and Append stay enabled while
        // Delete does not.
        case dnbDelete: return modify && !(dataSet->Bof() && dataSet->Eof());
        case dnbEdit: return modify && !FDataLink->Editing();
        case dnbPost:
        case dnbCancel: return modify && FDataLink->Editing();
        // With AutoRefresh on, Refresh also needs a data set that can be modified; with it off, an
        // active link is enough.
        case dnbRefresh: return active && (!AutoRefresh() || modify);
        default: return false;
    }
}

void TQzDbNavigator::UpdateElement(int index, TControl* element) {
    if (index == dnbState) {
        if (auto* label = dynamic_cast<TQzBasicLabel*>(element)) {
            // Through the label's own reference the text follows a change of
            // language while the data set stays in its state.
            const TDataSet* dataSet = FDataLink->DataSet();
            label->ValueId()->SetLabel(dataSet ? "System" : "", dataSet ? StateLabelOf(dataSet->State()) : -1);
            label->SetValue(Variant(StateText()));
            label->SetEnabled(FDataLink->Active());
        }
    } else if (auto* button = dynamic_cast<TQzCustomSpeedButton*>(element)) {
        const auto which = TQzDbNavigatorButton(index);
        SetElementEnabled(index, ElementEnabled(which));
        // In the form designer these buttons still move through an open data set.
        if (which == dnbFirst || which == dnbPrior || which == dnbNext || which == dnbLast || which == dnbRefresh)
            button->SetDesignInteractive(FDataLink->Active());
    }
    // Runs last because the base class dresses the label from the value and enabled state set
    // above.
    TQzNavigatorBase::UpdateElement(index, element);
}

bool TQzDbNavigator::Confirmed(Integer messageId) {
    return StyledMessageBoxId(3, "System", messageId, {bkiOK, bkiCancel}, bkiOK) == bkiOK;
}

// OnCustomClick comes first, in the designer too, and setting handled skips everything after it.
// OnBeforeClick and OnAfterClick stay silent in the designer. The button's enabled state is not
// checked again here.
void TQzDbNavigator::ButtonClick(TQzDbNavigatorButton button) {
    TDataSource* source = DataSource();
    if (!source || source->State() == dsInactive) return;
    bool handled = false;
    if (OnCustomClick) OnCustomClick(this, button, handled);
    if (handled) return;
    const bool designing = ComponentState().Contains(csDesigning);
    if (!designing && OnBeforeClick) OnBeforeClick(this, button);
    // Read after the handlers have run, so a data set they assign to the source is the one used.
    TDataSet* dataSet = source->DataSet();
    switch (button) {
        case dnbFirst: dataSet->First(); break;
        case dnbPrior: dataSet->Prior(); break;
        case dnbNext: dataSet->Next(); break;
        case dnbLast: dataSet->Last(); break;
        case dnbInsert: dataSet->Insert(); break;
        case dnbAppend: dataSet->Append(); break;
        case dnbEdit: dataSet->Edit(); break;
        case dnbPost: dataSet->Post(); break;
        case dnbRefresh: dataSet->Refresh(); break;
        case dnbDelete:
            if (!ConfirmDelete() || Confirmed(DeleteQuestion)) dataSet->Delete();
            break;
        case dnbCancel:
            // The question appears only when there are changes to lose; an unmodified record is
            // cancelled at once.
            if (!ConfirmCancel() || !dataSet->Modified() || Confirmed(CancelQuestion)) dataSet->Cancel();
            break;
        default: break;
    }
    // Also fires after a declined question, but not when the data set call throws.
    if (!designing && OnAfterClick) OnAfterClick(this, button);
}
