/*
 * Builds the sending envelope, the cancellation request and the small identification blocks that
 * go inside them. Pieces are made in two ways: through a TPedidoXml document, or by joining
 * strings. The cancellation exists in both forms over one shared template, so its element order is
 * decided in a single place. Blocks passed as content are markup already; plain values are escaped
 * on the way in.
 */
#include "fiscal/nfse/providers/abrasf/mensagem_envio.h"

#include "fiscal/nfse/nfse_envelope.h"
#include "fiscal/nfse/nfse_provider_base.h"
#include "fiscal/nfse/nfse_respostas.h"

namespace talvex::nfse::abrasf {

namespace {
std::vector<TDeclaracaoXml> atributosDe(const QString& texto) {
    return texto.trimmed().isEmpty() ? std::vector<TDeclaracaoXml>{} : DeclaracoesDeAtributos({texto});
}

// Nothing is escaped here: callers escape plain values first, and the attributes must bring their
// own leading blank, since they follow the name directly.
QString escrito(const QString& prefixo, const QString& nome, const QString& conteudo,
                const QString& atributos = {}) {
    return QLatin1Char('<') + prefixo + nome + atributos + QLatin1Char('>') + conteudo +
           QStringLiteral("</") + prefixo + nome + QLatin1Char('>');
}
} // namespace

QString ElementoEscrito(const QString& ANome, const QString& AConteudo, const QString& AAtributos) {
    TPedidoXml pedido;
    pedido.Escrito(pedido.Raiz(ANome, atributosDe(AAtributos)), AConteudo);
    return pedido.Xml();
}

// The root named e is only a holder: Interior gives back what is inside it, so the caller receives
// the element alone, with the value escaped.
QString ElementoTexto(const QString& ANome, const QString& AValor) {
    TPedidoXml pedido;
    TRUVeXmlNode* raiz = pedido.Raiz(QStringLiteral("e"));
    pedido.Valor(raiz, ANome, AValor);
    return pedido.Interior();
}

QString MontarEnvio(const TNFSeParamsResponse& P, const QString& ACorpo) {
    return ElementoEscrito(P.Prefixo + P.TagEnvio, ACorpo, P.NameSpace);
}

namespace {
// The cancellation request with its elements made by AElemento (markup inside, attributes) and the code's
// by ATexto.
template <class Elemento, class Texto>
QString pedidoCancelamento(const TNFSeParamsResponse& P, const TPedidoCancelamentoEscrito& A,
                           Elemento AElemento, Texto ATexto) {
    // Built from the inside out, because each level takes its content as finished text. Pedido has
    // a prefix of its own, while the elements below it use Prefixo2 and the outer one Prefixo.
    const QString& t = P.Prefixo2;
    const QString inf = AElemento(
        t + QStringLiteral("InfPedidoCancelamento"),
        AElemento(t + QStringLiteral("IdentificacaoNfse"), A.identificacao, QString()) + A.antesDoCodigo +
            ATexto(t + QStringLiteral("CodigoCancelamento"), A.codigo) + A.depoisDoCodigo + P.Motivo,
        A.atributos);
    return AElemento(P.Prefixo + QStringLiteral("CancelarNfseEnvio"),
                     A.antesDoPedido +
                         AElemento(A.prefixoPedido + QStringLiteral("Pedido"), inf, A.atributosPedido),
                     P.NameSpace);
}
} // namespace

// Joined as strings, so blocks and attributes stay exactly as given; the code needs explicit
// escaping because escrito does none.
QString PedidoCancelamentoEscrito(const TNFSeParamsResponse& P, const TPedidoCancelamentoEscrito& A) {
    return pedidoCancelamento(
        P, A,
        [](const QString& nome, const QString& conteudo, const QString& atributos) {
            return escrito(QString(), nome, conteudo, atributos);
        },
        [](const QString& nome, const QString& valor) {
            return escrito(QString(), nome, EscaparTextoXml(valor));
        });
}

// Here each level goes through a document of its own. ElementoEscrito passed as a function loses
// its default argument, hence the template always gives the attributes.
QString PedidoCancelamento(const TNFSeParamsResponse& P, const TPedidoCancelamentoEscrito& A) {
    return pedidoCancelamento(P, A, ElementoEscrito, ElementoTexto);
}

QString ParteEscrita(const QString& ADocumento, const QString& AInscricao, const QString& APrefixo2) {
    return escrito(APrefixo2, QStringLiteral("CpfCnpj"),
                   TRUVeNFSeXProvider::MontarTagCpfCnpj(ADocumento, APrefixo2)) +
           TRUVeNFSeXProvider::MontarTagInscricaoMunicipal(AInscricao, APrefixo2);
}

// Serie, AEmitente and CodigoVerificacao are inserted as markup, so they must arrive with their
// tags; only the number is escaped.
QString IdentificacaoNfseEscrita(const TNFSeParamsResponse& P, const QString& ANumero,
                                 const QString& AEmitente, int AMunicipio, bool ASemVerificacao) {
    const QString& t = P.Prefixo2;
    return escrito(t, QStringLiteral("Numero"), EscaparTextoXml(ANumero)) + P.Serie + AEmitente +
           escrito(t, QStringLiteral("CodigoMunicipio"), QString::number(AMunicipio)) +
           (ASemVerificacao ? QString() : P.CodigoVerificacao);
}

} // namespace talvex::nfse::abrasf
