#pragma once

#include "sales/venda_dados.h"

#include <QWidget>
#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
class TDBEdit;
class TDBGrid;
class Tdm;

// "Movimento de Saídas": one outgoing document at a time, browsed or edited; the rules and the data are
// the headless VendaDados, this screen binds the boxes and forwards the keys and buttons.
class Tfrmvenda : public QWidget {
    Q_OBJECT
public:
    explicit Tfrmvenda(QWidget* parent = nullptr);
    Tfrmvenda(Tdm& dados, const talvex::sales::SessaoVenda& sessao, QWidget* parent = nullptr);
    ~Tfrmvenda() override;

    // The session of the main window; the program points it there.
    static inline std::function<talvex::sales::SessaoVenda()> SessaoAtual;
    // The administrator release and the item picker, as the program provides them.
    static inline std::function<bool()> LiberarAdmin;
    static inline std::function<int(int& codProdComp)> EscolherProduto;
    // The taxes page and totals of the sale, when the program has them: called with the screen once built.
    static inline std::function<void(Tfrmvenda&)> OnCriado;

    talvex::sales::VendaDados& Dados() { return *m_dados; }

    QPushButton *btnIncluir = nullptr, *btnAlterar = nullptr, *btnExcluir = nullptr, *btnSalvar = nullptr,
                *btnCancelar = nullptr, *btnParcelas = nullptr, *btnProdutos = nullptr, *btnNFe = nullptr,
                *btnComprovante = nullptr, *btnComprovanteNaoFiscal = nullptr, *btnImportarProposta = nullptr,
                *btnImportarServico = nullptr, *btnIncluirItem = nullptr, *btnExcluirItem = nullptr,
                *btnSalvarItem = nullptr, *btnCancelarItem = nullptr;
    QToolButton *btnPrimeiro = nullptr, *btnAnterior = nullptr, *btnProximo = nullptr, *btnUltimo = nullptr;
    QLabel *lblCodVenda = nullptr, *lblCliente = nullptr, *lblTotal = nullptr;
    TDBEdit *edtCodVend = nullptr, *edtCodCli = nullptr, *edtCPF = nullptr, *edtNumCFOP = nullptr;
    QComboBox* cbxVendedor = nullptr;
    QLineEdit *edtSaida = nullptr, *edtNFe = nullptr, *edtOS = nullptr, *edtCFe = nullptr, *edtVale = nullptr;
    QComboBox* cbxEmitente = nullptr;
    QLineEdit *edtCodBarras = nullptr, *edtDescricao = nullptr, *edtQtde = nullptr, *edtValorUnitario = nullptr;
    QComboBox *cbxVasilhame = nullptr, *cbxTipoVenda = nullptr;
    TDBGrid *grdItens = nullptr, *grdProdutos = nullptr;
    QTabWidget* PageControl = nullptr;

    void IncluirClick();
    void AlterarClick();
    void ExcluirClick();
    void SalvarClick();
    void CancelarClick();
    void LerCB();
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

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void montar();
    void focar(const QString& caixa);
    void mostrarCabecalho();
    void navegar(int passo);
    template <class F> void protegido(const QString& prefixo, F&& acao);
    std::unique_ptr<talvex::sales::VendaDados> m_dados;
};
