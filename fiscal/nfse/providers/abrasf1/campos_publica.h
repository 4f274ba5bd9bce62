#pragma once

// The groups Publica adds to the ABRASF 1.00 RPS, each element described once for its writer and reader:
// the service's place, NBS code and foreign trade, the service unit, the federal taxes and the immunity, the
// taker's address with its city name, the recipient, the property, the payment condition and the
// building work.

#include "fiscal/dfe/campo_layout.h"
#include "fiscal/nfse/campos_abrasf.h"

namespace talvex::nfse::campos::publica {

using talvex::dfe::Campo;
using T = TRUVeTipoCampo;

#define TALVEX_PUBLICA_GRUPO TALVEX_ABRASF_GRUPO

// After the family's "Servico" elements.
namespace Servico {
// The foreign trade's group, with the national layout's elements.
inline constexpr char comExt[] = "comExt";
// clang-format off
inline constexpr Campo CodigoMunicipioLocalPrestacao{"#1", "CodigoMunicipioLocalPrestacao", T::tcInt, 7, 7, 0, 1, "Código do município do local da prestação"};
inline constexpr Campo CodigoPaisLocalPrestacao{"#1", "CodigoPaisLocalPrestacao", T::tcInt, 4, 4, 0, 1, "Código do País"};
inline constexpr Campo cNBS{"#1", "cNBS", T::tcStr, 1, 10, 0, 1, "Código NBS"};
// clang-format on
} // namespace Servico

// After the family's "Valores" elements.
namespace Valores {
// The group of the federal taxes, holding PisCofins.
inline constexpr char TributosFederais[] = "TributosFederais";
// clang-format off
inline constexpr Campo UnidadeServico{"#1", "UnidadeServico", T::tcStr, 1, 5, 0, 1, "Unidade do serviço"};
// clang-format on
} // namespace Valores

namespace PisCofins {
// clang-format off
inline constexpr Campo CST{"#1", "CST", T::tcStr, 2, 2, 1, 1, "Situação tributária do PIS/COFINS"};
inline constexpr Campo ValorBaseCalculoPisCofins{"#1", "ValorBaseCalculoPisCofins", T::tcDe2, 1, 15, 0, 1, "Base de cálculo do PIS/COFINS"};
inline constexpr Campo PercentualAliquotaPis{"#1", "PercentualAliquotaPis", T::tcDe2, 1, 5, 0, 1, "Alíquota do PIS"};
inline constexpr Campo PercentualAliquotaCofins{"#1", "PercentualAliquotaCofins", T::tcDe2, 1, 5, 0, 1, "Alíquota da COFINS"};
inline constexpr Campo TipoRetencaoPisCofins{"#1", "TipoRetencaoPisCofins", T::tcStr, 1, 1, 0, 1, "Retenção do PIS/COFINS"};
// clang-format on
TALVEX_PUBLICA_GRUPO("PisCofins", &CST, &ValorBaseCalculoPisCofins, &PercentualAliquotaPis,
                     &PercentualAliquotaCofins, &TipoRetencaoPisCofins)
} // namespace PisCofins

namespace tribMun {
inline constexpr char nome[] = "tribMun";
inline constexpr Campo tpImunidade{"#1", "tpImunidade", T::tcStr, 1, 1, 0, 1, "Tipo de imunidade"};
} // namespace tribMun

// The taker's address: the family's elements with the city's name at the end.
namespace Endereco {
// clang-format off
inline constexpr Campo Endereco{"#39", "Endereco", T::tcStr, 1, 125, 0, 1, "Logradouro"};
inline constexpr Campo Numero{"#40", "Numero", T::tcStr, 1, 10, 0, 1, "Número do Logradouro"};
inline constexpr Campo Complemento{"#41", "Complemento", T::tcStr, 1, 60, 0, 1, "Complemento"};
inline constexpr Campo Bairro{"#42", "Bairro", T::tcStr, 1, 60, 0, 1, "Bairro"};
inline constexpr Campo CodigoMunicipio{"#43", "CodigoMunicipio", T::tcStr, 7, 7, 0, 1, "Código IBGE do município"};
inline constexpr Campo Uf{"#44", "Uf", T::tcStr, 2, 2, 0, 1, "Sigla da UF"};
inline constexpr Campo Cep{"#45", "Cep", T::tcStr, 8, 8, 0, 1, "CEP"};
inline constexpr Campo CodigoPais{"#45", "CodigoPais", T::tcInt, 4, 4, 0, 1, "Código do País"};
inline constexpr Campo Municipio{"#46", "Municipio", T::tcStr, 1, 60, 0, 1, ""};
// clang-format on
TALVEX_PUBLICA_GRUPO("Endereco", &Endereco, &Numero, &Complemento, &Bairro, &CodigoMunicipio, &Uf, &Cep,
                     &CodigoPais, &Municipio)
} // namespace Endereco

namespace Destinatario {
inline constexpr char nome[] = "Destinatario";
// clang-format off
inline constexpr Campo TipoDestinatario{"#1", "TipoDestinatario", T::tcStr, 1, 1, 0, 1, "Tipo do destinatário"};
inline constexpr Campo Identificacao{"#1", "Identificacao", T::tcStr, 1, 14, 1, 1, "Identificação do destinatário"};
inline constexpr Campo IdentificacaoNif{"#1", "Identificacao", T::tcStr, 1, 20, 1, 1, "Identificação do destinatário"};
inline constexpr Campo TipoServico{"#1", "TipoServico", T::tcStr, 1, 1, 0, 1, "Tipo do serviço"};
inline constexpr Campo Nome{"#1", "Nome", T::tcStr, 1, 300, 1, 1, "Nome do destinatário"};
inline constexpr Campo Fone{"#1", "Fone", T::tcStr, 6, 20, 0, 1, "Telefone do destinatário"};
inline constexpr Campo Email{"#1", "Email", T::tcStr, 1, 80, 0, 1, "E-mail do destinatário"};
// clang-format on
} // namespace Destinatario

// The address of the recipient and of the property.
namespace EnderecoDestino {
inline constexpr char nome[] = "Endereco";
// clang-format off
inline constexpr Campo Cep{"#1", "Cep", T::tcStr, 8, 8, 0, 1, "CEP"};
inline constexpr Campo Logradouro{"#1", "Logradouro", T::tcStr, 1, 255, 0, 1, "Logradouro"};
inline constexpr Campo Numero{"#1", "Numero", T::tcStr, 1, 60, 0, 1, "Número"};
inline constexpr Campo Bairro{"#1", "Bairro", T::tcStr, 1, 60, 0, 1, "Bairro"};
inline constexpr Campo Complemento{"#1", "Complemento", T::tcStr, 1, 156, 0, 1, "Complemento"};
inline constexpr Campo CodigoPais{"#1", "CodigoPais", T::tcInt, 4, 4, 0, 1, "Código do País"};
inline constexpr Campo Uf{"#1", "Uf", T::tcStr, 2, 2, 0, 1, "Sigla da UF"};
inline constexpr Campo DescricaoMunicipio{"#1", "DescricaoMunicipio", T::tcStr, 1, 100, 0, 1, "Município"};
inline constexpr Campo CodigoMunicipio{"#1", "CodigoMunicipio", T::tcInt, 7, 7, 0, 1, "Código IBGE do município"};
// clang-format on
} // namespace EnderecoDestino

namespace Imovel {
inline constexpr char nome[] = "Imovel";
// clang-format off
inline constexpr Campo TipoImovel{"#1", "TipoImovel", T::tcStr, 1, 1, 0, 1, "Tipo do imóvel"};
inline constexpr Campo InscImob{"#1", "InscImob", T::tcStr, 1, 30, 0, 1, "Inscrição imobiliária"};
inline constexpr Campo CIB{"#1", "CIB", T::tcStr, 1, 8, 0, 1, "Cadastro imobiliário brasileiro"};
// clang-format on
} // namespace Imovel

// The payment condition holds the instalments.
namespace CondicaoPagamento {
inline constexpr char nome[] = "CondicaoPagamento";
} // namespace CondicaoPagamento

namespace Parcelas {
// clang-format off
inline constexpr Campo Condicao{"#53", "Condicao", T::tcStr, 1, 15, 1, 1, "Forma de Pagamento"};
inline constexpr Campo Parcela{"#54", "Parcela", T::tcStr, 1, 3, 1, 1, "Numero da Parcela"};
inline constexpr Campo Valor{"#55", "Valor", T::tcDe2, 1, 18, 1, 1, "Valor da Parcela"};
inline constexpr Campo DataVencimento{"#56", "DataVencimento", T::tcDat, 10, 10, 1, 1, "Data de vencimento"};
// clang-format on
TALVEX_PUBLICA_GRUPO("Parcelas", &Condicao, &Parcela, &Valor, &DataVencimento)
inline constexpr int kMaximo = 10;
} // namespace Parcelas

namespace ConstrucaoCivil {
inline constexpr char nome[] = "ConstrucaoCivil";
// clang-format off
inline constexpr Campo TipoIdentificacaoObra{"#51", "TipoIdentificacaoObra", T::tcStr, 1, 1, 1, 1, "Tipo Identificação Obra"};
inline constexpr Campo CodigoObra{"#52", "CodigoObra", T::tcStr, 1, 15, 1, 1, "Código da Obra"};
inline constexpr Campo Art{"#53", "Art", T::tcStr, 1, 15, 1, 1, "Arte"};
inline constexpr Campo Endereco{"#53", "Endereco", T::tcStr, 1, 100, 1, 1, ""};
inline constexpr Campo Cib{"#54", "Cib", T::tcStr, 1, 60, 1, 1, "Inscricao imobiliária da obra"};
// clang-format on
} // namespace ConstrucaoCivil

namespace EnderecoCompleto {
inline constexpr char nome[] = "EnderecoCompleto";
// clang-format off
inline constexpr Campo Cep{"#60", "Cep", T::tcStr, 8, 8, 1, 1, "Cep do endereço da obra"};
inline constexpr Campo Logradouro{"#61", "Logradouro", T::tcStr, 1, 125, 1, 1, "Endereço da obra"};
inline constexpr Campo Numero{"#62", "Numero", T::tcStr, 1, 10, 1, 1, "Número do endereço da obra"};
inline constexpr Campo Bairro{"#63", "Bairro", T::tcStr, 1, 60, 1, 1, "Bairro do endereço da obra"};
inline constexpr Campo CodigoMunicipio{"#64", "CodigoMunicipio", T::tcStr, 1, 7, 1, 1, "Código do município da obra"};
inline constexpr Campo Complemento{"#65", "Complemento", T::tcStr, 0, 60, 0, 1, "Complemento do endereço da obra"};
inline constexpr Campo Uf{"#66", "Uf", T::tcStr, 2, 2, 1, 1, "UF do endereço da obra"};
inline constexpr Campo CodigoPais{"#67", "CodigoPais", T::tcInt, 4, 4, 0, 1, "Código do País"};
// clang-format on
} // namespace EnderecoCompleto

} // namespace talvex::nfse::campos::publica
