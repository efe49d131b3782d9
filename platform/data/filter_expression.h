#pragma once
// Filter texts: the condition a dataset's Filter holds.
//
//   condition  := term { OR term }
//   term       := factor { AND factor }
//   factor     := NOT factor | '(' condition ')' | comparison
//   comparison := operand [ op operand | IS [NOT] NULL | [NOT] LIKE operand ]
//   op         := = | <> | < | > | <= | >=
//   operand    := field | 'text' | number | NULL | TRUE | FALSE
//   field      := name | [any name] | "any name"
//
// Keywords are read in any letter case; a field named like one is written
// in brackets. In a text '' stands for one quote. Conditions are two-valued:
// a comparison with a Null value is false, and NOT makes it true.
// Comparing a field with NULL ("= NULL", "<> NULL") tests for a value, as IS
// NULL does; any other comparison involving a Null value is false. Texts
// compared with a date, time or number field are read as a value of the
// field's kind (the locale's form first, then the invariant "mm/dd/yyyy" and
// "."). With "=" and "<>" a '*' in a text compared with a field matches any
// run of characters ('Ab*' a prefix, '*b*' a part), unless the options hold
// foNoPartialCompare. LIKE takes '%' for any run and '_' for one character.
// foCaseInsensitive compares texts without regard to letter case.
#include <functional>
#include <memory>
#include <optional>

#include "platform/data/dataset.h"

class TFilterExpression {
public:
    // A field the text names: an index the reader below understands, and
    // its kind.
    struct TFieldRef {
        Integer Index;
        TFieldType DataType;
    };
    // Answers the field of a name, or nothing (the parser then raises
    // EDatabaseError "Field '%s' not found").
    using TResolver = std::function<std::optional<TFieldRef>(const String& name)>;
    // The value of the field at `index` in the record being tested.
    using TReader = std::function<Variant(Integer index)>;

    // Raises EDatabaseError with the reason when the text cannot be read.
    // An empty (or blank) text accepts every record.
    TFilterExpression(const String& text, TFilterOptions options, const TResolver& resolve);
    ~TFilterExpression();
    TFilterExpression(const TFilterExpression&) = delete;
    TFilterExpression& operator=(const TFilterExpression&) = delete;

    // Whether the record that `read` reads passes.
    bool Matches(const TReader& read) const;

    // How the condition is written for one table on one engine: the
    // stored column of the field at `index`, quoted ("" for a field the
    // database does not hold); a value kept for the statement, answering its
    // placeholder; and what the engine writes its own way
    // (TStorageDatabase's methods of these names).
    struct TSQLTarget {
        std::function<String(Integer index)> Column;
        std::function<String(const Variant& value, TFieldType type)> Param;
        // A quoted text matched against a LIKE pattern with letter case
        // counting, the pattern bound.
        std::function<String(const String& text, const String& likePattern)> CaseSensitiveLike;
        std::function<String(const String& text, bool caseInsensitive)> LocaleCollated;
        std::function<String(const String& text)> LocaleLower;
        std::function<String(const String& value, TFieldType type)> DateTimeValue;
    };
    // The same condition as a WHERE condition that keeps exactly the
    // records Matches accepts; nothing where SQL does not hold a value as
    // the condition compares it (a field the database does not hold, a BCD,
    // a value of another kind compared as text or with a number, a LIKE
    // pattern read from a field). Constants are bound, never written into
    // the text.
    std::optional<String> ToSQL(const TSQLTarget& target) const;

    struct TNode;

private:
    std::unique_ptr<TNode> FRoot;
    TFilterOptions FOptions;
};
