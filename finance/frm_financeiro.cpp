/*
 * Builds a tabbed screen over one CadastroFinanceiro object, Dados: payment forms with their
 * instalment plans, bank accounts, and four lookup lists that share one page builder. Grids and
 * bound boxes are tied to the data sources Dados hands out, and buttons and searches call Dados,
 * mostly through Tentar. The way back is by callbacks on those sources, which lock or unlock grids
 * and refresh the account's secret boxes. The constructor has to build the pages first, then open
 * the data, then apply the column rights, because the rights are applied to boxes found by object
 * name. Work done on leaving a box runs through the event filter at the end.
 */
#include "finance/frm_financeiro.h"

#include "data/controller_utils.h"
#include "data/direitos_coluna.h"
#include "data/tdm.h"
#include "finance/cadastro_financeiro.h"
#include "finance/listas_conta.h"
#include "finance/segredo_conta.h"
#include "fiscaltables/tela_comum.h"
#include "platform/base/dialogs.h"
#include "platform/base/eruve_exception.h"
#include "platform/db/connection.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/ui/db_controls.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_model.h"
#include "platform/ui/frame_btns_crud.h"

#include <QCheckBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using talvex::finance::CadastroFinanceiro;
using talvex::fiscal::Tentar;

namespace {

// Handed to Tentar with saves and deletes, so that a refusal can be told apart from one raised by
// a search or by opening the data.
const QString kErroSalvar = QStringLiteral("Erro ao salvar: ");
const QString kErroExcluir = QStringLiteral("Erro ao excluir: ");

// Both the global data module and its connection may be missing; the user is then an empty text.
// It runs in the constructor's initializer list, before the screen has any widget.
QString usuarioLogado() {
    return dm && dm->ZConnectionDB ? dm->ZConnectionDB->User : QString();
}

// The button is made without a parent. It gets one when its row is added to a layout that already
// belongs to a page, so a caller that drops the row instead would leave the button unowned.
QToolButton* botao(QHBoxLayout* h, const QString& texto, const QString& nome) {
    auto* b = new QToolButton;
    b->setText(texto);
    b->setObjectName(nome);
    h->addWidget(b);
    return b;
}

// Columns whose text is kept as typed; every other text of the account turns into capitals.
bool comoDigitado(const QString& campo) {
    // Built on the first call and kept. The match is exact and case-sensitive: SMTP_HOST is found
    // and keeps its case, TITULAR is not and is typed in capitals. A new column where case matters
    // has to be added here.
    static const QStringList c{QStringLiteral("NUMCC"),
                               QStringLiteral("CODIGO_CEDENTE"),
                               QStringLiteral("LOCAL_PAGAMENTO"),
                               QStringLiteral("CEP"),
                               QStringLiteral("CLIENT_ID"),
                               QStringLiteral("SCOPE"),
                               QStringLiteral("VERSAO_DF"),
                               QStringLiteral("ARQUIVO_KEY"),
                               QStringLiteral("ARQUIVO_PEM_CRT"),
                               QStringLiteral("EMAIL_REMETENTE"),
                               QStringLiteral("NOME_REMETENTE"),
                               QStringLiteral("SMTP_HOST"),
                               QStringLiteral("SMTP_USUARIO"),
                               QStringLiteral("SMTP_PORTA"),
                               QStringLiteral("DIR_LOGO"),
                               QStringLiteral("DIR_REM"),
                               QStringLiteral("DIR_RET"),
                               QStringLiteral("NOME_ARQUIVO_LOG"),
                               QStringLiteral("CAMINHO_ARQUIVO_LOG")};
    // CamposConta::texto asks this once per box, while the form is being built.
    return c.contains(campo);
}

} // namespace

// Dados is created in the initializer list because the page builders in the body already bind
// grids and boxes to its sources.
TFrmFinanceiro::TFrmFinanceiro(const TDBConnection& conexao, QWidget* parent)
    : QWidget(parent), Dados(std::make_unique<CadastroFinanceiro>(conexao, usuarioLogado())) {
    setObjectName(QStringLiteral("FrmFinanceiro"));
    setWindowTitle(QStringLiteral("Financeiro"));
    auto* raiz = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    raiz->addWidget(PageControl1);
    // The tabs appear in the order of these calls. abaLista adds its own page to PageControl1,
    // while abaFormas and abaContas only return theirs, so the caller adds those two; moving a
    // line moves its tab.
    tbsFormas = abaFormas();
    PageControl1->addTab(tbsFormas, QStringLiteral("Formas Pagamento"));
    tbsBancos = abaLista(CadastroFinanceiro::Bancos, QStringLiteral("Bancos"));
    tbsContas = abaContas();
    PageControl1->addTab(tbsContas, QStringLiteral("Contas"));
    tbsDeptos = abaLista(CadastroFinanceiro::Departamentos, QStringLiteral("Departamentos"));
    tbsCentros = abaLista(CadastroFinanceiro::CentrosCusto, QStringLiteral("Centro de Custo"));
    tbsPlanos = abaLista(CadastroFinanceiro::PlanosConta, QStringLiteral("Planos de Conta"));
    auto* rodape = new QHBoxLayout;
    rodape->addStretch();
    btnFechar = new QPushButton(QStringLiteral("Fechar"));
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    rodape->addWidget(btnFechar);
    raiz->addLayout(rodape);
    connect(btnFechar, &QPushButton::clicked, this, [this] { talvex::fiscal::FecharTela(this); });

    // The starting pages are set before currentChanged is connected further down, so choosing them
    // does not load a plan while the data is still closed. pgcContas and pgcConfiguracoes exist by
    // now because abaContas built them.
    PageControl1->setCurrentWidget(tbsFormas);
    pgcContas->setCurrentWidget(tbsConsultaConta);
    pgcConfiguracoes->setCurrentIndex(0);
    // One guarded body for opening and rights: an exception in Abrir skips everything after it in
    // the body.
    Tentar(QString(), [this] {
        Dados->Abrir();
        // The plan follows the current payment form by an explicit call like this one, so each
        // place that changes the current form has to ask for the plan again.
        Dados->CarregarParcelas(Dados->FormaAtual());
        // Where and how the account's SMTP password goes, the password and the bank's API keys: only who may
        // change them (an administrator) edits them.
        const QString dica = QStringLiteral("Somente o administrador altera este campo.");
        // The box is found by the object name CamposConta::texto gave it, "edt" plus the column:
        // SMTP_HOST leads to edtSMTP_HOST. Renaming either side makes findChild return null, and
        // the column is then passed over without a message.
        for (const char* campo : {"SMTP_HOST", "SMTP_PORTA", "SMTP_USUARIO", "CLIENT_ID"}) {
            if (talvex::data::PodeGravarColuna(Dados->Conexao(), QStringLiteral("CADCC"),
                                               QLatin1String(campo)))
                continue;
            if (auto* e = findChild<TDBEdit*>(QStringLiteral("edt") + QLatin1String(campo))) {
                e->Binding().SetReadOnly(true);
                e->setToolTip(dica);
            }
        }
        // Check boxes carry the prefix "chk". They are disabled as well as made read-only, so the
        // mark cannot be clicked at all.
        for (const char* campo : {"EMAIL_USAR_TLS", "EMAIL_USAR_SSL"}) {
            if (talvex::data::PodeGravarColuna(Dados->Conexao(), QStringLiteral("CADCC"),
                                               QLatin1String(campo)))
                continue;
            if (auto* b = findChild<TDBCheckBox*>(QStringLiteral("chk") + QLatin1String(campo))) {
                b->Binding().SetReadOnly(true);
                b->setEnabled(false);
                b->setToolTip(dica);
            }
        }
        // The secret boxes have no binding to make read-only, so their locked columns are
        // remembered in m_segredosTravados, which estadoConta consults each time it sets the
        // boxes.
        for (const char* campo : {"SMTP_SENHA", "CLIENT_SECRET", "KEY_USER"})
            if (!talvex::data::PodeGravarColuna(Dados->Conexao(), QStringLiteral("CADCC"),
                                                QLatin1String(campo)))
                m_segredosTravados << QLatin1String(campo);
        // mid(3) drops the "edt" prefix: edtSMTP_SENHA gives SMTP_SENHA, the form in which the
        // locked columns were stored.
        for (QLineEdit* c : {edtSenhaSMTP, edtClientSecret, edtKeyUser})
            if (m_segredosTravados.contains(c->objectName().mid(3)))
                c->setToolTip(dica);
        // Comes after m_segredosTravados is filled; run earlier, it would not see the locked
        // columns.
        estadoConta();
    });
    // Coming back to the forms page reads the plan again for the form that is current there.
    // Changes to other pages do nothing here.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int) {
        if (PageControl1->currentWidget() == tbsFormas)
            Tentar(QString(), [this] { Dados->CarregarParcelas(Dados->FormaAtual()); });
    });
    // Repeated outside the guarded body, so the buttons and secret boxes get a state even when
    // opening the data left that body early.
    estadoConta();
}

// Defaulted here, where CadastroFinanceiro is a complete type, as the unique_ptr that holds Dados
// needs to delete it.
TFrmFinanceiro::~TFrmFinanceiro() = default;

// One page for a simple list: search box, grid and five buttons, all named after the list's table.
// The button and search handlers keep the list in l by value, because they run long after this
// call has returned.
QWidget* TFrmFinanceiro::abaLista(int lista, const QString& titulo) {
    const auto l = CadastroFinanceiro::Lista(lista);
    auto* aba = new QWidget;
    auto* v = new QVBoxLayout(aba);
    auto* h = new QHBoxLayout;
    h->addWidget(new QLabel(QStringLiteral("Pesquisar:")));
    // A reference into the member array, so the assignment fills the slot for this list. The
    // search handler below captures it by copy, which copies the pointer and not the reference, so
    // the box must be created before that connection is made.
    auto*& pesquisa = Pesquisa[lista];
    pesquisa = new QLineEdit;
    pesquisa->setObjectName(QStringLiteral("edtPesquisa") + CadastroFinanceiro::Tabela(l));
    talvex::fiscal::Maiusculas(pesquisa);
    h->addWidget(pesquisa);
    v->addLayout(h);
    auto*& grade = Grade[lista];
    grade = new TDBGrid;
    grade->setObjectName(QStringLiteral("DBGrid") + CadastroFinanceiro::Tabela(l));
    grade->SetDataSource(Dados->Fonte(l));
    // Banks name their three columns. The other lists derive the key column from the table name by
    // turning CAD into COD, so a table called CADXYZ would show CODXYZ; a table that breaks this
    // pattern needs a branch of its own. replace changes every CAD in the name, not just the
    // first.
    if (l == CadastroFinanceiro::Bancos)
        grade->Model()->SetColumns({{QStringLiteral("CODBANCO"), QStringLiteral("Código")},
                                    {QStringLiteral("CODBACEN"), QStringLiteral("Nº Banco")},
                                    {QStringLiteral("NOMEBANCO"), QStringLiteral("Nome do Banco")}});
    else
        grade->Model()->SetColumns(
            {{CadastroFinanceiro::Tabela(l).replace(QStringLiteral("CAD"), QStringLiteral("COD")),
              QStringLiteral("Código")},
             {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição")}});
    v->addWidget(grade);
    connect(grade->Model(), &TDataSetModel::EditError, this,
            [](const QString& m) { MessageDlg(m, mtError, {mbOK}); });
    // Cells are typed into only after "Adicionar" or "Editar".
    grade->SetReadOnly(true);
    // The grid follows the state of its query instead of being switched by each button, so a save
    // that is refused and leaves the row in edit also leaves the grid open for typing.
    Dados->Fonte(l)->OnStateChange = [this, l](TDataSource& fonte) {
        const bool editando = Dados->Editando(l);
        fonte.AutoEdit = editando; // the grid writes its cells only into a row being edited
        Grade[l]->SetReadOnly(!editando);
    };
    auto* nav = new QHBoxLayout;
    const QString sufixo = CadastroFinanceiro::Tabela(l);
    // The object names join a fixed prefix and the table name, which keeps them distinct across
    // the four pages built by this method.
    QToolButton* incluir = botao(nav, QStringLiteral("Adicionar"), QStringLiteral("nbInsert") + sufixo);
    QToolButton* excluir = botao(nav, QStringLiteral("Excluir"), QStringLiteral("nbDelete") + sufixo);
    QToolButton* editar = botao(nav, QStringLiteral("Editar"), QStringLiteral("nbEdit") + sufixo);
    QToolButton* salvar = botao(nav, QStringLiteral("Salvar"), QStringLiteral("nbPost") + sufixo);
    QToolButton* cancelar = botao(nav, QStringLiteral("Cancelar"), QStringLiteral("nbCancel") + sufixo);
    nav->addStretch();
    v->addLayout(nav);
    // The inner body may capture by reference because Tentar runs it before returning; the outer
    // one has to copy l.
    connect(incluir, &QToolButton::clicked, this,
            [this, l] { Tentar(QString(), [&] { Dados->Incluir(l); }); });
    connect(editar, &QToolButton::clicked, this, [this, l] { Tentar(QString(), [&] { Dados->Editar(l); }); });
    connect(salvar, &QToolButton::clicked, this,
            [this, l] { Tentar(kErroSalvar, [&] { Dados->Salvar(l); }); });
    connect(cancelar, &QToolButton::clicked, this, [this, l] { Dados->Cancelar(l); });
    // The question comes first, and a refusal leaves the list untouched without reaching Dados.
    connect(excluir, &QToolButton::clicked, this, [this, l] {
        if (talvex::fiscal::ConfirmaExclusao())
            Tentar(kErroExcluir, [&] { Dados->Excluir(l); });
    });
    // The box's own text: a capital made while typing reaches the list before the typed letter's signal.
    connect(pesquisa, &QLineEdit::textChanged, this, [this, l, pesquisa] {
        const QString t = pesquisa->text();
        // Banks have a search of their own; the other three lists share one that is told which
        // list to search.
        Tentar(QString(), [&] {
            if (l == CadastroFinanceiro::Bancos)
                Dados->PesquisarBancos(t);
            else
                Dados->PesquisarDescricao(l, t);
        });
    });
    PageControl1->addTab(aba, titulo);
    return aba;
}

// The payment forms stand on the left, the boxes of the current form on the right, with its
// instalment plan under them. Form and plan are two separate data sets, and the code here keeps
// them in step: the depois handler after the buttons, the row signal after a move in the grid.
QWidget* TFrmFinanceiro::abaFormas() {
    auto* aba = new QWidget;
    auto* v = new QVBoxLayout(aba);
    auto* h = new QHBoxLayout;
    h->addWidget(new QLabel(QStringLiteral("Pesquisar:")));
    QLineEdit*& pesquisa = Pesquisa[CadastroFinanceiro::FormasPagto];
    pesquisa = new QLineEdit;
    pesquisa->setObjectName(QStringLiteral("edtPesquisaFormas"));
    talvex::fiscal::Maiusculas(pesquisa);
    h->addWidget(pesquisa);
    v->addLayout(h);
    TDataSource* ds = Dados->Fonte(CadastroFinanceiro::FormasPagto);
    auto* corpo = new QHBoxLayout;
    TDBGrid*& formas = Grade[CadastroFinanceiro::FormasPagto];
    formas = new TDBGrid;
    formas->setObjectName(QStringLiteral("DBGridFormas"));
    formas->SetDataSource(ds);
    // Stays read-only for good: a form is edited in the boxes beside the grid, which share its
    // data source, so they show the row that is current here.
    formas->SetReadOnly(true);
    formas->Model()->SetColumns({{QStringLiteral("CODFORMAPAGTO"), QStringLiteral("Código")},
                                 {QStringLiteral("DESCFORMAPAGTO"), QStringLiteral("Descrição")},
                                 {QStringLiteral("PARC"), QStringLiteral("Nº Parcelas")}});
    corpo->addWidget(formas, 2);
    auto* direita = new QVBoxLayout;
    auto* form = new QFormLayout;
    edtDescForma =
        talvex::fiscal::CampoTexto(form, QStringLiteral("Descrição:"), ds, QStringLiteral("DESCFORMAPAGTO"),
                                   QStringLiteral("edtDescFormaPagto"));
    talvex::fiscal::Maiusculas(edtDescForma);
    edtParc = talvex::fiscal::CampoNumero(form, QStringLiteral("Nº Parcelas:"), ds, QStringLiteral("PARC"),
                                          QStringLiteral("edtParc"));
    edtParc->DisplayFormat = QStringLiteral("0");
    edtAcrescimo = talvex::fiscal::CampoNumero(form, QStringLiteral("Acréscimo %:"), ds,
                                               QStringLiteral("P_ACRESCIMO"), QStringLiteral("edtAcrescimo"));
    cbxTipoPagto = new TDBComboBox;
    cbxTipoPagto->setObjectName(QStringLiteral("cbxTipoPagto"));
    // The listed payment types are suggestions; another text can be typed.
    cbxTipoPagto->setEditable(true);
    cbxTipoPagto->addItems(talvex::finance::TiposPagtoForma());
    cbxTipoPagto->SetDataSource(ds);
    cbxTipoPagto->SetDataField(QStringLiteral("TIPO_PAGTO"));
    form->addRow(QStringLiteral("Tipo Pagamento:"), cbxTipoPagto);
    // Caption and column travel as a pair, and the column also makes the object name, so "Exibir
    // Web" is chkIMPORTA. The caption is read as UTF-8, which allows accents, while the column is
    // plain Latin-1.
    for (const auto& [texto, campo] :
         {std::pair{"Exibir Web", "IMPORTA"}, std::pair{"Considerar A Vista", "CONSIDERAR_A_VISTA"},
          std::pair{"Auto gerar parcelas", "AUTO_GERAR"}}) {
        auto* c = new TDBCheckBox(QString::fromUtf8(texto));
        c->setObjectName(QStringLiteral("chk") + QString::fromLatin1(campo));
        c->SetDataSource(ds);
        c->SetDataField(QString::fromLatin1(campo));
        form->addRow(QString(), c);
    }
    direita->addLayout(form);
    auto* nav = new QHBoxLayout;
    btnFormaIncluir = botao(nav, QStringLiteral("Adicionar"), QStringLiteral("nbInsertForma"));
    btnFormaExcluir = botao(nav, QStringLiteral("Excluir"), QStringLiteral("nbDeleteForma"));
    btnFormaEditar = botao(nav, QStringLiteral("Editar"), QStringLiteral("nbEditForma"));
    btnFormaSalvar = botao(nav, QStringLiteral("Salvar"), QStringLiteral("nbPostForma"));
    btnFormaCancelar = botao(nav, QStringLiteral("Cancelar"), QStringLiteral("nbCancelForma"));
    direita->addLayout(nav);
    // The plan starts read-only and is opened for typing by depois, together with the "Nova
    // Parcela" button.
    TDBGrid*& plano = Grade[CadastroFinanceiro::Parcelas];
    plano = new TDBGrid;
    plano->setObjectName(QStringLiteral("DBGridParcelas"));
    plano->SetDataSource(Dados->Fonte(CadastroFinanceiro::Parcelas));
    plano->Model()->SetColumns({{QStringLiteral("NPARC"), QStringLiteral("Nº Parcela")},
                                {QStringLiteral("QTDEDIAS"), QStringLiteral("Qtde Dias")}});
    plano->SetReadOnly(true);
    direita->addWidget(plano);
    auto* navPlano = new QHBoxLayout;
    btnParcelaIncluir = botao(navPlano, QStringLiteral("Nova Parcela"), QStringLiteral("btnParcelaIncluir"));
    navPlano->addStretch();
    direita->addLayout(navPlano);
    corpo->addLayout(direita, 3);
    v->addLayout(corpo);

    // Runs after each of the five form buttons, whether the action worked, failed or was declined.
    // It reads the state from the query instead of being told the outcome, so a new button only
    // has to call it last.
    const auto depois = [this] {
        // The plan is editable only while its form is.
        const bool editando = Dados->Editando(CadastroFinanceiro::FormasPagto);
        // A form being inserted asks for its plan with -1 in place of a code, as it is not one of
        // the saved rows yet, and typing begins at the description.
        if (Dados->Query(CadastroFinanceiro::FormasPagto).State() == TDataSetState::dsInsert) {
            edtDescForma->setFocus();
            Tentar(QString(), [this] { Dados->CarregarParcelas(-1); });
        } else {
            // The instalment line still being typed is saved before the plan is loaded again; the
            // other way round the reload would come while the line is still unsaved.
            Tentar(kErroSalvar, [this] { Dados->SalvarParcela(); });
            Tentar(QString(), [this] { Dados->CarregarParcelas(Dados->FormaAtual()); });
        }
        // Uses the state read at the start of the handler, so it tells whether the form is in edit
        // and not what the plan's own query is doing.
        Grade[CadastroFinanceiro::Parcelas]->SetReadOnly(!editando);
        btnParcelaIncluir->setEnabled(editando);
    };
    // depois is copied into each handler because the local dies with this method; the copy holds
    // nothing but the pointer to the screen.
    connect(btnFormaIncluir, &QToolButton::clicked, this, [this, depois] {
        Tentar(QString(), [this] { Dados->IncluirForma(); });
        depois();
    });
    connect(btnFormaEditar, &QToolButton::clicked, this, [this, depois] {
        Tentar(QString(), [this] { Dados->Editar(CadastroFinanceiro::FormasPagto); });
        depois();
    });
    // If the save is refused, depois finds the form in whatever state the query kept and sets the
    // plan's grid to match.
    connect(btnFormaSalvar, &QToolButton::clicked, this, [this, depois] {
        Tentar(kErroSalvar, [this] { Dados->SalvarForma(); });
        depois();
    });
    connect(btnFormaCancelar, &QToolButton::clicked, this, [this, depois] {
        Dados->Cancelar(CadastroFinanceiro::FormasPagto);
        depois();
    });
    // depois sits outside the question, so the plan is read again even when the user declines.
    connect(btnFormaExcluir, &QToolButton::clicked, this, [this, depois] {
        if (talvex::fiscal::ConfirmaExclusao())
            Tentar(kErroExcluir, [this] { Dados->Excluir(CadastroFinanceiro::FormasPagto); });
        depois();
    });
    // Two guarded steps in this order: the line being typed is saved, then a new one is opened.
    // They are separate calls, each with its own message text.
    connect(btnParcelaIncluir, &QToolButton::clicked, this, [this] {
        Tentar(kErroSalvar, [this] { Dados->SalvarParcela(); });
        Tentar(QString(), [this] { Dados->IncluirParcela(); });
    });
    // No form is in edit when the screen opens; depois enables the button once one is.
    btnParcelaIncluir->setEnabled(false);
    // A click or a key that moves the current form loads its plan.
    connect(formas->Model(), &TDataSetModel::CurrentRowChanged, this, [this] {
        // While a form is in edit its plan is left alone, since a reload at that point would
        // replace the lines being worked on.
        if (!Dados->Editando(CadastroFinanceiro::FormasPagto))
            Tentar(QString(), [this] { Dados->CarregarParcelas(Dados->FormaAtual()); });
    });
    connect(pesquisa, &QLineEdit::textChanged, this,
            [this, pesquisa] { Tentar(QString(), [&] { Dados->PesquisarFormas(pesquisa->text()); }); });
    // eventFilter needs these three for the plan: entering or leaving the two number boxes and
    // leaving the plan's grid. The casts give the list one element type, which a range-for over
    // braces requires.
    for (QWidget* w :
         {static_cast<QWidget*>(edtParc), static_cast<QWidget*>(edtAcrescimo), static_cast<QWidget*>(plano)})
        w->installEventFilter(this);
    return aba;
}

// Search list and account form sit on two inner tabs over the same data source, so the row current
// in the list is the account the form shows, with no copying between them.
QWidget* TFrmFinanceiro::abaContas() {
    auto* aba = new QWidget;
    auto* v = new QVBoxLayout(aba);
    pgcContas = new QTabWidget;
    pgcContas->setObjectName(QStringLiteral("pgcContas"));
    v->addWidget(pgcContas);
    tbsConsultaConta = new QWidget;
    auto* c = new QVBoxLayout(tbsConsultaConta);
    auto* h = new QHBoxLayout;
    h->addWidget(new QLabel(QStringLiteral("Pesquisar:")));
    QLineEdit*& pesquisa = Pesquisa[CadastroFinanceiro::Contas];
    pesquisa = new QLineEdit;
    pesquisa->setObjectName(QStringLiteral("edtPesquisaContas"));
    talvex::fiscal::Maiusculas(pesquisa);
    h->addWidget(pesquisa);
    c->addLayout(h);
    TDBGrid*& grade = Grade[CadastroFinanceiro::Contas];
    grade = new TDBGrid;
    grade->setObjectName(QStringLiteral("DBGridContas"));
    grade->SetReadOnly(true);
    grade->SetDataSource(Dados->Fonte(CadastroFinanceiro::Contas));
    grade->Model()->SetColumns({{QStringLiteral("CODCC"), QStringLiteral("Código")},
                                {QStringLiteral("NUMBANCO"), QStringLiteral("Nº Banco")},
                                {QStringLiteral("NUMAG"), QStringLiteral("Agência")},
                                {QStringLiteral("NUMCC"), QStringLiteral("Conta")},
                                {QStringLiteral("TITULAR"), QStringLiteral("Titular")},
                                {QStringLiteral("INATIVO"), QStringLiteral("Inativo")}});
    c->addWidget(grade);
    pgcContas->addTab(tbsConsultaConta, QStringLiteral("Consulta"));
    tbsCadastroConta = cadastroConta();
    pgcContas->addTab(tbsCadastroConta, QStringLiteral("Cadastro"));
    // A double click only turns to the form. The account stays as it is until "Editar" is pressed.
    connect(grade, &QAbstractItemView::doubleClicked, this,
            [this] { pgcContas->setCurrentWidget(tbsCadastroConta); });
    connect(pesquisa, &QLineEdit::textChanged, this,
            [this, pesquisa] { Tentar(QString(), [&] { Dados->PesquisarContas(pesquisa->text()); }); });
    return aba;
}

// The account form's boxes, each bound to its column of the account being edited.
struct TFrmFinanceiro::CamposConta {
    // The screen is the receiver of the connections made below. This helper lives only while the
    // form is being built, so the handlers copy this pointer instead of capturing the helper
    // itself.
    TFrmFinanceiro* tela;
    TDataSource* ds;

    // Each field takes two grid columns, label then box: coluna 0 uses 0 and 1, coluna 1 uses 2
    // and 3. The object name is more than a label, since the rights in the constructor and the
    // phone mask in eventFilter find boxes by "edt" plus the column.
    TDBEdit* texto(QGridLayout* g, int linha, int coluna, const QString& rotulo, const QString& campo) const {
        auto* e = new TDBEdit;
        e->setObjectName(QStringLiteral("edt") + campo);
        e->SetDataSource(ds);
        e->SetDataField(campo);
        if (!comoDigitado(campo))
            talvex::fiscal::Maiusculas(e);
        g->addWidget(new QLabel(rotulo), linha, coluna * 2);
        g->addWidget(e, linha, coluna * 2 + 1);
        return e;
    }
    // casas is the number of decimals: 2 for the percentages such as MORA_DIA, 0 for counts of
    // days such as DIAS_PROTESTO.
    TDBNumericEdit* numero(QGridLayout* g, int linha, int coluna, const QString& rotulo, const QString& campo,
                           int casas) const {
        auto* e = new TDBNumericEdit;
        e->setObjectName(QStringLiteral("edt") + campo);
        e->Decimals = casas;
        e->SetDataSource(ds);
        e->SetDataField(campo);
        g->addWidget(new QLabel(rotulo), linha, coluna * 2);
        g->addWidget(e, linha, coluna * 2 + 1);
        return e;
    }
    TDBComboBox* lista(QGridLayout* g, int linha, int coluna, const QString& rotulo,
                       const QString& campo) const {
        const talvex::finance::ListaConta& l = talvex::finance::ListaDaColuna(campo);
        auto* b = new TDBComboBox;
        b->setObjectName(QStringLiteral("cbx") + campo);
        // Free text is accepted only where the column's list allows it; elsewhere the choice is
        // limited to the items.
        b->setEditable(l.AceitaTexto);
        // Shown in words, stored as the item stands.
        for (const QString& item : l.Itens)
            b->addItem(talvex::finance::TextoDoItem(item), item);
        b->SetDataSource(ds);
        b->SetDataField(campo);
        g->addWidget(new QLabel(rotulo), linha, coluna * 2);
        g->addWidget(b, linha, coluna * 2 + 1);
        return b;
    }
    // The caption belongs to the check box itself, so there is no label and the box spans both
    // grid columns of its field.
    TDBCheckBox* marca(QGridLayout* g, int linha, int coluna, const QString& rotulo,
                       const QString& campo) const {
        auto* b = new TDBCheckBox(rotulo);
        b->setObjectName(QStringLiteral("chk") + campo);
        b->SetDataSource(ds);
        b->SetDataField(campo);
        g->addWidget(b, linha, coluna * 2, 1, 2);
        return b;
    }
    // A secret has no data source, so the stored value does not reach the box through a binding.
    // caixa is a reference to the screen's own pointer and is set here, which is why the secret
    // boxes are null until their page is built.
    void segredo(QGridLayout* g, int linha, int coluna, const QString& rotulo, const QString& campo,
                 QLineEdit*& caixa) const {
        caixa = new QLineEdit;
        caixa->setObjectName(QStringLiteral("edt") + campo);
        caixa->setEchoMode(QLineEdit::Password);
        g->addWidget(new QLabel(rotulo), linha, coluna * 2);
        g->addWidget(caixa, linha, coluna * 2 + 1);
        TFrmFinanceiro* t = tela;
        // textEdited comes only from the user's typing, not from setText, so limparSegredos can
        // rewrite the box without its text being taken as a new secret.
        QObject::connect(caixa, &QLineEdit::textEdited, t, [t, campo](const QString& digitado) {
            // Outside an edit there is no account row to receive the secret, so the text is
            // dropped.
            if (!t->Dados->Editando(CadastroFinanceiro::Contas))
                return;
            t->Dados->DefinirSegredo(campo, digitado);
        });
    }
    // A path box at coluna 0 with its "..." button in grid column 2, the place where a second
    // field's label would go, so such a row holds nothing else. arquivo picks the file dialog when
    // true and the folder dialog when false.
    void pasta(QGridLayout* g, int linha, const QString& rotulo, const QString& campo, bool arquivo) const {
        TDBEdit* e = texto(g, linha, 0, rotulo, campo);
        auto* b = new QToolButton;
        b->setText(QStringLiteral("..."));
        b->setObjectName(QStringLiteral("btn") + campo);
        g->addWidget(b, linha, 2);
        TFrmFinanceiro* t = tela;
        QObject::connect(b, &QToolButton::clicked, t, [t, campo, arquivo, e] {
            if (!t->Dados->Editando(CadastroFinanceiro::Contas))
                return;
            // Starts as the path in the box and is overwritten by the dialog; a cancelled dialog
            // or an empty answer changes nothing.
            QString escolhido = e->text();
            const bool ok =
                arquivo ? PromptForOpenFile(escolhido) : SelectDirectory(QString(), QString(), escolhido);
            // The path goes into the column of the row being edited, not into the box's text, so
            // it is part of the edit at once.
            if (ok && !escolhido.isEmpty())
                t->Dados->Query(CadastroFinanceiro::Contas).FieldByName(campo).SetAsString(escolhido);
        });
    }
};

QWidget* TFrmFinanceiro::cadastroConta() {
    // Passed by reference to the page builders and gone when this method returns; nothing built
    // there may keep a reference to it.
    const CamposConta c{this, Dados->Fonte(CadastroFinanceiro::Contas)};
    auto* pagina = new QWidget;
    auto* v = new QVBoxLayout(pagina);
    // Tight margins and spacing: the page fits its tab at 1366x768 without scrolling.
    v->setContentsMargins(4, 4, 4, 4);
    v->setSpacing(3);
    FrameBtnsCRUD1 = new TFrameBtnsCRUD;
    FrameBtnsCRUD1->setObjectName(QStringLiteral("FrameBtnsCRUD1"));
    v->addWidget(FrameBtnsCRUD1);
    // The handlers go in as add, save, cancel, edit, delete. They all have the same shape, so a
    // swapped pair would compile and simply act on the wrong button.
    talvex::fiscal::ConectarBotoes(
        FrameBtnsCRUD1, this, [this] { Adicionar(); }, [this] { Salvar(); }, [this] { Cancelar(); },
        [this] { Editar(); }, [this] { Excluir(); });
    v->addWidget(contaIdentificacao(c));
    pgcConfiguracoes = new QTabWidget;
    pgcConfiguracoes->setObjectName(QStringLiteral("pgcConfiguracoes"));
    v->addWidget(pgcConfiguracoes);
    pgcConfiguracoes->addTab(contaCarteira(c), QStringLiteral("Configurações Carteira"));
    pgcConfiguracoes->addTab(contaApi(c), QStringLiteral("Configurações API"));
    pgcConfiguracoes->addTab(contaEmail(c), QStringLiteral("Configurações E-mail"));
    pgcConfiguracoes->addTab(contaAgencia(c), QStringLiteral("Informações Agência"));
    // Has to be last: it connects boxes and check boxes that the e-mail, API and agency pages
    // create.
    ligarConta();
    return pagina;
}

// Identification.
QWidget* TFrmFinanceiro::contaIdentificacao(const CamposConta& c) {
    TDataSource* ds = c.ds;
    auto* ident = new QGroupBox;
    auto* gi = new QGridLayout(ident);
    gi->setContentsMargins(6, 4, 6, 4);
    gi->setVerticalSpacing(2);
    // The number box and the bank name list beside it are bound to the same column, NUMBANCO, so
    // either one sets the bank.
    c.texto(gi, 0, 0, QStringLiteral("Nº Banco"), QStringLiteral("NUMBANCO"));
    auto* banco = new TDBLookupComboBox;
    banco->setObjectName(QStringLiteral("cbxNomeBanco"));
    banco->SetDataSource(ds);
    banco->SetDataField(QStringLiteral("NUMBANCO"));
    banco->SetListSource(Dados->Fonte(CadastroFinanceiro::Bancos));
    // Matched by CODBACEN, the bank number the account stores, and not by the list's own key
    // CODBANCO.
    banco->SetKeyField(QStringLiteral("CODBACEN"));
    banco->SetListField(QStringLiteral("NOMEBANCO"));
    // Takes grid columns 2 and 3, the place of the second field in this row, because the name
    // needs no label.
    gi->addWidget(banco, 0, 2, 1, 2);
    c.texto(gi, 1, 0, QStringLiteral("Nº Agência:"), QStringLiteral("NUMAG"));
    c.texto(gi, 1, 1, QStringLiteral("Dig. Ag.:"), QStringLiteral("AG_DIG"));
    c.texto(gi, 2, 0, QStringLiteral("Nº Conta Corrente:"), QStringLiteral("NUMCC"));
    c.texto(gi, 2, 1, QStringLiteral("Dig. CC.:"), QStringLiteral("CC_DIG"));
    c.texto(gi, 3, 0, QStringLiteral("Nome do Titular:"), QStringLiteral("TITULAR"));
    edtCPF = c.texto(gi, 3, 1, QStringLiteral("CPF/CNPJ:"), QStringLiteral("CPF"));
    c.texto(gi, 4, 0, QStringLiteral("Chave PIX:"), QStringLiteral("CHAVE_PIX"));
    c.lista(gi, 4, 1, QStringLiteral("Tipo Chave PIX:"), QStringLiteral("TIPO_CHAVE_PIX"));
    c.marca(gi, 5, 0, QStringLiteral("Inativo"), QStringLiteral("INATIVO"));
    return ident;
}

// "Configurações Carteira".
QWidget* TFrmFinanceiro::contaCarteira(const CamposConta& c) {
    auto* carteira = new QWidget;
    auto* vc = new QVBoxLayout(carteira);
    auto* cnab = new QGroupBox(QStringLiteral("Arquivos CNAB / Layout"));
    auto* gc = new QGridLayout(cnab);
    // The last argument is false for these three, so their buttons pick folders.
    c.pasta(gc, 0, QStringLiteral("Logotipos:"), QStringLiteral("DIR_LOGO"), false);
    c.pasta(gc, 1, QStringLiteral("Remessa:"), QStringLiteral("DIR_REM"), false);
    c.pasta(gc, 2, QStringLiteral("Retorno:"), QStringLiteral("DIR_RET"), false);
    c.lista(gc, 3, 0, QStringLiteral("CNAB Remessa:"), QStringLiteral("CNAB"));
    c.lista(gc, 3, 1, QStringLiteral("CNAB Retorno:"), QStringLiteral("CNAB_RET"));
    c.lista(gc, 4, 0, QStringLiteral("Layout de Impressão Boleto:"),
            QStringLiteral("LAYOUT_IMPRESSAO_BOLETO"));
    vc->addWidget(cnab);
    auto* cobranca = new QGroupBox(QStringLiteral("Informações Sobre a Cobrança"));
    auto* gb = new QGridLayout(cobranca);
    c.texto(gb, 0, 0, QStringLiteral("Mensagem para Local de Pagamento"), QStringLiteral("LOCAL_PAGAMENTO"));
    c.texto(gb, 0, 1, QStringLiteral("Espécie Docto"), QStringLiteral("ESPECIE_DOCUMENTO"));
    c.texto(gb, 1, 0, QStringLiteral("Espécie Moeda"), QStringLiteral("ESPECIE_MOEDA"));
    c.lista(gb, 1, 1, QStringLiteral("Aceite"), QStringLiteral("ACEITE"));
    c.lista(gb, 2, 0, QStringLiteral("Banco"), QStringLiteral("BANCO"));
    c.lista(gb, 2, 1, QStringLiteral("Tipo Distribuição"), QStringLiteral("TIPO_DISTRIBUICAO"));
    c.lista(gb, 3, 0, QStringLiteral("Responsável Emissão"), QStringLiteral("RESPONSAVEL_EMISSAO"));
    c.lista(gb, 3, 1, QStringLiteral("Tipo Carteira"), QStringLiteral("TIPO_CARTEIRA"));
    c.lista(gb, 4, 0, QStringLiteral("Característica Título"), QStringLiteral("CARACTERISTICA_TITULO"));
    c.lista(gb, 4, 1, QStringLiteral("Tipo Documento"), QStringLiteral("TIPO_DOCUMENTO"));
    c.texto(gb, 5, 0, QStringLiteral("Carteira:"), QStringLiteral("CARTEIRA"));
    // Number boxes share the two-column numbering of the text boxes, so kinds can be mixed in a
    // row as long as each pair of line and column is used once.
    c.numero(gb, 5, 1, QStringLiteral("Mora ao dia (%):"), QStringLiteral("MORA_DIA"), 2);
    c.numero(gb, 6, 0, QStringLiteral("Multa após vcto (%):"), QStringLiteral("MULTA_VCTO"), 2);
    c.texto(gb, 6, 1, QStringLiteral("Código Cedente/Convêncio:"), QStringLiteral("CODIGO_CEDENTE"));
    c.texto(gb, 7, 0, QStringLiteral("Variação:"), QStringLiteral("VARIACAO"));
    c.lista(gb, 7, 1, QStringLiteral("Cobrança de juros por:"), QStringLiteral("TIPO_JUROS"));
    c.numero(gb, 8, 0, QStringLiteral("Qtde Dias Multa:"), QStringLiteral("QTDE_DIAS_MULTA_MORA"), 0);
    c.numero(gb, 8, 1, QStringLiteral("Dias Protesto:"), QStringLiteral("DIAS_PROTESTO"), 0);
    // The caption is cut to "Dias:" to fit the grid; the tooltip carries the full meaning.
    c.numero(gb, 9, 0, QStringLiteral("Dias:"), QStringLiteral("QTDE_DIAS_EFETIVA_CREDITO"), 0)
        ->setToolTip(QStringLiteral("Qtde de dias para efetivar o crédito"));
    // Itaú's wallets 106, 107, 122, 142, 143, 195, 196 and 198 print it in the barcode.
    c.texto(gb, 9, 1, QStringLiteral("Código do Cliente (Itaú):"), QStringLiteral("CODIGO_CLIENTE_BANCO"))
        ->setToolTip(QStringLiteral("Código de 5 dígitos que o Itaú fornece à empresa para as carteiras 106, "
                                    "107, 122, 142, 143, 195, 196 e 198"));
    vc->addWidget(cobranca);
    auto* sub = new QTabWidget;
    sub->setObjectName(QStringLiteral("pgcCarteira"));
    auto* opcoes = new QWidget;
    auto* go = new QGridLayout(opcoes);
    c.marca(go, 0, 0, QStringLiteral("Imprimir Msg. Padrão Componente/Banco"),
            QStringLiteral("IMPRIMIR_MENSAGEM_PADRAO"));
    c.marca(go, 0, 1, QStringLiteral("Remover Acentuação Remessa"),
            QStringLiteral("REMOVER_ACENTUACAO_REMESSA"));
    c.marca(go, 1, 0, QStringLiteral("Ler Cedente do Arquivo Retorno"),
            QStringLiteral("LER_CEDENTE_RETORNO"));
    c.marca(go, 1, 1, QStringLiteral("Ler Nosso Número Completo"),
            QStringLiteral("LER_NOSSO_NUMERO_COMPLETO"));
    c.marca(go, 2, 0, QStringLiteral("Exibir EMV de testes fícticio"), QStringLiteral("EXIBIR_EMV_TESTE"));
    c.marca(go, 2, 1, QStringLiteral("Baixar 60 dias após vencimento"),
            QStringLiteral("BAIXAR_APOS_VENCIMENTO"));
    c.marca(go, 3, 0, QStringLiteral("Protestar"), QStringLiteral("PROTESTAR_TITULO"));
    sub->addTab(opcoes, QStringLiteral("Opções de Cobrança"));
    auto* log = new QWidget;
    auto* gl = new QGridLayout(log);
    c.lista(gl, 0, 0, QStringLiteral("Tipo de Serviço WebService"), QStringLiteral("TIPO_CONSULTA_WS"));
    c.lista(gl, 1, 0, QStringLiteral("Nível Log WebServices"), QStringLiteral("NIVEL_LOG_WS"));
    c.texto(gl, 2, 0, QStringLiteral("Nome Arquivo Log"), QStringLiteral("NOME_ARQUIVO_LOG"));
    c.texto(gl, 3, 0, QStringLiteral("Path Arquivo Log"), QStringLiteral("CAMINHO_ARQUIVO_LOG"));
    sub->addTab(log, QStringLiteral("Log WebServices"));
    vc->addWidget(sub);
    // This page is returned inside a scroll area, which takes ownership of it. Being resizable,
    // the page follows the width of the tab and scrolls only for what does not fit.
    auto* rolagem = new QScrollArea;
    rolagem->setWidgetResizable(true);
    rolagem->setWidget(carteira);
    return rolagem;
}

// "Configurações API".
QWidget* TFrmFinanceiro::contaApi(const CamposConta& c) {
    auto* api = new QGroupBox(QStringLiteral("Cobrança Bancária"));
    auto* ga = new QGridLayout(api);
    c.texto(ga, 0, 0, QStringLiteral("Client ID:"), QStringLiteral("CLIENT_ID"));
    // Both keys use segredo, so they are masked and unbound, unlike the client ID above them,
    // which is an ordinary bound box.
    c.segredo(ga, 1, 0, QStringLiteral("Client Secret:"), QStringLiteral("CLIENT_SECRET"), edtClientSecret);
    c.segredo(ga, 2, 0, QStringLiteral("Key User:"), QStringLiteral("KEY_USER"), edtKeyUser);
    c.texto(ga, 3, 0, QStringLiteral("Scope:"), QStringLiteral("SCOPE"));
    c.texto(ga, 4, 0, QStringLiteral("Versão DF:"), QStringLiteral("VERSAO_DF"));
    c.lista(ga, 5, 0, QStringLiteral("Ambiente WS:"), QStringLiteral("AMBIENTE_WS"));
    c.lista(ga, 6, 0, QStringLiteral("SSL Lib:"), QStringLiteral("SSL_LIB"));
    // Here the last argument is true: the buttons pick single files.
    c.pasta(ga, 7, QStringLiteral("Arquivo Key:"), QStringLiteral("ARQUIVO_KEY"), true);
    c.pasta(ga, 8, QStringLiteral("Arquivo PEM ou CRT:"), QStringLiteral("ARQUIVO_PEM_CRT"), true);
    c.marca(ga, 9, 0, QStringLiteral("Indicador Pix"), QStringLiteral("INDICADOR_PIX"));
    c.marca(ga, 10, 0, QStringLiteral("Usar Certificado"), QStringLiteral("USE_CERTIFICATE_HTTP"));
    // A plain check box with no column behind it: it changes only how the two keys are displayed
    // and is not saved with the account.
    chkMostrarChaves = new QCheckBox(QStringLiteral("Mostrar?"));
    chkMostrarChaves->setObjectName(QStringLiteral("chkMostrarChaves"));
    ga->addWidget(chkMostrarChaves, 11, 0, 1, 2);
    return api;
}

// "Configurações E-mail".
QWidget* TFrmFinanceiro::contaEmail(const CamposConta& c) {
    auto* email = new QWidget;
    auto* ge = new QGridLayout(email);
    c.texto(ge, 0, 0, QStringLiteral("E-mail:"), QStringLiteral("EMAIL_REMETENTE"));
    c.texto(ge, 1, 0, QStringLiteral("Nome:"), QStringLiteral("NOME_REMETENTE"));
    edtSmtpHost = c.texto(ge, 2, 0, QStringLiteral("Servidor SMTP:"), QStringLiteral("SMTP_HOST"));
    c.texto(ge, 3, 0, QStringLiteral("Porta:"), QStringLiteral("SMTP_PORTA"));
    c.texto(ge, 4, 0, QStringLiteral("Nome Usuário:"), QStringLiteral("SMTP_USUARIO"));
    // Fills edtSenhaSMTP, which ligarConta, limparSegredos and estadoConta all use afterwards.
    c.segredo(ge, 5, 0, QStringLiteral("Senha:"), QStringLiteral("SMTP_SENHA"), edtSenhaSMTP);
    chkMostrarSenha = new QCheckBox(QStringLiteral("Mostrar?"));
    chkMostrarSenha->setObjectName(QStringLiteral("chkMostrarSenha"));
    ge->addWidget(chkMostrarSenha, 6, 0, 1, 2);
    c.marca(ge, 7, 0, QStringLiteral("TLS"), QStringLiteral("EMAIL_USAR_TLS"));
    c.marca(ge, 8, 0, QStringLiteral("SSL"), QStringLiteral("EMAIL_USAR_SSL"));
    return email;
}

// "Informações Agência".
QWidget* TFrmFinanceiro::contaAgencia(const CamposConta& c) {
    auto* agencia = new QWidget;
    auto* gg = new QGridLayout(agencia);
    edtCEP = c.texto(gg, 0, 0, QStringLiteral("CEP:"), QStringLiteral("CEP"));
    // In Delphi's mask notation the 1 keeps the hyphen as part of the text and the underscore
    // marks blank places, so the digits 12345678 read 12345-678.
    edtCEP->SetEditMask(QStringLiteral("99999-999;1;_"));
    edtEndereco = c.texto(gg, 1, 0, QStringLiteral("Logradouro:"), QStringLiteral("ENDERECO"));
    c.texto(gg, 2, 0, QStringLiteral("Complemento:"), QStringLiteral("COMPLEMENTO"));
    c.texto(gg, 3, 0, QStringLiteral("Bairro:"), QStringLiteral("BAIRRO"));
    c.texto(gg, 4, 0, QStringLiteral("Cidade:"), QStringLiteral("CIDADEAG"));
    c.texto(gg, 5, 0, QStringLiteral("UF:"), QStringLiteral("UF"));
    // i from 1 to 3 gives the columns TEL1 to TEL3 on grid rows 6 to 8, just under UF on row 5.
    // The resulting names edtTEL1 to edtTEL3 are what eventFilter looks for.
    for (int i = 1; i <= 3; ++i)
        c.texto(gg, 5 + i, 0, QStringLiteral("Telefone %1:").arg(i), QStringLiteral("TEL%1").arg(i))
            ->installEventFilter(this);
    return agencia;
}

// Connects the account boxes to the behaviour that spans several pages: showing secrets, work on
// leaving CPF and CEP, and the two callbacks of the account source. These stay in force after the
// constructor, so opening the data already passes through them.
void TFrmFinanceiro::ligarConta() {
    connect(chkMostrarSenha, &QCheckBox::toggled, this,
            [this](bool v) { edtSenhaSMTP->setEchoMode(v ? QLineEdit::Normal : QLineEdit::Password); });
    connect(chkMostrarChaves, &QCheckBox::toggled, this, [this](bool v) {
        edtClientSecret->setEchoMode(v ? QLineEdit::Normal : QLineEdit::Password);
        edtKeyUser->setEchoMode(v ? QLineEdit::Normal : QLineEdit::Password);
    });
    edtCPF->installEventFilter(this);
    edtCEP->installEventFilter(this);
    // The secret boxes hold only what is typed in this edit; a stored secret is never shown.
    Dados->Fonte(CadastroFinanceiro::Contas)->OnDataChange = [this](TDataSource&, TField* f) {
        // A change to one column arrives with its field and is ignored, so editing another box
        // does not touch the secret boxes. Without a field the change is not tied to one column,
        // and the boxes are brought back in line with the row.
        if (!f)
            limparSegredos();
    };
    // Keeps the button bar and the read-only flags right for state changes that do not come from
    // the buttons.
    Dados->Fonte(CadastroFinanceiro::Contas)->OnStateChange = [this](TDataSource&) { estadoConta(); };
}

// Sets each secret box to the text Dados holds as typed in this edit, which is why a secret just
// typed survives the call. Whether one is already stored shows only in the placeholder.
void TFrmFinanceiro::limparSegredos() {
    const TDBQuery& q = Dados->Query(CadastroFinanceiro::Contas);
    for (auto [caixa, coluna] :
         {std::pair{edtSenhaSMTP, "SMTP_SENHA"}, std::pair{edtClientSecret, "CLIENT_SECRET"},
          std::pair{edtKeyUser, "KEY_USER"}}) {
        const QString digitado = Dados->SegredoDigitado(QString::fromLatin1(coluna));
        // Written only when different, because setText moves the cursor to the end and clears the
        // undo history even if the text is the same.
        if (caixa->text() != digitado)
            caixa->setText(digitado);
        // The query may still be closed, since estadoConta also runs from the constructor. Then
        // there is no field to look up and the box counts as having nothing stored.
        const TField* f = q.Active() ? q.FindField(QString::fromLatin1(coluna)) : nullptr;
        // Only whether the stored value is empty is used; the value itself goes nowhere near the
        // box. With a stored secret and nothing typed, the box is empty and shows "(gravada)",
        // because Qt displays a placeholder only over an empty text.
        const bool guardado = f && !f->AsString().isEmpty();
        caixa->setPlaceholderText(guardado ? QStringLiteral("(gravada)") : QString());
    }
}

// Brings buttons, secret boxes and placeholders in line with the account's state. It reads
// everything afresh and changes no data, so it can be called as often as needed.
void TFrmFinanceiro::estadoConta() {
    const bool editando = Dados->Editando(CadastroFinanceiro::Contas);
    FrameBtnsCRUD1->SetDataSetState(Dados->Query(CadastroFinanceiro::Contas).State());
    // A secret can be typed only when both hold: the account is in edit and the column is not
    // locked for this user. A locked column stays read-only even during an edit.
    for (QLineEdit* c : {edtSenhaSMTP, edtClientSecret, edtKeyUser})
        c->setReadOnly(!editando || m_segredosTravados.contains(c->objectName().mid(3)));
    limparSegredos();
}

// Turns to the form first, so the new account is on screen whether the button was pressed there or
// not. The focus moves only if the new row was really opened.
void TFrmFinanceiro::Adicionar() {
    pgcContas->setCurrentWidget(tbsCadastroConta);
    if (Tentar(QString(), [this] { Dados->Incluir(CadastroFinanceiro::Contas); }))
        edtCPF->setFocus();
}

void TFrmFinanceiro::Editar() {
    pgcContas->setCurrentWidget(tbsCadastroConta);
    Tentar(QString(), [this] { Dados->Editar(CadastroFinanceiro::Contas); });
}

// The state is refreshed after a refused save too, from what the query reports and not from the
// outcome.
void TFrmFinanceiro::Salvar() {
    Tentar(kErroSalvar, [this] { Dados->Salvar(CadastroFinanceiro::Contas); });
    estadoConta();
}

void TFrmFinanceiro::Cancelar() {
    Dados->Cancelar(CadastroFinanceiro::Contas);
    estadoConta();
}

// The empty check comes first, so the question is not asked when there is no account to delete.
void TFrmFinanceiro::Excluir() {
    if (Dados->Query(CadastroFinanceiro::Contas).IsEmpty() || !talvex::fiscal::ConfirmaExclusao())
        return;
    Tentar(kErroExcluir, [this] { Dados->Excluir(CadastroFinanceiro::Contas); });
}

// Runs after the focus has left the CPF/CNPJ box. m_saindoCPF stops a second round: the message
// has its own event loop, in which a call queued by another loss of focus could run and open a
// second message over the first.
void TFrmFinanceiro::CPFExit() {
    if (!Dados->Editando(CadastroFinanceiro::Contas) || m_saindoCPF)
        return;
    // FormatarDocumentoConta takes no text and works on the account held by Dados, so the box's
    // binding is told of the leave before it is called.
    edtCPF->Binding().FocusLeft();
    // Caught here and not through Tentar, because the focus has to go back to the box after the
    // message, with the flag still set. Other exception types pass through.
    try {
        Dados->FormatarDocumentoConta();
    } catch (const ERUVeException& e) {
        m_saindoCPF = true;
        MessageDlg(e.Message(), mtError, {mbOK});
        edtCPF->setFocus();
        m_saindoCPF = false;
    }
}

// Same order as for the CPF: the binding first, then a lookup that gets its postal code from the
// account. A failed lookup does not bring the focus back.
void TFrmFinanceiro::CEPExit() {
    if (!Dados->Editando(CadastroFinanceiro::Contas))
        return;
    edtCEP->Binding().FocusLeft();
    Tentar(QString(), [this] { Dados->BuscarCEP(); });
}

// Sees the events of the watched boxes before they do and passes every one on, as the base class
// answers at the end. The branches test the widget and the event together, so a key press in any
// watched box falls through to the last one.
bool TFrmFinanceiro::eventFilter(QObject* watched, QEvent* event) {
    // The work waits for a zero timer, so the change of focus is finished before a message or a
    // lookup starts. With the screen as the timer's context, a pending call is dropped if the
    // screen is destroyed first.
    if (watched == edtCPF && event->type() == QEvent::FocusOut)
        QTimer::singleShot(0, this, [this] { CPFExit(); });
    else if (watched == edtCEP && event->type() == QEvent::FocusOut)
        QTimer::singleShot(0, this, [this] { CEPExit(); });
    else if ((watched == edtParc || watched == edtAcrescimo) && event->type() == QEvent::FocusIn)
        Tentar(kErroSalvar, [this] { Dados->EntrarParcelas(); });
    else if ((watched == edtParc || watched == edtAcrescimo) && event->type() == QEvent::FocusOut) {
        // The box is one of the two number boxes by the test above, so the cast holds. Its binding
        // is told of the leave before SairParcelas, which takes no value and works from the form's
        // data.
        static_cast<TDBNumericEdit*>(watched)->Binding().FocusLeft();
        Tentar(QString(), [this] { Dados->SairParcelas(); });
    } else if (watched == Grade[CadastroFinanceiro::Parcelas] && event->type() == QEvent::FocusOut)
        Tentar(kErroSalvar, [this] { Dados->SalvarParcela(); });
    else if (event->type() == QEvent::KeyPress) {
        // Phone boxes: the mask goes over the text before each key but backspace and the full stop.
        auto* e = qobject_cast<TDBEdit*>(watched);
        // The cast is valid because the event type was checked. The qobject_cast above gives null
        // for the plan's grid, hence the test of e first.
        const auto* k = static_cast<QKeyEvent*>(event);
        // Matched by name prefix, so the three phone boxes share this branch and a further column
        // beginning with TEL would join them once it is watched. Outside an edit the text is left
        // as it is.
        if (e && e->objectName().startsWith(QLatin1String("edtTEL")) && k->key() != Qt::Key_Backspace &&
            k->key() != Qt::Key_Period && Dados->Editando(CadastroFinanceiro::Contas)) {
            const QString m = TControllerUtils().MascaraTelefone(e->text());
            // The key being pressed is not in the text yet: the mask covers what was there before
            // it. An unchanged text is not set again, which leaves the cursor where the user put
            // it.
            if (m != e->text()) {
                e->setText(m);
                // The key reaches the box after this filter, so the cursor goes to the end of the
                // masked text for the next character to be added there.
                e->setCursorPosition(int(m.size()));
            }
        }
    }
    // The base class returns false, so the event continues to the watched widget; returning true
    // would swallow the key or leave the box without its own focus handling.
    return QWidget::eventFilter(watched, event);
}
