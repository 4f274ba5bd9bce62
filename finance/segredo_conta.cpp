/*
 * Converts bank-account secrets between typed and stored form, naming the CADCC column in both
 * directions, so writer and reader must pass the same column.
 */
#include "finance/segredo_conta.h"

#include "platform/base/protect.h"

namespace talvex::finance {

const QStringList& ColunasSegredoConta() {
    static const QStringList c{QStringLiteral("SMTP_SENHA"), QStringLiteral("CLIENT_SECRET"),
                               QStringLiteral("KEY_USER")};
    return c;
}

QString ProtegerSegredoConta(const QString& claro, const QString& coluna) {
    const TProtectBinding lugar = TProtectBinding::Column(QStringLiteral("CADCC"), coluna);
    // Text already bound is returned untouched, so saving twice does not wrap it twice; an unbound
    // protected value is opened first, then bound to its column.
    if (claro.isEmpty() || (IsProtectedSetting(claro) && !IsUnboundProtectedSetting(claro)))
        return claro;
    return ProtectSetting(UnprotectSetting(claro, lugar), lugar);
}

QString LerSegredoConta(const QVariant& guardado, const QString& coluna) {
    const QString s = guardado.toString();
    return s.isEmpty() ? QString()
                       : UnprotectSetting(s, TProtectBinding::Column(QStringLiteral("CADCC"), coluna));
}

} // namespace talvex::finance
