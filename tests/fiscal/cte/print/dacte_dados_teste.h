#pragma once

// What the DACTE dataset suites share: a golden CT-e or event request of the CT-e folder read through the
// readers, the printer whose settings steer the filling, and the records of a dataset as text.

#include "fiscal/cte/cte_classes.h"
#include "fiscal/cte/cte_dacte.h"
#include "fiscal/cte/cte_reader.h"
#include "fiscal/cte/evento_cte.h"
#include "fiscal/cte/print/dacte_dados.h"
#include "test_paths.h"

#include <QFile>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace dacte_teste {

using namespace RUVeCTe;
using talvex::report::MemoryTable;

inline QString caminhoGolden(const QString& nome) {
    return talvex::test::sourcePath(QStringLiteral("tests/fiscal/cte/golden/") + nome);
}

// A golden document of the CT-e XML suites, read as the program reads a stored one.
inline std::unique_ptr<TCTe> golden(const char* nome) {
    QFile f(caminhoGolden(QString::fromLatin1(nome)));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nome;
    auto c = std::make_unique<TCTe>();
    TCTeXmlReader r(c.get());
    r.Arquivo = f.readAll();
    r.LerXml();
    return c;
}

// Every record of a dataset as "field=value" for the fields asked, one string per record.
inline std::vector<std::string> registros(MemoryTable& t, const QStringList& campos) {
    std::vector<std::string> r;
    for (t.First(); !t.Eof(); t.Next()) {
        QStringList linha;
        for (const QString& c : campos)
            linha << c + QLatin1Char('=') +
                         (t.FieldByName(c).IsNull() ? QStringLiteral("<null>") : t.FieldValue(c).toString());
        r.push_back(linha.join(QLatin1Char('|')).toStdString());
    }
    return r;
}

// The first record's field as text; "<null>" when it has no value, "<none>" without a record.
inline std::string campo(MemoryTable& t, const char* nome) {
    t.First();
    if (t.Eof())
        return "<none>";
    const auto f = t.FieldByName(QLatin1String(nome));
    return f.IsNull() ? std::string("<null>") : f.AsString().toStdString();
}

struct DadosDACTE : ::testing::Test {
    TRUVeCTeDACTEClass dacte;
    TRUVeCTeDACTEDados dados{dacte};

    MemoryTable& operator[](const char* nome) { return dados[QLatin1String(nome)]; }
    std::string valor(const char* conjunto, const char* nome) { return campo((*this)[conjunto], nome); }
};

} // namespace dacte_teste
