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

} // namespace talvex::dfe
