/*
 * Links service layouts and schema members to the names used for them, and gives the QR Code
 * version as text and as a number. LayOutToSchema goes from a layout to a schema member, and
 * SchemaNFeToStr goes from there to a name. SchemaEventoToStr is a separate route for events,
 * naming a schema by its event code. Most tables are indexed by enum position, while the event
 * table is made of explicit pairs.
 */
#include "fiscal/nfe/conversao_nfe.h"

namespace RUVeNFeConversao {

namespace {

// Indexed by TLayOut position, so a new layout in the middle of the enum needs its schema at the
// same place here. Several layouts can share a schema: positions 7, 8 and 9 are all schenvEvento,
// and positions 0 and 12 are both schNfe. The last three entries are schErro.
const TSchemaNFe schemaDoLayOut[] = {
    TSchemaNFe::schNfe,        TSchemaNFe::schconsReciNFe, TSchemaNFe::schcancNFe,
    TSchemaNFe::schInutNFe,    TSchemaNFe::schconsSitNFe,  TSchemaNFe::schconsStatServ,
    TSchemaNFe::schconsCad,    TSchemaNFe::schenvEvento,   TSchemaNFe::schenvEvento,
    TSchemaNFe::schenvEvento,  TSchemaNFe::schconsNFeDest, TSchemaNFe::schdownloadNFe,
    TSchemaNFe::schNfe,        TSchemaNFe::schretEnviNFe,  TSchemaNFe::schadmCscNFCe,
    TSchemaNFe::schdistDFeInt, TSchemaNFe::scheventoEPEC,  TSchemaNFe::schErro,
    TSchemaNFe::schErro,       TSchemaNFe::schErro};
// The 20 entries require LayURLConsultaNFCe to have the value 19. Only the count is checked, not
// which schema stands at which position.
static_assert(std::size(schemaDoLayOut) == std::size_t(TLayOut::LayURLConsultaNFCe) + 1);

// The members' own names, as the schema file names are derived from them.
const char* const nomesSchemaNFe[] = {"schErro",
                                      "schNfe",
                                      "schcancNFe",
                                      "schInutNFe",
                                      "schEnvCCe",
                                      "schEnvEventoCancNFe",
                                      "schEnvConfRecebto",
                                      "schEnvEPEC",
                                      "schconsReciNFe",
                                      "schconsSitNFe",
                                      "schconsStatServ",
                                      "schconsCad",
                                      "schenvEvento",
                                      "schconsNFeDest",
                                      "schdownloadNFe",
                                      "schretEnviNFe",
                                      "schadmCscNFCe",
                                      "schdistDFeInt",
                                      "scheventoEPEC",
                                      "schCancSubst",
                                      "schPedProrrog1",
                                      "schPedProrrog2",
                                      "schCanPedProrrog1",
                                      "schCanPedProrrog2",
                                      "schManifDestConfirmacao",
                                      "schManifDestCiencia",
                                      "schManifDestDesconhecimento",
                                      "schManifDestOperNaoRealizada",
                                      "schCompEntrega",
                                      "schCancCompEntrega",
                                      "schAtorInteressadoNFe",
                                      "schInsucessoEntregaNFe",
                                      "schCancInsucessoEntregaNFe",
                                      "schConcFinanceira",
                                      "schCancConcFinanceira",
                                      "schCancGenerico",
                                      "schPagIntegLibCredPresAdq",
                                      "schImporALCZFM",
                                      "schPerecPerdaRouboFurtoTranspContratFornec",
                                      "schFornecNaoRealizPagAntec",
                                      "schSolicApropCredPres",
                                      "schDestItemConsPessoal",
                                      "schPerecPerdaRouboFurtoTranspContratAqu",
                                      "schAceiteDebitoApuracaoNotaCredito",
                                      "schImobilizacaoItem",
                                      "schSolicApropCredCombustivel",
                                      "schSolicApropCredBensServicos",
                                      "schManifPedTransfCredIBSSucessao",
                                      "schManifPedTransfCredCBSSucessao",
                                      "schAtualizacaoDataPrevisaoEntrega"};
// Fails the build if a schema is added at the end of the enum without its name here. A member
// inserted in the middle also needs its name at the matching place, since this check cannot see a
// shifted list.
static_assert(std::size(nomesSchemaNFe) == std::size_t(TSchemaNFe::schAtualizacaoDataPrevisaoEntrega) + 1);

} // namespace

// schErro has two roles: it is the entry of the last three layouts and also the default handed to
// porMembro. Getting it back therefore does not tell which of the two applied.
TSchemaNFe LayOutToSchema(TLayOut t) {
    return talvex::dfe::porMembro(t, schemaDoLayOut, TSchemaNFe::schErro);
}

// Dropping three characters removes the "sch" that every name in the table starts with, so schNfe
// becomes "Nfe" and schretEnviNFe becomes "retEnviNFe". Letter case after the prefix is kept as
// spelled, so tidying a name in the table would change the result. A name without that prefix
// would lose real characters.
QString SchemaNFeToStr(TSchemaNFe t) {
    return dfe_tables::code(t, nomesSchemaNFe).mid(3);
}

// Gives a different name from SchemaNFeToStr for the same member: schCancSubst is "e110112" here
// and "CancSubst" there.
QString SchemaEventoToStr(TSchemaNFe t) {
    using enum TSchemaNFe;
    // Covers event schemas and has no row for schenvEvento, the member LayOutToSchema gives for
    // three layouts, so a caller must pass the schema of the specific event. Similar names need
    // care: "e110140" is paired with schEnvEPEC, not with scheventoEPEC. The digits are the event
    // codes that StrToTpEventoNFe reads.
    static constexpr talvex::dfe::ParCodigo<TSchemaNFe> esquemas[] = {
        {"e110001", schCancGenerico},
        {"e110110", schEnvCCe},
        {"e110111", schcancNFe},
        {"e110112", schCancSubst},
        {"e110140", schEnvEPEC},
        {"e111500", schPedProrrog1},
        {"e111501", schPedProrrog2},
        {"e111502", schCanPedProrrog1},
        {"e111503", schCanPedProrrog2},
        {"e210200", schManifDestConfirmacao},
        {"e210210", schManifDestCiencia},
        {"e210220", schManifDestDesconhecimento},
        {"e210240", schManifDestOperNaoRealizada},
        {"e110130", schCompEntrega},
        {"e110131", schCancCompEntrega},
        {"e110150", schAtorInteressadoNFe},
        {"e110192", schInsucessoEntregaNFe},
        {"e110193", schCancInsucessoEntregaNFe},
        {"e110750", schConcFinanceira},
        {"e110751", schCancConcFinanceira},
        {"e112110", schPagIntegLibCredPresAdq},
        {"e112120", schImporALCZFM},
        {"e112130", schPerecPerdaRouboFurtoTranspContratFornec},
        {"e112140", schFornecNaoRealizPagAntec},
        {"e211110", schSolicApropCredPres},
        {"e211120", schDestItemConsPessoal},
        {"e211124", schPerecPerdaRouboFurtoTranspContratAqu},
        {"e211128", schAceiteDebitoApuracaoNotaCredito},
        {"e211130", schImobilizacaoItem},
        {"e211140", schSolicApropCredCombustivel},
        {"e211150", schSolicApropCredBensServicos},
        {"e212110", schManifPedTransfCredIBSSucessao},
        {"e212120", schManifPedTransfCredCBSSucessao},
        {"e112150", schAtualizacaoDataPrevisaoEntrega}};
    return talvex::dfe::paraTexto(t, esquemas);
}

// The member's position is the version number, so the enum order and this array must change
// together; no size check guards them here.
QString VersaoQrCodeToStr(TDFeVersaoQrCode t) {
    static constexpr const char* versoes[] = {"0", "1", "2", "3"};
    return dfe_tables::code(t, versoes);
}

// Goes through the text, so the number follows the table: "2" becomes 2 and then 2.0. This needs
// whole-number codes, because toInt would give 0 for a text such as "2.1".
double VersaoQrCodeToDbl(TDFeVersaoQrCode t) {
    return VersaoQrCodeToStr(t).toInt();
}

} // namespace RUVeNFeConversao
