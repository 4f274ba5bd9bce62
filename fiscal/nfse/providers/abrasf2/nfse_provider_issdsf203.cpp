/*
 * Adapts the ABRASF 2.03 family to two variants by setting how answers are cleaned and which
 * service fields are written, and by keeping namespaces off the ISSDSF request roots. The message
 * overrides share one pattern: clear the namespace in the parameters, then let the family build
 * the message from them, so the clearing must come first.
 */
#include "fiscal/nfse/providers/abrasf2/nfse_provider_issdsf203.h"

#include "fiscal/nfse/nfse_provider_config.h"
#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_dsf200.h"

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

using L = TLimpeza;
// The inner document parsed once from its element's text, so an echoed "&lt;" stays text.
const TTabelaCliente& clienteISSDSF203() {
    // Decoding comes before the declaration's removal because an escaped inner "&lt;?xml" is plain
    // text until then. The table is built on the first call and the same one is returned
    // afterwards.
    static const TTabelaCliente t =
        ClienteOperacoesAbrasfNfse({{L::lpBody}, {L::lpDecodificarEntidades}, {L::lpRemoverDeclaracao}});
    return t;
}

const TTabelaCliente& clienteISSCampinas203() {
    static const TTabelaCliente t =
        ClienteOperacoesAbrasfNfse({{L::lpRemoverDeclaracao}, {L::lpBody}, {L::lpRemoverPrefixosNamespace}});
    return t;
}

namespace {

// The service description and its city only at their second place, after the national service code.
void segundaPosicao(TNFSeW_ABRASFv2& w) {
    // -1 keeps a field out and 1 writes it, so the two settings go together: changing one alone
    // would write the field twice or not at all.
    w.NrOcorrDiscriminacao_1 = w.NrOcorrCodigoMunic_1 = -1;
    w.NrOcorrDiscriminacao_2 = w.NrOcorrCodigoMunic_2 = 1;
}

} // namespace

void TNFSeW_ISSDSF203::DefinirConfiguracao() {
    // The base sets the family's values first; called later, it could undo the ones below.
    TNFSeW_ABRASFv2::DefinirConfiguracao();
    NrOcorrCodigoPaisTomador = 0;
    NrOcorrCodigoNBS = -1;
    segundaPosicao(*this);
}

void TNFSeW_ISSCampinas203::DefinirConfiguracao() {
    TNFSeW_ABRASFv2::DefinirConfiguracao();
    FormatoAliq = TRUVeTipoCampo::tcDe2;
    // Turns off the Rps's own namespace, in keeping with messages that declare none.
    GerarNSRps = false;
    segundaPosicao(*this);
}

namespace providers {

void TRUVeNFSeProviderISSDSF203::GerarMsgDadosEmite(TNFSeEmiteResponse& R, TNFSeParamsResponse& P) {
    P.NameSpace.clear();
    TRUVeNFSeProviderABRASFv2::GerarMsgDadosEmite(R, P);
}

void TRUVeNFSeProviderISSDSF203::GerarMsgDadosConsultaLoteRps(TNFSeConsultaLoteRpsResponse& R,
                                                              TNFSeParamsResponse& P) {
    P.NameSpace.clear();
    TRUVeNFSeProviderABRASFv2::GerarMsgDadosConsultaLoteRps(R, P);
}

void TRUVeNFSeProviderISSDSF203::GerarMsgDadosConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& R,
                                                                 TNFSeParamsResponse& P) {
    P.NameSpace.clear();
    TRUVeNFSeProviderABRASFv2::GerarMsgDadosConsultaNFSeporRps(R, P);
}

// The paginated queries share this one override; k tells the family which of them to build.
void TRUVeNFSeProviderISSDSF203::MensagemPaginada(TNFSeConsultaNFSeResponse& R, TNFSeParamsResponse& P,
                                                  TConsultaPaginada k) {
    P.NameSpace.clear();
    TRUVeNFSeProviderABRASFv2::MensagemPaginada(R, P, k);
}

void TRUVeNFSeProviderISSDSF203::GerarMsgDadosCancelaNFSe(TNFSeCancelaNFSeResponse& R,
                                                          TNFSeParamsResponse& P) {
    P.NameSpace.clear();
    // The cancellation has a second declaration, for its inner element, which clearing NameSpace
    // alone would leave in place.
    P.NameSpace2.clear();
    TRUVeNFSeProviderABRASFv2::GerarMsgDadosCancelaNFSe(R, P);
}

void TRUVeNFSeProviderISSDSF203::GerarMsgDadosSubstituiNFSe(TNFSeSubstituiNFSeResponse& R,
                                                            TNFSeParamsResponse& P) {
    P.NameSpace.clear();
    TRUVeNFSeProviderABRASFv2::GerarMsgDadosSubstituiNFSe(R, P);
}

} // namespace providers

} // namespace talvex::nfse
