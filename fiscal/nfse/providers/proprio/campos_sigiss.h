/*
 * Names, types and limits for SigISS's messages, as constants that writers and readers share;
 * nothing here runs or keeps state. An RPS is written from the Rps rows, the issued note comes
 * back through Nota or Espelho depending on the version, and Mensagem covers the cancel and query
 * fields and the answers' results. Containers are plain character arrays, with no size or
 * occurrence attached. The same element can have different rows in different groups ("valor" has
 * four decimals in Rps and two in Nota), so take the row from the group of the document at hand.
 * The numbers are shortest and longest text, then fewest and most occurrences.
 */
#pragma once

// SigISS's flat documents, each element described once for its writer and readers: the RPS under
// "DescricaoRps" (versions 1.00/1.01 and 1.03 differ in rows and occurrence, which the writer's table
// states), the note of the 1.00/1.01 query ("DadosNota") and the 1.03 mirror ("EspelhoNfse"). Values are
// direct children of one element; decimals carry a comma.

#include "fiscal/dfe/campo_layout.h"

namespace talvex::nfse::campos::sigiss {

using talvex::dfe::Campo;
using T = TRUVeTipoCampo;

// The elements that hold others: the RPS ("DescricaoRps" in "GerarNota", the provider's "DadosPrestador"),
// the returned notes and mirror, the answers' messages ("item" under "DescricaoErros" or "Mensagens") and
// result ("RetornoNota"), the requests' roots and blocks. One declaration, so that the names stand together.
namespace grupo {
// clang-format off
inline constexpr char
    GerarNota[] = "GerarNota", DescricaoRps[] = "DescricaoRps", DadosPrestador[] = "DadosPrestador",
    DadosNota[] = "DadosNota", EspelhoNfse[] = "EspelhoNfse", Nfse[] = "Nfse",
    IdentificacaoNfse[] = "IdentificacaoNfse", DadosNfse[] = "DadosNfse",
    DescricaoErros[] = "DescricaoErros", Mensagens[] = "Mensagens", item[] = "item", RetornoNota[] = "RetornoNota",
    ConsultarNfseServicoPrestado[] = "ConsultarNfseServicoPrestado",
    ConsultarNfseServicoPrestadoEnvio[] = "ConsultarNfseServicoPrestadoEnvio",
    ConsultarNotaPrestador[] = "ConsultarNotaPrestador", CancelarNota[] = "CancelarNota",
    DadosCancelaNota[] = "DadosCancelaNota", DescricaoCancelaNota[] = "DescricaoCancelaNota";
// clang-format on
} // namespace grupo

// Under "DescricaoRps" (and "DadosPrestador").
namespace Rps {
// clang-format off
inline constexpr Campo ccm{"#1", "ccm", T::tcStr, 1, 15, 0, 1, "Inscrição municipal do prestador"};
// A maximum of 14 with a minimum of 1, so the row does not catch a CNPJ that is too short; that
// has to be checked before writing.
inline constexpr Campo cnpj{"#1", "cnpj", T::tcStr, 1, 14, 1, 1, "CNPJ do prestador"};
// Fourteen characters leave room for a punctuated CPF such as "000.000.000-00" as well as for the
// bare eleven digits.
inline constexpr Campo cpf{"#1", "cpf", T::tcStr, 1, 14, 1, 1, "CPF do usuário"};
// The login of the other requests reuses this row together with ccm, cnpj and cpf, so a new limit
// here also reaches the cancel and query messages, not just the RPS.
inline constexpr Campo senha{"#1", "senha", T::tcStr, 1, 10, 1, 1, "Senha"};
// Goes with the two-letter state in the next row: it is a registration held in a state, not a
// checksum of the message.
inline constexpr Campo crc{"#1", "crc", T::tcStr, 1, 10, 1, 1, "CRC"};
inline constexpr Campo crc_estado{"#1", "crc_estado", T::tcStr, 1, 2, 1, 1, "UF do CRC"};
// Four decimals here against two in aliquota below: 2,0145 is held exactly by this row but not by
// the other, so the two rates cannot swap rows without losing digits.
inline constexpr Campo aliquota_simples{"#1", "aliquota_simples", T::tcDe4, 1, 15, 0, 1, "Alíquota do Simples Nacional"};
inline constexpr Campo aliquota{"#1", "aliquota", T::tcDe2, 1, 15, 1, 1, "Alíquota"};
// An integer, so an identifier with letters has no place here. Nota::id_sis_legado has the same
// type and size, which lets an identifier sent with the RPS be matched against the one the query
// returns.
inline constexpr Campo id_sis_legado{"#1", "id_sis_legado", T::tcInt, 1, 15, 0, 1, "Identificação no sistema legado"};
// Text and not a number, so a code such as "07.02" keeps its leading zero and its dot.
inline constexpr Campo servico{"#1", "servico", T::tcStr, 1, 15, 1, 1, "Item da lista de serviços"};
inline constexpr Campo codigo_obra{"#1", "codigo_obra", T::tcStr, 1, 15, 0, 1, "Código da Obra"};
inline constexpr Campo obra_art{"#1", "obra_art", T::tcStr, 1, 15, 0, 1, "Arte"};
inline constexpr Campo situacao{"#1", "situacao", T::tcStr, 1, 2, 1, 1, "Situação tributária"};
// Amounts go out with four decimals, but the rows for the returned note hold two. A value sent as
// 1234,5678 cannot come back with the same digits, so an exact comparison of the two would fail.
inline constexpr Campo valor{"#1", "valor", T::tcDe4, 1, 15, 1, 1, "Valor dos serviços"};
inline constexpr Campo base{"#1", "base", T::tcDe4, 1, 15, 1, 1, "Base de cálculo"};
// Income tax has three names in this group: ir (optional), irrf (required) and valor_ir (in a
// returned RPS). They share type and size, so picking the wrong one raises no size error and
// simply yields a different element.
inline constexpr Campo ir{"#1", "ir", T::tcDe4, 1, 15, 0, 1, "Valor do IR"};
inline constexpr Campo irrf{"#1", "irrf", T::tcDe4, 1, 15, 1, 1, "Valor do IR"};
// This row and the other withheld taxes down to retencao_iss are required with at least one
// character, so by these rows a tax of zero is written as a figure and not left out.
inline constexpr Campo pis{"#1", "pis", T::tcDe4, 1, 15, 1, 1, "Valor do PIS"};
inline constexpr Campo cofins{"#1", "cofins", T::tcDe4, 1, 15, 1, 1, "Valor da COFINS"};
inline constexpr Campo csll{"#1", "csll", T::tcDe4, 1, 15, 1, 1, "Valor da CSLL"};
inline constexpr Campo inss{"#1", "inss", T::tcDe4, 1, 15, 1, 1, "Valor do INSS"};
// An amount in money. The mirror's IssRetido is a true/false text instead, so the two cannot be
// copied into each other.
inline constexpr Campo retencao_iss{"#1", "retencao_iss", T::tcDe4, 1, 15, 1, 1, "Valor do ISS retido"};
// The names the city gives the federal taxes in an RPS it returns.
inline constexpr Campo valor_ir{"#1", "valor_ir", T::tcDe4, 1, 15, 0, 1, "Valor do IR"};
// The valor_ rows have the same four decimals as pis, cofins, csll and inss, so a reader that
// accepts either name gets the same precision. Being optional, a missing one has to be told apart
// from a tax of zero by the reader.
inline constexpr Campo valor_pis{"#1", "valor_pis", T::tcDe4, 1, 15, 0, 1, "Valor do PIS"};
inline constexpr Campo valor_cofins{"#1", "valor_cofins", T::tcDe4, 1, 15, 0, 1, "Valor da COFINS"};
inline constexpr Campo valor_csll{"#1", "valor_csll", T::tcDe4, 1, 15, 0, 1, "Valor da CSLL"};
inline constexpr Campo valor_inss{"#1", "valor_inss", T::tcDe4, 1, 15, 0, 1, "Valor do INSS"};
inline constexpr Campo cod_municipio_prestacao_servico{"#1", "cod_municipio_prestacao_servico", T::tcStr, 1, 7, 0, 1, "Código IBGE do município"};
// Exactly four characters, as text, so leading zeros count and must be kept.
inline constexpr Campo cod_pais_prestacao_servico{"#1", "cod_pais_prestacao_servico", T::tcStr, 4, 4, 0, 1, "Código do País"};
// Exactly seven characters, the full IBGE code with its check digit, such as 3550308 for São
// Paulo. The neighbouring municipality rows accept shorter values.
inline constexpr Campo cod_municipio_incidencia{"#1", "cod_municipio_incidencia", T::tcStr, 7, 7, 0, 1, "Municipio de Incidencia"};
// The one municipality code in this group typed as an integer; the others are text.
inline constexpr Campo codigo_cidade_local_servico{"#1", "codigo_cidade_local_servico", T::tcInt, 1, 7, 0, 1, "Município da prestação"};
// At most 150 characters, although the query's descricao and the mirror's Discriminacao can hold
// 4000. A longer description exceeds this row, so the text limit of the returned note is no guide
// to what may be sent.
inline constexpr Campo descricaoNF{"#1", "descricaoNF", T::tcStr, 1, 150, 1, 1, "Discriminação"};
inline constexpr Campo tomador_tipo{"#1", "tomador_tipo", T::tcStr, 1, 1, 1, 1, "Tipo do tomador"};
// Holds a CPF as well, despite its name: 11 or 14 digits both fit within 15. The kind of taker is
// stated apart, in tomador_tipo.
inline constexpr Campo tomador_cnpj{"#1", "tomador_cnpj", T::tcStr, 1, 15, 1, 1, "CPF/CNPJ do tomador"};
inline constexpr Campo tomador_email{"#1", "tomador_email", T::tcStr, 1, 100, 0, 1, "E-mail do tomador"};
inline constexpr Campo tomador_ie{"#1", "tomador_ie", T::tcStr, 1, 15, 0, 1, "Inscrição estadual do tomador"};
inline constexpr Campo tomador_im{"#1", "tomador_im", T::tcStr, 1, 15, 0, 1, "Inscrição municipal do tomador"};
inline constexpr Campo tomador_razao{"#1", "tomador_razao", T::tcStr, 1, 100, 1, 1, "Razão social do tomador"};
// Required like the corporate name, so a taker without a trade name still needs some text here.
inline constexpr Campo tomador_fantasia{"#1", "tomador_fantasia", T::tcStr, 1, 100, 1, 1, "Nome fantasia do tomador"};
inline constexpr Campo tomador_endereco{"#1", "tomador_endereco", T::tcStr, 1, 100, 1, 1, "Endereço do tomador"};
// Allows 100 characters where numero_tomador in the query's answer allows 20, so a long number may
// exceed the row that reads it back.
inline constexpr Campo tomador_numero{"#1", "tomador_numero", T::tcStr, 1, 100, 1, 1, "Número do endereço do tomador"};
inline constexpr Campo tomador_complemento{"#1", "tomador_complemento", T::tcStr, 1, 50, 0, 1, "Complemento do endereço do tomador"};
inline constexpr Campo tomador_bairro{"#1", "tomador_bairro", T::tcStr, 1, 100, 1, 1, "Bairro do tomador"};
// Capitals in the element name matter, since XML is case-sensitive; the query's own row is
// "cep_tomador". Eight characters leave no room for the hyphen.
inline constexpr Campo tomador_CEP{"#1", "tomador_CEP", T::tcStr, 1, 8, 1, 1, "CEP do tomador"};
inline constexpr Campo tomador_cod_cidade{"#1", "tomador_cod_cidade", T::tcStr, 1, 7, 1, 1, "Município do tomador"};
inline constexpr Campo tomador_fone{"#1", "tomador_fone", T::tcStr, 1, 15, 0, 1, "Telefone do tomador"};
inline constexpr Campo rps_num{"#1", "rps_num", T::tcStr, 1, 15, 0, 1, "Número do RPS"};
inline constexpr Campo rps_serie{"#1", "rps_serie", T::tcStr, 1, 3, 0, 1, "Série do RPS"};
inline constexpr Campo rps_tipo{"#1", "rps_tipo", T::tcStr, 1, 1, 0, 1, "Tipo do RPS"};
// The issue date is split into three texts. For 5 March 2024 the day is "5" or "05", the month "3"
// or "03" and the year "2024"; the one-to-two range accepts both forms of day and month.
inline constexpr Campo rps_dia{"#1", "rps_dia", T::tcStr, 1, 2, 0, 1, "Dia de emissão do RPS"};
inline constexpr Campo rps_mes{"#1", "rps_mes", T::tcStr, 1, 2, 0, 1, "Mês de emissão do RPS"};
inline constexpr Campo rps_ano{"#1", "rps_ano", T::tcStr, 1, 4, 0, 1, "Ano de emissão do RPS"};
// Required, unlike the other rps_ rows, which may all be left out. Its minimum of one character
// means an empty text does not meet the row when no RPS is replaced.
inline constexpr Campo rps_substituido{"#1", "rps_substituido", T::tcStr, 1, 15, 1, 1, "Numero do RPS Substituido"};
inline constexpr Campo outro_municipio{"#1", "outro_municipio", T::tcStr, 1, 60, 0, 1, "Município de incidência"};
// The code that goes with the name in outro_municipio; both are optional, and nothing in the rows
// forces them to appear together.
inline constexpr Campo cod_outro_municipio{"#1", "cod_outro_municipio", T::tcStr, 1, 7, 0, 1, "Código do município de incidência"};
// The service date is split into day, month and year in the same way as the RPS date, and is
// independent of it.
inline constexpr Campo dia_prest_servico{"#1", "dia_prest_servico", T::tcStr, 1, 2, 0, 1, "Dia da prestação"};
inline constexpr Campo mes_prest_servico{"#1", "mes_prest_servico", T::tcStr, 1, 2, 0, 1, "Mês da prestação"};
inline constexpr Campo ano_prest_servico{"#1", "ano_prest_servico", T::tcStr, 1, 4, 0, 1, "Ano da prestação"};
inline constexpr Campo xnbs{"#1", "xnbs", T::tcStr, 1, 200, 0, 1, "Descrição da NBS"};
// Exactly nine characters, the NBS code without its dots: "1.1502.10.00" becomes "115021000". Its
// description goes in xnbs.
inline constexpr Campo dps_serv_cnbs{"#1", "dps_serv_cnbs", T::tcStr, 9, 9, 0, 1, "Código NBS"};
// clang-format on
} // namespace Rps

// Under "DadosNota" (the 1.00/1.01 query).
namespace Nota {
// clang-format off
inline constexpr Campo id_sis_legado{"#2", "id_sis_legado", T::tcInt, 1, 15, 0, 1, "Identificação no sistema legado"};
inline constexpr Campo autenticidade{"#2", "autenticidade", T::tcStr, 1, 50, 0, 1, "Código de verificação"};
// The note's number, not to be confused with num_rps below. The cancel request borrows this row,
// so its limits serve a written message as well as a read one.
inline constexpr Campo nota{"#2", "nota", T::tcStr, 1, 15, 0, 1, "Número da NFS-e"};
inline constexpr Campo num_rps{"#2", "num_rps", T::tcStr, 1, 15, 0, 1, "Número do RPS"};
// This date and the RPS's below are plain text of up to 30 characters, whereas the mirror's
// DataEmissao is typed as date and time. Code for the query therefore has to parse them itself.
inline constexpr Campo dt_conversao{"#2", "dt_conversao", T::tcStr, 1, 30, 0, 1, "Data de emissão"};
inline constexpr Campo emissao_rps{"#2", "emissao_rps", T::tcStr, 1, 30, 0, 1, "Data de emissão do RPS"};
inline constexpr Campo LinkImpressao{"#2", "LinkImpressao", T::tcStr, 1, 500, 0, 1, "Endereço da NFS-e"};
// Up to 20 characters, enough for a word, while the mirror's StatusNfse has at most two. The two
// versions need separate translations of the status.
inline constexpr Campo StatusNFe{"#2", "StatusNFe", T::tcStr, 1, 20, 0, 1, "Situação da NFS-e"};
// At most three characters, so the mirror's "true" and "false" would not fit: the same fact is
// coded differently in the two versions.
inline constexpr Campo OpcaoSimples{"#2", "OpcaoSimples", T::tcStr, 1, 3, 0, 1, "Optante do Simples Nacional"};
inline constexpr Campo valor{"#2", "valor", T::tcDe2, 1, 15, 0, 1, "Valor"};
inline constexpr Campo base{"#2", "base", T::tcDe2, 1, 15, 0, 1, "Base de cálculo"};
inline constexpr Campo aliquota_atividade{"#2", "aliquota_atividade", T::tcDe2, 1, 15, 0, 1, "Alíquota"};
inline constexpr Campo iss{"#2", "iss", T::tcDe2, 1, 15, 0, 1, "Valor do ISS"};
inline constexpr Campo servico{"#2", "servico", T::tcStr, 1, 15, 0, 1, "Item da lista de serviços"};
inline constexpr Campo descricao{"#2", "descricao", T::tcStr, 1, 4000, 0, 1, "Discriminação"};
// A decimal here, but in the mirror the name is IssRetido, with a different case and a true/false
// text. Reading one with the other's row would give the wrong element name and type.
inline constexpr Campo ISSRetido{"#2", "ISSRetido", T::tcDe2, 1, 15, 0, 1, "ISS retido"};
// The provider and the taker as the query returns them.
inline constexpr Campo prestador_razao{"#2", "prestador_razao", T::tcStr, 1, 100, 0, 1, "Razão social do prestador"};
inline constexpr Campo prestador_endereco{"#2", "prestador_endereco", T::tcStr, 1, 100, 0, 1, "Endereço do prestador"};
inline constexpr Campo prestador_numero{"#2", "prestador_numero", T::tcStr, 1, 20, 0, 1, "Número do endereço do prestador"};
inline constexpr Campo prestador_complemento{"#2", "prestador_complemento", T::tcStr, 1, 50, 0, 1, "Complemento do prestador"};
inline constexpr Campo prestador_bairro{"#2", "prestador_bairro", T::tcStr, 1, 100, 0, 1, "Bairro do prestador"};
// The query gives cities by name, with no row for an IBGE code. The mirror does the opposite, so
// filling both name and code takes a lookup in either case.
inline constexpr Campo prestador_cidade{"#2", "prestador_cidade", T::tcStr, 1, 100, 0, 1, "Cidade do prestador"};
inline constexpr Campo prestador_estado{"#2", "prestador_estado", T::tcStr, 2, 2, 0, 1, "UF do prestador"};
inline constexpr Campo prestador_cep{"#2", "prestador_cep", T::tcStr, 1, 8, 0, 1, "CEP do prestador"};
inline constexpr Campo prestador_email{"#2", "prestador_email", T::tcStr, 1, 100, 0, 1, "E-mail do prestador"};
// The provider's rows put the party first (prestador_razao), the taker's put it last
// (razao_tomador), and the RPS writes tomador_razao. A name built by swapping the party's prefix
// would not match.
inline constexpr Campo razao_tomador{"#2", "razao_tomador", T::tcStr, 1, 100, 0, 1, "Razão social do tomador"};
inline constexpr Campo cnpj_tomador{"#2", "cnpj_tomador", T::tcStr, 1, 15, 0, 1, "CPF/CNPJ do tomador"};
inline constexpr Campo endereco_tomador{"#2", "endereco_tomador", T::tcStr, 1, 100, 0, 1, "Endereço do tomador"};
inline constexpr Campo numero_tomador{"#2", "numero_tomador", T::tcStr, 1, 20, 0, 1, "Número do endereço do tomador"};
inline constexpr Campo complemento_tomador{"#2", "complemento_tomador", T::tcStr, 1, 50, 0, 1, "Complemento do tomador"};
inline constexpr Campo bairro_tomador{"#2", "bairro_tomador", T::tcStr, 1, 100, 0, 1, "Bairro do tomador"};
inline constexpr Campo cidade_tomador{"#2", "cidade_tomador", T::tcStr, 1, 100, 0, 1, "Cidade do tomador"};
inline constexpr Campo estado_tomador{"#2", "estado_tomador", T::tcStr, 2, 2, 0, 1, "UF do tomador"};
inline constexpr Campo cep_tomador{"#2", "cep_tomador", T::tcStr, 1, 8, 0, 1, "CEP do tomador"};
inline constexpr Campo email_tomador{"#2", "email_tomador", T::tcStr, 1, 100, 0, 1, "E-mail do tomador"};
// clang-format on
} // namespace Nota

// Under "IdentificacaoNfse" and "DadosNfse" of the 1.03 mirror.
namespace Espelho {
// clang-format off
inline constexpr Campo DataEmissao{"#3", "DataEmissao", T::tcDatHor, 1, 30, 0, 1, "Data de emissão"};
inline constexpr Campo Numero{"#3", "Numero", T::tcStr, 1, 15, 0, 1, "Número da NFS-e"};
inline constexpr Campo CodigoVerificacao{"#3", "CodigoVerificacao", T::tcStr, 1, 50, 0, 1, "Código de verificação"};
inline constexpr Campo LinkImpressao{"#3", "LinkImpressao", T::tcStr, 1, 500, 0, 1, "Endereço da NFS-e"};
inline constexpr Campo StatusNfse{"#3", "StatusNfse", T::tcStr, 1, 2, 0, 1, "Situação da NFS-e"};
inline constexpr Campo RpsNumero{"#3", "RpsNumero", T::tcStr, 1, 15, 0, 1, "Número do RPS"};
// The net value, kept apart from ValorServicos below; the query's Nota group has a single valor,
// so the two versions do not map row for row.
inline constexpr Campo ValorLiquidoNfse{"#3", "ValorLiquidoNfse", T::tcDe2, 1, 15, 0, 1, "Valor líquido"};
inline constexpr Campo BaseCalculo{"#3", "BaseCalculo", T::tcDe2, 1, 15, 0, 1, "Base de cálculo"};
inline constexpr Campo Aliquota{"#3", "Aliquota", T::tcDe2, 1, 15, 0, 1, "Alíquota"};
inline constexpr Campo ValorIss{"#3", "ValorIss", T::tcDe2, 1, 15, 0, 1, "Valor do ISS"};
inline constexpr Campo ValorServicos{"#3", "ValorServicos", T::tcDe2, 1, 15, 0, 1, "Valor dos serviços"};
// The mirror returns the federal taxes with two decimals, against four in the RPS. The query's
// Nota group has no rows for them.
inline constexpr Campo ValorIr{"#3", "ValorIr", T::tcDe2, 1, 15, 0, 1, "Valor do IR"};
inline constexpr Campo ValorPis{"#3", "ValorPis", T::tcDe2, 1, 15, 0, 1, "Valor do PIS"};
inline constexpr Campo ValorCofins{"#3", "ValorCofins", T::tcDe2, 1, 15, 0, 1, "Valor da COFINS"};
inline constexpr Campo ValorCsll{"#3", "ValorCsll", T::tcDe2, 1, 15, 0, 1, "Valor da CSLL"};
inline constexpr Campo ValorInss{"#3", "ValorInss", T::tcDe2, 1, 15, 0, 1, "Valor do INSS"};
inline constexpr Campo Discriminacao{"#3", "Discriminacao", T::tcStr, 1, 4000, 0, 1, "Discriminação"};
// Sizes 4 and 5 are the lengths of "true" and "false". It says whether the tax was withheld; the
// amount of ISS is in ValorIss.
inline constexpr Campo IssRetido{"#3", "IssRetido", T::tcStr, 4, 5, 0, 1, "ISS retido (true/false)"};
inline constexpr Campo Observacoes{"#3", "Observacoes", T::tcStr, 1, 4000, 0, 1, "Observações"};
inline constexpr Campo OptanteSimplesNacional{"#3", "OptanteSimplesNacional", T::tcStr, 4, 5, 0, 1, "Optante do Simples Nacional (true/false)"};
// The provider and the taker of the mirror.
inline constexpr Campo PrestadorRazaoSocial{"#3", "PrestadorRazaoSocial", T::tcStr, 1, 150, 0, 1, "Razão social do prestador"};
inline constexpr Campo PrestadorNomeFantasia{"#3", "PrestadorNomeFantasia", T::tcStr, 1, 150, 0, 1, "Nome fantasia do prestador"};
inline constexpr Campo PrestadorInscricaoMunicipal{"#3", "PrestadorInscricaoMunicipal", T::tcStr, 1, 15, 0, 1, "Inscrição municipal do prestador"};
inline constexpr Campo PrestadorCnpj{"#3", "PrestadorCnpj", T::tcStr, 1, 14, 0, 1, "CNPJ do prestador"};
inline constexpr Campo PrestadorInscricaoEstadual{"#3", "PrestadorInscricaoEstadual", T::tcStr, 1, 20, 0, 1, "Inscrição estadual do prestador"};
inline constexpr Campo PrestadorEndereco{"#3", "PrestadorEndereco", T::tcStr, 1, 125, 0, 1, "Endereço do prestador"};
inline constexpr Campo PrestadorNumero{"#3", "PrestadorNumero", T::tcStr, 1, 20, 0, 1, "Número do endereço do prestador"};
inline constexpr Campo PrestadorComplemento{"#3", "PrestadorComplemento", T::tcStr, 1, 60, 0, 1, "Complemento do prestador"};
inline constexpr Campo PrestadorBairro{"#3", "PrestadorBairro", T::tcStr, 1, 60, 0, 1, "Bairro do prestador"};
// Always seven characters when present, and there is no row for the city's name in the mirror,
// neither here nor for the taker.
inline constexpr Campo PrestadorCodigoMunicipio{"#3", "PrestadorCodigoMunicipio", T::tcStr, 7, 7, 0, 1, "Município do prestador (IBGE)"};
inline constexpr Campo PrestadorUf{"#3", "PrestadorUf", T::tcStr, 2, 2, 0, 1, "UF do prestador"};
inline constexpr Campo PrestadorCep{"#3", "PrestadorCep", T::tcStr, 1, 8, 0, 1, "CEP do prestador"};
inline constexpr Campo TomadorRazaoSocial{"#3", "TomadorRazaoSocial", T::tcStr, 1, 150, 0, 1, "Razão social do tomador"};
// Maximum 14 with a minimum of 1: a CPF of 11 and a CNPJ of 14 both fit, and the length read tells
// them apart.
inline constexpr Campo TomadorCpfCnpj{"#3", "TomadorCpfCnpj", T::tcStr, 1, 14, 0, 1, "CPF/CNPJ do tomador"};
inline constexpr Campo TomadorInscricaoEstadual{"#3", "TomadorInscricaoEstadual", T::tcStr, 1, 20, 0, 1, "Inscrição estadual do tomador"};
inline constexpr Campo TomadorInscricaoMunicipal{"#3", "TomadorInscricaoMunicipal", T::tcStr, 1, 15, 0, 1, "Inscrição municipal do tomador"};
inline constexpr Campo TomadorEndereco{"#3", "TomadorEndereco", T::tcStr, 1, 125, 0, 1, "Endereço do tomador"};
inline constexpr Campo TomadorNumero{"#3", "TomadorNumero", T::tcStr, 1, 20, 0, 1, "Número do endereço do tomador"};
inline constexpr Campo TomadorComplemento{"#3", "TomadorComplemento", T::tcStr, 1, 60, 0, 1, "Complemento do tomador"};
inline constexpr Campo TomadorBairro{"#3", "TomadorBairro", T::tcStr, 1, 60, 0, 1, "Bairro do tomador"};
inline constexpr Campo TomadorCep{"#3", "TomadorCep", T::tcStr, 1, 8, 0, 1, "CEP do tomador"};
inline constexpr Campo TomadorCodigoMunicipio{"#3", "TomadorCodigoMunicipio", T::tcStr, 7, 7, 0, 1, "Município do tomador (IBGE)"};
inline constexpr Campo TomadorUf{"#3", "TomadorUf", T::tcStr, 2, 2, 0, 1, "UF do tomador"};
// clang-format on
} // namespace Espelho

// The requests' own elements (the login's are the RPS's ccm, cnpj, cpf and senha, the cancelled note's
// number the query's "nota"), and the answers': the result and the note of "RetornoNota", each message's
// code and texts.
namespace Mensagem {
// clang-format off
inline constexpr Campo numero_nfse{"#4", "numero_nfse", T::tcStr, 1, 15, 1, 1, "Número da NFS-e"};
// Differs from the query's "nota" by its capital alone, and names a different element. In code,
// Mensagem::Nota is this row, while Nota::nota is the query's.
inline constexpr Campo Nota{"#4", "Nota", T::tcStr, 1, 15, 1, 1, "Número da NFS-e"};
inline constexpr Campo cod_cancelamento{"#4", "cod_cancelamento", T::tcStr, 1, 10, 1, 1, "Código do cancelamento"};
// A reason code of the same size as cod_cancelamento but under another element name; its wording
// goes in xMotivo, up to 255 characters.
inline constexpr Campo cMotivo{"#4", "cMotivo", T::tcStr, 1, 10, 1, 1, "Código do motivo"};
inline constexpr Campo xMotivo{"#4", "xMotivo", T::tcStr, 1, 255, 1, 1, "Motivo do cancelamento"};
// The one row in this header with a minimum size of 0. As the occurrence is still 1, a request
// without an address carries the element empty instead of omitting it.
inline constexpr Campo email{"#4", "email", T::tcStr, 0, 100, 1, 1, "E-mail do aviso"};
// From here the rows belong to answers and are optional, unlike the request rows above, so a
// reader must handle an answer without a result.
inline constexpr Campo Resultado{"#5", "Resultado", T::tcStr, 1, 2, 0, 1, "Resultado da operação"};
inline constexpr Campo id{"#5", "id", T::tcStr, 1, 10, 0, 1, "Código da mensagem"};
inline constexpr Campo DescricaoErro{"#5", "DescricaoErro", T::tcStr, 1, 1000, 0, 1, "Texto do erro"};
// Separate from DescricaoErro and equally optional: a message may lack either text, so a reader
// cannot rely on one of them alone.
inline constexpr Campo DescricaoProcesso{"#5", "DescricaoProcesso", T::tcStr, 1, 1000, 0, 1, "Texto do processo"};
// clang-format on
} // namespace Mensagem

} // namespace talvex::nfse::campos::sigiss
