#pragma once

#include "reports/impresso.h"

class TDataSet;

namespace talvex::reports {

// What the people screen hands over besides its list.
struct OpcoesRelatorioPessoa {
    bool Resumido = false, WhatsApp = false;
    QString AniversarioInicial, AniversarioFinal; // the birthday-range boxes as typed
};

// The people list a people screen shows (in its order, as searched) printed as the full list (landscape),
// the summary list, or the WhatsApp phone list (summary and WhatsApp checked): one line per phone, digits
// only. The report reads the screen's rows; it has no query of its own.
class TfrmReportPessoa : public Impresso {
public:
    TfrmReportPessoa(TDBConnection& conexao, const TDataSet& empresa, TCustomIniFile& ini);

    talvex::report::Report& Montar(const OpcoesRelatorioPessoa& opcoes, TDataSet& pessoas);
};

// The digits of a phone as typed ("(11) 98765-4321" gives "11987654321").
QString DigitosTelefone(const QString& telefone);

} // namespace talvex::reports
