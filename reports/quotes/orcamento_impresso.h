#pragma once

#include "platform/base/currency.h"
#include "reports/impresso.h"

#include <QString>

class TDataSet;
class TDBQuery;

namespace talvex::report {
class ReportBand;
class ReportLabel;
class ReportMemo;
} // namespace talvex::report

namespace talvex::reports {

// Pieces the quote printouts share: the quote's fields as printed, the kind of sale and the customer's
// tax-id caption.

// The quote with its customer (its own state as "UF_CLIENTE"), the customer's city ("CIDADE_NOME", "UF"), the
// seller ("NOME_1"), the payment form ("DescFormaPagto") and the carrier ("TRANSP_RAZAOSOC", "TRANSP_TEL"),
// opened on the printout's connection. Left joins: a quote of a customer without register or city still
// prints. A number that is no quote raises ERelatorio.
TDBQuery& AbrirOrcamento(Impresso& impresso, int codVenda);

// The closing sentence of the sale-order layouts, quotation marks included.
QString FraseOrdemVenda();

// The quote's own value (a customer without register) when filled, the register's otherwise.
QString primeiroPreenchido(const QString& doOrcamento, const QString& doCliente);

// A field of the current row as text (a missing or null field as empty).
QString TextoOrc(const TDataSet& q, const char* campo);
// A field as an amount (null as zero).
Currency ValorOrc(const TDataSet& q, const char* campo);
// "05/03/2025", empty when null.
QString DataOrc(const TDataSet& q, const char* campo);
// "1234,50" and "3,00": amounts and quantities with two decimals; "12": a whole number.
QString DuasCasas(double valor);
QString Inteiro(double valor);
// The kind a quote prints: "REVENDA" for "&REVENDA", "CONSUMO" for "&CONSUMO", blank otherwise.
QString TipoRevendaConsumo(const QString& revCons);
// "***" for a quote marked NF_C_S, "--->" otherwise.
QString MarcaNfCs(const TDataSet& orcamento);
// "CPF: " for a tax id of 11 digits, "CNPJ: " for any other.
QString LegendaDocumento(const QString& documento);

// A text element whose caption the current row gives when its band prints.
talvex::report::ReportLabel* TextoCalculado(talvex::report::ReportBand* banda, double esquerda, double topo,
                                            double largura, std::function<QString()> texto,
                                            Qt::Alignment alinhamento = Qt::AlignLeft, bool negrito = false);
// Every single-line text of the band ends in "…" within its box instead of printing over the caption
// beside it (a long name or address of the customer).
void TextosDentroDaCaixa(talvex::report::ReportBand* banda);
// A memo whose lines the current row gives; it grows with them and the band with it.
talvex::report::ReportMemo* MemoCalculado(talvex::report::ReportBand* banda, double esquerda, double topo,
                                          double largura, std::function<QString()> texto);

} // namespace talvex::reports
