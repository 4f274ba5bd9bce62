/*
 * Reads typed settings from an ini file and gathers the first conversion error instead of raising
 * it on the spot. The typed readers fetch their raw value through texto. A failed conversion is
 * noted in m_erro and a fallback is returned, so a caller can read the whole set in one pass. It
 * must then call conferir before applying what it read.
 */
#include "host/leitor_componente.h"

#include "data/data_exceptions.h"
#include "platform/base/ini_file.h"
#include "platform/base/protect.h"

namespace talvex::host {

QString LeitorComponente::texto(const QString& secao, const QString& chave, const QString& padrao) {
    return m_ini.ReadString(secao, chave, padrao);
}

// The binding is built from the same section and key the value is read from. On failure the null
// string returned only lets reading go on; the error waits for conferir.
QString LeitorComponente::protegido(const QString& secao, const QString& chave) {
    const QString guardado = texto(secao, chave);
    try {
        return UnprotectSetting(guardado, TProtectBinding::Ini(secao, chave));
    } catch (const ERUVeException&) {
        falha(QStringLiteral("O valor protegido da chave %1 da seção %2 não pôde ser lido com a chave "
                             "desta instalação. Informe-o de novo no cadastro da empresa.")
                  .arg(chave, secao));
        return QString();
    }
}

// An empty result means either a blank value or a bad one, and only the bad one records an error.
// Text beyond the int range counts as bad too.
std::optional<int> LeitorComponente::inteiroPresente(const QString& secao, const QString& chave) {
    const QString t = texto(secao, chave).trimmed();
    if (t.isEmpty())
        return std::nullopt;
    bool ok = false;
    const int v = t.toInt(&ok);
    if (!ok) {
        falha(QStringLiteral("'%1' não é um valor inteiro válido (seção %2, chave %3). Corrija o valor no "
                             "cadastro da empresa.")
                  .arg(t, secao, chave));
        return std::nullopt;
    }
    return v;
}

// Text other than the two words goes through inteiro: blank gives padrao, "2" gives true, and
// "sim" records an error.
bool LeitorComponente::booleano(const QString& secao, const QString& chave, bool padrao) {
    const QString t = texto(secao, chave).trimmed();
    if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    return inteiro(secao, chave, padrao ? 1 : 0) != 0;
}

int LeitorComponente::ordinal(const QString& secao, const QString& chave, int padrao, int quantidade,
                              int atual) {
    const int v = inteiro(secao, chave, padrao);
    // With quantidade 3, a stored 2 is taken while 3 or -1 yields atual. A blank key gives padrao,
    // which passes the same range test.
    return v >= 0 && v < quantidade ? v : atual;
}

void LeitorComponente::conferir() const {
    if (!m_erro.isEmpty())
        throw EConfiguracaoComponente(m_erro);
}

} // namespace talvex::host
