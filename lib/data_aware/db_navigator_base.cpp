/*
 * Builds and dresses the navigator bar without knowing about data. CreateElement makes the label
 * and the buttons once, UpdateState chooses which of them show, and UpdateElement applies the
 * current properties to each one. The property setters and the owned sub-objects report changes,
 * so that the bar can be brought up to date. Clicks arrive by element index in ElementClick and
 * leave as ButtonClick, which a descendant implements. That descendant also starts the creation of
 * the elements, since the constructor here does not.
 */
#include "lib/data_aware/db_navigator_base.h"

#include "lib/controls/image_bar.h"
#include "lib/controls/label.h"
#include "lib/controls/speed_button.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/foundation/runtime/link_objects.h"
#include "lib/groups/control_groups.h"
#include "lib/groups/image_groups.h"
#include "lib/groups/text_groups.h"
#include "lib/panels/navigator_groups.h"
#include "platform/classes/properties.h"

// The defaults given here repeat the initial values of the members, such as 70, 400 and 60, and
// the set built in the constructor. Change both places together.
QZ_PUBLISHED(TQzNavigatorBase, TQzNavigator) {
    // dnbAppend is the one button missing from the default set, so it has to be switched on
    // explicitly.
    prop("ElementsShow", &T::ElementsShow, &T::SetElementsShow)
        .def(TQzDbNavigatorElementsShow{dnbState, dnbFirst, dnbPrior, dnbNext, dnbLast, dnbInsert, dnbDelete, dnbEdit,
                                        dnbPost, dnbCancel, dnbRefresh});
    prop("Buttons", &T::Buttons, &T::SetButtons);
    prop("Labels", &T::Labels, &T::SetLabels);
    prop("StateWidth", &T::StateWidth, &T::SetStateWidth).def(70);
    prop("ConfirmDelete", &T::ConfirmDelete, &T::SetConfirmDelete).def(true);
    prop("ConfirmCancel", &T::ConfirmCancel, &T::SetConfirmCancel).def(true);
    prop("AutoRefresh", &T::AutoRefresh, &T::SetAutoRefresh).def(true);
    prop("ImagesStyle", &T::ImagesStyle, &T::SetImagesStyle).def(nisColor);
    prop("RepeatActive", &T::RepeatActive, &T::SetRepeatActive).def(true);
    prop("RepeatStartTime", &T::RepeatStartTime, &T::SetRepeatStartTime).def(400);
    prop("RepeatNextTime", &T::RepeatNextTime, &T::SetRepeatNextTime).def(60);
    // Each button has two properties, a text and a label reference. The template argument selects
    // the button, so these accessors need no index parameter.
    prop("HintFirst", &T::HintOf<dnbFirst>, &T::SetHintOf<dnbFirst>).def("");
    prop("HintFirstId", &T::HintIdOf<dnbFirst>, &T::SetHintIdOf<dnbFirst>);
    prop("HintPrior", &T::HintOf<dnbPrior>, &T::SetHintOf<dnbPrior>).def("");
    prop("HintPriorId", &T::HintIdOf<dnbPrior>, &T::SetHintIdOf<dnbPrior>);
    prop("HintNext", &T::HintOf<dnbNext>, &T::SetHintOf<dnbNext>).def("");
    prop("HintNextId", &T::HintIdOf<dnbNext>, &T::SetHintIdOf<dnbNext>);
    prop("HintLast", &T::HintOf<dnbLast>, &T::SetHintOf<dnbLast>).def("");
    prop("HintLastId", &T::HintIdOf<dnbLast>, &T::SetHintIdOf<dnbLast>);
    prop("HintInsert", &T::HintOf<dnbInsert>, &T::SetHintOf<dnbInsert>).def("");
    prop("HintInsertId", &T::HintIdOf<dnbInsert>, &T::SetHintIdOf<dnbInsert>);
    prop("HintAppend", &T::HintOf<dnbAppend>, &T::SetHintOf<dnbAppend>).def("");
    prop("HintAppendId", &T::HintIdOf<dnbAppend>, &T::SetHintIdOf<dnbAppend>);
    prop("HintDelete", &T::HintOf<dnbDelete>, &T::SetHintOf<dnbDelete>).def("");
    prop("HintDeleteId", &T::HintIdOf<dnbDelete>, &T::SetHintIdOf<dnbDelete>);
    prop("HintEdit", &T::HintOf<dnbEdit>, &T::SetHintOf<dnbEdit>).def("");
    prop("HintEditId", &T::HintIdOf<dnbEdit>, &T::SetHintIdOf<dnbEdit>);
    prop("HintPost", &T::HintOf<dnbPost>, &T::SetHintOf<dnbPost>).def("");
    prop("HintPostId", &T::HintIdOf<dnbPost>, &T::SetHintIdOf<dnbPost>);
    prop("HintCancel", &T::HintOf<dnbCancel>, &T::SetHintOf<dnbCancel>).def("");
    prop("HintCancelId", &T::HintIdOf<dnbCancel>, &T::SetHintIdOf<dnbCancel>);
    prop("HintRefresh", &T::HintOf<dnbRefresh>, &T::SetHintOf<dnbRefresh>).def("");
    prop("HintRefreshId", &T::HintIdOf<dnbRefresh>, &T::SetHintIdOf<dnbRefresh>);
    prop("OnCustomClick", &T::OnCustomClick);
    prop("OnBeforeClick", &T::OnBeforeClick);
    prop("OnAfterClick", &T::OnAfterClick);
}

namespace {

// What distinguishes one button from another: a picture for each images style and the label used
// as its caption.
struct TNavigatorButtonLook {
    Integer Images[3];  // by TQzDbNavigatorImagesStyle
    Integer LabelId;
};
// "System" pictures and captions of dnbFirst to dnbRefresh.
const TNavigatorButtonLook NavigatorButtonLooks[TQzNavigatorBase::ButtonCount] = {
    {{75, 128, 138}, 82}, {{76, 129, 139}, 83},   {{77, 130, 140}, 84}, {{78, 131, 141}, 85},
    {{79, 132, 142}, 86}, {{165, 166, 167}, 195}, {{80, 133, 143}, 87}, {{81, 134, 144}, 88},
    {{82, 135, 145}, 89}, {{83, 136, 146}, 90},   {{84, 137, 147}, 91}};

// The table has no row for dnbState, so index has to run from 1 to ButtonCount. For example,
// dnbAppend is 6 and reads row 5, with pictures 165, 166, 167 and label 195. An index of 0 would
// read before the table.
const TNavigatorButtonLook& LookOf(int index) { return NavigatorButtonLooks[index - 1]; }

}  // namespace

TQzNavigatorBase::TQzNavigatorBase(TComponent* owner)
    : TQzNavigator(owner), FElementsShow{dnbState,  dnbFirst, dnbPrior, dnbNext,   dnbLast,   dnbInsert,
                                         dnbDelete, dnbEdit,  dnbPost,  dnbCancel, dnbRefresh} {
    // One handler serves the button look, the label look and all the hint references, so a change
    // inside any of them is passed on through Link(). It captures this, which is sound because the
    // navigator owns these objects.
    const TNotifyEvent changed = [this](TObject* sender) { Link().Changed(sender); };
    FButtons = std::make_unique<TQzNavigatorButtons>();
    FButtons->OnChange = changed;
    FLabels = std::make_unique<TQzNavigatorLabels>();
    FLabels->OnChange = changed;
    // Every slot gets an object here, so ButtonHintId can be used without a null check.
    for (auto& hintId : FHintIds) {
        hintId = std::make_unique<TQzMemoryLabel>("", false, -1);
        hintId->OnChange = changed;
    }
    SetWidth(316);
}

// Defined here, where the types held by the unique_ptr members are complete; the header only
// declares them.
TQzNavigatorBase::~TQzNavigatorBase() = default;

// An equal set returns early and reports no change. The other setters that call Changed() follow
// the same pattern.
void TQzNavigatorBase::SetElementsShow(TQzDbNavigatorElementsShow value) {
    if (value == FElementsShow) return;
    FElementsShow = value;
    Changed();
}

// Hands the argument to the navigator's own object and does not keep the pointer, so the caller
// retains ownership. Null leaves the current look as it is.
void TQzNavigatorBase::SetButtons(TQzNavigatorButtons* value) {
    if (value) FButtons->Assign(value);
}

void TQzNavigatorBase::SetLabels(TQzNavigatorLabels* value) {
    if (value) FLabels->Assign(value);
}

void TQzNavigatorBase::SetStateWidth(Integer value) {
    if (value == FStateWidth) return;
    FStateWidth = value;
    Changed();
}

void TQzNavigatorBase::SetAutoRefresh(bool value) {
    if (value == FAutoRefresh) return;
    FAutoRefresh = value;
    Changed();
}

void TQzNavigatorBase::SetImagesStyle(TQzDbNavigatorImagesStyle value) {
    if (value == FImagesStyle) return;
    FImagesStyle = value;
    Changed();
}

void TQzNavigatorBase::SetRepeatActive(bool value) {
    if (value == FRepeatActive) return;
    FRepeatActive = value;
    Changed();
}

void TQzNavigatorBase::SetRepeatStartTime(Integer value) {
    if (value == FRepeatStartTime) return;
    FRepeatStartTime = value;
    Changed();
}

void TQzNavigatorBase::SetRepeatNextTime(Integer value) {
    if (value == FRepeatNextTime) return;
    FRepeatNextTime = value;
    Changed();
}

void TQzNavigatorBase::SetButtonHint(TQzDbNavigatorButton button, const String& value) {
    // A reference into the array, so the assignment below writes the stored hint itself.
    String& hint = FHints[HintSlot(button)];
    if (value == hint) return;
    hint = value;
    Changed();
}

// Reports nothing itself; a change reaches the navigator through the OnChange handler set in the
// constructor.
void TQzNavigatorBase::SetButtonHintId(TQzDbNavigatorButton button, TQzMemoryLabel* value) {
    FHintIds[HintSlot(button)]->Assign(value);
}

// Makes the element for an index whose values are those of TQzDbNavigatorButton: 0 is the label, 1
// to 11 are the buttons, and anything higher gives null. The navigator is passed as the owner of
// each new control.
TControl* TQzNavigatorBase::CreateElement(int index) {
    if (index == dnbState) {
        auto* label = new TQzLabel(this);
        label->BeginUpdate();
        // The label's width comes from StateWidth, not from its text, so the bar does not shift
        // when the state changes.
        label->SetAutoSize(false);
        label->Mask()->SetText("%");
        label->EndUpdate();
        return label;
    }
    if (index > ButtonCount) return nullptr;
    auto* button = new TQzSpeedButton(this);
    button->BeginUpdate();
    // Only a starting picture; UpdateButton replaces it with the one for the chosen style.
    button->Image()->Image()->SetImage("System", LookOf(index).Images[nisColor]);
    button->CaptionId()->SetLabel("System", LookOf(index).LabelId);
    // The caption is the hint: the bar is too narrow for eleven captions.
    button->Text()->SetVisible(false);
    button->Image()->SetVisible(true);
    // Insert, Append, Post and Refresh check required values. Delete and Cancel switch off both
    // that check and the one for pending values. The move buttons and Edit keep the speed button's
    // own settings.
    switch (index) {
        case dnbInsert:
        case dnbAppend:
        case dnbPost:
        case dnbRefresh: button->SetCheckRequireds(true); break;
        case dnbDelete:
        case dnbCancel:
            button->SetCheckValuesPending(false);
            button->SetCheckRequireds(false);
            break;
        default: break;
    }
    // Append is outside the default set, so it is hidden from the start instead of waiting for the
    // first UpdateState.
    if (index == dnbAppend) button->SetVisible(FElementsShow.Contains(dnbAppend));
    button->EndUpdate();
    return button;
}

// Visibility is settled before the inherited call, so the base class works with the elements that
// are to show. Element indexes and enumeration values are the same numbers, which makes the cast
// valid.
void TQzNavigatorBase::UpdateState() {
    for (int index = 0; index < ElementCount(); ++index)
        SetElementVisible(index, FElementsShow.Contains(TQzDbNavigatorButton(index)));
    TQzNavigator::UpdateState();
}

void TQzNavigatorBase::UpdateElement(int index, TControl* element) {
    if (index == dnbState) UpdateStateLabel(element);
    else UpdateButton(index, element);
}

void TQzNavigatorBase::UpdateStateLabel(TControl* element) {
    auto* label = dynamic_cast<TQzBasicLabel*>(element);
    // A hidden label is left undressed until an update finds it visible.
    if (!label || !GetElementVisible(dnbState)) return;
    // Value and enabled state are read back from the label, so a descendant has to set them before
    // calling the inherited UpdateElement.
    DressElementBarLabel(*label, *FLabels, VarToStr(label->Value()), label->Enabled(), FStateWidth, ElementsSize(),
                         "Hg");
}

// Applies all button properties afresh on each update, so nothing depends on which one changed.
void TQzNavigatorBase::UpdateButton(int index, TControl* element) {
    auto* button = dynamic_cast<TQzCustomSpeedButton*>(element);
    if (!button) return;
    // Without automatic sizing each visible button becomes a square at its present position: an
    // ElementsSize of 20 gives 20 by 20.
    if (ElementsAutoSize() == nasNone && GetElementVisible(index))
        button->SetBounds(button->Left(), button->Top(), ElementsSize(), ElementsSize());
    button->BeginUpdate();
    button->SetImagesButton(FButtons->ImagesButton());
    button->SetShape(FButtons->Shape());
    button->SetSetColBox(FButtons->SetColBox());
    button->SetStyle(FButtons->Style());
    button->SetFlat(FButtons->Flat());
    button->SetBorderStyle(FButtons->BorderStyle());
    button->Image()->Image()->SetImage("System", LookOf(index).Images[FImagesStyle]);
    // Only Prior and Next repeat while held; a second First or Last would lead nowhere new.
    if (index == dnbPrior || index == dnbNext) {
        button->Repeats()->SetActive(FRepeatActive);
        button->Repeats()->SetStartTime(FRepeatStartTime);
        button->Repeats()->SetNextTime(FRepeatNextTime);
    }
    const auto which = TQzDbNavigatorButton(index);
    // The hint has three sources in falling order: a defined label reference, then the button's
    // own text, then the "System" caption.
    if (TQzMemoryLabel* hintId = ButtonHintId(which); hintId->IsDefined()) {
        button->SetCaptionId(hintId);
    } else if (const String& hint = ButtonHint(which); !hint.empty()) {
        // The button's label reference is reset first, so that the plain text set next takes its
        // place.
        button->CaptionId()->SetLabel("", -1);
        button->SetHint(hint);
    } else {
        // Set again on each pass, because an earlier one may have replaced the reference with a
        // custom hint.
        button->CaptionId()->SetLabel("System", LookOf(index).LabelId);
    }
    button->EndUpdate();
    button->UpdateState();
}

void TQzNavigatorBase::ElementClick(int index, TObject*) {
    // A click on the state label has index 0 and is dropped; 1 to 11 go on to the descendant.
    if (index > dnbState && index <= ButtonCount) ButtonClick(TQzDbNavigatorButton(index));
}
