#pragma once

// Agili's declaration (an RPS's "InfDeclaracaoPrestacaoServico", a returned note's
// "DeclaracaoPrestacaoServico"), the note around it and the requests' own elements, each element described
// once for the writer and the reader.

#include "fiscal/dfe/campo_layout.h"

namespace talvex::nfse::campos::agili {

using talvex::dfe::Campo;
using T = TRUVeTipoCampo;

// clang-format off
// The declaration's groups, by element name.
namespace Grupo {
inline constexpr char InfDeclaracaoPrestacaoServico[] = "InfDeclaracaoPrestacaoServico", Rps[] = "Rps", IdentificacaoRps[] = "IdentificacaoRps", ConstrucaoCivil[] = "ConstrucaoCivil", MunicipioIncidencia[] = "MunicipioIncidencia";
inline constexpr char IdentificacaoPrestador[] = "IdentificacaoPrestador", Intermediario[] = "Intermediario", IdentificacaoIntermediario[] = "IdentificacaoIntermediario", DadosTomador[] = "DadosTomador", IdentificacaoTomador[] = "IdentificacaoTomador";
inline constexpr char Endereco[] = "Endereco", EnderecoExterior[] = "EnderecoExterior", Municipio[] = "Municipio", Pais[] = "Pais", Contato[] = "Contato", CpfCnpj[] = "CpfCnpj";
inline constexpr char RegimeEspecialTributacao[] = "RegimeEspecialTributacao", ResponsavelISSQN[] = "ResponsavelISSQN", ExigibilidadeISSQN[] = "ExigibilidadeISSQN";
inline constexpr char ListaServico[] = "ListaServico", DadosServico[] = "DadosServico", DadosProfissionalParceiro[] = "DadosProfissionalParceiro", IdentificacaoProfissionalParceiro[] = "IdentificacaoProfissionalParceiro";
} // namespace Grupo

namespace Declaracao {
inline constexpr Campo NfseSubstituida{"#1", "NfseSubstituida", T::tcStr, 1, 15, 0, 1, "Número da NFS-e substituída"};
inline constexpr Campo OptanteSimplesNacional{"#1", "OptanteSimplesNacional", T::tcStr, 1, 1, 1, 1, "Optante do Simples Nacional"};
inline constexpr Campo OptanteMEISimei{"#1", "OptanteMEISimei", T::tcStr, 1, 1, 1, 1, "Optante do MEI/SIMEI"};
inline constexpr Campo ISSQNRetido{"#1", "ISSQNRetido", T::tcStr, 1, 1, 1, 1, "ISSQN retido"};
inline constexpr Campo Codigo{"#1", "Codigo", T::tcStr, 1, 2, 1, 1, "Código"};
inline constexpr Campo CodigoAtividadeEconomica{"#1", "CodigoAtividadeEconomica", T::tcStr, 1, 140, 0, 1, "Código da atividade econômica"};
inline constexpr Campo CodigoCnaeAtividadeEconomica{"#1", "CodigoCnaeAtividadeEconomica", T::tcStr, 1, 140, 0, 1, "CNAE da atividade econômica"};
inline constexpr Campo ItemLei116AtividadeEconomica{"#1", "ItemLei116AtividadeEconomica", T::tcStr, 1, 140, 0, 1, "Item da LC 116 da atividade econômica"};
inline constexpr Campo CodigoCnae{"#1", "CodigoCnae", T::tcStr, 7, 15, 0, 1, "CNAE"};
inline constexpr Campo CodigoNBS{"#1", "CodigoNBS", T::tcStr, 4, 12, 0, 1, "Código NBS"};
inline constexpr Campo BeneficioProcesso{"#1", "BeneficioProcesso", T::tcStr, 1, 30, 0, 1, "Processo do benefício"};
inline constexpr Campo CodigoMunicipioIBGE{"#1", "CodigoMunicipioIBGE", T::tcStr, 7, 7, 1, 1, "Município de incidência"};
inline constexpr Campo ValorServicos{"#1", "ValorServicos", T::tcDe2, 1, 15, 1, 1, "Valor dos serviços"};
inline constexpr Campo ValorDescontos{"#1", "ValorDescontos", T::tcDe2, 1, 15, 1, 1, "Valor dos descontos"};
inline constexpr Campo ValorPis{"#1", "ValorPis", T::tcDe2, 1, 15, 1, 1, "Valor do PIS"};
inline constexpr Campo ValorCofins{"#1", "ValorCofins", T::tcDe2, 1, 15, 1, 1, "Valor da COFINS"};
inline constexpr Campo ValorInss{"#1", "ValorInss", T::tcDe2, 1, 15, 1, 1, "Valor do INSS"};
inline constexpr Campo ValorIrrf{"#1", "ValorIrrf", T::tcDe2, 1, 15, 1, 1, "Valor do IR"};
inline constexpr Campo ValorCsll{"#1", "ValorCsll", T::tcDe2, 1, 15, 1, 1, "Valor da CSLL"};
inline constexpr Campo ValorOutrasRetencoes{"#1", "ValorOutrasRetencoes", T::tcDe2, 1, 15, 1, 1, "Outras retenções"};
inline constexpr Campo ValorIBS{"#1", "ValorIBS", T::tcDe2, 1, 15, 1, 1, "Valor do IBS"};
inline constexpr Campo AliquotaIBS{"#1", "AliquotaIBS", T::tcDe2, 1, 15, 1, 1, "Alíquota do IBS"};
inline constexpr Campo ValorCBS{"#1", "ValorCBS", T::tcDe2, 1, 15, 1, 1, "Valor da CBS"};
inline constexpr Campo AliquotaCBS{"#1", "AliquotaCBS", T::tcDe2, 1, 15, 1, 1, "Alíquota da CBS"};
inline constexpr Campo ValorBaseIBSeCBS{"#1", "ValorBaseIBSeCBS", T::tcDe2, 1, 15, 1, 1, "Base do IBS e da CBS"};
inline constexpr Campo ValorBaseCalculoISSQN{"#1", "ValorBaseCalculoISSQN", T::tcDe2, 1, 15, 0, 1, "Base de cálculo"};
inline constexpr Campo AliquotaISSQN{"#1", "AliquotaISSQN", T::tcDe2, 1, 5, 0, 1, "Alíquota"};
inline constexpr Campo ValorISSQNCalculado{"#1", "ValorISSQNCalculado", T::tcDe2, 1, 15, 0, 1, "ISSQN calculado"};
inline constexpr Campo ValorISSQNRecolher{"#1", "ValorISSQNRecolher", T::tcDe2, 1, 15, 0, 1, "ISSQN a recolher"};
inline constexpr Campo ValorDeducaoConstCivil{"#1", "ValorDeducaoConstCivil", T::tcDe2, 1, 15, 1, 1, "Dedução da construção civil"};
inline constexpr Campo ValorLiquido{"#1", "ValorLiquido", T::tcDe2, 1, 15, 1, 1, "Valor líquido"};
inline constexpr Campo Observacao{"#1", "Observacao", T::tcStr, 1, 4000, 0, 1, "Observação"};
inline constexpr Campo Versao{"#1", "Versao", T::tcStr, 4, 4, 1, 1, "Versão do leiaute"};
inline constexpr Campo CodigoObra{"#1", "CodigoObra", T::tcStr, 1, 15, 1, 1, "Código da obra"};
inline constexpr Campo Art{"#1", "Art", T::tcStr, 1, 15, 1, 1, "ART"};
} // namespace Declaracao

// IdentificacaoPrestador, Rps and the parties.
namespace Pessoa {
inline constexpr Campo ChaveDigital{"#1", "ChaveDigital", T::tcStr, 32, 32, 1, 1, "Chave digital"};
inline constexpr Campo InscricaoMunicipal{"#1", "InscricaoMunicipal", T::tcStr, 1, 15, 0, 1, "Inscrição municipal"};
inline constexpr Campo Cnpj{"#1", "Cnpj", T::tcStr, 14, 14, 1, 1, "CNPJ"};
inline constexpr Campo Cpf{"#1", "Cpf", T::tcStr, 11, 11, 1, 1, "CPF"};
inline constexpr Campo RazaoSocial{"#1", "RazaoSocial", T::tcStr, 1, 115, 0, 1, "Razão social"};
inline constexpr Campo NomeFantasia{"#1", "NomeFantasia", T::tcStr, 1, 115, 0, 1, "Nome fantasia"};
inline constexpr Campo LocalEndereco{"#1", "LocalEndereco", T::tcStr, 1, 1, 1, 1, "Local do endereço"};
inline constexpr Campo TipoLogradouro{"#1", "TipoLogradouro", T::tcStr, 1, 120, 1, 1, "Tipo do logradouro"};
inline constexpr Campo Logradouro{"#1", "Logradouro", T::tcStr, 1, 120, 1, 1, "Logradouro"};
inline constexpr Campo Numero{"#1", "Numero", T::tcStr, 1, 10, 1, 1, "Número"};
inline constexpr Campo Complemento{"#1", "Complemento", T::tcStr, 1, 300, 0, 1, "Complemento"};
inline constexpr Campo Bairro{"#1", "Bairro", T::tcStr, 1, 120, 0, 1, "Bairro"};
inline constexpr Campo Cep{"#1", "Cep", T::tcStr, 8, 8, 0, 1, "CEP"};
inline constexpr Campo CodigoMunicipioIBGE{"#1", "CodigoMunicipioIBGE", T::tcStr, 7, 7, 0, 1, "Código IBGE do município"};
inline constexpr Campo Descricao{"#1", "Descricao", T::tcStr, 1, 300, 0, 1, "Descrição"};
inline constexpr Campo DescricaoExterior{"#1", "Descricao", T::tcStr, 1, 125, 0, 1, "Endereço no exterior"};
inline constexpr Campo Uf{"#1", "Uf", T::tcStr, 2, 2, 0, 1, "UF"};
inline constexpr Campo CodigoPaisBacen{"#1", "CodigoPaisBacen", T::tcInt, 4, 4, 1, 1, "Código do país"};
inline constexpr Campo Telefone{"#1", "Telefone", T::tcStr, 1, 14, 0, 1, "Telefone"};
inline constexpr Campo Email{"#1", "Email", T::tcStr, 1, 300, 0, 1, "E-mail"};
inline constexpr Campo InscricaoEstadual{"#1", "InscricaoEstadual", T::tcStr, 1, 20, 0, 1, "Inscrição estadual"};
} // namespace Pessoa

namespace Rps {
inline constexpr Campo Numero{"#1", "Numero", T::tcStr, 1, 15, 1, 1, "Número do RPS"};
inline constexpr Campo Serie{"#1", "Serie", T::tcStr, 1, 5, 1, 1, "Série do RPS"};
inline constexpr Campo Tipo{"#1", "Tipo", T::tcStr, 1, 2, 1, 1, "Tipo do RPS"};
inline constexpr Campo DataEmissao{"#1", "DataEmissao", T::tcDat, 10, 10, 1, 1, "Data de emissão"};
} // namespace Rps

// Each DadosServico.
namespace Servico {
inline constexpr Campo Discriminacao{"#1", "Discriminacao", T::tcStr, 1, 2000, 1, 1, "Discriminação"};
inline constexpr Campo CodigoCnae{"#1", "CodigoCnae", T::tcStr, 1, 15, 1, 1, "CNAE"};
inline constexpr Campo ItemLei116{"#1", "ItemLei116", T::tcStr, 1, 140, 1, 1, "Item da LC 116"};
inline constexpr Campo Quantidade{"#1", "Quantidade", T::tcDe4, 1, 17, 1, 1, "Quantidade"};
inline constexpr Campo ValorServico{"#1", "ValorServico", T::tcDe2, 1, 15, 1, 1, "Valor do serviço"};
inline constexpr Campo ValorDesconto{"#1", "ValorDesconto", T::tcDe2, 1, 15, 1, 1, "Desconto"};
inline constexpr Campo InscricaoParceiro{"#1", "InscricaoMunicipal", T::tcStr, 1, 100, 1, 1, "Inscrição do parceiro"};
inline constexpr Campo RazaoSocialParceiro{"#1", "RazaoSocial", T::tcStr, 1, 120, 1, 1, "Razão social do parceiro"};
inline constexpr Campo PercentualProfissionalParceiro{"#1", "PercentualProfissionalParceiro", T::tcDe2, 1, 5, 1, 1, "Percentual do parceiro"};
inline constexpr int kMaximo = 10;
} // namespace Servico

// The groups only the answers carry: the returned note and what it holds around the declaration, the
// lists of notes, the substitution's answer and the list of messages.
namespace GrupoRetorno {
inline constexpr char Nfse[] = "Nfse", SituacaoNfse[] = "SituacaoNfse", IdentificacaoOrgaoGerador[] = "IdentificacaoOrgaoGerador", DadosPrestador[] = "DadosPrestador", DeclaracaoPrestacaoServico[] = "DeclaracaoPrestacaoServico";
inline constexpr char ListaNfse[] = "ListaNfse", RetSubstituicao[] = "RetSubstituicao", NfseSubstituidora[] = "NfseSubstituidora";
inline constexpr char ListaMensagemRetorno[] = "ListaMensagemRetorno", MensagemRetorno[] = "MensagemRetorno";
} // namespace GrupoRetorno

// What the city returns around the declaration, and its answers.
namespace Nfse {
inline constexpr Campo Numero{"#1", "Numero", T::tcStr, 1, 15, 0, 1, "Número da NFS-e"};
inline constexpr Campo CodigoAutenticidade{"#1", "CodigoAutenticidade", T::tcStr, 1, 50, 0, 1, "Código de autenticidade"};
inline constexpr Campo DataEmissao{"#1", "DataEmissao", T::tcDatHor, 1, 30, 0, 1, "Data de emissão"};
inline constexpr Campo Codigo{"#1", "Codigo", T::tcStr, 1, 3, 0, 1, "Situação"};
inline constexpr Campo MotivoCancelamento{"#1", "MotivoCancelamento", T::tcStr, 1, 500, 0, 1, "Motivo do cancelamento"};
inline constexpr Campo DataRecebimento{"#1", "DataRecebimento", T::tcDatHor, 1, 30, 0, 1, "Data do recebimento"};
inline constexpr Campo Protocolo{"#1", "Protocolo", T::tcStr, 1, 50, 0, 1, "Protocolo"};
inline constexpr Campo Situacao{"#1", "Situacao", T::tcStr, 1, 10, 0, 1, "Situação do lote"};
inline constexpr Campo DataHora{"#1", "DataHora", T::tcDatHor, 1, 30, 0, 1, "Data e hora"};
inline constexpr Campo ProtocoloRequerimentoCancelamento{"#1", "ProtocoloRequerimentoCancelamento", T::tcStr, 1, 50, 0, 1, "Protocolo do cancelamento"};
inline constexpr Campo MensagemCodigo{"#1", "Codigo", T::tcStr, 1, 10, 0, 1, "Código da mensagem"};
inline constexpr Campo Mensagem{"#1", "Mensagem", T::tcStr, 1, 500, 0, 1, "Mensagem"};
inline constexpr Campo Correcao{"#1", "Correcao", T::tcStr, 1, 500, 0, 1, "Correção"};
} // namespace Nfse
// clang-format on

} // namespace talvex::nfse::campos::agili
