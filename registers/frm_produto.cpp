#include "registers/frm_produto.h"

#include "data/tdm.h"
#include "platform/base/dialogs.h"
#include "platform/db/connection.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/db_controls.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_model.h"
#include "platform/ui/frame_btns_crud.h"
#include "registers/dao_produto.h"
#include "registers/produto_composicao.h"
#include "registers/produto_dados.h"
#include "registers/produto_precos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using talvex::registers::ConfigProduto;
using talvex::registers::ERegistroProduto;
using talvex::registers::FiltroImportar;
using talvex::registers::FiltroInativos;
using talvex::registers::OrdenacaoProduto;
using talvex::registers::PrecosProduto;

namespace {

QString fpS(const char* texto) {
    return QString::fromUtf8(texto);
}

talvex::registers::SessaoBanco fpSessaoDoModulo() {
    const TDBConnection& db = *dm->ZConnectionDB;
    return {db.Database, db.HostName, db.User, db.Password, db.Port};
}

ConfigProduto fpConfigDoModulo() {
    return dm && dm->ZQEmpresa ? ConfigProduto::DaEmpresa(*dm->ZQEmpresa) : ConfigProduto();
}

QCheckBox* fpMarcador(QWidget* pai, const char* texto, const char* nome, bool marcado = false) {
    auto* c = new QCheckBox(fpS(texto), pai);
    c->setObjectName(QString::fromLatin1(nome));
    c->setChecked(marcado);
    return c;
}

// Typed search texts are kept in upper case.
void fpMaiusculas(QLineEdit* e) {
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
        if (t != t.toUpper()) {
            const int pos = e->cursorPosition();
            e->setText(t.toUpper());
            e->setCursorPosition(pos);
        }
    });
}

QLineEdit* fpRotulado(QWidget* pai, QBoxLayout* linha, const char* rotulo, const char* nome) {
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    linha->addWidget(new QLabel(fpS(rotulo), pai));
    linha->addWidget(e);
    return e;
}

// A masked field holding only the mask's literals is blank.
QString fpDigitado(const QLineEdit* e) {
    return e->text().contains(QRegularExpression(QStringLiteral("[0-9A-Za-z]"))) ? e->text() : QString();
}

} // namespace

TFrmProduto::TFrmProduto(QWidget* parent) : TFrmProduto(fpSessaoDoModulo(), fpConfigDoModulo(), parent) {}

TFrmProduto::TFrmProduto(const talvex::registers::SessaoBanco& sessao, const ConfigProduto& config,
                         QWidget* parent)
    : QWidget(parent), Dados(std::make_unique<talvex::registers::ProdutoDados>(sessao, Edicao, config)) {
    setObjectName(QStringLiteral("FrmProduto"));
    setWindowTitle(QStringLiteral("Produtos"));
    Composicao = std::make_unique<talvex::registers::ComposicaoDados>(*Dados);
    try {
        Dados->AbrirListas();
    } catch (const std::exception& e) {
        erro(e); // the register opens with the lists it could read
    }
    criar();
    ConfigurarTela();
}

TFrmProduto::~TFrmProduto() {
    // Nothing of the screen is told of the data's last changes; the editors and grids let go of the data
    // sources before the data goes.
    for (TDataSource* d : {Dados->DSProduto.get(), Composicao->DSProdutoComposicao.get(),
                           Composicao->DSProdutoSubComposicao.get()}) {
        d->OnStateChange = nullptr;
        d->OnDataChange = nullptr;
    }
    const auto filhos = findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget* w : filhos)
        delete w;
    Composicao.reset();
    Dados.reset();
}

void TFrmProduto::criar() {
    auto* raiz = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    raiz->addWidget(PageControl1);
    tsConsulta = paginaConsulta();
    PageControl1->addTab(tsConsulta, QStringLiteral("Consulta"));
    tsCadastro = paginaCadastro();
    PageControl1->addTab(tsCadastro, QStringLiteral("Cadastro"));
    connect(PageControl1, &QTabWidget::currentChanged, this, &TFrmProduto::aoTrocarPagina);

    Dados->DSProduto->OnStateChange = [this](TDataSource&) { estadoRegistro(); };
    Dados->DSProduto->OnDataChange = [this](TDataSource&, TField*) {
        // The sale prices under the minimum are painted red.
        if (gbValoresCustoVenda && Dados->Config.LayoutPreco == TLayoutPrecoProduto::lppCustoCaixa)
            for (int i = 1; i <= 6; ++i) {
                const QString coluna = i == 1 ? QStringLiteral("VALORF") : QStringLiteral("VALORF%1").arg(i);
                if (QWidget* w = Campo(QStringLiteral("cxa") + coluna))
                    w->setStyleSheet(Dados->Precos->AbaixoDoMinimo(Dados->Produto(), coluna)
                                         ? QStringLiteral("background-color: red;")
                                         : QString());
            }
        if (lblTotal)
            lblTotal->setText(QStringLiteral("Registros: %1 de %2")
                                  .arg(Dados->Produto().Active() ? Dados->Produto().RecordCount() : 0)
                                  .arg(Dados->FRegistroTotal));
    };
}

QWidget* TFrmProduto::registrar(QWidget* w, const QString& nome) {
    w->setObjectName(nome);
    Campos.insert(nome, w);
    return w;
}

// --- "Consulta" -----------------------------------------------------------------------------------------

QWidget* TFrmProduto::paginaConsulta() {
    auto* pagina = new QWidget;
    auto* v = new QVBoxLayout(pagina);
    auto* filtros = new QGridLayout;
    v->addLayout(filtros);
    const auto linhaEdit = [&](const char* nome) {
        auto* e = new QLineEdit(pagina);
        e->setObjectName(QString::fromLatin1(nome));
        fpMaiusculas(e);
        return e;
    };
    const auto lista = [&](const char* nome, const QStringList& itens, int padrao) {
        auto* c = new QComboBox(pagina);
        c->setObjectName(QString::fromLatin1(nome));
        c->addItems(itens);
        c->setCurrentIndex(padrao);
        return c;
    };
    edtPesquisar = linhaEdit("edtPesquisar");
    cbxOrdenacao = lista("cbxOrdenacao",
                         {fpS("Descrição do Produto"), fpS("Código de Barra"), fpS("Código Produto"),
                          fpS("Valor Venda - Maior"), fpS("Valor Venda - Menor")},
                         -1);
    cbxInativos = lista("cbxInativos", {fpS("SIM"), fpS("NÃO"), fpS("TODOS")}, 1);
    cbxImportarNet = lista("cbxImportarNet", {fpS("Sim"), fpS("Não"), fpS("Todos")}, 2);
    cbxGrupo = lista("cbxGrupo", {}, -1);
    cbxFamilia = lista("cbxFamilia", {}, -1);
    cbxClasse = lista("cbxClasse", {}, -1);
    cbxSubClasse = lista("cbxSubClasse", {}, -1);
    cbxUF = lista("cbxUF", talvex::registers::EstadosProduto(), 0);
    cbxUF->setEditable(true);
    edtReferencia = linhaEdit("edtReferencia");
    edtComplemento = linhaEdit("edtComplemento");
    edtNCM = linhaEdit("edtNCM");
    edtCFOP = linhaEdit("edtCFOP");
    chkIncidencia = fpMarcador(pagina, "Incidência", "chkIncidencia", true);
    chkSomenteCodigo = fpMarcador(pagina, "Somente Código", "chkSomenteCodigo");
    chkSomenteEstoque = fpMarcador(pagina, "Somente &Estoque", "chkSomenteEstoque");
    chkSomenteEstoqueContabil = fpMarcador(pagina, "&Somente Estoque Contábil", "chkSomenteEstoqueContabil");
    chkSomenteEstoqueMinimo = fpMarcador(pagina, "&Somente Estoque Mínimo", "chkSomenteEstoqueMinimo");
    chkControlarEstoque = fpMarcador(pagina, "Controlar Esto&que", "chkControlarEstoque");
    chkMonofasicos = fpMarcador(pagina, "Monofásicos", "chkMonofasicos");
    chkSomenteKG = fpMarcador(pagina, "Somente unidade KG", "chkSomenteKG");
    chkOcultarCustos = fpMarcador(pagina, "&Ocultar Custos", "chkOcultarCustos");
    chkExibirCusto = fpMarcador(pagina, "Exibir &Custo", "chkExibirCusto", true);
    chkAlteracaoProdutos = fpMarcador(pagina, "Alteração de Produtos", "chkAlteracaoProdutos");
    lblUF = new QLabel(QStringLiteral("UF:"), pagina);
    lblTotal = new QLabel(pagina);
    lblTotal->setObjectName(QStringLiteral("lblTotal"));

    int col = 0;
    const auto rotulado = [&](int linha, const char* rotulo, QWidget* w, int largura = 1) {
        auto* l = new QLabel(fpS(rotulo), pagina);
        l->setBuddy(w);
        filtros->addWidget(l, linha, col++);
        filtros->addWidget(w, linha, col, 1, largura);
        col += largura;
    };
    rotulado(0, "Pesquisar:", edtPesquisar, 5);
    rotulado(0, "Selecione a Ordenação:", cbxOrdenacao);
    col = 0;
    rotulado(1, "Inativos", cbxInativos);
    rotulado(1, "Importar Net", cbxImportarNet);
    rotulado(1, "Grupo:", cbxGrupo);
    rotulado(1, "Família:", cbxFamilia);
    col = 0;
    rotulado(2, "Classe:", cbxClasse);
    rotulado(2, "Sub-Classe:", cbxSubClasse);
    rotulado(2, "Referência:", edtReferencia);
    rotulado(2, "Complemento:", edtComplemento);
    col = 0;
    rotulado(3, "NCM:", edtNCM);
    rotulado(3, "CFOP:", edtCFOP);
    filtros->addWidget(lblUF, 3, col++);
    filtros->addWidget(cbxUF, 3, col++);
    auto* marcas = new QHBoxLayout;
    for (QCheckBox* c : {chkIncidencia, chkSomenteCodigo, chkSomenteEstoque, chkSomenteEstoqueContabil,
                         chkSomenteEstoqueMinimo, chkControlarEstoque, chkMonofasicos, chkSomenteKG,
                         chkOcultarCustos, chkExibirCusto, chkAlteracaoProdutos})
        marcas->addWidget(c);
    marcas->addStretch(1);
    marcas->addWidget(lblTotal);
    v->addLayout(marcas);

    dbgProdutos = new TDBGrid(pagina);
    dbgProdutos->setObjectName(QStringLiteral("dbgProdutos"));
    dbgProdutos->SetDataSource(Dados->DSProduto.get());
    dbgProdutos->SetReadOnly(true);
    dbgProdutos->SetMultiSelect(true);
    dbgProdutos->installEventFilter(this);
    v->addWidget(dbgProdutos, 1);
    // Stripes on even records; stock at or below its minimum purple, at or below zero red.
    dbgProdutos->Model()->OnRowColors = [this](int row, QColor& fundo, QColor& texto) {
        if (Dados->Config.ListaSimplificada)
            return;
        const TDBQuery& p = Dados->Produto();
        if (row % 2 == 1 && !dbgProdutos->Model()->IsRowSelected(row))
            fundo = QColor(0xD7, 0xE4, 0xF2);
        if (!p.ValueAt(row, QStringLiteral("CONTROLA_ESTOQUE")).toBool())
            return;
        const double estoque = p.ValueAt(row, QStringLiteral("ESTOQUE")).toDouble();
        const double minimo = p.ValueAt(row, QStringLiteral("ESTOQUEMIN")).toDouble();
        texto = estoque <= 0        ? QColor(Qt::red)
                : estoque <= minimo ? QColor(0x80, 0x00, 0x80)
                                    : QColor(Qt::black);
    };

    PageControlRodape = new QTabWidget(pagina);
    PageControlRodape->setObjectName(QStringLiteral("PageControlRodape"));
    v->addWidget(PageControlRodape);
    tsEntradas = new QWidget;
    {
        auto* l = new QVBoxLayout(tsEntradas);
        gbEntradas = new QGroupBox(tsEntradas);
        auto* gl = new QVBoxLayout(gbEntradas);
        dbgEntradas = new TDBGrid(gbEntradas);
        dbgEntradas->setObjectName(QStringLiteral("dbgEntradas"));
        dbgEntradas->SetReadOnly(true);
        dbgEntradas->SetDataSource(Dados->DSCompra.get());
        dbgEntradas->Model()->SetColumns({{fpS("CODCOMPRA"), fpS("C. Compra")},
                                          {fpS("RAZAOSOC"), fpS("Razão Social do Fornecedor")},
                                          {fpS("QTDE"), fpS("Qtde")},
                                          {fpS("vCUSTO"), fpS("Valor Custo")},
                                          {fpS("vIPI"), fpS("Valor IPI")},
                                          {fpS("vST"), fpS("Valor ST")},
                                          {fpS("vCUSTO_MEDIO_REAL"), fpS("Custo M R")},
                                          {fpS("vTOTAL_ITEM"), fpS("Total Custo")},
                                          {fpS("DATA"), fpS("Data Entrada")},
                                          {fpS("NF"), fpS("Nº DOC/NF")},
                                          {fpS("DATANF"), fpS("Emissão DOC/NF")}});
        gl->addWidget(dbgEntradas);
        l->addWidget(gbEntradas);
    }
    PageControlRodape->addTab(tsEntradas, QStringLiteral("Entradas"));
    {
        auto* adicionais = new QWidget;
        auto* l = new QVBoxLayout(adicionais);
        l->addWidget(new QLabel(fpS("Veículos Aplicados:"), adicionais));
        auto* memo = new TDBMemo(adicionais);
        memo->setObjectName(QStringLiteral("memVeiculosAplicados"));
        memo->SetDataSource(Dados->DSProduto.get());
        memo->SetDataField(QStringLiteral("VEICULOS_APLICADOS"));
        l->addWidget(memo);
        PageControlRodape->addTab(adicionais, QStringLiteral("Dados Adicionais"));
    }
    tsAlteracoesUF = new QWidget;
    {
        auto* g = new QGroupBox(fpS("Adicionar/Subtrair Percentual nos Valores de Venda"), tsAlteracoesUF);
        auto* gl = new QHBoxLayout(g);
        edtPercRevenda = fpRotulado(g, gl, "(%) Revenda:", "edtPercRevenda");
        edtPercRevProm = fpRotulado(g, gl, "(%) Rev. Prom.:", "edtPercRevProm");
        edtPercConsumo = fpRotulado(g, gl, "(%) Consumo:", "edtPercConsumo");
        edtPercConsProm = fpRotulado(g, gl, "(%) Cons. Prom.:", "edtPercConsProm");
        btnAplicarPercentual = new QPushButton(fpS("&Aplicar (%)..."), g);
        btnAplicarPercentual->setObjectName(QStringLiteral("btnAplicarPercentual"));
        gl->addWidget(btnAplicarPercentual);
        (new QVBoxLayout(tsAlteracoesUF))->addWidget(g);
    }
    PageControlRodape->addTab(tsAlteracoesUF, QStringLiteral("Alterações de Valores"));
    tsAlteracoes = new QWidget;
    {
        auto* gl = new QHBoxLayout(tsAlteracoes);
        edtPercCusto = fpRotulado(tsAlteracoes, gl, "% Custo", "edtPercCusto");
        edtPercVista = fpRotulado(tsAlteracoes, gl, "% Venda Vista", "edtPercVista");
        edtPercPrazo = fpRotulado(tsAlteracoes, gl, "% Venda Prazo", "edtPercPrazo");
        edtAltCSOSN = fpRotulado(tsAlteracoes, gl, "CSOSN:", "edtAltCSOSN");
        edtAltCSOSN->setMaxLength(3);
        edtAltNCM = fpRotulado(tsAlteracoes, gl, "NCM:", "edtAltNCM");
        edtAltNCM->setMaxLength(8);
        edtAltCFOP = fpRotulado(tsAlteracoes, gl, "CFOP:", "edtAltCFOP");
        edtAltCFOP->setInputMask(QStringLiteral("9.999"));
        edtAltUnidade = fpRotulado(tsAlteracoes, gl, "Unidade:", "edtAltUnidade");
        edtAltUnidade->setMaxLength(2);
        fpMaiusculas(edtAltUnidade);
        btnAplicar = new QPushButton(fpS("&Aplicar..."), tsAlteracoes);
        btnAplicar->setObjectName(QStringLiteral("btnAplicar"));
        gl->addWidget(btnAplicar);
    }
    PageControlRodape->addTab(tsAlteracoes, QStringLiteral("Alterações de Valores"));

    // Every filter searches again from the first page.
    const auto pesquisar = [this] { PesquisarProdutos(); };
    for (QLineEdit* e : {edtPesquisar, edtReferencia, edtComplemento, edtNCM, edtCFOP})
        connect(e, &QLineEdit::textChanged, this, pesquisar);
    for (QComboBox* c :
         {cbxOrdenacao, cbxInativos, cbxImportarNet, cbxGrupo, cbxFamilia, cbxClasse, cbxSubClasse})
        connect(c, &QComboBox::currentIndexChanged, this, pesquisar);
    for (QCheckBox* c : {chkIncidencia, chkSomenteCodigo, chkSomenteEstoque, chkSomenteEstoqueContabil,
                         chkSomenteEstoqueMinimo, chkControlarEstoque, chkMonofasicos, chkSomenteKG})
        connect(c, &QCheckBox::clicked, this, pesquisar);
    // Entering a classification list clears its choice.
    for (QComboBox* c : {cbxGrupo, cbxFamilia, cbxClasse, cbxSubClasse})
        c->installEventFilter(this);
    connect(cbxUF, &QComboBox::currentTextChanged, this, [this] { SelecionarUF(); });
    connect(chkExibirCusto, &QCheckBox::toggled, this, [this] { colunasLista(); });
    connect(chkAlteracaoProdutos, &QCheckBox::toggled, this, [this](bool editar) {
        editarNaLista(editar);
        dbgProdutos->SetMultiSelect(!editar);
    });
    connect(btnAplicarPercentual, &QPushButton::clicked, this, &TFrmProduto::AplicarPercentualClick);
    connect(btnAplicar, &QPushButton::clicked, this, &TFrmProduto::AplicarClick);
    connect(dbgProdutos, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex&) { AbrirCadastro(); });
    connect(dbgProdutos, &QAbstractItemView::clicked, this, [this](const QModelIndex& i) {
        // While the list may be edited, a click in "Importa Col. 2 e 3" flips it and saves the row.
        if (!dbgProdutos->Model()->ReadOnly && i.isValid() &&
            dbgProdutos->Model()->Columns().value(i.column()).FieldName ==
                QLatin1String("IMPORTA_VALOR_2_3")) {
            TDBQuery& p = Dados->Produto();
            try {
                p.Edit();
                TField& f = p.FieldByName(QStringLiteral("IMPORTA_VALOR_2_3"));
                f.SetAsBoolean(!f.AsBoolean());
                p.Post();
                Dados->Conexao().Commit();
            } catch (const ERUVeException& e) {
                if (p.State() != TDataSetState::dsBrowse)
                    p.Cancel();
                Dados->Conexao().Rollback();
                ShowMessage(e.Message());
            }
        }
        Dados->CarregarHistoricoEntradas();
    });
    connect(dbgProdutos->Model(), &TDataSetModel::EditError, this, [](const QString& m) { ShowMessage(m); });
    preencherFiltros();
    return pagina;
}

void TFrmProduto::preencherFiltros() {
    const auto encher = [](QComboBox* c, TDBQuery& q, const char* chave) {
        const QSignalBlocker bloqueio(c);
        c->clear();
        c->addItem(QString(), 0);
        for (q.First(); !q.Eof(); q.Next())
            c->addItem(q.FieldByName(QStringLiteral("DESCRICAO")).AsString(),
                       q.FieldByName(QString::fromLatin1(chave)).AsInteger());
        c->setCurrentIndex(-1);
    };
    encher(cbxGrupo, Dados->Grupos(), "CODGRUPO");
    encher(cbxFamilia, *Dados->FQFamilia->GetQuery(), "CODFAMILIA");
    encher(cbxClasse, *Dados->FQClasse->GetQuery(), "CODCLASSE");
    encher(cbxSubClasse, *Dados->FQSubClasse->GetQuery(), "CODSUBCLASSE");
    Dados->Grupos().First();
}

void TFrmProduto::colunasLista() {
    const ConfigProduto& c = Dados->Config;
    const bool porUF = c.LayoutPreco == TLayoutPrecoProduto::lppPorUF;
    QList<TDBGridColumn> colunas = {{fpS("DESCRICAO"), fpS("Descrição do Produto")},
                                    {fpS("CODPROD"), fpS("Cód./Ref.")},
                                    {fpS("UNIDADE"), fpS("Un.")},
                                    {fpS("VALORF"), porUF ? fpS("Valor Revenda") : fpS("Valor Vista")},
                                    {fpS("VALORFV"), porUF ? fpS("Valor Rev. CX") : fpS("Valor Prazo")},
                                    {fpS("VALOR_CONS_P"), fpS("Valor Promoc.")},
                                    {c.ListaSimplificada ? fpS("VALOR") : fpS("VALOR_CUSTO_MEDIO"),
                                     c.ListaSimplificada ? fpS("Valor Custo") : fpS("Custo Médio")},
                                    {fpS("VALOR_CUSTO_REAL"), fpS("Custo M R")},
                                    {fpS("PERCENT_LUCRO_MIN"), fpS("Marg %")},
                                    {fpS("ESTOQUE"), fpS("Est Atual")},
                                    {fpS("ESTOQUEMIN"), fpS("Estoq. Mín.")},
                                    {fpS("ESTOQUE_CONT"), fpS("Est Contábil")},
                                    {fpS("NUMCFOP"), fpS("CFOP")},
                                    {fpS("ST"), fpS("CSOSN")},
                                    {fpS("NCM"), fpS("NCM")},
                                    {fpS("COMPLEMENTO"), fpS("Complemento")},
                                    {fpS("COD_BARRA"), fpS("Cód. Barra")},
                                    {fpS("QTDE_VOL"), fpS("Qtde CX")},
                                    {fpS("IMPORTA_VALOR_2_3"), fpS("Importa Col. 2 e 3")},
                                    {fpS("PORCENTCOMISSAO"), fpS("Vendedor %")},
                                    {fpS("P_COMISSAO_SUB"), fpS("Subordinado %")},
                                    {fpS("P_COMISSAO_SUP"), fpS("Supervisor %")},
                                    {fpS("vUnidade"), fpS("Valor Unidade")}};
    if (Dados->Dunmar()) {
        colunas[1] = {fpS("PLACA"), fpS("Placa"), 80 / 8};
        colunas[2] = {fpS("RENAVAM"), fpS("Renavam"), 100 / 8};
    } else if (c.LayoutPreco == TLayoutPrecoProduto::lppCustoCaixa && c.BuscaPorReferencia) {
        colunas[1] = {fpS("REFERENCIA"), fpS("Referência")};
    } else if (c.BuscaPorRefFornecedor) {
        colunas[1].FieldName = fpS("REF_CODFORN");
    }
    if (c.LayoutPreco == TLayoutPrecoProduto::lppPadrao)
        colunas[5].Visible = false; // "Valor Promoc." of width 0
    if (Dados->OcultarCustos())
        for (int i : {6, 7, 8})
            colunas[i].Visible = false;
    // "Exibir Custo" shows the real cost, or the cost itself in the plain list.
    if (c.ListaSimplificada) {
        colunas[6].Visible = colunas[6].Visible && chkExibirCusto->isChecked();
        colunas[7].Visible = false;
    } else {
        colunas[7].Visible = colunas[7].Visible && chkExibirCusto->isChecked();
    }
    const QString uf = cbxUF->currentText();
    if (porUF && uf != QLatin1String("SP") && talvex::registers::EstadosProduto().contains(uf)) {
        colunas[3].FieldName = PrecosProduto::ColunaVista(uf);
        colunas[4].FieldName = PrecosProduto::ColunaPrazo(uf);
    }
    dbgProdutos->Model()->SetColumns(colunas);
}

void TFrmProduto::SelecionarUF() {
    if (Dados->Config.LayoutPreco == TLayoutPrecoProduto::lppPorUF)
        colunasLista();
}

void TFrmProduto::ConfigurarTela() {
    const ConfigProduto& c = Dados->Config;
    PageControl1->setCurrentIndex(0);
    PageControl2->setCurrentIndex(0);
    PageControlRodape->setCurrentIndex(0);
    blnAbreCadastro = true;
    const auto esconderPagina = [](QTabWidget* t, QWidget* p) {
        const int i = t->indexOf(p);
        if (i >= 0)
            t->setTabVisible(i, false);
    };
    if (!Dados->Dunmar()) {
        for (QWidget* p : {tsVeiculo, tsVeiculoAdicionais})
            PageControl2->removeTab(PageControl2->indexOf(p));
        for (QPushButton* b : {btnIncluir, btnExcluir, btnAlterar, btnSalvar})
            b->hide();
    } else {
        esconderPagina(PageControl2, tsDadosCadastrais);
        esconderPagina(PageControl2, tsDadosAdicionais);
        PageControl2->removeTab(PageControl2->indexOf(tsVeiculo));
        PageControl2->removeTab(PageControl2->indexOf(tsVeiculoAdicionais));
        PageControl2->insertTab(0, tsVeiculo, fpS("Dados Cadastrais"));
        PageControl2->insertTab(1, tsVeiculoAdicionais, fpS("Dados Adicionais"));
        PageControl2->setCurrentIndex(0);
        btnIncluir->setEnabled(true);
        btnExcluir->setEnabled(true);
        btnAlterar->setEnabled(true);
        btnSalvar->setEnabled(false);
    }
    if (Dados->OcultarCustos()) {
        gbEntradas->hide();
        esconderPagina(PageControlRodape, tsEntradas);
        chkOcultarCustos->hide();
        chkExibirCusto->hide();
        esconderPagina(PageControl1, tsCadastro);
        blnAbreCadastro = false;
    }
    if (c.ListaSimplificada)
        chkExibirCusto->setChecked(false);
    switch (c.LayoutPreco) {
    case TLayoutPrecoProduto::lppPorUF:
        gbValores->hide();
        gbValoresVesmar->show();
        gbValoresCustoVenda->hide();
        esconderPagina(PageControlRodape, tsAlteracoes);
        break;
    case TLayoutPrecoProduto::lppCustoCaixa:
        gbValores->hide();
        gbValoresVesmar->hide();
        gbValoresCustoVenda->show();
        esconderPagina(PageControlRodape, tsAlteracoesUF);
        break;
    case TLayoutPrecoProduto::lppPadrao:
        lblUF->hide();
        cbxUF->hide();
        chkAlteracaoProdutos->hide();
        if (QWidget* w = Campo(QStringLiteral("chkNF_C_S_PROD")))
            w->hide();
        gbValores->show();
        gbValoresVesmar->hide();
        gbValoresCustoVenda->hide();
        esconderPagina(PageControlRodape, tsAlteracoesUF);
        break;
    }
    colunasLista();
}

void TFrmProduto::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (m_mostrado)
        return;
    m_mostrado = true;
    edtPesquisar->setFocus();
    PesquisarProdutos();
}

void TFrmProduto::erro(const std::exception& e) {
    if (const auto* r = dynamic_cast<const ERegistroProduto*>(&e); r && r->Aviso)
        ApplicationMessageBox(r->Message(), fpS("Atenção"), MB_OK | MB_ICONWARNING);
    else if (const auto* x = dynamic_cast<const ERUVeException*>(&e))
        ShowMessage(x->Message());
    else
        ShowMessage(QString::fromUtf8(e.what()));
}

void TFrmProduto::PesquisarProdutos() {
    talvex::registers::FiltroProduto& f = Dados->Filtro;
    f.Pesquisar = edtPesquisar->text();
    f.Ordenacao = static_cast<OrdenacaoProduto>(qMax(0, cbxOrdenacao->currentIndex()));
    f.Inativos = cbxInativos->currentIndex() == 0   ? FiltroInativos::Sim
                 : cbxInativos->currentIndex() == 2 ? FiltroInativos::Todos
                                                    : FiltroInativos::Nao;
    f.ImportarNet = cbxImportarNet->currentIndex() == 0   ? FiltroImportar::Sim
                    : cbxImportarNet->currentIndex() == 1 ? FiltroImportar::Nao
                                                          : FiltroImportar::Todos;
    f.Incidencia = chkIncidencia->isChecked();
    f.SomenteCodigo = chkSomenteCodigo->isChecked();
    f.SomenteEstoque = chkSomenteEstoque->isChecked();
    f.SomenteEstoqueContabil = chkSomenteEstoqueContabil->isChecked();
    f.SomenteEstoqueMinimo = chkSomenteEstoqueMinimo->isChecked();
    f.ControlarEstoque = chkControlarEstoque->isChecked();
    f.Monofasicos = chkMonofasicos->isChecked();
    f.SomenteKG = chkSomenteKG->isChecked();
    f.Grupo = cbxGrupo->currentData().toInt();
    f.Familia = cbxFamilia->currentData().toInt();
    f.Classe = cbxClasse->currentData().toInt();
    f.SubClasse = cbxSubClasse->currentData().toInt();
    f.Referencia = edtReferencia->text();
    f.Complemento = edtComplemento->text();
    f.NCM = edtNCM->text();
    f.CFOP = edtCFOP->text();
    if (Dados->Editando())
        return; // a row being changed keeps the list as it is
    try {
        Dados->Pesquisar();
    } catch (const std::exception& e) {
        erro(e);
    }
    if (lblTotal)
        lblTotal->setText(QStringLiteral("Registros: %1 de %2")
                              .arg(Dados->Produto().Active() ? Dados->Produto().RecordCount() : 0)
                              .arg(Dados->FRegistroTotal));
}

void TFrmProduto::editarNaLista(bool editar) {
    // Cells start an edit only while the list may be edited; the record's editors wait for the buttons.
    dbgProdutos->SetReadOnly(!editar);
    Dados->DSProduto->AutoEdit = editar;
}

void TFrmProduto::AbrirCadastro() {
    if (!blnAbreCadastro || !Dados->Produto().Active() || Dados->Produto().IsEmpty())
        return;
    PageControl1->setCurrentWidget(tsCadastro);
}

QList<int> TFrmProduto::LinhasSelecionadas() const {
    return dbgProdutos->Model()->SelectedRows();
}

void TFrmProduto::AplicarPercentualClick() {
    try {
        Dados->Precos->AplicarPercentualUF({cbxUF->currentText(), edtPercRevenda->text(),
                                            edtPercRevProm->text(), edtPercConsumo->text(),
                                            edtPercConsProm->text()},
                                           Dados->AcumularCodigo(LinhasSelecionadas()));
    } catch (const std::exception& e) {
        erro(e);
    }
}

void TFrmProduto::AplicarClick() {
    try {
        // The list stays still while the codes are gathered: no further page is loaded meanwhile.
        Dados->Produto().DisableControls();
        const QList<int> codigos = Dados->AcumularCodigo(LinhasSelecionadas());
        Dados->Produto().EnableControls();
        Dados->Precos->AplicarAlteracoes({edtPercCusto->text(), edtPercVista->text(), edtPercPrazo->text(),
                                          edtAltCSOSN->text(), edtAltNCM->text(), fpDigitado(edtAltCFOP),
                                          edtAltUnidade->text()},
                                         codigos);
    } catch (const std::exception& e) {
        erro(e);
    }
}

// --- events ---------------------------------------------------------------------------------------------

bool TFrmProduto::eventFilter(QObject* watched, QEvent* event) {
    if (watched == dbgProdutos) {
        if (event->type() == QEvent::KeyPress) {
            const int tecla = static_cast<QKeyEvent*>(event)->key();
            if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
                AbrirCadastro();
                return true;
            }
            if (tecla == Qt::Key_Escape) {
                edtPesquisar->setFocus();
                return true;
            }
            // Administrators may edit in the list until it loses the focus.
            if (Dados->PodeEditarNaLista() && dbgProdutos->Model()->ReadOnly &&
                !chkAlteracaoProdutos->isChecked())
                editarNaLista(true);
        } else if (event->type() == QEvent::KeyRelease) {
            Dados->CarregarHistoricoEntradas();
        } else if (event->type() == QEvent::FocusOut) {
            // A row changed in the list is saved when the list is left, as when the operator moves on.
            TDBQuery& p = Dados->Produto();
            if (p.Active() && p.State() == TDataSetState::dsEdit &&
                PageControl1->currentWidget() == tsConsulta) {
                try {
                    p.Post();
                    Dados->Conexao().Commit();
                } catch (const ERUVeException& e) {
                    if (Dados->Conexao().InTransaction())
                        Dados->Conexao().Rollback();
                    ShowMessage(e.Message());
                }
            }
            if (!chkAlteracaoProdutos->isChecked())
                editarNaLista(false);
        }
    } else if (event->type() == QEvent::FocusIn && (watched == cbxGrupo || watched == cbxFamilia ||
                                                    watched == cbxClasse || watched == cbxSubClasse)) {
        auto* c = static_cast<QComboBox*>(watched);
        const QSignalBlocker bloqueio(c);
        c->setCurrentIndex(-1);
    } else if (event->type() == QEvent::FocusOut) {
        aoSairCampo(watched);
    } else if (event->type() == QEvent::FocusIn && watched == Campo(QStringLiteral("cbxTIPO_REFEICAO"))) {
        // The meal types are read again each time the list is entered.
        auto* c = static_cast<QComboBox*>(watched);
        const QString atual = c->currentText();
        try {
            Dados->RecarregarTiposRefeicao();
        } catch (const std::exception& e) {
            erro(e);
        }
        const QSignalBlocker bloqueio(c);
        c->clear();
        TDBQuery& t = *Dados->FQTipoRefeicao->GetQuery();
        for (t.First(); !t.Eof(); t.Next())
            c->addItem(t.FieldByName(QStringLiteral("DESCRICAO_TIPOREF")).AsString());
        c->setCurrentText(atual);
    }
    return QWidget::eventFilter(watched, event);
}

void TFrmProduto::aoTrocarPagina(int pagina) {
    if (m_trocandoPagina)
        return;
    const int anterior = m_paginaAnterior;
    m_paginaAnterior = pagina;
    if (anterior == PageControl1->indexOf(tsCadastro) && pagina != anterior && Dados->Editando()) {
        if (MessageDlg(fpS("Sair e NÃO SALVAR as alterações?"), mtConfirmation, mbYesNo, 0) == mrYes) {
            Dados->Descartar();
        } else {
            m_trocandoPagina = true;
            PageControl1->setCurrentWidget(tsCadastro);
            m_paginaAnterior = PageControl1->currentIndex();
            m_trocandoPagina = false;
        }
        scrCadastro->verticalScrollBar()->setValue(0);
    }
    if (PageControl1->currentWidget() == tsCadastro && pagina != anterior)
        PageControl2->setCurrentIndex(0);
    if (PageControl1->currentWidget() == tsConsulta)
        dbgProdutos->setFocus();
}
