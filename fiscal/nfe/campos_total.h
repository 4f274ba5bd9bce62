#pragma once

// Fields of the total group: ICMSTot, ISSQNtot, retTrib and the grand total.

#include "fiscal/dfe/campo_layout.h"

namespace talvex::nfe::campos {

namespace ICMSTot {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo vBC{"W03", "vBC", T::tcDe2, 1, 15, 1, 1, "Valor da BC do ICMS"};
// Required, like most totals of this group: the element is present even when no tax is due, with
// the value 0.00. The rows whose occurrence starts at 0 are the exceptions and may be left out.
inline constexpr Campo vICMS{"W04", "vICMS", T::tcDe2, 1, 15, 1, 1, "Valor do ICMS"};
inline constexpr Campo vICMSDeson{"W04a", "vICMSDeson", T::tcDe2, 1, 15, 1, 1, "Valor do ICMS Desoneração"};
// This row and the two after it concern sales to another state, where the tax is shared between
// origin and destination. They are optional because other sales have nothing to share.
inline constexpr Campo vFCPUFDest{"W04c", "vFCPUFDest", T::tcDe2, 1, 15, 0, 1, "Valor do ICMS"};
inline constexpr Campo vICMSUFDest{"W04e", "vICMSUFDest", T::tcDe2, 1, 15, 0, 1, "Valor do ICMS"};
inline constexpr Campo vICMSUFRemet{"W04g", "vICMSUFRemet", T::tcDe2, 1, 15, 0, 1, "Valor do ICMS"};
inline constexpr Campo vFCP{"W04h", "vFCP", T::tcDe2, 1, 15, 1, 1, "Valor do ICMS relativo ao Fundo de Combate à Pobreza (FCP)"};
inline constexpr Campo vBCST{"W05", "vBCST", T::tcDe2, 1, 15, 1, 1, "Valor da BC do ICMS ST"};
inline constexpr Campo vST{"W06", "vST", T::tcDe2, 1, 15, 1, 1, "Valor TOTAL Icms substituição Tributária"};
inline constexpr Campo vFCPST{"W06a", "vFCPST", T::tcDe2, 1, 15, 1, 1, "Valor do FCP retido por Substituição Tributária"};
inline constexpr Campo vFCPSTRet{"W06b", "vFCPSTRet", T::tcDe2, 1, 15, 1, 1, "Valor do FCP retido por Substituição Tributária"};
inline constexpr Campo qBCMono{"W06b1", "qBCMono", T::tcDe2, 1, 15, 0, 1, "Quantidade tributada"};
inline constexpr Campo vICMSMono{"W06c", "vICMSMono", T::tcDe2, 1, 15, 0, 1, "Valor do ICMS próprio"};
// The six single-phase rows come in pairs of quantity and tax: own tax, tax subject to withholding
// and tax withheld earlier. All six are optional, and the quantity comes first in each pair.
inline constexpr Campo qBCMonoReten{"W06c1", "qBCMonoReten", T::tcDe2, 1, 15, 0, 1, "Quantidade tributada sujeita a retenção"};
inline constexpr Campo vICMSMonoReten{"W06d", "vICMSMonoReten", T::tcDe2, 1, 15, 0, 1, "Valor do ICMS com retenção"};
inline constexpr Campo qBCMonoRet{"W06d1", "qBCMonoRet", T::tcDe2, 1, 15, 0, 1, "Quantidade tributada retida anteriormente"};
inline constexpr Campo vICMSMonoRet{"W06e", "vICMSMonoRet", T::tcDe2, 1, 15, 0, 1, "Valor do ICMS retido anteriormente"};
inline constexpr Campo vProd{"W07", "vProd", T::tcDe2, 1, 15, 1, 1, "Valor Total Bruto dos Produtos ou Serviços"};
inline constexpr Campo vFrete{"W08", "vFrete", T::tcDe2, 1, 15, 1, 1, "Valor Total do Frete"};
inline constexpr Campo vSeg{"W09", "vSeg", T::tcDe2, 1, 15, 1, 1, "Valor Total do Seguro"};
inline constexpr Campo vDesc{"W10", "vDesc", T::tcDe2, 1, 15, 1, 1, "Valor do desconto"};
inline constexpr Campo vII{"W11", "vII", T::tcDe2, 1, 15, 1, 1, "Valor do Imposto de Importação"};
inline constexpr Campo vIPI{"W12", "vIPI", T::tcDe2, 1, 15, 1, 1, "Valor do Imposto sobre Produtos Industrializados"};
inline constexpr Campo vIPIDevol{"W12a", "vIPIDevol", T::tcDe2, 1, 15, 1, 1, "Valor do IPI Devolvido"};
inline constexpr Campo vPIS{"W13", "vPIS", T::tcDe2, 1, 15, 1, 1, "Valor do PIS"};
inline constexpr Campo vCOFINS{"W14", "vCOFINS", T::tcDe2, 1, 15, 1, 1, "Valor do COFINS"};
inline constexpr Campo vOutro{"W15", "vOutro", T::tcDe2, 1, 15, 1, 1, "Outras Despesas Acessórias"};
// Leaves out IBS, CBS and IS charged on top of the price, which vNFTot in the total group adds:
// 1000.00 here with 1.00 of IBS, 9.00 of CBS and no IS makes 1010.00 there.
inline constexpr Campo vNF{"W16", "vNF", T::tcDe2, 1, 15, 1, 1, "Valor Total do DF-e"};
// Optional and for information only: an estimate of the tax burden shown to the buyer, which does
// not enter into vNF.
inline constexpr Campo vTotTrib{"W16a", "vTotTrib", T::tcDe2, 1, 15, 0, 1, "Valor Aproximado Total de Tributos"};
// clang-format on
inline constexpr const Campo* todos[] = {
    &vBC,          &vICMS,        &vICMSDeson, &vFCPUFDest,   &vICMSUFDest,
    &vICMSUFRemet, &vFCP,         &vBCST,      &vST,          &vFCPST,
    &vFCPSTRet,    &qBCMono,      &vICMSMono,  &qBCMonoReten, &vICMSMonoReten,
    &qBCMonoRet,   &vICMSMonoRet, &vProd,      &vFrete,       &vSeg,
    &vDesc,        &vII,          &vIPI,       &vIPIDevol,    &vPIS,
    &vCOFINS,      &vOutro,       &vNF,        &vTotTrib};
} // namespace ICMSTot

namespace ISSQNtot {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo vServ{"W18", "vServ", T::tcDe2, 1, 15, 0, 1, "Valor total dos Serviços sob não incidência ou não Tributados pelo ICMS / Valor do Serviço"};
// Its own row with code W19, apart from the vBC of ICMSTot with code W03. Using the wrong one
// would give the right tag but point to the wrong place in the layout.
inline constexpr Campo vBC{"W19", "vBC", T::tcDe2, 1, 15, 0, 1, "Valor da BC do ICMS"};
inline constexpr Campo vISS{"W20", "vISS", T::tcDe2, 1, 15, 0, 1, "Valor do Imposto sobre Serviço"};
inline constexpr Campo vPIS{"W21", "vPIS", T::tcDe2, 1, 15, 0, 1, "Valor do PIS"};
inline constexpr Campo vCOFINS{"W22", "vCOFINS", T::tcDe2, 1, 15, 0, 1, "Valor do COFINS"};
// The only required row of the services group. When there are services to total, the date must be
// given even if each amount is left out; ten characters hold year, month and day.
inline constexpr Campo dCompet{"W22a", "dCompet", T::tcDat, 10, 10, 1, 1, "Data da Prestação do Serviço"};
inline constexpr Campo vDeducao{"W22b", "vDeducao", T::tcDe2, 1, 15, 0, 1, "Valor da Dedução"};
inline constexpr Campo vOutro{"W22c", "vOutro", T::tcDe2, 1, 15, 0, 1, "Valor Outras Deduções"};
inline constexpr Campo vDescIncond{"W22d", "vDescIncond", T::tcDe2, 1, 15, 0, 1, "Valor Desconto Incondicionado"};
// A conditional discount depends on something that happens later, such as early payment, so it is
// kept apart from vDescIncond and the two are not added together.
inline constexpr Campo vDescCond{"W22e", "vDescCond", T::tcDe2, 1, 15, 0, 1, "Valor Desconto Condicionado"};
inline constexpr Campo vISSRet{"W22f", "vISSRet", T::tcDe2, 1, 15, 0, 1, "Valor Retenção ISS"};
// A code and not an amount, hence one character of text among money rows.
inline constexpr Campo cRegTrib{"W22g", "cRegTrib", T::tcStr, 1, 1, 0, 1, "Código do Regime Especial de Tributação"};
// clang-format on
inline constexpr const Campo* todos[] = {&vServ,    &vBC,    &vISS,        &vPIS,      &vCOFINS, &dCompet,
                                         &vDeducao, &vOutro, &vDescIncond, &vDescCond, &vISSRet, &cRegTrib};
} // namespace ISSQNtot

namespace retTrib {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo vRetPIS{"W24", "vRetPIS", T::tcDe2, 1, 15, 0, 1, "Valor Retido do PIS"};
// None of the withholding rows is required, since each tax is withheld under its own conditions
// and one may appear without the others.
inline constexpr Campo vRetCOFINS{"W25", "vRetCOFINS", T::tcDe2, 1, 15, 0, 1, "Valor Retido do COFINS"};
inline constexpr Campo vRetCSLL{"W26", "vRetCSLL", T::tcDe2, 1, 15, 0, 1, "Valor Retido da CONTRIBUIÇÃO SOCIAL SOBRE O LUCRO LÍQUIDO"};
inline constexpr Campo vBCIRRF{"W27", "vBCIRRF", T::tcDe2, 1, 15, 0, 1, "Base de Cálculo do IRRF"};
inline constexpr Campo vIRRF{"W28", "vIRRF", T::tcDe2, 1, 15, 0, 1, "Valor do Imposto de Renda Retido na Fonte"};
// The base and its tax are separate optional rows, both here and for vBCIRRF with vIRRF, so the
// rows alone do not ensure that a withheld amount comes with its base.
inline constexpr Campo vBCRetPrev{"W29", "vBCRetPrev", T::tcDe2, 1, 15, 0, 1, "Base de Cálculo da Retenção da Previdência Social"};
inline constexpr Campo vRetPrev{"W30", "vRetPrev", T::tcDe2, 1, 15, 0, 1, "Valor da Retenção da Previdência Social"};
// clang-format on
inline constexpr const Campo* todos[] = {&vRetPIS, &vRetCOFINS, &vRetCSLL, &vBCIRRF,
                                         &vIRRF,   &vBCRetPrev, &vRetPrev};
} // namespace retTrib

namespace total {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo vNFTot{"W60", "vNFTot", T::tcDe2, 1, 15, 0, 1, "Valor Total da NF considerando os impostos por fora IBS, CBS e IS"};
// clang-format on
inline constexpr const Campo* todos[] = {&vNFTot};
} // namespace total

} // namespace talvex::nfe::campos
