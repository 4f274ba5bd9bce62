#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class TDataSet;

namespace talvex::commerce {

// What the quote screens hand the quote printouts: the boxes of the entry screen that change the layout.
struct OpcoesImpressaoOrcamento {
    bool ImprimirST = false;         // "Imprimir ST"
    int Ordenacao = 0;               // "Ordenação dos itens": the index of the chosen order
    bool OcultarValores = false;     // "Oc&ultar Valores"
    bool OcultarSoPrecos = false;    // OPCAO_OCULTAR_SO_PRECOS_PRODUTOS
    bool ItensOrdenados = false;     // "Itens Ordenados"
    bool ExibirValorFinal = false;   // "Exibir Valor Final"
};

// Where a quote printout goes: the preview, a PDF file (the e-mail copy) or the settings' printer without
// preview ("&Proposta").
enum class DestinoOrcamento { Visualizar, Pdf, Impressora };

// The receipt-printer copy of the older entry screen: the quote and its items as the screen holds them.
struct ItemCupomOrcamento {
    int CodProd = 0;
    QString Descricao; // the product's description
    double Qtde = 0;
    double Preco = 0; // unit price
    double Total = 0; // the item's total
};
struct CupomOrcamento {
    int CodVenda = 0;
    int CodCli = 0; // 0: a customer without register, named by NomeOrc
    QString NomeOrc;
    int CodVend = 0;
    int CodFormaPagto = 0;
    double SubTotal = 0, DescValor = 0, Total = 0;
    QString Obs;
    std::vector<ItemCupomOrcamento> Itens; // in the screen's order
};

// The quote printouts, as the screens of both quote generations call them. The report layouts belong to the
// printouts; the screens hold only this. Each call returns false with a Portuguese message in `erro` when the
// printout could not be prepared (nothing previewed, written or printed then).
class IImpressosOrcamento {
public:
    virtual ~IImpressosOrcamento() = default;
    // The A4 quote of the newer screens, the layout chosen by the company's OPCAO_MODELO_ORCAMENTO.
    virtual bool GerarOrc(int codOrc, const OpcoesImpressaoOrcamento& opcoes, DestinoOrcamento destino,
                          const QString& caminhoPdf, QString* erro) = 0;
    // The A4 quote of the older screens.
    virtual bool GerarOrcAntigo(int codOrc, const OpcoesImpressaoOrcamento& opcoes, DestinoOrcamento destino,
                                const QString& caminhoPdf, QString* erro) = 0;
    // A search screen's list, its rows as listed, with the captions of its filters.
    virtual bool RelatorioConsulta(TDataSet& lista, const QStringList& legendas, QString* erro) = 0;
    // The older entry screen's copy on the receipt printer, printed at once.
    virtual bool ImprimirCupom(const CupomOrcamento& cupom, QString* erro);
};

// The printouts the program installs; none until the printouts are built in (the screens' buttons stay
// disabled then).
std::shared_ptr<IImpressosOrcamento>& ImpressosOrcamento();

} // namespace talvex::commerce
