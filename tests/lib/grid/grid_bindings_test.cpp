// A column's bindings: the control that edits its cells, the lookup list
// its text comes from, and the data-set field it takes its settings from.
#include "grid_fixture.h"
#include "grid_test_folder.h"
#include "lib/dialogs/measure_canvas.h"
#include "lib/entry/edit.h"
#include "lib/foundation/references/set_references.h"
#include "lib/grid/grid_inplace_editors.h"
#include "lib/grid/grid_inplace_settings.h"
#include "lib/grid/grid_lookup_editor.h"
#include "lib/grid/grid_masks.h"
#include "lib/text_controls/memo.h"
#include "platform/controls/core/application.h"
#include "platform/data/data_link.h"
#include "platform/data/data_source.h"
#include "platform/data/database.h"
#include "platform/data/fields.h"
#include "platform/data/sqlite_storage.h"
#include "platform/data/table.h"
#include "platform/graphics/text_output.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/scope_exit.h"

namespace {

// Returns the message of the exception the action raises, or an empty text when it raises none, so
// a refusal that fails to happen shows up as a mismatch with the expected message.
String RaisedText(const std::function<void()>& action) {
    try {
        action();
    } catch (const Exception& e) {
        return e.Message();
    }
    return {};
}

TEST_F(GridTest, AnEditorLinkedToAnotherGridIsRefusedAndBothStayAsTheyWere) {
    TQzGrid* first = GridWithColumns({dtyString});
    TQzGrid* second = GridWithColumns({dtyString});
    auto* edit = new TQzEdit(Form.get());
    edit->SetParent(Form.get());
    first->Columns()->Items(0)->SetInplaceEdit(edit);
    EXPECT_EQ(InplaceEditorGrid(edit), first);
    EXPECT_FALSE(edit->Visible()) << "the grid shows the editor itself";

    // The message names the refusing grid first and then the one that holds the editor. The
    // refusal must come before anything is changed, which the next two checks confirm on both
    // sides.
    EXPECT_EQ(RaisedText([&] { second->Columns()->Items(0)->SetInplaceEdit(edit); }),
              "(Grid2) InplaceEdit already linked to the Grid (Grid1).");
    EXPECT_EQ(second->Columns()->Items(0)->InplaceEdit(), nullptr);
    EXPECT_EQ(first->Columns()->Items(0)->InplaceEdit(), edit);

    // A form is a component but no editor, so it is refused for what it is, with another message
    // than an editor already in use.
    EXPECT_EQ(RaisedText([&] { second->Columns()->Items(0)->SetInplaceEdit(Form.get()); }),
              "(Grid2) Invalid InplaceEdit.");
}

TEST_F(GridTest, ColumnsOfOneGridShareAnEditorUntilTheLastLetsGo) {
    TQzGrid* grid = GridWithColumns({dtyString, dtyString});
    auto* edit = new TQzEdit(Form.get());
    edit->SetParent(Form.get());
    grid->Columns()->Items(0)->SetInplaceEdit(edit);
    grid->Columns()->Items(1)->SetInplaceEdit(edit);
    // Column 1 still uses the editor, so its link to the grid has to outlast this call; it ends
    // only when column 1 lets go as well.
    grid->Columns()->Items(0)->SetInplaceEdit(nullptr);
    EXPECT_EQ(InplaceEditorGrid(edit), grid);
    grid->Columns()->Items(1)->SetInplaceEdit(nullptr);
    EXPECT_EQ(InplaceEditorGrid(edit), nullptr);
}

TEST_F(GridTest, AMemoEditorMakesAMemoColumnAndLosesItsRequiredOnUnlinking) {
    TQzGrid* grid = GridWithColumns({dtyString});
    TQzGridColumn* column = grid->Columns()->Items(0);
    auto* memo = new TQzMemo(Form.get());
    memo->SetParent(Form.get());
    // Set before linking, so that the check at the end can see unlinking clear it.
    memo->SetRequired(true);
    // The link works both ways: the column takes its inplace type and data type from the memo, and
    // the memo is hidden and loses its border.
    column->SetInplaceEdit(memo);
    EXPECT_EQ(column->InplaceType(), gitMemo);
    EXPECT_EQ(column->DataType(), dtyMemo);
    EXPECT_FALSE(memo->Visible());
    EXPECT_EQ(memo->BorderStyle(), bosNone);
    column->SetInplaceEdit(nullptr);
    EXPECT_FALSE(memo->Required());
}

TEST_F(GridTest, AnEditorThatGoesIsForgottenByItsColumns) {
    TQzGrid* grid = GridWithColumns({dtyString});
    auto* edit = new TQzEdit(Form.get());
    edit->SetParent(Form.get());
    grid->Columns()->Items(0)->SetInplaceEdit(edit);
    // The editor is deleted while still linked, so the column has to drop its pointer without
    // being told through SetInplaceEdit.
    delete edit;
    EXPECT_EQ(grid->Columns()->Items(0)->InplaceEdit(), nullptr);
    EXPECT_EQ(InplaceEditorGrid(edit), nullptr);
}

// A folder of SQLite tables that lives as long as the test.
class GridDataTest : public GridTest {
protected:
    // The base fixture comes first, then the folder, then the SQLite tables in it, and last the
    // database and table objects that read them. Cities is left closed, because some tests need to
    // link a data source before they open it.
    void SetUp() override {
        GridTest::SetUp();
        Folder = std::make_unique<TGridTestFolder>("grid-data");
        auto sqlite = TSQLiteDatabase::Open(Folder->Path());
        sqlite->Exec(
            "CREATE TABLE \"Cities\" (\"Country\" INTEGER NOT NULL, \"Code\" INTEGER NOT NULL, "
            "\"Name\" VARCHAR(40), \"Capital\" BOOLEAN, \"Founded\" TIME, PRIMARY KEY (\"Country\", "
            "\"Code\"))");
        // Code 10 occurs in both countries, so only Country and Code together name one city: 1/10
        // is Lyon and 2/10 is Porto.
        sqlite->Exec(
            "INSERT INTO \"Cities\" VALUES (1, 10, 'Lyon', 0, NULL), (1, 20, 'Paris', 1, NULL), "
            "(2, 10, 'Porto', 0, NULL)");
        Database = std::make_unique<TDatabase>(nullptr);
        // The table finds its database by this name, so it must be the same text as the one given
        // to Cities below.
        Database->SetDatabaseName("GridDB");
        Database->Params().SetValues("PATH", Folder->Path());
        Cities = std::make_unique<TTable>(nullptr);
        Cities->SetDatabaseName("GridDB");
        Cities->SetTableName("Cities");
    }
    // The table goes before the database it reads through, and the folder goes last, after the
    // base fixture has taken down its own objects.
    void TearDown() override {
        Cities.reset();
        Database.reset();
        GridTest::TearDown();
        Folder.reset();
    }

    std::unique_ptr<TDatabase> Database;
    std::unique_ptr<TTable> Cities;
    std::unique_ptr<TGridTestFolder> Folder;
};

// A lookup editor over a list data set, its key fields naming grid
// columns by Id, as the data-aware lookup combo box carries them.
class TListLookup : public TComponent, public TQzGridLookupEditor {
    QZ_OBJECT(TListLookup, TComponent)
public:
    // FKeyValues takes its length from FKeyNames and not from the parameter, which has been moved
    // from by then. This relies on FKeyNames being declared before FKeyValues, since members are
    // initialised in declaration order. Every key value starts as Null.
    TListLookup(TComponent* owner, TDataSet* list, std::vector<String> keyNames, String listKeys = "Country;Code")
        : TComponent(owner),
          FList(list),
          FKeyNames(std::move(keyNames)),
          FKeyValues(FKeyNames.size(), Null()),
          FListKeys(std::move(listKeys)) {}

    Integer LookupKeyCount() const override { return Integer(FKeyNames.size()); }
    String LookupKeyName(Integer index) const override { return FKeyNames[size_t(index)]; }
    // The index must be below LookupKeyCount; the vectors are read without a range check.
    Variant LookupKeyValue(Integer index) const override { return FKeyValues[size_t(index)]; }
    void SetLookupKeyValue(Integer index, const Variant& value) override { FKeyValues[size_t(index)] = value; }
    TDataSet* LookupListDataSet() const override { return FList; }
    String LookupListKeyFields() const override { return FListKeys; }
    String LookupListDisplayField() const override { return "Name"; }
    void RemoveLookupChrome() override { ChromeRemoved = true; }

    bool ChromeRemoved = false;

private:
    // Held but not owned: the test keeps the data set, which has to stay alive as long as the
    // lookup uses it.
    TDataSet* FList;
    std::vector<String> FKeyNames;
    std::vector<Variant> FKeyValues;
    String FListKeys;
};

// The editor of a lookup field: the list source the grid lends it is held
// in a link, and its key is refused while Refuse is set.
class TLentListEdit : public TQzEdit, public TQzGridLookupEditor {
    QZ_OBJECT(TLentListEdit, TQzEdit)
public:
    TLentListEdit(TComponent* owner, String keyName) : TQzEdit(owner), FKeyName(std::move(keyName)) {}

    Integer LookupKeyCount() const override { return 1; }
    String LookupKeyName(Integer) const override { return FKeyName; }
    // Raising here plays the part of an editor whose text cannot be turned into a key. Otherwise
    // the key is the fixed value 20, whatever the editor shows.
    Variant LookupKeyValue(Integer) const override {
        if (Refuse) throw Exception("No such city.");
        return 20;
    }
    void SetLookupKeyValue(Integer, const Variant&) override {}
    TDataSet* LookupListDataSet() const override { return ListLink.DataSet(); }
    String LookupListKeyFields() const override { return "Code"; }
    String LookupListDisplayField() const override { return "Name"; }
    void RemoveLookupChrome() override {}
    void BindLookupField(TDataSource*, TDataSource* listSource, TField*) override {
        ListLink.SetDataSource(listSource);
    }

    // A link and not a bare pointer, so that it turns null when the lent source is destroyed,
    // which the test reads at its end.
    TDataLink ListLink;
    bool Refuse = false;

private:
    String FKeyName;
};

}  // namespace

// These definitions belong to the QZ_OBJECT lines in the two classes. The unnamed namespace is
// closed before them and opened again after, so they expand at file scope.
QZ_DEFINE_CLASS(TListLookup)
QZ_DEFINE_CLASS(TLentListEdit)

namespace {

// Columns 0 and 1 hold a city's key, column 2 its looked-up name.
void LinkLookup(TQzGrid* grid, TListLookup* lookup) { grid->Columns()->Items(2)->SetInplaceEdit(lookup); }

TEST_F(GridDataTest, LookupTextsFollowTheirKeyColumns) {
    Cities->Open();
    TQzGrid* grid = GridWithColumns({dtyInteger, dtyInteger, dtyString});
    // The key names are column Ids written as text and are paired by position with the list's
    // "Country;Code": column 0 gives the country, column 1 the code.
    auto* lookup = new TListLookup(Form.get(), Cities.get(), {"0", "1"});
    LinkLookup(grid, lookup);
    TQzGridColumn* name = grid->Columns()->Items(2);
    EXPECT_EQ(name->InplaceType(), gitLookup);
    EXPECT_TRUE(lookup->ChromeRemoved);

    TQzGridNode* row = grid->Root()->AddChild();
    row->SetValue(0, 1);
    row->SetValue(1, 20);
    EXPECT_EQ(row->GetValue(2).AsString(), "Paris") << "changing a key column reads the text again";
    // Changing one key column is enough to look up again: 1/20 was Paris, 2/20 is no city and
    // empties the text, and 2/10 then finds Porto.
    row->SetValue(0, 2);
    EXPECT_EQ(row->GetValue(2).AsString(), "") << "no city 2/20";
    row->SetValue(1, 10);
    EXPECT_EQ(row->GetValue(2).AsString(), "Porto");

    name->RefreshLookupText(row, false);
    EXPECT_EQ(row->GetValue(2).AsString(), "Porto") << "a text already there stays without force";
}

TEST_F(GridDataTest, KeysLoadCompareAndStoreAndSkipNamesThatAreNoIds) {
    Cities->Open();
    TQzGrid* grid = GridWithColumns({dtyInteger, dtyInteger, dtyString});
    // Three names stand against three list fields, and the middle one is no number, so it leads to
    // no column. Position 0 goes with column 0 and position 2 with column 1.
    auto* lookup = new TListLookup(Form.get(), Cities.get(), {"0", "Code", "1"}, "Country;Name;Code");
    LinkLookup(grid, lookup);
    TQzGridColumn* name = grid->Columns()->Items(2);
    TQzGridNode* row = grid->Root()->AddChild();
    row->SetValue(0, 1);
    row->SetValue(1, 10);

    // The lookup's keys are still Null here while the row holds 1 and 10, so they differ until the
    // keys are loaded.
    EXPECT_FALSE(name->LookupKeysEqual(row));
    name->LoadLookupKeys(row);
    EXPECT_EQ(lookup->LookupKeyValue(0).AsInteger(), 1);
    EXPECT_TRUE(VarIsNull(lookup->LookupKeyValue(1))) << "\"Code\" names no column";
    EXPECT_EQ(lookup->LookupKeyValue(2).AsInteger(), 10);
    // Equal although key 1 is still Null: a name without a column is left out of the comparison
    // too.
    EXPECT_TRUE(name->LookupKeysEqual(row));

    // The 2 goes to column 0, but the 99 belongs to the name without a column and is stored
    // nowhere. Column 1 gets key 2, which still holds the 10 loaded before.
    lookup->SetLookupKeyValue(0, 2);
    lookup->SetLookupKeyValue(1, 99);
    name->StoreLookupKeys(row);
    EXPECT_EQ(row->GetValue(0).AsInteger(), 2);
    EXPECT_EQ(row->GetValue(1).AsInteger(), 10);
}

TEST_F(GridDataTest, LookupColumnsKeyedOnEachOtherDoNotRefreshWithoutEnd) {
    Cities->Open();
    TQzGrid* grid = GridWithColumns({dtyString, dtyString});
    // Column 0 is keyed on column 1 and column 1 on column 0. Setting one refreshes the other,
    // which changes a key of the first again, so the refresh has to stop itself or this would
    // recurse without end.
    auto* first = new TListLookup(Form.get(), Cities.get(), {"1"}, "Name");
    auto* second = new TListLookup(Form.get(), Cities.get(), {"0"}, "Name");
    grid->Columns()->Items(0)->SetInplaceEdit(first);
    grid->Columns()->Items(1)->SetInplaceEdit(second);
    TQzGridNode* row = grid->Root()->AddChild();
    row->SetValue(0, "Lyon");
    EXPECT_FALSE(VarIsNull(row->GetValue(1))) << "each looked the other up once";
}

TEST_F(GridDataTest, ColumnsTakeTypeKindCaptionAndMaskFromTheirFields) {
    TQzGrid* grid = NewGrid();
    TDataSource source(nullptr);
    source.SetDataSet(Cities.get());
    grid->SetDataSource(&source);
    Cities->Open();
    // The alignment becomes the first character of the column's mask: "<" for left, ">" for right
    // and "%" for centred. It has to be set before the columns are added, because they take their
    // settings from the fields at that point.
    Cities->FieldByName("Name")->SetAlignment(taRightJustify);
    Cities->FieldByName("Code")->SetAlignment(taLeftJustify);
    Cities->FieldByName("Founded")->SetAlignment(taCenter);
    grid->Columns()->AddFieldColumns(Cities.get());
    ASSERT_EQ(grid->Columns()->Count(), 5);

    struct TFieldCase {
        Integer Index;
        const char* Caption;
        TQzGridInplaceType Kind;
        const char* Mask;
    };
    for (const TFieldCase& c : {TFieldCase{1, "Code", gitEdit, "<"}, TFieldCase{2, "Name", gitEdit, ">sadw"},
                                TFieldCase{4, "Founded", gitEdit, "%hns"}}) {
        TQzGridColumn* column = grid->Columns()->Items(c.Index);
        EXPECT_EQ(column->Caption(), c.Caption);
        EXPECT_EQ(column->InplaceType(), c.Kind) << c.Caption;
        EXPECT_EQ(column->Mask()->Text(), c.Mask) << c.Caption;
        EXPECT_EQ(column->Field(), Cities->FieldByName(c.Caption));
    }
    TQzGridColumn* capital = grid->Columns()->Items(3);
    EXPECT_EQ(capital->InplaceType(), gitCheckBox);
    EXPECT_EQ(capital->InpCheckBox()->ValueChecked(), "1");
    EXPECT_EQ(capital->InpCheckBox()->ValueUnChecked(), "0");
    EXPECT_EQ(capital->InpCheckBox()->ValueGrayed(), "{NULL}");
    // The size comes from the declared VARCHAR(40), and Required on column 0 from the NOT NULL of
    // Country.
    EXPECT_EQ(grid->Columns()->Items(2)->Mask()->Size(), 40);
    EXPECT_TRUE(grid->Columns()->Items(0)->Required());

    // The caption no longer matches the field, so the second call has to recognise the column by
    // its field; otherwise it would add a sixth column or overwrite the caption.
    grid->Columns()->Items(2)->SetCaption("Kept");
    grid->Columns()->AddFieldColumns(Cities.get());
    EXPECT_EQ(grid->Columns()->Count(), 5) << "designer's columns keep their names";
    EXPECT_EQ(grid->Columns()->Items(2)->Caption(), "Kept");
}

TEST_F(GridDataTest, AFieldsWidthIsItsDigitsInTheRowsFontOrItsCaption) {
    TQzGrid* grid = NewGrid();
    TDataSource source(nullptr);
    source.SetDataSet(Cities.get());
    grid->SetDataSource(&source);
    Cities->Open();
    TField* code = Cities->FieldByName("Code");
    code->SetDisplayWidth(10);
    TQzGridColumn* column = grid->Columns()->Add();
    column->SetField(code);
    // With the header hidden the caption has no say, and the width comes from the digits alone.
    grid->HeaderCfg()->SetVisible(false);

    TQzMeasureCanvas measure;
    measure.Canvas().Font()->Assign(grid->RowsCfg()->SetFont()->GetFont());
    TEXTMETRIC metrics{};
    measure.Canvas().TextHeight("0");
    GetTextMetrics(measure.Canvas().Handle(), &metrics);
    const Integer digit = measure.Canvas().TextWidth("0");
    // The overhang is taken off each digit and added once for the whole text, and 6 pixels are
    // added at the end. With a digit 7 wide and an overhang of 1, ten digits give 6 * 10 + 1 + 6 =
    // 67.
    EXPECT_EQ(column->FieldDisplayWidth(), (digit - metrics.tmOverhang) * 10 + metrics.tmOverhang + 6);

    grid->HeaderCfg()->SetVisible(true);
    column->SetCaption("A caption much wider than ten digits");
    // One digit is now far narrower than the caption, so the caption has to decide. Only a lower
    // bound is checked, from one of its words measured in the header's font.
    code->SetDisplayWidth(1);
    measure.Canvas().Font()->Assign(grid->HeaderCfg()->SetFont()->GetFont());
    EXPECT_GE(column->FieldDisplayWidth(), measure.Canvas().TextWidth("caption") + 4);
    EXPECT_GT(column->FieldDisplayWidth(), digit + 6);
}

TEST_F(GridDataTest, AFieldsOwnTextHandlerGivesTheColumnsText) {
    TQzGrid* grid = NewGrid();
    TDataSource source(nullptr);
    source.SetDataSet(Cities.get());
    grid->SetDataSource(&source);
    Cities->Open();
    TQzGridColumn* column = grid->Columns()->Add();
    // Starts with a text so that the first call can be seen to empty it even though it returns
    // false.
    String text = "old";
    EXPECT_FALSE(column->FieldGetText(text, true)) << "no field";
    EXPECT_EQ(text, "");
    column->SetFieldName("Name");
    EXPECT_FALSE(column->FieldGetText(text, true)) << "a field without handler";
    // The handler answers by its display flag, so "edited" below proves that the false given to
    // FieldGetText reaches it.
    Cities->FieldByName("Name")->OnGetText = [](TField*, String& shown, bool display) {
        shown = display ? "shown" : "edited";
    };
    EXPECT_TRUE(column->FieldGetText(text, false));
    EXPECT_EQ(text, "edited");
}

TEST_F(GridDataTest, ARemovedFieldIsUnboundFromItsColumns) {
    TQzGrid* grid = NewGrid();
    TDataSource source(nullptr);
    source.SetDataSet(Cities.get());
    grid->SetDataSource(&source);
    Cities->Open();
    grid->Columns()->Add()->SetFieldName("Name");
    EXPECT_NE(grid->Columns()->Items(0)->Field(), nullptr);
    // Closing the data set takes its fields away. The column must drop the pointer but keep the
    // name.
    Cities->Close();
    EXPECT_EQ(grid->Columns()->Items(0)->Field(), nullptr);
    EXPECT_EQ(grid->Columns()->Items(0)->FieldName(), "Name");
}

// The list source lent to the editor of a lookup field lives exactly as long
// as the editor stays open: a refused value keeps the editor, and its list,
// open; the close that takes the value frees the source.
TEST_F(GridDataTest, ALookupEditorKeepsItsListWhileARefusedValueKeepsItOpen) {
    auto sqlite = TSQLiteDatabase::Open(Folder->Path());
    sqlite->Exec("CREATE TABLE \"People\" (\"Id\" INTEGER PRIMARY KEY, \"City\" INTEGER)");
    sqlite->Exec("INSERT INTO \"People\" VALUES (1, 10)");
    TComponent fields(nullptr);
    TTable people(nullptr);
    people.SetDatabaseName("GridDB");
    people.SetTableName("People");
    // The fields are made by hand before the table is opened, because the lookup field added after
    // them is no column of the table. They belong to the component declared before the table, so
    // the table is destroyed first.
    for (const char* name : {"Id", "City"}) {
        TField* field = new TIntegerField(&fields);
        field->SetFieldName(name);
        field->SetDataSet(&people);
    }
    // The chain runs from City in People to Code in Cities, whose Name is the result.
    TField* cityName = new TStringField(&fields);
    cityName->SetFieldKind(fkLookup);
    cityName->SetLookupDataSet(Cities.get());
    cityName->SetKeyFields("City");
    cityName->SetLookupKeyFields("Code");
    cityName->SetLookupResultField("Name");
    cityName->SetFieldName("CityName");
    cityName->SetDataSet(&people);
    Cities->Open();
    people.Open();
    TDataSource source(nullptr);
    source.SetDataSet(&people);
    std::vector<String> errors;
    Application->OnException = [&errors](TObject*, Exception* e) { errors.push_back(e->Message()); };
    // The handler refers to the local errors, so it is taken off on every way out, also when an
    // ASSERT leaves the test early.
    TScopeExit quiet([] { Application->OnException = nullptr; });

    TQzGrid* grid = NewGrid();
    // Goes before the data it shows.
    std::unique_ptr<TQzGrid> ownedGrid(grid);
    grid->SetParent(Form.get());
    grid->SetBounds(0, 0, 300, 120);
    grid->SetDataSource(&source);
    grid->Columns()->AddFieldColumns(&people);
    ASSERT_EQ(grid->Columns()->Count(), 3);
    // The columns follow the fields: Id, City, CityName. The editor's key is therefore the Id of
    // column 1, written as text, while the editor itself goes to column 2.
    auto* edit = new TLentListEdit(Form.get(), std::to_string(grid->Columns()->Items(1)->Id()));
    edit->SetParent(Form.get());
    grid->Columns()->Items(2)->SetInplaceEdit(edit);
    grid->LoadFromDataSet(&people);
    Form->Show();
    grid->FocusCell(2, 0);
    grid->ShowEditor(2, 0);
    ASSERT_TRUE(grid->IsEditorOpen());
    EXPECT_EQ(edit->LookupListDataSet(), Cities.get());

    // Closing asks the editor for its key, which now raises. The grid hands the exception to the
    // application's handler, where it lands in errors, and answers false instead of letting it
    // through to the caller.
    edit->Refuse = true;
    EXPECT_FALSE(grid->CloseEditor());
    EXPECT_EQ(errors, (std::vector<String>{"No such city."}));
    EXPECT_TRUE(grid->IsEditorOpen());
    EXPECT_EQ(edit->LookupListDataSet(), Cities.get()) << "the open editor keeps its list";

    // The key 20 can now be taken, so the close succeeds and frees the lent source; the editor
    // itself lives on and its link reads null.
    edit->Refuse = false;
    EXPECT_TRUE(grid->CloseEditor());
    EXPECT_EQ(edit->ListLink.DataSource(), nullptr) << "the closed editor's lent source is gone";
}

}  // namespace
