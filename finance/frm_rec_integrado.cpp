/*
 * Two modal dialogs split one settlement over cash, cheques and cards. The receiving one checks
 * its four edits together, pushes the amounts into the settling dialog as the user leaves each
 * edit, and writes their sum there on closing. The paying one works straight on the current
 * instalment of the QuitacaoPagar it was given: it copies the instalment into its edits once and
 * writes the typed parts back only when it closes. In both, cheques are entered in a separate
 * dialog and the cheque amount is read back afterwards.
 */
#include "finance/frm_rec_integrado.h"

#include "finance/caixa.h"
#include "finance/finance_exceptions.h"
#include "finance/frm_cheques.h"
#include "finance/frm_quitar_cont_receber.h"
#include "finance/integrado.h"
#include "finance/quitacao.h"
#include "finance/quitar_pagar.h"
#include "finance/quitar_receber.h"
#include "finance/transferencia.h"
#include "platform/base/dialogs.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using talvex::finance::TParteIntegrado;
using talvex::finance::ValorParteIntegrado;

namespace {

// Builds one row of the form, label in column 0 and right-aligned edit in column 1, both owned by
// `dono`. The caption is read as UTF-8 because some carry accents.
QLineEdit* parte(QWidget* dono, QGridLayout* g, const char* rotulo, const char* nome, int linha) {
    auto* e = new QLineEdit(dono);
    e->setObjectName(QString::fromLatin1(nome));
    e->setAlignment(Qt::AlignRight);
    g->addWidget(new QLabel(QString::fromUtf8(rotulo), dono), linha, 0);
    g->addWidget(e, linha, 1);
    return e;
}

} // namespace

TfrmRecIntegrado::TfrmRecIntegrado(const talvex::finance::ConsultasQuitacao& dados, const QString& usuario,
                                   TfrmQuitarContReceber* quitar, QWidget* parent)
    : QDialog(parent), m_dados(dados), m_usuario(usuario), m_quitar(quitar) {
    setWindowTitle(QStringLiteral("Informe os Valores"));
    setObjectName(QStringLiteral("frmRecIntegrado"));
    setModal(true);
    auto* g = new QGridLayout(this);
    EditDinheiro = parte(this, g, "Dinheiro:", "EditDinheiro", 0);
    EditCheque = parte(this, g, "Cheque:", "EditCheque", 1);
    EditCC = parte(this, g, "Cartão Crédito:", "EditCC", 2);
    EditCD = parte(this, g, "Cartão Débito:", "EditCD", 3);
    BitBtnPagar = new QPushButton(QStringLiteral("&Cheques"), this);
    // Without this, Enter in an amount edit would press the button and open the cheques dialog,
    // since QDialog clicks an auto-default button on Enter.
    BitBtnPagar->setAutoDefault(false);
    g->addWidget(BitBtnPagar, 4, 1, Qt::AlignRight);

    // The cash part keeps only digits and the comma as it is typed.
    connect(EditDinheiro, &QLineEdit::textEdited, this, [this](const QString& t) {
        const QString limpo = talvex::finance::Transferencia::LimparValor(t);
        // Writing back only on a difference keeps the caret where the user is typing, as setText
        // moves it to the end. setText does not emit textEdited, so the handler does not call
        // itself.
        if (limpo != t)
            EditDinheiro->setText(limpo);
    });
    // editingFinished comes on Enter and on loss of focus, so moving between the edits already
    // updates the settling dialog.
    for (QLineEdit* e : {EditDinheiro, EditCheque, EditCC, EditCD})
        connect(e, &QLineEdit::editingFinished, this, [this] { AtualizarValores(); });
    connect(BitBtnPagar, &QPushButton::clicked, this, &TfrmRecIntegrado::BitBtnPagarClick);
    // Called once from here and not from showEvent, so showing the dialog again keeps the amounts
    // typed. setText emits no editingFinished, so the zeros do not reach the settling dialog.
    FormShow();
}

void TfrmRecIntegrado::FormShow() {
    for (QLineEdit* e : {EditDinheiro, EditCheque, EditCC, EditCD})
        e->setText(talvex::finance::DuasCasas(Currency()));
}

void TfrmRecIntegrado::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    EditDinheiro->setFocus();
    EditDinheiro->selectAll();
}

bool TfrmRecIntegrado::AtualizarValores() {
    // A message box takes the focus away, which would check again.
    if (m_conferindo)
        return false;
    // From here to either exit, nested calls return false at once; each return below has to clear
    // the flag or later checks would stop working.
    m_conferindo = true;
    const struct {
        TParteIntegrado parte;
        QLineEdit* edit;
    } partes[] = {{TParteIntegrado::piDinheiro, EditDinheiro},
                  {TParteIntegrado::piCheque, EditCheque},
                  {TParteIntegrado::piCartaoCredito, EditCC},
                  {TParteIntegrado::piCartaoDebito, EditCD}};
    // All four parts are read before any is used. With a good cash part and a refused cheque part,
    // neither edit is reformatted and no total is passed on.
    Currency valores[4];
    for (int i = 0; i < 4; ++i) {
        try {
            valores[i] = ValorParteIntegrado(partes[i].parte, partes[i].edit->text());
        } catch (const talvex::finance::EFinanceiro& e) {
            ShowMessage(e.Message());
            partes[i].edit->setFocus();
            // Cleared only after setFocus, which can itself take the focus from another edit and
            // fire editingFinished again.
            m_conferindo = false;
            return false;
        }
    }
    for (int i = 0; i < 4; ++i)
        partes[i].edit->setText(talvex::finance::DuasCasas(valores[i]));
    // The settling dialog is optional; without one the parts are still checked and reformatted.
    if (m_quitar) {
        m_quitar->SetTotalDinheiro(valores[0].toDouble());
        m_quitar->SetTotalCheque(valores[1].toDouble());
        m_quitar->SetTotalCartaoCredito(valores[2].toDouble());
        m_quitar->SetTotalCartaoDebito(valores[3].toDouble());
    }
    m_conferindo = false;
    return true;
}

void TfrmRecIntegrado::BitBtnPagarClick() {
    if (!m_quitar)
        return;
    {
        TfrmChContReceberCliente cheques(m_dados, m_usuario, *m_quitar->Dados, this);
        cheques.exec();
    }
    // What the cheques saved add up to is the cheque part; leaving an edit must not put it back to 0.
    EditCheque->setText(talvex::finance::DuasCasas(m_quitar->Dados->TotalCheque));
    // Rechecks all four parts, so the new cheque sum is passed on only if the cash and card edits
    // are accepted too.
    AtualizarValores();
}

// Adds the totals held by the settling dialog, not the text of the edits, so what counts is the
// last set of parts AtualizarValores accepted. Cash 50, cheques 30 and credit card 20 give 100.
void TfrmRecIntegrado::done(int r) {
    if (m_quitar) {
        const auto& q = *m_quitar->Dados;
        m_quitar->edTotalRecebido->setText(talvex::finance::TextoMoeda(
            q.TotalDinheiro + q.TotalCheque + q.TotalCartaoDebito + q.TotalCartaoCredito));
    }
    QDialog::done(r);
}

// Keeps a reference to `quitacao`, which must outlive the dialog.
TfrmPagIntegrado::TfrmPagIntegrado(const talvex::finance::ConsultasQuitacao& dados, const QString& usuario,
                                   talvex::finance::QuitacaoPagar& quitacao, QWidget* parent)
    : QDialog(parent), m_dados(dados), m_usuario(usuario), m_q(quitacao) {
    setWindowTitle(QStringLiteral("Pagamento Integrado"));
    setObjectName(QStringLiteral("frmPagIntegrado"));
    setModal(true);
    auto* g = new QGridLayout(this);
    DBEdit5 = parte(this, g, "Cód. Entrada:", "DBEdit5", 0);
    DBEdit6 = parte(this, g, "Valor Parcela:", "DBEdit6", 1);
    DBEdit2 = parte(this, g, "Dinheiro:", "DBEdit2", 2);
    DBEdit4 = parte(this, g, "Cheque:", "DBEdit4", 3);
    DBEdit1 = parte(this, g, "Cartão Crédito:", "DBEdit1", 4);
    DBEdit3 = parte(this, g, "Cartão Débito:", "DBEdit3", 5);
    // Code, instalment value and cheque amount are for display; FormClose does not read them back.
    for (QLineEdit* e : {DBEdit5, DBEdit6, DBEdit4})
        e->setReadOnly(true);
    BitBtnPagar = new QPushButton(QStringLiteral("&Inserir Cheque..."), this);
    BitBtnPagar->setAutoDefault(false);
    g->addWidget(BitBtnPagar, 6, 1, Qt::AlignRight);
    connect(BitBtnPagar, &QPushButton::clicked, this, &TfrmPagIntegrado::BitBtnPagarClick);
    mostrar();
}

// Fills plain edits from the current instalment. They are not bound to it, so typing changes
// nothing there until FormClose.
void TfrmPagIntegrado::mostrar() {
    const auto& p = m_q.Atual();
    DBEdit5->setText(QString::number(p.Codigo));
    DBEdit6->setText(talvex::finance::DuasCasas(p.Valor));
    DBEdit2->setText(talvex::finance::DuasCasas(p.VlDinheiro));
    DBEdit4->setText(talvex::finance::DuasCasas(p.VlCheque));
    DBEdit1->setText(talvex::finance::DuasCasas(p.VlCartaoCredito));
    DBEdit3->setText(talvex::finance::DuasCasas(p.VlCartaoDebito));
}

void TfrmPagIntegrado::BitBtnPagarClick() {
    {
        TfrmChContPagarCliente cheques(m_dados, m_usuario, m_q, this);
        cheques.exec();
    }
    // Only the cheque edit is refreshed. Calling mostrar here would overwrite cash and card parts
    // typed but not yet stored in the instalment.
    DBEdit4->setText(talvex::finance::DuasCasas(m_q.Atual().VlCheque));
}

bool TfrmPagIntegrado::FormClose() {
    const struct {
        TParteIntegrado parte;
        QLineEdit* edit;
    } partes[] = {{TParteIntegrado::piDinheiro, DBEdit2},
                  {TParteIntegrado::piCartaoCredito, DBEdit1},
                  {TParteIntegrado::piCartaoDebito, DBEdit3}};
    // Read into locals first, so a refused card part leaves the cash part of the instalment
    // untouched as well.
    Currency v[3];
    for (int i = 0; i < 3; ++i) {
        try {
            // An empty part is none.
            v[i] = ValorParteIntegrado(partes[i].parte, partes[i].edit->text(), false);
        } catch (const talvex::finance::EFinanceiro& e) {
            ShowMessage(e.Message());
            partes[i].edit->setFocus();
            return false;
        }
    }
    auto& p = m_q.Atual();
    p.VlDinheiro = v[0];
    p.VlCartaoCredito = v[1];
    p.VlCartaoDebito = v[2];
    // The cheques are in the paid value already, each added when it was saved.
    p.ValorPago = p.ValorPago + p.VlDinheiro + p.VlCartaoDebito + p.VlCartaoCredito;
    return true;
}

void TfrmPagIntegrado::done(int r) {
    // Returning before QDialog::done is what keeps the dialog open.
    if (!FormClose())
        return;
    QDialog::done(r);
}
