#pragma once

// The NF-e fixture (about 9 KB, one item) with its item repeated: 41 items make about 36 KB, a large shop
// invoice. Empty when the fixture has no item.

#include "tests/fiscal/dfe/fixtures.h"

#include <QByteArray>
#include <QFile>

inline QByteArray nfeDeItens(int itens) {
    QFile f(nfeFixture("nfe_layout4.xml"));
    const QByteArray xml = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    const qsizetype inicio = xml.indexOf("<det nItem=\"1\">");
    const qsizetype fim = xml.indexOf("</det>", inicio) + 6;
    if (inicio < 0 || fim < 6)
        return {};
    const QByteArray det = xml.mid(inicio, fim - inicio);
    QByteArray todos;
    for (int i = 1; i <= itens; ++i)
        todos += QByteArray(det).replace("nItem=\"1\"", "nItem=\"" + QByteArray::number(i) + "\"");
    return QByteArray(xml).replace(inicio, fim - inicio, todos);
}
