#pragma once
// The filter drop-down of a grid: a list box of the column's filter entries
// shown as a popup under the column's title while the grid keeps the mouse.
// A choice is posted to the grid, so it applies after the list's own click
// handling has returned and the list can be freed.
#include <memory>
#include <optional>
#include <vector>

#include "lib/grid/grid_filter_list.h"
#include "platform/rtl/geometry.h"
#include "platform/rtl/types.h"

class TQzCustomGrid;
class TQzCustomGridColumn;
class TQzStateItems;
class TxListBox;
struct TMessage;

class TQzGridFilterDropDown {
public:
    explicit TQzGridFilterDropDown(TQzCustomGrid& grid);
    ~TQzGridFilterDropDown();
    TQzGridFilterDropDown(const TQzGridFilterDropDown&) = delete;
    TQzGridFilterDropDown& operator=(const TQzGridFilterDropDown&) = delete;

    TxListBox* List() const { return FList.get(); }
    // The column of the open list; nil while closed or once it went away.
    TQzCustomGridColumn* Column() const;
    // Opens the list for the column, below `cell` (grid client coordinates).
    void Show(TQzCustomGridColumn& column, const TRect& cell);
    void Close();
    // The list's current entry is the choice; none closes the list.
    void Choose();
    // Applies the posted choice to its column.
    void ApplyChoice();
    // Up and Down move through the list without choosing.
    void MoveThrough(Word key);
    // The grid's mouse messages while the list is open; true when handled.
    bool Route(TMessage& message);

private:
    void Configure(TxListBox& list) const;
    void PressOnList(TMessage& message);

    TQzCustomGrid& FGrid;
    std::unique_ptr<TQzStateItems> FItems;
    std::unique_ptr<TxListBox> FList;
    // Columns are named by Id: one may go while the list is open or a
    // choice waits.
    Integer FColumnId = -1;
    std::vector<TQzGridFilterEntry> FEntries;
    // The entry chosen and its column, kept from the choice to its handling.
    std::optional<TQzGridFilterEntry> FChosen;
    Integer FChosenColumnId = -1;
    bool FMoving = false;
    bool FForwarding = false;
};
