#pragma once

#include "platform/base/currency.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class TCustomIniFile;
class TDBConnection;
class TRUVePosPrinter;
class TUtils;

namespace talvex::sales {

// The display options of the sale screen that the printouts obey.
struct OpcoesImpressao {
    bool OcultarValor = false;
    bool ExibirParcelas = true;
    bool ExibirLogo = true;
    bool CorteDuplo = false;
};

struct ItemComprovante {
    QString CodProd;
    QString Descricao;
    double Qtde = 0;
    double Preco = 0;
    double Total = 0;
};

struct ParcelaComprovante {
    int Numero = 0;
    QDate Vencimento;
    double Valor = 0;
    QString PagtoEfetivado;
    QString CodBarra;
    int CodFormaPagto = 0;
    int NP = 0;
};

// What the POS receipt prints of one saved sale: the company, the customer, the seller, the items and the
// instalments, read in one go so that the text is built without the database.
struct DadosComprovante {
    int CodVenda = 0;
    bool TemNF = false;
    bool SomenteNF = false;
    double SubTotal = 0, DescValor = 0, Total = 0;
    QString FormaPagto;
    QString DadosAdic;
    QString Vendedor;

    QString EmpCNPJ, EmpIE, EmpTipoLogradouro, EmpLogradouro, EmpNumero, EmpBairro, EmpTel, EmpTel2,
        EmpCidade, EmpUF, EmpContato, EmpRazaoSoc;
    QString LocalEmissaoPromissoria;

    bool TemCliente = false;
    QString CliNome, CliCPF, CliRua, CliNumero, CliBairro, CliCEP, CliTel, CliCidade, CliUF;

    QList<ItemComprovante> Itens;
    QList<ParcelaComprovante> Parcelas;
};

// Reads the sale, its items in their order, its instalments by due date and the company's row.
DadosComprovante LerDadosComprovante(TDBConnection& conexao, int codVenda, int codEmpresa);

// The texts the receipt needs from the shared utilities.
struct ExtensoComprovante {
    std::function<QString(const QDate&)> DataPorExtenso;
    std::function<QString(double)> ValorPorExtenso;
    static ExtensoComprovante De(const TUtils& utils);
};

// The receipt in the printer's markup: one list of lines per printout, each cut at its end ("Corte Duplo"
// gives two). Outside text is made literal, so that no name or note can become a printer command.
QList<QStringList> MontarComprovantePos(const DadosComprovante& d, const OpcoesImpressao& o,
                                        const QDateTime& emissao, const ExtensoComprovante& extenso);

// Prints the receipt: the stored logo on the model of ini "Logo"/"Modelo" (with "Exibir Logo"), then the
// printouts on "PosPrinter"/"Modelo". The printer is left inactive on the model it had, also on an error.
void ImprimirComprovantePos(TRUVePosPrinter& impressora, TCustomIniFile& ini,
                            const QList<QStringList>& impressos, bool exibirLogo);

// "Abrir Gaveta - F11": drawer 1 through the drawer model, then the printer's own model again.
void AbrirGavetaPos(TRUVePosPrinter& impressora);

// The A4 receipt. The layouts are printouts of their own; what is fixed here are the queries and options
// they get, and where the result goes.
enum class LayoutComprovanteA4 { Padrao, L1 };
enum class DestinoComprovanteA4 { Visualizar, Imprimir, ArquivoPdf };

struct PedidoComprovanteA4 {
    LayoutComprovanteA4 Layout = LayoutComprovanteA4::Padrao;
    DestinoComprovanteA4 Destino = DestinoComprovanteA4::Visualizar;
    QString ArquivoPdf;
    int CodVenda = 0;
    // Each query takes the parameter :codvenda.
    QString ConsultaVenda;
    QString ConsultaParcelas;            // empty: the instalments are not printed
    QString ConsultaParcelasDecrescente; // layout L1 only
    QString ConsultaTotalQtde;
    bool OcultarValor = false; // hides the unit price and the item total
    bool OcultarLogo = false;
    QStringList BandasOcultas;
};

class ImpressoComprovanteA4 {
public:
    virtual ~ImpressoComprovanteA4() = default;
    virtual void Gerar(TDBConnection& conexao, const PedidoComprovanteA4& pedido) = 0;
};

// The request of GerarComprovante: with a file name the PDF is written to it in the layout the company
// uses and nothing is shown or printed; without one, layout L1 prints at once and the standard previews.
PedidoComprovanteA4 PedidoGerarComprovante(int codVenda, const QString& aNomeArquivo, bool saidaComprovanteL1,
                                           const OpcoesImpressao& o, const QString& colunasCliente);
// colunasCliente: the customer columns the sale queries select (ColunasCliente).

// The A4 printouts as the program installs them.
inline std::function<std::unique_ptr<ImpressoComprovanteA4>()> FabricaComprovanteA4;

// The company's SAIDA_COMPROVANTE_L1.
bool SaidaComprovanteL1(TDBConnection& conexao, int codEmpresa);
// GerarComprovante of the sale screen: the request above handed to the installed printout. Raises when no
// A4 printout is installed or when it fails (the file then is not written).
void GerarComprovante(TDBConnection& conexao, int codEmpresa, int codVenda, const QString& aNomeArquivo,
                      const OpcoesImpressao& o);

// The booklet and the credit-sale contract of a sale, as the program installs them (previewed).
enum class ImpressoVendaPrazo { Carne, Contrato };
inline std::function<void(TDBConnection& conexao, int codEmpresa, int codVenda, ImpressoVendaPrazo qual)>
    ImprimirVendaPrazo;

} // namespace talvex::sales
