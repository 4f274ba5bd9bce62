/*
 * Composes the batch message as one XML document, the options in F deciding what is added or
 * replaced. Elements are written in the order of the calls, so moving a call moves its element.
 * Numbers and names with values go in as text, ready-made blocks as markup.
 */
#include "fiscal/nfse/providers/abrasf/lote_rps.h"
#include "fiscal/nfse/nfse_envelope.h"
#include "fiscal/nfse/nfse_respostas.h"

namespace talvex::nfse::abrasf {

namespace {
std::vector<TDeclaracaoXml> atributosDoLote(const QString& texto) {
    return texto.trimmed().isEmpty() ? std::vector<TDeclaracaoXml>{} : DeclaracoesDeAtributos({texto});
}
} // namespace

QString MontarLoteRps(const TNFSeParamsResponse& P, const QString& ANumeroLote, const QString& AEmitente,
                      int AQuantidadeRps, const TFormaLote& F) {
    TPedidoXml pedido;
    const QString& t = P.Prefixo2;
    const std::vector<TDeclaracaoXml> filhos = atributosDoLote(F.atributosFilhos);
    const auto filho = [&](TRUVeXmlNode* pai, const QString& nome) {
        return pedido.Elemento(pai, t + nome, filhos);
    };
    const auto valor = [&](TRUVeXmlNode* pai, const QString& nome, const QString& v) {
        pedido.Valor(pai, t + nome, v, filhos);
    };
    TRUVeXmlNode* envio = pedido.Raiz(P.Prefixo + P.TagEnvio, atributosDoLote(P.NameSpace));
    if (!F.antesDoLote.isEmpty())
        pedido.Escrito(envio, F.antesDoLote);
    // An override that is set but empty still wins over the parameters: LoteRps then carries no
    // attributes of its own, whereas an unset one falls back to namespace, Id and version.
    TRUVeXmlNode* lote =
        pedido.Elemento(envio, P.Prefixo + QStringLiteral("LoteRps"),
                        atributosDoLote(F.atributosLote.value_or(P.NameSpace2 + P.IdAttr + P.Versao)));
    valor(lote, QStringLiteral("NumeroLote"), ANumeroLote);
    pedido.Escrito(F.emitenteEmPrestador ? filho(lote, QStringLiteral("Prestador")) : lote, AEmitente);
    if (!F.antesDaQuantidade.isEmpty())
        pedido.Escrito(lote, F.antesDaQuantidade);
    // The count is the caller's figure; it is not checked against the list written next.
    valor(lote, QStringLiteral("QuantidadeRps"), QString::number(AQuantidadeRps));
    pedido.Escrito(filho(lote, QStringLiteral("ListaRps")), F.lista.value_or(P.Xml));
    for (const auto& [nome, v] : F.valoresFinais)
        valor(lote, nome, v);
    return pedido.Xml();
}

} // namespace talvex::nfse::abrasf
