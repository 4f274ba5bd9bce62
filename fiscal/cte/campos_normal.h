/*
 * Declares compile-time rows that describe XML elements: an id, the element name, a value type,
 * two length limits, two occurrence limits and a description. Groups are namespaces, so names such
 * as CNPJ, UF or tpProp can recur with other ids and limits. Where a group has a list, it holds
 * pointers to rows in a set order, and code that walks it sees just the rows listed there. Ids
 * recur too, as #05 does in occ, rodo200 and veicOS, so an id identifies a row only together with
 * its group. A group that borrows a row must stand below the group that owns it.
 */
#pragma once

// Fields of the normal content of a CT-e (infCTeNorm): cargo with its quantities, new vehicles, the global
// and linked services, the modal holder, and the road modal of layouts 3.00 and 4.00 (RNTRC and the
// collection orders).

#include "fiscal/dfe/campo_layout.h"

namespace talvex::cte::campos {

namespace infCarga {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo vCarga{"#253", "vCarga", T::tcDe2, 1, 15, 0, 1, "Valor Total da Carga"};
// The four numbers are minimum and maximum length, then minimum and maximum occurrences: here 1 to
// 60 characters, exactly once. An optional row differs in the third number: xOutCat, with 0 and 1,
// may be absent, but when present it still needs 1 to 30 characters.
inline constexpr Campo proPred{"#254", "proPred", T::tcStr, 1, 60, 1, 1, "Produto Predominante"};
inline constexpr Campo xOutCat{"#255", "xOutCat", T::tcStr, 1, 30, 0, 1, "Outras Caracteristicas da Carga"};
// The id jumps from #255 to #260 because #257 to #259 belong to infQ below. This is a row of its
// own beside vCarga, with the same type and limits, so the declared value and the value for the
// endorsement can differ.
inline constexpr Campo vCargaAverb{"#260", "vCargaAverb", T::tcDe2, 1, 15, 0, 1, "Valor da Carga para efeito de averbação"};
// clang-format on
inline constexpr const Campo* todos[] = {&vCarga, &proPred, &xOutCat, &vCargaAverb};
} // namespace infCarga

namespace infQ {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo cUnid{"#257", "cUnid", T::tcStr, 2, 2, 1, 1, "Código da Unidade de Medida"};
inline constexpr Campo tpMed{"#258", "tpMed", T::tcStr, 1, 20, 1, 1, "Tipo da Medida"};
// Quantities use tcDe4 where money uses tcDe2. A quantity such as 0.1250 needs the extra decimals;
// with two it would be rounded.
inline constexpr Campo qCarga{"#259", "qCarga", T::tcDe4, 1, 15, 1, 1, "Quantidade"};
// clang-format on
inline constexpr const Campo* todos[] = {&cUnid, &tpMed, &qCarga};
} // namespace infQ

namespace veicNovos {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo chassi{"#379", "chassi", T::tcStr, 17, 17, 1, 1, "Chassi do veículo"};
inline constexpr Campo cCor{"#380", "cCor", T::tcStr, 1, 4, 1, 1, "Cor do veículo"};
inline constexpr Campo xCor{"#381", "xCor", T::tcStr, 1, 40, 1, 1, "Descrição da cor"};
inline constexpr Campo cMod{"#382", "cMod", T::tcStr, 1, 6, 1, 1, "Código Marca Modelo"};
inline constexpr Campo vUnit{"#383", "vUnit", T::tcDe2, 1, 15, 1, 1, "Valor Unitário do Veículo"};
inline constexpr Campo vFrete{"#384", "vFrete", T::tcDe2, 1, 15, 1, 1, "Frete Unitário"};
// clang-format on
inline constexpr const Campo* todos[] = {&chassi, &cCor, &xCor, &cMod, &vUnit, &vFrete};
} // namespace veicNovos

namespace infGlobalizado {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// The minimum is 15 characters, not 1, so a short remark of 14 characters is already out of range.
inline constexpr Campo xObs{"#411", "xObs", T::tcStr, 15, 256, 1, 1, "Preencher com informações adicionais"};
inline constexpr const Campo* todos[] = {&xObs};
} // namespace infGlobalizado

namespace infCTeMultimodal {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// An access key has a fixed 44 digits: 2 for the state, 4 for year and month, 14 for the CNPJ, 2
// for the model, 3 for the series, 9 for the number, 1 for the emission type, 8 for the code and 1
// check digit. It is text because a 64-bit integer cannot hold that many digits.
inline constexpr Campo chCTeMultimodal{
    "#414", "chCTeMultimodal", T::tcStr, 44, 44, 1, 1, "Chave de acesso do CT-e Multimodal"};
inline constexpr const Campo* todos[] = {&chCTeMultimodal};
} // namespace infCTeMultimodal

namespace rodo {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// The range 6 to 8 admits both the eight-digit registration and the six-letter word ISENTO.
// rodo200 points to this very row and propRodo derives its own from it, so a change of limits here
// reaches both.
inline constexpr Campo RNTRC{
    "#02", "RNTRC", T::tcStr, 6, 8, 1, 1, "Registro Nacional de Transportadores Rodoviários de Carga"};
inline constexpr const Campo* todos[] = {&RNTRC};
} // namespace rodo

namespace occ {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo serie{"#05", "serie", T::tcStr, 1, 3, 0, 1, "Série da OCC"};
// As a tcInt of at most 6 digits the number ends at 999999. The series above is text, so 001 and 1
// remain different values.
inline constexpr Campo nOcc{"#06", "nOcc", T::tcInt, 1, 6, 1, 1, "Número da Ordem de coleta"};
// Ten characters is the length of a date written as AAAA-MM-DD: 4 + 1 + 2 + 1 + 2.
inline constexpr Campo dEmi{"#07", "dEmi", T::tcDat, 10, 10, 1, 1, "Data de emissão da ordem de coleta"};
// clang-format on
inline constexpr const Campo* todos[] = {&serie, &nOcc, &dEmi};
} // namespace occ

namespace emiOcc {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo CNPJ{"#09", "CNPJ", T::tcStr, 14, 14, 1, 1, "CNPJ"};
inline constexpr Campo cInt{"#10", "cInt", T::tcStr, 1, 10, 0, 1, "Código interno de uso da transportadora"};
inline constexpr Campo IE{"#11", "IE", T::tcStr, 2, 14, 1, 1, "Inscrição Estadual"};
inline constexpr Campo UF{"#12", "UF", T::tcStr, 2, 2, 1, 1, "Sigla da UF"};
inline constexpr Campo fone{"#13", "fone", T::tcStr, 6, 14, 0, 1, "Telefone"};
// clang-format on
inline constexpr const Campo* todos[] = {&CNPJ, &cInt, &IE, &UF, &fone};
} // namespace emiOcc

// The road modal's own data of layout 2.00: forecast, full load, CIOT, toll vouchers, vehicles with their
// owners, seals and drivers.
namespace rodo200 {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo dPrev{"#03", "dPrev", T::tcDat, 10, 10, 1, 1, "Data prevista de entrega"};
inline constexpr Campo lota{"#04", "lota", T::tcStr, 1, 1, 1, 1, "Indicador de lotação"};
// The row is optional but its length is fixed, so the code is either absent or exactly 12
// characters. The list below begins with the address of rodo::RNTRC itself, not a copy, so that
// row keeps its id #02 here.
inline constexpr Campo CIOT{"#05", "CIOT", T::tcStr, 12, 12, 0, 1, "Código Identificador da Operação de Transporte"};
// clang-format on
inline constexpr const Campo* todos[] = {&rodo::RNTRC, &dPrev, &lota, &CIOT};
} // namespace rodo200

namespace valePed {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo CNPJForn{"#17", "CNPJForn", T::tcStr, 14, 14, 1, 1, "CNPJ(MF)"};
inline constexpr Campo nCompra{"#18", "nCompra", T::tcStr, 1, 20, 1, 1, "Número do Comprovante de Compra"};
// Optional, unlike CNPJForn, though both demand the full 14 characters when written.
inline constexpr Campo CNPJPg{"#19", "CNPJPg", T::tcStr, 14, 14, 0, 1, "CNPJ(MF)"};
inline constexpr Campo vValePed{"#20", "vValePed", T::tcDe2, 1, 15, 1, 1, "Valor do Vale-Pedagio"};
// clang-format on
inline constexpr const Campo* todos[] = {&CNPJForn, &nCompra, &CNPJPg, &vValePed};
} // namespace valePed

namespace veic {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo cInt{"#22", "cInt", T::tcStr, 1, 10, 0, 1, "Código interno do Veículo"};
// Text with 9 to 11 characters covers the older nine-digit numbers and the eleven-digit ones, and
// keeps leading zeros that an integer would drop.
inline constexpr Campo RENAVAM{"#23", "RENAVAM", T::tcStr, 9, 11, 1, 1, "RENAVAM"};
inline constexpr Campo placa{"#24", "placa", T::tcStr, 1, 7, 1, 1, "Placa do Veículo"};
inline constexpr Campo tara{"#25", "tara", T::tcInt, 1, 6, 1, 1, "Tara em KG"};
inline constexpr Campo capKG{"#26", "capKG", T::tcInt, 1, 6, 1, 1, "Capacidade em KG"};
// Three digits limit the volume to 999 whole cubic metres, while tara and capKG have six digits
// and reach 999999 kg.
inline constexpr Campo capM3{"#27", "capM3", T::tcInt, 1, 3, 1, 1, "Capacidade em M3"};
inline constexpr Campo tpProp{"#28", "tpProp", T::tcStr, 1, 1, 1, 1, "Tipo de Proprietário"};
inline constexpr Campo tpVeic{"#29", "tpVeic", T::tcStr, 1, 1, 1, 1, "Tipo de Veículo"};
inline constexpr Campo tpRod{"#30", "tpRod", T::tcStr, 2, 2, 1, 1, "Tipo de Rodado"};
inline constexpr Campo tpCar{"#31", "tpCar", T::tcStr, 2, 2, 1, 1, "Tipo de Carroceria"};
inline constexpr Campo UF{"#32", "UF", T::tcStr, 2, 2, 1, 1, "Código IBGE da UF"};
// clang-format on
inline constexpr const Campo* todos[] = {&cInt,   &RENAVAM, &placa, &tara,  &capKG, &capM3,
                                         &tpProp, &tpVeic,  &tpRod, &tpCar, &UF};
} // namespace veic

namespace propRodo {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo CNPJ{"#34", "CNPJ", T::tcStr, 0, 14, 1, 1, "CNPJ"};
// An owner is identified by CNPJ or by CPF. Both rows are marked as required because that holds
// for whichever one is written, not for the pair.
inline constexpr Campo CPF{"#35", "CPF", T::tcStr, 11, 11, 1, 1, "CPF"};
// Takes the limits and description of rodo::RNTRC and replaces the id, so an error or lookup by id
// can tell the owner's registration from the carrier's. Being a separate object, it has its own
// address in the list.
inline constexpr Campo RNTRC = rodo::RNTRC.comId("#36");
inline constexpr Campo xNome{"#37", "xNome", T::tcStr, 2, 60, 1, 1, "Razão social ou Nome"};
inline constexpr Campo UF{"#39", "UF", T::tcStr, 2, 2, 1, 1, "Código IBGE da UF"};
inline constexpr Campo tpProp{"#40", "tpProp", T::tcStr, 1, 1, 1, 1, "Tipo de Proprietário"};
// clang-format on
inline constexpr const Campo* todos[] = {&CNPJ, &CPF, &RNTRC, &xNome, &UF, &tpProp};
} // namespace propRodo

namespace lacRodo {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// One number per group: several seals mean several lacRodo groups, not a repeated element inside
// one.
inline constexpr Campo nLacre{"#42", "nLacre", T::tcStr, 1, 20, 1, 1, "Número dos Lacres"};
inline constexpr const Campo* todos[] = {&nLacre};
} // namespace lacRodo

namespace moto {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo xNome{"#44", "xNome", T::tcStr, 2, 60, 1, 1, "Razão social ou Nome"};
inline constexpr Campo CPF{"#45", "CPF", T::tcStr, 11, 11, 1, 1, "CPF"};
// clang-format on
inline constexpr const Campo* todos[] = {&xNome, &CPF};
} // namespace moto

} // namespace talvex::cte::campos

// The CT-e OS's normal content: the service, the referenced documents, insurance, the cancelled CT-e and the
// GTV-e the service carried.
namespace talvex::cte::campos {

namespace infServico {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
inline constexpr Campo xDescServ{"#02", "xDescServ", T::tcStr, 1, 30, 1, 1, "Descrição do Serviço Prestado"};
inline constexpr Campo qCarga{"#04", "qCarga", T::tcDe4, 1, 15, 1, 1, "Quantidade"};
inline constexpr const Campo* todos[] = {&xDescServ};
} // namespace infServico

namespace infDocRef {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo nDoc{"#06", "nDoc", T::tcStr, 1, 20, 1, 1, "Número do documento"};
inline constexpr Campo serie{"#07", "serie", T::tcStr, 1, 3, 0, 1, "Série do documento"};
inline constexpr Campo subserie{"#08", "subserie", T::tcStr, 1, 3, 0, 1, "Subsérie do documento"};
inline constexpr Campo dEmi{"#09", "dEmi", T::tcDat, 10, 10, 1, 1, "Data de emissão"};
inline constexpr Campo vDoc{"#10", "vDoc", T::tcDe2, 1, 15, 0, 1, "Valor do documento"};
// The key stands in place of the number, series and date of a paper document. Its required mark,
// like that of nDoc and dEmi, applies within the chosen form, so a walk over the list must not
// expect all six elements together.
inline constexpr Campo chBPe{"#11", "chBPe", T::tcStr, 44, 44, 1, 1, "Chave de acesso do BP-e"};
// clang-format on
inline constexpr const Campo* todos[] = {&nDoc, &serie, &subserie, &dEmi, &vDoc, &chBPe};
} // namespace infDocRef

namespace seg {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo respSeg{"#13", "respSeg", T::tcStr, 1, 1, 1, 1, "Responsável pelo seguro"};
inline constexpr Campo xSeg{"#14", "xSeg", T::tcStr, 1, 30, 0, 1, "Nome da Seguradora"};
inline constexpr Campo nApol{"#15", "nApol", T::tcStr, 1, 20, 0, 1, "Número da Apólice"};
// The CT-e's insurance stood in its normal content up to layout 2.00, with the endorsement and the value.
inline constexpr Campo nAver{"#364", "nAver", T::tcStr, 1, 20, 0, 1, "Número da Averbação"};
// Shares its name with infCarga::vCarga but is another row, #365 against #253. Unqualified use
// inside this namespace picks this one.
inline constexpr Campo vCarga{"#365", "vCarga", T::tcDe2, 1, 15, 0, 1, "Valor da mercadoria para efeito de averbação"};
// clang-format on
inline constexpr const Campo* todos[] = {&respSeg, &xSeg, &nApol};
inline constexpr const Campo* v200[] = {&respSeg, &xSeg, &nApol, &nAver, &vCarga};
} // namespace seg

// Dangerous goods in the normal content, layout 2.00 (later layouts moved them to the air modal).
namespace peri {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo nONU{"#370", "nONU", T::tcStr, 1, 4, 1, 1, "Número ONU/UN"};
inline constexpr Campo xNomeAE{"#371", "xNomeAE", T::tcStr, 1, 150, 1, 1, "Nome apropriado para embarque do produto"};
inline constexpr Campo xClaRisco{"#372", "xClaRisco", T::tcStr, 1, 40, 1, 1, "Classe e Risco secundário"};
inline constexpr Campo grEmb{"#373", "grEmb", T::tcStr, 1, 6, 0, 1, "Grupo de Embalagem"};
// The total is text of up to 20 characters, not a decimal type, so it can hold a unit beside the
// number.
inline constexpr Campo qTotProd{"#374", "qTotProd", T::tcStr, 1, 20, 1, 1, "Quantidade total por produto"};
inline constexpr Campo qVolTipo{"#375", "qVolTipo", T::tcStr, 1, 60, 0, 1, "Quantidade e tipo de volumes"};
inline constexpr Campo pontoFulgor{"#376", "pontoFulgor", T::tcStr, 1, 6, 0, 1, "Ponto de Fulgor"};
// clang-format on
inline constexpr const Campo* todos[] = {&nONU,     &xNomeAE,  &xClaRisco,  &grEmb,
                                         &qTotProd, &qVolTipo, &pontoFulgor};
} // namespace peri

namespace normOS {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// The group has no list, so this row is used by name. It is optional, but a key that is present
// must have all 44 characters.
inline constexpr Campo refCTeCanc{
    "#18", "refCTeCanc", T::tcStr, 44, 44, 0, 1, "Chave de acesso do CT-e Cancelado"};
} // namespace normOS

namespace infGTVe {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// The element is called chCTe although it carries the key of a GTV-e; the string is the XML name
// and cannot follow the description.
inline constexpr Campo chCTe{"#20", "chCTe", T::tcStr, 44, 44, 1, 1, "Chave de acesso da GTV-e"};
inline constexpr const Campo* todos[] = {&chCTe};
} // namespace infGTVe

namespace compGTVe {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo tpComp{"#22", "tpComp", T::tcStr, 1, 1, 1, 1, "Tipo do Componente"};
inline constexpr Campo vComp{"#23", "vComp", T::tcDe2, 1, 15, 1, 1, "Valor do componente"};
// The zero minimum lets an empty name fit as well as an absent one; the upper limit is 15
// characters.
inline constexpr Campo xComp{"#24", "xComp", T::tcStr, 0, 15, 0, 1, "Nome do componente"};
// clang-format on
inline constexpr const Campo* todos[] = {&tpComp, &vComp, &xComp};
} // namespace compGTVe

} // namespace talvex::cte::campos

// The road modal of the CT-e OS: the charter authorisation or state registry, the vehicle with its owner, the
// charter.
namespace talvex::cte::campos {

namespace rodoOS {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo TAF{"#02", "TAF", T::tcStr, 12, 12, 1, 1, "Termo de Autorização de Fretamento"};
// TAF and this number are alternatives of fixed length, 12 and 25 characters, so the required mark
// holds for the one that is written.
inline constexpr Campo NroRegEstadual{"#03", "NroRegEstadual", T::tcStr, 25, 25, 1, 1, "Número do Registro Estadual"};
// clang-format on
inline constexpr const Campo* todos[] = {&TAF, &NroRegEstadual};
} // namespace rodoOS

namespace veicOS {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo placa{"#05", "placa", T::tcStr, 6, 7, 1, 1, "Placa do Veículo"};
inline constexpr Campo RENAVAM{"#06", "RENAVAM", T::tcStr, 9, 11, 0, 1, "RENAVAM do veículo"};
// Its id #17 lies beyond the owner's rows #08 to #15 in propOS, since the owner group sits between
// RENAVAM and UF in the vehicle. The list below holds only the vehicle's own rows and does not
// show that gap.
inline constexpr Campo UF{"#17", "UF", T::tcStr, 2, 2, 0, 1, "UF em que o veículo está licenciado"};
// clang-format on
inline constexpr const Campo* todos[] = {&placa, &RENAVAM, &UF};
} // namespace veicOS

namespace propOS {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo CPF{"#08", "CPF", T::tcStr, 11, 11, 1, 1, "CPF do proprietário"};
// The minimum is 0 while the row is required, so an empty element is within the limits. The CPF
// above has no such room: it takes exactly 11 characters.
inline constexpr Campo CNPJ{"#09", "CNPJ", T::tcStr, 0, 14, 1, 1, "CNPJ do proprietário"};
// This row and the next derive from rodoOS with new ids, so the fixed lengths of 12 and 25 are
// kept in one place and rodoOS has to be declared first.
inline constexpr Campo TAF = rodoOS::TAF.comId("#10");
inline constexpr Campo NroRegEstadual = rodoOS::NroRegEstadual.comId("#11");
inline constexpr Campo xNome{"#12", "xNome", T::tcStr, 2, 60, 1, 1, "Nome do proprietário"};
inline constexpr Campo IE{"#13", "IE", T::tcStr, 0, 14, 1, 1, "Inscrição Estadual"};
inline constexpr Campo UF{"#14", "UF", T::tcStr, 2, 2, 1, 1, "UF do proprietário"};
inline constexpr Campo tpProp{"#15", "tpProp", T::tcStr, 1, 1, 1, 1, "Tipo Proprietário"};
// clang-format on
inline constexpr const Campo* todos[] = {&CPF, &CNPJ, &TAF, &NroRegEstadual, &xNome, &IE, &UF, &tpProp};
} // namespace propOS

namespace infFretamento {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo tpFretamento{"#19", "tpFretamento", T::tcStr, 1, 1, 1, 1, "Tipo Fretamento"};
// Exactly 25 characters is a date and time with its zone offset, as in AAAA-MM-DDThh:mm:ss-03:00:
// 10 + 1 + 8 + 6. Without the offset the text has only 19 and falls short. The type is tcStr,
// unlike the tcDat of the plain dates.
inline constexpr Campo dhViagem{"#20", "dhViagem", T::tcStr, 25, 25, 0, 1, "Data e hora da viagem"};
// clang-format on
inline constexpr const Campo* todos[] = {&tpFretamento, &dhViagem};
} // namespace infFretamento

} // namespace talvex::cte::campos
