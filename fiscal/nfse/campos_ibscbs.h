/*
 * Holds constexpr rows and tables with no run-time state: a row joins an element name to its type,
 * size range, occurrence range and description, and a table lists a group's rows under the group's
 * element name. Namespaces keep equal element names apart, so a caller picks a field as group::row
 * and a whole group as group::grupo. The tables are flat: a group's child groups have tables of
 * their own, and the nesting is not recorded here. The array at the end gathers the tables, so a
 * new group has to be added there as well to be seen by a walk over it.
 */
#pragma once

// Fields of the tax-reform (IBS and CBS) groups of the service invoice: what the DPS declares and what the
// issued NFS-e returns. Writer and reader of every layout that carries them take the fields from here.

#include "fiscal/dfe/campo_layout.h"

namespace talvex::nfse::campos {

using talvex::dfe::Campo;
using talvex::dfe::GrupoDescrito;
using T = TRUVeTipoCampo;

#define TALVEX_GRUPO(nome, ...)                                                                              \
    inline constexpr const Campo* todos[] = {__VA_ARGS__};                                                   \
    inline constexpr GrupoDescrito grupo{nome, todos, int(sizeof(todos) / sizeof(todos[0]))};

// The DPS group.
namespace IBSCBS {
// clang-format off
inline constexpr Campo finNFSe{"#1", "finNFSe", T::tcStr, 1, 1, 1, 1, "Finalidade da NFS-e"};
// The numbers after the type are the smallest and largest size, then the fewest and most
// occurrences: here one character, and 0 to 1 times, so the element may be left out.
inline constexpr Campo indFinal{"#1", "indFinal", T::tcStr, 1, 1, 0, 1, "Indicador de operação de uso ou consumo pessoal"};
// Text, not a number, so that zeros at the front survive: 010101 read as an integer would come
// back as 10101, five characters where six are required.
inline constexpr Campo cIndOp{"#1", "cIndOp", T::tcStr, 6, 6, 1, 1, "Código indicador da operação de fornecimento"};
// Optional, as is tpEnteGov below. Each row states its own occurrence only; nothing in the table
// ties the two together.
inline constexpr Campo tpOper{"#1", "tpOper", T::tcStr, 1, 1, 0, 1, "Tipo de operação com entes governamentais"};
inline constexpr Campo tpEnteGov{"#1", "tpEnteGov", T::tcStr, 1, 1, 0, 1, "Tipo de ente governamental"};
inline constexpr Campo indDest{"#1", "indDest", T::tcStr, 1, 1, 1, 1, "Indicador do destinatário"};
// clang-format on
TALVEX_GRUPO("IBSCBS", &finNFSe, &indFinal, &cIndOp, &tpOper, &tpEnteGov, &indDest)
} // namespace IBSCBS

namespace gRefNFSe {
// The one row here that may repeat, up to 99 times, so code that handles it must work on a list.
// The key stays text because its 50 characters are far beyond the 19 or 20 digits of a 64-bit
// integer.
inline constexpr Campo refNFSe{"#1", "refNFSe", T::tcStr, 50, 50, 1, 99, "Chave da NFS-e referenciada"};
TALVEX_GRUPO("gRefNFSe", &refNFSe)
} // namespace gRefNFSe

namespace dest {
// clang-format off
inline constexpr Campo CNPJ{"#1", "CNPJ", T::tcStr, 14, 14, 1, 1, "CNPJ do destinatário"};
// CPF, CNPJ, NIF and cNaoNIF each have a minimum of 1 although they are alternative ways to
// identify the person. The minimum holds for the one that is used; demanding all the rows of the
// table at once would be wrong.
inline constexpr Campo CPF{"#1", "CPF", T::tcStr, 11, 11, 1, 1, "CPF do destinatário"};
inline constexpr Campo NIF{"#1", "NIF", T::tcStr, 1, 40, 1, 1, "NIF do destinatário"};
// Gives the reason for having no NIF, so it stands in the place of NIF and not beside it.
inline constexpr Campo cNaoNIF{"#1", "cNaoNIF", T::tcStr, 1, 1, 1, 1, "Motivo da não informação do NIF"};
// Up to 150 characters here, while the supplier's xNome in fornec takes 300; the two rows are not
// interchangeable.
inline constexpr Campo xNome{"#1", "xNome", T::tcStr, 1, 150, 1, 1, "Nome do destinatário"};
inline constexpr Campo fone{"#1", "fone", T::tcStr, 6, 20, 0, 1, "Telefone do destinatário"};
inline constexpr Campo email{"#1", "email", T::tcStr, 1, 80, 0, 1, "E-mail do destinatário"};
// clang-format on
TALVEX_GRUPO("dest", &CNPJ, &CPF, &NIF, &cNaoNIF, &xNome, &fone, &email)
} // namespace dest

namespace endNac {
// An integer can hold this code because municipality codes have seven digits and do not start with
// zero.
inline constexpr Campo cMun{"#1", "cMun", T::tcInt, 7, 7, 1, 1, "Código do município"};
// Text, unlike cMun above: a CEP may start with zero, and 01310100 as an integer would shrink to
// the seven digits 1310100, under the size of 8.
inline constexpr Campo CEP{"#1", "CEP", T::tcStr, 8, 8, 1, 1, "CEP"};
TALVEX_GRUPO("endNac", &cMun, &CEP)
} // namespace endNac

namespace endExt {
// clang-format off
inline constexpr Campo cPais{"#1", "cPais", T::tcStr, 2, 2, 1, 1, "Código do país"};
// Takes letters and a varying length, unlike the fixed eight characters of the Brazilian CEP in
// endNac.
inline constexpr Campo cEndPost{"#1", "cEndPost", T::tcStr, 1, 11, 1, 1, "Código de endereçamento postal"};
inline constexpr Campo xCidade{"#1", "xCidade", T::tcStr, 1, 60, 1, 1, "Nome da cidade"};
inline constexpr Campo xEstProvReg{"#1", "xEstProvReg", T::tcStr, 1, 60, 1, 1, "Estado, província ou região"};
// clang-format on
TALVEX_GRUPO("endExt", &cPais, &cEndPost, &xCidade, &xEstProvReg)
// The property's foreign address has no country.
namespace simples {
TALVEX_GRUPO("endExt", &cEndPost, &xCidade, &xEstProvReg)
}
} // namespace endExt

// The street part of both addresses; the property's address opens with its CEP.
namespace end {
// clang-format off
inline constexpr Campo CEP{"#1", "CEP", T::tcStr, 8, 8, 1, 1, "CEP"};
// First row of the plain end table: CEP above is declared in this namespace but left out of that
// table, since a national address carries it in endNac.
inline constexpr Campo xLgr{"#1", "xLgr", T::tcStr, 1, 255, 1, 1, "Logradouro"};
inline constexpr Campo nro{"#1", "nro", T::tcStr, 1, 60, 1, 1, "Número"};
inline constexpr Campo xCpl{"#1", "xCpl", T::tcStr, 1, 156, 0, 1, "Complemento"};
inline constexpr Campo xBairro{"#1", "xBairro", T::tcStr, 1, 60, 1, 1, "Bairro"};
// clang-format on
TALVEX_GRUPO("end", &xLgr, &nro, &xCpl, &xBairro)
namespace imovel {
// The same four street rows with CEP in front, five in all. This namespace is end::imovel; the
// imovel below, outside end, describes the property itself.
TALVEX_GRUPO("end", &CEP, &xLgr, &nro, &xCpl, &xBairro)
}
} // namespace end

namespace imovel {
// clang-format off
inline constexpr Campo inscImobFisc{"#1", "inscImobFisc", T::tcStr, 1, 30, 0, 1, "Inscrição imobiliária fiscal"};
// The property's address is not among these rows; its tables are end::imovel and endExt::simples.
inline constexpr Campo cCIB{"#1", "cCIB", T::tcStr, 8, 8, 1, 1, "Código do cadastro imobiliário brasileiro"};
// clang-format on
TALVEX_GRUPO("imovel", &inscImobFisc, &cCIB)
} // namespace imovel

namespace documentos {
// The dates go as text: the schema gives them as a pattern of year, month and day.
// clang-format off
inline constexpr Campo dtEmiDoc{"#1", "dtEmiDoc", T::tcStr, 10, 10, 1, 1, "Data da emissão do documento"};
// Four, two and two digits with two separators make the fixed size of 10.
inline constexpr Campo dtCompDoc{"#1", "dtCompDoc", T::tcStr, 10, 10, 1, 1, "Data da competência do documento"};
// Two characters kept as text, so a code such as 01 does not lose its zero.
inline constexpr Campo tpReeRepRes{"#1", "tpReeRepRes", T::tcStr, 2, 2, 1, 1, "Tipo de reembolso, repasse ou ressarcimento"};
// Optional in the table whatever tpReeRepRes holds; a rule that links the description to a given
// type has to be kept by the code that uses the rows.
inline constexpr Campo xTpReeRepRes{"#1", "xTpReeRepRes", T::tcStr, 1, 150, 0, 1, "Descrição do tipo de reembolso"};
inline constexpr Campo vlrReeRepRes{"#1", "vlrReeRepRes", T::tcDe2, 1, 17, 1, 1, "Valor do reembolso, repasse ou ressarcimento"};
// clang-format on
TALVEX_GRUPO("documentos", &dtEmiDoc, &dtCompDoc, &tpReeRepRes, &xTpReeRepRes, &vlrReeRepRes)
} // namespace documentos

namespace dFeNacional {
// clang-format off
inline constexpr Campo tipoChaveDFe{"#1", "tipoChaveDFe", T::tcStr, 1, 1, 1, 1, "Tipo da chave do DF-e"};
// Optional for the same reason as xTpReeRepRes: the row knows nothing of the value of
// tipoChaveDFe.
inline constexpr Campo xTipoChaveDFe{"#1", "xTipoChaveDFe", T::tcStr, 1, 255, 0, 1, "Descrição do tipo da chave"};
// A range and not a fixed size, because keys of different documents differ in length: an NF-e key
// has 44 characters, a national NFS-e key 50, as refNFSe requires.
inline constexpr Campo chaveDFe{"#1", "chaveDFe", T::tcStr, 1, 50, 1, 1, "Chave do DF-e"};
// clang-format on
TALVEX_GRUPO("dFeNacional", &tipoChaveDFe, &xTipoChaveDFe, &chaveDFe)
} // namespace dFeNacional

namespace docFiscalOutro {
// clang-format off
inline constexpr Campo cMunDocFiscal{"#1", "cMunDocFiscal", T::tcInt, 7, 7, 1, 1, "Município do documento fiscal"};
// Text despite being a number, so that letters, separators and zeros at the front are kept.
inline constexpr Campo nDocFiscal{"#1", "nDocFiscal", T::tcStr, 1, 255, 1, 1, "Número do documento fiscal"};
inline constexpr Campo xDocFiscal{"#1", "xDocFiscal", T::tcStr, 1, 255, 1, 1, "Descrição do documento fiscal"};
// clang-format on
TALVEX_GRUPO("docFiscalOutro", &cMunDocFiscal, &nDocFiscal, &xDocFiscal)
} // namespace docFiscalOutro

namespace docOutro {
// Unlike docFiscalOutro, this document has no municipality, and its element names are shorter; the
// rows of the two groups cannot stand in for each other.
inline constexpr Campo nDoc{"#1", "nDoc", T::tcStr, 1, 255, 1, 1, "Número do documento"};
inline constexpr Campo xDoc{"#1", "xDoc", T::tcStr, 1, 255, 1, 1, "Descrição do documento"};
TALVEX_GRUPO("docOutro", &nDoc, &xDoc)
} // namespace docOutro

namespace fornec {
// clang-format off
inline constexpr Campo CNPJ{"#1", "CNPJ", T::tcStr, 14, 14, 1, 1, "CNPJ do fornecedor"};
// nacional::pessoa::fornec describes an element of the same name with nine rows, among them CAEPF,
// IM and contacts. This table has five, so the qualified name decides which layout is meant.
inline constexpr Campo CPF{"#1", "CPF", T::tcStr, 11, 11, 1, 1, "CPF do fornecedor"};
inline constexpr Campo NIF{"#1", "NIF", T::tcStr, 1, 40, 1, 1, "NIF do fornecedor"};
inline constexpr Campo cNaoNIF{"#1", "cNaoNIF", T::tcStr, 1, 1, 1, 1, "Motivo da não informação do NIF"};
inline constexpr Campo xNome{"#1", "xNome", T::tcStr, 1, 300, 1, 1, "Nome do fornecedor"};
// clang-format on
TALVEX_GRUPO("fornec", &CNPJ, &CPF, &NIF, &cNaoNIF, &xNome)
} // namespace fornec

namespace gIBSCBS {
// clang-format off
inline constexpr Campo CST{"#1", "CST", T::tcStr, 3, 3, 1, 1, "Código da situação tributária"};
// Text of fixed size, like CST: a CST of 000 as an integer would become 0 and fail the size of 3.
inline constexpr Campo cClassTrib{"#1", "cClassTrib", T::tcStr, 6, 6, 1, 1, "Código de classificação tributária"};
inline constexpr Campo cCredPres{"#1", "cCredPres", T::tcStr, 2, 2, 0, 1, "Código do crédito presumido"};
// clang-format on
TALVEX_GRUPO("gIBSCBS", &CST, &cClassTrib, &cCredPres)
} // namespace gIBSCBS

namespace gTribRegular {
// clang-format off
inline constexpr Campo CSTReg{"#1", "CSTReg", T::tcStr, 3, 3, 1, 1, "Código da situação tributária regular"};
// This is the declared side, codes only. The issued note has an element of the same name holding
// rates and amounts, described in gTribRegularNFSe.
inline constexpr Campo cClassTribReg{"#1", "cClassTribReg", T::tcStr, 6, 6, 1, 1, "Código de classificação tributária regular"};
// clang-format on
TALVEX_GRUPO("gTribRegular", &CSTReg, &cClassTribReg)
} // namespace gTribRegular

namespace gDif {
// The deferral percentages allow a size of 5, as the rate reductions below do, where the rates
// themselves stop at 4. The three rows of this group are all required, so they go together once
// the group is present.
inline constexpr Campo pDifUF{"#1", "pDifUF", T::tcDe2, 1,
                              5,    1,        1,        "Percentual de diferimento do IBS estadual"};
inline constexpr Campo pDifMun{"#1", "pDifMun", T::tcDe2, 1,
                               5,    1,         1,        "Percentual de diferimento do IBS municipal"};
inline constexpr Campo pDifCBS{"#1", "pDifCBS", T::tcDe2, 1, 5, 1, 1, "Percentual de diferimento da CBS"};
TALVEX_GRUPO("gDif", &pDifUF, &pDifMun, &pDifCBS)
} // namespace gDif

// The group of the issued NFS-e.
namespace IBSCBSNFSe {
// clang-format off
inline constexpr Campo cLocalidadeIncid{"#1", "cLocalidadeIncid", T::tcInt, 7, 7, 1, 1, "Código da localidade de incidência"};
// This namespace has its own name because IBSCBS is taken by the DPS group, yet both tables carry
// the element name IBSCBS. A lookup by element name alone would not tell them apart.
inline constexpr Campo xLocalidadeIncid{"#1", "xLocalidadeIncid", T::tcStr, 1, 600, 1, 1, "Nome da localidade de incidência"};
inline constexpr Campo pRedutor{"#1", "pRedutor", T::tcDe2, 1, 4, 0, 1, "Percentual do redutor de compras governamentais"};
// clang-format on
TALVEX_GRUPO("IBSCBS", &cLocalidadeIncid, &xLocalidadeIncid, &pRedutor)
} // namespace IBSCBSNFSe

namespace valores {
inline constexpr Campo vBC{"#1", "vBC", T::tcDe2, 1, 17, 1, 1, "Base de cálculo"};
// May be absent, unlike vBC, so a reader has to allow for a note without it.
inline constexpr Campo vCalcReeRepRes{"#1", "vCalcReeRepRes", T::tcDe2, 1, 17, 0, 1, "Valor de reembolsos"};
TALVEX_GRUPO("valores", &vBC, &vCalcReeRepRes)
} // namespace valores

namespace uf {
// clang-format off
inline constexpr Campo pIBSUF{"#1", "pIBSUF", T::tcDe2, 1, 4, 1, 1, "Alíquota do IBS estadual"};
// Optional, while the effective rate after it is required: pAliqEfetUF is expected even where
// there is no reduction. The mun and fed groups follow the same pattern.
inline constexpr Campo pRedAliqUF{"#1", "pRedAliqUF", T::tcDe2, 1, 5, 0, 1, "Redução da alíquota do IBS estadual"};
inline constexpr Campo pAliqEfetUF{"#1", "pAliqEfetUF", T::tcDe2, 1, 4, 1, 1, "Alíquota efetiva do IBS estadual"};
// clang-format on
TALVEX_GRUPO("uf", &pIBSUF, &pRedAliqUF, &pAliqEfetUF)
} // namespace uf

namespace mun {
// clang-format off
inline constexpr Campo pIBSMun{"#1", "pIBSMun", T::tcDe2, 1, 4, 1, 1, "Alíquota do IBS municipal"};
inline constexpr Campo pRedAliqMun{"#1", "pRedAliqMun", T::tcDe2, 1, 5, 0, 1, "Redução da alíquota do IBS municipal"};
inline constexpr Campo pAliqEfetMun{"#1", "pAliqEfetMun", T::tcDe2, 1, 4, 1, 1, "Alíquota efetiva do IBS municipal"};
// clang-format on
TALVEX_GRUPO("mun", &pIBSMun, &pRedAliqMun, &pAliqEfetMun)
} // namespace mun

namespace fed {
// clang-format off
inline constexpr Campo pCBS{"#1", "pCBS", T::tcDe2, 1, 4, 1, 1, "Alíquota da CBS"};
inline constexpr Campo pRedAliqCBS{"#1", "pRedAliqCBS", T::tcDe2, 1, 5, 0, 1, "Redução da alíquota da CBS"};
inline constexpr Campo pAliqEfetCBS{"#1", "pAliqEfetCBS", T::tcDe2, 1, 4, 1, 1, "Alíquota efetiva da CBS"};
// clang-format on
TALVEX_GRUPO("fed", &pCBS, &pRedAliqCBS, &pAliqEfetCBS)
} // namespace fed

namespace totCIBS {
// Only the total is a row here; the IBS and CBS totals are in gIBS and gCBS.
inline constexpr Campo vTotNF{"#1", "vTotNF", T::tcDe2, 1, 17, 1, 1, "Valor total da NFS-e"};
TALVEX_GRUPO("totCIBS", &vTotNF)
} // namespace totCIBS

namespace gIBS {
inline constexpr Campo vIBSTot{"#1", "vIBSTot", T::tcDe2, 1, 17, 1, 1, "Valor total do IBS"};
TALVEX_GRUPO("gIBS", &vIBSTot)
} // namespace gIBS

namespace gIBSCredPres {
inline constexpr Campo pCredPresIBS{
    "#1", "pCredPresIBS", T::tcDe2, 1, 4, 1, 1, "Percentual do crédito presumido"};
inline constexpr Campo vCredPresIBS{
    "#1", "vCredPresIBS", T::tcDe2, 1, 17, 1, 1, "Valor do crédito presumido"};
TALVEX_GRUPO("gIBSCredPres", &pCredPresIBS, &vCredPresIBS)
} // namespace gIBSCredPres

namespace gIBSUFTot {
// The deferred amount is optional and comes before the required tax amount; gIBSMunTot and gCBS
// keep the same order.
inline constexpr Campo vDifUF{"#1", "vDifUF", T::tcDe2, 1, 17, 0, 1, "Valor do diferimento estadual"};
inline constexpr Campo vIBSUF{"#1", "vIBSUF", T::tcDe2, 1, 17, 1, 1, "Valor do IBS estadual"};
TALVEX_GRUPO("gIBSUFTot", &vDifUF, &vIBSUF)
} // namespace gIBSUFTot

namespace gIBSMunTot {
inline constexpr Campo vDifMun{"#1", "vDifMun", T::tcDe2, 1, 17, 0, 1, "Valor do diferimento municipal"};
inline constexpr Campo vIBSMun{"#1", "vIBSMun", T::tcDe2, 1, 17, 1, 1, "Valor do IBS municipal"};
TALVEX_GRUPO("gIBSMunTot", &vDifMun, &vIBSMun)
} // namespace gIBSMunTot

namespace gCBS {
inline constexpr Campo vDifCBS{"#1", "vDifCBS", T::tcDe2, 1, 17, 0, 1, "Valor do diferimento da CBS"};
inline constexpr Campo vCBS{"#1", "vCBS", T::tcDe2, 1, 17, 1, 1, "Valor da CBS"};
TALVEX_GRUPO("gCBS", &vDifCBS, &vCBS)
} // namespace gCBS

namespace gCBSCredPres {
// Mirrors gIBSCredPres with CBS element names; both rows are required, so percentage and amount
// come as a pair.
inline constexpr Campo pCredPresCBS{
    "#1", "pCredPresCBS", T::tcDe2, 1, 4, 1, 1, "Percentual do crédito presumido"};
inline constexpr Campo vCredPresCBS{
    "#1", "vCredPresCBS", T::tcDe2, 1, 17, 1, 1, "Valor do crédito presumido"};
TALVEX_GRUPO("gCBSCredPres", &pCredPresCBS, &vCredPresCBS)
} // namespace gCBSCredPres

namespace gTribRegularNFSe {
// clang-format off
inline constexpr Campo pAliqEfeRegIBSUF{"#1", "pAliqEfeRegIBSUF", T::tcDe2, 1, 4, 1, 1, "Alíquota efetiva regular do IBS estadual"};
// Rates and amounts alternate, one pair each for state, municipality and CBS; the table below
// repeats that order.
inline constexpr Campo vTribRegIBSUF{"#1", "vTribRegIBSUF", T::tcDe2, 1, 17, 1, 1, "Valor regular do IBS estadual"};
inline constexpr Campo pAliqEfeRegIBSMun{"#1", "pAliqEfeRegIBSMun", T::tcDe2, 1, 4, 1, 1, "Alíquota efetiva regular do IBS municipal"};
inline constexpr Campo vTribRegIBSMun{"#1", "vTribRegIBSMun", T::tcDe2, 1, 17, 1, 1, "Valor regular do IBS municipal"};
inline constexpr Campo pAliqEfeRegCBS{"#1", "pAliqEfeRegCBS", T::tcDe2, 1, 4, 1, 1, "Alíquota efetiva regular da CBS"};
inline constexpr Campo vTribRegCBS{"#1", "vTribRegCBS", T::tcDe2, 1, 17, 1, 1, "Valor regular da CBS"};
// clang-format on
TALVEX_GRUPO("gTribRegular", &pAliqEfeRegIBSUF, &vTribRegIBSUF, &pAliqEfeRegIBSMun, &vTribRegIBSMun,
             &pAliqEfeRegCBS, &vTribRegCBS)
} // namespace gTribRegularNFSe

namespace gTribCompraGov {
// clang-format off
inline constexpr Campo pIBSUF{"#1", "pIBSUF", T::tcDe2, 1, 4, 1, 1, "Alíquota do IBS estadual"};
// Shares its element name with gIBSUFTot::vIBSUF but is a separate row, as pIBSUF is from
// uf::pIBSUF. Changing a size in one place leaves the other as it was.
inline constexpr Campo vIBSUF{"#1", "vIBSUF", T::tcDe2, 1, 17, 1, 1, "Valor do IBS estadual"};
inline constexpr Campo pIBSMun{"#1", "pIBSMun", T::tcDe2, 1, 4, 1, 1, "Alíquota do IBS municipal"};
inline constexpr Campo vIBSMun{"#1", "vIBSMun", T::tcDe2, 1, 17, 1, 1, "Valor do IBS municipal"};
inline constexpr Campo pCBS{"#1", "pCBS", T::tcDe2, 1, 4, 1, 1, "Alíquota da CBS"};
inline constexpr Campo vCBS{"#1", "vCBS", T::tcDe2, 1, 17, 1, 1, "Valor da CBS"};
// clang-format on
TALVEX_GRUPO("gTribCompraGov", &pIBSUF, &vIBSUF, &pIBSMun, &vIBSMun, &pCBS, &vCBS)
} // namespace gTribCompraGov

#undef TALVEX_GRUPO

// Every group, for the check against the national schema.
inline constexpr const GrupoDescrito* grupos[] = {
    &IBSCBS::grupo,        &gRefNFSe::grupo,     &dest::grupo,
    &endNac::grupo,        &endExt::grupo,       &endExt::simples::grupo,
    &end::grupo,           &end::imovel::grupo,  &imovel::grupo,
    &documentos::grupo,    &dFeNacional::grupo,  &docFiscalOutro::grupo,
    &docOutro::grupo,      &fornec::grupo,       &gIBSCBS::grupo,
    &gTribRegular::grupo,  &gDif::grupo,         &IBSCBSNFSe::grupo,
    &valores::grupo,       &uf::grupo,           &mun::grupo,
    &fed::grupo,           &totCIBS::grupo,      &gIBS::grupo,
    &gIBSCredPres::grupo,  &gIBSUFTot::grupo,    &gIBSMunTot::grupo,
    &gCBS::grupo,          &gCBSCredPres::grupo, &gTribRegularNFSe::grupo,
    &gTribCompraGov::grupo};

} // namespace talvex::nfse::campos
