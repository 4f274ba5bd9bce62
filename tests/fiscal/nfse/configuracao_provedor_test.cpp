#include "fiscal/nfse/configuracao_provedor.h"

#include "fiscal/nfse/nfse_exceptions.h"
#include "fiscal/nfse/ruve_nfsex.h"
#include "fiscal/nfse/tabela_cidades.h"

#include "qstring_print.h"

#include <gtest/gtest.h>

using namespace RUVeNFSeXConversao;
using talvex::nfse::ConfiguracaoProvedor;
using talvex::nfse::TabelaCidades;
using talvex::nfse::TWebserviceInfo;

namespace {

// Two provider families, the national section and cities that deviate from them in every way the loader
// distinguishes.
const char* const kTabelaConfiguracao = R"([1111111]
Nome=So Producao
UF=SP
Provedor=WebISS
ProRecepcionar=https://cidade/pro
ProConsultarLote=
ProLinkUrl=https://cidade/link

[2222222]
Nome=Nacional
UF=PR
Provedor=PadraoNacional
ProRecepcionar=https://cidade/pro
HomRecepcionar=https://cidade/hom
ProLinkURL=https://cidade/link

[3333333]
Nome=Api Propria
UF=SC
Provedor=IPM
ProRecepcionar=https://ipm-cidade/pro

[4444444]
Nome=Params Proprios
UF=SP
Provedor=WebISS
Params=Abc:1|ServicosPadraoNacional:ConsultarNFSeRPS,ObterDANFSE|Url:http://x

[WebISS]
Versao=2.02
Params=ServicosPadraoNacional:EnviarEvento|Dividir100:
ProRecepcionar=https://webiss/pro
ProCancelarNFSe=https://webiss/pro-cancelar
HomRecepcionar=https://webiss/hom
HomConsultarLote=https://webiss/hom-lote
ProNameSpace=http://webiss/ns
HomNameSpace=http://webiss/ns-hom
ProXMLNameSpace=http://webiss/xml
ProSoapAction=http://webiss/action/
HomLinkURL=https://webiss/link-hom

[IPM]
Params=APIPropria:
ProRecepcionar=https://ipm/pro
HomRecepcionar=https://ipm/hom

[PadraoNacional]
Versao=1.00
ProRecepcionar=https://nacional/pro
HomRecepcionar=https://nacional/hom
ProLinkURL=https://nacional/link
HomLinkURL=https://nacional/link-hom
ProConsultarNFSeRps=https://nacional/pro-rps
HomConsultarNFSeRps=https://nacional/hom-rps
ProEnviarEvento=https://nacional/pro-evento
HomEnviarEvento=https://nacional/hom-evento
ProObterDANFSE=https://nacional/pro-danfse
HomObterDANFSE=https://nacional/hom-danfse
)";

struct ConfiguracaoCarregada {
    std::unique_ptr<TRUVeNFSeX> componente;
    ConfiguracaoProvedor cfg;
};

std::unique_ptr<ConfiguracaoCarregada>
carregarConfiguracao(int cidade, TRUVeTipoAmbiente ambiente = TRUVeTipoAmbiente::taProducao) {
    auto r = std::make_unique<ConfiguracaoCarregada>();
    r->componente = std::make_unique<TRUVeNFSeX>();
    TConfiguracoesNFSe& conf = r->componente->Configuracoes();
    conf.WebServices().Params = QString::fromUtf8(kTabelaConfiguracao).split(QLatin1Char('\n'));
    conf.WebServices().Ambiente = ambiente;
    conf.Geral().SetCodigoMunicipio(cidade);
    r->cfg.DefinirConfiguracao(conf);
    return r;
}

} // namespace

TEST(ConfiguracaoProvedor, BaseDefaultsAndCopiesOfTheSettings) {
    auto r = carregarConfiguracao(1111111, TRUVeTipoAmbiente::taHomologacao);
    r->componente->Configuracoes().Geral().Assinaturas = TAssinaturas::taNaoAssinar;
    r->cfg.DefinirConfiguracao(r->componente->Configuracoes());
    const ConfiguracaoProvedor& c = r->cfg;
    const auto& g = c.ConfigGeral;
    EXPECT_EQ(g.Identificador, "Id");
    EXPECT_EQ(g.QuebradeLinha, ";");
    EXPECT_TRUE(g.UseCertificateHTTP);
    EXPECT_EQ(g.NumMaxRpsGerar, 1);
    EXPECT_EQ(g.NumMaxRpsEnviar, 50);
    EXPECT_EQ(g.NumMinRpsEnviar, 1);
    EXPECT_TRUE(g.ConsultaLote);
    EXPECT_TRUE(g.ConsultaNFSe);
    EXPECT_FALSE(g.ConsultaSitLote);
    EXPECT_TRUE(g.ImprimirOptanteSN);
    EXPECT_TRUE(g.Autenticacao().RequerCertificado);
    EXPECT_FALSE(g.Autenticacao().RequerLogin);
    EXPECT_FALSE(g.ServicosDisponibilizados().ObterDANFSE);
    EXPECT_EQ(g.Provedor, TnfseProvedor::proWebISS);
    EXPECT_EQ(g.Versao, TVersaoNFSe::ve202);
    EXPECT_EQ(g.xMunicipio, "So Producao");
    EXPECT_EQ(g.CodIBGE, "1111111");
    EXPECT_EQ(g.Ambiente, TRUVeTipoAmbiente::taHomologacao);

    const auto& m = c.ConfigMsgDados;
    EXPECT_EQ(m.XmlRps.InfElemento, "InfRps");
    EXPECT_EQ(m.XmlRps.DocElemento, "Rps");
    EXPECT_EQ(m.LoteRpsSincrono.DocElemento, "EnviarLoteRpsSincronoEnvio");
    EXPECT_TRUE(m.ConsultarLote.InfElemento.isEmpty());
    EXPECT_EQ(m.ConsultarNFSePorFaixa.DocElemento, "ConsultarNfseFaixaEnvio");
    EXPECT_EQ(m.CancelarNFSe.InfElemento, "InfPedidoCancelamento");
    EXPECT_EQ(m.CancelarNFSe.DocElemento, "Pedido");
    EXPECT_EQ(m.SubstituirNFSe.InfElemento, "SubstituicaoNfse");
    EXPECT_TRUE(m.ObterDANFSE.DocElemento.isEmpty());

    EXPECT_TRUE(c.ConfigAssinar.IncluirURI);
    EXPECT_FALSE(c.ConfigAssinar.LoteRps);
    EXPECT_EQ(c.ConfigAssinar.Assinaturas, TAssinaturas::taNaoAssinar);
    EXPECT_EQ(c.ConfigSchemas.Recepcionar, "nfse.xsd");
    EXPECT_EQ(c.ConfigSchemas.ObterDANFSE, "nfse.xsd");
    EXPECT_TRUE(c.ConfigSchemas.Validar);
}

// Each case: the city, then address checks as (environment, member, expected).
TEST(ConfiguracaoProvedor, CityAndProviderSectionsOfTheTable) {
    struct Url {
        bool producao;
        QString TWebserviceInfo::*membro;
        const char* esperado;
    };
    struct Caso {
        const char* nome;
        int cidade;
        std::vector<Url> urls;
    };
    using W = TWebserviceInfo;
    const std::vector<Caso> casos = {
        {"production from the city, homologation all from the provider",
         1111111,
         {{true, &W::Recepcionar, "https://cidade/pro"},
          {true, &W::GerarNFSe, "https://cidade/pro"},
          {true, &W::ConsultarSeqRps, "https://cidade/pro"},
          {true, &W::ConsultarLote, ""}, // present and empty: no default
          {true, &W::CancelarNFSe, "https://cidade/pro"},
          {true, &W::LinkURL, "https://cidade/link"},
          {true, &W::NameSpace, "http://webiss/ns"},
          {true, &W::XMLNameSpace, "http://webiss/xml"},
          {true, &W::SoapAction, "http://webiss/action/"},
          {false, &W::Recepcionar, "https://webiss/hom"},
          {false, &W::ConsultarLote, "https://webiss/hom-lote"},
          {false, &W::CancelarNFSe, "https://webiss/hom"},
          // a city without a link takes the national one before the provider's
          {false, &W::LinkURL, "https://nacional/link-hom"},
          {false, &W::NameSpace, "http://webiss/ns-hom"},
          // the provider's Params apply: its national service is read from the national section
          {true, &W::EnviarEvento, "https://nacional/pro-evento"},
          {false, &W::EnviarEvento, "https://nacional/hom-evento"},
          {true, &W::ObterDANFSE, "https://cidade/pro"}}},
        {"the national provider replaces the city's addresses",
         2222222,
         {{true, &W::Recepcionar, "https://nacional/pro"},
          {true, &W::ConsultarNFSeRps, "https://nacional/pro-rps"},
          {false, &W::Recepcionar, "https://nacional/hom"},
          {true, &W::LinkURL, "https://nacional/link"},
          {false, &W::LinkURL, "https://nacional/link-hom"}}},
        {"a provider with its own API keeps the city's addresses",
         3333333,
         {{true, &W::Recepcionar, "https://ipm-cidade/pro"},
          {false, &W::Recepcionar, "https://ipm/hom"},
          {true, &W::LinkURL, "https://nacional/link"}}},
        {"the city's own Params choose its national services",
         4444444,
         {{true, &W::Recepcionar, "https://webiss/pro"},
          // the provider's addresses do not take back the services the city sends to the national system
          {true, &W::CancelarNFSe, "https://webiss/pro-cancelar"},
          {true, &W::ConsultarNFSeRps, "https://nacional/pro-rps"},
          {false, &W::ObterDANFSE, "https://nacional/hom-danfse"},
          {true, &W::EnviarEvento, "https://webiss/pro"}}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        auto r = carregarConfiguracao(caso.cidade);
        const auto& ws = r->cfg.ConfigWebServices;
        for (const Url& u : caso.urls) {
            const W& info = u.producao ? ws.Producao() : ws.Homologacao();
            EXPECT_EQ(info.*u.membro, QString::fromLatin1(u.esperado))
                << (u.producao ? "Pro " : "Hom ") << u.esperado;
        }
    }
}

TEST(ConfiguracaoProvedor, ParamsComeFromTheCityOrElseTheProvider) {
    auto propria = carregarConfiguracao(4444444);
    const auto& p = propria->cfg.ConfigGeral.Params();
    EXPECT_TRUE(p.TemParametro(QStringLiteral("abc")));
    EXPECT_EQ(p.ValorParametro(QStringLiteral("Abc")), "1");
    // Only the first colon separates name and value: an address keeps its own.
    EXPECT_EQ(p.ValorParametro(QStringLiteral("Url")), "http://x");
    EXPECT_FALSE(p.TemParametro(QStringLiteral("Dividir100")));

    auto doProvedor = carregarConfiguracao(1111111);
    EXPECT_TRUE(doProvedor->cfg.ConfigGeral.Params().TemParametro(QStringLiteral("Dividir100")));
}

TEST(ConfiguracaoProvedor, NationalLoaderRefusesAnUnknownService) {
    TabelaCidades t;
    t.Carregar(QString::fromUtf8(kTabelaConfiguracao));
    talvex::nfse::TConfigWebServices ws;
    ws.LoadUrlProducaoAPIPadraoNacional(t, QStringLiteral("ObterDANFSE"));
    EXPECT_EQ(ws.Producao().ObterDANFSE, "https://nacional/pro-danfse");
    try {
        ws.LoadUrlHomologacaoAPIPadraoNacional(t, QStringLiteral("CancelarNFSe"));
        FAIL() << "an unknown national service was accepted";
    } catch (const ERUVeException& e) {
        EXPECT_EQ(e.Message(), "Valor string inválido para TServicoAPIPadraoNacional: CancelarNFSe");
    }
}
