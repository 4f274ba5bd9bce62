/*
 * Runs a modal dialog that edits one instalment of the data source's current record and tells the
 * caller whether to go on with the plan. The constructor binds the four controls to fields of that
 * record, so typed values travel through the bindings and not through the return value. Resposta
 * carries the answer: leaving the payment-type combo sets rpContinuar and accepts, while the
 * button, Esc and the window frame set rpCancelar and reject. Mostrar reads it once the dialog has
 * closed.
 */
#include "finance/frm_cont_pagar_parcela.h"

#include "platform/db/dataset.h"
#include "platform/db/datasource.h"
#include "platform/ui/db_controls.h"

#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

using talvex::finance::RespostaParcela;

TfrmAltVctoPagAvulso::TfrmAltVctoPagAvulso(TDataSource* fonte, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmAltVctoPagAvulso"));
    setWindowTitle(QStringLiteral("Dados da Parcela"));
    DBEdit1 = new TDBEdit(this);
    DBEdit2 = new TDBDateEdit(this);
    DBEdit3 = new TDBNumericEdit(this);
    DBComboBox1 = new TDBComboBox(this);
    DBComboBox1->setEditable(true);
    DBComboBox1->addItems(
        {QStringLiteral("BOLETO"), QStringLiteral("DEPÓSITO"), QStringLiteral("EM CARTEIRA")});
    BitBtnCancelar = new QPushButton(QStringLiteral("&Cancelar Parcelas"), this);
    BitBtnCancelar->setToolTip(QStringLiteral("Cancela todas as parcelas"));
    // QDialog lets Enter press an auto-default button, so without this Enter in one of the fields
    // could cancel the whole plan.
    BitBtnCancelar->setAutoDefault(false);
    const std::pair<TDBControlBinding*, const char*> campos[] = {{&DBEdit1->Binding(), "PARCELA"},
                                                                 {&DBEdit2->Binding(), "VCTO"},
                                                                 {&DBEdit3->Binding(), "VALOR"},
                                                                 {&DBComboBox1->Binding(), "TIPOPAGTO"}};
    for (const auto& [ligacao, campo] : campos) {
        ligacao->SetDataSource(fonte);
        ligacao->SetDataField(QString::fromLatin1(campo));
    }
    DBEdit1->Binding().SetReadOnly(true);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Parcela:"), DBEdit1);
    form->addRow(QStringLiteral("Vencimento:"), DBEdit2);
    form->addRow(QStringLiteral("Valor:"), DBEdit3);
    form->addRow(QStringLiteral("Tipo Pagamento:"), DBComboBox1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(BitBtnCancelar);
    auto* tudo = new QVBoxLayout(this);
    tudo->addLayout(form);
    tudo->addLayout(botoes);

    // Typed letters go in upper case.
    connect(DBComboBox1, &QComboBox::editTextChanged, this, [this](const QString& t) {
        // setEditText emits the signal again; typing "boleto" brings a second pass with "BOLETO",
        // which equals its own upper case and ends there.
        if (t != t.toUpper())
            DBComboBox1->setEditText(t.toUpper());
    });
    connect(BitBtnCancelar, &QPushButton::clicked, this, &TfrmAltVctoPagAvulso::BitBtnCancelarClick);
    DBComboBox1->installEventFilter(this);
}

TfrmAltVctoPagAvulso::~TfrmAltVctoPagAvulso() = default;

RespostaParcela TfrmAltVctoPagAvulso::Mostrar(TDataSource* fonte, int /*parcela: on the record*/, bool ultima,
                                              QWidget* dono) {
    TfrmAltVctoPagAvulso dialogo(fonte, dono);
    dialogo.SetUltima(ultima);
    dialogo.Resposta = RespostaParcela::rpCancelar;
    if (Executar)
        Executar(dialogo);
    else
        dialogo.exec();
    return dialogo.Resposta;
}

void TfrmAltVctoPagAvulso::SetUltima(bool ultima) {
    DBEdit3->Binding().SetReadOnly(ultima);
    DBEdit3->setReadOnly(ultima);
}

void TfrmAltVctoPagAvulso::DBComboBox1Exit() {
    Resposta = RespostaParcela::rpContinuar;
    accept();
}

void TfrmAltVctoPagAvulso::BitBtnCancelarClick() {
    Resposta = RespostaParcela::rpCancelar;
    // The base version is called by name, because a plain reject() would return here through the
    // override and recurse without end.
    QDialog::reject();
}

// Esc and the window frame end the plan, as "&Cancelar Parcelas" does.
void TfrmAltVctoPagAvulso::reject() {
    BitBtnCancelarClick();
}

bool TfrmAltVctoPagAvulso::eventFilter(QObject* objeto, QEvent* evento) {
    // Leaving the means goes on with the plan, unless the focus went to "&Cancelar Parcelas" (whose click
    // follows) or the dialog is closing.
    if (objeto == DBComboBox1 && evento->type() == QEvent::FocusOut && isVisible())
        QTimer::singleShot(0, this, [this] {
            // This runs from the event loop, when the focus already has its new owner, which could
            // not be relied on during the FocusOut event itself. A combo that has the focus back
            // by then does not count as left.
            if (isVisible() && focusWidget() != BitBtnCancelar && !DBComboBox1->hasFocus())
                DBComboBox1Exit();
        });
    return QDialog::eventFilter(objeto, evento);
}

void TfrmAltVctoPagAvulso::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // PARCELA is read-only, so typing starts at the due date.
    DBEdit2->setFocus();
}
