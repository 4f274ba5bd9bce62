#pragma once

// Fields of the MDF-e event layout, described once for the request writer and the answer reader: the
// request's infEvento, the detail of each sent type and the groups inside it (driver, documents, trips,
// payment), over the rows every family's events share. Where an element carries another id in another group,
// the row is taken with comId.

#include "fiscal/dfe/campos_evento.h"
#include "fiscal/mdfe/campos_rodo.h"

namespace talvex::mdfe::campos::evento {

using talvex::dfe::Campo;
using T = TRUVeTipoCampo;

// The shared rows, the authority's code with one or two digits, and the key. The moment (dhEvento) carries
// its offset in layout 3.00; without it the text is at most 25 characters.
namespace infEvento {
using namespace talvex::dfe::campos::infEventoTransporte;
inline constexpr Campo chMDFe{"HP12", "chMDFe", T::tcStr, 44, 44, 1, 1, "Chave do DFe"};
inline constexpr const Campo* todos[] = {&cOrgao, &tpAmb,    &CNPJ,     &CPF,
                                         &chMDFe, &dhEvento, &tpEvento, &nSeqEvento};
} // namespace infEvento

// Every detail group starts with its description and most carry the manifest's protocol (the shared rows).
namespace detEvento {
using namespace talvex::dfe::campos::detEventoTransporte;
} // namespace detEvento

namespace evCancMDFe {
using namespace talvex::dfe::campos::evCancTransporte;
} // namespace evCancMDFe

namespace evEncMDFe {
// clang-format off
inline constexpr Campo descEvento = detEvento::descEvento;
inline constexpr Campo nProt = detEvento::nProt;
inline constexpr Campo dtEnc{"EP04", "dtEnc", T::tcDat, 10, 10, 1, 1, ""};
inline constexpr Campo cUF{"EP05", "cUF", T::tcInt, 2, 2, 1, 1, ""};
inline constexpr Campo cMun{"EP06", "cMun", T::tcInt, 7, 7, 1, 1, ""};
// Written only for a closing by a third party, and then as "1".
inline constexpr Campo indEncPorTerceiro{"EP07", "indEncPorTerceiro", T::tcStr, 1, 1, 0, 1, ""};
// clang-format on
inline constexpr const Campo* todos[] = {&descEvento, &nProt, &dtEnc, &cUF, &cMun, &indEncPorTerceiro};
} // namespace evEncMDFe

namespace condutor {
inline constexpr Campo xNome{"EP04", "xNome", T::tcStr, 1, 60, 1, 1, ""};
inline constexpr Campo CPF{"EP05", "CPF", T::tcStr, 11, 11, 1, 1, ""};
inline constexpr const Campo* todos[] = {&xNome, &CPF};
} // namespace condutor

namespace evIncCondutorMDFe {
inline constexpr Campo descEvento = detEvento::descEvento;
inline constexpr const Campo* todos[] = {&descEvento};
} // namespace evIncCondutorMDFe

namespace evIncDFeMDFe {
// clang-format off
inline constexpr Campo descEvento = detEvento::descEvento;
inline constexpr Campo nProt = detEvento::nProt;
inline constexpr Campo cMunCarrega{"HP04", "cMunCarrega", T::tcInt, 7, 7, 1, 1, ""};
inline constexpr Campo xMunCarrega{"HP05", "xMunCarrega", T::tcStr, 2, 60, 1, 1, ""};
// clang-format on
inline constexpr const Campo* todos[] = {&descEvento, &nProt, &cMunCarrega, &xMunCarrega};
inline constexpr int limiteDocumentos = 990;
} // namespace evIncDFeMDFe

namespace infDoc {
// clang-format off
inline constexpr Campo cMunDescarga{"HP07", "cMunDescarga", T::tcInt, 7, 7, 1, 1, ""};
inline constexpr Campo xMunDescarga{"HP08", "xMunDescarga", T::tcStr, 2, 60, 1, 1, ""};
inline constexpr Campo chNFe{"HP09", "chNFe", T::tcStr, 44, 44, 1, 1, ""};
// clang-format on
inline constexpr const Campo* todos[] = {&cMunDescarga, &xMunDescarga, &chNFe};
} // namespace infDoc

namespace evPagtoOperMDFe {
inline constexpr Campo descEvento = detEvento::descEvento;
inline constexpr Campo nProt = detEvento::nProt;
inline constexpr const Campo* todos[] = {&descEvento, &nProt};
} // namespace evPagtoOperMDFe

namespace infViagens {
inline constexpr Campo qtdViagens{"EP04", "qtdViagens", T::tcInt, 5, 5, 1, 1, ""};
inline constexpr Campo nroViagem{"EP04", "nroViagem", T::tcInt, 5, 5, 1, 1, ""};
inline constexpr const Campo* todos[] = {&qtdViagens, &nroViagem};
} // namespace infViagens

namespace evConfirmaServMDFe {
inline constexpr Campo descEvento = detEvento::descEvento;
inline constexpr Campo nProt = detEvento::nProt;
inline constexpr const Campo* todos[] = {&descEvento, &nProt};
} // namespace evConfirmaServMDFe

namespace evAlteracaoPagtoServMDFe {
inline constexpr Campo descEvento = detEvento::descEvento;
inline constexpr Campo nProt = detEvento::nProt;
inline constexpr const Campo* todos[] = {&descEvento, &nProt};
} // namespace evAlteracaoPagtoServMDFe

// The payment of the event requests: the rows of the manifest's own payment group under the event's ids; the
// high-performance flag is not part of it.
namespace infPag {
namespace r = talvex::mdfe::campos;
// clang-format off
inline constexpr Campo xNome = r::infPag::xNome.comId("HP07");
inline constexpr Campo idEstrangeiro = r::infPag::idEstrangeiro.comId("HP07");
inline constexpr Campo CNPJ = r::infPag::CNPJ.comId("EP11");
inline constexpr Campo CPF = r::infPag::CPF.comId("EP12");
inline constexpr Campo vContrato = r::infPag::vContrato.comId("HP08");
inline constexpr Campo indPag = r::infPag::indPag.comId("HP09");
inline constexpr Campo vAdiant = r::infPag::vAdiant.comId("HP08");
inline constexpr Campo indAntecipaAdiant = r::infPag::indAntecipaAdiant.comId("HP08");
inline constexpr Campo tpAntecip = r::infPag::tpAntecip.comId("HP08");
// clang-format on
inline constexpr const Campo* todos[] = {
    &xNome, &CPF, &CNPJ, &idEstrangeiro, &vContrato, &indPag, &vAdiant, &indAntecipaAdiant, &tpAntecip};
inline constexpr int limite = 990;
} // namespace infPag

namespace Comp {
namespace r = talvex::mdfe::campos;
inline constexpr Campo tpComp = r::Comp::tpComp.comId("HP07");
inline constexpr Campo vComp = r::Comp::vComp.comId("HP08");
inline constexpr Campo xComp = r::Comp::xComp.comId("HP09");
inline constexpr const Campo* todos[] = {&tpComp, &vComp, &xComp};
} // namespace Comp

namespace infPrazo {
namespace r = talvex::mdfe::campos;
inline constexpr Campo nParcela = r::infPrazo::nParcela.comId("HP07");
inline constexpr Campo dVenc = r::infPrazo::dVenc.comId("HP08");
inline constexpr Campo vParcela = r::infPrazo::vParcela.comId("HP09");
inline constexpr const Campo* todos[] = {&nParcela, &dVenc, &vParcela};
} // namespace infPrazo

namespace infBanc {
namespace r = talvex::mdfe::campos;
inline constexpr Campo codBanco = r::infBanc::codBanco.comId("HP19");
inline constexpr Campo codAgencia = r::infBanc::codAgencia.comId("HP19");
inline constexpr Campo CNPJIPEF = r::infBanc::CNPJIPEF.comId("HP19");
inline constexpr Campo PIX = r::infBanc::PIX.comId("HP19");
inline constexpr const Campo* todos[] = {&codBanco, &codAgencia, &CNPJIPEF, &PIX};
} // namespace infBanc

// The authority's answer for one event.
namespace retEvento {
namespace b = talvex::dfe::campos::retEvento;
using namespace b;
// The answer's rows as its schema has them (the shared rows serve the families with longer codes).
inline constexpr Campo cStat = b::cStat.comTamanho(3, 4);
inline constexpr Campo chMDFe = infEvento::chMDFe.obrigatorio(false);
inline constexpr Campo nSeqEvento = b::nSeqEvento.comTamanho(1, 3);
inline constexpr Campo dhRegEvento = b::dhRegEvento.obrigatorio(false);
inline constexpr Campo nProt = b::nProt.comTamanho(15, 15);
inline constexpr const Campo* todos[] = {&tpAmb,    &verAplic, &cOrgao,     &cStat,       &xMotivo, &chMDFe,
                                         &tpEvento, &xEvento,  &nSeqEvento, &dhRegEvento, &nProt};
} // namespace retEvento

} // namespace talvex::mdfe::campos::evento
