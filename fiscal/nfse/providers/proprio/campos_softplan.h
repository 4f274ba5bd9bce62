#pragma once

// SoftPlan's flat documents, each element described once for the writer and the readers: the RPS
// ("xmlProcessamentoNfpse", and "xmlProcessamentoNfpseSubstituta" for a substitute note), its service items,
// and the issued NFS-e the city returns ("xmlNfpse"). No element has a namespace or an attribute.

#include "fiscal/dfe/campo_layout.h"

namespace talvex::nfse::campos::softplan {

using talvex::dfe::Campo;
using T = TRUVeTipoCampo;

// The RPS's own elements; the NFS-e carries the taker's under the same names.
namespace Rps {
// clang-format off
inline constexpr Campo bairroTomador{"#1", "bairroTomador", T::tcStr, 0, 60, 1, 1, "Bairro do tomador"};
inline constexpr Campo baseCalculo{"#1", "baseCalculo", T::tcDe2, 1, 15, 1, 1, "Base de cálculo"};
inline constexpr Campo cfps{"#1", "cfps", T::tcStr, 4, 4, 1, 1, "CFPS"};
inline constexpr Campo codigoMunicipioTomador{"#1", "codigoMunicipioTomador", T::tcStr, 7, 7, 0, 1, "Código do município do tomador"};
inline constexpr Campo codigoPostalTomador{"#1", "codigoPostalTomador", T::tcStr, 8, 8, 1, 1, "CEP do tomador"};
inline constexpr Campo complementoEnderecoTomador{"#1", "complementoEnderecoTomador", T::tcStr, 1, 30, 0, 1, "Complemento do endereço do tomador"};
inline constexpr Campo dadosAdicionais{"#1", "dadosAdicionais", T::tcStr, 0, 600, 0, 1, "Dados adicionais"};
inline constexpr Campo dataEmissao{"#1", "dataEmissao", T::tcDat, 1, 10, 1, 1, "Data de emissão"};
inline constexpr Campo emailTomador{"#1", "emailTomador", T::tcStr, 6, 500, 1, 1, "E-mail do tomador"};
inline constexpr Campo identificacao{"#1", "identificacao", T::tcStr, 1, 10, 1, 1, "Identificação do RPS"};
inline constexpr Campo identificacaoTomador{"#1", "identificacaoTomador", T::tcStr, 0, 20, 1, 1, "CPF/CNPJ do tomador"};
inline constexpr Campo inscricaoMunicipalTomador{"#1", "inscricaoMunicipalTomador", T::tcStr, 0, 30, 0, 1, "Inscrição municipal do tomador"};
inline constexpr Campo logradouroTomador{"#1", "logradouroTomador", T::tcStr, 0, 60, 1, 1, "Logradouro do tomador"};
inline constexpr Campo nomeMunicipioTomador{"#1", "nomeMunicipioTomador", T::tcStr, 0, 60, 0, 1, "Município do tomador"};
inline constexpr Campo numeroAEDF{"#1", "numeroAEDF", T::tcStr, 6, 7, 1, 1, "Número da AEDF"};
inline constexpr Campo numeroEnderecoTomador{"#1", "numeroEnderecoTomador", T::tcStr, 0, 9, 0, 1, "Número do endereço do tomador"};
inline constexpr Campo nuNotaFiscal{"#1", "nuNotaFiscal", T::tcInt, 0, 9, 1, 1, "Número da NFS-e substituída"};
inline constexpr Campo paisTomador{"#1", "paisTomador", T::tcInt, 0, 9, 0, 1, "País do tomador"};
inline constexpr Campo razaoSocialTomador{"#1", "razaoSocialTomador", T::tcStr, 0, 80, 1, 1, "Razão social do tomador"};
inline constexpr Campo telefoneTomador{"#1", "telefoneTomador", T::tcStr, 0, 10, 0, 1, "Telefone do tomador"};
inline constexpr Campo ufTomador{"#1", "ufTomador", T::tcStr, 2, 2, 0, 1, "UF do tomador"};
inline constexpr Campo valorISSQN{"#1", "valorISSQN", T::tcDe2, 1, 15, 1, 1, "Valor do ISSQN"};
inline constexpr Campo valorTotalServicos{"#1", "valorTotalServicos", T::tcDe2, 1, 15, 1, 1, "Valor total dos serviços"};
// clang-format on
inline constexpr const char* kItens = "itensServico";
// The document's root, and the substitute note's.
inline constexpr const char *kRaiz = "xmlProcessamentoNfpse",
                            *kRaizSubstituta = "xmlProcessamentoNfpseSubstituta";
} // namespace Rps

// Each "itemServico" under "itensServico".
namespace Item {
// clang-format off
inline constexpr Campo aliquota{"#1", "aliquota", T::tcDe4, 1, 6, 1, 1, "Alíquota"};
inline constexpr Campo baseCalculo{"#1", "baseCalculo", T::tcDe4, 1, 15, 1, 1, "Base de cálculo do item"};
inline constexpr Campo codigoCNAE{"#1", "codigoCNAE", T::tcStr, 0, 20, 0, 1, "Código CNAE"};
inline constexpr Campo cst{"#1", "cst", T::tcStr, 1, 5, 1, 1, "CST"};
inline constexpr Campo descricaoCNAE{"#1", "descricaoCNAE", T::tcStr, 0, 1500, 0, 1, "Descrição do CNAE"};
inline constexpr Campo descricaoServico{"#1", "descricaoServico", T::tcStr, 0, 1500, 1, 1, "Descrição do serviço"};
inline constexpr Campo idCNAE{"#1", "idCNAE", T::tcStr, 0, 5, 1, 1, "Id do CNAE"};
inline constexpr Campo quantidade{"#1", "quantidade", T::tcDe2, 1, 8, 1, 1, "Quantidade"};
inline constexpr Campo valorTotal{"#1", "valorTotal", T::tcDe4, 1, 15, 1, 1, "Valor total do item"};
inline constexpr Campo valorUnitario{"#1", "valorUnitario", T::tcDe4, 1, 15, 1, 1, "Valor unitário"};
// clang-format on
inline constexpr const char* kItem = "itemServico";
} // namespace Item

// What only the issued NFS-e carries (and the city's answers with it).
namespace Nfse {
// clang-format off
inline constexpr Campo numeroSerie{"#1", "numeroSerie", T::tcStr, 1, 15, 0, 1, "Número da NFS-e"};
inline constexpr Campo codigoVerificacao{"#1", "codigoVerificacao", T::tcStr, 1, 50, 0, 1, "Código de verificação"};
inline constexpr Campo dataCancelamento{"#1", "dataCancelamento", T::tcDat, 1, 10, 0, 1, "Data do cancelamento"};
inline constexpr Campo motivoCancelamento{"#1", "motivoCancelamento", T::tcStr, 1, 500, 0, 1, "Motivo do cancelamento"};
inline constexpr Campo statusNFPSe{"#1", "statusNFPSe", T::tcInt, 1, 3, 0, 1, "Situação da NFS-e"};
inline constexpr Campo cnpjPrestador{"#1", "cnpjPrestador", T::tcStr, 11, 14, 0, 1, "CNPJ do prestador"};
inline constexpr Campo inscricaoMunicipalPrestador{"#1", "inscricaoMunicipalPrestador", T::tcStr, 1, 30, 0, 1, "Inscrição municipal do prestador"};
inline constexpr Campo razaoSocialPrestador{"#1", "razaoSocialPrestador", T::tcStr, 1, 80, 0, 1, "Razão social do prestador"};
inline constexpr Campo logradouroPrestador{"#1", "logradouroPrestador", T::tcStr, 1, 60, 0, 1, "Logradouro do prestador"};
inline constexpr Campo bairroPrestador{"#1", "bairroPrestador", T::tcStr, 1, 60, 0, 1, "Bairro do prestador"};
inline constexpr Campo nomeMunicipioPrestador{"#1", "nomeMunicipioPrestador", T::tcStr, 1, 60, 0, 1, "Município do prestador"};
inline constexpr Campo codigoPostalPrestador{"#1", "codigoPostalPrestador", T::tcStr, 8, 8, 0, 1, "CEP do prestador"};
inline constexpr Campo ufPrestador{"#1", "ufPrestador", T::tcStr, 2, 2, 0, 1, "UF do prestador"};
inline constexpr Campo emailPrestador{"#1", "emailPrestador", T::tcStr, 1, 500, 0, 1, "E-mail do prestador"};
inline constexpr Campo telefonePrestador{"#1", "telefonePrestador", T::tcStr, 1, 20, 0, 1, "Telefone do prestador"};
inline constexpr Campo homologacao{"#1", "homologacao", T::tcStr, 1, 5, 0, 1, "Emitida em homologação"};
// The city's refusal, under the root of an answer.
inline constexpr Campo message{"#1", "message", T::tcStr, 1, 2000, 0, 1, "Mensagem"};
// The cancellation's authorization; its reason and code are the rows above, the note's number the
// substitute RPS's.
inline constexpr Campo nuAedf{"#1", "nuAedf", T::tcStr, 6, 7, 1, 1, "Número da AEDF"};
// clang-format on
// The issued note's root, and the cancellation's.
inline constexpr const char *kRaiz = "xmlNfpse", *kRaizCancelamento = "xmlCancelamentoNfpse";
} // namespace Nfse

// The members of the city's JSON answers: the token or a refusal, and the note the query by number finds.
namespace Json {
inline constexpr char access_token[] = "access_token", error[] = "error",
                      error_description[] = "error_description", message[] = "message", notas[] = "notas",
                      id[] = "id", cdVerificacao[] = "cdVerificacao", dataEmissao[] = "dataEmissao",
                      dataCancelamento[] = "dataCancelamento", motivoCancelamento[] = "motivoCancelamento",
                      numero[] = "numero";
} // namespace Json

} // namespace talvex::nfse::campos::softplan
