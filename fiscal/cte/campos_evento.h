#pragma once

// Fields of the CT-e event layout, described once for the request writer and the answer reader: the
// request's infEvento, the detail group of every type the program sends, the groups inside them (corrections,
// guides with their cash kinds and parties, delivered NF-e), the authority's own events read back, and the
// answer's infEvento. Where one element carries another id in another group, the row is taken with comId.

#include "fiscal/dfe/campos_evento.h"

namespace talvex::cte::campos::evento {

using talvex::dfe::Campo;
using T = TRUVeTipoCampo;

// The shared rows, the authority's code with one or two digits, and the key.
namespace infEvento {
using namespace talvex::dfe::campos::infEventoTransporte;
inline constexpr Campo chCTe = talvex::dfe::campos::chave::CTe.comId("HP12").comDescricao("Chave do DFe");
inline constexpr const Campo* todos[] = {&cOrgao, &tpAmb,    &CNPJ,     &CPF,
                                         &chCTe,  &dhEvento, &tpEvento, &nSeqEvento};
} // namespace infEvento

// Every detail group opens with the type's description (the shared rows); the two with the older numbering
// keep HP19.
namespace detEvento {
using namespace talvex::dfe::campos::detEventoTransporte;
// clang-format off
// The delivery proof's and failure's date-times carry their offset: exactly 25 characters.
inline constexpr Campo dataHora{"", "", T::tcStr, 25, 25, 1, 1, "Data de emissão"};
// clang-format on
} // namespace detEvento

namespace evCCeCTe {
// clang-format off
inline constexpr Campo descEvento = detEvento::descEvento.comId("HP19");
inline constexpr Campo xCondUso{"HP20a", "xCondUso", T::tcStr, 1, 5000, 1, 1, ""};
// More corrections are written all the same, with an alert.
inline constexpr int limiteCorrecoes = 990;
// clang-format on
inline constexpr const Campo* todos[] = {&descEvento, &xCondUso};
} // namespace evCCeCTe

namespace infCorrecao {
// clang-format off
inline constexpr Campo grupoAlterado{"EP04", "grupoAlterado", T::tcStr, 1, 20, 1, 1, ""};
inline constexpr Campo campoAlterado{"EP05", "campoAlterado", T::tcStr, 1, 20, 1, 1, ""};
inline constexpr Campo valorAlterado{"EP06", "valorAlterado", T::tcStr, 1, 500, 1, 1, ""};
inline constexpr Campo nroItemAlterado{"EP07", "nroItemAlterado", T::tcInt, 2, 2, 0, 1, ""};
// clang-format on
inline constexpr const Campo* todos[] = {&grupoAlterado, &campoAlterado, &valorAlterado, &nroItemAlterado};
} // namespace infCorrecao

namespace evCancCTe {
using namespace talvex::dfe::campos::evCancTransporte;
} // namespace evCancCTe

namespace evEPECCTe {
// clang-format off
inline constexpr Campo descEvento = detEvento::descEvento;
inline constexpr Campo xJust = detEvento::xJust;
inline constexpr Campo vICMS{"EP05", "vICMS", T::tcDe2, 1, 15, 1, 1, "Valor do ICMS"};
inline constexpr Campo vICMSST{"EP05", "vICMSST", T::tcDe2, 1, 15, 1, 1, "Valor do ICMS"};
inline constexpr Campo vTPrest{"EP06", "vTPrest", T::tcDe2, 1, 15, 1, 1, "Valor total da prestação do serviço"};
inline constexpr Campo vCarga{"EP07", "vCarga", T::tcDe2, 1, 15, 1, 1, "Valor total da mercadoria"};
inline constexpr Campo modal{"EP14", "modal", T::tcStr, 2, 2, 1, 1, "Tipo de Modal"};
inline constexpr Campo UFIni{"EP15", "UFIni", T::tcStr, 2, 2, 1, 1, "Sigla da UF"};
inline constexpr Campo UFFim{"EP16", "UFFim", T::tcStr, 2, 2, 1, 1, "Sigla da UF"};
// Layouts 3.00 and 4.00 only; always a normal CT-e.
inline constexpr Campo tpCTe{"EP17", "tpCTe", T::tcStr, 1, 1, 1, 1, "Tipo do Conhecimento"};
inline constexpr Campo dhEmi = detEvento::dataHora.comId("EP18").comTag("dhEmi");
// clang-format on
inline constexpr const Campo* todos[] = {&descEvento, &xJust, &vICMS, &vICMSST, &vTPrest, &vCarga,
                                         &modal,      &UFIni, &UFFim, &tpCTe,   &dhEmi};
} // namespace evEPECCTe

// The EPEC's taker (toma4; toma04 in layout 2.00).
namespace toma4 {
// clang-format off
inline constexpr Campo toma{"EP09", "toma", T::tcStr, 1, 1, 1, 1, "Tomador do Serviço"};
inline constexpr Campo UF{"EP10", "UF", T::tcStr, 2, 2, 1, 1, "Sigla da UF"};
inline constexpr Campo CNPJ{"EP11", "CNPJ", T::tcStr, 14, 14, 1, 1, "CNPJ"};
inline constexpr Campo CPF{"EP12", "CPF", T::tcStr, 11, 11, 1, 1, "CPF"};
// Written only when given: digits, or "ISENTO".
inline constexpr Campo IE{"EP13", "IE", T::tcStr, 0, 14, 0, 1, "Inscrição Estadual"};
// clang-format on
inline constexpr const Campo* todos[] = {&toma, &UF, &CNPJ, &CPF, &IE};
} // namespace toma4

namespace evRegMultimodal {
// clang-format off
inline constexpr Campo descEvento = detEvento::descEvento.comId("HP19");
inline constexpr Campo xRegistro{"EP03", "xRegistro", T::tcStr, 15, 1000, 1, 1, ""};
inline constexpr Campo nDoc{"EP04", "nDoc", T::tcStr, 1, 43, 0, 1, ""};
// clang-format on
inline constexpr const Campo* todos[] = {&descEvento, &xRegistro, &nDoc};
} // namespace evRegMultimodal

namespace evPrestDesacordo {
// clang-format off
inline constexpr Campo descEvento = detEvento::descEvento;
// Always "1": the taker disagrees.
inline constexpr Campo indDesacordoOper{"EP03", "indDesacordoOper", T::tcStr, 1, 1, 1, 1, ""};
inline constexpr Campo xObs{"EP04", "xObs", T::tcStr, 15, 255, 1, 1, ""};
// clang-format on
inline constexpr const Campo* todos[] = {&descEvento, &indDesacordoOper, &xObs};
} // namespace evPrestDesacordo

namespace evCancPrestDesacordo {
// clang-format off
inline constexpr Campo descEvento = detEvento::descEvento;
inline constexpr Campo nProtEvPrestDes{"EP03", "nProtEvPrestDes", T::tcStr, 1, 15, 1, 1, ""};
// clang-format on
inline constexpr const Campo* todos[] = {&descEvento, &nProtEvPrestDes};
} // namespace evCancPrestDesacordo

namespace evGTV {
inline constexpr Campo descEvento = detEvento::descEvento;
inline constexpr int limiteGuias = 990;
inline constexpr const Campo* todos[] = {&descEvento};
} // namespace evGTV

namespace infGTV {
// clang-format off
inline constexpr Campo nDoc{"EP04", "nDoc", T::tcStr, 20, 20, 1, 1, ""};
inline constexpr Campo id{"EP05", "id", T::tcStr, 20, 20, 1, 1, ""};
inline constexpr Campo serie{"EP06", "serie", T::tcStr, 3, 3, 0, 1, ""};
inline constexpr Campo subserie{"EP07", "subserie", T::tcStr, 3, 3, 0, 1, ""};
inline constexpr Campo dEmi{"EP08", "dEmi", T::tcDat, 10, 10, 1, 1, ""};
inline constexpr Campo nDV{"EP09", "nDV", T::tcInt, 1, 1, 1, 1, ""};
inline constexpr Campo qCarga{"EP10", "qCarga", T::tcDe4, 1, 15, 1, 1, ""};
inline constexpr Campo placa{"EP26", "placa", T::tcStr, 7, 7, 0, 1, ""};
inline constexpr Campo UF{"EP27", "UF", T::tcStr, 2, 2, 0, 1, ""};
inline constexpr Campo RNTRC{"EP28", "RNTRC", T::tcStr, 6, 8, 0, 1, ""};
// clang-format on
inline constexpr const Campo* todos[] = {&nDoc, &id,     &serie, &subserie, &dEmi,
                                         &nDV,  &qCarga, &placa, &UF,       &RNTRC};
} // namespace infGTV

namespace infEspecie {
// clang-format off
inline constexpr Campo tpEspecie{"EP12", "tpEspecie", T::tcStr, 1, 1, 1, 1, ""};
inline constexpr Campo vEspecie{"EP13", "vEspecie", T::tcDe2, 1, 15, 0, 1, ""};
// clang-format on
inline constexpr const Campo* todos[] = {&tpEspecie, &vEspecie};
} // namespace infEspecie

// The guide's sender; the recipient takes the same rows under its own ids.
namespace rem {
// clang-format off
inline constexpr Campo CNPJ{"EP15", "CNPJ", T::tcStr, 14, 14, 1, 1, "CNPJ"};
inline constexpr Campo CPF{"EP16", "CPF", T::tcStr, 11, 11, 1, 1, "CPF"};
inline constexpr Campo IE = toma4::IE.comId("EP17");
inline constexpr Campo UF{"EP18", "UF", T::tcStr, 2, 2, 1, 1, ""};
inline constexpr Campo xNome{"EP19", "xNome", T::tcStr, 2, 60, 1, 1, ""};
// clang-format on
inline constexpr const Campo* todos[] = {&CNPJ, &CPF, &IE, &UF, &xNome};
} // namespace rem

namespace dest {
inline constexpr Campo CNPJ = rem::CNPJ.comId("EP21");
inline constexpr Campo CPF = rem::CPF.comId("EP22");
inline constexpr Campo IE = rem::IE.comId("EP23");
inline constexpr Campo UF = rem::UF.comId("EP24");
inline constexpr Campo xNome = rem::xNome.comId("EP25");
inline constexpr const Campo* todos[] = {&CNPJ, &CPF, &IE, &UF, &xNome};
} // namespace dest

namespace evCECTe {
// clang-format off
inline constexpr Campo descEvento = detEvento::descEvento;
inline constexpr Campo nProt = detEvento::nProt;
inline constexpr Campo dhEntrega = detEvento::dataHora.comId("EP05").comTag("dhEntrega");
inline constexpr Campo nDoc{"EP04", "nDoc", T::tcStr, 2, 20, 1, 1, ""};
inline constexpr Campo xNome{"EP06", "xNome", T::tcStr, 2, 60, 1, 1, ""};
inline constexpr Campo latitude{"EP07", "latitude", T::tcDe6, 1, 10, 0, 1, ""};
inline constexpr Campo longitude{"EP08", "longitude", T::tcDe6, 1, 11, 0, 1, ""};
// 20 bytes of SHA-1 in Base64: 28 characters.
inline constexpr Campo hashEntrega{"EP09", "hashEntrega", T::tcStr, 28, 28, 1, 1, ""};
inline constexpr Campo dhHashEntrega = detEvento::dataHora.comId("EP10").comTag("dhHashEntrega");
inline constexpr int limiteEntregas = 2000;
// clang-format on
inline constexpr const Campo* todos[] = {&descEvento, &nProt,     &dhEntrega,   &nDoc,         &xNome,
                                         &latitude,   &longitude, &hashEntrega, &dhHashEntrega};
} // namespace evCECTe

namespace infEntrega {
inline constexpr Campo chNFe{"EP12", "chNFe", T::tcStr, 44, 44, 1, 1, ""};
inline constexpr const Campo* todos[] = {&chNFe};
} // namespace infEntrega

namespace evCancCECTe {
// clang-format off
inline constexpr Campo descEvento = detEvento::descEvento.comId("IP02");
inline constexpr Campo nProt = detEvento::nProt.comId("IP03");
inline constexpr Campo nProtCE{"IP04", "nProtCE", T::tcStr, 15, 15, 1, 1, ""};
// clang-format on
inline constexpr const Campo* todos[] = {&descEvento, &nProt, &nProtCE};
} // namespace evCancCECTe

namespace evIECTe {
// clang-format off
inline constexpr Campo descEvento = detEvento::descEvento;
inline constexpr Campo nProt = detEvento::nProt;
inline constexpr Campo dhTentativaEntrega = detEvento::dataHora.comId("EP05").comTag("dhTentativaEntrega");
inline constexpr Campo nTentativa{"EP04", "nTentativa", T::tcInt, 3, 3, 0, 1, ""};
inline constexpr Campo tpMotivo{"EP06", "tpMotivo", T::tcStr, 1, 1, 1, 1, ""};
// Written only for the reason "other".
inline constexpr Campo xJustMotivo{"EP07", "xJustMotivo", T::tcStr, 25, 250, 0, 1, ""};
inline constexpr Campo latitude = evCECTe::latitude.comId("EP08");
inline constexpr Campo longitude = evCECTe::longitude.comId("EP09");
inline constexpr Campo hashTentativaEntrega{"EP10", "hashTentativaEntrega", T::tcStr, 28, 28, 1, 1, ""};
inline constexpr Campo dhHashTentativaEntrega =
    detEvento::dataHora.comId("EP11").comTag("dhHashTentativaEntrega").obrigatorio(false).comDescricao("");
// clang-format on
inline constexpr const Campo* todos[] = {
    &descEvento,  &nProt,    &dhTentativaEntrega, &nTentativa,           &tpMotivo,
    &xJustMotivo, &latitude, &longitude,          &hashTentativaEntrega, &dhHashTentativaEntrega};
} // namespace evIECTe

namespace evCancIECTe {
// clang-format off
inline constexpr Campo descEvento = evCancCECTe::descEvento;
inline constexpr Campo nProt = evCancCECTe::nProt;
inline constexpr Campo nProtIE{"IP04", "nProtIE", T::tcStr, 15, 15, 1, 1, ""};
// clang-format on
inline constexpr const Campo* todos[] = {&descEvento, &nProt, &nProtIE};
} // namespace evCancIECTe

// Events the authority registers on the CT-e, read only: an MDF-e authorised with it, with that MDF-e's
// issuer, and the passage of an MDF-e through a checkpoint.
namespace evCTeAutorizadoMDFe {
// clang-format off
inline constexpr Campo chMDFe{"#1", "chMDFe", T::tcStr, 44, 44, 1, 1, "Chave do MDF-e"};
inline constexpr Campo modal{"#2", "modal", T::tcStr, 1, 2, 1, 1, "Modal do MDF-e"};
inline constexpr Campo dhEmi{"#3", "dhEmi", T::tcStr, 25, 25, 1, 1, "Data e hora de emissão do MDF-e"};
inline constexpr Campo nProt{"#4", "nProt", T::tcStr, 15, 15, 1, 1, "Protocolo do MDF-e"};
inline constexpr Campo dhRecbto{"#5", "dhRecbto", T::tcStr, 25, 25, 1, 1, "Data e hora de autorização"};
// clang-format on
inline constexpr const Campo* todos[] = {&chMDFe, &modal, &dhEmi, &nProt, &dhRecbto};
} // namespace evCTeAutorizadoMDFe

namespace evCTeRegPassagemAutoMDFe {
// clang-format off
inline constexpr Campo cUFTransito{"#1", "cUFTransito", T::tcInt, 2, 2, 1, 1, ""};
inline constexpr Campo cUnidFiscal{"#2", "cUnidFiscal", T::tcInt, 1, 9, 1, 1, ""};
inline constexpr Campo xUnidFiscal{"#3", "xUnidFiscal", T::tcStr, 1, 60, 1, 1, ""};
inline constexpr Campo dhPass{"#4", "dhPass", T::tcStr, 25, 25, 1, 1, ""};
inline constexpr Campo CPFFunc{"#5", "CPFFunc", T::tcStr, 11, 11, 1, 1, ""};
inline constexpr Campo xFunc{"#6", "xFunc", T::tcStr, 1, 60, 1, 1, ""};
inline constexpr Campo tpTransm{"#7", "tpTransm", T::tcStr, 1, 1, 1, 1, ""};
inline constexpr Campo tpSentido{"#8", "tpSentido", T::tcStr, 1, 1, 1, 1, ""};
inline constexpr Campo placa{"#9", "placa", T::tcStr, 7, 7, 1, 1, ""};
inline constexpr Campo chMDFe = evCTeAutorizadoMDFe::chMDFe.comId("#10");
inline constexpr Campo SegCodBarras{"#11", "SegCodBarras", T::tcStr, 1, 60, 0, 1, ""};
// clang-format on
} // namespace evCTeRegPassagemAutoMDFe

// The authority's answer for one event, over the rows every family shares.
namespace retEvento {
using namespace talvex::dfe::campos::retEvento;
inline constexpr Campo chCTe = talvex::dfe::campos::chave::CTe.comId("HR14").obrigatorio(false);
inline constexpr const Campo* todos[] = {&tpAmb,    &verAplic, &cOrgao,     &cStat,    &xMotivo,     &chCTe,
                                         &tpEvento, &xEvento,  &nSeqEvento, &CNPJDest, &dhRegEvento, &nProt};
} // namespace retEvento

} // namespace talvex::cte::campos::evento
