#pragma once

// Fields of the distribution answer (retDistDFeInt) and of the summaries it carries (res… of a document,
// resEvento), alike in the families that distribute; each family's key (chNFe, chCTe, …) is its row of
// campos_chave.h. What is read of a full document comes in the family's own rows.

#include "fiscal/dfe/campo_layout.h"

namespace talvex::dfe::campos {

namespace retDistDFeInt {
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo tpAmb{"B03", "tpAmb", T::tcStr, 1, 1, 1, 1, "Identificação do Ambiente"};
inline constexpr Campo verAplic{"B04", "verAplic", T::tcStr, 1, 20, 1, 1, "Versão do Web Service"};
inline constexpr Campo cStat{"B05", "cStat", T::tcInt, 3, 3, 1, 1, "Código do status da resposta"};
inline constexpr Campo xMotivo{"B06", "xMotivo", T::tcStr, 1, 255, 1, 1, "Descrição literal do status da resposta"};
inline constexpr Campo dhResp{"B07", "dhResp", T::tcDatHor, 1, 50, 1, 1, "Data e hora da resposta"};
inline constexpr Campo ultNSU{"B08", "ultNSU", T::tcStr, 15, 15, 1, 1, "Último NSU pesquisado"};
inline constexpr Campo maxNSU{"B09", "maxNSU", T::tcStr, 15, 15, 1, 1, "Maior NSU existente no Ambiente Nacional"};
// clang-format on
inline constexpr const Campo* todos[] = {&tpAmb, &verAplic, &cStat, &xMotivo, &dhResp, &ultNSU, &maxNSU};
} // namespace retDistDFeInt

namespace resDFe {
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo CNPJ{"R02", "CNPJ", T::tcStr, 14, 14, 1, 1, "CNPJ do Emitente"};
inline constexpr Campo CPF{"R03", "CPF", T::tcStr, 11, 11, 1, 1, "CPF do Emitente"};
inline constexpr Campo xNome{"R04", "xNome", T::tcStr, 2, 60, 1, 1, "Razão Social ou Nome do emitente"};
inline constexpr Campo IE{"R05", "IE", T::tcStr, 2, 14, 1, 1, "Inscrição Estadual do Emitente"};
inline constexpr Campo dhEmi{"R06", "dhEmi", T::tcDatHor, 1, 50, 1, 1, "Data e hora de emissão do documento"};
inline constexpr Campo tpNF{"R07", "tpNF", T::tcStr, 1, 1, 1, 1, "Tipo do Documento Fiscal"};
inline constexpr Campo vNF{"R08", "vNF", T::tcDe2, 1, 15, 1, 1, "Valor Total do documento"};
inline constexpr Campo digVal{"R09", "digVal", T::tcStr, 28, 28, 0, 1, "Digest Value do documento"};
inline constexpr Campo dhRecbto{"R10", "dhRecbto", T::tcDatHor, 1, 50, 1, 1, "Data e hora de autorização do documento"};
inline constexpr Campo nProt{"R11", "nProt", T::tcStr, 15, 15, 1, 1, "Número do Protocolo do documento"};
inline constexpr Campo cSitNFe{"R12", "cSitNFe", T::tcStr, 1, 1, 1, 1, "Situação do documento"};
// clang-format on
inline constexpr const Campo* todos[] = {&CNPJ, &CPF,    &xNome,    &IE,    &dhEmi,  &tpNF,
                                         &vNF,  &digVal, &dhRecbto, &nProt, &cSitNFe};
} // namespace resDFe

namespace resEvento {
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo cOrgao{"R22", "cOrgao", T::tcInt, 2, 2, 1, 1, "Código do órgão de recepção do Evento"};
inline constexpr Campo CNPJ{"R23", "CNPJ", T::tcStr, 14, 14, 1, 1, "CNPJ do autor do evento"};
inline constexpr Campo CPF{"R24", "CPF", T::tcStr, 11, 11, 1, 1, "CPF do autor do evento"};
inline constexpr Campo dhEvento{"R26", "dhEvento", T::tcDatHor, 1, 50, 1, 1, "Data e hora do evento"};
inline constexpr Campo tpEvento{"R27", "tpEvento", T::tcStr, 6, 6, 1, 1, "Tipo do Evento"};
inline constexpr Campo nSeqEvento{"R28", "nSeqEvento", T::tcInt, 1, 2, 1, 1, "Sequencial do evento"};
inline constexpr Campo xEvento{"R29", "xEvento", T::tcStr, 5, 60, 1, 1, "Descrição do Evento"};
inline constexpr Campo dhRecbto{"R30", "dhRecbto", T::tcDatHor, 1, 50, 1, 1, "Data e hora de autorização do evento"};
inline constexpr Campo nProt{"R31", "nProt", T::tcStr, 15, 15, 1, 1, "Número do Protocolo do evento"};
// clang-format on
inline constexpr const Campo* todos[] = {&cOrgao,     &CNPJ,    &CPF,      &dhEvento, &tpEvento,
                                         &nSeqEvento, &xEvento, &dhRecbto, &nProt};
} // namespace resEvento

// The rows a distribution reads of a full document (…Proc) to fill its summary, each family's own: the
// identification's emission instant (the date in layouts before it) and kind, the issuer, and the total
// (ide, emit, total/ICMSTot of an NF-e; vPrest of a CT-e). What a family's document lacks stays null.
struct DocumentoDistribuido {
    const Campo* dhEmi = nullptr;
    const Campo* dEmi = nullptr;
    const Campo* tpNF = nullptr;
    const Campo* CNPJ = nullptr;
    const Campo* CPF = nullptr;
    const Campo* xNome = nullptr;
    const Campo* IE = nullptr;
    const Campo* vNF = nullptr;     // under total/ICMSTot
    const Campo* vTPrest = nullptr; // under vPrest
};

} // namespace talvex::dfe::campos
