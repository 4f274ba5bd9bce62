/*
 * Turns typed dates into a query period and formats values for the reports. LerPeriodo validates
 * both texts through DataDaCaixa, and the resulting PeriodoRelatorio binds its limits to a query.
 * The remaining helpers keep no state.
 */
#include "reports/sales/periodo_relatorio.h"

#include "platform/base/currency.h"
#include "platform/db/field.h"
#include "platform/db/params.h"
#include "platform/db/query.h"
#include "platform/report/report_format.h"
#include "reports/reports_exceptions.h"

#include <QStringList>

namespace talvex::reports {

// The query must compare with "< :fim": for 01/03 to 31/03, fim is 01/04 at midnight, so a sale at
// 23:59 on 31/03 is included.
void PeriodoRelatorio::Vincular(TDBQuery& q) const {
    q.ParamByName(QStringLiteral("ini")).SetAsDateTime(Desde());
    q.ParamByName(QStringLiteral("fim")).SetAsDateTime(Ate());
}

QDate DataDaCaixa(const QString& texto, const QString& caixa) {
    QString nome = caixa.trimmed();
    if (nome.endsWith(u':'))
        nome.chop(1);
    // An untouched mask such as "__/__/____" reduces to nothing and counts as missing. The copy
    // keeps the original text for parsing.
    if (QString(texto).remove(u'/').remove(u'_').trimmed().isEmpty())
        throw ERelatorio(QStringLiteral("Informe a data em \"%1\" (dd/mm/aaaa).").arg(nome));
    const QDate d = QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy"));
    // Catches impossible days such as 31/02.
    if (!d.isValid())
        throw ERelatorio(
            QStringLiteral("\"%1\" em \"%2\" não é uma data válida. Informe a data como dd/mm/aaaa.")
                .arg(texto.trimmed(), nome));
    return d;
}

PeriodoRelatorio LerPeriodo(const QString& inicial, const QString& final, const QString& caixaInicial,
                            const QString& caixaFinal) {
    // Braces evaluate from left to right, so when both are wrong the start date is reported.
    return PeriodoRelatorio{DataDaCaixa(inicial, caixaInicial), DataDaCaixa(final, caixaFinal)};
}

Currency ValorDoCampo(const TDataSet& dados, const char* campo) {
    return dados.FieldByName(QString::fromLatin1(campo)).AsCurrency();
}

QString Moeda(Currency valor) {
    return talvex::report::ReportFormat::FormatCurrency(valor);
}

QString Decimal2(double valor) {
    return talvex::report::ReportFormat::FormatFloat(QStringLiteral("0.00"), valor);
}

// Codes 3 and 17 give "{3,17}". An empty list gives "{}", which matches no row under "= any".
QString ListaCodigos(const QList<int>& codigos) {
    QStringList partes;
    partes.reserve(codigos.size());
    for (const int c : codigos)
        partes << QString::number(c);
    return u'{' + partes.join(u',') + u'}';
}

} // namespace talvex::reports
