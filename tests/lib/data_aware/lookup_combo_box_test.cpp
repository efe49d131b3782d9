// The lookup combo box over customers (the data) and cities (the list): keys
// resolved to names and back, the keys and typing of the closed list, and
// the checks that keep its properties consistent.
#include <gtest/gtest.h>

#include "data_controls_fixture.h"
#include "lib/application/application_services.h"
#include "lib/data_aware/db_grid.h"
#include "lib/data_aware/lookup_combo_box.h"
#include "lib/data_aware/lookup_down_list.h"
#include "lib/foundation/runtime/placement.h"
#include "lib/grid/grid_bands.h"
#include "lib/grid/grid_column.h"
#include "lib/grid/grid_node.h"
#include "lib/grid/memory_grid.h"
#include "platform/controls/stock/panel.h"
#include "platform/data/fields.h"
#include "platform/rtl/scope_exit.h"
#include "support/driver.h"

// Each test starts with both tables open and no lookup made, so that it decides itself how the
// lookup is bound. The expected values rest on the rows: the first customers, in order, have the
// cities 1, 3 and 9, and the list runs Madrid 1, Barcelona 2, Paris 3, Avila 4.
class LookupComboBoxTest : public DataControlsTest {
protected:
    void SetUp() override {
        // The base goes first, because NewForm, OpenTable and SourceOf are its helpers and work on
        // what it prepares.
        DataControlsTest::SetUp();
        Form = NewForm();
        Customers = OpenTable(Form, "customers");
        Cities = OpenTable(Form, "Cities");
        CustomerSource = SourceOf(Form, Customers);
        CitySource = SourceOf(Form, Cities);
    }

    // A lookup of the customer's city by its code, showing the city's name.
    TQzDbLookupComboBox* NewCityLookup(bool bound = true) {
        auto* lookup = new TQzDbLookupComboBox(Form);
        lookup->SetParent(Form);
        // Every lookup made here gets the same place, so a test that needs two of them side by
        // side moves the second one down with SetTop.
        lookup->SetBounds(120, 20, 160, 21);
        lookup->ListDisplayFields()->Add()->SetFieldName("Name");
        lookup->SetListSource(CitySource);
        lookup->SetListKeyFields("Code");
        // An unbound lookup keeps its key itself and writes to no record, which suits tests about
        // the list, the focus or the mouse.
        if (bound) {
            lookup->SetDataSource(CustomerSource);
            lookup->SetDataFields("City");
        }
        Settle();
        return lookup;
    }
    // Returned as a Variant and not as a number, so that a null city can be told from a city 0.
    Variant StoredCity(Integer customer) {
        return Scalar("SELECT \"City\" FROM \"customers\" WHERE \"Code\" = " + std::to_string(customer));
    }
    // Sends the characters one at a time and moves the test's clock 50 on after each, so the keys
    // of one call count as one search. A test that wants a key to come late adds to Now before it
    // calls this again.
    void TypeKeys(const String& text) {
        for (char c : text) {
            Type(String(1, c));
            Now += 50;
        }
    }

    // Set anew by SetUp for each test; nothing in this class deletes them.
    TForm* Form = nullptr;
    TTable* Customers = nullptr;
    TTable* Cities = nullptr;
    TDataSource* CustomerSource = nullptr;
    TDataSource* CitySource = nullptr;
};

TEST_F(LookupComboBoxTest, KeysShowTheNameOfTheirRecordAndAChosenRecordWritesItsKeys) {
    TQzDbLookupComboBox* lookup = NewCityLookup();
    // The display field is the very field object of the list's table, not a copy of it.
    EXPECT_EQ(lookup->DisplayField(), Cities->FieldByName("Name"));
    EXPECT_EQ(lookup->Text(), "Madrid");
    Customers->Next();
    Settle();
    EXPECT_EQ(lookup->Text(), "Paris");
    Customers->Next();
    Settle();
    EXPECT_EQ(lookup->Text(), "") << "city 9 is no record of the list";
    // A key without a record in the list is kept: the text is empty, but the value is still 9 and
    // is not cleared behind the user's back.
    EXPECT_EQ(lookup->Value(), Variant(9));

    Customers->First();
    Cities->Locate("Name", Variant(String("Barcelona")), {});
    // Copies the key of the list's current record into the customer. It starts the record's edit
    // by itself, and the stored row waits for the post as with any other edit.
    lookup->AssignKeysFromList();
    EXPECT_EQ(Customers->State(), dsEdit);
    EXPECT_EQ(Customers->FieldByName("City")->AsInteger(), 2);
    EXPECT_EQ(lookup->Text(), "Barcelona");
    EXPECT_EQ(StoredCity(1), Variant(1));
    Customers->Post();
    EXPECT_EQ(StoredCity(1), Variant(2));
}

TEST_F(LookupComboBoxTest, UpAndDownStepThroughTheListAndCancelRestoresTheKey) {
    TQzDbLookupComboBox* lookup = NewCityLookup();
    Focus(lookup);
    // The list stays closed: each step moves from the current city to its neighbour and writes
    // that key at once.
    Press(VK_DOWN);
    EXPECT_EQ(lookup->Text(), "Barcelona");
    Press(VK_DOWN);
    EXPECT_EQ(lookup->Text(), "Paris");
    Press(VK_UP);
    EXPECT_EQ(lookup->Text(), "Barcelona");
    EXPECT_EQ(Customers->FieldByName("City")->AsInteger(), 2);
    // Three steps were taken but none was posted, so a single cancel goes back to the key the
    // record had before the first.
    Customers->Cancel();
    Settle();
    EXPECT_EQ(lookup->Text(), "Madrid");
    EXPECT_EQ(StoredCity(1), Variant(1));
}

TEST_F(LookupComboBoxTest, TypedCharactersSearchTheListUntilTheyComeTooLate) {
    TQzDbLookupComboBox* lookup = NewCityLookup();
    Focus(lookup);
    // The second key comes 50 after the first, so both make up one search text. It is compared
    // without regard to case, and the matched part, the first two characters, is shown selected.
    TypeKeys("bA");
    EXPECT_EQ(lookup->Text(), "Barcelona") << "the first name starting with the keys, in any case";
    EXPECT_EQ(lookup->SelStart(), 0);
    EXPECT_EQ(lookup->SelLength(), 2);
    EXPECT_EQ(Customers->FieldByName("City")->AsInteger(), 2);
    // The search would be bAx, which no city starts with, so the key is dropped and both text and
    // key stay with Barcelona.
    TypeKeys("x");
    EXPECT_EQ(lookup->Text(), "Barcelona") << "a key that matches nothing is dropped";

    // TypeKeys has already moved the clock 50 past the x, so the p comes 1051 after it. Were it
    // still in time, the search would go on from bA and find nothing; as a new search it finds
    // Paris.
    Now += 1001;
    TypeKeys("p");
    EXPECT_EQ(lookup->Text(), "Paris") << "a late key starts a new search";
    Customers->Post();
    EXPECT_EQ(StoredCity(1), Variant(3));
}

TEST_F(LookupComboBoxTest, EditionCompletesTheTextAndOffersUnknownTextsAsNewRecords) {
    TQzDbLookupComboBox* lookup = NewCityLookup();
    // With Edition the text can be typed freely, so it may for a while name no record of the list.
    lookup->SetEdition(true);
    std::vector<String> offered;
    lookup->OnNewRecord = [&](TObject*, const String& text) { offered.push_back(text); };
    Focus(lookup);
    lookup->SelectAll();
    // Two typed characters are completed to Paris. The added ris is selected, from position 2 with
    // length 3, so that the next key would overwrite it.
    TypeKeys("Pa");
    EXPECT_EQ(lookup->Text(), "Paris");
    EXPECT_EQ(lookup->SelStart(), 2);
    EXPECT_EQ(lookup->SelLength(), 3);
    EXPECT_EQ(Customers->FieldByName("City")->AsInteger(), 3);

    lookup->SelectAll();
    // No city matches, so the field's key becomes null while the text stays. Leaving the key of
    // Paris under the text Lyon would store a city the user no longer sees.
    TypeKeys("Lyon");
    EXPECT_EQ(lookup->Text(), "Lyon") << "the typed text stays while its keys are cleared";
    EXPECT_TRUE(Customers->FieldByName("City")->IsNull());
    // Return validates the text and so offers it to the handler. OldValue still gives the 3 of
    // Paris, because Lyon never became a key.
    Press(VK_RETURN);
    EXPECT_EQ(offered, std::vector<String>{"Lyon"});
    EXPECT_EQ(lookup->OldValue(), Variant(3)) << "the last value validated";

    lookup->SelectAll();
    // This time no Return is pressed, so that leaving the control is the one thing that can offer
    // Rome.
    TypeKeys("Rome");
    TQzDbLookupComboBox* other = NewCityLookup(false);
    // Moved down, since it was made at the same place as the first lookup. It is unbound and
    // serves to take the focus away.
    other->SetTop(60);
    Focus(other);
    EXPECT_EQ(offered, (std::vector<String>{"Lyon", "Rome"})) << "leaving offers the text typed";
}

TEST_F(LookupComboBoxTest, DeleteClearsTheKeyUnlessItIsRequired) {
    TQzDbLookupComboBox* lookup = NewCityLookup();
    Focus(lookup);
    lookup->SetRequired(true);
    // A required key may not become null, so Delete leaves the 1 in place; the same key works once
    // the requirement is lifted.
    Press(VK_DELETE);
    EXPECT_EQ(Customers->FieldByName("City")->AsInteger(), 1);
    lookup->SetRequired(false);
    Press(VK_DELETE);
    EXPECT_TRUE(Customers->FieldByName("City")->IsNull());
    EXPECT_EQ(lookup->Text(), "");
    Customers->Post();
    EXPECT_TRUE(VarIsNull(StoredCity(1)));
}

TEST_F(LookupComboBoxTest, AReadOnlyPrivilegeRefusesKeysTypingAndValuesByCode) {
    // The form was already made by SetUp, so the privilege is put into use here, before the lookup
    // is made and given its id.
    UsePrivilege(1);
    TQzDbLookupComboBox* lookup = NewCityLookup();
    lookup->Privilege()->SetId(1);
    lookup->ApplyPackages();
    Focus(lookup);
    // An arrow, a typed character, Delete and a value set by code are the four ways to change the
    // key. The checks after them show that none reached the text, the record's state, the field or
    // the row.
    Press(VK_DOWN);
    TypeKeys("p");
    Press(VK_DELETE);
    EXPECT_THROW(lookup->SetValue(Variant(3)), EAbort);
    EXPECT_EQ(lookup->Text(), "Madrid");
    EXPECT_EQ(Customers->State(), dsBrowse);
    EXPECT_EQ(Customers->FieldByName("City")->AsInteger(), 1);
    EXPECT_EQ(StoredCity(1), Variant(1));
}

TEST_F(LookupComboBoxTest, WithoutADataSourceTheValueIsTheKey) {
    TQzDbLookupComboBox* lookup = NewCityLookup(false);
    // Without data fields there is still one key, named Default, so a value can be held and
    // resolved as in a bound lookup.
    EXPECT_EQ(lookup->Keys()->Count(), 1);
    EXPECT_EQ(lookup->Keys()->Items(0)->FieldName(), "Default");
    lookup->SetValue(Variant(3));
    EXPECT_EQ(lookup->Text(), "Paris");
    EXPECT_EQ(lookup->LookupKeyValue(0), Variant(3));
}

TEST_F(LookupComboBoxTest, DataFixedStaysBelowTheNumberOfKeys) {
    TQzDbLookupComboBox* lookup = NewCityLookup();
    lookup->SetListKeyFields("");
    lookup->SetDataFields("Country;City");
    // Fixed keys are limited to one fewer than the keys, so that at least one is left to choose.
    // With two keys 5 becomes 1; with one key 5 becomes 0.
    lookup->SetDataFixed(5);
    EXPECT_EQ(lookup->DataFixed(), 1);
    lookup->SetDataFields("City");
    lookup->SetDataFixed(5);
    EXPECT_EQ(lookup->DataFixed(), 0);
}

TEST_F(LookupComboBoxTest, FaultyPropertiesRaiseAndKeepTheLookupAsItWas) {
    TQzDbLookupComboBox* lookup = NewCityLookup();
    // Messages about the lookup's settings carry its name, so it needs one before they are
    // compared.
    lookup->SetName("CityLookup");
    // The source already serves as the data side, and using it for the list too would make the
    // lookup depend on itself. The setter has to refuse before it changes anything, since the old
    // list and its text must stay.
    EXPECT_EQ(RaisedBy([&] { lookup->SetListSource(CustomerSource); }), "Circular datalinks are not allowed");
    EXPECT_EQ(lookup->ListSource(), CitySource);
    EXPECT_EQ(lookup->Text(), "Madrid");

    TQzDbLookupComboBoxListDisplayField* extra = lookup->ListDisplayFields()->Add();
    EXPECT_EQ(RaisedBy([&] { extra->SetFieldName("Population"); }), "CityLookup: Field 'Population' not found");
    // The added item stays in the collection, but without a field name: the refused name is not
    // kept.
    EXPECT_EQ(extra->FieldName(), "");
    EXPECT_NE(RaisedBy([&] { lookup->SetDataFields("Nowhere"); }), "(nothing raised)");
    EXPECT_EQ(lookup->DataFields(), "City");
}

TEST_F(LookupComboBoxTest, TheDropDownRefusesSettingsThatCannotShowARecord) {
    TQzDbLookupComboBox* lookup = NewCityLookup();
    lookup->SetName("CityLookup");
    // The item is still there but no longer displayed, which leaves the lookup without a field for
    // its text.
    lookup->ListDisplayFields()->Items(0)->SetDisplay(false);
    EXPECT_EQ(RaisedBy([&] { lookup->ToggleDropDown(); }), "(CityLookup) DisplayField is not Defined.");
    lookup->ListDisplayFields()->Items(0)->SetDisplay(true);
    // Two list keys stand against the single data field City, and keys are matched by position, so
    // the second would have no partner.
    lookup->SetListKeyFields("Code;Name");
    EXPECT_EQ(RaisedBy([&] { lookup->ToggleDropDown(); }),
              "(CityLookup) DataFields Count and ListKeyFields Count are not equal.");
    // Both refusals come before a window is made, so there is no half-opened list to close.
    EXPECT_EQ(lookup->DropDownWindow(), nullptr);
}

TEST_F(LookupComboBoxTest, FixedKeysFilterTheListByTheirValues) {
    // A second table over customers serves as the list, because the source of the data may not be
    // the list as well.
    TTable* places = OpenTable(Form, "customers");
    auto* lookup = new TQzDbLookupComboBox(Form);
    lookup->SetParent(Form);
    lookup->ListDisplayFields()->Add()->SetFieldName("Name");
    lookup->SetListSource(SourceOf(Form, places));
    lookup->SetListKeyFields("Country;City");
    lookup->SetDataSource(CustomerSource);
    lookup->SetDataFields("Country;City");
    // Fixes the first key alone. The filter then pairs the list's Country with the current
    // customer's value, 1 for Acme.
    lookup->SetDataFixed(1);
    EXPECT_EQ(lookup->FixedKeysFilter(), "Country = 1");
    Customers->Next();
    // Read right after the move, without Settle: the filter follows the record as it stands when
    // asked.
    EXPECT_EQ(lookup->FixedKeysFilter(), "Country = 2");
    lookup->SetDataFixed(0);
    EXPECT_EQ(lookup->FixedKeysFilter(), "");
}

// The drop-down grid itself belongs to the data-aware grid; a plain panel
// stands in for it here, so that opening, keys and closing can be followed.
TEST_F(LookupComboBoxTest, TabbingInOpensTheListEnterTakesItsRecordAndEscapeKeepsTheValue) {
    int made = 0, shown = 0, hidden = 0;
    // The maker is set for the whole program and not for one lookup, and it refers to local
    // counters. It therefore must not outlive this test.
    SetLookupListMaker([&](TQzDbLookupComboBox&) -> TWinControl* {
        ++made;
        auto* list = new TPanel(Form);
        list->SetParent(Form);
        return list;
    });
    // Takes the maker away even when an ASSERT leaves the test early. Being declared after the
    // counters, it is destroyed before them, so the maker never refers to counters that are gone.
    const TScopeExit noMaker([] { SetLookupListMaker(nullptr); });
    Form->SetName("Invoice");
    TQzDbLookupComboBox* lookup = NewCityLookup();
    lookup->SetName("CityLookup");
    // With this the focus alone opens the list; without it the lookup waits for a click, a key or
    // a call.
    lookup->DownList()->SetAutoFocus(true);
    lookup->OnDownList = [&](TObject*) { ++shown; };
    lookup->OnHideList = [&](TObject*) { ++hidden; };

    Focus(lookup);
    ASSERT_NE(lookup->DropDownWindow(), nullptr) << "tabbing in opens the list";
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(::DropDownCount(), 1) << "the program counts the open list";
    // End moves the open list to its last city and Return takes it, which gives Avila and its key
    // 4. The window, the program's count and OnHideList all have to follow the closing.
    Press(VK_END);
    Press(VK_RETURN);
    EXPECT_EQ(lookup->DropDownWindow(), nullptr);
    EXPECT_EQ(::DropDownCount(), 0);
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(lookup->Text(), "Avila");
    EXPECT_EQ(Customers->FieldByName("City")->AsInteger(), 4);

    lookup->ToggleDropDown();
    // Home moves the list to Madrid, so Escape has a different record to ignore: the value has to
    // stay Avila.
    Press(VK_HOME);
    Press(VK_ESCAPE);
    EXPECT_EQ(lookup->DropDownWindow(), nullptr);
    EXPECT_EQ(lookup->Text(), "Avila") << "Escape keeps the value";

    // The focus has to be elsewhere before the click. Only then does the click also bring the
    // focus, and with it AutoFocus, which could open the list a second time.
    auto* other = NewCityLookup(false);
    other->SetTop(60);
    Focus(other);
    // Counted from zero here, so the earlier openings do not hide a double one.
    made = 0;
    TDriver ui(*Form);
    ui.Click("Invoice/CityLookup");
    EXPECT_EQ(made, 1) << "the click opens the list once, the focus it gives does not";
    EXPECT_NE(lookup->DropDownWindow(), nullptr);
    Press(VK_ESCAPE);
}

// A list opened by a click and closed with Escape lets the mouse go: the
// next click lands where it is made, not back in the lookup.
TEST_F(LookupComboBoxTest, AfterEscapeTheNextClickGoesWhereItIsMade) {
    // The driver finds a control by the path of form and control names, so all three get one.
    Form->SetName("Invoice");
    TQzDbLookupComboBox* lookup = NewCityLookup(false);
    lookup->SetName("CityLookup");
    TQzDbLookupComboBox* other = NewCityLookup(false);
    other->SetName("OtherLookup");
    other->SetTop(60);
    TDriver ui(*Form);
    ui.Click("Invoice/CityLookup");
    ASSERT_NE(lookup->DropDownWindow(), nullptr);
    // While the list is open its lookup takes the clicks. Closing by Escape has to end that, or
    // the next click would go to the first lookup and open its list again.
    Press(VK_ESCAPE);
    ASSERT_EQ(lookup->DropDownWindow(), nullptr);
    ui.Click("Invoice/OtherLookup");
    EXPECT_EQ(lookup->DropDownWindow(), nullptr) << "the click reopened the closed list";
    EXPECT_TRUE(other->Focused());
    EXPECT_NE(other->DropDownWindow(), nullptr) << "the click opens the other lookup's list";
    Press(VK_ESCAPE);
}

TEST_F(LookupComboBoxTest, AFailingDownListHandlerClosesTheListWithoutTakingItsRecord) {
    TQzDbLookupComboBox* lookup = NewCityLookup();
    Integer hidden = 0;
    lookup->OnHideList = [&](TObject*) { ++hidden; };
    // Moves the list to Avila before it fails, so that a lookup which took the current record on
    // closing would show it.
    lookup->OnDownList = [&](TObject*) {
        Cities->Last();
        throw Exception("no list today");
    };
    Focus(lookup);
    // The exception still reaches the caller, but the closing is done in full first: no window, no
    // counted list, and OnHideList called once to match the opening.
    EXPECT_THROW(lookup->ToggleDropDown(), Exception);
    EXPECT_EQ(lookup->DropDownWindow(), nullptr);
    EXPECT_EQ(::DropDownCount(), 0) << "the program no longer counts a list";
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(lookup->Text(), "Madrid") << "the record the handler moved to is not taken";
    EXPECT_EQ(Customers->FieldByName("City")->AsInteger(), 1);
}

// The list appears only once OnDownList has run: a handler that closes it
// or fails leaves nothing on the screen.
TEST_F(LookupComboBoxTest, TheListIsShownOnlyAfterItsDownListHandler) {
    enum THandler { hdlPlain, hdlCloses, hdlFails };
    struct TCase {
        THandler handler;
        bool shownAfter;
    };
    // Only the plain handler leaves a list on the screen; closing it or failing inside the handler
    // both end without one.
    const TCase cases[] = {{hdlPlain, true}, {hdlCloses, false}, {hdlFails, false}};
    for (const TCase& c : cases) {
        TQzDbLookupComboBox* lookup = NewCityLookup();
        // Starts as true so that a handler that is never called fails the check below.
        bool madeVisible = true;
        lookup->OnDownList = [&](TObject*) {
            // The window already exists while the handler runs, so the handler can set it up, but
            // it is not yet visible.
            TWinControl* list = lookup->DropDownWindow();
            madeVisible = list && list->Visible();
            // Toggling from inside the handler closes the list that is just being opened, and the
            // opening must notice that and not show it afterwards.
            if (c.handler == hdlCloses) lookup->ToggleDropDown();
            if (c.handler == hdlFails) throw Exception("no list today");
        };
        Focus(lookup);
        if (c.handler == hdlFails) EXPECT_THROW(lookup->ToggleDropDown(), Exception);
        else lookup->ToggleDropDown();
        Settle();
        EXPECT_FALSE(madeVisible) << int(c.handler) << ": the handler runs before the list is shown";
        TWinControl* list = lookup->DropDownWindow();
        EXPECT_EQ(list != nullptr && list->Visible(), c.shownAfter) << int(c.handler);
        // Only the plain case still has an open list, which has to be closed before its lookup is
        // deleted.
        if (list) Press(VK_ESCAPE);
        // The handler refers to variables of this pass, so the lookup goes before they do, and the
        // next case starts with a new one.
        delete lookup;
    }
}

// The open list's selection follows its current record, however the keys
// move it.
TEST_F(LookupComboBoxTest, TheOpenListSelectsTheRecordTheKeysMoveTo) {
    TQzDbLookupComboBox* lookup = NewCityLookup();
    Focus(lookup);
    lookup->ToggleDropDown();
    auto* list = dynamic_cast<TxDbGrid*>(lookup->DropDownWindow());
    ASSERT_NE(list, nullptr);
    struct TCase {
        const char* keys;
        Word key;
        const char* city;
    };
    // The cases build on each other: each key starts from the city the one before reached. From
    // Barcelona, End goes to Avila, Page Up back to Madrid, and so on; changing the order changes
    // the expected cities. A key of 0 stands for typing the letter p.
    const TCase cases[] = {
        {"Down", VK_DOWN, "Barcelona"},  {"End", VK_END, "Avila"},    {"Page Up", VK_PRIOR, "Madrid"},
        {"Page Down", VK_NEXT, "Avila"}, {"Home", VK_HOME, "Madrid"}, {"p typed", 0, "Paris"},
    };
    for (const TCase& c : cases) {
        if (c.key) Press(c.key);
        else TypeKeys("p");
        // Stops the test at once when the list is on another city, since the cases after it would
        // start from the wrong place.
        ASSERT_EQ(Cities->FieldByName("Name")->AsString(), c.city) << c.keys;
        // Exactly one selected record that is also the current one: a selection left behind on the
        // former city would make it two.
        EXPECT_EQ(list->SelectedBookmarks()->Count(), 1) << c.keys;
        EXPECT_TRUE(list->SelectedBookmarks()->CurrentRowSelected()) << c.keys;
    }
    Press(VK_ESCAPE);
}

TEST_F(LookupComboBoxTest, AnAutoHeightListIsAsHighAsItsRecords) {
    Form->SetName("Invoice");
    TQzDbLookupComboBox* lookup = NewCityLookup();
    lookup->SetName("CityLookup");
    // Room for 20 rows is far more than the cities need, so the height is decided by the records
    // and not by this limit.
    lookup->SetDropDownCount(20);
    lookup->SetOptions(TQzDbLookupOptions{looAutoHeight});
    Integer records = 0;
    // Counts by walking through the table, so the test holds if cities are added. The ASSERT after
    // it fails if the limit of 20 would begin to cut the list.
    for (Cities->First(); !Cities->Eof(); Cities->Next()) ++records;
    ASSERT_LT(records, 20);
    TDriver ui(*Form);
    ui.Click("Invoice/CityLookup");
    auto* list = dynamic_cast<TxDbGrid*>(lookup->DropDownWindow());
    ASSERT_NE(list, nullptr);
    // All records have to be loaded as nodes as well as visible, so that none has to be scrolled
    // to.
    EXPECT_EQ(list->Root()->Count(), records);
    EXPECT_EQ(list->GetVisibleRowCount(), records);
    // No empty rows below the last record.
    EXPECT_EQ(list->Geometry().RowsRect.Height(), records * list->GetRowHeight());
    Press(VK_ESCAPE);
}

TEST_F(LookupComboBoxTest, ALookupFieldBringsItsOwnListKeysAndText) {
    auto* data = new TTable(Form);
    data->SetDatabaseName(TestAlias);
    data->SetTableName("customers");
    // The fields are made by hand before the table opens, so the table has just these three
    // instead of one for each column.
    const auto addField = [&](TField* field, const char* name) {
        field->SetFieldName(name);
        field->SetDataSet(data);
        return field;
    };
    addField(new TIntegerField(Form), "Code");
    addField(new TIntegerField(Form), "City");
    TField* cityName = new TStringField(Form);
    // Tells the field how to find its text: its record's City is looked up as Code in the cities,
    // and the Name found there is its value.
    cityName->SetFieldKind(fkLookup);
    cityName->SetLookupDataSet(Cities);
    cityName->SetKeyFields("City");
    cityName->SetLookupKeyFields("Code");
    cityName->SetLookupResultField("Name");
    addField(cityName, "CityName");
    data->Open();

    auto* lookup = new TQzDbLookupComboBox(Form);
    lookup->SetParent(Form);
    lookup->SetBounds(120, 20, 160, 21);
    lookup->SetDataSource(SourceOf(Form, data));
    // The name of the lookup field is all the lookup gets. List, list key, display field and the
    // key to write are all taken from that field.
    lookup->SetDataFields("CityName");
    Settle();
    EXPECT_EQ(lookup->ListSource(), nullptr) << "the list is the lookup field's own";
    EXPECT_EQ(lookup->ListKeyFields(), "Code");
    ASSERT_NE(lookup->DisplayField(), nullptr);
    EXPECT_EQ(lookup->DisplayField()->FieldName(), "Name");
    EXPECT_EQ(lookup->DataFields(), "CityName");
    // The key is City, the field that the lookup field depends on. CityName itself is worked out
    // and cannot be the one written.
    EXPECT_EQ(lookup->Keys()->Items(0)->FieldName(), "City");
    EXPECT_EQ(lookup->Text(), "Madrid");
    Focus(lookup);
    // Down therefore writes 2 into City, and the text follows from it.
    Press(VK_DOWN);
    EXPECT_EQ(data->FieldByName("City")->AsInteger(), 2);
    EXPECT_EQ(lookup->Text(), "Barcelona");
}

TEST_F(LookupComboBoxTest, AFixedKeyStaysAndFiltersTheOpenList) {
    // A plain panel stands in for the drop-down grid again, since this test looks at the filter
    // and the keys and not at the rows shown.
    SetLookupListMaker([&](TQzDbLookupComboBox&) -> TWinControl* {
        auto* list = new TPanel(Form);
        list->SetParent(Form);
        return list;
    });
    const TScopeExit noMaker([] { SetLookupListMaker(nullptr); });
    TTable* places = OpenTable(Form, "customers");
    auto* lookup = new TQzDbLookupComboBox(Form);
    lookup->SetParent(Form);
    lookup->ListDisplayFields()->Add()->SetFieldName("Name");
    lookup->SetListSource(SourceOf(Form, places));
    // Keys are paired by position and not by name: the list's State belongs to the customer's
    // City. The numbers below depend on this, as Acme has state 2 and so gives city 2.
    lookup->SetListKeyFields("Country;State");
    lookup->SetDataSource(CustomerSource);
    lookup->SetDataFields("Country;City");
    lookup->SetDataFixed(1);
    Focus(lookup);
    lookup->ToggleDropDown();
    ASSERT_NE(lookup->DropDownWindow(), nullptr);
    // Opening the list is what puts the filter on its table: Acme's country is 1, so only places
    // of country 1 can be reached.
    EXPECT_TRUE(places->Filtered());
    EXPECT_EQ(places->Filter(), "Country = 1");
    places->Last();
    EXPECT_EQ(places->FieldByName("Name")->AsString(), "Zeta") << "the last record of country 1";
    // Goes back to Acme, so that Return takes a known record. Closing then has to lift the filter,
    // or the table would go on hiding the other countries.
    places->First();
    Press(VK_RETURN);
    EXPECT_FALSE(places->Filtered());
    EXPECT_EQ(Customers->FieldByName("Country")->AsInteger(), 1);
    EXPECT_EQ(Customers->FieldByName("City")->AsInteger(), 2) << "Acme's second key";
    Customers->Post();
    EXPECT_EQ(StoredCity(1), Variant(2));

    // The filter is off, so Bolt of country 2 can be found. Its state 3 goes to the free key,
    // while the fixed country stays 1.
    places->Locate("Name", Variant(String("Bolt")), {});
    lookup->AssignKeysFromList();
    EXPECT_EQ(Customers->FieldByName("City")->AsInteger(), 3);
    EXPECT_EQ(Customers->FieldByName("Country")->AsInteger(), 1) << "a fixed key is never taken from the list";

    places->Locate("Name", Variant(String("Bolt")), {});
    // Taking the same record a second time gives the same keys: the free one stays 3, and the
    // fixed one still does not follow the list.
    lookup->AssignKeysFromList();
    EXPECT_EQ(Customers->FieldByName("City")->AsInteger(), 3);
    EXPECT_EQ(Customers->FieldByName("Country")->AsInteger(), 1) << "a fixed key is never taken from the list";
}

TEST_F(LookupComboBoxTest, AsTheGridsEditorTheLookupTurnsAKeyColumnIntoTheCitysName) {
    auto* grid = new TQzGrid(Form);
    grid->SetName("Grid1");
    // The first column holds the key and the second is to show the name that belongs to it.
    grid->Columns()->Add()->SetDataType(dtyInteger);
    grid->Columns()->Add()->SetDataType(dtyString);
    grid->Rebuild();
    TQzDbLookupComboBox* lookup = NewCityLookup(false);
    const Integer keyId = grid->Columns()->Items(0)->Id();
    // For a lookup used in a grid the data fields are ids of columns, written as text, in place of
    // names of fields.
    lookup->SetDataFields(std::to_string(keyId));
    TQzGridColumn* name = grid->Columns()->Items(1);
    // Giving the column this editor makes it a lookup column and takes the border off the lookup,
    // which now sits inside a cell.
    name->SetInplaceEdit(lookup);
    EXPECT_EQ(name->InplaceType(), gitLookup);
    EXPECT_EQ(lookup->BorderStyle(), ebsNone);

    TQzGridNode* row = grid->Root()->AddChild();
    row->SetValue(keyId, 3);
    // Nothing was set in the name column: its text is found through the key 3 in the other column
    // of the same row.
    EXPECT_EQ(row->GetValue(name->Id()).AsString(), "Paris");
    // Loading copies the row's keys into the lookup, and storing copies them back. An edit has to
    // load first, or it would store the keys of whichever row was edited before.
    name->LoadLookupKeys(row);
    EXPECT_EQ(lookup->Value(), Variant(3));
    EXPECT_EQ(lookup->Text(), "Paris");
    lookup->SetLookupKeyValue(0, 4);
    name->StoreLookupKeys(row);
    EXPECT_EQ(row->GetValue(keyId).AsInteger(), 4);
}

// A place picked in a grid's lookup column of two keys, the country and the
// state: the row holds the picked keys when the application validates the
// editor that Tab commits.
TEST_F(LookupComboBoxTest, OnInpValidateReadsTheRowWithThePickedKeysInIt) {
    Form->SetName("Invoice");
    auto* grid = new TQzGrid(Form);
    grid->SetName("Grid1");
    grid->SetParent(Form);
    grid->SetBounds(10, 60, 400, 150);
    for (TQzDataType type : {dtyInteger, dtyInteger, dtyString}) grid->Columns()->Add()->SetDataType(type);
    grid->Rebuild();
    const Integer country = grid->Columns()->Items(0)->Id();
    const Integer state = grid->Columns()->Items(1)->Id();
    auto* lookup = new TQzDbLookupComboBox(Form);
    lookup->SetParent(Form);
    lookup->ListDisplayFields()->Add()->SetFieldName("Name");
    lookup->SetListSource(SourceOf(Form, OpenTable(Form, "customers")));
    lookup->SetListKeyFields("Country;State");
    // Two column ids joined by a semicolon, in the same order as the list keys: country first,
    // then state.
    lookup->SetDataFields(std::to_string(country) + ";" + std::to_string(state));
    grid->Columns()->Items(2)->SetInplaceEdit(lookup);
    // Country 2, state 2: no place of the list. Acme is country 1, state 2.
    TQzGridNode* row = grid->Root()->AddChild();
    row->SetValue(country, 2);
    row->SetValue(state, 2);
    std::vector<String> validated;
    // Notes what the row holds and what the editor holds at the same moment, so that a row lagging
    // behind its editor would show as two different pairs.
    grid->OnInpValidate = [&](TObject*) {
        validated.push_back(VarToStr(row->GetValue(country)) + "/" + VarToStr(row->GetValue(state)) + " holding " +
                            VarToStr(lookup->LookupKeyValue(0)) + "/" + VarToStr(lookup->LookupKeyValue(1)));
    };
    TDriver ui(*Form);
    const TQzGridColumnGeometry& column = grid->ColumnGeometry(2);
    const TQzGridNodeGeometry& cell = grid->RowGeometry(0);
    // The click goes to the middle of the third column in the first row, worked out from the
    // grid's own geometry so that it does not depend on fixed column widths.
    ui.Click("Invoice/Grid1", TPoint{(column.Left + column.Right) / 2, (cell.Top + cell.Bottom) / 2});
    Press(VK_F2);
    ASSERT_EQ(grid->EditorControl(), lookup);
    // Acme, of the same state in another country, picked while typing: the
    // first key changes, the last stays.
    lookup->StartEdit();
    // Only the country changes, from 2 to 1, and with state 2 that makes the keys of Acme. A
    // commit that looked at the last key alone would see no change.
    lookup->SetLookupKeyValue(0, 1);
    // Leaves out what was noted before this point, so the list below holds just what Tab causes.
    validated.clear();
    Press(VK_TAB);
    EXPECT_EQ(VarToStr(row->GetValue(country)) + "/" + VarToStr(row->GetValue(state)), "1/2");
    // One entry, so the handler ran once, and the row already held 1/2 at that time instead of
    // getting it after the validation.
    EXPECT_EQ(validated, std::vector<String>{"1/2 holding 1/2"});
}

TEST_F(LookupComboBoxTest, TheListDropsDownAsADataAwareGridAndAClickedCityIsTaken) {
    Form->SetName("Invoice");
    TQzDbLookupComboBox* lookup = NewCityLookup();
    lookup->SetName("CityLookup");
    // Three rows for four cities, so the list is shorter than its table and cannot show everything
    // at once.
    lookup->SetDropDownCount(3);
    int chosen = 0;
    lookup->OnSelectItemList = [&](TObject*) { ++chosen; };
    TDriver ui(*Form);
    ui.Click("Invoice/CityLookup");
    auto* list = dynamic_cast<TxDbGrid*>(lookup->DropDownWindow());
    ASSERT_NE(list, nullptr) << "the click drops down the data-aware grid";
    EXPECT_TRUE(list->Visible());
    EXPECT_EQ(::DropDownCount(), 1);
    // Three rows of cities below the lookup, at least as wide as it, in
    // direct mode over the cities themselves, standing on Madrid.
    EXPECT_EQ(list->GetDataSet(), Cities);
    // In direct mode the grid keeps nodes for the visible rows alone, which is why its root has
    // three children although there are four cities.
    EXPECT_FALSE(list->LoadAllRecords());
    ASSERT_EQ(list->Columns()->Count(), 1);
    EXPECT_EQ(list->GetColumns()->GetItem(0)->FieldName(), "Name");
    EXPECT_EQ(list->Root()->Count(), 3);
    EXPECT_EQ(list->GetVisibleRowCount(), 3);
    EXPECT_GE(list->Width(), lookup->Width());
    // The list is a window of its own and is placed in screen coordinates, so the lookup's lower
    // left corner is converted before the two are compared.
    const TPoint lookupBottom = Form->ClientToScreen(TPoint{lookup->Left(), lookup->Top() + lookup->Height()});
    EXPECT_GE(list->Top(), lookupBottom.Y);
    EXPECT_EQ(list->Left(), lookupBottom.X);
    EXPECT_EQ(Cities->FieldByName("Name")->AsString(), "Madrid");

    // Down moves the list; a click on the third row's cell takes its city.
    Press(VK_DOWN);
    EXPECT_EQ(Cities->FieldByName("Name")->AsString(), "Barcelona");
    const TQzGridColumnGeometry& column = list->ColumnGeometry(0);
    // Index 2 is the third row, Paris. The list stands on Barcelona at this point, so taking Paris
    // shows that the clicked row counts and not the current one.
    const TQzGridNodeGeometry& row = list->RowGeometry(2);
    const TPoint cell = list->ClientToScreen(TPoint{(column.Left + column.Right) / 2, (row.Top + row.Bottom) / 2});
    // The open list's clicks arrive through the lookup. The point on the list is turned into a
    // screen point and then into one relative to the lookup, where it lies below its lower edge.
    ui.Click("Invoice/CityLookup", lookup->ScreenToClient(cell));
    EXPECT_EQ(lookup->DropDownWindow(), nullptr);
    EXPECT_EQ(::DropDownCount(), 0);
    EXPECT_EQ(chosen, 1);
    EXPECT_EQ(lookup->Text(), "Paris");
    EXPECT_EQ(Customers->FieldByName("City")->AsInteger(), 3);
    Customers->Post();
    EXPECT_EQ(StoredCity(1), Variant(3));
}

TEST_F(LookupComboBoxTest, ALookupColumnOfTheDataAwareGridDropsDownItsLookupList) {
    auto* data = new TTable(Form);
    data->SetDatabaseName(TestAlias);
    data->SetTableName("customers");
    // The plain fields and the lookup field are attached before the table opens, so the grid gets
    // exactly one column for each of the three.
    for (const char* name : {"Code", "City"}) {
        TField* field = new TIntegerField(Form);
        field->SetFieldName(name);
        field->SetDataSet(data);
    }
    TField* cityName = new TStringField(Form);
    cityName->SetFieldKind(fkLookup);
    cityName->SetLookupDataSet(Cities);
    cityName->SetKeyFields("City");
    cityName->SetLookupKeyFields("Code");
    cityName->SetLookupResultField("Name");
    cityName->SetFieldName("CityName");
    cityName->SetDataSet(data);
    data->Open();
    Form->SetName("Invoice");
    auto* grid = new TQzDbGrid(Form);
    grid->SetName("Grid1");
    grid->SetParent(Form);
    grid->SetBounds(10, 60, 360, 150);
    grid->SetDataSource(SourceOf(Form, data));
    Settle();
    ASSERT_EQ(grid->Columns()->Count(), 3);
    // No editor was assigned to this column: the grid chose the lookup by itself from the kind of
    // the field.
    EXPECT_EQ(grid->Columns()->Items(2)->InplaceType(), gitLookup);

    TDriver ui(*Form);
    const TQzGridColumnGeometry& column = grid->ColumnGeometry(2);
    const TQzGridNodeGeometry& row = grid->RowGeometry(0);
    ui.Click("Invoice/Grid1", TPoint{(column.Left + column.Right) / 2, (row.Top + row.Bottom) / 2});
    Press(VK_F2);
    // The grid makes the editor itself, so the test has no pointer to it and finds it as the
    // form's active control.
    auto* editor = dynamic_cast<TQzDbLookupComboBox*>(Form->ActiveControl());
    ASSERT_NE(editor, nullptr) << "the lookup column edits with a lookup combo box";
    EXPECT_EQ(editor->Text(), "Madrid");
    PressWith(VK_MENU, VK_DOWN);
    auto* list = dynamic_cast<TxDbGrid*>(editor->DropDownWindow());
    ASSERT_NE(list, nullptr) << "Alt+Down drops down the lookup list";
    EXPECT_EQ(list->GetDataSet(), Cities);
    // All four cities fit here, as no smaller number of rows was set for this editor.
    EXPECT_EQ(list->Root()->Count(), 4);
    Press(VK_DOWN);
    Press(VK_RETURN);
    EXPECT_EQ(editor->DropDownWindow(), nullptr);
    // Return closes the list and writes the key into City, the field behind the lookup field. The
    // editor stays and shows the new name.
    EXPECT_EQ(data->FieldByName("City")->AsInteger(), 2);
    EXPECT_EQ(editor->Text(), "Barcelona");
}

// The list is as wide as its cells need, never wider than four fifths of
// the desktop, whatever its cells or its DownList ask for.
TEST_F(LookupComboBoxTest, TheListIsAsWideAsItsCellsNeedUpToFourFifthsOfTheDesktop) {
    // Multiplied before it is divided, so that little is lost to whole numbers: a desktop 1920
    // wide gives 1536.
    const Integer bound = DesktopWidth() * 4 / 5;
    struct TCase {
        const char* Name;
        Integer FieldWidth;
        // A width of 0 asks for nothing, so the list is sized by its cells.
        Integer DownListWidth;
        bool Cut;
    };
    // The list can be asked to be too wide by its cells or by its DownList, so each has a case of
    // its own, and both have to end exactly at the limit.
    const TCase cases[] = {
        {"a narrow name", 300, 0, false},
        {"a name wider than the desktop", DesktopWidth() + 100, 0, true},
        {"a list asked wider than the desktop", 300, DesktopWidth() * 2, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TQzDbLookupComboBox* lookup = NewCityLookup(false);
        TQzDbLookupComboBoxListDisplayField* name = lookup->ListDisplayFields()->Items(0);
        name->SetWidth(c.FieldWidth);
        name->SetCustomized(true);
        lookup->DownList()->SetWidth(c.DownListWidth);
        lookup->ToggleDropDown();
        auto* list = dynamic_cast<TxDbGrid*>(lookup->DropDownWindow());
        ASSERT_NE(list, nullptr);
        const TQzGridGeometry& g = list->Geometry();
        // The width between the left of the scrolled part and the right of the content is what the
        // cells can use, without the frame around them.
        const Integer cellsRoom = g.ContentRect.Right - g.ScrollRect.Left;
        if (c.Cut) {
            EXPECT_EQ(list->Width(), bound);
        } else {
            EXPECT_LT(list->Width(), bound);
            EXPECT_EQ(cellsRoom, c.FieldWidth) << "room for the name's cells, no more";
        }
        // The second toggle closes the list again, so that the lookup is not deleted with its list
        // open.
        lookup->ToggleDropDown();
        delete lookup;
    }
}

TEST_F(LookupComboBoxTest, TheListsColumnsAreAsWideAsTheirDisplayFieldsOverATableOfManyFields) {
    // Customers have eleven fields; the list shows four of them.
    auto* lookup = new TQzDbLookupComboBox(Form);
    lookup->SetParent(Form);
    lookup->SetBounds(120, 20, 160, 21);
    // A width of 0 marks the fields whose width is left alone below, so just Code and Name ask for
    // one of their own.
    const struct {
        const char* Field;
        Integer Width;
    } shown[] = {{"Code", 80}, {"Name", 160}, {"Memo", 0}, {"Picture", 0}};
    for (const auto& s : shown) {
        TQzDbLookupComboBoxListDisplayField* item = lookup->ListDisplayFields()->Add();
        item->SetFieldName(s.Field);
        // All four fields become columns of the list, but Name alone gives the text of the lookup.
        item->SetDisplay(String(s.Field) == "Name");
        if (s.Width > 0) {
            item->SetWidth(s.Width);
            item->SetCustomized(true);
        }
    }
    // The customers may be the list here, because this lookup has no data source that the list
    // could meet in a circle.
    lookup->SetListSource(CustomerSource);
    lookup->SetListKeyFields("Code");
    Settle();
    lookup->ToggleDropDown();
    auto* list = dynamic_cast<TxDbGrid*>(lookup->DropDownWindow());
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->Columns()->Count(), 4);
    Integer cells = 0;
    for (Integer i = 0; i < 4; ++i) {
        const TQzGridColumnGeometry& column = list->ColumnGeometry(i);
        const Integer width = list->Columns()->Items(i)->Width();
        // Memo and Picture have no width to compare with, so for them the check is only that the
        // column is drawn as wide as it says.
        if (shown[i].Width > 0) {
            EXPECT_EQ(width, shown[i].Width) << shown[i].Field;
        }
        EXPECT_EQ(column.Right - column.Left, width) << shown[i].Field << " is drawn as wide as it is";
        cells += width;
    }
    // The band over the columns has to be the sum of the four widths. Room kept for the table's
    // other fields would show here as a wider band.
    EXPECT_EQ(list->Bands()->Items(0)->Width(), cells);
    // The 40 leaves room for the frame, whose exact width does not matter to this test.
    EXPECT_LT(list->Width(), cells + 40) << "the list is as wide as its cells and its frame";
}
