// The combo box: the text it shows in every mode, the keys that step and
// search its items (type-ahead on a driven clock), the drop-down list opened
// and closed by keys and clicks without taking activation from the form,
// and the history kept in the application's "User" variables.
#include "lib/lists/combo_box.h"

#include <functional>
#include <utility>

#include "lib/application/application.h"
#include "lib/controls/speed_button.h"
#include "lib/foundation/packages/image_package.h"
#include "lib/foundation/packages/variables_package.h"
#include "lib/foundation/runtime/master_messages.h"
#include "lib/foundation/runtime/mouse_wheel.h"
#include "lib/lists/combo_box_history.h"
#include "lib/lists/list_utils.h"
#include "platform/controls/stock/shape.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/keys.h"
#include "platform/rtl/unicode.h"
#include "platform/windows/caret.h"
#include "tests/lib/controls/form_text_fixture.h"
#include "tests/lib/lists/lists_fixture.h"
#include "tests/support/driver.h"

namespace {

// Drives a combo box on a real form and watches four things that can move apart: its value, the
// text it shows, the selection in that text and the drop-down list. NewCombo builds and names the
// control, TDriver and Display send keys and clicks, and Settle or Advance lets messages and
// timers run before a check. A drop-down list exists just while it is open, so tests assert
// IsDroppedDown before they use DropDownList. History tests also need an application component,
// whose "User" variables hold the entries between a restore and a save message.
class ComboBoxTest : public ListsTest {
protected:
    // The counters give controls different names, and PathOf has a name to work with when the
    // driver looks a control up. A form that already has a name keeps it, so a second combo box on
    // it does not change the first one's path. Items are filled in before Settle, so the layout is
    // finished on return.
    TQzComboBox* NewCombo(TForm* form, TItemTexts texts) {
        if (form->Name().empty()) form->SetName("Form" + std::to_string(++FForms));
        auto* combo = new TQzComboBox(form);
        combo->SetName("Combo" + std::to_string(++FCombos));
        combo->SetParent(form);
        combo->SetBounds(20, 20, 150, 22);
        FillItems(*combo->Items(), texts);
        Settle();
        return combo;
    }
    // Shows null as "<null>", so that a test can tell a combo box without a value from one whose
    // value is an empty text.
    static String ComboValue(const TQzCustomComboBox& combo) {
        return VarIsNull(combo.Value()) ? String("<null>") : VarToStr(combo.Value());
    }
    // Alt has to stay down while Down is pressed and released, so the four events are sent one by
    // one, in this nesting.
    void AltDown() {
        Display->KeyDown(VK_MENU);
        Display->KeyDown(VK_DOWN);
        Display->KeyUp(VK_DOWN);
        Display->KeyUp(VK_MENU);
        Settle();
    }
    // One, Two, Three, focused and dropped down by Alt+Down.
    TQzComboBox* NewDroppedCombo(TForm* form) {
        TQzComboBox* combo = NewCombo(form, {{"1", "One"}, {"2", "Two"}, {"3", "Three"}});
        // Typing no characters just moves the focus to the combo box; the keys of AltDown go to
        // whatever has the focus.
        TDriver(*form).TypeInto(PathOf(*combo), "");
        AltDown();
        return combo;
    }

    int FForms = 0;
    int FCombos = 0;
};

TEST_F(ComboBoxTest, TheTextShowsDescriptionsOrValuesInEveryMode) {
    TForm* form = NewForm();
    TQzComboBox* combo = NewCombo(form, {{"A", "Alpha"}, {"B", "Beta"}});
    combo->SetValue(String("b"));
    EXPECT_EQ(combo->Text(), "Beta") << "matched ignoring case";
    // A value that matches no item is kept and shown as it is.
    combo->SetValue(String("Z"));
    EXPECT_EQ(combo->Text(), "Z");
    combo->SetValue(Null());
    EXPECT_EQ(combo->Text(), "");
    combo->SetModeSelection(lmsCheck);
    combo->SetAllowGrayed(true);
    // With grayed states allowed, the value is a run of item values, each followed by a state
    // digit. "A0" is Alpha grayed, shown with "(G)", and "B1" is Beta checked.
    combo->SetValue(String("A0B1"));
    EXPECT_EQ(combo->Text(), "Alpha(G),Beta");
    combo->SetShowValues(true);
    EXPECT_EQ(combo->Text(), "A0B1");
}

// Whatever moved the companions away, a change of the items puts them back
// beside the combo box; while the combo box updates, they wait.
TEST_F(ComboBoxTest, InsertingOrDeletingItemsLaysTheCompanionsOutAgain) {
    TForm* form = NewForm();
    TQzComboBox* combo = NewCombo(form, {{"1", "One"}, {"2", "Two"}});
    combo->Buttons()->SetButtons(TQzEditButtons{edbCalculator, edbCustom1});
    combo->SetShadow(true);
    Settle();
    TQzCustomSpeedButton* button = combo->SideButton(edbCustom1);
    ASSERT_NE(button, nullptr);
    ASSERT_NE(combo->ShadowShape(), nullptr);
    const TRect buttonBeside = button->BoundsRect(), shadowBehind = combo->ShadowShape()->BoundsRect();
    // The combo box covers 20,20 to 170,42; the shadow has the same size and lies 3 pixels further
    // right and down.
    EXPECT_EQ(shadowBehind, (TRect{23, 23, 173, 45}));
    const TRect away{0, 0, 5, 5};
    // Moves both companions to a place the layout would not give them, so they can be back in
    // position only if a new layout ran.
    const auto displace = [&] {
        button->SetBounds(away.Left, away.Top, away.Width(), away.Height());
        combo->ShadowShape()->SetBounds(away.Left, away.Top, away.Width(), away.Height());
    };
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"an insert", [&] { combo->Items()->Add(); }},
        {"a delete", [&] { combo->Items()->Delete(0); }},
        {"the end of an update of the items",
         [&] {
             // Nothing changes between the two calls: the end of an update is enough to lay the
             // companions out again.
             combo->Items()->BeginUpdate();
             combo->Items()->EndUpdate();
         }},
    };
    for (const auto& [change, run] : changes) {
        displace();
        run();
        EXPECT_EQ(button->BoundsRect(), buttonBeside) << "after " << change;
        EXPECT_EQ(combo->ShadowShape()->BoundsRect(), shadowBehind) << "after " << change;
    }

    displace();
    // This is the combo box's own update, not that of its items as above. It holds the layout back
    // even though an item is really added.
    combo->BeginUpdate();
    combo->Items()->Add();
    EXPECT_EQ(button->BoundsRect(), away) << "the combo box is updating";
    combo->EndUpdate();
}

TEST_F(ComboBoxTest, DropDownCountStaysBetweenOneAndAHundred) {
    TForm* form = NewForm();
    TQzComboBox* combo = NewCombo(form, {});
    // Values out of range are clamped to the nearest limit, not refused: 0 becomes 1 and 250
    // becomes 100.
    combo->SetDropDownCount(0);
    EXPECT_EQ(combo->DropDownCount(), 1);
    combo->SetDropDownCount(250);
    EXPECT_EQ(combo->DropDownCount(), 100);
}

TEST_F(ComboBoxTest, ArrowsStepThroughTheEnabledItems) {
    TForm* form = NewForm();
    TQzComboBox* combo = NewCombo(form, {{"1", "One"}, {"2", "Two"}, {"3", "Three"}});
    combo->Items()->Items(1)->SetEnabled(false);
    TDriver driver(*form);
    driver.TypeInto(PathOf(*combo), "");
    // With no value yet, Down starts at the first item.
    driver.Press(VK_DOWN);
    EXPECT_EQ(ComboValue(*combo), "1");
    driver.Press(VK_DOWN);
    EXPECT_EQ(ComboValue(*combo), "3") << "the disabled item is passed over";
    // The third item is the last, so Down stays there; stepping with the arrows does not wrap
    // round. Up then passes over the disabled second item again.
    driver.Press(VK_DOWN);
    EXPECT_EQ(ComboValue(*combo), "3");
    driver.Press(VK_UP);
    EXPECT_EQ(ComboValue(*combo), "1");
}

TEST_F(ComboBoxTest, TypeAheadSelectsThePrefixAndBackspaceShortensIt) {
    TForm* form = NewForm();
    TQzComboBox* combo = NewCombo(form, {{"1", "Apple"}, {"2", "Apricot"}, {"3", "Banana"}});
    combo->SetIncSearch(true);
    TDriver driver(*form);
    // In a text that cannot be edited, the selection marks the letters typed so far, here the "A"
    // of "Apple".
    driver.TypeInto(PathOf(*combo), "a");
    EXPECT_EQ(combo->Text(), "Apple");
    EXPECT_EQ(combo->SelLength(), 1);
    driver.TypeInto(PathOf(*combo), "p");
    EXPECT_EQ(combo->Text(), "Apple");
    EXPECT_EQ(combo->SelLength(), 2);
    // The prefix is now "apr", which "Apple" no longer begins with, so the search moves on to
    // "Apricot".
    driver.TypeInto(PathOf(*combo), "r");
    EXPECT_EQ(combo->Text(), "Apricot");
    EXPECT_EQ(ComboValue(*combo), "2");
    // Backspace cuts the prefix to "ap" and searches again from the top. That finds "Apple", the
    // first match, and the value goes back with it.
    driver.Press(VK_BACK);
    EXPECT_EQ(combo->Text(), "Apple");
    EXPECT_EQ(combo->SelLength(), 2);
    EXPECT_EQ(ComboValue(*combo), "1");
}

// The prefix counts characters: a typed "é" is one character of the selection.
TEST_F(ComboBoxTest, TypeAheadCountsCharactersNotBytes) {
    TForm* form = NewForm();
    TQzComboBox* combo = NewCombo(form, {{"1", "Ébène"}, {"2", "Écrou"}});
    combo->SetIncSearch(true);
    TDriver driver(*form);
    // In UTF-8 "éc" is three bytes but two characters, so a selection counted in bytes would be 3
    // long. The match also has to equate "é" with "É".
    driver.TypeInto(PathOf(*combo), "éc");
    EXPECT_EQ(combo->Text(), "Écrou");
    EXPECT_EQ(combo->SelLength(), 2);
}

// Editable text: typing at the end completes the first item it begins, and
// typing in the middle takes an item only when the whole text is its value.
TEST_F(ComboBoxTest, TypeAheadInEditableTextCompletesOnlyAtTheEnd) {
    struct TCase {
        const char* second;
        const char* value;
    };
    // "B" completes to "Bat"; then its first letter is selected and a "C"
    // typed over it.
    const TCase cases[] = {{"Cat", "Cat"}, {"Cats", "Bat"}};
    for (const TCase& c : cases) {
        TForm* form = NewForm();
        TQzComboBox* combo = NewCombo(form, {{"Bat", ""}, {c.second, ""}});
        combo->SetIncSearch(true);
        combo->SetEdition(true);
        combo->SetShowValues(true);
        TDriver driver(*form);
        // Here the selection covers the completed rest, "at", and not the typed letter, so that
        // the next key replaces the guess.
        driver.TypeInto(PathOf(*combo), "B");
        EXPECT_EQ(combo->Text(), "Bat") << c.second;
        EXPECT_EQ(combo->SelText(), "at") << c.second;
        EXPECT_EQ(ComboValue(*combo), "Bat") << c.second;
        driver.Press(VK_HOME);
        // Shift is held through Display because the driver's Press sends a whole key stroke. With
        // the caret at the start, Shift and Right select the "B", which "C" then replaces.
        Display->KeyDown(VK_SHIFT);
        driver.Press(VK_RIGHT);
        Display->KeyUp(VK_SHIFT);
        Display->TypeText("C");
        Settle();
        EXPECT_EQ(combo->Text(), "Cat") << c.second;
        EXPECT_EQ(combo->SelLength(), 0) << c.second << ": nothing is completed in the middle";
        // The text is "Cat" in both cases. It equals an item in the first and becomes the value;
        // in the second it is merely the beginning of "Cats", and the value stays "Bat".
        EXPECT_EQ(ComboValue(*combo), c.value) << c.second;
        form->Hide();
    }
}

// A double click with ToggleValues steps to the next enabled item, wrapping
// round; an empty combo box takes the first.
TEST_F(ComboBoxTest, ADoubleClickWithToggleValuesStepsToTheNextEnabledItem) {
    TForm* form = NewForm();
    TQzComboBox* combo = NewCombo(form, {{"1", "One"}, {"2", "Two"}, {"3", "Three"}, {"4", "Four"}});
    combo->Items()->Items(2)->SetEnabled(false);
    combo->SetToggleValues(true);
    TDriver driver(*form);
    // From no value the first item is taken, then the second; the disabled third is skipped, and
    // after the fourth the step wraps round to the first.
    for (const char* expected : {"1", "2", "4", "1"}) {
        driver.DoubleClick(PathOf(*combo));
        EXPECT_EQ(ComboValue(*combo), expected);
        EXPECT_EQ(combo->SelLength(), Utf8CharCount(combo->Text())) << "the whole text is selected";
    }
    combo->SetValue(String("nothing of the list"));
    driver.DoubleClick(PathOf(*combo));
    EXPECT_EQ(ComboValue(*combo), "1") << "a value matching no item starts from the top";
    combo->SetReadOnly(true);
    driver.DoubleClick(PathOf(*combo));
    EXPECT_EQ(ComboValue(*combo), "1") << "a read-only combo box keeps its value";
}

// A checked state refused by OnValidateState leaves the value and the item's
// state as they were.
TEST_F(ComboBoxTest, ARefusedStateRestoresTheValueAndTheItem) {
    TForm* form = NewForm();
    TQzComboBox* combo = NewCombo(form, {{"A", ""}, {"B", ""}});
    combo->SetModeSelection(lmsCheck);
    combo->SetAlignValues(alv1Byte);
    // Checking the item builds the value from the checked items. Grayed states are not allowed
    // here, so the piece is "A" without a state digit.
    combo->Items()->Items(0)->SetState(cksChecked);
    ASSERT_EQ(ComboValue(*combo), "A");
    combo->OnValidateState = [](TObject*, TQzStateItem* item) {
        if (item->Value() == "B") throw Exception("B stays unchecked");
    };
    // The exception must reach the caller of SetState, and by then both the value and the item
    // have to be back as they were.
    EXPECT_THROW(combo->Items()->Items(1)->SetState(cksChecked), Exception);
    EXPECT_EQ(ComboValue(*combo), "A");
    EXPECT_EQ(combo->Items()->Items(1)->State(), cksUnChecked);
}

// Without a piece width a checked item builds no multi-value: the value the
// program gave stays.
TEST_F(ComboBoxTest, WithoutAPieceWidthCheckingKeepsTheValue) {
    TForm* form = NewForm();
    TQzComboBox* combo = NewCombo(form, {{"A", ""}, {"B", ""}});
    combo->SetModeSelection(lmsCheck);
    combo->SetAlignValues(alvNone);
    // "given" is the value of no item, so a value built from the checked items would visibly
    // replace it.
    combo->SetValue(String("given"));
    combo->Items()->Items(1)->SetState(cksChecked);
    EXPECT_EQ(ComboValue(*combo), "given");
}

TEST_F(ComboBoxTest, WithATimeChangeTheValueFollowsAfterTheDelay) {
    TForm* form = NewForm();
    TQzComboBox* combo = NewCombo(form, {{"1", "Apple"}, {"3", "Banana"}});
    combo->SetIncSearch(true);
    combo->SetTimeChange(300);
    TDriver driver(*form);
    driver.TypeInto(PathOf(*combo), "b");
    EXPECT_EQ(combo->Text(), "Banana");
    // The text changes with the key, but the value waits for the 300 set above; 400 on the driven
    // clock takes it past that.
    EXPECT_EQ(ComboValue(*combo), "<null>");
    Advance(400);
    EXPECT_EQ(ComboValue(*combo), "3");
}

TEST_F(ComboBoxTest, WithoutTypeAheadALetterStepsThroughItsItems) {
    TForm* form = NewForm();
    TQzComboBox* combo = NewCombo(form, {{"1", "Bean"}, {"2", "Apple"}, {"3", "Berry"}});
    TDriver driver(*form);
    // Letters do not add up to a prefix here: a second "b" looks for the next item beginning with
    // "b" instead of one beginning with "bb". The search passes Apple, reaches Berry, and then
    // wraps round to Bean.
    driver.TypeInto(PathOf(*combo), "b");
    EXPECT_EQ(ComboValue(*combo), "1");
    driver.TypeInto(PathOf(*combo), "b");
    EXPECT_EQ(ComboValue(*combo), "3");
    driver.TypeInto(PathOf(*combo), "b");
    EXPECT_EQ(ComboValue(*combo), "1");
}

TEST_F(ComboBoxTest, CheckModeIgnoresArrowsAndTypingButStillReportsKeys) {
    TForm* form = NewForm();
    TQzComboBox* combo = NewCombo(form, {{"A", "Alpha"}, {"B", "Beta"}});
    combo->SetModeSelection(lmsCheck);
    String pressed;
    // Records the reported characters. The arrow key produces none, so a single "b" is expected
    // although two keys were pressed.
    combo->OnKeyPress = [&](TObject*, char32_t& key) { pressed += char(key); };
    TDriver driver(*form);
    driver.TypeInto(PathOf(*combo), "b");
    driver.Press(VK_DOWN);
    EXPECT_EQ(ComboValue(*combo), "<null>");
    EXPECT_EQ(combo->Text(), "");
    EXPECT_EQ(pressed, "b");
}

TEST_F(ComboBoxTest, AltDownOpensAPopupThatLeavesTheFormActive) {
    TForm* form = NewForm();
    TQzComboBox* combo = NewDroppedCombo(form);
    TDriver driver(*form);
    ASSERT_TRUE(combo->IsDroppedDown());
    TxListBox* list = combo->DropDownList();
    EXPECT_EQ(list->Count(), 3);
    // The list takes as many rows as there are items when these are fewer than the count allowed.
    EXPECT_EQ(list->DropDownCount(), 3);
    EXPECT_EQ(GetActiveWindow(), form->Handle());
    EXPECT_EQ(GetFocus(), combo->Handle());
    EXPECT_TRUE(IsWindowVisible(list->Handle()));
    // The list lies below the combo box, its left edge on the combo's.
    const TPoint corner = combo->Parent()->ClientToScreen(TPoint{combo->Left(), combo->Top()});
    // The list is a window of its own and its position is in screen coordinates, so the combo
    // box's corner is converted before comparing.
    EXPECT_EQ(list->Left(), corner.X);
    EXPECT_EQ(list->Top(), corner.Y + combo->Height());
    // The arrows change the value at once while the list is open: 1, then 2. Escape therefore
    // closes the list without taking the value back.
    driver.Press(VK_DOWN);
    driver.Press(VK_DOWN);
    EXPECT_EQ(ComboValue(*combo), "2");
    driver.Press(VK_ESCAPE);
    EXPECT_FALSE(combo->IsDroppedDown());
    EXPECT_EQ(ComboValue(*combo), "2");
    AltDown();
    // The reopened list starts from the current value, 2, so one Down reaches 3 before Enter
    // closes it.
    driver.Press(VK_DOWN);
    driver.Press(VK_RETURN);
    EXPECT_FALSE(combo->IsDroppedDown());
    EXPECT_EQ(ComboValue(*combo), "3");
}

TEST_F(ComboBoxTest, AClickOnARowAppliesItAndAClickOutsideClosesWithoutApplying) {
    TForm* form = NewForm();
    TQzComboBox* combo = NewCombo(form, {{"1", "One"}, {"2", "Two"}, {"3", "Three"}});
    int selected = 0;
    // Counts the choices made in the list, to tell a closing that applies a row from one that does
    // not.
    combo->OnSelectItemList = [&](TObject*) { ++selected; };
    ClickCentre(*combo);
    ASSERT_TRUE(combo->IsDroppedDown());
    EXPECT_EQ(GetActiveWindow(), form->Handle());
    TxListBox* list = combo->DropDownList();
    const TRect row = list->ItemRect(1);
    // The point is relative to the list's own window, a little inside the second row, whose value
    // is "2".
    ClickAt(*list, row.Left + 5, row.Top + 2);
    EXPECT_FALSE(combo->IsDroppedDown());
    EXPECT_EQ(ComboValue(*combo), "2");
    EXPECT_EQ(selected, 1);
    ClickCentre(*combo);
    ASSERT_TRUE(combo->IsDroppedDown());
    // A point away from both the combo box and its list. The list closes, but the value and the
    // number of choices stay as they were.
    ClickAt(*form, 300, 250);
    EXPECT_FALSE(combo->IsDroppedDown());
    EXPECT_EQ(ComboValue(*combo), "2");
    EXPECT_EQ(selected, 1);
}

TEST_F(ComboBoxTest, EveryDropMakesANewListFromTheCurrentSettings) {
    TForm* form = NewForm();
    TQzComboBox* combo = NewCombo(form, {});
    combo->Items()->BeginUpdate();
    for (int i = 0; i < 25; ++i) combo->Items()->Add()->SetDescription("Item " + std::to_string(i));
    combo->Items()->EndUpdate();
    combo->DropDown();
    ASSERT_TRUE(combo->IsDroppedDown());
    EXPECT_EQ(combo->DropDownList()->Columns(), 0);
    combo->CloseUp(false);
    // The settings are read when the list is made, so the change is set between two drops.
    // DropDownList is asked for again afterwards, as the earlier list is gone.
    combo->DownList()->SetColumns(2);
    combo->DropDown();
    EXPECT_EQ(combo->DropDownList()->Columns(), 2);
    EXPECT_EQ(combo->DropDownList()->ScrollMode(), 1);
    combo->CloseUp(false);
}

TEST_F(ComboBoxTest, TheHistoryGrowsFromTheFrontAndKeepsMaxItems) {
    TForm* form = NewForm();
    TQzComboBox* combo = NewCombo(form, {{"c", ""}, {"b", ""}, {"a", ""}});
    combo->HistoryList()->SetActive(true);
    combo->HistoryList()->SetMaxItems(3);
    EXPECT_TRUE(combo->Edition());
    // The new value goes in at the front, giving new, c, b, a; the limit of three then drops "a"
    // from the end.
    combo->SetValue(String("new"));
    ASSERT_EQ(combo->Items()->Count(), 3);
    EXPECT_EQ(combo->Items()->Items(0)->Value(), "new");
    EXPECT_EQ(combo->Items()->Items(2)->Value(), "b");
    // "B" equals the entry "b" when case is ignored, so nothing is added and the found entry does
    // not move to the front.
    combo->SetValue(String("B"));
    EXPECT_EQ(combo->Items()->Count(), 3);
    EXPECT_EQ(combo->Items()->Items(0)->Value(), "new");
}

TEST_F(ComboBoxTest, TheHistoryIsKeptInTheUserVariables) {
    TForm* form = NewForm();
    auto* application = new TQzCApplication(form);
    TQzComboBox* combo = NewCombo(form, {});
    combo->HistoryList()->SetActive(true);
    combo->HistoryList()->SetRegistryPath("Search");
    EXPECT_EQ(combo->HistoryList()->VariablesPath(), "Search\\");
    // Lays down an older, longer history by hand in the stored form: the number of entries in
    // HCount and the entries in H0, H1 and so on.
    application->WriteUserInteger("Search\\HCount", 4);
    for (int i = 0; i < 4; ++i) application->WriteUserString("Search\\H" + std::to_string(i), "old");
    // The restore comes first because a save writes nothing unless a restore went before it.
    SendMasterMessage(combo, mmcRestoreSettings, 0);
    ASSERT_EQ(combo->Items()->Count(), 4);
    combo->Items()->Clear();
    combo->SetValue(String("one"));
    combo->SetValue(String("two"));
    // Two entries replace four. The newest is H0, and H2 and H3 must be removed, or they would
    // stay behind the new count.
    SendMasterMessage(combo, mmcSaveSettings, 0);
    EXPECT_EQ(application->ReadUserInteger("Search\\HCount", -1), 2);
    EXPECT_EQ(application->ReadUserString("Search\\H0", ""), "two");
    EXPECT_EQ(application->ReadUserString("Search\\H1", ""), "one");
    EXPECT_EQ(application->ReadUserString("Search\\H3", "gone"), "gone") << "the surplus old entries are deleted";
    // A second save without a load writes nothing.
    combo->Items()->Clear();
    // Had this save been carried out, the cleared list would have set the count to 0.
    SendMasterMessage(combo, mmcSaveSettings, 0);
    EXPECT_EQ(application->ReadUserInteger("Search\\HCount", -1), 2);
    // Another combo box on the same path reads the history back.
    TQzComboBox* later = NewCombo(form, {});
    later->HistoryList()->SetActive(true);
    // A path that already ends in a slash is kept as given, without a backslash added. The plain
    // name is set again below so that the restore looks under "Search\".
    later->HistoryList()->SetRegistryPath("Search/");
    EXPECT_EQ(later->HistoryList()->VariablesPath(), "Search/");
    later->HistoryList()->SetRegistryPath("Search");
    SendMasterMessage(later, mmcRestoreSettings, 0);
    ASSERT_EQ(later->Items()->Count(), 2);
    EXPECT_EQ(later->Items()->Items(0)->Value(), "two");
}

TEST_F(ComboBoxTest, AComboBoxStreamsThroughFormText) {
    TForm* form = NewForm();
    TQzComboBox* combo = NewCombo(form, {{"A", "Alpha"}, {"B", "Beta"}});
    combo->SetIncSearch(true);
    // The settings differ from those of a new combo box, so finding them in the copy proves that
    // they went through the text.
    combo->SetDropDownCount(5);
    combo->DownList()->SetColumns(2);
    combo->SetValue(String("B"));
    const String text = FormText(combo);
    TForm* other = NewForm();
    auto* copy = new TQzComboBox(other);
    // The copy gets its parent before the text is read, as the first combo box had one when its
    // value was set.
    copy->SetParent(other);
    ReadFormText(text, copy);
    ASSERT_EQ(copy->Items()->Count(), 2);
    EXPECT_TRUE(copy->IncSearch());
    EXPECT_EQ(copy->DropDownCount(), 5);
    EXPECT_EQ(copy->DownList()->Columns(), 2);
    EXPECT_EQ(ComboValue(*copy), "B");
}

}  // namespace

namespace {

TEST_F(ComboBoxTest, EnumerationChoicesFollowTheItemsThere) {
    TForm* form = NewForm();
    TQzComboBox* combo = NewCombo(form, {{"x", "Existing"}});
    // The names of the property's enumeration are added after the item already there, one and four
    // making five, and the last argument chooses the current one.
    FillEnumChoices(*combo, TQzListBox::StaticClass(), "ModeSelection", lmsMulti);
    ASSERT_EQ(combo->Items()->Count(), 5);
    EXPECT_EQ(combo->Items()->Items(0)->Description(), "Existing");
    EXPECT_EQ(combo->Text(), "lmsMulti");
}

TEST_F(ComboBoxTest, PackageTypesListTheImagePackagesByFlags) {
    // The packages belong to this component and are destroyed with it at the end of the test, so
    // they do not stay listed for later tests.
    TComponent owner(nullptr);
    // "System" and "User" are named by the application alone.
    for (const char* name : {" Icons ", "Flags", "icons", ""}) {
        auto* package = new TQzPkgImages(&owner);
        package->SetPkgName(name);
    }
    TForm* form = NewForm();
    TQzComboBox* combo = NewCombo(form, {});
    auto values = [&] {
        String all;
        for (Integer i = 0; i < combo->Items()->Count(); ++i) all += combo->Items()->Items(i)->Value() + ";";
        return all;
    };
    // " Icons " is listed without its spaces, and the later "icons" counts as the same name. The
    // first spelling found is the one shown.
    FillPackageTypes(*combo->Items(), 4);
    EXPECT_EQ(values(), "Icons;Flags;");
    // The flags 3 leave out the packages made here. The list also has to be cleared first, or the
    // names from the call before would remain.
    FillPackageTypes(*combo->Items(), 3);
    EXPECT_EQ(values(), "");
}

}  // namespace

namespace {

// In history search mode typing filters the drop-down by the typed text;
// arrows copy a row into the text and Enter applies it.
TEST_F(ComboBoxTest, TypingInTheHistoryFiltersTheDropDown) {
    TForm* form = NewForm();
    TQzComboBox* combo = NewCombo(form, {{"apple", ""}, {"apricot", ""}, {"banana", ""}});
    combo->HistoryList()->SetActive(true);
    combo->HistoryList()->SetIncSearch(true);
    TDriver driver(*form);
    // Typing alone opens the list; no key asks for it. "ap" begins two of the three entries.
    driver.TypeInto(PathOf(*combo), "ap");
    ASSERT_TRUE(combo->IsDroppedDown());
    EXPECT_EQ(combo->DropDownList()->Count(), 2);
    EXPECT_EQ(combo->DropDownList()->ItemIndex(), -1) << "nothing chosen while filtering";
    // Down puts "apple" into the text. If that counted as typing, the list would be filtered down
    // to one row and the next Down could not reach "apricot".
    driver.Press(VK_DOWN);
    EXPECT_EQ(combo->Text(), "apple");
    ASSERT_TRUE(combo->IsDroppedDown()) << "text from the list filters nothing";
    EXPECT_EQ(combo->DropDownList()->Count(), 2);
    driver.Press(VK_DOWN);
    EXPECT_EQ(combo->Text(), "apricot");
    driver.Press(VK_RETURN);
    EXPECT_FALSE(combo->IsDroppedDown());
    EXPECT_EQ(ComboValue(*combo), "apricot");
    // A text that only one item begins with, and equals, closes the list again.
    combo->SetEditText("");
    driver.TypeInto(PathOf(*combo), "banana");
    EXPECT_FALSE(combo->IsDroppedDown());
}

}  // namespace

namespace {

// A choice the validation refuses frees the list and leaves the value; the
// next list opened closes as any other.
TEST_F(ComboBoxTest, ARefusedChoiceClosesTheListAndKeepsTheValue) {
    TForm* form = NewForm();
    TQzComboBox* combo = NewCombo(form, {{"1", "One"}, {"2", "Two"}});
    combo->SetValue(String("1"));
    // The handler already sees the new value, so refusing it means that the old one has to be put
    // back after the exception.
    combo->OnValidate = [&](TObject*) {
        if (VarToStr(combo->Value()) == "2") throw Exception("refused");
    };
    combo->DropDown();
    // Makes the second row current in the list without applying it; CloseUp(true) applies it and
    // so meets the refusal.
    combo->DropDownList()->SetItemIndex(1);
    EXPECT_THROW(combo->CloseUp(true), Exception);
    EXPECT_FALSE(combo->IsDroppedDown());
    EXPECT_EQ(ComboValue(*combo), "1");
    // Opening once more shows that the exception left nothing behind that would keep the next list
    // from opening or closing.
    combo->DropDown();
    ASSERT_TRUE(combo->IsDroppedDown());
    combo->CloseUp(false);
    EXPECT_FALSE(combo->IsDroppedDown());
}

}  // namespace

namespace {

// The list is the edit's drop-down window: the edit's drop-down part holds
// the mouse for it and hands it the moves, the wheel and the presses.
class ComboBoxRoutingTest : public ComboBoxTest {
protected:
    // Thirty items are more than the list shows at once, so it gets a scroll bar. Value,
    // description and index carry the same number, which makes a chosen row easy to recognise.
    TQzComboBox* NewLongCombo(TForm* form) {
        TQzComboBox* combo = NewCombo(form, {});
        combo->Items()->BeginUpdate();
        for (int i = 0; i < 30; ++i) {
            TQzStateItem* item = combo->Items()->Add();
            item->SetValue(std::to_string(i));
            item->SetDescription("Item " + std::to_string(i));
        }
        combo->Items()->EndUpdate();
        return combo;
    }
    void MouseTo(TPoint screen) {
        Display->MouseMove(screen.X, screen.Y);
        Settle();
    }
    // A point on the lower arrow of the list's own vertical bar.
    static TPoint LowerArrow(TxListBox& list) {
        TRect frame;
        GetWindowRect(list.Handle(), &frame);
        const int x = frame.Right - 1 - GetSystemMetrics(SM_CXVSCROLL) / 2;
        // Climbs from the bottom edge until the window itself reports its vertical bar, which
        // steps over the border whatever its width. Half an arrow's height further up lies inside
        // the lower arrow.
        for (int y = frame.Bottom - 1; y > frame.Top; --y)
            if (list.Perform(WM_NCHITTEST, 0, PointToLParam(TPoint{x, y})) == HTVSCROLL)
                return TPoint{x, y - GetSystemMetrics(SM_CYVSCROLL) / 2};
        // A function that returns a value cannot use a fatal assertion, so the failure is recorded
        // and some point is still returned.
        ADD_FAILURE() << "the list shows no vertical bar";
        return TPoint{x, frame.Bottom};
    }
};

TEST_F(ComboBoxRoutingTest, TheListIsTheEditsDropDownWindow) {
    TForm* form = NewForm();
    TQzComboBox* combo = NewCombo(form, {{"1", "One"}, {"2", "Two"}});
    ClickCentre(*combo);
    ASSERT_TRUE(combo->IsDroppedDown());
    EXPECT_EQ(combo->DropDownWindow(), combo->DropDownList());
    // The combo box holds the mouse while the list is open, so presses anywhere reach it first and
    // it decides whether they belong to the list.
    EXPECT_EQ(GetCapture(), combo->Handle());
    EXPECT_FALSE(CaretShownIn(combo->Handle(), nullptr)) << "no caret while the list covers the choice";
    ClickCentre(*combo);
    EXPECT_FALSE(combo->IsDroppedDown()) << "a second press on the edit closes it";
    EXPECT_EQ(combo->DropDownWindow(), nullptr);
}

// Enter applies the row the mouse made current; before, letting go of the
// mouse closed the list without applying before Enter could.
TEST_F(ComboBoxRoutingTest, EnterAppliesTheRowUnderTheMouse) {
    TForm* form = NewForm();
    TQzComboBox* combo = NewDroppedCombo(form);
    TDriver driver(*form);
    ASSERT_TRUE(combo->IsDroppedDown());
    TxListBox* list = combo->DropDownList();
    const TRect row = list->ItemRect(2);
    // The row's rectangle is in the list's coordinates, while the mouse moves in screen
    // coordinates. Moving alone makes the row current; no button is pressed.
    MouseTo(list->ClientToScreen(TPoint{row.Left + 5, row.Top + 3}));
    EXPECT_EQ(list->ItemIndex(), 2) << "the row under the mouse is current";
    driver.Press(VK_RETURN);
    EXPECT_FALSE(combo->IsDroppedDown());
    EXPECT_EQ(ComboValue(*combo), "3");
}

TEST_F(ComboBoxRoutingTest, TheWheelScrollsTheOpenList) {
    TForm* form = NewForm();
    TQzComboBox* combo = NewLongCombo(form);
    ClickCentre(*combo);
    ASSERT_TRUE(combo->IsDroppedDown());
    TxListBox* list = combo->DropDownList();
    ASSERT_EQ(list->TopIndex(), 0);
    // One notch of the wheel towards the user, which scrolls down.
    Display->Wheel(-120);
    Settle();
    // A notch moves the list by the number of lines the wheel setting gives, so the test asks for
    // it instead of fixing a number. The bound of 20 covers settings that would scroll further
    // than the list can.
    EXPECT_EQ(list->TopIndex(), std::min<Integer>(WheelScrollLines(), 20));
    EXPECT_TRUE(combo->IsDroppedDown());
    EXPECT_EQ(ComboValue(*combo), "<null>") << "scrolling chooses nothing";
}

TEST_F(ComboBoxRoutingTest, APressOnTheListsBarScrollsItAndKeepsItOpen) {
    TForm* form = NewForm();
    TQzComboBox* combo = NewLongCombo(form);
    ClickCentre(*combo);
    ASSERT_TRUE(combo->IsDroppedDown());
    TxListBox* list = combo->DropDownList();
    const TPoint arrow = LowerArrow(*list);
    // For its bar to work, the list needs the mouse for a moment. The checks below make sure that
    // the edit takes it back afterwards and that the arrow moved the list by one row.
    Display->Click(arrow.X, arrow.Y);
    Settle();
    ASSERT_TRUE(combo->IsDroppedDown());
    EXPECT_EQ(list->TopIndex(), 1);
    EXPECT_EQ(ComboValue(*combo), "<null>");
    EXPECT_EQ(GetCapture(), combo->Handle()) << "the edit holds the mouse again";
    EXPECT_FALSE(IsWindowEnabled(list->Handle())) << "and the list is disabled again";
    EXPECT_EQ(GetActiveWindow(), form->Handle());
    // A press outside still closes the list, which it could not do if the edit had failed to take
    // the mouse back.
    ClickAt(*form, 300, 250);
    EXPECT_FALSE(combo->IsDroppedDown());
}

}  // namespace

namespace {

// The history outlives the application component: saved with the "User"
// variables, it comes back into a combo box of the next application.
TEST_F(ComboBoxTest, TheHistoryComesBackAfterTheApplicationIsMadeAgain) {
    // Declared outside the block, because it carries the variables from the first application to
    // the second.
    TMemoryStream saved;
    {
        TForm* form = NewForm();
        auto* application = new TQzCApplication(form);
        TQzComboBox* combo = NewCombo(form, {});
        combo->HistoryList()->SetActive(true);
        combo->HistoryList()->SetRegistryPath("Find");
        // As a form does when it is made: nothing is there yet.
        SendMasterMessage(combo, mmcRestoreSettings, 0);
        combo->SetValue(String("first"));
        combo->SetValue(String("second"));
        SendMasterMessage(combo, mmcSaveSettings, 0);
        // Saved after the combo box has written its history into the variables and before the
        // application that holds them is deleted.
        FindVarsPackage("User")->SaveToStream(saved);
        delete application;
    }
    TForm* form = NewForm();
    new TQzCApplication(form);
    // Writing left the position at the end of the stream, so it goes back to the start before
    // loading.
    saved.SetPosition(0);
    // The variables have to be loaded before the restore message below, since that message reads
    // the history from them.
    FindVarsPackage("User")->LoadFromStream(saved);
    TQzComboBox* combo = NewCombo(form, {});
    combo->HistoryList()->SetActive(true);
    combo->HistoryList()->SetRegistryPath("Find");
    SendMasterMessage(combo, mmcRestoreSettings, 0);
    ASSERT_EQ(combo->Items()->Count(), 2);
    EXPECT_EQ(combo->Items()->Items(0)->Value(), "second");
    EXPECT_EQ(combo->Items()->Items(1)->Value(), "first");
}

}  // namespace
