#pragma once

#include "commerce/quotes/impressos_orcamento.h"
#include "reports/timbre.h"

#include <QDateTime>
#include <QStringList>

class TCustomIniFile;
class TDBConnection;
class TDataSet;
class TRUVePosPrinter;

namespace talvex::reports {

// What the receipt copy of a quote prints besides the quote: the issuing company, the customer and seller
// of the quote, its payment form, the company's closing text and the moment of printing.
struct DadosCupomOrcamento {
    EmpresaTimbre Empresa;
    QString CliNome, CliCPF, CliRua, CliBairro, CliCEP, CliTel;
    QString Vendedor, FormaPagto, TextoCredito;
    QDateTime Emissao;
};

// Reads them from the database; a quote without registered customer (code 0) is named by its NomeOrc.
DadosCupomOrcamento LerDadosCupomOrcamento(TDBConnection& conexao, const TDataSet& empresa,
                                           const talvex::commerce::CupomOrcamento& cupom);

// The receipt in the printer's tag language, one buffer line per entry. Names, descriptions and notes are
// data: a "</corte>" in them prints as text.
QStringList TextoCupomOrcamento(const talvex::commerce::CupomOrcamento& cupom,
                                const DadosCupomOrcamento& dados);

// The logo job on the ini's "Logo" model, then the receipt on its "PosPrinter" model in Windows-1252 with a
// partial cut; the printer is left inactive on the model and code page it had.
void ImprimirCupomOrcamento(TRUVePosPrinter& impressora, TCustomIniFile& ini, const QStringList& texto);

} // namespace talvex::reports
