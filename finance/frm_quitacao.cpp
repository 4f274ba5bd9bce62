/*
 * Carries the course shared by paying and receiving, from laying out the means and the foot of the
 * dialog to settling or leaving. Subclasses pass lambdas around their own settlement object, so no
 * amount is handled here. Their pay handlers call ConferirMeioEConta, then Confirmado, then
 * Concluir. Once m_encerrado is set, closing asks nothing and the subclass destructors roll
 * nothing back.
 */
#include "finance/frm_quitacao.h"

#include "finance/finance_exceptions.h"
#include "finance/tela_contas.h"
#include "platform/base/dialogs.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

TfrmQuitacao::TfrmQuitacao(const Textos& textos, QWidget* parent) : QDialog(parent), m_textos(textos) {}

QGridLayout* TfrmQuitacao::MontarTopo(QVBoxLayout* raiz) {
    GroupTipoPagamento = new QGroupBox(m_textos.Opcoes, this);
    RadioGroupTipoPagamento = talvex::finance::MontarMeios(GroupTipoPagamento);
    raiz->addWidget(GroupTipoPagamento);
    auto* grade = new QGridLayout;
    raiz->addLayout(grade);
    return grade;
}

void TfrmQuitacao::MontarRodape(QVBoxLayout* raiz, QGridLayout* grade, int linha, QPlainTextEdit* obs,
                                TCustomIniFile& ini) {
    DBLookupComboBox1 = talvex::finance::MontarLinhaDaConta(this, grade, linha, CheckBoxCCUnico);
    raiz->addWidget(new QLabel(QStringLiteral("Observações:"), this));
    obs->setMaximumHeight(70);
    raiz->addWidget(obs);
    const auto botoes = talvex::finance::MontarBotoesQuitacao(this, raiz, ini, m_textos.Confirmar);
    BitBtnCH = botoes.Cheques;
    BitBtnCalculadora = botoes.Calculadora;
    BitBtnPagar = botoes.Confirmar;
}

bool TfrmQuitacao::MarcarMeio(int meio, const std::function<bool(int)>& escolher,
                              const std::function<int()>& meioAtual) {
    // Starts false so that an exception, once its message is shown, takes the same path as a plain
    // refusal.
    bool ok = false;
    try {
        ok = escolher(meio);
    } catch (const ERUVeException& e) {
        ShowMessage(e.Message());
    }
    if (!ok) {
        if (meioAtual() < 0)
            ShowMessage(QStringLiteral("Caixa FECHADO\rEfetue a abertura do caixa!"));
        talvex::finance::DesmarcarMeios(RadioGroupTipoPagamento);
        return false;
    }
    // A click has already marked the button; a direct call has not. setChecked does not emit
    // idClicked, so the subclass handler is not entered again.
    if (RadioGroupTipoPagamento->checkedId() != meio)
        RadioGroupTipoPagamento->button(meio)->setChecked(true);
    return true;
}

bool TfrmQuitacao::ConferirMeioEConta(int meio, int& codCC, const std::function<bool()>& precisaConta) {
    if (meio < 0) {
        ShowMessage(m_textos.SemMeio);
        GroupTipoPagamento->setFocus();
        return false;
    }
    // In both subclasses codCC refers to the settlement's own field, so the chosen account is
    // stored even when the check below refuses it.
    codCC = talvex::finance::ContaEscolhida(DBLookupComboBox1);
    if (precisaConta() && codCC <= 0) {
        ShowMessage(QStringLiteral("Selecione uma Conta!"));
        DBLookupComboBox1->setFocus();
        return false;
    }
    return true;
}

bool TfrmQuitacao::Confirmado() {
    if (MessageDlg(m_textos.Pergunta, mtConfirmation, {mbYes, mbNo}) == mrYes)
        return true;
    // The flag goes up before close(), because closeEvent reaches podeSair, which would otherwise
    // ask again and roll back twice.
    Desistir();
    m_encerrado = true;
    close();
    return false;
}

void TfrmQuitacao::Concluir(const std::function<void()>& efetuar, const std::function<void()>& recibo,
                            const std::function<void()>& atualizar) {
    switch (talvex::finance::EfetuarNaTela(efetuar)) {
    case talvex::finance::TFimQuitacao::fqAlterada:
        // Settled elsewhere meanwhile: the list shows what is there now.
        m_encerrado = true;
        atualizar();
        close();
        return;
    case talvex::finance::TFimQuitacao::fqFalhou:
        return; // the dialog stays open with what was typed
    case talvex::finance::TFimQuitacao::fqFeita:
        break;
    }
    // The receipt and the refresh run while the dialog is still open; accept() then makes exec()
    // return Accepted.
    m_encerrado = true;
    recibo();
    atualizar();
    accept();
}

bool TfrmQuitacao::podeSair() {
    if (m_encerrado)
        return true;
    if (MessageDlg(m_textos.Sair, mtConfirmation, {mbYes, mbNo}) != mrYes)
        return false;
    Desistir();
    // QDialog::closeEvent calls reject() in turn, so podeSair runs twice for one close; the flag
    // keeps the second pass silent.
    m_encerrado = true;
    return true;
}

void TfrmQuitacao::reject() {
    if (podeSair())
        QDialog::reject();
}

void TfrmQuitacao::closeEvent(QCloseEvent* e) {
    if (!podeSair()) {
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}
