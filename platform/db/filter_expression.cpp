/*
 * Turns filter text into a tree of conditions and tests rows against it. The text is cut into
 * tokens, a recursive descent parser builds the nodes, and an evaluator walks them, fetching field
 * values by name through the caller's callback. The tree is not changed by evaluation, so one
 * parse serves many rows. Bad syntax raises EDatabaseError while parsing; values that cannot be
 * compared merely fail to match. Results are plain true or false, without SQL's third state, which
 * shows wherever a null meets a negation.
 */
#include "filter_expression.h"

#include "db_error.h"
#include "field.h"

#include <QRegularExpression>
#include <optional>
#include <vector>

namespace talvex::db {

// One struct serves all kinds, and kind decides which members count: op for Compare, negated for
// Like, In and IsNull, name for Field, value and numberLiteral for Literal. Or, And, Compare and
// Like have two children, Not and IsNull one. In keeps the tested operand first and the list items
// after it.
struct FilterExpression::Node {
    enum Kind { Or, And, Not, Compare, Like, In, IsNull, Field, Literal } kind;
    QString op; // comparison operator
    bool negated = false;
    QString name; // Field
    QVariant value;
    bool numberLiteral = false;
    std::vector<std::unique_ptr<Node>> children;
};

namespace {

using Node = FilterExpression::Node;

struct Token {
    enum Type { End, Ident, String, Number, Op, LParen, RParen, Comma } type;
    QString text;
};

std::vector<Token> tokenize(const QString& s) {
    std::vector<Token> out;
    int i = 0;
    const int n = s.size();
    while (i < n) {
        const QChar c = s[i];
        if (c.isSpace()) {
            ++i;
        } else if (c == QLatin1Char('\'')) {
            QString v;
            ++i;
            while (true) {
                if (i >= n)
                    throw EDatabaseError(QStringLiteral("Unterminated text in filter: %1").arg(s));
                if (s[i] == QLatin1Char('\'')) {
                    // A doubled quote stands for one quote inside the text: 'it''s' gives it's.
                    if (i + 1 < n && s[i + 1] == QLatin1Char('\'')) {
                        v += QLatin1Char('\'');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                v += s[i++];
            }
            out.push_back({Token::String, v});
        } else if (c == QLatin1Char('"') || c == QLatin1Char('[')) {
            const QChar close = c == QLatin1Char('[') ? QLatin1Char(']') : QLatin1Char('"');
            const int end = s.indexOf(close, i + 1);
            if (end < 0)
                throw EDatabaseError(QStringLiteral("Unterminated field name in filter: %1").arg(s));
            // Taken as written between the delimiters, so a field name may hold spaces, as in
            // [Unit Price].
            out.push_back({Token::Ident, s.mid(i + 1, end - i - 1)});
            i = end + 1;
        } else if (c.isDigit() || (c == QLatin1Char('-') && i + 1 < n && s[i + 1].isDigit() &&
                                   (out.empty() || out.back().type == Token::Op ||
                                    out.back().type == Token::LParen || out.back().type == Token::Comma))) {
            // A minus gets here only where an operand can start: "a > -5" gives the number -5,
            // while the minus in "a -5" is an unexpected character, as there is no arithmetic.
            int j = i + 1;
            while (j < n && (s[j].isDigit() || s[j] == QLatin1Char('.')))
                ++j;
            out.push_back({Token::Number, s.mid(i, j - i)});
            i = j;
        } else if (c.isLetter() || c == QLatin1Char('_')) {
            int j = i + 1;
            // The dot belongs to the identifier, so a qualified name such as t.code is one token.
            while (j < n && (s[j].isLetterOrNumber() || s[j] == QLatin1Char('_') || s[j] == QLatin1Char('.')))
                ++j;
            out.push_back({Token::Ident, s.mid(i, j - i)});
            i = j;
        } else if (c == QLatin1Char('(')) {
            out.push_back({Token::LParen, QStringLiteral("(")});
            ++i;
        } else if (c == QLatin1Char(')')) {
            out.push_back({Token::RParen, QStringLiteral(")")});
            ++i;
        } else if (c == QLatin1Char(',')) {
            out.push_back({Token::Comma, QStringLiteral(",")});
            ++i;
        } else {
            // Longer operators stand before their own prefixes; otherwise "<=" would be read as
            // "<" followed by "=".
            static const char* const ops[] = {"<>", "<=", ">=", "!=", "=", "<", ">"};
            bool matched = false;
            for (const char* op : ops) {
                const QLatin1String o(op);
                if (s.mid(i, o.size()) == o) {
                    // Both spellings of unequal become "<>", the one the evaluator tests for.
                    out.push_back({Token::Op, o == QLatin1String("!=") ? QStringLiteral("<>") : QString(o)});
                    i += o.size();
                    matched = true;
                    break;
                }
            }
            if (!matched)
                throw EDatabaseError(QStringLiteral("Unexpected character '%1' in filter: %2").arg(c).arg(s));
        }
    }
    // The parser reads tokens without a bounds check and relies on this last one to stop it.
    out.push_back({Token::End, QString()});
    return out;
}

class Parser {
public:
    Parser(const QString& text) : m_text(text), m_tokens(tokenize(text)) {}

    std::unique_ptr<Node> parseAll() {
        auto r = parseOr();
        // The whole text must be used up: in "a = 1 b" the parser stops at b and the filter is
        // refused.
        if (peek().type != Token::End)
            fail();
        return r;
    }

private:
    const Token& peek() const { return m_tokens[m_pos]; }
    // Keywords are ordinary identifiers compared without regard to case. The quoted text 'and' is
    // a String token and so is not taken for one.
    bool keyword(const char* kw) const {
        return peek().type == Token::Ident &&
               peek().text.compare(QLatin1String(kw), Qt::CaseInsensitive) == 0;
    }
    [[noreturn]] void fail() const {
        throw EDatabaseError(QStringLiteral("Invalid filter expression: %1").arg(m_text));
    }
    static std::unique_ptr<Node> make(Node::Kind k) {
        auto n = std::make_unique<Node>();
        n->kind = k;
        return n;
    }

    // The lowest precedence, with parseAnd and parseNot below it: "a = 1 or b = 2 and c = 3"
    // groups as a = 1 or (b = 2 and c = 3). Repeated operators nest to the left.
    std::unique_ptr<Node> parseOr() {
        auto left = parseAnd();
        while (keyword("or")) {
            ++m_pos;
            auto n = make(Node::Or);
            n->children.push_back(std::move(left));
            n->children.push_back(parseAnd());
            left = std::move(n);
        }
        return left;
    }
    std::unique_ptr<Node> parseAnd() {
        auto left = parseNot();
        while (keyword("and")) {
            ++m_pos;
            auto n = make(Node::And);
            n->children.push_back(std::move(left));
            n->children.push_back(parseNot());
            left = std::move(n);
        }
        return left;
    }
    std::unique_ptr<Node> parseNot() {
        if (keyword("not")) {
            ++m_pos;
            auto n = make(Node::Not);
            // Calls itself, so "not not" works, and it covers just the next condition: "not a = 1
            // and b = 2" negates only a = 1.
            n->children.push_back(parseNot());
            return n;
        }
        return parseCompare();
    }
    std::unique_ptr<Node> parseOperand() {
        const Token t = peek();
        // Steps on before the type is known. On the End token this passes the last element, which
        // is harmless because fail throws before the next peek.
        ++m_pos;
        if (t.type == Token::String) {
            auto n = make(Node::Literal);
            n->value = t.text;
            return n;
        }
        if (t.type == Token::Number) {
            auto n = make(Node::Literal);
            n->value = t.text.toDouble();
            n->numberLiteral = true;
            return n;
        }
        if (t.type == Token::Ident) {
            if (t.text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 ||
                t.text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) {
                auto n = make(Node::Literal);
                n->value = t.text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
                return n;
            }
            // The value stays unset and therefore null, so "a = null" matches no row; "a is null"
            // is the test for that.
            if (t.text.compare(QLatin1String("null"), Qt::CaseInsensitive) == 0)
                return make(Node::Literal);
            auto n = make(Node::Field);
            n->name = t.text;
            return n;
        }
        fail();
    }
    std::unique_ptr<Node> parseCompare() {
        // Parentheses group whole conditions, not single operands: "(a) = 1" fails inside, where a
        // is not followed by a test.
        if (peek().type == Token::LParen) {
            ++m_pos;
            auto inner = parseOr();
            if (peek().type != Token::RParen)
                fail();
            ++m_pos;
            return inner;
        }
        auto left = parseOperand();
        bool negated = false;
        if (keyword("is")) {
            ++m_pos;
            if (keyword("not")) {
                negated = true;
                ++m_pos;
            }
            if (!keyword("null"))
                fail();
            ++m_pos;
            auto n = make(Node::IsNull);
            n->negated = negated;
            n->children.push_back(std::move(left));
            return n;
        }
        // Kept as a flag on the node and not as a Not node, because nulls differ: with a null, "a
        // not like 'x%'" is false but "not a like 'x%'" is true.
        if (keyword("not")) {
            negated = true;
            ++m_pos;
        }
        if (keyword("like")) {
            ++m_pos;
            auto n = make(Node::Like);
            n->negated = negated;
            n->children.push_back(std::move(left));
            n->children.push_back(parseOperand());
            return n;
        }
        if (keyword("in")) {
            ++m_pos;
            if (peek().type != Token::LParen)
                fail();
            ++m_pos;
            auto n = make(Node::In);
            n->negated = negated;
            n->children.push_back(std::move(left));
            while (true) {
                // At least one item is required, since parseOperand refuses the closing
                // parenthesis of "in ()".
                n->children.push_back(parseOperand());
                if (peek().type == Token::Comma) {
                    ++m_pos;
                    continue;
                }
                if (peek().type != Token::RParen)
                    fail();
                ++m_pos;
                break;
            }
            return n;
        }
        // Refuses "a not = 1", and also an operand with no test after it, such as a field name
        // standing alone.
        if (negated || peek().type != Token::Op)
            fail();
        auto n = make(Node::Compare);
        n->op = peek().text;
        ++m_pos;
        n->children.push_back(std::move(left));
        n->children.push_back(parseOperand());
        return n;
    }

    QString m_text;
    std::vector<Token> m_tokens;
    size_t m_pos = 0;
};

bool isNumberType(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
    case QMetaType::Short:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return true;
    default:
        return false;
    }
}

bool isDateType(const QVariant& v) {
    return v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime ||
           v.typeId() == QMetaType::QTime;
}

// <0, 0, >0; nullopt when the two cannot be compared.
std::optional<int> compareValues(const QVariant& a, const QVariant& b, bool aNum, bool bNum) {
    try {
        // The cases go from the strictest type to the loosest, and one side of a type is enough to
        // convert the other.
        if (a.typeId() == QMetaType::Bool || b.typeId() == QMetaType::Bool) {
            const bool x = variantToBoolean(a, QString()), y = variantToBoolean(b, QString());
            return int(x) - int(y);
        }
        // Exact numerics arrive as text, so a number on the other side matters: "10.50" against 9
        // compares as 10.5 and is greater, while as text it would sort first.
        if (isNumberType(a) || isNumberType(b) || aNum || bNum) {
            const double x = variantToDouble(a, QString()), y = variantToDouble(b, QString());
            return x < y ? -1 : (x > y ? 1 : 0);
        }
        if (isDateType(a) || isDateType(b)) {
            // A date alone counts as midnight, so 1 February 2024 at 10:00 is greater than
            // '01/02/2024' and not equal to it.
            const QDateTime x = variantToDateTime(a, QString()), y = variantToDateTime(b, QString());
            return x < y ? -1 : (x > y ? 1 : 0);
        }
    } catch (const EDatabaseError&) {
        // A value that does not convert makes no match instead of an error, so comparing a number
        // column with 'abc' leaves the row out.
        return std::nullopt;
    }
    // Plain text is compared by character code, with upper and lower case distinct.
    return QString::compare(variantToString(a), variantToString(b));
}

// Builds an anchored expression, so the pattern must cover the whole text. Both % and * stand for
// any run of characters and _ for exactly one; the rest is escaped, so the dot in '1.5%' matches
// only a dot. The last option lets % run across line breaks.
QRegularExpression likePattern(const QString& pattern) {
    QString rx = QStringLiteral("^");
    for (QChar c : pattern) {
        if (c == QLatin1Char('%') || c == QLatin1Char('*'))
            rx += QStringLiteral(".*");
        else if (c == QLatin1Char('_'))
            rx += QLatin1Char('.');
        else
            rx += QRegularExpression::escape(QString(c));
    }
    rx += QLatin1Char('$');
    return QRegularExpression(rx, QRegularExpression::DotMatchesEverythingOption);
}

struct Evaluator {
    // Only a reference, so an evaluator must not outlive the callback it was given.
    const std::function<QVariant(const QString&)>& fieldValue;

    QVariant value(const Node& n) const { return n.kind == Node::Field ? fieldValue(n.name) : n.value; }
    bool eval(const Node& n) const {
        switch (n.kind) {
        case Node::Or:
            // The right side is not evaluated when the left one decides, so its fields are not
            // fetched either.
            return eval(*n.children[0]) || eval(*n.children[1]);
        case Node::And:
            return eval(*n.children[0]) && eval(*n.children[1]);
        case Node::Not:
            // Flips a plain bool: with a null, "a = 1" is false and "not a = 1" is true, where SQL
            // would match neither.
            return !eval(*n.children[0]);
        case Node::IsNull:
            // For "is not null" on a null value this is true != true, hence false.
            return value(*n.children[0]).isNull() != n.negated;
        case Node::Like: {
            const QVariant a = value(*n.children[0]);
            const QVariant p = value(*n.children[1]);
            if (a.isNull() || p.isNull())
                return false;
            return likePattern(variantToString(p)).match(variantToString(a)).hasMatch() != n.negated;
        }
        case Node::In: {
            const QVariant a = value(*n.children[0]);
            // Comes before the negation, so a null matches neither "in" nor "not in".
            if (a.isNull())
                return false;
            bool found = false;
            for (size_t i = 1; i < n.children.size() && !found; ++i) {
                const QVariant b = value(*n.children[i]);
                // A null item is passed over: with a = 2, "a not in (1, null)" is true, unlike in
                // SQL. An item that cannot be compared counts as not equal.
                auto c = b.isNull() ? std::nullopt
                                    : compareValues(a, b, n.children[0]->numberLiteral,
                                                    n.children[i]->numberLiteral);
                found = c && *c == 0;
            }
            return found != n.negated;
        }
        case Node::Compare: {
            const QVariant a = value(*n.children[0]);
            const QVariant b = value(*n.children[1]);
            if (a.isNull() || b.isNull())
                return false;
            auto c = compareValues(a, b, n.children[0]->numberLiteral, n.children[1]->numberLiteral);
            // Values that cannot be compared fail under every operator, "<>" included.
            if (!c)
                return false;
            if (n.op == QLatin1String("="))
                return *c == 0;
            if (n.op == QLatin1String("<>"))
                return *c != 0;
            if (n.op == QLatin1String("<"))
                return *c < 0;
            if (n.op == QLatin1String(">"))
                return *c > 0;
            if (n.op == QLatin1String("<="))
                return *c <= 0;
            // Only ">=" is left, because the tokenizer produces no operators other than these six.
            return *c >= 0;
        }
        case Node::Field:
            return variantToBoolean(fieldValue(n.name), n.name);
        case Node::Literal:
            return variantToBoolean(n.value, QString());
        }
        return false;
    }
};

// Walks the tree from left to right and keeps the first spelling of a name; later ones differing
// only in case are dropped.
void collectFields(const Node& n, QStringList& out) {
    if (n.kind == Node::Field && !out.contains(n.name, Qt::CaseInsensitive))
        out << n.name;
    for (const auto& c : n.children)
        collectFields(*c, out);
}

} // namespace

// Defined here because destroying the tree needs the full Node type, which this file provides.
FilterExpression::~FilterExpression() = default;

std::unique_ptr<FilterExpression> FilterExpression::parse(const QString& text) {
    std::unique_ptr<FilterExpression> e(new FilterExpression);
    // Either a complete tree is stored or an exception leaves the function, so evaluate and
    // fieldNames can use m_root without a null test.
    e->m_root = Parser(text).parseAll();
    return e;
}

bool FilterExpression::evaluate(const std::function<QVariant(const QString&)>& fieldValue) const {
    return Evaluator{fieldValue}.eval(*m_root);
}

QStringList FilterExpression::fieldNames() const {
    QStringList r;
    collectFields(*m_root, r);
    return r;
}

} // namespace talvex::db
