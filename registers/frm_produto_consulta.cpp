// The "Consulta" page of the product register: filters, list, bottom tabs and the bulk tools.
#include "registers/frm_produto.h"

#include "platform/base/dialogs.h"
#include "platform/db/connection.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/db_controls.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_model.h"
#include "registers/produto_dados.h"
#include "registers/produto_precos.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTabWidget>

using talvex::registers::ConfigProduto;
using talvex::registers::FiltroImportar;
using talvex::registers::FiltroInativos;
using talvex::registers::OrdenacaoProduto;
using talvex::registers::PrecosProduto;

namespace {

// The literals in this file hold accented Portuguese text encoded as UTF-8, so they are decoded as
// such; reading "Código" as Latin-1 would show two wrong characters in place of the "ó". Object
// names are plain ASCII and go through fromLatin1 instead.
QString fcoS(const char* texto) {
    return QString::fromUtf8(texto);
}

// "Importa Col. 2 e 3" drawn as a check box; a click in it (while the list may be edited) flips it.
class FcoMarcaDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Paints in two passes: first the ordinary item without its text, which keeps the selection
    // and background colours, then a check box indicator centred over it.
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem fundo = option;
        initStyleOption(&fundo, index);
        // Has to follow initStyleOption, which fills the text from the index; otherwise the word
        // "True" or "False" would be drawn beneath the box.
        fundo.text.clear();
        QApplication::style()->drawControl(QStyle::CE_ItemViewItem, &fundo, painter, option.widget);
        QStyleOptionButton marca;
        // The style only supplies the indicator's size here, because marca has no rectangle of its
        // own yet; moveCenter then places it in the middle of the cell.
        marca.rect =
            QApplication::style()->subElementRect(QStyle::SE_CheckBoxIndicator, &marca, option.widget);
        marca.rect.moveCenter(option.rect.center());
        // The box is on only when the edit value reads exactly "True". The comparison is case
        // sensitive, and an empty or null value draws an empty box.
        marca.state = QStyle::State_Enabled |
                      (index.data(Qt::EditRole).toString() == QLatin1String("True") ? QStyle::State_On
                                                                                    : QStyle::State_Off);
        QApplication::style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &marca, painter, option.widget);
    }
    // Without an editor widget the view never opens a text field in this column. The value changes
    // solely through the click handler connected in ligarConsulta.
    QWidget* createEditor(QWidget*, const QStyleOptionViewItem&, const QModelIndex&) const override {
        return nullptr;
    }
};

// Sets the initial state at construction, before ligarConsulta connects the signals, so the
// defaults do not start a search.
QCheckBox* fcoMarcador(QWidget* pai, const char* texto, const char* nome, bool marcado = false) {
    auto* c = new QCheckBox(fcoS(texto), pai);
    c->setObjectName(QString::fromLatin1(nome));
    c->setChecked(marcado);
    return c;
}

// Typed search texts are kept in upper case.
void fcoMaiusculas(QLineEdit* e) {
    // textEdited is emitted for typing but not for setText, so the replacement below does not call
    // this handler again. setText also moves the cursor to the end, which is why the position is
    // saved and put back: typing "b" inside "AC" leaves the cursor right after the new "B".
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
        if (t != t.toUpper()) {
            const int pos = e->cursorPosition();
            e->setText(t.toUpper());
            e->setCursorPosition(pos);
        }
    });
}

// Adds a caption and its field side by side at the end of the given row. Both get pai as parent,
// so the returned pointer must not be deleted by the caller.
QLineEdit* fcoRotulado(QWidget* pai, QBoxLayout* linha, const char* rotulo, const char* nome) {
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    linha->addWidget(new QLabel(fcoS(rotulo), pai));
    linha->addWidget(e);
    return e;
}

// A masked field holding only the mask's literals is blank.
QString fcoDigitado(const QLineEdit* e) {
    // With the mask "9.999" an untouched field returns ".", which has no letter or digit and so
    // becomes an empty string. "5.102" is returned with its dot, and a half-filled "5." also
    // passes, since one digit is enough.
    return e->text().contains(QRegularExpression(QStringLiteral("[0-9A-Za-z]"))) ? e->text() : QString();
}

} // namespace

// --- "Consulta" -----------------------------------------------------------------------------------------

QWidget* TFrmProduto::paginaConsulta() {
    // The page is created without a parent and belongs to the caller until it is put into a
    // container. Dados must already exist, because the lists bind to its data sources and the
    // filters read its queries.
    auto* pagina = new QWidget;
    auto* v = new QVBoxLayout(pagina);
    filtrosConsulta(pagina, v);
    listaConsulta(pagina, v);
    rodapeConsulta(pagina, v);
    // Runs after the three building steps because it connects widgets they create. Defaults set
    // during building therefore trigger no search, while preencherFiltros, which comes later, has
    // to block signals itself.
    ligarConsulta();
    preencherFiltros();
    return pagina;
}

// The search box, the ordering, the classification lists and the check boxes above the list.
void TFrmProduto::filtrosConsulta(QWidget* pagina, QVBoxLayout* v) {
    auto* filtros = new QGridLayout;
    v->addLayout(filtros);
    // Each field made here turns typed text into capitals, so the filters receive upper case for
    // whatever the user types.
    const auto linhaEdit = [&](const char* nome) {
        auto* e = new QLineEdit(pagina);
        e->setObjectName(QString::fromLatin1(nome));
        fcoMaiusculas(e);
        return e;
    };
    const auto lista = [&](const char* nome, const QStringList& itens, int padrao) {
        auto* c = new QComboBox(pagina);
        c->setObjectName(QString::fromLatin1(nome));
        c->addItems(itens);
        // Adding items to an empty combo box selects the first one by itself, so the default is
        // applied after addItems. A padrao of -1 leaves the box with no choice.
        c->setCurrentIndex(padrao);
        return c;
    };
    edtPesquisar = linhaEdit("edtPesquisar");
    // PesquisarProdutos casts the position of the chosen entry straight to OrdenacaoProduto, so
    // the entries must stay in the order of that enumeration. Inserting or moving one here changes
    // what the later entries sort by.
    cbxOrdenacao = lista("cbxOrdenacao",
                         {fcoS("Descrição do Produto"), fcoS("Código de Barra"), fcoS("Código Produto"),
                          fcoS("Valor Venda - Maior"), fcoS("Valor Venda - Menor")},
                         -1);
    cbxInativos = lista("cbxInativos", {fcoS("SIM"), fcoS("NÃO"), fcoS("TODOS")}, 1);
    cbxImportarNet = lista("cbxImportarNet", {fcoS("Sim"), fcoS("Não"), fcoS("Todos")}, 2);
    // The four classification lists start empty; preencherFiltros loads their entries together
    // with the codes used for filtering.
    cbxGrupo = lista("cbxGrupo", {}, -1);
    cbxFamilia = lista("cbxFamilia", {}, -1);
    cbxClasse = lista("cbxClasse", {}, -1);
    cbxSubClasse = lista("cbxSubClasse", {}, -1);
    cbxUF = lista("cbxUF", talvex::registers::EstadosProduto(), 0);
    // Since the user can type here, currentText may be half a code or no state at all.
    // colunasLista checks it against EstadosProduto before using it.
    cbxUF->setEditable(true);
    edtReferencia = linhaEdit("edtReferencia");
    edtComplemento = linhaEdit("edtComplemento");
    edtNCM = linhaEdit("edtNCM");
    edtCFOP = linhaEdit("edtCFOP");
    chkIncidencia = fcoMarcador(pagina, "Incidência", "chkIncidencia", true);
    chkSomenteCodigo = fcoMarcador(pagina, "Somente Código", "chkSomenteCodigo");
    chkSomenteEstoque = fcoMarcador(pagina, "Somente &Estoque", "chkSomenteEstoque");
    chkSomenteEstoqueContabil = fcoMarcador(pagina, "&Somente Estoque Contábil", "chkSomenteEstoqueContabil");
    chkSomenteEstoqueMinimo = fcoMarcador(pagina, "&Somente Estoque Mínimo", "chkSomenteEstoqueMinimo");
    chkControlarEstoque = fcoMarcador(pagina, "Controlar Esto&que", "chkControlarEstoque");
    chkMonofasicos = fcoMarcador(pagina, "Monofásicos", "chkMonofasicos");
    chkSomenteKG = fcoMarcador(pagina, "Somente unidade KG", "chkSomenteKG");
    chkOcultarCustos = fcoMarcador(pagina, "&Ocultar Custos", "chkOcultarCustos");
    chkExibirCusto = fcoMarcador(pagina, "Exibir &Custo", "chkExibirCusto", true);
    chkAlteracaoProdutos = fcoMarcador(pagina, "Alteração de Produtos", "chkAlteracaoProdutos");
    lblUF = new QLabel(QStringLiteral("UF:"), pagina);
    lblTotal = new QLabel(pagina);
    lblTotal->setObjectName(QStringLiteral("lblTotal"));

    // Next free grid column, shared by all rotulado calls and reset to 0 for each new row. In row
    // 0 the first caption takes column 0 and the search box columns 1 to 5, so col becomes 6 and
    // the ordering gets columns 6 and 7.
    int col = 0;
    const auto rotulado = [&](int linha, const char* rotulo, QWidget* w, int largura = 1) {
        auto* l = new QLabel(fcoS(rotulo), pagina);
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
    // Placed by hand because this caption is a member, whereas rotulado creates its own label. NCM
    // and CFOP have used columns 0 to 3, so the pair lands in 4 and 5.
    filtros->addWidget(lblUF, 3, col++);
    filtros->addWidget(cbxUF, 3, col++);
    // The filter boxes in two rows, so that the page fits a laptop's display.
    auto* marcas = new QHBoxLayout;
    for (QCheckBox* c : {chkIncidencia, chkSomenteCodigo, chkSomenteEstoque, chkSomenteEstoqueContabil,
                         chkSomenteEstoqueMinimo, chkControlarEstoque})
        marcas->addWidget(c);
    marcas->addStretch(1);
    v->addLayout(marcas);
    auto* marcas2 = new QHBoxLayout;
    for (QCheckBox* c :
         {chkMonofasicos, chkSomenteKG, chkOcultarCustos, chkExibirCusto, chkAlteracaoProdutos})
        marcas2->addWidget(c);
    marcas2->addStretch(1);
    marcas2->addWidget(lblTotal);
    v->addLayout(marcas2);
}

// Builds the product list and its row colouring. The columns are not set here but in colunasLista,
// as they depend on the configuration, the state and the cost options.
void TFrmProduto::listaConsulta(QWidget* pagina, QVBoxLayout* v) {
    dbgProdutos = new TDBGrid(pagina);
    dbgProdutos->setObjectName(QStringLiteral("dbgProdutos"));
    dbgProdutos->SetDataSource(Dados->DSProduto.get());
    dbgProdutos->SetReadOnly(true);
    dbgProdutos->SetMultiSelect(true);
    dbgProdutos->installEventFilter(this);
    v->addWidget(dbgProdutos, 1);
    // Stripes on even records; stock at or below its minimum purple, at or below zero red.
    dbgProdutos->Model()->OnRowColors = [this](int row, QColor& fundo, QColor& texto) {
        // The plain list keeps the grid's own colours: neither stripes nor stock warnings apply to
        // it.
        if (Dados->Config.ListaSimplificada)
            return;
        const TDBQuery& p = Dados->Produto();
        // Rows count from zero, so row 1, the second record, is the first one striped. Selected
        // rows are left out so that the stripe does not cover the selection colour.
        if (row % 2 == 1 && !dbgProdutos->Model()->IsRowSelected(row))
            fundo = QColor(0xD7, 0xE4, 0xF2);
        // Products without stock control keep the default text colour, as a zero stock means
        // nothing for them. The stripe has already been set by then.
        if (!p.ValueAt(row, QStringLiteral("CONTROLA_ESTOQUE")).toBool())
            return;
        const double estoque = p.ValueAt(row, QStringLiteral("ESTOQUE")).toDouble();
        const double minimo = p.ValueAt(row, QStringLiteral("ESTOQUEMIN")).toDouble();
        // The test for zero comes first and wins over the minimum. With a minimum of 5, a stock of
        // 0 is red, 5 is purple and 6 is black; with a minimum of 0, purple never occurs.
        texto = estoque <= 0        ? QColor(Qt::red)
                : estoque <= minimo ? QColor(0x80, 0x00, 0x80)
                                    : QColor(Qt::black);
    };
}

// The tabs below the list: the product's purchases, its additional data and the bulk changes.
void TFrmProduto::rodapeConsulta(QWidget* pagina, QVBoxLayout* v) {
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
        // Each pair is a field name of the purchase query and the heading shown for it. The field
        // names must match that query, while the headings can be changed freely.
        dbgEntradas->Model()->SetColumns({{fcoS("CODCOMPRA"), fcoS("C. Compra")},
                                          {fcoS("RAZAOSOC"), fcoS("Razão Social do Fornecedor")},
                                          {fcoS("QTDE"), fcoS("Qtde")},
                                          {fcoS("vCUSTO"), fcoS("Valor Custo")},
                                          {fcoS("vIPI"), fcoS("Valor IPI")},
                                          {fcoS("vST"), fcoS("Valor ST")},
                                          {fcoS("vCUSTO_MEDIO_REAL"), fcoS("Custo M R")},
                                          {fcoS("vTOTAL_ITEM"), fcoS("Total Custo")},
                                          {fcoS("DATA"), fcoS("Data Entrada")},
                                          {fcoS("NF"), fcoS("Nº DOC/NF")},
                                          {fcoS("DATANF"), fcoS("Emissão DOC/NF")}});
        gl->addWidget(dbgEntradas);
        l->addWidget(gbEntradas);
    }
    // tsEntradas was created without a parent; addTab hands it to the tab widget, which deletes it
    // later. The same holds for the other pages added below.
    PageControlRodape->addTab(tsEntradas, QStringLiteral("Entradas"));
    {
        auto* adicionais = new QWidget;
        auto* l = new QVBoxLayout(adicionais);
        l->addWidget(new QLabel(fcoS("Veículos Aplicados:"), adicionais));
        auto* memo = new TDBMemo(adicionais);
        memo->setObjectName(QStringLiteral("memVeiculosAplicados"));
        // Bound to the same source as the product list, so it shows the current product and is
        // subject to the AutoEdit switch set in editarNaLista.
        memo->SetDataSource(Dados->DSProduto.get());
        memo->SetDataField(QStringLiteral("VEICULOS_APLICADOS"));
        l->addWidget(memo);
        PageControlRodape->addTab(adicionais, QStringLiteral("Dados Adicionais"));
    }
    // Percentages for the sale prices of the state chosen in cbxUF; AplicarPercentualClick reads
    // these four fields as text.
    tsAlteracoesUF = new QWidget;
    {
        auto* g = new QGroupBox(fcoS("Adicionar/Subtrair Percentual nos Valores de Venda"), tsAlteracoesUF);
        auto* gl = new QHBoxLayout(g);
        edtPercRevenda = fcoRotulado(g, gl, "(%) Revenda:", "edtPercRevenda");
        edtPercRevProm = fcoRotulado(g, gl, "(%) Rev. Prom.:", "edtPercRevProm");
        edtPercConsumo = fcoRotulado(g, gl, "(%) Consumo:", "edtPercConsumo");
        edtPercConsProm = fcoRotulado(g, gl, "(%) Cons. Prom.:", "edtPercConsProm");
        btnAplicarPercentual = new QPushButton(fcoS("&Aplicar (%)..."), g);
        btnAplicarPercentual->setObjectName(QStringLiteral("btnAplicarPercentual"));
        gl->addWidget(btnAplicarPercentual);
        (new QVBoxLayout(tsAlteracoesUF))->addWidget(g);
    }
    PageControlRodape->addTab(tsAlteracoesUF, QStringLiteral("Alterações de Valores"));
    // Values for the general bulk change, read by AplicarClick. This tab carries the same caption
    // as the previous one, so code should tell them apart by tsAlteracoesUF and tsAlteracoes and
    // not by the title.
    tsAlteracoes = new QWidget;
    {
        auto* gl = new QHBoxLayout(tsAlteracoes);
        edtPercCusto = fcoRotulado(tsAlteracoes, gl, "% Custo", "edtPercCusto");
        edtPercVista = fcoRotulado(tsAlteracoes, gl, "% Venda Vista", "edtPercVista");
        edtPercPrazo = fcoRotulado(tsAlteracoes, gl, "% Venda Prazo", "edtPercPrazo");
        edtAltCSOSN = fcoRotulado(tsAlteracoes, gl, "CSOSN:", "edtAltCSOSN");
        edtAltCSOSN->setMaxLength(3);
        edtAltNCM = fcoRotulado(tsAlteracoes, gl, "NCM:", "edtAltNCM");
        edtAltNCM->setMaxLength(8);
        edtAltCFOP = fcoRotulado(tsAlteracoes, gl, "CFOP:", "edtAltCFOP");
        // The mask puts a dot into the text even when nothing was typed, which is why AplicarClick
        // reads this field through fcoDigitado.
        edtAltCFOP->setInputMask(QStringLiteral("9.999"));
        edtAltUnidade = fcoRotulado(tsAlteracoes, gl, "Unidade:", "edtAltUnidade");
        edtAltUnidade->setMaxLength(2);
        fcoMaiusculas(edtAltUnidade);
        btnAplicar = new QPushButton(fcoS("&Aplicar..."), tsAlteracoes);
        btnAplicar->setObjectName(QStringLiteral("btnAplicar"));
        gl->addWidget(btnAplicar);
    }
    PageControlRodape->addTab(tsAlteracoes, QStringLiteral("Alterações de Valores"));
}

void TFrmProduto::ligarConsulta() {
    // Every filter searches again from the first page.
    const auto pesquisar = [this] { PesquisarProdutos(); };
    // textChanged also fires when code sets the text, so filling one of these fields from
    // elsewhere searches as well. The check boxes further down use clicked, which reacts to the
    // user but not to setChecked.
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
    // The state is not a search filter: it only selects which price columns are shown.
    // currentTextChanged is used so that typed text counts as well as a choice from the list.
    connect(cbxUF, &QComboBox::currentTextChanged, this, [this] { SelecionarUF(); });
    // Showing or hiding the cost changes the columns only, so the records are not fetched again.
    connect(chkExibirCusto, &QCheckBox::toggled, this, [this] { colunasLista(); });
    // Editing and multiple selection exclude each other: ticking the box opens the cells for
    // editing and turns multiple selection off, and clearing it reverses both.
    connect(chkAlteracaoProdutos, &QCheckBox::toggled, this, [this](bool editar) {
        editarNaLista(editar);
        dbgProdutos->SetMultiSelect(!editar);
    });
    connect(btnAplicarPercentual, &QPushButton::clicked, this, &TFrmProduto::AplicarPercentualClick);
    connect(btnAplicar, &QPushButton::clicked, this, &TFrmProduto::AplicarClick);
    connect(dbgProdutos, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex&) { AbrirCadastro(); });
    // Handles every single click in the list. Whichever column was hit, and even if saving the
    // flag failed, it ends by calling CarregarHistoricoEntradas.
    connect(dbgProdutos, &QAbstractItemView::clicked, this, [this](const QModelIndex& i) {
        // While the list may be edited, a click in "Importa Col. 2 e 3" flips it and saves the row.
        if (!dbgProdutos->Model()->ReadOnly && i.isValid() &&
            dbgProdutos->Model()->Columns().value(i.column()).FieldName ==
                QLatin1String("IMPORTA_VALOR_2_3")) {
            // The edit goes to the dataset's current record; the row of the clicked index is not
            // used. The grid must therefore have made the clicked row current before this runs.
            TDBQuery& p = Dados->Produto();
            try {
                p.Edit();
                TField& f = p.FieldByName(QStringLiteral("IMPORTA_VALOR_2_3"));
                // The flag is inverted, posted and committed in one go, so a click needs no
                // further confirmation: False becomes True and is stored at once.
                f.SetAsBoolean(!f.AsBoolean());
                p.Post();
                Dados->Conexao().Commit();
            } catch (const ERUVeException& e) {
                // If Post succeeded and Commit failed, the dataset is back in browse state and
                // there is no edit to cancel. Otherwise the pending edit is dropped before the
                // transaction is rolled back.
                if (p.State() != TDataSetState::dsBrowse)
                    p.Cancel();
                Dados->Conexao().Rollback();
                ShowMessage(e.Message());
            }
        }
        Dados->CarregarHistoricoEntradas();
    });
    // Scrolled to the end with the wheel or the bar: the next page too.
    connect(dbgProdutos->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int v) {
        // When all rows fit on the display the maximum is 0, and the test v > 0 keeps that case
        // from counting as the end. With a maximum of 40, only reaching 40 asks for more rows.
        if (v > 0 && v == dbgProdutos->verticalScrollBar()->maximum()) {
            try {
                // Errors are caught here because an exception must not travel out of a slot into
                // Qt's event loop.
                Dados->CarregarMais();
            } catch (const std::exception& e) {
                erro(e);
            }
        }
    });
    connect(dbgProdutos->Model(), &TDataSetModel::EditError, this, [](const QString& m) { ShowMessage(m); });
}

void TFrmProduto::preencherFiltros() {
    // Fills one list from a query that has a DESCRICAO field and the integer key named by chave;
    // the key is stored as the item's data.
    const auto encher = [](QComboBox* c, TDBQuery& q, const char* chave) {
        // The filters are already connected at this point, so without the blocker clearing and
        // filling each list would start searches.
        const QSignalBlocker bloqueio(c);
        c->clear();
        // The blank first entry carries 0. With nothing selected, currentData is invalid and toInt
        // also gives 0, so both cases hand the same value to the filter.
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
    // The loop in encher leaves the query past its last record, so the group query is moved back
    // to the first one.
    Dados->Grupos().First();
}

// Builds the full column list and then adjusts it by position, so the numbers 1 to 8 used below
// depend on the order here. A column inserted among the first nine means changing those numbers
// too.
void TFrmProduto::colunasLista() {
    const ConfigProduto& c = Dados->Config;
    const bool porUF = c.LayoutPreco == TLayoutPrecoProduto::lppPorUF;
    QList<TDBGridColumn> colunas = {{fcoS("DESCRICAO"), fcoS("Descrição do Produto")},
                                    {fcoS("CODPROD"), fcoS("Cód./Ref.")},
                                    {fcoS("UNIDADE"), fcoS("Un.")},
                                    {fcoS("VALORF"), porUF ? fcoS("Valor Revenda") : fcoS("Valor Vista")},
                                    {fcoS("VALORFV"), porUF ? fcoS("Valor Rev. CX") : fcoS("Valor Prazo")},
                                    {fcoS("VALOR_CONS_P"), fcoS("Valor Promoc.")},
                                    {c.ListaSimplificada ? fcoS("VALOR") : fcoS("VALOR_CUSTO_MEDIO"),
                                     c.ListaSimplificada ? fcoS("Valor Custo") : fcoS("Custo Médio")},
                                    {fcoS("VALOR_CUSTO_REAL"), fcoS("Custo M R")},
                                    {fcoS("PERCENT_LUCRO_MIN"), fcoS("Marg %")},
                                    {fcoS("ESTOQUE"), fcoS("Est Atual")},
                                    {fcoS("ESTOQUEMIN"), fcoS("Estoq. Mín.")},
                                    {fcoS("ESTOQUE_CONT"), fcoS("Est Contábil")},
                                    {fcoS("NUMCFOP"), fcoS("CFOP")},
                                    {fcoS("ST"), fcoS("CSOSN")},
                                    {fcoS("NCM"), fcoS("NCM")},
                                    {fcoS("COMPLEMENTO"), fcoS("Complemento")},
                                    {fcoS("COD_BARRA"), fcoS("Cód. Barra")},
                                    {fcoS("QTDE_VOL"), fcoS("Qtde CX")},
                                    {fcoS("IMPORTA_VALOR_2_3"), fcoS("Importa Col. 2 e 3")},
                                    {fcoS("PORCENTCOMISSAO"), fcoS("Vendedor %")},
                                    {fcoS("P_COMISSAO_SUB"), fcoS("Subordinado %")},
                                    {fcoS("P_COMISSAO_SUP"), fcoS("Supervisor %")},
                                    {fcoS("vUnidade"), fcoS("Valor Unidade")}};
    // Only the first matching case applies: Dunmar wins over the reference search, which in turn
    // wins over the supplier's reference. In that last case just the field changes and the heading
    // stays "Cód./Ref.".
    if (Dados->Dunmar()) {
        colunas[1] = {fcoS("PLACA"), fcoS("Placa"), 80 / 8};
        // Integer division: 100 / 8 gives 12 with the remainder dropped, and 80 / 8 above gives
        // 10.
        colunas[2] = {fcoS("RENAVAM"), fcoS("Renavam"), 100 / 8};
    } else if (c.LayoutPreco == TLayoutPrecoProduto::lppCustoCaixa && c.BuscaPorReferencia) {
        colunas[1] = {fcoS("REFERENCIA"), fcoS("Referência")};
    } else if (c.BuscaPorRefFornecedor) {
        colunas[1].FieldName = fcoS("REF_CODFORN");
    }
    if (c.LayoutPreco == TLayoutPrecoProduto::lppPadrao)
        colunas[5].Visible = false; // "Valor Promoc." of width 0
    // Positions 6, 7 and 8 are the cost, the real cost and the margin; the margin is hidden too,
    // since together with a price it would reveal the cost.
    if (Dados->OcultarCustos())
        for (int i : {6, 7, 8})
            colunas[i].Visible = false;
    // "Exibir Custo" shows the real cost, or the cost itself in the plain list.
    if (c.ListaSimplificada) {
        // Combined with the earlier value and not simply assigned, so ticking "Exibir Custo"
        // cannot bring back a cost that OcultarCustos has hidden.
        colunas[6].Visible = colunas[6].Visible && chkExibirCusto->isChecked();
        colunas[7].Visible = false;
    } else {
        colunas[7].Visible = colunas[7].Visible && chkExibirCusto->isChecked();
    }
    const QString uf = cbxUF->currentText();
    // "SP" uses the standard fields VALORF and VALORFV; other listed states have price columns of
    // their own. Text that is not a listed state, such as a code still being typed, also keeps the
    // standard fields.
    if (porUF && uf != QLatin1String("SP") && talvex::registers::EstadosProduto().contains(uf)) {
        colunas[3].FieldName = PrecosProduto::ColunaVista(uf);
        colunas[4].FieldName = PrecosProduto::ColunaPrazo(uf);
    }
    dbgProdutos->Model()->SetColumns(colunas);
    // A delegate is tied to a column number, not to a field. All are removed first, or a changed
    // layout could leave the check box painted over another field.
    for (int i = 0; i < dbgProdutos->model()->columnCount(); ++i)
        dbgProdutos->setItemDelegateForColumn(i, nullptr);
    const QList<TDBGridColumn> mostradas = dbgProdutos->Model()->Columns();
    for (int i = 0; i < mostradas.size(); ++i)
        if (mostradas[i].FieldName == QLatin1String("IMPORTA_VALOR_2_3")) {
            // Created once and reused at every rebuild. The view does not take ownership of a
            // column delegate, so the form is its parent.
            if (!m_marcaDelegate)
                m_marcaDelegate = new FcoMarcaDelegate(this);
            dbgProdutos->setItemDelegateForColumn(i, m_marcaDelegate);
        }
}

void TFrmProduto::SelecionarUF() {
    if (Dados->Config.LayoutPreco == TLayoutPrecoProduto::lppPorUF)
        colunasLista();
}

// Copies every filter control into Dados->Filtro, runs the search and updates the record count.
void TFrmProduto::PesquisarProdutos() {
    talvex::registers::FiltroProduto& f = Dados->Filtro;
    f.Pesquisar = edtPesquisar->text();
    // Without a choice the index is -1, which qMax turns into 0, the first ordering.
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
    // Checked after the filter has been stored: what was typed during an edit is kept, but neither
    // the list nor the count label is refreshed until another search runs.
    if (Dados->Editando())
        return; // a row being changed keeps the list as it is
    try {
        Dados->Pesquisar();
    } catch (const std::exception& e) {
        erro(e);
    }
    // Also runs after a failed search. If the query is not active, the first number is shown as 0
    // instead of asking it for a count.
    if (lblTotal)
        lblTotal->setText(QStringLiteral("Registros: %1 de %2")
                              .arg(Dados->Produto().Active() ? Dados->Produto().RecordCount() : 0)
                              .arg(Dados->FRegistroTotal));
}

// Two switches that must change together: one for typing in the grid's cells, the other for
// controls bound to DSProduto starting an edit by themselves.
void TFrmProduto::editarNaLista(bool editar) {
    // Cells start an edit only while the list may be edited; the record's editors wait for the buttons.
    dbgProdutos->SetReadOnly(!editar);
    Dados->DSProduto->AutoEdit = editar;
}

// Called on a double click in the list. Does nothing when opening is disabled through
// blnAbreCadastro or when there is no record to show.
void TFrmProduto::AbrirCadastro() {
    if (!blnAbreCadastro || !Dados->Produto().Active() || Dados->Produto().IsEmpty())
        return;
    PageControl1->setCurrentWidget(tsCadastro);
}

// Returns row numbers of the list, not product codes. AcumularCodigo turns them into codes, so the
// rows are only meaningful as long as the list has not been searched or sorted again.
QList<int> TFrmProduto::LinhasSelecionadas() const {
    return dbgProdutos->Model()->SelectedRows();
}

void TFrmProduto::AplicarPercentualClick() {
    try {
        // The values are matched by position: state, resale, promotional resale, consumer,
        // promotional consumer. All are strings, so the compiler would not notice two of them
        // being swapped.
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
        // The texts are again matched by position and passed on unconverted. Only the CFOP goes
        // through fcoDigitado, being the one field with a mask; left untouched, it arrives empty
        // and not as ".".
        Dados->Precos->AplicarAlteracoes({edtPercCusto->text(), edtPercVista->text(), edtPercPrazo->text(),
                                          edtAltCSOSN->text(), edtAltNCM->text(), fcoDigitado(edtAltCFOP),
                                          edtAltUnidade->text()},
                                         codigos);
    } catch (const std::exception& e) {
        erro(e);
    }
}
