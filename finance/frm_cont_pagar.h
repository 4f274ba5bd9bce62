#pragma once

#include "registers/escolha_destino.h"

#include <QList>
#include <QWidget>
#include <functional>
#include <memory>

class QButtonGroup;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class TDBComboBox;
class TDBEdit;
class TDBGrid;
class TDBLookupComboBox;
class TRUVePosPrinter;

namespace talvex::finance {
struct ConsultasContas;
class PagarAvulso;
class TPagamentos;
} // namespace talvex::finance

// "Pagamentos": finds, pays, reverses and prints what the company owes ("Consulta"), one instalment with its
// issued cheques ("Detalhes") and the stand-alone payables with their plans ("Cadastro"). Thin: the queries
// and rules are TPagamentos' and PagarAvulso's. Takes the supplier picker's choice for the row being typed.
class Tfrmcontpagar : public QWidget, public talvex::registers::DestinoEscolha {
    Q_OBJECT
public:
    // impressoraRecibo: the receipt printer of the device pack, set up from the company's settings when asked
    // for (none: receipts on it are refused).
    Tfrmcontpagar(const talvex::finance::ConsultasContas& dados, QWidget* parent,
                  std::function<TRUVePosPrinter*()> impressoraRecibo = {});
    ~Tfrmcontpagar() override;

    std::unique_ptr<talvex::finance::TPagamentos> Dados;
    std::unique_ptr<talvex::finance::PagarAvulso> Avulso;

    // Hooks the program installs: the settling dialog on the selected rows, the supplier list on a supplier,
    // the supplier picker; tests replace them.
    static std::function<void(Tfrmcontpagar& tela)> AbrirQuitacao;
    static inline std::function<void(int codForn)> OnAbrirFornecedor;
    static inline std::function<void(QWidget* dono)> OnEscolherFornecedor;
    // "Detalhes" of a purchase's instalment: the purchase screen on that purchase.
    static inline std::function<void(int codCompra)> OnAbrirCompra;
    // "Rel&atório" on the page printer: the payables reports of "Opções de relatório" (0 "Detalhado",
    // 1 "Resumido", 2 "Agrupado") over the list as searched; the program installs it.
    static inline std::function<void(Tfrmcontpagar& tela, int tipo)> ImprimirRelatorio;

    QTabWidget* PageControl1 = nullptr;
    QWidget *TabSheetParc = nullptr, *TabSheetDet = nullptr, *TabSheetAv = nullptr;

    // "Consulta".
    QButtonGroup *RadioGroupTipoConta = nullptr, *RadioGroupBusca = nullptr, *RadioGroupCons = nullptr;
    QLineEdit *Edit1 = nullptr, *Edit3 = nullptr, *MaskEdit1 = nullptr, *MaskEdit2 = nullptr;
    QComboBox* ComboBoxOrd = nullptr;
    TDBLookupComboBox *DBLookupComboBoxDEPTO = nullptr, *DBLookupComboBoxCC = nullptr,
                      *DBLookupComboBoxPC = nullptr;
    QDateEdit *DateTimePicker1 = nullptr, *DateTimePicker2 = nullptr;
    QPushButton* Button1 = nullptr;
    QRadioButton *RBTermica = nullptr, *RBJato = nullptr;
    QLineEdit *DBEdit1 = nullptr, *DBEdit2 = nullptr, *DBEdit70 = nullptr; // totals
    QLineEdit *DBEdit72 = nullptr, *DBEdit73 = nullptr;                    // user / date of the row
    TDBGrid* DBGrid1 = nullptr;
    QPushButton *BitBtn1 = nullptr, *BitBtnEstorno = nullptr, *BitBtnRel = nullptr, *BitBtnDetalhes = nullptr,
                *BitBtnCli = nullptr, *BitBtnPgtoDet = nullptr, *BitBtnComp = nullptr, *BitBtnSair = nullptr;

    // "Detalhes".
    QList<QWidget*> CamposDetalhe;
    TDBLookupComboBox* dblcFornecedor = nullptr;
    TDBComboBox* DBComboBoxEmpresa = nullptr;
    TDBGrid* DBGridCheques = nullptr;
    QWidget* NavegadorCheques = nullptr;
    QPushButton *BitBtnAlterarParc = nullptr, *BitBtnSalvarParc = nullptr;

    // "Cadastro".
    TDBEdit *DBEdit3 = nullptr, *DBEdit5 = nullptr, *DBEdit6 = nullptr, *DBEdit7 = nullptr,
            *DBEdit8 = nullptr, *DBEdit4 = nullptr, *DBEdit9 = nullptr, *DBEdit10 = nullptr,
            *DBEdit11 = nullptr, *DBEdit12 = nullptr, *DBEdit67 = nullptr, *DBEdit69 = nullptr,
            *DBEdit68 = nullptr, *DBEdit38 = nullptr;
    TDBLookupComboBox *DBLookupComboBox1 = nullptr, *DBLookupComboBox2 = nullptr,
                      *DBLookupComboBox3 = nullptr, *DBLookupComboBox4 = nullptr;
    TDBComboBox* DBComboBox1 = nullptr;
    QLineEdit *Edit2 = nullptr, *Edit4 = nullptr;
    QWidget* DBNavigator1 = nullptr;
    QPushButton *BitBtnIncluir = nullptr, *BitBtnSalvar = nullptr, *BitBtnAlterar = nullptr,
                *BitBtnExcluir = nullptr, *BitBtnCalcParc = nullptr, *BitBtnDUPLICA = nullptr;

    // The logged-in user (the work connection's).
    QString Usuario;

    // "Consulta".
    void LerControles();
    void Edit1Change();
    void Button1Click();
    void BitBtn1Click();
    void BitBtnEstornoClick();
    void BitBtnDetalhesClick();
    void BitBtnCliClick();
    void BitBtnPgtoDetClick();
    void BitBtnCompClick();
    void BitBtnRelClick();
    // The selected list rows (bookmarks) in the order they were selected.
    QList<int> Selecao() const;
    // The settling dialog and the cheque lookup call these back.
    void ConsultaVcto(int codPagAvulso = -1, const QString& nf = QString());

    // "Detalhes".
    void TabSheetDetShow();
    void TabSheetDetHide();
    void BitBtnAlterarParcClick();
    void BitBtnSalvarParcClick();

    // "Cadastro".
    void TabSheetAvShow();
    void TabSheetAvHide();
    void BitBtnIncluirClick();
    void BitBtnAlterarClick();
    void BitBtnSalvarClick();
    void BitBtnExcluirClick();
    void BitBtnCalcParcClick();
    void BitBtnDUPLICAClick();
    void DBEdit3Exit();
    void DBLookupComboBox1Enter();
    void Edit2Exit();
    void Edit4Exit();

    bool ReceberFornecedor(const QString& aba, int codForn) override;

protected:
    // Enter in the list settles, as "Q&uitar" does; entering a search box of "Cadastro" empties it.
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    std::function<TRUVePosPrinter*()> m_impressoraRecibo;
    void montarConsulta(QWidget* pagina);
    void montarDetalhe(QWidget* pagina);
    void montarCadastro(QWidget* pagina);
    void mostrarTotais();
    void mostrarUsuario();
    void estadoDetalhe(bool editando);
    void estadoCadastro(bool editando);
    void PageControl1Change(int pagina);
    bool m_montando = true;
    int m_paginaAnterior = 0;
};
