/*
 * Builds the window of the standard order list and keeps its widgets, the filters in m_dados and
 * the docked document in step. Most filter widgets lead to Edit4Change, which copies them into
 * m_dados->Filtros and runs the order search. Typing in Edit1 or Edit2 searches product and
 * service rows instead, and clicking a row narrows the list to its order. Leaving the document or
 * closing the window first checks for an open edit.
 */
#include "services/frm_cons_prestserv.h"

#include "platform/base/dialogs.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/telas_comuns.h"
#include "services/frm_prestserv.h"
#include "services/telas_servicos_comuns.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

using talvex::services::tela::caixaServicos;
using talvex::services::tela::colunasOrdens;
using talvex::services::tela::Espera;
using talvex::services::tela::grade;
using talvex::services::tela::triplo;
using talvex::ui::tela::protegido;

Tfrmconsprestserv::Tfrmconsprestserv(TDBConnection& base, const talvex::services::SessaoServicos& sessao,
                                     QWidget* parent,
                                     const std::function<Tfrmprestserv*(QWidget* dono)>& documento)
    : TelaListaServicos(base, 1, false, parent) {
    setWindowTitle(QStringLiteral("Serviços"));
    setObjectName(QStringLiteral("frmconsprestserv"));
    auto& d = *m_dados;
    auto* g = new QGridLayout;
    filtrosComuns(g, 2, 1, 6, QStringLiteral("Status do Serviço"));
    const auto rotulo = [&](const QString& t, int col) { g->addWidget(new QLabel(t, TabConsulta), 1, col); };
    rotulo(QStringLiteral("Placa do Veículo:"), 0);
    Edit3 = caixaServicos(TabConsulta, "Edit3", false);
    g->addWidget(Edit3, 1, 1);
    rotulo(QStringLiteral("Modelo Veículo:"), 2);
    Edit5 = caixaServicos(TabConsulta, "Edit5", false);
    g->addWidget(Edit5, 1, 3);
    rotulo(QStringLiteral("Código Cliente:"), 4);
    Edit6 = new QLineEdit(TabConsulta);
    Edit6->setObjectName(QStringLiteral("Edit6"));
    Edit6->setMaximumWidth(100);
    g->addWidget(Edit6, 1, 5);
    CheckBoxTROCA_OLEO = new QCheckBox(QStringLiteral("Houve Troca de Óleo"), TabConsulta);
    CheckBoxTROCA_OLEO->setObjectName(QStringLiteral("CheckBoxTROCA_OLEO"));
    CheckBoxTROCA_OLEO->setTristate(true);
    // Starts in the third state, meaning no condition, so oil change does not restrict the list
    // until the operator clicks the box.
    CheckBoxTROCA_OLEO->setCheckState(Qt::PartiallyChecked);
    g->addWidget(CheckBoxTROCA_OLEO, 1, 8, 1, 2);
    m_consulta->addLayout(g);

    gradeOrdens(
        colunasOrdens() << TDBGridColumn{QStringLiteral("VeiculoPlaca"), QStringLiteral("Placa Veículo"), 12}
                        << TDBGridColumn{QStringLiteral("VeiculoModelo"), QStringLiteral("Modelo Veículo"),
                                         14}
                        << TDBGridColumn{QStringLiteral("SOLICITANTE"), QStringLiteral("Solicitante"), 20});

    auto* busca = new QHBoxLayout;
    busca->addWidget(new QLabel(QStringLiteral("Digite a descrição do serviço/produto:"), TabConsulta));
    Edit1 = caixaServicos(TabConsulta, "Edit1", false);
    busca->addWidget(Edit1, 2);
    busca->addWidget(new QLabel(QStringLiteral("Pesquisar por Fornecedor:"), TabConsulta));
    Edit2 = caixaServicos(TabConsulta, "Edit2", false);
    busca->addWidget(Edit2, 1);
    m_consulta->addLayout(busca);
    auto* linhas = new QHBoxLayout;
    auto* serv = new QVBoxLayout;
    serv->addWidget(new QLabel(QStringLiteral("Serviços:"), TabConsulta));
    DBGrid2 = grade(TabConsulta, &d.FonteItemServ(), "DBGrid2",
                    {{QStringLiteral("ITEMVEN_QTDE"), QStringLiteral("Qtde"), 7},
                     {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição do Serviço"), 30},
                     {QStringLiteral("ITEMVEN_PRECO"), QStringLiteral("Valor Unitário"), 14},
                     {QStringLiteral("somatotal"), QStringLiteral("Valor Total"), 11}});
    serv->addWidget(DBGrid2);
    auto* prod = new QVBoxLayout;
    prod->addWidget(new QLabel(QStringLiteral("Produtos:"), TabConsulta));
    DBGrid3 = grade(TabConsulta, &d.FonteItemVenda(), "DBGrid3",
                    {{QStringLiteral("ITEMVEN_QTDE"), QStringLiteral("Qtde"), 7},
                     {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição do Produto"), 30},
                     {QStringLiteral("ITEMVEN_PRECO"), QStringLiteral("Valor Unitário"), 14},
                     {QStringLiteral("somatotal"), QStringLiteral("Valor Total"), 11},
                     {QStringLiteral("RAZAOSOC_FORN"), QStringLiteral("Razão Social do Fornecedor"), 28}});
    prod->addWidget(DBGrid3);
    linhas->addLayout(serv);
    linhas->addLayout(prod);
    m_consulta->addLayout(linhas, 2);

    const auto pesquisa = [this] { Edit4Change(); };
    // textChanged also fires when code changes the text, unlike the textEdited used for Edit1 and
    // Edit2 below.
    for (QLineEdit* e : {Edit3, Edit5})
        connect(e, &QLineEdit::textChanged, this, pesquisa);
    connect(CheckBoxTROCA_OLEO, &QCheckBox::clicked, this, pesquisa);
    for (QLineEdit* e : {Edit1, Edit2})
        connect(e, &QLineEdit::textEdited, this, [this] { Edit1Change(); });
    // The customer code is searched when Edit6 loses focus, not at each digit. The grids are
    // watched for key releases so that moving by keyboard acts like a click.
    for (QWidget* w :
         {static_cast<QWidget*>(Edit6), static_cast<QWidget*>(DBGrid2), static_cast<QWidget*>(DBGrid3)})
        w->installEventFilter(this);
    connect(DBGrid2, &QAbstractItemView::clicked, this, [this] { linhaClicada(DBGrid2); });
    connect(DBGrid3, &QAbstractItemView::clicked, this, [this] { linhaClicada(DBGrid3); });
    // The factory receives this window as the document's owner. It must not return null: the tab
    // and close checks use m_documento without testing it.
    docar(documento ? documento(this) : new Tfrmprestserv(base, sessao, this));
}

Tfrmconsprestserv::~Tfrmconsprestserv() = default;

// When the common filters are refused this returns false before the other boxes are copied, so
// plate, model, customer code and oil change keep their earlier values in Filtros and no search
// runs.
bool Tfrmconsprestserv::Edit4Change() {
    if (!lerFiltrosComuns())
        return false;
    auto& f = m_dados->Filtros;
    f.TrocaOleo = triplo(CheckBoxTROCA_OLEO);
    f.Placa = Edit3->text();
    f.Modelo = Edit5->text();
    f.CodCli = Edit6->text();
    return pesquisar();
}

void Tfrmconsprestserv::Edit1Change() {
    lerFiltrosComuns();
    {
        // Clearing Edit3 or Edit5 with signals on would call Edit4Change and start an order search
        // in the middle of the row search. The blockers end with this block, so later typing is
        // heard again.
        const QSignalBlocker b3(Edit3), b4(Edit4), b5(Edit5);
        Edit3->clear();
        Edit4->clear();
        Edit5->clear();
    }
    Espera espera;
    protegido([&] { m_dados->PesquisarLinhas(Edit1->text(), Edit2->text()); });
}

// Takes CODSERV from the current record of the query behind the grid. A closed or empty query has
// no record to read, so nothing happens then.
void Tfrmconsprestserv::linhaClicada(TDBGrid* grade) {
    TDBQuery& q = grade == DBGrid2 ? m_dados->ZQItemServ() : m_dados->ZQItemVenda();
    if (q.Active() && !q.IsEmpty())
        protegido([&] { m_dados->SomenteOrdem(q.FieldByName(QStringLiteral("CODSERV")).AsInteger()); });
}

// True lets the operator leave the document, false sends them back to it. A new order can be
// dropped with a Yes; an existing order under edit is held back with a request to save.
bool Tfrmconsprestserv::PageControl1Change() {
    auto& doc = m_documento->Dados();
    if (doc.Incluindo()) {
        if (MessageDlg(QStringLiteral("Sair e NÃO SALVAR as alterações?"), mtConfirmation, mbYesNo, 0) !=
            mrYes) {
            voltarCadastro();
            return false;
        }
        m_documento->DescartarEdicao();
    } else if (doc.Editando()) {
        voltarCadastro();
        MessageDlg(QStringLiteral("Clique em Salvar!"), mtWarning, {mbOK});
        return false;
    }
    Edit4Change();
    return true;
}

void Tfrmconsprestserv::closeEvent(QCloseEvent* e) {
    // The list does not close over an order being edited: the tab rule runs and the closing stops.
    if (m_documento->Dados().Editando()) {
        // The answer does not change the outcome here: after a Yes the new order is dropped but
        // the window stays open, and it takes another close to shut it.
        PageControl1Change();
        e->ignore();
        return;
    }
    for (TDBQuery* q : {&m_dados->ZQuery1(), &m_dados->ZQItemVenda(), &m_dados->ZQItemServ()})
        q->Close();
    QWidget::closeEvent(e);
}

// Both cases do their work and then pass the event to the base filter, whose result decides
// whether it goes on to the widget.
bool Tfrmconsprestserv::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::FocusOut && o == Edit6)
        Edit4Change();
    else if (e->type() == QEvent::KeyRelease && (o == DBGrid2 || o == DBGrid3))
        linhaClicada(static_cast<TDBGrid*>(o));
    return TelaListaServicos::eventFilter(o, e);
}
