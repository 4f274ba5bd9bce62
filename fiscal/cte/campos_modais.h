/*
 * Compile-time tables describe the elements of the air, water, rail, pipeline and multimodal
 * groups. The lists are not split by layout: rows that exist only in 2.00 stand beside the current
 * ones, so code that walks a list has to skip what its layout lacks. A list also joins fields that
 * nested groups separate in the document, and the gaps in the ids show where. Ids start again in
 * each modal, so a number such as #02 means nothing without its group.
 */
#pragma once

// Fields of the modal groups other than road: air (aereo with its cargo nature, tariff and dangerous goods),
// water (aquav with barges, containers, their seals and documents), rail (ferrov with mutual traffic, the
// railways involved and their address, and the wagons of layout 2.00), pipeline (duto) and multimodal.
// Each stands in its own modal schema.

#include "fiscal/dfe/campo_layout.h"

namespace talvex::cte::campos {

namespace aereo {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo nMinu{"#02", "nMinu", T::tcInt, 9, 9, 0, 1, "Número da Minuta"};
// Eleven characters hold an air waybill number: three of airline prefix and eight of serial number
// with check digit. It is text, so a prefix beginning with zero stays whole.
inline constexpr Campo nOCA{"#03", "nOCA", T::tcStr, 11, 11, 0, 1, "Número Operacional do Conhecimento Aéreo"};
// The one required row of this list; the others may all be absent.
inline constexpr Campo dPrevAereo{"#04", "dPrevAereo", T::tcDat, 10, 10, 1, 1, "Data prevista de entrega"};
// Layout 2.00 only.
inline constexpr Campo xLAgEmi{"#05", "xLAgEmi", T::tcStr, 1, 20, 0, 1, "Identificação do Emissor"};
inline constexpr Campo IdT{"#06", "IdT", T::tcStr, 1, 14, 0, 1, "Identificação Interna do Tomador"};
// clang-format on
inline constexpr const Campo* todos[] = {&nMinu, &nOCA, &dPrevAereo, &xLAgEmi, &IdT};
} // namespace aereo

namespace natCarga {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo xDime{"#12", "xDime", T::tcStr, 5, 14, 0, 1, "Dimensão"};
// The only row here that may repeat within its group, from no occurrence up to 999. Code that
// handles one value for each row needs a loop for it.
inline constexpr Campo cInfManu{"#13", "cInfManu", T::tcStr, 2, 2, 0, 999, "Informações de Manuseio"};
// Layout 2.00 only.
inline constexpr Campo cIMP{"#14", "cIMP", T::tcStr, 3, 3, 1, 1, "Carga Especial"};
// clang-format on
inline constexpr const Campo* todos[] = {&xDime, &cInfManu, &cIMP};
} // namespace natCarga

namespace tarifa {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo CL{"#08", "CL", T::tcStr, 1, 1, 1, 1, "Classe"};
// Optional between two required rows, so nothing may be written in its place when there is no
// tariff code.
inline constexpr Campo cTar{"#09", "cTar", T::tcStr, 1, 4, 0, 1, "Código da Tarifa"};
// duto has a row with the same tag but type tcDe6, so the two are declared apart and must not be
// merged.
inline constexpr Campo vTar{"#10", "vTar", T::tcDe2, 1, 15, 1, 1, "Valor da Tarifa"};
// clang-format on
inline constexpr const Campo* todos[] = {&CL, &cTar, &vTar};
} // namespace tarifa

// Dangerous goods of the air modal (layouts 3.00 and 4.00).
namespace periAereo {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo nONU{"#13", "nONU", T::tcStr, 2, 4, 1, 1, "Número ONU/UN"};
// The quantities of this group are text of up to 20 characters, so no numeric type governs them
// and the supplier of the value decides the format.
inline constexpr Campo qTotEmb{"#14", "qTotEmb", T::tcStr, 1, 20, 1, 1, "Quantidade Total de Embalagens"};
// The id skips #15, where a nested group opens that holds this quantity and its unit. Writing the
// list flat would put both at the wrong level.
inline constexpr Campo qTotProd{"#16", "qTotProd", T::tcStr, 1, 20, 1, 1, "Quantidade total por produto"};
// States the unit of qTotProd, not of qTotEmb, so it has to change together with the product
// total.
inline constexpr Campo uniAP{"#17", "uniAP", T::tcStr, 1, 1, 1, 1, "Unidade de Medida"};
// clang-format on
inline constexpr const Campo* todos[] = {&nONU, &qTotEmb, &qTotProd, &uniAP};
} // namespace periAereo

namespace aquav {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo vPrest{"#02", "vPrest", T::tcDe2, 1, 15, 1, 1, "Valor da prestação BC do AFRMM"};
// Required even when no charge is due, in which case zero has to be written.
inline constexpr Campo vAFRMM{"#03", "vAFRMM", T::tcDe2, 1, 15, 1, 1, "Valor da AFRMM"};
// Layout 2.00 only.
inline constexpr Campo nBooking{"#04", "nBooking", T::tcStr, 1, 10, 0, 1, "Número do Booking"};
// Optional and of the same kind as nBooking, with up to ten characters. xNavio after it is
// required.
inline constexpr Campo nCtrl{"#05", "nCtrl", T::tcStr, 1, 10, 0, 1, "Número de Controle"};
inline constexpr Campo xNavio{"#06", "xNavio", T::tcStr, 1, 60, 1, 1, "Identificação do Navio"};
// The id jumps from #06 to #09 because the barges, whose name is #08, stand between ship and
// voyage. They must be written after xNavio and before this row.
inline constexpr Campo nViag{"#09", "nViag", T::tcStr, 1, 10, 0, 1, "Número da Viagem"};
inline constexpr Campo direc{"#10", "direc", T::tcStr, 1, 1, 1, 1, "Direção"};
// Layout 2.00 only.
inline constexpr Campo prtEmb{"#11", "prtEmb", T::tcStr, 1, 60, 0, 1, "Porto de Embarque"};
// Embarkation, transshipment and destination ports are independent options, so a direct voyage
// simply omits this one.
inline constexpr Campo prtTrans{"#12", "prtTrans", T::tcStr, 1, 60, 0, 1, "Porto de Transbordo"};
inline constexpr Campo prtDest{"#13", "prtDest", T::tcStr, 1, 60, 0, 1, "Porto de Destino"};
// After this row come the containers, with ids from #17, and only then tpNav with #28. For layout
// 2.00 the list order does not hold: tpNav goes before irin and is not optional.
inline constexpr Campo irin{"#15", "irin", T::tcStr, 1, 10, 1, 1, "Irin do navio sempre deverá ser informado"};
// Last from layout 3.00 on; layout 2.00 puts it before irin, required.
inline constexpr Campo tpNav{"#28", "tpNav", T::tcStr, 1, 1, 0, 1, "Tipo de Navegação"};
// clang-format on
inline constexpr const Campo* todos[] = {&vPrest, &vAFRMM, &nBooking, &nCtrl,   &xNavio, &nViag,
                                         &direc,  &prtEmb, &prtTrans, &prtDest, &irin,   &tpNav};
} // namespace aquav

namespace balsa {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// One name for each balsa group. Several barges repeat the group, not the element.
inline constexpr Campo xBalsa{"#08", "xBalsa", T::tcStr, 1, 60, 1, 1, "Identificador da Balsa"};
inline constexpr const Campo* todos[] = {&xBalsa};
} // namespace balsa

namespace detCont {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// Opens the container. Its seals (#19) and documents (#22 to #27) are nested in it and follow the
// number, which has to come first.
inline constexpr Campo nCont{"#17", "nCont", T::tcStr, 1, 20, 1, 1, "Identificação do Container"};
inline constexpr const Campo* todos[] = {&nCont};
} // namespace detCont

namespace lacreCont {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// One seal for each lacreCont, so a container with three seals has three groups.
inline constexpr Campo nLacre{"#19", "nLacre", T::tcStr, 1, 20, 1, 1, "Número dos Lacres"};
inline constexpr const Campo* todos[] = {&nLacre};
} // namespace lacreCont

namespace infNFAquav {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo serie{"#22", "serie", T::tcStr, 1, 3, 1, 1, "Série do Documento Fiscal"};
// Text, unlike nCT of ide, so the invoice number can hold up to 20 characters and is not limited
// to digits.
inline constexpr Campo nDoc{"#23", "nDoc", T::tcStr, 1, 20, 1, 1, "Número da Nota Fiscal"};
// Also the base of infNFeAquav::unidRat, so a change of type, length or obligation here affects
// both kinds of document.
inline constexpr Campo unidRat{"#24", "unidRat", T::tcDe2, 1, 5, 0, 1, "Quantidade Rateada"};
// clang-format on
inline constexpr const Campo* todos[] = {&serie, &nDoc, &unidRat};
} // namespace infNFAquav

namespace infNFeAquav {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo chave{"#26", "chave", T::tcStr, 44, 44, 1, 1, "Chave de acesso das NF-e referenciadas"};
inline constexpr Campo unidRat = infNFAquav::unidRat.comId("#27");
// clang-format on
inline constexpr const Campo* todos[] = {&chave, &unidRat};
} // namespace infNFeAquav

namespace ferrov {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo tpTraf{"#02", "tpTraf", T::tcStr, 1, 1, 1, 1, "Tipo de Tráfego"};
// The name also exists as a namespace in the complement tables. The scopes differ, so both can
// coexist, but qualify the name when using it from outside.
inline constexpr Campo fluxo{"#22", "fluxo", T::tcStr, 1, 10, 1, 1, "Fluxo Ferroviário"};
// Layout 2.00 only.
inline constexpr Campo idTrem{"#07", "idTrem", T::tcStr, 1, 7, 0, 1, "Identificação do Trem"};
// trafMut has a vFrete as well, required and with id #06. This one is optional and belongs
// directly to the rail group, so take the row from the group being written.
inline constexpr Campo vFrete{"#08", "vFrete", T::tcDe2, 1, 15, 0, 1, "Valor Total do Frete"};
// clang-format on
inline constexpr const Campo* todos[] = {&tpTraf, &fluxo, &idTrem, &vFrete};
} // namespace ferrov

namespace trafMut {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo respFat{"#04", "respFat", T::tcStr, 1, 1, 1, 1, "Responsável pelo Faturamento"};
// Required only inside trafMut. The whole group is left out when there is no mutual traffic.
inline constexpr Campo ferrEmi{"#05", "ferrEmi", T::tcStr, 1, 1, 1, 1, "Ferrovia Emitente do CTe"};
inline constexpr Campo vFrete{"#06", "vFrete", T::tcDe2, 1, 15, 1, 1, "Valor Total do Frete"};
// Optional: it refers to the CT-e issued by the railway of origin, so it applies only when such a
// document exists.
inline constexpr Campo chCTeFerroOrigem{"#07", "chCTeFerroOrigem", T::tcStr, 44, 44, 0, 1, "Chave do DFe"};
// clang-format on
inline constexpr const Campo* todos[] = {&respFat, &ferrEmi, &vFrete, &chCTeFerroOrigem};
} // namespace trafMut

namespace ferroEnv {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo CNPJ{"#10", "CNPJ", T::tcStr, 14, 14, 1, 1, "CNPJ(MF)"};
// The railway's own internal code, which may be missing; the CNPJ before it is what identifies the
// company.
inline constexpr Campo cInt{"#11", "cInt", T::tcStr, 1, 10, 0, 1, "Código interno da Ferrovia envolvida"};
inline constexpr Campo IE{"#12", "IE", T::tcStr, 2, 14, 0, 1, "Inscrição Estadual"};
inline constexpr Campo xNome{"#13", "xNome", T::tcStr, 2, 60, 1, 1, "Razão social ou Nome"};
// clang-format on
inline constexpr const Campo* todos[] = {&CNPJ, &cInt, &IE, &xNome};
} // namespace ferroEnv

namespace enderFerro {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo xLgr{"C05", "xLgr", T::tcStr, 2, 255, 1, 1, "Logradouro"};
// Optional in this address, so an address without a number is accepted.
inline constexpr Campo nro{"C06", "nro", T::tcStr, 1, 60, 0, 1, "Número do Logradouro"};
inline constexpr Campo xCpl{"C07", "xCpl", T::tcStr, 1, 60, 0, 1, "Complemento"};
inline constexpr Campo xBairro{"C08", "xBairro", T::tcStr, 2, 60, 0, 1, "Bairro"};
inline constexpr Campo cMun{"C09", "cMun", T::tcInt, 7, 7, 1, 1, "Código IBGE do município"};
inline constexpr Campo xMun{"C10", "xMun", T::tcStr, 2, 60, 1, 1, "Nome do município"};
// Stands before UF in the list although its id C12 is the higher one: the list gives the order of
// writing, the id does not. As an integer a postal code loses its leading zero, so 1000000 needs
// to become 01000000 to reach eight characters.
inline constexpr Campo CEP{"C12", "CEP", T::tcInt, 8, 8, 1, 1, "CEP"};
inline constexpr Campo UF{"C11", "UF", T::tcStr, 2, 2, 1, 1, "Sigla da UF"};
// clang-format on
inline constexpr const Campo* todos[] = {&xLgr, &nro, &xCpl, &xBairro, &cMun, &xMun, &CEP, &UF};
} // namespace enderFerro

// Wagons, layout 2.00 only.
namespace detVag {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo nVag{"#24", "nVag", T::tcInt, 8, 8, 1, 1, "Identificação do vagão"};
// Capacity and wagon type may be missing, while the two weights below are required.
inline constexpr Campo cap{"#25", "cap", T::tcDe2, 1, 5, 0, 1, "Capacidade em Toneladas"};
inline constexpr Campo tpVag{"#26", "tpVag", T::tcStr, 3, 3, 0, 1, "Tipo de Vagão"};
inline constexpr Campo pesoR{"#27", "pesoR", T::tcDe2, 1, 5, 1, 1, "Peso Real em Toneladas"};
// The weight used for the freight, which can differ from the real one: a wagon with 48.50 t may be
// charged for a minimum of 60.00 t. Both are in tonnes, so convert kilograms before filling them.
inline constexpr Campo pesoBC{"#28", "pesoBC", T::tcDe2, 1, 5, 1, 1, "Peso Base de Calculo de Frete em Toneladas"};
// clang-format on
inline constexpr const Campo* todos[] = {&nVag, &cap, &tpVag, &pesoR, &pesoBC};
} // namespace detVag

namespace duto {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo vTar{"#02", "vTar", T::tcDe6, 1, 15, 0, 1, "Valor da Tarifa"};
// Start and end are both required, while the tariff before them may be absent. Tag and type match
// the dates of noPeriodo, but these are separate rows with their own ids.
inline constexpr Campo dIni{"#03", "dIni", T::tcDat, 10, 10, 1, 1, "Data inicial"};
inline constexpr Campo dFim{"#04", "dFim", T::tcDat, 10, 10, 1, 1, "Data final"};
// From here to the end of the list all rows are optional, so a pipeline document can stop after
// dFim.
inline constexpr Campo classDuto{"#05", "classDuto", T::tcStr, 1, 1, 0, 1, "Classificação do Dutoviário"};
inline constexpr Campo tpContratacao{"#06", "tpContratacao", T::tcStr, 1, 1, 0, 1,
                                     "Tipo de contratação do serviço de transporte (apenas para gasoduto)"};
// Entry and exit points are two independent options; nothing in the table makes one require the
// other.
inline constexpr Campo codPontoEntrada{"#07", "codPontoEntrada", T::tcStr, 2, 20, 0, 1, "Código do Ponto de Entrada"};
inline constexpr Campo codPontoSaida{"#08", "codPontoSaida", T::tcStr, 2, 20, 0, 1, "Código do Ponto de Saída"};
inline constexpr Campo nContrato{"#09", "nContrato", T::tcStr, 2, 20, 0, 1, "Número do Contrato de Capacidade"};
// clang-format on
inline constexpr const Campo* todos[] = {
    &vTar, &dIni, &dFim, &classDuto, &tpContratacao, &codPontoEntrada, &codPontoSaida, &nContrato};
} // namespace duto

namespace multimodal {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo COTM{"#02", "COTM", T::tcStr, 1, 20, 1, 1, "Número do Certificado do Operador de Transporte Multimodal"};
// The insurance is not in this list: it follows as a group of its own, with ids from #06.
inline constexpr Campo indNegociavel{"#03", "indNegociavel", T::tcStr, 1, 1, 1, 1, "Indicador Negociável"};
// clang-format on
inline constexpr const Campo* todos[] = {&COTM, &indNegociavel};
} // namespace multimodal

// The multimodal operator's insurance: the insurer (infSeg) with the policy and its endorsement.
namespace segMultimodal {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo xSeg{"#06", "xSeg", T::tcStr, 1, 30, 1, 1, "Nome da Seguradora"};
// The minimum length is 0 while the occurrence stays 1: the element has to be present, yet its
// text may be empty. A missing CNPJ therefore does not mean dropping the tag.
inline constexpr Campo CNPJ{"#07", "CNPJ", T::tcStr, 0, 14, 1, 1, "CNPJ(MF)"};
// The insurer's group closes before this row, so policy and endorsement stand beside infSeg and
// not inside it, although one list names all four.
inline constexpr Campo nApol{"#08", "nApol", T::tcStr, 1, 20, 1, 1, "Número da Apólice"};
inline constexpr Campo nAver{"#09", "nAver", T::tcStr, 1, 20, 1, 1, "Número da Averbação"};
// clang-format on
inline constexpr const Campo* todos[] = {&xSeg, &CNPJ, &nApol, &nAver};
} // namespace segMultimodal

} // namespace talvex::cte::campos
