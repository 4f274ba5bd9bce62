#pragma once

#include "reports/impresso.h"

#include <QDateTime>
#include <QList>
#include <QString>

namespace talvex::data {
class OpcoesDaEmpresa;
}

namespace talvex::reports {

// One worked period of the order's hour bank as the layout-4 screen shows it ("BANCO_HORA" with its
// calculated "Total_Hora").
struct PeriodoBancoHoras {
    QDateTime DATA_INICIO, DATA_FINAL;
    double Total_Hora = 0;
};

// What the layout-4 screen's "ImprimirOSTolm" hands over.
struct ImpressaoOSTolm {
    int Ordem = 0;
    bool Promissoria = false;        // "Promi&ssória"
    bool BancoDeHoras = false;       // "Banco de Horas": the hour bank instead of the blank hour lines
    bool OcultarValores = false;     // "Oc&ultar Valores"
    QList<int> ParcelasSelecionadas; // in selection order, at most 16 print; none: all
    QList<PeriodoBancoHoras> BancoHoras;
    double Total_Geral_Horas = 0; // hours, the two decimals holding minutes
};

// "Total Qtde de Horas" as printed: two decimals, where a minutes part reading 60 counts as the next hour
// (3.60 prints "4,00").
QString TextoTotalHoras(double horas);

// The customer-specific service order of an installation with OPCAO_OS_LAYOUT_TOLM: a fixed letterhead
// from the options, rented items by hours with their compositions, services with their discount, the hour
// bank or blank start and end lines, the instalments and the promissory note.
class TfrmRelServTolm : public Impresso {
public:
    TfrmRelServTolm(TDBConnection& conexao, const TDataSet& empresa, TCustomIniFile& ini);

    talvex::report::Report& Montar(const ImpressaoOSTolm& entrada);

private:
    struct Consultas;
    // Opens the order's statements (its absence stops here, naming it).
    void abrirConsultas(Consultas& c, const ImpressaoOSTolm& e, const QList<int>& parcelasEscolhidas);
    // The layout, part by part, in printing order.
    void montarCabecalho(talvex::report::Report& r, const Consultas& c, const QString& cabecalho,
                         const QList<int>& parcelasEscolhidas);
    void montarProdutos(talvex::report::Report& r, const Consultas& q);
    void montarServicos(talvex::report::Report& r, const Consultas& c);
    void montarTotais(talvex::report::Report& r, const Consultas& c);
    void montarBancoHoras(talvex::report::Report& r, const ImpressaoOSTolm& e);
    void montarAssinatura(talvex::report::Report& r, const Consultas& c, const ImpressaoOSTolm& e,
                          const talvex::data::OpcoesDaEmpresa& opcoes);
};

} // namespace talvex::reports
