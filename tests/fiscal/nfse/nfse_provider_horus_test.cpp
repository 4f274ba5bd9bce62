// Horus against the simulated city of its fixture folder: the service address built from the city's alias
// ("teste" in homologation) and the provider's domain names the "ser" namespace and every action, the
// message goes escaped in "xml", the answer comes in "return"; an alias that is no DNS label, or none, is
// refused before anything is sent, and the connection keeps the city table's address.

#include "provedores_abrasf1_fixture.h"

#include "fiscal/nfse/providers/abrasf1/nfse_provider_horus.h"

using namespace talvex::nfse;
using namespace talvex::nfse::teste;
using namespace RUVeNFSeXConversao;
using talvex::nfse::providers::TRUVeNFSeProviderHorus;

namespace {

const QString kNsHorus = QStringLiteral("http://www.abrasf.org.br/nfse.xsd");

// The city's answer: the ABRASF answer escaped once in "return" of the operation's response.
std::string respostaHorus(const char* operacao, const QString& elemento, const QString& conteudo) {
    const QString op = QString::fromLatin1(operacao);
    return envelopeSoap(QStringLiteral("<ns1:") + op +
                        QStringLiteral("Response xmlns:ns1=\"http://teste.horus-teste.example/service?wsdl\">"
                                       "<return>") +
                        (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n") +
                         respostaEm(kNsHorus, elemento, conteudo))
                            .toHtmlEscaped() +
                        QStringLiteral("</return></ns1:") + op + QStringLiteral("Response>"));
}

class HorusNaCidade : public CidadeDoProvedor {
protected:
    void SetUp() override {
        esquema = esquemaResposta = talvex::test::schemaPath(QStringLiteral("nfse/BHISS/nfse.xsd"));
        CidadeDoProvedor::SetUp();
        prov = montar<TRUVeNFSeProviderHorus>(QStringLiteral("TRUVeNFSeProviderHorus"), QStringLiteral("nfse/BHISS"));
    }

    void ambiente(TRUVeTipoAmbiente a) { nfse->Configuracoes().WebServices().Ambiente = a; }
    void alias(const QString& parametros) {
        TRUVeNFSeXConfigParams p;
        p.SetAsString(parametros);
        prov->GetConfigGeral().Params() = p;
    }

    std::shared_ptr<TRUVeNFSeProviderHorus> prov;
};

} // namespace

// The batch query in homologation, whatever the city's alias: action, namespace, escaped message, answer.
TEST_F(HorusNaCidade, TheBatchQueryInHomologation) {
    responderCom(QStringLiteral("ConsultarLote"),
                 respostaHorus("ConsultarLoteRpsEnvio", QStringLiteral("ConsultarLoteRpsResposta"),
                               QStringLiteral("<ListaMensagemRetorno>") +
                                   mensagem(QStringLiteral("E4"), QString::fromUtf8("Lote não encontrado"),
                                            QStringLiteral("Confira o protocolo")) +
                                   QStringLiteral("</ListaMensagemRetorno>")));
    nfse->ConsultarLoteRps(QStringLiteral("P-7"));
    const auto q = CidadeDoProvedor::aceita(QStringLiteral("ConsultarLote"));
    EXPECT_EQ(q.soapAction, "http://teste.horus-teste.example/service?wsdl#ConsultarLoteRpsEnvio");
    const QString corpo = QString::fromStdString(q.body);
    EXPECT_TRUE(corpo.contains(QStringLiteral("xmlns:ser=\"http://teste.horus-teste.example/service?wsdl\"")));
    EXPECT_TRUE(corpo.contains(QStringLiteral("<ser:ConsultarLoteRpsEnvio><xml>&lt;ConsultarLoteRpsEnvio")))
        << q.body;
    TNFSeConsultaLoteRpsResponse& r = nfse->WebService().ConsultaLoteRps();
    ASSERT_EQ(codigos(r.Erros()), QStringList{QStringLiteral("E4")}) << textos(r.Erros());
    EXPECT_EQ(r.Erros()[0]->Descricao, QString::fromUtf8("Lote não encontrado"));
}

// In production the city's alias names the address; an alias that is missing or no DNS label, or a missing
// domain, is refused before anything is sent, naming what to fix.
TEST_F(HorusNaCidade, TheAliasInProduction) {
    ambiente(TRUVeTipoAmbiente::taProducao);
    struct Caso {
        const char* nome;
        QString params, dominio;
        QString acao;  // the action sent; empty: nothing sent
        QString erro;  // what the refusal names
    };
    const QString d = QStringLiteral("horus-teste.example");
    const std::vector<Caso> casos = {
        {"a valid alias", QStringLiteral("AliasCidade:cidade-1"), d,
         QStringLiteral("http://cidade-1.horus-teste.example/service?wsdl#ConsultarSituacaoLoteRpsEnvio"), {}},
        {"no alias", QString(), d, {}, QStringLiteral("AliasCidade")},
        {"an empty alias", QStringLiteral("AliasCidade:"), d, {}, QStringLiteral("AliasCidade")},
        {"a dot", QStringLiteral("AliasCidade:evil.example"), d, {}, QStringLiteral("AliasCidade")},
        {"a path", QStringLiteral("AliasCidade:x/../y"), d, {}, QStringLiteral("AliasCidade")},
        {"a blank", QStringLiteral("AliasCidade:cidade teste"), d, {}, QStringLiteral("AliasCidade")},
        {"a leading hyphen", QStringLiteral("AliasCidade:-cidade"), d, {}, QStringLiteral("AliasCidade")},
        {"no domain", QStringLiteral("AliasCidade:cidade"), QString(), {}, QStringLiteral("ProNameSpace")},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        alias(k.params);
        prov->GetConfigWebServices().Producao().NameSpace = k.dominio;
        const size_t antes = sim->requisicoes().size();
        nfse->ConsultarSituacao(QStringLiteral("P-7"));
        TNFSeConsultaSituacaoResponse& r = nfse->WebService().ConsultaSituacao();
        const auto reqs = sim->requisicoes();
        if (k.acao.isEmpty()) {
            EXPECT_EQ(reqs.size(), antes);
            ASSERT_EQ(codigos(r.Erros()), QStringList{QStringLiteral("X999")});
            EXPECT_TRUE(r.Erros()[0]->Descricao.contains(k.erro)) << r.Erros()[0]->Descricao.toStdString();
            EXPECT_TRUE(r.Erros()[0]->Descricao.contains(QStringLiteral("Nada foi enviado")));
        } else {
            ASSERT_EQ(reqs.size(), antes + 1);
            EXPECT_EQ(QString::fromStdString(reqs.back().soapAction), k.acao);
            // The connection stays on the city table's https address: the alias names only the texts.
            EXPECT_TRUE(QString::fromStdString(reqs.back().body)
                            .contains(QStringLiteral("xmlns:ser=\"http://cidade-1.horus-teste.example/")));
        }
    }
}

// Every operation on its route in homologation, the batch and the cancellation held to the package.
TEST_F(HorusNaCidade, EveryOperationOnItsRoute) {
    nfse->NotasFiscais().New()->NFSe();
    preencherNotaAbrasf(nfse->NotasFiscais()[0]->NFSe());
    responderCom(QStringLiteral("Recepcionar"),
                 respostaHorus("EnviarLoteRpsEnvio", QStringLiteral("EnviarLoteRpsResposta"),
                               QStringLiteral("<NumeroLote>7</NumeroLote><DataRecebimento>2025-03-05T10:21:00"
                                              "</DataRecebimento><Protocolo>P-7</Protocolo>")));
    nfse->Emitir(QStringLiteral("7"), TmodoEnvio::meLoteAssincrono, false);
    CidadeDoProvedor::aceita(QStringLiteral("Recepcionar"));
    TNFSeEmiteResponse& e = nfse->WebService().Emite();
    EXPECT_TRUE(e.Sucesso) << textos(e.Erros());
    EXPECT_EQ(e.Protocolo, "P-7");

    responderCom(QStringLiteral("ConsultarNFSePorRps"),
                 respostaHorus("ConsultarNfseRpsEnvio", QStringLiteral("ConsultarNfseRpsResposta"),
                               compNfseCidade(QStringLiteral("901"), QStringLiteral("15"))));
    nfse->ConsultarNFSePorRps(QStringLiteral("15"), QStringLiteral("A"), QStringLiteral("1"));
    CidadeDoProvedor::aceita(QStringLiteral("ConsultarNFSePorRps"));
    EXPECT_EQ(nfse->WebService().ConsultaNFSeporRps().NumeroNota, "901");

    responderCom(QStringLiteral("Cancelar"),
                 respostaHorus("CancelarNfseEnvio", QStringLiteral("CancelarNfseResposta"),
                               QStringLiteral("<ListaMensagemRetorno>") +
                                   mensagem(QStringLiteral("E79"), QString::fromUtf8("Nota já cancelada")) +
                                   QStringLiteral("</ListaMensagemRetorno>")));
    TInfCancelamento canc;
    canc.NumeroNFSe = QStringLiteral("901");
    canc.CodCancelamento = QStringLiteral("1");
    nfse->CancelarNFSe(canc);
    CidadeDoProvedor::aceita(QStringLiteral("Cancelar"));
    EXPECT_EQ(codigos(nfse->WebService().CancelaNFSe().Erros()), QStringList{QStringLiteral("E79")});
}
