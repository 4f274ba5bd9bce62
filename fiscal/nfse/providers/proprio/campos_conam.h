#pragma once

// Conam's flat documents, each element described once for its writer and readers: the RPS as one
// "Reg20Item" with its federal taxes (Reg30), additional fields (Reg40), addresses (Reg50) and IBS/CBS data
// (Reg60_RTC); the notes the city returns as "Reg20Item" elements under "Reg20". Decimals carry a comma,
// dates are dd/mm/yyyy; no element has a namespace.

#include "fiscal/dfe/campo_layout.h"

namespace talvex::nfse::campos::conam {

using talvex::dfe::Campo;
using T = TRUVeTipoCampo;

// "Reg20Item" of an RPS, in the order written.
namespace Rps {
// clang-format off
inline constexpr Campo TipoNFS{"#1", "TipoNFS", T::tcStr, 1, 3, 1, 1, "Tipo do RPS"};
inline constexpr Campo NumRps{"#1", "NumRps", T::tcStr, 1, 9, 1, 1, "Numero do RPS"};
inline constexpr Campo SerRps{"#1", "SerRps", T::tcStr, 1, 3, 1, 1, "Serie do RPS"};
inline constexpr Campo DtEmi{"#1", "DtEmi", T::tcDatVcto, 1, 10, 1, 1, "Data de emissão"};
inline constexpr Campo RetFonte{"#1", "RetFonte", T::tcStr, 1, 3, 1, 1, "ISS retido na fonte"};
inline constexpr Campo CodSrv{"#1", "CodSrv", T::tcStr, 1, 5, 1, 1, "Código do serviço"};
inline constexpr Campo DiscrSrv{"#1", "DiscrSrv", T::tcStr, 1, 4000, 1, 1, "Discriminação"};
inline constexpr Campo VlNFS{"#1", "VlNFS", T::tcDe2, 1, 16, 1, 1, "Valor dos serviços"};
inline constexpr Campo VlDed{"#1", "VlDed", T::tcDe2, 1, 16, 1, 1, "Valor das deduções"};
inline constexpr Campo DiscrDed{"#1", "DiscrDed", T::tcStr, 1, 4000, 1, 1, "Justificativa da dedução"};
inline constexpr Campo VlBasCalc{"#1", "VlBasCalc", T::tcDe2, 1, 16, 1, 1, "Base de cálculo"};
inline constexpr Campo AlqIss{"#1", "AlqIss", T::tcDe2, 1, 5, 1, 1, "Alíquota do ISS"};
inline constexpr Campo VlIss{"#1", "VlIss", T::tcDe2, 1, 16, 1, 1, "Valor do ISS"};
inline constexpr Campo VlIssRet{"#1", "VlIssRet", T::tcDe2, 1, 16, 1, 1, "Valor do ISS retido"};
inline constexpr Campo CpfCnpTom{"#1", "CpfCnpTom", T::tcStr, 1, 14, 1, 1, "CPF/CNPJ do tomador"};
inline constexpr Campo RazSocTom{"#1", "RazSocTom", T::tcStr, 1, 60, 1, 1, "Razão social do tomador"};
inline constexpr Campo TipoLogtom{"#1", "TipoLogtom", T::tcStr, 1, 10, 1, 1, "Tipo do logradouro do tomador"};
inline constexpr Campo LogTom{"#1", "LogTom", T::tcStr, 1, 60, 1, 1, "Logradouro do tomador"};
inline constexpr Campo NumEndTom{"#1", "NumEndTom", T::tcStr, 1, 10, 1, 1, "Número do endereço do tomador"};
inline constexpr Campo ComplEndTom{"#1", "ComplEndTom", T::tcStr, 1, 60, 1, 1, "Complemento do tomador"};
inline constexpr Campo BairroTom{"#1", "BairroTom", T::tcStr, 1, 60, 1, 1, "Bairro do tomador"};
inline constexpr Campo MunTom{"#1", "MunTom", T::tcStr, 1, 60, 1, 1, "Município do tomador"};
inline constexpr Campo SiglaUFTom{"#1", "SiglaUFTom", T::tcStr, 2, 2, 1, 1, "UF do tomador"};
inline constexpr Campo CepTom{"#1", "CepTom", T::tcStr, 1, 8, 1, 1, "CEP do tomador"};
inline constexpr Campo Telefone{"#1", "Telefone", T::tcStr, 1, 10, 1, 1, "Telefone do tomador"};
inline constexpr Campo InscricaoMunicipal{"#1", "InscricaoMunicipal", T::tcStr, 1, 20, 1, 1, "Inscrição municipal do tomador"};
inline constexpr Campo TipoLogLocPre{"#1", "TipoLogLocPre", T::tcStr, 1, 10, 1, 1, "Tipo do logradouro do local da prestação"};
inline constexpr Campo LogLocPre{"#1", "LogLocPre", T::tcStr, 1, 60, 1, 1, "Logradouro do local da prestação"};
inline constexpr Campo NumEndLocPre{"#1", "NumEndLocPre", T::tcStr, 1, 10, 1, 1, "Número do local da prestação"};
inline constexpr Campo ComplEndLocPre{"#1", "ComplEndLocPre", T::tcStr, 1, 60, 1, 1, "Complemento do local da prestação"};
inline constexpr Campo BairroLocPre{"#1", "BairroLocPre", T::tcStr, 1, 60, 1, 1, "Bairro do local da prestação"};
inline constexpr Campo MunLocPre{"#1", "MunLocPre", T::tcStr, 1, 60, 1, 1, "Município do local da prestação"};
inline constexpr Campo SiglaUFLocpre{"#1", "SiglaUFLocpre", T::tcStr, 2, 2, 1, 1, "UF do local da prestação"};
inline constexpr Campo CepLocPre{"#1", "CepLocPre", T::tcStr, 1, 8, 1, 1, "CEP do local da prestação"};
inline constexpr Campo Email1{"#1", "Email1", T::tcStr, 1, 120, 1, 1, "E-mail do tomador"};
inline constexpr Campo Email2{"#1", "Email2", T::tcStr, 1, 120, 1, 1, "Segundo e-mail"};
inline constexpr Campo Email3{"#1", "Email3", T::tcStr, 1, 120, 1, 1, "Terceiro e-mail"};
// clang-format on
} // namespace Rps

// "Reg30Item", one per federal tax with a rate.
namespace Reg30 {
// clang-format off
inline constexpr Campo TributoSigla{"#2", "TributoSigla", T::tcStr, 1, 6, 1, 1, "Sigla do tributo"};
inline constexpr Campo TributoCST{"#2", "TributoCST", T::tcStr, 1, 2, 1, 1, "CST do tributo"};
inline constexpr Campo TributoIdRet{"#2", "TributoIdRet", T::tcStr, 1, 3, 1, 1, "Tributo retido"};
inline constexpr Campo TributoBaseCalc{"#2", "TributoBaseCalc", T::tcDe2, 1, 16, 1, 1, "Base de cálculo do tributo"};
inline constexpr Campo TributoAliquota{"#2", "TributoAliquota", T::tcDe2, 1, 5, 1, 1, "Alíquota do tributo"};
inline constexpr Campo TributoValor{"#2", "TributoValor", T::tcDe2, 1, 16, 1, 1, "Valor do tributo"};
// clang-format on
} // namespace Reg30

// "Reg40Item", one per additional field, and "Reg50Item", one per address.
namespace Reg40 {
// clang-format off
inline constexpr Campo SiglaCpoAdc{"#3", "SiglaCpoAdc", T::tcStr, 1, 6, 1, 1, "Sigla do campo adicional"};
inline constexpr Campo ConteudoCpoAdc{"#3", "ConteudoCpoAdc", T::tcStr, 1, 5, 1, 1, "Conteúdo do campo adicional"};
// clang-format on
} // namespace Reg40

namespace Reg50 {
// clang-format off
inline constexpr Campo TipoEnd{"#4", "TipoEnd", T::tcInt, 1, 1, 1, 1, "Tipo do endereço"};
inline constexpr Campo DestTipPes{"#4", "DestTipPes", T::tcStr, 1, 1, 1, 1, "Tipo de pessoa do destinatário"};
inline constexpr Campo DestNIF{"#4", "DestNIF", T::tcStr, 1, 40, 1, 1, "NIF do destinatário"};
inline constexpr Campo DestCpfCnpj{"#4", "DestCpfCnpj", T::tcStr, 0, 14, 1, 1, "CPF/CNPJ do destinatário"};
inline constexpr Campo DestNaoNIF{"#4", "DestNaoNIF", T::tcStr, 1, 1, 1, 1, "Motivo da falta de NIF"};
inline constexpr Campo DestNome{"#4", "DestNome", T::tcStr, 1, 300, 1, 1, "Nome do destinatário"};
inline constexpr Campo EndCEP{"#4", "EndCEP", T::tcStr, 8, 8, 1, 1, "CEP"};
inline constexpr Campo EndExtPais{"#4", "EndExtPais", T::tcStr, 2, 2, 1, 1, "País"};
inline constexpr Campo EndExtCodPost{"#4", "EndExtCodPost", T::tcStr, 1, 11, 1, 1, "Código postal"};
inline constexpr Campo EndExtCidade{"#4", "EndExtCidade", T::tcStr, 1, 60, 1, 1, "Cidade"};
inline constexpr Campo EndExtEstProvReg{"#4", "EndExtEstProvReg", T::tcStr, 1, 60, 1, 1, "Estado, província ou região"};
inline constexpr Campo EndLog{"#4", "EndLog", T::tcStr, 1, 255, 1, 1, "Logradouro"};
inline constexpr Campo EndNum{"#4", "EndNum", T::tcStr, 1, 60, 1, 1, "Número"};
inline constexpr Campo EndCompl{"#4", "EndCompl", T::tcStr, 1, 156, 0, 1, "Complemento"};
inline constexpr Campo EndBairro{"#4", "EndBairro", T::tcStr, 1, 60, 1, 1, "Bairro"};
inline constexpr Campo ObraIdLocal{"#4", "ObraIdLocal", T::tcStr, 1, 1, 1, 1, "Local da obra"};
inline constexpr Campo ObraDtInicio{"#4", "ObraDtInicio", T::tcDatVcto, 10, 10, 1, 1, "Início da obra"};
inline constexpr Campo ObraIdLocal20{"#4", "ObraIdLocal", T::tcStr, 1, 20, 1, 1, "Local da obra"};
inline constexpr Campo ObraCEICNO{"#4", "ObraCEICNO", T::tcStr, 1, 30, 1, 1, "CEI/CNO da obra"};
inline constexpr Campo BensImobCIB{"#4", "BensImobCIB", T::tcStr, 1, 1, 1, 1, "CIB do imóvel"};
// clang-format on
} // namespace Reg50

// "Reg60_RTC".
namespace Reg60 {
// clang-format off
inline constexpr Campo Finalidade{"#5", "Finalidade", T::tcStr, 1, 1, 1, 1, "Finalidade"};
inline constexpr Campo IndConsFin{"#5", "IndConsFin", T::tcStr, 1, 1, 1, 1, "Consumidor final"};
inline constexpr Campo IndDest{"#5", "IndDest", T::tcStr, 1, 1, 1, 1, "Destinatário"};
inline constexpr Campo IndOpeOne{"#5", "IndOpeOne", T::tcStr, 1, 1, 1, 1, "Operação onerosa"};
inline constexpr Campo IndCodOpe{"#5", "IndCodOpe", T::tcStr, 6, 6, 1, 1, "Código da operação"};
inline constexpr Campo VlReeRepRes{"#5", "VlReeRepRes", T::tcDe2, 1, 15, 0, 1, "Reembolso, repasse ou ressarcimento"};
inline constexpr Campo CST{"#5", "CST", T::tcStr, 3, 3, 1, 1, "CST do IBS/CBS"};
inline constexpr Campo CClassTrib{"#5", "CClassTrib", T::tcStr, 6, 6, 1, 1, "Classificação tributária"};
inline constexpr Campo CCodCredPres{"#5", "CCodCredPres", T::tcStr, 2, 2, 0, 1, "Crédito presumido"};
inline constexpr Campo PDifUF{"#5", "PDifUF", T::tcDe2, 1, 15, 1, 1, "Diferimento do IBS estadual"};
inline constexpr Campo PDifMun{"#5", "PDifMun", T::tcDe2, 1, 15, 1, 1, "Diferimento do IBS municipal"};
inline constexpr Campo PDifCBS{"#5", "PDifCBS", T::tcDe2, 1, 15, 1, 1, "Diferimento da CBS"};
// clang-format on
} // namespace Reg60

// A note the city returns ("Reg20Item" under "Reg20"), read only.
namespace Nfse {
// clang-format off
inline constexpr Campo NumNf{"#6", "NumNf", T::tcStr, 1, 15, 0, 1, "Número da NFS-e"};
inline constexpr Campo SerNf{"#6", "SerNf", T::tcStr, 1, 5, 0, 1, "Série da NFS-e"};
inline constexpr Campo SitNf{"#6", "SitNf", T::tcStr, 1, 2, 0, 1, "Situação da NFS-e"};
inline constexpr Campo MotivoCncNf{"#6", "MotivoCncNf", T::tcStr, 1, 255, 0, 1, "Motivo do cancelamento"};
inline constexpr Campo DtEmiNf{"#6", "DtEmiNf", T::tcStr, 1, 10, 0, 1, "Data de emissão"};
inline constexpr Campo DtEmiRps{"#6", "DtEmiRps", T::tcStr, 1, 10, 0, 1, "Data de emissão do RPS"};
inline constexpr Campo DtHrGerNf{"#6", "DtHrGerNf", T::tcStr, 1, 19, 0, 1, "Geração da NFS-e"};
inline constexpr Campo CodVernf{"#6", "CodVernf", T::tcStr, 1, 50, 0, 1, "Código de verificação"};
inline constexpr Campo TipoTribPre{"#6", "TipoTribPre", T::tcStr, 1, 2, 0, 1, "Tributação do prestador"};
inline constexpr Campo DtAdeSN{"#6", "DtAdeSN", T::tcStr, 1, 10, 0, 1, "Adesão ao Simples Nacional"};
inline constexpr Campo CpfCnpjTom{"#6", "CpfCnpjTom", T::tcStr, 1, 14, 0, 1, "CPF/CNPJ do tomador"};
// clang-format on
} // namespace Nfse

} // namespace talvex::nfse::campos::conam
