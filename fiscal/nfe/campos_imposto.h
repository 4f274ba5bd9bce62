#pragma once

// Fields of the ICMS groups.

#include "fiscal/dfe/campo_layout.h"

namespace talvex::nfe::campos {

namespace imposto {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo vTotTrib{"M02", "vTotTrib", T::tcDe2, 1, 15, 0, 1, "Valor Aproximado Total de Tributos"};
// clang-format on
inline constexpr const Campo* todos[] = {&vTotTrib};
} // namespace imposto

namespace ICMS {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo orig{"N11", "orig", T::tcStr, 1, 1, 1, 1, "Origem da mercadoria"};
inline constexpr Campo CST{"N12", "CST", T::tcStr, 2, 2, 1, 1, "Código da situação tributária "};
inline constexpr Campo vBCFCP{"", "vBCFCP", T::tcDe2, 1, 15, 0, 1, "Valor da Base de Cálculo do FCP"};
inline constexpr Campo pFCP{"", "pFCP", T::tcDe4, 1, 7, 0, 1, "Percentual do ICMS relativo ao Fundo de Combate à Pobreza (FCP)"};
inline constexpr Campo vFCP{"", "vFCP", T::tcDe2, 1, 15, 0, 1, "Valor do ICMS relativo ao Fundo de Combate à Pobreza (FCP)"};
inline constexpr Campo modBCST{"N18", "modBCST", T::tcStr, 1, 1, 1, 1, "Modalidade de determinação da BC do ICMS ST"};
inline constexpr Campo pMVAST{"N19", "pMVAST", T::tcDe4, 1, 7, 0, 1, "Percentual da margem de valor Adicionado do ICMS ST"};
inline constexpr Campo pRedBCST{"N20", "pRedBCST", T::tcDe4, 1, 7, 0, 1, "Percentual da Redução de BC do ICMS ST"};
inline constexpr Campo vBCST{"N21", "vBCST", T::tcDe2, 1, 15, 1, 1, "Valor da BC do ICMS ST"};
inline constexpr Campo pICMSST{"N22", "pICMSST", T::tcDe4, 1, 7, 1, 1, "Alíquota do imposto do ICMS ST"};
inline constexpr Campo vICMSST{"N23", "vICMSST", T::tcDe2, 1, 15, 1, 1, "Valor do ICMS Substituição Tributaria"};
inline constexpr Campo vBCFCPST{"N23a", "vBCFCPST", T::tcDe2, 1, 15, 0, 1, "Valor da Base de Cálculo do FCP por Substituição Tributária"};
inline constexpr Campo pFCPST{"N23b", "pFCPST", T::tcDe4, 1, 7, 0, 1, "Percentual do FCP retido por Substituição Tributária"};
inline constexpr Campo vFCPST{"N23d", "vFCPST", T::tcDe2, 1, 15, 0, 1, "Valor do FCP retido por Substituição Tributária"};
inline constexpr Campo vICMSDeson{"N27a", "vICMSDeson", T::tcDe2, 1, 15, 1, 1, "Valor do ICMS Desoneração"};
inline constexpr Campo motDesICMS{"N28", "motDesICMS", T::tcStr, 1, 2, 1, 1, "Motivo da desoneração do ICMS"};
inline constexpr Campo indDeduzDeson{"N28b", "indDeduzDeson", T::tcStr, 1, 1, 0, 1, ""};
inline constexpr Campo vICMSSTDeson{"N33a", "vICMSSTDeson", T::tcDe2, 1, 15, 1, 1, "Valor do ICMS- ST desonerado"};
inline constexpr Campo motDesICMSST{"N33b", "motDesICMSST", T::tcStr, 1, 2, 1, 1, "Motivo da desoneração do ICMS- ST"};
inline constexpr Campo pBCOp{"N25", "pBCOp", T::tcDe4, 1, 7, 1, 1, "Percentual da BC operação própria"};
inline constexpr Campo UFST{"N24", "UFST", T::tcStr, 2, 2, 1, 1, "UF para qual é devido o ICMS ST"};
inline constexpr Campo vBCSTRet{"N26", "vBCSTRet", T::tcDe2, 1, 15, 1, 1, "Valor da BC do ICMS ST Retido"};
inline constexpr Campo pST{"", "pST", T::tcDe4, 1, 7, 1, 1, "Alíquota suportada pelo Consumidor Final"};
inline constexpr Campo vICMSSubstituto{"N26b", "vICMSSubstituto", T::tcDe2, 1, 15, 0, 1, "Valor do ICMS Substituto"};
inline constexpr Campo vICMSSTRet{"N27", "vICMSSTRet", T::tcDe2, 1, 15, 1, 1, "Valor do ICMS Substituição Tributaria Retido"};
inline constexpr Campo vBCFCPSTRet{"", "vBCFCPSTRet", T::tcDe2, 1, 15, 1, 1, "Valor da Base de Cálculo do FCP por Substituição Tributária"};
inline constexpr Campo pFCPSTRet{"N27b", "pFCPSTRet", T::tcDe4, 1, 7, 1, 1, "Percentual do FCP retido anteriormente por Substituição Tributária"};
inline constexpr Campo vFCPSTRet{"N27d", "vFCPSTRet", T::tcDe2, 1, 15, 1, 1, "Valor do FCP retido por Substituição Tributária"};
inline constexpr Campo pRedBCEfet{"N34", "pRedBCEfet", T::tcDe4, 1, 7, 1, 1, "Percentual de redução da base de cálculo efetiva"};
inline constexpr Campo vBCEfet{"N35", "vBCEfet", T::tcDe2, 1, 15, 1, 1, "Valor da base de cálculo efetiva"};
inline constexpr Campo pICMSEfet{"N36", "pICMSEfet", T::tcDe4, 1, 7, 1, 1, "Alíquota do ICMS efetiva"};
inline constexpr Campo vICMSEfet{"N37", "vICMSEfet", T::tcDe2, 1, 15, 1, 1, "Valor do ICMS efetivo"};
inline constexpr Campo modBC{"N13", "modBC", T::tcStr, 1, 1, 0, 1, "Modalidade de determinação da BC do ICMS"};
inline constexpr Campo vBC{"N15", "vBC", T::tcDe2, 1, 15, 1, 1, "Valor da BC do ICMS"};
inline constexpr Campo pICMS{"N16", "pICMS", T::tcDe4, 1, 7, 1, 1, "Alíquota do imposto"};
inline constexpr Campo vICMS{"N17", "vICMS", T::tcDe2, 1, 15, 1, 1, "Valor do ICMS"};
inline constexpr Campo pRedBC{"N14", "pRedBC", T::tcDe4, 1, 7, 0, 1, "Percentual da Redução de BC"};
inline constexpr Campo cBenefRBC{"N14a", "cBenefRBC", T::tcStr, 8, 10, 0, 1, "Código de Benefício Fiscal na UF aplicado ao item quando houver RBC."};
inline constexpr Campo vICMSOp{"N16a", "vICMSOp", T::tcDe2, 1, 15, 0, 1, "Valor do ICMS"};
inline constexpr Campo pDif{"N16b", "pDif", T::tcDe4, 1, 7, 0, 1, "Percentual do diferimento"};
inline constexpr Campo vICMSDif{"N16c", "vICMSDif", T::tcDe2, 1, 15, 0, 1, "Valor do ICMS"};
inline constexpr Campo pFCPDif{"N17d", "pFCPDif", T::tcDe4, 1, 7, 1, 1, "Percentual do diferimento do ICMS relativo ao Fundo de Combate à Pobreza (FCP)"};
inline constexpr Campo vFCPDif{"N17e", "vFCPDif", T::tcDe2, 1, 15, 1, 1, "Valor do ICMS relativo ao Fundo de Combate à Pobreza (FCP) diferido"};
inline constexpr Campo vFCPEfet{"N17f", "vFCPEfet", T::tcDe2, 1, 15, 0, 1, "Valor efetivo do ICMS relativo ao Fundo de Combate à Pobreza (FCP)"};
inline constexpr Campo vBCSTDest{"N31", "vBCSTDest", T::tcDe2, 1, 15, 1, 1, "BC do ICMS ST da UF de destino"};
inline constexpr Campo vICMSSTDest{"N32", "vICMSSTDest", T::tcDe2, 1, 15, 1, 1, "BC do ICMS ST da UF de destino"};
inline constexpr Campo qBCMono{"N15", "qBCMono", T::tcDe4, 1, 15, 0, 1, "Quantidade tributada"};
inline constexpr Campo adRemICMS{"N15", "adRemICMS", T::tcDe4, 1, 7, 1, 1, "Alíquota ad rem do imposto"};
inline constexpr Campo vICMSMono{"N17", "vICMSMono", T::tcDe2, 1, 15, 1, 1, "Valor do ICMS próprio"};
inline constexpr Campo qBCMonoReten{"N15", "qBCMonoReten", T::tcDe4, 1, 15, 0, 1, "Quantidade tributada sujeita a retenção"};
inline constexpr Campo adRemICMSReten{"N15", "adRemICMSReten", T::tcDe4, 1, 7, 1, 1, "Alíquota ad rem do imposto com retenção "};
inline constexpr Campo vICMSMonoReten{"N17", "vICMSMonoReten", T::tcDe2, 1, 15, 1, 1, "Valor do ICMS com retenção"};
inline constexpr Campo pRedAdRem{"N15", "pRedAdRem", T::tcDe2, 1, 5, 1, 1, "Percentual de redução do valor da alíquota adrem do ICMS"};
inline constexpr Campo motRedAdRem{"N33b", "motRedAdRem", T::tcStr, 1, 1, 1, 1, "Motivo da redução do adrem"};
inline constexpr Campo vICMSMonoOp{"N15", "vICMSMonoOp", T::tcDe2, 1, 15, 0, 1, "Valor do ICMS da operação"};
inline constexpr Campo vICMSMonoDif{"N43", "vICMSMonoDif", T::tcDe2, 1, 15, 0, 1, "Valor do ICMS diferido"};
inline constexpr Campo qBCMonoRet{"N15", "qBCMonoRet", T::tcDe4, 1, 15, 0, 1, "Quantidade tributada retida anteriormente"};
inline constexpr Campo adRemICMSRet{"N15", "adRemICMSRet", T::tcDe4, 1, 7, 1, 1, "Alíquota ad rem do imposto retido anteriormente"};
inline constexpr Campo vICMSMonoRet{"N17", "vICMSMonoRet", T::tcDe2, 1, 15, 1, 1, "Valor do ICMS retido anteriormente"};
inline constexpr Campo pCredSN{"N29", "pCredSN", T::tcDe4, 1, 7, 1, 1, "Alíquota aplicável de cálculo do crédito (Simples Nacional)."};
inline constexpr Campo vCredICMSSN{"N30", "vCredICMSSN", T::tcDe2, 1, 15, 1, 1, "Valor crédito do ICMS que pode ser aproveitado nos termos do art. 23 da LC 123 (Simples Nacional)"};
inline constexpr Campo CSOSN{"N12a", "CSOSN", T::tcStr, 3, 3, 1, 1, "Código de Situação da Operação – Simples Nacional"};
// clang-format on
inline constexpr const Campo* todos[] = {&orig,
                                         &CST,
                                         &vBCFCP,
                                         &pFCP,
                                         &vFCP,
                                         &modBCST,
                                         &pMVAST,
                                         &pRedBCST,
                                         &vBCST,
                                         &pICMSST,
                                         &vICMSST,
                                         &vBCFCPST,
                                         &pFCPST,
                                         &vFCPST,
                                         &vICMSDeson,
                                         &motDesICMS,
                                         &indDeduzDeson,
                                         &vICMSSTDeson,
                                         &motDesICMSST,
                                         &pBCOp,
                                         &UFST,
                                         &vBCSTRet,
                                         &pST,
                                         &vICMSSubstituto,
                                         &vICMSSTRet,
                                         &vBCFCPSTRet,
                                         &pFCPSTRet,
                                         &vFCPSTRet,
                                         &pRedBCEfet,
                                         &vBCEfet,
                                         &pICMSEfet,
                                         &vICMSEfet,
                                         &modBC,
                                         &vBC,
                                         &pICMS,
                                         &vICMS,
                                         &pRedBC,
                                         &cBenefRBC,
                                         &vICMSOp,
                                         &pDif,
                                         &vICMSDif,
                                         &pFCPDif,
                                         &vFCPDif,
                                         &vFCPEfet,
                                         &vBCSTDest,
                                         &vICMSSTDest,
                                         &qBCMono,
                                         &adRemICMS,
                                         &vICMSMono,
                                         &qBCMonoReten,
                                         &adRemICMSReten,
                                         &vICMSMonoReten,
                                         &pRedAdRem,
                                         &motRedAdRem,
                                         &vICMSMonoOp,
                                         &vICMSMonoDif,
                                         &qBCMonoRet,
                                         &adRemICMSRet,
                                         &vICMSMonoRet,
                                         &pCredSN,
                                         &vCredICMSSN,
                                         &CSOSN};
} // namespace ICMS

namespace ICMSUFDest {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo vBCUFDest{"NA03", "vBCUFDest", T::tcDe2, 1, 15, 1, 1, "Valor da BC do ICMS na UF do destinatário"};
inline constexpr Campo vBCFCPUFDest{"NA04", "vBCFCPUFDest", T::tcDe2, 1, 15, 0, 1, "Valor da BC do ICMS na UF do destinatário"};
inline constexpr Campo pFCPUFDest{"NA05", "pFCPUFDest", T::tcDe4, 1, 7, 0, 1, "Alíquota do ICMS realtivo ao Fundo de Combate à Pobreza"};
inline constexpr Campo pICMSUFDest{"NA07", "pICMSUFDest", T::tcDe4, 1, 7, 1, 1, "Alíquota interna da UF do destinatário"};
inline constexpr Campo pICMSInter{"NA09", "pICMSInter", T::tcDe2, 1, 4, 1, 1, "Alíquota interestadual das UF envolvidas"};
inline constexpr Campo pICMSInterPart{"NA11", "pICMSInterPart", T::tcDe4, 1, 7, 1, 1, "Percentual provisório de partilha entre os Estados"};
inline constexpr Campo vFCPUFDest{"NA13", "vFCPUFDest", T::tcDe2, 1, 15, 0, 1, "Valor do ICMS realtivo ao Fundo de Combate à Pobreza"};
inline constexpr Campo vICMSUFDest{"NA15", "vICMSUFDest", T::tcDe2, 1, 15, 1, 1, "Valor do ICMS de partilha para a UF do destinatário"};
inline constexpr Campo vICMSUFRemet{"NA17", "vICMSUFRemet", T::tcDe2, 1, 15, 1, 1, "Valor do ICMS de partilha para a UF do remetente"};
// clang-format on
inline constexpr const Campo* todos[] = {&vBCUFDest,   &vBCFCPUFDest, &pFCPUFDest,
                                         &pICMSUFDest, &pICMSInter,   &pICMSInterPart,
                                         &vFCPUFDest,  &vICMSUFDest,  &vICMSUFRemet};
} // namespace ICMSUFDest

} // namespace talvex::nfe::campos
