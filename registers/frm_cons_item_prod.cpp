/*
 * Builds the product picker dialog and runs it: the filters feed one search in m_dados, and the
 * grid's current row decides what the purchase history and the composition tab show. Pesquisar
 * refills the product list and ends in AtualizarProduto, which clicks and key releases in the grid
 * also call. RetornaCodigo, reached by Enter or a double click, packs the current product and
 * gives it to the DestinoEscolha that DestinoAtivo finds for the product tabs. That same
 * destination supplies the starting search text when the dialog opens.
 */
#include "registers/frm_cons_item_prod.h"

#include "data/tdm.h"
#include "platform/base/dialogs.h"
#include "platform/base/format_settings.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/ui/db_controls.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_model.h"
#include "registers/dao_pessoa.h"
#include "registers/escolha_destino.h"
#include "registers/frm_pessoa_campos.h"
#include "registers/grade_escolha.h"
#include "registers/selecao_dados.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace talvex::registers;

namespace {

// Reads a yes/no setting from the company row. It answers false when the data module or its query
// is absent, the query is closed or empty, or the column is missing or null, so an option built on
// it stays off unless the row turns it on.
bool configuracaoItem(const char* coluna) {
    if (!dm || !dm->ZQEmpresa || !dm->ZQEmpresa->Active() || dm->ZQEmpresa->IsEmpty())
        return false;
    TField* f = dm->ZQEmpresa->FindField(QString::fromLatin1(coluna));
    return f && !f->IsNull() && f->AsBoolean();
}

// The selected row drawn bold, black, in 14-point type.
class LinhaDestacada : public QStyledItemDelegate {
public:
    explicit LinhaDestacada(TDBGrid* grade) : QStyledItemDelegate(grade), m_grade(grade) {}
    // The base call fills in the option from the model first; run last, it could overwrite the
    // bold font and the colours set here. The row is compared with the model's CurrentRow, not
    // with Qt's selection state.
    void initStyleOption(QStyleOptionViewItem* o, const QModelIndex& i) const override {
        QStyledItemDelegate::initStyleOption(o, i);
        if (i.row() == m_grade->Model()->CurrentRow()) {
            o->font.setBold(true);
            o->font.setPointSize(14);
            o->palette.setColor(QPalette::Text, Qt::black);
            o->palette.setColor(QPalette::HighlightedText, Qt::black);
        }
    }

private:
    TDBGrid* m_grade;
};

} // namespace

Tfrmconsitemprod::Tfrmconsitemprod(const SessaoBanco& sessao, QWidget* parent, TDataSource* itemVenda,
                                   const QString& grupoUsuario)
    : QDialog(parent), m_dados(std::make_unique<ItemProdutoDados>(sessao)) {
    m_grupoUsuario = grupoUsuario;
    setObjectName(QStringLiteral("frmconsitemprod"));
    setWindowTitle(QStringLiteral("Consulta de Produtos"));
    resize(1000, 620);
    auto* v = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    v->addLayout(topo);
    topo->addWidget(new QLabel(QStringLiteral("Pesquisar:")));
    edtPesquisar = new QLineEdit(this);
    edtPesquisar->setObjectName(QStringLiteral("edtPesquisar"));
    Maiusculas(edtPesquisar);
    topo->addWidget(edtPesquisar, 1);
    chkSomenteCodigo = new QCheckBox(QStringLiteral("Somente &Código"), this);
    chkSomenteCodigo->setObjectName(QStringLiteral("chkSomenteCodigo"));
    topo->addWidget(chkSomenteCodigo);

    auto* filtros = new QHBoxLayout;
    v->addLayout(filtros);
    filtros->addWidget(GrupoRadios(QStringLiteral("Consulta"),
                                   {QStringLiteral("Sem incidência"), QStringLiteral("Com incidência")}, 1,
                                   rgConsulta, QStringLiteral("rgConsulta")));
    filtros->addWidget(GrupoRadios(QStringLiteral("Produtos Inativos"),
                                   {QStringLiteral("SIM"), QStringLiteral("NÃO"), QStringLiteral("TODOS")}, 1,
                                   rgInativos, QStringLiteral("rgInativos")));
    auto* form = new QFormLayout;
    filtros->addLayout(form);
    cbxGrupo = new QComboBox(this);
    cbxGrupo->setObjectName(QStringLiteral("cbxGrupo"));
    // The blank first entry carries code 0, which Pesquisar passes on as the group until the user
    // picks one. The first item added to a QComboBox becomes current, so the dialog opens on it.
    cbxGrupo->addItem(QString(), 0);
    TDBQuery& grupos = m_dados->Produtos.Grupos();
    for (grupos.First(); !grupos.Eof(); grupos.Next())
        cbxGrupo->addItem(grupos.FieldByName(QStringLiteral("DESCRICAO")).AsString(),
                          grupos.FieldByName(QStringLiteral("CODGRUPO")).AsInteger());
    form->addRow(QStringLiteral("Grupo:"), cbxGrupo);
    edtCFOP = new TDBEdit(this);
    edtCFOP->setObjectName(QStringLiteral("edtCFOP"));
    form->addRow(QStringLiteral("CFOP:"), edtCFOP);
    cbxTipoVenda = new TDBComboBox(this);
    cbxTipoVenda->setObjectName(QStringLiteral("cbxTipoVenda"));
    cbxTipoVenda->addItems(
        {QStringLiteral("PORTARIA"), QStringLiteral("ENTREGA"), QStringLiteral("DEVOLUÇÃO")});
    form->addRow(QStringLiteral("Tipo de Venda:"), cbxTipoVenda);
    // These two boxes are bound to the sale's own data source and not to m_dados, so what is
    // entered in them does not travel in the ProdutoEscolhido that RetornaCodigo delivers.
    TDataSource* item = itemVenda;
    if (item) {
        edtCFOP->SetDataSource(item);
        edtCFOP->SetDataField(QStringLiteral("NUMCFOP"));
        cbxTipoVenda->SetDataSource(item);
        cbxTipoVenda->SetDataField(QStringLiteral("TIPO_VENDA"));
    }
    edtCFOP->setEnabled(item != nullptr);
    cbxTipoVenda->setEnabled(item != nullptr);
    edtXMLFornecedor = new QLineEdit(this);
    edtXMLFornecedor->setObjectName(QStringLiteral("edtXMLFornecedor"));
    edtXMLFornecedor->setReadOnly(true);
    v->addWidget(new QLabel(QStringLiteral("XML FORNECEDOR: Código - Descrição do produto:")));
    v->addWidget(edtXMLFornecedor);

    grid = new TDBGrid(this);
    grid->setObjectName(QStringLiteral("grid"));
    grid->SetReadOnly(true);
    grid->SetDataSource(&m_dados->Produtos.FonteProdutos());
    grid->Model()->SetColumns({{QStringLiteral("CODPROD"), QStringLiteral("Código")},
                               {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição do Produto")},
                               {QStringLiteral("VALORF"), QStringLiteral("Valor Venda Vista")},
                               {QStringLiteral("VALORFV"), QStringLiteral("Valor Venda Prazo")},
                               {QStringLiteral("ESTOQUE"), QStringLiteral("Estoque")},
                               {QStringLiteral("ST"), QStringLiteral("CSOSN")},
                               {QStringLiteral("NUMCFOP"), QStringLiteral("CFOP")},
                               {QStringLiteral("NCM"), QStringLiteral("NCM")},
                               {QStringLiteral("VALOR"), QStringLiteral("Valor Custo")},
                               {QStringLiteral("ALIQIPI"), QStringLiteral("IPI %")},
                               {QStringLiteral("ICMS_ST_CONVERSAO"), QStringLiteral("ICMS ST  %")}});
    v->addWidget(grid, 3);

    pcInferior = new QTabWidget(this);
    pcInferior->setObjectName(QStringLiteral("pcInferior"));
    auto* compras = new QGroupBox(QStringLiteral("Histórico de Entradas do Item / Produto"));
    auto* cv = new QVBoxLayout(compras);
    grdCompras = new TDBGrid(compras);
    grdCompras->setObjectName(QStringLiteral("grdCompras"));
    grdCompras->SetReadOnly(true);
    grdCompras->SetDataSource(m_dados->DSCompras);
    grdCompras->Model()->SetColumns(
        {{QStringLiteral("CODCOMPRA"), QStringLiteral("Código")},
         {QStringLiteral("RAZAOSOC"), QStringLiteral("Nome Fantasia do Fornecedor")},
         {QStringLiteral("NF"), QStringLiteral("Nº DOC / NF")},
         {QStringLiteral("DATA"), QStringLiteral("Data Entrada")},
         {QStringLiteral("ITEMCOM_PRECO"), QStringLiteral("Valor Custo")}});
    cv->addWidget(grdCompras);
    pcInferior->addTab(compras, QStringLiteral("Compras"));
    auto* comp = new QWidget;
    auto* kv = new QVBoxLayout(comp);
    cbxComposicao = new QComboBox(comp);
    cbxComposicao->setObjectName(QStringLiteral("cbxComposicao"));
    kv->addWidget(cbxComposicao);
    grdSubComposicao = new TDBGrid(comp);
    grdSubComposicao->setObjectName(QStringLiteral("grdSubComposicao"));
    grdSubComposicao->SetReadOnly(true);
    grdSubComposicao->SetDataSource(m_dados->DSSubComposicao);
    grdSubComposicao->Model()->SetColumns(
        {{QStringLiteral("UNIDADE"), QStringLiteral("Unidade")},
         {QStringLiteral("QTDE_UNIT"), QStringLiteral("Qtde")},
         {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição")},
         {QStringLiteral("VALOR_CUSTO_MEDIO"), QStringLiteral("Vl. Custo Médio")},
         {QStringLiteral("TOTAL_CUSTO"), QStringLiteral("Vl. Total Custo")}});
    kv->addWidget(grdSubComposicao);
    pcInferior->addTab(comp, QStringLiteral("Composição"));
    pcInferior->setCurrentIndex(0);
    v->addWidget(pcInferior, 2);
    btnProdutos = new QPushButton(QStringLiteral("&Produtos"), this);
    btnProdutos->setObjectName(QStringLiteral("btnProdutos"));
    v->addWidget(btnProdutos, 0, Qt::AlignRight);

    aplicarConfiguracao();
    // The query runs again at each change of the text. rgConsulta and chkSomenteCodigo have no
    // handler here; Pesquisar reads their state the next time it runs.
    connect(edtPesquisar, &QLineEdit::textChanged, this, [this] { Pesquisar(); });
    connect(rgInativos, &QButtonGroup::idClicked, this, [this](int) { Pesquisar(); });
    connect(cbxGrupo, &QComboBox::activated, this, [this](int) { Pesquisar(); });
    connect(grid, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex&) { RetornaCodigo(); });
    connect(grid, &QAbstractItemView::clicked, this, [this](const QModelIndex&) { AtualizarProduto(); });
    // The item data is the CODPROD_COMP of the chosen composition. Errors are caught inside the
    // lambda because Qt does not support exceptions leaving a slot.
    connect(cbxComposicao, &QComboBox::currentIndexChanged, this, [this](int) {
        try {
            m_dados->AbrirSubComposicao(cbxComposicao->currentData().toInt());
        } catch (const std::exception& e) {
            MostrarErro(e);
        }
    });
    grid->installEventFilter(this);

    // The text the opening screen kept, and the supplier product of its loaded NF-e.
    QString aba;
    if (DestinoEscolha* d = DestinoAtivo(AbasProduto(), &aba)) {
        edtPesquisar->setText(d->TextoPesquisaProduto(aba));
        edtXMLFornecedor->setText(d->ProdutoFornecedorXML(aba));
    }
    // Needed even after the setText above: with no destination, or with a kept text that is empty,
    // textChanged never fires and no search would have run.
    Pesquisar();
}

// Defaulted here and not in the header, because deleting m_dados needs the complete
// ItemProdutoDados type, which the header only forward-declares.
Tfrmconsitemprod::~Tfrmconsitemprod() = default;

// Runs once, from the constructor, so a change to the company row takes effect in the next dialog
// opened. m_simplificada swaps the row colours for plain grid lines.
void Tfrmconsitemprod::aplicarConfiguracao() {
    m_simplificada = configuracaoItem("LISTA_PRODUTO_SIMPLIFICADA");
    m_destacada = configuracaoItem("CONSULTA_ITEM_LINHA_DESTACADA");
    TDBQuery& p = m_dados->Produtos.Produtos();
    grid->setShowGrid(m_simplificada);
    grid->Model()->OnRowColors = [this, &p](int row, QColor& fundo, QColor& texto) {
        if (m_simplificada)
            return;
        // Rows count from 0, so rows 1, 3 and 5, the second, fourth and sixth on screen, get the
        // band. The current row is left out.
        if (row % 2 == 1 && row != grid->Model()->CurrentRow())
            fundo = kCorLinhaPar;
        // A null CONTROLA_ESTOQUE counts as controlled; only an explicit false leaves the row
        // without a stock colour.
        const QVariant controla = p.ValueAt(row, QStringLiteral("CONTROLA_ESTOQUE"));
        if (!controla.isNull() && !controla.toBool())
            return;
        const double estoque = p.ValueAt(row, QStringLiteral("ESTOQUE")).toDouble();
        const double minimo = p.ValueAt(row, QStringLiteral("ESTOQUEMIN")).toDouble();
        // With a minimum of 5, a stock of 0 or below is red, 3 or 5 is purple and 6 is black. Zero
        // is tested first, so an exhausted product with a minimum of 0 is red, not purple.
        texto = estoque <= 0        ? QColor(Qt::red)
                : estoque <= minimo ? QColor(0x80, 0x00, 0x80)
                                    : QColor(Qt::black);
    };
    if (m_destacada)
        grid->setItemDelegate(new LinhaDestacada(grid));
    const bool soAdmin = configuracaoItem("CONSULTA_ITEM_PRODUTOS_SOMENTE_ADMIN");
    connect(btnProdutos, &QPushButton::clicked, this, [this, soAdmin] {
        // Compared exactly, case included. Any other group, even the empty default, gets no
        // reaction and the dialog stays open.
        if (soAdmin && m_grupoUsuario != QLatin1String("admin"))
            return;
        if (OnCadastroProdutos)
            OnCadastroProdutos();
        reject();
    });
}

void Tfrmconsitemprod::Pesquisar() {
    const int inativos = rgInativos->checkedId();
    try {
        m_dados->Produtos.Pesquisar(edtPesquisar->text(), rgConsulta->checkedId() == 0,
                                    chkSomenteCodigo->isChecked(),
                                    inativos == 0   ? FiltroInativos::Sim
                                    : inativos == 2 ? FiltroInativos::Todos
                                                    : FiltroInativos::Nao,
                                    cbxGrupo->currentData().toInt());
        TDBQuery& p = m_dados->Produtos.Produtos();
        // Code 42 is displayed as 000042 and a stock of 3 as 3.00; the stored values do not
        // change.
        if (TField* f = p.FindField(QStringLiteral("CODPROD")))
            f->DisplayFormat = QStringLiteral("000000");
        if (TField* f = p.FindField(QStringLiteral("ESTOQUE")))
            f->DisplayFormat = QStringLiteral("0.00");
        // A new result changes the current product without any click or key in the grid, so the
        // lower panels are refreshed here.
        AtualizarProduto();
    } catch (const std::exception& e) {
        MostrarErro(e);
    }
}

// Refreshes the data for the current row, then rebuilds the composition box from it. If the
// refresh fails the method stops, leaving the box as it was.
void Tfrmconsitemprod::AtualizarProduto() {
    try {
        m_dados->AtualizarProduto();
    } catch (const std::exception& e) {
        MostrarErro(e);
        return;
    }
    // Clearing and filling the box change its current index, which would otherwise run the
    // currentIndexChanged handler and open sub-compositions while the box is half filled. With the
    // signals off, the first composition has to be opened explicitly below.
    QSignalBlocker bloqueio(cbxComposicao);
    cbxComposicao->clear();
    TDBQuery& c = m_dados->Composicoes();
    for (c.First(); !c.Eof(); c.Next())
        cbxComposicao->addItem(c.FieldByName(QStringLiteral("DESCRICAO")).AsString(),
                               c.FieldByName(QStringLiteral("CODPROD_COMP")).AsInteger());
    if (cbxComposicao->count() > 0) {
        cbxComposicao->setCurrentIndex(0);
        m_dados->AbrirSubComposicao(cbxComposicao->currentData().toInt());
    }
}

void Tfrmconsitemprod::RetornaCodigo() {
    ProdutoEscolhido p = m_dados->Escolhido(cbxComposicao->currentData().toInt());
    // Gives up, with the dialog left open, only when there is no positive code and the list is
    // closed or empty as well. A product without a positive code is still delivered when the list
    // has rows.
    if (p.CodProd <= 0 && !(m_dados->Produtos.Produtos().Active() && !m_dados->Produtos.Produtos().IsEmpty()))
        return;
    // The search text travels with the product so that the receiving screen can offer it again
    // through TextoPesquisaProduto at the next opening.
    p.TextoPesquisa = edtPesquisar->text();
    QString aba;
    try {
        if (DestinoEscolha* d = DestinoAtivo(AbasProduto(), &aba))
            d->ReceberProduto(aba, p);
    } catch (const std::exception& e) {
        MostrarErro(e);
    }
    accept();
}

// Returning true keeps the key from going further: the grid does not act on Enter, and Escape does
// not reach QDialog, which would close the dialog.
bool Tfrmconsitemprod::eventFilter(QObject* watched, QEvent* event) {
    if (watched == grid) {
        if (event->type() == QEvent::KeyPress) {
            const int tecla = static_cast<QKeyEvent*>(event)->key();
            if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
                RetornaCodigo();
                return true;
            }
            if (tecla == Qt::Key_Escape) {
                TDBQuery& p = m_dados->Produtos.Produtos();
                if (p.Active() && !p.IsEmpty())
                    ShowMessage(QStringLiteral("Valor de Custo: ") +
                                QLocale().toCurrencyString(p.FieldByName(QStringLiteral("VALOR")).AsFloat()));
                return true;
            }
        } else if (event->type() == QEvent::KeyRelease) {
            // The arrow keys move the current row on the press, so at the release the new row is
            // already current and the panels can follow it.
            AtualizarProduto();
        } else if (event->type() == QEvent::FocusIn && grid->model()) {
            // Entering the grid selects the description column.
            grid->setCurrentIndex(grid->model()->index(qMax(grid->currentIndex().row(), 0), 1));
        }
    }
    return QDialog::eventFilter(watched, event);
}
