/*
 * Runs a two-tab user screen: a name search over CADUSER feeds a read-only grid, and the second
 * tab holds the register that edits the chosen row. Typing runs the search again, while Enter or a
 * double click merely switches to the second tab; it is the tab change that positions the register
 * on the query's current CODUSER. Leaving the register during an edit asks first and can be
 * undone, and coming back to the list searches again so that saved changes show.
 */
#include "app/cons_user.h"
#include "app/cadastros_do_programa.h"

#include "app/cad_user.h"
#include "data/tdm.h"
#include "platform/base/dialogs.h"
#include "platform/db/connection.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_model.h"
#include "registers/frm_selecao.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

Tfrmconsuser::Tfrmconsuser(QWidget* parent, TDBConnection* conexao) : QWidget(parent) {
    TDBConnection* c = conexao;
    setWindowTitle(QStringLiteral("Usuários"));
    ZQConsulta = std::make_unique<TDBQuery>(c);
    ZQConsulta->SQL.SetText(
        QStringLiteral(R"(select "CODUSER", "NOME_USUARIO", "GRUPO" from "CADUSER" )"
                       R"(where upper("NOME_USUARIO") like upper(:nome) order by "NOME_USUARIO")"));
    ZQConsulta->ReadOnly = true;
    dsConsulta = new TDataSource(ZQConsulta.get());

    auto* raiz = new QVBoxLayout(this);
    pgcPrincipal = new QTabWidget(this);
    auto* consulta = new QWidget(pgcPrincipal);
    auto* lc = new QVBoxLayout(consulta);
    lc->addWidget(new QLabel(QStringLiteral("Digite o nome do usuário:"), consulta));
    edtConsulta = new QLineEdit(consulta);
    lc->addWidget(edtConsulta);
    grdUsuarios = new TDBGrid(consulta);
    grdUsuarios->SetDataSource(dsConsulta);
    grdUsuarios->SetReadOnly(true);
    grdUsuarios->Model()->SetColumns({{QStringLiteral("NOME_USUARIO"), QStringLiteral("Nome de Usuário"), 40},
                                      {QStringLiteral("GRUPO"), QStringLiteral("Grupo"), 10}});
    lc->addWidget(grdUsuarios);
    pgcPrincipal->addTab(consulta, QStringLiteral("Consulta"));

    auto* cadastro = new QWidget(pgcPrincipal);
    auto* lr = new QVBoxLayout(cadastro);
    lr->setContentsMargins(0, 0, 0, 0);
    frmCadUser = new TfrmCadUser(cadastro, c);
    frmCadUser->setWindowFlags(Qt::Widget);
    // The code is read back from the edit, not from the picker: the choice arrives there through
    // ReceberClientes while the picker runs. An empty or non-numeric edit gives 0.
    frmCadUser->ConsultarCliente = [this, c] {
        TFrmConsCliVenda picker(talvex::registers::SessaoDaConexao(*c), this);
        talvex::registers::ExecutarEscolha(picker);
        return frmCadUser->edtCodCliente->text().trimmed().toInt();
    };
    lr->addWidget(frmCadUser);
    pgcPrincipal->addTab(cadastro, QStringLiteral("Cadastro"));
    raiz->addWidget(pgcPrincipal);

    // textEdited fires for typing only, so the setText below does not call this handler again.
    // setText also moves the cursor to the end, hence the saved position: without it, a letter
    // typed mid-name would throw the cursor to the end.
    connect(edtConsulta, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (t != t.toUpper()) {
            const int pos = edtConsulta->cursorPosition();
            edtConsulta->setText(t.toUpper());
            edtConsulta->setCursorPosition(pos);
        }
        Consultar();
    });
    connect(grdUsuarios, &QAbstractItemView::doubleClicked, this, [this] { LocalizaCadastro(); });
    grdUsuarios->installEventFilter(this);
    // Connected after both tabs exist, because adding the first tab to an empty QTabWidget already
    // emits currentChanged and would run an extra search.
    connect(pgcPrincipal, &QTabWidget::currentChanged, this, &Tfrmconsuser::abaMudou);

    Consultar();
}

Tfrmconsuser::~Tfrmconsuser() {
    // The grid is a child widget, deleted by QWidget's destructor after this body ends. It is
    // detached first so that it never refers to the source and query freed here.
    grdUsuarios->SetDataSource(nullptr);
    ZQConsulta.reset();
    delete dsConsulta;
}

void Tfrmconsuser::Consultar() {
    ZQConsulta->Close();
    // Typing " ana " searches for "%ANA%", a match anywhere in the name. An empty filter gives
    // "%%", which lists every user whose name is not null; a typed % or _ acts as a wildcard.
    ZQConsulta->ParamByName(QStringLiteral("nome"))
        .SetAsString(QLatin1Char('%') + edtConsulta->text().trimmed() + QLatin1Char('%'));
    ZQConsulta->Open();
    if (ZQConsulta->IsEmpty())
        ShowMessage(QStringLiteral("Usuário não encontrado!"));
}

void Tfrmconsuser::LocalizaCadastro() {
    if (!ZQConsulta->Active() || ZQConsulta->IsEmpty())
        return;
    // This emits currentChanged, and abaMudou then loads the row into the register.
    pgcPrincipal->setCurrentIndex(1);
}

void Tfrmconsuser::abaMudou(int indice) {
    if (indice == 1 && ZQConsulta->Active() && !ZQConsulta->IsEmpty())
        frmCadUser->Posicionar(ZQConsulta->FieldByName(QStringLiteral("CODUSER")).AsInteger());
    if (m_abaAnterior == 1 && indice != 1 && frmCadUser->Editando() &&
        !frmCadUser->CancelarEdicao(QStringLiteral("Sair e NÃO SALVAR as alterações?"))) {
        // Signals are blocked so that the return to the register does not run abaMudou(1), which
        // would reposition it over the pending edit. m_abaAnterior is left at 1, so the next
        // attempt to leave asks again.
        const QSignalBlocker bloqueio(pgcPrincipal);
        pgcPrincipal->setCurrentIndex(1);
        return;
    }
    if (indice == 0)
        Consultar();
    m_abaAnterior = indice;
}

bool Tfrmconsuser::eventFilter(QObject* watched, QEvent* event) {
    if (watched == grdUsuarios && event->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(event)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            // Returning true afterwards keeps the key from the grid's own handling.
            LocalizaCadastro();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool Tfrmconsuser::ReceberClientes(const QString& aba,
                                   const QList<talvex::registers::ClienteEscolhido>& clientes) {
    // False tells the caller the choice was not taken: it was meant for another tab title, it is
    // empty, or no user is being edited. Of several customers, just the first is used.
    if (aba != QStringLiteral("Usuários") || clientes.isEmpty() || !frmCadUser->Editando())
        return false;
    frmCadUser->edtCodCliente->setText(QString::number(clientes.first().CodCli));
    return true;
}

bool Tfrmconsuser::EmEdicao() const {
    return frmCadUser && frmCadUser->Editando();
}

bool Tfrmconsuser::SalvarEdicao() {
    if (frmCadUser)
        frmCadUser->Salvar();
    // Success is judged by the register having left edit mode, so a save that leaves it still
    // editing reports false.
    return !EmEdicao();
}

void Tfrmconsuser::DescartarEdicao() {
    if (frmCadUser)
        frmCadUser->DescartarEdicao();
}
