// GovBr against the simulated city of its fixture folder: each operation on the generation or the queries
// interface by its action, the message escaped in "tem:xmlEnvio" and held to the ABRASF 1.00 package, no
// client certificate on the connection, the RPS and the cancellation signed under "id", and the answers
// under "outputXML" read into the responses.

#include "provedores_abrasf1_fixture.h"

#include "fiscal/nfse/providers/abrasf1/esquema_sem_elementos.h"
#include "fiscal/nfse/providers/abrasf1/nfse_provider_govbr.h"

using namespace talvex::nfse;
using namespace talvex::nfse::teste;
using namespace RUVeNFSeXConversao;
using talvex::nfse::providers::TRUVeNFSeProviderGovBr;

namespace {

const QString kNsGovBr = QStringLiteral("http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd");

// The city's answer: the ABRASF answer as elements under "outputXML" of the operation's response.
std::string respostaGovBr(const char* operacao, const QString& elemento, const QString& conteudo) {
    const QString op = QString::fromLatin1(operacao);
    return envelopeSoap(QLatin1Char('<') + op +
                        QStringLiteral("Response xmlns=\"http://tempuri.govbr-teste.example/\"><outputXML>") +
                        respostaEm(kNsGovBr, elemento, conteudo) + QStringLiteral("</outputXML></") + op +
                        QStringLiteral("Response>"));
}

class GovBrNaCidade : public CidadeDoProvedor {
protected:
    void SetUp() override {
        esquema = esquemaResposta = talvex::test::schemaPath(QStringLiteral("nfse/ABRASF/1.00/nfse.xsd"));
        CidadeDoProvedor::SetUp();
        prov = montar<TRUVeNFSeProviderGovBr>(QStringLiteral("TRUVeNFSeProviderGovBr"),
                                              QStringLiteral("nfse/ABRASF/1.00"));
    }

    // The message of the operation's last request, escaped as the text of "tem:xmlEnvio".
    QString aceita(const QString& operacao) {
        const auto q = CidadeDoProvedor::aceita(operacao);
        EXPECT_TRUE(QString::fromStdString(q.body).contains(QStringLiteral("<tem:") +
                                                            rotas.rota(operacao).servico.elementoCorpo +
                                                            QStringLiteral("><tem:xmlEnvio>&lt;")))
            << q.body;
        return q.dados;
    }

    TNotaFiscal* nota() {
        TNotaFiscal* n = CidadeDoProvedor::nota();
        n->NFSe().NaturezaOperacao = TnfseNaturezaOperacao::no50;
        return n;
    }

    std::shared_ptr<TRUVeNFSeProviderGovBr> prov;
};

} // namespace

// The retained ISS once, after the net value, only when retained; the rate always, also zero; the RPS and
// the batch signed, the RPS under its "id"; the receipt read.
TEST_F(GovBrNaCidade, TheBatchTheCityReads) {
    struct Caso {
        const char* nome;
        double retido, aliquota;
        const char* tem;
        const char* naoTem;
    };
    const Caso casos[] = {
        {"retained ISS", 5, 0.05,
         "<ValorLiquidoNfse>95.00</ValorLiquidoNfse><ValorIssRetido>5.00</ValorIssRetido>",
         "<ValorIss>5.00</ValorIss><ValorIssRetido>"},
        {"none retained, zero rate", 0, 0, "<Aliquota>0.0000</Aliquota>", "ValorIssRetido"},
    };
    responderCom(QStringLiteral("Recepcionar"),
                 respostaGovBr("RecepcionarLoteRps", QStringLiteral("EnviarLoteRpsResposta"),
                               QStringLiteral("<NumeroLote>7</NumeroLote><DataRecebimento>2025-03-05T10:21:00"
                                              "</DataRecebimento><Protocolo>P-7</Protocolo>")));
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        nfse->NotasFiscais().Clear();
        TValores& v = nota()->NFSe().Servico.Valores;
        v.ValorIssRetido = k.retido;
        v.ValorLiquidoNfse = 100 - k.retido;
        v.Aliquota = k.aliquota;
        nfse->Emitir(QStringLiteral("7"), TmodoEnvio::meLoteAssincrono, false);
        TNFSeEmiteResponse& r = nfse->WebService().Emite();
        const QString dados = aceita(QStringLiteral("Recepcionar"));
        EXPECT_EQ(xmlsec(dados, kNsGovBr), QString()) << dados.toStdString();
        // Valid but for the retained ISS where the city places it.
        EXPECT_EQ(talvex::test::SefazSimulador::validar(
                      esquema, talvex::nfse::providers::SemElementos(dados, {"ValorIssRetido"}))
                      .toStdString(),
                  "");
        EXPECT_TRUE(dados.contains(QStringLiteral("<InfRps id=\"")));
        EXPECT_TRUE(dados.contains(QLatin1String(k.tem))) << dados.toStdString();
        EXPECT_FALSE(dados.contains(QLatin1String(k.naoTem))) << dados.toStdString();
        EXPECT_TRUE(r.Sucesso) << textos(r.Erros());
        EXPECT_EQ(r.Protocolo, "P-7");
        // The city's clock: the answer carries no offset.
        EXPECT_EQ(r.Data,
                  QDateTime(QDate(2025, 3, 5), QTime(10, 21),
                            talvex::nfse::FusoDaCidade(&nfse->Configuracoes().Geral().PIniParams(),
                                                       nfse->Configuracoes().Geral().CodigoMunicipio())));
    }
}

// Each query and the cancellation on its interface, and the answer read.
TEST_F(GovBrNaCidade, QueriesAndCancellation) {
    const QString erro =
        QStringLiteral("<ListaMensagemRetorno>") +
        mensagem(QStringLiteral("E79"), QString::fromUtf8("Nota já cancelada"), QStringLiteral("Nenhuma")) +
        QStringLiteral("</ListaMensagemRetorno>");
    responderCom(QStringLiteral("ConsultarSituacao"),
                 respostaGovBr("ConsultarSituacaoLoteRps", QStringLiteral("ConsultarSituacaoLoteRpsResposta"),
                               QStringLiteral("<NumeroLote>7</NumeroLote><Situacao>3</Situacao>")));
    responderCom(QStringLiteral("ConsultarNFSePorRps"),
                 respostaGovBr("ConsultarNfsePorRps", QStringLiteral("ConsultarNfseRpsResposta"),
                               compNfseCidade(QStringLiteral("901"), QStringLiteral("15"))));
    responderCom(QStringLiteral("ConsultarNFSe"),
                 respostaGovBr("ConsultarNfse", QStringLiteral("ConsultarNfseResposta"),
                               QStringLiteral("<ListaNfse>") + compNfseCidade("901", "15") +
                                   QStringLiteral("</ListaNfse>")));
    responderCom(QStringLiteral("Cancelar"),
                 respostaGovBr("CancelarNfse", QStringLiteral("CancelarNfseResposta"), erro));

    nfse->ConsultarSituacao(QStringLiteral("P-7"));
    aceita(QStringLiteral("ConsultarSituacao"));
    EXPECT_EQ(nfse->WebService().ConsultaSituacao().Situacao, "3");

    nfse->ConsultarNFSePorRps(QStringLiteral("15"), QStringLiteral("A"), QStringLiteral("1"));
    aceita(QStringLiteral("ConsultarNFSePorRps"));
    EXPECT_EQ(nfse->WebService().ConsultaNFSeporRps().NumeroNota, "901");

    nfse->ConsultarNFSePorNumero(QStringLiteral("901"));
    aceita(QStringLiteral("ConsultarNFSe"));
    EXPECT_EQ(nfse->WebService().ConsultaNFSe().Resumos().Count(), 1);

    TInfCancelamento canc;
    canc.NumeroNFSe = QStringLiteral("901");
    canc.CodCancelamento = QStringLiteral("1");
    nfse->CancelarNFSe(canc);
    const QString dados = aceita(QStringLiteral("Cancelar"));
    EXPECT_EQ(xmlsec(dados, kNsGovBr), QString()) << dados.toStdString();
    TNFSeCancelaNFSeResponse& c = nfse->WebService().CancelaNFSe();
    EXPECT_FALSE(c.Sucesso);
    ASSERT_EQ(codigos(c.Erros()), QStringList{QStringLiteral("E79")}) << textos(c.Erros());
    EXPECT_EQ(c.Erros()[0]->Descricao, QString::fromUtf8("Nota já cancelada"));
}

// Hand-made bad answers to a query by RPS: one clear Portuguese error each, or the other RPS's note as a
// note of its own.
TEST_F(GovBrNaCidade, BadAnswersToTheQueryByRps) {
    const std::string bom = respostaGovBr("ConsultarNfsePorRps", QStringLiteral("ConsultarNfseRpsResposta"),
                                          compNfseCidade(QStringLiteral("901"), QStringLiteral("15")));
    struct Caso {
        const char* nome;
        std::string corpo;
        const char* contentType;
        QString erro; // the only error's text starts so; empty: none
        QString nota; // the note read
    };
    const std::vector<Caso> casos = {
        {"an HTML page",
         "<html><body><h1>Gateway Timeout</h1><p>x<br></body></html>",
         "text/html",
         QString::fromUtf8("Erro de Conexão: A resposta do WebService não pôde ser lida"),
         {}},
        {"a cut answer",
         bom.substr(0, bom.size() / 2),
         "text/xml; charset=utf-8",
         QString::fromUtf8("Erro de Conexão: A resposta do WebService não pôde ser lida"),
         {}},
        {"an empty body", "", "text/xml; charset=utf-8", QString::fromUtf8("Erro de Conexão:"), {}},
        {"another RPS's note",
         respostaGovBr("ConsultarNfsePorRps", QStringLiteral("ConsultarNfseRpsResposta"),
                       compNfseCidade(QStringLiteral("950"), QStringLiteral("99"))),
         "text/xml; charset=utf-8",
         {},
         QStringLiteral("950")},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        responderCom(QStringLiteral("ConsultarNFSePorRps"), k.corpo, 200, k.contentType);
        nfse->ConsultarNFSePorRps(QStringLiteral("15"), QStringLiteral("A"), QStringLiteral("1"));
        TNFSeConsultaNFSeporRpsResponse& r = nfse->WebService().ConsultaNFSeporRps();
        if (k.erro.isEmpty()) {
            EXPECT_EQ(r.Erros().Count(), 0) << textos(r.Erros());
            EXPECT_EQ(r.NumeroNota, k.nota);
            ASSERT_EQ(nfse->NotasFiscais().Count(), 1);
            EXPECT_TRUE(nfse->NotasFiscais()[0]->XmlNfse().contains(QStringLiteral("<Numero>99</Numero>")));
            continue;
        }
        ASSERT_EQ(codigos(r.Erros()), QStringList{QStringLiteral("X999")}) << textos(r.Erros());
        EXPECT_TRUE(r.Erros()[0]->Descricao.startsWith(k.erro)) << r.Erros()[0]->Descricao.toStdString();
        EXPECT_FALSE(r.Sucesso);
        EXPECT_EQ(nfse->NotasFiscais().Count(), 0);
    }
}
