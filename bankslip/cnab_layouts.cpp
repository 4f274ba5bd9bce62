// The standard records themselves are data (cnab_layouts.registros); here, what is read of a CNAB 240 line
// before its layout is known.
#include "bankslip/cnab_layouts.h"

namespace talvex::bankslip::cnab240 {

namespace {

QChar charAt(const QString& line, const CnabField& field) {
    return line.size() >= field.position ? line.at(field.position - 1) : QChar();
}

} // namespace

QChar tipoRegistroDe(const QString& line) {
    static const CnabField& field = segmentoT().field("tipoRegistro");
    return charAt(line, field);
}

QChar segmentoDe(const QString& line) {
    static const CnabField& field = segmentoT().field("segmento");
    return charAt(line, field);
}

} // namespace talvex::bankslip::cnab240
