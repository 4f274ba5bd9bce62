// Giap 1.01: the ABRASF 1.00 RPS under "ns4" with the withheld amounts always written and the rates as the
// city's Params say; a numbered note written as its CompNfse and read back by the family's reader; the batch
// in the version-3 messages, held to that package, over Giap's plain XML client, the answer's note stored;
// the city's messages of this version.

#include "provedor_municipal_fixture.h"

#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/providers/abrasf1/nfse_provider_giap101.h"

using namespace talvex::nfse;
using namespace talvex::nfse::teste;
using namespace RUVeNFSeXConversao;
namespace pv = talvex::nfse::providers;

class CidadeGiap101 : public CidadeDoProvedor {
protected:
    void SetUp() override {
        CidadeDoProvedor::SetUp();
        montar<pv::TRUVeNFSeProviderGiap101>(QStringLiteral("TRUVeNFSeProviderGiap101"),
                                             QStringLiteral("nfse/GINFES"));
        nfse->Configuracoes().Geral().Emitente.InscMun = QStringLiteral("123");
        arquivoNota =
            talvex::test::fixturePath(QStringLiteral("nfse/provedores/TRUVeNFSeProviderGiap101/rps.xml"));
    }
};

TEST_F(CidadeGiap101, TheRpsAndTheNumberedNote) {
    TNotaFiscal& n = carregar();
    n.NFSe().OptanteSimplesNacional = TnfseSimNao::snSim;
    const QString rps = n.GerarXML();
    // The city's Params keep the rate as it is (NaoDividir100).
    for (const char* s : {"<ns4:Rps", "<ns4:ValorPis>0.00</ns4:ValorPis>",
                          "<ns4:ValorCsll>0.00</ns4:ValorCsll>", "<ns4:Aliquota>5.0000</ns4:Aliquota>"})
        EXPECT_TRUE(rps.contains(QLatin1String(s))) << s << "\n" << rps.toStdString();

    TNFSe& x = n.NFSe();
    x.tpXML = TtpXML::txmlNFSe;
    x.Numero = QStringLiteral("901");
    x.CodigoVerificacao = QStringLiteral("AB12CD");
    x.Competencia = x.DataEmissao;
    x.Prestador.RazaoSocial = QStringLiteral("Oficina Ltda");
    x.Prestador.IdentificacaoPrestador.CpfCnpj = QStringLiteral("12345678000195");
    const QString comp = n.GerarXML();
    EXPECT_TRUE(
        comp.contains(QStringLiteral("<ns4:CompNfse xmlns:ns4=\"http://www.ginfes.com.br/tipos_v03.xsd\">"
                                     "<ns4:Nfse><ns4:InfNfse><ns4:Numero>901</ns4:Numero>")))
        << comp.toStdString();
    const QString prestador = comp.section(QStringLiteral("<ns4:PrestadorServico>"), 1)
                                  .section(QStringLiteral("</ns4:PrestadorServico>"), 0, 0);
    EXPECT_TRUE(prestador.contains(QStringLiteral("<ns4:RazaoSocial>Oficina Ltda</ns4:RazaoSocial>")))
        << comp.toStdString();
    EXPECT_FALSE(prestador.contains(QStringLiteral("Contato"))) << comp.toStdString();
    EXPECT_FALSE(comp.contains(QStringLiteral("OrgaoGerador"))) << comp.toStdString();
    TNotaFiscal* lida = nfse->NotasFiscais().New();
    lida->LerXML(comp);
    const TNFSe& y = lida->NFSe();
    EXPECT_EQ(y.tpXML, TtpXML::txmlNFSe);
    EXPECT_EQ(y.Numero, "901");
    EXPECT_EQ(y.CodigoVerificacao, "AB12CD");
    EXPECT_EQ(y.IdentificacaoRps.Numero, "15");
    EXPECT_EQ(y.Prestador.RazaoSocial, "Oficina Ltda");
    EXPECT_EQ(y.Tomador.RazaoSocial, "Ana & Cia");

    // A note that names its generating city writes it after the taker, read back as written.
    x.OrgaoGerador.CodigoMunicipio = QStringLiteral("3550308");
    x.OrgaoGerador.Uf = QStringLiteral("SP");
    const QString comOrgao = n.GerarXML();
    EXPECT_TRUE(
        comOrgao.contains(QStringLiteral("</ns4:Tomador><ns4:OrgaoGerador><ns4:CodigoMunicipio>3550308"
                                         "</ns4:CodigoMunicipio><ns4:Uf>SP</ns4:Uf></ns4:OrgaoGerador>")))
        << comOrgao.toStdString();
    TNotaFiscal* comCidade = nfse->NotasFiscais().New();
    comCidade->LerXML(comOrgao);
    EXPECT_EQ(comCidade->NFSe().OrgaoGerador.CodigoMunicipio, "3550308");
    EXPECT_EQ(comCidade->NFSe().OrgaoGerador.Uf, "SP");
}

// The batch: the version-3 messages the package accepts, Giap's headers, the note stored as its CompNfse;
// the city's messages of this version.
TEST_F(CidadeGiap101, TheBatchAndTheCitysMessages) {
    struct Caso {
        const char* nome;
        std::string corpo;
        QStringList erros;
        const char* texto = nullptr;
    };
    const Caso casos[] = {
        {"the note",
         "<nfeResposta><notaFiscal><numeroNota>901</numeroNota><codigoVerificacao>AB12CD</codigoVerificacao>"
         "<statusEmissao>200</statusEmissao><link>https://nfse.example/901</link><numeroRps>15</numeroRps>"
         "</notaFiscal></nfeResposta>",
         {}},
        {"plain text in messages",
         "<nfeResposta><notaFiscal><statusEmissao>400</statusEmissao><messages>Lote recusado</messages>"
         "</notaFiscal></nfeResposta>",
         {"400"},
         "Lote recusado"},
        {"messages as attributes",
         "<nfeResposta><notaFiscal><statusEmissao>400</statusEmissao><messages code=\"E1\" message=\"Um\"/>"
         "<messages code=\"E2\" message=\"Dois\"/></notaFiscal></nfeResposta>",
         {"E1", "E2"},
         "Um"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        carregar();
        responderCom(QStringLiteral("Recepcionar"), k.corpo, 200, "application/xml; charset=utf-8");
        nfse->Emitir(QStringLiteral("12"), TmodoEnvio::meAutomatico, false);
        TNFSeEmiteResponse& r = nfse->WebService().Emite();
        EXPECT_EQ(codigos(r.Erros()), k.erros) << textos(r.Erros());
        if (k.texto)
            EXPECT_TRUE(r.Erros().Count() > 0 && r.Erros()[0]->Descricao == QString::fromUtf8(k.texto))
                << textos(r.Erros());
        const auto q = aceita(QStringLiteral("Recepcionar"));
        EXPECT_EQ(q.authorization, std::string("123-") + kChave);
        EXPECT_NE(q.body.find("<ns3:EnviarLoteRpsEnvio"), std::string::npos) << q.body;
        const TNotaFiscal& n = *nfse->NotasFiscais()[0];
        EXPECT_EQ(n.NFSe().Numero, k.erros.isEmpty() ? QStringLiteral("901") : QString());
        if (k.erros.isEmpty())
            EXPECT_TRUE(n.XmlNfse().contains(QStringLiteral("<ns4:CompNfse"))) << n.XmlNfse().toStdString();
    }
}
