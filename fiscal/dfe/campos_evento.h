#pragma once

// The rows of the event layout that every family's events share (the request's infEvento, the common values
// of its detEvento, and the answer's head and infEvento); each family adds its key (chNFe, chCTe, …) and its
// own event details.

#include "fiscal/dfe/campos_chave.h"

namespace talvex::dfe::campos {

namespace infEvento {
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo cOrgao{"HP08", "cOrgao", T::tcInt, 2, 2, 1, 1, ""};
inline constexpr Campo tpAmb{"HP09", "tpAmb", T::tcStr, 1, 1, 1, 1, "Identificação do Ambiente"};
inline constexpr Campo CNPJ{"HP10", "CNPJ", T::tcStr, 14, 14, 1, 1, "CNPJ(MF)"};
inline constexpr Campo CPF{"HP11", "CPF", T::tcStr, 11, 11, 1, 1, "CPF"};
inline constexpr Campo dhEvento{"HP13", "dhEvento", T::tcStr, 1, 50, 1, 1, ""};
inline constexpr Campo tpEvento{"HP14", "tpEvento", T::tcInt, 6, 6, 1, 1, ""};
inline constexpr Campo nSeqEvento{"HP15", "nSeqEvento", T::tcInt, 1, 2, 1, 1, ""};
inline constexpr Campo verEvento{"HP16", "verEvento", T::tcStr, 1, 4, 1, 1, ""};
// clang-format on
} // namespace infEvento

// The infEvento rows of the CT-e and the MDF-e: the shared ones, the authority's code with one or two digits.
namespace infEventoTransporte {
inline constexpr Campo cOrgao = infEvento::cOrgao.comTamanho(1, 2);
using infEvento::CNPJ;
using infEvento::CPF;
using infEvento::dhEvento;
using infEvento::nSeqEvento;
using infEvento::tpAmb;
using infEvento::tpEvento;
} // namespace infEventoTransporte

namespace detEvento {
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo descEvento{"HP19", "descEvento", T::tcStr, 4, 60, 1, 1, ""};
inline constexpr Campo xCorrecao{"HP20", "xCorrecao", T::tcStr, 15, 1000, 1, 1, ""};
inline constexpr Campo nProt{"HP20", "nProt", T::tcStr, 15, 17, 1, 1, ""};
inline constexpr Campo xJust{"HP21", "xJust", T::tcStr, 15, 255, 1, 1, ""};
inline constexpr Campo tpAutor{"HP21", "tpAutor", T::tcStr, 1, 1, 1, 1, ""};
inline constexpr Campo verAplic{"HP22", "verAplic", T::tcStr, 1, 20, 1, 1, ""};
// clang-format on
} // namespace detEvento

// The detail rows of the CT-e and the MDF-e events: each group opens with its description, most carry the
// document's protocol, and a cancellation its justification.
namespace detEventoTransporte {
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo descEvento{"EP02", "descEvento", T::tcStr, 4, 60, 1, 1, ""};
inline constexpr Campo nProt{"EP03", "nProt", T::tcStr, 15, 15, 1, 1, ""};
inline constexpr Campo xJust{"EP04", "xJust", T::tcStr, 15, 255, 1, 1, ""};
// clang-format on
} // namespace detEventoTransporte

// The cancellation of a CT-e or an MDF-e: its description, the document's protocol and the justification.
namespace evCancTransporte {
using detEventoTransporte::descEvento;
using detEventoTransporte::nProt;
using detEventoTransporte::xJust;
inline constexpr const Campo* todos[] = {&descEvento, &nProt, &xJust};
} // namespace evCancTransporte

// Details of the events the national environment registers on a document: the CT-e or MDF-e that carries
// it, that document's issuer, and the items of an export it records (790700).
namespace detEventoCTe {
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo chCTe = chave::CTe.comId("#1");
inline constexpr Campo modal{"#2", "modal", T::tcStr, 2, 2, 1, 1, "Modal do CT-e"};
inline constexpr Campo dhEmi{"#3", "dhEmi", T::tcDatHor, 1, 50, 1, 1, "Data e hora de emissão do CT-e"};
inline constexpr Campo nProt{"#4", "nProt", T::tcStr, 15, 17, 1, 1, "Número do Protocolo do CT-e"};
inline constexpr Campo dhRecbto{"#5", "dhRecbto", T::tcDatHor, 1, 50, 1, 1, "Data e hora de autorização do CT-e"};
// clang-format on
inline constexpr const Campo* todos[] = {&chCTe, &modal, &dhEmi, &nProt, &dhRecbto};
} // namespace detEventoCTe

namespace detEventoEmit {
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo CNPJ{"#1", "CNPJ", T::tcStr, 14, 14, 1, 1, "CNPJ do emitente do documento"};
inline constexpr Campo IE{"#2", "IE", T::tcStr, 2, 14, 1, 1, "Inscrição Estadual do emitente"};
inline constexpr Campo xNome{"#3", "xNome", T::tcStr, 2, 60, 1, 1, "Razão Social ou Nome do emitente"};
// clang-format on
inline constexpr const Campo* todos[] = {&CNPJ, &IE, &xNome};
} // namespace detEventoEmit

namespace itensAverbados {
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo dhEmbarque{"P22", "dhEmbarque", T::tcDatHor, 1, 50, 1, 1, "Data do Embarque"};
inline constexpr Campo dhAverbacao{"P23", "dhAverbacao", T::tcDatHor, 1, 50, 1, 1, "Data da averbação"};
inline constexpr Campo nDue{"P24", "nDue", T::tcStr, 14, 14, 1, 1, "Número da Declaração Única do Comércio Exterior"};
inline constexpr Campo nItem{"P25", "nItem", T::tcInt, 1, 3, 1, 1, "Número do item da NF-e averbada"};
inline constexpr Campo nItemDue{"P26", "nItemDue", T::tcInt, 1, 4, 1, 1, "Número do item na Declaração de Exportação"};
inline constexpr Campo qItem{"P27", "qItem", T::tcDe4, 1, 15, 1, 1, "Quantidade averbada do item na unidade tributária"};
inline constexpr Campo motAlteracao{"P28", "motAlteracao", T::tcInt, 1, 1, 0, 1, "Motivo da Alteração"};
// clang-format on
inline constexpr const Campo* todos[] = {&dhEmbarque, &dhAverbacao, &nDue,        &nItem,
                                         &nItemDue,   &qItem,       &motAlteracao};
} // namespace itensAverbados

// The authority's answer: the batch head and each event's infEvento.
namespace retEvento {
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo idLote{"HR03", "idLote", T::tcInt64, 1, 15, 1, 1, "Numero do Lote"};
inline constexpr Campo tpAmb{"HR09", "tpAmb", T::tcStr, 1, 1, 1, 1, "Identificação do Ambiente"};
inline constexpr Campo verAplic{"HR10", "verAplic", T::tcStr, 1, 20, 1, 1, "Versão do Aplicativo"};
inline constexpr Campo cOrgao{"HR11", "cOrgao", T::tcInt, 2, 2, 1, 1, ""};
inline constexpr Campo cStat{"HR12", "cStat", T::tcInt, 3, 3, 1, 1, "Código do status da resposta"};
inline constexpr Campo xMotivo{"HR13", "xMotivo", T::tcStr, 1, 255, 1, 1, "Descrição do Status"};
inline constexpr Campo tpEvento{"HR15", "tpEvento", T::tcInt, 6, 6, 0, 1, ""};
inline constexpr Campo xEvento{"HR16", "xEvento", T::tcStr, 5, 60, 0, 1, ""};
inline constexpr Campo nSeqEvento{"HR17", "nSeqEvento", T::tcInt, 1, 2, 0, 1, ""};
inline constexpr Campo cOrgaoAutor{"HR18", "cOrgaoAutor", T::tcInt, 2, 2, 0, 1, ""};
inline constexpr Campo CNPJDest{"HR19", "CNPJDest", T::tcStr, 14, 14, 0, 1, ""};
inline constexpr Campo CPFDest{"HR20", "CPFDest", T::tcStr, 11, 11, 0, 1, ""};
inline constexpr Campo emailDest{"HR21", "emailDest", T::tcStr, 1, 60, 0, 1, ""};
inline constexpr Campo dhRegEvento{"HR22", "dhRegEvento", T::tcStr, 25, 25, 1, 1, ""};
inline constexpr Campo nProt{"HR23", "nProt", T::tcStr, 15, 17, 0, 1, ""};
// clang-format on
} // namespace retEvento

} // namespace talvex::dfe::campos
