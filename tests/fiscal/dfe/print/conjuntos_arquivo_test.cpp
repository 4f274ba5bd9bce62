// A printout's dataset catalogue (*.conjuntos) as the build reads it: a sound file becomes the catalogue's
// function, datasets and fields in the file's order; a malformed one stops the build naming its line and no
// source is written, never a dataset with a field left out.
#include "gerador_script.h"

#include <gtest/gtest.h>

namespace {

const QString kSaida = QStringLiteral("teste_conjuntos.cpp");

talvex::test::SaidaDoGerador gerar(const QString& texto) {
    return talvex::test::rodarGerador(QStringLiteral("gen-dfe-conjuntos"), QStringLiteral("teste.conjuntos"),
                                      texto, {kSaida});
}

const char* const kCabeca = "include \"fiscal/cte/print/dacte_dados.h\"\nTRUVeCTeDACTEDados::catalogo\n";

TEST(ArquivoDeConjuntos, DatasetsAndFieldsKeepTheFilesOrder) {
    const auto r =
        gerar(QString::fromUtf8(kCabeca) + QStringLiteral("# the first two\n"
                                                          "conjunto Emitente cdsEmitente\n"
                                                          "    CNPJ   texto 14   # the issuer's\n"
                                                          "    xNome  texto\n"
                                                          "    vTar   moeda \",0.0000\"\n"
                                                          "    dhEmi  datahora\n"
                                                          "conjunto Expedidor cdsExpedidor como Emitente\n"
                                                          "conjunto Eventos evento\n"
                                                          "    nSeq   inteiro64\n"));
    ASSERT_EQ(r.codigo, 0) << r.erro.toStdString();
    const QString cpp = r.escritos.value(kSaida);
    EXPECT_TRUE(cpp.contains(QStringLiteral("#include \"fiscal/cte/print/dacte_dados.h\"")));
    EXPECT_TRUE(cpp.contains(QStringLiteral("TRUVeCTeDACTEDados::catalogo() {")));
    const qsizetype emitente = cpp.indexOf(QStringLiteral("{\"Emitente\", \"cdsEmitente\""));
    const qsizetype expedidor = cpp.indexOf(QStringLiteral("{\"Expedidor\", \"cdsExpedidor\""));
    const qsizetype eventos = cpp.indexOf(QStringLiteral("{\"Eventos\", \"\""));
    ASSERT_GE(emitente, 0);
    EXPECT_GT(expedidor, emitente);
    EXPECT_GT(eventos, expedidor);
    // The copy takes every field of the dataset it names; the event dataset opens with the event's fields.
    EXPECT_EQ(cpp.count(QStringLiteral("{\"CNPJ\", QMetaType::QString, 14, false, nullptr}")), 2);
    EXPECT_EQ(cpp.count(QStringLiteral("{\"vTar\", QMetaType::Double, 0, true, \",0.0000\"}")), 2);
    EXPECT_TRUE(cpp.contains(QStringLiteral("{\"xNome\", QMetaType::QString, 0, false, nullptr}")));
    EXPECT_TRUE(cpp.contains(QStringLiteral(
        "camposDoEvento<CampoDeTabela>({{\"nSeq\", QMetaType::LongLong, 0, false, nullptr}})")));
}

TEST(ArquivoDeConjuntos, AMalformedFileIsRefusedNamingItsLine) {
    struct Caso {
        const char* texto;
        const char* linha;
    };
    const Caso casos[] = {
        {"conjunto A\n    x texto 0\n", ":4:"},                  // a text of no size
        {"conjunto A\n    x numero\n", ":4:"},                   // an unknown kind
        {"conjunto A\n    x inteiro 5\n", ":4:"},                // a size where the kind takes none
        {"conjunto A\n    x moeda ,0.00\n", ":4:"},              // a format not quoted
        {"conjunto A\nconjunto A\n", ":4:"},                     // a repeated dataset
        {"conjunto B como A\n", ":3:"},                          // a copy of no earlier dataset
        {"    x texto 3\n", ":3:"},                              // a field before any dataset
        {"conjunto A\nconjunto B como A\n    y texto\n", ":5:"}, // fields added to a copy
        {"conjunto A cds extra\n", ":3:"},                       // words left over
        {"tabela A\n", ":3:"},                                   // an unknown line
    };
    for (const Caso& c : casos) {
        const auto r = gerar(QString::fromUtf8(kCabeca) + QString::fromUtf8(c.texto));
        EXPECT_EQ(r.codigo, 1) << c.texto;
        EXPECT_TRUE(r.erro.contains(QString::fromUtf8(c.linha))) << c.texto << " -> " << r.erro.toStdString();
        EXPECT_FALSE(r.escritos.contains(kSaida)) << c.texto;
    }
    const auto semCabeca = gerar(QStringLiteral("conjunto A\n    x texto 3\n"));
    EXPECT_EQ(semCabeca.codigo, 1);
    EXPECT_FALSE(semCabeca.escritos.contains(kSaida));
}

} // namespace
