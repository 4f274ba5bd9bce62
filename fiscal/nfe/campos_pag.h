#pragma once

// Fields of the pag groups.

#include "fiscal/dfe/campo_layout.h"

namespace talvex::nfe::campos {

namespace fat {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo nFat{"Y03", "nFat", T::tcStr, 1, 60, 0, 1, "Número da fatura"};
inline constexpr Campo vOrig{"Y04", "vOrig", T::tcDe2, 1, 15, 0, 1, "Valor Original da Fatura"};
// All four invoice rows may be absent, so none of them can be relied on to show that the group was
// filled in.
inline constexpr Campo vDesc{"Y05", "vDesc", T::tcDe2, 1, 15, 0, 1, "Valor do desconto"};
inline constexpr Campo vLiq{"Y06", "vLiq", T::tcDe2, 1, 15, 0, 1, "Valor Líquido da Fatura"};
// clang-format on
inline constexpr const Campo* todos[] = {&nFat, &vOrig, &vDesc, &vLiq};
} // namespace fat

namespace dup {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo nDup{"Y08", "nDup", T::tcStr, 1, 60, 0, 1, "Número da duplicata"};
// Ten characters fit a full date such as 2025-03-31. Of the three instalment rows only the amount,
// vDup, is required.
inline constexpr Campo dVenc{"Y09", "dVenc", T::tcDat, 10, 10, 0, 1, "Data de vencimento"};
inline constexpr Campo vDup{"Y10", "vDup", T::tcDe2, 1, 15, 1, 1, "Valor da duplicata"};
// clang-format on
inline constexpr const Campo* todos[] = {&nDup, &dVenc, &vDup};
} // namespace dup

namespace pag {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo vTroco{"YA09", "vTroco", T::tcDe2, 1, 15, 0, 1, "Valor do troco"};
inline constexpr Campo indPag{"YA01b", "indPag", T::tcStr, 1, 1, 0, 1, "Indicador da forma de pagamento"};
// Payment codes are text because of their leading zero: 01 as an integer would become 1 and miss
// the exact size of 2.
inline constexpr Campo tPag{"YA02", "tPag", T::tcStr, 2, 2, 1, 1, "Forma de Pagamento"};
inline constexpr Campo xPag{"YA02a", "xPag", T::tcStr, 2, 60, 0, 1, "Descrição da forma de Pagamento"};
inline constexpr Campo vPag{"YA03", "vPag", T::tcDe2, 1, 15, 1, 1, "Valor do Pagamento"};
inline constexpr Campo dPag{"YA03a", "dPag", T::tcDat, 10, 10, 0, 1, "Data de pagamento do Documento de Arrecadação"};
inline constexpr Campo CNPJPag{"YA03c", "CNPJPag", T::tcStr, 14, 14, 1, 1, "CNPJ Transacional do Pagamento"};
inline constexpr Campo UFPag{"YA03d", "UFPag", T::tcStr, 2, 2, 1, 1, "UF do CNPJ do estabelecimento onde o pagamento foi processado/transacionado/recebido"};
// clang-format on
inline constexpr const Campo* todos[] = {&vTroco, &indPag, &tPag, &xPag, &vPag, &dPag, &CNPJPag, &UFPag};
} // namespace pag

namespace card {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo tpIntegra{"YA04a", "tpIntegra", T::tcStr, 1, 1, 1, 1, "Tipo de Integração para pagamento"};
// Only tpIntegra is required in the card group; this and the rows after it may be absent.
inline constexpr Campo CNPJ{"YA05", "CNPJ", T::tcStr, 14, 14, 0, 1, "CNPJ(MF)"};
inline constexpr Campo tBand{"YA06", "tBand", T::tcStr, 2, 2, 0, 1, "Bandeira da Operadora de Cartão"};
inline constexpr Campo cAut{"YA07", "cAut", T::tcStr, 1, 128, 0, 1, "Número da Autorização"};
inline constexpr Campo CNPJReceb{"YA07a", "CNPJReceb", T::tcStr, 14, 14, 0, 1, "CNPJ do beneficiário do pagamento"};
inline constexpr Campo idTermPag{"YA07b", "idTermPag", T::tcStr, 1, 40, 0, 1, "Identificador do terminal de pagamento"};
// clang-format on
inline constexpr const Campo* todos[] = {&tpIntegra, &CNPJ, &tBand, &cAut, &CNPJReceb, &idTermPag};
} // namespace card

} // namespace talvex::nfe::campos
