#pragma once

#include <QWidget>
#include <functional>
#include <memory>

class TDBCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;
class TDBConnection;
class TDBDateEdit;
class TDBEdit;
class TDBGrid;
class TDBLookupComboBox;
class TDBMemo;

namespace talvex::commerce {
class PedidoCompraDados;
}

// "Pedido de Compras": one purchase order at a time, browsed or edited, docked in the order desk's
// "Cadastro". The rules and the data are the headless PedidoCompraDados; this screen binds and forwards.
class TfrmPedidoCompra : public QWidget {
    Q_OBJECT
public:
    TfrmPedidoCompra(TDBConnection& base, const QString& usuario, QWidget* parent = nullptr);
    ~TfrmPedidoCompra() override;

    talvex::commerce::PedidoCompraDados& Dados() { return *m_dados; }
    // The item picker, as the program provides it (it hands its choice back through ReceberProduto).
    static inline std::function<void(QWidget* dono)> AbrirSeletorProdutos;
    // "E-&mail": the program's e-mail dialog over this screen; off while none is installed.
    static inline std::function<void(TfrmPedidoCompra& tela)> OnEmail;
    // The picker's choice: the product of the item being typed.
    void ReceberProduto(int codProd);

    void IncluirClick();
    void AlterarClick();
    void SalvarClick();
    void ExcluirClick();
    void CancelarClick();
    // "&Pedido": the browsed order's printout, previewed.
    void PedidoClick();
    void AtualizarBotoes();

    QLineEdit* edtConsultaNumero = nullptr;
    QToolButton *btnPrimeiro = nullptr, *btnAnterior = nullptr, *btnProximo = nullptr, *btnUltimo = nullptr;
    TDBEdit *edtCodPedido = nullptr, *edtCodComp = nullptr, *edtCodForn = nullptr, *edtCodTransp = nullptr,
            *edtPrazo = nullptr, *edtStatus = nullptr;
    TDBDateEdit* edtData = nullptr;
    TDBLookupComboBox *cbxComprador = nullptr, *cbxFornecedor = nullptr, *cbxTransportador = nullptr,
                      *cbxFormaPagto = nullptr, *cbxDepto = nullptr, *cbxCentroCusto = nullptr,
                      *cbxPlanoConta = nullptr;
    QComboBox* cbxFrete = nullptr;
    TDBCheckBox *chkServico = nullptr, *chkCotacao = nullptr;
    TDBMemo* memObs = nullptr;
    QLineEdit *edtFrete = nullptr, *edtDescPercent = nullptr, *edtDescValor = nullptr;
    QLineEdit *edtSubtotal = nullptr, *edtIPI = nullptr, *edtTotal = nullptr;
    TDBGrid* grdItens = nullptr;
    // The item being typed: product code, quantity, unit price, IPI rate.
    QLineEdit *edtItemProduto = nullptr, *edtItemQtde = nullptr, *edtItemPreco = nullptr,
              *edtItemIPI = nullptr;
    QPushButton *btnIncluirItem = nullptr, *btnExcluirItem = nullptr, *btnAlterarItem = nullptr,
                *btnSalvarItem = nullptr, *btnCancelarItem = nullptr;
    QPushButton *btnIncluir = nullptr, *btnAlterar = nullptr, *btnSalvar = nullptr, *btnExcluir = nullptr,
                *btnPedido = nullptr, *btnEmail = nullptr;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void montar();
    void montarNavegacao(QVBoxLayout* raiz);
    void montarCabecalho(QVBoxLayout* raiz);
    void montarItens(QVBoxLayout* raiz);
    void montarTotais(QVBoxLayout* raiz);
    void montarComandos(QVBoxLayout* raiz);
    void ligarComandos();
    void mostrarTotais();
    void mostrarItem();
    bool gravarItem();
    template <class F> bool protegido(F&& f);
    std::unique_ptr<talvex::commerce::PedidoCompraDados> m_dados;
};
