/*
 * Builds the rental order list used by layouts 2 and 4, and adds the duplicate command of layout
 * 4. The filter widgets lead to Edit4Change, which copies them into m_dados->Filtros and runs the
 * search that fills the bound grids. The constructor's layout number decides which document is
 * docked, and the casts in the Documento methods depend on that choice. Choices made in the
 * pickers are handed on to the document, which can also stop a tab change or a close.
 */
#include "services/frm_cons_prestserv2.h"

#include "platform/base/dialogs.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/telas_comuns.h"
#include "services/agrupa_servicos.h"
#include "services/frm_prestserv2.h"
#include "services/telas_servicos_comuns.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using talvex::services::tela::caixaServicos;
using talvex::services::tela::colunasLocacao;
using talvex::services::tela::colunasOrdens;
using talvex::services::tela::grade;
using talvex::ui::tela::protegido;

namespace {
// A choice list with "no choice" (-1) first.
QComboBox* escolha(QWidget* pai, const char* nome, const QList<QPair<int, QString>>& itens) {
    // The -1 key matches the defaults of CodCidade, CodProd and CodGrupo in FiltrosConsServ, so an
    // untouched combo adds no condition.
    return talvex::services::tela::escolhaServicos(pai, nome, itens, -1, 10);
}
} // namespace

TfrmConsPrestServ2::TfrmConsPrestServ2(TDBConnection& base, const talvex::services::SessaoServicos& sessao,
                                       QWidget* parent, int layout)
    : TelaListaServicos(base, layout, true, parent) {
    setWindowTitle(layout == 4 ? QStringLiteral("ServiçosL4") : QStringLiteral("ServiçosL2"));
    setObjectName(QStringLiteral("frmConsPrestServ2"));
    auto& d = *m_dados;
    auto* g = new QGridLayout;
    filtrosComuns(g, 3, 3, 8, QStringLiteral("Status Serviço"));
    const auto rotulo = [&](const QString& t, int lin, int col) {
        g->addWidget(new QLabel(t, TabConsulta), lin, col);
    };
    rotulo(QStringLiteral("Tipo O.S.:"), 1, 0);
    ComboBoxTipoOS = escolha(TabConsulta, "ComboBoxTipoOS", {});
    // These entries are added without a data key, which is why Edit4Change reads this combo by its
    // text and the other three by their data.
    ComboBoxTipoOS->addItems({QStringLiteral("LOCAÇÃO"), QStringLiteral("MANUTENÇÃO CLIENTE"),
                              QStringLiteral("MANUTENÇÃO EMPRESA"), QStringLiteral("OUTROS"),
                              QStringLiteral("EMISSÃO NFSE")});
    g->addWidget(ComboBoxTipoOS, 1, 1);
    rotulo(QStringLiteral("Logradouro Obra.:"), 1, 2);
    Edit3 = caixaServicos(TabConsulta, "Edit3", false);
    g->addWidget(Edit3, 1, 3);
    rotulo(QStringLiteral("Número:"), 1, 4);
    Edit5 = caixaServicos(TabConsulta, "Edit5", false);
    Edit5->setMaximumWidth(100);
    g->addWidget(Edit5, 1, 5);
    rotulo(QStringLiteral("Cidade:"), 1, 6);
    // The city, product and group choices are read while the window is being built, so m_dados
    // must already exist; the base constructor has run by then.
    DBLookupComboBoxCidade = escolha(TabConsulta, "DBLookupComboBoxCidade", d.Cidades());
    g->addWidget(DBLookupComboBoxCidade, 1, 7, 1, 3);
    rotulo(QStringLiteral("Selecione o Produto:"), 2, 0);
    DBLookupComboBoxProduto = escolha(TabConsulta, "DBLookupComboBoxProduto", d.Produtos());
    g->addWidget(DBLookupComboBoxProduto, 2, 1);
    rotulo(QStringLiteral("Selecione o Grupo:"), 2, 2);
    DBLookupComboBoxGrupo = escolha(TabConsulta, "DBLookupComboBoxGrupo", d.Grupos());
    g->addWidget(DBLookupComboBoxGrupo, 2, 3);
    CheckBoxDevolver = new QCheckBox(QStringLiteral("Itens a Devolver"), TabConsulta);
    CheckBoxFatura = new QCheckBox(QStringLiteral("Somente Fatura"), TabConsulta);
    cbRecebidos = new QCheckBox(QStringLiteral("Somente Recebidos"), TabConsulta);
    g->addWidget(CheckBoxDevolver, 2, 4, 1, 2);
    g->addWidget(CheckBoxFatura, 2, 6, 1, 2);
    g->addWidget(cbRecebidos, 2, 8, 1, 2);
    m_consulta->addLayout(g);

    gradeOrdens(
        colunasOrdens() << TDBGridColumn{QStringLiteral("RUA"), QStringLiteral("Logradouro Obra"), 20}
                        << TDBGridColumn{QStringLiteral("NUMERO"), QStringLiteral("Número"), 8}
                        << TDBGridColumn{QStringLiteral("SOLICITANTE"), QStringLiteral("Solicitante"), 18});
    PageControlLinhas = new QTabWidget(TabConsulta);
    DBGrid3 =
        grade(PageControlLinhas, &d.FonteItemVenda(), "DBGrid3", colunasLocacao(QStringLiteral("DESCRICAO")));
    DBGrid2 = grade(PageControlLinhas, &d.FonteItemServ(), "DBGrid2",
                    {{QStringLiteral("ITEMVEN_QTDE"), QStringLiteral("Qtde"), 7},
                     {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição do Serviço"), 30},
                     {QStringLiteral("ITEMVEN_PRECO"), QStringLiteral("Valor Unitário"), 14},
                     {QStringLiteral("somatotal"), QStringLiteral("Valor Total"), 11}});
    PageControlLinhas->addTab(DBGrid3, QStringLiteral("Produtos"));
    PageControlLinhas->addTab(DBGrid2, QStringLiteral("Serviços"));
    m_consulta->addWidget(PageControlLinhas, 2);

    const auto pesquisa = [this] { Edit4Change(); };
    for (QLineEdit* e : {Edit3, Edit5})
        connect(e, &QLineEdit::textChanged, this, pesquisa);
    // activated fires for a choice by the operator, not for setCurrentIndex, so the reset in
    // eventFilter starts no search by itself.
    for (QComboBox* cb :
         {ComboBoxTipoOS, DBLookupComboBoxCidade, DBLookupComboBoxProduto, DBLookupComboBoxGrupo})
        connect(cb, &QComboBox::activated, this, pesquisa);
    for (QCheckBox* b : {CheckBoxDevolver, CheckBoxFatura, cbRecebidos})
        connect(b, &QCheckBox::clicked, this, pesquisa);
    for (QWidget* w : {static_cast<QWidget*>(DBGrid2), static_cast<QWidget*>(DBLookupComboBoxProduto),
                       static_cast<QWidget*>(DBLookupComboBoxGrupo)})
        w->installEventFilter(this);
    // A service row clicked puts its order alone in the list; the product grid has no such rule.
    connect(DBGrid2, &QAbstractItemView::clicked, this, [this] {
        TDBQuery& q = m_dados->ZQItemServ();
        if (q.Active() && !q.IsEmpty())
            protegido([&] { m_dados->SomenteOrdem(q.FieldByName(QStringLiteral("CODSERV")).AsInteger()); });
    });
    // The document type must match the layout: both Documento methods cast m_documento without a
    // check at run time.
    if (layout == 4)
        docar(new TfrmPrestServ4(base, sessao, this));
    else
        docar(new TfrmPrestServ2(base, sessao, this));
}

TfrmConsPrestServ2::~TfrmConsPrestServ2() = default;

// The layout-4 window inherits this method and the calls that use it, so its document has to be
// usable as a TfrmPrestServ2 as well.
TfrmPrestServ2& TfrmConsPrestServ2::Documento() {
    return *static_cast<TfrmPrestServ2*>(m_documento);
}

// Hides the base method rather than overriding it: code holding a TfrmConsPrestServ2 reference
// gets the base version and its type.
TfrmPrestServ4& TfrmConsPrestServ4::Documento() {
    return *static_cast<TfrmPrestServ4*>(m_documento);
}

TfrmConsPrestServ4::TfrmConsPrestServ4(TDBConnection& base, const talvex::services::SessaoServicos& sessao,
                                       QWidget* parent)
    : TfrmConsPrestServ2(base, sessao, parent, 4), m_base(base) {
    // TabConsulta owns the button even if the first layout item is not a horizontal row and the
    // button is not placed. With five items in the row, count() - 2 gives index 3, so the last two
    // stay to its right.
    btnDuplicar = talvex::ui::tela::botao(TabConsulta, QStringLiteral("&Duplicar"), "btnDuplicar");
    // In the command row, after the printing group and before its closing button.
    if (auto* cmd = qobject_cast<QHBoxLayout*>(m_consulta->itemAt(0)->layout()))
        cmd->insertWidget(cmd->count() - 2, btnDuplicar);
    connect(btnDuplicar, &QPushButton::clicked, this, &TfrmConsPrestServ4::btnDuplicarClick);
}

TfrmConsPrestServ4::~TfrmConsPrestServ4() = default;

void TfrmConsPrestServ4::btnDuplicarClick() {
    // The selected orders in the order they were selected; an order listed once per row counts once.
    QList<int> codigos;
    TDBQuery& l = m_dados->ZQuery1();
    if (l.Active()) {
        // The column is looked up once and the cells are then read by row number. Selected rows
        // with codes 12, 12 and 9 give the list 12, 9; an empty or non-numeric code becomes 0 and
        // is skipped.
        const int coluna = l.FieldByName(QStringLiteral("CODSERV")).Index();
        for (int row : DBGrid1->Model()->SelectedRows())
            if (const int c = l.ValueAt(row, coluna).toInt(); c > 0 && !codigos.contains(c))
                codigos << c;
    }
    if (codigos.isEmpty() ||
        MessageDlg(QStringLiteral("Confirma inclusão de OS?"), mtConfirmation, mbYesNo, 0) != mrYes)
        return;
    // Zero means that no order was made. If Agrupar gives no number, the method ends without
    // refreshing the list or reporting success.
    int novo = 0;
    protegido([&] {
        // Created at the first confirmed click and kept for later ones, which is why the window
        // holds on to m_base.
        if (!m_agrupamento)
            m_agrupamento = std::make_unique<talvex::services::AgrupamentoServicos>(m_base);
        // Lives inside the lambda, so it is gone before the success message opens.
        talvex::services::tela::Espera espera;
        novo = m_agrupamento->Agrupar(codigos);
    });
    if (novo <= 0)
        return;
    Edit4Change();
    ShowMessage(QStringLiteral("Importação efetuada com sucesso!"));
}

// This and the next three methods keep no state: the tab name and the choice go to the docked
// document, and its answer is returned to the caller.
bool TfrmConsPrestServ2::ReceberClientes(const QString& aba,
                                         const QList<talvex::registers::ClienteEscolhido>& clientes) {
    return Documento().ReceberClientes(aba, clientes);
}

bool TfrmConsPrestServ2::ReceberProduto(const QString& aba, const talvex::registers::ProdutoEscolhido& produto) {
    return Documento().ReceberProduto(aba, produto);
}

bool TfrmConsPrestServ2::ReceberFuncionario(const QString& aba, int codVend, const QString& nome) {
    return Documento().ReceberFuncionario(aba, codVend, nome);
}

QString TfrmConsPrestServ2::TextoPesquisaProduto(const QString& aba) {
    return Documento().TextoPesquisaProduto(aba);
}

bool TfrmConsPrestServ2::Edit4Change() {
    // The dates are checked as on the standard list, instead of reaching the server as typed.
    if (!lerFiltrosComuns())
        return false;
    auto& f = m_dados->Filtros;
    f.TipoOS = ComboBoxTipoOS->currentText();
    f.Rua = Edit3->text();
    f.Numero = Edit5->text();
    // The first entry yields -1, meaning any city; a chosen entry yields its key. Product and
    // group work the same way.
    f.CodCidade = DBLookupComboBoxCidade->currentData().toInt();
    f.CodProd = DBLookupComboBoxProduto->currentData().toInt();
    f.CodGrupo = DBLookupComboBoxGrupo->currentData().toInt();
    f.ItensDevolver = CheckBoxDevolver->isChecked();
    f.SomenteFatura = CheckBoxFatura->isChecked();
    f.SomenteRecebidos = cbRecebidos->isChecked();
    return pesquisar();
}

// Any open edit, on a new or an existing order, can be dropped with a Yes. PodeSairDaOS is asked
// only when nothing is being edited, and its refusal also returns to the document.
bool TfrmConsPrestServ2::PageControl1Change() {
    if (m_documento->Dados().Editando()) {
        if (MessageDlg(QStringLiteral("Sair e NÃO SALVAR as alterações?"), mtConfirmation, mbYesNo, 0) !=
            mrYes) {
            voltarCadastro();
            return false;
        }
        m_documento->DescartarEdicao();
    } else if (!Documento().PodeSairDaOS()) {
        voltarCadastro();
        return false;
    }
    Edit4Change();
    return true;
}

// After a Yes the same close goes on, unlike on the standard list. The queries are closed only
// once the checks have passed, so a refused close leaves the list loaded.
void TfrmConsPrestServ2::closeEvent(QCloseEvent* e) {
    // Closing over an edit asks as leaving the document does; No keeps the list open.
    if (m_documento->Dados().Editando()) {
        if (MessageDlg(QStringLiteral("Sair e NÃO SALVAR as alterações?"), mtConfirmation, mbYesNo, 0) !=
            mrYes) {
            e->ignore();
            return;
        }
        m_documento->DescartarEdicao();
    } else if (!Documento().PodeSairDaOS()) {
        e->ignore();
        return;
    }
    for (TDBQuery* q : {&m_dados->ZQuery1(), &m_dados->ZQItemVenda(), &m_dados->ZQItemServ()})
        q->Close();
    QWidget::closeEvent(e);
}

// The reset changes the combo but not Filtros: with product 7 in force, entering the combo shows
// no choice while the list stays restricted to 7 until the next search reads the widgets.
bool TfrmConsPrestServ2::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::FocusIn && (o == DBLookupComboBoxProduto || o == DBLookupComboBoxGrupo))
        static_cast<QComboBox*>(o)->setCurrentIndex(0); // entering the combo starts from no choice
    return TelaListaServicos::eventFilter(o, e);
}
