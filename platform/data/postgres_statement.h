#pragma once
// A statement prepared on a PostgreSQL server. Parameters are written ?1,
// ?2 ... (or ?) as everywhere in the library, and count from 1; result
// columns count from 0.
//
// Rows come a row at a time (libpq's single-row mode), so that reading a
// table of any size keeps one row in memory; a query that ends in a LIMIT of
// a few rows (a window of a table) comes whole in one result, which costs
// far less than a result for each of its rows. One query at a time streams on
// a connection: when another statement needs it, the one streaming keeps
// the rest of its rows first, and goes on from those.
#include <cstdint>
#include <deque>
#include <vector>

#include "platform/data/fields.h"
#include "platform/data/postgres_connection.h"
#include "platform/data/value_view.h"

// Whether the rows of `sql` come whole in one result: it ends in a LIMIT of
// at most 1,000 rows, outside a comment.
bool ComesWhole(const String& sql);

class TPostgresStatement {
public:
    // Raises EDBEngineError "Invalid SQL statement." with the server's reason.
    TPostgresStatement(TPostgresConnection& connection, const String& sql);
    ~TPostgresStatement();
    TPostgresStatement(const TPostgresStatement&) = delete;
    TPostgresStatement& operator=(const TPostgresStatement&) = delete;

    // `value` written as a field of kind `type` writes it; ftUnknown by the
    // value's own type. Bytes go to a bytea parameter as they are.
    void Bind(Integer index, const Variant& value, TFieldType type);
    // Runs the statement on the first call, then moves to the next row: true
    // with a row to read, false when done (and a call after that runs it
    // again). Failures raise the engine error.
    bool Step();
    // Ready to run again; bindings stay. A query still streaming is cut short.
    void Reset();

    Integer ParameterCount() const { return static_cast<Integer>(FParameterTypes.size()); }
    Integer ColumnCount() const { return static_cast<Integer>(FColumnNames.size()); }
    String ColumnName(Integer col) const;
    Int64 ColumnInt64(Integer col) const;
    // The value of the current row read as a field of kind `type` (ftUnknown:
    // as the server's type gives it). Its text lives until the next Step or
    // Reset.
    TValueView ColumnView(Integer col, TFieldType type) const;
    // The views of `count` columns from `first` on, read as fields of the
    // kinds `types`, into `to`: one call for a row read whole.
    void ColumnViews(Integer first, const TFieldType* types, size_t count, TValueView* to) const;

private:
    friend class TPostgresConnection;
    enum class TRun { Idle, Streaming, Parked, Done };

    void Send();
    bool NextStreamed();
    bool NextParked();
    // Takes the outcome of one of the query's results; true for rows.
    bool TakeResult(TPGresultHandle result);
    // Keeps the rest of the streaming rows, so the connection is free.
    void Park();
    // Drops what is left of the run, without throwing.
    void Discard() noexcept;

    TPostgresConnection& FConnection;
    String FName;
    std::vector<std::uint32_t> FParameterTypes;
    std::vector<std::uint32_t> FColumnTypes;
    std::vector<String> FColumnNames;
    bool FBinary = true;
    // Its rows come in one result (a LIMIT of a few rows ends it).
    bool FWhole = false;
    // Each parameter's text or bytes, and what libpq is given of them.
    std::vector<String> FValues;
    std::vector<const char*> FValuePointers;
    std::vector<int> FLengths;
    std::vector<int> FFormats;
    // The result holding the current row, and the rows kept when parked.
    TPGresultHandle FResult;
    int FRow = 0;
    int FRows = 0;
    std::deque<TPGresultHandle> FParked;
    TPGresultHandle FParkedFailure;
    // Per column, the text made of a value read as text.
    mutable std::vector<String> FColumnText;
    TRun FRun = TRun::Idle;
};
