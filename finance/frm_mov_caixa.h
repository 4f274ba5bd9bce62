#pragma once

#include "finance/caixa.h"
#include "platform/ui/edicao_pendente.h"

#include <QWidget>
#include <functional>
#include <memory>

class QButtonGroup;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QShowEvent;
class QSpinBox;
class QToolButton;
class QVBoxLayout;
class TDataSet;
class TDataSource;
class TDBGrid;
class TRUVePosPrinter;

namespace talvex::finance {
class MovCaixa;
}

// The terminal's cash register ("Caixa"): sessions, their entries and balances, transfers, the deletion log
// and the receipt-printer report. Thin: every query and rule is MovCaixa's.
class Tfrmmovcaixa : public QWidget, public talvex::ui::IEdicaoTela {
    Q_OBJECT
public:
    // dados: what the sessions work on; empresa: the company row of the receipt-printer report's letterhead;
    // computador: this terminal's name, written with the deleted entries; impressora: the receipt printer,
    // set up from the company's settings when asked for (none: the report on it prints nothing).
    Tfrmmovcaixa(const talvex::finance::ConsultasCaixa& dados, const TDataSet* empresa,
                 const QString& computador, std::function<TRUVePosPrinter*()> impressora,
                 QWidget* parent = nullptr);
    ~Tfrmmovcaixa() override;

    // The log viewer of the program, shown modally by "Log".
    static inline std::function<void(QWidget* dono)> MostrarLog;
    // The full-page movement report of the session shown ("Jato/Laser"), installed by the program.
    static inline std::function<void(Tfrmmovcaixa& tela, bool sintetico)> ImprimirRelatorio;

    std::unique_ptr<talvex::finance::MovCaixa> Dados;

    // Session.
    QLineEdit *edtDataAb = nullptr, *edtDataFe = nullptr, *edtStatus = nullptr, *edtTrocoIni = nullptr,
              *edtSaldoIniCheque = nullptr;
    QLabel *lblSaldoDinheiro = nullptr, *lblSaldoCheque = nullptr, *lblSaldoTotal = nullptr,
           *lblCartaoDebito = nullptr, *lblCartaoCredito = nullptr, *lblDigital = nullptr;
    QPushButton *btnAbrir = nullptr, *btnFechar = nullptr, *btnAlterar = nullptr;
    // This terminal's register number, kept in its settings file.
    QSpinBox* spnNCaixa = nullptr;
    QPushButton* btnDefinirCaixa = nullptr;
    QToolButton *btnPrimeiro = nullptr, *btnAnterior = nullptr, *btnProximo = nullptr, *btnUltimo = nullptr;

    // Entries.
    QLineEdit* edtBusca = nullptr;
    TDBGrid *grdLancamentos = nullptr, *grdTotais = nullptr;
    QDateEdit* edtData = nullptr;
    QLineEdit *edtDescricao = nullptr, *edtValor = nullptr;
    QComboBox *cbTipoPagto = nullptr, *cbDC = nullptr;
    QToolButton *btnIncluir = nullptr, *btnExcluir = nullptr, *btnAlterarItem = nullptr, *btnSalvar = nullptr,
                *btnCancelar = nullptr;

    QPushButton *btnLog = nullptr, *btnTransf = nullptr, *btnRelatorio = nullptr;
    QRadioButton *rbAnalitico = nullptr, *rbSintetico = nullptr;
    QComboBox* cbLayout = nullptr;

    void AbrirCaixa();
    void DefinirCaixa();
    // Reads the shown session, its entries and totals again (F5, and whenever the screen is shown, so a
    // sale made in another tab is there).
    void Atualizar();
    void FecharCaixa();
    void AlterarCaixa();
    void Incluir();
    void AlterarItem();
    void Salvar();
    void Cancelar();
    void Excluir();
    void Transferir();
    void GerarRelatorio();

    // An entry being typed, or the session's data being changed.
    bool EmEdicao() const override;
    bool SalvarEdicao() override;
    void DescartarEdicao() override;

protected:
    // An entry still typed is saved first; a refused one keeps the screen open.
    void closeEvent(QCloseEvent* evento) override;
    void showEvent(QShowEvent* evento) override;

private:
    void montarCaixa(QVBoxLayout* raiz);
    void montarLancamentos(QVBoxLayout* raiz);
    void ligarComandos();
    void mostrarSessao();
    void editor(bool ativo);
    void fimAlteracaoCaixa();
    void navegar(int passo);
    void comandosDoCaixa();
    bool m_alterandoCaixa = false;
    bool m_podeAlterarCaixa = false;
    int m_editando = -1; // -1 none, 0 new, key of the entry being changed
    talvex::finance::ConsultasCaixa m_q;
    const TDataSet* m_empresa;
    std::function<TRUVePosPrinter*()> m_impressora;
    std::unique_ptr<TDataSource> m_fonteTotais;
};
