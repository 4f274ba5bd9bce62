/*
 * Keeps named statement values in a plain ordered list, where names match without regard to case.
 * Add replaces the value of a name already there, and MergedWith lays a second collection under
 * this one.
 */
#include "data/model_conexao_interfaces.h"

TParamValues& TParamValues::Add(const QString& name, const QVariant& value) {
    for (auto& item : m_values) {
        if (item.first.compare(name, Qt::CaseInsensitive) == 0) {
            item.second = value;
            return *this;
        }
    }
    m_values.append({name, value});
    return *this;
}

bool TParamValues::Contains(const QString& name) const {
    for (const auto& item : m_values)
        if (item.first.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QVariant TParamValues::Value(const QString& name) const {
    for (const auto& item : m_values)
        if (item.first.compare(name, Qt::CaseInsensitive) == 0)
            return item.second;
    return QVariant();
}

// On a clash this collection wins: {a: 1} merged with {A: 2, b: 3} gives {a: 1, b: 3}.
TParamValues TParamValues::MergedWith(const TParamValues* other) const {
    TParamValues merged = *this;
    if (other)
        for (const auto& item : other->m_values)
            if (!merged.Contains(item.first))
                merged.m_values.append(item);
    return merged;
}
