#pragma once

// The answers of the ABRASF families as data: each shape the city answers with (its messages, the batch
// receipt, the batch situation, the returned notes, the cancellation, the substitution) described once for
// the readers of both families. A group is named by its element; the fields read from it are rows, those of
// the issued note the very rows of the document's tables. Names some cities send in place of the layout's
// stand beside them; a provider whose city answers otherwise states only its own rows.

#include "fiscal/nfse/campos_abrasf1_partes.h"
#include "fiscal/nfse/campos_abrasf2_nfse.h"

namespace talvex::nfse::campos::retorno {

using T = TRUVeTipoCampo;

// A field read from an answer. Its own type keeps the answer readers (an element in any namespace) apart from
// the document reader's lookup of the same rows: the readers below are found by the row's type, wherever
// they are called from.
struct CampoRetorno : talvex::dfe::Campo {};

// The child of the row's name in any namespace (null when absent), and its trimmed text (empty when absent).
const TRUVeXmlNode* filho(const TRUVeXmlNode* no, const CampoRetorno& c);
QString texto(const TRUVeXmlNode* no, const CampoRetorno& c);
// A whole number: zero when absent or empty; a text that is no number raises, naming the field.
int inteiro(const TRUVeXmlNode* no, const CampoRetorno& c);

// --- the city's messages -----------------------------------------------------------------------------------

namespace mensagens {
inline constexpr char ListaMensagemRetorno[] = "ListaMensagemRetorno";
inline constexpr char ListaMensagemRetornoLote[] = "ListaMensagemRetornoLote";
inline constexpr char ListaMensagemAlertaRetorno[] = "ListaMensagemAlertaRetorno";
// The list as some cities spell it.
inline constexpr char Listamensagemretorno[] = "Listamensagemretorno";

namespace MensagemRetorno {
inline constexpr char nome[] = "MensagemRetorno";
// The item under the name of its type, as some cities send it.
inline constexpr char tipo[] = "tcMensagemRetorno";
// clang-format off
inline constexpr CampoRetorno Codigo{{"#1", "Codigo", T::tcStr, 1, 4, 1, 1, "Código de mensagem de retorno de serviço"}};
inline constexpr CampoRetorno Mensagem{{"#2", "Mensagem", T::tcStr, 1, 200, 1, 1, "Descrição da mensagem de retorno de serviço"}};
inline constexpr CampoRetorno Correcao{{"#3", "Correcao", T::tcStr, 1, 200, 0, 1, "Descrição da ação recomendada"}};
// clang-format on
TALVEX_ABRASF_GRUPO(nome, &Codigo, &Mensagem, &Correcao)
} // namespace MensagemRetorno
} // namespace mensagens

// --- the batch receipt -------------------------------------------------------------------------------------

namespace recibo::EnviarLoteRpsResposta {
inline constexpr char nome[] = "EnviarLoteRpsResposta";
// clang-format off
inline constexpr CampoRetorno NumeroLote{{"#1", "NumeroLote", T::tcStr, 1, 15, 1, 1, "Número do lote"}};
inline constexpr CampoRetorno DataRecebimento{{"#2", "DataRecebimento", T::tcDatHor, 19, 19, 1, 1, "Data e hora do recebimento do lote"}};
inline constexpr CampoRetorno Protocolo{{"#3", "Protocolo", T::tcStr, 1, 50, 1, 1, "Número do protocolo de recebimento"}};
// clang-format on
TALVEX_ABRASF_GRUPO(nome, &NumeroLote, &DataRecebimento, &Protocolo)
} // namespace recibo::EnviarLoteRpsResposta

// --- the batch situation -----------------------------------------------------------------------------------

namespace situacao {
namespace ConsultarSituacaoLoteRpsResposta {
inline constexpr char nome[] = "ConsultarSituacaoLoteRpsResposta";
// clang-format off
inline constexpr CampoRetorno NumeroLote{recibo::EnviarLoteRpsResposta::NumeroLote};
inline constexpr CampoRetorno Situacao{{"#2", "Situacao", T::tcStr, 1, 1, 1, 1, "Situação do lote"}};
// clang-format on
TALVEX_ABRASF_GRUPO(nome, &NumeroLote, &Situacao)
} // namespace ConsultarSituacaoLoteRpsResposta

// The batch's notes with its situation (the 2.0x layouts).
namespace ConsultarLoteRpsResposta {
inline constexpr char nome[] = "ConsultarLoteRpsResposta";
inline constexpr CampoRetorno Situacao{ConsultarSituacaoLoteRpsResposta::Situacao};
// The situation under its type's name, as some cities send it.
inline constexpr CampoRetorno SituacaoLoteRps{Situacao.comTag("SituacaoLoteRps")};
TALVEX_ABRASF_GRUPO(nome, &Situacao)
} // namespace ConsultarLoteRpsResposta
} // namespace situacao

// --- the returned notes ------------------------------------------------------------------------------------

namespace nota {
inline constexpr char ListaNfse[] = "ListaNfse";
inline constexpr char CompNfse[] = "CompNfse";
// The note's block as some cities name it: misspelt, or under the name of its type.
inline constexpr char ComplNfse[] = "ComplNfse";
inline constexpr char tcCompNfse[] = "tcCompNfse";
inline constexpr char Nfse[] = "Nfse";
inline constexpr char DeclaracaoPrestacaoServico[] = "DeclaracaoPrestacaoServico";
inline constexpr char InfDeclaracaoPrestacaoServico[] = "InfDeclaracaoPrestacaoServico";

namespace InfNfse {
inline constexpr char nome[] = "InfNfse";
inline constexpr CampoRetorno Numero{abrasf2::InfNfse::Numero};
inline constexpr CampoRetorno CodigoVerificacao{abrasf2::InfNfse::CodigoVerificacao};
inline constexpr CampoRetorno DataEmissao{abrasf2::InfNfse::DataEmissao};
TALVEX_ABRASF_GRUPO(nome, &Numero, &CodigoVerificacao, &DataEmissao)
} // namespace InfNfse

// The RPS the note came from: in the 2.0x layouts under the declaration's Rps, in 1.00 in InfNfse itself.
namespace Rps {
inline constexpr char nome[] = "Rps";
inline constexpr CampoRetorno Status{{"#1", "Status", T::tcStr, 1, 1, 1, 1, "Situação do RPS"}};
TALVEX_ABRASF_GRUPO(nome, &Status)
} // namespace Rps

namespace IdentificacaoRps {
inline constexpr char nome[] = "IdentificacaoRps";
// clang-format off
inline constexpr CampoRetorno Numero{{"#1", "Numero", T::tcStr, 1, 15, 1, 1, "Número do RPS"}};
inline constexpr CampoRetorno Serie{{"#2", "Serie", T::tcStr, 1, 5, 1, 1, "Série do RPS"}};
// clang-format on
TALVEX_ABRASF_GRUPO(nome, &Numero, &Serie)
} // namespace IdentificacaoRps
} // namespace nota

// --- the cancellation --------------------------------------------------------------------------------------

namespace cancelamento {
// The answer's block: Cancelamento in 1.00, RetCancelamento in the 2.0x layouts, RetornoCancelamento in
// some cities.
inline constexpr char Cancelamento[] = "Cancelamento";
inline constexpr char RetCancelamento[] = "RetCancelamento";
inline constexpr char RetornoCancelamento[] = "RetornoCancelamento";
inline constexpr char NfseCancelamento[] = "NfseCancelamento";
inline constexpr char Pedido[] = "Pedido";
inline constexpr char PedidoCancelamento[] = "PedidoCancelamento";
inline constexpr char ConfirmacaoCancelamento[] = "ConfirmacaoCancelamento";

// The confirmation dates itself: DataHoraCancelamento in 1.00, DataHora in the 2.0x layouts.
namespace Confirmacao {
inline constexpr char nome[] = "Confirmacao";
inline constexpr CampoRetorno DataHoraCancelamento{abrasf1::Confirmacao::DataHoraCancelamento};
inline constexpr CampoRetorno DataHora{abrasf2::Confirmacao::DataHora};
TALVEX_ABRASF_GRUPO(nome, &DataHoraCancelamento, &DataHora)
} // namespace Confirmacao

// A block of the verdict and its date that some cities add to the confirmation.
namespace InfConfirmacaoCancelamento {
inline constexpr char nome[] = "InfConfirmacaoCancelamento";
inline constexpr CampoRetorno Sucesso{abrasf1::Confirmacao::Sucesso};
inline constexpr CampoRetorno DataHora{abrasf1::Confirmacao::DataHora};
} // namespace InfConfirmacaoCancelamento

namespace InfPedidoCancelamento {
inline constexpr char nome[] = "InfPedidoCancelamento";
inline constexpr CampoRetorno CodigoCancelamento{abrasf1::InfPedidoCancelamento::CodigoCancelamento};
TALVEX_ABRASF_GRUPO(nome, &CodigoCancelamento)
} // namespace InfPedidoCancelamento

// The cancelled note: its provider's CNPJ alone in 1.00, in CpfCnpj (CNPJ or CPF) in the 2.0x layouts.
namespace IdentificacaoNfse {
inline constexpr char nome[] = "IdentificacaoNfse";
inline constexpr char CpfCnpj[] = "CpfCnpj";
// clang-format off
inline constexpr CampoRetorno Numero{abrasf1::IdentificacaoNfse::Numero};
inline constexpr CampoRetorno Cnpj{abrasf1::IdentificacaoNfse::Cnpj};
inline constexpr CampoRetorno Cpf{{"#2", "Cpf", T::tcStr, 11, 11, 1, 1, "CPF"}};
inline constexpr CampoRetorno InscricaoMunicipal{abrasf1::IdentificacaoNfse::InscricaoMunicipal};
inline constexpr CampoRetorno CodigoMunicipio{abrasf1::IdentificacaoNfse::CodigoMunicipio};
// clang-format on
TALVEX_ABRASF_GRUPO(nome, &Numero, &Cnpj, &Cpf, &InscricaoMunicipal, &CodigoMunicipio)
} // namespace IdentificacaoNfse
} // namespace cancelamento

// --- the substitution --------------------------------------------------------------------------------------

namespace substituicao {
inline constexpr char NfseSubstituicao[] = "NfseSubstituicao";
// The blocks of the substitution's answer (the 2.0x layouts): the replaced note, then the new one.
inline constexpr char RetSubstituicao[] = "RetSubstituicao";
inline constexpr char NfseSubstituida[] = "NfseSubstituida";
inline constexpr char NfseSubstituidora[] = "NfseSubstituidora";

namespace SubstituicaoNfse {
inline constexpr char nome[] = "SubstituicaoNfse";
inline constexpr CampoRetorno NfseSubstituidora{abrasf2::SubstituicaoNfse::NfseSubstituidora};
TALVEX_ABRASF_GRUPO(nome, &NfseSubstituidora)
} // namespace SubstituicaoNfse
} // namespace substituicao

} // namespace talvex::nfse::campos::retorno
