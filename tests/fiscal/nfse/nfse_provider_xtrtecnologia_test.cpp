// XTRTecnologia: the flat JSON RPS written from a note, its "modalidade" codes, the four operations at the
// city's one address, and the city's "message"/"dados" answers.

#include "provedor_municipal_fixture.h"
#include "qstring_print.h"
#include "transporte_nfse_fixture.h"

#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/providers/proprio/nfse_provider_xtrtecnologia.h"

using namespace talvex::nfse;
using namespace talvex::nfse::teste;
using namespace RUVeNFSeXConversao;
namespace pv = talvex::nfse::providers;

namespace {

// Both routes return the shared resposta member, so a test scripts the city by calling responder()
// before it runs an operation.
class CidadeXTR : public CidadeDoProvedor {
protected:
    void SetUp() override {
        CidadeDoProvedor::SetUp();
        TConfiguracoesNFSe& c = nfse->Configuracoes();
        // This access key comes out as "token" in production, and the later tests search the kept
        // files, the log and the envelope for this same text.
        c.Geral().Emitente.WSChaveAcesso = QStringLiteral("Tk-XTR-7");
        c.Geral().Emitente.InscMun = QStringLiteral("98.765-4");
        c.WebServices().Ambiente = TRUVeTipoAmbiente::taProducao;
        prov = montar<pv::TRUVeNFSeProviderXTRTecnologia>(QStringLiteral("TRUVeNFSeProviderXTRTecnologia"),
                                                          QString());
        // The handler reads resposta when a request arrives, not when the route is set up, so
        // responder() may change the answer between two requests of one test.
        for (const char* m : {"GET", "POST"})
            sim->rota(m, (kBase + QStringLiteral("/api/nfse")).toStdString(), {},
                      [this](talvex::test::NFSeRequisicao&) { return resposta; });
    }
    // Loads nota.json and overrides the fields that kRpsXTR pins down, so the expected text holds
    // only while the two agree. The reference returned points at the first note of the component's
    // list.
    TNotaFiscal& carregar() {
        TNFSe& x = carregarNota(arquivo(QStringLiteral("nota.json"))).NFSe();
        x.Competencia = QDateTime(QDate(2024, 3, 1), QTime(0, 0));
        x.DataEmissao = QDateTime(QDate(2024, 3, 5), QTime(14, 30, 15));
        // This kind is written as "modalidade":"4" in kRpsXTR.
        x.TipoTributacaoRPS = TTipoTributacaoRPS::ttTribforaMunIsento;
        x.Servico.MunicipioPrestacaoServico = QStringLiteral("Belo Horizonte");
        x.ConstrucaoCivil.CodigoObra = QStringLiteral("OB-1");
        x.Servico.ItemServico[0]->ValorTotal = 99.9;
        return *nfse->NotasFiscais()[0];
    }
    // The answer set here stays in force for every later request until the next call; JSON is
    // assumed unless the case passes another content type.
    void responder(int status, const std::string& corpo, const std::string& tipo = "application/json") {
        resposta.status = status;
        resposta.contentType = tipo;
        resposta.body = corpo;
    }
    std::shared_ptr<pv::TRUVeNFSeProviderXTRTecnologia> prov;
    NFSeResposta resposta;
};

// The whole text is compared, so key order, number format and empty keys all count. The raw
// literals join into one line, and the \r\n inside "obs" is the JSON escape, not a real line
// break. Zero amounts and empty texts are still written, as in "valor_inss":0 and "nr_art":"",
// while "tcep" is a number and "nrnotasub" a string.
const char* const kRpsXTR =
    R"({"userid":"usuario","token":"Tk-XTR-7","id":0,"nr_nota":0,"ano":2024,"mes":3,)"
    R"("data_emissao":"05/03/2024 14:30:15","valor_nota":99.9,"obs":"Primeira linha\r\nsegunda linha",)"
    R"("cod_issqn":"0107","cod_cnae":"6201501","modalidade":"4","nrrps":123,"nrnotasub":"",)"
    R"("local":"Belo Horizonte","nome_tomador":"Tomadora São João Ltda","tinscricao":"",)"
    R"("tcnpjcpf":"98765432000198","tlogradouro":"Rua das Flores","tnumero":"10","tcomplemento":"Sala 2",)"
    R"("tbairro":"Centro","tcidade":"Belo Horizonte","tuf":"MG","tcep":30130000,)"
    R"("temail":"contato@tomadora.com.br","tfone":"31987654321","valor_base":99.9,"valor_desc":1.5,)"
    R"("valor_desci":1.25,"aliquota_iss":2,"valor_iss":2,"valor_outros":0,"valor_inss":0,"valor_ir":1.5,)"
    R"("valor_pis":1.25,"valor_cofins":0,"valor_csll":0,"valor_materiais":0,"codigo_obra":"OB-1",)"
    R"("nr_art":"","motivo_canc":"",)"
    R"("itens":[{"item":1,"descricao":"Consultoria em TI","valor_total":99.9,"tributavel":"S"}]})";

} // namespace

// The RPS key for key; then the cases that change a value; the "modalidade" codes both ways.
TEST_F(CidadeXTR, TheRpsWritten) {
    TNotaFiscal& n = carregar();
    // The generated text ends with a line break that the body sent to the city does not have: the
    // emission case below compares against kRpsXTR alone.
    EXPECT_EQ(n.GerarXML().toStdString(), std::string(kRpsXTR) + "\r\n");

    TNFSe& x = n.NFSe();
    struct Caso {
        const char* nome;
        std::function<void()> mudar;
        const char* contem;
    };
    // The changes add up, since each case alters the same note and none is undone. Order matters:
    // the last case expects its item to be number 1 because the first one emptied the list.
    const Caso casos[] = {
        {"no items", [&x] { x.Servico.ItemServico.Clear(); }, R"("itens":[])"},
        {"a CEP with its hyphen", [&x] { x.Tomador.Endereco.CEP = QStringLiteral("12345-678"); },
         R"("tcep":12345678,)"},
        {"a CEP with a leading zero", [&x] { x.Tomador.Endereco.CEP = QStringLiteral("01310100"); },
         R"("tcep":1310100,)"},
        {"a kind with no code", [&x] { x.TipoTributacaoRPS = TTipoTributacaoRPS::ttTribnoMunImune; },
         R"("modalidade":"",)"},
        {"a round amount", [&x] { x.Servico.Valores.ValorServicos = 100; }, R"("valor_nota":100,)"},
        {"at midnight", [&x] { x.DataEmissao = QDateTime(QDate(2024, 3, 5), QTime(0, 0)); },
         R"("data_emissao":"05/03/2024",)"},
        {"an item not taxed (the list emptied above)",
         [&x] {
             // The total is left unset and must be written as 0 rather than left out.
             TItemServicoCollectionItem* it = x.Servico.ItemServico.New();
             it->Descricao = QStringLiteral("Isento");
             it->Tributavel = TnfseSimNao::snNao;
         },
         R"([{"item":1,"descricao":"Isento","valor_total":0,"tributavel":"N"}])"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        k.mudar();
        const QString t = n.GerarXML();
        EXPECT_TRUE(t.contains(QString::fromUtf8(k.contem))) << t.toStdString();
    }
    // The test environment sends the city's marker, whatever the key.
    nfse->Configuracoes().WebServices().Ambiente = TRUVeTipoAmbiente::taHomologacao;
    EXPECT_TRUE(n.GerarXML().contains(QLatin1String(R"("token":"homologacao")")));

    // The flag starts true, so the false after "5" must come from the call; an unknown code also
    // falls back to ttTribnoMun. It is then still false going into "3", so the true that follows
    // must be set by the call too.
    bool ok = true;
    EXPECT_EQ(prov->StrToTipoTributacaoRPS(ok, QStringLiteral("5")), TTipoTributacaoRPS::ttTribnoMun);
    EXPECT_FALSE(ok);
    EXPECT_EQ(prov->StrToTipoTributacaoRPS(ok, QStringLiteral("3")), TTipoTributacaoRPS::ttTribnoMunIsento);
    EXPECT_TRUE(ok);
}

// The four operations at the one address: method, query or body, the authorisation key as the header; the
// access key is in no file kept nor line logged.
TEST_F(CidadeXTR, EachOperationAsTheCityTakesIt) {
    // The action to run and the request it must produce; an empty query or body means that part of
    // the request must be empty.
    struct Caso {
        const char* nome;
        std::function<void()> executar;
        std::string metodo, query, corpo;
    };
    const Caso casos[] = {
        {"emission",
         [this] {
             carregar();
             nfse->Emitir(QStringLiteral("1"), TmodoEnvio::meAutomatico, false);
         },
         "POST", "", std::string(kRpsXTR)},
        {"query by RPS",
         [this] {
             // Of the three arguments only the first reaches the city: the query is NumeroRps=15,
             // with no trace of "9" or "1".
             nfse->ConsultarNFSePorRps(QStringLiteral("15"), QStringLiteral("9"), QStringLiteral("1"));
         },
         "GET", "NumeroRps=15", ""},
        {"query by number", [this] { nfse->ConsultarNFSePorNumero(QStringLiteral("321")); }, "GET",
         "NumeroNfse=321", ""},
        {"cancellation",
         [this] {
             // Texts become JSON numbers here: "00042" is sent as 42, and the registration
             // "98.765-4" from SetUp loses its punctuation and is sent as 987654.
             TInfCancelamento c;
             c.NumeroNFSe = QStringLiteral("00042");
             c.MotCancelamento = QStringLiteral("Duplicada");
             nfse->CancelarNFSe(c);
         },
         "POST", "",
         R"({"DadosNota":{"Numero":42,"Cancelamento":{"Motivo":"Duplicada"},)"
         R"("Prestador":{"InscricaoMunicipal":987654}}})"},
    };
    // Every operation gets the same refusal, since this test is about what is sent; the answer
    // matters only for the cancellation's error checked after the loop.
    responder(400, R"({"message":"Erro","dados":"Recusado"})");
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        // Exactly one new request is required per operation. The fatal check also keeps back()
        // from returning the request of an earlier case.
        const size_t antes = sim->requisicoes().size();
        k.executar();
        ASSERT_EQ(sim->requisicoes().size(), antes + 1);
        const talvex::test::NFSeRequisicao q = sim->requisicoes().back();
        EXPECT_EQ(q.method, k.metodo);
        EXPECT_EQ(q.path, (kBase + QStringLiteral("/api/nfse")).toStdString());
        EXPECT_EQ(q.query, k.query);
        EXPECT_EQ(q.body, k.corpo);
        EXPECT_EQ(q.authorization, kChave);
        EXPECT_TRUE(q.clientSubject.empty());
    }
    // The answer's "message" becomes the error code, even with HTTP status 400.
    EXPECT_EQ(codigos(nfse->WebService().CancelaNFSe().Erros()), QStringList{"Erro"});
    for (const QByteArray& a : arquivos())
        EXPECT_FALSE(a.contains("Tk-XTR-7") || a.contains(kChave)) << a.toStdString();
    EXPECT_FALSE(log.join(u'\n').contains(QStringLiteral("Tk-XTR-7")));
    // The emission's envelope is still held after the three later operations. Finding "userid"
    // shows that it does contain the RPS, so the missing key is not merely the result of an empty
    // text; the body really sent carried the key, as the loop compared it with kRpsXTR.
    const QString envelope = nfse->WebService().Emite().EnvelopeEnvio;
    EXPECT_TRUE(envelope.contains(QLatin1String(R"("userid":"usuario")"))) << envelope.toStdString();
    EXPECT_FALSE(envelope.contains(QStringLiteral("Tk-XTR-7")));
}

// The city's answers to an emission: the number; its error with its code and text, nothing else read; a
// test environment a failure; neither data nor error, an HTML page or a cut answer a Portuguese error; the
// doubled brace repaired only when the answer does not parse.
TEST_F(CidadeXTR, TheEmissionAgainstTheCitysAnswers) {
    // No codes means that success is expected. An empty descricao leaves the exact wording
    // unchecked, and tipo is JSON unless given.
    struct Caso {
        const char* nome;
        int status;
        std::string corpo;
        QStringList codigos;
        QString numero, descricao;
        std::string tipo = "application/json";
    };
    // A blank "dados" beside an empty "message" is not an error, so 901 is issued. When an error
    // does come, the note beside it is ignored and number 9 must not show up. A code without text
    // serves as its own description, as with E12. The stray quote after the "Rps" object makes
    // that answer invalid JSON, yet 903 is still read from it, whereas the cut answer cannot be
    // recovered and ends as X999.
    const Caso casos[] = {
        {"issued", 200, R"({"message":"","dados":" ","DadosNfse":{"Numero":"901"}})", {}, "901"},
        {"the error, beside a note",
         400,
         R"({"message":"Erro","dados":"Alíquota inválida","DadosNfse":{"Numero":"9"}})",
         {"Erro"},
         "",
         "Alíquota inválida"},
        {"a code alone", 200, R"({"message":"E12"})", {"E12"}, "", "E12"},
        {"a test environment",
         200,
         R"({"DadosNfse":{"Numero":"904","Mensagem":"AMBIENTE DE TESTE"}})",
         {"X999"},
         "",
         "AMBIENTE DE TESTE"},
        {"the doubled brace repaired",
         200,
         R"({"DadosNfse":{"Numero":"903","Rps":{"Serie":"1"}"}})",
         {},
         "903"},
        {"neither data nor error", 200, R"({"ok":true})", {"X999"}, ""},
        {"an HTML page", 500, "<html><body>Erro interno</body></html>", {"X999"}, "", "", "text/html"},
        {"a cut answer", 200, R"({"DadosNfse":{"Numero":"9)", {"X999"}, ""},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        carregar();
        responder(k.status, k.corpo, k.tipo);
        nfse->Emitir(QStringLiteral("1"), TmodoEnvio::meAutomatico, false);
        TNFSeEmiteResponse& r = nfse->WebService().Emite();
        EXPECT_EQ(codigos(r.Erros()), k.codigos) << textos(r.Erros());
        EXPECT_EQ(r.Sucesso, k.codigos.isEmpty());
        EXPECT_EQ(r.NumeroNota, k.numero);
        if (!k.descricao.isEmpty())
            EXPECT_EQ(r.Erros()[0]->Descricao, k.descricao);
        // Covers the cases that give no wording of their own, such as the HTML page: whatever the
        // error is, the user must get some text.
        for (int i = 0; i < r.Erros().Count(); ++i)
            EXPECT_FALSE(r.Erros()[i]->Descricao.trimmed().isEmpty()) << textos(r.Erros());
    }
}

// A queried note without its RPS is found by its number; with a PDF return nothing is read.
TEST_F(CidadeXTR, TheQueriedNote) {
    // The answer has no RPS, lot or series. Status "2" must come out as "Cancelada", and the
    // cancellation date has no time part.
    responder(200, R"({"DadosNfse":{"NumeroNfse":"321","CodigoValidacao":"Z","SituacaoNfse":"2",)"
                   R"("Cancelamento":{"Data":"2024-03-05"},"Tomador":{"RazaoSocial":"João"}}})");
    // With the list emptied first, the single note counted below can only have come from the
    // query.
    nfse->NotasFiscais().Clear();
    nfse->ConsultarNFSePorNumero(QStringLiteral("321"));
    TNFSeConsultaNFSeResponse& r = nfse->WebService().ConsultaNFSe();
    EXPECT_TRUE(r.Sucesso) << textos(r.Erros());
    EXPECT_EQ(r.NumeroNota, "321");
    EXPECT_TRUE(r.NumeroLote.isEmpty());
    EXPECT_TRUE(r.SerieNota.isEmpty());
    EXPECT_EQ(r.DescSituacao, "Cancelada");
    EXPECT_EQ(r.DataCanc.date(), QDate(2024, 3, 5));
    ASSERT_EQ(nfse->NotasFiscais().Count(), 1);
    EXPECT_EQ(nfse->NotasFiscais()[0]->NFSe().Tomador.RazaoSocial, "João");

    TInfConsultaNFSe pdf;
    pdf.tpConsulta = TtpConsulta::tcPorNumero;
    pdf.tpRetorno = TtpRetorno::trPDF;
    pdf.NumeroIniNFSe = QStringLiteral("321");
    nfse->ConsultarNFSeGenerico(pdf);
    // The simulated city still answers with note 321, and the query before this one had filled in
    // that number, so an empty value shows both that the answer was not read and that the old
    // result was cleared.
    EXPECT_TRUE(nfse->WebService().ConsultaNFSe().NumeroNota.isEmpty());
}
