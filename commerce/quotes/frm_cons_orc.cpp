/*
 * Builds a window with two tabs, a quote search and the quote entry form, and controls the passage
 * between them. A change in the filters leads to Pesquisar, which checks the dates, copies the
 * widgets into ConsOrcDados::Filtros and has that object query; the grids show its datasets
 * through their data sources. The entry form works on the connection passed in, apart from the
 * search's session. Leaving the entry tab or closing the window first checks for an edit in
 * progress. Printing goes to the object ImpressosOrcamento returns, and nothing is printed when
 * there is none.
 */
#include "commerce/quotes/frm_cons_orc.h"

#include "commerce/quotes/frm_orc.h"
#include "commerce/quotes/impressos_orcamento.h"
#include "commerce/quotes/orc_dados.h"
#include "commerce/telas_comuns.h"
#include "data/conexao_paralela.h"
#include "data/opcoes_empresa.h"
#include "platform/base/dialogs.h"
#include "platform/base/rounding.h"
#include "platform/db/connection.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_model.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDate>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

using talvex::commerce::ConsOrcDados;

namespace {

// The text colour of a quote row by its status.
QColor corDoStatus(const QString& status) {
    if (status == QStringLiteral("NÃO APROVADO"))
        return Qt::red;
    if (status == QLatin1String("APROVADO"))
        return QColor(0x00, 0x80, 0x00);
    if (status == QLatin1String("FINALIZADO"))
        return QColor(0x00, 0xA0, 0xA0);
    // A status outside the three above, or an empty one, stays black.
    return Qt::black;
}

// The hourglass while the copy runs.
struct Ampulheta {
    // Qt stacks override cursors, so each one set needs one restore. Tying the pair to an object's
    // lifetime restores the cursor on an early return or an exception too.
    Ampulheta() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Ampulheta() { QApplication::restoreOverrideCursor(); }
    // A copy would restore the cursor a second time, hence no copying.
    Ampulheta(const Ampulheta&) = delete;
    Ampulheta& operator=(const Ampulheta&) = delete;
};

// An untouched date mask reads as "//" and gives a null date with true, meaning no bound. False is
// left for a text that is no date, such as 31/02/2024 or one half typed.
bool diaOuVazio(const QLineEdit* e, QDate& dia) {
    const QString t = e->text().trimmed();
    if (t.isEmpty() || t == QLatin1String("//")) {
        dia = QDate();
        return true;
    }
    dia = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
    return dia.isValid();
}

} // namespace

Tfrmconsorc::Tfrmconsorc(TDBConnection& base, const talvex::commerce::SessaoOrc& sessao, QWidget* parent)
    : QWidget(parent) {
    setWindowTitle(QStringLiteral("Orçamentos"));
    setObjectName(QStringLiteral("frmconsorc"));
    // The list reads on a session of its own: its reads never end another tab's transaction.
    m_sessao = talvex::data::SessaoPropria(base, QStringLiteral("consorc-"));
    m_sessao->Connect();
    m_dados = std::make_unique<ConsOrcDados>(*m_sessao);
    m_ocultarSoPrecos = talvex::data::OpcoesDaEmpresa::Ler(*m_sessao, sessao.CodEmpresa)
                            .Ligada(QStringLiteral("OPCAO_OCULTAR_SO_PRECOS_PRODUTOS"));
    // Ends the transaction begun by reading the option, so the session does not sit idle inside
    // it.
    m_sessao->Rollback();
    m_orc = new Tfrmorc(base, sessao);
    // The entry form reaches the search through these callbacks, which ask at the moment of the
    // call and so give the current date text and row. They capture this window, so they must not
    // be called after it is gone.
    m_orc->DataInicialHost = [this] { return DataInicialTexto(); };
    m_orc->CodVendaHost = [this] { return m_dados->CodVendaAtual(); };
    // Without a print service the two callbacks stay unassigned. The second one ignores the code
    // it is given, because ImprimirCupom prints the quote loaded in the entry form.
    if (talvex::commerce::ImpressosOrcamento()) {
        m_orc->GerarOrc = [this](int cod) { GerarOrc(cod); };
        m_orc->ImprimirNaoFiscal = [this](int) { ImprimirCupom(); };
    }
    montar();
    // Pesquisar returns at once while this flag is set, so it has to be cleared before the first
    // search.
    m_montando = false;
    Pesquisar();
}

Tfrmconsorc::~Tfrmconsorc() = default;

void Tfrmconsorc::montar() {
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControlConsOrc"));
    PageControl->setStyleSheet(QStringLiteral("QTabBar::tab { height: 30px; }"));
    raiz->addWidget(PageControl);

    auto* consulta = new QWidget(PageControl);
    auto* lc = new QVBoxLayout(consulta);
    montarFiltros(consulta, lc);
    montarGrades(consulta, lc);
    montarComandos(consulta, lc);
    PageControl->addTab(consulta, QStringLiteral("Consulta"));
    // The form was created in the constructor without a parent argument; from here on the tab
    // widget owns it and deletes it.
    m_orc->setParent(PageControl);
    PageControl->addTab(m_orc, QStringLiteral("Cadastro"));
    // Connected last, so that adding the tabs and filling in the first date do not set off
    // searches or the tab handler.
    ligarComandos();
}

void Tfrmconsorc::montarFiltros(QWidget* consulta, QVBoxLayout* lc) {
    auto* filtros = new QHBoxLayout;
    auto* pesq = new QVBoxLayout;
    pesq->addStretch();
    pesq->addWidget(new QLabel(QStringLiteral("Pesquisar:"), consulta));
    edtPesquisar = new QLineEdit(consulta);
    edtPesquisar->setObjectName(QStringLiteral("edtPesquisar"));
    talvex::commerce::tela::emMaiusculas(edtPesquisar);
    pesq->addWidget(edtPesquisar);
    filtros->addLayout(pesq, 3);
    auto* grupo = new QGroupBox(QStringLiteral("Consulta"), consulta);
    auto* gg = new QGridLayout(grupo);
    gg->setContentsMargins(4, 2, 4, 2);
    rgConsulta = new QButtonGroup(this);
    // A label's position becomes its button id, and that id is the choice StatusConsOrc turns into
    // a status. Changing the order here without changing it there would filter by the wrong
    // status.
    const QStringList opcoes{QStringLiteral("&Todos"), QStringLiteral("&Em Negociação"),
                             QStringLiteral("&Aprovado"), QStringLiteral("Nã&o Aprovado"),
                             QStringLiteral("&Finalizado")};
    for (int i = 0; i < opcoes.size(); ++i) {
        auto* r = new QRadioButton(opcoes[i], grupo);
        r->setObjectName(QStringLiteral("rbConsulta%1").arg(i));
        rgConsulta->addButton(r, i);
        // Fills the columns downwards, three to a column: option 4 lands in the second row of the
        // second column.
        gg->addWidget(r, i % 3, i / 3);
    }
    rgConsulta->button(0)->setChecked(true);
    filtros->addWidget(grupo, 2);
    // Creates one date field and stores it in the member passed by reference, so both calls must
    // come before the members are used.
    const auto data = [&](const QString& rotulo, QLineEdit*& e, const char* nome) {
        auto* v = new QVBoxLayout;
        v->addWidget(new QLabel(rotulo, consulta));
        e = new QLineEdit(consulta);
        e->setObjectName(QString::fromLatin1(nome));
        e->setInputMask(QStringLiteral("99/99/9999;_"));
        e->setMaximumWidth(100);
        // The window watches the field for loss of focus, and the search runs then and not at each
        // digit, when the date would still be incomplete.
        e->installEventFilter(this);
        v->addWidget(e);
        v->addStretch();
        filtros->addLayout(v);
    };
    data(QStringLiteral("Data inicial:"), edtDataInicial, "edtDataInicial");
    data(QStringLiteral("Data final:"), edtDataFinal, "edtDataFinal");
    // The search opens on the last 30 days. The final date stays empty, so there is no upper
    // bound.
    edtDataInicial->setText(QDate::currentDate().addDays(-30).toString(QStringLiteral("dd/MM/yyyy")));
    auto* tot = new QVBoxLayout;
    tot->addWidget(new QLabel(QStringLiteral("Valor Total:"), consulta));
    edtValorTotal = new QLineEdit(consulta);
    edtValorTotal->setObjectName(QStringLiteral("edtValorTotal"));
    edtValorTotal->setReadOnly(true);
    edtValorTotal->setMaximumWidth(130);
    tot->addWidget(edtValorTotal);
    tot->addStretch();
    filtros->addLayout(tot);
    lc->addLayout(filtros);
}

void Tfrmconsorc::montarGrades(QWidget* consulta, QVBoxLayout* lc) {
    grdOrcamentos = new TDBGrid(consulta);
    grdOrcamentos->setObjectName(QStringLiteral("grdOrcamentos"));
    grdOrcamentos->SetDataSource(&m_dados->FonteLista());
    grdOrcamentos->SetReadOnly(true);
    // Several rows can be marked, which the proposals print one after another; duplicating refuses
    // more than one.
    grdOrcamentos->SetMultiSelect(true);
    grdOrcamentos->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdOrcamentos->setMinimumHeight(150);
    // The first text of each entry is a column name from the select in ConsOrcDados::Pesquisar, so
    // renaming one there means renaming it here.
    grdOrcamentos->Model()->SetColumns({{QStringLiteral("CODVENDA"), QStringLiteral("N° Proposta"), 11},
                                        {QStringLiteral("NOME"), QStringLiteral("Nome do Cliente"), 40},
                                        {QStringLiteral("DATA"), QStringLiteral("Emissão"), 11},
                                        {QStringLiteral("TOTAL"), QStringLiteral("Valor Total"), 12},
                                        {QStringLiteral("VENDEDOR"), QStringLiteral("Vendedor"), 20},
                                        {QStringLiteral("PLACA_CLI"), QStringLiteral("Placa"), 10},
                                        {QStringLiteral("MODELO"), QStringLiteral("Modelo"), 18}});
    grdOrcamentos->Model()->OnRowColors = [this](int row, QColor& fundo, QColor& texto) {
        // Even row numbers tinted unless selected; the text by the status.
        if (row % 2 == 1 && !grdOrcamentos->Model()->IsRowSelected(row))
            fundo = QColor(0xEE, 0xF2, 0xF8);
        // The status is read by row number because the row being painted is seldom the one the
        // dataset's cursor is on.
        texto = corDoStatus(m_dados->ZQuery1().ValueAt(row, QStringLiteral("STATUS")).toString());
    };
    // Lets eventFilter open a quote on Enter and refresh the items as the keyboard moves through
    // the rows.
    grdOrcamentos->installEventFilter(this);
    lc->addWidget(grdOrcamentos, 3);

    grdItens = new TDBGrid(consulta);
    grdItens->setObjectName(QStringLiteral("grdItensOrc"));
    grdItens->SetDataSource(&m_dados->FonteItens());
    grdItens->SetReadOnly(true);
    grdItens->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdItens->setMinimumHeight(90);
    // VALOR is read from the product register at the time of the query, while ITEMVEN_PRECO is the
    // price kept on the quote's item.
    grdItens->Model()->SetColumns({{QStringLiteral("CODPROD"), QStringLiteral("Cód. Produto"), 12},
                                   {QStringLiteral("DESC_ITEM"), QStringLiteral("Descrição do Produto"), 48},
                                   {QStringLiteral("ITEMVEN_QTDE"), QStringLiteral("Qtde"), 7},
                                   {QStringLiteral("VALOR"), QStringLiteral("Valor Custo"), 12},
                                   {QStringLiteral("ITEMVEN_PRECO"), QStringLiteral("Valor Venda"), 12},
                                   {QStringLiteral("total_item"), QStringLiteral("Valor Total"), 12}});
    grdItens->Model()->OnRowColors = [this](int row, QColor& fundo, QColor&) {
        if (row % 2 == 1 && !grdItens->Model()->IsRowSelected(row))
            fundo = QColor(0xEE, 0xF2, 0xF8);
    };
    lc->addWidget(grdItens, 2);
}

void Tfrmconsorc::montarComandos(QWidget* consulta, QVBoxLayout* lc) {
    auto* botoes = new QHBoxLayout;
    btnProposta = talvex::commerce::tela::botao(consulta, QStringLiteral("&Proposta"), "btnProposta");
    btnRelatorio = talvex::commerce::tela::botao(consulta, QStringLiteral("&Relatório"), "btnRelatorio");
    btnDuplicar = talvex::commerce::tela::botao(consulta, QStringLiteral("&Duplicar"), "btnDuplicar");
    btnFechar = talvex::commerce::tela::botao(consulta, QStringLiteral("Fechar"), "btnFechar",
                                              QStringLiteral("Fechar"));
    // Looked up once, while the window is built, so a print service that appears later does not
    // enable the buttons. The print methods look it up again for themselves.
    const bool impressos = bool(talvex::commerce::ImpressosOrcamento());
    btnProposta->setEnabled(impressos);
    btnRelatorio->setEnabled(impressos);
    for (QPushButton* b : {btnProposta, btnRelatorio, btnDuplicar})
        botoes->addWidget(b);
    botoes->addStretch();
    botoes->addWidget(btnFechar);
    lc->addLayout(botoes);
}

void Tfrmconsorc::ligarComandos() {
    // Runs a query at each change of the text, not only on Enter.
    connect(edtPesquisar, &QLineEdit::textChanged, this, [this] { Pesquisar(); });
    // The lambda drops the button id the signal carries. Connected directly, the id would arrive
    // as codOrc and search for quote number 1, 2 and so on.
    connect(rgConsulta, &QButtonGroup::idClicked, this, [this] { Pesquisar(); });
    connect(btnProposta, &QPushButton::clicked, this, [this] { imprimirPropostas(); });
    connect(btnRelatorio, &QPushButton::clicked, this, [this] { imprimirRelatorio(); });
    connect(btnDuplicar, &QPushButton::clicked, this, [this] {
        // Taken before the copy, because Duplicar searches again and the marks belong to the rows
        // listed now.
        const QList<int> sel = selecionados();
        const Ampulheta cursor;
        int novo = 0;
        // novo stays 0 when the selection is refused or there is nothing to copy, so the success
        // message needs both a call without error and a new number.
        if (talvex::commerce::tela::protegido([&] { novo = m_dados->Duplicar(sel); }) && novo > 0) {
            // Duplicar searches inside the data object and bypasses this window's Pesquisar, so
            // the total has to be refreshed here.
            mostrarTotal();
            ShowMessage(QStringLiteral("Duplicado com sucesso!"));
        }
    });
    // A host that set OnFechar decides how the window goes away; otherwise close() leads to
    // closeEvent and its check for an edit.
    connect(btnFechar, &QPushButton::clicked, this, [this] {
        if (OnFechar)
            OnFechar(this);
        else
            close();
    });
    // The items query is not linked to the list, so the items are read again for the row clicked.
    connect(grdOrcamentos, &QAbstractItemView::clicked, this,
            [this] { talvex::commerce::tela::protegido([&] { m_dados->ConsultarItens(); }); });
    connect(grdOrcamentos, &QAbstractItemView::doubleClicked, this, [this] { LocalizaCadastro(0); });
    // Narrows the list to the quote of the clicked item through the data object, which leaves the
    // filter fields as they are; only the total needs refreshing.
    connect(grdItens, &QAbstractItemView::clicked, this, [this] {
        talvex::commerce::tela::protegido([&] { m_dados->SoOrcamentoDoItem(); });
        mostrarTotal();
    });
    connect(PageControl, &QTabWidget::currentChanged, this, [this](int aba) {
        if (m_montando)
            return;
        // The signal arrives after the tab has changed, so m_pagina remembers the last tab
        // accepted. If the user refuses to leave the entry tab, the index is put back with signals
        // blocked, as this handler would otherwise run again for the correction.
        if (m_pagina == 1 && aba != 1 && !podeSairDoCadastro()) {
            const QSignalBlocker b(PageControl);
            PageControl->setCurrentIndex(1);
            return;
        }
        // Coming back to the search queries again, so quotes saved meanwhile show their new
        // values.
        m_pagina = aba;
        if (aba == 1)
            m_orc->Mostrar();
        else
            Pesquisar();
    });
}

// An empty date is handed over at the full ten characters, with blanks where the digits go, and
// not as the bare "//" the field returns.
QString Tfrmconsorc::DataInicialTexto() const {
    const QString t = edtDataInicial->text();
    return t.trimmed() == QLatin1String("//") ? QStringLiteral("  /  /    ") : t;
}

// Returns false while the window is being built, on an invalid date or when the query fails. An
// invalid date stops before the query, so the earlier list stays on screen and the focus goes back
// to the field.
bool Tfrmconsorc::Pesquisar(int codOrc) {
    if (m_montando)
        return false;
    talvex::commerce::FiltrosConsOrc& f = m_dados->Filtros;
    for (QLineEdit* e : {edtDataInicial, edtDataFinal}) {
        QDate dia;
        if (!diaOuVazio(e, dia)) {
            ShowMessage(QStringLiteral("Data Inválida!"));
            e->setFocus();
            return false;
        }
        (e == edtDataInicial ? f.DataInicial : f.DataFinal) = dia;
    }
    f.Texto = edtPesquisar->text();
    // A button group with nothing checked reports -1, which is taken as choice 0, all quotes.
    f.Status = rgConsulta->checkedId() < 0 ? 0 : rgConsulta->checkedId();
    const bool ok = talvex::commerce::tela::protegido([&] { m_dados->Pesquisar(codOrc); });
    // The marks referred to rows of the previous result and would point at other quotes in the new
    // one.
    grdOrcamentos->Model()->ClearSelection();
    mostrarTotal();
    return ok;
}

void Tfrmconsorc::mostrarTotal() {
    // Brazilian format whatever the system's language: 1234.5 shows as 1.234,50.
    edtValorTotal->setText(
        QLocale(QLocale::Portuguese, QLocale::Brazil).toString(m_dados->ValorTotal(), 'f', 2));
}

// Collects the numbers of the marked quotes by moving the dataset to each bookmark, then puts the
// cursor back by record number, so the current quote stays the same for the caller. A mark that
// can't be reached is skipped, and no marks give an empty list.
QList<int> Tfrmconsorc::selecionados() {
    QList<int> codigos;
    TDBQuery& q = m_dados->ZQuery1();
    if (!q.Active())
        return codigos;
    const int atual = q.RecNo();
    for (int marca : grdOrcamentos->Model()->SelectedBookmarks())
        if (q.GotoBookmark(marca))
            codigos << q.FieldByName(QStringLiteral("CODVENDA")).AsInteger();
    if (atual > 0)
        q.SetRecNo(atual);
    return codigos;
}

// Copies the quote loaded in the entry form, not the search's current row, into a plain structure
// for the print service. Returns false if there is no service or it reports failure.
bool Tfrmconsorc::ImprimirCupom() {
    const std::shared_ptr<talvex::commerce::IImpressosOrcamento> impressos =
        talvex::commerce::ImpressosOrcamento();
    if (!impressos)
        return false;
    talvex::commerce::OrcDados& dados = m_orc->Dados();
    TDBQuery& orc = dados.ZTVendas();
    TDBQuery& itens = dados.ZTItemVenda();
    talvex::commerce::CupomOrcamento cupom;
    cupom.CodVenda = orc.FieldByName(QStringLiteral("CODVENDA")).AsInteger();
    cupom.CodCli = orc.FieldByName(QStringLiteral("CODCLI")).AsInteger();
    cupom.NomeOrc = orc.FieldByName(QStringLiteral("NOME_ORC")).AsString();
    cupom.CodVend = orc.FieldByName(QStringLiteral("CODVEND")).AsInteger();
    cupom.CodFormaPagto = orc.FieldByName(QStringLiteral("CODFORMAPAGTO")).AsInteger();
    cupom.SubTotal = orc.FieldByName(QStringLiteral("SUBTOTAL")).AsFloat();
    cupom.DescValor = orc.FieldByName(QStringLiteral("DESCVALOR")).AsFloat();
    cupom.Total = orc.FieldByName(QStringLiteral("TOTAL")).AsFloat();
    cupom.Obs = orc.FieldByName(QStringLiteral("OBS")).AsString();
    // The items in the grid's order; the cursor goes back where the operator left it.
    const int marca = itens.Bookmark();
    // Keeps the grid from following the cursor through the loop; controls are enabled again after
    // the cursor is back in place.
    itens.DisableControls();
    itens.First();
    while (!itens.Eof()) {
        talvex::commerce::ItemCupomOrcamento item;
        item.CodProd = itens.FieldByName(QStringLiteral("CODPROD")).AsInteger();
        item.Descricao = itens.FieldByName(QStringLiteral("DESCRICAO")).AsString();
        item.Qtde = itens.FieldByName(QStringLiteral("ITEMVEN_QTDE")).AsFloat();
        item.Preco = itens.FieldByName(QStringLiteral("ITEMVEN_PRECO")).AsFloat();
        // Four decimal places, as in the search's item total: 1.5 at 2.33333 is 3.499995 and
        // becomes 3.5.
        item.Total = RoundTo(item.Qtde * item.Preco, -4);
        cupom.Itens.push_back(item);
        itens.Next();
    }
    itens.GotoBookmark(marca);
    itens.EnableControls();
    QString erro;
    const bool ok = impressos->ImprimirCupom(cupom, &erro);
    // A failure that brings no text shows no message; the caller learns of it from the return
    // value.
    if (!ok && !erro.isEmpty())
        MessageDlg(erro, mtError, {mbOK});
    return ok;
}

// The path decides the destination: empty opens the preview, anything else goes out as a PDF to
// that path. The quote is identified by its code alone, so it need not be loaded in the entry
// form.
bool Tfrmconsorc::GerarOrc(int aCodOrc, const QString& caminhoPDF) {
    const std::shared_ptr<talvex::commerce::IImpressosOrcamento> impressos =
        talvex::commerce::ImpressosOrcamento();
    if (!impressos)
        return false;
    talvex::commerce::OpcoesImpressaoOrcamento opcoes;
    // Taken from the entry form's check box at each print, also when the print starts from the
    // search tab, while m_ocultarSoPrecos was read once at construction.
    opcoes.OcultarValores = m_orc->chkOcultarValores->isChecked();
    opcoes.OcultarSoPrecos = m_ocultarSoPrecos;
    QString erro;
    const bool ok =
        impressos->GerarOrcAntigo(aCodOrc, opcoes,
                                  caminhoPDF.isEmpty() ? talvex::commerce::DestinoOrcamento::Visualizar
                                                       : talvex::commerce::DestinoOrcamento::Pdf,
                                  caminhoPDF, &erro);
    if (!ok && !erro.isEmpty())
        MessageDlg(erro, mtError, {mbOK});
    return ok;
}

void Tfrmconsorc::imprimirPropostas() {
    const QList<int> sel = selecionados();
    // Unlike duplicating, this does not fall back on the current row: with nothing marked it ends
    // without a message.
    if (sel.isEmpty() || !talvex::commerce::ImpressosOrcamento())
        return;
    if (MessageDlg(QStringLiteral("Confirma impressão?"), mtConfirmation, mbYesNo, 0) != mrYes)
        return;
    // Stops at the first failure: if the second of three fails, the third is not tried and its
    // error does not pile up on the first.
    for (int cod : sel)
        if (!GerarOrc(cod))
            break;
}

void Tfrmconsorc::imprimirRelatorio() {
    const std::shared_ptr<talvex::commerce::IImpressosOrcamento> impressos =
        talvex::commerce::ImpressosOrcamento();
    if (!impressos)
        return;
    // The captions tell the reader of the report which filters were set. The ampersand marks the
    // keyboard shortcut, so "&Finalizado" is printed as "Finalizado".
    QStringList legendas{QStringLiteral("Pesquisar: ") + edtPesquisar->text(),
                         QStringLiteral("Consulta: ") +
                             rgConsulta->checkedButton()->text().remove(QLatin1Char('&')),
                         QStringLiteral("Data inicial: ") + edtDataInicial->text(),
                         QStringLiteral("Data final: ") + edtDataFinal->text()};
    QString erro;
    if (!impressos->RelatorioConsulta(m_dados->ZQuery1(), legendas, &erro) && !erro.isEmpty())
        MessageDlg(erro, mtError, {mbOK});
}

// Opens the entry tab on a quote. A positive code moves the list to it first; 0 keeps the current
// row, which the entry form reads through CodVendaHost.
void Tfrmconsorc::LocalizaCadastro(int codigo) {
    if (codigo > 0)
        m_dados->ZQuery1().Locate(QStringLiteral("CODVENDA"), codigo);
    {
        // The tab handler would call Mostrar as well, so signals are blocked for the switch and
        // m_pagina is set by hand below.
        const QSignalBlocker b(PageControl);
        PageControl->setCurrentIndex(1);
    }
    m_pagina = 1;
    m_orc->Mostrar();
}

// True means the entry form may be left: nothing was being edited, or the user agreed to lose the
// changes and the edit was cancelled. Any other answer keeps the edit and gives false.
bool Tfrmconsorc::podeSairDoCadastro() {
    if (!m_orc->Dados().Editando())
        return true;
    if (MessageDlg(QStringLiteral("Sair e NÃO SALVAR as alterações?"), mtConfirmation, {mbYes, mbNo}) !=
        mrYes)
        return false;
    m_orc->CancelarClick();
    return true;
}

bool Tfrmconsorc::EmEdicao() const {
    return m_orc->Dados().Editando();
}

// Success is judged by the state afterwards: a form still in edit after the save means the save
// did not go through.
bool Tfrmconsorc::SalvarEdicao() {
    m_orc->SalvarClick();
    return !m_orc->Dados().Editando();
}

void Tfrmconsorc::DescartarEdicao() {
    m_orc->CancelarClick();
}

// Accepted only while the entry tab is showing, since the customer goes into the quote there. If
// several were chosen, the first is used.
bool Tfrmconsorc::ReceberClientes(const QString&,
                                  const QList<talvex::registers::ClienteEscolhido>& clientes) {
    if (PageControl->currentIndex() != 1 || clientes.isEmpty())
        return false;
    m_orc->ReceberCliente(clientes.first().CodCli);
    return true;
}

// Refused with false on the search tab, as no quote is on display there to take the product.
bool Tfrmconsorc::ReceberProduto(const QString&, const talvex::registers::ProdutoEscolhido& produto) {
    if (PageControl->currentIndex() != 1)
        return false;
    m_orc->ReceberProduto(produto.CodProd, produto.CodProdComp, produto.TextoPesquisa);
    return true;
}

QString Tfrmconsorc::TextoPesquisaProduto(const QString&) {
    return m_orc->Dados().descricao_filtro;
}

// Null on the search tab, so a caller must check the result before using it.
QLineEdit* Tfrmconsorc::CampoCodigoBarras() {
    return PageControl->currentIndex() == 1 ? m_orc->CampoCodigoBarras() : nullptr;
}

void Tfrmconsorc::LerCB() {
    m_orc->LerCB();
}

void Tfrmconsorc::closeEvent(QCloseEvent* e) {
    if (!m_orc->Dados().Editando()) {
        // The search's datasets are closed only on this path, where the window really closes; a
        // refused close leaves the lists usable.
        m_dados->ZQuery1().Close();
        m_dados->ZQProd().Close();
        QWidget::closeEvent(e);
        return;
    }
    // The first close asks; answering yes drops the edit, and the next close succeeds.
    podeSairDoCadastro();
    e->ignore();
}

bool Tfrmconsorc::eventFilter(QObject* o, QEvent* e) {
    // Runs whenever a date field loses focus, even if the date has not changed.
    if ((o == edtDataInicial || o == edtDataFinal) && e->type() == QEvent::FocusOut)
        Pesquisar();
    // Key release is used because the grid has by then handled the press and moved to the new row,
    // so the items read belong to that row.
    if (o == grdOrcamentos && e->type() == QEvent::KeyRelease) {
        const int tecla = static_cast<QKeyEvent*>(e)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter)
            LocalizaCadastro(0);
        else
            talvex::commerce::tela::protegido([&] { m_dados->ConsultarItens(); });
    }
    // The events are observed and passed on, so the fields and the grid keep their normal
    // behaviour.
    return QWidget::eventFilter(o, e);
}
