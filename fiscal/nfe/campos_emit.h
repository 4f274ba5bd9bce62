#pragma once

// Fields of the issuer (emit, enderEmit) and of the tax office of a separately issued document (avulsa).

#include "fiscal/dfe/campo_layout.h"

namespace talvex::nfe::campos {

namespace emitente { // emit, a Qt keyword
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo CNPJ{"C02", "CNPJ", T::tcStr, 0, 14, 1, 1, "CNPJ"};
inline constexpr Campo CPF{"C02a", "CPF", T::tcStr, 0, 11, 1, 1, "CPF"};
inline constexpr Campo xNome{"C03", "xNome", T::tcStr, 2, 60, 1, 1, "Razão social ou Nome"};
inline constexpr Campo xFant{"C04", "xFant", T::tcStr, 1, 60, 0, 1, "Nome fantasia"};
inline constexpr Campo IE{"C17", "IE", T::tcStr, 0, 14, 1, 1, "Inscrição Estadual"};
inline constexpr Campo IEST{"C18", "IEST", T::tcStr, 2, 14, 0, 1, "Inscrição Estadual do Substituto tributário"};
inline constexpr Campo IM{"C19", "IM", T::tcStr, 1, 15, 0, 1, "Inscrição Municipal"};
inline constexpr Campo CNAE{"C20", "CNAE", T::tcStr, 7, 7, 0, 1, "Classificação Nacional de Atividades Econômicas"};
inline constexpr Campo CRT{"C21", "CRT", T::tcStr, 1, 1, 1, 1, "Código de Regime Tributário"};
// clang-format on
inline constexpr const Campo* todos[] = {&xNome, &xFant, &IE, &IEST, &IM, &CNAE, &CRT};
} // namespace emitente

namespace enderEmit {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo xLgr{"C06", "xLgr", T::tcStr, 2, 60, 1, 1, "Logradouro"};
inline constexpr Campo nro{"C07", "nro", T::tcStr, 1, 60, 1, 1, "Número do Logradouro"};
inline constexpr Campo xCpl{"C08", "xCpl", T::tcStr, 1, 60, 0, 1, "Complemento"};
inline constexpr Campo xBairro{"C09", "xBairro", T::tcStr, 2, 60, 1, 1, "Bairro"};
inline constexpr Campo cMun{"C10", "cMun", T::tcInt, 1, 7, 1, 1, "Código IBGE do município"};
inline constexpr Campo xMun{"C11", "xMun", T::tcStr, 2, 60, 1, 1, "Nome do município"};
inline constexpr Campo UF{"C12", "UF", T::tcStr, 2, 2, 1, 1, "Sigla da UF"};
// The type is an integer but the width is fixed at 8. A CEP such as 01310100 has only seven digits
// as a number and meets the minimum only with its leading zero restored.
inline constexpr Campo CEP{"C13", "CEP", T::tcInt, 8, 8, 1, 1, "CEP"};
inline constexpr Campo cPais{"C14", "cPais", T::tcInt, 4, 4, 0, 1, "Código do País"};
// Minimum and maximum are both 6, which "Brasil" fills exactly; a longer country name does not fit
// this row.
inline constexpr Campo xPais{"C15", "xPais", T::tcStr, 6, 6, 0, 1, "Nome do País"};
inline constexpr Campo fone{"C16", "fone", T::tcStr, 6, 14, 0, 1, "Telefone"};
// clang-format on
inline constexpr const Campo* todos[] = {&xLgr, &nro, &xCpl,  &xBairro, &cMun, &xMun,
                                         &UF,   &CEP, &cPais, &xPais,   &fone};
} // namespace enderEmit

namespace avulsa {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo CNPJ{"D02", "CNPJ", T::tcStr, 14, 14, 1, 1, "CNPJ(MF)"};
inline constexpr Campo xOrgao{"D03", "xOrgao", T::tcStr, 1, 60, 1, 1, "Orgão emitente"};
inline constexpr Campo matr{"D04", "matr", T::tcStr, 1, 60, 1, 1, "Matrícula do agente"};
inline constexpr Campo xAgente{"D05", "xAgente", T::tcStr, 1, 60, 1, 1, "Nome do agente"};
inline constexpr Campo fone{"D06", "fone", T::tcStr, 6, 14, 0, 1, "Telefone"};
inline constexpr Campo UF{"D07", "UF", T::tcStr, 2, 2, 1, 1, "Sigla da UF"};
inline constexpr Campo nDAR{"D08", "nDAR", T::tcStr, 1, 60, 0, 1, "Número do Documento Arrecadação de Receita"};
inline constexpr Campo dEmi{"D09", "dEmi", T::tcDat, 10, 10, 0, 1, "Data de emissão"};
inline constexpr Campo vDAR{"D10", "vDAR", T::tcDe2, 1, 15, 0, 1, "Valor total constante no Documento de arrecadação de Receita"};
inline constexpr Campo repEmi{"D11", "repEmi", T::tcStr, 1, 60, 1, 1, "Repartição Fiscal emitente"};
inline constexpr Campo dPag{"D12", "dPag", T::tcDat, 10, 10, 0, 1, "Data de pagamento do Documento de Arrecadação"};
// clang-format on
inline constexpr const Campo* todos[] = {&CNPJ, &xOrgao, &matr, &xAgente, &fone, &UF,
                                         &nDAR, &dEmi,   &vDAR, &repEmi,  &dPag};
} // namespace avulsa

} // namespace talvex::nfe::campos
