#pragma once

// What the own APIs on the national layout do alike before sending an event: the event and its key checked,
// and the request's data filled from the configuration.

#include "fiscal/dfe/dfe_utils_doc.h"
#include "fiscal/nfse/configuracoes_nfse.h"
#include "fiscal/nfse/nfse_respostas.h"
#include "fiscal/nfse/providers/nacional/nfse_nacional_util.h"
#include "fiscal/nfse/providers/nacional/nfse_pedido_evento.h"
#include "fiscal/nfse/providers/nacional/nfse_provider_nacional.h"

namespace talvex::nfse::providers {

// "X004" when no event was added; the key names the event's file and enters the request, so only its own
// form passes ("X118").
inline bool EventoComChave(TNFSeEnviarEventoResponse& R) {
    const QString& chave = R.InfEvento().pedRegEvento.chNFSe;
    if (chave.isEmpty()) {
        TNFSeEventoCollectionItem* e = R.Erros().Add();
        e->Codigo = QStringLiteral("X004");
        e->Descricao = QStringLiteral("Nenhum Evento adicionado ao componente");
        return false;
    }
    return nacional::conferirChaveNacional(R, chave);
}

// The request over AD (namespace, versions and sequence as the system writes them): the issuer as author,
// the offset of dhEvento in the configured zone and the event's description in the request's version.
inline TPedidoEvento PedidoEventoApi(const TpedRegEvento& P, const TOpcoesPedidoEvento& O,
                                     TDadosPedidoEvento D, TConfiguracoesNFSe& C) {
    D.autor = C.Geral().Emitente.CNPJ;
    D.fusoHorario =
        RUVeDFeUtil::TimeZoneOffset(C.WebServices().TimeZoneConf, C.WebServices().UF(), P.dhEvento);
    D.xDesc = TRUVeNFSeProviderPadraoNacional::DescricaoEventoLeiaute(P.tpEvento, D.versao);
    return MontarPedidoEvento(P, O, D);
}

} // namespace talvex::nfse::providers
