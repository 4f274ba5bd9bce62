/*
 * Shows the items of a sale in a grid and lets the operator change them in place. Before the item
 * data set opens, lerLista caches the products, compositions and item sum; calcular then fills the
 * calculated columns of each row from those caches. An edit goes from the Delegado editor into the
 * data set, and CelulaEditada compares the product code with auxcodprod to decide whether price
 * and description must be replaced. Leaving the grid posts the open item through VendaDados. The
 * column table, the Indice positions and m_visivel share one numbering and have to change
 * together.
 */
#include "sales/frm_venda_grade.h"

#include "platform/base/dialogs.h"
#include "platform/base/eruve_exception.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_model.h"
#include "sales/saidas_sql.h"
#include "sales/venda_dados.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QTimer>

namespace talvex::sales {

namespace {

// Grid columns in their order: title and field. Fields in upper case are the item's own; the others are
// calculated beside it from the product, the composition and the item's taxes.
struct Coluna {
    // UTF-8 text shown in the header. It is also the key by which Delegado::logica and
    // ColunaVisivel recognise a column, so two columns must not share a title.
    const char* titulo;
    const char* campo;
    // The widest permission for the column; ColunaEditavel and the delegate can still refuse a
    // cell marked true here.
    bool editavel;
};
// The position in this table is the column's number in Indice, m_visivel and Titulos(). Inserting
// or moving a row here shifts every later number, so the enum has to follow.
constexpr Coluna kColunas[] = {
    {"Qtde", "ITEMVEN_QTDE", true},
    {"Un.", "UNIDADE", true},
    {"Cód./Ref.", "CODPROD", true},
    {"Descrição do Produto", "DESC_ITEM", true},
    {"Composição", "grade_composicao", false},
    {"Valor Unitário", "ITEMVEN_PRECO", true},
    {"Valor Total", "V_PROD", false},
    {"CFOP", "NUMCFOP", true},
    {"CSOSN", "SIT_TRIB", true},
    {"NCM", "NCM_ITEM", true},
    {"Valor Vista", "grade_valor_vista", false},
    {"Valor Prazo", "grade_valor_prazo", false},
    {"Valor Custo", "grade_custo_medio", false},
    {"Base ICMS", "grade_base_icms", false},
    {"ICMS %", "PERCENTICMS", true},
    {"Valor ICMS", "grade_valor_icms", false},
    {"Base ICMS ST", "grade_base_icms_st", false},
    {"ICMS ST %", "PERCENTICMS_SUBST", true},
    {"Valor ICMS ST", "grade_valor_icms_st", false},
    {"Nº Pedido Compra", "NUM_PEDIDO_COMPRA", true},
    {"Nº Item Pedido Compra", "NUM_ITEM_PEDIDO_COMPRA", true},
};
constexpr int kNumColunas = int(std::size(kColunas));
// Positions in kColunas that the code refers to by name. The tax columns must stay contiguous from
// cBaseIcms to cValorIcmsSt (13 to 18), because the constructor hides them with one loop over that
// range.
enum Indice {
    cCodigo = 2,
    cDescricao = 3,
    cComposicao = 4,
    cValorVista = 10,
    cValorPrazo = 11,
    cValorCusto = 12,
    cBaseIcms = 13,
    cIcmsStPercent = 17,
    cValorIcmsSt = 18,
    cPedido = 19,
    cItemPedido = 20
};

// True while a record is being inserted or changed. Callers test it beside IsEmpty() so that a
// record still being typed counts even when the data set reports no rows.
bool itemAberto(const TDataSet& d) {
    return d.State() == TDataSetState::dsInsert || d.State() == TDataSetState::dsEdit;
}

// Edits the item cells: letters in upper case, and no editor where the cell is not the operator's to change.
class Delegado : public QStyledItemDelegate {
public:
    // The grid is passed as the Qt parent and so owns the delegate; setItemDelegate does not take
    // ownership.
    Delegado(GradeItensVenda& grade, TDBGrid& vista)
        : QStyledItemDelegate(&vista), m_grade(grade), m_vista(vista) {}

    QWidget* createEditor(QWidget* pai, const QStyleOptionViewItem& opcao,
                          const QModelIndex& i) const override {
        // The view counts shown columns while the permissions use the full list, so the number is
        // translated before any check.
        const int coluna = logica(i.column());
        TDataSet* ds = m_vista.Model()->DataSet();
        if (!ds || !m_grade.ColunaEditavel(coluna) || !(i.flags() & Qt::ItemIsEditable))
            return nullptr;
        // The item that goes into edit is the one whose product a changed code is compared with.
        const bool outraLinha = i.row() != m_vista.Model()->CurrentRow();
        // The row about to be edited is not the current record yet, so its code is read by row
        // number and the data set stays where it is. On the current row, an item already open
        // keeps a nonzero auxcodprod, since that is the last code CelulaEditada accepted.
        if (outraLinha)
            m_grade.auxcodprod = ds->ValueAt(i.row(), QStringLiteral("CODPROD")).toInt();
        else if (!itemAberto(*ds) || m_grade.auxcodprod == 0)
            m_grade.auxcodprod = ds->FieldByName(QStringLiteral("CODPROD")).AsInteger();
        // DescricaoEditavel looks at the current record, so for another row the same rule is
        // applied to that row's own code: a description is typed by hand only when the item has no
        // product.
        if (coluna == cDescricao && (outraLinha ? ds->ValueAt(i.row(), QStringLiteral("CODPROD")).toInt() > 0
                                                : !m_grade.DescricaoEditavel()))
            return nullptr;
        QWidget* editor = QStyledItemDelegate::createEditor(pai, opcao, i);
        // Editors that are not a QLineEdit give null here and keep their standard behaviour. With
        // the editor as context object, the connection ends when the editor is destroyed.
        if (auto* linha = qobject_cast<QLineEdit*>(editor))
            QObject::connect(linha, &QLineEdit::textEdited, linha, [linha](const QString& texto) {
                const QString maiusculo = texto.toUpper();
                if (maiusculo != texto) {
                    // setText moves the cursor to the end, so its position is saved and put back;
                    // otherwise typing in the middle of a word would jump. textEdited is not
                    // emitted by setText, so the handler does not call itself.
                    const int pos = linha->cursorPosition();
                    linha->setText(maiusculo);
                    linha->setCursorPosition(pos);
                }
            });
        return editor;
    }

    void setModelData(QWidget* editor, QAbstractItemModel* modelo, const QModelIndex& i) const override {
        // Moving to another row posts the item being left, which may refuse; the operator is told, nothing
        // escapes into the event loop.
        try {
            if (auto* linha = qobject_cast<QLineEdit*>(editor)) {
                // A refused value stops here, before CelulaEditada, so the product rules do not
                // run on a cell that was not written. The message for the operator comes through
                // the model's EditError signal, connected in the constructor.
                if (!modelo->setData(i, linha->text().toUpper()))
                    return;
            } else {
                QStyledItemDelegate::setModelData(editor, modelo, i);
            }
            m_grade.CelulaEditada();
        } catch (const ERUVeException& e) {
            MessageDlg(e.Message(), mtError, {mbOK}, 0);
        }
    }

private:
    // The model holds only the shown columns; their place in the full list.
    int logica(int visivel) const {
        // Hidden columns shift the later ones: with "Composição" hidden, shown column 4 is "Valor
        // Unitário", whose full number is 5. The title is therefore used to find the place. An
        // unknown title gives -1, which ColunaEditavel refuses.
        const QString titulo = m_vista.Model()->headerData(visivel, Qt::Horizontal).toString();
        return int(GradeItensVenda::Titulos().indexOf(titulo));
    }
    GradeItensVenda& m_grade;
    TDBGrid& m_vista;
};

// Shared by the bulk read in lerLista and the single read in LerProduto, so both queries must
// select these five fields. Setting existe tells a product that was found from the default
// Produto, which stands for "not found".
GradeItensVenda::Produto produtoDaLinha(const TDBQuery& q) {
    GradeItensVenda::Produto p;
    p.existe = true;
    p.descricao = q.FieldByName(QStringLiteral("DESCRICAO")).AsString();
    p.refCodForn = q.FieldByName(QStringLiteral("REF_CODFORN")).AsString();
    p.valorVista = q.FieldByName(QStringLiteral("VALORF")).Value();
    p.valorPrazo = q.FieldByName(QStringLiteral("VALORFV")).Value();
    p.custoMedio = q.FieldByName(QStringLiteral("VALOR_CUSTO_MEDIO")).Value();
    return p;
}

} // namespace

const QStringList& GradeItensVenda::Titulos() {
    // Built from kColunas on the first call and kept for the life of the program, so the returned
    // reference stays valid.
    static const QStringList titulos = [] {
        QStringList t;
        for (const Coluna& c : kColunas)
            t << QString::fromUtf8(c.titulo);
        return t;
    }();
    return titulos;
}

GradeItensVenda::GradeItensVenda(VendaDados& dados, TDBGrid& grade, QWidget* pai,
                                 std::function<void()> mostrarImpostos)
    : QObject(pai), m_dados(dados), m_grade(grade), m_mostrarImpostos(std::move(mostrarImpostos)) {
    // One flag for each entry of kColunas. The flags set below must match the initial state of the
    // check boxes, because the boxes are connected only afterwards and their first setChecked
    // changes no column.
    m_visivel = QList<bool>(kNumColunas, true);
    Painel = new QWidget(pai);
    auto* linha = new QHBoxLayout(Painel);
    linha->setContentsMargins(0, 0, 0, 0);
    const auto caixa = [&](const QString& texto, bool marcada) {
        auto* c = new QCheckBox(texto, Painel);
        c->setChecked(marcada);
        // The boxes take focus by Tab but not by a mouse click, so clicking one does not by itself
        // move focus off the grid and post the item being edited.
        c->setFocusPolicy(Qt::TabFocus);
        linha->addWidget(c);
        return c;
    };
    chkValorVista = caixa(QStringLiteral("Exibir Valor Vista"), true);
    chkValorPrazo = caixa(QStringLiteral("Exibir Valor Prazo"), true);
    chkValorCusto = caixa(QStringLiteral("Valor Custo"), false);
    chkImpostos = caixa(QStringLiteral("Exibir Impostos"), false);
    chkPedido = caixa(QStringLiteral("Exibir Nº Pedido"), false);
    linha->addStretch();
    m_visivel[cValorCusto] = false;
    for (int c = cBaseIcms; c <= cValorIcmsSt; ++c)
        m_visivel[c] = false;
    // The purchase-order columns are kept in the list but never shown.
    m_visivel[cPedido] = m_visivel[cItemPedido] = false;
    m_visivel[cComposicao] = m_dados.Config.ExibirComposicao;

    // Each box switches its own columns when clicked; "Exibir Nº Pedido" switches the last two tax columns.
    const auto ligar = [this](QCheckBox* c, QList<int> colunas) {
        // The list is captured by value because the lambda outlives the call to ligar. Each toggle
        // rebuilds the whole column set, not just the columns named here.
        connect(c, &QCheckBox::toggled, this, [this, colunas](bool marcada) {
            for (int i : colunas)
                m_visivel[i] = marcada;
            definirColunas();
        });
    };
    ligar(chkValorVista, {cValorVista});
    ligar(chkValorPrazo, {cValorPrazo});
    ligar(chkValorCusto, {cValorCusto});
    ligar(chkImpostos,
          {cBaseIcms, cBaseIcms + 1, cBaseIcms + 2, cBaseIcms + 3, cIcmsStPercent, cValorIcmsSt});
    ligar(chkPedido, {cIcmsStPercent, cValorIcmsSt});

    // The calculated fields have to exist before definirColunas hands their names to the model.
    montarCampos();
    definirColunas();
    m_grade.setItemDelegate(new Delegado(*this, m_grade));
    m_grade.installEventFilter(this);
    acaoObservacao = new QAction(QStringLiteral("&Observação..."), &m_grade);
    m_grade.addAction(acaoObservacao);
    m_grade.setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(acaoObservacao, &QAction::triggered, this, [this] {
        if (m_mostrarImpostos)
            m_mostrarImpostos();
    });
    connect(m_grade.Model(), &TDataSetModel::EditError, this,
            [](const QString& mensagem) { MessageDlg(mensagem, mtError, {mbOK}, 0); });
    AtualizarEstado(m_dados.Editando());
}

GradeItensVenda::~GradeItensVenda() {
    // The handlers installed by montarCampos capture this object, so they are taken off before it
    // goes. The VendaDados must still be alive at this point.
    TDataSet& itens = m_dados.ZTItemVenda();
    itens.OnCalcFields = nullptr;
    itens.BeforeOpen = nullptr;
    itens.AfterPost = m_antes.AfterPost;
    itens.AfterDelete = m_antes.AfterDelete;
    itens.AfterEdit = m_antes.AfterEdit;
}

void GradeItensVenda::montarCampos() {
    TDBQuery& itens = m_dados.ZTItemVenda();
    // The calculated fields are defined on a closed data set; it is opened again for the same sale.
    const bool aberto = itens.Active();
    itens.Close();
    // Used in place of CODPROD in the code column when the search goes by supplier reference; see
    // definirColunas.
    itens.AddCalculatedField(QStringLiteral("grade_ref_codforn"), TFieldType::ftString, 60);
    itens.AddCalculatedField(QStringLiteral("grade_composicao"), TFieldType::ftString, 100);
    for (const char* nome : {"grade_valor_vista", "grade_valor_prazo", "grade_custo_medio", "grade_base_icms",
                             "grade_valor_icms", "grade_base_icms_st", "grade_valor_icms_st"})
        itens.AddCalculatedField(QString::fromLatin1(nome), TFieldType::ftBCD).DisplayFormat =
            QStringLiteral("#,##0.00");
    // Set before the set is reopened below, so that the first rows calculated already find the
    // product and composition caches filled.
    itens.BeforeOpen = [this](TDataSet&) { lerLista(); };
    itens.OnCalcFields = [this](TDataSet& d) { calcular(d); };
    // A posted or deleted item changes what the items add up to, which their share of the expenses uses.
    const auto depois = [this](TDataSetNotifyEvent anterior) {
        // The previous handler is captured by value and runs first, so the sum is taken after the
        // item rules have done their work on the rows.
        return [this, anterior](TDataSet& d) {
            if (anterior)
                anterior(d);
            m_somaItens = {};
            for (int r = 0; r < d.RecordCount(); ++r) {
                const QVariant conta = d.ValueAt(r, QStringLiteral("SOMA_VALOR_ITEM"));
                // A null flag counts as true, as in the query of lerLista. Rows of 50 (true), 30
                // (null) and 20 (false) give 80. Each value is turned into Currency before it is
                // added.
                if (conta.isNull() || conta.toBool())
                    m_somaItens += Decimal::fromVariant(d.ValueAt(r, QStringLiteral("V_PROD"))).toCurrency();
            }
        };
    };
    // Must be saved before the assignments below replace the handlers; the destructor gives these
    // back.
    m_antes = {itens.AfterPost, itens.AfterDelete, itens.AfterEdit};
    itens.AfterPost = depois(itens.AfterPost);
    itens.AfterDelete = depois(itens.AfterDelete);
    const TDataSetNotifyEvent aposEditar = itens.AfterEdit;
    itens.AfterEdit = [this, aposEditar](TDataSet& d) {
        if (aposEditar)
            aposEditar(d);
        // Records the code as it was before the change, however the edit was started, so that
        // CelulaEditada has the old product to compare with.
        auxcodprod = d.FieldByName(QStringLiteral("CODPROD")).AsInteger();
    };
    if (aberto)
        itens.Open();
}

// Before the items are read: the products, compositions and figures they show, in one read each.
void GradeItensVenda::lerLista() {
    // Emptied at each opening, so a product changed in the register shows its new values once the
    // items are reopened.
    m_produtos.clear();
    m_composicoes.clear();
    m_somaItens = {};
    TDBQuery& itens = m_dados.ZTItemVenda();
    const QVariant venda = itens.ParamByName(QStringLiteral("codvenda")).Value();
    TDBQuery q(&m_dados.Conexao());
    abrirConsulta(
        q,
        QStringLiteral(R"(select p."CODPROD", p."DESCRICAO", p."REF_CODFORN", p."VALORF", p."VALORFV", )"
                       R"(p."VALOR_CUSTO_MEDIO" from "CADPROD" p where p."CODPROD" in )"
                       R"((select i."CODPROD" from "ITEMVENDA" i where i."CODVENDA" = :v))"),
        {{QStringLiteral("v"), venda}});
    for (q.First(); !q.Eof(); q.Next())
        m_produtos.insert(q.FieldByName(QStringLiteral("CODPROD")).AsInteger(), produtoDaLinha(q));
    // Here the key is the composition's code and the text is the description of the product it
    // belongs to. The left join keeps a composition whose product is not found, with an empty
    // description.
    abrirConsulta(
        q,
        QStringLiteral(R"(select pc."CODPROD_COMP", p."DESCRICAO" from public."CADPROD_COMP" pc left join )"
                       R"("CADPROD" p on p."CODPROD" = pc."CODPROD_SUPR" where pc."CODPROD_COMP" in )"
                       R"((select i."CODPROD_COMP" from "ITEMVENDA" i where i."CODVENDA" = :v))"),
        {{QStringLiteral("v"), venda}});
    for (q.First(); !q.Eof(); q.Next())
        m_composicoes.insert(q.FieldByName(QStringLiteral("CODPROD_COMP")).AsInteger(),
                             q.FieldByName(QStringLiteral("DESCRICAO")).AsString());
    // Summed in the database because the item rows are not loaded yet. A sale without items gives
    // 0, not null.
    m_somaItens =
        Decimal::fromVariant(m_dados.Conexao().ExecSQLScalar(
                                 QStringLiteral(R"(select coalesce(sum("V_PROD"), 0) from "ITEMVENDA" where )"
                                                R"("CODVENDA" = :v and coalesce("SOMA_VALOR_ITEM", true))"),
                                 {{QStringLiteral("v"), venda}}))
            .toCurrency();
    m_aliquota = Decimal();
    // The rate depends on the sale's header, so it is asked for only when a header record is
    // present; otherwise the default value set above stays.
    if (m_dados.ZTVendas().Active() && !m_dados.ZTVendas().IsEmpty())
        m_aliquota = m_dados.AliquotaInterEstadual();
}

GradeItensVenda::Produto GradeItensVenda::LerProduto(int codProd) {
    // Zero or a negative code means an item without a product; it gets a Produto with existe false
    // and no query.
    if (codProd <= 0)
        return {};
    auto it = m_produtos.constFind(codProd);
    if (it != m_produtos.constEnd())
        return *it;
    TDBQuery q(&m_dados.Conexao());
    abrirConsulta(
        q,
        QStringLiteral(R"(select "DESCRICAO", "REF_CODFORN", "VALORF", "VALORFV", "VALOR_CUSTO_MEDIO" )"
                       R"(from "CADPROD" where "CODPROD" = :c)"),
        {{QStringLiteral("c"), codProd}});
    const Produto p = q.IsEmpty() ? Produto{} : produtoDaLinha(q);
    // A code that was not found is cached too, so redrawing the row does not query again. It stays
    // "not found" until lerLista empties the cache.
    m_produtos.insert(codProd, p);
    return p;
}

void GradeItensVenda::calcular(TDataSet& d) {
    const auto campo = [&](const char* nome) -> TField& { return d.FieldByName(QString::fromLatin1(nome)); };
    const Produto p = LerProduto(campo("CODPROD").AsInteger());
    // Without a product these fields are left unset and their cells stay blank.
    if (p.existe) {
        campo("grade_ref_codforn").SetAsString(p.refCodForn);
        campo("grade_valor_vista").SetValue(p.valorVista);
        campo("grade_valor_prazo").SetValue(p.valorPrazo);
        campo("grade_custo_medio").SetValue(p.custoMedio);
    }
    const int comp = campo("CODPROD_COMP").AsInteger();
    if (comp > 0) {
        auto c = m_composicoes.constFind(comp);
        // A composition added after the items were opened is missing from the cache; it is read
        // once here and kept for later rows.
        if (c == m_composicoes.constEnd())
            c = m_composicoes.insert(comp, DescricaoComposicao(m_dados.Conexao(), comp));
        campo("grade_composicao").SetAsString(*c);
    }
    // The item's ICMS and ST as the totals query forms them, with its share of the accessory expenses.
    try {
        const ItemTributavel item = ItemTributavel::Ler(d);
        RateioDespesas rateio;
        TDBQuery& v = m_dados.ZTVendas();
        // A sale just being included may count as empty, yet its expenses already matter, so an
        // open header is accepted as well.
        if (v.Active() && (!v.IsEmpty() || itemAberto(v)))
            rateio.despesas = v.FieldByName(QStringLiteral("DESPESASACES")).AsCurrency();
        rateio.somaItens = m_somaItens;
        // An item not saved yet is missing from m_somaItens, so its own value is added before the
        // expenses are shared out. With 100.00 already saved and a new item of 2 x 15.00 with no
        // surcharge, the basis is 130.00. A saved item is already in the sum and must not be added
        // twice.
        if (campo("ID_ITEMVENDA").IsNull() && item.SOMA_VALOR_ITEM)
            rateio.somaItens += (item.ITEMVEN_QTDE * item.ITEMVEN_PRECO + item.V_ACRESCIMO).arredondado();
        const ValoresItem valores = CalcularItem(item, m_aliquota, rateio);
        campo("grade_base_icms").SetAsCurrency(valores.ValorBaseICMS);
        campo("grade_valor_icms").SetAsCurrency(valores.ValorICMS);
        campo("grade_base_icms_st").SetAsCurrency(valores.ValorBaseICMSSubst);
        campo("grade_valor_icms_st").SetAsCurrency(valores.ValorICMS_SUBST);
    } catch (const ERUVeException&) {
        // An item still being typed (no quantity or price yet) shows no tax figures.
    }
}

void GradeItensVenda::definirColunas() {
    QList<TDBGridColumn> colunas;
    for (int i = 0; i < kNumColunas; ++i) {
        QString campo = QString::fromLatin1(kColunas[i].campo);
        // The column keeps its title and place; only the field behind it changes. ColunaEditavel
        // refuses the column under the same setting.
        if (i == cCodigo && m_dados.Config.BuscaPorRefFornecedor)
            campo = QStringLiteral("grade_ref_codforn");
        colunas.append({campo, QString::fromUtf8(kColunas[i].titulo), 0, m_visivel[i]});
    }
    m_grade.Model()->SetColumns(colunas);
}

void GradeItensVenda::AplicarConfiguracao() {
    // The setting only switches the two boxes off; when it is not set, they stay as the operator
    // left them.
    if (m_dados.Config.OcultarValorVistaPrazo) {
        chkValorVista->setChecked(false);
        chkValorPrazo->setChecked(false);
    }
    // "Composição" has no check box, so its flag is taken straight from the settings each time.
    m_visivel[cComposicao] = m_dados.Config.ExibirComposicao;
    m_visivel[cValorVista] = chkValorVista->isChecked();
    m_visivel[cValorPrazo] = chkValorPrazo->isChecked();
    definirColunas();
}

// The grid does not follow Editando() by itself: this has to be called at each change between
// browsing and editing. The constructor calls it for the initial state.
void GradeItensVenda::AtualizarEstado(bool editando) {
    m_grade.SetReadOnly(!editando);
    // A double click shows the item's taxes; typing or F2 edits the cell.
    m_grade.setEditTriggers(editando ? QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed
                                     : QAbstractItemView::NoEditTriggers);
}

bool GradeItensVenda::ColunaVisivel(const QString& titulo) const {
    // Relies on the model keeping only the shown columns, so finding the title is enough.
    for (const TDBGridColumn& c : m_grade.Model()->Columns())
        if (c.Title == titulo)
            return true;
    return false;
}

bool GradeItensVenda::ColunaEditavel(int coluna) const {
    // The range is checked before the table is read, which also covers the -1 of a title that was
    // not found.
    if (coluna < 0 || coluna >= kNumColunas || !kColunas[coluna].editavel)
        return false;
    // The supplier reference shown in place of the code is the product's, not the item's.
    return !(coluna == cCodigo && m_dados.Config.BuscaPorRefFornecedor);
}

bool GradeItensVenda::DescricaoEditavel() const {
    const TDBQuery& itens = m_dados.ZTItemVenda();
    return itens.Active() && (itemAberto(itens) || !itens.IsEmpty()) &&
           itens.FieldByName(QStringLiteral("CODPROD")).AsInteger() <= 0;
}

void GradeItensVenda::CelulaEditada() {
    TDBQuery& it = m_dados.ZTItemVenda();
    if (!m_dados.Editando() || !itemAberto(it))
        return;
    const int cod = it.FieldByName(QStringLiteral("CODPROD")).AsInteger();
    // With auxcodprod 10 and 25 typed, the item takes the price and description of 25, and 25
    // becomes the code to compare with. A price typed afterwards is kept, because the code no
    // longer differs. When auxcodprod is 0 the code is only remembered.
    if (cod != auxcodprod && auxcodprod != 0 && cod > 0) {
        const Produto p = LerProduto(cod);
        if (!p.existe) {
            MessageDlg(QStringLiteral("Produto não encontrado!"), mtWarning, {mbOK}, 0);
            // The old code goes back into the item and auxcodprod stays as it was, so the item
            // keeps its product, price and description.
            it.FieldByName(QStringLiteral("CODPROD")).SetAsInteger(auxcodprod);
            return;
        }
        TDBQuery& v = m_dados.ZTVendas();
        // Surrounding blanks are ignored; any text other than "Valor Vista", including an empty
        // one, selects the term price.
        const BasePreco base = v.FieldByName(QStringLiteral("VALOR_VISTA_PRAZO")).AsString().trimmed() ==
                                       QLatin1String("Valor Vista")
                                   ? BasePreco::ValorVista
                                   : BasePreco::ValorPrazo;
        const Decimal preco =
            PrecoPorBase(Decimal::fromVariant(p.valorVista), Decimal::fromVariant(p.valorPrazo), base,
                         DevolucaoEntrada(v), std::nullopt);
        it.FieldByName(QStringLiteral("ITEMVEN_PRECO")).SetAsString(preco.toString());
        it.FieldByName(QStringLiteral("DESC_ITEM")).SetAsString(p.descricao);
    }
    auxcodprod = cod;
}

void GradeItensVenda::postarSeSair() {
    QWidget* foco = QApplication::focusWidget();
    // A cell editor is a descendant of the grid, so focus inside one still counts as being in the
    // grid. If no widget of the program has focus, the item goes on to be posted.
    if (foco && (foco == &m_grade || m_grade.isAncestorOf(foco)))
        return;
    TDBQuery& it = m_dados.ZTItemVenda();
    // An item without a product code is not posted from here; it stays open.
    if (!m_dados.Editando() || !itemAberto(it) || it.FieldByName(QStringLiteral("CODPROD")).AsInteger() <= 0)
        return;
    // This runs from a timer, with no caller to catch a refusal, so the message is shown here and
    // the item is left to the operator.
    try {
        m_dados.PostarItem();
    } catch (const ERUVeException& e) {
        MessageDlg(e.Message(), mtError, {mbOK}, 0);
    }
}

bool GradeItensVenda::eventFilter(QObject* o, QEvent* e) {
    if (o == &m_grade && e->type() == QEvent::FocusOut) {
        // Leaving the grid posts the item being edited; an editor opening inside it is not leaving.
        QTimer::singleShot(0, this, &GradeItensVenda::postarSeSair);
    } else if (o == &m_grade && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
            // Enter moves to the next cell, as Tab does.
            QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
            // sendEvent delivers at once, so the event can live on the stack. The Tab passes
            // through this filter too, but matches neither Enter key and goes on to the grid.
            // Returning true keeps the original Enter from being handled as well.
            QApplication::sendEvent(&m_grade, &tab);
            return true;
        }
    }
    return QObject::eventFilter(o, e);
}

} // namespace talvex::sales
