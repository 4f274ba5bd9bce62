#include "fiscal/dfe/print/print_formatos.h"

#include "platform/xml/xml_util.h"

#include <QDateTime>

namespace talvex::dfe::print {

QString FormatarCNPJouCPF(const QString& ADocumento) {
    const QString d = talvex::dfe::onlyLettersAndDigits(ADocumento);
    if (d.size() == 14)
        return d.left(2) + QLatin1Char('.') + d.mid(2, 3) + QLatin1Char('.') + d.mid(5, 3) +
               QLatin1Char('/') + d.mid(8, 4) + QLatin1Char('-') + d.mid(12, 2);
    if (d.size() == 11)
        return d.left(3) + QLatin1Char('.') + d.mid(3, 3) + QLatin1Char('.') + d.mid(6, 3) +
               QLatin1Char('-') + d.mid(9, 2);
    return ADocumento;
}

namespace {

QString semZerosAEsquerda(const QString& s) {
    qsizetype i = 0;
    while (i < s.size() && s[i] == u'0')
        ++i;
    return s.mid(i);
}

// Each '*' takes one digit, from the right; a mask longer than the number shows zeros in front.
QString aplicarMascara(const QString& digitos, const QString& mascara) {
    QString r = mascara;
    qsizetype d = digitos.size() - 1;
    for (qsizetype i = r.size() - 1; i >= 0; --i) {
        if (r[i] != u'*')
            continue;
        r[i] = d >= 0 ? digitos[d] : QChar(u'0');
        --d;
    }
    return r;
}

} // namespace

QString FormatarFone(const QString& AFone) {
    const QString original = talvex::dfe::onlyDigits(AFone);
    QString d = semZerosAEsquerda(original);
    if (d.isEmpty())
        return QString();
    if (d.size() > 12)
        d = d.left(2) + semZerosAEsquerda(d.mid(2));
    switch (d.size()) {
    case 9:
        return aplicarMascara(d, QStringLiteral("*****-****"));
    case 10:
        // 0800 and the like: dialled with the zero, grouped 4-3-4.
        if (original.startsWith(u'0') && d.mid(1, 2) == u"00")
            return aplicarMascara(d, QStringLiteral("****-***-****"));
        return aplicarMascara(d, QStringLiteral("(**)****-****"));
    case 11:
        return aplicarMascara(d, QStringLiteral("(**)*****-****"));
    case 12:
        return aplicarMascara(d, QStringLiteral("+**(**)****-****"));
    default:
        if (d.size() > 12)
            return aplicarMascara(d, QStringLiteral("+**(**)*****-****"));
        return aplicarMascara(d, QStringLiteral("****-****"));
    }
}

QString FormatarDataHora(const QDateTime& AData) {
    return AData.isValid() ? AData.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) : QString();
}

QString DescricaoAmbiente(bool AHomologacao) {
    return AHomologacao ? QStringLiteral("HOMOLOGAÇÃO - SEM VALOR FISCAL") : QStringLiteral("PRODUÇÃO");
}

QChar LetraSemAcento(char16_t c) {
    if ((c >= 192 && c <= 197) || (c >= 224 && c <= 229))
        return u'A';
    if (c == 199 || c == 231)
        return u'C';
    if ((c >= 200 && c <= 203) || (c >= 232 && c <= 235))
        return u'E';
    if ((c >= 204 && c <= 207) || (c >= 236 && c <= 239))
        return u'I';
    if (c == 209 || c == 241)
        return u'N';
    if ((c >= 210 && c <= 214) || (c >= 242 && c <= 246))
        return u'O';
    if ((c >= 217 && c <= 220) || (c >= 249 && c <= 252))
        return u'U';
    if (c == 221 || c == 253 || c == 255)
        return u'Y';
    return QChar();
}

} // namespace talvex::dfe::print
