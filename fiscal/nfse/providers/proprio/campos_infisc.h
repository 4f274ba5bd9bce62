/*
 * Gives the code that writes the note and the code that reads it back one shared table of
 * compile-time rows, so element names, types and limits cannot drift apart between the two. Each
 * namespace stands for one XML group, which lets an element name such as fone or xEmail recur with
 * different limits; take the row from the group being handled. The plain character arrays name the
 * enclosing elements, and the Campo rows describe the leaves inside them. Nothing here runs or
 * holds state, and a row knows neither its parent nor its layout, so nesting and choice of layout
 * stay with the caller.
 */
#pragma once

// Infisc's "NFS-e" document, layouts 1.00 and 1.01, each element described once for the writer and the
// reader. Which layout has an element is the writer's code; where the two layouts give one field different
// types, the 1.01 row is derived from the 1.00 one. No element has a namespace.

#include "fiscal/dfe/campo_layout.h"

// The document has a group named emit; Qt's keyword macro would swallow it (use Q_EMIT instead).
#ifdef emit
#undef emit
#endif

namespace talvex::nfse::campos::infisc {

using talvex::dfe::Campo;
using T = TRUVeTipoCampo;

// clang-format off
// The document's groups, by element name: the note and its identification; the parties; the work and the
// carrier; the items; the totals; the instalments of either layout; the remarks.
namespace Grupo {
// The string is the real element name. The hyphen of "NFS-e" cannot stand in a C++ identifier, so
// the constant drops it; Retorno::NFSe has the same identifier but holds the unhyphenated
// spelling, and the two must not be swapped.
inline constexpr char NFSe[] = "NFS-e", infNFSe[] = "infNFSe", Id[] = "Id";
// This declaration compiles only because emit is no longer a macro here. The undef reaches just
// what was defined before it, so a Qt header first included after this one would bring the macro
// back and break later uses of Grupo::emit. Note also that "end" and "ender" are two different
// elements, one for each party's address.
inline constexpr char emit[] = "emit", prest[] = "prest", end[] = "end", TomS[] = "TomS", ender[] = "ender";
inline constexpr char dadosDaObra[] = "dadosDaObra", transportadora[] = "transportadora";
inline constexpr char det[] = "det", serv[] = "serv", ISSST[] = "ISSST", despesas[] = "despesas", despesa[] = "despesa";
inline constexpr char total[] = "total", Ret[] = "Ret", ISS[] = "ISS";
inline constexpr char faturas[] = "faturas", fat[] = "fat", cobr[] = "cobr", dup[] = "dup";
inline constexpr char Observacoes[] = "Observacoes";
} // namespace Grupo

namespace Id {
// A row reads: tag, element name, type, minimum and maximum size, minimum and maximum occurrences,
// description. Here "cNFS-e" is an integer of 1 to 9 digits that occurs exactly once; a sixth
// value of 0, as in Prest::xFant, makes the element optional.
inline constexpr Campo cNFSe{"#1", "cNFS-e", T::tcInt, 1, 9, 1, 1, "Código numérico da NFS-e"};
inline constexpr Campo natOp{"#1", "natOp", T::tcStr, 1, 50, 1, 1, "Natureza da operação"};
inline constexpr Campo mod{"#1", "mod", T::tcStr, 1, 2, 1, 1, "Modelo"};
inline constexpr Campo serie{"#1", "serie", T::tcStr, 1, 2, 1, 1, "Série"};
inline constexpr Campo nNFSe{"#1", "nNFS-e", T::tcStr, 1, 9, 1, 1, "Número da NFS-e"};
// Typed as text, unlike the due date in Parcela, so the value must already be formatted when it is
// paired with this row. Ten characters hold a date such as 2024-05-31 but leave no room for a
// time, which has its own element next.
inline constexpr Campo dEmi{"#1", "dEmi", T::tcStr, 1, 10, 1, 1, "Data de emissão"};
inline constexpr Campo hEmi{"#1", "hEmi", T::tcStr, 1, 10, 1, 1, "Hora de emissão"};
inline constexpr Campo tpNF{"#1", "tpNF", T::tcStr, 1, 1, 1, 1, "Tipo da nota"};
inline constexpr Campo cMunFG{"#1", "cMunFG", T::tcStr, 1, 7, 1, 1, "Município do fato gerador"};
inline constexpr Campo refNF{"#1", "refNF", T::tcStr, 1, 39, 1, 1, "Referência da nota"};
inline constexpr Campo tpImp{"#1", "tpImp", T::tcStr, 1, 1, 1, 1, "Tipo de impressão"};
inline constexpr Campo tpEmis{"#1", "tpEmis", T::tcStr, 1, 1, 1, 1, "Tipo de emissão"};
inline constexpr Campo anulada{"#1", "anulada", T::tcStr, 1, 1, 1, 1, "Anulada"};
inline constexpr Campo cancelada{"#1", "cancelada", T::tcStr, 1, 1, 1, 1, "Cancelada"};
inline constexpr Campo canhoto{"#1", "canhoto", T::tcStr, 1, 1, 1, 1, "Canhoto"};
inline constexpr Campo ambienteEmi{"#1", "ambienteEmi", T::tcStr, 1, 1, 1, 1, "Ambiente de emissão"};
inline constexpr Campo formaEmi{"#1", "formaEmi", T::tcStr, 1, 1, 1, 1, "Forma de emissão"};
inline constexpr Campo empreitadaGlobal{"#1", "empreitadaGlobal", T::tcStr, 1, 1, 1, 1, "Empreitada global"};
inline constexpr Campo codRPS{"#1", "codRPS", T::tcInt, 0, 1, 0, 1, "Código do RPS"};
inline constexpr Campo rps{"#1", "rps", T::tcStr, 0, 1, 0, 1, "Número do RPS"};
inline constexpr Campo serierps{"#1", "serierps", T::tcStr, 0, 1, 0, 1, "Série do RPS"};
inline constexpr Campo dataEmissaoRpsPapel{"#1", "dataEmissaoRpsPapel", T::tcStr, 0, 1, 0, 1, "Data do RPS em papel"};
inline constexpr Campo enviarEmail{"#1", "enviarEmail", T::tcStr, 0, 1, 0, 1, "Enviar e-mail"};
inline constexpr Campo cLocPrestacao{"#1", "cLocPrestacao", T::tcStr, 1, 15, 1, 1, "Local da prestação"};
// Country codes do not share one width: 4 digits here and for the carrier, 10 in the addresses and
// the work. Reusing a row from another group would change the limit applied.
inline constexpr Campo cPaisPrestacao{"#1", "cPaisPrestacao", T::tcInt, 1, 4, 1, 1, "País da prestação"};
// Read only: the city's reason of a cancelled note.
inline constexpr Campo motCanc{"#1", "motCanc", T::tcStr, 1, 255, 0, 1, "Motivo do cancelamento"};
} // namespace Id

// "emit" (1.00) and "prest" (1.01).
namespace Prest {
// The provider has a CNPJ row and no CPF one, so these rows cannot describe a provider identified
// by a CPF.
inline constexpr Campo CNPJ{"#1", "CNPJ", T::tcStr, 1, 14, 1, 1, "CNPJ do prestador"};
inline constexpr Campo xNome{"#1", "xNome", T::tcStr, 1, 100, 1, 1, "Razão social"};
inline constexpr Campo xFant{"#1", "xFant", T::tcStr, 1, 60, 0, 1, "Nome fantasia"};
inline constexpr Campo IM{"#1", "IM", T::tcStr, 1, 15, 1, 1, "Inscrição municipal"};
// Half the width of the taker's e-mail: an address of 70 characters fits Tom::xEmail and exceeds
// this row.
inline constexpr Campo xEmail{"#1", "xEmail", T::tcStr, 1, 50, 0, 1, "E-mail"};
inline constexpr Campo xSite{"#1", "xSite", T::tcStr, 1, 50, 0, 1, "Site"};
// Required here, while the rows of the same name in End and Tom are optional. Only the provider's
// telephone has to be present.
inline constexpr Campo fone{"#1", "fone", T::tcStr, 1, 100, 1, 1, "Telefone"};
inline constexpr Campo IE{"#1", "IE", T::tcStr, 1, 15, 0, 1, "Inscrição estadual"};
inline constexpr Campo regimeTrib{"#1", "regimeTrib", T::tcStr, 1, 1, 1, 1, "Regime de tributação"};
} // namespace Prest

// "end" of the provider (every element required but the complement) and "ender" of the taker (all
// optional: Tom::endereco()).
namespace End {
// The occurrences in this group are the provider's. Used unchanged for the taker, they would
// demand an address that may legitimately be absent.
inline constexpr Campo xLgr{"#1", "xLgr", T::tcStr, 1, 100, 1, 1, "Logradouro"};
inline constexpr Campo nro{"#1", "nro", T::tcStr, 1, 15, 1, 1, "Número"};
inline constexpr Campo xCpl{"#1", "xCpl", T::tcStr, 1, 100, 0, 1, "Complemento"};
inline constexpr Campo xBairro{"#1", "xBairro", T::tcStr, 1, 100, 1, 1, "Bairro"};
inline constexpr Campo cMun{"#1", "cMun", T::tcStr, 1, 7, 1, 1, "Código do município"};
inline constexpr Campo xMun{"#1", "xMun", T::tcStr, 1, 60, 1, 1, "Município"};
inline constexpr Campo UF{"#1", "UF", T::tcStr, 1, 2, 1, 1, "UF"};
inline constexpr Campo CEP{"#1", "CEP", T::tcStr, 1, 8, 1, 1, "CEP"};
inline constexpr Campo cPais{"#1", "cPais", T::tcInt, 1, 10, 1, 1, "Código do país"};
inline constexpr Campo xPais{"#1", "xPais", T::tcStr, 1, 100, 1, 1, "País"};
// Lists the address rows in the order they are declared, for code that walks the whole address
// instead of naming each element. A row added to this group is not reached by such a loop until it
// is listed here too. The read-only contact rows below stay out, so a writer looping over this
// array does not send them. Pointers are stable because inline constexpr objects have static
// storage and are one object across the program.
inline constexpr const Campo* kTodos[] = {&xLgr, &nro, &xCpl, &xBairro, &cMun, &xMun, &UF, &CEP, &cPais, &xPais};
// Read only: the contact some answers put inside the address.
inline constexpr Campo fone{"#1", "fone", T::tcStr, 1, 100, 0, 1, "Telefone"};
inline constexpr Campo xEmail{"#1", "xEmail", T::tcStr, 1, 100, 0, 1, "E-mail"};
} // namespace End

// "TomS".
namespace Tom {
// CPF and CNPJ are both marked as occurring once, since a row cannot express a choice between two
// elements. The code that uses them has to decide which document the taker has and use that row.
inline constexpr Campo CPF{"#1", "CPF", T::tcStr, 1, 11, 1, 1, "CPF do tomador"};
inline constexpr Campo CNPJ{"#1", "CNPJ", T::tcStr, 1, 14, 1, 1, "CNPJ do tomador"};
inline constexpr Campo xNome{"#1", "xNome", T::tcStr, 1, 100, 0, 1, "Razão social do tomador"};
inline constexpr Campo xEmail{"#1", "xEmail", T::tcStr, 1, 100, 0, 1, "E-mail do tomador"};
inline constexpr Campo IE{"#1", "IE", T::tcStr, 1, 15, 0, 1, "Inscrição estadual do tomador"};
inline constexpr Campo IM{"#1", "IM", T::tcStr, 1, 15, 0, 1, "Inscrição municipal do tomador"};
inline constexpr Campo fone{"#1", "fone", T::tcStr, 1, 100, 0, 1, "Telefone do tomador"};
// Apart from the two document rows, this is the only required element of the taker's group.
inline constexpr Campo Praca{"#1", "Praca", T::tcStr, 1, 60, 1, 1, "Praça de pagamento"};
} // namespace Tom

// "dadosDaObra".
namespace Obra {
inline constexpr Campo xLogObra{"#1", "xLogObra", T::tcStr, 1, 100, 1, 1, "Logradouro da obra"};
// Required, unlike End::xCpl. For a work without a complement, this row does not allow the element
// simply to be dropped.
inline constexpr Campo xComplObra{"#1", "xComplObra", T::tcStr, 1, 100, 1, 1, "Complemento da obra"};
inline constexpr Campo vNumeroObra{"#1", "vNumeroObra", T::tcStr, 1, 6, 1, 1, "Número da obra"};
inline constexpr Campo xBairroObra{"#1", "xBairroObra", T::tcStr, 1, 100, 1, 1, "Bairro da obra"};
inline constexpr Campo xCepObra{"#1", "xCepObra", T::tcStr, 1, 8, 1, 1, "CEP da obra"};
inline constexpr Campo cCidadeObra{"#1", "cCidadeObra", T::tcStr, 1, 7, 1, 1, "Município da obra"};
inline constexpr Campo xCidadeObra{"#1", "xCidadeObra", T::tcStr, 1, 60, 1, 1, "Cidade da obra"};
inline constexpr Campo xUfObra{"#1", "xUfObra", T::tcStr, 1, 2, 1, 1, "UF da obra"};
inline constexpr Campo cPaisObra{"#1", "cPaisObra", T::tcInt, 1, 10, 1, 1, "País da obra"};
inline constexpr Campo xPaisObra{"#1", "xPaisObra", T::tcStr, 1, 100, 1, 1, "Nome do país da obra"};
// From here on the rows of this group are optional; the ten address rows above are all required.
inline constexpr Campo numeroArt{"#1", "numeroArt", T::tcStr, 1, 12, 0, 1, "ART"};
inline constexpr Campo numeroCei{"#1", "numeroCei", T::tcStr, 1, 12, 0, 1, "CEI"};
inline constexpr Campo numeroProj{"#1", "numeroProj", T::tcStr, 1, 15, 0, 1, "Projeto"};
inline constexpr Campo numeroMatri{"#1", "numeroMatri", T::tcStr, 1, 15, 0, 1, "Matrícula"};
} // namespace Obra

// "transportadora".
namespace Transp {
inline constexpr Campo xNomeTrans{"#1", "xNomeTrans", T::tcStr, 1, 100, 1, 1, "Transportadora"};
// One element carries either document: 11 digits for a CPF or 14 for a CNPJ, both within the
// limit. The taker's group instead has a separate element for each.
inline constexpr Campo xCpfCnpjTrans{"#1", "xCpfCnpjTrans", T::tcStr, 1, 14, 1, 1, "CPF/CNPJ da transportadora"};
inline constexpr Campo xInscEstTrans{"#1", "xInscEstTrans", T::tcStr, 1, 15, 1, 1, "Inscrição estadual"};
inline constexpr Campo xPlacaTrans{"#1", "xPlacaTrans", T::tcStr, 1, 7, 1, 1, "Placa"};
inline constexpr Campo xEndTrans{"#1", "xEndTrans", T::tcStr, 1, 100, 1, 1, "Endereço"};
// The carrier's city code is an integer, while the city codes of the addresses and of the work are
// text of the same width. The value paired with this row has to be numeric.
inline constexpr Campo cMunTrans{"#1", "cMunTrans", T::tcInt, 1, 7, 1, 1, "Município"};
inline constexpr Campo xMunTrans{"#1", "xMunTrans", T::tcStr, 1, 60, 1, 1, "Nome do município"};
inline constexpr Campo xUfTrans{"#1", "xUfTrans", T::tcStr, 1, 2, 1, 1, "UF"};
inline constexpr Campo cPaisTrans{"#1", "cPaisTrans", T::tcInt, 1, 4, 1, 1, "País"};
inline constexpr Campo xPaisTrans{"#1", "xPaisTrans", T::tcStr, 1, 100, 1, 1, "Nome do país"};
inline constexpr Campo vTipoFreteTrans{"#1", "vTipoFreteTrans", T::tcInt, 1, 1, 1, 1, "Tipo de frete"};
} // namespace Transp

// "det" and its "serv".
namespace Serv {
// Two characters cap the item number at 99. Parcela::nItem has the same element name but is an
// integer of up to 9 digits.
inline constexpr Campo nItem{"#1", "nItem", T::tcStr, 1, 2, 1, 1, "Número do item"};
inline constexpr Campo cServ{"#1", "cServ", T::tcStr, 1, 2, 1, 1, "Código do serviço"};
inline constexpr Campo cLCServ{"#1", "cLCServ", T::tcStr, 1, 2, 1, 1, "Código da lista de serviços"};
inline constexpr Campo xServ{"#1", "xServ", T::tcStr, 1, 12, 1, 1, "Descrição do serviço"};
inline constexpr Campo localTributacao{"#1", "localTributacao", T::tcStr, 1, 4, 1, 1, "Local da tributação"};
inline constexpr Campo localVerifResServ{"#1", "localVerifResServ", T::tcStr, 1, 4, 1, 1, "Local do resultado"};
inline constexpr Campo uTrib{"#1", "uTrib", T::tcStr, 1, 6, 1, 1, "Unidade"};
inline constexpr Campo qTrib{"#1", "qTrib", T::tcDe2, 1, 15, 1, 1, "Quantidade"};
inline constexpr Campo vUnit{"#1", "vUnit", T::tcDe3, 1, 15, 1, 1, "Valor unitário"};
// The service value and the ISS rows down to vRed are optional, unlike the federal withholding
// rows that follow them.
inline constexpr Campo vServ{"#1", "vServ", T::tcDe2, 1, 15, 0, 1, "Valor do serviço"};
inline constexpr Campo vDesc{"#1", "vDesc", T::tcDe2, 1, 15, 0, 1, "Desconto"};
inline constexpr Campo vDed{"#1", "vDed", T::tcDe2, 1, 15, 0, 1, "Deduções"};
inline constexpr Campo vBCISS{"#1", "vBCISS", T::tcDe2, 1, 15, 0, 1, "Base de cálculo do ISS"};
inline constexpr Campo pISS{"#1", "pISS", T::tcDe2, 1, 15, 0, 1, "Alíquota do ISS"};
inline constexpr Campo vISS{"#1", "vISS", T::tcDe2, 1, 15, 0, 1, "Valor do ISS"};
inline constexpr Campo pRed{"#1", "pRed", T::tcDe2, 1, 15, 0, 1, "Percentual de redução"};
inline constexpr Campo vRed{"#1", "vRed", T::tcDe2, 1, 15, 0, 1, "Valor da redução"};
// The federal withholdings come as base, rate and amount, in that order, for INSS, IR, COFINS,
// CSLL and PIS. All are marked required, so leaving out a tax that was not withheld is a decision
// of the calling code and not something the rows allow by themselves.
inline constexpr Campo vBCINSS{"#1", "vBCINSS", T::tcDe2, 1, 15, 1, 1, "Base do INSS"};
// Rates keep two places as well: 0.65 survives, whereas the same rate as a fraction, 0.0065, would
// lose its digits.
inline constexpr Campo pRetINSS{"#1", "pRetINSS", T::tcDe2, 1, 15, 1, 1, "Alíquota do INSS"};
inline constexpr Campo vRetINSS{"#1", "vRetINSS", T::tcDe2, 1, 15, 1, 1, "INSS retido"};
inline constexpr Campo vBCRetIR{"#1", "vBCRetIR", T::tcDe2, 1, 15, 1, 1, "Base do IR"};
inline constexpr Campo pRetIR{"#1", "pRetIR", T::tcDe2, 1, 15, 1, 1, "Alíquota do IR"};
inline constexpr Campo vRetIR{"#1", "vRetIR", T::tcDe2, 1, 15, 1, 1, "IR retido"};
// The xRet rows hold a description and are each followed by the matching amount. vRetIRF below is
// a different element from vRetIR, although both carry the same description text.
inline constexpr Campo xRetIRF{"#1", "xRetIRF", T::tcStr, 1, 100, 1, 1, "Descrição do IR"};
inline constexpr Campo vRetIRF{"#1", "vRetIRF", T::tcDe2, 1, 15, 1, 1, "IR retido"};
inline constexpr Campo vBCCOFINS{"#1", "vBCCOFINS", T::tcDe2, 1, 15, 1, 1, "Base da COFINS"};
inline constexpr Campo pRetCOFINS{"#1", "pRetCOFINS", T::tcDe2, 1, 15, 1, 1, "Alíquota da COFINS"};
inline constexpr Campo vRetCOFINS{"#1", "vRetCOFINS", T::tcDe2, 1, 15, 1, 1, "COFINS retida"};
inline constexpr Campo vBCCSLL{"#1", "vBCCSLL", T::tcDe2, 1, 15, 1, 1, "Base da CSLL"};
inline constexpr Campo pRetCSLL{"#1", "pRetCSLL", T::tcDe2, 1, 15, 1, 1, "Alíquota da CSLL"};
inline constexpr Campo vRetCSLL{"#1", "vRetCSLL", T::tcDe2, 1, 15, 1, 1, "CSLL retida"};
inline constexpr Campo vBCPISPASEP{"#1", "vBCPISPASEP", T::tcDe2, 1, 15, 1, 1, "Base do PIS"};
inline constexpr Campo pRetPISPASEP{"#1", "pRetPISPASEP", T::tcDe2, 1, 15, 1, 1, "Alíquota do PIS"};
inline constexpr Campo vRetPISPASEP{"#1", "vRetPISPASEP", T::tcDe2, 1, 15, 1, 1, "PIS retido"};
// The element name contains hyphens and the number of a law, so the identifier is a shortened
// form. Search by the string, not by the identifier, when comparing with a real document.
inline constexpr Campo xRetPIS{"#1", "xRetLei10833-PIS-PASEP", T::tcStr, 1, 100, 1, 1, "Descrição do PIS"};
inline constexpr Campo vRetPIS{"#1", "vRetLei10833-PIS-PASEP", T::tcDe2, 1, 15, 1, 1, "PIS retido"};
inline constexpr Campo xRetCOFINS{"#1", "xRetLei10833-COFINS", T::tcStr, 1, 100, 1, 1, "Descrição da COFINS"};
// The suffix Lei is needed because vRetCOFINS already names another element in this namespace;
// vRetCSLLLei has it for the same reason. Picking the shorter name still compiles but yields a
// different element.
inline constexpr Campo vRetCOFINSLei{"#1", "vRetLei10833-COFINS", T::tcDe2, 1, 15, 1, 1, "COFINS retida"};
inline constexpr Campo xRetCSLL{"#1", "xRetLei10833-CSLL", T::tcStr, 1, 100, 1, 1, "Descrição da CSLL"};
inline constexpr Campo vRetCSLLLei{"#1", "vRetLei10833-CSLL", T::tcDe2, 1, 15, 1, 1, "CSLL retida"};
inline constexpr Campo totalAproxTribServ{"#1", "totalAproxTribServ", T::tcDe2, 1, 15, 1, 1, "Tributos aproximados"};
inline constexpr Campo tpRetPisCofins{"#1", "tpRetPisCofins", T::tcStr, 1, 1, 1, 1, "Retenção do PIS/COFINS"};
// Minimum and maximum are both nine, so a code is either complete or left out. The dotted form
// 1.0101.11.00 has twelve characters and does not fit; its digits alone, 101011100, do.
inline constexpr Campo cNBS{"#1", "cNBS", T::tcStr, 9, 9, 0, 1, "Código NBS"};
} // namespace Serv

// "ISSST" of an item.
namespace ISSST {
// The only required row of this group; the base, rate and amount after it may be absent.
inline constexpr Campo vRedBCST{"#1", "vRedBCST", T::tcDe2, 1, 15, 1, 1, "Redução da base"};
inline constexpr Campo vBCST{"#1", "vBCST", T::tcDe2, 1, 15, 0, 1, "Base da substituição"};
// Takes 5 where the other rates take 15, so it is not interchangeable with Serv::pISS.
inline constexpr Campo pISSST{"#1", "pISSST", T::tcDe2, 1, 5, 0, 1, "Alíquota da substituição"};
inline constexpr Campo vISSST{"#1", "vISSST", T::tcDe2, 1, 15, 0, 1, "ISS da substituição"};
} // namespace ISSST

// "despesa" inside "despesas" (1.01).
namespace Desp {
inline constexpr Campo nItemDesp{"#1", "nItemDesp", T::tcStr, 1, 100, 1, 1, "Item da despesa"};
inline constexpr Campo xDesp{"#1", "xDesp", T::tcStr, 1, 100, 1, 1, "Descrição da despesa"};
// A real date type, in contrast to the issue date of the note, which is text.
inline constexpr Campo dDesp{"#1", "dDesp", T::tcDat, 1, 15, 1, 1, "Data da despesa"};
inline constexpr Campo vDesp{"#1", "vDesp", T::tcDe2, 1, 15, 1, 1, "Valor da despesa"};
} // namespace Desp

// "total" with its "Ret" and "ISS".
namespace Total {
// Of the totals, only this one, vtNF and vtLiq are required. A note without reimbursement
// therefore still needs a value here, such as zero.
inline constexpr Campo vReemb{"#1", "vReemb", T::tcDe2, 1, 15, 1, 1, "Reembolso"};
inline constexpr Campo vServ{"#1", "vServ", T::tcDe2, 1, 15, 0, 1, "Valor dos serviços"};
inline constexpr Campo vDesc{"#1", "vDesc", T::tcDe2, 1, 15, 0, 1, "Desconto"};
inline constexpr Campo vOutro{"#1", "vOutro", T::tcDe2, 1, 15, 0, 1, "Outros descontos"};
inline constexpr Campo vtNF{"#1", "vtNF", T::tcDe2, 1, 15, 1, 1, "Valor da nota"};
inline constexpr Campo vtLiq{"#1", "vtLiq", T::tcDe2, 1, 15, 1, 1, "Valor líquido"};
// Optional for the note, although the item's totalAproxTribServ is required.
inline constexpr Campo totalAproxTrib{"#1", "totalAproxTrib", T::tcDe2, 1, 15, 0, 1, "Tributos aproximados"};
inline constexpr Campo vtLiqFaturas{"#1", "vtLiqFaturas", T::tcDe2, 1, 15, 0, 1, "Líquido das faturas"};
// Read only.
inline constexpr Campo vtDespesas{"#1", "vtDespesas", T::tcDe2, 1, 15, 0, 1, "Despesas"};
// "Ret": the 1.00 description, then the value.
inline constexpr Campo xRetIRF = Serv::xRetIRF;
// A copy of the item's row, so a change to its name, type or limits in Serv reaches the totals as
// well. Give the totals their own row if the two ever have to differ.
inline constexpr Campo xRetPIS = Serv::xRetPIS;
inline constexpr Campo xRetCOFINS = Serv::xRetCOFINS;
inline constexpr Campo xRetCSLL = Serv::xRetCSLL;
// Written out in full because the item group has no description row for INSS to copy.
inline constexpr Campo xRetINSS{"#1", "xRetINSS", T::tcStr, 1, 100, 1, 1, "Descrição do INSS"};
inline constexpr Campo vRetIR = Serv::vRetIR;
inline constexpr Campo vRetPISPASEP = Serv::vRetPISPASEP;
inline constexpr Campo vRetCOFINS = Serv::vRetCOFINS;
inline constexpr Campo vRetCSLL = Serv::vRetCSLL;
inline constexpr Campo vRetINSS = Serv::vRetINSS;
// "ISS".
inline constexpr Campo vBCISS{"#1", "vBCISS", T::tcDe2, 1, 15, 0, 1, "Base do ISS"};
inline constexpr Campo vISS{"#1", "vISS", T::tcDe2, 1, 15, 0, 1, "ISS"};
// The totals name the withheld ISS vBCSTISS and vSTISS, whereas an item's ISSST group uses vBCST
// and vISSST. The names are close, but a reader looking for one will not find the other.
inline constexpr Campo vBCSTISS{"#1", "vBCSTISS", T::tcDe2, 1, 15, 0, 1, "Base do ISS retido"};
inline constexpr Campo vSTISS{"#1", "vSTISS", T::tcDe2, 1, 15, 0, 1, "ISS retido"};
} // namespace Total

// Instalments: "dup" of "cobr" (1.00), "fat" of "faturas" (1.01).
namespace Parcela {
inline constexpr Campo nDup{"#1", "nDup", T::tcStr, 1, 9, 1, 1, "Número da duplicata"};
// The only due-date row of the group, so an instalment of either layout that carries a due date
// takes it from here.
inline constexpr Campo dVenc{"#1", "dVenc", T::tcDat, 1, 10, 1, 1, "Vencimento"};
inline constexpr Campo vDup{"#1", "vDup", T::tcDe2, 1, 15, 1, 1, "Valor da duplicata"};
inline constexpr Campo bBol{"#1", "bBol", T::tcStr, 1, 1, 1, 1, "Boleto"};
inline constexpr Campo nItem{"#1", "nItem", T::tcInt, 1, 9, 1, 1, "Número da fatura"};
inline constexpr Campo nFat{"#1", "nFat", T::tcStr, 1, 9, 1, 1, "Fatura"};
// Same type and limits as vDup; only the element name differs, and that name is what ties the
// amount to its layout.
inline constexpr Campo vFat{"#1", "vFat", T::tcDe2, 1, 15, 1, 1, "Valor da fatura"};
} // namespace Parcela

// The remarks: "xinf" of "Observacoes" (1.00); the tail of 1.01.
namespace Adic {
// Its maximum is the same 100 as kPedaco, and the two must change together. A remark of 250
// characters is cut into pieces of 100, 100 and 50. XML names are case-sensitive, so xInf below is
// a separate element and needs a lookup of its own.
inline constexpr Campo xinf{"#1", "xinf", T::tcStr, 1, 100, 1, 1, "Observações"};
// Read only: the capitalised spelling some answers carry.
inline constexpr Campo xInf{"#1", "xInf", T::tcStr, 1, 100, 0, 1, "Observações"};
inline constexpr Campo infAdicLT{"#1", "infAdicLT", T::tcStr, 1, 100, 1, 1, "Local da tributação"};
inline constexpr Campo infAdic{"#1", "infAdic", T::tcStr, 1, 100, 1, 1, "Informações adicionais"};
inline constexpr Campo infAdicAT{"#1", "infAdicAT", T::tcStr, 1, 1, 1, 1, "Tributos aproximados"};
// The longest piece of a remark the layout takes.
inline constexpr int kPedaco = 100;
} // namespace Adic

// The answers of the service: their root elements, the other spelling of the note they return, and the
// list of reasons.
namespace Retorno {
inline constexpr char confirmaLote[] = "confirmaLote", resultadoLote[] = "resultadoLote", resPedidoLoteNFSe[] = "resPedidoLoteNFSe", resPedidoNFSe[] = "resPedidoNFSe", resCancelaNFSe[] = "resCancelaNFSe";
// The unhyphenated note element. A reader that looks only for Grupo::NFSe would miss a note
// returned under this name, so both spellings have to be tried.
inline constexpr char NFSe[] = "NFSe", motivos[] = "motivos";
// Every row of this group is optional, so a reader must cope with an answer that lacks the batch,
// the status, the protocol or the reason.
inline constexpr Campo cLote{"#1", "cLote", T::tcStr, 1, 15, 0, 1, "Lote"};
// Nineteen characters are exactly a date and time such as 2024-05-31T10:20:30, with no room for a
// time zone offset.
inline constexpr Campo dhRecbto{"#1", "dhRecbto", T::tcDatHor, 1, 19, 0, 1, "Recebimento"};
inline constexpr Campo sit{"#1", "sit", T::tcStr, 1, 3, 0, 1, "Situação"};
inline constexpr Campo nProt{"#1", "nProt", T::tcStr, 1, 20, 0, 1, "Protocolo"};
inline constexpr Campo chvAcessoNFSe{"#1", "chvAcessoNFSe", T::tcStr, 1, 60, 0, 1, "Chave de acesso"};
// Allows 500 characters, more than the 255 of Id::motCanc, so a reason taken from here may not fit
// a field sized for that one.
inline constexpr Campo mot{"#1", "mot", T::tcStr, 1, 500, 0, 1, "Motivo"};
} // namespace Retorno
// clang-format on

} // namespace talvex::nfse::campos::infisc
