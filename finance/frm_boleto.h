#pragma once

#include <QDialog>
#include <QList>
#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTableWidget;
class TDBConnection;

namespace talvex::finance {
class TCobrancaBancaria;
struct CanalWhatsAppBoleto;
struct DadosCobranca;
} // namespace talvex::finance
namespace talvex::host {
class FamiliaBoleto;
}

// "Cobrança Bancária": the operator picks a bank account and turns the listed instalments into its slips.
// Thin: the account filling, the checks and the run are TCobrancaBancaria's.
class TfrmBoleto : public QDialog {
    Q_OBJECT
public:
    // parcelas: the keys of the instalments "Incluir Boletos" turns into slips (none: the screen reads
    // returns).
    TfrmBoleto(talvex::finance::DadosCobranca dados, talvex::host::FamiliaBoleto& componentes,
               const QList<int>& parcelas = {}, QWidget* parent = nullptr);
    ~TfrmBoleto() override;

    std::unique_ptr<talvex::finance::TCobrancaBancaria> Dados;

    QComboBox* DBLookupComboBoxTitular = nullptr;
    QComboBox* ComboBoxTipoRemessa = nullptr;
    QLineEdit *edtInstrucoes1 = nullptr, *edtInstrucoes2 = nullptr, *edtInstrucoes3 = nullptr;
    QListWidget* ListBoxInstrucao = nullptr;
    QCheckBox* ckAgrupaBoleto = nullptr;
    QComboBox* cbClassificacao = nullptr;
    QLineEdit *MaskEdit1 = nullptr, *MaskEdit2 = nullptr;
    QDateEdit *DateTimePicker1 = nullptr, *DateTimePicker2 = nullptr;
    QGroupBox* rgIndicadorSituacao = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QTableWidget* StringGridBoletos = nullptr;
    QPushButton *BitBtnIncluirBoletos = nullptr, *BitBtnRemessa = nullptr, *BitBtnRetorno = nullptr,
                *btnFechar = nullptr;
    // "Envio/Impressão".
    QPushButton *BitBtnComp = nullptr, *BitBtnEMAIL = nullptr, *btWhatsApp = nullptr;
    // Off when the screen was opened on listed instalments: returns are read with none listed.
    bool RetornoPermitido = true;

    // The operator picked the account at this index of the picker.
    void DBLookupComboBoxTitularClick();
    void BitBtnIncluirBoletosClick();
    void edtInstrucoes1Exit();
    void BitBtnRemessaClick();
    void BitBtnRetornoClick();
    void BitBtnCompClick();
    void BitBtnEMAILClick();
    void btWhatsAppClick();

private:
    void mostrarDados();
    std::unique_ptr<talvex::finance::CanalWhatsAppBoleto> m_whatsApp;
    QList<int> m_parcelas;
};

namespace talvex::finance {
// Opens the screen modally on the given instalments (ID_VCTOVENDA), as the receivables' "Co&brança" does:
// "Agrupar boleto" only for several instalments of one customer, no return reading while instalments are
// listed.
void AbrirCobrancaBancaria(QWidget* parent, DadosCobranca dados, const QList<int>& instalments,
                           const QString& usuario);
// The open instalments that are not bank slips yet (ID_VCTOVENDA), due date first.
QList<int> ParcelasParaCobranca(TDBConnection& conexao);
} // namespace talvex::finance
