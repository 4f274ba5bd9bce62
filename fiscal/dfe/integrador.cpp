#include "fiscal/dfe/integrador.h"

QString TRUVeIntegrador::TParametros::Values(const QString& Nome) const {
    const QString prefixo = Nome + QLatin1Char('=');
    for (const QString& l : FLinhas)
        if (l.startsWith(prefixo, Qt::CaseInsensitive))
            return l.mid(prefixo.size());
    return QString();
}

void TRUVeIntegrador::TParametros::SetValues(const QString& Nome, const QString& Valor) {
    const QString prefixo = Nome + QLatin1Char('=');
    for (QString& l : FLinhas)
        if (l.startsWith(prefixo, Qt::CaseInsensitive)) {
            l = prefixo + Valor;
            return;
        }
    FLinhas << prefixo + Valor;
}

void TRUVeIntegrador::SetNomeMetodo(const QString& NomeMetodo, bool Homologacao) {
    FNomeMetodo = Homologacao ? QStringLiteral("H") + NomeMetodo : NomeMetodo;
}
