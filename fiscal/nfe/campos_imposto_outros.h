#pragma once

// Fields of the IPI, II, PIS, COFINS and ISSQN groups.

#include "fiscal/dfe/campo_layout.h"

namespace talvex::nfe::campos {

namespace IPI {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo clEnq{"O02", "clEnq", T::tcStr, 1, 5, 0, 1, "Classe de enquadramento do IPI para Cigarros e Bebidas"};
inline constexpr Campo CNPJProd{"O03", "CNPJProd", T::tcStr, 14, 14, 0, 1, "CNPJ do produtor da mercadoria, quando diferente do emitente"};
inline constexpr Campo cSelo{"O04", "cSelo", T::tcStr, 1, 60, 0, 1, "Código do selo"};
inline constexpr Campo qSelo{"O05", "qSelo", T::tcInt, 1, 12, 0, 1, "Quantidade de selo de controle"};
inline constexpr Campo cEnq{"O06", "cEnq", T::tcStr, 1, 3, 1, 1, "Código de Enquadramento Legal do IPI"};
// clang-format on
inline constexpr const Campo* todos[] = {&clEnq, &CNPJProd, &cSelo, &qSelo, &cEnq};
} // namespace IPI

namespace IPITrib {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo CST{"O09", "CST", T::tcStr, 2, 2, 1, 1, "Código da situação tributária "};
inline constexpr Campo qUnid{"O11", "qUnid", T::tcDe4, 1, 16, 1, 1, "Quantidade total na unidade padrão para tributação (somente para os produtos tributados por unidade)"};
inline constexpr Campo vUnid{"O12", "vUnid", T::tcDe4, 1, 15, 1, 1, "Valor por Unidade Tributável"};
inline constexpr Campo vBC{"O10", "vBC", T::tcDe2, 1, 15, 1, 1, "Valor da BC do ICMS"};
inline constexpr Campo pIPI{"O13", "pIPI", T::tcDe4, 1, 7, 1, 1, "Alíquota do IPI"};
inline constexpr Campo vIPI{"O14", "vIPI", T::tcDe2, 1, 15, 1, 1, "Valor do Imposto sobre Produtos Industrializados"};
// clang-format on
inline constexpr const Campo* todos[] = {&CST, &vBC, &pIPI, &qUnid, &vUnid, &vIPI};
} // namespace IPITrib

namespace II {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo vBC{"P02", "vBC", T::tcDe2, 1, 15, 1, 1, "Valor da BC do ICMS"};
inline constexpr Campo vDespAdu{"P03", "vDespAdu", T::tcDe2, 1, 15, 1, 1, "Valor das despesas aduaneiras"};
inline constexpr Campo vII{"P04", "vII", T::tcDe2, 1, 15, 1, 1, "Valor do Imposto de Importação"};
inline constexpr Campo vIOF{"P04", "vIOF", T::tcDe2, 1, 15, 1, 1, "Valor do Imposto sobre operações Financeiras"};
// clang-format on
inline constexpr const Campo* todos[] = {&vBC, &vDespAdu, &vII, &vIOF};
} // namespace II

namespace ISSQN {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo vBC{"U02", "vBC", T::tcDe2, 1, 15, 1, 1, "Valor da Base de Cálculo do ISSQN"};
inline constexpr Campo vAliq{"U03", "vAliq", T::tcDe4, 1, 7, 1, 1, "Alíquota"};
inline constexpr Campo vISSQN{"U04", "vISSQN", T::tcDe2, 1, 15, 1, 1, "Valor do Imposto sobre Serviço de Qualquer Natureza"};
inline constexpr Campo cMunFG{"U05", "cMunFG", T::tcInt, 7, 7, 1, 1, "Código do Município FG"};
inline constexpr Campo cSitTrib{"U07", "cSitTrib", T::tcStr, 1, 1, 1, 1, "Código de Tributação do ISSQN"};
inline constexpr Campo vDeducao{"U07", "vDeducao", T::tcDe2, 1, 15, 0, 1, "Valor da Dedução"};
inline constexpr Campo vOutro{"U08", "vOutro", T::tcDe2, 1, 15, 0, 1, "Valor Outras Deduções"};
inline constexpr Campo vDescIncond{"U09", "vDescIncond", T::tcDe2, 1, 15, 0, 1, "Valor Desconto Incondicionado"};
inline constexpr Campo vDescCond{"U10", "vDescCond", T::tcDe2, 1, 15, 0, 1, "Valor Desconto Condicionado"};
inline constexpr Campo vISSRet{"U12", "vISSRet", T::tcDe2, 1, 15, 0, 1, "Valor Retenção ISS"};
inline constexpr Campo indISS{"U13", "indISS", T::tcStr, 1, 1, 1, 1, "Indicador da Exigibilidade do ISS"};
inline constexpr Campo cServico{"U14", "cServico", T::tcStr, 1, 20, 0, 1, "Código do Serviço"};
inline constexpr Campo cMun{"U15", "cMun", T::tcInt, 1, 7, 0, 1, "Código IBGE do município"};
inline constexpr Campo cPais{"U16", "cPais", T::tcInt, 1, 4, 0, 1, "Código do País"};
inline constexpr Campo nProcesso{"U17", "nProcesso", T::tcStr, 1, 30, 0, 1, "Número do Processo"};
inline constexpr Campo indIncentivo{"U18", "indIncentivo", T::tcStr, 1, 1, 1, 1, "Indicador de Incentivo Fiscal"};
inline constexpr Campo cListServ{"U06", "cListServ", T::tcStr, 5, 5, 1, 1, "Lista Prestação de Serviços"};
// clang-format on
inline constexpr const Campo* todos[] = {
    &vBC,       &vAliq,   &vISSQN, &cMunFG,   &cListServ, &cSitTrib, &vDeducao,  &vOutro,      &vDescIncond,
    &vDescCond, &vISSRet, &indISS, &cServico, &cMun,      &cPais,    &nProcesso, &indIncentivo};
} // namespace ISSQN

namespace impostoDevol {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo pDevol{"U51", "pDevol", T::tcDe2, 1, 5, 1, 1, "Percentual da Mercadoria Devolvida"};
// clang-format on
inline constexpr const Campo* todos[] = {&pDevol};
} // namespace impostoDevol

namespace PIS {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo CST{"Q06", "CST", T::tcStr, 2, 2, 1, 1, "Código da situação tributária "};
inline constexpr Campo vBC{"Q07", "vBC", T::tcDe2, 1, 15, 1, 1, "Valor da BC do ICMS"};
inline constexpr Campo pPIS{"Q08", "pPIS", T::tcDe4, 1, 7, 1, 1, "Alíquota do PIS (em percentual)"};
inline constexpr Campo qBCProd{"Q10", "qBCProd", T::tcDe4, 1, 16, 1, 1, "BC da CIDE"};
inline constexpr Campo vAliqProd{"Q11", "vAliqProd", T::tcDe4, 1, 15, 1, 1, "Valor da alíquota (em reais)"};
inline constexpr Campo vPIS{"Q09", "vPIS", T::tcDe2, 1, 15, 1, 1, "Valor do PIS"};
// clang-format on
inline constexpr const Campo* todos[] = {&CST, &vBC, &pPIS, &qBCProd, &vAliqProd, &vPIS};
} // namespace PIS

namespace PISST {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo vBC{"R02", "vBC", T::tcDe2, 1, 15, 1, 1, "Valor da BC do ICMS"};
inline constexpr Campo pPIS{"R03", "pPIS", T::tcDe4, 1, 7, 1, 1, "Alíquota do PIS (em percentual)"};
inline constexpr Campo qBCProd{"R04", "qBCProd", T::tcDe4, 1, 16, 1, 1, "BC da CIDE"};
inline constexpr Campo vAliqProd{"R05", "vAliqProd", T::tcDe4, 1, 15, 1, 1, "Valor da alíquota (em reais)"};
inline constexpr Campo vPIS{"R06", "vPIS", T::tcDe2, 1, 15, 1, 1, "Valor do PIS"};
inline constexpr Campo indSomaPISST{"R07", "indSomaPISST", T::tcStr, 1, 1, 0, 1, "Indica se o valor do PIS ST compõe o valor total da NF-e"};
// clang-format on
inline constexpr const Campo* todos[] = {&vBC, &pPIS, &qBCProd, &vAliqProd, &vPIS, &indSomaPISST};
} // namespace PISST

namespace COFINS {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo CST{"S06", "CST", T::tcStr, 2, 2, 1, 1, "Código da situação tributária "};
inline constexpr Campo vBC{"S07", "vBC", T::tcDe2, 1, 15, 1, 1, "Valor da BC do ICMS"};
inline constexpr Campo pCOFINS{"S08", "pCOFINS", T::tcDe4, 1, 7, 1, 1, "Alíquota da COFINS (em percentual)"};
inline constexpr Campo qBCProd{"S09", "qBCProd", T::tcDe4, 1, 16, 1, 1, "BC da CIDE"};
inline constexpr Campo vAliqProd{"S10", "vAliqProd", T::tcDe4, 1, 15, 1, 1, "Valor da alíquota (em reais)"};
inline constexpr Campo vCOFINS{"S11", "vCOFINS", T::tcDe2, 1, 15, 1, 1, "Valor do COFINS"};
// clang-format on
inline constexpr const Campo* todos[] = {&CST, &vBC, &pCOFINS, &qBCProd, &vAliqProd, &vCOFINS};
} // namespace COFINS

namespace COFINSST {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo vBC{"T02", "vBC", T::tcDe2, 1, 15, 1, 1, "Valor da BC do ICMS"};
inline constexpr Campo pCOFINS{"T03", "pCOFINS", T::tcDe4, 1, 7, 1, 1, "Alíquota da COFINS (em percentual)"};
inline constexpr Campo qBCProd{"T04", "qBCProd", T::tcDe4, 1, 16, 1, 1, "BC da CIDE"};
inline constexpr Campo vAliqProd{"T05", "vAliqProd", T::tcDe4, 1, 15, 1, 1, "Valor da alíquota (em reais)"};
inline constexpr Campo vCOFINS{"T06", "vCOFINS", T::tcDe2, 1, 15, 1, 1, "Valor do COFINS"};
inline constexpr Campo indSomaCOFINSST{"T07", "indSomaCOFINSST", T::tcStr, 1, 1, 0, 1, "Indica se o valor da COFINS ST compõe o valor total da NF-e"};
// clang-format on
inline constexpr const Campo* todos[] = {&vBC, &pCOFINS, &qBCProd, &vAliqProd, &vCOFINS, &indSomaCOFINSST};
} // namespace COFINSST

namespace IPIDevol { // the IPI inside impostoDevol
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo vIPIDevol{"U61", "vIPIDevol", T::tcDe2, 1, 15, 1, 1, "Valor do IPI Devolvido"};
// clang-format on
inline constexpr const Campo* todos[] = {&vIPIDevol};
} // namespace IPIDevol

} // namespace talvex::nfe::campos
