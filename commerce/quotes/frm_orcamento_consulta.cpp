/*
 * Builds the quote desk: a "Consulta" tab with filters, quote list and item grid, and a "Cadastro"
 * tab with the record screen. Filter changes lead to Pesquisar, which copies the widgets into a
 * FiltrosOrcamento, has m_dados run the query and rewrites the totals. Switching tabs drives the
 * rest: entering "Cadastro" binds the list's current quote, and returning to "Consulta" searches
 * again. m_montando holds searches back during construction, m_pendente remembers a filter change
 * not yet searched, and m_pagina is the last tab accepted. An open edit must be discarded through
 * podeSairDoCadastro before the tab or the window is left.
 */
#include "commerce/quotes/frm_orcamento_consulta.h"

#include "commerce/dados_comuns.h"
#include "commerce/quotes/frm_orcamento_cadastro.h"
#include "commerce/quotes/impressos_orcamento.h"
#include "commerce/quotes/orcamento_consulta.h"
#include "commerce/telas_comuns.h"
#include "data/tdm.h"
#include "platform/base/dialogs.h"
#include "platform/db/connection.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_model.h"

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
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTabWidget>
#include <QVBoxLayout>

using talvex::commerce::FiltrosOrcamento;
using talvex::commerce::OrcamentoConsulta;
using talvex::commerce::tela::lerData;
using talvex::commerce::tela::protegido;

namespace {

// Formats in Brazilian style whatever the machine's locale is: 1234.5 with two places gives
// "1.234,50".
QString numeroTexto(double v, int casas) {
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', casas);
}

} // namespace

// The order matters: the record screen must exist before montar puts it in a tab, and montar must
// create the date, total and seller widgets before they are filled here. The first search comes
// last, once the start date and the sellers are in place.
TFrmOrcamentoConsulta::TFrmOrcamentoConsulta(const talvex::commerce::BaseOrcamento& base,
                                             const talvex::commerce::SessaoOrcamento& sessao,
                                             const talvex::commerce::ImpressoraNaoFiscal& naoFiscal,
                                             QWidget* parent)
    : QWidget(parent), m_dados(std::make_unique<OrcamentoConsulta>(*base.Trabalho)) {
    setWindowTitle(QStringLiteral("OrçamentosL2"));
    setObjectName(QStringLiteral("FrmOrcamentoConsulta"));
    // Created without a parent; montar hands it to PageControl, which owns it from then on.
    m_cadastro = new TFrmOrcamentoCadastro(base, sessao, naoFiscal);
    // Reads the field at the time of the call, so the navigator follows what is typed on the desk.
    // MaskEdit1 does not exist until montar has run, so this must not be called earlier. An
    // unreadable date gives an invalid QDate.
    m_cadastro->InicioDaMesa = [this] {
        QDate d;
        return lerData(MaskEdit1, d) ? d : QDate();
    };
    montar();
    // The start date is the server's today: yesterday's quotes wait for the date to be cleared or changed.
    const QVariant hoje = base.Trabalho->ExecSQLScalar(QStringLiteral("select CURRENT_DATE"));
    // The format must fit the field's input mask. If the server returns null, the workstation's
    // date is used. setText raises no textEdited and no focus event, so this starts no search.
    MaskEdit1->setText(
        (hoje.isNull() ? QDate::currentDate() : hoje.toDate()).toString(QStringLiteral("dd/MM/yyyy")));
    // A restricted user sees neither the value of what is listed nor the list printout.
    if (m_cadastro->Dados().UsuarioRestrito()) {
        lblValorTotal->hide();
        edtValorTotal->hide();
        btnRelatorio->hide();
    }
    // Runs before the user can edit anything, so the rollback costs no entry.
    m_cadastro->Dados().Conexao().Rollback();
    m_vendedores = std::make_unique<TDBQuery>(base.Trabalho);
    protegido([&] {
        talvex::data::comum::abrir(
            *m_vendedores,
            QStringLiteral(R"(select "CODVEND", "NOME" from "CADVEND" order by "NOME", "CODVEND")"));
        // The blank first row carries 0, the value Pesquisar passes as CodVend when no seller is
        // chosen. eventFilter relies on this row being at index 0.
        cbxVendedor->addItem(QString(), 0);
        for (m_vendedores->First(); !m_vendedores->Eof(); m_vendedores->Next())
            cbxVendedor->addItem(m_vendedores->Fields(1).AsString(), m_vendedores->Fields(0).AsInteger());
        m_vendedores->Close();
    });
    // From here on Pesquisar and the tab handler do their work; before this line both return at
    // once.
    m_montando = false;
    Pesquisar();
}

// Defined where the held types' headers are included, because unique_ptr needs the complete type
// to delete its object.
TFrmOrcamentoConsulta::~TFrmOrcamentoConsulta() = default;

// Creates both tabs and connects the signals at the end, so adding tabs and filling widgets does
// not set off the tab handler. The list tab's layout must be set before montarFiltros, which looks
// it up through the parent.
void TFrmOrcamentoConsulta::montar() {
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControlOrcamento"));
    raiz->addWidget(PageControl);

    auto* consulta = new QWidget(PageControl);
    auto* lc = new QVBoxLayout(consulta);
    lc->setContentsMargins(4, 2, 4, 2);
    lc->setSpacing(3);
    montarFiltros(consulta);

    grdLista = new TDBGrid(consulta);
    grdLista->setObjectName(QStringLiteral("grdOrcamentos"));
    grdLista->SetDataSource(&m_dados->FonteLista());
    grdLista->SetReadOnly(true);
    // Several quotes can be marked so that PropostaClick prints them in one go.
    grdLista->SetMultiSelect(true);
    grdLista->setMinimumHeight(110);
    // Lets eventFilter see the keys released in the list, for Enter and for moving between rows.
    grdLista->installEventFilter(this);
    grdLista->Model()->SetColumns({{QStringLiteral("CODVENDA"), QStringLiteral("N° Proposta"), 10},
                                   {QStringLiteral("NOME"), QStringLiteral("Nome do Cliente"), 40},
                                   {QStringLiteral("DATA"), QStringLiteral("Emissão"), 20},
                                   {QStringLiteral("DATA_FIN"), QStringLiteral("Aprovação"), 20},
                                   {QStringLiteral("DESCVALOR"), QStringLiteral("Valor Desconto"), 15},
                                   {QStringLiteral("TOTAL"), QStringLiteral("Valor Total"), 13},
                                   {QStringLiteral("NOME_VEND"), QStringLiteral("Vendedor"), 22}});
    // Every second row shaded; the text by status.
    grdLista->Model()->OnRowColors = [this](int row, QColor& fundo, QColor& texto) {
        // Rows count from 0, so rows 1, 3 and 5 are shaded. Selected rows are skipped so that the
        // shading does not cover their highlight.
        if (row % 2 == 1 && !grdLista->Model()->IsRowSelected(row))
            fundo = QColor(0xEE, 0xF2, 0xF8);
        // Reads STATUS at the row being painted, not at the current row; otherwise the whole list
        // would take the current quote's colour.
        texto = talvex::commerce::CorDoStatusOrcamento(
            m_dados->ZQuery1().ValueAt(row, QStringLiteral("STATUS")).toString());
    };
    lc->addWidget(grdLista, 3);
    grdItens = new TDBGrid(consulta);
    grdItens->setObjectName(QStringLiteral("grdItensOrcamento"));
    grdItens->SetDataSource(&m_dados->FonteItens());
    grdItens->SetReadOnly(true);
    grdItens->setMinimumHeight(80);
    grdItens->Model()->SetColumns({{QStringLiteral("CODPROD"), QStringLiteral("Código"), 8},
                                   {QStringLiteral("UN"), QStringLiteral("UN"), 4},
                                   {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição do Produto"), 36},
                                   {QStringLiteral("ITEMVEN_QTDE"), QStringLiteral("Qtde"), 8},
                                   {QStringLiteral("CALC_VOL"), QStringLiteral("CX"), 4},
                                   {QStringLiteral("QTDE_VOL"), QStringLiteral("Qtde CX"), 8},
                                   {QStringLiteral("VALOR"), QStringLiteral("Valor Custo"), 12},
                                   {QStringLiteral("ITEMVEN_PRECO"), QStringLiteral("Valor Unitário"), 14},
                                   {QStringLiteral("total_item"), QStringLiteral("Valor Total"), 12},
                                   {QStringLiteral("TIPO_VENDA"), QStringLiteral("Tipo"), 11}});
    // Column 4 counts from 0 and is CALC_VOL, after CODPROD, UN, DESCRICAO and ITEMVEN_QTDE.
    // Inserting or moving a column before it means changing this number too.
    ColunaComoCaixa(grdItens, 4);
    grdItens->Model()->OnRowColors = [this](int row, QColor& fundo, QColor&) {
        if (row % 2 == 1 && !grdItens->Model()->IsRowSelected(row))
            fundo = QColor(0xEE, 0xF2, 0xF8);
    };
    lc->addWidget(grdItens, 2);

    auto* totais = new QHBoxLayout;
    // Adds one caption and its read-only field to the totals row, storing the field in the member
    // passed by reference. The caption is returned only on request, as for the total value, whose
    // label the constructor hides together with its field.
    const auto total = [&](const QString& rotulo, QLineEdit*& e, const char* nome,
                           QLabel** etiqueta = nullptr) {
        auto* l = new QLabel(rotulo, consulta);
        if (etiqueta)
            *etiqueta = l;
        totais->addWidget(l);
        e = new QLineEdit(consulta);
        e->setObjectName(QString::fromLatin1(nome));
        e->setReadOnly(true);
        e->setMaximumWidth(120);
        e->setAlignment(Qt::AlignRight);
        totais->addWidget(e);
    };
    total(QStringLiteral("Valor Total:"), edtValorTotal, "edtValorTotal", &lblValorTotal);
    total(QStringLiteral("N° Propostas:"), edtNumPropostas, "edtNumPropostas");
    total(QStringLiteral("Qtde Total Itens:"), edtQtdeItens, "edtQtdeItens");
    total(QStringLiteral("Peso Kg:"), edtPeso, "edtPeso");
    btnPeso = new QPushButton(QStringLiteral("Peso"), consulta);
    btnPeso->setObjectName(QStringLiteral("btnPeso"));
    btnPeso->setToolTip(QStringLiteral("Calcular Peso"));
    totais->addWidget(btnPeso);
    totais->addStretch();
    lc->addLayout(totais);

    auto* cmd = new QHBoxLayout;
    btnProposta = new QPushButton(QStringLiteral("&Proposta"), consulta);
    btnProposta->setObjectName(QStringLiteral("btnProposta"));
    btnRelatorio = new QPushButton(QStringLiteral("&Relatório"), consulta);
    btnRelatorio->setObjectName(QStringLiteral("btnRelatorio"));
    // The printouts are another installation's part: off until one is installed.
    const bool impressos = talvex::commerce::ImpressosOrcamento() != nullptr;
    // The state is set once, while the screen is built. The click handlers fetch the printouts
    // again and check them for null themselves.
    btnProposta->setEnabled(impressos);
    btnRelatorio->setEnabled(impressos);
    cmd->addWidget(btnProposta);
    cmd->addWidget(btnRelatorio);
    cmd->addStretch();
    lblAtualizar = new QLabel(QStringLiteral("Atualizar - F5"), consulta);
    cmd->addWidget(lblAtualizar);
    btnFechar = new QPushButton(QStringLiteral("Fechar"), consulta);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    btnFechar->setToolTip(QStringLiteral("Fechar"));
    cmd->addWidget(btnFechar);
    lc->addLayout(cmd);
    PageControl->addTab(consulta, QStringLiteral("Consulta"));
    m_cadastro->setParent(PageControl);
    PageControl->addTab(m_cadastro, QStringLiteral("Cadastro"));

    connect(btnPeso, &QPushButton::clicked, this, &TFrmOrcamentoConsulta::CalcularPesoClick);
    connect(btnProposta, &QPushButton::clicked, this, &TFrmOrcamentoConsulta::PropostaClick);
    connect(btnRelatorio, &QPushButton::clicked, this, &TFrmOrcamentoConsulta::RelatorioClick);
    // A host that sets OnFechar decides how the desk is closed. Without one, close() passes
    // through closeEvent, which asks about an open edit.
    connect(btnFechar, &QPushButton::clicked, this, [this] {
        if (OnFechar)
            OnFechar(this);
        else
            close();
    });
    auto* f5 = new QShortcut(QKeySequence(Qt::Key_F5), this);
    // Limits F5 to the times when the focus is in this desk or one of its children, so it does not
    // answer for other screens in the same window.
    f5->setContext(Qt::WidgetWithChildrenShortcut);
    connect(f5, &QShortcut::activated, this, [this] { Pesquisar(); });
    // A click loads the clicked quote's items; eventFilter does the same for movement by keyboard.
    connect(grdLista, &QAbstractItemView::clicked, this,
            [this] { protegido([&] { m_dados->AbrirItens(); }); });
    connect(grdLista, &QAbstractItemView::doubleClicked, this, [this] { LocalizaCadastro(0); });
    connect(grdItens, &QAbstractItemView::clicked, this,
            [this] { protegido([&] { m_dados->SoOrcamentoDoItem(); }); });
    // The signal arrives after the tab has changed, so leaving "Cadastro" is refused by switching
    // back. With an edit open, a click on "Consulta" gives aba 0 while m_pagina is 1; if the user
    // answers No, index 1 is restored and m_pagina stays 1.
    connect(PageControl, &QTabWidget::currentChanged, this, [this](int aba) {
        if (m_montando)
            return;
        lblAtualizar->setVisible(aba == 0);
        if (m_pagina == 1 && aba != 1 && !podeSairDoCadastro()) {
            // Without the blocker, switching back would emit currentChanged again and run this
            // handler inside itself.
            const QSignalBlocker b(PageControl);
            PageControl->setCurrentIndex(1);
            return;
        }
        // Updated only once the change is accepted, since the check above needs the tab being
        // left. Searching on the return to the list picks up what was saved on the record screen.
        m_pagina = aba;
        if (aba == 0)
            Pesquisar();
        else
            mostrarCadastro();
    });
}

// Builds the filter box, adds it to the layout of pai and connects its signals. Texts, choices and
// the deleted-quotes box report through filtroMudou, while the dates and the quote number are
// handled in eventFilter when they lose focus.
void TFrmOrcamentoConsulta::montarFiltros(QWidget* pai) {
    auto* filtros = new QGroupBox(pai);
    auto* g = new QGridLayout(filtros);
    g->setContentsMargins(4, 2, 4, 2);
    g->setVerticalSpacing(1);
    edtNome = new QLineEdit(filtros);
    edtNome->setObjectName(QStringLiteral("edtNome"));
    talvex::commerce::tela::emMaiusculas(edtNome);
    MaskEdit1 = new QLineEdit(filtros);
    MaskEdit1->setObjectName(QStringLiteral("MaskEdit1"));
    MaskEdit2 = new QLineEdit(filtros);
    MaskEdit2->setObjectName(QStringLiteral("MaskEdit2"));
    for (QLineEdit* d : {MaskEdit1, MaskEdit2}) {
        // Each 9 stands for a digit and the underscore marks an empty place. text() leaves the
        // blanks out, so an untouched field yields just its two slashes.
        d->setInputMask(QStringLiteral("99/99/9999;_"));
        d->setMaximumWidth(100);
    }
    cbxOrdenacao = new QComboBox(filtros);
    cbxOrdenacao->setObjectName(QStringLiteral("cbxOrdenacao"));
    // The position of each text is the number sent as f.Ordenacao, so reordering or inserting
    // entries changes which order is requested.
    cbxOrdenacao->addItems({QStringLiteral("DATA EMISSÃO"), QStringLiteral("NOME CLIENTE"),
                            QStringLiteral("Nº PROPOSTA"), QStringLiteral("DATA APROVAÇÃO"),
                            QStringLiteral("DATA FINALIZAÇÃO")});
    cbxVendedor = new QComboBox(filtros);
    cbxVendedor->setObjectName(QStringLiteral("cbxVendedor"));
    chkExcluidos = new QCheckBox(QStringLiteral("Exibir Excluídos"), filtros);
    chkExcluidos->setObjectName(QStringLiteral("chkExcluidos"));
    chkOnChange = new QCheckBox(QStringLiteral("OnChange"), filtros);
    chkOnChange->setObjectName(QStringLiteral("chkOnChange"));
    chkOnChange->setChecked(true);
    edtProduto = new QLineEdit(filtros);
    edtProduto->setObjectName(QStringLiteral("edtProduto"));
    talvex::commerce::tela::emMaiusculas(edtProduto);
    edtNumero = new QLineEdit(filtros);
    edtNumero->setObjectName(QStringLiteral("edtNumero"));
    edtNumero->setMaximumWidth(100);

    // Builds a group of radio buttons whose ids are their positions in textos, filled column by
    // column. With three per column, id 4 goes to row 1, column 1. The ids are sent as f.Status
    // and f.TipoPedido, so the order of the texts matters.
    const auto radios = [&](const QString& titulo, QButtonGroup*& grupo, const QStringList& textos,
                            int porColuna) {
        auto* caixa = new QGroupBox(titulo, filtros);
        auto* gc = new QGridLayout(caixa);
        gc->setContentsMargins(4, 0, 4, 0);
        gc->setVerticalSpacing(0);
        grupo = new QButtonGroup(this);
        for (int i = 0; i < textos.size(); ++i) {
            auto* r = new QRadioButton(textos[i], caixa);
            grupo->addButton(r, i);
            gc->addWidget(r, i % porColuna, i / porColuna);
            // Each button is watched because the focus rests on the buttons, not on their group;
            // leaving one can then run a pending search.
            r->installEventFilter(this);
        }
        grupo->button(0)->setChecked(true);
        return caixa;
    };
    QGroupBox* status = radios(QStringLiteral("Status"), rgStatus,
                               {QStringLiteral("&Todos"), QStringLiteral("&Em Negociação"),
                                QStringLiteral("&Aprovado"), QStringLiteral("Nã&o Aprovado"),
                                QStringLiteral("&Finalizado"), QStringLiteral("&Consignado")},
                               3);
    QGroupBox* tipo = radios(QStringLiteral("Tipo Pedido"), rgTipoPedido,
                             {QStringLiteral("Todos"), QStringLiteral("Venda"), QStringLiteral("Bonificação"),
                              QStringLiteral("Troca")},
                             2);
    g->addWidget(new QLabel(QStringLiteral("Nome ou Razão do Cliente:"), filtros), 0, 0, 1, 2);
    g->addWidget(edtNome, 1, 0, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Data inicial:"), filtros), 0, 2);
    g->addWidget(MaskEdit1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Data final:"), filtros), 0, 3);
    g->addWidget(MaskEdit2, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Ordenação:"), filtros), 0, 4);
    g->addWidget(cbxOrdenacao, 1, 4);
    g->addWidget(new QLabel(QStringLiteral("Vendedor:"), filtros), 2, 0);
    g->addWidget(cbxVendedor, 3, 0);
    g->addWidget(new QLabel(QStringLiteral("Produto:"), filtros), 2, 1);
    g->addWidget(edtProduto, 3, 1);
    g->addWidget(new QLabel(QStringLiteral("N° Proposta:"), filtros), 2, 2);
    g->addWidget(edtNumero, 3, 2);
    g->addWidget(chkExcluidos, 3, 3);
    g->addWidget(chkOnChange, 3, 4);
    g->addWidget(status, 0, 5, 4, 1);
    g->addWidget(tipo, 0, 6, 4, 1);
    g->setColumnStretch(0, 2);
    g->setColumnStretch(1, 2);
    // The cast requires pai to have a QVBoxLayout already. montar calls this before adding the
    // grids, which is what puts the filters on top.
    static_cast<QVBoxLayout*>(pai->layout())->addWidget(filtros);

    for (QWidget* w : std::initializer_list<QWidget*>{edtNome, MaskEdit1, MaskEdit2, edtProduto, edtNumero,
                                                      cbxOrdenacao, cbxVendedor, chkExcluidos})
        w->installEventFilter(this);
    // textEdited reports typing by the user, not text set by code.
    for (QLineEdit* e : {edtNome, edtProduto})
        connect(e, &QLineEdit::textEdited, this, [this] { filtroMudou(); });
    connect(rgStatus, &QButtonGroup::idClicked, this, [this] { filtroMudou(); });
    connect(rgTipoPedido, &QButtonGroup::idClicked, this, [this] { filtroMudou(); });
    connect(cbxOrdenacao, &QComboBox::currentIndexChanged, this, [this] { filtroMudou(); });
    // activated reports a choice by the user, unlike currentIndexChanged. The reset in eventFilter
    // when the list gains focus therefore starts no search.
    connect(cbxVendedor, &QComboBox::activated, this, [this] { filtroMudou(); });
    connect(chkExcluidos, &QCheckBox::clicked, this, [this] { filtroMudou(); });
}

// With "OnChange" every filter searches as it changes; without, when it is left.
void TFrmOrcamentoConsulta::filtroMudou() {
    if (chkOnChange->isChecked())
        Pesquisar();
    else
        m_pendente = true;
}

// Takes all filters from the widgets, replaces those in m_dados in one step and refreshes list and
// totals. If either date cannot be read it returns before changing anything, so the previous list
// stays and a pending change stays pending.
void TFrmOrcamentoConsulta::Pesquisar() {
    if (m_montando)
        return;
    FiltrosOrcamento f;
    if (!lerData(MaskEdit1, f.DataInicial) || !lerData(MaskEdit2, f.DataFinal))
        return;
    m_pendente = false;
    f.Nome = edtNome->text();
    // checkedId and currentIndex give -1 when nothing is chosen; max turns that into 0, the first
    // entry.
    f.Status = std::max(0, rgStatus->checkedId());
    f.Ordenacao = std::max(0, cbxOrdenacao->currentIndex());
    f.CodVend = cbxVendedor->currentData().toInt();
    f.ExibirExcluidos = chkExcluidos->isChecked();
    f.TipoPedido = std::max(0, rgTipoPedido->checkedId());
    f.Produto = edtProduto->text();
    m_dados->Filtros = f;
    protegido([&] { m_dados->Pesquisar(); });
    mostrarTotais();
}

// Shows the figures m_dados holds for the list. The weight is left out because it is calculated on
// demand by CalcularPesoClick.
void TFrmOrcamentoConsulta::mostrarTotais() {
    edtValorTotal->setText(numeroTexto(m_dados->ValorTotal(), 2));
    edtNumPropostas->setText(QString::number(m_dados->NumeroPropostas()));
    edtQtdeItens->setText(numeroTexto(m_dados->QtdeTotalItens(), 2));
}

void TFrmOrcamentoConsulta::CalcularPesoClick() {
    protegido([&] { m_dados->CalcularPeso(); });
    edtPeso->setText(numeroTexto(m_dados->PesoKg(), 2));
}

// Prints the chosen quotes one after the other with the options set on the "Cadastro" tab. The
// first failure ends the run: with three quotes and a failure on the second, the first has already
// been sent and the third is not tried.
void TFrmOrcamentoConsulta::PropostaClick() {
    auto impressos = talvex::commerce::ImpressosOrcamento();
    TDBQuery& lista = m_dados->ZQuery1();
    if (!impressos || !lista.Active() || lista.IsEmpty())
        return;
    // The chosen rows in list order; the current one when none is chosen.
    QList<int> linhas = grdLista->Model()->SelectedRows();
    // The selection need not come in row order; rows 4 and 1 are sorted so that row 1 prints
    // first.
    std::sort(linhas.begin(), linhas.end());
    QList<int> numeros;
    for (int l : linhas)
        numeros << lista.ValueAt(l, QStringLiteral("CODVENDA")).toInt();
    if (numeros.isEmpty())
        numeros << m_dados->CodVendaAtual();
    const auto opcoes = m_cadastro->OpcoesImpressao();
    for (int n : numeros) {
        QString erro;
        if (!impressos->GerarOrc(n, opcoes, talvex::commerce::DestinoOrcamento::Impressora, QString(),
                                 &erro)) {
            // A failure without a message still stops the run, but shows no dialog.
            if (!erro.isEmpty())
                MessageDlg(erro, mtWarning, {mbOK});
            return;
        }
    }
}

// Prints the list as it was last searched, while the captions come from the filter widgets as they
// stand now.
void TFrmOrcamentoConsulta::RelatorioClick() {
    auto impressos = talvex::commerce::ImpressosOrcamento();
    // The constructor hides the button for a restricted user, and this check applies the same
    // restriction to calls that do not come from a click. isHidden is used rather than isVisible
    // because a button merely covered by the other tab is not visible either.
    if (!impressos || btnRelatorio->isHidden())
        return;
    QAbstractButton* status = rgStatus->checkedButton();
    const QStringList legendas = OrcamentoConsulta::LegendasRelatorio(status ? status->text() : QString(),
                                                                      MaskEdit1->text(), MaskEdit2->text());
    QString erro;
    if (!impressos->RelatorioConsulta(m_dados->ZQuery1(), legendas, &erro) && !erro.isEmpty())
        MessageDlg(erro, mtWarning, {mbOK});
}

void TFrmOrcamentoConsulta::mostrarCadastro() {
    m_cadastro->VinculaCodVenda(m_dados->CodVendaAtual());
}

// Opens "Cadastro" on the quote with this number, or on the list's current row when codigo is 0,
// as double click and Enter pass it.
void TFrmOrcamentoConsulta::LocalizaCadastro(int codigo) {
    if (codigo > 0)
        m_dados->ZQuery1().Locate(QStringLiteral("CODVENDA"), codigo);
    if (PageControl->currentIndex() != 1) {
        // The tab change runs the currentChanged handler, which already calls mostrarCadastro;
        // returning here avoids binding the quote twice. When the tab is already open no signal
        // comes, so the call below does it.
        PageControl->setCurrentIndex(1);
        return;
    }
    mostrarCadastro();
}

// Returns true when the record screen may be left. An open edit is discarded before true is
// returned, so callers need no further cleanup; any answer other than Yes keeps the edit and
// returns false.
bool TFrmOrcamentoConsulta::podeSairDoCadastro() {
    if (!m_cadastro->Dados().Editando())
        return true;
    if (MessageDlg(QStringLiteral("Sair e NÃO SALVAR as alterações?"), mtConfirmation, {mbYes, mbNo}) !=
        mrYes)
        return false;
    DescartarEdicao();
    return true;
}

bool TFrmOrcamentoConsulta::EmEdicao() const {
    return m_cadastro->Dados().Editando();
}

// SalvarClick returns nothing, so the outcome is read from the state: if the record is still being
// edited afterwards, the save did not go through.
bool TFrmOrcamentoConsulta::SalvarEdicao() {
    m_cadastro->SalvarClick();
    return !m_cadastro->Dados().Editando();
}

// Discards without asking, so the question belongs to the caller. The buttons are refreshed
// afterwards because they depend on whether an edit is open.
void TFrmOrcamentoConsulta::DescartarEdicao() {
    protegido([&] { OrcamentoConsulta::DescartarEdicao(m_cadastro->Dados()); });
    m_cadastro->AtualizarBotoes();
}

// Accepts a customer only while "Cadastro" is the open tab. A quote has one customer, so the first
// of the list is used and the rest are ignored; an empty list returns false, which also protects
// the call to first().
bool TFrmOrcamentoConsulta::ReceberClientes(const QString&,
                                            const QList<talvex::registers::ClienteEscolhido>& clientes) {
    if (PageControl->currentIndex() != 1 || clientes.isEmpty())
        return false;
    return m_cadastro->ReceberCliente(clientes.first().CodCli);
}

bool TFrmOrcamentoConsulta::ReceberProduto(const QString&,
                                           const talvex::registers::ProdutoEscolhido& produto) {
    if (PageControl->currentIndex() != 1)
        return false;
    return m_cadastro->ReceberProduto(produto.CodProd);
}

// Answers from the record's data whichever tab is open, unlike the two hand-backs above.
QString TFrmOrcamentoConsulta::TextoPesquisaProduto(const QString&) {
    return m_cadastro->Dados().descricao_filtro;
}

// Closing follows the same rule as changing tabs: with an edit open the user is asked, and a
// refusal ignores the event so that the window stays.
void TFrmOrcamentoConsulta::closeEvent(QCloseEvent* e) {
    if (!m_cadastro->Dados().Editando() || podeSairDoCadastro()) {
        QWidget::closeEvent(e);
        return;
    }
    e->ignore();
}

// Handles what the signals leave out: leaving a field, entering the seller list and keys in the
// quote list. It ends in the base class's answer, so the widgets still receive their events.
bool TFrmOrcamentoConsulta::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::FocusIn && o == cbxVendedor) {
        // Entering the seller list clears the choice.
        cbxVendedor->setCurrentIndex(0);
    } else if (e->type() == QEvent::FocusOut) {
        // A typed number starts a search of its own through PesquisarNumero, without reading the
        // other filters. The totals are rewritten only if that call reports a listing, and the
        // field is cleared either way; a field holding just spaces is left alone.
        if (o == edtNumero) {
            if (!edtNumero->text().trimmed().isEmpty()) {
                bool listou = false;
                protegido([&] { listou = m_dados->PesquisarNumero(edtNumero->text()); });
                if (listou)
                    mostrarTotais();
                edtNumero->clear();
            }
        } else if (o == MaskEdit1 || o == MaskEdit2) {
            // A date is taken when it is left.
            Pesquisar();
        } else if (m_pendente) {
            // Reached with "OnChange" off, when a watched widget is left after a filter has
            // changed. Pesquisar clears m_pendente, so leaving the next field does not repeat the
            // search.
            Pesquisar();
        }
    } else if (o == grdLista && e->type() == QEvent::KeyRelease) {
        // The release is used because by then the grid has handled the key press and moved to the
        // new row. Enter opens the quote, and other keys reload the items unless ModoProduto is
        // on.
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter)
            LocalizaCadastro(0);
        else if (!m_dados->ModoProduto())
            protegido([&] { m_dados->AbrirItens(); });
    }
    return QWidget::eventFilter(o, e);
}
