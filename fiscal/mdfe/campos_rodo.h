/*
 * Describes the road mode from the regulator's data and freight payment down to vehicles, drivers,
 * owners and seals, as constant rows grouped by XML element. Several groups reuse rows by copying
 * them: infANTT copies from rodo, infPag from infContratante and veicReboque from veicTracao. The
 * events header in turn derives its payment rows from infPag, Comp, infPrazo and infBanc,
 * replacing the ids alone. A change of type, length or occurrence in a source row therefore
 * reaches the copies as well. Some caps sit in the parent group, not in the one that repeats.
 */
#pragma once

// Fields of the road mode (rodo and everything below it), described once for the writer and the reader.
// Layout 1.00 puts RNTRC, CIOT and the toll vouchers straight under rodo with the same rows.

#include "fiscal/dfe/campo_layout.h"

namespace talvex::mdfe::campos {

using talvex::dfe::Campo;
using T = TRUVeTipoCampo;

namespace rodo {
// clang-format off
inline constexpr Campo RNTRC{"#02", "RNTRC", T::tcStr, 8, 8, 0, 1, "Registro Nacional de Transportadores Rodoviários de Carga"};
inline constexpr Campo CIOT{"#03", "CIOT", T::tcStr, 12, 12, 0, 1, "Código Identificador da Operação de Transporte"};
// May be absent or present with no text, as both its minimum occurrence and its minimum length are
// 0.
inline constexpr Campo codAgPorto{"#45", "codAgPorto", T::tcStr, 0, 16, 0, 1, "Código de Agendamento no Porto"};
// clang-format on
inline constexpr const Campo* todos[] = {&codAgPorto};
// Caps the veicReboque groups, which have no limite of their own.
inline constexpr int limiteReboques = 3;
// Caps the lacRodo groups, likewise without a limite of their own.
inline constexpr int limiteLacres = 990;
} // namespace rodo

namespace infANTT {
// A copy made at compile time and an object in its own right: it equals rodo::RNTRC in content but
// has another address, so rows must not be matched across groups by pointer.
inline constexpr Campo RNTRC = rodo::RNTRC;
inline constexpr const Campo* todos[] = {&RNTRC};
// The groups from infCIOT to infBanc declare no limite themselves. The payment of the events keeps
// its own 990 in evento::infPag, which does not follow this one.
inline constexpr int limite = 990;
} // namespace infANTT

namespace infCIOT {
// clang-format off
inline constexpr Campo CIOT{"#05", "CIOT", T::tcStr, 12, 12, 0, 1, "Código Identificador da Operação de Transporte"};
// The length runs from 0 to 14, so an empty value passes, as does one with digits missing. CIOT's
// own 12 to 12 is strict by comparison.
inline constexpr Campo CNPJ{"#06", "CNPJ", T::tcStr, 0, 14, 1, 1, "CNPJ"};
inline constexpr Campo CPF{"#07", "CPF", T::tcStr, 11, 11, 1, 1, "CPF"};
// clang-format on
inline constexpr const Campo* todos[] = {&CIOT, &CPF, &CNPJ};
} // namespace infCIOT

namespace valePed {
// Belongs to valePed itself and so appears at most once, whereas the vouchers are described by
// disp.
inline constexpr Campo categCombVeic{
    "#02", "categCombVeic", T::tcStr, 2, 2, 0, 1, "Categoria de Combinação Veicular"};
inline constexpr const Campo* todos[] = {&categCombVeic};
} // namespace valePed

namespace disp {
// clang-format off
inline constexpr Campo CNPJForn{"#25", "CNPJForn", T::tcStr, 14, 14, 1, 1, "CNPJ da empresa fornecedora do Vale-Pedágio"};
inline constexpr Campo CNPJPg{"#26", "CNPJPg", T::tcStr, 14, 14, 0, 1, "CNPJ do responsável pelo pagamento do Vale-Pedágio"};
// The person's counterpart of CNPJPg, under the same id. Both are optional, so a voucher naming no
// payer satisfies the rows.
inline constexpr Campo CPFPg{"#26", "CPFPg", T::tcStr, 11, 11, 0, 1, "CNPJ do responsável pelo pagamento do Vale-Pedágio"};
inline constexpr Campo nCompra{"#27", "nCompra", T::tcStr, 1, 20, 0, 1, "Número do comprovante de compra"};
inline constexpr Campo vValePed{"#28", "vValePed", T::tcDe2, 1, 15, 1, 1, "Valor do Vale-Pedagio"};
// Carries the id "#27" like nCompra although it stands after vValePed; the tag is what separates
// them.
inline constexpr Campo tpValePed{"#27", "tpValePed", T::tcStr, 2, 2, 0, 1, "Tipo de Vale Pedágio"};
// clang-format on
inline constexpr const Campo* todos[] = {&CNPJForn, &CNPJPg, &CPFPg, &nCompra, &vValePed, &tpValePed};
} // namespace disp

namespace infContratante {
// clang-format off
inline constexpr Campo xNome{"#25", "xNome", T::tcStr, 2, 60, 0, 1, "Razão social ou Nome"};
// The third way to identify a party, for one with neither CNPJ nor CPF. It is optional while the
// other two have a minimum of 1, so the rows have to be applied to the identity chosen, not to all
// three.
inline constexpr Campo idEstrangeiro{"#26", "idEstrangeiro", T::tcStr, 2, 20, 0, 1, "Identificação do Estrangeiro"};
inline constexpr Campo CNPJ{"#26", "CNPJ", T::tcStr, 0, 14, 1, 1, "CNPJ"};
inline constexpr Campo CPF{"#26a", "CPF", T::tcStr, 11, 11, 1, 1, "CPF"};
// clang-format on
inline constexpr const Campo* todos[] = {&xNome, &CPF, &CNPJ, &idEstrangeiro};
} // namespace infContratante

namespace infContrato {
// clang-format off
inline constexpr Campo NroContrato{"#23", "NroContrato", T::tcStr, 2, 20, 1, 1, "Numero do Contrato do Transportador"};
inline constexpr Campo vContratoGlobal{"#24", "vContratoGlobal", T::tcDe2, 1, 15, 1, 1, "Valor Global do Contrato"};
// clang-format on
inline constexpr const Campo* todos[] = {&NroContrato, &vContratoGlobal};
} // namespace infContrato

namespace infPag {
// clang-format off
inline constexpr Campo xNome = infContratante::xNome;
// Taken from infContratante along with the other identity rows, and from here on into the event's
// payment. Raising a maximum there from 60 to 80 would widen all three places, while the event
// still shows its own id, such as HP07.
inline constexpr Campo idEstrangeiro = infContratante::idEstrangeiro;
inline constexpr Campo CNPJ = infContratante::CNPJ;
inline constexpr Campo CPF = infContratante::CPF;
inline constexpr Campo vContrato{"#25", "vContrato", T::tcDe2, 1, 15, 1, 1, "Valor do Contrato"};
// Has no counterpart in the event's payment group, so the two lists differ by this row and cannot
// be walked in step.
inline constexpr Campo indAltoDesemp{"#25", "indAltoDesemp", T::tcStr, 1, 1, 0, 1, ""};
inline constexpr Campo indPag{"#25", "indPag", T::tcStr, 1, 1, 1, 1, "Indicador da forma de pagamento"};
// Optional, and an absent advance is not the same as one of zero, which is a value that gets an
// element.
inline constexpr Campo vAdiant{"#25", "vAdiant", T::tcDe2, 1, 15, 0, 1, "Valor do Adiantamento"};
// Written only for yes; required when it is.
inline constexpr Campo indAntecipaAdiant{"#25", "indAntecipaAdiant", T::tcStr, 1, 1, 0, 1, ""};
inline constexpr Campo tpAntecip{"#25", "tpAntecip", T::tcStr, 1, 1, 0, 1, "Tipo de Permissão de Antecipação das parcelas"};
// clang-format on
inline constexpr const Campo* todos[] = {&xNome,         &CPF,    &CNPJ,    &idEstrangeiro,     &vContrato,
                                         &indAltoDesemp, &indPag, &vAdiant, &indAntecipaAdiant, &tpAntecip};
} // namespace infPag

namespace Comp {
// clang-format off
inline constexpr Campo tpComp{"#25", "tpComp", T::tcStr, 2, 2, 1, 1, "Tipo de Componente de Pagamento do Frete"};
inline constexpr Campo vComp{"#25", "vComp", T::tcDe2, 1, 15, 1, 1, "Valor do Componente de Pagamento do Frete"};
// Optional, but a description that is given needs at least two characters.
inline constexpr Campo xComp{"#25", "xComp", T::tcStr, 2, 60, 0, 1, "Descrição do Componente de Pagamento do Frete (Outros)"};
// clang-format on
inline constexpr const Campo* todos[] = {&tpComp, &vComp, &xComp};
} // namespace Comp

namespace infPrazo {
// clang-format off
inline constexpr Campo nParcela{"#25", "nParcela", T::tcStr, 3, 3, 1, 1, "Numero da Parcela"};
// A due date without time, 10 characters. The installment number before it is text of exactly
// three, so the first one has to be "001".
inline constexpr Campo dVenc{"#25", "dVenc", T::tcDat, 10, 10, 1, 1, "Data de vencimento"};
inline constexpr Campo vParcela{"#25", "vParcela", T::tcDe2, 1, 15, 1, 1, "Valor da Parcela"};
// clang-format on
inline constexpr const Campo* todos[] = {&nParcela, &dVenc, &vParcela};
} // namespace infPrazo

namespace infBanc {
// clang-format off
inline constexpr Campo codBanco{"#", "codBanco", T::tcStr, 3, 5, 1, 1, "Código do Banco"};
// Goes together with codBanco, as a branch means nothing without its bank. Both are texts, which
// keeps leading zeros such as those of "001".
inline constexpr Campo codAgencia{"#", "codAgencia", T::tcStr, 1, 10, 1, 1, "Código da Agência"};
// CNPJIPEF and PIX are alternatives to the bank and branch pair. All four rows have a minimum of
// 1, which holds only for the form of payment in use.
inline constexpr Campo CNPJIPEF{"#", "CNPJIPEF", T::tcStr, 14, 14, 1, 1, "CNPJ da Instituição de pagamento Eletrônico do Frete"};
inline constexpr Campo PIX{"#", "PIX", T::tcStr, 2, 60, 1, 1, "Chave PIX"};
// clang-format on
inline constexpr const Campo* todos[] = {&codBanco, &codAgencia, &CNPJIPEF, &PIX};
} // namespace infBanc

namespace veicTracao {
// clang-format off
inline constexpr Campo cInt{"#05", "cInt", T::tcStr, 1, 10, 0, 1, "Código interno do veículo"};
// Seven characters fit a plate without its hyphen: ABC1234 passes, but ABC-1234 has eight and does
// not.
inline constexpr Campo placa{"#06", "placa", T::tcStr, 6, 7, 1, 1, "Placa do Veículo"};
inline constexpr Campo RENAVAM{"#06a", "RENAVAM", T::tcStr, 9, 11, 0, 1, "RENAVAM"};
// Whole kilograms up to 999999; a weight in tonnes or with decimals has to be converted first.
inline constexpr Campo tara{"#07", "tara", T::tcInt, 1, 6, 1, 1, "Tara em KG"};
inline constexpr Campo capKG{"#08", "capKG", T::tcInt, 1, 6, 0, 1, "Capacidade em KG"};
inline constexpr Campo capM3{"#09", "capM3", T::tcInt, 1, 3, 0, 1, "Capacidade em m3"};
inline constexpr Campo tpRod{"#21", "tpRod", T::tcStr, 2, 2, 1, 1, "Tipo de Rodado"};
inline constexpr Campo tpCar{"#22", "tpCar", T::tcStr, 2, 2, 1, 1, "Tipo de Carroceria"};
inline constexpr Campo UF{"#23", "UF", T::tcStr, 2, 2, 0, 1, "Código IBGE da UF"};
// clang-format on
inline constexpr const Campo* todos[] = {&cInt, &placa, &RENAVAM, &tara, &capKG, &capM3, &tpRod, &tpCar, &UF};
// Caps the condutor groups of the traction vehicle; a trailer has no drivers and no such constant.
inline constexpr int limiteCondutores = 10;
} // namespace veicTracao

namespace veicReboque {
// Copies of the traction vehicle's rows, without tpRod, which a trailer does not have. Making
// capKG required yields a changed copy, so the traction vehicle's row stays optional.
inline constexpr Campo cInt = veicTracao::cInt;
inline constexpr Campo placa = veicTracao::placa;
inline constexpr Campo RENAVAM = veicTracao::RENAVAM;
inline constexpr Campo tara = veicTracao::tara;
// A trailer's capacity is required, unlike the traction vehicle's.
inline constexpr Campo capKG = veicTracao::capKG.obrigatorio();
inline constexpr Campo capM3 = veicTracao::capM3;
inline constexpr Campo tpCar = veicTracao::tpCar;
inline constexpr Campo UF = veicTracao::UF;
inline constexpr const Campo* todos[] = {&cInt, &placa, &RENAVAM, &tara, &capKG, &capM3, &tpCar, &UF};
} // namespace veicReboque

namespace condutor {
// Needs two characters, while the driver of the inclusion event has its own row that accepts one.
// The two are not linked, so a change here does not reach the event.
inline constexpr Campo xNome{"#19", "xNome", T::tcStr, 2, 60, 1, 1, "Razão social ou Nome"};
inline constexpr Campo CPF{"#20", "CPF", T::tcStr, 11, 11, 1, 1, "CPF"};
inline constexpr const Campo* todos[] = {&xNome, &CPF};
} // namespace condutor

namespace prop {
// clang-format off
inline constexpr Campo CNPJ{"#11", "CNPJ", T::tcStr, 0, 14, 1, 1, "CNPJ"};
// As in the other identity pairs, CPF is strict at 11 while CNPJ accepts anything from 0 to 14.
inline constexpr Campo CPF{"#12", "CPF", T::tcStr, 11, 11, 1, 1, "CPF"};
// Required for an owner, unlike rodo::RNTRC, whose minimum occurrence is 0, so it is declared
// afresh and does not follow that row.
inline constexpr Campo RNTRC{"#13", "RNTRC", T::tcStr, 8, 8, 1, 1, "Registro Nacional de Transportadores Rodoviários de Carga"};
inline constexpr Campo xNome{"#14", "xNome", T::tcStr, 2, 60, 1, 1, "Razão social ou Nome"};
// A registration's digits; "ISENTO" and an empty one take the 0-14 form (IE.comTamanho(0, 14)).
inline constexpr Campo IE{"#15", "IE", T::tcStr, 2, 14, 1, 1, "Inscrição Estadual"};
inline constexpr Campo UF{"#16", "UF", T::tcStr, 2, 2, 1, 1, "Código IBGE da UF"};
inline constexpr Campo tpProp{"#17", "tpProp", T::tcStr, 1, 1, 1, 1, "Tipo de Proprietário"};
// clang-format on
inline constexpr const Campo* todos[] = {&CPF, &CNPJ, &RNTRC, &xNome, &IE, &UF, &tpProp};
} // namespace prop

namespace lacRodo {
// Twenty characters at most, against 60 for the manifest's own seals in lacres. The separate
// namespace lets both keep the tag nLacre with different bounds.
inline constexpr Campo nLacre{"#58", "nLacre", T::tcStr, 1, 20, 1, 1, "Número dos Lacres"};
inline constexpr const Campo* todos[] = {&nLacre};
} // namespace lacRodo

} // namespace talvex::mdfe::campos
