/*
 * Collects the period, product groups, sort order and options of the stock report and starts it.
 * Showing the screen sets the dates to today and reloads the groups from the database. The button
 * packs the widgets' state into one filter and hands it to one of two report classes. Group codes
 * travel from the query to the filter as hidden data on the grid's items.
 */
#include "reports/products/frm_estoque_grupo.h"

#include "platform/db/connection.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "reports/sales/tela_periodo.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace talvex::reports;

// Builds the widgets without touching the database. The inputs hold references, so the connection,
// company row and ini file must outlive the screen. The widgets are freed by their Qt parents.
TfrmEstoqueGrupo::TfrmEstoqueGrupo(EntradasImpresso entradas, QWidget* parent)
    : QWidget(parent), m_entradas(entradas) {
    setObjectName(QStringLiteral("REstoque"));
    setWindowTitle(QStringLiteral("Relatório de Estoque"));
    auto* tudo = new QVBoxLayout(this);
    auto* periodo = new QGroupBox(QStringLiteral("Período de Compras e Vendas"), this);
    auto* campos = new QFormLayout(periodo);
    dtInicial = new QDateEdit(periodo);
    dtFinal = new QDateEdit(periodo);
    for (QDateEdit* d : {dtInicial, dtFinal}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    }
    campos->addRow(QStringLiteral("Data inicial:"), dtInicial);
    campos->addRow(QStringLiteral("Data final:"), dtFinal);
    tudo->addWidget(periodo);

    tudo->addWidget(new QLabel(QStringLiteral("Selecione o Grupo"), this));
    gridGrupos = new QTableWidget(0, 1, this);
    gridGrupos->setHorizontalHeaderLabels({QStringLiteral("Grupo")});
    gridGrupos->horizontalHeader()->setStretchLastSection(true);
    gridGrupos->verticalHeader()->hide();
    gridGrupos->setSelectionBehavior(QAbstractItemView::SelectRows);
    // In this mode a click toggles a row and leaves the others as they are, so several groups can
    // be marked without holding a key.
    gridGrupos->setSelectionMode(QAbstractItemView::MultiSelection);
    gridGrupos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridGrupos->setMinimumHeight(160);
    tudo->addWidget(gridGrupos, 1);

    auto* ordem = new QGroupBox(QStringLiteral("Ordenar Relatório por:"), this);
    auto* radios = new QHBoxLayout(ordem);
    // Both radios share the group box as parent, which makes them exclusive. With one checked at
    // the start, a sort order is always chosen.
    rbAlfabetica = new QRadioButton(QStringLiteral("&Ordem Alfabética"), ordem);
    rbCodigo = new QRadioButton(QStringLiteral("&Código do Produto"), ordem);
    rbAlfabetica->setChecked(true);
    radios->addWidget(rbAlfabetica);
    radios->addWidget(rbCodigo);
    tudo->addWidget(ordem);

    auto* marcas = new QHBoxLayout;
    chkOcultarCustos = new QCheckBox(QStringLiteral("Oc&ultar Custos"), this);
    chkSomenteEstoque = new QCheckBox(QStringLiteral("&Somente Estoque"), this);
    chkEstoqueMinimo = new QCheckBox(QStringLiteral("&Estoque Mínimo"), this);
    chkRetroativo = new QCheckBox(QStringLiteral("Estoque &Retroativo"), this);
    chkContabil = new QCheckBox(QStringLiteral("Estoque Con&tábil"), this);
    for (QCheckBox* c : {chkOcultarCustos, chkSomenteEstoque, chkEstoqueMinimo, chkRetroativo, chkContabil})
        marcas->addWidget(c);
    marcas->addStretch();
    tudo->addLayout(marcas);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    btnGerar = new QPushButton(QStringLiteral("&Gerar Relatório..."), this);
    botoes->addWidget(btnGerar);
    tudo->addLayout(botoes);
    // With the screen as context object, the connection ends when the screen is destroyed.
    connect(btnGerar, &QPushButton::clicked, this, [this] { btnGerarClick(); });
}

// Empties the grid first, so repeated calls do not duplicate groups; any selection is lost with
// the old rows.
void TfrmEstoqueGrupo::CarregarGrupos() {
    gridGrupos->clearSelection();
    gridGrupos->setRowCount(0);
    TDBQuery q(&m_entradas.Conexao);
    // The code is the second sort key, giving groups of the same description a fixed order.
    q.SQL.SetText(
        QStringLiteral(R"(select "CODGRUPO", "DESCRICAO" from "CADGRUPO" order by "DESCRICAO", "CODGRUPO")"));
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
        const int linha = gridGrupos->rowCount();
        gridGrupos->insertRow(linha);
        auto* item = new QTableWidgetItem(q.FieldByName(QStringLiteral("DESCRICAO")).AsString());
        // The code rides along with the visible name, because a name alone need not identify a
        // group. Filtro reads it back under the same role.
        item->setData(Qt::UserRole, q.FieldByName(QStringLiteral("CODGRUPO")).AsInteger());
        gridGrupos->setItem(linha, 0, item);
    }
}

// Reads the widgets without changing them. Dates go out as text, such as "05/03/2025" for 5 March
// 2025.
FiltroEstoque TfrmEstoqueGrupo::Filtro() const {
    FiltroEstoque f;
    f.DataInicial = dtInicial->date().toString(QStringLiteral("dd/MM/yyyy"));
    f.DataFinal = dtFinal->date().toString(QStringLiteral("dd/MM/yyyy"));
    for (int linha = 0; linha < gridGrupos->rowCount(); ++linha)
        if (const QTableWidgetItem* i = gridGrupos->item(linha, 0); i && i->isSelected()) {
            // Code and name are appended together, so the same index in both lists means the same
            // group. With no row selected both lists stay empty.
            f.Grupos << i->data(Qt::UserRole).toInt();
            f.NomesGrupos << i->text();
        }
    f.OrdemCodigo = rbCodigo->isChecked();
    f.OcultarCustos = chkOcultarCustos->isChecked();
    f.SomenteEstoque = chkSomenteEstoque->isChecked();
    f.EstoqueMinimo = chkEstoqueMinimo->isChecked();
    f.Retroativo = chkRetroativo->isChecked();
    f.Contabil = chkContabil->isChecked();
    return f;
}

// The filter is taken once per click. Retroativo decides the report class, and each class has its
// own preview callback; the name and title are the same for both.
void TfrmEstoqueGrupo::btnGerarClick() {
    const FiltroEstoque f = Filtro();
    if (f.Retroativo)
        GerarRelatorio<Tfrmrelestoqueretroativo>(this, m_entradas, QStringLiteral("Estoque"),
                                                 QStringLiteral("Relatório de Estoque"), f,
                                                 OnVisualizarRetroativo);
    else
        GerarRelatorio<Tfrmrelestoque>(this, m_entradas, QStringLiteral("Estoque"),
                                       QStringLiteral("Relatório de Estoque"), f, OnVisualizar);
}

// Runs on every show, not just the first: dates and group selection start over, while the sort
// order and check boxes keep their state. The connection must be usable by this point, as the
// groups are queried here.
void TfrmEstoqueGrupo::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    dtInicial->setDate(QDate::currentDate());
    dtFinal->setDate(QDate::currentDate());
    CarregarGrupos();
}
