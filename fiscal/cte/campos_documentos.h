#pragma once

// Fields of the carried documents (infDoc: paper invoices, NF-e, other documents and DC-e with their
// transport and cargo units and seals) and of the previous transport documents (docAnt).

#include "fiscal/dfe/campo_layout.h"

namespace talvex::cte::campos {

namespace infNF {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo nRoma{"#263", "nRoma", T::tcStr, 1, 20, 0, 1, "Numero do Romaneio"};
inline constexpr Campo nPed{"#264", "nPed", T::tcStr, 1, 20, 0, 1, "Numero do Pedido"};
inline constexpr Campo mod{"#265", "mod", T::tcStr, 2, 2, 1, 1, "Modelo do Documento Fiscal"};
inline constexpr Campo serie{"#266", "serie", T::tcStr, 1, 3, 1, 1, "Série do Documento Fiscal"};
inline constexpr Campo nDoc{"#267", "nDoc", T::tcStr, 1, 20, 1, 1, "Número da Nota Fiscal"};
inline constexpr Campo dEmi{"#268", "dEmi", T::tcDat, 10, 10, 1, 1, "Data de emissão"};
inline constexpr Campo vBC{"#269", "vBC", T::tcDe2, 1, 15, 1, 1, "Valor da BC do ICMS"};
inline constexpr Campo vICMS{"#270", "vICMS", T::tcDe2, 1, 15, 1, 1, "Valor do ICMS"};
inline constexpr Campo vBCST{"#271", "vBCST", T::tcDe2, 1, 15, 1, 1, "Valor da BC do ICMS ST"};
inline constexpr Campo vST{"#272", "vST", T::tcDe2, 1, 15, 1, 1, "Valor do ICMS Substituição Tributária"};
inline constexpr Campo vProd{"#273", "vProd", T::tcDe2, 1, 15, 1, 1, "Valor Total Bruto dos Produtos ou Serviços"};
inline constexpr Campo vNF{"#274", "vNF", T::tcDe2, 1, 15, 1, 1, "Valor Total do DF-e"};
inline constexpr Campo nCFOP{"#275", "nCFOP", T::tcInt, 4, 4, 1, 1, "CFOP"};
inline constexpr Campo nPeso{"#276", "nPeso", T::tcDe3, 1, 15, 0, 1, "Peso"};
inline constexpr Campo PIN{"#277", "PIN", T::tcStr, 2, 9, 0, 1, "Inscrição na SUFRAMA"};
inline constexpr Campo dPrev{"#278", "dPrev", T::tcDat, 10, 10, 0, 1, "Data prevista de entrega"};
// clang-format on
inline constexpr const Campo* todos[] = {&nRoma, &nPed, &mod,   &serie, &nDoc,  &dEmi,  &vBC, &vICMS,
                                         &vBCST, &vST,  &vProd, &vNF,   &nCFOP, &nPeso, &PIN, &dPrev};
} // namespace infNF

namespace infNFe {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo chave{"#298", "chave", T::tcStr, 44, 44, 1, 1, "Chave de acesso das NF-e referenciadas"};
// The simplified CT-e's items name the key chNFe.
inline constexpr Campo chNFe = chave.comTag("chNFe");
inline constexpr Campo PIN{"#299", "PIN", T::tcStr, 2, 9, 0, 1, "Inscrição na SUFRAMA"};
inline constexpr Campo dPrev{"#300", "dPrev", T::tcDat, 10, 10, 0, 1, "Data prevista de entrega"};
// clang-format on
inline constexpr const Campo* todos[] = {&chave, &PIN, &dPrev};
} // namespace infNFe

namespace infOutros {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo tpDoc{"#320", "tpDoc", T::tcStr, 2, 2, 1, 1, "Tipo de documento originário"};
inline constexpr Campo descOutros{"#321", "descOutros", T::tcStr, 1, 100, 0, 1, "Descrição"};
inline constexpr Campo nDoc{"#322", "nDoc", T::tcStr, 1, 20, 0, 1, "Número do documento"};
inline constexpr Campo dEmi{"#323", "dEmi", T::tcDat, 10, 10, 0, 1, "Data de emissão"};
inline constexpr Campo vDocFisc{"#324", "vDocFisc", T::tcDe2, 1, 15, 0, 1, "Valor do documento"};
inline constexpr Campo dPrev{"#325", "dPrev", T::tcDat, 10, 10, 0, 1, "Data prevista de entrega"};
// clang-format on
inline constexpr const Campo* todos[] = {&tpDoc, &descOutros, &nDoc, &dEmi, &vDocFisc, &dPrev};
} // namespace infOutros

namespace infDCe {
using talvex::dfe::Campo;
inline constexpr Campo chave = infNFe::chave;
inline constexpr const Campo* todos[] = {&chave};
} // namespace infDCe

namespace infUnidTransp {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo tpUnidTransp{"#280", "tpUnidTransp", T::tcStr, 1, 1, 1, 1, "Tipo de Unidade de Transporte"};
inline constexpr Campo idUnidTransp{"#281", "idUnidTransp", T::tcStr, 1, 20, 1, 1, "Identificação da Unidade de Transporte"};
inline constexpr Campo qtdRat{"#296", "qtdRat", T::tcDe2, 1, 5, 0, 1, "Quantidade Rateada"};
// Layout 4.00 apportions with three decimals.
inline constexpr Campo qtdRat400 = qtdRat.comTipo(T::tcDe3, 6);
// clang-format on
inline constexpr const Campo* todos[] = {&tpUnidTransp, &idUnidTransp, &qtdRat400};
} // namespace infUnidTransp

namespace lacUnidTransp {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
inline constexpr Campo nLacre{"#283", "nLacre", T::tcStr, 1, 20, 1, 1, "Número dos Lacres"};
inline constexpr const Campo* todos[] = {&nLacre};
} // namespace lacUnidTransp

namespace infUnidCarga {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo tpUnidCarga{"#292", "tpUnidCarga", T::tcStr, 1, 1, 1, 1, "Tipo de Unidade de Carga"};
inline constexpr Campo idUnidCarga{"#293", "idUnidCarga", T::tcStr, 1, 20, 1, 1, "Identificação da Unidade de Carga"};
using infUnidTransp::qtdRat;
using infUnidTransp::qtdRat400;
// clang-format on
inline constexpr const Campo* todos[] = {&tpUnidCarga, &idUnidCarga, &qtdRat400};
} // namespace infUnidCarga

namespace lacUnidCarga {
using talvex::dfe::Campo;
inline constexpr Campo nLacre = lacUnidTransp::nLacre.comId("#295");
inline constexpr const Campo* todos[] = {&nLacre};
} // namespace lacUnidCarga

namespace emiDocAnt {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo CNPJ{"#346", "CNPJ", T::tcStr, 0, 14, 1, 1, "CNPJ"};
inline constexpr Campo CPF{"#347", "CPF", T::tcStr, 11, 11, 1, 1, "CPF"};
// IE and UF stand as an optional pair: the state goes with a registration only.
inline constexpr Campo IE{"#041", "IE", T::tcStr, 2, 14, 0, 1, "Inscrição Estadual"};
inline constexpr Campo UF{"#349", "UF", T::tcStr, 2, 2, 1, 1, "Sigla da UF"};
inline constexpr Campo xNome{"#350", "xNome", T::tcStr, 1, 60, 1, 1, "Razão social ou Nome"};
// clang-format on
inline constexpr const Campo* todos[] = {&CNPJ, &CPF, &IE, &UF, &xNome};
} // namespace emiDocAnt

namespace idDocAntPap {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo tpDoc{"#353", "tpDoc", T::tcStr, 2, 2, 1, 1, "Tipo do Documento Fiscal"};
inline constexpr Campo serie{"#354", "serie", T::tcStr, 1, 3, 1, 1, "Série do Documento Fiscal"};
inline constexpr Campo subser{"#355", "subser", T::tcStr, 1, 2, 0, 1, "Série do Documento Fiscal"};
inline constexpr Campo nDoc{"#356", "nDoc", T::tcStr, 1, 30, 1, 1, "Numero do Documento Fiscal"};
inline constexpr Campo dEmi{"#357", "dEmi", T::tcDat, 10, 10, 1, 1, "Data de emissão"};
// clang-format on
inline constexpr const Campo* todos[] = {&tpDoc, &serie, &subser, &nDoc, &dEmi};
} // namespace idDocAntPap

namespace idDocAntEle {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
inline constexpr Campo chCTe{"#359", "chCTe", T::tcStr, 44, 44, 1, 1, "Chave do DFe"};
// Layout 2.00.
inline constexpr Campo chave = chCTe.comTag("chave");
inline constexpr const Campo* todos[] = {&chCTe};
} // namespace idDocAntEle

} // namespace talvex::cte::campos
