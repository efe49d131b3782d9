// Sequences the model run found failing, kept as replays: each row is the
// shortest list of steps that showed the fault, and must run clean now.
#include <gtest/gtest.h>

#include <vector>

#include "tests/lib/data_aware/model/data_paths_model.h"

namespace {

struct TCase {
    const char* Name;
    TModelTarget Target;
    std::vector<String> Steps;
};

void Replay(const TCase& c) {
    SCOPED_TRACE(c.Name);
    const TModelOutcome outcome = RunModelSteps(c.Target, c.Steps);
    EXPECT_FALSE(outcome.Failed) << ModelTargetName(c.Target) << " step " << outcome.Step + 1 << " ("
                                 << outcome.Steps.back() << "): " << outcome.Fault;
}

// Replays whose faults are mended, or that never failed: sequences the
// random runs rarely draw whole.
const std::vector<TCase> Mended = {
    {"a typed name is stored when the row is left",
     TModelTarget::DirectGrid,
     {"Key Down", "Type Rome1", "Key Down", "Type Oslo2", "Key Up"}},
    {"a row typed in memory is stored when it is left",
     TModelTarget::MemoryGrid,
     {"Click City 3", "Type Rome1", "Key Down", "Click Name 1", "Type Oslo2", "Key Enter", "Type Nice3", "Key Up"}},
    {"a row held by the data-aware grid is stored when it is left",
     TModelTarget::LoadedDbGrid,
     {"Click City 3", "Type Rome1", "Key Down", "Click Name 1", "Type Oslo2", "Key Enter", "Type Nice3", "Key Up"}},
    {"a row changed elsewhere is read again by the grids that hold it",
     TModelTarget::MemoryGrid,
     {"Other 3 City Far1", "Click Name 2", "Type Rome2", "Key Down"}},
    {"the data edit's name is stored by the navigator's Post",
     TModelTarget::DirectGrid,
     {"Key Down", "Edit Anna1", "Nav Post", "Nav Next", "Edit Bert2", "Nav Post"}},
    {"a refused value in a held row is never stored",
     TModelTarget::MemoryGrid,
     {"Click Name 2", "Type Bad", "Key Down", "Key Escape", "Key Escape", "Key Down"}},
    // An editor the user never typed in is written into the record its row
    // shows after the data set moved: "Dataset not in edit or insert mode".
    {"an untouched editor meets the next row", TModelTarget::DirectGrid, {"Click Name 8", "Key Enter", "Key Down"}},
    {"an untouched editor meets a click on the bar",
     TModelTarget::DirectGrid,
     {"Click Name 1", "Key Enter", "Bar Down"}},
    {"an untouched editor meets a click on another row",
     TModelTarget::DirectGrid,
     {"Click Name 6", "Key Enter", "Click City 8"}},
    // ... or copies its value into the record the navigator inserts.
    {"an untouched editor's value goes into an inserted record",
     TModelTarget::DirectGrid,
     {"Click Name 8", "Key Up", "Key F2", "Nav Insert", "Bar Down"}},
    // A value OnInpValidate refused is stored by the next post.
    {"a refused name is stored by the navigator's Post",
     TModelTarget::DirectGrid,
     {"Click Name 2", "Type Bad", "Nav Post"}},
    {"a refused name is stored by the navigator's Next",
     TModelTarget::DirectGrid,
     {"Click Name 2", "Type Bad", "Nav Next"}},
    {"a refused name is stored by the navigator's Insert",
     TModelTarget::DirectGrid,
     {"Click Name 9", "Type Bad", "Nav Insert"}},
    // A grid holding the rows posts its edited row into the record the data
    // set is inserting or editing.
    {"a row typed before the navigator's Insert goes into the new record",
     TModelTarget::MemoryGrid,
     {"Click Name 7", "Type Brest1", "Nav Insert", "Key Up"}},
    {"a row typed after the navigator's Insert goes into the new record",
     TModelTarget::MemoryGrid,
     {"Click Name 8", "Nav Insert", "Type Oslo1", "Key Down"}},
    {"a row goes into the record the data edit is editing",
     TModelTarget::MemoryGrid,
     {"Click Name 2", "Nav Last", "Edit Cleo1", "Type Brest2", "Key Down"}},
    {"a refused row is copied into the new record",
     TModelTarget::MemoryGrid,
     {"Click City 9", "Type Bad", "Nav Insert", "Key Down"}},
    {"a held row typed before the navigator's Insert goes into the new record",
     TModelTarget::LoadedDbGrid,
     {"Click Name 7", "Type Brest1", "Nav Insert", "Key Up"}},
    {"a held row goes into the record the data edit is editing",
     TModelTarget::LoadedDbGrid,
     {"Click Name 2", "Nav Last", "Edit Cleo1", "Type Brest2", "Key Down"}},
    {"a held row posted into another record breaks its key",
     TModelTarget::LoadedDbGrid,
     {"Nav Next", "Edit Cleo1", "Type Oslo2", "Key Down"}},
    // A click on another row while an editor is open moves the data set but
    // leaves the grid's focus where it was; the row typed next is posted
    // into the record the data set is on.
    {"a click moves the data set but not the grid's row",
     TModelTarget::MemoryGrid,
     {"Click City 8", "Key Down", "Type Metz30", "Key Tab", "Click City 8", "Type Bad", "Key Tab", "Click City 9",
      "Key Escape", "Type Nice99", "Edit Cleo100", "Key Down"}},
    // A refused name leaves its column marked changed: the row, posted when
    // left, writes its old name over the one the navigator posted since.
    {"a held row writes its stale name over a newer one",
     TModelTarget::LoadedDbGrid,
     {"Click Name 7", "Bar Down", "Wheel Down", "Bar Down", "Type Bad", "Click Name 4", "Edit Bert75", "Nav Post",
      "Key Down"}},
    // Edit does not read a row changed by another cursor again: the post
    // says "Record was changed or deleted by another user".
    {"a row changed elsewhere cannot be edited",
     TModelTarget::DirectGrid,
     {"Other 3 City Far1", "Click Name 2", "Type Rome2", "Key Down"}},
    {"an untouched editor meets the navigator's Delete",
     TModelTarget::DirectGrid,
     {"Click Name 2", "Type Rome1", "Key Tab", "Nav Delete"}},
    {"the navigator's Delete of a record being edited",
     TModelTarget::DirectGrid,
     {"Click Name 7", "Type Metz35", "Key F2", "Nav Delete"}},
    {"the navigator's Delete of a record the data edit and a held row edit",
     TModelTarget::MemoryGrid,
     {"Edit Bert5", "Type Brest7", "Nav Delete"}},
    {"a deleted record's row stays and refuses typing",
     TModelTarget::MemoryGrid,
     {"Click City 0", "Nav Delete", "Type Brest1", "Key Down"}},
    {"a deleted record's row stays in the data-aware grid",
     TModelTarget::LoadedDbGrid,
     {"Click City 0", "Nav Delete", "Type Brest1", "Key Down"}},
    // A name typed into the data edit after a cell's value was refused and
    // taken back: the row, posted when left, wrote its old name over it.
    {"a data edit's name after a refused cell survives the held row",
     TModelTarget::LoadedDbGrid,
     {"Click Name 5", "Type Bad", "Key Escape", "Edit Bert100", "Nav First", "Key Down"}},
    {"a data edit's name after a refused cell survives the row kept in step",
     TModelTarget::MemoryGrid,
     {"Click Name 5", "Type Bad", "Key Escape", "Edit Bert100", "Nav First", "Key Down"}},
    // The store refuses to delete a record changed since it was read.
    {"the navigator's Delete of a record changed elsewhere",
     TModelTarget::DirectGrid,
     {"Other 4 City Far93", "Click Name 3", "Nav Delete"}},
    // The grid's Append writes the new record the data edit typed into; the
    // navigator's Post then writes the next one.
    {"a data edit's new record written by the grid's Append",
     TModelTarget::MemoryGrid,
     {"Wheel Down", "Click City 6", "Type Metz136", "Key Tab", "Nav Insert", "Edit Cleo167", "Key Down", "Nav Post"}},
    // The last record deleted, the new row posted then takes its number.
    {"a new row numbered as the record deleted before it",
     TModelTarget::MemoryGrid,
     {"Bar Down", "Wheel Down", "Click Name 5", "Key Down", "Nav Last", "Type Oslo60", "Nav Delete"}},
    {"a refused new row numbered as the record deleted before it",
     TModelTarget::LoadedDbGrid,
     {"Click City 6", "Click Name 3", "Key Down", "Type Bad", "Nav Next", "Nav Delete"}},
    // The navigator's Delete of the data set's insert cancels it; the row
    // the grid holds stays, as after a Cancel.
    {"a held new row outlives the navigator's Delete of the insert",
     TModelTarget::LoadedDbGrid,
     {"Click City 8", "Bar Down", "Bar Down", "Bar Down", "Click Name 4", "Key Down", "Key Down", "Type Nice175",
      "Type Rome179", "Nav Delete", "Key Up"}},
    // A refused value given up with Escape leaves the editor showing the
    // row's old text, marked typed: the row, left, must not write that old
    // text over what another control or user wrote into the record since.
    {"a row's old name given back stays out of a record the data edit wrote",
     TModelTarget::MemoryGrid,
     {"Wheel Down", "Click City 0", "Key Up", "Edit Bert9", "Bar Up", "Click Name 5", "Nav Last", "Type Bad",
      "Key Escape", "Type Rome153", "Key Up"}},
    {"a held row's old city given back stays out of a record changed elsewhere",
     TModelTarget::LoadedDbGrid,
     {"Click Name 6", "Key Down", "Key F2", "Other 8 City Far47", "Nav Last", "Key Tab", "Edit Bert82", "Type Bad",
      "Key Escape", "Type Brest101", "Key Up"}},
    {"a row's old name given back after the data edit moved on",
     TModelTarget::MemoryGrid,
     {"Click City 2", "Key F2", "Key Tab", "Edit Bert143", "Nav Prior", "Type Bad", "Key Escape", "Type Oslo148",
      "Click City 5"}},
    {"a held row's cancelled name given back is not stored",
     TModelTarget::LoadedDbGrid,
     {"Click Name 5", "Edit Anna142", "Type Bad", "Nav Cancel", "Key Escape", "Type Oslo151", "Key Up"}},
    // The navigator deletes the record above an open editor: the editor's
    // row moves up and what is typed there still reaches its record.
    {"an editor below a record the navigator deletes keeps its row",
     TModelTarget::LoadedDbGrid,
     {"Click Name 5", "Nav Prior", "Type Bad", "Nav Delete", "Type Brest124", "Key Up"}},
    {"an editor below a record the navigator deletes keeps its row in memory",
     TModelTarget::MemoryGrid,
     {"Click City 8", "Nav Prior", "Type Bad", "Nav Delete", "Type Brest123", "Key Up"}},
    // The grid's lookup, its first editor, was reused for the next row's
    // Name: "'Customer 04' is not a valid integer value".
    {"a name opened after a lookup is edited in a plain edit",
     TModelTarget::MemoryGrid,
     {"Pick Place 2 Nantes", "Key Tab", "Bar Down"}},
    {"a held name opened after a lookup is edited in a plain edit",
     TModelTarget::LoadedDbGrid,
     {"Pick Place 2 Nantes", "Key Tab", "Bar Down"}},
    // The lookup writes into the data set's record: the one the navigator
    // moved to took the city picked in the row.
    {"a city picked after the navigator moved on goes into the row's record",
     TModelTarget::MemoryGrid,
     {"Click Name 1", "Nav Next", "Pick Place 1 Paris", "Key Up"}},
    {"a city picked in a held row after the navigator moved on goes into its record",
     TModelTarget::LoadedDbGrid,
     {"Click Name 1", "Nav Next", "Pick Place 1 Paris", "Key Up"}},
    {"a city picked in a new row after the navigator posted its record",
     TModelTarget::MemoryGrid,
     {"Wheel Down", "Key Down", "Click Name 8", "Key Down", "Key Down", "Bar Down", "Click City 5", "Key Right",
      "Key Down", "Nav Post", "Nav First", "Pick Place 6 Paris", "Key Up"}},
    {"a city picked in a held new row after the navigator posted its record",
     TModelTarget::LoadedDbGrid,
     {"Wheel Down", "Key Down", "Click Name 8", "Key Down", "Key Down", "Bar Down", "Click City 5", "Key Right",
      "Key Down", "Nav Post", "Nav First", "Pick Place 6 Paris", "Key Up"}},
    // ... also when the navigator moved it after the lookup opened.
    {"a city picked in a lookup open before the navigator moved on goes into the row's record",
     TModelTarget::MemoryGrid,
     {"Pick Place 9 Lyon", "Key Down", "Key Enter", "Nav Last", "Pick Place 9 Brest", "Key Up"}},
    {"a city picked in a held lookup open before the navigator moved on goes into its record",
     TModelTarget::LoadedDbGrid,
     {"Pick Place 9 Lyon", "Key Down", "Key Enter", "Nav Last", "Pick Place 9 Brest", "Key Up"}},
    // The navigator's Post of a new record stores the data edit's name and
    // the notes the editor's Ok gave it, both.
    {"a new record posted with a name and notes",
     TModelTarget::MemoryGrid,
     {"Nav Insert", "Edit Cleo212", "Editor Notes215 Ok", "Nav Post"}},
    // A click on a row under a lookup's dropped list picks the city there
    // for the lookup's row.
    {"a click into a dropped list picks a city",
     TModelTarget::DirectGrid,
     {"Pick Place 7 Paris", "Key Left", "Type Oslo142", "Key F2", "Click Place 7", "Click Place 9", "Key Down"}},
    // The navigator's Cancel gives the record its old city back: the held
    // row shows it again, so a pick of that city writes nothing and leaving
    // the row stores no cancelled city.
    {"a held row shows its record's city again after the navigator's Cancel",
     TModelTarget::LoadedDbGrid,
     {"Wheel Down", "Pick Place 6 Paris", "Nav Cancel", "Pick Place 7 Lyon", "Key Enter"}},
    {"a row kept in step shows its record's city again after the navigator's Cancel",
     TModelTarget::MemoryGrid,
     {"Wheel Down", "Pick Place 6 Paris", "Nav Cancel", "Pick Place 7 Lyon", "Key Enter"}},
    // The navigator moves the data set off a held row whose lookup is open:
    // the lookup, which shows the current record, no longer stands for the
    // row, and the city picked there before is what the row stores.
    {"a held row keeps its pick when the navigator moves off it under its lookup",
     TModelTarget::LoadedDbGrid,
     {"Nav Delete", "Pick Place 5 Lyon", "Nav First", "Click Place 5", "Click Name 8", "Key Enter"}},
    {"a row kept in step keeps its pick when the navigator moves off it under its lookup",
     TModelTarget::MemoryGrid,
     {"Nav Delete", "Pick Place 5 Lyon", "Nav First", "Click Place 5", "Click Name 8", "Key Enter"}},
    // A click on the navigator while a lookup's list is dropped closes the
    // list; the button is not pressed.
    {"a navigator click that closes a dropped list deletes nothing",
     TModelTarget::DirectGrid,
     {"Click Place 0", "Wheel Down", "Key Left", "Type Oslo58", "Key Tab", "Click Place 9", "Nav Delete"}},
};

TEST(DataPathsReplay, MendedFaultsStayMended) {
    for (const TCase& c : Mended) Replay(c);
}

}  // namespace
