// The key table files of the INI forms (*.chaves) as the build reads them: a sound file becomes the tables
// of its group file, entered in its list in the order written; a malformed one stops the build naming its
// line, and no header is written, never a table with a key left out or shifted.
#include "gerador_script.h"

#include <gtest/gtest.h>

namespace {

// The same path serves as the output asked of the generator and as the key looked up in
// `escritos`, so a missing entry means that no header was written.
const QString saidaChaves = QStringLiteral("fiscal/cte/teste_chaves.h");

// The text is handed over under the name teste.chaves, which is the name the refusal messages must
// begin with. The result carries the exit code, the error text and the written files by path.
talvex::test::SaidaDoGerador gerarChaves(const QString& texto) {
    return talvex::test::rodarGerador(QStringLiteral("gen-dfe-chaves"), QStringLiteral("teste.chaves"), texto,
                                      {saidaChaves});
}

// The file is refused: the message names the line and the fault, and no header is left behind.
void recusaDeChaves(const QString& texto, int linha, const char* motivo) {
    const auto r = gerarChaves(texto);
    // EXPECT and not ASSERT, so the message and the absence of a header are still checked when the
    // exit code is wrong. The input is printed each time, because many cases share this helper.
    EXPECT_EQ(r.codigo, 1) << texto.toStdString();
    const QString esperado = QStringLiteral("teste.chaves:%1: ").arg(linha);
    // The position and the reason are looked for separately, so `motivo` can be a mere fragment of
    // the message.
    EXPECT_TRUE(r.erro.contains(esperado) && r.erro.contains(QString::fromUtf8(motivo)))
        << texto.toStdString() << "\n"
        << r.erro.toStdString();
    EXPECT_FALSE(r.escritos.contains(saidaChaves)) << texto.toStdString();
}

TEST(ArquivoDeChaves, RowsBecomeTheKeysOfTheirTables) {
    // A plain row names element and member at once; with `=`, the left side is the element and the
    // right side the member, so `cMun=codigoMunicipio` gives `f::endereco::cMun` and
    // `&T::codigoMunicipio`. A quoted name stays a text instead of becoming an `f::` constant.
    const auto g = gerarChaves(
        QString::fromUtf8("include \"fiscal/cte/cte_ini_grupos.h\"\n"
                          "namespace talvex::cte::ini\n"
                          "use namespace RUVeDFeConversao\n"
                          "alias c talvex::cte::campos\n"
                          "list listaTeste\n"
                          "\n"
                          "# The address every party shares.\n"
                          "table chavesEndereco TEndereco listaTeste enderToma group endereco extern\n"
                          "    texto xLgr\n"
                          "    inteiro cMun=codigoMunicipio \"0\"   # a note, not kept\n"
                          "\n"
                          "table chavesToma TToma listaTeste toma enderToma\n"
                          "    using E TEmiOCC\n"
                          "    cod toma=Toma TomadorToStr StrToTomador \"0\" .lida(Le::SeInformada)\n"
                          "    # Read under the old name too.\n"
                          "    texto \"CNPJCPF\" .antigas({\"CPF\", \"CNPJ\"}).doLeitor()\n"
                          "    texto \"propUF\"=UF\n"
                          "    em emiOcc E dec emiOcc::vCarga\n"
                          "    todas chavesEndereco TEndereco em enderToma\n"
                          "    em enderToma TEndereco texto endereco::xPais\n"));
    // Stops here on failure, since without a header each fragment below would fail too and bury
    // the generator's own message.
    ASSERT_EQ(g.codigo, 0) << g.erro.toStdString();
    const QString h = g.escritos.value(saidaChaves);
    // Each fragment fixes order and spacing within itself. `extern` closes the unnamed namespace
    // before its table and reopens it after. `group endereco` replaces the section name in the
    // constants; without it the first section is used, as in `f::toma::toma`. The `todas` row
    // needs a loop, so the rows before it fill a vector `r` and the row after it is pushed once
    // the loop is done, which keeps the written order.
    const char* esperado[] = {
        "#include \"fiscal/cte/cte_ini_grupos.h\"\n\nnamespace talvex::cte::ini {\n\n"
        "using namespace RUVeDFeConversao;\n\nnamespace {\n\nnamespace c = talvex::cte::campos;\n\n"
        "TabelasDoArquivo listaTeste;\n\n} // namespace\n",
        // Outside the file-local namespace, the keys named in the group given.
        "} // namespace\n\n// The address every party shares.\n"
        "const TabelaDeChaves<TEndereco> chavesEndereco(listaTeste, \"enderToma\", [] {\n"
        "    using T = TEndereco;\n    return Chaves<T>{\n"
        "        texto(f::endereco::xLgr, &T::xLgr),\n"
        "        inteiro(f::endereco::cMun, &T::codigoMunicipio, \"0\"),\n    };\n});\n\nnamespace {\n",
        // Two sections, a short type name, keys of the form's own, a table of another through a group.
        "const TabelaDeChaves<TToma> chavesToma(listaTeste, {\"toma\", \"enderToma\"}, [] {\n"
        "    using T = TToma;\n    using E = TEmiOCC;\n    Chaves<T> r = {\n"
        "        cod(f::toma::toma, &T::Toma, TomadorToStr, StrToTomador, \"0\").lida(Le::SeInformada),\n"
        "        // Read under the old name too.\n"
        "        texto(\"CNPJCPF\", &T::CNPJCPF).antigas({\"CPF\", \"CNPJ\"}).doLeitor(),\n"
        "        texto(\"propUF\", &T::UF),\n"
        "        em(&T::emiOcc, dec(f::emiOcc::vCarga, &E::vCarga)),\n    };\n"
        "    for (const Chave<TEndereco>& k : chavesEndereco())\n"
        "        r.push_back(em(&T::enderToma, k));\n"
        "    r.push_back(em(&T::enderToma, texto(f::endereco::xPais, &TEndereco::xPais)));\n"
        "    return r;\n});\n\n} // namespace\n\n} // namespace talvex::cte::ini\n",
    };
    for (const char* e : esperado)
        EXPECT_TRUE(h.contains(QString::fromUtf8(e))) << e << "\n---\n" << h.toStdString();
    // A note at the end of a row is dropped, while a comment on a line of its own is carried into
    // the header, as the fragments above show.
    EXPECT_FALSE(h.contains(QStringLiteral("a note")));
}

// Tables the group file helps build: from its key helpers, or wholly by a function of its own, which keeps
// the table's place in the list.
TEST(ArquivoDeChaves, TablesTheGroupFileBuildsKeepTheirPlace) {
    // Four ways to fill a table: `from` with a function, `base` followed by a row, `base` alone,
    // and `de` beside an ordinary row.
    const auto g =
        gerarChaves(QStringLiteral("namespace talvex::cte::ini\nlist listaTeste\n"
                                   "table chavesIde TIde listaTeste ide from fazerChavesIde\n"
                                   "table chavesRem TRem listaTeste rem\n"
                                   "    base chavesParte &T::enderReme true false\n"
                                   "    em enderReme TEndereco texto \"Pais\"=xPais .lida(Le::Nunca)\n"
                                   "table chavesExped TExped listaTeste exped\n"
                                   "    base chavesParte &T::enderExped false false\n"
                                   "table chaves00 TCST00 listaTeste ICMS00\n"
                                   "    de cst .lida(Le::SeInformada)\n"
                                   "    dec vBC\n"));
    ASSERT_EQ(g.codigo, 0) << g.erro.toStdString();
    // This is one unbroken text, so it also proves that the tables follow each other in file
    // order. `from` yields a declaration and passes the function itself; `base` alone returns the
    // helper's result directly, but with a row after it the result goes into `r` first. `de cst`
    // becomes the call `cst<T>()`, with its suffix kept.
    const QString esperado = QStringLiteral(
        "TabelasDoArquivo listaTeste;\n\n"
        "Chaves<TIde> fazerChavesIde();\n"
        "const TabelaDeChaves<TIde> chavesIde(listaTeste, \"ide\", fazerChavesIde);\n\n"
        "const TabelaDeChaves<TRem> chavesRem(listaTeste, \"rem\", [] {\n    using T = TRem;\n"
        "    Chaves<T> r = chavesParte<T>(&T::enderReme, true, false);\n"
        "    r.push_back(em(&T::enderReme, texto(\"Pais\", &TEndereco::xPais).lida(Le::Nunca)));\n"
        "    return r;\n});\n\n"
        "const TabelaDeChaves<TExped> chavesExped(listaTeste, \"exped\", [] {\n    using T = TExped;\n"
        "    return chavesParte<T>(&T::enderExped, false, false);\n});\n\n"
        "const TabelaDeChaves<TCST00> chaves00(listaTeste, \"ICMS00\", [] {\n    using T = TCST00;\n"
        "    return Chaves<T>{\n        cst<T>().lida(Le::SeInformada),\n"
        "        dec(f::ICMS00::vBC, &T::vBC),\n    };\n});\n");
    const QString h = g.escritos.value(saidaChaves);
    EXPECT_TRUE(h.contains(esperado)) << h.toStdString();
    // A table its function makes has no rows here, and `base` opens its table.
    recusaDeChaves(QStringLiteral("namespace a::b\nlist l\ntable t T l s from fazer\n    texto x\n"), 4,
                   "has no lines of its own");
    recusaDeChaves(QStringLiteral("namespace a::b\nlist l\ntable t T l s\n    texto x\n    base f\n"), 5,
                   "the first line of its table");
}

TEST(ArquivoDeChaves, AMalformedFileIsRefusedNamingItsLine) {
    struct Caso {
        const char* texto; // after the namespace, list and table lines (lines 1 to 3)
        int linha;
        const char* motivo;
    };
    const Caso casos[] = {
        {"    textos nome\n", 4, "is not a key kind"},
        {"    texto\n", 4, "a key is"},
        {"    texto nome=\n", 4, "is not a C++ name"},
        {"    texto 1nome\n", 4, "is not an element nor a quoted key name"},
        {"    texto \"nome\n", 4, "a text is not closed"},
        {"    cod tipo A,B StrTo\n", 4, "is not a name, a number or a quoted text"},
        {"    texto nome .lida(Le::Nunca\n", 4, "is not closed"},
        {"    texto nome .lida(Le::Nunca) \"0\"\n", 4, "the arguments come first"},
        {"    em sub\n", 4, "`em SUB TYPE KIND"},
        {"    todas chavesOutra TOutra sub\n", 4, "`todas TABLE TYPE em SUB`"},
        {"    using E\n", 4, "`using NAME TYPE`"},
        {"    texto a\ntable chavesA TA listaOutra a\n    texto b\n", 5, "is not a list of this file"},
        {"    texto a\ntable chavesT TA listaTeste a\n    texto b\n", 5, "already defined"},
        {"    texto a\ntable chavesB TB listaTeste\n", 5, "`table NAME TYPE LIST SECTION"},
        {"    texto a\ntable chavesB TB listaTeste b\ntable chavesC TC listaTeste c\n    texto c\n", 6,
         "has no key"},
        {"    texto a\ninclude \"fiscal/cte/cte_ini_grupos.h\"\n", 5, "before the namespace"},
        {"    texto a\nchaves\n", 5, "is not a line of a key table file"},
    };
    // Ends with an open table, so that a case can start straight away with a row. Adding a line
    // here would shift the expected number of each case.
    const QString topo = QStringLiteral("namespace talvex::cte::ini\nlist listaTeste\n"
                                        "table chavesT TTeste listaTeste teste\n");
    // Each case is a run of its own, so one refusal cannot hide another.
    for (const Caso& c : casos)
        recusaDeChaves(topo + QString::fromUtf8(c.texto), c.linha, c.motivo);
    // Lines before the namespace, or keys outside a table.
    recusaDeChaves(QStringLiteral("list listaTeste\n"), 1, "`include` or `namespace` is expected");
    recusaDeChaves(QStringLiteral("namespace a::b\nlist l\n    texto nome\n"), 3, "outside a table");
}

} // namespace
