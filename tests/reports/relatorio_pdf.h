#pragma once

// The report tests' way to a printout's text: built on a connection of the test cluster with an empty
// company row and ini file, saved as PDF and read back line by line, blanks run together.
#include "../platform/report/report_tools.h"
#include "platform/base/eruve_exception.h"
#include "platform/base/ini_file.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/report/report.h"

#include <QTemporaryDir>

namespace reporttest {

inline QStringList linhasDoTexto(const QString& texto) {
    QStringList r;
    for (QString l : texto.split(u'\n')) {
        l = l.simplified();
        if (!l.isEmpty())
            r << l;
    }
    return r;
}

template <class Impressao, class Filtro>
QStringList linhasDoRelatorio(TDBConnection& conexao, const QTemporaryDir& dir, const Filtro& filtro) {
    TDBQuery empresa(&conexao);
    TMemIniFile ini(dir.filePath(QStringLiteral("Talvex.ini")));
    Impressao rel(conexao, empresa, ini);
    talvex::report::Report& r = rel.Montar(filtro);
    const QString pdf = dir.filePath(QStringLiteral("relatorio.pdf"));
    rel.SalvarPdf(r, pdf);
    return linhasDoTexto(pdfText(pdf));
}

// Montar's error message, or an empty text when it built the report.
template <class Impressao, class Filtro>
QString erroDoRelatorio(TDBConnection& conexao, const QTemporaryDir& dir, const Filtro& filtro) {
    TDBQuery empresa(&conexao);
    TMemIniFile ini(dir.filePath(QStringLiteral("Talvex.ini")));
    Impressao rel(conexao, empresa, ini);
    try {
        rel.Montar(filtro);
    } catch (const ERUVeException& e) {
        return rel.Relatorios().empty() ? e.Message() : QStringLiteral("(report built) ") + e.Message();
    }
    return QString();
}

} // namespace reporttest
