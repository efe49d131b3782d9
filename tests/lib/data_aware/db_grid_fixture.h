#pragma once
// What the data-aware grid tests share: an SQLite table of customers in a
// folder of the test's own, a shown form "Form1" holding the grid "DbGrid1"
// on it with the focus, keys pressed through the test driver, the errors the
// application reports, and the table's contents read afresh through a
// second data set.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "lib/data_aware/db_grid.h"
#include "lib/foundation/runtime/library_startup.h"
#include "platform/controls/core/application.h"
#include "platform/controls/core/form.h"
#include "platform/data/data_source.h"
#include "platform/data/field_defs.h"
#include "platform/data/fields.h"
#include "platform/data/query.h"
#include "platform/data/table.h"
#include "platform/rtl/keys.h"
#include "platform/windows/headless_backend.h"
#include "tests/lib/grid/grid_test_folder.h"
#include "tests/support/driver.h"

class DbGridTest : public ::testing::Test {
protected:
    void SetUp() override {
        UseHeadlessBackend();
        InitializeQzMain();
        Form.reset(CreateNewForm<TForm>(nullptr));
        Form->SetName("Form1");
        Form->SetBorderStyle(bsNone);
        Form->SetBounds(50, 50, 480, 320);
        Application->OnException = [this](TObject*, Exception* e) { Errors.push_back(e->Message()); };
        Folder = std::make_unique<TGridTestFolder>("db-grid");
        Customers = std::make_unique<TTable>(nullptr);
        Customers->SetDatabaseName(Folder->Path());
        Customers->SetTableName("Customers.db");
        Customers->FieldDefs().Add("Id", ftAutoInc);
        Customers->FieldDefs().Add("Name", ftString, 30);
        Customers->FieldDefs().Add("City", ftString, 20);
        Customers->IndexDefs().Add("", "Id", {ixPrimary});
        Customers->IndexDefs().Add("ByName", "Name", {ixUnique});
        Customers->CreateTable();
        Customers->Open();
        Source = std::make_unique<TDataSource>(nullptr);
        Source->SetDataSet(Customers.get());
    }
    void TearDown() override {
        Application->OnException = nullptr;
        Driver.reset();
        Form.reset();
        Source.reset();
        Customers.reset();
        Folder.reset();
    }

    // Customers "Customer 01" .. in the given cities, one after another.
    void AddCustomers(Integer count, std::initializer_list<const char*> cities = {"Lyon", "Paris", "Nantes"}) {
        std::vector<const char*> names(cities);
        Customers->DisableControls();
        for (Integer i = 1; i <= count; ++i) {
            Customers->Append();
            Customers->FieldByName("Name")->SetAsString(CustomerName(i));
            Customers->FieldByName("City")->SetAsString(names[static_cast<size_t>(i - 1) % names.size()]);
            Customers->Post();
        }
        Customers->EnableControls();
        Customers->First();
    }
    // Every customer gone, and every control of the form but the data set's.
    void StartAfresh() {
        Driver.reset();
        while (Form->ControlCount() > 0) delete Form->Controls(0);
        Customers->Cancel();
        Customers->First();
        while (!Customers->Eof()) Customers->Delete();
        Errors.clear();
    }
    static String CustomerName(Integer i) {
        return i < 10 ? "Customer 0" + std::to_string(i) : "Customer " + std::to_string(i);
    }

    // The grid on the shown form, bound to the customers, with the focus.
    TQzDbGrid* ShownGrid(Integer height = 200) {
        auto* grid = new TQzDbGrid(Form.get());
        grid->SetName("DbGrid1");
        grid->SetParent(Form.get());
        grid->SetBounds(10, 10, 440, height);
        grid->SetDataSource(Source.get());
        Driver = std::make_unique<TDriver>(*Form);
        Driver->TypeInto("Form1/DbGrid1", "");
        return grid;
    }

    void Press(Word key, TShiftState shift = {}) {
        THeadlessBackend& display = Driver->Display();
        if (shift.Contains(ssCtrl)) display.KeyDown(VK_CONTROL);
        if (shift.Contains(ssShift)) display.KeyDown(VK_SHIFT);
        display.KeyDown(key);
        display.KeyUp(key);
        if (shift.Contains(ssShift)) display.KeyUp(VK_SHIFT);
        if (shift.Contains(ssCtrl)) display.KeyUp(VK_CONTROL);
        TDriver::Settle();
    }
    void Type(const String& text) {
        Driver->Display().TypeText(text);
        TDriver::Settle();
    }
    // Clicks the middle of a cell, with Ctrl or Shift held as asked.
    void ClickCell(TQzDbGrid* grid, Integer col, Integer row, TShiftState shift = {}) {
        THeadlessBackend& display = Driver->Display();
        if (shift.Contains(ssCtrl)) display.KeyDown(VK_CONTROL);
        if (shift.Contains(ssShift)) display.KeyDown(VK_SHIFT);
        const TQzGridColumnGeometry& column = grid->ColumnGeometry(col);
        const TQzGridNodeGeometry& node = grid->RowGeometry(row);
        Driver->Click("Form1/DbGrid1", TPoint{(column.Left + column.Right) / 2, (node.Top + node.Bottom) / 2});
        if (shift.Contains(ssShift)) display.KeyUp(VK_SHIFT);
        if (shift.Contains(ssCtrl)) display.KeyUp(VK_CONTROL);
        TDriver::Settle();
    }

    static String CellText(TQzDbGrid* grid, Integer col, Integer row) {
        Variant value;
        grid->Columns()->Items(col)->GetValue(grid->NodeAtRowIndex(row), value);
        return VarIsNull(value) || VarIsEmpty(value) ? String("<null>") : value.AsString();
    }
    // The names the grid's rows show, top to bottom.
    static std::vector<String> ShownNames(TQzDbGrid* grid) {
        std::vector<String> names;
        for (Integer row = 0; row < grid->Root()->Count(); ++row) names.push_back(CellText(grid, 1, row));
        return names;
    }
    // The stored names in key order, through a data set of their own.
    std::vector<String> StoredNames() {
        TQuery query(nullptr);
        query.SetDatabaseName(Folder->Path());
        query.SQL().SetText("SELECT Name FROM Customers ORDER BY Id");
        query.Open();
        std::vector<String> names;
        for (; !query.Eof(); query.Next()) names.push_back(query.FieldByName("Name")->AsString());
        return names;
    }
    // Every stored record as "Name/City", in key order.
    std::vector<String> StoredRows() {
        TQuery query(nullptr);
        query.SetDatabaseName(Folder->Path());
        query.SQL().SetText("SELECT Name, City FROM Customers ORDER BY Id");
        query.Open();
        std::vector<String> rows;
        for (; !query.Eof(); query.Next())
            rows.push_back(query.FieldByName("Name")->AsString() + "/" + query.FieldByName("City")->AsString());
        return rows;
    }
    String CurrentName() const { return Customers->FieldByName("Name")->AsString(); }

    std::unique_ptr<TForm> Form;
    std::unique_ptr<TGridTestFolder> Folder;
    std::unique_ptr<TTable> Customers;
    std::unique_ptr<TDataSource> Source;
    std::unique_ptr<TDriver> Driver;
    std::vector<String> Errors;
};
