// Adm against the simulated city of its fixture folder: every operation on its element with no SOAP action,
// the message escaped, the issuer's credentials inside the signed batch, the queries and the cancellation
// (the signatures verified by xmlsec1 on the bytes the city received, the message held to the package with
// the block taken out), the answers read from the operation's "...Result", and the checks that stop a
// request before anything is sent.

#include "provedor_municipal_fixture.h"

#include "fiscal/nfse/providers/abrasf2/nfse_provider_adm.h"

using namespace talvex::nfse;
using namespace talvex::nfse::teste;
using namespace RUVeNFSeXConversao;
using talvex::nfse::providers::TRUVeNFSeProviderAdm201;

namespace {

const QString kBloco = QStringLiteral("<Key>chave&lt;1&gt;</Key><Auth>") + QString::fromLatin1(kChave) +
                       QStringLiteral("</Auth><RequestId>usuario</RequestId>");

// The answer the city sends: the ABRASF answer inside the operation's Result, escaped or as elements.
std::string respostaAdm(const QString& operacao, const QString& abrasf, bool escapada = true) {
    return (QStringLiteral("<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body><") +
            operacao + QStringLiteral("Response xmlns=\"http://ws.adm-homologacao.example/nfse\"><") +
            operacao + QStringLiteral("Result>") + (escapada ? abrasf.toHtmlEscaped() : abrasf) +
            QStringLiteral("</") + operacao + QStringLiteral("Result></") + operacao +
            QStringLiteral("Response></s:Body></s:Envelope>"))
        .toStdString();
}

class AdmNaCidade : public CidadeDoProvedor {
protected:
    void SetUp() override {
        esquema = esquemaResposta =
            talvex::test::schemaPath(QStringLiteral("nfse/ADM_SISTEMAS/nfse_v201.xsd"));
        CidadeDoProvedor::SetUp();
        nfse->Configuracoes().Geral().Emitente.WSChaveAcesso = QStringLiteral("chave<1>");
        prov = montar<TRUVeNFSeProviderAdm201>(QStringLiteral("TRUVeNFSeProviderAdm201"),
                                               QStringLiteral("nfse/ADM_SISTEMAS"));
    }

    // The message the city took on the operation's route, and the envelope it came in.
    QString aceita(const QString& operacao) { return CidadeDoProvedor::aceita(operacao).dados; }
    std::string corpo(const QString& operacao) { return CidadeDoProvedor::aceita(operacao).body; }

    // The message without the credentials, held to the package.
    void conferirPacote(QString dados) {
        dados.remove(kBloco);
        dados.remove(QStringLiteral("<Resposta>1</Resposta>"));
        EXPECT_EQ(talvex::test::SefazSimulador::validar(esquema, dados).toStdString(), "")
            << dados.toStdString();
    }

    std::shared_ptr<TRUVeNFSeProviderAdm201> prov;
};

} // namespace

TEST_F(AdmNaCidade, TheProvidersSettings) {
    const TConfigGeral& g = prov->GetConfigGeral();
    EXPECT_EQ(g.ModoEnvio, TmodoEnvio::meLoteAssincrono);
    EXPECT_TRUE(g.Autenticacao().RequerLogin && g.Autenticacao().RequerChaveAcesso &&
                g.Autenticacao().RequerChaveAutorizacao);
    EXPECT_EQ(prov->GetConfigMsgDados().DadosCabecalho,
              "<cabecalho versao=\"1.00\" xmlns=\"http://www.abrasf.org.br/nfse.xsd\">"
              "<versaoDados>2.01</versaoDados></cabecalho>");
    EXPECT_EQ(prov->GetConfigSchemas().Recepcionar, "nfse_v201.xsd");
    // The program reads the package at the layout the provider speaks, whatever version the city names.
    EXPECT_TRUE(prov->GetSchemaPath().endsWith(QStringLiteral("/Adm/2.01/")))
        << prov->GetSchemaPath().toStdString();
}

// Each operation on its element with an empty SOAP action, the credentials where the city wants them, the
// signatures made over what is sent, and the answer of each read.
TEST_F(AdmNaCidade, EveryOperationWithItsCredentialsAndItsAnswerRead) {
    novaNota(15);
    responderCom(
        QStringLiteral("Recepcionar"),
        respostaAdm(QStringLiteral("RecepcionarLoteRps"),
                    resposta(QStringLiteral("EnviarLoteRpsResposta"),
                             QStringLiteral("<NumeroLote>7</NumeroLote><DataRecebimento>2024-03-05T10:21:00"
                                            "</DataRecebimento><Protocolo>PROT-7</Protocolo>"))));
    nfse->Emitir(QStringLiteral("7"), TmodoEnvio::meAutomatico, false);
    TNFSeEmiteResponse& lote = nfse->WebService().Emite();
    EXPECT_TRUE(lote.Sucesso) << textos(lote.Erros());
    EXPECT_EQ(lote.Protocolo, "PROT-7");
    const QString dados = aceita(QStringLiteral("Recepcionar"));
    // Inside the signed batch: the mend of a block that was put in after signing, which the city refused.
    EXPECT_TRUE(
        dados.contains(kBloco + QStringLiteral("<QuantidadeRps>1</QuantidadeRps><Resposta>1</Resposta>"
                                               "<ListaRps>")))
        << dados.toStdString();
    EXPECT_EQ(xmlsec(dados), QString()) << dados.toStdString();
    conferirPacote(dados);
    const std::string envelope = corpo(QStringLiteral("Recepcionar"));
    EXPECT_NE(envelope.find("xmlns:nfse=\"http://ws.adm-homologacao.example/nfse\""), std::string::npos);
    EXPECT_NE(envelope.find("<nfseCabecMsg>&lt;cabecalho"), std::string::npos) << envelope;
    // What is kept or logged shows the keys masked; the city got them.
    for (const QString& chave : {QString::fromLatin1(kChave), QStringLiteral("chave&lt;1&gt;")}) {
        EXPECT_FALSE(lote.EnvelopeEnvio.contains(chave));
        for (const QByteArray& a : arquivos())
            EXPECT_FALSE(a.contains(chave.toUtf8()));
        for (const QString& l : log)
            EXPECT_FALSE(l.contains(chave)) << l.toStdString();
    }

    // The query by RPS: its own element, its answer under the city's names.
    responderCom(
        QStringLiteral("ConsultarNFSePorRps"),
        respostaAdm(QStringLiteral("ConsultarNfsePorRps"),
                    resposta(QStringLiteral("ConsultarNfsePorRpsResposta"), compNfse("901", rps15())),
                    false));
    nfse->ConsultarNFSePorRps(QStringLiteral("15"), QStringLiteral("A"), QStringLiteral("1"));
    EXPECT_TRUE(
        aceita(QStringLiteral("ConsultarNFSePorRps")).contains(kBloco + QStringLiteral("</Prestador>")));
    TNFSeConsultaNFSeporRpsResponse& rps = nfse->WebService().ConsultaNFSeporRps();
    EXPECT_EQ(rps.NumeroNota, "901") << textos(rps.Erros());

    // The batch query: the city's messages as they came.
    responderCom(
        QStringLiteral("ConsultarLote"),
        respostaAdm(QStringLiteral("ConsultarLoteRps"),
                    resposta(QStringLiteral("ConsultarLoteRpsResposta"),
                             QStringLiteral("<ListaMensagemRetorno>") +
                                 mensagem(QStringLiteral("E4"), QStringLiteral("Lote não encontrado"),
                                          QStringLiteral("Confira o protocolo")) +
                                 QStringLiteral("</ListaMensagemRetorno>"))));
    nfse->ConsultarLoteRps(QStringLiteral("PROT-7"));
    conferirPacote(aceita(QStringLiteral("ConsultarLote")));
    TNFSeConsultaLoteRpsResponse& cl = nfse->WebService().ConsultaLoteRps();
    ASSERT_GE(cl.Erros().Count(), 1);
    EXPECT_EQ(cl.Erros()[0]->Codigo, "E4");
    EXPECT_EQ(cl.Erros()[0]->Descricao, QString::fromUtf8("Lote não encontrado"));

    // The range query answers as "ConsultarNfsePorFaixaResposta".
    responderCom(QStringLiteral("ConsultarNFSePorFaixa"),
                 respostaAdm(QStringLiteral("ConsultarNfsePorFaixa"),
                             resposta(QStringLiteral("ConsultarNfsePorFaixaResposta"),
                                      QStringLiteral("<ListaNfse>") + compNfse("901", rps15()) +
                                          compNfse("902", {}) + QStringLiteral("</ListaNfse>"))));
    nfse->ConsultarNFSePorFaixa(QStringLiteral("901"), QStringLiteral("902"));
    conferirPacote(aceita(QStringLiteral("ConsultarNFSePorFaixa")));
    EXPECT_EQ(nfse->WebService().ConsultaNFSe().Resumos().Count(), 2)
        << textos(nfse->WebService().ConsultaNFSe().Erros());

    // The cancellation: the block inside the signed request, before the city code.
    responderCom(
        QStringLiteral("Cancelar"),
        respostaAdm(QStringLiteral("CancelarNfse"),
                    resposta(QStringLiteral("CancelarNfseResposta"),
                             QStringLiteral("<RetCancelamento><NfseCancelamento versao=\"2.01\"><Confirmacao>"
                                            "<Pedido><InfPedidoCancelamento Id=\"C901\"><IdentificacaoNfse>"
                                            "<Numero>901</Numero></IdentificacaoNfse><CodigoCancelamento>1"
                                            "</CodigoCancelamento></InfPedidoCancelamento></Pedido>"
                                            "<DataHora>2024-03-06T09:00:00-03:00</DataHora></Confirmacao>"
                                            "</NfseCancelamento></RetCancelamento>"))));
    TInfCancelamento canc;
    canc.NumeroNFSe = QStringLiteral("901");
    canc.CodCancelamento = QStringLiteral("1");
    canc.CodMunicipio = 2901007;
    nfse->CancelarNFSe(canc);
    const QString pedido = aceita(QStringLiteral("Cancelar"));
    EXPECT_TRUE(pedido.contains(kBloco + QStringLiteral("<CodigoMunicipio>"))) << pedido.toStdString();
    EXPECT_EQ(xmlsec(pedido), QString()) << pedido.toStdString();
    conferirPacote(pedido);
    TNFSeCancelaNFSeResponse& c = nfse->WebService().CancelaNFSe();
    EXPECT_TRUE(c.Sucesso) << textos(c.Erros());
    EXPECT_EQ(c.RetCancelamento().Situacao, "Cancelado");

    // One note generated: no block, the package holds the message whole, the note stored.
    responderCom(QStringLiteral("GerarNFSe"),
                 respostaAdm(QStringLiteral("GerarNfse"),
                             resposta(QStringLiteral("GerarNfseResposta"),
                                      QStringLiteral("<ListaNfse>") + compNfse("903", rps15()) +
                                          QStringLiteral("</ListaNfse>"))));
    nfse->NotasFiscais().Clear();
    novaNota(15);
    nfse->Emitir(QStringLiteral("8"), TmodoEnvio::meUnitario, false);
    const QString gerar = aceita(QStringLiteral("GerarNFSe"));
    EXPECT_FALSE(gerar.contains(QStringLiteral("<Key>")));
    EXPECT_EQ(xmlsec(gerar), QString()) << gerar.toStdString();
    EXPECT_TRUE(nfse->WebService().Emite().Sucesso) << textos(nfse->WebService().Emite().Erros());
    EXPECT_TRUE(nfse->NotasFiscais()[0]->XmlNfse().contains(QStringLiteral("<Numero>903</Numero>")));
}

// Where the block goes, method by method; a message without the marker is left as it is.
TEST_F(AdmNaCidade, WhereTheCredentialsGo) {
    const QString b = QStringLiteral("<B/>");
    struct Caso {
        const char* nome;
        TMetodo metodo;
        QString mensagem, esperado;
    };
    const std::vector<Caso> casos = {
        {"batch", TMetodo::tmRecepcionar,
         "<LoteRps><QuantidadeRps>1</QuantidadeRps><ListaRps></ListaRps></LoteRps>",
         "<LoteRps><B/><QuantidadeRps>1</QuantidadeRps><Resposta>1</Resposta><ListaRps></ListaRps></"
         "LoteRps>"},
        {"batch without QuantidadeRps", TMetodo::tmRecepcionarSincrono,
         "<LoteRps><ListaRps></ListaRps></LoteRps>",
         "<LoteRps><Resposta>1</Resposta><ListaRps></ListaRps></LoteRps>"},
        {"query", TMetodo::tmConsultarNFSeServicoTomado, "<Prestador><Cnpj>1</Cnpj></Prestador><Prestador/>",
         "<Prestador><Cnpj>1</Cnpj><B/></Prestador><Prestador/>"},
        {"cancellation", TMetodo::tmCancelarNFSe, "<Numero>1</Numero><CodigoMunicipio>2</CodigoMunicipio>",
         "<Numero>1</Numero><B/><CodigoMunicipio>2</CodigoMunicipio>"},
        {"cancellation without the city code", TMetodo::tmCancelarNFSe, "<Numero>1</Numero>",
         "<Numero>1</Numero>"},
        {"generation", TMetodo::tmGerar, "<QuantidadeRps>1</QuantidadeRps></Prestador>",
         "<QuantidadeRps>1</QuantidadeRps></Prestador>"},
        {"substitution", TMetodo::tmSubstituirNFSe, "<CodigoMunicipio>2</CodigoMunicipio></Prestador>",
         "<CodigoMunicipio>2</CodigoMunicipio></Prestador>"},
    };
    for (const Caso& k : casos)
        EXPECT_EQ(TRUVeNFSeProviderAdm201::InserirCredenciais(k.mensagem, k.metodo, b).toStdString(),
                  k.esperado.toStdString())
            << k.nome;
}

// A missing credential or namespace stops the request before anything is sent, saying what to fill in.
TEST_F(AdmNaCidade, ChecksBeforeSending) {
    struct Caso {
        const char* nome;
        QString usuario, acesso, autoriz;
        QString erro;
    };
    const std::vector<Caso> casos = {
        {"user and access key missing: the first only", "", "", kChave, "X119"},
        {"access key missing", "usuario", "", kChave, "X124"},
        {"authorisation key missing", "usuario", "a", "", "X125"},
    };
    auto& e = nfse->Configuracoes().Geral().Emitente;
    const size_t enviados = sim->requisicoes().size();
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        e.WSUser = k.usuario;
        e.WSChaveAcesso = k.acesso;
        e.WSChaveAutoriz = k.autoriz;
        nfse->ConsultarLoteRps(QStringLiteral("PROT-7"));
        EXPECT_EQ(codigos(nfse->WebService().ConsultaLoteRps().Erros()), QStringList{k.erro});
    }
    EXPECT_EQ(sim->requisicoes().size(), enviados);
}

// The environment chooses the envelope's namespace declaration (the action stays empty in both); a table
// without the value refuses the call naming its key.
TEST_F(AdmNaCidade, TheEnvironmentsNamespace) {
    struct Caso {
        const char* nome;
        TRUVeTipoAmbiente ambiente;
        const char* namespaceCidade;
        std::string declaracao; // empty: refused
    };
    const std::vector<Caso> casos = {
        {"homologation", TRUVeTipoAmbiente::taHomologacao, nullptr,
         "xmlns:nfse=\"http://ws.adm-homologacao.example/nfse\""},
        {"production", TRUVeTipoAmbiente::taProducao, nullptr,
         "xmlns:nfse=\"http://ws.adm-producao.example/nfse\""},
        {"no value in the table", TRUVeTipoAmbiente::taHomologacao, "", ""},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        nfse->Configuracoes().WebServices().Ambiente = k.ambiente;
        prov = montar<TRUVeNFSeProviderAdm201>(QStringLiteral("TRUVeNFSeProviderAdm201"),
                                               QStringLiteral("nfse/ADM_SISTEMAS"));
        if (k.namespaceCidade)
            prov->GetConfigWebServices().Homologacao().NameSpace = QString::fromLatin1(k.namespaceCidade);
        const size_t antes = sim->requisicoes().size();
        nfse->ConsultarLoteRps(QStringLiteral("PROT-7"));
        TNFSeConsultaLoteRpsResponse& r = nfse->WebService().ConsultaLoteRps();
        if (k.declaracao.empty()) {
            EXPECT_EQ(sim->requisicoes().size(), antes);
            ASSERT_EQ(codigos(r.Erros()), QStringList{QStringLiteral("X999")});
            EXPECT_TRUE(r.Erros()[0]->Descricao.contains(QStringLiteral("HomNameSpace")))
                << r.Erros()[0]->Descricao.toStdString();
            continue;
        }
        ASSERT_GT(sim->requisicoes().size(), antes);
        const auto q = sim->requisicoes().back();
        EXPECT_NE(q.body.find(k.declaracao), std::string::npos) << q.body;
        EXPECT_EQ(q.soapAction, "");
    }
}
