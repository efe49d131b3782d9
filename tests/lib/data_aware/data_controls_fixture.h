#pragma once
// What the data-aware control tests share: the invoicing tables in a
// database of their own on the engine under test, a fresh headless window
// system with the library started, forms freed before the database goes,
// keys typed into the focused control, and the database read back directly
// after each step.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "lib/application/application.h"
#include "lib/foundation/privileges/privileges_item.h"
#include "lib/foundation/privileges/privileges_package.h"
#include "lib/foundation/privileges/privileges_reference.h"
#include "lib/foundation/runtime/library_startup.h"
#include "platform/controls/core/application.h"
#include "platform/controls/core/form.h"
#include "platform/data/data_source.h"
#include "platform/data/table.h"
#include "platform/rtl/clock.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/keys.h"
#include "platform/windows/headless_backend.h"
#include "platform/windows/windows.h"
#include "tests/platform/data/engine_fixture.h"

class DataControlsTest : public InvoicingTables {
protected:
    void SetUp() override {
        InvoicingTables::SetUp();
        Display = &UseHeadlessBackend();
        InitializeQzMain();
        // Each test's clock starts long after the last one's: what a test typed
        // into the program's lookup search is over by then.
        static UInt64 testStart = 0;
        testStart += 10'000'000;
        Now = testStart;
        SetTickCountSource([this] { return Now; });
        Application->OnException = [this](TObject*, Exception* e) { Errors.push_back(e->Message()); };
    }
    void TearDown() override {
        for (auto it = Forms.rbegin(); it != Forms.rend(); ++it) delete *it;
        Forms.clear();
        Application->OnException = nullptr;
        SetTickCountSource(nullptr);
        InvoicingTables::TearDown();
    }

    // A borderless form, shown and active; it owns the tables and sources made on it.
    TForm* NewForm(int width = 400, int height = 300) {
        TForm* form = CreateNewForm<TForm>(nullptr);
        Forms.push_back(form);
        form->SetBorderStyle(bsNone);
        form->SetBounds(100, 100, width, height);
        form->Show();
        Settle();
        return form;
    }

    // The active application; it goes after every form.
    TQzCApplication* UseApplication() {
        TForm* owner = CreateNewForm<TForm>(nullptr);
        Forms.insert(Forms.begin(), owner);
        return new TQzCApplication(owner);
    }
    // An application whose privilege 1 is at `level`; a read-only control stays enabled.
    void UsePrivilege(Integer level) {
        TQzCApplication* application = UseApplication();
        application->Privileges()->SetReadStateDisableControl(false);
        application->Privileges()->AddItem(1);
        application->Privileges()->FindById(1)->SetLevel(level);
    }
    TForm* NewFormWithPrivilege(Integer level) {
        UsePrivilege(level);
        return NewForm();
    }

    // An open table of the database, ordered by its primary key.
    TTable* OpenTable(TComponent* owner, const String& name) {
        auto* table = new TTable(owner);
        table->SetDatabaseName(TestAlias);
        table->SetTableName(name);
        table->Open();
        return table;
    }
    TDataSource* SourceOf(TComponent* owner, TDataSet* dataSet) {
        auto* source = new TDataSource(owner);
        source->SetDataSet(dataSet);
        return source;
    }

    template <class T>
    T* NewControl(TWinControl* parent, TDataSource* source, const String& field, int top = 20) {
        auto* control = new T(parent);
        control->SetParent(parent);
        control->SetBounds(120, top, 160, 21);
        control->SetDataSource(source);
        control->SetDataField(field);
        Settle();
        return control;
    }

    void Focus(TWinControl* control) {
        control->SetFocus();
        Settle();
    }
    void Type(const String& text) {
        Display->TypeText(text);
        Settle();
    }
    void Press(Word key) {
        Display->KeyDown(key);
        Display->KeyUp(key);
        Settle();
    }
    void PressWith(Word modifier, Word key) {
        Display->KeyDown(modifier);
        Press(key);
        Display->KeyUp(modifier);
        Settle();
    }
    static void Settle() { ProcessPendingMessages(); }

    static String TestOutputFile(const char* name) {
        const char* folder = std::getenv("QZ_TEST_OUTPUT");
        return ((folder ? std::filesystem::path(folder) : std::filesystem::temp_directory_path()) / name).string();
    }

    UInt64 Now = 0;
    THeadlessBackend* Display = nullptr;
    std::vector<TCustomForm*> Forms;
    std::vector<String> Errors;
};

// The message of what `action` raises; "(nothing raised)" when it does not.
template <class F>
String RaisedBy(F action) {
    try {
        action();
    } catch (const Exception& e) {
        return e.Message();
    }
    return "(nothing raised)";
}
