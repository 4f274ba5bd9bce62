#include "finance/segredo_conta.h"

#include "platform/base/protect.h"

namespace talvex::finance {

const QStringList& ColunasSegredoConta() {
    static const QStringList c{QStringLiteral("SMTP_SENHA"), QStringLiteral("CLIENT_SECRET"),
                               QStringLiteral("KEY_USER")};
    return c;
}

QString ProtegerSegredoConta(const QString& claro) {
    if (claro.isEmpty() || IsProtectedSetting(claro))
        return claro;
    return ProtectSetting(claro);
}

QString LerSegredoConta(const QVariant& guardado) {
    const QString s = guardado.toString();
    return s.isEmpty() ? QString() : UnprotectSetting(s);
}

} // namespace talvex::finance
