#pragma once

#include "platform/base/currency.h"
#include "services/prestserv_dados.h"

#include <QDate>
#include <QList>
#include <QString>
#include <memory>

class TDBConnection;
class TDBQuery;
class TDataSet;
class TDataSource;

namespace talvex::services {

// The quote dialog's lists: approved quotes by customer name or number, and the rows of one.
class ImportaOrcamentoDados {
public:
    explicit ImportaOrcamentoDados(TDBConnection& conexao);
    ~ImportaOrcamentoDados();

    // Approved quotes whose customer name (trade name, or corporate name with razao) holds the text, oldest
    // first, and the rows of the first.
    void PesquisarNome(const QString& texto, bool razao);
    // The rows of the quote of that number, and the quote when it is approved and has rows. False when the
    // text has no digits.
    bool PesquisarNumero(const QString& texto);
    // The rows of the list's current quote.
    void MostrarItens();
    // The current quote and its rows as shown.
    OrcamentoImportado Selecionado() const;

    TDBQuery& ZQOrc() { return *m_orc; }
    TDBQuery& ZQItens() { return *m_itens; }
    TDataSource& FonteOrc() { return *m_fonteOrc; }
    TDataSource& FonteItens() { return *m_fonteItens; }

private:
    void abrirItens(int codVenda);
    TDBConnection& m_conexao;
    std::unique_ptr<TDBQuery> m_orc, m_itens;
    std::unique_ptr<TDataSource> m_fonteOrc, m_fonteItens;
    bool m_razao = false;
};

// The filters of the service-order dialog.
struct FiltroImportaServicos {
    QString Nome;
    QDate Inicial, Final;                          // null: no limit
    QString ColunaData;                            // "EMISSÃO", "DATA PREV. FIN." or "FECHAMENTO"
    QString Status = QStringLiteral("FINALIZADO"); // empty: every status
};

// The service-order dialog's lists and the import of finished orders' product rows into an open sale.
class ImportaServicosDados {
public:
    static constexpr int kMaximoOrdens = 50;
    explicit ImportaServicosDados(TDBConnection& conexao);
    ~ImportaServicosDados();

    void Pesquisar(const FiltroImportaServicos& f);
    // The number search: the rows of that order, and the order only when finished. False with
    // "O.S. não encontrado!" when no finished order is listed.
    bool PesquisarNumero(const QString& texto);
    // The product rows of the orders (in list order), by product description.
    void MostrarItens(const QList<int>& ordens);

    // Writes the rows shown as rows of sale codVenda and fills its header (`venda`, in edit): group text,
    // customer, payment form, city, the flags and the additional data. Whole or nothing: a failing row
    // raises naming it and leaves no row. More than 50 orders are refused.
    void Importar(const QList<int>& ordens, TDataSet& venda, int codVenda);
    // The sale row's amount: quantity times price as four-decimal amounts, to cents, halves away from zero.
    static Currency VProd(Currency qtde, Currency preco);

    TDBQuery& ZQServicos() { return *m_servicos; }
    TDBQuery& ZQItens() { return *m_itens; }
    TDataSource& FonteServicos() { return *m_fonteServicos; }
    TDataSource& FonteItens() { return *m_fonteItens; }

private:
    TDBConnection& m_conexao;
    std::unique_ptr<TDBQuery> m_servicos, m_itens;
    std::unique_ptr<TDataSource> m_fonteServicos, m_fonteItens;
};

} // namespace talvex::services
