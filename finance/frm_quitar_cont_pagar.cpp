#include "finance/frm_quitar_cont_pagar.h"

#include "data/tdm.h"
#include "finance/caixa.h"
#include "finance/finance_exceptions.h"
#include "finance/frm_cheques.h"
#include "finance/frm_rec_integrado.h"
#include "finance/quitacao.h"
#include "finance/quitar_pagar.h"
#include "finance/quitar_receber.h"
#include "fiscaltables/tela_comum.h"
#include "platform/base/dialogs.h"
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
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QVBoxLayout>

using talvex::finance::QuitacaoPagar;

namespace {

QString fixoPagar(const Currency& v) {
    return talvex::finance::DuasCasas(v);
}

// The observations are typed upper-case and Enter pays.
class MemoObsPagar : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;
    std::function<void()> AoConfirmar;

protected:
    void keyPressEvent(QKeyEvent* e) override {
        if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && AoConfirmar) {
            AoConfirmar();
            return;
        }
        const QString t = e->text();
        if (t.size() == 1 && t.at(0) >= QLatin1Char('a') && t.at(0) <= QLatin1Char('z')) {
            insertPlainText(t.toUpper());
            return;
        }
        QPlainTextEdit::keyPressEvent(e);
    }
};

} // namespace

TfrmQuitarContPagar::TfrmQuitarContPagar(Tdm& dados, const QString& usuario, const QList<int>& parcelas,
                                         QWidget* parent)
    : QDialog(parent), m_dm(dados), m_usuario(usuario) {
    setWindowTitle(QStringLiteral("Pagamento"));
    setObjectName(QStringLiteral("frmQuitarContPagar"));
    Dados = std::make_unique<QuitacaoPagar>(*dados.ZConnectionDB, *dados.Ini, usuario, parcelas);

    auto* raiz = new QVBoxLayout(this);
    GroupTipoPagamento = new QGroupBox(QStringLiteral("Opções de Pagamento"), this);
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
    edit(DBEdit2, "Valor Parcela:", "DBEdit2", 0, 0, true);
    edit(DBEdit7, "Vcto:", "DBEdit7", 0, 2, true);
    edit(DBEdit9, "Multa R$:", "DBEdit9", 1, 0, false);
    edit(DBEdit6, "Desconto R$:", "DBEdit6", 1, 2, false);
    edit(Edit1, "Total a Pagar:", "Edit1", 2, 0, true);
    edit(DBEdit1, "Valor Pago:", "DBEdit1", 2, 2, false);
    edit(DBEdit5, "Data Pagamento:", "DBEdit5", 3, 0, false);
    DBEdit5->setInputMask(QStringLiteral("99/99/9999;_"));
    DBEdit5->setAlignment(Qt::AlignLeft);
    DBEdit7->setAlignment(Qt::AlignLeft);

    grade->addWidget(new QLabel(QStringLiteral("Selecione a Conta:"), this), 4, 0);
    DBLookupComboBox1 = new QComboBox(this);
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    DBLookupComboBox1->setMinimumWidth(300);
    grade->addWidget(DBLookupComboBox1, 4, 1, 1, 2);
    CheckBoxCCUnico = new QCheckBox(QStringLiteral("Lançamento único"), this);
    grade->addWidget(CheckBoxCCUnico, 4, 3);

    raiz->addWidget(new QLabel(QStringLiteral("Observações:"), this));
    auto* memo = new MemoObsPagar(this);
    DBMemoOBS = memo;
    DBMemoOBS->setObjectName(QStringLiteral("DBMemoOBS"));
    DBMemoOBS->setMaximumHeight(70);
    memo->AoConfirmar = [this] { BitBtnPagarClick(); };
    raiz->addWidget(DBMemoOBS);

    auto* botoes = new QHBoxLayout;
    raiz->addLayout(botoes);
    BitBtnCH = new QPushButton(QStringLiteral("&Cheques"), this);
    BitBtnCH->setToolTip(QStringLiteral("Adicionar Cheque"));
    BitBtnCalculadora = new QPushButton(QStringLiteral("="), this);
    BitBtnCalculadora->setToolTip(QStringLiteral("Calculadora"));
    BitBtnCalculadora->setVisible(!talvex::finance::ProgramaCalculadora(*dados.Ini).isEmpty());
    BitBtnPagar = new QPushButton(QStringLiteral("&Efetuar Pagamento"), this);
    botoes->addWidget(BitBtnCH);
    botoes->addWidget(BitBtnCalculadora);
    botoes->addStretch();
    botoes->addWidget(BitBtnPagar);

    Dados->Abrir();
    const auto& p = Dados->Atual();
    DBEdit2->setText(fixoPagar(p.Valor));
    DBEdit7->setText(p.Vcto.date().toString(QStringLiteral("dd/MM/yyyy")));
    if (p.DataPagto.isValid())
        DBEdit5->setText(p.DataPagto.toString(QStringLiteral("dd/MM/yyyy")));
    DBMemoOBS->setPlainText(p.Obs);
    Edit1->setText(talvex::finance::TextoMoeda(Dados->total_pagar));
    mostrarValores();
    // With several rows each pays what it owes: only the date, the observations and the means stay.
    if (Dados->Quantidade() > 1)
        for (QLineEdit* e : {DBEdit1, DBEdit6, DBEdit9})
            e->setEnabled(false);
    Dados->AbrirContas();
    TDBQuery& c = Dados->Contas();
    for (c.First(); !c.Eof(); c.Next())
        DBLookupComboBox1->addItem(c.FieldByName(QStringLiteral("TITULAR")).AsString() +
                                       QStringLiteral("  ") +
                                       c.FieldByName(QStringLiteral("nomeBanco")).AsString(),
                                   c.FieldByName(QStringLiteral("CODCC")).AsInteger());
    DBLookupComboBox1->setCurrentIndex(-1);
    // The observations go into a column of 100 characters.
    connect(DBMemoOBS, &QPlainTextEdit::textChanged, this, [this] {
        const QString t = DBMemoOBS->toPlainText();
        if (t.size() > 100) {
            const QSignalBlocker bloqueio(DBMemoOBS);
            DBMemoOBS->setPlainText(t.left(100));
            DBMemoOBS->moveCursor(QTextCursor::End);
        }
        Dados->Atual().Obs = DBMemoOBS->toPlainText();
    });

    connect(RadioGroupTipoPagamento, &QButtonGroup::idClicked, this,
            &TfrmQuitarContPagar::RadioGroupTipoPagamentoClick);
    connect(DBEdit1, &QLineEdit::editingFinished, this, [this] { DBEdit1Exit(); });
    connect(DBEdit6, &QLineEdit::editingFinished, this, [this] { DBEdit6Exit(); });
    connect(DBEdit9, &QLineEdit::editingFinished, this, [this] { DBEdit9Exit(); });
    connect(BitBtnCH, &QPushButton::clicked, this, &TfrmQuitarContPagar::BitBtnCHClick);
    connect(BitBtnCalculadora, &QPushButton::clicked, this, &TfrmQuitarContPagar::BitBtnCalculadoraClick);
    connect(BitBtnPagar, &QPushButton::clicked, this, &TfrmQuitarContPagar::BitBtnPagarClick);
    GroupTipoPagamento->setFocus();
}

TfrmQuitarContPagar::~TfrmQuitarContPagar() {
    if (!m_encerrado && Dados)
        Dados->Desistir();
}

void TfrmQuitarContPagar::mostrarValores() {
    const auto& p = Dados->Atual();
    DBEdit1->setText(fixoPagar(p.ValorPago));
    DBEdit6->setText(fixoPagar(p.DescValor));
    DBEdit9->setText(fixoPagar(p.Multa));
}

void TfrmQuitarContPagar::RadioGroupTipoPagamentoClick(int meio) {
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
    if (meio == talvex::finance::kMeioIntegrado) {
        // The paid value starts from the cheques already saved; the split adds its cash and card parts. It
        // opens before the paid value takes the focus, so that leaving that edit cannot undo the split.
        TfrmPagIntegrado partes(m_dm, m_usuario, *Dados, this);
        partes.exec();
    }
    mostrarValores();
    (Dados->Quantidade() == 1 ? DBEdit1 : DBEdit5)->setFocus();
    if (meio == 1)
        BitBtnCHClick();
}

void TfrmQuitarContPagar::BitBtnCHClick() {
    if (Dados->Meio != 1)
        return;
    {
        TfrmChContPagarCliente cheques(m_dm, m_usuario, *Dados, this);
        cheques.exec();
    }
    mostrarValores();
    (DBEdit1->isEnabled() ? DBEdit1 : DBEdit5)->setFocus();
}

void TfrmQuitarContPagar::BitBtnCalculadoraClick() {
    const QString programa = talvex::finance::ProgramaCalculadora(*m_dm.Ini);
    // Started as a program of its own, never through a shell.
    if (!programa.isEmpty() && !QProcess::startDetached(programa, {}))
        ShowMessage(QStringLiteral("Não foi possível abrir a calculadora: ") + programa);
}

bool TfrmQuitarContPagar::DBEdit1Exit() {
    if (!Dados->AlterarValorPago(DBEdit1->text())) {
        ShowMessage(QStringLiteral("Digite o valor pago!"));
        DBEdit1->setFocus();
        return false;
    }
    mostrarValores();
    return true;
}

bool TfrmQuitarContPagar::DBEdit6Exit() {
    const std::optional<Currency> d = talvex::finance::ValorDigitado(DBEdit6->text());
    Dados->AlterarDesconto(d ? *d : Currency());
    mostrarValores();
    return true;
}

bool TfrmQuitarContPagar::DBEdit9Exit() {
    const std::optional<Currency> m = talvex::finance::ValorDigitado(DBEdit9->text());
    Dados->AlterarMulta(m ? *m : Currency());
    mostrarValores();
    return true;
}

void TfrmQuitarContPagar::BitBtnPagarClick() {
    if (Dados->Meio < 0) {
        ShowMessage(QStringLiteral("Selecione o tipo de pagamento!"));
        GroupTipoPagamento->setFocus();
        return;
    }
    Dados->CodCC = DBLookupComboBox1->currentIndex() >= 0 ? DBLookupComboBox1->currentData().toInt() : 0;
    if (Dados->PrecisaConta() && Dados->CodCC <= 0) {
        ShowMessage(QStringLiteral("Selecione uma Conta!"));
        DBLookupComboBox1->setFocus();
        return;
    }
    const QString data = DBEdit5->text();
    QDate dia;
    if (data.contains(QRegularExpression(QStringLiteral("\\d")))) {
        dia = QDate::fromString(data, QStringLiteral("dd/MM/yyyy"));
        if (!dia.isValid()) {
            ShowMessage(QStringLiteral("Informe uma data de pagamento válida!"));
            DBEdit5->setFocus();
            return;
        }
    }
    if (MessageDlg(QStringLiteral("Confirma pagamento?"), mtConfirmation, {mbYes, mbNo}) != mrYes) {
        Dados->Desistir();
        m_encerrado = true;
        close();
        return;
    }
    Dados->Atual().DataPagto = dia;
    Dados->Atual().Obs = DBMemoOBS->toPlainText().left(100);
    Dados->LancamentoUnico = CheckBoxCCUnico->isChecked();
    {
        talvex::fiscal::Ampulheta espera;
        try {
            Dados->Efetuar();
        } catch (const talvex::finance::EParcelaAlterada& e) {
            // Paid elsewhere meanwhile: nothing of this one is kept; the list shows what is there now.
            m_encerrado = true;
            ShowMessage(e.Message());
            if (OnAtualizar)
                OnAtualizar();
            close();
            return;
        } catch (const ERUVeException& e) {
            // Rolled back to the confirmation: the dialog stays open with what was typed.
            ShowMessage(QStringLiteral("Erro: ") + e.Message());
            return;
        }
    }
    m_encerrado = true;
    if (OnRecibo)
        OnRecibo();
    if (OnAtualizar)
        OnAtualizar();
    accept();
}

bool TfrmQuitarContPagar::podeSair() {
    if (m_encerrado)
        return true;
    if (MessageDlg(QStringLiteral("Sair e NÃO Efetuar Pagamento?"), mtConfirmation, {mbYes, mbNo}) != mrYes)
        return false;
    Dados->Desistir();
    m_encerrado = true;
    return true;
}

void TfrmQuitarContPagar::reject() {
    if (podeSair())
        QDialog::reject();
}

void TfrmQuitarContPagar::closeEvent(QCloseEvent* e) {
    if (!podeSair()) {
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}
