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
} // namespace talvex::nfse::abrasf
