#pragma once

// What the DACTE and the event printout share: the datasets with the printable width, and the head of the
// DACTE (issuer, number, key, protocol), drawn into a band from its top y (mm) down.

#include "fiscal/cte/print/dacte_dados.h"

namespace talvex::report {
class ReportBand;
}
class TRUVeCTeDACTEClass;

namespace talvex::cte::dacte {

struct Folha {
    TRUVeCTeDACTEDados& dados;
    const TRUVeCTeDACTEClass& dacte;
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

} // namespace talvex::cte::dacte
