/*
 * Sets up the Saatri 2.01 and 2.03 providers through one shared helper, makes the Ids of the RPS
 * and of the declaration, and builds the security header of each call. Both providers run the
 * family's configuration first and the helper second, which replaces only what differs. The login
 * they check is the user and password that the SOAP header later reads from the same issuer
 * settings.
 */
#include "fiscal/nfse/providers/abrasf2/nfse_provider_saatri.h"

#include "fiscal/nfse/configuracoes_nfse.h"
#include "fiscal/nfse/providers/abrasf2/cabecalho_credenciais.h"

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

namespace {

void configurarSaatri(providers::TRUVeNFSeProviderABRASFv2& p, const char* versao, const char* schema) {
    TConfigGeral& g = p.GetConfigGeral();
    g.UseCertificateHTTP = false;
    g.Autenticacao().RequerLogin = true;
    TConfigAssinar& a = p.GetConfigAssinar();
    a.Rps = a.LoteRps = a.CancelarNFSe = a.RpsGerarNFSe = a.RpsSubstituirNFSe = true;
    TConfigWebServices& w = p.GetConfigWebServices();
    w.VersaoDados = w.VersaoAtrib = QString::fromLatin1(versao);
    p.GetConfigMsgDados().DadosCabecalho = p.MontarCabecalho(QString());
    p.DefinirTodosSchemas(QString::fromLatin1(schema));
}

} // namespace

// Numero gives only its digits, while the series goes in as it stands: number "12-3" and series
// "A" make "rps123A", followed by the text of the RPS type.
void TNFSeW_Saatri201::MontarIdRps() {
    const TIdentificacaoRps& r = NFSe->IdentificacaoRps;
    NFSe->InfID.ID =
        QStringLiteral("rps") + SomenteDigitos(r.Numero) + r.Serie + Provider().TipoRPSToStr(r.Tipo);
}

void TNFSeW_Saatri201::MontarIdDeclaracao() {
    NFSe->InfID.ID =
        QStringLiteral("Declaracao_") + SomenteDigitos(NFSe->Prestador.IdentificacaoPrestador.CpfCnpj);
}

QString TRUVeNFSeXWebserviceSaatri201::CabecalhoSoap() {
    // The password goes as plain text, as the service prescribes; what is kept or logged masks it.
    auto* c = dynamic_cast<TConfiguracoesNFSe*>(FPConfiguracoes);
    // Settings of another type leave e null, and the token is then built with an empty user and
    // password instead of failing here.
    const TEmitenteConfNFSe* e = c ? &c->Geral().Emitente : nullptr;
    // The user is trimmed but the password is not, since a space may belong to it.
    return TokenWsse(QStringLiteral("UsernameToken-18"), e ? e->WSUser.trimmed() : QString(),
                     e ? e->WSSenha : QString())
        .Xml();
}

namespace providers {

void TRUVeNFSeProviderSaatri201::DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) {
    TRUVeNFSeProviderABRASFv2::DefinirConfiguracao(AConfiguracoes);
    configurarSaatri(*this, "2.01", "nfse_v2_01.xsd");
}

void TRUVeNFSeProviderSaatri203::DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) {
    TRUVeNFSeProviderABRASFv2::DefinirConfiguracao(AConfiguracoes);
    configurarSaatri(*this, "2.03", "nfse.xsd");
}

void TRUVeNFSeProviderSaatri201::VerificarChavesRequeridas(TNFSeWebserviceResponse& R) {
    TRUVeNFSeProviderABRASFv2::VerificarChavesRequeridas(R);
    ExigirLogin(R, true);
}

void TRUVeNFSeProviderSaatri203::VerificarChavesRequeridas(TNFSeWebserviceResponse& R) {
    TRUVeNFSeProviderABRASFv2::VerificarChavesRequeridas(R);
    ExigirLogin(R, true);
}

} // namespace providers

} // namespace talvex::nfse
