/*
 * Makes the Ids, the login check and the request header that SafeWeb needs on top of the ABRASF v2
 * family. The web-service user serves twice: it goes through the login check and then stands as
 * the CNPJ in the header.
 */
#include "fiscal/nfse/providers/abrasf2/nfse_provider_safeweb.h"
#include "fiscal/dfe/xml_namespaces.h"

#include "fiscal/nfse/configuracoes_nfse.h"
#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/providers/abrasf2/cabecalho_credenciais.h"
#include "fiscal/nfse/ruve_nfsex.h"

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

void TNFSeW_SafeWeb200::MontarIdRps() {
    const TIdentificacaoRps& r = NFSe->IdentificacaoRps;
    // Unlike Saatri's Id, this one leaves out the RPS type: number "45" with series "B" gives
    // "rps45B".
    NFSe->InfID.ID = QStringLiteral("rps") + SomenteDigitos(r.Numero) + r.Serie;
}

void TNFSeW_SafeWeb200::MontarIdDeclaracao() {
    // The RPS Id is written to this same field, so it is emptied here; otherwise an earlier Id
    // could pass to the declaration.
    NFSe->InfID.ID.clear();
}

namespace providers {

void TRUVeNFSeProviderSafeWeb200::VerificarChavesRequeridas(TNFSeWebserviceResponse& R) {
    TRUVeNFSeProviderABRASFv2::VerificarChavesRequeridas(R);
    ExigirLogin(R, false);
}

QString TRUVeNFSeProviderSafeWeb200::CabecalhoDoEnvio() {
    const TConfiguracoesNFSe& c = Owner().Configuracoes();
    return RegistroCabecalho(QStringLiteral("CabecalhoEnvio"), QStringLiteral(TALVEX_XMLNS_ABRASF),
                             {{QStringLiteral("versao"), QStringLiteral("2")}},
                             {{QStringLiteral("versaoDados"), QStringLiteral("2")},
                              {QStringLiteral("TpAmb"), QString::number(c.WebServices().AmbienteCodigo())},
                              {QStringLiteral("Cnpj"), c.Geral().Emitente.WSUser.trimmed()},
                              {QStringLiteral("CodigoIbge"), QString::number(c.Geral().CodigoMunicipio())}});
}

} // namespace providers

} // namespace talvex::nfse
