// The field table files (campos_*.campos) as the build reads them: a sound file becomes the header of
// inline constexpr rows, lists and the names they use; a malformed one stops the build naming its line, and
// no header is written, never a table with a field left out or shifted.
#include "gerador_script.h"

#include <gtest/gtest.h>

namespace {

// The outcome of one run of the generator. h is empty both when no header was written and when an
// empty one was, so escrito tells the two apart.
struct Resultado {
    int codigo = -1;
    QString erro;
    QString h;
    bool escrito = false;
};

// Runs the generator over the text under the name teste.campos, which is the name its errors carry
// before the line number, and asks for the one header at saida.
Resultado gerar(const QString& texto) {
    const QString saida = QStringLiteral("fiscal/cte/campos_teste.h");
    const auto r = talvex::test::rodarGerador(QStringLiteral("gen-dfe-campos"),
                                              QStringLiteral("teste.campos"), texto, {saida});
    // The values fill Resultado by position, so this order must follow its members. value() gives
    // an empty string when the header was not written.
    return {r.codigo, r.erro, r.escritos.value(saida), r.escritos.contains(saida)};
}

// One input goes through every form of row, and the header is then searched for the pieces it must
// hold. A name with a colon splits into constant and tag: `chave:chCTe` gives the constant chave
// with tag chCTe, `dataHora:` an empty tag, and `-` an empty id.
TEST(ArquivoDeCampos, RowsBecomeTheFieldsOfTheirGroups) {
    // The `#` has three readings here: in #386 it starts an id, within quotes it is plain text,
    // and standing apart it opens a comment. A comment on its own line inside a group reaches the
    // header, one at the end of a row does not.
    const Resultado r = gerar(QString::fromUtf8(
        "# the billing groups\n"
        "include \"fiscal/dfe/campos_chave.h\"\n"
        "\n"
        "namespace talvex::cte::campos\n"
        "\n"
        "group fat\n"
        "    nFat      #386  tcStr  1  60  0 1  \"Número da fatura\"   # a note, not kept\n"
        "    # Only in layout 4.00.\n"
        "    vLiq      \"#\"   tcDe2  1  15  0 1  \"Valor # Líquido\"\n"
        "    dataHora: -     tcDatHor 19 25 1 1 \"\"\n"
        "    chave:chCTe  E1 tcStr 44 44 1 990 \"Chave\"\n"
        "    list todos nFat vLiq\n"
        "    int limite 990\n"
        "group tomaNaoICMS\n"
        "    use talvex::dfe::campos::chave::CTe\n"
        "    use namespace talvex::dfe::campos::infProt\n"
        "    alias r talvex::cte::campos\n"
        "    refCteAnu  from r::fat::chave id #409 tag refCteAnu desc \"Chave do DFe\" optional\n"
        "    dhEmi200   from r::fat::dataHora type tcDatHor 19 size 19 19 required\n"
        "    list todos refCteAnu CTe fat::nFat\n"
        "topo  T1  tcInt  1  3  1  1  \"Do grupo de cima\"\n"));
    // Fatal, since the header is worth searching only after a successful run.
    ASSERT_EQ(r.codigo, 0) << r.erro.toStdString();
    // Each piece runs over several lines, which also pins the order and adjacency of the rows
    // within it. A `from` row becomes a chain of calls on the source field in the order written:
    // `type tcDatHor 19 size 19 19 required` gives comTipo, then comTamanho, then obrigatorio, and
    // `optional` gives obrigatorio(false).
    const char* esperado[] = {
        "#include \"fiscal/dfe/campos_chave.h\"\n",
        // The rows of the namespace itself need the field type there too.
        "namespace talvex::cte::campos {\n\nusing talvex::dfe::Campo;\nusing T = TRUVeTipoCampo;\nnamespace "
        "fat {\n",
        "namespace fat {\nusing talvex::dfe::Campo;\nusing T = TRUVeTipoCampo;\n",
        "inline constexpr Campo nFat{\"#386\", \"nFat\", T::tcStr, 1, 60, 0, 1, \"Número da fatura\"};\n"
        "// Only in layout 4.00.\n"
        "inline constexpr Campo vLiq{\"#\", \"vLiq\", T::tcDe2, 1, 15, 0, 1, \"Valor # Líquido\"};\n"
        "inline constexpr Campo dataHora{\"\", \"\", T::tcDatHor, 19, 25, 1, 1, \"\"};\n"
        "inline constexpr Campo chave{\"E1\", \"chCTe\", T::tcStr, 44, 44, 1, 990, \"Chave\"};\n"
        "inline constexpr const Campo* todos[] = {&nFat, &vLiq};\n"
        "inline constexpr int limite = 990;\n"
        "} // namespace fat\n",
        "using talvex::dfe::campos::chave::CTe;\n"
        "using namespace talvex::dfe::campos::infProt;\n"
        "namespace r = talvex::cte::campos;\n"
        "inline constexpr Campo refCteAnu = "
        "r::fat::chave.comId(\"#409\").comTag(\"refCteAnu\").comDescricao(\"Chave do "
        "DFe\").obrigatorio(false);\n"
        "inline constexpr Campo dhEmi200 = "
        "r::fat::dataHora.comTipo(T::tcDatHor, 19).comTamanho(19, 19).obrigatorio();\n"
        "inline constexpr const Campo* todos[] = {&refCteAnu, &CTe, &fat::nFat};\n"
        "} // namespace tomaNaoICMS\n",
        // An unindented line after a group is the namespace's own.
        "} // namespace tomaNaoICMS\n\n"
        "inline constexpr Campo topo{\"T1\", \"topo\", T::tcInt, 1, 3, 1, 1, \"Do grupo de cima\"};\n"
        "} // namespace talvex::cte::campos\n",
    };
    // The pieces are looked for one by one, so a failure names the missing piece and the rest are
    // still tried.
    for (const char* e : esperado)
        EXPECT_TRUE(r.h.contains(QString::fromUtf8(e))) << e << "\n---\n" << r.h.toStdString();
    EXPECT_FALSE(r.h.contains(QStringLiteral("a note")));
}

// The header uses Campo in its rows, so with no `include` in the file the generator has to bring
// in the header of the field type itself. The row also stands directly in the namespace, with no
// group around it.
TEST(ArquivoDeCampos, WithoutAnIncludeTheHeaderTakesTheFieldType) {
    const Resultado r = gerar(QStringLiteral("namespace talvex::dfe::campos::x\na - tcStr 1 1 0 1 \"\"\n"));
    ASSERT_EQ(r.codigo, 0) << r.erro.toStdString();
    EXPECT_TRUE(r.h.contains(QStringLiteral("#include \"fiscal/dfe/campo_layout.h\"\n")));
}

// A layout's condition of terms joined by `and` and `or`: each run of `and` stands in parentheses, as
// `and` binds (the compiler warns of `&&` within `||` otherwise); a condition of `and` alone needs none.
TEST(ArquivoDeCampos, AConditionOfAndsWithinOrsIsParenthesised) {
    // The same field is bound twice, so one run covers both conditions: the first mixes `and` with
    // `or`, the second has `and` alone.
    const Resultado r = gerar(QStringLiteral("namespace talvex::nfse::campos::x\n"
                                             "a - tcStr 1 1 0 1 \"\"\n"
                                             "layout l\n"
                                             "  raiz\n"
                                             "    a = Numero when Numero and Serie or Codigo\n"
                                             "    a = Numero when Numero and Serie\n"));
    ASSERT_EQ(r.codigo, 0) << r.erro.toStdString();
    // Each bare member name in a condition becomes a call of this form, with the member read from
    // x.
    const QString presente = QStringLiteral("::talvex::nfse::leiaute::presente(x.%1)");
    EXPECT_TRUE(r.h.contains(QStringLiteral("return (%1 && %2) || %3;")
                                 .arg(presente.arg("Numero"), presente.arg("Serie"), presente.arg("Codigo"))))
        << r.h.toStdString();
    // The search text starts at `return` and ends at the semicolon, so a pair set in parentheses
    // would not match it.
    EXPECT_TRUE(
        r.h.contains(QStringLiteral("return %1 && %2;").arg(presente.arg("Numero"), presente.arg("Serie"))))
        << r.h.toStdString();
}

// Each case holds one fault and must end with code 1, the right line, the right reason and no
// header.
TEST(ArquivoDeCampos, AMalformedFileIsRefusedNamingItsLine) {
    struct Caso {
        const char* texto; // after the namespace line and a group line (lines 1 and 2), unless `inteiro`
        int linha;
        const char* motivo;
        // Set for faults that need the opening lines to be absent or different; texto is then the
        // whole file and its lines count from 1.
        bool inteiro = false;
    };
    // The line named is that of the element at fault, which is not always the last one read. A
    // repeated name is reported at its second row, a bound node with children at the node itself
    // (6, not the child's 7), and a `codes` table without rows at its opening line.
    const Caso casos[] = {
        {"    nFat #386 tcStr 1 60 0 \"Número\"\n", 3, "a field is"},
        {"    nFat #386 tcTexto 1 60 0 1 \"Número\"\n", 3, "is not a field kind"},
        {"    nFat #386 tcStr 1 sessenta 0 1 \"Número\"\n", 3, "whole number"},
        {"    nFat #386 tcStr 1 60 0 1 Número\n", 3, "quoted text"},
        {"    nFat #386 tcStr 1 60 0 1 \"Número\n", 3, "unreadable"},
        {"    nFat #386 tcStr 1 60 0 1 \"a\"\n    nFat #387 tcStr 1 60 0 1 \"b\"\n", 4, "already defined"},
        {"    nFat:1tag #386 tcStr 1 60 0 1 \"a\"\n", 3, "not an element's tag"},
        {"    vLiq from fat::nFat comId #387\n", 3, "is not a change"},
        {"    vLiq from fat::nFat size 1\n", 3, "needs 2 value"},
        {"    vLiq from fat::nFat type tcNada 15\n", 3, "is not a field kind"},
        {"    vLiq from\n", 3, "`NAME from FIELD"},
        {"    list todos nFat &vLiq\n", 3, "is not a field's name"},
        {"    int limite muitos\n", 3, "whole number"},
        {"    use namespace\n", 3, "`use a::b`"},
        {"    alias r\n", 3, "`alias NAME a::b`"},
        {"include \"fiscal/dfe/campo_layout.h\"\n", 3, "before the first namespace"},
        {"group\n", 3, "`group NAME`"},
        {"    vLiq #387 tcDe2 1 15 0 1 \"b\" with &O::NrOcorr\n", 3, "needs a `row TYPE`"},
        {"    row Elemento\n    vLiq #387 tcDe2 1 15 0 1 \"b\" with (x)\n", 4, "is not a name"},
        {"    tag fatura 1x\n", 3, "is not an element's name"},
        {"    describe \"fat\" &nFat\n", 3, "is not a field's name"},
        // Layout trees: the line of the fault is named.
        {"    nFat #386 tcStr 1 60 0 1 \"a\"\nlayout l\n  raiz\n    fat::nFat = 1 | digitos\n", 6,
         "a constant takes no conversion"},
        {"    nFat #386 tcStr 1 60 0 1 \"a\"\nlayout l\n  raiz\n    fat::vLiq = x\n", 6,
         "not a field of this file"},
        {"    nFat #386 tcStr 1 60 0 1 \"a\"\nlayout l\n  raiz\n      a\n    fat::nFat = a\n", 7,
         "matches no level"},
        {"    nFat #386 tcStr 1 60 0 1 \"a\"\nlayout l\n  raiz\n  outra\n", 6, "one root"},
        {"    nFat #386 tcStr 1 60 0 1 \"a\"\nlayout l\n  raiz\n    fat::nFat\n", 6, "is bound"},
        {"    nFat #386 tcStr 1 60 0 1 \"a\"\nlayout l\n  raiz\n    fat::nFat = \"1\" default \"2\"\n", 6,
         "bound to a member writes"},
        // Request trees.
        {"    nFat #386 tcStr 1 60 0 1 \"a\"\nrequest p\n  raiz\n", 4, "`request NAME TYPE`"},
        {"    nFat #386 tcStr 1 60 0 1 \"a\"\nrequest p R\n  raiz\n    a = Emitente\n", 6, "names a member"},
        {"    nFat #386 tcStr 1 60 0 1 \"a\"\nrequest p R\n  raiz\n    a = x hook h\n", 6, "not two of them"},
        {"    nFat #386 tcStr 1 60 0 1 \"a\"\nrequest p R\n  raiz\n    a = x\n      b = y\n", 6,
         "has no nodes below it"},
        {"    nFat #386 tcStr 1 60 0 1 \"a\"\nrequest p R\n  raiz\n    markup when c\n", 6, "takes `= PATH`"},
        {"    nFat #386 tcStr 1 60 0 1 \"a\"\nrequest p R\n  raiz\n    fat::vLiq = x\n", 6,
         "not a field nor a `tag`"},
        {"    nFat #386 tcStr 1 60 0 1 \"a\"\nrequest p R\n  raiz\n    use outra\n", 6,
         "no part defined above"},
        {"    nFat #386 tcStr 1 60 0 1 \"a\"\npart c\n  a = Protocolo\n", 5, "a part reads only"},
        {"    nFat #386 tcStr 1 60 0 1 \"a\"\nlayout l\n  raiz\n    fat::nFat = a max 3\n", 6,
         "`max` limits a `repeat`"},
        {"layout l\n  raiz\n    itens repeat Servico.ItemServico max 0\n", 5, "above zero"},
        {"layout l\n  raiz\n    @nItem = posicao\n", 5, "the place of an element of a `repeat`"},
        {"layout l\n  raiz\n    itens|lista repeat Servico.ItemServico\n", 5, "read by one name"},
        {"layout l\n  raiz\n    .|itens\n", 5, "not an element's name"},
        // Code tables: a value written by two rows, a row of no value.
        {"codes simNao TnfseSimNao\n  snSim 1\n  snSim S\n", 5, "already written"},
        {"codes simNao TnfseSimNao\n  snSim 1 \"Sim\" sempre\n", 4, "`read` or `write`"},
        {"codes simNao TnfseSimNao\n", 3, "has no row"},
        // A numbered table: a number and its description, each number once.
        {"codes erros int\n  cem \"Ok\"\n", 4, "`NUMBER \"DESCRIPTION\"`"},
        {"codes erros int\n  100 \"Ok\"\n  100 \"De novo\"\n", 5, "has a row above"},
        // Lines outside any group or namespace.
        {"nFat #386 tcStr 1 60 0 1 \"a\"\n", 1, "`include` or `namespace` is expected", true},
        {"namespace talvex::cte::campos\n    nFat #386 tcStr 1 60 0 1 \"a\"\n", 2, "outside a group", true},
    };
    // The checks are not fatal, so one wrong case does not hide the ones after it.
    for (const Caso& c : casos) {
        const Resultado r =
            gerar((c.inteiro ? QString() : QStringLiteral("namespace talvex::cte::campos\ngroup fat\n")) +
                  QString::fromUtf8(c.texto));
        // The exact code is asked for, so a run that ends in some other way does not pass as a
        // refusal.
        EXPECT_EQ(r.codigo, 1) << c.texto;
        EXPECT_TRUE(r.erro.contains(QStringLiteral("teste.campos:%1:").arg(c.linha))) << r.erro.toStdString();
        // The reason is checked as well as the line, as another rule might refuse the same line
        // first.
        EXPECT_TRUE(r.erro.contains(QString::fromUtf8(c.motivo))) << c.texto << ": " << r.erro.toStdString();
        // A refused file must leave no header behind, not even an empty one.
        EXPECT_FALSE(r.escrito) << c.texto;
    }
}

// Numbered groups and groups read by their items' key: the node carries its slots or its key field, and a
// tree that could not be read as it says stops the build naming its line.
TEST(ArquivoDeCampos, NumberedGroupsAndKeyedGroups) {
    const QString cabeca = QStringLiteral("namespace talvex::nfse::campos::x\n"
                                          "group g\n"
                                          "    sigla - tcStr 1 6 1 1 \"\"\n"
                                          "    valor - tcDe2 1 15 1 1 \"\"\n"
                                          "layout l\n"
                                          "  raiz\n");
    // `Linha%1` is passed on as it stands: arg() is never called on this text, so the placeholder
    // reaches the generator and then the header. In the keyed group the item writes g::sigla as
    // the constant "PIS", which is what tells it from other items.
    const Resultado bom =
        gerar(cabeca + QStringLiteral("    Linha%1 repeat Servico.ItemServico slots 3 zero\n"
                                      "      g::valor = ValorUnitario\n"
                                      "    lista key g::sigla\n"
                                      "      item when Servico.Valores.AliquotaPis > 0\n"
                                      "        g::sigla = \"PIS\"\n"
                                      "        g::valor = Servico.Valores.ValorPis\n"));
    ASSERT_EQ(bom.codigo, 0) << bom.erro.toStdString();
    EXPECT_TRUE(bom.h.contains(QStringLiteral("\"Linha%1\""))) << bom.h.toStdString();
    // `slots 3` gives the 3 and `zero` the closing true. A node without them carries 0 and false
    // in these places, as the row of several names further down shows. The brace right after shows
    // that members beyond the last one needed are left out.
    EXPECT_TRUE(bom.h.contains(QStringLiteral(", 3, false, 1, true}"))) << bom.h.toStdString();
    // The key field is the last member written, with null pointers holding the places before it.
    EXPECT_TRUE(bom.h.contains(QStringLiteral("nullptr, nullptr, &g::sigla}"))) << bom.h.toStdString();

    struct Caso {
        const char* arvore;
        int linha;
        const char* motivo;
    };
    const Caso casos[] = {
        {"    Linha%1 slots 3 from 1\n      g::valor = 1\n", 7, "a numbered group is"},
        {"    Linha%1 repeat Servico.ItemServico slots 3\n      sub\n", 8, "hold fields only"},
        {"    lista key g::nada\n", 7, "names a field of this file"},
        {"    lista key g::sigla\n      item\n        g::valor = 1\n", 8, "writes `g::sigla` as a constant"},
        {"    lista key g::sigla\n      g::sigla = \"PIS\"\n", 8, "holds groups only"},
        {"    lista key g::sigla repeat Servico.ItemServico\n", 7, "takes no `repeat`"},
    };
    // The shared opening lines go before each tree, so every case differs from a sound file only
    // in the tree itself.
    for (const Caso& c : casos) {
        const Resultado r = gerar(cabeca + QString::fromUtf8(c.arvore));
        EXPECT_EQ(r.codigo, 1) << c.arvore;
        EXPECT_TRUE(r.erro.contains(QStringLiteral("teste.campos:%1:").arg(c.linha))) << r.erro.toStdString();
        EXPECT_TRUE(r.erro.contains(QString::fromUtf8(c.motivo))) << c.arvore << ": " << r.erro.toStdString();
    }
}

// A field read by the kind beside it (`readif`): the node carries the field and the text (and whether any
// other text reads it), after the members before them, with a `when` over members or a `default` too; a
// group, a name that is no field of the file or a text not quoted stop the build naming the line.
TEST(ArquivoDeCampos, AFieldReadByTheKindBesideIt) {
    const QString cabeca = QStringLiteral("namespace talvex::nfse::campos::x\n"
                                          "group g\n"
                                          "    tipo - tcStr 1 1 1 1 \"\"\n"
                                          "    cidade - tcStr 1 9 1 1 \"\"\n"
                                          "layout l\n"
                                          "  raiz\n");
    // Three rows bind the one field g::cidade to different members, and the value of g::tipo
    // beside it decides which of them reads it.
    const Resultado bom = gerar(
        cabeca +
        QStringLiteral(
            "    g::cidade = Tomador.Endereco.xMunicipio  when Tomador.Endereco.UF  readif g::tipo = \"E\"\n"
            "    g::cidade = Tomador.Endereco.CodigoMunicipio | tom  readif g::tipo != \"E\"\n"
            "    g::cidade = Tomador.Endereco.CEP  readif g::tipo = \"C\"  default \"0\"\n"));
    ASSERT_EQ(bom.codigo, 0) << bom.erro.toStdString();
    // The field, the text and the flag for "any other text" come last. The `when` condition keeps
    // its own earlier place, and the null pointers fill the members between.
    EXPECT_TRUE(bom.h.contains(
        QStringLiteral("presente(x.Tomador.Endereco.UF); }, nullptr, nullptr, &g::tipo, \"E\", false}")))
        << bom.h.toStdString();
    // `!= "E"` keeps the text "E" and turns the flag to true, so the text is the one that must not
    // be found.
    EXPECT_TRUE(bom.h.contains(QStringLiteral("false, nullptr, nullptr, nullptr, &g::tipo, \"E\", true}")))
        << bom.h.toStdString();
    // The default stands before the field and its text although the row wrote it after `readif`:
    // the place in the node is fixed, whatever the order of the options.
    EXPECT_TRUE(bom.h.contains(QStringLiteral("\"0\", nullptr, &g::tipo, \"C\", false}")))
        << bom.h.toStdString();

    struct Caso {
        const char* arvore;
        const char* motivo;
    };
    // The last three share one reason, since an unknown field, an unquoted text and an operator
    // other than `=` or `!=` all break the one accepted form.
    const Caso casos[] = {
        {"    grupo readif g::tipo = \"E\"\n", "is a field's"},
        {"    g::cidade = Numero readif g::nada = \"E\"\n", "is expected"},
        {"    g::cidade = Numero readif g::tipo = E\n", "is expected"},
        {"    g::cidade = Numero readif g::tipo > \"E\"\n", "is expected"},
    };
    for (const Caso& c : casos) {
        const Resultado r = gerar(cabeca + QString::fromUtf8(c.arvore));
        EXPECT_EQ(r.codigo, 1) << c.arvore;
        EXPECT_TRUE(r.erro.contains(QStringLiteral("teste.campos:7:"))) << r.erro.toStdString();
        EXPECT_TRUE(r.erro.contains(QString::fromUtf8(c.motivo))) << c.arvore << ": " << r.erro.toStdString();
    }
}

// A field's `readif`: read only while its condition holds, the condition the node's last member (after a
// member condition and a default, when given); a group has none.
TEST(ArquivoDeCampos, AFieldReadOnlyWhileItsConditionHolds) {
    // Four lines, with the field directly in the namespace, so the rows name it as plain `a`.
    const QString cabeca = QStringLiteral("namespace talvex::nfse::campos::x\n"
                                          "a - tcStr 1 1 0 1 \"\"\n"
                                          "layout l\n"
                                          "  raiz\n");
    const Resultado r =
        gerar(cabeca + QStringLiteral("    a = Numero readif Serie\n"
                                      "    a = Numero when not Codigo readif Serie = 2 default \"X\"\n"));
    ASSERT_EQ(r.codigo, 0) << r.erro.toStdString();
    // The first closing brace ends the lambda and the second the node, so a match proves that the
    // condition is the last member.
    const QString lerSe =
        QStringLiteral("+[](::talvex::nfse::TNFSe& x, [[maybe_unused]] void* i) -> bool { return %1; }}");
    // The node is filled by position, so each member before the condition is spelled out even when
    // it holds its default. A bare `Serie` asks for presence.
    EXPECT_TRUE(
        r.h.contains(QStringLiteral("false, false, nullptr, nullptr, nullptr, nullptr, nullptr, false, ") +
                     lerSe.arg(QStringLiteral("::talvex::nfse::leiaute::presente(x.Serie)"))))
        << r.h.toStdString();
    // `Serie = 2` compares medida(x.Serie) with the number instead of asking for presence. The "X"
    // comes before it, though the row gives the default last.
    EXPECT_TRUE(
        r.h.contains(QStringLiteral("presente(x.Codigo); }, \"X\", nullptr, nullptr, nullptr, false, ") +
                     lerSe.arg(QStringLiteral("(::talvex::nfse::leiaute::medida(x.Serie) == 2)"))))
        << r.h.toStdString();
    // b has a child and no value, which makes it a group, and a group cannot carry `readif`.
    const Resultado g = gerar(cabeca + QStringLiteral("    b readif Serie\n      a = Numero\n"));
    EXPECT_EQ(g.codigo, 1);
    EXPECT_TRUE(g.erro.contains(QStringLiteral("`readif` is a field's"))) << g.erro.toStdString();
}

} // namespace

// A field of a list's size (`= count PATH`): the list's count bound as the node's, the note's list or, inside
// a repeat, the element's; it takes no conversion, hook or default, whose writing it would silently replace.
TEST(ArquivoDeCampos, AFieldOfAListsSize) {
    const QString cabeca = QStringLiteral("namespace talvex::nfse::campos::x\n"
                                          "group g\n"
                                          "    itens - tcInt 1 3 1 1 \"\"\n"
                                          "layout l\n"
                                          "  raiz\n");
    // The first count stands outside the repeat and the second inside it. There the leading `/`
    // takes the path from the note instead of from the current element.
    const Resultado bom = gerar(cabeca + QStringLiteral("    g::itens = count Servico.ItemServico\n"
                                                        "    item repeat Servico.ItemServico\n"
                                                        "      g::itens = count /Servico.ItemServico\n"));
    ASSERT_EQ(bom.codigo, 0) << bom.erro.toStdString();
    // Both rows must give the same expression, so it is counted: finding it once would not show
    // that the `/` path inside the repeat led to the same list.
    EXPECT_EQ(bom.h.count(QStringLiteral("return int(x.Servico.ItemServico.Count()); }, nullptr, nullptr,")),
              2)
        << bom.h.toStdString();
    // std::pair deduces const char* from each literal, whatever its length, so the entries have
    // one type and can stand in a single braced list.
    for (const auto& [linha, motivo] :
         {std::pair{"    g::itens = count Servico.ItemServico | digitos\n", "a field of a list's size"},
          std::pair{"    g::itens = count Servico.ItemServico default \"0\"\n", "`default \"TEXT\"`"}}) {
        const Resultado r = gerar(cabeca + QString::fromUtf8(linha));
        EXPECT_EQ(r.codigo, 1) << linha;
        // The reason must follow the line number directly, so the message has to open with it.
        EXPECT_TRUE(r.erro.contains(QStringLiteral("teste.campos:6: ") + QString::fromUtf8(motivo)))
            << r.erro.toStdString();
    }
}

// A field read from the first of several fields present (`a|b = PATH`): the node is its first field's, the
// others after its last member, whatever members its options spelled out; a name twice is refused, and names
// that are not all fields stay a group's.
TEST(ArquivoDeCampos, AFieldReadFromTheFirstOfItsNamesPresent) {
    const QString cabeca = QStringLiteral("namespace talvex::nfse::campos::x\n"
                                          "a - tcStr 1 1 0 1 \"\"\n"
                                          "b - tcStr 1 1 0 1 \"\"\n"
                                          "group g\n"
                                          "    c - tcStr 1 1 0 1 \"\"\n"
                                          "layout l\n"
                                          "  raiz\n");
    // The second row reverses the names, so the binding has to follow the order written and not
    // the order in which the fields are defined.
    const Resultado r = gerar(cabeca + QStringLiteral("    a|b|g::c = Numero\n"
                                                      "    b|a = Numero when not Codigo default \"X\"\n"));
    ASSERT_EQ(r.codigo, 0) << r.erro.toStdString();
    // The node points to the first name of its row: &a for `a|b|g::c`, &b for `b|a`.
    EXPECT_TRUE(r.h.contains(QStringLiteral("{1, nullptr, &a, ")) &&
                r.h.contains(QStringLiteral("{1, nullptr, &b, ")))
        << r.h.toStdString();
    // The first row has no options, yet all the members between are written with their defaults,
    // since the list of other names can be reached only by position. The list leaves out the first
    // name, which the node already holds.
    EXPECT_TRUE(r.h.contains(QStringLiteral(
        ", 8, nullptr, 0, nullptr, 0, false, 1, false, false, nullptr, nullptr, nullptr, nullptr, nullptr, "
        "false, nullptr, {&b, &g::c}},")))
        << r.h.toStdString();
    // With a condition and a default given, those take their places and the list {&a} still comes
    // last.
    EXPECT_TRUE(r.h.contains(
        QStringLiteral("presente(x.Codigo); }, \"X\", nullptr, nullptr, nullptr, false, nullptr, {&a}},")))
        << r.h.toStdString();
    // A field named twice is refused even though both names are valid fields.
    const Resultado duas = gerar(cabeca + QStringLiteral("    a|a = Numero\n"));
    EXPECT_EQ(duas.codigo, 1);
    EXPECT_TRUE(duas.erro.contains(QStringLiteral("teste.campos:8: `a|a` names a field twice")))
        << duas.erro.toStdString();
    // outro is no field of the file, so the whole name is taken for a group's, and the row fails
    // because a group takes no value, not because of an unknown name.
    const Resultado grupo = gerar(cabeca + QStringLiteral("    a|outro = Numero\n"));
    EXPECT_EQ(grupo.codigo, 1);
    EXPECT_TRUE(grupo.erro.contains(QStringLiteral("a group takes no value"))) << grupo.erro.toStdString();
}

// A text of several members in one element (`= A + B join "SEP"`): the node is bound to the first member, the
// others (the element's inside a repeat, `/PATH` the note's) and the separator after its last member; it
// takes only `when`, and a `+` without its `join` or a constant is refused.
TEST(ArquivoDeCampos, ATextOfSeveralMembersInOneElement) {
    const QString cabeca = QStringLiteral("namespace talvex::nfse::campos::x\n"
                                          "group g\n"
                                          "    rua - tcStr 1 60 1 1 \"\"\n"
                                          "layout l\n"
                                          "  raiz\n");
    // The first row joins two members of the note. The second, inside a repeat, mixes two members
    // of the element with one of the note, marked by `/`.
    const Resultado bom =
        gerar(cabeca + QStringLiteral("    g::rua = Tomador.Endereco.Endereco + Tomador.Endereco.Numero "
                                      "join \", \" when Tomador.Endereco.Numero\n"
                                      "    item repeat Servico.ItemServico\n"
                                      "      g::rua = Descricao + /Numero + Codigo join \" - \"\n"));
    ASSERT_EQ(bom.codigo, 0) << bom.erro.toStdString();
    // Only the second member is in the list, as the node is already bound to the first. The
    // separator follows the list and closes the node.
    EXPECT_TRUE(bom.h.contains(
        QStringLiteral("false, nullptr, {}, nullptr, {+[](::talvex::nfse::TNFSe& x, void*) -> "
                       "::talvex::nfse::leiaute::Ref { "
                       "return ::talvex::nfse::leiaute::ref(x.Tomador.Endereco.Numero); }}, \", \"},")))
        << bom.h.toStdString();
    // The `when` condition keeps its usual place before the default, which is null here because a
    // joined text takes none.
    EXPECT_TRUE(bom.h.contains(QStringLiteral("presente(x.Tomador.Endereco.Numero); }, nullptr,")))
        << bom.h.toStdString();
    // The others keep the order of the row: `/Numero` reads from x, while `Codigo` casts i to the
    // element type of the repeated list. Both go through the same kind of lambda, so one list can
    // hold them together.
    EXPECT_TRUE(bom.h.contains(QStringLiteral(
        "ref(x.Numero); }, +[](::talvex::nfse::TNFSe& x, void* i) -> ::talvex::nfse::leiaute::Ref { return "
        "::talvex::nfse::leiaute::ref((*static_cast<::talvex::nfse::leiaute::ItemDe<decltype(x.Servico."
        "ItemServico)>*>(i)).Codigo); }}, \" - \"},")))
        << bom.h.toStdString();
    // Each row breaks one rule: no `join`, a conversion, a default, a constant as the first part,
    // a constant after the `+`, and a separator without quotes. A constant is refused with a
    // different reason in each of the two places.
    for (const auto& [linha, motivo] :
         {std::pair{"    g::rua = Numero + Codigo\n", "a text of several members ends with `join \"SEP\"`"},
          std::pair{"    g::rua = Numero + Codigo join \", \" | digitos\n",
                    "a text of several members takes only `when`"},
          std::pair{"    g::rua = Numero + Codigo join \", \" default \"X\"\n",
                    "a text of several members takes only `when`"},
          std::pair{"    g::rua = \"A\" + Codigo join \", \"\n",
                    "a text of several members is a field bound to member paths"},
          std::pair{"    g::rua = Numero + \"x\" join \", \"\n", "`+ PATH`"},
          std::pair{"    g::rua = Numero + Codigo join sem\n", "the separator is a quoted text"}}) {
        const Resultado r = gerar(cabeca + QString::fromUtf8(linha));
        EXPECT_EQ(r.codigo, 1) << linha;
        EXPECT_TRUE(r.erro.contains(QStringLiteral("teste.campos:6: ") + QString::fromUtf8(motivo)))
            << linha << r.erro.toStdString();
    }
}

// `readif present Group::Field and PATH ...`: both the element standing beside the field and the condition
// over what was read carried by the node; a bare `and` stops the build naming the line.
TEST(ArquivoDeCampos, AFieldReadWhileAnElementStandsAndAConditionHolds) {
    const QString cabeca = QStringLiteral("namespace talvex::nfse::campos::x\n"
                                          "group g\n"
                                          "    motivo - tcStr 1 9 1 1 \"\"\n"
                                          "    canc - tcStr 0 0 0 1 \"\"\n"
                                          "layout l\n"
                                          "  raiz\n");
    // The first `and` parts the element that must be present from the condition, and the second
    // belongs to the condition itself.
    const Resultado r =
        gerar(cabeca + QStringLiteral("    g::motivo = MotivoCancelamento readif present g::canc and "
                                      "tpXML = txmlNFSe and Situacao = -2\n"));
    ASSERT_EQ(r.codigo, 0) << r.erro.toStdString();
    // The place of the text is null because presence compares no text; `readif g::tipo = "E"`
    // fills that place with "E". The condition over members follows in its own lambda, so the node
    // carries both.
    EXPECT_TRUE(r.h.contains(QStringLiteral("&g::canc, nullptr, false, +[](::talvex::nfse::TNFSe& x")))
        << r.h.toStdString();
    // A negative number is kept with its sign in the comparison.
    EXPECT_TRUE(r.h.contains(QStringLiteral("(::talvex::nfse::leiaute::medida(x.Situacao) == -2)")))
        << r.h.toStdString();
    // An `and` promises a condition, so a row that ends there is refused instead of being read as
    // presence alone.
    const Resultado semCondicao =
        gerar(cabeca + QStringLiteral("    g::motivo = Numero readif present g::canc and\n"));
    EXPECT_EQ(semCondicao.codigo, 1);
    EXPECT_TRUE(semCondicao.erro.contains(QStringLiteral("teste.campos:7:")))
        << semCondicao.erro.toStdString();
}
