#pragma once

// AssessorPublico's flat documents, each element described once for its writer and reader: the RPS as the
// "NOTA" element with its upper-case children and its "SERVICOS" list, and the notes the city returns in a
// similar flat "NOTA" with the provider and the taker spelled out. Values are direct children of "NOTA";
// dates are dd/mm/yyyy, times hh:mm:ss.

#include "fiscal/dfe/campo_layout.h"

namespace talvex::nfse::campos::assessorpublico {

using talvex::dfe::Campo;
using T = TRUVeTipoCampo;

// clang-format off
// The RPS ("NOTA"), in the order written.
namespace Rps {
inline constexpr Campo LOTE{"#1", "LOTE", T::tcStr, 1, 15, 1, 1, "Número do lote"};
inline constexpr Campo SEQUENCIA{"#1", "SEQUENCIA", T::tcStr, 1, 15, 1, 1, "Número do RPS"};
inline constexpr Campo DATAEMISSAO{"#1", "DATAEMISSAO", T::tcDatVcto, 1, 10, 1, 1, "Data de emissão"};
inline constexpr Campo HORAEMISSAO{"#1", "HORAEMISSAO", T::tcHor, 1, 10, 1, 1, "Hora de emissão"};
inline constexpr Campo LOCAL{"#1", "LOCAL", T::tcStr, 1, 1, 1, 1, "Local da prestação"};
inline constexpr Campo UFFORA{"#1", "UFFORA", T::tcStr, 2, 2, 1, 1, "UF da prestação fora do município"};
inline constexpr Campo MUNICIPIOFORA{"#1", "MUNICIPIOFORA", T::tcStr, 7, 7, 1, 1, "Município da prestação fora do município"};
inline constexpr Campo SITUACAO{"#1", "SITUACAO", T::tcInt, 1, 4, 1, 1, "Situação"};
inline constexpr Campo RETIDO{"#1", "RETIDO", T::tcStr, 1, 1, 1, 1, "ISS retido"};
inline constexpr Campo ATIVIDADE{"#1", "ATIVIDADE", T::tcStr, 1, 10, 1, 1, "Atividade"};
inline constexpr Campo ALIQUOTAAPLICADA{"#1", "ALIQUOTAAPLICADA", T::tcDe2, 1, 5, 1, 1, "Alíquota aplicada"};
inline constexpr Campo DEDUCAO{"#1", "DEDUCAO", T::tcDe2, 1, 15, 1, 1, "Valor das deduções"};
inline constexpr Campo IMPOSTO{"#1", "IMPOSTO", T::tcDe2, 1, 15, 1, 1, "Valor de outras retenções"};
inline constexpr Campo RETENCAO{"#1", "RETENCAO", T::tcDe2, 1, 15, 1, 1, "Valor do ISS retido"};
inline constexpr Campo OBSERVACAO{"#1", "OBSERVACAO", T::tcStr, 1, 1000, 1, 1, "Discriminação"};
inline constexpr Campo CPFCNPJ{"#1", "CPFCNPJ", T::tcStr, 1, 14, 1, 1, "CPF/CNPJ do tomador"};
inline constexpr Campo RGIE{"#1", "RGIE", T::tcStr, 1, 14, 1, 1, "Inscrição estadual do tomador"};
inline constexpr Campo NOMERAZAO{"#1", "NOMERAZAO", T::tcStr, 1, 60, 1, 1, "Razão social do tomador"};
inline constexpr Campo NOMEFANTASIA{"#1", "NOMEFANTASIA", T::tcStr, 1, 60, 1, 1, "Nome fantasia do tomador"};
inline constexpr Campo MUNICIPIO{"#1", "MUNICIPIO", T::tcStr, 1, 7, 1, 1, "Município do tomador"};
inline constexpr Campo BAIRRO{"#1", "BAIRRO", T::tcStr, 1, 60, 1, 1, "Bairro do tomador"};
inline constexpr Campo CEP{"#1", "CEP", T::tcStr, 1, 10, 1, 1, "CEP do tomador"};
inline constexpr Campo PREFIXO{"#1", "PREFIXO", T::tcStr, 1, 10, 1, 1, "Tipo do logradouro do tomador"};
inline constexpr Campo LOGRADOURO{"#1", "LOGRADOURO", T::tcStr, 1, 60, 1, 1, "Logradouro do tomador"};
inline constexpr Campo COMPLEMENTO{"#1", "COMPLEMENTO", T::tcStr, 1, 60, 1, 1, "Complemento do tomador"};
inline constexpr Campo NUMERO{"#1", "NUMERO", T::tcStr, 1, 10, 1, 1, "Número do endereço do tomador"};
inline constexpr Campo EMAIL{"#1", "EMAIL", T::tcStr, 1, 100, 1, 1, "E-mail do tomador"};
inline constexpr Campo DENTROPAIS{"#1", "DENTROPAIS", T::tcStr, 1, 1, 1, 1, "Dentro do país"};
inline constexpr Campo DATAVENCIMENTO{"#1", "DATAVENCIMENTO", T::tcDatVcto, 1, 10, 0, 1, "Data de vencimento"};
inline constexpr Campo PIS{"#1", "PIS", T::tcDe2, 1, 15, 1, 1, "Valor do PIS"};
inline constexpr Campo RETPIS{"#1", "RETPIS", T::tcStr, 1, 1, 1, 1, "PIS retido"};
inline constexpr Campo COFINS{"#1", "COFINS", T::tcDe2, 1, 15, 1, 1, "Valor da COFINS"};
inline constexpr Campo RETCOFINS{"#1", "RETCOFINS", T::tcStr, 1, 1, 1, 1, "COFINS retida"};
inline constexpr Campo INSS{"#1", "INSS", T::tcDe2, 1, 15, 1, 1, "Valor do INSS"};
inline constexpr Campo RETINSS{"#1", "RETINSS", T::tcStr, 1, 1, 1, 1, "INSS retido"};
inline constexpr Campo IR{"#1", "IR", T::tcDe2, 1, 15, 1, 1, "Valor do IR"};
inline constexpr Campo RETIR{"#1", "RETIR", T::tcStr, 1, 1, 1, 1, "IR retido"};
inline constexpr Campo CSLL{"#1", "CSLL", T::tcDe2, 1, 15, 1, 1, "Valor da CSLL"};
inline constexpr Campo RETCSLL{"#1", "RETCSLL", T::tcStr, 1, 1, 1, 1, "CSLL retida"};
// Under "SERVICOS", at most ten times.
inline constexpr Campo SERVICO{"#54", "SERVICO", T::tcStr, 0, 0, 1, 10, "Serviço"};
inline constexpr Campo DESCRICAO{"#1", "DESCRICAO", T::tcStr, 1, 60, 1, 1, "Descrição do serviço"};
inline constexpr Campo VALORUNIT{"#1", "VALORUNIT", T::tcDe2, 1, 15, 1, 1, "Valor unitário"};
inline constexpr Campo QUANTIDADE{"#1", "QUANTIDADE", T::tcDe2, 1, 10, 1, 1, "Quantidade"};
inline constexpr Campo DESCONTO{"#1", "DESCONTO", T::tcDe2, 1, 10, 1, 1, "Desconto incondicionado"};
} // namespace Rps

// The note the city returns ("NOTA"), read only.
namespace Nfse {
inline constexpr Campo DATACANCEL{"#2", "DATACANCEL", T::tcStr, 1, 10, 0, 1, "Data do cancelamento"};
inline constexpr Campo HORACANCEL{"#2", "HORACANCEL", T::tcStr, 1, 8, 0, 1, "Hora do cancelamento"};
inline constexpr Campo MOTIVOCANCEL{"#2", "MOTIVOCANCEL", T::tcStr, 1, 255, 0, 1, "Motivo do cancelamento"};
inline constexpr Campo JUSTCANCEL{"#2", "JUSTCANCEL", T::tcStr, 1, 255, 0, 1, "Justificativa do cancelamento"};
inline constexpr Campo LINK{"#2", "LINK", T::tcStr, 1, 500, 0, 1, "Endereço da NFS-e"};
inline constexpr Campo COD{"#2", "COD", T::tcStr, 1, 15, 0, 1, "Número da NFS-e"};
inline constexpr Campo SITCOD{"#2", "SITCOD", T::tcInt, 1, 4, 0, 1, "Situação"};
inline constexpr Campo RPS{"#2", "RPS", T::tcStr, 1, 50, 0, 1, "Código de verificação"};
inline constexpr Campo MESCOMP{"#2", "MESCOMP", T::tcInt, 1, 2, 0, 1, "Mês de competência"};
inline constexpr Campo ANOCOMP{"#2", "ANOCOMP", T::tcInt, 1, 4, 0, 1, "Ano de competência"};
inline constexpr Campo DATA{"#2", "DATA", T::tcStr, 1, 10, 0, 1, "Data de emissão"};
inline constexpr Campo HORA{"#2", "HORA", T::tcStr, 1, 8, 0, 1, "Hora de emissão"};
inline constexpr Campo BASECALC{"#2", "BASECALC", T::tcDe2, 1, 15, 0, 1, "Base de cálculo"};
inline constexpr Campo VALORTOTALSERVICOS{"#2", "VALORTOTALSERVICOS", T::tcDe2, 1, 15, 0, 1, "Valor dos serviços"};
inline constexpr Campo IMPOSTO{"#2", "IMPOSTO", T::tcDe2, 1, 15, 0, 1, "Valor do ISS"};
inline constexpr Campo ALIQUOTA{"#2", "ALIQUOTA", T::tcDe4, 1, 15, 0, 1, "Alíquota"};
inline constexpr Campo CODIGO{"#2", "CODIGO", T::tcStr, 1, 20, 0, 1, "Código do serviço"};
inline constexpr Campo VALOR{"#2", "VALOR", T::tcDe2, 1, 15, 0, 1, "Valor unitário"};
inline constexpr Campo PRESTSUPERSIMP{"#2", "PRESTSUPERSIMP", T::tcStr, 1, 1, 0, 1, "Prestador no Simples Nacional"};
inline constexpr Campo OBSSERVICO{"#2", "OBSSERVICO", T::tcStr, 1, 1000, 0, 1, "Observação"};
inline constexpr Campo ATIVCOD{"#2", "ATIVCOD", T::tcStr, 1, 20, 0, 1, "Código da atividade"};
inline constexpr Campo ATIVDESC{"#2", "ATIVDESC", T::tcStr, 1, 255, 0, 1, "Descrição da atividade"};
inline constexpr Campo PRESTNOMERAZAO{"#2", "PRESTNOMERAZAO", T::tcStr, 1, 150, 0, 1, "Razão social do prestador"};
inline constexpr Campo PRESTCPFCNPJ{"#2", "PRESTCPFCNPJ", T::tcStr, 11, 14, 0, 1, "CPF/CNPJ do prestador"};
inline constexpr Campo PRESTPREFIXODESC{"#2", "PRESTPREFIXODESC", T::tcStr, 1, 20, 0, 1, "Tipo do logradouro do prestador"};
inline constexpr Campo PRESTLOGDESC{"#2", "PRESTLOGDESC", T::tcStr, 1, 150, 0, 1, "Logradouro do prestador"};
inline constexpr Campo PRESTNUMERO{"#2", "PRESTNUMERO", T::tcStr, 1, 10, 0, 1, "Número do prestador"};
inline constexpr Campo PRESTBAIRRODESC{"#2", "PRESTBAIRRODESC", T::tcStr, 1, 100, 0, 1, "Bairro do prestador"};
inline constexpr Campo PRESTMUNICIPIOCOD{"#2", "PRESTMUNICIPIOCOD", T::tcStr, 1, 7, 0, 1, "Município do prestador"};
inline constexpr Campo PRESTMUNICIPIODESC{"#2", "PRESTMUNICIPIODESC", T::tcStr, 1, 100, 0, 1, "Cidade do prestador"};
inline constexpr Campo PRESTMUNICIPIOUF{"#2", "PRESTMUNICIPIOUF", T::tcStr, 2, 2, 0, 1, "UF do prestador"};
inline constexpr Campo PRESTCEP{"#2", "PRESTCEP", T::tcStr, 8, 8, 0, 1, "CEP do prestador"};
inline constexpr Campo TOMNOMERAZAO{"#2", "TOMNOMERAZAO", T::tcStr, 1, 150, 0, 1, "Razão social do tomador"};
inline constexpr Campo TOMCPFCNPJ{"#2", "TOMCPFCNPJ", T::tcStr, 11, 14, 0, 1, "CPF/CNPJ do tomador"};
inline constexpr Campo TOMINSCRICAOMUN{"#2", "TOMINSCRICAOMUN", T::tcStr, 1, 20, 0, 1, "Inscrição municipal do tomador"};
inline constexpr Campo TOMPREFIXODESC{"#2", "TOMPREFIXODESC", T::tcStr, 1, 20, 0, 1, "Tipo do logradouro do tomador"};
inline constexpr Campo TOMLOGDESC{"#2", "TOMLOGDESC", T::tcStr, 1, 150, 0, 1, "Logradouro do tomador"};
inline constexpr Campo TOMNUMERO{"#2", "TOMNUMERO", T::tcStr, 1, 10, 0, 1, "Número do tomador"};
inline constexpr Campo TOMBAIRRODESC{"#2", "TOMBAIRRODESC", T::tcStr, 1, 100, 0, 1, "Bairro do tomador"};
inline constexpr Campo TOMMUNICIPIODESC{"#2", "TOMMUNICIPIODESC", T::tcStr, 1, 100, 0, 1, "Cidade do tomador"};
inline constexpr Campo TOMMUNICIPIOUF{"#2", "TOMMUNICIPIOUF", T::tcStr, 2, 2, 0, 1, "UF do tomador"};
inline constexpr Campo TOMCEP{"#2", "TOMCEP", T::tcStr, 8, 8, 0, 1, "CEP do tomador"};
inline constexpr Campo TOMMUNICIPIOCOD{"#2", "TOMMUNICIPIOCOD", T::tcInt, 1, 7, 0, 1, "Município"};
// The other taxes, summed as other withholdings.
inline constexpr Campo ICMS{"#2", "ICMS", T::tcDe2, 1, 15, 0, 1, "Outras retenções"};
inline constexpr Campo IOF{"#2", "IOF", T::tcDe2, 1, 15, 0, 1, "Outras retenções"};
inline constexpr Campo CIDE{"#2", "CIDE", T::tcDe2, 1, 15, 0, 1, "Outras retenções"};
inline constexpr Campo OUTROSTRIBUTOS{"#2", "OUTROSTRIBUTOS", T::tcDe2, 1, 15, 0, 1, "Outras retenções"};
inline constexpr Campo OUTRASRETENCOES{"#2", "OUTRASRETENCOES", T::tcDe2, 1, 15, 0, 1, "Outras retenções"};
inline constexpr Campo IPI{"#2", "IPI", T::tcDe2, 1, 15, 0, 1, "Outras retenções"};
inline constexpr const Campo* kOutrosTributos[] = {&ICMS, &IOF, &CIDE, &OUTROSTRIBUTOS, &OUTRASRETENCOES, &IPI};
// The provider's and the taker's address in the note, the same elements under their prefixes.
struct EnderecoDaNota {
    Campo prefixo, logradouro, numero, bairro, municipio, cidade, uf, cep;
};
inline constexpr EnderecoDaNota kEnderecoPrestador{PRESTPREFIXODESC, PRESTLOGDESC, PRESTNUMERO, PRESTBAIRRODESC, PRESTMUNICIPIOCOD, PRESTMUNICIPIODESC, PRESTMUNICIPIOUF, PRESTCEP};
inline constexpr EnderecoDaNota kEnderecoTomador{TOMPREFIXODESC, TOMLOGDESC, TOMNUMERO, TOMBAIRRODESC, TOMMUNICIPIOCOD, TOMMUNICIPIODESC, TOMMUNICIPIOUF, TOMCEP};
} // namespace Nfse

// The groups: the message ("NFSE" with its "IDENTIFICACAO"), the batch's "NOTAS" of "NOTA" and the note's
// "SERVICOS"; the answer's "Mensagem" holding the city's document and its "INCONSISTENCIA" entries.
namespace Envelope {
inline constexpr Campo NFSE{"#", "NFSE", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo IDENTIFICACAO{"#", "IDENTIFICACAO", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo NOTAS{"#", "NOTAS", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo NOTA{"#", "NOTA", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo SERVICOS{"#", "SERVICOS", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo Mensagem{"#", "Mensagem", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo INCONSISTENCIA{"#", "INCONSISTENCIA", T::tcStr, 0, 0, 0, 1, ""};
// "IDENTIFICACAO" of every message (with the batch's, the RPS's and the competence's rows above), and the
// error of an "INCONSISTENCIA"; the city publishes no sizes of these.
inline constexpr Campo INSCRICAO{"#3", "INSCRICAO", T::tcStr, 1, 20, 1, 1, "Inscrição municipal do prestador"};
inline constexpr Campo VERSAO{"#3", "VERSAO", T::tcStr, 4, 4, 1, 1, "Versão do layout"};
inline constexpr Campo ERRO{"#3", "ERRO", T::tcStr, 1, 2000, 0, 1, "Mensagem de erro"};
} // namespace Envelope
// clang-format on

} // namespace talvex::nfse::campos::assessorpublico
