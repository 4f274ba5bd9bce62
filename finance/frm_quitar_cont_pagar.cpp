/*
 * Builds the payment dialog over the QuitacaoPagar it owns. Each amount edit hands its text to
 * that object when left, and mostrarValores writes the object's paid value, discount and fine
 * back. The integrated means opens the split dialog and means 1 the cheques, both working on the
 * same object. Paying checks means, account and date, asks, and only then copies the date, the
 * observations and the check box for Efetuar. Leaving unsettled ends in Desistir.
 */
#include "finance/frm_quitar_cont_pagar.h"

#include "finance/caixa.h"
#include "finance/finance_exceptions.h"
#include "finance/frm_cheques.h"
#include "finance/frm_rec_integrado.h"
#include "finance/quitacao.h"
#include "finance/quitar_pagar.h"
#include "finance/quitar_receber.h"
#include "finance/tela_contas.h"
#include "fiscaltables/tela_comum.h"
#include "platform/base/dialogs.h"
#include "platform/base/ini_file.h"
#include "platform/db/connection.h"
#include "platform/db/field.h"
#include "platform/db/query.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QVBoxLayout>

using talvex::finance::QuitacaoPagar;

namespace {

QString fixoPagar(const Currency& v) {
    return talvex::finance::DuasCasas(v);
}

// The observations are typed upper-case and Enter pays.
class MemoObsPagar : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;
    // While this is empty, Enter goes to the base class and inserts a line break as usual.
    std::function<void()> AoConfirmar;

protected:
    void keyPressEvent(QKeyEvent* e) override {
        // Returning before the base class sees the key keeps a line break out of the observations.
        // Both the main Enter and the keypad's count.
        if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && AoConfirmar) {
            AoConfirmar();
            return;
        }
        const QString t = e->text();
        // Only a single character from a to z is converted: "a" enters as "A", while "ç" or a
        // control key goes to the base class as it came.
        if (t.size() == 1 && t.at(0) >= QLatin1Char('a') && t.at(0) <= QLatin1Char('z')) {
            insertPlainText(t.toUpper());
            return;
        }
        QPlainTextEdit::keyPressEvent(e);
    }
};

} // namespace

TfrmQuitarContPagar::TfrmQuitarContPagar(const talvex::finance::ConsultasQuitacao& dados,
                                         const QString& usuario, const QList<int>& parcelas, QWidget* parent)
    : TfrmQuitacao({QStringLiteral("Opções de Pagamento"), QStringLiteral("&Efetuar Pagamento"),
                    QStringLiteral("Confirma pagamento?"), QStringLiteral("Selecione o tipo de pagamento!"),
                    QStringLiteral("Sair e NÃO Efetuar Pagamento?")},
                   parent),
      m_dados(dados), m_usuario(usuario) {
    setWindowTitle(QStringLiteral("Pagamento"));
    setObjectName(QStringLiteral("frmQuitarContPagar"));
    Dados = std::make_unique<QuitacaoPagar>(*dados.ZConnectionDB, *dados.Ini, usuario, parcelas);

    auto* raiz = new QVBoxLayout(this);
    QGridLayout* grade = MontarTopo(raiz);
    auto edit = [&](QLineEdit*& e, const char* rotulo, const char* nome, int linha, int coluna,
                    bool leitura) {
        e = talvex::finance::CampoDeValor(this, grade, rotulo, nome, linha, coluna, leitura);
    };
    edit(DBEdit2, "Valor Parcela:", "DBEdit2", 0, 0, true);
    edit(DBEdit7, "Vcto:", "DBEdit7", 0, 2, true);
    edit(DBEdit9, "Multa R$:", "DBEdit9", 1, 0, false);
    edit(DBEdit6, "Desconto R$:", "DBEdit6", 1, 2, false);
    edit(Edit1, "Total a Pagar:", "Edit1", 2, 0, true);
    edit(DBEdit1, "Valor Pago:", "DBEdit1", 2, 2, false);
    edit(DBEdit5, "Data Pagamento:", "DBEdit5", 3, 0, false);
    // The mask's slashes are part of text(), so a date left blank reads "//" and not an empty
    // string. BitBtnPagarClick looks for a digit for that reason.
    DBEdit5->setInputMask(QStringLiteral("99/99/9999;_"));
    DBEdit5->setAlignment(Qt::AlignLeft);
    DBEdit7->setAlignment(Qt::AlignLeft);

    // The typed pointer is needed to set AoConfirmar, which DBMemoOBS, a plain QPlainTextEdit
    // pointer, does not offer.
    auto* memo = new MemoObsPagar(this);
    DBMemoOBS = memo;
    DBMemoOBS->setObjectName(QStringLiteral("DBMemoOBS"));
    memo->AoConfirmar = [this] { BitBtnPagarClick(); };
    MontarRodape(raiz, grade, 4, DBMemoOBS, *dados.Ini);

    // Everything below reads the opened settlement: the current row, the total, the number of rows
    // and the accounts. Abrir therefore has to come first.
    Dados->Abrir();
    const auto& p = Dados->Atual();
    DBEdit2->setText(fixoPagar(p.Valor));
    DBEdit7->setText(p.Vcto.date().toString(QStringLiteral("dd/MM/yyyy")));
    if (p.DataPagto.isValid())
        DBEdit5->setText(p.DataPagto.toString(QStringLiteral("dd/MM/yyyy")));
    DBMemoOBS->setPlainText(p.Obs);
    Edit1->setText(talvex::finance::TextoMoeda(Dados->total_pagar));
    mostrarValores();
    // With several rows each pays what it owes: only the date, the observations and the means stay.
    if (Dados->Quantidade() > 1)
        for (QLineEdit* e : {DBEdit1, DBEdit6, DBEdit9})
            e->setEnabled(false);
    Dados->AbrirContas();
    talvex::finance::PreencherContas(DBLookupComboBox1, Dados->Contas());
    talvex::finance::LimitarObservacoes(DBMemoOBS, [this] { Dados->Atual().Obs = DBMemoOBS->toPlainText(); });

    connect(RadioGroupTipoPagamento, &QButtonGroup::idClicked, this,
            &TfrmQuitarContPagar::RadioGroupTipoPagamentoClick);
    // editingFinished comes on Enter as well as on loss of focus, so the Exit methods can run
    // while the focus stays in the edit. The lambdas drop the bool, which is of use only to a
    // direct caller.
    connect(DBEdit1, &QLineEdit::editingFinished, this, [this] { DBEdit1Exit(); });
    connect(DBEdit6, &QLineEdit::editingFinished, this, [this] { DBEdit6Exit(); });
    connect(DBEdit9, &QLineEdit::editingFinished, this, [this] { DBEdit9Exit(); });
    connect(BitBtnCH, &QPushButton::clicked, this, &TfrmQuitarContPagar::BitBtnCHClick);
    connect(BitBtnCalculadora, &QPushButton::clicked, this, &TfrmQuitarContPagar::BitBtnCalculadoraClick);
    connect(BitBtnPagar, &QPushButton::clicked, this, &TfrmQuitarContPagar::BitBtnPagarClick);
    GroupTipoPagamento->setFocus();
}

// Covers a dialog destroyed without being closed, for instance together with its parent. The
// roll-back has to be here: in the base destructor this class's Desistir could no longer be
// reached.
TfrmQuitarContPagar::~TfrmQuitarContPagar() {
    if (!m_encerrado && Dados)
        Dados->Desistir();
}

void TfrmQuitarContPagar::Desistir() {
    Dados->Desistir();
}

// setText does not emit editingFinished, so writing the values back cannot start the Exit methods
// again.
void TfrmQuitarContPagar::mostrarValores() {
    const auto& p = Dados->Atual();
    DBEdit1->setText(fixoPagar(p.ValorPago));
    DBEdit6->setText(fixoPagar(p.DescValor));
    DBEdit9->setText(fixoPagar(p.Multa));
}

void TfrmQuitarContPagar::RadioGroupTipoPagamentoClick(int meio) {
    if (!MarcarMeio(
            meio, [this](int m) { return Dados->EscolherMeio(m); }, [this] { return Dados->Meio; }))
        return;
    if (meio == talvex::finance::kMeioIntegrado) {
        // The paid value starts from the cheques already saved; the split adds its cash and card parts. It
        // opens before the paid value takes the focus, so that leaving that edit cannot undo the split.
        TfrmPagIntegrado partes(m_dados, m_usuario, *Dados, this);
        partes.exec();
    }
    // Shows what the choice, or the split, left in the object before the focus moves. With one row
    // the paid value takes the focus; with several that edit is disabled, so the payment date
    // takes it.
    mostrarValores();
    (Dados->Quantidade() == 1 ? DBEdit1 : DBEdit5)->setFocus();
    if (meio == 1)
        BitBtnCHClick();
}

void TfrmQuitarContPagar::BitBtnCHClick() {
    // The cheques belong to means 1 alone; with another one chosen the click does nothing.
    if (Dados->Meio != 1)
        return;
    {
        // The inner block destroys the cheque dialog before the values are shown again and the
        // focus is set.
        TfrmChContPagarCliente cheques(m_dados, m_usuario, *Dados, this);
        cheques.exec();
    }
    mostrarValores();
    (DBEdit1->isEnabled() ? DBEdit1 : DBEdit5)->setFocus();
}

void TfrmQuitarContPagar::BitBtnCalculadoraClick() {
    talvex::finance::AbrirCalculadora(*m_dados.Ini);
}

bool TfrmQuitarContPagar::DBEdit1Exit() {
    // A refusal leaves the typed text in the edit, since mostrarValores is skipped, and the
    // operator can correct it.
    if (!Dados->AlterarValorPago(DBEdit1->text())) {
        ShowMessage(QStringLiteral("Digite o valor pago!"));
        DBEdit1->setFocus();
        return false;
    }
    mostrarValores();
    return true;
}

bool TfrmQuitarContPagar::DBEdit6Exit() {
    const std::optional<Currency> d = talvex::finance::ValorDigitado(DBEdit6->text());
    // When ValorDigitado yields no value, a default Currency is passed on. The discount is
    // therefore not refused here, and mostrarValores shows what the object made of it.
    Dados->AlterarDesconto(d ? *d : Currency());
    mostrarValores();
    return true;
}

bool TfrmQuitarContPagar::DBEdit9Exit() {
    const std::optional<Currency> m = talvex::finance::ValorDigitado(DBEdit9->text());
    // Same rule as for the discount: no readable value becomes a default Currency, and the method
    // returns true in every case.
    Dados->AlterarMulta(m ? *m : Currency());
    mostrarValores();
    return true;
}

void TfrmQuitarContPagar::BitBtnPagarClick() {
    // All that can be refused is checked before the question, because a "no" there rolls
    // everything back and closes the dialog.
    if (!ConferirMeioEConta(Dados->Meio, Dados->CodCC, [this] { return Dados->PrecisaConta(); }))
        return;
    const QString data = DBEdit5->text();
    QDate dia;
    // With no digit typed, dia stays a null QDate and the payment goes on with it. A day 31 in
    // February has digits but does not convert, so the message is shown and the dialog stays open.
    if (data.contains(QRegularExpression(QStringLiteral("\\d")))) {
        dia = QDate::fromString(data, QStringLiteral("dd/MM/yyyy"));
        if (!dia.isValid()) {
            ShowMessage(QStringLiteral("Informe uma data de pagamento válida!"));
            DBEdit5->setFocus();
            return;
        }
    }
    if (!Confirmado())
        return;
    // Copied only after the "yes", so a refused check leaves the row's date as it was. The
    // observations are cut to 100 characters: of 130 typed, the last 30 are dropped.
    Dados->Atual().DataPagto = dia;
    Dados->Atual().Obs = DBMemoOBS->toPlainText().left(100);
    Dados->LancamentoUnico = CheckBoxCCUnico->isChecked();
    // Both hooks are optional, and calling an empty std::function throws, so each is tested when
    // its turn comes.
    Concluir([this] { Dados->Efetuar(); },
             [this] {
                 if (OnRecibo)
                     OnRecibo();
             },
             [this] {
                 if (OnAtualizar)
                     OnAtualizar();
             });
}
