#pragma once

// CTA's RPS ("Rps" with its identification, five service groups, values, tax data, withholdings, remarks,
// taker and address) and the elements of its answers, each element described once for the writer and the
// readers. No element has a namespace.

#include "fiscal/dfe/campo_layout.h"

namespace talvex::nfse::campos::cta {

using talvex::dfe::Campo;
using T = TRUVeTipoCampo;

// clang-format off
namespace Identificacao {
inline constexpr Campo Numero{"#1", "Numero", T::tcStr, 1, 15, 1, 1, "Número do RPS"};
inline constexpr Campo DataDeEmissao{"#1", "DataDeEmissao", T::tcDatHor, 19, 19, 1, 1, "Data de emissão"};
inline constexpr Campo Competencia{"#1", "Competencia", T::tcStr, 7, 7, 1, 1, "Competência"};
inline constexpr Campo LocalDaPrestacao{"#1", "LocalDaPrestacao", T::tcStr, 7, 7, 1, 1, "Local da prestação"};
inline constexpr Campo LocalDoRecolhimento{"#1", "LocalDoRecolhimento", T::tcInt, 7, 7, 1, 1, "Local do recolhimento"};
inline constexpr Campo CodigoDaObra{"#1", "CodigoDaObra", T::tcStr, 6, 6, 1, 1, "Código da obra"};
inline constexpr Campo TipoDeTributacao{"#1", "TipoDeTributacao", T::tcStr, 1, 1, 1, 1, "Tipo de tributação"};
} // namespace Identificacao

// One of the five "ServicoN" groups.
namespace Servico {
inline constexpr int kMaximo = 5;
inline constexpr Campo QuantidadeDoItem{"#2", "QuantidadeDoItem", T::tcInt, 1, 10, 1, 1, "Quantidade do item"};
inline constexpr Campo DescritivoDoItem{"#2", "DescritivoDoItem", T::tcStr, 1, 60, 1, 1, "Descrição do item"};
inline constexpr Campo ValorUnitarioDoItem{"#2", "ValorUnitarioDoItem", T::tcDe2, 1, 15, 1, 1, "Valor unitário"};
inline constexpr Campo ValorTotalDoItem{"#2", "ValorTotalDoItem", T::tcDe2, 1, 15, 1, 1, "Valor total do item"};
} // namespace Servico

namespace Valores {
inline constexpr Campo ValorTotalDosServicos{"#3", "ValorTotalDosServicos", T::tcDe2, 1, 15, 1, 1, "Valor total dos serviços"};
inline constexpr Campo ValorDeducoes{"#3", "ValorDeducoes", T::tcDe2, 1, 15, 1, 1, "Valor das deduções"};
inline constexpr Campo DescontoIncondicionado{"#3", "DescontoIncondicionado", T::tcDe2, 1, 15, 1, 1, "Desconto incondicionado"};
inline constexpr Campo DescontoCondicionado{"#3", "DescontoCondicionado", T::tcDe2, 1, 15, 1, 1, "Desconto condicionado"};
inline constexpr Campo BaseDeCalculoDoISS{"#3", "BaseDeCalculoDoISS", T::tcDe2, 1, 15, 1, 1, "Base de cálculo do ISS"};
inline constexpr Campo Aliquota{"#3", "Aliquota", T::tcDe2, 1, 5, 1, 1, "Alíquota"};
inline constexpr Campo ValorIss{"#3", "ValorIss", T::tcDe2, 1, 15, 1, 1, "Valor do ISS"};
inline constexpr Campo ValorLiquidoNota{"#3", "ValorLiquidoNota", T::tcDe2, 1, 15, 1, 1, "Valor líquido"};
inline constexpr Campo CargaTributariaTotal{"#3", "CargaTributariaTotal", T::tcDe2, 1, 15, 1, 1, "Carga tributária (%)"};
inline constexpr Campo ValorCargaTributariaTotal{"#3", "ValorCargaTributariaTotal", T::tcDe2, 1, 15, 1, 1, "Valor da carga tributária"};
} // namespace Valores

namespace Informacoes {
inline constexpr Campo IssRetido{"#4", "IssRetido", T::tcStr, 1, 1, 1, 1, "ISS retido"};
inline constexpr Campo ResponsavelRecolhimento{"#4", "ResponsavelRecolhimento", T::tcStr, 1, 1, 1, 1, "Responsável pelo recolhimento"};
inline constexpr Campo ItemListaServico{"#4", "ItemListaServico", T::tcStr, 1, 8, 1, 1, "Item da lista de serviços"};
inline constexpr Campo ClassificacaoCNAE{"#4", "ClassificacaoCNAE", T::tcStr, 1, 9, 1, 1, "CNAE"};
inline constexpr Campo CodigoTributacaoMunicipio{"#4", "CodigoTributacaoMunicipio", T::tcStr, 1, 20, 1, 1, "Código de tributação do município"};
} // namespace Informacoes

namespace Retencoes {
inline constexpr Campo AliquotaPIS{"#5", "AliquotaPIS", T::tcDe2, 1, 15, 1, 1, "Alíquota do PIS"};
inline constexpr Campo ValorPIS{"#5", "ValorPIS", T::tcDe2, 1, 15, 1, 1, "Valor do PIS"};
inline constexpr Campo AliquotaCOFINS{"#5", "AliquotaCOFINS", T::tcDe2, 1, 15, 1, 1, "Alíquota da COFINS"};
inline constexpr Campo ValorCOFINS{"#5", "ValorCOFINS", T::tcDe2, 1, 15, 1, 1, "Valor da COFINS"};
inline constexpr Campo AliquotaCSLL{"#5", "AliquotaCSLL", T::tcDe2, 1, 15, 1, 1, "Alíquota da CSLL"};
inline constexpr Campo ValorCSLL{"#5", "ValorCSLL", T::tcDe2, 1, 15, 1, 1, "Valor da CSLL"};
inline constexpr Campo BaseCalculoINSS{"#5", "BaseCalculoINSS", T::tcDe2, 1, 15, 1, 1, "Base de cálculo do INSS"};
inline constexpr Campo AliquotaINSS{"#5", "AliquotaINSS", T::tcDe2, 1, 15, 1, 1, "Alíquota do INSS"};
inline constexpr Campo ValorINSS{"#5", "ValorINSS", T::tcDe2, 1, 15, 1, 1, "Valor do INSS"};
inline constexpr Campo AliquotaIR{"#5", "AliquotaIR", T::tcDe2, 1, 15, 1, 1, "Alíquota do IR"};
inline constexpr Campo ValorIR{"#5", "ValorIR", T::tcDe2, 1, 15, 1, 1, "Valor do IR"};
inline constexpr Campo Observacoes{"#5", "Observacoes", T::tcStr, 1, 190, 1, 1, "Observações"};
} // namespace Retencoes

namespace Tomador {
inline constexpr Campo Tipo{"#6", "Tipo", T::tcStr, 1, 1, 1, 1, "Tipo do tomador"};
inline constexpr Campo CpfCnpj{"#6", "CpfCnpj", T::tcStr, 1, 14, 1, 1, "CPF/CNPJ do tomador"};
inline constexpr Campo InscricaoMunicipal{"#6", "InscricaoMunicipal", T::tcStr, 1, 15, 1, 1, "Inscrição municipal do tomador"};
inline constexpr Campo InscricaoEstadual{"#6", "InscricaoEstadual", T::tcStr, 1, 20, 1, 1, "Inscrição estadual do tomador"};
inline constexpr Campo RazaoSocial{"#6", "RazaoSocial", T::tcStr, 1, 115, 0, 1, "Razão social do tomador"};
inline constexpr Campo TipoLogradouro{"#6", "TipoLogradouro", T::tcStr, 1, 50, 1, 1, "Tipo do logradouro"};
inline constexpr Campo Logradouro{"#6", "Logradouro", T::tcStr, 1, 125, 1, 1, "Logradouro"};
inline constexpr Campo Numero{"#6", "Numero", T::tcStr, 1, 10, 1, 1, "Número"};
inline constexpr Campo Complemento{"#6", "Complemento", T::tcStr, 1, 60, 1, 1, "Complemento"};
inline constexpr Campo Bairro{"#6", "Bairro", T::tcStr, 1, 60, 1, 1, "Bairro"};
inline constexpr Campo CodigoMunicipio{"#6", "CodigoMunicipio", T::tcStr, 7, 7, 1, 1, "Município"};
inline constexpr Campo Uf{"#6", "Uf", T::tcStr, 2, 2, 1, 1, "UF"};
inline constexpr Campo CodigoPais{"#6", "CodigoPais", T::tcInt, 4, 4, 1, 1, "País"};
inline constexpr Campo Cep{"#6", "Cep", T::tcStr, 8, 8, 1, 1, "CEP"};
inline constexpr Campo TelefoneContatoTomador{"#6", "TelefoneContatoTomador", T::tcStr, 1, 11, 1, 1, "Telefone do tomador"};
inline constexpr Campo EmailTomador{"#6", "EmailTomador", T::tcStr, 1, 80, 1, 1, "E-mail do tomador"};
} // namespace Tomador

// The answers: the batch's "Nfse" items and the cancellation's "nfse" items (or its root).
namespace Retorno {
inline constexpr Campo Numero{"#7", "Numero", T::tcStr, 1, 15, 0, 1, "Número do RPS"};
inline constexpr Campo NumeroNFSe{"#7", "NumeroNFSe", T::tcStr, 1, 15, 0, 1, "Número da NFS-e"};
inline constexpr Campo DataEmissaoNFSe{"#7", "DataEmissaoNFSe", T::tcStr, 1, 25, 0, 1, "Emissão da NFS-e"};
inline constexpr Campo LinkNFSe{"#7", "LinkNFSe", T::tcStr, 1, 500, 0, 1, "Link da NFS-e"};
inline constexpr Campo CodigoVerificacao{"#7", "CodigoVerificacao", T::tcStr, 1, 50, 0, 1, "Código de verificação"};
inline constexpr Campo NumeroRPS{"#7", "NumeroRPS", T::tcStr, 1, 15, 0, 1, "Número do RPS"};
inline constexpr Campo EstadoDoRPS{"#7", "EstadoDoRPS", T::tcStr, 1, 100, 0, 1, "Estado do RPS"};
inline constexpr Campo nro_recibo_provisorio{"#7", "nro_recibo_provisorio", T::tcStr, 1, 15, 0, 1, "Número do RPS"};
inline constexpr Campo numero_nfse{"#7", "numero_nfse", T::tcStr, 1, 15, 0, 1, "Número da NFS-e"};
inline constexpr Campo serie_nfse{"#7", "serie_nfse", T::tcStr, 1, 5, 0, 1, "Série da NFS-e"};
inline constexpr Campo data_nfse{"#7", "data_nfse", T::tcStr, 1, 10, 0, 1, "Data da NFS-e"};
inline constexpr Campo hora_nfse{"#7", "hora_nfse", T::tcStr, 1, 8, 0, 1, "Hora da NFS-e"};
inline constexpr Campo link_nfse{"#7", "link_nfse", T::tcStr, 1, 500, 0, 1, "Link da NFS-e"};
inline constexpr Campo cod_verificador_autenticidade{"#7", "cod_verificador_autenticidade", T::tcStr, 1, 50, 0, 1, "Código de autenticidade"};
inline constexpr Campo situacao_codigo_nfse{"#7", "situacao_codigo_nfse", T::tcStr, 1, 5, 0, 1, "Situação da NFS-e"};
inline constexpr Campo situacao_descricao_nfse{"#7", "situacao_descricao_nfse", T::tcStr, 1, 100, 0, 1, "Descrição da situação"};
} // namespace Retorno

// The groups, by element name: the RPS's ("Servico" numbered by its line), the batch's and the
// cancellation's.
namespace Grupo {
inline constexpr Campo Rps{"#", "Rps", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo IdentificacaoRps{"#", "IdentificacaoRps", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo Servico{"#", "Servico", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo Valores{"#", "Valores", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo Informacoes{"#", "Informacoes", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo ValoresRetencoes{"#", "ValoresRetencoes", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo Tomador{"#", "Tomador", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo Endereco{"#", "Endereco", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo RpsNfse{"#", "RpsNfse", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo Prestador{"#", "Prestador", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo ListaRps{"#", "ListaRps", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo CancelaNfse{"#", "CancelaNfse", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo Nfse{"#", "Nfse", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo IdentificacaoNfse{"#", "IdentificacaoNfse", T::tcStr, 0, 0, 0, 1, ""};
} // namespace Grupo

// The batch's and the cancellation's own elements, in the order written; sizes of ours.
namespace Lote {
inline constexpr Campo ChaveSeguranca{"#8", "ChaveSeguranca", T::tcStr, 1, 100, 1, 1, "Chave de segurança"};
inline constexpr Campo Producao{"#8", "Producao", T::tcStr, 1, 1, 1, 1, "Produção"};
inline constexpr Campo DataEmissao{"#8", "DataEmissao", T::tcStr, 1, 25, 1, 1, "Data do envio"};
inline constexpr Campo Cnpj{"#8", "Cnpj", T::tcStr, 14, 14, 1, 1, "CNPJ do prestador"};
inline constexpr Campo InscricaoEstadual{"#8", "InscricaoEstadual", T::tcStr, 1, 20, 1, 1, "Inscrição estadual do prestador"};
inline constexpr Campo InscricaoMunicipal{"#8", "InscricaoMunicipal", T::tcStr, 1, 20, 1, 1, "Inscrição municipal do prestador"};
inline constexpr Campo OptanteSimplesNacional{"#8", "OptanteSimplesNacional", T::tcStr, 1, 1, 1, 1, "Optante do Simples Nacional"};
inline constexpr Campo IncentivoFiscalImunidade{"#8", "IncentivoFiscalImunidade", T::tcStr, 1, 1, 1, 1, "Incentivo fiscal ou imunidade"};
inline constexpr Campo Numero{"#8", "Numero", T::tcStr, 1, 15, 1, 1, "Número da NFS-e"};
inline constexpr Campo Justificativa{"#8", "Justificativa", T::tcStr, 1, 255, 1, 1, "Motivo do cancelamento"};
} // namespace Lote

// The answers' groups: the message list ("a", its "mensagem" or "ListadeErros" items and their "Mensagem")
// and the cancellation's notes ("nfse" with its "rps" and "nf").
namespace GrupoRetorno {
inline constexpr Campo a{"#", "a", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo mensagem{"#", "mensagem", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo ListadeErros{"#", "ListadeErros", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo Mensagem{"#", "Mensagem", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo nfse{"#", "nfse", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo rps{"#", "rps", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo nf{"#", "nf", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo NOTA{"#", "NOTA", T::tcStr, 0, 0, 0, 1, ""};
} // namespace GrupoRetorno
// clang-format on

} // namespace talvex::nfse::campos::cta
