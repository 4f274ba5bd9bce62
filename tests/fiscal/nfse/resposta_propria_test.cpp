// The answers of an own layout as rows of its .campos file: a sound answer becomes the reader's description
// (its lists, their paths and flags, the members it fills, what it must hold); a malformed one stops the
// build naming its line and writes no header.
#include "gerador_script.h"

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
// were: `coded` (a message without a code is none), `sole` (the one note sent, whatever its number) and
// `wrap`.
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
                                        "  Protocolo = p\n"));
    ASSERT_EQ(g.codigo, 0) << g.erro.toStdString();
    const char* esperado[] = {
        // "coded" comes after "oktext": the texts default to none before it.
        "{\"nota|.\", \"c\", \"t\", nullptr, nullptr, false, \"1\", false, nullptr, nullptr, true},",
        "a_notas{\".\", nullptr, \"n\", nullptr, 0, false, false, false, false, true, false, true};",
        "{\"nota\", \"c\", \"t\", nullptr, nullptr, false, nullptr, false, nullptr},",
        "b_notas{\"nota\", nullptr, \"n\", nullptr, 0, false, false, false, false, true, false};",
        // The element put around an answer of elements side by side.
        "c_valores, 1, nullptr, nullptr, 0, \"item\"};",
    };
    for (const char* e : esperado)
        EXPECT_TRUE(g.h.contains(QString::fromUtf8(e))) << e << "\n" << g.h.toStdString();
}
