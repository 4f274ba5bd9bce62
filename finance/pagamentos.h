#pragma once

#include "finance/consultas_quitacao.h"
#include "finance/movimentos.h"
#include "platform/base/currency.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <memory>

class TCustomIniFile;
class TDataSource;
class TDataSet;
class TDBConnection;
class TDBQuery;
class TDBTable;
class TRUVePosPrinter;

namespace talvex::finance {

struct EmpresaRecibo;

// The state of the payables' search controls.
struct FiltrosPagamentos {
    int TipoConta = 0;              // 0 "Co&ntas a Pagar" (NP 0), 1 "Contas Pa&gas" (NP 1), 2 "To&dos"
    int Origem = 2;                 // 0 "E&ntradas" (purchases), 1 "&Despesas" (stand-alone), 2 "&Todos"
    QString Pesquisa;               // supplier name, trade name or document number
    QString Descricao;              // the instalment's description
    QString TipoPagto;              // the means, exactly; empty: any
    QString DataInicial, DataFinal; // "dd/mm/yyyy" or empty
    int CodDepto = 0, CodCentroCusto = 0, CodPlanoConta = 0; // 0: any
};

// A statement with its bound values.
struct SQLPagamentos {
    QString Texto;
    QVariantMap Parametros;
};

// The list ("lista") or its totals ("soma") under the filters. The typed name is stripped of accents like the
// stored names; dates are bound as date-times. Raises EFinanceiro for a date that is not one.
SQLPagamentos EscreverSQLPagamentos(const FiltrosPagamentos& f, const QString& aTipo);

// The means of payment the search offers, in order.
const QStringList& MeiosPagamentoPesquisa();

// The payables screen's data: the list, its totals, the current instalment and its cheques; the reversal, the
// detail page's save, receipts and the statement. Every query runs on the work connection.
class TPagamentos {
public:
    explicit TPagamentos(const ConsultasContas& dados);
    ~TPagamentos();

    const ConsultasContas& Dados() const { return m_dm; }
    // What its settling and cheque dialogs work on.
    ConsultasQuitacao Quitacao() const { return m_dm.Quitacao(); }
    TDBConnection& Conexao() const { return m_con; }
    FiltrosPagamentos Filtros;
    // "Jato/Laser" by default (the company's receipt setting) and the credit line of the printouts.
    bool ReciboJatoLaser = false;
    QString SiteFabricante;
    // The company names "Nome Empresa:" offers (section "Pagamentos", key "NomesEmpresa", separated by ";").
    QStringList NomesEmpresa;
    // Overridable "today" (tests); null: the current date.
    QDate Hoje;
    QDate DataHoje() const { return Hoje.isValid() ? Hoje : QDate::currentDate(); }

    // The list (ZQuery1), its totals (ZQSoma), the current instalment (ZTVcto), the issued cheques of the
    // detail page, the highest instalment number (ZQUltimaParcela) and the support lists.
    TDBQuery& ZQuery1() const { return *m_lista; }
    TDBQuery& ZQSoma() const { return *m_soma; }
    TDBQuery& ZTVcto() const { return *m_vcto; }
    TDBQuery& ZQConsChContPagar() const { return *m_cheques; }
    TDBQuery& ZQUltimaParcela() const { return *m_ultimaParcela; }
    TDBTable& ZTCadForn() const { return *m_cadForn; }
    TDataSource* DataSource1() const { return m_fonteLista.get(); }
    TDataSource* DSSoma() const { return m_fonteSoma.get(); }
    TDataSource* DSVcto() const { return m_fonteVcto.get(); }
    TDataSource* DSCheques() const { return m_fonteCheques.get(); }
    TDataSource* DSCadForn() const { return m_fonteCadForn.get(); }
    TDataSource* DSCadDepto() const { return m_fonteDepto.get(); }
    TDataSource* DSCentroCusto() const { return m_fonteCentro.get(); }
    TDataSource* DSPlanoConta() const { return m_fontePlano.get(); }
    TDataSource* DSFormaPagto() const { return m_fonteForma.get(); }

    // Opens the support lists.
    void Abrir();
    // Runs the list and the totals. A failing search leaves both as they were and raises "Erro: " and the
    // server's text.
    void PesquisarPagamentos();

    // Reopens ZTVcto: on a stand-alone code (not -1), else on a document number (not empty), else on the
    // list's current row.
    void ConsultaVcto(int codPagAvulso = -1, const QString& nf = QString());
    // The origin of the list's current row: "CODCOMPRA" or "CODPAG_AVULSO", and its code.
    QString ColunaOrigemAtual() const;
    int CodigoOrigemAtual() const;
    // "C15/2" or "A7/1" of the list's current row.
    QString IdentificadorAtual() const;

    // Reopens a paid instalment (the list's current row) and removes its bank entries, cash entries and
    // issued cheques, in one transaction with the row locked. A discount of exactly 2.90 is kept. False, with
    // nothing changed, when the row is no longer paid; on failure everything is rolled back and raised.
    bool Estornar(const QString& usuario);

    // "Detalhes": the current instalment and its issued cheques.
    void CarregarDetalhe();
    void AlterarDetalhe();
    // Stamps user and time, posts and commits; on failure the record stays in editing and the error is
    // raised.
    void SalvarDetalhe(const QString& usuario);
    void FecharDetalhe();

    // The issued cheques of the list's current row.
    int QtdeCheques();

    // Receipt and statement texts of the given rows (list bookmarks, in selection order). The statement's
    // totals are those of the rows it prints.
    QString MontarRecibo(const QList<int>& selecao, const EmpresaRecibo& e, const QDateTime& agora);
    QString MontarExtrato(const QList<int>& selecao, const EmpresaRecibo& e, const QDateTime& agora);
    void ImprimirRecibos(TRUVePosPrinter& impressora, const QList<int>& selecao, const EmpresaRecibo& e,
                         const QDateTime& agora);
    void ImprimirExtratoPagamentos(TRUVePosPrinter& impressora, const QList<int>& selecao,
                                   const EmpresaRecibo& e, const QDateTime& agora);

    // Moves the list to a bookmark; raises when the row is gone.
    void MoverPara(int bookmark);

private:
    TOrigemMovimento origemAtual() const;

    ConsultasContas m_dm;
    TDBConnection& m_con;
    std::unique_ptr<TDBQuery> m_lista, m_soma, m_vcto, m_cheques, m_ultimaParcela, m_formaPagto;
    std::unique_ptr<TDBTable> m_cadForn, m_depto, m_centro, m_plano;
    std::unique_ptr<TDataSource> m_fonteLista, m_fonteSoma, m_fonteVcto, m_fonteCheques, m_fonteCadForn,
        m_fonteDepto, m_fonteCentro, m_fontePlano, m_fonteForma;
    SQLPagamentos m_ultimaLista, m_ultimaSoma;
};

} // namespace talvex::finance
