/*
 * Holds SQL fragments by clause name next to the values for their markers. Clause names match by
 * exact case, while marker names go through TParamValues, which ignores case.
 */
#include "data/model_entidade_interfaces.h"

// A replaced clause keeps its place, so Count() grows just for new names.
TFiltros& TFiltros::Add(const QString& key, const QString& fragment) {
    for (auto& clause : m_clauses) {
        if (clause.first == key) {
            clause.second = fragment;
            return *this;
        }
    }
    m_clauses.append({key, fragment});
    return *this;
}

bool TFiltros::ContainsKey(const QString& key) const {
    for (const auto& clause : m_clauses)
        if (clause.first == key)
            return true;
    return false;
}

QString TFiltros::Value(const QString& key) const {
    for (const auto& clause : m_clauses)
        if (clause.first == key)
            return clause.second;
    return QString();
}

void TFiltros::Clear() {
    m_clauses.clear();
    m_params.Clear();
}

TFiltros& TFiltros::Param(const QString& name, const QVariant& value) {
    m_params.Add(name, value);
    return *this;
}
