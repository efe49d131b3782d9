#pragma once
// A model test of the paths by which typed values reach a table: a form with
// a grid over the customers, a record navigator, a data edit of the Name and
// a rich edit of the Notes on the same source, driven by a sequence of user
// actions; beside it a
// plain model of what the user may expect the table to hold. After every
// action the stored table, read through SQL, must match the model and no
// box may have come that the model does not expect.
//
// A step is one line of text, as a replay table writes it:
//   Key F2 | Key Enter | Key Escape | Key Tab | Key Up | Key Down | Key Left
//   | Key Right
//   Type Rome7            characters typed into the grid
//   Click City 3          a click on a cell (column name, row from the top)
//   Pick Place 3 Nantes   a click on the Place cell of a row, the lookup's
//                         list dropped down, a city chosen in it with Enter
//   Wheel Down | Wheel Up one notch over the rows
//   Bar Down | Bar Up     a click on the vertical bar's track
//   Nav Next              a click on a navigator button (First, Prior,
//                         Next, Last, Insert, Delete, Post, Cancel)
//   Edit Oslo4            a click into the data edit, End, characters
//   Editor Notes7 Ok      into the rich edit of the Notes, its editor opened,
//                         characters typed at the end of its copy, then its
//                         Ok (or Cancel) button
//   Other 3 City Nice5    another cursor on the same database changes a row
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/rtl/types.h"

enum class TModelTarget {
    // A data-aware grid showing a window of the records.
    DirectGrid,
    // A data-aware grid holding every record, keyed by Id.
    LoadedDbGrid,
    // An in-memory grid loaded from the table and kept in step with it.
    MemoryGrid,
};
const char* ModelTargetName(TModelTarget target);

// The value an OnInpValidate handler of the form refuses, and its message.
inline const char* const RefusedValue = "Bad";
inline const char* const RefusalMessage = "Bad is not a name or a city.";

// The kinds of action a random sequence draws from.
enum class TModelMix {
    // Only the actions whose paths are sound today.
    Safe,
    // Every action.
    Full,
};

struct TModelOutcome {
    bool Failed = false;
    // The index of the step after which the fault was seen.
    size_t Step = 0;
    String Fault;
    // The steps run, up to and including the failing one.
    std::vector<String> Steps;
};

// Runs the steps on a fresh form and table; stops at the first fault. The
// trace, when given, hears each step with what the form shows after it.
TModelOutcome RunModelSteps(TModelTarget target, const std::vector<String>& steps,
                            const std::function<void(const String&)>& trace = nullptr);
// Runs `count` random steps of the seed; the steps drawn depend on what the
// form shows, so the outcome's Steps replay them.
TModelOutcome RunRandomModelSteps(TModelTarget target, std::uint64_t seed, size_t count, TModelMix mix);
// The shortest sequence found by dropping steps of a failing one that still
// fails with a fault of the same kind (the text before its first colon), with
// the fault it shows.
TModelOutcome ShrinkModelSteps(TModelTarget target, const TModelOutcome& failing);
// The steps as the rows of a replay table in a test file.
String ReplayTable(TModelTarget target, const std::vector<String>& steps);
