// A grid of 50 columns made in code on a shown form, one column after the
// other, each given a caption, a data type and a width, as a program builds
// its grid before it has rows; then freed. Beside it the same grid with its
// columns added inside one grid update, which rebuilds once at its end: what
// the grid does for each column beyond that is its own cost.
#include <benchmark/benchmark.h>

#include <memory>

#include "lib/foundation/runtime/library_startup.h"
#include "lib/grid/grid_column.h"
#include "lib/grid/memory_grid.h"
#include "platform/controls/core/form.h"
#include "platform/windows/headless_backend.h"
#include "platform/windows/windows.h"

namespace {

constexpr int ColumnCount = 50;

// A shown form the grids are made on, made once.
TForm& ColumnsForm() {
    static std::unique_ptr<TForm> form = [] {
        UseHeadlessBackend();
        InitializeQzMain();
        std::unique_ptr<TForm> made(CreateNewForm<TForm>(nullptr));
        made->SetBorderStyle(bsNone);
        made->SetBounds(0, 0, 1280, 720);
        made->Show();
        ProcessPendingMessages();
        return made;
    }();
    return *form;
}

void AddBenchColumns(TQzGrid& grid) {
    static const TQzDataType types[] = {dtyString, dtyInteger, dtyCurrency, dtyDateTime, dtyDouble};
    for (int i = 0; i < ColumnCount; ++i) {
        TQzGridColumn* column = grid.Columns()->Add();
        column->SetCaption("Column " + std::to_string(i));
        column->SetDataType(types[i % 5]);
        column->SetWidth(60 + i % 7 * 10);
    }
}

void MakeGrid(benchmark::State& state, bool inOneUpdate) {
    TForm& form = ColumnsForm();
    Integer placed = 0;
    for (auto _ : state) {
        auto grid = std::make_unique<TQzGrid>(&form);
        grid->SetParent(&form);
        grid->SetBounds(0, 0, 1280, 720);
        if (inOneUpdate) grid->BeginGridUpdate();
        AddBenchColumns(*grid);
        if (inOneUpdate) grid->EndGridUpdate();
        UpdateWindow(grid->Handle());
        placed = grid->Geometry().ShownColumnCount;
    }
    if (placed != ColumnCount) state.SkipWithError("the grid does not show every column");
}

void GridFiftyColumnsInCode(benchmark::State& state) { MakeGrid(state, false); }
BENCHMARK(GridFiftyColumnsInCode)->Unit(benchmark::kMillisecond);

void GridFiftyColumnsInOneUpdate(benchmark::State& state) { MakeGrid(state, true); }
BENCHMARK(GridFiftyColumnsInOneUpdate)->Unit(benchmark::kMillisecond);

}  // namespace
