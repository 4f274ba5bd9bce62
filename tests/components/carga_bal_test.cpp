/*
 * Generates scale item files from a three-item list and compares them with golden files, literal
 * lines and progress positions, then checks the cases that must fail. Each test puts a model and
 * items into a TRUVeCargaBal, calls GerarArquivos on a temporary folder and reads the result back
 * through readScaleFile. The second test reuses one object, so each change to its items or model
 * carries into the steps that follow.
 */
#include "components/components_exceptions.h"
#include "components/ruve_carga_bal.h"
#include "golden.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A "KG" item with shelf life, a unit item, and a weighed item without shelf life.
void fillScaleItems(TRUVeCargaBal& c) {
    c.Produtos.Clear();
    auto& a = c.Produtos.New();
    a.Codigo = 123;
    a.Descricao = "QUEIJO MUÇARELA FATIADO";
    a.ValorVenda = 42.9;
    a.Tipo = TRUVeCargaBalTipoVenda::tpvPeso;
    a.Validade = 15;
    auto& b = c.Produtos.New();
    b.Codigo = 4567;
    b.Descricao = "PÃO FRANCÊS UNIDADE COM UMA DESCRIÇÃO BEM MAIS LONGA QUE A LINHA";
    b.ValorVenda = 0.755; // rounds to 76 cents
    b.Tipo = TRUVeCargaBalTipoVenda::tpvUnidade;
    b.Validade = 1;
    auto& d = c.Produtos.New();
    d.Codigo = 999999;
    d.Descricao = "BANANA";
    d.ValorVenda = 5.99;
    // Tipo is left at its default here, and the expected lines show it written as by weight: P for
    // Filizola, digit 0 after the leading 01 for Toledo.
    d.Validade = 0;
}

// A file that cannot be opened and an empty one both give an empty array, so a caller that needs
// the difference must test for existence separately.
QByteArray readScaleFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(ScaleFiles, BuiltModelsWriteTheirItemFiles) {
    struct Case {
        TRUVeCargaBalModelo modelo;
        QString arquivo;
        const char* golden;
        QStringList lines;
    };
    const Case cases[] = {
        {TRUVeCargaBalModelo::modFilizola,
         "CADTXT.TXT",
         "scale_filizola_cadtxt.txt",
         {"000123PQUEIJO MUCARELA FATIAD0004290015", "004567UPAO FRANCES UNIDADE CO0000076001",
          "999999PBANANA                0000599000"}},
        {TRUVeCargaBalModelo::modToledoMGV5,
         "ITENSMGV.TXT",
         "scale_toledo_itensmgv.txt",
         {"010000123004290015QUEIJO MUCARELA FATIADO                           000000000000000011",
          "011004567000076001PAO FRANCES UNIDADE COM UMA DESCRICAO BEM MAIS LON000000000000000011",
          "010999999000599000BANANA                                            000000000000000001"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.golden);
        QTemporaryDir dir;
        TRUVeCargaBal bal;
        bal.Modelo = c.modelo;
        fillScaleItems(bal);
        QList<int> positions;
        bal.OnProgresso = [&](const QString&, int pos, int total) {
            EXPECT_EQ(3, total);
            positions << pos;
        };
        bal.GerarArquivos(dir.path());
        const QByteArray bytes = readScaleFile(dir.filePath(c.arquivo));
        expectGolden(c.golden, bytes);
        // The last line ends in CRLF too. Descriptions are folded to plain letters and cut or
        // padded to the field: Filizola keeps 22 characters, so FATIADO loses its O.
        EXPECT_EQ(c.lines.join("\r\n") + "\r\n", QString::fromLatin1(bytes));
        // One call at 0, one per item, and a closing call that repeats the total, hence 3 twice.
        EXPECT_EQ((QList<int>{0, 1, 2, 3, 3}), positions);
    }
}

TEST(ScaleFiles, EmptyListOutOfRangeItemsAndUnbuiltModels) {
    QTemporaryDir dir;
    TRUVeCargaBal bal;
    bal.Modelo = TRUVeCargaBalModelo::modToledo;
    bal.GerarArquivos(dir.path());
    EXPECT_TRUE(QFile::exists(dir.filePath("ITENSMGV.TXT")));
    EXPECT_TRUE(readScaleFile(dir.filePath("ITENSMGV.TXT")).isEmpty());

    fillScaleItems(bal);
    bal.GerarArquivos(dir.path());
    const QByteArray good = readScaleFile(dir.filePath("ITENSMGV.TXT"));
    bal.Produtos[1].ValorVenda = 10000.00; // seven digits of cents do not fit six
    try {
        bal.GerarArquivos(dir.path());
        FAIL();
    } catch (const ERUVeDeviceConfig& e) {
        EXPECT_TRUE(e.Message().startsWith("O item 4567")) << e.Message().toStdString();
    }
    EXPECT_EQ(good, readScaleFile(dir.filePath("ITENSMGV.TXT"))); // the earlier file stays whole
    // Puts the price back in range, so the seven-digit code is the sole reason for the next
    // failure.
    bal.Produtos[1].ValorVenda = 1;
    bal.Produtos[1].Codigo = 1234567;
    EXPECT_THROW(bal.GerarArquivos(dir.path()), ERUVeDeviceConfig);

    // The target folder has to exist beforehand; it is not created.
    EXPECT_THROW(bal.GerarArquivos(dir.filePath("nao-existe")), ERUVeDeviceConfig);
    bal.Modelo = TRUVeCargaBalModelo::modUrano;
    try {
        bal.GerarArquivos(dir.path());
        FAIL();
    } catch (const ERUVeDeviceConfig& e) {
        EXPECT_TRUE(e.Message().contains("modUrano não está disponível")) << e.Message().toStdString();
    }
    EXPECT_EQ(QString("modTriunfoRdc429"), TRUVeCargaBal::NomeModelo(TRUVeCargaBalModelo::modTriunfoRdc429));
}
