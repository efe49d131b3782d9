/*
 * Gives the example grids their columns and a row of toggle buttons for parts of their look. Each
 * switch is a row in SwitchLooks, found by its enum value, with a function that sets one property
 * of the grid. AddGridSwitches makes a button per entry of the list it gets, applies the starting
 * state at once and leaves a click handler that applies and stores later changes.
 * GridExampleSwitches and TreeExampleSwitches make such lists, whose order is the order of the
 * buttons.
 */
#include "programs/gridtour/forms/grid_switches.h"

#include "lib/application/application.h"
#include "lib/controls/speed_button.h"
#include "lib/foundation/packages/variables_package.h"
#include "lib/grid/grid.h"
#include "lib/grid/grid_column.h"
#include "lib/grid/grid_grouping_panel.h"
#include "lib/grid/grid_masks.h"
#include "lib/grid/grid_settings.h"
#include "lib/grid/grid_summary_settings.h"
#include "lib/grid/grid_text_settings.h"
#include "programs/gridtour/forms/gt_form.h"
#include "programs/gridtour/forms/caption_labels.h"

namespace {

constexpr Integer SwitchButtonSize = 24;
constexpr Integer ExampleDecimals = 2;
constexpr Integer ExampleGroupBoxWidth = 100;

struct TSwitchLook {
    const char* Button;
    const char* Name;
    const char* Caption;
    void (*Apply)(TQzCustomGrid& grid, bool on);
    // What the letter stands for, in the "User" label of the language.
    Integer HintLabel;
    const char* Hint;
};

// In the order of TGtGridSwitch.
constexpr TSwitchLook SwitchLooks[] = {
    {"SBHeaders", "Headers", "H", [](TQzCustomGrid& g, bool on) { g.HeaderCfg()->SetVisible(on); }, 400,
     "Column headers"},
    {"SBBands", "Bands", "B", [](TQzCustomGrid& g, bool on) { g.BandsCfg()->SetVisible(on); }, 401, "Band headers"},
    {"SBIndicator", "Indicator", "I", [](TQzCustomGrid& g, bool on) { g.Indicator()->SetVisible(on); }, 402,
     "Indicator column"},
    {"SBAdjustGrid", "AdjustGrid", "A", [](TQzCustomGrid& g, bool on) { g.SetAdjustGrid(on); }, 403,
     "Fit the columns into the width"},
    {"SBRowHor", "RowHor", "-", [](TQzCustomGrid& g, bool on) { g.RowsCfg()->SetHorzLines(on); }, 404,
     "Horizontal row lines"},
    {"SBRowVer", "RowVer", "|", [](TQzCustomGrid& g, bool on) { g.RowsCfg()->SetVertLines(on); }, 405,
     "Vertical row lines"},
    {"SBHeaderHor", "HeaderHor", "=", [](TQzCustomGrid& g, bool on) { g.HeaderCfg()->SetHorzLines(on); }, 406,
     "Horizontal header lines"},
    {"SBHeaderVer", "HeaderVer", "||", [](TQzCustomGrid& g, bool on) { g.HeaderCfg()->SetVertLines(on); }, 407,
     "Vertical header lines"},
    {"SBGrouping", "Grouping", "G", [](TQzCustomGrid& g, bool on) { g.Grouping()->SetVisible(on); }, 408,
     "Group-by panel"},
    {"SBTotalSummary", "TotalSummary", "T", [](TQzCustomGrid& g, bool on) { g.TotalSummary()->SetVisible(on); }, 409,
     "Total summary"},
    {"SBGroupSummary", "GroupSummary", "S", [](TQzCustomGrid& g, bool on) { g.GroupSummary()->SetVisible(on); }, 410,
     "Group summaries"},
    {"SBTree", "TreeLines", "+", [](TQzCustomGrid& g, bool on) { g.Tree()->SetVisibleLines(on); }, 411, "Tree lines"},
};

}  // namespace

void AddGridSwitches(TGtForm* form, TQzCustomGrid* grid, const String& folder,
                     const std::vector<TGtSwitchDefault>& switches, bool readBack, Integer left, Integer top) {
    TQzPkgVars* vars = GetCApplication() ? GetCApplication()->PkgVars() : nullptr;
    for (const TGtSwitchDefault& entry : switches) {
        const TSwitchLook& look = SwitchLooks[entry.Switch];
        // For example "General/TreeExample1/" and "Headers" give "General/TreeExample1/Headers";
        // the folder has to bring its own closing slash.
        const String path = folder + look.Name;
        TQzSpeedButton* button = NewGtButton(form, look.Button, look.Caption, -1,
                                             {left, top, left + SwitchButtonSize, top + SwitchButtonSize});
        SetGtHint(button, look.HintLabel, look.Hint);
        // Each switch gets a group number of its own, gswHeaders 1 and gswTreeLines 12, so
        // pressing one does not release another.
        button->SetGroupIndex(entry.Switch + 1);
        button->SetAllowAllUp(true);
        // Without readBack, or with no variables package, the default counts. The click handler
        // below stores changes whatever readBack says, as long as a package is there.
        const bool on = readBack && vars ? vars->ReadBool(path, entry.Default) : entry.Default;
        button->SetDown(on);
        look.Apply(*grid, on);
        // path and the function are copied into the handler, because the loop's locals and the
        // caller's list may be gone by the time of a click.
        button->OnClick = [grid, button, path, apply = look.Apply](TObject*) {
            apply(*grid, button->Down());
            // Looked up anew at each click; with no package the grid still changes and nothing is
            // stored.
            if (TQzPkgVars* current = GetCApplication() ? GetCApplication()->PkgVars() : nullptr)
                current->WriteBool(path, button->Down());
        };
        left += SwitchButtonSize + 2;
    }
}

void AddExampleColumns(TQzCustomGrid* grid, std::initializer_list<TGtExampleColumn> columns) {
    // A group box shows the longest caption of a column, in each language,
    // beside its order arrow.
    grid->Grouping()->SetDefaultWidth(ExampleGroupBoxWidth);
    for (const TGtExampleColumn& entry : columns) {
        TQzCustomGridColumn* column = grid->Columns()->Add();
        // ColumnById finds a column by this Id, not by its position, so the order of the list is
        // free to differ from the Ids.
        column->SetId(entry.Id);
        SetGtColumnCaption(column, entry.Caption);
        column->SetDataType(entry.Type);
        column->SetWidth(entry.Width);
        // Amounts, quantities and totals with their two decimals.
        if (entry.Type == dtyDouble) {
            column->Mask()->SetDecimals(ExampleDecimals);
            column->MaskSummary()->SetDecimals(ExampleDecimals);
        }
        if (entry.Amount) ShowGtCents(column);
    }
}

std::vector<TGtSwitchDefault> GridExampleSwitches(bool withSummaries) {
    std::vector<TGtSwitchDefault> switches;
    // The order here is that of the buttons; without summaries two of the twelve fall out and ten
    // remain.
    for (TGtGridSwitch entry : {gswHeaders, gswBands, gswIndicator, gswAdjustGrid, gswRowHor, gswRowVer, gswHeaderHor,
                                gswHeaderVer, gswGrouping, gswTotalSummary, gswGroupSummary, gswTreeLines})
        if (withSummaries || (entry != gswTotalSummary && entry != gswGroupSummary)) switches.push_back({entry, true});
    return switches;
}

std::vector<TGtSwitchDefault> TreeExampleSwitches() {
    // Grouping and the summaries are left out. Nine buttons from left 10, each 24 wide with a gap
    // of 2, end at 242, short of pickers placed at 250.
    return {{gswHeaders, true}, {gswBands, true},     {gswIndicator, false}, {gswAdjustGrid, true}, {gswRowHor, false},
            {gswRowVer, false}, {gswHeaderHor, true}, {gswHeaderVer, true},  {gswTreeLines, true}};
}
