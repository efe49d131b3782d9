// The data-aware grid on a table of 1,000,000 rows (and of 100,000, to show
// that neither time per page nor memory grows with the table): opened and
// painted, then scrolled to the end and back a page at a time, each page
// painted, beside SQLite's own interface stepping the same query to the end
// and back with every column read. The same scroll without painting, its
// first page left unpainted too, shows what the grid's moves and the data
// set's paging cost on their own. Each case reports its peak
// resident memory ("peak_rss_mb") and the pages it showed.
//
// The painted scroll's fair pair: SQLite stepping the same query both ways
// a page at a time, and bare Cairo and Pango drawing each page into a
// 640 x 480 image: the rows the grid shows, where it shows them, each with
// its indicator cell and line, its background, the texts of its cells as
// the grid shows them (formatted and shaped on every page, aligned as the
// grid aligns them, each clipped to its cell), the cells' right lines and
// the row's bottom line. The texts are checked against the grid's own
// before measuring. What the grid draws beyond that (the header, the focus,
// the scroll bar) is its own cost.
#include <benchmark/benchmark.h>

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "lib/data_aware/db_grid.h"
#include "lib/foundation/runtime/library_startup.h"
#include "lib/grid/grid_node.h"
#include "platform/controls/core/form.h"
#include "platform/data/data_source.h"
#include "platform/data/table.h"
#include "platform/windows/headless_backend.h"
#include "platform/windows/windows.h"

#include "bench_bare_cells.h"
#include "bench_tables.h"

namespace {

String GridTableOf(const benchmark::State& state) { return "Rows" + std::to_string(state.range(0)); }

// A shown form with the grid on it, bound to `source`.
TQzDbGrid* NewGridForm(TDataSource& source, std::unique_ptr<TForm>& form) {
    UseHeadlessBackend();
    InitializeQzMain();
    form.reset(CreateNewForm<TForm>(nullptr));
    form->SetBorderStyle(bsNone);
    form->SetBounds(0, 0, 640, 480);
    auto* grid = new TQzDbGrid(form.get());
    grid->SetParent(form.get());
    grid->SetBounds(0, 0, 640, 480);
    grid->SetDataSource(&source);
    form->Show();
    ProcessPendingMessages();
    return grid;
}

void ShowPage(TQzDbGrid* grid, bool paint, int64_t& pages) {
    if (paint) UpdateWindow(grid->Handle());
    ++pages;
}

void ShowThroughGrid(benchmark::State& state, bool scroll, bool paint) {
    BenchTableFolder();
    TDataSource source(nullptr);
    std::unique_ptr<TForm> form;
    TQzDbGrid* grid = NewGridForm(source, form);
    ResetPeakMemory();
    int64_t pages = 0;
    for (auto _ : state) {
        TTable table(nullptr);
        table.SetDatabaseName(BenchTableFolder());
        table.SetTableName(GridTableOf(state));
        source.SetDataSet(&table);
        table.Open();
        ShowPage(grid, paint, pages);
        if (grid->GetVisibleRowCount() < 2) {
            state.SkipWithError("the grid shows no page of records");
            break;
        }
        if (scroll) {
            while (!table.Eof()) {
                grid->MovePageDown();
                ShowPage(grid, paint, pages);
            }
            while (!table.Bof()) {
                grid->MovePageUp();
                ShowPage(grid, paint, pages);
            }
        }
        source.SetDataSet(nullptr);
    }
    state.counters["peak_rss_mb"] = PeakMemoryMiB();
    state.counters["pages"] = double(pages) / double(state.iterations());
}

void BM_DbGridOpen(benchmark::State& state) { ShowThroughGrid(state, false, true); }
void BM_DbGridScrollPainted(benchmark::State& state) { ShowThroughGrid(state, true, true); }
void BM_DbGridScrollUnpainted(benchmark::State& state) { ShowThroughGrid(state, true, false); }

void BM_DbGridScroll_BareSqlite(benchmark::State& state) {
    BenchTableFolder();
    ResetPeakMemory();
    double sum = 0;
    for (auto _ : state) sum += StepTableBothWays(GridTableOf(state));
    benchmark::DoNotOptimize(sum);
    state.counters["peak_rss_mb"] = PeakMemoryMiB();
}

// Where the grid shows its data rows and their cells, taken from it once.
struct TDbGridPageLayout {
    struct TCell {
        Integer Left;
        Integer Right;
        bool AlignRight;
    };
    TRect Rows;
    Integer IndicatorWidth = 0;
    Integer RowHeight = 0;
    Integer RowsPerPage = 0;
    std::vector<TCell> Cells;  // the columns' order: Code, Name, Amount, Day
};

TDbGridPageLayout PageLayoutOf(TQzDbGrid* grid) {
    TDbGridPageLayout layout;
    const TQzGridGeometry& g = grid->Geometry();
    layout.Rows = g.DataRect;
    layout.IndicatorWidth = g.IndicatorWidth;
    layout.RowsPerPage = grid->GetVisibleRowCount();
    TQzCustomGridNode* first = grid->VisibleRows().empty() ? nullptr : grid->VisibleRows().front();
    if (!first) return layout;
    layout.RowHeight = first->RowRect().Height();
    for (Integer i = 0; i < grid->Columns()->Count(); ++i) {
        TQzCustomGridColumn* column = grid->Columns()->Items(i);
        if (!column->Geometry().Placed) continue;
        const TRect cell = column->GetContentRect(first);
        layout.Cells.push_back({cell.Left, cell.Right, column->CellAlignment() == aliRight});
    }
    return layout;
}

// The text the grid shows in cell `column` of the statement's row: the
// code, the name, the amount in its shortest form, the day as
// month/day/year.
void ReferenceDbCellText(sqlite3_stmt* stmt, size_t column, char* text, size_t size) {
    switch (column) {
        case 0: std::snprintf(text, size, "%lld", static_cast<long long>(sqlite3_column_int64(stmt, 0))); break;
        case 1: std::snprintf(text, size, "%s", reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1))); break;
        case 2: {
            std::snprintf(text, size, "%.15g", sqlite3_column_double(stmt, 2));
            break;
        }
        default: {
            const auto* day = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 3));
            std::snprintf(text, size, "%.2s/%.2s/%.4s", day + 5, day + 8, day);
        }
    }
}

// Bare Cairo and Pango drawing pages of rows into a 640 x 480 image.
class TBareDbGridPainter : public TBareCellCanvas {
public:
    explicit TBareDbGridPainter(TDbGridPageLayout layout) : TBareCellCanvas(640, 480), FLayout(std::move(layout)) {
        FRight = FLayout.Cells.empty() ? FLayout.Rows.Right : FLayout.Cells.back().Right;
        FTexts.resize(static_cast<size_t>(FLayout.RowsPerPage) * FLayout.Cells.size());
    }

    Integer RowsPerPage() const { return FLayout.RowsPerPage; }
    // The texts of line `line` of the page, from the statement's row.
    void TakeRow(Integer line, sqlite3_stmt* stmt) {
        for (size_t c = 0; c < FLayout.Cells.size(); ++c) {
            TCellText& text = FTexts[static_cast<size_t>(line) * FLayout.Cells.size() + c];
            ReferenceDbCellText(stmt, c, text.data(), text.size());
        }
    }
    const char* CellText(Integer line, size_t cell) const {
        return FTexts[static_cast<size_t>(line) * FLayout.Cells.size() + cell].data();
    }
    // Lines 0 .. `lines` of the page taken, the rest of the rows' area empty.
    void PaintPage(Integer lines) {
        const TRect& rows = FLayout.Rows;
        Fill(rows.Left, rows.Top, rows.Width(), rows.Height(), 1.0);
        Integer y = rows.Top;
        for (Integer line = 0; line < lines; ++line, y += FLayout.RowHeight) PaintLine(line, y);
        cairo_surface_flush(FSurface);
    }

private:
    using TCellText = std::array<char, 48>;

    void PaintLine(Integer line, Integer top) {
        const Integer left = FLayout.Rows.Left;
        const Integer height = FLayout.RowHeight;
        const Integer bottom = top + height;
        Fill(left, top, FLayout.IndicatorWidth, height, 0.85);
        Fill(left + FLayout.IndicatorWidth - 1, top, 1, height, 0.5);
        const Integer x = left + FLayout.IndicatorWidth;
        Fill(x, top, FRight - x, height, 1.0);
        for (size_t c = 0; c < FLayout.Cells.size(); ++c) {
            const TDbGridPageLayout::TCell& cell = FLayout.Cells[c];
            Text(CellText(line, c), cell.Left, top, cell.Right, bottom, cell.AlignRight);
            Fill(cell.Right - 1, top, 1, height, 0.5);
        }
        Fill(x, bottom - 1, FRight - x, 1, 0.5);
    }

    TDbGridPageLayout FLayout;
    Integer FRight = 0;
    std::vector<TCellText> FTexts;
};

// Whether the reference writes the texts the grid shows on its page, whose
// lines the statement gives (from the last up with `fromEnd`); says which
// differ when not.
bool SameTextsAsGrid(TQzDbGrid* grid, TBareDbGridPainter& painter, sqlite3_stmt* stmt, bool fromEnd,
                     String& difference) {
    const auto& rows = grid->VisibleRows();
    const Integer lines = std::min(painter.RowsPerPage(), static_cast<Integer>(rows.size()));
    for (Integer step = 0; step < lines && sqlite3_step(stmt) == SQLITE_ROW; ++step) {
        const Integer line = fromEnd ? lines - 1 - step : step;
        painter.TakeRow(line, stmt);
        Integer cell = 0;
        for (Integer i = 0; i < grid->Columns()->Count(); ++i) {
            TQzCustomGridColumn* column = grid->Columns()->Items(i);
            if (!column->Geometry().Placed) continue;
            String shown;
            column->GetDisplayText(rows[static_cast<size_t>(line)], shown);
            const String drawn = painter.CellText(line, static_cast<size_t>(cell++));
            if (shown != drawn) {
                difference = "the grid shows '" + shown + "' where the reference draws '" + drawn + "'";
                return false;
            }
        }
    }
    return true;
}

// The same for the grid's first and last pages.
bool SameTextsAsGrid(TQzDbGrid* grid, TTable& table, TBareDbGridPainter& painter, const String& tableName,
                     String& difference) {
    const String file = BenchTableFolder() + "/" + TableFileName;
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    bool same = true;
    for (const bool fromEnd : {false, true}) {
        if (fromEnd) table.Last();
        UpdateWindow(grid->Handle());
        const String sql = "SELECT Code, Name, Amount, Day FROM " + tableName + " ORDER BY " +
                           (fromEnd ? "Code DESC, rowid DESC" : "Code, rowid");
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr);
        same = same && SameTextsAsGrid(grid, painter, stmt, fromEnd, difference);
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return same;
}

// SQLite stepping the grid's query to the end and back, a page at a time,
// each page drawn.
double PaintTableBothWays(const String& table, TBareDbGridPainter& painter) {
    return WalkTableBothWays(table, [&painter](sqlite3_stmt* stmt) {
        double sum = 0;
        for (bool more = true; more;) {
            Integer lines = 0;
            while (lines < painter.RowsPerPage() && (more = sqlite3_step(stmt) == SQLITE_ROW)) {
                sum += ReadRow(stmt);
                painter.TakeRow(lines++, stmt);
            }
            if (lines > 0) painter.PaintPage(lines);
        }
        return sum;
    });
}

void BM_DbGridScrollPainted_BareSqliteCairoPango(benchmark::State& state) {
    BenchTableFolder();
    TDataSource source(nullptr);
    std::unique_ptr<TForm> form;
    TQzDbGrid* grid = NewGridForm(source, form);
    TTable table(nullptr);
    table.SetDatabaseName(BenchTableFolder());
    table.SetTableName(GridTableOf(state));
    source.SetDataSet(&table);
    table.Open();
    UpdateWindow(grid->Handle());
    TBareDbGridPainter painter(PageLayoutOf(grid));
    String difference;
    const bool same = SameTextsAsGrid(grid, table, painter, GridTableOf(state), difference);
    source.SetDataSet(nullptr);
    if (!same) {
        state.SkipWithError(difference.c_str());
        return;
    }
    ResetPeakMemory();
    double sum = 0;
    for (auto _ : state) sum += PaintTableBothWays(GridTableOf(state), painter);
    benchmark::DoNotOptimize(sum);
    state.counters["peak_rss_mb"] = PeakMemoryMiB();
}

}  // namespace

BENCHMARK(BM_DbGridOpen)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DbGridScrollPainted)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_DbGridScrollUnpainted)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_DbGridScroll_BareSqlite)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DbGridScrollPainted_BareSqliteCairoPango)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
