// Kalana against the simulated city of its fixture folder: the batch and the batch and RPS queries re-rooted
// under the service's own elements with the access key beside the ABRASF content, the NFS-e query and the
// cancellation as escaped header and data messages, nothing signed and no client certificate; the key never
// in a file, the log or the kept envelope, and a missing key refused before anything is sent.

#include "nota_abrasf_fixture.h"
#include "provedor_municipal_fixture.h"

#include "fiscal/nfse/providers/abrasf1/nfse_provider_kalana.h"
#include "platform/xml/xml_document.h"

using namespace talvex::nfse;
using namespace talvex::nfse::teste;
using namespace RUVeNFSeXConversao;
using talvex::nfse::providers::TRUVeNFSeProviderKalana;

namespace {

const QString kNsKalanaAbrasf = QStringLiteral("http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd");
const QString kNsKalanaServico = QStringLiteral("http://nfse.cidade-teste.example/webservice/");
// Capitals, and the two characters XML must escape.
const QString kChaveKalana = QStringLiteral("Kal&<Ch4VE-77");

class KalanaNaCidade : public CidadeDoProvedor {
protected:
    void SetUp() override {
        esquema = esquemaResposta = talvex::test::schemaPath(QStringLiteral("nfse/ABRASF/1.00/nfse.xsd"));
        CidadeDoProvedor::SetUp();
        nfse->Configuracoes().Geral().Emitente.WSChaveAcesso = kChaveKalana;
        prov = montar<TRUVeNFSeProviderKalana>(QStringLiteral("TRUVeNFSeProviderKalana"),
                                               QStringLiteral("nfse/ABRASF/1.00"));
    }
    TNotaFiscal* nota() {
        TNotaFiscal* n = CidadeDoProvedor::nota();
        n->NFSe().NaturezaOperacao = TnfseNaturezaOperacao::no50; // the package's table
        return n;
    }
    // The ABRASF answer element, in the package's namespace, as the service's result: directly in the Body
    // or inside a response element of the service.
    static std::string respostaKalana(const QString& elemento, const QString& conteudo, bool envolvida) {
        const QString abrasf = QLatin1Char('<') + elemento + QStringLiteral(" xmlns=\"") + kNsKalanaAbrasf +
                               QStringLiteral("\">") + conteudo + QStringLiteral("</") + elemento +
                               QLatin1Char('>');
        if (!envolvida)
            return envelopeResposta(elemento, QStringLiteral("xmlns=\"") + kNsKalanaAbrasf + QLatin1Char('"'),
                                    conteudo);
        return envelopeResposta(QStringLiteral("wsn:RespostaServico"),
                                QStringLiteral("xmlns:wsn=\"") + kNsKalanaServico + QLatin1Char('"'), abrasf);
    }
    // The request element as the city parsed it.
    static std::unique_ptr<TRUVeXmlDocument> corpoDe(const talvex::test::NFSeRequisicao& q) {
        auto doc = std::make_unique<TRUVeXmlDocument>();
        doc->LoadFromXml(QByteArray::fromStdString(q.body));
        return doc;
    }

    std::shared_ptr<TRUVeNFSeProviderKalana> prov;
};

const TRUVeXmlNode* operacaoDoCorpoKalana(const TRUVeXmlDocument& doc) {
    const TRUVeXmlNode* body = doc.Root()->Childrens().FindAnyNs(QStringLiteral("Body"));
    return body && body->Childrens().Count() ? body->Childrens()[0] : nullptr;
}

QStringList filhosKalana(const TRUVeXmlNode& n) {
    QStringList r;
    for (const auto& c : n.Childrens())
        if (c->NodeType() == TRUVeXmlNodeType::ntElement)
            r << c->Name();
    return r;
}

} // namespace

// The four re-rooted requests: the service element in the service namespace, the key first (last in the
// situation query), then the ABRASF root's children and nothing of the root itself; no action, no client
// certificate, no signature; the message before re-rooting held to the ABRASF 1.00 package.
TEST_F(KalanaNaCidade, ReRootedRequestsCarryTheKeyAndTheAbrasfContent) {
    EXPECT_FALSE(prov->GetConfigGeral().UseCertificateHTTP);
    struct Caso {
        const char* rota;
        std::function<void()> chamar;
        std::function<TNFSeWebserviceResponse&()> resposta;
        const char* elemento;
        QStringList filhos;
        const char* raizAbrasf;
    };
    const std::vector<Caso> casos = {
        {"Recepcionar",
         [&] {
             nota();
             nfse->Emitir(QStringLiteral("7"), TmodoEnvio::meLoteAssincrono, false);
         },
         [&]() -> TNFSeWebserviceResponse& { return nfse->WebService().Emite(); },
         "wsn:EnviarLoteRpsEnvio",
         {"Chave", "LoteRps"},
         "EnviarLoteRpsEnvio"},
        {"ConsultarLote",
         [&] { nfse->ConsultarLoteRps(QStringLiteral("PROT-7"), QStringLiteral("7")); },
         [&]() -> TNFSeWebserviceResponse& { return nfse->WebService().ConsultaLoteRps(); },
         "wsn:ConsultarLoteRpsEnvio",
         {"Chave", "Prestador", "Protocolo"},
         "ConsultarLoteRpsEnvio"},
        {"ConsultarSituacao",
         [&] { nfse->ConsultarSituacao(QStringLiteral("PROT-7"), QStringLiteral("7")); },
         [&]() -> TNFSeWebserviceResponse& { return nfse->WebService().ConsultaSituacao(); },
         "wsn:ConsultarSituacaoLoteRpsEnvio",
         {"Prestador", "Protocolo", "Chave"},
         "ConsultarSituacaoLoteRpsEnvio"},
        {"ConsultarNFSePorRps",
         [&] { nfse->ConsultarNFSePorRps(QStringLiteral("15"), QStringLiteral("A"), QStringLiteral("1")); },
         [&]() -> TNFSeWebserviceResponse& { return nfse->WebService().ConsultaNFSeporRps(); },
         "wsn:ConsultarNfsePorRpsEnvio",
         {"Chave", "IdentificacaoRps", "Prestador"},
         "ConsultarNfseRpsEnvio"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.rota);
        k.chamar();
        const auto q = aceita(QString::fromLatin1(k.rota));
        EXPECT_EQ(q.soapAction, "");
        const auto doc = corpoDe(q);
        const TRUVeXmlNode* op = operacaoDoCorpoKalana(*doc);
        ASSERT_NE(op, nullptr) << q.body;
        EXPECT_EQ(op->Name(), QString::fromLatin1(k.elemento));
        EXPECT_EQ(filhosKalana(*op), k.filhos) << q.body;
        EXPECT_EQ(op->Childrens().Find(QStringLiteral("Chave"))->Content(), kChaveKalana);
        const QString corpo = QString::fromStdString(q.body);
        EXPECT_FALSE(corpo.contains(QLatin1Char('<') + QLatin1String(k.raizAbrasf))) << q.body;
        EXPECT_FALSE(corpo.contains(kNsKalanaAbrasf)) << q.body;
        EXPECT_FALSE(corpo.contains(QStringLiteral("Signature"))) << q.body;
        // What the family wrote, before the service's element took its root's place.
        EXPECT_EQ(talvex::test::SefazSimulador::validar(esquema, k.resposta().ArquivoEnvio).toStdString(), "")
            << k.resposta().ArquivoEnvio.toStdString();
    }
}

// The NFS-e query and the cancellation: the request element holding the escaped header and data messages,
// the data taken by the city's package; the answer read from under "outputXML".
TEST_F(KalanaNaCidade, RequestStyleOperationsEscapeHeaderAndData) {
    const QString ok = QStringLiteral(
        "<Cancelamento><Confirmacao><Pedido><InfPedidoCancelamento><IdentificacaoNfse><Numero>901</Numero>"
        "<Cnpj>12345678000195</Cnpj><InscricaoMunicipal>123</InscricaoMunicipal>"
        "<CodigoMunicipio>9999999</CodigoMunicipio></IdentificacaoNfse><CodigoCancelamento>1"
        "</CodigoCancelamento></InfPedidoCancelamento></Pedido><DataHoraCancelamento>2024-03-07T09:00:00"
        "</DataHoraCancelamento></Confirmacao></Cancelamento>");
    const QString cancelada = QStringLiteral("<CancelarNfseResposta xmlns=\"") + kNsKalanaAbrasf +
                              QStringLiteral("\">") + ok + QStringLiteral("</CancelarNfseResposta>");
    responderCom(QStringLiteral("Cancelar"),
                 envelopeResposta(QStringLiteral("wsn:CancelarNfseResponse"),
                                  QStringLiteral("xmlns:wsn=\"") + kNsKalanaServico + QLatin1Char('"'),
                                  QStringLiteral("<outputXML>") + cancelada.toHtmlEscaped() +
                                      QStringLiteral("</outputXML>")));
    TInfCancelamento canc;
    canc.NumeroNFSe = QStringLiteral("901");
    canc.CodCancelamento = QStringLiteral("1");
    nfse->CancelarNFSe(canc);
    TNFSeCancelaNFSeResponse& r = nfse->WebService().CancelaNFSe();
    EXPECT_EQ(r.Erros().Count(), 0) << textos(r.Erros());
    EXPECT_TRUE(r.Sucesso);
    nfse->ConsultarNFSePorNumero(QStringLiteral("901"));
    for (const char* op : {"Cancelar", "ConsultarNFSe"}) {
        SCOPED_TRACE(op);
        const auto q = aceita(QString::fromLatin1(op));
        EXPECT_EQ(q.soapAction, "");
        const QString corpo = QString::fromStdString(q.body);
        const QString elemento = QString::fromLatin1(op) == QLatin1String("Cancelar")
                                     ? QStringLiteral("wsn:CancelarNfseRequest")
                                     : QStringLiteral("wsn:ConsultarNfseRequest");
        EXPECT_TRUE(
            corpo.contains(QLatin1Char('<') + elemento + QStringLiteral("><nfseCabecMsg>&lt;cabecalho")))
            << q.body;
        EXPECT_TRUE(corpo.contains(QStringLiteral("</nfseCabecMsg><nfseDadosMsg>&lt;"))) << q.body;
        EXPECT_FALSE(corpo.contains(QStringLiteral("Chave"))) << q.body;
    }
}

// The batch receipt and the RPS query's note as the service answers them (the answer element directly in
// the Body or inside the service's response); a refusal keeps the city's words; the answers no one
// scripts are one clear error each and the note keeps what it had.
TEST_F(KalanaNaCidade, AnswersOfTheReRootedOperations) {
    const QString recibo =
        QStringLiteral("<NumeroLote>7</NumeroLote><DataRecebimento>2024-03-05T10:21:00</DataRecebimento>"
                       "<Protocolo>PROT-7</Protocolo>");
    const QString recusa =
        QStringLiteral("<ListaMensagemRetorno>") +
        mensagem(QStringLiteral("E160"), QStringLiteral("Chave de acesso &lt;inválida&gt;"),
                 QStringLiteral("Confira a chave no portal")) +
        QStringLiteral("</ListaMensagemRetorno>");
    struct Caso {
        const char* nome;
        std::string corpo;
        int status;
        std::string contentType;
        QString protocolo;
        QStringList codigos;
        QString descricao; // the first error's, when given
    };
    const std::string xml = "text/xml; charset=utf-8";
    const std::string inteira = respostaKalana(QStringLiteral("EnviarLoteRpsResposta"), recibo, true);
    const std::vector<Caso> casos = {
        {"in the Body",
         respostaKalana(QStringLiteral("EnviarLoteRpsResposta"), recibo, false),
         200,
         xml,
         "PROT-7",
         {},
         {}},
        {"inside the service's response", inteira, 200, xml, "PROT-7", {}, {}},
        {"the city's refusal, with a \"<\" in its sentence",
         respostaKalana(QStringLiteral("EnviarLoteRpsResposta"), recusa, true),
         200,
         xml,
         "",
         {"E160"},
         QStringLiteral("Chave de acesso <inválida>")},
        {"a proxy's page",
         "<html><head><title>502 Bad Gateway</title></head><body>nginx</body></html>",
         502,
         "text/html",
         "",
         {"X999"},
         {}},
        {"a cut answer", inteira.substr(0, inteira.size() / 2), 200, xml, "", {"X999"}, {}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        responderCom(QStringLiteral("Recepcionar"), k.corpo, k.status, k.contentType);
        nfse->NotasFiscais().Clear();
        nota();
        nfse->Emitir(QStringLiteral("7"), TmodoEnvio::meLoteAssincrono, false);
        TNFSeEmiteResponse& r = nfse->WebService().Emite();
        EXPECT_EQ(codigos(r.Erros()), k.codigos) << textos(r.Erros());
        EXPECT_EQ(r.Protocolo, k.protocolo);
        if (!k.descricao.isEmpty() && r.Erros().Count())
            EXPECT_EQ(r.Erros()[0]->Descricao, k.descricao);
    }

    // The query by RPS: its own answer element, the note found stored in the note sent.
    const QString comp = QStringLiteral(
        "<CompNfse><Nfse><InfNfse id=\"nfse901\"><Numero>901</Numero><CodigoVerificacao>CV901"
        "</CodigoVerificacao><DataEmissao>2024-03-06T08:00:00</DataEmissao><IdentificacaoRps><Numero>15"
        "</Numero><Serie>A</Serie><Tipo>1</Tipo></IdentificacaoRps></InfNfse></Nfse></CompNfse>");
    responderCom(QStringLiteral("ConsultarNFSePorRps"),
                 respostaKalana(QStringLiteral("ConsultarNfsePorRpsResposta"), comp, true));
    nfse->NotasFiscais().Clear();
    nota();
    nfse->ConsultarNFSePorRps(QStringLiteral("15"), QStringLiteral("A"), QStringLiteral("1"));
    TNFSeConsultaNFSeporRpsResponse& rps = nfse->WebService().ConsultaNFSeporRps();
    EXPECT_EQ(rps.Erros().Count(), 0) << textos(rps.Erros());
    ASSERT_EQ(nfse->NotasFiscais().Count(), 1);
    EXPECT_TRUE(nfse->NotasFiscais()[0]->XmlNfse().contains(QStringLiteral("CV901")));
}

// The key reaches the city as typed (escaped as XML text) and shows nowhere else: not in a saved file, the
// log or the kept envelope. Without a key nothing is sent, and the error names the setting to fill.
TEST_F(KalanaNaCidade, TheKeyReachesTheCityOnlyAndAMissingOneIsRefused) {
    nota();
    nfse->Emitir(QStringLiteral("7"), TmodoEnvio::meLoteAssincrono, false);
    const auto q = aceita(QStringLiteral("Recepcionar"));
    EXPECT_TRUE(
        QString::fromStdString(q.body).contains(QStringLiteral("<Chave>Kal&amp;&lt;Ch4VE-77</Chave>")))
        << q.body;
    TNFSeEmiteResponse& r = nfse->WebService().Emite();
    const QByteArray escapada = kChaveKalana.toHtmlEscaped().toUtf8();
    for (const QString& t : {r.EnvelopeEnvio, r.ArquivoEnvio, log.join(QLatin1Char('\n'))})
        EXPECT_FALSE(t.contains(kChaveKalana) || t.contains(kChaveKalana.toHtmlEscaped())) << t.toStdString();
    const auto salvos = arquivos();
    EXPECT_FALSE(salvos.isEmpty());
    for (auto it = salvos.cbegin(); it != salvos.cend(); ++it)
        EXPECT_FALSE(it.value().contains(kChaveKalana.toUtf8()) || it.value().contains(escapada))
            << it.key().toStdString();

    nfse->Configuracoes().Geral().Emitente.WSChaveAcesso = QStringLiteral("  ");
    const size_t enviados = sim->requisicoes().size();
    nfse->ConsultarSituacao(QStringLiteral("PROT-7"), QStringLiteral("7"));
    TNFSeConsultaSituacaoResponse& s = nfse->WebService().ConsultaSituacao();
    ASSERT_EQ(codigos(s.Erros()), QStringList{QStringLiteral("X006")});
    EXPECT_TRUE(s.Erros()[0]->Descricao.contains(QStringLiteral("WSChaveAcesso"))) << textos(s.Erros());
    EXPECT_EQ(sim->requisicoes().size(), enviados);
}

// The service item code goes as stored, neither formatted nor stripped.
TEST_F(KalanaNaCidade, TheItemCodeAsStored) {
    for (const char* item : {"1401", "14.01", "0702"}) {
        SCOPED_TRACE(item);
        nfse->NotasFiscais().Clear();
        nota()->NFSe().Servico.ItemListaServico = QString::fromLatin1(item);
        nfse->Emitir(QStringLiteral("7"), TmodoEnvio::meLoteAssincrono, false);
        EXPECT_TRUE(nfse->WebService().Emite().ArquivoEnvio.contains(QStringLiteral("<ItemListaServico>") +
                                                                     QLatin1String(item) +
                                                                     QStringLiteral("</ItemListaServico>")));
    }
}
