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
// every value typed for the record.
#include <algorithm>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <sstream>

#include "lib/application/application.h"
#include "lib/data_aware/db_edit.h"
#include "lib/data_aware/db_grid.h"
#include "lib/data_aware/db_navigator.h"
#include "lib/entry/edit.h"
#include "lib/foundation/packages/language_package.h"
#include "lib/foundation/runtime/library_startup.h"
#include "lib/foundation/runtime/message_boxes.h"
#include "lib/foundation/runtime/mouse_wheel.h"
#include "lib/grid/grid_column.h"
#include "lib/grid/memory_grid.h"
#include "platform/controls/core/application.h"
#include "platform/controls/core/form.h"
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

namespace {

const char* const FieldNames[] = {"Name", "City"};
const char* const NavigatorButtons[] = {"State",  "First",  "Prior", "Next", "Last",   "Insert",
                                        "Append", "Delete", "Edit",  "Post", "Cancel", "Refresh"};
const char* const DeleteQuestion = "Are you sure you want to delete this record?";
const char* const CancelQuestion = "Do you want to cancel the changes?";
// The store refuses to delete a row changed since the data set read it.
const char* const ChangedElsewhere = "Record was changed or deleted by another user.";
constexpr Integer NewRecord = 0;
constexpr Integer InitialRecords = 14;

struct TStoredRow {
    String Values[2];
};

std::vector<String> Words(const String& step) {
    std::istringstream in(step);
    std::vector<String> words;
    for (String word; in >> word;) words.push_back(word);
    return words;
}

int FieldIndex(const String& name) {
    for (int f = 0; f < 2; ++f)
        if (name == FieldNames[f]) return f;
    return -1;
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
        text += ", edit \"" + FNameEdit->Text() + "\"";
        return text;
    }

    // A step a user could take now, drawn from the generator.
    String RandomStep(std::mt19937_64& random, TModelMix mix);

private:
    void Build();
    void Perform(const String& step);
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
        for (int f = 0; f < 2; ++f) {
            FEditValues.erase({record, f});
            if (gridValues) FGridValues.erase({record, f});
        }
        if (FLastEdit.first == record) FLastEdit = {-1, String()};
    }
    bool Allowed(Integer record, int field, const String& value) const {
        for (const auto* values : {&FGridValues, &FEditValues}) {
            auto it = values->find({record, field});
            if (it != values->end() && it->second.count(value)) return true;
        }
        return false;
    }
    bool HasTypedValues(Integer record) const {
        for (int f = 0; f < 2; ++f)
            for (const auto* values : {&FGridValues, &FEditValues}) {
                auto it = values->find({record, f});
                if (it != values->end() && !it->second.empty()) return true;
            }
        return false;
    }

    std::map<Integer, TStoredRow> StoredRows() const {
        TQuery query(nullptr);
        query.SetDatabaseName(FFolder->Path());
        query.SQL().SetText("SELECT Id, Name, City FROM Customers ORDER BY Id");
        query.Open();
        std::map<Integer, TStoredRow> rows;
        for (; !query.Eof(); query.Next())
            rows[query.FieldByName("Id")->AsInteger()] = {
                {query.FieldByName("Name")->AsString(), query.FieldByName("City")->AsString()}};
        return rows;
    }

    TModelTarget FTarget;
    std::unique_ptr<TGridTestFolder> FFolder;
    std::unique_ptr<TTable> FCustomers;
    std::unique_ptr<TDataSource> FSource;
    std::unique_ptr<TForm> FAppOwner;
    std::unique_ptr<TForm> FForm;
    TQzCustomGrid* FGrid = nullptr;
    TQzDbNavigator* FNav = nullptr;
    TQzDbEdit* FNameEdit = nullptr;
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
    FCustomers = std::make_unique<TTable>(nullptr);
    FCustomers->SetDatabaseName(FFolder->Path());
    FCustomers->SetTableName("Customers.db");
    FCustomers->FieldDefs().Add("Id", ftAutoInc);
    FCustomers->FieldDefs().Add("Name", ftString, 30);
    FCustomers->FieldDefs().Add("City", ftString, 20);
    FCustomers->IndexDefs().Add("", "Id", {ixPrimary});
    FCustomers->CreateTable();
    FCustomers->Open();
    const char* const cities[] = {"Lyon", "Paris", "Nantes"};
    for (Integer i = 1; i <= InitialRecords; ++i) {
        FCustomers->Append();
        FCustomers->FieldByName("Name")->SetAsString((i < 10 ? "Customer 0" : "Customer ") + std::to_string(i));
        FCustomers->FieldByName("City")->SetAsString(cities[(i - 1) % 3]);
        FCustomers->Post();
    }
    FCustomers->First();
    FSource = std::make_unique<TDataSource>(nullptr);
    FSource->SetDataSet(FCustomers.get());
    FRows = StoredRows();

    FForm.reset(CreateNewForm<TForm>(nullptr));
    FForm->SetName("Form1");
    FForm->SetBorderStyle(bsNone);
    FForm->SetBounds(40, 40, 520, 300);
    if (FTarget == TModelTarget::MemoryGrid) {
        auto* grid = new TQzGrid(FForm.get());
        FGrid = grid;
        grid->SetName("Grid1");
        grid->SetParent(FForm.get());
        grid->SetBounds(10, 10, 330, 200);
        for (const char* field : {"Id", "Name", "City"}) {
            TQzGridColumn* column = grid->Columns()->Add();
            column->SetCaption(field);
            column->SetFieldName(field);
        }
        grid->SetDataSource(FSource.get());
        grid->LoadFromDataSet(FCustomers.get());
    } else {
        auto* grid = new TQzDbGrid(FForm.get());
        FGrid = grid;
        grid->SetName("Grid1");
        grid->SetParent(FForm.get());
        grid->SetBounds(10, 10, 330, 200);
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
    FNameEdit->SetBounds(350, 10, 150, 21);
    FNameEdit->SetDataSource(FSource.get());
    FNameEdit->SetDataField("Name");
    FDriver = std::make_unique<TDriver>(*FForm);
    FDriver->TypeInto("Form1/Grid1", "");
    TDriver::Settle();
    // The key is the store's to give.
    if (FGrid->Columns()->Count() > 0) FGrid->Columns()->Items(0)->SetReadOnly(true);
    FErrors.clear();
    FBoxes.clear();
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
                                           : VK_DOWN;
        Press(key);
        if (key == VK_ESCAPE) {
            const auto* edit = dynamic_cast<const TQzCustomEdit*>(FGrid->EditorControl());
            if (editorBefore.Open && editorBefore.Typed &&
                (!FGrid->IsEditorOpen() || !FGrid->EditorModified() || (edit && !edit->Modified()))) {
                // The editor takes its text back.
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
    if (verb == "Click") {
        const int field = FieldIndex(arg);
        const Integer row = ShownRow(words.size() > 2 ? std::stoi(words[2]) : 0);
        if (field < 0 || row < 0) return;
        ClickCell(field + 1, row);
        if (editorBefore.Open && editorBefore.Typed && editorBefore.Text != RefusedValue && editorBefore.Record > 0 &&
            FocusedRecord() != editorBefore.Record)
            FMustHold.push_back({editorBefore.Record, editorBefore.Field, editorBefore.Text});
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
        FDriver->Click("Form1/Nav/" + arg);
        TDriver::Settle();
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
        // Whatever the button did, the data edit's text was written or
        // dropped with the record it was typed for.
        FLastEdit = {-1, String()};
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
        for (int f = 0; f < 2; ++f)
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
        for (int f = 0; f < 2; ++f) {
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
        for (int f = 0; f < 2; ++f)
            if (!row.Values[f].empty() && !Allowed(NewRecord, f, row.Values[f]))
                note("wrong value: new record " + std::to_string(record) + " " + FieldNames[f] + " stored \"" +
                     row.Values[f] + "\", typed for another record or never");
        FRows[record] = row;
        if (FMustHold.size() && FMustHold.back().Record == NewRecord) FMustHold.back().Record = record;
        // The new record the data edit's text was typed for is stored: a
        // record inserted next is another one.
        if (FLastEdit.first == NewRecord) FLastEdit = {-1, String()};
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
        {"Edit", 6, true, true},       {"Other", 3, true, true},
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
        if (kind == "Click") return String("Click ") + FieldNames[pick(2)] + " " + std::to_string(pick(10));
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
