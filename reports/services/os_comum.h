#pragma once

#include "platform/base/currency.h"
#include "reports/impresso.h"

#include <QDate>
#include <QList>
#include <QString>
#include <functional>
#include <vector>

class TDataSet;
class TDBQuery;

namespace talvex::report {
class Report;
class ReportBand;
class ReportLabel;
class ReportSection;
class ReportSubDetail;
} // namespace talvex::report

namespace talvex::reports {

// Pieces the service-order printouts share: the order with its customer, seller, mechanic, vehicle and
// cities; its item and instalment queries; the texts of one row; the promissory-note block.

// The orders that exist among those given, in the order given (repeats once), as a report's master list
// ("CODSERV").
// None of them there raises ERelatorio.
TDBQuery& ListaDeOrdens(Impresso& impresso, const QList<int>& ordens);
// An order query opened on a number that is no order raises ERelatorio naming it.
void ExigirOrdem(const TDBQuery& os, int codServ);

// The order row of :codserv, opened on the printout's connection (left joins, so an order without customer,
// seller or vehicle still prints). The customer's address columns carry the suffix "_1" (the order's own
// columns are the work site's); the customer's city and state are "CIDADE_CLI", "UF_CLI", the site's
// "CidadeOS", "UF_OS"; the seller is "NOME_1" and the mechanic "Mecanico"; the vehicle's columns keep their
// names. "SubTotal" = services + products; "totalgeral" = SubTotal - discount + surcharge; "TotalGeral" =
// SubTotal - discount (the rental layouts have no surcharge).
TDBQuery& ConsultaOrdem(Impresso& impresso);
// The product items (":codserv"), in entry order, with "total" = quantity x price and "qtdeRestante";
// for the return document of a rental ("LOCAÇÃO") only the returned ones. The rental total "somaLocacao"
// follows the layout (4 counts days with decimals).
TDBQuery& ConsultaProdutos(Impresso& impresso, int layout = 2, bool soDevolvidos = false);
// The service items; "total" is quantity x price, times the days in layouts 2 and 4.
TDBQuery& ConsultaServicos(Impresso& impresso, int layout = 1);
// The instalments by PARCELA with their payment form ("DescFormaPagto"); only the numbers given when any are
// (a bound integer array, however many).
TDBQuery& ConsultaParcelas(Impresso& impresso);
// Points :codserv of each query at the order and opens it again; :parcelas of the instalment query takes the
// chosen instalments (empty: all).
void AbrirNaOrdem(std::initializer_list<TDBQuery*> consultas, int codServ, const QList<int>& parcelas = {});

// The orders of a list (search screen, receivables) in the order given, without repeats.
QList<int> SemRepetir(const QList<int>& ordens);

// Texts of a row as printed: a field as text (null and missing as empty), as an amount (null as 0), a day
// ("dd/MM/yyyy", empty when null), a quantity "1,50".
QString Txt(const TDataSet& q, const char* campo);
Currency Val(const TDataSet& q, const char* campo);
QString Dia(const TDataSet& q, const char* campo);
QString Qtde(const TDataSet& q, const char* campo);
QString Hora(const TDataSet& q, const char* campo);

// A label whose text is computed when its band prints; a growing memo likewise.
talvex::report::ReportLabel* Calc(talvex::report::ReportBand* banda, double esquerda, double topo,
                                  double largura, std::function<QString()> texto, bool negrito = false,
                                  Qt::Alignment alinhamento = Qt::AlignLeft);
talvex::report::ReportLabel* MemoCalc(talvex::report::ReportBand* banda, double esquerda, double topo,
                                      double largura, std::function<QString()> texto);
// The instalments two to a row under "Forma Pagto: " + the first one's payment form, with the captions of
// the columns given (positions within one of the two columns).
struct ColunaParcela {
    double x, w;
    const char* titulo;
    std::function<QString()> valor;
    Qt::Alignment alinhamento = Qt::AlignLeft;
};
talvex::report::ReportSubDetail* ParcelasEmDuasColunas(Impresso& impresso,
                                                       talvex::report::ReportSection& dono,
                                                       TDBQuery& parcelas,
                                                       const std::vector<ColunaParcela>& colunas);

// A rental letterhead: the logo of the company's letterhead kept, its texts replaced by a caption over the
// lessor's lines (multi-line text as typed).
void CabecalhoLocadora(talvex::report::ReportBand* banda, const BandaTimbre& timbre, const QString& titulo,
                       const QString& linhas);

// The order's linked orders ("SERVICOS_VINCULADO" rows) under "OS Vinculada", two to a row.
talvex::report::ReportSubDetail* OrdensVinculadas(Impresso& impresso, talvex::report::ReportSection& dono,
                                                  TDBQuery& vinculadas);

// The renewal band of a rental order: once for the first chosen instalment's renewal (else the latest
// renewal), then again for each later chosen instalment that belongs to a renewal; nothing without renewals.
// The renewals ("SERVICOS_RENOVACAO") and instalment queries are open on the order when it prints.
talvex::report::ReportBand* BandaRenovacao(talvex::report::ReportSection& dono, TDBQuery& renovacoes,
                                           TDBQuery& parcelas, const QList<int>& selecao);

// The band prints only while the text has something to show.
void SoComTexto(talvex::report::ReportBand* banda, std::function<QString()> texto);

// The customer's three lines of the rental printouts, from the order query (its CADCLI columns): the party
// under `rotulo` ("Cliente: ", "Contratante: ") with its tax id, the address, then state, postal code and
// phones; the first line at `topo`, across `largura`.
void LinhasDoCliente(talvex::report::ReportBand* banda, const TDBQuery& os, const QString& rotulo, double topo,
                     double largura);

// The promissory-note block at the foot of the rental orders: its texts come from the order row when the
// bands print. A note without due date leaves its date texts blank, for writing by hand.
struct NotaPromissoria {
    std::function<int()> Numero;
    std::function<QDate()> Vencimento;
    std::function<Currency()> Valor;
    std::function<QString()> LocalEmissao; // in front of ", " + the due date in words
    std::function<QString()> Emitente, Documento, Endereco, CepCidade;
    QString Credor, CnpjCredor, PagavelEm; // the company's
    QString LinhaCredor; // when given, the whole creditor line as typed in the company's options
};
// The note of the order row: its number, its due date (VCTO_DUPLICATA) and the customer as issuer
// ("RAZAOSOC", "CPF"); value, places and creditor are the printout's.
NotaPromissoria NotaDaOrdem(const TDBQuery& os);
// Two bands of the report's page foot, above its page numbers.
void AdicionarNotaPromissoria(talvex::report::Report& r, const NotaPromissoria& nota, bool visivel);

} // namespace talvex::reports
