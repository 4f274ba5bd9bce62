/*
 * Shows one year as three grids of the same shape: actual figures, plan and comparison. Leaving
 * the year box reloads them through Dados, which calculates and stores, while the code here
 * subtracts expenses from receipts and paints the cells. Only the plan can be edited: one button
 * unlocks its grid and records the year in m_anoPlano, the other sends the typed months to be
 * saved, reloads and locks the grid again. An m_anoPlano above zero marks an edit in progress, and
 * saving does nothing without it.
 */
#include "finance/frm_fluxo_caixa_prc.h"

#include "data/tdm.h"
#include "finance/finance_exceptions.h"
#include "finance/fluxo_caixa.h"
#include "finance/telas_caixa.h"
#include "fiscaltables/tela_comum.h"
#include "platform/base/format_settings.h"
#include "platform/db/connection.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using talvex::finance::FluxoCaixaPRC;
using talvex::finance::ValoresAno;
using talvex::fiscal::Ampulheta;
using talvex::fiscal::Tentar;

namespace {

// Builds a 4 by 14 grid whose row 0 holds the headings and column 0 the row labels, so both Qt
// headers are hidden. Months sit in columns 1 to 12 and the total in column 13; linha, esvaziar
// and btnSalvarClick rely on these positions.
QTableWidget* grade(QVBoxLayout* v, const QString& titulo, const QString& nome) {
    v->addWidget(new QLabel(titulo));
    auto* g = new QTableWidget(4, 14);
    g->setObjectName(nome);
    g->horizontalHeader()->hide();
    g->verticalHeader()->hide();
    g->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setItem(0, 0, new QTableWidgetItem(QStringLiteral("********")));
    for (int m = 1; m <= 12; ++m)
        g->setItem(0, m, new QTableWidgetItem(QStringLiteral("Mês %1").arg(m, 2, 10, QLatin1Char('0'))));
    g->setItem(0, 13, new QTableWidgetItem(QStringLiteral("TOTAL")));
    const QStringList linhas{QStringLiteral("RECEITAS"), QStringLiteral("DESPESAS"),
                             QStringLiteral("LUCRO LÍQUIDO")};
    for (int l = 1; l <= 3; ++l)
        g->setItem(l, 0, new QTableWidgetItem(linhas[l - 1]));
    v->addWidget(g);
    return g;
}

// Index 0 of valores goes to column 1 and index 12, the year's total, to column 13. setItem
// deletes the item it replaces, so repainting does not pile up items.
void linha(QTableWidget* g, int l, const ValoresAno& valores) {
    for (int c = 0; c < 13; ++c)
        g->setItem(l, c + 1, new QTableWidgetItem(talvex::finance::tela::Moeda(valores[size_t(c)])));
}

void esvaziar(QTableWidget* g) {
    for (int l = 1; l <= 3; ++l)
        for (int c = 1; c <= 13; ++c)
            g->setItem(l, c, new QTableWidgetItem(QString()));
}

} // namespace

TfrmFluxoCaixaPRC::TfrmFluxoCaixaPRC(QWidget* parent)
    : QWidget(parent), Dados(std::make_unique<FluxoCaixaPRC>(*dm->ZConnectionDB)) {
    setWindowTitle(QStringLiteral("Fluxo de Caixa PRC"));
    setObjectName(QStringLiteral("frmFluxoCaixaPRC"));
    auto* v = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    topo->addWidget(new QLabel(QStringLiteral("Informe o Ano:")));
    Edit1 = new QLineEdit;
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMaximumWidth(80);
    topo->addWidget(Edit1);
    topo->addStretch();
    btnAlterar = new QPushButton(QStringLiteral("&Alterar"));
    btnSalvar = new QPushButton(QStringLiteral("&Salvar"));
    topo->addWidget(btnAlterar);
    topo->addWidget(btnSalvar);
    v->addLayout(topo);
    sgRealizado = grade(v, QStringLiteral("Fluxo de Caixa REALIZADO"), QStringLiteral("sgRealizado"));
    sgPrevisto = grade(v, QStringLiteral("Fluxo de Caixa PREVISTO"), QStringLiteral("sgPrevisto"));
    sgComparativo = grade(v, QStringLiteral("Fluxo de Caixa COMPARATIVO"), QStringLiteral("sgComparativo"));
    btnSalvar->setEnabled(false);
    sgPrevisto->setEnabled(false);
    connect(Edit1, &QLineEdit::editingFinished, this, &TfrmFluxoCaixaPRC::Edit1Exit);
    connect(btnAlterar, &QPushButton::clicked, this, &TfrmFluxoCaixaPRC::btnAlterarClick);
    connect(btnSalvar, &QPushButton::clicked, this, &TfrmFluxoCaixaPRC::btnSalvarClick);
}

TfrmFluxoCaixaPRC::~TfrmFluxoCaixaPRC() = default;

void TfrmFluxoCaixaPRC::Edit1Exit() {
    if (Edit1->text().trimmed().isEmpty())
        return;
    Ampulheta espera;
    Tentar(QString(), [this] {
        const int ano = FluxoCaixaPRC::Ano(Edit1->text());
        const FluxoCaixaPRC::Realizado r = Dados->CalcularRealizado(ano);
        ValoresAno liquido{};
        // The total at index 12 is subtracted like the months: receipts of 1000 and expenses of
        // 700 give 300.
        for (size_t i = 0; i < 13; ++i)
            liquido[i] = r.Receitas[i] - r.Despesas[i];
        // Painted before the plan is loaded, so the actual figures show even if loading the plan
        // fails.
        linha(sgRealizado, 1, r.Receitas);
        linha(sgRealizado, 2, r.Despesas);
        linha(sgRealizado, 3, liquido);
        const auto plano = Dados->CarregarPlano(ano);
        // A year without a plan must blank both grids, or the figures of the year shown before
        // would remain.
        if (!plano) {
            esvaziar(sgPrevisto);
            esvaziar(sgComparativo);
            return;
        }
        ValoresAno lq{};
        for (size_t i = 0; i < 13; ++i)
            lq[i] = plano->Receitas[i] - plano->Despesas[i];
        linha(sgPrevisto, 1, plano->Receitas);
        linha(sgPrevisto, 2, plano->Despesas);
        linha(sgPrevisto, 3, lq);
        const FluxoCaixaPRC::Comparativo c = FluxoCaixaPRC::Comparar(r, *plano);
        linha(sgComparativo, 1, c.Receitas);
        linha(sgComparativo, 2, c.Despesas);
        linha(sgComparativo, 3, c.Liquido);
    });
}

void TfrmFluxoCaixaPRC::btnAlterarClick() {
    if (Edit1->text().trimmed().isEmpty())
        return;
    // If the year cannot be read, m_anoPlano keeps its 0 and the screen stays in browse.
    Tentar(QString(), [this] { m_anoPlano = FluxoCaixaPRC::Ano(Edit1->text()); });
    if (m_anoPlano <= 0)
        return;
    btnSalvar->setEnabled(true);
    sgPrevisto->setEnabled(true);
    sgPrevisto->setEditTriggers(QAbstractItemView::AllEditTriggers);
    btnAlterar->setEnabled(false);
}

void TfrmFluxoCaixaPRC::btnSalvarClick() {
    if (m_anoPlano <= 0)
        return;
    QStringList receitas, despesas;
    // Only the twelve months of rows 1 and 2 are read back; the totals and the net are painted
    // afresh by the reload. A cell without an item counts as empty text.
    for (int m = 1; m <= 12; ++m) {
        receitas << (sgPrevisto->item(1, m) ? sgPrevisto->item(1, m)->text() : QString());
        despesas << (sgPrevisto->item(2, m) ? sgPrevisto->item(2, m)->text() : QString());
    }
    // The year typed now is the plan's year, as when the change began.
    const bool ok = Tentar(QString(), [&] {
        Ampulheta espera;
        m_anoPlano = FluxoCaixaPRC::Ano(Edit1->text());
        Dados->SalvarPlano(m_anoPlano, receitas, despesas);
    });
    // After a failure the typed cells and the unlocked grid stay as they are, so saving can be
    // tried again.
    if (!ok)
        return;
    m_anoPlano = 0;
    Edit1Exit();
    btnSalvar->setEnabled(false);
    sgPrevisto->setEnabled(false);
    sgPrevisto->setEditTriggers(QAbstractItemView::NoEditTriggers);
    btnAlterar->setEnabled(true);
}
