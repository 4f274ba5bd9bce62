#pragma once

// What the rejection rules share: the comparisons with their tolerances, the tests on texts and codes, and
// the rule-table row. Everything sits in its own namespace so that the files of the family can be built
// together.

#include "fiscal/dfe/conversao_legada.h"
#include "fiscal/nfe/nfe_model.h"
#include "fiscal/nfe/nfe_validar_regras.h"
#include "platform/base/currency.h"
#include "platform/xml/xml_util.h"

#include <QDateTime>
#include <QString>
#include <cmath>
#include <limits>

namespace talvex::nfe::regras {

// Money and rates: equal when the difference, rounded to 9 places, is within the tolerance.
inline double diferenca(double a, double b) {
    return std::round((a - b) * 1e9) / 1e9;
}
inline bool difere(double a, double b, double tolerancia = 0.001) {
    return std::fabs(diferenca(a, b)) > tolerancia;
}
inline bool maior(double a, double b, double tolerancia = 0.001) {
    return diferenca(a, b) > tolerancia;
}
inline bool menor(double a, double b, double tolerancia = 0.001) {
    return diferenca(b, a) > tolerancia;
}
inline bool positivo(double a) {
    return maior(a, 0);
}

inline bool vazio(const QString& s) {
    return s.trimmed().isEmpty();
}
inline bool igualSemCaixa(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}
inline bool exterior(const QString& uf) {
    return igualSemCaixa(uf, QStringLiteral("EX"));
}
// Digits of a document number, trimmed.
inline QString digitos(const QString& s) {
    return talvex::dfe::onlyDigits(s).trimmed();
}

// IBGE code of a state abbreviation; 0 when unknown.
inline int codigoDaUF(const QString& uf) {
    const QString u = uf.trimmed().toUpper();
    if (u.size() != 2)
        return 0;
    for (int c = 11; c <= 53; ++c)
        if (RUVeDFeConversao::CodigoParaUF(c) == u)
            return c;
    return 0;
}
// First two digits of a code, as a number.
inline int prefixoUF(int codigo) {
    return QString::number(codigo).left(2).toInt();
}

// Seconds from a to b; an unset moment lies before every other.
inline qint64 segundos(const QDateTime& a, const QDateTime& b) {
    if (!a.isValid() && !b.isValid())
        return 0;
    if (!a.isValid())
        return std::numeric_limits<qint64>::max() / 2;
    if (!b.isValid())
        return std::numeric_limits<qint64>::min() / 2;
    return a.secsTo(b);
}
inline constexpr qint64 kDia = 24 * 60 * 60;
// Days as a number for comparison; an unset date lies before every other.
inline qint64 dia(const QDate& d) {
    return d.isValid() ? d.toJulianDay() : std::numeric_limits<qint64>::min() / 2;
}

// Layout version of the document as a whole number: 4.00 gives 400.
inline int versao(const TNFe& n) {
    return int(std::lround(n.infNFe.Versao * 100));
}

// One rule of a table: its message and when it is broken.
template <class Contexto> struct Regra {
    const char* mensagem;
    bool (*violada)(const Contexto&);
};

template <class Contexto, size_t N>
void aplicar(TNFeValidarRegras& v, const Regra<Contexto> (&tabela)[N], const Contexto& c) {
    for (const Regra<Contexto>& r : tabela)
        if (r.violada(c))
            v.AdicionarErro(QString::fromUtf8(r.mensagem));
}

} // namespace talvex::nfe::regras
