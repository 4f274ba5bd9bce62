#pragma once

// The pieces of both ABRASF families' request messages, written through the XML document (TPedidoXml):
// the sending element named whole (its prefix included) with the attributes the parameters hold as text,
// around what is already written (the issuer's block, signed RPS, a cancellation request), and the elements
// of a value, its text escaped by the document.

#include <QString>

namespace talvex::nfse {
class TNFSeParamsResponse;
}

namespace talvex::nfse::abrasf {

// An element holding markup already written; AAtributos as the parameters hold them (each after a blank,
// `xmlns="..."`, ` Id="..."`), none when blank.
QString ElementoEscrito(const QString& ANome, const QString& AConteudo, const QString& AAtributos = {});
// An element holding the value as text; an empty value still gives a start and an end tag.
QString ElementoTexto(const QString& ANome, const QString& AValor);
// The sending element of the parameters (their prefix and tag, with their namespace) around ACorpo.
QString MontarEnvio(const TNFSeParamsResponse& P, const QString& ACorpo);

// A cancellation request that a city wants written as text, each value escaped: CancelarNfseEnvio (the
// message prefix and namespace of the parameters) holding antesDoPedido and Pedido, which holds
// InfPedidoCancelamento (its attributes) with IdentificacaoNfse, antesDoCodigo, CodigoCancelamento,
// depoisDoCodigo and the parameters' motive (written already).
struct TPedidoCancelamentoEscrito {
    QString identificacao; // IdentificacaoNfse's content, written already
    QString codigo;        // the cancellation code as the user gave it
    QString atributos;     // of InfPedidoCancelamento, each after a blank
    QString prefixoPedido; // Pedido's prefix
    QString antesDoPedido{};
    QString antesDoCodigo{};
    QString depoisDoCodigo{};
    QString atributosPedido{}; // of Pedido, each after a blank
};
QString PedidoCancelamentoEscrito(const TNFSeParamsResponse& P, const TPedidoCancelamentoEscrito& A);
// The same request written through the document (its values escaped by it).
QString PedidoCancelamento(const TNFSeParamsResponse& P, const TPedidoCancelamentoEscrito& A);
// IdentificacaoNfse's content written as text under the parameters' second prefix: Numero (escaped), the
// parameters' series, the issuer's block, CodigoMunicipio and, unless ASemVerificacao, the parameters'
// verification code.
// A party's CpfCnpj and InscricaoMunicipal written as text under the prefix.
QString ParteEscrita(const QString& ADocumento, const QString& AInscricao, const QString& APrefixo2);
QString IdentificacaoNfseEscrita(const TNFSeParamsResponse& P, const QString& ANumero,
                                 const QString& AEmitente, int AMunicipio, bool ASemVerificacao = false);
} // namespace talvex::nfse::abrasf
