#pragma once

#include "platform/base/currency.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

class TCustomIniFile;
class TDBConnection;
class TRUVePosPrinter;

namespace talvex::sales {
struct ExtensoComprovante;
}

namespace talvex::services {

// What the receipt-printer copy of a service order prints ("&Pedido..." with "Não Fiscal"), read in one go
// so that the text is built without the database.
struct ComprovantePosServico {
    struct Linha {
        QString Codigo, Descricao;
        double Qtde = 0;
        Currency Preco, Total;
    };
    struct Parcela {
        int Numero = 0;
        QDate Vencimento;
        Currency Valor;
        QString PagtoEfetivado, CodBarra;
        int CodFormaPagto = 0;
    };
    int CodServ = 0;
    Currency SubTotal, DescValor, TotalGeral;
    QString FormaPagto, Vendedor;
    QString EmpRazaoSoc, EmpCNPJ, EmpIE, EmpTipoLogradouro, EmpLogradouro, EmpNumero, EmpBairro, EmpTel,
        EmpTel2, EmpCidade, EmpUF;
    QString LocalPromissoria; // LOCAL_PROMISSORIA
    QString Rodape;           // RODAPE_COMPROVANTE
    int CodCli = 0;
    QString CliNome, CliCPF, CliRua, CliBairro, CliCidade, CliUF, CliCEP, CliTel;
    QList<Linha> Produtos, Servicos;
    QList<Parcela> Parcelas; // by instalment number
};

// Reads the order, its product and service rows in their order, its instalments, its customer (code 0
// too), its responsible employee and payment form, and the company's row and receipt settings. An order
// that is not there raises EServicos.
ComprovantePosServico LerComprovantePosServico(TDBConnection& conexao, int codServ, int codEmpresa);

// The receipt in the printer's markup, one buffer line per entry. Every text from outside (names,
// descriptions, addresses, the company's closing line) is cut first and then made literal, so that none
// of it can become a printer command.
QStringList MontarComprovantePosServico(const ComprovantePosServico& c, const QDateTime& emissao,
                                        const talvex::sales::ExtensoComprovante& extenso);

// The logo on the ini's "Logo"/"Modelo" model (default 4), then the receipt on "PosPrinter"/"Modelo"
// (default 1) in Windows-1252, one copy, with a partial cut. The printer is left inactive on the model and
// code page it had, also on an error.
void ImprimirComprovantePosServico(TRUVePosPrinter& impressora, TCustomIniFile& ini,
                                   const QStringList& texto);

} // namespace talvex::services
