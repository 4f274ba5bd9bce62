#pragma once

// The answers of the municipal services that take the national layout over their own SOAP, as rows: the
// receipt's time, protocol and status, the note's key, and the single error some send in place of the list of
// messages (the list itself is read by nfse_mensagens_municipais.h).

#include "fiscal/nfse/campos_abrasf_retorno.h"

namespace talvex::nfse::campos::municipal {

using retorno::CampoRetorno;
using T = TRUVeTipoCampo;

// clang-format off
inline constexpr CampoRetorno dhRecebimento{{"#1", "dhRecebimento", T::tcDatHor, 1, 30, 0, 1, "Data e hora do recebimento"}};
inline constexpr CampoRetorno protocolo{{"#2", "protocolo", T::tcStr, 1, 50, 0, 1, "Protocolo"}};
inline constexpr CampoRetorno status{{"#3", "status", T::tcStr, 1, 30, 0, 1, "Situação"}};
inline constexpr CampoRetorno chaveAcesso{{"#4", "chaveAcesso", T::tcStr, 50, 50, 0, 1, "Chave de acesso da NFS-e"}};
inline constexpr CampoRetorno MensagemErro{{"#5", "MensagemErro", T::tcStr, 1, 200, 0, 1, "Descrição do erro"}};
inline constexpr CampoRetorno codigo{{"#6", "codigo", T::tcStr, 1, 10, 0, 1, "Código do erro"}};
inline constexpr CampoRetorno correcao{{"#7", "correcao", T::tcStr, 1, 200, 0, 1, "Correção do erro"}};
// The alert's text, in the lower-case list some send beside the family's messages.
inline constexpr CampoRetorno mensagem{{"#8", "mensagem", T::tcStr, 1, 200, 0, 1, "Descrição do alerta"}};
// clang-format on

// The members the JSON answers of these services share: each note or event compressed (gzip, then Base64)
// and the list of errors. Names as the services spell them (the national API's are its own).
namespace json {
// clang-format off
inline constexpr CampoRetorno xmlGZipB64{{"#1", "xmlGZipB64", T::tcStr, 1, 0, 0, 1, "Documento compactado (gzip, Base64)"}};
inline constexpr CampoRetorno Erros{{"#2", "Erros", T::tcStr, 0, 0, 0, 0, "Lista de erros"}};
// clang-format on
} // namespace json

} // namespace talvex::nfse::campos::municipal
