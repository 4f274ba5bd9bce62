/*
 * A dialog collects the accounts, direction and amount of a transfer and hands them to its
 * Transferencia object, which supplies the account lists, validates the fields and does the
 * transfer. The constructor fixes the mode, which decides the controls shown: two accounts, or one
 * account plus a debit or credit choice for the cash register. The button copies the controls into
 * that object, validates, transfers, and closes the dialog only on success.
 */
#include "finance/frm_transferencia.h"

#include "data/tdm.h"
#include "finance/finance_exceptions.h"
#include "finance/transferencia.h"
#include "fiscaltables/tela_comum.h"
#include "platform/base/dialogs.h"
#include "platform/db/connection.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using talvex::finance::EFinanceiro;
using talvex::finance::Transferencia;

TfrmFinanceiroTransferencia::TfrmFinanceiroTransferencia(QWidget* parent, bool modoCaixa, int codMov, int nCaixa)
    : QDialog(parent), Dados(std::make_unique<Transferencia>(*dm->ZConnectionDB, dm->ZConnectionDB->User)) {
    setWindowTitle(QStringLiteral("Transferência"));
    // Mode and session are set before the account lists are asked for further down.
    Dados->ModoCaixa = modoCaixa;
    Dados->CodMov = codMov;
    Dados->NCaixa = nCaixa;
    auto* v = new QVBoxLayout(this);
    lblContaOrigem = new QLabel(modoCaixa ? QStringLiteral("Selecione a conta para transferência:")
                                          : QStringLiteral("Selecione a conta de origem:"));
    cbContaOrigem = new QComboBox;
    lblContaDestino = new QLabel(QStringLiteral("Selecione a conta de destino:"));
    cbContaDestino = new QComboBox;
    rbDebitoCaixa = new QRadioButton(QStringLiteral("Debitar no caixa"));
    rbCreditoCaixa = new QRadioButton(QStringLiteral("Creditar no caixa"));
    edtValor = new QLineEdit;
    edtValor->setObjectName(QStringLiteral("edtValor"));
    btnTransf = new QPushButton(QStringLiteral("&Transferir"));
    for (QWidget* w : std::initializer_list<QWidget*>{lblContaOrigem, cbContaOrigem, lblContaDestino, cbContaDestino,
                                                       rbDebitoCaixa, rbCreditoCaixa})
        v->addWidget(w);
    v->addWidget(new QLabel(QStringLiteral("Valor:")));
    v->addWidget(edtValor);
    v->addWidget(btnTransf);
    talvex::fiscal::Tentar(QString(), [this] {
        // The blank first row carries 0 and becomes the current one, so an account left unchosen
        // reads as 0 in btnTransfClick.
        cbContaOrigem->addItem(QString(), 0);
        for (const auto& [cod, titular] : Dados->Origens())
            cbContaOrigem->addItem(titular, cod);
        cbContaDestino->addItem(QString(), 0);
        for (const auto& [cod, titular] : Dados->Destinos())
            cbContaDestino->addItem(titular, cod);
    });
    // The lists are already copied into the boxes, so the transaction that read them need not stay
    // open while the user decides.
    dm->ZConnectionDB->Rollback();
    // Hidden controls are still read on transfer: in cash register mode the destination stays on
    // its blank row (0), and between accounts both radio buttons stay unchecked, giving Nenhum.
    lblContaDestino->setVisible(!modoCaixa);
    cbContaDestino->setVisible(!modoCaixa);
    rbDebitoCaixa->setVisible(modoCaixa);
    rbCreditoCaixa->setVisible(modoCaixa);
    connect(edtValor, &QLineEdit::textEdited, this,
            [this](const QString& t) { edtValor->setText(Transferencia::LimparValor(t)); });
    connect(btnTransf, &QPushButton::clicked, this, &TfrmFinanceiroTransferencia::btnTransfClick);
}

// Defined here, where Transferencia is a complete type, as the unique_ptr needs to delete it.
TfrmFinanceiroTransferencia::~TfrmFinanceiroTransferencia() = default;

void TfrmFinanceiroTransferencia::btnTransfClick() {
    Dados->Origem = cbContaOrigem->currentData().toInt();
    Dados->Destino = cbContaDestino->currentData().toInt();
    // Neither button starts checked, so the direction is Nenhum until the user picks one.
    Dados->Direcao = rbDebitoCaixa->isChecked()    ? Transferencia::Sentido::DebitarCaixa
                     : rbCreditoCaixa->isChecked() ? Transferencia::Sentido::CreditarCaixa
                                                   : Transferencia::Sentido::Nenhum;
    Dados->TextoValor = edtValor->text();
    if (!Dados->ValidarCampos()) {
        ApplicationMessageBox(QStringLiteral("Preencha todas as opções!"), QStringLiteral("Tranferência"),
                              MB_ICONWARNING);
        return;
    }
    try {
        // Lives inside the try block, so it is destroyed before the error box or the success box
        // opens.
        talvex::fiscal::Ampulheta espera;
        Dados->Transferir();
    } catch (const EFinanceiro& e) {
        // Only EFinanceiro is handled; other exceptions leave the method. The dialog stays open
        // with its fields as typed, ready for another attempt.
        ApplicationMessageBox(e.Message(), QStringLiteral("Tranferência"), MB_ICONERROR);
        return;
    }
    ApplicationMessageBox(QStringLiteral("Transferência efetuada com sucesso!"), QStringLiteral("Tranferência"),
                          MB_ICONINFORMATION);
    accept();
}
