/*
 * Edits receipts on a page whose controls are bound to DSVcto, while RecAvulso does the inserting,
 * changing, saving and instalment calculation. TabSheetAvShow opens the data before the page is
 * used and TabSheetAvHide closes it. Handlers carry out a step, often through PassoAvulso, which
 * reports whether it went through, and then let estado switch the buttons and the navigator
 * between browsing and editing. During the calculation callbacks show an instalment to the
 * operator and can offer an entry in a bank account.
 */
#include "finance/frm_rec_avulso.h"

#include "finance/frm_cc.h"
#include "finance/grade_avulso.h"
#include "finance/rec_avulso.h"
#include "finance/recebimentos.h"
#include "fiscaltables/tela_comum.h"
#include "platform/base/dialogs.h"
#include "platform/base/eruve_exception.h"
#include "platform/db/connection.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/db_controls.h"

#include <QDialog>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

using talvex::finance::RecAvulso;
using talvex::finance::RespostaParcela;

// dados is kept by reference, here and for the bound controls, so it must outlive the page.
TfrmRecAvulso::TfrmRecAvulso(talvex::finance::TRecebimentos& dados, const QString& usuario, QWidget* parent)
    : QWidget(parent), Avulso(std::make_unique<RecAvulso>(dados, usuario)), m_dados(dados) {
    setObjectName(QStringLiteral("TabSheetAv"));
    auto* l = new QVBoxLayout(this);
    auto* receita = new QGroupBox(QStringLiteral("Receita"), this);
    l->addWidget(receita);
    talvex::finance::GradeAvulso g(receita, dados.DSVcto());
    auto editor = [&](TDBEdit*& e, const char* nome, const char* campo, const char* rotulo, int largura = 1) {
        // The labels hold accented letters and are read as UTF-8; object and column names are
        // plain ASCII, for which Latin-1 gives the same text.
        e = g.Editor(QString::fromLatin1(nome), QString::fromLatin1(campo), QString::fromUtf8(rotulo),
                     largura);
    };
    auto lista = [&](TDBLookupComboBox*& c, TDataSource* fonte, const char* chave, const char* mostra,
                     const char* rotulo, int largura) {
        c = g.Lista(fonte, QString::fromLatin1(chave), QString::fromLatin1(mostra), QString::fromUtf8(rotulo),
                    largura);
    };
    editor(DBEdit3, "DBEdit3", "CODCLI", "Cód. Cli.:");
    lista(DBLookupComboBox1, dados.DSCadCli(), "CODCLI", "RAZAOSOC", "Razão Social do Cliente:", 2);
    editor(DBEdit5, "DBEdit5", "DATA", "Emissão:");
    editor(DBEdit6, "DBEdit6", "VCTO", "Vencimento:");
    editor(DBEdit7, "DBEdit7", "VALOR", "Valor:");
    editor(DBEdit8, "DBEdit8", "CODREC_AVULSO", "Cód. Avulso:");
    // The record's own code is shown but cannot be typed over; looking one up is done through
    // Edit2.
    DBEdit8->Binding().SetReadOnly(true);
    editor(DBEdit4, "DBEdit4", "NF", "N° DOC/NF:");
    DBComboBox1 = g.TipoPagamento(
        {QStringLiteral("BOLETO"), QStringLiteral("DEPÓSITO"), QStringLiteral("EM CARTEIRA"), QString()});
    editor(DBEdit9, "DBEdit9", "DESCRICAO", "Descrição do Recebimento:", 3);
    editor(DBEdit58, "DBEdit58", "CODDEPTO", "Cód. Depto:");
    lista(DBLookupComboBox5, dados.DSCadDepto(), "CODDEPTO", "DESCRICAO", "Departamento:", 2);
    editor(DBEdit67, "DBEdit67", "N_PARC", "Nº de Parcelas:");
    editor(DBEdit69, "DBEdit69", "DIAVCTO", "Dia Vcto:");
    g.Quebra();
    editor(DBEdit56, "DBEdit56", "OBS", "Observações:", 3);
    editor(DBEdit20, "DBEdit20", "LINHA_DIGITAVEL", "Linha Digitável:", 3);
    g.Terminar(DBEdit5, DBEdit6);

    auto* baixo = new QHBoxLayout;
    l->addLayout(baixo);
    baixo->addWidget(new QLabel(QStringLiteral("Consulta Cod. Avulso:"), this));
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    baixo->addWidget(Edit2);
    DBNavigator1 = new talvex::fiscal::TDBNavegador(dados.DSVcto(), this);
    baixo->addWidget(DBNavigator1);
    baixo->addStretch();

    // Has to come before the shortcut and estado below, which use the page's buttons.
    talvex::finance::BotoesDaTela(this, this, l);
    // "&Excluir" is the page's cancel button.
    auto* esc =
        new QShortcut(QKeySequence(Qt::Key_Escape), this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    // click() does nothing on a disabled button, so Esc deletes only when "&Excluir" could be
    // pressed. The shortcut's context limits it to focus inside this page.
    connect(esc, &QShortcut::activated, BitBtnExcluir, &QPushButton::click);
    // A key in the means box while editing puts the box's text, upper case, into the record.
    connect(DBComboBox1, &QComboBox::editTextChanged, this, [this](const QString& t) {
        // The text also changes when another record is shown; outside editing nothing may be
        // written to it.
        if (!Avulso->Editando())
            return;
        // Works in two passes: typing "boleto" sets the text to "BOLETO", which emits the signal
        // again, and the second pass writes the field. A text equal to the field is not written,
        // so merely showing the record's value changes nothing.
        const QString m = t.toUpper();
        if (m != t)
            DBComboBox1->setEditText(m);
        else if (m != m_dados.ZTVcto().FieldByName(QStringLiteral("TIPOPAGTO")).AsString())
            m_dados.ZTVcto().FieldByName(QStringLiteral("TIPOPAGTO")).SetAsString(m);
    });
    Avulso->AposParcela = [this](TDBQuery& q) { lancamentoConta(q); };
    // The casts give the braced list a single element type, which the loop needs to deduce it.
    for (QWidget* w : {static_cast<QWidget*>(Edit2), static_cast<QWidget*>(DBEdit3),
                       static_cast<QWidget*>(DBLookupComboBox1)})
        w->installEventFilter(this);
    estado(false);
}

TfrmRecAvulso::~TfrmRecAvulso() = default;

bool TfrmRecAvulso::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::FocusIn) {
        // Emptied on entry, so a code left from an earlier lookup is not searched again when the
        // operator just passes through.
        if (o == Edit2)
            Edit2->clear();
        else if (o == DBLookupComboBox1)
            DBLookupComboBox1Enter();
    } else if (e->type() == QEvent::FocusOut) {
        if (o == Edit2)
            Edit2Exit();
        else if (o == DBEdit3)
            DBEdit3Exit();
    }
    // The filter only listens: the event goes on, so the edits still handle their focus as usual.
    return QWidget::eventFilter(o, e);
}

void TfrmRecAvulso::estado(bool editando) {
    talvex::finance::EstadoAvulso(
        {BitBtnIncluir, BitBtnSalvar, BitBtnAlterar, BitBtnExcluir, BitBtnCalcParc, BitBtnDUPLICA},
        DBNavigator1, editando);
}

void TfrmRecAvulso::TabSheetAvShow() {
    talvex::finance::PassoAvulso([this] {
        // The day is copied again before each step that uses it, so RecAvulso works with the
        // present m_dados.Hoje and not the one of an earlier showing.
        Avulso->Hoje = m_dados.Hoje;
        Avulso->Abrir();
    });
    // Runs whether or not opening went through, so the page starts with its browsing buttons
    // either way.
    estado(false);
}

void TfrmRecAvulso::TabSheetAvHide() {
    // The data is closed before AoSair runs, so the hook finds the page already at rest.
    Avulso->Fechar();
    if (AoSair)
        AoSair();
}

void TfrmRecAvulso::BitBtnIncluirClick() {
    const bool feito = talvex::finance::PassoAvulso([this] {
        Avulso->Hoje = m_dados.Hoje;
        Avulso->Incluir();
    });
    // After a failed step neither the focus nor the buttons change, and the page stays as it was
    // before the click.
    if (!feito)
        return;
    DBEdit3->setFocus();
    estado(true);
}

void TfrmRecAvulso::BitBtnAlterarClick() {
    Avulso->Alterar();
    // Alterar returns nothing here, so Editando tells whether the record really went into editing.
    if (!Avulso->Editando())
        return;
    DBEdit3->setFocus();
    estado(true);
    // Must follow estado(true), which sets the whole group of buttons and would undo it.
    BitBtnDUPLICA->setEnabled(false);
}

void TfrmRecAvulso::BitBtnSalvarClick() {
    talvex::finance::SalvarAvulso(*Avulso, [this](bool e) { estado(e); });
}

void TfrmRecAvulso::BitBtnExcluirClick() {
    // Refused, it is rolled back whole: the row and its movements are all still there.
    talvex::finance::ExcluirAvulso(*Avulso,
                                   QStringLiteral("Tem certeza que deseja excluir este recebimento avulso?"));
}

void TfrmRecAvulso::BitBtnCalcParcClick() {
    const bool feito = talvex::finance::PassoAvulso([this] {
        Avulso->Hoje = m_dados.Hoje;
        Avulso->CalcularParcelas([this](TDataSource* fonte, int parcela, bool ultima) {
            // Every showing starts as "stop": the window frame stops the plan as "&Cancelar Parcelas" does.
            cancelaparc = 1;
            const RespostaParcela r = TfrmAltVctoRecAvulso::Mostrar(fonte, parcela, ultima, this);
            // Only rpCancelar leaves the flag at 1; any other answer clears it. It is set again
            // before the next instalment is shown.
            cancelaparc = r == RespostaParcela::rpCancelar ? 1 : 0;
            return r;
        });
    });
    if (!feito) {
        // A calculation that did not go through may leave the record in editing or not, so the
        // buttons follow what Avulso reports.
        estado(Avulso->Editando());
        return;
    }
    estado(false);
    // These two depart from the plain browsing state and so come after estado(false): once
    // calculated, the record can be duplicated but not calculated again.
    BitBtnCalcParc->setEnabled(false);
    BitBtnDUPLICA->setEnabled(true);
}

void TfrmRecAvulso::lancamentoConta(TDBQuery& q) {
    // The means of the instalment's row decides whether the question is asked at all; for the
    // others the calculation goes on without a prompt.
    if (!RecAvulso::PedeLancamentoConta(q.FieldByName(QStringLiteral("TIPOPAGTO")).AsString()))
        return;
    if (MessageDlg(QStringLiteral("Incluir lançamento em Conta Bancária?"), mtConfirmation, {mbYes, mbNo}) !=
        mrYes)
        return;
    // Places the customer table on the instalment's customer before the accounts screen opens.
    m_dados.ZTCadCli().Locate(QStringLiteral("CODCLI"), q.FieldByName(QStringLiteral("CODCLI")).Value());
    // An installed hook replaces the dialog below. Without it the accounts open modally, and the
    // calculation waits until they are closed.
    if (AbrirContas) {
        AbrirContas(this);
        return;
    }
    QDialog janela(this);
    janela.setWindowTitle(QStringLiteral("Contas"));
    auto* l = new QVBoxLayout(&janela);
    l->addWidget(new TfrmCC(&janela));
    janela.resize(1000, 600);
    janela.exec();
}

void TfrmRecAvulso::BitBtnDUPLICAClick() {
    talvex::finance::DuplicarAvulso(*Avulso, m_dados.Hoje, [this](bool e) { estado(e); });
}

void TfrmRecAvulso::DBEdit3Exit() {
    // Only a blank code while editing calls for the customer chooser; spaces alone count as blank.
    if (!Avulso->Editando() || !DBEdit3->text().trimmed().isEmpty())
        return;
    if (OnEscolherCliente)
        OnEscolherCliente(this);
}

void TfrmRecAvulso::DBLookupComboBox1Enter() {
    if (!Avulso->Editando())
        return;
    // A customer registered meanwhile becomes visible.
    talvex::finance::MostrarNaLista(m_dados.ZTCadCli(), QStringLiteral("CODCLI"),
                                    m_dados.ZTVcto().FieldByName(QStringLiteral("CODCLI")).Value(),
                                    *m_dados.Dados().ZConnectionDB);
}

bool TfrmRecAvulso::ReceberCliente(int codCli) {
    // Outside editing there is no record to take the code, and zero or a negative number is no
    // customer; the caller gets false and nothing is written.
    if (!Avulso->Editando() || codCli <= 0)
        return false;
    // Written first, because DBLookupComboBox1Enter reads the code back from this field to bring
    // the customer into the list.
    m_dados.ZTVcto().FieldByName(QStringLiteral("CODCLI")).SetAsInteger(codCli);
    DBLookupComboBox1Enter();
    return true;
}

void TfrmRecAvulso::Edit2Exit() {
    if (Avulso->Editando() || Edit2->text().isEmpty())
        return;
    bool achou = false;
    // A failed step leaves achou false, so returning here keeps "Código não encontrado!" for
    // lookups that ran and found nothing.
    if (!talvex::finance::PassoAvulso([&] { achou = Avulso->ConsultarCodigo(Edit2->text()); }))
        return;
    if (!achou)
        ShowMessage(QStringLiteral("Código não encontrado!"));
    // Coming back empties Edit2 through the event filter. Leaving it again with nothing typed
    // stops at the first test, so the operator is not held in the field.
    Edit2->setFocus();
}
