/*
 * Edits one instalment through data-bound boxes and lets the keyboard focus drive the dialog. The
 * boxes are bound to the source given by SetDataSource or, without one, to the shared
 * ParcelaDaVenda. Leaving the payment kind opens or clears the card boxes; leaving the description
 * stores what was typed, asks OnConferir and accepts. Both ways out report through
 * OnCancelamentoParcelas, with false on acceptance and true on cancelling, before the dialog
 * closes.
 */
#include "sales/alt_vcto_venda.h"

#include "platform/base/dialogs.h"
#include "platform/base/eruve_exception.h"
#include "platform/db/dataset.h"
#include "platform/db/datasource.h"
#include "platform/ui/db_controls.h"

#include <QFocusEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace talvex::sales {

const QStringList& tiposPagamentoParcela() {
    // Built once on the first call, so the returned reference stays valid. ehPagamentoCartao
    // compares against the two card texts literally: changing one here means changing it there.
    static const QStringList tipos{QStringLiteral("DINHEIRO"),       QStringLiteral("CARTAO DEBITO"),
                                   QStringLiteral("CARTAO CREDITO"), QStringLiteral("BOLETO"),
                                   QStringLiteral("DEPÓSITO"),       QStringLiteral("EM CARTEIRA"),
                                   QStringLiteral("DIGITAL")};
    return tipos;
}

const QStringList& bandeirasCartao() {
    // Every entry except "OUTROS" ends in a blank, which matters to code that compares a brand
    // with these texts.
    static const QStringList bandeiras{
        QStringLiteral("VISA "),      QStringLiteral("MASTERCARD "),  QStringLiteral("AMERICAN EXPRESS "),
        QStringLiteral("SOROCRED "),  QStringLiteral("DINERS CLUB "), QStringLiteral("ELO "),
        QStringLiteral("HIPERCARD "), QStringLiteral("AURA "),        QStringLiteral("CABAL "),
        QStringLiteral("OUTROS")};
    return bandeiras;
}

bool ehPagamentoCartao(const QString& tipo) {
    // The match is exact in case and blanks: "CARTAO DEBITO" is a card, "Cartao Debito" is not.
    // TipoPagamentoExit therefore trims the text first, and the box itself turns typing into upper
    // case.
    return tipo == QLatin1String("CARTAO DEBITO") || tipo == QLatin1String("CARTAO CREDITO");
}

} // namespace talvex::sales

TfrmAltVctoVenda::TfrmAltVctoVenda(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Dados da Parcela"));
    edtParcela = new TDBEdit(this);
    edtVencimento = new TDBDateEdit(this);
    edtValor = new TDBNumericEdit(this);
    cbxTipoPagamento = new TDBComboBox(this);
    cbxTipoPagamento->setEditable(true);
    cbxTipoPagamento->addItems(talvex::sales::tiposPagamentoParcela());
    cbxFormaPagamento = new TDBLookupComboBox(this);
    edtDescricao = new TDBEdit(this);
    edtAutorizacao = new TDBEdit(this);
    cbxBandeira = new TDBComboBox(this);
    cbxBandeira->addItems(talvex::sales::bandeirasCartao());
    btnCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    btnCancelar->setToolTip(QStringLiteral("Cancela todas as parcelas"));

    // The labels name the boxes in the refusals of what is typed in them.
    edtParcela->Binding().Rotulo = QStringLiteral("Parcela:");
    edtVencimento->Binding().Rotulo = QStringLiteral("Vencimento:");
    edtValor->Binding().Rotulo = QStringLiteral("Valor:");
    cbxTipoPagamento->Binding().Rotulo = QStringLiteral("Tipo Pagamento:");
    edtDescricao->Binding().Rotulo = QStringLiteral("Descrição do Recebimento:");
    edtAutorizacao->Binding().Rotulo = QStringLiteral("Número de autorização:");
    auto* campos = new QFormLayout;
    campos->addRow(QStringLiteral("Parcela:"), edtParcela);
    campos->addRow(QStringLiteral("Vencimento:"), edtVencimento);
    campos->addRow(QStringLiteral("Valor:"), edtValor);
    campos->addRow(QStringLiteral("Tipo Pagamento:"), cbxTipoPagamento);
    campos->addRow(QStringLiteral("Forma de Pagamento:"), cbxFormaPagamento);
    campos->addRow(QStringLiteral("Bandeira da operadora:"), cbxBandeira);
    campos->addRow(QStringLiteral("Número de autorização:"), edtAutorizacao);
    campos->addRow(QStringLiteral("Descrição do Recebimento:"), edtDescricao);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnCancelar);
    auto* tudo = new QVBoxLayout(this);
    tudo->addLayout(campos);
    tudo->addLayout(botoes);

    // Typed kinds are upper case.
    connect(cbxTipoPagamento, &QComboBox::editTextChanged, this, [this](const QString& t) {
        // setEditText raises this signal again, and the comparison ends the loop: "pix" becomes
        // "PIX", and the second call finds nothing to change.
        if (t != t.toUpper())
            cbxTipoPagamento->setEditText(t.toUpper());
    });
    connect(btnCancelar, &QPushButton::clicked, this, &TfrmAltVctoVenda::reject);
    // A kind picked from the list is settled as a typed one is when the box is left.
    connect(cbxTipoPagamento, &QComboBox::activated, this, [this] { TipoPagamentoExit(); });
    cbxTipoPagamento->installEventFilter(this);
    edtDescricao->installEventFilter(this);
    // The card boxes start disabled whatever kind the instalment holds; TipoPagamentoExit is what
    // switches them.
    cbxBandeira->setEnabled(false);
    edtAutorizacao->setEnabled(false);
    // Takes ParcelaDaVenda as it stands at construction. Assigning the static later does not
    // rebind the boxes; SetDataSource(nullptr) does.
    ligar(ParcelaDaVenda, true);
}

TfrmAltVctoVenda::~TfrmAltVctoVenda() = default;

// Every call sets all the bindings anew, so the dialog can move from one source to another. The
// payment form is bound only for the sale screen's own instalment, because its list comes from
// FormasPagamentoDaVenda.
void TfrmAltVctoVenda::ligar(TDataSource* source, bool comFormaPagamento) {
    edtParcela->SetDataSource(source);
    edtParcela->SetDataField(QStringLiteral("PARCELA"));
    edtVencimento->SetDataSource(source);
    edtVencimento->SetDataField(QStringLiteral("VCTO"));
    edtValor->SetDataSource(source);
    edtValor->SetDataField(QStringLiteral("VALOR"));
    cbxTipoPagamento->SetDataSource(source);
    cbxTipoPagamento->SetDataField(QStringLiteral("TIPOPAGTO"));
    edtDescricao->SetDataSource(source);
    edtDescricao->SetDataField(QStringLiteral("DESCRICAO"));
    edtAutorizacao->SetDataSource(source);
    edtAutorizacao->SetDataField(QStringLiteral("CODIGO_AUTORIZACAO"));
    cbxBandeira->SetDataSource(source);
    cbxBandeira->SetDataField(QStringLiteral("TIPO_BANDEIRA"));
    // With a record of its own the payment form shows and edits nothing.
    cbxFormaPagamento->SetDataSource(comFormaPagamento ? source : nullptr);
    cbxFormaPagamento->SetDataField(comFormaPagamento ? QStringLiteral("CODFORMAPAGTO") : QString());
    cbxFormaPagamento->SetListSource(comFormaPagamento ? FormasPagamentoDaVenda : nullptr);
    cbxFormaPagamento->SetKeyField(QStringLiteral("CODFORMAPAGTO"));
    cbxFormaPagamento->SetListField(QStringLiteral("DESCRICAO"));
}

// The source is kept as a plain pointer and never deleted here, so it must outlive its use by the
// dialog. Null returns to the sale's instalment and brings the payment form back.
void TfrmAltVctoVenda::SetDataSource(TDataSource* source) {
    m_dataSource = source;
    ligar(source ? source : ParcelaDaVenda, source == nullptr);
}

// Settles the boxes that depend on the kind: "CARTAO CREDITO" enables brand and authorization and
// moves to the brand, while "BOLETO" disables both, empties them and moves on to the payment form.
void TfrmAltVctoVenda::TipoPagamentoExit() {
    const bool cartao = talvex::sales::ehPagamentoCartao(cbxTipoPagamento->currentText().trimmed());
    cbxBandeira->setEnabled(cartao);
    edtAutorizacao->setEnabled(cartao);
    if (cartao) {
        cbxBandeira->setFocus();
        return;
    }
    TDataSource* fonte = m_dataSource ? m_dataSource : ParcelaDaVenda;
    if (TDataSet* ds = fonte ? fonte->DataSet() : nullptr; ds && ds->Active()) {
        // Only a browsing record is switched to editing; one already being inserted or edited
        // keeps its state and its pending values.
        if (ds->State() == TDataSetState::dsBrowse)
            ds->Edit();
        ds->FieldByName(QStringLiteral("TIPO_BANDEIRA")).Clear();
        ds->FieldByName(QStringLiteral("CODIGO_AUTORIZACAO")).Clear();
    }
    // The boxes are emptied as well as the fields, which also covers the case where no dataset is
    // open.
    cbxBandeira->setCurrentIndex(-1);
    edtAutorizacao->clear();
    cbxFormaPagamento->setFocus();
}

void TfrmAltVctoVenda::DescricaoExit() {
    // What the editors hold goes to the instalment first: a refused value keeps the dialog open.
    TDataSource* fonte = m_dataSource ? m_dataSource : ParcelaDaVenda;
    // A browsing record has no pending edits, so UpdateRecord is skipped. No Post is called here.
    if (TDataSet* ds = fonte ? fonte->DataSet() : nullptr;
        ds && ds->Active() && ds->State() != TDataSetState::dsBrowse) {
        try {
            ds->UpdateRecord();
        } catch (const ERUVeException& e) {
            MessageDlg(e.Message(), mtWarning, {mbOK}, 0);
            return;
        }
    }
    // Runs after UpdateRecord so that the check sees the values just typed. Without a callback,
    // the instalment passes.
    if (OnConferir)
        if (const QString recusa = OnConferir(); !recusa.isEmpty()) {
            MessageDlg(recusa, mtWarning, {mbOK}, 0);
            edtVencimento->setFocus();
            return;
        }
    // Reported before accept(), so the caller's mark is already set when the dialog's result
    // arrives.
    if (OnCancelamentoParcelas)
        OnCancelamentoParcelas(false);
    accept();
}

bool TfrmAltVctoVenda::eventFilter(QObject* watched, QEvent* event) {
    // The list's own popup taking the focus is not leaving the box.
    if (event->type() == QEvent::FocusOut && isVisible() &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
        if (watched == cbxTipoPagamento)
            TipoPagamentoExit();
        else if (watched == edtDescricao)
            DescricaoExit();
    }
    // The event goes on to the base class in every case, so the box still does its own focus
    // handling.
    return QDialog::eventFilter(watched, event);
}

// Qt also calls this for the Esc key and for closing the window, so those count as a cancelled run
// just like the button.
void TfrmAltVctoVenda::reject() {
    if (OnCancelamentoParcelas)
        OnCancelamentoParcelas(true);
    QDialog::reject();
}

void TfrmAltVctoVenda::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    edtVencimento->setFocus();
}
