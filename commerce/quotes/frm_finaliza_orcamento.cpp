/*
 * Changes the status of a quote through a FinalizaOrcamento object built on the quote's data. Each
 * click on an option is recorded there at once, while the date and justification are handed over
 * as typed when the change is requested. Alterar decides whether the dialog may close as accepted;
 * any other closing goes through done and cancels.
 */
#include "commerce/quotes/frm_finaliza_orcamento.h"

#include "commerce/quotes/finaliza_orcamento.h"
#include "commerce/telas_comuns.h"

#include <QButtonGroup>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

using talvex::commerce::FinalizaOrcamento;

TfrmFinalizaOrcamento::TfrmFinalizaOrcamento(talvex::commerce::OrcamentoDados& orcamento, QWidget* parent)
    : QDialog(parent), m_dados(std::make_unique<FinalizaOrcamento>(orcamento)) {
    setWindowTitle(QStringLiteral("Alterar Status"));
    setObjectName(QStringLiteral("frmFinalizaOrcamento"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    auto* raiz = new QVBoxLayout(this);
    auto* grupo = new QGroupBox(QStringLiteral("Escolha a Opção"), this);
    auto* g = new QHBoxLayout(grupo);
    rbAprovado = new QRadioButton(QStringLiteral("APROVADO"), grupo);
    rbNaoAprovado = new QRadioButton(QStringLiteral("NÃO APROVADO"), grupo);
    m_opcoes = new QButtonGroup(this);
    // The button ids are the Opcao values themselves, so the id received on a click can be cast
    // straight back.
    m_opcoes->addButton(rbAprovado, FinalizaOrcamento::Aprovado);
    m_opcoes->addButton(rbNaoAprovado, FinalizaOrcamento::NaoAprovado);
    for (QRadioButton* r : {rbAprovado, rbNaoAprovado}) {
        g->addWidget(r);
        r->installEventFilter(this);
    }
    raiz->addWidget(grupo);
    raiz->addWidget(new QLabel(QStringLiteral("Data:"), this));
    edtData = new QLineEdit(this);
    edtData->setObjectName(QStringLiteral("edtData"));
    edtData->setInputMask(QStringLiteral("99/99/9999"));
    edtData->setMaximumWidth(110);
    raiz->addWidget(edtData);
    raiz->addWidget(new QLabel(QStringLiteral("Justificativa:"), this));
    edtJustificativa = new QLineEdit(this);
    edtJustificativa->setObjectName(QStringLiteral("edtJustificativa"));
    edtJustificativa->setMaxLength(200);
    talvex::commerce::tela::emMaiusculas(edtJustificativa);
    raiz->addWidget(edtJustificativa);
    btnAlterar = new QPushButton(QStringLiteral("&Alterar..."), this);
    btnAlterar->setObjectName(QStringLiteral("btnAlterar"));
    auto* cmd = new QHBoxLayout;
    cmd->addStretch();
    cmd->addWidget(btnAlterar);
    raiz->addLayout(cmd);
    setFixedSize(360, 220);
    // idClicked comes from user clicks only; checking a button from code would not record an
    // option in m_dados.
    connect(m_opcoes, &QButtonGroup::idClicked, this, [this](int id) {
        talvex::commerce::tela::protegido([&] { m_dados->EscolherOpcao(FinalizaOrcamento::Opcao(id)); });
    });
    connect(btnAlterar, &QPushButton::clicked, this, &TfrmFinalizaOrcamento::AlterarClick);
}

// Defined here, where FinalizaOrcamento is a complete type, as the unique_ptr needs it to delete
// the object.
TfrmFinalizaOrcamento::~TfrmFinalizaOrcamento() = default;

void TfrmFinalizaOrcamento::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    rbAprovado->setFocus();
}

void TfrmFinalizaOrcamento::AlterarClick() {
    // Starts false, so a call that fails inside protegido leaves the dialog open, just like a
    // refusal by Alterar.
    bool feito = false;
    talvex::commerce::tela::protegido(
        [&] { feito = m_dados->Alterar(edtData->text(), edtJustificativa->text()); });
    if (feito)
        accept();
}

void TfrmFinalizaOrcamento::done(int r) {
    // Esc and the title bar's close button arrive here as Rejected. After an accepted change there
    // is nothing to cancel.
    if (r != QDialog::Accepted)
        talvex::commerce::tela::protegido([&] { m_dados->Cancelar(); });
    QDialog::done(r);
}

bool TfrmFinalizaOrcamento::eventFilter(QObject* o, QEvent* e) {
    // Leaving the options with none chosen says so and comes back.
    if (e->type() == QEvent::FocusOut && (o == rbAprovado || o == rbNaoAprovado) && isVisible()) {
        // This is the dialog's own focus widget, not the application's. When the user switches to
        // another window it remains the radio button, so no warning appears; it differs only when
        // the focus moves inside the dialog.
        QWidget* para = focusWidget();
        if (para != rbAprovado && para != rbNaoAprovado &&
            m_dados->Escolhida() == FinalizaOrcamento::Nenhuma && !m_dados->ConferirOpcao())
            QTimer::singleShot(0, rbAprovado, [this] { rbAprovado->setFocus(); });
    }
    return QDialog::eventFilter(o, e);
}
