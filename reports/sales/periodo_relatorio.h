#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

class Currency;
class TDataSet;
class TDBQuery;

namespace talvex::reports {

// The period of a sales or purchase report as the operator typed it in the masked date boxes: from the
// start day's first moment up to (not including) the day after the end, so the end day counts whole.
struct PeriodoRelatorio {
    QDate Inicio, Fim;
    QDateTime Desde() const { return QDateTime(Inicio, QTime(0, 0)); }
    QDateTime Ate() const { return QDateTime(Fim.addDays(1), QTime(0, 0)); }
    QString TextoInicio() const { return Inicio.toString(QStringLiteral("dd/MM/yyyy")); }
    QString TextoFim() const { return Fim.toString(QStringLiteral("dd/MM/yyyy")); }
    // Binds :ini and :fim of the query.
    void Vincular(TDBQuery& q) const;
};

// The date of a masked box ("dd/MM/yyyy"); an empty or invalid text raises ERelatorio naming the box by its
// caption, before anything is queried.
QDate DataDaCaixa(const QString& texto, const QString& caixa);
// Both boxes read, the start box first.
PeriodoRelatorio LerPeriodo(const QString& inicial, const QString& final,
                            const QString& caixaInicial = QStringLiteral("Data inicial:"),
                            const QString& caixaFinal = QStringLiteral("Data final:"));

// A field of the current row as an amount (null as zero).
Currency ValorDoCampo(const TDataSet& dados, const char* campo);

// An amount of the sales and purchase reports: "R$ 1.234,56".
QString Moeda(Currency valor);

// A quantity or rate of the sales reports with two decimals: "1.234,50" without the thousands dot ("0.00").
QString Decimal2(double valor);

// A choice of codes as a PostgreSQL array literal for "= any(:p::int[])": one bound value however many
// codes were chosen.
QString ListaCodigos(const QList<int>& codigos);

} // namespace talvex::reports
