/*
 * Two cheque lookup dialogs, one for received and one for issued cheques, share a base that builds
 * the search boxes, the grid and the total. Edit1Change is the single way to search: it adds text
 * and dates to a copy of the fixed origin, lets ConsultaCheques run the list query and then shows
 * the total. The grid reads that same query through m_fonte, so the current grid row and the
 * current record belong together. The query is borrowed, not owned; it is closed when the dialog
 * closes or is destroyed. The received side can also hand its current cheque to the issued-cheques
 * form.
 */
#include "finance/frm_cons_det_pagto.h"

#include "finance/caixa.h"
#include "finance/frm_cheques.h"
#include "platform/base/dialogs.h"
#include "platform/base/eruve_exception.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_model.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

using talvex::finance::ConsultaCheques;
using talvex::finance::FiltroCheques;
using talvex::finance::TLadoCheque;

namespace {

// A date box: unfilled is no bound; filled it must be a date.
bool lerData(QLineEdit* e, const char* nome, QDate& data) {
    const QString t = e->text();
    // Cleared before any test, so an unfilled box also drops a date that the caller's copy of the
    // origin may have carried.
    data = {};
    // The input mask keeps its slashes in text() when nothing is typed, so an isEmpty() test would
    // never see an unfilled box; looking for a digit does.
    if (!t.contains(QRegularExpression(QStringLiteral("[0-9]"))))
        return true;
    // Rejects dates that fit the mask but don't exist: 31/02/2024 gives an invalid QDate and leads
    // to the message.
    data = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
    if (data.isValid())
        return true;
    ShowMessage(QStringLiteral("%1 inválida! Informe o dia, o mês e o ano (dd/mm/aaaa).")
                    .arg(QString::fromUtf8(nome)));
    e->setFocus();
    return false;
}

} // namespace

TfrmConsDetPagtoBase::TfrmConsDetPagtoBase(const talvex::finance::ConsultasQuitacao& dados, TLadoCheque lado,
                                           TDBQuery& lista, const QString& titulo, FiltroCheques origem,
                                           QWidget* parent)
    : QDialog(parent), m_lado(lado), m_origem(std::move(origem)) {
    setWindowTitle(titulo);
    setWindowState(Qt::WindowMaximized);
    // Both objects work on the caller's query: Dados fills it and m_fonte shows it in the grid.
    // The query and the connection must therefore outlive the dialog.
    Dados = std::make_unique<ConsultaCheques>(*dados.ZConnectionDB, lado, lista);
    m_fonte = std::make_unique<TDataSource>(&lista);

    auto* raiz = new QVBoxLayout(this);
    auto* topo = new QGridLayout;
    raiz->addLayout(topo);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    MaskEdit1 = new QLineEdit(this);
    MaskEdit2 = new QLineEdit(this);
    for (QLineEdit* m : {MaskEdit1, MaskEdit2}) {
        m->setInputMask(QStringLiteral("99/99/9999;_"));
        m->setMaximumWidth(110);
    }
    BitBtnRel = new QPushButton(QStringLiteral("Relatório"), this);
    // The hook is looked at once here, so it has to be installed before the dialog is built for
    // the button to be enabled.
    BitBtnRel->setEnabled(static_cast<bool>(ImprimirRelatorio));
    topo->addWidget(new QLabel(QStringLiteral("Pesquisar:"), this), 0, 0);
    topo->addWidget(Edit1, 1, 0);
    topo->addWidget(new QLabel(QStringLiteral("Data inicial:"), this), 0, 1);
    topo->addWidget(MaskEdit1, 1, 1);
    topo->addWidget(new QLabel(QStringLiteral("Data final:"), this), 0, 2);
    topo->addWidget(MaskEdit2, 1, 2);
    topo->addWidget(BitBtnRel, 1, 3);
    topo->setColumnStretch(0, 1);

    DBGrid2 = new TDBGrid(this);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    DBGrid2->SetDataSource(m_fonte.get());
    DBGrid2->SetReadOnly(true);
    DBGrid2->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid2->setAlternatingRowColors(true);
    raiz->addWidget(DBGrid2, 1);

    auto* rodape = new QHBoxLayout;
    raiz->addLayout(rodape);
    rodape->addStretch();
    rodape->addWidget(new QLabel(QStringLiteral("Valor Total:"), this));
    DBEdit1 = new QLineEdit(this);
    DBEdit1->setReadOnly(true);
    DBEdit1->setAlignment(Qt::AlignRight);
    rodape->addWidget(DBEdit1);

    // textEdited comes from typing and not from setText, so writing the upper-case text back
    // doesn't start a second search: "abc" becomes "ABC" with one search per keystroke.
    connect(Edit1, &QLineEdit::textEdited, this, [this](const QString& t) {
        const QString maiusculas = t.toUpper();
        if (maiusculas != t)
            Edit1->setText(maiusculas);
        Edit1Change();
    });
    connect(BitBtnRel, &QPushButton::clicked, this, [this] {
        if (ImprimirRelatorio)
            ImprimirRelatorio(*this);
    });
    // The dates search when editing finishes rather than at each key, so a half-typed date doesn't
    // raise the message.
    connect(MaskEdit1, &QLineEdit::editingFinished, this, [this] { Edit1Change(); });
    connect(MaskEdit2, &QLineEdit::editingFinished, this, [this] { Edit1Change(); });
}

// Covers a dialog destroyed without a close event. Dados is still alive here because members are
// destroyed after this body has run.
TfrmConsDetPagtoBase::~TfrmConsDetPagtoBase() {
    Dados->Lista().Close();
}

bool TfrmConsDetPagtoBase::Edit1Change() {
    // Starts from a fresh copy each time, so m_origem keeps naming the same instalment however
    // often the operator searches.
    FiltroCheques f = m_origem;
    f.Texto = Edit1->text();
    // The || stops at the first bad date, so at most one message appears and the list and total
    // stay as they were.
    if (!lerData(MaskEdit1, "Data inicial", f.Inicial) || !lerData(MaskEdit2, "Data final", f.Final))
        return false;
    try {
        Dados->Pesquisar(f);
    } catch (const ERUVeException& e) {
        ShowMessage(e.Message());
        return false;
    }
    DBEdit1->setText(talvex::finance::DuasCasas(Dados->Total()));
    return true;
}

// Searching here rather than in the constructor lets the derived class set its columns first, and
// fills the list again if a closed dialog is shown once more.
void TfrmConsDetPagtoBase::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    Edit1Change();
    Edit1->setFocus();
}

void TfrmConsDetPagtoBase::closeEvent(QCloseEvent* e) {
    Dados->Lista().Close();
    QDialog::closeEvent(e);
}

// The side and the query go together: lcRecebido with ZQConsChContReceber. destino is kept as a
// plain pointer and not owned; when null the dialog is a lookup only.
TfrmConsDetPagtoContRecebida::TfrmConsDetPagtoContRecebida(const talvex::finance::ConsultasQuitacao& dados,
                                                           FiltroCheques origem,
                                                           TfrmChContPagarCliente* destino, QWidget* parent)
    : TfrmConsDetPagtoBase(dados, TLadoCheque::lcRecebido, *dados.ZQConsChContReceber,
                           QStringLiteral("Cheques - Recebimentos"), std::move(origem), parent),
      m_destino(destino) {
    setObjectName(QStringLiteral("frmConsDetPagtoContRecebida"));
    DBGrid2->Model()->SetColumns(
        {{QStringLiteral("CODREC_AVULSO"), QStringLiteral("Cód. Avulso"), 8, true},
         {QStringLiteral("CODVENDA"), QStringLiteral("Cód. Saída"), 8, true},
         {QStringLiteral("CODSERV"), QStringLiteral("Cód. Serviço"), 8, true},
         {QStringLiteral("PARCELA"), QStringLiteral("Prc."), 4, true},
         {QStringLiteral("NOME"), QStringLiteral("Cliente"), 20, true},
         {QStringLiteral("NOMECEDENTE"), QStringLiteral(" Cedente"), 16, true},
         {QStringLiteral("NOMEBANCO"), QStringLiteral("Nome Banco"), 16, true},
         {QStringLiteral("NUMAG"), QStringLiteral("Nº Agência"), 6, true},
         {QStringLiteral("NUMCC"), QStringLiteral("Nº Conta Corrente"), 10, true},
         {QStringLiteral("NUMCH"), QStringLiteral("Nº Cheque"), 8, true},
         {QStringLiteral("VALOR"), QStringLiteral("Valor Cheque"), 10, true},
         {QStringLiteral("DATAEMISSAO"), QStringLiteral("Data Emissão"), 10, true},
         {QStringLiteral("DATACOMPENSACAO"), QStringLiteral("Data Compensação"), 10, true}});
    // The clicked index is ignored: ImportarCheque works on the query's current record, the same
    // one that Enter takes.
    connect(DBGrid2, &QAbstractItemView::doubleClicked, this, [this] { ImportarCheque(); });
    DBGrid2->installEventFilter(this);
}

bool TfrmConsDetPagtoContRecebida::eventFilter(QObject* o, QEvent* e) {
    if (o == DBGrid2 && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            ImportarCheque();
            // Enter is consumed even when the import is refused; passed on, it could reach the
            // dialog, where Enter presses a default button.
            return true;
        }
    }
    // On entering the grid the current cell goes to column 1 of the same row, so the chosen cheque
    // is unchanged. The event isn't consumed, and an empty list has no valid index to move.
    if (o == DBGrid2 && e->type() == QEvent::FocusIn && DBGrid2->currentIndex().isValid())
        DBGrid2->setCurrentIndex(DBGrid2->model()->index(DBGrid2->currentIndex().row(), 1));
    return TfrmConsDetPagtoBase::eventFilter(o, e);
}

bool TfrmConsDetPagtoContRecebida::ImportarCheque() {
    // Without a destination, or with nothing listed, it ends before asking anything.
    if (!m_destino || !Dados->Lista().Active() || Dados->Lista().IsEmpty())
        return false;
    if (MessageDlg(QStringLiteral("Importar este cheque e adicionar ao pagamento?"), mtConfirmation,
                   {mbYes, mbNo}) != mrYes)
        return false;
    talvex::finance::Cheque c;
    // The cheque is copied out while the list is still open, since close() below closes the query.
    // A false result leaves the dialog open for another choice.
    if (!Dados->ChequeParaRepasse(c))
        return false;
    m_destino->ReceberRepasse(c);
    close();
    return true;
}

// The issued counterpart pairs lcEmitido with ZQConsChContPagar and installs no event filter or
// double-click handler, so its rows are for viewing only.
TfrmConsDetPagtoContPaga::TfrmConsDetPagtoContPaga(const talvex::finance::ConsultasQuitacao& dados,
                                                   FiltroCheques origem, QWidget* parent)
    : TfrmConsDetPagtoBase(dados, TLadoCheque::lcEmitido, *dados.ZQConsChContPagar,
                           QStringLiteral("Cheques - Pagamentos"), std::move(origem), parent) {
    setObjectName(QStringLiteral("frmConsDetPagtoContPaga"));
    DBGrid2->Model()->SetColumns(
        {{QStringLiteral("CODPAG_AVULSO"), QStringLiteral("Cód. Avulso"), 8, true},
         {QStringLiteral("CODCOMPRA"), QStringLiteral("Cód. Compra"), 8, true},
         {QStringLiteral("PARCELA"), QStringLiteral("Prc."), 4, true},
         {QStringLiteral("NOMEFORNECEDOR"), QStringLiteral("Fornecedor"), 20, true},
         {QStringLiteral("NOME"), QStringLiteral("Cliente"), 20, true},
         {QStringLiteral("NOMECEDENTE"), QStringLiteral(" Cedente"), 16, true},
         {QStringLiteral("NomeEmpresa"), QStringLiteral("Empresa"), 16, true},
         {QStringLiteral("NOMEBANCO"), QStringLiteral("Nome Banco"), 16, true},
         {QStringLiteral("NUMAG"), QStringLiteral("Nº Agência"), 6, true},
         {QStringLiteral("NUMCC"), QStringLiteral("Nº Conta Corrente"), 10, true},
         {QStringLiteral("NUMCH"), QStringLiteral("Nº Cheque"), 8, true},
         {QStringLiteral("VALOR"), QStringLiteral("Valor Cheque"), 10, true},
         {QStringLiteral("DATAEMISSAO"), QStringLiteral("Data Emissão"), 10, true},
         {QStringLiteral("DATACOMPENSACAO"), QStringLiteral("Data Compensação"), 10, true}});
}
