#include "fiscal/dfe/texto_xml.h"

#include "fiscal/dfe/dfe_util.h"

#include <QRegularExpression>

namespace talvex::dfe {

bool declaraUtf8(const QString& AXML) {
    const QString inicio = AXML.left(50).toLower();
    const qsizetype e = inicio.indexOf(QLatin1String("encoding"));
    return e >= 0 && inicio.indexOf(QLatin1String("utf-8"), e) > e;
}

QString semDeclaracao(const QString& AXML) {
    const qsizetype a = AXML.indexOf(QLatin1String("<?xml"));
    if (a < 0 || !AXML.left(a).trimmed().isEmpty())
        return AXML;
    const qsizetype b = AXML.indexOf(QLatin1String("?>"), a);
    return b < 0 ? AXML : AXML.mid(b + 2);
}

QString comDeclaracaoUtf8(const QString& AXML) {
    if (declaraUtf8(AXML))
        return AXML;
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + semDeclaracao(AXML);
}

QString decodificarXml(const QByteArray& ABytes) {
    QByteArray bytes = ABytes;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    const QByteArray inicio = bytes.left(200).trimmed();
    if (inicio.startsWith("<?xml")) {
        const qsizetype fim = inicio.indexOf("?>");
        static const QRegularExpression encoding(QStringLiteral("encoding\\s*=\\s*[\"']([^\"']*)[\"']"),
                                                 QRegularExpression::CaseInsensitiveOption);
        const auto m = encoding.match(QString::fromLatin1(inicio.left(fim < 0 ? inicio.size() : fim)));
        if (m.hasMatch() && m.captured(1).compare(QLatin1String("utf-8"), Qt::CaseInsensitive) != 0)
            return talvex::dfe::decodeAnsi(bytes);
    }
    return talvex::dfe::decodeUtf8OrAnsi(bytes);
}

QString grupoDoModalIsolado(const QString& AXML, const QString& tag, const QString& ns, bool aceitarPrefixo) {
    if (tag.isEmpty())
        return QString();
    const QRegularExpressionMatch ini =
        QRegularExpression((aceitarPrefixo ? QStringLiteral("<([A-Za-z_][\\w.-]*:)?%1(?:\\s[^>]*)?>")
                                           : QStringLiteral("<()%1>"))
                               .arg(tag))
            .match(AXML);
    if (!ini.hasMatch())
        return QString();
    const QString nome = ini.captured(1) + tag;
    const qsizetype fim = AXML.indexOf(QStringLiteral("</") + nome + QLatin1Char('>'), ini.capturedEnd());
    if (fim < 0)
        return QString();
    const QString declaracao = ini.captured(1).isEmpty()
                                   ? QStringLiteral("xmlns")
                                   : QStringLiteral("xmlns:") + ini.captured(1).chopped(1);
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" ?><%1 %2=\"%3\">")
               .arg(nome, declaracao, ns) +
           AXML.mid(ini.capturedEnd(), fim - ini.capturedEnd()).trimmed() + QStringLiteral("</%1>").arg(nome);
}

} // namespace talvex::dfe
