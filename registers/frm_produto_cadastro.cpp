// The record pages of the product register: editors, price boxes, field-exit rules and the record buttons.
#include "registers/frm_produto.h"

#include "platform/base/dialogs.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/db_controls.h"
#include "platform/ui/frame_btns_crud.h"
#include "registers/produto_dados.h"
#include "registers/produto_precos.h"
#include "registers/produto_subcadastros.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using talvex::registers::ERegistroProduto;

namespace {

// Captions hold accented letters, such as the one in "Código", which take two bytes in UTF-8;
// fromLatin1 would show each as two wrong characters. Column and object names are plain ASCII, so
// the code below may pass those to fromLatin1.
QString fcS(const char* texto) {
    return QString::fromUtf8(texto);
}

// Columns whose typed text is kept in upper case.
bool fcMaiuscula(const QString& coluna) {
    // Built once, at the first call. Whole names are compared, so COD_BARRA is not covered
    // although COD_BARRA_GTIN is.
    static const QStringList colunas = {
        "DESCRICAO",   "UNIDADE",   "REFERENCIA",     "REF_CODFORN", "COMPLEMENTO",
        "ST",          "CPRODANP",  "LOCAL",          "MONTADORA",   "TIPO_REFEICAO",
        "ORIGEM_PROD", "CODIGO_CA", "COD_BARRA_GTIN", "PLACA",       "CHASSI"};
    return colunas.contains(coluna);
}

// Number columns that may fall below zero (stock sold ahead of its purchase); every other price, cost,
// quantity and rate refuses a negative value.
bool fcPermiteNegativo(const QString& coluna) {
    // The stock columns are compared whole, so ESTOQUEMIN and ESTOQUEMAX still refuse a negative;
    // the other two groups match by the start of the name.
    return coluna == QLatin1String("ESTOQUE") || coluna == QLatin1String("ESTOQUE_CONT") ||
           coluna.startsWith(QLatin1String("MARGEM")) || coluna.startsWith(QLatin1String("LUCRO"));
}

// A grid of labelled editors, two per line.
class FcFormulario {
public:
    // One helper fills one parent: the grid becomes the layout of pai, which must not have one
    // yet. The controls are children of pai, and the slot connected in texto captures the editor
    // alone, so the helper can be a local variable that ends long before the controls do.
    FcFormulario(QWidget* pai, TFrmProduto& tela, TDataSource* fonte, QString prefixo)
        : m_pai(pai), m_tela(tela), m_fonte(fonte), m_prefixo(std::move(prefixo)),
          m_grade(new QGridLayout(pai)) {}

    // The editor is entered in Campos under prefix plus column: "cxa" and VALOR give "cxaVALOR".
    // aoSairCampo picks its rule from that name, so several boxes can edit one column and still
    // behave differently. A pair of prefix and column may be used once; a second editor would take
    // the place of the first in Campos.
    TDBEdit* texto(const char* rotulo, const char* coluna, bool somenteLeitura = false) {
        auto* e = new TDBEdit(m_pai);
        e->Binding().Rotulo = fcS(rotulo);
        e->Binding().PermiteNegativo = fcPermiteNegativo(QString::fromLatin1(coluna));
        e->SetDataSource(m_fonte);
        e->SetDataField(QString::fromLatin1(coluna));
        // Besides refusing typing, a read-only editor is taken out of the focus order, so Tab and
        // clicks pass it by.
        if (somenteLeitura) {
            e->Binding().SetReadOnly(true);
            e->setFocusPolicy(Qt::NoFocus);
        }
        // textEdited is raised by the user's typing, not by setText, so the rewrite below does not
        // call this slot again.
        if (fcMaiuscula(QString::fromLatin1(coluna)))
            QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
                // setText sends the cursor to the end, so its place is kept and restored. Typing x
                // after the second letter of ABCD gives ABxCD with the cursor at 3; without the
                // restore it would stand at 5 and the next letter would land at the end.
                if (t != t.toUpper()) {
                    const int pos = e->cursorPosition();
                    e->setText(t.toUpper());
                    e->setCursorPosition(pos);
                }
            });
        colocar(rotulo, registrar(e, coluna));
        // The other kinds of control do not install the form's event filter; a caller that needs
        // it there adds it itself, as paginaDadosAdicionais does for TIPO_REFEICAO.
        e->installEventFilter(&m_tela);
        return e;
    }
    // A check box brings its own caption, so it spans the label and editor cells and bypasses
    // colocar. Its name has no page prefix: a column can have one check box in the whole form.
    TDBCheckBox* marca(const char* rotulo, const char* coluna) {
        auto* c = new TDBCheckBox(fcS(rotulo), m_pai);
        c->SetDataSource(m_fonte);
        c->SetDataField(QString::fromLatin1(coluna));
        c->setObjectName(QStringLiteral("chk") + QString::fromLatin1(coluna));
        m_tela.Campos.insert(c->objectName(), c);
        m_grade->addWidget(c, m_linha, m_coluna * 2, 1, 2);
        avancar();
        return c;
    }
    // The box is editable, so itens are suggestions and another value can be typed. The name "cbx"
    // plus column has no page prefix either and must be unique in the form.
    TDBComboBox* lista(const char* rotulo, const char* coluna, const QStringList& itens) {
        auto* c = new TDBComboBox(m_pai);
        c->Binding().Rotulo = fcS(rotulo);
        c->setEditable(true);
        c->addItems(itens);
        c->SetDataSource(m_fonte);
        c->SetDataField(QString::fromLatin1(coluna));
        c->setObjectName(QStringLiteral("cbx") + QString::fromLatin1(coluna));
        m_tela.Campos.insert(c->objectName(), c);
        colocar(rotulo, c);
        return c;
    }
    // Joins two sources: lista supplies the rows, with chave as the value and descricao as the
    // text, and coluna of the record holds the chosen key. A column can have a text editor as
    // well, because the names differ: datCODGRUPO and lkpdatCODGRUPO.
    TDBLookupComboBox* escolha(const char* rotulo, const char* coluna, TDataSource* lista, const char* chave,
                               const char* descricao) {
        auto* c = new TDBLookupComboBox(m_pai);
        c->SetListSource(lista);
        c->SetKeyField(QString::fromLatin1(chave));
        c->SetListField(QString::fromLatin1(descricao));
        c->SetDataSource(m_fonte);
        c->SetDataField(QString::fromLatin1(coluna));
        c->setObjectName(QStringLiteral("lkp") + m_prefixo + QString::fromLatin1(coluna));
        m_tela.Campos.insert(c->objectName(), c);
        colocar(rotulo, c);
        return c;
    }
    TDBMemo* memo(const char* rotulo, const char* coluna) {
        auto* m = new TDBMemo(m_pai);
        m->SetDataSource(m_fonte);
        m->SetDataField(QString::fromLatin1(coluna));
        m->setObjectName(QStringLiteral("mem") + QString::fromLatin1(coluna));
        m->setMaximumHeight(80);
        m_tela.Campos.insert(m->objectName(), m);
        if (m_coluna != 0)
            avancar();
        m_grade->addWidget(new QLabel(fcS(rotulo), m_pai), m_linha, 0);
        m_grade->addWidget(m, m_linha, 1, 1, 3);
        // Marks the right half as taken, so that avancar moves on to the next line and the next
        // control does not land on the memo.
        m_coluna = 1;
        avancar();
        return m;
    }

private:
    QWidget* registrar(QWidget* w, const char* coluna) {
        // The name is set before the insert because it is the key in Campos.
        w->setObjectName(m_prefixo + QString::fromLatin1(coluna));
        m_tela.Campos.insert(w->objectName(), w);
        return w;
    }
    // A position counts halves of a line, and each half is two grid columns, label and editor. The
    // third control of a form has m_linha 1 and m_coluna 0 and uses grid columns 0 and 1; the
    // fourth has m_coluna 1 and uses 2 and 3.
    void colocar(const char* rotulo, QWidget* w) {
        auto* l = new QLabel(fcS(rotulo), m_pai);
        l->setBuddy(w);
        m_grade->addWidget(l, m_linha, m_coluna * 2);
        m_grade->addWidget(w, m_linha, m_coluna * 2 + 1);
        avancar();
    }
    void avancar() {
        if (++m_coluna == 2) {
            m_coluna = 0;
            ++m_linha;
        }
    }
    QWidget* m_pai;
    TFrmProduto& m_tela;
    TDataSource* m_fonte;
    QString m_prefixo;
    QGridLayout* m_grade;
    int m_linha = 0, m_coluna = 0;
};

} // namespace

// Dados and Composicao must exist before this runs, since the pages bind to their data sources
// while being built. The description and the buttons stand above the inner tabs, so they can be
// reached whichever tab is open.
QWidget* TFrmProduto::paginaCadastro() {
    auto* pagina = new QWidget;
    auto* v = new QVBoxLayout(pagina);
    auto* topo = new QHBoxLayout;
    topo->addWidget(new QLabel(fcS("Descrição do Produto:"), pagina));
    auto* descricao = new TDBEdit(pagina);
    descricao->SetDataSource(Dados->DSProduto.get());
    descricao->SetDataField(QStringLiteral("DESCRICAO"));
    registrar(descricao, QStringLiteral("edtDescricao"));
    // This editor is not made by FcFormulario and so needs an upper-case slot of its own.
    QObject::connect(descricao, &QLineEdit::textEdited, descricao, [descricao](const QString& t) {
        if (t != t.toUpper())
            descricao->setText(t.toUpper());
    });
    QFont f = descricao->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 2);
    descricao->setFont(f);
    topo->addWidget(descricao, 1);
    // The frame and the four plain buttons lead to the same slots; cancelling is offered by the
    // frame alone.
    FrameBtnsCRUD1 = new TFrameBtnsCRUD(pagina);
    FrameBtnsCRUD1->setObjectName(QStringLiteral("FrameBtnsCRUD1"));
    topo->addWidget(FrameBtnsCRUD1);
    btnIncluir = new QPushButton(fcS("&Incluir"), pagina);
    btnAlterar = new QPushButton(fcS("&Alterar"), pagina);
    btnSalvar = new QPushButton(fcS("&Salvar"), pagina);
    btnExcluir = new QPushButton(fcS("&Excluir"), pagina);
    for (QPushButton* b : {btnIncluir, btnAlterar, btnSalvar, btnExcluir})
        topo->addWidget(b);
    v->addLayout(topo);

    PageControl2 = new QTabWidget(pagina);
    PageControl2->setObjectName(QStringLiteral("PageControl2"));
    // Both composition pages must be built before either is shown: mostrarComposicao and
    // mostrarSubComposicao end in estadoComposicao, which touches the widgets of both.
    tsDadosCadastrais = paginaDadosCadastrais();
    tsDadosAdicionais = paginaDadosAdicionais();
    tsComposicao = paginaComposicao();
    tsSubComposicao = paginaSubComposicao();
    tsHistorico = new QWidget;
    {
        auto* l = new QVBoxLayout(tsHistorico);
        memHistorico = new TDBMemo(tsHistorico);
        memHistorico->setObjectName(QStringLiteral("memHistorico"));
        memHistorico->SetDataSource(Dados->DSProduto.get());
        memHistorico->SetDataField(QStringLiteral("HIST_ESTOQUE"));
        memHistorico->Binding().SetReadOnly(true);
        l->addWidget(memHistorico);
    }
    tsVeiculo = paginaVeiculo();
    tsVeiculoAdicionais = paginaVeiculoAdicionais();
    // The order counts: IncluirClick and CampoCodigoBarras open the first tab by index 0. The
    // vehicle pages repeat the captions of the first two, so tabs have to be told apart by widget,
    // as the slot below does.
    PageControl2->addTab(tsDadosCadastrais, fcS("Dados Cadastrais"));
    PageControl2->addTab(tsDadosAdicionais, fcS("Dados Adicionais"));
    PageControl2->addTab(tsComposicao, fcS("Composição"));
    PageControl2->addTab(tsSubComposicao, fcS("Sub Composição"));
    PageControl2->addTab(tsHistorico, fcS("Histórico"));
    PageControl2->addTab(tsVeiculo, fcS("Dados Cadastrais"));
    PageControl2->addTab(tsVeiculoAdicionais, fcS("Dados Adicionais"));
    // The composition lists are opened when their tab comes to the front, and again at each return
    // to it, rather than together with the record.
    connect(PageControl2, &QTabWidget::currentChanged, this, [this](int) {
        QWidget* atual = PageControl2->currentWidget();
        if (atual == tsComposicao)
            mostrarComposicao();
        else if (atual == tsSubComposicao)
            mostrarSubComposicao();
    });
    scrCadastro = new QScrollArea(pagina);
    scrCadastro->setWidgetResizable(true);
    scrCadastro->setWidget(PageControl2);
    v->addWidget(scrCadastro, 1);

    connect(FrameBtnsCRUD1->spbAdicionar, &QToolButton::clicked, this, &TFrmProduto::IncluirClick);
    connect(FrameBtnsCRUD1->spbEditar, &QToolButton::clicked, this, &TFrmProduto::AlterarClick);
    connect(FrameBtnsCRUD1->spbSalvar, &QToolButton::clicked, this, &TFrmProduto::SalvarClick);
    connect(FrameBtnsCRUD1->spbCancelar, &QToolButton::clicked, this, &TFrmProduto::CancelarClick);
    connect(FrameBtnsCRUD1->spbExcluir, &QToolButton::clicked, this, &TFrmProduto::ExcluirClick);
    connect(btnIncluir, &QPushButton::clicked, this, &TFrmProduto::IncluirClick);
    connect(btnAlterar, &QPushButton::clicked, this, &TFrmProduto::AlterarClick);
    connect(btnSalvar, &QPushButton::clicked, this, &TFrmProduto::SalvarClick);
    connect(btnExcluir, &QPushButton::clicked, this, &TFrmProduto::ExcluirClick);
    return pagina;
}

QWidget* TFrmProduto::paginaDadosCadastrais() {
    auto* pagina = new QWidget;
    auto* v = new QVBoxLayout(pagina);
    auto* dados = new QWidget(pagina);
    FcFormulario f(dados, *this, Dados->DSProduto.get(), QStringLiteral("dat"));
    f.texto("Código:", "CODPROD", true);
    f.texto("Unidade:", "UNIDADE");
    edtCodBarra = f.texto("Código de Barra:", "COD_BARRA");
    // The caption is fixed when the page is built, while aoSairCampo reads the same setting at
    // each exit.
    f.texto(Dados->Config.BuscaPorReferencia ? "Referência Interna:" : "Referência:", "REFERENCIA");
    f.texto("Referência Código Fornecedor:", "REF_CODFORN");
    f.texto("Grupo:", "CODGRUPO");
    auto* grupo = f.escolha("Grupo:", "CODGRUPO", Dados->DSGrupo.get(), "CODGRUPO", "DESCRICAO");
    // Same column and prefix as the lookup before it, so escolha enters this one in Campos under
    // the same key, lkpdatCODGRUPO, in place of the first. It gets a name of its own here, and the
    // next statement puts the first one back under that key.
    f.escolha("Código de Barra Grupo:", "CODGRUPO", Dados->DSGrupo.get(), "CODGRUPO", "COD_BARRA_GRUPO")
        ->setObjectName(QStringLiteral("lkpCOD_BARRA_GRUPO"));
    Campos.insert(grupo->objectName(), grupo);
    f.escolha("Classe:", "CODCLASSE", Dados->DSClasse.get(), "CODCLASSE", "DESCRICAO");
    f.escolha("Sub-Classe:", "CODSUBCLASSE", Dados->DSSubClasse.get(), "CODSUBCLASSE", "DESCRICAO");
    f.escolha("Família:", "CODFAMILIA", Dados->DSFamilia.get(), "CODFAMILIA", "DESCRICAO");
    f.texto("Complemento:", "COMPLEMENTO");
    f.texto("Última Compra:", "DATA_ULTIMA_COMPRA", true);
    f.texto("Validade (Dias):", "VALIDADE");
    f.texto("Qtde por Caixa:", "QTDE_VOL");
    f.texto("Usuário / Data:", "OPERADOR", true);
    f.texto("", "DATA_OPERADOR", true);
    f.texto("CST/CSOSN:", "ST");
    f.lista("NCM:", "NCM", Dados->CodigosNCM);
    f.texto("ANP:", "CPRODANP");
    f.texto("CEST:", "CEST");
    f.texto("CFOP:", "NUMCFOP");
    f.escolha("Descrição do CFOP:", "NUMCFOP", Dados->DSCFOP.get(), "NUMCFOP", "DESCRICAO");
    f.texto("Fator PMPF:", "FATOR_PMPF");
    f.texto("Estoque:", "ESTOQUE");
    f.texto("Estoq. Minimo:", "ESTOQUEMIN");
    f.texto("Estoq. Maximo:", "ESTOQUEMAX");
    f.texto("Localização Estoque:", "LOCAL");
    f.texto("Est. contábil:", "ESTOQUE_CONT");
    f.marca("Monofásico", "MONOFASICO");
    f.marca("Retenção ISS", "RETEM_ISS");
    f.marca("Controlar Estoque", "CONTROLA_ESTOQUE");
    f.marca("Produto Inativo", "PROD_INATIVO");
    f.marca("Exibir Noskel App", "EXIBIR_NOSKEL_APP");
    f.marca("*", "NF_C_S_PROD");
    v->addWidget(dados);
    // fcCaixa returns the boxes without a parent, so the page adopts them in the loop. All three
    // edit the same record; VALOR and VALORF, for instance, have an editor in each.
    gbValores = caixaValores();
    gbValoresVesmar = caixaValoresVesmar();
    gbValoresCustoVenda = caixaValoresCustoVenda();
    for (QGroupBox* g : {gbValores, gbValoresVesmar, gbValoresCustoVenda}) {
        g->setParent(pagina);
        v->addWidget(g);
    }
    v->addStretch(1);
    // A group chosen from the list offers its sale prices.
    connect(grupo, &QComboBox::activated, this, [this, grupo] {
        grupo->Binding().FocusLeft();
        Dados->Precos->PrecosDoGrupo(false, QString());
    });
    return pagina;
}

namespace {

// The price boxes of the three layouts: caption and column of each editor, in order; "=" marks a calculated
// one, shown only.
struct FcPreco {
    // The column name may start with "=", which is a mark for fcCaixa and no part of the name.
    const char* rotulo;
    const char* coluna;
};

// The order here is the order on screen: eleven entries fill six lines, the last one by half. With
// the prefix "edt", VALORF becomes edtVALORF, the name aoSairCampo tests for SairValorVista, so
// that rule belongs to this box alone.
const FcPreco kFcValores[] = {
    {"Valor Custo:", "VALOR"},
    {"Valor Venda Vista:", "VALORF"},
    {"Valor Venda Prazo:", "VALORFV"},
    {"Lucro Vista (%):", "PERCENT_LUCRO_MAX"},
    {"Lucro Prazo (%):", "PERCENT_LUCRO_MIN"},
    {"Valor Custo Médio:", "VALOR_CUSTO_MEDIO"},
    {"Custo Médio Real:", "VALOR_CUSTO_REAL"},
    {"IPI %:", "ALIQIPI"},
    {"ST %:", "ICMS_ST_CONVERSAO"},
    {"Valor Locação:", "VLR_LOCACAO_PROD"},
    {"Valor Promoção:", "VALOR_PROMOCAO"},
};

// The same record under other captions. vesVALORF matches no exit rule, while the two profit
// columns, ALIQIPI and ICMS_ST_CONVERSAO are matched by column and act as in the box above.
const FcPreco kFcValoresVesmar[] = {
    {"Valor Custo:", "VALOR"},
    {"Valor Revenda:", "VALORF"},
    {"Valor Rev. Prom.:", "VALORFV"},
    {"Lucro Max. (%):", "PERCENT_LUCRO_MAX"},
    {"Lucro Min. (%):", "PERCENT_LUCRO_MIN"},
    {"Valor Custo Médio:", "VALOR_CUSTO_MEDIO"},
    {"Custo Médio Real:", "VALOR_CUSTO_REAL"},
    {"IPI %:", "ALIQIPI"},
    {"ST %:", "ICMS_ST_CONVERSAO"},
    {"Valor Consumo:", "VALOR_CONS"},
    {"Valor Cons. Prom.:", "VALOR_CONS_P"},
};

// PERCENT_LUCRO_MIN is captioned here as an amount in R$, in the other two boxes as a percentage;
// leaving it calls SairMargem in all of them. VALOR has a rule of its own in this box, through the
// name cxaVALOR.
const FcPreco kFcValoresCustoVenda[] = {
    {"Custo Caixa:", "VALOR"},
    {"Fator Mult.:", "FATOR_MULTI"},
    {"Custo Unitário:", "=vCustoUn"},
    {"Custo Caixa + Impostos:", "=vCustoCxImp"},
    {"Custo Unitário + Impostos:", "VALOR_CUSTO_MEDIO"},
    {"Lucro Máx. (%):", "PERCENT_LUCRO_MAX"},
    {"Lucro Mín. R$:", "PERCENT_LUCRO_MIN"},
    {"Venda Mínimo:", "=vMinimoVenda"},
    {"Venda 1:", "VALORF"},
    {"PV1:", "P_V1"},
    {"Venda 2:", "VALORF2"},
    {"PV2:", "P_V2"},
    {"Venda 3:", "VALORF3"},
    {"PV3:", "P_V3"},
    {"Venda 4:", "VALORF4"},
    {"PV4:", "P_V4"},
    {"Venda 5:", "VALORF5"},
    {"PV5:", "P_V5"},
    {"Venda 6:", "VALORF6"},
    {"PV6:", "P_V6"},
    {"Valor Final:", "VALORFV"},
};

// N comes from the array itself, so a list can grow without a count to keep in step. The caller
// must give the returned box a parent. prefixo also decides which exit rules can apply, since it
// starts the editors' names.
template <size_t N>
QGroupBox* fcCaixa(TFrmProduto& tela, const char* titulo, const char* nome, const char* prefixo,
                   const FcPreco (&campos)[N]) {
    auto* g = new QGroupBox(fcS(titulo));
    g->setObjectName(QString::fromLatin1(nome));
    FcFormulario f(g, tela, tela.Dados->DSProduto.get(), QString::fromLatin1(prefixo));
    for (const FcPreco& c : campos) {
        // For "=vCustoUn" calculado is true and coluna + 1 points past the mark, so texto gets
        // "vCustoUn" and makes it read-only. A plain "VALOR" is passed unchanged.
        const bool calculado = c.coluna[0] == '=';
        f.texto(c.rotulo, calculado ? c.coluna + 1 : c.coluna, calculado);
    }
    return g;
}

} // namespace

QGroupBox* TFrmProduto::caixaValores() {
    return fcCaixa(*this, "Valores", "gbValores", "edt", kFcValores);
}

QGroupBox* TFrmProduto::caixaValoresVesmar() {
    return fcCaixa(*this, "Valores Vesmar", "gbValoresVesmar", "ves", kFcValoresVesmar);
}

QGroupBox* TFrmProduto::caixaValoresCustoVenda() {
    return fcCaixa(*this, "Valores de Custo e Venda", "gbValoresCustoVenda", "cxa", kFcValoresCustoVenda);
}

QWidget* TFrmProduto::paginaDadosAdicionais() {
    auto* pagina = new QWidget;
    auto* dados = new QWidget(pagina);
    (new QVBoxLayout(pagina))->addWidget(dados);
    FcFormulario f(dados, *this, Dados->DSProduto.get(), QStringLiteral("adi"));
    f.texto("Montadora:", "MONTADORA");
    // lista installs no event filter, so the form is added as one here. The list starts out empty.
    // aoSairCampo would pass this control over, as it is not a TDBEdit.
    f.lista("Tipo de Refeição:", "TIPO_REFEICAO", {})->installEventFilter(this);
    f.lista("Origem do Produto:", "ORIGEM_PROD", {QStringLiteral("COZINHA"), QStringLiteral("BALCAO")});
    f.texto("Garantia (Mês):", "GARANTIA");
    f.texto("Código CA:", "CODIGO_CA");
    f.texto("Peso Líquido:", "PESO_LIQUIDO");
    f.texto("Peso Bruto:", "PESO_BRUTO");
    f.texto("Qtde Embalagem:", "QTDE_EMBALAGEM");
    f.texto("Alíquota ICMS:", "ALIQICMS");
    f.texto("Código de Barra Venda:", "COD_BARRA_VENDA");
    f.texto("Barra EAN/GTIN:", "COD_BARRA_GTIN");
    f.texto("Qtde Mínima:", "DESC_QTDE_MIN");
    f.texto("Percentual:", "DESC_PERCENT");
    f.texto("Vendedor (%):", "PORCENTCOMISSAO");
    f.texto("Subordinado (%):", "P_COMISSAO_SUB");
    f.texto("Supervisor (%):", "P_COMISSAO_SUP");
    f.marca("Promoção", "PROMOCAO");
    f.marca("Promoção do dia", "PROMOCAO_DO_DIA");
    f.marca("Importa Valores coluna 2 e 3", "IMPORTA_VALOR_2_3");
    f.marca("Exibir Web", "IMPORTA");
    f.memo("Veículos Aplicados:", "VEICULOS_APLICADOS");
    f.memo("Dados de Fornecedores:", "DADOS_ADIC_PROD");
    return pagina;
}

// Another view of the product record, not a separate one: the model is CODCLASSE and the make is
// CODFAMILIA, the columns that the general page shows as class and family.
QWidget* TFrmProduto::paginaVeiculo() {
    auto* pagina = new QWidget;
    auto* v = new QVBoxLayout(pagina);
    auto* dados = new QWidget(pagina);
    v->addWidget(dados);
    FcFormulario f(dados, *this, Dados->DSProduto.get(), QStringLiteral("vei"));
    f.texto("Código:", "CODPROD", true);
    f.texto("Placa:", "PLACA");
    f.texto("N° Chassi:", "CHASSI");
    f.texto("RENAVAM:", "RENAVAM");
    f.texto("Ano Fab./Ano Mod.:", "ANO_MODELO");
    QStringList combustiveis{QString(),
                             QStringLiteral("ALCOOL"),
                             QStringLiteral("ALCOOL/GASOLINA"),
                             QStringLiteral("DIESEL"),
                             QStringLiteral("GASOLINA"),
                             QStringLiteral("TRANFERIDO")};
    // Sorting puts the blank entry first and spares whoever adds a fuel from finding its place.
    combustiveis.sort();
    f.lista("Combustível:", "COMBUSTIVEL", combustiveis);
    f.texto("Cor:", "COR");
    f.texto("Grupo:", "CODGRUPO");
    f.escolha("Modelo:", "CODCLASSE", Dados->DSClasse.get(), "CODCLASSE", "DESCRICAO");
    f.escolha("Marca:", "CODFAMILIA", Dados->DSFamilia.get(), "CODFAMILIA", "DESCRICAO");
    f.texto("Último Fornecedor:", "NOME_FORNECEDOR", true);
    f.texto("Último Comprador:", "NOME_COMPRADOR", true);
    f.texto("Data/Valor última compra:", "DATA_ULTIMA_COMPRA", true);
    f.texto("", "VALOR_ULTIMA_COMPRA", true);
    f.texto("Data/Valor última venda:", "DATA_ULTIMA_VENDA", true);
    f.texto("", "VALOR_ULTIMA_VENDA", true);
    f.texto("Data Cadastro:", "DATA_CAD");
    f.lista("Tipo Câmbio", "TIPO_CAMBIO", {fcS("CÂMBIO MANUAL"), fcS("CÂMBIO AUTOMÁTICO")});
    f.texto("CST ICMS:", "ST");
    f.texto("NCM/SH", "NCM");
    f.texto("Código CEST:", "CEST");
    f.texto("Estoque Loja:", "ESTOQUE");
    // A further option needs one more pair here and a column of that name in the product data. The
    // first pair is found in Campos as chkAR_CONDIC.
    for (const auto& [rotulo, coluna] :
         std::initializer_list<std::pair<const char*, const char*>>{{"Ar Condicionado", "AR_CONDIC"},
                                                                    {"Direção Hidráulica", "DIRECAO"},
                                                                    {"Vidros Elétricos", "VIDRO"},
                                                                    {"Travas Elétricas", "TRAVA"},
                                                                    {"Airbag", "AIRBAG"},
                                                                    {"Alarme", "ALARME"},
                                                                    {"CD", "CD"},
                                                                    {"Rodas Liga Leve", "RODA"}})
        f.marca(rotulo, coluna);
    gbValoresVeiculo = new QGroupBox(fcS("Valores"), pagina);
    // A second helper, as one helper fills one parent. Keeping the prefix "vei" matters: by it
    // aoSairCampo knows that leaving VALOR or VALOR_CUSTO_MEDIO in this box runs SairMargem.
    FcFormulario p(gbValoresVeiculo, *this, Dados->DSProduto.get(), QStringLiteral("vei"));
    p.texto("Valor Custo:", "VALOR");
    p.texto("Valor Venda:", "VALORF");
    p.texto("Lucro (%):", "PERCENT_LUCRO_MAX");
    p.texto("Valor Custo Médio:", "VALOR_CUSTO_MEDIO");
    v->addWidget(gbValoresVeiculo);
    v->addStretch(1);
    return pagina;
}

// Both boxes here share the prefix "vei" with paginaVeiculo, so a column edited as text in one of
// these forms must not be repeated as text in another; the later editor would replace the earlier
// one in Campos.
QWidget* TFrmProduto::paginaVeiculoAdicionais() {
    auto* pagina = new QWidget;
    auto* v = new QVBoxLayout(pagina);
    auto* vistoria = new QGroupBox(fcS("Vistoria"), pagina);
    FcFormulario f(vistoria, *this, Dados->DSProduto.get(), QStringLiteral("vei"));
    f.texto("Data:", "DATA_VISTORIA");
    f.texto("Pl.:", "PL");
    f.texto("Vistoriador:", "VISTORIADOR");
    f.memo("Observação / N° Motor:", "OBS");
    v->addWidget(vistoria);
    auto* documentacao = new QGroupBox(fcS("Documentação"), pagina);
    FcFormulario d(documentacao, *this, Dados->DSProduto.get(), QStringLiteral("vei"));
    d.texto("Nome:", "NOME_DOC");
    d.texto("Endereço:", "ENDERECO_DOC");
    // The city can be given by code or by name: this editor and the lookup after it are bound to
    // the same column.
    d.texto("Cód. Cidade:", "CODCIDADE");
    d.escolha("Cidade:", "CODCIDADE", Dados->DSCidade.get(), "CODCIDADE", "DESCRICAO");
    d.texto("UF:", "DescUF", true);
    d.lista("CPF/CNPJ:", "TIPO_DOC", {QStringLiteral("CPF"), QStringLiteral("CNPJ")});
    d.texto("N° CPF/CNPJ:", "CPF");
    d.texto("RG/IE:", "RG");
    v->addWidget(documentacao);
    v->addStretch(1);
    return pagina;
}

// --- field exits ----------------------------------------------------------------------------------------

void TFrmProduto::aoSairCampo(QObject* campo) {
    // Exits from anything but a TDBEdit are ignored, and so are those made while the record is not
    // being edited, so tabbing through a record on view sets off no rule.
    auto* edit = qobject_cast<TDBEdit*>(campo);
    if (!edit || !Dados->Editando())
        return;
    edit->Binding().FocusLeft(); // the typed value first, then the rule
    const QString nome = edit->objectName();
    const QString coluna = edit->Binding().DataField();
    // The prefix given to FcFormulario: veiVALOR yields "vei".
    const QString caixa = nome.left(3);
    talvex::registers::PrecosProduto& precos = *Dados->Precos;
    try {
        // The first match wins. Leaving veiVALOR runs SairMargem, cxaVALOR runs SairCustoCaixa and
        // vesVALOR runs nothing. A rule meant for one box must test nome or caixa, since a test of
        // coluna alone applies wherever that column is edited.
        if (coluna == QLatin1String("PERCENT_LUCRO_MIN") || coluna == QLatin1String("PERCENT_LUCRO_MAX") ||
            (caixa == QLatin1String("vei") &&
             (coluna == QLatin1String("VALOR") || coluna == QLatin1String("VALOR_CUSTO_MEDIO"))))
            precos.SairMargem();
        else if (nome == QLatin1String("edtVALORF"))
            precos.SairValorVista();
        else if (coluna == QLatin1String("ALIQIPI") || coluna == QLatin1String("ICMS_ST_CONVERSAO"))
            precos.SairIPIouST();
        else if (nome == QLatin1String("cxaVALOR"))
            precos.SairCustoCaixa();
        else if (nome == QLatin1String("datCODGRUPO"))
            precos.PrecosDoGrupo(true, edit->text());
        else if (coluna == QLatin1String("COD_BARRA"))
            Dados->SairCodigoBarra(edit->text());
        else if (coluna == QLatin1String("REFERENCIA") && Dados->Config.BuscaPorReferencia &&
                 Dados->Inserindo()) {
            // Reached for a new product only, and only when references are used for searching. An
            // empty answer means there is nothing to report; otherwise the user is warned and put
            // back in the field.
            const QString aviso = Dados->VerificarReferencia();
            if (!aviso.isEmpty()) {
                ApplicationMessageBox(aviso, fcS("Atenção"), MB_OK | MB_ICONINFORMATION);
                edit->setFocus();
            }
        }
    } catch (const std::exception& e) {
        erro(e);
    }
}

// --- record buttons -------------------------------------------------------------------------------------

void TFrmProduto::estadoRegistro() {
    // To be called after whatever may change the state of the record. While editing or inserting,
    // Salvar is the one plain button enabled; otherwise it is the other three. Without Dunmar()
    // the plain buttons are left as they are.
    const TDataSetState estado = Dados->Produto().State();
    FrameBtnsCRUD1->SetDataSetState(estado);
    FrameBtnsCRUD1->Timer1Timer();
    if (Dados->Dunmar()) {
        const bool editando = estado == TDataSetState::dsEdit || estado == TDataSetState::dsInsert;
        btnIncluir->setEnabled(!editando);
        btnExcluir->setEnabled(!editando);
        btnAlterar->setEnabled(!editando);
        btnSalvar->setEnabled(editando);
    }
}

void TFrmProduto::IncluirClick() {
    if (!blnAbreCadastro)
        return;
    try {
        PageControl1->setCurrentWidget(tsCadastro);
        // The first tab is brought forward before the focus is set, because datREFERENCIA lies on
        // it and a hidden editor cannot take the focus. If Incluir throws, the focus is not moved.
        PageControl2->setCurrentIndex(0);
        Dados->Incluir();
        estadoRegistro();
        if (QWidget* w =
                Campo(Dados->Dunmar() ? QStringLiteral("edtDescricao") : QStringLiteral("datREFERENCIA")))
            w->setFocus();
    } catch (const std::exception& e) {
        erro(e);
    }
}

void TFrmProduto::AlterarClick() {
    // Active is tested first, so a closed data set is not asked for its rows. Unlike IncluirClick,
    // this keeps the inner tab that is open; the description, which gets the focus, is above the
    // tabs.
    if (!blnAbreCadastro || !Dados->Produto().Active() || Dados->Produto().IsEmpty())
        return;
    try {
        PageControl1->setCurrentWidget(tsCadastro);
        Dados->Alterar();
        estadoRegistro();
        if (QWidget* w = Campo(QStringLiteral("edtDescricao")))
            w->setFocus();
    } catch (const std::exception& e) {
        erro(e);
    }
}

void TFrmProduto::SalvarClick() {
    try {
        Dados->Salvar();
    } catch (const std::exception& e) {
        erro(e);
    }
    // Runs after a failed save too, so the buttons follow the state in which Salvar left the
    // record.
    estadoRegistro();
}

void TFrmProduto::CancelarClick() {
    Dados->Cancelar();
    estadoRegistro();
}

void TFrmProduto::ExcluirClick() {
    // A record being edited has to be saved or cancelled before it can be deleted.
    if (!Dados->Produto().Active() || Dados->Produto().IsEmpty() || Dados->Editando())
        return;
    if (MessageDlg(fcS("ATENÇÃO: Confirma exclusão?"), mtConfirmation, mbYesNo, 0) != mrYes)
        return;
    // The ordering app is told first; a deletion it did not take stops here (its client said why).
    using talvex::registers::SubCadastrosProduto;
    // The hook may be unset, in which case the deletion goes on without a notice. It is given the
    // record itself, so it must be called before Excluir.
    if (SubCadastrosProduto::AvisarExclusaoApp &&
        !SubCadastrosProduto::AvisarExclusaoApp(QStringLiteral("produto"), Dados->Produto())) {
        estadoRegistro();
        return;
    }
    try {
        Dados->Excluir();
    } catch (const std::exception& e) {
        erro(e);
    }
    estadoRegistro();
}

// More than a query: while editing, it brings the general data tab to the front so that
// edtCodBarra can be seen and used. Otherwise it gives the search box if the search page is open,
// and nullptr elsewhere, which the caller has to test for.
QLineEdit* TFrmProduto::CampoCodigoBarras() {
    if (Dados->Editando()) {
        PageControl1->setCurrentWidget(tsCadastro);
        PageControl2->setCurrentIndex(0);
        return edtCodBarra;
    }
    return PageControl1->currentWidget() == tsConsulta ? edtPesquisar : nullptr;
}
