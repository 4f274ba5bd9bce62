// The closing groups of the JSON form: the intermediary "infIntermed", the additional information
// "infAdic" with its observations and processes, the export "exporta", the purchase "compra", the sugar
// cane "cana", the technical contact "infRespTec" and the farming group "agropecuario".

#include "fiscal/nfe/campos_infadic.h"
#include "fiscal/nfe/campos_resptec.h"
#include "fiscal/nfe/nfe_json_grupos.h"
#include "fiscal/nfe/nfe_model.h"

namespace talvex::nfe::json {

namespace {

namespace f = talvex::nfe::campos;
using namespace RUVeNFeConversao;

// Both observation lists share this two-key shape; each caller passes its own definition of xTexto
// and keeps the returned table in its own static.
template <class T> Tabela<T> tabelaObs(const char* grupo, const Campo& xTexto) {
    return {grupo, {texto("xCampo", &T::xCampo), texto(xTexto, &T::xTexto)}};
}

const Tabela<TobsContCollectionItem>& tabelaObsCont() {
    // lista is given a function that returns the table by reference, so the template's result
    // needs a static to live in. It is built on the first call.
    static const Tabela<TobsContCollectionItem> t =
        tabelaObs<TobsContCollectionItem>("obsCont", f::obsCont::xTexto);
    return t;
}
const Tabela<TobsFiscoCollectionItem>& tabelaObsFisco() {
    static const Tabela<TobsFiscoCollectionItem> t =
        tabelaObs<TobsFiscoCollectionItem>("obsFisco", f::obsFisco::xTexto);
    return t;
}

const Tabela<TprocRefCollectionItem>& tabelaProcRef() {
    using T = TprocRefCollectionItem;
    namespace c = f::procRef;
    // tpAto goes through codigoOu, which is given taNenhum as well, while indProc is a plain code
    // without such a value.
    static const Tabela<T> t{
        "procRef",
        {texto(c::nProc, &T::nProc),
         codigo(c::indProc, &T::indProc, &IndicadorProcessoToStr, &StrToIndicadorProcesso),
         codigoOu(c::tpAto, &T::tpAto, &tpAtoToStr, &StrTotpAto, TtpAto::taNenhum)}};
    return t;
}

const Tabela<TForDiaCollectionItem>& tabelaForDia() {
    using T = TForDiaCollectionItem;
    static const Tabela<T> t{"forDia", {inteiro("dia", &T::dia), decimal(f::forDia::qtde, &T::qtde)}};
    return t;
}

const Tabela<TDeducCollectionItem>& tabelaDeduc() {
    using T = TDeducCollectionItem;
    static const Tabela<T> t{"deduc", {texto(f::deduc::xDed, &T::xDed), decimal(f::deduc::vDed, &T::vDed)}};
    return t;
}

const Tabela<TdefensivoCollectionItem>& tabelaDefensivo() {
    using T = TdefensivoCollectionItem;
    // CPFRespTec is text because a number that starts with 0 would come out short as an integer.
    static const Tabela<T> t{"defensivo",
                             {texto(f::defensivo::nReceituario, &T::nReceituario),
                              texto(f::defensivo::CPFRespTec, &T::CPFRespTec)}};
    return t;
}

const Tabela<TguiaTransito>& tabelaGuiaTransito() {
    using T = TguiaTransito;
    namespace c = f::guiaTransito;
    // tabelaAgropecuario writes this group by nGuia alone, so a UFGuia or serieGuia without the
    // number stays out of the JSON.
    static const Tabela<T> t{"guiaTransito",
                             {texto(c::UFGuia, &T::UFGuia),
                              codigo(c::tpGuia, &T::tpGuia, &tpGuiaToStr, &StrTotpGuia),
                              texto(c::serieGuia, &T::serieGuia), texto(c::nGuia, &T::nGuia)}};
    return t;
}

} // namespace

const Tabela<TinfIntermed>& tabelaInfIntermed() {
    using T = TinfIntermed;
    // Both identifiers are text, so leading zeros and letters have a place in them.
    static const Tabela<T> t{
        "infIntermed",
        {texto(f::infIntermed::CNPJ, &T::CNPJ), texto(f::infIntermed::idCadIntTran, &T::idCadIntTran)}};
    return t;
}

const Tabela<TInfAdic>& tabelaInfAdic() {
    using T = TInfAdic;
    // The last argument of lista differs: false for the two observation lists, true for procRef,
    // as for NFref, whose list is emptied on every read. Keep the difference when an entry is
    // moved or copied.
    static const Tabela<T> t{"infAdic",
                             {texto(f::infAdic::infAdFisco, &T::infAdFisco),
                              texto(f::infAdic::infCpl, &T::infCpl),
                              lista<T, TobsContCollection>("obsCont", &T::obsCont, &tabelaObsCont, false),
                              lista<T, TobsFiscoCollection>("obsFisco", &T::obsFisco, &tabelaObsFisco, false),
                              lista<T, TprocRefCollection>("procRef", &T::procRef, &tabelaProcRef, true)}};
    return t;
}

// The names before layout 3.10 and those of 4.00 side by side: a 4.00 export keeps its place of exit.
const Tabela<TExporta>& tabelaExporta() {
    using T = TExporta;
    namespace c = f::exporta;
    // The five texts are independent: no key excludes another here, so an object with both
    // UFEmbarq and UFSaidaPais fills both members.
    static const Tabela<T> t{"exporta",
                             {texto(c::UFEmbarq, &T::UFembarq), texto(c::xLocEmbarq, &T::xLocEmbarq),
                              texto(c::UFSaidaPais, &T::UFSaidaPais), texto(c::xLocExporta, &T::xLocExporta),
                              texto(c::xLocDespacho, &T::xLocDespacho)}};
    return t;
}

const Tabela<TCompra>& tabelaCompra() {
    using T = TCompra;
    static const Tabela<T> t{"compra",
                             {texto(f::compra::xNEmp, &T::xNEmp), texto(f::compra::xPed, &T::xPed),
                              texto(f::compra::xCont, &T::xCont)}};
    return t;
}

const Tabela<Tcana>& tabelaCana() {
    using T = Tcana;
    namespace c = f::cana;
    // The totals are carried as they stand. Nothing here adds up the forDia entries or takes
    // vTotDed from vFor: with vFor 1000, vTotDed 100 and vLiqFor 900 three separate values are
    // read, and a deduction changed later leaves vLiqFor at 900. The key forDia fills the member
    // fordia.
    static const Tabela<T> t{"cana",
                             {texto(c::safra, &T::safra), texto(c::ref, &T::ref),
                              decimal(c::qTotMes, &T::qTotMes), decimal(c::qTotAnt, &T::qTotAnt),
                              decimal(c::qTotGer, &T::qTotGer), decimal(c::vFor, &T::vFor),
                              decimal(c::vTotDed, &T::vTotDed), decimal(c::vLiqFor, &T::vLiqFor),
                              lista<T, TForDiaCollection>("forDia", &T::fordia, &tabelaForDia, true),
                              lista<T, TDeducCollection>("deduc", &T::deduc, &tabelaDeduc, true)}};
    return t;
}

const Tabela<TinfRespTec>& tabelaInfRespTec() {
    using T = TinfRespTec;
    namespace c = f::infRespTec;
    // idCSRT is an integer, so "01" is held as 1 and the leading zero is not part of the value.
    // hashCSRT is text taken over as given, not computed here.
    static const Tabela<T> t{"infRespTec",
                             {texto(c::CNPJ, &T::CNPJ), texto(c::xContato, &T::xContato),
                              texto(c::email, &T::email), texto(c::fone, &T::fone),
                              inteiro(c::idCSRT, &T::idCSRT), texto(c::hashCSRT, &T::hashCSRT)}};
    return t;
}

const Tabela<Tagropecuario>& tabelaAgropecuario() {
    using T = Tagropecuario;
    // The two members do not exclude each other: an object with defensivo and guiaTransito fills
    // both. For writing, nGuia is trimmed first, so a number made of spaces counts as missing and
    // guiaTransito is left out.
    static const Tabela<T> t{
        "agropecuario",
        {lista<T, TdefensivoCollection>("defensivo", &T::defensivo, &tabelaDefensivo, false),
         objeto<T, TguiaTransito>("guiaTransito", &T::guiaTransito, &tabelaGuiaTransito,
                                  [](const T& a) { return !a.guiaTransito.nGuia.trimmed().isEmpty(); })}};
    return t;
}

} // namespace talvex::nfe::json
