#pragma once

// Giap's "notaFiscal" document, plain XML without namespace, in four groups; each element described once for
// the writer and the reader. The NFS-e the provider keeps is the same document with the city's number, code
// and link filled in. Intertec's system takes the same document.

#include "fiscal/dfe/campo_layout.h"

namespace talvex::nfse::campos::giap {

using talvex::dfe::Campo;
using T = TRUVeTipoCampo;

// clang-format off
namespace Prestador {
inline constexpr Campo dataEmissao{"#1", "dataEmissao", T::tcDatVcto, 1, 21, 1, 1, ""};
inline constexpr Campo im{"#1", "im", T::tcStr, 1, 11, 1, 1, ""};
inline constexpr Campo numeroRps{"#1", "numeroRps", T::tcInt, 1, 11, 1, 1, ""};
inline constexpr Campo loteRps{"#1", "loteRps", T::tcStr, 1, 11, 0, 1, ""};
inline constexpr Campo numeroNota{"#1", "numeroNota", T::tcStr, 1, 11, 0, 1, ""};
inline constexpr Campo codigoVerificacao{"#1", "codigoVerificacao", T::tcStr, 1, 11, 0, 1, ""};
inline constexpr Campo link{"#1", "link", T::tcStr, 1, 11, 0, 1, ""};
} // namespace Prestador

// "dadosServico" (the service's address) and "dadosTomador" share their address elements.
namespace Endereco {
inline constexpr Campo bairro{"#1", "bairro", T::tcStr, 1, 25, 1, 1, ""};
inline constexpr Campo cep{"#1", "cep", T::tcStr, 1, 9, 1, 1, ""};
inline constexpr Campo cidade{"#1", "cidade", T::tcStr, 1, 30, 1, 1, ""};
inline constexpr Campo complemento{"#1", "complemento", T::tcStr, 1, 30, 0, 1, ""};
inline constexpr Campo logradouro{"#1", "logradouro", T::tcStr, 1, 50, 1, 1, ""};
inline constexpr Campo numero{"#1", "numero", T::tcStr, 1, 10, 1, 1, ""};
inline constexpr Campo pais{"#1", "pais", T::tcStr, 1, 9, 1, 1, ""};
inline constexpr Campo uf{"#1", "uf", T::tcStr, 1, 2, 1, 1, ""};
} // namespace Endereco

namespace Tomador {
inline constexpr Campo cidade = Endereco::cidade.comTamanho(1, 50);
inline constexpr Campo documento{"#1", "documento", T::tcStr, 1, 14, 1, 1, ""};
inline constexpr Campo email{"#1", "email", T::tcStr, 1, 14, 1, 1, ""};
inline constexpr Campo ie{"#1", "ie", T::tcStr, 1, 14, 0, 1, ""};
inline constexpr Campo nomeTomador{"#1", "nomeTomador", T::tcStr, 1, 120, 1, 1, ""};
inline constexpr Campo tipoDoc{"#1", "tipoDoc", T::tcStr, 1, 1, 1, 1, ""};
} // namespace Tomador

namespace Detalhe {
inline constexpr Campo cofins{"#1", "cofins", T::tcDe2, 1, 15, 1, 1, ""};
inline constexpr Campo csll{"#1", "csll", T::tcDe2, 1, 15, 1, 1, ""};
inline constexpr Campo deducaoMaterial{"#1", "deducaoMaterial", T::tcDe2, 1, 15, 1, 1, ""};
inline constexpr Campo descontoIncondicional{"#1", "descontoIncondicional", T::tcDe2, 1, 15, 1, 1, ""};
inline constexpr Campo inss{"#1", "inss", T::tcDe2, 1, 15, 1, 1, ""};
inline constexpr Campo ir{"#1", "ir", T::tcDe2, 1, 15, 1, 1, ""};
inline constexpr Campo issRetido{"#1", "issRetido", T::tcStr, 1, 1, 1, 1, ""};
inline constexpr Campo obs{"#1", "obs", T::tcStr, 1, 4000, 1, 1, ""};
inline constexpr Campo pisPasep{"#1", "pisPasep", T::tcDe2, 1, 15, 1, 1, ""};
// Read when the city gives it, before the item's own rate.
inline constexpr Campo Aliquota{"#1", "Aliquota", T::tcDe3, 1, 15, 0, 1, ""};
} // namespace Detalhe

// "item", one per note.
namespace Item {
inline constexpr Campo aliquota{"#1", "aliquota", T::tcDe2, 1, 15, 1, 1, ""};
inline constexpr Campo cnae{"#1", "cnae", T::tcInt, 1, 8, 0, 1, ""};
inline constexpr Campo nbs{"#1", "nbs", T::tcInt, 1, 9, 0, 1, ""};
inline constexpr Campo codigo{"#1", "codigo", T::tcInt, 1, 4, 1, 1, ""};
inline constexpr Campo descricao{"#1", "descricao", T::tcStr, 1, 4000, 1, 1, ""};
inline constexpr Campo valor{"#1", "valor", T::tcDe2, 1, 15, 1, 1, ""};
} // namespace Item
// The document's groups, by element name: "nfe" holds the notes and the cancellation.
namespace Grupo {
inline constexpr Campo nfe{"#", "nfe", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo notaFiscal{"#", "notaFiscal", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo dadosPrestador{"#", "dadosPrestador", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo dadosServico{"#", "dadosServico", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo dadosTomador{"#", "dadosTomador", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo detalheServico{"#", "detalheServico", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo item{"#", "item", T::tcStr, 0, 0, 0, 1, ""};
} // namespace Grupo

// The query by verification code ("consulta") and the cancellation ("cancelaNota" under "nfe"); sizes of ours.
namespace Pedido {
inline constexpr Campo consulta{"#", "consulta", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo inscricaoMunicipal{"#2", "inscricaoMunicipal", T::tcStr, 1, 11, 1, 1, "Inscrição municipal do prestador"};
inline constexpr Campo codigoVerificacao{"#2", "codigoVerificacao", T::tcStr, 1, 50, 1, 1, "Código de verificação"};
inline constexpr Campo cancelaNota{"#", "cancelaNota", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo codigoMotivo{"#3", "codigoMotivo", T::tcStr, 1, 5, 1, 1, "Código do motivo"};
inline constexpr Campo numeroNota{"#3", "numeroNota", T::tcStr, 1, 11, 1, 1, "Número da NFS-e"};
} // namespace Pedido

// The answers, read only: the note's status and messages ("messages", each a code and a text, given as
// attributes or elements; the answer built from a plain-text reply carries them as "nfeReposta"), the query's
// findings and the cancellation's batch.
namespace Retorno {
inline constexpr Campo nfeReposta{"#", "nfeReposta", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo messages{"#", "messages", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo statusEmissao{"#4", "statusEmissao", T::tcStr, 1, 3, 0, 1, "Situação da emissão"};
inline constexpr Campo code{"#4", "code", T::tcStr, 1, 10, 0, 1, "Código da mensagem"};
inline constexpr Campo message{"#4", "message", T::tcStr, 1, 500, 0, 1, "Texto da mensagem"};
inline constexpr Campo Correcao{"#4", "Correcao", T::tcStr, 1, 500, 0, 1, "Correção"};
inline constexpr Campo notaExiste{"#4", "notaExiste", T::tcStr, 1, 10, 0, 1, "Situação da nota consultada"};
inline constexpr Campo dataCancelamento{"#4", "dataCancelamento", T::tcStr, 1, 19, 0, 1, "Data do cancelamento"};
inline constexpr Campo dataEmissao{"#4", "dataEmissao", T::tcStr, 1, 19, 0, 1, "Data de emissão"};
inline constexpr Campo wsLink{"#4", "wsLink", T::tcStr, 1, 500, 0, 1, "Endereço da NFS-e"};
inline constexpr Campo NumeroLote{"#4", "NumeroLote", T::tcStr, 1, 15, 0, 1, "Número do lote"};
} // namespace Retorno
// clang-format on

} // namespace talvex::nfse::campos::giap
