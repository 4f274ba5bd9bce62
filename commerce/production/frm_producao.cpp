/*
 * Builds the production order screen and its lot-linking dialog, and turns clicks and typed values
 * into calls on ProducaoDados, which holds the datasets and does the work. The first page searches
 * and lists orders; opening the second loads the list's current order, unless one is being added
 * or edited. Most actions run through executar, which shows errors and refreshes the enabled
 * controls, and those that change an order then search again. Screen and dialog share one DAO as
 * their filter, so each sets its own criteria before searching.
 */
#include "commerce/production/frm_producao.h"

#include "commerce/production/modelo_dao_producao.h"
#include "commerce/production/producao_dados.h"
#include "commerce/production/production_exceptions.h"
#include "fiscaltables/tela_comum.h"
#include "platform/base/dialogs.h"
#include "platform/db/connection.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/db_controls.h"
#include "platform/ui/db_date_picker.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_model.h"
#include "platform/ui/frame_btns_crud.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

using talvex::commerce::EProducao;
using talvex::commerce::ProducaoDados;
using talvex::commerce::TStatusProducao;
using talvex::commerce::TTipoOrdem;

namespace {

const QString kTituloProducao = QStringLiteral("Ordem de Produção");

// Names a data-aware control and binds it to a column, source first and field second. It returns
// the same pointer, so creating, binding and storing a control fit in one statement. T can be any
// widget that offers SetDataSource and SetDataField.
template <class T> T* ligadoAOrdem(T* w, TDataSource& fonte, const char* campo, const char* nome) {
    w->setObjectName(QString::fromLatin1(nome));
    w->SetDataSource(&fonte);
    w->SetDataField(QString::fromLatin1(campo));
    return w;
}

} // namespace

// ---- lot-linking dialog

TFrmProducaoVincularOrdem::TFrmProducaoVincularOrdem(TDBConnection& conexao,
                                                     talvex::commerce::TModeloDAOProducao& dao,
                                                     const QString& titulo, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_dao(dao),
      m_consulta(std::make_unique<TDBQuery>(&conexao)),
      m_fonte(std::make_unique<TDataSource>(m_consulta.get())) {
    // The window flags passed above leave a title bar without a close button, so the dialog is
    // left through its two buttons or Esc, and anything but Vincular counts as a rejection.
    setObjectName(QStringLiteral("FrmProducaoVincularOrdem"));
    setWindowTitle(QStringLiteral("Vincular Ordem"));
    setModal(true);
    auto* raiz = new QVBoxLayout(this);
    auto* cabecalho = new QLabel(titulo);
    cabecalho->setObjectName(QStringLiteral("lblTitulo"));
    raiz->addWidget(cabecalho);
    auto* busca = new QHBoxLayout;
    busca->addWidget(new QLabel(QStringLiteral("Pesquisar")));
    edtPesquisa = new QLineEdit;
    edtPesquisa->setObjectName(QStringLiteral("edtPesquisa"));
    talvex::fiscal::Maiusculas(edtPesquisa);
    busca->addWidget(edtPesquisa);
    raiz->addLayout(busca);
    dbgOrdens = new TDBGrid;
    dbgOrdens->setObjectName(QStringLiteral("dbgOrdens"));
    dbgOrdens->SetDataSource(m_fonte.get());
    dbgOrdens->SetReadOnly(true);
    dbgOrdens->Model()->SetColumns(
        {{QStringLiteral("CODORDPROD"), QStringLiteral("Nº Ordem")},
         {QStringLiteral("DESCRICAO_PRODUTO"), QStringLiteral("Descrição do Produto")},
         {QStringLiteral("LOTE"), QStringLiteral("Lote")},
         {QStringLiteral("qtdeRestante"), QStringLiteral("Qtde Restante")},
         {QStringLiteral("QTDE_PRODUZIDA"), QStringLiteral("Qtde Produzida")}});
    raiz->addWidget(dbgOrdens, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    btnVincular = new QPushButton(QStringLiteral("&Vincular"));
    btnVincular->setObjectName(QStringLiteral("btnVincular"));
    btnCancelar = new QPushButton(QStringLiteral("&Cancelar"));
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    botoes->addWidget(btnVincular);
    botoes->addWidget(btnCancelar);
    raiz->addLayout(botoes);
    resize(760, 420);
    connect(edtPesquisa, &QLineEdit::textChanged, this, &TFrmProducaoVincularOrdem::Pesquisar);
    connect(btnVincular, &QPushButton::clicked, this, &TFrmProducaoVincularOrdem::Vincular);
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    // Fills the list before the dialog is shown, with the search text still empty.
    Pesquisar();
}

TFrmProducaoVincularOrdem::~TFrmProducaoVincularOrdem() = default;

void TFrmProducaoVincularOrdem::Pesquisar() {
    // The DAO belongs to the production screen, so these values overwrite that screen's criteria.
    // That does no harm to its list, because TFrmProducao::Pesquisar writes its text, dates and
    // status again before it searches.
    m_dao.Incidencia = true;
    m_dao.Pesquisa = edtPesquisa->text();
    m_dao.DataInicial.clear();
    m_dao.DataFinal.clear();
    m_dao.StatusProducao = TStatusProducao::spTodos;
    m_dao.SomenteLote = true;
    try {
        m_dao.Consultar(*m_consulta);
    } catch (const ERUVeException& e) {
        // Closing the query drops the rows of an earlier search, so after a failure Vincular finds
        // it inactive and refuses to pick an order that no longer matches the text.
        m_consulta->Close();
        MessageDlg(e.Message(), mtError, {mbOK});
    }
    // TFrmProducao::Pesquisar does not set this flag. Left true, it would still be on when the
    // production list is searched next.
    m_dao.SomenteLote = false;
}

// Hands over the current row of the grid. The lot and its remaining quantity are copied into
// members before accept, and the caller reads them from the dialog once exec has returned.
void TFrmProducaoVincularOrdem::Vincular() {
    if (!m_consulta->Active() || m_consulta->IsEmpty()) {
        ApplicationMessageBox(QStringLiteral("Selecione uma Ordem!"), QStringLiteral("Vincular Ordem"),
                              MB_OK | MB_ICONINFORMATION);
        return;
    }
    FLote = m_consulta->FieldByName(QStringLiteral("LOTE")).AsString();
    FQtdeRestante = m_consulta->FieldByName(QStringLiteral("qtdeRestante")).AsFloat();
    accept();
}

// ---- production screen

TFrmProducao::TFrmProducao(TDBConnection& conexao, const QString& usuario, QWidget* parent)
    : QWidget(parent), Dados(std::make_unique<ProducaoDados>(conexao, usuario)), m_conexao(conexao) {
    // Dados is created in the initialiser list because the page builders below bind grids and
    // editors to its data sources. The callbacks are in place before the first search runs.
    setObjectName(QStringLiteral("FrmProducao"));
    setWindowTitle(QStringLiteral("Produção"));
    // Lets the data side ask for a lot without knowing about windows. On a cancelled dialog it
    // returns false and leaves both arguments as they were.
    Dados->VincularLote = [this](QString& lote, double& saldo) {
        TFrmProducaoVincularOrdem dialogo(m_conexao, Dados->DAO,
                                          QStringLiteral("Vincular Ordem de Produção - Mistura"), this);
        if (dialogo.exec() != QDialog::Accepted)
            return false;
        lote = dialogo.FLote;
        saldo = dialogo.FQtdeRestante;
        return true;
    };
    // The opener is read when a choice is asked for, not when this line runs, so one assigned
    // after construction is still used.
    EscolherProduto = [this] { return escolher(AbrirSeletorProdutos); };
    EscolherCliente = [this] { return escolher(AbrirSeletorClientes); };
    auto* raiz = new QVBoxLayout(this);
    PageControl1 = new QTabWidget;
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->addTab(criarConsulta(), QStringLiteral("Consulta"));
    PageControl1->addTab(criarCadastro(), QStringLiteral("Cadastro"));
    raiz->addWidget(PageControl1);
    // Entering "Cadastro" loads the order selected in the list. The two checks protect an order
    // being typed: without them, a visit to the list and back would load another order over it.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int i) {
        if (i == 1 && !Dados->Incluindo() && !Dados->Editando())
            mostrarAtual();
    });
    // Enabled states are worked out again each second, so a change of dataset state that passes
    // through no handler of this screen still shows on the buttons shortly after.
    m_timer = new QTimer(this);
    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this, &TFrmProducao::AtualizarHabilitados);
    m_timer->start();
    // The dates are set once both pages exist, because dateChanged is already connected to
    // Pesquisar, and a search ends in AtualizarHabilitados, which touches controls of the
    // "Cadastro" page.
    dtpInicial->setDate(QDate::currentDate().addDays(-30));
    dtpFinal->setDate(QDate::currentDate());
    Pesquisar();
    AtualizarHabilitados();
}

TFrmProducao::~TFrmProducao() = default;

QWidget* TFrmProducao::criarConsulta() {
    auto* pagina = new QWidget;
    auto* raiz = new QVBoxLayout(pagina);
    auto* filtros = new QHBoxLayout;
    auto* esquerda = new QFormLayout;
    edtPesquisa = new QLineEdit;
    edtPesquisa->setObjectName(QStringLiteral("edtPesquisa"));
    talvex::fiscal::Maiusculas(edtPesquisa);
    esquerda->addRow(QStringLiteral("Pesquisar:"), edtPesquisa);
    dtpInicial = new QDateEdit;
    dtpInicial->setObjectName(QStringLiteral("dtpInicial"));
    dtpInicial->setCalendarPopup(true);
    dtpFinal = new QDateEdit;
    dtpFinal->setObjectName(QStringLiteral("dtpFinal"));
    dtpFinal->setCalendarPopup(true);
    esquerda->addRow(QStringLiteral("Data inicial:"), dtpInicial);
    esquerda->addRow(QStringLiteral("Data final:"), dtpFinal);
    cbxTipoOrdemPesquisa = new QComboBox;
    cbxTipoOrdemPesquisa->setObjectName(QStringLiteral("cbxTipoOrdemPesquisa"));
    cbxTipoOrdemPesquisa->addItems({QStringLiteral("TODOS"), QStringLiteral("ENVASE"),
                                    QStringLiteral("MISTURA"), QStringLiteral("OUTROS")});
    cbxTipoOrdemPesquisa->setCurrentIndex(-1);
    esquerda->addRow(QStringLiteral("Tipo de Ordem:"), cbxTipoOrdemPesquisa);
    chkIncidencia = new QCheckBox(QStringLiteral("Incidência"));
    chkIncidencia->setObjectName(QStringLiteral("chkIncidencia"));
    chkIncidencia->setChecked(true);
    esquerda->addRow(QString(), chkIncidencia);
    // Kept from the order desks: both only search again, the list's order is fixed.
    chkExibirExcluidos = new QCheckBox(QStringLiteral("Exibir Excluídos"));
    chkExibirExcluidos->setObjectName(QStringLiteral("chkExibirExcluidos"));
    esquerda->addRow(QString(), chkExibirExcluidos);
    cbxOrdenacao = new QComboBox;
    cbxOrdenacao->setObjectName(QStringLiteral("cbxOrdenacao"));
    cbxOrdenacao->addItems({QStringLiteral("DATA EMISSÃO"), QStringLiteral("NOME CLIENTE"),
                            QStringLiteral("Nº PROPOSTA"), QStringLiteral("DATA APROVAÇÃO"),
                            QStringLiteral("DATA FINALIZAÇÃO")});
    esquerda->addRow(QStringLiteral("Ordenação:"), cbxOrdenacao);
    filtros->addLayout(esquerda, 2);
    auto* status = new QGroupBox(QStringLiteral("Status"));
    auto* grade = new QGridLayout(status);
    rgStatus = new QButtonGroup(this);
    const char* opcoes[] = {
        "&Todos", "&Finalizado", "&Em Produção", "&Aguardando Produção", "A&guardando Estoque", "&Cancelado"};
    // The loop index becomes the button id, and Pesquisar casts that id to TStatusProducao, so the
    // captions must stay in the order of that enum. The grid has two columns: index 3 lands in row
    // 1, column 1.
    for (int i = 0; i < 6; ++i) {
        auto* b = new QRadioButton(QString::fromUtf8(opcoes[i]));
        rgStatus->addButton(b, i);
        grade->addWidget(b, i / 2, i % 2);
    }
    rgStatus->button(0)->setChecked(true);
    filtros->addWidget(status, 1);
    raiz->addLayout(filtros);
    dbgProducao = new TDBGrid;
    dbgProducao->setObjectName(QStringLiteral("dbgProducao"));
    dbgProducao->SetDataSource(&Dados->FonteLista());
    dbgProducao->SetReadOnly(true);
    dbgProducao->Model()->SetColumns(
        {{QStringLiteral("CODORDPROD"), QStringLiteral("Nº Ordem")},
         {QStringLiteral("DESCRICAO_PRODUTO"), QStringLiteral("Descrição Produto Acabado")},
         {QStringLiteral("STATUS"), QStringLiteral("Status")},
         {QStringLiteral("TIPO_ORDEM"), QStringLiteral("Tipo Ordem")},
         {QStringLiteral("LOTE"), QStringLiteral("Nº do Lote")},
         {QStringLiteral("DATA_EMISSAO"), QStringLiteral("Data/Hora Emissão")},
         {QStringLiteral("DATA_PREV_FIN"), QStringLiteral("Previsão Finalização")},
         {QStringLiteral("DATA_INICIO"), QStringLiteral("Data/Hora Início")},
         {QStringLiteral("DATA_FINAL"), QStringLiteral("Data/Hora Término")}});
    // Every other row shaded; the text coloured by the order's status.
    dbgProducao->Model()->OnRowColors = [this](int row, QColor& fundo, QColor& texto) {
        if (row % 2 == 1)
            fundo = QColor(240, 240, 240);
        // Reads the status of the row being painted, not of the current one. The texts must match
        // the stored ones exactly; a status not listed here, such as "NÃO INICIADO", keeps the
        // default text colour.
        const QString status = Dados->Lista().ValueAt(row, QStringLiteral("STATUS")).toString();
        if (status == QStringLiteral("AGUARDANDO ESTOQUE"))
            texto = Qt::red;
        else if (status == QStringLiteral("EM PRODUÇÃO"))
            texto = QColor(0, 128, 0);
        else if (status == QStringLiteral("FINALIZADO"))
            texto = palette().color(QPalette::Mid);
        else if (status == QStringLiteral("AGUARDANDO PRODUÇÃO"))
            texto = Qt::blue;
        else if (status == QStringLiteral("CANCELADO"))
            texto = QColor(128, 0, 128);
    };
    raiz->addWidget(dbgProducao, 1);
    // Just turns the page; the tab's change handler then loads the order.
    connect(dbgProducao, &QAbstractItemView::doubleClicked, this,
            [this] { PageControl1->setCurrentIndex(1); });
    // Connected after all the filters were created and given their initial values. Earlier,
    // setting the check box or clearing the combo would start a search that reads controls not
    // built yet.
    connect(edtPesquisa, &QLineEdit::textChanged, this, &TFrmProducao::Pesquisar);
    connect(rgStatus, &QButtonGroup::idClicked, this, &TFrmProducao::Pesquisar);
    connect(dtpInicial, &QDateEdit::dateChanged, this, &TFrmProducao::Pesquisar);
    connect(dtpFinal, &QDateEdit::dateChanged, this, &TFrmProducao::Pesquisar);
    connect(cbxTipoOrdemPesquisa, &QComboBox::currentIndexChanged, this, &TFrmProducao::Pesquisar);
    connect(chkIncidencia, &QCheckBox::toggled, this, &TFrmProducao::Pesquisar);
    connect(chkExibirExcluidos, &QCheckBox::toggled, this, &TFrmProducao::Pesquisar);
    connect(cbxOrdenacao, &QComboBox::currentIndexChanged, this, &TFrmProducao::Pesquisar);
    return pagina;
}

// The builders run in the order their parts appear from top to bottom. ligarCadastro has to come
// last, since it connects controls that the other three create.
QWidget* TFrmProducao::criarCadastro() {
    auto* pagina = new QWidget;
    auto* raiz = new QVBoxLayout(pagina);
    montarCamposOrdem(raiz);
    montarComandosOrdem(raiz);
    montarDetalhesOrdem(raiz);
    ligarCadastro();
    return pagina;
}

void TFrmProducao::montarCamposOrdem(QVBoxLayout* raiz) {
    TDataSource& f = Dados->FonteOrdem();
    auto* campos = new QGridLayout;
    // Puts the label in the given column and the control in the next one, so callers pass column 0
    // or 2 and each row holds two pairs.
    const auto rotulo = [&](int linha, int coluna, const char* texto, QWidget* w) {
        campos->addWidget(new QLabel(QString::fromUtf8(texto)), linha, coluna);
        campos->addWidget(w, linha, coluna + 1);
    };
    edtCodOrdem = ligadoAOrdem(new TDBEdit, f, "CODORDPROD", "edtCodOrdem");
    edtCodOrdem->setReadOnly(true);
    dtpEmissao = ligadoAOrdem(new TDBDateTimePicker, f, "DATA_EMISSAO", "dtpEmissao");
    edtCodProduto = ligadoAOrdem(new TDBEdit, f, "CODPROD", "edtCodProduto");
    edtDescricao = ligadoAOrdem(new TDBEdit, f, "DESCRICAO_PRODUTO", "edtDescricao");
    edtDescricao->setReadOnly(true);
    edtLote = ligadoAOrdem(new TDBEdit, f, "LOTE", "edtLote");
    edtLote->setReadOnly(true);
    edtQtdePrevista = ligadoAOrdem(new TDBNumericEdit, f, "QTDE", "edtQtdePrevista");
    edtQtdePrevista->Decimals = 4;
    edtCodCliente = ligadoAOrdem(new TDBEdit, f, "CODCLI", "edtCodCliente");
    edtRazaoSocial = ligadoAOrdem(new TDBEdit, f, "NOME_CLIENTE", "edtRazaoSocial");
    edtRazaoSocial->setReadOnly(true);
    dtpPrevisao = ligadoAOrdem(new TDBDateTimePicker, f, "DATA_PREV_FIN", "dtpPrevisao");
    // Dates an order may not have yet show unticked instead of a day.
    for (TDBDateTimePicker* d : {dtpPrevisao})
        d->SetShowCheckbox(true);
    edtQtdeProduzida = ligadoAOrdem(new TDBNumericEdit, f, "QTDE_PRODUZIDA", "edtQtdeProduzida");
    edtQtdeProduzida->Decimals = 4;
    cbxTipoOrdem = ligadoAOrdem(new TDBComboBox, f, "TIPO_ORDEM", "cbxTipoOrdem");
    cbxTipoOrdem->addItems({QStringLiteral("ENVASE"), QStringLiteral("MISTURA"), QStringLiteral("OUTROS")});
    rotulo(0, 0, "N° Ordem:", edtCodOrdem);
    rotulo(0, 2, "Data/Hora Emissão:", dtpEmissao);
    rotulo(1, 0, "Cód. Produto:", edtCodProduto);
    rotulo(1, 2, "Descrição do Produto Acabado / Mistura:", edtDescricao);
    rotulo(2, 0, "N° do Lote:", edtLote);
    rotulo(2, 2, "Qtde Prevista:", edtQtdePrevista);
    rotulo(3, 0, "Cód. Cliente:", edtCodCliente);
    rotulo(3, 2, "Razão Social do Cliente:", edtRazaoSocial);
    rotulo(4, 0, "Previsão Finaliz.:", dtpPrevisao);
    rotulo(4, 2, "Qtde Produzida:", edtQtdeProduzida);
    rotulo(5, 0, "Tipo de Ordem:", cbxTipoOrdem);
    auto* situacao = new QGroupBox(QStringLiteral("Status Atual"));
    auto* formSituacao = new QFormLayout(situacao);
    dtpInicio = ligadoAOrdem(new TDBDateTimePicker, f, "DATA_INICIO", "dtpInicio");
    dtpInicio->SetReadOnly(true);
    dtpTermino = ligadoAOrdem(new TDBDateTimePicker, f, "DATA_FINAL", "dtpTermino");
    dtpTermino->SetReadOnly(true);
    dtpInicio->SetShowCheckbox(true);
    dtpTermino->SetShowCheckbox(true);
    // Date and time in one picker each.
    for (TDBDateTimePicker* d : {dtpEmissao, dtpPrevisao, dtpInicio, dtpTermino})
        d->Editor()->setDisplayFormat(QStringLiteral("dd/MM/yyyy HH:mm"));
    cbxStatus = ligadoAOrdem(new TDBComboBox, f, "STATUS", "cbxStatus");
    // These texts are compared literally in AtualizarHabilitados and in the grid colour handlers.
    // Rewording one here without the others would leave its rules without effect.
    cbxStatus->addItems({QStringLiteral("NÃO INICIADO"), QStringLiteral("AGUARDANDO ESTOQUE"),
                         QStringLiteral("AGUARDANDO PRODUÇÃO"), QStringLiteral("EM PRODUÇÃO"),
                         QStringLiteral("FINALIZADO"), QStringLiteral("CANCELADO")});
    formSituacao->addRow(QStringLiteral("Data/Hora Início:"), dtpInicio);
    formSituacao->addRow(QStringLiteral("Data/Hora Término:"), dtpTermino);
    formSituacao->addRow(QStringLiteral("Status:"), cbxStatus);
    // Spans columns 2 and 3 of row 5, the half left free beside the order type.
    campos->addWidget(situacao, 5, 2, 1, 2);
    raiz->addLayout(campos);
}

void TFrmProducao::montarComandosOrdem(QVBoxLayout* raiz) {
    auto* comandos = new QHBoxLayout;
    FrameBtnsCRUD1 = new TFrameBtnsCRUD;
    FrameBtnsCRUD1->setObjectName(QStringLiteral("FrameBtnsCRUD1"));
    comandos->addWidget(FrameBtnsCRUD1);
    btnIniciarOrdem = new QPushButton(QStringLiteral("Iniciar &Ordem"));
    btnIniciarOrdem->setObjectName(QStringLiteral("btnIniciarOrdem"));
    btnAtualizarOrdem = new QPushButton(QStringLiteral("Atualizar Ordem"));
    btnAtualizarOrdem->setObjectName(QStringLiteral("btnAtualizarOrdem"));
    btnOrdemProducao = new QPushButton(QStringLiteral("&Ordem Produção"));
    btnOrdemProducao->setObjectName(QStringLiteral("btnOrdemProducao"));
    // Added after the shared button frame and kept to the left by the stretch that follows.
    for (QPushButton* b : {btnIniciarOrdem, btnAtualizarOrdem, btnOrdemProducao})
        comandos->addWidget(b);
    comandos->addStretch();
    raiz->addLayout(comandos);
}

void TFrmProducao::montarDetalhesOrdem(QVBoxLayout* raiz) {
    PageControlDetalhes = new QTabWidget;
    PageControlDetalhes->setObjectName(QStringLiteral("PageControlDetalhes"));
    // Creates a read-only detail grid. The source is set before the columns, and each caller gives
    // its own column list, so the three grids differ only in data, name and columns.
    const auto grade = [&](TDataSource& fonte, const char* nome, const QList<TDBGridColumn>& colunas) {
        auto* g = new TDBGrid;
        g->setObjectName(QString::fromLatin1(nome));
        g->SetDataSource(&fonte);
        g->SetReadOnly(true);
        g->Model()->SetColumns(colunas);
        return g;
    };
    dbgItens = grade(Dados->FonteItens(), "dbgItens",
                     {{QStringLiteral("CODPROD_SUPR"), QStringLiteral("Cód. Produto")},
                      {QStringLiteral("DescProduto"), QStringLiteral("Descrição do Suprimento")},
                      {QStringLiteral("PERCENT_INDICE"), QStringLiteral("% Índice")},
                      {QStringLiteral("DescUN"), QStringLiteral("Unidade")},
                      {QStringLiteral("Qtde_UN"), QStringLiteral("Qtde")},
                      {QStringLiteral("ESTOQUE"), QStringLiteral("Est. Atual")},
                      {QStringLiteral("ESTOQUE_RESERVADO"), QStringLiteral("Est. Reserv.")},
                      {QStringLiteral("Estoque_Rem"), QStringLiteral("Estoque Falta")},
                      {QStringLiteral("QTDE_REAL"), QStringLiteral("Qt. Produzida")},
                      {QStringLiteral("QTDE_REFU"), QStringLiteral("Qt. Refugo")},
                      {QStringLiteral("QTDE_OUTRAS"), QStringLiteral("Qt. Outras")}});
    // A supply still short is red while the order waits for stock.
    dbgItens->Model()->OnRowColors = [this](int row, QColor&, QColor& texto) {
        TDBQuery& itens = Dados->Itens();
        // The status is read only when the order query is open and holds a row. On an empty form
        // no supply is coloured.
        const bool aguardando = Dados->Ordem().Active() && Dados->Ordem().RecordCount() > 0 &&
                                Dados->Ordem().FieldByName(QStringLiteral("STATUS")).AsString() ==
                                    QStringLiteral("AGUARDANDO ESTOQUE");
        // The margin of 0.00005 absorbs rounding in quantities kept to four decimals. With 10
        // needed, 9.99996 reserved is not short, since 9.99996 + 0.00005 exceeds 10, while 9.9
        // reserved turns the row red.
        if (aguardando && itens.ValueAt(row, QStringLiteral("Qtde_UN")).toDouble() >
                              itens.ValueAt(row, QStringLiteral("ESTOQUE_RESERVADO")).toDouble() + 0.00005)
            texto = Qt::red;
    };
    dbgRoteiro = grade(Dados->FonteRoteiro(), "dbgRoteiro",
                       {{QStringLiteral("USA_SEQ"), QStringLiteral("Utilizar")},
                        {QStringLiteral("DESC_SERV"), QStringLiteral("Descrição")},
                        {QStringLiteral("COMPLEMENTO"), QStringLiteral("Complemento")},
                        {QStringLiteral("PERCENT_INDICE"), QStringLiteral("Índice")}});
    dbgMaquinas = grade(Dados->FonteMaquinas(), "dbgMaquinas",
                        {{QStringLiteral("DESCRICAO"), QStringLiteral("Descrição")},
                         {QStringLiteral("MODELO"), QStringLiteral("Modelo")}});
    PageControlDetalhes->addTab(dbgItens, QStringLiteral("S&uprimentos / Matéria Prima"));
    PageControlDetalhes->addTab(dbgRoteiro, QStringLiteral("&Fases de Fabricação / Procedimentos"));
    PageControlDetalhes->addTab(dbgMaquinas, QStringLiteral("Máquinas"));
    raiz->addWidget(PageControlDetalhes, 1);
}

void TFrmProducao::ligarCadastro() {
    connect(FrameBtnsCRUD1->spbAdicionar, &QToolButton::clicked, this, &TFrmProducao::Adicionar);
    connect(FrameBtnsCRUD1->spbSalvar, &QToolButton::clicked, this, &TFrmProducao::SalvarOrdem);
    connect(FrameBtnsCRUD1->spbCancelar, &QToolButton::clicked, this, &TFrmProducao::CancelarOrdem);
    connect(FrameBtnsCRUD1->spbEditar, &QToolButton::clicked, this, &TFrmProducao::EditarOrdem);
    connect(FrameBtnsCRUD1->spbExcluir, &QToolButton::clicked, this, &TFrmProducao::ExcluirOrdem);
    connect(btnIniciarOrdem, &QPushButton::clicked, this, &TFrmProducao::IniciarOrdem);
    connect(btnAtualizarOrdem, &QPushButton::clicked, this, &TFrmProducao::AtualizarOrdem);
    connect(btnOrdemProducao, &QPushButton::clicked, this, [this] {
        // Does nothing when no print callback was assigned or no order is shown. Errors raised
        // while printing are reported by executar like those of the other commands.
        if (ImprimirOrdem && Dados->CodOrdemAtual())
            executar([this] { ImprimirOrdem(Dados->CodOrdemAtual()); });
    });
    connect(edtQtdeProduzida, &QLineEdit::editingFinished, this, &TFrmProducao::QtdeProduzidaSaiu);
    connect(edtCodProduto, &QLineEdit::editingFinished, this, [this] {
        // The product can be set only while an order is being added. Leaving the editor of a
        // stored order must not touch its supplies.
        if (!Dados->Incluindo())
            return;
        bool ok = false;
        int cod = edtCodProduto->text().trimmed().toInt(&ok);
        // "125" is used as it stands, and an empty editor opens the product selector. A selector
        // closed without a pick returns 0, which leaves ok false and the order unchanged, as does
        // text that is no number.
        if (!ok && edtCodProduto->text().trimmed().isEmpty() && EscolherProduto)
            cod = EscolherProduto(), ok = cod > 0;
        if (ok)
            executar([this, cod] { Dados->DefinirProduto(cod); });
    });
    connect(edtCodCliente, &QLineEdit::editingFinished, this, [this] {
        // Only an empty editor opens the selector. A typed code needs nothing here, since the
        // editor is bound to CODCLI and writes it by itself.
        if (Dados->Incluindo() && edtCodCliente->text().trimmed().isEmpty() && EscolherCliente) {
            const int cod = EscolherCliente();
            if (cod > 0)
                Dados->Ordem().FieldByName(QStringLiteral("CODCLI")).SetAsInteger(cod);
        }
    });
    connect(dbgRoteiro, &QAbstractItemView::clicked, this, [this](const QModelIndex& i) {
        // Column 0 is "Utilizar" in the column list given to dbgRoteiro; moving it there means
        // changing this test too.
        if (i.column() == 0)
            executar([this] { Dados->AlternarFase(); });
    });
    // Uses activated, which Qt emits for a choice made by the operator and not for an index set by
    // code, so loading an order does not pull the focus to the update button.
    connect(cbxStatus, &QComboBox::activated, this, [this] {
        if (Dados->Editando())
            btnAtualizarOrdem->setFocus();
    });
}

// Turns a selector window into a function that returns a code. While abrir runs, the flag makes
// ReceberProduto or ReceberClientes store the pick in m_escolhido instead of applying it. This
// works only if abrir returns after the selector has closed, because the result is read right
// away. No opener or no pick gives 0.
int TFrmProducao::escolher(const std::function<void(QWidget*)>& abrir) {
    if (!abrir)
        return 0;
    m_escolhido = 0;
    m_aguardandoEscolha = true;
    // Clears the flag on every way out, an exception from abrir included. If it stayed set, a
    // later pick from the menu would be swallowed as an answer nobody waits for.
    struct Fim {
        bool& aguardando;
        ~Fim() { aguardando = false; }
    } fim{m_aguardandoEscolha};
    abrir(this);
    return m_escolhido;
}

// Serves two situations, told apart by m_aguardandoEscolha: a pick this screen asked for is only
// remembered, one that comes unasked is applied at once. The result says whether the product was
// taken; a code of zero or less never is.
bool TFrmProducao::ReceberProduto(const QString&, const talvex::registers::ProdutoEscolhido& produto) {
    if (produto.CodProd <= 0)
        return false;
    if (m_aguardandoEscolha) {
        m_escolhido = produto.CodProd;
        return true;
    }
    // Picked from the menu while a new order is open: it becomes the order's product.
    if (!Dados->Incluindo())
        return false;
    return executar([this, &produto] { Dados->DefinirProduto(produto.CodProd); });
}

bool TFrmProducao::ReceberClientes(const QString&,
                                   const QList<talvex::registers::ClienteEscolhido>& clientes) {
    // Just the first client of the list counts: picking 7 and 9 gives 7, and a first code of zero
    // or less refuses the whole pick.
    if (clientes.isEmpty() || clientes.first().CodCli <= 0)
        return false;
    if (m_aguardandoEscolha) {
        m_escolhido = clientes.first().CodCli;
        return true;
    }
    // An unasked client is written straight into the new order; with no order being added it is
    // refused.
    if (!Dados->Incluindo())
        return false;
    Dados->Ordem().FieldByName(QStringLiteral("CODCLI")).SetAsInteger(clientes.first().CodCli);
    return true;
}

// Common wrapper for the commands. It shows the error, brings the enabled controls up to date in
// both outcomes and returns false on failure, which callers use to skip the step that should
// follow success. An exception of any other type passes through to the caller.
bool TFrmProducao::executar(const std::function<void()>& acao) {
    try {
        acao();
        AtualizarHabilitados();
        // Reached only when neither the action nor the refresh raised an exception.
        return true;
    } catch (const EProducao& e) {
        // EProducao comes first because it brings its own caption for the box; the general handler
        // shows a plain error.
        ApplicationMessageBox(e.Message(), e.Caption(), MB_OK | MB_ICONWARNING);
    } catch (const ERUVeException& e) {
        MessageDlg(e.Message(), mtError, {mbOK});
    }
    AtualizarHabilitados();
    return false;
}

void TFrmProducao::mostrarAtual() {
    TDBQuery& lista = Dados->Lista();
    // A closed or empty list gives 0, so Mostrar is called even when there is no order to load.
    const int cod =
        lista.Active() && !lista.IsEmpty() ? lista.FieldByName(QStringLiteral("CODORDPROD")).AsInteger() : 0;
    executar([this, cod] { Dados->Mostrar(cod); });
}

void TFrmProducao::Pesquisar() {
    talvex::commerce::TModeloDAOProducao& dao = Dados->DAO;
    dao.Incidencia = chkIncidencia->isChecked();
    dao.Pesquisa = edtPesquisa->text();
    // The period takes in both days whole: with 05/03/2024 in both pickers it runs from
    // "2024-03-05 00:00:00" to "2024-03-05 23:59:59".
    dao.DataInicial = dtpInicial->date().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00");
    dao.DataFinal = dtpFinal->date().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 23:59:59");
    // Both controls report -1 when nothing is chosen, and the cast of a negative number would
    // match no enum value, so it is raised to 0, the first option.
    dao.StatusProducao = TStatusProducao(std::max(0, rgStatus->checkedId()));
    dao.TipoOrdem = TTipoOrdem(std::max(0, cbxTipoOrdemPesquisa->currentIndex()));
    executar([this] { Dados->Pesquisar(); });
}

void TFrmProducao::Adicionar() {
    // The page is turned before the new order exists, so the tab handler loads the list's current
    // order first. If Novo then fails, the page shows that order and not a half-open one.
    PageControl1->setCurrentIndex(1);
    if (executar([this] { Dados->Novo(); }))
        dtpEmissao->setFocus();
}

void TFrmProducao::SalvarOrdem() {
    // Moves the text of the editor still in focus into its field. A toolbar click need not take
    // the focus away, so without this the last value typed could be missed.
    Dados->Ordem().UpdateRecord();
    // The list is searched again only after a successful save; on failure the order stays open as
    // it was for correction.
    if (executar([this] { Dados->Salvar(); }))
        Pesquisar();
}

void TFrmProducao::CancelarOrdem() {
    executar([this] { Dados->CancelarEdicao(); });
}

void TFrmProducao::EditarOrdem() {
    if (executar([this] { Dados->Editar(); }))
        dtpEmissao->setFocus();
}

void TFrmProducao::ExcluirOrdem() {
    if (!Dados->CodOrdemAtual())
        return;
    // Asked before anything is touched; any answer but yes leaves the order alone.
    if (ApplicationMessageBox(QStringLiteral("Confirma exclusão?"), QStringLiteral("Atenção"),
                              MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    if (executar([this] { Dados->Excluir(); }))
        Pesquisar();
}

void TFrmProducao::IniciarOrdem() {
    Dados->Ordem().UpdateRecord();
    // The planned quantity is passed on as the text in the editor and copied into the lambda, so
    // Iniciar receives what the operator sees, not the field's value.
    const QString qtde = edtQtdePrevista->text();
    if (executar([this, qtde] { Dados->Iniciar(qtde); }))
        Pesquisar();
}

// Confirms, collects the typed values, then updates; each step can stop the ones after it. Also
// reached from QtdeProduzidaSaiu, where the operator has already agreed to update and is asked to
// confirm here as well.
void TFrmProducao::AtualizarOrdem() {
    if (!Dados->Editando())
        return;
    if (ApplicationMessageBox(QStringLiteral("Confirma atualização?"), QStringLiteral("Atualizar ordem"),
                              MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    Dados->Ordem().UpdateRecord();
    // The produced quantity is read from the editor only while it is enabled, that is for an order
    // "EM PRODUÇÃO". A text that is no number stops the update after its message.
    if (edtQtdeProduzida->isEnabled() && !lerQtdeProduzida())
        return;
    if (!executar([this] { Dados->Atualizar(); }))
        return;
    // Only after the commit: the update either happened whole or the error above was shown.
    ApplicationMessageBox(QStringLiteral("Ordem atualizada com sucesso!"), kTituloProducao,
                          MB_OK | MB_ICONINFORMATION);
    Pesquisar();
}

bool TFrmProducao::lerQtdeProduzida() {
    // The editor's text as the operator left it, whether or not the editor has written it yet.
    try {
        // Numero runs before the field is written, so a refused text leaves the earlier quantity
        // in the field.
        Dados->Ordem()
            .FieldByName(QStringLiteral("QTDE_PRODUZIDA"))
            .SetAsFloat(talvex::commerce::TModeloDAOProducao::Numero(edtQtdeProduzida->text(),
                                                                     QStringLiteral("Qtde Produzida")));
        return true;
    } catch (const ERUVeException& e) {
        MessageDlg(e.Message(), mtError, {mbOK});
        return false;
    }
}

// Offers to update the order when the operator leaves the quantity editor with a new value. A text
// that does not convert has already been reported by lerQtdeProduzida, so nothing more is asked.
void TFrmProducao::QtdeProduzidaSaiu() {
    if (!Dados->Editando() || !lerQtdeProduzida())
        return;
    const double agora = Dados->Ordem().FieldByName(QStringLiteral("QTDE_PRODUZIDA")).AsFloat();
    // Passing through the editor without changing the number asks nothing: 10 before and 10 now
    // returns here. Only a different value, such as 12, brings up the question, and "no" puts the
    // 10 back.
    if (agora == Dados->QtdeProduzidaAnterior())
        return;
    if (ApplicationMessageBox(QStringLiteral("A Qtde Produzida foi alterada. Deseja atualizar a ordem?"),
                              QStringLiteral("Atenção"), MB_YESNO | MB_ICONQUESTION) == IDYES)
        AtualizarOrdem();
    else
        Dados->RestaurarQtdeProduzida();
}

// Derives every enabled state from the dataset state and the order's status, and keeps no memory
// of its own. It may therefore run at any moment and any number of times, from executar as well as
// from the timer.
void TFrmProducao::AtualizarHabilitados() {
    const bool incluindo = Dados->Incluindo(), editando = Dados->Editando();
    FrameBtnsCRUD1->SetDataSetState(Dados->Ordem().State());
    FrameBtnsCRUD1->Timer1Timer();
    // A row being added or edited is read even if the query counts as empty. Without any order the
    // status is an empty text, which matches no rule below.
    const QString status = Dados->Ordem().Active() && (incluindo || editando || !Dados->Ordem().IsEmpty())
                               ? Dados->Ordem().FieldByName(QStringLiteral("STATUS")).AsString()
                               : QString();
    // Status and quantity open separately: an order edited at "AGUARDANDO PRODUÇÃO" can change its
    // status but not its produced quantity, while one "EM PRODUÇÃO" can change both.
    edtQtdeProduzida->setEnabled(editando && status == QStringLiteral("EM PRODUÇÃO"));
    cbxStatus->setEnabled(editando && (status == QStringLiteral("EM PRODUÇÃO") ||
                                       status == QStringLiteral("AGUARDANDO PRODUÇÃO")));
    btnAtualizarOrdem->setEnabled(editando);
    // What defines the order can be entered only while it is being added; in a stored order these
    // stay locked, even in edit.
    for (QWidget* w : std::initializer_list<QWidget*>{btnIniciarOrdem, edtCodCliente, edtCodProduto,
                                                      edtQtdePrevista, cbxTipoOrdem})
        w->setEnabled(incluindo);
    btnOrdemProducao->setEnabled(!incluindo && Dados->CodOrdemAtual() != 0);
}

// Asks only when something is pending. Refusing ignores the event, which keeps the window and the
// typed order as they are.
void TFrmProducao::closeEvent(QCloseEvent* event) {
    if (Dados->Incluindo() || Dados->Editando()) {
        if (ApplicationMessageBox(QStringLiteral("Tem certeza que deseja sair sem salvar as alterações?"),
                                  QStringLiteral("Atenção"), MB_YESNO | MB_ICONQUESTION) != IDYES) {
            event->ignore();
            return;
        }
        // The pending row is cancelled before the window goes, so the dataset is not left in
        // insert or edit.
        Dados->CancelarEdicao();
    }
    event->accept();
}
