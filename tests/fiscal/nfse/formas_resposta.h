#pragma once

// The forms one answer document takes on the wire: as the package writes it, inside the operation's
// result element as CDATA or as escaped text, a CDATA section alone, every element under a prefix (and so in
// CDATA), and the bad forms a reader must refuse: the document in another family's namespace.

#include <QRegularExpression>
#include <QString>
#include <vector>

namespace talvex::nfse::teste {

struct FormaResposta {
    const char* nome;
    QString corpo;
    // False for the forms that must be refused.
    bool valeIgual;
};

// Every element under "ns2:", the default declarations made for that prefix.
inline QString comPrefixos(QString texto) {
    texto.replace(QRegularExpression(QStringLiteral("<(/?)([A-Za-z][\\w.-]*)(?=[\\s/>])")),
                  QStringLiteral("<\\1ns2:\\2"));
    texto.replace(QStringLiteral(" xmlns=\""), QStringLiteral(" xmlns:ns2=\""));
    return texto;
}

inline QString escaparMarcacao(QString texto) {
    return texto.replace(QLatin1Char('&'), QStringLiteral("&amp;"))
        .replace(QLatin1Char('<'), QStringLiteral("&lt;"))
        .replace(QLatin1Char('>'), QStringLiteral("&gt;"));
}

// `documento` is the answer element as the package writes it, declaring `ns` as its default namespace.
inline std::vector<FormaResposta> formasDaResposta(const QString& documento, const QString& ns) {
    const QString declarado = QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>") + documento;
    QString outroNs = documento;
    outroNs.replace(ns, QStringLiteral("http://www.portalfiscal.inf.br/nfe"));
    return {
        {"inline", documento, true},
        {"CDATA in the result element",
         QStringLiteral("<outputXML><![CDATA[") + documento + QStringLiteral("]]></outputXML>"), true},
        {"CDATA alone", QStringLiteral("<![CDATA[") + declarado + QStringLiteral("]]>"), true},
        {"escaped in the result element",
         QStringLiteral("<outputXML>") + escaparMarcacao(documento) + QStringLiteral("</outputXML>"), true},
        {"every element prefixed", comPrefixos(documento), true},
        {"prefixed, in CDATA",
         QStringLiteral("<return><![CDATA[") + comPrefixos(documento) + QStringLiteral("]]></return>"), true},
        {"in another family's namespace", outroNs, false},
        {"in another family's namespace, in CDATA",
         QStringLiteral("<outputXML><![CDATA[") + outroNs + QStringLiteral("]]></outputXML>"), false},
    };
}

} // namespace talvex::nfse::teste
