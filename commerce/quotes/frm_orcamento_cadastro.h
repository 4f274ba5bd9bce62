#pragma once

#include "commerce/quotes/orcamento_dados.h"

#include <QWidget>
#include <functional>
#include <memory>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class TCustomIniFile;
class TDBCheckBox;
class TDBComboBox;
class TDBDateEdit;
class TDBEdit;
class TDBGrid;
class TDBLookupComboBox;
class TDBMemo;
class TDataSource;
class TRUVePosPrinter;

namespace talvex::commerce {
class ListasOrcamento;
struct OpcoesImpressaoOrcamento;
} // namespace talvex::commerce

// Draws the grid's column of a Boolean field as a ticked or empty box.
void ColunaComoCaixa(TDBGrid* grade, int coluna);

// "Orçamentos": one quote of the newer generation at a time, docked in the "OrçamentosL2" desk's
// "Cadastro". The record and its rules are the headless OrcamentoDados; this screen binds and forwards.
class TFrmOrcamentoCadastro : public QWidget {
    Q_OBJECT
public:
    TFrmOrcamentoCadastro(const talvex::commerce::BaseOrcamento& base,
                          const talvex::commerce::SessaoOrcamento& sessao,
                          const talvex::commerce::ImpressoraNaoFiscal& naoFiscal = {},
                          QWidget* parent = nullptr);
    ~TFrmOrcamentoCadastro() override;

    talvex::commerce::OrcamentoDados& Dados() { return *m_dados; }
    talvex::commerce::ListasOrcamento& Listas() { return *m_listas; }

    // The pickers as the program provides them (their choice comes back through the desk).
    static inline std::function<void(QWidget* dono)> AbrirSeletorClientes;
    static inline std::function<void(QWidget* dono)> AbrirSeletorProdutos;
    // The status dialog, modal; the program's own unless a test replaces it.
    static inline std::function<void(TFrmOrcamentoCadastro& tela)> AbrirFinalizar;
    // "E-&mail": the e-mail dialog, without a document (installed by the program); unset: disabled.
    static inline std::function<void(TFrmOrcamentoCadastro& tela)> OnEmail;

    // The desk's show of "Cadastro": the quote of the list's current row.
    void VinculaCodVenda(int codVenda, bool navegador = false, const QDate& inicio = QDate());
    // The pickers' hand-backs.
    bool ReceberCliente(int codCli);
    bool ReceberProduto(int codProd);
    // The start date typed on the desk, for the navigator.
    std::function<QDate()> InicioDaMesa;

    void IncluirClick();
    void AlterarClick();
    void SalvarClick();
    void ExcluirClick();
    void OrcamentoClick();
    void FinalizarClick();
    // Leaves the edit without asking (the desk asked).
    void CancelarEdicao();
    void AtualizarBotoes();
    talvex::commerce::OpcoesImpressaoOrcamento OpcoesImpressao() const;

    QLineEdit* edtConsultaRapida = nullptr;
    QToolButton *btnPrimeiro = nullptr, *btnAnterior = nullptr, *btnProximo = nullptr, *btnUltimo = nullptr;
    TDBEdit *edtCodVenda = nullptr, *edtCodCli = nullptr, *edtCodVend = nullptr, *edtCodCobrador = nullptr,
            *edtCodFormaPagto = nullptr, *edtSolicitante = nullptr, *edtPrazoEntrega = nullptr,
            *edtPrazoValidade = nullptr, *edtComprador = nullptr, *edtStatus = nullptr, *edtDataFin = nullptr,
            *edtNumPedido = nullptr, *edtNumCfop = nullptr;
    TDBDateEdit* edtData = nullptr;
    TDBLookupComboBox *cbxCliente = nullptr, *cbxVendedor = nullptr, *cbxCobrador = nullptr,
                      *cbxFormaPagto = nullptr, *cbxCfop = nullptr;
    TDBComboBox *cbxTipoPagto = nullptr, *cbxFrete = nullptr, *cbxEmitente = nullptr;
    QLineEdit *edtSubtotal = nullptr, *edtTotal = nullptr;
    QLineEdit *edtCpfCliente = nullptr, *edtEstoqueLocalidade = nullptr, *edtDescPercent = nullptr,
              *edtDescValor = nullptr;
    TDBCheckBox* chkNFCS = nullptr;
    QWidget* grpRevCons = nullptr;
    QRadioButton *rbRevenda = nullptr, *rbConsumo = nullptr;
    TDBMemo* memObs = nullptr;
    // Item entry.
    QLineEdit *EditCodigo = nullptr, *EditDescricao = nullptr, *EditQtde = nullptr, *EditValor = nullptr;
    TDBGrid *DBGridProdutos = nullptr, *grdItens = nullptr;
    QPushButton *btnProdutos = nullptr, *btnIncluirItem = nullptr, *btnExcluirItem = nullptr,
                *btnAlterarItem = nullptr, *btnSalvarItem = nullptr, *btnCancelarItem = nullptr;
    // Printing options.
    QComboBox* cbxOrdenacaoItens = nullptr;
    QRadioButton *rbNaoFiscal = nullptr, *rbJatoLaser = nullptr;
    QCheckBox *chkOcultarValores = nullptr, *chkImprimirST = nullptr, *chkItensOrdenados = nullptr,
              *chkExibirValorFinal = nullptr;
    // The command row.
    QPushButton *btnIncluir = nullptr, *btnSalvar = nullptr, *btnAlterar = nullptr, *btnExcluir = nullptr,
                *btnOrcamento = nullptr, *btnFinalizar = nullptr, *btnEmail = nullptr;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void montar();
    void montarCabecalho(QWidget* pai);
    void montarItens(QWidget* pai);
    void montarComandos(QWidget* pai);
    void ligar();
    void mostrarCabecalho();
    void mostrarTotais();
    void escolherProdutoDaPesquisa();
    void clicarItem(const QModelIndex& indice);
    template <class F> bool protegido(F&& f);

    talvex::commerce::SessaoOrcamento m_sessao;
    talvex::commerce::ImpressoraNaoFiscal m_naoFiscal;
    std::unique_ptr<talvex::commerce::OrcamentoDados> m_dados;
    std::unique_ptr<talvex::commerce::ListasOrcamento> m_listas;
    std::unique_ptr<TDataSource> m_fonteProdutos;
};
