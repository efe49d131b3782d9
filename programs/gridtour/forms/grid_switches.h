#pragma once
// The columns and the switches of the grid and tree examples; the switches: toggle buttons that show or
// hide a part of the grid's look, each kept as a Boolean of the
// application's variables package under the example's folder.
#include <vector>

#include "lib/foundation/values/data_type.h"
#include "platform/rtl/types.h"

class TGtForm;
class TQzCustomGrid;

enum TGtGridSwitch {
    gswHeaders,
    gswBands,
    gswIndicator,
    gswAdjustGrid,
    gswRowHor,
    gswRowVer,
    gswHeaderHor,
    gswHeaderVer,
    gswGrouping,
    gswTotalSummary,
    gswGroupSummary,
    gswTreeLines
};

struct TGtSwitchDefault {
    TGtGridSwitch Switch;
    bool Default;
};

// A column of an example grid.
struct TGtExampleColumn {
    Integer Id;
    const char* Caption;
    TQzDataType Type;
    Integer Width;
    // Money: shown with its cents, where other numbers drop trailing zeros.
    bool Amount = false;
};

// The switches of the grid examples and their defaults, those of the
// footers' summaries only `withSummaries`.
std::vector<TGtSwitchDefault> GridExampleSwitches(bool withSummaries);
// The switches of the tree examples and their defaults.
std::vector<TGtSwitchDefault> TreeExampleSwitches();

// The columns added to `grid` in the order given.
void AddExampleColumns(TQzCustomGrid* grid, std::initializer_list<TGtExampleColumn> columns);

// One toggle button per switch on `form`, in a row from `left`, `top`. With
// `readBack` each starts from its stored value (else its default); every
// click applies the button to `grid` and stores it under `folder` (e.g.
// "General/GridExample1/").
void AddGridSwitches(TGtForm* form, TQzCustomGrid* grid, const String& folder,
                     const std::vector<TGtSwitchDefault>& switches, bool readBack, Integer left, Integer top);
