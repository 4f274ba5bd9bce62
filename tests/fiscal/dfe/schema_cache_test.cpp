// Compiled schemas are shared between calls and threads, and a schema changed on disk (the main file or one
// it includes) is compiled again.

#include "fiscal/dfe/schema_cache.h"
#include "fiscal/dfe/xmlsign.h"

#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <atomic>
#include <cstdio>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

// A namespace of its own: its file-local names stay apart from its neighbours' in a unity batch.
namespace schema_cache_test {

namespace {

void gravar(const QString& caminho, const QByteArray& texto) {
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(texto);
}

QByteArray tipos(int maximo) {
    return "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\">"
           "<xs:simpleType name=\"TQtd\"><xs:restriction base=\"xs:int\"><xs:maxInclusive value=\"" +
           QByteArray::number(maximo) + "\"/></xs:restriction></xs:simpleType></xs:schema>";
}

const QByteArray principal = "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\">"
                             "<xs:include schemaLocation=\"tipos.xsd\"/>"
                             "<xs:element name=\"q\" type=\"TQtd\"/></xs:schema>";

} // namespace

TEST(SchemaCache, CompiladoUmaVezERecompiladoQuandoUmArquivoMuda) {
    QTemporaryDir dir;
    const QString xsd = dir.filePath(QStringLiteral("q.xsd"));
    gravar(xsd, principal);
    gravar(dir.filePath(QStringLiteral("tipos.xsd")), tipos(10));
    QString erro;
    int codigo = 0;
    const auto primeiro = talvex::dfe::schemaCompilado(xsd, erro, codigo);
    ASSERT_TRUE(primeiro) << erro.toStdString();
    EXPECT_EQ(talvex::dfe::schemaCompilado(xsd, erro, codigo), primeiro);

    TDFeSSLXmlSignLibXml2 validador;
    QString msg;
    EXPECT_TRUE(validador.Validar(QByteArray("<q>10</q>"), xsd, msg)) << msg.toStdString();
    EXPECT_FALSE(validador.Validar(QByteArray("<q>11</q>"), xsd, msg));

    // The included file changes: the next use sees the new rule.
    QThread::msleep(5);
    gravar(dir.filePath(QStringLiteral("tipos.xsd")), tipos(20));
    EXPECT_TRUE(validador.Validar(QByteArray("<q>11</q>"), xsd, msg)) << msg.toStdString();
    EXPECT_NE(talvex::dfe::schemaCompilado(xsd, erro, codigo), primeiro);

    // Replaced the way editors and installers save (a new file renamed over the old one), after many uses.
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(validador.Validar(QByteArray("<q>20</q>"), xsd, msg)) << msg.toStdString();
    gravar(dir.filePath(QStringLiteral("novo.xsd")), tipos(30));
    ASSERT_EQ(::rename(QFile::encodeName(dir.filePath(QStringLiteral("novo.xsd"))).constData(),
                       QFile::encodeName(dir.filePath(QStringLiteral("tipos.xsd"))).constData()),
              0);
    EXPECT_TRUE(validador.Validar(QByteArray("<q>30</q>"), xsd, msg)) << msg.toStdString();

    // A schema broken on disk is reported, never served from the cache.
    gravar(dir.filePath(QStringLiteral("tipos.xsd")),
           "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\">");
    EXPECT_FALSE(validador.Validar(QByteArray("<q>1</q>"), xsd, msg));
    EXPECT_TRUE(msg.contains(QStringLiteral("Schema"))) << msg.toStdString();
    EXPECT_FALSE(talvex::dfe::schemaCompilado(dir.filePath(QStringLiteral("nao_existe.xsd")), erro, codigo));
}

TEST(SchemaCache, ValidacoesEmParaleloComOMesmoSchema) {
    QTemporaryDir dir;
    const QString xsd = dir.filePath(QStringLiteral("q.xsd"));
    gravar(xsd, principal);
    gravar(dir.filePath(QStringLiteral("tipos.xsd")), tipos(50));
    talvex::dfe::limparCacheSchemas();
    std::atomic<int> erradas{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            TDFeSSLXmlSignLibXml2 validador;
            QString msg;
            for (int i = 0; i < 200; ++i) {
                const int v = (i + t) % 100;
                const bool valido = validador.Validar("<q>" + QByteArray::number(v) + "</q>", xsd, msg);
                if (valido != (v <= 50))
                    ++erradas;
            }
        });
    for (auto& th : threads)
        th.join();
    EXPECT_EQ(erradas.load(), 0);
}

} // namespace schema_cache_test
