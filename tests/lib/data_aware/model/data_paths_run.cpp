// The form, the actions a user takes on it and the model of what the table
// may hold after each of them.
//
// The model knows the stored rows and, for every record and field, the
// values typed for that record that may still reach the store. A stored
// value must be the row's last stored value or one typed for that very
// record; a new row may only hold values typed into a new record; a row
// goes only when the user deleted it. The record a value is typed for is the
// one the user sees: the Id in the grid's focused row, or the data set's
// current record for the data edit. Some moments oblige: a row left with a
// typed editor stores its value, the navigator's Post stores what the data
// edit was given, its Delete removes the record, and a cancel withdraws
// every value typed for the record. A city picked from the Place lookup is
// its key, typed for the row's record as a typed cell is; the text the
// Notes editor's Ok writes back is given to the record current when it
// opened, as the data edit's text is.
#include <algorithm>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <sstream>

#include "lib/application/application.h"
#include "lib/bars/rich_text_editor.h"
#include "lib/controls/button.h"
#include "lib/data_aware/db_edit.h"
#include "lib/data_aware/db_grid.h"
#include "lib/data_aware/db_navigator.h"
#include "lib/data_aware/db_rich_edit.h"
#include "lib/data_aware/lookup_combo_box.h"
#include "lib/entry/edit.h"
#include "lib/foundation/packages/language_package.h"
#include "lib/foundation/runtime/library_startup.h"
#include "lib/foundation/runtime/message_boxes.h"
#include "lib/foundation/runtime/mouse_wheel.h"
#include "lib/grid/grid_column.h"
#include "lib/grid/memory_grid.h"
#include "lib/text_controls/text_popup.h"
#include "platform/controls/core/application.h"
#include "platform/controls/core/form.h"
#include "platform/controls/core/screen.h"
#include "platform/data/data_source.h"
#include "platform/data/field_defs.h"
#include "platform/data/fields.h"
#include "platform/data/query.h"
#include "platform/data/table.h"
#include "platform/rtl/clock.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/variant.h"
#include "platform/rtl/keys.h"
#include "platform/windows/headless_backend.h"
#include "tests/lib/data_aware/model/data_paths_model.h"
#include "tests/lib/grid/grid_test_folder.h"
#include "tests/support/driver.h"
#include "tests/support/modal_answers.h"

namespace {

// The fields a user gives values: the two the grid edits as text, the key
// of the Place lookup and the Notes of the rich edit.
const char* const FieldNames[] = {"Name", "City", "CityCode", "Notes"};
constexpr int FieldCount = 4;
constexpr int CityCodeField = 2;
constexpr int NotesField = 3;
// The grid's columns after the key: a column edits the field before it.
const char* const ColumnNames[] = {"Id", "Name", "City", "Place"};
constexpr Integer PlaceColumn = 3;
// The Place lookup's list, keyed 1 to 4 in this order.
const char* const CityNames[] = {"Lyon", "Paris", "Nantes", "Brest"};
constexpr int CityCount = 4;
const char* const NavigatorButtons[] = {"State",  "First",  "Prior", "Next", "Last",   "Insert",
                                        "Append", "Delete", "Edit",  "Post", "Cancel", "Refresh"};
const char* const DeleteQuestion = "Are you sure you want to delete this record?";
const char* const CancelQuestion = "Do you want to cancel the changes?";
// The store refuses to delete a row changed since the data set read it.
const char* const ChangedElsewhere = "Record was changed or deleted by another user.";
constexpr Integer NewRecord = 0;
constexpr Integer InitialRecords = 14;

struct TStoredRow {
    String Values[FieldCount];
};

std::vector<String> Words(const String& step) {
    std::istringstream in(step);
    std::vector<String> words;
    for (String word; in >> word;) words.push_back(word);
    return words;
}

int FieldIndex(const String& name) {
    for (int f = 0; f < FieldCount; ++f)
        if (name == FieldNames[f]) return f;
    return -1;
}

Integer ColumnIndex(const String& name) {
    for (Integer c = 1; c <= PlaceColumn; ++c)
        if (name == ColumnNames[c]) return c;
    return -1;
}

int CityCode(const String& name) {
    for (int c = 0; c < CityCount; ++c)
        if (name == CityNames[c]) return c + 1;
    return 0;
}

// A text as a record holds it: the line break that ends the last line of a
// control's text is no part of the value typed.
String WithoutLastLineBreak(String text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
}

// Where a typed value came from: a cancel on the navigator withdraws the
// data edit's values, while the rows a grid holds in memory keep theirs.
enum TSource { srcGrid, srcEdit };

// The model's view of the grid's editor.
struct TEditorModel {
    bool Open = false;
    bool Typed = false;
    Integer Record = -1;
    int Field = -1;
    String Text;
};

class TModelRun {
public:
    explicit TModelRun(TModelTarget target) : FTarget(target) { Build(); }
    ~TModelRun() {
        SetMessageDialogs(nullptr, nullptr, nullptr);
        Application->OnException = nullptr;
        SetTickCountSource(nullptr);
        FDriver.reset();
        FForm.reset();
        FAppOwner.reset();
        FSource.reset();
        FCustomers.reset();
        FCities.reset();
        FFolder.reset();
    }

    // Runs one step and checks the table; answers the fault, empty when none.
    String Step(const String& step) {
        FStepIndex++;
        // Each step comes long after the last: two clicks are never one
        // double click, whatever the machine's speed.
        FNow += 60'000;
        try {
            Perform(step);
        } catch (const Exception& e) {
            FErrors.push_back(e.Message());
        }
        TDriver::Settle();
        // A record that left its edit or insert took the data edit's text
        // with it, written or dropped: a later Post owes it nothing.
        if (FLastEdit.first >= 0 && (!DataSetEditing() || CurrentRecord() != FLastEdit.first))
            FLastEdit = {-1, String()};
        if (FLastNotes.first >= 0 && (!DataSetEditing() || CurrentRecord() != FLastNotes.first))
            FLastNotes = {-1, String()};
        SettlePick(step);
        return Check();
    }

    // What the form shows now, for a trace of a replay.
    String Describe() const {
        const char* const states[] = {"inactive", "browse", "edit", "insert"};
        const int state = static_cast<int>(FCustomers->State());
        String text = "focused row " + std::to_string(FGrid->FocusedRowIndex()) + " (record " +
                      std::to_string(FocusedRecord()) + ", column " + std::to_string(FGrid->FocusedColumnIndex()) +
                      "), data set on " + std::to_string(CurrentRecord()) + " " +
                      (state >= 0 && state < 4 ? states[state] : "other") +
                      (FGrid->IsEditing() ? ", grid editing" : "");
        if (FGrid->IsEditorOpen())
            text += String(", editor ") + (FGrid->EditorModified() ? "typed" : "untyped") + " \"" +
                    (FGrid->EditorControl() ? FGrid->EditorControl()->Text() : String()) + "\"";
        if (ListDropped()) text += ", list dropped";
        text += ", edit \"" + FNameEdit->Text() + "\", notes \"" + WithoutLastLineBreak(FNotes->Text()) + "\"";
        return text;
    }

    // The grid's lookup shows its list.
    bool ListDropped() const {
        const auto* lookup = dynamic_cast<const TQzDbLookupComboBox*>(FGrid->EditorControl());
        return lookup && lookup->DropDownWindow() && lookup->DropDownWindow()->Visible();
    }

    // A step a user could take now, drawn from the generator.
    String RandomStep(std::mt19937_64& random, TModelMix mix);

private:
    void Build();
    void BuildTables();
    void Perform(const String& step);
    void PickCity(const std::vector<String>& words);
    void SettlePick(const String& step);
    void RunNotesEditor(const String& typed, bool ok);
    String Check();

    Integer RowRecord(Integer row) const {
        const TQzCustomGridNode* node = row >= 0 ? FGrid->NodeAtRowIndex(row) : nullptr;
        if (!node) return -1;
        Variant value;
        FGrid->Columns()->Items(0)->GetValue(const_cast<TQzCustomGridNode*>(node), value);
        return VarIsNull(value) || VarIsEmpty(value) || VarToStr(value).empty() ? NewRecord : value.AsInteger();
    }
    Integer FocusedRecord() const { return RowRecord(FGrid->FocusedRowIndex()); }
    Integer CurrentRecord() const {
        if (!FCustomers->Active()) return -1;
        if (FCustomers->State() == dsInsert) return NewRecord;
        if (FCustomers->IsEmpty()) return -1;
        return FCustomers->FieldByName("Id")->AsInteger();
    }
    bool DataSetEditing() const { return FCustomers->State() == dsEdit || FCustomers->State() == dsInsert; }
    bool GridEditing() const { return FGrid->IsEditing(); }

    void FocusGrid() {
        if (!FGrid->Focused()) {
            FDriver->TypeInto("Form1/Grid1", "");
            TDriver::Settle();
        }
    }
    void Press(Word key) {
        FDriver->Display().KeyDown(key);
        FDriver->Display().KeyUp(key);
        TDriver::Settle();
    }
    void ClickCell(Integer col, Integer row) {
        const TQzGridColumnGeometry& column = FGrid->ColumnGeometry(col);
        const TQzGridNodeGeometry& node = FGrid->RowGeometry(row);
        FDriver->Click("Form1/Grid1", TPoint{(column.Left + column.Right) / 2, (node.Top + node.Bottom) / 2});
        TDriver::Settle();
    }
    // The row index of the `shown`th row from the top of the grid.
    Integer ShownRow(Integer shown) const {
        const Integer count = FGrid->Root()->Count();
        if (count == 0) return -1;
        return std::min(FGrid->Geometry().TopRow + shown, count - 1);
    }

    void Allow(Integer record, int field, const String& value, TSource source) {
        if (value == RefusedValue) return;
        (source == srcGrid ? FGridValues : FEditValues)[{record, field}].insert(value);
    }
    void Withdraw(Integer record, int field, const String& value) { FGridValues[{record, field}].erase(value); }
    void WithdrawRecord(Integer record, bool gridValues) {
        for (int f = 0; f < FieldCount; ++f) {
            FEditValues.erase({record, f});
            if (gridValues) FGridValues.erase({record, f});
        }
        if (FLastEdit.first == record) FLastEdit = {-1, String()};
        if (FLastNotes.first == record) FLastNotes = {-1, String()};
    }
    bool Allowed(Integer record, int field, const String& value) const {
        for (const auto* values : {&FGridValues, &FEditValues}) {
            auto it = values->find({record, field});
            if (it != values->end() && it->second.count(value)) return true;
        }
        return false;
    }
    bool HasTypedValues(Integer record) const {
        for (int f = 0; f < FieldCount; ++f)
            for (const auto* values : {&FGridValues, &FEditValues}) {
                auto it = values->find({record, f});
                if (it != values->end() && !it->second.empty()) return true;
            }
        return false;
    }

    std::map<Integer, TStoredRow> StoredRows() const {
        TQuery query(nullptr);
        query.SetDatabaseName(FFolder->Path());
        query.SQL().SetText("SELECT Id, Name, City, CityCode, Notes FROM Customers ORDER BY Id");
        query.Open();
        std::map<Integer, TStoredRow> rows;
        for (; !query.Eof(); query.Next()) {
            TStoredRow& row = rows[query.FieldByName("Id")->AsInteger()];
            for (int f = 0; f < FieldCount; ++f) row.Values[f] = query.FieldByName(FieldNames[f])->AsString();
            row.Values[NotesField] = WithoutLastLineBreak(row.Values[NotesField]);
        }
        return rows;
    }

    TModelTarget FTarget;
    std::unique_ptr<TGridTestFolder> FFolder;
    std::unique_ptr<TTable> FCities;
    std::unique_ptr<TTable> FCustomers;
    std::unique_ptr<TDataSource> FSource;
    std::unique_ptr<TForm> FAppOwner;
    std::unique_ptr<TForm> FForm;
    TQzCustomGrid* FGrid = nullptr;
    TQzDbNavigator* FNav = nullptr;
    TQzDbEdit* FNameEdit = nullptr;
    TQzDbRichEdit* FNotes = nullptr;
    std::unique_ptr<TDriver> FDriver;
    std::vector<String> FErrors;
    std::vector<String> FBoxes;
    size_t FStepIndex = 0;
    UInt64 FNow = 1'000'000;

    // The model.
    std::map<Integer, TStoredRow> FRows;
    std::map<std::pair<Integer, int>, std::set<String>> FGridValues;
    std::map<std::pair<Integer, int>, std::set<String>> FEditValues;
    TEditorModel FEditor;
    // The record and the value the data edit was last given, while no other
    // Name was typed for that record since.
    std::pair<Integer, String> FLastEdit{-1, String()};
    // The same for the text the Notes editor's Ok wrote back.
    std::pair<Integer, String> FLastNotes{-1, String()};
    // The record and the key of the city last picked in its row, while the
    // user has done nothing but type, click and move in the grid since.
    std::pair<Integer, String> FPicked{-1, String()};
    // What the step obliges; checked after the table is matched.
    std::set<Integer> FMustBeGone;
    struct TMustHold {
        Integer Record;
        int Field;
        String Value;
    };
    std::vector<TMustHold> FMustHold;
    std::set<Integer> FDeletable;
    // The record the step's Delete was for.
    std::set<Integer> FDeletedNow;
    // Records another cursor changed: the data set may still hold them as read.
    std::set<Integer> FChangedElsewhere;
};

void TModelRun::Build() {
    UseHeadlessBackend();
    InitializeQzMain();
    SetTickCountSource([this] { return FNow; });
    FAppOwner.reset(CreateNewForm<TForm>(nullptr));
    auto* application = new TQzCApplication(FAppOwner.get());
    application->PkgLanguage()->LoadFromFile(QZ_ENGLISH_LANGUAGE);
    Application->OnException = [this](TObject*, Exception* e) { FErrors.push_back(e->Message()); };
    SetMessageDialogs(
        [this](const TQzMessageBoxRequest& request) {
            FBoxes.push_back(request.Text);
            return bkiOK;
        },
        nullptr, nullptr);

    // A folder of its own for each run: the engine may still know the last one's tables.
    static int runs = 0;
    FFolder = std::make_unique<TGridTestFolder>("data-paths-model-" + std::to_string(++runs));
    BuildTables();
    FSource = std::make_unique<TDataSource>(nullptr);
    FSource->SetDataSet(FCustomers.get());
    FRows = StoredRows();

    FForm.reset(CreateNewForm<TForm>(nullptr));
    FForm->SetName("Form1");
    FForm->SetBorderStyle(bsNone);
    FForm->SetBounds(40, 40, 730, 300);
    if (FTarget == TModelTarget::MemoryGrid) {
        auto* grid = new TQzGrid(FForm.get());
        FGrid = grid;
        grid->SetName("Grid1");
        grid->SetParent(FForm.get());
        grid->SetBounds(10, 10, 540, 200);
        // Named once the table is bound, the columns take their fields'
        // kinds: the Place is edited by a lookup. The row keeps the city's
        // key in a column the user does not see.
        grid->SetDataSource(FSource.get());
        for (const char* field : {"Id", "Name", "City", "Place", "CityCode"}) {
            TQzGridColumn* column = grid->Columns()->Add();
            column->SetCaption(field);
            column->SetFieldName(field);
        }
        grid->Columns()->Items(4)->SetVisible(false);
        grid->LoadFromDataSet(FCustomers.get());
    } else {
        auto* grid = new TQzDbGrid(FForm.get());
        FGrid = grid;
        grid->SetName("Grid1");
        grid->SetParent(FForm.get());
        grid->SetBounds(10, 10, 540, 200);
        grid->SetDataSource(FSource.get());
        if (FTarget == TModelTarget::LoadedDbGrid) {
            grid->SetKeyFields("Id");
            grid->SetLoadAllRecords(true);
        }
    }
    FGrid->OnInpValidate = [this](TObject*) {
        TWinControl* editor = FGrid->EditorControl();
        if (editor && editor->Text() == RefusedValue) throw Exception(RefusalMessage);
    };
    FNav = new TQzDbNavigator(FForm.get());
    FNav->SetName("Nav");
    FNav->SetParent(FForm.get());
    FNav->SetBounds(10, 220, 316, 30);
    for (int i = 0; i < FNav->ElementCount(); ++i) FNav->GetElement(i)->SetName(NavigatorButtons[i]);
    FNav->SetDataSource(FSource.get());
    FNameEdit = new TQzDbEdit(FForm.get());
    FNameEdit->SetName("NameEdit");
    FNameEdit->SetParent(FForm.get());
    FNameEdit->SetBounds(560, 10, 150, 21);
    FNameEdit->SetDataSource(FSource.get());
    FNameEdit->SetDataField("Name");
    FNotes = new TQzDbRichEdit(FForm.get());
    FNotes->SetName("Notes");
    FNotes->SetParent(FForm.get());
    FNotes->SetBounds(560, 40, 150, 80);
    FNotes->SetPlainText(true);
    FNotes->SetDataSource(FSource.get());
    FNotes->SetDataField("Notes");
    FDriver = std::make_unique<TDriver>(*FForm);
    FDriver->TypeInto("Form1/Grid1", "");
    TDriver::Settle();
    // The key is the store's to give.
    if (FGrid->Columns()->Count() > 0) FGrid->Columns()->Items(0)->SetReadOnly(true);
    FErrors.clear();
    FBoxes.clear();
}

// The customers with their cities' keys and notes, and the cities the Place
// lookup lists by key; the customers' data set reads a city's name through
// a lookup field, and shows neither the key nor the notes in a grid.
void TModelRun::BuildTables() {
    FCities = std::make_unique<TTable>(nullptr);
    FCities->SetDatabaseName(FFolder->Path());
    FCities->SetTableName("Cities.db");
    FCities->FieldDefs().Add("Code", ftInteger);
    FCities->FieldDefs().Add("Name", ftString, 20);
    FCities->IndexDefs().Add("", "Code", {ixPrimary});
    FCities->CreateTable();
    FCities->Open();
    for (int c = 0; c < CityCount; ++c) {
        FCities->Append();
        FCities->FieldByName("Code")->SetAsInteger(c + 1);
        FCities->FieldByName("Name")->SetAsString(CityNames[c]);
        FCities->Post();
    }
    FCities->First();

    {
        TTable filling(nullptr);
        filling.SetDatabaseName(FFolder->Path());
        filling.SetTableName("Customers.db");
        filling.FieldDefs().Add("Id", ftAutoInc);
        filling.FieldDefs().Add("Name", ftString, 30);
        filling.FieldDefs().Add("City", ftString, 20);
        filling.FieldDefs().Add("CityCode", ftInteger);
        filling.FieldDefs().Add("Notes", ftMemo);
        filling.IndexDefs().Add("", "Id", {ixPrimary});
        filling.CreateTable();
        filling.Open();
        const char* const cities[] = {"Lyon", "Paris", "Nantes"};
        for (Integer i = 1; i <= InitialRecords; ++i) {
            filling.Append();
            filling.FieldByName("Name")->SetAsString((i < 10 ? "Customer 0" : "Customer ") + std::to_string(i));
            filling.FieldByName("City")->SetAsString(cities[(i - 1) % 3]);
            filling.FieldByName("CityCode")->SetAsInteger((i - 1) % CityCount + 1);
            filling.FieldByName("Notes")->SetAsString("Note " + std::to_string(i));
            filling.Post();
        }
    }

    FCustomers = std::make_unique<TTable>(nullptr);
    FCustomers->SetDatabaseName(FFolder->Path());
    FCustomers->SetTableName("Customers.db");
    auto add = [this](TField* field, const char* name, Integer size = 0) {
        field->SetFieldName(name);
        if (size) field->SetSize(size);
        field->SetDataSet(FCustomers.get());
        return field;
    };
    add(new TAutoIncField(nullptr), "Id");
    add(new TStringField(nullptr), "Name", 30);
    add(new TStringField(nullptr), "City", 20);
    auto* place = new TStringField(nullptr);
    place->SetFieldKind(fkLookup);
    place->SetLookupDataSet(FCities.get());
    place->SetKeyFields("CityCode");
    place->SetLookupKeyFields("Code");
    place->SetLookupResultField("Name");
    add(place, "Place", 20);
    add(new TIntegerField(nullptr), "CityCode")->SetVisible(false);
    add(new TMemoField(nullptr), "Notes")->SetVisible(false);
    FCustomers->Open();
    FCustomers->First();
}

void TModelRun::Perform(const String& step) {
    const std::vector<String> words = Words(step);
    if (words.empty()) return;
    const String& verb = words[0];
    const String arg = words.size() > 1 ? words[1] : String();

    // What the user sees before acting.
    const bool editorWasOpen = FGrid->IsEditorOpen();
    const Integer focusedBefore = FocusedRecord();
    const Integer currentBefore = CurrentRecord();
    const bool dataSetWasEditing = DataSetEditing();
    const bool gridWasEditing = GridEditing();
    const TEditorModel editorBefore = FEditor;

    if (verb == "Type") {
        FocusGrid();
        const Integer recordBefore = FocusedRecord();
        const int field = static_cast<int>(FGrid->FocusedColumnIndex()) - 1;
        const bool open = FGrid->IsEditorOpen();
        FDriver->Display().TypeText(arg);
        TDriver::Settle();
        // Without a focused row the grid focuses its first row for the typing.
        const Integer record = recordBefore >= 0 ? recordBefore : FocusedRecord();
        if (field == CityCodeField && record >= 0) {
            // Typing into the lookup searches its list: the city it shows
            // is picked.
            const auto* lookup = dynamic_cast<const TQzDbLookupComboBox*>(FGrid->EditorControl());
            const int code = lookup && FGrid->IsEditorOpen() ? CityCode(lookup->Text()) : 0;
            if (code == 0) return;
            Allow(record, field, std::to_string(code), srcGrid);
            FEditor = {true, true, record, field, std::to_string(code)};
            FPicked = {record, std::to_string(code)};
            return;
        }
        if (field < 0 || field > 1 || record < 0) return;
        // The text the user sees in the editor is the value typed for the record.
        TWinControl* editor = FGrid->EditorControl();
        const String shown = editor ? editor->Text() : arg;
        // Characters that never reached the editor typed nothing.
        if (editor && open && FEditor.Open && shown.find(arg) == String::npos) return;
        if (open && FEditor.Open && FEditor.Record == record && FEditor.Field == field) {
            if (FEditor.Typed) Withdraw(record, field, FEditor.Text);
            // Typed over an editor's text that may have been selected or not.
            Allow(record, field, arg, srcGrid);
            Allow(record, field, FEditor.Text + arg, srcGrid);
        }
        FEditor = {true, true, record, field, shown};
        Allow(record, field, shown, srcGrid);
        if (field == 0 && FLastEdit.first == record) FLastEdit = {-1, String()};
        return;
    }
    if (verb == "Key") {
        FocusGrid();
        const Word key = arg == "F2"       ? VK_F2
                         : arg == "Enter"  ? VK_RETURN
                         : arg == "Escape" ? VK_ESCAPE
                         : arg == "Tab"    ? VK_TAB
                         : arg == "Up"     ? VK_UP
                         : arg == "Left"   ? VK_LEFT
                         : arg == "Right"  ? VK_RIGHT
                                           : VK_DOWN;
        Press(key);
        if (key == VK_ESCAPE) {
            const auto* edit = dynamic_cast<const TQzCustomEdit*>(FGrid->EditorControl());
            if (editorBefore.Open && editorBefore.Typed &&
                (!FGrid->IsEditorOpen() || !FGrid->EditorModified() || (edit && !edit->Modified()))) {
                // The editor takes its text back; a picked city's key is in
                // the row already, and goes with the record's cancel.
                if (editorBefore.Field != CityCodeField)
                    Withdraw(editorBefore.Record, editorBefore.Field, editorBefore.Text);
                FEditor.Typed = false;
            }
            if ((dataSetWasEditing || gridWasEditing) && !DataSetEditing() && !GridEditing()) {
                // The record gave up its changes.
                WithdrawRecord(currentBefore, true);
                if (focusedBefore != currentBefore) WithdrawRecord(focusedBefore, true);
            }
        }
        if ((key == VK_UP || key == VK_DOWN) && editorBefore.Open && editorBefore.Typed &&
            editorBefore.Text != RefusedValue && editorBefore.Record > 0 && FocusedRecord() != editorBefore.Record)
            FMustHold.push_back({editorBefore.Record, editorBefore.Field, editorBefore.Text});
        (void)editorWasOpen;
        return;
    }
    if (verb == "Click" || verb == "Pick") {
        const Integer col = ColumnIndex(arg);
        const Integer row = ShownRow(words.size() > 2 ? std::stoi(words[2]) : 0);
        if (col < 0 || row < 0) return;
        // A list dropped down over the rows takes the click: the city under
        // it is picked for the lookup's row.
        const auto* lookup = dynamic_cast<const TQzDbLookupComboBox*>(FGrid->EditorControl());
        const bool listOpen = FGrid->IsEditorOpen() && ListDropped() && focusedBefore >= 0;
        ClickCell(col, row);
        if (listOpen && FGrid->EditorControl() == lookup && FocusedRecord() == focusedBefore) {
            if (const int code = CityCode(lookup->Text())) {
                Allow(focusedBefore, CityCodeField, std::to_string(code), srcGrid);
                FEditor = {true, true, focusedBefore, CityCodeField, std::to_string(code)};
                FPicked = {focusedBefore, std::to_string(code)};
            }
        }
        if (editorBefore.Open && editorBefore.Typed && editorBefore.Text != RefusedValue && editorBefore.Record > 0 &&
            FocusedRecord() != editorBefore.Record)
            FMustHold.push_back({editorBefore.Record, editorBefore.Field, editorBefore.Text});
        if (verb == "Pick" && col == PlaceColumn && words.size() > 3) PickCity(words);
        return;
    }
    if (verb == "Editor") {
        RunNotesEditor(arg, words.size() > 2 && words[2] == "Ok");
        return;
    }
    if (verb == "Wheel") {
        const TPoint over = FGrid->ClientToScreen(TPoint{FGrid->ClientWidth() / 2, FGrid->ClientHeight() / 2});
        FDriver->Display().MouseMove(over.X, over.Y);
        TDriver::Settle();
        FDriver->Display().Wheel(arg == "Up" ? WHEEL_DELTA : -WHEEL_DELTA);
        TDriver::Settle();
        return;
    }
    if (verb == "Bar") {
        const Integer barWidth = FGrid->Width() - FGrid->ClientWidth();
        if (barWidth <= 0) return;
        const Integer y = arg == "Up" ? barWidth + 12 : FGrid->ClientHeight() - 12;
        FDriver->Click("Form1/Grid1", TPoint{FGrid->ClientWidth() + barWidth / 2, y});
        TDriver::Settle();
        return;
    }
    if (verb == "Nav") {
        const bool listDropped = ListDropped();
        FDriver->Click("Form1/Nav/" + arg);
        TDriver::Settle();
        // A click outside a dropped list only closes the list, as a combo
        // box's list does: the button is not pressed.
        if (listDropped) return;
        if (arg == "Delete" && FChangedElsewhere.count(currentBefore)) {
            const auto refusal = std::find_if(FErrors.begin(), FErrors.end(), [](const String& error) {
                return error.rfind(ChangedElsewhere, 0) == 0;
            });
            if (refusal != FErrors.end()) {
                // The record stays, with whatever was typed into it.
                FErrors.erase(refusal);
                FLastEdit = {-1, String()};
                return;
            }
        }
        const bool quiet = FErrors.empty();
        if (arg == "Delete") {
            if (currentBefore > 0) {
                FDeletable.insert(currentBefore);
                FDeletedNow.insert(currentBefore);
                if (quiet) FMustBeGone.insert(currentBefore);
            }
            // A Delete of a record being inserted cancels it, and a grid
            // holding its rows keeps its own row as a Cancel leaves it.
            WithdrawRecord(currentBefore, currentBefore != NewRecord || FTarget == TModelTarget::DirectGrid);
        }
        if (arg == "Cancel" && dataSetWasEditing && !DataSetEditing())
            WithdrawRecord(currentBefore, FTarget == TModelTarget::DirectGrid);
        // An editor still open with its typed text keeps it for its record.
        if (FGrid->IsEditorOpen() && FEditor.Open && FEditor.Typed)
            Allow(FEditor.Record, FEditor.Field, FEditor.Text, srcGrid);
        if (arg == "Post" && dataSetWasEditing && !DataSetEditing() && quiet && FLastEdit.first == currentBefore &&
            FLastEdit.second != RefusedValue)
            FMustHold.push_back({currentBefore, 0, FLastEdit.second});
        if (arg == "Post" && dataSetWasEditing && !DataSetEditing() && quiet && FLastNotes.first == currentBefore)
            FMustHold.push_back({currentBefore, NotesField, FLastNotes.second});
        // Whatever the button did, the data edit's text was written or
        // dropped with the record it was typed for.
        FLastEdit = {-1, String()};
        FLastNotes = {-1, String()};
        return;
    }
    if (verb == "Edit") {
        // Into the edit as tabbing does: the edit's own text is kept.
        FDriver->TypeInto("Form1/NameEdit", "");
        TDriver::Settle();
        // A grid that refused its editor's value keeps the focus: the user
        // sees it and types nothing.
        if (!FNameEdit->Focused()) return;
        Press(VK_END);
        const Integer record = CurrentRecord();
        FDriver->Display().TypeText(arg);
        TDriver::Settle();
        if (record < 0) return;
        // What the edit shows: it takes no more characters than the field holds.
        const String typed = FNameEdit->Text();
        Allow(record, 0, typed, srcEdit);
        FLastEdit = {record, typed};
        return;
    }
    if (verb == "Other") {
        if (words.size() < 4) return;
        const Integer record = std::stoi(words[1]);
        const int field = FieldIndex(words[2]);
        if (field < 0) return;
        TQuery query(nullptr);
        query.SetDatabaseName(FFolder->Path());
        query.SQL().SetText(String("UPDATE Customers SET ") + FieldNames[field] + " = '" + words[3] +
                            "' WHERE Id = " + std::to_string(record));
        query.ExecSQL();
        auto it = FRows.find(record);
        if (it != FRows.end()) it->second.Values[field] = words[3];
        FChangedElsewhere.insert(record);
        return;
    }
}

// The Place cell is clicked already; its lookup opens (F2 when the click
// left it closed), drops its list down and takes the city named with Enter.
// The city's key goes into the row at once: it is typed for the row's record.
void TModelRun::PickCity(const std::vector<String>& words) {
    const int code = CityCode(words[3]);
    if (code == 0) return;
    if (!FGrid->IsEditorOpen()) Press(VK_F2);
    auto* lookup = dynamic_cast<TQzDbLookupComboBox*>(FForm->ActiveControl());
    const Integer record = FocusedRecord();
    if (!lookup || !lookup->Focused() || FGrid->FocusedColumnIndex() != PlaceColumn || record < 0) return;
    auto droppedDown = [lookup] { return lookup->DropDownWindow() && lookup->DropDownWindow()->Visible(); };
    // A click on a lookup already open may have dropped its list down.
    if (!droppedDown()) {
        FDriver->Display().KeyDown(VK_MENU);
        Press(VK_DOWN);
        FDriver->Display().KeyUp(VK_MENU);
        TDriver::Settle();
    }
    // A lookup that cannot change its record keeps its list closed: the
    // arrows would move the grid's row.
    if (!droppedDown()) return;
    for (int i = 0; i < CityCount; ++i) Press(VK_UP);
    for (int i = 1; i < code; ++i) Press(VK_DOWN);
    Press(VK_RETURN);
    if (FocusedRecord() != record || lookup->Text() != words[3]) return;
    const String key = std::to_string(code);
    Allow(record, CityCodeField, key, srcGrid);
    FEditor = {true, true, record, CityCodeField, key};
    FPicked = {record, key};
}

// The row a city was picked in is left: its record holds the city. Escape
// gives the pick up, and so may any step outside the grid.
void TModelRun::SettlePick(const String& step) {
    if (FPicked.first < 0) return;
    const std::vector<String> words = Words(step);
    const String verb = words.empty() ? String() : words[0];
    const bool inGrid = (verb == "Key" && words.size() > 1 && words[1] != "Escape") || verb == "Click" ||
                        verb == "Pick" || verb == "Type";
    if (inGrid && FocusedRecord() == FPicked.first) return;
    if (inGrid && FErrors.empty() && FPicked.first > 0)
        FMustHold.push_back({FPicked.first, CityCodeField, FPicked.second});
    FPicked = {-1, String()};
}

// Into the rich edit as a click does, its editor opened as its popup's
// Editor entry opens it, the text typed at the end of the copy, then Ok or
// Cancel. Ok gives the copy to the record current when the editor opened.
void TModelRun::RunNotesEditor(const String& typed, bool ok) {
    FDriver->TypeInto("Form1/Notes", "");
    TDriver::Settle();
    // A grid that refused its editor's value keeps the focus.
    if (!FNotes->Focused()) return;
    const Integer record = CurrentRecord();
    bool opened = false;
    String copied;
    WhenActive<TFrRichEditE>([&](TFrRichEditE& editor) {
        opened = true;
        TDriver::Settle();
        TQzRichEdit* copy = editor.InnerRichEdit();
        copy->SetFocus();
        copy->SetSelStart(int(copy->Document().Length()));
        FDriver->Display().TypeText(typed);
        TDriver::Settle();
        copied = WithoutLastLineBreak(copy->Text());
        TQzBitBtn* button = ok ? editor.OkButton() : editor.CancelButton();
        const TPoint at = button->ClientToScreen(TPoint{button->Width() / 2, button->Height() / 2});
        FDriver->Display().MouseMove(at.X, at.Y);
        FDriver->Display().MouseDown();
        FDriver->Display().MouseUp();
        TDriver::Settle();
    });
    FNotes->RunPopupAction(tmlEditor);
    Screen->OnActiveFormChange = nullptr;
    TDriver::Settle();
    if (!opened || !ok || record < 0) return;
    Allow(record, NotesField, copied, srcEdit);
    FLastNotes = {record, copied};
}

String TModelRun::Check() {
    String fault;
    auto note = [&fault](const String& text) {
        if (fault.empty()) fault = text;
    };
    for (const String& error : FErrors)
        if (error != RefusalMessage) note("unexpected error box: \"" + error + "\"");
    for (const String& box : FBoxes)
        if (box != DeleteQuestion && box != CancelQuestion) note("unexpected message box: \"" + box + "\"");
    FErrors.clear();
    FBoxes.clear();

    const std::map<Integer, TStoredRow> stored = StoredRows();
    // The store numbers a new record one past the highest number stored: a
    // record posted after the last one was deleted takes its number again.
    for (const Integer record : FDeletedNow) {
        auto found = stored.find(record);
        if (found == stored.end() || record != stored.rbegin()->first || !FRows.count(record)) continue;
        bool asNew = true;
        for (int f = 0; f < FieldCount; ++f)
            asNew = asNew && (found->second.Values[f].empty() || Allowed(NewRecord, f, found->second.Values[f]));
        if (!asNew) continue;
        FRows.erase(record);
        FMustBeGone.erase(record);
    }
    FDeletedNow.clear();
    for (auto it = FRows.begin(); it != FRows.end();) {
        const Integer record = it->first;
        auto found = stored.find(record);
        if (found == stored.end()) {
            if (!FDeletable.count(record)) note("record " + std::to_string(record) + " vanished");
            it = FRows.erase(it);
            continue;
        }
        for (int f = 0; f < FieldCount; ++f) {
            const String& value = found->second.Values[f];
            if (value == it->second.Values[f]) continue;
            if (Allowed(record, f, value)) {
                it->second.Values[f] = value;
                continue;
            }
            note("wrong value: record " + std::to_string(record) + " " + FieldNames[f] + " stored \"" + value +
                 "\", expected \"" + it->second.Values[f] + "\" or a value typed for it");
        }
        ++it;
    }
    for (const auto& [record, row] : stored) {
        if (FRows.count(record)) continue;
        for (int f = 0; f < FieldCount; ++f)
            if (!row.Values[f].empty() && !Allowed(NewRecord, f, row.Values[f]))
                note("wrong value: new record " + std::to_string(record) + " " + FieldNames[f] + " stored \"" +
                     row.Values[f] + "\", typed for another record or never");
        FRows[record] = row;
        for (TMustHold& must : FMustHold)
            if (must.Record == NewRecord) must.Record = record;
        // The new record the data edit's text was typed for is stored: a
        // record inserted next is another one.
        if (FLastEdit.first == NewRecord) FLastEdit = {-1, String()};
        if (FLastNotes.first == NewRecord) FLastNotes = {-1, String()};
    }
    for (const Integer record : FMustBeGone)
        if (FRows.count(record)) note("lost delete: record " + std::to_string(record) + " is still stored");
    for (const TMustHold& must : FMustHold) {
        auto it = FRows.find(must.Record);
        const String value = it == FRows.end() ? String("(no record)") : it->second.Values[must.Field];
        if (value != must.Value)
            note("lost value: record " + std::to_string(must.Record) + " " + FieldNames[must.Field] + " stored \"" +
                 value + "\", typed \"" + must.Value + "\"");
    }
    FMustBeGone.clear();
    FMustHold.clear();

    // The editor the grid shows now.
    if (!FGrid->IsEditorOpen()) {
        FEditor = {};
    } else {
        const Integer record = FocusedRecord();
        const int field = static_cast<int>(FGrid->FocusedColumnIndex()) - 1;
        if (!FEditor.Open || FEditor.Record != record || FEditor.Field != field ||
            (FEditor.Typed && !FGrid->EditorModified()))
            FEditor = {true, false, record, field, String()};
    }
    return fault;
}

String TModelRun::RandomStep(std::mt19937_64& random, TModelMix mix) {
    auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<std::uint64_t>(n)); };
    const String number = std::to_string(FStepIndex + 1);
    const bool full = mix == TModelMix::Full;
    struct TWeight {
        const char* Kind;
        int Weight;
        bool SafeDirect;
        bool SafeHeld;
    };
    // Safe: sound today in the grid showing a window of the records
    // (Direct), in the grids holding every record (Held).
    const TWeight weights[] = {
        {"Type", 22, true, true},      {"Key F2", 5, true, true},   {"Key Enter", 6, true, true},
        {"Key Escape", 6, true, true}, {"Key Tab", 5, true, true},  {"Key Up", 8, true, true},
        {"Key Down", 8, true, true},   {"Click", 9, true, true},    {"Wheel", 3, true, true},
        {"Bar", 3, true, true},        {"Nav Move", 6, true, true}, {"Nav Insert", 2, true, true},
        {"Nav Delete", 1, true, true}, {"Nav Post", 4, true, true}, {"Nav Cancel", 3, true, true},
        {"Edit", 6, true, true},       {"Other", 3, true, true},    {"Key Left", 3, true, true},
        {"Key Right", 3, true, true},  {"Pick", 5, true, true},     {"Editor", 4, true, true},
    };
    const bool direct = FTarget == TModelTarget::DirectGrid;
    auto drawn = [&](const TWeight& w) { return full || (direct ? w.SafeDirect : w.SafeHeld); };
    int total = 0;
    for (const TWeight& w : weights)
        if (drawn(w)) total += w.Weight;
    for (;;) {
        int draw = pick(total);
        const TWeight* chosen = nullptr;
        for (const TWeight& w : weights) {
            if (!drawn(w)) continue;
            if (draw < w.Weight) {
                chosen = &w;
                break;
            }
            draw -= w.Weight;
        }
        const String kind = chosen->Kind;
        if (kind == "Type") {
            // Typing over an editor opened without typing is left out: whether
            // its text is replaced is no question of where it is stored.
            if (FGrid->IsEditorOpen() && !FEditor.Typed) continue;
            const Integer col = FGrid->FocusedColumnIndex();
            if (col != 1 && col != 2) continue;
            const char* const words[] = {"Rome", "Oslo", "Nice", "Brest", "Metz"};
            if (pick(7) == 0) return String("Type ") + RefusedValue;
            return String("Type ") + words[pick(5)] + number;
        }
        if (kind == "Click") return String("Click ") + ColumnNames[1 + pick(3)] + " " + std::to_string(pick(10));
        if (kind == "Pick") return "Pick Place " + std::to_string(pick(10)) + " " + CityNames[pick(CityCount)];
        if (kind == "Editor") return String("Editor Notes") + number + (pick(3) ? " Ok" : " Cancel");
        if (kind == "Wheel") return pick(3) ? "Wheel Down" : "Wheel Up";
        if (kind == "Bar") return pick(3) ? "Bar Down" : "Bar Up";
        if (kind == "Nav Move") {
            const char* const moves[] = {"First", "Prior", "Next", "Last"};
            return String("Nav ") + moves[pick(4)];
        }
        if (kind == "Edit") {
            const char* const words[] = {"Anna", "Bert", "Cleo"};
            return String("Edit ") + words[pick(3)] + number;
        }
        if (kind == "Other") {
            // A row nobody is editing: a change under a typed row would be a
            // real conflict, which the store refuses.
            std::vector<Integer> records;
            for (const auto& [record, row] : FRows)
                if (!HasTypedValues(record) && record != CurrentRecord() && record != FocusedRecord())
                    records.push_back(record);
            if (records.empty()) continue;
            return "Other " + std::to_string(records[static_cast<size_t>(pick(static_cast<int>(records.size())))]) +
                   " " + FieldNames[pick(2)] + " Far" + number;
        }
        return kind;
    }
}

}  // namespace

const char* ModelTargetName(TModelTarget target) {
    switch (target) {
        case TModelTarget::DirectGrid: return "DirectGrid";
        case TModelTarget::LoadedDbGrid: return "LoadedDbGrid";
        case TModelTarget::MemoryGrid: return "MemoryGrid";
    }
    return "?";
}

TModelOutcome RunModelSteps(TModelTarget target, const std::vector<String>& steps,
                            const std::function<void(const String&)>& trace) {
    TModelOutcome outcome;
    TModelRun run(target);
    for (size_t i = 0; i < steps.size(); ++i) {
        outcome.Steps.push_back(steps[i]);
        const String fault = run.Step(steps[i]);
        if (trace) trace(steps[i] + ": " + run.Describe() + (fault.empty() ? String() : "\n  FAULT " + fault));
        if (!fault.empty()) {
            outcome.Failed = true;
            outcome.Step = i;
            outcome.Fault = fault;
            return outcome;
        }
    }
    return outcome;
}

TModelOutcome RunRandomModelSteps(TModelTarget target, std::uint64_t seed, size_t count, TModelMix mix) {
    TModelOutcome outcome;
    std::mt19937_64 random(seed);
    TModelRun run(target);
    for (size_t i = 0; i < count; ++i) {
        const String step = run.RandomStep(random, mix);
        outcome.Steps.push_back(step);
        const String fault = run.Step(step);
        if (!fault.empty()) {
            outcome.Failed = true;
            outcome.Step = i;
            outcome.Fault = fault;
            return outcome;
        }
    }
    return outcome;
}

TModelOutcome ShrinkModelSteps(TModelTarget target, const TModelOutcome& failing) {
    const String kind = failing.Fault.substr(0, failing.Fault.find(':'));
    auto fails = [&](const std::vector<String>& steps) {
        const TModelOutcome outcome = RunModelSteps(target, steps);
        return outcome.Failed && outcome.Fault.substr(0, outcome.Fault.find(':')) == kind;
    };
    std::vector<String> steps(failing.Steps.begin(), failing.Steps.begin() + static_cast<long>(failing.Step) + 1);
    // Chunks first, halving, then single steps, until nothing more can go.
    for (size_t chunk = std::max<size_t>(steps.size() / 2, 1);; chunk = std::max<size_t>(chunk / 2, 1)) {
        bool dropped = false;
        for (size_t start = 0; start < steps.size();) {
            std::vector<String> shorter = steps;
            shorter.erase(shorter.begin() + static_cast<long>(start),
                          shorter.begin() + static_cast<long>(std::min(start + chunk, steps.size())));
            if (!shorter.empty() && fails(shorter)) {
                steps = shorter;
                dropped = true;
            } else {
                start += chunk;
            }
        }
        if (chunk == 1 && !dropped) break;
    }
    // A shorter run may fail earlier than its last step.
    TModelOutcome last = RunModelSteps(target, steps);
    if (last.Failed) last.Steps.resize(last.Step + 1);
    return last;
}

String ReplayTable(TModelTarget target, const std::vector<String>& steps) {
    String table = String("    {\"name\", TModelTarget::") + ModelTargetName(target) + ",\n     {";
    for (size_t i = 0; i < steps.size(); ++i) table += (i ? ", \"" : "\"") + steps[i] + "\"";
    return table + "}},\n";
}
