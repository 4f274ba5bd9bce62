#pragma once

#include "commerce/delivery/modelo_dao_rotas.h"
#include "platform/base/currency.h"
#include "reports/impresso.h"
#include "sales/dao_saidas.h"

#include <memory>

class TModeloDAOBonificacao;
class TModeloDAOItemSaidas;
class TModeloDAOSaida;

namespace talvex::report {
class ReportSubDetail;
}

namespace talvex::reports {

// What the two commission statements of the domestic line share: the caller's properties, the route list,
// the page header and the bonus reduction of a commission.
class ComissoesPorRota : public Impresso {
public:
    ComissoesPorRota(TDBConnection& conexao, const TDataSet& empresa, TCustomIniFile& ini);
    ~ComissoesPorRota() override;

    QString DataInicial; // period start date
    QString DataFinal;   // period end, date and time
    QString Vendedores;  // "Vendedor: " + the names
    QString CodVend;     // the codes joined by ", "

    // The caller loads the routes through it (ConsultarVendas) before the report is built.
    TModeloDAORotas& RotasDAO() { return *m_rotasDAO; }

    // The commission less the discount of the bonus bracket holding the index; unchanged without bonus or
    // outside every bracket.
    Currency ReduzirPorBonificacao(Currency comissao, double indice);

protected:
    talvex::report::Report& novoRelatorio(bool paisagem);

    TDBQuery& m_rotas;
    TDBQuery& m_saidas;
    TDBQuery& m_itens;

private:
    void criarDAOs();

protected:
    std::unique_ptr<TModeloDAORotas> m_rotasDAO;
    std::unique_ptr<TModeloDAOItemSaidas> m_itensDAO;
    std::unique_ptr<TModeloDAOSaida> m_saidasDAO;
    std::unique_ptr<TModeloDAOBonificacao> m_bonificacaoDAO;
};

// The detailed statement (landscape): route by route, every delivered sale with its products and the
// seller's and supervisor's commission of each product line.
class TfrmRelatoriosComissoes : public ComissoesPorRota {
public:
    using ComissoesPorRota::ComissoesPorRota;
    talvex::report::Report& Montar();
    talvex::report::Report& rlComissao() { return *m_relatorio; }

    Currency FTotalSaidas, FTotalComissao, FTotalComissaoSup, FTotalBonificacao, FTotalTroca;

private:
    talvex::report::ReportSubDetail& montarSaidas(talvex::report::Report& r);
    void montarItens(talvex::report::Report& r, talvex::report::ReportSubDetail& saidas);
    void montarResumo(talvex::report::Report& r);

    talvex::report::Report* m_relatorio = nullptr;
};

// The summary statement (portrait): route by route, one line per delivery date and commission rate; rates
// below 3 % take no room but count.
class TfrmRelatoriosComissoesResumido : public ComissoesPorRota {
public:
    using ComissoesPorRota::ComissoesPorRota;
    talvex::sales::EscolhaTripla FinanceiroEfetivado = talvex::sales::EscolhaTripla::Qualquer;
    talvex::report::Report& Montar();
    talvex::report::Report& rlComissao() { return *m_relatorio; }

    Currency FTotalSaidas, FTotalComissao;

private:
    talvex::report::Report* m_relatorio = nullptr;
};

} // namespace talvex::reports
