// The record layout files (*.registros) as the build reads them: a sound file becomes the layout functions,
// a malformed one stops the build naming its line, never a table with a field left out or shifted.
#include "gerador_script.h"

#include <gtest/gtest.h>

namespace {

struct Resultado {
    int codigo = -1;
    QString erro;
    QString cpp;
    QString h;
};

Resultado gerar(const QString& texto) {
    const auto r =
        talvex::test::rodarGerador(QStringLiteral("gen-cnab-layouts"), QStringLiteral("teste.registros"),
                                   texto, {QStringLiteral("out.cpp"), QStringLiteral("out.h")});
    return {r.codigo, r.erro, r.escritos.value(QStringLiteral("out.cpp")),
            r.escritos.value(QStringLiteral("out.h"))};
}

const char* kCabecalho = "namespace talvex::bankslip::teste\n"
                         "include \"bankslip/cnab_layouts.h\"\n\n";

TEST(ArquivoDeLayouts, RowsBecomeTheFieldsOfTheLayoutFunctions) {
    const Resultado r = gerar(QString::fromUtf8(kCabecalho) +
                              "# a comment\n"
                              "layout segmentoQ \"Teste segmento Q\" upper from cnab240::segmentoQ\n"
                              "    lote        4   4  Constant  0  \"0001\"  # the batch\n"
                              "    nome      170  40  Name      2  -  upper\n"
                              "    texto      20   7  Constant  0  \"A # B\" \"C\"\n"
                              "\n"
                              "layout proprio \"Teste registro\" length 400\n"
                              "    tudo        1 400  Blanks\n"
                              "layout vazio \"Teste vazio\" from proprio\n");
    ASSERT_EQ(r.codigo, 0) << r.erro.toStdString();
    EXPECT_TRUE(r.cpp.contains(QStringLiteral("static const CnabRecordLayout layout(\"Teste segmento Q\", "
                                              "CnabCase::Upper, cnab240::segmentoQ(), {")));
    EXPECT_TRUE(r.cpp.contains(QStringLiteral("{\"lote\", 4, 4, CnabKind::Constant, 0, \"0001\"},")));
    EXPECT_TRUE(r.cpp.contains(QStringLiteral("{\"nome\", 170, 40, CnabKind::Name, 2, nullptr, true},")));
    // A constant keeps what is inside its quotes, a '#' among them, and joins adjacent quoted parts as C
    // does.
    EXPECT_TRUE(
        r.cpp.contains(QStringLiteral("{\"texto\", 20, 7, CnabKind::Constant, 0, \"A # B\" \"C\"},")));
    EXPECT_TRUE(r.cpp.contains(QStringLiteral("layout(\"Teste registro\", 400, {")));
    EXPECT_TRUE(r.cpp.contains(QStringLiteral("layout(\"Teste vazio\", proprio(), {});")));
    EXPECT_TRUE(r.h.contains(QStringLiteral("namespace talvex::bankslip::teste {")));
    for (const char* f : {"segmentoQ", "proprio", "vazio"})
        EXPECT_TRUE(r.h.contains(QStringLiteral("const CnabRecordLayout& %1();").arg(QLatin1String(f)))) << f;
}

// A file outside the bank slips names the header of its record type and brings its names into the
// layouts' namespace; a bank's file keeps the slips' record.
TEST(ArquivoDeLayouts, TheDeclarationsIncludeTheHeaderTheFileNames) {
    const Resultado r = gerar(QStringLiteral("namespace talvex::nfse::teste\n"
                                             "header \"platform/base/registro_posicional.h\"\n"
                                             "use talvex::base::CnabRecordLayout\n"
                                             "layout r \"R\" length 4\n    a 1 4 Alpha\n"));
    ASSERT_EQ(r.codigo, 0) << r.erro.toStdString();
    EXPECT_TRUE(r.h.contains(QStringLiteral("#include \"platform/base/registro_posicional.h\"")));
    EXPECT_FALSE(r.h.contains(QStringLiteral("bankslip/")));
    EXPECT_LT(r.h.indexOf(QStringLiteral("namespace talvex::nfse::teste {")),
              r.h.indexOf(QStringLiteral("using talvex::base::CnabRecordLayout;")));
    EXPECT_TRUE(gerar(QString::fromUtf8(kCabecalho) + "layout r \"R\" length 4\n    a 1 4 Alpha\n")
                    .h.contains(QStringLiteral("#include \"bankslip/cnab_record.h\"")));
    const Resultado antes = gerar(QStringLiteral("use talvex::base::CnabKind\nnamespace a::b\n"));
    EXPECT_EQ(antes.codigo, 1);
    EXPECT_TRUE(antes.erro.contains(QStringLiteral("teste.registros:1:"))) << antes.erro.toStdString();
}

TEST(ArquivoDeLayouts, AMalformedFileIsRefusedNamingItsLine) {
    struct Caso {
        const char* texto; // after the namespace and include lines (lines 1 to 3)
        int linha;
        const char* motivo;
    };
    const Caso casos[] = {
        {"layout q \"Q\" from cnab240::segmentoQ\n    lote 4 Constant 0 \"0001\"\n", 5,
         "position and the size"},
        {"layout q \"Q\" from cnab240::segmentoQ\n    lote 4 4 Constante\n", 5, "is not a field kind"},
        {"layout q \"Q\" from cnab240::segmentoQ\n    lote 4 4 Constant \"0001\"\n", 5, "decimals"},
        {"layout q \"Q\" from cnab240::segmentoQ\n    lote 4 4 Constant 0 0001\n", 5, "quoted text"},
        {"layout q \"Q\" from cnab240::segmentoQ\n    lote 4 4 Constant 0 \"0001\" sim\n", 5, "upper"},
        {"layout q \"Q\" from cnab240::segmentoQ\n    lote 0 4 Numeric\n", 5, "from 1"},
        {"layout q \"Q\" from cnab240::segmentoQ\n    lote 4 4 Constant 0 \"00\n", 5, "unreadable"},
        {"    lote 4 4 Numeric\n", 4, "before any `layout`"},
        {"layout q \"Q\" de cnab240::segmentoQ\n", 4, "`from BASE` or `length N`"},
        {"layout q \"Q\" length 240\n", 4, "needs its fields"},
        {"layout q \"Q\" length 240\n    a 1 240 Blanks\nlayout q \"R\" length 240\n    a 1 240 Blanks\n", 6,
         "already defined"},
        {"registro q \"Q\" length 240\n", 4, "is expected"},
        // A record of its own length stopped the program at its first use when its fields left a gap or
        // fell short of its length.
        {"layout q \"Q\" length 20\n    a 1 4 Alpha\n    b 5 7 Alpha\n", 4,
         "fields end at 11, the record has 20"},
        {"layout q \"Q\" length 20\n    a 1 4 Alpha\n    b 6 15 Alpha\n", 6, "field `b` starts at 6"},
    };
    for (const Caso& c : casos) {
        const Resultado r = gerar(QString::fromUtf8(kCabecalho) + QString::fromUtf8(c.texto));
        EXPECT_EQ(r.codigo, 1) << c.texto;
        EXPECT_TRUE(r.erro.contains(QStringLiteral("teste.registros:%1:").arg(c.linha)))
            << r.erro.toStdString();
        EXPECT_TRUE(r.erro.contains(QString::fromUtf8(c.motivo))) << r.erro.toStdString();
        EXPECT_TRUE(r.cpp.isEmpty()) << c.texto;
    }
}

// An NFS-e provider's records: a record written only when its condition holds (a name, or members of the
// note), a field's second member, and sequences of records, one read by the code of a key field.
TEST(ArquivoDeLayouts, RecordsWrittenWhenTheyHoldAndReadByTheirCode) {
    const QString base = QStringLiteral(
        "namespace talvex::nfse::teste\n"
        "header \"platform/base/registro_posicional.h\"\n"
        "layout v \"V\" length 6\n    codigo 1 2 Alpha\n    valor 3 4 Amount 2\n"
        "layout ir \"IR\" from v each Servico.ItemServico when /Servico.Valores.ValorIr > 0\n"
        "    codigo 1 2 Constant 0 \"IR\"\n    valor 3 4 Amount 2 = ValorIRRF also /Servico.Valores.ValorIr\n"
        "layout vt \"VT\" from v when cancelado\n    codigo 1 2 Constant 0 \"VT\"\n");
    const Resultado r =
        gerar(base + QStringLiteral("records valores by codigo ir vt\nrecords todos valores v\n"));
    ASSERT_EQ(r.codigo, 0) << r.erro.toStdString();
    EXPECT_TRUE(r.cpp.contains(QStringLiteral("ItemDe<decltype(x.Servico.ItemServico)>*>(i)).ValorIRRF")))
        << r.cpp.toStdString();
    EXPECT_TRUE(r.cpp.contains(
        QStringLiteral("ref(x.Servico.Valores.ValorIr); }, nullptr, nullptr, nullptr, 8, true}")))
        << r.cpp.toStdString();
    EXPECT_TRUE(r.cpp.contains(
        QStringLiteral("return (::talvex::nfse::leiaute::medida(x.Servico.Valores.ValorIr) > 0); }, "
                       "\"Servico.ItemServico\"};")))
        << r.cpp.toStdString();
    EXPECT_TRUE(r.cpp.contains(QStringLiteral("vt{\"vt\", ")) &&
                r.cpp.contains(QStringLiteral("nullptr, 0, \"cancelado\", nullptr, nullptr};")))
        << r.cpp.toStdString();
    EXPECT_TRUE(r.cpp.contains(QStringLiteral("valores_codigos[] = {\"IR\", \"VT\"};")));
    EXPECT_TRUE(r.cpp.contains(QStringLiteral("todos_registros[] = {&ir, &vt, &v};"))) << r.cpp.toStdString();
    EXPECT_TRUE(r.h.contains(QStringLiteral("extern const ::talvex::nfse::registro::Registros todos;")));
    // A field's condition over members ends its row; one word is a condition's name.
    const Resultado f = gerar(base + QStringLiteral("layout w \"W\" length 4\n"
                                                    "    a 1 2 Alpha = Numero when not Serie\n"
                                                    "    b 3 2 Alpha = Numero when cancelado\n"));
    ASSERT_EQ(f.codigo, 0) << f.erro.toStdString();
    EXPECT_TRUE(
        f.cpp.contains(QStringLiteral("nullptr, nullptr, nullptr, 12, false, +[](::talvex::nfse::TNFSe& x, "
                                      "[[maybe_unused]] void* i) -> bool { return "
                                      "!::talvex::nfse::leiaute::presente(x.Serie); }},")))
        << f.cpp.toStdString();
    EXPECT_TRUE(f.cpp.contains(QStringLiteral("nullptr, nullptr, \"cancelado\", 13},")))
        << f.cpp.toStdString();
    // A text of the row, the other one when its condition does not hold.
    const Resultado t = gerar(base + QStringLiteral("layout w \"W\" length 1\n"
                                                    "    a 1 1 Alpha = \"C\" when not Serie else \"E\"\n"));
    ASSERT_EQ(t.codigo, 0) << t.erro.toStdString();
    EXPECT_TRUE(t.cpp.contains(QStringLiteral("{\"a\", nullptr, nullptr, nullptr, nullptr, 12, false, +[]")));
    EXPECT_TRUE(
        t.cpp.contains(QStringLiteral("!::talvex::nfse::leiaute::presente(x.Serie); }, \"C\", \"E\"},")))
        << t.cpp.toStdString();
    for (const char* linha :
         {"    a 1 1 Alpha = \"C\" else \"E\"\n", "    a 1 1 Alpha = \"C\" | aparado\n"}) {
        const Resultado e =
            gerar(base + QStringLiteral("layout w \"W\" length 1\n") + QString::fromUtf8(linha));
        EXPECT_EQ(e.codigo, 1) << linha;
        EXPECT_TRUE(e.erro.contains(QStringLiteral("teste.registros:12:"))) << e.erro.toStdString();
    }

    const std::pair<const char*, const char*> ruins[] = {
        {"records valores by codigo ir w\n", "`w` is no layout nor sequence"},
        {"records valores by codigo ir v\n", "layout `v` has no constant `codigo`"},
        {"records valores by codigo ir ir\n", "two records have the code \"IR\""},
        {"layout w \"W\" from v when Servico.Valores.ValorIr ~ 0\n", "is not a comparison"},
        {"records\n", "`records NAME [by FIELD] RECORD...`"},
    };
    for (const auto& [texto, motivo] : ruins) {
        const Resultado e = gerar(base + QString::fromUtf8(texto));
        EXPECT_EQ(e.codigo, 1) << texto;
        EXPECT_TRUE(e.erro.contains(QStringLiteral("teste.registros:11:"))) << e.erro.toStdString();
        EXPECT_TRUE(e.erro.contains(QString::fromUtf8(motivo))) << e.erro.toStdString();
    }
}

} // namespace
