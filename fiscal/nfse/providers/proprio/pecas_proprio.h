#pragma once

// Small readings several own-layout providers share.

#include <QDate>
#include <QString>

#include <optional>

class TRUVeXmlNode;
namespace talvex::dfe {
struct Campo;
}
namespace talvex::nfse {
class TNFSeEmiteResponse;
class TNFSeGerarTokenResponse;
class TNFSeWebserviceResponse;
class TNotaFiscal;
} // namespace talvex::nfse

namespace talvex::nfse::proprio {

// A provider that takes one RPS per call: an emission in another mode is refused ("X001", naming the
// provider) before anything is written, and the answer is false.
bool umRpsPorVez(TNFSeEmiteResponse& R, const char* AProvedor);

// The end of a token's answer: one that brought neither a token nor a message is "X203", telling what to
// check (AConferir) before asking again; Sucesso as the errors say.
void concluirToken(TNFSeGerarTokenResponse& R, const char* AConferir);

// What stands inside the first element `nome` of a document's text (any prefix, the name in any case): from
// the end of its opening tag to its last closing tag, or to the end of the text when it is not closed; none
// when the text has no such element.
std::optional<QString> conteudoDoElemento(const QString& texto, const QString& nome);

// The date a field of the document opens with ("2024-03-05", a time after it ignored); a null date when the
// field is absent or empty. Raises EConvertError naming the field for a text that is no date.
QDate diaDoCampo(const TRUVeXmlNode* pai, const talvex::dfe::Campo& c);

// A new request of a token forgets the token it replaces and its expiry.
void esquecerToken(TNFSeGerarTokenResponse& R);

// The note's RPS written (GerarXML): a fault of the writing is "X999" naming the RPS, and false.
bool rpsGerado(TNFSeWebserviceResponse& R, TNotaFiscal& ANota);

} // namespace talvex::nfse::proprio
