/*
 * Compile-time descriptions of Governa's XML elements cover a whole exchange: the RPS batch, the
 * query and cancellation requests, the answers and the finished note. Nothing here runs or keeps
 * state; code that builds or parses a document takes the element name, type and limits from these
 * entries. Unprefixed entries at the top belong to the RPS, and the nested namespaces keep the
 * other documents apart. Request elements have an occurrence minimum of 1, while those of the note
 * have 0, so a note lacking some of them can still be described. The same datum often has a
 * different spelling in each document, so entries are not interchangeable between them.
 */
#pragma once

// Governa's "tcRps" (its "tcInfRps" and items), each element described once for the writer and the reader;
// amounts with a comma. Every element is written; lengths only raise alerts. Then the opening of every
// request, the query's and the cancellation's own elements, the city's note and the answers' records; the
// city publishes no schema of those, so their sizes and descriptions are ours.

#include "fiscal/dfe/campo_layout.h"

namespace talvex::nfse::campos::governa {

using talvex::dfe::Campo;
using T = TRUVeTipoCampo;

// clang-format off
inline constexpr Campo tcLoteRps{"#", "tcLoteRps", T::tcStr, 0, 0, 0, 1, ""};
// Groups contain other elements and no text of their own, which is why their length range is 0 to
// 0; the tcStr type has no value to format here.
inline constexpr Campo tcRps{"#", "tcRps", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo tcInfRps{"#", "tcInfRps", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo tcItensRps{"#", "tcItensRps", T::tcStr, 0, 0, 0, 1, ""};
// Repeats inside tcItensRps. The occurrence maximum of 1 in this entry is not the item count;
// kMaxItens holds that number.
inline constexpr Campo tcItemRps{"#", "tcItemRps", T::tcStr, 0, 0, 0, 1, ""};

inline constexpr Campo tsNumRps{"#", "tsNumRps", T::tcStr, 1, 10, 1, 1, "Numero do RPS"};
inline constexpr Campo tsCodVer{"#", "tsCodVer", T::tcStr, 1, 10, 1, 1, ""};
inline constexpr Campo tsVrsImp{"#", "tsVrsImp", T::tcStr, 1, 1, 1, 1, ""};
// The range spans a bare CPF of 11 digits and a bare CNPJ of 14. A punctuated CNPJ such as
// 00.000.000/0000-00 has 18 characters and falls outside it.
inline constexpr Campo tsNumDocTmd{"#", "tsNumDocTmd", T::tcStr, 11, 14, 1, 1, ""};
// Since every element is written, a customer without this registration still gets the element, and
// an empty value lies below the minimum length of 1.
inline constexpr Campo tsInsEstTmd{"#", "tsInsEstTmd", T::tcStr, 1, 20, 1, 1, ""};
inline constexpr Campo tsTlfTmd{"#", "tsTlfTmd", T::tcStr, 1, 11, 1, 1, ""};
inline constexpr Campo tsInsMunTmd{"#", "tsInsMunTmd", T::tcStr, 1, 20, 1, 1, ""};
// The minimum of 5 matters for short names: Lima has 4 characters and falls below it. The address
// entry after it has the same floor.
inline constexpr Campo tsNomTmd{"#", "tsNomTmd", T::tcStr, 5, 100, 1, 1, ""};
inline constexpr Campo tsDesEndTmd{"#", "tsDesEndTmd", T::tcStr, 5, 100, 1, 1, ""};
inline constexpr Campo tsNomBaiTmd{"#", "tsNomBaiTmd", T::tcStr, 1, 60, 1, 1, ""};
inline constexpr Campo tsNomCidTmd{"#", "tsNomCidTmd", T::tcStr, 1, 60, 1, 1, ""};
inline constexpr Campo tsCodEstTmd{"#", "tsCodEstTmd", T::tcStr, 2, 2, 1, 1, ""};
// Exactly 8 characters means digits alone: 12345678 fits, 12345-678 has 9.
inline constexpr Campo tsCEPTmd{"#", "tsCEPTmd", T::tcStr, 8, 8, 1, 1, ""};
inline constexpr Campo tsEmlTmd{"#", "tsEmlTmd", T::tcStr, 1, 50, 1, 1, ""};
inline constexpr Campo tsCodAti{"#", "tsCodAti", T::tcStr, 4, 10, 1, 1, ""};
// Written with a comma like the amounts, so a rate of 2.5 goes out in the form 2,50 and not 2.50.
inline constexpr Campo tsPerAlq{"#", "tsPerAlq", T::tcDe2, 1, 15, 1, 1, ""};
inline constexpr Campo tsRegRec{"#", "tsRegRec", T::tcStr, 1, 2, 1, 1, ""};
inline constexpr Campo tsFrmRec{"#", "tsFrmRec", T::tcStr, 1, 2, 1, 1, ""};
// Month and year travel as separate elements, in two pairs whose names differ only in their last
// letters: tsMesCmp with tsAnoCmp, and tsMesCpt with tsAnoCpt. All four entries have the same type
// and width, so mixing up the pairs would still compile and pass the length range.
inline constexpr Campo tsMesCmp{"#", "tsMesCmp", T::tcStr, 1, 4, 1, 1, ""};
inline constexpr Campo tsAnoCmp{"#", "tsAnoCmp", T::tcStr, 1, 4, 1, 1, ""};
// Text of exactly 8 characters, which leaves no room for separators beside a four-digit year:
// 05/03/2024 has 10. The note's DtemiNfse does use that 10-character form, so the two dates need
// different handling.
inline constexpr Campo tsDatEmsRps{"#", "tsDatEmsRps", T::tcStr, 8, 8, 1, 1, ""};
inline constexpr Campo tsAnoCpt{"#", "tsAnoCpt", T::tcStr, 1, 4, 1, 1, ""};
inline constexpr Campo tsMesCpt{"#", "tsMesCpt", T::tcStr, 1, 4, 1, 1, ""};
inline constexpr Campo tsFrmTrb{"#", "tsFrmTrb", T::tcStr, 1, 2, 1, 1, ""};
inline constexpr Campo tsTipRec{"#", "tsTipRec", T::tcStr, 1, 1, 1, 1, ""};
inline constexpr Campo tsVlrRep{"#", "tsVlrRep", T::tcDe2, 1, 16, 1, 1, ""};
inline constexpr Campo tsVlrDed{"#", "tsVlrDed", T::tcDe2, 1, 16, 1, 1, ""};
inline constexpr Campo tsVlrDsc{"#", "tsVlrDsc", T::tcDe2, 1, 16, 1, 1, ""};
inline constexpr Campo tsVlrPIS{"#", "tsVlrPIS", T::tcDe2, 1, 16, 1, 1, ""};
inline constexpr Campo tsVlrCOFINS{"#", "tsVlrCOFINS", T::tcDe2, 1, 16, 1, 1, ""};
inline constexpr Campo tsVlrINSS{"#", "tsVlrINSS", T::tcDe2, 1, 16, 1, 1, ""};
inline constexpr Campo tsVlrIR{"#", "tsVlrIR", T::tcDe2, 1, 16, 1, 1, ""};
inline constexpr Campo tsVlrCSLL{"#", "tsVlrCSLL", T::tcDe2, 1, 16, 1, 1, ""};
inline constexpr Campo tsVlrOtrRtn{"#", "tsVlrOtrRtn", T::tcDe2, 1, 16, 1, 1, ""};
inline constexpr Campo tsEstServ{"#", "tsEstServ", T::tcStr, 2, 2, 1, 1, ""};
inline constexpr Campo tsMunSvc{"#", "tsMunSvc", T::tcStr, 1, 7, 1, 1, ""};
inline constexpr Campo tsDesOtrRtn{"#", "tsDesOtrRtn", T::tcStr, 1, 1000, 1, 1, ""};
inline constexpr Campo tsObs{"#", "tsObs", T::tcStr, 1, 1000, 1, 1, ""};
// The items.
inline constexpr int kMaxItens = 20;
// Two digits are enough for sequence numbers up to kMaxItens, 20. Raising that limit beyond 99
// would also require a wider entry here.
inline constexpr Campo tsSeqItem{"#", "tsSeqItem", T::tcInt, 1, 2, 1, 1, ""};
// The limit applies to each item: a 250-character description exceeds one item's 100, whereas
// tsObs takes up to 1000 for the whole RPS.
inline constexpr Campo tsDesSvc{"#", "tsDesSvc", T::tcStr, 1, 100, 1, 1, ""};
// The RPS item entries have a unit value but no quantity; a quantity appears only in the note, as
// QdeSvc.
inline constexpr Campo tsVlrUnt{"#", "tsVlrUnt", T::tcDe2, 1, 16, 1, 1, ""};

// The requests: what opens every one (the provider's register, the file's version and its access key), the
// query by RPS ("tcConsultaRPS" and its "tcInfConsultaRPS", the RPS number spelled as the city spells it) and
// the cancellation batch ("tcLoteCancelamento" with its "tcNotCan" and "tcInfNotCan").
namespace Pedidos {
inline constexpr Campo tsCodCadBic{"#", "tsCodCadBic", T::tcStr, 1, 20, 1, 1, "Cadastro do prestador"};
inline constexpr Campo tsVrsArq{"#", "tsVrsArq", T::tcStr, 1, 10, 1, 1, "Versão do arquivo"};
// The key is an element of the document itself, so any stored or logged copy of a request contains
// it.
inline constexpr Campo tsChvAcs{"#", "tsChvAcs", T::tcStr, 1, 50, 1, 1, "Chave de acesso"};
inline constexpr Campo tcConsultaRPS{"#", "tcConsultaRPS", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo tcInfConsultaRPS{"#", "tcInfConsultaRPS", T::tcStr, 0, 0, 0, 1, ""};
// XML names are case-sensitive, so this is a different element from tsNumRps in the RPS. Using one
// entry in place of the other compiles but produces an element the receiver does not know by that
// name.
inline constexpr Campo tsNumRPS{"#", "tsNumRPS", T::tcStr, 1, 10, 1, 1, "Número do RPS"};
inline constexpr Campo tcLoteCancelamento{"#", "tcLoteCancelamento", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo tcNotCan{"#", "tcNotCan", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo tcInfNotCan{"#", "tcInfNotCan", T::tcStr, 0, 0, 0, 1, ""};
// Also used for the answers through the using-declaration in Retorno, so a change here affects
// both the cancellation sent and the records read back.
inline constexpr Campo tsNumNot{"#", "tsNumNot", T::tcStr, 1, 15, 1, 1, "Número da NFS-e"};
inline constexpr Campo tsDesMotCan{"#", "tsDesMotCan", T::tcStr, 1, 500, 1, 1, "Motivo do cancelamento"};
} // namespace Pedidos

// The answers: the messages ("tcValidaLoteRps", "tcValidaConsultaRPS", "tcValidaLoteCancelamento" list them)
// and the records of the batch ("tcRetRps"/"tcInfRetRps"), the query ("tcRetConsultaRPS"/
// "tcInfRetConsultaRPS") and the cancellation ("tcRetNotCan"/"tcInfRetNotCan").
namespace Retorno {
inline constexpr Campo tcValidaLoteRps{"#", "tcValidaLoteRps", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo tcValidaConsultaRPS{"#", "tcValidaConsultaRPS", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo tcValidaLoteCancelamento{"#", "tcValidaLoteCancelamento", T::tcStr, 0, 0, 0, 1, ""};
// Each operation has its own outer and inner record names, so code reading an answer must pick the
// pair matching the request it sent; a batch answer searched for tcRetConsultaRPS yields no
// records.
inline constexpr Campo tcRetRps{"#", "tcRetRps", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo tcInfRetRps{"#", "tcInfRetRps", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo tcRetConsultaRPS{"#", "tcRetConsultaRPS", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo tcInfRetConsultaRPS{"#", "tcInfRetConsultaRPS", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo tcRetNotCan{"#", "tcRetNotCan", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo tcInfRetNotCan{"#", "tcInfRetNotCan", T::tcStr, 0, 0, 0, 1, ""};
// Qualifies a message, while tsFlgRet qualifies a returned record. Both are one character, and
// their names differ by only two letters.
inline constexpr Campo tsFlgEtt{"#", "tsFlgEtt", T::tcStr, 1, 1, 0, 1, "Situação da mensagem"};
inline constexpr Campo tsFlgRet{"#", "tsFlgRet", T::tcStr, 1, 1, 0, 1, "Situação do registro"};
inline constexpr Campo tsDesOco{"#", "tsDesOco", T::tcStr, 1, 1000, 0, 1, "Ocorrência"};
using Pedidos::tsNumNot;
} // namespace Retorno

// The city's note ("Nfse") and its items ("ItemNfse"), amounts with a comma.
namespace Nfse {
// The one entry whose identifier differs from its element: callers write Nfse::nome to get the
// element Nfse.
inline constexpr Campo nome{"#", "Nfse", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo ItemNfse{"#", "ItemNfse", T::tcStr, 0, 0, 0, 1, ""};
// Note elements lack the ts prefix, so the number is NumNot here and tsNumNot in the requests and
// answers.
inline constexpr Campo NumNot{"#", "NumNot", T::tcStr, 1, 15, 0, 1, "Número da NFS-e"};
inline constexpr Campo CodVer{"#", "CodVer", T::tcStr, 1, 10, 0, 1, "Código de verificação"};
inline constexpr Campo NumRps{"#", "NumRps", T::tcStr, 1, 10, 0, 1, "Número do RPS"};
inline constexpr Campo TipRec{"#", "TipRec", T::tcStr, 1, 1, 0, 1, "Tipo de recolhimento"};
inline constexpr Campo Obs{"#", "Obs", T::tcStr, 1, 1000, 0, 1, "Observações"};
inline constexpr Campo RzSocialPr{"#", "RzSocialPr", T::tcStr, 1, 100, 0, 1, "Razão social do prestador"};
// Although described as a CNPJ, the range starts at 11 characters and so also admits the length of
// a CPF.
inline constexpr Campo CNPJPr{"#", "CNPJPr", T::tcStr, 11, 14, 0, 1, "CNPJ do prestador"};
inline constexpr Campo IEPr{"#", "IEPr", T::tcStr, 1, 20, 0, 1, "Inscrição estadual do prestador"};
inline constexpr Campo CodCadBic{"#", "CodCadBic", T::tcStr, 1, 20, 0, 1, "Cadastro do prestador"};
inline constexpr Campo EndLogradouroPr{"#", "EndLogradouroPr", T::tcStr, 1, 100, 0, 1, "Logradouro do prestador"};
inline constexpr Campo EndNumeroPr{"#", "EndNumeroPr", T::tcStr, 1, 10, 0, 1, "Número do prestador"};
inline constexpr Campo EndBairroPr{"#", "EndBairroPr", T::tcStr, 1, 60, 0, 1, "Bairro do prestador"};
inline constexpr Campo EndComplPr{"#", "EndComplPr", T::tcStr, 1, 60, 0, 1, "Complemento do prestador"};
inline constexpr Campo EndCidadePr{"#", "EndCidadePr", T::tcStr, 1, 60, 0, 1, "Cidade do prestador"};
inline constexpr Campo EndCEPPr{"#", "EndCEPPr", T::tcStr, 8, 8, 0, 1, "CEP do prestador"};
inline constexpr Campo EndUFPr{"#", "EndUFPr", T::tcStr, 2, 2, 0, 1, "UF do prestador"};
inline constexpr Campo NomTmd{"#", "NomTmd", T::tcStr, 5, 100, 0, 1, "Razão social do tomador"};
inline constexpr Campo NumDocTmd{"#", "NumDocTmd", T::tcStr, 11, 14, 0, 1, "CPF/CNPJ do tomador"};
inline constexpr Campo DesEndTmd{"#", "DesEndTmd", T::tcStr, 5, 100, 0, 1, "Endereço do tomador"};
inline constexpr Campo NomBaiTmd{"#", "NomBaiTmd", T::tcStr, 1, 60, 0, 1, "Bairro do tomador"};
inline constexpr Campo NomCidTmd{"#", "NomCidTmd", T::tcStr, 1, 60, 0, 1, "Cidade do tomador"};
inline constexpr Campo CEPTmd{"#", "CEPTmd", T::tcStr, 8, 8, 0, 1, "CEP do tomador"};
inline constexpr Campo CodEstTmd{"#", "CodEstTmd", T::tcStr, 2, 2, 0, 1, "UF do tomador"};
inline constexpr Campo CodAti{"#", "CodAti", T::tcStr, 4, 10, 0, 1, "Código da atividade"};
inline constexpr Campo DesSvc{"#", "DesSvc", T::tcStr, 1, 100, 0, 1, "Descrição do serviço"};
// Has the same description as DesSvc but is another element with ten times the width, 1000 against
// 100. A message showing only the description cannot tell which of the two it concerns.
inline constexpr Campo DescricaoServ{"#", "DescricaoServ", T::tcStr, 1, 1000, 0, 1, "Descrição do serviço"};
// Declared as text, so turning it into a date is left to the code that reads it, day first:
// 05/03/2024 is 5 March.
inline constexpr Campo DtemiNfse{"#", "DtemiNfse", T::tcStr, 10, 10, 0, 1, "Data de emissão (dd/mm/aaaa)"};
inline constexpr Campo VlrUnt{"#", "VlrUnt", T::tcDe2, 1, 16, 0, 1, "Valor unitário"};
inline constexpr Campo VlrPIS{"#", "VlrPIS", T::tcDe2, 1, 16, 0, 1, "Valor do PIS"};
// Spelled VlrCofins, against tsVlrCOFINS in the RPS, so removing the ts prefix from a request name
// does not always give the note's name.
inline constexpr Campo VlrCofins{"#", "VlrCofins", T::tcDe2, 1, 16, 0, 1, "Valor da COFINS"};
inline constexpr Campo VlrINSS{"#", "VlrINSS", T::tcDe2, 1, 16, 0, 1, "Valor do INSS"};
inline constexpr Campo VlrIR{"#", "VlrIR", T::tcDe2, 1, 16, 0, 1, "Valor do IR"};
// Typed like the amounts, so it can hold a fraction: 1,50 with a unit value of 100,00 stands for
// 150,00.
inline constexpr Campo QdeSvc{"#", "QdeSvc", T::tcDe2, 1, 16, 0, 1, "Quantidade"};
} // namespace Nfse
// clang-format on

} // namespace talvex::nfse::campos::governa
