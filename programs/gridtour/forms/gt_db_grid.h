#pragma once
// TGtDbGrid: the data-aware grid as GridTour's forms use it: columns added
// by Id and bound to their fields as the form designer binds them.
#include <set>

#include "lib/data_aware/db_grid.h"

class TGtDbGrid : public TQzDbGrid {
    QZ_OBJECT(TGtDbGrid, TQzDbGrid)
public:
    explicit TGtDbGrid(TComponent* owner);

    // A column of `field` with `id`, in the band `bandIndex`.
    TQzDbGridColumn* AddColumn(Integer id, const String& field, Integer bandIndex = 0);
    // The column `id` holds money: its numbers show both cents, whatever
    // its field makes of them.
    void ShowCents(Integer id) { FCentsColumns.insert(id); }
    // Fitted into the grid's width, no column gets narrower than it was
    // made: the grid scrolls sideways rather than cut its texts.
    void FitNoNarrower() { FFitNoNarrower = true; }

    // Every column takes its kind, mask, flags and a caption from its field,
    // as the form designer gives them, keeping the caption, width, editor
    // kind and read-only a form gave it; amounts show `Decimals` decimals.
    void BindColumnsToFields();
    static constexpr Integer Decimals = 2;

private:
    std::set<Integer> FCentsColumns;
    bool FFitNoNarrower = false;
};

// The cells of `grid`'s picture column `columnId` stay blank where `field`
// holds no picture: the grid's placeholder text would not fit a picture's
// width.
void LeaveEmptyPicturesBlank(TQzDbGrid& grid, Integer columnId, const String& field);
