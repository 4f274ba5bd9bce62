#pragma once

#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

namespace talvex::db {

// The client-side filter text of a dataset: comparisons of fields with literals joined by AND, OR, NOT and
// parentheses; "=", "<>", "<", ">", "<=", ">=", LIKE (with % or * and _), IN (...), IS [NOT] NULL.
class FilterExpression {
public:
    struct Node;
    // Raises EDatabaseError on a malformed expression.
    static std::unique_ptr<FilterExpression> parse(const QString& text);
    ~FilterExpression();
    bool evaluate(const std::function<QVariant(const QString&)>& fieldValue) const;
    QStringList fieldNames() const;

private:
    FilterExpression() = default;
    std::unique_ptr<Node> m_root;
};

} // namespace talvex::db
