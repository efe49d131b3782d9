/*
 * Turns a statement in the programs' SQL dialect into text for the engine with numbered
 * parameters, and reports its result columns, tables, whether its rows can be updated and how they
 * can be paged. The text is cut into tokens once; later passes leave the tokens alone and record
 * replacements in a list parallel to them, which Emit merges into the output. The order of the
 * passes matters: columns resolve only against tables already found, and the select list must be
 * rewritten before the whole text is emitted. Collecting parameter names uses the tokenizer alone,
 * in a lenient mode.
 */
#include "platform/data/sql_translate.h"

#include <map>
#include <optional>

#include "platform/data/engine_errors.h"
#include "platform/rtl/format.h"
#include "platform/rtl/text.h"

namespace {

// Quoted is double-quoted text. The tokenizer can't tell whether it is a name or a string, so Emit
// decides that from the columns it knows.
enum class TTok { Ident, Quoted, String, Number, Param, Symbol };

// Value stays empty for Ident, Number and Symbol tokens, so code that wants a name takes Value for
// a Quoted token and Text for an Ident.
struct TSqlToken {
    TTok Kind;
    String Text;   // as written
    String Value;  // quotes removed (Quoted, String), name without ':' (Param)
    String Space;  // the blanks and comments before it
};

// Bytes from 0x80 up count as letters, which keeps names in UTF-8 whole. The parameter is unsigned
// because std::isalpha is undefined for negative values.
bool IsIdentStart(unsigned char c) { return std::isalpha(c) || c == '_' || c >= 0x80; }
bool IsIdentChar(unsigned char c) { return std::isalnum(c) || c == '_' || c == '$' || c == '#' || c >= 0x80; }

// Declared noreturn so that callers can raise in the middle of a condition and go on as if the
// checked case held.
[[noreturn]] void SyntaxError(const String& reason) { DBEngineError(eeSQLError, reason); }

// `strict` raises on an unterminated quote; otherwise the quote runs to the end.
std::vector<TSqlToken> Tokenize(const String& sql, bool strict) {
    // Blanks and comments collect in `space` until the next token takes them; those after the last
    // token are dropped.
    std::vector<TSqlToken> tokens;
    String space;
    size_t i = 0;
    const size_t n = sql.size();
    while (i < n) {
        const unsigned char c = static_cast<unsigned char>(sql[i]);
        if (std::isspace(c)) {
            space += sql[i++];
            continue;
        }
        // A comment becomes one blank, so the words around it can't run together. The line break
        // that ends it is left for the next round, which adds it as a blank.
        if (c == '-' && i + 1 < n && sql[i + 1] == '-') {
            while (i < n && sql[i] != '\n') ++i;
            space += ' ';
            continue;
        }
        if (c == '/' && i + 1 < n && sql[i + 1] == '*') {
            const size_t end = sql.find("*/", i + 2);
            if (end == String::npos && strict) SyntaxError("Unterminated comment");
            i = end == String::npos ? n : end + 2;
            space += ' ';
            continue;
        }
        TSqlToken t;
        const size_t start = i;
        if (c == '\'' || c == '"') {
            const char quote = static_cast<char>(c);
            ++i;
            bool closed = false;
            while (i < n) {
                // A doubled quote stands for one quote inside the text: 'it''s' gives the Value
                // it's, while Text keeps all the characters as written.
                if (sql[i] == quote) {
                    if (i + 1 < n && sql[i + 1] == quote) {
                        t.Value += quote;
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                t.Value += sql[i++];
            }
            if (!closed && strict) SyntaxError(quote == '\'' ? "Unterminated string" : "Unterminated name");
            t.Kind = quote == '\'' ? TTok::String : TTok::Quoted;
        } else if (IsIdentStart(c)) {
            while (i < n && IsIdentChar(static_cast<unsigned char>(sql[i]))) ++i;
            t.Kind = TTok::Ident;
        } else if (std::isdigit(c) || (c == '.' && i + 1 < n && std::isdigit(static_cast<unsigned char>(sql[i + 1])))) {
            while (i < n && (std::isdigit(static_cast<unsigned char>(sql[i])) || sql[i] == '.')) ++i;
            // The exponent is taken only when a digit follows it, so "1e5" and "1e-5" are one
            // number, while "1em" is the number 1 and the word em.
            if (i < n && (sql[i] == 'e' || sql[i] == 'E')) {
                size_t j = i + 1;
                if (j < n && (sql[j] == '+' || sql[j] == '-')) ++j;
                if (j < n && std::isdigit(static_cast<unsigned char>(sql[j]))) {
                    i = j;
                    while (i < n && std::isdigit(static_cast<unsigned char>(sql[i]))) ++i;
                }
            }
            t.Kind = TTok::Number;
        } else if (c == ':' && i + 1 < n && IsIdentStart(static_cast<unsigned char>(sql[i + 1])) &&
                   (i == 0 || sql[i - 1] != ':')) {
            // The second colon of "::" starts no parameter, so a cast such as x::date stays two
            // colon symbols and a word.
            ++i;
            while (i < n && IsIdentChar(static_cast<unsigned char>(sql[i]))) ++i;
            t.Kind = TTok::Param;
            // Leaves out the colon: for ":Id" at position 10 the loop stops at 13, and two
            // characters are taken from 11.
            t.Value = sql.substr(start + 1, i - start - 1);
        } else {
            static const char* const pairs[] = {"<=", ">=", "<>", "!=", "||", "=="};
            t.Kind = TTok::Symbol;
            // A symbol is one character unless it begins one of the pairs. Without the pairs "<="
            // would become two tokens.
            i += 1;
            for (const char* p : pairs)
                if (sql.compare(start, 2, p) == 0) {
                    i = start + 2;
                    break;
                }
        }
        t.Text = sql.substr(start, i - start);
        t.Space = std::move(space);
        // A string that was moved from has no specified content, so it is cleared before it
        // collects again.
        space.clear();
        tokens.push_back(std::move(t));
    }
    return tokens;
}

bool IsOneOf(const String& word, std::initializer_list<const char*> words) {
    for (const char* w : words)
        if (SameText(word, w)) return true;
    return false;
}

// Words that end a table reference rather than name its alias.
bool IsClauseWord(const String& word) {
    return IsOneOf(word, {"WHERE", "GROUP",     "ORDER",  "HAVING", "UNION",  "INNER",   "LEFT", "RIGHT",
                          "FULL",  "OUTER",     "CROSS",  "JOIN",   "ON",     "NATURAL", "SET",  "VALUES",
                          "LIMIT", "INTERSECT", "EXCEPT", "USING",  "SELECT", "FROM",    "AS"});
}

// Words of SQL itself, which name no column where a program writes them.
bool IsSqlWord(const String& word) {
    return IsClauseWord(word) ||
           IsOneOf(word, {"AND",    "OR",   "NOT",  "NULL", "IS",   "IN",     "LIKE",   "BETWEEN", "DISTINCT", "ALL",
                          "CASE",   "WHEN", "THEN", "ELSE", "END",  "TRUE",   "FALSE",  "COLLATE", "NOCASE",   "ESCAPE",
                          "EXISTS", "INTO", "BY",   "ASC",  "DESC", "OFFSET", "DELETE", "UPDATE",  "INSERT"});
}

bool IsAggregate(const String& word) { return IsOneOf(word, {"MAX", "MIN", "SUM", "COUNT", "AVG"}); }

// Decides whether a SUM is reported as an integer; currency and BCD are handled apart from this.
bool IsIntegerType(TFieldType type) {
    return type == ftSmallint || type == ftInteger || type == ftWord || type == ftAutoInc || type == ftLargeint;
}

// "m/d/yyyy" with an optional "h:nn[:ss] [AM|PM]" as stored date text; nullopt
// for any other text.
std::optional<String> DateLiteral(const String& text) {
    // In the order they are read: month, day, year, hour, minute, second.
    int numbers[6] = {0, 0, 0, 0, 0, 0};
    int count = 0;
    size_t i = 0;
    // Reads one to maxDigits digits into the next slot and fails on none. A surplus digit stays in
    // the text and fails the test for the separator after it, so "1/2/20245" is no date.
    auto number = [&](int maxDigits) {
        int digits = 0, value = 0;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) && digits < maxDigits) {
            value = value * 10 + (text[i++] - '0');
            ++digits;
        }
        if (digits == 0) return false;
        numbers[count++] = value;
        return true;
    };
    // The tests run left to right and move `i` as they go, with each length test ahead of the
    // character it protects, so their order can't be changed.
    if (!number(2) || i >= text.size() || text[i++] != '/' || !number(2) || i >= text.size() || text[i++] != '/' ||
        !number(4))
        return std::nullopt;
    int year = numbers[2];
    // Years below 100 get a century: 49 becomes 2049 and 50 becomes 1950.
    if (year < 100) year += year < 50 ? 2000 : 1900;
    bool hasTime = false;
    if (i < text.size()) {
        if (text[i++] != ' ' || !number(2) || i >= text.size() || text[i++] != ':' || !number(2)) return std::nullopt;
        if (i < text.size() && text[i] == ':') {
            ++i;
            if (!number(2)) return std::nullopt;
        } else {
            numbers[count++] = 0;
        }
        while (i < text.size() && text[i] == ' ') ++i;
        // What remains after the blanks must be empty, AM or PM. "3/5/2024 2:07 PM" becomes
        // 2024-03-05 14:07:00; 12 AM becomes hour 0, and 12 PM falls through to the last test,
        // which accepts it unchanged.
        const String suffix = UpperCase(text.substr(i));
        if (suffix == "PM" && numbers[3] < 12) numbers[3] += 12;
        else if (suffix == "AM" && numbers[3] == 12) numbers[3] = 0;
        else if (!suffix.empty() && suffix != "AM" && suffix != "PM") return std::nullopt;
        hasTime = true;
    }
    if (numbers[0] < 1 || numbers[0] > 12 || numbers[1] < 1 || numbers[1] > 31) return std::nullopt;
    if (hasTime)
        return Format("%.4d-%.2d-%.2d %.2d:%.2d:%.2d",
                      {year, numbers[0], numbers[1], numbers[3], numbers[4], numbers[5]});
    return Format("%.4d-%.2d-%.2d", {year, numbers[0], numbers[1]});
}

// What is known of one result column before duplicate names are resolved. Type keeps its default
// where the expression gives none.
struct TNamed {
    String Name;
    TColumnType Type;
    String Source;       // the column, when the expression is one plain column
    bool Plain = false;  // a plain column reference
    bool Aggregate = false;
};

// Serves one statement and one Run: the replacements, parameters and result names gathered on the
// way are not reset.
class TTranslator {
public:
    // T must be filled before the body runs, since the lists parallel to it take its size.
    // Unterminated quotes and unbalanced parentheses therefore raise here, before any pass starts.
    TTranslator(const String& sql, const TSQLSchema& schema) : FSchema(schema), T(Tokenize(sql, true)) {
        FReplace.resize(T.size());
        FInFunction.assign(T.size(), false);
        MatchParentheses();
    }

    TTranslatedSQL Run(bool liveRowId);

private:
    // Table is the name ResolveTable gave, not the one written. Alias is empty when the statement
    // gives none.
    struct TTableRef {
        String Table;
        String Alias;
    };

    // An index past the end yields false, here and in IsWord, so callers can look ahead without
    // testing the length first.
    bool IsSymbol(size_t i, const char* s) const { return i < T.size() && T[i].Kind == TTok::Symbol && T[i].Text == s; }
    bool IsWord(size_t i, const char* w) const {
        return i < T.size() && T[i].Kind == TTok::Ident && SameText(T[i].Text, w);
    }
    // Meaningful only for the index of a '('; other tokens hold 0.
    size_t Close(size_t open) const;
    void MatchParentheses();
    void MarkFunctions();
    size_t ParseTableRef(size_t p);
    void FindTables();
    const std::vector<TColumnInfo>& ColumnsOf(const String& table);
    const TTableRef* FindQualifier(const String& qualifier) const;
    bool IsKnownColumn(const String& name);
    std::optional<TColumnInfo> FindColumn(const String& qualifier, const String& name, String* table = nullptr);
    String Emit(size_t begin, size_t end);
    String EmitName(size_t i);
    void WriteNoCaseColumns();
    String EmitFunction(size_t& i);
    String RawText(size_t begin, size_t end) const;
    TNamed NameOf(size_t begin, size_t end);
    TNamed NameOfExpression(size_t begin, size_t end);
    void ProcessSelectList(TTranslatedSQL& result, bool liveRowId);
    // Fills the paging part of an updatable select whose text is emitted already.
    void FindKeyset(TTranslatedSQL& result);
    bool AddOrderTerm(size_t begin, size_t end, TTranslatedSQL& result);
    String QualifierOf(const TTableRef& ref) const { return QuoteName(ref.Alias.empty() ? ref.Table : ref.Alias); }

    // Held by reference, so the schema must outlive the translator.
    const TSQLSchema& FSchema;
    std::vector<TSqlToken> T;
    // One entry per token. No value means the token is emitted by its kind, an empty string drops
    // it with its blanks, and other text takes its place after its blanks.
    std::vector<std::optional<String>> FReplace;
    // True for tokens between the parentheses of EXTRACT, SUBSTRING and TRIM, where FROM is part
    // of the call.
    std::vector<bool> FInFunction;
    std::vector<size_t> FClose;  // for each '(' the index of its ')
    // In the order the statement names them. FindQualifier hands out pointers into this list, so
    // it must not grow once FindTables is done.
    std::vector<TTableRef> FTables;
    bool FHasJoin = false;
    std::map<String, std::vector<TColumnInfo>> FColumns;
    // Names in the order Emit first meets them; the position plus one is the number written after
    // '?'.
    std::vector<String> FParams;
    // Aliases given in the select list. A double-quoted word that matches one is a name, not a
    // string.
    std::vector<String> FResultNames;
};

// Nesting deeper than this is no statement a program writes, and would only
// make the translation (and SQLite) recurse without need.
constexpr size_t MaxNesting = 200;

// Keeps the open parentheses on a stack. In "f(a, (b))" the inner pair, tokens 4 and 6, closes
// first and gives FClose[4] = 6, then FClose[1] = 7. The other passes use this to step over a
// group in one move, and the depth limit here bounds the recursion of Emit and NameOf.
void TTranslator::MatchParentheses() {
    FClose.assign(T.size(), 0);
    std::vector<size_t> open;
    for (size_t i = 0; i < T.size(); ++i) {
        if (IsSymbol(i, "(")) {
            open.push_back(i);
            if (open.size() > MaxNesting) SyntaxError("Statement nested too deeply");
        } else if (IsSymbol(i, ")")) {
            if (open.empty()) SyntaxError("Unexpected ')'");
            FClose[open.back()] = i;
            open.pop_back();
        }
    }
    if (!open.empty()) SyntaxError("')' expected");
}

size_t TTranslator::Close(size_t open) const { return FClose[open]; }

// FROM inside EXTRACT(... FROM ...), SUBSTRING and TRIM names no table.
void TTranslator::MarkFunctions() {
    for (size_t i = 0; i + 1 < T.size(); ++i) {
        if (T[i].Kind == TTok::Ident && IsOneOf(T[i].Text, {"EXTRACT", "SUBSTRING", "TRIM"}) && IsSymbol(i + 1, "(")) {
            const size_t close = Close(i + 1);
            for (size_t j = i + 2; j < close; ++j) FInFunction[j] = true;
        }
    }
}

// Reads one table reference at `p`, records its table and alias, and returns the index of the
// first token after it.
size_t TTranslator::ParseTableRef(size_t p) {
    if (p >= T.size()) SyntaxError("Table name expected");
    if (IsSymbol(p, "(")) {  // a subquery: its own FROM is found by the scan
        p = Close(p) + 1;
        // Passes AS and the alias after it together.
        if (IsWord(p, "AS")) p += 2;
        else if (p < T.size() && T[p].Kind == TTok::Ident && !IsClauseWord(T[p].Text)) ++p;
        return p;
    }
    const size_t first = p;
    String name;
    if (T[p].Kind == TTok::Quoted || T[p].Kind == TTok::String) {
        name = T[p].Value;
        ++p;
    } else if (T[p].Kind == TTok::Ident && !IsClauseWord(T[p].Text)) {
        name = T[p].Text;
        ++p;
        // Users.db: the file name's extension.
        if (IsSymbol(p, ".") && p + 1 < T.size() && T[p + 1].Kind == TTok::Ident && SameText(T[p + 1].Text, "db") &&
            T[p].Space.empty() && T[p + 1].Space.empty()) {
            // "Users.db" arrives as three tokens and is one name only when no blank parts them.
            // With a blank, as in "Users .db", the extension is not taken.
            name += ".db";
            p += 2;
        }
    } else {
        SyntaxError("Table name expected but '" + T[p].Text + "' found");
    }
    const String table = FSchema.ResolveTable(name);
    if (table.empty()) DBEngineError(eeTableNotFound, "Table: " + BareTableName(name));
    // The first token carries the whole quoted name and the rest of the reference is emptied, so
    // "Users.db" comes out as a single name.
    FReplace[first] = QuoteName(table);
    for (size_t j = first + 1; j < p; ++j) FReplace[j] = String();
    TTableRef ref{table, {}};
    size_t aliasAt = T.size();
    // An alias may follow with or without AS. Without it, a clause word ends the reference: in
    // "Orders o WHERE" o is the alias, in "Orders WHERE" there is none.
    if (IsWord(p, "AS") && p + 1 < T.size()) aliasAt = p + 1;
    else if (p < T.size() && T[p].Kind == TTok::Ident && !IsClauseWord(T[p].Text)) aliasAt = p;
    if (aliasAt < T.size()) {
        ref.Alias = T[aliasAt].Kind == TTok::Quoted ? T[aliasAt].Value : T[aliasAt].Text;
        // Written as it is, even where a column has its name.
        if (T[aliasAt].Kind == TTok::Ident) FReplace[aliasAt] = T[aliasAt].Text;
        p = aliasAt + 1;
    }
    FTables.push_back(std::move(ref));
    return p;
}

// Fills FTables from the words that introduce a table. The other passes resolve columns against
// this list, so it has to run before them and after MarkFunctions.
void TTranslator::FindTables() {
    for (size_t i = 0; i < T.size(); ++i) {
        if (T[i].Kind != TTok::Ident || FInFunction[i]) continue;
        if (SameText(T[i].Text, "FROM")) {
            size_t p = ParseTableRef(i + 1);
            while (IsSymbol(p, ",")) p = ParseTableRef(p + 1);
            // ParseTableRef returns the next unread token, and the loop adds one, so one is taken
            // off here and in the branches below.
            i = p - 1;
        } else if (SameText(T[i].Text, "JOIN")) {
            FHasJoin = true;
            i = ParseTableRef(i + 1) - 1;
        } else if ((SameText(T[i].Text, "UPDATE") && i == 0) || SameText(T[i].Text, "INTO")) {
            i = ParseTableRef(i + 1) - 1;
        }
    }
}

// Asks the schema once per table. The returned reference stays valid while other tables are added,
// because a std::map does not move its entries.
const std::vector<TColumnInfo>& TTranslator::ColumnsOf(const String& table) {
    auto it = FColumns.find(table);
    if (it == FColumns.end()) it = FColumns.emplace(table, FSchema.Columns(table)).first;
    return it->second;
}

// Aliases are tried first, and a table with an alias can't be reached by its own name. In "FROM
// Orders o" the qualifier o is found and Orders is not. Null when nothing matches.
const TTranslator::TTableRef* TTranslator::FindQualifier(const String& qualifier) const {
    for (const TTableRef& ref : FTables)
        if (!ref.Alias.empty() && SameText(ref.Alias, qualifier)) return &ref;
    for (const TTableRef& ref : FTables)
        if (ref.Alias.empty() && SameText(ref.Table, BareTableName(qualifier))) return &ref;
    return nullptr;
}

// Without a qualifier the first table of the statement that has the column wins. With one, the
// pointer comparison limits the search to the single reference it names, which matters when a
// table is joined to itself.
std::optional<TColumnInfo> TTranslator::FindColumn(const String& qualifier, const String& name, String* table) {
    for (const TTableRef& ref : FTables) {
        if (!qualifier.empty() && FindQualifier(qualifier) != &ref) continue;
        for (const TColumnInfo& c : ColumnsOf(ref.Table))
            if (SameText(c.Name, name)) {
                if (table) *table = ref.Table;
                return c;
            }
    }
    return std::nullopt;
}

// Also accepts select-list aliases, so ORDER BY "Total" stays a name when Total is an alias. That
// works only once ProcessSelectList has collected them.
bool TTranslator::IsKnownColumn(const String& name) {
    if (FindColumn({}, name)) return true;
    for (const String& n : FResultNames)
        if (SameText(n, name)) return true;
    return false;
}

// Used to name an expression without an alias. Blanks and comments between tokens shrink to one
// blank, and none is added where none was: "a  +  b" gives "a + b", and "a+b" stays.
String TTranslator::RawText(size_t begin, size_t end) const {
    String text;
    for (size_t i = begin; i < end; ++i) {
        if (i > begin && !T[i].Space.empty()) text += ' ';
        text += T[i].Text;
    }
    return text;
}

// A column named without quotes, quoted as it is stored: a server folds
// unquoted names to lower case, where the programs name columns in any case.
String TTranslator::EmitName(size_t i) {
    const String& word = T[i].Text;
    // A word before '(' is a function and one before '.' a qualifier; both stay as written, like
    // the words of SQL.
    if (IsSymbol(i + 1, "(") || IsSymbol(i + 1, ".") || IsSqlWord(word)) return word;
    String qualifier;
    // In o.Total the qualifier lies two tokens back, with the dot between.
    if (i >= 2 && IsSymbol(i - 1, ".")) qualifier = T[i - 2].Kind == TTok::Quoted ? T[i - 2].Value : T[i - 2].Text;
    const std::optional<TColumnInfo> column = FindColumn(qualifier, word);
    // A word that is no known column, such as an alias, passes unchanged.
    return column ? QuoteName(column->Name) : word;
}

// "column COLLATE NOCASE" as the engine orders and compares a column
// without letter case; a collation of anything else is left to the engine.
void TTranslator::WriteNoCaseColumns() {
    for (size_t i = 1; i + 1 < T.size(); ++i) {
        if (!IsWord(i, "COLLATE") || !IsWord(i + 1, "NOCASE")) continue;
        size_t start = i - 1;
        if (T[start].Kind != TTok::Ident && T[start].Kind != TTok::Quoted) continue;
        if (start >= 2 && IsSymbol(start - 1, ".")) start -= 2;
        // The column must be emitted before its replacement is set, because Emit would otherwise
        // return the replacement. In "o.Name COLLATE NOCASE" the token o then carries the engine's
        // text and the four after it are emptied.
        const String column = Trim(Emit(start, i));
        FReplace[start] = FSchema.CaseInsensitive(column);
        for (size_t j = start + 1; j <= i + 1; ++j) FReplace[j] = String();
    }
}

// EXTRACT, SUBSTRING and TRIM at `i` (followed by '('); moves i past the ')'.
String TTranslator::EmitFunction(size_t& i) {
    const String name = UpperCase(T[i].Text);
    const size_t open = i + 1;
    const size_t close = Close(open);
    size_t from = String::npos;
    // Finds the FROM of this call only; one inside nested parentheses is stepped over.
    for (size_t j = open + 1; j < close; ++j) {
        if (IsSymbol(j, "(")) j = Close(j);
        else if (IsWord(j, "FROM")) {
            from = j;
            break;
        }
    }
    // Leaves the caller's index on the ')', and the loop in Emit then steps past it.
    i = close;
    if (name == "EXTRACT") {
        // The part must be exactly one token. In EXTRACT(YEAR FROM d) the '(' is token 1, YEAR 2
        // and FROM 3. A missing FROM fails this test too.
        if (from != open + 2) SyntaxError("EXTRACT(part FROM value) expected");
        const String part = UpperCase(T[open + 1].Text);
        if (!IsOneOf(part, {"YEAR", "MONTH", "DAY", "HOUR", "MINUTE", "SECOND"}))
            SyntaxError("Unknown EXTRACT part " + T[open + 1].Text);
        return FSchema.DatePart(part, Trim(Emit(from + 1, close)));
    }
    if (name == "SUBSTRING") {
        if (from == String::npos) return "substr(" + Emit(open + 1, close) + ")";
        // FOR is optional: SUBSTRING(x FROM 2 FOR 3) becomes substr(x, 2, 3), and without FOR the
        // third argument is left out.
        size_t forAt = close;
        for (size_t j = from + 1; j < close; ++j) {
            if (IsSymbol(j, "(")) j = Close(j);
            else if (IsWord(j, "FOR")) {
                forAt = j;
                break;
            }
        }
        String text = "substr(" + Trim(Emit(open + 1, from)) + ", " + Trim(Emit(from + 1, forAt));
        if (forAt != close) text += ", " + Trim(Emit(forAt + 1, close));
        return text + ")";
    }
    // TRIM([BOTH | LEADING | TRAILING] [characters] FROM value)
    if (from == String::npos) return "trim(" + Emit(open + 1, close) + ")";
    // TRIM(LEADING '0' FROM x) becomes ltrim(x, '0'), and without characters only the value is
    // passed. The value is emitted ahead of the characters, so TRIM(:c FROM :v) numbers v before
    // c.
    size_t p = open + 1;
    String function = "trim";
    if (IsWord(p, "LEADING")) function = "ltrim", ++p;
    else if (IsWord(p, "TRAILING")) function = "rtrim", ++p;
    else if (IsWord(p, "BOTH")) ++p;
    String text = function + "(" + Trim(Emit(from + 1, close));
    if (p < from) text += ", " + Trim(Emit(p, from));
    return text + ")";
}

// Writes the tokens from `begin` up to but not including `end`. It may run over the same tokens
// again: FParams is kept between calls, so a parameter gets the same number in the whole text and
// in the parts cut out for paging.
String TTranslator::Emit(size_t begin, size_t end) {
    String out;
    for (size_t i = begin; i < end; ++i) {
        const TSqlToken& t = T[i];
        // A replacement goes before the rules by kind, which is why the passes that set one must
        // run before the final Emit.
        if (FReplace[i]) {
            if (!FReplace[i]->empty()) out += t.Space + *FReplace[i];
            continue;
        }
        out += t.Space;
        switch (t.Kind) {
            case TTok::Param: {
                // A name used twice gets one number, so a second :Id is written as ?1 again if the
                // first was.
                size_t index = 0;
                while (index < FParams.size() && !SameText(FParams[index], t.Value)) ++index;
                if (index == FParams.size()) FParams.push_back(t.Value);
                out += "?" + std::to_string(index + 1);
                break;
            }
            case TTok::String:
                // A string in the shape of a date is rewritten as dates are stored: '3/5/2024'
                // becomes '2024-03-05'. Other strings keep their text.
                if (auto date = DateLiteral(t.Value)) out += QuotedStr(*date);
                else out += t.Text;
                break;
            case TTok::Quoted: {
                // Three readings of double quotes: before a dot a table, after a dot or when known
                // a column, and otherwise text, which is written in single quotes.
                const bool qualifier = IsSymbol(i + 1, ".");
                const bool qualified = i > 0 && IsSymbol(i - 1, ".");
                if (qualifier) {
                    const TTableRef* ref = FindQualifier(t.Value);
                    // A known table is written by its alias or stored name, so the qualifier
                    // matches what ParseTableRef left in the FROM clause.
                    out += ref ? QualifierOf(*ref) : QuoteName(t.Value);
                } else if (qualified || IsKnownColumn(t.Value)) {
                    out += QuoteName(t.Value);
                } else {
                    // The dialect's double-quoted text, a date too.
                    const std::optional<String> date = DateLiteral(t.Value);
                    out += QuotedStr(date ? *date : t.Value);
                }
                break;
            }
            case TTok::Ident:
                if (IsOneOf(t.Text, {"EXTRACT", "SUBSTRING", "TRIM"}) && IsSymbol(i + 1, "(")) {
                    out += EmitFunction(i);
                    break;
                }
                out += EmitName(i);
                break;
            default: out += t.Text;
        }
    }
    return out;
}

TNamed TTranslator::NameOf(size_t begin, size_t end) {
    // (x) and DISTINCT x are named as x.
    bool distinct = false;
    // Peels off outer layers until none is left. Parentheses go only when the first one closes at
    // the very end, so "(a)+(b)" keeps both pairs.
    for (;;) {
        if (begin + 1 < end && IsSymbol(begin, "(") && Close(begin) == end - 1) {
            ++begin;
            --end;
        } else if (begin < end && (IsWord(begin, "DISTINCT") || IsWord(begin, "ALL"))) {
            ++begin;
            distinct = true;
        } else {
            break;
        }
    }
    TNamed named = NameOfExpression(begin, end);
    // DISTINCT and ALL keep the name and type of x, but the item no longer counts as a plain
    // column, which makes the select not updatable.
    named.Plain = named.Plain && !distinct;
    return named;
}

TNamed TTranslator::NameOfExpression(size_t begin, size_t end) {
    TNamed named;
    if (begin >= end) return named;
    const bool nameToken = T[begin].Kind == TTok::Ident || T[begin].Kind == TTok::Quoted;
    // A known column gives its stored name and declared type. An unknown one keeps the written
    // name, has no type and isn't plain.
    auto column = [&](const String& qualifier, const String& name) {
        String table;
        if (auto c = FindColumn(qualifier, name, &table)) {
            named.Name = c->Name;
            named.Type = ColumnTypeFromDecl(c->DeclType);
            named.Source = c->Name;
            named.Plain = true;
        } else {
            named.Name = name;
        }
        return named;
    };
    auto nameOf = [](const TSqlToken& t) { return t.Kind == TTok::Quoted ? t.Value : t.Text; };
    if (end - begin == 1 && nameToken) {
        if (T[begin].Kind == TTok::Quoted && !IsKnownColumn(T[begin].Value)) {
            // Double-quoted text that names no column is a string, and its column is named by the
            // text with the quotes.
            named.Name = T[begin].Text;
            return named;
        }
        return column({}, nameOf(T[begin]));
    }
    if (end - begin == 3 && nameToken && IsSymbol(begin + 1, ".") &&
        (T[begin + 2].Kind == TTok::Ident || T[begin + 2].Kind == TTok::Quoted))
        return column(nameOf(T[begin]), nameOf(T[begin + 2]));
    // Only a call that spans the whole expression gets a name built from the function; MAX(a) + 1
    // falls to the raw text below.
    if (T[begin].Kind == TTok::Ident && IsSymbol(begin + 1, "(") && Close(begin + 1) == end - 1) {
        const String function = UpperCase(T[begin].Text);
        if (IsAggregate(function)) {
            size_t argBegin = begin + 2;
            if (IsWord(argBegin, "DISTINCT") || IsWord(argBegin, "ALL")) ++argBegin;
            // For COUNT(*) the star is the one token before the ')', and the column is named
            // "COUNT OF *".
            const bool star = argBegin + 1 == end - 1 && IsSymbol(argBegin, "*");
            const TNamed arg = star ? TNamed{"*", {}, {}, false, false} : NameOf(argBegin, end - 1);
            named.Name = function + " OF " + arg.Name;
            named.Aggregate = true;
            // COUNT is an integer and AVG a float whatever the argument. SUM stays integer, BCD or
            // currency for such columns and is a float otherwise; MAX and MIN take the type of the
            // argument.
            if (function == "COUNT") named.Type.DataType = ftInteger;
            else if (function == "AVG") named.Type.DataType = ftFloat;
            else if (function == "SUM")
                named.Type.DataType = IsIntegerType(arg.Type.DataType) ? ftInteger
                                      : arg.Type.DataType == ftBCD || arg.Type.DataType == ftCurrency
                                          ? arg.Type.DataType
                                          : ftFloat;
            else named.Type = arg.Type;
            // The largest value of a counter column is an ordinary integer, not a counter.
            if (named.Type.DataType == ftAutoInc) named.Type.DataType = ftInteger;
            return named;
        }
        // EXTRACT(YEAR FROM d) has exactly the six tokens needed, with FROM at offset 3, and is
        // named "EXTRACT YEAR FROM d".
        if (function == "EXTRACT" && end - begin >= 6 && IsWord(begin + 3, "FROM")) {
            named.Name = "EXTRACT " + UpperCase(T[begin + 2].Text) + " FROM " + NameOf(begin + 4, end - 1).Name;
            named.Type.DataType = ftInteger;
            return named;
        }
    }
    named.Name = RawText(begin, end);
    return named;
}

// Splits the select list into items, describes a result column for each, expands stars, and
// decides whether the rows can be updated. It needs FTables, and its replacements have to stand
// before the text is emitted.
void TTranslator::ProcessSelectList(TTranslatedSQL& result, bool liveRowId) {
    size_t p = 1;
    bool distinct = false;
    if (IsWord(p, "DISTINCT")) distinct = true, ++p;
    else if (IsWord(p, "ALL")) ++p;
    const size_t listBegin = p;
    size_t fromAt = T.size();
    for (size_t i = p; i < T.size(); ++i) {
        // Stepping over parentheses keeps the FROM of a nested select or of EXTRACT from ending
        // the list.
        if (IsSymbol(i, "(")) i = Close(i);
        else if (IsWord(i, "FROM")) {
            fromAt = i;
            break;
        }
    }
    // Only words outside parentheses count, so a GROUP BY inside a subquery doesn't make the outer
    // select grouped.
    bool grouped = false;
    for (size_t i = fromAt; i < T.size(); ++i) {
        if (IsSymbol(i, "(")) i = Close(i);
        else if (IsWord(i, "GROUP") || IsWord(i, "HAVING") || IsWord(i, "UNION") || IsWord(i, "INTERSECT") ||
                 IsWord(i, "EXCEPT"))
            grouped = true;
    }

    // Items at depth 0, split at commas.
    std::vector<std::pair<size_t, size_t>> items;
    size_t itemBegin = listBegin;
    // Runs up to and including fromAt, which closes the last item as a comma would. "SELECT a, b
    // FROM t" gives the items (1, 2) and (3, 4); an empty item, as in "a,,b", raises.
    for (size_t i = listBegin; i <= fromAt; ++i) {
        if (i < fromAt && IsSymbol(i, "(")) {
            i = Close(i);
            continue;
        }
        if (i == fromAt || IsSymbol(i, ",")) {
            if (i == itemBegin) SyntaxError("Column expected");
            items.emplace_back(itemBegin, i);
            itemBegin = i + 1;
        }
    }

    std::vector<TNamed> columns;
    bool plainOnly = true;
    for (auto [begin, end] : items) {
        // An alias: "x AS name" or "x name".
        String alias;
        size_t exprEnd = end;
        if (end - begin >= 3 && IsWord(end - 2, "AS")) {
            alias =
                T[end - 1].Kind == TTok::Quoted || T[end - 1].Kind == TTok::String ? T[end - 1].Value : T[end - 1].Text;
            exprEnd = end - 2;
        } else if (end - begin >= 2 && (T[end - 1].Kind == TTok::Ident || T[end - 1].Kind == TTok::Quoted) &&
                   (T[end - 2].Kind == TTok::Ident || T[end - 2].Kind == TTok::Quoted || IsSymbol(end - 2, ")")) &&
                   !IsWord(end - 2, "DISTINCT") && !IsWord(end - 2, "ALL")) {
            alias = T[end - 1].Kind == TTok::Quoted ? T[end - 1].Value : T[end - 1].Text;
            exprEnd = end - 1;
        }
        if (!alias.empty()) {
            FResultNames.push_back(alias);
            // The alias stays in the text, quoted as SQLite reads names.
            FReplace[end - 1] = QuoteName(alias);
        }
        // * and q.*: every column, written out so that the result columns are known.
        const bool star = exprEnd - begin == 1 && IsSymbol(begin, "*");
        const bool qualifiedStar = exprEnd - begin == 3 && IsSymbol(begin + 2, "*") && IsSymbol(begin + 1, ".");
        if (star || qualifiedStar) {
            // Stays null for a bare star, which then takes the columns of all the tables in
            // FTables, in statement order.
            const TTableRef* only = nullptr;
            if (qualifiedStar) {
                only = FindQualifier(T[begin].Kind == TTok::Quoted ? T[begin].Value : T[begin].Text);
                if (!only) SyntaxError("Unknown table " + T[begin].Text);
            }
            String text;
            for (const TTableRef& ref : FTables) {
                if (only && only != &ref) continue;
                for (const TColumnInfo& c : ColumnsOf(ref.Table)) {
                    if (!text.empty()) text += ", ";
                    text += QualifierOf(ref) + "." + QuoteName(c.Name);
                    columns.push_back({c.Name, ColumnTypeFromDecl(c.DeclType), c.Name, true, false});
                }
            }
            // The first token carries the expanded list and the rest of q.* is emptied.
            FReplace[begin] = text;
            for (size_t j = begin + 1; j < exprEnd; ++j) FReplace[j] = String();
            continue;
        }
        TNamed named = NameOf(begin, exprEnd);
        if (!alias.empty()) named.Name = alias;
        // One computed item is enough to make the whole select not updatable.
        plainOnly = plainOnly && named.Plain;
        columns.push_back(std::move(named));
    }

    // A name taken already gets "_1", "_2" ...
    std::vector<String> used;
    auto taken = [&](const String& name) {
        for (const String& u : used)
            if (SameText(u, name)) return true;
        return false;
    };
    for (TNamed& c : columns) {
        String name = c.Name;
        // Each candidate is tested against the names given so far, so Id, Id_1, Id becomes Id,
        // Id_1, Id_2: for the third, both Id and Id_1 are taken.
        for (int k = 1; taken(name); ++k) name = c.Name + "_" + std::to_string(k);
        used.push_back(name);
        result.Columns.push_back({name, c.Type, {}});
    }

    // Each result row must stand for one row of one table. A table read by a subquery in WHERE is
    // also in FTables, so such a select isn't updatable either.
    result.Updatable = FTables.size() == 1 && !FHasJoin && !distinct && !grouped && plainOnly;
    if (result.Updatable) {
        for (size_t k = 0; k < columns.size(); ++k) result.Columns[k].SourceColumn = columns[k].Source;
        if (liveRowId) {
            // Puts the rowid ahead of the first item. The token's present output is taken first,
            // since it may already hold an expanded star that the new replacement would lose. The
            // rowid isn't listed in result.Columns, so those begin at the second column of the
            // text.
            const String first = Trim(Emit(listBegin, listBegin + 1));
            FReplace[listBegin] = QualifierOf(FTables[0]) + ".rowid, " + first;
        }
    }
}

// Cuts the select into its FROM, WHERE and ORDER BY parts. Pageable is set only at the very end,
// so after an early return the parts filled so far don't count.
void TTranslator::FindKeyset(TTranslatedSQL& result) {
    size_t fromAt = 0, whereAt = 0, orderAt = 0;
    for (size_t i = 1; i < T.size(); ++i) {
        if (IsSymbol(i, "(")) {
            i = Close(i);
        } else if (T[i].Kind != TTok::Ident || FInFunction[i]) {
            continue;
        } else if (SameText(T[i].Text, "FROM") && !fromAt) {
            fromAt = i;
        } else if (SameText(T[i].Text, "WHERE") && fromAt && !whereAt && !orderAt) {
            whereAt = i;
        } else if (SameText(T[i].Text, "ORDER") && IsWord(i + 1, "BY") && fromAt && !orderAt) {
            orderAt = i;
        } else if (IsOneOf(T[i].Text, {"LIMIT", "OFFSET", "WINDOW", "GROUP", "HAVING", "UNION", "INTERSECT", "EXCEPT",
                                       "JOIN", "ORDER"})) {
            return;
        }
    }
    if (!fromAt) return;
    // A closing semicolon belongs to none of the parts.
    const size_t end = T.size() - (IsSymbol(T.size() - 1, ";") ? 1 : 0);
    const size_t fromEnd = whereAt ? whereAt : orderAt ? orderAt : end;
    // Taken without the word WHERE itself. Its parameters keep the numbers they have in the full
    // text.
    if (whereAt) result.Where = Trim(Emit(whereAt + 1, orderAt ? orderAt : end));
    if (orderAt) {
        size_t termBegin = orderAt + 2;
        // Like the select list, the end of the text closes the last term. A parenthesis in a term
        // means an expression, which ends the attempt.
        for (size_t i = termBegin; i <= end; ++i) {
            if (i < end && IsSymbol(i, "(")) return;
            if (i < end && !IsSymbol(i, ",")) continue;
            if (!AddOrderTerm(termBegin, i, result)) {
                // Terms accepted before the failing one are dropped, so a partial order is not
                // left behind.
                result.Order.clear();
                result.OrderTypes.clear();
                return;
            }
            termBegin = i + 1;
        }
    }
    result.From = Trim(Emit(fromAt + 1, fromEnd));
    result.Pageable = true;
}

// "column [COLLATE NOCASE] [ASC | DESC]", the column a plain one of the table.
bool TTranslator::AddOrderTerm(size_t begin, size_t end, TTranslatedSQL& result) {
    bool descending = false, noCase = false;
    // The term is read from its end. "Name COLLATE NOCASE DESC" loses DESC here and the collation
    // next, which leaves the single token Name. The tokens still hold COLLATE, although
    // WriteNoCaseColumns has replaced it in the output.
    if (end > begin && (IsWord(end - 1, "ASC") || IsWord(end - 1, "DESC"))) descending = IsWord(--end, "DESC");
    if (end >= begin + 2 && IsWord(end - 2, "COLLATE")) {
        if (!IsWord(end - 1, "NOCASE")) return false;
        noCase = true;
        end -= 2;
    }
    auto nameOf = [this](size_t i) { return T[i].Kind == TTok::Quoted ? T[i].Value : T[i].Text; };
    auto isName = [this](size_t i) { return T[i].Kind == TTok::Ident || T[i].Kind == TTok::Quoted; };
    String qualifier, name;
    if (end == begin + 1 && isName(begin)) {
        name = nameOf(begin);
    } else if (end == begin + 3 && isName(begin) && IsSymbol(begin + 1, ".") && isName(begin + 2)) {
        qualifier = nameOf(begin);
        name = nameOf(begin + 2);
    } else {
        // An expression or a position, as in ORDER BY 2, is not a column name and ends paging.
        return false;
    }
    // A bare name that a result column takes as its alias orders by that column.
    if (qualifier.empty())
        for (const String& alias : FResultNames)
            if (SameText(alias, name)) return false;
    const std::optional<TColumnInfo> column = FindColumn(qualifier, name);
    if (!column) return false;
    const TFieldType type = ColumnTypeFromDecl(column->DeclType).DataType;
    // A column whose declaration gives no known type can't be used for paging.
    if (type == ftUnknown) return false;
    // Terms are numbered from 0 in the order written, and OrderTypes grows in step, so the two
    // lists share their indexes.
    result.Order.push_back(
        {static_cast<Integer>(result.Order.size()), column->Name, descending, noCase, column->NotNull});
    result.OrderTypes.push_back(type);
    return true;
}

// Runs the passes in the order they depend on each other: functions are marked before FROM is
// searched, tables found before columns, and replacements set before the text is emitted.
// FindKeyset comes last because its parts reuse the parameter numbers given by then.
TTranslatedSQL TTranslator::Run(bool liveRowId) {
    TTranslatedSQL result;
    if (T.empty()) SyntaxError("Empty statement");
    if (IsWord(0, "SELECT")) result.Kind = skSelect;
    else if (IsWord(0, "INSERT")) result.Kind = skInsert;
    else if (IsWord(0, "UPDATE")) result.Kind = skUpdate;
    else if (IsWord(0, "DELETE")) result.Kind = skDelete;
    MarkFunctions();
    FindTables();
    if (result.Kind == skSelect) ProcessSelectList(result, liveRowId);
    WriteNoCaseColumns();
    result.Text = Trim(Emit(0, T.size()));
    if (result.Updatable) FindKeyset(result);
    result.Params = FParams;
    // In statement order; a table joined to itself is listed twice.
    for (const TTableRef& ref : FTables) result.Tables.push_back(ref.Table);
    return result;
}

}  // namespace

// Names come in text order, each once, in the spelling of its first use. The lenient mode lets it
// read a statement with an open quote. The order can differ from the Params of TranslateSQL:
// TRIM(:c FROM :v) gives c, v here and v, c there, so values must be matched by name.
std::vector<String> SQLParamNames(const String& sql) {
    std::vector<String> names;
    for (const TSqlToken& t : Tokenize(sql, false)) {
        if (t.Kind != TTok::Param) continue;
        bool known = false;
        for (const String& n : names) known = known || SameText(n, t.Value);
        if (!known) names.push_back(t.Value);
    }
    return names;
}

// Each call uses a fresh translator, so the schema is needed only until it returns.
TTranslatedSQL TranslateSQL(const String& sql, const TSQLSchema& schema, bool liveRowId) {
    return TTranslator(sql, schema).Run(liveRowId);
}
