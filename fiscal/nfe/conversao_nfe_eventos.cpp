/*
 * Turns the event code text of an NF-e into the TRUVeTipoEvento member that stands for it. The
 * whole mapping sits in one compile-time table of code and member pairs, and the public function
 * hands that table to the shared deTexto lookup together with the caller's text and ok flag. No
 * state is kept between calls. SchemaEventoToStr covers the schema side of many of the same
 * events, with names made of these codes and an "e" in front, so the two tables have to agree on
 * what a code means.
 */
#include "fiscal/dfe/conversao_legada.h"
#include "fiscal/nfe/conversao_nfe.h"

namespace RUVeNFeConversao {

namespace {

// The event codes an NF-e can carry. Codes shared with other document models ("110112" is also an MDF-e
// closing) read here as the NF-e's own event.
using E = TRUVeTipoEvento;
// Each row names both its code and its member, so nothing rests on the position of a row: "110180"
// comes after "990910". Every code and every member appears once; a repeated code would leave two
// candidates for the same text. A new event needs a row here, and another in SchemaEventoToStr if
// it has a schema of its own: "110192" is teInsucessoEntregaNFe here, and "e110192" belongs to
// schInsucessoEntregaNFe there. Some codes, such as "610600" and "990900", have no schema row.
constexpr talvex::dfe::ParCodigo<E> eventosNFe[] = {{"-99999", E::teNaoMapeado},
                                                    {"110110", E::teCCe},
                                                    {"110111", E::teCancelamento},
                                                    {"110112", E::teCancSubst},
                                                    {"110140", E::teEPECNFe},
                                                    {"111500", E::tePedProrrog1},
                                                    {"111501", E::tePedProrrog2},
                                                    {"111502", E::teCanPedProrrog1},
                                                    {"111503", E::teCanPedProrrog2},
                                                    {"210200", E::teManifDestConfirmacao},
                                                    {"210210", E::teManifDestCiencia},
                                                    {"210220", E::teManifDestDesconhecimento},
                                                    {"210240", E::teManifDestOperNaoRealizada},
                                                    {"610600", E::teRegistroCTe},
                                                    {"610614", E::teMDFeAutorizadoComCTe},
                                                    {"790700", E::teAverbacaoExportacao},
                                                    {"990900", E::teVistoriaSuframa},
                                                    {"990910", E::teConfInternalizacao},
                                                    {"110180", E::teComprEntrega},
                                                    {"610554", E::teRegPasAutMDFeComCte},
                                                    {"610510", E::teRegPasNfeProMDFe},
                                                    {"610615", E::teCancelamentoMDFeAutComCTe},
                                                    {"610610", E::teMDFeAutorizado},
                                                    {"110130", E::teComprEntregaNFe},
                                                    {"110131", E::teCancComprEntregaNFe},
                                                    {"110150", E::teAtorInteressadoNFe},
                                                    {"610130", E::teComprEntregaCTe},
                                                    {"610131", E::teCancComprEntregaCTe},
                                                    {"610601", E::teCTeCancelado},
                                                    {"110192", E::teInsucessoEntregaNFe},
                                                    {"110193", E::teCancInsucessoEntregaNFe},
                                                    {"610514", E::teRegPasNfeProMDFeCte},
                                                    {"610500", E::teRegistroPassagemNFe},
                                                    {"110750", E::teConcFinanceira},
                                                    {"110751", E::teCancConcFinanceira},
                                                    {"510630", E::teRegistroPassagemMDFe},
                                                    {"110001", E::teCancGenerico},
                                                    {"112110", E::tePagIntegLibCredPresAdq},
                                                    {"112120", E::teImporALCZFM},
                                                    {"112130", E::tePerecPerdaRouboFurtoTranspContratFornec},
                                                    {"112140", E::teFornecNaoRealizPagAntec},
                                                    {"211110", E::teSolicApropCredPres},
                                                    {"211120", E::teDestItemConsPessoal},
                                                    {"211124", E::tePerecPerdaRouboFurtoTranspContratAqu},
                                                    {"211128", E::teAceiteDebitoApuracaoNotaCredito},
                                                    {"211130", E::teImobilizacaoItem},
                                                    {"211140", E::teSolicApropCredCombustivel},
                                                    {"211150", E::teSolicApropCredBensServicos},
                                                    {"212110", E::teManifPedTransfCredIBSSucessao},
                                                    {"212120", E::teManifPedTransfCredCBSSucessao},
                                                    {"112150", E::teAtualizacaoDataPrevisaoEntrega}};

} // namespace

// The member and ok come out of the same lookup and have to be read together. Getting teNaoMapeado
// does not by itself prove that the text was unknown, because it is a listed member with the code
// "-99999". As examples, "110110" stands for teCCe and "210210" for teManifDestCiencia.
TRUVeTipoEvento StrToTpEventoNFe(bool& ok, const QString& s) {
    return talvex::dfe::deTexto(ok, s, eventosNFe);
}

} // namespace RUVeNFeConversao
