#pragma once

#include "commerce/quotes/orc_dados.h"

#include <QWidget>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;
class QVBoxLayout;
class TDBComboBox;
class TDBConnection;
class TDBEdit;
class TDBGrid;
class TDBLookupComboBox;
class TDBMemo;

// "Orçamentos": the older quote entry, docked in the search screen's "Cadastro". The rules and the data are
// the headless OrcDados; this screen binds and forwards.
class Tfrmorc : public QWidget {
    Q_OBJECT
public:
    Tfrmorc(TDBConnection& base, const talvex::commerce::SessaoOrc& sessao, QWidget* parent = nullptr);
    ~Tfrmorc() override;

    talvex::commerce::OrcDados& Dados() { return *m_dados; }

    // What the host gives: its start date ("  /  /    " when empty) and its current quote.
    std::function<QString()> DataInicialHost;
    std::function<int()> CodVendaHost;
    // "&Orçamento" with "Jato/Laser": the A4 printout of the quote (the host's GerarOrc); unset: disabled.
    std::function<void(int codVenda)> GerarOrc;
    // "&Orçamento" with "Não Fiscal": the receipt-printer copy; unset: that choice is disabled.
    std::function<void(int codVenda)> ImprimirNaoFiscal;
    // The item picker (which hands its choice back through AdicionaProduto), the customer picker (which
    // hands it back through ReceberCliente) and the people screen on a customer (F1 of the vehicle).
    static inline std::function<void(QWidget* dono)> AbrirSeletorProdutos;
    static inline std::function<void(QWidget* dono)> AbrirSeletorClientes;
    static inline std::function<void(int codCli)> AbrirCadastroCliente;
    // "E-&mail": the document e-mail dialog on the browsed quote (installed by the program); unset: disabled.
    static inline std::function<void(Tfrmorc& tela)> OnEmail;

    // The show handler: the host's current quote.
    void Mostrar();
    void ReceberCliente(int codCli);
    void ReceberProduto(int codProd, int codProdComp, const QString& textoPesquisa);
    QLineEdit* CampoCodigoBarras() { return edtCodBarras; }
    void LerCB();

    void IncluirClick();
    void AlterarClick();
    void SalvarClick();
    void ExcluirClick();
    void CancelarClick();
    void FinalizarClick();
    void OrcamentoClick();
    void EmailClick();
    void AtualizarBotoes();

    QLineEdit* edtConsultaRapida = nullptr;
    QToolButton *btnPrimeiro = nullptr, *btnAnterior = nullptr, *btnProximo = nullptr, *btnUltimo = nullptr;
    TDBEdit *edtCodCli = nullptr, *edtCodVend = nullptr, *edtCodPagto = nullptr, *edtStatus = nullptr,
            *edtDataFin = nullptr;
    QLineEdit *edtCodVenda = nullptr, *edtData = nullptr, *edtCPF = nullptr;
    TDBLookupComboBox *cbxCliente = nullptr, *cbxVendedor = nullptr, *cbxFormaPagto = nullptr,
                      *cbxVeiculo = nullptr;
    TDBComboBox* cbxFrete = nullptr;
    QRadioButton *rbV2 = nullptr, *rbV3 = nullptr, *rbVista = nullptr, *rbPrazo = nullptr;
    QTabWidget* PageControl = nullptr;
    TDBEdit *edtSolicitante = nullptr, *edtPrazoEntrega = nullptr, *edtPrazoValidade = nullptr;
    QLineEdit *edtPlacaVeiculo = nullptr, *edtAnoVeiculo = nullptr, *edtCorVeiculo = nullptr;
    TDBEdit* edtKM = nullptr;
    QLineEdit* edtBuscaPlaca = nullptr;
    TDBEdit *edtNomeOrc = nullptr, *edtTelOrc = nullptr, *edtTelOrc2 = nullptr, *edtEmailOrc = nullptr,
            *edtCidadeOrc = nullptr, *edtUFOrc = nullptr, *edtAnoModeloOrc = nullptr, *edtPlacaOrc = nullptr;
    QLineEdit *edtCodBarras = nullptr, *edtQtde = nullptr, *edtDescricao = nullptr, *edtValorUnit = nullptr;
    QPushButton* btnConsultaProdutos = nullptr;
    TDBGrid *grdItens = nullptr, *grdProdutos = nullptr;
    QPushButton *btnIncluirItem = nullptr, *btnExcluirItem = nullptr, *btnAlterarItem = nullptr,
                *btnSalvarItem = nullptr, *btnCancelarItem = nullptr;
    QLineEdit *edtSubtotal = nullptr, *edtDescPercent = nullptr, *edtDescValor = nullptr, *edtTotal = nullptr;
    TDBMemo* memObs = nullptr;
    QCheckBox* chkOcultarValores = nullptr;
    QRadioButton *rbNaoFiscal = nullptr, *rbJatoLaser = nullptr;
    QPushButton *btnIncluir = nullptr, *btnSalvar = nullptr, *btnExcluir = nullptr, *btnAlterar = nullptr,
                *btnOrcamento = nullptr, *btnFinalizar = nullptr, *btnEmail = nullptr;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void montar();
    QWidget* montarCabecalho();
    QWidget* montarPaginas();
    QWidget* montarItens();
    void montarEntradaItem(QWidget* area, QVBoxLayout* l);
    void montarGradesItens(QWidget* area, QVBoxLayout* l);
    void montarTotaisItens(QWidget* area, QVBoxLayout* l);
    void ligarItens();
    void mostrarCabecalho();
    void mostrarVeiculo();
    void limparEntrada();
    void novoItem();
    template <class F> bool protegido(F&& f);
    std::unique_ptr<talvex::commerce::OrcDados> m_dados;
};
