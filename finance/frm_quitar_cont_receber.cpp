/*
 * Builds the receipt dialog over the QuitacaoReceber it owns, for the rows selected on the
 * receivables screen. The three read-only totals are filled once after Abrir; the discount, the
 * surcharge and the received amount go to the object when their edits are left and come back
 * through mostrarValores. Cheques and the integrated split have dialogs of their own, after which
 * the received amount is read again. The screen is kept by reference for its data, its receipt
 * command and its search, so it must outlive the dialog.
 */
#include "finance/frm_quitar_cont_receber.h"

#include "finance/caixa.h"
#include "finance/finance_exceptions.h"
#include "finance/frm_cheques.h"
#include "finance/frm_cont_receber.h"
#include "finance/frm_rec_integrado.h"
#include "finance/quitacao.h"
#include "finance/quitar_receber.h"
#include "finance/recebimentos.h"
#include "finance/tela_contas.h"
#include "fiscaltables/tela_comum.h"
#include "platform/base/dialogs.h"
#include "platform/base/format_settings.h"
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
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using talvex::finance::QuitacaoReceber;

namespace {

QString fixoQuitar(const Currency& v) {
    return talvex::finance::DuasCasas(v);
}

} // namespace

// Without a parent the dialog takes the screen itself, which also ties its lifetime to the
// screen's.
TfrmQuitarContReceber::TfrmQuitarContReceber(Tfrmcontreceber& tela, QWidget* parent)
    : TfrmQuitacao({QStringLiteral("Opções de Recebimento"), QStringLiteral("&Efetuar Recebimento"),
                    QStringLiteral("Confirma recebimento?"),
                    QStringLiteral("Selecione o tipo de recebimento!"),
                    QStringLiteral("Sair e NÃO Efetuar Recebimento?")},
                   parent ? parent : &tela),
      m_tela(tela) {
    setWindowTitle(QStringLiteral("Recebimento"));
    setObjectName(QStringLiteral("frmQuitarContReceber"));
    const talvex::finance::ConsultasContas& dados = tela.Dados->Dados();
    // The selection is read once, here; changing it on the screen later does not alter what this
    // dialog settles.
    Dados = std::make_unique<QuitacaoReceber>(*dados.ZConnectionDB, *dados.Ini, tela.Usuario,
                                              talvex::finance::ParcelasDaLista(*tela.Dados, tela.Selecao()));

    auto* raiz = new QVBoxLayout(this);
    QGridLayout* grade = MontarTopo(raiz);
    auto edit = [&](QLineEdit*& e, const char* rotulo, const char* nome, int linha, int coluna,
                    bool leitura) {
        e = talvex::finance::CampoDeValor(this, grade, rotulo, nome, linha, coluna, leitura);
    };
    edit(EditTotalParcelas, "Total Parcelas:", "EditTotalParcelas", 0, 0, true);
    edit(EditTotalMulta, "Total Multa + Mora:", "EditTotalMulta", 1, 0, true);
    edit(EditTotalReceber, "Total a Receber:", "EditTotalReceber", 2, 0, true);
    edit(EditTotalDesconto, "Desconto R$:", "EditTotalDesconto", 0, 2, false);
    edit(EditTotalAcrescimo, "Acréscimo R$:", "EditTotalAcrescimo", 1, 2, false);
    edit(edTotalRecebido, "Total Recebido:", "edTotalRecebido", 2, 2, false);
    edit(MaskEditDataRecebimento, "Data Recebimento:", "MaskEditDataRecebimento", 3, 0, false);
    MaskEditDataRecebimento->setInputMask(QStringLiteral("99/99/9999;_"));
    MaskEditDataRecebimento->setAlignment(Qt::AlignLeft);

    mmObs = new QPlainTextEdit(this);
    mmObs->setObjectName(QStringLiteral("mmObs"));
    MontarRodape(raiz, grade, 4, mmObs, *dados.Ini);

    // The sums, the date, the observations and the surcharge below are read from the opened
    // settlement, so nothing may be shown before this call.
    Dados->Abrir();
    EditTotalParcelas->setText(talvex::finance::TextoMoeda(Dados->soma_total_parcelas));
    EditTotalReceber->setText(talvex::finance::TextoMoeda(Dados->soma_total_receber));
    EditTotalMulta->setText(talvex::finance::TextoMoeda(Dados->soma_total_multa));
    MaskEditDataRecebimento->setText(Dados->DataRecebimento.toString(QStringLiteral("dd/MM/yyyy")));
    mmObs->setPlainText(Dados->Observacoes());
    // The surcharge starts from the settlement's own value and the discount from zero. The
    // received amount stays blank until a means is chosen, whose handler fills it.
    EditTotalAcrescimo->setText(fixoQuitar(Dados->total_acrescimo));
    EditTotalDesconto->setText(fixoQuitar(Currency()));
    talvex::finance::LimitarObservacoes(mmObs);

    connect(RadioGroupTipoPagamento, &QButtonGroup::idClicked, this,
            &TfrmQuitarContReceber::RadioGroupTipoPagamentoClick);
    // Discount and surcharge share one handler because AlterarDescontoAcrescimo takes both texts
    // together, whichever edit was left.
    connect(EditTotalDesconto, &QLineEdit::editingFinished, this, [this] { EditTotalDescontoExit(); });
    connect(EditTotalAcrescimo, &QLineEdit::editingFinished, this, [this] { EditTotalDescontoExit(); });
    connect(edTotalRecebido, &QLineEdit::editingFinished, this, [this] { edTotalRecebidoExit(); });
    connect(BitBtnCH, &QPushButton::clicked, this, &TfrmQuitarContReceber::BitBtnCHClick);
    connect(BitBtnCalculadora, &QPushButton::clicked, this, &TfrmQuitarContReceber::BitBtnCalculadoraClick);
    connect(BitBtnPagar, &QPushButton::clicked, this, &TfrmQuitarContReceber::BitBtnPagarClick);
}

// m_encerrado is still false here when the dialog is destroyed without passing through podeSair or
// Concluir; the open settlement is then rolled back.
TfrmQuitarContReceber::~TfrmQuitarContReceber() {
    if (!m_encerrado && Dados)
        Dados->Desistir();
}

void TfrmQuitarContReceber::Desistir() {
    Dados->Desistir();
}

// Like the three setters after it, this only stores one part. The received amount itself changes
// when edTotalRecebidoExit runs after the split dialog.
void TfrmQuitarContReceber::SetTotalDinheiro(double v) {
    Dados->TotalDinheiro = v;
}
void TfrmQuitarContReceber::SetTotalCheque(double v) {
    Dados->TotalCheque = v;
}
void TfrmQuitarContReceber::SetTotalCartaoDebito(double v) {
    Dados->TotalCartaoDebito = v;
}
void TfrmQuitarContReceber::SetTotalCartaoCredito(double v) {
    Dados->TotalCartaoCredito = v;
}

// Rewrites only the three amounts that can be edited; the sums above them keep what the
// constructor put there.
void TfrmQuitarContReceber::mostrarValores() {
    edTotalRecebido->setText(fixoQuitar(Dados->total_recebido));
    EditTotalDesconto->setText(fixoQuitar(Dados->total_desconto));
    EditTotalAcrescimo->setText(fixoQuitar(Dados->total_acrescimo));
}

void TfrmQuitarContReceber::RadioGroupTipoPagamentoClick(int meio) {
    if (!MarcarMeio(
            meio, [this](int m) { return Dados->EscolherMeio(m); }, [this] { return Dados->Meio; }))
        return;
    edTotalRecebido->setFocus();
    // The list is filled at the first choice of means that finds the accounts open. The count test
    // stops a second filling, so changing the means later keeps the account already picked.
    if (Dados->Contas().Active() && DBLookupComboBox1->count() == 0) {
        talvex::finance::PreencherContas(DBLookupComboBox1, Dados->Contas());
    }
    // Means 1 and the integrated one are left out because their dialogs can still change the
    // amount; each shows it afterwards by its own path below.
    if (meio != 1 && meio != talvex::finance::kMeioIntegrado)
        edTotalRecebido->setText(fixoQuitar(Dados->total_recebido));
    if (meio == 1)
        BitBtnCHClick();
    if (meio == talvex::finance::kMeioIntegrado) {
        {
            // The block ends the split dialog's life before its result is taken over.
            TfrmRecIntegrado partes(m_tela.Dados->Quitacao(), m_tela.Usuario, this, this);
            partes.exec();
        }
        // The split's total is the received amount at once, as if the operator had left the edit.
        edTotalRecebidoExit();
        edTotalRecebido->setFocus();
    }
}

void TfrmQuitarContReceber::BitBtnCHClick() {
    if (Dados->Meio != 1)
        return;
    {
        // The cheque dialog works on the same settlement object, so total_recebido is read again
        // once it has closed.
        TfrmChContReceberCliente cheques(m_tela.Dados->Quitacao(), m_tela.Usuario, *Dados, this);
        cheques.exec();
    }
    edTotalRecebido->setText(fixoQuitar(Dados->total_recebido));
    (edTotalRecebido->isEnabled() ? edTotalRecebido : MaskEditDataRecebimento)->setFocus();
}

void TfrmQuitarContReceber::BitBtnCalculadoraClick() {
    talvex::finance::AbrirCalculadora(*m_tela.Dados->Dados().Ini);
}

bool TfrmQuitarContReceber::EditTotalDescontoExit() {
    const QString erro =
        Dados->AlterarDescontoAcrescimo(EditTotalDesconto->text(), EditTotalAcrescimo->text());
    // An empty text means accepted. The wording of a refusal picks the edit to return to: a
    // message containing "acréscimo" leads to the surcharge, any other to the discount. Rewording
    // the messages in QuitacaoReceber therefore moves the focus.
    if (!erro.isEmpty()) {
        ShowMessage(erro);
        (erro.contains(QStringLiteral("acréscimo")) ? EditTotalAcrescimo : EditTotalDesconto)->setFocus();
        return false;
    }
    mostrarValores();
    return true;
}

bool TfrmQuitarContReceber::edTotalRecebidoExit() {
    const QString erro = Dados->AlterarRecebido(edTotalRecebido->text());
    // This one message is recognised by its exact text and must stay equal to the one
    // AlterarRecebido returns. In this case the edit is left as typed and takes the focus back.
    if (erro == QStringLiteral("Informe o Total Recebido!")) {
        ShowMessage(erro);
        edTotalRecebido->setFocus();
        return false;
    }
    edTotalRecebido->setText(fixoQuitar(Dados->total_recebido));
    // For any other message the settlement's values are already back in the edits when it appears,
    // so the focus is not pulled back.
    if (!erro.isEmpty()) {
        mostrarValores();
        ShowMessage(erro);
        return false;
    }
    return true;
}

void TfrmQuitarContReceber::RestaurarValores() {
    // The object is restored first, since mostrarValores only copies what it holds.
    Dados->RestaurarValores();
    mostrarValores();
}

void TfrmQuitarContReceber::BitBtnPagarClick() {
    // Checked before the question, because answering "no" to it gives up the whole settlement,
    // cheques included.
    if (!ConferirMeioEConta(Dados->Meio, Dados->CodCC, [this] { return Dados->PrecisaConta(); }))
        return;
    if (!Confirmado())
        return;
    // The amounts are not gathered here: each edit handed its own over when it was left. Only the
    // date, the observations, cut to 100 characters, and the check box remain to be copied.
    Dados->DataRecebimento = QDate::fromString(MaskEditDataRecebimento->text(), QStringLiteral("dd/MM/yyyy"));
    Dados->Obs = mmObs->toPlainText().left(100);
    Dados->LancamentoUnico = CheckBoxCCUnico->isChecked();
    // The receipt command runs only after a commit. The search also runs when the instalments were
    // changed elsewhere, so the list shows their present state.
    Concluir([this] { Dados->Efetuar(); }, [this] { m_tela.BitBtnCompClick(); },
             [this] { m_tela.PesquisarRecebimentos(); });
}
