#pragma once

#include "registers/escolha_destino.h"

#include <QList>
#include <QWidget>
#include <functional>
#include <memory>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QVBoxLayout;
class TDataSet;
class TDBEdit;
class TDBGrid;
class TDBLookupComboBox;
class TRUVePosPrinter;
class TfrmRecAvulso;

namespace talvex::finance {
struct ConsultasContas;
class TRecebimentos;
} // namespace talvex::finance

// "Recebimentos": the receivables search with its filters, totals and overdue charges ("Consulta"), one
// instalment with its cheques and bank entry ("Detalhes"), the reversal, the bank slips, receipts and the
// statement on the receipt printer. Thin: the queries and rules are TRecebimentos'.
class Tfrmcontreceber : public QWidget, public talvex::registers::DestinoEscolha {
    Q_OBJECT
public:
    // impressoraRecibo: the receipt printer of the device pack, set up from the company's settings when asked
    // for (none: receipts on it are refused).
    Tfrmcontreceber(const talvex::finance::ConsultasContas& dados, QWidget* parent,
                    std::function<TRUVePosPrinter*()> impressoraRecibo = {});
    ~Tfrmcontreceber() override;

    // The customer picker's choice goes into the stand-alone receivable being typed on "Cadastro".
    bool ReceberClientes(const QString& aba,
                         const QList<talvex::registers::ClienteEscolhido>& clientes) override;

    std::unique_ptr<talvex::finance::TRecebimentos> Dados;

    // Hooks the program installs: the people screen on a customer, the bank-slip screen on instalments
    // (ID_VCTOVENDA); tests replace them.
    static inline std::function<void(int codCli)> OnAbrirCliente;
    // "&Detalhes" of a sale's instalment: the program opens the sales desk on the sale.
    static inline std::function<void(int codVenda)> OnAbrirVenda;
    // "&Detalhes" of a service order's instalment: the program opens the service-order list the setting
    // names (0 "Serviços", 1 "ServiçosL2", 2 "ServiçosL3") on the order.
    static inline std::function<void(int codServ, int lista)> OnAbrirServico;
    static inline std::function<void(QWidget* dono, const QList<int>& ids, const QString& usuario)>
        AbrirCobranca;
    // "Rel&atório" on the page printer for the kinds "Detalhado", "Resumido", "Agrupado" and "WhatsApp"
    // (cbTipoRel 0 to 3) over the list as searched; the program installs it.
    static inline std::function<void(Tfrmcontreceber& tela)> ImprimirRelatorio;
    // "NFS-e" on the selected instalments (ID_VCTOVENDA in selection order): the program's NFS-e screen.
    static inline std::function<void(QWidget* dono, const QList<int>& ids)> AbrirNFSe;
    // "SMS" on the selected instalments (ID_VCTOVENDA in selection order): the SMS console.
    static inline std::function<void(QWidget* dono, const talvex::finance::ConsultasContas& dados,
                                     const QList<int>& ids)>
        AbrirSMS;
    // The "Comissão" report: the received amounts by payment day (DATA, total_pago) with the screen's date
    // texts, filter description and seller (text and code) go to the sellers' commission statement, which
    // the program installs.
    struct ComissaoRecebida {
        TDataSet* Dias = nullptr;
        QString DataInicial, DataFinal, Filtros, Vendedor;
        int CodVendedor = 0;
    };
    static inline std::function<void(const talvex::finance::ConsultasContas& dados,
                                     const ComissaoRecebida& comissao)>
        ImprimirComissao;
    // "Rel&atório" of the kind "Ordem de serviço": the program prints the service orders (CODSERV) of the
    // selected instalments, in selection order.
    static inline std::function<void(QWidget* dono, const talvex::finance::ConsultasContas& dados,
                                     const QList<int>& ordens)>
        ImprimirOrdensServico;

    QTabWidget* PageControl1 = nullptr;
    QWidget *TabSheetParc = nullptr, *TabSheetDet = nullptr;
    TfrmRecAvulso* TabSheetAv = nullptr; // "Cadastro": stand-alone receivables

    // Filters.
    QButtonGroup *RadioGroupTipoConta = nullptr, *RadioGroupBusca = nullptr;
    QLineEdit* Edit1 = nullptr;
    QListWidget* clbFiltros = nullptr;
    QCheckBox *CheckBoxIncidencia = nullptr, *CheckBoxOnChange = nullptr, *cbVencidos = nullptr,
              *cbBloqueados = nullptr, *CheckBoxNFSe = nullptr, *chkRPS = nullptr, *CheckBoxSubst = nullptr,
              *CheckBoxQuitados = nullptr, *CheckBoxCartorio = nullptr;
    QComboBox *ComboBoxOrd = nullptr, *cbClassificacao = nullptr, *ComboBoxOcorrencia = nullptr,
              *ComboBoxTipoPagto = nullptr;
    QLineEdit *MaskEdit1 = nullptr, *MaskEdit2 = nullptr;
    QDateEdit *DateTimePicker1 = nullptr, *DateTimePicker2 = nullptr;
    QPushButton *Button2 = nullptr, *btnFiltros = nullptr;
    TDBLookupComboBox *DBLookupComboBoxDEPTO = nullptr, *dblcVendedor = nullptr;
    QSpinBox* seContagemDias = nullptr;
    QPlainTextEdit* mmFiltros = nullptr;

    // List and totals.
    TDBGrid* DBGrid1 = nullptr;
    QLabel *lblTotalGeral = nullptr, *lblTotalRecebido = nullptr, *lblTotalReceber = nullptr,
           *lblReceberJuros = nullptr, *lblTotalDescontos = nullptr, *lblTotalAcrescimos = nullptr,
           *lblTotalRegistros = nullptr;
    QList<QWidget*> RotulosTotais; // captions and values hidden for a restricted user

    // Commands.
    QPushButton *BitBtn1 = nullptr, *BitBtnEstorno = nullptr, *BitBtnDetalhes = nullptr, *BitBtnCli = nullptr,
                *BitBtnPgtoDet = nullptr, *BitBtnBANCO = nullptr, *BitBtnSMS = nullptr, *BitBtnNF = nullptr,
                *BitBtnSair = nullptr, *BitBtnComp = nullptr, *BitBtnRel = nullptr;
    QRadioButton *RBTermica = nullptr, *RBJato = nullptr;
    QCheckBox *ckAgruparRecibo = nullptr, *CheckBoxRelSintetico = nullptr;
    QComboBox* cbTipoRel = nullptr;
    QLineEdit *edtNFSe = nullptr, *edtStatusNFSe = nullptr, *edtDataEmailNFSe = nullptr, *edtRPS = nullptr;

    // "Detalhes".
    QList<QWidget*> CamposDetalhe;
    TDBEdit* edtTipoOcorrencia = nullptr;
    TDBLookupComboBox* dblcCliente = nullptr;
    QLineEdit* edtUsuarioData = nullptr;
    TDBGrid *DBGridCheques = nullptr, *DBGridCC = nullptr;
    QPushButton *BitBtnAlterarParc = nullptr, *BitBtnSalvarParc = nullptr;

    // The logged-in user (the work connection's).
    QString Usuario;
    bool SuperUsuario = false;
    QString GrupoUsuario;

    // Reads the controls into the filters.
    void LerControles();
    void Edit1Change();
    void Edit1Exit();
    void PesquisarRecebimentos();
    void clbFiltrosClickCheck();
    void btnFiltrosClick();
    void Button1Click();
    void PageControl1Change(int pagina);
    void BitBtn1Click();
    void BitBtnEstornoClick();
    void BitBtnCliClick();
    void BitBtnDetalhesClick();
    void BitBtnPgtoDetClick();
    void BitBtnBANCOClick();
    void BitBtnNFClick();
    void BitBtnCompClick();
    void BitBtnRelClick();
    void RelatorioComissao();
    void cbTipoRelClick();
    void BitBtnAlterarParcClick();
    void BitBtnSalvarParcClick();
    // The selected list rows (bookmarks) in the order they were selected.
    QList<int> Selecao() const;

protected:
    void closeEvent(QCloseEvent* e) override;
    // Enter in the list settles, as "Q&uitar" does.
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    std::function<TRUVePosPrinter*()> m_impressoraRecibo;
    void montarConsulta(QWidget* pagina);
    void montarPesquisaConsulta(QWidget* pagina, QHBoxLayout* filtros);
    void montarFiltrosConsulta(QWidget* pagina, QHBoxLayout* filtros);
    void montarGradeConsulta(QWidget* pagina, QVBoxLayout* l);
    void montarTotaisConsulta(QWidget* pagina, QVBoxLayout* l);
    void montarComandosConsulta(QWidget* pagina, QVBoxLayout* l);
    void ligarConsulta();
    void montarDetalhe(QWidget* pagina);
    void mostrarTotais();
    void atualizarNFSe();
    // The selected instalments' keys handed to a screen, then the list searched again; a refusal is shown.
    void comSelecao(const std::function<void(const QList<int>& ids)>& acao);
    void estadoDetalhe(bool editando);
    bool m_montando = true;
    int m_paginaAnterior = 0;
};
