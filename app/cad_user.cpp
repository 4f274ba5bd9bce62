/*
 * Lets an operator create, change and delete program users, each made of a CADUSER row, its
 * CADPERMISSAO rows and a database role. m_modo drives the screen: while browsing, scrolling the
 * user set refills the fields; Incluir or Alterar opens an edit, GerarPermissoes writes role, user
 * and permission rows, and Salvar commits them. Until that commit everything sits in the
 * connection's open transaction, which DescartarEdicao rolls back. Posting a permission row runs
 * the matching grants through aplicarDireitos, so the rows and the role's rights change together.
 */
#include "app/cad_user.h"

#include "app/cad_user_permissoes.h"
#include "data/tdm.h"
#include "platform/base/dialogs.h"
#include "platform/base/format_settings.h"
#include "platform/db/connection.h"
#include "platform/db/datasource.h"
#include "platform/db/db_error.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_model.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#ifndef TALVEX_EDITION
// Used when the build defines no edition. The value ends up in Edicao, which TabelasDaArea
// receives along with the area.
#define TALVEX_EDITION "Talvex"
#endif

namespace {

// The order matters: the first four are table rights that aplicarDireitos passes on by position,
// and GerarPermissoes fills all five by index. INTERFACE stands last because no table right is
// derived from it.
const QStringList kFlags = {QStringLiteral("PM_INSERT"), QStringLiteral("PM_SELECT"),
                            QStringLiteral("PM_UPDATE"), QStringLiteral("PM_DELETE"),
                            QStringLiteral("INTERFACE")};

// Typed letters become upper case in the permission cells.
class DelegateMaiusculas : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        QWidget* w = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* e = qobject_cast<QLineEdit*>(w)) {
            e->setMaxLength(1);
            // textEdited fires for typing and not for setText, so replacing the text here does not
            // call the handler again.
            QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
                if (t != t.toUpper())
                    e->setText(t.toUpper());
            });
        }
        return w;
    }
};

// Refills a list from a query whose first column is the integer code and whose second is the text
// shown. The entry selected before is selected again when its code still exists; otherwise the
// blank first entry, code 0, stands for no choice.
void preencher(QComboBox* combo, TDBConnection* conexao, const QString& sql) {
    const QVariant atual = combo->currentData();
    combo->clear();
    combo->addItem(QString(), 0);
    TDBQuery q(conexao);
    q.SQL.SetText(sql);
    q.Open();
    for (q.First(); !q.Eof(); q.Next())
        combo->addItem(q.Fields(1).AsString().trimmed(), q.Fields(0).AsInteger());
    const int i = combo->findData(atual);
    combo->setCurrentIndex(i < 0 ? 0 : i);
}

// A code missing from the list falls back to the blank entry instead of leaving the combo without
// a selection.
void escolher(QComboBox* combo, int codigo) {
    const int i = combo->findData(codigo);
    combo->setCurrentIndex(i < 0 ? 0 : i);
}

} // namespace

TfrmCadUser::TfrmCadUser(QWidget* parent, TDBConnection* conexao)
    : QWidget(parent), Edicao(QStringLiteral(TALVEX_EDITION)), m_conexao(conexao) {
    // The login of the connection, which Salvar stores in the row as the operator; conexao must
    // therefore not be null.
    Operador = m_conexao->User;
    ZQCadUser = std::make_unique<TDBQuery>(m_conexao);
    ZQCadUser->SQL.SetText(QStringLiteral(R"(select * from "CADUSER" order by "NOME_USUARIO")"));
    ZQCadUser->UpdateTable = QStringLiteral("CADUSER");
    ZQCadUser->KeyFields = QStringLiteral("CODUSER");
    ZQPermissao = std::make_unique<TDBQuery>(m_conexao);
    // Shows one user at a time: CODUSER has to be set before each Open, as abrirPermissoes,
    // Incluir and GerarPermissoes do.
    ZQPermissao->SQL.SetText(
        QStringLiteral(R"(select * from "CADPERMISSAO" where "CODUSER" = :CODUSER order by "DESCRICAO")"));
    ZQPermissao->UpdateTable = QStringLiteral("CADPERMISSAO");
    ZQPermissao->KeyFields = QStringLiteral("CODPERMISSAO");
    // The data sources are created without a parent and deleted by hand in the destructor.
    dsCadUser = new TDataSource(ZQCadUser.get());
    dsPermissao = new TDataSource(ZQPermissao.get());

    // Refilling is limited to browsing, because a scroll caused by a post or a new row would
    // otherwise overwrite what the operator has typed.
    ZQCadUser->AfterScroll = [this](TDataSet&) {
        if (m_modo == Modo::Navegando)
            mostrarUsuario();
    };
    // The area name identifies the row for the grants, so it can be written only while
    // GerarPermissoes builds the rows. The fields are set again at each opening, which is why this
    // runs in AfterOpen.
    ZQPermissao->AfterOpen = [this](TDataSet& ds) {
        if (TField* f = ds.FindField(QStringLiteral("DESCRICAO")))
            f->ReadOnly = !m_gerando;
    };
    // Keeps the grid from adding rows: none outside an edit, and none once there are as many rows
    // as areas.
    ZQPermissao->BeforeInsert = [this](TDataSet& ds) {
        if (!Editando() || ds.RecordCount() >= AreasPermissao().size())
            throw EAbort();
    };
    // The grants compare flags with a capital S, so a small s from any path into the row is raised
    // before it is stored.
    ZQPermissao->BeforePost = [](TDataSet& ds) {
        for (const QString& n : kFlags)
            if (TField* f = ds.FindField(n); f && !f->IsNull())
                f->SetAsString(f->AsString().toUpper());
    };
    // Runs for rows typed in the grid and for those GerarPermissoes appends; an error in the
    // grants surfaces through the Post that caused it.
    ZQPermissao->AfterPost = [this](TDataSet&) { aplicarDireitos(); };

    setWindowTitle(QStringLiteral("Cadastro de Usuários"));
    auto* raiz = new QVBoxLayout(this);
    auto* barra = new QHBoxLayout;
    btnIncluir = new QPushButton(QStringLiteral("&Incluir"), this);
    btnAlterar = new QPushButton(QStringLiteral("&Alterar"), this);
    btnGerarPermissoes = new QPushButton(QStringLiteral("&Gerar Permissões"), this);
    btnSalvar = new QPushButton(QStringLiteral("&Salvar"), this);
    btnExcluir = new QPushButton(QStringLiteral("&Excluir"), this);
    btnAnterior = new QPushButton(QStringLiteral("<"), this);
    btnProximo = new QPushButton(QStringLiteral(">"), this);
    for (QPushButton* b :
         {btnIncluir, btnAlterar, btnGerarPermissoes, btnSalvar, btnExcluir, btnAnterior, btnProximo})
        barra->addWidget(b);
    lblPermissoes = new QLabel(this);
    lblPermissoes->setObjectName(QStringLiteral("lblPermissoes"));
    barra->addWidget(lblPermissoes);
    barra->addStretch();
    raiz->addLayout(barra);

    auto* dados = new QFormLayout;
    edtNomeUsuario = new QLineEdit(this);
    edtNomeUsuario->setMaxLength(40);
    edtSenha = new QLineEdit(this);
    edtSenha->setEchoMode(QLineEdit::Password);
    edtRedigiteSenha = new QLineEdit(this);
    edtRedigiteSenha->setEchoMode(QLineEdit::Password);
    cbxGrupo = new QComboBox(this);
    // mostrarUsuario selects by position, 0 for admin and 1 for user, so these two must keep their
    // order.
    cbxGrupo->addItems({QStringLiteral("admin"), QStringLiteral("user")});
    cbxCopiarPermissoes = new QComboBox(this);
    dados->addRow(QStringLiteral("Nome de Usuário:"), edtNomeUsuario);
    dados->addRow(QStringLiteral("Senha:"), edtSenha);
    dados->addRow(QStringLiteral("Redigite a Senha:"), edtRedigiteSenha);
    dados->addRow(QStringLiteral("Grupo de Usuários:"), cbxGrupo);
    dados->addRow(QStringLiteral("Copiar permissões do usuário:"), cbxCopiarPermissoes);
    raiz->addLayout(dados);

    pgcCadastro = new QTabWidget(this);
    auto* config = new QWidget(pgcCadastro);
    auto* fc = new QFormLayout(config);
    cbxColaborador = new QComboBox(config);
    cbxEstoqueLocalidade = new QComboBox(config);
    edtDescontoMaximo = new QLineEdit(config);
    chkUtilizarAlcadas = new QCheckBox(QStringLiteral("Utilizar Alçadas"), config);
    cbxCliente = new QComboBox(config);
    edtCodCliente = new QLineEdit(config);
    fc->addRow(QStringLiteral("Nome do Colaborador:"), cbxColaborador);
    fc->addRow(QStringLiteral("Estoque Localidade:"), cbxEstoqueLocalidade);
    fc->addRow(QStringLiteral("% Desconto Máximo:"), edtDescontoMaximo);
    fc->addRow(QString(), chkUtilizarAlcadas);
    fc->addRow(QStringLiteral("Razão Social do Cliente:"), cbxCliente);
    fc->addRow(QStringLiteral("Cód. Cliente:"), edtCodCliente);
    pgcCadastro->addTab(config, QStringLiteral("Configurações"));
    auto* permissoes = new QWidget(pgcCadastro);
    auto* lp = new QVBoxLayout(permissoes);
    grdPermissoes = new TDBGrid(permissoes);
    grdPermissoes->SetDataSource(dsPermissao);
    // The area name must stay in column 0 and the flags after it, since the Enter key handling
    // returns to column 1.
    grdPermissoes->Model()->SetColumns({{QStringLiteral("DESCRICAO"), QStringLiteral("Recurso"), 40},
                                        {QStringLiteral("PM_INSERT"), QStringLiteral("Inclusão"), 9},
                                        {QStringLiteral("PM_SELECT"), QStringLiteral("Consulta"), 9},
                                        {QStringLiteral("PM_UPDATE"), QStringLiteral("Atualização"), 11},
                                        {QStringLiteral("PM_DELETE"), QStringLiteral("Exclusão"), 9},
                                        {QStringLiteral("INTERFACE"), QStringLiteral("Interface"), 9}});
    grdPermissoes->setItemDelegate(new DelegateMaiusculas(grdPermissoes));
    grdPermissoes->Model()->OnRowColors = [](int row, QColor& fundo, QColor&) {
        if (row % 2 == 1)
            fundo = QColor(0xF0, 0xF4, 0xFA);
    };
    grdPermissoes->installEventFilter(this);
    lp->addWidget(grdPermissoes);
    pgcCadastro->addTab(permissoes, QStringLiteral("Permissões"));
    raiz->addWidget(pgcCadastro);

    // A flag typed into the grid is posted at once, which runs its grant or revoke.
    connect(grdPermissoes->Model(), &QAbstractItemModel::dataChanged, this,
            [this] { QTimer::singleShot(0, this, [this] { postarPermissaoEditada(); }); });
    // The model reports a refused cell edit through this signal; without it the typed value would
    // be turned down with no message.
    connect(grdPermissoes->Model(), &TDataSetModel::EditError, this,
            [](const QString& m) { ShowMessage(m); });
    connect(btnIncluir, &QPushButton::clicked, this, &TfrmCadUser::Incluir);
    connect(btnAlterar, &QPushButton::clicked, this, &TfrmCadUser::Alterar);
    connect(btnGerarPermissoes, &QPushButton::clicked, this, &TfrmCadUser::GerarPermissoes);
    connect(btnSalvar, &QPushButton::clicked, this, &TfrmCadUser::Salvar);
    connect(btnExcluir, &QPushButton::clicked, this, &TfrmCadUser::Excluir);
    connect(btnAnterior, &QPushButton::clicked, this, [this] { ZQCadUser->Prior(); });
    connect(btnProximo, &QPushButton::clicked, this, [this] { ZQCadUser->Next(); });
    connect(edtSenha, &QLineEdit::editingFinished, this, &TfrmCadUser::SenhaExit);
    connect(edtRedigiteSenha, &QLineEdit::editingFinished, this, &TfrmCadUser::RedigiteSenhaExit);
    connect(edtCodCliente, &QLineEdit::editingFinished, this, &TfrmCadUser::CodClienteExit);
    // activated comes from the operator's choice and not from setCurrentIndex, so filling the
    // combo in code does not write back to the code field.
    connect(cbxCliente, &QComboBox::activated, this, [this] {
        const int c = cbxCliente->currentData().toInt();
        edtCodCliente->setText(c > 0 ? QString::number(c) : QString());
    });

    // Comes last because it fills the lists and fields, which needs every widget and data set
    // above to exist.
    Atualizar();
}

// The grid is a child widget and outlives this body, so it is detached before its data set goes.
// The data sets are then destroyed before the data sources attached to them.
TfrmCadUser::~TfrmCadUser() {
    grdPermissoes->SetDataSource(nullptr);
    ZQPermissao.reset();
    ZQCadUser.reset();
    delete dsPermissao;
    delete dsCadUser;
}

// Each query gives the code first and the text second, the order preencher reads them in.
void TfrmCadUser::carregarListas() {
    preencher(cbxCopiarPermissoes, m_conexao,
              QStringLiteral(R"(select "CODUSER", "NOME_USUARIO" from "CADUSER" order by "NOME_USUARIO")"));
    preencher(cbxColaborador, m_conexao,
              QStringLiteral(R"(select "CODVEND", "NOME" from "CADVEND" order by "NOME")"));
    preencher(
        cbxEstoqueLocalidade, m_conexao,
        QStringLiteral(
            R"(select "ID_ESTOQUE_LOCALIDADE", "DESCRICAO_LOCALIDADE" from "ESTOQUE_LOCALIDADE" order by "DESCRICAO_LOCALIDADE")"));
    preencher(cbxCliente, m_conexao,
              QStringLiteral(R"(select "CODCLI", "NOME" from "CADCLI" order by "NOME")"));
}

// Rereads lists and users and returns to the user shown before, found by code because positions
// may have changed. Callers leaving an edit set m_modo to Navegando first, so that the scroll
// handler and botoes work for browsing.
void TfrmCadUser::Atualizar() {
    const int atual = ZQCadUser->Active() && !ZQCadUser->IsEmpty()
                          ? ZQCadUser->FieldByName(QStringLiteral("CODUSER")).AsInteger()
                          : 0;
    carregarListas();
    ZQCadUser->Close();
    ZQCadUser->Open();
    if (atual != 0)
        ZQCadUser->Locate(QStringLiteral("CODUSER"), atual);
    mostrarUsuario();
    botoes();
}

// Ignored during an edit, since moving the user set would leave the row being changed.
void TfrmCadUser::Posicionar(int codUser) {
    if (Editando())
        return;
    if (!ZQCadUser->Active())
        ZQCadUser->Open();
    ZQCadUser->Locate(QStringLiteral("CODUSER"), codUser);
    mostrarUsuario();
}

void TfrmCadUser::mostrarUsuario() {
    // A row being inserted counts as empty, so a new user starts with blank fields.
    const bool vazio =
        !ZQCadUser->Active() || ZQCadUser->IsEmpty() || ZQCadUser->State() == TDataSetState::dsInsert;
    const auto campo = [this](const char* n) -> TField& {
        return ZQCadUser->FieldByName(QString::fromUtf8(n));
    };
    edtNomeUsuario->setText(vazio ? QString() : campo("NOME_USUARIO").AsString().trimmed());
    // The password is not read back from anywhere; both boxes start empty for each user shown.
    edtSenha->clear();
    edtRedigiteSenha->clear();
    const QString grupo = vazio ? QString() : campo("GRUPO").AsString().trimmed();
    // A new user, or a row without a group, starts in the group without administrator rights.
    cbxGrupo->setCurrentIndex(grupo == QLatin1String("admin") ? 0 : 1);
    cbxCopiarPermissoes->setCurrentIndex(0);
    escolher(cbxColaborador, vazio ? 0 : campo("CODVEND").AsInteger());
    escolher(cbxEstoqueLocalidade, vazio ? 0 : campo("ID_ESTOQUE_LOCALIDADE").AsInteger());
    // Shown with a decimal comma and two places: 12.5 appears as 12,50.
    edtDescontoMaximo->setText(vazio ? QString()
                                     : FormatFloat(QStringLiteral("0.00"), campo("LIMITE_DESC").AsFloat(),
                                                   TFormatSettings::Brazil()));
    chkUtilizarAlcadas->setChecked(!vazio && campo("UTILIZAR_ALCADAS").AsBoolean());
    const int cli = vazio ? 0 : campo("CODCLI").AsInteger();
    escolher(cbxCliente, cli);
    edtCodCliente->setText(cli > 0 ? QString::number(cli) : QString());
    abrirPermissoes();
}

// Copies the fields into the current row, which must already be in edit or insert state, and
// leaves posting to the caller. A discount that is not a number throws before any Post, and both
// callers show the message.
void TfrmCadUser::escreverUsuario() {
    const auto campo = [this](const char* n) -> TField& {
        return ZQCadUser->FieldByName(QString::fromUtf8(n));
    };
    campo("NOME_USUARIO").SetAsString(edtNomeUsuario->text().trimmed());
    campo("GRUPO").SetAsString(cbxGrupo->currentText());
    // Code 0, the blank entry, is stored as null rather than as a reference to a row numbered 0.
    const auto codigo = [](QComboBox* c, TField& f) {
        const int v = c->currentData().toInt();
        v > 0 ? f.SetAsInteger(v) : f.Clear();
    };
    codigo(cbxColaborador, campo("CODVEND"));
    codigo(cbxEstoqueLocalidade, campo("ID_ESTOQUE_LOCALIDADE"));
    // Typed with a decimal comma; a dot alone is taken as the decimal point.
    const QString desconto = edtDescontoMaximo->text().trimmed();
    // An empty box means a limit of 0. "10,50" is read with the Brazilian settings and "10.50"
    // with the invariant ones, and both give 10.5.
    double limite = 0;
    if (!desconto.isEmpty() &&
        !TryStrToFloat(desconto, limite,
                       desconto.contains(QLatin1Char(',')) ? TFormatSettings::Brazil()
                                                           : TFormatSettings::Invariant()))
        throw ERUVeException(
            QStringLiteral(
                "\"%1\" não é um número válido para \"% Desconto Máximo\"; use, por exemplo, 10,50.")
                .arg(desconto));
    campo("LIMITE_DESC").SetAsFloat(limite);
    campo("UTILIZAR_ALCADAS").SetAsBoolean(chkUtilizarAlcadas->isChecked());
    // The typed code is what gets saved, not the combo's selection. Text that is not a number
    // converts to 0 and clears the field.
    const int cli = edtCodCliente->text().trimmed().toInt();
    cli > 0 ? campo("CODCLI").SetAsInteger(cli) : campo("CODCLI").Clear();
}

// Shows the permission rows of the current user; without one the parameter is 0, the code this
// form uses for none.
void TfrmCadUser::abrirPermissoes() {
    ZQPermissao->Close();
    const bool temUsuario = ZQCadUser->Active() && !ZQCadUser->IsEmpty();
    ZQPermissao->ParamByName(QStringLiteral("CODUSER"))
        .SetAsInteger(temUsuario ? ZQCadUser->FieldByName(QStringLiteral("CODUSER")).AsInteger() : 0);
    ZQPermissao->Open();
}

// Must run after each change of m_modo. Browsing and editing enable opposite sets of buttons, and
// the grid is locked both in the view and in its model.
void TfrmCadUser::botoes() {
    const bool e = Editando();
    for (QPushButton* b : {btnIncluir, btnAlterar, btnExcluir, btnAnterior, btnProximo})
        b->setEnabled(!e);
    btnSalvar->setEnabled(e);
    btnGerarPermissoes->setEnabled(e);
    grdPermissoes->SetReadOnly(!e);
    grdPermissoes->Model()->ReadOnly = !e;
}

// Starts a new user under a provisional number between 100,000,000 and 2,099,999,999. A clock
// reading of 5,000,123,456, for example, leaves 1,000,123,456 after the remainder and becomes
// 1,100,123,456. Nothing is posted here; that happens in GerarPermissoes.
void TfrmCadUser::Incluir() {
    if (Editando())
        return;
    ZQCadUser->Append();
    // Provisional number until "Salvar" gives the next one; kept inside the integer range.
    ZQCadUser->FieldByName(QStringLiteral("CODUSER"))
        .SetAsInteger(QDeadlineTimer::current().deadline() % 2000000000 + 100000000);
    ZQCadUser->FieldByName(QStringLiteral("UTILIZAR_ALCADAS")).SetAsBoolean(false);
    m_modo = Modo::Inserindo;
    // A new user has no earlier role, and the empty name keeps GerarPermissoes from trying to
    // rename one.
    m_nomeAnterior.clear();
    mostrarUsuario();
    // The new user has no permission rows yet.
    ZQPermissao->Close();
    ZQPermissao->ParamByName(QStringLiteral("CODUSER")).SetAsInteger(-1);
    ZQPermissao->Open();
    botoes();
    btnGerarPermissoes->setEnabled(true);
}

void TfrmCadUser::Alterar() {
    if (Editando() || !ZQCadUser->Active() || ZQCadUser->IsEmpty())
        return;
    ZQCadUser->Edit();
    // Kept because the role still bears this name after the operator types another;
    // GerarPermissoes and Salvar rename from it.
    m_nomeAnterior = ZQCadUser->FieldByName(QStringLiteral("NOME_USUARIO")).AsString().trimmed();
    m_modo = Modo::Editando;
    botoes();
}

// Turns the permission row just posted into grants and revokes for the role. Tables named by this
// area alone get the row's four flags; a table shared with other areas of the same user gets the
// union. With N,S,N,N here and S,N,N,N in another area, the shared table ends up with S,S,N,N.
void TfrmCadUser::aplicarDireitos() {
    if (!Editando())
        return;
    const QString area = ZQPermissao->FieldByName(QStringLiteral("DESCRICAO")).AsString().trimmed();
    const QStringList tabelas = TabelasDaArea(area, Edicao);
    const QString nome = edtNomeUsuario->text();
    QStringList meus;
    // Only the first four flags; INTERFACE does not translate into a right on a table.
    for (const QString& f : kFlags.mid(0, 4))
        meus << ZQPermissao->FieldByName(f).AsString().trimmed();
    // A table several areas name keeps every right another area of the user gives it: taking an area away
    // must not take away what the user's other areas need of it.
    QHash<QString, QStringList> mantidos;
    {
        TDBQuery outras(m_conexao);
        outras.SQL.SetText(QStringLiteral(R"(select * from "CADPERMISSAO" where "CODUSER" = :u and )"
                                          R"(trim("DESCRICAO") <> :d)"));
        outras.ParamByName(QStringLiteral("u"))
            .SetAsInteger(ZQPermissao->FieldByName(QStringLiteral("CODUSER")).AsInteger());
        outras.ParamByName(QStringLiteral("d")).SetAsString(area);
        outras.Open();
        for (; !outras.Eof(); outras.Next())
            for (const QString& t : TabelasDaArea(
                     outras.FieldByName(QStringLiteral("DESCRICAO")).AsString().trimmed(), Edicao)) {
                // Tables outside the area just posted are left alone, as its change does not
                // affect them.
                if (!tabelas.contains(t))
                    continue;
                QStringList& v = mantidos[t];
                // The first other area that names the table starts from this row's flags; later
                // ones can only add an S, so the order of the rows does not change the result.
                if (v.isEmpty())
                    v = meus;
                for (int k = 0; k < 4; ++k)
                    if (outras.FieldByName(kFlags[k]).AsString().trimmed() == QLatin1String("S"))
                        v[k] = QStringLiteral("S");
            }
    }
    QStringList proprias;
    QString texto;
    for (const QString& t : tabelas) {
        if (const auto m = mantidos.constFind(t); m != mantidos.constEnd())
            texto += TextoDireitos({t}, nome, m->at(0), m->at(1), m->at(2), m->at(3));
        else
            proprias << t;
    }
    // The tables without another claim share one call, whereas each shared table needs its own
    // because its flags may differ.
    texto.prepend(TextoDireitos(proprias, nome, meus[0], meus[1], meus[2], meus[3]));
    // The whole text runs at once on the form's connection, so its effect belongs to the pending
    // transaction.
    TPapeisUsuario(m_conexao).ExecutarDireitos(texto, nome);
}

void TfrmCadUser::postarPermissaoEditada() {
    // The call is queued from dataChanged, so the row may have been posted or cancelled by the
    // time it runs; then there is nothing to do.
    if (ZQPermissao->State() != TDataSetState::dsEdit)
        return;
    try {
        ZQPermissao->Post();
    } catch (const ERUVeException& e) {
        // Returns the row to browsing and drops the typed flag, so that the grid does not stay
        // stuck on a row it cannot post.
        ZQPermissao->Cancel();
        ShowMessage(e.Message());
    }
}

// Builds the role, the user row and one permission row per area, in that order, because the
// permissions need the user's code and the grants need the role. It may be repeated within an
// edit: the old rows are deleted first. Nothing is committed here.
void TfrmCadUser::GerarPermissoes() {
    if (!Editando())
        return;
    try {
        const QString nome = edtNomeUsuario->text().trimmed();
        const QString grupo = cbxGrupo->currentText();
        TPapeisUsuario papeis(m_conexao);
        if (m_modo == Modo::Editando && !m_nomeAnterior.isEmpty() && papeis.Existe(m_nomeAnterior)) {
            // An edited user keeps its role: renamed (and given a new password) rather than created again.
            papeis.Alterar(m_nomeAnterior, nome, edtSenha->text(), grupo);
            // From here on the role has the new name; a second click or Salvar must rename from
            // this one.
            m_nomeAnterior = nome;
        } else if (!papeis.Existe(nome)) {
            // A second click while inserting finds the role made by the first and does not create
            // it again.
            papeis.Criar(nome, edtSenha->text(), grupo);
        }

        // The permission rows refer to the user row: it is written now, inside the same transaction.
        if (ZQCadUser->State() == TDataSetState::dsInsert || ZQCadUser->State() == TDataSetState::dsEdit) {
            escreverUsuario();
            ZQCadUser->Post();
            // The post closed the edit; the row is reopened so that Salvar can still write the
            // final fields.
            ZQCadUser->Edit();
        }
        const int codUser = ZQCadUser->FieldByName(QStringLiteral("CODUSER")).AsInteger();

        // The source's flags, keyed by area name and held in the order of kFlags. They are read
        // before the delete below because the source may be the very user being edited.
        QHash<QString, QStringList> copia;
        const int origem = cbxCopiarPermissoes->currentData().toInt();
        if (origem > 0) {
            TDBQuery q(m_conexao);
            q.SQL.SetText(QStringLiteral(
                R"(select * from "CADPERMISSAO" where "CODUSER" = :cod order by "DESCRICAO")"));
            q.ParamByName(QStringLiteral("cod")).SetAsInteger(origem);
            q.Open();
            for (q.First(); !q.Eof(); q.Next()) {
                QStringList v;
                for (const QString& n : kFlags)
                    v << q.FieldByName(n).AsString();
                copia.insert(q.FieldByName(QStringLiteral("DESCRICAO")).AsString().trimmed(), v);
            }
        }

        // Clears the rows of an earlier run or of the existing user, so that no area appears
        // twice.
        m_conexao->ExecSQL(QStringLiteral(R"(delete from "CADPERMISSAO" where "CODUSER" = :cod)"),
                           {{QStringLiteral("cod"), codUser}});
        papeis.ConcederTudo(nome);

        // Must be set before Open, since AfterOpen decides there whether the area name can be
        // written.
        m_gerando = true;
        ZQPermissao->Close();
        ZQPermissao->ParamByName(QStringLiteral("CODUSER")).SetAsInteger(codUser);
        ZQPermissao->Open();
        // Its destructor runs when the block is left normally or by an exception, so the area name
        // is locked again even if a row fails half-way.
        struct Fim {
            TfrmCadUser* f;
            ~Fim() {
                f->m_gerando = false;
                if (TField* d = f->ZQPermissao->FindField(QStringLiteral("DESCRICAO")))
                    d->ReadOnly = true;
            }
        } fim{this};
        // Each Post below triggers aplicarDireitos. A row sees the areas posted before it, so by
        // the last one a shared table has the union of all of them.
        for (const TAreaPermissao& area : AreasPermissao()) {
            ZQPermissao->Append();
            ZQPermissao->FieldByName(QStringLiteral("CODUSER")).SetAsInteger(codUser);
            ZQPermissao->FieldByName(QStringLiteral("DESCRICAO")).SetAsString(area.Descricao);
            QStringList v;
            // An area the source user lacks falls through to the defaults, as does everything when
            // no source is chosen.
            if (copia.contains(area.Descricao)) {
                v = copia.value(area.Descricao);
            } else {
                // A user of the "user" group may read the user rows (the login and the menu need them) but
                // may neither change them nor open the user screens.
                const bool restrito = grupo == QLatin1String("user") &&
                                      area.Descricao == QStringLiteral("Configurações - Usuários");
                const QString n = QStringLiteral("N"), s = QStringLiteral("S");
                // The values follow kFlags: N,S,N,N,N leaves PM_SELECT alone, while the other case
                // grants all five.
                v = restrito ? QStringList{n, s, n, n, n} : QStringList{s, s, s, s, s};
            }
            for (int i = 0; i < kFlags.size(); ++i)
                ZQPermissao->FieldByName(kFlags[i]).SetAsString(v[i]);
            ZQPermissao->Post();
        }
        ZQPermissao->First();
        lblPermissoes->setText(QStringLiteral("Permissões geradas: %1 áreas. Ajuste-as na grade e clique em "
                                              "Salvar para gravar o usuário.")
                                   .arg(AreasPermissao().size()));
    } catch (const ERUVeException& e) {
        lblPermissoes->clear();
        // A row that failed half-way is dropped. The edit itself stays open, so the operator can
        // correct the data and generate again, or abandon it.
        if (ZQPermissao->State() != TDataSetState::dsBrowse && ZQPermissao->Active())
            ZQPermissao->Cancel();
        ShowMessage(e.Message());
    }
}

// Checks the fields, then writes the user row and the role and commits them along with what
// GerarPermissoes left pending. If a step throws, m_modo is unchanged and the edit stays open with
// the typed values.
void TfrmCadUser::Salvar() {
    if (!Editando())
        return;
    // What is missing is named first; the permissions can only be made for a named user with a group.
    QStringList faltam;
    QWidget* primeiro = nullptr;
    // Collects the missing labels for one message and remembers the first widget, which receives
    // the focus.
    const auto falta = [&](bool vazio, const char* rotulo, QWidget* w) {
        if (!vazio)
            return;
        faltam << QString::fromUtf8(rotulo);
        if (!primeiro)
            primeiro = w;
    };
    falta(edtNomeUsuario->text().trimmed().isEmpty(), "Nome de Usuário", edtNomeUsuario);
    // A password is demanded only for a new user; an existing one may be saved with both boxes
    // blank.
    falta(m_modo == Modo::Inserindo && edtSenha->text().isEmpty(), "Senha", edtSenha);
    falta(m_modo == Modo::Inserindo && edtRedigiteSenha->text().isEmpty(), "Redigite a Senha",
          edtRedigiteSenha);
    falta(cbxGrupo->currentText().trimmed().isEmpty(), "Grupo de Usuários", cbxGrupo);
    if (!faltam.isEmpty()) {
        ShowMessage(QStringLiteral("Preencha: %1.").arg(faltam.join(QStringLiteral(", "))));
        primeiro->setFocus();
        return;
    }
    // A new user has no rows until GerarPermissoes has run, so this also ensures that its role
    // step has been reached before saving.
    if (!ZQPermissao->Active() || ZQPermissao->IsEmpty()) {
        ShowMessage(QStringLiteral("Clique em Gerar Permissões!"));
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Restores the cursor on each way out, including an exception that the catch below does not
    // handle.
    struct Cursor {
        ~Cursor() { QApplication::restoreOverrideCursor(); }
    } cursor;
    try {
        // The row is normally still open from Alterar, Incluir or GerarPermissoes; this covers the
        // case where it has gone back to browsing.
        if (ZQCadUser->State() == TDataSetState::dsBrowse)
            ZQCadUser->Edit();
        escreverUsuario();
        // Cut to 40 characters, the same length the user name box accepts.
        ZQCadUser->FieldByName(QStringLiteral("OPERADOR")).SetAsString(Operador.left(40));
        ZQCadUser->FieldByName(QStringLiteral("DATA_OPERADOR")).SetAsDateTime(QDateTime::currentDateTime());
        if (m_modo == Modo::Inserindo) {
            // The provisional number may already be in the table (written by "Gerar Permissões"); the
            // permission rows follow the new number through the foreign key.
            TField& cod = ZQCadUser->FieldByName(QStringLiteral("CODUSER"));
            cod.SetAsInteger(TPapeisUsuario(m_conexao).ProximoCodigo(cod.AsInteger()));
        } else {
            // Needed only for an existing user, whose name, password or group may have changed
            // since the last generation; a new user's role was handled by GerarPermissoes.
            TPapeisUsuario(m_conexao).Alterar(m_nomeAnterior, edtNomeUsuario->text().trimmed(),
                                              edtSenha->text(), cbxGrupo->currentText());
        }
        ZQCadUser->Post();
        m_conexao->Commit();
        // Browsing is set after the commit and before Atualizar, so a failed commit leaves the
        // edit open and the reload refills the fields.
        m_modo = Modo::Navegando;
        Atualizar();
    } catch (const ERUVeException& e) {
        ShowMessage(e.Message());
    }
}

// Removes permission rows, role and user row in one transaction. The permission rows go first
// because they refer to the user row by foreign key.
void TfrmCadUser::Excluir() {
    if (Editando() || !ZQCadUser->Active() || ZQCadUser->IsEmpty())
        return;
    if (MessageDlg(QStringLiteral("Tem certeza que deseja excluir este usuário?"), mtConfirmation, mbYesNo) !=
        mrYes)
        return;
    try {
        const int cod = ZQCadUser->FieldByName(QStringLiteral("CODUSER")).AsInteger();
        const QString nome = ZQCadUser->FieldByName(QStringLiteral("NOME_USUARIO")).AsString().trimmed();
        m_conexao->ExecSQL(QStringLiteral(R"(delete from "CADPERMISSAO" where "CODUSER" = :cod)"),
                           {{QStringLiteral("cod"), cod}});
        TPapeisUsuario papeis(m_conexao);
        // A user row may have no role behind it; it can still be deleted.
        if (papeis.Existe(nome))
            papeis.Excluir(nome);
        ZQCadUser->Delete();
        m_conexao->Commit();
        Atualizar();
    } catch (const ERUVeException& e) {
        // Brings back whatever the earlier steps removed, and Atualizar then shows the rows as
        // they still are.
        m_conexao->Rollback();
        Atualizar();
        ShowMessage(e.Message());
    }
}

// Returns true when the caller may go on: either nothing was being edited or the operator agreed
// to lose the changes. A refusal leaves the edit as it was.
bool TfrmCadUser::CancelarEdicao(const QString& pergunta) {
    if (!Editando())
        return true;
    if (MessageDlg(pergunta, mtConfirmation, mbYesNo) != mrYes)
        return false;
    DescartarEdicao();
    return true;
}

// Open rows are cancelled before the rollback, permissions first and then the user. The rollback
// also undoes what GerarPermissoes had already posted, including its role changes.
void TfrmCadUser::DescartarEdicao() {
    if (!Editando())
        return;
    if (ZQPermissao->Active() && ZQPermissao->State() != TDataSetState::dsBrowse)
        ZQPermissao->Cancel();
    if (ZQCadUser->State() != TDataSetState::dsBrowse)
        ZQCadUser->Cancel();
    m_conexao->Rollback();
    // Set before Atualizar, whose reload depends on the browsing mode.
    m_modo = Modo::Navegando;
    Atualizar();
}

// editingFinished comes with Enter as well as on leaving the box, so either way leads to the
// confirmation.
void TfrmCadUser::SenhaExit() {
    edtRedigiteSenha->setFocus();
}

void TfrmCadUser::RedigiteSenhaExit() {
    if (edtRedigiteSenha->text() != edtSenha->text()) {
        ShowMessage(QStringLiteral("Senhas não conferem!"));
        edtSenha->setFocus();
    }
}

// Leaving the box empty opens the customer search when one is installed; a result of 0 or less
// means nothing was picked. The combo then follows the code, and a code it does not know shows the
// blank entry while the typed number stays.
void TfrmCadUser::CodClienteExit() {
    if (!Editando())
        return;
    if (edtCodCliente->text().trimmed().isEmpty() && ConsultarCliente) {
        // The callback is optional, hence the test before it; an empty std::function would throw
        // when called.
        const int c = ConsultarCliente();
        if (c > 0)
            edtCodCliente->setText(QString::number(c));
    }
    escolher(cbxCliente, edtCodCliente->text().trimmed().toInt());
}

bool TfrmCadUser::eventFilter(QObject* watched, QEvent* event) {
    // Enter moves to the next cell of the permission grid (the next row after the last column).
    if (watched == grdPermissoes && event->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(event)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            const QModelIndex atual = grdPermissoes->currentIndex();
            QAbstractItemModel* m = grdPermissoes->model();
            if (atual.isValid()) {
                // From column 5 of row 2 the next cell is column 1 of row 3, past the area name.
                // On the last row it returns to column 1 of that same row.
                int linha = atual.row(), coluna = atual.column() + 1;
                if (coluna >= m->columnCount()) {
                    coluna = 1;
                    linha = qMin(linha + 1, m->rowCount() - 1);
                }
                grdPermissoes->setCurrentIndex(m->index(linha, coluna));
            }
            // The key is consumed even without a current cell, so the grid does not act on Enter
            // itself.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Closing follows the same question as any other cancelled edit; a refusal keeps the window open
// with the typed data.
void TfrmCadUser::closeEvent(QCloseEvent* event) {
    if (CancelarEdicao(QStringLiteral("Sair e não salvar as alterações?")))
        event->accept();
    else
        event->ignore();
}
