#include "fiscal/nfse/nfse_provider_config.h"

namespace talvex::nfse {

namespace {
// The name of an entry "name=value" (an entry without "=" has none: it is never found).
bool nomeDe(const QString& linha, QString& nome) {
    const int i = linha.indexOf(QLatin1Char('='));
    if (i < 0)
        return false;
    nome = linha.left(i);
    return true;
}
} // namespace

void TRUVeNFSeXConfigParams::SetAsString(const QString& AValue) {
    if (AValue == FAsString)
        return;
    FAsString = AValue.trimmed();
    QString t = FAsString;
    t.replace(QLatin1Char(':'), QLatin1Char('='));
    if (t.isEmpty())
        return;
    fSL += t.split(QLatin1Char('|'));
}

bool TRUVeNFSeXConfigParams::TemParametro(const QString& AParametro) const {
    const QString procurado = AParametro.trimmed();
    QString nome;
    for (const QString& l : fSL)
        if (nomeDe(l, nome) && nome.compare(procurado, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QString TRUVeNFSeXConfigParams::ValorParametro(const QString& AParametro) const {
    QString nome;
    for (const QString& l : fSL)
        if (nomeDe(l, nome) && nome.compare(AParametro, Qt::CaseInsensitive) == 0)
            return l.mid(nome.size() + 1);
    return QString();
}

bool TRUVeNFSeXConfigParams::ParamTemValor(const QString& AParametro, const QString& AValor) const {
    if (AValor.isEmpty())
        return false;
    return ValorParametro(AParametro).toLower().contains(AValor.toLower());
}

} // namespace talvex::nfse
