#include "finance/frm_quitar_cont_receber.h"

#include "data/tdm.h"
#include "finance/caixa.h"
#include "finance/finance_exceptions.h"
#include "finance/frm_cheques.h"
#include "finance/frm_cont_receber.h"
#include "finance/frm_rec_integrado.h"
#include "finance/quitacao.h"
#include "finance/quitar_receber.h"
#include "finance/recebimentos.h"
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

TfrmQuitarContReceber::TfrmQuitarContReceber(Tfrmcontreceber& tela, QWidget* parent)
    : QDialog(parent ? parent : &tela), m_tela(tela) {
    setWindowTitle(QStringLiteral("Recebimento"));
    setObjectName(QStringLiteral("frmQuitarContReceber"));
    Tdm& dados = tela.Dados->Dados();
    Dados = std::make_unique<QuitacaoReceber>(*dados.ZConnectionDB, *dados.Ini, tela.Usuario,
                                              talvex::finance::ParcelasDaLista(*tela.Dados, tela.Selecao()));

    auto* raiz = new QVBoxLayout(this);
    GroupTipoPagamento = new QGroupBox(QStringLiteral("Opções de Recebimento"), this);
    auto* gm = new QGridLayout(GroupTipoPagamento);
    RadioGroupTipoPagamento = new QButtonGroup(GroupTipoPagamento);
    const QStringList meios = talvex::finance::MeiosRecebimento();
    for (int i = 0; i < meios.size(); ++i) {
        auto* r = new QRadioButton(meios.at(i), GroupTipoPagamento);
        RadioGroupTipoPagamento->addButton(r, i);
        gm->addWidget(r, i / 4, i % 4);
    }
    raiz->addWidget(GroupTipoPagamento);

    auto* grade = new QGridLayout;
    raiz->addLayout(grade);
    auto edit = [&](QLineEdit*& e, const char* rotulo, const char* nome, int linha, int coluna,
                    bool leitura) {
        e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        e->setReadOnly(leitura);
        e->setAlignment(Qt::AlignRight);
        grade->addWidget(new QLabel(QString::fromUtf8(rotulo), this), linha, coluna);
        grade->addWidget(e, linha, coluna + 1);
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

    grade->addWidget(new QLabel(QStringLiteral("Selecione a Conta:"), this), 4, 0);
    DBLookupComboBox1 = new QComboBox(this);
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    DBLookupComboBox1->setMinimumWidth(300);
    grade->addWidget(DBLookupComboBox1, 4, 1, 1, 2);
    CheckBoxCCUnico = new QCheckBox(QStringLiteral("Lançamento único"), this);
    grade->addWidget(CheckBoxCCUnico, 4, 3);

    raiz->addWidget(new QLabel(QStringLiteral("Observações:"), this));
    mmObs = new QPlainTextEdit(this);
    mmObs->setObjectName(QStringLiteral("mmObs"));
    mmObs->setMaximumHeight(70);
    raiz->addWidget(mmObs);

    auto* botoes = new QHBoxLayout;
    raiz->addLayout(botoes);
    BitBtnCH = new QPushButton(QStringLiteral("&Cheques"), this);
    BitBtnCH->setToolTip(QStringLiteral("Adicionar Cheque"));
    BitBtnCalculadora = new QPushButton(QStringLiteral("="), this);
    BitBtnCalculadora->setToolTip(QStringLiteral("Calculadora"));
    BitBtnCalculadora->setVisible(!talvex::finance::ProgramaCalculadora(*dados.Ini).isEmpty());
    BitBtnPagar = new QPushButton(QStringLiteral("&Efetuar Recebimento"), this);
    botoes->addWidget(BitBtnCH);
    botoes->addWidget(BitBtnCalculadora);
    botoes->addStretch();
    botoes->addWidget(BitBtnPagar);

    Dados->Abrir();
    EditTotalParcelas->setText(talvex::finance::TextoMoeda(Dados->soma_total_parcelas));
    EditTotalReceber->setText(talvex::finance::TextoMoeda(Dados->soma_total_receber));
    EditTotalMulta->setText(talvex::finance::TextoMoeda(Dados->soma_total_multa));
    MaskEditDataRecebimento->setText(Dados->DataRecebimento.toString(QStringLiteral("dd/MM/yyyy")));
    mmObs->setPlainText(Dados->Observacoes());
    EditTotalAcrescimo->setText(fixoQuitar(Dados->total_acrescimo));
    EditTotalDesconto->setText(fixoQuitar(Currency()));
    // The observations go into a column of 100 characters.
    connect(mmObs, &QPlainTextEdit::textChanged, this, [this] {
        const QString t = mmObs->toPlainText();
        if (t.size() > 100) {
            const QSignalBlocker bloqueio(mmObs);
            mmObs->setPlainText(t.left(100));
            mmObs->moveCursor(QTextCursor::End);
        }
    });

    connect(RadioGroupTipoPagamento, &QButtonGroup::idClicked, this,
            &TfrmQuitarContReceber::RadioGroupTipoPagamentoClick);
    connect(EditTotalDesconto, &QLineEdit::editingFinished, this, [this] { EditTotalDescontoExit(); });
    connect(EditTotalAcrescimo, &QLineEdit::editingFinished, this, [this] { EditTotalDescontoExit(); });
    connect(edTotalRecebido, &QLineEdit::editingFinished, this, [this] { edTotalRecebidoExit(); });
    connect(BitBtnCH, &QPushButton::clicked, this, &TfrmQuitarContReceber::BitBtnCHClick);
    connect(BitBtnCalculadora, &QPushButton::clicked, this, &TfrmQuitarContReceber::BitBtnCalculadoraClick);
    connect(BitBtnPagar, &QPushButton::clicked, this, &TfrmQuitarContReceber::BitBtnPagarClick);
}

TfrmQuitarContReceber::~TfrmQuitarContReceber() {
    if (!m_encerrado && Dados)
        Dados->Desistir();
}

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

void TfrmQuitarContReceber::mostrarValores() {
    edTotalRecebido->setText(fixoQuitar(Dados->total_recebido));
    EditTotalDesconto->setText(fixoQuitar(Dados->total_desconto));
    EditTotalAcrescimo->setText(fixoQuitar(Dados->total_acrescimo));
}

void TfrmQuitarContReceber::RadioGroupTipoPagamentoClick(int meio) {
    bool ok = false;
    try {
        ok = Dados->EscolherMeio(meio);
    } catch (const ERUVeException& e) {
        ShowMessage(e.Message());
    }
    if (!ok) {
        if (Dados->Meio < 0)
            ShowMessage(QStringLiteral("Caixa FECHADO\rEfetue a abertura do caixa!"));
        RadioGroupTipoPagamento->setExclusive(false);
        for (QAbstractButton* b : RadioGroupTipoPagamento->buttons())
            b->setChecked(false);
        RadioGroupTipoPagamento->setExclusive(true);
        return;
    }
    if (RadioGroupTipoPagamento->checkedId() != meio)
        RadioGroupTipoPagamento->button(meio)->setChecked(true);
    edTotalRecebido->setFocus();
    if (Dados->Contas().Active() && DBLookupComboBox1->count() == 0) {
        TDBQuery& c = Dados->Contas();
        for (c.First(); !c.Eof(); c.Next())
            DBLookupComboBox1->addItem(c.FieldByName(QStringLiteral("TITULAR")).AsString() +
                                           QStringLiteral("  ") +
                                           c.FieldByName(QStringLiteral("nomeBanco")).AsString(),
                                       c.FieldByName(QStringLiteral("CODCC")).AsInteger());
        DBLookupComboBox1->setCurrentIndex(-1);
    }
    if (meio != 1 && meio != talvex::finance::kMeioIntegrado)
        edTotalRecebido->setText(fixoQuitar(Dados->total_recebido));
    if (meio == 1)
        BitBtnCHClick();
    if (meio == talvex::finance::kMeioIntegrado) {
        {
            TfrmRecIntegrado partes(m_tela.Dados->Dados(), m_tela.Usuario, this, this);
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
        TfrmChContReceberCliente cheques(m_tela.Dados->Dados(), m_tela.Usuario, *Dados, this);
        cheques.exec();
    }
    edTotalRecebido->setText(fixoQuitar(Dados->total_recebido));
    (edTotalRecebido->isEnabled() ? edTotalRecebido : MaskEditDataRecebimento)->setFocus();
}

void TfrmQuitarContReceber::BitBtnCalculadoraClick() {
    const QString programa = talvex::finance::ProgramaCalculadora(*m_tela.Dados->Dados().Ini);
    // Started as a program of its own, never through a shell.
    if (!programa.isEmpty() && !QProcess::startDetached(programa, {}))
        ShowMessage(QStringLiteral("Não foi possível abrir a calculadora: ") + programa);
}

bool TfrmQuitarContReceber::EditTotalDescontoExit() {
    const QString erro =
        Dados->AlterarDescontoAcrescimo(EditTotalDesconto->text(), EditTotalAcrescimo->text());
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
    if (erro == QStringLiteral("Informe o Total Recebido!")) {
        ShowMessage(erro);
        edTotalRecebido->setFocus();
        return false;
    }
    edTotalRecebido->setText(fixoQuitar(Dados->total_recebido));
    if (!erro.isEmpty()) {
        mostrarValores();
        ShowMessage(erro);
        return false;
    }
    return true;
}

void TfrmQuitarContReceber::RestaurarValores() {
    Dados->RestaurarValores();
    mostrarValores();
}

void TfrmQuitarContReceber::BitBtnPagarClick() {
    if (Dados->Meio < 0) {
        ShowMessage(QStringLiteral("Selecione o tipo de recebimento!"));
        GroupTipoPagamento->setFocus();
        return;
    }
    Dados->CodCC = DBLookupComboBox1->currentIndex() >= 0 ? DBLookupComboBox1->currentData().toInt() : 0;
    if (Dados->PrecisaConta() && Dados->CodCC <= 0) {
        ShowMessage(QStringLiteral("Selecione uma Conta!"));
        DBLookupComboBox1->setFocus();
        return;
    }
    if (MessageDlg(QStringLiteral("Confirma recebimento?"), mtConfirmation, {mbYes, mbNo}) != mrYes) {
        Dados->Desistir();
        m_encerrado = true;
        close();
        return;
    }
    Dados->DataRecebimento = QDate::fromString(MaskEditDataRecebimento->text(), QStringLiteral("dd/MM/yyyy"));
    Dados->Obs = mmObs->toPlainText().left(100);
    Dados->LancamentoUnico = CheckBoxCCUnico->isChecked();
    {
        talvex::fiscal::Ampulheta espera;
        try {
            Dados->Efetuar();
        } catch (const talvex::finance::EParcelaAlterada& e) {
            // Settled elsewhere meanwhile: nothing of this one is kept; the list shows what is there now.
            m_encerrado = true;
            ShowMessage(e.Message());
            m_tela.PesquisarRecebimentos();
            close();
            return;
        } catch (const ERUVeException& e) {
            // Rolled back to the confirmation: the dialog stays open with what was typed.
            ShowMessage(QStringLiteral("Erro: ") + e.Message());
            return;
        }
    }
    m_encerrado = true;
    m_tela.BitBtnCompClick();
    m_tela.PesquisarRecebimentos();
    accept();
}

bool TfrmQuitarContReceber::podeSair() {
    if (m_encerrado)
        return true;
    if (MessageDlg(QStringLiteral("Sair e NÃO Efetuar Recebimento?"), mtConfirmation, {mbYes, mbNo}) != mrYes)
        return false;
    Dados->Desistir();
    m_encerrado = true;
    return true;
}

void TfrmQuitarContReceber::reject() {
    if (podeSair())
        QDialog::reject();
}

void TfrmQuitarContReceber::closeEvent(QCloseEvent* e) {
    if (!podeSair()) {
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}
