#pragma once

// Fields of the documents by unloading municipality (infDoc and everything below it), described once for
// the writer and the reader.

#include "fiscal/dfe/campo_layout.h"

namespace talvex::mdfe::campos {

using talvex::dfe::Campo;
using T = TRUVeTipoCampo;

namespace infMunDescarga {
// The numbers are the smallest and largest size, then the fewest and most occurrences. Here 7, 7,
// 1, 1 means exactly seven digits, present once.
inline constexpr Campo cMunDescarga{"#046", "cMunDescarga", T::tcInt, 7, 7, 1, 1, "Código IBGE do município"};
inline constexpr Campo xMunDescarga{"#046", "xMunDescarga", T::tcStr, 2, 60, 1, 1, "Nome do município"};
// The table's length comes from its initialiser. A descriptor added above but not listed here
// stays usable by name, yet code that walks the table will not see it.
inline constexpr const Campo* todos[] = {&cMunDescarga, &xMunDescarga};
// Applies to the municipality group itself; the two limits below apply to each document list
// inside it.
inline constexpr int limite = 1000;
inline constexpr int limiteEletronicos = 20000; // infCTe, infNFe, infMDFeTransp
inline constexpr int limitePapel = 10000;       // infCT, infNF
} // namespace infMunDescarga

namespace infCTe {
// clang-format off
inline constexpr Campo chCTe{"#049", "chCTe", T::tcEsp, 44, 44, 1, 1, "Chave de acesso do CT-e referenciado"};
// Optional, since the fewest occurrences is 0, but 36 characters exactly when present.
inline constexpr Campo SegCodBarra{"#050", "SegCodBarra", T::tcStr, 36, 36, 0, 1, "Segundo código de barras"};
// Has the same "#050" as SegCodBarra, so that first text does not identify a field even within one
// group; the tag does.
inline constexpr Campo indReentrega{"#050", "indReentrega", T::tcStr, 1, 1, 0, 1, "Indicador de reentrega"};
// The first text is a bare "#" and the description is empty, which leaves the tag as the only text
// that tells this field apart.
inline constexpr Campo indPrestacaoParcial{"#", "indPrestacaoParcial", T::tcStr, 1, 1, 0, 1, ""};
// clang-format on
inline constexpr const Campo* todos[] = {&chCTe, &SegCodBarra, &indReentrega, &indPrestacaoParcial};
} // namespace infCTe

namespace infEntregaParcial {
inline constexpr Campo qtdTotal{"#97", "qtdTotal", T::tcDe4, 1, 15, 1, 1, "Quantidade Total"};
inline constexpr Campo qtdParcial{"#98", "qtdParcial", T::tcDe4, 1, 15, 1, 1, "Quantidade Parcial"};
inline constexpr const Campo* todos[] = {&qtdTotal, &qtdParcial};
} // namespace infEntregaParcial

namespace infNFePrestParcial {
// Same tag and size as infNFe::chNFe, but typed tcStr instead of tcEsp, so the two descriptors are
// not interchangeable.
inline constexpr Campo chNFe{"#060", "chNFe", T::tcStr, 44, 44, 1, 1, "Chave do DFe"};
inline constexpr const Campo* todos[] = {&chNFe};
inline constexpr int limite = 990;
} // namespace infNFePrestParcial

namespace infCT {
// clang-format off
inline constexpr Campo nCT{"#052", "nCT", T::tcStr, 1, 20, 1, 1, "Número do CT"};
inline constexpr Campo serie{"#053", "serie", T::tcInt, 1, 3, 1, 1, "Série do Documento Fiscal"};
inline constexpr Campo subser{"#054", "subser", T::tcInt, 1, 2, 1, 1, "Subsérie do CT"};
// Fixed at 10 characters: four for the year, two each for month and day, and two separators.
inline constexpr Campo dEmi{"#055", "dEmi", T::tcDat, 10, 10, 1, 1, "Data de emissão"};
inline constexpr Campo vCarga{"#056", "vCarga", T::tcDe2, 1, 15, 1, 1, "Valor do documento"};
// clang-format on
inline constexpr const Campo* todos[] = {&nCT, &serie, &subser, &dEmi, &vCarga};
} // namespace infCT

namespace infNFe {
// clang-format off
inline constexpr Campo chNFe{"#049", "chNFe", T::tcEsp, 44, 44, 1, 1, "Chave de acesso das NF-e referenciadas"};
// A copy made at compile time: a change to the infCTe descriptor reaches this one too, but the two
// have different addresses, so compare tags and not pointers. infCTe must stay declared above.
inline constexpr Campo SegCodBarra = infCTe::SegCodBarra;
inline constexpr Campo indReentrega = infCTe::indReentrega;
// clang-format on
inline constexpr const Campo* todos[] = {&chNFe, &SegCodBarra, &indReentrega};
} // namespace infNFe

namespace infNF {
// clang-format off
inline constexpr Campo CNPJ{"#061", "CNPJ", T::tcStr, 14, 14, 1, 1, "CNPJ(MF)"};
inline constexpr Campo UF{"#062", "UF", T::tcStr, 2, 2, 1, 1, "Sigla da UF"};
// Text of up to 20 characters, unlike serie below, which is an integer of at most three digits.
inline constexpr Campo nNF{"#063", "nNF", T::tcStr, 1, 20, 1, 1, "Numero do Documento Fiscal"};
inline constexpr Campo serie{"#064", "serie", T::tcInt, 1, 3, 1, 1, "Série do Documento Fiscal"};
inline constexpr Campo dEmi{"#065", "dEmi", T::tcDat, 10, 10, 1, 1, "Data de emissão"};
inline constexpr Campo vNF{"#066", "vNF", T::tcDe2, 1, 15, 1, 1, "Valor do documento"};
// The one optional field of this group; when present it takes from 2 to 9 digits.
inline constexpr Campo PIN{"#067", "PIN", T::tcInt, 2, 9, 0, 1, "PIN SUFRAMA"};
// clang-format on
inline constexpr const Campo* todos[] = {&CNPJ, &UF, &nNF, &serie, &dEmi, &vNF, &PIN};
} // namespace infNF

namespace infMDFeTransp {
// clang-format off
inline constexpr Campo chMDFe{"#049", "chMDFe", T::tcEsp, 44, 44, 1, 1, "Chave de acesso das NF-e referenciadas"};
// Taken from infCTe as in infNFe, but this group has no SegCodBarra.
inline constexpr Campo indReentrega = infCTe::indReentrega;
// clang-format on
inline constexpr const Campo* todos[] = {&chMDFe, &indReentrega};
} // namespace infMDFeTransp

namespace infUnidTransp {
// clang-format off
inline constexpr Campo tpUnidTransp{"#052", "tpUnidTransp", T::tcStr, 1, 1, 1, 1, "Tipo de Unidade de Transporte"};
inline constexpr Campo idUnidTransp{"#053", "idUnidTransp", T::tcStr, 1, 20, 1, 1, "Identificação da Unidade de Transporte"};
inline constexpr Campo qtdRat{"#062", "qtdRat", T::tcDe2, 1, 5, 0, 1, "Quantidade Rateada"};
// clang-format on
inline constexpr const Campo* todos[] = {&tpUnidTransp, &idUnidTransp, &qtdRat};
inline constexpr int limite = 990;
} // namespace infUnidTransp

namespace lacUnidTransp {
// Matches lacUnidCarga::nLacre except for the first text, "#055" here and "#060" there, so each
// seal group keeps its own descriptor.
inline constexpr Campo nLacre{"#055", "nLacre", T::tcStr, 1, 20, 1, 1, "Número dos Lacres"};
inline constexpr const Campo* todos[] = {&nLacre};
inline constexpr int limite = 990;
} // namespace lacUnidTransp

namespace infUnidCarga {
// clang-format off
inline constexpr Campo tpUnidCarga{"#057", "tpUnidCarga", T::tcStr, 1, 1, 1, 1, "Tipo de Unidade de Carga"};
inline constexpr Campo idUnidCarga{"#058", "idUnidCarga", T::tcStr, 1, 20, 1, 1, "Identificação da Unidade de Carga"};
// Required on a cargo unit (a 0 is written), optional on a transport unit.
inline constexpr Campo qtdRat{"#061", "qtdRat", T::tcDe2, 1, 5, 1, 1, "Quantidade Rateada"};
// clang-format on
inline constexpr const Campo* todos[] = {&tpUnidCarga, &idUnidCarga, &qtdRat};
inline constexpr int limite = 990;
} // namespace infUnidCarga

namespace lacUnidCarga {
inline constexpr Campo nLacre{"#060", "nLacre", T::tcStr, 1, 20, 1, 1, "Número dos Lacres"};
inline constexpr const Campo* todos[] = {&nLacre};
inline constexpr int limite = 990;
} // namespace lacUnidCarga

namespace peri {
// clang-format off
inline constexpr Campo nONU{"#90", "nONU", T::tcStr, 2, 4, 1, 1, "Número ONU/UN"};
inline constexpr Campo xNomeAE{"#91", "xNomeAE", T::tcStr, 1, 150, 0, 1, "Nome apropriado para embarque do produto"};
inline constexpr Campo xClaRisco{"#92", "xClaRisco", T::tcStr, 1, 40, 0, 1, "Classe e Risco secundário"};
inline constexpr Campo grEmb{"#93", "grEmb", T::tcStr, 1, 6, 0, 1, "Grupo de Embalagem"};
// Typed as text although it holds a quantity, so it does not share the tcDe2 type of the qtdRat
// fields.
inline constexpr Campo qTotProd{"#94", "qTotProd", T::tcStr, 1, 20, 1, 1, "Quantidade total por produto"};
inline constexpr Campo qVolTipo{"#95", "qVolTipo", T::tcStr, 1, 60, 0, 1, "Quantidade e tipo de volumes"};
// clang-format on
inline constexpr const Campo* todos[] = {&nONU, &xNomeAE, &xClaRisco, &grEmb, &qTotProd, &qVolTipo};
inline constexpr int limite = 990;
} // namespace peri

} // namespace talvex::mdfe::campos
