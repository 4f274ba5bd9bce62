/*
 * Drives the receivables screen: a search page with filters, grid and totals, a detail page for
 * the current instalment and a page for stand-alone receivables. Changes in the filters come to
 * Edit1Change or Edit1Exit; PesquisarRecebimentos then copies the controls into Dados->Filtros,
 * runs the search and refreshes grid, totals and NFS-e fields. Commands act on the grid's
 * selection or its current row and hand the work to Dados, to shared helpers or to hooks that may
 * be empty. m_montando is raised while code changes the filter controls, so that their signals
 * start no search.
 */
#include "finance/frm_cont_receber.h"

#include "components/ruve_pos_printer.h"
#include "finance/cobranca_bancaria.h"
#include "finance/frm_boleto.h"
#include "finance/frm_cons_det_pagto.h"
#include "finance/frm_quitar_cont_receber.h"
#include "finance/frm_rec_avulso.h"
#include "finance/recebimentos.h"
#include "finance/tela_contas.h"
#include "finance/telas_caixa.h"
#include "fiscaltables/tela_comum.h"
#include "platform/base/dialogs.h"
#include "platform/base/eruve_exception.h"
#include "platform/db/connection.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/db_controls.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_model.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

using talvex::finance::FiltroRecebimento;
using talvex::finance::TEstadoMarca;
using talvex::finance::TRecebimentos;
namespace tela = talvex::finance::tela;

namespace {

// The literals hold accented letters in UTF-8, so labels go through here; a Latin-1 conversion
// would garble "Saídas" or "Serviços".
QString tx(const char* s) {
    return QString::fromUtf8(s);
}

// These texts fill ComboBoxOcorrencia, and the chosen one goes whole, number included, into
// Filtros.Ocorrencia. Rewording an entry therefore also changes what the search receives.
const char* const kOcorrencias[] = {
    "01-Solicitação de Impressão de Títulos Confirmada",
    "02-Entrada Confirmada",
    "03-Entrada Rejeitada",
    "04-Transferência de Carteira/Entrada",
    "05-Transferência de Carteira/Baixa",
    "06-Liquidação",
    "07-Confirmação do Recebimento da Instrução de Desconto",
    "08-Confirmação do Recebimento do Cancelamento do Desconto",
    "09-Baixa",
    "12-Confirmação Recebimento Instrução de Abatimento",
    "13-Confirmação Recebimento Instrução de Cancelamento Abatimento",
    "14-Confirmação Recebimento Instrução Alteração de Vencimento",
    "19-Confirmação Recebimento Instrução de Protesto",
    "20-Confirmação Recebimento Instrução de Sustação/Cancelamento de Protesto",
    "23-Remessa a Cartório",
    "26-Instrução Rejeitada",
    "27-Confirmação do Pedido de Alteração de Outros Dados",
    "28-Débito de Tarifas/Custas",
    "30-Alteração de Dados Rejeitada",
    "35-Confirmação de Inclusão Banco de Sacado",
    "36-Confirmação de Alteração Banco de Sacado",
    "37-Confirmação de Exclusão Banco de Sacado",
    "38-Emissão de Bloquetos de Banco de Sacado",
    "39-Manutenção de Sacado Rejeitada",
    "40-Entrada de Título via Banco de Sacado Rejeitada",
    "41-Manutenção de Banco de Sacado Rejeitada",
    "44-Estorno de Baixa / Liquidação",
    "45-Alteração de Dados"};

// Only a box set to tristate can report PartiallyChecked, so an ordinary box gives emMarcado or
// emDesmarcado and emIndefinido comes from the three-state ones alone.
TEstadoMarca estado(const QCheckBox* c) {
    switch (c->checkState()) {
    case Qt::Checked:
        return TEstadoMarca::emMarcado;
    case Qt::PartiallyChecked:
        return TEstadoMarca::emIndefinido;
    default:
        return TEstadoMarca::emDesmarcado;
    }
}

} // namespace

// The order of the steps matters. Dados is opened before the pages are built, since their lookups,
// grids and edits bind to its data sources. The controls take their starting values after that,
// from the configuration and the remembered filters, and the first search comes last, when the
// controls hold what LerControles has to read.
Tfrmcontreceber::Tfrmcontreceber(const talvex::finance::ConsultasContas& dados, QWidget* parent,
                                 std::function<TRUVePosPrinter*()> impressoraRecibo)
    : QWidget(parent), Dados(std::make_unique<TRecebimentos>(dados)) {
    m_impressoraRecibo = std::move(impressoraRecibo);
    setWindowTitle(tx("Recebimentos"));
    setObjectName(QStringLiteral("frmcontreceber"));
    TDBConnection& con = *dados.ZConnectionDB;
    Usuario = con.User;
    // The superuser attribute of the login's role, as the login decides it, not its name.
    SuperUsuario =
        con.ExecSQLScalar(QStringLiteral("select rolsuper from pg_roles where rolname = current_user"))
            .toBool();
    // The group is compared with "user" here and in PageControl1Change, so padding around the
    // stored value is trimmed off first. A login that has no row in CADUSER gets an empty group.
    GrupoUsuario =
        con.ExecSQLScalar(
               QStringLiteral(R"(select "GRUPO" from "CADUSER" where "NOME_USUARIO" = :u limit 1)"),
               {{QStringLiteral("u"), Usuario}})
            .toString()
            .trimmed();
    Dados->Abrir();
    con.Rollback();

    auto* raiz = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    raiz->addWidget(PageControl1);
    TabSheetParc = new QWidget;
    TabSheetDet = new QWidget;
    // The order in which the tabs are added is part of the logic: PageControl1Change and
    // m_paginaAnterior know them by position, 0 for the search, 1 for the detail and 2 for the
    // stand-alone page.
    PageControl1->addTab(TabSheetParc, tx("Consulta"));
    PageControl1->addTab(TabSheetDet, tx("Detalhes"));
    montarConsulta(TabSheetParc);
    montarDetalhe(TabSheetDet);
    TabSheetAv = new TfrmRecAvulso(*Dados, Usuario);
    PageControl1->addTab(TabSheetAv, tx("Cadastro"));
    // When the stand-alone page calls this hook, the list is searched again, provided that the
    // automatic search is on.
    TabSheetAv->AoSair = [this] { Edit1Change(); };
    // Connected only after the three tabs are in, because QTabWidget already emits currentChanged
    // when its first tab is added, and PageControl1Change uses controls of the other two pages.
    connect(PageControl1, &QTabWidget::currentChanged, this, &Tfrmcontreceber::PageControl1Change);

    const auto& cfg = Dados->Config;
    BitBtnSMS->setVisible(cfg.BotaoSMS || SuperUsuario);
    CheckBoxOnChange->setChecked(cfg.PesquisaAutomatica);
    // The period: the current month.
    const QDate hoje = Dados->DataHoje();
    // On 10 February 2024, for example, the two fields become 01/02/2024 and 29/02/2024;
    // daysInMonth takes care of short months and leap years.
    MaskEdit1->setText(QDate(hoje.year(), hoje.month(), 1).toString(QStringLiteral("dd/MM/yyyy")));
    MaskEdit2->setText(
        QDate(hoje.year(), hoje.month(), hoje.daysInMonth()).toString(QStringLiteral("dd/MM/yyyy")));
    // With the invoice columns configured, the search starts on the company name and otherwise on
    // the customer's name. The enum value serves directly as the row in clbFiltros, and the entry
    // is both ticked and highlighted, since LerControles reads the two states separately.
    const int inicial =
        cfg.ColunasFatura ? int(FiltroRecebimento::frRazaoCliente) : int(FiltroRecebimento::frNomeCliente);
    clbFiltros->item(inicial)->setCheckState(Qt::Checked);
    clbFiltros->setCurrentRow(inicial);
    Dados->LerFiltros();
    // The remembered state has to reach the check box before the first search, because
    // LerControles overwrites Filtros.Bloqueados with whatever the box shows. Without this step
    // the stored choice would be lost at the first search and then written back wrong when the
    // screen goes.
    cbBloqueados->setCheckState(Dados->Filtros.Bloqueados == TEstadoMarca::emMarcado ? Qt::Checked
                                : Dados->Filtros.Bloqueados == TEstadoMarca::emIndefinido
                                    ? Qt::PartiallyChecked
                                    : Qt::Unchecked);
    ckAgruparRecibo->setChecked(Dados->AgruparRecibo);
    RBJato->setChecked(cfg.ReciboJatoLaser);
    RBTermica->setChecked(!cfg.ReciboJatoLaser);
    const bool restrito = cfg.RestringirGrupoUser && GrupoUsuario == QLatin1String("user");
    for (QWidget* w : RotulosTotais)
        w->setVisible(!restrito);
    // The restricted group gets a shorter list of reports, without "Resumido", "Comissão" and
    // "Ordem de serviço". Positions differ between the two lists: "Agrupado" is 2 in the full one
    // and 1 here.
    if (restrito) {
        cbTipoRel->clear();
        cbTipoRel->addItems({tx("Detalhado"), tx("Agrupado"), tx("WhatsApp")});
    }
    // From here on the signals of the filter controls lead to a search. Lowering the flag any
    // earlier would let each of the assignments above run one of its own.
    m_montando = false;
    // The first search runs when the toggle is on.
    Edit1Change();
    // The received-cheques lookup, opened from the issued-cheques dialog, lists this screen's current
    // instalment while rows are selected here.
    TfrmConsDetPagtoContRecebida::SelecaoRecebimentos =
        [this]() -> std::optional<talvex::finance::FiltroCheques> {
        // Selected rows only decide whether there is an answer at all; the origin itself is taken
        // from the query's current row, not from the whole selection.
        if (Selecao().isEmpty())
            return std::nullopt;
        return talvex::finance::OrigemDaLinha(Dados->ZQuery1(), talvex::finance::TLadoCheque::lcRecebido);
    };
}

// The remembered filters are written however the tab goes (closed or destroyed by the tab host); the
// child widgets still stand here.
Tfrmcontreceber::~Tfrmcontreceber() {
    // The hook is static and its function captures this screen, so it must be emptied before the
    // object is gone; a cheque lookup opened afterwards would otherwise call into a destroyed
    // widget.
    TfrmConsDetPagtoContRecebida::SelecaoRecebimentos = nullptr;
    Dados->Filtros.Bloqueados = estado(cbBloqueados);
    Dados->AgruparRecibo = ckAgruparRecibo->isChecked();
    Dados->GravarFiltros();
    Dados->FecharDetalhe();
}

void Tfrmcontreceber::closeEvent(QCloseEvent* e) {
    // Closing a widget does not by itself destroy it, so the choices are stored at this point as
    // well. The destructor reads the controls afresh and stores them again if the screen is
    // destroyed later.
    Dados->Filtros.Bloqueados = estado(cbBloqueados);
    Dados->AgruparRecibo = ckAgruparRecibo->isChecked();
    Dados->GravarFiltros();
    QWidget::closeEvent(e);
}

void Tfrmcontreceber::montarConsulta(QWidget* pagina) {
    auto* l = new QVBoxLayout(pagina);
    auto* filtros = new QHBoxLayout;
    l->addLayout(filtros);
    montarPesquisaConsulta(pagina, filtros);
    montarFiltrosConsulta(pagina, filtros);
    montarGradeConsulta(pagina, l);
    montarTotaisConsulta(pagina, l);
    montarComandosConsulta(pagina, l);
    // The wiring comes last because it connects controls that the four builders above create;
    // connecting one before its builder has run would use a pointer that is not set yet.
    ligarConsulta();
}

void Tfrmcontreceber::montarPesquisaConsulta(QWidget* pagina, QHBoxLayout* filtros) {
    // The two option groups one above the other, so that the filters fit a laptop's display.
    auto* opcoes = new QVBoxLayout;
    filtros->addLayout(opcoes);
    // The ids follow the order of the labels: "Recebidas" is status 1 and "Saídas" is origin 0,
    // and RelatorioComissao tests these numbers. A new option placed anywhere but at the end would
    // shift them.
    RadioGroupTipoConta = talvex::finance::GrupoDeOpcoes(pagina, opcoes, tx("Status da conta"),
                                                         {tx("A Receber"), tx("Recebidas"), tx("Todas")}, 0);
    RadioGroupBusca = talvex::finance::GrupoDeOpcoes(
        pagina, opcoes, tx("Origem da conta"), {tx("Saídas"), tx("Serviços"), tx("Avulsos"), tx("Todos")}, 3);

    auto* pesquisa = new QVBoxLayout;
    filtros->addLayout(pesquisa);
    pesquisa->addWidget(new QLabel(tx("Pesquisar"), pagina));
    Edit1 = new QLineEdit(pagina);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    pesquisa->addWidget(Edit1);
    clbFiltros = new QListWidget(pagina);
    clbFiltros->setObjectName(QStringLiteral("clbFiltros"));
    // Row numbers must match the FiltroRecebimento values, since the rest of the screen reaches an
    // entry with item(int(filter)) and LerControles stores the tick of row i in Marcados[i].
    for (const QString& r : talvex::finance::RotulosFiltrosRecebimento()) {
        auto* item = new QListWidgetItem(r, clbFiltros);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // The user-checkable flag alone draws no box; the item needs a check state as well. The
        // signals are not connected yet, so filling the list starts nothing.
        item->setCheckState(Qt::Unchecked);
    }
    clbFiltros->setMaximumHeight(120);
    pesquisa->addWidget(clbFiltros);
    auto* marcas = new QHBoxLayout;
    CheckBoxIncidencia = new QCheckBox(tx("Incidência"), pagina);
    CheckBoxIncidencia->setChecked(true);
    CheckBoxOnChange = new QCheckBox(tx("OnChange"), pagina);
    btnFiltros = new QPushButton(tx("Limpar Filtros"), pagina);
    marcas->addWidget(CheckBoxIncidencia);
    marcas->addWidget(CheckBoxOnChange);
    pesquisa->addLayout(marcas);
    pesquisa->addWidget(btnFiltros, 0, Qt::AlignLeft);
}

void Tfrmcontreceber::montarFiltrosConsulta(QWidget* pagina, QHBoxLayout* filtros) {
    auto* grade = new QGridLayout;
    filtros->addLayout(grade);
    int linha = 0;
    // linha is captured by reference, so each ++linha moves the following calls down one row. The
    // label goes into coluna and the control next to it: with coluna 2 they take columns 2 and 3,
    // which gives two pairs to a row.
    auto rotulo = [&](const char* texto, QWidget* w, int coluna = 0) {
        grade->addWidget(new QLabel(tx(texto), pagina), linha, coluna);
        grade->addWidget(w, linha, coluna + 1);
    };
    ComboBoxOrd = new QComboBox(pagina);
    ComboBoxOrd->addItems(
        {tx("Nome"), tx("Data Vencimento"), tx("Data Pagamento"), tx("Data Emissão"), tx("Número DOC/NF")});
    // Filling an empty combo selects its first entry, so the selection is removed after addItems
    // and not before. LerControles then passes -1 on as "no order chosen".
    ComboBoxOrd->setCurrentIndex(-1);
    rotulo("Ordenação:", ComboBoxOrd);
    cbClassificacao = new QComboBox(pagina);
    cbClassificacao->addItems(
        {tx("Data Vencimento"), tx("Data Pagamento"), tx("Data Emissão"), tx("Data Entrega")});
    cbClassificacao->setCurrentIndex(-1);
    rotulo("Classificação:", cbClassificacao, 2);
    ++linha;
    tela::CamposDePeriodo(pagina, grade, linha, 0, MaskEdit1, MaskEdit2, DateTimePicker1, DateTimePicker2,
                          Dados->DataHoje(), [this] { Edit1Change(); });
    grade->setColumnStretch(1, 1);
    grade->setColumnStretch(3, 1);
    Button2 = new QPushButton(tx("Limpar datas"), pagina);
    ++linha;
    DBLookupComboBoxDEPTO = new TDBLookupComboBox(pagina);
    DBLookupComboBoxDEPTO->SetListSource(Dados->DSCadDepto());
    DBLookupComboBoxDEPTO->SetKeyField(QStringLiteral("CODDEPTO"));
    DBLookupComboBoxDEPTO->SetListField(QStringLiteral("DESCRICAO"));
    rotulo("Departamento:", DBLookupComboBoxDEPTO);
    ComboBoxOcorrencia = new QComboBox(pagina);
    ComboBoxOcorrencia->setEditable(true);
    for (const char* o : kOcorrencias)
        ComboBoxOcorrencia->addItem(tx(o));
    ComboBoxOcorrencia->setCurrentIndex(-1);
    // Its longest motive would widen the filters past the display; the list shows them whole.
    ComboBoxOcorrencia->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    ComboBoxOcorrencia->setMinimumContentsLength(16);
    rotulo("Selecione a Ocorrência:", ComboBoxOcorrencia, 2);
    ++linha;
    ComboBoxTipoPagto = new QComboBox(pagina);
    ComboBoxTipoPagto->setEditable(true);
    ComboBoxTipoPagto->addItems({tx("BANCO"), tx("BOLETO"), tx("CARTAO CREDITO"), tx("CARTAO DEBITO"),
                                 tx("CHEQUE"), tx("DEPÓSITO"), tx("DINHEIRO"), tx("EM CARTEIRA"),
                                 tx("INTEGRADO"), tx("TRANSFERENCIA")});
    ComboBoxTipoPagto->setCurrentIndex(-1);
    rotulo("Selecione Tipo Recebto:", ComboBoxTipoPagto);
    seContagemDias = new QSpinBox(pagina);
    seContagemDias->setRange(0, 9999);
    rotulo("Dias após:", seContagemDias, 2);
    ++linha;
    auto* caixas = new QHBoxLayout;
    cbVencidos = new QCheckBox(tx("Vencidos"), pagina);
    cbVencidos->setChecked(true);
    cbBloqueados = new QCheckBox(tx("Bloqueados"), pagina);
    cbBloqueados->setTristate(true);
    CheckBoxNFSe = new QCheckBox(tx("NFSe"), pagina);
    chkRPS = new QCheckBox(tx("RPS"), pagina);
    CheckBoxSubst = new QCheckBox(tx("Substituídos"), pagina);
    CheckBoxQuitados = new QCheckBox(tx("Quitados"), pagina);
    CheckBoxCartorio = new QCheckBox(tx("Cartório"), pagina);
    // These three start undefined and hidden, and LerControles reads a box that is not visible as
    // emIndefinido. They therefore have no say in the search until an edition shows them.
    for (QCheckBox* c : {CheckBoxSubst, CheckBoxQuitados, CheckBoxCartorio}) {
        c->setTristate(true);
        c->setCheckState(Qt::PartiallyChecked);
        c->setVisible(false); // an edition's own filters
    }
    for (QCheckBox* c :
         {cbVencidos, cbBloqueados, CheckBoxNFSe, chkRPS, CheckBoxSubst, CheckBoxQuitados, CheckBoxCartorio})
        caixas->addWidget(c);
    caixas->addStretch();
    caixas->addWidget(Button2);
    grade->addLayout(caixas, linha, 0, 1, 4);
    ++linha;
    dblcVendedor = new TDBLookupComboBox(pagina);
    dblcVendedor->SetListSource(Dados->DSCadVend());
    dblcVendedor->SetKeyField(QStringLiteral("CODVEND"));
    dblcVendedor->SetListField(QStringLiteral("NOME"));
    rotulo("Colaborador:", dblcVendedor);
    // Only cbTipoRelClick enables this combo, while "Comissão" is the chosen report.
    dblcVendedor->setEnabled(false);
    mmFiltros = new QPlainTextEdit(pagina);
    mmFiltros->setReadOnly(true);
    mmFiltros->setMaximumHeight(60);
    grade->addWidget(mmFiltros, linha, 2, 1, 2);
}

void Tfrmcontreceber::montarGradeConsulta(QWidget* pagina, QVBoxLayout* l) {
    DBGrid1 = talvex::finance::GradeDaLista(pagina, Dados->DataSource1());
    // The service layout swaps two pairs of columns. The requester moves up to the seventh place
    // and the city goes near the end; likewise the description of the services takes the place of
    // the boleto's e-mail date, which becomes the last column.
    const bool fatura = Dados->Config.ColunasFatura, servico = Dados->Config.ColunasServico;
    // The name has to stay at index 3, because PesquisarRecebimentos replaces the field of
    // colunas[3] after a search. The two invoice columns come after it and stay in the list even
    // when they are not wanted, with only their last value changing, so the positions are the same
    // in every configuration.
    QList<TDBGridColumn> colunas = {
        {QStringLiteral("CODSERV"), tx("C. Serviço"), 8, true},
        {QStringLiteral("CODVENDA"), tx("C. Saída"), 8, true},
        {QStringLiteral("CODCLI"), tx("Cód. Cli."), 8, true},
        {QStringLiteral("NOME"), tx("Nome do Cliente"), 30, true},
        {QStringLiteral("N_FATURA"), tx("Nº Fatura"), 8, fatura},
        {QStringLiteral("DATA_FATURA"), tx("Data Fatura"), 12, fatura},
        {servico ? QStringLiteral("nome_solicitante") : QStringLiteral("DESCRICAO_1"),
         servico ? tx("Solicitante") : tx("Cidade"), 18, true},
        {QStringLiteral("DATA"), tx("Emissão"), 12, true},
        {QStringLiteral("PARCELA"), tx("Prc"), 4, true},
        {QStringLiteral("VCTO"), tx("Vencimento"), 12, true},
        {QStringLiteral("VALOR"), tx("Valor"), 10, true},
        {QStringLiteral("ValorComJuros"), tx("Valor + Juros"), 10, true},
        {QStringLiteral("NF"), tx("N° DOC/NF"), 10, true},
        {QStringLiteral("TIPOPAGTO"), tx("Tipo Pagto"), 14, true},
        {QStringLiteral("DATAPAGTO"), tx("Data Pagto"), 12, true},
        {QStringLiteral("VALORPAGO"), tx("Valor Pago"), 10, true},
        {servico ? QStringLiteral("DESC_SERVICOS_1") : QStringLiteral("DATA_EMAIL_BOLETO"),
         servico ? tx("Descrição dos Serviços Realizados") : tx("Data Envio Boleto"), servico ? 40 : 12,
         true},
        {QStringLiteral("DESCRICAO"), tx("Descrição do Recebimento"), 25, true},
        {QStringLiteral("TIPO_OCORRENCIA"), tx("Tipo Ocorrência Boleto"), 20, true},
        {QStringLiteral("MOTIVO_OCORRENCIA"), tx("Motivo Ocorrência Boleto"), 20, true},
        {servico ? QStringLiteral("DESCRICAO_1") : QStringLiteral("nome_solicitante"),
         servico ? tx("Cidade") : tx("Solicitante"), 16, true},
        {servico ? QStringLiteral("DATA_EMAIL_BOLETO") : QStringLiteral("DESC_SERVICOS_1"),
         servico ? tx("Data Email Boleto") : tx("Descrição dos Serviços Realizados"), servico ? 18 : 40,
         true}};
    DBGrid1->Model()->SetColumns(colunas);
    // Paid rows green, open rows due today or earlier red, alternate shading.
    tela::CoresDeParcelas(DBGrid1, Dados->ZQuery1(), [this] { return Dados->DataHoje(); });
    l->addWidget(DBGrid1, 1);
}

void Tfrmcontreceber::montarTotaisConsulta(QWidget* pagina, QVBoxLayout* l) {
    auto* totais = new QGridLayout;
    l->addLayout(totais);
    // Values and captions are parallel arrays, matched by index, and the pointers lead to the
    // members themselves, so the loop fills lblTotalGeral and the others. A new total needs an
    // entry in both arrays, a higher loop limit and another look at the test for index 6.
    QLabel** valores[] = {&lblTotalGeral,     &lblTotalRecebido,   &lblTotalReceber,  &lblReceberJuros,
                          &lblTotalDescontos, &lblTotalAcrescimos, &lblTotalRegistros};
    const char* titulos[] = {"Total Geral:",     "Total Recebido:",   "Total a Receber:", "Receber + Juros:",
                             "Total Descontos:", "Total Acréscimos:", "Total Registros:"};
    for (int i = 0; i < 7; ++i) {
        auto* r = new QLabel(tx(titulos[i]), pagina);
        *valores[i] = new QLabel(pagina);
        (*valores[i])->setObjectName(QStringLiteral("total%1").arg(i));
        // Four totals go to a row, each taking two columns. For i = 5 the caption lands in row 1,
        // column 2, and the value in row 1, column 3.
        totais->addWidget(r, i / 4, (i % 4) * 2);
        totais->addWidget(*valores[i], i / 4, (i % 4) * 2 + 1);
        if (i != 6) // the count stays for a restricted user
            RotulosTotais << r << *valores[i];
    }

    auto* nfse = new QGroupBox(tx("Nota Fiscal de Serviços Eletrônica"), pagina);
    auto* ln = new QHBoxLayout(nfse);
    // The order must match rotulos below; the fields are read-only because atualizarNFSe fills
    // them from the current row.
    QLineEdit** campos[] = {&edtNFSe, &edtStatusNFSe, &edtDataEmailNFSe, &edtRPS};
    const char* rotulos[] = {"Nº NFSe:", "Status NFSe:", "Data Envio E-mail:", "Nº RPS:"};
    for (int i = 0; i < 4; ++i) {
        *campos[i] = new QLineEdit(nfse);
        (*campos[i])->setReadOnly(true);
        ln->addWidget(new QLabel(tx(rotulos[i]), nfse));
        ln->addWidget(*campos[i]);
    }
    BitBtnNF = new QPushButton(tx("NFS-e"), nfse);
    ln->addWidget(BitBtnNF);
    l->addWidget(nfse);
}

void Tfrmcontreceber::montarComandosConsulta(QWidget* pagina, QVBoxLayout* l) {
    // Two rows of commands, so that they fit a laptop's display: the instalments', then the printouts'.
    auto* botoes = new QHBoxLayout;
    l->addLayout(botoes);
    // Both the member and the layout are taken by reference. The call sets the member pointer, and
    // the button goes to the row that botoes points to at that moment.
    auto botao = [&](QPushButton*& b, const char* texto) {
        b = new QPushButton(tx(texto), pagina);
        botoes->addWidget(b);
    };
    botao(BitBtn1, "Q&uitar");
    botao(BitBtnEstorno, "&Estorno");
    botao(BitBtnDetalhes, "&Detalhes");
    botao(BitBtnCli, "C&liente");
    botao(BitBtnPgtoDet, "Che&ques");
    botao(BitBtnBANCO, "Co&brança");
    botao(BitBtnSMS, "SMS");
    botoes->addStretch();
    // Pointing the same variable at a new layout is what sends the later botao calls to the second
    // row.
    botoes = new QHBoxLayout;
    l->addLayout(botoes);
    RBTermica = new QRadioButton(tx("Não Fiscal"), pagina);
    RBJato = new QRadioButton(tx("Jato/Laser"), pagina);
    ckAgruparRecibo = new QCheckBox(tx("Agrupar"), pagina);
    botoes->addWidget(RBTermica);
    botoes->addWidget(RBJato);
    botoes->addWidget(ckAgruparRecibo);
    botao(BitBtnComp, "&Recibo");
    botoes->addWidget(new QLabel(tx("Tipo de relatório:"), pagina));
    cbTipoRel = new QComboBox(pagina);
    cbTipoRel->addItems({tx("Detalhado"), tx("Resumido"), tx("Agrupado"), tx("WhatsApp"), tx("Comissão"),
                         tx("Ordem de serviço")});
    botoes->addWidget(cbTipoRel);
    CheckBoxRelSintetico = new QCheckBox(tx("Sintetizar"), pagina);
    CheckBoxRelSintetico->setEnabled(false);
    botoes->addWidget(CheckBoxRelSintetico);
    botao(BitBtnRel, "Rel&atório");
    botoes->addStretch();
    botao(BitBtnSair, "Fechar");
    BitBtnSair->setToolTip(tx("Fechar"));
    // The SMS console comes from the program, which knows the modem.
    BitBtnSMS->setEnabled(bool(AbrirSMS));
}

void Tfrmcontreceber::ligarConsulta() {
    // Wiring: every filter control searches when the toggle is on.
    connect(Edit1, &QLineEdit::textEdited, this, [this](const QString& texto) {
        // textEdited reports only what the user types, so the setText below does not come back
        // here: "ana" becomes "ANA" and one search follows. For the same reason the clear() calls
        // elsewhere in this class start no search by themselves.
        const QString maiusculas = texto.toUpper();
        if (maiusculas != texto)
            Edit1->setText(maiusculas);
        Edit1Change();
    });
    connect(Edit1, &QLineEdit::editingFinished, this, &Tfrmcontreceber::Edit1Exit);
    for (QButtonGroup* g : {RadioGroupTipoConta, RadioGroupBusca})
        connect(g, &QButtonGroup::idClicked, this, [this] { Edit1Change(); });
    // A braced list in a range-based loop needs a single element type, hence the casts of the two
    // lookup combos to their base class. Typing in the editable combos does not change the index
    // with each letter, so typed text is picked up by the next search.
    for (QComboBox* c :
         {ComboBoxOrd, cbClassificacao, ComboBoxOcorrencia, ComboBoxTipoPagto,
          static_cast<QComboBox*>(DBLookupComboBoxDEPTO), static_cast<QComboBox*>(dblcVendedor)})
        connect(c, &QComboBox::currentIndexChanged, this, [this] { Edit1Change(); });
    for (QCheckBox* c :
         {cbBloqueados, cbVencidos, CheckBoxNFSe, chkRPS, CheckBoxSubst, CheckBoxQuitados, CheckBoxCartorio})
        connect(c, &QCheckBox::stateChanged, this, [this] { Edit1Change(); });
    // The signal comes when the edit ends, so typing "30" does not search once for 3 and again for
    // 30.
    connect(seContagemDias, &QSpinBox::editingFinished, this, &Tfrmcontreceber::Edit1Change);
    // itemChanged is also emitted when code sets a tick. Without the test, the ticks restored
    // after a search would empty the search text and start the next search, over and over if they
    // kept changing.
    connect(clbFiltros, &QListWidget::itemChanged, this, [this] {
        if (!m_montando)
            clbFiltrosClickCheck();
    });
    connect(clbFiltros, &QListWidget::currentRowChanged, this, [this] { Edit1Change(); });
    connect(btnFiltros, &QPushButton::clicked, this, &Tfrmcontreceber::btnFiltrosClick);
    connect(Button2, &QPushButton::clicked, this, &Tfrmcontreceber::Button1Click);
    connect(BitBtn1, &QPushButton::clicked, this, &Tfrmcontreceber::BitBtn1Click);
    // A double click on a row does the same as the "Quitar" button, and eventFilter adds the Enter
    // key.
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, &Tfrmcontreceber::BitBtn1Click);
    DBGrid1->installEventFilter(this);
    connect(BitBtnEstorno, &QPushButton::clicked, this, &Tfrmcontreceber::BitBtnEstornoClick);
    connect(BitBtnCli, &QPushButton::clicked, this, &Tfrmcontreceber::BitBtnCliClick);
    connect(BitBtnDetalhes, &QPushButton::clicked, this, &Tfrmcontreceber::BitBtnDetalhesClick);
    connect(BitBtnPgtoDet, &QPushButton::clicked, this, &Tfrmcontreceber::BitBtnPgtoDetClick);
    connect(BitBtnBANCO, &QPushButton::clicked, this, &Tfrmcontreceber::BitBtnBANCOClick);
    connect(BitBtnNF, &QPushButton::clicked, this, &Tfrmcontreceber::BitBtnNFClick);
    // The console opens also with nothing chosen (the modem's information and its messages); it then sends
    // nothing.
    connect(BitBtnSMS, &QPushButton::clicked, this, [this] {
        if (!AbrirSMS)
            return;
        try {
            AbrirSMS(this, Dados->Dados(), Dados->IdsDaSelecao(Selecao()));
        } catch (const ERUVeException& e) {
            ShowMessage(e.Message());
        }
    });
    connect(BitBtnComp, &QPushButton::clicked, this, &Tfrmcontreceber::BitBtnCompClick);
    connect(BitBtnRel, &QPushButton::clicked, this, &Tfrmcontreceber::BitBtnRelClick);
    connect(cbTipoRel, &QComboBox::currentIndexChanged, this, &Tfrmcontreceber::cbTipoRelClick);
    connect(BitBtnSair, &QPushButton::clicked, this, &QWidget::close);
    connect(ckAgruparRecibo, &QCheckBox::toggled, this, [this](bool v) { Dados->AgruparRecibo = v; });
    talvex::finance::LigarBotoesDaImpressora(RBTermica, BitBtnComp, BitBtnRel, bool(ImprimirRelatorio));
    // The NFS-e fields lie outside the grid, so they have to be refreshed whenever another row
    // becomes current.
    connect(DBGrid1->Model(), &TDataSetModel::CurrentRowChanged, this, [this] { atualizarNFSe(); });
}

void Tfrmcontreceber::montarDetalhe(QWidget* pagina) {
    auto* l = new QVBoxLayout(pagina);
    auto* form = new QGridLayout;
    l->addLayout(form);
    const talvex::finance::CampoDetalhe campos[] = {{"Cód. Venda:", "CODVENDA", true},
                                                    {"Parcela:", "PARCELA", false},
                                                    {"Data Vencimento:", "VCTO", false},
                                                    {"Valor:", "VALOR", false},
                                                    {"Tipo Pagamento:", "TIPOPAGTO", false},
                                                    {"Data Pagamento:", "DATAPAGTO", false},
                                                    {"Valor Pago:", "VALORPAGO", false},
                                                    {"PG:", "PAGTOEFETIVADO", false},
                                                    {"Vl. Dinheiro:", "VL_DINHEIRO", false},
                                                    {"Vl. Cheque:", "VL_CHEQUE", false},
                                                    {"Vl. Ct. Débito:", "VL_CARTAO_DEBITO", false},
                                                    {"Vl. Ct. Crédito:", "VL_CARTAO_CREDITO", false},
                                                    {"Cód. Avulso:", "CODREC_AVULSO", true},
                                                    {"Data Emissão:", "DATA", false},
                                                    {"N° DOC/NF:", "NF", true},
                                                    {"Vl. Desconto:", "DESC_VALOR", false},
                                                    {"Vl. Acréscimo:", "VALOR_ACRES", false},
                                                    {"Vl. Multa:", "MULTA", false},
                                                    {"Valor + Juros:", "ValorComJuros", true},
                                                    {"Descrição - Avulso:", "DESCRICAO", false},
                                                    {"Observações:", "OBS", false},
                                                    {"Vl. Outros Créd.:", "VALOR_OUTROS_CREDITOS", false},
                                                    {"Vl. Outras Desp.:", "VALOR_OUTRAS_DESPESAS", false},
                                                    {"Valor Abatimento:", "VALOR_ABATIMENTO", false},
                                                    {"Valor IOF:", "VALOR_IOF", false},
                                                    {"Data Ocorrência:", "DATA_OCORRENCIA", false},
                                                    {"Carteira:", "CARTEIRA", false},
                                                    {"Descrição - Ocorrência:", "TIPO_OCORRENCIA", true},
                                                    {"Seu Numero:", "SEU_NUMERO", true},
                                                    {"Nosso Numero:", "NOSSO_NUMERO", true},
                                                    {"Numero Doc:", "NUMERO_DOC", true},
                                                    {"Nº Banco:", "NUM_BANCO", true},
                                                    {"Nº Conta:", "NUM_CONTA", true},
                                                    {"Linha Digitável:", "LINHA_DIGITAVEL", false},
                                                    {"Nº RPS:", "CTR_NFSE", false},
                                                    {"Nº Lote NFSe:", "LOTE_NFSE", false}};
    // The edit for TIPO_OCORRENCIA is kept apart because PageControl1Change decides, at each visit
    // to the page, whether this user may type in it. That method uses the pointer without testing
    // it, so the field must stay in the list above.
    for (TDBEdit* e :
         talvex::finance::MontarCamposDetalhe(pagina, form, Dados->DSVcto(), campos, CamposDetalhe))
        if (e->Binding().DataField() == QLatin1String("TIPO_OCORRENCIA"))
            edtTipoOcorrencia = e;
    // Adding 2 before dividing by 3 rounds up to the first free row at three fields to a row: the
    // 36 fields give 38 / 3 = 12, and a 37th would give 13. The customer lookup and the user field
    // then stand below the last field, however many are listed.
    const int linha = int(std::size(campos) + 2) / 3;
    dblcCliente =
        talvex::finance::PessoaDoDetalhe(pagina, form, linha, Dados->DSCadCli(), QStringLiteral("CODCLI"),
                                         Dados->DSVcto(), tx("Razão Social do Cliente:"));
    edtUsuarioData = new QLineEdit(pagina);
    edtUsuarioData->setReadOnly(true);
    form->addWidget(new QLabel(tx("Usuário / Data:"), pagina), linha, 4);
    form->addWidget(edtUsuarioData, linha, 5);
    auto* marcas = new QHBoxLayout;
    const std::pair<const char*, const char*> caixas[] = {{"Boleto Emitido", "BOLETO_BANCO"},
                                                          {"Leitura Retorno", "LEITURA_RETORNO"},
                                                          {"Protesto", "PROTESTO"},
                                                          {"Cartório", "PAGTO_CARTORIO"},
                                                          {"Gerou Remessa", "GEROU_REMESSA"}};
    for (const auto& [rotulo, campo] : caixas) {
        auto* c = new TDBCheckBox(tx(rotulo), pagina);
        c->SetDataSource(Dados->DSVcto());
        c->SetDataField(QString::fromLatin1(campo));
        marcas->addWidget(c);
        // The check boxes join the edits in CamposDetalhe, so that code which goes through the
        // page's bound controls finds both kinds.
        CamposDetalhe << c;
    }
    l->addLayout(marcas);

    auto* grupos = new QHBoxLayout;
    auto* cheques = new QGroupBox(tx("Cheques"), pagina);
    auto* lc = new QVBoxLayout(cheques);
    DBGridCheques = talvex::finance::GradeDeCheques(cheques, Dados->DSCheques());
    lc->addWidget(DBGridCheques);
    grupos->addWidget(cheques, 2);
    auto* conta = new QGroupBox(tx("Lançamento em Conta"), pagina);
    auto* lcc = new QVBoxLayout(conta);
    DBGridCC = new TDBGrid(conta);
    DBGridCC->SetDataSource(Dados->DSCC());
    DBGridCC->SetReadOnly(true);
    DBGridCC->Model()->SetColumns({{QStringLiteral("NUMBANCO"), tx("N° Banco:"), 6, true},
                                   {QStringLiteral("NUMAG"), tx("N° Agência:"), 6, true},
                                   {QStringLiteral("NUMCC"), tx("N° Conta Corrente:"), 10, true},
                                   {QStringLiteral("NOMEBANCO"), tx("Nome Banco:"), 16, true}});
    lcc->addWidget(DBGridCC);
    grupos->addWidget(conta, 1);
    l->addLayout(grupos, 1);
    talvex::finance::BotoesDoDetalhe(pagina, l, BitBtnAlterarParc, BitBtnSalvarParc);
    connect(BitBtnAlterarParc, &QPushButton::clicked, this, &Tfrmcontreceber::BitBtnAlterarParcClick);
    connect(BitBtnSalvarParc, &QPushButton::clicked, this, &Tfrmcontreceber::BitBtnSalvarParcClick);
    // The page starts outside editing: "Alterar" is available and "Salvar" is not.
    estadoDetalhe(false);
}

// Takes a complete picture of the controls, so neither the search nor the commission report has to
// look at a widget. Whatever Dados changes in Filtros must be written back to its control, as
// PesquisarRecebimentos does for two ticks, or the next call here will undo it.
void Tfrmcontreceber::LerControles() {
    auto& f = Dados->Filtros;
    for (int i = 0; i < talvex::finance::kQtdeFiltrosRecebimento; ++i)
        f.Marcados[size_t(i)] = clbFiltros->item(i)->checkState() == Qt::Checked;
    // The highlighted row is independent of the ticks: several entries may be ticked while a
    // single one is highlighted, and the value is -1 when there is none.
    f.Destacado = clbFiltros->currentRow();
    f.Pesquisa = Edit1->text();
    f.Incidencia = CheckBoxIncidencia->isChecked();
    f.Status = RadioGroupTipoConta->checkedId();
    f.Origem = RadioGroupBusca->checkedId();
    f.Classificacao = cbClassificacao->currentIndex();
    f.DataInicial = MaskEdit1->text();
    f.DataFinal = MaskEdit2->text();
    f.DiasApos = seContagemDias->value();
    f.Vencidos = cbVencidos->isChecked();
    const QVariant depto = DBLookupComboBoxDEPTO->KeyValue();
    // Zero stands for "no department chosen", and likewise for the salesperson below, where
    // RelatorioComissao tests for it.
    f.CodDepto = depto.isNull() ? 0 : depto.toInt();
    f.TipoPagto = ComboBoxTipoPagto->currentText();
    f.Ocorrencia = ComboBoxOcorrencia->currentText();
    f.NFSe = CheckBoxNFSe->isChecked();
    f.RPS = chkRPS->isChecked();
    f.Bloqueados = estado(cbBloqueados);
    // isVisible is also false while the page or the whole screen is not on display, as during the
    // first search in the constructor. The three boxes then count as emIndefinido whatever they
    // show.
    f.Substituidos = CheckBoxSubst->isVisible() ? estado(CheckBoxSubst) : TEstadoMarca::emIndefinido;
    f.Quitados = CheckBoxQuitados->isVisible() ? estado(CheckBoxQuitados) : TEstadoMarca::emIndefinido;
    f.Cartorio = CheckBoxCartorio->isVisible() ? estado(CheckBoxCartorio) : TEstadoMarca::emIndefinido;
    const QVariant vend = dblcVendedor->KeyValue();
    f.CodVendedor = vend.isNull() ? 0 : vend.toInt();
    f.Ordenacao = ComboBoxOrd->currentIndex();
}

// Nearly all filter signals end here. With the automatic search off the change simply stays in its
// control, and the next search reads it through LerControles.
void Tfrmcontreceber::Edit1Change() {
    if (m_montando || !CheckBoxOnChange->isChecked())
        return;
    PesquisarRecebimentos();
}

// Complements Edit1Change: with the toggle on, typing has already searched and leaving the field
// does nothing; with it off, Enter or leaving the field is what starts the search. The two
// conditions cannot both hold, so one edit does not search twice by these two ways.
void Tfrmcontreceber::Edit1Exit() {
    if (!m_montando && !CheckBoxOnChange->isChecked())
        PesquisarRecebimentos();
}

// Searches regardless of the toggle, which is why the commands that change data call it directly.
// The controls are read first, then Dados runs the queries, and the rest brings the screen into
// line with the result.
void Tfrmcontreceber::PesquisarRecebimentos() {
    LerControles();
    talvex::fiscal::Ampulheta ampulheta;
    // A failed search shows its message and the method goes on, so what follows has to cope with a
    // closed query: the dates are formatted only if it is active, and the totals and NFS-e fields
    // turn blank.
    try {
        Dados->PesquisarRecebimentos();
    } catch (const ERUVeException& e) {
        ShowMessage(e.Message());
    }
    // "Vendedor" and "Cobrador" exclude each other: the builder may have unchecked one.
    m_montando = true;
    // Writing the ticks back emits itemChanged, so the flag is up around the loop; otherwise
    // clbFiltrosClickCheck would erase the text that has just been searched for.
    for (FiltroRecebimento f : {FiltroRecebimento::frVendedor, FiltroRecebimento::frCobrador})
        clbFiltros->item(int(f))->setCheckState(Dados->Filtros.Marcado(f) ? Qt::Checked : Qt::Unchecked);
    m_montando = false;
    tela::Formatos(Dados->ZQuery1(), {QStringLiteral("VALOR"), QStringLiteral("VALORPAGO")},
                   {QStringLiteral("DATA_EMAIL_BOLETO")});
    // Dates of the instalment in the short date format.
    if (Dados->ZQuery1().Active())
        for (const char* c : {"VCTO", "DATA", "DATAPAGTO", "DATA_FATURA"})
            if (TField* f = Dados->ZQuery1().FindField(QString::fromLatin1(c)))
                f->DisplayFormat = QStringLiteral("dd/mm/yyyy");
    // The name column follows the highlighted entry.
    QList<TDBGridColumn> colunas = DBGrid1->Model()->Columns();
    // Columns() is copied, changed and set again as a whole. If another entry is highlighted,
    // CampoNome can name a different field, and the fourth column shows that one while its title
    // and width stay.
    colunas[3].FieldName = Dados->Filtros.CampoNome;
    DBGrid1->Model()->SetColumns(colunas);
    clbFiltros->setToolTip(Dados->HistoricoFiltro);
    mmFiltros->setPlainText(Dados->HistoricoFiltro);
    mostrarTotais();
    atualizarNFSe();
}

// An empty or closed totals query leaves the labels blank instead of showing zeros, so a search
// without a result cannot be taken for totals that add up to nothing.
void Tfrmcontreceber::mostrarTotais() {
    TDBQuery& s = Dados->ZQSoma();
    const bool ok = s.Active() && !s.IsEmpty();
    auto valor = [&](const char* campo) {
        return ok ? tela::Moeda(s.FieldByName(QString::fromLatin1(campo)).AsCurrency()) : QString();
    };
    lblTotalGeral->setText(valor("total"));
    lblTotalRecebido->setText(valor("total_pago"));
    lblTotalReceber->setText(valor("total_pagar"));
    // This figure is not a column of the totals query; Dados supplies it, so only the blank case
    // depends on ok.
    lblReceberJuros->setText(ok ? tela::Moeda(Dados->TotalGeralJuros()) : QString());
    lblTotalDescontos->setText(valor("total_desconto"));
    lblTotalAcrescimos->setText(valor("total_juros"));
    lblTotalRegistros->setText(ok ? s.FieldByName(QStringLiteral("total_registros")).AsString() : QString());
}

// Runs on each change of row and after each search. Without a current row the four fields are
// emptied, or they would go on showing the note of the row seen before.
void Tfrmcontreceber::atualizarNFSe() {
    TDBQuery& q = Dados->ZQuery1();
    const bool ok = q.Active() && !q.IsEmpty();
    auto campo = [&](const char* nome) {
        return ok ? q.FieldByName(QString::fromLatin1(nome)).AsString() : QString();
    };
    edtNFSe->setText(campo("NFSE"));
    edtStatusNFSe->setText(campo("RETORNO_NFSE"));
    edtDataEmailNFSe->setText(campo("DATA_EMAIL_NFSE"));
    edtRPS->setText(campo("CTR_NFSE"));
}

// A change of ticks discards the search text, which was typed for the previous choice of filters.
// clear() raises no textEdited, so the search has to be asked for explicitly.
void Tfrmcontreceber::clbFiltrosClickCheck() {
    Edit1->clear();
    Edit1Change();
}

// The flag stays up through all the changes, because each unticked row and the new highlighted row
// would otherwise start a search. Only the text and the ticks go back to their start; period,
// options and the other boxes keep their values.
void Tfrmcontreceber::btnFiltrosClick() {
    m_montando = true;
    Edit1->clear();
    for (int i = 0; i < clbFiltros->count(); ++i)
        clbFiltros->item(i)->setCheckState(Qt::Unchecked);
    // The texts kept for the single filters are emptied too, as the visible search field holds
    // only one of them.
    Dados->Filtros.Textos.fill(QString());
    clbFiltros->item(int(FiltroRecebimento::frNomeCliente))->setCheckState(Qt::Checked);
    clbFiltros->setCurrentRow(int(FiltroRecebimento::frNomeCliente));
    m_montando = false;
    // Called directly, so that the button searches even when the automatic search is off.
    PesquisarRecebimentos();
}

// With the automatic search off, the period is emptied on the screen and takes effect at the next
// search.
void Tfrmcontreceber::Button1Click() {
    MaskEdit1->clear();
    MaskEdit2->clear();
    Edit1Change();
}

// Takes only the first of the chosen customers. The test for an empty list must come first, since
// first() needs an element; an empty choice gives false, as does a refusal by the stand-alone
// page.
bool Tfrmcontreceber::ReceberClientes(const QString&,
                                      const QList<talvex::registers::ClienteEscolhido>& clientes) {
    return !clientes.isEmpty() && TabSheetAv->ReceberCliente(clientes.first().CodCli);
}

// Pairs the arrival at a page with the departure from the one before, which m_paginaAnterior
// remembers. The stand-alone page is told to hide before the new page is prepared and to show
// after the old one is finished; the detail's data is loaded on arrival at page 1 and closed on
// departure.
void Tfrmcontreceber::PageControl1Change(int pagina) {
    if (m_paginaAnterior == 2 && pagina != 2)
        TabSheetAv->TabSheetAvHide();
    if (pagina == 1) {
        if (Dados->Config.RestringirGrupoUser && GrupoUsuario == QLatin1String("user")) {
            MessageDlg(tx("Usuário não possui permissão para acessar esta aba!"), mtWarning, {mbOK});
            // setCurrentIndex emits currentChanged at once, so this method runs again for page 0
            // before the call returns. That inner run records the new page, and the return below
            // leaves it as recorded.
            PageControl1->setCurrentIndex(0);
            return;
        }
        try {
            Dados->CarregarDetalhe();
            // The right to edit the occurrence is worked out again on each arrival, after the
            // detail is loaded. If loading fails, this line is skipped and the field keeps its
            // earlier state.
            edtTipoOcorrencia->Binding().SetReadOnly(!Dados->PodeEditarOcorrencia(Usuario));
            TDBQuery& q = Dados->ZQuery1();
            edtUsuarioData->setText(q.Active() && !q.IsEmpty()
                                        ? q.FieldByName(QStringLiteral("OPERADOR_1")).AsString() +
                                              QStringLiteral(" / ") +
                                              q.FieldByName(QStringLiteral("DATA_OPERADOR_1")).AsString()
                                        : QString());
        } catch (const ERUVeException& e) {
            ShowMessage(tx("Erro: ") + e.Message());
        }
        // Reached after a failed load as well, so the buttons do not keep the editing state of an
        // earlier visit.
        estadoDetalhe(false);
    } else if (m_paginaAnterior == 1) {
        Dados->FecharDetalhe();
    }
    if (pagina == 2)
        TabSheetAv->TabSheetAvShow();
    // The index is read from the control instead of from the argument, so the page remembered is
    // the one really on display.
    m_paginaAnterior = PageControl1->currentIndex();
}

void Tfrmcontreceber::estadoDetalhe(bool editando) {
    BitBtnAlterarParc->setEnabled(!editando);
    BitBtnSalvarParc->setEnabled(editando);
}

// The buttons change only after AlterarDetalhe has returned; if it throws, "Salvar" stays
// disabled.
void Tfrmcontreceber::BitBtnAlterarParcClick() {
    Dados->AlterarDetalhe();
    dblcCliente->setFocus();
    estadoDetalhe(true);
}

void Tfrmcontreceber::BitBtnSalvarParcClick() {
    talvex::fiscal::Ampulheta ampulheta;
    if (!talvex::finance::TentarNaTela([this] { Dados->SalvarDetalhe(Usuario); }))
        return; // the record stays in editing
    // Reached only after a successful save. The list is read again if the automatic search is on,
    // and otherwise shows the saved values after the next search.
    Edit1Change();
    estadoDetalhe(false);
}

// The numbers are the grid model's bookmarks for rows, not instalment ids. Where ids are needed
// they go through Dados->IdsDaSelecao first.
QList<int> Tfrmcontreceber::Selecao() const {
    return DBGrid1->Model()->SelectedBookmarks();
}

bool Tfrmcontreceber::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == DBGrid1 && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        // Covers the main Enter key and the one on the numeric keypad. Returning true keeps the
        // key from the grid; while "Quitar" is disabled the key takes its normal way.
        if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && BitBtn1->isEnabled()) {
            BitBtn1Click();
            return true;
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

void Tfrmcontreceber::BitBtn1Click() {
    // The dialog is built inside the callback, so it exists only if QuitarSelecao decides to go
    // ahead, and it receives this screen both as its source and as its parent.
    talvex::finance::QuitarSelecao(Dados->ZQuery1(), Selecao(), *Dados->Dados().ZConnectionDB, [this] {
        TfrmQuitarContReceber dialogo(*this, this);
        dialogo.exec();
    });
}

void Tfrmcontreceber::BitBtnEstornoClick() {
    // The list is read again only when the helper reports true, so a reversal that did not take
    // place leaves grid and selection as they were.
    if (talvex::finance::EstornarSelecao(Dados->ZQuery1(), Selecao(), [this] { Dados->Estornar(Usuario); }))
        PesquisarRecebimentos();
}

// Opens the customer of the current row, whatever rows are selected. The query must be active and
// hold a row before the field is read, and without the hook the button does nothing.
void Tfrmcontreceber::BitBtnCliClick() {
    TDBQuery& q = Dados->ZQuery1();
    if (q.Active() && !q.IsEmpty() && OnAbrirCliente)
        OnAbrirCliente(q.FieldByName(QStringLiteral("CODCLI_1")).AsInteger());
}

// The name of the origin column decides where to go: CODVENDA opens the sale, CODREC_AVULSO stays
// on this screen and CODSERV opens the service. An empty name ends it at once, and a sale or
// service without its hook does nothing.
void Tfrmcontreceber::BitBtnDetalhesClick() {
    const QString coluna = Dados->ColunaOrigemAtual();
    if (coluna.isEmpty())
        return;
    if (coluna == QLatin1String("CODVENDA")) {
        if (OnAbrirVenda)
            OnAbrirVenda(Dados->CodigoOrigemAtual());
        return;
    }
    if (coluna == QLatin1String("CODREC_AVULSO")) {
        // The stand-alone receivable on this screen's own "Cadastro" page, on this instalment.
        PageControl1->setCurrentWidget(TabSheetAv);
        // Changing the page has already run PageControl1Change, and with it TabSheetAvShow, so
        // ConsultaVcto finds the page on display when it moves to the instalment.
        try {
            Dados->ConsultaVcto();
        } catch (const ERUVeException& e) {
            ShowMessage(e.Message());
        }
        return;
    }
    if (coluna == QLatin1String("CODSERV") && OnAbrirServico)
        OnAbrirServico(Dados->CodigoOrigemAtual(), Dados->Config.ListaServicosRecebimentos);
}

void Tfrmcontreceber::BitBtnPgtoDetClick() {
    // The lookup opens only if the helper finds cheques for the selection. The number is passed as
    // a function, which leaves it to the helper when, or whether, to ask for it.
    if (!talvex::finance::HaChequesNaSelecao(Selecao(), [this] { return Dados->QtdeCheques(); }))
        return;
    TfrmConsDetPagtoContRecebida consulta(
        Dados->Quitacao(),
        talvex::finance::OrigemDaLinha(Dados->ZQuery1(), talvex::finance::TLadoCheque::lcRecebido), nullptr,
        this);
    consulta.exec();
}

// Shared frame for commands that work on instalment ids. The list is searched again afterwards
// because the action may have changed the rows, and this happens for an empty selection too, where
// only the action is left out. An ERUVeException, from reading the ids or from the action, is
// shown and ends the command without a new search.
void Tfrmcontreceber::comSelecao(const std::function<void(const QList<int>& ids)>& acao) {
    try {
        const QList<int> ids = Dados->IdsDaSelecao(Selecao());
        if (!ids.isEmpty())
            acao(ids);
    } catch (const ERUVeException& e) {
        ShowMessage(e.Message());
        return;
    }
    PesquisarRecebimentos();
}

void Tfrmcontreceber::BitBtnNFClick() {
    comSelecao([this](const QList<int>& ids) {
        if (AbrirNFSe)
            AbrirNFSe(this, ids);
    });
}

void Tfrmcontreceber::BitBtnBANCOClick() {
    // The hook also receives the user's name, unlike the NFS-e one. If it is not set, the command
    // only refreshes the list.
    comSelecao([this](const QList<int>& ids) {
        if (AbrirCobranca)
            AbrirCobranca(this, ids, Usuario);
    });
}

// Offers the job to the page printer first and turns to the receipt printer only when that helper
// returns false. The selection is read once, so both ways work with the same rows.
void Tfrmcontreceber::BitBtnCompClick() {
    const QList<int> selecao = Selecao();
    const bool pagina = talvex::finance::ImprimirRecibosNaPagina(selecao, RBJato, [&] {
        TDBQuery& lista = Dados->ZQuery1();
        // The receipt names a single customer, the one of the current row, while the instalments
        // come from the whole selection.
        const int cliente = lista.FieldByName(QStringLiteral("CODCLI_1")).AsInteger();
        const QList<int> parcelas = Dados->IdsDaSelecao(selecao);
        talvex::finance::ImprimirReciboPagina(
            Dados->Dados(), talvex::finance::OrigemReciboPagina::Recebimentos, parcelas, cliente);
    });
    if (pagina)
        return;
    talvex::finance::ImprimirRecibosNaTermica(
        selecao, RBTermica, m_impressoraRecibo, [&](TRUVePosPrinter& p) {
            // Read again right before printing, so that the receipts follow the box as it stands
            // now.
            Dados->AgruparRecibo = ckAgruparRecibo->isChecked();
            Dados->ImprimirRecibos(p, selecao,
                                   talvex::finance::EmpresaRecibo::DaEmpresa(Dados->Dados().ZQEmpresa),
                                   QDateTime::currentDateTime());
        });
}

// Tries the kinds of report in turn, and each one that applies ends the method: the receipt
// printer first, then service orders, then commission, and last the general report hook. The use
// is recorded before that, so a click counts even if nothing is printed.
void Tfrmcontreceber::BitBtnRelClick() {
    talvex::finance::RegistrarUsoLista(QStringLiteral("Recebimentos"), cbTipoRel->currentIndex());
    if (talvex::finance::ImprimirNaTermica(RBTermica, m_impressoraRecibo, [this](TRUVePosPrinter& p) {
            Dados->ImprimirExtratoRecebimentos(
                p, Selecao(), talvex::finance::EmpresaRecibo::DaEmpresa(Dados->Dados().ZQEmpresa),
                QDateTime::currentDateTime());
        }))
        return;
    // Compared by text and not by position, because the restricted list set up in the constructor
    // has other positions and does not contain this entry.
    if (cbTipoRel->currentText() == tx("Ordem de serviço")) {
        try {
            const QList<int> ordens = Dados->OrdensDaSelecao(Selecao());
            // Selected rows that do not come from a service order can leave this list empty, and
            // the user is then asked to choose again.
            if (ordens.isEmpty()) {
                ShowMessage(tx("Selecione ao menos uma parcela de ordem de serviço!"));
                return;
            }
            if (ImprimirOrdensServico)
                ImprimirOrdensServico(this, Dados->Dados(), ordens);
        } catch (const ERUVeException& e) {
            ShowMessage(e.Message());
        }
        return;
    }
    if (cbTipoRel->currentText() == tx("Comissão")) {
        RelatorioComissao();
        return;
    }
    // With "Não Fiscal" still chosen here, ImprimirNaTermica has returned false, and the job must
    // not move on to the page report.
    if (RBTermica->isChecked() || !ImprimirRelatorio || cbTipoRel->currentIndex() > 3)
        return;
    ImprimirRelatorio(*this);
}

void Tfrmcontreceber::RelatorioComissao() {
    // The controls are read anew, since with the automatic search off they may have changed after
    // the last search. f is a reference to those same filters.
    LerControles();
    const auto& f = Dados->Filtros;
    const QString titulo = tx("Relatório de Comissão");
    // Returns nothing, so "return recusar(...)" can both report and leave this void method. The
    // focus can go to the combo because cbTipoRelClick enabled it when "Comissão" was chosen.
    const auto recusar = [&](const QString& texto) {
        ApplicationMessageBox(texto, titulo, MB_ICONINFORMATION);
        dblcVendedor->setFocus();
    };
    // Status "Recebidas" (1), origin "Saídas" (0).
    if (f.Status != 1 && f.Origem != 0 && f.CodVendedor == 0)
        return recusar(
            tx("Selecione as opções:\rStatus da conta: Recebidas\rOrigem da conta: Saídas\rVendedor"));
    // The commission needs to know in which role the person counts, so at least one of the two
    // ticks is required.
    if (!f.Marcado(FiltroRecebimento::frVendedor) && !f.Marcado(FiltroRecebimento::frCobrador))
        return recusar(tx("Selecione o filtro Vendedor ou Cobrador!"));
    // One query object of the shared data serves twice, first for the percentage and then for the
    // report. It is closed before its SQL changes, and what it held earlier is lost.
    TDBQuery& dias = *Dados->Dados().ZQuery;
    try {
        dias.Close();
        dias.SQL.SetText(
            QStringLiteral(R"(select COALESCE("P_COMISSAO", 0) from "CADVEND" where "CODVEND" = :v)"));
        dias.ParamByName(QStringLiteral("v")).SetAsInteger(f.CodVendedor);
        dias.Open();
        // An unknown salesperson has no row and an unset percentage is turned into 0 by COALESCE;
        // both end in the same refusal, while 2.5, for instance, goes on.
        const double pComissao = dias.IsEmpty() ? 0.0 : dias.Fields(0).AsFloat();
        dias.Close();
        if (pComissao <= 0)
            return recusar(tx("O percentual de comissão do vendedor selecionado deve ser maior que zero!"));
        const talvex::finance::SQLRecebimentos sql =
            Dados->EscreverSQLRecebimentos(QStringLiteral("relComissao"));
        dias.SQL.SetText(sql.Texto);
        // The text and its parameters come together from Dados, so the values are bound by name
        // and this loop need not know which filters were used.
        for (auto it = sql.Parametros.begin(); it != sql.Parametros.end(); ++it)
            dias.ParamByName(it.key()).SetValue(it.value());
        dias.Open();
        if (ImprimirComissao)
            ImprimirComissao(Dados->Dados(),
                             {&dias, MaskEdit1->text(), MaskEdit2->text(), mmFiltros->toPlainText(),
                              dblcVendedor->currentText(), f.CodVendedor});
    } catch (const ERUVeException& e) {
        ShowMessage(e.Message());
    }
}

void Tfrmcontreceber::cbTipoRelClick() {
    CheckBoxRelSintetico->setEnabled(cbTipoRel->currentIndex() == 2);
    const bool comissao = cbTipoRel->currentText() == tx("Comissão");
    dblcVendedor->setEnabled(comissao);
    // The value is cleared because LerControles reads the combo even when it is disabled; a
    // salesperson left in it would go on narrowing the search with no way to remove it on the
    // screen.
    if (!comissao)
        dblcVendedor->ClearValue();
}
