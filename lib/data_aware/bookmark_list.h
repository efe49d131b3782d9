#pragma once
// TQzBookmarkList: the records a data-aware grid has selected, as bookmark
// strings kept in the data set's own bookmark order, so that the selection
// survives the record window moving and the data set being refreshed.
#include <vector>

#include "platform/rtl/object.h"
#include "platform/rtl/types.h"

class TQzDbGrid;
class TDataSet;

class TQzBookmarkList : public TObject {
    QZ_OBJECT(TQzBookmarkList, TObject)
public:
    explicit TQzBookmarkList(TQzDbGrid* grid) : FGrid(grid) {}

    Integer Count() const { return static_cast<Integer>(FList.size()); }
    const String& Items(Integer index) const { return FList.at(static_cast<size_t>(index)); }
    // Whether the data set's current record is in the list.
    bool CurrentRowSelected();
    void SetCurrentRowSelected(bool value);
    // Every record of the data set, the current record kept.
    void SelectAll();
    void Clear();
    // Index: where item stands, or where it belongs.
    bool Find(const String& item, Integer& index);

    // Follows the grid's data link; while inactive the current record
    // cannot be asked for.
    void LinkActive(bool value);

private:
    TDataSet* DataSet() const;
    String CurrentRow() const;
    void ResetCache();

    TQzDbGrid* FGrid;
    std::vector<String> FList;
    bool FLinkActive = false;
    String FCacheItem;
    Integer FCacheIndex = -1;
    bool FCacheFound = false;
};
