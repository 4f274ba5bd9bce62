#pragma once

// ISSDSF's flat RPS, each element described once for its writer and its reader: the RPS itself (its
// fingerprint first, city codes in the TOM numbering), its deductions and its service items, and what the
// city adds to an issued note. No element has a namespace of its own.

#include "fiscal/dfe/campo_layout.h"

namespace talvex::nfse::campos::issdsf {

using talvex::dfe::Campo;
using T = TRUVeTipoCampo;

// The elements that hold others: the RPS with its lists; the requests' roots, header and blocks (the RPS
// query's "RPSConsulta", the cancellation's "Nota"); the answers' elements, their messages, the batch's
// keys ("ChaveNFSeRPS" with "ChaveRPS" and "ChaveNFe"), its notes ("ConsultaNFSe" under "ListaNFSe") and
// the lists of returned notes, each a "Nota". One declaration, so that the names stand together.
namespace grupo {
// clang-format off
inline constexpr char
    RPS[] = "RPS", Deducoes[] = "Deducoes", Deducao[] = "Deducao", Itens[] = "Itens", Item[] = "Item",
    ReqEnvioLoteRPS[] = "ReqEnvioLoteRPS", ReqConsultaLote[] = "ReqConsultaLote", ReqConsultaNFSeRPS[] = "ReqConsultaNFSeRPS",
    ConsultaSeqRps[] = "ConsultaSeqRps", ReqConsultaNotas[] = "ReqConsultaNotas", ReqCancelamentoNFSe[] = "ReqCancelamentoNFSe",
    Cabecalho[] = "Cabecalho", Lote[] = "Lote", RPSConsulta[] = "RPSConsulta", Nota[] = "Nota",
    RetornoEnvioLoteRPS[] = "RetornoEnvioLoteRPS", RetornoConsultaLote[] = "RetornoConsultaLote",
    RetornoConsultaNFSeRPS[] = "RetornoConsultaNFSeRPS", RetornoConsultaSeqRps[] = "RetornoConsultaSeqRps",
    RetornoConsultaNotas[] = "RetornoConsultaNotas", RetornoCancelamentoNFSe[] = "RetornoCancelamentoNFSe",
    Erros[] = "Erros", Erro[] = "Erro", Alertas[] = "Alertas", Alerta[] = "Alerta",
    ChavesNFSeRPS[] = "ChavesNFSeRPS", ChaveNFSeRPS[] = "ChaveNFSeRPS", ChaveRPS[] = "ChaveRPS", ChaveNFe[] = "ChaveNFe",
    ListaNFSe[] = "ListaNFSe", ConsultaNFSe[] = "ConsultaNFSe",
    NotasConsultadas[] = "NotasConsultadas", Notas[] = "Notas", NotasCanceladas[] = "NotasCanceladas";
// clang-format on
} // namespace grupo

// The children of "RPS", in the order written.
namespace Rps {
// clang-format off
inline constexpr Campo Assinatura{"#1", "Assinatura", T::tcStr, 1, 2000, 1, 1, "Assinatura do RPS"};
inline constexpr Campo InscricaoMunicipalPrestador{"#1", "InscricaoMunicipalPrestador", T::tcStr, 1, 11, 1, 1, "Inscrição municipal do prestador"};
inline constexpr Campo RazaoSocialPrestador{"#1", "RazaoSocialPrestador", T::tcStr, 1, 120, 1, 1, "Razão social do prestador"};
inline constexpr Campo TipoRPS{"#1", "TipoRPS", T::tcStr, 1, 3, 1, 1, "Tipo do RPS"};
inline constexpr Campo SerieRPS{"#1", "SerieRPS", T::tcStr, 1, 2, 1, 1, "Série do RPS"};
inline constexpr Campo NumeroRPS{"#1", "NumeroRPS", T::tcStr, 1, 12, 1, 1, "Número do RPS"};
inline constexpr Campo DataEmissaoRPS{"#1", "DataEmissaoRPS", T::tcDatHor, 1, 21, 1, 1, "Data de emissão do RPS"};
inline constexpr Campo SituacaoRPS{"#1", "SituacaoRPS", T::tcStr, 1, 1, 1, 1, "Situação do RPS"};
inline constexpr Campo SerieRPSSubstituido{"#1", "SerieRPSSubstituido", T::tcStr, 0, 2, 1, 1, "Série do RPS substituído"};
inline constexpr Campo NumeroRPSSubstituido{"#1", "NumeroRPSSubstituido", T::tcStr, 0, 12, 1, 1, "Número do RPS substituído"};
inline constexpr Campo NumeroNFSeSubstituida{"#1", "NumeroNFSeSubstituida", T::tcStr, 0, 12, 1, 1, "Número da NFS-e substituída"};
inline constexpr Campo SeriePrestacao{"#1", "SeriePrestacao", T::tcStr, 1, 2, 1, 1, "Série de prestação"};
inline constexpr Campo InscricaoMunicipalTomador{"#1", "InscricaoMunicipalTomador", T::tcStr, 1, 11, 1, 1, "Inscrição municipal do tomador"};
inline constexpr Campo CPFCNPJTomador{"#1", "CPFCNPJTomador", T::tcStr, 1, 14, 1, 1, "CPF/CNPJ do tomador"};
inline constexpr Campo RazaoSocialTomador{"#1", "RazaoSocialTomador", T::tcStr, 1, 120, 1, 1, "Razão social do tomador"};
inline constexpr Campo DocTomadorEstrangeiro{"#1", "DocTomadorEstrangeiro", T::tcStr, 0, 20, 0, 1, "Documento do tomador estrangeiro"};
inline constexpr Campo TipoLogradouroTomador{"#1", "TipoLogradouroTomador", T::tcStr, 0, 10, 1, 1, "Tipo de logradouro do tomador"};
inline constexpr Campo LogradouroTomador{"#1", "LogradouroTomador", T::tcStr, 1, 50, 1, 1, "Logradouro do tomador"};
inline constexpr Campo NumeroEnderecoTomador{"#1", "NumeroEnderecoTomador", T::tcStr, 1, 9, 1, 1, "Número do endereço do tomador"};
inline constexpr Campo ComplementoEnderecoTomador{"#1", "ComplementoEnderecoTomador", T::tcStr, 1, 30, 0, 1, "Complemento do endereço do tomador"};
inline constexpr Campo TipoBairroTomador{"#1", "TipoBairroTomador", T::tcStr, 0, 10, 1, 1, "Tipo de bairro do tomador"};
inline constexpr Campo BairroTomador{"#1", "BairroTomador", T::tcStr, 1, 50, 1, 1, "Bairro do tomador"};
inline constexpr Campo CidadeTomador{"#1", "CidadeTomador", T::tcStr, 1, 10, 0, 1, "Cidade do tomador (código TOM)"};
inline constexpr Campo CidadeTomadorDescricao{"#1", "CidadeTomadorDescricao", T::tcStr, 1, 50, 1, 1, "Nome da cidade do tomador"};
inline constexpr Campo CEPTomador{"#1", "CEPTomador", T::tcStr, 1, 8, 1, 1, "CEP do tomador"};
inline constexpr Campo EmailTomador{"#1", "EmailTomador", T::tcStr, 1, 60, 1, 1, "E-mail do tomador"};
inline constexpr Campo InscricaoMunicipalObra{"#1", "InscricaoMunicipalObra", T::tcStr, 1, 11, 0, 1, "Inscrição municipal da obra"};
inline constexpr Campo ServicoObra{"#1", "ServicoObra", T::tcStr, 1, 2, 0, 1, "Serviço da obra"};
inline constexpr Campo CodigoAtividade{"#1", "CodigoAtividade", T::tcStr, 1, 9, 1, 1, "Código da atividade"};
inline constexpr Campo CodigoServico{"#1", "CodigoServico", T::tcStr, 4, 5, 0, 1, "Código do serviço"};
inline constexpr Campo AliquotaAtividade{"#1", "AliquotaAtividade", T::tcDe4, 1, 11, 1, 1, "Alíquota da atividade"};
inline constexpr Campo TipoRecolhimento{"#1", "TipoRecolhimento", T::tcStr, 1, 1, 1, 1, "Tipo de recolhimento"};
inline constexpr Campo MunicipioPrestacao{"#1", "MunicipioPrestacao", T::tcStr, 1, 10, 1, 1, "Município de prestação (código TOM)"};
inline constexpr Campo MunicipioPrestacaoDescricao{"#1", "MunicipioPrestacaoDescricao", T::tcStr, 1, 30, 1, 1, "Nome do município de prestação"};
inline constexpr Campo Operacao{"#1", "Operacao", T::tcStr, 1, 1, 1, 1, "Operação"};
inline constexpr Campo Tributacao{"#1", "Tributacao", T::tcStr, 1, 1, 1, 1, "Tributação"};
inline constexpr Campo ValorPIS{"#1", "ValorPIS", T::tcDe2, 1, 15, 1, 1, "Valor do PIS"};
inline constexpr Campo ValorCOFINS{"#1", "ValorCOFINS", T::tcDe2, 1, 15, 1, 1, "Valor da COFINS"};
inline constexpr Campo ValorINSS{"#1", "ValorINSS", T::tcDe2, 1, 15, 1, 1, "Valor do INSS"};
inline constexpr Campo ValorIR{"#1", "ValorIR", T::tcDe2, 1, 15, 1, 1, "Valor do IR"};
inline constexpr Campo ValorCSLL{"#1", "ValorCSLL", T::tcDe2, 1, 15, 1, 1, "Valor da CSLL"};
inline constexpr Campo AliquotaPIS{"#1", "AliquotaPIS", T::tcDe4, 1, 6, 1, 1, "Alíquota do PIS"};
inline constexpr Campo AliquotaCOFINS{"#1", "AliquotaCOFINS", T::tcDe4, 1, 6, 1, 1, "Alíquota da COFINS"};
inline constexpr Campo AliquotaINSS{"#1", "AliquotaINSS", T::tcDe4, 1, 6, 1, 1, "Alíquota do INSS"};
inline constexpr Campo AliquotaIR{"#1", "AliquotaIR", T::tcDe4, 1, 6, 1, 1, "Alíquota do IR"};
inline constexpr Campo AliquotaCSLL{"#1", "AliquotaCSLL", T::tcDe4, 1, 6, 1, 1, "Alíquota da CSLL"};
inline constexpr Campo DescricaoRPS{"#1", "DescricaoRPS", T::tcStr, 1, 1500, 1, 1, "Descrição do RPS"};
inline constexpr Campo DDDPrestador{"#1", "DDDPrestador", T::tcStr, 0, 3, 1, 1, "DDD do prestador"};
inline constexpr Campo TelefonePrestador{"#1", "TelefonePrestador", T::tcStr, 0, 8, 1, 1, "Telefone do prestador"};
inline constexpr Campo DDDTomador{"#1", "DDDTomador", T::tcStr, 0, 3, 1, 1, "DDD do tomador"};
inline constexpr Campo TelefoneTomador{"#1", "TelefoneTomador", T::tcStr, 0, 8, 1, 1, "Telefone do tomador"};
// Required of a cancelled RPS only (obrigatorio(true) there).
inline constexpr Campo MotCancelamento{"#1", "MotCancelamento", T::tcStr, 0, 80, 0, 1, "Motivo do cancelamento"};
inline constexpr Campo CPFCNPJIntermediario{"#1", "CPFCNPJIntermediario", T::tcStr, 0, 14, 0, 1, "CPF/CNPJ do intermediário"};
// What the city adds to an issued note.
inline constexpr Campo NumeroNota{"#1", "NumeroNota", T::tcStr, 1, 12, 0, 1, "Número da NFS-e"};
inline constexpr Campo NumeroNFe{"#1", "NumeroNFe", T::tcStr, 1, 12, 0, 1, "Número da NFS-e"};
inline constexpr Campo NumeroLote{"#1", "NumeroLote", T::tcStr, 1, 15, 0, 1, "Número do lote"};
inline constexpr Campo CodigoVerificacao{"#1", "CodigoVerificacao", T::tcStr, 1, 255, 0, 1, "Código de verificação"};
inline constexpr Campo CodigoVerificao{"#1", "CodigoVerificao", T::tcStr, 1, 255, 0, 1, "Código de verificação"};
inline constexpr Campo DataProcessamento{"#1", "DataProcessamento", T::tcDatHor, 1, 21, 0, 1, "Data de processamento"};
inline constexpr Campo URLNotaFiscal{"#1", "URLNotaFiscal", T::tcStr, 1, 500, 0, 1, "Endereço da NFS-e"};
// clang-format on
} // namespace Rps

// Each "Deducao" under "Deducoes".
namespace Deducao {
// clang-format off
inline constexpr Campo DeducaoPor{"#", "DeducaoPor", T::tcStr, 1, 20, 1, 1, "Dedução por"};
inline constexpr Campo TipoDeducao{"#", "TipoDeducao", T::tcStr, 0, 30, 1, 1, "Tipo de dedução"};
inline constexpr Campo CPFCNPJReferencia{"#", "CPFCNPJReferencia", T::tcStr, 0, 14, 0, 1, "CPF/CNPJ de referência"};
inline constexpr Campo NumeroNFReferencia{"#", "NumeroNFReferencia", T::tcStr, 0, 10, 0, 1, "Número da NF de referência"};
inline constexpr Campo ValorTotalReferencia{"#", "ValorTotalReferencia", T::tcDe2, 0, 18, 0, 1, "Valor total de referência"};
inline constexpr Campo PercentualDeduzir{"#", "PercentualDeduzir", T::tcDe2, 0, 18, 1, 1, "Percentual a deduzir"};
inline constexpr Campo ValorDeduzir{"#", "ValorDeduzir", T::tcDe2, 0, 18, 1, 1, "Valor a deduzir"};
// clang-format on
} // namespace Deducao

// Each "Item" under "Itens".
namespace Item {
// clang-format off
inline constexpr Campo DiscriminacaoServico{"#", "DiscriminacaoServico", T::tcStr, 1, 80, 1, 1, "Discriminação do serviço"};
inline constexpr Campo Quantidade{"#", "Quantidade", T::tcDe4, 1, 15, 1, 1, "Quantidade"};
inline constexpr Campo ValorUnitario{"#", "ValorUnitario", T::tcDe4, 1, 20, 1, 1, "Valor unitário"};
inline constexpr Campo ValorTotal{"#", "ValorTotal", T::tcDe2, 1, 18, 1, 1, "Valor total"};
inline constexpr Campo Tributavel{"#", "Tributavel", T::tcStr, 1, 1, 0, 1, "Tributável"};
// clang-format on
} // namespace Item

// Both lists are written whole; more entries than this add an alert.
inline constexpr int kMaximoLista = 10;

// --- the service's messages: built by name, their values as the city takes them -------------------------

// The requests' "Cabecalho", also read back from the answers': the city, the sender, the batch's period and
// totals, the layout's version; and the answers' messages.
namespace Mensagem {
// clang-format off
inline constexpr Campo CodCidade{"#20", "CodCidade", T::tcStr, 1, 10, 1, 1, "Cidade (código TOM)"};
inline constexpr Campo CPFCNPJRemetente{"#20", "CPFCNPJRemetente", T::tcStr, 11, 14, 1, 1, "CPF/CNPJ do remetente"};
inline constexpr Campo RazaoSocialRemetente{"#20", "RazaoSocialRemetente", T::tcStr, 1, 120, 1, 1, "Razão social do remetente"};
inline constexpr Campo transacao{"#20", "transacao", T::tcStr, 4, 5, 0, 1, "Lote em uma transação (true/false)"};
inline constexpr Campo dtInicio{"#20", "dtInicio", T::tcStr, 10, 10, 1, 1, "Início do período"};
inline constexpr Campo dtFim{"#20", "dtFim", T::tcStr, 10, 10, 1, 1, "Fim do período"};
inline constexpr Campo QtdRPS{"#20", "QtdRPS", T::tcStr, 1, 4, 1, 1, "Quantidade de RPS"};
inline constexpr Campo ValorTotalServicos{"#20", "ValorTotalServicos", T::tcStr, 1, 18, 1, 1, "Valor total dos serviços"};
inline constexpr Campo ValorTotalDeducoes{"#20", "ValorTotalDeducoes", T::tcStr, 1, 18, 1, 1, "Valor total das deduções"};
inline constexpr Campo Versao{"#20", "Versao", T::tcStr, 1, 3, 1, 1, "Versão do leiaute"};
inline constexpr Campo MetodoEnvio{"#20", "MetodoEnvio", T::tcStr, 2, 2, 1, 1, "Método de envio"};
// The cancellation's "Nota": its reason under the request's name.
inline constexpr Campo MotivoCancelamento{"#21", "MotivoCancelamento", T::tcStr, 1, 80, 1, 1, "Motivo do cancelamento"};
// Each answer's errors ("Erro" under "Erros") and alerts ("Alerta" under "Alertas"): code and text, an
// error naming its RPS by "ChaveRPS".
inline constexpr Campo Codigo{"#30", "Codigo", T::tcStr, 1, 10, 0, 1, "Código da mensagem"};
inline constexpr Campo Descricao{"#30", "Descricao", T::tcStr, 1, 1000, 0, 1, "Texto da mensagem"};
// The RPS sequence query's short names, the answers' header: when the batch came, the last RPS number.
inline constexpr Campo CodCid{CodCidade.comTag("CodCid")};
inline constexpr Campo IMPrestador{Rps::InscricaoMunicipalPrestador.comTag("IMPrestador")};
inline constexpr Campo DataEnvioLote{Rps::DataEmissaoRPS.comTag("DataEnvioLote").comDescricao("Data de envio do lote")};
inline constexpr Campo NroUltimoRps{Rps::NumeroRPS.comTag("NroUltimoRps").comDescricao("Último número de RPS")};
// clang-format on
} // namespace Mensagem

} // namespace talvex::nfse::campos::issdsf
