/*
 * Compile-time rows for Siappa's issue, query, cancel and token exchanges: a writer or reader
 * takes the element's name, type, sizes and occurrence from here, and nothing in the header runs
 * or holds changing state. Issue rows under Rps carry their full "ws_001_in_" names, but Pedido
 * and Retorno rows hold just the tail. For those the caller joins an operation prefix from Grupo,
 * the direction and the row's name: "ws_003", "_in_" and "nfse_ano" give "ws_003_in_nfse_ano".
 * Request rows state what must be present, while rows for returned data are optional, so a reader
 * has to cope with a missing element.
 */
#pragma once

// Siappa's documents, each element described once for its writer and readers: the issue message
// "Sdt_ws_001_in_gera_nfse_token" (flat, under its root) and the note the city hands back, "NFS_E_XML" with
// its "Reg_NFS_E" record. Amounts carry two decimals.

#include "fiscal/dfe/campo_layout.h"

namespace talvex::nfse::campos::siappa {

using talvex::dfe::Campo;
using T = TRUVeTipoCampo;

// Under "Sdt_ws_001_in_gera_nfse_token".
namespace Rps {
// clang-format off
inline constexpr Campo prest_insc_seq{"#1", "ws_001_in_prest_insc_seq", T::tcStr, 1, 8, 1, 1, "Sequência de inscrição do prestador"};
// The four numbers are shortest and longest text, then fewest and most occurrences. Here 14, 14,
// 1, 1 means exactly fourteen characters in an element that must appear once, so the CNPJ goes
// without punctuation (with it, the text would be 18 long) and a CPF of 11 does not fit.
inline constexpr Campo prest_cnpj{"#1", "ws_001_in_prest_cnpj", T::tcStr, 14, 14, 1, 1, "CNPJ do prestador"};
inline constexpr Campo prest_ws_senha{"#1", "ws_001_in_prest_ws_senha", T::tcStr, 1, 20, 1, 1, "Senha do web service"};
// Same limit of 20 as Retorno::token, where the token arrives, and Pedido::prest_ws_token, where
// it is sent again. Change the three together, or a token that was read may no longer fit the
// request.
inline constexpr Campo prest_ws_token{"#1", "ws_001_in_prest_ws_token", T::tcStr, 1, 20, 1, 1, "Token do web service"};
inline constexpr Campo tom_nat{"#1", "ws_001_in_tom_nat", T::tcStr, 1, 1, 1, 1, "Natureza do tomador"};
// A range from CPF (11) to CNPJ (14). Lengths 12 and 13 also fall inside it, so the size alone
// does not prove that the number is one or the other.
inline constexpr Campo tom_cpf_cnpj{"#1", "ws_001_in_tom_cpf_cnpj", T::tcStr, 11, 14, 1, 1, "CPF/CNPJ do tomador"};
inline constexpr Campo tom_nome_rso{"#1", "ws_001_in_tom_nome_rso", T::tcStr, 1, 50, 1, 1, "Razão social do tomador"};
// The street type has its own element of at most three characters, apart from the street name in
// the next row, so an address kept as one text has to be split first.
inline constexpr Campo tom_end_log_tip{"#1", "ws_001_in_tom_end_log_tip", T::tcStr, 1, 3, 1, 1, "Tipo do logradouro do tomador"};
inline constexpr Campo tom_end_log_des{"#1", "ws_001_in_tom_end_log_des", T::tcStr, 1, 50, 1, 1, "Logradouro do tomador"};
inline constexpr Campo tom_end_nro{"#1", "ws_001_in_tom_end_nro", T::tcStr, 1, 5, 1, 1, "Número do endereço do tomador"};
// Required, with at least one character: an address without a complement does not meet this row
// with an empty text.
inline constexpr Campo tom_end_compl{"#1", "ws_001_in_tom_end_compl", T::tcStr, 1, 20, 1, 1, "Complemento do endereço do tomador"};
inline constexpr Campo tom_end_bairro{"#1", "ws_001_in_tom_end_bairro", T::tcStr, 1, 20, 1, 1, "Bairro do tomador"};
inline constexpr Campo tom_end_cidade{"#1", "ws_001_in_tom_end_cidade", T::tcStr, 1, 50, 1, 1, "Cidade do tomador"};
inline constexpr Campo tom_end_uf{"#1", "ws_001_in_tom_end_uf", T::tcStr, 2, 2, 1, 1, "UF do tomador"};
// Exactly eight characters, so the hyphen has to go: "01310-100" is nine long, "01310100" fits.
inline constexpr Campo tom_end_cep{"#1", "ws_001_in_tom_end_cep", T::tcStr, 8, 8, 1, 1, "CEP do tomador"};
// The one taker element that may be left out; the other "tom_" rows in this group have a minimum
// occurrence of 1.
inline constexpr Campo tom_e_mail{"#1", "ws_001_in_tom_e_mail", T::tcStr, 1, 100, 0, 1, "E-mail do tomador"};
inline constexpr Campo nfse_cod_atividade{"#1", "ws_001_in_nfse_cod_atividade", T::tcStr, 1, 4, 1, 1, "Código da atividade"};
inline constexpr Campo nfse_desc_resumida{"#1", "ws_001_in_nfse_desc_resumida", T::tcStr, 1, 100, 1, 1, "Descrição resumida"};
inline constexpr Campo nfse_desc_detalhada{"#1", "ws_001_in_nfse_desc_detalhada", T::tcStr, 1, 1000, 1, 1, "Descrição detalhada"};
inline constexpr Campo nfse_valor_bruto{"#1", "ws_001_in_nfse_valor_bruto", T::tcDe2, 1, 18, 1, 1, "Valor bruto"};
inline constexpr Campo nfse_valor_deducoes{"#1", "ws_001_in_nfse_valor_deducoes", T::tcDe2, 1, 18, 0, 1, "Valor das deduções"};
inline constexpr Campo nfse_local_retencao{"#1", "ws_001_in_nfse_local_retencao", T::tcStr, 1, 1, 1, 1, "Retenção no local da prestação"};
// Two decimals, like the amounts: a rate of 2.75 is held exactly, 2.7525 is not.
inline constexpr Campo nfse_aliquota_aplicada{"#1", "ws_001_in_nfse_aliquota_aplicada", T::tcDe2, 1, 8, 0, 1, "Alíquota aplicada"};
inline constexpr Campo nfse_opcao_envio_e_mail{"#1", "ws_001_in_nfse_opcao_envio_e_mail", T::tcStr, 1, 1, 1, 1, "Envio por e-mail"};
inline constexpr Campo opcao_execucao{"#1", "ws_001_in_opcao_execucao", T::tcStr, 1, 1, 1, 1, "Opção de execução"};
// clang-format on
} // namespace Rps

// Under "NFS_E_XML": "cabecalho", and the note's record "Detalhes_NFS_e"/"Reg_NFS_E".
namespace Nota {
// clang-format off
inline constexpr Campo Cab_CNPJ{"#2", "Cab_CNPJ", T::tcStr, 1, 14, 0, 1, "CNPJ do prestador"};
// From here the constants drop the "NFS_E_" that the element names keep. The date is typed as text
// of up to 19 characters, the length of "2024-05-31T10:20:30", so turning it into a date is left
// to the reader.
inline constexpr Campo DATA_HORA_CAD{"#2", "NFS_E_DATA_HORA_CAD", T::tcStr, 1, 19, 0, 1, "Data e hora de emissão"};
inline constexpr Campo NRO{"#2", "NFS_E_NRO", T::tcStr, 1, 15, 0, 1, "Número da NFS-e"};
inline constexpr Campo SERIE{"#2", "NFS_E_SERIE", T::tcStr, 1, 5, 0, 1, "Série da NFS-e"};
inline constexpr Campo COD_VALIDACAO{"#2", "NFS_E_COD_VALIDACAO", T::tcStr, 1, 50, 0, 1, "Código de validação"};
inline constexpr Campo STATUS{"#2", "NFS_E_STATUS", T::tcStr, 1, 1, 0, 1, "Situação da NFS-e"};
inline constexpr Campo TOM_CPF_CNPJ{"#2", "NFS_E_TOM_CPF_CNPJ", T::tcStr, 11, 14, 0, 1, "CPF/CNPJ do tomador"};
inline constexpr Campo TOM_NOME_RSO{"#2", "NFS_E_TOM_NOME_RSO", T::tcStr, 1, 50, 0, 1, "Razão social do tomador"};
// The address rows shorten the request's names (TLG for log_tip, COM for compl, BAI for bairro)
// but keep the same maximum sizes, so an address that fitted the request also fits here.
inline constexpr Campo TOM_END_TLG{"#2", "NFS_E_TOM_END_TLG", T::tcStr, 1, 3, 0, 1, "Tipo do logradouro do tomador"};
inline constexpr Campo TOM_END_LOG{"#2", "NFS_E_TOM_END_LOG", T::tcStr, 1, 50, 0, 1, "Logradouro do tomador"};
inline constexpr Campo TOM_END_NRO{"#2", "NFS_E_TOM_END_NRO", T::tcStr, 1, 5, 0, 1, "Número do endereço do tomador"};
inline constexpr Campo TOM_END_COM{"#2", "NFS_E_TOM_END_COM", T::tcStr, 1, 20, 0, 1, "Complemento do endereço do tomador"};
inline constexpr Campo TOM_END_BAI{"#2", "NFS_E_TOM_END_BAI", T::tcStr, 1, 20, 0, 1, "Bairro do tomador"};
inline constexpr Campo TOM_END_CEP{"#2", "NFS_E_TOM_END_CEP", T::tcStr, 8, 8, 0, 1, "CEP do tomador"};
inline constexpr Campo TOM_END_CID{"#2", "NFS_E_TOM_END_CID", T::tcStr, 1, 50, 0, 1, "Cidade do tomador"};
inline constexpr Campo TOM_END_UF{"#2", "NFS_E_TOM_END_UF", T::tcStr, 2, 2, 0, 1, "UF do tomador"};
// Has no counterpart among the Rps rows: the issue message describes no country for the taker.
inline constexpr Campo TOM_PAIS_NOM{"#2", "NFS_E_TOM_PAIS_NOM", T::tcStr, 1, 50, 0, 1, "País do tomador"};
inline constexpr Campo DES_DET{"#2", "NFS_E_DES_DET", T::tcStr, 1, 1000, 0, 1, "Descrição detalhada"};
inline constexpr Campo VLR_BRUTO{"#2", "NFS_E_VLR_BRUTO", T::tcDe2, 1, 18, 0, 1, "Valor bruto"};
inline constexpr Campo VLR_ISSQN{"#2", "NFS_E_VLR_ISSQN", T::tcDe2, 1, 18, 0, 1, "Valor do ISSQN"};
inline constexpr Campo VLR_BASE_CALC{"#2", "NFS_E_VLR_BASE_CALC", T::tcDe2, 1, 18, 0, 1, "Base de cálculo"};
inline constexpr Campo ALQ_APL{"#2", "NFS_E_ALQ_APL", T::tcDe2, 1, 8, 0, 1, "Alíquota aplicada"};
inline constexpr Campo DES_RES{"#2", "NFS_E_DES_RES", T::tcStr, 1, 100, 0, 1, "Descrição resumida"};
// clang-format on
} // namespace Nota

// The elements that hold others, and the prefix of each operation's own elements ("<operação>_in_" in the
// request, "<operação>_out_" in the answer). One declaration, so that the names stand together.
namespace Grupo {
// clang-format off
inline constexpr Campo RaizRps{"#", "Sdt_ws_001_in_gera_nfse_token", T::tcStr, 0, 0, 0, 1, ""};
// Containers have zero for both sizes because they hold elements and no text of their own; just
// the name matters to whoever opens or looks up the group.
inline constexpr Campo RaizNota{"#", "NFS_E_XML", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo RaizConsulta{"#", "Sdt_ws_003_out_cons_nfse_token", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo cabecalho{"#", "cabecalho", T::tcStr, 0, 0, 0, 1, ""};
// Ends in a small "e", while Reg_NFS_E ends in a capital. XML names are case-sensitive, so neither
// may be normalised.
inline constexpr Campo Detalhes_NFS_e{"#", "Detalhes_NFS_e", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo Reg_NFS_E{"#", "Reg_NFS_E", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo PedidoConsulta{"#", "Sdt_ws_003_in_cons_nfse_token", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo PedidoCancelamento{"#", "Sdt_ws_002_in_canc_nfse_token", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo PedidoToken{"#", "token", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo RetornoEmissao{"#", "Sdt_ws_001_out_gera_nfse_token", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo RetornoCancelamento{"#", "Sdt_ws_002_out_canc_nfse_token", T::tcStr, 0, 0, 0, 1, ""};
// The dot belongs to the element's name and is not a path separator; a lookup that splits names at
// dots would miss it.
inline constexpr Campo RetornoToken{"#", "ws_gera_token.ExecuteResponse", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo retorno{"#", "retorno", T::tcStr, 0, 0, 0, 1, ""};
// From here on the rows are prefixes, not whole elements: "ws_001", "_out_" and "nfse_url_emissao"
// make "ws_001_out_nfse_url_emissao".
inline constexpr Campo Emissao{"#", "ws_001", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo Cancelamento{"#", "ws_002", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo Consulta{"#", "ws_003", T::tcStr, 0, 0, 0, 1, ""};
// Capital "W", unlike the other three prefixes, so the token answer's element is
// "Ws_000_out_token".
inline constexpr Campo Token{"#", "Ws_000", T::tcStr, 0, 0, 0, 1, ""};
// clang-format on
} // namespace Grupo

// The requests' elements after the operation's "<operação>_in_", in the order written; sizes of ours where
// the city publishes none.
namespace Pedido {
// clang-format off
inline constexpr Campo prest_insc_seq{"#3", "prest_insc_seq", T::tcStr, 1, 8, 1, 1, "Sequência de inscrição do prestador"};
inline constexpr Campo prest_cnpj{"#3", "prest_cnpj", T::tcStr, 14, 14, 1, 1, "CNPJ do prestador"};
inline constexpr Campo prest_ws_senha{"#3", "prest_ws_senha", T::tcStr, 1, 20, 1, 1, "Senha do web service"};
inline constexpr Campo prest_ws_token{"#3", "prest_ws_token", T::tcStr, 1, 20, 1, 1, "Token do web service"};
inline constexpr Campo nfse_ano{"#3", "nfse_ano", T::tcStr, 4, 4, 1, 1, "Ano da NFS-e"};
// Text of exactly two characters, so May goes as "05"; a bare "5" is too short. As the type is
// text and not a number, the caller supplies the zero.
inline constexpr Campo nfse_mes{"#3", "nfse_mes", T::tcStr, 2, 2, 1, 1, "Mês da NFS-e"};
inline constexpr Campo nfse_numero{"#3", "nfse_numero", T::tcStr, 1, 15, 1, 1, "Número da NFS-e"};
inline constexpr Campo nfse_cod_especie{"#3", "nfse_cod_especie", T::tcStr, 1, 2, 1, 1, "Espécie do documento"};
inline constexpr Campo nfse_cod_atividade{"#3", "nfse_cod_atividade", T::tcStr, 1, 4, 1, 1, "Código da atividade"};
// Same limit of 50 as Retorno::nfse_cod_validacao and Nota::COD_VALIDACAO, so a code the city
// returned can be sent back whole.
inline constexpr Campo nfse_cod_validacao{"#3", "nfse_cod_validacao", T::tcStr, 1, 50, 1, 1, "Código de validação"};
inline constexpr Campo nfse_opcao_envio_e_mail{"#3", "nfse_opcao_envio_e_mail", T::tcStr, 1, 1, 1, 1, "Envio por e-mail"};
inline constexpr Campo opcao_execucao{"#3", "opcao_execucao", T::tcStr, 1, 1, 1, 1, "Opção de execução"};
// A second spelling of the option above, with equal limits but a different element name. The two
// are not interchangeable: each request must use the spelling its operation expects.
inline constexpr Campo opc_execucao{"#3", "opc_execucao", T::tcStr, 1, 1, 1, 1, "Opção de execução"};
// clang-format on
} // namespace Pedido

// The answers' elements after the operation's "<operação>_out_", read only.
namespace Retorno {
// clang-format off
inline constexpr Campo status_retorno{"#4", "status_retorno", T::tcStr, 1, 1, 0, 1, "Situação do retorno"};
inline constexpr Campo token{"#4", "token", T::tcStr, 1, 20, 0, 1, "Token"};
inline constexpr Campo codigo_retorno{"#4", "codigo_retorno", T::tcStr, 1, 10, 0, 1, "Código do retorno"};
// Optional like the rest of this group, so a missing message is not in itself a malformed answer.
inline constexpr Campo msg_retorno{"#4", "msg_retorno", T::tcStr, 1, 500, 0, 1, "Mensagem do retorno"};
inline constexpr Campo nfse_numero{"#4", "nfse_numero", T::tcStr, 1, 15, 0, 1, "Número da NFS-e"};
inline constexpr Campo nfse_cod_validacao{"#4", "nfse_cod_validacao", T::tcStr, 1, 50, 0, 1, "Código de validação"};
inline constexpr Campo nfse_url_emissao{"#4", "nfse_url_emissao", T::tcStr, 1, 500, 0, 1, "Endereço da NFS-e"};
inline constexpr Campo nfse_data_hora{"#4", "nfse_data_hora", T::tcStr, 1, 19, 0, 1, "Data e hora de emissão"};
// Text again, so a reader that compares the expiry with the clock must parse it first.
inline constexpr Campo data_expiracao{"#4", "data_expiracao", T::tcStr, 1, 19, 0, 1, "Validade do token"};
// clang-format on
} // namespace Retorno

} // namespace talvex::nfse::campos::siappa
