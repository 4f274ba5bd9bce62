/*
 * Defines the XML vocabulary of ISSCambe as compile-time rows, each giving an element's name,
 * type, length range, whether it is required, and a description. The declaration is written from
 * the "#1" rows placed in their groups, and the city's note is read through the same rows plus the
 * "#2" rows for what the city adds. Pedido serves the query of notes and its login, and Retorno
 * the messages that come back. Rows marked "#" are containers without text of their own. The
 * tables hold no state, so placing each row under its proper group is left to the code that uses
 * them.
 */
#pragma once

// ISSCambe's documents, each element described once for its writer and reader: the service declaration the
// issuer sends ("declaracaoPrestacaoServico" with its "RPS", "dadosPrestador", "dadosTomador" and
// "demaisDados" groups) and the note the city returns (under "DadosNFSe"/"EspelhoXML"/"NFSe", the groups of
// the same names and "identificacaoNFSe"). No element has a namespace of its own.

#include "fiscal/dfe/campo_layout.h"

namespace talvex::nfse::campos::isscambe {

using talvex::dfe::Campo;
using T = TRUVeTipoCampo;

// "RPS".
// clang-format off
inline constexpr Campo RPSNumero{"#1", "RPSNumero", T::tcStr, 1, 10, 1, 1, "Número do RPS"};
// A date without a time, unlike dataEmissao of the note, which is a date and time. The two are
// separate facts and may differ.
inline constexpr Campo RPSDataEmissao{"#1", "RPSDataEmissao", T::tcDat, 1, 10, 1, 1, "Data de emissão do RPS"};
// "dadosPrestador".
inline constexpr Campo prestadorCMC{"#1", "prestadorCMC", T::tcStr, 1, 9, 1, 1, "Inscrição municipal do prestador"};
// Optional, like the rest of the issuer's data below: only the municipal registration above is
// required in this group.
inline constexpr Campo prestadorCNPJ{"#1", "prestadorCNPJ", T::tcStr, 1, 14, 0, 1, "CNPJ do prestador"};
inline constexpr Campo prestadorRazaoSocial{"#1", "prestadorRazaoSocial", T::tcStr, 1, 150, 0, 1, "Razão social do prestador"};
inline constexpr Campo prestadorNomeFantasia{"#1", "prestadorNomeFantasia", T::tcStr, 1, 150, 0, 1, "Nome fantasia do prestador"};
inline constexpr Campo prestadorLogradouro{"#1", "prestadorLogradouro", T::tcStr, 1, 125, 0, 1, "Logradouro do prestador"};
inline constexpr Campo prestadorNumero{"#1", "prestadorNumero", T::tcStr, 1, 10, 0, 1, "Número do endereço do prestador"};
inline constexpr Campo prestadorComplemento{"#1", "prestadorComplemento", T::tcStr, 1, 60, 0, 1, "Complemento do prestador"};
inline constexpr Campo prestadorBairro{"#1", "prestadorBairro", T::tcStr, 1, 60, 0, 1, "Bairro do prestador"};
inline constexpr Campo prestadorCEP{"#1", "prestadorCEP", T::tcStr, 1, 8, 0, 1, "CEP do prestador"};
inline constexpr Campo prestadorMunicipio{"#1", "prestadorMunicipio", T::tcStr, 1, 9, 0, 1, "Município do prestador"};
inline constexpr Campo prestadorUF{"#1", "prestadorUF", T::tcStr, 1, 2, 0, 1, "UF do prestador"};
inline constexpr Campo prestadorTelefone{"#1", "prestadorTelefone", T::tcStr, 1, 20, 0, 1, "Telefone do prestador"};
inline constexpr Campo prestadorEmail{"#1", "prestadorEmail", T::tcStr, 1, 80, 0, 1, "E-mail do prestador"};
// "dadosTomador".
inline constexpr Campo tipoTomador{"#1", "tipoTomador", T::tcStr, 1, 1, 1, 1, "Tipo do tomador"};
inline constexpr Campo tomadorCPFCNPJ{"#1", "tomadorCPFCNPJ", T::tcStr, 1, 14, 0, 1, "CPF/CNPJ do tomador"};
inline constexpr Campo tomadorInscricaoEstadual{"#1", "tomadorInscricaoEstadual", T::tcStr, 1, 15, 0, 1, "Inscrição estadual do tomador"};
inline constexpr Campo tomadorCMC{"#1", "tomadorCMC", T::tcStr, 1, 9, 0, 1, "Inscrição municipal do tomador"};
// The taker's limits are tighter than the issuer's: 60 characters against 150 for the name, 40
// against 125 for the street, 6 against 10 for the number. Data that fits one party's rows may be
// too long for the other's.
inline constexpr Campo tomadorRazaoSocial{"#1", "tomadorRazaoSocial", T::tcStr, 1, 60, 0, 1, "Razão social do tomador"};
inline constexpr Campo tomadorLogradouro{"#1", "tomadorLogradouro", T::tcStr, 1, 40, 0, 1, "Logradouro do tomador"};
inline constexpr Campo tomadorNumero{"#1", "tomadorNumero", T::tcStr, 1, 6, 0, 1, "Número do endereço do tomador"};
inline constexpr Campo tomadorComplemento{"#1", "tomadorComplemento", T::tcStr, 1, 30, 0, 1, "Complemento do tomador"};
inline constexpr Campo tomadorBairro{"#1", "tomadorBairro", T::tcStr, 1, 40, 0, 1, "Bairro do tomador"};
inline constexpr Campo tomadorCEP{"#1", "tomadorCEP", T::tcStr, 1, 8, 0, 1, "CEP do tomador"};
inline constexpr Campo tomadorMunicipio{"#1", "tomadorMunicipio", T::tcStr, 1, 9, 0, 1, "Município do tomador"};
inline constexpr Campo tomadorUF{"#1", "tomadorUF", T::tcStr, 1, 2, 0, 1, "UF do tomador"};
inline constexpr Campo tomadorEmail{"#1", "tomadorEmail", T::tcStr, 1, 50, 0, 1, "E-mail do tomador"};
// An integer, as paisPrestacao is, while municipalities are text of up to nine characters.
inline constexpr Campo tomadorPais{"#1", "tomadorPais", T::tcInt, 1, 5, 0, 1, "País do tomador"};
// "demaisDados".
inline constexpr Campo servicoISS{"#1", "servicoISS", T::tcStr, 1, 9, 1, 1, "Item da lista de serviços"};
inline constexpr Campo codigoObra{"#1", "codigoObra", T::tcStr, 1, 15, 0, 1, "Código da obra"};
inline constexpr Campo ART{"#1", "ART", T::tcStr, 1, 20, 0, 1, "ART da obra"};
// Required together with optanteSimplesNacional below, so the declaration has to state both even
// when neither applies.
inline constexpr Campo incentivoFiscal{"#1", "incentivoFiscal", T::tcStr, 1, 5, 1, 1, "Incentivo fiscal"};
inline constexpr Campo optanteSimplesNacional{"#1", "optanteSimplesNacional", T::tcStr, 1, 5, 1, 1, "Optante do Simples Nacional"};
// Written in the writer's rate format (four places, two where the city asks).
inline constexpr Campo aliquota{"#1", "aliquota", T::tcDe4, 1, 6, 1, 1, "Alíquota"};
// Despite its name this is no amount but a one-character code for the situation of the ISS. The
// tax itself is valorISS, which only the city's note carries.
inline constexpr Campo ISSDevido{"#1", "ISSDevido", T::tcStr, 1, 1, 1, 1, "Situação do ISS"};
inline constexpr Campo paisPrestacao{"#1", "paisPrestacao", T::tcInt, 1, 5, 0, 1, "País da prestação"};
inline constexpr Campo municipioPrestacao{"#1", "municipioPrestacao", T::tcStr, 1, 9, 0, 1, "Município da prestação"};
inline constexpr Campo servicoValor{"#1", "servicoValor", T::tcDe2, 1, 15, 1, 1, "Valor dos serviços"};
inline constexpr Campo valorBaseCalculo{"#1", "valorBaseCalculo", T::tcDe2, 1, 15, 1, 1, "Base de cálculo"};
// The kind of deduction and its value are both required, so a service without deductions still has
// to state them.
inline constexpr Campo tipoDeducao{"#1", "tipoDeducao", T::tcStr, 1, 1, 1, 1, "Tipo de dedução"};
inline constexpr Campo valorDeducao{"#1", "valorDeducao", T::tcDe2, 1, 15, 1, 1, "Valor da dedução"};
// This and the four withholdings after it are required amounts with two decimals. A tax that was
// not withheld still needs its element.
inline constexpr Campo valorIR{"#1", "valorIR", T::tcDe2, 1, 15, 1, 1, "Valor do IR"};
inline constexpr Campo valorPIS{"#1", "valorPIS", T::tcDe2, 1, 15, 1, 1, "Valor do PIS"};
inline constexpr Campo valorCOFINS{"#1", "valorCOFINS", T::tcDe2, 1, 15, 1, 1, "Valor da COFINS"};
inline constexpr Campo valorCSLL{"#1", "valorCSLL", T::tcDe2, 1, 15, 1, 1, "Valor da CSLL"};
inline constexpr Campo valorINSS{"#1", "valorINSS", T::tcDe2, 1, 15, 1, 1, "Valor do INSS"};
inline constexpr Campo servicoDiscriminacao{"#1", "servicoDiscriminacao", T::tcStr, 1, 1400, 0, 1, "Discriminação"};
// What the city's note adds to "demaisDados".
inline constexpr Campo valorISS{"#2", "valorISS", T::tcDe2, 1, 15, 0, 1, "Valor do ISS"};
// The note's own statement on withholding, as text of up to five characters. It is a different
// element from the one-character ISSDevido of the declaration, so one cannot be compared directly
// with the other.
inline constexpr Campo ISSRetido{"#2", "ISSRetido", T::tcStr, 1, 5, 0, 1, "ISS retido"};
inline constexpr Campo valorLiquidoNFSe{"#2", "valorLiquidoNFSe", T::tcDe2, 1, 15, 0, 1, "Valor líquido"};
// The municipality where the tax falls due, kept apart from municipioPrestacao, where the service
// was rendered, and from municipioOrgaoGerador, which issued the note. The three need not agree.
inline constexpr Campo municipioIncidencia{"#2", "municipioIncidencia", T::tcStr, 1, 9, 0, 1, "Município de incidência"};
inline constexpr Campo outrasInformacoes{"#2", "outrasInformacoes", T::tcStr, 1, 2000, 0, 1, "Outras informações"};
inline constexpr Campo municipioOrgaoGerador{"#2", "municipioOrgaoGerador", T::tcStr, 1, 9, 0, 1, "Município do órgão gerador"};
inline constexpr Campo UFOrgaoGerador{"#2", "UFOrgaoGerador", T::tcStr, 2, 2, 0, 1, "UF do órgão gerador"};
// "identificacaoNFSe" and "substituicaoNFSe".
inline constexpr Campo numero{"#2", "numero", T::tcStr, 1, 15, 0, 1, "Número da NFS-e"};
inline constexpr Campo codigoVerificacao{"#2", "codigoVerificacao", T::tcStr, 1, 50, 0, 1, "Código de verificação"};
inline constexpr Campo linkImpressao{"#2", "linkImpressao", T::tcStr, 1, 500, 0, 1, "Endereço da NFS-e"};
inline constexpr Campo dataEmissao{"#2", "dataEmissao", T::tcDatHor, 1, 30, 0, 1, "Data de emissão"};
inline constexpr Campo anoCompetencia{"#2", "anoCompetencia", T::tcStr, 4, 4, 0, 1, "Ano da competência"};
// One or two characters, so March may come as "3" or "03". Pad it before joining it to the
// four-character year or comparing it as text.
inline constexpr Campo mesCompetencia{"#2", "mesCompetencia", T::tcStr, 1, 2, 0, 1, "Mês da competência"};
inline constexpr Campo statusNFSe{"#2", "statusNFSe", T::tcStr, 1, 20, 0, 1, "Situação da NFS-e"};
// If note 120 replaces note 100, 120 is the "substituta" and 100 the "substituida" of the next
// row. Swapping the two rows would reverse which note still stands.
inline constexpr Campo NFSeSubstituta{"#2", "NFSeSubstituta", T::tcStr, 1, 15, 0, 1, "NFS-e substituta"};
inline constexpr Campo NFSeSubstituida{"#2", "NFSeSubstituida", T::tcStr, 1, 15, 0, 1, "NFS-e substituída"};
// The declaration's groups, by element name ("dadosPrestador" also the query's).
namespace Grupo {
// A container row: both lengths are 0 and the description is empty because the element holds other
// elements. Its tag is what matters, and the text type says nothing about its content.
inline constexpr Campo declaracaoPrestacaoServico{"#", "declaracaoPrestacaoServico", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo RPS{"#", "RPS", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo dadosPrestador{"#", "dadosPrestador", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo dadosTomador{"#", "dadosTomador", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo demaisDados{"#", "demaisDados", T::tcStr, 0, 0, 0, 1, ""};
} // namespace Grupo

// The groups only the city's note carries, the list of an answer's notes among them.
namespace GrupoNota {
inline constexpr Campo ListaDadosNFSeInfo{"#", "ListaDadosNFSeInfo", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo DadosNFSe{"#", "DadosNFSe", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo EspelhoXML{"#", "EspelhoXML", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo NFSe{"#", "NFSe", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo identificacaoNFSe{"#", "identificacaoNFSe", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo substituicaoNFSe{"#", "substituicaoNFSe", T::tcStr, 0, 0, 0, 1, ""};
// Differs from DadosNFSe above only in its first letter. XML names are case-sensitive, so these
// are two distinct elements, and a lookup that ignores case would confuse them.
inline constexpr Campo dadosNFSe{"#", "dadosNFSe", T::tcStr, 0, 0, 0, 1, ""};
} // namespace GrupoNota

// The query of the notes by a range of dates or numbers, in the order written, and the SOAP header's
// login; sizes of ours.
namespace Pedido {
// The two range groups are alternatives for the query, by dates or by numbers. They are optional
// as groups, while the limits inside them are required.
inline constexpr Campo faixaData{"#", "faixaData", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo faixaNumero{"#", "faixaNumero", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo servicosTomados{"#3", "servicosTomados", T::tcStr, 1, 1, 1, 1, "Serviços tomados"};
// Text of exactly ten characters, not the date type used by RPSDataEmissao, so the value must be
// formatted before it reaches this row.
inline constexpr Campo dataInicial{"#3", "dataInicial", T::tcStr, 10, 10, 1, 1, "Data inicial"};
inline constexpr Campo dataFinal{"#3", "dataFinal", T::tcStr, 10, 10, 1, 1, "Data final"};
// Up to 15 characters, the same limit as "numero" of the note, so a number read from a note can
// serve as a limit of the range.
inline constexpr Campo numeroInicial{"#3", "numeroInicial", T::tcStr, 1, 15, 1, 1, "Número inicial"};
inline constexpr Campo numeroFinal{"#3", "numeroFinal", T::tcStr, 1, 15, 1, 1, "Número final"};
inline constexpr Campo tipoFaixa{"#3", "tipoFaixa", T::tcStr, 1, 1, 1, 1, "Tipo da faixa"};
// The SOAP header's login.
inline constexpr Campo username{"#4", "auth:username", T::tcStr, 1, 50, 1, 1, "Usuário"};
// The tag carries the prefix "auth:", unlike the rows outside this login. The prefix has to be
// declared on an enclosing element, or the SOAP header is not valid namespaced XML.
inline constexpr Campo password{"#4", "auth:password", T::tcStr, 1, 50, 1, 1, "Senha"};
// Exactly 14 characters and required, while prestadorCNPJ in the declaration is optional. An
// 11-digit CPF does not fit here.
inline constexpr Campo CNPJ{"#4", "auth:CNPJ", T::tcStr, 14, 14, 1, 1, "CNPJ do prestador"};
} // namespace Pedido

// The answers' messages, read only.
namespace Retorno {
// Holds one MensagemRetorno for each message, so the three rows below are looked up inside each of
// those and not in the list itself.
inline constexpr Campo ListaMensagemRetorno{"#", "ListaMensagemRetorno", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo MensagemRetorno{"#", "MensagemRetorno", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo Codigo{"#5", "Codigo", T::tcStr, 1, 10, 0, 1, "Código da mensagem"};
inline constexpr Campo Mensagem{"#5", "Mensagem", T::tcStr, 1, 500, 0, 1, "Texto da mensagem"};
// Optional like the code and the text: a message may come without a suggested correction, so its
// absence is no sign of a broken answer.
inline constexpr Campo Correcao{"#5", "Correcao", T::tcStr, 1, 500, 0, 1, "Correção"};
} // namespace Retorno
// clang-format on

} // namespace talvex::nfse::campos::isscambe
