#pragma once

// Conam's flat documents, each element described once for its writer and readers: the RPS as one
// "Reg20Item" with its federal taxes (Reg30), additional fields (Reg40), addresses (Reg50) and IBS/CBS data
// (Reg60_RTC); the notes the city returns as "Reg20Item" elements under "Reg20". Decimals carry a comma,
// dates are dd/mm/yyyy; no element has a namespace.

#include "fiscal/dfe/campo_layout.h"

namespace talvex::nfse::campos::conam {

using talvex::dfe::Campo;
using T = TRUVeTipoCampo;

// The elements that hold others: the notes' list and its items with their groups, the requests' roots and
// blocks, the answers' lists. One declaration, so that the names stand together.
namespace grupo {
// clang-format off
inline constexpr char
    Reg20[] = "Reg20", Reg20Item[] = "Reg20Item", CompNfse[] = "CompNfse",
    Reg30[] = "Reg30", Reg30Item[] = "Reg30Item", Reg40[] = "Reg40", Reg40Item[] = "Reg40Item",
    Reg50[] = "Reg50", Reg50Item[] = "Reg50Item", Destinatario[] = "Destinatario", Endereco[] = "Endereco",
    Obra[] = "Obra", BensImov[] = "BensImov",
    Reg60_RTC[] = "Reg60_RTC", gIBSCBS[] = "gIBSCBS", gTribReg[] = "gTribReg", gDif[] = "gDif",
    Login[] = "Login", Sdt_processarpsin[] = "Sdt_processarpsin", SDTRPS[] = "SDTRPS", Reg90[] = "Reg90",
    Sdt_consultaprotocoloin[] = "Sdt_consultaprotocoloin", Sdt_consultanotasprotocoloin[] = "Sdt_consultanotasprotocoloin",
    SDT_IMPRESSAO_IN[] = "SDT_IMPRESSAO_IN", Nota[] = "Nota", Sdt_cancelanfe[] = "Sdt_cancelanfe",
    Messages[] = "Messages", Message[] = "Message", XML_Notas[] = "XML_Notas",
    SDT_IMPRESSAO_OUT[] = "SDT_IMPRESSAO_OUT", Lista_Notas[] = "Lista_Notas";
// clang-format on
} // namespace grupo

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

// "Reg30Item" under "Reg30", one per federal tax with a rate.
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

// "Reg40Item" under "Reg40", one per additional field, and "Reg50Item" under "Reg50", one per address: the
// recipient (its "Endereco" inside), the building work or the property.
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

// "Reg60_RTC", its CST and classification under "gIBSCBS" and "gTribReg", its deferrals under "gDif".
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

// A note the city returns ("Reg20Item" under "Reg20"), read only; with the RPS's rows, and the provider's
// name, documents and address of its own.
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
inline constexpr Campo RazSocPre{"#6", "RazSocPre", T::tcStr, 1, 120, 0, 1, "Razão social do prestador"};
inline constexpr Campo CpfCnpjPre{"#6", "CpfCnpjPre", T::tcStr, 1, 14, 0, 1, "CPF/CNPJ do prestador"};
inline constexpr Campo IEPr{"#6", "IEPr", T::tcStr, 1, 20, 0, 1, "Inscrição estadual do prestador"};
inline constexpr Campo CodCadBic{"#6", "CodCadBic", T::tcStr, 1, 20, 0, 1, "Cadastro municipal do prestador"};
inline constexpr Campo LogPre{"#6", "LogPre", T::tcStr, 1, 60, 0, 1, "Logradouro do prestador"};
inline constexpr Campo NumEndPre{"#6", "NumEndPre", T::tcStr, 1, 10, 0, 1, "Número do endereço do prestador"};
inline constexpr Campo BairroPre{"#6", "BairroPre", T::tcStr, 1, 60, 0, 1, "Bairro do prestador"};
inline constexpr Campo ComplEndPre{"#6", "ComplEndPre", T::tcStr, 1, 60, 0, 1, "Complemento do prestador"};
inline constexpr Campo MunPre{"#6", "MunPre", T::tcStr, 1, 60, 0, 1, "Município do prestador"};
inline constexpr Campo CepPre{"#6", "CepPre", T::tcStr, 1, 8, 0, 1, "CEP do prestador"};
inline constexpr Campo SiglaUFPre{"#6", "SiglaUFPre", T::tcStr, 2, 2, 0, 1, "UF do prestador"};
// clang-format on
} // namespace Nfse

// --- the service's messages: built by name, their values as the city takes them -------------------------

// The requests' elements, one block per request.
namespace Pedido {
// clang-format off
// "Login", the first block of every request: the user and the taxpayer's code, with the layout's version in
// the link query's ("Versao" also closes the batch's header).
inline constexpr Campo CodigoUsuario{"#7", "CodigoUsuario", T::tcStr, 1, 60, 1, 1, "Usuário do serviço"};
inline constexpr Campo CodigoContribuinte{"#7", "CodigoContribuinte", T::tcStr, 1, 60, 1, 1, "Código do contribuinte"};
inline constexpr Campo Versao{"#7", "Versao", T::tcStr, 4, 4, 0, 1, "Versão do leiaute"};
// The batch's header "SDTRPS": period, taxation (the Simples Nacional adhesion as the notes carry it).
inline constexpr Campo Ano{"#8", "Ano", T::tcStr, 4, 4, 1, 1, "Ano do período"};
inline constexpr Campo Mes{"#8", "Mes", T::tcStr, 2, 2, 1, 1, "Mês do período"};
inline constexpr Campo CPFCNPJ{"#8", "CPFCNPJ", T::tcStr, 11, 14, 1, 1, "CPF/CNPJ do prestador"};
inline constexpr Campo DTIni{"#8", "DTIni", T::tcStr, 10, 10, 1, 1, "Início do período"};
inline constexpr Campo DTFin{"#8", "DTFin", T::tcStr, 10, 10, 1, 1, "Fim do período"};
inline constexpr Campo TipoTrib{"#8", "TipoTrib", T::tcStr, 1, 1, 0, 1, "Tipo de tributação"};
inline constexpr Campo AlqIssSN_IP{"#8", "AlqIssSN_IP", T::tcStr, 1, 6, 0, 1, "Alíquota do ISS no Simples Nacional"};
inline constexpr Campo RegApTribSN{"#8", "RegApTribSN", T::tcStr, 1, 1, 0, 1, "Regime de apuração no Simples Nacional"};
inline constexpr Campo TribTpSusp{"#8", "TribTpSusp", T::tcStr, 1, 1, 0, 1, "Tipo da suspensão do ISS"};
inline constexpr Campo TribProcSusp{"#8", "TribProcSusp", T::tcStr, 1, 30, 0, 1, "Processo da suspensão do ISS"};
// The batch's totals "Reg90".
inline constexpr Campo QtdRegNormal{"#9", "QtdRegNormal", T::tcStr, 1, 5, 1, 1, "Quantidade de RPS"};
inline constexpr Campo ValorNFS{"#9", "ValorNFS", T::tcStr, 1, 16, 1, 1, "Valor total dos serviços"};
inline constexpr Campo ValorISS{"#9", "ValorISS", T::tcStr, 1, 16, 1, 1, "Valor total do ISS"};
inline constexpr Campo ValorDed{"#9", "ValorDed", T::tcStr, 1, 16, 1, 1, "Valor total das deduções"};
inline constexpr Campo ValorIssRetTom{"#9", "ValorIssRetTom", T::tcStr, 1, 16, 1, 1, "Valor total do ISS retido"};
inline constexpr Campo QtdReg30{"#9", "QtdReg30", T::tcStr, 1, 5, 1, 1, "Quantidade de Reg30"};
inline constexpr Campo ValorTributos{"#9", "ValorTributos", T::tcStr, 1, 16, 1, 1, "Valor total dos tributos"};
inline constexpr Campo QtdReg40{"#9", "QtdReg40", T::tcStr, 1, 5, 1, 1, "Quantidade de Reg40"};
inline constexpr Campo QtdReg50{"#9", "QtdReg50", T::tcStr, 1, 5, 1, 1, "Quantidade de Reg50"};
// The queries by protocol (the batch's state, its notes); the batch's answer carries it too.
inline constexpr Campo Protocolo{"#10", "Protocolo", T::tcStr, 1, 50, 1, 1, "Protocolo do lote"};
// The print link's "Nota".
inline constexpr Campo Competencia_Mes{"#11", "Competencia_Mes", T::tcStr, 1, 2, 1, 1, "Mês da competência"};
inline constexpr Campo Competencia_Ano{"#11", "Competencia_Ano", T::tcStr, 4, 4, 1, 1, "Ano da competência"};
inline constexpr Campo RPS_Serie{"#11", "RPS_Serie", T::tcStr, 1, 3, 1, 1, "Série do RPS"};
inline constexpr Campo RPS_Numero{"#11", "RPS_Numero", T::tcStr, 1, 9, 1, 1, "Número do RPS"};
inline constexpr Campo Nota_Serie{"#11", "Nota_Serie", T::tcStr, 1, 5, 1, 1, "Série da NFS-e"};
inline constexpr Campo Nota_Numero{"#11", "Nota_Numero", T::tcStr, 1, 15, 1, 1, "Número da NFS-e"};
// The cancellation's "Nota".
inline constexpr Campo SerieNota{"#12", "SerieNota", T::tcStr, 1, 5, 1, 1, "Série da NFS-e"};
inline constexpr Campo NumeroNota{"#12", "NumeroNota", T::tcStr, 1, 15, 1, 1, "Número da NFS-e"};
inline constexpr Campo SerieRPS{"#12", "SerieRPS", T::tcStr, 1, 3, 1, 1, "Série do RPS"};
inline constexpr Campo NumeroRps{"#12", "NumeroRps", T::tcStr, 1, 9, 1, 1, "Número do RPS"};
inline constexpr Campo ValorNota{"#12", "ValorNota", T::tcStr, 1, 16, 1, 1, "Valor da NFS-e"};
inline constexpr Campo MotivoCancelamento{"#12", "MotivoCancelamento", T::tcStr, 1, 255, 1, 1, "Motivo do cancelamento"};
inline constexpr Campo PodeCancelarGuia{"#12", "PodeCancelarGuia", T::tcStr, 1, 1, 1, 1, "Cancelar também a guia (S/N)"};
inline constexpr Campo ReaproveitaNumRPS{"#12", "ReaproveitaNumRPS", T::tcStr, 1, 1, 1, 1, "Reaproveitar o número do RPS (S/N)"};
// clang-format on
} // namespace Pedido

// --- the service's answers, read only ----------------------------------------------------------------------

namespace Retorno {
// clang-format off
// Every answer's messages: each "Message" (under "Messages", or the root itself) with its code and text.
inline constexpr Campo Id{"#13", "Id", T::tcStr, 1, 60, 1, 1, "Código da mensagem"};
inline constexpr Campo Description{"#13", "Description", T::tcStr, 1, 1000, 0, 1, "Texto da mensagem"};
// The batch's state query and the cancellation: the protocol they return, the batch's state.
inline constexpr Campo PrtCSerRps{"#14", "PrtCSerRps", T::tcStr, 1, 50, 0, 1, "Protocolo devolvido"};
inline constexpr Campo PrtXSts{"#14", "PrtXSts", T::tcStr, 1, 2, 0, 1, "Situação do lote"};
// The print link's "SDT_IMPRESSAO_OUT": whether it came, and the link of the note in "Lista_Notas".
inline constexpr Campo Sucesso{"#15", "Sucesso", T::tcStr, 4, 5, 1, 1, "Link devolvido (true/false)"};
inline constexpr Campo LinkImpressao{"#15", "LinkImpressao", T::tcStr, 1, 500, 0, 1, "Endereço de impressão da NFS-e"};
// clang-format on
} // namespace Retorno

} // namespace talvex::nfse::campos::conam
