// MetropolisWeb against the simulated city of its fixture folder: every operation with an empty SOAP
// action, its request element inside the "end" operation element, the ABRASF header and message escaped,
// no client certificate, the RPS, batch and cancellation signed under "id"; the service group with the NBS
// code and the tax-reform elements held to the city's package with those elements; the answers under the
// operation's response and "outputXML" read into the responses.

#include "provedores_abrasf1_fixture.h"

#include "fiscal/nfse/nfse_ibscbs.h"
#include "fiscal/nfse/providers/abrasf1/nfse_provider_metropolisweb.h"

using namespace talvex::nfse;
using namespace talvex::nfse::teste;
using namespace RUVeNFSeXConversao;
using talvex::nfse::providers::TRUVeNFSeProviderMetropolisWeb;

namespace {

const QString kNsMetropolis = QStringLiteral("http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd");

// The city's answer, wrapped as its request is: the operation's response holding the response element,
// and in it the ABRASF answer escaped once in "outputXML".
std::string respostaMetropolis(const char* operacao, const QString& elemento, const QString& conteudo) {
    const QString op = QString::fromLatin1(operacao);
    return envelopeSoap(QStringLiteral("<ns2:") + op +
                        QStringLiteral("Response xmlns:ns2=\"http://endpoint.metropolis-teste.example/\"><") + op +
                        QStringLiteral("Response><outputXML>") +
                        respostaEm(kNsMetropolis, elemento, conteudo).toHtmlEscaped() +
                        QStringLiteral("</outputXML></") + op + QStringLiteral("Response></ns2:") + op +
                        QStringLiteral("Response>"));
}

class MetropolisNaCidade : public CidadeDoProvedor {
protected:
    void SetUp() override {
        CidadeDoProvedor::SetUp();
        prov = montar<TRUVeNFSeProviderMetropolisWeb>(QStringLiteral("TRUVeNFSeProviderMetropolisWeb"),
                                                      QStringLiteral("nfse/METROPOLIS"));
        const QString seis = QStringLiteral("<xsd:simpleType><xsd:restriction base=\"xsd:string\"><xsd:maxLength "
                                            "value=\"6\"/></xsd:restriction></xsd:simpleType>");
        comServico = esquemaComElementos(
            pasta, QStringLiteral("nfse/METROPOLIS"), QStringLiteral("nfse.xsd"),
            QStringLiteral("CodigoTributacaoMunicipio"),
            QStringLiteral("<xsd:element name=\"CodigoNbs\" minOccurs=\"0\"><xsd:simpleType><xsd:restriction "
                           "base=\"xsd:string\"><xsd:maxLength value=\"9\"/></xsd:restriction></xsd:simpleType>"
                           "</xsd:element><xsd:element name=\"IndOp\">") +
                seis + QStringLiteral("</xsd:element><xsd:element name=\"CclassTrib\">") + seis +
                QStringLiteral("</xsd:element>"));
        ASSERT_FALSE(comServico.isEmpty());
    }

    // The message of the operation's last request: its request element inside the operation element, the
    // header and the message escaped.
    QString aceita(const QString& operacao) {
        const auto q = CidadeDoProvedor::aceita(operacao);
        const QString e = rotas.rota(operacao).servico.elementoCorpo;
        EXPECT_TRUE(QString::fromStdString(q.body).contains(
            QStringLiteral("<end:") + e + QStringLiteral("><") + e +
            QStringLiteral("Request><nfseCabecMsg>&lt;cabecalho versao=\"1.00\"")))
            << q.body;
        EXPECT_EQ(q.soapAction, "");
        return q.dados;
    }

    TNotaFiscal* nota() {
        TNotaFiscal* n = nfse->NotasFiscais().New();
        preencherNotaAbrasf(n->NFSe());
        return n;
    }

    QTemporaryDir pasta;
    QString comServico;
    std::shared_ptr<TRUVeNFSeProviderMetropolisWeb> prov;
};

} // namespace

// The service group in the city's order, with and without tax-reform data; the description's lines
// joined by the city's mark; signed and valid.
TEST_F(MetropolisNaCidade, TheServiceGroupTheCityReads) {
    responderCom(QStringLiteral("Recepcionar"),
                 respostaMetropolis("RecepcionarLoteRps", QStringLiteral("EnviarLoteRpsResposta"),
                                    QStringLiteral("<NumeroLote>7</NumeroLote><DataRecebimento>2025-03-05T10:21:00"
                                                   "</DataRecebimento><Protocolo>P-7</Protocolo>")));
    struct Caso {
        const char* nome;
        QString nbs, indOp, classe;
        const char* servico;
        bool alertas;
    };
    const Caso casos[] = {
        {"with the tax-reform data", QStringLiteral("115022000"), QStringLiteral("100301"),
         QStringLiteral("000001"),
         "<CodigoNbs>115022000</CodigoNbs><IndOp>100301</IndOp><CclassTrib>000001</CclassTrib>"
         "<Discriminacao>Conserto&amp;#xd;de motor</Discriminacao>",
         false},
        {"without it", QString(), QString(), QString(),
         "<ItemListaServico>14.01</ItemListaServico><IndOp/><CclassTrib/><Discriminacao>",
         true},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        nfse->NotasFiscais().Clear();
        TNFSe& n = nota()->NFSe();
        // Two lines, split by the mark the component's texts use for a line break.
        n.Servico.Discriminacao =
            QStringLiteral("Conserto") + nfse->Configuracoes().WebServices().QuebradeLinha + QStringLiteral("de motor");
        n.Servico.CodigoNBS = k.nbs;
        n.IBSCBS.cIndOp = k.indOp;
        n.IBSCBS.valores.trib.gIBSCBS.cClassTrib = k.classe;
        nfse->Emitir(QStringLiteral("7"), TmodoEnvio::meLoteAssincrono, false);
        TNFSeEmiteResponse& r = nfse->WebService().Emite();
        const QString dados = aceita(QStringLiteral("Recepcionar"));
        EXPECT_TRUE(dados.contains(QLatin1String(k.servico))) << dados.toStdString();
        EXPECT_EQ(xmlsec(dados, kNsMetropolis), QString()) << dados.toStdString();
        if (!k.alertas)
            EXPECT_EQ(talvex::test::SefazSimulador::validar(comServico, dados).toStdString(), "");
        // The empty tax-reform elements are named in the note's warnings.
        EXPECT_EQ(nfse->NotasFiscais()[0]->Alertas().contains(QStringLiteral("IndOp")), k.alertas)
            << nfse->NotasFiscais()[0]->Alertas().toStdString();
        EXPECT_TRUE(r.Sucesso) << textos(r.Erros());
        EXPECT_EQ(r.Protocolo, "P-7");
    }
}

// Each query and the cancellation, answered through the response, "outputXML" and the answer element.
TEST_F(MetropolisNaCidade, QueriesAndCancellation) {
    responderCom(QStringLiteral("ConsultarSituacao"),
                 respostaMetropolis("ConsultarSituacaoLoteRps", QStringLiteral("ConsultarSituacaoLoteRpsResposta"),
                                    QStringLiteral("<NumeroLote>7</NumeroLote><Situacao>4</Situacao>")));
    responderCom(QStringLiteral("ConsultarLote"),
                 respostaMetropolis("ConsultarLoteRps", QStringLiteral("ConsultarLoteRpsResposta"),
                                    QStringLiteral("<ListaMensagemRetorno>") +
                                        mensagem(QStringLiteral("E4"), QString::fromUtf8("Lote não encontrado")) +
                                        QStringLiteral("</ListaMensagemRetorno>")));
    responderCom(QStringLiteral("ConsultarNFSePorRps"),
                 respostaMetropolis("ConsultarNfsePorRps", QStringLiteral("ConsultarNfseRpsResposta"),
                                    compNfseCidade(QStringLiteral("901"), QStringLiteral("15"))));
    responderCom(QStringLiteral("ConsultarNFSe"),
                 respostaMetropolis("ConsultarNfse", QStringLiteral("ConsultarNfseResposta"),
                                    QStringLiteral("<ListaNfse>") + compNfseCidade("901", "15") +
                                        compNfseCidade("902", "16") + QStringLiteral("</ListaNfse>")));
    responderCom(QStringLiteral("Cancelar"),
                 respostaMetropolis("CancelarNfse", QStringLiteral("CancelarNfseResposta"),
                                    QStringLiteral("<Cancelamento><Confirmacao><Pedido><InfPedidoCancelamento "
                                                   "id=\"C1\"><IdentificacaoNfse><Numero>901</Numero><Cnpj>"
                                                   "12345678000195</Cnpj><InscricaoMunicipal>123"
                                                   "</InscricaoMunicipal><CodigoMunicipio>9999999"
                                                   "</CodigoMunicipio></IdentificacaoNfse><CodigoCancelamento>1"
                                                   "</CodigoCancelamento></InfPedidoCancelamento></Pedido>"
                                                   "<DataHoraCancelamento>2025-03-06T09:00:00"
                                                   "</DataHoraCancelamento></Confirmacao></Cancelamento>")));

    nfse->ConsultarSituacao(QStringLiteral("P-7"));
    aceita(QStringLiteral("ConsultarSituacao"));
    EXPECT_EQ(nfse->WebService().ConsultaSituacao().Situacao, "4");

    nfse->ConsultarLoteRps(QStringLiteral("P-7"));
    aceita(QStringLiteral("ConsultarLote"));
    EXPECT_EQ(codigos(nfse->WebService().ConsultaLoteRps().Erros()), QStringList{QStringLiteral("E4")});

    nfse->ConsultarNFSePorRps(QStringLiteral("15"), QStringLiteral("A"), QStringLiteral("1"));
    aceita(QStringLiteral("ConsultarNFSePorRps"));
    EXPECT_EQ(nfse->WebService().ConsultaNFSeporRps().NumeroNota, "901");

    nfse->ConsultarNFSePorNumero(QStringLiteral("901"));
    aceita(QStringLiteral("ConsultarNFSe"));
    EXPECT_EQ(nfse->WebService().ConsultaNFSe().Resumos().Count(), 2);

    TInfCancelamento canc;
    canc.NumeroNFSe = QStringLiteral("901");
    canc.CodCancelamento = QStringLiteral("1");
    nfse->CancelarNFSe(canc);
    const QString dados = aceita(QStringLiteral("Cancelar"));
    EXPECT_EQ(xmlsec(dados, kNsMetropolis), QString()) << dados.toStdString();
    TNFSeCancelaNFSeResponse& c = nfse->WebService().CancelaNFSe();
    EXPECT_TRUE(c.Sucesso) << textos(c.Erros());
    EXPECT_EQ(c.RetCancelamento().Situacao, "Cancelado");
}
