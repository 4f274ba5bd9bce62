#pragma once

#include "commerce/purchases/compra_dados.h"
#include "platform/base/dialogs.h"
#include "registers/tela_codigo_barras.h"

#include <QWidget>
#include <exception>
#include <functional>
#include <memory>

class QKeyEvent;
class QLabel;
class QModelIndex;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
class QVBoxLayout;
class TDataSet;
class TDBDateEdit;
class TDBEdit;
class TDBGrid;
class TDBLookupComboBox;

// "Entradas": one purchase at a time, browsed or edited. The rules and the data are the headless CompraDados;
// this screen binds the boxes and forwards the buttons. It is docked in the purchase desk's "Cadastro" page.
class Tfrmcompra : public QWidget, public talvex::registers::TelaCodigoBarras {
    Q_OBJECT
public:
    Tfrmcompra(TDBConnection& base, const talvex::commerce::SessaoCompra& sessao, TCustomIniFile* ini,
               QWidget* parent = nullptr);
    ~Tfrmcompra() override;

    // The supplier picker (for the supplier or the transporter box) and the additional-data dialog over the
    // purchase row (read-only outside an edit), as the program provides them.
    static inline std::function<void(QWidget* dono)> AbrirSeletorFornecedor;
    static inline std::function<void(QWidget* dono, TDataSet& compra)> AbrirDadosAdicionais;
    // "Data Inicial" of the desk, for the navigator's reload; empty: none.
    std::function<QString()> DataInicialConsulta;
    // The buttons of what comes with their own work: deleting and saving the stock, the order import, the
    // NF-e and the supplier XML. Each button stays off while nothing is installed.
    static inline std::function<void(Tfrmcompra&)> OnImportarPedido, OnNotaFiscal, OnImportarXML;

    talvex::commerce::CompraDados& Dados() { return *m_dados; }

    // What the supplier picker hands back: into the box that opened it.
    void ReceberFornecedor(int codForn);
    // The item picker's choice: into the item being inserted or edited, else kept as the product code the
    // supplier import links.
    void ReceberProduto(int produto, const QString& textoPesquisa);
    QString codProd;
    // The item picker, as the program provides it (it hands its choice back through ReceberProduto).
    static inline std::function<void(QWidget* dono)> AbrirSeletorProdutos;
    // The supplier NF-e import's product question: the item picker opened over the supplier's product; the
    // code chosen, 0 when the picker was closed without a choice.
    int EscolherProdutoImportado(const QString& cProdForn, const QString& xProdForn);
    // The supplier's product ("code - description") the picker shows while the import asks; the picker
    // takes it once.
    QString ProdutoFornecedorXML;

    // The barcode reader's target: the code box; LerCB adds the product read.
    QLineEdit* CampoCodigoBarras() override { return edtCodBarras; }
    void LerCB() override;
    void ConsultarItem();
    void CalcularParcelasClick();

    void IncluirClick();
    void AlterarClick();
    void ExcluirClick();
    void SalvarClick();
    void CancelarClick();
    void PesquisaExit(QLineEdit* caixa);
    void FornecedorExit();
    void CodFornecedorExit();
    void CodTranspExit();
    void DadosAdicionaisClick();
    void EtiquetasClick();
    void VinculaCodCompra(int codCompra, bool clickDBNavigator, const QString& dataInicio);
    // Browse or edit, from the data.
    void AtualizarBotoes();

    QTabWidget* PageControl = nullptr;
    QWidget *tsProdutos = nullptr, *tsFinanceiro = nullptr, *tsNFeTransporte = nullptr;
    QVBoxLayout* LayoutProdutos = nullptr;
    QPushButton *btnIncluir = nullptr, *btnSalvar = nullptr, *btnExcluir = nullptr, *btnAlterar = nullptr,
                *btnCalcularParcelas = nullptr, *btnImportarPedido = nullptr, *btnNFe = nullptr,
                *btnImportarXML = nullptr, *btnDadosAdicionais = nullptr, *btnEtiquetas = nullptr,
                *btnConsultaProdutos = nullptr;
    QToolButton *btnPrimeiro = nullptr, *btnAnterior = nullptr, *btnProximo = nullptr, *btnUltimo = nullptr;
    QLineEdit* edtSaltos = nullptr; // "N° Saltos:"
    QLineEdit *edtEntrada = nullptr, *edtNFe = nullptr, *edtNFeForn = nullptr, *edtDocumento = nullptr;
    TDBEdit *edtCodCompra = nullptr, *edtCodForn = nullptr, *edtCodComp = nullptr, *edtNumCFOP = nullptr,
            *edtNPedForn = nullptr, *edtChave = nullptr, *edtNPedido = nullptr, *edtNF = nullptr,
            *edtCodTransp = nullptr, *edtCodFormaPagto = nullptr, *edtDiaVcto = nullptr;
    TDBLookupComboBox *cbxFornecedor = nullptr, *cbxComprador = nullptr, *cbxCFOP = nullptr,
                      *cbxTransportadora = nullptr, *cbxFormaPagto = nullptr, *cbxDepto = nullptr,
                      *cbxCentroCusto = nullptr, *cbxPlanoConta = nullptr;
    TDBDateEdit *edtData = nullptr, *edtDataNF = nullptr;
    QLabel *lblCPF = nullptr, *lblCidade = nullptr, *lblFone = nullptr;
    TDBGrid *grdItens = nullptr, *grdParcelas = nullptr, *grdRefChave = nullptr;
    // The product list of the description search, over the items grid while it is shown.
    TDBGrid* grdProdutos = nullptr;
    void DescricaoChange(const QString& texto);
    // A click in the items grid: on an "AC" or "EB" cell while editing, the item's mark turns over and the
    // cursor moves to the next column.
    void ItensClick(const QModelIndex& celula);
    void ProdutoDaLista();
    // The item entry line, the item and instalment commands, and the totals box.
    QLineEdit *edtCodBarras = nullptr, *edtDescricao = nullptr, *edtQtde = nullptr,
              *edtValorUnitario = nullptr, *edtIPI = nullptr, *edtST = nullptr;
    QPushButton *btnIncluirItem = nullptr, *btnExcluirItem = nullptr, *btnSalvarItem = nullptr,
                *btnCancelarItem = nullptr, *btnExcluirParcela = nullptr;
    QLineEdit *edtFrete = nullptr, *edtSeguro = nullptr, *edtDespesas = nullptr, *edtDescPercent = nullptr,
              *edtDescValor = nullptr;
    QLabel *lblBaseICMS = nullptr, *lblValorICMS = nullptr, *lblTotalIPI = nullptr,
           *lblTotalProdutos = nullptr, *lblTotalNota = nullptr, *lblBaseST = nullptr, *lblValorST = nullptr;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // The picker is answering the import: its choice is the import's, not an item's.
    bool m_escolhaImportacao = false;
    void montar();
    QWidget* montarCabecalho();
    QWidget* montarFinanceiro();
    QWidget* montarNFeTransporte();
    QWidget* montarItens();
    void montarGradeItens(bool refForn);
    bool teclaGradeItens(QKeyEvent* tecla);
    void mostrarTotais();
    void sairDaLinha(QLineEdit* caixa);
    void navegar(int passo);
    void pesquisar(QLineEdit* caixa);
    void mostrarFornecedor();
    template <class F> bool protegido(F&& f);

    std::unique_ptr<talvex::commerce::CompraDados> m_dados;
    bool m_seletorTransportador = false;
};

// Runs f; an error it raises is shown and the buttons are brought up to date again. True when f ran through.
template <class F> bool Tfrmcompra::protegido(F&& f) {
    try {
        f();
        return true;
    } catch (const std::exception& e) {
        MessageDlg(QString::fromUtf8(e.what()), mtError, {mbOK});
    }
    AtualizarBotoes();
    return false;
}
