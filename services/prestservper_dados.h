#pragma once

#include "services/impressos_servicos.h"

#include <QList>
#include <QPair>
#include <QString>

class TDBConnection;

namespace talvex::services {

// What the period report's filter screen reads: its choice lists and the service products of its grid, and
// the rules that turn the typed choices into the printout's filter record.
class PrestServPerDados {
public:
    explicit PrestServPerDados(TDBConnection& conexao) : m_conexao(conexao) {}

    // Code and shown text, in the order the combos list them.
    QList<QPair<int, QString>> Clientes();
    QList<QPair<int, QString>> Funcionarios(); // "Funcionário:" and "Mecânico:" alike
    QList<QPair<int, QString>> Fornecedores();
    // The products whose description holds the text, compared in upper case, by description; all when empty.
    QList<QPair<int, QString>> Produtos(const QString& descricao);

    // The period typed as "dd/MM/yyyy": false (nothing changed) when either date is empty or not a date.
    static bool LerPeriodo(const QString& inicial, const QString& final, FiltroOSPeriodo& filtro);
    // Marked services ask for the detailed listing and take no supplier.
    static void AplicarServicosMarcados(FiltroOSPeriodo& filtro);

private:
    TDBConnection& m_conexao;
};

} // namespace talvex::services
