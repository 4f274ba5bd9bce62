#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class TDataSet;
class TDBConnection;
class TDBQuery;
class TRUVeETQ;

namespace talvex::registers {

// The label settings of the company's row.
struct ConfigEtiqueta {
    int Layout = 1;      // LAYOUT_ETIQUETA: which sheet-label report, 1 to 3
    bool Rodape = false; // ETIQUETA_TERMICA_RODAPE: the label-printer layout with a footer line
    QString TextoRodape; // TEXTO_RODAPE_ETIQUETA
    static ConfigEtiqueta DaEmpresa(const TDataSet& empresa);
};

// What one label shows.
struct ProdutoEtiqueta {
    int CodProd = 0;
    QString Descricao, CodBarra;
    double ValorF = 0, ValorFV = 0;
    // From a row of the product list.
    static ProdutoEtiqueta DaLinha(const TDataSet& produtos, int linha);
};

// This workstation's key in the label batch: each running program keeps, prints and clears only its own
// rows, so two workstations printing at once never mix their labels.
QString EstacaoEtiquetas();

// A whole number typed by the operator; empty gives `padrao`. Anything else raises ERUVeException with
// "'<texto>' não é um valor inteiro válido.".
int InteiroDoOperador(const QString& texto, int padrao);

// The sheet-label batch of this workstation, on its own committed session: "N° Saltos:" blank positions
// (CODPROD 1..n) followed by `qtde` labels of the product.
void GerarLoteEtiquetas(const TDBConnection& trabalho, const ProdutoEtiqueta& produto, const QString& saltos,
                        const QString& qtdeEtiquetas);
// One product of a batch and the number of its labels.
struct LoteEtiqueta {
    ProdutoEtiqueta Produto;
    int Quantidade = 0;
};
// The batch of several products, on its own committed session: `saltos` blank positions, then each
// product's labels in order.
void GerarLoteEtiquetas(const TDBConnection& trabalho, const QList<LoteEtiqueta>& lote, int saltos);
// The batch as the label reports read it, on the given (data module's) query.
void AbrirLoteEtiquetas(TDBQuery& consulta);

// Label-printer labels of the selected products, `qtdeEtiquetas` copies each, in one job: the standard
// layout, or the layout with the footer line.
void ImprimirEtiquetasTermicas(TRUVeETQ& etq, const QList<ProdutoEtiqueta>& produtos,
                               const QString& qtdeEtiquetas, const ConfigEtiqueta& config);

// --- the product printouts --------------------------------------------------------------------------------

// "&Relatório": what the product report prints.
struct OpcoesRelatorioProduto {
    bool OcultarCustos = false, OcultarEstoque = false, TabelaMarketing = false, Comissoes = false,
         EstoqueLocalidade = false;
};

// The price list by state: the columns left and the value columns of the state.
struct OpcoesPrecosPorUF {
    QString UF;
    QStringList ColunasOcultas; // "Vl. Revenda", "Vl. Rev. Prom.", "Vl. Consumo", "Vl. Cons. Prom."
    QString CampoRevenda = QStringLiteral("VALORF"), CampoRevProm = QStringLiteral("VALORFV");
    // The selected codes; empty: the loaded rows of the list.
    QList<int> Codigos;
    // A state outside the 27 names no column: refused with ERUVeException.
    static OpcoesPrecosPorUF Montar(const QString& uf, bool revenda, bool revProm, bool consumo,
                                    bool consProm, const QList<int>& codigos);
};

// The selected products of the price list by state, on the given (data module's) query, codes bound.
void AbrirProdutosSelecionados(TDBQuery& consulta, const QList<int>& codigos);

// The printouts of the product register. The report layouts belong to the printouts; this is what the
// register hands them. `produtos` is the loaded list (or the selected rows' query).
class IImpressosProduto {
public:
    virtual ~IImpressosProduto() = default;
    // Sheet labels: previews the report of `layout` (1, 2 or 3) over the batch open in `lote`.
    virtual void EtiquetasFolha(int layout, TDataSet& lote) = 0;
    virtual void RelatorioProdutos(const OpcoesRelatorioProduto& opcoes, TDataSet& produtos) = 0;
    virtual void RelatorioPrecosPorUF(const OpcoesPrecosPorUF& opcoes, TDataSet& produtos) = 0;
    // "&Tabela de Preços": the set with tax substitution, then the set with the term price, as checked;
    // the plain set when neither is.
    virtual void TabelaPrecos(bool semST, bool prazo, TDataSet& produtos) = 0;
};
// The printouts the program installs; none until the printouts are built in.
std::shared_ptr<IImpressosProduto>& ImpressosProduto();

} // namespace talvex::registers
