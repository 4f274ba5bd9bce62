#pragma once

#include "finance/consultas_quitacao.h"
#include "finance/recebimentos_sql.h"
#include "platform/base/currency.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

class TCustomIniFile;
class TDataSource;
class TDBConnection;
class TDBQuery;
class TDBTable;
class TDataSet;
class TRUVePosPrinter;

namespace talvex::finance {

// The company settings the receivables screen reads, kept in the installation's ini file (section
// "Recebimentos"); all off by default.
struct ConfigRecebimentos {
    bool PesquisaAutomatica = false;
    bool ColunasFatura = false;
    bool ColunasServico = false;
    bool ReciboJatoLaser = false;
    bool BotaoSMS = false;
    bool RestringirGrupoUser = false;
    int ListaServicosRecebimentos = 0; // 0 "Serviços", 1 "ServiçosL2", 2 "ServiçosL3"
    int DetalheRelatorioAgrupado = 0;  // 0 instalments, 1 monthly summary, 2 due list
    bool FiltroNFSemPeriodo = false;
    // The maker's web address printed at the foot of receipts and statements (section "Sistema").
    QString SiteFabricante;
    static ConfigRecebimentos Ler(TCustomIniFile& ini);
};

// The fine (percent) and the daily interest (percent) of the invoice parameters.
struct TaxasAtraso {
    double Multa = 0;
    double MoraDia = 0;
};

// The amount with its overdue charge: V + V x f/100 + d x m/100 x V, d the days since the due date, for an
// open row past the 5-day grace period with both rates above 0; otherwise the amount. Rounded to the fourth
// decimal. The list, the detail page and the totals all charge this way.
Currency ValorComJuros(const Currency& valor, const QDateTime& vcto, int np, const TaxasAtraso& taxas,
                       const QDate& hoje);

// The letterhead of receipts and statements, from the company row.
struct EmpresaRecibo {
    QString NOMEFANT, CPF, RG, TIPO_LOGRADOURO, LOGRADOURO, NUMERO, BAIRRO, TEL, TEL2, CIDADE, UF;
    // From the open company row; empty when none is open.
    static EmpresaRecibo DaEmpresa(const TDataSet* empresa);
};

// The pieces receipts and statements of receivables and payables share: the letterhead with the time of
// issue, the address and telephone lines, and the signature with the credit line.
QString CabecalhoRecibo(const EmpresaRecibo& e, const QDateTime& agora);
QString EnderecoRecibo(const EmpresaRecibo& e);
// The statement's letterhead: tax ids, address, telephone and the time of issue.
QString CabecalhoExtrato(const EmpresaRecibo& e, const QDateTime& agora);
QString RodapeRecibo(const QString& siteFabricante);
// The credit line's web address (section "Sistema", key "SiteFabricante").
QString SiteFabricante(TCustomIniFile& ini);

// The receivables screen's data: the list, its totals, the current instalment, the filter history and the
// remembered filters; the reversal, the detail page's save, receipts and the statement. Every query runs on
// the work connection; the reversal and the detail save commit there.
class TRecebimentos {
public:
    explicit TRecebimentos(const ConsultasContas& dados);
    ~TRecebimentos();

    const ConsultasContas& Dados() const { return m_dm; }
    // What its settling and cheque dialogs work on.
    ConsultasQuitacao Quitacao() const { return m_dm.Quitacao(); }
    ConfigRecebimentos Config;
    FiltrosRecebimentos Filtros;
    QString HistoricoFiltro;
    TaxasAtraso Taxas;
    // Overridable "today" (tests); null: the current date.
    QDate Hoje;
    QDate DataHoje() const { return Hoje.isValid() ? Hoje : QDate::currentDate(); }

    // The list (ZQuery1), its totals (ZQSoma), the current instalment (ZTVcto) and their sources.
    TDBQuery& ZQuery1() const { return *m_lista; }
    TDBQuery& ZQSoma() const { return *m_soma; }
    TDBQuery& ZTVcto() const { return *m_vcto; }
    TDBQuery& ZQCC() const { return *m_cc; }
    TDBQuery& Cheques() const { return *m_cheques; }
    TDBQuery& ZTCadCli() const { return *m_cadCli; }
    TDBTable& ZTCadDepto() const { return *m_cadDepto; }
    TDataSource* DataSource1() const { return m_fonteLista.get(); }
    TDataSource* DSSoma() const { return m_fonteSoma.get(); }
    TDataSource* DSVcto() const { return m_fonteVcto.get(); }
    TDataSource* DSCheques() const { return m_fonteCheques.get(); }
    TDataSource* DSCC() const { return m_fonteCC.get(); }
    TDataSource* DSCadCli() const { return m_fonteCadCli.get(); }
    TDataSource* DSCadDepto() const { return m_fonteCadDepto.get(); }
    // The active sellers (the data module's shared sellers query, whose text this replaces).
    TDataSource* DSCadVend() const { return m_fonteCadVend.get(); }

    // Reads the rates of PARAM_NF (0 without a row) and opens the support tables.
    void Abrir();
    // The statement of a kind under the current filters (the filter texts are recomputed).
    SQLRecebimentos EscreverSQLRecebimentos(const QString& aTipo, int aCodCli = -1);
    // Runs the list and the totals, then rebuilds the filter history. A failing query stays closed and its
    // error is raised ("Erro: " and the server's text).
    void PesquisarRecebimentos();
    // "Receber + Juros": total_pagar + total_pagar_juros of the totals.
    Currency TotalGeralJuros() const;

    // "Bloqueados" and "AgruparRecibo" of the ini section "FiltrosRecebimento".
    bool AgruparRecibo = false;
    void LerFiltros();
    void GravarFiltros();

    // Opens ZTVcto on the list's current row (empty when the list has none).
    void ConsultaVcto();
    // The origin column of the list's current row and its code ("CODVENDA", "CODREC_AVULSO", "CODSERV").
    QString ColunaOrigemAtual() const;
    int CodigoOrigemAtual() const;
    // "V1523/2": the origin letter, its code, "/" and the instalment number, of the list's current row.
    QString IdentificadorAtual() const;

    // Reopens a paid instalment (the list's current row) and removes every bank entry, cash entry and
    // received cheque of its origin and number, in one transaction with the row locked. False, with nothing
    // changed, when the row is no longer paid. On failure everything is rolled back and the error raised.
    bool Estornar(const QString& usuario);

    // The detail page: the current instalment with its cheques and bank entries; whether the user may edit
    // the bank-slip occurrence (group "admin").
    void CarregarDetalhe();
    bool PodeEditarOcorrencia(const QString& usuario);
    void AlterarDetalhe();
    // Stamps user and time, posts (CARTAO follows the means) and commits; on failure the record stays in
    // editing and the error is raised.
    void SalvarDetalhe(const QString& usuario);
    void FecharDetalhe();

    // The count of received cheques of the list's current row.
    int QtdeCheques();
    // ID_VCTOVENDA of the given list rows (bookmarks), in that order, and whether they share one customer.
    QList<int> IdsDaSelecao(const QList<int>& selecao, bool* mesmoCliente = nullptr);
    // The service orders of the selected instalments (CODSERV), in selection order, each once; instalments of
    // sales and stand-alone receivables name none.
    QList<int> OrdensDaSelecao(const QList<int>& selecao);

    // Receipt texts of the given rows (list bookmarks in selection order).
    QString MontarRecibo(const QList<int>& selecao, const EmpresaRecibo& e, const QDateTime& agora);
    QString MontarReciboAgrupado(const QList<int>& selecao, const EmpresaRecibo& e, const QDateTime& agora);
    // The statement of the given rows; its totals are those of the printed rows.
    QString MontarExtrato(const QList<int>& selecao, const EmpresaRecibo& e, const QDateTime& agora);
    void ImprimirRecibos(TRUVePosPrinter& impressora, const QList<int>& selecao, const EmpresaRecibo& e,
                         const QDateTime& agora);
    void ImprimirExtratoRecebimentos(TRUVePosPrinter& impressora, const QList<int>& selecao,
                                     const EmpresaRecibo& e, const QDateTime& agora);

    // The service orders (with their customers) of the given rows, by CODSERV; rows of another origin are
    // left out. Opens the query given.
    void ConsultarServicosPorIDs(TDBQuery& consulta, const QList<int>& selecao);
    // "Total de Clientes: ..." of the footage count (kind "somaInfAdic").
    QString TextoInfAdic();

private:
    void moverPara(int bookmark);

    ConsultasContas m_dm;
    TDBConnection& m_con;
    std::unique_ptr<TDBQuery> m_lista, m_soma, m_vcto, m_cc, m_cheques, m_cidade;
    std::unique_ptr<TDBQuery> m_cadCli;
    std::unique_ptr<TDBTable> m_cadDepto;
    std::unique_ptr<TDataSource> m_fonteLista, m_fonteSoma, m_fonteVcto, m_fonteCheques, m_fonteCC,
        m_fonteCadCli, m_fonteCadDepto, m_fonteCadVend;
};

} // namespace talvex::finance
