#pragma once

#include "platform/base/currency.h"
#include "reports/impresso.h"

#include <QDate>
#include <QHash>
#include <QStringList>
#include <functional>
#include <memory>
#include <span>

namespace talvex::report {
class ReportBand;
}

namespace talvex::reports {

// The datasets the sales-by-product screen opened (a list the screen left closed prints its heading only)
// and the choices its title repeats.
struct DadosVendaProduto {
    TDataSet *ItemVenda = nullptr, *SomaComissao = nullptr, *SomaVendas = nullptr;
    TDataSet *ServItem = nullptr, *SomaServ = nullptr, *Servicos = nullptr, *SomaServicos = nullptr;
    TDataSet *Recepcao = nullptr, *SomaRecepcao = nullptr;
    QDate Inicio, Fim;
    int CodCli = 0, CodGrupo = 0, CodFamilia = 0;
    QStringList Cfops;
    bool Monofasicos = false;
    bool ConsumoMesas = false;
};

// The products sold in a period with quantity, value and average price, the sales' freight, expenses,
// discounts and surcharges, the products and services of service orders, optionally the table consumption,
// and the grand total (A4, no letterhead).
class TfrmRelVendaProduto : public Impresso {
public:
    TfrmRelVendaProduto(TDBConnection& conexao, const TDataSet& empresa, TCustomIniFile& ini);

    // The datasets must stay open until the pages are built (preview or PDF).
    talvex::report::Report& Montar(const DadosVendaProduto& dados);
    talvex::report::Report& RelVendaProduto() { return *m_relatorio; }

    // Running totals, zeroed when the report starts.
    Currency TotalSaidas, TotalServPC, TotalServ, TotalAcrescimoItens;

    // A column of the lists: a field, or (starting with "@") a value the list computes; width 0 up to the
    // edge.
    struct Coluna {
        double x, w;
        const char *titulo, *campo;
        enum { Texto, Qtde, Valor } tipo;
    };

private:
    // The name of a register's row by its code (none for a code of 0).
    QString nome(const char* sql, int codigo);
    // A list: its heading and columns' titles, then one line per row of the dataset; its line band.
    talvex::report::ReportBand* lista(const QString& cabecalho, std::span<const Coluna> colunas,
                                      TDataSet* dados,
                                      const std::function<QString(TDataSet&, const Coluna&)>& valor = {});
    // A totals band printed only when its condition holds.
    talvex::report::ReportBand* totais(double altura, const std::function<bool()>& imprime);
    void montarTitulo(talvex::report::Report& r, const QString& cliente, const QString& grupo,
                      const QString& familia);
    void montarSaidas();
    void montarMesas();
    void montarServicos(const std::shared_ptr<QHash<int, QStringList>>& cadastro);
    void montarResumo();

    talvex::report::Report* m_relatorio = nullptr;
    DadosVendaProduto m_dados; // the handlers read it while the pages are built
};

} // namespace talvex::reports
