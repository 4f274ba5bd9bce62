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
        return std::vector<TEventoApiMunicipal>{
            {TnfseProvedor::proPronim,
             TPedidoEventoApi::peNacional,
             {},
             false,
             "/EnviarSincrono",
             "loteXmlGZipB64",
             TRespostaEventoApi::reLote,
             false},
            {TnfseProvedor::proSimplISS, TPedidoEventoApi::peMunicipal, simpliss, false, nullptr, nullptr,
             TRespostaEventoApi::reMensagens, true},
            {TnfseProvedor::proTiplan,
             TPedidoEventoApi::peNacional,
             {},
             false,
             "",
             nullptr,
             TRespostaEventoApi::reDocumento,
             false},
            {TnfseProvedor::proEL, TPedidoEventoApi::peMunicipal, el, true, nullptr, nullptr,
             TRespostaEventoApi::reMensagens, true},
            {TnfseProvedor::proInfisc,
             TPedidoEventoApi::peNacional,
             {},
             false,
             nullptr,
             nullptr,
             TRespostaEventoApi::reDocumento,
             false},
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
