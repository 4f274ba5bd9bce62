#include "fiscal/nfse/providers/abrasf2/nfse_provider_tcheinfo.h"

#include "fiscal/dfe/xml_namespaces.h"

#include "fiscal/nfse/configuracoes_nfse.h"
#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/nfse_writer.h"
#include "fiscal/nfse/providers/abrasf/operacoes_cliente.h"
#include "fiscal/nfse/providers/abrasf2/cabecalho_credenciais.h"
#include "fiscal/nfse/ruve_nfsex.h"

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

namespace providers {

void TRUVeNFSeProviderTcheInfo204::DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) {
    TRUVeNFSeProviderABRASFv2::DefinirConfiguracao(AConfiguracoes);
    TConfigGeral& g = ConfigGeral;
    g.Identificador.clear();
    g.UseCertificateHTTP = false;
    g.ModoEnvio = TmodoEnvio::meUnitario;
    g.ConsultaNFSe = false;
    g.Autenticacao().RequerLogin = true;
    // The token goes inside a header record that travels escaped: twice escaped on the wire.
    g.FormasSegredo |= fsEscapadoDuplo;
    TRUVeNFSeXServicosDispobilizados& s = g.ServicosDisponibilizados();
    s.EnviarLoteAssincrono = s.EnviarLoteSincrono = s.ConsultarLote = s.ConsultarFaixaNfse =
        s.ConsultarServicoPrestado = s.ConsultarServicoTomado = s.SubstituirNfse = false;
    TConfigAssinar& a = ConfigAssinar;
    a.CancelarNFSe = a.RpsGerarNFSe = true;
    a.IncluirURI = false;
    TConfigWebServices& w = ConfigWebServices;
    w.VersaoDados = w.VersaoAtrib = QStringLiteral("2.04");
    ConfigMsgDados.GerarPrestadorLoteRps = true;
    DefinirTodosSchemas(QStringLiteral("nfse_v2_04_ns.xsd"));
}

void TRUVeNFSeProviderTcheInfo204::VerificarChavesRequeridas(TNFSeWebserviceResponse& R) {
    TRUVeNFSeProviderABRASFv2::VerificarChavesRequeridas(R);
    ExigirLogin(R, true);
}

QString TRUVeNFSeProviderTcheInfo204::CabecalhoDoEnvio() {
    const TConfiguracoesNFSe& c = Owner().Configuracoes();
    // The city's code in production; the service's test code in homologation, whatever the city.
    const QString cidade = c.WebServices().AmbienteCodigo() == 1
                               ? QString::number(c.Geral().CodigoMunicipio())
                               : QStringLiteral("9999999");
    return RegistroCabecalho(QStringLiteral("cabecalho"), QStringLiteral(TALVEX_XMLNS_ABRASF),
                             {{QStringLiteral("versao"), QStringLiteral("1.00")}},
                             {{QStringLiteral("versaoDados"), ConfigWebServices.VersaoDados},
                              {QStringLiteral("CodigoIBGE"), cidade},
                              {QStringLiteral("CpfCnpj"), c.Geral().Emitente.WSUser.trimmed()},
                              {QStringLiteral("Token"), c.Geral().Emitente.WSSenha}});
}

} // namespace providers

} // namespace talvex::nfse
