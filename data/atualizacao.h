#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class TDBConnection;
class TDBQuery;

enum class TStatusBD { stOcupado, stDisponivel };

// The program's own upkeep of the company database: each step probes the catalogue for what it adds and runs
// only when that is missing and few other sessions work on the database, so running the list again changes
// nothing.
class TModeloDAOManutencaoBD {
public:
    // On the data module's upkeep and company-list connections, probing with its query ZQSuperUser.
    TModeloDAOManutencaoBD();
    TModeloDAOManutencaoBD(TDBConnection* conexao, TDBConnection* conexaoEmpresa, TDBQuery* consulta);
    ~TModeloDAOManutencaoBD();

    // The edition word of the build (Talvex, Brisel, Cortan, Dunmar, Felgra, ...).
    QString Edicao = QStringLiteral("Talvex");
    // Around the user-table steps: the data module closes its current-user query and reopens it after.
    std::function<void()> AntesDosUsuarios, DepoisDosUsuarios;

    TStatusBD ObterStatusBD(bool AExibirMensagem);
    void ExecutarSQL(const QString& ATable, const QString& ACol, const QString& ASQL,
                     const QStringList& ASQLs = {}, bool AIsFunction = false);
    void ExecutarSQLEmpresa(const QString& ATable, const QString& ACol, const QString& ASQL);

    void AtualizarKvTodos(const QString& aVersao);
    void AtualizarFelgra(const QString& aVersao);
    void AtualizarKvEmpresa(const QString& aVersao);
    // The three steps the login runs.
    void AtualizarLogin();

    // Secret columns (the schema's talvex_colunas_secretas) that an older version left in clear are rewritten
    // protected with the installation key, bound to their table and column, on the given connection, which
    // must be allowed to update them (an administrator after login). Returns how many values it rewrote.
    static int ProtegerSegredosAntigos(TDBConnection& conexao);

    // The version threshold of an edition below which the older steps still run; 0 when it has none.
    static qint64 LimiteVersao(const QString& edicao);

private:
    bool sondar(TDBConnection* conexao, TDBQuery* consulta, const QString& tabela, const QString& coluna,
                bool funcao);
    void executar(TDBConnection* conexao, const QString& sql, const QStringList& sqls);
    // The statement is made only when the step is due: most of them are blocks read out of the shipped
    // schema, which a login that finds nothing to do does not need.
    void executarQuando(bool pendente, const std::function<QString()>& sql);
    // A probe's answer (true: the step is due); a failing probe is shown and counts as nothing due.
    bool pendente(const QString& sonda);
    // Adds the columns to the table unless its probe column is there.
    void coluna(const char* tabela, const char* sonda, const QStringList& colunas);
    // The steps of AtualizarKvTodos, in their order.
    void kvColunasCobranca();
    void kvBlocosDoEsquema();
    void kvComprasEVendas();
    void kvSemFelgra();
    void kvBrisel();
    void kvAbaixoDaVersao();

    TDBConnection* m_conexao;
    TDBConnection* m_conexaoEmpresa;
    TDBQuery* m_consulta;
};
