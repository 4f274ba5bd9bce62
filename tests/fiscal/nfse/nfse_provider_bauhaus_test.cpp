// Bauhaus: the JSON RPS written from a note and read back, each of the five operations against the simulated
// municipality (method, address and query, Authorization, body), the city's answers, and the municipality's
// compressed XML of a queried note.

#include "provedor_municipal_fixture.h"
#include "qstring_print.h"
#include "transporte_nfse_fixture.h"

#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/providers/proprio/nfse_provider_bauhaus.h"
#include "fiscal/nfse/tabela_cidades.h"
#include "platform/xml/xml_document.h"

#include <QFile>

using namespace talvex::nfse;
using namespace talvex::nfse::teste;
using namespace RUVeNFSeXConversao;
namespace pv = talvex::nfse::providers;

namespace {

// Puts the Bauhaus provider in front of the simulated municipality and gives the tests one canned
// answer at a time. A test fills that answer through responder, runs an operation of nfse, then
// examines the request recorded by sim and the response object of the operation. No address is
// judged here: anything under /ws/services/ is answered, and the comparison is left to the tests.
class CidadeBauhaus : public CidadeDoProvedor {
protected:
    void SetUp() override {
        CidadeDoProvedor::SetUp();
        // The registration carries punctuation on purpose. The cancellation and substitution
        // bodies must show it as the bare number 987654, which proves that dots and hyphens are
        // dropped before the conversion.
        nfse->Configuracoes().Geral().Emitente.InscMun = QStringLiteral("98.765-4");
        prov = montar<pv::TRUVeNFSeProviderBauhaus>(QStringLiteral("TRUVeNFSeProviderBauhaus"), QString());
        // Both methods lead to the same answer, so an operation sent with the wrong one still gets
        // a reply and fails on the method comparison instead of on a missing route. The lambda
        // captures this and copies resposta when the request arrives, which is why responder may
        // be called after SetUp.
        for (const char* m : {"GET", "POST"})
            sim->rota(m, (kBase + QStringLiteral("/ws/services/.*")).toStdString(), {},
                      [this](talvex::test::NFSeRequisicao&) { return resposta; });
        arquivoNota = arquivo(QStringLiteral("nota.json"));
    }
    // All three fields are set on each call, so nothing of the previous case stays behind. The
    // HTML page of the emission cases, for instance, is followed by a case that must be
    // application/json again, and the default type restores it.
    void responder(int status, const std::string& corpo, const std::string& tipo = "application/json") {
        resposta.status = status;
        resposta.contentType = tipo;
        resposta.body = corpo;
    }
    std::shared_ptr<pv::TRUVeNFSeProviderBauhaus> prov;
    // The answer given to each request until the next responder. A loop may set it once and run
    // several operations against it, as the test of the five operations does.
    NFSeResposta resposta;
};

const char* const kRpsBauhaus =
    R"({"DadosNota":{"MunicipioPrestacao":4208302,"NaturezaOperacao":1,"IssRetido":"N",)"
    R"("Observacoes":"Primeira linha\r\nsegunda linha",)"
    R"("Atividade":{"Codigo":107,"CodigoCnae":"6201501","CodigoLc116":"01.07"},)"
    R"("Prestador":{"InscricaoMunicipal":"12345"},)"
    R"("Tomador":{"TipoPessoa":"J","NrDocumento":"98765432000198","RazaoSocial":"Tomadora São João Ltda",)"
    R"("Endereco":{"Logradouro":"Rua das Flores","Numero":"10","Complemento":"Sala 2","Bairro":"Centro",)"
    R"("Municipio":4218707,"Cep":88300000},"Contato":{"Telefone":"47987654321",)"
    R"("Email":"contato@tomadora.com.br"}},)"
    R"("Rps":{"Numero":77,"Serie":1,"Tipo":1,"DataEmissao":"2024-03-05"},)"
    R"("Servicos":[{"Unidade":"UN","Quantidade":2,"Descricao":"Consultoria\r\nem TI","ValorUnitario":75.25}],)"
    R"("Valores":{"ValorServicos":150.5,"ValorDeducoes":0,"ValorOutrasDeducoes":0,"ValorPis":1.25,)"
    R"("ValorCofins":0,"ValorInss":0,"ValorIr":0,"ValorCsll":0,"OutrasRetencoes":0,)"
    R"("DescontoIncondicionado":10,"DescontoCondicionado":0,"BaseCalculo":140.5,"Aliquota":2,)"
    R"("ValorIss":2.81,"ValorLiquidoNota":139.25,"ValorTotalTributos":0,"ValorCredito":0,)"
    R"("ValorTotalNota":139.25}}})";

// An issued note as the city returns it to a query, with the municipality's XML when given.
std::string notaConsultada(const QString& situacao, const QString& compactado = QString(),
                           const QString& serie = QStringLiteral("1")) {
    // The three values go in with a single arg call, which replaces the markers in one pass. That
    // matters for the case whose XmlCompactado is "%%%": with chained calls, inserted text would
    // be searched again for markers. The cancellation date is present whatever the situation, and
    // the link holds &amp; so that its unescaping can be seen.
    return QStringLiteral(
               R"({"DadosNfse":{"NumeroNfse":"321","CodigoValidacao":"AB-9","LinkNfse":"https://c.br/n?a=1&amp;b=2",)"
               R"("DataEmissao":"2024-03-05T10:20:30","SituacaoNfse":"%1","Cancelamento":{"Data":"2024-03-06"},)"
               R"("Rps":{"Numero":"77","Serie":"%3","DataEmissao":"2024-03-05"},)"
               R"("Tomador":{"RazaoSocial":"Tomadora São João","TipoPessoa":"J","NrDocumento":"98765432000198"},)"
               R"("XmlCompactado":"%2"}})")
        .arg(situacao, compactado, serie)
        .toStdString();
}

// gzip and Base64 of: a document holding ns2:ComplNfse (with blanks between tags and an accented name); one
// without ComplNfse; a ComplNfse of 3 kB.
const char* const kComplNfse = "H4sIAAAAAAACA02OQQ6CMBBF95yi6d5WcGNIKQsTFy5YKB4ApCAJnSFtFe7jUbyYBcS4mcz8/9/"
                               "ki3TUHXkqY1uEhIZsS4mCG1YtNAm95sfNnqZS"
                               "nJVDAygF2Cg+oO67rLaKeBZs7LWE3p3rY86HYWBFaQpbMzQNKw0HH2SjragMCJn5CV0+ZQ+"
                               "tDMpdFAr+d89ejrqo0MjL+4XkhH4umVX/EtOvYNl/"
                               "vby3Fv4Aexwbs+AAAAA=";
const char* const kSemComplNfse =
    "H4sIAAAAAAACA7MJSi3JL8rLt7PxSytOBZKlualF+XbGRoY2+lA2kAGW0ocpBQBoqTwXNAAAAA==";
const char* const kComplNfseGrande =
    "H4sIAAAAAAACA7Nxzs8tyPFLK061s6mwUxgFo2AUjIJRMApGwSgYBaNgFAx6YKNfYWejj2jKAwAjuk1i1gsAAA==";

} // namespace

// The stored RPS written again key for key (the whole numbers as the city takes them), read back into the
// same fields; then the cases that change a value.
TEST_F(CidadeBauhaus, TheRpsWrittenAndReadBack) {
    TNotaFiscal& n = carregar();
    const QString escrito = n.GerarXML();
    // The generated text ends with a line break that the constant lacks. The body posted by the
    // emission is compared with the constant alone, so that ending must not reach the city.
    EXPECT_EQ(escrito.toStdString(), std::string(kRpsBauhaus) + "\r\n");
    // The RPS date is the note's date too.
    EXPECT_EQ(n.NFSe().DataEmissao.date(), QDate(2024, 3, 5));

    // Clearing the list destroys the note behind n, which must not be used from here on. The text
    // in escrito is a separate string and remains valid for the reading.
    nfse->NotasFiscais().Clear();
    TNotaFiscal* lida = nfse->NotasFiscais().New();
    // Despite its name, LerXML is given JSON here. Writing the note once more is the check on the
    // reading: a field lost or put in the wrong place would change the second text.
    lida->LerXML(escrito);
    EXPECT_EQ(lida->GerarXML().toStdString(), std::string(kRpsBauhaus) + "\r\n");

    // City codes as the city writes them back: six digits completed, the writer's 0 kept as a code.
    for (const auto& [codigo, completo] : {std::pair{"355030", "3505030"}, std::pair{"0", "000000"}}) {
        SCOPED_TRACE(codigo);
        // The number is replaced by a quoted string, so the reader has to accept the code in that
        // form too. The completion does not append a digit: 355030 keeps its first two digits and
        // gains a zero after them, giving 3505030. A lone 0 becomes six zeros. The quote before
        // Municipio keeps MunicipioPrestacao out of the replacement.
        lida->LerXML(QString::fromUtf8(kRpsBauhaus)
                         .replace(QStringLiteral("\"Municipio\":4218707"),
                                  QStringLiteral("\"Municipio\":\"%1\"").arg(QLatin1String(codigo))));
        EXPECT_EQ(lida->NFSe().Tomador.Endereco.CodigoMunicipio, completo);
    }

    // The cases start again from the note as loaded: the list above was cleared, and the first note with it.
    TNotaFiscal& m = carregar();
    TNFSe& x = m.NFSe();
    struct Caso {
        const char* nome;
        std::function<void()> mudar;
        const char* contem;
    };
    // Each case names one fragment that must appear after its change. The CEP is written as a
    // number, so 88300-000 loses its hyphen and 01310100 its leading zero. The RPS number
    // 2147483648 is one more than a signed 32-bit integer holds. The provider's registration is
    // digits only but stays in quotes here, whereas the cancellation body writes the issuer's as a
    // number.
    const Caso casos[] = {
        {"ISS withheld", [&x] { x.Servico.Valores.IssRetido = TnfseSituacaoTributaria::stRetencao; },
         R"("IssRetido":"S")"},
        {"substitution is not withholding",
         [&x] { x.Servico.Valores.IssRetido = TnfseSituacaoTributaria::stSubstituicao; },
         R"("IssRetido":"N")"},
        {"a person", [&x] { x.Tomador.IdentificacaoTomador.Tipo = TTipoPessoa::tpPF; },
         R"("TipoPessoa":"F")"},
        {"abroad", [&x] { x.Tomador.IdentificacaoTomador.Tipo = TTipoPessoa::tpPJforaPais; },
         R"("TipoPessoa":"E")"},
        {"unidentified", [&x] { x.Tomador.IdentificacaoTomador.Tipo = TTipoPessoa::tpPFNaoIdentificada; },
         R"("TipoPessoa":"J")"},
        {"a CEP with its hyphen", [&x] { x.Tomador.Endereco.CEP = QStringLiteral("88300-000"); },
         R"("Cep":88300000)"},
        {"a CEP with a leading zero", [&x] { x.Tomador.Endereco.CEP = QStringLiteral("01310100"); },
         R"("Cep":1310100)"},
        {"an RPS number past 32 bits", [&x] { x.IdentificacaoRps.Numero = QStringLiteral("2147483648"); },
         R"("Numero":2147483648,)"},
        {"no date", [&x] { x.DataEmissao = QDateTime(); }, R"("DataEmissao":"")"},
        {"a registration with punctuation",
         [&x] { x.Prestador.IdentificacaoPrestador.InscricaoMunicipal = QStringLiteral("12.345-6"); },
         R"("InscricaoMunicipal":"123456")"},
        {"no items", [&x] { x.Servico.ItemServico.Clear(); }, R"("Servicos":[])"},
        {"a euro and quotes", [&x] { x.OutrasInformacoes = QStringLiteral("€ \"10\""); },
         R"("Observacoes":"€ \"10\"")"},
    };
    // The note is not reloaded between cases, so the changes pile up: from the case without a date
    // on, every text lacks the date. This works because each case looks only for its own fragment.
    // A new case must not count on a field that an earlier one has altered.
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        k.mudar();
        const QString t = m.GerarXML();
        EXPECT_TRUE(t.contains(QString::fromUtf8(k.contem))) << t.toStdString();
    }
}

// Each operation reaches its own address with its method, query or body, and the issuer's authorisation key
// as the header; the key is in no file kept.
TEST_F(CidadeBauhaus, EachOperationAsTheCityTakesIt) {
    nfse->Configuracoes().Geral().Emitente.WSChaveAutoriz = QStringLiteral("Chave Bau/42");
    struct Caso {
        const char* nome;
        std::function<void()> executar;
        // An empty corpo marks the GET queries. It requires an empty body and also switches off
        // the Content-Type comparison.
        std::string metodo, caminho, query, corpo;
    };
    // The values are chosen to show what happens to them on the way. In the query address, the
    // blank and the slash of "15 A/B" become %20 and %2F, and the series and type passed along are
    // not sent. In the bodies, the note number 00042 goes as the whole number 42, and the
    // cancellation code given to the substitution does not appear.
    const Caso casos[] = {
        {"emission",
         [this] {
             carregar();
             nfse->Emitir(QStringLiteral("1"), TmodoEnvio::meAutomatico, false);
         },
         "POST", "/ws/services/gerar", "", std::string(kRpsBauhaus)},
        {"query by RPS",
         [this] {
             nfse->ConsultarNFSePorRps(QStringLiteral("15 A/B"), QStringLiteral("1"), QStringLiteral("1"));
         },
         "GET", "/ws/services/consultar", "NumeroRps=15%20A%2FB", ""},
        {"query by number", [this] { nfse->ConsultarNFSePorNumero(QStringLiteral("321")); }, "GET",
         "/ws/services/consultar", "NumeroNfse=321", ""},
        {"cancellation",
         [this] {
             TInfCancelamento c;
             c.NumeroNFSe = QStringLiteral("00042");
             c.MotCancelamento = QStringLiteral("Duplicada");
             nfse->CancelarNFSe(c);
         },
         "POST", "/ws/services/cancelar", "",
         R"({"DadosNota":{"Numero":42,"Cancelamento":{"Motivo":"Duplicada"},)"
         R"("Prestador":{"InscricaoMunicipal":987654}}})"},
        {"substitution",
         [this] {
             carregar();
             TInfCancelamento c;
             c.NumeroNFSe = QStringLiteral("42");
             c.NumeroNFSeSubst = QStringLiteral("43");
             c.CodCancelamento = QStringLiteral("1");
             c.MotCancelamento = QStringLiteral("Substituida");
             nfse->SubstituirNFSe(c);
         },
         "POST", "/ws/services/substituir", "",
         R"({"DadosNota":{"Numero":42,"Substituta":43,"Cancelamento":{"Motivo":"Substituida"},)"
         R"("Prestador":{"InscricaoMunicipal":987654}}})"},
    };
    // A refusal is enough for all five operations, since the loop compares only what was sent. The
    // substitution runs last, and its response is examined after the loop.
    responder(400, R"({"Message":{"Code":"ERRO-042","Message":"Recusado"}})");
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        const size_t antes = sim->requisicoes().size();
        k.executar();
        // Exactly one request per operation. The assertion stops the test here because ultima
        // would otherwise return the request of an earlier case.
        ASSERT_EQ(sim->requisicoes().size(), antes + 1);
        const talvex::test::NFSeRequisicao q = ultima();
        EXPECT_EQ(q.method, k.metodo);
        EXPECT_EQ(q.path, (kBase + QString::fromStdString(k.caminho)).toStdString());
        EXPECT_EQ(q.query, k.query);
        EXPECT_EQ(q.body, k.corpo);
        EXPECT_EQ(q.authorization, "Chave Bau/42");
        // No client certificate is presented: the Authorization header alone identifies the
        // issuer.
        EXPECT_TRUE(q.clientSubject.empty());
        if (!k.corpo.empty())
            EXPECT_EQ(q.contentType, "application/json; charset=utf-8");
    }
    // The city's code ERRO-042 is reported without its prefix, as 042.
    EXPECT_EQ(codigos(nfse->WebService().SubstituiNFSe().Erros()), QStringList{"042"});
    // The kept files are searched as raw bytes, and the log after them, so the key is found
    // wherever it might have been written, be it a header, a body or a message.
    for (const QByteArray& a : arquivos())
        EXPECT_FALSE(a.contains("Chave Bau/42")) << a.toStdString();
    EXPECT_FALSE(log.join(u'\n').contains(QStringLiteral("Chave Bau/42")));
}

// The emission against the city's answers: the number taken; the error object at HTTP 400 with its details
// last first; a test environment a failure; an answer with neither note nor error, an HTML page or a cut
// answer a Portuguese error; the doubled brace repaired only when the answer does not parse.
TEST_F(CidadeBauhaus, TheEmissionAgainstTheCitysAnswers) {
    struct Caso {
        const char* nome;
        int status;
        std::string corpo;
        QStringList codigos;
        // An empty descricao means that neither the description nor the correction is compared.
        // numero is compared in every case, so a failed emission must leave the note number empty.
        QString numero, descricao, correcao;
        std::string tipo = "application/json";
    };
    // The repair cases differ in one point. In 902 the characters }"} end a legitimate text, the
    // JSON parses and must be left alone; in 903 a stray quote between the closing braces breaks
    // the parsing. For the error object, Message and MessageDev are joined by a carriage return,
    // and the correction is Detail followed by B and then A. The code E1 is too short to lose a
    // prefix like that of ERRO-042, so it comes out empty yet still counts as an error. The test
    // environment is recognised by its capital letters only.
    const Caso casos[] = {
        {"issued", 200, R"({"DadosNfse":{"Numero":"901","Mensagem":"NFS-e emitida"}})", {}, "901"},
        {"a text holding the doubled brace",
         200,
         R"({"DadosNfse":{"Numero":"902","Mensagem":"}"}})",
         {},
         "902"},
        {"the doubled brace repaired",
         200,
         R"({"DadosNfse":{"Numero":"903","Rps":{"Serie":"1"}"}})",
         {},
         "903"},
        {"the error object at 400",
         400,
         R"({"Message":{"Code":"ERRO-042","Message":"Inscrição não confere","MessageDev":"IM",)"
         R"("Detail":"Confira","DetailError":["A","B"]}})",
         {"042"},
         "",
         "Inscrição não confere\rIM",
         "Confira\r\rB\rA"},
        {"a short code", 400, R"({"Message":{"Code":"E1","Message":"Falhou"}})", {""}, "", "Falhou", ""},
        {"a test environment",
         200,
         R"({"DadosNfse":{"Numero":"904","Mensagem":"AMBIENTE DE TESTE: sem validade"}})",
         {"X999"},
         "",
         "AMBIENTE DE TESTE: sem validade",
         "ENTRAR EM CONTATO COM A PREFEITURA PARA PEDIR A MUDANÇA PARA AMBIENTE EM PRODUÇÃO DO CNPJ DO "
         "EMISSOR"},
        {"the words in lower case",
         200,
         R"({"DadosNfse":{"Numero":"905","Mensagem":"ambiente de teste"}})",
         {},
         "905"},
        {"neither note nor error", 200, R"({"status":"ok"})", {"X999"}, ""},
        {"an HTML page", 502, "<html><body>Bad Gateway</body></html>", {"X999"}, "", "", "", "text/html"},
        {"a cut answer", 200, R"({"DadosNfse":{"Numero":"9)", {"X999"}, ""},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        carregar();
        responder(k.status, k.corpo, k.tipo);
        nfse->Emitir(QStringLiteral("1"), TmodoEnvio::meAutomatico, false);
        TNFSeEmiteResponse& r = nfse->WebService().Emite();
        EXPECT_EQ(codigos(r.Erros()), k.codigos) << textos(r.Erros());
        // Success must go with an empty error list. The case with the short code expects a list
        // holding one empty string, which is not an empty list, so it is a failure like the
        // others.
        EXPECT_EQ(r.Sucesso, k.codigos.isEmpty());
        EXPECT_EQ(r.NumeroNota, k.numero);
        if (!k.descricao.isEmpty()) {
            EXPECT_EQ(r.Erros()[0]->Descricao, k.descricao);
            EXPECT_EQ(r.Erros()[0]->Correcao, k.correcao);
        }
        // Codes beginning with X are the component's own, such as X999, and must always come with
        // a text. The city's codes are exempt from this check.
        for (int i = 0; i < r.Erros().Count(); ++i)
            if (r.Erros()[i]->Codigo.startsWith(QLatin1Char('X')))
                EXPECT_FALSE(r.Erros()[i]->Descricao.trimmed().isEmpty());
    }
}

// A queried note: its fields in the answer, the JSON kept as the note's NFS-e, the situation from
// "SituacaoNfse", and the municipality's XML saved beside it under a safe name, or an error when the XML
// holds no ComplNfse, is not Base64 or inflates past the limit (the other fields still filled).
TEST_F(CidadeBauhaus, TheQueriedNoteAndItsXml) {
    struct Caso {
        const char* nome;
        std::string corpo;
        QStringList codigos;
        QString situacao, arquivo;
    };
    // The file name is the note number, the series and the suffix: 321 and 1 give 3211-nfse.xml.
    // With the series ../x the slash becomes an underscore, so the name cannot lead to another
    // directory. The three cases with an unusable XML still expect the situation Normal, because
    // that error does not discard the rest of the answer.
    const Caso casos[] = {
        {"cancelled, no XML", notaConsultada(QStringLiteral("2")), {}, "Cancelada", ""},
        {"normal, with its XML",
         notaConsultada(QStringLiteral("1"), QString::fromLatin1(kComplNfse)),
         {},
         "Normal",
         "3211-nfse.xml"},
        {"a series that is a path",
         notaConsultada(QStringLiteral("1"), QString::fromLatin1(kComplNfse), "../x"),
         {},
         "Normal",
         "321.._x-nfse.xml"},
        {"no ComplNfse",
         notaConsultada(QStringLiteral("1"), QString::fromLatin1(kSemComplNfse)),
         {"X203"},
         "Normal",
         ""},
        {"not Base64", notaConsultada(QStringLiteral("1"), QStringLiteral("%%%")), {"X999"}, "Normal", ""},
        {"past the limit",
         notaConsultada(QStringLiteral("1"), QString::fromLatin1(kComplNfseGrande)),
         {"X999"},
         "Normal",
         ""},
    };
    const qint64 limite = talvex::dfe::TamanhoMaximoXml();
    // The limit is global, so the former value is kept and put back after the loop. At 2000 bytes
    // the ordinary document passes, while the one that inflates to 3 kB is refused although its
    // compressed text is short.
    talvex::dfe::SetTamanhoMaximoXml(2000);
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        // An empty list makes the count below meaningful: the single note found there was created
        // from the answer.
        nfse->NotasFiscais().Clear();
        responder(200, k.corpo);
        nfse->ConsultarNFSePorRps(QStringLiteral("77"), QStringLiteral("1"), QStringLiteral("1"));
        TNFSeConsultaNFSeporRpsResponse& r = nfse->WebService().ConsultaNFSeporRps();
        EXPECT_EQ(codigos(r.Erros()), k.codigos) << textos(r.Erros());
        EXPECT_EQ(r.NumeroNota, "321");
        EXPECT_EQ(r.Protocolo, "AB-9");
        EXPECT_EQ(r.Link, "https://c.br/n?a=1&b=2");
        EXPECT_EQ(r.NumeroLote, "77");
        EXPECT_EQ(r.DescSituacao, k.situacao);
        // The answer carries a cancellation date in every case, but it may be reported only when
        // the situation is cancelled.
        EXPECT_EQ(r.DataCanc.isValid(), k.situacao == QLatin1String("Cancelada"));
        // The answer is the note's NFS-e, accents kept.
        ASSERT_EQ(nfse->NotasFiscais().Count(), 1);
        const TNFSe& x = nfse->NotasFiscais()[0]->NFSe();
        EXPECT_EQ(x.Numero, "321");
        EXPECT_EQ(x.Tomador.RazaoSocial, "Tomadora São João");
        const QMap<QString, QByteArray> a = arquivos();
        if (!k.arquivo.isEmpty()) {
            ASSERT_TRUE(a.contains(k.arquivo)) << a.keys().join(u' ').toStdString();
            // Only the end of the file is compared, which leaves room for anything written before
            // the element. ComplNfse must carry the declaration of its ns2 prefix, the blanks
            // between tags must be gone and the accents must survive.
            EXPECT_TRUE(a.value(k.arquivo).endsWith(
                R"(<ns2:ComplNfse xmlns:ns2="http://www.abrasf.org.br/nfse.xsd"><ns2:Nfse>)"
                "<ns2:Numero>321</ns2:Numero><ns2:Tomador>São João</ns2:Tomador></ns2:Nfse></ns2:ComplNfse>"))
                << a.value(k.arquivo).toStdString();
        }
    }
    talvex::dfe::SetTamanhoMaximoXml(limite);

    // A note of another RPS goes to a note of its own: the note of the RPS asked keeps what it had.
    TNotaFiscal& pedida = carregar();
    std::string outra = notaConsultada(QStringLiteral("1"));
    // The 13 characters replaced are exactly "Numero":"77" with its quotes and colon. NumeroNfse
    // does not match the search, so only the RPS number changes.
    outra.replace(outra.find(R"("Numero":"77")"), 13, R"("Numero":"78")");
    responder(200, outra);
    nfse->ConsultarNFSePorRps(QStringLiteral("77"), QStringLiteral("1"), QStringLiteral("1"));
    EXPECT_TRUE(pedida.XmlNfse().isEmpty());
    ASSERT_EQ(nfse->NotasFiscais().Count(), 2);
    EXPECT_EQ(nfse->NotasFiscais()[1]->NFSe().IdentificacaoRps.Numero, "78");

    // By number.
    responder(200, notaConsultada(QStringLiteral("1")));
    nfse->ConsultarNFSePorNumero(QStringLiteral("321"));
    EXPECT_EQ(nfse->WebService().ConsultaNFSe().NumeroNota, "321");
    // The cancellation's answer.
    responder(200, R"({"DadosNfse":{"Numero":"42","DataCancelamento":"2024-03-06"}})");
    TInfCancelamento c;
    c.NumeroNFSe = QStringLiteral("42");
    c.MotCancelamento = QStringLiteral("Duplicada");
    nfse->CancelarNFSe(c);
    TNFSeCancelaNFSeResponse& cancelada = nfse->WebService().CancelaNFSe();
    EXPECT_TRUE(cancelada.Sucesso) << textos(cancelada.Erros());
    EXPECT_EQ(cancelada.NumeroNota, "42");
    // In this answer the date comes from DataCancelamento, directly under DadosNfse, while a
    // queried note has it as Data inside Cancelamento.
    EXPECT_EQ(cancelada.DataCanc.date(), QDate(2024, 3, 6));
}

// What is missing is named before anything is sent: the first of the checks alone; one RPS at a time.
TEST_F(CidadeBauhaus, RefusedBeforeSending) {
    // Counted once for the whole test and compared at the end, so a single request sent by any of
    // the refused operations makes it fail.
    const size_t antes = sim->requisicoes().size();
    carregar();
    // The same file loaded again adds a second note to the list, and the emission of two is
    // refused with X003.
    nfse->NotasFiscais().LoadFromFile(arquivo(QStringLiteral("nota.json")));
    nfse->Emitir(QStringLiteral("1"), TmodoEnvio::meAutomatico, false);
    EXPECT_EQ(codigos(nfse->WebService().Emite().Erros()), QStringList{"X003"});
    nfse->ConsultarNFSePorRps(QString(), QStringLiteral("1"), QStringLiteral("1"));
    EXPECT_EQ(codigos(nfse->WebService().ConsultaNFSeporRps().Erros()), QStringList{"X102"});
    nfse->ConsultarNFSePorNumero(QString());
    EXPECT_EQ(codigos(nfse->WebService().ConsultaNFSe().Erros()), QStringList{"X108"});
    struct Caso {
        const char* nome;
        QString numero, substituta, motivo;
        bool substituir;
        QStringList codigos;
    };
    // The first case lacks both the number and the reason but expects X108 alone: the number is
    // checked first and the checks stop at the first failure.
    const Caso casos[] = {
        {"cancellation without number nor reason", "", "", "", false, {"X108"}},
        {"cancellation without a reason", "42", "", "", false, {"X110"}},
        {"substitution without the substitute", "42", "", "Erro", true, {"X135"}},
        {"substitution without a reason", "42", "43", "", true, {"X110"}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        TInfCancelamento c;
        c.NumeroNFSe = k.numero;
        c.NumeroNFSeSubst = k.substituta;
        c.MotCancelamento = k.motivo;
        if (k.substituir) {
            // With a note loaded and a cancellation code filled in, the substitute or the reason
            // is all that is missing, so the expected code can be tied to it.
            carregar();
            c.CodCancelamento = QStringLiteral("1");
            nfse->SubstituirNFSe(c);
            EXPECT_EQ(codigos(nfse->WebService().SubstituiNFSe().Erros()), k.codigos);
        } else {
            nfse->CancelarNFSe(c);
            EXPECT_EQ(codigos(nfse->WebService().CancelaNFSe().Erros()), k.codigos);
        }
    }
    EXPECT_EQ(sim->requisicoes().size(), antes);
}

// A value the city takes as a whole number and that is none is refused naming it, before anything is sent,
// never written as 0; a registration past 32 bits goes whole.
TEST_F(CidadeBauhaus, WholeNumbersAsTheyAre) {
    const size_t antes = sim->requisicoes().size();
    carregar().NFSe().IdentificacaoRps.Numero = QStringLiteral("77A");
    // The inner catch exists to read the message, then throws again so that EXPECT_THROW still
    // sees the type. If nothing were thrown, the message check would be skipped but the outer
    // expectation would fail.
    EXPECT_THROW(
        {
            try {
                nfse->NotasFiscais()[0]->GerarXML();
            } catch (const ERUVeException& e) {
                EXPECT_TRUE(e.Message().contains(QStringLiteral("O número do RPS \"77A\"")))
                    << e.Message().toStdString();
                throw;
            }
        },
        ERUVeException);
    TInfCancelamento c;
    c.NumeroNFSe = QStringLiteral("42A");
    c.MotCancelamento = QStringLiteral("Duplicada");
    // Unlike GerarXML, the operation does not let the exception out: the refusal arrives as an
    // error in the response. The list is checked for content before its first item is read.
    nfse->CancelarNFSe(c);
    const auto& erros = nfse->WebService().CancelaNFSe().Erros();
    ASSERT_GT(erros.Count(), 0);
    EXPECT_TRUE(erros[0]->Descricao.contains(QStringLiteral("O número da NFS-e \"42A\"")))
        << erros[0]->Descricao.toStdString();
    EXPECT_EQ(sim->requisicoes().size(), antes);

    // Without punctuation this is 12345678901, beyond even the unsigned 32-bit maximum of
    // 4294967295. It must reach the body complete, as a plain number without quotes.
    nfse->Configuracoes().Geral().Emitente.InscMun = QStringLiteral("123.456.789-01");
    responder(400, R"({"Message":{"Code":"ERRO-042","Message":"Recusado"}})");
    c.NumeroNFSe = QStringLiteral("42");
    // The same data is sent again with only the number corrected. That this one goes out shows
    // that 42A was what held back the previous attempt.
    nfse->CancelarNFSe(c);
    ASSERT_EQ(sim->requisicoes().size(), antes + 1);
    EXPECT_NE(ultima().body.find(R"("InscricaoMunicipal":12345678901)"), std::string::npos) << ultima().body;
}

// The program's own city table names the five Bauhaus cities of the published list.
TEST(CidadesBauhaus, InTheBuiltInTable) {
    // A plain TEST, without the fixture: it reads the table built into the program and needs no
    // simulated city. The keys are seven-digit IBGE codes, two of which, 4208302 and 4218707, are
    // also the municipalities in the RPS above.
    const TabelaCidades& t = TabelaCidadesDoPrograma();
    for (const char* ibge : {"1506138", "2111201", "3303906", "4208302", "4218707"}) {
        SCOPED_TRACE(ibge);
        EXPECT_EQ(t.ReadString(QLatin1String(ibge), QStringLiteral("Provedor"), QString()), "Bauhaus");
    }
}
