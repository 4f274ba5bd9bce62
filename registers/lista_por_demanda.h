#pragma once

#include <QString>
#include <QVariantMap>

class TDBQuery;

namespace talvex::registers {

enum class Navegacao { Primeiro, Anterior, Proximo, Ultimo };

// A result list that fetches its rows as the grid shows them: the first batch when it opens, the next ones
// as the list reaches its end, so a search over a large table costs the rows seen, not the rows matched.
// The statement's ordering must end with the key, so that a larger batch repeats the rows already shown.
class ListaPorDemanda {
public:
    explicit ListaPorDemanda(TDBQuery& query, int lote = 200) : m_query(query), m_lote(lote) {}

    // Runs the statement (without LIMIT) for its first batch.
    void Abrir(const QString& sql, const QVariantMap& params);
    // The next batch, keeping the current row; false when every row is already there.
    bool CarregarMais();
    bool HaMais() const { return m_haMais; }
    // Loads batches until the row whose column equals the value is there, and moves to it.
    bool Localizar(const QString& coluna, const QVariant& valor);
    // The navigator over the list: the next row past the loaded ones loads the next batch, the last loads
    // them all.
    void Navegar(Navegacao n);
    TDBQuery& Query() const { return m_query; }

private:
    void carregar(int limite);

    TDBQuery& m_query;
    const int m_lote;
    QString m_sql;
    QVariantMap m_params;
    int m_limite = 0;
    bool m_haMais = false;
};

} // namespace talvex::registers
