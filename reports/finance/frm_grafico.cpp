/*
 * Shows a financial balance as captioned read-only boxes, a table of bank accounts and a bar
 * chart. The constructor builds the widgets and names each box after its caption. A click on the
 * button fills a BalancoFinanceiro from the period fields, calculates it and gives it to
 * mostrar(), which finds the boxes again through Caixa() by group title and caption. Those texts
 * therefore act as keys and must be the same in the constructor and in mostrar(). The bars are
 * tied to their values by index.
 */
#include "reports/finance/frm_grafico.h"

#include "data/tdm.h"
#include "platform/db/connection.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "reports/sales/periodo_relatorio.h"
#include "reports/sales/tela_periodo.h"

#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QValueAxis>
#include <algorithm>

using namespace talvex::reports;

namespace {

QString dinheiro(Currency v) {
    return Moeda(v);
}

} // namespace

// Lays out a grid of three columns under a period row that spans them. It touches no database: the
// data module is first used when the button is clicked.
Tfrmgrafico::Tfrmgrafico(QWidget* parent) : QWidget(parent) {
    setWindowTitle(QStringLiteral("Balanço"));
    auto* grade = new QGridLayout(this);
    auto* periodo = new QHBoxLayout;
    dtInicial = new QDateTimeEdit(this);
    dtFinal = new QDateTimeEdit(this);
    for (QDateTimeEdit* d : {dtInicial, dtFinal}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    periodo->addWidget(new QLabel(QStringLiteral("Data inicial:"), this));
    periodo->addWidget(dtInicial);
    periodo->addWidget(new QLabel(QStringLiteral("Data final:"), this));
    periodo->addWidget(dtFinal);
    chkIgnorar = new QCheckBox(QStringLiteral("&Ignorar Período"), this);
    periodo->addWidget(chkIgnorar);
    btnCalcular = new QPushButton(QStringLiteral("&Calcular"), this);
    periodo->addWidget(btnCalcular);
    periodo->addStretch();
    grade->addLayout(periodo, 0, 0, 1, 3);

    // Makes a titled box with one read-only field per caption. An empty title marks a group of
    // results, and it also becomes the key under which Caixa() looks for it.
    const auto grupo = [this](const QString& titulo, const QStringList& legendas) {
        auto* g = new QGroupBox(titulo, this);
        auto* f = new QFormLayout(g);
        f->setContentsMargins(6, 2, 6, 2);
        f->setVerticalSpacing(2);
        // The results have long captions: above their boxes, so the three columns fit a small display.
        f->setRowWrapPolicy(titulo.isEmpty() ? QFormLayout::WrapAllRows : QFormLayout::WrapLongRows);
        for (const QString& l : legendas) {
            auto* e = new QLineEdit(g);
            e->setReadOnly(true);
            e->setAlignment(Qt::AlignRight);
            e->setMaximumWidth(105);
            // The caption is the object name Caixa() searches for. Captions such as "Receitas:" or
            // "Total:" occur in several groups, so within one title, the empty one included, each
            // caption has to be unique.
            e->setObjectName(l);
            f->addRow(l, e);
        }
        return g;
    };
    auto* esquerda = new QVBoxLayout;
    esquerda->addWidget(
        grupo(QStringLiteral("Vendas e Receitas - Recebido (A)"),
              {QStringLiteral("Receitas:"), QStringLiteral("Vendas:"), QStringLiteral("Total Recebido:")}));
    esquerda->addWidget(
        grupo(QStringLiteral("Compras e Despesas - Pago (B)"),
              {QStringLiteral("Despesas:"), QStringLiteral("Compras:"), QStringLiteral("Total Pago:")}));
    esquerda->addWidget(grupo(QStringLiteral("Total de Vendas e Receitas (C) / Recebidos + A Receber"),
                              {QStringLiteral("Total de Vendas:"), QStringLiteral("Total de Receitas:"),
                               QStringLiteral("Total:")}));
    esquerda->addWidget(grupo(QStringLiteral("Total de Compras e Despesas (D) / Pagos + A Pagar"),
                              {QStringLiteral("Total de Compras:"), QStringLiteral("Total de Despesas:"),
                               QStringLiteral("Total:")}));
    esquerda->addWidget(grupo(QString(), {QStringLiteral("Total (C) - (D) :")}));
    esquerda->addWidget(new QLabel(QStringLiteral("Considerar o período (A), (B), (C) e (D)."), this));
    esquerda->addStretch();
    grade->addLayout(esquerda, 1, 0);

    auto* meio = new QVBoxLayout;
    meio->addWidget(
        grupo(QStringLiteral("Receitas - A Receber"), {QStringLiteral("Receitas:"), QStringLiteral("Vendas:"),
                                                       QStringLiteral("Total - A Receber:")}));
    meio->addWidget(
        grupo(QStringLiteral("Despesas - A Pagar"),
              {QStringLiteral("Despesas:"), QStringLiteral("Compras:"), QStringLiteral("Total - A Pagar:")}));
    meio->addWidget(grupo(QString(), {QStringLiteral("Total A Receber - A Pagar (Lucro Previsto):")}));
    auto* contas = new QGroupBox(QStringLiteral("Conta Corrente / Bancos"), this);
    auto* lc = new QVBoxLayout(contas);
    gridContas = new QTableWidget(0, 5, contas);
    gridContas->setHorizontalHeaderLabels({QStringLiteral("Nº AG"), QStringLiteral("Nº CC"),
                                           QStringLiteral("Disponível"), QStringLiteral("Provisionado"),
                                           QStringLiteral("Total")});
    gridContas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridContas->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    gridContas->setMaximumHeight(110);
    gridContas->setMinimumWidth(220);
    // Ignoring the width hint keeps the five columns from widening the middle column of the form;
    // the minimum width above is the floor.
    gridContas->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    lc->addWidget(gridContas);
    // This untitled group ends up inside the bank box. Caixa() still finds it, because
    // findChildren searches at all depths.
    lc->addWidget(
        grupo(QString(), {QStringLiteral("Total Disponível:"), QStringLiteral("Total Provisionado:"),
                          QStringLiteral("Saldo Total Bancos:")}));
    meio->addWidget(contas);
    meio->addStretch();
    grade->addLayout(meio, 1, 1);

    auto* direita = new QVBoxLayout;
    direita->addWidget(grupo(QStringLiteral("Caixa"),
                             {QStringLiteral("Data Abertura:"), QStringLiteral("Data Fechamento:"),
                              QStringLiteral("Estado:"), QStringLiteral("Saldo Dinheiro:"),
                              QStringLiteral("Saldo Cheque:"), QStringLiteral("Saldo Total Caixa:")}));
    direita->addWidget(grupo(QString(), {QStringLiteral("Total Saldo Bancos + Caixa:"),
                                         QStringLiteral("Lucro Previsto + Bancos + Caixa:"),
                                         QStringLiteral("Total Estoque:"),
                                         QStringLiteral("Lucro Líq. Prev. + Bancos + Caixa + Estoque:")}));
    auto* series = new QBarSeries;
    // The order fixes the index of each bar and has to agree with `valores` in mostrar(), which
    // fills them by position.
    const struct {
        const char* nome;
        QColor cor;
    } barras[] = {{"Receitas", QColor(0, 128, 0)},
                  {"Vendas", QColor(144, 238, 144)},
                  {"Despesas", QColor(255, 192, 203)},
                  {"Compras", QColor(255, 255, 0)}};
    // Each set starts with one zero, since replace(0, …) in mostrar() and at(0) in ValorBarra()
    // need an element to exist. The series takes ownership of the sets, as the chart does of the
    // series and the view of the chart.
    for (size_t i = 0; i < Barras.size(); ++i) {
        Barras[i] = new QBarSet(QString::fromLatin1(barras[i].nome));
        Barras[i]->setColor(barras[i].cor);
        *Barras[i] << 0;
        series->append(Barras[i]);
    }
    auto* grafico = new QChart;
    grafico->addSeries(series);
    // Without an axis of its own the series keeps the range of the zeros it started with and no bar shows.
    m_eixo = new QValueAxis;
    m_eixo->setLabelFormat(QStringLiteral("%.0f"));
    grafico->addAxis(m_eixo, Qt::AlignLeft);
    // Works only once both the series and the axis have been added to the chart, hence the order
    // of these calls.
    series->attachAxis(m_eixo);
    // A range that isn't empty for the time before the first calculation, when the bars are all
    // zero.
    m_eixo->setRange(0, 1);
    grafico->legend()->setAlignment(Qt::AlignBottom);
    auto* vista = new QChartView(grafico, this);
    vista->setRenderHint(QPainter::Antialiasing);
    vista->setMinimumSize(240, 200);
    direita->addWidget(vista, 1);
    grade->addLayout(direita, 1, 2);
    connect(btnCalcular, &QPushButton::clicked, this, [this] { btnCalcularClick(); });
}

// Several groups share the empty title, so a group of the right title without the caption doesn't
// end the search; the next one is tried. Returns null when no pair matches.
QLineEdit* Tfrmgrafico::Caixa(const QString& grupo, const QString& legenda) const {
    for (QGroupBox* g : findChildren<QGroupBox*>())
        if (g->title() == grupo)
            if (auto* e = g->findChild<QLineEdit*>(legenda))
                return e;
    return nullptr;
}

// Gives the value now drawn, 0 before the first calculation. `i` runs from 0 to 3 in the order of
// Barras and is not checked.
double Tfrmgrafico::ValorBarra(size_t i) const {
    return Barras[i]->at(0);
}

// Sets the whole current day, 00:00:00 to 23:59:59, at every showing and not just the first, so a
// period chosen earlier is replaced. The boxes and bars are left as they are.
void Tfrmgrafico::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    const QDate hoje = QDate::currentDate();
    dtInicial->setDateTime(QDateTime(hoje, QTime(0, 0, 0)));
    dtFinal->setDateTime(QDateTime(hoje, QTime(23, 59, 59)));
}

// The period and the ignore flag are set before Calcular(), and mostrar() reads the results after
// it. The balance is a local object, made anew for each click, so no total carries over from the
// last one. The data module and its connection must exist by then.
void Tfrmgrafico::btnCalcularClick() {
    ExecutarRelatorio(this, [this] {
        BalancoFinanceiro b(*dm->ZConnectionDB);
        b.Inicio = dtInicial->dateTime();
        b.Fim = dtFinal->dateTime();
        b.IgnorarPeriodo = chkIgnorar->isChecked();
        b.Calcular();
        mostrar(b);
    });
}

void Tfrmgrafico::mostrar(const BalancoFinanceiro& b) {
    // Uses the box without testing it, so a title or caption changed here must also be changed in
    // the constructor. The texts contain accents, hence fromUtf8.
    const auto por = [this](const char* grupo, const char* legenda, Currency v) {
        Caixa(QString::fromUtf8(grupo), QString::fromUtf8(legenda))->setText(dinheiro(v));
    };
    por("Vendas e Receitas - Recebido (A)", "Receitas:", b.RecAvulso);
    por("Vendas e Receitas - Recebido (A)", "Vendas:", b.RecVenda);
    por("Vendas e Receitas - Recebido (A)", "Total Recebido:", b.TotalRecebido());
    por("Compras e Despesas - Pago (B)", "Despesas:", b.DespAvulso);
    por("Compras e Despesas - Pago (B)", "Compras:", b.DespCompra);
    por("Compras e Despesas - Pago (B)", "Total Pago:", b.TotalPago());
    // The long titles are held in variables because three calls each must repeat them exactly.
    const char* c = "Total de Vendas e Receitas (C) / Recebidos + A Receber";
    por(c, "Total de Vendas:", b.Venda);
    por(c, "Total de Receitas:", b.RecAvPer);
    por(c, "Total:", b.TotalVendasReceitas());
    const char* d = "Total de Compras e Despesas (D) / Pagos + A Pagar";
    por(d, "Total de Compras:", b.Compra);
    por(d, "Total de Despesas:", b.DespAvPer);
    por(d, "Total:", b.TotalComprasDespesas());
    // The empty title reaches the untitled groups, wherever they stand; the caption alone tells
    // them apart.
    por("", "Total (C) - (D) :", b.ResultadoCD());
    por("Receitas - A Receber", "Receitas:", b.RecAvulsoPrev);
    por("Receitas - A Receber", "Vendas:", b.RecVendaPrev);
    por("Receitas - A Receber", "Total - A Receber:", b.AReceber());
    por("Despesas - A Pagar", "Despesas:", b.DespAvulsoPrev);
    por("Despesas - A Pagar", "Compras:", b.DespCompraPrev);
    por("Despesas - A Pagar", "Total - A Pagar:", b.APagar());
    por("", "Total A Receber - A Pagar (Lucro Previsto):", b.LucroPrevisto());
    por("", "Total Disponível:", b.Disponivel);
    por("", "Total Provisionado:", b.Provisionado);
    por("", "Saldo Total Bancos:", b.TotalBancos);
    // Without a cash session its boxes stay empty; the results below count it as zero.
    const auto sessao = [&](const char* legenda, const QString& texto) {
        Caixa(QStringLiteral("Caixa"), QString::fromUtf8(legenda))->setText(b.TemCaixa ? texto : QString());
    };
    // The texts are built even without a session; TemCaixa only decides whether they are shown.
    // Setting an empty text also clears what an earlier calculation left in the box.
    sessao("Data Abertura:", b.CaixaAbertura.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
    sessao("Data Fechamento:", b.CaixaFechamento.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
    sessao("Estado:", b.CaixaEstado);
    sessao("Saldo Dinheiro:", dinheiro(b.SaldoDinheiro()));
    sessao("Saldo Cheque:", dinheiro(b.SaldoCheque()));
    sessao("Saldo Total Caixa:", dinheiro(b.SaldoCaixaTotal()));
    por("", "Total Saldo Bancos + Caixa:", b.BancosMaisCaixa());
    por("", "Lucro Previsto + Bancos + Caixa:", b.LucroBancosCaixa());
    por("", "Total Estoque:", b.EstoqueCusto);
    por("", "Lucro Líq. Prev. + Bancos + Caixa + Estoque:", b.LucroBancosCaixaEstoque());

    // Removes the rows of the previous calculation, which the table then deletes with their items;
    // otherwise each click would append the accounts again.
    gridContas->setRowCount(0);
    // The accounts are read here and not taken from `b`. The query has no condition, so every row
    // of CADCC is listed whatever period is chosen.
    TDBQuery q(dm->ZConnectionDB.get());
    q.SQL.SetText(
        QStringLiteral(R"(select "NUMAG", "NUMCC", "SALDODISP", "VALORPROV", "SALDOTOTAL" from "CADCC" )"
                       R"(order by "TITULAR", "CODCC")"));
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
        const int l = gridContas->rowCount();
        gridContas->insertRow(l);
        gridContas->setItem(l, 0, new QTableWidgetItem(q.FieldByName(QStringLiteral("NUMAG")).AsString()));
        gridContas->setItem(l, 1, new QTableWidgetItem(q.FieldByName(QStringLiteral("NUMCC")).AsString()));
        // Columns 0 and 1 hold the agency and account numbers; the three amounts go to 2, 3 and 4
        // in the order of the table's headers.
        int col = 2;
        for (const char* campo : {"SALDODISP", "VALORPROV", "SALDOTOTAL"})
            gridContas->setItem(l, col++, new QTableWidgetItem(dinheiro(ValorDoCampo(q, campo))));
    }
    // Same order as Barras: "Receitas" shows the total received and "Despesas" the total paid,
    // while "Vendas" and "Compras" show the sales and purchases of the balance.
    const Currency valores[] = {b.TotalRecebido(), b.Venda, b.TotalPago(), b.Compra};
    // Both limits start at 0 so the base line of the bars stays in view. Values 1500, 2000, 800
    // and 600 give 0 to 2000; with -300 in place of 600 the range starts at -300.
    double menor = 0, maior = 0;
    for (size_t i = 0; i < Barras.size(); ++i) {
        const double v = valores[i].toDouble();
        Barras[i]->replace(0, v);
        menor = std::min(menor, v);
        maior = std::max(maior, v);
    }
    // The limits are equal only when all four values are zero, and then the range becomes 0 to 1
    // instead of an empty one.
    m_eixo->setRange(menor, maior > menor ? maior : menor + 1);
    // Adjusts the range just set to round tick values, so it has to come after setRange.
    m_eixo->applyNiceNumbers();
}
