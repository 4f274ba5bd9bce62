#include "fiscal/nfse/providers/abrasf/mensagem_envio.h"

#include "fiscal/nfse/nfse_envelope.h"
#include "fiscal/nfse/nfse_respostas.h"

namespace talvex::nfse::abrasf {

namespace {
std::vector<TDeclaracaoXml> atributosDe(const QString& texto) {
    return texto.trimmed().isEmpty() ? std::vector<TDeclaracaoXml>{} : DeclaracoesDeAtributos({texto});
}
} // namespace

QString ElementoEscrito(const QString& ANome, const QString& AConteudo, const QString& AAtributos) {
    TPedidoXml pedido;
    pedido.Escrito(pedido.Raiz(ANome, atributosDe(AAtributos)), AConteudo);
    return pedido.Xml();
}

QString ElementoTexto(const QString& ANome, const QString& AValor) {
    TPedidoXml pedido;
    TRUVeXmlNode* raiz = pedido.Raiz(QStringLiteral("e"));
    pedido.Valor(raiz, ANome, AValor);
    return pedido.Interior();
}

QString MontarEnvio(const TNFSeParamsResponse& P, const QString& ACorpo) {
    return ElementoEscrito(P.Prefixo + P.TagEnvio, ACorpo, P.NameSpace);
}

} // namespace talvex::nfse::abrasf
