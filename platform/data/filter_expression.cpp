/*
 * Turns a filter text into a tree of conditions, then tests records against the tree or writes it
 * as an SQL condition. Construction does the tokenizing and parsing, resolves field names to
 * indexes and converts constants to the kind they are compared as, so mistakes in the text are
 * raised there. Matches walks the tree and fetches field values through the reader it is given.
 * ToSQL walks the same tree and returns nullopt for a condition it cannot express. Both must keep
 * the same two-valued logic, so a change to the meaning of a node belongs in both.
 */
#include "platform/data/filter_expression.h"

#include <cctype>
#include <vector>

#include "platform/data/db_errors.h"
#include "platform/rtl/conversions.h"
#include "platform/rtl/datetime.h"
#include "platform/rtl/text.h"
#include "platform/rtl/unicode.h"

namespace {

// Nesting deeper than this is no filter anyone writes; it would only use up the stack.
constexpr int MaxDepth = 128;

// Quoted names have a kind of their own so that [AND] or "NULL" names a field and is not taken for
// a keyword.
enum TTokenKind { tkEnd, tkName, tkQuotedName, tkText, tkNumber, tkOperator, tkLParen, tkRParen };

struct TToken {
    TTokenKind Kind = tkEnd;
    String Text;
};

// Bytes from 0x80 up count as letters, which keeps the UTF-8 characters of a name together. The
// functions take unsigned char because the cctype calls are undefined for negative values.
bool IsNameStart(unsigned char c) { return std::isalpha(c) || c == '_' || c >= 0x80; }
// A dot, $ or # may follow but not begin a name, so Orders.Id is one token.
bool IsNameChar(unsigned char c) { return IsNameStart(c) || std::isdigit(c) || c == '.' || c == '$' || c == '#'; }

// The result ends with a tkEnd token even for empty text; the parser relies on it to have a
// current token at all times.
std::vector<TToken> Tokenize(const String& text) {
    std::vector<TToken> tokens;
    const char decimal = FormatSettings().DecimalSeparator;
    size_t i = 0;
    while (i < text.size()) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (std::isspace(c)) {
            ++i;
        } else if (c == '\'') {
            String value;
            // A doubled quote stands for one, so 'it''s' yields it's. The loop stops on the
            // closing quote, which is skipped after it. DatabaseError must not return here, since
            // the next line reads text[i].
            for (++i;; ++i) {
                if (i >= text.size()) DatabaseError(SExprUnterminatedString);
                if (text[i] == '\'') {
                    if (i + 1 < text.size() && text[i + 1] == '\'') ++i;
                    else break;
                }
                value += text[i];
            }
            ++i;
            tokens.push_back({tkText, value});
        } else if (c == '[' || c == '"') {
            // There is no escape inside a quoted name; a name that contains ] can be written in
            // double quotes, and the other way round.
            const char close = c == '[' ? ']' : '"';
            const size_t end = text.find(close, i + 1);
            if (end == String::npos) DatabaseError(SExprUnterminatedName);
            tokens.push_back({tkQuotedName, text.substr(i + 1, end - i - 1)});
            i = end + 1;
        } else if (std::isdigit(c)) {
            const size_t start = i;
            while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
            // Both the point and the local separator are accepted, but only with a digit after
            // them. In "1." the point is left over and then raises as an invalid character.
            if (i + 1 < text.size() && (text[i] == '.' || text[i] == decimal) &&
                std::isdigit(static_cast<unsigned char>(text[i + 1]))) {
                for (++i; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]));) ++i;
            }
            if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
                // The exponent is looked at through j, so that i stays put when no digit follows:
                // "2E-3" is one number, while "1e" is the number 1 and then the name e.
                size_t j = i + 1;
                if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
                if (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) {
                    for (i = j; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]));) ++i;
                }
            }
            tokens.push_back({tkNumber, text.substr(start, i - start)});
        } else if (IsNameStart(c)) {
            const size_t start = i;
            while (i < text.size() && IsNameChar(static_cast<unsigned char>(text[i]))) ++i;
            // Keywords come out as plain names; the parser tells them apart by their position.
            tokens.push_back({tkName, text.substr(start, i - start)});
        } else if (c == '(' || c == ')') {
            tokens.push_back({c == '(' ? tkLParen : tkRParen, String(1, static_cast<char>(c))});
            ++i;
        } else if (c == '<' || c == '>' || c == '=') {
            String op(1, static_cast<char>(c));
            // Joins <=, >= and <>. An = stands alone, so "=<" becomes two operators, which the
            // parser refuses.
            if (i + 1 < text.size() && c != '=' && (text[i + 1] == '=' || (c == '<' && text[i + 1] == '>')))
                op += text[++i];
            ++i;
            tokens.push_back({tkOperator, op});
        } else if (c == '-') {
            // The minus is a token of its own, which ParseOperand joins to the number after it;
            // there is no arithmetic.
            tokens.push_back({tkOperator, "-"});
            ++i;
        } else {
            // The whole UTF-8 character, so that the message shows it.
            const size_t end = size_t(NextCharIndex(text, Integer(i)));
            DatabaseErrorFmt(SExprInvalidChar, {text.substr(i, end - i)});
        }
    }
    tokens.push_back({tkEnd, ""});
    return tokens;
}

}  // namespace

namespace filter_detail {
// How two operands compare.
enum TCompareKind { ckText, ckNumber, ckDate, ckBoolean };

// An operand: a field (read per record) or a constant, already converted to
// the kind it is compared as.
struct TOperand {
    // For a field, FieldIndex and FieldType count and the constants below are unused; for osNull
    // nothing else counts.
    enum TSource { osField, osConstant, osNull } Source = osConstant;
    Integer FieldIndex = -1;
    TFieldType FieldType = ftUnknown;
    String Text;        // a text constant, or a number's own spelling
    double Number = 0;  // a number, date or boolean constant
    // The three flags tell how a constant was written, and at most one is set. They survive the
    // conversion, since the wildcard test still needs to know which text came from the filter
    // itself.
    bool IsTextLiteral = false;
    bool IsNumberLiteral = false;
    bool IsBooleanLiteral = false;
};
}  // namespace filter_detail

using namespace filter_detail;

namespace {

// A type not listed compares as text. A numeric type left out would therefore order "10" before
// "9".
TCompareKind KindOfField(TFieldType type) {
    switch (type) {
        case ftSmallint:
        case ftInteger:
        case ftWord:
        case ftFloat:
        case ftCurrency:
        case ftBCD:
        case ftAutoInc:
        case ftLargeint:
        case ftFMTBcd: return ckNumber;
        case ftDate:
        case ftTime:
        case ftDateTime:
        case ftTimeStamp: return ckDate;
        case ftBoolean: return ckBoolean;
        default: return ckText;
    }
}

// The local format goes first and the point second, so where the comma is the decimal separator
// both "1,5" and "1.5" are read.
bool TextToNumber(const String& text, double& value) {
    TFormatSettings invariant;
    invariant.DecimalSeparator = '.';
    return TryStrToFloat(text, value) || TryStrToFloat(text, value, invariant);
}

// The month-first format is a fallback for texts the local format refuses. Where the local format
// puts the day first, 3/4 with a year is the third of April, not the fourth of March.
bool TextToDate(const String& text, double& value) {
    TDateTime date = 0;
    TFormatSettings invariant;
    invariant.DateSeparator = '/';
    invariant.ShortDateFormat = "MM/dd/yyyy";
    invariant.TimeSeparator = ':';
    invariant.LongTimeFormat = "hh:mm:ss";
    if (!TryStrToDateTime(text, date) && !TryStrToDateTime(text, date, invariant)) return false;
    value = date;
    return true;
}

// Whole words count here, in either letter case, unlike TStringField::AsBoolean, which goes by the
// first letter. On failure value is left as it was.
bool TextToBoolean(const String& text, bool& value) {
    for (const char* word : {"TRUE", "T", "YES", "Y", "1"}) {
        if (SameText(text, word)) {
            value = true;
            return true;
        }
    }
    for (const char* word : {"FALSE", "F", "NO", "N", "0"}) {
        if (SameText(text, word)) {
            value = false;
            return true;
        }
    }
    return false;
}

// The characters (code points as UTF-8 pieces) of a text, for wildcard matching.
std::vector<String> Characters(const String& text) {
    std::vector<String> result;
    for (size_t i = 0; i < text.size();) {
        const size_t end = size_t(NextCharIndex(text, Integer(i)));
        result.push_back(text.substr(i, end - i));
        // The loop ends because NextCharIndex gives an index beyond i; a piece may be several
        // bytes long.
        i = end;
    }
    return result;
}

// `pattern` with `many` standing for any run of characters and, when not 0,
// `one` for any single character.
bool WildcardMatch(const String& value, const String& pattern, char many, char one) {
    // Both sides are split into characters so that `one` takes a whole UTF-8 character and not one
    // byte of it.
    const std::vector<String> v = Characters(value);
    const std::vector<String> p = Characters(pattern);
    // starP is the latest `many` met and starV the place in the value where the text after it is
    // being tried. Going back to the latest one is enough, because an earlier run can stay as
    // short as it was.
    size_t vi = 0, pi = 0, starP = String::npos, starV = 0;
    while (vi < v.size()) {
        // This test comes before the literal one, so a `many` sign in the pattern is a wildcard
        // even where the value holds the same sign.
        if (pi < p.size() && p[pi].size() == 1 && p[pi][0] == many) {
            starP = pi++;
            starV = vi;
        } else if (pi < p.size() && ((one && p[pi].size() == 1 && p[pi][0] == one) || p[pi] == v[vi])) {
            ++pi;
            ++vi;
        } else if (starP != String::npos) {
            // A mismatch lets the run take one more character and retries. For "abcbd" and "a*bd"
            // the first b fits but d fails against c, so the run grows to "b" and then to "bc",
            // after which "bd" fits.
            pi = starP + 1;
            vi = ++starV;
        } else {
            return false;
        }
    }
    while (pi < p.size() && p[pi].size() == 1 && p[pi][0] == many) ++pi;
    // Once the value is used up, what remains of the pattern may be nothing but `many` signs: "ab"
    // fits "ab*" but not "ab_".
    return pi == p.size();
}

}  // namespace

// Which members count depends on Kind. nkAnd and nkOr have two or more Children and nkNot exactly
// one; nkIsNull uses Left, while nkLike and nkCompare use both operands. Operator is filled for
// nkCompare alone, and LIKE and IS NULL leave CompareKind as text.
struct TFilterExpression::TNode {
    enum TKind { nkAnd, nkOr, nkNot, nkCompare, nkIsNull, nkLike } Kind = nkCompare;
    std::vector<std::unique_ptr<TNode>> Children;
    TOperand Left, Right;
    String Operator;       // "=", "<>", "<", ">", "<=", ">="
    bool Negated = false;  // IS NOT NULL, NOT LIKE
    TCompareKind CompareKind = ckText;
};

namespace {

using TNode = TFilterExpression::TNode;

// Recursive descent, with one method for each level of binding: ParseOr, then ParseAnd, then
// ParseFactor for NOT and parentheses. So A = 1 OR B = 2 AND NOT C = 3 groups as A = 1 OR (B = 2
// AND (NOT C = 3)). Each method starts on its first token and leaves the position on the first
// token that is not its own.
class TParser {
public:
    TParser(const String& text, const TFilterExpression::TResolver& resolve)
        : FTokens(Tokenize(text)), FResolve(resolve) {}

    std::unique_ptr<TNode> Parse() {
        auto root = ParseOr(0);
        // A complete condition followed by more, as in "A = 1 B", is an error and is not cut
        // short.
        if (Current().Kind != tkEnd) DatabaseError(SExprTermination);
        return root;
    }

private:
    const TToken& Current() const { return FTokens[FPosition]; }
    // Stays on the final tkEnd token, so Current remains valid however often this is called.
    void Advance() {
        if (FPosition + 1 < FTokens.size()) ++FPosition;
    }
    bool IsKeyword(const char* word) const { return Current().Kind == tkName && SameText(Current().Text, word); }
    static String Describe(const TToken& token) {
        return token.Kind == tkEnd ? String(SExprNothing) : "'" + token.Text + "'";
    }

    std::unique_ptr<TNode> ParseOr(int depth) {
        auto first = ParseAnd(depth);
        // A single term is passed up without a node around it. A chain of ORs becomes one flat
        // node, so its length adds no depth to the tree.
        if (!IsKeyword("OR")) return first;
        auto node = std::make_unique<TNode>();
        node->Kind = TNode::nkOr;
        node->Children.push_back(std::move(first));
        while (IsKeyword("OR")) {
            Advance();
            node->Children.push_back(ParseAnd(depth));
        }
        return node;
    }

    std::unique_ptr<TNode> ParseAnd(int depth) {
        auto first = ParseFactor(depth);
        if (!IsKeyword("AND")) return first;
        auto node = std::make_unique<TNode>();
        node->Kind = TNode::nkAnd;
        node->Children.push_back(std::move(first));
        while (IsKeyword("AND")) {
            Advance();
            node->Children.push_back(ParseFactor(depth));
        }
        return node;
    }

    std::unique_ptr<TNode> ParseFactor(int depth) {
        // Depth grows with each NOT and each opening parenthesis, the two ways the grammar nests:
        // 127 nested parentheses pass and the 128th raises. The limit also bounds the recursion of
        // Evaluate and of the SQL writer, which follow the same tree.
        if (depth >= MaxDepth) DatabaseError(SExprTooComplex);
        if (IsKeyword("NOT")) {
            Advance();
            auto node = std::make_unique<TNode>();
            node->Kind = TNode::nkNot;
            // NOT takes the next factor and no more: NOT A = 1 AND B = 2 means (NOT A = 1) AND B =
            // 2.
            node->Children.push_back(ParseFactor(depth + 1));
            return node;
        }
        if (Current().Kind == tkLParen) {
            Advance();
            auto inner = ParseOr(depth + 1);
            if (Current().Kind != tkRParen) DatabaseErrorFmt(SExprNoRParen, {Describe(Current())});
            Advance();
            return inner;
        }
        return ParseComparison();
    }

    // What follows the left operand decides the node: IS [NOT] NULL, [NOT] LIKE, or a comparison
    // operator. A lone operand is refused, so a boolean field has to be written as Active = TRUE.
    std::unique_ptr<TNode> ParseComparison() {
        auto node = std::make_unique<TNode>();
        node->Left = ParseOperand();
        if (IsKeyword("IS")) {
            Advance();
            node->Kind = TNode::nkIsNull;
            if (IsKeyword("NOT")) {
                node->Negated = true;
                Advance();
            }
            if (!IsKeyword("NULL")) DatabaseErrorFmt(SExprExpected, {Describe(Current())});
            Advance();
            return node;
        }
        if (IsKeyword("NOT") || IsKeyword("LIKE")) {
            // Has to be noted before Advance leaves the NOT behind.
            node->Negated = IsKeyword("NOT");
            if (node->Negated) {
                Advance();
                if (!IsKeyword("LIKE")) DatabaseErrorFmt(SExprNoOperator, {Describe(Current())});
            }
            Advance();
            node->Kind = TNode::nkLike;
            node->Right = ParseOperand();
            // Refused as a pattern only; NULL on the left is let through and makes the test false.
            if (node->Right.Source == TOperand::osNull) DatabaseErrorFmt(SExprTypeMismatch, {"LIKE NULL"});
            return node;
        }
        // The minus shares the operator kind but compares nothing, so "A - 1" stops here.
        if (Current().Kind != tkOperator || Current().Text == "-")
            DatabaseErrorFmt(SExprNoOperator, {Describe(Current())});
        node->Operator = Current().Text;
        Advance();
        node->Right = ParseOperand();
        // Only comparisons need a kind; LIKE works on texts whatever its operands are.
        ResolveComparison(*node);
        return node;
    }

    // Reads one operand and moves past it. The keyword branches must stand before the field
    // branch, or NULL, TRUE and AND would be looked up as fields.
    TOperand ParseOperand() {
        TOperand operand;
        const TToken token = Current();
        if (token.Kind == tkOperator && token.Text == "-") {
            Advance();
            if (Current().Kind != tkNumber) DatabaseErrorFmt(SExprExpected, {Describe(Current())});
            // Two tokens make one constant: the minus is passed above and the number by the
            // Advance at the end.
            operand = NumberOperand("-" + Current().Text);
        } else if (token.Kind == tkNumber) {
            operand = NumberOperand(token.Text);
        } else if (token.Kind == tkText) {
            operand.Text = token.Text;
            operand.IsTextLiteral = true;
        } else if (token.Kind == tkName && SameText(token.Text, "NULL")) {
            operand.Source = TOperand::osNull;
        } else if (token.Kind == tkName && (SameText(token.Text, "TRUE") || SameText(token.Text, "FALSE"))) {
            // Keeps both a number and its spelling, so that it can be compared as a boolean or as
            // text.
            operand.Number = SameText(token.Text, "TRUE") ? 1 : 0;
            operand.Text = token.Text;
            operand.IsBooleanLiteral = true;
        } else if (token.Kind == tkName &&
                   (IsKeyword("AND") || IsKeyword("OR") || IsKeyword("NOT") || IsKeyword("IS") || IsKeyword("LIKE"))) {
            DatabaseErrorFmt(SExprExpected, {Describe(token)});
        } else if (token.Kind == tkName || token.Kind == tkQuotedName) {
            // With no resolver every name counts as not found. The index is fixed here and is used
            // for every later record, so it must stay right for as long as the expression is in
            // use.
            const auto field = FResolve ? FResolve(token.Text) : std::nullopt;
            if (!field) DatabaseErrorFmt(SFieldNotFound, {token.Text});
            operand.Source = TOperand::osField;
            operand.FieldIndex = field->Index;
            operand.FieldType = field->DataType;
        } else {
            DatabaseErrorFmt(SExprExpected, {Describe(token)});
        }
        Advance();
        return operand;
    }

    static TOperand NumberOperand(const String& text) {
        TOperand operand;
        // The spelling is kept because a text field is compared with it: against such a field 1.50
        // means the letters "1.50", not the number 1.5.
        operand.Text = text;
        operand.IsNumberLiteral = true;
        if (!TextToNumber(text, operand.Number)) DatabaseErrorFmt(SExprTypeMismatch, {text});
        return operand;
    }

    // Picks how the two operands compare and converts the constants to it.
    static void ResolveComparison(TNode& node) {
        TOperand& a = node.Left;
        TOperand& b = node.Right;
        TCompareKind kind;
        if (a.Source == TOperand::osField && b.Source == TOperand::osField) {
            const TCompareKind ka = KindOfField(a.FieldType), kb = KindOfField(b.FieldType);
            // Two fields of one kind keep it. Otherwise text wins if either side is text, and the
            // rest, such as an integer with a boolean, are compared as numbers.
            kind = ka == kb ? ka : (ka == ckText || kb == ckText) ? ckText : ckNumber;
        } else if (a.Source == TOperand::osField || b.Source == TOperand::osField) {
            // The field decides and the constant follows: a number field against '10' compares
            // numbers, a text field against 10 compares letters.
            kind = KindOfField(a.Source == TOperand::osField ? a.FieldType : b.FieldType);
        } else if (a.IsNumberLiteral && b.IsNumberLiteral) {
            kind = ckNumber;
        } else if (a.IsBooleanLiteral && b.IsBooleanLiteral) {
            kind = ckBoolean;
        } else {
            // Constants written in different ways meet as text, so 1 = '1' holds while 1.0 = '1'
            // does not.
            kind = ckText;
        }
        node.CompareKind = kind;
        ConvertConstant(a, kind);
        ConvertConstant(b, kind);
    }

    // Fills Number as the kind needs it, so that Evaluate never parses a constant. A constant that
    // does not fit raises now and not at the first record.
    static void ConvertConstant(TOperand& operand, TCompareKind kind) {
        if (operand.Source != TOperand::osConstant) return;
        bool ok = true;
        switch (kind) {
            case ckText: break;
            case ckNumber:
                if (operand.IsTextLiteral) ok = TextToNumber(operand.Text, operand.Number);
                else if (operand.IsBooleanLiteral) ok = false;
                break;
            case ckDate:
                // A number literal is accepted against a date and left as it stands, to be
                // compared with the date's own numeric value.
                if (operand.IsTextLiteral) ok = TextToDate(operand.Text, operand.Number);
                else if (operand.IsBooleanLiteral) ok = false;
                break;
            case ckBoolean:
                if (operand.IsTextLiteral) {
                    bool value = false;
                    ok = TextToBoolean(operand.Text, value);
                    operand.Number = value ? 1 : 0;
                } else if (operand.IsNumberLiteral) {
                    // Any number but 0 becomes 1, because a boolean field is read as 1 or 0 and
                    // the two are compared as numbers.
                    operand.Number = operand.Number != 0 ? 1 : 0;
                }
                break;
        }
        if (!ok) DatabaseErrorFmt(SExprTypeMismatch, {operand.Text});
    }

    std::vector<TToken> FTokens;
    size_t FPosition = 0;
    // A reference: the resolver has to outlive the parser, which holds because the parser is a
    // temporary within the expression's constructor.
    const TFilterExpression::TResolver& FResolve;
};

// ---- evaluation ----

struct TValue {
    bool IsNull = true;
    String Text;
    double Number = 0;
};

// Brings a constant or a field's value into the form that kind compares. For a field just one of
// Text and Number is filled, so the caller must look at the one that belongs to the same kind.
TValue ReadOperand(const TOperand& operand, TCompareKind kind, const TFilterExpression::TReader& read) {
    TValue value;
    if (operand.Source == TOperand::osNull) return value;
    value.IsNull = false;
    if (operand.Source == TOperand::osConstant) {
        value.Text = operand.Text;
        value.Number = operand.Number;
        return value;
    }
    const Variant v = read(operand.FieldIndex);
    // An empty variant counts as no value, the same as Null.
    if (VarIsNull(v) || VarIsEmpty(v)) {
        value.IsNull = true;
        return value;
    }
    switch (kind) {
        case ckText: value.Text = VarToStr(v); break;
        case ckNumber: value.Number = v.AsDouble(); break;
        case ckDate: value.Number = VarToDateTime(v); break;
        case ckBoolean: value.Number = v.AsBoolean() ? 1 : 0; break;
    }
    return value;
}

// Takes the sign of a three-way comparison. What matches none of the tests is ">=", the last
// operator the parser lets through.
bool Relation(int order, const String& op) {
    if (op == "=") return order == 0;
    if (op == "<>") return order != 0;
    if (op == "<") return order < 0;
    if (op == ">") return order > 0;
    if (op == "<=") return order <= 0;
    return order >= 0;
}

}  // namespace

TFilterExpression::TFilterExpression(const String& text, TFilterOptions options, const TResolver& resolve)
    : FOptions(options) {
    // Blank text leaves no tree at all, which Matches takes as true for every record.
    if (!Trim(text).empty()) FRoot = TParser(text, resolve).Parse();
}

// Defined here because TNode is complete only in this file, and destroying the tree needs the
// complete type.
TFilterExpression::~TFilterExpression() = default;

namespace {
// Answers true or false for one record, with no third state. AND and OR stop at the first child
// that settles the answer, so the fields of later children may not be read.
bool Evaluate(const TNode& node, TFilterOptions options, const TFilterExpression::TReader& read) {
    switch (node.Kind) {
        case TNode::nkAnd:
            for (const auto& child : node.Children)
                if (!Evaluate(*child, options, read)) return false;
            return true;
        case TNode::nkOr:
            for (const auto& child : node.Children)
                if (Evaluate(*child, options, read)) return true;
            return false;
        // A comparison with a missing value is plainly false, so NOT (A = 1) is true for a record
        // where A has no value.
        case TNode::nkNot: return !Evaluate(*node.Children[0], options, read);
        case TNode::nkIsNull: {
            // The kind does not matter here, as only IsNull is looked at.
            const bool isNull = ReadOperand(node.Left, ckText, read).IsNull;
            return node.Negated ? !isNull : isNull;
        }
        case TNode::nkLike: {
            const TValue value = ReadOperand(node.Left, ckText, read);
            const TValue pattern = ReadOperand(node.Right, ckText, read);
            // A missing value fails NOT LIKE as well as LIKE, whereas NOT (A LIKE 'x%') is true
            // for it.
            if (value.IsNull || pattern.IsNull) return false;
            const bool insensitive = options.Contains(foCaseInsensitive);
            const bool match = WildcardMatch(insensitive ? AnsiLowerCase(value.Text) : value.Text,
                                             insensitive ? AnsiLowerCase(pattern.Text) : pattern.Text, '%', '_');
            return match != node.Negated;
        }
        case TNode::nkCompare: break;
    }
    const TOperand& left = node.Left;
    const TOperand& right = node.Right;
    // Comparing with NULL asks whether there is a value.
    if (left.Source == TOperand::osNull || right.Source == TOperand::osNull) {
        // Ordering against NULL has no meaning and is false, even for NULL <= NULL.
        if (node.Operator != "=" && node.Operator != "<>") return false;
        // Two NULLs count as equal. With one NULL the other operand is read just to see whether it
        // has a value.
        const bool isNull =
            left.Source == TOperand::osNull && right.Source == TOperand::osNull
                ? true
                : ReadOperand(left.Source == TOperand::osNull ? right : left, node.CompareKind, read).IsNull;
        return node.Operator == "=" ? isNull : !isNull;
    }
    const TValue a = ReadOperand(left, node.CompareKind, read);
    const TValue b = ReadOperand(right, node.CompareKind, read);
    // Also false for <>: A <> 1 does not select records where A has no value.
    if (a.IsNull || b.IsNull) return false;
    if (node.CompareKind != ckText)
        return Relation(a.Number < b.Number ? -1 : a.Number > b.Number ? 1 : 0, node.Operator);
    const bool insensitive = options.Contains(foCaseInsensitive);
    const bool partial = !options.Contains(foNoPartialCompare) && (node.Operator == "=" || node.Operator == "<>");
    // An asterisk is a wildcard only in a text written in the filter. One that comes from a
    // field's value is an ordinary character.
    if (partial && (right.IsTextLiteral || left.IsTextLiteral)) {
        const bool rightPattern = right.IsTextLiteral && right.Text.find('*') != String::npos;
        // Only one side can be the pattern; if both literals hold an asterisk, the right one is
        // and the left is plain text.
        const bool leftPattern = !rightPattern && left.IsTextLiteral && left.Text.find('*') != String::npos;
        if (rightPattern || leftPattern) {
            const String& value = rightPattern ? a.Text : b.Text;
            const String& pattern = rightPattern ? b.Text : a.Text;
            const bool match = WildcardMatch(insensitive ? AnsiLowerCase(value) : value,
                                             insensitive ? AnsiLowerCase(pattern) : pattern, '*', 0);
            return node.Operator == "=" ? match : !match;
        }
    }
    return Relation(insensitive ? AnsiCompareText(a.Text, b.Text) : AnsiCompareStr(a.Text, b.Text), node.Operator);
}
}  // namespace

bool TFilterExpression::Matches(const TReader& read) const { return !FRoot || Evaluate(*FRoot, FOptions, read); }

// ---- the condition in SQL ----

namespace {

// Narrower than the text kind of KindOfField, which takes in all the types it does not list. A
// field of such a type can be tested by Matches but is not put into SQL as text.
bool StoredAsText(TFieldType type) {
    return type == ftString || type == ftFixedChar || type == ftWideString || type == ftMemo || type == ftFmtMemo;
}

// Kinds whose stored value is the number a field reads (a BCD's is rounded
// to its decimals first, which SQL does not).
bool StoredAsNumber(TFieldType type) {
    return type == ftSmallint || type == ftInteger || type == ftWord || type == ftAutoInc || type == ftLargeint ||
           type == ftFloat || type == ftCurrency;
}

bool StoredAsDateTime(TFieldType type) {
    return type == ftDate || type == ftTime || type == ftDateTime || type == ftTimeStamp;
}

// A LIKE pattern: `many` and `one` (0 for none) become its wildcards, every
// other character stands for itself.
String FilterLikePattern(const String& pattern, char many, char one) {
    String like;
    for (const char c : pattern) {
        // The wildcards are tested before the escapes, since for LIKE itself `many` is the percent
        // sign. With '*' as `many` the pattern 50%* becomes 50\%%: a literal percent sign, then
        // the wildcard. CaseSensitiveLike has to treat the backslash as the escape character.
        if (c == many) like += '%';
        else if (one && c == one) like += '_';
        else if (c == '%' || c == '_' || c == '\\') like += String("\\") + c;
        else like += c;
    }
    return like;
}

// A test that is false, not NULL, where the column holds no value.
String WithValue(const String& column, const String& test) { return "(" + column + " IS NOT NULL AND " + test + ")"; }

// For swapping the sides: 5 < A is the same as A > 5. Equality and inequality read alike both
// ways.
String MirroredOperator(const String& op) {
    if (op == "<") return ">";
    if (op == ">") return "<";
    if (op == "<=") return ">=";
    if (op == ">=") return "<=";
    return op;
}

// An IS NULL node leaves Right at its default, a constant, so for it the answer depends on Left
// alone.
bool NamesNoField(const TNode& node) {
    return node.Left.Source != TOperand::osField && node.Right.Source != TOperand::osField;
}

// Every piece answers 0 or 1, never NULL, so that NOT, AND and OR keep the
// two-valued logic of Matches.
class TConditionWriter {
public:
    // The target is kept by reference and must outlive the writer.
    TConditionWriter(TFilterOptions options, const TFilterExpression::TSQLTarget& target)
        : FOptions(options), FTarget(target) {}

    // Returns the condition in parentheses, ready to be joined to others, or nullopt if some part
    // of it has no SQL form.
    std::optional<String> Write(const TNode& node) const {
        switch (node.Kind) {
            case TNode::nkAnd:
            case TNode::nkOr: {
                String text;
                for (const auto& child : node.Children) {
                    const std::optional<String> part = Write(*child);
                    // One child that cannot be written gives up the whole condition: leaving it
                    // out would let too many records through an AND and too few through an OR.
                    // Param may have been called for earlier children by then.
                    if (!part) return std::nullopt;
                    if (!text.empty()) text += node.Kind == TNode::nkAnd ? " AND " : " OR ";
                    text += *part;
                }
                return "(" + text + ")";
            }
            case TNode::nkNot: {
                const std::optional<String> part = Write(*node.Children[0]);
                if (!part) return std::nullopt;
                return "(NOT " + *part + ")";
            }
            case TNode::nkIsNull: {
                if (NamesNoField(node)) return Answer(node);
                const String column = FieldColumn(node.Left);
                // An empty name from the target means there is no column to test for this field.
                if (column.empty()) return std::nullopt;
                return "(" + column + (node.Negated ? " IS NOT NULL)" : " IS NULL)");
            }
            case TNode::nkLike: return WriteLike(node);
            case TNode::nkCompare: break;
        }
        return WriteComparison(node);
    }

private:
    // A test of constants alone has the same answer for every record.
    String Answer(const TNode& node) const {
        // The reader is there to satisfy the signature; without a field operand Evaluate does not
        // call it.
        return Evaluate(node, FOptions, [](Integer) { return Null(); }) ? "TRUE" : "FALSE";
    }

    bool CaseInsensitive() const { return FOptions.Contains(foCaseInsensitive); }

    String FieldColumn(const TOperand& operand) const {
        // A constant gives an empty name too, which WriteComparison uses to see whether the other
        // side needs its own test for a value.
        return operand.Source == TOperand::osField ? FTarget.Column(operand.FieldIndex) : String();
    }

    // The texts a pattern is matched against, and the pattern, lower case
    // both when letter case does not count.
    String Matching(const String& column, const String& pattern, char many, char one) const {
        // The column is lowered by the database and the pattern here, so the two must agree on
        // what lower case is.
        const String text = CaseInsensitive() ? FTarget.LocaleLower(column) : column;
        const String like = FilterLikePattern(CaseInsensitive() ? AnsiLowerCase(pattern) : pattern, many, one);
        return "(" + FTarget.CaseSensitiveLike(text, like) + ")";
    }

    std::optional<String> WriteLike(const TNode& node) const {
        if (NamesNoField(node)) return Answer(node);
        // Only a text field against a constant pattern is written. Matches also takes a pattern
        // from a field, or matches a number by its text.
        if (node.Left.Source != TOperand::osField || node.Right.Source != TOperand::osConstant ||
            !StoredAsText(node.Left.FieldType))
            return std::nullopt;
        const String column = FieldColumn(node.Left);
        if (column.empty()) return std::nullopt;
        const String match = Matching(column, node.Right.Text, '%', '_');
        // The match is in parentheses, so NOT covers all of it. The test for a value stays outside
        // the NOT, which keeps NOT LIKE false for a missing value, as in Evaluate.
        return WithValue(column, node.Negated ? "NOT " + match : match);
    }

    // A field's value as the comparison of `kind` compares it; "" where
    // SQL does not hold it so.
    String FieldValue(const TOperand& field, TCompareKind kind) const {
        const String column = FieldColumn(field);
        if (column.empty()) return {};
        // The kind of the comparison and the type of the field can differ. An integer compared
        // with a boolean is a number comparison, and the boolean column, which is not stored as a
        // number, gives "" here.
        switch (kind) {
            case ckText: return StoredAsText(field.FieldType) ? column : String();
            case ckNumber: return StoredAsNumber(field.FieldType) ? column : String();
            case ckDate:
                return StoredAsDateTime(field.FieldType) ? FTarget.DateTimeValue(column, field.FieldType) : String();
            case ckBoolean:
                // A NULL column would fall to the ELSE and read as 0, so the caller has to test
                // the column for a value as well.
                return field.FieldType == ftBoolean ? "(CASE WHEN " + column + " THEN 1 ELSE 0 END)" : String();
        }
        return {};
    }

    // A constant of the comparison, bound.
    String ConstantValue(const TOperand& constant, TCompareKind kind) const {
        switch (kind) {
            case ckText: return FTarget.Param(Variant(constant.Text), ftString);
            case ckNumber: return "CAST(" + FTarget.Param(Variant(constant.Number), ftFloat) + " AS DOUBLE PRECISION)";
            // The constant goes through the same DateTimeValue as the column, so that both sides
            // are in one form.
            case ckDate:
                return FTarget.DateTimeValue(FTarget.Param(VarFromDateTime(constant.Number), ftDateTime), ftDateTime);
            // ConvertConstant has left 0 or 1 here, matching what the CASE in FieldValue yields.
            case ckBoolean: return FTarget.Param(Variant(static_cast<Integer>(constant.Number)), ftInteger);
        }
        return {};
    }

    // Must give the answer Evaluate gives for the same node: NULL first, then the wildcard, then
    // the plain comparison.
    std::optional<String> WriteComparison(const TNode& node) const {
        if (NamesNoField(node)) return Answer(node);
        // The field on the left.
        const bool swapped = node.Left.Source != TOperand::osField;
        const TOperand& field = swapped ? node.Right : node.Left;
        const TOperand& other = swapped ? node.Left : node.Right;
        // Has to be turned together with the operands; the tests below look at op and not at
        // node.Operator.
        const String op = swapped ? MirroredOperator(node.Operator) : node.Operator;
        const String column = FieldColumn(field);
        if (column.empty()) return std::nullopt;
        // NULL is handled before any value is formed, so a field whose type has no SQL form can
        // still be tested for NULL.
        if (other.Source == TOperand::osNull) {
            if (op == "=") return "(" + column + " IS NULL)";
            if (op == "<>") return "(" + column + " IS NOT NULL)";
            return String("FALSE");
        }
        const String value = FieldValue(field, node.CompareKind);
        if (value.empty()) return std::nullopt;
        const String otherColumn = FieldColumn(other);
        String otherValue;
        if (other.Source == TOperand::osField) {
            otherValue = FieldValue(other, node.CompareKind);
            if (otherValue.empty()) return std::nullopt;
        } else if (node.CompareKind == ckText && !FOptions.Contains(foNoPartialCompare) && (op == "=" || op == "<>") &&
                   other.IsTextLiteral && other.Text.find('*') != String::npos) {
            // The same conditions as the asterisk case of Evaluate. The branch stands before
            // ConstantValue, which would bind the asterisk as an ordinary character.
            const String match = Matching(column, other.Text, '*', 0);
            return WithValue(column, op == "=" ? match : "NOT " + match);
        } else {
            otherValue = ConstantValue(other, node.CompareKind);
        }
        String test;
        // For 5 < A this gives A > CAST(p AS DOUBLE PRECISION), p being whatever Param returned,
        // and the line at the end adds that A is not NULL.
        if (node.CompareKind != ckText) test = value + " " + op + " " + otherValue;
        // Texts equal letter for letter are equal in the locale's order too, and only they.
        else if (!CaseInsensitive() && (op == "=" || op == "<>")) test = value + " " + op + " " + otherValue;
        else if (const String collated = FTarget.LocaleCollated(value, CaseInsensitive()); !collated.empty())
            test = collated + " " + op + " " + otherValue;
        else return std::nullopt;
        // With two fields either may lack a value, so both columns are tested; otherwise a NULL
        // would get out and turn a NOT around it into NULL instead of true.
        if (!otherColumn.empty()) test = WithValue(otherColumn, test);
        return WithValue(column, test);
    }

    TFilterOptions FOptions;
    const TFilterExpression::TSQLTarget& FTarget;
};

}  // namespace

std::optional<String> TFilterExpression::ToSQL(const TSQLTarget& target) const {
    // An empty filter gives the same answer as one that cannot be written, so nullopt does not
    // mean that there is a condition left to test.
    if (!FRoot) return std::nullopt;
    return TConditionWriter(FOptions, target).Write(*FRoot);
}
