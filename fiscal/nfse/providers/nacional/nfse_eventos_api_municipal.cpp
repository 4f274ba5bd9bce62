// The events of the municipal APIs on the national layout, as data.

#include "fiscal/nfse/providers/nacional/nfse_eventos_api_municipal.h"

#include <vector>

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

namespace {

const std::vector<TEventoApiMunicipal>& eventosApiMunicipal() {
    static const std::vector<TEventoApiMunicipal> t = [] {
        // SimplISS: its request numbered, a rejection's motives inside infRej.
        TOpcoesPedidoEvento simpliss;
        simpliss.nPedRegEvento = true;
        simpliss.rejeicao = TMotivoRejeicao::mrInfRej;
        // EL: the request inside a signed evento, both Ids closed by the request's number.
        TOpcoesPedidoEvento el = simpliss;
        el.sequenciaNoIdPedido = true;
        el.envolverEvento = true;
        el.ambGer = 1;
        el.nSeqEventoTresDigitos = true;
        el.elementoNumeroDFSe = QStringLiteral("nDFe");
        el.numeroDFSe = 1;
        using P = TPedidoEventoApi;
        using R = TRespostaEventoApi;
        return std::vector<TEventoApiMunicipal>{
            {.provedor = TnfseProvedor::proPronim,
             .pedido = P::peNacional,
             .caminho = "/EnviarSincrono",
             .membroLote = "loteXmlGZipB64",
             .resposta = R::reLote},
            {.provedor = TnfseProvedor::proSimplISS,
             .pedido = P::peMunicipal,
             .opcoes = simpliss,
             .resposta = R::reMensagens,
             .substituicaoCancela = true},
            {.provedor = TnfseProvedor::proTiplan, .pedido = P::peNacional, .caminho = ""},
            {.provedor = TnfseProvedor::proEL,
             .pedido = P::peMunicipal,
             .opcoes = el,
             .versaoNoEvento = true,
             .resposta = R::reMensagens,
             .substituicaoCancela = true},
            {.provedor = TnfseProvedor::proInfisc, .pedido = P::peNacional},
        };
    }();
    return t;
}

} // namespace

const TEventoApiMunicipal* EventoApiMunicipal(TnfseProvedor AProvedor) {
    for (const TEventoApiMunicipal& e : eventosApiMunicipal())
        if (e.provedor == AProvedor)
            return &e;
    return nullptr;
}

} // namespace talvex::nfse
