#pragma once

// São Paulo's RPS and NFe elements, each described once for the writer and the reader: the RPS the issuer
// sends (layout 1 and 2.00), the NFe the city returns, their keys and addresses. No child has a namespace
// (the city's types are unqualified).

#include "fiscal/dfe/campo_layout.h"

namespace talvex::nfse::campos::isssaopaulo {

using talvex::dfe::Campo;
using T = TRUVeTipoCampo;

// Under "RPS" (and, where the names agree, under "NFe").
namespace Rps {
// clang-format off
inline constexpr Campo Assinatura{"#1", "Assinatura", T::tcStr, 1, 2000, 1, 1, "Assinatura do RPS"};
inline constexpr Campo TipoRPS{"#1", "TipoRPS", T::tcStr, 1, 5, 1, 1, "Tipo do RPS"};
inline constexpr Campo DataEmissao{"#1", "DataEmissao", T::tcDat, 1, 10, 1, 1, "Data de emissão"};
inline constexpr Campo StatusRPS{"#1", "StatusRPS", T::tcStr, 1, 1, 1, 1, "Status do RPS"};
inline constexpr Campo TributacaoRPS{"#1", "TributacaoRPS", T::tcStr, 1, 1, 1, 1, "Tributação do RPS"};
inline constexpr Campo ValorServicos{"#1", "ValorServicos", T::tcDe2, 1, 15, 1, 1, "Valor dos serviços"};
inline constexpr Campo ValorDeducoes{"#1", "ValorDeducoes", T::tcDe2, 1, 15, 1, 1, "Valor das deduções"};
inline constexpr Campo ValorPIS{"#1", "ValorPIS", T::tcDe2, 1, 15, 0, 1, "Valor do PIS"};
inline constexpr Campo ValorCOFINS{"#1", "ValorCOFINS", T::tcDe2, 1, 15, 0, 1, "Valor da COFINS"};
inline constexpr Campo ValorINSS{"#1", "ValorINSS", T::tcDe2, 1, 15, 0, 1, "Valor do INSS"};
inline constexpr Campo ValorIR{"#1", "ValorIR", T::tcDe2, 1, 15, 0, 1, "Valor do IR"};
inline constexpr Campo ValorCSLL{"#1", "ValorCSLL", T::tcDe2, 1, 15, 0, 1, "Valor da CSLL"};
inline constexpr Campo CodigoServico{"#1", "CodigoServico", T::tcStr, 1, 5, 1, 1, "Código do serviço"};
inline constexpr Campo AliquotaServicos{"#1", "AliquotaServicos", T::tcStr, 1, 6, 1, 1, "Alíquota"};
inline constexpr Campo ISSRetido{"#1", "ISSRetido", T::tcStr, 1, 5, 1, 1, "ISS retido"};
inline constexpr Campo InscricaoMunicipalTomador{"#1", "InscricaoMunicipalTomador", T::tcStr, 1, 8, 0, 1, "Inscrição municipal do tomador"};
inline constexpr Campo InscricaoEstadualTomador{"#1", "InscricaoEstadualTomador", T::tcStr, 1, 19, 0, 1, "Inscrição estadual do tomador"};
inline constexpr Campo RazaoSocialTomador{"#1", "RazaoSocialTomador", T::tcStr, 1, 75, 0, 1, "Razão social do tomador"};
inline constexpr Campo EmailTomador{"#1", "EmailTomador", T::tcStr, 1, 75, 0, 1, "E-mail do tomador"};
inline constexpr Campo InscricaoMunicipalIntermediario{"#1", "InscricaoMunicipalIntermediario", T::tcStr, 1, 8, 0, 1, "Inscrição municipal do intermediário"};
inline constexpr Campo ISSRetidoIntermediario{"#1", "ISSRetidoIntermediario", T::tcStr, 1, 5, 0, 1, "ISS retido pelo intermediário"};
inline constexpr Campo EmailIntermediario{"#1", "EmailIntermediario", T::tcStr, 1, 75, 0, 1, "E-mail do intermediário"};
inline constexpr Campo Discriminacao{"#1", "Discriminacao", T::tcStr, 1, 2000, 1, 1, "Discriminação"};
inline constexpr Campo ValorCargaTributaria{"#1", "ValorCargaTributaria", T::tcDe2, 1, 15, 0, 1, "Valor da carga tributária"};
inline constexpr Campo PercentualCargaTributaria{"#1", "PercentualCargaTributaria", T::tcDe4, 1, 5, 0, 1, "Percentual da carga tributária"};
inline constexpr Campo FonteCargaTributaria{"#1", "FonteCargaTributaria", T::tcStr, 1, 10, 0, 1, "Fonte da carga tributária"};
inline constexpr Campo CodigoCEI{"#1", "CodigoCEI", T::tcStr, 1, 12, 0, 1, "Código CEI"};
inline constexpr Campo MatriculaObra{"#1", "MatriculaObra", T::tcStr, 1, 12, 0, 1, "Matrícula da obra"};
inline constexpr Campo MunicipioPrestacao{"#1", "MunicipioPrestacao", T::tcStr, 1, 7, 0, 1, "Município da prestação"};
inline constexpr Campo NumeroEncapsulamento{"#1", "NumeroEncapsulamento", T::tcStr, 1, 12, 0, 1, "Número do encapsulamento"};
inline constexpr Campo ValorTotalRecebido{"#1", "ValorTotalRecebido", T::tcDe2, 1, 15, 0, 1, "Valor total recebido"};
// Layout 2.00.
inline constexpr Campo ValorInicialCobrado{"#1", "ValorInicialCobrado", T::tcDe2, 1, 15, 1, 1, "Valor inicial cobrado"};
inline constexpr Campo ValorFinalCobrado{"#1", "ValorFinalCobrado", T::tcDe2, 1, 15, 1, 1, "Valor final cobrado"};
inline constexpr Campo ValorMulta{"#1", "ValorMulta", T::tcDe2, 1, 15, 0, 1, "Valor da multa"};
inline constexpr Campo ValorJuros{"#1", "ValorJuros", T::tcDe2, 1, 15, 0, 1, "Valor dos juros"};
inline constexpr Campo ValorIPI{"#1", "ValorIPI", T::tcDe2, 1, 15, 1, 1, "Valor do IPI"};
inline constexpr Campo ExigibilidadeSuspensa{"#1", "ExigibilidadeSuspensa", T::tcStr, 1, 1, 1, 1, "Exigibilidade suspensa"};
inline constexpr Campo PagamentoParceladoAntecipado{"#1", "PagamentoParceladoAntecipado", T::tcStr, 1, 1, 1, 1, "Pagamento parcelado antecipado"};
inline constexpr Campo NCM{"#1", "NCM", T::tcStr, 1, 15, 0, 1, "Código NCM"};
inline constexpr Campo NBS{"#1", "NBS", T::tcStr, 1, 15, 1, 1, "Código NBS"};
inline constexpr Campo cLocPrestacao{"#1", "cLocPrestacao", T::tcStr, 7, 7, 1, 1, "Código do local da prestação"};
inline constexpr Campo cPaisPrestacao{"#1", "cPaisPrestacao", T::tcStr, 2, 2, 1, 1, "País da prestação"};
// The taker's and the intermediary's document.
inline constexpr Campo CNPJ{"#1", "CNPJ", T::tcStr, 14, 14, 1, 1, "CNPJ"};
inline constexpr Campo CPF{"#1", "CPF", T::tcStr, 11, 11, 1, 1, "CPF"};
inline constexpr Campo NIF{"#1", "NIF", T::tcStr, 1, 40, 1, 1, "NIF"};
inline constexpr Campo cObra{"#1", "cObra", T::tcStr, 1, 30, 1, 1, "Código da obra"};
inline constexpr Campo NaoNIF{"#1", "NaoNIF", T::tcStr, 1, 1, 1, 1, "Motivo de não informar o NIF"};
// clang-format on
} // namespace Rps

// "ChaveRPS" and "ChaveNFe".
namespace Chave {
// clang-format off
inline constexpr Campo InscricaoPrestador{"#1", "InscricaoPrestador", T::tcStr, 1, 11, 1, 1, "Inscrição Municipal"};
inline constexpr Campo SerieRPS{"#2", "SerieRPS", T::tcStr, 1, 5, 1, 1, "Serie do RPS"};
inline constexpr Campo NumeroRPS{"#2", "NumeroRPS", T::tcStr, 1, 12, 1, 1, "Numero do RPS"};
inline constexpr Campo NumeroNFe{"#1", "NumeroNFe", T::tcStr, 1, 12, 1, 1, "Número da NFS-e"};
inline constexpr Campo CodigoVerificacao{"#1", "CodigoVerificacao", T::tcStr, 1, 8, 0, 1, "Código de verificação"};
inline constexpr Campo ChaveNotaNacional{"#1", "ChaveNotaNacional", T::tcStr, 1, 50, 0, 1, "Chave da nota nacional"};
// clang-format on
} // namespace Chave

// "EnderecoTomador" and "EnderecoPrestador".
namespace Endereco {
// clang-format off
inline constexpr Campo TipoLogradouro{"#1", "TipoLogradouro", T::tcStr, 1, 10, 0, 1, "Tipo de logradouro"};
inline constexpr Campo Logradouro{"#1", "Logradouro", T::tcStr, 1, 50, 0, 1, "Logradouro"};
inline constexpr Campo NumeroEndereco{"#1", "NumeroEndereco", T::tcStr, 1, 9, 0, 1, "Número"};
inline constexpr Campo ComplementoEndereco{"#1", "ComplementoEndereco", T::tcStr, 1, 30, 0, 1, "Complemento"};
inline constexpr Campo Bairro{"#1", "Bairro", T::tcStr, 1, 50, 0, 1, "Bairro"};
inline constexpr Campo Cidade{"#1", "Cidade", T::tcStr, 1, 10, 0, 1, "Cidade"};
inline constexpr Campo UF{"#1", "UF", T::tcStr, 1, 2, 0, 1, "UF"};
inline constexpr Campo CEP{"#1", "CEP", T::tcStr, 1, 8, 0, 1, "CEP"};
// clang-format on
} // namespace Endereco

// What only the NFe of an answer carries.
namespace NFe {
// clang-format off
inline constexpr Campo NumeroLote{"#1", "NumeroLote", T::tcStr, 1, 15, 0, 1, "Número do lote"};
inline constexpr Campo DataEmissaoNFe{"#1", "DataEmissaoNFe", T::tcDatHor, 1, 25, 0, 1, "Data de emissão da NFS-e"};
inline constexpr Campo DataEmissaoRPS{"#1", "DataEmissaoRPS", T::tcDat, 1, 10, 0, 1, "Data de emissão do RPS"};
inline constexpr Campo StatusNFe{"#1", "StatusNFe", T::tcStr, 1, 1, 0, 1, "Status da NFS-e"};
inline constexpr Campo DataCancelamento{"#1", "DataCancelamento", T::tcDatHor, 1, 25, 0, 1, "Data de cancelamento"};
inline constexpr Campo TributacaoNFe{"#1", "TributacaoNFe", T::tcStr, 1, 1, 0, 1, "Tributação da NFS-e"};
inline constexpr Campo OpcaoSimples{"#1", "OpcaoSimples", T::tcStr, 1, 1, 0, 1, "Opção pelo Simples"};
inline constexpr Campo ValorISS{"#1", "ValorISS", T::tcDe2, 1, 15, 0, 1, "Valor do ISS"};
inline constexpr Campo AliquotaServicos{"#1", "AliquotaServicos", T::tcDe4, 1, 6, 0, 1, "Alíquota"};
inline constexpr Campo RazaoSocialPrestador{"#1", "RazaoSocialPrestador", T::tcStr, 1, 75, 0, 1, "Razão social do prestador"};
inline constexpr Campo EmailPrestador{"#1", "EmailPrestador", T::tcStr, 1, 75, 0, 1, "E-mail do prestador"};
// Under "RetornoComplementarIBSCBS": the tax-reform bases, rates and totals the city computed; it
// publishes no sizes of these.
inline constexpr Campo ValorBCIBSCBS{"#1", "ValorBCIBSCBS", T::tcDe2, 1, 15, 0, 1, "Base de cálculo do IBS e da CBS"};
inline constexpr Campo ValorAliqEstadualIBS{"#1", "ValorAliqEstadualIBS", T::tcDe2, 1, 15, 0, 1, "Alíquota estadual do IBS"};
inline constexpr Campo ValorPercRedEstadualIBS{"#1", "ValorPercRedEstadualIBS", T::tcDe2, 1, 15, 0, 1, "Redução da alíquota estadual do IBS"};
inline constexpr Campo ValorAliqEfetivaEstadualIBS{"#1", "ValorAliqEfetivaEstadualIBS", T::tcDe2, 1, 15, 0, 1, "Alíquota efetiva estadual do IBS"};
inline constexpr Campo ValorAliqMunicipalIBS{"#1", "ValorAliqMunicipalIBS", T::tcDe2, 1, 15, 0, 1, "Alíquota municipal do IBS"};
inline constexpr Campo ValorPercRedMunicipalIBS{"#1", "ValorPercRedMunicipalIBS", T::tcDe2, 1, 15, 0, 1, "Redução da alíquota municipal do IBS"};
inline constexpr Campo ValorAliqEfetivaMunicipalIBS{"#1", "ValorAliqEfetivaMunicipalIBS", T::tcDe2, 1, 15, 0, 1, "Alíquota efetiva municipal do IBS"};
inline constexpr Campo ValorAliqCBS{"#1", "ValorAliqCBS", T::tcDe2, 1, 15, 0, 1, "Alíquota da CBS"};
inline constexpr Campo ValorPercRedCBS{"#1", "ValorPercRedCBS", T::tcDe2, 1, 15, 0, 1, "Redução da alíquota da CBS"};
inline constexpr Campo ValorAliqEfetivaCBS{"#1", "ValorAliqEfetivaCBS", T::tcDe2, 1, 15, 0, 1, "Alíquota efetiva da CBS"};
inline constexpr Campo ValorEstadualIBS{"#1", "ValorEstadualIBS", T::tcDe2, 1, 15, 0, 1, "Valor estadual do IBS"};
inline constexpr Campo ValorMunicipalIBS{"#1", "ValorMunicipalIBS", T::tcDe2, 1, 15, 0, 1, "Valor municipal do IBS"};
inline constexpr Campo ValorIBS{"#1", "ValorIBS", T::tcDe2, 1, 15, 0, 1, "Valor do IBS"};
inline constexpr Campo ValorCBS{"#1", "ValorCBS", T::tcDe2, 1, 15, 0, 1, "Valor da CBS"};
inline constexpr Campo ValorAliqEstadualIBSCompraGov{"#1", "ValorAliqEstadualIBSCompraGov", T::tcDe2, 1, 15, 0, 1, "Alíquota estadual do IBS em compra governamental"};
inline constexpr Campo ValorAliqMunicipalIBSCompraGov{"#1", "ValorAliqMunicipalIBSCompraGov", T::tcDe2, 1, 15, 0, 1, "Alíquota municipal do IBS em compra governamental"};
inline constexpr Campo ValorAliqCBSCompraGov{"#1", "ValorAliqCBSCompraGov", T::tcDe2, 1, 15, 0, 1, "Alíquota da CBS em compra governamental"};
inline constexpr Campo ValorAliqEstadualRegularIBS{"#1", "ValorAliqEstadualRegularIBS", T::tcDe2, 1, 15, 0, 1, "Alíquota estadual regular do IBS"};
inline constexpr Campo ValorEstadualRegularIBS{"#1", "ValorEstadualRegularIBS", T::tcDe2, 1, 15, 0, 1, "Valor estadual regular do IBS"};
inline constexpr Campo ValorAliqMunicipalRegularIBS{"#1", "ValorAliqMunicipalRegularIBS", T::tcDe2, 1, 15, 0, 1, "Alíquota municipal regular do IBS"};
inline constexpr Campo ValorMunicipalRegularIBS{"#1", "ValorMunicipalRegularIBS", T::tcDe2, 1, 15, 0, 1, "Valor municipal regular do IBS"};
inline constexpr Campo ValorAliqRegularCBS{"#1", "ValorAliqRegularCBS", T::tcDe2, 1, 15, 0, 1, "Alíquota regular da CBS"};
inline constexpr Campo ValorRegularCBS{"#1", "ValorRegularCBS", T::tcDe2, 1, 15, 0, 1, "Valor regular da CBS"};
// clang-format on
} // namespace NFe

// The batch and query headers and the answers' messages.
namespace Pedido {
// clang-format off
inline constexpr Campo Sucesso{"#1", "Sucesso", T::tcStr, 4, 5, 0, 1, "Sucesso"};
inline constexpr Campo NumeroLote{"#1", "NumeroLote", T::tcStr, 1, 15, 0, 1, "Número do lote"};
inline constexpr Campo Codigo{"#1", "Codigo", T::tcStr, 1, 10, 0, 1, "Código da mensagem"};
inline constexpr Campo Descricao{"#1", "Descricao", T::tcStr, 1, 300, 0, 1, "Descrição da mensagem"};
// The header's own rows (a batch's period and totals, a period query's page) and the cancellation's
// signature; the city publishes no sizes of some of them.
inline constexpr Campo transacao{"#1", "transacao", T::tcStr, 4, 5, 0, 1, "Transação"};
inline constexpr Campo dtInicio{"#1", "dtInicio", T::tcDat, 10, 10, 1, 1, "Data inicial"};
inline constexpr Campo dtFim{"#1", "dtFim", T::tcDat, 10, 10, 1, 1, "Data final"};
inline constexpr Campo QtdRPS{"#1", "QtdRPS", T::tcInt, 1, 15, 1, 1, "Quantidade de RPS do lote"};
inline constexpr Campo ValorTotalServicos{"#1", "ValorTotalServicos", T::tcDe2, 1, 15, 1, 1, "Valor total dos serviços do lote"};
inline constexpr Campo ValorTotalDeducoes{"#1", "ValorTotalDeducoes", T::tcDe2, 1, 15, 1, 1, "Valor total das deduções do lote"};
inline constexpr Campo Inscricao{"#1", "Inscricao", T::tcStr, 1, 11, 0, 1, "Inscrição municipal consultada"};
inline constexpr Campo NumeroPagina{"#1", "NumeroPagina", T::tcInt, 1, 10, 1, 1, "Número da página"};
inline constexpr Campo AssinaturaCancelamento{"#1", "AssinaturaCancelamento", T::tcStr, 1, 2000, 1, 1, "Assinatura do cancelamento"};
// clang-format on
} // namespace Pedido

// The elements that hold others, one declaration so that the names stand together: the RPS and the NFe,
// their keys, parties and addresses and the tax-reform group's work; the requests' roots (as the schemas
// name them), their header (with its version attribute) and detail in no namespace, the sender's and a
// period query's document.
namespace Grupo {
// clang-format off
inline constexpr char
    RPS[] = "RPS", NFe[] = "NFe", ChaveRPS[] = "ChaveRPS", ChaveNFe[] = "ChaveNFe", ChaveNFeRPS[] = "ChaveNFeRPS",
    CPFCNPJTomador[] = "CPFCNPJTomador", EnderecoTomador[] = "EnderecoTomador", CPFCNPJIntermediario[] = "CPFCNPJIntermediario",
    CPFCNPJPrestador[] = "CPFCNPJPrestador", EnderecoPrestador[] = "EnderecoPrestador", imovelobra[] = "imovelobra",
    PedidoEnvioLoteRPS[] = "PedidoEnvioLoteRPS", PedidoEnvioRPS[] = "PedidoEnvioRPS", PedidoInformacoesLote[] = "PedidoInformacoesLote",
    PedidoConsultaLote[] = "PedidoConsultaLote", PedidoConsultaNFe[] = "PedidoConsultaNFe", PedidoConsultaNFePeriodo[] = "PedidoConsultaNFePeriodo",
    PedidoCancelamentoNFe[] = "PedidoCancelamentoNFe", Cabecalho[] = "Cabecalho", Versao[] = "Versao", Detalhe[] = "Detalhe",
    CPFCNPJRemetente[] = "CPFCNPJRemetente", CPFCNPJ[] = "CPFCNPJ";
// clang-format on
} // namespace Grupo

// What only the answers hold: "RetornoXML", which carries the document, each answer's root, the lot
// information of its header, its messages and the NFe's tax-reform complement.
namespace Retorno {
// clang-format off
inline constexpr char
    RetornoXML[] = "RetornoXML", RetornoEnvioRPS[] = "RetornoEnvioRPS", RetornoEnvioLoteRPS[] = "RetornoEnvioLoteRPS",
    RetornoInformacoesLote[] = "RetornoInformacoesLote", RetornoConsulta[] = "RetornoConsulta",
    RetornoCancelamentoNFe[] = "RetornoCancelamentoNFe", InformacoesLote[] = "InformacoesLote", Erro[] = "Erro",
    Alerta[] = "Alerta", RetornoComplementarIBSCBS[] = "RetornoComplementarIBSCBS";
// clang-format on
} // namespace Retorno

} // namespace talvex::nfse::campos::isssaopaulo
