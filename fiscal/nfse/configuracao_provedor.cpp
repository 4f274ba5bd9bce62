/*
 * Builds the configuration records of a provider in layers: fixed defaults first, then copies of
 * the component's settings, then the entries of the city table. DefinirConfiguracao sets the first
 * two and hands over to CarregarDadosMunicipio, which reads the city's section and lets the
 * provider's section fill or replace parts of it. carregarServicosNacionais adds the national
 * addresses named in the Params and runs twice, once after the city's layer and once after the
 * provider's. The order carries the precedence, since later loads write to the same
 * ConfigWebServices and ConfigGeral as earlier ones.
 */
#include "fiscal/nfse/configuracao_provedor.h"

#include "fiscal/nfse/configuracoes_nfse.h"
#include "fiscal/nfse/tabela_cidades.h"

namespace talvex::nfse {

using namespace RUVeNFSeXConversao;

namespace {

// Clears xmlns as well as setting both names, so that nothing of an earlier run remains in these
// three. An empty name stands for an operation with no such element by default.
void elemento(TDocElement& e, const char* inf, const char* doc) {
    e.xmlns.clear();
    e.InfElemento = QString::fromLatin1(inf);
    e.DocElemento = QString::fromLatin1(doc);
}

// The national services a city may take from the national system, in the order they are loaded.
const char* const kServicosNacionais[] = {"ConsultarNFSeRPS", "ConsultarNFSePorChave", "EnviarEvento",
                                          "ConsultarEvento",  "ConsultarDFe",          "ConsultarParam",
                                          "ObterDANFSE"};

const QString kNacional = QStringLiteral("PadraoNacional");

} // namespace

// Overwrites what it sets on every run, so a subclass's changes must come after this call.
// CarregarDadosMunicipio is virtual and runs last, so a subclass's override of it finds the
// defaults and the copied settings already in place.
void ConfiguracaoProvedor::DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) {
    const TGeralConfNFSe& geral = AConfiguracoes.Geral();

    TConfigGeral& g = ConfigGeral;
    g.Identificador = QStringLiteral("Id");
    g.QuebradeLinha = QStringLiteral(";");
    g.UseCertificateHTTP = true;
    g.UseAuthorizationHeader = false;
    g.NumMaxRpsGerar = 1;
    g.NumMaxRpsEnviar = 50;
    g.NumMinRpsEnviar = 1;
    g.TabServicosExt = false;
    g.ModoEnvio = TmodoEnvio::meAutomatico;
    g.ConsultaSitLote = false;
    g.ConsultaLote = true;
    g.ConsultaNFSe = true;
    g.CancPreencherMotivo = false;
    g.CancPreencherSerieNfse = false;
    g.CancPreencherCodVerificacao = false;
    g.Provedor = geral.Provedor;
    g.Versao = geral.Versao();
    g.xMunicipio = geral.xMunicipio();
    // Only code 1 selects production; any other value, 2 or 0 alike, falls to the test
    // environment.
    g.Ambiente = AConfiguracoes.WebServices().AmbienteCodigo() == 1 ? TRUVeTipoAmbiente::taProducao
                                                                    : TRUVeTipoAmbiente::taHomologacao;
    g.CodIBGE = QString::number(geral.CodigoMunicipio());
    g.DetalharServico = false;
    g.IniTabServicos = AConfiguracoes.Arquivos().IniTabServicos();
    g.FormatoArqEnvio = TFormatoArq::tfaXml;
    g.FormatoArqRetorno = TFormatoArq::tfaXml;
    g.FormatoArqEnvioSoap = TFormatoArq::tfaXml;
    g.FormatoArqRetornoSoap = TFormatoArq::tfaXml;
    g.FormatoArqRecibo = TFormatoArq::tfaXml;
    g.FormatoArqNota = TFormatoArq::tfaXml;
    g.FormatoArqEvento = TFormatoArq::tfaXml;
    // Fresh objects drop whatever an earlier run or a subclass switched on. The certificate
    // requirement is set after the reset, which would otherwise undo it.
    g.Autenticacao() = TRUVeNFSeXAutenticacao{};
    g.Autenticacao().RequerCertificado = true;
    g.ServicosDisponibilizados() = TRUVeNFSeXServicosDispobilizados{};
    g.Particularidades = TRUVeNFSeXParticularidades{};
    g.ImprimirOptanteSN = true;

    TConfigMsgDados& m = ConfigMsgDados;
    m.Prefixo.clear();
    m.PrefixoTS.clear();
    m.UsarNumLoteConsLote = false;
    elemento(m.XmlRps, "InfRps", "Rps");
    elemento(m.LoteRps, "LoteRps", "EnviarLoteRpsEnvio");
    elemento(m.LoteRpsSincrono, "LoteRps", "EnviarLoteRpsSincronoEnvio");
    elemento(m.ConsultarSituacao, "", "ConsultarSituacaoLoteRpsEnvio");
    elemento(m.ConsultarLote, "", "ConsultarLoteRpsEnvio");
    elemento(m.ConsultarNFSeRps, "", "ConsultarNfseRpsEnvio");
    elemento(m.ConsultarNFSe, "", "ConsultarNfseEnvio");
    elemento(m.ConsultarNFSePorFaixa, "", "ConsultarNfseFaixaEnvio");
    elemento(m.ConsultarNFSeServicoPrestado, "", "ConsultarNfseServicoPrestadoEnvio");
    elemento(m.ConsultarNFSeServicoTomado, "", "ConsultarNfseServicoTomadoEnvio");
    elemento(m.CancelarNFSe, "InfPedidoCancelamento", "Pedido");
    elemento(m.GerarNFSe, "", "GerarNfseEnvio");
    elemento(m.SubstituirNFSe, "SubstituicaoNfse", "SubstituirNfseEnvio");
    // These operations have no common element names, so they start empty and a provider that needs
    // names for them sets its own.
    for (TDocElement* e : {&m.ConsultarNFSePorChave, &m.AbrirSessao, &m.FecharSessao, &m.GerarToken,
                           &m.EnviarEvento, &m.ConsultarEvento, &m.ConsultarDFe, &m.ConsultarParam,
                           &m.ConsultarSeqRps, &m.ConsultarLinkNFSe, &m.ObterDANFSE})
        elemento(*e, "", "");

    ConfigAssinar = TConfigAssinar{};
    ConfigAssinar.IncluirURI = true;
    ConfigAssinar.Assinaturas = geral.Assinaturas;

    DefinirTodosSchemas(QStringLiteral("nfse.xsd"));
    ConfigWebServices.AtribVerLote.clear();

    CarregarDadosMunicipio(AConfiguracoes);
}

// Goes through a list of addresses, so a new name in TConfigSchemas keeps its old value until it
// is added here. Since this overwrites every listed name and turns Validar on, a provider with a
// separate schema for one operation, or with none to validate against, sets that afterwards.
void ConfiguracaoProvedor::DefinirTodosSchemas(const QString& ANome) {
    TConfigSchemas& s = ConfigSchemas;
    for (QString* n : {&s.Recepcionar,
                       &s.ConsultarSituacao,
                       &s.ConsultarLote,
                       &s.ConsultarNFSeRps,
                       &s.ConsultarNFSe,
                       &s.ConsultarNFSePorChave,
                       &s.ConsultarNFSePorFaixa,
                       &s.ConsultarNFSeServicoPrestado,
                       &s.ConsultarNFSeServicoTomado,
                       &s.CancelarNFSe,
                       &s.GerarNFSe,
                       &s.RecepcionarSincrono,
                       &s.SubstituirNFSe,
                       &s.AbrirSessao,
                       &s.FecharSessao,
                       &s.Teste,
                       &s.GerarToken,
                       &s.EnviarEvento,
                       &s.ConsultarEvento,
                       &s.ConsultarDFe,
                       &s.ConsultarParam,
                       &s.ConsultarSeqRps,
                       &s.ConsultarLinkNFSe,
                       &s.ObterDANFSE})
        *n = ANome;
    s.Validar = true;
}

void ConfiguracaoProvedor::carregarServicosNacionais(const TabelaCidades& AINI, bool ANacional) {
    TConfigWebServices& ws = ConfigWebServices;
    const TRUVeNFSeXConfigParams& p = ConfigGeral.Params();
    for (const char* servico : kServicosNacionais) {
        const QString nome = QString::fromLatin1(servico);
        // Reads the Params already in ConfigGeral, so LoadParams must have run first. With
        // ConsultarDFe alone under ServicosPadraoNacional, that service is loaded for both
        // environments and the six others are skipped.
        if (!p.ParamTemValor(QStringLiteral("ServicosPadraoNacional"), nome))
            continue;
        ws.LoadUrlProducaoAPIPadraoNacional(AINI, nome);
        ws.LoadUrlHomologacaoAPIPadraoNacional(AINI, nome);
    }
    if (ws.Producao().LinkURL.isEmpty() || ANacional)
        ws.LoadLinkUrlProducao(AINI, kNacional);
    if (ws.Homologacao().LinkURL.isEmpty() || ANacional)
        ws.LoadLinkUrlHomologacao(AINI, kNacional);
}

void ConfiguracaoProvedor::CarregarDadosMunicipio(const TConfiguracoesNFSe& AConfiguracoes) {
    TabelaCidades ini;
    ini.CarregarLinhas(AConfiguracoes.WebServices().Params);
    const TGeralConfNFSe& geral = AConfiguracoes.Geral();
    const QString c = QString::number(geral.CodigoMunicipio());
    const QString p = geral.xProvedor();
    const bool nacional = geral.Provedor == TnfseProvedor::proPadraoNacional;
    TConfigWebServices& ws = ConfigWebServices;

    ws.LoadUrlProducao(ini, c);
    ws.LoadUrlHomologacao(ini, c);
    // The provider's addresses stand in for a city that gives none of its own (one that gives an address per
    // operation and none for the batch keeps its own).
    const bool producaoDoProvedor = ws.Producao().SemEnderecos();
    // Both flags are taken before carregarServicosNacionais runs: the addresses it adds could make
    // a city with none of its own look as if it had some.
    const bool homologacaoDoProvedor = ws.Homologacao().SemEnderecos();
    ws.LoadLinkUrlProducao(ini, c);
    ws.LoadLinkUrlHomologacao(ini, c);
    ws.LoadXMLNameSpaceProducao(ini, c);
    ws.LoadXMLNameSpaceHomologacao(ini, c);
    ws.LoadNameSpaceProducao(ini, c);
    ws.LoadNameSpaceHomologacao(ini, c);
    ws.LoadSoapActionProducao(ini, c);
    ws.LoadSoapActionHomologacao(ini, c);
    ConfigGeral.LoadParams(ini, c);

    // Noted before the provider's Params can be loaded into the same place, after which the two
    // could no longer be told apart.
    const bool temParamsCidade = !ConfigGeral.Params().AsString().isEmpty();
    carregarServicosNacionais(ini, nacional);

    // A provider with its own API keeps the city's addresses even under the national provider.
    const bool apiPropria =
        ini.ReadString(p, QStringLiteral("Params")).contains(QLatin1String("APIPropria:"));
    // Under the national provider the provider's addresses replace the city's, unless its Params
    // hold APIPropria:, in which case they only fill in for a city without any.
    const bool substituir = !apiPropria && nacional;
    if (producaoDoProvedor || substituir)
        ws.LoadUrlProducao(ini, p);
    if (homologacaoDoProvedor || substituir)
        ws.LoadUrlHomologacao(ini, p);
    // Tests nacional and not substituir, so the link is read from the provider's section even when
    // an own API keeps the city's service addresses.
    if (ws.Producao().LinkURL.isEmpty() || nacional)
        ws.LoadLinkUrlProducao(ini, p);
    if (ws.Homologacao().LinkURL.isEmpty() || nacional)
        ws.LoadLinkUrlHomologacao(ini, p);
    // From here on the provider only fills blanks, for each environment separately; a city's own
    // namespace or SOAP action stays even under the national provider.
    if (ws.Producao().XMLNameSpace.isEmpty())
        ws.LoadXMLNameSpaceProducao(ini, p);
    if (ws.Homologacao().XMLNameSpace.isEmpty())
        ws.LoadXMLNameSpaceHomologacao(ini, p);
    if (ws.Producao().NameSpace.isEmpty())
        ws.LoadNameSpaceProducao(ini, p);
    if (ws.Homologacao().NameSpace.isEmpty())
        ws.LoadNameSpaceHomologacao(ini, p);
    if (ws.Producao().SoapAction.isEmpty())
        ws.LoadSoapActionProducao(ini, p);
    if (ws.Homologacao().SoapAction.isEmpty())
        ws.LoadSoapActionHomologacao(ini, p);

    // The provider's addresses above replace a city's national services too: they are read again, with the
    // provider's Params when the city has none.
    if (!temParamsCidade)
        ConfigGeral.LoadParams(ini, p);
    carregarServicosNacionais(ini, nacional);
}

} // namespace talvex::nfse
