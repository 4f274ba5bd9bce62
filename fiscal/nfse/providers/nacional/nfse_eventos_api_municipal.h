#pragma once

// How each municipal API on the national layout takes an event, one row per system: which request it sends
// (the national one or the municipal builder's, with its switches), where and in which payload it posts it,
// what its answer carries and which accepted kinds cancel the note. Every kind of event is sent; the
// providers of those systems read their row through the national provider.

#include "fiscal/nfse/nfse_conversao.h"
#include "fiscal/nfse/providers/nacional/nfse_pedido_evento.h"

namespace talvex::nfse {

enum class TPedidoEventoApi {
    peNacional,  // the national provider's request
    peMunicipal, // the municipal builder with the row's switches
};

enum class TRespostaEventoApi {
    reDocumento, // the answer's event document ("eventoXmlGZipB64"): the kind its Id carries decides
    reLote,      // the batch answer's items ("lote"), each with its event document
    reMensagens, // the API's messages only: the kind sent decides
};

struct TEventoApiMunicipal {
    RUVeNFSeXConversao::TnfseProvedor provedor;
    TPedidoEventoApi pedido;
    // The municipal builder's switches (peMunicipal).
    TOpcoesPedidoEvento opcoes{};
    // The outer evento's versao is the request's (peMunicipal with an outer event).
    bool versaoNoEvento = false;
    // The path after the event's address: nullptr the national "/nfse/" + key + "/eventos", "" the address
    // itself (it carries its full path).
    const char* caminho = nullptr;
    // nullptr: the national member "pedidoRegistroEventoXmlGZipB64"; else the batch member whose one-item
    // list holds the compressed request, as a DPS batch is sent.
    const char* membroLote = nullptr;
    TRespostaEventoApi resposta = TRespostaEventoApi::reDocumento;
    // An accepted substitution cancels the note as a cancellation does.
    bool substituicaoCancela = false;
};

// The system's row; nullptr for a system without one (the national provider's own events).
const TEventoApiMunicipal* EventoApiMunicipal(RUVeNFSeXConversao::TnfseProvedor AProvedor);

} // namespace talvex::nfse
