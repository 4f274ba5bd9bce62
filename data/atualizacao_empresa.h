#pragma once

#include <QString>

namespace talvex::data {

// The company register's upkeep: the record and named-settings columns of "CADEMP" (with the old trade-name
// column renamed, the code drawn from a sequence and the group rights) on the company-list database, and
// the accounts and references tables with sequence keys on the work database. Both are idempotent.
QString SqlEmpresaColunas();
QString SqlEmpresaDetalhes();
// The work-database step is pending while the account key has no sequence default.
QString SqlEmpresaDetalhesPendente();

} // namespace talvex::data
