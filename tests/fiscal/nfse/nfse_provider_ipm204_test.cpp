// IPM 2.04: the manager's class; the "net:" bodies, actions and Basic header on the wire with the test flag
// of homologation; the city's answers in each shape as ABRASF messages; the IBS/CBS totals group in the
// service group; the range query listing the notes of its answer alone.

#include "provedor_municipal_fixture.h"

#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/notas_fiscais_nfse.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_ipm204.h"
#include "fiscal/nfse/providers/gerenciador_provedores.h"

using namespace talvex::nfse;
using namespace talvex::nfse::teste;
using namespace RUVeNFSeXConversao;
namespace pv = talvex::nfse::providers;

namespace {
// Also the prefix of the expected SOAPAction: the first test wants this address followed by
// "#GerarNfseEnvio", so the two change together.
const QString kNameSpaceIpm204 = QStringLiteral("https://ipm.teste.example/ws");

// The content goes between the "return" tags as it is, neither escaped nor checked, so a caller
// passes XML that is already escaped. That is how "&#13;" can reach the provider as a character
// reference.
std::string respostaIpm204(const QString& conteudo) {
    return envelopeResposta(QStringLiteral("net:Resposta"),
                            QStringLiteral("xmlns:net=\"") + kNameSpaceIpm204 + QLatin1Char('"'),
                            QStringLiteral("<return>") + conteudo + QStringLiteral("</return>"));
}
} // namespace

// Each test starts from a component already set up with the 2.04 provider, so only the first test
// goes through the manager to have the class chosen.
class CidadeIPM204 : public CidadeDoProvedor {
protected:
    void SetUp() override {
        CidadeDoProvedor::SetUp();
        montar<pv::TRUVeNFSeProviderIPM204>(QStringLiteral("TRUVeNFSeProviderIPM204"),
                                            QStringLiteral("nfse/ABRASF/2.04"));
        // The schemas come from this provider's own folder, while the note is the RPS of the
        // shared ABRASF folder.
        nfse->Configuracoes().Arquivos().SetPathSchemas(
            talvex::test::fixturePath(QStringLiteral("nfse/provedores/TRUVeNFSeProviderIPM204/esquemas")));
        arquivoNota = talvex::test::fixturePath(QStringLiteral("nfse/abrasf/rps_v2.xml"));
    }
};

TEST_F(CidadeIPM204, TheManagersClassAndTheWire) {
    {
        // A component of its own, apart from the fixture's, which was given its provider class
        // directly in SetUp and so would prove nothing about the manager's choice.
        TRUVeNFSeX c;
        c.Configuracoes().WebServices().Params =
            QStringLiteral("[9999999]\nNome=Cidade Teste\nUF=SC\nProvedor=IPM\nVersao=2.04\n").split('\n');
        // The code matches the section name "[9999999]" in the parameters above, which are set
        // before it.
        c.Configuracoes().Geral().SetCodigoMunicipio(9999999);
        const auto p = TRUVeNFSeXProviderManager::GetProvider(c);
        EXPECT_NE(dynamic_cast<pv::TRUVeNFSeProviderIPM204*>(p.get()), nullptr);
    }
    // Only "usuario:" and the password are encoded; the word "Basic " is joined in front of the
    // finished base64.
    const QByteArray basic = "Basic " + QByteArray("usuario:").append(kSenha).toBase64();
    for (const bool homologacao : {true, false}) {
        SCOPED_TRACE(homologacao ? "homologation" : "production");
        nfse->Configuracoes().WebServices().Ambiente =
            homologacao ? TRUVeTipoAmbiente::taHomologacao : TRUVeTipoAmbiente::taProducao;
        carregar();
        // An empty answer is enough, since this test looks at the request sent and not at the
        // result of the issue.
        responderCom(QStringLiteral("GerarNFSe"), respostaIpm204(QStringLiteral("<GerarNfseResposta/>")));
        nfse->Emitir(QStringLiteral("1"), TmodoEnvio::meUnitario, false);
        const talvex::test::NFSeRequisicao q = aceita(QStringLiteral("GerarNFSe"));
        EXPECT_EQ(q.soapAction, (kNameSpaceIpm204 + QStringLiteral("#GerarNfseEnvio")).toStdString());
        EXPECT_EQ(q.authorization, basic.toStdString());
        EXPECT_NE(q.body.find("<net:GerarNfseEnvio"), std::string::npos) << q.body;
        // Comparing the search with homologacao makes one check serve both rounds: the flag has to
        // be in the body in homologation and missing from it in production.
        EXPECT_EQ(q.body.find("<net:GerarNfseEnvio><EnvioTeste>1</EnvioTeste><Rps") != std::string::npos ||
                      q.body.find("<EnvioTeste>1</EnvioTeste>") != std::string::npos,
                  homologacao)
            << q.body;
        // The query is made in both environments too, and carries the test flag in neither.
        nfse->ConsultarLoteRps(QStringLiteral("PROT-1"), QStringLiteral("1"));
        const talvex::test::NFSeRequisicao l = aceita(QStringLiteral("ConsultarLote"));
        EXPECT_EQ(l.body.find("EnvioTeste"), std::string::npos) << l.body;
        EXPECT_NE(l.body.find("<net:ConsultarLoteRpsEnvio"), std::string::npos) << l.body;
    }
    // mid(6) drops the six characters of "Basic ", so the encoded credentials are found even
    // without that word before them. The plain password is looked for as well, after both rounds
    // have run.
    for (const QByteArray& a : arquivos())
        EXPECT_FALSE(a.contains(basic.mid(6)) || a.contains(kSenha)) << a.toStdString();
}

// Every shape of the city's answer reaches the family's reader as its messages: a bare text is the error
// "999" (not a call that succeeds), JSON and "<retorno><msg>" are one message each, "&#13;" a line break.
TEST_F(CidadeIPM204, TheAnswersAsAbrasfMessages) {
    struct Caso {
        const char* nome;
        std::string corpo, tipo;
        QStringList erros;
        const char* descricao;
    };
    // In the JSON case "&amp;" has to come out as "&", and in the last one the lone "&#13;" as the
    // pair "\r\n".
    const Caso casos[] = {
        {"bare text",
         "Serviço temporariamente indisponível",
         "text/plain",
         {"999"},
         "Serviço temporariamente indisponível"},
        {"JSON",
         "{\"retorno\":{\"code\":\"E77\",\"msg\":\"Lote &amp; recusado\"}}",
         "application/json",
         {"E77"},
         "Lote & recusado"},
        {"retorno/msg",
         respostaIpm204(QStringLiteral("<retorno><msg>Falha interna</msg><code>500</code></retorno>")),
         "text/xml; charset=utf-8",
         {"500"},
         "Falha interna"},
        {"a line break",
         respostaIpm204(
             QStringLiteral("<ConsultarLoteRpsResposta xmlns=\"http://www.abrasf.org.br/nfse.xsd\">"
                            "<ListaMensagemRetorno><MensagemRetorno><Codigo>E1</Codigo><Mensagem>"
                            "Linha 1&#13;Linha 2</Mensagem></MensagemRetorno></ListaMensagemRetorno>"
                            "</ConsultarLoteRpsResposta>")),
         "text/xml; charset=utf-8",
         {"E1"},
         "Linha 1\r\nLinha 2"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        // The HTTP status is 200 in every case, even where the body says code 500, so the failure
        // can come from the body alone.
        responderCom(QStringLiteral("ConsultarLote"), k.corpo, 200, k.tipo);
        nfse->ConsultarLoteRps(QStringLiteral("PROT-1"), QStringLiteral("1"));
        TNFSeConsultaLoteRpsResponse& r = nfse->WebService().ConsultaLoteRps();
        ASSERT_FALSE(r.Sucesso);
        // Guards the [0] below: with an empty list the test stops here instead of indexing it.
        ASSERT_GT(r.Erros().Count(), 0);
        EXPECT_EQ(r.Erros()[0]->Codigo, k.erros.first()) << textos(r.Erros());
        EXPECT_EQ(r.Erros()[0]->Descricao.toStdString(), std::string(k.descricao));
    }
}

// The totals group goes in the service group when the issued note's reducer or base is positive, even with
// no IBS/CBS classification of the DPS; otherwise not at all.
TEST_F(CidadeIPM204, TheTotalsGroupInTheServiceGroup) {
    TNotaFiscal& n = carregar();
    // Checked before the amounts are set, so the group found later is due to them.
    EXPECT_FALSE(n.GerarXML().contains(QStringLiteral("<totCIBS>")));
    // A base of 100 with the reducer left alone, which the document writes as 0.00, shows that the
    // base by itself brings the group in.
    n.NFSe().infNFSe.IBSCBS.valores.vBC = 100;
    n.NFSe().infNFSe.IBSCBS.totCIBS.gCBS.vCBS = 0.9;
    const QString xml = n.GerarXML();
    const qsizetype grupo =
        xml.indexOf(QStringLiteral("<IBSCBS><pRedutor>0.00</pRedutor><valores><vBC>100.00</vBC>"));
    // A missing group gives -1, which is never greater than another index, so this check fails
    // then too.
    EXPECT_GT(grupo, xml.indexOf(QStringLiteral("<Servico>"))) << xml.toStdString();
    EXPECT_LT(grupo, xml.indexOf(QStringLiteral("</Servico>"))) << xml.toStdString();
    EXPECT_TRUE(
        xml.contains(QStringLiteral("<vDifCBS>0.00</vDifCBS><vCBS>0.90</vCBS></gCBS></totCIBS></IBSCBS>")))
        << xml.toStdString();
}

// A range query's answer replaces the note list with its own notes.
TEST_F(CidadeIPM204, TheRangeQueryListsItsOwnNotes) {
    carregar();
    // An extra note makes sure the list holds something the answer does not, so a count of 1 at
    // the end means replaced, not appended.
    nfse->NotasFiscais().New();
    responderCom(QStringLiteral("ConsultarNFSePorFaixa"),
                 respostaIpm204(
                     QStringLiteral("<ConsultarNfseFaixaResposta xmlns=\"http://www.abrasf.org.br/nfse.xsd\">"
                                    "<ListaNfse>") +
                     compNfse(QStringLiteral("905"), rps15()) +
                     QStringLiteral("</ListaNfse></ConsultarNfseFaixaResposta>")));
    // Both ends of the range are 905, the number of the one note in the answer.
    nfse->ConsultarNFSePorFaixa(QStringLiteral("905"), QStringLiteral("905"));
    EXPECT_EQ(codigos(nfse->WebService().ConsultaNFSe().Erros()), QStringList())
        << textos(nfse->WebService().ConsultaNFSe().Erros());
    ASSERT_EQ(nfse->NotasFiscais().Count(), 1);
    EXPECT_EQ(nfse->NotasFiscais()[0]->NFSe().Numero, "905");
}
