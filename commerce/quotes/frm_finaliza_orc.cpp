/*
 * Asks whether a quote is approved or refused and hands the answer, with an optional finishing
 * date, to OrcDados::Finalizar. The click handler checks the choice, then the confirmation, then
 * the date, and the dialog is accepted only when the guarded call succeeds. An event filter on the
 * two radio buttons watches for the focus leaving them with nothing chosen.
 */
#include "commerce/quotes/frm_finaliza_orc.h"

#include "commerce/quotes/orc_dados.h"
#include "commerce/telas_comuns.h"
#include "platform/base/dialogs.h"

#include <QApplication>
#include <QDate>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

TfrmFinalizaOrc::TfrmFinalizaOrc(talvex::commerce::OrcDados& dados, QWidget* parent)
    : QDialog(parent), m_dados(dados) {
    setWindowTitle(QStringLiteral("Finaliza Orçamento"));
    setObjectName(QStringLiteral("frmFinalizaOrc"));
    auto* raiz = new QVBoxLayout(this);
    auto* grupo = new QGroupBox(QStringLiteral("Escolha a Opção"), this);
    grupo->setObjectName(QStringLiteral("rgOpcao"));
    auto* g = new QVBoxLayout(grupo);
    rbAprovado = new QRadioButton(QStringLiteral("APROVADO"), grupo);
    rbAprovado->setObjectName(QStringLiteral("rbAprovado"));
    rbNaoAprovado = new QRadioButton(QStringLiteral("NÃO APROVADO"), grupo);
    rbNaoAprovado->setObjectName(QStringLiteral("rbNaoAprovado"));
    g->addWidget(rbAprovado);
    g->addWidget(rbNaoAprovado);
    raiz->addWidget(grupo);
    raiz->addWidget(new QLabel(QStringLiteral("Data de finalização:"), this));
    edtDataFin = new QLineEdit(this);
    edtDataFin->setObjectName(QStringLiteral("edtDataFin"));
    edtDataFin->setInputMask(QStringLiteral("99/99/9999;_"));
    raiz->addWidget(edtDataFin);
    btnFinalizar = new QPushButton(QStringLiteral("&Finalizar..."), this);
    btnFinalizar->setObjectName(QStringLiteral("btnFinalizar"));
    raiz->addWidget(btnFinalizar);
    rbAprovado->installEventFilter(this);
    rbNaoAprovado->installEventFilter(this);
    connect(btnFinalizar, &QPushButton::clicked, this, &TfrmFinalizaOrc::FinalizarClick);
}

void TfrmFinalizaOrc::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    rbAprovado->setFocus();
}

void TfrmFinalizaOrc::FinalizarClick() {
    // The focus filter only warns, it does not stop a click, so the choice is tested again here.
    if (!rbAprovado->isChecked() && !rbNaoAprovado->isChecked()) {
        ShowMessage(QStringLiteral("Escolha uma das opções!"));
        rbAprovado->setFocus();
        return;
    }
    if (MessageDlg(QStringLiteral("Confirma operação?"), mtConfirmation, mbYesNo, 0) != mrYes)
        return;
    // The mask keeps its slashes, so an untouched box reads "//" and data stays a null QDate,
    // which is passed on as it is. A filled box must be a real day: 31/02/2024 fits the mask but
    // fails isValid.
    const QString t = edtDataFin->text().trimmed();
    QDate data;
    if (t != QLatin1String("//") && !t.isEmpty()) {
        data = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
        if (!data.isValid()) {
            ShowMessage(QStringLiteral("Data Inválida!"));
            edtDataFin->setFocus();
            return;
        }
    }
    // If protegido returns false the dialog stays open with the choice and date still in place,
    // ready for another try.
    if (talvex::commerce::tela::protegido([&] {
            m_dados.Finalizar(
                rbAprovado->isChecked() ? QStringLiteral("APROVADO") : QStringLiteral("NÃO APROVADO"), data);
        }))
        accept();
}

bool TfrmFinalizaOrc::eventFilter(QObject* o, QEvent* e) {
    // Leaving the choice without one says so and goes back to it.
    if (e->type() == QEvent::FocusOut && (o == rbAprovado || o == rbNaoAprovado) && isVisible() &&
        !rbAprovado->isChecked() && !rbNaoAprovado->isChecked()) {
        // Qt has already moved the application focus when FocusOut arrives, so this is the widget
        // being entered. Going from one option to the other is not leaving.
        QWidget* para = QApplication::focusWidget();
        if (para != rbAprovado && para != rbNaoAprovado) {
            ShowMessage(QStringLiteral("Escolha uma das opções!"));
            // Queued, because the focus change that caused this event is still under way.
            QTimer::singleShot(0, rbAprovado, [this] { rbAprovado->setFocus(); });
        }
    }
    return QDialog::eventFilter(o, e);
}
