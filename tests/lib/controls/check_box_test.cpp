// Check boxes and radio buttons: the value each state stands for in every
// data type, the user's cycle by mouse and Space, the rollback when the
// validation refuses, the required check and the exclusivity of radio buttons.
#include <vector>

#include "lib/groups/image_groups.h"
#include "lib/groups/text_groups.h"
#include "lib/controls/check_box.h"
#include "lib/controls/label_caption.h"
#include "lib/controls/radio_button.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/runtime/master_messages.h"
#include "lib/foundation/values/data_type_conversions.h"
#include "lib/foundation/values/variant_utils.h"
#include "platform/classes/filer.h"
#include "platform/classes/form_text.h"
#include "platform/controls/core/application.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/keys.h"
#include "platform/rtl/streams.h"
#include "tests/lib/controls/button_fixture.h"
#include "tests/lib/controls/form_text_fixture.h"

namespace {

// Checks the link between a box's stored value and its state, and the ways a user or code may
// change either. A value is converted to the box's data type and compared with the texts for
// checked, unchecked and grayed; a change of state goes back through the same texts. State()
// follows the stored value, while GetDisplayState() follows what is drawn, which can run ahead
// during a press. The last tests cover form text, mark images and the caption, with radio buttons
// going through the same helper as check boxes.
class CheckBoxTest : public ButtonTest {
protected:
    // The template argument selects a radio button; without it a check box is made. Only the
    // position is set, so the box keeps its own size, and tests ask for Width and Height when they
    // need them.
    template <class T = TQzCheckBox>
    T* NewBox(TWinControl* parent, int left = 20, int top = 20) {
        auto* box = new T(parent);
        box->SetParent(parent);
        box->SetLeft(left);
        box->SetTop(top);
        box->UpdateState();
        Settle();
        return box;
    }
};

TEST_F(CheckBoxTest, ValuesMapToStatesInEveryDataType) {
    struct TCase {
        TQzDataType dataType;
        Variant value;
        TQzCheckState state;
        Variant stored;
    };
    // With the default texts "1" is checked, "0" unchecked and "2" grayed. Any other text, such as
    // "x", shows as unchecked but is kept as it is. The last column shows the conversion: the text
    // "1" in an integer box is stored as the number 1.
    const TCase cases[] = {
        {dtyString, Variant(String("1")), cksChecked, Variant(String("1"))},
        {dtyString, Variant(String("0")), cksUnChecked, Variant(String("0"))},
        {dtyString, Variant(String("2")), cksGrayed, Variant(String("2"))},
        {dtyString, Variant(String("x")), cksUnChecked, Variant(String("x"))},
        {dtyString, Null(), cksUnChecked, Null()},
        {dtyInteger, Variant(String("1")), cksChecked, Variant(Int64(1))},
        {dtyInteger, Variant(Int64(2)), cksGrayed, Variant(Int64(2))},
        {dtyInteger, Null(), cksUnChecked, Null()},
        {dtyDouble, Variant(1.0), cksChecked, Variant(1.0)},
        {dtyCurrency, Variant(String("0")), cksUnChecked, Variant(Currency(0))},
    };
    for (const TCase& c : cases) {
        TForm* form = NewForm();
        TQzCheckBox* box = NewBox(form);
        // The type comes first, because SetValue converts what it is given to the type in force.
        box->SetDataType(c.dataType);
        box->SetValue(c.value);
        EXPECT_EQ(box->State(), c.state) << int(c.dataType) << " " << VarToStr(c.value);
        EXPECT_EQ(box->GetDisplayState(), c.state);
        EXPECT_TRUE(VariantsEqual(box->Value(), c.stored)) << int(c.dataType) << " " << VarToStr(c.value);
    }
}

// A date box reads its state texts as dates written the invariant way.
TEST_F(CheckBoxTest, ADateBoxComparesItsValueAsInvariantDateText) {
    TForm* form = NewForm();
    TQzCheckBox* box = NewBox(form);
    box->SetDataType(dtyDateTime);
    box->SetValueChecked("01/31/2024");
    // "{NULL}" is a marker and not a date: it makes Null the unchecked value, so unchecking
    // empties the box.
    box->SetValueUnChecked("{NULL}");
    box->SetValue(String("01/31/2024"));
    EXPECT_EQ(box->Value().VType(), varDate);
    EXPECT_TRUE(box->Checked());
    box->SetChecked(false);
    EXPECT_TRUE(VarIsNull(box->Value())) << "the unchecked text stands for Null";
    EXPECT_EQ(box->State(), cksUnChecked);
    // Checking takes the opposite way: the state text is parsed into a date again, so the value
    // must equal that date and not the text.
    box->SetChecked(true);
    EXPECT_TRUE(VariantsEqual(box->Value(), VarToDataType(Variant(String("01/31/2024")), dtyDateTime)));
}

// The stored text "1" becomes the integer 1, which still matches the checked text, so the state
// survives the new type. The refused type must leave the old one in force.
TEST_F(CheckBoxTest, ChangingTheDataTypeKeepsTheState) {
    TForm* form = NewForm();
    TQzCheckBox* box = NewBox(form);
    box->SetValue(String("1"));
    box->SetDataType(dtyInteger);
    EXPECT_EQ(box->Value().VType(), varInteger);
    EXPECT_TRUE(box->Checked());
    EXPECT_THROW(box->SetDataType(dtyMemo), Exception) << "a blob type is refused";
    EXPECT_EQ(box->DataType(), dtyInteger);
}

TEST_F(CheckBoxTest, GrayedNullCyclesWithSpace) {
    TForm* form = NewForm();
    TQzCheckBox* box = NewBox(form);
    box->SetAllowGrayed(true);
    // The new box holds Null, so naming Null as the grayed value turns it grayed at once, without
    // a call to SetValue.
    box->SetValueGrayed("{NULL}");
    EXPECT_EQ(box->State(), cksGrayed) << "Null reads as {NULL}";
    box->SetValue(String("0"));
    box->SetFocus();
    std::vector<TQzCheckState> seen;
    int clicks = 0;
    box->OnClick = [&](TObject*) { ++clicks; };
    // Starting from unchecked, three presses pass through grayed and checked and end at unchecked
    // again. The grayed step must also store Null, and every press counts as one click.
    for (int i = 0; i < 3; ++i) {
        Display->KeyDown(VK_SPACE);
        Display->KeyUp(VK_SPACE);
        Settle();
        seen.push_back(box->State());
        if (box->State() == cksGrayed) {
            EXPECT_TRUE(VarIsNull(box->Value()));
        }
    }
    EXPECT_EQ(seen, (std::vector<TQzCheckState>{cksGrayed, cksChecked, cksUnChecked}));
    EXPECT_EQ(clicks, 3);
}

TEST_F(CheckBoxTest, RefusedValidationPutsTheOldValueBack) {
    TForm* form = NewForm();
    TQzCheckBox* box = NewBox(form);
    box->SetValue(String("0"));
    // Set only after the starting value is in place, so the refusal can meet nothing but the
    // change to checked. That exception reaches the caller, and both the value and the drawn state
    // fall back to "0".
    box->OnValidate = [](TObject*) { throw Exception("refused"); };
    EXPECT_THROW(box->SetChecked(true), Exception);
    EXPECT_TRUE(VariantsEqual(box->Value(), Variant(String("0"))));
    EXPECT_EQ(box->GetDisplayState(), cksUnChecked);
}

TEST_F(CheckBoxTest, StartEditFiresOncePerEditPeriod) {
    TForm* form = NewForm();
    TQzCheckBox* box = NewBox(form);
    int starts = 0, validations = 0;
    box->OnStartEdit = [&](TObject*) { ++starts; };
    box->OnValidate = [&](TObject*) { ++validations; };
    // The first two calls change the value and are validated; the third repeats the state and is
    // not. All of them belong to one edit period, so the start is reported once.
    box->SetChecked(true);
    box->SetChecked(false);
    box->SetChecked(false);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(validations, 2) << "an equal value fires nothing";
    EXPECT_TRUE(box->Modified());
    // Leaving the control ends the edit period, so the next change reports a start again.
    box->Perform(CM_EXIT);
    box->SetChecked(true);
    EXPECT_EQ(starts, 2);
}

TEST_F(CheckBoxTest, PressShowsTheNextStateAndDraggingOffChangesNothing) {
    TForm* form = NewForm();
    TQzCheckBox* box = NewBox(form);
    box->SetValue(String("0"));
    const int x = box->Width() / 2, y = box->Height() / 2;
    // Press keeps the mouse button down. In that phase the drawn state is already the next one,
    // while the stored value still has to wait for the release.
    Press(*box, x, y);
    EXPECT_EQ(box->GetDisplayState(), cksChecked) << "the next state at once";
    EXPECT_EQ(box->State(), cksUnChecked);
    // 100 px further lies outside the box, so the preview is withdrawn. Releasing there must store
    // nothing, and the full click that follows shows that the box still works.
    MoveTo(*box, x + 100, y + 100);
    EXPECT_EQ(box->GetDisplayState(), cksUnChecked);
    Display->MouseUp();
    Settle();
    EXPECT_EQ(box->State(), cksUnChecked);
    ClickAt(*box, x, y);
    EXPECT_EQ(box->State(), cksChecked);
}

TEST_F(CheckBoxTest, ReadOnlyOrRefusedBoxIgnoresTheUser) {
    TForm* form = NewForm();
    TQzCheckBox* box = NewBox(form);
    box->SetValue(String("0"));
    box->OnCanModify = [](TObject*, bool& canModify) { canModify = false; };
    ClickCentre(*box);
    EXPECT_EQ(box->State(), cksUnChecked);
    // The handler is removed before the box is made read-only, so the second click is blocked by
    // that property alone.
    box->OnCanModify = nullptr;
    box->SetReadOnly(true);
    ClickCentre(*box);
    EXPECT_EQ(box->State(), cksUnChecked);
}

TEST_F(CheckBoxTest, RequiredBoxWithoutValueRaises) {
    TForm* form = NewForm();
    TQzCheckBox* box = NewBox(form);
    box->SetRequired(true);
    // Without the name in the message, the standard text can be compared as a whole.
    box->SetRequiredName(false);
    try {
        SendMasterMessage(box, mmcValidate, 0);
        FAIL() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Required value.");
    }
    box->SetRequiredText("Say yes or no");
    try {
        SendMasterMessage(box, mmcValidate, 0);
        FAIL() << "no error";
    } catch (const Exception& e) {
        // Searching backwards from position 0 finds the text only at the very start, so this
        // accepts a message that goes on after the custom text.
        EXPECT_EQ(e.Message().rfind("Say yes or no", 0), 0u) << e.Message();
    }
    // Required asks for a value and not for a tick: an unchecked box holding "0" passes.
    box->SetValue(String("0"));
    EXPECT_NO_THROW(SendMasterMessage(box, mmcValidate, 0));
}

TEST_F(CheckBoxTest, RadioButtonsOfAParentExcludeEachOther) {
    TForm* form = NewForm();
    auto* first = NewBox<TQzRadioButton>(form, 20);
    auto* second = NewBox<TQzRadioButton>(form, 80);
    TForm* other = NewForm(500, 100);
    // Stands on a second form and is checked before the others are clicked, so losing its mark
    // would show that the exclusion reaches beyond one parent.
    auto* elsewhere = NewBox<TQzRadioButton>(other, 20);
    elsewhere->SetChecked(true);
    ClickCentre(*first);
    EXPECT_TRUE(first->Checked());
    ClickCentre(*second);
    EXPECT_TRUE(second->Checked());
    EXPECT_FALSE(first->Checked()) << "checking one unchecks the other";
    EXPECT_TRUE(elsewhere->Checked()) << "another parent is another group";
    int clicks = 0;
    second->OnClick = [&](TObject*) { ++clicks; };
    ClickCentre(*second);
    EXPECT_TRUE(second->Checked()) << "a checked radio button cannot be unchecked by the user";
}

TEST_F(CheckBoxTest, UncheckingARadioButtonLeavesItsSiblingsAlone) {
    TForm* form = NewForm();
    auto* first = NewBox<TQzRadioButton>(form, 20);
    auto* second = NewBox<TQzRadioButton>(form, 80);
    // Both checked, as values read from a form file are stored without events.
    first->InternalSetValue(String("1"));
    // InternalSetValue stores without telling the siblings, which is the only way here to get two
    // checked buttons under one parent.
    second->InternalSetValue(String("1"));
    second->SetChecked(false);
    EXPECT_FALSE(second->Checked());
    EXPECT_TRUE(first->Checked()) << "unchecking broadcasts nothing";
    // The first button is still checked at this point, so its change can only come from this call.
    second->SetChecked(true);
    EXPECT_FALSE(first->Checked()) << "checking does";
}

TEST_F(CheckBoxTest, XValueKeepsTheValueAndNull) {
    for (const Variant& value : {Variant(String("1")), Variant(String("x")), Null()}) {
        TForm* form = NewForm();
        TQzCheckBox* box = NewBox(form);
        box->SetName("Box1");
        box->SetValue(value);
        // Null is written by leaving xValue out, and a new box reads back as Null without it. The
        // text "x" matches no state but must survive the round trip, so the value is what gets
        // written and not the state.
        const String text = FormText(box);
        EXPECT_EQ(text.find("xValue") != String::npos, !VarIsNull(value)) << text;
        auto* copy = NewBox(form, 100);
        ReadFormText(text, copy);
        EXPECT_TRUE(VariantsEqual(copy->Value(), value)) << text;
    }
}

// A stored text the data type cannot take is passed over: the value the box
// had, as an inherited form's, stays.
TEST_F(CheckBoxTest, AnXValueTheTypeCannotTakeLeavesTheValue) {
    TForm* form = NewForm();
    TQzCheckBox* box = NewBox(form);
    box->SetName("Box1");
    box->SetDataType(dtyInteger);
    box->SetValue(Variant(Int64(2)));
    // The text 'two' has no integer form. Reading must go on without an exception, and the 2 set
    // before must remain.
    ReadFormText("object Box1: TQzCheckBox\n  xValue = 'two'\nend\n", box);
    EXPECT_TRUE(VariantsEqual(box->Value(), Variant(Int64(2))));
}

// The image marks come from the "System" package by the control's class.
TEST_F(CheckBoxTest, RadioButtonsTakeTheRadioMarkImages) {
    TForm* form = NewForm();
    struct TIds {
        Integer unChecked, grayed, checked;
    };
    // Both classes share the grayed mark 29; only the checked and unchecked ids differ, 31 and 32
    // for the radio button against 28 and 30 for the check box.
    const std::pair<TQzCustomCheckBox*, TIds> cases[] = {{NewBox<TQzCheckBox>(form, 20), {28, 29, 30}},
                                                         {NewBox<TQzRadioButton>(form, 80), {31, 29, 32}}};
    for (const auto& [box, ids] : cases) {
        TQzCheckImage& image = *box->Check()->Image();
        EXPECT_EQ(image.UnChecked()->DefaultId(), ids.unChecked) << box->ClassName();
        EXPECT_EQ(image.Grayed()->DefaultId(), ids.grayed) << box->ClassName();
        EXPECT_EQ(image.Checked()->DefaultId(), ids.checked) << box->ClassName();
        EXPECT_EQ(box->Check()->Style(), cksImage);
    }
}

// The caption stands right of the box, centred on it; a press on it toggles
// the box and gives it the focus, as a press on the box does.
TEST_F(CheckBoxTest, TheCaptionShowsBesideTheBoxAndTogglesIt) {
    TForm* form = NewForm();
    auto* other = NewBox(form, 20, 100);
    TQzCheckBox* box = NewBox(form, 20, 20);
    static_cast<TQzCustomILabel*>(box->ILabel())->SetCaption("Paid");
    Settle();
    TControl* caption = box->CaptionLabel()->Control();
    EXPECT_TRUE(caption->Visible());
    EXPECT_EQ(caption->Parent(), form);
    EXPECT_EQ(caption->Left(), box->Left() + box->Width() + 2) << "right of the box, 2 px apart";
    // Both centres come from integer halves, so an odd height can shift one of them by a pixel;
    // the tolerance of 1 allows for that.
    EXPECT_NEAR(caption->Top() + caption->Height() / 2, box->Top() + box->Height() / 2, 1) << "centred on it";
    // The focus is put on another box first, so the later check proves that the click on the
    // caption moved it.
    other->SetFocus();
    Settle();
    int clicks = 0;
    box->OnClick = [&](TObject*) { ++clicks; };
    ClickCentre(*caption);
    EXPECT_TRUE(box->Checked());
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(box->Focused());
    ClickCentre(*caption);
    EXPECT_FALSE(box->Checked());
}

// A refused change by the mouse shows the old state again and keeps the value.
TEST_F(CheckBoxTest, AClickTheValidationRefusesLeavesTheBoxAsItWas) {
    TForm* form = NewForm();
    TQzCheckBox* box = NewBox(form);
    box->SetValue(String("0"));
    box->OnValidate = [](TObject*) { throw Exception("refused"); };
    int reported = 0;
    // Here the exception is raised while a mouse message is handled, so it doesn't come back to
    // the test as it does from SetChecked. It goes to the application's handler, which counts it.
    Application->OnException = [&](TObject*, Exception*) { ++reported; };
    ClickCentre(*box);
    // The handler holds a reference to a local counter, so it has to be removed before the test
    // returns.
    Application->OnException = nullptr;
    EXPECT_EQ(reported, 1) << "the refusal reaches the user";
    EXPECT_TRUE(VariantsEqual(box->Value(), Variant(String("0"))));
    EXPECT_EQ(box->GetDisplayState(), cksUnChecked);
}

}  // namespace
