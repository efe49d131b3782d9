#pragma once
// What the grid and tree examples share: their frame and title, their grid
// below the tools, the sets their cells pick by index, the options the trees
// edit with, and the chooser of a customer.
#include <initializer_list>

#include "lib/grid/grid_types.h"
#include "platform/rtl/geometry.h"
#include "platform/rtl/types.h"

class TComponent;
class TDataSource;
class TGtDbGrid;
class TGtForm;
class TQzCustomGrid;
class TQzDbLookupComboBox;
class TQzSetsGroup;

// Every example's size.
inline constexpr Integer ExampleWidth = 480;
inline constexpr Integer ExampleHeight = 336;

// The example's name, its caption (the "User" label `captionLabel`, else
// `caption`) shown as its title, and its size.
void SetUpExampleForm(TGtForm* form, const String& name, Integer captionLabel, const String& caption);
// `grid`, named "QzGrid" or "QzTree", placed below the example's tools.
void PlaceExampleGrid(TGtForm* form, TQzCustomGrid* grid, const String& name);
// Fitted into the grid's width, no column of `grid` gets narrower than it
// was made: the grid scrolls sideways rather than cut its texts.
void FitNoNarrower(TQzCustomGrid* grid);
// The data-aware grid "DbGrid" below the example's tools.
TGtDbGrid* NewExampleDbGrid(TGtForm* form);

TQzSetsGroup* NewExampleSetsGroup(TComponent* owner, std::initializer_list<const char*> colors,
                                  std::initializer_list<const char*> fonts,
                                  std::initializer_list<const char*> backgrounds);

// The options both tree examples edit with.
TQzGridOptions ExampleTreeOptions();

// `LCBCustomer`: the codes and names of the customers of `customers`, the
// name shown and the code its value.
TQzDbLookupComboBox* NewCustomerChooser(TGtForm* form, TDataSource* customers, TRect bounds);
