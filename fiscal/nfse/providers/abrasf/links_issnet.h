#pragma once

// ISS Net's answer to its link query, in its 2.04 layout and in its own API: each Links of the answer's
// ListaLinks is a summary with the note's two addresses (campos_issnet.campos), read up to the first one
// without its IdentificacaoNfse; where the note's number and its RPS stand is the layout's (AIdentificar
// fills them from the IdentificacaoNfse and the Links). The last summary that has its link is the
// response's. False for an answer without the list, and for a list without Links (the error X203).

#include "fiscal/nfse/nfse_respostas.h"
#include "fiscal/nfse/providers/abrasf/abrasf2_leitura.h"
#include "fiscal/nfse/providers/abrasf/campos_issnet.h"

#include <functional>

namespace talvex::nfse::providers::abrasf2 {

using IdentificarLink = std::function<void(No ANfse, No ALink, TNFSeResumoCollectionItem& AResumo)>;

inline bool lerLinksISSNet(TNFSeConsultaLinkNFSeResponse& R, No ARaiz, const IdentificarLink& AIdentificar) {
    namespace k = campos::issnet::ListaLinks;
    const No lista = filho(ARaiz, k::nome);
    if (!lista)
        return false;
    const TRUVeXmlNodeArray links = lista->Childrens().FindAllAnyNs(QString::fromLatin1(k::Links::nome));
    if (links.empty()) {
        TNFSeEventoCollectionItem& e = *R.Erros().Add();
        e.Codigo = QStringLiteral("X203");
        e.Descricao = QStringLiteral("Não foi retornado nenhuma NFSe.");
        return false;
    }
    for (const No l : links) {
        const No nfse = filho(l, canc::IdentificacaoNfse::nome);
        if (!nfse)
            break;
        TNFSeResumoCollectionItem& item = *R.Resumos().Add();
        AIdentificar(nfse, l, item);
        item.Link = texto(l, k::Links::UrlVisualizacaoNfse);
        item.LinkVerificacao = texto(l, k::Links::UrlVerificaAutenticidade);
        if (!item.Link.isEmpty()) {
            R.NumeroNota = item.NumeroNota;
            R.NumeroRps = item.NumeroRps;
            R.SerieRps = item.SerieRps;
            R.Link = item.Link;
            R.LinkVerificacao = item.LinkVerificacao;
        }
    }
    return true;
}

} // namespace talvex::nfse::providers::abrasf2
