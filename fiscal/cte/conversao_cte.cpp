/*
 * Converts the CT-e family's enumerations to codes, service names and schema names, and reads
 * codes, service names and event codes back. Most conversions hand a table to a shared helper, the
 * position in the table standing for the member, so tables and enumerations must keep the same
 * order. The readers here report an unknown text or number through ok, and their return value
 * means something only when ok is true. Some pairs do not round-trip, because two members share a
 * code or the reader takes just one of two written forms.
 */
#include "fiscal/cte/conversao_cte.h"

#include "fiscal/dfe/code_tables.h"
#include "fiscal/dfe/conversao_legada.h"

namespace RUVeCTeConversao {

namespace {

using dfe_tables::code;
using dfe_tables::readLegacy;

// One code per member, in member order.
constexpr const char* InfManuCompleto[] = {"01", "02", "03", "04", "05", "06", "07", "08",
                                           "09", "10", "11", "12", "13", "14", "15", "99"};
// The six blanks hold the places of imPI965 to imPI970, positions 9 to 14. Without them "99" would
// slide from imOUTRO at position 15 to imPI965.
constexpr const char* InfManuCurto[] = {"1", "2", "3", "4", "5", "6", "7", "8",
                                        "9", "",  "",  "",  "",  "",  "",  "99"};
// The reader of models: moCTeSimp carries 57 too, so it is left out and "57" reads as moCTe.
constexpr const char* ModeloLeitura[] = {"57", "64", "67"};
// The blanks at positions 13 and 14 belong to LayCTeURLQRCode and LayURLConsultaCTe and keep
// "CTeRecepcaoSimp" at 15.
constexpr const char* Servico[] = {"CTeRecepcao",
                                   "CTeRetRecepcao",
                                   "CTeCancelamento",
                                   "CTeInutilizacao",
                                   "CTeConsultaProtocolo",
                                   "CTeStatusServico",
                                   "CTeConsultaCadastro",
                                   "RecepcaoEvento",
                                   "RecepcaoEventoAN",
                                   "CTeDistribuicaoDFe",
                                   "CTeRecepcaoOS",
                                   "CTeRecepcaoSinc",
                                   "CTeRecepcaoGTVe",
                                   "",
                                   "",
                                   "CTeRecepcaoSimp"};
// Each name carries the three letters "sch", which SchemaCTeToStr cuts off; an entry without them
// would lose the start of its real name.
constexpr const char* SchemaNome[] = {"schErro",
                                      "schCTe",
                                      "schCTeOS",
                                      "schGTVe",
                                      "schcancCTe",
                                      "schInutCTe",
                                      "schEventoCTe",
                                      "schCTeSimp",
                                      "schconsReciCTe",
                                      "schconsSitCTe",
                                      "schconsStatServCTe",
                                      "schconsCad",
                                      "schcteModalAereo",
                                      "schcteModalAquaviario",
                                      "schcteModalDutoviario",
                                      "schcteModalFerroviario",
                                      "schcteModalRodoviario",
                                      "schcteMultiModal",
                                      "schevEPECCTe",
                                      "schevCancCTe",
                                      "schevRegMultimodal",
                                      "schevCCeCTe",
                                      "schdistDFeInt",
                                      "schcteModalRodoviarioOS",
                                      "schevPrestDesacordo",
                                      "schevGTV",
                                      "schevCECTe",
                                      "schevCancCECTe",
                                      "schevCancPrestDesacordo",
                                      "schevIECTe",
                                      "schevCancIECTe"};
// These checks compare sizes, not order: two swapped entries still compile and give wrong names.
// Both name the last member, so a member appended to the enumeration must also replace it here.
static_assert(std::size(SchemaNome) == std::size_t(TSchemaCTe::schevCancIECTe) + 1);
static_assert(std::size(Servico) == std::size_t(TLayOutCTe::LayCTeRecepcaoSimp) + 1);
// Compares the two tables with each other, not with TpInfManu, so a new member has to be added to
// both by hand.
static_assert(std::size(InfManuCompleto) == std::size(InfManuCurto));

} // namespace

QString TpInfManuToStrCompleto(TpInfManu t) {
    return code(t, InfManuCompleto);
}
QString TpInfManuToStr(TpInfManu t) {
    return code(t, InfManuCurto);
}
// "01" reads as imCEEAV, but the "1" that TpInfManuToStr writes for it is refused. "99" is the
// same in both forms and reads back as imOUTRO from either.
TpInfManu StrToTpInfManu(bool& ok, const QString& s) {
    return readLegacy<TpInfManu>(ok, s, InfManuCompleto);
}

// Reports a bad code through ok, where the strict reader of the same type raises.
TCTeModeloNF StrToTpModeloNF(bool& ok, const QString& s) {
    return readLegacy<TCTeModeloNF>(ok, s, tabelas_conversao::TCTeModeloNFCodigos);
}

TVersaoCTe DblToVersaoCTe(bool& ok, double d) {
    ok = true;
    // Plain equality is enough because 2, 3 and 4 are exact in a double; 3.1 or a NaN matches none
    // and falls through to the failure below.
    if (d == 2.0)
        return TVersaoCTe::ve200;
    if (d == 3.0)
        return TVersaoCTe::ve300;
    if (d == 4.0)
        return TVersaoCTe::ve400;
    // The ve200 returned here is also the valid answer for 2.0, so a caller must look at ok to
    // tell them apart.
    ok = false;
    return TVersaoCTe::ve200;
}
QString ModeloCTeToStr(TModeloCTe t) {
    static constexpr const char* modelos[] = {"57", "64", "67", "57"};
    return code(t, modelos);
}
// A moCTeSimp written as "57" comes back as moCTe, so the simplified kind has to be told by other
// means.
TModeloCTe StrToModeloCTe(bool& ok, const QString& s) {
    return readLegacy<TModeloCTe>(ok, s, ModeloLeitura);
}
// Gives all four kinds distinct names, unlike ModeloCTeToStr; the settings use them as folder
// names.
QString ModeloCTeToPrefixo(TModeloCTe t) {
    static constexpr const char* prefixos[] = {"CTe", "GTVe", "CTeOS", "CTeSimp"};
    return code(t, prefixos);
}

QString LayOutCTeToServico(TLayOutCTe t) {
    return code(t, Servico);
}
TLayOutCTe ServicoToLayOutCTe(bool& ok, const QString& s) {
    // The empty names of the two layouts without a service are no service name.
    const TLayOutCTe t = readLegacy<TLayOutCTe>(ok, s, Servico);
    // An empty text would otherwise match the blank at position 13 and pass as LayCTeURLQRCode.
    // The test also covers a null QString.
    if (ok && s.isEmpty()) {
        ok = false;
        return TLayOutCTe::LayCTeRecepcao;
    }
    return t;
}
TSchemaCTe LayOutCTeToSchema(TLayOutCTe t) {
    using enum TSchemaCTe;
    // Indexed by layout. LayCTeRecepcao and LayCTeRecepcaoSinc share schCTe and the two event
    // layouts share schEventoCTe, so a schema does not lead back to one layout. The two URL
    // layouts have no schema and give schErro.
    static constexpr TSchemaCTe schemas[] = {
        schCTe,     schconsReciCTe, schcancCTe,   schInutCTe,    schconsSitCTe, schconsStatServCTe,
        schconsCad, schEventoCTe,   schEventoCTe, schdistDFeInt, schCTeOS,      schCTe,
        schGTVe,    schErro,        schErro,      schCTeSimp};
    static_assert(std::size(schemas) == std::size_t(TLayOutCTe::LayCTeRecepcaoSimp) + 1);
    return talvex::dfe::porMembro(t, schemas, schErro);
}
QString SchemaCTeToStr(TSchemaCTe t) {
    // Drops "sch": schcteModalAereo becomes "cteModalAereo".
    return code(t, SchemaNome).mid(3);
}

namespace {
// Pairs by position with tiposEvento(): "110111" at position 2 meets teCancelamento at position 2.
// A new event needs an entry at the same place in both lists.
const QStringList& codigosEvento() {
    // Built on the first call. The header registers StrToTpEventoCTe during static initialisation,
    // so the list must be ready whenever the reader is first called, whatever the order of
    // initialisation.
    static const QStringList l = {"-99999", "110110", "110111", "110113", "110160",
                                  "110170", "110180", "110181", "610110", "310610",
                                  "310611", "610111", "110190", "110191", "510630"};
    return l;
}
const std::vector<int>& tiposEvento() {
    using E = TRUVeTipoEvento;
    static const std::vector<int> v = {int(E::teNaoMapeado),          int(E::teCCe),
                                       int(E::teCancelamento),        int(E::teEPEC),
                                       int(E::teMultiModal),          int(E::teGTV),
                                       int(E::teComprEntrega),        int(E::teCancComprEntrega),
                                       int(E::tePrestDesacordo),      int(E::teMDFeAutorizado2),
                                       int(E::teMDFeCancelado2),      int(E::teCancPrestDesacordo),
                                       int(E::teInsucessoEntregaCTe), int(E::teCancInsucessoEntregaCTe),
                                       int(E::teRegistroPassagemMDFe)};
    return v;
}
} // namespace

// The signature must stay as it is, since the header passes this function's address to the frame's
// event registry under "CTe".
TRUVeTipoEvento StrToTpEventoCTe(bool& ok, const QString& s) {
    return static_cast<TRUVeTipoEvento>(
        RUVeDFeConversao::StrToEnumerado(ok, s, codigosEvento(), tiposEvento()));
}

} // namespace RUVeCTeConversao
