/*
 * Builds the two-page layout that the small register screens share and routes page changes to the
 * derived class. A tab click or a double click on the list ends in PaginaMudou, where the derived
 * screen checks or saves; MostrarPagina turns the page without that call. The remaining helpers
 * ask for confirmation, warn and close the screen.
 */
#include "commerce/delivery/frm_base_cadastro.h"

#include "platform/base/dialogs.h"
#include "platform/ui/db_controls.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/telas_comuns.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The name is plain Latin-1, but the caption is read as UTF-8 because the minus sign used on the
// delete buttons lies outside Latin-1.
QToolButton* botaoPlano(QWidget* pai, const char* nome, const char* texto, const QString& dica) {
    auto* b = new QToolButton(pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setText(QString::fromUtf8(texto));
    b->setToolTip(dica);
    b->setAutoRaise(true);
    b->setMinimumSize(32, 28);
    return b;
}

} // namespace

TfrmBaseCadastro::TfrmBaseCadastro(QWidget* parent) : QWidget(parent) {
    auto* v = new QVBoxLayout(this);
    pgcPrincipal = new QTabWidget(this);
    pgcPrincipal->setObjectName(QStringLiteral("pgcPrincipal"));
    pgcPrincipal->setStyleSheet(QStringLiteral("QTabBar::tab { height: 30px; }"));
    v->addWidget(pgcPrincipal, 1);

    // Created without a parent: addTab below hands the page to the tab widget, which then owns it.
    tsConsulta = new QWidget;
    auto* c = new QVBoxLayout(tsConsulta);
    auto* topo = new QHBoxLayout;
    c->addLayout(topo);
    topo->addWidget(new QLabel(QStringLiteral("Pesquisar:")));
    edtPesquisar = new QLineEdit(tsConsulta);
    edtPesquisar->setObjectName(QStringLiteral("edtPesquisar"));
    talvex::ui::tela::emMaiusculas(edtPesquisar);
    topo->addWidget(edtPesquisar, 1);
    btnAdicionar = botaoPlano(tsConsulta, "btnAdicionar", "+", QStringLiteral("Adicionar"));
    btnExcluir = botaoPlano(tsConsulta, "btnExcluir", "−", QStringLiteral("Excluir"));
    topo->addWidget(btnAdicionar);
    topo->addWidget(btnExcluir);
    dbgConsulta = new TDBGrid(tsConsulta);
    dbgConsulta->setObjectName(QStringLiteral("dbgConsulta"));
    dbgConsulta->SetReadOnly(true);
    // Several rows can be marked here, so one delete can cover them together. The detail grid
    // below is left as it is, and a derived screen turns this on if it wants it.
    dbgConsulta->SetMultiSelect(true);
    dbgConsulta->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgConsulta->setShowGrid(true);
    c->addWidget(dbgConsulta, 1);
    // The order of the addTab calls fixes the page numbers: 0 is "Consulta" and 1 is "Cadastro".
    // The double click below and the derived screens use these numbers directly.
    pgcPrincipal->addTab(tsConsulta, QStringLiteral("Consulta"));

    tsCadastro = new QWidget;
    auto* r = new QVBoxLayout(tsCadastro);
    lblDescricao = new QLabel(QStringLiteral("Descrição"), tsCadastro);
    r->addWidget(lblDescricao);
    edtDescricao = new TDBEdit(tsCadastro);
    edtDescricao->setObjectName(QStringLiteral("edtDescricao"));
    talvex::ui::tela::emMaiusculas(edtDescricao);
    r->addWidget(edtDescricao);
    pnlDetalhe = new QWidget(tsCadastro);
    auto* d = new QVBoxLayout(pnlDetalhe);
    d->setContentsMargins(0, 0, 0, 0);
    auto* botoes = new QHBoxLayout;
    d->addLayout(botoes);
    botoes->addStretch(1);
    btnAdicionarDetalhe = botaoPlano(pnlDetalhe, "btnAdicionarDetalhe", "+", QStringLiteral("Adicionar"));
    btnExcluirDetalhe = botaoPlano(pnlDetalhe, "btnExcluirDetalhe", "−", QStringLiteral("Excluir"));
    botoes->addWidget(btnAdicionarDetalhe);
    botoes->addWidget(btnExcluirDetalhe);
    dbgDetalhe = new TDBGrid(pnlDetalhe);
    dbgDetalhe->setObjectName(QStringLiteral("dbgDetalhe"));
    dbgDetalhe->SetReadOnly(true);
    dbgDetalhe->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgDetalhe->setSortingEnabled(true);
    d->addWidget(dbgDetalhe, 1);
    r->addWidget(pnlDetalhe, 1);
    pgcPrincipal->addTab(tsCadastro, QStringLiteral("Cadastro"));

    auto* comandos = new QHBoxLayout;
    comandos->addStretch(1);
    btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    btnFechar->setToolTip(QStringLiteral("Fechar"));
    comandos->addWidget(btnFechar);
    v->addLayout(comandos);

    // Connected after both tabs exist. Adding the first tab already changes the current page, and
    // a call to PaginaMudou at that moment would reach a pure virtual method, since the derived
    // part is not built yet.
    connect(pgcPrincipal, &QTabWidget::currentChanged, this, [this](int pagina) {
        if (!m_mudandoPagina)
            PaginaMudou(pagina);
    });
    // Goes through the tab widget and not MostrarPagina, so opening a row by double click runs the
    // same PaginaMudou checks as clicking the tab.
    connect(dbgConsulta, &QAbstractItemView::doubleClicked, this,
            [this] { pgcPrincipal->setCurrentIndex(1); });
    edtPesquisar->setFocus();
}

TfrmBaseCadastro::~TfrmBaseCadastro() = default;

void TfrmBaseCadastro::MostrarPagina(int pagina) {
    // A page the screen turns to itself, without the checks of an operator's change.
    m_mudandoPagina = true;
    // The signal is delivered inside this call, so the flag needs to be up just for its duration.
    // If the page is already showing, no signal comes at all.
    pgcPrincipal->setCurrentIndex(pagina);
    m_mudandoPagina = false;
}

bool TfrmBaseCadastro::ConfirmarExclusao() {
    return ApplicationMessageBox(QStringLiteral("Excluir os registros selecionados?"),
                                 QStringLiteral("Atenção"), MB_YESNO | MB_ICONQUESTION) == IDYES;
}

void TfrmBaseCadastro::Atencao(const QString& texto) {
    ApplicationMessageBox(texto, QStringLiteral("Atenção"), MB_OK | MB_ICONWARNING);
}

void TfrmBaseCadastro::fecharTela() {
    // The hook is static and therefore shared by the derived screens; one assignment serves them
    // together.
    if (FecharAba)
        FecharAba(this);
    else
        close();
}
