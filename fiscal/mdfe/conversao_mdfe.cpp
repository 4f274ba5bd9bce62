/*
 * Converts between the MDF-e enumerations and the codes, schema names and layout numbers used
 * outside the program. Most of the work is table lookup: some tables pair a text with a member,
 * others are indexed by the member's position and must follow the order of the enumeration. Values
 * with no match fall back to a fixed member, and the functions that read outside values report
 * this through ok.
 */
#include "fiscal/mdfe/conversao_mdfe.h"

#include "fiscal/dfe/conversao_legada.h"

#include <cmath>
#include <cstddef>

namespace RUVeMDFeConversao {

namespace {

using Ev = TRUVeTipoEvento;
// Keep teNaoMapeado first: a text that is no code gives the first entry, with ok telling the two
// cases apart.
constexpr talvex::dfe::ParCodigo<Ev> kEventos[] = {
    {"-99999", Ev::teNaoMapeado},        {"110111", Ev::teCancelamento},
    {"110112", Ev::teEncerramento},      {"110114", Ev::teInclusaoCondutor},
    {"110115", Ev::teInclusaoDFe},       {"110116", Ev::tePagamentoOperacao},
    {"310112", Ev::teEncerramentoFisco}, {"510620", Ev::teRegistroPassagemBRId},
    {"110117", Ev::teConfirmaServMDFe},  {"110118", Ev::teAlteracaoPagtoServMDFe}};

// Indexed by TSchemaMDFe, so the names stand in the order of its members.
constexpr const char* kNomesSchema[] = {"Erro",
                                        "MDFe",
                                        "EventoMDFe",
                                        "consReciMDFe",
                                        "consSitMDFe",
                                        "consStatServMDFe",
                                        "mdfeModalAereo",
                                        "mdfeModalAquaviario",
                                        "mdfeModalFerroviario",
                                        "mdfeModalRodoviario",
                                        "evCancMDFe",
                                        "evEncMDFe",
                                        "evIncCondutorMDFe",
                                        "distDFeInt",
                                        "consMDFeNaoEnc",
                                        "evInclusaoDFeMDFe",
                                        "evPagtoOperMDFe",
                                        "evConfirmaServMDFe",
                                        "evAlteracaoPagtoServMDFe"};
// Catches a missing or extra name when compiled, but not two names that changed places.
static_assert(std::size(kNomesSchema) == std::size_t(TSchemaMDFe::schevAlteracaoPagtoServMDFe) + 1);

} // namespace

QString RspSegMDFeToStrText(TRspSegMDFe t) {
    return t == TRspSegMDFe::rsEmitente ? QStringLiteral("EMITENTE") : QStringLiteral("TOMADOR SERVICO");
}

TVersaoMDFe DblToVersaoMDFe(bool& ok, double d) {
    // Compared as whole hundredths, so 3.0 read from a text as 2.9999999 still names the layout.
    const long long centesimos = std::llround(d * 100);
    // For example, 2.9999999 rounds to 300 and gives ve300, while 2.0 gives 200, so ok is false
    // and ve100 comes back.
    ok = centesimos == 100 || centesimos == 300;
    return centesimos == 300 ? TVersaoMDFe::ve300 : TVersaoMDFe::ve100;
}

TSchemaMDFe LayOutMDFeToSchema(TLayOutMDFe t) {
    using enum TSchemaMDFe;
    // Indexed by TLayOutMDFe. Both reception services, with and without Sinc, use schMDFe, and the
    // two URL members have no schema, hence schErro.
    static constexpr TSchemaMDFe schemas[] = {schMDFe,        schconsReciMDFe,
                                              schconsSitMDFe, schconsStatServMDFe,
                                              schEventoMDFe,  schconsMDFeNaoEnc,
                                              schdistDFeInt,  schMDFe,
                                              schErro,        schErro};
    static_assert(std::size(schemas) == std::size_t(TLayOutMDFe::LayURLConsultaMDFe) + 1);
    return talvex::dfe::porMembro(t, schemas, schErro);
}

QString SchemaMDFeToStr(TSchemaMDFe t) {
    return dfe_tables::code(t, kNomesSchema);
}

TRUVeTipoEvento StrToTpEventoMDFe(bool& ok, const QString& s) {
    return talvex::dfe::deTexto(ok, s, kEventos);
}

} // namespace RUVeMDFeConversao
