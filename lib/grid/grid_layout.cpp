// A grid's layout between runs: the bands' and columns' places, widths and
// visibility, the least row height and the width fitting.
#include "lib/grid/grid_layout.h"

#include <algorithm>
#include <vector>

#include "lib/application/application_services.h"
#include "lib/application/form_companion.h"
#include "lib/foundation/runtime/master_messages.h"
#include "lib/grid/grid.h"
#include "lib/grid/grid_bands.h"
#include "lib/grid/grid_column.h"
#include "lib/grid/grid_settings.h"
#include "platform/classes/string_list.h"
#include "platform/rtl/conversions.h"

namespace {

// Layouts saved without the Visible items are of format 0.
constexpr Integer LayoutFormat = 1;
// A width below this could not be grabbed again to widen the column.
constexpr Integer MinSavedWidth = 4;

// Band 3, 80 wide and visible, goes out as the text 3,80,1; SplitItems is the way back.
String JoinItems(const std::vector<Integer>& items) {
    TStringList list;
    for (Integer item : items) list.Add(IntToStr(item));
    return list.CommaText();
}

// The items of a comma text as numbers, up to the first that is not one: a
// group cut short by a bad item or by the end is not applied.
std::vector<Integer> SplitItems(const String& text) {
    TStringList list;
    list.SetCommaText(text);
    std::vector<Integer> items;
    for (Integer i = 0; i < list.Count(); ++i) {
        Integer value = 0;
        // Stopping here, instead of passing over the bad item, keeps the others in their slots:
        // groups are read by position, and one item less would turn a width into a flag.
        if (!TryStrToInt(list.Strings(i), value)) break;
        items.push_back(value);
    }
    return items;
}

}  // namespace

// ---- the form companion's store ----

Integer TQzFormLayoutStore::ReadInteger(const String& name, Integer defaultValue) const {
    return FCompanion.ReadInteger(false, name, defaultValue);
}
String TQzFormLayoutStore::ReadString(const String& name, const String& defaultValue) const {
    return FCompanion.ReadString(false, name, defaultValue);
}
bool TQzFormLayoutStore::ReadBoolean(const String& name, bool defaultValue) const {
    return FCompanion.ReadBoolean(false, name, defaultValue);
}
void TQzFormLayoutStore::WriteInteger(const String& name, Integer value) {
    FCompanion.WriteInteger(false, name, value);
}
void TQzFormLayoutStore::WriteString(const String& name, const String& value) {
    FCompanion.WriteString(false, name, value);
}
void TQzFormLayoutStore::WriteBoolean(const String& name, bool value) { FCompanion.WriteBoolean(false, name, value); }

// ---- saving and restoring ----

void TQzCustomGrid::SaveLayout(TQzGridLayoutStore& store, const String& subKey) {
    // RestoreLayout builds the same prefix, and the two must stay alike or a saved layout is not
    // found. Grid1 with the sub key Main writes Grid1/MainBands, without one Grid1Bands.
    const String prefix = subKey.empty() ? Name() : Name() + "/" + subKey;
    if (!FOptions.Contains(gopSROnlyRowMinHeight)) {
        std::vector<Integer> bands;
        for (Integer i = 0; i < FBands->Count(); ++i) {
            const TQzGridBand* band = FBands->Items(i);
            // Three items for each band, read back by position: id, width, visible. A width of 2
            // is saved as 4.
            bands.insert(bands.end(),
                         {band->BandId(), std::max(band->Width(), MinSavedWidth), band->Visible() ? 1 : 0});
        }
        store.WriteString(prefix + "Bands", JoinItems(bands));
        std::vector<Integer> columns;
        for (Integer i = 0; i < FColumns->Count(); ++i) {
            const TQzCustomGridColumn* column = FColumns->Items(i);
            const Integer band = column->BandIndex();
            // The band is saved by its id, not its index, so that a column finds it again after
            // the bands were reordered. A column outside the bands gets -1.
            const Integer bandId = band >= 0 && band < FBands->Count() ? FBands->Items(band)->BandId() : -1;
            columns.insert(columns.end(), {column->Id(), bandId, column->RowIndex(), column->ColIndex(),
                                           std::max(column->Width(), MinSavedWidth), column->Visible() ? 1 : 0});
        }
        store.WriteString(prefix + "Columns", JoinItems(columns));
    }
    store.WriteInteger(prefix + "RowMinHeight", FRowsCfg->MinHeight());
    store.WriteInteger(prefix + "ParamsVersion", FParamsVersion);
    store.WriteBoolean(prefix + "AdjustGrid", FAdjustGrid);
    // Tells RestoreLayout the group sizes: a change to the items of a group needs a new format
    // number and a case for it there.
    store.WriteInteger(prefix + "Version", LayoutFormat);
}

void TQzCustomGrid::RestoreLayout(TQzGridLayoutStore& store, const String& subKey) {
    const String prefix = subKey.empty() ? Name() : Name() + "/" + subKey;
    const Integer format = store.ReadInteger(prefix + "Version", 0);
    // A store without this value yields -1. Unless the grid's own version is -1 too, nothing has
    // been changed at this point and the grid keeps its layout.
    if (store.ReadInteger(prefix + "ParamsVersion", -1) != FParamsVersion) return;
    const bool withVisible = format >= 1;
    const bool places = !FOptions.Contains(gopSROnlyRowMinHeight);
    {
        BeginGridUpdate();
        // Lowers the count when the block is left, even by an exception from a setter: a count
        // left raised would keep the grid in its update.
        struct TEndUpdate {
            TQzCustomGrid* Grid;
            ~TEndUpdate() { Grid->FGridUpdateCount = std::max(0, Grid->FGridUpdateCount - 1); }
        } endUpdate{this};
        if (places) {
            // The lookups below go by id, so both passes over the ids come first.
            FBands->EnsureBandIds();
            FColumns->RenumberIds();
            const size_t bandSize = withVisible ? 3 : 2;
            const std::vector<Integer> bands = SplitItems(store.ReadString(prefix + "Bands", String()));
            // The division drops an incomplete last group: 8 items in groups of 3 make 2 groups,
            // and the last 2 items are ignored. An empty list makes no group, so no item is
            // addressed.
            for (size_t group = 0; group < bands.size() / bandSize; ++group) {
                const Integer* item = &bands[group * bandSize];
                TQzGridBand* band = FBands->BandById(item[0]);
                if (!band) continue;
                band->SetWidth(item[1]);
                if (withVisible) band->SetVisible(item[2] == 1);
            }
            const size_t columnSize = withVisible ? 6 : 5;
            const std::vector<Integer> columns = SplitItems(store.ReadString(prefix + "Columns", String()));
            for (size_t group = 0; group < columns.size() / columnSize; ++group) {
                const Integer* item = &columns[group * columnSize];
                TQzCustomGridColumn* column = FColumns->ColumnById(item[0]);
                const TQzGridBand* band = FBands->BandById(item[1]);
                if (!column || !band) continue;
                // The saved band id becomes the index the band has now. A column without a saved
                // group, or whose band is gone, is not placed anew.
                column->PlaceFromLayout(band->Index(), item[2], item[3], item[4]);
                if (withVisible) column->SetVisible(item[5] == 1);
            }
        }
        FRowsCfg->SetMinHeight(store.ReadInteger(prefix + "RowMinHeight", 0));
        FAdjustGrid = store.ReadBoolean(prefix + "AdjustGrid", false);
        // Sorted once, after the last column is placed: before that, old and new positions are
        // mixed.
        if (places) FColumns->SortPositions();
    }
    // Runs after the block, when the count of this update is already taken back.
    ApplyLayout();
    Invalidate();
}
