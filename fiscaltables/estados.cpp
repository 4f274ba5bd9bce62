#include "fiscaltables/estados.h"

#include "platform/base/eruve_exception.h"

namespace talvex::fiscal {

const QStringList& Estados() {
    static const QStringList lista = {"SP", "AC", "AL", "AP", "BA", "CE", "DF", "ES", "GO",
                                      "MA", "MG", "MT", "MS", "PA", "PB", "PE", "PI", "PR",
                                      "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "TO", "AM"};
    return lista;
}

QString EstadoValido(const QString& uf) {
    const QString u = uf.trimmed().toUpper();
    if (!Estados().contains(u))
        throw ERUVeException(QStringLiteral("UF inválida: \"%1\".").arg(uf));
    return u;
}

ColunasNcmUF ColunasNcm(const QString& uf) {
    const QString u = EstadoValido(uf);
    if (u == QLatin1String("SP"))
        return {QStringLiteral("ALIQICMS"), QStringLiteral("ALIQREDUCAOICMS"), QStringLiteral("IVA_ST"),
                QStringLiteral("IVA_ST_DESC"), QStringLiteral("CALC_IVA")};
    return {QStringLiteral("ALIQ_ICMS_") + u, QStringLiteral("ALIQ_RED_ICMS_") + u,
            QStringLiteral("IVA_") + u, QStringLiteral("DESC_IVA_") + u, QStringLiteral("CALC_IVA_") + u};
}

} // namespace talvex::fiscal

namespace talvex::fiscal {

QString PadraoContem(const QString& texto) {
    QString s = texto;
    s.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    s.replace(QLatin1Char('%'), QStringLiteral("\\%"));
    s.replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return QLatin1Char('%') + s + QLatin1Char('%');
}

} // namespace talvex::fiscal
