// Filter texts typed by users or built by grids: parsing and evaluating one
// against a few records, and writing it as SQL, never crashes, hangs or
// grows without bound; a text either reads or raises EDatabaseError.
#include <cstddef>
#include <cstdint>

#include "platform/data/db_errors.h"
#include "platform/data/filter_expression.h"

namespace {
// A field's index ties kinds, names and the columns of records together, so a new field needs an
// entry at the same place in each, and a higher limit in the loop of resolve.
const TFieldType kinds[] = {ftString, ftInteger, ftFloat, ftDate, ftBoolean, ftMemo};
const char* const names[] = {"Name", "Code", "Price", "Born", "Active", "Note"};
// An ordinary row, a row with Null in every field, and a row of awkward values: an empty string,
// negative numbers, a date below zero and a memo made of the LIKE wildcards.
const Variant records[][6] = {
    {"Smith", 1, 2.5, VarFromDateTime(36000), true, "x*y"},
    {Null(), Null(), Null(), Null(), Null(), Null()},
    {"", -7, -1e300, VarFromDateTime(-5000.5), false, "%_"},
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const String input(reinterpret_cast<const char*>(data), size);
    // A name that matches no entry gives nullopt, which leaves it to the parser to deal with an
    // unknown field.
    const auto resolve = [](const String& name) -> std::optional<TFilterExpression::TFieldRef> {
        for (Integer i = 0; i < 6; ++i)
            if (name == names[i]) return TFilterExpression::TFieldRef{i, kinds[i]};
        return std::nullopt;
    };
    for (const TFilterOptions options : {TFilterOptions{}, TFilterOptions{foCaseInsensitive, foNoPartialCompare}}) {
        // The try sits inside the loop, so a text refused under the first options is still tried
        // under the second. Any exception other than EDatabaseError escapes and ends the run as a
        // failure.
        try {
            TFilterExpression expression(input, options, resolve);
            for (const auto& record : records) expression.Matches([&](Integer index) { return record[index]; });
            // Param and CaseSensitiveLike share this counter, so placeholders form one sequence: a
            // parameter followed by a LIKE gives "?1" and then "LIKE ?2". It starts again for each
            // set of options.
            Integer bound = 0;
            TFilterExpression::TSQLTarget target;
            target.Column = [](Integer index) { return String(names[index]); };
            target.Param = [&](const Variant&, TFieldType) { return "?" + std::to_string(++bound); };
            target.CaseSensitiveLike = [&](const String& text, const String&) {
                return text + " LIKE ?" + std::to_string(++bound);
            };
            target.LocaleCollated = [](const String& text, bool) { return text + " COLLATE locale"; };
            target.LocaleLower = [](const String& text) { return "lower(" + text + ")"; };
            target.DateTimeValue = [](const String& value, TFieldType) { return "datetime(" + value + ")"; };
            expression.ToSQL(target);
        } catch (const EDatabaseError&) {}
    }
    return 0;
}
