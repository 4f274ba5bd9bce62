// eISS: the "NotaFiscal" document written from a note and read back; the token for the access key and the
// Base64 batch under it, against the simulated service of the fixture's rotas.ini.

#include "provedor_municipal_fixture.h"

#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/providers/proprio/nfse_provider_eiss.h"

#include <QFile>

using namespace talvex::nfse;
using namespace talvex::nfse::teste;
using namespace RUVeNFSeXConversao;
namespace pv = talvex::nfse::providers;

namespace {

// Has to equal the token the simulated service hands out, since the tests compare the two.
const QString kTokenEiss = QStringLiteral("tk-eISS-7f3a9c");
// The quote and the backslash force the request's JSON to escape the key. The searches for a
// leaked key look only for "secreta-91", the tail that reads the same escaped or not.
const QString kChaveEiss = QStringLiteral("ch\"ave\\secreta-91");

// Header names are compared without regard to case, as HTTP treats them. The marker returned for a
// missing header keeps it apart from one sent with an empty value.
std::string cabecalhoEiss(const talvex::test::NFSeRequisicao& q, const char* nome) {
    for (const auto& [k, v] : q.headers)
        if (QString::fromStdString(k).compare(QLatin1String(nome), Qt::CaseInsensitive) == 0)
            return v;
    return "<ausente>";
}

} // namespace

// Sets the key and the CNPJ that the token request carries and mounts the provider. No token is
// requested here: a test that sends a batch calls GerarToken first, and the batch test uses its
// absence to check the refusal.
class CidadeEiss : public CidadeDoProvedor {
protected:
    void SetUp() override {
        CidadeDoProvedor::SetUp();
        TConfiguracoesNFSe& c = nfse->Configuracoes();
        c.Geral().Emitente.WSChaveAcesso = kChaveEiss;
        c.Geral().Emitente.CNPJ = QStringLiteral("11222333000181");
        prov = montar<pv::TRUVeNFSeProvidereISS>(QStringLiteral("TRUVeNFSeProvidereISS"), QString());
        arquivoNota = arquivo(QStringLiteral("nota.json"));
    }
    // Trimmed so that a line break at the end of the file doesn't count in comparisons with a
    // generated document.
    QString texto(const QString& nome) const {
        QFile f(arquivo(nome));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nome.toStdString();
        return QString::fromUtf8(f.readAll()).trimmed();
    }
    // Taken before and after a call, the count shows how many requests the call made, or that it
    // made none.
    size_t pedidos() const { return sim->requisicoes().size(); }
    std::shared_ptr<pv::TRUVeNFSeProvidereISS> prov;
};

// The fixture's document read and written again is the same text: every key through the one table.
TEST_F(CidadeEiss, TheDocumentRoundTrip) {
    TNotaFiscal& n = carregar();
    const TNFSe& x = n.NFSe();
    EXPECT_EQ(x.tpXML, TtpXML::txmlRPS);
    EXPECT_EQ(x.IdentificacaoRps.Numero, "77");
    EXPECT_EQ(x.DataEmissao.date(), QDate(2024, 3, 5));
    EXPECT_EQ(x.Servico.Tributacao, TTributacao::ttTributavel);
    EXPECT_EQ(x.Tomador.IdentificacaoTomador.Tipo, TTipoPessoa::tpPJforaMunicipio);
    EXPECT_EQ(x.Tomador.Endereco.CEP, "20040002");
    ASSERT_EQ(x.Servico.ItemServico.Count(), 1);
    EXPECT_DOUBLE_EQ(x.Servico.ItemServico[0]->ValorTotal, 1500.5);
    // Comparing the whole text also fixes the order of the keys and the format of numbers and
    // dates, which the single values above don't.
    EXPECT_EQ(n.GerarXML().trimmed(), texto(QStringLiteral("nota.json")));
}

// The writer's cases, each on the fixture's note.
TEST_F(CidadeEiss, TheWritersCases) {
    struct Caso {
        const char* nome;
        std::function<void(TNFSe&)> mudar;
        QStringList tem;
    };
    // A date that isn't set is written as 30/12/1899, with month 12 and year 1899. The CEP is a
    // JSON number, so "01310-100" becomes 1310100 without its leading zero. Folding turns "ã" into
    // "a" but "º" into a space, hence the two spaces in "N  5". In the escapes case the input has
    // a real tab and the output a backslash and a "t", while the slash stays as it is.
    const Caso casos[] = {
        {"no items", [](TNFSe& x) { x.Servico.ItemServico.Clear(); }, {R"("Itens":[]})"}},
        {"zero date",
         [](TNFSe& x) { x.DataEmissao = QDateTime(); },
         {R"("MesPrestacao":12,"AnoPrestacao":1899,)", R"("Vencimento":"30/12/1899")"}},
        {"punctuated CEP: its digits, not a zero",
         [](TNFSe& x) { x.Tomador.Endereco.CEP = QStringLiteral("01310-100"); },
         {R"("Cep":1310100,)"}},
        {"CEP digits",
         [](TNFSe& x) { x.Tomador.Endereco.CEP = QStringLiteral("01310100"); },
         {R"("Cep":1310100,)"}},
        {"same city",
         [](TNFSe& x) { x.Tomador.Endereco.CodigoMunicipio = QStringLiteral("3550308"); },
         {R"("ForaDoMunicipio":false)"}},
        {"other city",
         [](TNFSe& x) { x.Tomador.Endereco.CodigoMunicipio = QStringLiteral("3304557"); },
         {R"("ForaDoMunicipio":true)"}},
        {"natural person",
         [](TNFSe& x) { x.Tomador.IdentificacaoTomador.Tipo = TTipoPessoa::tpPF; },
         {R"("Documento":{"Tipo":"1",)"}},
        {"abroad",
         [](TNFSe& x) { x.Tomador.IdentificacaoTomador.Tipo = TTipoPessoa::tpPJforaPais; },
         {R"("Documento":{"Tipo":"3",)"}},
        {"same-city company",
         [](TNFSe& x) { x.Tomador.IdentificacaoTomador.Tipo = TTipoPessoa::tpPJdoMunicipio; },
         {R"("Documento":{"Tipo":"2",)"}},
        {"folding",
         [](TNFSe& x) { x.Tomador.Endereco.Bairro = QStringLiteral("São Paulo Nº 5"); },
         {R"("Bairro":"Sao Paulo N  5")"}},
        {"escapes",
         [](TNFSe& x) { x.OutrasInformacoes = QStringLiteral("a\"b\\c\td/e"); },
         {R"("Observacoes":"a\"b\\c\td/e")"}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        TNotaFiscal& n = carregar();
        k.mudar(n.NFSe());
        const QString json = n.GerarXML();
        for (const QString& t : k.tem)
            EXPECT_TRUE(json.contains(t)) << t.toStdString() << "\n" << json.toStdString();
        // Holds for the whole document and not just the changed field: accents anywhere in the
        // note must have been folded away.
        for (const QChar c : json)
            ASSERT_LT(c.unicode(), 0x7F) << json.toStdString();
    }
}

// The stored JSON note of the other cities is still read.
TEST_F(CidadeEiss, TheJsonNoteIsRead) {
    // Loading adds to the list, so it is emptied first to make index 0 the note just read.
    nfse->NotasFiscais().Clear();
    ASSERT_TRUE(nfse->NotasFiscais().LoadFromString(
        QStringLiteral(R"({"DadosNfse":{"NumeroNfse":"321","CodigoValidacao":"AB-9",)"
                       R"("Rps":{"Numero":"77","Serie":"1"}}})")));
    const TNFSe& x = nfse->NotasFiscais()[0]->NFSe();
    EXPECT_EQ(x.tpXML, TtpXML::txmlNFSe);
    EXPECT_EQ(x.Numero, "321");
    EXPECT_EQ(x.IdentificacaoRps.Numero, "77");

    // The city's own document whose text names the other shape's key is still the city's document.
    nfse->NotasFiscais().Clear();
    ASSERT_TRUE(nfse->NotasFiscais().LoadFromString(
        texto(QStringLiteral("nota.json"))
            .replace(QStringLiteral("\"Pedido 7\""), QStringLiteral("\"Pedido 7, DadosNota\""))));
    const TNFSe& e = nfse->NotasFiscais()[0]->NFSe();
    EXPECT_EQ(e.tpXML, TtpXML::txmlRPS);
    EXPECT_EQ(e.IdentificacaoRps.Numero, "77");
    // Also confirms that the replacement took place: had the fixture not contained "Pedido 7", the
    // document would have been loaded unchanged.
    EXPECT_EQ(e.OutrasInformacoes, "Pedido 7, DadosNota");
}

// The token request: the access key's JSON body, escaped as JSON asks, never in a saved file or the log.
TEST_F(CidadeEiss, TheTokenRequest) {
    nfse->GerarToken();
    TNFSeGerarTokenResponse& r = nfse->WebService().GerarToken();
    ASSERT_EQ(r.Token, kTokenEiss) << textos(r.Erros());
    EXPECT_TRUE(r.Sucesso);
    const auto q = aceita(QStringLiteral("GerarToken"));
    EXPECT_EQ(q.method, "POST");
    EXPECT_TRUE(q.path.ends_with("/Api/Integracao/Token")) << q.path;
    // The exact body shows the quote and the backslash of the key each preceded by a backslash,
    // and the CNPJ set in SetUp.
    EXPECT_EQ(q.body,
              R"({"AccessKey":"ch\"ave\\secreta-91","Documento":"11222333000181","CodigoCidade":"9999999"})");
    EXPECT_EQ(cabecalhoEiss(q, "Authorization"), "<ausente>");
    QStringList vistos{r.EnvelopeEnvio};
    vistos << log;
    for (const QString& v : vistos)
        EXPECT_FALSE(v.contains(QStringLiteral("secreta-91")) || v.contains(kTokenEiss)) << v.toStdString();
    for (const QByteArray& a : arquivos())
        EXPECT_FALSE(a.contains("secreta-91") || a.contains(kTokenEiss.toUtf8())) << a.toStdString();
}

// Token answers: bare text is the token; a web page, a text of several words or a "message" are errors and
// leave no token.
TEST_F(CidadeEiss, TheTokenAnswers) {
    struct Caso {
        const char* nome;
        std::string corpo;
        const char* tipo;
        QString token;
        QStringList erros;
        QString trecho;
    };
    // Bare text is trimmed at both ends. The web page contains the word "Bearer" and must still be
    // refused, and the truncated JSON must not pass for a bare token.
    const Caso casos[] = {
        {"bare text", "  abc.DEF-123_x \r\n", "text/plain", QStringLiteral("abc.DEF-123_x"), {}, {}},
        {"web page",
         "<html><body>Bearer manutenção</body></html>",
         "text/html",
         {},
         {"X999"},
         QStringLiteral("<html>")},
        {"message",
         R"({"message":"Chave de acesso não encontrada."})",
         "application/json",
         {},
         {"X999"},
         QStringLiteral("Chave de acesso não encontrada.")},
        {"truncated JSON", R"({"message":"Cha)", "application/json", {}, {"X999"}, {}},
        {"empty", "", "text/plain", {}, {"X999"}, QStringLiteral("vazio")},
    };
    TNFSeGerarTokenResponse& r = nfse->WebService().GerarToken();
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        responderCom(QStringLiteral("GerarToken"), k.corpo, 200, k.tipo);
        nfse->GerarToken();
        // The first case leaves a token in this same response, so the empty value expected from
        // the later ones also shows that a failed request clears the previous token.
        EXPECT_EQ(r.Token, k.token);
        EXPECT_EQ(codigos(r.Erros()), k.erros) << textos(r.Erros());
        EXPECT_EQ(r.Sucesso, k.erros.isEmpty());
        if (!k.trecho.isEmpty())
            EXPECT_NE(textos(r.Erros()).find(k.trecho.toStdString()), std::string::npos) << textos(r.Erros());
    }
}

// Without a token nothing is built or sent; with one, two RPS go as the Base64 of the exact batch under
// "Bearer " + the token, and the emission's success stands with the query after sending asked for.
TEST_F(CidadeEiss, TheBatch) {
    TNotaFiscal& a = carregar();
    const QString doc = a.GerarXML().trimmed();
    // Loading the file again adds a second note, reached at index 1; with the RPS number 78 the
    // two documents can be told apart in the batch.
    ASSERT_TRUE(nfse->NotasFiscais().LoadFromFile(arquivo(QStringLiteral("nota.json"))));
    TNFSe& b = nfse->NotasFiscais()[1]->NFSe();
    b.IdentificacaoRps.Numero = QStringLiteral("78");
    const QString doc2 = nfse->NotasFiscais()[1]->GerarXML().trimmed();
    TNFSeEmiteResponse& e = nfse->WebService().Emite();

    size_t antes = pedidos();
    nfse->Emitir(QStringLiteral("5"), TmodoEnvio::meLoteAssincrono, false);
    EXPECT_EQ(pedidos(), antes);
    // Asserted, not just expected, because the next line reads the first error.
    ASSERT_EQ(codigos(e.Erros()), QStringList{QStringLiteral("X006")});
    EXPECT_TRUE(e.Erros()[0]->Descricao.contains(QStringLiteral("GerarToken")));

    nfse->GerarToken();
    ASSERT_EQ(nfse->WebService().GerarToken().Token, kTokenEiss);
    nfse->Configuracoes().Geral().ConsultaLoteAposEnvio = true;
    // Counted again because GerarToken has made a request of its own; the difference of one below
    // is then the sending alone, although the query after sending is switched on.
    antes = pedidos();
    nfse->Emitir(QStringLiteral("5"), TmodoEnvio::meLoteAssincrono, false);
    EXPECT_TRUE(e.Sucesso) << textos(e.Erros());
    EXPECT_EQ(e.Erros().Count(), 0);
    EXPECT_EQ(pedidos(), antes + 1) << "no query of the batch";
    const auto q = aceita(QStringLiteral("Recepcionar"));
    EXPECT_TRUE(q.path.ends_with("/Api/Importacao/NotaFiscal/Prestador")) << q.path;
    EXPECT_EQ(q.authorization, "Bearer " + kTokenEiss.toStdString());
    EXPECT_EQ(cabecalhoEiss(q, "Accept"), "*/*");
    // The entire body is Base64. Decoded, it must be the two documents exactly as GerarXML gives
    // them, in list order, joined by a comma inside "Notas" with no added space.
    EXPECT_EQ(QByteArray::fromBase64(QByteArray::fromStdString(q.body)).toStdString(),
              (QStringLiteral("{\"Notas\":[") + doc + QLatin1Char(',') + doc2 + QStringLiteral("]}"))
                  .toStdString());
    EXPECT_TRUE(doc2.contains(QStringLiteral("\"Correlacao\":\"78\"")));
    for (const QByteArray& f : arquivos())
        EXPECT_FALSE(f.contains(kTokenEiss.toUtf8())) << f.toStdString();
}

// The emission's answers.
TEST_F(CidadeEiss, TheBatchAnswers) {
    carregar();
    // Without the token each case would end in X006 before sending, and the answer under test
    // would not be read.
    nfse->GerarToken();
    struct Caso {
        const char* nome;
        std::string corpo;
        QStringList erros;
    };
    // Success takes either a list with an object in it or a "message" that is empty; a message
    // with text is an error. The "repaired brace" answer has a stray quote between its last two
    // braces and must still end as an error.
    const Caso casos[] = {
        {"empty message", R"({"message":""})", {}},
        {"array", R"([{"Id":1}])", {}},
        {"message", R"({"message":"Prestador não autorizado."})", {"X999"}},
        {"repaired brace", R"({"message":"Erro","d":{"a":"b"}"})", {"X999"}},
        {"web page", "<html>Erro 502</html>", {"X999"}},
        {"empty", "", {"X999"}},
    };
    TNFSeEmiteResponse& e = nfse->WebService().Emite();
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        // The web page and the empty body are also announced as JSON, so the outcome has to come
        // from the content and not from the declared type.
        responderCom(QStringLiteral("Recepcionar"), k.corpo, 200, "application/json");
        nfse->Emitir(QStringLiteral("6"), TmodoEnvio::meLoteAssincrono, false);
        EXPECT_EQ(codigos(e.Erros()), k.erros) << textos(e.Erros());
        EXPECT_EQ(e.Sucesso, k.erros.isEmpty());
    }
}

// An answer that confirms no receipt (an empty list, an object without the city's message, a broken list)
// is no success: the batch is not taken as received.
TEST_F(CidadeEiss, AnAnswerThatConfirmsNothingIsNoSuccess) {
    carregar();
    nfse->GerarToken();
    TNFSeEmiteResponse& e = nfse->WebService().Emite();
    // The last answer differs from the accepted list only by the missing closing bracket, so an
    // incomplete list must not be read as far as it goes and taken for a receipt.
    for (const char* corpo : {"[]", R"({"Id":1})", R"([{"Id":1})"}) {
        SCOPED_TRACE(corpo);
        responderCom(QStringLiteral("Recepcionar"), std::string(corpo), 200, "application/json");
        nfse->Emitir(QStringLiteral("7"), TmodoEnvio::meLoteAssincrono, false);
        EXPECT_EQ(codigos(e.Erros()), QStringList{QStringLiteral("X999")}) << textos(e.Erros());
        EXPECT_FALSE(e.Sucesso);
        EXPECT_NE(e.Situacao, QStringLiteral("Recebido"));
    }
}
