#pragma once
// What the keyboard and editor tests share: a shown form "Form1" holding one
// grid "Grid1" with its rows and the focus, keys pressed through the test
// driver with their modifiers, and the errors the application reports.
#include <memory>
#include <vector>

#include "platform/controls/core/application.h"
#include "platform/rtl/keys.h"
#include "tests/lib/grid/grid_fixture.h"
#include "tests/support/driver.h"

class GridKeysTest : public GridTest {
protected:
    void SetUp() override {
        GridTest::SetUp();
        Form->SetName("Form1");
        Form->SetBorderStyle(bsNone);
        Form->SetBounds(50, 50, 480, 320);
        Application->OnException = [this](TObject*, Exception* e) { Errors.push_back(e->Message()); };
    }
    void TearDown() override {
        Application->OnException = nullptr;
        Driver.reset();
        GridTest::TearDown();
    }

    // One column of each type, one row per list of values, on the shown
    // form, with the focus.
    TQzGrid* ShownGrid(std::initializer_list<TQzDataType> types, const std::vector<std::vector<Variant>>& rows) {
        TQzGrid* grid = GridWithColumns(types);
        grid->SetParent(Form.get());
        grid->SetBounds(10, 10, 440, 280);
        grid->BeginGridUpdate();
        for (const std::vector<Variant>& values : rows) {
            TQzGridNode* node = grid->Root()->AddChild();
            for (size_t i = 0; i < values.size() && Integer(i) < grid->Columns()->Count(); ++i)
                node->SetValue(grid->Columns()->Items(Integer(i))->Id(), values[i]);
        }
        grid->EndGridUpdate();
        Driver = std::make_unique<TDriver>(*Form);
        Driver->TypeInto("Form1/" + grid->Name(), "");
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
    static String CellText(TQzGrid* grid, Integer col, Integer row) {
        Variant value;
        grid->Columns()->Items(col)->GetValue(grid->NodeAtRowIndex(row), value);
        return VarIsNull(value) ? String("<null>") : value.AsString();
    }

    std::unique_ptr<TDriver> Driver;
    std::vector<String> Errors;
};
