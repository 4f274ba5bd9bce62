/*
 * Shows one instalment in a modal dialog whose boxes are bound to the caller's data source, so
 * edits go to that row and not to a result object. The caller gets back just a yes or no: accept
 * comes from the confirm button or from leaving the payment box, reject from anything else that
 * closes the dialog.
 */
#include "commerce/purchases/frm_alt_vcto_compra.h"

#include "platform/ui/db_controls.h"

#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmAltVctoCompra::TfrmAltVctoCompra(TDataSource& parcela, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Dados da Parcela"));
    setObjectName(QStringLiteral("frmAltVctoCompra"));
    auto* v = new QVBoxLayout(this);
    auto* f = new QFormLayout;
    edtParcela = new TDBEdit(this);
    edtParcela->SetDataSource(&parcela);
    edtParcela->SetDataField(QStringLiteral("PARCELA"));
    // The instalment number is shown for reference and cannot be changed here.
    edtParcela->Binding().SetReadOnly(true);
    edtVencimento = new TDBDateEdit(this);
    edtVencimento->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    edtVencimento->setCalendarPopup(true);
    edtVencimento->SetDataSource(&parcela);
    edtVencimento->SetDataField(QStringLiteral("VCTO"));
    edtValor = new TDBNumericEdit(this);
    edtValor->SetDataSource(&parcela);
    edtValor->SetDataField(QStringLiteral("VALOR"));
    cbxTipoPagamento = new TDBComboBox(this);
    cbxTipoPagamento->setObjectName(QStringLiteral("cbxTipoPagamento"));
    // Must come before the lineEdit() connection below, since a combo box that is not editable has
    // no line edit.
    cbxTipoPagamento->setEditable(true);
    cbxTipoPagamento->addItems({QStringLiteral("BOLETO"), QStringLiteral("DEPÓSITO"),
                                QStringLiteral("EM CARTEIRA"), QStringLiteral("DINHEIRO"),
                                QStringLiteral("CARTAO DEBITO"), QStringLiteral("CARTAO CREDITO")});
    cbxTipoPagamento->SetDataSource(&parcela);
    cbxTipoPagamento->SetDataField(QStringLiteral("TIPOPAGTO"));
    // Typed lower-case letters become upper case.
    connect(cbxTipoPagamento->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& t) {
        if (t != t.toUpper()) {
            // setText moves the cursor to the end, so its place is kept for typing in the middle
            // of a word. setText does not emit textEdited, so this handler does not call itself.
            const int pos = cbxTipoPagamento->lineEdit()->cursorPosition();
            cbxTipoPagamento->lineEdit()->setText(t.toUpper());
            cbxTipoPagamento->lineEdit()->setCursorPosition(pos);
        }
    });
    cbxTipoPagamento->installEventFilter(this);
    f->addRow(QStringLiteral("Parcela:"), edtParcela);
    f->addRow(QStringLiteral("Vencimento:"), edtVencimento);
    f->addRow(QStringLiteral("Valor:"), edtValor);
    f->addRow(QStringLiteral("Tipo Pagamento:"), cbxTipoPagamento);
    v->addLayout(f);
    auto* b = new QHBoxLayout;
    btnConfirmar = new QPushButton(QStringLiteral("&Confirmar"), this);
    btnCancelar = new QPushButton(QStringLiteral("&Cancelar Parcelas"), this);
    btnCancelar->setToolTip(QStringLiteral("Cancela todas as parcelas"));
    b->addStretch();
    b->addWidget(btnConfirmar);
    b->addWidget(btnCancelar);
    v->addLayout(b);
    connect(btnConfirmar, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    edtVencimento->setFocus();
}

// btnCancelar is left out because moving to it would otherwise accept the dialog before its click
// could reject it. The isActiveWindow test keeps a switch to another window from confirming, and
// isVisible ignores focus changes while the dialog is not on screen.
bool TfrmAltVctoCompra::eventFilter(QObject* o, QEvent* e) {
    // Leaving the kind of payment for another box of the dialog confirms the instalment.
    if (o == cbxTipoPagamento && e->type() == QEvent::FocusOut && isVisible() &&
        focusWidget() != cbxTipoPagamento && focusWidget() != btnCancelar && isActiveWindow())
        accept();
    return QDialog::eventFilter(o, e);
}

bool TfrmAltVctoCompra::Mostrar(TDataSource& parcela, QWidget* parent) {
    TfrmAltVctoCompra dialogo(parcela, parent);
    // Each showing answers for itself: the frame's close is a reject like "&Cancelar Parcelas".
    return dialogo.exec() == QDialog::Accepted;
}
