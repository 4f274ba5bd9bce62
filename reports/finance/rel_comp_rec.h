#pragma once

#include "reports/finance/recibo_layout.h"
#include "reports/impresso.h"

#include <QList>

namespace talvex::reports {

// Where the instalments of a receipt come from.
enum class OrigemRecibo { Recebimentos, OrdemServico };

// What the calling screen hands over: the instalment rows (ID_VCTOVENDA) in the order they were selected and
// the customer of the current row.
struct PedidoReciboRecebido {
    OrigemRecibo Origem = OrigemRecibo::Recebimentos;
    QList<int> Parcelas;
    int CodCli = 0;
    int CodEmpresa = 0; // whose options decide the paper and the balance line
};

// "COMPROVANTE DE RECEBIMENTO": the receipt a customer gets for the instalments paid.
class Tfrmrelcomprec : public Impresso {
public:
    Tfrmrelcomprec(TDBConnection& conexao, const TDataSet& empresa, TCustomIniFile& ini);

    // Reads the instalments, the customer and the balance and lays out the report.
    talvex::report::Report& Montar(const PedidoReciboRecebido& pedido);
    talvex::report::Report& RelatCompRec() { return *m_relatorio; }

    // The day of the date line.
    QDate Hoje = QDate::currentDate();
    SomasRecibo Somas;

private:
    ModeloRecibo m_modelo;
    talvex::report::Report* m_relatorio = nullptr;
};

} // namespace talvex::reports
