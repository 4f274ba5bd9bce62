#include "fiscal/nfse/providers/abrasf2/nfse_provider_elmar.h"
#include "fiscal/nfse/nfse_envelope.h"

#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/notas_fiscais_nfse.h"
#include "fiscal/nfse/ruve_nfsex.h"

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

namespace providers {

void TRUVeNFSeProviderElmar202::PrepararEmite(TNFSeEmiteResponse& R) {
    TNotasFiscais& notas = Owner().NotasFiscais();
    if (!ConferirQuantidadeRps(R, notas.Count()))
        return;
    const bool lote =
        R.ModoEnvio == TmodoEnvio::meLoteAssincrono || R.ModoEnvio == TmodoEnvio::meLoteSincrono;
    const bool assinar =
        (ConfigAssinar.Rps && lote) || (ConfigAssinar.RpsGerarNFSe && R.ModoEnvio == TmodoEnvio::meUnitario);
    // The bare batch: no number, attributes or issuer of its own.
    QString rps;
    for (int i = 0; i < notas.Count(); ++i)
        rps += RpsDaMensagem(*notas[i], assinar, QString(), SemQuebras);
    talvex::nfse::TPedidoXml pedido;
    pedido.Escrito(pedido.Raiz(QStringLiteral("LoteRps")), rps);
    R.ArquivoEnvio = pedido.Xml();
}

void TRUVeNFSeProviderElmar202::TratarRetornoEmite(TNFSeEmiteResponse& R) {
    // The batch answer carries no note to store; the city's messages in it are its verdict.
    LerRetorno(R, [](No) {});
}

} // namespace providers

} // namespace talvex::nfse
