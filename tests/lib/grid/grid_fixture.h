#pragma once
// What the grid model tests share: a fresh headless window system and the
// library started, and in-memory grids on a form that goes with the test.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "lib/foundation/runtime/library_startup.h"
#include "lib/grid/grid_bands.h"
#include "lib/grid/grid_data.h"
#include "lib/grid/grid_settings.h"
#include "lib/grid/memory_grid.h"
#include "platform/controls/core/form.h"
#include "platform/windows/headless_backend.h"

class GridTest : public ::testing::Test {
protected:
    void SetUp() override {
        UseHeadlessBackend();
        InitializeQzMain();
        Form.reset(CreateNewForm<TForm>(nullptr));
    }
    void TearDown() override { Form.reset(); }

    // A grid on the test's form, named Grid1, Grid2...
    TQzGrid* NewGrid() {
        auto* grid = new TQzGrid(Form.get());
        grid->SetName("Grid" + std::to_string(++FGridCount));
        return grid;
    }
    // A grid with one column of each given type, built.
    TQzGrid* GridWithColumns(std::initializer_list<TQzDataType> types) {
        TQzGrid* grid = NewGrid();
        for (TQzDataType type : types) grid->Columns()->Add()->SetDataType(type);
        grid->Rebuild();
        return grid;
    }

    // A grid of one column of the type, one row per value.
    TQzGrid* GridWithValues(TQzDataType type, const std::vector<Variant>& values) {
        TQzGrid* grid = GridWithColumns({type});
        const Integer id = grid->Columns()->Items(0)->Id();
        grid->BeginGridUpdate();
        for (const Variant& value : values) grid->Root()->AddChild()->SetValue(id, value);
        grid->EndGridUpdate();
        return grid;
    }

    std::unique_ptr<TForm> Form;

private:
    int FGridCount = 0;
};
