#pragma once

#include "platform/base/currency.h"
#include "reports/impresso.h"

#include <QDate>
#include <QString>

namespace talvex::reports {

// The values of the service-order period filter screen ("relatserv") that its report reads.
struct FiltroOSPeriodo {
    QDate DataInicial, DataFinal;
    // "ComboBoxDATA": 0 issue date, 1 planned delivery, 2 closing date.
    int TipoData = 0;
    // The chosen item of "Estado  O.S." ("EM ABERTO", "FINALIZADO"); empty or "TODOS" takes every status.
    QString Estado;
    // Look-ups: 0 when nothing is chosen; the texts as the combos show them.
    int CodCli = 0;
    int CodVend = 0;
    QString NomeVendedor;
    int CodMecan = 0;
    QString NomeMecanico;
    int CodForn = 0;
    QString NomeFornecedor;
    // The service product selected in the product grid (0: none).
    int CodProd = 0;
    bool SoComissao = false; // "ckComissao"
    // "Opções de Consulta": item 0 the detailed listing, any other the summary list.
    int Opcao = 0;
};

// Writes the period filter's two statements, the orders with customer and seller ("NOME_1") and the one row
// of their sums ("totalvenda", "totaldesc", "totalserv", "totalacres"), binding every chosen value, and
// opens them.
void AbrirConsultasOSPeriodo(TDBQuery& ordens, TDBQuery& somas, const FiltroOSPeriodo& filtro);

// "Relatório de OS por Período": the orders the filter selects, as a detailed listing with their service and
// product items, rental and commission figures and totals, or as a summary list; A4 portrait, no letterhead.
class TfrmRelComPrestServ : public Impresso {
public:
    TfrmRelComPrestServ(TDBConnection& conexao, const TDataSet& empresa, TCustomIniFile& ini);
    explicit TfrmRelComPrestServ(Tdm& dados);

    talvex::report::Report& Montar(const FiltroOSPeriodo& filtro);

    // Running totals, zeroed as each preparation starts.
    Currency somaServ, FSomaVenda, FSomaLocacao, FSomaComissao;
    Currency FSomaVendaGeral, FSomaLocacaoGeral, FSomaComissaoGeral;
};

} // namespace talvex::reports
