#pragma once

#include "registers/escolha_destino.h"
#include "registers/tela_codigo_barras.h"
#include "sales/venda_dados.h"
#include "sales/venda_impressos.h"

#include <QWidget>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QVBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
class TDBEdit;
class TDBGrid;
class TDBNumericEdit;
class TfrmVendaImpostos;
class TfrmVendaNFe;
class TDBCheckBox;
namespace talvex::sales {
struct FonteVenda;
class GradeItensVenda;
class MesaVendas;
class VendaDados;
class VendaCFe;
} // namespace talvex::sales
class TfrmVendaParcelas;

// "Movimento de Saídas": one outgoing document at a time, browsed or edited; the rules and the data are
// the headless VendaDados, this screen binds the boxes and forwards the keys and buttons.
class Tfrmvenda : public QWidget,
                  public talvex::registers::DestinoEscolha,
                  public talvex::registers::TelaCodigoBarras {
    Q_OBJECT
public:
    // On the connection, settings and queries and the session it is given; the sales desk it is docked in
    // takes the sale to its fiscal tab (none: the fiscal buttons say the desk is not open).
    Tfrmvenda(const talvex::sales::FonteVenda& fonte, const talvex::sales::SessaoVenda& sessao,
              talvex::sales::MesaVendas* mesa = nullptr, QWidget* parent = nullptr);
    ~Tfrmvenda() override;

    // The administrator release and the item picker, as the program provides them.
    static inline std::function<bool()> LiberarAdmin;
    // The item and customer pickers; by default the registers' "Consulta de Produtos" and "Consultar
    // Clientes", which hand their choice back through ReceberProduto and ReceberClientes.
    static inline std::function<void(QWidget* dono)> AbrirSeletorProdutos;
    static inline std::function<void(QWidget* dono)> AbrirSeletorClientes;
    // "I&mportar Ser&viço...": finished service orders into the sale being included; true when rows came in.
    static inline std::function<bool(talvex::sales::VendaDados& venda, QWidget* dono)> ImportarServicos;

    // What the pickers and the barcode reader hand to the screen of the active tab.
    bool ReceberClientes(const QString& aba,
                         const QList<talvex::registers::ClienteEscolhido>& clientes) override;
    bool ReceberProduto(const QString& aba, const talvex::registers::ProdutoEscolhido& produto) override;
    QString TextoPesquisaProduto(const QString& aba) override;
    QLineEdit* CampoCodigoBarras() override { return edtCodBarras; }

    talvex::sales::VendaDados& Dados() { return *m_dados; }
    // The item grid's columns, display options and cell editing.
    talvex::sales::GradeItensVenda* Grade = nullptr;

    QPushButton *btnIncluir = nullptr, *btnAlterar = nullptr, *btnExcluir = nullptr, *btnSalvar = nullptr,
                *btnCancelar = nullptr, *btnParcelas = nullptr, *btnProdutos = nullptr, *btnNFe = nullptr,
                *btnComprovante = nullptr, *btnComprovanteNaoFiscal = nullptr, *btnImportarProposta = nullptr,
                *btnImportarServico = nullptr, *btnIncluirItem = nullptr, *btnExcluirItem = nullptr,
                *btnSalvarItem = nullptr, *btnCancelarItem = nullptr;
    QToolButton *btnPrimeiro = nullptr, *btnAnterior = nullptr, *btnProximo = nullptr, *btnUltimo = nullptr;
    QLabel *lblCodVenda = nullptr, *lblCliente = nullptr, *lblTotal = nullptr;
    TDBEdit *edtCodVend = nullptr, *edtCodCli = nullptr, *edtCPF = nullptr, *edtNumCFOP = nullptr;
    QComboBox* cbxVendedor = nullptr;
    // "Considerar": the price basis of the items; "Atualizar Acréscimo" reprices them with the surcharge.
    QComboBox* cbxConsiderar = nullptr;
    QPushButton* btnAtualizarAcrescimo = nullptr;
    QLineEdit *edtSaida = nullptr, *edtNFe = nullptr, *edtOS = nullptr, *edtCFe = nullptr, *edtVale = nullptr;
    QComboBox* cbxEmitente = nullptr;
    QLineEdit *edtCodBarras = nullptr, *edtDescricao = nullptr, *edtQtde = nullptr,
              *edtValorUnitario = nullptr;
    QComboBox *cbxVasilhame = nullptr, *cbxTipoVenda = nullptr;
    TDBGrid *grdItens = nullptr, *grdProdutos = nullptr;
    QTabWidget* PageControl = nullptr;
    TfrmVendaImpostos* Impostos = nullptr;
    TfrmVendaParcelas* Parcelas = nullptr;
    // Header totals the operator types, and what the items add up to.
    TDBNumericEdit *edtDesconto = nullptr, *edtDescValor = nullptr, *edtFrete = nullptr, *edtSeguro = nullptr,
                   *edtDespesas = nullptr;
    QLabel* lblSubtotal = nullptr;

    void IncluirClick();
    void AlterarClick();
    void ExcluirClick();
    void SalvarClick();
    void CancelarClick();
    // Drops the sale being included or altered without asking (the question was asked before).
    void DescartarEdicao();
    void LerCB() override;
    bool AdicionaProduto(const QString& Produto, const QString& filtro, int aCodProdComp);
    void VinculaCodVenda(int codVenda, bool clickDBNavigator, const QString& dataInicio);
    void VendedorAtivo();
    void AtualizaTotalizadores();
    // Box handlers, as leaving each box runs them.
    void ClienteExit();
    void CPFExit();
    void VendedorExit();
    void PesquisaExit(QLineEdit* caixa);
    void DescricaoChange();
    void ProdutoEscolhido();
    void QtdeExit();
    bool ValorUnitarioExit();
    void TipoVendaExit();
    void ProdutosF5();
    // The state of the buttons for browsing or editing.
    void AtualizarBotoes();

    // Completion of a saved sale: receipts, the drawer, the fiscal hand-off, the e-mail, the additional data.
    QPushButton *btnNFCe = nullptr, *btnCancelarCFe = nullptr, *btnGaveta = nullptr, *btnEmail = nullptr,
                *btnDadosAdic = nullptr;
    TfrmVendaNFe* NFe = nullptr; // the pages "NFe - Nota Fiscal Eletrônica" and "Transporte"
    TDBCheckBox* chkSomenteNF = nullptr;
    TDBEdit *edtNF = nullptr, *edtDataNF = nullptr, *edtNumCF = nullptr, *edtPlacaDescVeic = nullptr,
            *edtNCFe = nullptr, *edtDataCFe = nullptr, *edtStatusCFe = nullptr, *edtChaveCFe = nullptr;
    QGroupBox* grpCFe = nullptr;
    QCheckBox *chkOcultarValor = nullptr, *chkExibirParcelas = nullptr, *chkExibirLogo = nullptr,
              *chkCorteDuplo = nullptr;
    talvex::sales::OpcoesImpressao OpcoesImpressao() const;
    bool ModoNFCe() const;
    // The SAT issue: a SAT model chosen in the settings (and not in NFC-e mode).
    bool ModoSAT() const;
    // The A4 receipt: with a file name, the PDF written there and nothing shown.
    void GerarComprovante(const QString& aNomeArquivo);
    void ComprovanteNaoFiscalClick();
    // "Imp&rimir Carnê..." and "Im&primir Co&ntrato..." of the current sale; their buttons stay hidden.
    void ImprimirCarneClick();
    void ImprimirContratoClick();
    QPushButton *btnImprimirCarne = nullptr, *btnImprimirContrato = nullptr;
    // After a save: "Imprimir comprovante?"; Yes prints the A4 receipt or, without it, the non-fiscal one.
    void OferecerComprovante();
    void AbrirGavetaClick();
    void NFeClick();
    void NFCeClick();
    // "Cancelamento - F6" (SAT) or "Opções - F6" (NFC-e mode).
    void CancelarCFeClick();
    // "Emissão - F2" in SAT mode: issue or reprint the sale's CF-e.
    void EmitirCFeClick();
    // The CF-e steps of the last press (its XML and file), made at the first one.
    std::unique_ptr<talvex::sales::VendaCFe> CFe;
    void comCFe(const std::function<void(talvex::sales::VendaCFe&, int)>& passo);
    void EmailClick();
    void DadosAdicClick();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void montar();
    void montarComandos(QVBoxLayout* raiz);
    void montarCabecalho(QVBoxLayout* raiz);
    void montarConsulta(QVBoxLayout* raiz);
    void montarPaginas(QVBoxLayout* raiz);
    void montarTotais(QVBoxLayout* raiz);
    void ligarComandos();
    void montarConclusao(QHBoxLayout* documentos, QHBoxLayout* opcoes);
    void montarPaginasNFe();
    talvex::sales::MesaVendas* m_mesa = nullptr;
    void focar(const QString& caixa);
    void mostrarCabecalho();
    void navegar(int passo);
    template <class F> void protegido(const QString& prefixo, F&& acao);
    std::unique_ptr<talvex::sales::VendaDados> m_dados;
    bool m_aguardandoProduto = false;
    talvex::registers::ProdutoEscolhido m_produtoEscolhido;
};
