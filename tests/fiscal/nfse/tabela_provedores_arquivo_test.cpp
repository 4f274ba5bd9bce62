// scripts/gen-nfse-provedores: the provider table file becomes the manager's rows, classes and registration
// list, and a faulty line stops the build naming its line.

#include "gerador_script.h"

#include <gtest/gtest.h>

namespace {

// Runs the generator script on the text and collects its exit code, its error output and the files
// it wrote. The name teste.tabela matters because error messages begin with it.
talvex::test::SaidaDoGerador gerar(const QString& texto) {
    return talvex::test::rodarGerador(QStringLiteral("gen-nfse-provedores"), QStringLiteral("teste.tabela"),
                                      texto, {QStringLiteral("out.cpp")});
}

const char* kBom =
    "# a comment\n"
    "regra  PadraoNacional  *     *    PadraoNacional\n"
    "regra  Betha           *     sim  BethaAPIPropria   # the own API first\n"
    "regra  Betha           2.02  nao  Betha202\n"
    "regra  Betha           1.00  nao  Betha\n"
    "\n"
    "classe PadraoNacional   -               -               talvex::nfse::registrarProvedorPadraoNacional\n"
    "classe BethaAPIPropria  PadraoNacional  PadraoNacional  registrarProvedorBetha\n"
    "classe Betha            ABRASFv1        ABRASFv1        registrarProvedorBetha\n"
    "classe Betha202         ABRASFv2        ABRASFv2        registrarProvedorBetha\n";

// Searches the generated source for exact fragments, so the spacing and punctuation that the
// generator emits are part of what is checked.
TEST(ArquivoDeProvedores, LinesBecomeRowsClassesAndOneRegistrationPerFunction) {
    const auto r = gerar(QString::fromUtf8(kBom));
    ASSERT_EQ(r.codigo, 0) << r.erro.toStdString();
    const QString cpp = r.escritos.value(QStringLiteral("out.cpp"));
    // Rows in the file's order, the prefix restored, "*" for either.
    const qsizetype api = cpp.indexOf(QStringLiteral(
        "{P::proBetha, std::nullopt, true, QStringLiteral(\"TRUVeNFSeProviderBethaAPIPropria\")},"));
    const qsizetype v202 = cpp.indexOf(
        QStringLiteral("{P::proBetha, V::ve202, false, QStringLiteral(\"TRUVeNFSeProviderBetha202\")},"));
    // indexOf gives -1 for a missing row, so this check has to hold before the order check below
    // means anything.
    EXPECT_GE(api, 0);
    EXPECT_GT(v202, api);
    // One row for each of the four regra lines.
    EXPECT_TRUE(cpp.contains(QStringLiteral("std::array<RegraProvedor, 4> kRegras")));
    // The national provider is a family of its own: registered, but no class row.
    EXPECT_TRUE(cpp.contains(QStringLiteral("std::array<ClasseProvedor, 3> kClasses")));
    EXPECT_TRUE(cpp.contains(QStringLiteral(
        "{\"TRUVeNFSeProviderBetha202\", \"TRUVeNFSeProviderABRASFv2\", \"TRUVeNFSeProviderABRASFv2\"},")));
    // A function that registers three classes is listed once, in its namespace.
    EXPECT_TRUE(cpp.contains(QStringLiteral("std::array<FuncaoRegistro, 2> kRegistros")));
    // The leading "&" restricts the count to entries of the list, so a declaration of the same
    // function is not counted.
    EXPECT_EQ(cpp.count(QStringLiteral("&talvex::nfse::providers::registrarProvedorBetha,")), 1);
    // A name written with its namespace keeps it, while the bare registrarProvedorBetha is placed
    // in talvex::nfse::providers.
    EXPECT_TRUE(
        cpp.contains(QStringLiteral("namespace talvex::nfse { void registrarProvedorPadraoNacional(")));
    EXPECT_TRUE(cpp.contains(QStringLiteral("&talvex::nfse::registrarProvedorPadraoNacional,")));
}

// Appends one faulty line at a time to the good table and expects exit code 1, the line's number,
// a telling message and no output file.
TEST(ArquivoDeProvedores, AFaultyLineIsRefusedByItsNumber) {
    struct Caso {
        const char* linha; // line 11, after the good file
        // Fragment the error has to contain, enough to tell one refusal from another.
        const char* falta;
    };
    // Some faults depend on other lines. "classe Betha2  Betha  ABRASFv2" is refused because Betha
    // belongs to ABRASFv1, and Betha203 fails both as a rule without a class and as a class
    // without a rule.
    const Caso casos[] = {
        {"regra  Betha  2.02  nao", "regra SISTEMA VERSAO API CLASSE"},
        {"regra  Bheta  2.02  nao  Betha202", "Bheta is no system"},
        {"regra  Betha  2.05  nao  Betha202", "2.05 is no layout version"},
        {"regra  Betha  2.02  talvez  Betha202", "\"sim\", \"nao\" or \"*\""},
        {"regra  Betha  2.02  nao  Betha203", "Betha203 has no classe line"},
        {"classe Betha203  ABRASFv2  ABRASFv2  registrarProvedorBetha", "no regra names Betha203"},
        {"classe Betha  ABRASFv1  ABRASFv1  registrarProvedorBetha", "listed already, at line 9"},
        {"classe Betha  ABRASFv1  ABRASFv1", "classe CLASSE BASE FAMILIA REGISTRO"},
        {"classe Betha2  -  ABRASFv1  registrarProvedorBetha", "a base and a family or neither"},
        {"classe Betha2  Betha  ABRASFv2  registrarProvedorBetha",
         "neither the family ABRASFv2 nor a class of it"},
        {"classe Betha2  ABRASFv2  ABRASFv2  registrar-Betha", "registrar-Betha is not a function name"},
        {"provedor Betha", "a regra or a classe, not provedor"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.linha);
        QString texto = QString::fromUtf8(kBom) + QString::fromUtf8(c.linha) + QStringLiteral("\n");
        // A class the line adds needs a row, so that the line's own fault is the one reported.
        if (QByteArray(c.linha).startsWith("classe Betha2 "))
            texto += QStringLiteral("regra  Betha  2.01  nao  Betha2\n");
        // The extra rule goes after the faulty line and so leaves it at number 11. The prefix
        // tested above ends in a space, which keeps "classe Betha203" out: its missing rule is the
        // very fault expected.
        const auto r = gerar(texto);
        EXPECT_EQ(r.codigo, 1);
        EXPECT_TRUE(r.erro.contains(QStringLiteral("teste.tabela:11: "))) << r.erro.toStdString();
        EXPECT_TRUE(r.erro.contains(QString::fromUtf8(c.falta))) << r.erro.toStdString();
        // A refused table must leave no output behind, not even a partial one.
        EXPECT_FALSE(r.escritos.contains(QStringLiteral("out.cpp")));
    }
}

} // namespace
