#pragma once

// The NF-e of 990 items the form benchmarks share: the real document of the fixtures with its item
// repeated, read into the model.

#include "fiscal/nfe/nfe_model.h"
#include "fiscal/nfe/nfe_reader.h"

#include "test_paths.h"

#include <QFile>

namespace nfe_bench {

inline constexpr int kItens = 990;

inline bool documento990(TNFe& nfe) {
    QFile f(talvex::test::fixturePath(QStringLiteral("nfe/nfe_layout4.xml")));
    if (!f.open(QIODevice::ReadOnly))
        return false;
    QString xml = QString::fromUtf8(f.readAll());
    const qsizetype inicio = xml.indexOf(QLatin1String("<det nItem=\"1\">"));
    const qsizetype fim = xml.indexOf(QLatin1String("</det>")) + 6;
    if (inicio < 0 || fim < 6)
        return false;
    const QString det = xml.mid(inicio, fim - inicio);
    QString todos;
    for (int i = 1; i <= kItens; ++i)
        todos += QString(det).replace(QLatin1String("nItem=\"1\""), QStringLiteral("nItem=\"%1\"").arg(i));
    xml.replace(inicio, fim - inicio, todos);
    TNFeXmlReader r(&nfe);
    r.Arquivo = xml.toUtf8();
    r.LerXml();
    return nfe.Det.Count() == kItens;
}

} // namespace nfe_bench
