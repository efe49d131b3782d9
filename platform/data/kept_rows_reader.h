#pragma once
// The loop that reads a statement's rows into a cursor's window: each row's
// id, and its values while they are kept. Written once for every engine; an
// engine gives it its own step (true with a row), row append (as
// TStorageStatement::AppendColumns, for the columns from a first one on) and
// id read, which then cost no virtual call for each row.
#include <vector>

#include "platform/data/engine_errors.h"
#include "platform/data/kept_rows.h"
#include "platform/data/storage.h"

template <class TStep, class TAppend, class TReadId>
void ReadKeptRowsWith(TStep step, TAppend append, TReadId readId, size_t width, Integer rowIdColumn,
                      std::vector<Int64>& ids, TKeptRows& kept, size_t maxKeptBytes) {
    // The values of the first rows come with their ids, as long as they fit.
    bool keep = width > 0;
    // An INTEGER key is the row id: the statement has no column of its
    // own for the id then, and the key's value read with the row is it.
    const bool keyIsRowId = rowIdColumn >= 0;
    const size_t idColumn = keyIsRowId ? static_cast<size_t>(rowIdColumn) : width;
    const Integer firstValue = keyIsRowId ? 0 : 1;
    const Integer idAt = keyIsRowId ? rowIdColumn : 0;
    while (step()) {
        bool idRead = false;
        if (keep) {
            try {
                keep = append(firstValue);
                Int64 id = 0;
                if (keep && idColumn < width && kept.LastWholeNumber(idColumn, id)) {
                    ids.push_back(id);
                    idRead = true;
                }
            } catch (const EDBEngineError&) {
                // A value that cannot be read is reported when its record is shown.
                keep = false;
            }
            if (keep && kept.Bytes() > maxKeptBytes) {
                keep = false;
                // The row just kept is the last.
                kept.Truncate(kept.RowCount() - 1);
            }
        }
        if (!idRead) ids.push_back(readId(idAt));
    }
}
