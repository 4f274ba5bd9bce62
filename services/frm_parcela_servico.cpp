/*
 * Two small modal dialogs: one edits an instalment of a service order, the other asks how and when
 * an order is finished. The instalment dialog has no confirm button: moving on from the
 * description confirms, and each way of closing passes through done(), which checks the boxes and
 * writes them back into the caller's instalment. The other dialog hands back a choice, stored just
 * before it accepts. Both tell a focus change made by the operator from one caused by a window or
 * message. InstalarDialogosParcelas connects them to the service code.
 */
#include "services/frm_parcela_servico.h"

#include "platform/base/dialogs.h"
#include "platform/base/format_settings.h"
#include "platform/ui/telas_comuns.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QVBoxLayout>

using talvex::services::EscolhaFinalizacao;
using talvex::services::FechamentoParcela;
using talvex::services::ParcelaEmEdicao;

namespace {
// Used both to write and to read the dates, so it must keep matching the mask in caixaDataParcela.
const QString kDataParcela = QStringLiteral("dd/MM/yyyy");
const QString kEscolhaFinalizacao = QStringLiteral("Escolha uma das opções!");

// The owner's window, so that the dialog opens centred on it.
QWidget* janelaDoDono(QWidget* dono) {
    return dono ? dono->window() : nullptr;
}

QLineEdit* caixaDataParcela(QWidget* pai, const char* nome) {
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setInputMask(QStringLiteral("99/99/9999;_"));
    return e;
}

// A masked date as typed: empty is no date.
bool dataVazia(const QLineEdit* e) {
    // An untouched box reads "//", since text() leaves out the mask's blanks; without the slashes
    // nothing remains. A single digit is enough to make it not empty.
    return e->text().remove(QLatin1Char('/')).trimmed().isEmpty();
}

// Focus that the operator moved (not a window or a message box taking it).
bool focoMovidoPeloOperador(QEvent* e) {
    // The cast holds for focus events and no others, so callers test for FocusOut first.
    const Qt::FocusReason r = static_cast<QFocusEvent*>(e)->reason();
    return r == Qt::TabFocusReason || r == Qt::BacktabFocusReason || r == Qt::MouseFocusReason;
}
} // namespace

// The instalment is kept by reference and changed when the dialog closes, so it must outlive the
// dialog.
TfrmAltVctoPrestServ::TfrmAltVctoPrestServ(ParcelaEmEdicao& parcela, QWidget* parent)
    : QDialog(parent), m_parcela(parcela) {
    setWindowTitle(QStringLiteral("Dados da Parcela"));
    setObjectName(QStringLiteral("frmAltVctoPrestServ"));
    const TFormatSettings& fs = TFormatSettings::Brazil();
    DBEdit1 = new QLineEdit(QString::number(parcela.Parcela), this);
    DBEdit1->setObjectName(QStringLiteral("DBEdit1"));
    DBEdit2 = caixaDataParcela(this, "DBEdit2");
    if (parcela.Vcto.isValid())
        DBEdit2->setText(parcela.Vcto.toString(kDataParcela));
    // Shows two to four decimals: 30.5 appears as "30,50" and 30.1234 as "30,1234". Text given at
    // construction does not count as modified, which lerValor relies on.
    DBEdit3 = new QLineEdit(FormatCurr(QStringLiteral("0.00##"), parcela.Valor, fs), this);
    DBEdit3->setObjectName(QStringLiteral("DBEdit3"));
    DBComboBox1 = new QComboBox(this);
    DBComboBox1->setObjectName(QStringLiteral("DBComboBox1"));
    // Other payment types may be typed: NoInsert keeps them out of the list, and setCurrentText
    // below can show a stored type that is not in it.
    DBComboBox1->setEditable(true);
    DBComboBox1->setInsertPolicy(QComboBox::NoInsert);
    DBComboBox1->addItems({QStringLiteral("DINHEIRO"), QStringLiteral("CARTAO DEBITO"),
                           QStringLiteral("CARTAO CREDITO"), QStringLiteral("BOLETO"),
                           QStringLiteral("DEPÓSITO"), QStringLiteral("EM CARTEIRA")});
    DBComboBox1->setCurrentText(parcela.TipoPagto);
    talvex::ui::tela::emMaiusculas(DBComboBox1->lineEdit());
    DBEdit4 = new QLineEdit(parcela.Descricao, this);
    DBEdit4->setObjectName(QStringLiteral("DBEdit4"));
    DBEdit4->setMaxLength(200);
    BitBtnCancelar = talvex::ui::tela::botao(this, QStringLiteral("&Cancelar"), "BitBtnCancelar",
                                             QStringLiteral("Cancela todas as parcelas"));
    // Otherwise Enter in one of the boxes would press this button and cancel.
    BitBtnCancelar->setAutoDefault(false);

    auto* campos = new QFormLayout;
    campos->addRow(QStringLiteral("Parcela:"), DBEdit1);
    campos->addRow(QStringLiteral("Vencimento:"), DBEdit2);
    campos->addRow(QStringLiteral("Valor:"), DBEdit3);
    campos->addRow(QStringLiteral("Tipo Pagamento:"), DBComboBox1);
    campos->addRow(QStringLiteral("Descrição do Recebimento:"), DBEdit4);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(BitBtnCancelar);
    auto* tudo = new QVBoxLayout(this);
    tudo->addLayout(campos);
    tudo->addLayout(botoes);
    setMinimumWidth(420);

    connect(BitBtnCancelar, &QPushButton::clicked, this, &TfrmAltVctoPrestServ::BitBtnCancelarClick);
    DBEdit4->installEventFilter(this);
}

TfrmAltVctoPrestServ::~TfrmAltVctoPrestServ() = default;

// By the time exec() returns, done() has already updated parcela; the result tells how the dialog
// was closed.
FechamentoParcela TfrmAltVctoPrestServ::Mostrar(QWidget* dono, ParcelaEmEdicao& parcela) {
    TfrmAltVctoPrestServ dialogo(parcela, janelaDoDono(dono));
    dialogo.exec();
    return dialogo.Fechamento();
}

void TfrmAltVctoPrestServ::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Without this the focus would start on the first box, the instalment number.
    DBEdit2->setFocus();
}

void TfrmAltVctoPrestServ::keyPressEvent(QKeyEvent* e) {
    // QDialog would answer Esc with a plain reject(), which done() would not take for a
    // cancellation and would check the boxes first.
    if (e->key() == Qt::Key_Escape) {
        BitBtnCancelarClick();
        return;
    }
    QDialog::keyPressEvent(e);
}

void TfrmAltVctoPrestServ::BitBtnCancelarClick() {
    // Set before the focus moves, so that leaving the description is not taken for a confirmation.
    // m_fechamento in turn must be set before reject(), because done() reads it.
    m_fechando = true;
    DBEdit1->setFocus();
    m_fechamento = FechamentoParcela::Cancelada;
    reject();
}

void TfrmAltVctoPrestServ::DBEdit4Exit() {
    m_fechando = true;
    DBEdit1->setFocus();
    m_fechamento = FechamentoParcela::Confirmada;
    accept();
}

// When FocusOut arrives, focusWidget() already names the widget that gained the focus, which is
// how a click on the cancel button is recognised. If done() then refuses the values, the dialog
// stays open.
bool TfrmAltVctoPrestServ::eventFilter(QObject* o, QEvent* e) {
    // Leaving the description confirms, unless it is for "&Cancelar" (which cancels) or the window closing.
    if (o == DBEdit4 && e->type() == QEvent::FocusOut && isVisible() && !m_fechando &&
        focoMovidoPeloOperador(e) && QApplication::focusWidget() != BitBtnCancelar)
        DBEdit4Exit();
    return QDialog::eventFilter(o, e);
}

void TfrmAltVctoPrestServ::done(int r) {
    // A due date or an amount that cannot be read is said and keeps the dialog open; cancelled, it is
    // dropped (the instalment keeps what it had).
    if (m_fechamento != FechamentoParcela::Cancelada && !conferir()) {
        // Both marks go back, so that leaving the description can confirm again and a failed
        // attempt does not remain as Confirmada.
        m_fechando = false;
        m_fechamento = FechamentoParcela::Fechada;
        return;
    }
    // Runs for a cancelled dialog too, so readable boxes reach the instalment whichever way it
    // closes.
    devolver();
    QDialog::done(r);
}

bool TfrmAltVctoPrestServ::lerVcto(QDate& vcto) const {
    // An empty box succeeds with a null date; "31/02/2024" or a half-typed date gives false.
    vcto = dataVazia(DBEdit2) ? QDate() : QDate::fromString(DBEdit2->text(), kDataParcela);
    return vcto.isValid() || dataVazia(DBEdit2);
}

bool TfrmAltVctoPrestServ::lerValor(Currency& valor) const {
    valor = m_parcela.Valor;
    // An untouched amount is returned as it was, without a trip through its formatted text.
    if (!DBEdit3->isModified())
        return true;
    QString texto = DBEdit3->text().trimmed();
    // An emptied box means zero, not an error.
    if (texto.isEmpty()) {
        valor = Currency();
        return true;
    }
    // As written here: a comma for the decimals, dots only between groups of three digits ("30.50" is
    // no amount, not 3050).
    static const QRegularExpression kValor(QStringLiteral(R"(^(\d{1,3}(\.\d{3})+|\d+)(,\d+)?$)"));
    if (!kValor.match(texto).hasMatch())
        return false;
    // The grouping has been verified by now, so the dots can go: "1.234,56" becomes "1234,56" and
    // is read as 1234.56. A sign does not match the pattern, so "-5" was already refused.
    texto.remove(QLatin1Char('.'));
    double v = 0;
    if (!TryStrToFloat(texto, v, TFormatSettings::Brazil()))
        return false;
    valor = Currency(v);
    return true;
}

// Reads both values without storing them and stops at the first bad one, date before amount, with
// the focus on its box. The instalment number is not checked; devolver just ignores one it cannot
// read.
bool TfrmAltVctoPrestServ::conferir() {
    QDate vcto;
    if (!lerVcto(vcto)) {
        ShowMessage(QStringLiteral("'%1' não é uma data válida! Digite o vencimento como dd/mm/aaaa.")
                        .arg(DBEdit2->text()));
        DBEdit2->setFocus();
        return false;
    }
    Currency valor;
    if (!lerValor(valor)) {
        ShowMessage(QStringLiteral("'%1' não é um valor válido! Digite o valor como 1.234,56.")
                        .arg(DBEdit3->text().trimmed()));
        DBEdit3->setFocus();
        return false;
    }
    return true;
}

// What the boxes hold goes back into the instalment; a box that cannot be read leaves its value as it was.
void TfrmAltVctoPrestServ::devolver() {
    bool ok = false;
    // "2a" or an empty box leaves ok false, and the number stays as it was.
    if (const int n = DBEdit1->text().trimmed().toInt(&ok); ok)
        m_parcela.Parcela = n;
    // An emptied date box counts as read, so it clears the due date.
    if (QDate vcto; lerVcto(vcto))
        m_parcela.Vcto = vcto;
    if (Currency valor; lerValor(valor))
        m_parcela.Valor = valor;
    m_parcela.TipoPagto = DBComboBox1->currentText().trimmed().toUpper();
    m_parcela.Descricao = DBEdit4->text();
}

TfrmFinalizaServ::TfrmFinalizaServ(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Finaliza Serviço"));
    setObjectName(QStringLiteral("frmFinalizaServ"));
    MaskEdit1 = caixaDataParcela(this, "MaskEdit1");
    auto* grupo = new QGroupBox(QStringLiteral("Escolha a Opção"), this);
    grupo->setObjectName(QStringLiteral("RadioGroup1"));
    rbFinalizado = new QRadioButton(QStringLiteral("FINALIZADO"), grupo);
    rbCancelado = new QRadioButton(QStringLiteral("CANCELADO"), grupo);
    auto* vg = new QVBoxLayout(grupo);
    vg->addWidget(rbFinalizado);
    vg->addWidget(rbCancelado);
    BitBtn1 = talvex::ui::tela::botao(this, QStringLiteral("&Finalizar..."), "BitBtn1");
    // Enter in the date box must not start the finishing by itself.
    BitBtn1->setAutoDefault(false);
    auto* campos = new QFormLayout;
    campos->addRow(QStringLiteral("Data de finalização:"), MaskEdit1);
    auto* tudo = new QVBoxLayout(this);
    tudo->addLayout(campos);
    tudo->addWidget(grupo);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(BitBtn1);
    tudo->addLayout(botoes);
    setMinimumWidth(320);
    connect(BitBtn1, &QPushButton::clicked, this, &TfrmFinalizaServ::BitBtn1Click);
    // Neither option starts checked, so the operator has to choose; the filter watches for the
    // focus leaving them without a choice.
    rbFinalizado->installEventFilter(this);
    rbCancelado->installEventFilter(this);
}

TfrmFinalizaServ::~TfrmFinalizaServ() = default;

std::optional<EscolhaFinalizacao> TfrmFinalizaServ::Escolher(QWidget* dono) {
    TfrmFinalizaServ dialogo(janelaDoDono(dono));
    dialogo.exec();
    return dialogo.Escolha();
}

// The caption doubles as the value handed to the caller, so rewording an option, or giving it an &
// shortcut, changes the result. An empty string means none is chosen.
QString TfrmFinalizaServ::opcao() const {
    if (rbFinalizado->isChecked())
        return rbFinalizado->text();
    if (rbCancelado->isChecked())
        return rbCancelado->text();
    return QString();
}

void TfrmFinalizaServ::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    rbFinalizado->setFocus();
}

bool TfrmFinalizaServ::eventFilter(QObject* o, QEvent* e) {
    // Leaving the options without one chosen is said and the focus goes back; "&Finalizar..." says it itself.
    if ((o == rbFinalizado || o == rbCancelado) && e->type() == QEvent::FocusOut && isVisible() &&
        focoMovidoPeloOperador(e) && opcao().isEmpty()) {
        // Moving between the two options or to the button is allowed; any other destination brings
        // the message. The setFocus below carries a reason that focoMovidoPeloOperador rejects, so
        // it does not set this off again.
        QWidget* para = QApplication::focusWidget();
        if (para != rbFinalizado && para != rbCancelado && para != BitBtn1) {
            ShowMessage(kEscolhaFinalizacao);
            rbFinalizado->setFocus();
        }
    }
    return QDialog::eventFilter(o, e);
}

void TfrmFinalizaServ::BitBtn1Click() {
    // The confirmation comes first, then the checks on option and date; each failure keeps the
    // dialog open with the focus on what is lacking.
    if (MessageDlg(QStringLiteral("Confirma operação?"), mtConfirmation, mbYesNo, 0) != mrYes)
        return;
    const QString escolhida = opcao();
    if (escolhida.isEmpty()) {
        ShowMessage(kEscolhaFinalizacao);
        rbFinalizado->setFocus();
        return;
    }
    // The date is optional: left empty, quando stays null and goes to the caller like that.
    QDate quando;
    if (!dataVazia(MaskEdit1)) {
        quando = QDate::fromString(MaskEdit1->text(), kDataParcela);
        if (!quando.isValid()) {
            ShowMessage(QStringLiteral("'%1' não é uma data válida!").arg(MaskEdit1->text()));
            MaskEdit1->setFocus();
            return;
        }
    }
    // Stored before accept(), since Escolher reads it as soon as exec() returns. Closing the
    // window in another way stores no choice.
    m_escolha = EscolhaFinalizacao{escolhida, quando};
    accept();
}

namespace talvex::services {
// Must run before service code calls either dialog through these two hooks; the static methods
// have to keep the signatures the hooks expect.
void InstalarDialogosParcelas() {
    EditarDadosParcela = &TfrmAltVctoPrestServ::Mostrar;
    EscolherFinalizacao = &TfrmFinalizaServ::Escolher;
}
} // namespace talvex::services
