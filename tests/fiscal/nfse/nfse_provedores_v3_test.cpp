// ABRASF 1.00 providers with messages of their own: Ginfes (the version-3 package under ns3/ns4, escaped
// arguments, its own cancellation), ISSSJP (the version-3 package; header and message as two
// arguments, CDATA or escaped by operation, Ids on its queries) and ISSNatal (escaped pairs, the NBS code and
// the IBS/CBS group with its summary); the receipt, error list and situation of Ginfes, ISSNatal and
// ISSFortaleza, each out of its own wrapping.

#include "nota_abrasf_fixture.h"
#include "provedor_municipal_fixture.h"

#include "fiscal/nfse/providers/abrasf1/nfse_provider_ginfes.h"
#include "fiscal/nfse/providers/abrasf1/nfse_provider_issfortaleza.h"
#include "fiscal/nfse/providers/abrasf1/nfse_provider_issnatal.h"
#include "fiscal/nfse/providers/abrasf1/nfse_provider_isssjp.h"

using namespace talvex::nfse;
using namespace talvex::nfse::teste;
using namespace RUVeNFSeXConversao;
namespace pv = talvex::nfse::providers;

namespace {

const QString kSJP = QStringLiteral("http://nfe.sjp.pr.gov.br/");

// What each case asks of the component.
using PedidoV3 = void (*)(TRUVeNFSeX&);
void v3Lote15(TRUVeNFSeX& x) {
    preencherNotaAbrasf(x.NotasFiscais().New()->NFSe());
    x.Emitir(QStringLiteral("7"), TmodoEnvio::meLoteAssincrono, false);
}
void v3Situacao(TRUVeNFSeX& x) {
    x.ConsultarSituacao(QStringLiteral("PROT-7"), QStringLiteral("7"));
}
void v3ConsultaLote15(TRUVeNFSeX& x) {
    x.ConsultarLoteRps(QStringLiteral("PROT-15"), QStringLiteral("15"));
}
void v3Rps15(TRUVeNFSeX& x) {
    x.ConsultarNFSePorRps(QStringLiteral("15"), QStringLiteral("A"), QStringLiteral("1"));
}
void v3Nfse901(TRUVeNFSeX& x) {
    x.ConsultarNFSePorNumero(QStringLiteral("901"));
}
void v3Cancelar901(TRUVeNFSeX& x) {
    TInfCancelamento c;
    c.NumeroNFSe = QStringLiteral("901");
    c.CodCancelamento = QStringLiteral("1");
    x.CancelarNFSe(c);
}

struct CasoV3 {
    const char* nome;
    PedidoV3 pedido;
    const char* rota;
    const char* acao;
    std::vector<const char*> noCorpo;    // in the request body, as sent
    std::vector<const char*> naMensagem; // in the message the city found
    const char* assinado;                // the element signed by Id (its schema file), or none
};

void PrintTo(const CasoV3& c, std::ostream* os) {
    *os << c.nome;
}

const char* const kCabecalhoCDATASJP = "<arg0><![CDATA[<ns2:cabecalho versao=\"3\" "
                                       "xmlns:ns2=\"http://nfe.sjp.pr.gov.br/cabecalho_v03.xsd\">"
                                       "<versaoDados>3</versaoDados></ns2:cabecalho>]]></arg0>";
const char* const kCabecalhoEscapadoSJP =
    "<arg0>&lt;ns2:cabecalho versao=\"3\" "
    "xmlns:ns2=\"http://nfe.sjp.pr.gov.br/cabecalho_v03.xsd\"&gt;"
    "&lt;versaoDados&gt;3&lt;/versaoDados&gt;&lt;/ns2:cabecalho&gt;</arg0>";

const std::vector<CasoV3> kCasosSJP = {
    {"a signed batch of tipos:Rps in CDATA",
     &v3Lote15,
     "Recepcionar",
     "RecepcionarLoteRpsV3",
     {kCabecalhoCDATASJP, "<arg1><![CDATA[<EnviarLoteRpsEnvio"},
     {"<tipos:Rps xmlns:tipos=\"http://nfe.sjp.pr.gov.br/tipos_v03.xsd\"", "<tipos:InfRps"},
     "servico_enviar_lote_rps_envio_v03.xsd:LoteRps"},
    {"the batch status query escaped and signed whole",
     &v3Situacao,
     "ConsultarSituacao",
     "ConsultarSituacaoLoteRpsV3",
     {kCabecalhoEscapadoSJP, "<arg1>&lt;ConsultarSituacaoLoteRpsEnvio"},
     {"<tipos:Cnpj>"},
     ""},
    {"the batch query named by its batch, a blank after the Id",
     &v3ConsultaLote15,
     "ConsultarLote",
     "ConsultarLoteRpsV3",
     {kCabecalhoEscapadoSJP, "<arg1>&lt;ConsultarLoteRpsEnvio Id=\"15\"  xmlns=\"http://nfe.sjp.pr.gov.br/"},
     {"<tipos:Cnpj>"},
     "servico_consultar_lote_rps_envio_v03.xsd:ConsultarLoteRpsEnvio"},
    {"the RPS query escaped",
     &v3Rps15,
     "ConsultarNFSePorRps",
     "ConsultarNfsePorRpsV3",
     {kCabecalhoEscapadoSJP, "<arg1>&lt;ConsultarNfseRpsEnvio"},
     {"<tipos:Numero>15</tipos:Numero>"},
     ""},
    {"the note query in CDATA, named by the issuer's CNPJ",
     &v3Nfse901,
     "ConsultarNFSe",
     "ConsultarNfseV3",
     {kCabecalhoCDATASJP, "<arg1><![CDATA[<ConsultarNfseEnvio Id=\"12345678000195\"  xmlns="},
     {"<NumeroNfse>901</NumeroNfse>"},
     "servico_consultar_nfse_envio_v03.xsd:ConsultarNfseEnvio"},
    {"the cancellation escaped, unsigned",
     &v3Cancelar901,
     "Cancelar",
     "CancelarNfseV3",
     {kCabecalhoEscapadoSJP, "<arg1>&lt;CancelarNfseEnvio"},
     {"<Pedido xmlns=\"\"><tipos:InfPedidoCancelamento",
      "<tipos:CodigoCancelamento>1</tipos:CodigoCancelamento>"},
     nullptr},
};

class ProvedorSJP : public CidadeDoProvedor, public ::testing::WithParamInterface<CasoV3> {
protected:
    void SetUp() override {
        esquema = esquemaResposta = talvex::test::schemaPath(QStringLiteral("nfse/GINFES_SJP"));
        CidadeDoProvedor::SetUp();
        montar<pv::TRUVeNFSeProviderISSSJP>(QStringLiteral("TRUVeNFSeProviderISSSJP"),
                                            QStringLiteral("nfse/GINFES_SJP"));
    }
};

} // namespace

// Each request as the city takes it: its bare action, the header and the message in the embedding of the
// operation, the message held to the city's package (by the route) and its signatures verified.
TEST_P(ProvedorSJP, TheRequestAsTheCityTakesIt) {
    const CasoV3& k = GetParam();
    k.pedido(*nfse);
    const auto q = aceita(QString::fromLatin1(k.rota));
    EXPECT_EQ(q.soapAction, k.acao);
    const QString corpo = QString::fromStdString(q.body);
    EXPECT_TRUE(corpo.contains(QStringLiteral("xmlns:nfse=\"http://ws.cidade-teste.example/nfse\"")))
        << q.body;
    for (const char* t : k.noCorpo)
        EXPECT_TRUE(corpo.contains(QString::fromUtf8(t))) << t << "\n" << q.body;
    for (const char* t : k.naMensagem)
        EXPECT_TRUE(q.dados.contains(QString::fromUtf8(t))) << t << "\n" << q.dados.toStdString();
    if (!k.assinado) {
        EXPECT_FALSE(q.dados.contains(QStringLiteral("Signature"))) << q.dados.toStdString();
        return;
    }
    const QStringList outros = QString::fromLatin1(k.assinado).isEmpty()
                                   ? QStringList{}
                                   : QStringList{kSJP + QString::fromLatin1(k.assinado)};
    EXPECT_EQ(xmlsec(q.dados, kSJP + QStringLiteral("tipos_v03.xsd"), outros), QString());
}

INSTANTIATE_TEST_SUITE_P(Casos, ProvedorSJP, ::testing::ValuesIn(kCasosSJP));

namespace {

// The city's answer: the operation's answer element holding "return" with the ABRASF answer as escaped
// text, its elements prefixed as the city writes them.
std::string respostaSJP(const QString& conteudo) {
    const QString abrasf =
        QStringLiteral("<ns3:ConsultarLoteRpsResposta xmlns:ns3=\"http://nfe.sjp.pr.gov.br/"
                       "servico_consultar_lote_rps_resposta_v03.xsd\" xmlns:ns4=\"http://nfe.sjp.pr.gov.br/"
                       "tipos_v03.xsd\">") +
        conteudo + QStringLiteral("</ns3:ConsultarLoteRpsResposta>");
    return envelopeResposta(QStringLiteral("ns1:nfse_ConsultarLoteRpsV3Response"),
                            QStringLiteral("xmlns:ns1=\"http://ws.cidade-teste.example/nfse\""),
                            QStringLiteral("<return>") + abrasf.toHtmlEscaped() +
                                QStringLiteral("</return>"));
}

} // namespace

// The batch query's answers: the note of the RPS stored, the city's refusal read as its own error, and a
// proxy's page or a cut answer one clear error each with the note left as it was.
TEST_F(CidadeDoProvedor, ISSSJPBatchAnswers) {
    esquema = esquemaResposta = talvex::test::schemaPath(QStringLiteral("nfse/GINFES_SJP"));
    montar<pv::TRUVeNFSeProviderISSSJP>(QStringLiteral("TRUVeNFSeProviderISSSJP"),
                                        QStringLiteral("nfse/GINFES_SJP"));
    const QString nota = QStringLiteral(
        "<ns3:Situacao>4</ns3:Situacao><ns3:ListaNfse><ns3:CompNfse><ns4:Nfse><ns4:InfNfse Id=\"v3Nfse901\">"
        "<ns4:Numero>901</ns4:Numero><ns4:CodigoVerificacao>CV901</ns4:CodigoVerificacao>"
        "<ns4:DataEmissao>2024-03-06T08:00:00</ns4:DataEmissao><ns4:IdentificacaoRps><ns4:Numero>15</"
        "ns4:Numero>"
        "<ns4:Serie>A</ns4:Serie><ns4:Tipo>1</ns4:Tipo></ns4:IdentificacaoRps></ns4:InfNfse></ns4:Nfse>"
        "</ns3:CompNfse></ns3:ListaNfse>");
    const std::string inteira = respostaSJP(nota);
    struct Caso {
        const char* nome;
        std::string corpo;
        int status;
        QStringList codigos; // the errors of the answer
        bool nota15;         // note 15 holds its NFS-e
    };
    const std::vector<Caso> casos = {
        {"its NFS-e", inteira, 200, {}, true},
        {"the city's refusal",
         respostaSJP(
             QStringLiteral("<ns3:ListaMensagemRetorno><ns4:MensagemRetorno><ns4:Codigo>E4</ns4:Codigo>"
                            "<ns4:Mensagem>Lote não encontrado</ns4:Mensagem></ns4:MensagemRetorno>"
                            "</ns3:ListaMensagemRetorno>")),
         200,
         {QStringLiteral("E4")},
         false},
        {"a proxy's page", "<html><body>502 Bad Gateway</body></html>", 502, {}, false},
        {"a cut answer", inteira.substr(0, inteira.size() / 2), 200, {}, false},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        nfse->NotasFiscais().Clear();
        preencherNotaAbrasf(nfse->NotasFiscais().New()->NFSe());
        responderCom(QStringLiteral("ConsultarLote"), k.corpo, k.status);
        nfse->ConsultarLoteRps(QStringLiteral("PROT-15"), QStringLiteral("15"));
        TNFSeConsultaLoteRpsResponse& r = nfse->WebService().ConsultaLoteRps();
        if (k.nota15)
            EXPECT_EQ(r.Erros().Count(), 0) << textos(r.Erros());
        else if (!k.codigos.isEmpty())
            EXPECT_EQ(codigos(r.Erros()), k.codigos) << textos(r.Erros());
        else
            EXPECT_EQ(r.Erros().Count(), 1) << textos(r.Erros());
        ASSERT_EQ(nfse->NotasFiscais().Count(), 1);
        EXPECT_EQ(nfse->NotasFiscais()[0]->XmlNfse().contains(QStringLiteral("CV901")), k.nota15)
            << nfse->NotasFiscais()[0]->XmlNfse().toStdString();
    }
}

// --- ISSNatal ---------------------------------------------------------------------------------------------

// The RPS service ends with the NBS code when there is one, and no empty element when there is none;
// tax-reform data add the IBS/CBS group closed by the summary. A batch without those elements of the
// city's newer layout is held to the city's package (the provider's check and the route's schema); one
// with them goes to the city unchecked (the simulated city, holding it to the package too, refuses it).
// The signatures verify either way.
TEST_F(CidadeDoProvedor, ISSNatalServiceWithAndWithoutTaxReform) {
    montar<pv::TRUVeNFSeProviderISSNatal>(QStringLiteral("TRUVeNFSeProviderISSNatal"),
                                          QStringLiteral("nfse/NATALENSE"));
    struct Caso {
        const char* nome;
        const char* nbs;
        const char* destinatario;
        std::vector<const char*> naMensagem;
        bool noPacote;
    };
    const std::vector<Caso> casos = {
        {"no tax reform, NBS code punctuated",
         "1.0101.10.00",
         "",
         {"</CodigoMunicipio><CodigoNbs>101011000</CodigoNbs></Servico>"},
         false},
        {"no NBS code", "", "", {"</CodigoMunicipio></Servico>"}, true},
        {"a recipient's name",
         "101011000",
         "Beatriz Souza",
         {"<CodigoNbs>101011000</CodigoNbs><IBSCBS>", "<xNome>Beatriz Souza</xNome>",
          "<resumo><cLocalidadeIncid>2408102</cLocalidadeIncid>", "<gIBSUFTot><vDifUF>0.00</vDifUF>",
          "</totCIBS></resumo></IBSCBS></Servico>"},
         false},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        nfse->NotasFiscais().Clear();
        TNotaFiscal* n = nfse->NotasFiscais().New();
        preencherNotaAbrasf(n->NFSe());
        n->NFSe().Servico.CodigoNBS = QString::fromUtf8(k.nbs);
        n->NFSe().IBSCBS.dest.xNome = QString::fromUtf8(k.destinatario);
        n->NFSe().IBSCBS.dest.CNPJCPF = QStringLiteral("12345678909");
        n->NFSe().infNFSe.IBSCBS.cLocalidadeIncid = 2408102;
        n->NFSe().infNFSe.IBSCBS.xLocalidadeIncid = QStringLiteral("Natal");
        const auto antes = sim->requisicoes().size();
        nfse->Emitir(QStringLiteral("7"), TmodoEnvio::meLoteAssincrono, false);
        EXPECT_FALSE(codigos(nfse->WebService().Emite().Erros()).contains(QStringLiteral("X800")))
            << textos(nfse->WebService().Emite().Erros());
        ASSERT_EQ(sim->requisicoes().size(), antes + 1);
        const auto q = k.noPacote ? aceita(QStringLiteral("Recepcionar")) : sim->requisicoes().back();
        for (const char* t : k.naMensagem)
            EXPECT_TRUE(q.dados.contains(QString::fromUtf8(t))) << t << "\n" << q.dados.toStdString();
        EXPECT_FALSE(q.dados.contains(QStringLiteral("<CodigoNbs/>"))) << q.dados.toStdString();
        EXPECT_FALSE(nfse->NotasFiscais()[0]->Alertas().contains(QStringLiteral("#32")))
            << nfse->NotasFiscais()[0]->Alertas().toStdString();
        EXPECT_EQ(xmlsec(q.dados, QStringLiteral("http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd")),
                  QString());
    }
}

// No action; the header escaped with version "1" and data version "2"; "wsn" declared for the service
// namespace of the environment.
TEST_F(CidadeDoProvedor, ISSNatalEnvelopePerEnvironment) {
    auto prov = montar<pv::TRUVeNFSeProviderISSNatal>(QStringLiteral("TRUVeNFSeProviderISSNatal"),
                                                      QStringLiteral("nfse/NATALENSE"));
    for (TRUVeTipoAmbiente a : {TRUVeTipoAmbiente::taHomologacao, TRUVeTipoAmbiente::taProducao}) {
        const bool homologacao = a == TRUVeTipoAmbiente::taHomologacao;
        SCOPED_TRACE(homologacao ? "homologação" : "produção");
        nfse->Configuracoes().WebServices().Ambiente = a;
        const size_t antes = sim->requisicoes().size();
        nfse->ConsultarSituacao(QStringLiteral("PROT-7"), QStringLiteral("7"));
        ASSERT_GT(sim->requisicoes().size(), antes);
        const auto q = sim->requisicoes().back();
        EXPECT_EQ(q.soapAction, "");
        const QString corpo = QString::fromStdString(q.body);
        EXPECT_TRUE(corpo.contains(
            QStringLiteral("xmlns:wsn=\"http://ws.cidade-teste.example/natal/") +
            (homologacao ? QStringLiteral("homologacao") : QStringLiteral("producao")) + QLatin1Char('"')))
            << q.body;
        EXPECT_TRUE(corpo.contains(QStringLiteral(
            "<wsn:ConsultarSituacaoLoteRpsRequest><nfseCabecMsg>&lt;cabecalho versao=\"1\" "
            "xmlns=\"http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd\"&gt;&lt;versaoDados&gt;2"
            "&lt;/versaoDados&gt;&lt;/cabecalho&gt;</"
            "nfseCabecMsg><nfseDadosMsg>&lt;ConsultarSituacaoLoteRpsEnvio")))
            << q.body;
    }
}

// --- Ginfes -----------------------------------------------------------------------------------------------

namespace {

const QString kGinfesTipos = QStringLiteral("http://www.ginfes.com.br/tipos_v03.xsd");

class CidadeGinfes : public CidadeDoProvedor {
protected:
    void SetUp() override {
        esquema = esquemaResposta = talvex::test::schemaPath(QStringLiteral("nfse/GINFES_V03"));
        CidadeDoProvedor::SetUp();
        montar<pv::TRUVeNFSeProviderGinfes>(QStringLiteral("TRUVeNFSeProviderGinfes"),
                                            QStringLiteral("nfse/GINFES_V03"));
    }
};

} // namespace

// The batch under ns3/ns4, signed, in the operation element declaring the environment's namespace; a
// Simples Nacional issuer's zero rate still written.
TEST_F(CidadeGinfes, SignedBatchUnderItsPrefixes) {
    TNotaFiscal* n = nfse->NotasFiscais().New();
    preencherNotaAbrasf(n->NFSe());
    n->NFSe().OptanteSimplesNacional = TnfseSimNao::snSim;
    n->NFSe().Servico.Valores.Aliquota = 0;
    nfse->Emitir(QStringLiteral("7"), TmodoEnvio::meLoteAssincrono, false);
    const auto q = aceita(QStringLiteral("Recepcionar"));
    EXPECT_EQ(q.soapAction, "");
    const QString corpo = QString::fromStdString(q.body);
    EXPECT_TRUE(corpo.contains(QStringLiteral(
        "<ns1:RecepcionarLoteRpsV3 xmlns:ns1=\"http://ws.cidade-teste.example/ginfes/homologacao\"><arg0>"
        "&lt;ns2:cabecalho versao=\"3\" xmlns:ns2=\"http://www.ginfes.com.br/cabecalho_v03.xsd\"&gt;")))
        << q.body;
    for (const char* t : {"<ns3:EnviarLoteRpsEnvio", "<ns4:Rps", "<ns4:Aliquota>0"})
        EXPECT_TRUE(q.dados.contains(QString::fromUtf8(t))) << t << "\n" << q.dados.toStdString();
    EXPECT_EQ(
        xmlsec(q.dados, kGinfesTipos,
               {QStringLiteral("http://www.ginfes.com.br/servico_enviar_lote_rps_envio_v03.xsd:LoteRps")}),
        QString());
}

// The cancel code: a whole number zero-filled to four digits and the request signed, the operation element
// bare with "ns1" on the envelope; a code that is no number or none refused before anything is sent.
TEST_F(CidadeGinfes, CancelCodes) {
    struct Caso {
        const char* codigo;
        const char* enviado; // the code as sent; none: refused
    };
    for (const Caso& k : {Caso{"2", "0002"}, Caso{"A", nullptr}, Caso{"", nullptr}}) {
        SCOPED_TRACE(k.codigo);
        const size_t antes = sim->requisicoes().size();
        TInfCancelamento c;
        c.NumeroNFSe = QStringLiteral("901");
        c.CodCancelamento = QString::fromUtf8(k.codigo);
        nfse->CancelarNFSe(c);
        TNFSeCancelaNFSeResponse& r = nfse->WebService().CancelaNFSe();
        if (!k.enviado) {
            EXPECT_EQ(codigos(r.Erros()), QStringList{QStringLiteral("X109")}) << textos(r.Erros());
            if (*k.codigo)
                EXPECT_TRUE(r.Erros()[0]->Descricao.contains(QStringLiteral("\"A\""))) << textos(r.Erros());
            const auto reqs = sim->requisicoes();
            for (size_t j = antes; j < reqs.size(); ++j)
                EXPECT_NE(reqs[j].operacao, QStringLiteral("Cancelar"));
            continue;
        }
        const auto q = aceita(QStringLiteral("Cancelar"));
        const QString corpo = QString::fromStdString(q.body);
        EXPECT_TRUE(corpo.contains(QStringLiteral("<ns1:CancelarNfseV3><arg0>"))) << q.body;
        EXPECT_TRUE(
            corpo.contains(QStringLiteral("xmlns:ns1=\"http://ws.cidade-teste.example/ginfes/homologacao\"")))
            << q.body;
        EXPECT_TRUE(q.dados.contains(QStringLiteral("<CodigoCancelamento>") + QString::fromUtf8(k.enviado) +
                                     QStringLiteral("</CodigoCancelamento>")))
            << q.dados.toStdString();
        EXPECT_EQ(xmlsec(q.dados, kGinfesTipos), QString());
    }
}

// The query by RPS is answered under the note query's name, which is read as the RPS answer.
TEST_F(CidadeGinfes, RenamedRpsAnswerIsRead) {
    const QString abrasf = QStringLiteral(
        "<ns3:ConsultarNfseResposta "
        "xmlns:ns3=\"http://www.ginfes.com.br/servico_consultar_nfse_rps_resposta_v03.xsd\" "
        "xmlns:ns4=\"http://www.ginfes.com.br/tipos_v03.xsd\"><ns3:CompNfse><ns4:Nfse><ns4:InfNfse "
        "Id=\"nfse901\">"
        "<ns4:Numero>901</ns4:Numero><ns4:CodigoVerificacao>CV901</ns4:CodigoVerificacao>"
        "<ns4:DataEmissao>2024-03-06T08:00:00</ns4:DataEmissao><ns4:IdentificacaoRps><ns4:Numero>15</"
        "ns4:Numero>"
        "<ns4:Serie>A</ns4:Serie><ns4:Tipo>1</ns4:Tipo></ns4:IdentificacaoRps></ns4:InfNfse></ns4:Nfse>"
        "</ns3:CompNfse></ns3:ConsultarNfseResposta>");
    responderCom(
        QStringLiteral("ConsultarNFSePorRps"),
        envelopeResposta(QStringLiteral("ns1:ConsultarNfsePorRpsV3Response"),
                         QStringLiteral("xmlns:ns1=\"http://ws.cidade-teste.example/ginfes/homologacao\""),
                         QStringLiteral("<return>") + abrasf.toHtmlEscaped() + QStringLiteral("</return>")));
    nfse->ConsultarNFSePorRps(QStringLiteral("15"), QStringLiteral("A"), QStringLiteral("1"));
    TNFSeConsultaNFSeporRpsResponse& r = nfse->WebService().ConsultaNFSeporRps();
    EXPECT_EQ(r.Erros().Count(), 0) << textos(r.Erros());
    EXPECT_EQ(r.NumeroNota, QStringLiteral("901"));
}

// The RPS groups the service adds: foreign trade only for an amount in foreign currency, the federal-tax
// group with or without its PIS/COFINS part (rates required for CST 06 even at zero), each read back as
// written; a foreign-trade code the table lacks is reported, naming element and code.
TEST_F(CidadeGinfes, ForeignTradeAndFederalTaxGroupsRoundTrip) {
    struct Caso {
        const char* nome;
        double vServMoeda;
        TCST cst;
        double pFed, pSN;
        std::vector<const char*> presentes, ausentes;
    };
    const std::vector<Caso> casos = {
        {"foreign currency and federal rates",
         150.5,
         TCST::cst01,
         4.5,
         0,
         {"<ns4:comExt><ns4:mdPrestacao>", "<ns4:vServMoeda>150.50</ns4:vServMoeda>",
          "<ns4:trib><ns4:tribFed><ns4:piscofins><ns4:CST>01</ns4:CST><ns4:vPis>1.65</ns4:vPis>",
          "<ns4:pTotTrib><ns4:pTotTribFed>4.50</ns4:pTotTribFed>"},
         {}},
        {"no foreign amount, Simples rate, no federal CST",
         0,
         TCST::cstVazio,
         0,
         6,
         {"<ns4:trib><ns4:totTrib><ns4:pTotTribSN>6.00</ns4:pTotTribSN>"},
         {"comExt", "tribFed"}},
        {"CST 06 with zero amounts",
         0,
         TCST::cst06,
         0,
         6,
         {"<ns4:CST>06</ns4:CST><ns4:pAliqPis>0.00</ns4:pAliqPis><ns4:pAliqCofins>0.00</ns4:pAliqCofins>"},
         {"vBCPisCofins"}},
        {"no rate at all", 0, TCST::cst01, 0, 0, {}, {"<ns4:trib>"}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        nfse->NotasFiscais().Clear();
        TNotaFiscal* n = nfse->NotasFiscais().New();
        preencherNotaAbrasf(n->NFSe());
        TDadosServico& s = n->NFSe().Servico;
        s.CodigoNBS = QStringLiteral("1.0101.10.00");
        s.comExt.mdPrestacao = TmdPrestacao::mpTransfronteirico;
        s.comExt.tpMoeda = 220;
        s.comExt.vServMoeda = k.vServMoeda;
        s.comExt.mdic = 1;
        s.Valores.tribFed.CST = k.cst;
        s.Valores.tribFed.vPis = k.cst == TCST::cst01 ? 1.65 : 0;
        s.Valores.totTrib.pTotTribFed = k.pFed;
        s.Valores.totTrib.pTotTribSN = k.pSN;
        const QString xml = n->GerarXML();
        for (const char* t : k.presentes)
            EXPECT_TRUE(xml.contains(QString::fromUtf8(t))) << t << "\n" << xml.toStdString();
        for (const char* t : k.ausentes)
            EXPECT_FALSE(xml.contains(QString::fromUtf8(t))) << t << "\n" << xml.toStdString();
        EXPECT_TRUE(xml.contains(QStringLiteral("<ns4:CodigoNbs>101011000</ns4:CodigoNbs>")));
        // The batch as the city takes it: held to the package with the service's groups.
        nfse->Emitir(QStringLiteral("7"), TmodoEnvio::meLoteAssincrono, false);
        aceita(QStringLiteral("Recepcionar"));

        TNotaFiscal* lida = nfse->NotasFiscais().New();
        ASSERT_TRUE(lida->LerXML(xml));
        const TDadosServico& l = lida->NFSe().Servico;
        EXPECT_EQ(l.CodigoNBS, QStringLiteral("101011000"));
        EXPECT_EQ(l.comExt.vServMoeda, k.vServMoeda);
        if (k.vServMoeda > 0) {
            EXPECT_EQ(l.comExt.mdPrestacao, TmdPrestacao::mpTransfronteirico);
            EXPECT_EQ(l.comExt.tpMoeda, 220);
            EXPECT_EQ(l.comExt.mdic, 1);
        }
        EXPECT_EQ(l.Valores.totTrib.pTotTribFed, k.pFed);
        EXPECT_EQ(l.Valores.totTrib.pTotTribSN, k.pFed > 0 ? 0 : k.pSN);
    }
    // A code the table lacks.
    nfse->NotasFiscais().Clear();
    TNotaFiscal* n = nfse->NotasFiscais().New();
    preencherNotaAbrasf(n->NFSe());
    n->NFSe().Servico.comExt.vServMoeda = 10;
    lerComCodigo(*n, QStringLiteral("mdPrestacao"), QStringLiteral("9"));
}

// The taker: none at all an empty element; a foreign one its address as EnderecoExterior, read back; only an
// e-mail with a foreign country the contact alone.
TEST_F(CidadeGinfes, TakerEmptyForeignAndContactOnly) {
    nfse->NotasFiscais().Clear();
    TNotaFiscal* n = nfse->NotasFiscais().New();
    preencherNotaAbrasf(n->NFSe());
    TDadosTomador& t = n->NFSe().Tomador;
    t = TDadosTomador{};
    const QString vazio = n->GerarXML();
    EXPECT_TRUE(vazio.contains(QStringLiteral("<ns4:Tomador></ns4:Tomador>"))) << vazio.toStdString();
    nfse->Emitir(QStringLiteral("7"), TmodoEnvio::meLoteAssincrono, false);
    aceita(QStringLiteral("Recepcionar"));

    t.RazaoSocial = QStringLiteral("Maple Ltd");
    t.Endereco.CodigoPais = 2496; // the United States in the country table
    t.Endereco.Endereco = QStringLiteral("1 Main St");
    t.Endereco.CEP = QStringLiteral("10001");
    t.Endereco.xMunicipio = QStringLiteral("New York");
    t.Endereco.UF = QStringLiteral("NY");
    const QString xml = n->GerarXML();
    EXPECT_TRUE(xml.contains(QStringLiteral(
        "<ns4:EnderecoExterior><ns4:CodigoPais>0840</ns4:CodigoPais><ns4:EnderecoCompletoExterior>1 Main St"
        "</ns4:EnderecoCompletoExterior><ns4:cEndPost>10001</ns4:cEndPost><ns4:xCidade>New York</ns4:xCidade>"
        "<ns4:xEstProvReg>NY</ns4:xEstProvReg></ns4:EnderecoExterior>")))
        << xml.toStdString();
    nfse->Emitir(QStringLiteral("8"), TmodoEnvio::meLoteAssincrono, false);
    aceita(QStringLiteral("Recepcionar"));
    TNotaFiscal* lida = nfse->NotasFiscais().New();
    ASSERT_TRUE(lida->LerXML(xml));
    const TEndereco& e = lida->NFSe().Tomador.Endereco;
    EXPECT_EQ(e.CodigoPais, 2496);
    EXPECT_EQ(e.Endereco, QStringLiteral("1 Main St"));
    EXPECT_EQ(e.CEP, QStringLiteral("10001"));
    EXPECT_EQ(e.xMunicipio, QStringLiteral("New York"));
    EXPECT_EQ(e.UF, QStringLiteral("NY"));

    t = TDadosTomador{};
    t.Endereco.CodigoPais = 2496;
    t.Contato.Email = QStringLiteral("ap@maple.example");
    const QString contato = n->GerarXML();
    EXPECT_TRUE(contato.contains(QStringLiteral("<ns4:Tomador><ns4:Contato>"))) << contato.toStdString();
    EXPECT_FALSE(contato.contains(QStringLiteral("Endereco"))) << contato.toStdString();
}

// Tax-reform data put the frame's IBS/CBS group in the values, its "valores" closed by the note's incidence
// place and reducer; the recipient and the CST are read back. Without such data there is no group.
TEST_F(CidadeGinfes, IbsCbsGroupInTheValues) {
    TNotaFiscal* n = nfse->NotasFiscais().New();
    preencherNotaAbrasf(n->NFSe());
    EXPECT_FALSE(n->GerarXML().contains(QStringLiteral("IBSCBS")));
    TIBSCBSDPS& g = n->NFSe().IBSCBS;
    g.dest.CNPJCPF = QStringLiteral("12345678909");
    g.dest.xNome = QStringLiteral("Beatriz Souza");
    g.valores.trib.gIBSCBS.CST = TCSTIBSCBS::cst000;
    g.valores.trib.gIBSCBS.cClassTrib = QStringLiteral("000001");
    n->NFSe().infNFSe.IBSCBS.cLocalidadeIncid = 3550308;
    n->NFSe().infNFSe.IBSCBS.pRedutor = 10;
    const QString xml = n->GerarXML();
    EXPECT_TRUE(xml.contains(QStringLiteral("<ns4:cLocalidadeIncid>3550308</ns4:cLocalidadeIncid>"
                                            "<ns4:pRedutor>10.00</ns4:pRedutor></ns4:valores></ns4:IBSCBS>"
                                            "</ns4:Valores>")))
        << xml.toStdString();
    nfse->Emitir(QStringLiteral("7"), TmodoEnvio::meLoteAssincrono, false);
    aceita(QStringLiteral("Recepcionar"));
    TNotaFiscal* lida = nfse->NotasFiscais().New();
    ASSERT_TRUE(lida->LerXML(xml));
    EXPECT_EQ(lida->NFSe().IBSCBS.dest.xNome, QStringLiteral("Beatriz Souza"));
    EXPECT_EQ(lida->NFSe().IBSCBS.valores.trib.gIBSCBS.CST, TCSTIBSCBS::cst000);
}

// The INI form carries the same groups: written and read back equal (a federal CST with every amount at
// zero included); a malformed number is reported naming its section and key, an empty one stays 0.
TEST_F(CidadeGinfes, IniFormOfTheGroups) {
    TNotaFiscal* n = nfse->NotasFiscais().New();
    preencherNotaAbrasf(n->NFSe());
    TDadosServico& s = n->NFSe().Servico;
    s.comExt.mdPrestacao = TmdPrestacao::mpConsumoBrasil;
    s.comExt.tpMoeda = 220;
    s.comExt.vServMoeda = 99.9;
    s.Valores.tribFed.CST = TCST::cst06;
    s.Valores.totTrib.pTotTribFed = 4.5;
    for (const double pis : {0.65, 0.0}) {
        SCOPED_TRACE(pis);
        s.Valores.tribFed.pAliqPis = pis;
        const QString ini = n->GerarNFSeIni();
        TNotaFiscal* lida = nfse->NotasFiscais().New();
        ASSERT_TRUE(lida->LerArqIni(ini));
        const TDadosServico& l = lida->NFSe().Servico;
        EXPECT_EQ(l.comExt.mdPrestacao, TmdPrestacao::mpConsumoBrasil);
        EXPECT_EQ(l.comExt.tpMoeda, 220);
        EXPECT_EQ(l.comExt.vServMoeda, 99.9);
        EXPECT_EQ(l.Valores.tribFed.CST, TCST::cst06) << ini.toStdString();
        EXPECT_EQ(l.Valores.tribFed.pAliqPis, pis);
        EXPECT_EQ(l.Valores.totTrib.pTotTribFed, 4.5);
        // Read back, the note writes the same group again.
        EXPECT_TRUE(lida->GerarXML().contains(QStringLiteral("<ns4:CST>06</ns4:CST><ns4:pAliqPis>")));
    }
    const QString ini = n->GerarNFSeIni();

    QString ruim = ini;
    ruim.replace(QRegularExpression(QStringLiteral("vServMoeda=[^\\r\\n]*")),
                 QStringLiteral("vServMoeda=12,3x"));
    ASSERT_NE(ruim, ini);
    TNotaFiscal* outra = nfse->NotasFiscais().New();
    try {
        outra->LerArqIni(ruim);
        ADD_FAILURE() << "lido sem aviso";
    } catch (const std::exception& e) {
        const QString m = QString::fromUtf8(e.what());
        EXPECT_TRUE(m.contains(QStringLiteral("ComercioExterior")) &&
                    m.contains(QStringLiteral("vServMoeda")))
            << e.what();
    }
}

// --- The answers of the three services, each in its own wrapping ----------------------------------------

namespace {

// One service: its class (fixture folder), package, and how its answer wraps the version-3 answer.
struct ServicoV3 {
    const char* classe;
    const char* pacote;
    std::shared_ptr<TRUVeNFSeXProvider> (*montar)(CidadeDoProvedor&, const QString&, const QString&);
    std::string (*embrulhar)(const QString& elemento, const QString& abrasf);
};

void PrintTo(const ServicoV3& s, std::ostream* os) {
    *os << s.classe;
}

QString respostaAbrasf(const QString& elemento, const QString& conteudo) {
    return QStringLiteral("<ns3:") + elemento +
           QStringLiteral(" xmlns:ns3=\"http://www.ginfes.com.br/r\" "
                          "xmlns:ns4=\"http://www.ginfes.com.br/tipos_v03.xsd\">") +
           conteudo + QStringLiteral("</ns3:") + elemento + QLatin1Char('>');
}
const QString kDeclaracaoV3 = QStringLiteral("xmlns:ns1=\"http://ws.cidade-teste.example/servico\"");

class RespostasV3 : public CidadeDoProvedor, public ::testing::WithParamInterface<ServicoV3> {
public:
    template <class P>
    static std::shared_ptr<TRUVeNFSeXProvider> montarComo(CidadeDoProvedor& c, const QString& classe,
                                                          const QString& pacote) {
        return static_cast<RespostasV3&>(c).montar<P>(classe, pacote);
    }

protected:
    void SetUp() override {
        esquema = esquemaResposta = talvex::test::schemaPath(QString::fromUtf8(GetParam().pacote));
        CidadeDoProvedor::SetUp();
        GetParam().montar(*this, QString::fromUtf8(GetParam().classe), QString::fromUtf8(GetParam().pacote));
    }
    std::string resposta(const char* elemento, const QString& conteudo) const {
        return GetParam().embrulhar(QString::fromUtf8(elemento),
                                    respostaAbrasf(QString::fromUtf8(elemento), conteudo));
    }
};

const ServicoV3 kServicosV3[] = {
    {"TRUVeNFSeProviderGinfes", "nfse/GINFES_V03", &RespostasV3::montarComo<pv::TRUVeNFSeProviderGinfes>,
     [](const QString&, const QString& abrasf) {
         return envelopeResposta(QStringLiteral("ns1:RespostaV3Response"), kDeclaracaoV3,
                                 QStringLiteral("<return>") + abrasf.toHtmlEscaped() +
                                     QStringLiteral("</return>"));
     }},
    {"TRUVeNFSeProviderISSNatal", "nfse/NATALENSE", &RespostasV3::montarComo<pv::TRUVeNFSeProviderISSNatal>,
     [](const QString&, const QString& abrasf) {
         return envelopeResposta(QStringLiteral("ns1:RespostaResponse"), kDeclaracaoV3,
                                 QStringLiteral("<outputXML>") + abrasf.toHtmlEscaped() +
                                     QStringLiteral("</outputXML>"));
     }},
    {"TRUVeNFSeProviderISSFortaleza", "nfse/GINFES_V03",
     &RespostasV3::montarComo<pv::TRUVeNFSeProviderISSFortaleza>,
     [](const QString& elemento, const QString& abrasf) {
         return envelopeResposta(QStringLiteral("ns1:") + elemento, kDeclaracaoV3, abrasf.toHtmlEscaped());
     }},
};

} // namespace

// The receipt gives the protocol, the city's list its codes, the situation query the batch's state; a
// server's page or a cut answer is one error with no protocol taken.
TEST_P(RespostasV3, ReceiptErrorsSituationAndBadAnswers) {
    const std::string recibo =
        resposta("EnviarLoteRpsResposta",
                 QStringLiteral("<ns3:NumeroLote>7</ns3:NumeroLote><ns3:DataRecebimento>2024-03-06T08:00:00"
                                "</ns3:DataRecebimento><ns3:Protocolo>PROT-7</ns3:Protocolo>"));
    struct Caso {
        const char* nome;
        std::string corpo;
        int status;
        const char* protocolo;
        QStringList codigos; // the city's codes; empty with no protocol: one error of ours
    };
    const std::vector<Caso> casos = {
        {"the receipt", recibo, 200, "PROT-7", {}},
        {"the city's list",
         resposta(
             "EnviarLoteRpsResposta",
             QStringLiteral("<ns3:ListaMensagemRetorno><ns4:MensagemRetorno><ns4:Codigo>E160</ns4:Codigo>"
                            "<ns4:Mensagem>Lote inválido</ns4:Mensagem></ns4:MensagemRetorno>"
                            "<ns4:MensagemRetorno><ns4:Codigo>E4</ns4:Codigo><ns4:Mensagem>RPS repetido"
                            "</ns4:Mensagem></ns4:MensagemRetorno></ns3:ListaMensagemRetorno>")),
         200,
         "",
         {QStringLiteral("E160"), QStringLiteral("E4")}},
        {"a server's page", "<html><body><h1>500 Internal Server Error</h1></body></html>", 500, "", {}},
        {"a cut answer", recibo.substr(0, recibo.size() / 2), 200, "", {}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        nfse->NotasFiscais().Clear();
        responderCom(QStringLiteral("Recepcionar"), k.corpo, k.status);
        v3Lote15(*nfse);
        TNFSeEmiteResponse& r = nfse->WebService().Emite();
        EXPECT_EQ(r.Protocolo, QString::fromUtf8(k.protocolo));
        if (*k.protocolo)
            EXPECT_EQ(r.Erros().Count(), 0) << textos(r.Erros());
        else if (!k.codigos.isEmpty())
            EXPECT_EQ(codigos(r.Erros()), k.codigos) << textos(r.Erros());
        else {
            ASSERT_EQ(r.Erros().Count(), 1) << textos(r.Erros());
            EXPECT_FALSE(r.Erros()[0]->Descricao.contains(QStringLiteral("<html>"))) << textos(r.Erros());
        }
    }

    responderCom(
        QStringLiteral("ConsultarSituacao"),
        resposta("ConsultarSituacaoLoteRpsResposta",
                 QStringLiteral("<ns3:NumeroLote>7</ns3:NumeroLote><ns3:Situacao>4</ns3:Situacao>")));
    v3Situacao(*nfse);
    TNFSeConsultaSituacaoResponse& s = nfse->WebService().ConsultaSituacao();
    EXPECT_EQ(s.Erros().Count(), 0) << textos(s.Erros());
    EXPECT_EQ(s.NumeroLote, "7");
    EXPECT_EQ(s.Situacao, "4");
}

INSTANTIATE_TEST_SUITE_P(Servicos, RespostasV3, ::testing::ValuesIn(kServicosV3));
