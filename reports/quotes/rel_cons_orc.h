#pragma once

#include "reports/impresso.h"

namespace talvex::reports {

// "Relatório de Consulta de Propostas Comerciais": the quotes a search screen lists, in its order, with
// their count and sum. The list stays the caller's; the two captions are its filters as the caller words
// them (empty for none).
class TfrmRelConsOrc : public Impresso {
public:
    TfrmRelConsOrc(TDBConnection& conexao, const TDataSet& empresa, TCustomIniFile& ini);

    talvex::report::Report& Montar(TDataSet& lista, const QString& legendaStatus = QString(),
                                   const QString& legendaPeriodo = QString());
};

} // namespace talvex::reports
