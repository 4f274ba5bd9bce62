#pragma once

#include <QDate>
#include <QString>
#include <QVariantMap>

class TDBQuery;

namespace talvex::sales {

enum class EscolhaTripla;

// Closes the shared query, sets its statement and binds the values (names as the statement's :markers).
void prepararConsulta(TDBQuery& q, const QString& sql, const QVariantMap& params);
void abrirConsulta(TDBQuery& q, const QString& sql, const QVariantMap& params);
void executarConsulta(TDBQuery& q, const QString& sql, const QVariantMap& params);

// A date typed by the operator or written by the program ("dd/mm/yyyy" or "yyyy-mm-dd", a time after it is
// ignored); anything else raises.
QDate dataDoTexto(const QString& texto);

// The " and ..." condition of a "Financeiro Efetivado" box on the sale aliased v: settled only, unsettled
// only, or nothing for either.
QString condicaoFinanceiroEfetivado(EscolhaTripla escolha);

} // namespace talvex::sales
