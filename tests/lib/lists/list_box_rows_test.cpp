// The shown rows follow the item collection change by change: insertions,
// deletions, moves, visibility and value changes and a clear keep the
// current and top rows on their items, and Value follows where it must.
#include <functional>
#include <vector>

#include "platform/windows/windows.h"
#include "tests/lib/lists/lists_fixture.h"

namespace {

class ListBoxRows : public ListsTest {
protected:
    // Twenty items "v0".."v19" described "Item 0".."Item 19", in a list
    // that shows a few of them.
    TQzListBox* LongList(TWinControl* parent) {
        TQzListBox* list = NewList(parent, {}, 150, 80);
        list->Items()->BeginUpdate();
        for (int i = 0; i < 20; ++i) {
            TQzStateItem* item = list->Items()->Add();
            item->SetValue("v" + std::to_string(i));
            item->SetDescription("Item " + std::to_string(i));
        }
        list->Items()->EndUpdate();
        Settle();
        return list;
    }
    static String CurrentValue(TQzListBox& list) {
        return list.ItemIndex() < 0 ? String("<none>") : list.ShownItem(list.ItemIndex())->Value();
    }
    static String TopValue(TQzListBox& list) { return list.ShownItem(list.TopIndex())->Value(); }
    // The list's pixels on the screen once painting is done, row by row.
    std::vector<uint32_t> Picture(const TQzListBox& list) {
        Settle();
        std::vector<uint32_t> pixels;
        for (int y = 0; y < list.ClientHeight(); ++y)
            for (int x = 0; x < list.ClientWidth(); ++x) {
                const TPoint at = At(list, x, y);
                pixels.push_back(ScreenPixel(at.X, at.Y));
            }
        return pixels;
    }
};

TEST_F(ListBoxRows, InsertingAndDeletingAboveKeepsTheCurrentAndTopItems) {
    TForm* form = NewForm();
    TQzListBox* list = LongList(form);
    ASSERT_EQ(list->ScrollMode(), 2);
    list->SetValue(String("v12"));
    list->SetTopIndex(10);
    ASSERT_EQ(TopValue(*list), "v10");
    TQzStateItem* inserted = list->Items()->Insert(2);
    inserted->SetValue("new");
    EXPECT_EQ(list->Count(), 21);
    EXPECT_EQ(list->ShownItem(2)->Value(), "new");
    EXPECT_EQ(CurrentValue(*list), "v12");
    EXPECT_EQ(TopValue(*list), "v10");
    EXPECT_EQ(ValueText(*list), "v12");
    delete Item(*list, 0);
    EXPECT_EQ(CurrentValue(*list), "v12");
    EXPECT_EQ(TopValue(*list), "v10");
}

TEST_F(ListBoxRows, DeletingTheCurrentItemMakesTheNextOneCurrentAndItsValueTheValue) {
    TForm* form = NewForm();
    TQzListBox* list = NewList(form, {{"A", ""}, {"B", ""}, {"C", ""}});
    list->SetValue(String("B"));
    delete Item(*list, 1);
    EXPECT_EQ(CurrentValue(*list), "C");
    EXPECT_EQ(ValueText(*list), "C");
    delete Item(*list, 1);
    EXPECT_EQ(ValueText(*list), "A");
    delete Item(*list, 0);
    EXPECT_EQ(list->ItemIndex(), -1);
    EXPECT_EQ(ValueText(*list), "<null>");
}

// A value that matches no item becomes Null once any shown item goes.
TEST_F(ListBoxRows, AnUnmatchedValueIsDroppedWhenARowGoes) {
    TForm* form = NewForm();
    TQzListBox* list = NewList(form, {{"A", ""}, {"B", ""}});
    list->SetValue(String("Z"));
    EXPECT_EQ(ValueText(*list), "Z");
    delete Item(*list, 0);
    EXPECT_EQ(ValueText(*list), "<null>");
}

TEST_F(ListBoxRows, MovedItemsTakeTheirRankAndTheCurrentItemStays) {
    TForm* form = NewForm();
    TQzListBox* list = NewList(form, {{"A", ""}, {"B", ""}, {"C", ""}, {"D", ""}});
    list->SetValue(String("B"));
    Item(*list, 3)->SetIndex(0);
    EXPECT_EQ(list->ShownItem(0)->Value(), "D");
    EXPECT_EQ(list->ShownItem(2)->Value(), "B");
    EXPECT_EQ(CurrentValue(*list), "B");
    Item(*list, 2)->SetIndex(3);  // B to the end
    EXPECT_EQ(list->ShownItem(3)->Value(), "B");
    EXPECT_EQ(CurrentValue(*list), "B");
}

// On a plain background a row put in or taken out moves the rows below it
// on the screen: only the strip that changed is painted again, and the
// list, its chosen row among them, then looks as it does painted whole.
TEST_F(ListBoxRows, ARowPutInOrTakenOutMovesThePixelsBelowIt) {
    struct TCase {
        const char* name;
        Integer top;
        bool insert;
        Integer index;  // in the collection
    };
    const TCase cases[] = {
        {"insert on screen", 0, true, 2},       {"delete on screen", 0, false, 1},
        {"insert above the top", 5, true, 1},   {"delete above the top", 5, false, 2},
        {"delete the last shown", 0, false, 3},
    };
    for (const TCase& c : cases) {
        TForm* form = NewForm();
        TQzListBox* list = LongList(form);
        list->SetValue(String("v3"));
        list->SetTopIndex(c.top);
        Settle();
        // The scroll to the top row moved pixels too.
        const std::vector<uint32_t> scrolled = Picture(*list);
        list->Invalidate();
        EXPECT_TRUE(scrolled == Picture(*list)) << c.name << ": the scrolled pixels differ from a whole paint";
        const Integer row = c.index - c.top;
        const Integer changedTop = row >= 0 ? list->ItemRect(c.index).Top : list->ClientHeight();
        if (c.insert) list->Items()->Insert(c.index)->SetDescription("New row");
        else delete Item(*list, c.index);
        TRect invalid{};
        const bool any = GetUpdateRect(list->Handle(), &invalid, false);
        if (any) {
            EXPECT_GE(invalid.Top, changedTop) << c.name << ": the rows above were painted again";
        }
        EXPECT_EQ(TopValue(*list), "v" + std::to_string(c.top)) << c.name;
        const std::vector<uint32_t> moved = Picture(*list);
        list->Invalidate();
        EXPECT_TRUE(moved == Picture(*list)) << c.name << ": the moved pixels differ from a whole paint";
        form->Hide();
    }
}

TEST_F(ListBoxRows, HiddenItemsLeaveTheRowsAndComeBackInCollectionOrder) {
    TForm* form = NewForm();
    TQzListBox* list = NewList(form, {{"A", ""}, {"B", ""}, {"C", ""}});
    list->SetValue(String("C"));
    Item(*list, 1)->SetVisible(false);
    EXPECT_EQ(list->Count(), 2);
    EXPECT_EQ(CurrentValue(*list), "C");
    Item(*list, 1)->SetVisible(true);
    EXPECT_EQ(list->ShownItem(1)->Value(), "B");
    EXPECT_EQ(CurrentValue(*list), "C");
}

// Hiding the chosen item takes the value with it, as deleting it does: the
// row now highlighted and Value must not disagree.
TEST_F(ListBoxRows, HidingTheChosenItemMovesTheValueToTheNextRow) {
    struct TCase {
        const char* chosen;
        Integer hidden;
        const char* value;
    };
    const TCase cases[] = {{"B", 1, "C"}, {"C", 2, "B"}, {"A", 1, "A"}};
    for (const TCase& c : cases) {
        TForm* form = NewForm();
        TQzListBox* list = NewList(form, {{"A", ""}, {"B", ""}, {"C", ""}});
        int validations = 0;
        list->OnValidate = [&](TObject*) { ++validations; };
        list->SetValue(String(c.chosen));
        validations = 0;
        Item(*list, c.hidden)->SetVisible(false);
        EXPECT_EQ(CurrentValue(*list), c.value) << c.chosen;
        EXPECT_EQ(ValueText(*list), c.value) << c.chosen;
        EXPECT_EQ(validations, String(c.chosen) == c.value ? 0 : 1) << c.chosen;
        form->Hide();
    }
    TForm* form = NewForm();
    TQzListBox* single = NewList(form, {{"A", ""}});
    single->SetValue(String("A"));
    Item(*single, 0)->SetVisible(false);
    EXPECT_EQ(single->ItemIndex(), -1);
    EXPECT_EQ(ValueText(*single), "<null>");
}

// An item without a description is shown and filtered by its value: a new
// value that leaves the filter takes the chosen row out, and the value with it.
TEST_F(ListBoxRows, AChosenItemWhoseNewValueLeavesTheFilterGivesTheValueToTheNextRow) {
    TForm* form = NewForm();
    TQzListBox* list = NewList(form, {{"A1", ""}, {"A2", ""}, {"A3", ""}});
    list->SetFilterText("A");
    list->SetValue(String("A2"));
    Item(*list, 1)->SetValue("B2");
    EXPECT_EQ(list->Count(), 2);
    EXPECT_EQ(CurrentValue(*list), "A3");
    EXPECT_EQ(ValueText(*list), "A3");
}

TEST_F(ListBoxRows, SortedRowsFollowTheirDescriptions) {
    TForm* form = NewForm();
    TQzListBox* list = NewList(form, {{"1", "pear"}, {"2", "Apple"}, {"3", "banana"}});
    list->SetSorted(true);
    EXPECT_EQ(list->ShownItem(0)->Description(), "Apple");
    EXPECT_EQ(list->ShownItem(1)->Description(), "banana");
    list->SetValue(String("3"));
    Item(*list, 0)->SetDescription("Aardvark");
    EXPECT_EQ(list->ShownItem(0)->Description(), "Aardvark");
    EXPECT_EQ(CurrentValue(*list), "3");
    TQzStateItem* added = list->Items()->Add();
    added->SetValue("4");
    added->SetDescription("Avocado");
    EXPECT_EQ(list->ShownItem(2)->Description(), "Avocado");
    EXPECT_EQ(CurrentValue(*list), "3");
}

// A clear is one change of the whole collection: the rows go, and the value
// stays unless it follows the rows.
TEST_F(ListBoxRows, ClearingEmptiesTheRowsAndKeepsTheValueUnlessItFollowsThem) {
    TForm* form = NewForm();
    TQzListBox* list = LongList(form);
    list->SetValue(String("v15"));
    list->SetTopIndex(12);
    list->Items()->Clear();
    EXPECT_EQ(list->Count(), 0);
    EXPECT_EQ(list->ItemIndex(), -1);
    EXPECT_EQ(list->TopIndex(), 0);
    EXPECT_EQ(ValueText(*list), "v15");
    TQzListBox* adjusting = LongList(form);
    adjusting->SetAdjustValue(true);
    adjusting->SetValue(String("v15"));
    adjusting->Items()->Clear();
    EXPECT_EQ(ValueText(*adjusting), "<null>");
}

TEST_F(ListBoxRows, WithAdjustValueAnInsertedRowBecomesCurrentAndTheValue) {
    TForm* form = NewForm();
    TQzListBox* list = NewList(form, {{"A", ""}, {"B", ""}});
    list->SetAdjustValue(true);
    list->SetValue(String("A"));
    TQzStateItem* item = list->Items()->Insert(1);
    EXPECT_EQ(CurrentValue(*list), item->Value());
    EXPECT_EQ(ValueText(*list), item->Value());
}

TEST_F(ListBoxRows, TheFilterShowsOnlyDescriptionsStartingWithIt) {
    TForm* form = NewForm();
    TQzListBox* list = NewList(form, {{"1", "Éclair"}, {"2", "éclat"}, {"3", "Eel"}});
    list->SetFilterText("écl");
    ASSERT_EQ(list->Count(), 2);
    EXPECT_EQ(list->ShownItem(1)->Value(), "2");
    list->SetFilterText("");
    EXPECT_EQ(list->Count(), 3);
}

// A list without a chosen row shows where the focus is on its first row, as
// soon as the focus comes and until it goes or another row is chosen: the
// screen then looks as the list painted whole.
TEST_F(ListBoxRows, TheFocusMarkOfAListWithoutAChosenRowComesAndGoesOnTheScreen) {
    TForm* form = NewForm();
    TQzListBox* list = LongList(form);
    TQzListBox* other = NewList(form, {{"a", "A"}}, 60, 40);
    other->SetLeft(200);
    Settle();
    ASSERT_EQ(list->ItemIndex(), -1);
    const std::vector<uint32_t> unfocused = Picture(*list);
    const auto step = [&](const char* name, const std::function<void()>& act) {
        act();
        const std::vector<uint32_t> shown = Picture(*list);
        list->Invalidate();
        EXPECT_TRUE(shown == Picture(*list)) << name << ": the screen differs from a whole paint";
        return shown;
    };
    const std::vector<uint32_t> focused = step("focus comes", [&] { list->SetFocus(); });
    EXPECT_FALSE(focused == unfocused) << "no focus mark";
    step("another row chosen", [&] { ClickAt(*list, 20, list->ItemRect(2).Top + 3); });
    EXPECT_EQ(list->ItemIndex(), 2);
    step("no row chosen", [&] { list->SetValue(Variant()); });
    ASSERT_EQ(list->ItemIndex(), -1);
    step("focus goes", [&] { other->SetFocus(); });
}

}  // namespace
