#pragma once

// Fields of the det groups.

#include "fiscal/dfe/campos_chave.h"

namespace talvex::nfe::campos {

namespace det {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo infAdProd{"V01", "infAdProd", T::tcStr, 1, 500, 0, 1, "Informações adicionais do Produto"};
// A two-decimal amount for the whole item; the minimum occurrence of 0 allows a det without it.
inline constexpr Campo vItem{"V01", "vItem", T::tcDe2, 1, 15, 0, 1, "Valor total do Item"};
// clang-format on
inline constexpr const Campo* todos[] = {&infAdProd, &vItem};
} // namespace det

namespace prod {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo cProd{"I02", "cProd", T::tcStr, 1, 60, 1, 1, "Código do produto ou serviço"};
// Length 0 is allowed but the occurrence is 1, so the element is expected even when it has nothing
// to hold. The limit of 14 covers a GTIN-14, and the text SEM GTIN (8 characters) fits as well.
inline constexpr Campo cEAN{"I03", "cEAN", T::tcStr, 0, 14, 1, 1, "Código de Barra do Item"};
// Codes that are not GTINs go here, with a wider range of 3 to 30 characters and an optional
// occurrence.
inline constexpr Campo cBarra{"I03a", "cBarra", T::tcStr, 3, 30, 0, 1, "Código de Barras próprio ou de terceiros"};
inline constexpr Campo xProd{"I04", "xProd", T::tcStr, 1, 120, 1, 1, "Descrição do Produto ou Serviço"};
// Kept as text so that a leading zero survives, as in 01012100. The length limits alone accept
// anything from 2 to 8 characters, not just the two ends.
inline constexpr Campo NCM{"I05", "NCM", T::tcStr, 2, 8, 1, 1, "Código NCM"};
// The one row written out in these tables that may repeat: up to 8 codes of exactly 6 characters
// each.
inline constexpr Campo NVE{"I05a", "NVE", T::tcStr, 6, 6, 0, 8, "Nomenclatura de Valor Aduaneiro e Estatística"};
// Fixed at 7 characters and typed as text, since a CEST such as 0100100 starts with a zero.
inline constexpr Campo CEST{"I05c", "CEST", T::tcStr, 7, 7, 1, 1, "Código Identificador da Substitução Tributária"};
inline constexpr Campo indEscala{"I05d", "indEscala", T::tcStr, 1, 1, 0, 1, "Indicador de Escala de Produção"};
inline constexpr Campo CNPJFab{"I05e", "CNPJFab", T::tcStr, 14, 14, 0, 1, "CNPJ do Fabricante da Mercadoria"};
inline constexpr Campo cBenef{"I05f", "cBenef", T::tcStr, 8, 10, 0, 1, "Código de Benefício Fiscal na UF aplicado ao item"};
inline constexpr Campo tpCredPresIBSZFM{"I06", "tpCredPresIBSZFM", T::tcStr, 1, 1, 0, 1, "Classificação de acordo com o art. 450, § 1º, da LC 214/25 para o cálculo do crédito presumido na ZFM"};
inline constexpr Campo EXTIPI{"I06", "EXTIPI", T::tcStr, 2, 3, 0, 1, "EX_TIPI"};
// Typed tcEsp, as is comb::CODIF, while the other codes of prod are tcStr.
inline constexpr Campo CFOP{"I08", "CFOP", T::tcEsp, 4, 4, 1, 1, "CFOP"};
inline constexpr Campo uCom{"I09", "uCom", T::tcStr, 1, 6, 1, 1, "Unidade Comercial"};
// Quantities carry four decimals in 15 digits, which leaves 11 before the decimal point.
inline constexpr Campo qCom{"I10", "qCom", T::tcDe4, 0, 15, 1, 1, "Quantidade Comercial"};
// Ten decimals keep the rounding of a divided price out of the total: 3 units at 0.3333333333 give
// 0.9999999999, which is 1.00 in the two decimals of vProd.
inline constexpr Campo vUnCom{"I10a", "vUnCom", T::tcDe10, 0, 21, 1, 1, "Valor Unitário de Comercialização"};
inline constexpr Campo vProd{"I11", "vProd", T::tcDe2, 0, 15, 1, 1, "Valor Total Bruto dos Produtos ou Serviços"};
// Same limits as cEAN, for the unit in which the item is taxed; it may differ from the one it is
// sold in.
inline constexpr Campo cEANTrib{"I12", "cEANTrib", T::tcStr, 0, 14, 1, 1, "Código de Barra do Item Tributação"};
inline constexpr Campo cBarraTrib{"I12a", "cBarraTrib", T::tcStr, 3, 30, 0, 1, "Código de Barras próprio ou de terceiros (Tributação)"};
inline constexpr Campo uTrib{"I13", "uTrib", T::tcStr, 1, 6, 1, 1, "Unidade Tributável"};
// The taxable quantity goes with uTrib and vUnTrib as qCom goes with uCom and vUnCom. Two boxes of
// 12 at 24.00 are also 24 units at 2.00, and both pairs come to 48.00.
inline constexpr Campo qTrib{"I14", "qTrib", T::tcDe4, 0, 15, 1, 1, "Quantidade Tributável"};
inline constexpr Campo vUnTrib{"I14a", "vUnTrib", T::tcDe10, 0, 21, 1, 1, "Valor unitário de Tributação"};
// Freight, insurance, discount and other expenses are optional rows, so an item without them needs
// no zero amounts.
inline constexpr Campo vFrete{"I15", "vFrete", T::tcDe2, 0, 15, 0, 1, "Valor Total do Frete"};
inline constexpr Campo vSeg{"I16", "vSeg", T::tcDe2, 0, 15, 0, 1, "Valor Total do Seguro"};
inline constexpr Campo vDesc{"I17", "vDesc", T::tcDe2, 0, 15, 0, 1, "Valor do desconto"};
inline constexpr Campo vOutro{"I17a", "vOutro", T::tcDe2, 0, 15, 0, 1, "Outras Despesas Acessórias"};
// Required, unlike the amounts just above: every item has to say whether its value enters the
// total of the NF-e.
inline constexpr Campo indTot{"I17b", "indTot", T::tcStr, 1, 1, 1, 1, "Indicador de soma no total da NFe"};
inline constexpr Campo indBemMovelUsado{"I17c", "indBemMovelUsado", T::tcStr, 1, 1, 0, 1, "Indicador de fornecimento de bem móvel usado"};
inline constexpr Campo xPed{"I30", "xPed", T::tcStr, 1, 15, 0, 1, "Pedido"};
// Held as text of up to 6 characters, so an order line written 000010 keeps its zeros.
inline constexpr Campo nItemPed{"I31", "nItemPed", T::tcStr, 1, 6, 0, 1, "Item do Pedido de Compra da DI – adição"};
// 36 characters is the length of a UUID in text form, 32 hexadecimal digits and 4 hyphens.
inline constexpr Campo nFCI{"I70", "nFCI", T::tcStr, 36, 36, 0, 1, "Número de Controle da FCI"};
// Its id belongs to the L range, but the element is a direct child of prod and is therefore listed
// here. Twenty digits exceed a 64-bit integer, whose signed maximum has 19, so the value must stay
// text.
inline constexpr Campo nRECOPI{"L109", "nRECOPI", T::tcStr, 20, 20, 0, 1, "Número do RECOPI"};
// clang-format on
inline constexpr const Campo* todos[] = {&cProd,
                                         &cEAN,
                                         &cBarra,
                                         &xProd,
                                         &NCM,
                                         &NVE,
                                         &CEST,
                                         &indEscala,
                                         &CNPJFab,
                                         &cBenef,
                                         &tpCredPresIBSZFM,
                                         &EXTIPI,
                                         &CFOP,
                                         &uCom,
                                         &qCom,
                                         &vUnCom,
                                         &vProd,
                                         &cEANTrib,
                                         &cBarraTrib,
                                         &uTrib,
                                         &qTrib,
                                         &vUnTrib,
                                         &vFrete,
                                         &vSeg,
                                         &vDesc,
                                         &vOutro,
                                         &indTot,
                                         &indBemMovelUsado,
                                         &xPed,
                                         &nItemPed,
                                         &nFCI,
                                         &nRECOPI};
} // namespace prod

namespace gCred {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo cCredPresumido{"I05h", "cCredPresumido", T::tcStr, 8, 10, 1, 1, "Código de Benefício Fiscal de Crédito Presumido na UF aplicado ao item"};
// Seven digits with four decimals leave three before the point, just enough for 100.0000.
inline constexpr Campo pCredPresumido{"I05i", "pCredPresumido", T::tcDe4, 1, 7, 1, 1, "Percentual do Crédito Presumido"};
inline constexpr Campo vCredPresumido{"I05j", "vCredPresumido", T::tcDe2, 1, 15, 1, 1, "Valor do Crédito Presumido"};
// clang-format on
inline constexpr const Campo* todos[] = {&cCredPresumido, &pCredPresumido, &vCredPresumido};
} // namespace gCred

namespace DI {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo nDI{"I19", "nDI", T::tcStr, 1, 15, 1, 1, "Numero do Documento de Importação DI/DSI/DA"};
// Ten characters is the length of a yyyy-mm-dd date, the form the NF-e uses for dates without a
// time.
inline constexpr Campo dDI{"I20", "dDI", T::tcDat, 10, 10, 1, 1, "Data de registro da DI/DSI/DA"};
inline constexpr Campo xLocDesemb{"I21", "xLocDesemb", T::tcStr, 1, 60, 1, 1, "Local de Desembaraço"};
inline constexpr Campo UFDesemb{"I22", "UFDesemb", T::tcStr, 2, 2, 1, 1, "Sigla da UF onde ocorreu o Desembaraço Aduaneiro"};
inline constexpr Campo dDesemb{"I23", "dDesemb", T::tcDat, 10, 10, 1, 1, "Data do Desembaraço Aduaneiro"};
inline constexpr Campo tpViaTransp{"I23a", "tpViaTransp", T::tcStr, 1, 2, 1, 1, "Via de Transporte Internacional"};
inline constexpr Campo vAFRMM{"I23b", "vAFRMM", T::tcDe2, 0, 15, 0, 1, "Valor da AFRMM"};
inline constexpr Campo tpIntermedio{"I23c", "tpIntermedio", T::tcStr, 1, 1, 1, 1, "Forma de Importação"};
// Both CNPJ and CPF have a minimum occurrence of 0 here, unlike in dest: a direct import has no
// third party to name.
inline constexpr Campo CNPJ{"I23d", "CNPJ", T::tcStr, 14, 14, 0, 1, "CNPJ do adquirente ou do encomendante"};
inline constexpr Campo CPF{"I23d1", "CPF", T::tcStr, 11, 11, 0, 1, "CPF do adquirente ou do encomendante"};
inline constexpr Campo UFTerceiro{"I23e", "UFTerceiro", T::tcStr, 2, 2, 0, 1, "Sigla da UF"};
inline constexpr Campo cExportador{"I24", "cExportador", T::tcStr, 1, 60, 1, 1, "Código do exportador"};
// clang-format on
inline constexpr const Campo* todos[] = {&nDI,     &dDI,         &xLocDesemb, &UFDesemb,
                                         &dDesemb, &tpViaTransp, &vAFRMM,     &tpIntermedio,
                                         &CNPJ,    &CPF,         &UFTerceiro, &cExportador};
} // namespace DI

namespace adi {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo nAdicao{"I26", "nAdicao", T::tcInt, 1, 3, 0, 1, "Numero da Adição"};
inline constexpr Campo nSeqAdic{"I27", "nSeqAdic", T::tcInt, 1, 5, 1, 1, "Numero seqüencial do item dentro da adição"};
inline constexpr Campo cFabricante{"I28", "cFabricante", T::tcStr, 1, 60, 1, 1, "Fabricante"};
inline constexpr Campo vDescDI{"I29", "vDescDI", T::tcDe2, 0, 15, 0, 1, "Valor do desconto do item da DI – adição"};
// Drawback number of an import; detExport has its own nDraw with the same limits and another id,
// I51.
inline constexpr Campo nDraw{"I29a", "nDraw", T::tcStr, 1, 20, 0, 1, "Número do Drawback"};
// clang-format on
inline constexpr const Campo* todos[] = {&nAdicao, &nSeqAdic, &cFabricante, &vDescDI, &nDraw};
} // namespace adi

namespace detExport {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo nDraw{"I51", "nDraw", T::tcStr, 1, 20, 0, 1, "Número do Drawback"};
// clang-format on
inline constexpr const Campo* todos[] = {&nDraw};
} // namespace detExport

namespace exportInd {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo nRE{"I53", "nRE", T::tcStr, 12, 12, 1, 1, "Número do Registro de Exportação"};
// Quantity of the item exported under nRE, in the same four decimals and 15 digits as qCom, so the
// two can be compared without rounding.
inline constexpr Campo qExport{"I55", "qExport", T::tcDe4, 0, 15, 1, 1, "Qtde Exportada"};
// clang-format on
inline constexpr Campo chNFe =
    talvex::dfe::campos::chave::NFe.comId("I54").comDescricao("Chave de acesso das NF-e referenciadas");
// chNFe is built after the other two rows but listed between them, which keeps the ids in order:
// I53, I54, I55.
inline constexpr const Campo* todos[] = {&nRE, &chNFe, &qExport};
} // namespace exportInd

namespace rastro {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo nLote{"I81", "nLote", T::tcStr, 1, 20, 1, 1, "Número do Lote do medicamento"};
// Three decimals here against four in qCom: a lot of 0.1250 becomes 0.125, but 0.1255 cannot be
// held exactly.
inline constexpr Campo qLote{"I82", "qLote", T::tcDe3, 0, 11, 1, 1, "Quantidade de produto no Lote do medicamento"};
inline constexpr Campo dFab{"I83", "dFab", T::tcDat, 10, 10, 1, 1, "Data de fabricação"};
inline constexpr Campo dVal{"I84", "dVal", T::tcDat, 10, 10, 1, 1, "Data de validade"};
inline constexpr Campo cAgreg{"I85", "cAgreg", T::tcStr, 1, 20, 0, 1, "Código de Agregação"};
// clang-format on
inline constexpr const Campo* todos[] = {&nLote, &qLote, &dFab, &dVal, &cAgreg};
} // namespace rastro

namespace veicProd {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo tpOp{"J02", "tpOp", T::tcStr, 1, 1, 1, 1, "Tipo da operação"};
// Exactly 17 characters, the standard length of a vehicle identification number.
inline constexpr Campo chassi{"J03", "chassi", T::tcStr, 17, 17, 1, 1, "Número do chassi"};
inline constexpr Campo cCor{"J04", "cCor", T::tcStr, 1, 4, 1, 1, "Cor do Veículo"};
inline constexpr Campo xCor{"J05", "xCor", T::tcStr, 1, 40, 1, 1, "Descrição da Cor"};
inline constexpr Campo pot{"J06", "pot", T::tcStr, 1, 4, 1, 1, "Potência Motor"};
inline constexpr Campo cilin{"J07", "cilin", T::tcStr, 1, 4, 1, 1, "Cilindradas"};
// Weights are text in this group, so the row brings no rounding to a number of decimals and the
// caller supplies the final form.
inline constexpr Campo pesoL{"J08", "pesoL", T::tcStr, 1, 9, 1, 1, "Peso Líquido (em kg)"};
inline constexpr Campo pesoB{"J09", "pesoB", T::tcStr, 1, 9, 1, 1, "Peso Bruto (em kg)"};
inline constexpr Campo nSerie{"J10", "nSerie", T::tcStr, 1, 9, 1, 1, "Número de série"};
inline constexpr Campo tpComb{"J11", "tpComb", T::tcStr, 1, 2, 1, 1, "Tipo de combustível"};
inline constexpr Campo nMotor{"J12", "nMotor", T::tcStr, 1, 21, 1, 1, "Número de Motor"};
inline constexpr Campo CMT{"J13", "CMT", T::tcStr, 1, 9, 1, 1, "Capacidade Máxima de Tração"};
inline constexpr Campo dist{"J14", "dist", T::tcStr, 1, 4, 1, 1, "Distância entre os eixos"};
inline constexpr Campo anoMod{"J16", "anoMod", T::tcInt, 0, 4, 1, 1, "Ano do Modelo de Fabricação"};
inline constexpr Campo anoFab{"J17", "anoFab", T::tcInt, 0, 4, 1, 1, "Ano de Fabricação"};
inline constexpr Campo tpPint{"J18", "tpPint", T::tcStr, 1, 1, 1, 1, "Tipo de Pintura"};
inline constexpr Campo tpVeic{"J19", "tpVeic", T::tcInt, 1, 2, 1, 1, "Tipo de Veículo"};
inline constexpr Campo espVeic{"J20", "espVeic", T::tcInt, 1, 1, 1, 1, "Espécie de veículo"};
// One character that tells the condition of the identification number; the number itself goes in
// chassi.
inline constexpr Campo VIN{"J21", "VIN", T::tcStr, 1, 1, 1, 1, "Condição do VIN"};
inline constexpr Campo condVeic{"J22", "condVeic", T::tcStr, 1, 1, 1, 1, "Condições do Veículo"};
inline constexpr Campo cMod{"J23", "cMod", T::tcStr, 1, 6, 1, 1, "Modelo do Veículo"};
inline constexpr Campo cCorDENATRAN{"J24", "cCorDENATRAN", T::tcStr, 1, 2, 1, 1, "Código da Cor DENATRAN"};
inline constexpr Campo lota{"J25", "lota", T::tcInt, 1, 3, 1, 1, "Indicador de lotação"};
inline constexpr Campo tpRest{"J26", "tpRest", T::tcInt, 1, 1, 1, 1, "Restrição"};
// clang-format on
inline constexpr const Campo* todos[] = {&tpOp,  &chassi,   &cCor,   &xCor,         &pot,    &cilin,
                                         &pesoL, &pesoB,    &nSerie, &tpComb,       &nMotor, &CMT,
                                         &dist,  &anoMod,   &anoFab, &tpPint,       &tpVeic, &espVeic,
                                         &VIN,   &condVeic, &cMod,   &cCorDENATRAN, &lota,   &tpRest};
} // namespace veicProd

namespace med {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo cProdANVISA{"K01a", "cProdANVISA", T::tcStr, 6, 13, 1, 1, "Código de Produto da ANVISA"};
inline constexpr Campo xMotivoIsencao{"K01b", "xMotivoIsencao", T::tcStr, 1, 255, 0, 1, "Código de Produto da ANVISA"};
inline constexpr Campo nLote{"K02", "nLote", T::tcStr, 1, 20, 1, 1, "Número do Lote do medicamento"};
// Lot rows repeat the limits of rastro (11 digits, three decimals) under K ids, so a change to one
// group does not reach the other.
inline constexpr Campo qLote{"K03", "qLote", T::tcDe3, 0, 11, 1, 1, "Quantidade de produto no Lote do medicamento"};
inline constexpr Campo dFab{"K04", "dFab", T::tcDat, 10, 10, 1, 1, "Data de fabricação"};
inline constexpr Campo dVal{"K05", "dVal", T::tcDat, 10, 10, 1, 1, "Data de validade"};
inline constexpr Campo vPMC{"K06", "vPMC", T::tcDe2, 0, 15, 1, 1, "Preço Máximo ao Consumidor"};
// clang-format on
inline constexpr const Campo* todos[] = {&cProdANVISA, &xMotivoIsencao, &nLote, &qLote, &dFab, &dVal, &vPMC};
} // namespace med

namespace arma {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo tpArma{"L02", "tpArma", T::tcStr, 1, 1, 1, 1, "Indicador do tipo de arma de fogo"};
// Up to 15 characters, where veicProd::nSerie stops at 9: the two are not interchangeable.
inline constexpr Campo nSerie{"L03", "nSerie", T::tcStr, 1, 15, 1, 1, "Número de série"};
inline constexpr Campo nCano{"L04", "nCano", T::tcStr, 1, 15, 1, 1, "Numero de série do cano"};
inline constexpr Campo descr{"L05", "descr", T::tcStr, 1, 256, 1, 1, "Descrição completa"};
// clang-format on
inline constexpr const Campo* todos[] = {&tpArma, &nSerie, &nCano, &descr};
} // namespace arma

namespace comb {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo cProdANP{"L102", "cProdANP", T::tcInt, 9, 9, 1, 1, "Código do produto ANP"};
// Six digits with four decimals leave two before the point, so 99.9999 is the largest value that
// fits and 100.0000 needs a seventh digit.
inline constexpr Campo pMixGN{"L102a", "pMixGN", T::tcDe4, 0, 6, 0, 1, "Percentual de Gás Natural"};
inline constexpr Campo descANP{"LA03", "descANP", T::tcStr, 2, 95, 1, 1, "Descrição do produto conforme ANP"};
// The shares pGLP, pGNn and pGNi allow 100.0000 each. A blend of 60.0000, 25.0000 and 15.0000 adds
// up to 100, but nothing in the rows ties the three together.
inline constexpr Campo pGLP{"LA03a", "pGLP", T::tcDe4, 1, 7, 0, 1, "Percentual do GLP derivado do petróleo no produto GLP"};
inline constexpr Campo pGNn{"LA03b", "pGNn", T::tcDe4, 1, 7, 0, 1, "Percentual de Gás Natural Nacional – GLGNn para o produto GLP"};
inline constexpr Campo pGNi{"LA03c", "pGNi", T::tcDe4, 1, 7, 0, 1, "Percentual de Gás Natural Importado – GLGNi para o produto GLP"};
inline constexpr Campo vPart{"LA03d", "vPart", T::tcDe2, 1, 15, 0, 1, "Valor de partida"};
inline constexpr Campo CODIF{"L103", "CODIF", T::tcEsp, 1, 21, 0, 1, "Código de autorização / registro do CODIF"};
// One digit more than the 15 of qCom, with the same four decimals, so 12 remain before the point.
inline constexpr Campo qTemp{"L104", "qTemp", T::tcDe4, 1, 16, 0, 1, "Quantidade de combustível faturada à temperatura ambiente."};
inline constexpr Campo UFCons{"L120", "UFCons", T::tcStr, 2, 2, 1, 1, "Sigla da UF de consumo"};
inline constexpr Campo pBio{"LA17", "pBio", T::tcDe4, 1, 7, 0, 1, "Percentual do índice de mistura do Biodiesel"};
// clang-format on
inline constexpr const Campo* todos[] = {&cProdANP, &pMixGN, &descANP, &pGLP,   &pGNn, &pGNi,
                                         &vPart,    &CODIF,  &qTemp,   &UFCons, &pBio};
} // namespace comb

namespace CIDE {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo qBCProd{"L106", "qBCProd", T::tcDe4, 1, 16, 1, 1, "BC da CIDE"};
// Reais per unit of qBCProd, not a percentage: 1000.0000 units at 0.1000 give a vCIDE of 100.00.
inline constexpr Campo vAliqProd{"L107", "vAliqProd", T::tcDe4, 1, 15, 1, 1, "Valor da alíquota (em reais)"};
inline constexpr Campo vCIDE{"L108", "vCIDE", T::tcDe2, 1, 15, 1, 1, "Valor da CIDE"};
// clang-format on
inline constexpr const Campo* todos[] = {&qBCProd, &vAliqProd, &vCIDE};
} // namespace CIDE

namespace encerrante {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo nBico{"LA12", "nBico", T::tcInt, 1, 3, 1, 1, "Número de identificação do bico"};
// Optional, while the nozzle and the tank are required, so a reading can be given without naming
// the pump.
inline constexpr Campo nBomba{"LA13", "nBomba", T::tcInt, 1, 3, 0, 1, "Número de identificação da bomba"};
inline constexpr Campo nTanque{"LA14", "nTanque", T::tcInt, 1, 3, 1, 1, "Número de identificação do tanque"};
inline constexpr Campo vEncIni{"LA15", "vEncIni", T::tcDe3, 1, 15, 1, 1, "Valor do Encerrante no início do abastecimento"};
// The volume sold is the difference of the two meter readings: 15230.500 less 15200.250 is 30.250,
// three decimals on both sides.
inline constexpr Campo vEncFin{"LA16", "vEncFin", T::tcDe3, 1, 15, 1, 1, "Valor do Encerrante no final do abastecimento"};
// clang-format on
inline constexpr const Campo* todos[] = {&nBico, &nBomba, &nTanque, &vEncIni, &vEncFin};
} // namespace encerrante

namespace origComb {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo indImport{"LA19", "indImport", T::tcStr, 1, 1, 1, 1, ""};
// The state is its two-digit IBGE number here, 35 for São Paulo, whereas UFCons in comb takes the
// two letters.
inline constexpr Campo cUFOrig{"LA20", "cUFOrig", T::tcInt, 2, 2, 1, 1, ""};
inline constexpr Campo pOrig{"LA21", "pOrig", T::tcDe4, 1, 7, 1, 1, ""};
// clang-format on
inline constexpr const Campo* todos[] = {&indImport, &cUFOrig, &pOrig};
} // namespace origComb

namespace ICMSComb {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo vBCICMS{"L110", "vBCICMS", T::tcDe2, 1, 15, 1, 1, "BC do ICMS"};
inline constexpr Campo vICMS{"L111", "vICMS", T::tcDe2, 1, 15, 1, 1, "Valor do ICMS"};
inline constexpr Campo vBCICMSST{"L112", "vBCICMSST", T::tcDe2, 1, 15, 1, 1, "BC do ICMS ST retido"};
// All four rows of this group have a minimum occurrence of 1, so the ST amounts are expected along
// with the ordinary ones.
inline constexpr Campo vICMSST{"L113", "vICMSST", T::tcDe2, 1, 15, 1, 1, "Valor do ICMS Substituição Tributaria"};
// clang-format on
inline constexpr const Campo* todos[] = {&vBCICMS, &vICMS, &vBCICMSST, &vICMSST};
} // namespace ICMSComb

namespace ICMSInter {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo vBCICMSSTDest{"L115", "vBCICMSSTDest", T::tcDe2, 1, 15, 1, 1, "BC do ICMS ST da UF de destino"};
// Both rows are required once the group exists; the amounts for the state of consumption go in
// ICMSCons instead.
inline constexpr Campo vICMSSTDest{"L116", "vICMSSTDest", T::tcDe2, 1, 15, 1, 1, "Valor do ICMS Substituição Tributaria da UF de Destino"};
// clang-format on
inline constexpr const Campo* todos[] = {&vBCICMSSTDest, &vICMSSTDest};
} // namespace ICMSInter

namespace ICMSCons {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo vBCICMSSTCons{"L118", "vBCICMSSTCons", T::tcDe2, 1, 15, 1, 1, "Valor do ICMS ST da UF de consumo"};
inline constexpr Campo vICMSSTCons{"L119", "vICMSSTCons", T::tcDe2, 1, 15, 1, 1, "Valor do ICMS Substituição Tributaria da UF de Consumo"};
// Repeats the id and limits of comb::UFCons, but is a separate constant: a change has to be made
// in both.
inline constexpr Campo UFCons{"L120", "UFCons", T::tcStr, 2, 2, 1, 1, "Sigla da UF de consumo"};
// clang-format on
inline constexpr const Campo* todos[] = {&vBCICMSSTCons, &vICMSSTCons, &UFCons};
} // namespace ICMSCons

} // namespace talvex::nfe::campos
