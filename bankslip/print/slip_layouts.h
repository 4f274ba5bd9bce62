#pragma once

// The layouts of the slip report form, each built in code on the report engine.

#include "bankslip/print/slip_fields.h"

#include <vector>

namespace talvex::report {
class Report;
}

namespace talvex::bankslip::print {

struct SlipBuild {
    talvex::report::Report& report;
    const SlipFields* const* current;
    TRUVeBoletoFCClass& fc;
    TRUVeBolLayOut layout;

    // A detail band of the report, height in pixels.
    SlipCanvas band(double heightPx, const QString& name) const;
};

inline constexpr Qt::Alignment Right = Qt::AlignRight;
inline constexpr Qt::Alignment Center = Qt::AlignHCenter;

inline QString vazio(const SlipFields&) {
    return QString();
}

inline QString rs(const SlipFields&) {
    return QStringLiteral("R$");
}

// The document row every slip prints: "Data do Documento", "Número do Documento", "Espécie Doc.", "Aceite",
// "Data do Processamento", with their values.
QStringList documentoCaptions();
std::vector<Get> documentoValores();

// Logradouro NumeroRes Complemento Bairro Cidade UF CEP of the assignor, blank-separated.
QString enderecoCedenteSimples(const SlipFields& f);

void buildLayoutBoleto(SlipBuild& b);  // lPadrao, lFatura, lPadraoEntrega, lPadraoEntrega2, lPadraoPIX
void buildBoletoCarne(SlipBuild& b);   // lCarne
void buildLayoutCarneA5(SlipBuild& b); // lCarneA5
void buildReciboTopo(SlipBuild& b);    // lReciboTopo
void buildLayoutTermica(SlipBuild& b); // lTermica80mm
void buildFaturaDetal(SlipBuild& b);   // lFaturaDetal
void buildServicos(SlipBuild& b);      // lPrestaServicos

} // namespace talvex::bankslip::print
