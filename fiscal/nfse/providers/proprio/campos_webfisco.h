/*
 * Supplies the WebFisco writer and reader with constant descriptions of XML elements, plus the
 * counts that drive the numbered ones. The first part covers the outgoing RPS and the second the
 * returned note, whose elements have other names and are optional. Names containing %1 are
 * patterns: the code using them puts an instalment, item or group number in that place before the
 * element is written or looked up. The rows keep no state and do not enforce their sequence, so
 * the writer must emit the RPS elements in the order listed.
 */
#pragma once

// WebFisco's flat "EnvNfe" RPS and the flat note the city returns, each element described once for the
// writer and the reader. Every element stands directly under the root; lengths only raise alerts.

#include "fiscal/dfe/campo_layout.h"

namespace talvex::nfse::campos::webfisco {

using talvex::dfe::Campo;
using T = TRUVeTipoCampo;

// clang-format off
// The RPS ("EnvNfe"), in the order written.
inline constexpr Campo usuario{"#", "usuario", T::tcStr, 1, 6, 1, 1, ""};
inline constexpr Campo pass{"#", "pass", T::tcStr, 1, 6, 1, 1, ""};
// Eighteen characters is the length of a CNPJ with its punctuation, 00.000.000/0000-00; bare
// digits take 14.
inline constexpr Campo prf{"#", "prf", T::tcStr, 1, 18, 1, 1, ""};
inline constexpr Campo usr{"#", "usr", T::tcStr, 1, 18, 1, 1, ""};
inline constexpr Campo ctr{"#", "ctr", T::tcStr, 1, 8, 1, 1, ""};
// The minimum of 9 lets an identifier shorter than an 11-digit CPF through, and the maximum still
// takes a punctuated CNPJ of 18.
inline constexpr Campo cnpjcpfnif{"#", "cnpjcpfnif", T::tcStr, 9, 18, 1, 1, ""};
inline constexpr Campo cnpjcpfnifnome{"#", "cnpjcpfnifnome", T::tcStr, 1, 60, 1, 1, ""};
inline constexpr Campo ie{"#", "ie", T::tcStr, 1, 20, 1, 1, ""};
inline constexpr Campo im{"#", "im", T::tcStr, 1, 15, 1, 1, ""};
inline constexpr Campo lgr{"#", "lgr", T::tcStr, 1, 60, 1, 1, ""};
inline constexpr Campo num{"#", "num", T::tcStr, 1, 6, 1, 1, ""};
inline constexpr Campo cpl{"#", "cpl", T::tcStr, 1, 20, 1, 1, ""};
inline constexpr Campo bai{"#", "bai", T::tcStr, 1, 40, 1, 1, ""};
// Four characters, so a seven-digit IBGE municipality code does not fit; the city has to be given
// in the shorter code this layout uses. The loc, infobrasmunicipio and eventomunicipio rows have
// the same limit.
inline constexpr Campo cid{"#", "cid", T::tcStr, 1, 4, 1, 1, ""};
inline constexpr Campo est{"#", "est", T::tcStr, 1, 2, 1, 1, ""};
inline constexpr Campo cep{"#", "cep", T::tcStr, 1, 8, 1, 1, ""};
// Layout 1.01 uses fone for this, with the same type and limits, so a limit changed in one row
// usually has to change in the other.
inline constexpr Campo fon{"#", "fon", T::tcStr, 1, 12, 1, 1, ""};
inline constexpr Campo fone{"#", "fone", T::tcStr, 1, 12, 1, 1, ""}; // layout 1.01's name
inline constexpr Campo mail{"#", "mail", T::tcStr, 1, 50, 1, 1, ""};
inline constexpr Campo dataemissao{"#", "dataemissao", T::tcDatVcto, 1, 10, 1, 1, ""};
inline constexpr Campo localestab{"#", "localestab", T::tcStr, 2, 12, 1, 1, ""};
inline constexpr Campo nifinf{"#", "nifinf", T::tcStr, 1, 1, 1, 1, ""};
inline constexpr Campo nifmotivo{"#", "nifmotivo", T::tcStr, 1, 1, 1, 1, ""};
inline constexpr Campo pais{"#", "pais", T::tcStr, 1, 2, 1, 1, ""};
inline constexpr Campo epr{"#", "epr", T::tcStr, 1, 60, 1, 1, ""};
// Instalments 1 to 12: number, due date and value.
inline constexpr int kParcelas = 12;
// Must stay at or below kParcelas. With 6 of 12, instalments 7 to 12 lie beyond this count
// although their elements belong to the layout.
inline constexpr int kParcelasPreenchidas = 6;
// The number goes in the middle of the name: instalment 3 gives f3n, f3d and f3v, and instalment
// 12 gives f12n, f12d and f12v.
inline constexpr Campo fn{"#", "f%1n", T::tcStr, 1, 15, 1, 1, ""};
inline constexpr Campo fd{"#", "f%1d", T::tcDatVcto, 1, 10, 1, 1, ""};
inline constexpr Campo fv{"#", "f%1v", T::tcDe2, 1, 12, 1, 1, ""};
// Service items: three slots carry the note's items, five more are written empty (layout 1.01: one slot).
inline constexpr int kItens = 3;
// Layout 1.01 has a single item, so a loop bound by kItens would write two slots too many there.
inline constexpr int kItens101 = 1;
// Three slots with data plus five empty ones make 8. Raising kItens without looking at this total
// changes how many empty slots remain.
inline constexpr int kSlotsItem = 8;
inline constexpr Campo item{"#", "item%1", T::tcStr, 1, 5, 1, 1, ""};
// Five characters take a two-decimal rate up to 99.99; a rate of 100.00 needs six and raises an
// alert.
inline constexpr Campo aliq{"#", "aliq%1", T::tcDe2, 1, 5, 1, 1, ""};
inline constexpr Campo val{"#", "val%1", T::tcDe2, 1, 12, 1, 1, ""};
inline constexpr Campo valSlot{"#", "val%1", T::tcDe2, 1, 5, 1, 1, ""};
// From here the names have no %1: these elements occur once for the whole note, not once per item
// slot.
inline constexpr Campo codnbs{"#", "codnbs", T::tcStr, 1, 9, 1, 1, ""};
inline constexpr Campo clatribscbs{"#", "clatribscbs", T::tcStr, 1, 6, 1, 1, ""};
// Exactly two characters of text, so a one-digit code needs its leading zero: 01, not 1.
inline constexpr Campo sittribpiscofins{"#", "sittribpiscofins", T::tcStr, 2, 2, 1, 1, ""};
inline constexpr Campo tipretpiscofins{"#", "tipretpiscofins", T::tcStr, 1, 1, 1, 1, ""};
inline constexpr Campo loc{"#", "loc", T::tcStr, 1, 4, 1, 1, ""};
inline constexpr Campo impret{"#", "impret", T::tcStr, 1, 3, 1, 1, ""};
inline constexpr Campo txt{"#", "txt", T::tcStr, 1, 720, 1, 1, ""};
inline constexpr Campo impfederal{"#", "impfederal", T::tcDe2, 1, 4, 1, 1, ""};
inline constexpr Campo impestadual{"#", "impestadual", T::tcDe2, 1, 4, 1, 1, ""};
inline constexpr Campo impmunicipal{"#", "impmunicipal", T::tcDe2, 1, 4, 1, 1, ""};
// The unnumbered "val", distinct from "val1", "val2" and so on. It has its own C++ name because
// val is already taken by the numbered pattern.
inline constexpr Campo valTotal{"#", "val", T::tcDe2, 1, 12, 1, 1, ""};
inline constexpr Campo valtrib{"#", "valtrib", T::tcDe2, 1, 12, 1, 1, ""};
inline constexpr Campo iss{"#", "iss", T::tcDe2, 1, 12, 1, 1, ""};
inline constexpr Campo issret{"#", "issret", T::tcDe2, 1, 12, 1, 1, ""};
inline constexpr Campo issrec{"#", "issrec", T::tcDe2, 1, 12, 1, 1, ""};
inline constexpr Campo liqpag{"#", "liqpag", T::tcDe2, 1, 12, 1, 1, ""};
inline constexpr Campo desci{"#", "desci", T::tcDe2, 1, 12, 1, 1, ""};
inline constexpr Campo desco{"#", "desco", T::tcDe2, 1, 12, 1, 1, ""};
// The order is not uniform across the taxes. The bases for INSS, IRRF and CSLL come together first
// and their rates and amounts follow, while PIS and COFINS each keep base, rate and amount side by
// side. One loop over the five taxes would therefore write the elements in the wrong sequence.
inline constexpr Campo binss{"#", "binss", T::tcDe2, 1, 12, 1, 1, ""};
inline constexpr Campo birrf{"#", "birrf", T::tcDe2, 1, 12, 1, 1, ""};
inline constexpr Campo bcsll{"#", "bcsll", T::tcDe2, 1, 12, 1, 1, ""};
// Six characters are just enough for 100.00, one more than aliq allows.
inline constexpr Campo airrf{"#", "airrf", T::tcDe2, 1, 6, 1, 1, ""};
inline constexpr Campo irrf{"#", "irrf", T::tcDe2, 1, 12, 1, 1, ""};
inline constexpr Campo acsll{"#", "acsll", T::tcDe2, 1, 6, 1, 1, ""};
inline constexpr Campo csll{"#", "csll", T::tcDe2, 1, 12, 1, 1, ""};
inline constexpr Campo ainss{"#", "ainss", T::tcDe2, 1, 6, 1, 1, ""};
inline constexpr Campo inss{"#", "inss", T::tcDe2, 1, 12, 1, 1, ""};
inline constexpr Campo bpis{"#", "bpis", T::tcDe2, 1, 12, 1, 1, ""};
inline constexpr Campo apis{"#", "apis", T::tcDe2, 1, 6, 1, 1, ""};
inline constexpr Campo pis{"#", "pis", T::tcDe2, 1, 12, 1, 1, ""};
inline constexpr Campo bcofins{"#", "bcofins", T::tcDe2, 1, 12, 1, 1, ""};
inline constexpr Campo acofins{"#", "acofins", T::tcDe2, 1, 6, 1, 1, ""};
inline constexpr Campo cofins{"#", "cofins", T::tcDe2, 1, 12, 1, 1, ""};
// A second numbered series with the limits of item, aliq and val. Number 2 gives iteser2, alqser2
// and valser2, which are separate elements from item2, aliq2 and val2.
inline constexpr Campo iteser{"#", "iteser%1", T::tcStr, 1, 5, 1, 1, ""};
inline constexpr Campo alqser{"#", "alqser%1", T::tcDe2, 1, 5, 1, 1, ""};
inline constexpr Campo valser{"#", "valser%1", T::tcDe2, 1, 12, 1, 1, ""};
inline constexpr Campo paisloc{"#", "paisloc", T::tcStr, 1, 2, 1, 1, ""};
inline constexpr Campo ssrecbr{"#", "ssrecbr", T::tcDe2, 1, 12, 1, 1, ""};
inline constexpr Campo ssusr{"#", "ssusr", T::tcStr, 1, 3, 1, 1, ""};
inline constexpr Campo ssanexo{"#", "ssanexo", T::tcStr, 1, 15, 1, 1, ""};
inline constexpr Campo ssdtini{"#", "ssdtini", T::tcDatVcto, 1, 10, 1, 1, ""};
// Text, while per2 is a two-decimal number, so the caller must format this percentage itself.
// Layout 1.01 calls the element per, with the same limits.
inline constexpr Campo percded{"#", "percded", T::tcStr, 1, 6, 1, 1, ""};
inline constexpr Campo per{"#", "per", T::tcStr, 1, 6, 1, 1, ""}; // layout 1.01's name
inline constexpr Campo per2{"#", "per2", T::tcDe2, 1, 5, 1, 1, ""};
inline constexpr Campo infobrasopcao{"#", "infobrasopcao", T::tcInt, 1, 1, 1, 1, ""};
inline constexpr Campo infobrascodobra{"#", "infobrascodobra", T::tcStr, 1, 30, 1, 1, ""};
inline constexpr Campo infobrasim{"#", "infobrasim", T::tcStr, 1, 30, 1, 1, ""};
inline constexpr Campo ccib{"#", "ccib", T::tcStr, 1, 8, 1, 1, ""};
// This address starts with the CEP, then municipality and state, and only then the street. The
// taker's address above runs from street to CEP, so a shared address routine would have to handle
// two orders.
inline constexpr Campo infobrascep{"#", "infobrascep", T::tcStr, 1, 8, 1, 1, ""};
inline constexpr Campo infobrasmunicipio{"#", "infobrasmunicipio", T::tcStr, 1, 4, 1, 1, ""};
// The C++ name is shorter than the element's. The quoted text, spelling included, is what goes
// into the XML and must not be tidied to match the constant.
inline constexpr Campo infobrasuf{"#", "infobrasufproviciaregiao", T::tcStr, 1, 60, 1, 1, ""};
inline constexpr Campo infobraslogradouro{"#", "infobraslogradouro", T::tcStr, 1, 60, 1, 1, ""};
inline constexpr Campo infobrasnumero{"#", "infobrasnumero", T::tcStr, 1, 6, 1, 1, ""};
inline constexpr Campo infobrascomplemento{"#", "infobrascomplemento", T::tcStr, 1, 20, 1, 1, ""};
inline constexpr Campo infobrasbairro{"#", "infobrasbairro", T::tcStr, 1, 40, 1, 1, ""};
// The event block repeats the address order and limits of the infobras rows, under a longer
// element prefix that the constants shorten to evento.
inline constexpr Campo eventoopcao{"#", "infoatividadeeventoopcao", T::tcInt, 1, 1, 1, 1, ""};
// Start and end are separate date elements; nothing in the rows checks that the end is not before
// the start.
inline constexpr Campo eventoinicio{"#", "infoatividadeeventodatainicial", T::tcDatVcto, 1, 10, 1, 1, ""};
inline constexpr Campo eventofim{"#", "infoatividadeeventodatafinal", T::tcDatVcto, 1, 10, 1, 1, ""};
inline constexpr Campo eventodescricao{"#", "infoatividadeeventodescricao", T::tcStr, 1, 255, 1, 1, ""};
inline constexpr Campo eventoid{"#", "infoatividadeeventoidentificacao", T::tcStr, 1, 30, 1, 1, ""};
inline constexpr Campo eventocep{"#", "infoatividadeeventocep", T::tcStr, 1, 8, 1, 1, ""};
inline constexpr Campo eventomunicipio{"#", "infoatividadeeventomunicipio", T::tcStr, 1, 4, 1, 1, ""};
inline constexpr Campo eventouf{"#", "infoatividadeeventoufregiaoestado", T::tcStr, 1, 60, 1, 1, ""};
inline constexpr Campo eventologradouro{"#", "infoatividadeeventologradouro", T::tcStr, 1, 60, 1, 1, ""};
inline constexpr Campo eventonumero{"#", "infoatividadeeventonumero", T::tcStr, 1, 6, 1, 1, ""};
inline constexpr Campo eventocomplemento{"#", "infoatividadeeventocomplemento", T::tcStr, 1, 20, 1, 1, ""};
inline constexpr Campo eventobairro{"#", "infoatividadeeventobairro", T::tcStr, 1, 40, 1, 1, ""};
inline constexpr Campo modoprest{"#", "infocomextmodoprest", T::tcStr, 1, 1, 1, 1, ""};
inline constexpr Campo vinculo{"#", "infocomextvinculo", T::tcStr, 1, 1, 1, 1, ""};
// The element name has an underscore that its infocomext siblings lack, so it cannot be built from
// the constant's name.
inline constexpr Campo moeda{"#", "infocomextmoeda_codigo", T::tcStr, 1, 3, 1, 1, ""};
inline constexpr Campo vlrmoeda{"#", "infocomextvlrmoeda", T::tcDe2, 1, 12, 1, 1, ""};
inline constexpr Campo mecprest{"#", "infocomextmecprest", T::tcStr, 1, 2, 1, 1, ""};
inline constexpr Campo mectomador{"#", "infocomextmectomador", T::tcStr, 1, 2, 1, 1, ""};
inline constexpr Campo movtempbens{"#", "vincopemovtempbens", T::tcStr, 1, 1, 1, 1, ""};
inline constexpr Campo didsidadri{"#", "didsidadri", T::tcStr, 1, 12, 1, 1, ""};
inline constexpr Campo reaverb{"#", "reaverb", T::tcStr, 1, 12, 1, 1, ""};
inline constexpr Campo mdic{"#", "compartdpsmdic", T::tcStr, 1, 1, 1, 1, ""};
// Five groups of "itemsac", "itemsaq", "itemsav" and "itemsat", all empty.
inline constexpr const char* kItensSa[] = {"itemsac%1", "itemsaq%1", "itemsav%1", "itemsat%1"};
inline constexpr int kGruposSa = 5;
// Holds the type and limits shared by the elements named in kItensSa; the name has to come from
// that array.
inline constexpr Campo itemsa{"#", "", T::tcStr, 1, 60, 1, 1, ""};
inline constexpr Campo sslimite{"#", "sslimite", T::tcStr, 1, 6, 1, 1, ""};
inline constexpr Campo descoutros{"#", "descoutros", T::tcDe2, 1, 12, 1, 1, ""};

// The note the city returns.
inline constexpr Campo nfenumero{"#", "nfenumero", T::tcStr, 1, 15, 0, 1, ""};
// Date and time arrive as two text elements. Ten and eight characters match dd/mm/yyyy and
// hh:mm:ss, and the reader has to join and convert them.
inline constexpr Campo nfedata{"#", "nfedata", T::tcStr, 1, 10, 0, 1, ""};
inline constexpr Campo nfehora{"#", "nfehora", T::tcStr, 1, 8, 0, 1, ""};
inline constexpr Campo nfeautenticacao{"#", "nfeautenticacao", T::tcStr, 1, 60, 0, 1, ""};
inline constexpr Campo nfestatus{"#", "nfestatus", T::tcStr, 1, 3, 0, 1, ""};
inline constexpr Campo nfecontrole{"#", "nfecontrole", T::tcStr, 1, 60, 0, 1, ""};
inline constexpr Campo emitentecnpj{"#", "emitentecnpj", T::tcStr, 1, 18, 0, 1, ""};
inline constexpr Campo nfenumerorps{"#", "nfenumerorps", T::tcStr, 1, 15, 0, 1, ""};
inline constexpr Campo nfelink{"#", "nfelink", T::tcStr, 1, 500, 0, 1, ""};
inline constexpr Campo nfeobservacoes{"#", "nfeobservacoes", T::tcStr, 1, 2000, 0, 1, ""};
inline constexpr Campo destinatariorsocial{"#", "destinatariorsocial", T::tcStr, 1, 60, 0, 1, ""};
inline constexpr Campo destinatariocnpj{"#", "destinatariocnpj", T::tcStr, 1, 18, 0, 1, ""};
inline constexpr Campo destinatarioinscest{"#", "destinatarioinscest", T::tcStr, 1, 20, 0, 1, ""};
inline constexpr Campo destinatarioinscmun{"#", "destinatarioinscmun", T::tcStr, 1, 15, 0, 1, ""};
inline constexpr Campo destinatarioendereco{"#", "destinatarioendereco", T::tcStr, 1, 60, 0, 1, ""};
inline constexpr Campo destinatarionumero{"#", "destinatarionumero", T::tcStr, 1, 6, 0, 1, ""};
inline constexpr Campo destinatariocomplemento{"#", "destinatariocomplemento", T::tcStr, 1, 20, 0, 1, ""};
inline constexpr Campo destinatariobairro{"#", "destinatariobairro", T::tcStr, 1, 40, 0, 1, ""};
// Sixty characters leave room for a city's name, while cid in the RPS takes a code of up to four.
// The returned value cannot simply be copied into a new RPS.
inline constexpr Campo destinatariocidade{"#", "destinatariocidade", T::tcStr, 1, 60, 0, 1, ""};
inline constexpr Campo destinatarioestado{"#", "destinatarioestado", T::tcStr, 1, 2, 0, 1, ""};
inline constexpr Campo destinatariocep{"#", "destinatariocep", T::tcStr, 1, 8, 0, 1, ""};
// Here the number comes at the end: instalment 2 gives nfenumfatura2, nfedatfatura2 and
// nfevalfatura2, unlike f2n, f2d and f2v in the RPS.
inline constexpr Campo nfenumfatura{"#", "nfenumfatura%1", T::tcStr, 1, 15, 0, 1, ""};
// Typed tcDat where the RPS's fd is tcDatVcto, so the two due-date rows are not interchangeable.
inline constexpr Campo nfedatfatura{"#", "nfedatfatura%1", T::tcDat, 1, 10, 0, 1, ""};
inline constexpr Campo nfevalfatura{"#", "nfevalfatura%1", T::tcDe2, 1, 12, 0, 1, ""};
inline constexpr Campo nfevalor{"#", "nfevalor", T::tcDe2, 1, 12, 0, 1, ""};
inline constexpr Campo nfevaltributavel{"#", "nfevaltributavel", T::tcDe2, 1, 12, 0, 1, ""};
inline constexpr Campo nfevaliss{"#", "nfevaliss", T::tcDe2, 1, 12, 0, 1, ""};
inline constexpr Campo nfevalissretido{"#", "nfevalissretido", T::tcDe2, 1, 12, 0, 1, ""};
inline constexpr Campo nfevaldescincondicional{"#", "nfevaldescincondicional", T::tcDe2, 1, 12, 0, 1, ""};
inline constexpr Campo nfevaldescoutros{"#", "nfevaldescoutros", T::tcDe2, 1, 12, 0, 1, ""};
// The returned note has a rate and an amount for each of the five taxes but no row for their
// bases, so bpis and its counterparts cannot be read back from here.
inline constexpr Campo nfealiqpis{"#", "nfealiqpis", T::tcDe2, 1, 6, 0, 1, ""};
inline constexpr Campo nfevalpis{"#", "nfevalpis", T::tcDe2, 1, 12, 0, 1, ""};
inline constexpr Campo nfealiqcofins{"#", "nfealiqcofins", T::tcDe2, 1, 6, 0, 1, ""};
inline constexpr Campo nfevalcofins{"#", "nfevalcofins", T::tcDe2, 1, 12, 0, 1, ""};
inline constexpr Campo nfealiqcsll{"#", "nfealiqcsll", T::tcDe2, 1, 6, 0, 1, ""};
inline constexpr Campo nfevalcsll{"#", "nfevalcsll", T::tcDe2, 1, 12, 0, 1, ""};
inline constexpr Campo nfealiqinss{"#", "nfealiqinss", T::tcDe2, 1, 6, 0, 1, ""};
inline constexpr Campo nfevalinss{"#", "nfevalinss", T::tcDe2, 1, 12, 0, 1, ""};
inline constexpr Campo nfealiqirrf{"#", "nfealiqirrf", T::tcDe2, 1, 6, 0, 1, ""};
inline constexpr Campo nfevalirrf{"#", "nfevalirrf", T::tcDe2, 1, 12, 0, 1, ""};
inline constexpr Campo nfedescricaoservicos{"#", "nfedescricaoservicos", T::tcStr, 1, 2000, 0, 1, ""};
// Text with the same 2000-character limit as the note's remarks and service description, and
// optional like them.
inline constexpr Campo okk{"#", "okk", T::tcStr, 1, 2000, 0, 1, ""};
// The groups, by element name: the RPS and the answer's element around the city's values.
namespace Grupo {
inline constexpr Campo EnvNfe{"#", "EnvNfe", T::tcStr, 0, 0, 0, 1, ""};
// Kept in its own namespace because item already names the numbered service element of the RPS.
// This one is the container in the answer, with no number and no text of its own.
inline constexpr Campo item{"#", "item", T::tcStr, 0, 0, 0, 1, ""};
} // namespace Grupo
// clang-format on

} // namespace talvex::nfse::campos::webfisco
