#pragma once
// The loop that reads a statement's rows into a cursor's window: each row's
// id, and its values while they are kept. Written once for every engine; an
// engine gives it its own step (true with a row), row append (as
// TStorageStatement::AppendColumns, for the columns from a first one on,
// which also gives the whole number of the row's column `idColumn` when
// that is one of them) and id read, which then cost no virtual call for
// each row.
#include <vector>

#include "platform/data/engine_errors.h"
#include "platform/data/kept_rows.h"
#include "platform/data/storage.h"

// The column of a row's first value: with an INTEGER key the statement
// has no column of its own for the row id, which leads otherwise.
inline Integer FirstValueColumn(Integer rowIdColumn) { return rowIdColumn >= 0 ? 0 : 1; }

template <class TStep, class TAppend, class TReadId>
void ReadKeptRowsWith(TStep step, TAppend append, TReadId readId, size_t width, Integer rowIdColumn,
                      std::vector<Int64>& ids, TKeptRows& kept, size_t maxKeptBytes) {
    // The values of the first rows come with their ids, as long as they fit.
    bool keep = width > 0;
    // An INTEGER key is the row id: the statement has no column of its
    // own for the id then, and the key's value read with the row is it.
    const bool keyIsRowId = rowIdColumn >= 0;
    const size_t idColumn = keyIsRowId ? static_cast<size_t>(rowIdColumn) : width;
    const Integer firstValue = FirstValueColumn(rowIdColumn);
    const Integer idAt = keyIsRowId ? rowIdColumn : 0;
    Int64 id = 0;  // the row's, where its append reads it
    while (step()) {
        bool idRead = false;
        if (keep) {
            try {
                keep = append(firstValue, idColumn, id, idRead);
                if (idRead) ids.push_back(id);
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
