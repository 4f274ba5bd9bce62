#pragma once

// ISSLencois's "Nota" documents, each element described once for its writer and reader: the RPS the issuer
// sends (under "Nota", its "PASNF", "Tomador" and "RecolhimentoFora" groups), the cancellation request, and
// the note the city returns (under "Nota", its "Prestador", "Tomador", "PAS" and "Cancelamento" groups).

#include "fiscal/dfe/campo_layout.h"

namespace talvex::nfse::campos::isslencois {

using talvex::dfe::Campo;
using T = TRUVeTipoCampo;

// The RPS, under "Nota" and its groups.
namespace Rps {
// clang-format off
inline constexpr Campo Versao{"#1", "Versao", T::tcStr, 1, 3, 1, 1, "Versão do leiaute"};
inline constexpr Campo InscricaoMunicipal{"#1", "InscricaoMunicipal", T::tcStr, 1, 5, 1, 1, "Inscrição municipal do prestador"};
inline constexpr Campo Numero{"#1", "Numero", T::tcStr, 1, 5, 1, 1, "Número do RPS"};
inline constexpr Campo Data{"#1", "Data", T::tcDat, 10, 10, 1, 1, "Data de emissão"};
inline constexpr Campo CPF_CNPJ{"#1", "CPF_CNPJ", T::tcStr, 11, 14, 1, 1, "CPF/CNPJ do tomador"};
inline constexpr Campo Nome{"#1", "Nome", T::tcStr, 1, 50, 0, 1, "Nome do tomador"};
inline constexpr Campo Logradouro{"#1", "Logradouro", T::tcStr, 1, 55, 1, 1, "Logradouro do tomador"};
inline constexpr Campo NumeroEndereco{"#1", "Numero", T::tcStr, 1, 15, 1, 1, "Número do endereço do tomador"};
inline constexpr Campo Complemento{"#1", "Complemento", T::tcStr, 1, 25, 1, 1, "Complemento do endereço do tomador"};
inline constexpr Campo Bairro{"#1", "Bairro", T::tcStr, 1, 75, 1, 1, "Bairro do tomador"};
inline constexpr Campo Municipio{"#1", "Municipio", T::tcStr, 7, 7, 1, 1, "Município do tomador"};
inline constexpr Campo Email{"#1", "Email", T::tcStr, 1, 50, 1, 1, "E-mail do tomador"};
inline constexpr Campo Particular{"#1", "Particular", T::tcStr, 1, 1, 1, 1, "Prestador pessoa física"};
inline constexpr Campo CidadeExecucao{"#1", "CidadeExecucao", T::tcStr, 1, 7, 0, 1, "Município da execução"};
inline constexpr Campo Descricao{"#1", "Descricao", T::tcStr, 1, 1000, 1, 1, "Discriminação"};
inline constexpr Campo ValorTotal{"#1", "ValorTotal", T::tcDe2, 1, 15, 1, 1, "Valor dos serviços"};
inline constexpr Campo ValorDeducao{"#1", "ValorDeducao", T::tcDe2, 1, 15, 1, 1, "Valor das deduções"};
inline constexpr Campo Aliquota{"#1", "Aliquota", T::tcDe6, 1, 7, 1, 1, "Alíquota"};
inline constexpr Campo ValorPIS{"#1", "ValorPIS", T::tcDe2, 1, 15, 1, 1, "Valor do PIS"};
inline constexpr Campo ValorCOFINS{"#1", "ValorCOFINS", T::tcDe2, 1, 15, 1, 1, "Valor da COFINS"};
inline constexpr Campo RetencaoIRRF{"#1", "RetencaoIRRF", T::tcDe2, 1, 15, 1, 1, "Retenção do IR"};
inline constexpr Campo RetencaoINSS{"#1", "RetencaoINSS", T::tcDe2, 1, 15, 1, 1, "Retenção do INSS"};
inline constexpr Campo RetencaoPIS{"#1", "RetencaoPIS", T::tcDe2, 1, 15, 1, 1, "Retenção do PIS"};
inline constexpr Campo RetencaoCOFINS{"#1", "RetencaoCOFINS", T::tcDe2, 1, 15, 1, 1, "Retenção da COFINS"};
inline constexpr Campo RetencaoCSLL{"#1", "RetencaoCSLL", T::tcDe2, 1, 15, 1, 1, "Retenção da CSLL"};
inline constexpr Campo EnviarEmail{"#1", "EnviarEmail", T::tcInt, 1, 1, 1, 1, "Enviar e-mail ao tomador"};
inline constexpr Campo TributacaoISS{"#1", "TributacaoISS", T::tcInt, 1, 1, 1, 1, "Tributação do ISS"};
inline constexpr Campo AliquotaFora{"#1", "Aliquota", T::tcDe6, 1, 8, 1, 1, "Alíquota do recolhimento fora"};
inline constexpr Campo Obrigacao{"#1", "Obrigacao", T::tcInt, 1, 1, 1, 1, "Obrigação do recolhimento"};
// clang-format on
} // namespace Rps

// The cancellation request, under "Nota" ("Versao", "InscricaoMunicipal" and "PASNF" as in the RPS).
namespace Cancelamento {
// clang-format off
inline constexpr Campo NumeroPas{"#1", "Numero", T::tcInt, 1, 5, 1, 1, "Número do RPS"};
inline constexpr Campo NotaNumero{"#1", "NotaNumero", T::tcStr, 1, 15, 1, 1, "Número da NFS-e"};
inline constexpr Campo CodigoValidacao{"#1", "CodigoValidacao", T::tcStr, 1, 50, 1, 1, "Código de validação"};
inline constexpr Campo DescricaoCancelamento{"#1", "DescricaoCancelamento", T::tcStr, 1, 255, 1, 1, "Motivo do cancelamento"};
inline constexpr Campo CodigoCancelamento{"#1", "CodigoCancelamento", T::tcStr, 1, 5, 1, 1, "Código do cancelamento"};
// clang-format on
} // namespace Cancelamento

// The note of an answer, under "Nota" and its groups.
namespace Nfse {
// clang-format off
inline constexpr Campo Situacao{"#2", "Situacao", T::tcStr, 1, 1, 0, 1, "Situação da NFS-e"};
inline constexpr Campo Numero{"#2", "Numero", T::tcStr, 1, 15, 0, 1, "Número da NFS-e"};
inline constexpr Campo EmissaoData{"#2", "EmissaoData", T::tcDat, 10, 10, 0, 1, "Data de emissão"};
inline constexpr Campo CodigoValidacao{"#2", "CodigoValidacao", T::tcStr, 1, 50, 0, 1, "Código de validação"};
inline constexpr Campo Inscricao{"#2", "Inscricao", T::tcStr, 1, 14, 0, 1, "CPF/CNPJ"};
inline constexpr Campo InscricaoMunicipal{"#2", "InscricaoMunicipal", T::tcStr, 1, 15, 0, 1, "Inscrição municipal"};
inline constexpr Campo RazaoSocial{"#2", "RazaoSocial", T::tcStr, 1, 150, 0, 1, "Razão social"};
inline constexpr Campo NomeFantasia{"#2", "NomeFantasia", T::tcStr, 1, 150, 0, 1, "Nome fantasia"};
inline constexpr Campo SuperSimples{"#2", "SuperSimples", T::tcStr, 1, 1, 0, 1, "Optante do Simples Nacional"};
inline constexpr Campo Nome{"#2", "Nome", T::tcStr, 1, 150, 0, 1, "Nome do tomador"};
inline constexpr Campo Email{"#2", "Email", T::tcStr, 1, 80, 0, 1, "E-mail"};
inline constexpr Campo Logradouro{"#2", "Logradouro", T::tcStr, 1, 125, 0, 1, "Logradouro"};
inline constexpr Campo NumeroEndereco{"#2", "Numero", T::tcStr, 1, 15, 0, 1, "Número do endereço"};
inline constexpr Campo Complemento{"#2", "Complemento", T::tcStr, 1, 60, 0, 1, "Complemento"};
inline constexpr Campo Bairro{"#2", "Bairro", T::tcStr, 1, 75, 0, 1, "Bairro"};
inline constexpr Campo CidadeIBGE{"#2", "CidadeIBGE", T::tcStr, 7, 7, 0, 1, "Código IBGE do município"};
inline constexpr Campo Cidade{"#2", "Cidade", T::tcStr, 1, 60, 0, 1, "Município"};
inline constexpr Campo Estado{"#2", "Estado", T::tcStr, 2, 2, 0, 1, "UF"};
inline constexpr Campo Cep{"#2", "Cep", T::tcStr, 8, 9, 0, 1, "CEP"};
inline constexpr Campo TipoPessoa{"#2", "TipoPessoa", T::tcStr, 1, 1, 0, 1, "Tipo de pessoa do tomador"};
inline constexpr Campo Codigo{"#2", "Codigo", T::tcStr, 1, 10, 0, 1, "Item da lista de serviços"};
inline constexpr Campo DescricaoAtividade{"#2", "Descricao", T::tcStr, 1, 250, 0, 1, "Descrição da atividade"};
inline constexpr Campo CidadeExecucao{"#2", "CidadeExecucao", T::tcStr, 1, 7, 0, 1, "Município da execução"};
inline constexpr Campo NumeroPas{"#2", "Numero", T::tcStr, 1, 15, 0, 1, "Número do RPS"};
inline constexpr Campo DataGeracao{"#2", "DataGeracao", T::tcDat, 10, 10, 0, 1, "Data do RPS"};
inline constexpr Campo DataProcessamento{"#2", "DataProcessamento", T::tcDatHor, 1, 30, 0, 1, "Processamento do RPS"};
inline constexpr Campo Descricao{"#2", "Descricao", T::tcStr, 1, 2000, 0, 1, "Discriminação"};
inline constexpr Campo BaseDeCalculo{"#2", "BaseDeCalculo", T::tcDe2, 1, 15, 0, 1, "Base de cálculo"};
inline constexpr Campo ValorISS{"#2", "ValorISS", T::tcDe2, 1, 15, 0, 1, "Valor do ISS"};
inline constexpr Campo DataCancelamento{"#2", "DataCancelamento", T::tcDat, 10, 10, 0, 1, "Data do cancelamento"};
inline constexpr Campo MotivoCodigo{"#2", "MotivoCodigo", T::tcStr, 1, 5, 0, 1, "Código do cancelamento"};
inline constexpr Campo Informacao{"#2", "Informacao", T::tcStr, 1, 500, 0, 99, "Informação complementar"};
// clang-format on
} // namespace Nfse

// The groups of the RPS and the cancellation request ("Endereco" the taker's), by element name.
namespace Grupo {
// clang-format off
inline constexpr Campo Nota{"#", "Nota", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo PASNF{"#", "PASNF", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo Tomador{"#", "Tomador", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo Endereco{"#", "Endereco", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo RecolhimentoFora{"#", "RecolhimentoFora", T::tcStr, 0, 0, 0, 1, ""};
// clang-format on
} // namespace Grupo

// The groups only the note carries.
namespace GrupoNfse {
// clang-format off
inline constexpr Campo Prestador{"#", "Prestador", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo Atividade{"#", "Atividade", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo PAS{"#", "PAS", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo Cancelamento{"#", "Cancelamento", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo Informacoes{"#", "Informacoes", T::tcStr, 0, 0, 0, 1, ""};
// clang-format on
} // namespace GrupoNfse

// The answers: the list of errors, each error's code, text and hint, and the accepted note with its link.
namespace Retorno {
// clang-format off
inline constexpr Campo Erros{"#", "Erros", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo Erro{"#", "Erro", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo Retorno{"#", "Retorno", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo Codigo{"#3", "Codigo", T::tcStr, 1, 10, 0, 1, "Código do erro"};
inline constexpr Campo Descricao{"#3", "Descricao", T::tcStr, 1, 500, 0, 1, "Descrição do erro"};
inline constexpr Campo AvisoTecnico{"#3", "AvisoTecnico", T::tcStr, 1, 500, 0, 1, "Orientação para a correção"};
inline constexpr Campo url{"#3", "url", T::tcStr, 1, 500, 0, 1, "Endereço da NFS-e"};
// clang-format on
} // namespace Retorno

} // namespace talvex::nfse::campos::isslencois
