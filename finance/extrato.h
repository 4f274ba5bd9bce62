#pragma once

#include "platform/base/currency.h"

#include <QDate>
#include <QList>
#include <QString>
#include <functional>
#include <memory>

class TDataSource;
class TDBConnection;
class TDBQuery;

namespace talvex::finance {

// The statement of the bank accounts on the work connection: the account list, the entries with their
// running balance, the three balances, entries typed by hand and their clearing. The stored balances of an
// account follow its entries in the database itself, whoever writes them.
class ExtratoConta {
public:
    enum class Classificacao { DataEmissao, DataCompensacao };
    enum class Compensacao { Todos, ACompensar, Compensado };

    ExtratoConta(TDBConnection& conexao, const QString& usuario);
    ~ExtratoConta();

    TDBQuery& Contas() const { return *m_contas; }
    TDBQuery& Itens() const { return *m_itens; }
    TDataSource* FonteContas() const { return m_fonteContas.get(); }
    TDataSource* FonteItens() const { return m_fonteItens.get(); }

    // Filters of the statement.
    int CodCC = 0;
    bool Todos = false;
    bool Inativos = false;
    QString Descricao;
    QString DataInicial, DataFinal; // typed texts; empty or a bare mask for none
    Classificacao Classificar = Classificacao::DataCompensacao;
    Compensacao Situacao = Compensacao::Todos;

    // Active accounts (inactive ones with Inativos), by holder, with "nomeBanco".
    void CarregarContas();
    // The entries of the account (all accounts with Todos) with "saldo": the sum of every entry of the same
    // account and description filter up to the row's "DATAVCTO"; the period and clearing narrow the rows only.
    // ordem: "", "DATAEMISSAO", "DATAVCTO" or "DESCRICAO". The last row becomes current for linha <= 0.
    void ConsultarExtrato(const QString& ordem = QString(), int linha = 0);

    struct Saldos {
        Currency Disponivel, Provisionado, Total;
    };
    // The balances of the account as stored in its row, or the sums of all accounts with Todos.
    Saldos AtualizarSaldos() const;

    // Rights of the logged-in role on the entries (the server refuses the rest anyway).
    struct Direitos {
        bool Incluir = false, Alterar = false, Excluir = false;
    };
    Direitos DireitosItens(const QString& grupo) const;

    // An entry typed on the screen: a new one dated now, a changed one keeping its time of day.
    struct Item {
        int CodItemCC = 0;
        QDate DataVcto; // null: now
        QString Descricao;
        Currency Valor;
    };
    int SalvarItem(const Item& item);
    void ExcluirItens(const QList<int>& codigos);
    // Clears or undoes the clearing of an entry after the operator confirms ("Confirma compensação?",
    // "Confirma extorno da compensação?"); false when nothing changed.
    bool Compensar(int codItemCC, const std::function<bool(const QString& pergunta)>& confirmar);

private:
    void gravar(const std::function<void()>& escrita);

    TDBConnection& m_conexao;
    QString m_usuario;
    std::unique_ptr<TDBQuery> m_contas, m_itens;
    std::unique_ptr<TDataSource> m_fonteContas, m_fonteItens;
};

} // namespace talvex::finance
