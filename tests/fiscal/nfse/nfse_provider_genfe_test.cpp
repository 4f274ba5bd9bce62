// geNFe against the simulated city of its fixture folder: RPC-style operations in "urn:NFSE" declared by
// each request element, the escaped message in "inputXML", the batch action with "RPS" in capitals, every
// request but the NFS-e query signed (xmlsec1) while the connection carries no client certificate, and the
// messages held to the ABRASF 1.00 package.

#include "nota_abrasf_fixture.h"
#include "provedor_municipal_fixture.h"

#include "fiscal/nfse/providers/abrasf1/nfse_provider_genfe.h"

using namespace talvex::nfse;
using namespace talvex::nfse::teste;
using namespace RUVeNFSeXConversao;
using talvex::nfse::providers::TRUVeNFSeProvidergeNFe;

namespace {

const QString kNsLongo = QStringLiteral("http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd");

class GenfeNaCidade : public CidadeDoProvedor {
protected:
    void SetUp() override {
        esquema = esquemaResposta = talvex::test::schemaPath(QStringLiteral("nfse/ABRASF/1.00/nfse.xsd"));
        CidadeDoProvedor::SetUp();
        prov = montar<TRUVeNFSeProvidergeNFe>(QStringLiteral("TRUVeNFSeProvidergeNFe"),
                                              QStringLiteral("nfse/ABRASF/1.00"));
    }
    TNotaFiscal* nota() {
        TNotaFiscal* n = CidadeDoProvedor::nota();
        // The package's table of operation kinds.
        n->NFSe().NaturezaOperacao = TnfseNaturezaOperacao::no50;
        return n;
    }
    // The city's answer: the ABRASF answer (in the package's namespace) inside "outputXML", as markup or as
    // escaped text.
    void responder(const QString& operacao, const QString& elementoResposta, const QString& abrasf,
                   bool escapado = false) {
        const QString xml = QLatin1Char('<') + elementoResposta + QStringLiteral(" xmlns=\"") + kNsLongo +
                            QStringLiteral("\">") + abrasf + QStringLiteral("</") + elementoResposta +
                            QLatin1Char('>');
        QString elemento = rotas.rota(operacao).servico.elementoCorpo;
        elemento.replace(QStringLiteral("Request"), QStringLiteral("Response"));
        responderCom(operacao,
                     envelopeResposta(QStringLiteral("ns1:") + elemento,
                                      QStringLiteral("xmlns:ns1=\"urn:NFSE\""),
                                      QStringLiteral("<outputXML>") + (escapado ? xml.toHtmlEscaped() : xml) +
                                          QStringLiteral("</outputXML>")));
    }

    std::shared_ptr<TRUVeNFSeProvidergeNFe> prov;
};

} // namespace

// Each operation as the city takes it: its action, its element declaring "ns1", the escaped message alone
// (no header) and a signature on every request but the NFS-e query, over a connection without a client
// certificate.
TEST_F(GenfeNaCidade, EveryRequestAsTheCityTakesIt) {
    EXPECT_FALSE(prov->GetConfigGeral().UseCertificateHTTP);
    responder(
        QStringLiteral("Recepcionar"), QStringLiteral("EnviarLoteRpsResposta"),
        QStringLiteral("<NumeroLote>7</NumeroLote><DataRecebimento>2024-03-05T10:21:00</DataRecebimento>"
                       "<Protocolo>PROT-7</Protocolo>"));
    nota();
    nfse->Emitir(QStringLiteral("7"), TmodoEnvio::meLoteAssincrono, false);
    TNFSeEmiteResponse& lote = nfse->WebService().Emite();
    EXPECT_TRUE(lote.Sucesso) << textos(lote.Erros());
    EXPECT_EQ(lote.Protocolo, "PROT-7");
    const auto q = aceita(QStringLiteral("Recepcionar"));
    EXPECT_EQ(q.soapAction, "urn:NFSE#RecepcionarLoteRPS");
    const QString corpo = QString::fromStdString(q.body);
    EXPECT_TRUE(corpo.contains(QStringLiteral("<soapenv:Header/><soapenv:Body><ns1:RecepcionarLoteRPSRequest "
                                              "xmlns:ns1=\"urn:NFSE\"><inputXML>&lt;EnviarLoteRpsEnvio")))
        << q.body;
    EXPECT_FALSE(corpo.contains(QStringLiteral("cabecalho")));
    // The escaped message reaches the city as written: "&" first, so the taker's "&amp;" stays one.
    EXPECT_TRUE(q.dados.contains(QStringLiteral("<RazaoSocial>Ana &amp; Cia</RazaoSocial>"))) << q.body;
    EXPECT_TRUE(q.dados.contains(QStringLiteral("<InfRps id=\""))) << q.dados.toStdString();
    EXPECT_EQ(xmlsec(q.dados, kNsLongo), QString());

    nfse->ConsultarSituacao(QStringLiteral("PROT-7"), QStringLiteral("7"));
    nfse->ConsultarLoteRps(QStringLiteral("PROT-7"), QStringLiteral("7"));
    nfse->ConsultarNFSePorRps(QStringLiteral("15"), QStringLiteral("A"), QStringLiteral("1"));
    TInfCancelamento canc;
    canc.NumeroNFSe = QStringLiteral("901");
    canc.CodCancelamento = QStringLiteral("1");
    nfse->CancelarNFSe(canc);
    for (const char* op : {"ConsultarSituacao", "ConsultarLote", "ConsultarNFSePorRps", "Cancelar"}) {
        SCOPED_TRACE(op);
        const auto r = aceita(QString::fromLatin1(op));
        EXPECT_EQ(xmlsec(r.dados, kNsLongo), QString()) << r.dados.toStdString();
    }
    nfse->ConsultarNFSePorNumero(QStringLiteral("901"));
    const auto consulta = aceita(QStringLiteral("ConsultarNFSe"));
    EXPECT_EQ(consulta.soapAction, "urn:NFSE#ConsultarNfse");
    EXPECT_FALSE(consulta.dados.contains(QStringLiteral("Signature"))) << consulta.dados.toStdString();
}

// The answer inside "outputXML", as markup or as the escaped text an RPC service sends, read alike; the
// city's refusal leaves the batch without protocol.
TEST_F(GenfeNaCidade, AnswersInsideOutputXml) {
    const QString protocolo =
        QStringLiteral("<NumeroLote>7</NumeroLote><DataRecebimento>2024-03-05T10:21:00</DataRecebimento>"
                       "<Protocolo>PROT-7</Protocolo>");
    const QString recusa = QStringLiteral("<ListaMensagemRetorno>") +
                           mensagem(QStringLiteral("E10"), QStringLiteral("Lote já enviado"),
                                    QStringLiteral("Envie outro lote")) +
                           QStringLiteral("</ListaMensagemRetorno>");
    struct Caso {
        const char* nome;
        QString abrasf;
        bool escapado;
        QString protocolo;
        QStringList erros;
    };
    const std::vector<Caso> casos = {
        {"markup", protocolo, false, "PROT-7", {}},
        {"escaped text", protocolo, true, "PROT-7", {}},
        {"the city's refusal, escaped", recusa, true, "", {"E10"}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        responder(QStringLiteral("Recepcionar"), QStringLiteral("EnviarLoteRpsResposta"), k.abrasf,
                  k.escapado);
        nfse->NotasFiscais().Clear();
        nota();
        nfse->Emitir(QStringLiteral("7"), TmodoEnvio::meLoteAssincrono, false);
        TNFSeEmiteResponse& r = nfse->WebService().Emite();
        EXPECT_EQ(codigos(r.Erros()), k.erros) << textos(r.Erros());
        EXPECT_EQ(r.Protocolo, k.protocolo);
    }
}
