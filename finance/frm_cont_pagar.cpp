/*
 * Drives the payments screen: a searchable list, a detail page for one instalment and an entry
 * page, all working on one TPagamentos held in Dados. The search controls lead to Edit1Change,
 * which copies them into Dados->Filtros, searches, and refreshes the totals and the operator
 * boxes. Buttons act on the selected bookmarks or on the current record of ZQuery1, so code that
 * moves that query affects what follows. Purchases, suppliers, settling and reports are reached
 * through replaceable function hooks. Changing tabs runs the old page's hide step before the new
 * page's show step, and searches are held back by m_montando until the constructor is done.
 */
#include "finance/frm_cont_pagar.h"

#include "components/ruve_pos_printer.h"
#include "finance/finance_exceptions.h"
#include "finance/frm_cons_det_pagto.h"
#include "finance/frm_quitar_cont_pagar.h"
#include "finance/pagamentos.h"
#include "finance/pagar_avulso.h"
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

#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

using talvex::finance::EmpresaRecibo;
using talvex::finance::PagarAvulso;
using talvex::finance::TPagamentos;
namespace tela = talvex::finance::tela;

// The settling dialog on the selected rows: the current one first, the others in list order; after a
// payment it prints the receipts when asked and searches again.
std::function<void(Tfrmcontpagar&)> Tfrmcontpagar::AbrirQuitacao = [](Tfrmcontpagar& tela) {
    TDBQuery& q = tela.Dados->ZQuery1();
    const int atual = q.RecNo();
    // The current instalment leads and is skipped later by the contains test. With 30 current and
    // the rows 10, 20 and 30 selected, ids becomes 30, 10, 20.
    QList<int> ids{q.FieldByName(QStringLiteral("ID_VCTOCOMPRA")).AsInteger()};
    QList<int> linhas;
    for (int b : tela.Selecao())
        linhas << q.RowOfBookmark(b);
    // Bookmarks are turned into row numbers and sorted, so the order in which the operator clicked
    // the rows has no influence.
    std::sort(linhas.begin(), linhas.end());
    for (int l : linhas) {
        const int id = q.ValueAt(l, QStringLiteral("ID_VCTOCOMPRA")).toInt();
        if (!ids.contains(id))
            ids << id;
    }
    // Puts the list back on the row that was current on entry, because the dialog's callbacks work
    // on the same query.
    q.SetRecNo(atual);
    TfrmQuitarContPagar dialogo(tela.Dados->Quitacao(), tela.Usuario, ids, &tela);
    // Both callbacks hold tela by reference, which is sound because the dialog is a local object
    // and exec() returns before it is destroyed.
    dialogo.OnRecibo = [&tela] { tela.BitBtnCompClick(); };
    dialogo.OnAtualizar = [&tela] { tela.Edit1Change(); };
    dialogo.exec();
};

namespace {

// The box shows DESCRICAO while KeyValue() yields the column named by chave, which is the code
// that LerControles puts into the filter.
TDBLookupComboBox* listaDescricao(QWidget* dono, TDataSource* fonte, const QString& chave) {
    auto* c = new TDBLookupComboBox(dono);
    c->SetListSource(fonte);
    c->SetKeyField(chave);
    c->SetListField(QStringLiteral("DESCRICAO"));
    return c;
}

} // namespace

// The order matters: Dados is opened before the pages that bind to its data sources, and the first
// search comes last. The connection in dados must be set, as it is dereferenced at once.
Tfrmcontpagar::Tfrmcontpagar(const talvex::finance::ConsultasContas& dados, QWidget* parent,
                             std::function<TRUVePosPrinter*()> impressoraRecibo)
    : QWidget(parent), Dados(std::make_unique<TPagamentos>(dados)) {
    m_impressoraRecibo = std::move(impressoraRecibo);
    setWindowTitle(QStringLiteral("Pagamentos"));
    setObjectName(QStringLiteral("frmcontpagar"));
    TDBConnection& con = *dados.ZConnectionDB;
    Usuario = con.User;
    Avulso = std::make_unique<PagarAvulso>(*Dados, Usuario);
    // A failed opening is reported but doesn't stop the constructor, so the screen still comes up.
    // The rollback that follows runs in both cases and leaves no transaction open.
    try {
        Dados->Abrir();
    } catch (const ERUVeException& e) {
        ShowMessage(QStringLiteral("Erro: ") + e.Message());
    }
    con.Rollback();

    auto* raiz = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    raiz->addWidget(PageControl1);
    TabSheetParc = new QWidget;
    TabSheetDet = new QWidget;
    TabSheetAv = new QWidget;
    PageControl1->addTab(TabSheetParc, QStringLiteral("Consulta"));
    PageControl1->addTab(TabSheetDet, QStringLiteral("Detalhes"));
    PageControl1->addTab(TabSheetAv, QStringLiteral("Cadastro"));
    montarConsulta(TabSheetParc);
    montarDetalhe(TabSheetDet);
    montarCadastro(TabSheetAv);
    // Connected only after the tabs are added, because adding the first tab to a QTabWidget
    // already emits currentChanged.
    connect(PageControl1, &QTabWidget::currentChanged, this, &Tfrmcontpagar::PageControl1Change);

    // The period: the current month.
    const QDate hoje = Dados->DataHoje();
    // Takes the date from Dados->DataHoje(). On 14/02/2024 the boxes get 01/02/2024 and
    // 29/02/2024, since daysInMonth() accounts for leap years.
    MaskEdit1->setText(QDate(hoje.year(), hoje.month(), 1).toString(QStringLiteral("dd/MM/yyyy")));
    MaskEdit2->setText(
        QDate(hoje.year(), hoje.month(), hoje.daysInMonth()).toString(QStringLiteral("dd/MM/yyyy")));
    RBJato->setChecked(Dados->ReciboJatoLaser);
    RBTermica->setChecked(!Dados->ReciboJatoLaser);
    BitBtnSalvar->setEnabled(false);
    // Until here Edit1Change returns at once, so filling the boxes can't search with half the
    // controls missing. The call below is the first real search.
    m_montando = false;
    Edit1Change();
}

Tfrmcontpagar::~Tfrmcontpagar() {
    Dados->FecharDetalhe();
}

void Tfrmcontpagar::montarConsulta(QWidget* pagina) {
    auto* l = new QVBoxLayout(pagina);
    auto* filtros = new QHBoxLayout;
    l->addLayout(filtros);
    auto* radios = new QVBoxLayout;
    filtros->addLayout(radios);
    RadioGroupTipoConta = talvex::finance::GrupoDeOpcoes(
        pagina, radios, QStringLiteral("Escolha a opção:"),
        {QStringLiteral("Co&ntas a Pagar"), QStringLiteral("Contas Pa&gas"), QStringLiteral("To&dos")}, 0,
        true);
    RadioGroupBusca = talvex::finance::GrupoDeOpcoes(
        pagina, radios, QStringLiteral("Origem"),
        {QStringLiteral("E&ntradas"), QStringLiteral("&Despesas"), QStringLiteral("&Todos")}, 2, true);

    auto* grade = new QGridLayout;
    filtros->addLayout(grade, 1);
    int linha = 0;
    // linha is captured by reference, so each ++linha moves the calls after it one row down. The
    // label goes in coluna and the control beside it: coluna 2 fills grid columns 2 and 3.
    auto rotulo = [&](const QString& texto, QWidget* w, int coluna = 0) {
        grade->addWidget(new QLabel(texto, pagina), linha, coluna);
        grade->addWidget(w, linha, coluna + 1);
    };
    Edit1 = new QLineEdit(pagina);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    rotulo(QStringLiteral("Pesquisar por Nome / NF:"), Edit1);
    Edit3 = new QLineEdit(pagina);
    Edit3->setObjectName(QStringLiteral("Edit3"));
    rotulo(QStringLiteral("Descrição do Pagamento:"), Edit3, 2);
    ++linha;
    ComboBoxOrd = new QComboBox(pagina);
    ComboBoxOrd->addItem(QString());
    ComboBoxOrd->addItems(talvex::finance::MeiosPagamentoPesquisa());
    rotulo(QStringLiteral("Tipo de Pagamento:"), ComboBoxOrd);
    DBLookupComboBoxDEPTO = listaDescricao(pagina, Dados->DSCadDepto(), QStringLiteral("CODDEPTO"));
    rotulo(QStringLiteral("Departamento:"), DBLookupComboBoxDEPTO, 2);
    ++linha;
    DBLookupComboBoxCC = listaDescricao(pagina, Dados->DSCentroCusto(), QStringLiteral("CODCENTROCUSTO"));
    rotulo(QStringLiteral("Centro de Custo:"), DBLookupComboBoxCC);
    DBLookupComboBoxPC = listaDescricao(pagina, Dados->DSPlanoConta(), QStringLiteral("CODPLANOCONTA"));
    rotulo(QStringLiteral("Plano de Conta:"), DBLookupComboBoxPC, 2);
    ++linha;
    // The helper sets the two date boxes and the two pickers through the members passed in; the
    // constructor writes the current month into the boxes afterwards.
    tela::CamposDePeriodo(pagina, grade, linha, 0, MaskEdit1, MaskEdit2, DateTimePicker1, DateTimePicker2,
                          Dados->DataHoje(), [this] { Edit1Change(); });
    Button1 = new QPushButton(QStringLiteral("Limpar datas"), pagina);
    // Below the dates rather than beside them, so that the filters fit a laptop's display.
    grade->addWidget(Button1, linha + 1, 3, Qt::AlignRight);
    grade->setColumnStretch(1, 1);
    grade->setColumnStretch(3, 1);

    DBGrid1 = talvex::finance::GradeDaLista(pagina, Dados->DataSource1());
    DBGrid1->Model()->SetColumns(
        {{QStringLiteral("CODCOMPRA"), QStringLiteral("C. Compra"), 8, true},
         {QStringLiteral("CODPAG_AVULSO"), QStringLiteral("C. Avulso"), 8, true},
         {QStringLiteral("CODFORN"), QStringLiteral("Cód. Forn."), 8, true},
         {QStringLiteral("RAZAOSOC"), QStringLiteral("Nome do Fornecedor"), 30, true},
         {QStringLiteral("VCTO"), QStringLiteral("Vencimento"), 12, true},
         {QStringLiteral("VALOR"), QStringLiteral("Valor"), 10, true},
         {QStringLiteral("NF"), QStringLiteral("N° DOC/NF"), 10, true},
         {QStringLiteral("TIPOPAGTO"), QStringLiteral("Tipo Pagto"), 14, true},
         {QStringLiteral("DATAPAGTO"), QStringLiteral("Data Pagto"), 12, true},
         {QStringLiteral("VALORPAGO"), QStringLiteral("Valor Pago"), 10, true},
         {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição do Pagamento"), 25, true},
         {QStringLiteral("LINHA_DIGITAVEL"), QStringLiteral("Linha Digitável"), 30, true}});
    // Alternate shading; paid rows green, open rows due today or earlier red.
    tela::CoresDeParcelas(DBGrid1, Dados->ZQuery1(), [this] { return Dados->DataHoje(); });
    l->addWidget(DBGrid1, 1);

    auto* rodape = new QHBoxLayout;
    l->addLayout(rodape);
    RadioGroupCons = talvex::finance::GrupoDeOpcoes(
        pagina, rodape, QStringLiteral("Opções de relatório"),
        {QStringLiteral("Detalhado"), QStringLiteral("Resumido"), QStringLiteral("Agrupado")}, 0, true);
    auto* impressora = new QGroupBox(QStringLiteral("Impressora"), pagina);
    auto* li = new QHBoxLayout(impressora);
    RBTermica = new QRadioButton(QStringLiteral("Não Fiscal"), impressora);
    RBJato = new QRadioButton(QStringLiteral("Jato/Laser"), impressora);
    li->addWidget(RBTermica);
    li->addWidget(RBJato);
    rodape->addWidget(impressora);
    auto* totais = new QGridLayout;
    rodape->addLayout(totais, 1);
    // Addresses of the members, so that the loop can both create each box and store it. The order
    // must match titulos.
    QLineEdit** campos[] = {&DBEdit1, &DBEdit2, &DBEdit70, &DBEdit72, &DBEdit73};
    const char* titulos[] = {"Total Geral:", "Total Pago:", "Total a Pagar:", "Usuário / Data:", nullptr};
    // Each box takes two grid columns, the label in i * 2 and the field in the next. The last
    // title is null: DBEdit73 sits unlabelled in column 9 and shares "Usuário / Data:" with
    // DBEdit72 in column 7.
    for (int i = 0; i < 5; ++i) {
        *campos[i] = new QLineEdit(pagina);
        (*campos[i])->setReadOnly(true);
        (*campos[i])->setObjectName(QStringLiteral("total%1").arg(i));
        if (titulos[i])
            totais->addWidget(new QLabel(QString::fromUtf8(titulos[i]), pagina), 0, i * 2);
        totais->addWidget(*campos[i], 0, i * 2 + 1);
    }

    auto* botoes = new QHBoxLayout;
    l->addLayout(botoes);
    // The button pointer is taken by reference, so the call fills the member itself; the calls
    // below also fix the order on the screen.
    auto botao = [&](QPushButton*& b, const QString& texto) {
        b = new QPushButton(texto, pagina);
        botoes->addWidget(b);
    };
    botao(BitBtn1, QStringLiteral("Q&uitar"));
    botao(BitBtnEstorno, QStringLiteral("&Estorno"));
    botao(BitBtnRel, QStringLiteral("Rel&atório"));
    botao(BitBtnDetalhes, QStringLiteral("&Detlahes"));
    botao(BitBtnCli, QStringLiteral("C&liente"));
    botao(BitBtnPgtoDet, QStringLiteral("Che&ques"));
    botao(BitBtnComp, QStringLiteral("&Recibo"));
    botoes->addStretch();
    botao(BitBtnSair, QStringLiteral("Fechar"));
    BitBtnSair->setToolTip(QStringLiteral("Fechar"));

    // Every search control searches.
    connect(Edit1, &QLineEdit::textEdited, this, [this](const QString& texto) {
        if (texto != texto.toUpper())
            Edit1->setText(texto.toUpper());
        Edit1Change();
    });
    connect(Edit3, &QLineEdit::textEdited, this, [this] { Edit1Change(); });
    // idClicked and, further down, activated report the operator's choice and not changes made by
    // code. Code that alters one of these controls has to call Edit1Change itself.
    for (QButtonGroup* g : {RadioGroupTipoConta, RadioGroupBusca})
        connect(g, &QButtonGroup::idClicked, this, [this] { Edit1Change(); });
    // currentIndexChanged also fires for changes made by code; connecting it after the items were
    // added keeps the filling of the list quiet.
    connect(ComboBoxOrd, &QComboBox::currentIndexChanged, this, [this] { Edit1Change(); });
    for (TDBLookupComboBox* c : {DBLookupComboBoxDEPTO, DBLookupComboBoxCC, DBLookupComboBoxPC}) {
        connect(c, &QComboBox::activated, this, [this] { Edit1Change(); });
        c->installEventFilter(this);
        // Ctrl+L empties the choice.
        auto* atalho =
            new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_L), c, nullptr, nullptr, Qt::WidgetShortcut);
        // Qt::WidgetShortcut limits the key to the lookup that has the focus, so the same Ctrl+L
        // can serve all three. c is captured by value because the loop variable is gone when the
        // shortcut fires.
        connect(atalho, &QShortcut::activated, this, [this, c] {
            c->ClearValue();
            Edit1Change();
        });
    }
    connect(Button1, &QPushButton::clicked, this, &Tfrmcontpagar::Button1Click);
    connect(BitBtn1, &QPushButton::clicked, this, &Tfrmcontpagar::BitBtn1Click);
    // The filter lets Enter on a row act like "Quitar"; see eventFilter.
    DBGrid1->installEventFilter(this);
    connect(BitBtnEstorno, &QPushButton::clicked, this, &Tfrmcontpagar::BitBtnEstornoClick);
    connect(BitBtnRel, &QPushButton::clicked, this, &Tfrmcontpagar::BitBtnRelClick);
    connect(BitBtnDetalhes, &QPushButton::clicked, this, &Tfrmcontpagar::BitBtnDetalhesClick);
    connect(BitBtnCli, &QPushButton::clicked, this, &Tfrmcontpagar::BitBtnCliClick);
    connect(BitBtnPgtoDet, &QPushButton::clicked, this, &Tfrmcontpagar::BitBtnPgtoDetClick);
    connect(BitBtnComp, &QPushButton::clicked, this, &Tfrmcontpagar::BitBtnCompClick);
    connect(BitBtnSair, &QPushButton::clicked, this, [this] { talvex::fiscal::FecharTela(this); });
    // ImprimirRelatorio is tested once here, so the hook must be installed before the screen is
    // built for the buttons to take it into account.
    talvex::finance::LigarBotoesDaImpressora(RBTermica, BitBtnComp, BitBtnRel, bool(ImprimirRelatorio));
    // Moving through the list refreshes the operator boxes and also decides again whether
    // "Detalhes" is enabled.
    connect(DBGrid1->Model(), &TDataSetModel::CurrentRowChanged, this, [this] { mostrarUsuario(); });
}

void Tfrmcontpagar::montarDetalhe(QWidget* pagina) {
    auto* l = new QVBoxLayout(pagina);
    auto* form = new QGridLayout;
    l->addLayout(form);
    const talvex::finance::CampoDetalhe campos[] = {{"Cód. Compra:", "CODCOMPRA", true},
                                                    {"Parcela:", "PARCELA", false},
                                                    {"Data Vencimento:", "VCTO", false},
                                                    {"Valor:", "VALOR", false},
                                                    {"Tipo Pagamento:", "TIPOPAGTO", false},
                                                    {"Data Pagamento:", "DATAPAGTO", false},
                                                    {"Valor Pago:", "VALORPAGO", false},
                                                    {"Pl:", "VALORPARCIAL", false},
                                                    {"Efet.:", "PAGTOEFETIVADO", false},
                                                    {"Valor Pago Atual:", "VALORPAGOATUAL", false},
                                                    {"Vl. Pago Parcial:", "VALORPAGOPARCIAL", false},
                                                    {"Valor a Pagar:", "ValorPagar", true},
                                                    {"Vl. Dinheiro:", "VL_DINHEIRO", false},
                                                    {"Vl. Cheque:", "VL_CHEQUE", false},
                                                    {"Vl. Ct. Débito", "VL_CARTAO_DEBITO", false},
                                                    {"Vl. Ct. Crédito", "VL_CARTAO_CREDITO", false},
                                                    {"Cód. Avulso:", "CODPAG_AVULSO", true},
                                                    {"Data Emissão:", "DATA", false},
                                                    {"N° DOC/NF:", "NF", false},
                                                    {"Descrição - Avulso:", "DESCRICAO", false},
                                                    {"Observações:", "OBS", false},
                                                    {"Vl. Desconto:", "DESC_VALOR", false},
                                                    {"NP:", "NP", false},
                                                    {"Vl. Acréscimo:", "VALOR_ACRES", false},
                                                    {"Linha Digitável:", "LINHA_DIGITAVEL", false}};
    // The helper builds one bound edit per entry and keeps them in CamposDetalhe; the loop then
    // gives the date mask to the three date columns, recognised by field name.
    for (TDBEdit* e :
         talvex::finance::MontarCamposDetalhe(pagina, form, Dados->DSVcto(), campos, CamposDetalhe)) {
        const QString campo = e->Binding().DataField();
        if (campo == QLatin1String("VCTO") || campo == QLatin1String("DATAPAGTO") ||
            campo == QLatin1String("DATA"))
            e->SetEditMask(QStringLiteral("99/99/9999;_"));
    }
    // Rounds the number of rows up at three fields per row: 25 entries give (25 + 2) / 3 = 9, so
    // rows 0 to 8 are taken and the supplier and company go in row 9.
    int linha = int(std::size(campos) + 2) / 3;
    dblcFornecedor =
        talvex::finance::PessoaDoDetalhe(pagina, form, linha, Dados->DSCadForn(), QStringLiteral("CODFORN"),
                                         Dados->DSVcto(), QStringLiteral("Razão Social do Fornecedor:"));
    DBComboBoxEmpresa = new TDBComboBox(pagina);
    DBComboBoxEmpresa->addItems(Dados->NomesEmpresa);
    DBComboBoxEmpresa->SetDataSource(Dados->DSVcto());
    DBComboBoxEmpresa->SetDataField(QStringLiteral("NOME_EMPRESA"));
    form->addWidget(new QLabel(QStringLiteral("Nome Empresa:"), pagina), linha, 4);
    form->addWidget(DBComboBoxEmpresa, linha, 5);

    auto* cheques = new QGroupBox(QStringLiteral("Cheques"), pagina);
    auto* lc = new QVBoxLayout(cheques);
    DBGridCheques = talvex::finance::GradeDeCheques(
        cheques, Dados->DSCheques(),
        {{QStringLiteral("NomeEmpresa"), QStringLiteral("Empresa:"), 16, true},
         {QStringLiteral("Fornecedor"), QStringLiteral("Fornecedor:"), 16, true}});
    lc->addWidget(DBGridCheques);
    // The navigator and the cheque grid share DSCheques, so it acts on the row the grid shows as
    // current.
    NavegadorCheques = new talvex::fiscal::TDBNavegador(Dados->DSCheques(), cheques);
    lc->addWidget(NavegadorCheques);
    l->addWidget(cheques, 1);
    talvex::finance::BotoesDoDetalhe(pagina, l, BitBtnAlterarParc, BitBtnSalvarParc);
    connect(BitBtnAlterarParc, &QPushButton::clicked, this, &Tfrmcontpagar::BitBtnAlterarParcClick);
    connect(BitBtnSalvarParc, &QPushButton::clicked, this, &Tfrmcontpagar::BitBtnSalvarParcClick);
    // Must come last, as it touches both buttons and the navigator created above.
    estadoDetalhe(false);
}

// The only place where controls become filters; both the search and the report call it, so they
// work from the same values. The option ids go in unchanged and must therefore agree with what
// TPagamentos expects, and the dates go in as text.
void Tfrmcontpagar::LerControles() {
    auto& f = Dados->Filtros;
    f.TipoConta = RadioGroupTipoConta->checkedId();
    f.Origem = RadioGroupBusca->checkedId();
    f.Pesquisa = Edit1->text();
    f.Descricao = Edit3->text();
    f.TipoPagto = ComboBoxOrd->currentText();
    f.DataInicial = MaskEdit1->text();
    f.DataFinal = MaskEdit2->text();
    // A lookup with no choice has a null key and is passed on as code 0.
    const auto chave = [](TDBLookupComboBox* c) {
        const QVariant v = c->KeyValue();
        return v.isNull() ? 0 : v.toInt();
    };
    f.CodDepto = chave(DBLookupComboBoxDEPTO);
    f.CodCentroCusto = chave(DBLookupComboBoxCC);
    f.CodPlanoConta = chave(DBLookupComboBoxPC);
}

// Every refresh of the list passes here, after a filter change as well as after a reversal, a
// settlement or a saved detail.
void Tfrmcontpagar::Edit1Change() {
    if (m_montando)
        return;
    LerControles();
    talvex::fiscal::Ampulheta ampulheta;
    try {
        // A failed search shows its message and carries on: the rollback still runs, and the
        // display methods below cope with a closed query.
        Dados->PesquisarPagamentos();
    } catch (const ERUVeException& e) {
        ShowMessage(e.Message());
    }
    Dados->Conexao().Rollback();
    TDBQuery& q = Dados->ZQuery1();
    // Formats belong to the field objects, so they are set again after each search. A column that
    // isn't in the result gives a null FindField and is skipped.
    if (q.Active())
        for (const char* c : {"VCTO", "DATAPAGTO", "DATA"})
            if (TField* f = q.FindField(QString::fromLatin1(c)))
                f->DisplayFormat = QStringLiteral("dd/mm/yyyy");
    tela::Formatos(q, {QStringLiteral("VALOR"), QStringLiteral("VALORPAGO")}, {});
    mostrarTotais();
    mostrarUsuario();
}

// The sums come from ZQSoma, a query of its own, and not from adding up grid rows. If it is closed
// or empty the boxes are left blank instead of showing zero.
void Tfrmcontpagar::mostrarTotais() {
    TDBQuery& s = Dados->ZQSoma();
    const bool ok = s.Active() && !s.IsEmpty();
    auto valor = [&](const char* campo) {
        return ok ? tela::Moeda(s.FieldByName(QString::fromLatin1(campo)).AsCurrency()) : QString();
    };
    DBEdit1->setText(valor("total"));
    DBEdit2->setText(valor("total_pago"));
    DBEdit70->setText(valor("total_pagar"));
}

// Works on the current row, not on the selection. Without a row the boxes are emptied and the
// origin stays empty, which also disables "Detalhes".
void Tfrmcontpagar::mostrarUsuario() {
    TDBQuery& q = Dados->ZQuery1();
    const bool ok = q.Active() && !q.IsEmpty();
    DBEdit72->setText(ok ? q.FieldByName(QStringLiteral("OPERADOR_1")).AsString().toUpper() : QString());
    DBEdit73->setText(ok ? q.FieldByName(QStringLiteral("DATA_OPERADOR_1")).AsString().toUpper() : QString());
    const QString origem = ok ? Dados->ColunaOrigemAtual() : QString();
    // A row from CODPAG_AVULSO opens on this screen and needs nothing more; a row from CODCOMPRA
    // needs the OnAbrirCompra hook, so without it the button stays off.
    BitBtnDetalhes->setEnabled(origem == QLatin1String("CODPAG_AVULSO") ||
                               (origem == QLatin1String("CODCOMPRA") && bool(OnAbrirCompra)));
}

void Tfrmcontpagar::Button1Click() {
    MaskEdit1->clear();
    MaskEdit2->clear();
    // Clearing by code isn't typing, so the search is asked for explicitly, once for both boxes.
    Edit1Change();
}

// These are bookmarks, neither row numbers nor instalment ids. Convert them with RowOfBookmark, or
// move the query to them, before reading fields.
QList<int> Tfrmcontpagar::Selecao() const {
    return DBGrid1->Model()->SelectedBookmarks();
}

// Loads the record through Dados and then rolls back, so viewing it leaves no transaction open.
void Tfrmcontpagar::ConsultaVcto(int codPagAvulso, const QString& nf) {
    Dados->ConsultaVcto(codPagAvulso, nf);
    Dados->Conexao().Rollback();
}

// Only Enter on the grid is consumed. The focus cases do their work and still reach the base
// class, so the controls keep their normal focus handling.
bool Tfrmcontpagar::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == DBGrid1 && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        // With "Quitar" disabled, Enter is not taken and goes on to the grid as usual.
        if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && BitBtn1->isEnabled()) {
            BitBtn1Click();
            return true;
        }
    }
    if (evento->type() == QEvent::FocusIn) {
        // Entering a lookup of the search empties its choice; entering a search box of "Cadastro" empties it.
        for (TDBLookupComboBox* c : {DBLookupComboBoxDEPTO, DBLookupComboBoxCC, DBLookupComboBoxPC})
            if (objeto == c && c->KeyValue().isValid()) {
                // Reached only when something was chosen, so passing through an empty lookup costs
                // no search. ClearValue doesn't search by itself, hence the call after it.
                c->ClearValue();
                Edit1Change();
            }
        if (objeto == Edit2 || objeto == Edit4)
            static_cast<QLineEdit*>(objeto)->clear();
        if (objeto == DBLookupComboBox1)
            DBLookupComboBox1Enter();
    }
    if (evento->type() == QEvent::FocusOut) {
        if (objeto == Edit2)
            Edit2Exit();
        else if (objeto == Edit4)
            Edit4Exit();
        else if (objeto == DBEdit3)
            DBEdit3Exit();
    }
    return QWidget::eventFilter(objeto, evento);
}

void Tfrmcontpagar::BitBtn1Click() {
    TDBQuery& q = Dados->ZQuery1();
    const QList<int> selecao = Selecao();
    talvex::finance::QuitarSelecao(q, selecao, Dados->Conexao(), [&] {
        // The first selected row becomes current, which is the one AbrirQuitacao puts at the head
        // of its list. first() requires a non-empty selection, so the callback may run only with
        // at least one row.
        q.GotoBookmark(selecao.first());
        ConsultaVcto();
        if (AbrirQuitacao)
            AbrirQuitacao(*this);
    });
}

// Searches again only when the helper reports success; otherwise the list and its selection are
// left alone.
void Tfrmcontpagar::BitBtnEstornoClick() {
    if (talvex::finance::EstornarSelecao(Dados->ZQuery1(), Selecao(), [this] { Dados->Estornar(Usuario); }))
        Edit1Change();
}

void Tfrmcontpagar::BitBtnDetalhesClick() {
    TDBQuery& q = Dados->ZQuery1();
    if (!q.Active() || q.IsEmpty())
        return;
    // A purchase row belongs to another screen and goes out through the hook with its code; it
    // never falls through to the "Cadastro" tab.
    if (Dados->ColunaOrigemAtual() == QLatin1String("CODCOMPRA")) {
        if (OnAbrirCompra)
            OnAbrirCompra(q.FieldByName(QStringLiteral("CODCOMPRA")).AsInteger());
        return;
    }
    if (Dados->ColunaOrigemAtual() != QLatin1String("CODPAG_AVULSO"))
        return;
    // Switching the tab runs PageControl1Change before setCurrentWidget returns, and those steps
    // may move the list. The row is saved first and restored so that ConsultaVcto loads the one
    // the operator was on.
    const int linha = q.RecNo();
    PageControl1->setCurrentWidget(TabSheetAv);
    q.SetRecNo(linha);
    ConsultaVcto();
}

void Tfrmcontpagar::BitBtnCliClick() {
    TDBQuery& q = Dados->ZQuery1();
    if (q.Active() && !q.IsEmpty() && OnAbrirFornecedor)
        OnAbrirFornecedor(q.FieldByName(QStringLiteral("CODFORN_1")).AsInteger());
}

void Tfrmcontpagar::BitBtnPgtoDetClick() {
    // The count is handed over as a callback, so the helper decides if and when the cheques are
    // counted. On false no lookup opens.
    if (!talvex::finance::HaChequesNaSelecao(Selecao(), [this] { return Dados->QtdeCheques(); }))
        return;
    // The origin is taken from the current row with lcEmitido, the same side that
    // TfrmConsDetPagtoContPaga lists.
    TfrmConsDetPagtoContPaga consulta(
        Dados->Quitacao(),
        talvex::finance::OrigemDaLinha(Dados->ZQuery1(), talvex::finance::TLadoCheque::lcEmitido), this);
    consulta.exec();
}

// Tries the page receipt first and the receipt printer second; each helper gets its own radio
// button and the selection. A true result from the first ends the method, so the receipts aren't
// printed twice.
void Tfrmcontpagar::BitBtnCompClick() {
    const QList<int> selecao = Selecao();
    const bool pagina = talvex::finance::ImprimirRecibosNaPagina(selecao, RBJato, [&] {
        TDBQuery& lista = Dados->ZQuery1();
        // Read before the loop below moves the list, so it is the supplier of the row that was
        // current when printing began.
        const int fornecedor = lista.FieldByName(QStringLiteral("CODFORN_1")).AsInteger();
        QList<int> parcelas;
        for (int b : selecao) {
            // The instalment id is read from the current record, so the list must be moved to each
            // bookmark first.
            Dados->MoverPara(b);
            parcelas << lista.FieldByName(QStringLiteral("ID_VCTOCOMPRA")).AsInteger();
        }
        talvex::finance::ImprimirReciboPagina(Dados->Dados(), talvex::finance::OrigemReciboPagina::Pagamentos,
                                              parcelas, fornecedor);
    });
    if (pagina)
        return;
    if (talvex::finance::ImprimirRecibosNaTermica(
            selecao, RBTermica, m_impressoraRecibo, [&](TRUVePosPrinter& p) {
                Dados->ImprimirRecibos(p, selecao, EmpresaRecibo::DaEmpresa(Dados->Dados().ZQEmpresa),
                                       QDateTime::currentDateTime());
            }))
        Dados->Conexao().Rollback();
}

void Tfrmcontpagar::BitBtnRelClick() {
    // The list has one report: index 0.
    talvex::finance::RegistrarUsoLista(QStringLiteral("Pagamentos"), 0);
    // Tried before the page report; true means the statement went to the receipt printer and the
    // work is done.
    if (talvex::finance::ImprimirNaTermica(RBTermica, m_impressoraRecibo, [this](TRUVePosPrinter& p) {
            Dados->ImprimirExtratoPagamentos(p, Selecao(), EmpresaRecibo::DaEmpresa(Dados->Dados().ZQEmpresa),
                                             QDateTime::currentDateTime());
        }))
        return;
    // With the receipt printer chosen but nothing printed there, it stops instead of falling back
    // to the page report.
    if (RBTermica->isChecked() || !ImprimirRelatorio)
        return;
    // The report follows the boxes as they stand, as the list does after a search.
    LerControles();
    ImprimirRelatorio(*this, RadioGroupCons->checkedId());
}

// The signal gives only the new index, so the previous one is remembered in m_paginaAnterior.
// Going from 1 to 2 runs TabSheetDetHide and then TabSheetAvShow; page 0 has no steps. The numbers
// follow the addTab order in the constructor.
void Tfrmcontpagar::PageControl1Change(int pagina) {
    if (m_paginaAnterior == 1)
        TabSheetDetHide();
    else if (m_paginaAnterior == 2)
        TabSheetAvHide();
    if (pagina == 1)
        TabSheetDetShow();
    else if (pagina == 2)
        TabSheetAvShow();
    m_paginaAnterior = pagina;
}

void Tfrmcontpagar::TabSheetDetShow() {
    // A failure while loading is handled by TentarNaTela, so the rollback and the reset of the
    // buttons still happen.
    talvex::finance::TentarNaTela([this] { Dados->CarregarDetalhe(); });
    Dados->Conexao().Rollback();
    estadoDetalhe(false);
}

void Tfrmcontpagar::TabSheetDetHide() {
    Dados->FecharDetalhe();
}

// "Alterar" and "Salvar" are never enabled together, and the cheque navigator is locked while the
// instalment is being edited.
void Tfrmcontpagar::estadoDetalhe(bool editando) {
    BitBtnAlterarParc->setEnabled(!editando);
    BitBtnSalvarParc->setEnabled(editando);
    NavegadorCheques->setEnabled(!editando);
}

void Tfrmcontpagar::BitBtnAlterarParcClick() {
    // The record enters editing before the buttons change, so an exception here leaves them in the
    // viewing state.
    Dados->AlterarDetalhe();
    dblcFornecedor->setFocus();
    estadoDetalhe(true);
}

void Tfrmcontpagar::BitBtnSalvarParcClick() {
    talvex::fiscal::Ampulheta ampulheta;
    // On failure the buttons also stay as they are, so the operator can correct the fields and
    // save again.
    if (!talvex::finance::TentarNaTela([this] { Dados->SalvarDetalhe(Usuario); }))
        return; // the record stays in editing
    // Searches again so that the list and the totals show the saved values.
    Edit1Change();
    estadoDetalhe(false);
}
