#pragma once

#include "platform/ui/edicao_pendente.h"
#include "registers/escolha_destino.h"
#include "services/frm_prestserv_financeiro.h"
#include "services/prestserv_dados.h"
#include "services/prestserv_parcelas.h"

#include <QWidget>
#include <functional>
#include <memory>

class QCheckBox;
class QHBoxLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QVBoxLayout;
class TCustomIniFile;
class TRUVePosPrinter;
class TDBCheckBox;
class TDBEdit;
class TDBGrid;
class TDBLookupComboBox;
class TDBMemo;
class TDBNumericEdit;
class TDBConnection;
class TDataSource;
namespace talvex::services {
class ListasNFSeServico;
}

// "Movimento de Prestação de Serviços": one service order at a time on the standard layout. The screen binds
// widgets and forwards actions; PrestServDados holds the order, its rules and its own connection.
class Tfrmprestserv : public QWidget,
                      public talvex::ui::IEdicaoTela,
                      public talvex::registers::DestinoEscolha {
    Q_OBJECT
public:
    Tfrmprestserv(TDBConnection& base, const talvex::services::SessaoServicos& sessao,
                  QWidget* parent = nullptr);
    ~Tfrmprestserv() override;

    talvex::services::PrestServDados& Dados() { return *m_dados; }

    void BitBtnIncluirClick();
    void BitBtnAlterarClick();
    void BitBtnSalvarClick();
    void BitBtnExcluirClick();
    void BitBtnImpClick();
    // --- "Nota Fiscal de Serviços" tab
    // The service invoice of the open order, which needs its service activity; the order is read again
    // afterwards.
    void BitBtnNFClick();
    // Reads the orders again standing on the current one: those since the docking list's "Data Inicial:",
    // or today's.
    void RecarregarServicos();
    // Which parts of the tab a layout shows: the batch number and the "Local da Prestação" group (the
    // taker's-city check box stays either way).
    void AbaNFSeCom(bool lote, bool localPrestacao);
    QWidget* TabNFSe = nullptr;
    TDBEdit *DBEditStatusNFSe = nullptr, *DBEditDataEmail = nullptr;
    TDBLookupComboBox *DBLCBAtividade = nullptr, *DBLCBMunicipio = nullptr;
    TDBCheckBox* DBCheckBoxTomador = nullptr;
    QGroupBox* GroupBoxLocal = nullptr;
    QLabel *lblNFSe = nullptr, *lblLote = nullptr, *lblMunicipio = nullptr;
    QPushButton* BitBtnNF = nullptr;
    // ---
    // Refreshes the totals and the buttons after the data changed under the screen.
    virtual void AtualizarTela();
    // The "Financeiro" tab (its grid is DBGrid3) with the instalments' rules, and "&Finalizar Serviço", which
    // closes the open order today.
    TFinanceiroPrestServ* Financeiro = nullptr;
    QPushButton* BitBtn2 = nullptr;
    talvex::services::ParcelasServico& Parcelas() { return *m_parcelas; }
    void BitBtn2Click();
    void BitBtnCalcParcClick();

    // IEdicaoTela: leaving asks before an edit is lost.
    bool EmEdicao() const override;
    bool SalvarEdicao() override;
    void DescartarEdicao() override;

    // The customer picker's pick, handed to the screen of the active tab: the order's customer while editing.
    bool ReceberClientes(const QString& aba,
                         const QList<talvex::registers::ClienteEscolhido>& clientes) override;

    // The product picker's pick while editing: a row of the tab showing, with the composition chosen there;
    // the picker opens again on the text searched last.
    bool ReceberProduto(const QString& aba, const talvex::registers::ProdutoEscolhido& produto) override;
    QString TextoPesquisaProduto(const QString& aba) override;

    // "Cód. Cliente:" left empty: the customer picker, which hands its pick back through ReceberClientes.
    static inline std::function<void(QWidget* dono)> AbrirSeletorClientes;
    // F1 on "Modelo (F1- Cadastro):": the customer register on the order's customer and its vehicle.
    static inline std::function<void(int codCli, int codVeiculo)> AbrirCadastroVeiculo;
    // "Busca p/ Placa:" with several owners: the customer register on the plate.
    static inline std::function<void(const QString& placa)> AbrirClientesPorPlaca;
    // "Consultar Funcionários" for an employee code left empty: the code picked, 0 for none.
    static inline std::function<int(QWidget* dono)> EscolherFuncionario;
    // The NFS-e screen on an order, shown modally: the program installs its own, on the data module; tests
    // replace it.
    static std::function<void(QWidget* dono, int codServ)> AbrirNFSe;

    // Printouts and mail of the order on screen: the report printouts through ImpressosDocumentoOS, the
    // receipt-printer copy ("Não Fiscal") on the program's receipt printer.
    void BitBtn1Click();     // "O&rdem Serviço"
    void BitBtn4Click();     // "&Pedido..."
    void BitBtnEMAILClick(); // "E-&mail"
    void DBGrid3DblClick();  // the payment receipt of the current instalment
    // "E-&mail": the document e-mail dialog, shown modally (the program's); tests replace it.
    static inline std::function<void(QWidget* dono)> AbrirEmail;
    QPushButton *BitBtn1 = nullptr, *BitBtn4 = nullptr, *BitBtnEMAIL = nullptr;
    QRadioButton *RBPrnJato = nullptr, *RBPrnNaoFiscal = nullptr;
    QCheckBox *CheckBoxDup = nullptr, *CheckBoxRelServ = nullptr, *CheckBoxOCULTACUSTO = nullptr;
    // Puts the buttons in the command row and their options at the foot, and wires them with the instalment
    // grid's double click; they follow the browsing state (off while the order is edited or inserted).
    void MontarImpressao();
    void BotoesImpressao(bool editando);
    // For a layout whose printouts and sending are its own: none of the above is shown.
    void OcultarImpressao();

    TDBLookupComboBox *DBLookupComboBox1 = nullptr, *DBLCBFunc = nullptr, *DBLCBMec = nullptr,
                      *DBLookupComboBox3 = nullptr;
    TDBEdit *DBEdit8 = nullptr, *DBEditFunc = nullptr, *DBEditMec = nullptr, *DBEdit15 = nullptr,
            *DBEdit14 = nullptr, *DBEdit7 = nullptr, *DBEdit9 = nullptr, *DBEditNFSe = nullptr,
            *DBEditRPS = nullptr, *DBEditLote = nullptr;
    TDBNumericEdit *DBEdit17 = nullptr, *DBEdit18 = nullptr, *DBEdit10 = nullptr, *DBEdit2 = nullptr;
    TDBMemo *DBMemoDescEquip = nullptr, *DBMemoDESC_SERV = nullptr, *DBMemoDescServicos = nullptr;
    TDBCheckBox* DBCheckBoxTROCA_OLEO = nullptr;
    QLineEdit *MaskEditPLACA = nullptr, *Edit2 = nullptr, *Edit1 = nullptr, *EditCodigo = nullptr,
              *EditQtde = nullptr, *EditDescricao = nullptr, *EditValor = nullptr;
    QLabel *lblTotalServ = nullptr, *lblTotalProd = nullptr, *lblSubTotal = nullptr, *lblTotalGeral = nullptr;
    QRadioButton *rbV2 = nullptr, *rbV3 = nullptr, *rbVista = nullptr, *rbPrazo = nullptr;
    QTabWidget* PageControl = nullptr;
    TDBGrid *DBGrid1 = nullptr, *DBGrid2 = nullptr, *DBGrid3 = nullptr, *DBGridProdutos = nullptr;
    QPushButton *BitBtnIncluir = nullptr, *BitBtnSalvar = nullptr, *BitBtnExcluir = nullptr,
                *BitBtnAlterar = nullptr, *BitBtnImp = nullptr, *btnExcluirItem = nullptr;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    bool servicoAtivo() const;

    // The command row (editing commands and the order searches) and the row of the order's outputs below it
    // (printouts, sending, finishing and their options; a stretch at its end). The layouts add their own
    // there.
    QHBoxLayout* LinhaComandos = nullptr;
    QHBoxLayout* LinhaSaidas = nullptr;

private:
    void montarComandos(QVBoxLayout* v);
    void montarCabecalho(QVBoxLayout* v);
    void montarEntradaItens(QVBoxLayout* v);
    void montarPaginas(QVBoxLayout* v);
    void montarTotais(QVBoxLayout* v);
    void ligarComandos();
    void botoes();
    void montarFinanceiro();
    std::unique_ptr<talvex::services::ParcelasServico> m_parcelas; // released before the order's data
    std::unique_ptr<talvex::services::PrestServDados> m_dados;
    // The "Nota Fiscal de Serviços" tab and the activity and city choices it shows.
    QWidget* montarAbaNFSe(TDataSource* os);
    std::unique_ptr<talvex::services::ListasNFSeServico> m_listasNFSe;
};
