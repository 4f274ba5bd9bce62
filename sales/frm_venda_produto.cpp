/*
 * Collects the filters for the report of sales by product and opens it. PesquisarProdutos rebuilds
 * the product query from the search box and the group and family lists, and the operator marks
 * rows in the product and CFOP grids. On the button, Filtros gathers the marks and the other
 * controls into one FiltrosVendaProduto, RelatorioVendaProduto is opened with it, and the result
 * goes to the viewer hook. Everything reads through dm's connection, so dm must exist before the
 * page is created.
 */
#include "sales/frm_venda_produto.h"

#include "data/tdm.h"
#include "fiscaltables/estados.h"
#include "fiscaltables/tela_comum.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_model.h"
#include "sales/venda_produto_relatorio.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using talvex::sales::FiltrosVendaProduto;

namespace {

// A combo of one table's rows, "(nenhum)" first.
void preencher(QComboBox* combo, const QString& sql, const QString& chave, const QString& texto) {
    combo->clear();
    // The first entry has an empty text and the key 0, which PesquisarProdutos takes as no filter,
    // since it tests for > 0.
    combo->addItem(QString(), 0);
    TDBQuery q(dm->ZConnectionDB.get());
    q.SQL.SetText(sql);
    q.Open();
    for (q.First(); !q.Eof(); q.Next())
        combo->addItem(q.FieldByName(texto).AsString(), q.FieldByName(chave).AsInteger());
}

} // namespace

TfrmVendaProduto::TfrmVendaProduto(QWidget* parent)
    : QWidget(parent), ZQProdutos(std::make_unique<TDBQuery>(dm->ZConnectionDB.get())),
      ZQCfop(std::make_unique<TDBQuery>(dm->ZConnectionDB.get())),
      dsProdutos(std::make_unique<TDataSource>(ZQProdutos.get())),
      dsCfop(std::make_unique<TDataSource>(ZQCfop.get())) {
    setObjectName(QStringLiteral("frmVendaProduto"));
    setWindowTitle(QStringLiteral("Relatório de Vendas por Produto"));
    auto* raiz = new QVBoxLayout(this);

    auto* listas = new QHBoxLayout;
    auto* colProd = new QVBoxLayout;
    colProd->addWidget(new QLabel(QStringLiteral("Selecione o(s) produto(s):")));
    dbgProdutos = new TDBGrid;
    dbgProdutos->setObjectName(QStringLiteral("dbgProdutos"));
    dbgProdutos->SetDataSource(dsProdutos.get());
    // The rows marked here are what Filtros turns into the report's product codes.
    dbgProdutos->SetMultiSelect(true);
    dbgProdutos->SetReadOnly(true);
    dbgProdutos->Model()->SetColumns({{QStringLiteral("CODPROD"), QStringLiteral("Cód. Prod.")},
                                      {QStringLiteral("DESCRICAO"), QStringLiteral("Produtos")},
                                      {QStringLiteral("GRUPO"), QStringLiteral("Grupo")},
                                      {QStringLiteral("FAMILIA"), QStringLiteral("Família")}});
    colProd->addWidget(dbgProdutos);
    listas->addLayout(colProd, 3);
    auto* colCfop = new QVBoxLayout;
    colCfop->addWidget(new QLabel(QStringLiteral("Selecione o(s) CFOP(s):")));
    dbgCfop = new TDBGrid;
    dbgCfop->setObjectName(QStringLiteral("dbgCfop"));
    dbgCfop->SetDataSource(dsCfop.get());
    dbgCfop->SetMultiSelect(true);
    dbgCfop->SetReadOnly(true);
    dbgCfop->Model()->SetColumns({{QStringLiteral("NUMCFOP"), QStringLiteral("CFOP")},
                                  {QStringLiteral("DESCRICAO"), QStringLiteral("Natureza da Operação")}});
    colCfop->addWidget(dbgCfop);
    listas->addLayout(colCfop, 2);
    raiz->addLayout(listas, 1);

    auto* consulta = new QGroupBox(QStringLiteral("Filtros de Consulta"));
    auto* linhaConsulta = new QHBoxLayout(consulta);
    rbCodigo = new QRadioButton(QStringLiteral("&Código Produto"));
    rbDescricao = new QRadioButton(QStringLiteral("&Descrição Produto"));
    // Checked before the first search, so the page opens with a search by description.
    rbDescricao->setChecked(true);
    linhaConsulta->addWidget(rbCodigo);
    linhaConsulta->addWidget(rbDescricao);
    linhaConsulta->addWidget(new QLabel(QStringLiteral("Informe o Código / Descrição do Produto: ")));
    edtProduto = new QLineEdit;
    edtProduto->setObjectName(QStringLiteral("edtProduto"));
    talvex::fiscal::Maiusculas(edtProduto);
    // Lets eventFilter run the search by code when the box loses focus.
    edtProduto->installEventFilter(this);
    linhaConsulta->addWidget(edtProduto, 1);
    raiz->addWidget(consulta);

    auto* form = new QFormLayout;
    dtInicial = new QDateEdit(QDate::currentDate());
    dtFinal = new QDateEdit(QDate::currentDate());
    for (QDateEdit* d : {dtInicial, dtFinal}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    }
    form->addRow(QStringLiteral("Data inicial:"), dtInicial);
    form->addRow(QStringLiteral("Data final:"), dtFinal);
    cbxCliente = new QComboBox;
    cbxCliente->setObjectName(QStringLiteral("cbxCliente"));
    cbxCliente->installEventFilter(this);
    cbxGrupo = new QComboBox;
    cbxFamilia = new QComboBox;
    form->addRow(QStringLiteral("Cliente:"), cbxCliente);
    form->addRow(QStringLiteral("Grupo:"), cbxGrupo);
    form->addRow(QStringLiteral("Família:"), cbxFamilia);
    cbxClassificacao = new QComboBox;
    // Filtros goes by position: index 1 is the issue date and anything else the exit date.
    // Reordering the entries here would change what is asked for without any error.
    cbxClassificacao->addItems({QStringLiteral("Data de Saída"), QStringLiteral("Data de Emissão DFe")});
    cbxOrdenacao = new QComboBox;
    // Read by position too: index 1 sorts by document number and anything else by description.
    cbxOrdenacao->addItems({QStringLiteral("Descrição do Produto"), QStringLiteral("Nº DFe")});
    form->addRow(QStringLiteral("Classificação:"), cbxClassificacao);
    form->addRow(QStringLiteral("Ordenação:"), cbxOrdenacao);
    raiz->addLayout(form);

    auto* opcoes = new QHBoxLayout;
    chkFinanceiro = new QCheckBox(QStringLiteral("&Financeiro Efetivado"));
    chkFinanceiro->setTristate(true);
    // Starts in the third state, which Filtros passes on as Indefinido, distinct from both checked
    // and unchecked.
    chkFinanceiro->setCheckState(Qt::PartiallyChecked);
    chkDFe = new QCheckBox(QStringLiteral("&NF/CF Emitida"));
    chkMonofasicos = new QCheckBox(QStringLiteral("Monofásicos"));
    chkOcultarServicos = new QCheckBox(QStringLiteral("Ocultar Serviços"));
    chkConsumoMesas = new QCheckBox(QStringLiteral("Consumo de Mesas"));
    for (QCheckBox* c : {chkFinanceiro, chkDFe, chkMonofasicos, chkOcultarServicos, chkConsumoMesas})
        opcoes->addWidget(c);
    btnRelatorio = new QPushButton(QStringLiteral("&Relatório"));
    btnRelatorio->setObjectName(QStringLiteral("btnRelatorio"));
    opcoes->addWidget(btnRelatorio);
    raiz->addLayout(opcoes);

    // The lists are filled before the signals are connected below, so filling them starts no
    // search, and before PesquisarProdutos, which reads their current keys.
    preencher(cbxCliente, QStringLiteral(R"(select "CODCLI", "RAZAOSOC" from "CADCLI" order by "RAZAOSOC")"),
              QStringLiteral("CODCLI"), QStringLiteral("RAZAOSOC"));
    preencher(cbxGrupo,
              QStringLiteral(R"(select "CODGRUPO", "DESCRICAO" from "CADGRUPO" order by "DESCRICAO")"),
              QStringLiteral("CODGRUPO"), QStringLiteral("DESCRICAO"));
    preencher(cbxFamilia,
              QStringLiteral(R"(select "CODFAMILIA", "DESCRICAO" from "CADFAMILIA" order by "DESCRICAO")"),
              QStringLiteral("CODFAMILIA"), QStringLiteral("DESCRICAO"));
    ZQCfop->SQL.SetText(QStringLiteral(R"(select "NUMCFOP", "DESCRICAO" from "CADCFOP" order by "NUMCFOP")"));
    ZQCfop->Open();
    PesquisarProdutos();

    // A description is searched at each change of the text. A code waits until the box is left, so
    // a half-typed code is not looked up.
    connect(edtProduto, &QLineEdit::textChanged, this, [this] {
        if (rbDescricao->isChecked())
            PesquisarProdutos();
    });
    // Only the search by description uses the group and family, so a change in them does not
    // repeat a search by code.
    for (QComboBox* c : {cbxGrupo, cbxFamilia})
        connect(c, &QComboBox::currentIndexChanged, this, [this] {
            if (rbDescricao->isChecked())
                PesquisarProdutos();
        });
    connect(btnRelatorio, &QPushButton::clicked, this, [this] { btnRelatorioClick(); });
}

TfrmVendaProduto::~TfrmVendaProduto() = default;

void TfrmVendaProduto::PesquisarProdutos() {
    // The left joins keep products that have no group or no family. The text ends in an open
    // "where", so one of the two conditions below must always be added.
    QString sql =
        QStringLiteral(R"(select p.*, g."DESCRICAO" as "GRUPO", f."DESCRICAO" as "FAMILIA" )"
                       R"(from public."CADPROD" p left join "CADGRUPO" g on g."CODGRUPO" = p."CODGRUPO" )"
                       R"(left join "CADFAMILIA" f on f."CODFAMILIA" = p."CODFAMILIA" where )");
    const int grupo = cbxGrupo->currentData().toInt(), familia = cbxFamilia->currentData().toInt();
    // With the code option chosen but the box empty, this is false and the search goes by
    // description, group and family included.
    const bool porCodigo = rbCodigo->isChecked() && !edtProduto->text().trimmed().isEmpty();
    bool okCodigo = false;
    // toInt gives 0 on failure, so okCodigo is needed to tell a typed 0 from text that is not a
    // number.
    const int codigo = edtProduto->text().trimmed().toInt(&okCodigo);
    if (porCodigo)
        sql += QStringLiteral(R"(p."CODPROD" = :P1)");
    else
        sql += QStringLiteral(R"(Upper(p."DESCRICAO") Like Upper(:P1) escape '\')");
    // The same tests are repeated where the parameters are set below. Keep the two in step, or a
    // parameter would be left without a value or set without being in the text.
    if (!porCodigo && grupo > 0)
        sql += QStringLiteral(R"( and p."CODGRUPO" = :codGrupo)");
    if (!porCodigo && familia > 0)
        sql += QStringLiteral(R"( and p."CODFAMILIA" = :codFamilia)");
    sql += QStringLiteral(R"( order by p."DESCRICAO")");
    // Closed before the text is replaced; the parameters can be set only after that, because their
    // names come from the new text.
    ZQProdutos->Close();
    ZQProdutos->SQL.SetText(sql);
    // Text that is not a number, such as "12A", is searched as code -1 and not as the 0 that toInt
    // returned.
    if (porCodigo)
        ZQProdutos->ParamByName(QStringLiteral("P1")).SetAsInteger(okCodigo ? codigo : -1);
    else
        ZQProdutos->ParamByName(QStringLiteral("P1"))
            .SetAsString(talvex::fiscal::PadraoContem(edtProduto->text()));
    if (!porCodigo && grupo > 0)
        ZQProdutos->ParamByName(QStringLiteral("codGrupo")).SetAsInteger(grupo);
    if (!porCodigo && familia > 0)
        ZQProdutos->ParamByName(QStringLiteral("codFamilia")).SetAsInteger(familia);
    ZQProdutos->Open();
}

bool TfrmVendaProduto::eventFilter(QObject* watched, QEvent* event) {
    // There is no return here, so the box still gets its focus event through the base class.
    if (watched == edtProduto && event->type() == QEvent::FocusOut && rbCodigo->isChecked())
        PesquisarProdutos();
    if (watched == cbxCliente && event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        // Ctrl+L goes back to the empty first entry, which clears the customer filter. The key is
        // consumed so that the list does not also take the letter as a search for a name.
        if (k->key() == Qt::Key_L && (k->modifiers() & Qt::ControlModifier)) {
            cbxCliente->setCurrentIndex(0);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

FiltrosVendaProduto TfrmVendaProduto::Filtros() const {
    FiltrosVendaProduto f;
    f.DataInicial = dtInicial->date();
    f.DataFinal = dtFinal->date();
    f.Classificacao = cbxClassificacao->currentIndex() == 1
                          ? FiltrosVendaProduto::TipoClassificacao::DataEmissaoDFe
                          : FiltrosVendaProduto::TipoClassificacao::DataSaida;
    f.Ordenacao = cbxOrdenacao->currentIndex() == 1 ? FiltrosVendaProduto::TipoOrdenacao::NumeroDFe
                                                    : FiltrosVendaProduto::TipoOrdenacao::DescricaoProduto;
    // Reading the marked rows moves the query's cursor, so its position is kept here and put back
    // after the loop. The operator's current row therefore stays the same although the method is
    // const.
    const int atual = ZQProdutos->RecNo();
    for (int b : dbgProdutos->Model()->SelectedBookmarks())
        if (ZQProdutos->GotoBookmark(b))
            f.Produtos << ZQProdutos->FieldByName(QStringLiteral("CODPROD")).AsInteger();
    // A position of 0 or less means there was no current record to go back to.
    if (atual > 0)
        ZQProdutos->SetRecNo(atual);
    const int atualCfop = ZQCfop->RecNo();
    // Works like the product loop: a mark whose row can no longer be found is skipped, and with no
    // marks the list stays empty. CFOPs are taken as text, product codes as integers.
    for (int b : dbgCfop->Model()->SelectedBookmarks())
        if (ZQCfop->GotoBookmark(b))
            f.Cfops << ZQCfop->FieldByName(QStringLiteral("NUMCFOP")).AsString();
    if (atualCfop > 0)
        ZQCfop->SetRecNo(atualCfop);
    // The search text and the group and family keys are passed on even when products are marked;
    // the text goes as typed, without the trimming done for a code search.
    f.Texto = edtProduto->text();
    f.CodCli = cbxCliente->currentData().toInt();
    f.CodGrupo = cbxGrupo->currentData().toInt();
    f.CodFamilia = cbxFamilia->currentData().toInt();
    // All three states are kept apart: a plain isChecked would merge the undefined state with the
    // checked one, as Qt reports true for any state but unchecked.
    f.FinanceiroEfetivado =
        chkFinanceiro->checkState() == Qt::Checked     ? FiltrosVendaProduto::TriEstado::Marcado
        : chkFinanceiro->checkState() == Qt::Unchecked ? FiltrosVendaProduto::TriEstado::Desmarcado
                                                       : FiltrosVendaProduto::TriEstado::Indefinido;
    f.DFeEmitido = chkDFe->isChecked();
    f.Monofasicos = chkMonofasicos->isChecked();
    f.OcultarServicos = chkOcultarServicos->isChecked();
    f.ConsumoMesas = chkConsumoMesas->isChecked();
    return f;
}

void TfrmVendaProduto::btnRelatorioClick() {
    talvex::fiscal::Tentar(QString(), [this] {
        // Lives until the end of the lambda, so it covers opening the report as well as the two
        // hook calls.
        talvex::fiscal::Ampulheta ampulheta;
        // Built in a local variable and moved to Relatorio only after Abrir has returned. If
        // opening throws, the report from the previous run stays in place.
        auto rel = std::make_unique<talvex::sales::RelatorioVendaProduto>(*dm->ZConnectionDB);
        rel->Abrir(Filtros());
        Relatorio = std::move(rel);
        // Both hooks are optional and are tested before the call; with no viewer set, the report
        // is still opened and kept in Relatorio.
        if (talvex::sales::OnEventoUso)
            talvex::sales::OnEventoUso(QStringLiteral("Relatório"), QStringLiteral("Imprimir"),
                                       QStringLiteral("Vendas por Produto"));
        // The viewer gets a reference to the report the page holds, and the next successful run
        // replaces that report.
        if (talvex::sales::OnVisualizarVendaProduto)
            talvex::sales::OnVisualizarVendaProduto(*Relatorio);
    });
}
