#pragma once

// Small helpers of the INI form suites: a text from its lines, a read into a document, the text of one
// section of what the writer wrote.

#include "fiscal/nfe/nfe_ini.h"
#include "fiscal/nfe/nfe_model.h"
#include "platform/base/eruve_exception.h"

#include <QRegularExpression>
#include <QStringList>

namespace nfe_ini_teste {

// A valid access key of an issuer in Sao Paulo.
inline const QString kChave = QStringLiteral("35170358716523000119550010000000301000000300");

inline QString texto(const QStringList& linhas) {
    return linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

inline void ler(TNFe& n, const QString& ini, int ambiente = 2, int tpEmis = 1) {
    TNFeIniReader r(n);
    r.Ambiente = ambiente;
    r.tpEmis = tpEmis;
    r.LerIni(ini);
}

// The message a read of the text raises; empty when it reads.
inline QString erroAoLer(const QStringList& linhas) {
    TNFe n;
    try {
        ler(n, texto(linhas));
    } catch (const ERUVeException& e) {
        return e.Message();
    }
    return QString();
}

inline QString gravar(TNFe& n) {
    if (n.infNFe.ID.isEmpty())
        n.infNFe.ID = QStringLiteral("NFe") + kChave;
    return TNFeIniWriter(n).GravarIni();
}

// The lines of one section of a written text; empty when it was not written.
inline QStringList secao(const QString& ini, const QString& nome) {
    QStringList r;
    bool dentro = false;
    for (const QString& l : ini.split(QStringLiteral("\r\n"))) {
        if (l.startsWith(QLatin1Char('[')))
            dentro = l.compare(QLatin1Char('[') + nome + QLatin1Char(']'), Qt::CaseInsensitive) == 0;
        else if (dentro)
            r << l;
    }
    return r;
}

inline QStringList secoes(const QString& ini) {
    QStringList r;
    for (const QString& l : ini.split(QStringLiteral("\r\n")))
        if (l.startsWith(QLatin1Char('[')))
            r << l.mid(1, l.size() - 2);
    return r;
}

} // namespace nfe_ini_teste
