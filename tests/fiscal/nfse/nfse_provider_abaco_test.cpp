// Abaco's three layouts in the simulated city of their fixture folders: each request as the city takes it
// (operation element, action, escaped header and message, what the writer puts in and leaves out, what is
// signed), the escaped answers inside "Outputxml" read, a city without an address refused before anything
// is sent, and the rate switch.

#include "provedores_abrasf1_fixture.h"

#include "fiscal/nfse/providers/abrasf1/nfse_provider_abaco.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_abaco204.h"

using namespace talvex::nfse;
using namespace talvex::nfse::teste;
using namespace RUVeNFSeXConversao;
namespace pv = talvex::nfse::providers;

namespace {

const char* const kAcaoAbaco = "http://www.e-nfs.com.braction/";
const QString kNsAbacoLongo = QStringLiteral("http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd");
const QString kNsAbacoCurto = QStringLiteral("http://www.abrasf.org.br/nfse.xsd");

enum class OpAbaco { Lote, Situacao, PorRps, Faixa, Cancelar };
enum class AssinaturaAbaco { Verificada, Nenhuma, NaoVerificada };

struct CasoAbaco {
    const char* nome;
    const char* classe;
    OpAbaco operacao;
    const char* rota;
    const char* acao;                    // after the namespace and "action/"
    std::vector<const char*> noCorpo;    // in the SOAP body as sent
    std::vector<const char*> naMensagem; // in the message the city found
    std::vector<const char*> fora;       // nowhere in that message
    AssinaturaAbaco assinatura;
};

void PrintTo(const CasoAbaco& c, std::ostream* os) {
    *os << c.nome;
}

const std::vector<CasoAbaco> kCasosAbaco = {
    {"1.00: the batch with its L-Id, the RPS Id its digits and series, no taker country, signed",
     "TRUVeNFSeProviderAbaco",
     OpAbaco::Lote,
     "Recepcionar",
     "ARECEPCIONARLOTERPS.Execute",
     {"xmlns:e=\"http://www.e-nfs.com.br\"",
      "<e:RecepcionarLoteRPS.Execute><e:Nfsecabecmsg>&lt;cabecalho versao=\"201001\" "
      "xmlns=\"http://www.abrasf."
      "org.br/ABRASF/arquivos/nfse.xsd\"&gt;&lt;versaoDados&gt;V2010&lt;/versaoDados&gt;",
      "</e:Nfsecabecmsg><e:Nfsedadosmsg>&lt;EnviarLoteRpsEnvio xmlns=",
      "</e:Nfsedadosmsg></e:RecepcionarLoteRPS.Execute>"},
     {"<LoteRps id=\"L7\"", "<InfRps id=\"15A\">", "<RazaoSocial>Ana &amp; Cia</RazaoSocial>",
      "<ItemListaServico>1401</ItemListaServico>", "<Aliquota>0.05"},
     {"<CodigoPais>"},
     AssinaturaAbaco::Verificada},
    {"1.00: the situation query on its own address",
     "TRUVeNFSeProviderAbaco",
     OpAbaco::Situacao,
     "ConsultarSituacao",
     "ACONSULTARSITUACAOLOTERPS.Execute",
     {"<e:ConsultarSituacaoLoteRps.Execute><e:Nfsecabecmsg>&lt;cabecalho"},
     {"<Protocolo>PROT-7</Protocolo>"},
     {},
     AssinaturaAbaco::Nenhuma},
    {"1.00: the cancellation",
     "TRUVeNFSeProviderAbaco",
     OpAbaco::Cancelar,
     "Cancelar",
     "ACANCELARNFSE.Execute",
     {"<e:CancelarNfse.Execute>"},
     {"<Numero>901</Numero>"},
     {},
     AssinaturaAbaco::NaoVerificada},
    {"1.01: the messages without namespace, the header and the SOAP prefix still with theirs",
     "TRUVeNFSeProviderAbaco101",
     OpAbaco::Lote,
     "Recepcionar",
     "ARECEPCIONARLOTERPS.Execute",
     {"xmlns:e=\"http://www.e-nfs.com.br\"",
      "&lt;cabecalho versao=\"201001\" xmlns=\"http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd\"&gt;",
      "<e:Nfsedadosmsg>&lt;EnviarLoteRpsEnvio&gt;&lt;LoteRps id=\"L7\""},
     {"<InfRps id=\"15A\">"},
     {"xmlns=\"http://www.abrasf"},
     AssinaturaAbaco::NaoVerificada},
    {"2.04: the batch with the taker as TomadorServico and no country, RPS and batch signed",
     "TRUVeNFSeProviderAbaco204",
     OpAbaco::Lote,
     "Recepcionar",
     "AA24_RECEPCIONARLOTERPS.Execute",
     {"<e:A24_RecepcionarLoteRPS.Execute><e:Nfsecabecmsg>&lt;cabecalho versao=\"201001\"",
      "&lt;versaoDados&gt;2.04&lt;/versaoDados&gt;"},
     {"<TomadorServico>", "<Prestador><CpfCnpj><Cnpj>12345678000195</Cnpj></CpfCnpj>"},
     {"<Tomador>", "<CodigoPais>"},
     AssinaturaAbaco::Verificada},
    {"2.04: the range query",
     "TRUVeNFSeProviderAbaco204",
     OpAbaco::Faixa,
     "ConsultarNFSePorFaixa",
     "AA24_CONSULTARNFSEPORFAIXA.Execute",
     {"<e:A24_ConsultarNfsePorFaixa.Execute>"},
     {"<NumeroNfseInicial>901</NumeroNfseInicial><NumeroNfseFinal>901</NumeroNfseFinal>"},
     {},
     AssinaturaAbaco::Nenhuma},
    {"2.04: the cancellation signed",
     "TRUVeNFSeProviderAbaco204",
     OpAbaco::Cancelar,
     "Cancelar",
     "AA24_CANCELARNFSE.Execute",
     {"<e:A24_CancelarNfse.Execute>"},
     {"<Numero>901</Numero>"},
     {},
     AssinaturaAbaco::Verificada},
};

class CidadeAbaco : public CidadeDoProvedor {
protected:
    void abrir(const QString& classe) {
        if (classe == QLatin1String("TRUVeNFSeProviderAbaco204")) {
            esquema = esquemaResposta = talvex::test::schemaPath(QStringLiteral("nfse/ABRASF/2.04"));
            montar<pv::TRUVeNFSeProviderAbaco204>(classe, QStringLiteral("nfse/ABRASF/2.04"));
            ns = kNsAbacoCurto;
        } else if (classe == QLatin1String("TRUVeNFSeProviderAbaco101"))
            montar<pv::TRUVeNFSeProviderAbaco101>(classe, QStringLiteral("nfse/ABACO"));
        else
            montar<pv::TRUVeNFSeProviderAbaco>(classe, QStringLiteral("nfse/ABACO"));
    }
    void executar(OpAbaco o) {
        switch (o) {
        case OpAbaco::Lote: {
            TNotaFiscal* n = nfse->NotasFiscais().New();
            preencherNotaAbrasf(n->NFSe());
            nfse->Emitir(QStringLiteral("7"), TmodoEnvio::meLoteAssincrono, false);
            break;
        }
        case OpAbaco::Situacao:
            nfse->ConsultarSituacao(QStringLiteral("PROT-7"), QStringLiteral("7"));
            break;
        case OpAbaco::PorRps:
            nfse->ConsultarNFSePorRps(QStringLiteral("15"), QStringLiteral("A"), QStringLiteral("1"));
            break;
        case OpAbaco::Faixa:
            nfse->ConsultarNFSePorFaixa(QStringLiteral("901"), QStringLiteral("901"), 1);
            break;
        case OpAbaco::Cancelar: {
            TInfCancelamento c;
            c.NumeroNFSe = QStringLiteral("901");
            c.CodCancelamento = QStringLiteral("1");
            nfse->CancelarNFSe(c);
            break;
        }
        }
    }
    // The city's answer: the ABRASF answer escaped inside Outputxml of the operation's response.
    static std::string outputxml(const QString& elemento, const QString& ns, const QString& conteudo) {
        return envelopeSoap(
            QStringLiteral("<RespostaExecuteResponse xmlns=\"http://www.e-nfs.com.br\"><Outputxml>") +
            respostaEm(ns, elemento, conteudo).toHtmlEscaped() +
            QStringLiteral("</Outputxml></RespostaExecuteResponse>"));
    }
    QString ns = kNsAbacoLongo;
};

class RequisicoesAbaco : public CidadeAbaco, public ::testing::WithParamInterface<CasoAbaco> {
protected:
    void SetUp() override {
        CidadeAbaco::SetUp();
        abrir(QString::fromLatin1(GetParam().classe));
    }
};

} // namespace

TEST_P(RequisicoesAbaco, TheRequestAsTheCityTakesIt) {
    const CasoAbaco& k = GetParam();
    executar(k.operacao);
    const auto q = aceita(QString::fromLatin1(k.rota));
    EXPECT_EQ(q.soapAction, std::string(kAcaoAbaco) + k.acao);
    const QString corpo = QString::fromStdString(q.body);
    for (const char* t : k.noCorpo)
        EXPECT_TRUE(corpo.contains(QString::fromUtf8(t))) << t << "\n" << q.body;
    for (const char* t : k.naMensagem)
        EXPECT_TRUE(q.dados.contains(QString::fromUtf8(t))) << t << "\n" << q.dados.toStdString();
    for (const char* t : k.fora)
        EXPECT_FALSE(q.dados.contains(QString::fromUtf8(t))) << t << "\n" << q.dados.toStdString();
    // No raw markup of the message left in the body: it travels escaped.
    EXPECT_FALSE(corpo.contains(QStringLiteral("<LoteRps"))) << q.body;
    if (k.assinatura == AssinaturaAbaco::Verificada)
        EXPECT_EQ(xmlsec(q.dados, ns), QString());
    else if (k.assinatura == AssinaturaAbaco::Nenhuma)
        EXPECT_FALSE(q.dados.contains(QStringLiteral("Signature"))) << q.dados.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Casos, RequisicoesAbaco, ::testing::ValuesIn(kCasosAbaco));

// The answers come escaped inside Outputxml: the batch receipt, the city's error list, a situation, and the
// answers nobody scripts (a proxy's page, a cut envelope, an empty body), each one clear error.
TEST_F(CidadeAbaco, EscapedAnswersAreReadAndBadOnesNamed) {
    for (const char* classe : {"TRUVeNFSeProviderAbaco", "TRUVeNFSeProviderAbaco204"}) {
        SCOPED_TRACE(classe);
        abrir(QString::fromLatin1(classe));
        const QString recibo =
            QStringLiteral("<NumeroLote>7</NumeroLote><DataRecebimento>2024-03-05T10:21:00</DataRecebimento>"
                           "<Protocolo>PROT-&amp;-7</Protocolo>");
        const QString erro = QStringLiteral("<ListaMensagemRetorno>") +
                             mensagem(QStringLiteral("E160"), QStringLiteral("CNPJ do prestador inválido"),
                                      QStringLiteral("Informe o CNPJ")) +
                             QStringLiteral("</ListaMensagemRetorno>");
        const std::string bom = outputxml(QStringLiteral("EnviarLoteRpsResposta"), ns, recibo);
        struct Caso {
            const char* nome;
            std::string corpo;
            int status;
            const char* codigo;    // the one error expected; none: accepted
            const char* protocolo; // when accepted
        };
        const std::vector<Caso> casos = {
            {"the receipt", bom, 200, nullptr, "PROT-&-7"},
            {"the city's refusal", outputxml(QStringLiteral("EnviarLoteRpsResposta"), ns, erro), 200, "E160",
             nullptr},
            {"a proxy's page", "<html><body><h1>502 Bad Gateway</h1></body></html>", 502, "", nullptr},
            {"a cut envelope", bom.substr(0, bom.size() / 2), 200, "", nullptr},
            {"an empty body", "", 200, "", nullptr},
        };
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.nome);
            nfse->NotasFiscais().Clear();
            preencherNotaAbrasf(nfse->NotasFiscais().New()->NFSe());
            responderCom(QStringLiteral("Recepcionar"), c.corpo, c.status);
            nfse->Emitir(QStringLiteral("7"), TmodoEnvio::meLoteAssincrono, false);
            TNFSeEmiteResponse& r = nfse->WebService().Emite();
            if (!c.codigo) {
                EXPECT_EQ(r.Erros().Count(), 0) << textos(r.Erros());
                EXPECT_EQ(r.Protocolo, QString::fromUtf8(c.protocolo));
                continue;
            }
            ASSERT_EQ(r.Erros().Count(), 1) << textos(r.Erros());
            EXPECT_FALSE(r.Sucesso);
            if (*c.codigo)
                EXPECT_EQ(r.Erros()[0]->Codigo, QString::fromLatin1(c.codigo));
            if (QLatin1String(c.codigo) == QLatin1String("E160")) {
                EXPECT_EQ(r.Erros()[0]->Descricao, QStringLiteral("CNPJ do prestador inválido"));
                EXPECT_EQ(r.Erros()[0]->Correcao, QStringLiteral("Informe o CNPJ"));
            }
            EXPECT_FALSE(r.Erros()[0]->Descricao.contains(QStringLiteral("<html>"))) << textos(r.Erros());
            EXPECT_EQ(nfse->NotasFiscais()[0]->XmlNfse(), QString());
        }
    }
}

// A city table without the operation's address: the environment's text before anything is sent.
TEST_F(CidadeAbaco, AMissingAddressIsNamedBeforeSending) {
    abrir(QStringLiteral("TRUVeNFSeProviderAbaco"));
    struct Caso {
        TRUVeTipoAmbiente ambiente;
        const char* texto;
    };
    for (const Caso& c : {Caso{TRUVeTipoAmbiente::taHomologacao, "Não informado a URL de Homologação"},
                          Caso{TRUVeTipoAmbiente::taProducao, "Não informado a URL de Produção"}}) {
        nfse->Configuracoes().WebServices().Ambiente = c.ambiente;
        TWebserviceInfo& w = c.ambiente == TRUVeTipoAmbiente::taProducao
                                 ? nfse->Provider()->GetConfigWebServices().Producao()
                                 : nfse->Provider()->GetConfigWebServices().Homologacao();
        w.ConsultarSituacao.clear();
        w.Recepcionar.clear();
        const size_t enviados = sim->requisicoes().size();
        nfse->ConsultarSituacao(QStringLiteral("PROT-7"), QStringLiteral("7"));
        TNFSeConsultaSituacaoResponse& r = nfse->WebService().ConsultaSituacao();
        ASSERT_EQ(r.Erros().Count(), 1) << textos(r.Erros());
        EXPECT_TRUE(r.Erros()[0]->Descricao.contains(QString::fromUtf8(c.texto))) << textos(r.Erros());
        EXPECT_EQ(sim->requisicoes().size(), enviados);
    }
}

// The rate of 5% as a fraction of one, or as written with the city's "NaoDividir100"; a punctuated RPS
// number gives an Id of its digits and series.
TEST_F(CidadeAbaco, TheRateSwitchAndThePunctuatedRpsNumber) {
    abrir(QStringLiteral("TRUVeNFSeProviderAbaco"));
    for (const auto& [params, aliquota] : {std::pair{"", "<Aliquota>0.0500</Aliquota>"},
                                           std::pair{"NaoDividir100:", "<Aliquota>5.0000</Aliquota>"}}) {
        SCOPED_TRACE(params);
        TRUVeNFSeXConfigParams p;
        p.SetAsString(QString::fromLatin1(params));
        nfse->Provider()->GetConfigGeral().Params() = p;
        TNFSe n;
        preencherNotaAbrasf(n);
        n.IdentificacaoRps.Numero = QStringLiteral("1.234-5");
        QString xml, alertas;
        ASSERT_TRUE(nfse->Provider()->GerarXml(n, xml, alertas)) << alertas.toStdString();
        EXPECT_TRUE(xml.contains(QLatin1String(aliquota))) << xml.toStdString();
        EXPECT_TRUE(xml.contains(QStringLiteral("<InfRps id=\"12345A\">"))) << xml.toStdString();
    }
}
