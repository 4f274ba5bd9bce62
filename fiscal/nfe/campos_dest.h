#pragma once

// Fields of the dest groups.

#include "fiscal/dfe/campo_layout.h"

namespace talvex::nfe::campos {

namespace dest {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo CNPJ{"E02", "CNPJ", T::tcStr, 14, 14, 1, 1, "CNPJ"};
inline constexpr Campo CPF{"E03", "CPF", T::tcStr, 11, 11, 1, 1, "CPF"};
// The minimum length of 0 lets the element stand empty. CNPJ, CPF and idEstrangeiro are
// alternatives in the NF-e layout, yet each row has a minimum occurrence of 1, so the choice among
// them is not expressed here.
inline constexpr Campo idEstrangeiro{"E03a", "idEstrangeiro", T::tcStr, 0, 20, 1, 1, "Documento de Identificação do Estrangeiro"};
inline constexpr Campo xNome{"E04", "xNome", T::tcStr, 2, 60, 0, 1, "Razão social ou Nome"};
inline constexpr Campo indIEDest{"E16a", "indIEDest", T::tcStr, 1, 1, 1, 1, "Indicador da IE do Destinatário"};
// An empty IE passes the length limits here, while local::IE needs at least 2 characters.
inline constexpr Campo IE{"E17", "IE", T::tcStr, 0, 14, 0, 1, "Inscrição Estadual"};
inline constexpr Campo ISUF{"E18", "ISUF", T::tcStr, 8, 9, 0, 1, "Inscrição na SUFRAMA"};
inline constexpr Campo IM{"E18a", "IM", T::tcStr, 1, 15, 0, 1, "Inscrição Municipal"};
inline constexpr Campo email{"E19", "email", T::tcStr, 1, 60, 0, 1, "Endereço de E-mail"};
// clang-format on
inline constexpr const Campo* todos[] = {&CNPJ, &CPF, &idEstrangeiro, &xNome, &indIEDest, &IE,
                                         &ISUF, &IM,  &email};
} // namespace dest

namespace local {
// retirada and entrega: ids without the letter of the group (F, G).
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo CNPJ{"02", "CNPJ", T::tcStr, 0, 14, 1, 1, "CNPJ"};
inline constexpr Campo CPF{"02a", "CPF", T::tcStr, 11, 11, 1, 1, "CPF"};
inline constexpr Campo xNome{"02b", "xNome", T::tcStr, 2, 60, 0, 1, "Razão social ou Nome"};
inline constexpr Campo xLgr{"03", "xLgr", T::tcStr, 2, 60, 1, 1, "Logradouro"};
inline constexpr Campo nro{"04", "nro", T::tcStr, 1, 60, 1, 1, "Número do Logradouro"};
inline constexpr Campo xCpl{"05", "xCpl", T::tcStr, 1, 60, 0, 1, "Complemento"};
inline constexpr Campo xBairro{"06", "xBairro", T::tcStr, 2, 60, 1, 1, "Bairro"};
// IBGE municipality codes have seven digits, 3550308 for São Paulo, which is the upper limit.
inline constexpr Campo cMun{"07", "cMun", T::tcInt, 1, 7, 1, 1, "Código IBGE do município"};
inline constexpr Campo xMun{"08", "xMun", T::tcStr, 2, 60, 1, 1, "Nome do município"};
inline constexpr Campo UF{"09", "UF", T::tcStr, 2, 2, 1, 1, "Sigla da UF"};
// As an integer a CEP loses its leading zero: 01310100 is the number 1310100, seven digits against
// the fixed length of 8.
inline constexpr Campo CEP{"10", "CEP", T::tcInt, 8, 8, 0, 1, "CEP"};
inline constexpr Campo cPais{"11", "cPais", T::tcInt, 1, 4, 0, 1, "Código do País"};
inline constexpr Campo xPais{"12", "xPais", T::tcStr, 2, 60, 0, 1, "Nome do País"};
inline constexpr Campo fone{"13", "fone", T::tcStr, 6, 14, 0, 1, "Telefone"};
inline constexpr Campo email{"14", "email", T::tcStr, 1, 60, 0, 1, "Endereço de E-mail"};
inline constexpr Campo IE{"15", "IE", T::tcStr, 2, 14, 0, 1, "Inscrição Estadual"};
// clang-format on
inline constexpr const Campo* todos[] = {&CNPJ, &CPF, &xNome, &xLgr,  &nro,   &xCpl, &xBairro, &cMun,
                                         &xMun, &UF,  &CEP,   &cPais, &xPais, &fone, &email,   &IE};
} // namespace local

// Those authorised to download the document.
namespace autXML {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo CNPJ{"G51", "CNPJ", T::tcStr, 14, 14, 1, 1, "CNPJ Autorizado"};
// CNPJ and CPF each have a minimum occurrence of 1, though one entry names a single person or
// company by one of them.
inline constexpr Campo CPF{"G52", "CPF", T::tcStr, 11, 11, 1, 1, "CPF Autorizado"};
// clang-format on
inline constexpr const Campo* todos[] = {&CNPJ, &CPF};
} // namespace autXML

namespace enderDest {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo xLgr{"E06", "xLgr", T::tcStr, 2, 60, 1, 1, "Logradouro"};
inline constexpr Campo nro{"E07", "nro", T::tcStr, 1, 60, 1, 1, "Número do Logradouro"};
inline constexpr Campo xCpl{"E08", "xCpl", T::tcStr, 1, 60, 0, 1, "Complemento"};
inline constexpr Campo xBairro{"E09", "xBairro", T::tcStr, 2, 60, 1, 1, "Bairro"};
inline constexpr Campo cMun{"E10", "cMun", T::tcInt, 1, 7, 1, 1, "Código IBGE do município"};
inline constexpr Campo xMun{"E11", "xMun", T::tcStr, 2, 60, 1, 1, "Nome do município"};
inline constexpr Campo UF{"E12", "UF", T::tcStr, 2, 2, 1, 1, "Sigla da UF"};
inline constexpr Campo CEP{"E13", "CEP", T::tcInt, 8, 8, 0, 1, "CEP"};
inline constexpr Campo cPais{"E14", "cPais", T::tcInt, 1, 4, 0, 1, "Código do País"};
inline constexpr Campo xPais{"E15", "xPais", T::tcStr, 2, 60, 0, 1, "Nome do País"};
// The address ids end at E16 and dest goes on with E16a, so the address sits between xNome (E04)
// and indIEDest in layout order.
inline constexpr Campo fone{"E16", "fone", T::tcStr, 6, 14, 0, 1, "Telefone"};
// clang-format on
inline constexpr const Campo* todos[] = {&xLgr, &nro, &xCpl,  &xBairro, &cMun, &xMun,
                                         &UF,   &CEP, &cPais, &xPais,   &fone};
} // namespace enderDest

} // namespace talvex::nfe::campos
