#pragma once

// ISSMap's RPS: the flat lower-case "rps" record, one element per value, each described once with the way
// its text is made from the plain value. Sizes and presence hold for the plain value, before it is
// enciphered; the element's text is then the cipher of that value (see TCifraCampoISSMap), except the
// access key, which travels as configured.

#include "fiscal/dfe/campo_layout.h"

namespace talvex::nfse::campos::issmap {

using talvex::dfe::Campo;
using T = TRUVeTipoCampo;

// How an element's text is made.
enum class Forma {
    Cifrado,     // the plain text enciphered
    Valor,       // money as "#.00" enciphered; zero or less leaves the text empty
    ValorSempre, // money as "#.00" enciphered, zero too (".00")
    DataHora,    // "yyyy-MM-ddThh:mm:ss" enciphered
    Claro,       // the text as it is
};

struct CampoRps {
    Campo campo;
    Forma forma;
};

// The record "rps", in the order written.
namespace Rps {
// clang-format off
inline constexpr CampoRps aliquota{{"#1", "aliquota", T::tcStr, 1, 5, 1, 1, "Alíquota"}, Forma::Valor};
inline constexpr CampoRps status{{"#1", "status", T::tcStr, 1, 10, 1, 1, "Situação"}, Forma::Cifrado};
inline constexpr CampoRps cepPrestador{{"#1", "cepPrestador", T::tcStr, 1, 8, 1, 1, "CEP do prestador"}, Forma::Cifrado};
inline constexpr CampoRps cepTomador{{"#1", "cepTomador", T::tcStr, 1, 8, 1, 1, "CEP do tomador"}, Forma::Cifrado};
inline constexpr CampoRps cidadePrestador{{"#1", "cidadePrestador", T::tcStr, 1, 100, 1, 1, "Cidade do prestador"}, Forma::Cifrado};
inline constexpr CampoRps cidadeTomador{{"#1", "cidadeTomador", T::tcStr, 1, 100, 1, 1, "Cidade do tomador"}, Forma::Cifrado};
inline constexpr CampoRps codigoServicoPrestado{{"#1", "codigoServicoPrestado", T::tcStr, 1, 5, 1, 1, "Código do serviço prestado"}, Forma::Cifrado};
inline constexpr CampoRps cpfCnpjPrestador{{"#1", "cpfCnpjPrestador", T::tcStr, 1, 14, 1, 1, "CPF/CNPJ do prestador"}, Forma::Cifrado};
inline constexpr CampoRps cpfCnpjTomador{{"#1", "cpfCnpjTomador", T::tcStr, 1, 14, 1, 1, "CPF/CNPJ do tomador"}, Forma::Cifrado};
inline constexpr CampoRps numeroNfse{{"#1", "numeroNfse", T::tcStr, 1, 15, 1, 1, "Número da NFS-e"}, Forma::Cifrado};
inline constexpr CampoRps dataHoraEmissao{{"#1", "dataHoraEmissao", T::tcStr, 1, 19, 1, 1, "Data e hora de emissão"}, Forma::DataHora};
inline constexpr CampoRps descServico{{"#1", "descServico", T::tcStr, 1, 4000, 1, 1, "Descrição do serviço"}, Forma::Cifrado};
inline constexpr CampoRps emailPrestador{{"#1", "emailPrestador", T::tcStr, 1, 60, 0, 1, "E-mail do prestador"}, Forma::Cifrado};
inline constexpr CampoRps emailTomador{{"#1", "emailTomador", T::tcStr, 1, 60, 0, 1, "E-mail do tomador"}, Forma::Cifrado};
inline constexpr CampoRps enderecoPrestador{{"#1", "enderecoPrestador", T::tcStr, 1, 120, 1, 1, "Endereço do prestador"}, Forma::Cifrado};
inline constexpr CampoRps enderecoTomador{{"#1", "enderecoTomador", T::tcStr, 1, 120, 1, 1, "Endereço do tomador"}, Forma::Cifrado};
inline constexpr CampoRps estadoPrestador{{"#1", "estadoPrestador", T::tcStr, 1, 2, 1, 1, "UF do prestador"}, Forma::Cifrado};
inline constexpr CampoRps estadoTomador{{"#1", "estadoTomador", T::tcStr, 1, 2, 1, 1, "UF do tomador"}, Forma::Cifrado};
inline constexpr CampoRps ieRgPrestador{{"#1", "ieRgPrestador", T::tcStr, 1, 30, 0, 1, "Inscrição estadual/RG do prestador"}, Forma::Cifrado};
inline constexpr CampoRps ieRgTomador{{"#1", "ieRgTomador", T::tcStr, 1, 30, 0, 1, "Inscrição estadual/RG do tomador"}, Forma::Cifrado};
inline constexpr CampoRps imPrestador{{"#1", "imPrestador", T::tcStr, 1, 30, 0, 1, "Inscrição municipal do prestador"}, Forma::Cifrado};
inline constexpr CampoRps imTomador{{"#1", "imTomador", T::tcStr, 1, 30, 0, 1, "Inscrição municipal do tomador"}, Forma::Cifrado};
inline constexpr CampoRps Key{{"#1", "Key", T::tcStr, 1, 19, 1, 1, "Chave de acesso"}, Forma::Claro};
inline constexpr CampoRps localExecucao{{"#1", "localExecucao", T::tcStr, 1, 32, 1, 1, "Local de execução"}, Forma::Cifrado};
inline constexpr CampoRps motivoCancelamento{{"#1", "motivoCancelamento", T::tcStr, 1, 500, 0, 1, "Motivo do cancelamento"}, Forma::Cifrado};
inline constexpr CampoRps nomeRazaoPrestador{{"#1", "nomeRazaoPrestador", T::tcStr, 1, 120, 1, 1, "Nome/razão social do prestador"}, Forma::Cifrado};
inline constexpr CampoRps nomeRazaoTomador{{"#1", "nomeRazaoTomador", T::tcStr, 1, 120, 1, 1, "Nome/razão social do tomador"}, Forma::Cifrado};
inline constexpr CampoRps numeroRPS{{"#1", "numeroRPS", T::tcStr, 1, 19, 1, 1, "Número do RPS"}, Forma::Cifrado};
inline constexpr CampoRps retidoNaFonte{{"#1", "retidoNaFonte", T::tcStr, 1, 1, 1, 1, "ISS retido na fonte"}, Forma::Cifrado};
inline constexpr CampoRps servicoPrestado{{"#1", "servicoPrestado", T::tcStr, 1, 1000, 0, 1, "Serviço prestado"}, Forma::Cifrado};
inline constexpr CampoRps valorBaseCalculo{{"#1", "valorBaseCalculo", T::tcStr, 1, 15, 1, 1, "Base de cálculo"}, Forma::Valor};
inline constexpr CampoRps valorDeducoes{{"#1", "valorDeducoes", T::tcStr, 1, 15, 1, 1, "Valor das deduções"}, Forma::ValorSempre};
inline constexpr CampoRps valorIss{{"#1", "valorIss", T::tcStr, 1, 15, 1, 1, "Valor do ISS"}, Forma::Valor};
inline constexpr CampoRps valorNota{{"#1", "valorNota", T::tcStr, 1, 15, 1, 1, "Valor da nota"}, Forma::Valor};
inline constexpr CampoRps naturezaOperacao{{"#1", "naturezaOperacao", T::tcStr, 1, 100, 1, 1, "Natureza da operação"}, Forma::Cifrado};
inline constexpr CampoRps valorCredito{{"#1", "valorCredito", T::tcStr, 1, 15, 1, 1, "Valor do crédito"}, Forma::ValorSempre};
inline constexpr CampoRps numeroNFSE{{"#1", "numeroNFSE", T::tcStr, 1, 19, 1, 1, "Número da NFS-e"}, Forma::Cifrado};
inline constexpr CampoRps dataHoraEmissaoRPS{{"#1", "dataHoraEmissaoRPS", T::tcStr, 1, 19, 1, 1, "Data e hora de emissão do RPS"}, Forma::DataHora};
inline constexpr CampoRps resposta{{"#1", "resposta", T::tcStr, 1, 3, 1, 1, "Lote"}, Forma::Cifrado};
// clang-format on
} // namespace Rps

// The cancellation letter "cartaCancelamento", in the order written; every value enciphered but the key.
namespace Cancelamento {
// clang-format off
inline constexpr CampoRps cpf_cnpj_pre{{"#1", "cpf_cnpj_pre", T::tcStr, 1, 14, 1, 1, "CPF/CNPJ do prestador"}, Forma::Cifrado};
inline constexpr CampoRps cpf_cnpj_tom{{"#1", "cpf_cnpj_tom", T::tcStr, 1, 14, 1, 1, "CPF/CNPJ do tomador"}, Forma::Cifrado};
inline constexpr CampoRps Key{{"#1", "Key", T::tcStr, 1, 19, 1, 1, "Chave de acesso"}, Forma::Claro};
inline constexpr CampoRps motivoCancelamento{{"#1", "motivoCancelamento", T::tcStr, 1, 500, 1, 1, "Motivo do cancelamento"}, Forma::Cifrado};
inline constexpr CampoRps num_RPS{{"#1", "num_RPS", T::tcStr, 1, 19, 1, 1, "Número do RPS"}, Forma::Cifrado};
inline constexpr CampoRps pass{{"#1", "pass", T::tcStr, 1, 100, 1, 1, "Senha"}, Forma::Cifrado};
// clang-format on
} // namespace Cancelamento

// The groups, by element name: the RPS, the cancellation letter; and the answer's code, read only.
namespace Grupo {
inline constexpr Campo rps{"#", "rps", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo cartaCancelamento{"#", "cartaCancelamento", T::tcStr, 0, 0, 0, 1, ""};
} // namespace Grupo
namespace Retorno {
inline constexpr talvex::dfe::Campo codigo{"#2", "codigo", T::tcStr, 1,
                                           2000, 0,        1,        "Código ou mensagem do retorno"};
} // namespace Retorno

} // namespace talvex::nfse::campos::issmap
