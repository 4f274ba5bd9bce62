#pragma once

// Fields of the groups that close infMDFe (seg, prodPred, tot, lacres, autXML, infAdic, infRespTec), of the
// QR-code supplement and of the protocol, described once for the writer and the reader.

#include "fiscal/dfe/campo_layout.h"
#include "fiscal/dfe/campos_protocolo.h"

namespace talvex::mdfe::campos {

using talvex::dfe::Campo;
using T = TRUVeTipoCampo;

namespace infResp {
inline constexpr Campo respSeg{"#120", "respSeg", T::tcStr, 1, 1, 1, 1, "Responsável pelo Seguro"};
// Both documents have a minimum occurrence of 0 here, so a group with respSeg alone satisfies the
// rows.
inline constexpr Campo CNPJ{"#121", "CNPJ", T::tcStr, 14, 14, 0, 1, "CNPJ"};
inline constexpr Campo CPF{"#122", "CPF", T::tcStr, 11, 11, 0, 1, "CPF"};
inline constexpr const Campo* todos[] = {&respSeg, &CNPJ, &CPF};
} // namespace infResp

namespace infSeg {
inline constexpr Campo xSeg{"#130", "xSeg", T::tcStr, 1, 30, 1, 1, "Nome da Seguradora"};
// The minimum length of 0 lets an empty element through, but it also lets through 5 digits. Length
// alone does not prove a complete CNPJ here, as it does in infResp with 14 to 14.
inline constexpr Campo CNPJ{"#131", "CNPJ", T::tcStr, 0, 14, 1, 1, "CNPJ"};
inline constexpr Campo CPF{"#132", "CPF", T::tcStr, 11, 11, 1, 1, "CPF"};
inline constexpr const Campo* todos[] = {&xSeg, &CNPJ};
} // namespace infSeg

namespace seg {
inline constexpr Campo nApol{"#126", "nApol", T::tcStr, 1, 20, 0, 1, "Número da Apólice"};
// The one row here that repeats by itself: its maximum occurrence of 990 is the same figure as
// limiteAverbacoes, so the two have to change together.
inline constexpr Campo nAver{"#127", "nAver", T::tcStr, 1, 40, 0, 990, "Número da Averbação"};
inline constexpr const Campo* todos[] = {&nApol, &nAver};
inline constexpr int limite = 990;
inline constexpr int limiteAverbacoes = 990;
} // namespace seg

namespace prodPred {
// clang-format off
inline constexpr Campo tpCarga{"#136", "tpCarga", T::tcStr, 2, 2, 1, 1, "Tipo de Carga"};
inline constexpr Campo xProd{"#137", "xProd", T::tcStr, 1, 120, 1, 1, "Descrição do Produto ou Serviço"};
// May be missing or present but empty, as both minimums are 0.
inline constexpr Campo cEAN{"#138", "cEAN", T::tcStr, 0, 14, 0, 1, "Código de Barra do Item"};
inline constexpr Campo NCM{"#139", "NCM", T::tcStr, 2, 8, 0, 1, "Código NCM"};
// clang-format on
inline constexpr const Campo* todos[] = {&tpCarga, &xProd, &cEAN, &NCM};
} // namespace prodPred

// infLocalCarrega and infLocalDescarrega: a postal code, or the coordinates.
namespace infLocal {
// Eight digits include leading zeros: the number 1310100 has seven and must appear as 01310100.
inline constexpr Campo CEP{"#141", "CEP", T::tcInt, 8, 8, 1, 1, "CEP"};
inline constexpr Campo latitude{"#142", "latitude", T::tcDe6, 1, 10, 1, 1, "Latitude"};
// One character longer than latitude, since degrees of longitude run to 180 and those of latitude
// only to 90.
inline constexpr Campo longitude{"#143", "longitude", T::tcDe6, 1, 11, 1, 1, "Longitude"};
inline constexpr const Campo* todos[] = {&CEP, &latitude, &longitude};
} // namespace infLocal

namespace tot {
// clang-format off
inline constexpr Campo qCTe{"#069", "qCTe", T::tcInt, 1, 6, 0, 1, "Quantidade total de CTe relacionados no Manifesto"};
// The paper counterparts qCT and qNF stop at four digits, 9999, while the electronic counts take
// six, 999999.
inline constexpr Campo qCT{"#070", "qCT", T::tcInt, 1, 4, 0, 1, "Quantidade total de CT relacionados no Manifesto"};
inline constexpr Campo qNFe{"#071", "qNFe", T::tcInt, 1, 6, 0, 1, "Quantidade total de NFe relacionados no Manifesto"};
inline constexpr Campo qNF{"#072", "qNF", T::tcInt, 1, 4, 0, 1, "Quantidade total de NF relacionados no Manifesto"};
inline constexpr Campo qMDFe{"#073", "qMDFe", T::tcInt, 1, 6, 0, 1, "Quantidade total de NF relacionados no Manifesto"};
inline constexpr Campo vCarga{"#074", "vCarga", T::tcDe2, 1, 15, 1, 1, "Valor do documento"};
// A text of exactly two characters, so a code has to arrive with its leading zero: "01" fits and
// "1" is too short.
inline constexpr Campo cUnid{"#075", "cUnid", T::tcStr, 2, 2, 1, 1, "Código da unidade de medida"};
inline constexpr Campo qCarga{"#076", "qCarga", T::tcDe4, 1, 15, 1, 1, "Peso Bruto Total da Carga / Mercadoria Transportada"};
// clang-format on
inline constexpr const Campo* todos[] = {&qCTe, &qCT, &qNFe, &qNF, &qMDFe, &vCarga, &cUnid, &qCarga};
} // namespace tot

namespace lacres {
// Wider than the seal of the road mode, lacRodo::nLacre, which stops at 20. A seal of 25
// characters fits here and not there.
inline constexpr Campo nLacre{"#060", "nLacre", T::tcStr, 1, 60, 1, 1, "Número dos Lacres"};
inline constexpr const Campo* todos[] = {&nLacre};
inline constexpr int limite = 990;
} // namespace lacres

namespace autXML {
inline constexpr Campo CNPJ{"#305", "CNPJ", T::tcStr, 14, 14, 1, 1, "CNPJ"};
inline constexpr Campo CPF{"#306", "CPF", T::tcStr, 11, 11, 1, 1, "CPF"};
inline constexpr const Campo* todos[] = {&CNPJ, &CPF};
// Counts autXML groups; the maximum of 1 in the rows counts the element inside one group.
inline constexpr int limite = 10;
} // namespace autXML

namespace infAdic {
// clang-format off
inline constexpr Campo infAdFisco{"#308", "infAdFisco", T::tcStr, 1, 2000, 0, 1, "Informações adicionais de interesse do Fisco"};
inline constexpr Campo infCpl{"#309", "infCpl", T::tcStr, 1, 5000, 0, 1, "Informações complementares de interesse do Contribuinte"};
// clang-format on
inline constexpr const Campo* todos[] = {&infAdFisco, &infCpl};
} // namespace infAdic

namespace infRespTec {
// clang-format off
inline constexpr Campo CNPJ{"#311", "CNPJ", T::tcEsp, 14, 14, 1, 1, "CNPJ(MF)"};
inline constexpr Campo xContato{"#312", "xContato", T::tcStr, 2, 60, 1, 1, "Nome da pessoa a ser contatada"};
inline constexpr Campo email{"#313", "email", T::tcStr, 6, 60, 1, 1, "Endereço de E-mail"};
inline constexpr Campo fone{"#314", "fone", T::tcStr, 7, 12, 1, 1, "Telefone"};
// Exactly three digits, so identifier 7 has to appear as 007.
inline constexpr Campo idCSRT{"#315", "idCSRT", T::tcInt, 3, 3, 1, 1, "Identificador do código de segurança do responsável técnico"};
inline constexpr Campo hashCSRT{"#316", "hashCSRT", T::tcStr, 28, 28, 1, 1, "Hash do token do código de segurança do responsável técnico"};
// clang-format on
inline constexpr const Campo* todos[] = {&CNPJ, &xContato, &email, &fone, &idCSRT, &hashCSRT};
} // namespace infRespTec

namespace infSolicNFF {
inline constexpr Campo xSolic{"#317", "xSolic", T::tcStr, 2, 8000, 1, 1, "Solicitação do pedido de emissão da NFF"};
inline constexpr const Campo* todos[] = {&xSolic};
} // namespace infSolicNFF

namespace infMDFeSupl {
// Counted with the CDATA markers around the text.
inline constexpr Campo qrCodMDFe{"#318", "qrCodMDFe", T::tcStr, 50,
                                 1000,   1,           1,        "Texto do QR-Code para consulta"};
// The opening CDATA marker takes 9 characters and the closing one 3, so the bounds of 50 and 1000
// leave 38 to 988 for the text itself.
inline constexpr const Campo* todos[] = {&qrCodMDFe};
} // namespace infMDFeSupl

// The protocol's rows are the frame's, with the manifest's key.
namespace infProt {
using namespace talvex::dfe::campos::infProt;
// Declared beside the using directive, so this name wins over one the frame might bring in under
// the same spelling.
inline constexpr Campo chMDFe{"PR06", "chMDFe", T::tcStr, 44, 44, 1, 1, "Chave de acesso do MDF-e"};
// Apart from chMDFe, these point at the frame's own rows and not at copies, so a change to a
// shared row shows here at once.
inline constexpr const Campo* todos[] = {&tpAmb,  &verAplic, &chMDFe,  &dhRecbto, &nProt,
                                         &digVal, &cStat,    &xMotivo, &cMsg,     &xMsg};
} // namespace infProt

} // namespace talvex::mdfe::campos
