/*
 * Looks up Brazilian municipalities by code and by name with TRUVeIBGE. A search returns the
 * number of matches and leaves them in Cidades(), replacing those of the search before.
 * CacheArquivo decides which table is searched: the built-in one, or a tab-separated file that
 * takes its place.
 */
#include "components/ruve_ibge.h"
#include "platform/base/eruve_exception.h"

#include "test_paths.h"

#include "qstring_print.h"
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(IBGE, ByCodeAndByNameOverTheBuiltInTable) {
    TRUVeIBGE ibge;
    // Without a cache path the search runs on the built-in table, whatever the default path is.
    ibge.CacheArquivo.clear();

    ASSERT_EQ(ibge.BuscarPorCodigo(3550308), 1);
    EXPECT_EQ(ibge.Cidades()[0]->Municipio, QStringLiteral("São Paulo"));
    EXPECT_EQ(ibge.Cidades()[0]->UF, QStringLiteral("SP"));
    EXPECT_EQ(ibge.Cidades()[0]->CodUF, 35);

    ASSERT_EQ(ibge.BuscarPorCodigo(1100015), 1);
    EXPECT_EQ(ibge.Cidades()[0]->Municipio, QStringLiteral("Alta Floresta D'Oeste"));
    EXPECT_EQ(ibge.Cidades()[0]->UF, QStringLiteral("RO"));
    // An unknown code is not an error: it returns 0 and also clears the city left by the search
    // before.
    EXPECT_EQ(ibge.BuscarPorCodigo(3550309), 0);
    EXPECT_TRUE(ibge.Cidades().IsEmpty());

    // Accents and letter case do not matter.
    ASSERT_EQ(ibge.BuscarPorNome("brasilia", "df", true), 1);
    EXPECT_EQ(ibge.Cidades()[0]->CodMunicipio, 5300108);
    ASSERT_EQ(ibge.BuscarPorNome("SAO PAULO", "SP", true), 1);
    EXPECT_EQ(ibge.Cidades()[0]->CodMunicipio, 3550308);

    // Without exact matching a part of the name is enough; the state narrows the search.
    const int inSp = ibge.BuscarPorNome("paulo", "SP");
    EXPECT_GT(inSp, 1);
    for (const auto& c : ibge.Cidades())
        EXPECT_EQ(c->UF, QStringLiteral("SP"));
    // Strictly more than in SP, so at least one match must lie in another state.
    EXPECT_GT(ibge.BuscarPorNome("paulo"), inSp);
    EXPECT_GT(ibge.BuscarPorNome("Bom Jesus", QString(), true), 1); // one name, several states
    EXPECT_EQ(ibge.BuscarPorNome("Cidade Que Não Existe"), 0);

    // A zero code or a blank name is a wrong call and throws, unlike a search that finds nothing.
    EXPECT_THROW(ibge.BuscarPorCodigo(0), ERUVeException);
    EXPECT_THROW(ibge.BuscarPorNome("  "), ERUVeException);
}

TEST(IBGE, TableHoldsEveryMunicipalityOfThePublishedList) {
    QFile f(talvex::test::fixturePath("municipios/ibge-municipios.tsv"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 5571); // header and the 5,570 municipalities
    TRUVeIBGE ibge;
    ibge.CacheArquivo.clear();
    // Starts at 1 to pass over the header. One object serves all the searches, so each must
    // replace the result of the last.
    for (int i = 1; i < lines.size(); ++i) {
        // split leaves a carriage return at the end of a line if the file has them; trimmed()
        // takes it off, or the name in the last column would not match.
        const QStringList cols = lines[i].trimmed().split('\t');
        ASSERT_EQ(ibge.BuscarPorCodigo(cols[0].toInt()), 1) << cols[0].toStdString();
        EXPECT_EQ(ibge.Cidades()[0]->Municipio, cols[3]);
        EXPECT_EQ(ibge.Cidades()[0]->CodUF, cols[1].toInt());
        EXPECT_EQ(ibge.Cidades()[0]->UF.size(), 2);
    }
}

TEST(IBGE, CacheFileTakesThePlaceOfTheBuiltInTable) {
    QTemporaryDir dir;
    const QString path = dir.filePath("RUVeIBGE.txt");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("codigo_ibge\tcodigo_uf\tuf_nome\tmunicipio\n9999991\t35\tSão Paulo\tNova Cidade\n");
    // Closed before the search, so that the buffered bytes are on disk when the table is read.
    f.close();

    TRUVeIBGE ibge;
    ibge.CacheArquivo = path;
    ASSERT_EQ(ibge.BuscarPorCodigo(9999991), 1);
    EXPECT_EQ(ibge.Cidades()[0]->Municipio, QStringLiteral("Nova Cidade"));
    // São Paulo is not in the cache file, and the two tables are not merged, so it is not found.
    EXPECT_EQ(ibge.BuscarPorCodigo(3550308), 0);

    // The path changes on an object that has already searched, so the table read earlier must not
    // be kept in use.
    ibge.CacheArquivo = dir.filePath("missing.txt"); // a missing cache falls back to the built-in table
    EXPECT_EQ(ibge.BuscarPorCodigo(3550308), 1);

    QFile empty(dir.filePath("empty.txt"));
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    ibge.CacheArquivo = empty.fileName();
    // A cache file that exists but is empty is an error; only a missing one falls back.
    EXPECT_THROW(ibge.BuscarPorCodigo(3550308), ERUVeException);
}
