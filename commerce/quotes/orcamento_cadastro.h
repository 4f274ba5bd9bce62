#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

class TCustomIniFile;
class TDBConnection;
class TRUVePosPrinter;

namespace talvex::commerce {

class OrcamentoDados;

// "Consulta Rápida" / "N° PROPOSTA:" left: the digits typed load that quote (once more by its own number
// when found); "Saída não encontrada!" when there is none. Nothing happens without digits or during an edit.
// True when a quote was found.
bool ConsultaRapidaOrcamento(OrcamentoDados& orcamento, const QString& texto);

// The quote navigator: first (-2), prior (-1), next (1), last (2) among the loaded quotes, then the quote
// shown is loaded again with the list since the desk's start date (none: the server's today).
void NavegarOrcamento(OrcamentoDados& orcamento, int passo, const QDate& inicioDaMesa);

// What the receipt-printer copy of a quote prints.
struct CupomOrcamento {
    struct Item {
        QString CodProd, Descricao;
        double Qtde = 0, Preco = 0, Total = 0;
    };
    int CodVenda = 0;
    QString EmpCNPJ, EmpIE, EmpTipoLogradouro, EmpLogradouro, EmpNumero, EmpBairro, EmpTel, EmpTel2,
        EmpCidade, EmpUF;
    QList<Item> Itens;
    double SubTotal = 0, DescValor = 0, Total = 0;
    QString FormaPagto;
    int CodCli = 0;
    QString CliNome, CliCPF, CliRua, CliBairro, CliCEP, CliTel;
    QString Vendedor, Obs;
    QString TextoCredito; // OPCAO_TEXTO_CREDITO_CUPOM, as the company wrote it
};

// Reads the quote, its items in their order, its customer, seller and payment form, and the logged-in
// company's row and credit text.
CupomOrcamento LerCupomOrcamento(TDBConnection& conexao, int codVenda, int codEmpresa);

// The copy in the printer's markup, its lines in order. The customer's, seller's, products' and notes' texts
// are made literal first (after their cuts), so that none of them can become a printer command.
QStringList MontarCupomOrcamento(const CupomOrcamento& c, const QDateTime& emissao);

// "Não Fiscal": the logo on the model of ini "Logo"/"Modelo" (default 4), then the text on "PosPrinter"/
// "Modelo" (default 1) in windows-1252, and a partial cut. The printer is left inactive on the model and code
// page it had, also on an error.
void ImprimirCupomOrcamento(TRUVePosPrinter& impressora, TCustomIniFile& ini, const QStringList& linhas);

} // namespace talvex::commerce
