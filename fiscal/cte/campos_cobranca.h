#pragma once

// Fields of the billing (cobr with fat and dup) and substitution (infCteSub with tomaICMS, refNF and the
// tomaNaoICMS of layout 2.00) groups, inside infCTeNorm or directly in the simplified CT-e.

#include "fiscal/dfe/campo_layout.h"

namespace talvex::cte::campos {

namespace fat {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo nFat{"#386", "nFat", T::tcStr, 1, 60, 0, 1, "Número da fatura"};
inline constexpr Campo vOrig{"#387", "vOrig", T::tcDe2, 1, 15, 0, 1, "Valor Original da Fatura"};
inline constexpr Campo vDesc{"#388", "vDesc", T::tcDe2, 1, 15, 0, 1, "Valor do desconto"};
inline constexpr Campo vLiq{"#389", "vLiq", T::tcDe2, 1, 15, 0, 1, "Valor Líquido da Fatura"};
// clang-format on
inline constexpr const Campo* todos[] = {&nFat, &vOrig, &vDesc, &vLiq};
} // namespace fat

namespace dup {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
inline constexpr Campo nDup{"#391", "nDup", T::tcStr, 1, 60, 0, 1, "Número da duplicata"};
inline constexpr Campo dVenc{"#392", "dVenc", T::tcDat, 10, 10, 0, 1, "Data de vencimento"};
inline constexpr Campo vDup{"#393", "vDup", T::tcDe2, 1, 15, 0, 1, "Valor da duplicata"};
inline constexpr const Campo* todos[] = {&nDup, &dVenc, &vDup};
} // namespace dup

namespace infCteSub {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo chCte{"#395", "chCte", T::tcStr, 44, 44, 1, 1, "Chave do DFe"};
inline constexpr Campo refCteAnu{"#372", "refCteAnu", T::tcStr, 44, 44, 1, 1, "Chave do DFe"};
inline constexpr Campo indAlteraToma{"#385", "indAlteraToma", T::tcStr, 1, 1, 0, 1, "Indicador de alteração de Tomador"};
// clang-format on
inline constexpr const Campo* todos[] = {&chCte, &refCteAnu, &indAlteraToma};
// Layout 4.00 keeps the key and the indicator only.
inline constexpr const Campo* v400[] = {&chCte, &indAlteraToma};
} // namespace infCteSub

namespace tomaICMS {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
inline constexpr Campo refNFe{"#397", "refNFe", T::tcStr, 44, 44, 1, 1, "Chave do DFe"};
inline constexpr Campo refCte{"#407", "refCte", T::tcStr, 44, 44, 1, 1, "Chave do DFe"};
inline constexpr const Campo* todos[] = {&refNFe, &refCte};
} // namespace tomaICMS

namespace refNF {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo CNPJ{"#399", "CNPJ", T::tcStr, 14, 14, 1, 1, "CNPJ"};
inline constexpr Campo CPF{"#400", "CPF", T::tcStr, 11, 11, 1, 1, "CPF"};
inline constexpr Campo mod{"#401", "mod", T::tcStr, 2, 2, 1, 1, "Modelo do Documento Fiscal"};
inline constexpr Campo serie{"#402", "serie", T::tcInt, 1, 3, 1, 1, "Série do Documento Fiscal"};
inline constexpr Campo subserie{"#403", "subserie", T::tcInt, 1, 3, 0, 1, "Série do Documento Fiscal"};
inline constexpr Campo nro{"#404", "nro", T::tcInt, 1, 6, 1, 1, "Numero do Documento Fiscal"};
inline constexpr Campo valor{"#405", "valor", T::tcDe2, 1, 15, 1, 1, "Valor do documento"};
inline constexpr Campo dEmi{"#406", "dEmi", T::tcDat, 10, 10, 1, 1, "Data de emissão"};
// clang-format on
inline constexpr const Campo* todos[] = {&CNPJ, &CPF, &mod, &serie, &subserie, &nro, &valor, &dEmi};
} // namespace refNF

// Layout 2.00: the taker that is no ICMS taxpayer names the annulment CT-e.
namespace tomaNaoICMS {
using talvex::dfe::Campo;
inline constexpr Campo refCteAnu = infCteSub::refCteAnu.comId("#409");
inline constexpr const Campo* todos[] = {&refCteAnu};
} // namespace tomaNaoICMS

} // namespace talvex::cte::campos
