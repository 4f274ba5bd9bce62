// The answers of an own layout as rows of its .campos file: a sound answer becomes the reader's description
// (its lists, their paths and flags, the members it fills, what it must hold); a malformed one stops the
// build naming its line and writes no header.
#include "gerador_script.h"

#include "fiscal/dfe/leitura_xml.h"
#include "fiscal/nfse/json_proprio.h"
#include "fiscal/nfse/nfse_respostas.h"
#include "fiscal/nfse/notas_fiscais_nfse.h"
#include "fiscal/nfse/resposta_propria.h"
#include "fiscal/nfse/ruve_nfsex.h"
#include "fiscal/nfse/tabela_codigos.h"
#include "platform/xml/xml_document.h"

#include <QTimeZone>
#include <gtest/gtest.h>

namespace {

struct RespostaGerada {
    int codigo = -1;
    QString erro;
    QString h;
};

const char kCabecaResposta[] = "namespace talvex::nfse::campos::teste\n"
                               "group Nfse\n"
                               "    Numero  #1  tcStr  1  15  0  1  \"Número\"\n";

RespostaGerada gerarResposta(const QString& respostas) {
    const QString saida = QStringLiteral("fiscal/nfse/campos_teste.h");
    const auto r =
        talvex::test::rodarGerador(QStringLiteral("gen-dfe-campos"), QStringLiteral("teste.campos"),
                                   QString::fromUtf8(kCabecaResposta) + respostas, {saida});
    return {r.codigo, r.erro, r.escritos.value(saida)};
}

TEST(RespostaPropria, AnAnswerBecomesItsDescription) {
    const RespostaGerada g = gerarResposta(QString::fromUtf8(
        "answer cancela TNFSeCancelaNFSeResponse\n"
        "  root CancelarResposta Resposta\n"
        "  messages Lista?/Mensagem code Codigo text Texto|. default \"Sem motivo.\" ok \"V\" textual "
        "split \" - \"\n"
        "  Protocolo = Protocolo\n"
        "  RetCancelamento().DataHora = Cancelamento/Data | instante\n"
        "  notes ListaNfse/Nfse|Nfse rps Rps/Numero sent checked copy single\n"
        "    NumeroNota = Numero\n"
        "    Link = Link | semAmp\n"
        "  requires always Protocolo notes \"X202\" \"Sem protocolo.\"\n"));
    ASSERT_EQ(g.codigo, 0) << g.erro.toStdString();
    const char* esperado[] = {
        "#include \"fiscal/nfse/resposta_propria.h\"",
        "cancela_raizes[] = {\n    \"CancelarResposta\",\n    \"Resposta\",\n};",
        "{\"Lista?/Mensagem\", \"Codigo\", \"Texto|.\", nullptr, \"Sem motivo.\", false, \"V\", true, \" - "
        "\"},",
        "static_cast<::talvex::nfse::TNFSeCancelaNFSeResponse&>(r).RetCancelamento().DataHora); }, "
        "\"Cancelamento/Data\", ::talvex::nfse::respostaPropria::Leitura::instante",
        "destino(s->Link); }, \"Link\", ::talvex::nfse::respostaPropria::Leitura::semAmp",
        "cancela_notas{\"ListaNfse/Nfse|Nfse\", \"Rps/Numero\", nullptr, cancela_notas_valores, 2, true, "
        "true, true, false, false, true};",
        "cancela_exige0[] = {0};",
        "{cancela_exige0, 1, true, nullptr, true, \"X202\", \"Sem protocolo.\"},",
        "cancela{\"cancela\", ",
        "cancela_raizes, 2, nullptr, cancela_mensagens, 1, cancela_valores, 2, &cancela_notas, "
        "cancela_exigencias, 1};",
    };
    for (const char* e : esperado)
        EXPECT_TRUE(g.h.contains(QString::fromUtf8(e))) << e << "\n" << g.h.toStdString();
}

TEST(RespostaPropria, AMalformedAnswerIsRefusedNamingItsLine) {
    struct Caso {
        const char* nome;
        const char* texto;
        const char* erro; // the line (the file's 4th is the answer's) and what is wrong
    };
    const Caso casos[] = {
        {"no line", "answer a\n", "teste.campos:4: the answer `a` has no line"},
        {"a value without a path", "answer a\n  Protocolo =\n", ":5: `MEMBER = PATH [| READING]`"},
        {"an unknown reading", "answer a\n  Data = Data | hora\n", ":5: `hora` is not a reading"},
        {"a member that is no name", "answer a\n  Proto-colo = P\n", ":5: `Proto-colo` is not a member"},
        {"an empty level", "answer a\n  Protocolo = a//b\n", ":5: `a//b` is not a path"},
        {"a note value outside notes", "answer a\n  Protocolo = P\n    NumeroNota = N\n",
         ":6: only the values of `notes`"},
        {"requires of a value not given", "answer a\n  requires Protocolo \"X1\" \"t\"\n",
         ":5: `Protocolo` is no value of this answer above"},
        {"requires notes without a list", "answer a\n  requires notes \"X1\" \"t\"\n",
         ":5: `notes` is required before"},
        {"a code not quoted", "answer a\n  Protocolo = P\n  requires Protocolo X1 \"t\"\n",
         ":6: the code is a quoted text"},
        {"an unknown option", "answer a\n  notes Nfse stored\n", ":5: `stored` is not expected here"},
        {"two roots lines", "answer a\n  root A\n  root B\n", ":6: one `root NAME...`"},
        {"two wrapping elements", "answer a\n  wrap item\n  wrap lista\n", ":6: one `wrap NAME`"},
        {"the same answer twice", "answer a\n  root A\nanswer a\n  root B\n", ":6: `a` is already defined"},
        {"bynumber with byrps", "answer a\n  notes N rps r number n bynumber byrps\n",
         ":5: `bynumber` and `byrps` exclude each other"},
        {"unnumbered without a number", "answer a\n  notes N rps r unnumbered \"X203\" \"t\"\n",
         ":5: `unnumbered` needs `number PATH`"},
        {"unnumbered without its text", "answer a\n  notes N number n unnumbered \"X203\"\n",
         ":5: `unnumbered \"CODE\" \"TEXT\"` is expected"},
        {"unnumbered with a bare code", "answer a\n  notes N number n unnumbered X203 \"t\"\n",
         ":5: the code is a quoted text"},
        {"strict after no date", "answer a\n  Protocolo = p | semAmp strict\n",
         ":5: `strict` follows a date's reading"},
        {"a correction without values", "answer a\n  messages Erro code c correction \"Veja o RPS\"\n",
         ":5: `correction \"TEXT\"` names its values as {PATH}"},
        {"asked without the RPS", "answer a\n  notes N number n asked \"X204\" \"t\"\n",
         ":5: `asked` needs `rps PATH`"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        const RespostaGerada g = gerarResposta(QString::fromUtf8(k.texto));
        EXPECT_EQ(g.codigo, 1);
        EXPECT_TRUE(g.erro.contains(QString::fromUtf8(k.erro))) << g.erro.toStdString();
        EXPECT_TRUE(g.h.isEmpty());
    }
}

} // namespace

// The flags added later are written only when given, so that the rows of every other answer stay as they
// were: `coded` (a message without a code is none), `sole` (the one note sent, whatever its number),
// `wrap` and a date's `strict`.
TEST(RespostaPropria, LaterFlagsWrittenOnlyWhenGiven) {
    const RespostaGerada g =
        gerarResposta(QString::fromUtf8("answer a\n"
                                        "  messages nota|. code c text t ok \"1\" coded\n"
                                        "  notes . number n numbered sole\n"
                                        "answer b\n"
                                        "  messages nota code c text t\n"
                                        "  notes nota number n numbered\n"
                                        "answer c\n"
                                        "  wrap item\n"
                                        "  Protocolo = p\n"
                                        "answer d\n"
                                        "  Data = d | brasileira strict\n"));
    ASSERT_EQ(g.codigo, 0) << g.erro.toStdString();
    const char* esperado[] = {
        // "coded" comes after "oktext": the texts default to none before it.
        "{\"nota|.\", \"c\", \"t\", nullptr, nullptr, false, \"1\", false, nullptr, nullptr, true},",
        "a_notas{\".\", nullptr, \"n\", nullptr, 0, false, false, false, false, true, false, true};",
        "{\"nota\", \"c\", \"t\", nullptr, nullptr, false, nullptr, false, nullptr},",
        "b_notas{\"nota\", nullptr, \"n\", nullptr, 0, false, false, false, false, true, false};",
        // The element put around an answer of elements side by side.
        "c_valores, 1, nullptr, nullptr, 0, false, \"item\"};",
        // A date that refuses the answer when it cannot be read; a plain one written as before.
        "\"d\", ::talvex::nfse::respostaPropria::Leitura::dataBrasileira, \"Data\", nullptr, true}",
        "\"p\", ::talvex::nfse::respostaPropria::Leitura::texto, \"Protocolo\"}",
    };
    for (const char* e : esperado)
        EXPECT_TRUE(g.h.contains(QString::fromUtf8(e))) << e << "\n" << g.h.toStdString();
}

// A message is an alert, an error or none by the first rule whose value matches: its code as read (a
// code that packs its text unpacked first), a status beside it, or the answer's own status.
TEST(RespostaPropria, AMessageIsWhatItsRulesSay) {
    namespace rs = talvex::nfse::respostaPropria;
    using C = rs::Classe;
    const rs::Regra regras[] = {
        {C::nenhuma, "status|token", "S"},
        {C::alerta, nullptr, "00001|A*"},
        {C::alerta, "erro", "|Sem erros|*sucesso*"},
        {C::erro, "/sit", "200"},
        {C::alerta, "/sit", "100"},
    };
    rs::Mensagens m{"m", "codigo", "texto", "erro", nullptr, false, nullptr, false, nullptr};
    m.regras = regras;
    m.nRegras = std::size(regras);
    struct Caso {
        const char* sit;
        const char* mensagem;
        const char* codigo; // as read
        C esperada;
    };
    const Caso casos[] = {
        {"", "<m><token>S</token><erro>x</erro></m>", "E1", C::nenhuma},
        {"", "<m><status>N</status><token>S</token><erro>x</erro></m>", "E1", C::erro},
        {"", "<m><erro>x</erro></m>", "00001", C::alerta},
        {"", "<m><erro>x</erro></m>", "000012", C::erro},
        {"", "<m><erro>x</erro></m>", "A12", C::alerta},
        {"", "<m><erro>x</erro></m>", "BA12", C::erro},
        {"", "<m/>", "E1", C::alerta},
        {"", "<m><erro> Sem erros </erro></m>", "E1", C::alerta},
        {"", "<m><erro>Gravado com sucesso.</erro></m>", "E1", C::alerta},
        {"200", "<m><erro>Sucesso parcial</erro></m>", "E1", C::erro},
        {"100", "<m><erro>Lote recebido</erro></m>", "E1", C::alerta},
        {"300", "<m><erro>Lote recebido</erro></m>", "E1", C::erro},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.mensagem);
        TRUVeXmlDocument doc;
        doc.LoadFromXml(QStringLiteral("<r><sit>%1</sit>%2</r>")
                            .arg(QString::fromUtf8(k.sit), QString::fromUtf8(k.mensagem)));
        const TRUVeXmlNode* e = rs::caminho(doc.Root(), "m");
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(rs::classe(m, e, doc.Root(), QString::fromUtf8(k.codigo)), k.esperada);
    }
    // Without a rule that matches, the line's kind.
    m.nRegras = 0;
    m.alertas = true;
    TRUVeXmlDocument doc;
    doc.LoadFromXml(QStringLiteral("<r><m/></r>"));
    EXPECT_EQ(rs::classe(m, doc.Root()->Childrens()[0], doc.Root(), QString()), C::alerta);
}

// The rules and the packed code are written with every member before them; an answer without them keeps
// its row as it was; a rule without its keys stops the build at its line.
TEST(RespostaPropria, MessageRulesBecomeTheirRows) {
    const char* const linhas =
        "answer a\n"
        "  messages mensagem code codigo text Mensagem packed \" - \" alert \"00001\"\n"
        "  messages Erros?/item code id text processo correction erro textual skip "
        "st|token \"S\" alert /sit \"100\" error \"E*\"\n"
        "  messages x code c\n";
    const RespostaGerada falha =
        gerarResposta(QString::fromUtf8(linhas) + QStringLiteral("answer b\n  messages x code c alert\n"));
    EXPECT_EQ(falha.codigo, 1);
    EXPECT_TRUE(falha.erro.contains(QStringLiteral(":9: `alert [PATH] \"KEYS\"` is expected")))
        << falha.erro.toStdString();
    const RespostaGerada g = gerarResposta(QString::fromUtf8(linhas));
    ASSERT_EQ(g.codigo, 0) << g.erro.toStdString();
    const char* esperado[] = {
        "a_regras0[] = {\n    {::talvex::nfse::respostaPropria::Classe::alerta, nullptr, \"00001\"},\n};",
        "{::talvex::nfse::respostaPropria::Classe::nenhuma, \"st|token\", \"S\"},\n"
        "    {::talvex::nfse::respostaPropria::Classe::alerta, \"/sit\", \"100\"},\n"
        "    {::talvex::nfse::respostaPropria::Classe::erro, nullptr, \"E*\"},\n};",
        "{\"mensagem\", \"codigo\", \"Mensagem\", nullptr, nullptr, false, nullptr, false, nullptr, nullptr, "
        "false, \" - \", a_regras0, 1},",
        "{\"Erros?/item\", \"id\", \"processo\", \"erro\", nullptr, false, nullptr, true, nullptr, nullptr, "
        "false, nullptr, a_regras1, 3},",
        "{\"x\", \"c\", nullptr, nullptr, nullptr, false, nullptr, false, nullptr},",
    };
    for (const char* e : esperado)
        EXPECT_TRUE(g.h.contains(QString::fromUtf8(e))) << e << "\n" << g.h.toStdString();
}

// A note found by its number before its RPS, one completed from an answer's loose values, one without its
// number refusing the answer: written after the earlier flags, their defaults filled in.
TEST(RespostaPropria, NotesFoundByNumberOrCompleted) {
    const RespostaGerada g = gerarResposta(QString::fromUtf8(
        "answer a\n"
        "  notes NFe rps r number n checked bynumber unnumbered \"X203\" \"Sem número no RPS %1.\"\n"
        "answer b\n"
        "  notes Chave rps r number n complete\n"));
    ASSERT_EQ(g.codigo, 0) << g.erro.toStdString();
    EXPECT_TRUE(g.h.contains(QString::fromUtf8("a_notas{\"NFe\", \"r\", \"n\", nullptr, 0, false, true, "
                                               "false, false, false, false, false, false, true, "
                                               "false, \"X203\", \"Sem número no RPS %1.\"};")))
        << g.h.toStdString();
    EXPECT_TRUE(
        g.h.contains(QStringLiteral("b_notas{\"Chave\", \"r\", \"n\", nullptr, 0, false, false, false, "
                                    "false, false, false, false, false, false, true};")))
        << g.h.toStdString();
}

// A note that must answer the RPS asked for, read only from an answer without errors: written after the
// earlier flags, their defaults filled in; each alone keeps the other's default.
TEST(RespostaPropria, NotesOfTheRpsAskedAndOnlyWithoutErrors) {
    const RespostaGerada g = gerarResposta(QString::fromUtf8(
        "answer a\n"
        "  notes . rps r number n byrps clean asked \"X204\" \"NFS-e %1 do RPS %2; pedido o %3.\"\n"
        "answer b\n"
        "  notes . rps r clean\n"));
    ASSERT_EQ(g.codigo, 0) << g.erro.toStdString();
    EXPECT_TRUE(
        g.h.contains(QString::fromUtf8("a_notas{\".\", \"r\", \"n\", nullptr, 0, false, false, false, "
                                       "false, false, false, false, true, false, false, nullptr, "
                                       "nullptr, \"X204\", \"NFS-e %1 do RPS %2; pedido o %3.\", true};")))
        << g.h.toStdString();
    EXPECT_TRUE(g.h.contains(QStringLiteral("b_notas{\".\", \"r\", nullptr, nullptr, 0, false, false, false, "
                                            "false, false, false, false, false, false, false, nullptr, "
                                            "nullptr, nullptr, nullptr, true};")))
        << g.h.toStdString();
}

// A correction made of the message's values: written after the rules' place; each {PATH} the text there,
// none when the first one's element is missing.
TEST(RespostaPropria, ACorrectionMadeOfTheMessagesValues) {
    const RespostaGerada g = gerarResposta(QString::fromUtf8(
        "answer a\n  messages Erro code Codigo text Descricao correction \"Rps: {Chave/N}/{Chave/S}\"\n"));
    ASSERT_EQ(g.codigo, 0) << g.erro.toStdString();
    EXPECT_TRUE(
        g.h.contains(QStringLiteral("{\"Erro\", \"Codigo\", \"Descricao\", nullptr, nullptr, false, nullptr, "
                                    "false, nullptr, nullptr, false, nullptr, nullptr, 0, \"Rps: "
                                    "{Chave/N}/{Chave/S}\"}")))
        << g.h.toStdString();

    namespace rs = talvex::nfse::respostaPropria;
    rs::Mensagens m{"Erro", "Codigo", "Descricao", nullptr, nullptr, false, nullptr, false, nullptr};
    m.correcaoComposta = "Rps: {Chave/N}/{Chave/S}";
    const rs::Resposta a{"a", "teste.campos", nullptr, 0, nullptr, &m, 1, nullptr, 0, nullptr, nullptr, 0};
    TRUVeXmlDocument doc;
    doc.LoadFromXml(
        QStringLiteral("<r><Erro><Codigo>1</Codigo><Descricao>Já</Descricao><Chave><S>A</S><N>15</N>"
                       "</Chave></Erro><Erro><Codigo>2</Codigo><Descricao>Sem</Descricao><Chave><S>B</S>"
                       "</Chave></Erro><Erro><Codigo>3</Codigo><Descricao>Nada</Descricao></Erro></r>"));
    talvex::nfse::TNFSeEmiteResponse r;
    rs::lerMensagens(r, doc.Root(), a);
    ASSERT_EQ(r.Erros().Count(), 3);
    EXPECT_EQ(r.Erros()[0]->Correcao, QStringLiteral("Rps: 15/A"));
    EXPECT_EQ(r.Erros()[1]->Correcao, QString()) << "the first value's element is missing";
    EXPECT_EQ(r.Erros()[2]->Correcao, QString());
}

// A JSON answer: the `json` flag written only when given; its text read as the tree the rows walk (members
// as elements, arrays repeated, texts as they are, numbers as written, names that are no XML names left out).
TEST(RespostaPropria, AJsonAnswerReadsAsItsTree) {
    const RespostaGerada g = gerarResposta(QString::fromUtf8("answer a\n"
                                                             "  json\n"
                                                             "  Protocolo = id\n"
                                                             "answer b\n"
                                                             "  Protocolo = id\n"));
    ASSERT_EQ(g.codigo, 0) << g.erro.toStdString();
    EXPECT_TRUE(g.h.contains(QStringLiteral("nullptr, 0, a_valores, 1, nullptr, nullptr, 0, true};")))
        << g.h.toStdString();
    EXPECT_TRUE(g.h.contains(QStringLiteral("nullptr, 0, b_valores, 1, nullptr, nullptr, 0};")));
    EXPECT_NE(gerarResposta(QStringLiteral("answer a\n  json x\n")).codigo, 0);

    const auto d = talvex::nfse::jsonProprio::documento(QString::fromUtf8(
        R"({"id":12,"valor":1.50,"ok":true,"nada":null,"texto":"a &amp; <![CDATA[b]]> \"c\"",)"
        R"("1x":"fora","notas":[{"numero":"7"},{"numero":"8","itens":[[1,2],[3]]}]})"));
    namespace rs = talvex::nfse::respostaPropria;
    const TRUVeXmlNode* raiz = d->Root();
    const auto texto = [raiz](const char* caminho) {
        const TRUVeXmlNode* n = rs::caminho(raiz, caminho);
        return n ? n->Content() : QStringLiteral("<ausente>");
    };
    EXPECT_EQ(texto("id"), "12");
    EXPECT_EQ(texto("valor"), "1.50");
    EXPECT_EQ(texto("ok"), "true");
    EXPECT_EQ(texto("nada"), "");
    EXPECT_EQ(texto("texto"), "a &amp; <![CDATA[b]]> \"c\"");
    EXPECT_EQ(texto("notas/numero"), "7");
    QStringList numeros, itens;
    for (const auto& nota : raiz->Childrens()) {
        if (nota->LocalName() != QLatin1String("notas"))
            continue;
        numeros << rs::caminho(nota.get(), "numero")->Content();
        for (const auto& i : nota->Childrens())
            if (i->LocalName() == QLatin1String("itens"))
                itens << i->Content();
    }
    EXPECT_EQ(numeros, (QStringList{"7", "8"}));
    EXPECT_EQ(itens, (QStringList{"1", "2", "3"})) << "an array of arrays: one element per inner item";
    EXPECT_EQ(raiz->Childrens().Count(), 7) << "the member named 1x is left out";
    EXPECT_THROW(talvex::nfse::jsonProprio::documento(QStringLiteral("{\"a\":")), std::exception);
}

// The city's answer codes as words: each row's value its place, a code given twice refused.
TEST(RespostaPropria, CodesThatAreWords) {
    const RespostaGerada g = gerarResposta(
        QString::fromUtf8("codes erros text\n  L001 \"Senha inválida\"\n  S9999 \"Formato\" \"Confira\"\n"));
    ASSERT_EQ(g.codigo, 0) << g.erro.toStdString();
    EXPECT_TRUE(g.h.contains(QString::fromUtf8("{0, \"L001\", \"Senha inválida\", ")));
    EXPECT_TRUE(g.h.contains(QStringLiteral("{1, \"S9999\", \"Formato\", ")) &&
                g.h.contains(QStringLiteral("\"Confira\"}")))
        << g.h.toStdString();
    EXPECT_FALSE(g.h.contains(QStringLiteral("todas"))) << "no conversion of an enumeration";
    EXPECT_NE(gerarResposta(QStringLiteral("codes erros text\n  L001 \"a\"\n  L001 \"b\"\n")).codigo, 0);
}

// An answer's success flag: written after the requirements only when given; without an error, a flag
// other than "true" (in any case) refuses the answer, a missing one too; an error already read stands
// alone.
TEST(RespostaPropria, AFlagOtherThanTrueRefusesTheAnswer) {
    const RespostaGerada g = gerarResposta(
        QString::fromUtf8("answer a\n  refused Cabecalho/Sucesso \"X230\" \"Recusado sem motivo.\"\n"));
    ASSERT_EQ(g.codigo, 0) << g.erro.toStdString();
    EXPECT_TRUE(g.h.contains(
        QString::fromUtf8("a_recusa{\"Cabecalho/Sucesso\", \"X230\", \"Recusado sem motivo.\"};")))
        << g.h.toStdString();
    EXPECT_TRUE(g.h.contains(QStringLiteral("nullptr, 0, false, nullptr, &a_recusa};"))) << g.h.toStdString();
    EXPECT_TRUE(gerarResposta(QString::fromUtf8("answer a\n  refused S \"X1\"\n"))
                    .erro.contains(QStringLiteral(":5: one `refused PATH \"CODE\" \"TEXT\"`")));

    namespace rs = talvex::nfse::respostaPropria;
    const rs::Recusa recusa{"Cabecalho/Sucesso", "X230", "Recusado sem motivo."};
    struct Caso {
        const char* resposta;
        bool comErro;
        bool recusada;
    };
    const Caso casos[] = {
        {"<Cabecalho><Sucesso>true</Sucesso></Cabecalho>", false, false},
        {"<Cabecalho><Sucesso> TRUE </Sucesso></Cabecalho>", false, false},
        {"<Cabecalho><Sucesso>false</Sucesso></Cabecalho>", false, true},
        {"<Cabecalho><Sucesso>sim</Sucesso></Cabecalho>", false, true},
        {"<Cabecalho/>", false, true},
        {"<Cabecalho><Sucesso>false</Sucesso></Cabecalho>", true, false},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.resposta);
        TRUVeXmlDocument doc;
        doc.LoadFromXml(QStringLiteral("<r>%1</r>").arg(QString::fromUtf8(k.resposta)));
        talvex::nfse::TNFSeEmiteResponse r;
        if (k.comErro)
            r.Erros().New()->Codigo = QStringLiteral("E1");
        EXPECT_EQ(rs::recusada(r, &recusa, doc.Root()), k.recusada);
        ASSERT_EQ(r.Erros().Count(), k.comErro || k.recusada ? 1 : 0);
        if (r.Erros().Count() > 0)
            EXPECT_EQ(r.Erros()[0]->Codigo, k.comErro ? QStringLiteral("E1") : QStringLiteral("X230"));
    }
    talvex::nfse::TNFSeEmiteResponse r;
    EXPECT_FALSE(rs::recusada(r, nullptr, nullptr));
}

// A value read through a code table: its row written with the table, a table the namespace lacks refused
// at its line; the description of the row that reads the code, none for a code the table does not read.
TEST(RespostaPropria, AValueDescribedByItsCodeTable) {
    const char* tabela = "codes sit TSituacaoLoteRps trim\n  sLoteNaoProcessado 1 \"Aguardando\"\n";
    const RespostaGerada g = gerarResposta(
        QString::fromUtf8("answer a\n  DescSituacao = Sit | describe sit\n") + QString::fromUtf8(tabela));
    ASSERT_EQ(g.codigo, 0) << g.erro.toStdString();
    EXPECT_TRUE(g.h.contains(QStringLiteral("\"DescSituacao\", &codigos::sit}"))) << g.h.toStdString();
    EXPECT_LT(g.h.indexOf(QStringLiteral("TabelaCodigos sit{")),
              g.h.indexOf(QStringLiteral("namespace respostas")));
    EXPECT_TRUE(gerarResposta(QString::fromUtf8("answer a\n  DescSituacao = Sit | describe outra\n") +
                              QString::fromUtf8(tabela))
                    .erro.contains(QStringLiteral(":5: `outra` is no code table")));

    namespace lt = talvex::nfse::leiaute;
    const lt::Codigo linhas[] = {{0, "1", "Aguardando", lt::Codigo::Ambos},
                                 {1, "2", "", lt::Codigo::Ambos},
                                 {2, "3", "Escrito", lt::Codigo::SoEscrito}};
    const lt::TabelaCodigos t{"t", "t.campos", 1, &typeid(int), linhas, 3, true};
    const std::pair<const char*, const char*> casos[] = {
        {"1", "Aguardando"}, {" 1 ", "Aguardando"}, {"2", ""}, {"3", ""}, {"9", ""}, {"", ""}};
    for (const auto& [codigo, descricao] : casos)
        EXPECT_EQ(talvex::nfse::respostaPropria::descricaoDoCodigo(t, QString::fromUtf8(codigo)),
                  QString::fromUtf8(descricao))
            << codigo;
}

// The notes of a range query each inside the range asked: written after the earlier flags, their defaults
// filled in; without the note's number there is nothing to weigh.
TEST(RespostaPropria, NotesInsideTheRangeAsked) {
    const RespostaGerada g = gerarResposta(QString::fromUtf8(
        "answer a\n  notes NFSe number n checked bynumber range \"X204\" \"%1 fora de %2 a %3.\"\n"));
    ASSERT_EQ(g.codigo, 0) << g.erro.toStdString();
    EXPECT_TRUE(
        g.h.contains(QStringLiteral("a_notas{\"NFSe\", nullptr, \"n\", nullptr, 0, false, true, false, "
                                    "false, false, false, false, false, true, false, nullptr, nullptr, "
                                    "nullptr, nullptr, false, \"X204\", \"%1 fora de %2 a %3.\"};")))
        << g.h.toStdString();
    EXPECT_TRUE(gerarResposta(QString::fromUtf8("answer a\n  notes NFSe range \"X204\" \"fora\"\n"))
                    .erro.contains(QStringLiteral(":5: `range` needs `number PATH`")));
}

// A plain-text answer (a token): the `text` flag after the members before it, refused beside `json`; a
// token's reading written as its own.
TEST(RespostaPropria, APlainTextAnswerAndATokensReading) {
    const RespostaGerada g = gerarResposta(QString::fromUtf8("answer t TNFSeGerarTokenResponse\n"
                                                             "  text\n"
                                                             "  Token = texto | token\n"));
    ASSERT_EQ(g.codigo, 0) << g.erro.toStdString();
    EXPECT_TRUE(
        g.h.contains(QStringLiteral("t_valores, 1, nullptr, nullptr, 0, false, nullptr, nullptr, true};")))
        << g.h.toStdString();
    EXPECT_TRUE(g.h.contains(QStringLiteral("\"texto\", ::talvex::nfse::respostaPropria::Leitura::token")));
    EXPECT_NE(gerarResposta(QStringLiteral("answer a\n  json\n  text\n")).codigo, 0);
    EXPECT_NE(gerarResposta(QStringLiteral("answer a\n  text x\n")).codigo, 0);
}

// A message's text and correction joined from parts (a list last first), its code a slice of what the city
// gives: every part present or not, the blanks the missing ones leave at the end off; the row written with
// every member before them, and parts without their separator refused.
TEST(RespostaPropria, AMessageJoinedFromPartsAndASlicedCode) {
    namespace rs = talvex::nfse::respostaPropria;
    rs::Resposta a{"a", "a.campos", nullptr, 0, nullptr, nullptr, 1, nullptr, 0, nullptr, nullptr, 0};
    rs::Mensagens m{
        "Message", "Code", "Message+MessageDev", "Detail+DetailDev+-DetailError", nullptr, false, nullptr,
        false,     nullptr};
    m.juntar = "\r";
    m.codigoDe = 6;
    m.codigoTamanho = 3;
    a.mensagens = &m;
    const struct {
        const char* json;
        const char* codigo;
        const char* texto;
        const char* correcao;
    } casos[] = {
        {R"({"Message":{"Code":"ERRO-105 ","Message":"Falhou","MessageDev":"x","DetailError":["1","2"]}})",
         "105", "Falhou\rx", "\r\r2\r1"},
        {R"({"Message":{"Code":"E1","Message":"Falhou","Detail":"d"}})", "", "Falhou", "d"},
        {R"({"Message":{"MessageDev":"só o técnico"}})", "", "\rsó o técnico", ""},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.json);
        talvex::nfse::TNFSeEmiteResponse r;
        rs::lerMensagens(r, talvex::nfse::jsonProprio::documento(QString::fromUtf8(k.json))->Root(), a);
        ASSERT_EQ(r.Erros().Count(), 1);
        EXPECT_EQ(r.Erros()[0]->Codigo, QString::fromUtf8(k.codigo));
        EXPECT_EQ(r.Erros()[0]->Descricao, QString::fromUtf8(k.texto));
        EXPECT_EQ(r.Erros()[0]->Correcao, QString::fromUtf8(k.correcao));
    }

    const RespostaGerada g = gerarResposta(QString::fromUtf8(
        "answer a\n  messages M code C codechars 6 3 text A+B correction C+-D join \"\\r\"\n"));
    ASSERT_EQ(g.codigo, 0) << g.erro.toStdString();
    EXPECT_TRUE(g.h.contains(QStringLiteral("\"A+B\", \"C+-D\", nullptr, false, nullptr, false, nullptr, "
                                            "nullptr, false, nullptr, nullptr, 0, nullptr, \"\\r\", 6, 3},")))
        << g.h.toStdString();
    EXPECT_NE(gerarResposta(QStringLiteral("answer a\n  messages M text A+B\n")).codigo, 0);
    EXPECT_NE(gerarResposta(QStringLiteral("answer a\n  messages M codechars 0 3\n")).codigo, 0);
}

// What a value must be for the operation to have succeeded (a city answering its error in the value's
// place): the row written with the value's place; a value that is not so emptied and made the error (its code
// the text read, or the row's), an empty one left to `requires`; a malformed row refused at its line.
TEST(RespostaPropria, AValueThatIsNotWhatTheOperationAsksIsItsError) {
    const RespostaGerada g =
        gerarResposta(QString::fromUtf8("answer a TNFSeGerarTokenResponse\n  Protocolo = P\n  Token = T\n"
                                        "  holds Token size 4 blankless value \"Sem token: '%1'.\"\n"
                                        "  holds Protocolo positive \"X9\" \"Sem número.\"\n"));
    ASSERT_EQ(g.codigo, 0) << g.erro.toStdString();
    EXPECT_TRUE(g.h.contains(QString::fromUtf8("{1, 4, true, false, nullptr, \"Sem token: '%1'.\"},")))
        << g.h.toStdString();
    EXPECT_TRUE(g.h.contains(QStringLiteral("{0, 0, false, true, \"X9\", \"Sem número.\"},")));
    EXPECT_TRUE(g.h.contains(QStringLiteral("nullptr, 0, false, nullptr, nullptr, false, a_validades, 2};")))
        << g.h.toStdString();
    const std::pair<const char*, const char*> malformados[] = {
        {"answer a\n  holds Token size 4 value \"T\"\n", ":5: `holds MEMBER"},
        {"answer a\n  Token = T\n  holds Token \"X\" \"T\"\n", ":6: `holds` names what the value must be"},
        {"answer a\n  Token = T\n  holds Token long value \"T\"\n", ":6: `long` is no condition"},
        {"answer a\n  Token = T\n  holds Token size x value \"T\"\n", ":6: the size is a whole number"},
        {"answer a\n  Token = T\n  holds Token positive X1 \"T\"\n", ":6: the code (or `value`) is a quoted"},
    };
    for (const auto& [texto, erro] : malformados)
        EXPECT_TRUE(gerarResposta(QString::fromUtf8(texto)).erro.contains(QString::fromUtf8(erro)))
            << texto << gerarResposta(QString::fromUtf8(texto)).erro.toStdString();

    namespace rs = talvex::nfse::respostaPropria;
    using talvex::nfse::TNFSeGerarTokenResponse;
    const rs::Valor valores[] = {
        {+[](talvex::nfse::TNFSeWebserviceResponse& r, talvex::nfse::TNFSeResumoCollectionItem*) {
             return rs::destino(r.Protocolo);
         },
         "P", rs::Leitura::texto, "Protocolo"},
        {+[](talvex::nfse::TNFSeWebserviceResponse& r, talvex::nfse::TNFSeResumoCollectionItem*) {
             return rs::destino(static_cast<TNFSeGerarTokenResponse&>(r).Token);
         },
         "T", rs::Leitura::texto, "Token"},
    };
    const rs::Validade validades[] = {{1, 4, true, false, nullptr, "Sem token: '%1'."},
                                      {0, 0, false, true, "X9", "Sem número."}};
    rs::Resposta a{"a", "teste.campos", nullptr, 0, nullptr, nullptr, 0, valores, 2, nullptr, nullptr, 0};
    a.validades = validades;
    a.nValidades = 2;
    struct Caso {
        const char* token;
        const char* numero;
        QStringList erros;
    };
    const Caso casos[] = {
        {"abcd", "12", {}},
        {"", "", {}},
        {"abc", "1", {"abc"}},
        {"ab d", "1", {"ab d"}},
        {"Sucesso", "1", {"Sucesso"}},
        {"abcd", "0", {"X9"}},
        {"abcd", "00", {"X9"}},
        {"abcd", "-3", {"X9"}},
        {"abcd", "1a", {"X9"}},
        {"L001", "L001", {"X9"}},
        {"ab", "Sucesso", {"ab", "X9"}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.token + std::string("/") + k.numero);
        TNFSeGerarTokenResponse r;
        r.Token = QString::fromUtf8(k.token);
        r.Protocolo = QString::fromUtf8(k.numero);
        EXPECT_EQ(rs::conferirValidades(r, a), k.erros.isEmpty());
        QStringList codigos;
        for (int i = 0; i < r.Erros().Count(); ++i)
            codigos << r.Erros()[i]->Codigo;
        EXPECT_EQ(codigos, k.erros);
        EXPECT_EQ(r.Token.isEmpty(), k.erros.contains(QString::fromUtf8(k.token)) || !*k.token);
        if (codigos.value(0) == QString::fromUtf8(k.token) && *k.token)
            EXPECT_EQ(r.Erros()[0]->Descricao,
                      QStringLiteral("Sem token: '%1'.").arg(QString::fromUtf8(k.token)));
        if (codigos.contains(QStringLiteral("X9")))
            EXPECT_EQ(r.Protocolo, QString());
    }
}

// A city's own clock and its status codes: a date with no zone read on the workstation's clock (no time,
// midnight; no date, unread), a code the table does not read described as its first row with an alert that
// names it, and a path's level `*` standing for the one entry of a list, whatever its name.
TEST(RespostaPropria, ALocalDateAnUnknownStatusAndAnyEntry) {
    const RespostaGerada g = gerarResposta(
        QString::fromUtf8("answer a TNFSeConsultaSituacaoResponse\n  Data = L/Data|L/*/Data | local strict\n"
                          "  DescSituacao = L/*/Sit | describe sit alert\n"
                          "codes sit TSituacaoLoteRps trim\n  sLoteNaoProcessado 1 \"Aguardando\"\n"
                          "  sLoteProcessadoErro 2 \"Com erros\"\n"));
    ASSERT_EQ(g.codigo, 0) << g.erro.toStdString();
    EXPECT_TRUE(g.h.contains(
        QStringLiteral("\"L/Data|L/*/Data\", ::talvex::nfse::respostaPropria::Leitura::local, \"Data\", "
                       "nullptr, true}")))
        << g.h.toStdString();
    EXPECT_TRUE(g.h.contains(QStringLiteral("\"DescSituacao\", &codigos::sit, false, true}")))
        << g.h.toStdString();
    EXPECT_TRUE(gerarResposta(QString::fromUtf8("answer a\n  DescSituacao = S | describe sit aviso\n"))
                    .erro.contains(QStringLiteral(":5: `MEMBER = PATH | describe TABLE [alert]`")));

    namespace rs = talvex::nfse::respostaPropria;
    const std::pair<const char*, QDateTime> datas[] = {
        {"2024-03-05T10:20:30", QDateTime(QDate(2024, 3, 5), QTime(10, 20, 30))},
        {"2024-03-05 10:20:30.123-03:00", QDateTime(QDate(2024, 3, 5), QTime(10, 20, 30))},
        {"2024-03-05", QDateTime(QDate(2024, 3, 5), QTime(0, 0))},
        {"2024-03-05T25:00:00", QDateTime(QDate(2024, 3, 5), QTime(0, 0))},
    };
    for (const auto& [texto, esperada] : datas) {
        QDateTime d;
        EXPECT_TRUE(rs::dataLocal(QString::fromUtf8(texto), d)) << texto;
        EXPECT_EQ(d, esperada) << texto;
        EXPECT_EQ(d.timeSpec(), Qt::LocalTime) << texto;
    }
    for (const char* texto : {"05/03/2024", "2024-02-30T10:00:00", "ontem"}) {
        QDateTime d(QDate(2000, 1, 1), QTime(0, 0));
        EXPECT_FALSE(rs::dataLocal(QString::fromUtf8(texto), d)) << texto;
        EXPECT_EQ(d, QDateTime(QDate(2000, 1, 1), QTime(0, 0))) << texto;
    }

    namespace lt = talvex::nfse::leiaute;
    const lt::Codigo linhas[] = {{1, "1", "Aguardando", lt::Codigo::Ambos},
                                 {2, "2", "Com erros", lt::Codigo::Ambos}};
    const lt::TabelaCodigos t{"t", "t.campos", 1, &typeid(int), linhas, 2, true};
    talvex::nfse::TNFSeConsultaSituacaoResponse r;
    EXPECT_EQ(rs::descricaoOuPrimeira(r, t, QStringLiteral("2"), QStringLiteral("Sit")), "Com erros");
    EXPECT_EQ(r.Alertas().Count(), 0);
    EXPECT_EQ(rs::descricaoOuPrimeira(r, t, QStringLiteral("7"), QStringLiteral("Sit")), "Aguardando");
    ASSERT_EQ(r.Alertas().Count(), 1);
    EXPECT_TRUE(r.Alertas()[0]->Descricao.contains(QStringLiteral("'7' de Sit")))
        << r.Alertas()[0]->Descricao.toStdString();

    TRUVeXmlDocument doc;
    doc.LoadFromXml(QStringLiteral("<r><L>texto<Arquivo><Sit>2</Sit></Arquivo><Outro><Sit>3</Sit></Outro></L>"
                                   "<M><Sit>1</Sit></M></r>"));
    const auto texto = [&](const char* p) {
        const rs::No n = rs::caminho(doc.Root(), p);
        return n ? n->Content() : QStringLiteral("(nenhum)");
    };
    EXPECT_EQ(texto("L/*/Sit"), "2") << "the first element, not a text nor a later one";
    EXPECT_EQ(texto("M/Sit|L/*/Sit"), "1");
    EXPECT_EQ(texto("L/Sit|L/*/Sit"), "2");
    EXPECT_EQ(texto("M/*/Sit"), "(nenhum)");
    EXPECT_EQ(texto("*/Sit"), "(nenhum)") << "the first element below the root is L, without a Sit";
}

TEST(RespostaPropria, ADateGivenByTwoElements) {
    const RespostaGerada g = gerarResposta(
        QString::fromUtf8("answer a\n  Data = nf/data+nf/hora | datahora strict\n  Link = L | semAmp\n"));
    ASSERT_EQ(g.codigo, 0) << g.erro.toStdString();
    EXPECT_TRUE(g.h.contains(
        QStringLiteral("\"nf/data+nf/hora\", ::talvex::nfse::respostaPropria::Leitura::dataEHora, \"Data\", "
                       "nullptr, true}")))
        << g.h.toStdString();
    for (const char* linha : {"  Data = nf/data | datahora\n", "  Data = a+b | brasileira\n"})
        EXPECT_TRUE(gerarResposta(QStringLiteral("answer a\n") + QString::fromUtf8(linha))
                        .erro.contains(QStringLiteral("`MEMBER = A+B | datahora`")))
            << linha;

    namespace rs = talvex::nfse::respostaPropria;
    const QTimeZone zona("America/Sao_Paulo");
    struct Caso {
        const char* data;
        const char* hora;
        QTime esperada;
    };
    const Caso lidas[] = {
        {"05/03/2024", "10:22:07", QTime(10, 22, 7)},
        {" 05/03/2024 ", "10:22-03:00", QTime(10, 22)},
        {"05/03/2024", "10:22:07-03:00", QTime(10, 22, 7)},
        {"05/03/2024", "", QTime(0, 0)},
    };
    for (const Caso& c : lidas) {
        QDateTime d;
        EXPECT_TRUE(rs::dataEHora(QString::fromUtf8(c.data), QString::fromUtf8(c.hora), zona, d)) << c.hora;
        EXPECT_EQ(d, QDateTime(QDate(2024, 3, 5), c.esperada, zona)) << c.hora;
    }
    const QDateTime antes(QDate(2000, 1, 1), QTime(0, 0), zona);
    QDateTime d = antes;
    EXPECT_TRUE(rs::dataEHora(QString(), QStringLiteral("10:00:00"), zona, d));
    EXPECT_EQ(d, antes) << "no date: the member stays as it was";
    const std::pair<const char*, const char*> recusadas[] = {
        {"2024-03-05", "10:00:00"}, {"30/02/2024", "10:00:00"}, {"05/03/2024", "25:00"},
        {"05/03/2024", "10h"},      {"05/03/24", ""},
    };
    for (const auto& [data, hora] : recusadas) {
        EXPECT_FALSE(rs::dataEHora(QString::fromUtf8(data), QString::fromUtf8(hora), zona, d))
            << data << hora;
        EXPECT_EQ(d, antes) << data << hora;
    }
}

// A completed note found by its exact series: written after the range's members, their defaults filled in;
// without `complete` it stops the build naming its line.
TEST(RespostaPropria, NotesCompletedByTheirExactSeries) {
    const RespostaGerada g =
        gerarResposta(QString::fromUtf8("answer a\n"
                                        "  notes Chave rps r number n complete exactseries\n"));
    ASSERT_EQ(g.codigo, 0) << g.erro.toStdString();
    EXPECT_TRUE(
        g.h.contains(QStringLiteral("a_notas{\"Chave\", \"r\", \"n\", nullptr, 0, false, false, false, "
                                    "false, false, false, false, false, false, true, nullptr, nullptr, "
                                    "nullptr, nullptr, false, nullptr, nullptr, true};")))
        << g.h.toStdString();
    const RespostaGerada sem = gerarResposta(QString::fromUtf8("answer a\n"
                                                               "  notes Chave rps r exactseries\n"));
    EXPECT_NE(sem.codigo, 0);
    EXPECT_TRUE(sem.erro.contains(QStringLiteral("teste.campos:5"))) << sem.erro.toStdString();
    EXPECT_TRUE(sem.h.isEmpty());
}

// A requirement weighed only when the answer gives a value (`given`: a note described by its code without
// its number) and one whose failure empties what the answer gave (`emptied`): the rows written with the
// value's place and the flag; a provider reading its values itself applies them (exigir), the first unmet
// its error; `given` naming no value above stops the build naming its line.
TEST(RespostaPropria, ARequirementOfAnAnswerThatGivesAValueAndItsValuesEmptied) {
    const RespostaGerada g = gerarResposta(
        QString::fromUtf8("answer a\n  NumeroNota = n\n  Protocolo = p\n  Link = l\n"
                          "  requires always NumeroNota given Protocolo emptied \"X203\" \"Sem número.\"\n"
                          "  requires NumeroNota \"X230\" \"Nada cancelado.\"\n"));
    ASSERT_EQ(g.codigo, 0) << g.erro.toStdString();
    EXPECT_TRUE(
        g.h.contains(QString::fromUtf8("{a_exige0, 1, false, nullptr, true, \"X203\", \"Sem número.\", 1, "
                                       "true},")))
        << g.h.toStdString();
    EXPECT_TRUE(g.h.contains(
        QString::fromUtf8("{a_exige1, 1, false, nullptr, false, \"X230\", \"Nada cancelado.\"},")))
        << g.h.toStdString();
    for (const char* linha :
         {"  requires NumeroNota given Link \"X1\" \"t\"\n", "  requires NumeroNota given \"X1\" \"t\"\n"}) {
        const RespostaGerada m =
            gerarResposta(QStringLiteral("answer a\n  NumeroNota = n\n") + QString::fromUtf8(linha));
        EXPECT_TRUE(m.erro.contains(QStringLiteral("teste.campos:6: `given MEMBER`")))
            << linha << m.erro.toStdString();
    }

    namespace rs = talvex::nfse::respostaPropria;
    using R = talvex::nfse::TNFSeWebserviceResponse;
    using S = talvex::nfse::TNFSeResumoCollectionItem;
    const rs::Valor valores[] = {
        {+[](R& r, S*) { return rs::destino(r.NumeroNota); }, "n", rs::Leitura::texto, "NumeroNota"},
        {+[](R& r, S*) { return rs::destino(r.Protocolo); }, "p", rs::Leitura::texto, "Protocolo"},
        {+[](R& r, S*) { return rs::destino(r.Data); }, "d", rs::Leitura::instante, "Data"},
    };
    const int numero[] = {0};
    const rs::Exigencia exigencias[] = {{numero, 1, false, nullptr, true, "X203", "Sem número.", 1, true},
                                        {numero, 1, false, nullptr, false, "X230", "Nada cancelado."}};
    const rs::Resposta a{"a", "teste.campos", nullptr, 0,       nullptr,    nullptr,
                         0,   valores,        3,       nullptr, exigencias, 2};
    struct Caso {
        const char* nome;
        const char* numero;
        const char* protocolo;
        bool comErro; // the answer brought an error of its own
        QStringList erros;
    };
    const Caso casos[] = {
        {"a note described without its number", "", "P1", false, {"X203"}},
        {"whatever error came", "", "P1", true, {"E1", "X203"}},
        {"nothing given", "", "", false, {"X230"}},
        {"nothing given, an error came", "", "", true, {"E1"}},
        {"the number given", "9", "P1", false, {}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        R r;
        if (k.comErro)
            r.Erros().Add()->Codigo = QStringLiteral("E1");
        r.NumeroNota = QString::fromUtf8(k.numero);
        r.Protocolo = QString::fromUtf8(k.protocolo);
        r.Data = QDateTime(QDate(2024, 3, 5), QTime(10, 0));
        EXPECT_EQ(rs::exigir(r, a, nullptr), k.erros.size() == int(k.comErro));
        QStringList codigos;
        for (int i = 0; i < r.Erros().Count(); ++i)
            codigos << r.Erros()[i]->Codigo;
        EXPECT_EQ(codigos, k.erros);
        // Only the requirement that says so empties what the answer gave.
        const bool esvaziada = k.erros.contains(QStringLiteral("X203"));
        EXPECT_EQ(r.Protocolo.isEmpty(), esvaziada || !*k.protocolo);
        EXPECT_EQ(r.Data.isValid(), !esvaziada);
    }
}

// A document completed with the answer's loose values (the RPS sent becoming the note): each value as an
// element of its path's name in the order of the rows, one there before replaced, a date of two elements
// split in its date and time (an invalid one empty); nothing for an empty document or one without the
// element.
TEST(RespostaPropria, ADocumentCompletedWithTheAnswersValues) {
    namespace rs = talvex::nfse::respostaPropria;
    using R = talvex::nfse::TNFSeWebserviceResponse;
    using S = talvex::nfse::TNFSeResumoCollectionItem;
    const rs::Valor valores[] = {
        {+[](R& r, S*) { return rs::destino(r.NumeroNota); }, "numero|outro", rs::Leitura::texto,
         "NumeroNota"},
        {+[](R& r, S*) { return rs::destino(r.Link); }, "x/link", rs::Leitura::semAmp, "Link"},
        {+[](R& r, S*) { return rs::destino(r.Data); }, "data+hora", rs::Leitura::dataEHora, "Data"},
    };
    const rs::Resposta a{"a", "teste.campos", nullptr, 0,       nullptr, nullptr,
                         0,   valores,        3,       nullptr, nullptr, 0};
    R r;
    r.NumeroNota = QStringLiteral("901");
    r.Link = QStringLiteral("http://n?a=1&b=2");
    r.Data = QDateTime(QDate(2024, 3, 5), QTime(10, 22, 7));
    const QString enviado =
        QStringLiteral("<nfse><rps><n>7</n></rps><nf><valor>1,00</valor><numero>0</numero>"
                       "<numero>1</numero></nf></nfse>");
    EXPECT_EQ(rs::completarDocumento(r, a, enviado, "nf"),
              "<nfse><rps><n>7</n></rps><nf><valor>1,00</valor><numero>901</numero>"
              "<link>http://n?a=1&amp;b=2</link><data>05/03/2024</data><hora>10:22:07</hora></nf></nfse>");
    r.Data = QDateTime();
    const QString semData = rs::completarDocumento(r, a, enviado, "nf");
    EXPECT_TRUE(semData.contains(QStringLiteral("<data/><hora/>")) ||
                semData.contains(QStringLiteral("<data></data><hora></hora>")))
        << semData.toStdString();
    EXPECT_EQ(rs::completarDocumento(r, a, QStringLiteral("<nfse><rps/></nfse>"), "nf"), QString());
    EXPECT_EQ(rs::completarDocumento(r, a, QStringLiteral("  "), "nf"), QString());
}

// `list NAME "CODE" "TEXT"`: the answer stands in its root when so named, else in that element below it;
// an answer with neither is that error (RLZ's month list: "notas" the document, or inside the city's).
TEST(RespostaPropria, TheAnswersListByItsName) {
    const RespostaGerada g = gerarResposta(QString::fromUtf8(
        "answer a\n  list notas \"X202\" \"Lista não encontrada.\"\n  messages nota text m\n"));
    ASSERT_EQ(g.codigo, 0) << g.erro.toStdString();
    EXPECT_TRUE(g.h.contains(QString::fromUtf8(
        "false, nullptr, nullptr, false, nullptr, 0, \"notas\", \"X202\", \"Lista não encontrada.\"};")))
        << g.h.toStdString();
    EXPECT_TRUE(gerarResposta(QString::fromUtf8("answer a\n  list notas \"X1\"\n"))
                    .erro.contains(QStringLiteral(":5: one `list NAME \"CODE\" \"TEXT\"`")));

    namespace rs = talvex::nfse::respostaPropria;
    rs::Resposta a{"a", "teste.campos", nullptr, 0, nullptr, nullptr, 0, nullptr, 0, nullptr, nullptr, 0};
    a.lista = "notas";
    a.listaCodigo = "X202";
    a.listaTexto = "Lista não encontrada.";
    const std::pair<const char*, const char*> casos[] = {
        {"<notas><nota/></notas>", "notas"},
        {"<retorno><outro/><notas/></retorno>", "notas"},
        {"<retorno><erro/></retorno>", nullptr},
    };
    for (const auto& [resposta, achado] : casos) {
        SCOPED_TRACE(resposta);
        TRUVeXmlDocument doc;
        doc.LoadFromXml(QString::fromUtf8(resposta));
        talvex::nfse::TNFSeConsultaNFSeResponse r;
        const rs::No n = rs::naLista(r, a, doc.Root());
        EXPECT_EQ(n ? n->LocalName() : QString(), QLatin1String(achado));
        ASSERT_EQ(r.Erros().Count(), achado ? 0 : 1);
        if (!achado)
            EXPECT_EQ(r.Erros()[0]->Codigo, "X202");
    }
    a.lista = nullptr;
    TRUVeXmlDocument doc;
    doc.LoadFromXml(QStringLiteral("<qualquer/>"));
    talvex::nfse::TNFSeConsultaNFSeResponse r;
    EXPECT_EQ(rs::naLista(r, a, doc.Root()), doc.Root());
}

// A whole-number member of an answer: digits alone (a sign allowed), anything else none, the member kept.
TEST(RespostaPropria, AWholeNumberReadStrictly) {
    namespace rs = talvex::nfse::respostaPropria;
    const std::pair<const char*, int> lidos[] = {{"41", 41}, {" 0041 ", 41}, {"0", 0}, {"-3", -3}, {"+7", 7}};
    for (const auto& [texto, esperado] : lidos) {
        int v = 99;
        EXPECT_TRUE(rs::inteiroLido(QString::fromUtf8(texto), v)) << texto;
        EXPECT_EQ(v, esperado) << texto;
    }
    for (const char* texto : {"", "  ", "4 1", "41a", "4.1", "-", "99999999999", "\u0664\u0661"}) {
        int v = 99;
        EXPECT_FALSE(rs::inteiroLido(QString::fromUtf8(texto), v)) << texto;
        EXPECT_EQ(v, 99) << texto;
    }
    int n = 0;
    EXPECT_TRUE(rs::destino(n).inteiro == &n && !rs::destino(n).texto && !rs::destino(n).data);
}

// A city that confirms in words alone: `requires ... accepted` is answered by a message the messages rows
// take as its accepted (an `ok` code, an `oktext`), and the error's text may name a member of the response
// (`%MEMBER`), given as the operation had it.
TEST(RespostaPropria, ARequirementAnsweredByTheAcceptedMessageAndNamingAMember) {
    const RespostaGerada g = gerarResposta(QString::fromUtf8(
        "answer a TNFSeCancelaNFSeResponse\n  messages erro code c text t ok \"100\" oktext \"Feito|Ok\"\n"
        "  Protocolo = P\n"
        "  requires Protocolo accepted \"X203\" \"Sem cancelamento da NFS-e %InfCancelamento().NumeroNFSe: "
        "veja.\"\n"
        "  requires always Protocolo \"X1\" \"Sem %1.\"\n"));
    ASSERT_EQ(g.codigo, 0) << g.erro.toStdString();
    EXPECT_TRUE(g.h.contains(QString::fromUtf8(
        "\"X203\", \"Sem cancelamento da NFS-e %1: veja.\", -1, false, true, "
        "+[](::talvex::nfse::TNFSeWebserviceResponse& r, "
        "::talvex::nfse::TNFSeResumoCollectionItem*) -> ::talvex::nfse::respostaPropria::Destino { return "
        "::talvex::nfse::respostaPropria::destino(static_cast<::talvex::nfse::TNFSeCancelaNFSeResponse&>(r)"
        ".InfCancelamento().NumeroNFSe); }},")))
        << g.h.toStdString();
    EXPECT_TRUE(g.h.contains(QString::fromUtf8("true, \"X1\", \"Sem %1.\"},"))) << g.h.toStdString();
    const std::pair<const char*, const char*> malformados[] = {
        {"answer a\n  requires \"X1\" \"t\"\n", ":5: `requires MEMBER|notes"},
        {"answer a\n  requires accepted \"X1\" \"%Protocolo e %Situacao\"\n",
         ":5: the text of `requires` names one"},
    };
    for (const auto& [texto, erro] : malformados)
        EXPECT_TRUE(gerarResposta(QString::fromUtf8(texto)).erro.contains(QString::fromUtf8(erro)))
            << texto << gerarResposta(QString::fromUtf8(texto)).erro.toStdString();

    namespace rs = talvex::nfse::respostaPropria;
    const rs::Mensagens mensagens[] = {
        {"erros?/erro", "c", "t", nullptr, nullptr, false, "100", false, nullptr, "Feito|Ok"}};
    rs::Resposta a{"a", "teste.campos", nullptr, 0, nullptr, mensagens, 1, nullptr, 0, nullptr, nullptr, 0};
    const std::pair<const char*, bool> respostas[] = {
        {"<r><erros><erro><c>100</c><t>Qualquer</t></erro></erros></r>", true},
        {"<r><erro><c>7</c><t> Ok </t></erro></r>", true},
        {"<r><erro><c>7</c><t>Feito|Ok</t></erro><erro><c>1000</c></erro></r>", false},
        {"<r><t>Ok</t></r>", false},
    };
    for (const auto& [xml, aceita] : respostas) {
        TRUVeXmlDocument doc;
        doc.LoadFromXml(QString::fromUtf8(xml));
        EXPECT_EQ(rs::comAceite(doc.Root(), a), aceita) << xml;
    }

    talvex::nfse::TNFSeCancelaNFSeResponse r;
    r.InfCancelamento().NumeroNFSe = QStringLiteral(" 901 ");
    rs::Exigencia e{nullptr, 0, false, nullptr, false, "X203", "Nota %1: veja."};
    EXPECT_EQ(rs::textoDaExigencia(r, e), QStringLiteral("Nota %1: veja.")) << "no member, the text as it is";
    e.membro = +[](talvex::nfse::TNFSeWebserviceResponse& x, talvex::nfse::TNFSeResumoCollectionItem*) {
        return rs::destino(
            static_cast<talvex::nfse::TNFSeCancelaNFSeResponse&>(x).InfCancelamento().NumeroNFSe);
    };
    EXPECT_EQ(rs::textoDaExigencia(r, e), QStringLiteral("Nota 901: veja."));
}

// What each note must hold: written after the exact series' flag, its defaults filled in; without its code
// and text it stops the build naming its line.
TEST(RespostaPropria, WhatEachNoteMustHold) {
    const RespostaGerada g = gerarResposta(
        QString::fromUtf8("answer a\n  notes nfse number nf/n numbered needs nf \"X999\" \"Sem nf.\"\n"));
    ASSERT_EQ(g.codigo, 0) << g.erro.toStdString();
    EXPECT_TRUE(g.h.contains(QStringLiteral("a_notas{\"nfse\", nullptr, \"nf/n\", nullptr, 0, false, false, "
                                            "false, false, true, false, false, false, false, false, nullptr, "
                                            "nullptr, nullptr, nullptr, false, nullptr, nullptr, false, "
                                            "\"nf\", \"X999\", \"Sem nf.\"};")))
        << g.h.toStdString();
    const RespostaGerada sem = gerarResposta(QString::fromUtf8("answer a\n  notes nfse needs nf \"X999\"\n"));
    EXPECT_NE(sem.codigo, 0);
    EXPECT_TRUE(sem.erro.contains(QStringLiteral("teste.campos:5"))) << sem.erro.toStdString();
}

// A message that brings only its code, described by the city's numbered table: a known code takes its row's
// text and correction, a message with its own text keeps it (the table not asked), a code the table lacks (a
// number or not) stays an error named by its code with the default text, and the rule on the code still makes
// the city's "done" an alert. The row is written with its table; a table that is none, or one of values,
// stops the build at its line.
TEST(RespostaPropria, AMessageDescribedByTheCitysCodeTable) {
    namespace rs = talvex::nfse::respostaPropria;
    namespace lt = talvex::nfse::leiaute;
    const lt::Codigo linhas[] = {{100, "100", "Concluído", lt::Codigo::Ambos},
                                 {205, "205", "Senha inválida", lt::Codigo::Ambos, "Confira a senha"}};
    const lt::TabelaCodigos tabela{"erros", "teste.campos", 1, &typeid(int), linhas, 2, false};
    const rs::Regra regras[] = {{rs::Classe::alerta, nullptr, "100"}};
    rs::Mensagens m{"codigo", ".", nullptr, nullptr, "Não catalogado", false, nullptr, false, nullptr};
    m.regras = regras;
    m.nRegras = 1;
    m.descritas = &tabela;
    rs::Mensagens comTexto{"erro", "c", "t", nullptr, "Não catalogado", false, nullptr, false, nullptr};
    comTexto.descritas = &tabela;
    const rs::Mensagens mensagens[] = {m, comTexto};
    const rs::Resposta a{"a", "teste.campos", nullptr, 0,       nullptr, mensagens,
                         2,   nullptr,        0,       nullptr, nullptr, 0};
    const struct {
        const char* xml;
        bool alerta;
        const char* codigo;
        const char* texto;
        const char* correcao;
    } casos[] = {
        {"<codigo>100</codigo>", true, "100", "Concluído", ""},
        {"<codigo> 205 </codigo>", false, "205", "Senha inválida", "Confira a senha"},
        {"<codigo>150</codigo>", false, "150", "Não catalogado", ""},
        {"<codigo>E7</codigo>", false, "E7", "Não catalogado", ""},
        {"<codigo>0100</codigo>", false, "0100", "Não catalogado", ""},
        {"<erro><c>205</c><t>A senha expirou</t></erro>", false, "205", "A senha expirou", ""},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.xml);
        TRUVeXmlDocument doc;
        doc.LoadFromXml(QStringLiteral("<retorno>%1</retorno>").arg(QString::fromUtf8(k.xml)));
        talvex::nfse::TNFSeEmiteResponse r;
        rs::lerMensagens(r, doc.Root(), a);
        talvex::nfse::TNFSeEventoCollection& onde = k.alerta ? r.Alertas() : r.Erros();
        ASSERT_EQ(onde.Count(), 1);
        EXPECT_EQ((k.alerta ? r.Erros() : r.Alertas()).Count(), 0);
        EXPECT_EQ(onde[0]->Codigo, QString::fromUtf8(k.codigo));
        EXPECT_EQ(onde[0]->Descricao, QString::fromUtf8(k.texto));
        EXPECT_EQ(onde[0]->Correcao, QString::fromUtf8(k.correcao));
    }

    const char* tabelas = "codes erros int\n  100 \"Concluído\"\n"
                          "codes sit TSituacaoLoteRps\n  sLoteNaoProcessado 1 \"Aguardando\"\n";
    const RespostaGerada g = gerarResposta(
        QString::fromUtf8("answer a\n  messages codigo code . describe erros default \"X\" alert \"100\"\n") +
        QString::fromUtf8(tabelas));
    ASSERT_EQ(g.codigo, 0) << g.erro.toStdString();
    EXPECT_TRUE(g.h.contains(QStringLiteral("a_regras0, 1, nullptr, nullptr, 0, 0, &codigos::erros},")))
        << g.h.toStdString();
    for (const char* linha : {"  messages codigo describe outra\n", "  messages codigo describe sit\n",
                              "  messages codigo describe\n"}) {
        const RespostaGerada f = gerarResposta(QStringLiteral("answer a\n") + QString::fromUtf8(linha) +
                                               QString::fromUtf8(tabelas));
        EXPECT_NE(f.codigo, 0) << linha;
        EXPECT_TRUE(f.erro.contains(QStringLiteral("teste.campos:5"))) << linha << f.erro.toStdString();
    }
}

// The note a note of the answer answers, for a provider that stores its notes itself: by its RPS, then its
// number (with `rpsfirst` only when it gives no RPS, never with `byrps`; first with `bynumber`), then the
// note sent while it gives no RPS; one that comes in new is the rows' alert, its RPS named or "não
// informado". The flags are written after the earlier members; `rpsfirst` without the RPS's path, or with
// `byrps`, stops the build at its line.
TEST(RespostaPropria, TheNoteOfTheListAndTheAlertOfANewOne) {
    namespace rs = talvex::nfse::respostaPropria;
    TRUVeNFSeX componente;
    talvex::nfse::TNotasFiscais notas(&componente);
    talvex::nfse::TNotaFiscal* semNumero = notas.New();
    semNumero->NFSe().IdentificacaoRps.Numero = QStringLiteral("15");
    talvex::nfse::TNotaFiscal* numerada = notas.New();
    numerada->NFSe().IdentificacaoRps.Numero = QStringLiteral("16");
    numerada->NFSe().Numero = QStringLiteral("901");
    talvex::nfse::TNotaFiscal* enviada = notas.New();
    rs::Notas padrao{}, rpsPrimeiro{}, soPorRps{}, porNumero{};
    rpsPrimeiro.rpsPrimeiro = soPorRps.soPorRps = porNumero.porNumero = true;
    struct Caso {
        const rs::Notas* d;
        const char *rps, *numero;
        talvex::nfse::TNotaFiscal* esperada;
    };
    const Caso casos[] = {
        {&padrao, "15", "", semNumero},       {&padrao, "99", "901", numerada},
        {&rpsPrimeiro, "99", "901", nullptr}, {&rpsPrimeiro, "", "901", numerada},
        {&rpsPrimeiro, "", "777", enviada},   {&rpsPrimeiro, "98", "", nullptr},
        {&soPorRps, "", "901", enviada},      {&porNumero, "15", "901", numerada},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::string(k.rps) + "/" + k.numero);
        EXPECT_EQ(
            rs::notaDaLista(notas, *k.d, QString::fromUtf8(k.rps), QString::fromUtf8(k.numero), enviada),
            k.esperada);
    }
    EXPECT_EQ(rs::notaDaLista(notas, rpsPrimeiro, QString(), QStringLiteral("777")), nullptr);

    rs::Notas nova{};
    talvex::nfse::TNFSeEmiteResponse r;
    rs::alertarNova(r, nova, QStringLiteral("901"), QString());
    EXPECT_EQ(r.Alertas().Count(), 0);
    nova.novaCodigo = "X210";
    nova.novaTexto = "NFS-e %1 (RPS %2) nova.";
    rs::alertarNova(r, nova, QStringLiteral("901"), QString());
    rs::alertarNova(r, nova, QStringLiteral("902"), QStringLiteral("99"));
    ASSERT_EQ(r.Alertas().Count(), 2);
    EXPECT_EQ(r.Alertas()[0]->Codigo, QStringLiteral("X210"));
    EXPECT_EQ(r.Alertas()[0]->Descricao, QString::fromUtf8("NFS-e 901 (RPS não informado) nova."));
    EXPECT_EQ(r.Alertas()[1]->Descricao, QStringLiteral("NFS-e 902 (RPS 99) nova."));

    const RespostaGerada g = gerarResposta(QString::fromUtf8(
        "answer a\n  notes nfse rps rps/n rpsfirst new \"X210\" \"NFS-e %1 (RPS %2) nova.\"\n"));
    ASSERT_EQ(g.codigo, 0) << g.erro.toStdString();
    EXPECT_TRUE(
        g.h.contains(QStringLiteral("a_notas{\"nfse\", \"rps/n\", nullptr, nullptr, 0, false, false, "
                                    "false, false, false, false, false, false, false, false, nullptr, "
                                    "nullptr, nullptr, nullptr, false, nullptr, nullptr, false, "
                                    "nullptr, nullptr, nullptr, true, \"X210\", "
                                    "\"NFS-e %1 (RPS %2) nova.\"};")))
        << g.h.toStdString();
    for (const char* linha : {"  notes nfse rpsfirst\n", "  notes nfse rps r rpsfirst byrps\n",
                              "  notes nfse rps r new \"X210\"\n"}) {
        const RespostaGerada f = gerarResposta(QStringLiteral("answer a\n") + QString::fromUtf8(linha));
        EXPECT_NE(f.codigo, 0) << linha;
        EXPECT_TRUE(f.erro.contains(QStringLiteral("teste.campos:5"))) << linha << f.erro.toStdString();
    }
}

// A note's values read into the answer give its summary the members the rows name, and only those.
TEST(RespostaPropria, ASummaryOfTheValuesTheRowsName) {
    namespace rs = talvex::nfse::respostaPropria;
    using R = talvex::nfse::TNFSeWebserviceResponse;
    using S = talvex::nfse::TNFSeResumoCollectionItem;
    const rs::Valor valores[] = {
        {+[](R& r, S*) { return rs::destino(r.NumeroNota); }, "n", rs::Leitura::texto, "NumeroNota"},
        {+[](R& r, S*) { return rs::destino(r.Link); }, "l", rs::Leitura::texto, "Link"},
        {+[](R& r, S*) { return rs::destino(r.Data); }, "d", rs::Leitura::instante, "Data"},
    };
    const rs::Resposta a{"a", "teste.campos", nullptr, 0,       nullptr, nullptr,
                         0,   valores,        3,       nullptr, nullptr, 0};
    R r;
    r.Resumos().New()->NumeroNota = QStringLiteral("900");
    r.NumeroNota = QStringLiteral("901");
    r.Link = QStringLiteral("https://cidade.example/901");
    r.Data = QDateTime(QDate(2024, 3, 5), QTime(10, 22));
    r.Protocolo = QStringLiteral("P1");
    const S& s = rs::resumoDosValores(r, a);
    ASSERT_EQ(r.Resumos().Count(), 2);
    EXPECT_EQ(&s, r.Resumos()[1]);
    EXPECT_EQ(s.NumeroNota, QStringLiteral("901"));
    EXPECT_EQ(s.Link, r.Link);
    EXPECT_EQ(s.Data, r.Data);
    EXPECT_TRUE(s.Protocolo.isEmpty());
    EXPECT_EQ(r.Resumos()[0]->NumeroNota, QStringLiteral("900"));
}

// A value inside the city's sentence (`| after "MARK"`): the word after the mark, none without the mark or
// with nothing after that word; and one the operation succeeded without (`holds ... alert`): not what it must
// be, it is emptied with an alert, not an error.
TEST(RespostaPropria, AValueInsideASentenceAndOneTheOperationSucceedsWithout) {
    const RespostaGerada g =
        gerarResposta(QString::fromUtf8("answer a TNFSeEmiteResponse\n  NumeroNota = R | after \"Nota:\"\n"
                                        "  holds NumeroNota positive alert \"Não é número: '%1'.\"\n"));
    ASSERT_EQ(g.codigo, 0) << g.erro.toStdString();
    EXPECT_TRUE(g.h.contains(QStringLiteral("\"NumeroNota\", nullptr, false, false, \"Nota:\"}")))
        << g.h.toStdString();
    EXPECT_TRUE(
        g.h.contains(QString::fromUtf8("{0, 0, false, true, nullptr, \"Não é número: '%1'.\", true},")))
        << g.h.toStdString();
    EXPECT_TRUE(gerarResposta(QStringLiteral("answer a\n  NumeroNota = R | after Nota\n"))
                    .erro.contains(QStringLiteral("the mark is a quoted text")));

    namespace rs = talvex::nfse::respostaPropria;
    const std::tuple<const char*, const char*, const char*> marcas[] = {
        {"Sucesso Nota: 12 cod.Autenticação: AB12 fim", "Nota:", "12"},
        {"Sucesso Nota: 12 cod.Autenticação: AB12 fim", "cod.Autenticação:", "AB12"},
        {"Nota:    12   fim", "Nota:", "12"},
        {"Sucesso Nota: 12", "Nota:", ""},
        {"L001", "Nota:", ""},
    };
    for (const auto& [texto, marca, esperado] : marcas)
        EXPECT_EQ(rs::depoisDaMarca(QString::fromUtf8(texto), QString::fromUtf8(marca)),
                  QString::fromUtf8(esperado))
            << texto << " / " << marca;

    using talvex::nfse::TNFSeEmiteResponse;
    const rs::Valor valores[] = {
        {+[](talvex::nfse::TNFSeWebserviceResponse& r, talvex::nfse::TNFSeResumoCollectionItem*) {
             return rs::destino(static_cast<TNFSeEmiteResponse&>(r).NumeroNota);
         },
         "R", rs::Leitura::texto, "NumeroNota", nullptr, false, false, "Nota:"}};
    const rs::Validade validades[] = {{0, 0, false, true, nullptr, "Não é número: '%1'.", true}};
    rs::Resposta a{"a", "teste.campos", nullptr, 0, nullptr, nullptr, 0, valores, 1, nullptr, nullptr, 0};
    a.validades = validades;
    a.nValidades = 1;
    const std::pair<const char*, const char*> numeros[] = {{"12", "12"}, {"1a", ""}, {"0", ""}};
    for (const auto& [numero, lido] : numeros) {
        TNFSeEmiteResponse r;
        r.NumeroNota = QString::fromUtf8(numero);
        EXPECT_TRUE(rs::conferirValidades(r, a)) << numero;
        EXPECT_EQ(r.Erros().Count(), 0) << numero;
        EXPECT_EQ(r.NumeroNota, QString::fromUtf8(lido));
        ASSERT_EQ(r.Alertas().Count(), *lido ? 0 : 1) << numero;
        if (!*lido)
            EXPECT_EQ(r.Alertas()[0]->Descricao,
                      QString::fromUtf8("Não é número: '%1'.").arg(QString::fromUtf8(numero)));
    }
}

// A note found by the verification code the operation asked for (`bycode P`, a download by the code): the
// row written as the notes' last member, after the ones it leaves at their defaults.
TEST(RespostaPropria, ANoteByTheCodeAskedFor) {
    const RespostaGerada g = gerarResposta(QString::fromUtf8(
        "answer a TNFSeConsultaNFSeporRpsResponse\n  notes . number C/N bynumber bycode C/V|D/V\n"));
    ASSERT_EQ(g.codigo, 0) << g.erro.toStdString();
    EXPECT_TRUE(g.h.contains(
        QStringLiteral("true, false, nullptr, nullptr, nullptr, nullptr, false, nullptr, "
                       "nullptr, false, nullptr, nullptr, nullptr, false, nullptr, nullptr, \"C/V|D/V\"};")))
        << g.h.toStdString();
    EXPECT_NE(gerarResposta(QStringLiteral("answer a\n  notes . bycode\n")).codigo, 0);
}

// A city that says its success in either of two words: each code `ok` names is no message and the answer's
// accepted; a code that merely holds one, or the two joined, is a message like any other.
TEST(RespostaPropria, SeveralCodesOfAnAcceptedElement) {
    const RespostaGerada g = gerarResposta(
        QString::fromUtf8("answer a\n  messages Messages?/Message code Id text D ok \"OK|EXITO\"\n"));
    ASSERT_EQ(g.codigo, 0) << g.erro.toStdString();
    EXPECT_TRUE(g.h.contains(QStringLiteral("\"OK|EXITO\""))) << g.h.toStdString();

    namespace rs = talvex::nfse::respostaPropria;
    const rs::Mensagens mensagens[] = {
        {"Messages?/Message", "Id", "D", nullptr, nullptr, false, "OK|EXITO", false, nullptr}};
    const rs::Resposta a{"a", "teste.campos", nullptr, 0,       nullptr, mensagens,
                         1,   nullptr,        0,       nullptr, nullptr, 0};
    const struct {
        const char* xml;
        bool aceita;
        int erros;
    } casos[] = {
        {"<Messages><Message><Id>OK</Id><D>Feito</D></Message></Messages>", true, 0},
        {"<Message><Id> EXITO </Id><D>Cancelada</D></Message>", true, 0},
        {"<Messages><Message><Id>E12</Id><D>Nota inexistente</D></Message>"
         "<Message><Id>EXITO</Id></Message></Messages>",
         true, 1},
        {"<Messages><Message><Id>OKAY</Id><D>x</D></Message></Messages>", false, 1},
        {"<Messages><Message><Id>OK|EXITO</Id><D>x</D></Message></Messages>", false, 1},
        {"<Messages><Message><Id></Id><D>Sem codigo</D></Message></Messages>", false, 1},
        {"<Messages/>", false, 0},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.xml);
        TRUVeXmlDocument doc;
        doc.LoadFromXml(QStringLiteral("<r>%1</r>").arg(QString::fromUtf8(k.xml)));
        EXPECT_EQ(rs::comAceite(doc.Root(), a), k.aceita);
        talvex::nfse::TNFSeCancelaNFSeResponse r;
        rs::lerMensagens(r, doc.Root(), a);
        EXPECT_EQ(r.Erros().Count(), k.erros);
    }
}

// `MEMBER = PATH gives "TEXT"`: a text member the answer fills by holding the element at all (its row
// carries the text); the text is a quoted one.
TEST(RespostaPropria, ATextGivenByAnElementsPresence) {
    const RespostaGerada g =
        gerarResposta(QStringLiteral("answer a\n  Link = Retorno/Nota gives \"dada\"\n"));
    ASSERT_EQ(g.codigo, 0) << g.erro.toStdString();
    EXPECT_TRUE(
        g.h.contains(QStringLiteral("\"Retorno/Nota\", ::talvex::nfse::respostaPropria::Leitura::texto, "
                                    "\"Link\", nullptr, false, false, nullptr, \"dada\"}")))
        << g.h.toStdString();
    EXPECT_TRUE(gerarResposta(QStringLiteral("answer a\n  Link = Retorno/Nota gives dada\n"))
                    .erro.contains(QStringLiteral(":5: the text an element gives is a quoted text")));
}

// A table of codes that are words describes a value as an enumeration's does: the description of the row
// whose code the element holds, none for a code of no row.
TEST(RespostaPropria, AValueDescribedByATableOfWords) {
    const RespostaGerada g =
        gerarResposta(QStringLiteral("answer a\n  DescSituacao = Sit | describe sit\n"
                                     "codes sit text\n  -8 \"EMITIDO\"\n  -2 \"CANCELADO\"\n"));
    ASSERT_EQ(g.codigo, 0) << g.erro.toStdString();
    EXPECT_TRUE(g.h.contains(QStringLiteral("\"DescSituacao\", &codigos::sit}"))) << g.h.toStdString();

    namespace lt = talvex::nfse::leiaute;
    const lt::Codigo linhas[] = {{0, "-8", "EMITIDO", lt::Codigo::Ambos},
                                 {1, "-2", "CANCELADO", lt::Codigo::Ambos}};
    const lt::TabelaCodigos t{"t", "t.campos", 1, &typeid(int), linhas, 2, true};
    const std::pair<const char*, const char*> casos[] = {
        {"-8", "EMITIDO"}, {"-2", "CANCELADO"}, {"8", ""}, {"", ""}};
    for (const auto& [codigo, descricao] : casos)
        EXPECT_EQ(talvex::nfse::respostaPropria::descricaoDoCodigo(t, QString::fromUtf8(codigo)),
                  QString::fromUtf8(descricao))
            << codigo;
}

// `each NAME [in P]`: every note read by another answer's rows into the response itself. Each note stands
// alone: what the note before gave is emptied, the requirements weigh that note only (one refused gives its
// error and no summary, the next is read all the same), and a value that refuses the answer stops the rest.
TEST(RespostaPropria, EachNotesValuesIntoTheAnswerWithItsOwnRequirements) {
    const RespostaGerada g =
        gerarResposta(QString::fromUtf8("answer nota\n  NumeroNota = n\n  Protocolo = p\n"
                                        "answer notas\n  notes nfse rps r/n each nota in nf\n"));
    ASSERT_EQ(g.codigo, 0) << g.erro.toStdString();
    EXPECT_TRUE(g.h.contains(QStringLiteral("nullptr, &nota, \"nf\"};"))) << g.h.toStdString();
    for (const char* f :
         {"answer notas\n  notes nfse each nota\nanswer nota\n  NumeroNota = n\n",
          "answer nota\n  NumeroNota = n\nanswer notas\n  notes nfse each nota\n    Link = l\n",
          "answer notas\n  notes nfse each\n"}) {
        const RespostaGerada m = gerarResposta(QString::fromUtf8(f));
        EXPECT_NE(m.codigo, 0) << f;
        EXPECT_TRUE(m.erro.contains(QStringLiteral("teste.campos:"))) << f << m.erro.toStdString();
    }

    namespace rs = talvex::nfse::respostaPropria;
    using R = talvex::nfse::TNFSeWebserviceResponse;
    using S = talvex::nfse::TNFSeResumoCollectionItem;
    const rs::Valor valores[] = {
        {+[](R& r, S*) { return rs::destino(r.NumeroNota); }, "n", rs::Leitura::texto, "NumeroNota"},
        {+[](R& r, S*) { return rs::destino(r.Protocolo); }, "p", rs::Leitura::texto, "Protocolo"},
        {+[](R& r, S*) { return rs::destino(r.Link); }, "l", rs::Leitura::texto, "Link"},
    };
    const int numero[] = {0};
    const rs::Exigencia exigencias[] = {{numero, 1, false, nullptr, true, "X203", "Sem número.", 1, true}};
    const rs::Resposta a{"a", "teste.campos", nullptr, 0,       nullptr,    nullptr,
                         0,   valores,        3,       nullptr, exigencias, 1};
    R r;
    // The provider's reading: each text where it stands; "x" in a value cannot be read.
    const rs::LeitorDeValores ler = [&r](const TRUVeXmlNode* no, const rs::Valor* v, int k) {
        for (int i = 0; i < k; ++i)
            if (const TRUVeXmlNode* e = rs::caminho(no, v[i].caminho)) {
                if (talvex::dfe::textoDe(e) == QLatin1String("x"))
                    return false;
                *v[i].destino(r, nullptr).texto = talvex::dfe::textoDe(e);
            }
        return true;
    };
    TRUVeXmlDocument doc;
    doc.LoadFromXml(QStringLiteral("<r><nf><n>901</n><p>A1</p><l>http://n/901</l></nf><nf><p>A2</p></nf>"
                                   "<nf><n>903</n></nf><nf><n>x</n></nf></r>")
                        .toUtf8());
    const std::vector<const TRUVeXmlNode*> nfs = talvex::dfe::filhos(doc.Root(), "nf");
    ASSERT_EQ(nfs.size(), 4u);
    EXPECT_EQ(rs::lerNota(r, a, nfs[0], ler), rs::NotaLida::resumida);
    EXPECT_EQ(rs::lerNota(r, a, nfs[1], ler), rs::NotaLida::recusada);
    ASSERT_EQ(r.Erros().Count(), 1);
    EXPECT_EQ(r.Erros()[0]->Codigo, QStringLiteral("X203"));
    EXPECT_TRUE(r.Protocolo.isEmpty());
    EXPECT_EQ(rs::lerNota(r, a, nfs[2], ler), rs::NotaLida::resumida);
    ASSERT_EQ(r.Resumos().Count(), 2);
    EXPECT_EQ(r.Resumos()[0]->Link, QStringLiteral("http://n/901"));
    EXPECT_EQ(r.Resumos()[1]->NumeroNota, QStringLiteral("903"));
    // Nothing of the first note stays with the third.
    EXPECT_TRUE(r.Resumos()[1]->Link.isEmpty());
    EXPECT_TRUE(r.Resumos()[1]->Protocolo.isEmpty());
    EXPECT_EQ(rs::lerNota(r, a, nfs[3], ler), rs::NotaLida::parada);
    EXPECT_EQ(r.Resumos().Count(), 2);
}

// `loose NOTES in P empty "DOC" "CODE" "TEXT"`: an answer's loose values complete the document of the note
// they answer (the RPS sent), an empty document for a note the list lacks (a new note, its alert), and a note
// with no document to complete is that error, no alert.
TEST(RespostaPropria, LooseValuesCompleteTheDocumentOfTheirNote) {
    const RespostaGerada g = gerarResposta(
        QString::fromUtf8("answer notas\n  notes nfse rps rps/n new \"X210\" \"NFS-e %1 nova.\"\n"
                          "answer c\n  NumeroNota = n\n  loose notas in nf empty \"<nfse><nf/></nfse>\" "
                          "\"X203\" \"Sem %1.\"\n"));
    ASSERT_EQ(g.codigo, 0) << g.erro.toStdString();
    EXPECT_TRUE(g.h.contains(
        QStringLiteral("c_solta{&notas_notas, &c, \"nf\", \"<nfse><nf/></nfse>\", \"X203\", \"Sem %1.\"};")))
        << g.h.toStdString();
    for (const char* f : {"answer c\n  NumeroNota = n\n  loose notas in nf empty \"<a/>\" \"X\" \"t\"\n"
                          "answer notas\n  notes nfse\n",
                          "answer notas\n  Link = l\nanswer c\n  NumeroNota = n\n"
                          "  loose notas in nf empty \"<a/>\" \"X\" \"t\"\n",
                          "answer notas\n  notes nfse\nanswer c\n  NumeroNota = n\n  loose notas in nf\n"}) {
        const RespostaGerada m = gerarResposta(QString::fromUtf8(f));
        EXPECT_NE(m.codigo, 0) << f;
        EXPECT_TRUE(m.erro.contains(QStringLiteral("teste.campos:"))) << f << m.erro.toStdString();
    }

    namespace rs = talvex::nfse::respostaPropria;
    using R = talvex::nfse::TNFSeWebserviceResponse;
    using S = talvex::nfse::TNFSeResumoCollectionItem;
    const rs::Valor valores[] = {
        {+[](R& r, S*) { return rs::destino(r.NumeroNota); }, "numero", rs::Leitura::texto, "NumeroNota"}};
    const rs::Resposta a{"a", "teste.campos", nullptr, 0,       nullptr, nullptr,
                         0,   valores,        1,       nullptr, nullptr, 0};
    rs::Notas d{};
    d.rps = "rps/n";
    d.novaCodigo = "X210";
    d.novaTexto = "NFS-e %1 nova.";
    const rs::Solta solta{&d, &a, "nf", "<nfse><nf/></nfse>", "X203", "Sem %1."};
    TRUVeNFSeX componente;
    talvex::nfse::TNotasFiscais notas(&componente);
    talvex::nfse::TNotaFiscal* enviada = notas.New();
    enviada->NFSe().IdentificacaoRps.Numero = QStringLiteral("15");
    enviada->XmlRps = QStringLiteral("<nfse><nf><v>1</v></nf></nfse>");
    notas.New()->NFSe().IdentificacaoRps.Numero = QStringLiteral("16");
    struct Caso {
        const char* rps;
        const char* xml;
        talvex::nfse::TNotaFiscal* nota;
        const char* erro;
        const char* alerta;
    };
    const Caso casos[] = {
        {"15", "<nfse><nf><v>1</v><numero>901</numero></nf></nfse>", enviada, "", ""},
        {"99", "<nfse><nf><numero>901</numero></nf></nfse>", nullptr, "", "NFS-e 901 nova."},
        {"16", "", notas[1], "Sem 901.", ""},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.rps);
        R r;
        r.NumeroNota = QStringLiteral("901");
        TRUVeXmlDocument doc;
        doc.LoadFromXml(QStringLiteral("<r><rps><n>%1</n></rps></r>").arg(QString::fromUtf8(k.rps)).toUtf8());
        talvex::nfse::TNotaFiscal* nota = enviada;
        const QString xml = rs::documentoSolto(r, notas, solta, doc.Root(), nullptr, nota);
        EXPECT_EQ(nota, k.nota);
        EXPECT_EQ(xml.contains(QStringLiteral("<?xml")) ? xml.mid(xml.indexOf(QStringLiteral("?>")) + 2)
                                                        : xml,
                  QString::fromUtf8(k.xml));
        EXPECT_EQ(r.Erros().Count() ? r.Erros()[0]->Descricao : QString(), QString::fromUtf8(k.erro));
        EXPECT_EQ(r.Alertas().Count() ? r.Alertas()[0]->Descricao : QString(), QString::fromUtf8(k.alerta));
    }
}

// A message's code and text given as attributes (`@code|code`: the attribute, else the element of that
// name); a rule weighs an attribute as it weighs an element.
TEST(RespostaPropria, AMessagesValuesGivenAsAttributes) {
    const RespostaGerada g = gerarResposta(QStringLiteral(
        "answer a\n  messages n?/m code @code|code text @message|message skip /n?/m@sit \"200\"\n"));
    ASSERT_EQ(g.codigo, 0) << g.erro.toStdString();
    EXPECT_TRUE(g.h.contains(QStringLiteral("\"@code|code\", \"@message|message\""))) << g.h.toStdString();

    namespace rs = talvex::nfse::respostaPropria;
    const rs::Regra regras[] = {{rs::Classe::nenhuma, "/n?/m@sit", "200"}};
    rs::Mensagens m{"n?/m", "@code|code", "@message|message", "x@y", nullptr, false, nullptr, false, nullptr};
    m.regras = regras;
    m.nRegras = 1;
    const rs::Resposta a{"a", "teste.campos", nullptr, 0, nullptr, &m, 1, nullptr, 0, nullptr, nullptr, 0};
    const struct {
        const char* xml;
        const char* erros; // code=text;... as read
    } casos[] = {
        {"<n><m code=' E1 ' message='Falhou'/></n>", "E1=Falhou;"},
        {"<m code='E2'><message>Por elemento</message></m>", "E2=Por elemento;"},
        {"<n><m code='' message=''><code>E3</code><message>Vazios</message></m></n>", "E3=Vazios;"},
        {"<n><m><x y=' Corrija '/></m><m code='E4'/></n>", "E4=;"},
        {"<n><m sit='200' code='E5' message='Aceita'/></n>", ""},
        {"<n><m sit='201' code='E6' message='Recusada'/></n>", "E6=Recusada;"},
        {"<n><m code='E7' message='Fora'/></n><m code='E8' message='Raiz'/>", "E7=Fora;"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.xml);
        TRUVeXmlDocument doc;
        doc.LoadFromXml(QStringLiteral("<r>%1</r>").arg(QString::fromUtf8(k.xml)));
        talvex::nfse::TNFSeCancelaNFSeResponse r;
        rs::lerMensagens(r, doc.Root(), a);
        QString lidos;
        for (int i = 0; i < r.Erros().Count(); ++i)
            lidos += r.Erros()[i]->Codigo + QLatin1Char('=') + r.Erros()[i]->Descricao + QLatin1Char(';');
        EXPECT_EQ(lidos, QString::fromUtf8(k.erros));
    }
    // The correction an attribute below the message gives.
    TRUVeXmlDocument doc;
    doc.LoadFromXml(QStringLiteral("<r><m code='E9'><x y=' Corrija '/></m></r>"));
    talvex::nfse::TNFSeCancelaNFSeResponse r;
    rs::lerMensagens(r, doc.Root(), a);
    ASSERT_EQ(r.Erros().Count(), 1);
    EXPECT_EQ(r.Erros()[0]->Correcao, QStringLiteral("Corrija"));
}

// A value row's text for a missing element (`else "TEXT"`, after `describe` also for a code the table lacks)
// and a value read only in one state of the answer (`when P = "TEXT"`): written as the row's last members,
// after the ones they leave at their defaults; misplaced, the build stops at the line.
TEST(RespostaPropria, AValueOfOneStateAndTheTextOfAMissingOne) {
    const RespostaGerada g =
        gerarResposta(QString::fromUtf8("answer a TNFSeConsultaNFSeporRpsResponse\n"
                                        "  DescSituacao = E | describe sit else \"Não encontrada\"\n"
                                        "  CodigoVerificacao = C else \"\"\n"
                                        "  Cancelamento().Motivo = E gives \"Cancelada\" when E = \"C\"\n"
                                        "  Cancelamento().DataHora = D | brasileira strict when E = \"C\"\n"
                                        "codes sit text\n  S \"Autorizada\"\n"));
    ASSERT_EQ(g.codigo, 0) << g.erro.toStdString();
    for (const char* linha :
         {"\"DescSituacao\", &codigos::sit, false, false, nullptr, nullptr, \"Não encontrada\", nullptr, "
          "nullptr}",
          "\"CodigoVerificacao\", nullptr, false, false, nullptr, nullptr, \"\", nullptr, nullptr}",
          "\"Cancelamento().Motivo\", nullptr, false, false, nullptr, \"Cancelada\", nullptr, \"E\", \"C\"}",
          "Leitura::dataBrasileira, \"Cancelamento().DataHora\", nullptr, true, false, nullptr, nullptr, "
          "nullptr, \"E\", \"C\"}"})
        EXPECT_TRUE(g.h.contains(QString::fromUtf8(linha))) << linha << "\n" << g.h.toStdString();
    for (const char* linha : {"  Data = D | brasileira else \"x\"\n", "  Link = L else x\n",
                              "  Link = L when E = C\n", "  Link = L@href\n"})
        EXPECT_NE(gerarResposta(QStringLiteral("answer a\n") + QString::fromUtf8(linha)).codigo, 0) << linha;
}

// A value read only while another element of the answer holds a text (`when P = "TEXT"`, a cancelled note's
// day and reason), the element a level below where the values stand too; a malformed one stops the build
// naming its line.
TEST(RespostaPropria, AValueReadOnlyWhileAnElementHoldsAText) {
    const RespostaGerada g = gerarResposta(QString::fromUtf8(
        "answer a TNFSeConsultaNFSeporRpsResponse\n"
        "  Cancelamento().DataHora = data_canc | brasileira strict  when cancelada = \"S\"\n"
        "  Cancelamento().Motivo = motivo_canc  when nf/cancelada = \"S\"\n"));
    ASSERT_EQ(g.codigo, 0) << g.erro.toStdString();
    for (const char* e :
         {"\"data_canc\", ::talvex::nfse::respostaPropria::Leitura::dataBrasileira, "
          "\"Cancelamento().DataHora\", nullptr, true, false, nullptr, nullptr, nullptr, \"cancelada\", "
          "\"S\"}",
          "\"motivo_canc\", ::talvex::nfse::respostaPropria::Leitura::texto, "
          "\"Cancelamento().Motivo\", nullptr, false, false, nullptr, nullptr, nullptr, \"nf/cancelada\", "
          "\"S\"}"})
        EXPECT_TRUE(g.h.contains(QString::fromUtf8(e))) << e << "\n" << g.h.toStdString();
    for (const char* linha : {"  Protocolo = p  when c\n", "  Protocolo = p  when c = S\n",
                              "  Protocolo = p  when c = \"S\" x\n", "  Protocolo = p  when a b = \"S\"\n"}) {
        const RespostaGerada f = gerarResposta(QStringLiteral("answer a\n") + QString::fromUtf8(linha));
        EXPECT_NE(f.codigo, 0) << linha;
        EXPECT_TRUE(f.erro.contains(QStringLiteral("teste.campos:5"))) << linha << f.erro.toStdString();
    }
}

// `MEMBER = PATH asked "CODE" "TEXT"`: a value that must be the one the operation asked for (a batch's
// number): an answer giving another is that error, its texts named; one giving none, or a request without
// one, is no error. Only a value of the answer carries it.
TEST(RespostaPropria, AValueOtherThanTheOneAsked) {
    const RespostaGerada g = gerarResposta(
        QString::fromUtf8("answer a\n  NumeroLote = Lote asked \"X204\" \"Lote %1, não %2.\"\n"));
    ASSERT_EQ(g.codigo, 0) << g.erro.toStdString();
    EXPECT_TRUE(g.h.contains(QString::fromUtf8("\"Lote\", ::talvex::nfse::respostaPropria::Leitura::texto, "
                                               "\"NumeroLote\", nullptr, false, false, nullptr, nullptr, "
                                               "nullptr, nullptr, nullptr, \"X204\", \"Lote %1, não %2.\"}")))
        << g.h.toStdString();
    const std::pair<const char*, const char*> malformados[] = {
        {"answer a\n  NumeroLote = Lote asked X204 \"T\"\n", ":5: the code of a value other than the one"},
        {"answer a\n  notes Nota\n    NumeroNota = N asked \"X1\" \"T\"\n", ":6: `asked` weighs a value"},
    };
    for (const auto& [texto, erro] : malformados)
        EXPECT_TRUE(gerarResposta(QString::fromUtf8(texto)).erro.contains(QString::fromUtf8(erro)))
            << texto << gerarResposta(QString::fromUtf8(texto)).erro.toStdString();

    namespace rs = talvex::nfse::respostaPropria;
    rs::Valor valor{+[](talvex::nfse::TNFSeWebserviceResponse& r, talvex::nfse::TNFSeResumoCollectionItem*) {
                        return rs::destino(r.NumeroLote);
                    },
                    "Retorno/Lote|Lote", rs::Leitura::texto, "NumeroLote"};
    valor.pedidoCodigo = "X204";
    valor.pedidoTexto = "Lote %1, não %2; consulte o %2.";
    const rs::Resposta a{"a", "teste.campos", nullptr, 0,       nullptr, nullptr,
                         0,   &valor,         1,       nullptr, nullptr, 0};
    struct Caso {
        const char* pedido;
        const char* resposta;
        const char* erro; // null: none
    };
    const Caso casos[] = {
        {"12", "<r><Lote>12</Lote></r>", nullptr},
        {" 12 ", "<r><Retorno><Lote> 12 </Lote></Retorno></r>", nullptr},
        {"12", "<r><Lote>99</Lote></r>", "Lote 99, não 12; consulte o 12."},
        {"12", "<r><Retorno><Lote></Lote></Retorno><Lote>99</Lote></r>", "Lote 99, não 12; consulte o 12."},
        {"12", "<r><Lote/></r>", nullptr},
        {"12", "<r/>", nullptr},
        {"", "<r><Lote>99</Lote></r>", nullptr},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.resposta);
        TRUVeXmlDocument doc;
        doc.LoadFromXml(QString::fromUtf8(k.resposta));
        talvex::nfse::TNFSeConsultaLoteRpsResponse r;
        r.NumeroLote = QString::fromUtf8(k.pedido);
        EXPECT_EQ(rs::conferirPedidos(r, a, doc.Root()), !k.erro);
        ASSERT_EQ(r.Erros().Count(), k.erro ? 1 : 0);
        if (k.erro) {
            EXPECT_EQ(r.Erros()[0]->Codigo, "X204");
            EXPECT_EQ(r.Erros()[0]->Descricao, QString::fromUtf8(k.erro));
        }
        EXPECT_EQ(r.NumeroLote, QString::fromUtf8(k.pedido));
    }
}
