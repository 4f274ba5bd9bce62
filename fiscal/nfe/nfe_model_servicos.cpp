#include "fiscal/nfe/nfe_model_servicos.h"

#include "fiscal/dfe/conversao_legada.h"
#include "fiscal/dfe/dfe_utils_doc.h"

namespace talvex::nfe {

namespace U = RUVeDFeUtil;

QString offsetUF(const QString& UF, const QDateTime& momento) {
    const QString uf = UF.trimmed().isEmpty() ? QStringLiteral("DF") : UF;
    const QDateTime referencia = momento.isValid() && momento.date().year() >= 1970
                                     ? momento
                                     : QDateTime(QDate(2000, 7, 1), QTime(12, 0));
    return U::TimeZoneOffset(U::TimeZoneConfGlobal(), uf, referencia);
}

QString dataHoraComOffset(const QDateTime& momento, int cUF) {
    // An instant that carries its offset (read from a document, or taken with one) is written as it stands:
    // the same clock time at the same offset, so the instant never moves.
    if (QString proprio = RUVeDFeUtil::DataHoraComOffsetProprio(momento); !proprio.isEmpty())
        return proprio;
    const QDateTime m = momento.isValid() ? momento : QDateTime(QDate(1899, 12, 30), QTime(0, 0));
    // The codes 90 and 91 of the national services count as DF.
    const QString uf = RUVeDFeConversao::CodigoParaUF(cUF == 90 || cUF == 91 ? 53 : cUF);
    // Before standard time the zone database knows only local mean time; such dates (the zero date above all)
    // take the state's standard offset.
    const QDateTime referencia = m.date().year() < 1970 ? QDateTime(QDate(2000, 7, 1), QTime(12, 0)) : m;
    // A clock time of a new document is the issuer's: its state's offset, or the one set by hand, never the
    // zone of the machine that happens to write it.
    const TTimeZoneConf& conf = U::TimeZoneConfGlobal();
    const QString offset = conf.ModoDeteccao == TTimeZoneModoDeteccao::tzManual
                               ? U::TimeZoneOffset(conf, uf, referencia)
                               : U::TimeZoneOffsetUF(uf, referencia);
    return m.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + offset;
}

QString gerarChaveAcesso(int cUF, const QDate& dEmi, const QString& documento, int serie, int nNF, int tpEmis,
                         int cNF, int modelo) {
    // A document without an issue date still gets a 44-digit key: the zero date's "9912".
    return U::GerarChaveAcesso(cUF, dEmi.isValid() ? dEmi : QDate(1899, 12, 30), documento, serie, nNF,
                               tpEmis, cNF, modelo);
}

} // namespace talvex::nfe
