// A full-HD grid of 1,000,000 rows grouped by two levels, every group
// expanded: scrolled down one row and repainted, and a page down and
// repainted, in frames per second. Beside it bare Cairo and Pango drawing the
// same visible lines into a full-HD surface, with the grid's geometry and
// texts: each row's background and its group levels' indent columns with
// their dotted tree lines, the indicator cell with its line, the texts of the
// cells as the grid shows them (formatted and shaped on every paint, aligned
// as the grid aligns them and each clipped to its cell), the cells' right
// and bottom lines; a group row's background, the tree line going down from
// it, its caption and line.
// Both fill only as far right as the cells go. A one-row scroll moves the
// pixels of the rows up in both and draws only what it uncovers. What the
// grid does beyond that (the background of a cell that differs from its
// row's, as the focused cell's, a clip per row and per cell, the scroll
// bar's thumb) is its own cost.
#include <benchmark/benchmark.h>

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>

#include "lib/foundation/runtime/library_startup.h"
#include "lib/grid/grid_column.h"
#include "lib/grid/grid_node.h"
#include "lib/grid/memory_grid.h"
#include "platform/controls/core/form.h"
#include "platform/windows/headless_backend.h"
#include "platform/windows/windows.h"
#include "bench_bare_cells.h"

namespace {

constexpr int ScreenWidth = 1920;
constexpr int ScreenHeight = 1080;
constexpr int GridRowCount = 1'000'000;
constexpr int GridRegions = 40;
constexpr int GridCategories = 25;

struct TScrollRow {
    Int64 Code;
    String Region;
    Int64 Category;
    String Name;
    double Day;
    Int64 Amount;  // times 10000
};

const std::vector<TScrollRow>& ScrollRows() {
    static const std::vector<TScrollRow> rows = [] {
        std::mt19937_64 random(11);
        std::vector<TScrollRow> result(GridRowCount);
        Int64 code = 0;
        for (TScrollRow& row : result) {
            row.Code = code++;
            row.Region = "Region " + std::to_string(random() % GridRegions);
            row.Category = static_cast<Int64>(random() % GridCategories);
            row.Name = "Customer " + std::to_string(random() % 100000);
            row.Day = 40000 + static_cast<double>(random() % 3650);
            row.Amount = static_cast<Int64>(random() % 10'000'000);
        }
        return result;
    }();
    return rows;
}

// A line of the grid as the reference draws it: its height, its group level
// (0 for a data row) and the row it shows (a group row: its first row).
struct TReferenceLine {
    Integer Height;
    Integer Level;
    const TScrollRow* Row;
};

// A data cell's left and right, and whether the grid aligns its text right.
struct TReferenceCell {
    Integer Left;
    Integer Right;
    bool AlignRight;
};

// The x ranges the reference draws into, taken from the grid once.
struct TReferenceLayout {
    TRect Rows;  // the rows' area, client pixels
    Integer IndicatorWidth = 0;
    Integer IndentWidth = 0;
    std::vector<TReferenceCell> Cells;
    std::vector<TReferenceLine> Lines;
};

// The shown full-HD form with the grouped grid, its rows filled once.
class TScrollGridForm {
public:
    TScrollGridForm() {
        UseHeadlessBackend();
        InitializeQzMain();
        FForm.reset(CreateNewForm<TForm>(nullptr));
        FForm->SetBorderStyle(bsNone);
        FForm->SetBounds(0, 0, ScreenWidth, ScreenHeight);
        FGrid = new TQzGrid(FForm.get());
        FGrid->SetParent(FForm.get());
        FGrid->SetBounds(0, 0, ScreenWidth, ScreenHeight);
        TQzGridColumn* code = AddColumn("Code", dtyInteger, 200);
        TQzGridColumn* region = AddColumn("Region", dtyString, 300);
        TQzGridColumn* category = AddColumn("Category", dtyInteger, 200);
        TQzGridColumn* name = AddColumn("Name", dtyString, 500);
        TQzGridColumn* day = AddColumn("Day", dtyDateTime, 300);
        TQzGridColumn* amount = AddColumn("Amount", dtyCurrency, 300);
        FGrid->BeginGridUpdate();
        TQzGridData& store = FGrid->RowData();
        for (const TScrollRow& row : ScrollRows()) {
            TQzCustomGridNode* node = FGrid->Root()->AddChild();
            store.SetCurrentRecord(node->Record());
            code->ValueField()->SetAsLargeInt(row.Code);
            region->ValueField()->SetAsString(row.Region);
            category->ValueField()->SetAsLargeInt(row.Category);
            name->ValueField()->SetAsString(row.Name);
            day->ValueField()->SetAsDateTime(row.Day);
            amount->ValueField()->SetAsCurrency(row.Amount);
        }
        region->SetGroupIndex(0);
        category->SetGroupIndex(1);
        FGrid->EndGridUpdate();
        // Expanded in one update: one group at a time would lay out the
        // million rows again after each.
        FGrid->BeginGridUpdate();
        FGrid->FullExpand();
        FGrid->EndGridUpdate();
        FForm->Show();
        ProcessPendingMessages();
        FCodeId = code->Id();
    }

    TQzGrid& Grid() { return *FGrid; }
    Integer TopRow() const { return FGrid->Geometry().TopRow; }
    Integer RowCount() const { return static_cast<Integer>(FGrid->VisibleRows().size()); }
    void ScrollTo(Integer row) {
        FGrid->ScrollToRow(row);
        UpdateWindow(FGrid->Handle());
    }

    // What the reference needs to draw the same lines where the grid does.
    TReferenceLayout Layout() {
        TReferenceLayout layout;
        const TQzGridGeometry& g = FGrid->Geometry();
        layout.Rows = g.DataRect;
        layout.IndicatorWidth = g.IndicatorWidth;
        layout.IndentWidth = g.IndentWidth;
        const auto& rows = FGrid->VisibleRows();
        TQzCustomGridNode* dataNode = nullptr;
        for (TQzCustomGridNode* node : rows)
            if (!node->IsGroupNode()) {
                dataNode = node;
                break;
            }
        for (Integer i = 0; dataNode && i < FGrid->Columns()->Count(); ++i) {
            TQzCustomGridColumn* column = FGrid->Columns()->Items(i);
            if (!column->Geometry().Placed) continue;
            const TRect cell = column->GetContentRect(dataNode);
            layout.Cells.push_back({cell.Left, cell.Right, column->CellAlignment() == aliRight});
        }
        layout.Lines.resize(rows.size());
        const TScrollRow* next = nullptr;
        for (size_t i = rows.size(); i-- > 0;) {
            TQzCustomGridNode* node = rows[i];
            TReferenceLine& line = layout.Lines[i];
            line.Height = node->RowRect().Height();
            if (node->IsGroupNode()) {
                line.Level = node->Level();
                line.Row = next;
                continue;
            }
            line.Level = 0;
            line.Row = &ScrollRows()[static_cast<size_t>(node->GetValue(FCodeId).AsInt64())];
            next = line.Row;
        }
        return layout;
    }

private:
    TQzGridColumn* AddColumn(const char* caption, TQzDataType type, Integer width) {
        TQzGridColumn* column = FGrid->Columns()->Add();
        column->SetCaption(caption);
        column->SetDataType(type);
        column->SetWidth(width);
        return column;
    }

    std::unique_ptr<TForm> FForm;
    TQzGrid* FGrid = nullptr;
    Integer FCodeId = 0;
};

TScrollGridForm& ScrollGrid() {
    static TScrollGridForm form;
    return form;
}

void ReportFrames(benchmark::State& state) {
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// Steps down by `rows` each frame, starting again from the top at the end.
void ScrollGridBy(benchmark::State& state, Integer rows) {
    TScrollGridForm& form = ScrollGrid();
    form.ScrollTo(0);
    const Integer last = form.RowCount() - 2 * form.Grid().Geometry().RowsPerPage;
    for (auto _ : state) {
        const Integer next = form.TopRow() + rows;
        form.ScrollTo(next < last ? next : 0);
    }
    ReportFrames(state);
}

void GridScrollOneRowFullHD(benchmark::State& state) { ScrollGridBy(state, 1); }
BENCHMARK(GridScrollOneRowFullHD)->Unit(benchmark::kMillisecond);

void GridPageDownFullHD(benchmark::State& state) { ScrollGridBy(state, ScrollGrid().Grid().Geometry().RowsPerPage); }
BENCHMARK(GridPageDownFullHD)->Unit(benchmark::kMillisecond);

// The texts the grid shows for a row's cells, in the cells' order: the
// code, the name, the day as month/day/year and the amount in whole units.
void ReferenceCellText(const TScrollRow& row, size_t cell, char* text, size_t size) {
    switch (cell % 4) {
        case 0: std::snprintf(text, size, "%lld", static_cast<long long>(row.Code)); break;
        case 1: std::snprintf(text, size, "%s", row.Name.c_str()); break;
        case 2: {
            using namespace std::chrono;
            const year_month_day date{sys_days{December / 30 / 1899} + days{static_cast<int>(row.Day)}};
            std::snprintf(text, size, "%02u/%02u/%04d", static_cast<unsigned>(date.month()),
                          static_cast<unsigned>(date.day()), static_cast<int>(date.year()));
            break;
        }
        default: {
            const long long units = std::llround(static_cast<double>(row.Amount) / 10000);
            if (units < 1000) std::snprintf(text, size, "%lld", units);
            else std::snprintf(text, size, "%lld,%03lld", units / 1000, units % 1000);
        }
    }
}

// Bare Cairo and Pango drawing the grid's lines into a surface of their own.
class TBareGridPainter : public TBareCellCanvas {
public:
    explicit TBareGridPainter(TReferenceLayout layout)
        : TBareCellCanvas(ScreenWidth, ScreenHeight), FLayout(std::move(layout)) {
        FRight = FLayout.Cells.empty() ? FLayout.Rows.Right : FLayout.Cells.back().Right;
    }

    Integer LineCount() const { return static_cast<Integer>(FLayout.Lines.size()); }

    // Every line from `top` down to the rows' bottom.
    void PaintPage(Integer top) { PaintLines(top, FLayout.Rows.Top, FLayout.Rows); }

    // The rows' pixels moved up by the line leaving at the top, then the
    // strip it uncovers at the bottom drawn.
    void ScrollOneLine(Integer top) {
        const Integer shift = FLayout.Lines[static_cast<size_t>(top)].Height;
        const TRect& rows = FLayout.Rows;
        cairo_surface_flush(FSurface);
        unsigned char* data = cairo_image_surface_get_data(FSurface);
        const int stride = cairo_image_surface_get_stride(FSurface);
        const size_t width = static_cast<size_t>(FRight - rows.Left) * 4;
        for (Integer y = rows.Top; y + shift < rows.Bottom; ++y)
            std::memmove(data + y * stride + rows.Left * 4, data + (y + shift) * stride + rows.Left * 4, width);
        cairo_surface_mark_dirty(FSurface);
        const TRect strip{rows.Left, rows.Bottom - shift, FRight, rows.Bottom};
        cairo_save(FCairo);
        cairo_rectangle(FCairo, strip.Left, strip.Top, strip.Width(), strip.Height());
        cairo_clip(FCairo);
        PaintLines(top + 1, rows.Top, strip);
        cairo_restore(FCairo);
    }

private:
    // Every other pixel of a vertical line from y to bottom at x, written
    // straight into the surface as the grid writes its dots, within `area`.
    void Dots(Integer x, Integer y, Integer bottom, const TRect& area) {
        unsigned char* data = cairo_image_surface_get_data(FSurface);
        const int stride = cairo_image_surface_get_stride(FSurface);
        for (Integer dot = std::max(y + 1, area.Top); dot < std::min(bottom, area.Bottom); ++dot)
            if ((dot - y) % 2 != 0) reinterpret_cast<uint32_t*>(data + dot * stride)[x] = 0x808080;
    }

    // The indent columns of the group levels above a line, with their tree
    // lines: the levels' lines going on down, the elbow into this line.
    void Indent(Integer x, Integer y, Integer height, Integer columns, const TRect& area) {
        Fill(x, y, columns * FLayout.IndentWidth, height, 0.85);
        cairo_surface_flush(FSurface);
        for (Integer column = 0; column < columns; ++column)
            Dots(x + column * FLayout.IndentWidth + FLayout.IndentWidth / 2, y, y + height, area);
        cairo_surface_mark_dirty(FSurface);
        if (columns > 0)
            Fill(x + (columns - 1) * FLayout.IndentWidth + FLayout.IndentWidth / 2, y + height / 2,
                 FLayout.IndentWidth / 2, 1, 0.5);
    }

    void PaintLines(Integer first, Integer y, const TRect& area) {
        char text[64];
        const Integer left = FLayout.Rows.Left;
        for (size_t i = static_cast<size_t>(first); i < FLayout.Lines.size() && y < FLayout.Rows.Bottom; ++i) {
            const TReferenceLine& line = FLayout.Lines[i];
            const Integer bottom = y + line.Height;
            if (bottom > area.Top) {
                Fill(left, y, FLayout.IndicatorWidth, line.Height, 0.85);
                Fill(left + FLayout.IndicatorWidth - 1, y, 1, line.Height, 0.5);
                const Integer x = left + FLayout.IndicatorWidth;
                Fill(x, y, FRight - x, line.Height, line.Level ? 0.9 : 1.0);
                if (line.Level) {
                    Indent(x, y, line.Height, line.Level - 1, area);
                    const Integer own = x + (line.Level - 1) * FLayout.IndentWidth;
                    cairo_surface_flush(FSurface);
                    Dots(own + FLayout.IndentWidth / 2, y + line.Height / 2, bottom, area);
                    cairo_surface_mark_dirty(FSurface);
                    if (line.Level == 1) std::snprintf(text, sizeof text, "Region: %s ", line.Row->Region.c_str());
                    else
                        std::snprintf(text, sizeof text, "Category: %lld ", static_cast<long long>(line.Row->Category));
                    Text(text, own + FLayout.IndentWidth, y, FRight, bottom, false);
                } else {
                    Indent(x, y, line.Height, 2, area);
                    PaintCells(*line.Row, y, bottom, text, sizeof text);
                }
                Fill(x, bottom - 1, FRight - x, 1, 0.5);
            }
            y = bottom;
        }
        cairo_surface_flush(FSurface);
    }

    void PaintCells(const TScrollRow& row, Integer top, Integer bottom, char* text, size_t size) {
        size_t cell = 0;
        for (const TReferenceCell& c : FLayout.Cells) {
            ReferenceCellText(row, cell++, text, size);
            Text(text, c.Left, top, c.Right, bottom, c.AlignRight);
            Fill(c.Right - 1, top, 1, bottom - top, 0.5);
        }
    }

    TReferenceLayout FLayout;
    Integer FRight = 0;
};

void BareScrollBy(benchmark::State& state, bool oneLine) {
    TScrollGridForm& form = ScrollGrid();
    form.ScrollTo(0);
    const Integer page = form.Grid().Geometry().RowsPerPage;
    TBareGridPainter painter(form.Layout());
    const Integer last = painter.LineCount() - 2 * page;
    Integer top = 0;
    painter.PaintPage(top);
    for (auto _ : state) {
        const Integer next = top + (oneLine ? 1 : page);
        if (next >= last) {
            top = 0;
            painter.PaintPage(top);
        } else if (oneLine) {
            painter.ScrollOneLine(top);
            top = next;
        } else {
            top = next;
            painter.PaintPage(top);
        }
    }
    ReportFrames(state);
}

void BareCairoPangoScrollOneRowFullHD(benchmark::State& state) { BareScrollBy(state, true); }
BENCHMARK(BareCairoPangoScrollOneRowFullHD)->Unit(benchmark::kMillisecond);

void BareCairoPangoPageDownFullHD(benchmark::State& state) { BareScrollBy(state, false); }
BENCHMARK(BareCairoPangoPageDownFullHD)->Unit(benchmark::kMillisecond);

}  // namespace
