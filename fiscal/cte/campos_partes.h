#pragma once

// Fields of the parties of a CT-e (issuer, sender, shipper, receiver, recipient, the takers) and of their
// addresses.

#include "fiscal/dfe/campo_layout.h"

namespace talvex::cte::campos {

// The issuer's address (also the GTV-e's origin and destination): always Brazilian, with a phone.
namespace enderEmit {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo xLgr{"C05", "xLgr", T::tcStr, 2, 60, 1, 1, "Logradouro"};
inline constexpr Campo nro{"C06", "nro", T::tcStr, 1, 60, 1, 1, "Número do Logradouro"};
inline constexpr Campo xCpl{"C07", "xCpl", T::tcStr, 1, 60, 0, 1, "Complemento"};
inline constexpr Campo xBairro{"C08", "xBairro", T::tcStr, 2, 60, 1, 1, "Bairro"};
inline constexpr Campo cMun{"C09", "cMun", T::tcInt, 7, 7, 1, 1, "Código IBGE do município"};
inline constexpr Campo xMun{"C10", "xMun", T::tcStr, 2, 60, 1, 1, "Nome do município"};
inline constexpr Campo CEP{"C12", "CEP", T::tcInt, 8, 8, 0, 1, "CEP"};
inline constexpr Campo UF{"C11", "UF", T::tcStr, 2, 2, 1, 1, "Sigla da UF"};
inline constexpr Campo fone{"C15", "fone", T::tcStr, 6, 14, 0, 1, "Telefone"};
// clang-format on
inline constexpr const Campo* todos[] = {&xLgr, &nro, &xCpl, &xBairro, &cMun, &xMun, &CEP, &UF, &fone};
} // namespace enderEmit

// The address of every other party (enderReme, enderExped, enderReceb, enderDest, enderToma).
namespace endereco {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
using enderEmit::CEP;
using enderEmit::cMun;
using enderEmit::nro;
using enderEmit::UF;
using enderEmit::xBairro;
using enderEmit::xCpl;
using enderEmit::xMun;
inline constexpr Campo xLgr = enderEmit::xLgr.comTamanho(2, 255);
inline constexpr Campo cPais{"C13", "cPais", T::tcInt, 1, 4, 0, 1, "Código do País"};
inline constexpr Campo xPais{"C15", "xPais", T::tcStr, 2, 60, 0, 1, "Nome do País"};
inline constexpr const Campo* todos[] = {&xLgr, &nro, &xCpl, &xBairro, &cMun,
                                         &xMun, &CEP, &UF,   &cPais,   &xPais};
} // namespace endereco

namespace emitente {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo CNPJ{"#098", "CNPJ", T::tcEsp, 14, 14, 1, 1, "CNPJ(MF)"};
inline constexpr Campo CPF{"#098", "CPF", T::tcStr, 11, 11, 1, 1, "CPF"};
inline constexpr Campo IE{"#099", "IE", T::tcStr, 2, 14, 0, 1, "Inscrição Estadual"};
inline constexpr Campo IEST{"#100", "IEST", T::tcStr, 2, 14, 0, 1, "Inscrição Estadual do Substituto tributário"};
inline constexpr Campo xNome{"#101", "xNome", T::tcStr, 2, 60, 1, 1, "Razão social ou Nome"};
inline constexpr Campo xFant{"#102", "xFant", T::tcStr, 2, 60, 0, 1, "Nome fantasia"};
inline constexpr Campo CRT{"#103", "CRT", T::tcStr, 1, 1, 1, 1, "Código do Regime Tributário"};
// clang-format on
inline constexpr const Campo* todos[] = {&CNPJ, &CPF, &IE, &IEST, &xNome, &xFant, &CRT};
} // namespace emitente

// Sender, shipper, receiver and recipient share their rows; each group writes those of its own.
namespace parte {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo CNPJ{"#039", "CNPJ", T::tcStr, 0, 14, 1, 1, "CNPJ"};
inline constexpr Campo CPF{"#040", "CPF", T::tcStr, 11, 11, 1, 1, "CPF"};
inline constexpr Campo IE{"#041", "IE", T::tcStr, 0, 14, 0, 1, "Inscrição Estadual"};
inline constexpr Campo xNome{"#042", "xNome", T::tcStr, 2, 60, 1, 1, "Razão social ou Nome"};
inline constexpr Campo xFant{"#117", "xFant", T::tcStr, 2, 60, 0, 1, "Nome fantasia"};
inline constexpr Campo fone{"#044", "fone", T::tcStr, 6, 14, 0, 1, "Telefone"};
inline constexpr Campo ISUF{"#184", "ISUF", T::tcStr, 8, 9, 0, 1, "Inscrição na SUFRAMA"};
inline constexpr Campo email{"#056", "email", T::tcStr, 1, 60, 0, 1, "Endereço de E-mail"};
// A foreign party has no CNPJ: the element carries fourteen zeros.
inline constexpr Campo CNPJExterior{"", "CNPJ", T::tcStr, 14, 14, 1, 1, "CNPJ(MF)"};
// clang-format on
inline constexpr const Campo* rem[] = {&CNPJ, &CPF, &IE, &xNome, &xFant, &fone, &email};
inline constexpr const Campo* exped[] = {&CNPJ, &CPF, &IE, &xNome, &fone, &email};
inline constexpr const Campo* receb[] = {&CNPJ, &CPF, &IE, &xNome, &fone, &email};
inline constexpr const Campo* dest[] = {&CNPJ, &CPF, &IE, &xNome, &fone, &ISUF, &email};
} // namespace parte

// The taker of the CT-e OS and of the simplified CT-e.
namespace toma {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo toma{"#036", "toma", T::tcStr, 1, 1, 1, 1, "Tomador do Serviço"};
inline constexpr Campo indIEToma{"#037", "indIEToma", T::tcStr, 1, 1, 1, 1, "Indicador de I.E. do tomador"};
inline constexpr Campo CNPJ = parte::CNPJ.comId("#064");
inline constexpr Campo CPF = parte::CPF.comId("#065");
inline constexpr Campo IE = parte::IE;
inline constexpr Campo xNome = parte::xNome.comId("#068");
inline constexpr Campo xFant = parte::xFant.comId("#069");
inline constexpr Campo fone = parte::fone.comId("#070");
inline constexpr Campo email = parte::email.comId("#082");
// clang-format on
inline constexpr const Campo* todos[] = {&toma, &indIEToma, &CNPJ, &CPF, &IE, &xNome, &xFant, &fone, &email};
// The CT-e OS has neither of the two first.
inline constexpr const Campo* os[] = {&CNPJ, &CPF, &IE, &xNome, &xFant, &fone, &email};
} // namespace toma

// The taker outside the document's parties, inside ide (tomaTerceiro in the GTV-e).
namespace toma4 {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo toma{"#038", "toma", T::tcStr, 1, 1, 1, 1, "Tomador do Serviço"};
inline constexpr Campo CNPJ = parte::CNPJ;
inline constexpr Campo CPF = parte::CPF;
inline constexpr Campo IE = parte::IE;
inline constexpr Campo xNome = parte::xNome;
inline constexpr Campo xFant = parte::xFant.comId("#043");
inline constexpr Campo fone = parte::fone;
inline constexpr Campo email = parte::email;
// clang-format on
inline constexpr const Campo* todos[] = {&toma, &CNPJ, &CPF, &IE, &xNome, &xFant, &fone, &email};
} // namespace toma4

} // namespace talvex::cte::campos
