#pragma once

// What the DACTE and the event and voiding printouts share: the datasets with the printable width, the head
// of the DACTE (issuer, number, key, protocol), drawn into a band from its top y (mm) down, and the page
// foot.

#include "fiscal/cte/print/dacte_dados.h"

namespace talvex::report {
class Report;
class ReportBand;
} // namespace talvex::report
class TRUVeCTeDACTEClass;

namespace talvex::cte::dacte {

struct Folha {
    TRUVeCTeDACTEDados& dados;
    double w; // printable width
    bool os;  // a CT-e OS: the taker alone, the service in place of the cargo
    // The dataset, on its first record when the reading of an earlier block left it past its end.
    talvex::report::MemoryTable& operator[](const char* nome) {
        talvex::report::MemoryTable& t = dados[QLatin1String(nome)];
        if (!t.IsEmpty() && t.Eof())
            t.First();
        return t;
    }
};

// Returns the y below it.
double Cabecalho(talvex::report::ReportBand* b, Folha& f, double y);
// The foot of every page: the printer's system and user, and when it was printed.
void Rodape(talvex::report::Report& r, const TRUVeCTeDACTEClass& dacte, double w);

} // namespace talvex::cte::dacte
