// The ABRASF 1.00 RPS writer: a golden document made by hand for the defaults, which the official package
// accepts inside a batch, and the layout's edge cases as one table.

#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/nfse_provider_base.h"
#include "fiscal/nfse/nfse_w_abrasf1.h"
#include "fiscal/nfse/nfse_webservice.h"
#include "fiscal/nfse/ruve_nfsex.h"
#include "nota_abrasf_fixture.h"
#include "qstring_print.h"
#include "test_paths.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <functional>
#include <gtest/gtest.h>

using namespace RUVeNFSeXConversao;
using namespace talvex::nfse;

namespace escritor_abrasf1_teste {

const QString kNs1 = QStringLiteral("http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd");

using ProvedorAbrasf1 = talvex::nfse::teste::ProvedorSemCliente;

void preencher(TNFSe& n) {
    talvex::nfse::teste::preencherNotaAbrasf(n);
    n.NaturezaOperacao = TnfseNaturezaOperacao::no50;
}

class EscritorAbrasf1 : public ::testing::Test {
protected:
    void SetUp() override {
        nfse = std::make_unique<TRUVeNFSeX>(
            [this](TRUVeNFSeX& c) { return prov = TRUVeNFSeXProvider::Criar<ProvedorAbrasf1>(c); });
        nfse->Configuracoes().Arquivos().SetPathSalvar(dir.path());
        ASSERT_TRUE(nfse->SetProvider());
        prov->GetConfigMsgDados().XmlRps.xmlns = kNs1;
        prov->GetConfigGeral().Identificador = QStringLiteral("id");
        prov->GetConfigGeral().QuebradeLinha = QStringLiteral("|");
        nota = std::make_unique<TNFSe>();
        preencher(*nota);
    }
    QString gerar(const std::function<void(TNFSeW_ABRASFv1&)>& ajustar = {}) {
        TNFSeW_ABRASFv1 w(*prov);
        w.NFSe = nota.get();
        w.Opcoes().QuebraLinha = QStringLiteral(";");
        if (ajustar)
            ajustar(w);
        EXPECT_TRUE(w.GerarXml());
        alertas = w.ListaDeAlertas();
        QString xml = QString::fromUtf8(w.Document().Xml());
        xml.remove(QRegularExpression(QStringLiteral("^<\\?xml[^>]*\\?>\\s*")));
        xml.replace(QRegularExpression(QStringLiteral("<(\\w+)></\\1>")), QStringLiteral("<\\1/>"));
        return xml.trimmed();
    }
    // Through xmllint, the RPS inside a batch of the package.
    static QString validar(const QString& rps) {
        QTemporaryDir d;
        const QString arq = d.filePath(QStringLiteral("lote.xml"));
        QString corpo = rps;
        corpo.replace(QStringLiteral("<Rps xmlns=\"") + kNs1 + QStringLiteral("\">"),
                      QStringLiteral("<Rps>"));
        QFile f(arq);
        f.open(QIODevice::WriteOnly);
        f.write((QStringLiteral("<EnviarLoteRpsEnvio xmlns=\"") + kNs1 +
                 QStringLiteral("\"><LoteRps id=\"L1\"><NumeroLote>1</NumeroLote><Cnpj>12345678000195</Cnpj>"
                                "<InscricaoMunicipal>123</InscricaoMunicipal><QuantidadeRps>1</QuantidadeRps>"
                                "<ListaRps>") +
                 corpo + QStringLiteral("</ListaRps></LoteRps></EnviarLoteRpsEnvio>"))
                    .toUtf8());
        f.close();
        QProcess p;
        p.start(QStringLiteral("xmllint"),
                {QStringLiteral("--noout"), QStringLiteral("--schema"),
                 talvex::test::schemaPath(QStringLiteral("nfse/ABRASF/1.00/nfse.xsd")), arq});
        if (!p.waitForFinished(30000))
            return QStringLiteral("xmllint did not finish");
        return p.exitCode() == 0 ? QString() : QString::fromUtf8(p.readAllStandardError());
    }

    QTemporaryDir dir;
    std::unique_ptr<TRUVeNFSeX> nfse;
    std::shared_ptr<ProvedorAbrasf1> prov;
    std::unique_ptr<TNFSe> nota;
    QStringList alertas;
};

const char* const kGolden100 =
    "<Rps xmlns=\"http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd\"><InfRps id=\"Rps_15A\">"
    "<IdentificacaoRps><Numero>15</Numero><Serie>A</Serie><Tipo>1</Tipo></IdentificacaoRps>"
    "<DataEmissao>2024-03-05T10:20:30</DataEmissao><NaturezaOperacao>50</NaturezaOperacao>"
    "<OptanteSimplesNacional>2</OptanteSimplesNacional><IncentivadorCultural>2</IncentivadorCultural>"
    "<Status>1</Status>"
    "<Servico><Valores><ValorServicos>100.00</ValorServicos><IssRetido>2</IssRetido>"
    "<ValorIss>5.00</ValorIss><Aliquota>5.0000</Aliquota></Valores>"
    "<ItemListaServico>14.01</ItemListaServico><Discriminacao>Conserto|de motor</Discriminacao>"
    "<CodigoMunicipio>3550308</CodigoMunicipio></Servico>"
    "<Prestador><Cnpj>12345678000195</Cnpj><InscricaoMunicipal>123</InscricaoMunicipal></Prestador>"
    "<Tomador><IdentificacaoTomador><CpfCnpj><Cpf>12345678909</Cpf></CpfCnpj></IdentificacaoTomador>"
    "<RazaoSocial>Ana &amp; Cia</RazaoSocial><Endereco><Endereco>Rua A</Endereco><Numero>10</Numero>"
    "<Bairro>Centro</Bairro><CodigoMunicipio>3550308</CodigoMunicipio><Uf>SP</Uf><Cep>01001000</Cep>"
    "</Endereco><Contato><Email>ana@exemplo.com.br</Email></Contato></Tomador></InfRps></Rps>";

TEST_F(EscritorAbrasf1, TheDefaultsGiveTheGoldenDocumentThePackageAccepts) {
    const QString xml = gerar();
    EXPECT_EQ(xml.toStdString(), std::string(kGolden100));
    EXPECT_TRUE(alertas.isEmpty()) << alertas.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(validar(xml).toStdString(), "");
    EXPECT_EQ(nota->InfID.ID, "Rps_15A");
}

TEST_F(EscritorAbrasf1, EdgeCases) {
    struct Caso {
        const char* nome;
        std::function<void(TNFSe&, TNFSeW_ABRASFv1&)> ajustar;
        QStringList contem, naoContem;
        QString alerta; // a text one alert must hold; empty: no alert
    };
    const auto semTomador = [](TNFSe& n) { n.Tomador = TDadosTomador(); };
    const Caso casos[] = {
        {"no taker", [&](TNFSe& n, TNFSeW_ABRASFv1&) { semTomador(n); }, {}, {"<Tomador"}, {}},
        {"no taker, the empty group asked for",
         [&](TNFSe& n, TNFSeW_ABRASFv1& w) {
             semTomador(n);
             w.GerarTagTomadorMesmoVazia = true;
         },
         {"</Prestador><Tomador/></InfRps>"},
         {},
         {}},
        {"a taker with only a street",
         [&](TNFSe& n, TNFSeW_ABRASFv1&) {
             semTomador(n);
             n.Tomador.Endereco.Endereco = QStringLiteral("Rua B");
         },
         {"<Tomador><Endereco><Endereco>Rua B</Endereco></Endereco></Tomador>"},
         {"<RazaoSocial"},
         {}},
        {"a taker with only a district",
         [&](TNFSe& n, TNFSeW_ABRASFv1&) {
             semTomador(n);
             n.Tomador.Endereco.Bairro = QStringLiteral("Centro");
         },
         {},
         {"<Tomador"},
         {}},
        {"city 9999999 with a country writes it",
         [](TNFSe& n, TNFSeW_ABRASFv1&) {
             n.Tomador.Endereco.CodigoMunicipio = QStringLiteral("9999999");
             n.Tomador.Endereco.CodigoPais = 249;
         },
         {"<CodigoMunicipio>9999999</CodigoMunicipio><Uf>SP</Uf><CodigoPais>0249</CodigoPais><Cep>"},
         {},
         {}},
        {"city 9999999 never with -1",
         [](TNFSe& n, TNFSeW_ABRASFv1& w) {
             n.Tomador.Endereco.CodigoMunicipio = QStringLiteral("9999999");
             n.Tomador.Endereco.CodigoPais = 249;
             w.NrOcorrCodigoPaisTomador = -1;
         },
         {},
         {"<CodigoPais"},
         {}},
        {"another city only with 1",
         [](TNFSe& n, TNFSeW_ABRASFv1& w) {
             n.Tomador.Endereco.CodigoPais = 1058;
             w.NrOcorrCodigoPaisTomador = 1;
         },
         {"<Uf>SP</Uf><CodigoPais>1058</CodigoPais>"},
         {},
         {}},
        {"another city with 0 leaves the country out",
         [](TNFSe& n, TNFSeW_ABRASFv1&) { n.Tomador.Endereco.CodigoPais = 1058; },
         {},
         {"<CodigoPais"},
         {}},
        {"retNenhum leaves the regime out even when always asked",
         [](TNFSe&, TNFSeW_ABRASFv1& w) { w.NrOcorrRegimeEspecialTributacao = 1; },
         {},
         {"<RegimeEspecialTributacao"},
         {}},
        {"a regime is written",
         [](TNFSe& n, TNFSeW_ABRASFv1&) {
             n.RegimeEspecialTributacao = TnfseRegimeEspecialTributacao::retMicroempresaMunicipal;
         },
         {"</NaturezaOperacao><RegimeEspecialTributacao>1</"
          "RegimeEspecialTributacao><OptanteSimplesNacional>"},
         {},
         {}},
        {"a replaced RPS with an empty series",
         [](TNFSe& n, TNFSeW_ABRASFv1&) { n.RpsSubstituido.Numero = QStringLiteral("9"); },
         {"<Status>1</Status><RpsSubstituido><Numero>9</Numero><Serie/><Tipo>1</Tipo></RpsSubstituido>"
          "<Servico>"},
         {},
         QStringLiteral("Nenhum valor informado")},
        {"ValorIssRetido in its first place",
         [](TNFSe& n, TNFSeW_ABRASFv1&) { n.Servico.Valores.ValorIssRetido = 5; },
         {"<ValorIss>5.00</ValorIss><ValorIssRetido>5.00</ValorIssRetido><Aliquota>"},
         {},
         {}},
        {"ValorIssRetido in its second place",
         [](TNFSe& n, TNFSeW_ABRASFv1& w) {
             n.Servico.Valores.ValorIssRetido = 5;
             n.Servico.Valores.ValorLiquidoNfse = 95;
             w.NrOcorrValorISSRetido_1 = -1;
             w.NrOcorrValorISSRetido_2 = 1;
         },
         {"<Aliquota>5.0000</Aliquota><ValorLiquidoNfse>95.00</ValorLiquidoNfse>"
          "<ValorIssRetido>5.00</ValorIssRetido></Valores>"},
         {"</ValorIss><ValorIssRetido>"},
         {}},
        {"zero values: only the service value and the retention",
         [](TNFSe& n, TNFSeW_ABRASFv1&) { n.Servico.Valores = TValores(); },
         {"<Valores><ValorServicos>0.00</ValorServicos><IssRetido>2</IssRetido></Valores>"},
         {},
         {}},
        {"a rate of 0.05 divided by 100",
         [](TNFSe&, TNFSeW_ABRASFv1& w) { w.DivAliq100 = true; },
         {"<Aliquota>0.0500</Aliquota>"},
         {},
         {}},
        {"no identifier: no attribute",
         [](TNFSe&, TNFSeW_ABRASFv1&) {},
         {"<InfRps><IdentificacaoRps>"},
         {"id="},
         {}},
        {"a description over 2000 characters is written whole",
         [](TNFSe& n, TNFSeW_ABRASFv1&) { n.Servico.Discriminacao = QString(2001, QLatin1Char('x')); },
         {QStringLiteral("<Discriminacao>") + QString(2001, QLatin1Char('x')) + QStringLiteral("</")},
         {},
         QStringLiteral("Tamanho maior que o máximo permitido")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        nota = std::make_unique<TNFSe>();
        preencher(*nota);
        const bool semId = QByteArray(c.nome).startsWith("no identifier");
        prov->GetConfigGeral().Identificador = semId ? QString() : QStringLiteral("id");
        const QString xml = gerar([&](TNFSeW_ABRASFv1& w) { c.ajustar(*nota, w); });
        for (const QString& t : c.contem)
            EXPECT_TRUE(xml.contains(t)) << t.toStdString() << "\n" << xml.toStdString();
        for (const QString& t : c.naoContem)
            EXPECT_FALSE(xml.contains(t)) << t.toStdString() << "\n" << xml.toStdString();
        if (c.alerta.isEmpty())
            EXPECT_TRUE(alertas.isEmpty()) << alertas.join(QLatin1Char('\n')).toStdString();
        else
            EXPECT_TRUE(alertas.join(QLatin1Char('\n')).contains(c.alerta))
                << alertas.join(QLatin1Char('\n')).toStdString();
        if (semId)
            EXPECT_EQ(nota->InfID.ID, "Rps_15A");
    }
}

} // namespace escritor_abrasf1_teste
