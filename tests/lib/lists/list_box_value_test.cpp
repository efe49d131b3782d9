// The list box's value rules: Value against the chosen or checked items in
// every selection mode, the multi-value written and read back, the edit
// cycle's events and rollback, and the required check.
#include <vector>

#include "lib/foundation/values/variant_utils.h"
#include "platform/controls/core/application.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/keys.h"
#include "platform/rtl/scope_exit.h"
#include "tests/lib/controls/form_text_fixture.h"
#include "tests/lib/lists/lists_fixture.h"
#include "tests/support/driver.h"

namespace {

using ListBoxValue = ListsTest;

TEST_F(ListBoxValue, MultiValuesAreBuiltAndReadBackInEveryMode) {
    struct TCase {
        TQzListModeSelection mode;
        TQzAlignValues align;
        bool allowGrayed;
        std::vector<TQzCheckState> states;  // of the items A, BC, D
        const char* value;
        std::vector<TQzCheckState> readBack;
    };
    const auto U = cksUnChecked, G = cksGrayed, C = cksChecked;
    const TCase cases[] = {
        {lmsMulti, alv2Byte, false, {C, C, U}, " ABC", {C, C, U}},
        {lmsExtended, alv3Byte, false, {U, C, C}, " BC  D", {U, C, C}},
        {lmsCheck, alv2Byte, true, {G, C, U}, " A0BC1", {G, C, U}},
        // Without AllowGrayed a grayed item is written without its state and
        // reads back as checked.
        {lmsCheck, alv2Byte, false, {G, U, C}, " A D", {C, U, C}},
        {lmsMulti, alv2Byte, false, {U, U, U}, "", {U, U, U}},
    };
    for (const TCase& c : cases) {
        TForm* form = NewForm();
        TQzListBox* list = NewList(form, {{"A", ""}, {"BC", ""}, {"D", ""}});
        list->SetModeSelection(c.mode);
        list->SetAlignValues(c.align);
        list->SetAllowGrayed(c.allowGrayed);
        for (Integer i = 0; i < 3; ++i) Item(*list, i)->SetState(c.states[size_t(i)]);
        const bool noneChecked = c.states == std::vector<TQzCheckState>({U, U, U});
        EXPECT_EQ(ValueText(*list), noneChecked ? String("<null>") : String(c.value)) << int(c.mode) << " " << c.value;
        // Read back from the text alone.
        for (Integer i = 0; i < 3; ++i) Item(*list, i)->SetState(cksUnChecked);
        list->SetValue(String(c.value));
        for (Integer i = 0; i < 3; ++i)
            EXPECT_EQ(Item(*list, i)->State(), c.readBack[size_t(i)]) << int(c.mode) << " item " << i;
    }
}

TEST_F(ListBoxValue, AStateCharacterOtherThanZeroOrOneMarksNothing) {
    TForm* form = NewForm();
    TQzListBox* list = NewList(form, {{"A", ""}, {"B", ""}});
    list->SetModeSelection(lmsCheck);
    list->SetAllowGrayed(true);
    list->SetValue(String("A0B1"));
    EXPECT_EQ(Item(*list, 0)->State(), cksGrayed);
    EXPECT_EQ(Item(*list, 1)->State(), cksChecked);
    list->SetValue(String("A2"));
    EXPECT_EQ(Item(*list, 0)->State(), cksUnChecked);
    EXPECT_EQ(Item(*list, 1)->State(), cksUnChecked);
}

// A value longer than the piece width could not be read back: checking it is
// refused, and the value and the item's state stay as they were.
TEST_F(ListBoxValue, AnItemValueLongerThanThePieceIsRefused) {
    TForm* form = NewForm();
    TQzListBox* list = NewList(form, {{"1", ""}, {"22", ""}, {"4444", ""}, {"444", ""}});
    list->SetModeSelection(lmsMulti);
    list->SetAlignValues(alv3Byte);
    Item(*list, 0)->SetState(cksChecked);
    Item(*list, 1)->SetState(cksChecked);
    EXPECT_EQ(ValueText(*list), "  1 22");
    try {
        Item(*list, 2)->SetState(cksChecked);
        ADD_FAILURE() << "no error";
    } catch (const Exception& error) {
        EXPECT_EQ(String(error.Message()), "(" + list->Name() + ") Incorrect data.");
    }
    EXPECT_EQ(Item(*list, 2)->State(), cksUnChecked);
    EXPECT_EQ(ValueText(*list), "  1 22");
    // Assigned from outside, the longer text still finds only whole pieces.
    list->SetValue(String("  1 22444"));
    EXPECT_EQ(Item(*list, 2)->State(), cksUnChecked);
    EXPECT_EQ(Item(*list, 3)->State(), cksChecked);
}

// A multi-value whose length is a multiple of the width ends without a piece:
// the item whose value is empty stays unchecked.
TEST_F(ListBoxValue, NoEmptyTrailingPieceChecksTheEmptyItem) {
    TForm* form = NewForm();
    TQzListBox* list = NewList(form, {{"A", ""}, {"", "Nothing"}});
    list->SetModeSelection(lmsMulti);
    list->SetAlignValues(alv1Byte);
    list->SetValue(String("A"));
    EXPECT_EQ(Item(*list, 0)->State(), cksChecked);
    EXPECT_EQ(Item(*list, 1)->State(), cksUnChecked);
}

TEST_F(ListBoxValue, AHiddenCheckedItemCountsForNothingAndKeepsItsState) {
    TForm* form = NewForm();
    TQzListBox* list = NewList(form, {{"A", ""}, {"B", ""}});
    list->SetModeSelection(lmsMulti);
    Item(*list, 1)->SetState(cksChecked);
    Item(*list, 1)->SetVisible(false);
    Item(*list, 0)->SetState(cksChecked);
    EXPECT_EQ(ValueText(*list), "A");
    list->SetValue(String("A"));
    EXPECT_EQ(Item(*list, 1)->State(), cksChecked);
}

TEST_F(ListBoxValue, WithoutAPieceWidthTheValueIsTheLastChosenItem) {
    TForm* form = NewForm();
    TQzListBox* list = NewList(form, {{"A", ""}, {"B", ""}, {"C", ""}});
    list->SetModeSelection(lmsMulti);
    list->SetAlignValues(alvNone);
    list->SelectAt(0);
    list->SelectAt(2);
    EXPECT_EQ(ValueText(*list), "C");
    EXPECT_EQ(Item(*list, 0)->State(), cksChecked);
    EXPECT_EQ(Item(*list, 2)->State(), cksChecked);
}

TEST_F(ListBoxValue, TheNormalValueIsTheChosenItemsValueInItsDataType) {
    TForm* form = NewForm();
    TQzListBox* list = NewList(form, {{"10", "Ten"}, {"20", "Twenty"}});
    list->SetDataType(dtyInteger);
    list->SetValue(String("20"));
    EXPECT_EQ(list->ItemIndex(), 1);
    EXPECT_TRUE(VariantsEqual(list->Value(), Variant(Int64(20))));
    list->SetValue(String("99"));
    EXPECT_EQ(list->ItemIndex(), -1);
    list->SelectItem(0);
    EXPECT_EQ(ValueText(*list), "10");
    list->SelectItem(-1);
    EXPECT_EQ(ValueText(*list), "<null>");
    EXPECT_THROW(list->SetDataType(dtyMemo), Exception);
    EXPECT_EQ(list->DataType(), dtyInteger);
}

// A value the new type cannot hold becomes Null; the type is taken and the
// list shows no chosen row.
TEST_F(ListBoxValue, ADataTypeTheValueDoesNotConvertToGivesNull) {
    TForm* form = NewForm();
    TQzListBox* list = NewList(form, {{"abc", ""}, {"10", ""}});
    list->SetValue(String("abc"));
    ASSERT_EQ(list->ItemIndex(), 0);
    EXPECT_NO_THROW(list->SetDataType(dtyInteger));
    EXPECT_EQ(list->DataType(), dtyInteger);
    EXPECT_EQ(ValueText(*list), "<null>");
    EXPECT_EQ(list->ItemIndex(), -1);
    list->SetValue(String("10"));
    EXPECT_TRUE(VariantsEqual(list->Value(), Variant(Int64(10))));
}

// A state refused by OnValidateState, through a click or Space, leaves both
// the item's state and Value as they were.
TEST_F(ListBoxValue, ARefusedStateRestoresTheItemAndTheValue) {
    TForm* form = NewForm();
    TQzListBox* list = NewList(form, {{"A", ""}, {"B", ""}, {"C", ""}});
    list->SetModeSelection(lmsMulti);
    list->SetAlignValues(alv1Byte);
    std::vector<String> refusals;
    const TExceptionEvent savedHandler = Application->OnException;
    const TScopeExit restoreHandler([&] { Application->OnException = savedHandler; });
    Application->OnException = [&](TObject*, Exception* e) { refusals.push_back(e->Message()); };
    list->OnValidateState = [](TObject*, TQzStateItem* item) {
        if (item->Value() == "B") throw Exception("B stays as it is");
    };
    TDriver driver(*form);
    driver.Click(PathOf(*list), TPoint{20, list->ItemRect(0).Top + 2});
    ASSERT_EQ(ValueText(*list), "A");
    driver.Click(PathOf(*list), TPoint{20, list->ItemRect(1).Top + 2});
    EXPECT_EQ(ValueText(*list), "A");
    EXPECT_EQ(Item(*list, 1)->State(), cksUnChecked);
    driver.Press(VK_SPACE);
    EXPECT_EQ(ValueText(*list), "A");
    EXPECT_EQ(Item(*list, 1)->State(), cksUnChecked);
    EXPECT_EQ(refusals.size(), 2u);
    // A state the handler lets through still goes in.
    driver.Click(PathOf(*list), TPoint{20, list->ItemRect(2).Top + 2});
    EXPECT_EQ(ValueText(*list), "AC");
    // A checked item refused on its way out stays checked.
    list->OnValidateState = [](TObject*, TQzStateItem*) { throw Exception("nothing changes"); };
    driver.Click(PathOf(*list), TPoint{20, list->ItemRect(0).Top + 2});
    EXPECT_EQ(ValueText(*list), "AC");
    EXPECT_EQ(Item(*list, 0)->State(), cksChecked);
}

TEST_F(ListBoxValue, SwitchingToACheckModeMakesTheValueText) {
    TForm* form = NewForm();
    TQzListBox* list = NewList(form, {{"1", ""}});
    list->SetDataType(dtyInteger);
    list->SetModeSelection(lmsCheck);
    EXPECT_EQ(list->DataType(), dtyString);
}

TEST_F(ListBoxValue, EventsFireOncePerEditCycleAndARefusalRestoresTheValue) {
    TForm* form = NewForm();
    TQzListBox* list = NewList(form, {{"A", ""}, {"B", ""}});
    int starts = 0, validations = 0;
    bool refuse = false;
    list->OnStartEdit = [&](TObject*) { ++starts; };
    list->OnValidate = [&](TObject*) {
        ++validations;
        if (refuse) throw Exception("no");
    };
    list->SetValue(String("A"));
    list->SetValue(String("A"));
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(validations, 1);
    refuse = true;
    EXPECT_THROW(list->SetValue(String("B")), Exception);
    EXPECT_EQ(ValueText(*list), "A");
    EXPECT_EQ(list->ItemIndex(), 0);
    EXPECT_EQ(starts, 2);
}

TEST_F(ListBoxValue, ARequiredEmptyListRaisesTheRequiredMessage) {
    TForm* form = NewForm();
    TQzListBox* list = NewList(form, {{"A", ""}});
    list->SetRequired(true);
    try {
        list->CheckRequired();
        FAIL() << "no error";
    } catch (const Exception& error) {
        EXPECT_NE(String(error.Message()).find("Required value"), String::npos) << error.Message();
    }
    list->SetValue(String("A"));
    EXPECT_NO_THROW(list->CheckRequired());
}

}  // namespace

namespace {

// A list box written to form text and read into a new one comes back with
// its items, settings and value.
TEST_F(ListBoxValue, AListBoxStreamsThroughFormText) {
    TForm* form = NewForm();
    TQzListBox* list = NewList(form, {{"A", "Alpha"}, {"B", "Beta"}, {"C", "Gamma"}});
    list->SetModeSelection(lmsCheck);
    list->SetAllowGrayed(true);
    list->SetColumns(2);
    list->SetValue(String("A0C1"));
    const String text = FormText(list);
    EXPECT_NE(text.find("xValue = 'A0C1'"), String::npos) << text;
    EXPECT_NE(text.find("ModeSelection = lmsCheck"), String::npos) << text;

    TForm* other = NewForm();
    auto* copy = new TQzListBox(other);
    copy->SetParent(other);
    ReadFormText(text, copy);
    copy->UpdateState();
    ASSERT_EQ(copy->Items()->Count(), 3);
    EXPECT_EQ(copy->Items()->Items(1)->Description(), "Beta");
    EXPECT_EQ(copy->ModeSelection(), lmsCheck);
    EXPECT_EQ(copy->Columns(), 2);
    EXPECT_EQ(ValueText(*copy), "A0C1");
    EXPECT_EQ(copy->Items()->Items(0)->State(), cksGrayed);
    EXPECT_EQ(copy->Items()->Items(2)->State(), cksChecked);
}

}  // namespace
