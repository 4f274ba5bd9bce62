/*
 * Lays out the two-page search screen and guards a running edit against being left by accident. A
 * derived screen calls montar to build the pages, may add buttons to the row it returns, and then
 * calls acoplar, which needs that row and runs the first search. Changing page and closing the
 * screen both ask editando first and call descartar only after a yes.
 */
#include "registers/tela_pesquisa.h"

#include "platform/base/dialogs.h"
#include "platform/ui/db_grid.h"
#include "registers/grade_escolha.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace talvex::registers;

TTelaPesquisa::TTelaPesquisa(QWidget* parent) : QWidget(parent) {}

TTelaPesquisa::~TTelaPesquisa() {
    // The boxes left as the screen goes (focus out) must not reach the data, which goes first.
    for (QWidget* w : findChildren<QWidget*>())
        w->blockSignals(true);
}

QBoxLayout* TTelaPesquisa::montar(const QString& caption, const QStringList& ordens, TDataSource* lista,
                                  ListaPorDemanda& demanda) {
    setWindowTitle(caption);
    auto* raiz = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    raiz->addWidget(PageControl1);
    tbsConsulta = new QWidget;
    tbsCadastro = new QWidget;
    PageControl1->addTab(tbsConsulta, QStringLiteral("Consulta"));
    PageControl1->addTab(tbsCadastro, QStringLiteral("Cadastro"));
    auto* v = new QVBoxLayout(tbsConsulta);
    auto* topo = new QHBoxLayout;
    v->addLayout(topo);
    topo->addWidget(new QLabel(QStringLiteral("Pesquisar:")));
    edtPesquisar = new QLineEdit;
    edtPesquisar->setObjectName(QStringLiteral("edtPesquisar"));
    Maiusculas(edtPesquisar);
    topo->addWidget(edtPesquisar, 1);
    chkIncidencia = new QCheckBox(QStringLiteral("Ativa Incidência"));
    chkIncidencia->setObjectName(QStringLiteral("chkIncidencia"));
    chkIncidencia->setChecked(true);
    topo->addWidget(chkIncidencia);
    topo->addWidget(new QLabel(QStringLiteral("Selecione a Ordenação:")));
    cbxOrdenacao = new QComboBox;
    cbxOrdenacao->setObjectName(QStringLiteral("cbxOrdenacao"));
    cbxOrdenacao->addItems(ordens);
    topo->addWidget(cbxOrdenacao);
    grdConsulta = new TDBGrid;
    grdConsulta->setObjectName(QStringLiteral("grdConsulta"));
    grdConsulta->SetReadOnly(true);
    grdConsulta->SetDataSource(lista);
    v->addWidget(grdConsulta, 1);
    auto* base = new QHBoxLayout;
    v->addLayout(base);
    base->addStretch(1);
    btnFechar = new QPushButton(QStringLiteral("Fechar"));
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    connect(btnFechar, &QPushButton::clicked, this, [this] {
        if (OnFechar)
            OnFechar(this);
        else
            close();
    });
    m_botoes = base;
    // The signals are connected once the boxes are filled and the tabs added, so building the
    // screen triggers neither a search nor a page change.
    connect(edtPesquisar, &QLineEdit::textChanged, this, [this] { Pesquisar(); });
    LigarDemanda(grdConsulta, demanda, [](const std::exception& e) { MostrarErro(e); });
    AoEscolherLinha(grdConsulta, [this] { LocalizaCadastro(0); });
    connect(PageControl1, &QTabWidget::currentChanged, this, &TTelaPesquisa::paginaMudou);
    return base;
}

void TTelaPesquisa::acoplar(QWidget* cadastro) {
    m_botoes->addWidget(btnFechar);
    auto* cad = new QVBoxLayout(tbsCadastro);
    cad->setContentsMargins(0, 0, 0, 0);
    cad->addWidget(cadastro);
    Pesquisar();
}

void TTelaPesquisa::paginaMudou(int indice) {
    if (m_mudandoPagina)
        return;
    const int anterior = m_paginaAnterior;
    m_paginaAnterior = indice;
    // Index 1 is the "Cadastro" page, added second in montar. Only leaving that page with an edit
    // running needs the question; other changes just record the new index.
    if (anterior != 1 || !editando())
        return;
    if (MessageDlg(QStringLiteral("Sair e NÃO SALVAR as alterações?"), mtConfirmation, mbYesNo, 0) != mrYes) {
        // By now the tab has already changed, so a refusal has to switch it back. That emits
        // currentChanged again, and the flag makes the nested call return at once. Since that call
        // records nothing, the previous page is set to 1 by hand; otherwise the next attempt to
        // leave would not ask.
        m_mudandoPagina = true;
        PageControl1->setCurrentWidget(tbsCadastro);
        m_paginaAnterior = 1;
        m_mudandoPagina = false;
        return;
    }
    descartar();
}

QString TTelaPesquisa::perguntaAoFechar() const {
    return QStringLiteral("Sair e NÃO SALVAR as alterações?");
}

void TTelaPesquisa::closeEvent(QCloseEvent* e) {
    if (editando()) {
        // Any answer but yes, including a dismissed dialog, keeps the screen open with the edit
        // untouched.
        if (MessageDlg(perguntaAoFechar(), mtConfirmation, mbYesNo, 0) != mrYes) {
            e->ignore();
            return;
        }
        descartar();
    }
    e->accept();
}
