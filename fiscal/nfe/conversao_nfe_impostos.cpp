/*
 * Converts the tax enums of an NF-e item to their XML codes and back. Most types have one list of
 * code and member pairs, built by a small function and handed to both escrever and ler, so that
 * writing and reading cannot drift apart. TTpCredPresIBSZFM works differently: its codes sit in a
 * plain array indexed by the member's position. The lists are built on first use and then stay
 * unchanged, so the converters can be called in any order.
 */
#include "fiscal/nfe/conversao_nfe.h"
#include "fiscal/nfe/tabelas_nfe.h"

namespace RUVeNFeConversao {

using namespace tabelas;

namespace {

// The reference stays valid after the return because the list is a static local, built once on the
// first call; C++ makes that first construction thread-safe. The other list functions below follow
// the same pattern.
const ListaCodigos& listaDeterminacaoBaseIcms() {
    using E = TDFeDeterminacaoBaseIcms;
    // dbiNenhum is a real member of the enum, whereas the ST list below has to fall back on a
    // marker for the same case.
    static const ListaCodigos l = lista<E>({{"0", E::dbiMargemValorAgregado},
                                            {"1", E::dbiPauta},
                                            {"2", E::dbiPrecoTabelado},
                                            {"3", E::dbiValorOperacao},
                                            {"", E::dbiNenhum}});
    return l;
}

// An absent modBCST reads as the marker 255, not as a member.
const ListaCodigos& listaDeterminacaoBaseIcmsST() {
    using E = TDFeDeterminacaoBaseIcmsST;
    static const ListaCodigos l = lista<E>({{"0", E::dbisPrecoTabelado},
                                            {"1", E::dbisListaNegativa},
                                            {"2", E::dbisListaPositiva},
                                            {"3", E::dbisListaNeutra},
                                            {"4", E::dbisMargemValorAgregado},
                                            {"5", E::dbisPauta},
                                            {"6", E::dbisValordaOperacao},
                                            {"", valorNaoInformado<E>()}});
    return l;
}

// The last row uses the marker from valorNaoInformado, which is not a named member, so a switch
// over the named reasons does not cover it.
const ListaCodigos& listaMotivoDesoneracaoICMS() {
    using E = TDFeMotivoDesoneracaoICMS;
    // The codes have gaps, running from "12" to "16" and then to "90", so a member's position
    // cannot give its code and each pair is spelled out.
    static const ListaCodigos l = lista<E>({{"1", E::mdiTaxi},
                                            {"2", E::mdiDeficienteFisico},
                                            {"3", E::mdiProdutorAgropecuario},
                                            {"4", E::mdiFrotistaLocadora},
                                            {"5", E::mdiDiplomaticoConsular},
                                            {"6", E::mdiAmazoniaLivreComercio},
                                            {"7", E::mdiSuframa},
                                            {"8", E::mdiVendaOrgaosPublicos},
                                            {"9", E::mdiOutros},
                                            {"10", E::mdiDeficienteCondutor},
                                            {"11", E::mdiDeficienteNaoCondutor},
                                            {"12", E::mdiOrgaoFomento},
                                            {"16", E::mdiOlimpiadaRio2016},
                                            {"90", E::mdiSolicitadoFisco},
                                            {"", valorNaoInformado<E>()}});
    return l;
}

// There is no row for an absent value here, unlike in the two base lists and the exemption
// reasons. Just "1" and "9" are known.
const ListaCodigos& listaMotRedAdRem() {
    using E = TmotRedAdRem;
    static const ListaCodigos l = lista<E>({{"1", E::motTranspColetivo}, {"9", E::motOutros}});
    return l;
}

const ListaCodigos& listaCstIpi() {
    using E = TDFeCstIpi;
    // Codes are two-character text, and the leading zero is part of them: ipi01 is "01", not "1".
    // The rows are not in numeric order, "99" coming before "01", which does no harm as each row
    // names its own member.
    static const ListaCodigos l = lista<E>({{"00", E::ipi00},
                                            {"49", E::ipi49},
                                            {"50", E::ipi50},
                                            {"99", E::ipi99},
                                            {"01", E::ipi01},
                                            {"02", E::ipi02},
                                            {"03", E::ipi03},
                                            {"04", E::ipi04},
                                            {"05", E::ipi05},
                                            {"51", E::ipi51},
                                            {"52", E::ipi52},
                                            {"53", E::ipi53},
                                            {"54", E::ipi54},
                                            {"55", E::ipi55}});
    return l;
}

// The codes are letters, so this enum has no numeric form to convert through.
const ListaCodigos& listaISSQNcSitTrib() {
    using E = TDFeISSQNcSitTrib;
    static const ListaCodigos l = lista<E>({{"", E::ISSQNcSitTribVazio},
                                            {"N", E::ISSQNcSitTribNORMAL},
                                            {"R", E::ISSQNcSitTribRETIDA},
                                            {"S", E::ISSQNcSitTribSUBSTITUTA},
                                            {"I", E::ISSQNcSitTribISENTA}});
    return l;
}

const ListaCodigos& listaIndISS() {
    using E = TDFeindISS;
    static const ListaCodigos l = lista<E>({{"1", E::iiExigivel},
                                            {"2", E::iiNaoIncidencia},
                                            {"3", E::iiIsencao},
                                            {"4", E::iiExportacao},
                                            {"5", E::iiImunidade},
                                            {"6", E::iiExigSuspDecisaoJudicial},
                                            {"7", E::iiExigSuspProcessoAdm}});
    return l;
}

// ispNenhum is kept apart from ispPISSTNaoCompoe: the first means that nothing was stated, the
// second is an explicit "0". Merging them would lose that difference when a document is read and
// written again.
const ListaCodigos& listaIndSomaPISST() {
    using E = TIndSomaPISST;
    static const ListaCodigos l =
        lista<E>({{"", E::ispNenhum}, {"0", E::ispPISSTNaoCompoe}, {"1", E::ispPISSTCompoe}});
    return l;
}

// Mirrors the PIS-ST list with an enum of its own, so a change to the codes of one has to be
// weighed for the other.
const ListaCodigos& listaIndSomaCOFINSST() {
    using E = TIndSomaCOFINSST;
    static const ListaCodigos l =
        lista<E>({{"", E::iscNenhum}, {"0", E::iscCOFINSSTNaoCompoe}, {"1", E::iscCOFINSSTCompoe}});
    return l;
}

// Indexed by the member's position, and the code is one less than that position because the first
// slot holds the empty code. Position 1 is "0", position 2 is "1", and tcpBensInformaticaOutros,
// at position 5, is "4".
const char* const tabelaTpCredPresIBSZFM[] = {"", "0", "1", "2", "3", "4"};
// Stops the build when a member is added at the end without its code, or the reverse. It compares
// sizes, so two codes swapped by mistake would still compile.
static_assert(std::size(tabelaTpCredPresIBSZFM) ==
              std::size_t(TTpCredPresIBSZFM::tcpBensInformaticaOutros) + 1);

} // namespace

// This pair and those below, down to the COFINS-ST one, share one shape: both directions fetch the
// same list, so a new code needs one row and no change here.
QString DeterminacaoBaseIcmsToStr(TDFeDeterminacaoBaseIcms t) {
    return escrever(t, listaDeterminacaoBaseIcms());
}
TDFeDeterminacaoBaseIcms StrToDeterminacaoBaseIcms(bool& ok, const QString& s) {
    return ler<TDFeDeterminacaoBaseIcms>(ok, s, listaDeterminacaoBaseIcms());
}
QString DeterminacaoBaseIcmsSTToStr(TDFeDeterminacaoBaseIcmsST t) {
    return escrever(t, listaDeterminacaoBaseIcmsST());
}
TDFeDeterminacaoBaseIcmsST StrToDeterminacaoBaseIcmsST(bool& ok, const QString& s) {
    return ler<TDFeDeterminacaoBaseIcmsST>(ok, s, listaDeterminacaoBaseIcmsST());
}
QString MotivoDesoneracaoICMSToStr(TDFeMotivoDesoneracaoICMS t) {
    return escrever(t, listaMotivoDesoneracaoICMS());
}
TDFeMotivoDesoneracaoICMS StrToMotivoDesoneracaoICMS(bool& ok, const QString& s) {
    return ler<TDFeMotivoDesoneracaoICMS>(ok, s, listaMotivoDesoneracaoICMS());
}
QString motRedAdRemToStr(TmotRedAdRem t) {
    return escrever(t, listaMotRedAdRem());
}
TmotRedAdRem StrTomotRedAdRem(bool& ok, const QString& s) {
    return ler<TmotRedAdRem>(ok, s, listaMotRedAdRem());
}
QString CstIpiToStr(TDFeCstIpi t) {
    return escrever(t, listaCstIpi());
}
TDFeCstIpi StrToCstIpi(bool& ok, const QString& s) {
    return ler<TDFeCstIpi>(ok, s, listaCstIpi());
}
QString ISSQNcSitTribToStr(TDFeISSQNcSitTrib t) {
    return escrever(t, listaISSQNcSitTrib());
}
TDFeISSQNcSitTrib StrToISSQNcSitTrib(bool& ok, const QString& s) {
    return ler<TDFeISSQNcSitTrib>(ok, s, listaISSQNcSitTrib());
}
QString indISSToStr(TDFeindISS t) {
    return escrever(t, listaIndISS());
}
TDFeindISS StrToindISS(bool& ok, const QString& s) {
    return ler<TDFeindISS>(ok, s, listaIndISS());
}
QString IndSomaPISSTToStr(TIndSomaPISST t) {
    return escrever(t, listaIndSomaPISST());
}
TIndSomaPISST StrToIndSomaPISST(bool& ok, const QString& s) {
    return ler<TIndSomaPISST>(ok, s, listaIndSomaPISST());
}
QString IndSomaCOFINSSTToStr(TIndSomaCOFINSST t) {
    return escrever(t, listaIndSomaCOFINSST());
}
TIndSomaCOFINSST StrToIndSomaCOFINSST(bool& ok, const QString& s) {
    return ler<TIndSomaCOFINSST>(ok, s, listaIndSomaCOFINSST());
}

// The position to code step happens inside codigoTabela, so casting the member to a number is no
// substitute: the cast gives 5 where the code is "4".
QString TpCredPresIBSZFMToStr(TTpCredPresIBSZFM t) {
    return codigoTabela(t, tabelaTpCredPresIBSZFM);
}
// Unlike the other readers it has no ok parameter, so a caller gets no flag to test. The type's
// name is passed to lerTabela along with the table.
TTpCredPresIBSZFM StrToTpCredPresIBSZFM(const QString& s) {
    return lerTabela<TTpCredPresIBSZFM>(s, tabelaTpCredPresIBSZFM, "TTpCredPresIBSZFM");
}

} // namespace RUVeNFeConversao
